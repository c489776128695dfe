// The circles of a triangle on random acute and obtuse triangles: the circumscribed circle
// through the vertices, the inscribed one as far from each side as its radius with its centre
// inside; both follow a dragged vertex, triangles without area give circles of no size, and
// in arc mode the arc ends are the circle's only handles and keep their directions.
#include <gtest/gtest.h>

#include "objects/constructions/trianglecircle.h"
#include "tests/objects/constructions/triangle_fixture.h"

namespace trianglecircle_test {

namespace {

using trianglefixture::AbsPoint;
using trianglefixture::DistanceFromLine;
using trianglefixture::RandomTriangles;
using trianglefixture::Triple;

class TriangleCircleTest : public trianglefixture::TriangleConstructionTest {
 protected:
  static double Radius(const CGeometryObject* c) {
    const POINT o = AbsPoint(c, 0), r = AbsPoint(c, 1);
    EXPECT_EQ(o.y, r.y) << "the radius point level with the centre";
    return r.x - o.x;
  }
  // The circle's rectangle is its square about the centre.
  static void CheckFrame(const CGeometryObject* c) {
    CRect rc;
    c->GetRect(rc);
    const POINT o = AbsPoint(c, 0);
    const LONG r = (LONG)Radius(c);
    EXPECT_EQ(2 * r, rc.Width());
    EXPECT_EQ(2 * r, rc.Height());
    EXPECT_EQ(o.x, rc.left + r);
    EXPECT_EQ(o.y, rc.top + r);
  }
  static void CheckCircum(const CGeometryObject* c, const CGeometryObject* t) {
    const POINT o = AbsPoint(c, 0);
    const double r = Radius(c);
    for (int i = 0; i < 3; ++i) {
      const POINT v = AbsPoint(t, i);
      EXPECT_NEAR(r, Distance(o.x, o.y, v.x, v.y), 2.5) << "vertex " << i;
    }
    CheckFrame(c);
  }
  static void CheckIn(const CGeometryObject* c, const CGeometryObject* t) {
    const POINT o = AbsPoint(c, 0);
    const double r = Radius(c);
    const POINT v[3] = {AbsPoint(t, 0), AbsPoint(t, 1), AbsPoint(t, 2)};
    for (int i = 0; i < 3; ++i) {
      const POINT &a = v[i], &b = v[(i + 1) % 3], &opposite = v[(i + 2) % 3];
      // The centre and the radius are each truncated, and the centre is turned back from the
      // first side's direction in whole units.
      EXPECT_NEAR(r, DistanceFromLine(o, a, b), 3.5) << "side " << i;
      // On the side of the line that holds the third vertex.
      const double so = ((double)b.x - a.x) * ((double)o.y - a.y) - ((double)b.y - a.y) * ((double)o.x - a.x);
      const double sv = ((double)b.x - a.x) * ((double)opposite.y - a.y) - ((double)b.y - a.y) * ((double)opposite.x - a.x);
      EXPECT_GT(so * sv, 0) << "the centre inside, side " << i;
    }
    CheckFrame(c);
  }
  void CheckTriangle(const Triple& tri) {
    CDrawObject_Basic_Triangle* t = Triangle(tri);
    auto* circum = Build<CDrawObject_Geometry_Triangle_Circum_Circle>({t}, 0, 0);
    auto* in = Build<CDrawObject_Geometry_Triangle_Inscribed_Circle>({t}, 0, 0);
    CheckCircum(circum, t);
    CheckIn(in, t);
    Drag(t, 2, -870, 560);
    SCOPED_TRACE("after vertex C was dragged");
    CheckCircum(circum, t);
    CheckIn(in, t);
  }
};

TEST_F(TriangleCircleTest, AcuteTriangles) {
  for (const Triple& tri : RandomTriangles(false, 40, 11)) CheckTriangle(tri);
}

TEST_F(TriangleCircleTest, ObtuseTriangles) {
  for (const Triple& tri : RandomTriangles(true, 40, 12)) CheckTriangle(tri);
}

// Before it is made whole the centre is off by no more than the whole units it is turned back in.
TEST(TriangleCircle, TheInscribedCircleTouchesTheSidesBeforeItIsMadeWhole) {
  CDrawObject_Geometry_Triangle_Inscribed_Circle in;
  double worst = 0;
  for (bool bObtuse : {false, true}) {
    for (const Triple& tri : RandomTriangles(bObtuse, 200, 13)) {
      DPOINT v[3], o;
      for (int i = 0; i < 3; ++i) v[i] = DPOINT{(double)tri.v[i].x, (double)tri.v[i].y};
      double r = 0;
      in.ComputeCircle(v[0], v[1], v[2], &o, &r);
      for (int i = 0; i < 3; ++i) {
        const DPOINT &a = v[i], &b = v[(i + 1) % 3];
        const double d = std::fabs((o.x - a.x) * (b.y - a.y) - (o.y - a.y) * (b.x - a.x)) / DistanceF(a.x, a.y, b.x, b.y);
        worst = std::max(worst, std::fabs(d - r));
      }
    }
  }
  EXPECT_LE(worst, std::sqrt(2.0));
}

TEST_F(TriangleCircleTest, ARightTrianglesCircles) {
  CDrawObject_Basic_Triangle* t = Triangle(Triple{{{20000, 20000}, {23000, 20000}, {20000, 24000}}});
  auto* in = Build<CDrawObject_Geometry_Triangle_Inscribed_Circle>({t}, 0, 0);
  EXPECT_EQ(1000, Radius(in));
  EXPECT_EQ(21000, AbsPoint(in, 0).x);
  EXPECT_EQ(21000, AbsPoint(in, 0).y);
  auto* circum = Build<CDrawObject_Geometry_Triangle_Circum_Circle>({t}, 0, 0);
  EXPECT_EQ(2500, Radius(circum));
  EXPECT_EQ(21500, AbsPoint(circum, 0).x);
  EXPECT_EQ(22000, AbsPoint(circum, 0).y);
  // A new circle's arc ends stand together at 45 degrees down-right.
  const POINT e = AbsPoint(circum, 2);
  EXPECT_EQ(21500 + 1767, e.x);
  EXPECT_EQ(22000 + 1767, e.y);
}

TEST_F(TriangleCircleTest, TrianglesWithoutAreaGiveCirclesOfNoSize) {
  for (const Triple& tri : {Triple{{{20000, 20000}, {22000, 21000}, {24000, 22000}}},
                            Triple{{{20000, 20000}, {20000, 20000}, {24000, 22000}}},
                            Triple{{{20000, 20000}, {20000, 20000}, {20000, 20000}}}}) {
    CDrawObject_Basic_Triangle* t = Triangle(tri);
    auto* circum = Build<CDrawObject_Geometry_Triangle_Circum_Circle>({t}, 0, 0);
    auto* in = Build<CDrawObject_Geometry_Triangle_Inscribed_Circle>({t}, 0, 0);
    for (CGeometryObject* c : {(CGeometryObject*)circum, (CGeometryObject*)in}) {
      EXPECT_EQ(0, c->m_nWidth);
      EXPECT_EQ(0, Radius(c));
    }
    // Back to a real triangle, both are circles again.
    Drag(t, 1, 0, 3000);
    Drag(t, 2, 3000, 0);
    EXPECT_GT(Radius(circum), 0);
    EXPECT_GT(Radius(in), 0);
  }
}

TEST_F(TriangleCircleTest, InArcModeOnlyTheArcEndsAreHandlesAndTheyKeepTheirDirections) {
  CDrawObject_Basic_Triangle* t = Triangle(Triple{{{20000, 20000}, {26000, 20000}, {22000, 25000}}});
  auto* c = Build<CDrawObject_Geometry_Triangle_Circum_Circle>({t}, 0, 0);
  EXPECT_EQ(0, c->GetHandlePoints(nullptr));
  const POINT before = AbsPoint(c, 0);
  Drag(c, 0, 500, 500);
  EXPECT_EQ(before.x, AbsPoint(c, 0).x) << "no handle without arc mode";
  c->m_Arc.m_nArcMode = 1;
  CArray<CPoint, CPoint> handles;
  ASSERT_EQ(2, c->GetHandlePoints(&handles));
  EXPECT_EQ(CPoint(c->m_pPoints[2]), handles[0]);
  EXPECT_EQ(CPoint(c->m_pPoints[3]), handles[1]);
  // Handle 0 turns the arc's start onto the drag's direction; the end stays.
  const POINT end = AbsPoint(c, 3);
  const POINT o = AbsPoint(c, 0);
  const double r = Radius(c);
  Drag(c, 0, -3000, 0);
  const POINT start = AbsPoint(c, 2);
  EXPECT_NEAR(r, Distance(o.x, o.y, start.x, start.y), 1.5);
  EXPECT_EQ(end.x, AbsPoint(c, 3).x);
  EXPECT_EQ(end.y, AbsPoint(c, 3).y);
  EXPECT_EQ(o.x, AbsPoint(c, 0).x);
  // Following a vertex the arc ends keep their directions from the centre.
  const double a2 = AngleOfLine(o.x, o.y, start.x, start.y), a3 = AngleOfLine(o.x, o.y, end.x, end.y);
  Drag(t, 1, 2000, -1000);
  const POINT o2 = AbsPoint(c, 0), s2 = AbsPoint(c, 2), e2 = AbsPoint(c, 3);
  EXPECT_NEAR(a2, AngleOfLine(o2.x, o2.y, s2.x, s2.y), 0.002);
  EXPECT_NEAR(a3, AngleOfLine(o2.x, o2.y, e2.x, e2.y), 0.002);
  EXPECT_NEAR(Radius(c), Distance(o2.x, o2.y, s2.x, s2.y), 1.5);
  CheckCircum(c, t);
}

}  // namespace

}  // namespace trianglecircle_test
