// The sound wave and the tuning fork: the sound wave's construction, arcs, spacing page and
// chunk, handle drags, hit test and bounds; the fork's outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/acoustics.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"
#include "tests/support/seedcorpus.h"

namespace acoustics_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;

struct CGapPage : CObject, CWaveGapPageRecord {};

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// The radius of a recorded arc about (cx, cy): the distance of its start (its other points
// are curve controls, off the arc).
double RadiusOf(const gditest::DrawnPath& p, int cx, int cy) {
  return p.points.empty() ? 0 : Distance(cx, cy, p.points.front().x, p.points.front().y);
}

TEST(AcousticsTest, ANewSoundWaveOpensUpwardsFromItsSource) {
  CDrawObject_Physics_Acoustics_Sound_Wave wave;
  EXPECT_EQ(wave.GetObjectType(), 3401);
  ASSERT_EQ(wave.GetPointCount(), 3);
  const POINT want[3] = {{2000, 2237}, {0, 1237}, {4000, 1237}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wave.m_pPoints[i].x, want[i].x) << i;
    EXPECT_EQ(wave.m_pPoints[i].y, want[i].y) << i;
  }
  EXPECT_EQ(wave.m_nHeight, 2237);
  EXPECT_EQ(wave.GetPoints(nullptr, -1, nullptr, nullptr), 0);
  UINT captions[4] = {};
  EXPECT_EQ(wave.GetPropertyPages(nullptr, captions), 2);
  EXPECT_EQ(captions[0], 9801u);
  EXPECT_EQ(captions[1], 9812u);
  // Its handles are the two ends of the outermost arc.
  CArray<CPoint, CPoint> handles;
  ASSERT_EQ(wave.GetHandlePoints(&handles), 2);
  EXPECT_EQ(handles[0], CPoint(0, 1237));
  EXPECT_EQ(handles[1], CPoint(4000, 1237));
  // The bounds: the sector reaches up but not left, right or down, so those sides close in
  // on the points.
  wave.m_x = wave.m_y = 0;
  wave.MakeAbsolutePoints();
  CRect rc;
  wave.GetOutlineBounds(rc);
  EXPECT_EQ(rc, CRect(0, 2237 - 2237, 4000, 2237));
  // A sector that turns past the left (ends below the source on both sides) keeps the left.
  wave.m_pWorkPoints[1] = POINT{2000 - 2000, 2237 + 1000};
  wave.m_pWorkPoints[2] = POINT{2000 + 2000, 2237 + 1000};
  wave.GetOutlineBounds(rc);
  EXPECT_EQ(rc.left, 2000 - 2237);
  EXPECT_EQ(rc.bottom, 2237 + 1000);
}

TEST(AcousticsTest, TheSpacingPageStoresHundredthsAndOnlyChangesAreSaved) {
  struct Case {
    double dTyped;
    WORD nStored;
    bool bChunk;
  } cases[] = {{3.0, 300, false}, {2.5, 250, true}, {0.5, 50, true}, {10.0, 1000, true}};
  for (const Case& c : cases) {
    CDrawObject_Physics_Acoustics_Sound_Wave wave;
    CGapPage page;
    wave.GetPropertyData(1, &page);
    EXPECT_DOUBLE_EQ(page.m_dGap, 3.0);
    page.m_dGap = c.dTyped;
    EXPECT_TRUE(wave.SetPropertyData(1, &page));
    EXPECT_EQ(wave.m_nSpacing, c.nStored) << c.dTyped;
    EXPECT_EQ(PropertyTags(wave), c.bChunk ? std::vector<WORD>{2310} : std::vector<WORD>{}) << c.dTyped;
    EXPECT_EQ(Reloaded(wave)->m_nSpacing, c.nStored);
  }
  // A dot radius of its own is stored as well.
  CDrawObject_Physics_Acoustics_Sound_Wave dot;
  dot.m_nDotRadius = 80;
  EXPECT_EQ(PropertyTags(dot), std::vector<WORD>{2310});
  EXPECT_EQ(Reloaded(dot)->m_nDotRadius, 80);
  // Another class's chunk is not its own.
  CMemFile f;
  EXPECT_EQ(dot.LoadProperty(&f, 2460, 0), 0);
}

TEST(AcousticsTest, ArcsStepInwardsFromTheOuterRadiusDownToTheSource) {
  // At 100 % the default spacing of 3 mm is 11 pixels.
  const int s = CDrawObject::DefaultHimetricToPixels(300);
  ASSERT_EQ(s, 11);
  // The innermost arc has radius D mod s: 0 for a multiple of the spacing, which leaves
  // nothing to see, so the smallest visible arc is then one spacing out.
  struct Case {
    int D;
    size_t nVisible;
    double innermost;
  } cases[] = {{66, 6, 11}, {70, 7, 4}};
  for (const Case& c : cases) {
    CDrawObject_Physics_Acoustics_Sound_Wave wave;
    const POINT d[3] = {{200, 200}, {200 - c.D, 200}, {200 + c.D, 200}};  // a half circle upwards
    gditest::RecordingGraphics g(400);
    wave.Draw(&g, d);
    std::vector<double> radii;
    for (const gditest::DrawnPath& p : g.Strokes()) radii.push_back(RadiusOf(p, 200, 200));
    ASSERT_EQ(radii.size(), c.nVisible) << g.Describe();
    std::sort(radii.begin(), radii.end());
    EXPECT_NEAR(radii.front(), c.innermost, 1.0) << c.D;
    EXPECT_NEAR(radii.back(), c.D, 1.0);
    for (size_t i = 1; i < radii.size(); ++i) EXPECT_NEAR(radii[i] - radii[i - 1], s, 1.0);
    // Every arc opens upwards: no point below the source.
    for (const gditest::DrawnPath& p : g.Strokes())
      for (const POINT& q : p.points) EXPECT_LE(q.y, 201) << p.Describe();
  }
}

TEST(AcousticsTest, StoredZeroSpacingAndDotStillDraw) {
  // A spacing of 0 (or any below half a millimetre) is drawn half a millimetre apart; at 25 %
  // that is under a pixel and drawn one pixel apart.
  for (double dScale : {96.0 / 2540.0, 96.0 / 2540.0 / 4}) {
    geomtest::CGeomTestEngine engine(dScale);
    CDrawObject_Physics_Acoustics_Sound_Wave wave;
    wave.m_nSpacing = 0;
    wave.m_nDotRadius = 0;
    auto again = Reloaded(wave);
    engine.Place(again.get(), 0, 0);
    gditest::RecordingGraphics g(400);
    again->Render(&g);
    const int D = (int)Distance(0, 0, engine.HimetricToPixels(2000), engine.HimetricToPixels(1000));
    const int step = std::max(1, engine.HimetricToPixels(50));
    EXPECT_NEAR((double)g.Strokes().size(), D / step + 1, 2) << dScale;
  }
}

TEST(AcousticsTest, DraggingOneEndSetsTheRadiusOfBoth) {
  CDrawObject_Physics_Acoustics_Sound_Wave wave;
  wave.m_x = wave.m_y = 0;
  wave.MakeAbsolutePoints();
  const POINT* w = wave.m_pWorkPoints;
  const double b2 = AngleOfLine(w[0].x, w[0].y, w[2].x, w[2].y);
  // Handle 0 (point 1) outwards along its own direction by about 1000.
  Drag(wave, 0, -894, -447);
  const double f = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
  EXPECT_NEAR(f, 2236 + 1000, 2);
  EXPECT_NEAR(Distance(w[0].x, w[0].y, w[2].x, w[2].y), f, 2);
  EXPECT_NEAR(AngleOfLine(w[0].x, w[0].y, w[2].x, w[2].y), b2, 1e-3);
  EXPECT_EQ(w[0].x, 2000);  // the source stays
  EXPECT_EQ(w[0].y, 2237);
  // Handle 1 (point 2) inwards: point 1 follows.
  Drag(wave, 1, -500, 0);
  EXPECT_NEAR(Distance(w[0].x, w[0].y, w[1].x, w[1].y), Distance(w[0].x, w[0].y, w[2].x, w[2].y), 2);
}

TEST(AcousticsTest, TheWholeDiscAboutTheSourceIsHit) {
  geomtest::CGeomTestEngine engine(96.0 / 2540.0);
  CDrawObject_Physics_Acoustics_Sound_Wave wave;
  engine.Place(&wave, 1000, 1000);
  const CPoint c = engine.ToCanvas(1000 + 2000, 1000 + 2237);
  const int r = engine.HimetricToPixels(2236);
  EXPECT_TRUE(wave.HitTest(c.x, c.y));
  EXPECT_TRUE(wave.HitTest(c.x, c.y + r / 2));      // below the source, outside the sector
  EXPECT_TRUE(wave.HitTest(c.x + r - 2, c.y + 2));  // right of the sector
  // The disc grows by half the pixel size of a tenth of the radius (and the line) and 2.
  const int grow = engine.HimetricToPixels(25 + 2236 / 10) / 2 + 2;
  EXPECT_TRUE(wave.HitTest(c.x, c.y + r + grow - 2));
  EXPECT_FALSE(wave.HitTest(c.x, c.y + r + grow + 3));
  EXPECT_FALSE(wave.HitTest(c.x + r + grow + 3, c.y));
}

TEST(AcousticsTest, TheForkIsOneClosedOutlineAndNothingForANegativeFrame) {
  CDrawObject_Physics_Acoustics_Tuning_Fork fork;
  EXPECT_EQ(fork.GetObjectType(), 3402);
  EXPECT_EQ(fork.m_nWidth, 4000);
  EXPECT_EQ(fork.m_nHeight, 2000);
  EXPECT_TRUE(PropertyTags(fork).empty());
  fork.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  fork.m_FillStyle.m_crColor = 0xFF808080;
  const POINT d[4] = {{10, 10}, {210, 10}, {210, 110}, {10, 110}};
  gditest::RecordingGraphics g(300);
  fork.Draw(&g, d);
  ASSERT_EQ(g.Paths().size(), 2u) << g.Describe();
  EXPECT_FALSE(g.Paths()[0].bStroke);
  EXPECT_TRUE(g.Paths()[1].bStroke);
  EXPECT_TRUE(g.Paths()[1].bClosed);
  // It spans its frame: prong tops at the top edge, the stem's foot at the bottom.
  LONG top = 1000, bottom = 0, left = 1000, right = 0;
  for (const POINT& p : g.Paths()[1].points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  EXPECT_NEAR(top, 12, 3);  // the prongs' tops are rounded below the frame's top
  EXPECT_EQ(bottom, 110);
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 210);
  const POINT flipped[2][4] = {{{210, 10}, {10, 10}, {10, 110}, {210, 110}},
                               {{10, 110}, {210, 110}, {210, 10}, {10, 10}}};
  for (const auto& bad : flipped) {
    gditest::RecordingGraphics none(300);
    fork.Draw(&none, bad);
    EXPECT_TRUE(none.Paths().empty());
  }
}

}  // namespace

}  // namespace acoustics_test
