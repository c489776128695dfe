// The caption buttons of a frame whose caption the look draws, without the window: which
// buttons a style gets, where they go, what a point hits, the hot and pressed states and the
// system command of a click.
#include "uilib/frames/kitframecaptionbuttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/winuser.h"
#include "uilib/frames/kitframecaptionbutton.h"

namespace kitframecaptionbuttons_test {
namespace {

// Takes the button list through its life: Create fills it from a window style, Layout gives each
// button a rectangle, and HitTest turns a point into a hit code. SetHot, PressHot and Release then
// move the hot and pressed states, and SysCommandOf turns a hit code into a system command without
// needing a list. The order counts, since HitTest needs the rectangles from Layout and PressHot
// acts on the button SetHot chose last. The helper here reads the codes from the head of the list,
// and the tests rely on that order to match buttons with expected rectangles.
std::vector<UINT> HitCodes(const CKitFrameCaptionButtons& buttons) {
  std::vector<UINT> codes;
  for (POSITION pos = buttons.GetList().GetHeadPosition(); pos != nullptr;)
    codes.push_back(static_cast<CKitFrameCaptionButton*>(buttons.GetList().GetNext(pos))->GetHitCode());
  return codes;
}

TEST(KitFrameCaptionButtons, TheStyleChoosesTheButtonsCloseFirstAndOnlyOnce) {
  struct Case {
    const char* what;
    DWORD dwStyle;
    // Needed as well as WS_SYSMENU: if either is missing there are no buttons, even with both box
    // styles set.
    BOOL bSystemMenu;
    std::vector<UINT> codes;
  };
  const Case cases[] = {
      {"all three", WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, TRUE,
       {KIT_HT_FRAME_CLOSE, KIT_HT_FRAME_MAXBUTTON, KIT_HT_FRAME_MINBUTTON}},
      {"close only", WS_SYSMENU, TRUE, {KIT_HT_FRAME_CLOSE}},
      {"no maximise box", WS_SYSMENU | WS_MINIMIZEBOX, TRUE, {KIT_HT_FRAME_CLOSE, KIT_HT_FRAME_MINBUTTON}},
      {"no system menu style", WS_MAXIMIZEBOX | WS_MINIMIZEBOX, TRUE, {}},
      {"no system menu", WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKitFrameCaptionButtons buttons;
    buttons.Create(c.dwStyle, c.bSystemMenu);
    EXPECT_EQ(HitCodes(buttons), c.codes);
    // Made once: a second call with another style keeps the buttons there are.
    buttons.Create(WS_SYSMENU, TRUE);
    // When the first call made nothing, the list is still empty and the second call adds the close
    // button, hence 1. Otherwise the first count stays, for example 3 and not 1.
    EXPECT_EQ(HitCodes(buttons).size(), c.codes.empty() ? 1u : c.codes.size());
  }
}

TEST(KitFrameCaptionButtons, TheButtonsGoLeftwardsFromTheCaptionsEndCentredAndNoTallerThanIt) {
  struct Case {
    const char* what;
    CRect rectCaption;
    CSize sizeButton;
    std::vector<CRect> rects;
  };
  // In the first case the caption is 24 high and the button 18, so the top is 4 + (24 - 18) / 2 =
  // 7, and the lefts step back by 26 from 404: 378, 352, 326. In the second the caption is only 12
  // high, so the height is cut to 10, leaving one pixel above and below.
  const Case cases[] = {
      {"room to spare", CRect(4, 4, 404, 28), CSize(26, 18),
       {CRect(378, 7, 404, 25), CRect(352, 7, 378, 25), CRect(326, 7, 352, 25)}},
      {"a low caption", CRect(0, 0, 300, 12), CSize(26, 18),
       {CRect(274, 1, 300, 11), CRect(248, 1, 274, 11), CRect(222, 1, 248, 11)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKitFrameCaptionButtons buttons;
    buttons.Create(WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, TRUE);
    // The last argument must reach every button as its m_bFrameIconic, which the loop checks.
    buttons.Layout(c.rectCaption, c.sizeButton, TRUE);
    size_t i = 0;
    for (POSITION pos = buttons.GetList().GetHeadPosition(); pos != nullptr; ++i) {
      auto* pButton = static_cast<CKitFrameCaptionButton*>(buttons.GetList().GetNext(pos));
      // Stops before reading past the expected rectangles if there are too many buttons; the check
      // after the loop catches too few.
      ASSERT_LT(i, c.rects.size());
      EXPECT_EQ(pButton->GetRect(), c.rects[i]);
      EXPECT_TRUE(pButton->m_bFrameIconic);
    }
    EXPECT_EQ(i, c.rects.size());
    // Hits: each button at its middle, nothing left of them or on the caption's last pixel row.
    for (size_t j = 0; j < c.rects.size(); ++j)
      EXPECT_EQ(buttons.HitTest(c.rects[j].CenterPoint(), FALSE), HitCodes(buttons)[j]);
    EXPECT_EQ(buttons.HitTest(CPoint(c.rects.back().left - 1, c.rects.back().top), FALSE), 0u);
    // The bottom edge is exclusive: with a rectangle from 7 to 25, row 24 is the last that hits
    // and row 25 misses.
    EXPECT_EQ(buttons.HitTest(CPoint(c.rects[0].left, c.rects[0].bottom), FALSE), 0u);
  }
}

TEST(KitFrameCaptionButtons, HotAndPressedStatesFollowTheCursorAndTheClick) {
  CKitFrameCaptionButtons buttons;
  buttons.Create(WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, TRUE);
  // Close gets 280 to 300 and maximise 260 to 280, both from 2 to 18 in height.
  buttons.Layout(CRect(0, 0, 300, 20), CSize(20, 16), FALSE);
  CKitFrameCaptionButton* pClose = buttons.Find(KIT_HT_FRAME_CLOSE);
  CKitFrameCaptionButton* pMax = buttons.Find(KIT_HT_FRAME_MAXBUTTON);
  ASSERT_NE(pClose, nullptr);
  ASSERT_NE(pMax, nullptr);

  // A disabled button is not hot, though it is still hit.
  pMax->m_bEnabled = FALSE;
  // With TRUE the test passes over disabled buttons, with FALSE it reports them too.
  EXPECT_EQ(buttons.HitTest(pMax->GetRect().CenterPoint(), TRUE), 0u);
  EXPECT_EQ(buttons.HitTest(pMax->GetRect().CenterPoint(), FALSE), (UINT)KIT_HT_FRAME_MAXBUTTON);
  pMax->m_bEnabled = TRUE;

  // Nothing hot yet: no press.
  EXPECT_EQ(buttons.PressHot(), nullptr);
  EXPECT_EQ(buttons.GetPressed(), 0u);

  CKitFrameCaptionButton* pOld = nullptr;
  CKitFrameCaptionButton* pNew = nullptr;
  ASSERT_TRUE(buttons.SetHot(KIT_HT_FRAME_CLOSE, pOld, pNew));
  EXPECT_EQ(pOld, nullptr);
  EXPECT_EQ(pNew, pClose);
  EXPECT_TRUE(pClose->m_bFocused);
  // The same code again is no change, so the answer is FALSE and the caller has nothing to redraw.
  EXPECT_FALSE(buttons.SetHot(KIT_HT_FRAME_CLOSE, pOld, pNew));

  EXPECT_EQ(buttons.PressHot(), pClose);
  EXPECT_TRUE(pClose->m_bPushed);
  EXPECT_EQ(buttons.GetPressed(), (UINT)KIT_HT_FRAME_CLOSE);

  // Moving on to the maximise button: close loses the hot state and stays pressed.
  ASSERT_TRUE(buttons.SetHot(KIT_HT_FRAME_MAXBUTTON, pOld, pNew));
  EXPECT_EQ(pOld, pClose);
  EXPECT_EQ(pNew, pMax);
  EXPECT_FALSE(pClose->m_bFocused);
  EXPECT_TRUE(pMax->m_bFocused);
  // Hot and pressed are kept apart, so moving the cursor does not change which button was pressed.
  EXPECT_EQ(buttons.GetPressed(), (UINT)KIT_HT_FRAME_CLOSE);

  // Ends both states together, including the hot state of the maximise button, which was never
  // pressed.
  buttons.Release();
  EXPECT_EQ(buttons.GetHot(), 0u);
  EXPECT_EQ(buttons.GetPressed(), 0u);
  EXPECT_FALSE(pClose->m_bPushed || pClose->m_bFocused || pMax->m_bFocused);

  buttons.RemoveAll();
  EXPECT_TRUE(buttons.IsEmpty());
  EXPECT_EQ(buttons.Find(KIT_HT_FRAME_CLOSE), nullptr);
}

TEST(KitFrameCaptionButtons, AClickGivesTheButtonsSystemCommand) {
  struct Case {
    UINT nHit;
    BOOL bZoomed;
    BOOL bIconic;
    UINT nCommand;
  };
  // Zoomed matters only to the maximise button and iconic only to the minimise button; each then
  // gives SC_RESTORE. Close ignores both. A code that is none of the buttons gives 0, which means
  // no command.
  const Case cases[] = {
      {KIT_HT_FRAME_CLOSE, TRUE, TRUE, SC_CLOSE},
      {KIT_HT_FRAME_MAXBUTTON, FALSE, FALSE, SC_MAXIMIZE},
      {KIT_HT_FRAME_MAXBUTTON, TRUE, FALSE, SC_RESTORE},
      {KIT_HT_FRAME_MINBUTTON, FALSE, FALSE, SC_MINIMIZE},
      {KIT_HT_FRAME_MINBUTTON, FALSE, TRUE, SC_RESTORE},
      {0, FALSE, FALSE, 0},
      {HTCAPTION, FALSE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nHit);
    EXPECT_EQ(CKitFrameCaptionButtons::SysCommandOf(c.nHit, c.bZoomed, c.bIconic), c.nCommand);
  }
}

}  // namespace
}  // namespace kitframecaptionbuttons_test
