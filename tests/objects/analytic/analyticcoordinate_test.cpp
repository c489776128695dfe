// The analytic coordinate system and the curve plotter: the mapping truncates toward zero on
// both sides of the origin and its inside flags hold at the ticked range's ends, the handle
// rules, chunk 2080 with every field changed and the hidden axes kept, a system that maps
// nothing, and the plotter on the recording graphics (the last sample on the interval's end,
// breaks at poles, two hyperbola branches joined at their vertices, cuts where the curve
// leaves the plotting area).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/gdi/afxgdi.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace analyticcoordinate_test {

namespace {

using testsupport::Reloaded;
using testsupport::SavedBody;
using System = CDrawObject_Geometry_Analytic_Coordinate;
using Preview = CDrawObject_Geometry_Analytic_Coordinate_Preview;
using Define = CDrawObject_Geometry_Analytic_Define;

void Drag(System& s, int nHandle, int dx, int dy) {
  s.MakeAbsolutePoints();
  CDragState drag;
  drag.m_nHandle = nHandle;
  s.MoveHandle(drag, dx, dy);
  s.ApplyAbsolutePoints();
}

TEST(AnalyticCoordinateTest, ValuesMapTruncatedTowardZeroWithInsideFlagsAtTheEnds) {
  System s;
  s.m_dValuePerUnitX = 3;  // 1000 / 3 per value
  POINT p;
  EXPECT_TRUE(s.ValueToPoint(&p, 1, 0));
  EXPECT_EQ(p.x, 3500 + 333);
  EXPECT_TRUE(s.ValueToPoint(&p, -1, 0));
  EXPECT_EQ(p.x, 3500 - 333) << "toward zero, not down";
  s.m_dValuePerUnitX = 1;
  EXPECT_TRUE(s.ValueToPoint(&p, 3.2, 2.2));
  EXPECT_EQ(p.x, 6700);
  EXPECT_EQ(p.y, 300);
  EXPECT_TRUE(s.ValueToPoint(&p, -3.2, -2.2));
  EXPECT_FALSE(s.ValueToPoint(&p, 3.21, 0));
  EXPECT_FALSE(s.ValueToPoint(&p, 0, -2.21));
  EXPECT_EQ(p.y, 2500 + 2210) << "computed also outside";
  double lo, hi;
  ASSERT_TRUE(s.GetXValueRange(&lo, &hi));
  EXPECT_DOUBLE_EQ(lo, -3.2);
  EXPECT_DOUBLE_EQ(hi, 3.2);
  Drag(s, 4, 1000, -500);  // the origin right and up
  ASSERT_TRUE(s.GetXValueRange(&lo, &hi));
  EXPECT_DOUBLE_EQ(lo, -4.2);
  EXPECT_DOUBLE_EQ(hi, 2.2);
  ASSERT_TRUE(s.GetYValueRange(&lo, &hi));
  EXPECT_DOUBLE_EQ(lo, -2.7);
  EXPECT_DOUBLE_EQ(hi, 1.7);
  Drag(s, 6, 300, 0);
  ASSERT_TRUE(s.GetXValueRange(&lo, &hi));
  EXPECT_DOUBLE_EQ(hi, 2.5);
  // A unit of 0 or a value per unit of 0 (from a file) maps nothing.
  s.m_nUnitX = 0;
  EXPECT_FALSE(s.ValueToPoint(&p, 1, 1));
  EXPECT_FALSE(s.GetXValueRange(&lo, &hi));
  s.m_nUnitX = 1000;
  s.m_dValuePerUnitY = 0;
  EXPECT_FALSE(s.ValueToPoint(&p, 1, 1));
  double a, b, v0, v1;
  CAnalyticGeometryArgu_SinCos sine;
  EXPECT_FALSE(Define::ClipCurveToCoordinateArea(&sine, &a, &b, &v0, &v1, &s));
}

TEST(AnalyticCoordinateTest, HandleRules) {
  System s;
  Drag(s, 4, -10000, 10000);
  EXPECT_EQ(s.m_pPoints[4].x, 125) << "the origin stays inside the frame by the margin";
  EXPECT_EQ(s.m_pPoints[4].y, 5000 - 125);
  EXPECT_EQ(s.m_pPoints[5].x, 0) << "the ticked end keeps the margin from the origin";
  EXPECT_EQ(s.m_pPoints[8].y, 5000);
  EXPECT_EQ(s.m_pPoints[5].y, s.m_pPoints[4].y);
  EXPECT_EQ(s.m_pPoints[7].x, s.m_pPoints[4].x);

  System t;
  Drag(t, 6, -5000, 0);
  EXPECT_EQ(t.m_pPoints[6].x, 3500 + 125);
  Drag(t, 7, 0, -1000);
  EXPECT_EQ(t.m_pPoints[7].y, 0) << "not beyond the frame";

  // A corner keeps the origin's relative place and the ends' distances to their edges.
  System c;
  Drag(c, 4, 700, 0);  // origin at 4200 of 7000
  Drag(c, 2, 7000, 5000);
  CRect rc;
  c.GetRect(rc);
  EXPECT_EQ(c.m_pPoints[2].x - c.m_pPoints[0].x, 14000);
  EXPECT_EQ(c.m_pPoints[4].x - c.m_pPoints[0].x, 8400);
  EXPECT_EQ(c.m_pPoints[4].y - c.m_pPoints[0].y, 5000);
  EXPECT_EQ(c.m_pPoints[6].x, c.m_pPoints[1].x - 300);
  EXPECT_EQ(c.m_pPoints[8].y, c.m_pPoints[3].y - 300);
  EXPECT_EQ(c.m_pPoints[5].x, c.m_pPoints[0].x + 300);
}

TEST(AnalyticCoordinateTest, TheChunkKeepsEveryFieldAndTheHiddenAxes) {
  std::unique_ptr<System> s(dynamic_cast<System*>(CreateObjectByTypeId(ANALYTIC_TYPE_COORDINATE)));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(testsupport::PropertyTags(*s).back(), 2080) << "both axes shown: nothing after the chunk";
  s->m_nUnitX = 1234;
  s->m_nUnitY = 567;
  s->m_nSubdivisionsX = 3;
  s->m_nSubdivisionsY = 0;
  s->m_dValuePerUnitX = 0.5;
  s->m_dValuePerUnitY = 2.25;
  s->m_nTickX = 80;
  s->m_nTickY = 120;
  s->m_nLabelModeX = 2;
  s->m_nLabelModeY = 0;
  s->m_nLabelPositionX = 1;
  s->m_nLabelPositionY = -1;
  s->m_nLabelSizeX = 9;
  s->m_nLabelSizeY = 12;
  s->m_nDecimalsX = 2;
  s->m_nDecimalsY = 3;
  s->m_nNameOffsetX = -51;
  s->m_nNameOffsetY = 40;
  s->m_strNameX = "时间";
  s->m_strNameY = "速度";
  s->m_NameFont.m_nSize = 300;
  s->m_MajorGridX.m_nDash = 1;
  s->m_MinorGridY.m_crColor = 0xFF00FF00;
  s->m_bShowY = 0;
  auto back = Reloaded(*s);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_bShowX, 1);
  EXPECT_EQ(back->m_bShowY, 0);
  EXPECT_EQ(back->m_nUnitX, 1234);
  EXPECT_EQ(back->m_nSubdivisionsY, 0);
  EXPECT_EQ(back->m_dValuePerUnitY, 2.25);
  EXPECT_EQ(back->m_nLabelPositionY, -1);
  EXPECT_EQ(back->m_nNameOffsetX, -51);
  EXPECT_STREQ((LPCSTR)back->m_strNameX, "时间");
  EXPECT_EQ(back->m_MinorGridY.m_crColor, 0xFF00FF00u);
  // A copy takes every field, the show flags too.
  System copy;
  copy.CopyFrom(back.get());
  EXPECT_EQ(SavedBody(copy), SavedBody(*back));
  EXPECT_EQ(copy.m_bShowY, 0);
}

// ---- The plotter ----

// A 1 mm unit system mapped onto a recording graphics: 0.01 mm to pixels at 96 dpi.
struct PlotFixture {
  Preview system;
  gditest::RecordingGraphics g{400};
  template <class T>
  std::unique_ptr<T> Curve() {
    auto p = std::make_unique<T>();
    p->AppendParent(&system);
    return p;
  }
  ~PlotFixture() = default;
};

std::vector<gditest::DrawnPath> Plot(PlotFixture& f, Define& curve) {
  f.g.Clear();
  curve.PlotAnalyticCurve(&f.g, &f.system);
  return f.g.Strokes();
}

TEST(AnalyticPlotTest, TheLastSampleLiesOnTheIntervalsEnd) {
  PlotFixture f;
  auto sine = f.Curve<CDrawObject_Geometry_Analytic_Define_SinCos>();
  const auto strokes = Plot(f, *sine);
  ASSERT_FALSE(strokes.empty());
  POINT end;
  f.system.ValueToCanvasPoint(&end, 2, 0);
  const POINT last = strokes.back().points.back();
  EXPECT_EQ(last.x, end.x);
  EXPECT_NEAR(last.y, end.y, 1);
  POINT start;
  f.system.ValueToCanvasPoint(&start, 0, 0);
  EXPECT_EQ(strokes.front().points.front().x, start.x);
  // One sample per device pixel: as many segments as pixels from 0 to 2 units.
  EXPECT_NEAR((double)strokes.size(), (double)(end.x - start.x), 2);
}

TEST(AnalyticPlotTest, ATangentIsBrokenAtEveryPole) {
  PlotFixture f;
  auto tangent = f.Curve<CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg>();
  auto* r = dynamic_cast<CAnalyticGeometryArgu_TgCtgArctgArcctg*>(tangent->m_pArgu);
  r->m_dAngleLow = -1.5;
  r->m_dAngleHigh = 1.5;
  r->m_dNumberLow = -2.2;
  r->m_dNumberHigh = 2.2;
  const auto strokes = Plot(f, *tangent);
  ASSERT_FALSE(strokes.empty());
  for (double pole : {-0.5, 0.5}) {
    POINT p;
    f.system.ValueToCanvasPoint(&p, pole, 0);
    for (const auto& s : strokes) {
      const bool bAcross = (s.points[0].x < p.x && s.points[1].x > p.x) || (s.points[1].x < p.x && s.points[0].x > p.x);
      EXPECT_FALSE(bAcross) << "a segment across the pole at " << pole << ": " << s.Describe();
    }
  }
  // Every segment lies in the plotting area: the curve is cut where it leaves it.
  POINT tl, br;
  f.system.ValueToCanvasPoint(&tl, -3.2, 2.2);
  f.system.ValueToCanvasPoint(&br, 3.2, -2.2);
  for (const auto& s : strokes)
    for (const POINT& q : s.points) {
      EXPECT_GE(q.y, tl.y - 1);
      EXPECT_LE(q.y, br.y + 1);
    }
}

TEST(AnalyticPlotTest, AHyperbolaDrawsTwoBranchesJoinedAtTheirVertices) {
  PlotFixture f;
  auto hyperbola = f.Curve<CDrawObject_Geometry_Analytic_Define_Hyperbola>();
  const auto strokes = Plot(f, *hyperbola);
  ASSERT_FALSE(strokes.empty());
  POINT left, right;
  f.system.ValueToCanvasPoint(&left, -1, 0);
  f.system.ValueToCanvasPoint(&right, 1, 0);
  int nNearLeft = 0, nNearRight = 0;
  for (const auto& s : strokes) {
    for (const POINT& q : s.points) {
      EXPECT_FALSE(q.x > left.x + 1 && q.x < right.x - 1) << "nothing between the branches: " << s.Describe();
    }
    // The vertical step that closes a branch at its last two-valued argument.
    if (s.points[0].x == s.points[1].x && std::abs(s.points[0].x - left.x) <= 1) ++nNearLeft;
    if (s.points[0].x == s.points[1].x && std::abs(s.points[0].x - right.x) <= 1) ++nNearRight;
  }
  EXPECT_GE(nNearLeft, 1);
  EXPECT_GE(nNearRight, 1);
}

TEST(AnalyticPlotTest, AnIntervalNarrowerThanOneStepDrawsNothing) {
  PlotFixture f;
  auto parabola = f.Curve<CDrawObject_Geometry_Analytic_Define_Parabola>();
  auto* r = dynamic_cast<CAnalyticGeometryArgu_Parabola*>(parabola->m_pArgu);
  r->m_dLow = 1;
  r->m_dHigh = 1.0001;
  EXPECT_TRUE(Plot(f, *parabola).empty());
  // A curve outside the plotting area: nothing either.
  r->m_dLow = -5;
  r->m_dHigh = 5;
  r->m_dP3 = 5;
  EXPECT_TRUE(Plot(f, *parabola).empty());
}

// A damaged file's plotting area of 200 m: the plot and the outline take no more samples than a
// screen can show, not one per device pixel of the whole area.
TEST(AnalyticPlotTest, AnAbsurdAreaTakesBoundedSamples) {
  System s;
  s.m_pPoints[5].x = -10000000;
  s.m_pPoints[6].x = 10000000;
  CAnalyticGeometryArgu_SinCos sine;
  sine.m_dXLow = -1.0e6;
  sine.m_dXHigh = 1.0e6;
  double a, b, v0, v1;
  ASSERT_TRUE(Define::ClipCurveToCoordinateArea(&sine, &a, &b, &v0, &v1, &s));
  const double step = Define::PlotStep(&sine, &s, a, b);
  EXPECT_LE((b - a) / step, (double)ANALYTIC_MAX_PLOT_SAMPLES + 1.001);
  // An ordinary area keeps one sample per device pixel.
  System t;
  ASSERT_TRUE(Define::ClipCurveToCoordinateArea(&sine, &a, &b, &v0, &v1, &t));
  EXPECT_NEAR(Define::PlotStep(&sine, &t, a, b), 1.0 / t.ToPixelsF(1000.0), 1e-9);
}

TEST(AnalyticPlotTest, TheHalfAreaOfASlopingLineLiesBelowIt) {
  PlotFixture f;
  // y = x / 2 enters through the left edge and leaves through the right one.
  auto line = f.Curve<CDrawObject_Geometry_Analytic_Define_Line>();
  auto* r = dynamic_cast<CAnalyticGeometryArgu_Line*>(line->m_pArgu);
  r->m_nForm = 1;
  r->m_dP1 = 0.5;
  r->m_dP2 = 0;
  CRgn rgn;
  line->CreateOutlineRegion(&rgn, nullptr);
  POINT above, below;
  f.system.ValueToCanvasPoint(&above, 2, 1.5);
  f.system.ValueToCanvasPoint(&below, 2, 0.5);
  EXPECT_EQ(rgn.PtInRegion(above) != FALSE, true) << "the side away from the lowest corner";
  EXPECT_EQ(rgn.PtInRegion(below) != FALSE, false);
}

}  // namespace

}  // namespace analyticcoordinate_test
