// The base look's drawing of bars, toolbar buttons, popup menus, mini frames and the
// customization list, checked pixel by pixel on small memory canvases with distinct colours
// in the global data, plus a sheet of every element in its states for checking by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gdi/imagecodec.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/uilib/base/look_sheets.h"
#include "tests/support/uilib/base/look_standins.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"

namespace kitvm_bars_test {

namespace {

// Distinct colours so that every pixel tells which colour slot painted it.
const COLORREF kBack = RGB(1, 2, 3);
// Each Btn colour differs from its Bar partner, such as shadow 128,128,128 against 120,130,140, so
// a dialog bar painted from the wrong family fails its test.
const COLORREF kBtnFace = RGB(192, 192, 192);
const COLORREF kBtnShadow = RGB(128, 128, 128);
const COLORREF kBtnHighlight = RGB(255, 255, 255);
const COLORREF kBtnText = RGB(5, 6, 7);
const COLORREF kBarFace = RGB(190, 200, 210);
const COLORREF kBarShadow = RGB(120, 130, 140);
const COLORREF kBarHighlight = RGB(250, 240, 230);
const COLORREF kBarDkShadow = RGB(40, 50, 60);
const COLORREF kBarLight = RGB(220, 225, 230);
const COLORREF kBarText = RGB(11, 12, 13);
const COLORREF kBarWindow = RGB(245, 250, 255);
const COLORREF kHighlight = RGB(10, 36, 106);
const COLORREF kHighlightText = RGB(254, 253, 252);
const COLORREF kActiveCaption = RGB(0, 0, 128);
const COLORREF kInactiveCaption = RGB(128, 128, 160);
// A solid colour stands in for the light brush, so a dithered area can be checked as one flat
// colour instead of a pattern.
const COLORREF kDither = RGB(230, 210, 250);

using Canvas = uitest::CanvasOn<kBack>;

// Stand-ins for the library's controls answering what the look asks.
struct TestBar : CKitLookBar {
  // The border bits used below are 0x100 left, 0x200 top, 0x400 right and 0x800 bottom. Zero asks
  // for no border at all.
  DWORD style = 0;
  BOOL floating = FALSE, canFloat = TRUE, dialog = FALSE, rebar = FALSE, outlook = FALSE;
  BOOL popupBar = FALSE, dropDown = FALSE;
  int outlookFills = 0;
  DWORD GetBarStyle() override { return style; }
  BOOL IsFloating() override { return floating; }
  BOOL CanFloat() override { return canFloat; }
  BOOL IsDialogControl() override { return dialog; }
  BOOL IsRebarHosted() override { return rebar; }
  BOOL IsOutlookBarPane() override { return outlook; }
  void FillOutlookPaneBackground(CDC* pDC, CRect rect) override {
    // Counting the calls shows that the look handed the fill to the bar. The green belongs to none
    // of the colour slots, so it cannot come from the look's own painting.
    ++outlookFills;
    pDC->FillSolidRect(&rect, RGB(0, 255, 0));
  }
  BOOL IsPopupMenuBar() override { return popupBar; }
  BOOL IsDropDownListMenuBar() override { return dropDown; }
};

struct TestButton : CKitLookButton {
  // The defaults describe a plain, unchecked toolbar button outside any popup menu, so a test sets
  // just the answers its case depends on.
  UINT style = 0;
  BOOL dropped = FALSE, showAll = FALSE, inPopup = FALSE, outlook = FALSE, editable = TRUE;
  UINT GetButtonStyle() override { return style; }
  BOOL IsDroppedDown() override { return dropped; }
  BOOL IsEditable() override { return editable; }
  BOOL IsShowAllButton() override { return showAll; }
  BOOL IsInPopupMenu() override { return inPopup; }
  BOOL IsOutlookBarButton() override { return outlook; }
};

class LookBarsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a switch such as m_bLook2000 changed in one
  // test does not reach the next.
  CKitVisualManager vm{TRUE};  // temporary: never becomes the current manager

  void SetUp() override {
    HeadlessInit();
    // The global data outlives the fixture, so the slots used here are written again before each
    // test. This also undoes the system colours loaded by the sheet test.
    CKitGlobalData& g = g_KitGlobalData;
    g.colorBtnFace = kBtnFace;
    g.colorBtnShadow = kBtnShadow;
    g.colorBtnHighlight = kBtnHighlight;
    g.colorBtnText = kBtnText;
    g.colorBarFace = kBarFace;
    g.colorBarShadow = kBarShadow;
    g.colorBarHighlight = kBarHighlight;
    g.colorBarDkShadow = kBarDkShadow;
    g.colorBarLight = kBarLight;
    g.colorBarText = kBarText;
    g.colorBarWindow = kBarWindow;
    g.colorHighlight = kHighlight;
    g.colorHighlightText = kHighlightText;
    g.colorActiveCaption = kActiveCaption;
    g.colorInactiveCaption = kInactiveCaption;
    // A brush keeps the colour it was created with, so changing the colour slots alone would leave
    // fills made through these brushes in the old colours.
    Remake(g.brushBtnFace, kBtnFace);
    Remake(g.brushBarFace, kBarFace);
    Remake(g.brushHighlight, kHighlight);
    Remake(g.brushWindow, kBarWindow);
    Remake(g.brushLight, kDither);
    // This switch is global too and suppresses the dither of checked buttons, so it must start off
    // for every test.
    g_bKitToolbarCustomizeMode = FALSE;
  }
  static void Remake(CBrush& b, COLORREF c) {
    // The old GDI object is released first, because the wrapper holds one handle and creating a
    // new brush over it would lose the old one.
    b.DeleteObject();
    b.CreateSolidBrush(c);
  }
};

// ---- Bars ----------------------------------------------------------------------------------------

TEST_F(LookBarsTest, FloatingBarHasNoBorderAndDockedOneGetsItsLines) {
  TestBar bar;
  // 0xF00 sets all four edge bits, so the floating case shows that floating overrides them and
  // leaves both the pixels and the rectangle as they were.
  bar.style = 0xF00;
  bar.floating = TRUE;
  {
    Canvas c(20, 10);
    CRect rect(0, 0, 20, 10);
    vm.OnDrawBarBorder(&c.dc, &bar, rect);
    EXPECT_EQ(rect, CRect(0, 0, 20, 10));
    EXPECT_EQ(c.Count(kBack), 200);
  }
  bar.floating = FALSE;
  {
    Canvas c(20, 10);
    // FillSolidRect changes the background colour of the device context, so an unusual value is
    // planted here to prove that the look puts it back.
    c.dc.SetBkColor(RGB(9, 9, 9));
    CRect rect(0, 0, 20, 10);
    vm.OnDrawBarBorder(&c.dc, &bar, rect);
    // Each edge bit takes one pixel from the caller's rectangle, which the look changes in place
    // to tell what is left inside the border.
    EXPECT_EQ(rect, CRect(1, 1, 19, 9));
    // The light lines stop one pixel short, so the corners (19, 0) and (0, 9) belong to the dark
    // lines. Swapping the drawing order or the lengths would show up there.
    EXPECT_TRUE(c.All(CRect(0, 0, 19, 1), kBarHighlight));   // top, width w - 1
    EXPECT_TRUE(c.All(CRect(0, 1, 1, 9), kBarHighlight));    // left, height h - 1
    EXPECT_TRUE(c.All(CRect(19, 0, 20, 10), kBarShadow));    // right, full height
    EXPECT_TRUE(c.All(CRect(0, 9, 19, 10), kBarShadow));     // bottom, width w - 1
    EXPECT_TRUE(c.All(CRect(1, 1, 19, 9), kBack));
    EXPECT_EQ(c.dc.GetBkColor(), RGB(9, 9, 9));  // restored after the solid fills
  }
}

TEST_F(LookBarsTest, BarThatCannotFloatGetsTheDoubleTopLine) {
  struct Case {
    DWORD style;
    BOOL dialog;
    // The double line lies in rows 0 and 1 in every case, but the rectangle shrinks by the edge
    // bits alone. With 0x800 the bottom moves from 10 to 9 and the top stays at 0, although the
    // line is drawn at the top.
    CRect shrunk;  // of (0, 0, 20, 10)
  } cases[] = {
      {0x200, FALSE, CRect(0, 1, 20, 10)},
      {0x800, FALSE, CRect(0, 0, 20, 9)},
      {0x200, TRUE, CRect(0, 1, 20, 10)},
  };
  for (const Case& k : cases) {
    TestBar bar;
    bar.style = k.style;
    bar.canFloat = FALSE;
    bar.dialog = k.dialog;
    Canvas c(20, 10);
    CRect rect(0, 0, 20, 10);
    vm.OnDrawBarBorder(&c.dc, &bar, rect);
    // A bar in a dialog takes the button colours instead of the bar colours, in the same light and
    // dark roles.
    const COLORREF light = k.dialog ? kBtnHighlight : kBarHighlight;
    const COLORREF dark = k.dialog ? kBtnShadow : kBarShadow;
    EXPECT_TRUE(c.All(CRect(0, 0, 20, 1), dark)) << k.style;   // row 0 dark, full width
    EXPECT_TRUE(c.All(CRect(0, 1, 20, 2), light)) << k.style;  // row 1 light, full width
    EXPECT_EQ(rect, k.shrunk) << k.style;
  }
  // A bar without border bits is left alone, even when it cannot float.
  TestBar plain;
  // The style stays 0 here, which shows that the border bits are tested before the question
  // whether the bar can float.
  plain.canFloat = FALSE;
  Canvas c(20, 10);
  CRect rect(0, 0, 20, 10);
  vm.OnDrawBarBorder(&c.dc, &plain, rect);
  EXPECT_EQ(c.Count(kBack), 200);
}

TEST_F(LookBarsTest, BarBorderIsDrawnWhereTheRectangleLies) {
  TestBar bar;
  // Just the left and right bits are set. The rectangle starts away from the origin, so code that
  // mixes up widths and right edges, or assumes zero, paints outside it.
  bar.style = 0x100 | 0x400;
  Canvas c(30, 20);
  CRect rect(5, 4, 25, 14);
  vm.OnDrawBarBorder(&c.dc, &bar, rect);
  EXPECT_TRUE(c.All(CRect(5, 4, 6, 13), kBarHighlight));
  EXPECT_TRUE(c.All(CRect(24, 4, 25, 14), kBarShadow));
  EXPECT_EQ(c.InkOutside(CRect(5, 4, 25, 14)), 0);
  EXPECT_EQ(rect, CRect(6, 4, 24, 14));
}

TEST_F(LookBarsTest, BarBackgroundByKindOfBar) {
  const CRect client(0, 0, 20, 10);
  // An empty clip rectangle means that there is no clip and the whole client area is to be filled.
  auto fill = [&](CKitLookBar* bar, CRect clip, Canvas& c) { vm.OnFillBarBackground(&c.dc, bar, client, clip); };
  {
    Canvas c(20, 10);
    // A null bar is accepted and gets the ordinary bar face.
    fill(nullptr, CRect(), c);
    EXPECT_TRUE(c.All(client, kBarFace));
  }
  {
    TestBar bar;  // only the clip rectangle is filled when there is one
    Canvas c(20, 10);
    fill(&bar, CRect(2, 2, 6, 6), c);
    // The clip runs from 2 to 6 both ways, so 4 x 4 = 16 pixels are filled and the other 184 keep
    // the back colour.
    EXPECT_EQ(c.Count(kBarFace), 16);
  }
  {
    TestBar bar;
    bar.dialog = TRUE;
    Canvas c(20, 10);
    fill(&bar, CRect(), c);
    EXPECT_TRUE(c.All(client, kBtnFace));
  }
  {
    TestBar bar;  // no theme on this platform: the rebar pane falls back to the bar face
    bar.rebar = TRUE;
    // Both answers are set on purpose: the rebar branch has to win, since the dialog branch would
    // give the button face instead.
    bar.dialog = TRUE;
    Canvas c(20, 10);
    fill(&bar, CRect(), c);
    EXPECT_TRUE(c.All(client, kBarFace));
  }
  {
    TestBar bar;
    bar.outlook = TRUE;
    Canvas c(20, 10);
    fill(&bar, CRect(), c);
    EXPECT_EQ(bar.outlookFills, 1);
    EXPECT_TRUE(c.All(client, RGB(0, 255, 0)));
  }
  {
    TestBar bar;
    bar.popupBar = TRUE;
    bar.dropDown = TRUE;
    Canvas c(20, 10);
    fill(&bar, CRect(), c);
    EXPECT_TRUE(c.All(client, kBarWindow));
    // The same canvas is used again, so the second fill must cover the whole window colour left by
    // the first one.
    bar.dropDown = FALSE;  // an ordinary popup menu bar: the bar face
    fill(&bar, CRect(), c);
    EXPECT_TRUE(c.All(client, kBarFace));
  }
  // A caption bar's own colour is used unless it is -1, which falls back to the bar shadow. A
  // message bar ignores its own colour and takes the bar face.
  struct {
    BOOL messageBar;
    COLORREF bk, expected;
  } captions[] = {{FALSE, RGB(1, 100, 200), RGB(1, 100, 200)},
                  {FALSE, (COLORREF)-1, kBarShadow},
                  {TRUE, RGB(1, 100, 200), kBarFace}};
  for (auto& k : captions) {
    uitest::FakeCaptionBar bar;
    bar.message = k.messageBar;
    bar.bk = k.bk;
    Canvas c(20, 10);
    fill(&bar, CRect(2, 2, 4, 4), c);  // the caption bar fills its whole client area
    EXPECT_TRUE(c.All(client, k.expected)) << k.messageBar << " " << k.bk;
  }
}

TEST_F(LookBarsTest, GripperLinesClassicAndFlat) {
  // Horizontal bar, gripper (0, 0, 10, 20): vertical lines.
  {
    Canvas c(10, 20);
    // Set explicitly, because this switch chooses between two gripper lines and a single one.
    vm.m_bLook2000 = FALSE;
    vm.OnDrawBarGripper(&c.dc, CRect(0, 0, 10, 20), TRUE, nullptr);
    // Lines at x = 5 - 2 = 3 and 7, 3 wide, from y 2 to 18.
    for (int x0 : {3, 7}) {
      // Each line is a raised box 3 pixels wide with an empty middle column: light on the top,
      // dark down the right and along the bottom. The bottom-left corner is checked apart because
      // it is light here and dark in the single-line style.
      EXPECT_TRUE(c.All(CRect(x0, 2, x0 + 2, 3), kBarHighlight)) << x0;
      EXPECT_TRUE(c.All(CRect(x0 + 2, 2, x0 + 3, 18), kBarShadow)) << x0;
      EXPECT_EQ(c.At(x0, 17), kBarHighlight) << x0;  // bottom-left corner set to light
      EXPECT_EQ(c.At(x0 + 1, 17), kBarShadow) << x0;
      EXPECT_EQ(c.At(x0 + 1, 10), kBack) << x0;
    }
    EXPECT_EQ(c.InkOutside(CRect(3, 2, 10, 18)), 0);
  }
  {
    Canvas c(10, 20);
    vm.m_bLook2000 = TRUE;
    vm.OnDrawBarGripper(&c.dc, CRect(0, 0, 10, 20), TRUE, nullptr);
    // One line at x = 5 - 1 = 4, from y 3 to 17, no corner pixel.
    EXPECT_TRUE(c.All(CRect(4, 3, 6, 4), kBarHighlight));
    EXPECT_TRUE(c.All(CRect(6, 3, 7, 17), kBarShadow));
    // Without the extra corner pixel the dark bottom edge reaches the left column, so row 16, the
    // last of rows 3 to 16, is dark at x = 4.
    EXPECT_EQ(c.At(4, 16), kBarShadow);
    EXPECT_EQ(c.InkOutside(CRect(4, 3, 7, 17)), 0);
  }
  // Vertical bar with dialog colours: horizontal lines.
  {
    TestBar bar;
    bar.dialog = TRUE;
    Canvas c(20, 10);
    vm.m_bLook2000 = FALSE;
    // FALSE turns the gripper by a quarter, so the lines lie across the width and the light corner
    // moves from bottom left to top right. The division rounds down: 11 / 2 = 5, less 2 gives 3,
    // and the second line starts 4 further on.
    vm.OnDrawBarGripper(&c.dc, CRect(0, 0, 20, 10), FALSE, &bar);
    // top 1, bottom 10 -> y = 11 / 2 - 2 = 3 and 7; x from 2 to 18.
    for (int y0 : {3, 7}) {
      EXPECT_TRUE(c.All(CRect(2, y0, 3, y0 + 2), kBtnHighlight)) << y0;
      EXPECT_TRUE(c.All(CRect(2, y0 + 2, 18, y0 + 3), kBtnShadow)) << y0;
      EXPECT_EQ(c.At(17, y0), kBtnHighlight) << y0;  // top-right corner set to light
    }
  }
}

TEST_F(LookBarsTest, SeparatorIsTwoEtchedPixelsThroughTheMiddle) {
  {
    Canvas c(11, 20);
    vm.OnDrawSeparator(&c.dc, nullptr, CRect(0, 0, 11, 20), TRUE);
    // x = 11 / 2 - 1 = 4: columns 4 (shadow) and 5 (highlight, but the top pixel is shadow).
    EXPECT_TRUE(c.All(CRect(4, 0, 5, 19), kBarShadow));
    // The dark column ends one pixel early and the light one starts one pixel late. The two
    // corners left over, (5, 0) and (4, 19), are held by the box check below but not by colour.
    EXPECT_TRUE(c.All(CRect(5, 1, 6, 20), kBarHighlight));
    EXPECT_EQ(c.InkOutside(CRect(4, 0, 6, 20)), 0);
  }
  {
    TestBar bar;
    bar.dialog = TRUE;
    Canvas c(20, 9);
    // The horizontal case halves the height the same way: 9 / 2 - 1 = 3, so the dark line is row 3
    // and the light line row 4.
    vm.OnDrawSeparator(&c.dc, &bar, CRect(0, 0, 20, 9), FALSE);
    EXPECT_TRUE(c.All(CRect(0, 3, 19, 4), kBtnShadow));
    EXPECT_TRUE(c.All(CRect(1, 4, 20, 5), kBtnHighlight));
    EXPECT_EQ(c.InkOutside(CRect(0, 3, 20, 5)), 0);
  }
}

TEST_F(LookBarsTest, MiniFrameBorderByTrackingState) {
  // Tracking states 1 and 2 recolour just the outer top and the inner bottom, in dark red and dark
  // blue. State 5 stands for any value the look does not know and must look like state 0.
  struct {
    int state;
    COLORREF outerTop, outerBottom, innerTop, innerBottom;
  } cases[] = {{0, kBarFace, kBarDkShadow, kBarHighlight, kBarShadow},
               {1, RGB(127, 0, 0), kBarDkShadow, kBarHighlight, RGB(127, 0, 0)},
               {2, RGB(0, 0, 127), kBarDkShadow, kBarHighlight, RGB(0, 0, 127)},
               {5, kBarFace, kBarDkShadow, kBarHighlight, kBarShadow}};
  for (auto& k : cases) {
    uitest::FakeMiniFrame frame;
    frame.tracking = k.state;
    Canvas c(30, 20);
    // The last rectangle holds four border widths, not a position. With 4 on each side of 30 x 20,
    // the untouched inside is (4, 4) to (26, 16).
    vm.OnDrawMiniFrameBorder(&c.dc, &frame, CRect(0, 0, 30, 20), CRect(4, 4, 4, 4));
    EXPECT_EQ(c.At(10, 0), k.outerTop) << k.state;
    EXPECT_EQ(c.At(10, 19), k.outerBottom) << k.state;
    EXPECT_EQ(c.At(10, 1), k.innerTop) << k.state;
    EXPECT_EQ(c.At(10, 18), k.innerBottom) << k.state;
    // The rest of the four-pixel border is face; the inside is untouched.
    EXPECT_EQ(c.At(10, 2), kBarFace) << k.state;
    EXPECT_EQ(c.At(10, 3), kBarFace) << k.state;
    EXPECT_EQ(c.At(2, 10), kBarFace) << k.state;
    EXPECT_EQ(c.At(27, 10), kBarFace) << k.state;
    EXPECT_EQ(c.At(10, 17), kBarFace) << k.state;
    EXPECT_TRUE(c.All(CRect(4, 4, 26, 16), kBack)) << k.state;
  }
  // A thin border: the face frames would fall outside the window or over the outline frames.
  Canvas c(30, 20);
  // With a border width of 1 the two outline frames still take rows 5 and 6, so the untouched
  // inside starts at 7. A null frame is accepted.
  vm.OnDrawMiniFrameBorder(&c.dc, nullptr, CRect(5, 5, 25, 15), CRect(1, 1, 1, 1));
  EXPECT_EQ(c.InkOutside(CRect(5, 5, 25, 15)), 0);
  EXPECT_EQ(c.At(10, 6), kBarHighlight);
  EXPECT_TRUE(c.All(CRect(7, 7, 23, 13), kBack));
}

TEST_F(LookBarsTest, FloatingToolbarBorderHasThreeRings) {
  Canvas c(20, 12);
  // The three widths leave (3, 3) to (17, 9) untouched, since 20 - 3 = 17 and 12 - 3 = 9. The
  // rings are probed one pixel deeper each time.
  vm.OnDrawFloatingToolbarBorder(&c.dc, nullptr, CRect(0, 0, 20, 12), CRect(3, 3, 3, 3));
  EXPECT_EQ(c.At(5, 0), kBarFace);
  EXPECT_EQ(c.At(5, 11), kBarDkShadow);
  EXPECT_EQ(c.At(5, 1), kBarHighlight);
  EXPECT_EQ(c.At(18, 5), kBarShadow);
  EXPECT_EQ(c.At(5, 2), kBarFace);
  EXPECT_EQ(c.At(17, 5), kBarFace);
  EXPECT_TRUE(c.All(CRect(3, 3, 17, 9), kBack));
}

TEST_F(LookBarsTest, MenuSystemButtons) {
  Canvas none(16, 14);
  vm.OnDrawMenuSystemButton(&none.dc, CRect(0, 0, 16, 14), SC_MAXIMIZE, 0, FALSE);
  EXPECT_EQ(none.Count(kBack), 16 * 14);  // other commands draw nothing

  for (UINT cmd : {(UINT)SC_MINIMIZE, (UINT)SC_RESTORE, (UINT)SC_CLOSE}) {
    Canvas mine(16, 14), ref(16, 14);
    // Pressed and disabled are passed together to show that the two style bits are translated
    // independently and combined.
    vm.OnDrawMenuSystemButton(&mine.dc, CRect(0, 0, 16, 14), cmd, KIT_TBBS_PRESSED | KIT_TBBS_DISABLED, FALSE);
    UINT kind = cmd == SC_MINIMIZE ? DFCS_CAPTIONMIN : cmd == SC_RESTORE ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONCLOSE;
    CRect r(0, 0, 16, 14);
    // The reference comes from the system's own frame control on an equal canvas, so the test does
    // not depend on how the caption glyphs are shaped.
    ref.dc.DrawFrameControl(&r, DFC_CAPTION, kind | DFCS_PUSHED | DFCS_INACTIVE);
    EXPECT_TRUE(mine.SameAs(ref)) << cmd;
    Canvas plain(16, 14);
    vm.OnDrawMenuSystemButton(&plain.dc, CRect(0, 0, 16, 14), cmd, 0, TRUE);
    EXPECT_FALSE(plain.SameAs(mine)) << cmd;
    // Two blank canvases would compare as equal, so this makes sure that something was really
    // drawn.
    EXPECT_LT(plain.Count(kBack), 16 * 14) << cmd;
  }
}

// ---- Toolbar buttons ----------------------------------------------------------------------------

TEST_F(LookBarsTest, CheckedButtonGetsTheDitherOnlyWhenNotHighlighted) {
  // State 1 is pressed and 2 is highlighted, as the border test below shows. Each rejected case
  // differs from an accepted one in a single field, so a failing index points at the condition
  // that broke.
  struct Case {
    UINT style;
    int state;
    BOOL customize, outlook, fillAll, inPopup;
    bool dithered;
  } cases[] = {
      {KIT_TBBS_CHECKED, 0, FALSE, FALSE, TRUE, FALSE, true},
      {KIT_TBBS_CHECKED, 1, FALSE, FALSE, TRUE, FALSE, true},
      {KIT_TBBS_CHECKED, 2, FALSE, FALSE, TRUE, FALSE, false},  // highlighted
      {KIT_TBBS_INDETERMINATE, 0, FALSE, FALSE, TRUE, FALSE, true},
      {0, 0, FALSE, FALSE, TRUE, FALSE, false},                    // not checked
      {KIT_TBBS_CHECKED, 0, TRUE, FALSE, TRUE, FALSE, false},     // customizing
      {KIT_TBBS_CHECKED, 0, FALSE, TRUE, TRUE, FALSE, false},     // Outlook bar button
      {KIT_TBBS_CHECKED, 0, FALSE, FALSE, FALSE, FALSE, false},   // only popup items filled
      {KIT_TBBS_CHECKED, 0, FALSE, FALSE, FALSE, TRUE, true},
  };
  for (const Case& k : cases) {
    TestButton button;
    button.style = k.style;
    button.outlook = k.outlook;
    button.inPopup = k.inPopup;
    // When this is off, the dither is limited to checked buttons in popup menus, which the last
    // two cases tell apart through inPopup.
    vm.m_bFillAllCheckedButtons = k.fillAll;
    g_bKitToolbarCustomizeMode = k.customize;
    Canvas c(20, 16);
    vm.OnFillButtonInterior(&c.dc, &button, CRect(0, 0, 20, 16), k.state);
    // The index works because k refers to an element inside the array; looping by value would make
    // the subtraction meaningless.
    const int idx = int(&k - cases);
    if (k.dithered) {
      // Shrunk by twice the border size (1 pixel here) on every side.
      EXPECT_TRUE(c.All(CRect(2, 2, 18, 14), kDither)) << idx;
      EXPECT_EQ(c.InkOutside(CRect(2, 2, 18, 14)), 0) << idx;
    } else {
      EXPECT_EQ(c.Count(kBack), 20 * 16) << idx;
    }
  }
}

TEST_F(LookBarsTest, ShowAllButtonIsOnlyBrightenedWhenHighlighted) {
  TestButton button;
  button.showAll = TRUE;
  button.style = KIT_TBBS_CHECKED;  // no dither for it either
  const COLORREF base = RGB(90, 90, 90);
  Canvas c(10, 10);
  // Brightening changes the pixels already there, so the canvas needs a known mid grey that leaves
  // room to get lighter.
  c.dc.FillSolidRect(0, 0, 10, 10, base);
  vm.OnFillButtonInterior(&c.dc, &button, CRect(0, 0, 10, 10), 0);
  EXPECT_EQ(c.Count(base), 100);
  vm.OnFillButtonInterior(&c.dc, &button, CRect(0, 0, 10, 10), 2);
  // The exact brightened shade is not fixed by the test. It is read from the middle, must be
  // lighter than 90, and must then fill all 100 pixels evenly.
  const COLORREF lit = c.At(5, 5);
  EXPECT_GT(GetRValue(lit), 90);
  EXPECT_EQ(c.Count(lit), 100);
}

TEST_F(LookBarsTest, ButtonBordersByState) {
  // Pressed has the dark edge at the top left and highlighted has it at the bottom right. Outlook
  // bar buttons use the stronger dark shadow for that edge, and state 0 draws nothing.
  struct {
    int state;
    BOOL outlook;
    COLORREF topLeft, bottomRight;
  } cases[] = {{1, FALSE, kBarShadow, kBarHighlight},
               {2, FALSE, kBarHighlight, kBarShadow},
               {1, TRUE, kBarDkShadow, kBarHighlight},
               {2, TRUE, kBarHighlight, kBarDkShadow},
               {0, FALSE, kBack, kBack}};
  for (auto& k : cases) {
    TestButton button;
    button.outlook = k.outlook;
    Canvas c(12, 10);
    vm.OnDrawButtonBorder(&c.dc, &button, CRect(0, 0, 12, 10), k.state);
    EXPECT_EQ(c.At(0, 5), k.topLeft) << k.state << k.outlook;
    EXPECT_EQ(c.At(11, 5), k.bottomRight) << k.state << k.outlook;
    EXPECT_EQ(c.At(5, 5), kBack);
  }
  // A dropped-down menu button with flat frames keeps no border; otherwise as a button.
  TestButton menu;
  // The button is dropped down and drawn as pressed in both rounds, so the flat switch alone
  // decides whether the border appears.
  menu.dropped = TRUE;
  for (BOOL flat : {FALSE, TRUE}) {
    vm.m_bMenuFlatLook = flat;
    Canvas c(12, 10);
    vm.OnDrawMenuButtonBorder(&c.dc, &menu, CRect(0, 0, 12, 10), 1);
    EXPECT_EQ(c.At(0, 5), flat ? kBack : kBarShadow) << flat;
  }
}

// ---- Popup menus -------------------------------------------------------------------------------

TEST_F(LookBarsTest, MenuBorderLabelTearOffAndStrip) {
  {
    Canvas c(20, 20);
    vm.OnDrawMenuBorder(&c.dc, nullptr, CRect(0, 0, 20, 20));
    // The border is two nested frames: light and dark shadow outside, highlight and shadow inside,
    // which leaves everything from pixel 2 inwards untouched.
    EXPECT_EQ(c.At(5, 0), kBarLight);
    EXPECT_EQ(c.At(19, 5), kBarDkShadow);
    EXPECT_EQ(c.At(1, 5), kBarHighlight);
    EXPECT_EQ(c.At(5, 18), kBarShadow);
    EXPECT_TRUE(c.All(CRect(2, 2, 18, 18), kBack));
  }
  {
    Canvas c(20, 10);
    // The return value is the text colour the caller should use for the label. The last two of the
    // ten rows hold an etched line, its light half shifted right by one.
    EXPECT_EQ(vm.OnDrawMenuLabel(&c.dc, CRect(0, 0, 20, 10)), kBtnText);
    EXPECT_TRUE(c.All(CRect(0, 0, 20, 8), kBtnFace));
    EXPECT_TRUE(c.All(CRect(0, 8, 19, 9), kBtnShadow));
    EXPECT_TRUE(c.All(CRect(1, 9, 20, 10), kBtnHighlight));
  }
  for (BOOL active : {TRUE, FALSE}) {
    Canvas c(20, 10);
    vm.OnDrawTearOffCaption(&c.dc, CRect(0, 0, 20, 10), active);
    // The caption is inset by 2 pixels at the sides but 1 at the top and bottom, and the bar face
    // fills the margin.
    EXPECT_TRUE(c.All(CRect(2, 1, 18, 9), active ? kActiveCaption : kInactiveCaption));
    EXPECT_EQ(c.At(1, 5), kBarFace);
    EXPECT_EQ(c.At(10, 0), kBarFace);
    EXPECT_EQ(c.At(10, 9), kBarFace);
  }
  {
    Canvas c(8, 8);
    vm.OnFillPopupMenuStrip(&c.dc, CRect(0, 0, 8, 8), 3);
    EXPECT_EQ(c.Count(kInactiveCaption), 64);
  }
  {
    Canvas c(8, 8);
    COLORREF text = RGB(3, 3, 3);
    // The text colour goes in as a variable and is read back, because the look could change it;
    // the base look leaves it alone.
    vm.OnHighlightMenuItem(&c.dc, nullptr, CRect(0, 0, 8, 8), text);
    EXPECT_EQ(c.Count(kHighlight), 64);
    EXPECT_EQ(text, RGB(3, 3, 3));
  }
}

// Draws glyph nImage centred in rect on a fresh canvas for comparison.
void DrawGlyphInto(Canvas& c, int nImage, const CRect& rect, int nState, COLORREF fill) {
  // The ground is filled first because the comparison covers the whole canvas, including the
  // pixels around the glyph.
  c.dc.FillSolidRect(&rect, fill);
  CKitMenuGlyphs::DrawCentered(&c.dc, nImage, rect, nState);
}

TEST_F(LookBarsTest, MenuScrollButtonsShowUpAndDownArrows) {
  for (BOOL down : {FALSE, TRUE}) {
    Canvas mine(20, 14), ref(20, 14);
    vm.OnDrawMenuScrollButton(&mine.dc, CRect(0, 2, 20, 14), down, FALSE, FALSE, FALSE);
    // Glyph 0 points down and 7 up. The button was given as starting at row 2, yet the reference
    // covers rows 0 to 13, so the arrow is centred in the enlarged area.
    DrawGlyphInto(ref, down ? 0 : 7, CRect(0, 0, 20, 14), 0, kBarFace);  // filled 2 pixels higher
    EXPECT_TRUE(mine.SameAs(ref)) << down;
  }
  Canvas lit(20, 14);
  vm.OnDrawMenuScrollButton(&lit.dc, CRect(0, 2, 20, 14), TRUE, TRUE, FALSE, FALSE);
  // Row 0 carries the highlight, which shows that the raised border also follows the area enlarged
  // by 2 pixels.
  EXPECT_EQ(lit.At(5, 0), kBarHighlight);
  EXPECT_EQ(lit.At(5, 13), kBarShadow);
}

TEST_F(LookBarsTest, MenuCheckMarksAndShowAllArrow) {
  // Glyph 2 is the check mark and 12 the radio mark. A disabled button switches the glyph state
  // from 0 to 1.
  struct {
    BOOL radio;
    UINT style;
    int glyph, state;
  } cases[] = {{FALSE, 0, 2, 0}, {TRUE, 0, 12, 0}, {FALSE, KIT_TBBS_DISABLED, 2, 1}, {TRUE, KIT_TBBS_DISABLED, 12, 1}};
  for (auto& k : cases) {
    TestButton button;
    button.style = k.style;
    Canvas mine(16, 16), ref(16, 16);
    vm.OnDrawMenuCheck(&mine.dc, &button, CRect(0, 0, 16, 16), TRUE, k.radio);
    CKitMenuGlyphs::DrawCentered(&ref.dc, k.glyph, CRect(0, 0, 16, 16), k.state);
    EXPECT_TRUE(mine.SameAs(ref)) << k.radio << " " << k.style;
    EXPECT_LT(mine.Count(kBack), 256);
  }
  Canvas mine(16, 16), ref(16, 16);
  vm.OnDrawShowAllMenuItems(&mine.dc, CRect(0, 0, 16, 16), 2);
  // State 2 is passed to the look, but the arrow is expected in glyph state 0, so highlighting
  // does not recolour it.
  CKitMenuGlyphs::DrawCentered(&ref.dc, CKitMenuGlyphs::IdArowShowAll, CRect(0, 0, 16, 16), 0);
  EXPECT_TRUE(mine.SameAs(ref));
  EXPECT_LT(mine.Count(kBack), 256);
}

TEST_F(LookBarsTest, MenuSplitLineShortAndLong) {
  for (BOOL shortLine : {TRUE, FALSE}) {
    Canvas c(20, 20);
    vm.OnDrawMenuSplitLine(&c.dc, nullptr, CRect(10, 0, 20, 20), shortLine);
    // The line straddles the left edge of the rectangle, at x = 9 and 10. With an inset of 4 the
    // dark half covers rows 4 to 14 and the light half rows 5 to 15.
    const int inset = shortLine ? 1 : 4;
    EXPECT_TRUE(c.All(CRect(9, inset, 10, 20 - inset - 1), kBarShadow)) << shortLine;
    EXPECT_TRUE(c.All(CRect(10, inset + 1, 11, 20 - inset), kBarHighlight)) << shortLine;
    EXPECT_EQ(c.InkOutside(CRect(9, inset, 11, 20 - inset)), 0) << shortLine;
  }
}

TEST_F(LookBarsTest, RarelyUsedItemsAreBrightenedAndFramed) {
  const COLORREF base = RGB(90, 90, 90);
  Canvas c(20, 12);
  c.dc.FillSolidRect(0, 0, 20, 12, base);
  vm.OnHighlightRarelyUsedItems(&c.dc, CRect(0, 0, 20, 12));
  // Dark at the top and light at the right make the frame look sunken, the reverse of a
  // highlighted button.
  EXPECT_EQ(c.At(5, 0), kBarShadow);
  EXPECT_EQ(c.At(19, 5), kBarHighlight);
  const COLORREF inner = c.At(10, 6);
  EXPECT_NE(inner, base);
  EXPECT_GT(GetRValue(inner), 90);
}

TEST_F(LookBarsTest, MenuShadowFallsRightOrLeft) {
  for (BOOL rtl : {FALSE, TRUE}) {
    Canvas c(40, 30);
    c.dc.FillSolidRect(0, 0, 40, 30, RGB(200, 200, 200));
    vm.OnDrawMenuShadow(&c.dc, CRect(10, 5, 30, 20), CRect(), 6, 100, 65, nullptr, nullptr, rtl);
    // The probes lie a few pixels outside the menu rectangle, whose sides are x = 10 and 30. The
    // shadow must appear on exactly one side, while the strip below is there in both directions.
    const bool right = c.At(32, 12) != RGB(200, 200, 200);
    const bool left = c.At(7, 12) != RGB(200, 200, 200);
    EXPECT_EQ(right, !rtl) << rtl;
    EXPECT_EQ(left, (bool)rtl) << rtl;
    EXPECT_NE(c.At(20, 22), RGB(200, 200, 200)) << rtl;  // below
  }
}

// ---- Customization list ---------------------------------------------------------------------------

TEST_F(LookBarsTest, CommandsListBackground) {
  {
    Canvas c(20, 10);
    EXPECT_EQ(vm.OnFillCommandsListBackground(&c.dc, CRect(0, 0, 20, 10), FALSE), kBarText);
    EXPECT_EQ(c.Count(kBarFace), 200);
  }
  Canvas c(20, 10);
  // The fill and the dotted frame work with the context's colours, so odd values are set first to
  // prove that both are restored.
  c.dc.SetTextColor(RGB(1, 1, 1));
  c.dc.SetBkColor(RGB(2, 2, 2));
  EXPECT_EQ(vm.OnFillCommandsListBackground(&c.dc, CRect(0, 0, 20, 10), TRUE), kHighlightText);
  EXPECT_EQ(c.dc.GetTextColor(), RGB(1, 1, 1));  // the caller's colours are kept
  EXPECT_EQ(c.dc.GetBkColor(), RGB(2, 2, 2));
  // A focus frame inverts what lies under it, so its dots over 10, 36, 106 become 245, 219, 149.
  const COLORREF inverted = RGB(255 - 10, 255 - 36, 255 - 106);
  EXPECT_TRUE(c.All(CRect(0, 0, 20, 1), kHighlight));  // outer ring untouched
  EXPECT_TRUE(c.All(CRect(2, 2, 18, 8), kHighlight));  // inside the frame untouched
  // The dotted frame one pixel in: every other pixel along each edge is inverted.
  int top = 0, bottom = 0, left = 0, right = 0;
  for (int x = 1; x < 19; ++x) {
    top += c.At(x, 1) == inverted;
    bottom += c.At(x, 8) == inverted;
    EXPECT_TRUE(c.At(x, 1) == inverted || c.At(x, 1) == kHighlight);
  }
  for (int y = 1; y < 9; ++y) {
    left += c.At(1, y) == inverted;
    right += c.At(18, y) == inverted;
  }
  // The frame runs from (1, 1) to (19, 9), so its long edges have 18 pixels and its short ones 8;
  // half of them inverted gives 9 and 4. Which pixel starts the pattern is left open.
  EXPECT_EQ(top, 9);
  EXPECT_EQ(bottom, 9);
  EXPECT_EQ(left, 4);
  EXPECT_EQ(right, 4);
  EXPECT_NE(c.At(1, 1) == inverted, c.At(2, 1) == inverted);  // dotted, not solid
}

TEST_F(LookBarsTest, MenuArrowOnCustomizeList) {
  for (BOOL selected : {FALSE, TRUE}) {
    Canvas mine(40, 16), ref(40, 16);
    vm.OnDrawMenuArrowOnCustomizeList(&mine.dc, CRect(0, 0, 40, 16), selected);
    // The glyph is centred in a strip 9 pixels wide at the right end, x = 31 to 39, and a selected
    // row uses glyph state 3 instead of 0.
    CKitMenuGlyphs::DrawCentered(&ref.dc, CKitMenuGlyphs::IdArowRightLarge, CRect(31, 0, 40, 16), selected ? 3 : 0);
    EXPECT_TRUE(mine.All(CRect(31, 0, 40, 16), kBack) == ref.All(CRect(31, 0, 40, 16), kBack));
    for (int y = 0; y < 16; ++y)
      for (int x = 31; x < 40; ++x) ASSERT_EQ(mine.At(x, y), ref.At(x, y)) << x << "," << y;
    // The etched line from 3 to 1 pixels left of the glyph strip, 2 pixels shorter at each end.
    EXPECT_TRUE(mine.All(CRect(28, 2, 29, 13), kBtnShadow));
    // The light half is shifted one pixel right and down from the dark one. For 16 rows that gives
    // rows 2 to 12 dark and 3 to 13 light.
    EXPECT_TRUE(mine.All(CRect(29, 3, 30, 14), kBtnHighlight));
    EXPECT_EQ(mine.InkOutside(CRect(28, 0, 40, 16)), 0);
  }
}

// ---- A sheet of every element --------------------------------------------------------------------

TEST_F(LookBarsTest, SheetOfEveryElement) {
  g_KitGlobalData.UpdateSysColors();  // the real (classic) colours for the picture
  // The helper returns a raw pointer, and the smart pointer takes ownership so that the canvas is
  // freed when the test ends.
  std::unique_ptr<uitest::KitCanvas> c(looksheets::NewBarsCanvas());
  looksheets::DrawBarsSheet(&c->dc, &vm);
  // Written at twice the size so that single pixels can be told apart.
  EXPECT_TRUE(c->Save("base_look_bars.png", 2));
}

}  // namespace

}  // namespace kitvm_bars_test
