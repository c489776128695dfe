// The VS2005 look (the one the application selects): what its construction asks of the
// docking code, its border answers, its palette without a scheme and with each Windows XP
// scheme forced through a stand-in visual-styles library, docking captions, caption buttons,
// toolbar separators, the slanted auto-hide buttons, and the reference sheets in this look.
#include "uilib/base/kitvm_vs2005.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/uilib/base/fake_styles.h"
#include "tests/support/uilib/base/look_sheets.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"

namespace kitvm_vs2005_test {

namespace {

using DM = CKitDrawManager;

const COLORREF kBack = RGB(1, 2, 3);

using Canvas = uitest::CanvasOn<kBack>;

using uitest::Near;

// ---- The stand-in visual-styles library reporting one Windows XP scheme ----------------------------

void InstallStyles(int nScheme) {
  uitest::InstallFakeStyles(nScheme);
  uitest::FakeStyles& g_vsStyles = uitest::g_fakeStyles;
  g_vsStyles.file = u"Luna.msstyles";
  g_vsStyles.sysColors[5] = RGB(255, 255, 255);
  g_vsStyles.sysColors[13] = RGB(49, 106, 197);
  g_vsStyles.props["BUTTON/1/0/3823"] = RGB(250, 195, 85);
  g_vsStyles.props["BUTTON/2/0/3823"] = RGB(255, 240, 207);
  g_vsStyles.props["COMBOBOX/5/0/3801"] = RGB(127, 157, 185);
}

std::vector<int> g_dockModes;

// ---- Fixture -------------------------------------------------------------------------------------------

class LookVS2005Test : public ::testing::Test {
 protected:
  std::unique_ptr<CKitVisualManagerVS2005> vm;

  void SetUp() override {
    HeadlessInit();
    (void)g_KitGlobalData;
    CKitVisualManager2003::s_bUseSchemeColors = TRUE;
    g_dockModes.clear();
    vm = std::make_unique<CKitVisualManagerVS2005>(TRUE);
    SetColors();
  }
  void TearDown() override {
    vm.reset();
  }
  void SetColors() {
    CKitGlobalData& g = g_KitGlobalData;
    g.UpdateSysColors();
    g.bitsPerPixel = 32;
    g.colorBtnFace = RGB(212, 208, 200);
    g.colorBtnShadow = RGB(128, 128, 128);
    g.colorBtnHighlight = RGB(255, 255, 255);
    g.colorBtnDkShadow = RGB(64, 64, 64);
    g.colorBtnLight = RGB(230, 226, 220);
    g.colorBarWindow = RGB(250, 250, 245);
    g.colorHighlight = RGB(10, 36, 106);
    g.colorActiveCaption = RGB(0, 84, 227);
    g.brushActiveCaption.DeleteObject();
    g.brushActiveCaption.CreateSolidBrush(g.colorActiveCaption);
    vm->OnUpdateSystemColors();
  }
  template <class T>
  std::unique_ptr<T> MakeWithScheme(int nScheme) {
    InstallStyles(nScheme);
    auto p = std::make_unique<T>(TRUE);
    p->OnUpdateSystemColors();
    return p;
  }
};

// ---- Construction ---------------------------------------------------------------------------------------

TEST_F(LookVS2005Test, RunTimeClassAndSettings) {
  CRuntimeClass* pClass = RUNTIME_CLASS(CKitVisualManagerVS2005);
  EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CKitVisualManager2003)));
  EXPECT_EQ(CRuntimeClass::FromName("CKitVisualManagerVS2005"), pClass);
  EXPECT_TRUE(vm->m_bFillInactiveTabs);
  EXPECT_FALSE(vm->m_bDarkTabEdges);
  EXPECT_TRUE(vm->m_bCheckedMenuImageOption);
  EXPECT_TRUE(vm->shadowBesideOpenButton);
  EXPECT_FALSE(vm->separatorAfterLastTab);
  EXPECT_EQ(vm->m_nMenuShadowDepth, 3);  // kept from the 2003 look
  EXPECT_EQ(vm->GetAutoHideButtonMargin(), 0);
}

// Selecting the look: smart docking is requested after look selection's immediate mode, the
// docking captions show their window-position button and auto-hide buttons hide their text.
TEST_F(LookVS2005Test, SelectedLookAsksForSmartDockingAndSetsTheDockingSwitches) {
  g_KitVisualManagerHooks.pfnSetDockMode = [](int nMode) { g_dockModes.push_back(nMode); };
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  CKitVisualManager* pManager = CKitVisualManager::GetInstance();
  ASSERT_NE(dynamic_cast<CKitVisualManagerVS2005*>(pManager), nullptr);
  EXPECT_EQ(g_dockModes, (std::vector<int>{KIT_DOCK_MODE_STANDARD, KIT_DOCK_MODE_SMART}));
  EXPECT_TRUE(g_bKitDockingCaptionButtonsSwitch);
  EXPECT_FALSE(g_bKitAutoHideButtonShowText);
  CKitVisualManager::DestroyInstance();
  CKitVisualManager::SetDefaultManager(nullptr);
  // The base look puts the switches back.
  CKitVisualManager base;
  EXPECT_FALSE(g_bKitDockingCaptionButtonsSwitch);
  EXPECT_TRUE(g_bKitAutoHideButtonShowText);
}

TEST_F(LookVS2005Test, TemporaryLookLeavesTheDockingCodeAlone) {
  g_KitVisualManagerHooks.pfnSetDockMode = [](int nMode) { g_dockModes.push_back(nMode); };
  g_bKitDockingCaptionButtonsSwitch = FALSE;
  g_bKitAutoHideButtonShowText = TRUE;
  CKitVisualManagerVS2005 temp(TRUE);
  EXPECT_TRUE(g_dockModes.empty());
  EXPECT_FALSE(g_bKitDockingCaptionButtonsSwitch);
  EXPECT_TRUE(g_bKitAutoHideButtonShowText);
}

TEST_F(LookVS2005Test, TabBorderSizes) {
  EXPECT_EQ(vm->GetMDITabsBordersSize(), 1);
  const struct { int style, size; } cases[] = {{6, 0}, {0, 3}, {1, 3}, {7, 3}};
  for (const auto& k : cases) {
    g_nKitTabbedBarTabStyle = k.style;
    EXPECT_EQ(vm->GetDockingTabsBordersSize(), k.size) << k.style;
  }
}

// ---- Colours --------------------------------------------------------------------------------------------

TEST_F(LookVS2005Test, WithoutSchemeTheColoursComeFromTheSystem) {
  CKitGlobalData& g = g_KitGlobalData;
  EXPECT_EQ(vm->standardScheme, KIT_XPSCHEME_UNKNOWN);
  EXPECT_FALSE(vm->useSchemeColors);
  EXPECT_TRUE(CKitVisualManager2003::s_bUseSchemeColors);  // restored after the 2003 colours
  EXPECT_EQ(vm->colorTabBorder, (COLORREF)-1);
  EXPECT_EQ(vm->penTabBorder.GetSafeHandle(), nullptr);
  EXPECT_EQ(vm->colorCaptionGradientLight, DM::SmartMixColors(vm->colorCaptionGradientDark, g.colorBarFace, 1.5, 1, 1));
  EXPECT_EQ(vm->colorBarBorder, vm->colorToolbarGradientDark);
  EXPECT_EQ(vm->colorPressedBorder, DM::SmartMixColors(vm->colorHighlightBorder, g.colorBarDkShadow, 0.8, 1, 2));
  EXPECT_EQ(vm->colorInactiveTabText, g.colorBarDkShadow);
  EXPECT_EQ(vm->colorSeparator, DM::ColorPercent(g.colorBarFace, 84));
  // The property list group colour: the base look's while the scheme switch is on.
  EXPECT_EQ(vm->GetPropListGroupColor(nullptr), g.colorBarFace);
  CKitVisualManager2003::s_bUseSchemeColors = FALSE;
  EXPECT_EQ(vm->GetPropListGroupColor(nullptr), g.colorBarLight);
  CKitVisualManager2003::s_bUseSchemeColors = TRUE;
}

TEST_F(LookVS2005Test, BlueAndSilverSchemes) {
  // Blue: the 2003 palette without scheme colours, with darker toolbar gradients (83 %) and
  // captions of 90 % and 115 %.
  CKitVisualManager2003::s_bUseSchemeColors = FALSE;
  auto ref = MakeWithScheme<CKitVisualManager2003>(1);
  CKitVisualManager2003::s_bUseSchemeColors = TRUE;
  auto blue = MakeWithScheme<CKitVisualManagerVS2005>(1);
  CKitGlobalData& g = g_KitGlobalData;
  EXPECT_EQ(blue->standardScheme, KIT_XPSCHEME_BLUE);
  EXPECT_FALSE(blue->useSchemeColors);
  EXPECT_EQ(blue->colorToolbarGradientDark, DM::ColorPercent(ref->colorToolbarGradientDark, 83));
  EXPECT_EQ(blue->colorToolbarGradientLight, DM::SmartMixColors(g.colorBarFace, RGB(255, 255, 255), 1, 3, 2));
  EXPECT_EQ(blue->colorCaptionGradientDark, DM::ColorPercent(ref->colorCaptionGradientDark, 90));
  EXPECT_EQ(blue->colorCaptionGradientLight,
            DM::ColorPercent(DM::SmartMixColors(ref->colorCaptionGradientDark, g.colorBarFace, 1.5, 1, 1), 115));
  EXPECT_EQ(blue->colorBarBorder, blue->colorToolbarGradientDark);
  EXPECT_EQ(blue->colorPaneGradientLight, DM::ColorPercent(blue->colorToolbarGradientLight, 95));
  EXPECT_EQ(blue->colorTabBorder, RGB(127, 157, 185));
  EXPECT_NE(blue->penTabBorder.GetSafeHandle(), nullptr);
  ref.reset();
  blue.reset();

  // Silver: the 2003 scheme palette unchanged except the caption light colour.
  auto ref3 = MakeWithScheme<CKitVisualManager2003>(3);
  auto silver = MakeWithScheme<CKitVisualManagerVS2005>(3);
  EXPECT_TRUE(silver->useSchemeColors);
  EXPECT_EQ(silver->colorToolbarGradientDark, ref3->colorToolbarGradientDark);
  EXPECT_EQ(silver->colorToolbarGradientLight, ref3->colorToolbarGradientLight);
  EXPECT_EQ(silver->colorBarBorder, ref3->colorBarBorder);
  EXPECT_EQ(silver->colorCaptionGradientDark, ref3->colorCaptionGradientDark);
  EXPECT_EQ(silver->colorCaptionGradientLight,
            DM::SmartMixColors(ref3->colorCaptionGradientDark, g_KitGlobalData.colorBarFace, 1.5, 1, 1));
}

TEST_F(LookVS2005Test, OliveSchemeTakesTheHighlightFromTheSystem) {
  auto olive = MakeWithScheme<CKitVisualManagerVS2005>(2);
  const COLORREF hl = g_KitGlobalData.colorHighlight;
  EXPECT_EQ(olive->colorXPHighlightPressed, hl);
  EXPECT_EQ(olive->colorXPHighlight, DM::ColorPercent(hl, 124));
  // The highlight brush is the new colour.
  Canvas c(4, 4);
  c.dc.FillRect(CRect(0, 0, 4, 4), &olive->brushXPHighlight);
  EXPECT_EQ(c.At(1, 1), olive->colorXPHighlight);
  // A checked item of a popup menu filled with the pressed brush takes the theme's highlight.
  struct Item : CKitLookButton {
    UINT GetButtonStyle() override { return KIT_TBBS_CHECKED; }
    BOOL IsInPopupMenu() override { return TRUE; }
  } item;
  Canvas m(10, 10);
  olive->OnFillXPArea(&m.dc, CRect(0, 0, 10, 10), &olive->brushXPHighlightPressed, &item);
  EXPECT_EQ(m.At(5, 5), RGB(49, 106, 197));
}

// ---- Docking captions and caption buttons ------------------------------------------------------------------

TEST_F(LookVS2005Test, DockingCaptions) {
  CKitGlobalData& g = g_KitGlobalData;
  // Without a scheme the active caption is the active-caption colour.
  Canvas c(40, 20);
  EXPECT_EQ(vm->OnDrawDockingBarCaption(&c.dc, nullptr, TRUE, CRect(0, 0, 40, 20), CRect()), g.colorCaptionText);
  EXPECT_TRUE(c.All(CRect(0, 0, 40, 20), g.colorActiveCaption));
  // Inactive: bar face framed in bar shadow, one pixel taller; the text black or white by the
  // pane colour.
  Canvas d(40, 22);
  const COLORREF text = vm->OnDrawDockingBarCaption(&d.dc, nullptr, FALSE, CRect(0, 0, 40, 20), CRect());
  EXPECT_EQ(d.At(20, 10), g.colorBarFace);
  EXPECT_EQ(d.At(20, 20), g.colorBarShadow);
  EXPECT_EQ(d.At(20, 21), kBack);
  const COLORREF tone = DM::ColorPercent(vm->colorPaneGradientDark, 87);
  const bool light = GetRValue(tone) > 192 || GetGValue(tone) > 192 || GetBValue(tone) > 192;
  EXPECT_EQ(text, light ? RGB(0, 0, 0) : RGB(255, 255, 255));
  // With an XP scheme the active caption is a gradient of the highlight.
  auto blue = MakeWithScheme<CKitVisualManagerVS2005>(1);
  Canvas e(40, 64);
  EXPECT_EQ(blue->OnDrawDockingBarCaption(&e.dc, nullptr, TRUE, CRect(0, 0, 40, 64), CRect()), g.colorHighlightText);
  EXPECT_TRUE(Near(e.At(20, 63), g.colorHighlight));
  EXPECT_TRUE(Near(e.At(20, 0), DM::ColorPercent(g.colorHighlight, 130)));
}

TEST_F(LookVS2005Test, InactiveCaptionButtonIsFlatWithAFrameWhenHot) {
  struct Button : CKitLookCaptionButton {
    BOOL hot = FALSE;
    CRect GetRect() override { return CRect(2, 2, 18, 16); }
    BOOL IsHighlighted() override { return hot; }
  } button;
  CKitGlobalData& g = g_KitGlobalData;
  Canvas plain(20, 18);
  vm->OnDrawCaptionButton(&plain.dc, &button, FALSE, TRUE, FALSE, FALSE);
  EXPECT_EQ(plain.At(2, 2), kBack);  // no frame
  EXPECT_FALSE(plain.AllBack());     // the glyph
  button.hot = TRUE;
  Canvas hot(20, 18);
  vm->OnDrawCaptionButton(&hot.dc, &button, FALSE, TRUE, FALSE, FALSE);
  EXPECT_EQ(hot.At(2, 2), g.colorBarDkShadow);
  EXPECT_EQ(hot.At(17, 15), g.colorBarDkShadow);
  EXPECT_EQ(hot.At(3, 3), g.colorBarFace);
  // Disabled: no frame even when hot.
  Canvas dis(20, 18);
  vm->OnDrawCaptionButton(&dis.dc, &button, FALSE, TRUE, FALSE, TRUE);
  EXPECT_EQ(dis.At(2, 2), kBack);
}

// ---- Toolbar separators ------------------------------------------------------------------------------------

TEST_F(LookVS2005Test, SeparatorIsCentredOnTheButtons) {
  struct Bar : CKitLookBar, CKitLookBarXP, CKitLookBar2003 {
    CSize row{0, 30};
    int GetLookBarKind() override { return KitBarToolBar; }
    CSize GetRowSize() override { return row; }
    CSize GetLookButtonSize() override { return CSize(23, 22); }
  } bar;
  Canvas moved(10, 30), xp(10, 30);
  vm->OnDrawSeparator(&moved.dc, &bar, CRect(0, 0, 10, 30), TRUE);
  // The XP separator in the rectangle moved down by (30 - 22) / 2.
  vm->CKitVisualManagerXP::OnDrawSeparator(&xp.dc, &bar, CRect(0, 4, 10, 30), TRUE);
  EXPECT_FALSE(moved.AllBack());
  EXPECT_TRUE(moved.SameAs(xp));
  // A row lower than its buttons does not move it up.
  bar.row = CSize(0, 10);
  Canvas same(10, 30), xp2(10, 30);
  vm->OnDrawSeparator(&same.dc, &bar, CRect(0, 0, 10, 30), TRUE);
  vm->CKitVisualManagerXP::OnDrawSeparator(&xp2.dc, &bar, CRect(0, 0, 10, 30), TRUE);
  EXPECT_TRUE(same.SameAs(xp2));
}

// ---- Auto-hide buttons -------------------------------------------------------------------------------------

TEST_F(LookVS2005Test, AutoHideOutlineForEachAlignment) {
  const CRect rect(10, 20, 50, 40);  // 40 long, 20 deep for top and bottom buttons
  CPoint pts[256];
  // Without the rounded switch: six points with the two outer corners cut by two pixels.
  ASSERT_EQ(CKitVisualManagerVS2005::GetAutoHideButtonOutline(rect, 0x8000, FALSE, pts, 256), 6);
  const CPoint want[6] = {{10, 20}, {10, 37}, {12, 39}, {47, 39}, {49, 37}, {49, 20}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pts[i], want[i]) << i;

  const CRect rectVert(10, 20, 30, 60);
  const struct {
    DWORD align;
    CRect r;
    int farX, farY;  // the coordinate of the far side (-1: not that axis)
  } cases[] = {{0x8000, rect, -1, 39}, {0x2000, rect, -1, 20}, {0x1000, rectVert, 10, -1}, {0x4000, rectVert, 29, -1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.align);
    const int n = CKitVisualManagerVS2005::GetAutoHideButtonOutline(k.r, k.align, TRUE, pts, 256);
    ASSERT_GT(n, 6);
    bool reachesFar = false;
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(pts[i].x >= k.r.left && pts[i].x < k.r.right && pts[i].y >= k.r.top && pts[i].y < k.r.bottom);
      if ((k.farX >= 0 && pts[i].x == k.farX) || (k.farY >= 0 && pts[i].y == k.farY)) reachesFar = true;
    }
    EXPECT_TRUE(reachesFar);
    // The outline starts on the side facing the pane.
    if (k.farY >= 0) {
      EXPECT_EQ(pts[0].y, k.farY == 39 ? 20 : 39);
    } else {
      EXPECT_EQ(pts[0].x, k.farX == 10 ? 29 : 10);
    }
  }
  // The slanted edge climbs two pixels per pixel along while more than four pixels from the far
  // side (depth 20: up to 16), then one per pixel.
  const int n = CKitVisualManagerVS2005::GetAutoHideButtonOutline(rect, 0x8000, TRUE, pts, 256);
  EXPECT_EQ(pts[0], CPoint(10, 20));
  EXPECT_EQ(pts[1], CPoint(10, 22));
  EXPECT_EQ(pts[2], CPoint(11, 22));
  EXPECT_EQ(pts[3], CPoint(11, 24));
  EXPECT_EQ(pts[n - 3], CPoint(21, 39));  // (8, 16) then three single steps
  EXPECT_EQ(pts[n - 1], CPoint(49, 20));
  EXPECT_EQ(pts[n - 2], CPoint(49, 39));
}

TEST_F(LookVS2005Test, AutoHideFillOnlyWithTheRoundedSwitch) {
  g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment = [](CKitAutoHideButton*) -> DWORD { return 0x8000; };
  Canvas c(40, 20);
  vm->OnFillAutoHideButtonBackground(&c.dc, CRect(0, 0, 40, 20), nullptr);
  EXPECT_EQ(c.At(0, 19), kBack);   // outside the slant
  EXPECT_NE(c.At(30, 10), kBack);  // inside
  EXPECT_TRUE(Near(c.At(30, 0), vm->colorPaneGradientLight) || Near(c.At(30, 19), vm->colorPaneGradientDark));
  vm->OnDrawAutoHideButtonBorder(&c.dc, CRect(0, 0, 40, 20), CRect(), nullptr);
  EXPECT_EQ(c.At(39, 10), g_KitGlobalData.colorBarShadow);
  EXPECT_EQ(c.At(20, 19), g_KitGlobalData.colorBarShadow);

  g_bKitAutoHideButtonOverlapping = FALSE;
  Canvas off(40, 20);
  vm->OnFillAutoHideButtonBackground(&off.dc, CRect(0, 0, 40, 20), nullptr);
  EXPECT_TRUE(off.AllBack());
  vm->OnDrawAutoHideButtonBorder(&off.dc, CRect(0, 0, 40, 20), CRect(), nullptr);
  EXPECT_EQ(off.At(0, 10), g_KitGlobalData.colorBarShadow);  // the six-point outline
  EXPECT_EQ(off.At(0, 19), kBack);                           // cut corner
}

// ---- Tab areas and mini frames -------------------------------------------------------------------------------

TEST_F(LookVS2005Test, TabAreaOfADockingPaneContinuesThePaneBackground) {
  struct Pane : CKitLookBar, CKitLookBarXP {
    int GetLookBarKind() override { return KitBarDockingPane; }
  } pane;
  struct Tabs : CKitLookTabWnd, CKitLookTabWnd2003 {
    CKitLookBar* owner = nullptr;
    BOOL vs = TRUE, flat = FALSE;
    BOOL IsVS2005Style() override { return vs; }
    BOOL IsFlatTab() override { return flat; }
    CKitLookBar* GetOwnerDockingBar() override { return owner; }
  } tabs;
  tabs.owner = &pane;
  Canvas c(40, 20);
  vm->OnEraseTabsArea(&c.dc, CRect(0, 0, 40, 20), &tabs);
  EXPECT_FALSE(c.AllBack());
  EXPECT_EQ(c.InkOutside(CRect(0, 0, 40, 20)), 0);
  // Without an owning pane: the button face; flat tabs: the bar face.
  tabs.owner = nullptr;
  Canvas face(40, 20);
  vm->OnEraseTabsArea(&face.dc, CRect(0, 0, 40, 20), &tabs);
  EXPECT_TRUE(face.All(CRect(0, 0, 40, 20), g_KitGlobalData.colorBtnFace));
  tabs.vs = FALSE;
  tabs.flat = TRUE;
  Canvas flat(40, 20);
  vm->OnEraseTabsArea(&flat.dc, CRect(0, 0, 40, 20), &tabs);
  EXPECT_TRUE(flat.All(CRect(0, 0, 40, 20), g_KitGlobalData.colorBarFace));
}

TEST_F(LookVS2005Test, FloatingToolbarCaptionIsTheShadowColour) {
  struct Frame : CKitLookMiniFrame {
    BOOL toolbar = TRUE;
    BOOL HostsToolBar() override { return toolbar; }
  } frame;
  Canvas c(30, 10);
  EXPECT_EQ(vm->OnFillMiniFrameCaption(&c.dc, CRect(0, 0, 30, 10), &frame, FALSE), g_KitGlobalData.colorCaptionText);
  EXPECT_TRUE(c.All(CRect(0, 0, 30, 10), ::GetSysColor(COLOR_BTNSHADOW)));
}

TEST_F(LookVS2005Test, ActiveVS2005TabIsDrawnOnTheWindowColour) {
  struct Tabs : CKitLookTabWnd {
    COLORREF own = (COLORREF)-1;
    BOOL IsVS2005Style() override { return TRUE; }
    int GetActiveTab() override { return 0; }
    COLORREF GetTabBkColor(int) override { return own; }
    int GetTabsHeight() override { return 20; }
  } tabs;
  Canvas c(60, 20);
  vm->OnDrawTab(&c.dc, CRect(0, 0, 60, 20), 0, TRUE, &tabs);
  EXPECT_EQ(c.At(50, 10), g_KitGlobalData.colorBarWindow);
  EXPECT_EQ(tabs.own, (COLORREF)-1);  // the tab's own colour is left alone
}

// ---- Reference sheets ---------------------------------------------------------------------------------------

TEST_F(LookVS2005Test, SheetsOfEveryElement) {
  g_KitGlobalData.UpdateSysColors();
  vm->OnUpdateSystemColors();
  looksheets::SaveLookSheets(vm.get(), "vs2005_look", true);
}

}  // namespace

}  // namespace kitvm_vs2005_test
