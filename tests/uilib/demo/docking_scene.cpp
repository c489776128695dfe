// The demo's "docking" scene: a library MDI application whose dock manager docks panes with the
// smart-docking markers, and a rebar along the frame's top edge holding three toolbars as
// bands. The workspace keeps the rebar's band order and sizes: closing the frame saves them, the
// next start on the same store finds them. Headless the program checks the three bands, moves
// the first band to the end (F8 does the same on the desktop), closes, starts again on the same
// store and checks that the bands come back in the saved order; it saves uilib-demo-docking.png
// and uilib-demo-docking-reordered.png. On the desktop xdotool presses F8 in the first run on a
// store (see scripts/uilib-demo); every run prints the band order at its start and end.
#include "scene_table.h"

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "platform/controls/commctrl.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitrebar.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kBandToolbars[] = {110, 115, 117};
constexpr const char* kBandNames[] = {"标准", "格式", "绘图"};
constexpr UINT kFirstBandBarId = 0xE910;
constexpr UINT kRebarId = 0xE90F;
constexpr const char* kDockingSection = "UilibDemoDocking";

int g_dockingFailures = 0;
void CheckDocking(bool ok, const std::string& what) {
  if (!ok) {
    ++g_dockingFailures;
    printf("FAILED: %s\n", what.c_str());
  }
}

class CBandToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

class CDockingDemoFrame : public CKitMDIFrameWnd {
 public:
  CKitReBar m_rebar;
  std::vector<CBandToolBar*> m_bars;
  // The toolbars are plain objects of the frame: their windows go with the frame's, and the
  // frame deletes itself with its window.
  ~CDockingDemoFrame() override {
    for (CBandToolBar* pBar : m_bars) delete pBar;
  }
  // The first band moves to the end, as a hand dragging it there would leave the rebar.
  void MoveFirstBandToEnd() {
    m_rebar.SendMessage(RB_MOVEBAND, 0, (LPARAM)(m_rebar.GetBandCount() - 1));
    RecalcLayout();
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F8) {
      MoveFirstBandToEnd();
      printf("bands moved: %s\n", BandOrder().c_str());
      fflush(stdout);
      return TRUE;
    }
    return CKitMDIFrameWnd::PreTranslateMessage(pMsg);
  }
  // The control ids of the bands' toolbars, in band order.
  std::string BandOrder() {
    std::string text;
    for (int i = 0; i < m_rebar.GetBandCount(); ++i) {
      REBARBANDINFOA band{};
      band.cbSize = sizeof(band);
      band.fMask = RBBIM_CHILD;
      m_rebar.SendMessage(RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&band);
      if (!text.empty()) text += " ";
      text += band.hwndChild != nullptr ? std::to_string(::GetDlgCtrlID(band.hwndChild)) : "?";
    }
    return text;
  }
};

// The program's start: the frame with its rebar of three toolbars, the saved layout loaded.
CDockingDemoFrame* StartDocking() {
  CKitDockManager::SetDockMode(KIT_DT_SMART);
  auto* pFrame = new CDockingDemoFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 停靠演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 660)))
    return nullptr;
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  if (!pFrame->m_rebar.Create(pFrame, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 900, 30), kRebarId)) {
    return nullptr;
  }
  for (size_t i = 0; i < std::size(kBandToolbars); ++i) {
    auto* pBar = new CBandToolBar;
    pFrame->m_bars.push_back(pBar);
    if (!pBar->Create(&pFrame->m_rebar, WS_CHILD | WS_VISIBLE | CBRS_TOP, kFirstBandBarId + (UINT)i)) return nullptr;
    pBar->SetWindowText(kBandNames[i]);
    CheckDocking(pBar->LoadToolBar(kBandToolbars[i]), "toolbar " + std::to_string(kBandToolbars[i]) + " loads");
    const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
    CheckDocking(pFrame->m_rebar.AddBar(pBar, RBBS_GRIPPERALWAYS | RBBS_CHILDEDGE, size, size.cx),
                 std::string("band ") + kBandNames[i] + " is added");
  }
  pFrame->GetFrameImpl().OnLoadFrame();
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

void CloseDocking(CDockingDemoFrame* pFrame) {
  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
}

}  // namespace

int RunDockingSceneHeadless(const std::string& outDir) {
  char tmpl[] = "/tmp/uilib_docking_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);
  {
    CKitWorkspace workspace;
    workspace.SetRegistryBase(kDockingSection);
    CDockingDemoFrame* pFrame = StartDocking();
    if (pFrame == nullptr) {
      printf("FAILED: the frame could not be made\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    CheckDocking((CKitDockManager::GetDockMode() & KIT_DT_SMART) != 0, "the dock manager docks with the markers");
    const std::string initial = pFrame->BandOrder();
    printf("bands at the start: %s\n", initial.c_str());
    CheckDocking(initial == "59664 59665 59666", "three bands in their order of making");
    CRect rectRebar, rectClient;
    pFrame->m_rebar.GetWindowRect(&rectRebar);
    pFrame->ScreenToClient(&rectRebar);
    pFrame->GetClientRect(&rectClient);
    CheckDocking(rectRebar.top == 0 && rectRebar.Width() == rectClient.Width() && rectRebar.Height() > 0,
                 "the rebar lies along the frame's top edge");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-docking.png").c_str());

    pFrame->MoveFirstBandToEnd();
    HeadlessRunUntilIdle();
    const std::string moved = pFrame->BandOrder();
    printf("bands moved: %s\n", moved.c_str());
    CheckDocking(moved == "59665 59666 59664", "the first band went to the end");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-reordered.png").c_str());
    CloseDocking(pFrame);

    // The next start on the same store finds the bands as they were left.
    CDockingDemoFrame* pNext = StartDocking();
    if (pNext == nullptr) {
      printf("FAILED: the frame could not be made again\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    const std::string again = pNext->BandOrder();
    printf("bands at the next start: %s\n", again.c_str());
    CheckDocking(again == moved, "the next start shows the band order the first one left");
    CloseDocking(pNext);
  }
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_dockingFailures ? "uilib demo docking: FAILED" : "uilib demo docking: all checks passed");
  return g_dockingFailures ? 1 : 0;
}

int RunDockingSceneDesktop(int seconds, const std::string& shot) {
  CKitWorkspace workspace;
  workspace.SetRegistryBase(kDockingSection);
  CDockingDemoFrame* pFrame = StartDocking();
  if (pFrame == nullptr) return 1;
  printf("bands at the start: %s\n", pFrame->BandOrder().c_str());
  fflush(stdout);
  RunDesktopSeconds(seconds, shot, [pFrame](const MSG& msg) {
    MSG m = msg;
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F8 && pFrame->PreTranslateMessage(&m);
  });
  printf("bands at the end: %s\n", pFrame->BandOrder().c_str());
  fflush(stdout);
  // Closing the frame saves the layout for the next run.
  pFrame->SendMessage(WM_CLOSE);
  return g_dockingFailures ? 1 : 0;
}

DEMO_SCENE(docking, RunDockingSceneHeadless, RunDockingSceneDesktop);
