// CKitTabbedControlBar: the tabbed docking bar made when a pane is tabbed onto another: a tab
// window with its tabs along the bottom fills the bar; a tab dragged off the strip floats. A bar made from a layout
// record belongs to its window (it deletes itself when the window goes).
#pragma once

#include "uilib/docking/kitbasetabbedbar.h"

class CKitTabbedControlBar : public CKitBaseTabbedBar {
  DECLARE_SERIAL(CKitTabbedControlBar)
 public:
  explicit CKitTabbedControlBar(BOOL bAutoDestroy = TRUE) : CKitBaseTabbedBar(bAutoDestroy) {}

  void Serialize(CArchive& ar) override;
  // The tab strip in screen coordinates (the other rectangle stays empty).
  void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
