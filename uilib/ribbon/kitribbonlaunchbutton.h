// The small button at the right end of a panel's caption strip: shown only while it has a
// command, it runs that command (typically a dialog with more options of the panel's kind).
// Without a panel (a copy on the quick access toolbar or in a list) it is an ordinary button.
#pragma once

#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonLaunchButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonLaunchButton)

 public:
  CKitRibbonLaunchButton() = default;

  // The panel places a button with a panel itself: its regular size is 0 x 0.
  CSize GetRegularSize(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
  void OnClick(CPoint point) override;

  // The panel's layout: a square of the caption height in the bottom-right corner of the
  // panel, or no rectangle at all while the button has no command.
  void PlaceInCaption(const CRect& rectPanel, int nCaptionHeight);

  CKitLookRibbonPanel* m_pParentPanel = nullptr;
};
