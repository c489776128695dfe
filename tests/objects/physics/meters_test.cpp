// The meter faces: the dial's ticks, numbers, fan and page; the arc scale's construction,
// scales, labels, lines between the scales, page, pointer drags, hit test and chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/geomath.h"
#include "model/measurepagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/physics/meters.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace meters_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;

struct CDialPage : CObject, CMeterDialPageRecord {};
struct CArcPage : CObject, CMeterArcPageRecord {};

constexpr double kScale100 = 96.0 / 2540.0;
constexpr Gdiplus::ARGB kRed = 0xFFFF0000;

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// Screen-clockwise degrees of the point about the centre, as the graphics measures arcs.
double ScreenDegrees(double cx, double cy, double x, double y) {
  return 360.0 - AngleOfLineF(cx, cy, x, y) * 180.0 / kPi;
}

std::vector<std::string> TextsOf(const gditest::RecordingGraphics& g) {
  std::vector<std::string> v;
  for (const gditest::DrawnText& t : g.Texts()) v.push_back(t.text);
  return v;
}

// The strokes of one colour that are single segments.
std::vector<gditest::DrawnPath> Segments(const gditest::RecordingGraphics& g, Gdiplus::ARGB color) {
  std::vector<gditest::DrawnPath> v;
  for (const gditest::DrawnPath& p : g.Strokes())
    if (p.color == color && p.points.size() == 2) v.push_back(p);
  return v;
}

// ---- The dial ----

// A dial drawn at 100 % on a recording graphics, its scale red; the canvas point of its centre.
struct DialPicture {
  explicit DialPicture(CDrawObject_Physics_Electrics_Meter_Dial& dial) : engine(kScale100), g(400) {
    dial.m_ScaleLine.m_crColor = kRed;
    engine.Place(&dial, 0, 0);
    centre = engine.ToCanvas(dial.m_pPoints[0].x, dial.m_pPoints[0].y);
    dial.Render(&g);
  }
  geomtest::CGeomTestEngine engine;
  gditest::RecordingGraphics g;
  CPoint centre;
};

TEST(MetersTest, ANewDialTicksEveryThreeDegreesAndNumbersEveryTenth) {
  CDrawObject_Physics_Electrics_Meter_Dial dial;
  EXPECT_EQ(dial.GetObjectType(), 3596);
  EXPECT_EQ(dial.m_pPoints[0].x, 2000);
  EXPECT_EQ(dial.m_pPoints[0].y, 2237);
  EXPECT_EQ(PropertyTags(dial), std::vector<WORD>{2460});
  UINT captions[4] = {};
  ASSERT_EQ(dial.GetPropertyPages(nullptr, captions), 4);
  EXPECT_EQ(std::vector<UINT>(captions, captions + 4), (std::vector<UINT>{9896, 9841, 9802, 9812}));
  DialPicture pic(dial);
  const std::vector<gditest::DrawnPath> ticks = Segments(pic.g, kRed);
  // The arc runs clockwise on screen from the left end (radius 1) over 126.87 degrees.
  const double S1 = 360.0 - AngleOfLine(2000, 2237, 0, 1237) * 180.0 / kPi;
  ASSERT_EQ(ticks.size(), 42u) << pic.g.Describe();
  std::vector<double> angles, lengths;
  for (const gditest::DrawnPath& t : ticks) {
    angles.push_back(ScreenDegrees(pic.centre.x, pic.centre.y, t.points[0].x, t.points[0].y));
    lengths.push_back(Distance(t.points[0].x, t.points[0].y, t.points[1].x, t.points[1].y));
  }
  for (size_t k = 0; k < angles.size(); ++k) EXPECT_NEAR(angles[k], S1 + 3.0 * (k + 1), 1.0) << k;
  // Majors (a fifth of the radius) every tenth, longer ones (2/15) every fifth, else a tenth.
  const double F =
      lengths.empty() ? 0 : Distance(pic.centre.x, pic.centre.y, ticks[0].points[0].x, ticks[0].points[0].y);
  for (size_t k = 0; k < lengths.size(); ++k) {
    const double want = k % 10 == 0 ? F / 5 : k % 5 == 0 ? 2 * F / 15 : F / 10;
    EXPECT_NEAR(lengths[k], want, 1.5) << k;
  }
  EXPECT_EQ(TextsOf(pic.g), (std::vector<std::string>{"0", "10", "20", "30", "40"}));
}

TEST(MetersTest, DialFlagsAndCoincidingRadii) {
  {
    // Two coinciding radii: a whole turn, 119 ticks and twelve numbers.
    CDrawObject_Physics_Electrics_Meter_Dial dial;
    dial.m_pPoints[2] = dial.m_pPoints[1];
    DialPicture pic(dial);
    EXPECT_EQ(Segments(pic.g, kRed).size(), 119u);
    EXPECT_EQ(pic.g.Texts().size(), 12u);
  }
  {
    // The number flag off: ticks but no numbers.
    CDrawObject_Physics_Electrics_Meter_Dial dial;
    dial.m_bNumbers = 0;
    DialPicture pic(dial);
    EXPECT_EQ(Segments(pic.g, kRed).size(), 42u);
    EXPECT_TRUE(pic.g.Texts().empty());
  }
  for (BYTE bFrame : {1, 0}) {
    // The frame-line flag off: the outline is the arc alone, the fan still filled.
    CDrawObject_Physics_Electrics_Meter_Dial dial;
    dial.m_bFrameLine = bFrame;
    dial.m_FillStyle.m_nKind = FILL_KIND_SOLID;
    dial.m_FillStyle.m_crColor = 0xFF00FF00;
    DialPicture pic(dial);
    bool bFilled = false, bRadius = false;
    for (const gditest::DrawnPath& p : pic.g.Paths()) {
      if (!p.bStroke && p.color == 0xFF00FF00) bFilled = true;
      if (p.bStroke && p.color == 0xFF000000)
        for (const POINT& q : p.points)
          if (Distance(q.x, q.y, pic.centre.x, pic.centre.y) < 2) bRadius = true;
    }
    EXPECT_TRUE(bFilled);
    EXPECT_EQ(bRadius, bFrame != 0);
  }
}

TEST(MetersTest, TheDialPageShowsItsDirectionsAndUnit) {
  CDrawObject_Physics_Electrics_Meter_Dial dial;
  CDialPage page;
  dial.GetPropertyData(3, &page);
  EXPECT_EQ(page.m_bOutline, 1);
  EXPECT_EQ(page.m_bNumbers, 1);
  EXPECT_DOUBLE_EQ(page.m_dStep, 3.0);
  EXPECT_NEAR(page.m_dStartAngle, 26.57, 0.005);  // towards point 2
  EXPECT_NEAR(page.m_dEndAngle, 153.43, 0.005);   // towards point 1
  page.m_dStep = 0.5;
  page.m_bOutline = 0;
  page.m_dStartAngle = 0;
  EXPECT_TRUE(dial.SetPropertyData(3, &page));
  EXPECT_EQ(dial.m_nUnit, 50);
  EXPECT_EQ(dial.m_bFrameLine, 0);
  EXPECT_EQ(dial.m_pPoints[2].y, dial.m_pPoints[0].y);  // now level with the centre
  EXPECT_NEAR(dial.m_pPoints[2].x - dial.m_pPoints[0].x, 2236, 1);
  auto again = Reloaded(dial);
  EXPECT_EQ(again->m_nUnit, 50);
  EXPECT_EQ(again->m_bFrameLine, 0);
  // A stored unit of 0 is drawn at the page's smallest, 0.1 degree.
  dial.m_nUnit = 0;
  DialPicture pic(dial);
  EXPECT_GT(Segments(pic.g, kRed).size(), 100u);
}

// ---- The arc scale ----

// Drawn four times as large as at 100 %, so that tick lengths stand well apart in pixels.
constexpr double kArcScale = 4 * kScale100;

struct ArcPicture {
  explicit ArcPicture(CDrawObject_Physics_Electrics_ArcMeter& meter) : engine(kArcScale), g(600) {
    meter.m_PointerLine.m_crColor = kRed;
    engine.Place(&meter, 0, 0);
    POINT d[5];
    for (int i = 0; i < 5; ++i) {
      const CPoint c = engine.ToCanvas(meter.m_pPoints[i].x, meter.m_pPoints[i].y);
      d[i] = POINT{c.x, c.y};
    }
    circle = ArcMeterCircle(d);
    meter.Render(&g);
  }
  geomtest::CGeomTestEngine engine;
  gditest::RecordingGraphics g;
  ArcMeterCircle circle;
};

TEST(MetersTest, ANewArcScaleHasFourLabelledMajorsWithTheirDivisions) {
  CDrawObject_Physics_Electrics_ArcMeter meter;
  const POINT want[5] = {{0, 401}, {3000, 401}, {1500, 0}, {723, 102}, {1111, 1350}};
  ASSERT_EQ(meter.GetPointCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(meter.m_pPoints[i].x, want[i].x) << i;
    EXPECT_EQ(meter.m_pPoints[i].y, want[i].y) << i;
  }
  EXPECT_EQ(PropertyTags(meter), std::vector<WORD>{2470});
  UINT captions[4] = {};
  ASSERT_EQ(meter.GetPropertyPages(nullptr, captions), 4);
  EXPECT_EQ(std::vector<UINT>(captions, captions + 4), (std::vector<UINT>{9841, 9801, 9916, 9915}));
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(meter.GetHandlePoints(&handles), 5);
  meter.m_Meter.bPointer = 0;
  EXPECT_EQ(meter.GetHandlePoints(&handles), 3);
  meter.m_Meter.bPointer = 1;

  ArcPicture pic(meter);
  EXPECT_EQ(TextsOf(pic.g), (std::vector<std::string>{"0", "1", "2", "3"}));
  // Ticks by length: majors 1.5 mm, middles 1.2 mm, minors 0.75 mm.
  int majors = 0, middles = 0, minors = 0;
  for (const gditest::DrawnPath& t : Segments(pic.g, 0xFF000000)) {
    const double l = Distance(t.points[0].x, t.points[0].y, t.points[1].x, t.points[1].y);
    if (std::abs(l - 150 * kArcScale) < 1.5)
      ++majors;
    else if (std::abs(l - 120 * kArcScale) < 1.5)
      ++middles;
    else if (std::abs(l - 75 * kArcScale) < 1.5)
      ++minors;
  }
  EXPECT_EQ(majors, 4);
  EXPECT_EQ(middles, 3);
  EXPECT_EQ(minors, 27);
  // "0" at the left end, "3" at the right.
  const gditest::DrawnText* zero = pic.g.FindText("0");
  const gditest::DrawnText* three = pic.g.FindText("3");
  ASSERT_TRUE(zero != nullptr && three != nullptr);
  EXPECT_LT(zero->box.X, three->box.X);
  // The pointer, in its own colour.
  EXPECT_FALSE(Segments(pic.g, kRed).empty());
}

TEST(MetersTest, EachScaleSpansTheWholeArcWithItsOwnCount) {
  CDrawObject_Physics_Electrics_ArcMeter meter;
  meter.m_Meter.scales[METER_INNER].bOn = 1;
  meter.m_Meter.scales[METER_INNER].nMajorCount = 5;
  meter.m_Meter.nGap = 400;
  ArcPicture pic(meter);
  const ArcMeterCircle& a = pic.circle;
  ASSERT_TRUE(a.IsArc());
  std::vector<double> outer, inner;
  for (const gditest::DrawnPath& t : Segments(pic.g, 0xFF000000)) {
    const double l = Distance(t.points[0].x, t.points[0].y, t.points[1].x, t.points[1].y);
    if (std::abs(l - 150 * kArcScale) > 1.5) continue;
    const double mx = (t.points[0].x + t.points[1].x) / 2.0, my = (t.points[0].y + t.points[1].y) / 2.0;
    const double ang = AngleOfLineF(a.cx, a.cy, mx, my);
    (DistanceF(a.cx, a.cy, mx, my) > a.R ? outer : inner).push_back(ang);
  }
  ASSERT_EQ(outer.size(), 4u);
  ASSERT_EQ(inner.size(), 6u);
  for (std::vector<double>* v : {&outer, &inner}) {
    EXPECT_NEAR(*std::min_element(v->begin(), v->end()), a.raw0, 0.02);
    EXPECT_NEAR(*std::max_element(v->begin(), v->end()), a.raw1, 0.02);
  }
  const std::vector<std::string> texts = TextsOf(pic.g);
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "2", "3", "0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
}

TEST(MetersTest, TheScalePageSetsDivisionHeightsAndDropsLabels) {
  CDrawObject_Physics_Electrics_ArcMeter meter;
  CArcPage page;
  meter.GetPropertyData(0, &page);
  EXPECT_FLOAT_EQ(page.m_fMajorHeight[METER_OUTER], 1.5f);
  EXPECT_EQ(page.m_nLabelSize[METER_OUTER], 14);
  page.m_fMajorHeight[METER_OUTER] = 2.0f;
  page.m_nLabelSize[METER_OUTER] = 0;  // "不标注"
  EXPECT_TRUE(meter.SetPropertyData(0, &page));
  EXPECT_EQ(meter.m_Meter.scales[METER_OUTER].nMajorHeight, 200);
  EXPECT_EQ(meter.m_nMiddleHeight[METER_OUTER], 160);
  EXPECT_EQ(meter.m_nMinorHeight[METER_OUTER], 100);
  EXPECT_EQ(meter.m_nMiddleHeight[METER_INNER], 120);  // the inner scale keeps its own
  auto again = Reloaded(meter);
  EXPECT_EQ(again->m_nMiddleHeight[METER_OUTER], 160);
  EXPECT_EQ(again->m_Meter.scales[METER_OUTER].nLabelSize, 0);
  ArcPicture pic(*again);
  EXPECT_TRUE(pic.g.Texts().empty());
}

TEST(MetersTest, ZeroCountsFromAFileDrawWithinThePageRanges) {
  CDrawObject_Physics_Electrics_ArcMeter meter;
  for (tagMeterScale& s : meter.m_Meter.scales) {
    s.bOn = 1;
    s.nMajorCount = 0;
    s.nMiddleCount = 0;
    s.nMinorCount = 0;
    s.nDecimals = 200;
  }
  meter.m_Meter.nLinesBetween = METER_LINES_MINOR;
  auto again = Reloaded(meter);
  EXPECT_EQ(again->m_Meter.scales[METER_OUTER].nMajorCount, 0);  // kept as read
  ArcPicture pic(*again);
  // One major step per scale: two labels each, six decimals at most.
  ASSERT_EQ(pic.g.Texts().size(), 4u);
  EXPECT_EQ(pic.g.Texts()[1].text, "1.000000");
}

TEST(MetersTest, ThePointerTipStaysOnTheArcAndKeepsItsFraction) {
  CDrawObject_Physics_Electrics_ArcMeter meter;
  meter.m_x = meter.m_y = 0;
  meter.MakeAbsolutePoints();
  POINT* w = meter.m_pWorkPoints;
  const double L = Distance(w[3].x, w[3].y, w[4].x, w[4].y);
  // Past the left end: the tip stops on it, the pointer keeps its length.
  Drag(meter, 3, -3000, 1000);
  EXPECT_NEAR(w[3].x, 0, 2);
  EXPECT_NEAR(w[3].y, 401, 2);
  EXPECT_NEAR(Distance(w[3].x, w[3].y, w[4].x, w[4].y), L, 2);
  // Past the right end.
  Drag(meter, 3, 6000, 0);
  EXPECT_NEAR(w[3].x, 3000, 2);
  EXPECT_NEAR(w[3].y, 401, 2);

  // Moving an end of the arc keeps the pointer at its fraction (three quarters from the
  // right end) of the new arc, on it.
  CDrawObject_Physics_Electrics_ArcMeter moved;
  moved.m_x = moved.m_y = 0;
  moved.MakeAbsolutePoints();
  POINT* p = moved.m_pWorkPoints;
  Drag(moved, 1, 0, 1200);
  const ArcMeterCircle a(p);
  ASSERT_TRUE(a.IsArc());
  EXPECT_NEAR(DistanceF(a.cx, a.cy, p[3].x, p[3].y), a.R, 2);
  EXPECT_NEAR(NormalizeAngle(AngleOfLineF(a.cx, a.cy, p[3].x, p[3].y) - a.a0, 1) / a.w, 0.75, 0.002);

  // The inner end dragged past the centre parks on the centre.
  CDrawObject_Physics_Electrics_ArcMeter inner;
  inner.m_x = inner.m_y = 0;
  inner.MakeAbsolutePoints();
  POINT* q = inner.m_pWorkPoints;
  const ArcMeterCircle c(q);
  Drag(inner, 4, 1500, 3500);
  EXPECT_NEAR(q[4].x, c.cx, 1);
  EXPECT_NEAR(q[4].y, c.cy, 1);
}

TEST(MetersTest, PointsInALineDrawAndHitAsSegments) {
  CDrawObject_Physics_Electrics_ArcMeter meter;
  meter.m_pPoints[0] = POINT{0, 0};
  meter.m_pPoints[1] = POINT{3000, 0};
  meter.m_pPoints[2] = POINT{1500, 0};
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&meter, 1000, 1000);
  gditest::RecordingGraphics g(400);
  meter.Render(&g);
  EXPECT_EQ(g.Strokes().size(), 2u) << g.Describe();
  EXPECT_TRUE(g.Texts().empty());
  const CPoint mid = engine.ToCanvas(1000 + 2200, 1000);
  EXPECT_TRUE(meter.HitTest(mid.x, mid.y));
  EXPECT_FALSE(meter.HitTest(mid.x, mid.y + 20));
  // A real arc is hit on its scale band but not at its centre.
  CDrawObject_Physics_Electrics_ArcMeter arc;
  engine.Place(&arc, 1000, 1000);
  const CPoint top = engine.ToCanvas(1000 + 1500, 1000 - 100);
  const CPoint centre = engine.ToCanvas(1000 + 1500, 1000 + 3000);
  EXPECT_TRUE(arc.HitTest(top.x, top.y));
  EXPECT_FALSE(arc.HitTest(centre.x, centre.y));
  // Along the pointer, between its ends.
  const CPoint along = engine.ToCanvas(1000 + (723 + 1111) / 2, 1000 + (102 + 1350) / 2);
  EXPECT_TRUE(arc.HitTest(along.x, along.y));
}

}  // namespace

}  // namespace meters_test
