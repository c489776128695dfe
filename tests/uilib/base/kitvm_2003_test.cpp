// The Office 2003 look: its palette without a visual-styles scheme (the system-colour path this
// platform takes), with each Windows XP scheme forced through a stand-in visual-styles library,
// the fall-back to flat drawing at 256 colours, the gradients, grippers and themed status-bar
// parts it draws, its answers, and the reference sheets of every element in this look.
#include "uilib/base/kitvm_2003.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/uilib/base/fake_styles.h"
#include "tests/support/uilib/base/look_sheets.h"
#include "tests/support/uilib/base/look_standins.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"

namespace kitvm_2003_test {

namespace {

using DM = CKitDrawManager;

const COLORREF kBack = RGB(1, 2, 3);

using Canvas = uitest::CanvasOn<kBack>;

using uitest::Near;

// Number of different colours in a column of a canvas.
int ColumnColors(const Canvas& c, int x, int top, int bottom) {
  std::set<COLORREF> seen;
  for (int y = top; y < bottom; ++y) seen.insert(c.At(x, y));
  return (int)seen.size();
}

// ---- The stand-in visual-styles library with the Windows XP schemes ------------------------------

uitest::FakeStyles& g_styles = uitest::g_fakeStyles;

// Installs the stand-in library for one scheme: 1 blue, 2 olive, 3 silver, 0 a theme that is
// not one of the XP schemes.
void InstallStyles(int nScheme) {
  uitest::InstallFakeStyles(nScheme);
  if (nScheme == 0) g_styles.file = u"C:\\Themes\\Other.msstyles";
  g_styles.sysColors[5] = RGB(255, 255, 255);
  g_styles.sysColors[15] = RGB(236, 233, 216);
  g_styles.sysColors[2] = RGB(0, 84, 227);
  g_styles.props["BUTTON/1/0/3823"] = RGB(250, 195, 85);  // accent hint, not 1: a real Luna scheme
  g_styles.props["BUTTON/2/0/3823"] = RGB(255, 240, 207);
  g_styles.props["BUTTON/1/5/3823"] = RGB(60, 120, 200);
  g_styles.props["BUTTON/2/0/3822"] = RGB(0, 60, 116);
  g_styles.props["WINDOW/18/0/3821"] = RGB(255, 255, 255);
  g_styles.props["COMBOBOX/5/0/3801"] = RGB(127, 157, 185);
  g_styles.props["EXPLORERBAR/0/0/3810"] = RGB(123, 162, 231);
}

// ---- Stand-in controls ----------------------------------------------------------------------------

struct Bar : CKitLookBar, CKitLookBarXP, CKitLookBar2003 {
  int kind = KitBarToolBar;
  DWORD style = 0x2000;
  BOOL dialog = FALSE, floating = FALSE;
  CSize button{0, 0};
  int GetLookBarKind() override { return kind; }
  DWORD GetBarStyle() override { return style; }
  BOOL IsDialogControl() override { return dialog; }
  BOOL IsFloating() override { return floating; }
  CSize GetLookButtonSize() override { return button; }
  BOOL IsHorizontal() override { return (style & 0x5000) == 0; }
};

// ---- Fixture ---------------------------------------------------------------------------------------------

class Look2003Test : public ::testing::Test {
 protected:
  std::unique_ptr<CKitVisualManager2003> vm;

  void SetUp() override {
    HeadlessInit();
    (void)g_KitGlobalData;
    CKitVisualManager2003::s_bUseSchemeColors = TRUE;
    CKitVisualManager2003::s_bFollowSystemScheme = TRUE;
    vm = std::make_unique<CKitVisualManager2003>(TRUE);
    SetColors();
  }
  void TearDown() override {
    vm.reset();
  }
  // Distinct system colours at 32 bits per pixel; the look recomputes from them.
  void SetColors(int bpp = 32) {
    CKitGlobalData& g = g_KitGlobalData;
    g.UpdateSysColors();
    g.bitsPerPixel = bpp;
    g.isBlackHighContrast = g.isWhiteHighContrast = FALSE;
    g.colorBtnFace = RGB(212, 208, 200);
    g.colorBtnShadow = RGB(128, 128, 128);
    g.colorBtnHighlight = RGB(255, 255, 255);
    g.colorBtnDkShadow = RGB(64, 64, 64);
    g.colorBtnLight = RGB(230, 226, 220);
    g.colorBarWindow = RGB(250, 250, 245);
    g.colorHighlight = RGB(10, 36, 106);
    g.colorBarText = RGB(5, 6, 7);
    vm->OnUpdateSystemColors();
  }
  // A fresh look made while the stand-in library of a scheme is installed.
  void UseScheme(int nScheme) {
    vm.reset();
    InstallStyles(nScheme);
    vm = std::make_unique<CKitVisualManager2003>(TRUE);
    SetColors();
  }
};

// ---- Construction and answers ----------------------------------------------------------------------------

TEST_F(Look2003Test, RunTimeClassCreatesTheLook) {
  CRuntimeClass* pClass = RUNTIME_CLASS(CKitVisualManager2003);
  ASSERT_NE(pClass, nullptr);
  EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CKitVisualManagerXP)));
  EXPECT_EQ(CRuntimeClass::FromName("CKitVisualManager2003"), pClass);
  std::unique_ptr<CObject> pObject(pClass->CreateObject());
  ASSERT_NE(dynamic_cast<CKitVisualManager2003*>(pObject.get()), nullptr);
  EXPECT_FALSE(dynamic_cast<CKitVisualManager*>(pObject.get())->IsTemporary());
}

TEST_F(Look2003Test, SettingsAndAnswers) {
  EXPECT_EQ(vm->m_nMenuShadowDepth, 3);
  EXPECT_FALSE(vm->m_bShadowHighlightedImage);
  EXPECT_FALSE(vm->m_bFadeInactiveImage);
  EXPECT_TRUE(vm->m_bMenuFlatLook);  // kept from the XP look
  EXPECT_TRUE(vm->m_bOffice2003Option);
  const int metrics[9] = {
      vm->m_nTasksPaneHorzMargin,  vm->m_nTasksPaneVertMargin,         vm->m_nTasksGroupHorzOffset,
      vm->m_nTasksGroupVertOffset, vm->m_nTasksGroupCaptionHorzOffset, vm->m_nTasksGroupCaptionVertOffset,
      vm->m_nTasksHorzOffset,      vm->m_nTasksIconHorzOffset,         vm->m_nTasksIconVertOffset};
  const int want[9] = {8, 8, 8, 18, 3, 3, 8, 5, 4};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(metrics[i], want[i]) << i;
  EXPECT_TRUE(vm->AlwaysHighlight3DTabs());
  EXPECT_FALSE(vm->IsDockingTabHasBorder());
  EXPECT_TRUE(vm->IsToolbarRoundShape(nullptr));
  EXPECT_EQ(vm->GetCustomizeButtonMargin(), 1);
  EXPECT_FALSE(vm->IsEmbossDisabledImage());
  EXPECT_EQ(vm->GetToolbarDisabledImageTone(), vm->colorDisabledImageTone);
  EXPECT_FALSE(vm->IsWindowsThemingActive());  // no visual-styles library here
}

// ---- The palette without a scheme ---------------------------------------------------------------------------

TEST_F(Look2003Test, WithoutSchemeThePaletteComesFromTheSystemColours) {
  CKitGlobalData& g = g_KitGlobalData;
  EXPECT_EQ(vm->colorScheme, KIT_XPSCHEME_UNKNOWN);
  EXPECT_FALSE(vm->useSchemeColors);
  // The bar colours are the button colours.
  EXPECT_EQ(g.colorBarFace, RGB(212, 208, 200));
  EXPECT_EQ(g.colorBarShadow, RGB(128, 128, 128));
  EXPECT_EQ(vm->IsDefaultWinXPColors(), g.colorBarFace);
  const COLORREF b = g.colorBarFace;
  EXPECT_EQ(vm->colorToolbarGradientDark, DM::SmartMixColors(b, RGB(212, 208, 200), 0.93, 2, 1));
  EXPECT_EQ(vm->colorToolbarGradientLight, DM::SmartMixColors(b, g.colorBarWindow, 1, 1, 4));
  EXPECT_EQ(vm->colorPaneGradientLight, vm->colorToolbarGradientLight);
  // The highlight gradient runs from the pressed to the normal XP highlight colour.
  EXPECT_EQ(vm->colorHighlightGradientBottom, vm->colorXPHighlightPressed);
  EXPECT_EQ(vm->colorHighlightGradientTop, vm->colorXPHighlight);
  EXPECT_EQ(vm->colorPressedGradientTop, DM::ColorPercent(vm->colorXPHighlight, 120));
  EXPECT_EQ(vm->colorPressedGradientBottom, vm->colorHighlightGradientBottom);
  EXPECT_EQ(vm->colorCheckedGradientBottom, DM::ColorPercent(vm->colorPressedGradientTop, 120));
  // The bar border is 75 % of the dark toolbar colour.
  EXPECT_EQ(vm->colorBarBorder, DM::ColorPercent(vm->colorToolbarGradientDark, 75));
  EXPECT_EQ(vm->colorBarShade2, vm->colorToolbarGradientDark);
  EXPECT_EQ(vm->colorGripperDark, g.colorBarShadow);
  EXPECT_EQ(vm->colorMenuItemHighlight, (COLORREF)-1);
  EXPECT_EQ(vm->colorCaptionGradientLight, DM::SmartMixColors(g.colorBarShadow, g.colorBarFace, 1, 1, 1));
  EXPECT_EQ(vm->colorDisabledImageTone,
            DM::SmartMixColors(vm->colorToolbarGradientDark, vm->colorToolbarGradientLight, 0.92, 1, 1));
  EXPECT_EQ(vm->colorMenuShadowBase, g.colorBarFace);
  EXPECT_EQ(vm->GetPlannerViewManager(nullptr), 0x00D5FFFFu);
  // Without a menu-item colour the grid keeps a real line colour instead of "none".
  EXPECT_NE(vm->GetGridLineColor(nullptr), (COLORREF)-1);
  EXPECT_EQ(vm->GetBaseThemeColor(), (COLORREF)-1);
}

TEST_F(Look2003Test, ActiveDockingCaptionIsTheHighlightGradient) {
  Canvas c(40, 64);
  EXPECT_EQ(vm->OnDrawDockingBarCaption(&c.dc, nullptr, TRUE, CRect(0, 0, 40, 64), CRect()),
            g_KitGlobalData.colorBarText);
  EXPECT_TRUE(Near(c.At(20, 63), vm->colorHighlightGradientBottom)) << std::hex << c.At(20, 63);
  EXPECT_TRUE(Near(c.At(20, 0), vm->colorHighlightGradientTop)) << std::hex << c.At(20, 0);
  EXPECT_GT(ColumnColors(c, 20, 0, 64), 2);
  // The inactive caption runs over the toolbar pair.
  Canvas d(40, 64);
  vm->OnDrawDockingBarCaption(&d.dc, nullptr, FALSE, CRect(0, 0, 40, 64), CRect());
  EXPECT_TRUE(Near(d.At(20, 63), vm->colorToolbarGradientDark));
  EXPECT_TRUE(Near(d.At(20, 0), vm->colorToolbarGradientLight));
}

// At 256 colours nothing is drawn as a gradient, and the palette falls back to flat colours.
TEST_F(Look2003Test, NoGradientAtEightBitsPerPixel) {
  struct Case {
    const char* what;
    std::function<void(CDC*)> draw;
  };
  Bar toolbar;
  CKitLookTabWnd tabs;
  const std::vector<Case> cases = {
      {"docking caption", [&](CDC* p) { vm->OnDrawDockingBarCaption(p, nullptr, TRUE, CRect(0, 0, 40, 40), CRect()); }},
      {"toolbar", [&](CDC* p) { vm->OnFillBarBackground(p, &toolbar, CRect(0, 0, 40, 40), CRect()); }},
      {"combo button", [&](CDC* p) { vm->OnDrawComboDropButton(p, CRect(0, 0, 40, 40), FALSE, FALSE, TRUE, nullptr); }},
      {"tab area", [&](CDC* p) { vm->OnEraseTabsArea(p, CRect(0, 0, 40, 40), &tabs); }},
      {"tab gradient", [&](CDC* p) { vm->OnFillTabGradient(p, CRect(0, 0, 40, 40), TRUE, TRUE, FALSE); }},
      {"header", [&](CDC* p) { vm->OnFillHeaderCtrlBackground(nullptr, p, CRect(0, 0, 40, 40)); }},
  };
  for (int bpp : {32, 8}) {
    SetColors(bpp);
    for (const Case& k : cases) {
      Canvas c(40, 40);
      k.draw(&c.dc);
      const int n = ColumnColors(c, 5, 4, 36);  // beside the glyphs
      if (bpp == 32)
        EXPECT_GT(n, 2) << k.what;
      else
        EXPECT_EQ(n, 1) << k.what;
    }
  }
  // The low-colour palette has no blends left in it.
  EXPECT_EQ(vm->colorToolbarGradientLight, g_KitGlobalData.colorBarLight);
  EXPECT_EQ(vm->colorDisabledImageTone, g_KitGlobalData.colorBtnHighlight);
}

TEST_F(Look2003Test, ToolbarGradientRunsAcrossTheWholeDockRow) {
  struct RowBar : Bar {
    CRect row;
    CRect GetDockRowRect() override { return row; }
  } bar;
  bar.row = CRect(0, -20, 60, 40);  // the bar is the middle third of its row
  Canvas c(60, 20), alone(60, 20);
  vm->OnFillBarBackground(&c.dc, &bar, CRect(0, 0, 60, 20), CRect());
  bar.row = CRect();
  vm->OnFillBarBackground(&alone.dc, &bar, CRect(0, 0, 60, 20), CRect());
  // Drawn alone the bar shows the whole gradient; in its row only the middle part.
  EXPECT_TRUE(Near(alone.At(30, 0), vm->colorToolbarGradientLight));
  EXPECT_FALSE(Near(c.At(30, 0), vm->colorToolbarGradientLight, 1));
  EXPECT_EQ(c.InkOutside(CRect(0, 0, 60, 20)), 0);
  // The rounded end of a docked toolbar: its long edge in the bar border colour.
  EXPECT_EQ(alone.At(30, 19), vm->colorBarBorder);
  // A bar in a dialog keeps the XP fill.
  Canvas dlg(60, 20);
  bar.dialog = TRUE;
  vm->OnFillBarBackground(&dlg.dc, &bar, CRect(0, 0, 60, 20), CRect());
  EXPECT_EQ(ColumnColors(dlg, 30, 0, 20), 1);
}

TEST_F(Look2003Test, GripperIsARowOfDots) {
  Bar bar;
  // A horizontal bar's gripper 8 x 24: the dots sit in its last 4 columns; length 24 gives
  // (24 - 4) / 4 = 5 dots starting ((24 - 4) mod 4 + 4) / 2 = 2 pixels in.
  Canvas c(8, 24, RGB(0, 0, 0));
  vm->OnDrawBarGripper(&c.dc, CRect(0, 0, 8, 24), TRUE, &bar);
  for (int i = 0; i < 5; ++i) {
    const int y = 2 + 4 * i;
    EXPECT_EQ(c.At(4, y), vm->colorGripperDark) << i;
    EXPECT_EQ(c.At(5, y + 1), vm->colorGripperDark) << i;
    EXPECT_EQ(c.At(6, y + 2), g_KitGlobalData.colorBtnHighlight) << i;
  }
  EXPECT_EQ(c.Count(vm->colorGripperDark), 5 * 4);
  EXPECT_EQ(c.InkOutside(CRect(4, 0, 8, 24)), 0);
  // A toolbar centres the dots on its button height.
  bar.button = CSize(16, 12);
  Canvas t(8, 24, RGB(0, 0, 0));
  vm->OnDrawBarGripper(&t.dc, CRect(0, 0, 8, 24), TRUE, &bar);
  EXPECT_EQ(t.Count(vm->colorGripperDark), 2 * 4);  // (12 - 4) / 4
  EXPECT_EQ(t.Ink().top, 6 + 2);
}

TEST_F(Look2003Test, ToolbarSeparatorIsTwoLines) {
  Bar bar;
  Canvas c(8, 24, RGB(0, 0, 0));
  vm->OnDrawSeparator(&c.dc, &bar, CRect(0, 0, 8, 24), TRUE);
  EXPECT_EQ(c.At(3, 10), vm->colorSeparator);
  EXPECT_EQ(c.At(4, 10), g_KitGlobalData.colorBarHighlight);
  EXPECT_EQ(c.At(3, 2), vm->colorSeparator);
  EXPECT_EQ(c.At(4, 2), RGB(0, 0, 0));  // the light line starts one pixel later
  EXPECT_EQ(c.At(4, 3), g_KitGlobalData.colorBarHighlight);
}

TEST_F(Look2003Test, ThemeColourShadeAndPlannerColours) {
  EXPECT_EQ(vm->GetThemeColorShade(RGB(255, 255, 255)), g_KitGlobalData.colorBtnFace);
  double h, s, l;
  DM::RGBtoHSL(RGB(100, 150, 200), &h, &s, &l);
  EXPECT_EQ(vm->GetThemeColorShade(RGB(100, 150, 200)), DM::HLStoRGB(h, l * 0.84, s));
  DM::RGBtoHSL(RGB(255, 0, 0), &h, &s, &l);  // fully saturated
  EXPECT_EQ(vm->GetThemeColorShade(RGB(255, 0, 0)), DM::HLStoRGB(h * 0.84, l * 0.95, s));

  uitest::FakePlannerView view;
  EXPECT_EQ(vm->GetTabColorOfBar(&view), 0x00D5FFFFu);
  view.color = RGB(10, 20, 30);
  EXPECT_EQ(vm->GetTabColorOfBarDefault(&view), RGB(10, 20, 30));
  EXPECT_EQ(vm->GetSmartDockingHighlightColor(&view), vm->GetThemeColorShade(RGB(10, 20, 30)));
}

TEST_F(Look2003Test, TabGradientCutsTheFarCorners) {
  struct Case {
    BOOL horz, farBottom;
    CPoint cut, kept;  // a far corner pixel (cut away) and a near corner pixel (kept)
  } cases[] = {
      {TRUE, FALSE, {0, 0}, {0, 19}},
      {TRUE, TRUE, {0, 19}, {0, 0}},
      {FALSE, FALSE, {0, 0}, {29, 0}},
      {FALSE, TRUE, {29, 19}, {0, 19}},
  };
  for (const Case& k : cases) {
    Canvas c(30, 20);
    vm->OnFillTabGradient(&c.dc, CRect(0, 0, 30, 20), k.horz, TRUE, k.farBottom);
    EXPECT_EQ(c.At(k.cut.x, k.cut.y), kBack) << k.horz << k.farBottom;
    EXPECT_NE(c.At(k.kept.x, k.kept.y), kBack) << k.horz << k.farBottom;
  }
  // Active tabs run over the highlight pair with its light colour on the far side, inactive
  // ones over the caption pair.
  Canvas a(30, 64), i(30, 64);
  vm->OnFillTabGradient(&a.dc, CRect(0, 0, 30, 64), TRUE, TRUE, FALSE);
  vm->OnFillTabGradient(&i.dc, CRect(0, 0, 30, 64), TRUE, FALSE, FALSE);
  EXPECT_TRUE(Near(a.At(15, 0), vm->colorHighlightGradientTop));
  EXPECT_TRUE(Near(a.At(15, 63), vm->colorHighlightGradientBottom));
  EXPECT_TRUE(Near(i.At(15, 0), vm->colorCaptionGradientLight));
  EXPECT_TRUE(Near(i.At(15, 63), vm->colorCaptionGradientDark));
}

struct XPButton : CKitLookButton, CKitLookButtonXP {
  BOOL customize = FALSE, menu = FALSE, dropped = FALSE;
  CRect bar;
  BOOL IsCustomizeButton() override { return customize; }
  BOOL IsMenuButton() override { return menu; }
  BOOL IsDroppedDown() override { return dropped; }
  CRect GetParentBarRect() override { return bar; }
};

TEST_F(Look2003Test, CustomizeButtonFillsAcrossTheBarWithoutBorder) {
  XPButton button;
  button.customize = TRUE;
  button.bar = CRect(0, 0, 40, 30);
  Canvas c(40, 30);
  vm->OnFillButtonInterior(&c.dc, &button, CRect(28, 6, 40, 24), 0);
  // The caption gradient fills the button's column over the bar's whole height.
  EXPECT_NE(c.At(34, 1), kBack);
  EXPECT_NE(c.At(34, 28), kBack);
  EXPECT_EQ(c.InkOutside(CRect(28, 0, 40, 30)), 0);
  Canvas b(40, 30);
  vm->OnDrawButtonBorder(&b.dc, &button, CRect(28, 6, 40, 24), 2);
  EXPECT_TRUE(b.AllBack());
}

TEST_F(Look2003Test, OpenMenuButtonIsAToolbarGradient) {
  XPButton button;
  button.menu = button.dropped = TRUE;
  for (BOOL scheme : {FALSE, TRUE}) {
    if (scheme) UseScheme(1);
    Canvas c(20, 64);
    vm->OnFillXPArea(&c.dc, CRect(0, 0, 20, 64), &vm->brushBarBkgnd, &button);
    EXPECT_TRUE(Near(c.At(10, 63), DM::ColorPercent(vm->colorToolbarGradientDark, scheme ? 101 : 120))) << scheme;
    EXPECT_TRUE(Near(c.At(10, 0), DM::ColorPercent(vm->colorToolbarGradientLight, 110))) << scheme;
  }
  // Without a scheme other highlighted areas keep the XP look's flat fill.
  UseScheme(0);
  XPButton plain;
  Canvas f(20, 20);
  vm->OnFillXPArea(&f.dc, CRect(0, 0, 20, 20), &vm->brushXPHighlight, &plain);
  EXPECT_TRUE(f.All(CRect(0, 0, 20, 20), vm->colorXPHighlight));
}

TEST_F(Look2003Test, ComboBorderFramesOnlyWhenActiveOrAtLowColour) {
  Canvas idle(20, 20), hot(20, 20);
  vm->OnDrawComboBorder(&idle.dc, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, nullptr);
  EXPECT_TRUE(idle.AllBack());
  vm->OnDrawComboBorder(&hot.dc, CRect(0, 0, 20, 20), FALSE, FALSE, TRUE, nullptr);
  EXPECT_EQ(hot.At(1, 1), vm->colorHighlightBorder);
  EXPECT_EQ(hot.At(0, 0), kBack);
  SetColors(8);
  Canvas low(20, 20);
  vm->OnDrawComboBorder(&low.dc, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, nullptr);
  EXPECT_EQ(low.At(1, 1), g_KitGlobalData.colorBtnShadow);
}

TEST_F(Look2003Test, AutoHideButtonGradientFollowsItsEdge) {
  g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment = [](CKitAutoHideButton*) -> DWORD { return 0x1000; };
  Canvas v(64, 10);
  vm->OnFillAutoHideButtonBackground(&v.dc, CRect(0, 0, 64, 10), nullptr);
  EXPECT_TRUE(Near(v.At(0, 5), vm->colorPaneGradientLight));
  EXPECT_TRUE(Near(v.At(63, 5), vm->colorPaneGradientDark));
  g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment = nullptr;  // bottom
  Canvas h(10, 64);
  vm->OnFillAutoHideButtonBackground(&h.dc, CRect(0, 0, 10, 64), nullptr);
  EXPECT_TRUE(Near(h.At(5, 63), vm->colorPaneGradientDark));
  EXPECT_TRUE(Near(h.At(5, 0), vm->colorPaneGradientLight));
}

// ---- The scheme branches, forced through a stand-in visual-styles library ----------------------------------

TEST_F(Look2003Test, EachXPSchemeGivesItsPalette) {
  for (int nScheme : {1, 2, 3}) {
    UseScheme(nScheme);
    SCOPED_TRACE(nScheme);
    CKitGlobalData& g = g_KitGlobalData;
    ASSERT_EQ(vm->colorScheme, nScheme);
    EXPECT_TRUE(vm->useSchemeColors);
    EXPECT_TRUE(vm->IsWindowsThemingActive());
    const COLORREF b = g_styles.sysColors[29];
    const COLORREF w = RGB(255, 255, 255), face15 = RGB(236, 233, 216);
    EXPECT_EQ(vm->IsDefaultWinXPColors(), b);
    COLORREF face;
    if (nScheme == 2)
      face = DM::SmartMixColors(DM::ColorPercent(b, 120), DM::SmartMixColors(b, w, 1, 2, 1), 1, 2, 1);
    else if (nScheme == 3)
      face = DM::ColorPercent(
          DM::SmartMixColors(DM::SmartMixColors(b, face15, 0.75, 2, 1), DM::SmartMixColors(b, w, 1.03, 1, 1), 1, 1, 1),
          95);
    else
      face = DM::SmartMixColors(b, w, 1, 1, 1);
    EXPECT_EQ(g.colorBarFace, face);
    EXPECT_EQ(g.colorBarLight, DM::ColorPercent(face, 110));

    if (nScheme == 1) {
      EXPECT_EQ(vm->colorToolbarGradientDark, DM::SmartMixColors(b, face15, 0.93, 2, 1));
      EXPECT_EQ(vm->colorToolbarGradientLight, DM::SmartMixColors(b, w, 1.03, 1, 1));
      EXPECT_EQ(vm->colorCaptionGradientDark, DM::ColorPercent(RGB(0, 84, 227), 60));
    } else if (nScheme == 2) {
      EXPECT_EQ(vm->colorToolbarGradientDark, DM::ColorPercent(b, 120));
      EXPECT_EQ(vm->colorPaneGradientLight, DM::SmartMixColors(b, w, 1.03, 1, 1));
    } else {
      EXPECT_EQ(vm->colorToolbarGradientDark, DM::SmartMixColors(b, face15, 0.75, 2, 1));
      EXPECT_EQ(vm->colorPaneGradientDark, DM::ColorPercent(b, 120));
    }
    // The silver scheme's border is a lighter gray (80 %), the others 50 %.
    EXPECT_EQ(vm->colorBarBorder, DM::ColorPercent(vm->colorToolbarGradientDark, nScheme == 3 ? 80 : 50));
    const COLORREF a1 = RGB(250, 195, 85), a2 = RGB(255, 240, 207), a3 = RGB(255, 255, 255);
    EXPECT_EQ(vm->colorMenuItemHighlight, DM::SmartMixColors(a1, a2, 1.3, 1, 1));
    EXPECT_EQ(vm->GetBaseThemeColor(), vm->colorMenuItemHighlight);
    EXPECT_EQ(vm->GetGridLineColor(nullptr), vm->colorMenuItemHighlight);
    EXPECT_EQ(vm->colorHighlightGradientTop, DM::SmartMixColors(a1, a3, 1.55, 2, 1));
    EXPECT_EQ(vm->colorHighlightGradientBottom, DM::SmartMixColors(a1, a2, 1.03, 2, 1));
    EXPECT_EQ(vm->colorPressedGradientTop, DM::SmartMixColors(a1, a3, 1.03, 1, 2));
    EXPECT_EQ(vm->colorGripperDark, DM::ColorPercent(vm->colorBarGradientAltDark, 40));
    EXPECT_EQ(vm->colorHighlightBorder, vm->colorGripperDark);
    EXPECT_EQ(vm->colorMenuBorder, DM::ColorPercent(b, 80));
    EXPECT_EQ(g.colorBarDkShadow, vm->colorCaptionGradientDark);
    EXPECT_EQ(vm->colorPlannerHighlight, 0x005FCBF9u);
    // The tasks pane reads the EXPLORERBAR theme.
    EXPECT_EQ(vm->colorTasksPaneGradientLight, RGB(123, 162, 231));
  }
}

TEST_F(Look2003Test, SchemeSwitchesTurnTheSchemeOff) {
  UseScheme(1);
  ASSERT_EQ(vm->colorScheme, 1);
  CKitVisualManager2003::s_bUseSchemeColors = FALSE;
  vm->OnUpdateSystemColors();
  EXPECT_EQ(vm->colorScheme, KIT_XPSCHEME_NONE);
  EXPECT_FALSE(vm->useSchemeColors);
  EXPECT_EQ(vm->colorHighlightGradientBottom, vm->colorXPHighlightPressed);
  CKitVisualManager2003::s_bUseSchemeColors = TRUE;
  // Without following the system the scheme is taken only while the main window is themed
  // (there is no main window here).
  CKitVisualManager2003::s_bFollowSystemScheme = FALSE;
  vm->OnUpdateSystemColors();
  EXPECT_EQ(vm->colorScheme, KIT_XPSCHEME_UNKNOWN);
  CKitVisualManager2003::s_bFollowSystemScheme = TRUE;
  // A theme that is not one of the XP schemes counts as none.
  UseScheme(0);
  EXPECT_EQ(vm->colorScheme, KIT_XPSCHEME_NONE);
  EXPECT_FALSE(vm->useSchemeColors);
}

TEST_F(Look2003Test, SchemeFillsOfHighlightedButtonsAndMenuItems) {
  UseScheme(1);
  struct Button : CKitLookButton {
    BOOL popup = FALSE;
    BOOL IsInPopupMenu() override { return popup; }
  } button;
  Canvas c(20, 40);
  vm->OnFillXPArea(&c.dc, CRect(0, 0, 20, 40), &vm->brushXPHighlight, &button);
  EXPECT_TRUE(Near(c.At(10, 39), vm->colorHighlightGradientBottom));
  EXPECT_TRUE(Near(c.At(10, 0), vm->colorHighlightGradientTop));
  // A popup menu item takes the solid menu-item colour.
  button.popup = TRUE;
  Canvas m(20, 20);
  vm->OnFillXPArea(&m.dc, CRect(0, 0, 20, 20), &vm->brushXPHighlight, &button);
  EXPECT_TRUE(m.All(CRect(0, 0, 20, 20), vm->colorMenuItemHighlight));
}

TEST_F(Look2003Test, ThemedStatusBarPaneAndSizeBox) {
  UseScheme(1);
  Canvas c(40, 20);
  g_styles.draws.clear();
  vm->OnDrawStatusBarPaneBorder(&c.dc, nullptr, CRect(0, 0, 40, 20), 0, 0);
  ASSERT_EQ(g_styles.draws.size(), 1u);
  EXPECT_EQ(g_styles.draws[0].cls, u"STATUS");
  EXPECT_EQ(g_styles.draws[0].part, 1);
  EXPECT_TRUE(c.AllBack());  // no XP frame while the themed status bar switch is on
  // A pane without borders gets no themed part either.
  g_styles.draws.clear();
  vm->OnDrawStatusBarPaneBorder(&c.dc, nullptr, CRect(0, 0, 40, 20), 0, KIT_SBPS_NOBORDERS);
  EXPECT_TRUE(g_styles.draws.empty());
  // With the switch off the XP border is drawn under the themed part.
  CKitVisualManager2003::s_bThemedStatusBar = FALSE;
  vm->OnDrawStatusBarPaneBorder(&c.dc, nullptr, CRect(0, 0, 40, 20), 0, 0);
  CKitVisualManager2003::s_bThemedStatusBar = TRUE;
  EXPECT_FALSE(c.AllBack());
  EXPECT_EQ(g_styles.draws.size(), 1u);
  g_styles.draws.clear();
  vm->OnDrawStatusBarSizeBox(&c.dc, nullptr, CRect(20, 0, 40, 20));
  ASSERT_EQ(g_styles.draws.size(), 1u);
  EXPECT_EQ(g_styles.draws[0].cls, u"SCROLLBAR");
  EXPECT_EQ(g_styles.draws[0].part, 10);
}

// ---- Reference sheets -------------------------------------------------------------------------------------------

TEST_F(Look2003Test, SheetsOfEveryElement) {
  g_KitGlobalData.UpdateSysColors();
  vm->OnUpdateSystemColors();
  looksheets::SaveLookSheets(vm.get(), "2003_look", true);
  // The same elements with the blue scheme forced.
  UseScheme(1);
  g_KitGlobalData.UpdateSysColors();
  vm->OnUpdateSystemColors();
  looksheets::SaveLookSheets(vm.get(), "2003_look_blue", true);
}

}  // namespace

}  // namespace kitvm_2003_test
