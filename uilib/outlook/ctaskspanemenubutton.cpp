#include "uilib/outlook/ctaskspanemenubutton.h"

#include "uilib/outlook/kittaskspane.h"

IMPLEMENT_SERIAL(CTasksPaneMenuButton, CKitToolbarMenuButton, 1)

CTasksPaneMenuButton::CTasksPaneMenuButton(UINT uiID, HMENU hMenu, LPCSTR lpszText, CKitTasksPane* pPane)
    : CKitToolbarMenuButton(uiID, hMenu, -1, lpszText), m_pPane(pPane) {
  m_bLocked = TRUE;
  m_bText = TRUE;
  m_bImage = FALSE;
  m_bRightAlignPopup = TRUE;
  // The whole button drops the pages menu: its command comes only from a page picked there.
  m_bMenuOnly = TRUE;
  SetMessageWnd(pPane);
}

void CTasksPaneMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
  if (auto* pPane = dynamic_cast<CKitTasksPane*>(pWndParent)) {
    m_pPane = pPane;
    SetMessageWnd(pPane);
    CreateFromMenu(pPane->GetPagesMenu().GetSafeHmenu());
  }
  m_bText = TRUE;
  m_bImage = FALSE;
  m_bDrawDownArrow = TRUE;
}

void CTasksPaneMenuButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  if (const auto* p = dynamic_cast<const CTasksPaneMenuButton*>(&src)) m_pPane = p->m_pPane;
}

BOOL CTasksPaneMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  // Without the arrow part the click is not split between the face and the arrow.
  const BOOL bDrawDownArrow = m_bDrawDownArrow;
  m_bDrawDownArrow = FALSE;
  const BOOL bHandled = CKitToolbarMenuButton::OnClick(pWnd, bDelay);
  m_bDrawDownArrow = bDrawDownArrow;
  return bHandled;
}
