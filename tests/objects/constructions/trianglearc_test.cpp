// Arcs kept as circles: through a triangle's vertices, passing the one nearest to where the arc
// was placed and ending at the other two, and through three points, from the first to the
// third through the second; both stay so while a vertex or a point is dragged, and offer the
// line page only.
#include <gtest/gtest.h>

#include "objects/constructions/trianglearc.h"
#include "tests/objects/constructions/triangle_fixture.h"

namespace trianglearc_test {

namespace {

using trianglefixture::AbsPoint;
using trianglefixture::RandomTriangles;
using trianglefixture::Triple;

class TriangleArcTest : public trianglefixture::TriangleConstructionTest {
 protected:
  // The arc's circle passes the three points, it ends on p and q and, turning from its start
  // to its end, passes `passed`.
  static void CheckArc(const CGeometryObject* arc, const POINT& passed, const POINT& p, const POINT& q) {
    const POINT o = AbsPoint(arc, 0);
    const double r = AbsPoint(arc, 1).x - o.x;
    for (const POINT& v : {passed, p, q}) EXPECT_NEAR(r, Distance(o.x, o.y, v.x, v.y), 2.5);
    POINT s = AbsPoint(arc, 2), e = AbsPoint(arc, 3);
    const bool bPFirst = s.x == p.x && s.y == p.y;
    EXPECT_TRUE(bPFirst || (s.x == q.x && s.y == q.y)) << "the start on an end point";
    const POINT& other = bPFirst ? q : p;
    EXPECT_TRUE(e.x == other.x && e.y == other.y) << "the end on the other";
    EXPECT_EQ(1, OrderArcEndpointsInt(o, passed, &s, &e)) << "the arc passes the third point";
  }
};

TEST_F(TriangleArcTest, AnArcThroughTheVerticesPassesTheVertexItWasPlacedAt) {
  for (bool bObtuse : {false, true}) {
    for (const Triple& tri : RandomTriangles(bObtuse, 20, bObtuse ? 31 : 32)) {
      CDrawObject_Basic_Triangle* t = Triangle(tri);
      CDrawObject_Geometry_Triangle_Arc* arcs[3];
      for (int v = 0; v < 3; ++v) arcs[v] = BuildAtVertex<CDrawObject_Geometry_Triangle_Arc>(t, v);
      auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int v = 0; v < 3; ++v) CheckArc(arcs[v], AbsPoint(t, v), AbsPoint(t, (v + 1) % 3), AbsPoint(t, (v + 2) % 3));
      };
      check("placed");
      Drag(t, 2, -1200, 900);
      check("after vertex C was dragged");
    }
  }
}

TEST_F(TriangleArcTest, AnArcThroughThreePointsRunsFromTheFirstThroughTheSecond) {
  CDrawObject_Basic_Point* p0 = PointAt(POINT{20000, 20000});
  CDrawObject_Basic_Point* p1 = PointAt(POINT{23000, 18000});
  CDrawObject_Basic_Point* p2 = PointAt(POINT{26000, 21000});
  auto* arc = Build<CDrawObject_Geometry_Point3_Arc>({p0, p1, p2}, 0, 0);
  CheckArc(arc, AbsPoint(p1, 0), AbsPoint(p0, 0), AbsPoint(p2, 0));
  // The middle point dragged to the other side of the chord: the arc turns the other way.
  Drag(p1, 0, 0, 6000);
  ASSERT_EQ(24000, AbsPoint(p1, 0).y);
  CheckArc(arc, AbsPoint(p1, 0), AbsPoint(p0, 0), AbsPoint(p2, 0));
  EXPECT_EQ(0, arc->GetHandlePoints(nullptr));
  UINT captions[8] = {};
  EXPECT_EQ(1, arc->GetPropertyPages(nullptr, captions));
  EXPECT_EQ((UINT)IDS_PROPERTY_PAGE_LINE, captions[0]);
}

}  // namespace

}  // namespace trianglearc_test
