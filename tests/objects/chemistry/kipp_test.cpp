// The gas generator and the condenser: their integer geometry as recorded from one drawing at
// two sizes, the generator's drawn width, its level handles and width limit, each part switch
// hiding only its part, drag feedback without any fill, the repaint bounds covering all that
// is drawn, and a sheet of both with the shell diagram at 100 % and 200 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/chemistry/condenser.h"
#include "objects/chemistry/elementelectron.h"
#include "objects/chemistry/kipp.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace kipp_test {

namespace {

using Kipp = CDrawObject_Chemistry_Elicitation;
using Condenser = CDrawObject_Chemistry_Prolong;
using Element = CDrawObject_Chemistry_Element_Electron;

// The offsets are relative, so drags made one after another on the same object add up. The width
// test relies on this when it narrows a frame that it has first tried to widen.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) { geomtest::MoveHandleBy(o, nHandle, dx, dy); }

// The device frame at (10, 10), w x h, with the levels at the construction's fractions.
std::vector<POINT> Frame(int w, int h, int nCount) {
  // The points run clockwise from the top left corner. A count of 4 gives the bare frame for the
  // condenser; 6 adds the lower level as point 4 and the globe's level as point 5. With h = 333
  // the levels lie at y = 10 + 291 = 301 and 10 + 83 = 93.
  std::vector<POINT> p = {{10, 10}, {10 + w, 10}, {10 + w, 10 + h}, {10, 10 + h}};
  if (nCount > 4) p.push_back({10 + w / 2, 10 + 7 * h / 8});
  if (nCount > 5) p.push_back({10 + w / 2, 10 + h / 4});
  return p;
}

// The formulas' lengths for a drawing H high, W' wide, at (10, 10).
struct Lengths {
  int H, W;
  // Heights count in 420ths of H and widths in 207ths of W. Multiplying before dividing leaves one
  // truncation per length: for H = 222, a(176) is 39072 / 420 = 93.
  int a(int n) const { return H * n / 420; }
  int b(int n) const { return W * n / 207; }
  // The left and right edges of a part b(n) wide, centred in the drawing. For W = 132, b(42) is
  // 26, so the edges are 10 + 53 = 63 and 10 + 79 = 89; xL(n) + b(n) gives the same x as xR(n).
  int xL(int n) const { return 10 + (W - b(n)) / 2; }
  int xR(int n) const { return 10 + (W + b(n)) / 2; }
};

// The corners must match exactly, in the same order and from the same starting corner. A shape
// that starts elsewhere or runs the other way round is not found.
bool HasClosedStroke(const gditest::RecordingGraphics& g, const std::vector<POINT>& want) {
  for (const gditest::DrawnPath& p : g.Strokes()) {
    std::vector<POINT> pts = p.points;
    // A closed shape may be recorded with its first point repeated at the end. The repeat is
    // dropped only from a path one point longer than wanted, so both ways of recording compare
    // equal.
    if (pts.size() == want.size() + 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) pts.pop_back();
    if (pts.size() != want.size()) continue;
    if (std::equal(pts.begin(), pts.end(), want.begin(), [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; }))
      return true;
  }
  return false;
}

TEST(KippTest, TheFunnelNeckStemAndDeliveryTubeFollowTheFormulasAtTwoSizes) {
  // Both heights are multiples of 111, so the width 66 * H / 111 divides without remainder, to 132
  // and 198.
  for (int H : {222, 333}) {
    SCOPED_TRACE(H);
    Kipp k;
    const Lengths L{H, 66 * H / 111};
    const std::vector<POINT> pts = Frame(L.W, H, 6);
    gditest::RecordingGraphics g(512);
    k.Draw(&g, pts.data());
    // Both mouths, at the top and at a(176).
    for (int y : {10, 10 + L.a(176)}) {
      EXPECT_TRUE(g.HasSegment({L.xL(42), y}, {L.xL(42) + L.b(42), y})) << y << "\n" << g.Describe();
      EXPECT_TRUE(g.HasSegment({L.xL(42) + L.b(42), y + L.a(5)}, {L.xL(42), y + L.a(5)}));
    }
    // The funnel's neck lines.
    const int g0 = 10 + L.a(5) + L.a(42), g1 = g0 + L.a(110), g2 = g1 + L.a(250);
    EXPECT_TRUE(g.HasSegment({L.xL(42), 10 + L.a(5)}, {L.xL(34), g0}));
    EXPECT_TRUE(g.HasSegment({L.xR(34), g0}, {L.xL(42) + L.b(42), 10 + L.a(5)}));
    // The stem as one open polyline.
    bool bStem = false;
    // The stem runs down its left side from g1 to g2, across, and up its right side, narrowing
    // from b(31) to b(21). Exactly four points means that the top is left open.
    for (const gditest::DrawnPath& p : g.Strokes())
      if (p.points.size() == 4 && p.points[0].x == L.xL(31) && p.points[0].y == g1 && p.points[1].x == L.xL(21) &&
          p.points[1].y == g2 && p.points[2].x == L.xL(21) + L.b(21) && p.points[3].x == L.xL(31) + L.b(31))
        bStem = true;
    EXPECT_TRUE(bStem);
    // The delivery tube from the middle of the right neck's mouth.
    const int v = 10 + L.a(5) + L.a(20) + L.a(176) + L.a(113);
    const POINT V34{L.xR(42) + L.a(5) + L.b(27), v - L.a(61)};
    const POINT S{V34.x + 13 * L.b(30) / 20, V34.y - 13 * L.a(16) / 20};
    const POINT T{S.x - 4 * L.b(18) / 5, S.y - 4 * L.a(35) / 5};
    const POINT U{T.x - L.b(14), T.y + L.a(19) / 2};
    const POINT C{(S.x + U.x) / 2, (S.y + U.y) / 2};
    // d and h are the steps from T to S across and down, 8 and 14 for H = 222. The tube leaves
    // along (3h, -3d), which is at right angles to (d, h), so a change to one of the two turns the
    // tube as well.
    const int d = 4 * L.b(18) / 5, h = 4 * L.a(35) / 5, tx = C.x - d / 8, ty = C.y - h / 8;
    // For H = 222 the corners are (111, 131), (153, 107), (167, 107), (167, 110), (153, 110) and
    // (113, 133): a slanted piece that ends in a short level one.
    EXPECT_TRUE(HasClosedStroke(g, {{tx, ty},
                                    {tx + 3 * h, ty - 3 * d},
                                    {tx + 4 * h, ty - 3 * d},
                                    {tx + 4 * h, ty - 3 * d + h / 4},
                                    {tx + 3 * h, ty - 3 * d + h / 4},
                                    {C.x + d / 8 + h / 20, C.y + h / 8 - d / 15}}))
        << g.Describe();
    // For H = 222 the end is at 111 + 56 = 167 while the drawn width stops at 142, so the frame
    // alone cannot serve as the bounds of the picture.
    EXPECT_GT(tx + 4 * h, 10 + L.W) << "the tube's end lies right of the drawn width";
  }
}

TEST(KippTest, ANarrowFrameIsDrawnAt66Over111OfItsHeight) {
  Kipp k;
  // 132 is just 66 * 222 / 111, so the wide frame already has the width at which a narrower one is
  // drawn.
  const int H = 222, W = 132;
  gditest::RecordingGraphics wide(512), narrow(512);
  k.Draw(&wide, Frame(W, H, 6).data());
  std::vector<POINT> p = Frame(40, H, 6);
  // Frame(40, ...) would centre both levels at x = 30. Moving them to 76, as in the wide frame,
  // leaves the right corners as the sole difference between the two drawings.
  p[4].x = p[5].x = 10 + W / 2;
  k.Draw(&narrow, p.data());
  EXPECT_EQ(wide.Describe(), narrow.Describe());
}

TEST(KippTest, TheFunnelsLiquidStaysInsideTheDrawnGlobeOfANarrowFrame) {
  geomtest::CGeomTestEngine engine(0.08);
  Kipp k;
  k.m_LiquidFill = ApparatusSolidFill(0xFFFF0000);  // blue on the canvas (ARGB red is BGR blue)
  // This ARGB blue is the colour that the pixel loop below looks for as RGB(0, 0, 255).
  k.m_LiquidFill.m_crColor = 0xFF0000FF;
  k.m_nLayoutMode = LAYOUT_IN_FRONT;
  // A frame a quarter as wide as the drawing, the globe's level in its middle.
  for (POINT* q : {k.m_pPoints, k.m_pWorkPoints}) {
    q[1].x = q[2].x = 500;
    // The height 3330 * 95 / 420 is 753 in object units, which the scale of 0.08 turns into pixel
    // row 60.
    q[5] = {250, 3330 * 95 / 420};
  }
  k.m_nWidth = 500;
  engine.Place(&k, 0, 0);
  uitest::KitCanvas canvas(240, 300, RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  k.Render(&g);
  // 3330 units at 0.08 make 266 pixels, and the drawn width follows as 158. Lengths adds an origin
  // of 10, but the object is placed at 0, so the x limits below subtract 10 again.
  const Lengths L{266, 66 * 266 / 111};
  const int g0 = L.a(5) + L.a(42), g1 = g0 + L.a(110);
  int nBlue = 0, nOutsideFrame = 0;
  // Stopping at g1 = 98, the lower end of the globe, keeps the liquid further down out of the
  // count.
  for (int y = 0; y < g1; ++y)
    for (int x = 0; x < canvas.cx; ++x)
      if (uitest::Near(canvas.At(x, y), RGB(0, 0, 255), 40)) {
        ++nBlue;
        EXPECT_GE(y, 3330 * 95 / 420 * 8 / 100 - 1) << "below the globe's level";
        EXPECT_GE(x, L.xL(34) - L.b(40) - 10);
        EXPECT_LE(x, L.xL(34) + L.b(34) + L.b(40) - 10 + 2);
        // The frame itself is 500 units or 40 pixels wide, while the globe may reach from x = 36
        // to 123. Blue beyond 40 shows that the liquid follows the drawn globe and is not cut at
        // the frame.
        if (x > 500 * 8 / 100) ++nOutsideFrame;
      }
  EXPECT_GT(nBlue, 200);
  EXPECT_GT(nOutsideFrame, 50) << "the globe's liquid reaches right of the narrow frame";
}

TEST(KippTest, WideningByACornerStopsAt22Over37AndNarrowingIsFree) {
  Kipp k;
  k.MakeAbsolutePoints();
  // The frame starts at the limit, 3330 * 22 / 37 = 1980, so pulling either lower corner outwards
  // must leave the width as it is.
  Drag(k, 2, 800, 0);
  EXPECT_EQ(k.m_pWorkPoints[2].x - k.m_pWorkPoints[3].x, 3330 * 22 / 37);
  Drag(k, 3, -700, 0);
  EXPECT_EQ(k.m_pWorkPoints[1].x - k.m_pWorkPoints[0].x, 3330 * 22 / 37);
  // Inwards there is no such stop: 1980 - 900 = 1080. The levels were in the middle and stay there
  // at 540, and their heights do not change.
  Drag(k, 2, -900, 0);
  EXPECT_EQ(k.m_pWorkPoints[2].x - k.m_pWorkPoints[3].x, 1080);
  // Both levels keep their places in the frame.
  EXPECT_EQ(k.m_pWorkPoints[4].x, 540);
  EXPECT_EQ(k.m_pWorkPoints[5].x, 540);
  EXPECT_EQ(k.m_pWorkPoints[4].y, 7 * 3330 / 8);
  EXPECT_EQ(k.m_pWorkPoints[5].y, 3330 / 4);
}

TEST(KippTest, BothLevelHandlesStop150InsideTheSidesAndWithinTheFrame) {
  struct Case {
    // The expected x and y are absolute. The levels start at (990, 2913) and (990, 832) in a frame
    // 1980 wide, so x is held between 150 and 1830 and y between 0 and 3330; a drag inside these
    // limits, such as 30, 40 on handle 5, is taken in full.
    int nHandle, dx, dy, x, y;
  } cases[] = {{4, -5000, 0, 150, 2913},
               {4, 5000, 9000, 1830, 3330},
               {5, -5000, -9000, 150, 0},
               {5, 5000, 100, 1830, 932},
               {5, 30, 40, 1020, 872}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nHandle << " " << c.dx << "," << c.dy);
    // A new generator for each case, since drags on the same object would add up.
    Kipp k;
    k.MakeAbsolutePoints();
    Drag(k, c.nHandle, c.dx, c.dy);
    EXPECT_EQ(k.m_pWorkPoints[c.nHandle].x, c.x);
    EXPECT_EQ(k.m_pWorkPoints[c.nHandle].y, c.y);
    const int other = c.nHandle == 4 ? 5 : 4;
    EXPECT_EQ(k.m_pWorkPoints[other].x, k.m_pPoints[other].x) << "the other level stays";
    EXPECT_EQ(k.m_pWorkPoints[other].y, k.m_pPoints[other].y);
  }
}

// Every drawn path described, with how often it is drawn.
std::map<std::string, int> PathsOf(Kipp& k, const std::vector<POINT>& pts) {
  gditest::RecordingGraphics g(512);
  k.Draw(&g, pts.data());
  std::map<std::string, int> m;
  // Equal paths can be drawn more than once, so they are counted. A plain set would not notice
  // when one of two identical paths goes away.
  for (const gditest::DrawnPath& p : g.Paths()) ++m[p.Describe()];
  return m;
}

TEST(KippTest, EachPartSwitchHidesOnlyItsPart) {
  const std::vector<POINT> pts = Frame(198, 333, 6);
  Kipp all;
  all.m_StopperFill = ApparatusSolidFill(0xFF00FF00);
  all.m_GranuleFill = ApparatusSolidFill(0xFFFF00FF);
  const std::map<std::string, int> full = PathsOf(all, pts);
  struct Case {
    // A pointer to member lets one loop body switch off a different part in each round while the
    // other switches keep their defaults.
    BYTE Kipp::*flag;
    const char* part;
    int nMinPaths;  // paths the part draws at least
  } cases[] = {{&Kipp::m_bGranules, "granules", 1},
               {&Kipp::m_bDeliveryTube, "tube, stopper and stopcock", 8},
               {&Kipp::m_bBottomStopper, "bottom stopper", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Kipp k;
    k.m_StopperFill = all.m_StopperFill;
    k.m_GranuleFill = all.m_GranuleFill;
    k.*c.flag = 0;
    const std::map<std::string, int> less = PathsOf(k, pts);
    int nMissing = 0;
    // The reduced drawing must be contained in the full one: no path may occur more often than
    // before, and the loop after this one rejects paths that are new. Hiding a part therefore may
    // not move or reshape what remains.
    for (const auto& [desc, n] : full) {
      const auto it = less.find(desc);
      const int nLeft = it == less.end() ? 0 : it->second;
      EXPECT_LE(nLeft, n);
      nMissing += n - nLeft;
    }
    for (const auto& [desc, n] : less) EXPECT_TRUE(full.count(desc) != 0) << "nothing new: " << desc;
    EXPECT_GE(nMissing, c.nMinPaths);
  }
  // Without the tube the stopper fill is not used at all; without the granules their fill.
  Kipp k;
  k.m_StopperFill = all.m_StopperFill;
  k.m_GranuleFill = all.m_GranuleFill;
  k.m_bDeliveryTube = 0;
  k.m_bGranules = 0;
  gditest::RecordingGraphics g(512);
  k.Draw(&g, pts.data());
  // The bottom stopper is still switched on here, so this also requires that it is not filled with
  // m_StopperFill.
  for (const gditest::DrawnPath& p : g.Paths()) {
    EXPECT_NE(p.color, 0xFF00FF00u);
    EXPECT_NE(p.color, 0xFFFF00FFu);
  }
}

// The object drawn as a drag outline on a grey canvas: no pixel of any of its fills.
void ExpectOutlinesOnly(CGeometryObject& o, std::initializer_list<COLORREF> fills) {
  geomtest::CGeomTestEngine engine(0.08);
  o.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&o, 200, 200);
  // Grey lies far from white and from the pure colours used as fills, so a white fill shows up
  // too; on a white canvas it would go unnoticed.
  uitest::KitCanvas canvas(320, 320, RGB(128, 128, 128));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    // The flag is global and is cleared right after rendering, before an ASSERT can leave the
    // function early. Left set, it would affect the drawings of later tests.
    g_bDragFeedback = 1;
    o.Render(&g);
    g_bDragFeedback = 0;
  }
  int nInk = 0;
  for (int y = 0; y < canvas.cy; ++y)
    for (int x = 0; x < canvas.cx; ++x) {
      const COLORREF c = canvas.At(x, y);
      if (c != canvas.back) ++nInk;
      for (COLORREF f : fills) ASSERT_FALSE(uitest::Near(c, f, 30)) << x << "," << y;
    }
  EXPECT_GT(nInk, 100) << "the outlines are drawn";
}

TEST(KippTest, DragFeedbackShowsOutlinesOnly) {
  {
    SCOPED_TRACE("generator");
    Kipp k;
    k.m_LiquidFill = ApparatusSolidFill(0xFF0000FF);
    k.m_FillStyle = ApparatusSolidFill(0xFFFFFF00);
    k.m_StopperFill = ApparatusSolidFill(0xFF00FF00);
    k.m_GranuleFill = ApparatusSolidFill(0xFFFF0000);
    ExpectOutlinesOnly(k, {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 255, 255)});
  }
  {
    SCOPED_TRACE("condenser");
    Condenser c;
    c.m_FillStyle = ApparatusSolidFill(0xFF0000FF);
    c.m_SteamPipeFill = ApparatusSolidFill(0xFFFFFF00);
    c.m_StopperFill = ApparatusSolidFill(0xFF00FF00);
    // The nozzles' white fill is left out as well.
    ExpectOutlinesOnly(c, {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 255, 255)});
  }
}

TEST(KippTest, TheRepaintBoundsHoldEverythingTheGeneratorDraws) {
  // Narrow frames draw far beyond themselves; turned, in any direction.
  for (int nWidth : {1980, 600}) {
    for (int nDegrees : {0, 90, 200}) {
      SCOPED_TRACE(testing::Message() << nWidth << " " << nDegrees);
      // At 0.03 the generator is about 100 pixels high and is placed at pixel 180 of 400, which
      // leaves room for it to turn in any direction without running off the canvas.
      geomtest::CGeomTestEngine engine(0.03);
      Kipp k;
      for (POINT* q : {k.m_pPoints, k.m_pWorkPoints}) q[1].x = q[2].x = nWidth;
      k.m_nWidth = nWidth;
      k.m_nLayoutMode = LAYOUT_IN_FRONT;
      engine.Place(&k, 6000, 6000);
      struct CAnglePage : CObject, CAnglePageRecord {
      } page;
      page.m_dDegrees = nDegrees;
      k.SetPropertyData(VESSEL_PAGE_ROTATE, &page);
      k.MakeAbsolutePoints();
      uitest::KitCanvas canvas(400, 400, RGB(255, 255, 255));
      {
        Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
        k.Render(&g);
      }
      CRect rc;
      k.GetDrawBounds(rc);
      // The bounds are in hundredths of a millimetre. The margin of one pixel at the left and top
      // and two at the right and bottom allows for rounding and for the right and bottom edges of
      // a CRect being exclusive.
      const CRect device(engine.HimetricToPixels(rc.left) - 1, engine.HimetricToPixels(rc.top) - 1,
                         engine.HimetricToPixels(rc.right) + 2, engine.HimetricToPixels(rc.bottom) + 2);
      // An empty canvas would have no ink outside the bounds either, so ink is required first.
      EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 0);
      EXPECT_EQ(canvas.InkOutside(device), 0)
          << "bounds " << device.left << "," << device.top << " " << device.right << "," << device.bottom << " ink "
          << canvas.Ink().left << "," << canvas.Ink().top << " " << canvas.Ink().right << "," << canvas.Ink().bottom;
    }
  }
}

TEST(KippTest, TheCondensersStoppersRimJacketAndNozzlesFollowTheFormulasAtTwoSizes) {
  for (int s : {1, 2}) {
    SCOPED_TRACE(s);
    const int W = 289 * s, H = 120 * s;
    Condenser c;
    gditest::RecordingGraphics g(1024);
    const std::vector<POINT> pts = Frame(W, H, 4);
    c.Draw(&g, pts.data());
    // The condenser is measured on a grid of 578 x 240, which s = 2 matches one to one. At s = 1
    // the values are f = 26, e = 8, o = 11 (from 11.5) and gg = 4, so truncation is tested as
    // well.
    const int f = 52 * H / 240, e = 16 * H / 240, o = 23 * W / 578, gg = 8 * W / 578;
    auto at = [](int x, int y) { return POINT{10 + x, 10 + y}; };
    EXPECT_TRUE(HasClosedStroke(g, {at(0, f), at(o, f), at(o, H - f), at(0, H - f)})) << g.Describe();
    EXPECT_TRUE(HasClosedStroke(g, {at(o, f - e), at(o + gg, f), at(o + gg, H - f), at(o, H - f + e)}));
    // The upper nozzle starts on the frame's top edge n/6 right of the jacket's left end, the
    // lower one on the bottom edge n/6 left of its right end.
    const int J = 155 * W / 578, n = 193 * W / 578, L = J + o, N = J + o + n;
    bool bTop = false, bBottom = false;
    for (const gditest::DrawnPath& p : g.Strokes()) {
      if (p.points.empty()) continue;
      const POINT q = p.points.front();
      bTop |= q.x == 10 + L + n / 6 && q.y == 10;
      bBottom |= q.x == 10 + N - n / 6 && q.y == 10 + H;
    }
    EXPECT_TRUE(bTop);
    EXPECT_TRUE(bBottom);
    // Without stoppers the block is gone and the rim shows.
    c.m_bStoppers = 0;
    gditest::RecordingGraphics open(1024);
    c.Draw(&open, pts.data());
    EXPECT_FALSE(HasClosedStroke(open, {at(0, f), at(o, f), at(o, H - f), at(0, H - f)}));
    EXPECT_TRUE(HasClosedStroke(open, {at(o, f - e), at(o + gg, f), at(o + gg, H - f), at(o, H - f + e)}));
  }
}

TEST(KippTest, ACopyDrawsTheSamePicture) {
  Kipp k;
  k.m_bGranules = 0;
  k.m_StopperFill = ApparatusSolidFill(0xFF102030);
  // Draw works on the points it is handed, so the picture cannot show whether this stored point
  // was copied; the last expectation checks it directly.
  k.m_pPoints[5].y = 1200;
  Kipp copy;
  copy.CopyFrom(&k);
  const std::vector<POINT> pts = Frame(198, 333, 6);
  std::vector<POINT> moved = pts;
  // The stored 1200 of 3330 units becomes 10 + 120 = 130 in a frame 333 high.
  moved[5].y = 10 + 1200 * 333 / 3330;
  std::vector<POINT> m2 = moved;
  uitest::KitCanvas a(300, 360, RGB(255, 255, 255)), b(300, 360, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(a.dc.GetSafeHdc());
    k.Draw(&g, moved.data());
  }
  {
    Gdiplus::Graphics g(b.dc.GetSafeHdc());
    copy.Draw(&g, m2.data());
  }
  EXPECT_TRUE(a.SameAs(b));
  EXPECT_EQ(copy.m_pPoints[5].y, 1200);
}

// The generator, the condenser and the shell diagram as they are made, at 100 % and 200 % (96
// pixels per inch), with the generator's liquid in pale blue.
TEST(KippTest, ASheetOfTheGeneratorCondenserAndShellDiagramAtTwoZooms) {
  for (int nZoom : {100, 200}) {
    SCOPED_TRACE(nZoom);
    // One inch is 2540 hundredths of a millimetre, so this is the number of pixels per object
    // unit: about 0.038 at 100 % and twice that at 200 %.
    geomtest::CGeomTestEngine engine(96.0 / 2540 * nZoom / 100);
    Kipp k;
    k.m_LiquidFill = ApparatusSolidFill(0xFF9FC5F0);
    Condenser c;
    Element e;
    struct Item {
      CGeometryObject* p;
      int x, y;
    } items[] = {{&k, 400, 300}, {&c, 3200, 1200}, {&e, 6600, 0}};
    uitest::KitCanvas canvas(10200 * 96 * nZoom / 100 / 2540, 4000 * 96 * nZoom / 100 / 2540, RGB(255, 255, 255));
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (const Item& i : items) {
      i.p->m_nLayoutMode = LAYOUT_IN_FRONT;
      engine.Place(i.p, i.x, i.y);
      i.p->Render(&g);
    }
    // The test itself expects nothing of the pixels; the sheets are saved to be looked at.
    canvas.Save(nZoom == 100 ? "kipp_condenser_shells_100.png" : "kipp_condenser_shells_200.png");
  }
}

}  // namespace

}  // namespace kipp_test
