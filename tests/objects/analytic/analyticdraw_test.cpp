// The objects drawn freely on a coordinate system: the point's coordinates and the question for
// a position outside the ticked area (OK refuses the page, Cancel leaves the point), the line's
// general equation from its ends (vertical, horizontal, sloping; the limit on the steeper axis)
// and the line a page defines, the ellipse's definition read back and refused when an end leaves
// the area, the handle limits of the parabolas and hyperbolas, their curves through their handle
// points, and every one of them following the system's origin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "model/analyticpagerecords.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdraw.h"
#include "platform/core/msgbox.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace analyticdraw_test {

namespace {

using System = CDrawObject_Geometry_Analytic_Coordinate;

template <class TRecord>
struct Page : CObject, TRecord {};

// The document point of the values on a default system at (0, 0): origin (3500, 2500), 1000 a
// unit.
POINT At(const System& s, double x, double y) {
  return POINT{3500 + (LONG)std::lround(x * 1000 / s.m_dValuePerUnitX),
               2500 - (LONG)std::lround(y * 1000 / s.m_dValuePerUnitY)};
}

// The object on the system with point i at the document point.
template <class T>
void PutPoint(T& o, int i, POINT p) {
  o.m_x = p.x - o.m_pPoints[i].x;
  o.m_y = p.y - o.m_pPoints[i].y;
  o.MakeAbsolutePoints();
}

POINT Abs(const CGeometryObject& o, int i) {
  CRect rc;
  o.GetRect(rc);
  return POINT{rc.left + o.m_pPoints[i].x, rc.top + o.m_pPoints[i].y};
}

// A line on the system from a to b (document points).
void PutLine(CGeometryObject& line, POINT a, POINT b) {
  const LONG l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  line.m_x = l;
  line.m_y = t;
  line.m_nWidth = std::abs(a.x - b.x);
  line.m_nHeight = std::abs(a.y - b.y);
  line.m_pPoints[0] = POINT{a.x - l, a.y - t};
  line.m_pPoints[1] = POINT{b.x - l, b.y - t};
  line.MakeAbsolutePoints();
}

TEST(AnalyticDrawTest, APointShowsItsCoordinatesAndAsksForAPositionOutsideTheArea) {
  System s;
  CDrawObject_Geometry_Analytic_Draw_Point point;
  point.AppendParent(&s);
  PutPoint(point, 0, At(s, 0, 0));
  Page<CAnalyticPointPageRecord> page;
  point.GetPropertyData(0, static_cast<CObject*>(&page));
  EXPECT_EQ(page.m_dX, 0);
  EXPECT_EQ(page.m_dY, 0);
  CMessageBoxRecorder boxes;
  page.m_dX = 10;
  boxes.QueueAnswer(IDCANCEL);
  EXPECT_EQ(point.SetPropertyData(0, static_cast<CObject*>(&page)), 1) << "Cancel takes the page";
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "您定义的点坐标不在坐标区域内，是否重新设置？");
  EXPECT_EQ(Abs(point, 0).x, 3500) << "and leaves the point where it was";
  boxes.QueueAnswer(IDOK);
  EXPECT_EQ(point.SetPropertyData(0, static_cast<CObject*>(&page)), 0) << "OK shows the sheet again";
  page.m_dX = 1.5;
  page.m_dY = -2;
  EXPECT_EQ(point.SetPropertyData(0, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(Abs(point, 0).x, 5000);
  EXPECT_EQ(Abs(point, 0).y, 4500);
  Page<CAnalyticPointPageRecord> back;
  point.GetPropertyData(0, static_cast<CObject*>(&back));
  EXPECT_EQ(back.m_dX, 1.5);
  EXPECT_EQ(back.m_dY, -2);
  point.RemoveParent(&s);
}

TEST(AnalyticDrawTest, ALineShowsItsGeneralEquationLimitedOnTheSteeperAxis) {
  struct Case {
    const char* name;
    double dValuePerUnitX;
    double x0, y0, x1, y1;  // the ends in values
    double A, B, C;
    bool bLimitY;
    double lo, hi;  // the limit
  };
  const Case kCases[] = {
      {"vertical", 1, 1, 0, 1, 2, 1, 0, -1, true, 0, 2},
      {"horizontal", 1, -1, 1, 1, 1, 0, 1, -1, false, -1, 1},
      {"sloping, steeper in object units", 2, -1, -1, 1, 1, 1, -1, 0, true, -1, 1},
      {"sloping, flatter", 1, -2, 1, 2, 0, 1, 4, -2, false, -2, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    System s;
    s.m_dValuePerUnitX = c.dValuePerUnitX;
    CDrawObject_Geometry_Analytic_Draw_Line line;
    line.AppendParent(&s);
    PutLine(line, At(s, c.x0, c.y0), At(s, c.x1, c.y1));
    Page<CAnalyticLinePageRecord> page;
    line.GetPropertyData(0, static_cast<CObject*>(&page));
    EXPECT_EQ(page.m_nForm, 0);
    EXPECT_NEAR(page.m_dP1, c.A, 1e-12);
    EXPECT_NEAR(page.m_dP2, c.B, 1e-12);
    EXPECT_NEAR(page.m_dP3, c.C, 1e-12);
    EXPECT_EQ(page.m_bLimitY != 0, c.bLimitY);
    EXPECT_EQ(page.m_bLimitX != 0, !c.bLimitY);
    EXPECT_NEAR(c.bLimitY ? page.m_dYFrom : page.m_dXFrom, c.lo, 1e-12);
    EXPECT_NEAR(c.bLimitY ? page.m_dYTo : page.m_dXTo, c.hi, 1e-12);
    EXPECT_EQ(c.bLimitY ? page.m_dXFrom : page.m_dYFrom, -5);
    line.RemoveParent(&s);
  }
}

TEST(AnalyticDrawTest, ALinePageSetsTheEndsOfTheVisiblePartOrAsks) {
  System s;
  CDrawObject_Geometry_Analytic_Draw_Line line;
  line.AppendParent(&s);
  PutLine(line, At(s, 0, 0), At(s, 1, 0));
  Page<CAnalyticLinePageRecord> page;
  page.m_nForm = 1;  // y = x / 2
  page.m_dP1 = 0.5;
  page.m_dP2 = 0;
  page.m_dXFrom = page.m_dYFrom = -5;
  page.m_dXTo = page.m_dYTo = 5;
  CMessageBoxRecorder boxes;
  ASSERT_EQ(line.SetPropertyData(0, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(boxes.Count(), 0u);
  // From x = -3.2 to 3.2, the visible x values.
  const POINT a = Abs(line, 0), b = Abs(line, 1);
  EXPECT_EQ(std::min(a.x, b.x), 300);
  EXPECT_EQ(std::max(a.x, b.x), 6700);
  EXPECT_EQ(a.x < b.x ? a.y : b.y, 2500 + 1600);
  page.m_dP2 = 100;
  boxes.QueueAnswer(IDCANCEL);
  EXPECT_EQ(line.SetPropertyData(0, static_cast<CObject*>(&page)), 1);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "您定义的直线不在坐标区域内，是否重新设置？");
  EXPECT_EQ(Abs(line, 0).x, a.x) << "unchanged";
  line.RemoveParent(&s);
}

TEST(AnalyticDrawTest, AnEllipseReadsBackItsDefinitionAndIsRefusedWhenAnEndLeavesTheArea) {
  System s;
  CDrawObject_Geometry_Analytic_Draw_Ellipse e;
  e.AppendParent(&s);
  CMessageBoxRecorder boxes;
  Page<CAnalyticEllipsePageRecord> page;
  page.m_dH = 1;
  page.m_dK = -0.5;
  page.m_dA = 2;
  page.m_dB = 1;
  ASSERT_EQ(e.SetPropertyData(0, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(Abs(e, 4).x, At(s, 1, -0.5).x) << "the centre point moved with the frame";
  EXPECT_EQ(Abs(e, 4).y, At(s, 1, -0.5).y);
  EXPECT_EQ(Abs(e, 1).x, At(s, 3, 0).x) << "the right end";
  Page<CAnalyticEllipsePageRecord> back;
  e.GetPropertyData(0, static_cast<CObject*>(&back));
  EXPECT_NEAR(back.m_dH, 1, 1e-12);
  EXPECT_NEAR(back.m_dK, -0.5, 1e-12);
  EXPECT_NEAR(back.m_dA, 2, 1e-12);
  EXPECT_NEAR(back.m_dB, 1, 1e-12);
  EXPECT_EQ(boxes.Count(), 0u);
  for (const auto& [h, k, a, b] : {std::tuple{2.5, 0.0, 1.0, 1.0}, std::tuple{0.0, -1.5, 1.0, 1.0}}) {
    page.m_dH = h, page.m_dK = k, page.m_dA = a, page.m_dB = b;
    boxes.QueueAnswer(IDCANCEL);
    EXPECT_EQ(e.SetPropertyData(0, static_cast<CObject*>(&page)), 1);
    EXPECT_EQ(boxes.Last().text, "您定义的椭圆曲线不在坐标区域内，是否重新设置？");
    EXPECT_EQ(Abs(e, 4).x, At(s, 1, -0.5).x) << "unchanged";
  }
  EXPECT_EQ(boxes.Count(), 2u);
  e.RemoveParent(&s);
}

// The handle rules, with a drag of the handle by (dx, dy) from the object's own points.
template <class T>
struct Limited : T {
  using T::LimitHandle;
  void DragHandle(int nHandle, int dx, int dy) {
    this->MakeAbsolutePoints();
    LimitHandle(nHandle, dx, dy);
  }
};

TEST(AnalyticDrawTest, HandleLimitsOfTheParabolasAndHyperbolas) {
  // A parabola's curve point dragged onto its vertex: one unit right of and below it.
  Limited<CDrawObject_Geometry_Analytic_Draw_ParabolaV> parabola;
  parabola.DragHandle(1, -1000, 1000);
  EXPECT_EQ(parabola.m_pWorkPoints[1].x, parabola.m_pWorkPoints[0].x + 1);
  EXPECT_EQ(parabola.m_pWorkPoints[1].y, parabola.m_pWorkPoints[0].y + 1);
  // Sideways hyperbola: centre (1500, 1000), vertex (1875, 1000), curve point (3000, 0).
  struct Case {
    int nHandle, dx, dy, nPoint;
    POINT expected;
  };
  const Case kHorizontal[] = {
      {1, 5000, 700, 1, {2700, 1000}},   // the vertex along the axis, 3 mm short of the curve point
      {1, -5000, 0, 1, {1800, 1000}},    // and 3 mm right of the centre
      {0, 2000, 300, 0, {1575, 1000}},   // the centre along the axis, 3 mm left of the vertex
      {2, -5000, 5000, 2, {2175, 700}},  // the curve point right of and above the vertex
  };
  const auto expect = [](auto&& make, const auto& cases, const char* pszName) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << pszName << ", handle " << c.nHandle);
      auto h = make();
      h->DragHandle(c.nHandle, c.dx, c.dy);
      EXPECT_EQ(h->m_pWorkPoints[c.nPoint].x, c.expected.x);
      EXPECT_EQ(h->m_pWorkPoints[c.nPoint].y, c.expected.y);
    }
  };
  expect([] { return std::make_unique<Limited<CDrawObject_Geometry_Analytic_Draw_HyperbolaH>>(); }, kHorizontal,
         "sideways");
  // Up and down: centre (1000, 1500), vertex (1000, 1125), curve point (2000, 0).
  const Case kVertical[] = {
      {1, 700, -5000, 1, {1000, 300}},   // the vertex 3 mm below the curve point
      {1, 0, 5000, 1, {1000, 1200}},     // and 3 mm above the centre
      {0, 300, -2000, 0, {1000, 1425}},  // the centre 3 mm below the vertex
      {2, -5000, 5000, 2, {1300, 825}},  // the curve point right of and above the vertex
  };
  expect([] { return std::make_unique<Limited<CDrawObject_Geometry_Analytic_Draw_HyperbolaV>>(); }, kVertical,
         "up and down");
}

bool Drawn(const gditest::RecordingGraphics& g, double x, double y) {
  for (const auto& s : g.Strokes())
    for (const POINT& q : s.points)
      if (std::hypot(q.x - x, q.y - y) <= 1.5) return true;
  return false;
}

TEST(AnalyticDrawTest, TheCurvesPassThroughTheirHandlePoints) {
  struct Case {
    const char* name;
    std::unique_ptr<CGeometryObject> curve;
    std::vector<POINT> device;
    std::vector<std::pair<double, double>> through;
  };
  std::vector<Case> cases;
  cases.push_back({"parabola opening down",
                   std::make_unique<CDrawObject_Geometry_Analytic_Draw_ParabolaV>(),
                   {{100, 100}, {140, 140}},
                   {{100, 100}, {140, 140}, {60, 140}, {120, 110}}});
  cases.push_back({"parabola opening right",
                   std::make_unique<CDrawObject_Geometry_Analytic_Draw_ParabolaH>(),
                   {{100, 100}, {140, 140}},
                   {{100, 100}, {140, 140}, {140, 60}, {110, 120}}});
  cases.push_back({"hyperbola sideways",
                   std::make_unique<CDrawObject_Geometry_Analytic_Draw_HyperbolaH>(),
                   {{100, 100}, {120, 100}, {160, 40}},
                   {{120, 100}, {80, 100}, {160, 40}, {40, 40}, {160, 160}, {40, 160}}});
  cases.push_back({"hyperbola up and down",
                   std::make_unique<CDrawObject_Geometry_Analytic_Draw_HyperbolaV>(),
                   {{100, 100}, {100, 80}, {160, 40}},
                   {{100, 80}, {100, 120}, {160, 40}, {40, 40}, {160, 160}, {40, 160}}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    gditest::RecordingGraphics g{400};
    c.curve->Draw(&g, c.device.data());
    ASSERT_FALSE(g.Strokes().empty());
    for (auto [x, y] : c.through) EXPECT_TRUE(Drawn(g, x, y)) << "(" << x << ", " << y << ")";
    // Nothing between the branches of a hyperbola.
    if (c.device.size() == 3) {
      EXPECT_FALSE(Drawn(g, 100, 100));
    }
  }
  // Points that give no hyperbola draw nothing.
  gditest::RecordingGraphics g{400};
  const POINT none[3] = {{100, 100}, {120, 100}, {110, 40}};
  CDrawObject_Geometry_Analytic_Draw_HyperbolaH h;
  h.Draw(&g, none);
  EXPECT_TRUE(g.Strokes().empty());
}

TEST(AnalyticDrawTest, TheFreeObjectsFollowTheSystemsOrigin) {
  System s;
  CDrawObject_Geometry_Analytic_Draw_Point point;
  CDrawObject_Geometry_Analytic_Draw_Ellipse ellipse;
  CDrawObject_Geometry_Analytic_Draw_HyperbolaH hyperbola;
  std::vector<CGeometryObject*> objects = {&point, &ellipse, &hyperbola};
  for (CGeometryObject* o : objects) {
    o->AppendParent(&s);
    o->m_x = 1000;
    o->m_y = 800;
    o->MakeAbsolutePoints();
  }
  // The origin dragged by (400, -300) while the system is changed.
  s.MakeAbsolutePoints();
  s.m_pWorkPoints[4].x += 400;
  s.m_pWorkPoints[4].y -= 300;
  CDragState drag;
  for (CGeometryObject* o : objects) {
    o->MoveHandle(drag, 0, 0);
    for (int i = 0; i < o->GetPointCount(); ++i) {
      EXPECT_EQ(o->m_pWorkPoints[i].x, Abs(*o, i).x + 400);
      EXPECT_EQ(o->m_pWorkPoints[i].y, Abs(*o, i).y - 300);
    }
    o->RemoveParent(&s);
  }
}

}  // namespace

}  // namespace analyticdraw_test
