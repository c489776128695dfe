// The regions the defined curves stand for, checked on a raster of values over the plotting
// area: the half area of a sloping line for every way it can enter and leave the area, and the
// area above an exponential curve.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/gdi/afxgdi.h"

namespace analyticoutline_test {

namespace {

using System = CDrawObject_Geometry_Analytic_Coordinate;

// Whether each value point of a raster over the default plotting area ([-3.2, 3.2] x
// [-2.2, 2.2]) lies in the region as expected; points within a tenth of a unit of the curve
// are left out, as their pixels may fall either side.
void ExpectRaster(const System& s, CRgn& rgn, const std::function<double(double)>& curve,
                  const std::function<bool(double, double)>& inside, double x0 = -3.15, double x1 = 3.15) {
  int nChecked = 0;
  for (double x = x0; x <= x1; x += 0.1) {
    for (double y = -2.15; y <= 2.15; y += 0.1) {
      if (std::fabs(y - curve(x)) < 0.1) continue;
      POINT q;
      s.ValueToCanvasPoint(&q, x, y);
      EXPECT_EQ(rgn.PtInRegion(q) != FALSE, inside(x, y)) << "at (" << x << ", " << y << ")";
      ++nChecked;
    }
  }
  EXPECT_GT(nChecked, 0);
}

struct HalfAreaCase {
  const char* name;
  double k, c;  // y = k x + c
  bool bEmpty;  // the line misses the area: no part of it lies on the far side
};

TEST(AnalyticOutlineTest, TheHalfAreaOfASlopingLineForEveryEntryAndExit) {
  const HalfAreaCase kCases[] = {
      {"above the area", 1, 10, true},          {"top to right edge", -1, 1.5, false},
      {"top to bottom", -2, 0, false},          {"left edge to top", 1, 1.5, false},
      {"left edge to bottom", -1, -1.5, false}, {"left edge to right edge", 0.5, 0, false},
      {"below the area", 1, -10, true},         {"bottom to right edge", 1, -1.5, false},
      {"bottom to top", 2, 0, false},
  };
  for (const HalfAreaCase& c : kCases) {
    SCOPED_TRACE(c.name);
    System s;
    CDrawObject_Geometry_Analytic_Define_Line line;
    line.AppendParent(&s);
    auto* r = dynamic_cast<CAnalyticGeometryArgu_Line*>(line.m_pArgu);
    r->m_nForm = 1;
    r->m_dP1 = c.k;
    r->m_dP2 = c.c;
    CRgn rgn;
    line.CreateOutlineRegion(&rgn, nullptr);
    ExpectRaster(
        s, rgn, [&](double x) { return c.k * x + c.c; },
        [&](double x, double y) {
          // The side away from the area's corner of the lowest values, (-3.2, -2.2).
          const bool bCornerAbove = -2.2 > c.k * -3.2 + c.c;
          return !c.bEmpty && (y > c.k * x + c.c) != bCornerAbove;
        });
    line.RemoveParent(&s);
  }
}

TEST(AnalyticOutlineTest, TheAreaAboveAnExponentialCurve) {
  System s;
  CDrawObject_Geometry_Analytic_Define_ExpLog curve;  // y = e^x over [-2, 2]
  curve.AppendParent(&s);
  CRgn rgn;
  curve.CreateOutlineRegion(&rgn, nullptr);
  // Over the curve's visible arguments, [-2, ln 2.2]: above it.
  ExpectRaster(
      s, rgn, [](double x) { return std::exp(x); }, [](double x, double y) { return y > std::exp(x); }, -1.95, 0.75);
  // Right of the curve's end (at the area's top, 2.2) the frame down to that height, left of
  // its start down to the start's height.
  POINT q;
  s.ValueToCanvasPoint(&q, 2.5, 2.4);
  EXPECT_TRUE(rgn.PtInRegion(q));
  s.ValueToCanvasPoint(&q, 2.5, 2.1);
  EXPECT_FALSE(rgn.PtInRegion(q));
  s.ValueToCanvasPoint(&q, -2.5, 0.5);
  EXPECT_TRUE(rgn.PtInRegion(q));
  s.ValueToCanvasPoint(&q, -2.5, -0.5);
  EXPECT_FALSE(rgn.PtInRegion(q));
  // A curve that shows nothing stands for no area.
  dynamic_cast<CAnalyticGeometryArgu_ExpLog*>(curve.m_pArgu)->m_dD = 10;
  CRgn none;
  curve.CreateOutlineRegion(&none, nullptr);
  s.ValueToCanvasPoint(&q, 0, 2.4);
  EXPECT_FALSE(none.PtInRegion(q));
  curve.RemoveParent(&s);
}

// y = x² - 5 is visible between x = ±2.68 and dips far below the frame between them: its arc and
// chord keep within the frame, so that a steep curve makes no region beyond it.
TEST(AnalyticOutlineTest, TheArcAndChordStaysInTheFrame) {
  System s;
  CDrawObject_Geometry_Analytic_Define_Parabola curve;
  curve.AppendParent(&s);
  dynamic_cast<CAnalyticGeometryArgu_Parabola*>(curve.m_pArgu)->m_dP3 = -5;
  CRgn rgn;
  curve.CreateOutlineRegion(&rgn, nullptr);
  CRect box;
  rgn.GetRgnBox(&box);
  POINT tl, br;
  s.ValueToCanvasPoint(&tl, -3.5, 2.5);
  s.ValueToCanvasPoint(&br, 3.5, -2.5);
  EXPECT_FALSE(box.IsRectEmpty());
  EXPECT_GE(box.top, tl.y);
  EXPECT_LE(box.bottom, br.y);
  POINT q;
  s.ValueToCanvasPoint(&q, 0, -2.3);
  EXPECT_TRUE(rgn.PtInRegion(q)) << "between the curve and its chord, inside the frame";
  curve.RemoveParent(&s);
}

}  // namespace

}  // namespace analyticoutline_test
