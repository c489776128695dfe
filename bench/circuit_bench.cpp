// Circuit diagrams: a page of 100 circuit symbols and 100 wires drawn at 100 % (96 pixels per
// inch) onto a GDI memory DC as the editor paints its back buffer, and one step of dragging a
// symbol's terminal in a figure group where four wires are joined to it and re-route; an A4
// field of crosses at 200 %.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "objects/physics/electricsource.h"
#include "objects/physics/linkline.h"
#include "objects/physics/magneticfield.h"
#include "model/typetable.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

// 0.01 mm at 96 pixels per inch.
constexpr double kScale100 = 96.0 / 2540.0;
constexpr int kPageWidth = 800, kPageHeight = 1130;

constexpr int kSymbols[] = {3501, 3502, 3503, 3504, 3505, 3507, 3508, 3509, 3510,
                            3513, 3514, 3518, 3591, 3592, 3593, 3594, 3595};
constexpr int kWires[] = {3001, 3002, 3003, 3004, 3005, 3006, 3010, 3011, 3012, 3013, 3014};

// A 32-bit memory DC of the size, as the editor's back buffer.
struct CBenchPage {
  CBenchPage(int cx, int cy) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
  ~CBenchPage() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  HBITMAP bmp;
  HDC dc;
  HGDIOBJ old;
};

std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

void BM_PaintCircuitPage(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(kScale100);
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  // Ten rows of ten symbols with a wire under each, over an A4 page.
  for (int i = 0; i < 100; ++i) {
    const int x = 500 + (i % 10) * 2000, y = 500 + (i / 10) * 2800;
    for (int nType : {kSymbols[i % 17], kWires[i % 11]}) {
      objects.push_back(Make(nType));
      objects.back()->m_nLayoutMode = LAYOUT_IN_FRONT;
      engine.Place(objects.back().get(), x, nType < 3500 ? y + 700 : y);
    }
  }
  CBenchPage page(kPageWidth, kPageHeight);
  for (auto _ : state) {
    Gdiplus::Graphics g(page.dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (auto& p : objects) p->Render(&g);
  }
  state.counters["objects"] = (double)objects.size();
}
BENCHMARK(BM_PaintCircuitPage)->Unit(benchmark::kMillisecond);

void BM_DragSymbolWithFourWires(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(kScale100);
  CDrawObject_Physics_Electrics_Resistance symbol;  // terminals at (2000, 1150) and (3800, 1150)
  engine.Place(&symbol, 2000, 1000);
  std::vector<std::unique_ptr<CDrawObject_Physics_LinkLine_HVH>> wires;
  CGeometryCombo figure;
  engine.Place(&figure, 0, 0);
  figure.SetLayoutMode(LAYOUT_IN_FRONT);
  figure.LinkDependent(&symbol);
  const POINT ends[4] = {{0, 3000}, {500, -2000}, {6000, 3000}, {5500, -2000}};
  for (int i = 0; i < 4; ++i) {
    auto w = std::make_unique<CDrawObject_Physics_LinkLine_HVH>();
    const POINT from = i < 2 ? POINT{2000, 1150} : POINT{3800, 1150};
    w->m_pPoints[0] = POINT{0, 0};
    w->m_pPoints[1] = POINT{ends[i].x - from.x, ends[i].y - from.y};
    w->m_pPoints[2] = POINT{w->m_pPoints[1].x / 3, w->m_pPoints[1].y / 2};
    engine.Place(w.get(), from.x, from.y);
    figure.LinkDependent(w.get());
    GetFigureServices(&figure)->AppendHotJoin(CHotJoin(&symbol, w.get(), i < 2 ? 0 : 1, 0));
    wires.push_back(std::move(w));
  }
  engine.m_pSelected = &symbol;
  const int nSaved = engine.m_drag.m_nHandle;
  engine.m_drag.m_nHandle = 1;
  int nStep = 0;
  for (auto _ : state) {
    // Back and forth, so that the drag stays where it started.
    const int d = (nStep++ & 1) != 0 ? -7 : 7;
    symbol.DragBy(engine.m_drag, d, -d);
  }
  engine.m_drag.m_nHandle = nSaved;
  engine.m_pSelected = nullptr;
}
BENCHMARK(BM_DragSymbolWithFourWires)->Unit(benchmark::kMicrosecond);

// A magnetic field into the page as large as an A4 sheet (210 x 297 mm of crosses 4 mm apart,
// 52 x 74 of them) drawn at 200 % with anti-aliasing, the page's size in pixels at that zoom.
void BM_PaintA4FieldAt200(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(2 * kScale100);
  CDrawObject_Physics_MagneticField_In field;
  const POINT corners[4] = {{0, 0}, {21000, 0}, {21000, 29700}, {0, 29700}};
  for (int i = 0; i < 4; ++i) field.m_pPoints[i] = field.m_pWorkPoints[i] = corners[i];
  field.m_nWidth = 21000;
  field.m_nHeight = 29700;
  field.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&field, 0, 0);
  CBenchPage page(engine.HimetricToPixels(21000), engine.HimetricToPixels(29700));
  for (auto _ : state) {
    Gdiplus::Graphics g(page.dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    field.Render(&g);
  }
}
BENCHMARK(BM_PaintA4FieldAt200)->Unit(benchmark::kMillisecond);

}  // namespace
