// Page geometry, zoom and scrolling: the side gap that centres the page column, the limits of
// the scroll offsets, a wheel notch = three lines of 16 pixels, the ruler switches keeping the document
// in place, zoom percentages and fit modes, scrolling the caret into view, the visible page
// range and the animation timer.
#include <gtest/gtest.h>

#include "engine/paint.h"
#include "engine/setup.h"
#include "tests/support/engine/paint_testdoc.h"

namespace scroll_test {

namespace {

using namespace painttest;

// A three-page document ("A", "B", "C" on pages 1 to 3) in a 900 x 700 view.
class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_view = MakeView(900, 700);
    ASSERT_TRUE(m_view);
    m_engine =
        MakeDocument(m_view.get(), 900, 700, {{"A\r\f", FONT_TIMES}, {"B\r\f", FONT_TIMES}, {"C\r", FONT_TIMES}});
    ASSERT_EQ(3, m_engine->GetPageCount());
    m_engine->RecalcLayout();
  }
  void TearDown() override {
    if (m_view) m_view->DestroyWindow();
  }
  LRESULT Wheel(short nDelta) {
    return m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)nDelta), MAKELPARAM(100, 100));
  }

  CRulerReset m_reset;
  std::unique_ptr<CEngineView> m_view;
  std::unique_ptr<CPelmora> m_engine;
};

TEST_F(ScrollTest, AWheelNotchScrollsThreeLinesAndItsPartsAddUp) {
  ASSERT_EQ(-28, m_engine->GetView().GetVScroll());
  struct Step {
    short nDelta;
    int nExpected;
  } steps[] = {
      {-120, 20},   // one notch: three lines of 16 pixels
      {-1, 20},     // a fine wheel's part of a notch: not a line yet
      {-39, 36},    // a third of a notch in all: one line
      {-240, 132},  // two notches
      {20, 132},    // the other way starts afresh
      {20, 116},    // a third of a notch up: one line
      {120, 68},    // a notch up
      {960, -28},   // beyond the top: the top
  };
  for (const Step& s : steps) {
    Wheel(s.nDelta);
    EXPECT_EQ(s.nExpected, m_engine->GetView().GetVScroll()) << s.nDelta;
    EXPECT_EQ(s.nExpected + 28, m_view->GetScrollPos(SB_VERT)) << "bar = offset + ruler";
  }
  // Above the top the offset stays at minus the ruler height.
  Wheel(120);
  Wheel(120);
  EXPECT_EQ(-28, m_engine->GetView().GetVScroll());
}

TEST_F(ScrollTest, RulerSwitchesMoveTheOffsetsByTheRulerSize) {
  ShowHorzRuler(m_engine.get(), 0);
  EXPECT_FALSE(g_bShowHorzRuler);
  EXPECT_EQ(0, m_engine->GetView().GetVScroll()) << "-28 + 28: the document stays where it was";
  EXPECT_EQ(-28, m_engine->GetView().GetHScroll());
  ShowHorzRuler(m_engine.get(), 0);
  EXPECT_EQ(0, m_engine->GetView().GetVScroll()) << "no change, no move";
  ShowHorzRuler(m_engine.get(), -1);
  EXPECT_TRUE(g_bShowHorzRuler);
  EXPECT_EQ(-28, m_engine->GetView().GetVScroll());
  ShowVertRuler(m_engine.get(), -1);
  EXPECT_FALSE(g_bShowVertRuler);
  EXPECT_EQ(0, m_engine->GetView().GetHScroll());
  ShowVertRuler(m_engine.get(), 5);
  EXPECT_EQ(-28, m_engine->GetView().GetHScroll());
  ShowParagraphMarks(m_engine.get(), -1);
  EXPECT_TRUE(g_bShowParagraphMarks);
  ShowParagraphMarks(m_engine.get(), 0);
  EXPECT_FALSE(g_bShowParagraphMarks);
}

TEST_F(ScrollTest, SideGapCentresThePageColumnOrIsTen) {
  struct Case {
    int nClientWidth;
    int nGap;
  } cases[] = {{1028, 103}, {900, 39}, {822, 10}, {600, 10}};
  for (const Case& c : cases) {
    m_engine->GetView().SetClientRect(CRect(0, 0, c.nClientWidth, 700));
    m_engine->RecalcLayout();
    EXPECT_EQ(c.nGap, m_engine->GetView().GetPageSideGap()) << c.nClientWidth;
  }
}

TEST_F(ScrollTest, OffsetsStayWithinTheCanvas) {
  // A one-page document shorter than the window keeps the ruler band above the page.
  auto small = MakeDocument(nullptr, 900, 2000, {{"one page\r", FONT_TIMES}});
  small->RecalcLayout();
  EXPECT_EQ(-28, small->GetView().GetVScroll());
  small->OnVScroll(SB_LINEDOWN, 0);
  EXPECT_EQ(-28, small->GetView().GetVScroll());

  // Horizontal: at most canvas width - client width, at least minus the ruler width.
  m_engine->GetView().SetClientRect(CRect(0, 0, 500, 700));
  m_engine->RecalcLayout();
  const int nCanvasWidth = m_engine->HimetricToPixels(21000) + 2 * m_engine->GetView().GetPageSideGap();
  m_engine->OnHScroll(SB_THUMBTRACK, 5000);
  EXPECT_EQ(nCanvasWidth - 500, m_engine->GetView().GetHScroll());
  m_engine->OnHScroll(SB_PAGELEFT, 0);
  EXPECT_EQ(nCanvasWidth - 500 - 250, m_engine->GetView().GetHScroll());
  m_engine->OnHScroll(SB_THUMBPOSITION, 0);
  EXPECT_EQ(-28, m_engine->GetView().GetHScroll());
  m_engine->OnHScroll(SB_LINELEFT, 0);
  EXPECT_EQ(-28, m_engine->GetView().GetHScroll());

  // Vertical: a negative code sets the offset; the bottom limit is canvas height - client.
  const int nCanvasHeight = 10 + (m_engine->HimetricToPixels(29700) + 10) * 3;
  m_engine->OnVScroll(-1, 1500);
  EXPECT_EQ(1500, m_engine->GetView().GetVScroll());
  m_engine->OnVScroll(-1, 100000);
  EXPECT_EQ(nCanvasHeight - 700, m_engine->GetView().GetVScroll());
  m_engine->OnVScroll(SB_PAGEUP, 0);
  EXPECT_EQ(nCanvasHeight - 700 - 350, m_engine->GetView().GetVScroll());
}

TEST_F(ScrollTest, ZoomPercentagesAreClampedAndAnUnchangedZoomDoesNothing) {
  m_engine->SetZoom(5000);
  EXPECT_DOUBLE_EQ(12.0, m_engine->GetZoom());
  // 4, 5 and 6 are the fit codes; other values of 10 or less give the smallest zoom.
  for (int nValue : {10, 3, 0, -50}) {
    m_engine->SetZoom(nValue);
    EXPECT_DOUBLE_EQ(0.1, m_engine->GetZoom()) << nValue;
  }
  m_engine->SetZoom(1200);
  EXPECT_DOUBLE_EQ(12.0, m_engine->GetZoom());
  m_engine->SetZoom(150);
  EXPECT_DOUBLE_EQ(1.5, m_engine->GetZoom());
  EXPECT_EQ(ZOOM_MODE_FIXED, m_engine->GetView().GetZoomMode());
  m_engine->SetZoom(100);
  m_engine->GetView().SetHScroll(77);
  m_engine->GetView().SetVScroll(55);
  m_engine->SetZoom(100);
  EXPECT_EQ(77, m_engine->GetView().GetHScroll()) << "the same zoom changes nothing";
  EXPECT_EQ(55, m_engine->GetView().GetVScroll());
}

TEST_F(ScrollTest, FitModesFollowTheWindow) {
  const double dPageWidth = m_engine->HimetricToPixels(21000);      // 794
  const double dPageHeight = m_engine->HimetricToPixels(29700);     // 1123
  const double dTextWidth = m_engine->HimetricToPixels(21000 - 6340);
  m_engine->SetZoom(ZOOM_MODE_PAGE_WIDTH);
  EXPECT_EQ(ZOOM_MODE_PAGE_WIDTH, m_engine->GetView().GetZoomMode());
  EXPECT_DOUBLE_EQ(872 / dPageWidth, m_engine->GetZoom());
  EXPECT_EQ(-28, m_engine->GetView().GetHScroll());
  m_engine->SetZoom(ZOOM_MODE_WHOLE_PAGE);
  EXPECT_DOUBLE_EQ(std::min(872 / dPageWidth, 672 / dPageHeight), m_engine->GetZoom());
  m_engine->SetZoom(ZOOM_MODE_TEXT_WIDTH);
  EXPECT_DOUBLE_EQ(872 / dTextWidth, m_engine->GetZoom());
  // The offset puts the text column at the ruler's edge; the caret at the column's start then
  // stands left of ruler + 4 and is scrolled to 40 pixels from the window's edge.
  CPoint pt;
  m_engine->PositionToPoint(pt, m_engine->m_nCaret, nullptr, m_engine->GetCaret().GetAtLineEnd());
  EXPECT_EQ(0, pt.x);
  EXPECT_EQ(-28 + m_engine->HimetricToPixels(3170) + m_engine->GetView().GetPageSideGap() - 12,
            m_engine->GetView().GetHScroll());
  EXPECT_EQ(40, m_engine->DocToCanvas(pt).x - m_engine->GetView().GetHScroll());
  // A fit mode follows a resize; a percentage does not.
  m_engine->GetView().SetClientRect(CRect(0, 0, 600, 700));
  m_engine->RecalcLayout();
  EXPECT_DOUBLE_EQ(572 / dTextWidth, m_engine->GetZoom());
  m_engine->SetZoom(75);
  m_engine->GetView().SetClientRect(CRect(0, 0, 900, 700));
  m_engine->RecalcLayout();
  EXPECT_DOUBLE_EQ(0.75, m_engine->GetZoom());
}

TEST(ScrollZoomTest, AFitWithNoRoomGivesTheSmallestZoom) {
  // An engine without a window (or a window no wider than its ruler) has nothing to fit
  // into: every fit code gives 10 %, never a zero or negative zoom.
  for (int nClientWidth : {0, 28, 20}) {
    CPelmora engine(nullptr, 0, 0, nClientWidth, 0);
    for (int nCode : {ZOOM_MODE_PAGE_WIDTH, ZOOM_MODE_WHOLE_PAGE, ZOOM_MODE_TEXT_WIDTH}) {
      engine.SetZoom(nCode);
      EXPECT_DOUBLE_EQ(0.1, engine.GetZoom()) << "width " << nClientWidth << " code " << nCode;
      EXPECT_EQ(nCode, engine.GetView().GetZoomMode());
    }
  }
}

TEST_F(ScrollTest, CaretLeftOfTheRulerScrollsItFortyPixelsFromTheEdge) {
  m_engine->GetView().SetHScroll(400);
  ASSERT_TRUE(m_engine->ScrollToCaret());
  CPoint pt;
  m_engine->PositionToPoint(pt, m_engine->m_nCaret, nullptr, m_engine->GetCaret().GetAtLineEnd());
  EXPECT_EQ(40, m_engine->DocToCanvas(pt).x - m_engine->GetView().GetHScroll());
  EXPECT_FALSE(m_engine->ScrollToCaret()) << "a visible caret does not scroll";

  // A caret below the window's bottom comes up to 8 pixels above it.
  m_engine->m_nCaret = m_engine->GetTextLength() - 1;  // on page 3
  ASSERT_TRUE(m_engine->ScrollToCaret());
  m_engine->PositionToPoint(pt, m_engine->m_nCaret, nullptr, m_engine->GetCaret().GetAtLineEnd());
  const int h = m_engine->TwipsToPixels(m_engine->GetFontDescr(m_engine->GetTyping().GetTypingFont())->m_nSize);
  EXPECT_EQ(700 - 8, m_engine->DocToCanvas(pt).y - m_engine->GetView().GetVScroll() + h);

  // Without a window nothing scrolls.
  auto hidden = MakeDocument(nullptr, 900, 700, {{"x\r", FONT_TIMES}});
  hidden->GetView().SetHScroll(400);
  EXPECT_FALSE(hidden->ScrollToCaret());
  EXPECT_EQ(400, hidden->GetView().GetHScroll());
}

TEST_F(ScrollTest, VisiblePagesFollowTheVerticalOffset) {
  const int nStride = m_engine->HimetricToPixels(29700) + 10;
  struct Case {
    int nOffset;
    int nFirst;
    int nLast;
  } cases[] = {{-28, 0, 0}, {nStride - 100, 0, 1}, {nStride + 20, 1, 1}, {2 * nStride + 20, 2, 2}};
  for (const Case& c : cases) {
    m_engine->GetView().SetVScroll(c.nOffset);
    int nFirst = -1, nLast = -1;
    m_engine->GetVisiblePageRange(nFirst, nLast);
    EXPECT_EQ(c.nFirst, nFirst) << c.nOffset;
    EXPECT_EQ(c.nLast, nLast) << c.nOffset;
  }
}

// An object that animates for a given number of steps.
class CAnimated : public CDrawObject {
 public:
  explicit CAnimated(int nSteps) : CDrawObject(100, 100), m_nSteps(nSteps) {}
  int GetObjectType() const override { return 1; }
  int GetAnimationInterval() const override { return 50; }
  BOOL StepAnimation(int nStep) override {
    m_steps.push_back(nStep);
    return nStep + 1 < m_nSteps ? 7 : 0;
  }
  int m_nSteps;
  std::vector<int> m_steps;
};

TEST_F(ScrollTest, AnimationTimerStepsTheObjectUntilItAnswersZero) {
  CAnimated object(3);
  EXPECT_EQ(55u, OnEngineTimer(m_engine.get(), 55)) << "another timer is not the engine's";
  StartObjectAnimation(m_engine.get(), &object);
  EXPECT_EQ(ENGINE_ANIMATION_TIMER, m_engine->GetView().GetAnimTimer());
  EXPECT_EQ(7u, OnEngineTimer(m_engine.get(), ENGINE_ANIMATION_TIMER));
  EXPECT_EQ(7u, OnEngineTimer(m_engine.get(), ENGINE_ANIMATION_TIMER));
  EXPECT_EQ(0u, OnEngineTimer(m_engine.get(), ENGINE_ANIMATION_TIMER));
  EXPECT_EQ((std::vector<int>{0, 1, 2}), object.m_steps);
  EXPECT_EQ(nullptr, m_engine->GetView().GetAnimObject());
  EXPECT_EQ(0, m_engine->GetView().GetAnimStep());
  EXPECT_EQ(0u, m_engine->GetView().GetAnimTimer());
}

}  // namespace

}  // namespace scroll_test
