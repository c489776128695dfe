// One idle update pass over a frame with the editor's ten toolbars docked at the top and the
// palette toolbars docked beside them but hidden (a hidden bar skips the pass): every visible
// button asks the frame for its command's state (an update handler, else whether the command
// has a handler at all) through the toolbar's command-update object. The frame answers half
// the commands as handled. The pass runs at every idle moment of the program.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/app/frame.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

class CBenchFrame : public CKitMDIFrameWnd {
 public:
  CKitDockManager m_dockManager;
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override { return m_dockManager.AddControlBar(pBar); }
  void AdjustDockingLayout(HDWP hdwp) override { m_dockManager.AdjustDockingLayout(hdwp); }
  CKitDockManager* GetDockManager() override { return &m_dockManager; }
  void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }
  // Even commands have a handler.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && pHandlerInfo != nullptr && nID % 2 == 0) {
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    return CKitMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  void PostNcDestroy() override {}
};

class CBenchToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

// The editor's toolbars and the palette toolbars of the resource script.
const UINT kToolbars[] = {110, 115, 117, 140, 20005, 151, 180, 176, 904, 160};
const UINT kPalettes[] = {118,  127, 20001, 20002, 130, 137, 135, 139, 133, 136, 138, 149, 147,
                          141,  143, 148,   144,   189, 391, 152, 155, 157, 188, 162, 380, 390,
                          142,  164, 168,   169,   166, 20003, 173, 196, 192, 20004, 20008, 384, 16138};

struct Fixture {
  CBenchFrame frame;
  std::vector<std::unique_ptr<CBenchToolBar>> bars;
  int nButtons = 0;

  Fixture() {
    HeadlessInit();
    HeadlessSetScreenSize(1600, 1000);
    if (!frame.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1400, 800))) abort();
    frame.m_dockManager.Create(&frame);
    frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    UINT nID = 0xE900;
    auto add = [&](UINT uiRes, BOOL bVisible) {
      auto pBar = std::make_unique<CBenchToolBar>();
      if (!pBar->Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID++) || !pBar->LoadToolBar(uiRes)) abort();
      pBar->EnableDocking(CBRS_ALIGN_ANY);
      frame.m_dockManager.DockControlBar(pBar.get());
      if (!bVisible)
        pBar->ShowControlBar(FALSE, FALSE, FALSE);
      else
        nButtons += pBar->GetCount();
      bars.push_back(std::move(pBar));
    };
    for (UINT uiRes : kToolbars) add(uiRes, TRUE);
    for (UINT uiRes : kPalettes) add(uiRes, FALSE);
    frame.RecalcLayout();
  }
  ~Fixture() {
    for (auto& bar : bars) bar->DestroyWindow();
    frame.DestroyWindow();
  }
};

void BM_IdleUpdatePass(benchmark::State& state) {
  static Fixture* fixture = new Fixture;
  for (auto _ : state) {
    for (auto& bar : fixture->bars) bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    benchmark::ClobberMemory();
  }
  state.counters["bars"] = (double)fixture->bars.size();
  state.counters["visible_buttons"] = fixture->nButtons;
}

}  // namespace

BENCHMARK(BM_IdleUpdatePass)->Unit(benchmark::kMicrosecond);
