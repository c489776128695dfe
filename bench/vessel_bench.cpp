// Laboratory vessels: a page of 50 vessels, each turned and holding liquid, drawn at 100 % (96
// pixels per inch) onto a GDI memory DC as the editor paints its back buffer. Every vessel
// builds its outline region, the liquid and background regions and searches its liquid surface
// at each drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/chemistry/beaker.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

// 0.01 mm at 96 pixels per inch.
constexpr double kScale100 = 96.0 / 2540.0;
constexpr int kPageWidth = 800, kPageHeight = 1130;

// Every vessel that holds liquid.
constexpr int kVessels[] = {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010,
                            4101, 4113, 4102, 4103, 4104, 4105, 4201, 4202, 4203, 4204};

struct CTurnPage : CObject, CAnglePageRecord {};

void BM_PaintVesselPage(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(kScale100);
  std::vector<std::unique_ptr<CDrawObject_Chemistry_Beaker>> vessels;
  // Five columns of ten vessels over an A4 page, each turned by a different angle.
  for (int i = 0; i < 50; ++i) {
    auto* p = dynamic_cast<CDrawObject_Chemistry_Beaker*>(CreateObjectByTypeId(kVessels[i % 20]));
    vessels.emplace_back(p);
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_pPoints[VESSEL_LEVEL_POINT].y = p->m_nHeight / 2;
    p->m_FillStyle = ApparatusSolidFill(0xFFF0F0FF);
    engine.Place(p, 1000 + (i % 5) * 4000, 800 + (i / 5) * 2900);
    CTurnPage turn;
    turn.m_dDegrees = 7 * (i + 1);
    p->SetPropertyData(VESSEL_PAGE_ROTATE, &turn);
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
    for (auto& p : vessels) p->Render(&g);
  }
  state.counters["vessels"] = (double)vessels.size();
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}
BENCHMARK(BM_PaintVesselPage)->Unit(benchmark::kMillisecond);

}  // namespace
