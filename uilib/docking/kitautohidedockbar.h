// CKitAutoHideDockBar: the innermost dock bar of a frame side that holds the auto-hide toolbars
// (the strips of buttons of the panes in auto-hide mode). The dock manager's layout writes its
// two corner offsets so that the buttons of a horizontal and a vertical auto-hide bar meeting at
// a corner do not overlap.
#pragma once

#include "uilib/docking/kitdockbar.h"

class CKitAutoHideDockBar : public CKitDockBar {
  DECLARE_DYNCREATE(CKitAutoHideDockBar)
 public:
  CKitAutoHideDockBar() = default;

  // The offset at the start (left or top) and at the end (right or bottom) of the bar.
  void SetOffsetLeft(int nOffset) { m_nOffsetLeft = nOffset; }
  void SetOffsetRight(int nOffset) { m_nOffsetRight = nOffset; }
  int GetOffsetLeft() const { return m_nOffsetLeft; }
  int GetOffsetRight() const { return m_nOffsetRight; }

 protected:
  int m_nOffsetLeft = 0;
  int m_nOffsetRight = 0;
};
