// The heat tubes: liquid narrowed by the round top, meniscus limits, the type page adding and
// dropping levels, level drags, the U-tube's bore and levels along its bend, and the chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/physicspagerecords.h"
#include "objects/physics/calorifics.h"
#include "objects/physics/utube.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace calorifics_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;

struct CTubePage : CObject, CCalorificsTubePageRecord {};
struct CUTubePage : CObject, CCalorificsUTubePageRecord {};

constexpr Gdiplus::ARGB kSurface = 0xFFFF0000;

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// The surfaces drawn (in their own colour), in drawing order.
std::vector<gditest::DrawnPath> Surfaces(const gditest::RecordingGraphics& g) {
  std::vector<gditest::DrawnPath> v;
  for (const gditest::DrawnPath& p : g.Strokes())
    if (p.color == kSurface) v.push_back(p);
  return v;
}

LONG MinX(const gditest::DrawnPath& p) {
  LONG v = 1 << 30;
  for (const POINT& q : p.points) v = std::min(v, q.x);
  return v;
}
LONG MaxX(const gditest::DrawnPath& p) {
  LONG v = -(1 << 30);
  for (const POINT& q : p.points) v = std::max(v, q.x);
  return v;
}
LONG MinY(const gditest::DrawnPath& p) {
  LONG v = 1 << 30;
  for (const POINT& q : p.points) v = std::min(v, q.y);
  return v;
}
LONG MaxY(const gditest::DrawnPath& p) {
  LONG v = -(1 << 30);
  for (const POINT& q : p.points) v = std::max(v, q.y);
  return v;
}

// A tube 100 pixels wide (round top of radius 50) and 500 high with one section.
std::vector<POINT> TubePoints(int a, int b) { return {{0, 0}, {100, 0}, {100, 500}, {0, 500}, {40, a}, {60, b}}; }

TEST(CalorificsTest, ALevelInTheRoundTopNarrowsTheLiquidToTheCircle) {
  CDrawObject_Physics_Calorifics_Tube tube;
  tube.m_Liquid.m_SurfaceLine.m_crColor = kSurface;
  tube.m_Liquid.m_nSurface = SURFACE_FLAT;
  const std::vector<POINT> d = TubePoints(20, 300);
  gditest::RecordingGraphics g(600);
  tube.Draw(&g, d.data());
  const std::vector<gditest::DrawnPath> s = Surfaces(g);
  ASSERT_EQ(s.size(), 2u) << g.Describe();
  // At 20 below the top the circle of radius 50 is 2 x 40 wide.
  EXPECT_NEAR(MinX(s[0]), 10, 1);
  EXPECT_NEAR(MaxX(s[0]), 90, 1);
  EXPECT_EQ(MinY(s[0]), 20);
  EXPECT_EQ(MaxY(s[0]), 20);
  // The lower surface spans the bore.
  EXPECT_EQ(MinX(s[1]), 0);
  EXPECT_EQ(MaxX(s[1]), 100);
  // The liquid's fill keeps within the glass.
  for (const gditest::DrawnPath& p : g.Paths()) {
    if (p.bStroke) continue;
    for (const POINT& q : p.points) {
      if (q.y >= 50) continue;
      EXPECT_LE(std::abs(q.x - 50), (LONG)std::ceil(std::sqrt(2500.0 - (50.0 - q.y) * (50 - q.y))) + 1);
    }
  }
}

TEST(CalorificsTest, MenisciBulgeByTheirDepthWithinTheirLimits) {
  struct Case {
    const char* name;
    BYTE nSurface, nMeniscus;
    int a, b;
    double upperDepth, lowerDepth;  // bulge of the upper and lower surface (up negative)
  } cases[] = {
      // 30 % of the half-width 50: 15 up on top, 15 down below.
      {"convex", SURFACE_CONVEX, 30, 200, 300, -15, 15},
      // Concave on a thin section: half of its 10 at most, into the liquid.
      {"thin concave", SURFACE_CONCAVE, 30, 200, 210, 5, -5},
      // Convex in the round top: 30 % of the half-width 40 is 12, half the space above 10.
      {"convex near the top", SURFACE_CONVEX, 30, 20, 300, -10, 15},
      // Depth 0: flat.
      {"no depth", SURFACE_CONCAVE, 0, 200, 300, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawObject_Physics_Calorifics_Tube tube;
    tube.m_Liquid.m_SurfaceLine.m_crColor = kSurface;
    tube.m_Liquid.m_nSurface = c.nSurface;
    tube.m_Liquid.m_nMeniscus = c.nMeniscus;
    const std::vector<POINT> d = TubePoints(c.a, c.b);
    gditest::RecordingGraphics g(600);
    tube.Draw(&g, d.data());
    const std::vector<gditest::DrawnPath> s = Surfaces(g);
    ASSERT_EQ(s.size(), 2u);
    const double up = c.upperDepth < 0 ? MinY(s[0]) - c.a : MaxY(s[0]) - c.a;
    const double low = c.lowerDepth < 0 ? MinY(s[1]) - c.b : MaxY(s[1]) - c.b;
    EXPECT_NEAR(up, c.upperDepth, 1);
    EXPECT_NEAR(low, c.lowerDepth, 1);
  }
}

TEST(CalorificsTest, TheTypePageAddsAndDropsLevelPoints) {
  CDrawObject_Physics_Calorifics_Tube tube;
  CTubePage page;
  tube.GetPropertyData(TUBE_PAGE_TYPE, &page);
  EXPECT_EQ(page.m_nSections, 0);
  EXPECT_EQ(page.m_nSurface, SURFACE_CONVEX);
  page.m_nSections = 2;
  page.m_nSurface = SURFACE_CONCAVE;
  EXPECT_TRUE(tube.SetPropertyData(TUBE_PAGE_TYPE, &page));
  ASSERT_EQ(tube.GetPointCount(), 10);
  EXPECT_EQ(tube.m_Liquid.m_nSurface, SURFACE_CONCAVE);
  // Every level placed again at its fraction of the 5 x 25 mm frame.
  const POINT want[6] = {{150, 625}, {350, 1000}, {150, 1375}, {350, 1875}, {150, 2083}, {350, 2250}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tube.m_pPoints[4 + i].x, want[i].x) << i;
    EXPECT_EQ(tube.m_pPoints[4 + i].y, want[i].y) << i;
  }
  auto again = Reloaded(tube);
  EXPECT_EQ(again->GetPointCount(), 10);
  // Back to one section: the last four levels go, the first pair stays.
  tube.m_pPoints[4].y = 700;
  page.m_nSections = 0;
  EXPECT_TRUE(tube.SetPropertyData(TUBE_PAGE_TYPE, &page));
  ASSERT_EQ(tube.GetPointCount(), 6);
  EXPECT_EQ(tube.m_pPoints[4].y, 700);
  // And to three again: the fixed fractions once more.
  page.m_nSections = 2;
  EXPECT_TRUE(tube.SetPropertyData(TUBE_PAGE_TYPE, &page));
  ASSERT_EQ(tube.GetPointCount(), 10);
  EXPECT_EQ(tube.m_pPoints[4].y, 625);
  EXPECT_EQ(tube.m_pPoints[9].y, 2250);
  // An unknown page is refused.
  EXPECT_FALSE(tube.SetPropertyData(8, &page));

  // The U-tube's page: its ends and its sections (7 + 2 per section more).
  CDrawObject_Physics_Calorifics_U_Tube2 utube;
  CUTubePage upage;
  utube.GetPropertyData(TUBE_PAGE_TYPE, &upage);
  EXPECT_EQ(upage.m_nSections, 1);
  EXPECT_EQ(upage.m_nLeftEnd, TUBE_END_FLAT);
  upage.m_nSections = 2;
  upage.m_nLeftEnd = TUBE_END_OPEN;
  EXPECT_TRUE(utube.SetPropertyData(TUBE_PAGE_TYPE, &upage));
  ASSERT_EQ(utube.GetPointCount(), 11);
  EXPECT_EQ(utube.m_Liquid.m_nLeftEnd, TUBE_END_OPEN);
  EXPECT_EQ(utube.m_pPoints[9].x, 2300 - 200);
  EXPECT_EQ(utube.m_pPoints[10].y, 1300 / 5);
  EXPECT_EQ(PropertyTags(utube), std::vector<WORD>{2330});
  EXPECT_EQ(Reloaded(utube)->m_Liquid.m_nLeftEnd, TUBE_END_OPEN);
}

TEST(CalorificsTest, LevelsCannotPassTheirNeighbours) {
  CDrawObject_Physics_Calorifics_Tube tube;
  tube.m_x = tube.m_y = 0;
  tube.MakeAbsolutePoints();
  POINT* w = tube.m_pWorkPoints;
  Drag(tube, 4, 300, 5000);  // the upper level below the lower one: it stops on it
  EXPECT_EQ(w[4].y, w[5].y);
  EXPECT_EQ(w[4].x, 150);  // only its height moves
  Drag(tube, 5, 0, 9000);  // the last level stops on the bottom
  EXPECT_EQ(w[5].y, 2500);
  Drag(tube, 4, 0, -9000);  // the first on the top
  EXPECT_EQ(w[4].y, 0);
  // A corner: the levels keep their fractions of the height beside the new middle.
  CDrawObject_Physics_Calorifics_Tube grown;
  grown.m_x = grown.m_y = 0;
  grown.MakeAbsolutePoints();
  Drag(grown, 2, 500, 2500);
  EXPECT_EQ(grown.m_pWorkPoints[4].x, 400);
  EXPECT_EQ(grown.m_pWorkPoints[4].y, 1666);
  EXPECT_EQ(grown.m_pWorkPoints[5].x, 600);
}

TEST(CalorificsTest, TheUTubeBoreAndLevelsFollowTheirRules) {
  CDrawObject_Physics_Calorifics_U_Tube1 utube;
  utube.m_x = utube.m_y = 0;
  utube.MakeAbsolutePoints();
  POINT* w = utube.m_pWorkPoints;
  Drag(utube, 4, 5000, 300);
  EXPECT_EQ(w[4].x, 1200 + 100);  // 1 mm past the middle
  EXPECT_EQ(w[4].y, 0);
  Drag(utube, 4, -5000, 0);
  EXPECT_EQ(w[4].x, 100);

  // A level dragged into the bend lies on its middle circle; one dragged past its neighbour
  // takes the neighbour's place.
  CDrawObject_Physics_Calorifics_U_Tube1 bent;
  bent.m_x = bent.m_y = 0;
  bent.MakeAbsolutePoints();
  POINT* p = bent.m_pWorkPoints;
  // The bend's centre (1200, 1300), middle radius 1200 - 200 = 1000.
  Drag(bent, 6, 1000 - 300, 2100 - 1137);  // towards (1000, 2100): below the centre
  EXPECT_NEAR(std::hypot(p[6].x - 1200.0, p[6].y - 1300.0), 1000, 2);
  Drag(bent, 6, 3000, 0);  // past point 7, the bottom of the bend
  EXPECT_NEAR(p[6].x, p[7].x, 1);
  EXPECT_NEAR(p[6].y, p[7].y, 1);
  // A level in an arm sits beside its axis (odd to the left).
  Drag(bent, 5, 0, 100);
  EXPECT_EQ(p[5].x, 200 - 100);
}

TEST(CalorificsTest, UTubesDrawTheirEndsAndLiquids) {
  for (BYTE nEnd : {TUBE_END_FLAT, TUBE_END_ROUND, TUBE_END_OPEN}) {
    CDrawObject_Physics_Calorifics_U_Tube3 utube;
    utube.m_Liquid.m_SurfaceLine.m_crColor = kSurface;
    utube.m_Liquid.m_nLeftEnd = utube.m_Liquid.m_nRightEnd = nEnd;
    // 240 x 250 pixels, bore 40, the levels of the construction.
    const POINT d[9] = {{0, 0}, {240, 0}, {240, 250}, {0, 250}, {40, 0}, {10, 43}, {30, 113}, {120, 230}, {230, 104}};
    gditest::RecordingGraphics g(600);
    utube.Draw(&g, d);
    const std::vector<gditest::DrawnPath> s = Surfaces(g);
    ASSERT_EQ(s.size(), 4u) << g.Describe();
    // The first section's surfaces lie across the left arm's bore (x 0 to 40).
    EXPECT_GE(MinX(s[0]), 0);
    EXPECT_LE(MaxX(s[0]), 40);
    // The second section's lower surface lies across the right arm.
    EXPECT_GE(MinX(s[3]), 200);
    EXPECT_LE(MaxX(s[3]), 240);
    // The second section starts at the bottom of the bend: its surface runs along the radius.
    EXPECT_GE(MinY(s[2]), 210 - 2);
    EXPECT_LE(MaxY(s[2]), 250 + 2);
  }
}

}  // namespace

}  // namespace calorifics_test
