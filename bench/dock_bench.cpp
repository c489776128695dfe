// The container tree of twelve docking panes laid out at successive widths, without painting.
// The dock manager's layout of a frame: ten toolbars in five rows of the top dock bar and forty
// hidden bars (docked in the same rows, then hidden), laid out at successive frame widths as a
// frame that is being resized is: each step sizes the frame, whose layout shrinks or grows the
// bars of every row, through the manager's AdjustDockingLayout.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/app/frame.h"
#include "platform/win/headless.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

class CBenchFrame : public CKitMDIFrameWnd {
 public:
  CKitDockManager m_dockManager;
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override { return m_dockManager.AddControlBar(pBar); }
  void AdjustDockingLayout(HDWP hdwp) override { m_dockManager.AdjustDockingLayout(hdwp); }
  CKitDockManager* GetDockManager() override { return &m_dockManager; }
  void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }
  void PostNcDestroy() override {}
};

class CBenchBar : public CKitControlBar {
 public:
  CSize m_size{120, 26};
  CSize CalcFixedLayout(BOOL, BOOL) override { return m_size; }
  void PostNcDestroy() override {}
};

struct Fixture {
  CBenchFrame frame;
  std::vector<std::unique_ptr<CBenchBar>> bars;

  Fixture() {
    HeadlessInit();
    HeadlessSetScreenSize(1600, 1000);
    if (!frame.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1400, 800))) abort();
    frame.m_dockManager.Create(&frame);
    frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    CKitDockBar* pTop = frame.m_dockManager.FindDockBar(CBRS_ALIGN_TOP, TRUE);
    for (int i = 0; i < 50; ++i) {
      auto pBar = std::make_unique<CBenchBar>();
      pBar->m_size = CSize(100 + (i * 37) % 140, 24 + i % 3);
      pBar->SetMinSize(CSize(40, 24));
      if (!pBar->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 10, 10), &frame,
                          0xE900 + i, KIT_CBRS_FLOAT)) {
        abort();
      }
      pBar->EnableDocking(CBRS_ALIGN_ANY);
      // Bars 0..9 make five rows of two; the others go into those rows and are hidden.
      const int nRow = (i % 10) / 2;
      CRect rect(0, 0, 10, 10);
      POSITION pos = pTop->GetRows().FindIndex(nRow);
      int nAcross = pos ? static_cast<CKitDockBarRow*>(pTop->GetRows().GetAt(pos))->GetRowOffset()
                        : pTop->CalcFixedLayout(FALSE, TRUE).cy;
      rect.OffsetRect((i % 2) * 300 + (i / 10) * 20, nAcross);
      pTop->ClientToScreen(&rect);
      frame.m_dockManager.DockControlBar(pBar.get(), KIT_IDW_DOCKBAR_TOP, &rect);
      if (i >= 10) pBar->ShowControlBar(FALSE, FALSE, FALSE);
      bars.push_back(std::move(pBar));
    }
    frame.RecalcLayout();
  }
  ~Fixture() { frame.DestroyWindow(); }
};

// The layout alone: the area laid out (the manager's custom client rectangle) narrows from 1400
// to 300 pixels and widens again by 20 pixels a step.
void BM_AdjustDockingLayoutAtSuccessiveWidths(benchmark::State& state) {
  static Fixture* fixture = new Fixture;
  CKitDockManager& manager = fixture->frame.m_dockManager;
  int nWidth = 1400;
  int nStep = -20;
  for (auto _ : state) {
    nWidth += nStep;
    if (nWidth <= 300 || nWidth >= 1400) nStep = -nStep;
    manager.m_rectInPlace = CRect(0, 0, nWidth, 760);
    manager.AdjustDockingLayout();
  }
  manager.m_rectInPlace.SetRectEmpty();
}
BENCHMARK(BM_AdjustDockingLayoutAtSuccessiveWidths);

// The same width again: nothing moves.
void BM_AdjustDockingLayoutSameSize(benchmark::State& state) {
  static Fixture* fixture = new Fixture;
  for (auto _ : state) fixture->frame.m_dockManager.AdjustDockingLayout();
}
BENCHMARK(BM_AdjustDockingLayoutSameSize);

// The whole resize of the frame window (its surface, the size message, its layout) at the same
// successive widths.
void BM_FrameResize(benchmark::State& state) {
  static Fixture* fixture = new Fixture;
  int nWidth = 1400;
  int nStep = -20;
  for (auto _ : state) {
    nWidth += nStep;
    if (nWidth <= 300 || nWidth >= 1400) nStep = -nStep;
    fixture->frame.SetWindowPos(nullptr, 0, 0, nWidth, 800, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
BENCHMARK(BM_FrameResize);

class CBenchPane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override {}
};

// Twelve panes in one container tree: each new pane goes beside the one before, to the right
// and below in turn, so that the tree is six levels deep with sliders both ways.
struct PaneFixture {
  CBenchFrame frame;
  CKitBarContainerManager manager;
  std::vector<std::unique_ptr<CBenchPane>> panes;

  PaneFixture() {
    HeadlessInit();
    HeadlessSetScreenSize(1600, 1000);
    if (!frame.Create(nullptr, "panes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1400, 800))) abort();
    manager.Create(&frame);
    for (int i = 0; i < 12; ++i) {
      auto pPane = std::make_unique<CBenchPane>();
      pPane->SetMinSize(CSize(20, 20));
      if (!pPane->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 700), &frame, 0xE980 + i,
                           KIT_CBRS_FLOAT)) {
        abort();
      }
      BOOL bAdded = i == 0 ? manager.AddControlBar(pPane.get())
                           : manager.InsertControlBar(pPane.get(), panes.back().get(),
                                                      i % 2 ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_BOTTOM);
      if (!bAdded) abort();
      panes.push_back(std::move(pPane));
    }
    manager.ResizeBarContainers(CRect(0, 0, 1200, 700));
  }
  ~PaneFixture() { frame.DestroyWindow(); }
};

// One step of a frame being resized: the tree laid out 20 pixels narrower (1200 down to 400 and
// back) at the same height.
void BM_ResizeBarContainersAtSuccessiveWidths(benchmark::State& state) {
  static PaneFixture* fixture = new PaneFixture;
  int nWidth = 1200;
  int nStep = -20;
  for (auto _ : state) {
    nWidth += nStep;
    if (nWidth <= 400 || nWidth >= 1200) nStep = -nStep;
    fixture->manager.ResizeBarContainers(CRect(0, 0, nWidth, 700));
  }
}
BENCHMARK(BM_ResizeBarContainersAtSuccessiveWidths);

}  // namespace
