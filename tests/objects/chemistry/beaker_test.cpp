// The vessel base: the level handle's limits, corner drags that keep the level's place and the
// width limit (also in ResizeTo), the liquid lying level on the page at any rotation and
// clipped to the outline, the surface line with and without a liquid fill, and drag feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/chemistry/beaker.h"
#include "objects/chemistry/burettes.h"
#include "objects/chemistry/flasks.h"
#include "objects/chemistry/funnels.h"
#include "objects/chemistry/tubes.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace beaker_test {

namespace {

using Beaker = CDrawObject_Chemistry_Beaker;

struct CAnglePage : CObject, CAnglePageRecord {};

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

TEST(BeakerTest, ANewBeakerHoldsAFifthOfItsHeightOfHatchedLiquidAndNoBackground) {
  Beaker b;
  EXPECT_EQ(b.m_nWidth, 2500);
  EXPECT_EQ(b.m_nHeight, 3000);
  EXPECT_EQ(b.m_pPoints[4].x, 1250);
  EXPECT_EQ(b.m_pPoints[4].y, 2400);
  EXPECT_EQ(b.m_LiquidFill.m_crColor, 0xFF000000u);
  EXPECT_EQ(b.m_LiquidFill.m_crBackColor, 0xFFFFFFFFu);
  EXPECT_EQ(b.m_LiquidFill.m_nHatch, 32);
  EXPECT_EQ(b.m_LiquidFill.m_nKind, FILL_KIND_HATCH);
  EXPECT_EQ(b.m_FillStyle.m_nKind, FILL_KIND_NONE);
  EXPECT_TRUE(b.m_ShadingStyle.IsEqual(tagLineStyle()));
}

TEST(BeakerTest, TheLevelHandleStopsAtTheRimTheBottomAnd150InsideTheSides) {
  struct Case {
    int dx, dy, x, y;
  } cases[] = {
      {0, -5000, 1250, 0},      {0, 5000, 1250, 3000},  {-5000, 0, 150, 2400},   {5000, 0, 2350, 2400},
      {-1100, -100, 150, 2300}, {200, 100, 1450, 2500}, {-1101, 601, 150, 3000}, {1101, -2401, 2350, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Beaker b;
    b.MakeAbsolutePoints();
    Drag(b, 4, c.dx, c.dy);
    EXPECT_EQ(b.m_pWorkPoints[4].x, c.x);
    EXPECT_EQ(b.m_pWorkPoints[4].y, c.y);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_pWorkPoints[i].x, b.m_pPoints[i].x) << "the frame stays";
  }
}

TEST(BeakerTest, ACornerDragKeepsTheLevelsPlaceInTheFrame) {
  Beaker b;
  b.MakeAbsolutePoints();
  Drag(b, 2, 500, 1000);
  // 3000 x 4000 now; the level keeps 1/2 across and 4/5 down.
  EXPECT_EQ(b.m_pWorkPoints[2].x, 3000);
  EXPECT_EQ(b.m_pWorkPoints[2].y, 4000);
  EXPECT_EQ(b.m_pWorkPoints[4].x, 1500);
  EXPECT_EQ(b.m_pWorkPoints[4].y, 3200);
  Drag(b, 0, 0, 2000);
  // Top at 2000: height 2000, the level again 4/5 down.
  EXPECT_EQ(b.m_pWorkPoints[0].y, 2000);
  EXPECT_EQ(b.m_pWorkPoints[4].y, 2000 + 1600);
}

TEST(BeakerTest, ACornerDragBeyondTheWidthLimitCutsTheWidthWithTheOppositeSideFixed) {
  struct Case {
    int nHandle, dx, left, right;
  } cases[] = {
      {0, -10000, 2500 - 6000, 2500},
      {1, 10000, 0, 6000},
      {2, 10000, 0, 6000},
      {3, -10000, 2500 - 6000, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nHandle);
    Beaker b;
    b.MakeAbsolutePoints();
    Drag(b, c.nHandle, c.dx, 0);
    const POINT* p = b.m_pWorkPoints;
    EXPECT_EQ(p[0].x, c.left);
    EXPECT_EQ(p[3].x, c.left);
    EXPECT_EQ(p[1].x, c.right);
    EXPECT_EQ(p[2].x, c.right);
    EXPECT_EQ(p[4].x, c.left + 3000) << "the level stays in the middle";
  }
  // Below the limit the drag is taken as it is.
  Beaker b;
  b.MakeAbsolutePoints();
  Drag(b, 1, 3000, 0);
  EXPECT_EQ(b.m_pWorkPoints[1].x, 5500);
}

// The width is cut only when the height is less than trunc(width / 2): a beaker 3001 high may
// be 6003 wide, not 6004, and one 3000 high 6001 wide, not 6002.
TEST(BeakerTest, TheWidthLimitComparesTheHeightWithTheWidthOverTheRatio) {
  const struct { int dx, dy, nRight; } cases[] = {{3503, 1, 6003}, {3504, 1, 6002}, {3501, 0, 6001}, {3502, 0, 6000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Beaker b;
    b.MakeAbsolutePoints();
    Drag(b, 2, c.dx, c.dy);
    EXPECT_EQ(3000 + c.dy, b.m_pWorkPoints[3].y - b.m_pWorkPoints[0].y);
    EXPECT_EQ(c.nRight, b.m_pWorkPoints[1].x);
    EXPECT_EQ(c.nRight, b.m_pWorkPoints[2].x);
  }
}

TEST(BeakerTest, ResizingAppliesTheSameWidthLimit) {
  for (int nType : {4001, 4101, 4204}) {
    SCOPED_TRACE(nType);
    std::unique_ptr<CGeometryObject> o(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
    o->MakeAbsolutePoints();
    CDragState drag;
    o->ResizeTo(drag, 20000, 3000);
    const POINT* p = o->m_pWorkPoints;
    EXPECT_EQ(p[1].x - p[0].x, (int)(o->GetMaxAspectRatio() * 3000));
    EXPECT_EQ(p[3].y - p[0].y, 3000);
  }
}

// ---- The liquid on the page ----

constexpr COLORREF kLiquid = RGB(0, 0, 255);

// A beaker at (1000, 1000), 0.05 pixels per 0.01 mm, turned by the angle, with a solid blue
// liquid and no outline or 3-D lines, so that only the liquid and its surface show.
struct LiquidScene {
  explicit LiquidScene(int nDegrees, BYTE nLiquidKind = FILL_KIND_SOLID)
      : engine(0.05), canvas(400, 400, RGB(255, 255, 255)) {
    beaker.m_nLayoutMode = LAYOUT_IN_FRONT;
    beaker.m_LineStyle.m_nDash = LINE_DASH_NONE;
    beaker.m_ShadingStyle.m_nDash = LINE_DASH_NONE;
    beaker.m_LiquidFill = ApparatusSolidFill(0xFF0000FF);
    beaker.m_LiquidFill.m_nKind = nLiquidKind;
    engine.Place(&beaker, 2000, 2000);
    CAnglePage page;
    page.m_dDegrees = nDegrees;
    beaker.SetPropertyData(VESSEL_PAGE_ROTATE, &page);
    beaker.MakeAbsolutePoints();
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    beaker.Render(&g);
  }
  // The level point on the canvas.
  CPoint Level() const { return CPoint(beaker.m_pWorkPoints[4].x / 20, beaker.m_pWorkPoints[4].y / 20); }
  CPoint Corner(int i) const { return CPoint(beaker.m_pWorkPoints[i].x / 20, beaker.m_pWorkPoints[i].y / 20); }
  bool Blue(int x, int y) const { return uitest::Near(canvas.At(x, y), kLiquid, 40); }
  geomtest::CGeomTestEngine engine;
  uitest::KitCanvas canvas;
  Beaker beaker;
};

TEST(BeakerTest, TheLiquidLiesLevelOnThePageAtAnyRotationInsideTheOutline) {
  for (int nDegrees : {0, 30, 90, 180}) {
    SCOPED_TRACE(nDegrees);
    const LiquidScene s(nDegrees);
    const CPoint lv = s.Level();
    // Columns through the vessel near the level point: the first blue pixel from the top is
    // the surface, at the level point's height in every column.
    int nColumns = 0;
    for (int x = lv.x - 10; x <= lv.x + 10; ++x) {
      int y = 0;
      while (y < s.canvas.cy && !s.Blue(x, y)) ++y;
      if (y == s.canvas.cy) continue;
      ++nColumns;
      EXPECT_NEAR(y, lv.y, 1) << "column " << x;
    }
    EXPECT_GE(nColumns, 15) << "the surface runs across the vessel";
    // Nothing blue above the surface; below it the liquid fills the vessel's inside.
    for (int y = 0; y < lv.y - 2; ++y)
      for (int x = 0; x < s.canvas.cx; ++x) ASSERT_FALSE(s.Blue(x, y)) << x << "," << y;
    // Nothing blue outside the frame (the outline lies within it).
    CRect frame(s.Corner(0), s.Corner(0));
    for (int i = 1; i < 4; ++i) {
      frame.left = std::min(frame.left, (LONG)s.Corner(i).x);
      frame.right = std::max(frame.right, (LONG)s.Corner(i).x);
      frame.top = std::min(frame.top, (LONG)s.Corner(i).y);
      frame.bottom = std::max(frame.bottom, (LONG)s.Corner(i).y);
    }
    frame.InflateRect(1, 1, 2, 2);
    for (int y = 0; y < s.canvas.cy; ++y)
      for (int x = 0; x < s.canvas.cx; ++x)
        if (!frame.PtInRect(CPoint(x, y))) {
          ASSERT_FALSE(s.Blue(x, y)) << x << "," << y;
        }
    EXPECT_TRUE(s.Blue(lv.x, lv.y + 4)) << "liquid below the level";
  }
}

TEST(BeakerTest, AFrameRotatedBy30DegreesCutsTheLiquidAtTheTiltedWalls) {
  const LiquidScene s(30);
  const CPoint lv = s.Level();
  // Along the surface row the blue run ends inside the frame's tilted walls, short of the
  // frame's bounding box on both sides.
  int l = lv.x, r = lv.x;
  while (s.Blue(l - 1, lv.y + 3)) --l;
  while (s.Blue(r + 1, lv.y + 3)) ++r;
  EXPECT_GT(r - l, 40);
  int nMinX = s.Corner(0).x, nMaxX = s.Corner(0).x;
  for (int i = 1; i < 4; ++i) {
    nMinX = std::min<int>(nMinX, s.Corner(i).x);
    nMaxX = std::max<int>(nMaxX, s.Corner(i).x);
  }
  EXPECT_GT(l, nMinX + 5);
  EXPECT_LT(r, nMaxX - 5);
}

TEST(BeakerTest, TheSurfaceLineIsDrawnInTheLiquidsColourWithoutALiquidFill) {
  for (int nDegrees : {0, 30}) {
    SCOPED_TRACE(nDegrees);
    const LiquidScene s(nDegrees, FILL_KIND_NONE);
    const CPoint lv = s.Level();
    int nBlue = 0;
    for (int y = 0; y < s.canvas.cy; ++y)
      for (int x = 0; x < s.canvas.cx; ++x)
        if (s.Blue(x, y)) {
          ++nBlue;
          EXPECT_NEAR(y, lv.y, 1) << x;
        }
    EXPECT_GT(nBlue, 40) << "a line across the vessel";
  }
}

TEST(BeakerTest, DragFeedbackDrawsNoHighlightLinesAndTheSurfaceInTheOutlinePen) {
  geomtest::CGeomTestEngine engine(0.05);
  Beaker b;
  b.m_LiquidFill = ApparatusSolidFill(0xFF0000FF);
  engine.Place(&b, 0, 0);
  const POINT pts[5] = {{0, 0}, {125, 0}, {125, 150}, {0, 150}, {62, 120}};
  CRgn region;
  b.CreateOutlineRegion(&region, pts);
  POINT from, to;
  ASSERT_TRUE(b.FindLiquidSurface(pts, &region, &from, &to));
  EXPECT_EQ(from.y, 120);
  EXPECT_EQ(to.y, 120);
  // u = 5: the inside at the level runs from the left wall (x 5) to the right wall (x 115).
  EXPECT_EQ(from.x, 5);
  EXPECT_EQ(to.x, 114);
  const int u = 5, L = 0, T = 0, R = 125, B = 150;
  const POINT shading[6][2] = {
      {{L + 2 * u, T + 2 * u}, {L + 2 * u, B - 4 * u}}, {{L + 3 * u, T + 3 * u}, {L + 3 * u, B - (B - T) / 2}},
      {{R - 2 * u, T + 3 * u}, {R - 3 * u, T + 4 * u}}, {{R - 3 * u, T + 4 * u}, {R - 3 * u, B - 4 * u}},
      {{L + 4 * u, B - 2 * u}, {R - 5 * u, B - 2 * u}}, {{L + 4 * u, T + u}, {R - 3 * u, T + u}}};
  for (BYTE bFeedback : {0, 1}) {
    SCOPED_TRACE((int)bFeedback);
    gditest::RecordingGraphics g(256);
    g_bDragFeedback = bFeedback;
    b.Draw(&g, pts);
    g_bDragFeedback = 0;
    for (const auto& s : shading) EXPECT_EQ(g.HasSegment(s[0], s[1]), bFeedback == 0);
    ASSERT_TRUE(g.HasSegment(from, to));
    for (const gditest::DrawnPath& p : g.Strokes())
      if (p.points.size() == 2 && p.points[0].y == 120 && p.points[1].y == 120) {
        EXPECT_EQ(p.color, bFeedback ? (Gdiplus::ARGB)DRAG_FEEDBACK_COLOR : 0xFF0000FFu);
      }
  }
}

TEST(BeakerTest, TheSurfaceSearchFindsTheInsideFromALevelPointOutsideTheOutline) {
  // The level point in the beaker's left lip corner (outside the walls) finds the inside to
  // its right; one above the rim finds none.
  Beaker b;
  const POINT pts[5] = {{0, 0}, {125, 0}, {125, 150}, {0, 150}, {2, 60}};
  CRgn region;
  b.CreateOutlineRegion(&region, pts);
  POINT from, to;
  ASSERT_TRUE(b.FindLiquidSurface(pts, &region, &from, &to));
  EXPECT_EQ(from.x, 5);
  EXPECT_EQ(to.x, 114);
  const POINT above[5] = {{0, 0}, {125, 0}, {125, 150}, {0, 150}, {60, -10}};
  EXPECT_FALSE(b.FindLiquidSurface(above, &region, &from, &to));
}

// The reagent dropper below its bulb: the neck closed by a lower half-ellipse, the shoulders,
// the cap's rounded top, its sides bulging out and its rounded bottom corners, then the tube;
// the bulges and corners belong to its outline region.
TEST(BeakerTest, TheReagentDroppersCapHasARoundedTopBulgingSidesAndRoundedCorners) {
  CDrawObject_Chemistry_Reagent_Burette dropper;
  // Device units: W / 54 = 5, c = 7W / 24 = 78, H / 55 = 20, H / 20 = 55, 19H / 110 = 190.
  constexpr int L = 20, T = 10, W = 270, H = 1100, R = L + W;
  const POINT pts[5] = {{L, T}, {R, T}, {R, T + H}, {L, T + H}, {L + W / 2, T + H - 10}};
  constexpr int a = L + W / 2, side = 5, c = 78, yNeckFoot = T + 300 + 40, yShoulder = yNeckFoot + 60;
  constexpr int yBulge = yShoulder + 190, rim = 55;
  uitest::KitCanvas canvas(R + L, T + H + T, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    dropper.Draw(&g, pts);
  }
  EXPECT_TRUE(canvas.Save("chemistry/reagent_dropper.png"));
  CRgn rgn;
  dropper.CreateOutlineRegion(&rgn, pts);
  const int xCornerMiddle = R - side - c / 2;
  const struct {
    const char* pszWhat;
    int x, y;
    bool bInk;
    int nInside;  // 1 inside the outline region, 0 outside, -1 on its edge (not asked)
  } probes[] = {
      {"the half-ellipse closing the neck", a, yNeckFoot + 20, true, 1},
      {"the lowest point of the cap's rounded top", a, yShoulder + rim, true, 1},
      {"the right side bulging out by W / 54", R - 1, yShoulder + 95, true, -1},
      {"inside the right bulge", R - 3, yShoulder + 95, false, 1},
      {"inside the left bulge", L + 2, yShoulder + 95, false, 1},
      {"no straight bottom edge of the cap", xCornerMiddle, yBulge, false, 1},
      {"the rounded bottom corner", xCornerMiddle, yBulge + rim * 866 / 1000, true, -1},
      {"inside the rounded bottom corner", xCornerMiddle, yBulge + rim * 866 / 1000 - 7, false, 1},
      {"beside the tube below the cap", xCornerMiddle, yBulge + rim + 10, false, 0},
      {"in the tube", a, T + H - 200, false, 1},
  };
  for (const auto& p : probes) {
    const int nWhite = canvas.Count(CRect(p.x - 1, p.y - 1, p.x + 2, p.y + 2), RGB(255, 255, 255));
    EXPECT_EQ(p.bInk, nWhite < 9) << p.pszWhat << " at " << p.x << "," << p.y;
    if (p.nInside >= 0) {
      EXPECT_EQ(p.nInside == 1, rgn.PtInRegion(p.x, p.y) != FALSE) << p.pszWhat << " at " << p.x << "," << p.y;
    }
  }
}

TEST(BeakerTest, ApparatusShrunkToAFewPixelsDrawWithoutFailing) {
  for (int nType : {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4101, 4102, 4103,
                    4104, 4105, 4106, 4108, 4109, 4110, 4111, 4112, 4113, 4201, 4202, 4203, 4204}) {
    SCOPED_TRACE(nType);
    std::unique_ptr<CGeometryObject> o(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
    for (int w : {0, 1, 3}) {
      std::vector<POINT> pts(o->GetPointCount(), POINT{0, 0});
      if (pts.size() >= 4) {
        pts[1] = {w, 0};
        pts[2] = {w, 2 * w};
        pts[3] = {0, 2 * w};
      }
      gditest::RecordingGraphics g(16);
      o->Draw(&g, pts.data());
    }
  }
}

}  // namespace

}  // namespace beaker_test

namespace beaker_test {

namespace {

// Every apparatus on one sheet: the top rows upright, the bottom rows turned by 30 degrees,
// the vessels holding liquid up to the middle of their height, stoppers and rubber pieces on.
TEST(BeakerTest, ASheetOfEveryApparatusUprightAndTurned) {
  const int types[] = {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4101, 4113, 4102,
                       4103, 4104, 4105, 4106, 4108, 4109, 4110, 4111, 4112, 4201, 4202, 4203, 4204};
  constexpr int kColumns = 9, kCell = 6000;
  geomtest::CGeomTestEngine engine(0.025);
  uitest::KitCanvas canvas(kColumns * kCell / 40, 6 * kCell / 40, RGB(255, 255, 255));
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  int n = 0;
  for (int nTurn : {0, 30}) {
    for (int nType : types) {
      std::unique_ptr<CGeometryObject> o(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
      o->m_nLayoutMode = LAYOUT_IN_FRONT;
      if (auto* v = dynamic_cast<Beaker*>(o.get())) {
        v->m_pPoints[4].y = o->m_nHeight / 2;
        v->m_LiquidFill = ApparatusSolidFill(0xFF9FC5F0);
      }
      if (auto* f = dynamic_cast<CDrawObject_Chemistry_Conical_Flask*>(o.get())) f->m_bStopper = 1;
      if (auto* t = dynamic_cast<CDrawObject_Chemistry_Test_Tube*>(o.get())) t->m_bStopper = 1;
      if (auto* p = dynamic_cast<CDrawObject_Chemistry_Straight_Pipe*>(o.get()))
        p->m_bRubberStart = p->m_bRubberEnd = p->m_bRubberMiddle = 1;
      const int col = n % kColumns, row = n / kColumns;
      engine.Place(o.get(), col * kCell + 1500, row * kCell + 1200);
      if (nTurn != 0) {
        CAnglePage page;
        page.m_dDegrees = nTurn;
        o->SetPropertyData(nType == 4109                    ? 3
                           : nType == 4106 || nType == 4108 ? 3
                           : nType >= 4110 && nType <= 4112 ? -1
                                                            : 4,
                           &page);
      }
      o->MakeAbsolutePoints();
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      o->Render(&g);
      objects.push_back(std::move(o));
      ++n;
    }
    n = (n + kColumns - 1) / kColumns * kColumns;
  }
  canvas.Save("lab_apparatus.png");
}

}  // namespace

}  // namespace beaker_test
