// Meter faces: a page of 20 arc scales and dials (ten of each, the arc scales with both scales
// on) drawn at 100 % (96 pixels per inch) with anti-aliasing onto a GDI memory DC as the editor
// paints its back buffer, every tick and Times New Roman label included.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "objects/physics/meters.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

constexpr double kScale100 = 96.0 / 2540.0;
constexpr int kPageWidth = 800, kPageHeight = 1130;

void BM_PaintMeterPage(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(kScale100);
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  for (int i = 0; i < 20; ++i) {
    const int x = 500 + (i % 4) * 4800, y = 500 + (i / 4) * 5000;
    if (i % 2 == 0) {
      auto arc = std::make_unique<CDrawObject_Physics_Electrics_ArcMeter>();
      arc->m_Meter.scales[METER_INNER].bOn = 1;
      arc->m_Meter.nLinesBetween = METER_LINES_MINOR;
      objects.push_back(std::move(arc));
    } else {
      objects.push_back(std::make_unique<CDrawObject_Physics_Electrics_Meter_Dial>());
    }
    objects.back()->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(objects.back().get(), x, y);
  }
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kPageWidth, -kPageHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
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
BENCHMARK(BM_PaintMeterPage)->Unit(benchmark::kMillisecond);

}  // namespace
