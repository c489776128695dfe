// What the control bar tests share: a registry store in a temporary folder, a frame that
// records the docking requests its bars hand it, and a test bar whose full size is fixed and
// whose floating state can be set.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/app/afxids.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"

// Rectangles print as their edges in test failures.
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}

namespace bartest {

class TempStore {
 public:
  TempStore();
  ~TempStore();
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

 private:
  std::string folder_;
};

class RecordingFrame : public CKitMDIFrameWnd {
 public:
  std::vector<std::string> calls;
  BOOL AddToFrameDockManager(CKitBaseControlBar*) override;
  void RemoveFromFrameDockManager(CKitBaseControlBar*, BOOL, BOOL, BOOL, CKitBaseControlBar*) override;
  BOOL IsPointNearFrameDockBar(CPoint, DWORD& dwAlignment, BOOL& bOuter) override;
  CKitBaseControlBar* FrameControlBarFromPoint(CPoint, int, BOOL, CRuntimeClass*) override;
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar*, CKitBaseControlBar*, BOOL) override;
  void DockToFrame(CKitBaseControlBar*) override;
  void AdjustDockingLayout(HDWP) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Creates the frame's window at 0,0 with a 800 x 600 window rectangle.
  BOOL CreateForTest();
};

class TestBar : public CKitControlBar {
 public:
  CSize fullSize{200, 24};
  BOOL floating = FALSE;
  int cmdUIUpdates = 0;
  // When set, the minimum the bar reports itself (as a toolbar does); the stored one stays.
  CSize reportedMinSize{0, 0};
  CSize CalcFixedLayout(BOOL, BOOL) override { return fullSize; }
  void GetMinSize(CSize& size) override {
    if (reportedMinSize != CSize(0, 0))
      size = reportedMinSize;
    else
      CKitControlBar::GetMinSize(size);
  }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++cmdUIUpdates; }
  BOOL IsDocked() override { return !floating; }
  void PostNcDestroy() override {}
};

// The recording frame whose requests also reach the frame's own dock manager: registration,
// removal, insertion and layout requests are recorded and then handled as the frame does.
class DockingFrame : public RecordingFrame {
 public:
  CKitDockManager& dockManager = m_dockManager;
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override;
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pReplacement) override;
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) override;
  void AdjustDockingLayout(HDWP hdwp) override;
  CKitDockManager* GetDockManager() override { return &m_dockManager; }
  // Whether the frame lets its floating frames show; the torn-off bars it was told to forget.
  BOOL bCanShowMiniFrames = TRUE;
  std::vector<CKitBaseControlBar*> forgottenTearOffs;
  BOOL CanShowMiniFrame(CWnd*) override { return bCanShowMiniFrames; }
  BOOL RemoveTearOffToolbar(CKitBaseControlBar* pBar) override {
    forgottenTearOffs.push_back(pBar);
    return RecordingFrame::RemoveTearOffToolbar(pBar);
  }
  BOOL CreateForTest() { return RecordingFrame::CreateForTest(); }
  // Resizes the window (0,0 origin) and runs the queue until idle.
  void ResizeTo(int cx, int cy);
};

// A bar with a fixed size that lies outside the dock bars (like the status and caption bars):
// it is added to the frame's list at the tail and laid out on its side.
class EdgeBar : public CKitControlBar {
 public:
  CSize fixedSize{0, 20};
  BOOL hideInPreview = TRUE;
  CSize CalcFixedLayout(BOOL, BOOL) override { return fixedSize; }
  BOOL HideInPrintPreview() override { return hideInPreview; }
  BOOL CanFloat() override { return FALSE; }
  BOOL CanBeAttached() override { return FALSE; }
  void PostNcDestroy() override {}
};

// The window rectangle of a child in its parent's client coordinates.
CRect RectInParent(CWnd* pWnd);

}  // namespace bartest
