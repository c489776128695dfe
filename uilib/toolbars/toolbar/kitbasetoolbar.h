// CKitBaseToolBar: what every toolbar-like bar shares over the control bar: immediate docking,
// no docking context menu, a small minimum size, and a redraw after a stretch that changed the
// client width.
#pragma once

#include "uilib/docking/kitcontrolbar.h"

class CKitBaseToolBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitBaseToolBar)
 public:
  int GetDockMode() override { return 1; }
  void OnAfterChangeParent(CWnd* /*pWndOldParent*/) override {}
  void GetMinSize(CSize& size) override;
  BOOL OnShowControlBarMenu(CPoint /*point*/) override { return FALSE; }
  void OnAfterStretch(int nStretchSize) override;
};
