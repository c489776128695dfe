// The constructions from points and on one line that give a point, a segment through points,
// a circle, an ellipse or a filled polygon: their worked examples, then their geometry over
// random parents kept while a parent moves, the crossing of parallel lines as a state of its
// own, and the ratios whose divisor can be 0.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/geomath.h"
#include "objects/constructions/linepoints.h"
#include "objects/constructions/pointcircle.h"
#include "objects/constructions/pointellipse.h"
#include "objects/constructions/pointfill.h"
#include "objects/constructions/pointlines.h"
#include "tests/support/objects/constructions/line_testbed.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace pointconstructions_test {

namespace {

using geomtest::Cosine;
using geomtest::Dist;
using geomtest::FromLine;

class PointConstructionsTest : public geomtest::LineTestBed {};

// ---- Worked examples ----

TEST_F(PointConstructionsTest, ARayPlacedOnItsOwnStartHasNoLengthAndOneHandle) {
  CDrawObject_Basic_Point* p = Point({5000, 4000});
  auto* r = Build<CDrawObject_Geometry_Point_Radial>({p}, 5000, 4000);
  EXPECT_EQ(At(r, 0).x, At(r, 1).x);
  EXPECT_EQ(At(r, 0).y, At(r, 1).y);
  EXPECT_EQ(0, r->m_nWidth);
  CArray<CPoint, CPoint> h;
  EXPECT_EQ(1, r->GetHandlePoints(&h));
  EXPECT_EQ(CPoint(r->m_pPoints[1]), h[0]);
  // Dragged, its far end moves; the point moved, its start follows.
  Drag(r, 0, 700, -300);
  EXPECT_EQ(5700, At(r, 1).x);
  EXPECT_EQ(3700, At(r, 1).y);
  Drag(p, 0, -1000, 500);
  EXPECT_EQ(4000, At(r, 0).x);
  EXPECT_EQ(4500, At(r, 0).y);
  EXPECT_EQ(5700, At(r, 1).x);
}

TEST_F(PointConstructionsTest, ACircleAboutAPointClickedToItsRight) {
  CDrawObject_Basic_Point* p = Point({10000, 10000});
  auto* c = Build<CDrawObject_Geometry_Point_Circle>({p}, 11000, 10000);
  CRect rc;
  c->GetRect(rc);
  EXPECT_EQ(CRect(9000, 9000, 11000, 11000), rc);
  EXPECT_EQ(CPoint(1707, 1707), c->m_pPoints[2]);
  EXPECT_EQ(CPoint(1707, 1707), c->m_pPoints[3]);
  // The point moved: the centre follows and the radius stays.
  Drag(p, 0, 2000, 1000);
  EXPECT_EQ(12000, At(c, 0).x);
  EXPECT_EQ(11000, At(c, 0).y);
  EXPECT_EQ(1000, c->m_pPoints[1].x - c->m_pPoints[0].x);
  // Its radius handle dragged out and down: the radius is the distance of the dragged handle.
  Drag(c, 0, 500, 2000);
  EXPECT_EQ(2500, c->m_pPoints[1].x - c->m_pPoints[0].x);
}

TEST_F(PointConstructionsTest, ACircleThroughAPointFollowsBothPoints) {
  CDrawObject_Basic_Point* o = Point({10000, 10000});
  CDrawObject_Basic_Point* q = Point({13000, 14000});
  auto* c = Build<CDrawObject_Geometry_Point_Point_Circle>({o, q}, 0, 0);
  EXPECT_EQ(5000, c->m_pPoints[1].x - c->m_pPoints[0].x);
  EXPECT_EQ(10000, At(c, 0).x);
  Drag(q, 0, -3000, -1000);
  EXPECT_EQ(3000, c->m_pPoints[1].x - c->m_pPoints[0].x);
  Drag(o, 0, 1000, 0);
  EXPECT_EQ(11000, At(c, 0).x);
  EXPECT_EQ(10000, At(c, 0).y);
  EXPECT_EQ(3162, c->m_pPoints[1].x - c->m_pPoints[0].x);
}

TEST_F(PointConstructionsTest, ALineThroughTwoPointsCannotBeDraggedOffThem) {
  CDrawObject_Basic_Point* a = Point({1000, 2000});
  CDrawObject_Basic_Point* b = Point({6000, 9000});
  auto* l = Build<CDrawObject_Geometry_Point2_Line>({a, b}, 0, 0);
  Drag(l, 1, 3000, 3000);
  EXPECT_EQ(6000, At(l, 1).x);
  EXPECT_EQ(9000, At(l, 1).y);
  Drag(a, 0, -500, 500);
  EXPECT_EQ(500, At(l, 0).x);
  EXPECT_EQ(2500, At(l, 0).y);
}

TEST_F(PointConstructionsTest, APointOnALineKeepsTheClicksXOrYByItsSteepness) {
  struct Case {
    double degrees;
    bool keepsX;
  };
  for (const Case& k : {Case{30, true}, Case{60, false}, Case{150, true}, Case{120, false}}) {
    SCOPED_TRACE(k.degrees);
    const double a = k.degrees * 3.14159265358979323846 / 180;
    const POINT s{20000, 20000}, e{20000 + (LONG)(8000 * std::cos(a)), 20000 - (LONG)(8000 * std::sin(a))};
    CDrawObject_Basic_Line* l = Line(s, e);
    const POINT click{(s.x + e.x) / 2 + 300, (s.y + e.y) / 2 + 400};
    auto* p = Build<CDrawObject_Geometry_Line_Point>({l}, click.x, click.y);
    if (k.keepsX)
      EXPECT_EQ(click.x, At(p, 0).x);
    else
      EXPECT_EQ(click.y, At(p, 0).y);
    EXPECT_LE(FromLine(At(p, 0), s, e), 1.0);
    EXPECT_EQ(p->m_pPoints[1].x - p->m_pPoints[0].x, At(p, 1).x - At(p, 0).x);
  }
}

// ---- Over random lines ----

struct RandomLine {
  POINT a, b;
  int dx, dy;  // a move of an end
};

std::vector<RandomLine> RandomLines(unsigned nSeed) {
  std::mt19937 rng(nSeed);
  std::uniform_int_distribution<int> pos(5000, 40000), off(-6000, 6000);
  std::vector<RandomLine> out;
  while (out.size() < 40) {
    RandomLine l{{pos(rng), pos(rng)}, {pos(rng), pos(rng)}, off(rng), off(rng)};
    if (geomtest::Dist(l.a, l.b) < 3000) continue;
    if (geomtest::Dist(POINT{l.b.x + l.dx, l.b.y + l.dy}, l.a) < 3000) continue;
    out.push_back(l);
  }
  return out;
}

TEST_F(PointConstructionsTest, APointOnALineKeepsItsRatioAndTheMidpointStaysTheMidpoint) {
  for (const RandomLine& k : RandomLines(20261214)) {
    SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y << " - " << k.b.x << "," << k.b.y);
    CDrawObject_Basic_Line* l = Line(k.a, k.b);
    const POINT click{k.a.x + (k.b.x - k.a.x) / 3, k.a.y + (k.b.y - k.a.y) / 3};
    auto* p = Build<CDrawObject_Geometry_Line_Point>({l}, click.x, click.y);
    auto* m = Build<CDrawObject_Geometry_Line_Center>({l}, 0, 0);
    const double ratio = Dist(At(p, 0), k.a) / Dist(k.a, k.b);
    Drag(l, 1, k.dx, k.dy);
    const POINT b2{k.b.x + k.dx, k.b.y + k.dy};
    EXPECT_NEAR(ratio, Dist(At(p, 0), k.a) / Dist(k.a, b2), 0.01);
    EXPECT_LE(FromLine(At(p, 0), k.a, b2), 2.0);
    EXPECT_LE(Dist(At(m, 0), MidPoint(k.a.x, k.a.y, b2.x, b2.y)), 1.0);
    // Dragged itself, the point slides along the line.
    Drag(p, 0, 1500, -1200);
    EXPECT_LE(FromLine(At(p, 0), k.a, b2), 2.0);
    // Dragged itself, the midpoint stays.
    const POINT mid = At(m, 0);
    Drag(m, 0, 900, 900);
    EXPECT_EQ(mid.x, At(m, 0).x);
    EXPECT_EQ(mid.y, At(m, 0).y);
  }
}

TEST_F(PointConstructionsTest, APointAtALinesEndOrOnALineOfNoLengthStaysWhereItWas) {
  // At the end B the ratio has no divisor; on a line of no length the new point has none.
  CDrawObject_Basic_Line* l = Line({1000, 1000}, {9000, 1000});
  auto* p = Build<CDrawObject_Geometry_Line_Point>({l}, 9000, 3000);
  ASSERT_EQ(9000, At(p, 0).x);
  Drag(l, 0, 500, 2000);
  EXPECT_EQ(9000, At(p, 0).x);
  EXPECT_EQ(1000, At(p, 0).y);
  // On a line of no length the point lies on both ends: no ratio either.
  CDrawObject_Basic_Line* z = Line({3000, 5000}, {3000, 5000});
  auto* q = Build<CDrawObject_Geometry_Line_Point>({z}, 3500, 5500);
  ASSERT_EQ(3000, At(q, 0).x);
  Drag(z, 1, 4000, 1000);
  EXPECT_EQ(3000, At(q, 0).x);
  EXPECT_EQ(5000, At(q, 0).y);
}

TEST_F(PointConstructionsTest, TheCrossingLiesOnBothLinesVanishesWhileTheyAreParallelAndReturns) {
  for (const RandomLine& k : RandomLines(77)) {
    CDrawObject_Basic_Line* l1 = Line(k.a, k.b);
    // The second line crosses the first at a right angle through its middle.
    const POINT m = MidPoint(k.a.x, k.a.y, k.b.x, k.b.y);
    const POINT c0{m.x - (k.b.y - k.a.y) / 2, m.y + (k.b.x - k.a.x) / 2};
    const POINT c1{m.x + (k.b.y - k.a.y) / 2, m.y - (k.b.x - k.a.x) / 2};
    CDrawObject_Basic_Line* l2 = Line(c0, c1);
    auto* x = Build<CDrawObject_Geometry_Line2_Point>({l1, l2}, 0, 0);
    ASSERT_TRUE(x->HasResult());
    EXPECT_LE(FromLine(At(x, 0), k.a, k.b), 1.5);
    EXPECT_LE(FromLine(At(x, 0), c0, c1), 1.5);
    // The second line turned parallel to the first: no crossing, the mark stays and draws
    // nothing.
    CRect before;
    x->GetRect(before);
    Drag(l2, 1, (c0.x + (k.b.x - k.a.x)) - c1.x, (c0.y + (k.b.y - k.a.y)) - c1.y);
    EXPECT_FALSE(x->HasResult());
    CRect rc;
    EXPECT_EQ(before, x->GetRect(rc));
    gditest::RecordingGraphics g(64);
    x->Render(&g);
    EXPECT_TRUE(g.Paths().empty());
    // Nor does it offer its last position as a key point to snap to.
    POINT key;
    EXPECT_EQ(0, x->GetPoints(&key, 0, nullptr, nullptr));
    // Moving the parallel line as a whole neither moves nor brings back the mark.
    Drag(l2, DRAG_HANDLE_MOVE, 700, 300);
    EXPECT_FALSE(x->HasResult());
    EXPECT_EQ(before, x->GetRect(rc));
    // Turned again, it is back at the crossing.
    Drag(l2, 1, 2000, -3000);
    ASSERT_TRUE(x->HasResult());
    POINT e0, e1;
    e0 = At(l2, 0);
    e1 = At(l2, 1);
    EXPECT_LE(FromLine(At(x, 0), k.a, k.b), 1.5);
    EXPECT_LE(FromLine(At(x, 0), e0, e1), 1.5);
  }
}

TEST_F(PointConstructionsTest, TheCrossingOfLinesParallelFromTheStartHasNoResult) {
  CDrawObject_Basic_Line* l1 = Line({1000, 1000}, {9000, 1000});
  CDrawObject_Basic_Line* l2 = Line({1000, 4000}, {9000, 4000});
  auto* x = Build<CDrawObject_Geometry_Line2_Point>({l1, l2}, 3000, 3000);
  EXPECT_FALSE(x->HasResult());
  CRect rc;
  x->GetRect(rc);
  EXPECT_EQ(3000, rc.left);
  Drag(l2, 1, 0, 4000);
  ASSERT_TRUE(x->HasResult());
  EXPECT_EQ(1000, At(x, 0).y);
}

TEST_F(PointConstructionsTest, TheCrossingIsDrawnOnlyWhileItsLinesAsTheyStandCross) {
  // As a document read back with the lines parallel holds them: the mark's last position
  // stored, no drag having found the lines parallel.
  CDrawObject_Basic_Line* l1 = Line({10, 10}, {50, 10});
  CDrawObject_Basic_Line* l2 = Line({30, 0}, {30, 40});
  auto* x = Build<CDrawObject_Geometry_Line2_Point>({l1, l2}, 0, 0);
  ASSERT_TRUE(x->HasResult());
  gditest::RecordingGraphics g(64);
  x->Render(&g);
  EXPECT_FALSE(g.Paths().empty());
  EXPECT_TRUE(x->HitTest(30, 10));
  l2->m_pPoints[1] = POINT{40, 0};
  l2->m_nWidth = 40;
  l2->m_nHeight = 0;
  g.Clear();
  x->Render(&g);
  EXPECT_TRUE(g.Paths().empty()) << g.Describe();
  EXPECT_FALSE(x->HitTest(30, 10));
}

TEST_F(PointConstructionsTest, TheEllipseOnTwoPointsKeepsItsAxesRatio) {
  for (const RandomLine& k : RandomLines(4242)) {
    CDrawObject_Basic_Point* p0 = Point(k.a);
    CDrawObject_Basic_Point* p1 = Point(k.b);
    auto* e = Build<CDrawObject_Geometry_Point2_Ellipse>({p0, p1}, 0, 0);
    const double major = Dist(At(e, 1), At(e, 3)), minor = Dist(At(e, 0), At(e, 2));
    EXPECT_NEAR(0.5, minor / major, 0.002);
    EXPECT_EQ(k.a.x, At(e, 3).x);
    EXPECT_EQ(k.b.y, At(e, 1).y);
    // Both axes at a right angle.
    EXPECT_LT(Cosine(At(e, 0), At(e, 2), At(e, 1), At(e, 3)), 0.002);
    Drag(p1, 0, k.dx, k.dy);
    const POINT b2{k.b.x + k.dx, k.b.y + k.dy};
    EXPECT_EQ(b2.x, At(e, 1).x);
    EXPECT_EQ(b2.y, At(e, 1).y);
    const double major2 = Dist(At(e, 1), At(e, 3)), minor2 = Dist(At(e, 0), At(e, 2));
    EXPECT_NEAR(0.5, minor2 / major2, 0.002);
    EXPECT_LT(Cosine(At(e, 0), At(e, 2), At(e, 1), At(e, 3)), 0.002);
    // The arc ends lie on the ellipse: (x/a)^2 + (y/b)^2 = 1 in its axes.
    const POINT c = At(e, 4);
    const double t = std::atan2((double)At(e, 1).y - c.y, (double)At(e, 1).x - c.x);
    for (int i : {5, 6}) {
      const double vx = At(e, i).x - c.x, vy = At(e, i).y - c.y;
      const double u = (vx * std::cos(t) + vy * std::sin(t)) / (major2 / 2);
      const double v = (-vx * std::sin(t) + vy * std::cos(t)) / (minor2 / 2);
      EXPECT_NEAR(1.0, u * u + v * v, 0.01);
    }
  }
}

TEST_F(PointConstructionsTest, TheEllipseOnPointsThatMeetStaysFinite) {
  CDrawObject_Basic_Point* p0 = Point({4000, 4000});
  CDrawObject_Basic_Point* p1 = Point({9000, 4000});
  auto* e = Build<CDrawObject_Geometry_Point2_Ellipse>({p0, p1}, 0, 0);
  Drag(p1, 0, -5000, 0);
  for (int i = 0; i < 7; ++i) EXPECT_LE(Dist(At(e, i), POINT{4000, 4000}), 1.0) << i;
  // From no length, the ratio is gone: nothing changes.
  CRect before, rc;
  e->GetRect(before);
  Drag(p1, 0, 3000, 0);
  EXPECT_EQ(before, e->GetRect(rc));
}

TEST_F(PointConstructionsTest, TheHatchedPolygonHasNoOutlineAndIsHitInside) {
  // One unit a pixel: a triangle in a small picture.
  CDrawObject_Basic_Point* a = Point({10, 10});
  CDrawObject_Basic_Point* b = Point({50, 10});
  CDrawObject_Basic_Point* c = Point({30, 40});
  auto* f = Build<CDrawObject_Geometry_PointN_Fill>({a, b, c}, 0, 0);
  EXPECT_EQ(FILL_KIND_HATCH, f->m_FillStyle.m_nKind);
  EXPECT_EQ(19, f->m_FillStyle.m_nHatch);
  EXPECT_EQ(5u, f->m_LineStyle.m_nDash);
  CRect rc;
  f->GetOutlineBounds(rc);
  EXPECT_EQ(CRect(10, 10, 50, 40), rc);
  EXPECT_TRUE(f->HitTest(30, 20));
  EXPECT_FALSE(f->HitTest(12, 35));
  gditest::RecordingGraphics g(64);
  f->Render(&g);
  ASSERT_EQ(1u, g.Paths().size()) << g.Describe();
  EXPECT_FALSE(g.Paths()[0].bStroke);
  EXPECT_EQ(3u, g.Paths()[0].points.size());
  // It follows its points without being computed again.
  Drag(c, 0, 0, 20);
  f->GetOutlineBounds(rc);
  EXPECT_EQ(60, rc.bottom);
}

}  // namespace

}  // namespace pointconstructions_test
