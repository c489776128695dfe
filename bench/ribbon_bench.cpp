// A ribbon category's panel fitting at successive widths, as while its frame is resized: four
// panels (one large and three small buttons; three buttons groups and a small button in rows;
// three large buttons, a separator and three small ones; three small buttons) laid out from
// 1000 pixels down to 200 and back by 20 pixels a step. Once with the width lists kept, once
// with every panel's widths and element sizes dropped (CleanUpSizes) before each width, so
// that each step measures the panels again with their trial layouts. The time is per width.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonbuttonsgroup.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribbonpanel.h"

namespace {

class CBenchFrame : public CKitMDIFrameWnd {
 public:
  void PostNcDestroy() override {}
};

class CBenchRibbonBar : public CKitRibbonBar {
 public:
  void PostNcDestroy() override {}
};

CKitRibbonButtonsGroup* BenchGroup(UINT nFirstID, int nButtons) {
  auto* pGroup = new CKitRibbonButtonsGroup;
  for (int i = 0; i < nButtons; ++i) pGroup->AddButton(new CKitRibbonButton(nFirstID + i, "格式", i % 4));
  return pGroup;
}

struct Fixture {
  CBenchFrame frame;
  CBenchRibbonBar bar;
  CKitRibbonCategory* category = nullptr;
  std::unique_ptr<CClientDC> dc;

  Fixture() {
    HeadlessInit();
    HeadlessSetScreenSize(1600, 1000);
    if (!frame.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 600))) abort();
    if (!bar.CreateBar(&frame, CRect(0, 0, 1100, 160))) abort();
    category = bar.AddCategory("开始");
    for (int large = 0; large < 2; ++large) {
      const int s = large ? 32 : 16;
      CWindowDC screen(nullptr);
      CBitmap strip;
      strip.CreateCompatibleBitmap(&screen, 4 * s, s);
      (large ? category->GetLargeImages() : category->GetSmallImages()).AddImage((HBITMAP)strip.GetSafeHandle());
    }
    CKitRibbonPanel* pClipboard = category->AddPanel("剪贴板");
    pClipboard->Add(new CKitRibbonButton(100, "粘贴", 0, 0));
    for (int i = 0; i < 3; ++i) pClipboard->Add(new CKitRibbonButton(101 + i, "剪切", i));
    CKitRibbonPanel* pFont = category->AddPanel("字体");
    pFont->Add(BenchGroup(110, 4));
    pFont->Add(BenchGroup(120, 2));
    pFont->Add(BenchGroup(130, 2));
    pFont->Add(new CKitRibbonButton(140, "清除格式", 1));
    CKitRibbonPanel* pParagraph = category->AddPanel("段落");
    for (int i = 0; i < 3; ++i) pParagraph->Add(new CKitRibbonButton(150 + i, "项目符号", i, i));
    pParagraph->AddSeparator();
    for (int i = 0; i < 3; ++i) pParagraph->Add(new CKitRibbonButton(160 + i, "居中", i));
    CKitRibbonPanel* pEditing = category->AddPanel("编辑");
    for (int i = 0; i < 3; ++i) pEditing->Add(new CKitRibbonButton(170 + i, "查找", i));
    dc = std::make_unique<CClientDC>(&bar);
    dc->SelectObject(bar.GetFont());
  }
};

Fixture& TheFixture() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

constexpr int kWidthsPerSweep = 2 * (1000 - 200) / 20;

void Sweep(benchmark::State& state, bool bCleanUp) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    int nWidth = 1000, nStep = -20;
    for (int i = 0; i < kWidthsPerSweep; ++i) {
      nWidth += nStep;
      if (nWidth <= 200) nStep = 20;
      if (bCleanUp) f.category->CleanUpSizes();
      f.category->SetRect(CRect(0, 30, nWidth, 30 + f.category->GetPanelHeight(f.dc.get())));
      f.category->RecalcLayout(f.dc.get());
    }
  }
  state.counters["per width"] =
      benchmark::Counter(kWidthsPerSweep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CategoryLayoutSweep(benchmark::State& state) { Sweep(state, false); }
BENCHMARK(BM_CategoryLayoutSweep)->Unit(benchmark::kMillisecond);

void BM_CategoryLayoutSweepMeasuredAgain(benchmark::State& state) { Sweep(state, true); }
BENCHMARK(BM_CategoryLayoutSweepMeasuredAgain)->Unit(benchmark::kMillisecond);

}  // namespace
