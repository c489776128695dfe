// The tetrahedron: its first shape, the front-vertex handle that switches variants and never
// follows the mouse, the back-edge handle with Shift snapping and its limits, the apex over
// the base's centroid, and its drawing with the back edge always hidden.
#include <gtest/gtest.h>

#include <cmath>

#include "model/geomath.h"
#include "objects/solids/tetrahedron.h"
#include "platform/core/mathconst.h"
#include "tests/objects/solids/solid_fixture.h"

namespace tetrahedron_test {

namespace {

using Tetra = CDrawObject_Geometry_Solid_Tetrahedron;

// The apex stands over the centroid of the base at the regular tetrahedron's height.
void ExpectApexOverCentroid(const POINT* w) {
  const double e = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
  EXPECT_EQ((w[0].x + w[1].x + w[2].x) / 3, w[3].x);
  EXPECT_EQ((w[0].y + w[1].y + w[2].y) / 3 - (LONG)std::trunc(e * std::sqrt(2.0) / std::sqrt(3.0)), w[3].y);
}

bool IsLeftVariant(const Tetra& t) {
  const POINT* w = t.m_pWorkPoints;
  return w[2].x < Tetra::FlatFrontVertex(w[0], w[1]).x;
}

}  // namespace

TEST(TetrahedronTest, FirstShapeFromTheEdgeLength) {
  Tetra t;
  const POINT expected[4] = {{0, 2143}, {3000, 2143}, {582, 3061}, {1194, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(solidtest::Same(expected[i], t.m_pPoints[i])) << i;
  EXPECT_EQ(3000, t.m_nWidth);
  EXPECT_EQ(3061, t.m_nHeight);
  EXPECT_EQ(2, t.GetHandlePoints(nullptr));
}

TEST(TetrahedronTest, FrontVertexSwitchesVariantsByTheStepRule) {
  Tetra t;
  solidtest::ResetWorkPoints(t);
  solidtest::DragState drag(1);
  ASSERT_TRUE(IsLeftVariant(t));
  const POINT left = t.m_pWorkPoints[2];
  struct Step {
    int dx, dy;
    bool bLeftAfter;
  };
  const Step kSteps[] = {
      {300, 0, true},     // not more than 300: stays left
      {301, 500, false},  // flips right
      {301, 0, false},    // stays right
      {0, 0, true},       // any step short of 300 flips back
      {-900, -900, true}, {301, -2000, false}, {299, 4000, true},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << s.dx << ", " << s.dy);
    t.MoveHandle(drag, s.dx, s.dy);
    EXPECT_EQ(s.bLeftAfter, IsLeftVariant(t));
    if (s.bLeftAfter) {
      EXPECT_TRUE(solidtest::Same(left, t.m_pWorkPoints[2])) << "never follows the mouse";
    }
    ExpectApexOverCentroid(t.m_pWorkPoints);
  }
}

TEST(TetrahedronTest, ShiftSnapsTheBackEdgeWithinItsLimits) {
  struct Case {
    double dDegrees;  // direction of the back edge before the step
    BYTE nStep;
    double dSnapped;
  };
  const Case kCases[] = {{80, 15, 75},   {85, 15, 75},   {61, 15, 60}, {275, 15, 285},
                         {290, 15, 285}, {352, 15, 345}, {33, 10, 30}, {58, 45, 45}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.dDegrees << " by " << (int)c.nStep);
    Tetra t;
    POINT* w = t.m_pWorkPoints;
    w[0] = POINT{0, 0};
    const double r = c.dDegrees * kPi / 180;
    w[1] = POINT{(LONG)std::lround(6000 * std::cos(r)), (LONG)std::lround(-6000 * std::sin(r))};
    w[2] = Tetra::FrontVertexVariant(w[0], Tetra::FlatFrontVertex(w[0], w[1]), false);
    solidtest::DragState drag(0, false, true, c.nStep);
    t.MoveHandle(drag, 0, 0);
    EXPECT_NEAR(c.dSnapped, AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y) * 180 / kPi, 0.05);
    EXPECT_NEAR(6000, Distance(w[0].x, w[0].y, w[1].x, w[1].y), 1.5);
    EXPECT_TRUE(solidtest::Same(drag.Get().m_ptLast, w[1])) << "the mouse is put on the snapped end";
    EXPECT_TRUE(IsLeftVariant(t)) << "the front vertex keeps its variant";
    ExpectApexOverCentroid(w);
  }
}

TEST(TetrahedronTest, BackEdgeKeepsItsLevelAndLeastLengthWithoutShift) {
  Tetra t;
  solidtest::ResetWorkPoints(t);
  POINT* w = t.m_pWorkPoints;
  solidtest::DragState drag(0);
  t.MoveHandle(drag, -5000, 700);
  EXPECT_EQ(w[0].x + 300, w[1].x);
  EXPECT_EQ(w[0].y, w[1].y);
  EXPECT_TRUE(IsLeftVariant(t));
  ExpectApexOverCentroid(w);
  t.MoveHandle(drag, 2700, 0);
  EXPECT_EQ(3000, w[1].x - w[0].x);
  // Back to the first shape, but for the truncations of the projections.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(t.m_pPoints[i].x, w[i].x, 2) << i;
    EXPECT_NEAR(t.m_pPoints[i].y, w[i].y, 2) << i;
  }
}

TEST(TetrahedronTest, DrawsTheBackEdgeHiddenAfterTheFaces) {
  for (bool bRight : {false, true}) {
    SCOPED_TRACE(bRight ? "right variant" : "left variant");
    Tetra t;
    solidtest::SetPens(t);
    t.m_BottomFill = solidtest::SolidFill(0xFF000010);
    t.m_FillStyle = solidtest::SolidFill(0xFF000020);
    POINT p[4] = {{10, 60}, {70, 60}, {0, 0}, {0, 0}};
    p[2] = Tetra::FrontVertexVariant(p[0], Tetra::FlatFrontVertex(p[0], p[1]), bRight);
    p[3] = Tetra::Apex(p);
    gditest::RecordingGraphics g(128);
    t.Draw(&g, p);
    EXPECT_EQ((std::vector<DWORD>{0xFF000010, 0xFF000020}), solidtest::FillColors(g));
    EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kHiddenColor, p[0], p[1])) << g.Describe();
    EXPECT_EQ(1u, solidtest::Segments(g, solidtest::kHiddenColor).size());
    const int kVisible[5][2] = {{1, 2}, {2, 0}, {0, 3}, {3, 1}, {2, 3}};
    for (const auto& e : kVisible) EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, p[e[0]], p[e[1]]));
  }
}

}  // namespace tetrahedron_test
