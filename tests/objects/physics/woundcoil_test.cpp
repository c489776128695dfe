// The wound coils: one turn of each kind, the side the turns take from P2 (dragged across the
// axis), the kind field and not the class deciding the picture, the back pieces hidden by a
// back line of no line, stored turns outside the page's range, coils under a pixel a turn,
// the outline, the hit test, the pages and the chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/drawcontext.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/woundcoil.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace woundcoil_test {

namespace {

using testsupport::Reloaded;

struct CCoilPage : CObject, CElectricsCoilPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};

constexpr DWORD kBack = 0xFF808080;

std::unique_ptr<CDrawObject_Physics_Coil_Base> MakeCoil(int nType) {
  return std::unique_ptr<CDrawObject_Physics_Coil_Base>(
      dynamic_cast<CDrawObject_Physics_Coil_Base*>(CreateObjectByTypeId(nType)));
}

// A horizontal coil 165 pixels long from (20, 100), P2 40 pixels above its middle.
const POINT kAxis[3] = {{20, 100}, {185, 100}, {102, 60}};

struct Drawn {
  size_t nFront = 0, nBack = 0;
  LONG left = 100000, right = -100000, top = 100000, bottom = -100000;
};

Drawn DrawCoil(CDrawObject_Physics_Coil_Base& coil, const POINT* d) {
  gditest::RecordingGraphics g(256);
  coil.Draw(&g, d);
  Drawn r;
  for (const auto& s : g.Strokes()) {
    (s.color == kBack ? r.nBack : r.nFront) += 1;
    for (const POINT& p : s.points) {
      r.left = std::min(r.left, p.x);
      r.right = std::max(r.right, p.x);
      r.top = std::min(r.top, p.y);
      r.bottom = std::max(r.bottom, p.y);
    }
  }
  return r;
}

TEST(WoundCoilTest, OneTurnOfEachKind) {
  struct Case {
    BYTE nKind;
    size_t nFront, nBack;
  } cases[] = {
      // One sine period: a front piece between two back pieces.
      {COIL_CURVE_RIGHT, 1, 2},
      {COIL_CURVE_LEFT, 1, 2},
      // Two big halves and one small half: the first big half in front, the small half and
      // the second big half each split into a front and a back arc.
      {COIL_WOUND_RIGHT, 3, 2},
      {COIL_WOUND_LEFT, 3, 2},
      // One hump, no back.
      {COIL_HALF_CIRCLE, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((int)c.nKind);
    auto coil = MakeCoil(3620);
    coil->m_nKind = c.nKind;
    coil->m_nTurns = 1;
    coil->m_BackLine.m_nDash = LINE_DASH_SOLID;
    coil->m_BackLine.m_crColor = kBack;
    const Drawn r = DrawCoil(*coil, kAxis);
    EXPECT_EQ(r.nFront, c.nFront);
    EXPECT_EQ(r.nBack, c.nBack);
    // From end to end, R = 40 above the axis (below too, but for the hump); the arcs' curve
    // controls reach a little beyond.
    EXPECT_NEAR(r.left, 20, 1);
    EXPECT_NEAR(r.right, 185, 1);
    EXPECT_NEAR(r.top, 60, 4);
    EXPECT_NEAR(r.bottom, c.nKind == COIL_HALF_CIRCLE ? 100 : 140, 4);
  }
}

TEST(WoundCoilTest, DraggingP2AcrossTheAxisFlipsTheTurns) {
  // Where the first front stroke starts relative to the axis, before and after P2 is dragged
  // to the other side: across a horizontal axis every kind flips; across a vertical one
  // (sideways) only the half-circle coil, which looks at P2 in the axis's own frame.
  struct Case {
    BYTE nKind;
    bool bVertical;
    bool bFlips;
  } cases[] = {
      {COIL_CURVE_RIGHT, false, true}, {COIL_WOUND_RIGHT, false, true}, {COIL_HALF_CIRCLE, false, true},
      {COIL_CURVE_LEFT, true, false},  {COIL_WOUND_LEFT, true, false},  {COIL_HALF_CIRCLE, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (int)c.nKind << (c.bVertical ? " vertical" : " horizontal"));
    auto coil = MakeCoil(3624);
    coil->m_nKind = c.nKind;
    coil->m_nTurns = 3;
    // The axis from (0, 0) to (0, 2400) or (2400, 0), P2 1000 to one side.
    POINT* w = coil->m_pWorkPoints;
    w[0] = {0, 0};
    w[1] = c.bVertical ? POINT{0, 2400} : POINT{2400, 0};
    w[2] = c.bVertical ? POINT{-1000, 1200} : POINT{1200, -1000};
    auto side = [&]() {
      const POINT d[3] = {{100 + w[0].x / 20, 100 + w[0].y / 20},
                          {100 + w[1].x / 20, 100 + w[1].y / 20},
                          {100 + w[2].x / 20, 100 + w[2].y / 20}};
      gditest::RecordingGraphics g(256);
      coil->Draw(&g, d);
      // The side of the drawing's ink across the axis, summed over every point.
      long long sum = 0;
      for (const auto& s : g.Strokes())
        for (const POINT& p : s.points) sum += c.bVertical ? p.x - 100 : p.y - 100;
      return sum;
    };
    const long long before = side();
    CDragState drag;
    drag.m_nHandle = 2;
    coil->MoveHandle(drag, c.bVertical ? 2000 : 0, c.bVertical ? 0 : 2000);
    EXPECT_EQ(c.bVertical ? w[2].x : w[2].y, 1000) << "P2 on the other side";
    const long long after = side();
    if (c.nKind == COIL_HALF_CIRCLE) {
      EXPECT_LT(before, 0);
      EXPECT_GT(after, 0);
    } else {
      // The first front piece's start (the sine's or the big ellipse's) changes side or not.
      EXPECT_EQ((before < 0) != (after < 0), c.bFlips) << before << " " << after;
    }
  }
}

TEST(WoundCoilTest, TheKindFieldAndNotTheClassDecidesThePicture) {
  for (int nType : {3620, 3621, 3624}) {
    auto stored = MakeCoil(nType);
    stored->m_nKind = COIL_WOUND_RIGHT;
    stored->m_BackLine.m_nDash = COIL_BACK_DASH;
    auto loaded = Reloaded(*stored);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetObjectType(), nType);
    auto perspective = MakeCoil(3622);
    gditest::RecordingGraphics a(256), b(256);
    loaded->Draw(&a, kAxis);
    perspective->Draw(&b, kAxis);
    EXPECT_EQ(a.Describe(), b.Describe()) << nType;
  }
}

TEST(WoundCoilTest, ABackLineOfNoLineHidesEveryBackPiece) {
  for (BYTE nKind : {COIL_CURVE_RIGHT, COIL_WOUND_LEFT}) {
    auto coil = MakeCoil(3620);
    coil->m_nKind = nKind;
    coil->m_BackLine.m_crColor = kBack;
    coil->m_BackLine.m_nDash = LINE_DASH_NONE;
    const Drawn hidden = DrawCoil(*coil, kAxis);
    EXPECT_EQ(hidden.nBack, 0u);
    EXPECT_GT(hidden.nFront, 0u);
    // Drawn selected, where a line of no line would show solid: still hidden.
    g_bDrawingSelected = 1;
    gditest::RecordingGraphics g(256);
    coil->Draw(&g, kAxis);
    g_bDrawingSelected = 0;
    EXPECT_EQ(g.Strokes().size(), hidden.nFront) << g.Describe();
    // A dashed back shows; not in a drag outline.
    coil->m_BackLine.m_nDash = COIL_BACK_DASH;
    EXPECT_GT(DrawCoil(*coil, kAxis).nBack, 0u);
    g_bDragFeedback = 1;
    gditest::RecordingGraphics outline(256);
    coil->Draw(&outline, kAxis);
    g_bDragFeedback = 0;
    EXPECT_EQ(outline.Strokes().size(), hidden.nFront);
  }
  // The perspective kinds are made with the dashed back.
  EXPECT_EQ(MakeCoil(3622)->m_BackLine.m_nDash, (DWORD)COIL_BACK_DASH);
  EXPECT_EQ(MakeCoil(3623)->m_BackLine.m_nDash, (DWORD)COIL_BACK_DASH);
  EXPECT_EQ(MakeCoil(3620)->m_BackLine.m_nDash, (DWORD)LINE_DASH_NONE);
}

TEST(WoundCoilTest, StoredTurnsAreDrawnWithinOneToAHundredAndTinyTurnsAsAWire) {
  struct Case {
    BYTE nTurns;
    POINT d[3];
    size_t nHumps;  // strokes of the half-circle coil; 1 and a straight axis for a wire
    bool bWire;
  } cases[] = {
      {0, {{20, 100}, {185, 100}, {102, 60}}, 1, false},
      {200, {{0, 100}, {250, 100}, {125, 60}}, 100, false},
      {8, {{20, 100}, {27, 100}, {23, 60}}, 1, true},     // 7 pixels for 8 turns
      {8, {{20, 100}, {185, 100}, {102, 100}}, 1, true},  // no radius
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((int)c.nTurns);
    auto coil = MakeCoil(3624);
    coil->m_nTurns = c.nTurns;
    gditest::RecordingGraphics g(256);
    coil->Draw(&g, c.d);
    ASSERT_EQ(g.Strokes().size(), c.nHumps) << g.Describe();
    if (c.bWire) {
      EXPECT_TRUE(g.HasSegment(c.d[0], c.d[1])) << g.Describe();
    }
    EXPECT_EQ(Reloaded(*coil)->m_nTurns, c.nTurns);
  }
}

TEST(WoundCoilTest, OutlineAndHitTestReachTheRadiusOnBothSidesButForTheHalfCircle) {
  geomtest::CGeomTestEngine engine(0.1);
  for (int nType : {3620, 3622, 3624}) {
    SCOPED_TRACE(nType);
    auto coil = MakeCoil(nType);
    coil->m_nLayoutMode = LAYOUT_IN_FRONT;
    // Axis (0, 400) - (2500, 400), P2 (1250, 0): R = 400.
    POINT* p = coil->m_pPoints;
    p[0] = {0, 400}, p[1] = {2500, 400}, p[2] = {1250, 0};
    for (int i = 0; i < 3; ++i) coil->m_pWorkPoints[i] = p[i];
    engine.Place(coil.get(), 1000, 1000);
    CRect rc;
    coil->GetOutlineBounds(rc);
    const bool bBoth = nType != 3624;
    // The working points lie on the page, 10 mm in.
    EXPECT_EQ(rc.bottom, bBoth ? 1800 : 1400);
    EXPECT_EQ(rc.top, 1000);
    // 30 pixels (3 mm) above and below the axis at its middle, canvas (225, 140); R is 40.
    EXPECT_TRUE(coil->HitTest(225, 140 - 30));
    EXPECT_EQ(coil->HitTest(225, 140 + 30), bBoth);
    EXPECT_FALSE(coil->HitTest(225, 140 + 60));
  }
}

TEST(WoundCoilTest, ThePagesExchangeKindTurnsAndBothLines) {
  auto coil = MakeCoil(3621);
  CCoilPage page;
  coil->GetPropertyData(COIL_PAGE_TYPE, static_cast<CObject*>(&page));
  EXPECT_EQ(page.m_nStyle, COIL_CURVE_LEFT);
  EXPECT_EQ(page.m_nTurns, 8);
  page.m_nStyle = COIL_HALF_CIRCLE;
  page.m_nTurns = 100;
  EXPECT_TRUE(coil->SetPropertyData(COIL_PAGE_TYPE, static_cast<CObject*>(&page)));
  // Out of range: kept.
  CCoilPage bad;
  bad.m_nStyle = 5;
  bad.m_nTurns = 101;
  EXPECT_TRUE(coil->SetPropertyData(COIL_PAGE_TYPE, static_cast<CObject*>(&bad)));
  CLinePage front, back;
  front.m_LineStyle.m_crColor = 0xFF0000FF;
  back.m_LineStyle.m_nDash = LINE_DASH_DOT;
  coil->SetPropertyData(COIL_PAGE_FRONT, static_cast<CObject*>(&front));
  coil->SetPropertyData(COIL_PAGE_BACK, static_cast<CObject*>(&back));
  auto again = Reloaded(*coil);
  EXPECT_EQ(again->GetObjectType(), 3621);
  EXPECT_EQ(again->m_nKind, COIL_HALF_CIRCLE);
  EXPECT_EQ(again->m_nTurns, 100);
  EXPECT_EQ(again->m_LineStyle.m_crColor, 0xFF0000FFu);
  EXPECT_EQ(again->m_BackLine.m_nDash, (DWORD)LINE_DASH_DOT);
  CLinePage shown;
  again->GetPropertyData(COIL_PAGE_BACK, static_cast<CObject*>(&shown));
  EXPECT_EQ(shown.m_LineStyle.m_nDash, (DWORD)LINE_DASH_DOT);
  auto copy = MakeCoil(3620);
  copy->CopyFrom(again.get());
  EXPECT_EQ(copy->m_nKind, COIL_HALF_CIRCLE);
  EXPECT_EQ(copy->m_nTurns, 100);
  EXPECT_EQ(copy->m_BackLine.m_nDash, (DWORD)LINE_DASH_DOT);
  // The wound coil inserts with no question.
  EXPECT_TRUE(copy->InitAfterInsert(nullptr));
  EXPECT_EQ(copy->GetPointCount(), 3);
}

}  // namespace

}  // namespace woundcoil_test
