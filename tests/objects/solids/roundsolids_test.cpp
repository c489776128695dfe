// The cone, cylinder and frustum cone: silhouette lines that touch their ellipses over random
// sizes, the visible arc in front and the hidden one behind, the end faces filled by the side
// they are seen from, the degenerate drawings, the handles' limits, a turned solid's hit test
// and bounds, and chunk 2020 of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "objects/solids/cone.h"
#include "objects/solids/cylinder.h"
#include "objects/solids/frustumcone.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"

namespace roundsolids_test {

namespace {

using Cone = CDrawObject_Geometry_Solid_Cone;
using Cylinder = CDrawObject_Geometry_Solid_Cylinder;
using Frustum = CDrawObject_Geometry_Solid_Frustum_Cone;

// Three different colours, so the colour of a recorded fill is enough to tell whether it was
// painted as top, bottom or side.
constexpr DWORD kTopColor = 0xFF20A040;
constexpr DWORD kBottomColor = 0xFF4060E0;
constexpr DWORD kSideColor = 0xFFE0C080;

// An ellipse: centre and semi-axes.
struct Ellipse {
  // Both semi-axes are divisors, so neither may be 0. The results are fractions of a semi-axis
  // rather than drawing units: a point 3 units beyond the end of a 300-unit axis is off by 0.01.
  double cx, cy, a, b;
  // How far p is from the ellipse, as the unit circle sees it (0 on it).
  double Off(POINT p) const { return std::hypot((p.x - cx) / a, (p.y - cy) / b) - 1.0; }
  // The distance of the line through p and q from the centre, as the unit circle sees it: 1
  // for a tangent.
  double LineDistance(POINT p, POINT q) const {
    // Dividing by the semi-axes turns the ellipse into the unit circle at the origin. Such scaling
    // keeps tangents tangent, so one comparison with 1 serves ellipses of every proportion.
    const double x1 = (p.x - cx) / a, y1 = (p.y - cy) / b, x2 = (q.x - cx) / a, y2 = (q.y - cy) / b;
    // The cross product is twice the area of the triangle made by the origin and the two points;
    // divided by the length of the side between them it leaves the height, which is the distance
    // wanted. The two points must differ, or the length is 0.
    return std::fabs(x1 * y2 - x2 * y1) / std::hypot(x2 - x1, y2 - y1);
  }
};

// Builds a solid from explicit points in index order. A shorter list leaves the constructor's
// values in the remaining points, and a longer one than the solid has points would write past
// them. The working points are reset after the copy because the drag tests call MoveHandle
// directly on the result.
template <class T>
std::unique_ptr<T> Make(std::initializer_list<POINT> pts) {
  auto o = std::make_unique<T>();
  int i = 0;
  for (POINT p : pts) o->m_pPoints[i++] = p;
  solidtest::ResetWorkPoints(*o);
  solidtest::SetPens(*o);
  return o;
}

// The points of the strokes of the colour that are curves (more than two points).
std::vector<POINT> CurvePoints(const gditest::RecordingGraphics& g, DWORD crColor) {
  // Two-point strokes are the straight silhouettes and flat ends, so they are left out. Several
  // arcs of one colour run together in the result: callers can ask where the points lie, but not
  // how many arcs there were.
  std::vector<POINT> out;
  for (const gditest::DrawnPath& p : g.Strokes())
    if (p.color == crColor && p.points.size() > 2) out.insert(out.end(), p.points.begin(), p.points.end());
  return out;
}

// The fills in drawing order with the mean y of their points.
std::vector<std::pair<DWORD, double>> Fills(const gditest::RecordingGraphics& g) {
  std::vector<std::pair<DWORD, double>> out;
  for (const gditest::DrawnPath& p : g.Paths()) {
    // Skipping empty paths also keeps the mean below from dividing by 0.
    if (p.bStroke || p.points.empty()) continue;
    double y = 0;
    for (POINT q : p.points) y += q.y;
    // The points of a full ellipse average out near its centre, so the mean y tells which end of
    // the solid a fill belongs to.
    out.emplace_back(p.color, y / (double)p.points.size());
  }
  return out;
}

}  // namespace

// ---- Cone ----

TEST(RoundSolidsTest, DefaultConeTouchesItsBaseAtTheGivenPointsAndHidesTheBackArc) {
  Cone c;
  solidtest::SetPens(c);
  POINT tl, tr;
  // The tangent from an apex h above the base touches b * b / h above the base line: 750 * 750 /
  // 4000 = 140 in whole units, so y is 3860. Sideways it is 1500 * sqrt(1 - (750 / 4000)^2) = 1473
  // from the middle, which gives x 27 and 2973.
  ASSERT_TRUE(Cone::SilhouettePoints(c.m_pPoints, &tl, &tr));
  EXPECT_TRUE(solidtest::Same(POINT{27, 3860}, tl));
  EXPECT_TRUE(solidtest::Same(POINT{2973, 3860}, tr));
  gditest::RecordingGraphics g(64);
  c.Draw(&g, c.m_pPoints);
  // The sides must end at the touching points and not at the base corners (0, 4000) and (3000,
  // 4000), where a line from the apex would cut through the ellipse.
  EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, tl, c.m_pPoints[0])) << g.Describe();
  EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, c.m_pPoints[0], tr)) << g.Describe();
  // The front arc below the touching points, the back arc above them.
  const std::vector<POINT> front = CurvePoints(g, solidtest::kLineColor),
                           back = CurvePoints(g, solidtest::kHiddenColor);
  ASSERT_FALSE(front.empty());
  ASSERT_FALSE(back.empty());
  for (POINT p : front) EXPECT_GE(p.y, 3860 - 1);
  for (POINT p : back) EXPECT_LE(p.y, 3860 + 1);
  EXPECT_TRUE(std::any_of(front.begin(), front.end(), [](POINT p) { return p.y >= 4749; })) << "through the near point";
}

TEST(RoundSolidsTest, ConeSilhouettesTouchTheBaseOverRandomSizes) {
  // A fixed seed repeats the same sizes on each run with a given standard library, so a failure
  // can be reproduced; the trace message below names the sizes.
  std::mt19937 rng(20201);
  std::uniform_int_distribution<int> half(300, 20000), height(600, 40000), sign(0, 1);
  for (int k = 0; k < 400; ++k) {
    const int a = half(rng), h = height(rng);
    // The tangents exist only while the apex is outside the ellipse, so b has to stay below h.
    // With a = 5000 and h = 600 the upper limit is 599; with a = 400 and h = 600 it is 400, a
    // circle.
    const int b = std::uniform_int_distribution<int>(300, std::max(300, std::min(a, h - 1)))(rng);
    if (b >= h) continue;
    const bool bDown = sign(rng) == 1, bBelow = sign(rng) == 1;  // apex below, base seen from below
    // Smaller y is higher up. With the base line at 50000 and h at most 40000, each apex stays
    // between 10000 and 90000, and the four sign combinations cover both apex sides with both
    // views of the base.
    const int y1 = 50000, y0 = bDown ? y1 + h : y1 - h, y3 = bBelow ? y1 - b : y1 + b;
    const POINT p[4] = {{30000, y0}, {30000 - a, y1}, {30000 + a, y1}, {30000, y3}};
    SCOPED_TRACE(testing::Message() << "a " << a << " b " << b << " apex " << y0 << " near " << y3);
    POINT tl, tr;
    ASSERT_TRUE(Cone::SilhouettePoints(p, &tl, &tr));
    const Ellipse e{30000, (double)y1, (double)a, (double)b};
    // Neither check is enough alone: a base corner is on the ellipse without being a touching
    // point, and any other point of the tangent line also has distance 1. Together they pin the
    // point where the line touches.
    for (POINT t : {tl, tr}) {
      EXPECT_NEAR(0.0, e.Off(t), 0.01);
      EXPECT_NEAR(1.0, e.LineDistance(p[0], t), 0.01);
      // On the apex's side of the base line.
      EXPECT_GE((t.y - y1) * (double)(y0 - y1), 0.0) << "same side";
    }
    // An apex below the base swaps the two sides.
    EXPECT_EQ(!bDown, tl.x < tr.x);
  }
}

TEST(RoundSolidsTest, ConeWhoseBaseFacesTheReaderStrokesTheWholeBaseWithTheLinePen) {
  // The apex above and P3 above the base line: the base is seen from below.
  auto c = Make<Cone>({{1500, 0}, {0, 4000}, {3000, 4000}, {1500, 3250}});
  gditest::RecordingGraphics g(64);
  c->Draw(&g, c->m_pPoints);
  EXPECT_TRUE(CurvePoints(g, solidtest::kHiddenColor).empty()) << g.Describe();
  // The base reaches from P3 at 3250 to its mirror across the base line at 4750. Line-pen curves
  // within one unit of both heights show that the near and the far half were drawn with that pen.
  const std::vector<POINT> arc = CurvePoints(g, solidtest::kLineColor);
  EXPECT_TRUE(std::any_of(arc.begin(), arc.end(), [](POINT p) { return p.y >= 4749; }));
  EXPECT_TRUE(std::any_of(arc.begin(), arc.end(), [](POINT p) { return p.y <= 3251; }));
}

// Degenerate drawings: no width, no ellipse height.
TEST(RoundSolidsTest, FlatEndsDrawTrianglesAndRectanglesWithoutEllipses) {
  struct Case {
    const char* name;
    std::unique_ptr<CGeometryObject> o;
    std::vector<std::pair<int, int>> segments;  // point indexes
  };
  // Filled with push_back because a Case owns its solid through a unique_ptr and cannot be copied,
  // which an initializer list for the vector would need.
  std::vector<Case> cases;
  cases.push_back({"cone, P3 on the base line",
                   Make<Cone>({{1500, 0}, {0, 4000}, {3000, 4000}, {1500, 4000}}),
                   {{0, 1}, {0, 2}, {1, 2}}});
  // Points 1 and 2 coincide here, so the base shrinks to the upright stroke from the base line at
  // 4000 to P3 at 4500, and both sides fall together into the single segment 0-1.
  cases.push_back(
      {"cone without width", Make<Cone>({{1500, 0}, {1500, 4000}, {1500, 4000}, {1500, 4500}}), {{0, 1}, {1, 3}}});
  cases.push_back({"cylinder, P4 on the bottom line",
                   Make<Cylinder>({{0, 500}, {2000, 500}, {2000, 3500}, {0, 3500}, {1000, 3500}}),
                   {{0, 3}, {1, 2}, {0, 1}, {2, 3}}});
  cases.push_back({"frustum cone, P4 on the bottom line",
                   Make<Frustum>({{375, 750}, {2625, 750}, {3000, 2750}, {0, 2750}, {1500, 2750}}),
                   {{0, 3}, {1, 2}, {0, 1}, {2, 3}}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.o->m_FillStyle = solidtest::SolidFill(kSideColor);
    gditest::RecordingGraphics g(64);
    c.o->Draw(&g, c.o->m_pPoints);
    EXPECT_TRUE(CurvePoints(g, solidtest::kLineColor).empty()) << g.Describe();
    EXPECT_TRUE(solidtest::Segments(g, solidtest::kHiddenColor).empty()) << g.Describe();
    // The equal count together with finding each listed segment exactly once rules out additional
    // or doubled lines.
    EXPECT_EQ(c.segments.size(), solidtest::Segments(g, solidtest::kLineColor).size()) << g.Describe();
    for (auto [i, j] : c.segments)
      EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, c.o->m_pPoints[i], c.o->m_pPoints[j]))
          << i << "-" << j;
  }
}

// ---- Cylinder ----

TEST(RoundSolidsTest, CylinderFillsTheEndTurnedTowardsTheReaderWithTheTopFill) {
  // The sign of P4's offset from the bottom line picks the view: 500 puts it at 4000 and the top
  // end is the near one, -500 puts it at 3000 and the bottom end is.
  for (int g4 : {500, -500}) {
    SCOPED_TRACE(g4);
    auto c = Make<Cylinder>({{0, 500}, {2000, 500}, {2000, 3500}, {0, 3500}, {1000, 3500 + g4}});
    c->m_TopFill = solidtest::SolidFill(kTopColor);
    c->m_BottomFill = solidtest::SolidFill(kBottomColor);
    c->m_FillStyle = solidtest::SolidFill(kSideColor);
    gditest::RecordingGraphics g(64);
    c->Draw(&g, c->m_pPoints);
    // The order of the list matters: later fills paint over earlier ones, so the far end has to
    // come before the near end and the side.
    const auto fills = Fills(g);
    ASSERT_EQ(3u, fills.size()) << g.Describe();
    // The far end first with the bottom fill, then the near end with the top fill, then the side.
    const double yFar = g4 > 0 ? 3500 : 500, yNear = g4 > 0 ? 500 : 3500;
    EXPECT_EQ(kBottomColor, fills[0].first);
    EXPECT_NEAR(yFar, fills[0].second, 2);
    EXPECT_EQ(kTopColor, fills[1].first);
    EXPECT_NEAR(yNear, fills[1].second, 2);
    EXPECT_EQ(kSideColor, fills[2].first);
    // The far half of the far end is hidden: its points lie beyond the far end's centre line.
    const std::vector<POINT> hidden = CurvePoints(g, solidtest::kHiddenColor);
    ASSERT_FALSE(hidden.empty());
    // Multiplying by g4 makes one check serve both views: with 500 it asks for y at most 3500,
    // with -500 for y at least 500. The product moves in steps of 500, so a point a single unit on
    // the wrong side already fails.
    for (POINT p : hidden) EXPECT_GE((yFar - p.y) * g4, -1.0);
    EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, c->m_pPoints[1], c->m_pPoints[2]));
    EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, c->m_pPoints[3], c->m_pPoints[0]));
  }
}

// ---- Frustum cone ----

TEST(RoundSolidsTest, FrustumSilhouettesTouchBothEndsOverRandomSizes) {
  std::mt19937 rng(20202);
  std::uniform_int_distribution<int> half(300, 12000), height(300, 30000), sign(0, 1);
  // Counts the sizes that got past both filters below; without the final check on it, a
  // HasSilhouette that refused everything would let the test pass with nothing compared.
  int nDrawn = 0;
  for (int k = 0; k < 600; ++k) {
    // D and E are the half widths of the bottom and the top, d the distance between their lines.
    // Equal ends are left to a test of their own.
    const int D = half(rng), E = half(rng), d = height(rng);
    if (D == E) continue;
    // The bottom ellipse's signed height runs from 1 to D, so it is never flat and at most a
    // circle; the sign chooses whether P4 lies below or above the bottom line.
    const int h = std::uniform_int_distribution<int>(1, D)(rng) * (sign(rng) == 1 ? -1 : 1);
    const POINT p[5] = {
        {30000 - E, 10000}, {30000 + E, 10000}, {30000 + D, 10000 + d}, {30000 - D, 10000 + d}, {30000, 10000 + d + h}};
    if (!Frustum::HasSilhouette(p)) continue;
    POINT tl, tr, br, bl;
    if (!Frustum::SilhouettePoints(p, &tl, &tr, &br, &bl)) continue;
    ++nDrawn;
    SCOPED_TRACE(testing::Message() << "D " << D << " E " << E << " d " << d << " h " << h);
    const double C = Frustum::TopEllipseHeight(p);
    // The top's height can shrink to a fraction of a unit or be negative. Its size is taken, and
    // at least 1, so that the divisions in Ellipse stay meaningful.
    const Ellipse top{30000, 10000, (double)E, std::max(1.0, std::fabs(C))};
    const Ellipse bottom{30000, 10000.0 + d, (double)D, (double)std::abs(h)};
    // Tolerances grow for flat ellipses, where a unit of truncation weighs more.
    const double tolTop = 0.01 + 3.0 / top.b, tolBottom = 0.01 + 3.0 / bottom.b;
    for (POINT t : {tl, tr}) EXPECT_NEAR(0.0, top.Off(t), tolTop);
    for (POINT t : {bl, br}) EXPECT_NEAR(0.0, bottom.Off(t), tolBottom);
    // Left goes with left and right with right: each silhouette has to be a tangent of the top and
    // the bottom ellipse at once.
    for (auto [t, b] : {std::pair{tl, bl}, std::pair{tr, br}}) {
      EXPECT_NEAR(1.0, top.LineDistance(t, b), tolTop);
      EXPECT_NEAR(1.0, bottom.LineDistance(t, b), tolBottom);
    }
  }
  EXPECT_GT(nDrawn, 100);
}

TEST(RoundSolidsTest, FrustumWithEqualEndsDrawsItsSilhouettesThroughItsCorners) {
  auto f = Make<Frustum>({{0, 750}, {3000, 750}, {3000, 2750}, {0, 2750}, {1500, 3500}});
  // Two equal ellipses straight above each other have upright common tangents at their widest
  // points, here x 0 and 3000, so the touching points are the corners. The outputs come in the
  // order of points 0 to 3: top left, top right, bottom right, bottom left.
  POINT q[4];
  ASSERT_TRUE(Frustum::SilhouettePoints(f->m_pPoints, &q[0], &q[1], &q[2], &q[3]));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(solidtest::Same(f->m_pPoints[i], q[i])) << i;
  gditest::RecordingGraphics g(64);
  f->Draw(&g, f->m_pPoints);
  EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, f->m_pPoints[1], f->m_pPoints[2])) << g.Describe();
  EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, f->m_pPoints[3], f->m_pPoints[0])) << g.Describe();
  EXPECT_FALSE(CurvePoints(g, solidtest::kHiddenColor).empty());
}

TEST(RoundSolidsTest, FrustumWhoseNearEndHidesTheFarOneDrawsNoSilhouettes) {
  // The top wider than the bottom, seen from above, the top's near point below the bottom's.
  auto f = Make<Frustum>({{0, 2350}, {3000, 2350}, {2500, 2400}, {500, 2400}, {1500, 2600}});
  // The bottom is 200 high at half width 1000; the same proportion at the top's 1500 gives 300.
  // The top then reaches down to 2650, past the bottom's 2600, and encloses it, so no line can
  // touch both.
  EXPECT_FALSE(Frustum::HasSilhouette(f->m_pPoints));
  gditest::RecordingGraphics g(64);
  f->Draw(&g, f->m_pPoints);
  EXPECT_TRUE(solidtest::Segments(g, solidtest::kLineColor).empty()) << g.Describe();
  EXPECT_FALSE(CurvePoints(g, solidtest::kLineColor).empty()) << "the near end";
}

TEST(RoundSolidsTest, EndsWithoutACommonTangentGiveNoSilhouettePoints) {
  // The top nested inside the bottom on the same line: no common tangent.
  const POINT p[5] = {{1000, 1000}, {2000, 1000}, {3000, 1000}, {0, 1000}, {1500, 1500}};
  // A marker value: when SilhouettePoints returns false the caller's points keep what they held,
  // so they must not be read as a result.
  POINT q[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
  EXPECT_FALSE(Frustum::SilhouettePoints(p, &q[0], &q[1], &q[2], &q[3]));
  EXPECT_TRUE(solidtest::Same(POINT{7, 7}, q[0])) << "untouched";
}

// ---- Handles ----

TEST(RoundSolidsTest, HandlesKeepTheirLimits) {
  struct Case {
    const char* name;
    int nKind;  // 0 cone, 1 cylinder, 2 frustum cone
    int nHandle, dx, dy;
    std::vector<POINT> expected;  // the working points after the step
  };
  // All steps start from the default solids, and 300 units are 3 mm. A cone narrowed to half width
  // 150 gets the ellipse height 150 * 750 / 1500 = 75, hence 4075; widened to 2000 it gets 1000,
  // hence 5000. A circle limit is the half width added to the line: 4000 + 1500 = 5500. Raising
  // the frustum's bottom to 1050 leaves its ellipse height at 750, hence 1800.
  const Case cases[] = {
      {"cone base dragged past the apex", 0, 1, 5000, 0, {{1500, 0}, {1350, 4000}, {1650, 4000}, {1500, 4075}}},
      {"cone right end dragged past the apex", 0, 2, -5000, 0, {{1500, 0}, {1350, 4000}, {1650, 4000}, {1500, 4075}}},
      {"cone base widened keeps the ellipse's proportion",
       0,
       1,
       -500,
       0,
       {{1500, 0}, {-500, 4000}, {3500, 4000}, {1500, 5000}}},
      {"cone ellipse at most a circle, below", 0, 3, 0, 5000, {{1500, 0}, {0, 4000}, {3000, 4000}, {1500, 5500}}},
      {"cone ellipse at most a circle, above", 0, 3, 0, -9000, {{1500, 0}, {0, 4000}, {3000, 4000}, {1500, 2500}}},
      {"cone apex moves up and down only", 0, 0, 700, -300, {{1500, -300}, {0, 4000}, {3000, 4000}, {1500, 4750}}},
      {"cylinder ellipse at most a circle",
       1,
       4,
       0,
       5000,
       {{0, 500}, {2000, 500}, {2000, 3500}, {0, 3500}, {1000, 4500}}},
      {"cylinder widened keeps the ellipse's proportion",
       1,
       1,
       2000,
       0,
       {{0, 500}, {4000, 500}, {4000, 3500}, {0, 3500}, {2000, 4500}}},
      {"frustum top narrowed to 3 mm",
       2,
       0,
       5000,
       0,
       {{1350, 750}, {1650, 750}, {3000, 2750}, {0, 2750}, {1500, 3500}}},
      {"frustum top lowered to 3 mm above the bottom",
       2,
       1,
       0,
       5000,
       {{375, 2450}, {2625, 2450}, {3000, 2750}, {0, 2750}, {1500, 3500}}},
      {"frustum bottom raised to 3 mm below the top",
       2,
       2,
       0,
       -5000,
       {{375, 750}, {2625, 750}, {3000, 1050}, {0, 1050}, {1500, 1800}}},
      {"frustum bottom narrowed to 3 mm",
       2,
       3,
       5000,
       0,
       {{375, 750}, {2625, 750}, {1650, 2750}, {1350, 2750}, {1500, 2825}}},
      {"frustum ellipse at most a circle",
       2,
       4,
       0,
       -9000,
       {{375, 750}, {2625, 750}, {3000, 2750}, {0, 2750}, {1500, 1250}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast gives the outer choice a common pointer type. The inner one needs none, because
    // Frustum derives from Cylinder.
    std::unique_ptr<CGeometryObject> o(c.nKind == 0   ? static_cast<CGeometryObject*>(new Cone)
                                       : c.nKind == 1 ? new Cylinder
                                                      : new Frustum);
    solidtest::ResetWorkPoints(*o);
    solidtest::DragState drag(c.nHandle);
    o->MoveHandle(drag, c.dx, c.dy);
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_TRUE(solidtest::Same(c.expected[i], o->m_pWorkPoints[i]))
          << i << ": " << o->m_pWorkPoints[i].x << "," << o->m_pWorkPoints[i].y;
  }
}

// Steps that divide by a width or radius the solid no longer has keep the earlier proportion
// instead of making coordinates of nothing.
TEST(RoundSolidsTest, DragsOfSolidsWithoutWidthKeepTheirProportions) {
  {
    // With half width 0 there is no ratio 750 / 0 to scale by, so P3 has to stay 750 below the
    // base line.
    auto c = Make<Cone>({{1500, 0}, {1500, 4000}, {1500, 4000}, {1500, 4750}});
    solidtest::DragState drag(2);
    c->MoveHandle(drag, 400, 0);
    EXPECT_TRUE(solidtest::Same(POINT{1500, 4750}, c->m_pWorkPoints[3])) << c->m_pWorkPoints[3].y;
  }
  {
    // Width and ellipse height are both 0, so the ratio would be 0 / 0; the ellipse stays flat on
    // the bottom line.
    auto y = Make<Cylinder>({{1000, 500}, {1000, 500}, {1000, 3500}, {1000, 3500}, {1000, 3500}});
    solidtest::DragState drag(1);
    y->MoveHandle(drag, 2000, 0);
    EXPECT_EQ(3500, y->m_pWorkPoints[4].y);
    EXPECT_EQ(3500, y->m_pWorkPoints[3].y);
  }
  {
    auto f = Make<Frustum>({{375, 750}, {2625, 750}, {1500, 2750}, {1500, 2750}, {1500, 2750}});
    solidtest::DragState drag(2);
    f->MoveHandle(drag, 900, 0);
    // The points start at 2625 or less and the drag is 900, so an x of 10000 or more could come
    // only from a division by the missing radius.
    for (int i = 0; i < 5; ++i) EXPECT_LT(std::abs(f->m_pWorkPoints[i].x), 10000) << i;
    EXPECT_EQ(2750, f->m_pWorkPoints[4].y);
  }
}

// ---- Turned solids, bounds, chunks ----

TEST(RoundSolidsTest, TurnedSolidsAreHitOnTheirEllipsesAndBoundedByTheirFarEnds) {
  geomtest::CGeomTestEngine engine(0.05);
  for (int nKind = 0; nKind < 3; ++nKind) {
    SCOPED_TRACE(nKind);
    std::unique_ptr<CGeometryObject> o(nKind == 0   ? static_cast<CGeometryObject*>(new Cone)
                                       : nKind == 1 ? new Cylinder
                                                    : new Frustum);
    o->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(o.get(), 10000, 10000);
    // The near point of the (bottom) ellipse just inside it: a hit, upright and turned 90°.
    const int nNear = nKind == 0 ? 3 : 4;
    // Angles are set in hundredths of a degree, while GetRotationCentre returns radians. The
    // turned pass goes on with the object the upright pass has used.
    for (WORD nTurn : {(WORD)0, (WORD)9000}) {
      SCOPED_TRACE(nTurn);
      if (nTurn != 0) o->SetRotation(nTurn);
      POINT centre;
      const double a = o->GetRotationCentre(&centre);
      EXPECT_NEAR(nTurn / 100.0, a * 180.0 / 3.14159265358979, 0.5);
      CRect rc;
      o->GetRect(rc);
      const POINT nearPoint = {rc.left + o->m_pPoints[nNear].x, rc.top + o->m_pPoints[nNear].y};
      // A tenth of the way from the near point to the rotation centre, so rounding to canvas units
      // cannot carry the test point over the outline.
      const POINT inside = {(nearPoint.x * 9 + centre.x) / 10, (nearPoint.y * 9 + centre.y) / 10};
      const CPoint hit = engine.ToCanvas(inside.x, inside.y);
      EXPECT_TRUE(o->HitTest(hit.x, hit.y));
      const CPoint far = engine.ToCanvas(centre.x + 30000, centre.y);
      EXPECT_FALSE(o->HitTest(far.x, far.y));
      // The bounds reach the near point's mirror through the ellipse's centre.
      const int i = nKind == 0 ? 1 : 3, j = 2;
      // Adding the two ends of the diameter and subtracting the near point reflects it through
      // their middle, whatever the turn. For the upright default cone that is (0 + 3000 - 1500,
      // 4000 + 4000 - 4750) = (1500, 3250). None of the solid's own points lies there, so bounds
      // taken from the points alone could miss it.
      const POINT mirror = {rc.left + o->m_pPoints[i].x + o->m_pPoints[j].x - o->m_pPoints[nNear].x,
                            rc.top + o->m_pPoints[i].y + o->m_pPoints[j].y - o->m_pPoints[nNear].y};
      o->MakeAbsolutePoints();
      CRect b;
      o->GetOutlineBounds(b);
      EXPECT_TRUE(b.left <= mirror.x + 1 && mirror.x - 1 <= b.right && b.top <= mirror.y + 1 &&
                  mirror.y - 1 <= b.bottom)
          << mirror.x << "," << mirror.y << " in " << b.left << "," << b.top << "," << b.right << "," << b.bottom;
    }
  }
}

TEST(RoundSolidsTest, ChunkHoldsTheStylesAndRoundTrips) {
  struct Case {
    std::unique_ptr<CGeometryObject> o;
    DWORD nPayload;
  };
  Case cases[] = {
      {std::make_unique<Cone>(), 36}, {std::make_unique<Cylinder>(), 54}, {std::make_unique<Frustum>(), 54}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.o->GetObjectType());
    tagLineStyle* pHidden = nullptr;
    // A frustum cone takes the Cylinder branch, being derived from it. A solid that matched
    // neither cast would leave pHidden null and stop at the assertion.
    if (auto* k = dynamic_cast<Cone*>(c.o.get())) {
      pHidden = &k->m_HiddenLine;
      k->m_BottomFill = solidtest::SolidFill(kBottomColor);
    } else if (auto* y = dynamic_cast<Cylinder*>(c.o.get())) {
      pHidden = &y->m_HiddenLine;
      y->m_TopFill = solidtest::SolidFill(kTopColor);
      y->m_BottomFill = solidtest::SolidFill(kBottomColor);
    }
    ASSERT_NE(nullptr, pHidden);
    EXPECT_EQ((DWORD)SOLID_HIDDEN_DASH, pHidden->m_nDash);
    pHidden->m_crColor = 0xFF3060A0;
    EXPECT_EQ(std::vector<WORD>{SOLID_CHUNK}, testsupport::PropertyTags(*c.o));
    const std::vector<BYTE> body = testsupport::SavedBody(*c.o);
    // Tag and length are stored low byte first: E4 07 is 0x07E4 = 2020, followed by 36 for the
    // cone or 54 for the others. Both lengths fit in one byte, so the next byte is 0.
    const BYTE head[4] = {0xE4, 0x07, (BYTE)c.nPayload, 0};
    EXPECT_NE(body.end(), std::search(body.begin(), body.end(), head, head + 4)) << "chunk 2020 of its length";
    std::unique_ptr<CGeometryObject> back = testsupport::Reloaded(*c.o);
    ASSERT_NE(nullptr, back);
    // Comparing the bytes of a second save covers every stored field at once, including fields
    // this test does not set.
    EXPECT_EQ(body, testsupport::SavedBody(*back));
  }
}

}  // namespace roundsolids_test
