// CKitShowAllButton: the last item of a shortened popup menu (one whose rarely used commands are
// hidden). Clicking it, or Enter and its mnemonic, shows all commands at once; resting the mouse
// on it does so after twice the sub-menu delay when "ShowAllMenusAfterDelay" is on. It is never
// stored with a toolbar.
#pragma once

#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

class CKitShowAllButton : public CKitToolbarMenuButton {
  DECLARE_SERIAL(CKitShowAllButton)
 public:
  CKitShowAllButton() = default;

  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  // The tooltip "Expand (Ctrl+Down)" in a new buffer that the caller frees with free().
  BOOL OnToolHitTest(const CWnd* pWnd, tagTOOLINFOA* pTI) override;
  BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override { return OnClick(pWnd, FALSE); }
  BOOL CanBeStored() const override { return FALSE; }
  BOOL IsShowAllButton() override { return TRUE; }
};
