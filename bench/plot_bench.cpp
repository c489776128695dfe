// The curve plotter: a sine over the whole width of a 150 mm wide coordinate system and the
// default hyperbola x² - y² = 1 on it, drawn at 200 % zoom onto a memory DC as the editor
// paints its back buffer (one sample per device pixel: about 1,100 along the x axis); and on
// the same system a curve typed as a formula of ten operators, which runs the expression
// interpreter once per sample.
#include <benchmark/benchmark.h>

#include "model/drawcontext.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "objects/analytic/analyticformula.h"
#include "objects/table/exprcode.h"
#include "objects/table/transexpr.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

// 200 % of 96 dots per inch, in pixels per 0.01 mm.
constexpr double kZoom200 = 2 * 96.0 / 2540.0;
constexpr int kWidth = 15000, kHeight = 10000;  // 150 x 100 mm

struct Plot {
  geomtest::CGeomTestEngine engine{kZoom200};
  CDrawObject_Geometry_Analytic_Coordinate system;
  CDrawObject_Geometry_Analytic_Define_SinCos sine;
  CDrawObject_Geometry_Analytic_Define_Hyperbola hyperbola;
  CDrawObject_Geometry_Analytic_Define_Digital_Curve formula;
  Plot() {
    // The default 70 x 50 mm system, its bottom-right corner dragged out to 150 x 100 mm.
    system.MakeAbsolutePoints();
    CDragState drag;
    drag.m_nHandle = 2;
    system.MoveHandle(drag, kWidth - 7000, kHeight - 5000);
    system.ApplyAbsolutePoints();
    system.m_nLayoutMode = sine.m_nLayoutMode = hyperbola.m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(&system, 1000, 1000);
    // The sine over [-2.2π, 2.2π], the whole ticked range of ±7.2 units.
    auto* r = dynamic_cast<CAnalyticGeometryArgu_SinCos*>(sine.m_pArgu);
    r->m_dXLow = -2.2;
    r->m_dXHigh = 2.2;
    // Ten operators and functions: sin, *, +, cos, *, /, -, *, / and +, over the ticked range.
    auto* f = dynamic_cast<CAnalyticGeometryArgu_DigitalCurve*>(formula.m_pArgu);
    f->m_strText = "sin(x)*2+cos(3*x)/2-x*x/10+1";
    f->m_dLow = -8;
    f->m_dHigh = 8;
    BYTE code[256] = {};
    CVariableArray variables;
    CVariable x("x", CVariable::typeNumber);
    variables.Add(x);
    CTransExpr trans(f->m_strText, code);
    trans.m_pVariables = &variables;
    f->m_Code.Set(trans.Translate(), code);
    formula.m_nLayoutMode = LAYOUT_IN_FRONT;
    for (CDrawObject_Geometry_Analytic_Define* c : {static_cast<CDrawObject_Geometry_Analytic_Define*>(&sine),
                                                    static_cast<CDrawObject_Geometry_Analytic_Define*>(&hyperbola),
                                                    static_cast<CDrawObject_Geometry_Analytic_Define*>(&formula)}) {
      engine.Place(c, 1000, 1000);
      c->AppendParent(&system);
    }
  }
  ~Plot() {
    sine.RemoveParent(&system);
    hyperbola.RemoveParent(&system);
    formula.RemoveParent(&system);
  }
};

// Draws onto a memory DC of the editor's back buffer at every iteration.
template <class F>
void RenderEachIteration(benchmark::State& state, const F& draw) {
  const int cx = 1300, cy = 900;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  for (auto _ : state) {
    Gdiplus::Graphics g(dc);
    draw(g);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}

void BM_PlotSineAndHyperbolaAt200Percent(benchmark::State& state) {
  Plot plot;
  RenderEachIteration(state, [&](Gdiplus::Graphics& g) {
    plot.sine.Render(&g);
    plot.hyperbola.Render(&g);
  });
}
BENCHMARK(BM_PlotSineAndHyperbolaAt200Percent)->Unit(benchmark::kMillisecond);

void BM_PlotFormulaCurveAt200Percent(benchmark::State& state) {
  Plot plot;
  if (dynamic_cast<CAnalyticGeometryArgu_DigitalCurve*>(plot.formula.m_pArgu)->m_Code.IsEmpty()) {
    state.SkipWithError("the formula did not compile");
    return;
  }
  RenderEachIteration(state, [&](Gdiplus::Graphics& g) { plot.formula.Render(&g); });
}
BENCHMARK(BM_PlotFormulaCurveAt200Percent)->Unit(benchmark::kMillisecond);

}  // namespace
