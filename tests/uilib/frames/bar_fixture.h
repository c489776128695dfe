// What the control bar tests share: a registry store in a temporary folder, a frame that
// records the docking requests its bars hand it, and a test bar whose full size is fixed and
// whose floating and tab states can be set.
#pragma once

#include <string>
#include <vector>

#include "platform/app/afxids.h"
#include "uilib/frames/kitcontrolbar.h"
#include "uilib/frames/kitmdiframewnd.h"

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
  BOOL tabbed = FALSE;
  int cmdUIUpdates = 0;
  CSize CalcFixedLayout(BOOL, BOOL) override { return fullSize; }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++cmdUIUpdates; }
  BOOL IsDocked() override { return !floating; }
  BOOL IsTabbed() override { return tabbed; }
  void PostNcDestroy() override {}
};

// The window rectangle of a child in its parent's client coordinates.
CRect RectInParent(CWnd* pWnd);

}  // namespace bartest
