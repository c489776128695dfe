// Gas generators and condensers: a page of 20 (ten of each, in two columns), drawn at 100 % (96
// pixels per inch) onto a GDI memory DC as the editor paints its back buffer. Each generator
// builds its outline and funnel regions, fills both liquids and searches both surfaces, and
// draws its funnel, vessel, granules, stoppers, delivery tube and stopcock; each condenser its
// tube, stoppers, hatched jacket and nozzles.
//
// The heating apparatus: a page of 40 pictures (iron stands, clamps, rings with their gauze,
// tube clamps, spirit lamps and blowtorches with their fuel, flames, rods, thermometers, drops,
// spoons, troughs and dishes, in turn) drawn the same way.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "objects/chemistry/condenser.h"
#include "objects/chemistry/kipp.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "model/typetable.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

// 0.01 mm at 96 pixels per inch.
constexpr double kApparatusScale100 = 96.0 / 2540.0;
constexpr int kApparatusPageWidth = 800, kApparatusPageHeight = 1130;

// The objects, in front of the text, painted with anti-aliasing onto a page-sized memory DC.
void PaintApparatusPage(benchmark::State& state, std::vector<std::unique_ptr<CGeometryObject>>& objects) {
  for (auto& p : objects) p->m_nLayoutMode = LAYOUT_IN_FRONT;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kApparatusPageWidth, -kApparatusPageHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  for (auto _ : state) {
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (auto& p : objects) p->Render(&g);
  }
  state.counters["objects"] = (double)objects.size();
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}

void BM_PaintKippAndCondenserPage(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(kApparatusScale100);
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  for (int i = 0; i < 10; ++i) {
    auto* k = new CDrawObject_Chemistry_Elicitation;
    k->m_LiquidFill = ApparatusSolidFill(0xFF9FC5F0);
    objects.emplace_back(k);
    engine.Place(k, 1000 + (i % 2) * 2500, 500 + (i / 2) * 5500);
    auto* c = new CDrawObject_Chemistry_Prolong;
    objects.emplace_back(c);
    engine.Place(c, 7000 + (i % 2) * 6000, 1500 + (i / 2) * 5500);
  }
  PaintApparatusPage(state, objects);
}
BENCHMARK(BM_PaintKippAndCondenserPage)->Unit(benchmark::kMillisecond);

void BM_PaintHeatingApparatusPage(benchmark::State& state) {
  static const int kTypes[] = {4301, 4307, 4308, 4309, 4310, 4302, 4303, 4312, 4313,
                               4314, 4311, 4306, 4315, 4401, 4402, 4403, 4404, 4405};
  constexpr int nTypes = (int)(sizeof kTypes / sizeof kTypes[0]);
  geomtest::CGeomTestEngine engine(kApparatusScale100);
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  // Five a row in cells of 40 x 36 mm.
  for (int i = 0; i < 40; ++i) {
    objects.emplace_back(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(kTypes[i % nTypes])));
    engine.Place(objects.back().get(), 500 + (i % 5) * 4000, 500 + (i / 5) * 3600);
  }
  PaintApparatusPage(state, objects);
}
BENCHMARK(BM_PaintHeatingApparatusPage)->Unit(benchmark::kMillisecond);

}  // namespace
