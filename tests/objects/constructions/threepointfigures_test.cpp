// Figures whose points are their parents' points: the arc through a triangle's vertices with
// the vertex nearest to where it was placed as its middle point, the arc through three points
// and the triangle on three points, placed and after a parent was dragged.
#include <gtest/gtest.h>

#include "objects/constructions/threepointfigures.h"
#include "tests/objects/constructions/triangle_fixture.h"

namespace threepointfigures_test {

namespace {

using trianglefixture::AbsPoint;
using trianglefixture::Triple;

class ThreePointFiguresTest : public trianglefixture::TriangleConstructionTest {
 protected:
  // Point i of the figure is at from[i].
  static void CheckPoints(const CGeometryObject* f, std::initializer_list<POINT> from) {
    int i = 0;
    for (const POINT& p : from) {
      const POINT at = AbsPoint(f, i);
      EXPECT_TRUE(at.x == p.x && at.y == p.y) << "point " << i << " at " << at.x << "," << at.y;
      ++i;
    }
  }
};

TEST_F(ThreePointFiguresTest, TheArcThroughTheVerticesEndsAtTheTwoAfterThePlacedOne) {
  CDrawObject_Basic_Triangle* t = Triangle(Triple{{{20000, 20000}, {26000, 21000}, {22000, 15000}}});
  for (int v = 0; v < 3; ++v) {
    auto* arc = BuildAtVertex<CDrawObject_Geometry_Arc_Triangle>(t, v);
    CheckPoints(arc, {AbsPoint(t, (v + 1) % 3), AbsPoint(t, (v + 2) % 3), AbsPoint(t, v)});
    Drag(t, v, 1500, 1000);
    CheckPoints(arc, {AbsPoint(t, (v + 1) % 3), AbsPoint(t, (v + 2) % 3), AbsPoint(t, v)});
    EXPECT_EQ(0, arc->GetHandlePoints(nullptr));
  }
}

TEST_F(ThreePointFiguresTest, TheArcAndTheTriangleOnThreePointsFollowThem) {
  CDrawObject_Basic_Point* p0 = PointAt(POINT{20000, 20000});
  CDrawObject_Basic_Point* p1 = PointAt(POINT{23000, 18000});
  CDrawObject_Basic_Point* p2 = PointAt(POINT{26000, 21000});
  auto* arc = Build<CDrawObject_Geometry_Arc_Point3>({p0, p1, p2}, 0, 0);
  auto* tri = Build<CDrawObject_Geometry_Point3_Triangle>({p0, p1, p2}, 0, 0);
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    CheckPoints(arc, {AbsPoint(p0, 0), AbsPoint(p2, 0), AbsPoint(p1, 0)});
    CheckPoints(tri, {AbsPoint(p0, 0), AbsPoint(p1, 0), AbsPoint(p2, 0)});
    CRect rc;
    tri->GetRect(rc);
    EXPECT_EQ(20000, rc.left);
    EXPECT_EQ(6000, rc.Width());
  };
  check("placed");
  Drag(p1, 0, 0, 5000);
  check("after the second point was dragged");
  EXPECT_EQ(0, tri->GetHandlePoints(nullptr));
}

}  // namespace

}  // namespace threepointfigures_test
