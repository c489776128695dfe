// The visual-styles wrapper: without the library every themed operation declines (and the
// rebar fill falls back to the bar face); with a stand-in library the part and state chosen
// for each control state, the progress chunk and text, and the XP scheme detection.
#include "uilib/base/kittheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/afxmsg.h"
#include "platform/app/wnd.h"
#include "platform/controls/controls.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/uilib/base/fake_styles.h"
#include "uilib/base/kitglobal.h"

namespace kittheme_test {

namespace {

using Canvas = uitest::CanvasOn<RGB(1, 2, 3)>;

class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    (void)g_KitGlobalData;  // built before any stand-in library exists
  }
};

TEST_F(ThemeTest, WithoutTheLibraryEveryThemedOperationDeclines) {
  CKitWinXPThemeManager m;
  EXPECT_FALSE(m.IsThemeLibraryLoaded());
  Canvas c(40, 40);
  CRect r(0, 0, 20, 20);
  EXPECT_FALSE(m.DrawPushButtonWinXP(&c.dc, r, nullptr, 0));
  EXPECT_FALSE(m.DrawStatusBarProgressWinXP(&c.dc, nullptr, r, 100, 50, 0, 0, 0, TRUE));
  EXPECT_FALSE(m.DrawComboDropButtonWinXP(&c.dc, r, FALSE, FALSE, TRUE, nullptr));
  EXPECT_FALSE(m.DrawComboBorderWinXP(&c.dc, r, FALSE, TRUE, TRUE, nullptr));
  EXPECT_FALSE(m.DrawCheckBoxWinXP(&c.dc, r, TRUE, 1, TRUE, FALSE));
  EXPECT_FALSE(m.DrawRadioButtonWinXP(&c.dc, r, TRUE, TRUE, TRUE, FALSE));
  // -1 means that no theme could be asked about, as distinct from 0, which is the answer for a
  // theme that is not one of the standard schemes.
  EXPECT_EQ(m.GetStandardWinXPTheme(), -1);
  EXPECT_EQ(c.dc.GetPixel(10, 10), RGB(1, 2, 3));  // nothing drawn

  // The rebar fill takes the bar face instead.
  EXPECT_TRUE(m.FillRebarPaneWinXP(&c.dc, nullptr, CRect(0, 0, 30, 30)));
  // The pixel inside the 30 x 30 rectangle has the bar face and the one at (35, 35) does not, so
  // the fallback fills the rectangle given and no more.
  EXPECT_EQ(c.dc.GetPixel(10, 10), g_KitGlobalData.colorBarFace);
  EXPECT_EQ(c.dc.GetPixel(35, 35), RGB(1, 2, 3));
  // Neither call has a result to check; the test is that both can be made when no library and no
  // theme handles exist.
  m.ReopenThemes();
  m.CloseThemes();
}

// ---- The stand-in visual-styles library -------------------------------------------------------------

uitest::FakeStyles& g_fake = uitest::g_fakeStyles;

class FakeThemeTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    uitest::InstallFakeStyles();
    // GetStandardWinXPTheme reads this entry: StandardXPThemeDetection sets it to 1 to have Luna
    // refused. Setting it here gives each test the accepted value to start from.
    g_fake.props["BUTTON/1/0/3823"] = 0x00FF0000;  // the accent hint of a real Luna scheme
  }
  void TearDown() override {
    uitest::RemoveFakeStyles();
    // With its entry points gone the library no longer loads.
    CKitWinXPThemeManager after;
    EXPECT_FALSE(after.IsThemeLibraryLoaded());
  }
  // The theme handle opened for a class list.
  HTHEME Theme(const char16_t* classes) { return g_fake.HandleOf(classes); }
};

TEST_F(FakeThemeTest, OpensOneThemePerControlClassAndClosesThem) {
  {
    // The constructor itself loads the library and opens the themes, and the inner block makes the
    // destructor run before the last check.
    CKitWinXPThemeManager m;
    ASSERT_TRUE(m.IsThemeLibraryLoaded());
    std::vector<std::u16string> want = {u"WINDOW",   u"TOOLBAR",  u"REBAR",     u"BUTTON",      u"STATUS",
                                        u"COMBOBOX", u"PROGRESS", u"HEADER",    u"SCROLLBAR",   u"EXPLORERBAR",
                                        u"TREEVIEW", u"STARTPANEL", u"TASKBAND", u"TASKBAR",    u"SPIN",
                                        u"TAB",      u"TRACKBAR"};
    // The vectors are compared element by element, so the order of opening is fixed here as well
    // as the names. A new control class has to be added at the matching place, and the counts
    // below change with it.
    EXPECT_EQ(g_fake.opened, want);
    m.ReopenThemes();  // closes the 17 first
    EXPECT_EQ(g_fake.closed.size(), 17u);
    EXPECT_EQ(g_fake.opened.size(), 34u);
  }
  // 17 handles were closed by ReopenThemes and 17 by the destructor, which matches the 34 opened:
  // no handle leaks and none is closed twice over.
  EXPECT_EQ(g_fake.closed.size(), 34u);
}

TEST_F(FakeThemeTest, CheckBoxStates) {
  CKitWinXPThemeManager m;
  Canvas c(20, 20);
  // The state is 4 * check + 1, plus 0 for normal, 1 for highlighted, 2 for pressed or 3 for
  // disabled. A pressed box with check 1 gives 4 + 1 + 2 = 7. Disabled wins over pressed and
  // pressed over highlighted. Check values are clamped to 0 to 2, so 5 acts as 2 and -3 as 0.
  struct Case {
    int check;
    BOOL enabled, pressed, highlighted;
    int state;
  } cases[] = {
      {0, TRUE, FALSE, FALSE, 1},  {0, TRUE, FALSE, TRUE, 2},   {0, TRUE, TRUE, TRUE, 3},   {0, FALSE, TRUE, TRUE, 4},
      {1, TRUE, FALSE, FALSE, 5},  {1, TRUE, FALSE, TRUE, 6},   {1, TRUE, TRUE, FALSE, 7},  {1, FALSE, FALSE, FALSE, 8},
      {2, TRUE, FALSE, FALSE, 9},  {2, TRUE, FALSE, TRUE, 10},  {2, TRUE, TRUE, FALSE, 11}, {2, FALSE, FALSE, TRUE, 12},
      {5, TRUE, FALSE, FALSE, 9},  {5, FALSE, FALSE, FALSE, 12}, {-3, TRUE, FALSE, FALSE, 1},
  };
  for (const Case& k : cases) {
    g_fake.draws.clear();
    // The highlight flag comes first among the arguments but last in the case table, so take care
    // when adding rows.
    EXPECT_TRUE(m.DrawCheckBoxWinXP(&c.dc, CRect(0, 0, 13, 13), k.highlighted, k.check, k.enabled, k.pressed));
    ASSERT_EQ(g_fake.draws.size(), 1u);
    EXPECT_EQ(g_fake.draws[0].theme, Theme(u"BUTTON"));
    EXPECT_EQ(g_fake.draws[0].part, BP_CHECKBOX);
    EXPECT_EQ(g_fake.draws[0].state, k.state) << k.check << k.enabled << k.pressed << k.highlighted;
  }
}

TEST_F(FakeThemeTest, RadioButtonStates) {
  CKitWinXPThemeManager m;
  Canvas c(20, 20);
  // Unchecked buttons use states 1 to 4 and checked ones 5 to 8, with the same order of precedence
  // as the check box. The row that is checked and pressed gives 4 + 3 = 7 without any highlight.
  struct Case {
    BOOL checked, enabled, pressed, highlighted;
    int state;
  } cases[] = {
      {FALSE, TRUE, FALSE, FALSE, 1}, {FALSE, TRUE, FALSE, TRUE, 2}, {FALSE, TRUE, TRUE, TRUE, 3},
      {FALSE, FALSE, TRUE, TRUE, 4},  {TRUE, TRUE, FALSE, FALSE, 5}, {TRUE, TRUE, FALSE, TRUE, 6},
      {TRUE, TRUE, TRUE, FALSE, 7},   {TRUE, FALSE, FALSE, TRUE, 8},
  };
  for (const Case& k : cases) {
    g_fake.draws.clear();
    EXPECT_TRUE(m.DrawRadioButtonWinXP(&c.dc, CRect(0, 0, 13, 13), k.highlighted, k.checked, k.enabled, k.pressed));
    ASSERT_EQ(g_fake.draws.size(), 1u);
    EXPECT_EQ(g_fake.draws[0].part, BP_RADIOBUTTON);
    EXPECT_EQ(g_fake.draws[0].state, k.state) << k.checked << k.enabled << k.pressed << k.highlighted;
  }
}

TEST_F(FakeThemeTest, PushButtonStates) {
  CKitWinXPThemeManager m;
  Canvas c(40, 40);
  HWND parent = ::CreateWindowExA(0, ::AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
  CWnd button;
  // The check-box style matters: a plain push button ignores BM_SETCHECK, and the checked rows of
  // the table would then be drawn as unchecked.
  ASSERT_TRUE(button.CreateEx(0, "Button", "b", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 40, 20), CWnd::FromHandle(parent), 1));
  // Disabled comes before everything else. Pressed needs either the check mark or both the
  // selected and the hot flag, unlike a check box, where pressed is enough alone. Focus on its own
  // gives the defaulted look.
  struct Case {
    UINT itemState;
    BOOL checked;
    int state;
  } cases[] = {
      {0, FALSE, PBS_NORMAL},
      {KIT_ODS_HOTLIGHT, FALSE, PBS_HOT},
      {ODS_SELECTED | KIT_ODS_HOTLIGHT, FALSE, PBS_PRESSED},
      {ODS_SELECTED, FALSE, PBS_NORMAL},  // pushed but the mouse is elsewhere
      {ODS_FOCUS, FALSE, PBS_DEFAULTED},
      {0, TRUE, PBS_PRESSED},  // checked counts as pressed, highlighted or not
      {ODS_DISABLED | ODS_SELECTED | KIT_ODS_HOTLIGHT, TRUE, PBS_DISABLED},
  };
  for (const Case& k : cases) {
    // The item state is passed in with the call, but the check mark is read from the button
    // window, so it has to be set there before each draw.
    button.SendMessage(BM_SETCHECK, k.checked ? BST_CHECKED : BST_UNCHECKED);
    g_fake.draws.clear();
    EXPECT_TRUE(m.DrawPushButtonWinXP(&c.dc, CRect(0, 0, 40, 20), &button, k.itemState));
    ASSERT_EQ(g_fake.draws.size(), 1u);
    EXPECT_EQ(g_fake.draws[0].part, BP_PUSHBUTTON);
    EXPECT_EQ(g_fake.draws[0].state, k.state) << std::hex << k.itemState << " " << k.checked;
  }
  // The child goes first, through its CWnd, so the wrapper lets go of its handle before the parent
  // is destroyed.
  button.DestroyWindow();
  ::DestroyWindow(parent);
}

TEST_F(FakeThemeTest, ComboButtonAndBorder) {
  CKitWinXPThemeManager m;
  Canvas c(40, 40);
  // Each row drops the strongest remaining flag, which shows the precedence: disabled, then
  // dropped, then highlighted, then normal.
  struct Case {
    BOOL disabled, dropped, highlighted;
    int state;
  } cases[] = {{TRUE, TRUE, TRUE, 4}, {FALSE, TRUE, TRUE, 3}, {FALSE, FALSE, TRUE, 2}, {FALSE, FALSE, FALSE, 1}};
  for (const Case& k : cases) {
    g_fake.draws.clear();
    EXPECT_TRUE(m.DrawComboDropButtonWinXP(&c.dc, CRect(0, 0, 16, 20), k.disabled, k.dropped, k.highlighted, nullptr));
    ASSERT_EQ(g_fake.draws.size(), 1u);
    EXPECT_EQ(g_fake.draws[0].theme, Theme(u"COMBOBOX"));
    EXPECT_EQ(g_fake.draws[0].part, CP_DROPDOWNBUTTON);
    EXPECT_EQ(g_fake.draws[0].state, k.state);
  }
  // The border: framed in the highlight colour one pixel inside when dropped or highlighted.
  EXPECT_TRUE(m.DrawComboBorderWinXP(&c.dc, CRect(0, 0, 30, 30), FALSE, FALSE, FALSE, nullptr));
  // With no flag set the call still succeeds but draws no frame. The drop button draws above also
  // covered this point, so they left the canvas alone and were only recorded.
  EXPECT_EQ(c.dc.GetPixel(1, 1), RGB(1, 2, 3));
  EXPECT_TRUE(m.DrawComboBorderWinXP(&c.dc, CRect(0, 0, 30, 30), FALSE, TRUE, FALSE, nullptr));
  EXPECT_EQ(c.dc.GetPixel(1, 1), g_KitGlobalData.colorHighlight);
  // The 30 x 30 rectangle shrunk by one runs from 1 up to, but not including, 29, so 28 is its
  // last column. The untouched pixels at (0, 0) and (15, 15) show a one-pixel frame rather than a
  // fill.
  EXPECT_EQ(c.dc.GetPixel(28, 15), g_KitGlobalData.colorHighlight);
  EXPECT_EQ(c.dc.GetPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(c.dc.GetPixel(15, 15), RGB(1, 2, 3));
}

TEST_F(FakeThemeTest, ProgressBarChunkAndText) {
  CKitWinXPThemeManager m;
  Canvas c(120, 30);
  // The chunk is inset by 3 on every side, leaving 106 - 6 = 100 pixels of run, so a percentage
  // equals the chunk's width in pixels.
  const CRect bar(0, 0, 106, 20);

  // A total of 0: the bar only, still drawn.
  EXPECT_TRUE(m.DrawStatusBarProgressWinXP(&c.dc, nullptr, bar, 0, 5, 0, 0, 0, TRUE));
  ASSERT_EQ(g_fake.draws.size(), 1u);
  EXPECT_EQ(g_fake.draws[0].part, PP_BAR);
  EXPECT_EQ(g_fake.draws[0].rect, bar);

  // One of three gives 100 * 1 / 3 = 33 pixels and a right edge of 36. A current value beyond the
  // total stops at 103, and a negative one stops at 3, which is an empty chunk that is still
  // drawn.
  struct Case {
    int total, current, chunkRight;
  } cases[] = {{100, 50, 3 + 50}, {100, 100, 103}, {3, 1, 3 + 33}, {100, 250, 103}, {100, -5, 3}};
  for (const Case& k : cases) {
    g_fake.draws.clear();
    EXPECT_TRUE(m.DrawStatusBarProgressWinXP(&c.dc, nullptr, bar, k.total, k.current, 0, 0, 0, FALSE));
    ASSERT_EQ(g_fake.draws.size(), 2u);
    EXPECT_EQ(g_fake.draws[1].theme, Theme(u"PROGRESS"));
    EXPECT_EQ(g_fake.draws[1].part, PP_CHUNK);
    EXPECT_EQ(g_fake.draws[1].rect, CRect(3, 3, k.chunkRight, 17)) << k.total << "/" << k.current;
  }

  // The percentage in button text, centred; the text colour is put back.
  c.dc.SetTextColor(RGB(9, 9, 9));
  // With an opaque background mode the box behind the text would be painted too, and the scan
  // below would count it as ink.
  c.dc.SetBkMode(TRANSPARENT);
  EXPECT_TRUE(m.DrawStatusBarProgressWinXP(&c.dc, nullptr, bar, 200, 50, 0, 0, 0, TRUE));
  EXPECT_EQ(c.dc.GetTextColor(), RGB(9, 9, 9));
  // The starting values lie outside the scanned area, so if no text is drawn inkRight stays at -1
  // and the next ASSERT catches it.
  int inkLeft = 200, inkRight = -1;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 106; ++x)
      if (c.dc.GetPixel(x, y) != RGB(1, 2, 3)) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  ASSERT_GE(inkRight, 0);
  // The bar's middle is 106 / 2 = 53. The tolerance allows for digits that do not fill their
  // character cells evenly.
  EXPECT_NEAR((inkLeft + inkRight) / 2.0, 53, 4);
}

TEST_F(FakeThemeTest, RebarFillRunsOnToTheFramesCorner) {
  CKitWinXPThemeManager m;
  HWND parent = ::CreateWindowExA(0, ::AfxRegisterWndClass(0), "", WS_POPUP, 100, 100, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_CHILD, CRect(10, 10, 60, 30), CWnd::FromHandle(parent), 1));
  Canvas c(60, 30);
  EXPECT_TRUE(m.FillRebarPaneWinXP(&c.dc, &bar, CRect(0, 0, 50, 20)));
  ASSERT_EQ(g_fake.draws.size(), 1u);
  EXPECT_EQ(g_fake.draws[0].theme, Theme(u"REBAR"));
  EXPECT_EQ(g_fake.draws[0].part, 0);
  // The rectangle is the parent's client area of 200 x 100 seen from the bar, which sits at (10,
  // 10): 0 - 10 = -10 and 200 - 10 = 190. The background is therefore laid out over the whole
  // parent, not over the 50 x 20 pane passed in.
  EXPECT_EQ(g_fake.draws[0].rect, CRect(-10, -10, 190, 90));
  bar.DestroyWindow();
  ::DestroyWindow(parent);
}

TEST_F(FakeThemeTest, StandardXPThemeDetection) {
  CKitWinXPThemeManager m;
  const char16_t* luna = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
  // 1, 2 and 3 stand for the three Luna schemes and 0 for anything else. The last row shows that
  // the bare name is enough without folder or extension, and that the scheme is matched whatever
  // its case.
  struct Case {
    const char16_t* file;
    const char16_t* scheme;
    int want;
  } cases[] = {
      {luna, u"NormalColor", 1},
      {luna, u"HomeStead", 2},
      {luna, u"Metallic", 3},
      {u"C:\\WINDOWS\\Resources\\Themes\\Royale\\LUNA.MSSTYLES", u"Metallic", 0},
      {luna, u"Zune", 0},
      {u"C:\\WINDOWS\\Resources\\Themes\\Aero\\Aero.msstyles", u"NormalColor", 0},
      {u"Luna", u"normalcolor", 1},
  };
  for (const Case& k : cases) {
    g_fake.file = k.file;
    g_fake.scheme = k.scheme;
    // One manager serves all rows, so the file and scheme names have to be read at each call and
    // not kept from its construction.
    EXPECT_EQ(m.GetStandardWinXPTheme(), k.want);
  }
  // Back to a pair that answers 1, so that the 0 below can only come from the changed button
  // colour.
  g_fake.file = luna;
  g_fake.scheme = u"NormalColor";
  g_fake.props["BUTTON/1/0/3823"] = 1;  // a button colour of 1 marks a non-standard Luna
  EXPECT_EQ(m.GetStandardWinXPTheme(), 0);
  g_fake.props["BUTTON/1/0/3823"] = 0x00FF0000;
  // The accepted colour is back in place, so this checks the failed read alone. Without a colour
  // to confirm it, the theme counts as non-standard.
  g_fake.colorResult = E_FAIL;
  EXPECT_EQ(m.GetStandardWinXPTheme(), 0);
  g_fake.colorResult = S_OK;
  // When the theme's name cannot be read the answer is -1, as without the library, because nothing
  // is known about the theme.
  g_fake.nameResult = E_FAIL;
  EXPECT_EQ(m.GetStandardWinXPTheme(), -1);
}

}  // namespace

}  // namespace kittheme_test
