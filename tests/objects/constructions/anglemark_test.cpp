// Angle marks on random triangles and on an angle object: the mark sits on the marked vertex
// with its mid-arc point on the bisector of the angle at its radius and its ends on the two
// sides; it follows dragged vertices at the same radius; its one handle, the mid-arc point,
// sets the radius; it offers no points to join to; it draws the arc through its mid-arc point.
#include <gtest/gtest.h>

#include "objects/constructions/anglemark.h"
#include "tests/objects/constructions/triangle_fixture.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace anglemark_test {

namespace {

using trianglefixture::AbsPoint;
using trianglefixture::AngleAt;
using trianglefixture::RandomTriangles;
using trianglefixture::Triple;

class AngleMarkTest : public trianglefixture::TriangleConstructionTest {
 protected:
  // The mark stands on vertex v of the angle v, b, c at radius r.
  static void CheckMark(const CGeometryObject* m, const POINT& v, const POINT& b, const POINT& c, double r) {
    const POINT o = AbsPoint(m, 0), mid = AbsPoint(m, 1), s1 = AbsPoint(m, 2), s2 = AbsPoint(m, 3);
    EXPECT_EQ(v.x, o.x);
    EXPECT_EQ(v.y, o.y);
    for (const POINT& p : {mid, s1, s2}) EXPECT_NEAR(r, Distance(o.x, o.y, p.x, p.y), 1.5);
    const double tol = 2.5 / r;
    EXPECT_NEAR(AngleAt(v, b, c) / 2, AngleAt(v, b, mid), tol);
    EXPECT_NEAR(AngleAt(v, b, c) / 2, AngleAt(v, mid, c), tol);
    // The ends on the sides, one on each.
    const bool bFirstOnB = AngleAt(v, b, s1) < AngleAt(v, c, s1);
    EXPECT_NEAR(0, AngleAt(v, bFirstOnB ? b : c, s1), tol);
    EXPECT_NEAR(0, AngleAt(v, bFirstOnB ? c : b, s2), tol);
  }
};

TEST_F(AngleMarkTest, MarksOnEveryVertexOfRandomTrianglesFollowTheirVertex) {
  for (bool bObtuse : {false, true}) {
    for (const Triple& tri : RandomTriangles(bObtuse, 30, bObtuse ? 21 : 22)) {
      CDrawObject_Basic_Triangle* t = Triangle(tri);
      CDrawObject_Geometry_Triangle_Angle_Radian* marks[3];
      for (int v = 0; v < 3; ++v) marks[v] = BuildAtVertex<CDrawObject_Geometry_Triangle_Angle_Radian>(t, v);
      auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int v = 0; v < 3; ++v)
          CheckMark(marks[v], AbsPoint(t, v), AbsPoint(t, (v + 1) % 3), AbsPoint(t, (v + 2) % 3), 300);
      };
      check("placed");
      CRect rc;
      marks[1]->GetRect(rc);
      EXPECT_EQ(600, rc.Width());
      EXPECT_EQ(AbsPoint(t, 1).x - 300, rc.left);
      Drag(t, 0, 610, -330);
      check("after vertex A was dragged");
    }
  }
}

TEST_F(AngleMarkTest, TheMidArcHandleSetsTheRadius) {
  m_engine.m_dScale = 1.0;
  CDrawObject_Basic_Triangle* t = Triangle(Triple{{{20000, 20000}, {24000, 20000}, {20000, 16000}}});
  auto* m = BuildAtVertex<CDrawObject_Geometry_Triangle_Angle_Radian>(t, 0);
  // A right angle: the mid-arc point at 45 degrees, 300 out.
  EXPECT_EQ(20212, AbsPoint(m, 1).x);
  EXPECT_EQ(19788, AbsPoint(m, 1).y);
  CArray<CPoint, CPoint> handles;
  ASSERT_EQ(1, m->GetHandlePoints(&handles));
  EXPECT_EQ(CPoint(m->m_pPoints[1]), handles[0]);
  // The handle dragged to (20400, 19700), 500 from the vertex.
  Drag(m, 0, 188, -88);
  CheckMark(m, POINT{20000, 20000}, POINT{24000, 20000}, POINT{20000, 16000}, 500);
  // It keeps that radius while it follows the triangle.
  Drag(t, 1, 0, 2000);
  CheckMark(m, POINT{20000, 20000}, POINT{24000, 22000}, POINT{20000, 16000}, 500);
  // Nothing of the mark is offered to snap or join to.
  POINT pts[4];
  EXPECT_EQ(0, m->GetPoints(pts, -1, nullptr, nullptr));
  EXPECT_EQ(0, m->GetAnchorPoint(pts, -1, nullptr, nullptr));
}

TEST_F(AngleMarkTest, AMarkOnAnAngleObjectFollowsItsRays) {
  CDrawObject_Basic_Angle* a = Angle(Triple{{{30000, 30000}, {35000, 31000}, {29000, 25000}}});
  auto* m = Build<CDrawObject_Geometry_Angle_Radian>({a}, 0, 0);
  CheckMark(m, POINT{30000, 30000}, POINT{35000, 31000}, POINT{29000, 25000}, 300);
  Drag(a, 2, 8000, 3000);
  CheckMark(m, POINT{30000, 30000}, POINT{35000, 31000}, POINT{37000, 28000}, 300);
}

TEST_F(AngleMarkTest, TheMarkDrawsItsArcThroughTheMidArcPoint) {
  CDrawObject_Basic_Triangle* t = Triangle(Triple{{{20000, 20000}, {26000, 22000}, {21000, 14000}}});
  auto* m = BuildAtVertex<CDrawObject_Geometry_Triangle_Angle_Radian>(t, 0);
  // Device points: the mark's points scaled up about the vertex (100, 100).
  POINT dev[4];
  for (int i = 0; i < 4; ++i) {
    const POINT p = AbsPoint(m, i);
    dev[i] = POINT{100 + (p.x - 20000) / 5, 100 + (p.y - 20000) / 5};
  }
  gditest::RecordingGraphics g(200);
  m->Draw(&g, dev);
  ASSERT_EQ(1u, g.Paths().size()) << g.Describe();
  const gditest::DrawnPath& arc = g.Paths()[0];
  ASSERT_TRUE(arc.bStroke);
  ASSERT_GE(arc.points.size(), 2u);
  auto near = [](const POINT& a, const POINT& b) { return Distance(a.x, a.y, b.x, b.y) <= 2.0; };
  EXPECT_TRUE(near(dev[2], arc.points.front())) << g.Describe();
  EXPECT_TRUE(near(dev[3], arc.points.back())) << g.Describe();
  bool bPassesMid = false;
  for (const POINT& p : arc.points) bPassesMid = bPassesMid || near(p, dev[1]);
  EXPECT_TRUE(bPassesMid) << g.Describe();
}

}  // namespace

}  // namespace anglemark_test
