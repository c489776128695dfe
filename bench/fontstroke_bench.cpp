// A stroke-order character of many strokes ("蕊": 15 as written, 14 in the Kai face, the most
// of any GB2312 character there) in a 200-pixel frame, drawn onto a GDI memory DC as the
// editor paints its back buffer: at rest, and as the frame of its animation that lights the
// middle stroke (the character drawn in its three colours, then the lit stroke over it). Every
// frame reads the character's record of the stroke-order file and takes the glyph's outline
// from the font again, as the object does.
#include <benchmark/benchmark.h>

#include "model/drawcontext.h"
#include "objects/formula/fontstroke.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

namespace {

constexpr int kSize = 220;
constexpr int kFrame = 200;

struct Canvas {
  HBITMAP bmp = nullptr;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  Canvas() {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

void DrawFrames(benchmark::State& state, bool bMidAnimation) {
  CDrawObject_Geometry_FontStroke o(4, kFrame, 0);
  o.m_szChar[0] = 0xC8;  // 蕊
  o.m_szChar[1] = 0xEF;
  const POINT frame[4] = {{10, 10}, {10 + kFrame, 10}, {10 + kFrame, 10 + kFrame}, {10, 10 + kFrame}};
  Canvas canvas;
  {
    Gdiplus::Graphics g(canvas.dc);
    o.Draw(&g, frame);  // counts the strokes
  }
  if (bMidAnimation) o.StepAnimation(2 * o.m_nBlinks * (o.m_nContourCount / 2));
  for (auto _ : state) {
    Gdiplus::Graphics g(canvas.dc);
    o.Draw(&g, frame);
  }
  state.counters["strokes"] = o.m_nContourCount;
}

void BM_StrokeCharacterAtRest(benchmark::State& state) { DrawFrames(state, false); }
BENCHMARK(BM_StrokeCharacterAtRest)->Unit(benchmark::kMillisecond);

void BM_StrokeCharacterMidAnimation(benchmark::State& state) { DrawFrames(state, true); }
BENCHMARK(BM_StrokeCharacterMidAnimation)->Unit(benchmark::kMillisecond);

}  // namespace
