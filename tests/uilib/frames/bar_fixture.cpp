/*
 * Gives the control bar tests a temporary registry store and two frames that log docking requests
 * as short words in calls. RecordingFrame answers each logged request itself with a fixed result,
 * so nothing docks. DockingFrame logs through those same methods and then passes registration,
 * removal, insertion and layout on to CKitMDIFrameWnd; the requests it does not override keep the
 * fixed answers.
 */
#include "bar_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/core/registry.h"
#include "platform/win/headless.h"

namespace bartest {

TempStore::TempStore() {
  HeadlessInit();
  char tmpl[] = "/tmp/kitbars_XXXXXX";
  // mkdtemp fills in the X's in place, so the template has to be a writable array, and the result
  // points into that local array until it is copied.
  char* p = mkdtemp(tmpl);
  folder_ = p ? p : "/tmp";
  RegSetStoreFolderForTesting(folder_.c_str());
}

TempStore::~TempStore() {
  RegSetStoreFolderForTesting(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

BOOL RecordingFrame::AddToFrameDockManager(CKitBaseControlBar*) {
  calls.push_back("add");
  return TRUE;
}
void RecordingFrame::RemoveFromFrameDockManager(CKitBaseControlBar*, BOOL, BOOL, BOOL, CKitBaseControlBar*) {
  calls.push_back("remove");
}
// The side and outer flag are filled in even though the answer is FALSE, so both outputs are
// defined for a caller that reads them anyway.
BOOL RecordingFrame::IsPointNearFrameDockBar(CPoint, DWORD& dwAlignment, BOOL& bOuter) {
  calls.push_back("near");
  dwAlignment = CBRS_ALIGN_TOP;
  bOuter = TRUE;
  return FALSE;
}
CKitBaseControlBar* RecordingFrame::FrameControlBarFromPoint(CPoint, int, BOOL, CRuntimeClass*) {
  calls.push_back("frompoint");
  return nullptr;
}
BOOL RecordingFrame::InsertIntoFrameDockManager(CKitBaseControlBar*, CKitBaseControlBar*, BOOL) {
  calls.push_back("insert");
  return TRUE;
}
void RecordingFrame::DockToFrame(CKitBaseControlBar*) { calls.push_back("dock"); }
void RecordingFrame::AdjustDockingLayout(HDWP) { calls.push_back("layout"); }
// Only the low word, the command ID, is logged: a wParam of 0x1E100 gives "command 57600". TRUE
// reports the command as handled, and the base class does not see it.
BOOL RecordingFrame::OnCommand(WPARAM wParam, LPARAM) {
  calls.push_back("command " + std::to_string(LOWORD(wParam)));
  return TRUE;
}

BOOL RecordingFrame::CreateForTest() {
  return Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600));
}

// The recorder's fixed TRUE is dropped; the caller gets the real result of the registration.
BOOL DockingFrame::AddToFrameDockManager(CKitBaseControlBar* pBar) {
  RecordingFrame::AddToFrameDockManager(pBar);
  return CKitMDIFrameWnd::AddToFrameDockManager(pBar);
}
void DockingFrame::RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                              BOOL bAutoHide, CKitBaseControlBar* pReplacement) {
  RecordingFrame::RemoveFromFrameDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pReplacement);
  CKitMDIFrameWnd::RemoveFromFrameDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pReplacement);
}
BOOL DockingFrame::InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  RecordingFrame::InsertIntoFrameDockManager(pBar, pTarget, bAfter);
  return CKitMDIFrameWnd::InsertIntoFrameDockManager(pBar, pTarget, bAfter);
}
void DockingFrame::AdjustDockingLayout(HDWP hdwp) {
  RecordingFrame::AdjustDockingLayout(hdwp);
  CKitMDIFrameWnd::AdjustDockingLayout(hdwp);
}
void DockingFrame::ResizeTo(int cx, int cy) {
  // SWP_NOMOVE makes the two zeros ignored, so the frame stays where it is.
  SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  HeadlessRunUntilIdle();
}

// Goes through screen coordinates, so pWnd must have a parent.
CRect RectInParent(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  pWnd->GetParent()->ScreenToClient(&rect);
  return rect;
}

}  // namespace bartest
