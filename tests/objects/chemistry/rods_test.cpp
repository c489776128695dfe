// The stirring rod, the thermometer and the first jet tube: the width handles dragged on
// rods at every slant, the proportional resize, the hit tolerance across the rod, and their
// pictures in the frame turned along the axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/typetable.h"
#include "objects/chemistry/rods.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace rods_test {

namespace {

using Rod = CDrawObject_Chemistry_Stirring_Rod;
using Thermometer = CDrawObject_Chemistry_Thermometer;

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) { geomtest::MoveHandleBy(o, nHandle, dx, dy); }

// A rod's working points on the axis from a to b, width handles made as on construction.
void SetAxis(Rod& r, POINT a, POINT b) {
  POINT* p = r.m_pWorkPoints;
  p[0] = a;
  p[1] = b;
  Rod::ComputeWidthPoints(p);
}

double HalfWidth(const Rod& r) {
  const POINT* p = r.m_pWorkPoints;
  return std::hypot((double)p[2].x - p[3].x, (double)p[2].y - p[3].y) / 2;
}

// The width handles lie symmetric about the axis' middle, on its perpendicular.
void ExpectWidthHandlesOnThePerpendicular(const Rod& r) {
  const POINT* p = r.m_pWorkPoints;
  const int mx = (p[0].x + p[1].x) / 2, my = (p[0].y + p[1].y) / 2;
  EXPECT_NEAR(p[2].x + p[3].x, 2 * mx, 1);
  EXPECT_NEAR(p[2].y + p[3].y, 2 * my, 1);
  const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, wx = p[2].x - p[3].x, wy = p[2].y - p[3].y;
  EXPECT_NEAR((ax * wx + ay * wy) / std::hypot(ax, ay), 0, 2.0);
}

TEST(StirringRodTest, AWidthHandleSetsTheWidthForEverySlantAndAnEndDragKeepsIt) {
  struct Case {
    const char* name;
    POINT a, b;
    int dx, dy;  // dragging handle 2 by this
  } cases[] = {
      {"vertical", {0, 0}, {0, 3000}, -300, 0},
      {"horizontal", {0, 0}, {3000, 0}, 0, 300},
      {"slanted", {0, 0}, {3000, 3000}, -200, 200},
      {"slanted the other way", {3000, 0}, {0, 2000}, -150, -250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rod r;
    SetAxis(r, c.a, c.b);
    POINT* p = r.m_pWorkPoints;
    const POINT dragged{p[2].x + c.dx, p[2].y + c.dy};
    const double want = DistanceToLine(dragged.x, dragged.y, c.a.x, c.a.y, c.b.x, c.b.y);
    Drag(r, 2, c.dx, c.dy);
    EXPECT_NEAR(HalfWidth(r), want, 1.5);
    EXPECT_GT(HalfWidth(r), std::hypot(c.b.x - c.a.x, c.b.y - c.a.y) / 30 + 50) << "wider than made";
    ExpectWidthHandlesOnThePerpendicular(r);
    // The other width handle dragged back toward the axis narrows it alike.
    Drag(r, 3, 0, 0);
    EXPECT_NEAR(HalfWidth(r), want, 2.5);
    // An end dragged anywhere keeps the width.
    const double before = HalfWidth(r);
    Drag(r, 1, 700, -1100);
    EXPECT_NEAR(HalfWidth(r), before, 2.5);
    ExpectWidthHandlesOnThePerpendicular(r);
    Drag(r, 0, -400, 900);
    EXPECT_NEAR(HalfWidth(r), before, 2.5);
    ExpectWidthHandlesOnThePerpendicular(r);
  }
}

TEST(StirringRodTest, AProportionalResizeResetsTheWidthToAFifteenthOfTheLength) {
  Rod r;
  Drag(r, 2, 400, 0);
  ASSERT_GT(HalfWidth(r), 200);
  // Scaled to twice its size, as a proportional drag does with the working points.
  for (int i = 0; i < 4; ++i) {
    r.m_pWorkPoints[i].x *= 2;
    r.m_pWorkPoints[i].y *= 2;
  }
  r.OnScaled(1000, 6000);
  const POINT* p = r.m_pWorkPoints;
  const double L = std::hypot((double)p[1].x - p[0].x, (double)p[1].y - p[0].y);
  EXPECT_NEAR(2 * HalfWidth(r), L / 15, 2);
}

TEST(StirringRodTest, TheHitToleranceAcrossTheRodAddsHalfItsWidth) {
  Rod r;
  int x = 0, y = 0;
  r.GetHitTolerance(&x, &y);
  EXPECT_EQ(x, 4);
  const double w = std::hypot((double)r.m_pPoints[2].x - r.m_pPoints[3].x, (double)r.m_pPoints[2].y - r.m_pPoints[3].y);
  EXPECT_EQ(y, 4 + (int)(w / 2 * 96 / 2540 + 0.5));
  for (POINT* q : {r.m_pPoints, r.m_pWorkPoints}) {
    q[2] = {250 + 600, 1500};
    q[3] = {250 - 600, 1500};
  }
  r.GetHitTolerance(&x, &y);
  EXPECT_EQ(y, 4 + (600 * 96 + 1270) / 2540);
}

TEST(StirringRodTest, TheRodIsAClosedPathOfFourCurvesWithAHighlightAlongIt) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int L = 300 * k, c = 24 * k;
    Rod r;
    r.m_ShadingStyle.m_crColor = 0xFF00A000;
    gditest::RecordingGraphics g(1024);
    // Along the x axis, so that the turned frame is only moved.
    const std::vector<POINT> p = {{10, 50}, {10 + L, 50}, {10 + L / 2, 50 + c / 2}, {10 + L / 2, 50 - c / 2}};
    r.Draw(&g, p.data());
    auto at = [](int x, int y) { return POINT{10 + x, 50 + y}; };
    EXPECT_TRUE(g.HasPath({at(0, 0), at(0, 3 * c / 8), at(0, c / 2), at(L / 2, c / 2), at(L, c / 2), at(L, 3 * c / 8),
                           at(L, 0), at(L, -(3 * c / 8)), at(L, -c / 2), at(L / 2, -c / 2), at(0, -c / 2),
                           at(0, -(3 * c / 8)), at(0, 0)}))
        << g.Describe();
    EXPECT_TRUE(g.HasSegment(at(L / 6, c / 3), at(5 * L / 6, c / 3)));
  }
}

// Ticks of a thermometer drawn along the x axis, L long and f wide, at (10, 50).
std::vector<int> Ticks(int L, int f) {
  Thermometer t;
  t.m_ScaleLine.m_crColor = 0xFF00A000;
  gditest::RecordingGraphics g(1024);
  const std::vector<POINT> p = {{10, 50}, {10 + L, 50}, {10 + L / 2, 50 - f / 2}, {10 + L / 2, 50 + f - f / 2}};
  t.Draw(&g, p.data());
  std::vector<int> xs;
  for (const gditest::DrawnPath& d : g.Strokes())
    if (d.color == 0xFF00A000)
      for (size_t i = 0; i + 1 < d.points.size(); i += 2) {
        EXPECT_EQ(d.points[i].x, d.points[i + 1].x);
        EXPECT_EQ(d.points[i].y, 50 + f / 2);
        EXPECT_EQ(d.points[i + 1].y, 50 + f / 4);
        xs.push_back(d.points[i].x - 10);
      }
  return xs;
}

TEST(ThermometerTest, TicksAreFourPixelsApartAtEveryLengthAndNoneOnAShortOne) {
  struct Case {
    int L, f, n;
  } cases[] = {{200, 10, (200 - 30) / 4},
               {400, 20, (400 - 60) / 4},
               {800, 40, (800 - 120) / 4},
               {36, 10, 1},  // L - 3f - g is 1
               {35, 10, 0},  // shorter than three widths and a half
               {20, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.L);
    const std::vector<int> xs = Ticks(c.L, c.f);
    ASSERT_EQ((int)xs.size(), c.n);
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(xs[i], c.f / 2 + 2 * c.f / 3 + 4 * i);
  }
}

TEST(ThermometerTest, TheLiquidRunsFromFiveSixthsOfTheLengthToTheBulb) {
  Thermometer t;
  t.m_LiquidFill = ApparatusSolidFill(0xFF0000C0);
  gditest::RecordingGraphics g(1024);
  const int L = 300, f = 18, g2 = f / 2, h = f - g2, e = L - 5 * f / 3, D = 5 * L / 6 - 5 * f / 3;
  const std::vector<POINT> p = {{10, 50}, {10 + L, 50}, {10 + L / 2, 50 - g2}, {10 + L / 2, 50 + h}};
  t.Draw(&g, p.data());
  bool bLiquid = false;
  for (const gditest::DrawnPath& d : g.Paths())
    if (!d.bStroke && d.color == 0xFF0000C0)
      bLiquid = d.points.front().x == 10 + D && d.points.front().y == 50 + h && d.points[1].x == 10 + e &&
                d.points.back().x == 10 + D;
  EXPECT_TRUE(bLiquid) << g.Describe();
}

TEST(JetTubeTest, TheFirstJetTubeIsARodThatNarrowsToATip) {
  std::unique_ptr<CGeometryObject> o(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(4107)));
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, "CDrawObject_Chemistry_Acuti_Tube1");
  ASSERT_NE(dynamic_cast<Rod*>(o.get()), nullptr);
  EXPECT_EQ(o->m_pPoints[1].x, 1500);
  EXPECT_EQ(o->m_pPoints[1].y, 1000);
  // The width handle rule of the rod.
  Drag(*o, 2, 300, 300);
  ExpectWidthHandlesOnThePerpendicular(*dynamic_cast<Rod*>(o.get()));
  struct Case {
    int e, c;
  } cases[] = {{200, 30}, {40, 30}};  // tapering over 2c, or over the whole of a short tube
  for (const Case& k : cases) {
    SCOPED_TRACE(k.e);
    gditest::RecordingGraphics g(512);
    const std::vector<POINT> p = {{10, 50}, {10 + k.e, 50}, {10 + k.e / 2, 50 + k.c / 2}, {10 + k.e / 2, 50 - k.c / 2}};
    o->Draw(&g, p.data());
    const int d = std::min(2 * k.c, k.e), c2 = k.c / 2, c10 = k.c / 10, e = k.e;
    auto at = [](int x, int y) { return POINT{10 + x, 50 + y}; };
    EXPECT_TRUE(g.HasPath({at(0, -c2), at(0, -c2), at(e - d, -c2), at(e - d, -c2), at(e - d, -c2), at(e - d / 3, -c10),
                           at(e, -c10), at(e, -c10), at(e, c10), at(e, c10), at(e - d / 3, c10), at(e - d, c2),
                           at(e - d, c2), at(e - d, c2), at(0, c2), at(0, c2), at(0, c2), at(0, -c2), at(0, -c2)}))
        << g.Describe();
  }
}

}  // namespace

}  // namespace rods_test
