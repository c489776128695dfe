// CKitTabButton: a strip button of a tab window (scroll, first, last, close, documents menu).
// A library button whose background and border the look paints as a tab-strip button.
#pragma once

#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitbutton.h"

class CKitTabButton : public CKitButton, public CKitLookButton {
  DECLARE_DYNCREATE(CKitTabButton)
 public:
  // Held down while the documents menu is open.
  void SetHeldDown(BOOL bDown) {
    m_bHeldDown = bDown;
    if (GetSafeHwnd()) Invalidate();
  }
  BOOL IsHeldDown() const { return m_bHeldDown; }

  BOOL IsPressed() override { return CKitButton::IsPressed() || m_bHeldDown; }
  BOOL IsHighlighted() override { return CKitButton::IsHighlighted(); }

 protected:
  void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
  void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
  CKitLookTabWnd* GetTabWndParent();

  BOOL m_bHeldDown = FALSE;
};
