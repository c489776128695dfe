// The optics symbols: the convex lens never wider than tall, thin bodies drawn straight, the
// mirrors' backing only with a fill, the sun's rays, the schematic symbols' heads and the axis
// variants' axis point, pages and chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/physics/lenssymbols.h"
#include "objects/physics/optics.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace optics_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;

struct CLinePage : CObject, CLinePageRecord {};

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

CRect BoundsOf(const std::vector<POINT>& points) {
  CRect rc(100000, 100000, -100000, -100000);
  for (const POINT& p : points) {
    rc.left = std::min(rc.left, p.x);
    rc.top = std::min(rc.top, p.y);
    rc.right = std::max(rc.right, p.x);
    rc.bottom = std::max(rc.bottom, p.y);
  }
  return rc;
}

// The box of the non-white pixels of the object drawn from the device points.
CRect InkOf(CGeometryObject& o, const POINT* d) {
  uitest::KitCanvas canvas(400, 300, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    o.Draw(&g, d);
  }
  CRect rc(1000, 1000, -1, -1);
  for (int y = 0; y < canvas.cy; ++y)
    for (int x = 0; x < canvas.cx; ++x)
      if (canvas.At(x, y) != RGB(255, 255, 255)) {
        rc.left = std::min<LONG>(rc.left, x);
        rc.top = std::min<LONG>(rc.top, y);
        rc.right = std::max<LONG>(rc.right, x);
        rc.bottom = std::max<LONG>(rc.bottom, y);
      }
  return rc;
}

TEST(OpticsTest, AConvexLensIsNeverWiderThanTallAndStaysCentred) {
  CDrawObject_Physics_Optics_Convex_Mirror lens;
  struct Case {
    POINT d[4];
    CRect want;
  } cases[] = {
      // 300 x 100: a lens 100 wide in the middle.
      {{{10, 10}, {310, 10}, {310, 110}, {10, 110}}, CRect(110, 10, 210, 110)},
      // 60 x 200: as wide as its frame.
      {{{10, 10}, {70, 10}, {70, 210}, {10, 210}}, CRect(10, 10, 70, 210)},
  };
  for (const Case& c : cases) {
    const CRect rc = InkOf(lens, c.d);
    EXPECT_NEAR(rc.left, c.want.left, 1);
    EXPECT_NEAR(rc.right, c.want.right, 1);
    EXPECT_NEAR(rc.top, c.want.top, 1);
    EXPECT_NEAR(rc.bottom, c.want.bottom, 1);
  }
  // A frame under 2 pixels wide: the lens is its straight line, no division by its width.
  const POINT thin[4] = {{10, 10}, {11, 10}, {11, 110}, {10, 110}};
  CDrawObject_Physics_Optics_Concave_Mirror concave;
  for (CGeometryObject* o : {(CGeometryObject*)&lens, (CGeometryObject*)&concave}) {
    const CRect rc = InkOf(*o, thin);
    EXPECT_LE(rc.Width(), 2);
    EXPECT_NEAR(rc.top, 10, 1);
    EXPECT_NEAR(rc.bottom, 110, 1);
  }
}

TEST(OpticsTest, MirrorsShowTheirBackingOnlyWithAFill) {
  const POINT d[4] = {{0, 0}, {40, 0}, {40, 120}, {0, 120}};
  const int k = CDrawObject::DefaultHimetricToPixels(200), depth = (40 + k) / 2;
  struct Case {
    CDrawObject_Physics_Optics_Convex_Face* p;
    bool bConcave;
  } cases[] = {{new CDrawObject_Physics_Optics_Convex_Face, false},
               {new CDrawObject_Physics_Optics_Concave_Face, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.p->m_FillStyle.m_nKind, FILL_KIND_HATCH);
    gditest::RecordingGraphics g(400);
    c.p->Draw(&g, d);
    ASSERT_EQ(g.Paths().size(), 2u) << g.Describe();
    EXPECT_FALSE(g.Paths()[0].bStroke);  // the hatched band
    // The arc's ends: convex, the depth left of the right edge; concave, on the left edge.
    const std::vector<POINT>& arc = g.Paths()[1].points;
    for (const POINT& end : {arc.front(), arc.back()}) EXPECT_NEAR(end.x, c.bConcave ? 0 : 40 - depth, 1);
    EXPECT_NEAR(std::abs(arc.front().y - arc.back().y), 120, 1);
    // The band lies k outside the arc: to its left (convex) or right (concave). Its ends are
    // on the curve; its other points are curve controls.
    const std::vector<POINT>& band = g.Paths()[0].points;
    const LONG outer = c.bConcave ? k : -k;
    EXPECT_TRUE(std::any_of(band.begin(), band.end(), [&](const POINT& q) {
      return std::abs(q.x - (arc.front().x + outer)) <= 1 && std::abs(q.y - arc.front().y) <= 1;
    })) << g.Describe();
    c.p->m_FillStyle.m_nKind = FILL_KIND_NONE;
    gditest::RecordingGraphics bare(400);
    c.p->Draw(&bare, d);
    ASSERT_EQ(bare.Paths().size(), 1u);
    EXPECT_TRUE(bare.Paths()[0].bStroke);
    delete c.p;
  }
}

TEST(OpticsTest, TheSunHasTwentyRaysAndNoneWithoutARadius) {
  CDrawObject_Physics_Optics_Sun sun;
  const POINT d[2] = {{100, 100}, {160, 100}};
  gditest::RecordingGraphics g(400);
  sun.Draw(&g, d);
  const std::vector<gditest::DrawnPath> strokes = g.Strokes();
  ASSERT_EQ(strokes.size(), 21u);  // the disc and the rays
  // The first ray runs to the right from 0.625 D to D.
  EXPECT_TRUE(g.HasSegment(POINT{137, 100}, POINT{160, 100})) << g.Describe();
  // The radius point straight above the centre: D is 0, a dot and rays of no length.
  const POINT up[2] = {{100, 100}, {100, 40}};
  gditest::RecordingGraphics dot(400);
  sun.Draw(&dot, up);
  for (const gditest::DrawnPath& p : dot.Strokes()) {
    const CRect rc = BoundsOf(p.points);
    EXPECT_LE(rc.Width(), 1);
    EXPECT_LE(rc.Height(), 1);
  }
}

TEST(OpticsTest, SchematicHeadsPointOutwardsOrInwards) {
  const POINT d[2] = {{50, 20}, {50, 220}};
  struct Case {
    CGeometryObject* p;
    int nArmSide;  // the arms of the top head lie below (+1) or above (-1) its tip
  } cases[] = {{new CDrawObject_Physics_Optics_Convex_Notation, 1},
               {new CDrawObject_Physics_Optics_Concave_Notation, -1}};
  for (const Case& c : cases) {
    gditest::RecordingGraphics g(400);
    c.p->Draw(&g, d);
    const std::vector<gditest::DrawnPath> strokes = g.Strokes();
    ASSERT_EQ(strokes.size(), 3u) << g.Describe();
    // The head at point 0: its middle point is the tip at (50, 20).
    const std::vector<POINT>& head = strokes[1].points;
    ASSERT_EQ(head.size(), 3u);
    EXPECT_NEAR(head[1].x, 50, 1);
    EXPECT_NEAR(head[1].y, 20, 1);
    const int a = CDrawObject::DefaultHimetricToPixels(150);
    EXPECT_NEAR(head[0].y, 20 + c.nArmSide * a, 1);
    EXPECT_NEAR(std::abs(head[0].x - head[2].x), 2 * a, 1);
    delete c.p;
  }
}

TEST(OpticsTest, TheAxisPointStaysInsideItsFrameAndFollowsIt) {
  CDrawObject_Physics_Optics_Convex_Mirror_Notation lens;
  lens.m_x = lens.m_y = 0;
  lens.MakeAbsolutePoints();
  POINT* w = lens.m_pWorkPoints;
  Drag(lens, 4, -5000, -5000);
  EXPECT_EQ(w[4].x, 120);
  EXPECT_EQ(w[4].y, 120);
  Drag(lens, 4, 9000, 9000);
  EXPECT_EQ(w[4].x, 500 - 120);
  EXPECT_EQ(w[4].y, 1500 - 120);
  // A corner doubles the frame: the point keeps its fractions.
  CDrawObject_Physics_Optics_Concave_Mirror_Notation other;
  other.m_x = other.m_y = 0;
  other.MakeAbsolutePoints();
  Drag(other, 2, 500, 1500);
  EXPECT_EQ(other.m_pWorkPoints[4].x, 500);
  EXPECT_EQ(other.m_pWorkPoints[4].y, 1500);
}

TEST(OpticsTest, TheAxisHasAStyleOfItsOwnInChunk2320) {
  CDrawObject_Physics_Optics_Convex_Mirror_Notation lens;
  EXPECT_EQ(lens.m_AxisLine.m_nDash, 0x32000000u);
  EXPECT_EQ(PropertyTags(lens), std::vector<WORD>{2320});
  CLinePage page;
  lens.GetPropertyData(1, &page);
  EXPECT_EQ(page.m_LineStyle.m_nDash, 0x32000000u);
  page.m_LineStyle.m_crColor = 0xFF0000FF;
  EXPECT_TRUE(lens.SetPropertyData(1, &page));
  EXPECT_EQ(Reloaded(lens)->m_AxisLine.m_crColor, 0xFF0000FFu);
  // The axis is drawn across the frame at the axis point's height in its own colour.
  const POINT d[5] = {{0, 0}, {40, 0}, {40, 120}, {0, 120}, {20, 50}};
  gditest::RecordingGraphics g(400);
  lens.Draw(&g, d);
  bool bAxis = false;
  for (const gditest::DrawnPath& p : g.Strokes())
    if (p.color == 0xFF0000FF)
      for (const POINT& q : p.points) bAxis = bAxis || (q.y == 50 && (q.x == 0 || q.x == 40));
  EXPECT_TRUE(bAxis) << g.Describe();
}

}  // namespace

}  // namespace optics_test
