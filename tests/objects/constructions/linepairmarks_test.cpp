// The marks at the crossing of two lines: the angle arc, the right-angle mark and the angle
// bisector, placed by a click in each of the four angles the lines make, moved into the
// neighbouring angle by dragging the handle across a line, following the lines, and drawing
// nothing while the lines are parallel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/geomath.h"
#include "objects/constructions/lineoneshotedit.h"
#include "objects/constructions/linepairmarks.h"
#include "objects/shapes/line.h"
#include "platform/core/mathconst.h"
#include "tests/support/objects/constructions/construction_testbed.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace linepairmarks_test {

namespace {

double Dist(POINT a, POINT b) { return std::hypot((double)a.x - b.x, (double)a.y - b.y); }
double LineDist(POINT p, POINT a, POINT b) {
  const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
  return std::fabs(dx * ((double)p.y - a.y) - dy * ((double)p.x - a.x)) / std::hypot(dx, dy);
}
// The side of the line a-b the point lies on.
int Side(POINT p, POINT a, POINT b) {
  const double c = ((double)b.x - a.x) * ((double)p.y - a.y) - ((double)b.y - a.y) * ((double)p.x - a.x);
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

class LinePairMarksTest : public geomtest::ConstructionTestBed {
 protected:
  void SetUp() override {
    ConstructionTestBed::SetUp();
    m_pL0 = Line(POINT{4000, 10000}, POINT{16000, 10000});
    m_pL1 = Line(POINT{7000, 4000}, POINT{13000, 16000});
  }
  CDrawObject_Basic_Line* Line(POINT a, POINT b) {
    auto* p = m_engine.Place(Own(new CDrawObject_Basic_Line), a.x, a.y);
    SetLineEnds(p, a, b);
    return p;
  }
  // Clicks in each of the four angles about the crossing (10000, 10000), 3000 out.
  static std::vector<POINT> Clicks() {
    std::vector<POINT> clicks;
    for (double deg : {30.0, 120.0, 210.0, 300.0})
      clicks.push_back(
          POINT{10000 + (LONG)(3000 * std::cos(deg * kPi / 180)), 10000 - (LONG)(3000 * std::sin(deg * kPi / 180))});
    return clicks;
  }
  // The handle lies in the angle of the click, on its bisector, as far from the crossing.
  void ExpectInAngleOf(const CGeometryObject* m, POINT click) {
    const POINT x{10000, 10000}, h = At(m, 1);
    const POINT a0 = At(m_pL0, 0), b0 = At(m_pL0, 1), a1 = At(m_pL1, 0), b1 = At(m_pL1, 1);
    EXPECT_EQ(x.x, At(m, 0).x);
    EXPECT_EQ(x.y, At(m, 0).y);
    EXPECT_EQ(Side(click, a0, b0), Side(h, a0, b0));
    EXPECT_EQ(Side(click, a1, b1), Side(h, a1, b1));
    EXPECT_NEAR(LineDist(h, a0, b0), LineDist(h, a1, b1), 2.0);
    EXPECT_NEAR(Dist(x, click), Dist(x, h), 2.0);
  }

  CDrawObject_Basic_Line* m_pL0 = nullptr;
  CDrawObject_Basic_Line* m_pL1 = nullptr;
};

TEST_F(LinePairMarksTest, EachMarkPlacedInAnAngleMarksThatAngle) {
  for (const POINT c : Clicks()) {
    SCOPED_TRACE(testing::Message() << "click " << c.x << "," << c.y);
    auto* arc = Build<CDrawObject_Geometry_Line2_Radian>({m_pL0, m_pL1}, c.x, c.y);
    auto* right = Build<CDrawObject_Geometry_Line2_Radian_Upright>({m_pL0, m_pL1}, c.x, c.y);
    auto* bisector = Build<CDrawObject_Geometry_Line2_Angle_Bisector>({m_pL0, m_pL1}, c.x, c.y);
    ExpectInAngleOf(arc, c);
    ExpectInAngleOf(right, c);
    ExpectInAngleOf(bisector, c);
    const double rho = Dist(At(arc, 0), At(arc, 1));
    // The arc's ends on the two sides (one on each line), at the handle's distance.
    const double d20 = LineDist(At(arc, 2), At(m_pL0, 0), At(m_pL0, 1)),
                 d21 = LineDist(At(arc, 2), At(m_pL1, 0), At(m_pL1, 1)),
                 d30 = LineDist(At(arc, 3), At(m_pL0, 0), At(m_pL0, 1)),
                 d31 = LineDist(At(arc, 3), At(m_pL1, 0), At(m_pL1, 1));
    EXPECT_TRUE((d20 <= 1 && d31 <= 1) || (d21 <= 1 && d30 <= 1)) << d20 << " " << d21 << " " << d30 << " " << d31;
    // Both ends bound the clicked angle: the handle lies between them.
    EXPECT_EQ(Side(At(arc, 1), At(arc, 0), At(arc, 2)), -Side(At(arc, 1), At(arc, 0), At(arc, 3)));
    EXPECT_NEAR(rho, Dist(At(arc, 0), At(arc, 2)), 2.0);
    EXPECT_NEAR(rho, Dist(At(arc, 0), At(arc, 3)), 2.0);
    // The arc drawn runs through the handle, not round the other three angles.
    {
      gditest::RecordingGraphics g(64);
      const POINT pts[4] = {At(arc, 0), At(arc, 1), At(arc, 2), At(arc, 3)};
      arc->Draw(&g, pts);
      const std::vector<gditest::DrawnPath> strokes = g.Strokes();
      ASSERT_EQ(1u, strokes.size());
      // Every point of the stroke lies in the handle's angle (or on its sides).
      const POINT a0 = At(m_pL0, 0), b0 = At(m_pL0, 1), a1 = At(m_pL1, 0), b1 = At(m_pL1, 1);
      for (const POINT& q : strokes[0].points) {
        EXPECT_TRUE(Side(q, a0, b0) == Side(pts[1], a0, b0) || LineDist(q, a0, b0) < 3) << q.x << "," << q.y;
        EXPECT_TRUE(Side(q, a1, b1) == Side(pts[1], a1, b1) || LineDist(q, a1, b1) < 3) << q.x << "," << q.y;
      }
    }
    // The arc's frame is the square of side 2 rho about the crossing.
    CRect rc;
    arc->GetRect(rc);
    EXPECT_NEAR(2 * rho, rc.Width(), 2.0);
    EXPECT_NEAR(10000, rc.CenterPoint().x, 1.0);
    // The right-angle mark's feet on the lines.
    EXPECT_LE(LineDist(At(right, 2), At(m_pL0, 0), At(m_pL0, 1)), 1.0);
    EXPECT_LE(LineDist(At(right, 3), At(m_pL1, 0), At(m_pL1, 1)), 1.0);
  }
}

TEST_F(LinePairMarksTest, AHandleDraggedAcrossALineMovesTheMarkIntoTheNeighbouringAngle) {
  for (const POINT c : Clicks()) {
    SCOPED_TRACE(testing::Message() << "click " << c.x << "," << c.y);
    auto* arc = Build<CDrawObject_Geometry_Line2_Radian>({m_pL0, m_pL1}, c.x, c.y);
    auto* bisector = Build<CDrawObject_Geometry_Line2_Angle_Bisector>({m_pL0, m_pL1}, c.x, c.y);
    for (CGeometryObject* m : {(CGeometryObject*)arc, (CGeometryObject*)bisector}) {
      const POINT h = At(m, 1);
      // Mirrored in the first line (y = 10000): across it, not across the second.
      const POINT mirrored{h.x, 20000 - h.y};
      Drag(m, 0, 0, mirrored.y - h.y);
      ExpectInAngleOf(m, mirrored);
    }
  }
}

TEST_F(LinePairMarksTest, MarksFollowTheCrossingAndVanishWhileTheLinesAreParallel) {
  const POINT c = Clicks()[0];
  auto* arc = Build<CDrawObject_Geometry_Line2_Radian>({m_pL0, m_pL1}, c.x, c.y);
  auto* right = Build<CDrawObject_Geometry_Line2_Radian_Upright>({m_pL0, m_pL1}, c.x, c.y);
  auto* bisector = Build<CDrawObject_Geometry_Line2_Angle_Bisector>({m_pL0, m_pL1}, c.x, c.y);
  // The first line moved down by 1000: the crossing moves along the second line.
  Drag(m_pL0, 0, 0, 1000);
  Drag(m_pL0, 1, 0, 1000);
  POINT x;
  ASSERT_TRUE(IntersectLines(&x, At(m_pL0, 0).x, At(m_pL0, 0).y, At(m_pL0, 1).x, At(m_pL0, 1).y, At(m_pL1, 0).x,
                             At(m_pL1, 0).y, At(m_pL1, 1).x, At(m_pL1, 1).y));
  for (CGeometryObject* m : {(CGeometryObject*)arc, (CGeometryObject*)right, (CGeometryObject*)bisector}) {
    EXPECT_EQ(x.x, At(m, 0).x);
    EXPECT_EQ(x.y, At(m, 0).y);
    EXPECT_NEAR(LineDist(At(m, 1), At(m_pL0, 0), At(m_pL0, 1)), LineDist(At(m, 1), At(m_pL1, 0), At(m_pL1, 1)), 2.0);
  }
  // The second line turned level with the first: no crossing, nothing drawn or hit.
  Drag(m_pL1, 0, 0, 11000 - At(m_pL1, 0).y);
  Drag(m_pL1, 1, 0, 11000 - At(m_pL1, 1).y + 2000);
  Drag(m_pL1, 1, 0, -2000);
  EXPECT_FALSE(arc->HasResult());
  EXPECT_FALSE(right->HasResult());
  EXPECT_FALSE(bisector->HasResult());
  const POINT h = At(bisector, 1);
  EXPECT_FALSE(bisector->HitTest(h.x, h.y));
  // Turned again: back at the new crossing.
  Drag(m_pL1, 1, 0, 3000);
  EXPECT_TRUE(arc->HasResult());
  EXPECT_TRUE(bisector->HasResult());
  ASSERT_TRUE(IntersectLines(&x, At(m_pL0, 0).x, At(m_pL0, 0).y, At(m_pL0, 1).x, At(m_pL0, 1).y, At(m_pL1, 0).x,
                             At(m_pL1, 0).y, At(m_pL1, 1).x, At(m_pL1, 1).y));
  EXPECT_EQ(x.x, At(arc, 0).x);
  EXPECT_EQ(x.y, At(arc, 0).y);
  EXPECT_EQ(x.x, At(bisector, 0).x);
}

TEST_F(LinePairMarksTest, ParallelLinesGiveNoMarkAtFirst) {
  auto* l2 = Line(POINT{4000, 12000}, POINT{16000, 12000});
  auto* arc = Build<CDrawObject_Geometry_Line2_Radian>({m_pL0, l2}, 9000, 11000);
  EXPECT_FALSE(arc->HasResult());
  auto* bisector = Build<CDrawObject_Geometry_Line2_Angle_Bisector>({m_pL0, l2}, 9000, 11000);
  EXPECT_FALSE(bisector->HasResult());
}

}  // namespace

}  // namespace linepairmarks_test
