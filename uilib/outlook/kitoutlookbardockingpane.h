// CKitOutlookBarDockingPane: the pane a plain window is wrapped in when it becomes a page of an
// Outlook bar. A pane docked onto it forms an Outlook bar; it deletes itself with its window.
// Floated off an Outlook bar, it remembers the bar: a double click on its floating frame's
// caption brings it back there as the bar's last, active page, whatever sides it may dock at.
#pragma once

#include "uilib/docking/kitdockingcbwrapper.h"

class CKitOutlookBar;

class CKitOutlookBarDockingPane : public CKitDockingCBWrapper {
  DECLARE_DYNCREATE(CKitOutlookBarDockingPane)
 public:
  CKitOutlookBarDockingPane();

  // Remembers the Outlook bar the pane is a page of (none when it floats from elsewhere).
  BOOL OnBeforeFloat(CRect& rectFloat, KitDockMethod method) override;
  // Floating off an Outlook bar that still exists and takes it: back there as its last, active
  // page; otherwise the docking pane's way back.
  BOOL DockToRecentPos() override;
  // Back to the Outlook bar it floated off even when the pane may dock at no side of the frame
  // (a page wrapped round a pane without dock sides): its home is that bar.
  BOOL CanDockToRecentPos() override;
  // The Outlook bar the pane last floated off, while it exists; else null.
  CKitOutlookBar* GetRecentOutlookBar() const;

 protected:
  void PostNcDestroy() override { delete this; }
  // Floating, with the Outlook bar it floated off still there and willing to take it.
  BOOL CanGoBackToRecentOutlookBar();

  HWND m_hRecentOutlookBar = nullptr;
};
