// CKitDummyDockingControlBar: the invisible pane that stands as the preview tab in a tabbed bar
// while a pane is dragged over it: it paints nothing and erases nothing.
#pragma once

#include "uilib/docking/kitdockingcontrolbar.h"

class CKitDummyDockingControlBar : public CKitDockingControlBar {
  DECLARE_DYNCREATE(CKitDummyDockingControlBar)
 public:
  CKitDummyDockingControlBar() = default;
  ~CKitDummyDockingControlBar() override;

  void DoPaint(CDC* pDC) override;

  // The control id of the preview pane.
  static constexpr UINT kPreviewID = (UINT)-2;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};
