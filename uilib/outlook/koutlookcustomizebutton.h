// COutlookCustomizeButton: the drop-down button at the right end of an Outlook page window's row
// of page icons. Its menu lists the icons that did not fit, then "Show More Buttons", "Show
// Fewer Buttons" (each disabled when the stack cannot change that way) and "Navigation Pane
// Options...", whose commands go to the page window.
#pragma once

#include "uilib/toolbars/menu/kitcustomizebutton.h"

class CKitOutlookWnd;

class COutlookCustomizeButton : public CCustomizeButton {
  DECLARE_SERIAL(COutlookCustomizeButton)
 public:
  COutlookCustomizeButton() = default;

  void SetOutlookWnd(CKitOutlookWnd* pWnd) { m_pWndParentBar = pWnd; }
  CKitPopupMenu* CreatePopupMenu() override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;

 protected:
  CKitOutlookWnd* m_pWndParentBar = nullptr;
};
