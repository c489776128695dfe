// The water drop, the spoons, the trough and the dishes: their stations recorded from one
// drawing at two frame sizes, the trough's highlights following its 3-D line, and the watch
// glass bulging below its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/drawcontext.h"
#include "objects/chemistry/dishes.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace dishes_test {

namespace {

// The corners run clockwise from the top left. The offset of 10 is the one At adds, so expected
// stations are written relative to the frame's own corner.
std::vector<POINT> Frame(int w, int h) { return {{10, 10}, {10 + w, 10}, {10 + w, 10 + h}, {10, 10 + h}}; }

POINT At(int x, int y) { return POINT{10 + x, 10 + y}; }

// The box of a stroke's points, control points included.
CRect BoxOf(const gditest::DrawnPath& d) {
  // Starts inverted, so the first point sets all four sides. A path without points keeps the
  // inverted box, with a negative width and height.
  CRect rc(1 << 20, 1 << 20, -(1 << 20), -(1 << 20));
  for (const POINT& p : d.points) {
    rc.left = std::min(rc.left, p.x);
    rc.top = std::min(rc.top, p.y);
    rc.right = std::max(rc.right, p.x);
    rc.bottom = std::max(rc.bottom, p.y);
  }
  return rc;
}

TEST(TroughTest, TheRimEllipsesAreThreeEighthsOfTheHeightWhateverTheWidth) {
  for (int W : {100, 300, 600}) {
    for (int H : {80, 160}) {
      SCOPED_TRACE(testing::Message() << W << " x " << H);
      CDrawObject_Chemistry_Flume t;
      gditest::RecordingGraphics g(1024);
      // The temporary vector lives until this statement ends, long enough for Draw to read the
      // corners.
      t.Draw(&g, Frame(W, H).data());
      // The first stroke is the outer rim ellipse, across the whole width.
      ASSERT_FALSE(g.Strokes().empty());
      const CRect rim = BoxOf(g.Strokes().front());
      // For H = 80 the rim is 30 high and d is 15, so the walls start at the ellipse's mid-height.
      EXPECT_EQ(rim.Height(), 3 * H / 8);
      EXPECT_EQ(rim.Width(), W);
      EXPECT_EQ(rim.top, 10);
      // The outer walls from d to the height less d.
      const int d = 3 * H / 16;
      EXPECT_TRUE(g.HasSegment(At(0, d), At(0, H - d)));
      EXPECT_TRUE(g.HasSegment(At(W, d), At(W, H - d)));
    }
  }
}

TEST(TroughTest, TheHighlightsFollowTheThreeDLineAndTheBackgroundTheInside) {
  // Here d is 37. The left highlight runs at x = 15 from 77 to 163, the right one at x = 263 from
  // 103 to 166.
  const int W = 300, H = 200, d = 3 * H / 16;
  CDrawObject_Chemistry_Flume t;
  // A colour of its own lets the highlights be counted apart from the other outlines.
  t.m_ShadingStyle.m_crColor = 0xFF00A000;
  gditest::RecordingGraphics g(1024);
  t.Draw(&g, Frame(W, H).data());
  int nHighlights = 0;
  for (const gditest::DrawnPath& p : g.Strokes()) nHighlights += p.color == 0xFF00A000;
  EXPECT_EQ(nHighlights, 4);
  EXPECT_TRUE(g.HasSegment(At(W / 20, d + H / 5), At(W / 20, H - d)));
  EXPECT_TRUE(g.HasSegment(At(W - W / 8, d + H / 3), At(W - W / 8, H - d + H / 60)));
  EXPECT_EQ(std::count_if(g.Paths().begin(), g.Paths().end(), [](const gditest::DrawnPath& p) { return !p.bStroke; }),
            0)
      << "no background fill, no inside";
  // A 3-D line without a pen: no highlights, the other outlines stay.
  t.m_ShadingStyle.m_nDash = 5;
  t.m_FillStyle = ApparatusSolidFill(0xFFE0E0E0);
  // A fresh recorder keeps the two drawings' counts apart, so they can be compared.
  gditest::RecordingGraphics h(1024);
  t.Draw(&h, Frame(W, H).data());
  EXPECT_EQ(h.Strokes().size(), g.Strokes().size() - 4);
  // Paths holds fills and strokes together, so the difference is the number of fills.
  EXPECT_EQ(h.Paths().size() - h.Strokes().size(), 1u) << "the inside filled";
}

TEST(DishTest, TheEvaporatingDishsRimsAndBowlStandAtTheirStationsAtTwoSizes) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    // At k = 1 the inset i is 2 and the stations s04, s055 and s06 are 40, 55 and 60; at k = 2
    // they are 5, 80, 110 and 120.
    const int W = 250 * k, H = 100 * k, i = H / 40;
    const int s04 = H / 2 - H / 10, s055 = H / 2 + H / 20, s06 = H / 2 + H / 10;
    CDrawObject_Chemistry_Evaporation_Dish dish;
    gditest::RecordingGraphics g(1024);
    dish.Draw(&g, Frame(W, H).data());
    EXPECT_TRUE(g.HasPath({At(0, s04), At(0, H), At(W, H), At(W, s04)})) << g.Describe();
    bool bOuter = false, bInner = false;
    for (const gditest::DrawnPath& p : g.Strokes())
      for (size_t j = 0; j + 3 < p.points.size(); ++j) {
        // Four neighbouring points make one cubic curve: start, two controls, end. The window
        // slides because the curve may sit anywhere in a longer path.
        const POINT* q = &p.points[j];
        auto is = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
        bOuter |= is(q[0], At(W / 6, s06)) && is(q[1], At(W / 8, s06)) && is(q[2], At(0, s055)) && is(q[3], At(0, s04));
        // The inner curve is inset by i, but its end stays at the rim's height. Its first control,
        // q[1], is not compared.
        bInner |= is(q[0], At(W / 6 + i, s06 - i)) && is(q[2], At(i, s055 - i)) && is(q[3], At(i, s04));
      }
    EXPECT_TRUE(bOuter);
    EXPECT_TRUE(bInner);
  }
}

TEST(DishTest, TheWatchGlassBulgesBelowItsFrameAndItsBoundsReachThere) {
  const int W = 300, H = 100, e = H / 2 - H / 10, t = 2 * (H / 10);
  CDrawObject_Chemistry_Surface_Dish glass;
  gditest::RecordingGraphics g(1024);
  glass.Draw(&g, Frame(W, H).data());
  // Three joined cubics: the rim's upper and lower halves, then the bowl. With e = 40 and t = 20
  // the bowl's controls lie at 120, and the curve between them dips to (2 * 40 + 6 * 120) / 8 =
  // 100.
  EXPECT_TRUE(g.HasPath({At(0, e), At(0, 0), At(W, 0), At(W, e), At(W, 2 * e), At(0, 2 * e), At(0, e), At(0, H + t),
                         At(W, H + t), At(W, e)}))
      << g.Describe();
  CRect frame, bounds;
  glass.GetRect(frame);
  glass.GetDrawBounds(bounds);
  // Measured on the object's own frame, not on the 300 x 100 points drawn above, hence m_nHeight.
  EXPECT_GE(bounds.bottom - frame.bottom, glass.m_nHeight / 5);
}

TEST(DropAndSpoonTest, TheDropIsSlightlyAsymmetricAndTheSpoonsStandAtTheirStations) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int W = 60 * k, H = 60 * k;
    CDrawObject_Chemistry_Water_Drop drop;
    gditest::RecordingGraphics g(512);
    drop.Draw(&g, Frame(W, H).data());
    // The left control at 10/24 of the width, the right one at W - 12/24 of it.
    EXPECT_TRUE(g.HasPath({At(W / 2, 0), At(10 * W / 24, 0), At(-(W / 6), H), At(W / 2, H), At(W + W / 6, H),
                           At(W - 12 * W / 24, 0), At(W / 2, 0)}))
        << g.Describe();
    EXPECT_EQ(g.Strokes().front().color, 0xFF0000FFu) << "drawn in blue";

    const int SW = 60 * k, SH = 300 * k, a = SH / 14;
    CDrawObject_Chemistry_Burning_Spoon spoon;
    gditest::RecordingGraphics s(1024);
    spoon.Draw(&s, Frame(SW, SH).data());
    EXPECT_TRUE(s.HasSegment(At(SW, 0), At(SW, SH - a))) << "the handle down the right side";
    // At k = 1, a is 21, so this is (15, 285), while the handle ends at 279.
    const POINT front = At(SW / 4, SH - 3 * a / 4);
    bool bRim = false;
    // Ten points are a start and three cubics. Points 7 and 8 are the last one's controls, and
    // point 9 must meet the handle's lower end.
    for (const gditest::DrawnPath& p : s.Strokes())
      bRim |= p.points.size() == 10 && p.points[7].x == front.x && p.points[8].y == front.y &&
              p.points[9].x == 10 + SW && p.points[9].y == 10 + SH - a;
    EXPECT_TRUE(bRim) << s.Describe();

    const int DW = 250 * k, DH = 300 * k;
    CDrawObject_Chemistry_Drug_Spoon scoop;
    gditest::RecordingGraphics m(1024);
    scoop.Draw(&m, Frame(DW, DH).data());
    // The point at DW / 4 stands twice because the first cubic's end is also the second one's
    // first control.
    EXPECT_TRUE(m.HasPath({At(DW / 6, 5 * DH / 6), At(DW / 20, 5 * DH / 6 - DH / 60), At(DW / 20, DH - DH / 14),
                           At(DW / 4, DH - DH / 7), At(DW / 4, DH - DH / 7), At(2 * DW / 5, 3 * DH / 4),
                           At(DW / 6, 5 * DH / 6)}))
        << "the scoop's hollow";
    // Stops the test here if nothing was drawn, since front() needs a stroke.
    ASSERT_FALSE(m.Strokes().empty());
    EXPECT_EQ(m.Strokes().front().points.front().x, 10 + DW - DW / 10);
  }
}

}  // namespace

}  // namespace dishes_test
