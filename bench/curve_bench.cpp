// A freehand curve of the most points a stroke gives (8,190: a stroke one position longer is
// thinned to every other position), drawn onto a GDI memory DC as the editor paints its back
// buffer, and hit-tested at a point inside and one outside its closed outline.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/drawcontext.h"
#include "objects/shapes/curve.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

namespace {

constexpr int kSize = 800;

// The curve recorded as the mouse would draw it: a spiral of 8,190 positions about the middle
// of an 800-unit square (the document units are the pixels here: no document engine).
struct Curve {
  CDrawObject_Basic_Curve curve;
  Curve() {
    curve.m_nLayoutMode = LAYOUT_IN_FRONT;
    curve.MakeAbsolutePoints();
    CDragState drag;
    drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
    for (int i = 1; i < CURVE_MAX_POINTS; ++i) {
      const double t = i * 0.1, r = 30 + 0.04 * i;
      curve.ResizeTo(drag, (int)(kSize / 2 + r * std::cos(t)), (int)(kSize / 2 + r * std::sin(t)));
    }
    curve.Recompute();
  }
};

void BM_DrawLongestFreehandCurve(benchmark::State& state) {
  Curve c;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  for (auto _ : state) {
    Gdiplus::Graphics g(dc);
    c.curve.Render(&g);
  }
  state.counters["points"] = c.curve.GetPointCount();
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}
BENCHMARK(BM_DrawLongestFreehandCurve)->Unit(benchmark::kMillisecond);

void BM_HitTestLongestFreehandCurve(benchmark::State& state) {
  Curve c;
  CRect rc;
  c.curve.GetRect(rc);
  const CPoint inside = rc.CenterPoint();
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.curve.HitTest(inside.x, inside.y));
    benchmark::DoNotOptimize(c.curve.HitTest(rc.right + 50, rc.bottom + 50));
  }
  state.counters["points"] = c.curve.GetPointCount();
}
BENCHMARK(BM_HitTestLongestFreehandCurve)->Unit(benchmark::kMillisecond);

}  // namespace
