// CKitAutoHideDockBar: the innermost dock bar of a frame side that holds the auto-hide toolbars
// (the buttons of the panes in auto-hide mode) in a single row. The dock manager's layout writes
// its two corner offsets so that the buttons of a horizontal and a vertical auto-hide bar
// meeting at a corner do not overlap. It gives the panes of a toolbar's group back to the
// docked layout when they leave auto-hide mode together.
#pragma once

#include "uilib/docking/kitdockbar.h"

class CKitAutoHideToolBar;

class CKitAutoHideDockBar : public CKitDockBar {
  DECLARE_DYNCREATE(CKitAutoHideDockBar)
 public:
  CKitAutoHideDockBar() = default;

  // Space added across the row beyond its toolbars.
  static int m_nExtraSpace;

  // Only auto-hide toolbars dock here.
  BOOL CanAcceptBar(const CKitBaseControlBar* pBar) override;
  // Puts the toolbar into the one row (made, as thick as the toolbar plus the extra space, for
  // the first); a toolbar already here stays where it is.
  BOOL DockControlBar(CKitControlBar* pBar, KitDockMethod dockMethod, LPCRECT lpRect = nullptr) override;
  // Lays the toolbars out along the row, from the row offset on.
  void RepositionRows(const CRect& rectNewClient) override;
  int GetLookBarKind() override { return KitBarAutoHideDock; }
  virtual BOOL CanBeRestored() const { return FALSE; }

  // The panes of the toolbar's group leave auto-hide mode: the first toolbar's on their own,
  // those of the further toolbars as tabs of the first toolbar's first pane. Without a toolbar
  // every group of the bar is given back.
  void UnSetAutoHideMode(CKitAutoHideToolBar* pAutoHideToolbar);
  // The toolbars of the group the toolbar belongs to, in row order (the toolbar alone when it
  // is in no group).
  void GetGroupOf(CKitAutoHideToolBar* pAutoHideToolbar, CObList& lstGroup);

  // The offset at the start (left or top) and at the end (right or bottom) of the bar.
  void SetOffsetLeft(int nOffset) { m_nOffsetLeft = nOffset; }
  void SetOffsetRight(int nOffset) { m_nOffsetRight = nOffset; }
  int GetOffsetLeft() const { return m_nOffsetLeft; }
  int GetOffsetRight() const { return m_nOffsetRight; }
  void SetRowOffset(int nOffset) { m_nRowOffset = nOffset; }
  int GetRowOffset() const { return m_nRowOffset; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nOffsetLeft = 0;
  int m_nOffsetRight = 0;
  int m_nRowOffset = 0;
};
