// The base look's ribbon, planner and grid elements: the category colour table, the planner,
// calendar and grid answers, pixel checks of the drawn elements on small bitmaps, and the
// reference sheet of the whole group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/uilib/base/look_standins.h"
#include "tests/support/uilib/base/ribbon_sheet.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"

namespace kitvm_ribbon_test {

namespace {

// Calls the drawing and query methods of CKitVisualManager with fake elements and compares
// returned colours and painted pixels with g_KitGlobalData. Many tests loop over a table of cases,
// and SCOPED_TRACE names the row that fails. The results also depend on globals: bitsPerPixel,
// isBlackHighContrast and g_bKitAlphaDrawing choose between drawing paths, so a test that relies
// on a certain path sets them before it draws. Before each test the fixture calls UpdateSysColors,
// clears the alpha flag and makes a new manager. A pixel that still shows kBack counts as
// untouched.
const COLORREF kBack = RGB(160, 208, 240);
// RGB() leaves the top byte 0, so this value can never equal a colour made with it. Methods return
// it for no colour, and some tables below use it to mark a row that has no exact colour to
// compare.
const COLORREF kNone = (COLORREF)-1;

using Canvas = uitest::CanvasOn<kBack>;

// How close the nearest pixel comes to a colour: the largest channel difference, minimised
// over the canvas (text is drawn anti-aliased, so its colour shows only in its cores).
int Nearest(const uitest::KitCanvas& cv, COLORREF clr) {
  // Starts above 255, the largest possible difference, so that any pixel improves on it. An exact
  // match gives 0. The tests ask for less than 48: a pixel of (40, 10, 0) would count as black,
  // with a distance of 40.
  int best = 256;
  for (int y = 0; y < cv.cy; ++y)
    for (int x = 0; x < cv.cx; ++x) best = std::min(best, uitest::ChannelDistance(cv.At(x, y), clr));
  return best;
}

// Records where its image goes and how often it is drawn by default.
struct TestElement : uitest::FakeRibbonElement {
  int drawDefaultCalls = 0;
  CRect imageRect;
  void DrawImage(CDC*, CRect r) override { imageRect = r; }
  void DrawDefault(CDC*) override { ++drawDefaultCalls; }
};

// The colour table and the alpha flag are globals that outlive a test, while vm belongs to one
// test only. SetUp therefore prepares the globals each time, before the manager is made.
class VmRibbonTest : public ::testing::Test {
 protected:
  CKitVisualManager* vm = nullptr;
  CKitGlobalData& g = g_KitGlobalData;
  void SetUp() override {
    HeadlessInit();
    g.UpdateSysColors();
    // One test below switches this flag on and does not switch it off, so it has to be cleared
    // here for the tests that follow.
    g_bKitAlphaDrawing = FALSE;
    vm = new CKitVisualManager(TRUE);  // a stand-alone drawing object
  }
  void TearDown() override {
    delete vm;
  }
  // The colour the dithered brush paints at this colour depth (solid above 8 bits per pixel).
  COLORREF Dithered() {
    // One pixel stands for the whole brush, which holds only while the brush is solid. The tests
    // that use this set bitsPerPixel to 32 first.
    Canvas c(2, 2);
    c.dc.FillRect(CRect(0, 0, 2, 2), &g.brushLight);
    return c.At(0, 0);
  }
};

// ---- The category colour table --------------------------------------------------------------------

TEST_F(VmRibbonTest, PaletteColourTable) {
  // COLORREF values read blue, green, red from the high byte down, so 0x0000FF is red and 0xFF0000
  // is blue. Valid indexes are 1 to 7; 0, 8 and -1 test both ends and must give no colour.
  struct Row {
    int index;
    COLORREF normal, lowColor;
  } const rows[] = {{1, 0xA0A0FF, 0x0000FF}, {2, 0x37BDEF, 0x0080FF}, {3, 0x1BE5FD, 0x00FFFF}, {4, 0x59BE71, 0x00FF00},
                    {5, 0xC4B580, 0xFF0000}, {6, 0xE0A372, 0x800000}, {7, 0xD1B2D6, 0xFF00FF}, {0, kNone, kNone},
                    {8, kNone, kNone},       {-1, kNone, kNone}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    // Both globals are set again in each pass because the pass ends with high contrast on. The
    // strong colours are expected in two separate cases: at 8 bits per pixel, and in black high
    // contrast even at 32 bits.
    g.bitsPerPixel = 32;
    g.isBlackHighContrast = FALSE;
    EXPECT_EQ(vm->GetRibbonPaletteColor(r.index), r.normal);
    g.bitsPerPixel = 8;
    EXPECT_EQ(vm->GetRibbonPaletteColor(r.index), r.lowColor);
    g.bitsPerPixel = 32;
    g.isBlackHighContrast = TRUE;
    EXPECT_EQ(vm->GetRibbonPaletteColor(r.index), r.lowColor);
  }
}

// ---- Planner, calendar, grid and ribbon answers -----------------------------------------------------

TEST_F(VmRibbonTest, PlannerCalendarGridAndRibbonAnswers) {
  // The five colours come back through reference parameters. The last one is a fixed number, while
  // the other four follow the button colours of the table.
  COLORREF c[5] = {0, 0, 0, 0, 0};
  vm->GetCalendarColors(c[0], c[1], c[2], c[3], c[4]);
  EXPECT_EQ(c[0], g.colorBtnFace);
  EXPECT_EQ(c[1], g.colorBtnText);
  EXPECT_EQ(c[2], g.colorBtnFace);
  EXPECT_EQ(c[3], g.colorBtnText);
  EXPECT_EQ(c[4], 0x0355BBu);

  uitest::FakePlannerView view;
  // The first four planner answers are fixed numbers that do not follow the colour table; the
  // separator and text colours do. GetPlannerViewManager returns a colour as well, in spite of its
  // name.
  EXPECT_EQ(vm->GetPlannerViewBackgroundColor(&view), 0xFF000000u);
  EXPECT_EQ(vm->GetPlannerHourLineColor(&view, TRUE, TRUE), 0x808080u);
  EXPECT_EQ(vm->GetPlannerSelectionColor(&view), 0u);
  EXPECT_EQ(vm->GetPlannerViewManager(&view), 0x00FFFFu);
  EXPECT_EQ(vm->GetPlannerSeparatorColor(&view), g.colorHighlight);
  EXPECT_EQ(vm->GetPlannerTextColor(&view), g.colorWindowFrame);
  // The first two slots start at 5 so that clearing them can be seen. OnPlannerPrepare resets
  // these two but must keep the print mode, 3, in the third slot.
  vm->m_nPlannerState[0] = vm->m_nPlannerState[1] = 5;
  vm->SetPlannerPrintMode(3);
  EXPECT_EQ(vm->OnPlannerPrepare(&view), 0);
  EXPECT_EQ(vm->m_nPlannerState[0], 0);
  EXPECT_EQ(vm->m_nPlannerState[1], 0);
  EXPECT_EQ(vm->m_nPlannerState[2], 3);

  uitest::FakeGrid grid;
  EXPECT_EQ(vm->GetGridTextColor(&grid), g.colorBarText);
  EXPECT_EQ(vm->GetGridLineColor(&grid), g.colorBtnLight);
  // With more than 8 bits per pixel the grid colours are computed: 94 percent of the bar face for
  // the left offset and a ratio of 0.97 for the group. A group without a colour starts from the
  // bar window colour. At 8 bits the group colour comes back unchanged and the offset is the plain
  // button shadow.
  g.bitsPerPixel = 32;
  EXPECT_EQ(vm->GetGridLeftOffsetColor(&grid, TRUE), CKitDrawManager::ColorPercent(g.colorBarFace, 94));
  EXPECT_EQ(vm->GetGridGroupColor(&grid, RGB(200, 100, 0)), CKitDrawManager::ColorByRatio(RGB(200, 100, 0), 0.97));
  EXPECT_EQ(vm->GetGridGroupColor(&grid, kNone), CKitDrawManager::ColorByRatio(g.colorBarWindow, 0.97));
  g.bitsPerPixel = 8;
  EXPECT_EQ(vm->GetGridLeftOffsetColor(&grid, FALSE), g.colorBtnShadow);
  EXPECT_EQ(vm->GetGridGroupColor(&grid, RGB(200, 100, 0)), RGB(200, 100, 0));

  EXPECT_EQ(vm->GetRibbonQATRightMargin(), 0);
  EXPECT_EQ(vm->GetRibbonMenuShadowDepth(), 2);
  EXPECT_FALSE(vm->IsLayeredRibbonKeyTip());
  // The flag means disabled. An enabled button gets kNone, and a null element is accepted in both
  // cases.
  EXPECT_EQ(vm->GetRibbonButtonTextColor(nullptr, TRUE), g.colorGrayText);
  EXPECT_EQ(vm->GetRibbonButtonTextColor(nullptr, FALSE), kNone);
}

// ---- Ribbon buttons ---------------------------------------------------------------------------------

TEST_F(VmRibbonTest, ButtonFillByState) {
  // Must be set before Dithered() is called, so that the expected colour and the drawing below use
  // the same depth.
  g.bitsPerPixel = 32;
  const COLORREF dithered = Dithered();
  // The rows show which state wins. An edit box is never filled, whatever else is set. A checked
  // button is dithered at rest but takes the window colour when hot. Focus matters only in menu
  // mode, and only there does the method return a text colour.
  struct Case {
    const char* name;
    BOOL highlighted, pressed, checked, focused, menu, edit;
    COLORREF inside;  // kBack: untouched; kNone: brightened
    COLORREF result;
  } const cases[] = {
      {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kBack, kNone},
      {"pressed", TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, g.colorBarWindow, kNone},
      {"checked and hot", TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, g.colorBarWindow, kNone},
      {"checked", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, dithered, kNone},
      {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, kNone, kNone},
      {"focused menu row", FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, g.colorHighlight, g.colorHighlightText},
      {"focused button outside a menu", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, kBack, kNone},
      {"pressed edit box", TRUE, TRUE, TRUE, FALSE, FALSE, TRUE, kBack, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestElement b;
    b.highlighted = c.highlighted;
    b.pressed = c.pressed;
    b.checked = c.checked;
    b.focused = c.focused;
    b.menuMode = c.menu;
    b.edit = c.edit;
    Canvas cv(20, 16);
    EXPECT_EQ(vm->OnFillRibbonButton(&cv.dc, &b, CRect(2, 2, 18, 14)), c.result);
    // The exact brightened colour is not fixed here. The pixel must differ from kBack while red
    // and green do not fall below its 160 and 208, which painting over with a darker colour would
    // break.
    if (c.inside == kNone) {
      const COLORREF px = cv.At(8, 8);
      EXPECT_NE(px, kBack);
      EXPECT_GE(GetRValue(px), GetRValue(kBack));  // brightened, not painted over
      EXPECT_GE(GetGValue(px), GetGValue(kBack));
    } else {
      EXPECT_TRUE(cv.All(CRect(2, 2, 18, 14), c.inside));
    }
    // The button leaves a margin of two pixels on all four sides of the 20 x 16 canvas, so a fill
    // that runs over its rectangle is caught.
    EXPECT_EQ(cv.InkOutside(CRect(2, 2, 18, 14)), 0);
  }
}

TEST_F(VmRibbonTest, ButtonBorderRaisedSunkenAndSplitLine) {
  // Hot gives a raised border, light at the top and left; pressed and checked swap the two
  // colours. The samples lie away from the corners, where the edges meet, and the centre must stay
  // untouched because the border method does not fill.
  struct Case {
    const char* name;
    BOOL highlighted, pressed, checked;
    COLORREF topLeft, bottomRight;
  } const cases[] = {
      {"hot", TRUE, FALSE, FALSE, g.colorBarHighlight, g.colorBarShadow},
      {"pressed", TRUE, TRUE, FALSE, g.colorBarShadow, g.colorBarHighlight},
      {"checked", FALSE, FALSE, TRUE, g.colorBarShadow, g.colorBarHighlight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestElement b;
    b.highlighted = c.highlighted;
    b.pressed = c.pressed;
    b.checked = c.checked;
    Canvas cv(30, 20);
    vm->OnDrawRibbonButtonBorder(&cv.dc, &b, CRect(0, 0, 30, 20));
    EXPECT_EQ(cv.At(0, 10), c.topLeft);
    EXPECT_EQ(cv.At(10, 0), c.topLeft);
    EXPECT_EQ(cv.At(29, 10), c.bottomRight);
    EXPECT_EQ(cv.At(10, 19), c.bottomRight);
    EXPECT_EQ(cv.At(10, 10), kBack);
  }
  // Idle buttons and edit boxes get no border.
  TestElement idle, edit;
  // The edit box is highlighted on purpose: a highlighted button would get a border, so an empty
  // canvas shows that being an edit box prevents it.
  edit.edit = edit.highlighted = TRUE;
  for (TestElement* b : {&idle, &edit}) {
    Canvas cv(30, 20);
    vm->OnDrawRibbonButtonBorder(&cv.dc, b, CRect(0, 0, 30, 20));
    EXPECT_TRUE(cv.AllBack());
  }
  // A split button with the arrow part at the right: a line down at the arrow part's left
  // edge; with the arrow part below: a line across at its top.
  TestElement right, below;
  // Both have to be highlighted, since an idle button gets no border and so could show no dividing
  // line.
  right.highlighted = below.highlighted = TRUE;
  right.menuRect = CRect(20, 0, 30, 20);
  below.menuRect = CRect(0, 12, 30, 20);
  Canvas cr(30, 20), cb(30, 20);
  vm->OnDrawRibbonButtonBorder(&cr.dc, &right, CRect(0, 0, 30, 20));
  vm->OnDrawRibbonButtonBorder(&cb.dc, &below, CRect(0, 0, 30, 20));
  // The line at x = 20 is counted from y = 1 to 18, 18 pixels, leaving out the two rows of the
  // outer border. The line at y = 12 likewise covers x = 1 to 28, 28 pixels. The checks at (10,
  // 12) and (20, 5) make sure that neither button has the other one's line.
  EXPECT_EQ(cr.Count(CRect(20, 1, 21, 19), g.colorBarShadow), 18);
  EXPECT_EQ(cr.At(10, 12), kBack);
  EXPECT_EQ(cb.Count(CRect(1, 12, 29, 13), g.colorBarShadow), 28);
  EXPECT_EQ(cb.At(20, 5), kBack);
}

TEST_F(VmRibbonTest, AlphaDrawingModeFramesThroughTheDrawManager) {
  // With this flag the fill itself draws a frame of one colour, the same at the left and the
  // right, and the inside of a hot button takes the window colour instead of being brightened.
  g_bKitAlphaDrawing = TRUE;
  TestElement hot;
  hot.highlighted = TRUE;
  Canvas cv(20, 16);
  vm->OnFillRibbonButton(&cv.dc, &hot, CRect(0, 0, 20, 16));
  EXPECT_EQ(cv.At(0, 5), g.colorBarShadow);
  EXPECT_EQ(cv.At(19, 5), g.colorBarShadow);
  EXPECT_EQ(cv.At(8, 8), g.colorBarWindow);
  // An idle button stays untouched in this mode too.
  TestElement idle;
  Canvas ci(20, 16);
  vm->OnFillRibbonButton(&ci.dc, &idle, CRect(0, 0, 20, 16));
  EXPECT_TRUE(ci.AllBack());
  // The status pane grows by one pixel up and down and gets a one-colour frame.
  Canvas cp(30, 20);
  // The rectangle covers rows 4 to 15, so the grown frame lies on rows 3 and 16. The width does
  // not change: the right edge stays at column 27.
  vm->OnDrawRibbonStatusBarPane(&cp.dc, &hot, CRect(2, 4, 28, 16));
  EXPECT_EQ(cp.At(10, 3), g.colorBarShadow);
  EXPECT_EQ(cp.At(10, 16), g.colorBarShadow);
  EXPECT_EQ(cp.At(27, 10), g.colorBarShadow);
}

TEST_F(VmRibbonTest, EditBoxByState) {
  // Disabled wins over focused and highlighted and gives the same picture as idle. Focus and
  // highlight both turn the inside to the window colour, but only the highlight changes the frame.
  struct Case {
    const char* name;
    BOOL focused, highlighted, disabled;
    COLORREF inside, frame;  // frame kNone: brightened
  } const cases[] = {
      {"idle", FALSE, FALSE, FALSE, g.colorBarFace, g.colorBarShadow},
      {"focused", TRUE, FALSE, FALSE, g.colorBarWindow, g.colorBarShadow},
      {"focused but disabled", TRUE, FALSE, TRUE, g.colorBarFace, g.colorBarShadow},
      {"highlighted", FALSE, TRUE, FALSE, g.colorBarWindow, kNone},
      {"highlighted but disabled", FALSE, TRUE, TRUE, g.colorBarFace, g.colorBarShadow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestElement e;
    e.edit = TRUE;
    e.focused = c.focused;
    e.highlighted = c.highlighted;
    e.disabled = c.disabled;
    Canvas cv(30, 16);
    vm->OnDrawRibbonEdit(&cv.dc, &e, CRect(0, 0, 30, 16));
    EXPECT_EQ(cv.At(15, 8), c.inside);
    if (c.frame == kNone) {
      // The frame colour of a highlighted box is computed, so the test only requires that it is
      // neither the face colour nor the untouched canvas.
      EXPECT_NE(cv.At(0, 8), g.colorBarFace);
      EXPECT_NE(cv.At(0, 8), kBack);
    } else {
      EXPECT_EQ(cv.At(0, 8), c.frame);
    }
  }
}

// Fills and frames of one or two colours.
TEST_F(VmRibbonTest, SimpleFillsAndFrames) {
  // Each row gives a drawing call and two points with their colours. The draw lambdas capture r
  // and need std::function. The colour lambdas capture nothing, so plain function pointers can
  // hold them, and they read the table at the moment of comparison.
  struct Case {
    const char* name;
    std::function<void(CKitVisualManager*, CDC*)> draw;
    CPoint outer, inner;
    COLORREF (*outerColor)();
    COLORREF (*innerColor)();
  };
  const CRect r(2, 2, 28, 18);
  auto barSh = [] { return g_KitGlobalData.colorBarShadow; };
  auto barHl = [] { return g_KitGlobalData.colorBarHighlight; };
  auto btnSh = [] { return g_KitGlobalData.colorBtnShadow; };
  auto btnHl = [] { return g_KitGlobalData.colorBtnHighlight; };
  auto btnFace = [] { return g_KitGlobalData.colorBtnFace; };
  auto barFace = [] { return g_KitGlobalData.colorBarFace; };
  auto window = [] { return g_KitGlobalData.colorBarWindow; };
  auto back = [] { return kBack; };
  // The separator line puts its light column at x = 1, one pixel to the left of the rectangle that
  // starts at x = 2. The menu separator keeps both lines inside, at columns 2 and 27. The quick
  // access border differs between its halves, so it is sampled once at row 4 and again at rows 14
  // and 17.
  const Case cases[] = {
      {"separator line", [r](auto* v, CDC* dc) { v->OnDrawRibbonSeparatorLine(dc, r); }, {1, 10}, {2, 10}, barHl,
       barSh},
      {"palette border", [r](auto* v, CDC* dc) { v->OnDrawRibbonPaletteBorder(dc, nullptr, r); }, {2, 10}, {10, 10},
       barSh, back},
      {"menu separator", [r](auto* v, CDC* dc) { v->OnDrawRibbonMenuSeparator(dc, r); }, {2, 10}, {27, 10}, barSh,
       barHl},
      {"menu check frame", [r](auto* v, CDC* dc) { v->OnDrawRibbonMenuCheckFrame(dc, nullptr, r); }, {2, 10},
       {10, 10}, btnSh, btnFace},
      {"quick access toolbar", [r](auto* v, CDC* dc) { v->OnFillRibbonQAT(dc, nullptr, r); }, {2, 10}, {10, 10},
       window, window},
      {"quick access border, upper half", [r](auto* v, CDC* dc) { v->OnDrawRibbonQATBorder(dc, nullptr, r); },
       {2, 4}, {10, 4}, btnFace, btnFace},
      {"quick access border, lower half", [r](auto* v, CDC* dc) { v->OnDrawRibbonQATBorder(dc, nullptr, r); },
       {2, 14}, {10, 17}, btnSh, btnHl},
      {"panel menu bar", [r](auto* v, CDC* dc) { v->OnFillRibbonPanelMenuBar(dc, nullptr, r); }, {2, 10}, {10, 10},
       barFace, barFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv(30, 20);
    c.draw(vm, &cv.dc);
    EXPECT_EQ(cv.At(c.outer.x, c.outer.y), c.outerColor());
    EXPECT_EQ(cv.At(c.inner.x, c.inner.y), c.innerColor());
  }
}

TEST_F(VmRibbonTest, CaptionButtonsByCommand) {
  // Windows keeps the low four bits of a system command for itself, so SC_CLOSE with an extra 2
  // must still be drawn as close. An unsupported command such as SC_MOVE draws nothing at all, not
  // even the border of the highlighted button.
  struct Case {
    UINT command;
    bool drawn;
  } const cases[] = {{SC_MINIMIZE, true}, {SC_MAXIMIZE, true}, {SC_RESTORE, true},
                     {SC_CLOSE, true},    {SC_CLOSE | 2, true}, {SC_MOVE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TestElement b;
    b.highlighted = TRUE;
    Canvas cv(20, 20);
    vm->OnDrawRibbonCaptionButton(&cv.dc, &b, CRect(0, 0, 20, 20), c.command, FALSE);
    EXPECT_EQ(!cv.AllBack(), c.drawn);
    if (c.drawn) {
      EXPECT_EQ(cv.At(0, 10), g.colorBarHighlight);  // the button's border
    }
  }
  // The close glyph is black when enabled and gray when disabled.
  Canvas on(20, 20), off(20, 20);
  vm->OnDrawRibbonCaptionButton(&on.dc, nullptr, CRect(0, 0, 20, 20), SC_CLOSE, FALSE);
  vm->OnDrawRibbonCaptionButton(&off.dc, nullptr, CRect(0, 0, 20, 20), SC_CLOSE, TRUE);
  EXPECT_GT(on.Count(RGB(0, 0, 0)), 0);
  EXPECT_EQ(off.Count(RGB(0, 0, 0)), 0);
  // Some background has to remain, which shows that the disabled glyph does not cover the whole
  // button.
  EXPECT_GT(off.Count(kBack), 0);
}

TEST_F(VmRibbonTest, PanelLaunchArrowFollowsCaptionColourAndState) {
  // The arrow is white only when every channel of the caption colour is at least 193: (193, 200,
  // 255) passes, (192, 255, 255) fails on red alone. The disabled row has a white caption and must
  // still show no white, so the state wins over the colour.
  struct Case {
    const char* name;
    COLORREF caption;
    BOOL disabled;
    COLORREF glyph;  // a colour the glyph shows
    COLORREF absent;
  } const cases[] = {
      {"dark caption", RGB(0, 0, 0), FALSE, RGB(0, 0, 0), RGB(255, 255, 255)},
      {"light caption", RGB(193, 200, 255), FALSE, RGB(255, 255, 255), RGB(0, 0, 0)},
      {"caption one channel too dark", RGB(192, 255, 255), FALSE, RGB(0, 0, 0), RGB(255, 255, 255)},
      {"disabled", RGB(255, 255, 255), TRUE, kNone, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestElement launch;
    launch.rect = CRect(4, 4, 18, 18);
    launch.disabled = c.disabled;
    uitest::FakeRibbonPanel panel;
    // The panel keeps only a pointer. The launch button is declared before the panel, so it lives
    // longer.
    panel.launch = &launch;
    panel.caption = c.caption;
    Canvas cv(22, 22);
    vm->OnDrawRibbonPanelCaption(&cv.dc, &panel, CRect(0, 0, 22, 22));
    if (c.glyph != kNone) {
      EXPECT_GT(cv.Count(c.glyph), 0);
    }
    EXPECT_EQ(cv.Count(c.absent), 0);
    EXPECT_FALSE(cv.AllBack());
    // Although the whole panel rectangle is passed, ink may appear only within the launch button.
    EXPECT_EQ(cv.InkOutside(launch.rect), 0);
  }
  // A panel without a launch button draws nothing.
  uitest::FakeRibbonPanel bare;
  // Both calls share one canvas: a panel without a launch button and no panel at all must each
  // leave it untouched.
  Canvas cv(22, 22);
  vm->OnDrawRibbonPanelCaption(&cv.dc, &bare, CRect(0, 0, 22, 22));
  vm->OnDrawRibbonPanelCaption(&cv.dc, nullptr, CRect(0, 0, 22, 22));
  EXPECT_TRUE(cv.AllBack());
}

TEST_F(VmRibbonTest, LaunchButtonOnTheQuickAccessToolbarIsDrawnByTheLook) {
  // The two elements differ in the toolbar flag and the highlight. The first is painted by the
  // look, with the image spanning its whole rectangle and a border around it. The second is handed
  // to DrawDefault, which here only counts the call, so its canvas stays untouched.
  TestElement qat, plain;
  qat.qat = TRUE;
  qat.highlighted = TRUE;
  qat.rect = plain.rect = CRect(2, 2, 30, 20);
  Canvas cv(32, 22);
  vm->OnDrawRibbonLaunchButton(&cv.dc, &qat, nullptr);
  EXPECT_EQ(qat.drawDefaultCalls, 0);
  EXPECT_EQ(qat.imageRect, CRect(2, 2, 30, 20));  // the image over the whole button
  EXPECT_EQ(cv.At(2, 10), g.colorBarHighlight);
  Canvas cp(32, 22);
  vm->OnDrawRibbonLaunchButton(&cp.dc, &plain, nullptr);
  EXPECT_EQ(plain.drawDefaultCalls, 1);
  EXPECT_TRUE(cp.AllBack());
}

// ---- Categories and tabs -------------------------------------------------------------------------------

TEST_F(VmRibbonTest, CategoryTabFillOutlineAndHighlightLine) {
  uitest::FakeRibbonCategory plain, contextual;
  // Index 4 of the category colour table, 0x59BE71 at normal colour depth. Active tabs and tabs
  // without a colour do not use the table.
  contextual.color = 4;
  const CRect rectTab(2, 2, 42, 22);
  struct Case {
    const char* name;
    uitest::FakeRibbonCategory* category;
    BOOL active;
    COLORREF inside;
  } const cases[] = {
      {"active", &plain, TRUE, g.colorBarHighlight},
      {"contextual", &contextual, FALSE, 0x59BE71},
      {"plain", &plain, FALSE, kBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv(44, 24);
    EXPECT_EQ(vm->OnDrawRibbonCategoryTab(&cv.dc, c.category, rectTab, c.active, FALSE, 0), g.colorBarText);
    EXPECT_EQ(cv.At(20, 12), c.inside);
    EXPECT_EQ(cv.At(20, 2), g.colorBarShadow);  // top edge
    EXPECT_EQ(cv.At(2, 12), g.colorBarShadow);  // left edge
    EXPECT_EQ(cv.At(41, 12), g.colorBarShadow);  // right edge
    // The corner pixel is left out of the outline, although the edges beside it on row 2 and
    // column 2 are drawn.
    EXPECT_EQ(cv.At(2, 2), kBack);               // cut corner
    EXPECT_EQ(cv.InkOutside(rectTab), 0);
  }
  // The highlight line inside the outline darkens with the animation step.
  struct Step {
    int step, percent;
  } const steps[] = {{0, 100}, {100, 50}, {181, 10}, {182, 10}, {400, 10}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.step);
    Canvas cv(44, 24);
    vm->OnDrawRibbonCategoryTab(&cv.dc, &plain, rectTab, FALSE, TRUE, s.step);
    // The outline lies on row 2 and column 2, so row 3 and column 3 are the first pixels inside
    // it, where the highlight line runs.
    EXPECT_EQ(cv.At(20, 3), CKitDrawManager::ColorPercent(g.colorBarFace, s.percent));
    EXPECT_EQ(cv.At(3, 12), CKitDrawManager::ColorPercent(g.colorBarFace, s.percent));
  }
}

TEST_F(VmRibbonTest, CategoryPanelCaptionAndSeparators) {
  // The category: face, shadow frame and a soft shadow below and to the right.
  Canvas cat(60, 40);
  vm->OnDrawRibbonCategory(&cat.dc, nullptr, CRect(2, 2, 50, 30));
  EXPECT_EQ(cat.At(20, 15), g.colorBarFace);
  EXPECT_EQ(cat.At(2, 15), g.colorBarShadow);
  EXPECT_EQ(cat.At(49, 15), g.colorBarShadow);
  EXPECT_NE(cat.At(51, 15), kBack);  // shadow
  EXPECT_EQ(cat.At(0, 15), kBack);

  // The panel: an etched frame, highlight on the rectangle, shadow one pixel up-left.
  Canvas pan(40, 30);
  // The rectangle runs from column 4 to 35. The shadow frame, moved by one, has its sides at
  // columns 3 and 34, next to the highlight at 35. The inside stays untouched until the last
  // argument marks the panel as highlighted, as the second canvas shows.
  EXPECT_EQ(vm->OnDrawRibbonPanel(&pan.dc, nullptr, CRect(4, 4, 36, 26), CRect(), FALSE), g.colorBarText);
  EXPECT_EQ(pan.At(3, 10), g.colorBarShadow);
  EXPECT_EQ(pan.At(35, 10), g.colorBarHighlight);
  EXPECT_EQ(pan.At(34, 10), g.colorBarShadow);
  EXPECT_EQ(pan.At(20, 15), kBack);
  Canvas hot(40, 30);
  vm->OnDrawRibbonPanel(&hot.dc, nullptr, CRect(4, 4, 36, 26), CRect(), TRUE);
  EXPECT_NE(hot.At(20, 15), kBack);

  // The caption line.
  Canvas cap(40, 10);
  EXPECT_EQ(vm->OnDrawRibbonCaption(&cap.dc, nullptr, CRect(5, 2, 35, 9), CRect()), kNone);
  // The line is one pixel high: 35 - 5 = 30 pixels on row 2, and nothing in the rest of the
  // caption rectangle.
  EXPECT_EQ(cap.Count(CRect(5, 2, 35, 3), g.colorBarShadow), 30);
  EXPECT_EQ(cap.InkOutside(CRect(5, 2, 35, 3)), 0);

  // Slider channel: sunken when horizontal, raised when vertical, nothing for a thin one.
  Canvas ch(40, 10), cv(10, 40), thin(40, 10);
  // The channel rectangle covers rows 2 to 7, but its edges are found at rows 3 and 6, one pixel
  // inside. A channel of two rows, 4 and 5, has no room left after that and is not drawn.
  EXPECT_EQ(vm->OnDrawRibbonSliderChannel(&ch.dc, nullptr, CRect(0, 2, 40, 8), FALSE), kNone);
  EXPECT_EQ(ch.At(10, 3), g.colorBarShadow);
  EXPECT_EQ(ch.At(10, 6), g.colorBarHighlight);
  vm->OnDrawRibbonSliderChannel(&cv.dc, nullptr, CRect(2, 0, 8, 40), TRUE);
  EXPECT_EQ(cv.At(3, 10), g.colorBarHighlight);
  EXPECT_EQ(cv.At(6, 10), g.colorBarShadow);
  vm->OnDrawRibbonSliderChannel(&thin.dc, nullptr, CRect(0, 4, 40, 6), FALSE);
  EXPECT_TRUE(thin.AllBack());
}

TEST_F(VmRibbonTest, ColourPaletteCells) {
  const COLORREF red = RGB(200, 40, 40);
  // Inner cells of a column have no top line, so the cell colour reaches row 0 there and
  // neighbours join without a gap. Highlighted and checked cells are framed on all sampled sides.
  // A disabled cell ignores the highlight and looks like an ordinary one.
  struct Case {
    const char* name;
    BOOL top, bottom, highlighted, checked, disabled;
    COLORREF atTop, atLeft, centre;
  } const cases[] = {
      {"inner cell of a column", FALSE, FALSE, FALSE, FALSE, FALSE, red, g.colorBtnShadow, red},
      {"first cell", TRUE, FALSE, FALSE, FALSE, FALSE, g.colorBtnShadow, g.colorBtnShadow, red},
      {"highlighted", TRUE, TRUE, TRUE, FALSE, FALSE, g.colorBarHighlight, g.colorBarHighlight, red},
      {"checked", TRUE, TRUE, FALSE, TRUE, FALSE, g.colorBarShadow, g.colorBarShadow, red},
      {"disabled and highlighted", FALSE, FALSE, TRUE, FALSE, TRUE, red, g.colorBtnShadow, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv(16, 16);
    vm->OnDrawRibbonColorPaletteBox(&cv.dc, nullptr, CRect(0, 0, 16, 16), red, c.top, c.bottom, c.highlighted,
                                    c.checked, c.disabled);
    EXPECT_EQ(cv.At(8, 0), c.atTop);
    EXPECT_EQ(cv.At(0, 8), c.atLeft);
    EXPECT_EQ(cv.At(8, 8), c.centre);
  }
  // The dithered ring between the colour and the frame of a marked cell.
  g.bitsPerPixel = 32;
  Canvas cv(16, 16);
  vm->OnDrawRibbonColorPaletteBox(&cv.dc, nullptr, CRect(0, 0, 16, 16), red, TRUE, TRUE, TRUE, FALSE, FALSE);
  // Column 0 is the frame, column 1 the ring, and the cell colour starts further in.
  EXPECT_EQ(cv.At(1, 8), Dithered());
}

TEST_F(VmRibbonTest, DefaultImageAndKeyTip) {
  // Few colours: a solid green (or gray-text when disabled) ellipse.
  g.bitsPerPixel = 8;
  Canvas low(16, 16), lowOff(16, 16);
  vm->OnDrawRibbonDefaultImage(&low.dc, CRect(0, 0, 16, 16), FALSE);
  vm->OnDrawRibbonDefaultImage(&lowOff.dc, CRect(0, 0, 16, 16), TRUE);
  EXPECT_EQ(low.At(8, 8), RGB(0, 0x7F, 0));
  EXPECT_EQ(lowOff.At(8, 8), g.colorGrayText);
  // Point (1, 1) lies in the corner outside the ellipse, so it must keep the canvas colour; a
  // filled rectangle would fail here.
  EXPECT_EQ(low.At(1, 1), kBack);
  // More colours: a gray ellipse.
  g.bitsPerPixel = 32;
  Canvas high(16, 16);
  vm->OnDrawRibbonDefaultImage(&high.dc, CRect(0, 0, 16, 16), FALSE);
  // Equal channels prove that the pixel is grey without fixing how light it is.
  const COLORREF px = high.At(8, 8);
  EXPECT_EQ(GetRValue(px), GetGValue(px));
  EXPECT_EQ(GetGValue(px), GetBValue(px));
  EXPECT_EQ(high.At(1, 1), kBack);

  Canvas tip(24, 16);
  tip.dc.SetTextColor(RGB(1, 2, 3));
  vm->OnDrawRibbonKeyTip(&tip.dc, nullptr, CRect(0, 0, 24, 16), CString("K"), FALSE);
  // The key tip uses the tooltip colours of the system directly and not the colour table. The text
  // colour set before the call must survive it.
  EXPECT_EQ(tip.At(0, 8), ::GetSysColor(COLOR_INFOTEXT));
  EXPECT_EQ(tip.At(2, 2), ::GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(tip.dc.GetTextColor(), RGB(1, 2, 3));
}

TEST_F(VmRibbonTest, MainButtonIconIsCentredAndScaledDown) {
  // A 32 x 32 icon of one colour.
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // A negative height makes the rows run from the top down.
  bmi.bmiHeader.biWidth = 32;
  bmi.bmiHeader.biHeight = -32;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP hbmColor = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(hbmColor, nullptr);
  // Each pixel is one 32-bit value with alpha in the top byte, here fully opaque, then red 0x20,
  // green 0x40 and blue 0x80. Rows of 32-bit pixels need no padding, so the bitmap can be filled
  // as one run of 32 * 32 values.
  for (int i = 0; i < 32 * 32; ++i) static_cast<DWORD*>(bits)[i] = 0xFF204080;
  HBITMAP hbmMask = ::CreateBitmap(32, 32, 1, 1, nullptr);
  ICONINFO ii{};
  ii.fIcon = TRUE;
  ii.hbmColor = hbmColor;
  ii.hbmMask = hbmMask;
  // CreateIconIndirect makes its own copies of both bitmaps, so they can be deleted straight after
  // it.
  HICON hIcon = ::CreateIconIndirect(&ii);
  ::DeleteObject(hbmColor);
  ::DeleteObject(hbmMask);
  ASSERT_NE(hIcon, nullptr);

  TestElement main;
  // The element only borrows the handle; the test destroys the icon itself once both buttons are
  // drawn.
  main.icon = hIcon;
  Canvas big(40, 40), small(40, 20);
  vm->OnDrawRibbonMainButton(&big.dc, &main, CRect(0, 0, 40, 40));
  vm->OnDrawRibbonMainButton(&small.dc, &main, CRect(0, 2, 40, 18));
  // In the 40 x 40 button the icon keeps its size and starts at (40 - 32) / 2 = 4. The second
  // button is only 16 high, so the icon shrinks to 16 x 16 and starts at x = (40 - 16) / 2 = 12,
  // on row 2.
  EXPECT_EQ(big.Ink(), CRect(4, 4, 36, 36));
  EXPECT_EQ(small.Ink(), CRect(12, 2, 28, 18));
  ::DestroyIcon(hIcon);

  TestElement none;
  Canvas empty(20, 20);
  vm->OnDrawRibbonMainButton(&empty.dc, &none, CRect(0, 0, 20, 20));
  EXPECT_TRUE(empty.AllBack());
}

TEST_F(VmRibbonTest, StatusBarProgressAndRecentFiles) {
  Canvas bar(60, 20);
  // Only the second rectangle, the part from x = 40 on, is painted. The rest of the bar is left as
  // it was, which the last check confirms.
  vm->OnFillRibbonStatusBar(&bar.dc, nullptr, CRect(0, 0, 60, 20), CRect(40, 0, 60, 20));
  EXPECT_EQ(bar.At(50, 10), g.colorHighlight);
  EXPECT_EQ(bar.At(40, 10), g.colorBarShadow);
  EXPECT_EQ(bar.At(59, 10), g.colorBarHighlight);
  EXPECT_EQ(bar.InkOutside(CRect(40, 0, 60, 20)), 0);

  Canvas frame(30, 10), onlyFrame(30, 10);
  vm->OnDrawRibbonProgressBarFrame(&frame.dc, CRect(0, 0, 30, 10), RGB(0, 160, 0), RGB(0, 80, 0));
  // With kNone as the fill colour only the frame is drawn and the inside stays untouched.
  vm->OnDrawRibbonProgressBarFrame(&onlyFrame.dc, CRect(0, 0, 30, 10), kNone, RGB(0, 80, 0));
  EXPECT_EQ(frame.At(0, 5), RGB(0, 80, 0));
  EXPECT_EQ(frame.At(29, 5), RGB(0, 80, 0));
  EXPECT_EQ(frame.At(15, 5), RGB(0, 160, 0));
  EXPECT_EQ(onlyFrame.At(15, 5), kBack);

  Canvas prog(60, 16);
  vm->OnDrawRibbonProgressBar(&prog.dc, nullptr, CRect(0, 0, 60, 16), TRUE, CString("50%"));
  EXPECT_EQ(prog.At(1, 1), g.colorActiveCaption);
  // Smoothed letters may have no pixel of exactly the text colour, so a close one is enough.
  EXPECT_LT(Nearest(prog, g.colorCaptionText), 48);

  // The recent-files line is written in black; the text colour is put back.
  TestElement recent;
  recent.text = CString("1 exam.svf");
  Canvas rf(120, 20, RGB(255, 255, 255));
  // The red is set to show that the line does not pick up the colour already in the device
  // context. Grey edge pixels of black text on white stay at least 100 away from it, so they
  // cannot upset the limit of 48.
  rf.dc.SetTextColor(RGB(200, 0, 0));
  vm->OnDrawRibbonRecentFilesFrame(&rf.dc, &recent, CRect(0, 0, 120, 20));
  EXPECT_LT(Nearest(rf, RGB(0, 0, 0)), 48);
  EXPECT_GT(Nearest(rf, RGB(200, 0, 0)), 48);
  EXPECT_EQ(rf.dc.GetTextColor(), RGB(200, 0, 0));
}

// ---- Planner ------------------------------------------------------------------------------------------

TEST_F(VmRibbonTest, PlannerCaptions) {
  g.bitsPerPixel = 32;
  const COLORREF dithered = Dithered();
  uitest::FakePlannerView day, month;
  month.month = TRUE;
  // The horizontal flag puts the line at the bottom, otherwise it is at the right. Leaving out the
  // border removes the line, except for today, which keeps it in the bar shadow colour. Only a
  // selected caption returns the highlight text colour.
  struct Case {
    const char* name;
    uitest::FakePlannerView* view;
    BOOL today, selected, noBorder, horz;
    COLORREF inside, bottomLine, rightLine, result;
  } const cases[] = {
      {"plain", &day, FALSE, FALSE, FALSE, TRUE, g.colorBtnFace, g.colorBtnShadow, g.colorBtnFace, g.colorBtnText},
      {"plain without border", &day, FALSE, FALSE, TRUE, TRUE, g.colorBtnFace, g.colorBtnFace, g.colorBtnFace,
       g.colorBtnText},
      {"today keeps its line", &day, TRUE, FALSE, TRUE, TRUE, dithered, g.colorBarShadow, dithered, g.colorBtnText},
      {"selected", &day, FALSE, TRUE, FALSE, TRUE, g.colorHighlight, g.colorBtnShadow, g.colorHighlight,
       g.colorHighlightText},
      {"vertical", &day, FALSE, FALSE, FALSE, FALSE, g.colorBtnFace, g.colorBtnFace, g.colorBtnShadow,
       g.colorBtnText},
      {"month today", &month, TRUE, FALSE, FALSE, TRUE, dithered, g.colorBarShadow, dithered, g.colorBtnText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv(30, 20);
    EXPECT_EQ(vm->OnFillPlannerCaption(&cv.dc, c.view, CRect(0, 0, 30, 20), c.today, c.selected, c.noBorder, c.horz),
              c.result);
    EXPECT_EQ(cv.At(10, 8), c.inside);
    EXPECT_EQ(cv.At(10, 18), c.bottomLine);  // deflated by one: the line is on row 18
    EXPECT_EQ(cv.At(28, 8), c.rightLine);
    EXPECT_EQ(cv.At(0, 0), kBack);
  }
  // A month view paints only today and the selected day.
  Canvas cv(30, 20);
  // The month view still returns the normal text colour, though it paints nothing for a day that
  // is neither today nor selected.
  EXPECT_EQ(vm->OnFillPlannerCaption(&cv.dc, &month, CRect(0, 0, 30, 20), FALSE, FALSE), g.colorBtnText);
  EXPECT_TRUE(cv.AllBack());
}

TEST_F(VmRibbonTest, PlannerCaptionTextHighlightBox) {
  Canvas probe(10, 10);
  // The text is measured at run time because its width depends on the font, and the expected boxes
  // are worked out from it.
  const int textWidth = probe.dc.GetTextExtent(CString("9:00")).cx;
  ASSERT_GT(textWidth, 0);
  // The box is 4 pixels wider than the text and lies in the 98 columns from 1 to 98. For a text 30
  // wide the box is 34 wide and starts at 1 when left-aligned, at 1 + 64 / 2 = 33 when centred and
  // at 99 - 34 = 65 when right-aligned.
  struct Case {
    UINT align;
    int left;  // of the box
  } const cases[] = {{DT_LEFT, 1}, {DT_CENTER, 1 + (98 - (textWidth + 4)) / 2}, {DT_RIGHT, 99 - (textWidth + 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    Canvas cv(100, 20);
    vm->OnDrawPlannerAppointment(&cv.dc, CRect(0, 0, 100, 20), CString("9:00"), c.align, TRUE, RGB(0, 0, 0));
    const CRect ink = cv.Ink();
    // The highlight box is the only large ink, so the bounds of all ink are the bounds of the box.
    // Its height is fixed at rows 1 to 18.
    EXPECT_EQ(ink, CRect(c.left, 1, c.left + textWidth + 4, 19));
    EXPECT_LT(Nearest(cv, g.colorHighlightText), 48);
  }
  // The box never grows beyond the rectangle less one pixel at each side.
  Canvas narrow(12, 20);
  // This text needs more than the 12 columns offered, so the box is cut to columns 1 to 10.
  vm->OnDrawPlannerAppointment(&narrow.dc, CRect(0, 0, 12, 20), CString("9:00 meeting"), DT_LEFT, TRUE, 0);
  EXPECT_EQ(narrow.Ink(), CRect(1, 1, 11, 19));
  // Without highlight only the text, in the given colour.
  Canvas plain(100, 20);
  vm->OnDrawPlannerAppointment(&plain.dc, CRect(0, 0, 100, 20), CString("9:00"), DT_LEFT, FALSE, RGB(200, 0, 0));
  EXPECT_EQ(plain.Count(g.colorHighlight), 0);
  EXPECT_LT(Nearest(plain, RGB(200, 0, 0)), 48);
  EXPECT_GE(plain.Ink().left, 2);
}

TEST_F(VmRibbonTest, PlannerTimeBar) {
  uitest::FakePlannerView day, colored, days3;
  colored.color = RGB(120, 200, 120);
  days3.columns = 3;
  const CRect r(0, 0, 8, 16);
  // Two neighbouring pixels are compared because a solid bar gives them the same colour, while the
  // pattern used for free time does not. High contrast makes the bar ignore the view's own colour,
  // and a view of several day columns takes its colours from the system.
  struct Case {
    const char* name;
    uitest::FakePlannerView* view;
    BOOL line, highContrast;
    COLORREF a, b;  // colours at (2, 2) and (3, 2)
  } const cases[] = {
      {"busy, no view colour", &day, TRUE, FALSE, 0x00FFFF, 0x00FFFF},
      {"busy, view colour", &colored, TRUE, FALSE, RGB(120, 200, 120), RGB(120, 200, 120)},
      {"busy, high contrast", &colored, TRUE, TRUE, 0x00FFFF, 0x00FFFF},
      {"several day columns, busy", &days3, TRUE, FALSE, ::GetSysColor(COLOR_HIGHLIGHT),
       ::GetSysColor(COLOR_HIGHLIGHT)},
      {"several day columns, free", &days3, FALSE, FALSE, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOW)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.isBlackHighContrast = c.highContrast;
    Canvas cv(8, 16);
    vm->OnDrawPlannerTimeBar(&cv.dc, c.view, r, c.line);
    EXPECT_EQ(cv.At(2, 2), c.a);
    EXPECT_EQ(cv.At(3, 2), c.b);
  }
  // The loop leaves the flag as the last row set it. It is cleared here explicitly because the
  // pattern test below needs the view's own colour.
  g.isBlackHighContrast = FALSE;
  // Free time: a checkerboard of the colour over the window colour; the pattern brush is made
  // once and kept; the device context's colours are put back.
  Canvas cv(8, 16);
  cv.dc.SetTextColor(RGB(1, 2, 3));
  cv.dc.SetBkColor(RGB(4, 5, 6));
  vm->OnDrawPlannerTimeBar(&cv.dc, &colored, r, FALSE);
  const HGDIOBJ hPattern = vm->m_brPlannerPattern.GetSafeHandle();
  ASSERT_NE(hPattern, nullptr);
  // The bar has 8 * 16 = 128 pixels, half of each colour. Different neighbours in a row and equal
  // ones on the diagonal tell a checkerboard from stripes, which the counts alone would not.
  EXPECT_EQ(cv.Count(RGB(120, 200, 120)), 64);
  EXPECT_EQ(cv.Count(g.colorWindow), 64);
  EXPECT_NE(cv.At(2, 2), cv.At(3, 2));
  EXPECT_EQ(cv.At(2, 2), cv.At(3, 3));
  EXPECT_EQ(cv.dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(cv.dc.GetBkColor(), RGB(4, 5, 6));
  // The second call is for a view with another colour and must still find the same brush handle.
  vm->OnDrawPlannerTimeBar(&cv.dc, &day, r, FALSE);
  EXPECT_EQ(vm->m_brPlannerPattern.GetSafeHandle(), hPattern);
}

TEST_F(VmRibbonTest, PlannerAreas) {
  uitest::FakePlannerView view;
  // Starts as kNone so that the test can see the method write the line colour through the
  // reference.
  COLORREF clrLine = kNone;
  Canvas day(20, 20);
  EXPECT_EQ(vm->OnDrawPlannerDayCaption(&day.dc, &view, CRect(0, 0, 20, 20), TRUE, clrLine), g.colorBtnText);
  EXPECT_EQ(clrLine, g.colorBtnShadow);
  EXPECT_TRUE(day.All(CRect(0, 0, 20, 20), g.colorBtnFace));

  Canvas work(20, 20);
  vm->OnFillPlannerWorkingHours(&work.dc, &view, CRect(0, 0, 20, 20));
  EXPECT_EQ(work.At(10, 10), g.colorActiveCaption);
  // The bottom line covers the full width of 20 pixels on the last row, inside the rectangle.
  EXPECT_EQ(work.Count(CRect(0, 19, 20, 20), g.colorBarShadow), 20);

  Canvas head(20, 20), marker(20, 20), timeLine(20, 20), allDay(20, 20), allDayOff(20, 20);
  // The heading is filled and raised, light at the left and dark at the right. The marker reverses
  // the two edges and leaves its centre untouched.
  vm->OnDrawPlannerMonthDayCaption(&head.dc, &view, CRect(0, 0, 20, 20));
  EXPECT_EQ(head.At(0, 10), g.colorBtnHighlight);
  EXPECT_EQ(head.At(19, 10), g.colorBtnShadow);
  EXPECT_EQ(head.At(10, 10), g.colorBtnFace);
  vm->OnDrawPlannerMonthDayMarker(&marker.dc, &view, CRect(0, 0, 20, 20));
  EXPECT_EQ(marker.At(0, 10), g.colorBtnShadow);
  EXPECT_EQ(marker.At(19, 10), g.colorBtnHighlight);
  EXPECT_EQ(marker.At(10, 10), kBack);
  vm->OnDrawPlannerTimeLine(&timeLine.dc, &view, CRect(0, 0, 20, 20));
  EXPECT_TRUE(timeLine.All(CRect(0, 0, 20, 20), g.colorBtnShadow));
  // The last flag decides whether the area is painted at all.
  vm->OnDrawPlannerAllDayArea(&allDay.dc, &view, CRect(0, 0, 20, 20), TRUE);
  vm->OnDrawPlannerAllDayArea(&allDayOff.dc, &view, CRect(0, 0, 20, 20), FALSE);
  EXPECT_TRUE(allDay.All(CRect(0, 0, 20, 20), g.colorBarWindow));
  EXPECT_TRUE(allDayOff.AllBack());
}

// ---- Grid -----------------------------------------------------------------------------------------------

TEST_F(VmRibbonTest, GridFillsBySelectionAndFlags) {
  // Each grid apart from the plain one has a single property changed, so a different result in the
  // table can be traced to that property.
  uitest::FakeGrid plain, bar, focused, highlight, readOnly, own;
  bar.barColors = TRUE;
  focused.focused = TRUE;
  highlight.highlightHeader = TRUE;
  readOnly.readOnly = TRUE;
  own.color = RGB(255, 240, 200);
  // Chooses the method under test for a row, so that three methods with the same kind of answer
  // can share one table.
  enum Op { RowHeader, ExpandBox, ItemText };
  // Read-only wins over selection in a row header. A selected header changes only its text colour
  // unless the grid highlights headers. A selected item uses the highlight fill only while the
  // grid has the focus; otherwise it falls back to the button face, or to the bar face when the
  // grid uses bar colours.
  struct Case {
    const char* name;
    Op op;
    uitest::FakeGrid* grid;
    BOOL selected, highlighted;
    COLORREF fill, result;
  } const cases[] = {
      {"row header", RowHeader, &plain, FALSE, FALSE, g.colorBtnFace, g.colorWindowText},
      {"row header, bar colours", RowHeader, &bar, FALSE, FALSE, g.colorBarFace, g.colorWindowText},
      {"selected row header", RowHeader, &plain, TRUE, FALSE, g.colorBtnFace, g.colorLinkText},
      {"selected row header, highlight mode", RowHeader, &highlight, TRUE, FALSE, g.colorHighlight,
       g.colorHighlightText},
      {"row header, highlight mode, unselected", RowHeader, &highlight, FALSE, FALSE, g.colorBtnFace,
       g.colorWindowText},
      {"read-only row header", RowHeader, &readOnly, TRUE, FALSE, g.colorBtnFace, g.colorBtnShadow},
      {"selected item, focused grid", ExpandBox, &focused, TRUE, FALSE, g.colorHighlight, g.colorHighlightText},
      {"selected item, grid without focus", ExpandBox, &plain, TRUE, FALSE, g.colorBtnFace, g.colorBtnText},
      {"item of a grid with its own colour", ExpandBox, &own, FALSE, FALSE, RGB(255, 240, 200), kNone},
      {"item", ExpandBox, &plain, FALSE, FALSE, g.colorBarWindow, kNone},
      {"text of a selected item, focused", ItemText, &focused, TRUE, FALSE, g.colorHighlight, g.colorHighlightText},
      {"text of a selected item, no focus", ItemText, &bar, TRUE, FALSE, g.colorBarFace, g.colorHighlight},
      {"text of a highlighted item", ItemText, &plain, FALSE, TRUE, kBack, g.colorHighlight},
      {"text of an item", ItemText, &plain, FALSE, FALSE, kBack, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv(20, 12);
    const CRect r(0, 0, 20, 12);
    COLORREF result = 0;
    switch (c.op) {
      case RowHeader:
        result = vm->OnFillGridRowHeader(c.grid, &cv.dc, r, c.selected);
        break;
      case ExpandBox:
        result = vm->OnDrawGridExpandBox(c.grid, &cv.dc, r, c.selected);
        break;
      case ItemText:
        result = vm->GetGridItemTextColor(c.grid, &cv.dc, r, c.selected, c.highlighted);
        break;
    }
    EXPECT_EQ(result, c.result);
    // The whole rectangle is checked, so these methods may draw no line or edge of their own.
    EXPECT_TRUE(cv.All(r, c.fill));
  }
}

TEST_F(VmRibbonTest, GridFramesAndFills) {
  uitest::FakeGrid grid;
  Canvas sel(20, 12);
  vm->OnFillGridSelection(&grid, &sel.dc, CRect(0, 0, 20, 12));
  // The edge is two pixels thick at the right: the text colour at column 19, the shadow at 18. At
  // the bottom the shadow is on row 10, one above the last row.
  EXPECT_EQ(sel.At(0, 5), g.colorWindow);
  EXPECT_EQ(sel.At(19, 5), g.colorBtnText);
  EXPECT_EQ(sel.At(18, 5), g.colorBtnShadow);
  EXPECT_EQ(sel.At(10, 10), g.colorBtnShadow);
  EXPECT_EQ(sel.At(10, 5), g.colorBtnFace);

  Canvas head(20, 12);
  // The fill comes first, because filling afterwards would paint over the border.
  vm->OnFillGridHeader(&grid, &head.dc, CRect(0, 0, 20, 12));
  EXPECT_TRUE(vm->OnDrawGridHeaderBorder(&grid, &head.dc, CRect(0, 0, 20, 12)));
  EXPECT_EQ(head.At(0, 5), g.colorBtnHighlight);
  EXPECT_EQ(head.At(19, 5), g.colorBtnDkShadow);
  EXPECT_EQ(head.At(10, 5), g.colorBtnFace);

  Canvas group(20, 12);
  EXPECT_EQ(vm->OnFillGridGroupRow(&grid, &group.dc, CRect(0, 0, 20, 12)), g.colorBarText);
  EXPECT_TRUE(group.All(CRect(0, 0, 20, 12), g.colorBtnShadow));

  Canvas item(20, 12), barItem(20, 12);
  // The first canvas gets fill and border, the second only the border. The last argument of the
  // border call chooses between the button shadow and the bar shadow.
  vm->OnFillGridItem(&grid, &item.dc, CRect(0, 0, 20, 12), TRUE, TRUE, TRUE);
  vm->OnDrawGridItemBorder(&grid, &item.dc, CRect(0, 0, 20, 12), FALSE);
  vm->OnDrawGridItemBorder(&grid, &barItem.dc, CRect(0, 0, 20, 12), TRUE);
  EXPECT_EQ(item.At(10, 5), g.colorBarWindow);
  EXPECT_EQ(item.At(0, 5), g.colorBtnShadow);
  EXPECT_EQ(barItem.At(19, 5), g.colorBarShadow);

  // The expand box: a plus when closed, a minus when open.
  Canvas open(11, 11), closed(11, 11);
  // The box is 11 x 11 with its centre at (5, 5). Point (5, 3) lies above the centre on the
  // upright stroke, so it has ink in the plus and none in the minus.
  vm->OnDrawGridFrame(&open.dc, CRect(0, 0, 11, 11), TRUE, RGB(128, 128, 128));
  vm->OnDrawGridFrame(&closed.dc, CRect(0, 0, 11, 11), FALSE, RGB(128, 128, 128));
  EXPECT_EQ(open.At(0, 5), RGB(128, 128, 128));
  EXPECT_EQ(open.At(5, 3), kBack);
  EXPECT_EQ(closed.At(5, 3), g.colorBarText);

  // Sort arrows in the dialog colours: up has its lit base at the bottom.
  Canvas up(12, 10);
  // The lit base is expected on row 9, the bottom coordinate of the rectangle, so the canvas has
  // to be 10 rows high.
  vm->OnDrawGridSortArrow(&grid, &up.dc, CRect(1, 1, 11, 9), TRUE);
  EXPECT_EQ(up.At(5, 9), g.colorBtnHighlight);
}

// ---- The reference sheet ------------------------------------------------------------------------------

TEST_F(VmRibbonTest, SheetOfEveryElement) {
  std::unique_ptr<uitest::KitCanvas> cv(looksheets::NewRibbonCanvas());
  looksheets::DrawRibbonPlannerGridSheet(&cv->dc, vm);
  EXPECT_FALSE(cv->AllBack());
  EXPECT_FALSE(g_bKitAlphaDrawing);  // the sheet puts the flag back
  // Drawing again onto a fresh canvas gives the same picture.
  std::unique_ptr<uitest::KitCanvas> again(looksheets::NewRibbonCanvas());
  // The same manager draws the sheet twice. State left behind by the first pass, such as a changed
  // flag or colour, would make the pictures differ.
  looksheets::DrawRibbonPlannerGridSheet(&again->dc, vm);
  EXPECT_TRUE(cv->SameAs(*again));
  EXPECT_TRUE(cv->Save("base_look_ribbon.png"));
}

}  // namespace

}  // namespace kitvm_ribbon_test
