// Solids: a page of 60 polyhedra (cuboids, cubes, tetrahedra, and regular pyramids, prisms and
// frustum pyramids of 4 to 12 sides), every face filled and the hidden edges dashed, half of
// them turned, drawn at 100 % (96 pixels per inch) onto a GDI memory DC as the editor paints
// its back buffer. Every solid derives its vertices and the visibility of its edges at each
// drawing. A second page holds 60 round solids and nets: cones, cylinders, frustum cones,
// spheres and spherical caps filled and half of them turned, and the nets of cones, cylinders
// and frustum cones made on solids of their own as the editor makes them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "model/objecttypeid.h"
#include "objects/solids/cone.h"
#include "objects/solids/cuboid.h"
#include "objects/solids/cylinder.h"
#include "objects/solids/solidspread.h"
#include "objects/solids/spherecap.h"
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

// A memory DC over a page-sized bitmap, as the editor's back buffer.
struct PageDC {
  HBITMAP bmp = nullptr;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  PageDC() {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSolidPageWidth, -kSolidPageHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
  ~PageDC() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  PageDC(const PageDC&) = delete;
  PageDC& operator=(const PageDC&) = delete;
};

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
  PageDC page;
  for (auto _ : state) {
    Gdiplus::Graphics g(page.dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (auto& p : solids) p->Render(&g);
  }
  state.counters["solids"] = (double)solids.size();
}
BENCHMARK(BM_PaintSolidPage)->Unit(benchmark::kMillisecond);

void BM_PaintRoundSolidPage(benchmark::State& state) {
  constexpr int kRoundKinds[6] = {ObjectTypeId::Geometry_Solid_Cone,   ObjectTypeId::Geometry_Solid_Cylinder,
                                  ObjectTypeId::Geometry_Solid_Frustum_Cone, ObjectTypeId::Geometry_Solid_Sphere,
                                  ObjectTypeId::Geometry_Solid_Sphere_Coronal, ObjectTypeId::Geometry_Solid_Cylinder};
  constexpr int kNetKinds[3][2] = {{ObjectTypeId::Geometry_Solid_Cone, ObjectTypeId::Geometry_Solid_Spread_Cone},
                                   {ObjectTypeId::Geometry_Solid_Cylinder, ObjectTypeId::Geometry_Solid_Spread_Cylinder},
                                   {ObjectTypeId::Geometry_Solid_Frustum_Cone, ObjectTypeId::Geometry_Solid_Spread_Frustum_Cone}};
  geomtest::CGeomTestEngine engine(kSolidScale100);
  std::vector<std::unique_ptr<CGeometryObject>> drawn, hidden;
  auto make = [&](int nType, int i, std::vector<std::unique_ptr<CGeometryObject>>& into) {
    auto* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType));
    into.emplace_back(p);
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_FillStyle = Fill(0xFFE0C080);
    engine.Place(p, 500 + (i % 6) * 3400, 500 + (i / 6) * 2900);
    return p;
  };
  // Six rows of round solids, every other one turned.
  for (int i = 0; i < 36; ++i) {
    CGeometryObject* p = make(kRoundKinds[i % 6], i, drawn);
    if (auto* c = dynamic_cast<CDrawObject_Geometry_Solid_Cone*>(p)) c->m_BottomFill = Fill(0xFF80A0C0);
    if (auto* c = dynamic_cast<CDrawObject_Geometry_Solid_Cylinder*>(p)) c->m_TopFill = c->m_BottomFill = Fill(0xFF80A0C0);
    if (auto* c = dynamic_cast<CDrawObject_Geometry_Solid_Sphere_Coronal*>(p)) c->m_CutFill = Fill(0xFF80A0C0);
    if (i % 2 == 1) p->SetRotation((WORD)(1000 + 700 * i));
  }
  // Four rows of nets, each made on a solid of its own that is not drawn.
  for (int i = 36; i < 60; ++i) {
    const int* kinds = kNetKinds[i % 3];
    CGeometryObject* pSolid = make(kinds[0], i, hidden);
    auto* pNet = dynamic_cast<CDrawObject_Geometry_Solid_Spread*>(make(kinds[1], i, drawn));
    pSolid->LinkDependent(pNet);
    pNet->m_nPercentage = (BYTE)(50 + (i % 6) * 10);
    pNet->Recompute();
  }
  PageDC page;
  for (auto _ : state) {
    Gdiplus::Graphics g(page.dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (auto& p : drawn) p->Render(&g);
  }
  state.counters["objects"] = (double)drawn.size();
  for (size_t k = 0; k < hidden.size(); ++k) {
    CGeometryObject* pNet = drawn[36 + k].get();
    pNet->RemoveParent(hidden[k].get());
    hidden[k]->RemoveDependent(pNet);
  }
}
BENCHMARK(BM_PaintRoundSolidPage)->Unit(benchmark::kMillisecond);

}  // namespace
