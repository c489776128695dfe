// Structural formulas: a page of 30 six-membered rings, each six bonds joined at their ends
// (single and double bonds in turn, as a benzene ring leaves them) with a CH3 and a hydroxyl
// label joined on two of its corners, painted at 100 %. Every bond cuts the text of the labels it
// is joined to out of its clip region, so the time covers the labels' text rectangles, the clip
// regions, the bonds' own frames and the labels' arranged text. Goal: under 25 ms a page.
#include <benchmark/benchmark.h>

#include "bench/ringpage.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

namespace {

using ringpage::Fixture;
using ringpage::Shared;

void BM_PageOf30RingsWithLabels(benchmark::State& state) {
  Fixture& f = Shared();
  // A page-sized picture in a memory DC, drawn on through GDI+ as the editor's canvas is.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 800;
  bmi.bmiHeader.biHeight = -1100;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* pBits = nullptr;
  CBitmap bitmap;
  bitmap.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
  CBitmap* pOld = dc.SelectObject(&bitmap);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  for (auto _ : state) {
    for (CGeometryObject* p : f.drawn) p->Render(&g);
  }
  state.counters["objects"] = (double)f.drawn.size();
  dc.SelectObject(pOld);
}
BENCHMARK(BM_PageOf30RingsWithLabels)->Unit(benchmark::kMillisecond);

}  // namespace
