// Solids: a page of 60 polyhedra (cuboids, cubes, tetrahedra, and regular pyramids, prisms and
// frustum pyramids of 4 to 12 sides), every face filled and the hidden edges dashed, half of
// them turned, drawn at 100 % (96 pixels per inch) onto a GDI memory DC as the editor paints
// its back buffer. Every solid derives its vertices and the visibility of its edges at each
// drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/solids/cuboid.h"
#include "objects/solids/regularprism.h"
#include "objects/solids/tetrahedron.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

// 0.01 mm at 96 pixels per inch.
constexpr double kSolidScale100 = 96.0 / 2540.0;
constexpr int kSolidPageWidth = 800, kSolidPageHeight = 1130;
constexpr int kSolidKinds[6] = {801, 800, 822, 821, 812, 824};

tagFillStyle Fill(DWORD crColor) {
  tagFillStyle f;
  f.m_nKind = FILL_KIND_SOLID;
  f.m_crColor = crColor;
  return f;
}

void BM_PaintSolidPage(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(kSolidScale100);
  std::vector<std::unique_ptr<CGeometryObject>> solids;
  // Six columns of ten solids over an A4 page; every other one turned.
  for (int i = 0; i < 60; ++i) {
    auto* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(kSolidKinds[i % 6]));
    solids.emplace_back(p);
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_FillStyle = Fill(0xFFE0C080);
    if (auto* c = dynamic_cast<CDrawObject_Geometry_Solid_Cuboid*>(p)) {
      for (tagFillStyle* f : {&c->m_BackFill, &c->m_LeftFill, &c->m_RightFill, &c->m_TopFill, &c->m_BottomFill})
        *f = Fill(0xFF80A0C0);
    } else if (auto* t = dynamic_cast<CDrawObject_Geometry_Solid_Tetrahedron*>(p)) {
      t->m_BottomFill = Fill(0xFF80A0C0);
    } else if (auto* r = dynamic_cast<CDrawObject_Geometry_Solid_Regular_Pyramid*>(p)) {
      r->SetSideCount(4 + i % 9);
      r->m_BottomFill = Fill(0xFF80A0C0);
      if (auto* q = dynamic_cast<CDrawObject_Geometry_Solid_Regular_Prism*>(p)) q->m_TopFill = Fill(0xFFA0C0E0);
    }
    engine.Place(p, 500 + (i % 6) * 3400, 500 + (i / 6) * 2900);
    if (i % 2 == 1) p->SetRotation((WORD)(1000 + 700 * i));
  }
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSolidPageWidth, -kSolidPageHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  for (auto _ : state) {
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (auto& p : solids) p->Render(&g);
  }
  state.counters["solids"] = (double)solids.size();
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}
BENCHMARK(BM_PaintSolidPage)->Unit(benchmark::kMillisecond);

}  // namespace
