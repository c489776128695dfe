// The iron stand, the clamps and the ring: their adjust handles dragged as tables of cases, and
// their pictures recorded from one drawing at two frame sizes and checked at their stations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/drawcontext.h"
#include "objects/chemistry/ironstand.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace ironstand_test {

namespace {

using Stand = CDrawObject_Chemistry_Hob_Desk;
using Clamp = CDrawObject_Chemistry_Iron_Clamp;
using Ring = CDrawObject_Chemistry_Iron_Ring_Asbestine_Net;

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) { geomtest::MoveHandleBy(o, nHandle, dx, dy); }

const POINT* Work(const CGeometryObject& o) { return o.m_pWorkPoints; }

TEST(IronStandTest, TheBaseLevelStopsAtTheFramesMiddleAndBottom) {
  struct Case {
    int dy, y;
  } cases[] = {{-3000, 2000}, {-1000, 2600}, {300, 3900}, {900, 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dy);
    Stand s;
    Drag(s, 4, 50, c.dy);
    EXPECT_EQ(Work(s)[4].y, c.y);
    EXPECT_EQ(Work(s)[4].x, 1500) << "the base level moves up and down only";
  }
}

TEST(IronStandTest, TheRodTopStopsOneBaseHeightAboveTheBaseAndTheFrameFollowsIt) {
  // The base is 400 high (its top at 3600): the rod's top goes no lower than 3200.
  struct Case {
    int dy, y;
  } cases[] = {{-500, -500}, {1000, 1000}, {3199, 3199}, {3500, 3200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dy);
    Stand s;
    Drag(s, 5, 0, c.dy);
    const POINT* p = Work(s);
    EXPECT_EQ(p[5].y, c.y);
    EXPECT_EQ(p[0].y, c.y);
    EXPECT_EQ(p[1].y, c.y);
    // Handles 6 and 7 at a half and a third of the frame's height.
    EXPECT_EQ(p[6].y, (4000 + c.y) / 2);
    EXPECT_EQ(p[7].y, (4000 + 2 * c.y) / 3);
  }
}

TEST(IronStandTest, ThicknessAndMoverHandlesChangeOnlyTheRod) {
  Stand s;
  Drag(s, 6, 40, 70);
  EXPECT_EQ(Work(s)[6].x, 700);
  EXPECT_EQ(Work(s)[6].y, 1200);
  EXPECT_EQ(Work(s)[5].x, 600);
  Drag(s, 7, 250, 90);
  EXPECT_EQ(Work(s)[5].x, 850);
  EXPECT_EQ(Work(s)[6].x, 950);
  EXPECT_EQ(Work(s)[7].x, 850);
  EXPECT_EQ(Work(s)[7].y, 1800);
  EXPECT_EQ(Work(s)[4].x, 1500);
}

TEST(IronStandTest, ACornerDragScalesTheBaseAndKeepsTheRodsPlaceAndThickness) {
  // The frame 3000 x 4000: base 400 high, rod at 600 (a fifth), 60 thick on each side.
  struct Case {
    int h, dx, dy;
    int left, top, right, bottom;
  } cases[] = {
      {2, 600, 1000, 0, 0, 3600, 5000},     {1, 600, -1000, 0, -1000, 3600, 4000},
      {3, -600, 1000, -600, 0, 3000, 5000}, {0, -600, -1000, -600, -1000, 3000, 4000},
      {2, -1500, -2000, 0, 0, 1500, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "handle " << c.h << " by " << c.dx << "," << c.dy);
    Stand s;
    Drag(s, c.h, c.dx, c.dy);
    const POINT* p = Work(s);
    ASSERT_EQ(p[0].x, c.left);
    ASSERT_EQ(p[0].y, c.top);
    ASSERT_EQ(p[2].x, c.right);
    ASSERT_EQ(p[2].y, c.bottom);
    const int W = c.right - c.left, H = c.bottom - c.top;
    // The base is a tenth of the height, as when made.
    EXPECT_EQ(p[3].y - p[4].y, H / 10);
    // The rod a fifth into the frame, as thick as before, its top on the top edge.
    EXPECT_EQ(p[5].x - p[0].x, W / 5);
    EXPECT_EQ(p[6].x - p[5].x, 60);
    EXPECT_EQ(p[7].x, p[5].x);
    EXPECT_EQ(p[5].y, c.top);
    // Handles 6 and 7 at a third and a half of the rod's length below its top.
    const int L = p[4].y - p[5].y;
    EXPECT_EQ(p[6].y, p[5].y + L / 3);
    EXPECT_EQ(p[7].y, p[5].y + L / 2);
  }
}

// The stand's device points at (10, 10), w x h, with its handles where they are made.
std::vector<POINT> StandPoints(int w, int h) {
  const int L = h - h / 10;
  return {{10, 10},
          {10 + w, 10},
          {10 + w, 10 + h},
          {10, 10 + h},
          {10 + w / 2, 10 + h - h / 10},
          {10 + w / 5, 10},
          {10 + w / 5 + w / 50, 10 + L / 3},
          {10 + w / 5, 10 + L / 2}};
}

TEST(IronStandTest, TheRodSocketBevelAndSlabStandAtTheirStationsAtTwoSizes) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int w = 150 * k, h = 200 * k;
    Stand s;
    s.m_RodFill = ApparatusSolidFill(0xFF123456);
    gditest::RecordingGraphics g(512);
    const std::vector<POINT> p = StandPoints(w, h);
    s.Draw(&g, p.data());
    const int c = p[5].x, d = w / 50, a = 10, b = p[4].y, gg = a + (b - a) * 59 / 60;
    const std::vector<POINT> rod = {{c - d, a},          {c + d, a},         {c + d, gg},
                                    {c + d + d / 2, gg}, {c + d + d / 2, b}, {c - d - d / 2, b},
                                    {c - d - d / 2, gg}, {c + d, gg},        {c - d, gg}};
    EXPECT_TRUE(g.HasPath(rod, false)) << g.Describe();
    EXPECT_TRUE(g.HasPath(rod));
    const int o = h / 10, m = w / 27, t = w / 36, q = w / 4, u = o * 4 / 19, v = o * 27 / 76;
    const int E = b + u, F = E + o - u;
    EXPECT_TRUE(g.HasPath({{10 + m + t, b}, {10 + w - m - t, b}, {10 + w - m, E}, {10 + m, E}}));
    EXPECT_TRUE(g.HasPath({{10, E},
                           {10 + w, E},
                           {10 + w, F},
                           {10 + w - q, F},
                           {10 + w - q - t, F - v},
                           {10 + q + t, F - v},
                           {10 + q, F},
                           {10, F}}));
    // The rod is filled with its own fill, before any outline.
    ASSERT_FALSE(g.Paths().empty());
    EXPECT_FALSE(g.Paths().front().bStroke);
    EXPECT_EQ(g.Paths().front().color, 0xFF123456u);
  }
}

// ---- Clamp and ring ----

TEST(IronClampTest, TheArmsEndNeverPassesTheJawCentreAndStays80InsideTheEdge) {
  // Frame 0..1000, jaw centre 333, arm end 667; mirrored: the frame from 1000 to 0.
  for (bool bMirrored : {false, true}) {
    SCOPED_TRACE(bMirrored);
    Clamp c;
    POINT* p = c.m_pWorkPoints;
    if (bMirrored)
      for (int i = 0; i < 6; ++i) p[i].x = 1000 - p[i].x;
    const int s = bMirrored ? -1 : 1, centre = p[5].x;
    // Toward the jaw, again and again: each step stops at most half way to the centre.
    for (int i = 0; i < 20; ++i) {
      const int before = p[4].x;
      Drag(c, 4, -s * 5000, 0);
      EXPECT_EQ(p[4].x, centre + (before - centre) / 2);
      EXPECT_GE(s * (p[4].x - centre), 0) << "past the jaw's centre";
    }
    // Away from it: 80 inside the boss side.
    Drag(c, 4, s * 5000, 0);
    EXPECT_EQ(p[4].x, bMirrored ? p[1].x + 80 : p[1].x - 80);
    EXPECT_EQ(p[4].y, 0) << "the arm's end moves sideways only";
  }
}

TEST(IronClampTest, TheRingsGauzeEndMovesWithoutALimit) {
  Ring r;
  Drag(r, 4, 5000, 0);
  EXPECT_EQ(Work(r)[4].x, 2000 - 2000 / 3 + 5000);
  Drag(r, 4, -9000, 0);
  EXPECT_EQ(Work(r)[4].x, 2000 - 2000 / 3 - 4000);
}

TEST(IronClampTest, ACornerDragKeepsTheArmAndJawInTheirRelativePlaces) {
  struct Case {
    int h, dx, dy;
    int x4, y4, x5, y5;
  } cases[] = {
      // Frame 1000 x 300: arm end 667, jaw 333 at half height.
      {2, 1000, 100, 1334, 0, 666, 200},
      {1, 1000, -100, 1334, -100, 666, 100},
      {3, -1000, 100, -1000 + 1334, 0, -1000 + 666, 200},
      {0, -500, -300, -500 + 1000, -300, -500 + 499, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    Clamp k;
    Drag(k, c.h, c.dx, c.dy);
    EXPECT_EQ(Work(k)[4].x, c.x4);
    EXPECT_EQ(Work(k)[4].y, c.y4);
    EXPECT_EQ(Work(k)[5].x, c.x5);
    EXPECT_EQ(Work(k)[5].y, c.y5);
  }
}

// The clamp's device points at (10, 10), w x h, its handles where they are made.
std::vector<POINT> ClampPoints(int w, int h, int y4) {
  return {{10, 10}, {10 + w, 10}, {10 + w, 10 + h}, {10, 10 + h}, {10 + w - w / 3, 10 + y4}, {10 + w / 3, 10 + h / 2}};
}

TEST(IronClampTest, TheArmJawAndClawsStandAtTheirStationsAtTwoSizes) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int w = 200 * k, h = 60 * k, s = h / 3, hi = h - 2 * s, l = hi / 10, J = hi + 2 * l, v = J / 2;
    Clamp c;
    gditest::RecordingGraphics g(512);
    const std::vector<POINT> p = ClampPoints(w, h, 0);
    c.Draw(&g, p.data());
    const int x4 = p[4].x, x1 = 10 + w;
    EXPECT_TRUE(g.HasPath({{x1, 10},
                           {x1, 10 + h},
                           {x4, 10 + h},
                           {x4, 10 + h - s},
                           {10, 10 + h - s},
                           {10, 10 + s},
                           {x4, 10 + s},
                           {x4, 10}}))
        << g.Describe();
    // The claws start at the ring's left and reach its right over the frame's full height.
    const int t = hi + l, X = p[5].x - v + l / 2;
    bool bUpper = false, bLower = false;
    for (const gditest::DrawnPath& d : g.Strokes()) {
      for (size_t i = 0; i + 9 < d.points.size(); ++i) {
        const POINT* q = &d.points[i];
        if (q[0].x != X || q[9].x != X + t) continue;
        bUpper |= q[0].y == 10 + s && q[4].y == 10 && q[9].y == 10 + s;
        bLower |= q[0].y == 10 + h - s && q[4].y == 10 + h && q[9].y == 10 + h - s;
      }
    }
    EXPECT_TRUE(bUpper);
    EXPECT_TRUE(bLower);
  }
}

// The number of gauze arches drawn: strokes in the gauze colour, one figure each.
int Arches(Ring& r, const std::vector<POINT>& p) {
  gditest::RecordingGraphics g(512);
  r.Draw(&g, p.data());
  int n = 0;
  for (const gditest::DrawnPath& d : g.Strokes())
    if (d.color == 0xFF00A000) n += (int)(d.points.size() / 4);
  return n;
}

TEST(IronRingTest, TheGauzeShowsOneArchPerMeshWidthAndNoneWhenItCannot) {
  // The mesh width 1.6 mm is 6 device pixels at 96 per inch.
  struct Case {
    double dMesh;
    int nLength;  // from point 4 to the right end
    BYTE nDash;
    int nArches;
  } cases[] = {
      {1.6, 120, 0, 19},   // 20 mesh widths
      {1.6, 17, 0, 1},     // two and a bit
      {1.6, 11, 0, 0},     // narrower than two
      {3.2, 120, 0, 9},    // 12 pixels each
      {1.6, 120, 5, 0},    // a gauze line without a pen
      {0.0, 120, 0, 0},    // no mesh width
      {-2.0, 120, 0, 0},   // a negative one from a file
      {0.01, 120, 0, 0},   // under a device pixel
      {1e300, 120, 0, 0},  // beyond any page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dMesh << " " << c.nLength << " dash " << (int)c.nDash);
    Ring r;
    r.m_GauzeLine.m_crColor = 0xFF00A000;
    r.m_GauzeLine.m_nDash = c.nDash;
    r.m_dMeshWidth = c.dMesh;
    std::vector<POINT> p = ClampPoints(200, 30, 10);
    p[4].x = 210 - c.nLength;
    EXPECT_EQ(Arches(r, p), c.nArches);
  }
}

TEST(IronRingTest, TheBarIsTheMiddleThirdAndTheArchesStandOnItFromTheRightEnd) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int w = 200 * k, h = 30 * k, f = h - 2 * h / 3, yb = 10 + h / 3;
    Ring r;
    r.m_GauzeLine.m_crColor = 0xFF00A000;
    gditest::RecordingGraphics g(512);
    std::vector<POINT> p = ClampPoints(w, h, h / 3);
    r.Draw(&g, p.data());
    EXPECT_TRUE(g.HasPath({{10 + w, yb}, {10 + w, yb + f}, {10, yb + f}, {10, yb}})) << g.Describe();
    const int O = 6, M = 10 + w - O / 2, Q = yb - 2 * O / 3;
    bool bFirst = false;
    for (const gditest::DrawnPath& d : g.Strokes())
      if (d.color == 0xFF00A000 && d.points.size() >= 4)
        bFirst = d.points[0].x == M && d.points[0].y == yb && d.points[1].y == Q && d.points[3].x == M - O;
    EXPECT_TRUE(bFirst);
  }
}

// ---- Test-tube and rubber-tube clamps ----

TEST(TubeClampTest, APinchClamp500PixelsWideHasATopLoop132Wide) {
  CDrawObject_Chemistry_Rubber_Tube_Clamp c;
  gditest::RecordingGraphics g(1024);
  const std::vector<POINT> p = {{0, 0}, {500, 0}, {500, 900}, {0, 900}};
  c.Draw(&g, p.data());
  // The first ellipse drawn is the loop, centred at the top.
  ASSERT_FALSE(g.Strokes().empty());
  const gditest::DrawnPath loop = g.Strokes().front();
  int l = 1 << 30, r = -(1 << 30), b = 0;
  for (const POINT& q : loop.points) {
    l = std::min<int>(l, q.x);
    r = std::max<int>(r, q.x);
    b = std::max<int>(b, q.y);
  }
  EXPECT_EQ(r - l, 132);
  EXPECT_EQ(l, (500 - 132) / 2);
  EXPECT_EQ(b, 300);
}

TEST(TubeClampTest, TheHoldersGripBodyAndSpringStandAtTheirStationsAtTwoSizes) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int W = 150 * k, H = 100 * k;
    CDrawObject_Chemistry_Test_Tube_Clamp c;
    c.m_ShadingStyle.m_crColor = 0xFF00A000;
    gditest::RecordingGraphics g(512);
    const std::vector<POINT> p = {{10, 10}, {10 + W, 10}, {10 + W, 10 + H}, {10, 10 + H}};
    c.Draw(&g, p.data());
    const int e = 3 * H / 10, gy = 10 + H - e;
    EXPECT_TRUE(g.HasPath({{10, 10 + H}, {10 + W, 10 + H}, {10 + W, gy}, {10, gy}})) << g.Describe();
    // The grip's line in the 3-D colour, e/8 above the bottom.
    EXPECT_TRUE(g.HasSegment({10 + W / 10, 10 + H - e / 8}, {10 + W / 10 + 8 * W / 10, 10 + H - e / 8}));
    // The spring begins at the right jaw's notch.
    const int b = gy - H / 10 - e, n = b - 2 * e / 9;
    bool bSpring = false;
    for (const gditest::DrawnPath& d : g.Strokes())
      if (d.color == 0xFF00A000 && d.points.size() > 4)
        bSpring = d.points[0].x == 10 + W - 2 * W / 5 && d.points[0].y == n && d.points[1].x == 10 + W - 2 * W / 8;
    EXPECT_TRUE(bSpring);
  }
}

}  // namespace

}  // namespace ironstand_test
