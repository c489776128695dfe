// Mechanics diagrams: a page holding every mechanics object four times over, drawn at 100 %
// (96 pixels per inch) with anti-aliasing onto a GDI memory DC as the editor paints its back
// buffer, the floors' hatching, the blocks' grain and the instruments' scales and numbers
// included.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"

namespace {

// 0.01 mm at 96 pixels per inch.
constexpr double kScale100 = 96.0 / 2540.0;
constexpr int kPageWidth = 800, kPageHeight = 1130;

constexpr int kMembers[] = {3101, 3102, 3103, 3104, 3113, 3105, 3106, 3107, 3108, 3115, 3109,
                            3116, 3110, 3111, 3112, 3120, 3121, 3122, 3123, 3130, 3131, 3132,
                            3133, 3134, 3135, 3136, 3137, 3138, 3139, 3140, 3141, 3142};

void BM_PaintMechanicsPage(benchmark::State& state) {
  geomtest::CGeomTestEngine engine(kScale100);
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  // Four rounds of every member, placed in rows over an A4 page.
  int x = 500, y = 500;
  for (int nRound = 0; nRound < 4; ++nRound) {
    for (int nType : kMembers) {
      objects.emplace_back(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
      CGeometryObject& o = *objects.back();
      o.m_nLayoutMode = LAYOUT_IN_FRONT;
      engine.Place(&o, x, y);
      x += o.m_nWidth + 500;
      if (x > 17000) {
        x = 500;
        y += 3000;
      }
    }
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
BENCHMARK(BM_PaintMechanicsPage)->Unit(benchmark::kMillisecond);

}  // namespace
