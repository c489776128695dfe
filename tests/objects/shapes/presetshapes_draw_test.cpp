// The preset outline shapes drawn: a sheet of the 32 block arrows, one of the T, L, U, cross
// and rounded shapes with the six braces, and one of the 28 flow-chart symbols, each shape
// filled and stroked or only stroked. All three are reference pictures; the pixels checked
// here are the fills inside the outlines, the background beside them, and the flow-chart
// lines that only a pen draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/shapes/blockarrow.h"
#include "objects/shapes/flowchart.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace presetshapes_draw_test {

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr DWORD kFill = 0xFFFFE080;  // light yellow
constexpr COLORREF kFillRgb = RGB(0xFF, 0xE0, 0x80);

using Shapes = std::vector<std::unique_ptr<CGeometryObject>>;

// The types in a grid of cells nCellW x nCellH (0.01 mm) from (500, 500): the even ones filled
// light yellow and stroked black, the odd ones only stroked in blue, a little wider.
Shapes MakeSheet(geomtest::CGeomTestEngine& engine, const std::vector<int>& types, int nColumns, int nCellW,
                 int nCellH) {
  Shapes shapes;
  for (size_t i = 0; i < types.size(); ++i) {
    std::unique_ptr<CGeometryObject> p(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(types[i])));
    if (p == nullptr) {
      ADD_FAILURE() << types[i];
      continue;
    }
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    if (i % 2 == 0) {
      p->m_FillStyle.m_nKind = FILL_KIND_SOLID;
      p->m_FillStyle.m_crColor = kFill;
    } else {
      p->m_LineStyle.m_crColor = 0xFF2040C0;
      p->m_LineStyle.m_nWidth = 50;
    }
    engine.Place(p.get(), 500 + (int)(i % nColumns) * nCellW, 500 + (int)(i / nColumns) * nCellH);
    shapes.push_back(std::move(p));
  }
  return shapes;
}

void Render(uitest::KitCanvas& canvas, Shapes& shapes) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  for (auto& s : shapes) s->Render(&g);
}

// A dark pixel (a stroke of the black pen) at the point or beside it.
bool DarkAround(const uitest::KitCanvas& canvas, CPoint pt) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (GetRValue(canvas.At(pt.x + dx, pt.y + dy)) < 0x90) return true;
  return false;
}

std::vector<int> Range(int nFirst, int nLast) {
  std::vector<int> v;
  for (int t = nFirst; t <= nLast; ++t) v.push_back(t);
  return v;
}

TEST(PresetShapesDrawTest, BlockArrowSheet) {
  geomtest::CGeomTestEngine engine(0.025, 0, 0);
  std::vector<int> types = Range(2700, 2725);
  for (int t = 2731; t <= 2736; ++t) types.push_back(t);
  Shapes shapes = MakeSheet(engine, types, 8, 4000, 3800);
  uitest::KitCanvas canvas(820, 400, WHITE);
  Render(canvas, shapes);
  canvas.Save("shapes/block_arrows.png");
  // The filled right arrow (cell 0): yellow on its shaft, white beside the shaft, yellow in
  // the head near the tip.
  auto At = [&](int x, int y) {
    const CPoint c = engine.ToCanvas(x, y);
    return canvas.At(c.x, c.y);
  };
  EXPECT_EQ(At(500 + 1000, 500 + 1000), kFillRgb);
  EXPECT_EQ(At(500 + 1000, 500 + 200), WHITE);
  EXPECT_EQ(At(500 + 2800, 500 + 1000), kFillRgb);
  // The filled up arrow (cell 2): yellow in the head below the tip, white beside the shaft.
  EXPECT_EQ(At(8500 + 1500, 500 + 300), kFillRgb);
  EXPECT_EQ(At(8500 + 300, 500 + 1500), WHITE);
}

TEST(PresetShapesDrawTest, OutlineShapeAndBraceSheet) {
  geomtest::CGeomTestEngine engine(0.025, 0, 0);
  std::vector<int> types = Range(2801, 2806);
  for (int t = 2680; t <= 2685; ++t) types.push_back(t);
  Shapes shapes = MakeSheet(engine, types, 6, 4000, 3000);
  uitest::KitCanvas canvas(620, 180, WHITE);
  Render(canvas, shapes);
  canvas.Save("shapes/outline_shapes_braces.png");
  auto At = [&](int x, int y) {
    const CPoint c = engine.ToCanvas(x, y);
    return canvas.At(c.x, c.y);
  };
  // The filled T shape: its bar and stem yellow, white above the stem.
  EXPECT_EQ(At(500 + 500, 500 + 1000), kFillRgb);
  EXPECT_EQ(At(500 + 2000, 500 + 1000), kFillRgb);
  EXPECT_EQ(At(500 + 2000, 500 + 300), WHITE);
  // The filled U shape: the arms yellow, the opening white.
  EXPECT_EQ(At(8500 + 500, 500 + 1000), kFillRgb);
  EXPECT_EQ(At(8500 + 1500, 500 + 500), WHITE);
  // The filled rounded rectangle: white in the rounded-off corner.
  EXPECT_EQ(At(16500 + 1500, 500 + 1000), kFillRgb);
  EXPECT_EQ(At(16500 + 20, 500 + 20), WHITE);
  // The closing brace is filled in its data but drawn without fill.
  EXPECT_EQ(At(500 + 100, 3500 + 1000), WHITE);
}

TEST(PresetShapesDrawTest, FlowChartSheet) {
  geomtest::CGeomTestEngine engine(0.025, 0, 0);
  Shapes shapes = MakeSheet(engine, Range(2601, 2628), 7, 4200, 3000);
  uitest::KitCanvas canvas(760, 330, WHITE);
  Render(canvas, shapes);
  canvas.Save("shapes/flowcharts.png");
  auto At = [&](int x, int y) {
    const CPoint c = engine.ToCanvas(x, y);
    return canvas.At(c.x, c.y);
  };
  // The filled decision (cell 2): yellow at its centre, white in its frame's corner.
  EXPECT_EQ(At(8900 + 1500, 500 + 1000), kFillRgb);
  EXPECT_EQ(At(8900 + 200, 500 + 200), WHITE);
  // The filled data symbol (cell 4 is the predefined process; the data symbol is cell 3, only
  // stroked): the filled predefined process shows its bar.
  EXPECT_NE(At(17300 + 250, 500 + 1000), kFillRgb);
}

// The lines over a symbol (the bars of the predefined process, the cross of the summing
// junction, the rim of the disk...) are drawn only when there is a pen; a symbol without a
// fill style is only stroked.
TEST(PresetShapesDrawTest, FlowChartLinesOnlyWithAPen) {
  struct Case {
    int nType;
    POINT onLine;  // a point of one of its lines, inside the fill
  };
  const Case kCases[] = {
      {2605, {250, 1000}},   // bar at L + W / 8
      {2606, {1000, 400}},   // line at T + H / 5
      {2617, {1000, 1000}},  // the cross at the centre
      {2618, {1000, 500}},   // vertical diameter
      {2620, {1000, 1000}},  // horizontal line
      {2626, {1000, 500}},   // the rim of the top
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    geomtest::CGeomTestEngine engine(0.05, 0, 0);
    std::unique_ptr<CGeometryObject> p(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(c.nType)));
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(p.get(), 200, 200);
    p->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    p->m_FillStyle.m_crColor = kFill;
    const CPoint pt = engine.ToCanvas(200 + c.onLine.x, 200 + c.onLine.y);
    {
      uitest::KitCanvas canvas(140, 140, WHITE);
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      p->Render(&g);
      EXPECT_TRUE(DarkAround(canvas, pt));
    }
    p->m_LineStyle.m_nDash = LINE_DASH_NONE;
    {
      uitest::KitCanvas canvas(140, 140, WHITE);
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      p->Render(&g);
      EXPECT_FALSE(DarkAround(canvas, pt));
      EXPECT_EQ(canvas.At(pt.x, pt.y), kFillRgb);
    }
    // Without fill: only the outline, white inside.
    p->m_LineStyle.m_nDash = LINE_DASH_SOLID;
    p->m_FillStyle.m_nKind = FILL_KIND_NONE;
    {
      uitest::KitCanvas canvas(140, 140, WHITE);
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      p->Render(&g);
      const CPoint inside = engine.ToCanvas(200 + 1500, 200 + 1300);
      EXPECT_EQ(canvas.At(inside.x, inside.y), WHITE);
    }
  }
}

}  // namespace

}  // namespace presetshapes_draw_test
