// Drawing an A4 page at 96 DPI (794 x 1123 pixels) through the vector graphics classes onto a
// GDI memory DC, as the editor paints its back buffer: 2,000 short Chinese text runs and
// 500 shapes with dashed, capped and joined pens and solid, hatch and gradient brushes.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

namespace {

// Times drawing on one off-screen bitmap that each benchmark creates once, outside its timed loop.
// Every iteration wraps a new Graphics around the same DC and clears it to white before drawing,
// so no iteration builds on the last one's pixels. The full page draws its shapes first and its
// text over them; the other two benchmarks time each half alone.
constexpr int kPageW = 794, kPageH = 1123;

struct Page {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  Page() {
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, with row 0 at the top.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kPageW, -kPageH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
  ~Page() {
    // The first bitmap goes back in before the deletes, because GDI won't delete a bitmap still
    // selected into a DC.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

// A small deterministic generator so every run draws the same page.
struct Lcg {
  uint32_t s = 12345;
  uint32_t Next() { return s = s * 1664525u + 1013904223u; }
  // Dropping the low 8 bits leaves 24, which a float holds exactly; a draw of 2^23 gives 0.5, so
  // F(1, 5) returns 3.
  float F(float lo, float hi) { return lo + (hi - lo) * float(Next() >> 8) / float(1 << 24); }
};

const WCHAR* const kRuns[] = {u"教师排版", u"数学公式", u"第一章 绪论", u"化学方程式", u"物理实验",
                              u"习题与答案", u"几何作图", u"语文阅读"};

void DrawTexts(Graphics& g, Font& font, int count) {
  SolidBrush ink(Color::Black);
  for (int i = 0; i < count; ++i) {
    float x = 20.0f + float((i % 8) * 95);
    // 2,000 runs fill 8 columns by 250 rows once. The last row starts at 10 + 249 * 4.4 = 1105.6,
    // still on the page, and rows this close overlap.
    float y = 10.0f + float((i / 8) % 250) * 4.4f;
    g.DrawString(kRuns[i % 8], -1, &font, PointF(x, y), &ink);
  }
}

void DrawShapes(Graphics& g, int count) {
  // Seeded afresh on each call, so every iteration draws identical shapes.
  Lcg r;
  const DashStyle dashes[] = {DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot};
  for (int i = 0; i < count; ++i) {
    Pen pen(Color(255, BYTE(r.Next()), BYTE(r.Next()), BYTE(r.Next())), r.F(1, 5));
    pen.SetDashStyle(dashes[i % 5]);
    pen.SetLineJoin(LineJoinMiterClipped);
    pen.SetDashCap(i % 3 == 0 ? DashCapRound : DashCapFlat);
    // x stays within 674 and w within 120, so the box never passes the 794-pixel edge; the height
    // works likewise.
    float x = r.F(0, kPageW - 120), y = r.F(0, kPageH - 120), w = r.F(20, 120), h = r.F(20, 120);
    HatchBrush hatch(HatchStyle(i % 53), Color::Black, Color::White);
    SolidBrush solid(Color(160, BYTE(r.Next()), BYTE(r.Next()), 200));
    LinearGradientBrush grad(RectF(x, y, w, h), Color::Blue, Color::White, LinearGradientModeVertical);
    // Brushes cycle by 3 and shapes by 5, so the pairings repeat every 15 shapes. Dashes also
    // cycle by 5, so each shape kind keeps one dash style.
    const Brush* brush = i % 3 == 0 ? (const Brush*)&hatch : i % 3 == 1 ? (const Brush*)&solid : (const Brush*)&grad;
    switch (i % 5) {
      case 0: g.FillRectangle(brush, x, y, w, h); g.DrawRectangle(&pen, x, y, w, h); break;
      case 1: g.FillEllipse(brush, x, y, w, h); g.DrawEllipse(&pen, x, y, w, h); break;
      case 2: {
        // The fourth point lies inside the triangle of the other three, making the polygon
        // concave.
        PointF pts[] = {{x, y + h}, {x + w / 2, y}, {x + w, y + h}, {x + w / 3, y + h / 2}};
        g.FillPolygon(brush, pts, 4);
        g.DrawPolygon(&pen, pts, 4);
        break;
      }
      case 3: g.FillPie(brush, x, y, w, h, r.F(0, 360), r.F(30, 300)); g.DrawArc(&pen, x, y, w, h, 0, 270); break;
      default: {
        PointF pts[] = {{x, y}, {x + w / 3, y + h}, {x + 2 * w / 3, y}, {x + w, y + h}};
        g.DrawCurve(&pen, pts, 4);
        break;
      }
    }
  }
}

void BM_A4Page(benchmark::State& state) {
  ULONG_PTR token;
  GdiplusStartupInput in;
  GdiplusStartup(&token, &in, nullptr);
  Page page;
  FontFamily family(u"宋体");
  Font font(&family, 14.0f, FontStyleRegular, UnitPixel);
  for (auto _ : state) {
    Graphics g(page.dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.Clear(Color::White);
    DrawShapes(g, 500);
    DrawTexts(g, font, 2000);
    benchmark::ClobberMemory();
  }
  GdiplusShutdown(token);
}
BENCHMARK(BM_A4Page)->Unit(benchmark::kMillisecond);

void BM_TextRuns(benchmark::State& state) {
  Page page;
  FontFamily family(u"宋体");
  Font font(&family, 14.0f, FontStyleRegular, UnitPixel);
  for (auto _ : state) {
    Graphics g(page.dc);
    g.Clear(Color::White);
    DrawTexts(g, font, 2000);
  }
}
BENCHMARK(BM_TextRuns)->Unit(benchmark::kMillisecond);

void BM_Shapes(benchmark::State& state) {
  Page page;
  for (auto _ : state) {
    Graphics g(page.dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.Clear(Color::White);
    DrawShapes(g, 500);
  }
}
BENCHMARK(BM_Shapes)->Unit(benchmark::kMillisecond);

}  // namespace
