// CKitTabButton: background and border of a tab strip's button come from the look.
#include "uilib/controls/kittabbutton.h"

#include "uilib/controls/kitbasetabwnd.h"

IMPLEMENT_DYNCREATE(CKitTabButton, CKitButton)

CKitLookTabWnd* CKitTabButton::GetTabWndParent() {
  CWnd* pParent = GetParent();
  // Gives null when the parent is not a CKitBaseTabWnd, and OnFillBackground passes that null on
  // to the look.
  auto* pTabWnd = dynamic_cast<CKitBaseTabWnd*>(pParent);
  return pTabWnd;
}

void CKitTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
  CKitVisualManager::GetInstance()->OnEraseTabsButton(pDC, rectClient, this, GetTabWndParent());
}

void CKitTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
  // uiState is a by-value copy, so a held-down button gets the selected border without any change
  // to the caller's state.
  if (m_bHeldDown) uiState |= ODS_SELECTED;
  CKitVisualManager::GetInstance()->OnDrawTabsButtonBorder(pDC, rectClient, this, uiState);
}
