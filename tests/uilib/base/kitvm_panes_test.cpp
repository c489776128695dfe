// The base look's captions, caption buttons, sliders, auto-hide buttons, tabs, caption bar,
// status bar, Outlook bar, tasks pane and application bar: pixel checks on small bitmaps and a
// picture of every element in its states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gdi/imagecodec.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/uilib/base/look_sheets.h"
#include "tests/support/uilib/base/look_standins.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"

namespace kitvm_panes_test {

namespace {

// Draws single elements through a CKitVisualManager onto small bitmaps and compares the pixels
// with the colours in g_KitGlobalData. The fixture supplies a new manager for each test; the test
// fills in fake controls, calls the drawing methods and reads the canvas back. A canvas starts
// filled with kBack unless another colour is passed, so a pixel that still shows kBack counts as
// untouched. The colour table is global and shared by the tests, while flags set on the manager
// end with the test. The last test saves a picture instead of checking pixels.
const COLORREF kBack = RGB(160, 208, 240);

using Canvas = uitest::CanvasOn<kBack>;

// GoogleTest builds a new fixture object for every test, so a test may change flags on vm, such as
// m_bFillInactiveTabs, without putting them back. The reference g names the one global table,
// which this fixture does not reset.
class VmPanesTest : public ::testing::Test {
 protected:
  CKitVisualManager* vm = nullptr;
  CKitGlobalData& g = g_KitGlobalData;
  void SetUp() override {
    HeadlessInit();
    vm = new CKitVisualManager(TRUE);
  }
  // The fixture owns vm. TearDown also runs after a failed assertion, so the manager is released
  // in that case too.
  void TearDown() override { delete vm; }
};

// ---- Status bar --------------------------------------------------------------------------------------

TEST_F(VmPanesTest, ProgressFiftyOfTwoHundredFillsAQuarterAndShowsTwentyFivePercent) {
  // The pane is 120 wide and the position is 50 of 200, so the bar takes 120 * 50 / 200 = 30
  // columns, 0 to 29. The other 90 columns must stay untouched.
  const CRect r(0, 0, 120, 18);
  const COLORREF bar = RGB(0, 0, 160);
  Canvas cv(120, 18);
  // The total comes before the position. With -1 as the second colour the bar is solid, and the
  // last argument switches the text on.
  vm->OnDrawStatusBarProgress(&cv.dc, nullptr, r, 200, 50, bar, (COLORREF)-1, (COLORREF)-1, FALSE);
  EXPECT_EQ(cv.Count(CRect(0, 0, 30, 18), bar), 30 * 18);
  EXPECT_EQ(cv.Count(CRect(30, 0, 120, 18), kBack), 90 * 18);

  // With text: "25%" in bar text over the pane, in highlight text over the bar.
  Canvas withText(120, 18), ref(120, 18);
  vm->OnDrawStatusBarProgress(&withText.dc, nullptr, r, 200, 50, bar, (COLORREF)-1, (COLORREF)-1, TRUE);
  // The reference picture is built in layers: the bar, the text over the whole pane, then the same
  // text again in the highlight colour, clipped to the bar. Both texts use the full pane
  // rectangle, so their letters coincide and only the colour changes at column 30.
  ref.dc.FillSolidRect(0, 0, 30, 18, bar);
  ref.dc.SetBkMode(TRANSPARENT);
  ref.dc.SetTextColor(g.colorBarText);
  CRect rt = r;
  ref.dc.DrawText(CString("25%"), &rt, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The clip must cover only the second text; RestoreDC lifts it again.
  const int nSaved = ref.dc.SaveDC();
  ref.dc.IntersectClipRect(0, 0, 30, 18);
  ref.dc.SetTextColor(g.colorHighlightText);
  rt = r;
  ref.dc.DrawText(CString("25%"), &rt, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ref.dc.RestoreDC(nSaved);
  EXPECT_TRUE(withText.SameAs(ref));
  // Two pictures without any text would also match each other, so the result is compared with the
  // textless one as well.
  EXPECT_FALSE(withText.SameAs(cv));  // some text was written

  // A wider bar ends exactly at the quarter too, with a gradient.
  Canvas grad(120, 18);
  vm->OnDrawStatusBarProgress(&grad.dc, nullptr, r, 200, 50, RGB(255, 0, 0), RGB(0, 0, 255), (COLORREF)-1, FALSE);
  // Column 29 is the last one of the bar and column 30 the first one after it. Red must fall from
  // left to right because the gradient runs from red to blue.
  EXPECT_NE(grad.At(29, 9), kBack);
  EXPECT_EQ(grad.At(30, 9), kBack);
  EXPECT_GT(GetRValue(grad.At(0, 9)), GetRValue(grad.At(29, 9)));
}

TEST_F(VmPanesTest, ProgressEdgeValues) {
  const CRect r(0, 0, 100, 10);
  Canvas zero(100, 10);
  // A total of 0 gives no ratio to work with: nothing is drawn, not even the text that is asked
  // for here.
  vm->OnDrawStatusBarProgress(&zero.dc, nullptr, r, 0, 5, RGB(0, 0, 160), (COLORREF)-1, (COLORREF)-1, TRUE);
  EXPECT_TRUE(zero.AllBack());
  // Beyond the total the bar stops at the pane's edge; large values do not overflow.
  Canvas over(120, 10);
  // 25 of 10 would make a bar of 250 columns. The canvas is 20 columns wider than the pane, so a
  // bar running past column 99 would show.
  vm->OnDrawStatusBarProgress(&over.dc, nullptr, r, 10, 25, RGB(0, 0, 160), (COLORREF)-1, (COLORREF)-1, FALSE);
  EXPECT_EQ(over.Count(CRect(0, 0, 100, 10), RGB(0, 0, 160)), 1000);
  EXPECT_EQ(over.Count(CRect(100, 0, 120, 10), kBack), 200);
  Canvas big(100, 10);
  // Width times position is 100 * 1,000,000,000, which does not fit in 32 bits. The right answer
  // is half the pane: 50 columns of 10 pixels, 500 in all.
  vm->OnDrawStatusBarProgress(&big.dc, nullptr, r, 2000000000, 1000000000, RGB(0, 0, 160), (COLORREF)-1,
                              (COLORREF)-1, FALSE);
  EXPECT_EQ(big.Count(CRect(0, 0, 50, 10), RGB(0, 0, 160)), 500);
  EXPECT_EQ(big.At(50, 5), kBack);
}

TEST_F(VmPanesTest, StatusPaneBorders) {
  // Style 0 gives a sunken border, dark at the left and light at the right, and the pop-out style
  // swaps the two. The no-borders style wins when both are set.
  struct Case {
    UINT style;
    COLORREF tl, br;
  } cases[] = {
      {0, g.colorBarShadow, g.colorBarHighlight},
      {KIT_SBPS_POPOUT, g.colorBarHighlight, g.colorBarShadow},
      {KIT_SBPS_NOBORDERS, kBack, kBack},
      {KIT_SBPS_NOBORDERS | KIT_SBPS_POPOUT, kBack, kBack},
  };
  for (auto& c : cases) {
    Canvas cv(30, 12);
    vm->OnDrawStatusBarPaneBorder(&cv.dc, nullptr, CRect(0, 0, 30, 12), 1, c.style);
    EXPECT_EQ(cv.At(0, 5), c.tl) << c.style;
    EXPECT_EQ(cv.At(29, 5), c.br) << c.style;
  }
}

// ---- Caption buttons ---------------------------------------------------------------------------------

TEST_F(VmPanesTest, LightForegroundMakesCaptionGlyphsWhite) {
  const COLORREF caption = RGB(0, 0, 128);
  // A foreground counts as light only when every channel is at least 193, so (192, 255, 255) still
  // gives a black glyph. The two light rows use an inactive caption, where a button without a
  // colour gets black; their white can therefore come only from the foreground.
  struct Case {
    COLORREF fore;
    BOOL active;
    COLORREF ink;
  } cases[] = {
      {RGB(193, 193, 193), FALSE, RGB(255, 255, 255)},
      {RGB(255, 240, 200), FALSE, RGB(255, 255, 255)},
      {RGB(192, 255, 255), TRUE, RGB(0, 0, 0)},  // one channel below 193: as stored
      {(COLORREF)-1, TRUE, RGB(255, 255, 255)},  // no colour: white on an active caption
      {(COLORREF)-1, FALSE, RGB(0, 0, 0)},
  };
  for (auto& c : cases) {
    Canvas cv(20, 20, caption);
    uitest::FakeCaptionButton b;
    b.rect = CRect(2, 2, 18, 18);
    b.fore = c.fore;
    vm->OnDrawCaptionButton(&cv.dc, &b, c.active, TRUE, FALSE, FALSE);
    // Two pixels are left out at each side, the width of the classic button frame. The two counts
    // must add up to 12 * 12 = 144, so no third colour, such as a smoothed edge, may appear.
    const CRect inside(4, 4, 16, 16);
    const int ink = cv.Count(inside, c.ink);
    EXPECT_GT(ink, 0) << std::hex << c.fore;
    EXPECT_EQ(ink + cv.Count(inside, caption), inside.Width() * inside.Height()) << std::hex << c.fore;
  }
}

// A disabled glyph drawn grey was lost on the inactive caption, which is the same grey: it is
// embossed as disabled toolbar images are, dark grey over a white copy one pixel right and down.
TEST_F(VmPanesTest, DisabledCaptionGlyphIsEmbossed) {
  const COLORREF dark = RGB(72, 72, 72), white = RGB(255, 255, 255);
  // One pixel wider and taller than the button, to take in the white copy that is moved right and
  // down.
  const CRect inside(2, 2, 18, 18);
  for (COLORREF caption : {g.colorInactiveCaption, g.colorActiveCaption, g.colorBtnFace, kBack}) {
    Canvas cv(20, 20, caption);
    uitest::FakeCaptionButton b;
    b.rect = CRect(2, 2, 17, 17);
    vm->OnDrawCaptionButton(&cv.dc, &b, FALSE, TRUE, FALSE, TRUE);
    // The white copy is the dark glyph moved one pixel right and down; nothing else is drawn.
    int inked = 0;
    for (int y = 2; y < 17; ++y)
      for (int x = 2; x < 17; ++x) {
        // The dark glyph lies over the white copy. One step right and down of a dark pixel there
        // is thus either white or another dark pixel covering it.
        if (cv.At(x, y) != dark) continue;
        ++inked;
        EXPECT_TRUE(cv.At(x + 1, y + 1) == dark || cv.At(x + 1, y + 1) == white) << x << "," << y;
      }
    EXPECT_GT(inked, 0) << std::hex << caption;
    EXPECT_GT(cv.Count(inside, white), 0) << std::hex << caption;
    EXPECT_EQ(inked + cv.Count(inside, white) + cv.Count(inside, caption), inside.Width() * inside.Height())
        << std::hex << caption;
  }
}

TEST_F(VmPanesTest, CaptionButtonFrames) {
  // Sets the flat look for one call only and puts it back, so that the order of the draws below
  // does not matter.
  auto draw = [&](Canvas& cv, BOOL pushed, BOOL hot, BOOL disabled, BOOL flat) {
    uitest::FakeCaptionButton b;
    b.rect = CRect(0, 0, 16, 16);
    b.pushed = pushed;
    b.highlighted = hot;
    vm->m_bLook2000 = flat;
    vm->OnDrawCaptionButton(&cv.dc, &b, FALSE, TRUE, FALSE, disabled);
    vm->m_bLook2000 = FALSE;
  };
  Canvas disabledPushed(16, 16), flatIdle(16, 16), classicIdle(16, 16), down(16, 16), flatHot(16, 16);
  draw(disabledPushed, TRUE, TRUE, TRUE, FALSE);
  draw(flatIdle, FALSE, FALSE, FALSE, TRUE);
  draw(classicIdle, FALSE, FALSE, FALSE, FALSE);
  draw(down, TRUE, TRUE, FALSE, FALSE);
  draw(flatHot, FALSE, TRUE, FALSE, TRUE);
  // A disabled button gets no frame even when pushed and hot, and neither does a flat button at
  // rest. The classic frame has two rings, checked at columns 0 and 1 on the left and 15 and 14 on
  // the right.
  EXPECT_EQ(disabledPushed.At(0, 0), kBack);
  EXPECT_EQ(flatIdle.At(0, 0), kBack);
  EXPECT_EQ(flatIdle.At(15, 15), kBack);
  EXPECT_EQ(classicIdle.At(0, 5), g.colorBarLight);
  EXPECT_EQ(classicIdle.At(15, 5), g.colorBarDkShadow);
  EXPECT_EQ(classicIdle.At(1, 5), g.colorBarHighlight);
  EXPECT_EQ(classicIdle.At(14, 5), g.colorBarShadow);
  EXPECT_EQ(down.At(0, 5), g.colorBarDkShadow);
  EXPECT_EQ(down.At(1, 5), g.colorBarDkShadow);
  EXPECT_EQ(flatHot.At(0, 5), g.colorBarHighlight);
  // The pushed glyph sits one pixel right and down of the idle one.
  int total = 0, moved = 0;
  // Every black pixel of the idle glyph must be black again one step right and down in the pushed
  // picture. The check that total is above 0 keeps an empty glyph from passing.
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x)
      if (classicIdle.At(x, y) == RGB(0, 0, 0)) {
        ++total;
        moved += down.At(x + 1, y + 1) == RGB(0, 0, 0);
      }
  EXPECT_GT(total, 0);
  EXPECT_EQ(moved, total);
}

TEST_F(VmPanesTest, CaptionsAndMiniFrames) {
  Canvas a(20, 10), b(20, 10);
  EXPECT_EQ(vm->OnDrawDockingBarCaption(&a.dc, nullptr, TRUE, CRect(0, 0, 20, 10), CRect()), g.colorCaptionText);
  EXPECT_EQ(a.At(5, 5), g.colorActiveCaption);
  // A frame that hosts a toolbar takes the active caption colours although the call passes FALSE
  // for active. Without a frame the same FALSE gives the inactive colours.
  struct ToolFrame : CKitLookMiniFrame {
    BOOL HostsToolBar() override { return TRUE; }
  } toolFrame;
  EXPECT_EQ(vm->OnFillMiniFrameCaption(&b.dc, CRect(0, 0, 20, 10), &toolFrame, FALSE), g.colorCaptionText);
  EXPECT_EQ(b.At(5, 5), g.colorActiveCaption);
  Canvas c(20, 10);
  EXPECT_EQ(vm->OnFillMiniFrameCaption(&c.dc, CRect(0, 0, 20, 10), nullptr, FALSE), g.colorInactiveCaptionText);
  EXPECT_EQ(c.At(5, 5), g.colorInactiveCaption);
}

// ---- Sliders and auto-hide buttons -----------------------------------------------------------------

TEST_F(VmPanesTest, AutoHideSliderLineFollowsAlignment) {
  // The line lies on one edge of the 10 x 20 slider: right (x = 9) for 0x1000, left for 0x4000,
  // bottom (y = 19) for 0x2000 and top for 0x8000. It is dark at the right and bottom, light at
  // the left and top. Without the auto-hide flag the same point shows the plain face.
  struct Case {
    DWORD align;
    CPoint pt;
    COLORREF clr;
  } cases[] = {
      {0x1000, CPoint(9, 10), g.colorBarDkShadow},
      {0x4000, CPoint(0, 10), g.colorBarHighlight},
      {0x2000, CPoint(5, 19), g.colorBarDkShadow},
      {0x8000, CPoint(5, 0), g.colorBarHighlight},
  };
  for (auto& c : cases) {
    uitest::FakeSlider s;
    s.style = c.align;
    Canvas cv(10, 20);
    vm->OnDrawSlider(&cv.dc, &s, CRect(0, 0, 10, 20), TRUE);
    EXPECT_EQ(cv.At(c.pt.x, c.pt.y), c.clr) << std::hex << c.align;
    EXPECT_EQ(cv.At(5, 10), g.colorBarFace);
    Canvas plain(10, 20);
    vm->OnDrawSlider(&plain.dc, &s, CRect(0, 0, 10, 20), FALSE);
    EXPECT_EQ(plain.At(c.pt.x, c.pt.y), g.colorBarFace);
  }
}

// The second rectangle holds strip widths, not coordinates: left 2, top 0, right 1, bottom 3. In a
// 20 x 20 area these are columns 0 and 1, no row at the top, column 19 and rows 17 to 19. The
// unusual text colour would reveal a device context left changed.
TEST_F(VmPanesTest, AutoHideBorderStripsOfTheirWidths) {
  Canvas cv(20, 20);
  cv.dc.SetTextColor(RGB(1, 2, 3));
  vm->OnDrawAutoHideButtonBorder(&cv.dc, CRect(0, 0, 20, 20), CRect(2, 0, 1, 3), nullptr);
  EXPECT_EQ(cv.At(1, 10), g.colorBarShadow);
  EXPECT_EQ(cv.At(2, 10), kBack);
  EXPECT_EQ(cv.At(10, 0), kBack);  // no top strip
  EXPECT_EQ(cv.At(19, 10), g.colorBarShadow);
  EXPECT_EQ(cv.At(18, 10), kBack);
  EXPECT_EQ(cv.At(10, 17), g.colorBarShadow);
  EXPECT_EQ(cv.At(10, 16), kBack);
  EXPECT_EQ(cv.dc.GetTextColor(), RGB(1, 2, 3));
}

// ---- Tabs ----------------------------------------------------------------------------------------------

TEST_F(VmPanesTest, TabsFrameOnlyWithActiveTabColour) {
  // The return value tells whether the frame was painted. The first call paints nothing, so the
  // same canvas can serve for the second.
  uitest::FakeTabWnd wnd;
  Canvas a(10, 10);
  EXPECT_FALSE(vm->OnEraseTabsFrame(&a.dc, CRect(0, 0, 10, 10), &wnd));
  EXPECT_TRUE(a.AllBack());
  wnd.colors[0] = RGB(200, 100, 50);
  EXPECT_TRUE(vm->OnEraseTabsFrame(&a.dc, CRect(0, 0, 10, 10), &wnd));
  EXPECT_EQ(a.At(5, 5), RGB(200, 100, 50));
}

TEST_F(VmPanesTest, FillTabUsesWindowBrushForActiveOneNoteTabs) {
  CBrush red(RGB(255, 0, 0));
  // The window colour needs three things at once: kind 2, 3 or 4, an active tab, and no colour of
  // the tab's own. When one fails, the caller's brush is used; a tab with its own colour still
  // shows that brush, not RGB(1, 1, 1).
  struct Case {
    int kind;
    BOOL active;
    COLORREF own;
    bool window;
  } cases[] = {
      {2, TRUE, (COLORREF)-1, true},  {3, TRUE, (COLORREF)-1, true}, {4, TRUE, (COLORREF)-1, true},
      {0, TRUE, (COLORREF)-1, false}, {2, FALSE, (COLORREF)-1, false}, {2, TRUE, RGB(1, 1, 1), false},
  };
  for (auto& c : cases) {
    uitest::FakeTabWnd wnd;
    wnd.kind = c.kind;
    wnd.colors[0] = c.own;
    Canvas cv(10, 10);
    vm->OnFillTab(&cv.dc, CRect(0, 0, 10, 10), &red, 0, c.active, &wnd);
    EXPECT_EQ(cv.At(5, 5), c.window ? g.colorBarWindow : RGB(255, 0, 0)) << c.kind << c.active;
  }
}

TEST_F(VmPanesTest, PlainTabEdgesAndInactiveFill) {
  uitest::FakeTabWnd wnd;
  Canvas act(60, 24), inact(60, 24);
  vm->OnDrawTab(&act.dc, CRect(0, 0, 60, 24), 0, TRUE, &wnd);
  vm->OnDrawTab(&inact.dc, CRect(0, 0, 60, 24), 1, FALSE, &wnd);
  EXPECT_EQ(act.At(0, 12), g.colorBarHighlight);   // leading edge
  EXPECT_EQ(act.At(30, 0), g.colorBarHighlight);
  EXPECT_EQ(act.At(59, 12), g.colorBarDkShadow);   // dark far edge
  EXPECT_EQ(act.At(58, 12), g.colorBarShadow);
  EXPECT_EQ(act.At(2, 22), g.colorBarFace);         // active: filled
  EXPECT_EQ(inact.At(2, 22), kBack);                // inactive without colour: not filled
  // From here on the flags on vm stay changed: first inactive tabs are filled too, then the far
  // edge at column 59 goes from dark shadow to plain shadow.
  vm->m_bFillInactiveTabs = TRUE;
  Canvas filled(60, 24);
  vm->OnDrawTab(&filled.dc, CRect(0, 0, 60, 24), 1, FALSE, &wnd);
  EXPECT_EQ(filled.At(2, 22), g.colorBarFace);
  vm->m_bDarkTabEdges = FALSE;
  Canvas light(60, 24);
  vm->OnDrawTab(&light.dc, CRect(0, 0, 60, 24), 0, TRUE, &wnd);
  EXPECT_EQ(light.At(59, 12), g.colorBarShadow);
}

TEST_F(VmPanesTest, ScrolledAwayTabIsSkippedAndActiveTabGetsItsCloseButton) {
  uitest::FakeTabWnd wnd;
  wnd.area = CRect(0, 0, 100, 24);
  Canvas out(200, 24), in(200, 24);
  // The visible area ends at x = 100. A tab starting at 95 shows 5 pixels and is left out, one
  // starting at 85 shows 15 and is drawn, so the limit lies between these.
  vm->OnDrawTab(&out.dc, CRect(95, 0, 155, 24), 1, FALSE, &wnd);  // 5 pixels inside the area
  EXPECT_TRUE(out.AllBack());
  vm->OnDrawTab(&in.dc, CRect(85, 0, 145, 24), 1, FALSE, &wnd);  // 15 pixels inside
  EXPECT_FALSE(in.AllBack());

  wnd.closeButton = TRUE;
  // The close glyph is looked for at x = 44 to 55, to the right of the content rectangle that ends
  // at 40. Both calls have the close button switched on; only the active state differs.
  Canvas withClose(60, 24, g.colorBarFace), without(60, 24, g.colorBarFace);
  vm->OnDrawTabContent(&withClose.dc, CRect(0, 0, 40, 24), 0, TRUE, &wnd);
  vm->OnDrawTabContent(&without.dc, CRect(0, 0, 40, 24), 0, FALSE, &wnd);
  EXPECT_GT(withClose.Count(CRect(44, 4, 56, 16), RGB(0, 0, 0)), 0);
  EXPECT_EQ(without.Count(CRect(44, 4, 56, 16), g.colorBarFace), 12 * 12);
}

// ---- Caption bar, Outlook bar, tasks pane, application bar -----------------------------------------

TEST_F(VmPanesTest, CaptionBarButtonsOnlyInMessageBarMode) {
  // Outside message bar mode the fill returns -1, meaning no text colour of its own, and neither
  // call paints. In that mode the third flag turns the returned colour grey.
  uitest::FakeCaptionBar plain, message;
  message.message = TRUE;
  Canvas a(20, 10), b(20, 10);
  EXPECT_EQ(vm->OnFillCaptionBarButton(&a.dc, &plain, CRect(0, 0, 20, 10), FALSE, FALSE, FALSE, FALSE, FALSE),
            (COLORREF)-1);
  vm->OnDrawCaptionBarButtonBorder(&a.dc, &plain, CRect(0, 0, 20, 10), FALSE, FALSE, FALSE, FALSE, FALSE);
  EXPECT_TRUE(a.AllBack());
  EXPECT_EQ(vm->OnFillCaptionBarButton(&b.dc, &message, CRect(0, 0, 20, 10), FALSE, FALSE, TRUE, FALSE, FALSE),
            g.colorGrayText);
  vm->OnDrawCaptionBarButtonBorder(&b.dc, &message, CRect(0, 0, 20, 10), FALSE, FALSE, FALSE, FALSE, FALSE);
  EXPECT_EQ(b.At(0, 5), g.colorBarHighlight);
  EXPECT_EQ(b.At(19, 5), g.colorBarDkShadow);
}

TEST_F(VmPanesTest, OutlookPageButtonBorderShrinksTheButton) {
  // The rectangle is passed by reference and comes back as the room left for the content: one
  // pixel less at each side at rest, two when hot or pressed. A button that is only one of the two
  // shows the face colour at its outer edge.
  struct Case {
    BOOL hot, pressed;
    COLORREF outer;
    CRect after;
  } cases[] = {
      {TRUE, TRUE, g.colorBarDkShadow, CRect(2, 2, 28, 18)},
      {FALSE, FALSE, g.colorBarHighlight, CRect(1, 1, 29, 19)},
      {TRUE, FALSE, g.colorBarFace, CRect(2, 2, 28, 18)},
      {FALSE, TRUE, g.colorBarFace, CRect(2, 2, 28, 18)},
  };
  for (auto& c : cases) {
    Canvas cv(30, 20);
    CRect r(0, 0, 30, 20);
    vm->OnDrawOutlookPageButtonBorder(&cv.dc, r, c.hot, c.pressed);
    EXPECT_EQ(r, c.after);
    EXPECT_EQ(cv.At(0, 5), c.outer);
  }
}

TEST_F(VmPanesTest, TasksGroupBorderClosesTopOnlyWithoutTitle) {
  // The last flag closes the top edge, which otherwise stays open, and the flag before it selects
  // the highlight colour.
  Canvas open(20, 20), closed(20, 20);
  vm->OnDrawTasksGroupAreaBorder(&open.dc, CRect(0, 0, 20, 20), FALSE, FALSE);
  vm->OnDrawTasksGroupAreaBorder(&closed.dc, CRect(0, 0, 20, 20), TRUE, TRUE);
  EXPECT_EQ(open.At(0, 10), g.colorBarFace);
  EXPECT_EQ(open.At(10, 19), g.colorBarFace);
  EXPECT_EQ(open.At(10, 0), kBack);
  EXPECT_EQ(closed.At(10, 0), g.colorHighlight);
}

TEST_F(VmPanesTest, AppBarBorderStrips) {
  Canvas cv(40, 40);
  vm->OnDrawAppBarBorder(&cv.dc, nullptr, CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
  EXPECT_EQ(cv.At(0, 20), g.colorBtnFace);
  EXPECT_EQ(cv.At(1, 20), g.colorBtnFace);
  // The expected colour is taken from the brush itself. Points (2, 20) and (2, 2) are both even in
  // x and y, so a pattern repeating every two pixels would match as well.
  Canvas ref(4, 4);
  ref.dc.FillRect(CRect(0, 0, 4, 4), &g.brushLight);
  EXPECT_EQ(cv.At(2, 20), ref.At(2, 2));
  EXPECT_EQ(cv.At(20, 20), kBack);
}

// Every element of this group in its states, for checking by eye.
TEST_F(VmPanesTest, SheetOfEveryElement) {
  // This test fails only when the picture cannot be saved; what it shows is left to the reader.
  std::unique_ptr<uitest::KitCanvas> cv(looksheets::NewPanesCanvas());
  looksheets::DrawPanesSheet(&cv->dc, vm);
  EXPECT_TRUE(cv->Save("kitvm_panes_sheet.png"));
}

}  // namespace

}  // namespace kitvm_panes_test
