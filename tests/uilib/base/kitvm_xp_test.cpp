// The Office XP look: its colours derived from the palette (checked against values worked
// out by hand), the fallbacks at 256 colours and in high contrast, the settings it gives the
// base look, the menu text colour over its highlight, pixel checks of its bars, menus, buttons,
// tabs and small controls, and the three reference sheets in this look.
#include "uilib/base/kitvm_xp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/uilib/base/look_sheets.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"

namespace kitvm_xp_test {

namespace {

// The drawing checks paint through the look onto a canvas prefilled with this colour and then read
// pixels back, so a pixel that still holds it counts as untouched. It must differ from every
// colour the look can draw in a checked area, otherwise "nothing drawn" and "drawn" would read the
// same.
const COLORREF kBack = RGB(1, 2, 3);

using Canvas = uitest::CanvasOn<kBack>;

// A bar that answers the look's questions from plain fields, so a test sets just the facts its
// case depends on. The defaults describe a bar of no special kind, outside dialogs and popups and
// without border styles.
struct XPBar : CKitLookBar, CKitLookBarXP {
  int kind = KitBarOther;
  BOOL dialog = FALSE, popupBar = FALSE, inPopup = FALSE, palette = FALSE, extended = FALSE;
  DWORD style = 0;
  CRect client;
  DWORD GetBarStyle() override { return style; }
  BOOL IsDialogControl() override { return dialog; }
  BOOL IsPopupMenuBar() override { return popupBar; }
  int GetLookBarKind() override { return kind; }
  BOOL IsInPopup() override { return inPopup; }
  BOOL IsPaletteMenu() override { return palette; }
  BOOL HasExtendedImageColumn() override { return extended; }
  CRect GetLookClientRect() override { return client; }
};

// A button for the look to query, driven by fields in the same way as XPBar. Pressed and checked
// reach the look through the bits in style, or through the state number a test passes to the
// drawing call.
struct XPButton : CKitLookButton, CKitLookButtonXP {
  UINT style = 0;
  BOOL inPopup = FALSE, dropped = FALSE, menu = FALSE, customize = FALSE, pressed = FALSE, hot = FALSE;
  // The bar alignment bits: the cases of OpenMenuButtonGrowsTowardItsMenu use 0x2000 for top,
  // 0x8000 for bottom, 0x1000 for left and 0x4000 for right. The default therefore puts the button
  // on a bar at the top, with its menu below it.
  DWORD align = 0x2000;
  CRect menuRect, barRect;
  UINT GetButtonStyle() override { return style; }
  BOOL IsInPopupMenu() override { return inPopup; }
  BOOL IsDroppedDown() override { return dropped; }
  BOOL IsPressed() override { return pressed; }
  BOOL IsHighlighted() override { return hot; }
  BOOL IsMenuButton() override { return menu; }
  BOOL IsCustomizeButton() override { return customize; }
  DWORD GetParentBarAlignment() override { return align; }
  CRect GetOpenMenuRect() override { return menuRect; }
  CRect GetParentBarRect() override { return barRect; }
};

// A strip that reports three tabs whatever the test draws, so index 2 is the last tab for the
// separator rule.
struct XPTabWnd : CKitLookTabWnd, CKitLookTabWndXP {
  int active = 0;
  // A data field in spite of its name; it is what Is3DStyle returns.
  BOOL GetIs3D = FALSE;
  int GetTabsNum() override { return 3; }
  int GetActiveTab() override { return active; }
  BOOL Is3DStyle() override { return GetIs3D; }
};

// The palette the colour cases start from.
struct Palette {
  COLORREF face, window, highlight, shadow;
};

// Each test gets a new look, so changes to vm's own members end with the test. The reference g is
// to process-wide data, whose palette and colour depth SetUp does not reset itself, so a test that
// expects fixed colour numbers has to call Use first.
class XPLookTest : public ::testing::Test {
 protected:
  std::unique_ptr<CKitVisualManagerXP> vm;
  CKitGlobalData& g = g_KitGlobalData;

  void SetUp() override {
    HeadlessInit();
    // Both switches are globals that some tests turn on and do not turn off again; clearing them
    // here keeps the order of the tests from mattering.
    g_bKitAlphaDrawing = FALSE;
    g_bKitToolbarCustomizeMode = FALSE;
    vm.reset(new CKitVisualManagerXP(TRUE));  // temporary: never the current manager
  }
  void TearDown() override {
    vm.reset();
  }

  // Installs a palette in the global data at true colour without high contrast and lets the
  // look derive its colours from it.
  void Use(const Palette& p, int bpp = 32, BOOL blackHC = FALSE, BOOL whiteHC = FALSE) {
    // Only these seven global fields are set. Others, such as colorBtnFace or colorBarDkShadow,
    // keep their values, which is why expectations about them compare with g and not with literal
    // numbers.
    g.colorBarFace = p.face;
    g.colorBarWindow = p.window;
    g.colorHighlight = p.highlight;
    g.colorBarShadow = p.shadow;
    g.bitsPerPixel = bpp;
    g.isBlackHighContrast = blackHC;
    g.isWhiteHighContrast = whiteHC;
    // Has to come after the assignments above, because the look computes its colours from the
    // global data at this call and keeps the results in its own members.
    vm->OnUpdateSystemColors();
  }
};

// ---- Colours --------------------------------------------------------------------------------------

// Expected values worked out by hand from the look's formulas (integer divisions truncate).
struct ColorCase {
  const char* name;
  Palette palette;
  // The rows below fill these by position, so a new field has to be added at the same place in
  // every row.
  COLORREF barBkgnd, barBkgndDark, menuLight, xpHighlight, xpPressed, xpChecked, highlightBorder, menuBorder;
};

TEST_F(XPLookTest, ColoursFollowThePaletteFormulas) {
  // In all three rows barBkgnd equals 85 % face plus 15 % window: (192 * 85 + 255 * 15) / 100 =
  // 201. barBkgndDark is 94 % of that result, 188.94 cut to 188, and menuBorder is 55 % of the
  // face, 105.6 cut to 105. The highlights (10, 36, 106) and (200, 220, 255) have HLS lightness of
  // about 0.23 and 0.89, one on each side of the 0.8 limit.
  const ColorCase cases[] = {
      // Gray scheme with a dark blue highlight (lightness below 0.8): the highlight blends white
      // and blue and is framed by the highlight colour itself.
      {"gray", {RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 36, 106), RGB(128, 128, 128)},
       RGB(201, 201, 201), RGB(188, 188, 188), RGB(246, 246, 246), RGB(177, 185, 207), RGB(153, 160, 180),
       RGB(206, 211, 222), RGB(10, 36, 106), RGB(105, 105, 105)},
      // A highlight lighter than 0.8: 91 % and 98 % of the blend, border 84 % of the highlight.
      {"light highlight", {RGB(192, 192, 192), RGB(255, 255, 255), RGB(200, 220, 255), RGB(128, 128, 128)},
       RGB(201, 201, 201), RGB(188, 188, 188), RGB(246, 246, 246), RGB(211, 216, 225), RGB(227, 233, 243),
       RGB(238, 241, 247), RGB(168, 184, 214), RGB(105, 105, 105)},
      // A tinted face and a window colour that is not white.
      {"tinted", {RGB(236, 233, 216), RGB(250, 240, 230), RGB(49, 106, 197), RGB(172, 168, 153)},
       RGB(238, 234, 218), RGB(223, 219, 204), RGB(248, 239, 228), RGB(190, 201, 222), RGB(165, 174, 193),
       RGB(214, 216, 222), RGB(49, 106, 197), RGB(129, 128, 118)},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Use(c.palette);
    EXPECT_EQ(vm->colorBarBkgnd, c.barBkgnd);
    EXPECT_EQ(vm->colorBarBkgndDark, c.barBkgndDark);
    EXPECT_EQ(vm->colorMenuLight, c.menuLight);
    EXPECT_EQ(vm->colorXPHighlight, c.xpHighlight);
    EXPECT_EQ(vm->colorXPHighlightPressed, c.xpPressed);
    EXPECT_EQ(vm->colorXPHighlightChecked, c.xpChecked);
    EXPECT_EQ(vm->colorHighlightBorder, c.highlightBorder);
    EXPECT_EQ(vm->colorMenuBorder, c.menuBorder);
    EXPECT_EQ(vm->GetToolbarDisabledImageColor(), c.xpHighlight);
    // This is 0xFFFFFFFF, a value RGB() cannot produce, so no palette here yields a real pressed
    // border. ButtonBorderColours assigns one itself to see it drawn.
    EXPECT_EQ(vm->colorPressedBorder, (COLORREF)-1);
  }
}

TEST_F(XPLookTest, GrayFaceGivesShadeDerivedColours) {
  // With every channel of a colour equal, one number per result is enough, and the way each value
  // is rounded shows. 192 * 0.55 = 105.6 and 128 * 1.1 = 140.8 are cut to 105 and 140, while 128 *
  // 0.85 = 108.8 is expected as 109.
  Use({RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 36, 106), RGB(128, 128, 128)});
  EXPECT_EQ(vm->colorInactiveTabText, RGB(105, 105, 105));  // 55 % of the face
  EXPECT_EQ(vm->colorSeparator, RGB(165, 165, 165));        // 0.86 of the face, rounded
  EXPECT_EQ(vm->colorGripper, RGB(140, 140, 140));          // 110 % of the shadow
  EXPECT_EQ(vm->colorPaneBorder, RGB(128, 128, 128));
  // The tab background: the face halfway to white in HLS (a gray stays gray).
  Canvas c(2, 2);
  CRect r(0, 0, 2, 2);
  // The look holds this colour as a brush, so the test paints with it and reads the pixel back.
  c.dc.FillRect(&r, &vm->brushTabBack);
  const COLORREF tab = c.At(0, 0);
  EXPECT_EQ(GetRValue(tab), GetGValue(tab));
  EXPECT_EQ(GetGValue(tab), GetBValue(tab));
  // Halfway from 192 to 255 is 223.5, so the tolerance of 1 accepts either rounding.
  EXPECT_NEAR(GetRValue(tab), 223, 1);
  c.dc.FillRect(&r, &vm->brushFloatingBorder);
  EXPECT_EQ(c.At(1, 1), RGB(109, 109, 109));  // 0.85 of the shadow, rounded
}

// Checks the relation between the face and the tab colour in HSL instead of fixed channel values.
// The face has a lightness of about 0.886, so about 0.943 is expected.
TEST_F(XPLookTest, TintedFaceTabBackgroundGetsLighterAndMoreSaturated) {
  Use({RGB(236, 233, 216), RGB(255, 255, 255), RGB(49, 106, 197), RGB(172, 168, 153)});
  Canvas c(1, 1);
  CRect r(0, 0, 1, 1);
  c.dc.FillRect(&r, &vm->brushTabBack);
  double H0, S0, L0, H1, S1, L1;
  CKitDrawManager::RGBtoHSL(RGB(236, 233, 216), &H0, &S0, &L0);
  CKitDrawManager::RGBtoHSL(c.At(0, 0), &H1, &S1, &L1);
  // The tolerances here and for the hue absorb the rounding to eight bits per channel. For a
  // colour this close to white, one step in a channel already shifts the hue noticeably.
  EXPECT_NEAR(L1, L0 + (1 - L0) / 2, 0.01);
  EXPECT_GT(S1, S0);
  EXPECT_NEAR(H1, H0, 0.02);
}

TEST_F(XPLookTest, LowColourAndHighContrastFallBackToSystemColours) {
  // The tinted palette of the formula test, whose window colour is not white. At true colour it
  // gives a menu colour of (248, 239, 228) and not the window's (250, 240, 230), so a look that
  // went on blending would fail the first expectation below.
  const Palette p{RGB(236, 233, 216), RGB(250, 240, 230), RGB(49, 106, 197), RGB(172, 168, 153)};
  struct {
    const char* name;
    int bpp;
    BOOL black, white;
  } cases[] = {{"256 colours", 8, FALSE, FALSE}, {"black high contrast", 32, TRUE, FALSE},
               {"white high contrast", 32, FALSE, TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use(p, c.bpp, c.black, c.white);
    EXPECT_EQ(vm->colorMenuLight, g.colorBarWindow);
    EXPECT_EQ(vm->colorBarBkgnd, g.colorBtnFace);
    // Black high contrast is the only case that keeps the system highlight for all three highlight
    // states. The other two share the button face for hot and pressed and the window colour for
    // checked.
    if (c.black) {
      EXPECT_EQ(vm->colorXPHighlight, g.colorHighlight);
      EXPECT_EQ(vm->colorXPHighlightPressed, g.colorHighlight);
      EXPECT_EQ(vm->colorXPHighlightChecked, g.colorHighlight);
      EXPECT_EQ(vm->colorBarBkgndDark, g.colorBtnFace);
    } else {
      EXPECT_EQ(vm->colorXPHighlight, g.colorBtnFace);
      EXPECT_EQ(vm->colorXPHighlightPressed, g.colorBtnFace);
      EXPECT_EQ(vm->colorXPHighlightChecked, g.colorBarWindow);
      EXPECT_EQ(vm->colorBarBkgndDark, g.colorBarLight);
    }
    EXPECT_EQ(vm->colorInactiveTabText, g.colorBtnDkShadow);
    EXPECT_EQ(vm->colorSeparator, g.colorBtnShadow);
    EXPECT_EQ(vm->colorGripper, g.colorBtnShadow);
    EXPECT_EQ(vm->colorPaneBorder, g.colorBtnShadow);
    EXPECT_EQ(vm->colorMenuBorder, g.colorBtnDkShadow);
    // Here the split runs differently: 256 colours frames with the highlight, while both high
    // contrast modes frame with the dark shadow.
    EXPECT_EQ(vm->colorHighlightBorder, c.bpp == 8 ? g.colorHighlight : g.colorBtnDkShadow);
  }
}

TEST_F(XPLookTest, MenuTextOverTheHighlightTurnsWhiteWhenAnyChannelIsBelow129) {
  // The first row has all channels exactly at the limit and stays black. The next three lower one
  // channel each to 128, which shows that red, green and blue are tested separately and that
  // brightness as a whole does not decide: (128, 255, 255) is a light colour and still gets white
  // text.
  struct {
    COLORREF highlight;
    COLORREF text;
  } cases[] = {{RGB(129, 129, 129), RGB(0, 0, 0)},     {RGB(128, 255, 255), RGB(255, 255, 255)},
               {RGB(255, 128, 255), RGB(255, 255, 255)}, {RGB(255, 255, 128), RGB(255, 255, 255)},
               {RGB(182, 189, 210), RGB(0, 0, 0)},      {RGB(10, 36, 106), RGB(255, 255, 255)}};
  for (const auto& c : cases) {
    // Set directly, without deriving the palette again, so the limit can be tested with exact
    // values. The matching brush keeps its old colour, so only the text colour is checked in this
    // loop.
    vm->colorXPHighlight = c.highlight;
    EXPECT_EQ(vm->GetHighlightedMenuItemTextColor(nullptr), c.text) << std::hex << c.highlight;
    Canvas cv(20, 10);
    // An arbitrary start value that is neither black nor white, which proves that
    // OnHighlightMenuItem writes to its reference parameter.
    COLORREF clrText = 12345;
    vm->OnHighlightMenuItem(&cv.dc, nullptr, CRect(0, 0, 20, 10), clrText);
    EXPECT_EQ(clrText, c.text);
  }
  // The disabled style takes precedence over the highlight: the loop leaves (10, 36, 106) in
  // place, which would otherwise give white text.
  XPButton disabled;
  disabled.style = KIT_TBBS_DISABLED;
  EXPECT_EQ(vm->GetHighlightedMenuItemTextColor(&disabled), g.colorGrayText);
}

// ---- Settings and selection -------------------------------------------------------------------------

TEST_F(XPLookTest, ConstructorGivesTheBaseLookTheXPSettings) {
  EXPECT_TRUE(vm->m_bLook2000);
  EXPECT_EQ(vm->m_nMenuShadowDepth, 4);
  EXPECT_TRUE(vm->m_bMenuFlatLook);
  EXPECT_TRUE(vm->m_bShadowHighlightedImage);
  EXPECT_FALSE(vm->m_bEmbossDisabledImage);
  EXPECT_TRUE(vm->m_bFadeInactiveImage);
  EXPECT_TRUE(vm->m_bFillAllCheckedButtons);
  EXPECT_FALSE(vm->m_bCheckedMenuImageOption);
  // The two arrays are paired by position, and the index printed on a failure tells which margin
  // or offset is wrong.
  const int metrics[9] = {vm->m_nTasksPaneHorzMargin,         vm->m_nTasksPaneVertMargin,
                          vm->m_nTasksGroupHorzOffset,        vm->m_nTasksGroupVertOffset,
                          vm->m_nTasksGroupCaptionHorzOffset, vm->m_nTasksGroupCaptionVertOffset,
                          vm->m_nTasksHorzOffset,             vm->m_nTasksIconHorzOffset,
                          vm->m_nTasksIconVertOffset};
  const int expected[9] = {4, 4, 4, 0, 0, 0, 12, 5, 4};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(metrics[i], expected[i]) << i;
  EXPECT_FALSE(vm->m_bOffice2003Option);
  EXPECT_TRUE(vm->IsMenuShadowEnabled());
  // The depth the look reports is 1, while the member m_nMenuShadowDepth checked above holds 4.
  // The two are separate settings, so changing one must not be expected to change the other.
  EXPECT_EQ(vm->GetMenuShadowDepth(), 1);
  EXPECT_TRUE(vm->connectMenuToButton);
  EXPECT_TRUE(vm->shadowBesideOpenButton);
  EXPECT_TRUE(vm->separatorAfterLastTab);
  EXPECT_EQ(vm->GetMenuImageMargin(), 3);
  EXPECT_EQ(vm->GetSubMenuOffset(), 0);
  // The answer is FALSE although m_bLook2000 is TRUE above; the member does not decide this query.
  EXPECT_FALSE(vm->IsLook2000Allowed());
  EXPECT_TRUE(vm->IsHighlightWholeMenuItem());
  EXPECT_EQ(vm->GetWindowColor(), g.colorBarWindow);
  EXPECT_TRUE(vm->IsTemporary());
}

TEST_F(XPLookTest, LookIsChosenByClassName) {
  CRuntimeClass* pClass = CRuntimeClass::FromName("CKitVisualManagerXP");
  ASSERT_NE(pClass, nullptr);
  EXPECT_EQ(pClass, RUNTIME_CLASS(CKitVisualManagerXP));
  // A manager that already exists would be returned by GetInstance as it is, so it has to go
  // before the new default class can take effect.
  CKitVisualManager::DestroyInstance(FALSE);
  CKitVisualManager::SetDefaultManager(pClass);
  CKitVisualManager* pCurrent = CKitVisualManager::GetInstance();
  ASSERT_NE(pCurrent, nullptr);
  EXPECT_TRUE(pCurrent->IsKindOf(RUNTIME_CLASS(CKitVisualManagerXP)));
  EXPECT_TRUE(pCurrent->IsKindOf(RUNTIME_CLASS(CKitVisualManager)));
  EXPECT_TRUE(pCurrent->IsAutoCreated());
  // No test code has asked this instance to derive its colours, so a nonzero value shows that they
  // were filled in while it was being created.
  EXPECT_NE(dynamic_cast<CKitVisualManagerXP*>(pCurrent)->colorMenuLight, 0u);
  // Clears the default class and then drops the instance, so later tests do not find the XP look
  // as the current manager.
  CKitVisualManager::SetDefaultManager(nullptr);
  CKitVisualManager::DestroyInstance(FALSE);
}

// ---- Bars ---------------------------------------------------------------------------------------------

TEST_F(XPLookTest, BarBackgroundByKindOfBar) {
  Use({RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 36, 106), RGB(128, 128, 128)});
  Canvas probe(1, 1);
  // Turns a brush into the colour it paints, so that the brush-based fills can stand in the same
  // table as the plain colours.
  auto colorOf = [&](CBrush& b) {
    CRect r(0, 0, 1, 1);
    probe.dc.FillRect(&r, &b);
    return probe.At(0, 0);
  };
  const COLORREF tabBack = colorOf(vm->brushTabBack);
  const COLORREF barFace = colorOf(g.brushBarFace);  // the base look's fill
  // The expected colours are read from the look and the global data after Use, so this table
  // checks which colour each kind of bar gets and leaves the values to the colour tests. A dialog
  // changes the answer for a toolbar, and being in a popup changes it for a colour bar.
  struct {
    const char* name;
    int kind;
    BOOL dialog, inPopup;
    COLORREF expected;
  } cases[] = {
      {"toolbar", KitBarToolBar, FALSE, FALSE, vm->colorBarBkgnd},
      {"toolbar in a dialog", KitBarToolBar, TRUE, FALSE, g.colorBtnFace},
      {"colour bar", KitBarColorBar, FALSE, FALSE, vm->colorMenuLight},
      {"colour bar of a popup", KitBarColorBar, FALSE, TRUE, vm->colorBarBkgnd},
      {"calculator", KitBarCalculator, FALSE, FALSE, vm->colorMenuLight},
      {"calendar", KitBarCalendar, FALSE, FALSE, vm->colorMenuLight},
      {"auto-hide dock bar", KitBarAutoHideDock, FALSE, FALSE, tabBack},
      {"menu bar", KitBarMenuBar, FALSE, FALSE, barFace},
      {"other", KitBarOther, FALSE, FALSE, barFace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XPBar bar;
    bar.kind = c.kind;
    bar.dialog = c.dialog;
    bar.inPopup = c.inPopup;
    Canvas cv(10, 10);
    vm->OnFillBarBackground(&cv.dc, &bar, CRect(0, 0, 10, 10), CRect());
    EXPECT_TRUE(cv.All(CRect(0, 0, 10, 10), c.expected));
  }
}

TEST_F(XPLookTest, PopupMenuBarHasAGutterOfTheImageColumnWidth) {
  // The gutter is an image of 16 pixels, a margin of 3 on each side and 2 more, 24 in all. The
  // extended form has two image columns and comes to 32 + 12 + 4 = 48, and a palette menu has no
  // gutter, so its whole area takes the menu colour.
  struct {
    const char* name;
    BOOL extended, palette;
    int gutter;
  } cases[] = {{"plain", FALSE, FALSE, 16 + 2 * 3 + 2}, {"extended", TRUE, FALSE, 2 * 16 + 4 * 3 + 4},
               {"palette", FALSE, TRUE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XPBar bar;
    bar.popupBar = TRUE;
    bar.extended = c.extended;
    bar.palette = c.palette;
    Canvas cv(80, 20);
    vm->OnFillBarBackground(&cv.dc, &bar, CRect(0, 0, 80, 20), CRect());
    if (c.gutter > 0) {
      EXPECT_TRUE(cv.All(CRect(0, 1, c.gutter, 19), vm->colorBarBkgnd));
      EXPECT_TRUE(cv.All(CRect(0, 0, c.gutter, 1), vm->colorMenuLight));  // one pixel shorter at top
      EXPECT_TRUE(cv.All(CRect(0, 19, c.gutter, 20), vm->colorMenuLight));
    }
    EXPECT_TRUE(cv.All(CRect(c.gutter, 0, 80, 20), vm->colorMenuLight));
  }
}

TEST_F(XPLookTest, BarBorderLinesAreOfTheBarFaceAndShrinkTheRectangle) {
  XPBar bar;
  bar.style = 0x100 | 0x800;  // left and bottom
  Canvas cv(10, 10);
  CRect r(0, 0, 10, 10);
  vm->OnDrawBarBorder(&cv.dc, &bar, r);
  // The caller's rectangle is changed to what remains inside the lines: the left edge moves from 0
  // to 1 and the bottom from 10 to 9, while top and right stay because their style bits are not
  // set.
  EXPECT_EQ(r, CRect(1, 0, 10, 9));
  EXPECT_TRUE(cv.All(CRect(0, 0, 1, 9), g.colorBarFace));
  EXPECT_TRUE(cv.All(CRect(0, 9, 9, 10), g.colorBarFace));
  EXPECT_TRUE(cv.All(CRect(1, 0, 10, 9), kBack));
}

TEST_F(XPLookTest, GripperIsAStripedBandInTheGripperColour) {
  XPBar toolbar;
  toolbar.kind = KitBarToolBar;
  Canvas cv(9, 30);
  vm->OnDrawBarGripper(&cv.dc, CRect(0, 0, 9, 30), TRUE, &toolbar);
  // A three-pixel band in the middle, shrunk by five at both ends, columns alternating.
  EXPECT_TRUE(cv.All(CRect(0, 0, 3, 30), kBack));
  EXPECT_TRUE(cv.All(CRect(6, 0, 9, 30), kBack));
  EXPECT_TRUE(cv.All(CRect(3, 0, 6, 5), kBack));
  EXPECT_TRUE(cv.All(CRect(3, 25, 6, 30), kBack));
  // Columns are compared within one row only, so the test requires alternation across the band but
  // does not fix which of the two colours comes first in a row.
  for (int y = 5; y < 25; ++y) {
    EXPECT_NE(cv.At(3, y), cv.At(4, y));
    EXPECT_EQ(cv.At(3, y), cv.At(5, y));
    for (int x = 3; x < 6; ++x) {
      const COLORREF px = cv.At(x, y);
      EXPECT_TRUE(px == vm->colorGripper || px == g.colorBarFace) << x << "," << y;
    }
  }
}

TEST_F(XPLookTest, PopupSeparatorStartsAfterTheGutterAndReachesTheEdge) {
  XPBar popup;
  popup.popupBar = TRUE;
  popup.client = CRect(0, 0, 100, 20);
  Canvas cv(100, 20);
  // The rectangle ends at x 90, but the client area ends at 100. The line is expected from 28 to
  // 99, which is 72 pixels, so the total count also proves that it is one pixel thick and that
  // nothing else has its colour.
  vm->OnDrawSeparator(&cv.dc, &popup, CRect(2, 5, 90, 10), FALSE);
  const int y = 7;
  EXPECT_EQ(cv.At(27, y), kBack);  // gutter (24) plus the gap
  EXPECT_EQ(cv.At(28, y), vm->colorSeparator);
  EXPECT_EQ(cv.At(99, y), vm->colorSeparator);  // within 50 pixels of the edge: to the edge
  EXPECT_EQ(cv.Count(vm->colorSeparator), 72);
}

// ---- Menus --------------------------------------------------------------------------------------------

TEST_F(XPLookTest, HighlightedMenuItemIsATintedFillInsideAFrame) {
  // A disabled item keeps the frame and only loses the tint, so a user moving through the menu
  // still sees where the selection is.
  for (BOOL disabled : {FALSE, TRUE}) {
    XPButton item;
    item.style = disabled ? KIT_TBBS_DISABLED : 0;
    Canvas cv(20, 10);
    COLORREF text = 0;
    vm->OnHighlightMenuItem(&cv.dc, &item, CRect(0, 0, 20, 10), text);
    EXPECT_TRUE(cv.All(CRect(0, 0, 1, 10), kBack));  // narrowed by one left and right
    EXPECT_TRUE(cv.All(CRect(19, 0, 20, 10), kBack));
    EXPECT_EQ(cv.At(1, 0), vm->colorHighlightBorder);
    EXPECT_EQ(cv.At(18, 9), vm->colorHighlightBorder);
    EXPECT_TRUE(cv.All(CRect(2, 1, 18, 9), disabled ? vm->colorMenuLight : vm->colorXPHighlight));
  }
}

TEST_F(XPLookTest, MenuBorderFramesAndJoinsTheOpeningButton) {
  Canvas cv(40, 30);
  // Without a menu there is no opening button to join, so the frame stays closed all the way
  // round.
  vm->OnDrawMenuBorder(&cv.dc, nullptr, CRect(0, 0, 40, 30));
  EXPECT_EQ(cv.At(0, 0), vm->colorMenuBorder);
  EXPECT_EQ(cv.At(39, 29), vm->colorMenuBorder);
  EXPECT_EQ(cv.At(5, 1), vm->colorMenuLight);
  EXPECT_TRUE(cv.All(CRect(1, 1, 2, 29), vm->colorBarBkgnd));  // the gutter reaches the frame

  // Opened from a top toolbar button spanning x 4..20: the top border over it is opened.
  g_KitVisualManagerXPHooks.pfnGetMenuOpener = [](CKitPopupMenu*, KitLookMenuOpener* p) {
    p->bFromToolbarButton = TRUE;
    p->rectButton = CRect(4, -20, 20, 0);
    p->dwBarAlignment = 0x2000;
    return TRUE;
  };
  Canvas joined(40, 30);
  // The cast only supplies a pointer to hand to the hook. There is no CKitPopupMenu behind it, so
  // nothing on this path may dereference it.
  vm->OnDrawMenuBorder(&joined.dc, reinterpret_cast<CKitPopupMenu*>(&joined), CRect(0, 0, 40, 30));
  // The button covers columns 4 to 19. Its two outer columns stay in the border colour and meet
  // the button's own frame, while columns 5 to 18 are opened two rows deep in the gutter colour.
  EXPECT_TRUE(joined.All(CRect(5, 0, 19, 2), vm->colorBarBkgnd));
  EXPECT_EQ(joined.At(4, 0), vm->colorMenuBorder);
  EXPECT_EQ(joined.At(19, 0), vm->colorMenuBorder);
  EXPECT_EQ(joined.At(25, 0), vm->colorMenuBorder);

  // The hook still reports the same button, so the closed border at x 10 comes from this switch
  // alone.
  vm->connectMenuToButton = FALSE;
  Canvas apart(40, 30);
  vm->OnDrawMenuBorder(&apart.dc, reinterpret_cast<CKitPopupMenu*>(&apart), CRect(0, 0, 40, 30));
  EXPECT_EQ(apart.At(10, 0), vm->colorMenuBorder);
}

TEST_F(XPLookTest, MenuShadowLeavesTheOpeningButtonAlone) {
  // A mid-gray ground, because a shadow shows as darkening and could hardly be measured on the
  // nearly black default.
  Canvas cv(60, 60, RGB(200, 200, 200));
  const CRect menu(10, 20, 40, 50);
  // The button touches the menu's top edge at y 20 and reaches 8 pixels past its right edge, so it
  // lies right above the place where the right-hand shadow falls. Its solid red would reveal even
  // one darkened pixel.
  const CRect button(10, 6, 48, 20);
  cv.dc.FillSolidRect(&button, RGB(250, 0, 0));
  vm->OnDrawMenuShadow(&cv.dc, menu, button, 4, 100, 50, nullptr, nullptr, FALSE);
  EXPECT_TRUE(cv.All(button, RGB(250, 0, 0)));
  EXPECT_LT(GetRValue(cv.At(41, 35)), 200);  // right-hand shadow
  EXPECT_LT(GetRValue(cv.At(25, 51)), 200);  // bottom shadow
  EXPECT_EQ(cv.At(5, 35), RGB(200, 200, 200));
}

TEST_F(XPLookTest, RarelyUsedItemsDarkenOnlyTheGutter) {
  Canvas cv(60, 10);
  // The rectangle passed in starts at x 1, yet the fill is expected from x 0 up to the full gutter
  // width of 24.
  vm->OnHighlightRarelyUsedItems(&cv.dc, CRect(1, 0, 60, 10));
  EXPECT_TRUE(cv.All(CRect(0, 0, 24, 10), vm->colorBarBkgndDark));
  EXPECT_TRUE(cv.All(CRect(24, 0, 60, 10), kBack));
}

// ---- Buttons ------------------------------------------------------------------------------------------

TEST_F(XPLookTest, ButtonInteriorByStateAndStyle) {
  // The state numbers follow the row names: 0 is normal, 1 pressed and 2 highlighted. The style
  // can override them: a disabled menu item gets the plain menu colour even in state 2, a pressed
  // menu item the ordinary highlight, and a checked button under the mouse the pressed colour.
  struct {
    const char* name;
    UINT style;
    BOOL inPopup;
    int state;
    // A function that picks the colour from the look, or nullptr when the button must stay
    // unpainted. The loop tests for nullptr before it calls it.
    COLORREF (*fill)(CKitVisualManagerXP*);
    // TRUE when the fill leaves a border of one pixel free on every side; checked buttons are
    // filled to their full rectangle.
    BOOL shrunk;
  } cases[] = {
      {"normal", 0, FALSE, 0, nullptr, FALSE},
      {"highlighted", 0, FALSE, 2, [](CKitVisualManagerXP* v) { return v->colorXPHighlight; }, TRUE},
      {"pressed", KIT_TBBS_PRESSED, FALSE, 1, [](CKitVisualManagerXP* v) { return v->colorXPHighlightPressed; }, TRUE},
      {"pressed menu item", KIT_TBBS_PRESSED, TRUE, 1, [](CKitVisualManagerXP* v) { return v->colorXPHighlight; },
       TRUE},
      {"checked", KIT_TBBS_CHECKED, FALSE, 0, [](CKitVisualManagerXP* v) { return v->colorXPHighlightChecked; },
       FALSE},
      {"checked and highlighted", KIT_TBBS_CHECKED, FALSE, 2,
       [](CKitVisualManagerXP* v) { return v->colorXPHighlightPressed; }, FALSE},
      {"disabled menu item", KIT_TBBS_DISABLED, TRUE, 2, [](CKitVisualManagerXP* v) { return v->colorMenuLight; },
       TRUE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XPButton b;
    b.style = c.style;
    b.inPopup = c.inPopup;
    Canvas cv(20, 16);
    vm->OnFillButtonInterior(&cv.dc, &b, CRect(0, 0, 20, 16), c.state);
    if (c.fill == nullptr) {
      EXPECT_TRUE(cv.AllBack());
      continue;
    }
    const COLORREF clr = c.fill(vm.get());
    if (c.shrunk) {
      EXPECT_TRUE(cv.All(CRect(1, 1, 19, 15), clr));
      EXPECT_EQ(cv.At(0, 0), kBack);
    } else {
      EXPECT_TRUE(cv.All(CRect(0, 0, 20, 16), clr));
    }
  }
}

TEST_F(XPLookTest, ToolbarFillRespectsTheFillSwitchAndCustomization) {
  XPButton b;
  vm->m_bFillAllCheckedButtons = FALSE;
  Canvas off(10, 10);
  vm->OnFillButtonInterior(&off.dc, &b, CRect(0, 0, 10, 10), 2);
  EXPECT_TRUE(off.AllBack());
  b.inPopup = TRUE;  // popup menu items are always filled
  // The same canvas can be used again because the check above has just shown it to be untouched.
  vm->OnFillButtonInterior(&off.dc, &b, CRect(0, 0, 10, 10), 2);
  EXPECT_EQ(off.At(5, 5), vm->colorXPHighlight);

  // The fill switch goes back on, so the empty result below can only come from customize mode. A
  // new button is needed too, since b now counts as a popup item.
  vm->m_bFillAllCheckedButtons = TRUE;
  g_bKitToolbarCustomizeMode = TRUE;
  XPButton plain;
  Canvas cust(10, 10);
  vm->OnFillButtonInterior(&cust.dc, &plain, CRect(0, 0, 10, 10), 2);
  EXPECT_TRUE(cust.AllBack());
}

TEST_F(XPLookTest, ButtonBorderColours) {
  XPButton b;
  Canvas hot(12, 12);
  vm->OnDrawButtonBorder(&hot.dc, &b, CRect(0, 0, 12, 12), 2);
  EXPECT_EQ(hot.At(0, 0), vm->colorHighlightBorder);
  EXPECT_EQ(hot.At(11, 11), vm->colorHighlightBorder);
  EXPECT_EQ(hot.At(5, 5), kBack);

  Canvas normal(12, 12);
  vm->OnDrawButtonBorder(&normal.dc, &b, CRect(0, 0, 12, 12), 0);
  EXPECT_TRUE(normal.AllBack());

  // With a pressed border assigned, a pressed button is framed in it. The 5 x 5 button below still
  // gets the highlight border, so the limit is exclusive.
  vm->colorPressedBorder = RGB(7, 8, 9);
  Canvas pressed(12, 12);
  vm->OnDrawButtonBorder(&pressed.dc, &b, CRect(0, 0, 12, 12), 1);
  EXPECT_EQ(pressed.At(0, 0), RGB(7, 8, 9));
  Canvas small(5, 5);
  vm->OnDrawButtonBorder(&small.dc, &b, CRect(0, 0, 5, 5), 1);
  EXPECT_EQ(small.At(0, 0), vm->colorHighlightBorder);  // 5 x 5 is not larger than 5 x 5
}

TEST_F(XPLookTest, OpenMenuButtonGrowsTowardItsMenu) {
  // Each row starts from the button (10, 0, 40, 20) and moves only the edge that faces the menu.
  // On a top bar the bottom edge goes from 20 to 24 when the menu is wider than the button, and
  // just to 21 when it ends at x 30, short of the button's right edge at 40.
  struct {
    const char* name;
    DWORD align;
    CRect menu;
    CRect expected;
    // The value the method returns, which is not always the distance the edge moved: the last row
    // moves the left edge by 7, from 10 to 3, and returns 1.
    int extra;
  } cases[] = {
      {"top, wide menu", 0x2000, CRect(0, 20, 100, 80), CRect(10, 0, 40, 24), 4},
      {"top, narrow menu", 0x2000, CRect(10, 20, 30, 80), CRect(10, 0, 40, 21), 1},
      {"bottom", 0x8000, CRect(0, -60, 100, 0), CRect(10, -4, 40, 20), 4},
      {"left", 0x1000, CRect(40, 0, 140, 80), CRect(10, 0, 44, 20), 4},
      {"right, narrow menu", 0x4000, CRect(-20, 0, 0, 80), CRect(3, 0, 40, 20), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XPButton b;
    b.menu = b.dropped = TRUE;
    b.align = c.align;
    b.menuRect = c.menu;
    CRect r(10, 0, 40, 20);
    EXPECT_EQ(vm->OnFillHighlightedArea(&b, r), c.extra);
    EXPECT_EQ(r, c.expected);
  }
  // Being a menu button is not enough; unless the menu is dropped down, the rectangle stays as it
  // is and the answer is 0.
  XPButton closed;
  closed.menu = TRUE;
  CRect r(10, 0, 40, 20);
  EXPECT_EQ(vm->OnFillHighlightedArea(&closed, r), 0);
  EXPECT_EQ(r, CRect(10, 0, 40, 20));

  XPButton customize;
  customize.customize = TRUE;
  customize.barRect = CRect(0, 0, 30, 18);
  // The rectangle comes in as (10, 0, 40, 20), left unchanged by the check above, and is clipped
  // to the bar's right edge at 30 and its bottom at 18. Clipping does not count as growth, so the
  // result is 0.
  EXPECT_EQ(vm->OnFillHighlightedArea(&customize, r), 0);
  EXPECT_EQ(r, CRect(10, 0, 30, 18));
}

TEST_F(XPLookTest, OpenMenuButtonIsFilledLikeTheMenuGutterAndFramedLikeTheMenu) {
  XPButton b;
  b.menu = b.dropped = TRUE;
  b.menuRect = CRect(0, 20, 100, 80);
  Canvas cv(60, 40);
  // Fill and border get the same original rectangle, and each extends it toward the menu for
  // itself. A caller must not pass in a rectangle that has already grown. State 2 would tint an
  // ordinary button, but an open one takes the gutter colour.
  vm->OnFillButtonInterior(&cv.dc, &b, CRect(10, 0, 40, 20), 2);
  vm->OnDrawButtonBorder(&cv.dc, &b, CRect(10, 0, 40, 20), 2);
  EXPECT_EQ(cv.At(20, 10), vm->colorBarBkgnd);
  EXPECT_EQ(cv.At(10, 0), vm->colorMenuBorder);
  EXPECT_EQ(cv.At(10, 23), vm->colorMenuBorder);  // joined: four pixels toward the menu
  EXPECT_NE(cv.At(42, 10), kBack);                 // the shadow beside the open button
}

TEST_F(XPLookTest, ComboDropButtonStates) {
  Canvas hot(16, 20);
  // Of the three flags the first stays FALSE throughout this test; the second marks the list as
  // dropped and the third the button as hot.
  vm->OnDrawComboDropButton(&hot.dc, CRect(0, 0, 16, 20), FALSE, FALSE, TRUE, nullptr);
  EXPECT_TRUE(hot.All(CRect(0, 0, 1, 20), vm->colorHighlightBorder));
  EXPECT_EQ(hot.At(2, 2), vm->colorXPHighlight);

  Canvas dropped(16, 20);
  vm->OnDrawComboDropButton(&dropped.dc, CRect(0, 0, 16, 20), FALSE, TRUE, FALSE, nullptr);
  EXPECT_EQ(dropped.At(2, 2), vm->colorXPHighlightPressed);

  Canvas plain(16, 20);
  vm->OnDrawComboDropButton(&plain.dc, CRect(0, 0, 16, 20), FALSE, FALSE, FALSE, nullptr);
  EXPECT_EQ(plain.At(0, 0), g.colorWindow);
  EXPECT_EQ(plain.At(2, 2), g.colorBarFace);
}

TEST_F(XPLookTest, SpinHalvesPressedAndHot) {
  Canvas cv(16, 24);
  // One call covers both halves, which meet at y 12: bit 1 presses the upper half and bit 0x8
  // makes the lower one hot. The interiors are read one pixel inside each half's frame.
  vm->OnDrawSpinButtons(&cv.dc, CRect(0, 0, 16, 24), 1 | 0x8, FALSE, nullptr);
  EXPECT_EQ(cv.At(1, 1), vm->colorXPHighlightPressed);  // first half pressed
  EXPECT_EQ(cv.At(0, 12), vm->colorHighlightBorder);    // second half hot: framed
  EXPECT_EQ(cv.At(1, 13), vm->colorXPHighlight);
}

TEST_F(XPLookTest, AlphaDrawingFillsOpaquePixels) {
  g_bKitAlphaDrawing = TRUE;
  Canvas cv(10, 10);
  // The alpha drawing path has to give the same solid colour as the ordinary brush fill, right up
  // to the edges.
  vm->OnFillXPArea(&cv.dc, CRect(0, 0, 10, 10), &vm->brushXPHighlight, nullptr);
  EXPECT_TRUE(cv.All(CRect(0, 0, 10, 10), vm->colorXPHighlight));
}

// ---- Tabs ---------------------------------------------------------------------------------------------

TEST_F(XPLookTest, FlatTabStripDrawsSeparatorsExceptBeforeTheActiveTab) {
  for (BOOL afterLast : {TRUE, FALSE}) {
    vm->separatorAfterLastTab = afterLast;
    XPTabWnd wnd;
    wnd.active = 1;
    Canvas cv(90, 20);
    // Tabs are 30 pixels wide and a separator sits in a tab's last column, so x 29 belongs to tab
    // 0 and x 89 to tab 2. Tab 0 draws none because its right-hand neighbour, tab 1, is active.
    for (int t = 0; t < 3; ++t) vm->OnDrawTab(&cv.dc, CRect(t * 30, 0, t * 30 + 30, 20), t, t == 1, &wnd);
    EXPECT_EQ(cv.At(29, 10), kBack) << "the next tab is the active one";
    // Both sides are reduced to bool, so a single line requires the separator when the switch is
    // on and its absence when it is off.
    EXPECT_EQ(cv.At(89, 10) == g.colorBarShadow, afterLast != FALSE);
    EXPECT_EQ(cv.At(89, 2), kBack);  // from top + 3
    EXPECT_EQ(cv.At(45, 10), g.colorBarFace);  // the active tab is filled
  }
}

TEST_F(XPLookTest, TabAreaOfAFlatStripTakesTheTabBackground) {
  XPTabWnd flat, threeD;
  threeD.GetIs3D = TRUE;
  Canvas a(10, 10), b(10, 10), probe(1, 1);
  CRect one(0, 0, 1, 1);
  probe.dc.FillRect(&one, &vm->brushTabBack);
  vm->OnEraseTabsArea(&a.dc, CRect(0, 0, 10, 10), &flat);
  vm->OnEraseTabsArea(&b.dc, CRect(0, 0, 10, 10), &threeD);
  EXPECT_TRUE(a.All(CRect(0, 0, 10, 10), probe.At(0, 0)));
  EXPECT_TRUE(b.All(CRect(0, 0, 10, 10), g.colorBarFace));
}

// ---- Other answers -------------------------------------------------------------------------------------

TEST_F(XPLookTest, AnswersInTheXPColours) {
  COLORREF bk, text, sel, selText, today;
  vm->GetCalendarColors(bk, text, sel, selText, today);
  EXPECT_EQ(sel, vm->colorXPHighlight);
  COLORREF group, border;
  vm->GetSmartDockingBaseMarkerColors(group, border);
  EXPECT_EQ(group, vm->colorBarBkgnd);
  EXPECT_EQ(border, vm->colorMenuBorder);
  EXPECT_EQ(vm->GetAutoHideButtonTextColor(nullptr), g.colorBarDkShadow);
  // The depth is set explicitly because the global data may still hold another one, and the 94 %
  // shade below is what is expected at true colour.
  g.bitsPerPixel = 32;
  EXPECT_EQ(vm->GetPropListGroupColor(nullptr), CKitDrawManager::ColorPercent(g.colorBarFace, 94));
  EXPECT_EQ(vm->GetPropListGroupTextColor(nullptr), g.colorBarShadow);
}

TEST_F(XPLookTest, CommandsListSelectedAndPlain) {
  Canvas sel(60, 16), plain(60, 16);
  vm->colorXPHighlight = RGB(182, 189, 210);
  // Colour and brush have to change together: the returned text colour follows from the colour,
  // the fill from the brush. The old brush is deleted first because a GDI wrapper should not be
  // given a new handle while it still owns one. All channels of (182, 189, 210) are above 128, so
  // the text is black.
  vm->brushXPHighlight.DeleteObject();
  vm->brushXPHighlight.CreateSolidBrush(vm->colorXPHighlight);
  EXPECT_EQ(vm->OnFillCommandsListBackground(&sel.dc, CRect(0, 0, 60, 16), TRUE), RGB(0, 0, 0));
  EXPECT_EQ(sel.At(0, 0), vm->colorHighlightBorder);
  EXPECT_EQ(sel.At(5, 5), vm->colorXPHighlight);
  EXPECT_EQ(vm->OnFillCommandsListBackground(&plain.dc, CRect(0, 0, 60, 16), FALSE), g.colorBarText);
  // The plain row is split like a menu, with the gutter colour on the left at x 5 and the menu
  // colour further right at x 30.
  EXPECT_EQ(plain.At(5, 5), vm->colorBarBkgnd);
  EXPECT_EQ(plain.At(30, 5), vm->colorMenuLight);
}

// ---- The reference sheets in this look ------------------------------------------------------------------

TEST_F(XPLookTest, SheetsOfEveryElement) {
  // Replaces whatever palette an earlier test left in the global data with the system's colours.
  // It has to run before the look derives its own from them, or the sheets would depend on the
  // order of the tests.
  g_KitGlobalData.UpdateSysColors();
  vm->OnUpdateSystemColors();
  looksheets::SaveLookSheets(vm.get(), "xp_look", false);
  // The sheets leave the look's settings as they found them.
  EXPECT_TRUE(vm->m_bLook2000);
  EXPECT_TRUE(vm->m_bMenuFlatLook);
}

}  // namespace

}  // namespace kitvm_xp_test
