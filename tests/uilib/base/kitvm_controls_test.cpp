// The base look's small controls: combo and edit borders, check boxes, header items and sort
// arrows, browse and spin buttons, button groups, the expand box, the calculator and the
// editable list; pixel checks on small bitmaps and a picture of every element in its states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>
#include <vector>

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

namespace kitvm_controls_test {

namespace {

// Backdrop for the canvases here. A pixel that still equals kBack counts as untouched, so
// AllBack() and the EXPECT_NE checks rest on no drawn colour being equal to it.
const COLORREF kBack = RGB(160, 208, 240);

using Canvas = uitest::CanvasOn<kBack>;

// Answers the look button's questions from plain fields, so a test sets a state by assignment and
// needs no window.
struct TestButton : CKitLookButton {
  UINT style = 0;
  BOOL pressed = FALSE, highlighted = FALSE;
  UINT GetButtonStyle() override { return style; }
  BOOL IsPressed() override { return pressed; }
  BOOL IsHighlighted() override { return highlighted; }
  COLORREF GetHotTextColor() override { return 0; }
};

struct TestEditList : CKitLookEditList {
  BOOL own = FALSE;
  BOOL HasOwnBackground() override { return own; }
};

// Builds a new manager for each test, so a setting changed on vm, such as m_bMenuFlatLook, ends
// with that test. The colours in g and the alpha flag are global and outlive it.
class VmControlsTest : public ::testing::Test {
 protected:
  CKitVisualManager* vm = nullptr;
  CKitGlobalData& g = g_KitGlobalData;
  void SetUp() override {
    HeadlessInit();
    // The flag is global and one test turns it on, so it is cleared before drawing starts.
    g_bKitAlphaDrawing = FALSE;
    vm = new CKitVisualManager(TRUE);  // a stand-alone drawing object
  }
  void TearDown() override {
    delete vm;
  }
};

// ---- Frames of 3D rectangles ----------------------------------------------------------------------

struct FrameCase {
  const char* name;
  // Draws into the rectangle passed in, which covers the whole canvas; the two functions below
  // give the colours expected on its outermost pixels.
  std::function<void(CKitVisualManager*, CDC*, CRect)> draw;
  // A function rather than a value, so the global colour is read when the pixel is compared, not
  // when the table is built.
  COLORREF (*outerTL)();
  COLORREF (*outerBR)();
};

TEST_F(VmControlsTest, FramesUseTheirColours) {
  // Static, so the lambdas in the table can name these buttons without capturing them.
  static TestButton pressedHot, hot, plain;
  pressedHot.pressed = pressedHot.highlighted = TRUE;
  hot.highlighted = TRUE;
  auto barHL = [] { return g_KitGlobalData.colorBarHighlight; };
  auto barSh = [] { return g_KitGlobalData.colorBarShadow; };
  auto barDk = [] { return g_KitGlobalData.colorBarDkShadow; };
  auto barLt = [] { return g_KitGlobalData.colorBarLight; };
  // A sunken frame has the dark colour at the top left and the light one at the bottom right; a
  // raised frame swaps them. The checked calculator button (2) expects the same raised outer edge
  // as the normal one (0).
  const FrameCase cases[] = {
      {"combo border highlighted", [](auto* v, CDC* dc, CRect r) { v->OnDrawComboBorder(dc, r, FALSE, FALSE, TRUE, nullptr); }, barSh, barHL},
      {"calculator pressed", [](auto* v, CDC* dc, CRect r) { v->OnDrawCalculatorButton(dc, r, nullptr, 1); }, barSh, barHL},
      {"calculator checked", [](auto* v, CDC* dc, CRect r) { v->OnDrawCalculatorButton(dc, r, nullptr, 2); }, barHL, barSh},
      {"calculator normal", [](auto* v, CDC* dc, CRect r) { v->OnDrawCalculatorButton(dc, r, nullptr, 0); }, barHL, barSh},
      {"calculator display", [](auto* v, CDC* dc, CRect r) { v->OnDrawCalculatorDisplay(dc, r, nullptr); }, barSh, barHL},
      {"edit list frame pushed", [](auto* v, CDC* dc, CRect r) { v->OnDrawEditListFrame(dc, r, &pressedHot); }, barDk, barLt},
      {"edit list frame hot only", [](auto* v, CDC* dc, CRect r) { v->OnDrawEditListFrame(dc, r, &hot); }, barLt, barDk},
      {"edit list caption border", [](auto* v, CDC* dc, CRect r) { v->OnDrawEditListCaptionBorder(dc, r); }, barLt, barDk},
      {"group border pressed", [](auto* v, CDC* dc, CRect r) { v->OnDrawButtonsGroupBorder(dc, r, &pressedHot); }, barSh, barHL},
      {"group border hot", [](auto* v, CDC* dc, CRect r) { v->OnDrawButtonsGroupBorder(dc, r, &hot); }, barHL, barSh},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv(20, 16);
    c.draw(vm, &cv.dc, CRect(0, 0, 20, 16));
    // Right and bottom are exclusive, so the outer edges of a 20 by 16 rectangle are column 19 and
    // row 15. Sampling at offset 5 keeps clear of the corners, where the two colours meet.
    EXPECT_EQ(cv.At(0, 5), c.outerTL());
    EXPECT_EQ(cv.At(5, 0), c.outerTL());
    EXPECT_EQ(cv.At(19, 5), c.outerBR());
    EXPECT_EQ(cv.At(5, 15), c.outerBR());
  }
  // An idle group button has no frame.
  Canvas cv(20, 16);
  // Neither pressed nor highlighted is set, so the call must leave the canvas untouched.
  vm->OnDrawButtonsGroupBorder(&cv.dc, CRect(0, 0, 20, 16), &plain);
  EXPECT_TRUE(cv.AllBack());
}

TEST_F(VmControlsTest, ComboAndEditBordersOnlyWhenActive) {
  // Both idle borders go onto one canvas, so a stray pixel from either call fails the check.
  Canvas idle(20, 16);
  vm->OnDrawComboBorder(&idle.dc, CRect(0, 0, 20, 16), FALSE, FALSE, FALSE, nullptr);
  vm->OnDrawEditBorder(&idle.dc, CRect(0, 0, 20, 16), FALSE, FALSE, nullptr);
  EXPECT_TRUE(idle.AllBack());

  // Flat frames: one dark frame one pixel inside.
  vm->m_bMenuFlatLook = TRUE;
  Canvas flat(20, 16);
  vm->OnDrawComboBorder(&flat.dc, CRect(0, 0, 20, 16), FALSE, TRUE, FALSE, nullptr);
  EXPECT_EQ(flat.At(0, 0), kBack);
  EXPECT_EQ(flat.At(1, 5), g.colorBarDkShadow);
  EXPECT_EQ(flat.At(18, 5), g.colorBarDkShadow);

  // The flat look is still on here. The edit border lies on the rectangle's own edge, column 0,
  // while the flat combo frame above starts at column 1.
  Canvas edit(20, 16);
  vm->OnDrawEditBorder(&edit.dc, CRect(0, 0, 20, 16), FALSE, TRUE, nullptr);
  EXPECT_NE(edit.At(0, 5), kBack);
  EXPECT_EQ(edit.At(10, 8), kBack);  // only the edge
}

TEST_F(VmControlsTest, ComboDropButtonMovesWhenDropped) {
  Canvas up(16, 16), down(16, 16);
  vm->OnDrawComboDropButton(&up.dc, CRect(0, 0, 16, 16), FALSE, FALSE, FALSE, nullptr);
  vm->OnDrawComboDropButton(&down.dc, CRect(0, 0, 16, 16), FALSE, TRUE, FALSE, nullptr);
  EXPECT_EQ(up.At(0, 0), g.colorBarHighlight);
  EXPECT_EQ(down.At(1, 1), g.colorBarShadow);  // the sunken frame starts one pixel in
  // The arrow moves one pixel right and down.
  int moved = 0, total = 0;
  // Rows and columns 2 to 13 leave out the frame, and the shifted lookup reaches 14 at most, still
  // inside the 16 pixel canvas. A black pixel at (5, 6) in the raised button must have a partner
  // at (6, 7) in the dropped one.
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x)
      if (up.At(x, y) == RGB(0, 0, 0)) {
        ++total;
        moved += down.At(x + 1, y + 1) == RGB(0, 0, 0);
      }
  // Without this, a button with no arrow would pass the next check as 0 equal to 0.
  EXPECT_GT(total, 0);
  EXPECT_EQ(moved, total);
}

TEST_F(VmControlsTest, CheckBoxStates) {
  const CRect r(0, 0, 15, 15);
  // What the frame leaves free: columns and rows 3 to 11, so 9 by 9 or 81 pixels.
  const CRect inner(3, 3, 12, 12);
  Canvas unchecked(15, 15), checked(15, 15), indeterminate(15, 15), disabled(15, 15);
  vm->OnDrawCheckBox(&unchecked.dc, r, FALSE, FALSE, TRUE);
  vm->OnDrawCheckBox(&checked.dc, r, FALSE, TRUE, TRUE);
  vm->OnDrawCheckBoxEx(&indeterminate.dc, r, 2, FALSE, FALSE, TRUE);
  vm->OnDrawCheckBox(&disabled.dc, r, FALSE, FALSE, FALSE);

  EXPECT_EQ(unchecked.At(1, 1), g.colorBarDkShadow);
  EXPECT_EQ(unchecked.At(2, 2), g.colorBarShadow);
  EXPECT_EQ(unchecked.At(13, 13), g.colorBarHighlight);
  // A count equal to the full area proves that one colour fills the box and no mark is drawn in
  // it.
  EXPECT_EQ(unchecked.Count(inner, g.colorBarWindow), inner.Width() * inner.Height());
  EXPECT_EQ(disabled.Count(inner, g.colorBarFace), inner.Width() * inner.Height());
  // The check mark is black; the indeterminate box shows the cross-hatch and no check mark.
  EXPECT_GT(checked.Count(inner, RGB(0, 0, 0)), 0);
  EXPECT_GT(indeterminate.Count(inner, g.colorBtnText), 0);
  EXPECT_GT(indeterminate.Count(inner, g.colorBarWindow), 0);
  // Compares shapes, not colours: black in the checked box against colorBtnText in the
  // indeterminate one. A single pixel set in one and not in the other is enough to tell them
  // apart.
  bool sameAsCheck = true;
  for (int y = 3; y < 12; ++y)
    for (int x = 3; x < 12; ++x)
      if ((checked.At(x, y) == RGB(0, 0, 0)) != (indeterminate.At(x, y) == g.colorBtnText)) sameAsCheck = false;
  EXPECT_FALSE(sameAsCheck);
  // The hatch leaves the ring next to the frame untouched.
  EXPECT_EQ(indeterminate.At(3, 7), g.colorBarWindow);

  // Highlighted: a focus rectangle on the full rectangle.
  Canvas hot(15, 15);
  vm->OnDrawCheckBox(&hot.dc, r, TRUE, FALSE, TRUE);
  // The box's own edge starts at (1, 1), so a change in row 0 comes from the focus rectangle. Such
  // a rectangle is dotted, so some backdrop pixels may remain and the test asks for fewer than 15,
  // not zero.
  EXPECT_LT(hot.Count(CRect(0, 0, 15, 1), kBack), 15);
}

TEST_F(VmControlsTest, SpinStateTwelveHexPressesSecondAndGraysBothArrows) {
  const CRect r(0, 0, 16, 22);
  Canvas gray(16, 22), black(16, 22);
  // 0x12 is 0x10 plus 0x02: 0x02 presses the second button and 0x10 grays the arrows. The other
  // canvas gets 0x02 alone, so the buttons match and the arrow colour differs.
  vm->OnDrawSpinButtons(&gray.dc, r, 0x12, FALSE, nullptr);
  vm->OnDrawSpinButtons(&black.dc, r, 0x02, FALSE, nullptr);
  // Deflated by one: buttons (1,1)-(15,11) and (1,12)-(15,21).
  EXPECT_EQ(gray.At(1, 1), g.colorBarHighlight);   // first raised
  EXPECT_EQ(gray.At(14, 10), g.colorBarShadow);
  EXPECT_EQ(gray.At(1, 12), g.colorBarShadow);     // second sunken
  EXPECT_EQ(gray.At(14, 20), g.colorBarHighlight);

  // Where the enabled arrows are black, the disabled ones are gray: same shape, other colour.
  Canvas ref(9, 9);
  // Takes the gray from the glyph itself, so the test needs no fixed value for it.
  CKitMenuGlyphs::Draw(&ref.dc, CKitMenuGlyphs::IdArowUp, CPoint(0, 0), CKitMenuGlyphs::ImageGray);
  COLORREF grayInk = kBack;
  // Walks the 9 by 9 canvas row by row, i = 10 being (1, 1), and stops at the first pixel that is
  // not backdrop.
  for (int i = 0; i < 81 && grayInk == kBack; ++i) grayInk = ref.At(i % 9, i / 9);
  // These two stop the test, since a gray equal to the backdrop or to black would make the
  // comparisons below meaningless.
  ASSERT_NE(grayInk, kBack);
  ASSERT_NE(grayInk, RGB(0, 0, 0));
  int blackPixels = 0;
  for (int half = 0; half < 2; ++half) {
    // Each area lies one pixel inside its button, which keeps the frame out of the search for
    // black.
    const CRect area = half == 0 ? CRect(2, 2, 14, 10) : CRect(2, 13, 14, 20);
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (black.At(x, y) == RGB(0, 0, 0)) {
          ++n;
          EXPECT_EQ(gray.At(x, y), grayInk);
        }
    // Checked per button, so a missing arrow in one half cannot hide behind the other.
    EXPECT_GT(n, 0) << "button " << half;
    blackPixels += n;
  }
  EXPECT_EQ(gray.Count(CRect(0, 0, 16, 22), RGB(0, 0, 0)), 0);
  EXPECT_GT(blackPixels, 0);

  // Side by side: the first (left) button pressed.
  Canvas horz(22, 16);
  // Deflated by one, the rectangle spans columns 1 to 20, and the second button starts at column
  // 12. State 0x01 sinks the left one and leaves the right one raised.
  vm->OnDrawSpinButtons(&horz.dc, CRect(0, 0, 22, 16), 0x01, TRUE, nullptr);
  EXPECT_EQ(horz.At(1, 1), g.colorBarShadow);
  EXPECT_EQ(horz.At(12, 1), g.colorBarHighlight);
}

TEST_F(VmControlsTest, AlphaDrawingModeWritesOpaquePixels) {
  g_bKitAlphaDrawing = TRUE;
  Canvas cv(16, 22);
  vm->OnDrawSpinButtons(&cv.dc, CRect(0, 0, 16, 22), 0x01, FALSE, nullptr);
  EXPECT_EQ(cv.At(1, 1), g.colorBarShadow);  // pressed frame drawn through the draw manager
  EXPECT_EQ(cv.At(1, 12), g.colorBarHighlight);
  // The checks above are EXPECTs, which carry on after a failure, so this reset is still reached.
  g_bKitAlphaDrawing = FALSE;
}

TEST_F(VmControlsTest, PressedHeaderItemShiftsItsLabel) {
  uitest::FakeHeader bar, dlg;
  dlg.dialog = TRUE;
  // The dialog flag picks the colorBtn colours in place of the colorBar ones. A pressed item has
  // the shadow on both sides, and its rectangle loses one pixel at the left and top while right
  // and bottom stay, so (0, 0, 30, 16) becomes (1, 1, 30, 16).
  struct Case {
    uitest::FakeHeader* header;
    BOOL pressed;
    COLORREF tl, br;
    CRect after;
  } cases[] = {
      {&bar, TRUE, g.colorBarShadow, g.colorBarShadow, CRect(1, 1, 30, 16)},
      {&dlg, TRUE, g.colorBtnShadow, g.colorBtnShadow, CRect(1, 1, 30, 16)},
      {&bar, FALSE, g.colorBarHighlight, g.colorBarShadow, CRect(0, 0, 30, 16)},
      {&dlg, FALSE, g.colorBtnHighlight, g.colorBtnShadow, CRect(0, 0, 30, 16)},
  };
  for (auto& c : cases) {
    Canvas cv(30, 16);
    // Made anew for each case because the call changes it.
    CRect r(0, 0, 30, 16);
    vm->OnDrawHeaderCtrlBorder(c.header, &cv.dc, r, c.pressed, FALSE);
    EXPECT_EQ(r, c.after);
    EXPECT_EQ(cv.At(0, 5), c.tl);
    EXPECT_EQ(cv.At(29, 5), c.br);
  }
  Canvas fill(10, 10);
  vm->OnFillHeaderCtrlBackground(&dlg, &fill.dc, CRect(0, 0, 10, 10));
  EXPECT_EQ(fill.At(5, 5), g.colorBtnFace);
}

TEST_F(VmControlsTest, SortArrowLitAndShadedEdges) {
  uitest::FakeHeader bar;
  Canvas up(20, 20), down(20, 20);
  CRect r(2, 2, 14, 12);
  vm->OnDrawHeaderCtrlSortArrow(&bar, &up.dc, r, TRUE);
  // Column 8 is the middle of the 2 to 14 rectangle, and the up arrow's base lies on row 12, the
  // value of bottom itself.
  vm->OnDrawHeaderCtrlSortArrow(&bar, &down.dc, r, FALSE);
  // Up: the base (bottom) is lit, the left slope dark.
  EXPECT_EQ(up.At(8, 12), g.colorBarHighlight);
  // Searches columns x0 to x1, both included, so the test does not depend on the exact column
  // where a slope crosses the row.
  auto rowHas = [](Canvas& c, int y, int x0, int x1, COLORREF clr) {
    for (int x = x0; x <= x1; ++x)
      if (c.At(x, y) == clr) return true;
    return false;
  };
  // Row 10 is just above the base, where the slopes are far apart: the left one falls in columns 2
  // to 5, the right one in 10 to 14.
  EXPECT_TRUE(rowHas(up, 10, 2, 5, g.colorBarDkShadow));
  EXPECT_FALSE(rowHas(up, 10, 10, 14, g.colorBarDkShadow));
  // Down: the base (top) is dark, the right slope lit.
  EXPECT_EQ(down.At(8, 2), g.colorBarDkShadow);
  EXPECT_TRUE(rowHas(down, 4, 11, 14, g.colorBarHighlight));
  EXPECT_TRUE(rowHas(down, 4, 2, 5, g.colorBarDkShadow));
}

TEST_F(VmControlsTest, BrowseButtonAndPropSheetItem) {
  Canvas normal(20, 18), pressed(20, 18);
  // Leaves a spare row above and below and a spare column at the right of the 20 by 18 canvas, as
  // the frame is drawn beyond the rectangle there.
  CRect r(0, 1, 19, 17);
  EXPECT_TRUE(vm->OnDrawBrowseButton(&normal.dc, r, nullptr, 0, FALSE));
  vm->OnDrawBrowseButton(&pressed.dc, r, nullptr, 1, FALSE);
  EXPECT_EQ(normal.At(0, 0), g.colorBtnDkShadow);   // the frame reaches one pixel up
  EXPECT_EQ(normal.At(19, 17), g.colorBtnDkShadow);  // and right and down
  EXPECT_EQ(normal.At(1, 5), g.colorBtnHighlight);   // raised inner edge
  EXPECT_EQ(pressed.At(1, 5), g.colorBtnDkShadow);   // sunken inner edge

  Canvas sel(20, 10);
  // The return value is the text colour to go with the fill. An item that is not selected gives -1
  // and paints nothing.
  EXPECT_EQ(vm->OnDrawPropSheetListItem(&sel.dc, nullptr, CRect(0, 0, 20, 10), FALSE, TRUE), g.colorHighlightText);
  EXPECT_EQ(sel.At(10, 5), g.colorHighlight);
  Canvas plain(20, 10);
  EXPECT_EQ(vm->OnDrawPropSheetListItem(&plain.dc, nullptr, CRect(0, 0, 20, 10), FALSE, FALSE), (COLORREF)-1);
  EXPECT_TRUE(plain.AllBack());
}

TEST_F(VmControlsTest, ExpandBoxShowsPlusOnlyWhenCollapsed) {
  Canvas plus(9, 9), minus(9, 9);
  vm->OnDrawSplitterBorder(&plus.dc, CRect(0, 0, 9, 9), FALSE, RGB(0, 0, 255));
  vm->OnDrawSplitterBorder(&minus.dc, CRect(0, 0, 9, 9), TRUE, RGB(0, 0, 255));
  EXPECT_EQ(plus.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(plus.At(8, 8), RGB(0, 0, 255));
  // The centre of the 9 by 9 box is (4, 4): (3, 4) is on the middle row, and (4, 2) on the middle
  // column clear of the horizontal stroke.
  EXPECT_EQ(plus.At(3, 4), g.colorBarText);   // horizontal stroke
  EXPECT_EQ(minus.At(3, 4), g.colorBarText);
  EXPECT_EQ(plus.At(4, 2), g.colorBarText);   // vertical stroke only in the plus
  EXPECT_EQ(minus.At(4, 2), kBack);
}

TEST_F(VmControlsTest, CheckedGroupButtonGetsTheDitheredFill) {
  TestButton checked, plain;
  checked.style = KIT_TBBS_CHECKED;
  Canvas a(12, 12), b(12, 12), ref(12, 12);
  EXPECT_TRUE(vm->OnFillButtonsGroup(&a.dc, CRect(0, 0, 12, 12), &checked));
  EXPECT_TRUE(vm->OnFillButtonsGroup(&b.dc, CRect(0, 0, 12, 12), &plain));
  // A dither's colour varies with position, so the expected pixel comes from the same brush at the
  // same place. The fill is one pixel smaller on each side, which leaves (0, 0) as backdrop.
  ref.dc.FillRect(CRect(1, 1, 11, 11), &g.brushLight);
  EXPECT_EQ(a.At(0, 0), kBack);
  EXPECT_EQ(a.At(5, 5), ref.At(5, 5));
  // The call returns TRUE for the plain button as well, although it paints nothing.
  EXPECT_TRUE(b.AllBack());
}

TEST_F(VmControlsTest, EditListButtonArea) {
  TestEditList own, shared;
  // With its own background the list gets the button face colour; without it, the caption fill.
  own.own = TRUE;
  Canvas a(10, 10), b(10, 10);
  vm->OnDrawEditListButtonBorder(&a.dc, CRect(0, 0, 10, 10), nullptr, &own);
  vm->OnDrawEditListButtonBorder(&b.dc, CRect(0, 0, 10, 10), nullptr, &shared);
  EXPECT_EQ(a.At(5, 5), g.colorBtnFace);
  EXPECT_EQ(b.At(5, 5), g.colorBarFace);  // caption fill (no window: the given rectangle)
  Canvas c(10, 10);
  // Returns the text colour that pairs with the fill: active caption here, inactive caption for
  // the frame below.
  EXPECT_EQ(vm->OnFillEditListButton(&c.dc, CRect(0, 0, 10, 10), nullptr), g.colorCaptionText);
  EXPECT_EQ(c.At(5, 5), g.colorActiveCaption);
  Canvas d(10, 10);
  EXPECT_EQ(vm->OnDrawCheckBoxFrame(&d.dc, CRect(0, 0, 10, 10)), g.colorInactiveCaptionText);
  EXPECT_EQ(d.At(0, 0), g.colorInactiveBorder);
  EXPECT_EQ(d.At(5, 5), g.colorInactiveCaption);
}

// Every element of this group in its states, one row each, for checking by eye.
TEST_F(VmControlsTest, SheetOfEveryElement) {
  std::unique_ptr<uitest::KitCanvas> cv(looksheets::NewControlsCanvas());
  looksheets::DrawControlsSheet(&cv->dc, vm);
  // The test itself checks that the picture could be written; its contents are not compared.
  EXPECT_TRUE(cv->Save("kitvm_controls_sheet.png"));
}

}  // namespace

}  // namespace kitvm_controls_test
