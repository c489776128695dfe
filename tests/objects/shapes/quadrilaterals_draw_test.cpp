// The ten quadrilaterals drawn: a sheet with line styles, solid and hatch fills and turned
// shapes, and a sheet of each shape selected with its handles. Both are reference pictures;
// the pixels checked here are the fills inside, the background outside the slanted corners
// and the handle marks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace quadrilaterals_draw_test {

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr int kTypes[10] = {100, 101, 102, 103, 104, 105, 106, 107, 115, 116};

// The shapes in a 5 x 2 grid of 5000 x 5000 cells, each 4000 x 3000 or its own create size.
std::vector<std::unique_ptr<CGeometryObject>> MakeSheet(geomtest::CGeomTestEngine& engine) {
  std::vector<std::unique_ptr<CGeometryObject>> shapes;
  for (int i = 0; i < 10; ++i) {
    std::unique_ptr<CGeometryObject> p(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(kTypes[i])));
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(p.get(), 500 + (i % 5) * 5000, 500 + (i / 5) * 5500);
    shapes.push_back(std::move(p));
  }
  return shapes;
}

void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  o.Render(&g);
}

TEST(QuadrilateralsDrawTest, StylesFillsAndTurns) {
  geomtest::CGeomTestEngine engine(0.02, 10, 10);
  std::vector<std::unique_ptr<CGeometryObject>> shapes = MakeSheet(engine);
  const DWORD kLines[5] = {0xFF000000, 0xFF2040C0, 0xFFC02020, 0xFF208020, 0xFF806000};
  const DWORD kDashes[5] = {LINE_DASH_SOLID, LINE_DASH_DASH, LINE_DASH_SOLID, LINE_DASH_DASHDOT, LINE_DASH_DOT};
  for (int i = 0; i < 10; ++i) {
    CGeometryObject& s = *shapes[i];
    s.m_LineStyle.m_crColor = kLines[i % 5];
    s.m_LineStyle.m_nDash = kDashes[i % 5];
    s.m_LineStyle.m_nWidth = (WORD)(25 + 25 * (i % 3));
    if (i % 3 == 0) {
      s.m_FillStyle.m_nKind = FILL_KIND_SOLID;
      s.m_FillStyle.m_crColor = 0xFFFFF0A0;
    } else if (i % 3 == 1) {
      s.m_FillStyle.m_nKind = FILL_KIND_HATCH;
      s.m_FillStyle.m_nHatch = (BYTE)(i * 5 % 53);
      s.m_FillStyle.m_crColor = 0xFF4060A0;
      s.m_FillStyle.m_crBackColor = 0xFFE0F0FF;
    }
  }
  // The rectangle, parallelogram, trapezoid and tilted parallelogram of the second row are
  // turned (the tilted rectangle cannot turn).
  shapes[5]->SetRotation(2000);
  shapes[7]->SetRotation(33000);
  shapes[9]->SetRotation(4500);
  shapes[0]->SetRotation(1500);
  uitest::KitCanvas canvas(520, 240, WHITE);
  for (auto& s : shapes) Render(canvas, *s);
  canvas.Save("shapes/quadrilaterals.png");

  // The rhombus (solid fill) is filled at its centre and leaves its frame's corners white; the
  // square's hatch shows its foreground and background inside; the unfilled parallelogram is
  // white inside.
  const CPoint rhombCentre = engine.ToCanvas(15500 + 1500, 500 + 2000);
  EXPECT_EQ(canvas.At(rhombCentre.x, rhombCentre.y), RGB(0xFF, 0xF0, 0xA0));
  const CPoint rhombCorner = engine.ToCanvas(15500 + 200, 500 + 200);
  EXPECT_EQ(canvas.At(rhombCorner.x, rhombCorner.y), WHITE);
  int nFore = 0, nBack = 0;
  const CPoint square = engine.ToCanvas(5500 + 1000, 500 + 1000);
  for (int dy = 0; dy < 20; ++dy) {
    for (int dx = 0; dx < 20; ++dx) {
      const COLORREF c = canvas.At(square.x + dx, square.y + dy);
      if (c == RGB(0x40, 0x60, 0xA0)) ++nFore;
      if (c == RGB(0xE0, 0xF0, 0xFF)) ++nBack;
    }
  }
  EXPECT_GT(nFore, 20);
  EXPECT_GT(nBack, 100);
  const CPoint para = engine.ToCanvas(10500 + 2000, 500 + 1000);
  EXPECT_EQ(canvas.At(para.x, para.y), WHITE);
}

TEST(QuadrilateralsDrawTest, SelectedWithTheirHandles) {
  geomtest::CGeomTestEngine engine(0.02, 10, 10);
  std::vector<std::unique_ptr<CGeometryObject>> shapes = MakeSheet(engine);
  shapes[3]->SetRotation(1000);
  shapes[4]->SetRotation(35000);
  uitest::KitCanvas canvas(520, 240, WHITE);
  for (auto& s : shapes) {
    engine.m_pSelected = s.get();
    Render(canvas, *s);
  }
  engine.m_pSelected = nullptr;
  canvas.Save("shapes/quadrilaterals_selected.png");
  // A handle square sits on corner 1 of the plain rectangle.
  const CPoint corner = engine.ToCanvas(500 + 4000, 500);
  bool bHandle = false;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      if (canvas.At(corner.x + dx, corner.y + dy) == RGB(0x54, 0x54, 0xCC)) bHandle = true;
  EXPECT_TRUE(bHandle);
}

}  // namespace

}  // namespace quadrilaterals_draw_test
