// A floating toolbar of forty buttons (five groups of eight, separators between them, the
// pictograms of the program's strips) sized to twenty widths one after another, as a user
// drags the edge of its mini frame: each step wraps the buttons to the width, sizes the window
// (which places the buttons) and, in the second run, paints the bar into a 32-bit surface.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/frame.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

class BenchToolBar : public CKitToolBar {
 public:
  void SetFloating() { m_bFloating = TRUE; }
  void PostNcDestroy() override {}
};

void BM_FloatingToolbarWidths(benchmark::State& state) {
  HeadlessInit();
  AfxInitWindowSystem();
  KitGlobalData().UpdateSysColors();
  auto* pFrame = new CFrameWnd;
  pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800));
  // Fill the shared strip with the images of two toolbars, then use forty of them.
  BenchToolBar loader, bar;
  loader.Create(pFrame, WS_CHILD | CBRS_TOP, 0xE901);
  loader.LoadToolBar(118);
  loader.LoadToolBar(160);
  bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE902);
  std::vector<UINT> ids;
  for (UINT i = 0; i < 40; ++i) {
    if (i > 0 && i % 8 == 0) ids.push_back(0);
    ids.push_back(30000 + i);
  }
  bar.SetButtons(ids.data(), (int)ids.size(), TRUE);
  bar.SetFloating();

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap surface;
  surface.CreateBitmap(1000, 400, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&surface);
  for (auto _ : state) {
    for (int step = 0; step < 20; ++step) {
      const int nWidth = 60 + step * 45;
      CSize size;
      bar.CalcSizeForLength(size, nWidth, FALSE);
      bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (state.range(0) != 0) bar.DoPaint(&dc);
    }
    benchmark::ClobberMemory();
  }
  dc.SelectObject(pOld);
  state.SetItemsProcessed(state.iterations() * 20);
  bar.DestroyWindow();
  loader.DestroyWindow();
  pFrame->DestroyWindow();
}

}  // namespace

// Argument 0: layout only; 1: layout and paint.
BENCHMARK(BM_FloatingToolbarWidths)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
