// CKitDockingControlBar: the docking pane (a bar with a caption that docks beside other panes
// in a container layout, floats, auto-hides and becomes a tab). The editor creates no docking
// pane; what the bars' code asks of one answers as for a pane without caption, tabs or slider.
#pragma once

#include "uilib/docking/kitcontrolbar.h"

class CKitSlider;

class CKitDockingControlBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitDockingControlBar)
 public:
  CKitDockingControlBar() = default;

  // Panes dock straight to a frame side, not into dock bar rows.
  BOOL AllowsDynamicInsert() override { return TRUE; }

  // The slider the pane was docked with (null while floating).
  virtual CKitSlider* GetDefaultSlider() const { return nullptr; }
  // Height of the tab area of a pane that shows tabs.
  virtual int GetTabAreaHeight() const { return 0; }
  // The pane's share of its container's extent along the split, in percent (the container sets
  // it at every layout and reads it back when the pane's part reappears).
  virtual int GetLastPercentInContainer() const { return m_nLastPercent; }
  void SetLastPercentInContainer(int nPercent) { m_nLastPercent = nPercent; }
  // Where a floating pane would dock: the frame's docking targets decide.
  int GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) override;
  // The status this pane gives a pane dragged over it: beside it near its edges (2), else
  // nothing; a pane without caption or tabs offers no tab place.
  virtual int GetDockStatusAt(CPoint pt, int nSensitivity);

  // Another pane may join this one while this one is docked or floats in a frame of several
  // panes.
  BOOL CanAcceptBar(const CKitBaseControlBar* pBar) override;
  // Panes become tabs of tabbed bars.
  BOOL CanBeTabbed() override { return TRUE; }
  BOOL IsInMultiBarMiniFrame() override;
  // Panes with the float-multi style float in frames that take several panes.
  CKitMiniFrameWnd* CreateMiniFrame(CRect rectScreen) override;

  // Slides an auto-hide pane out or back; a pane without slide steps shows or hides at once.
  virtual void Slide(BOOL bSlideOut, BOOL bUseTimer = TRUE);

 protected:
  // A pane that gets the focus in a frame of several panes is the one that gets it back when
  // the frame is activated.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nLastPercent = 50;
};
