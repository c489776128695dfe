// CKitAutoHideToolBar: the strip along a frame side that stands for the panes in auto-hide
// mode. The editor creates no docking pane, so nothing is ever hidden there: the strip only keeps
// the panes it was given with their alignment.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/docking/kitcontrolbar.h"

class CKitDockingControlBar;

class CKitAutoHideToolBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitAutoHideToolBar)
 public:
  CKitAutoHideToolBar() = default;

  // Takes the pane in as an auto-hide window of the side.
  virtual void AddAutoHideWindow(CKitDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
  int GetAutoHideWindowCount() const { return (int)m_arPanes.GetSize(); }
  CKitDockingControlBar* GetAutoHideWindow(int nIndex) const { return m_arPanes[nIndex]; }
  DWORD GetAutoHideAlignment() const { return m_dwAlignment; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

 protected:
  // The dock manager makes the strips: each goes with its window.
  void PostNcDestroy() override;

  CArray<CKitDockingControlBar*, CKitDockingControlBar*> m_arPanes;
  DWORD m_dwAlignment = 0;
};
