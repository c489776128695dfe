#include "bar_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/core/registry.h"
#include "platform/win/headless.h"

namespace bartest {

TempStore::TempStore() {
  HeadlessInit();
  char tmpl[] = "/tmp/kitbars_XXXXXX";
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
BOOL RecordingFrame::OnCommand(WPARAM wParam, LPARAM) {
  calls.push_back("command " + std::to_string(LOWORD(wParam)));
  return TRUE;
}

BOOL RecordingFrame::CreateForTest() {
  return Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600));
}

CRect RectInParent(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  pWnd->GetParent()->ScreenToClient(&rect);
  return rect;
}

}  // namespace bartest
