// The constructions on one circle: the worked examples of their first computations, then
// their geometry over random circles and clicks (a point on its circle, a radius from the
// centre, a diameter through it, a chord at a right angle, circles touching from outside and
// inside, tangents at a right angle to the radius) kept while the circle is moved or resized
// and while they are dragged themselves, and the drags that would divide by nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "model/geomcombo.h"
#include "model/geomath.h"
#include "objects/constructions/circlechord.h"
#include "objects/constructions/circlepoint.h"
#include "objects/constructions/circleradius.h"
#include "objects/constructions/circletangent.h"
#include "objects/constructions/circletangentcircle.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/point.h"
#include "platform/core/mathconst.h"
#include "tests/support/objects/constructions/construction_testbed.h"

namespace circleconstructions_test {

namespace {

double Dist(POINT a, POINT b) { return std::hypot((double)a.x - b.x, (double)a.y - b.y); }

class CircleConstructionsTest : public geomtest::ConstructionTestBed {
 protected:
  // A circle of the diameter whose rectangle starts at (x, y).
  CDrawObject_Basic_Circle* Circle(int x, int y, int d) {
    return m_engine.Place(Own(new CDrawObject_Basic_Circle(4, d)), x, y);
  }
  CDrawObject_Basic_Point* Point(int cx, int cy) {
    auto* p = Own(new CDrawObject_Basic_Point);
    return m_engine.Place(p, cx - p->m_pPoints[0].x, cy - p->m_pPoints[0].y);
  }
  static double Radius(const CGeometryObject* c) { return c->m_pPoints[1].x - c->m_pPoints[0].x; }
};

// ---- The worked examples ----

TEST_F(CircleConstructionsTest, FirstComputationsOfTheWorkedExamples) {
  CDrawObject_Basic_Circle* c = Circle(0, 0, 3000);
  // Clicked straight to the right of the centre.
  auto* r = Build<CDrawObject_Geometry_Circle_Radius>({c}, 5000, 1500);
  EXPECT_EQ(1500, At(r, 0).x);
  EXPECT_EQ(1500, At(r, 0).y);
  EXPECT_EQ(3000, At(r, 1).x);
  EXPECT_EQ(1500, At(r, 1).y);
  auto* d = Build<CDrawObject_Geometry_Circle_Diameter>({c}, 5000, 1500);
  EXPECT_EQ(3000, At(d, 0).x);
  EXPECT_EQ(1500, At(d, 0).y);
  EXPECT_EQ(0, At(d, 1).x);
  EXPECT_EQ(1500, At(d, 1).y);
  // The chord: s = 1500, x = 1500 - 1060, length 2121.
  auto* h = Build<CDrawObject_Geometry_Circle_Hypothenuse>({c}, 0, 0);
  EXPECT_EQ(440, At(h, 0).x);
  EXPECT_EQ(2560, At(h, 0).y);
  EXPECT_EQ(2561, At(h, 1).x);
  EXPECT_EQ(2560, At(h, 1).y);
  // The tangent circles: radius 500, outside at (3000, 1000), inside at (2000, 1000).
  auto* e = Build<CDrawObject_Geometry_Circle_Excircle>({c}, 0, 0);
  auto* i = Build<CDrawObject_Geometry_Circle_Inscribed_Circle>({c}, 0, 0);
  CRect rc;
  EXPECT_EQ(CRect(3000, 1000, 4000, 2000), e->GetRect(rc));
  EXPECT_EQ(CRect(2000, 1000, 3000, 2000), i->GetRect(rc));
  EXPECT_EQ(500, Radius(e));
  // Both built in the circle's frame.
  EXPECT_EQ(c->m_nAnchorLine, e->m_nAnchorLine);
}

// ---- Over random circles and clicks ----

class RandomCircles : public CircleConstructionsTest {
 protected:
  struct Case {
    int x, y, d;  // the circle's rectangle corner and diameter
    int cx, cy;   // the click
    int mx, my;   // a move of the circle
    int grow;     // a drag of its radius handle
  };
  std::vector<Case> Cases() {
    std::mt19937 rng(20260514);
    std::uniform_int_distribution<int> pos(4000, 30000), dia(600, 12000), off(-9000, 9000), grow(-250, 3000);
    std::vector<Case> cases;
    for (int k = 0; k < 60; ++k) {
      Case c{pos(rng), pos(rng), dia(rng), 0, 0, off(rng), off(rng), grow(rng)};
      c.cx = c.x + c.d / 2 + off(rng);
      c.cy = c.y + c.d / 2 + off(rng);
      if (std::abs(c.cx - c.x - c.d / 2) + std::abs(c.cy - c.y - c.d / 2) < 50) c.cx += 3000;
      cases.push_back(c);
    }
    return cases;
  }
  // The circle's centre and radius as stored.
  static POINT Centre(const CGeometryObject* c) { return At(c, 0); }
};

TEST_F(RandomCircles, APointStaysOnItsCircleInItsDirection) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(testing::Message() << "circle " << k.x << "," << k.y << " d " << k.d << " click " << k.cx << ","
                                    << k.cy);
    CDrawObject_Basic_Circle* c = Circle(k.x, k.y, k.d);
    auto* p = Build<CDrawObject_Geometry_Circle_Point>({c}, k.cx, k.cy);
    const POINT o = Centre(c);
    const double a = AngleOfLine(o.x, o.y, k.cx, k.cy);
    EXPECT_NEAR(Radius(c), Dist(At(p, 0), o), 2.0);
    EXPECT_NEAR(0.0, NormalizeAngle(AngleOfLine(o.x, o.y, At(p, 0).x, At(p, 0).y) - a, 0), 0.01);
    // The circle moved, then resized: same direction, on the new circle.
    Drag(c, 0, k.mx, k.my);
    Drag(c, 1, k.grow, 0);
    EXPECT_NEAR(Radius(c), Dist(At(p, 0), Centre(c)), 2.0);
    EXPECT_NEAR(0.0, NormalizeAngle(AngleOfLine(Centre(c).x, Centre(c).y, At(p, 0).x, At(p, 0).y) - a, 0), 0.01);
    // Dragged itself: it slides to the dragged direction.
    const POINT before = At(p, 0);
    Drag(p, 0, 2 * (Centre(c).x - before.x), 0);
    EXPECT_NEAR(Radius(c), Dist(At(p, 0), Centre(c)), 2.0);
    EXPECT_EQ(At(p, 0).x - At(p, 1).x, p->m_pPoints[0].x - p->m_pPoints[1].x);
    EXPECT_EQ(At(p, 0).y, At(p, 1).y);
  }
}

TEST_F(RandomCircles, ARadiusRunsFromTheCentreToTheCircleAndKeepsItsDirection) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(testing::Message() << "circle " << k.x << "," << k.y << " d " << k.d);
    CDrawObject_Basic_Circle* c = Circle(k.x, k.y, k.d);
    auto* r = Build<CDrawObject_Geometry_Circle_Radius>({c}, k.cx, k.cy);
    const double a = AngleOfLine(At(r, 0).x, At(r, 0).y, At(r, 1).x, At(r, 1).y);
    EXPECT_NEAR(0.0, NormalizeAngle(a - AngleOfLine(Centre(c).x, Centre(c).y, k.cx, k.cy), 0), 0.01);
    Drag(c, 0, k.mx, k.my);
    Drag(c, 1, k.grow, 0);
    EXPECT_EQ(Centre(c).x, At(r, 0).x);
    EXPECT_EQ(Centre(c).y, At(r, 0).y);
    EXPECT_NEAR(Radius(c), Dist(At(r, 1), At(r, 0)), 2.0);
    EXPECT_NEAR(0.0, NormalizeAngle(AngleOfLine(At(r, 0).x, At(r, 0).y, At(r, 1).x, At(r, 1).y) - a, 0), 0.01);
    EXPECT_TRUE(r->IsFixedSize());
    // Its end dragged a quarter turn on: it turns about the centre.
    const POINT e = At(r, 1), o = At(r, 0);
    Drag(r, 0, -(e.y - o.y) - (e.x - o.x), (e.x - o.x) - (e.y - o.y));
    EXPECT_EQ(o.x, At(r, 0).x);
    EXPECT_NEAR(Radius(c), Dist(At(r, 1), o), 2.0);
    EXPECT_NEAR(0.0, NormalizeAngle(AngleOfLine(o.x, o.y, At(r, 1).x, At(r, 1).y) - a + kPi / 2, 0), 0.01);
  }
}

TEST_F(RandomCircles, ADiameterPassesThroughTheCentreWithPointZeroOnTheChosenSide) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(testing::Message() << "circle " << k.x << "," << k.y << " d " << k.d);
    CDrawObject_Basic_Circle* c = Circle(k.x, k.y, k.d);
    auto* d = Build<CDrawObject_Geometry_Circle_Diameter>({c}, k.cx, k.cy);
    auto through = [&] {
      const POINT o = Centre(c), p0 = At(d, 0), p1 = At(d, 1);
      EXPECT_NEAR(0.0, Dist(MidPoint(p0.x, p0.y, p1.x, p1.y), o), 2.0);
      EXPECT_NEAR(2 * Radius(c), Dist(p0, p1), 4.0);
    };
    through();
    const POINT o = Centre(c);
    const POINT p0 = At(d, 0);
    EXPECT_GT(((double)p0.x - o.x) * (k.cx - o.x) + ((double)p0.y - o.y) * (k.cy - o.y), 0.0);
    Drag(c, 0, k.mx, k.my);
    Drag(c, 1, k.grow, 0);
    through();
    // Point 1 dragged out sideways: point 0 goes to the dragged side.
    const POINT q1 = At(d, 1), m = Centre(c);
    const int dx = (m.y - q1.y) / 2, dy = (q1.x - m.x) / 2;
    Drag(d, 1, dx, dy);
    through();
    const POINT t{q1.x + dx, q1.y + dy}, n0 = At(d, 0);
    EXPECT_GT(((double)n0.x - m.x) * (t.x - m.x) + ((double)n0.y - m.y) * (t.y - m.y), 0.0);
  }
}

TEST_F(RandomCircles, AChordSubtendsARightAngleAndItsEndsSlideOnTheCircle) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(testing::Message() << "circle " << k.x << "," << k.y << " d " << k.d);
    CDrawObject_Basic_Circle* c = Circle(k.x, k.y, k.d);
    auto* h = Build<CDrawObject_Geometry_Circle_Hypothenuse>({c}, 0, 0);
    auto onCircle = [&](double tol) {
      EXPECT_NEAR(Radius(c), Dist(At(h, 0), Centre(c)), tol);
      EXPECT_NEAR(Radius(c), Dist(At(h, 1), Centre(c)), tol);
    };
    onCircle(3.0);
    const POINT o = Centre(c), a = At(h, 0), b = At(h, 1);
    const double cosine =
        (((double)a.x - o.x) * (b.x - o.x) + ((double)a.y - o.y) * (b.y - o.y)) / (Radius(c) * Radius(c));
    EXPECT_NEAR(0.0, cosine, 0.01);
    Drag(c, 0, k.mx, k.my);
    onCircle(3.0);
    Drag(c, 1, k.grow, 0);
    onCircle(3.0);
    Drag(h, 1, k.mx / 3, k.my / 3);
    onCircle(3.0);
  }
}

TEST_F(RandomCircles, TangentCirclesTouchTheirCircleAndScaleWithIt) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(testing::Message() << "circle " << k.x << "," << k.y << " d " << k.d << " grow " << k.grow);
    CDrawObject_Basic_Circle* c = Circle(k.x, k.y, k.d);
    auto* e = Build<CDrawObject_Geometry_Circle_Excircle>({c}, 0, 0);
    auto* i = Build<CDrawObject_Geometry_Circle_Inscribed_Circle>({c}, 0, 0);
    // The first computation lays the circle out in sixths of the diameter: it touches within
    // what the division leaves over. Following computes from the centres and radii.
    auto touching = [&](const CGeometryObject* t, int nSide, int nStage) {
      SCOPED_TRACE(nStage);
      EXPECT_NEAR(Radius(c) + nSide * Radius(t), Dist(Centre(t), Centre(c)), nStage <= 2 ? 8.0 : 4.0);
    };
    touching(e, 1, 1);
    touching(i, -1, 2);
    EXPECT_NEAR(Radius(c) / 3.0, Radius(e), 1.0);
    const double q = Radius(e) / Radius(c);
    const double a = AngleOfLine(Centre(c).x, Centre(c).y, Centre(e).x, Centre(e).y);
    Drag(c, 1, k.grow, 0);
    touching(e, 1, 3);
    touching(i, -1, 4);
    EXPECT_NEAR(q * Radius(c), Radius(e), 2.0);
    EXPECT_NEAR(0.0, NormalizeAngle(AngleOfLine(Centre(c).x, Centre(c).y, Centre(e).x, Centre(e).y) - a, 0), 0.01);
    Drag(c, 0, k.mx, k.my);
    touching(e, 1, 5);
    // The outer one dragged farther out grows and still touches; dragged inside, it touches
    // from inside.
    const POINT oc = Centre(c), oe = Centre(e);
    Drag(e, 0, (oe.x - oc.x) / 2, (oe.y - oc.y) / 2);
    touching(e, 1, 6);
    const POINT ne = Centre(e);
    Drag(e, 0, (oc.x - ne.x) * 3 / 4 - ne.x + ne.x, (oc.y - ne.y) * 3 / 4);
    touching(e, -1, 7);
  }
}

TEST_F(RandomCircles, TangentsAreAtARightAngleToTheRadiusAndTheirEndsSlideAlongThem) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(testing::Message() << "circle " << k.x << "," << k.y << " d " << k.d << " click " << k.cx << ","
                                    << k.cy);
    CDrawObject_Basic_Circle* c = Circle(k.x, k.y, k.d);
    auto* t = Build<CDrawObject_Geometry_Circle_Tangent>({c}, k.cx, k.cy);
    CDrawObject_Basic_Point* p = Point(k.cx, k.cy);
    auto* u = Build<CDrawObject_Geometry_Circle_Point_In_Tangent>({c, p}, 0, 0);
    // Perpendicular to the radius in the touch direction a (y up): both ends lie on the line
    // at distance r from the centre across that direction. The touch point is whole, so its
    // direction is known to about 1 / r: an end far out along the tangent may stray by as much
    // as its distance times that.
    auto check = [&](const CGeometryObject* g, double a, int nStage) {
      SCOPED_TRACE(nStage);
      const POINT o = Centre(c);
      const double r = Radius(c);
      for (int i = 0; i < 2; ++i) {
        const POINT e = At(g, i);
        const double along = std::abs(((double)e.x - o.x) * std::sin(a) + ((double)e.y - o.y) * std::cos(a));
        EXPECT_NEAR(r, ((double)e.x - o.x) * std::cos(a) - ((double)e.y - o.y) * std::sin(a), 2.0 + 2.0 * along / r);
      }
    };
    auto touchOfT = [&] { return AngleOfLine(Centre(c).x, Centre(c).y, At(t, 2).x, At(t, 2).y); };
    auto touchOfU = [&] { return AngleOfLine(Centre(c).x, Centre(c).y, At(p, 0).x, At(p, 0).y); };
    const double a = AngleOfLine(Centre(c).x, Centre(c).y, k.cx, k.cy);
    EXPECT_NEAR(0.0, NormalizeAngle(touchOfT() - a, 0), 0.01);
    EXPECT_NEAR(Radius(c), Dist(At(t, 2), Centre(c)), 2.0);
    check(t, a, 1);
    check(u, a, 2);
    // An end dragged anywhere stays on the tangent.
    Drag(t, 0, k.mx / 2, k.my / 2);
    check(t, touchOfT(), 3);
    Drag(u, 1, k.mx / 2, k.my / 2);
    check(u, a, 4);
    // The circle moved and resized, the point moved: both still touch at a right angle, the
    // tangent at the click in its direction.
    Drag(c, 0, k.mx, k.my);
    Drag(c, 1, k.grow, 0);
    EXPECT_NEAR(0.0, NormalizeAngle(touchOfT() - a, 0), 0.01);
    EXPECT_NEAR(Radius(c), Dist(At(t, 2), Centre(c)), 2.0);
    check(t, touchOfT(), 5);
    check(u, touchOfU(), 6);
    Drag(p, 0, k.my / 2, k.mx / 2);
    check(u, touchOfU(), 7);
    // The touch point dragged around the circle: a right angle again.
    Drag(t, 2, k.my / 3, -k.mx / 3);
    EXPECT_NEAR(Radius(c), Dist(At(t, 2), Centre(c)), 2.0);
    check(t, touchOfT(), 8);
  }
}

// ---- Drags that would divide by nothing ----

TEST_F(CircleConstructionsTest, ADiameterDraggedOntoItsMidpointStaysAsItWas) {
  CDrawObject_Basic_Circle* c = Circle(0, 0, 3000);
  auto* d = Build<CDrawObject_Geometry_Circle_Diameter>({c}, 5000, 1500);
  Drag(d, 1, 1500, 0);  // point 1 from (0, 1500) onto (1500, 1500)
  EXPECT_EQ(3000, At(d, 0).x);
  EXPECT_EQ(1500, At(d, 0).y);
  EXPECT_EQ(0, At(d, 1).x);
  EXPECT_EQ(1500, At(d, 1).y);
}

TEST_F(CircleConstructionsTest, ATangentCircleOnACircleOfNoWidthKeepsItsPlace) {
  CDrawObject_Basic_Circle* c = Circle(0, 0, 3000);
  auto* e = Build<CDrawObject_Geometry_Circle_Excircle>({c}, 0, 0);
  // The circle shrunk to nothing: it has no width to scale by.
  c->m_nWidth = c->m_nHeight = 0;
  c->m_pPoints[0] = c->m_pPoints[1] = POINT{0, 0};
  CRect before;
  e->GetRect(before);
  Drag(c, 1, 100, 0);
  CRect rc;
  EXPECT_EQ(before, e->GetRect(rc));
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(POINT_UNDEFINED, e->m_pPoints[i].x);
    EXPECT_LT(std::abs(e->m_pPoints[i].x), 100000);
  }
}

}  // namespace

}  // namespace circleconstructions_test
