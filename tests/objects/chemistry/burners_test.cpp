// The spirit lamp, the blowtorch and the flames: their stations recorded from one drawing at
// two frame sizes, the lamps' width limit, the fuel shown or covered by the background, the
// zones filled outermost first and the flames' drawing bounds covering their picture.
#include <gtest/gtest.h>

#include <vector>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/burners.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace burners_test {

namespace {

using Lamp = CDrawObject_Chemistry_Alcohol_Burner;
using Torch = CDrawObject_Chemistry_Alcohol_Blowtorch;

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) { geomtest::MoveHandleBy(o, nHandle, dx, dy); }

// The device frame at (10, 10), w x h, with the level point at 4/5 of the height.
std::vector<POINT> Frame(int w, int h, int nCount) {
  std::vector<POINT> p = {{10, 10}, {10 + w, 10}, {10 + w, 10 + h}, {10, 10 + h}};
  if (nCount > 4) p.push_back({10 + w / 2, 10 + 4 * h / 5});
  return p;
}

TEST(BurnerTest, WideningALampOrBlowtorchStopsAtTwiceItsHeight) {
  Lamp lamp;
  Torch torch;
  for (CGeometryObject* o : {(CGeometryObject*)&lamp, (CGeometryObject*)&torch}) {
    SCOPED_TRACE(o->GetObjectType());
    const int H = o->m_pWorkPoints[3].y - o->m_pWorkPoints[0].y;
    Drag(*o, 2, 50000, 0);
    EXPECT_EQ(o->m_pWorkPoints[2].x - o->m_pWorkPoints[3].x, 2 * H);
    Drag(*o, 3, -50000, 0);
    EXPECT_EQ(o->m_pWorkPoints[2].x - o->m_pWorkPoints[3].x, 2 * H) << "from the left as well";
  }
}

TEST(BurnerTest, TheLampsBodyWickAndNeckStandAtTheirStationsAtTwoSizes) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int W = 200 * k, H = 190 * k;
    Lamp lamp;
    lamp.m_WickLine.m_crColor = 0xFF00A000;
    gditest::RecordingGraphics g(1024);
    const std::vector<POINT> p = Frame(W, H, 5);
    lamp.Draw(&g, p.data());
    auto u = [&](int n) { return W * n / 400; };
    auto v = [&](int n) { return H * n / 380; };
    const int L = 10, R = 10 + W, B = 10 + H, d = u(82), c = u(132), g7 = u(7), s = u(16);
    const int M = B - v(19) - v(171), S = M - v(50), C = S - v(35), N = C - v(77);
    // The foot's bottom, the shoulder, the collar and the neck.
    EXPECT_TRUE(g.HasSegment({L + d, B}, {R - d, B})) << g.Describe();
    EXPECT_TRUE(g.HasSegment({L + c, S}, {R - c, S}));
    EXPECT_TRUE(g.HasPath({{R - c, S}, {R - c - g7, C}, {L + c + g7, C}, {L + c, S}}));
    EXPECT_TRUE(g.HasPath({{L + c + g7, C}, {L + c + g7 + s, N}, {R - c - g7 - s, N}, {R - c - g7, C}}));
    // The body's sides swing out to the widest level.
    EXPECT_TRUE(g.HasPath({{L + c, S}, {L, M}, {L, M}, {L + d, B - v(19)}}));
    // The wick: 31 points from the holder down through the body, outlined in its own line.
    const int Rw = W / 20, b0 = L + W / 2 + Rw / 2, A = N + 3 * v(77) / 4, U = v(171);
    const int Z = A + v(77) / 4 + v(35) + v(50);
    bool bWick = false;
    for (const gditest::DrawnPath& d2 : g.Strokes())
      if (d2.color == 0xFF00A000) {
        ASSERT_GE(d2.points.size(), 31u);
        bWick = d2.points[0].x == b0 && d2.points[0].y == A && d2.points[1].y == Z + U / 4 &&
                d2.points[16].x == b0 + 4 * c / 5 - 2 * Rw && d2.points[16].y == Z + U && d2.points[30].x == b0 &&
                d2.points[30].y == A;
      }
    EXPECT_TRUE(bWick);
  }
}

TEST(BurnerTest, TheBlowtorchsTubeCollarAndDomeStandAtTheirStationsAtTwoSizes) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const int W = 180 * k, H = 300 * k;
    Torch torch;
    gditest::RecordingGraphics g(1024);
    const std::vector<POINT> p = Frame(W, H, 5);
    torch.Draw(&g, p.data());
    auto P = [&](int n) { return W * n / 249; };
    auto Q = [&](int n) { return H * n / 386; };
    const int gg = P(10), m = P(47), t = (W - 2 * gg - m) / 2, B = 10 + H;
    const int Yd = B - Q(140), Yc = Yd - Q(27), Yb = Yc - Q(106), T = 10 + Q(169);
    const int X = 10 + t + gg - m, X2 = 10 + t + gg;
    // The tube's first five points and the block.
    bool bTube = false;
    for (const gditest::DrawnPath& d : g.Strokes())
      if (d.points.size() >= 19)
        bTube |= d.points[0].x == X && d.points[0].y == 10 && d.points[1].x == X2 && d.points[2].y == T &&
                 d.points[3].x == X;
    EXPECT_TRUE(bTube) << g.Describe();
    EXPECT_TRUE(g.HasPath({{X2, Yb}, {X2 + m, Yb}, {X2 + m, Yc}, {X2, Yc}}));
    // The dome from the collar's foot out to the frame's bottom corners.
    EXPECT_TRUE(g.HasPath({{10 + t, Yd},
                           {10 + t - t / 2, Yd},
                           {10, B - Q(140) / 2},
                           {10, B},
                           {10 + W, B},
                           {10 + W, B - Q(140) / 2},
                           {10 + W - t + t / 2, Yd},
                           {10 + W - t, Yd}}));
  }
}

// Blue pixels of a lamp drawn on white with a blue fuel, with or without a white background.
int FuelPixels(Lamp& lamp) {
  geomtest::CGeomTestEngine engine(0.08);
  lamp.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&lamp, 0, 0);
  uitest::KitCanvas canvas(160, 160, RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  lamp.Render(&g);
  return canvas.Count(CRect(0, 0, canvas.cx, canvas.cy), RGB(0, 0, 255));
}

TEST(BurnerTest, TheFuelShowsUnlessABackgroundFillCoversIt) {
  Lamp lamp;
  lamp.m_LiquidFill = ApparatusSolidFill(0xFF0000FF);
  lamp.m_LiquidFill.m_crColor = 0xFF0000FF;
  EXPECT_GT(FuelPixels(lamp), 200);
  lamp.m_FillStyle = ApparatusSolidFill(0xFFFFFFFF);
  EXPECT_EQ(FuelPixels(lamp), 0);
}

TEST(FlameTest, ZonesAreFilledOutermostFirstThenOutlinedInRed) {
  CDrawObject_Chemistry_Blaze2 flame;
  for (int i = 0; i < 5; ++i) flame.m_ZoneFills[i] = ApparatusSolidFill(0xFF000010 + i);
  gditest::RecordingGraphics g(256);
  const std::vector<POINT> p = Frame(60, 90, 4);
  flame.Draw(&g, p.data());
  ASSERT_EQ(g.Paths().size(), 10u) << g.Describe();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(g.Paths()[i].bStroke);
    EXPECT_EQ(g.Paths()[i].color, 0xFF000010u + i);
    EXPECT_TRUE(g.Paths()[5 + i].bStroke);
    EXPECT_EQ(g.Paths()[5 + i].color, 0xFFFF0000u);
  }
  // The outermost zone runs from the left tip down to the bottom centre and up to the right
  // tip, its controls reaching past the frame's sides.
  EXPECT_TRUE(g.HasPath({{10, 10}, {10 + 40, 10}, {10 - 6, 100}, {40, 100}, {70 + 6, 100}, {10 + 20, 10}, {70, 10}}));
  // The second zone's controls W/4 - W/10 and 3W/4 + W/10, each fraction truncated alone.
  EXPECT_TRUE(g.HasPath({{25, 10}, {40, 10}, {25 - 6, 100}, {40, 100}, {55 + 6, 100}, {40, 10}, {55, 10}}));
}

TEST(FlameTest, AFlameWithEveryZoneUnfilledShowsOnlyItsRedOutlines) {
  CDrawObject_Chemistry_Blaze1 flame;
  for (tagFillStyle& f : flame.m_ZoneFills) f.m_nKind = 0;
  gditest::RecordingGraphics g(256);
  const std::vector<POINT> p = Frame(61, 91, 4);
  flame.Draw(&g, p.data());
  ASSERT_EQ(g.Paths().size(), 3u);
  for (const gditest::DrawnPath& d : g.Paths()) {
    EXPECT_TRUE(d.bStroke);
    EXPECT_EQ(d.color, 0xFFFF0000u);
  }
  // The inner zone's right controls at W - 8W/24 and W - 22W/48.
  EXPECT_TRUE(g.HasPath(
      {{40, 82}, {10 + 27, 82}, {10 + 20, 101}, {40, 101}, {10 + 61 - 20, 101}, {10 + 61 - 27, 82}, {40, 82}}))
      << g.Describe();
}

TEST(FlameTest, TheBlowtorchFlamesNineRaysEndAtTheirHeights) {
  CDrawObject_Chemistry_Blowtorch_Blaze flame;
  gditest::RecordingGraphics g(256);
  const int W = 80, H = 120, x0 = 10, y0 = 10, x1 = 90, y3 = 130, d = W / 2, e = 3 * d / 4;
  flame.Draw(&g, Frame(W, H, 4).data());
  EXPECT_TRUE(g.HasPath({{x0, y0}, {x0 + e, y3}, {x1 - e, y3}, {x1, y0}}, false)) << g.Describe();
  const POINT rays[9][2] = {{{x0, y0}, {x0 + e, y3}},
                            {{x0 + d, y0}, {x0 + d, y3}},
                            {{x1, y0}, {x1 - e, y3}},
                            {{x0 + W / 4, y0 + H / 2}, {x0 + 7 * d / 8, y3 - H / 20}},
                            {{x1 - W / 4, y0 + H / 2}, {x1 - 7 * d / 8, y3 - H / 20}},
                            {{x0 + W / 7, y0}, {x0 + 7 * (W / 3) / 8, y3 - 3 * H / 5}},
                            {{x1 - W / 7, y0}, {x1 - 7 * (W / 3) / 8, y3 - 3 * H / 5}},
                            {{x0 + W / 3, y0 + H / 10}, {x0 + 7 * d / 8, y3 - H / 3}},
                            {{x1 - W / 3, y0 + H / 10}, {x1 - 7 * d / 8, y3 - H / 5}}};
  for (const auto& r : rays) EXPECT_TRUE(g.HasSegment(r[0], r[1])) << r[0].x << "," << r[0].y;
  EXPECT_EQ(g.Strokes().size(), 9u);
}

}  // namespace

}  // namespace burners_test
