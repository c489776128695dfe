// What every keystroke of the editor does to its status bar: four panes (page, position, font
// and the stretch pane) get new texts and are repainted at once through the look, in a frame
// with the editor's ten indicators.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/win/headless.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitstatusbar.h"

namespace {

class CBenchStatusBar : public CKitStatusBar {
 public:
  void PostNcDestroy() override {}
};

class CBenchFrame : public CKitMDIFrameWnd {
 public:
  void PostNcDestroy() override {}
};

constexpr UINT kIndicators[] = {59142, 59144, 59145, 59146, 59147, 59143, 59148, 59140, 59137, 59138};

struct Fixture {
  CBenchFrame frame;
  CBenchStatusBar bar;

  Fixture() {
    HeadlessInit();
    HeadlessSetScreenSize(1280, 800);
    if (!frame.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 700))) abort();
    if (!bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR)) abort();
    if (!bar.SetIndicators(kIndicators, 10)) abort();
    const int widths[] = {0, 60, 160, 200, 200, 80};
    for (int i = 0; i < 6; ++i) bar.SetPaneWidth(i, widths[i]);
    bar.SetPaneStyle(5, SBPS_STRETCH | SBPS_NOBORDERS);
    bar.SetWindowPos(nullptr, 0, 640, 1190, 22, SWP_NOZORDER | SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
  }
};

void BM_SetAndRepaintFourPanes(benchmark::State& state) {
  static Fixture* fixture = new Fixture;
  CKitStatusBar& bar = fixture->bar;
  int n = 0;
  char page[32], pos[48], font[32], info[32];
  for (auto _ : state) {
    ++n;
    snprintf(page, sizeof page, "第%d页", 1 + n % 300);
    snprintf(pos, sizeof pos, "第%d节 第%d行 第%d列", 1 + n % 7, 1 + n % 40, 1 + n % 60);
    snprintf(font, sizeof font, n % 2 ? "宋体 五号" : "黑体 小四");
    snprintf(info, sizeof info, "共%d字", 1000 + n);
    bar.SetPaneText(1, page);
    bar.SetPaneText(2, pos);
    bar.SetPaneText(3, font);
    bar.SetPaneText(5, info);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_SetAndRepaintFourPanes)->Unit(benchmark::kMicrosecond);
