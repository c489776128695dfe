// Points, lines, circles and ellipses drawn: every mark kind, lines with each head shape at
// both ends (plain and selected), and circles and ellipses whole and as arcs with end lines,
// outer arcs and second fills. All are reference pictures; the pixels checked here are the
// parts of an arc that are drawn and those that are not.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "objects/shapes/arc.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace roundshapes_draw_test {

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);

void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  o.Render(&g);
}

// Pixels darker than mid grey around c (the black strokes).
int CountDark(uitest::KitCanvas& canvas, CPoint c, int r) {
  int n = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (GetRValue(canvas.At(c.x + dx, c.y + dy)) < 128) ++n;
  return n;
}

int CountNot(uitest::KitCanvas& canvas, CPoint c, int r, COLORREF cr) {
  int n = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (canvas.At(c.x + dx, c.y + dy) != cr) ++n;
  return n;
}

TEST(RoundShapesDrawTest, EveryPointKind) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  uitest::KitCanvas canvas(510, 60, WHITE);
  std::vector<std::unique_ptr<CDrawObject_Basic_Point>> points;
  for (int nKind = 0; nKind <= 8; ++nKind) {
    auto p = std::make_unique<CDrawObject_Basic_Point>(2, 150);  // 3 mm marks
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_nKind = (BYTE)nKind;
    p->m_LineStyle.m_crColor = 0xFF2040A0;
    p->m_FillStyle.m_crColor = 0xFFE08020;
    if (nKind == 8) p->m_nArrowHeight = 60;
    // The arrow forms point right, up and down-left.
    if (nKind == 7) p->m_pPoints[1] = POINT{150, 0};
    if (nKind == 8) p->m_pPoints[1] = POINT{44, 256};
    engine.Place(p.get(), 500 + nKind * 500, 150);
    Render(canvas, *p);
    points.push_back(std::move(p));
  }
  canvas.Save("shapes/points.png");
  // The virtual point draws nothing; a round dot is filled at its centre.
  EXPECT_EQ(CountNot(canvas, engine.ToCanvas(650, 300), 12, WHITE), 0);
  EXPECT_EQ(canvas.At(engine.ToCanvas(1150, 300).x, engine.ToCanvas(1150, 300).y), RGB(0xE0, 0x80, 0x20));
}

TEST(RoundShapesDrawTest, LinesWithEachHeadAtBothEnds) {
  geomtest::CGeomTestEngine engine(0.05, 10, 10);
  uitest::KitCanvas canvas(500, 240, WHITE);
  std::vector<std::unique_ptr<CDrawObject_Basic_Line>> lines;
  for (int nShape = 0; nShape <= 5; ++nShape) {
    for (int bSelected = 0; bSelected <= 1; ++bSelected) {
      auto p = std::make_unique<CDrawObject_Basic_Line>();
      p->m_nLayoutMode = LAYOUT_IN_FRONT;
      p->m_LineStyle.m_nWidth = 50;
      p->m_Arrows.m_nStartShape = (BYTE)nShape;
      p->m_Arrows.m_nEndShape = (BYTE)nShape;
      p->m_Arrows.m_crStartColor = 0xFFC02020;
      p->m_Arrows.m_nEndDash = nShape == ARROW_OPEN ? LINE_DASH_DOT : LINE_DASH_SOLID;
      p->m_pPoints[1] = POINT{4000, -400 * (nShape % 2)};
      p->m_nHeight = 400 * (nShape % 2);
      p->m_pPoints[0] = POINT{0, p->m_nHeight};
      p->m_pPoints[1].y += p->m_nHeight;
      engine.Place(p.get(), 500 + bSelected * 5000, 300 + nShape * 700);
      engine.m_pSelected = bSelected ? p.get() : nullptr;
      const BYTE bSaved = g_bDrawingSelected;
      g_bDrawingSelected = (BYTE)bSelected;
      Render(canvas, *p);
      g_bDrawingSelected = bSaved;
      lines.push_back(std::move(p));
    }
  }
  engine.m_pSelected = nullptr;
  canvas.Save("shapes/line_heads.png");
  // The filled triangle of the plain line is drawn in its red at the start.
  const CPoint tip = engine.ToCanvas(500 + 150, 300 + 700 + 400);
  EXPECT_GT(CountNot(canvas, tip, 3, WHITE), 0);
  // The selected line's triangles take the selection colour, not their own.
  const DWORD crSel = GetSelectionColor(0xFFC02020);
  const COLORREF sel = RGB((crSel >> 16) & 0xFF, (crSel >> 8) & 0xFF, crSel & 0xFF);
  const CPoint selTip = engine.ToCanvas(5500 + 200, 300 + 700 + 400);
  int nSel = 0, nOwn = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      if (canvas.At(selTip.x + dx, selTip.y + dy) == sel) ++nSel;
      if (canvas.At(selTip.x + dx, selTip.y + dy) == RGB(0xC0, 0x20, 0x20)) ++nOwn;
    }
  }
  EXPECT_GT(nSel, 0);
  EXPECT_EQ(nOwn, 0);
}

TEST(RoundShapesDrawTest, CirclesAndEllipsesWholeAndAsArcs) {
  geomtest::CGeomTestEngine engine(0.04, 10, 10);
  uitest::KitCanvas canvas(640, 300, WHITE);
  std::vector<std::unique_ptr<CGeometryObject>> shapes;
  auto add = [&](CGeometryObject* p, int x, int y) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    p->m_FillStyle.m_crColor = 0xFFFFE080;
    engine.Place(p, x, y);
    shapes.emplace_back(p);
    return p;
  };
  // Row 1: a new circle, a new sector, a circle switched to arc mode, a sector with every style.
  add(new CDrawObject_Basic_Circle, 500, 500);
  auto* sector = static_cast<CDrawObject_Basic_Sector*>(add(new CDrawObject_Basic_Sector, 4500, 500));
  auto* arc = static_cast<CDrawObject_Basic_Circle*>(add(new CDrawObject_Basic_Circle, 8500, 500));
  arc->m_Arc.m_nArcMode = 1;
  auto* styled = static_cast<CDrawObject_Basic_Sector*>(add(new CDrawObject_Basic_Sector, 12500, 500));
  styled->m_Arc.m_EndLineStyle.m_crColor = 0xFFC02020;
  styled->m_Arc.m_EndLineStyle.m_nWidth = 50;
  styled->m_Arc.m_OuterStyle.m_nDash = LINE_DASH_DASH;
  styled->m_Arc.m_OuterStyle.m_crColor = 0xFF2060C0;
  styled->m_Arc.m_SecondFill.m_nKind = FILL_KIND_HATCH;
  styled->m_Arc.m_SecondFill.m_nHatch = 5;
  styled->m_Arc.m_SecondFill.m_crColor = 0xFF208040;
  styled->m_Arc.m_SecondFill.m_crBackColor = 0xFFF0FFF0;
  // Row 2: an ellipse, an elliptic arc, a styled elliptic arc turned by 30 degrees.
  add(new CDrawObject_Basic_Ellipse, 500, 4500);
  add(new CDrawObject_Basic_Ellipse_Arc, 5500, 4500);
  auto* turned = static_cast<CDrawObject_Basic_Ellipse*>(add(new CDrawObject_Basic_Ellipse_Arc, 11000, 4500));
  turned->m_Arc.m_EndLineStyle.m_nDash = LINE_DASH_SOLID;
  turned->m_Arc.m_OuterStyle.m_nDash = LINE_DASH_DOT;
  turned->m_Arc.m_SecondFill.m_nKind = FILL_KIND_SOLID;
  turned->m_Arc.m_SecondFill.m_crColor = 0xFFA0C0FF;
  turned->SetRotation(3000);
  turned->MakeAbsolutePoints();
  for (auto& s : shapes) Render(canvas, *s);
  canvas.Save("shapes/circles_arcs.png");

  // The new sector fills its right quarter and leaves the rest of the disc white; the circle
  // in arc mode too, without the radii.
  for (CDrawObject_Basic_Circle* c : {static_cast<CDrawObject_Basic_Circle*>(sector), arc}) {
    CRect rc;
    c->GetRect(rc);
    const CPoint right = engine.ToCanvas(rc.left + 2600, rc.top + 1500);
    const CPoint left = engine.ToCanvas(rc.left + 400, rc.top + 1500);
    EXPECT_EQ(canvas.At(right.x, right.y), RGB(0xFF, 0xE0, 0x80));
    EXPECT_EQ(canvas.At(left.x, left.y), WHITE);
  }
  // The sector's radii run to its centre; the arc-mode circle has none.
  CRect rc;
  sector->GetRect(rc);
  const CPoint onRadius = engine.ToCanvas(rc.left + 1500 + 500, rc.top + 1500 + 500);
  EXPECT_GT(CountDark(canvas, onRadius, 1), 0);
  arc->GetRect(rc);
  const CPoint noRadius = engine.ToCanvas(rc.left + 1500 + 500, rc.top + 1500 + 500);
  EXPECT_EQ(CountDark(canvas, noRadius, 1), 0);
}

TEST(RoundShapesDrawTest, ThreePointArcs) {
  geomtest::CGeomTestEngine engine(0.05, 10, 10);
  uitest::KitCanvas canvas(460, 130, WHITE);
  struct Case {
    POINT p[3];
  } cases[] = {
      {{{0, 0}, {1000, 1000}, {293, 707}}},    // the new arc: a quarter below its chord
      {{{0, 1000}, {2000, 1000}, {1000, 0}}},  // a half circle over its ends
      {{{0, 0}, {2000, 2000}, {1500, 1500}}},  // three points in a line: two segments
      {{{1000, 0}, {0, 1000}, {1707, 1707}}},  // three quarters of a circle
  };
  std::vector<std::unique_ptr<CDrawObject_Basic_Arc>> arcs;
  int x = 500;
  for (const Case& c : cases) {
    auto p = std::make_unique<CDrawObject_Basic_Arc>();
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_LineStyle.m_nWidth = 50;
    for (int i = 0; i < 3; ++i) p->m_pPoints[i] = c.p[i];
    engine.Place(p.get(), x, 300);
    Render(canvas, *p);
    x += 2000;
    arcs.push_back(std::move(p));
  }
  canvas.Save("shapes/arcs_three_points.png");
  // The half circle passes its top point and leaves the chord between its ends empty.
  const CPoint top = engine.ToCanvas(2500 + 1000, 300);
  EXPECT_GT(CountDark(canvas, top, 2), 0);
  const CPoint chord = engine.ToCanvas(2500 + 1000, 300 + 1000);
  EXPECT_EQ(CountDark(canvas, chord, 2), 0);
  // The points in a line are joined through the middle one.
  const CPoint mid = engine.ToCanvas(4500 + 700, 300 + 700);
  EXPECT_GT(CountDark(canvas, mid, 1), 0);
}

TEST(RoundShapesDrawTest, SelectedArcsShowTheirHandles) {
  geomtest::CGeomTestEngine engine(0.05, 10, 10);
  uitest::KitCanvas canvas(500, 180, WHITE);
  CDrawObject_Basic_Sector sector;
  sector.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&sector, 500, 500);
  CDrawObject_Basic_Ellipse_Arc ellipse;
  ellipse.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&ellipse, 5000, 500);
  for (CGeometryObject* o : {static_cast<CGeometryObject*>(&sector), static_cast<CGeometryObject*>(&ellipse)}) {
    engine.m_pSelected = o;
    Render(canvas, *o);
  }
  engine.m_pSelected = nullptr;
  canvas.Save("shapes/arcs_selected.png");
  // A handle square sits on the sector's arc end 3.
  const CPoint end = engine.ToCanvas(500 + sector.m_pPoints[3].x, 500 + sector.m_pPoints[3].y);
  bool bHandle = false;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      if (canvas.At(end.x + dx, end.y + dy) == RGB(0x54, 0x54, 0xCC)) bHandle = true;
  EXPECT_TRUE(bHandle);
}

}  // namespace

}  // namespace roundshapes_draw_test
