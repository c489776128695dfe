// Gas generators and condensers: a page of 20 (ten of each, in two columns), drawn at 100 % (96
// pixels per inch) onto a GDI memory DC as the editor paints its back buffer. Each generator
// builds its outline and funnel regions, fills both liquids and searches both surfaces, and
// draws its funnel, vessel, granules, stoppers, delivery tube and stopcock; each condenser its
// tube, stoppers, hatched jacket and nozzles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "objects/chemistry/condenser.h"
#include "objects/chemistry/kipp.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

// 0.01 mm at 96 pixels per inch.
constexpr double kApparatusScale100 = 96.0 / 2540.0;
constexpr int kApparatusPageWidth = 800, kApparatusPageHeight = 1130;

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
BENCHMARK(BM_PaintKippAndCondenserPage)->Unit(benchmark::kMillisecond);

}  // namespace
