// The toolbar: sizes, the button list rules, layout over widths and orientations, loading
// from the program's toolbar resources, and the bar's state in the registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/registry.h"
#include "platform/core/resource.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/toolbars/menu/kitmenubar.h"

namespace kittoolbar_test {

using namespace tbtest;

namespace {

// The command ids of a toolbar resource, separators as 0.
std::vector<int> ResourceIds(UINT uiResID) {
  // A resource that is not found gives an empty list, the same as a toolbar without items, so
  // callers that compare with it should first assert that the bar loaded.
  std::vector<int> ids;
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(uiResID), RT_TOOLBAR);
  if (r == nullptr) return ids;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  // The resource is read as 16-bit words, low byte first. The item count is the fourth word and
  // the ids follow from byte 8. The shift binds tighter than the or, so bytes 3 and 1 give 3 | 256
  // = 259.
  const int n = p[6] | p[7] << 8;
  for (int i = 0; i < n; ++i) ids.push_back(p[8 + 2 * i] | p[9 + 2 * i] << 8);
  return ids;
}

// The ids as a bar holds them: no leading separator.
std::vector<int> AsOnBar(std::vector<int> ids) {
  while (!ids.empty() && ids.front() == 0) ids.erase(ids.begin());
  // Only the front is trimmed: {0, 0, 5, 0, 6} becomes {5, 0, 6}. Separators inside the list stay,
  // since the bar keeps them too.
  return ids;
}

// Builds a bar from a compact list: -1 stands for the customize button, 0 for a separator and any
// other number for a command button without a text of its own. The bar is emptied first, so one
// bar can serve a whole table of cases.
void Fill(CKitToolBar& bar, const std::vector<int>& ids) {
  bar.RemoveAllButtons();
  for (int id : ids) {
    if (id == -1) {
      // Buttons appended later go in front of the customize button, so a list with -1 anywhere but
      // last would not come out in its written order.
      bar.EnableCustomizeButton(TRUE, 0, "");
    } else if (id == 0) {
      // The separator goes in as a ready object because InsertSeparator refuses position 0 and an
      // empty bar. The case {0, 1} of the button list rules needs a bar that starts with one. The
      // object is not deleted here: the bar holds it from now on.
      auto* pSep = new CKitToolbarButton;
      pSep->m_nStyle = KIT_TBBS_SEPARATOR;
      bar.InsertButtonObject(pSep, -1);
    } else {
      bar.InsertButton(Button((UINT)id, 0));
    }
  }
}

}  // namespace

// ---- Sizes --------------------------------------------------------------------------------------

TEST_F(ToolbarTest, SizesFollowTheResourceAndLargeIcons) {
  TestToolBar& bar = NewBar();
  ASSERT_TRUE(bar.LoadToolBar(110));
  // The button is 6 pixels larger than the image each way: 16 + 6 = 22 and 15 + 6 = 21.
  EXPECT_EQ(CKitToolBar::GetGlobalButtonSize(), CSize(22, 21));
  EXPECT_EQ(CKitToolBar::GetGlobalImageSize(), CSize(16, 15));

  // The new button size is one pixel off the loaded one, so the doubled values 46 x 44 can only
  // come from this call and not from the resource's 22 x 21.
  CKitToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
  CKitToolBar::SetLargeIcons(TRUE);
  EXPECT_EQ(CKitToolBar::GetGlobalButtonSize(), CSize(46, 44));
  EXPECT_EQ(CKitToolBar::GetGlobalImageSize(), CSize(32, 30));
  EXPECT_EQ(bar.GetImageSize(), CSize(32, 30));
  // Switching back has to give exactly the sizes that were set. This would fail if large icons
  // were stored by doubling the set sizes in place.
  CKitToolBar::SetLargeIcons(FALSE);
  EXPECT_EQ(CKitToolBar::GetGlobalButtonSize(), CSize(23, 22));
  EXPECT_EQ(CKitToolBar::GetGlobalImageSize(), CSize(16, 15));

  // A locked bar keeps its own sizes and scales them the same way.
  TestToolBar& locked = NewBar();
  locked.SetLockedSizes(CSize(23, 22), CSize(16, 15));
  // The lock is set by hand, without loading a toolbar, so the locked sizes are tested apart from
  // any image strip.
  locked.m_bLocked = TRUE;
  CKitToolBar::SetLargeIcons(TRUE);
  EXPECT_EQ(locked.GetLockedButtonSize(), CSize(46, 44));
  EXPECT_EQ(locked.GetLockedImageSize(), CSize(32, 30));
  CKitToolBar::SetLargeIcons(FALSE);
  EXPECT_EQ(locked.GetLockedButtonSize(), CSize(23, 22));

  // The row height never falls below the text height of the bar's orientation.
  CKitToolBar::SetSizes(CSize(8, 6), CSize(2, 2));
  EXPECT_GE(bar.GetRowHeight(), KitGlobalData().textHeightHorz);
  // The buttons are 6 pixels high here, so a row height taken from the buttons alone would be 6
  // and fail this strict comparison.
  EXPECT_GT(bar.GetRowHeight(), 6);
}

TEST_F(ToolbarTest, TheLooksAskTheRowAndTheButtons) {
  TestToolBar& bar = NewBar();
  Fill(bar, {1, 0, 2});
  CKitMenuBar menuBar;
  EXPECT_EQ(bar.GetLookBarKind(), KitBarToolBar);
  EXPECT_EQ(menuBar.GetLookBarKind(), KitBarMenuBar);

  // Buttons lower than the text: the row takes the text height, the buttons keep theirs.
  CKitToolBar::SetSizes(CSize(12, 8), CSize(6, 4));
  bar.AdjustLayout();
  frame->RecalcLayout();
  EXPECT_EQ(bar.GetLookButtonSize(), bar.GetButtonSize());
  EXPECT_EQ(bar.GetRowSize(), CSize(bar.GetColumnWidth(), bar.GetRowHeight()));
  // The integer division drops an odd pixel: a row of 13 with buttons of 8 gives (13 - 8) / 2 = 2.
  // The assertion that follows needs a difference of at least 2 pixels, otherwise a separator
  // drawn from the top of the row would pass as well.
  const int nHalf = (bar.GetRowSize().cy - bar.GetLookButtonSize().cy) / 2;
  ASSERT_GT(nHalf, 0);

  // The VS2005 look starts the separator half the difference lower, level with the buttons.
  CKitVisualManager::DestroyInstance(FALSE);
  // The existing manager is destroyed before the default class changes, so that the instance
  // fetched next is of the class named here.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  CKitVisualManager::GetInstance()->OnUpdateSystemColors();
  const CRect rectSep = bar.GetButton(1)->Rect();
  // The separator's rectangle spans the whole row, so the offset found below comes from the
  // drawing and not from the layout.
  ASSERT_EQ(rectSep.Height(), bar.GetRowHeight());
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap surface;
  surface.CreateBitmap(200, 60, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&surface);
  bar.DoPaint(&dc);
  const int x = rectSep.left + rectSep.Width() / 2;
  // Walks down the middle column of the separator and compares each pixel with the one two columns
  // to the left in the same row. The first difference is the top of the line. Comparing within a
  // row keeps a background that changes from top to bottom from counting as ink, and -1 is left if
  // nothing was drawn.
  int yInk = -1;
  for (int y = rectSep.top; y < rectSep.bottom && yInk < 0; ++y)
    if (dc.GetPixel(x, y) != dc.GetPixel(x - 2, y)) yInk = y;
  // The bitmap is declared after the device context and so is destroyed first. It has to be
  // deselected by then, because GDI does not delete a bitmap that is still selected.
  dc.SelectObject(pOld);
  EXPECT_EQ(yInk, rectSep.top + nHalf);
  // The manager is reached through static calls and would outlive this test, so the default is put
  // back.
  CKitVisualManager::DestroyInstance(FALSE);
  CKitVisualManager::SetDefaultManager(nullptr);

  // Docked on a side the row is a column: its width against the buttons' width.
  bar.SetBarAlignment(CBRS_ALIGN_LEFT);
  EXPECT_EQ(bar.GetRowSize().cx, bar.GetColumnWidth());
  EXPECT_EQ(bar.GetLookButtonSize().cx, bar.GetButtonSize().cx);
}

// ---- The button list ----------------------------------------------------------------------------

TEST_F(ToolbarTest, ButtonListRules) {
  // Each case fills the bar from one list, does one operation and compares both the return value
  // and the whole list, so a refused operation is also shown to have changed nothing.
  enum Op { kInsert, kInsertSeparator, kRemove };
  struct Case {
    const char* name;
    std::vector<int> before;  // -1: the customize button
    Op op;
    int arg;
    // Insertions report the index where the button really landed, which may differ from the one
    // asked for, and -1 when refused.
    int result;  // index, or TRUE/FALSE for removals
    std::vector<int> after;
  };
  // Two cases traced: in {1, 2, -1} the count is 3, so inserting at 3 would land behind the
  // customize button and is moved to index 2. Removing index 2 of {1, 0, 2, 0, 3} leaves {1, 0, 0,
  // 3}, and one of the two neighbouring separators goes with it, giving {1, 0, 3}.
  const Case cases[] = {
      {"insert at -1 goes before the customize button", {1, 2, -1}, kInsert, -1, 2, {1, 2, 9, -1}},
      {"insert at the count goes before it too", {1, 2, -1}, kInsert, 3, 2, {1, 2, 9, -1}},
      {"insert at -1 without customize appends", {1, 2}, kInsert, -1, 2, {1, 2, 9}},
      {"insert at an index", {1, 2, -1}, kInsert, 1, 1, {1, 9, 2, -1}},
      {"insert beyond the count is refused", {1, 2}, kInsert, 5, -1, {1, 2}},
      {"separator at 0 is refused", {1, 2}, kInsertSeparator, 0, -1, {1, 2}},
      {"separator into an empty bar is refused", {}, kInsertSeparator, -1, -1, {}},
      {"separator at the end", {1, 2, -1}, kInsertSeparator, -1, 2, {1, 2, 0, -1}},
      {"two separators meeting keep one", {1, 0, 2, 0, 3}, kRemove, 2, TRUE, {1, 0, 3}},
      {"separators that end the bar go", {1, 0, 2}, kRemove, 2, TRUE, {1}},
      {"separators before the customize button go", {1, 0, 2, -1}, kRemove, 2, TRUE, {1, -1}},
      {"the first button is never dropped", {0, 1}, kRemove, 1, TRUE, {0}},
      {"the customize button cannot be removed", {1, 2, -1}, kRemove, 2, FALSE, {1, 2, -1}},
      {"a bad index", {1, 2}, kRemove, 7, FALSE, {1, 2}},
  };
  TestToolBar& bar = NewBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(bar, c.before);
    int result = 0;
    switch (c.op) {
      // The inserted button has id 9, which no starting list contains, so its place in the result
      // is unambiguous.
      case kInsert: result = bar.InsertButton(Button(9, 0), c.arg); break;
      case kInsertSeparator: result = bar.InsertSeparator(c.arg); break;
      case kRemove: result = bar.RemoveButton(c.arg); break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ToolbarTest::Ids(bar), c.after);
    // Whatever the operation did, a customize button that exists must still be the last button.
    // The layout and the chevron tests rely on that position.
    if (bar.GetCustomizeButton() != nullptr) {
      EXPECT_EQ(bar.GetButton(bar.GetCount() - 1), bar.GetCustomizeButton());
    }
  }
}

TEST_F(ToolbarTest, ReplaceAndCommandLookups) {
  TestToolBar& bar = NewBar();
  Fill(bar, {5, 0, 6, 5, -1});
  EXPECT_EQ(bar.CommandToIndex(5), 0);
  // The second argument is where the search starts: from index 1 the match at 0 is skipped and the
  // second button with command 5 is found at 3.
  EXPECT_EQ(bar.CommandToIndex(5, 1), 3);
  EXPECT_EQ(bar.ButtonToIndex(bar.GetButton(2)), 2);
  CKitToolbarButton labelled(7, 1, "七");
  // With TRUE the replacement covers every match and the result is their number, here the buttons
  // at 0 and 3. Both get the new command and text, which the check of index 3 confirms for the
  // later one.
  EXPECT_EQ(bar.ReplaceButton(5, labelled, TRUE), 2);
  EXPECT_EQ(ToolbarTest::Ids(bar), (std::vector<int>{7, 0, 6, 7, -1}));
  EXPECT_EQ(bar.GetButtonText(3), CString("七"));
  CObList found;
  EXPECT_EQ(CKitToolBar::GetCommandButtons(7, found), 2);
  // The bar still holds a separator, which Ids lists as 0, yet asking for command 0 finds nothing:
  // separators do not count as buttons of a command.
  EXPECT_EQ(CKitToolBar::GetCommandButtons(0, found), 0);
}

// A button whose repaint reaches below its rectangle, as a label under an edit box does.
class OverhangButton : public CKitToolbarButton {
 public:
  explicit OverhangButton(UINT uiID) : CKitToolbarButton(uiID, 0) {}
  // Only the repaint area grows. Rect() stays as laid out, so the bar's two rectangle queries give
  // different answers for this button and a mix-up between them shows.
  const CRect GetInvalidateRect() const override {
    CRect rect = Rect();
    rect.bottom += 7;
    return rect;
  }
};

TEST_F(ToolbarTest, ItemRectanglesAndTheCommandOfAButton) {
  TestToolBar& bar = NewBar();
  Fill(bar, {31, 0});
  ASSERT_EQ(bar.InsertButtonObject(new OverhangButton(32)), 2);
  // The rectangles come from the layout, so it has to run after the insertions and before any
  // rectangle is asked for.
  bar.AdjustLocations();
  struct Case {
    int index;
    int overhang;  // -1: no button, all zero
  };
  // Index 3 is the count and -1 lies before the first button, so both ends of the invalid range
  // are covered.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 7}, Case{3, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.index);
    // Both rectangles start out non-empty, so an all-zero result can only have been written by the
    // call.
    CRect rectItem(5, 5, 9, 9), rectRepaint(5, 5, 9, 9);
    bar.GetItemRect(c.index, &rectItem);
    bar.GetInvalidateItemRect(c.index, &rectRepaint);
    if (c.overhang < 0) {
      EXPECT_EQ(rectRepaint, CRect(0, 0, 0, 0));
      continue;
    }
    EXPECT_FALSE(rectItem.IsRectEmpty());
    // Only the bottom edge may differ: by 0 for the plain button and the separator, by 7 for the
    // overhanging button at index 2.
    EXPECT_EQ(rectRepaint, CRect(rectItem.left, rectItem.top, rectItem.right, rectItem.bottom + c.overhang));
  }
  EXPECT_EQ(CKitToolBar::GetButtonCommand(*bar.GetButton(0)), 31u);
  EXPECT_EQ(CKitToolBar::GetButtonCommand(*bar.GetButton(2)), 32u);
}

// ---- Layout -------------------------------------------------------------------------------------

TEST_F(ToolbarTest, WrappingAndSizingToALength) {
  TestToolBar& bar = NewBar();
  // Twelve buttons in groups, separators between them.
  Fill(bar, {1, 2, 3, 0, 4, 5, 0, 6, 7, 8, 0, 9, 10, 0, 11, 12});
  const int nRowHeight = bar.GetRowHeight();
  const int nButton = bar.GetButtonSize().cx;
  // Width 0 forces the most rows the bar can have and 5000 leaves a single one. The widths between
  // them break the groups at different places.
  for (int nWidth : {0, nButton * 2, nButton * 3 + 4, 100, 160, 230, 5000}) {
    SCOPED_TRACE(nWidth);
    const int nRows = bar.WrapToolBar(nWidth);
    // No row starts with a separator and no wrap falls in front of one.
    for (int i = 0; i + 1 < bar.GetCount(); ++i) {
      // The flag sits on the last button of a row, so the button after it is the one that opens
      // the next row.
      if (bar.GetButton(i)->m_bWrap) {
        EXPECT_FALSE(bar.GetButton(i + 1)->m_nStyle & KIT_TBBS_SEPARATOR) << i;
      }
    }
    const CSize size = bar.CalcSize(FALSE);
    // Rows stand 5 pixels apart with no gap below the last. Three rows of 22 give 3 * 27 - 5 = 76,
    // the same as 3 * 22 + 2 * 5.
    EXPECT_EQ(size.cy, nRows * (nRowHeight + 5) - 5);

    // Sizing to the width finds the narrowest width with as many rows.
    bar.SizeToLength(nWidth, FALSE);
    // CalcSize measures the bar as it was last wrapped and its width is one pixel more than the
    // width to wrap at. It has to be read before the WrapToolBar calls below, which break the rows
    // anew.
    const int nFound = bar.CalcSize(FALSE).cx - 1;
    EXPECT_EQ(bar.WrapToolBar(nFound), nRows);
    // When the bar already has the most rows it can have, a narrower width cannot add one, so the
    // check that nFound is the narrowest applies only below that maximum.
    if (nRows < bar.WrapToolBar(0)) {
      EXPECT_GT(bar.WrapToolBar(nFound - 1), nRows);
    }
  }
  // Docked on a side, the bar is one column.
  bar.SetBarAlignment(CBRS_ALIGN_LEFT);
  const CSize sizeVert = bar.CalcSize(TRUE);
  EXPECT_EQ(sizeVert.cx, bar.GetColumnWidth());
  // One pixel of lead, twelve buttons and four separators of 8 pixels. With buttons 21 high that
  // is 1 + 252 + 32 = 285.
  EXPECT_EQ(sizeVert.cy, 1 + 12 * bar.GetButtonSize().cy + 4 * 8);
}

TEST_F(ToolbarTest, LabelledButtonSetsTheRowHeight) {
  TestToolBar& bar = NewBar();
  Fill(bar, {1, 2, 3});
  bar.SetButtonText(1, "段落");
  bar.EnableTextLabels(TRUE);
  bar.CalcFixedLayout(FALSE, TRUE);
  EXPECT_GT(bar.GetRowHeight(), bar.GetButtonSize().cy);
  // The tallest button sets the height of the row, so one labelled button raises it for the two
  // without a label as well.
  EXPECT_EQ(bar.GetRowHeight(), bar.m_nMaxBtnHeight);
  EXPECT_EQ(bar.WrapToolBar(40), 3);
  // At width 40 each of the three buttons stands in its own row, and every row takes the full
  // labelled height. The two gaps of 5 lie between the rows.
  EXPECT_EQ(bar.CalcSize(FALSE).cy, 3 * bar.GetRowHeight() + 2 * 5);
}

TEST_F(ToolbarTest, OverflowGoesIntoTheChevron) {
  TestToolBar& bar = NewBar();
  Fill(bar, {1, 2, 0, 3, 4, 5, 6, -1});
  struct Case {
    int width;
    int hidden;
    BOOL chevronShown;
  };
  const int nButton = bar.GetButtonSize().cx;
  // The width that just holds everything: one pixel of lead, six buttons and one separator of 8.
  // With buttons 22 wide this is 1 + 132 + 8 = 141.
  const int nAll = 1 + 6 * nButton + 8;
  // With 22-pixel buttons the second width is 136: buttons 1 to 5 and the separator end at 119, so
  // only button 6 is hidden and the chevron takes the rest. The third width has room for 1, 2, the
  // separator, 3 and the chevron, which hides 4, 5 and 6.
  const Case cases[] = {
      {nAll + 40, 0, FALSE},
      {nAll - 5, 1, TRUE},
      {1 + 3 * nButton + 8 + CCustomizeButton::GetChevronSize(), 3, TRUE},
  };
  // The widths are the client area's: the borders and the gripper come on top.
  CRect rectWindow, rectInside;
  bar.GetWindowRect(&rectWindow);
  bar.GetClientRect(&rectInside);
  // SetWindowPos takes the outer width, so the difference between window and client width is added
  // to reach the client widths of the table.
  const int nInset = rectWindow.Width() - rectInside.Width();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    bar.SetWindowPos(nullptr, 0, 0, c.width + nInset, bar.GetButtonSize().cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    CCustomizeButton* pChevron = ChevronOf(bar);
    ASSERT_NE(pChevron, nullptr);
    EXPECT_EQ((int)pChevron->GetInvisibleButtons().GetCount(), c.hidden);
    // Fill gives the customize button no command, so it shows only while some buttons do not fit
    // and is itself hidden in the first case.
    EXPECT_EQ(!pChevron->IsHidden(), c.chevronShown);
    if (c.chevronShown) {
      EXPECT_EQ(pChevron->Rect().right, rectClient.right - 1);
    }
    // The hidden buttons are the last ones; the shown ones end before the chevron.
    for (int i = 0; i + 1 < bar.GetCount(); ++i) {
      CKitToolbarButton* p = bar.GetButton(i);
      const BOOL bHidden = pChevron->GetInvisibleButtons().Find(p) != nullptr;
      EXPECT_EQ(p->IsHidden(), bHidden) << i;
      if (!bHidden && c.chevronShown) {
        EXPECT_LE(p->Rect().right, rectClient.right - CCustomizeButton::GetChevronSize());
      }
    }
  }
}

// ---- Repaints ------------------------------------------------------------------------------------

TEST_F(ToolbarTest, TheChevronIsRepaintedAtOnceAfterEveryLayout) {
  TestToolBar& bar = NewBar();
  Fill(bar, {1, 2, 3});
  bar.EnableCustomizeButton(TRUE, 0xE801, "Options");
  CCustomizeButton* pChevron = ChevronOf(bar);
  ASSERT_NE(pChevron, nullptr);
  // Paints still pending from building the bar are worked off first, so that they are not recorded
  // together with the one under test.
  HeadlessRunUntilIdle();
  CRect rectClient;
  bar.GetClientRect(&rectClient);
  for (const CSize extra : {CSize(0, 0), CSize(3, 2)}) {
    SCOPED_TRACE(extra.cx);
    pChevron->SetExtraSize(extra.cx, extra.cy);
    bar.paints.clear();
    // There is no idle run between this call and the checks, so a repaint that was merely queued
    // would not be in the list and the test would fail.
    bar.AdjustLocations();
    ASSERT_FALSE(pChevron->Rect().IsRectEmpty());
    // Its area, grown by the extra size and by 10 pixels right and below, as far as the bar
    // shows it; nothing else is painted.
    CRect rectExpected = pChevron->Rect();
    // With an extra size of 3 by 2 the area grows by 3 on the left and 2 at the top, but by 3 + 10
    // = 13 on the right and 2 + 10 = 12 below. The part outside the client area is then cut off,
    // as the system clips it too.
    rectExpected.InflateRect(extra);
    rectExpected.right += 10;
    rectExpected.bottom += 10;
    rectExpected.IntersectRect(&rectExpected, &rectClient);
    ASSERT_EQ(bar.paints.size(), 1u);
    EXPECT_EQ(bar.paints[0], rectExpected);
  }
}

// Invalidating a button repaints its area; the chevron's look draws 10 pixels beyond it right
// and below and by its extra size all round, so that much more of it is repainted.
TEST_F(ToolbarTest, InvalidatingTheChevronRepaintsWhereItsLookDraws) {
  TestToolBar& bar = NewBar();
  Fill(bar, {1, 2, 3});
  bar.EnableCustomizeButton(TRUE, 0xE801, "Options");
  CCustomizeButton* pChevron = ChevronOf(bar);
  ASSERT_NE(pChevron, nullptr);
  bar.AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  ASSERT_FALSE(pChevron->Rect().IsRectEmpty());
  ASSERT_FALSE(bar.GetButton(0)->Rect().IsRectEmpty());
  CRect rectClient;
  bar.GetClientRect(&rectClient);
  // The customize button is the last one of the bar, so its index follows from the count.
  const int iChevron = bar.GetCount() - 1;
  struct Case {
    const char* name;
    int iButton;
    CSize extra;
    int grow;  // pixels added right and below
  } cases[] = {
      {"a button", 0, CSize(0, 0), 0},
      {"the chevron", iChevron, CSize(0, 0), 10},
      {"the chevron with an extra size", iChevron, CSize(3, 2), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pChevron->SetExtraSize(c.extra.cx, c.extra.cy);
    // Any repaint caused by the new extra size is worked off before the recording starts, leaving
    // just the one from InvalidateButton.
    HeadlessRunUntilIdle();
    bar.paints.clear();
    CKitToolbarButton* pButton = bar.GetButton(c.iButton);
    EXPECT_EQ(bar.InvalidateButton(c.iButton), pButton);
    // UpdateWindow has the invalid area painted at once, so the list can be read without running
    // the message loop.
    bar.UpdateWindow();
    CRect rectExpected = pButton->GetInvalidateRect();
    rectExpected.right += c.grow;
    rectExpected.bottom += c.grow;
    rectExpected.InflateRect(c.extra);
    rectExpected.IntersectRect(&rectExpected, &rectClient);
    ASSERT_EQ(bar.paints.size(), 1u);
    EXPECT_EQ(bar.paints[0], rectExpected);
  }
  // The count is the first index past the end; it gives a null pointer instead of a button.
  EXPECT_EQ(bar.InvalidateButton(bar.GetCount()), nullptr);
}

TEST_F(ToolbarTest, ABarThatGrowsIsPaintedWhole) {
  TestToolBar& bar = NewBar();
  Fill(bar, {1, 2, 3});
  // Taken in the parent's coordinates, because SetWindowPos places a child window in them.
  CRect rectStart = bartest::RectInParent(&bar);
  struct Step {
    const char* name;
    int dx, dy;    // the move
    int dcx, dcy;  // the change of size from the start
    BOOL bWhole;
  };
  // Sizes are offsets from the start, while the bar compares with its previous size. In the fourth
  // step the height goes from -6 back to 0: no taller than at the start, but taller than one step
  // before, so the whole bar has to be painted again.
  const Step steps[] = {
      {"wider", 0, 0, 30, 0, TRUE},     {"moved", 4, 0, 30, 0, FALSE},
      {"lower", 4, 0, 30, -6, FALSE},   {"taller again: past the size of the last move", 4, 0, 30, 0, TRUE},
      {"narrower", 4, 0, 10, 0, FALSE},
  };
  HeadlessRunUntilIdle();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    bar.paints.clear();
    // Moved as a dock row moves its bars, leaving the repaint to them.
    bar.SetWindowPos(nullptr, rectStart.left + s.dx, rectStart.top + s.dy, rectStart.Width() + s.dcx,
                     rectStart.Height() + s.dcy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // The bar was moved with SWP_NOREDRAW, so the system invalidates nothing itself and a whole
    // repaint recorded now was asked for by the bar.
    HeadlessRunUntilIdle();
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    // One paint covering the full client area counts as whole. Smaller paints are allowed in every
    // step, as long as none of them covers everything when bWhole is FALSE.
    const BOOL bWhole = std::find(bar.paints.begin(), bar.paints.end(), rectClient) != bar.paints.end();
    EXPECT_EQ(bWhole, s.bWhole);
  }
}

// ---- Siblings -----------------------------------------------------------------------------------

TEST_F(ToolbarTest, SiblingsShareOneRowOrTakeTwo) {
  TestToolBar& first = NewBar();
  TestToolBar& second = NewBar();
  Fill(first, {1, 2, 3});
  Fill(second, {4, 5});
  CKitDockBar* pDockBar = first.GetParentDockBar();
  ASSERT_NE(pDockBar, nullptr);
  ASSERT_EQ(second.GetParentDockBar(), pDockBar);
  // Not paired: nothing moves.
  CKitDockBarRow* pFirstRow = first.GetDockBarRow();
  CKitDockBarRow* pSecondRow = second.GetDockBarRow();
  first.SetOneRowWithSibling();
  first.SetTwoRowsWithSibling();
  EXPECT_EQ(first.GetDockBarRow(), pFirstRow);
  EXPECT_EQ(second.GetDockBarRow(), pSecondRow);
  EXPECT_FALSE(first.CanMoveSiblingRows());

  // The pairing needs both directions: each bar points at the other and both carry the flag, while
  // only one is marked as the first. That mark decides which bar goes on top when they split.
  first.m_bHasSibling = second.m_bHasSibling = TRUE;
  first.m_bFirstInPair = TRUE;
  first.m_pSiblingToolBar = &second;
  second.m_pSiblingToolBar = &first;
  ASSERT_TRUE(first.CanMoveSiblingRows());
  const auto RowIndex = [&](CKitToolBar& bar) { return pDockBar->GetRowIndex(bar.GetDockBarRow()); };
  const auto Rect = [](CKitToolBar& bar) {
    CRect rect;
    bar.GetWindowRect(&rect);
    return rect;
  };
  // Each step is asked of either bar of the pair and repeated: a second call changes nothing.
  for (CKitToolBar* pAsking : {&first, &second}) {
    SCOPED_TRACE(pAsking == &first ? "first" : "second");
    pAsking->SetOneRowWithSibling();
    pAsking->SetOneRowWithSibling();
    ASSERT_TRUE(first.IsOneRowWithSibling());
    EXPECT_TRUE(second.IsOneRowWithSibling());
    EXPECT_EQ(pDockBar->GetRows().GetCount(), 1);
    EXPECT_EQ(Rect(first).top, Rect(second).top);
    CRect rectBoth;
    // IntersectRect returns FALSE when the rectangles share no area, so the bars stand side by
    // side in their common row without overlapping.
    EXPECT_FALSE(rectBoth.IntersectRect(Rect(first), Rect(second)));

    pAsking->SetTwoRowsWithSibling();
    pAsking->SetTwoRowsWithSibling();
    ASSERT_FALSE(first.IsOneRowWithSibling());
    EXPECT_EQ(pDockBar->GetRows().GetCount(), 2);
    // The first bar of the pair takes the new row, above the one it shared, at its start.
    EXPECT_EQ(RowIndex(first), 0);
    EXPECT_EQ(RowIndex(second), 1);
    // The bottom edge lies just outside a rectangle, so equal values mean the bars touch. Adding 1
    // allows that and still rules out an overlap.
    EXPECT_LT(Rect(first).bottom, Rect(second).top + 1);
    EXPECT_LE(Rect(first).left, Rect(second).left);
  }
}

// ---- Loading ------------------------------------------------------------------------------------

TEST_F(ToolbarTest, UnlockedBarsShareTheGlobalStrip) {
  TestToolBar& first = NewBar();
  TestToolBar& second = NewBar();
  ASSERT_TRUE(first.LoadToolBar(117));
  // The number of images after the first load is the offset at which the second bar's images are
  // appended.
  const int nAfterFirst = CKitToolBar::GetImages()->GetCount();
  ASSERT_TRUE(second.LoadToolBar(118));
  EXPECT_EQ(first.GetFirstImageIndex(), 0);
  EXPECT_EQ(second.GetFirstImageIndex(), nAfterFirst);
  EXPECT_EQ(CKitToolBar::GetImages()->GetResourceOffset(118), nAfterFirst);
  int iImage = nAfterFirst;
  for (int i = 0; i < second.GetCount(); ++i) {
    CKitToolbarButton* p = second.GetButton(i);
    // Separators have no image in the strip, so they must not advance the expected index.
    if (p->m_nStyle & KIT_TBBS_SEPARATOR) continue;
    EXPECT_EQ(p->GetImage(), iImage) << i;
    EXPECT_EQ(CKitToolBar::GetDefaultImage(p->m_nID), iImage) << i;
    ++iImage;
  }
  // The palette's first command stands on the subject toolbar too: the later load's index holds.
  const UINT uiShared = (UINT)AsOnBar(ResourceIds(118)).front();
  ASSERT_GE(first.CommandToIndex(uiShared), 0);
  EXPECT_EQ(CKitToolBar::GetDefaultImage(uiShared), nAfterFirst);
  EXPECT_EQ(first.resets, 1);
  EXPECT_EQ(ToolbarTest::Ids(first), AsOnBar(ResourceIds(117)));
}

TEST_F(ToolbarTest, SetButtonsWithoutLeadingSeparatorAndRemap) {
  TestToolBar& bar = NewBar();
  const UINT ids[] = {0, 57600, 0, 57601, 4242};
  ASSERT_TRUE(bar.SetButtons(ids, 5, TRUE));
  // The leading 0 is dropped, while the one between the two commands stays.
  EXPECT_EQ(ToolbarTest::Ids(bar), (std::vector<int>{57600, 0, 57601, 4242}));
  // Without remapping, commands without an image stay out.
  ASSERT_TRUE(bar.SetButtons(ids, 5, FALSE));
  // Command 4242 is still there because the remapping call before gave it an image index, and that
  // mapping is kept between calls.
  EXPECT_EQ(ToolbarTest::Ids(bar), (std::vector<int>{57600, 0, 57601, 4242}));
  CKitToolBar::ReleaseGlobalImages();
  ASSERT_TRUE(bar.SetButtons(ids, 5, FALSE));
  // With the images released no command has an index, so all three are left out. The separators
  // then have no button to stand behind and go as well.
  EXPECT_EQ(ToolbarTest::Ids(bar), (std::vector<int>{}));
  // The original list keeps all five entries, including the leading separator and the commands
  // that did not get onto the bar. SmartUpdate and a reset need the resource as it was given.
  EXPECT_EQ(bar.GetOrigButtons().GetCount(), 5);
}

TEST_F(ToolbarTest, MissingResourcesFail) {
  TestToolBar& bar = NewBar();
  EXPECT_FALSE(bar.LoadToolBar(4711));
  EXPECT_EQ(bar.GetCount(), 0);
  // A toolbar whose bitmap cannot load reports it instead of standing without images.
  EXPECT_FALSE(bar.LoadToolBar(110, 0, 0, FALSE, 0, 0, 4711));
  // The buttons of 110 do exist, so this shows that a failed load does not leave the bar tied to
  // that resource.
  EXPECT_EQ(bar.GetResourceID(), 0u);
}

TEST_F(ToolbarTest, SystemColourChangeReloadsEveryStrip) {
  TestToolBar& bar = NewBar();
  TestToolBar& locked = NewBar();
  ASSERT_TRUE(bar.LoadToolBar(110, 0, 0, FALSE, 115));
  ASSERT_TRUE(locked.LoadToolBar(117, 0, 0, TRUE));
  // Two strips are shared by all unlocked bars and the third belongs to the locked bar alone. That
  // is why both bars are sent the message below.
  CKitToolBarImages* strips[] = {CKitToolBar::GetImages(), CKitToolBar::GetDisabledImages(), locked.GetLockedImages()};
  const COLORREF kMark = RGB(1, 2, 3);
  for (CKitToolBarImages* p : strips) {
    ASSERT_TRUE(p->IsValid());
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // The mark is drawn straight into the strip's own bitmap. The old object is selected again
    // before the context is deleted, because a bitmap can be selected into only one memory context
    // at a time.
    HGDIOBJ hOld = ::SelectObject(hdc, p->GetImageWell());
    ::SetPixel(hdc, 3, 3, kMark);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ASSERT_EQ(p->GetPixel(3, 3), kMark);
  }
  bar.SendMessage(WM_SYSCOLORCHANGE);
  locked.SendMessage(WM_SYSCOLORCHANGE);
  for (CKitToolBarImages* p : strips) {
    // A strip loaded afresh no longer has the mark. This relies on the pictures not having RGB(1,
    // 2, 3) at this pixel themselves.
    EXPECT_NE(p->GetPixel(3, 3), kMark);
  }
}

TEST_F(ToolbarTest, UserImagesMustHaveTheGlobalSize) {
  CKitToolBarImages images;
  images.SetImageSize(CSize(16, 15));
  EXPECT_FALSE(CKitToolBar::SetUserImages(&images));  // no bitmap
  ASSERT_TRUE(images.Load(110));
  EXPECT_TRUE(CKitToolBar::SetUserImages(&images));
  CKitToolBarImages large;
  large.SetImageSize(CSize(32, 30));
  ASSERT_TRUE(large.Load(110));
  // Large icons are off, so the global image size is 16 x 15 and a strip of 32 x 30 is refused.
  // The images set before stay in use.
  EXPECT_FALSE(CKitToolBar::SetUserImages(&large));
  EXPECT_EQ(CKitToolBar::GetUserImages(), &images);
  // A null pointer returns FALSE and still clears the setting, unlike the refused strip above. The
  // library keeps the pointer and not a copy, so this also stops it from referring to the local
  // images after the test.
  EXPECT_FALSE(CKitToolBar::SetUserImages(nullptr));
  EXPECT_EQ(CKitToolBar::GetUserImages(), nullptr);
}

// The editor's toolbars and every palette toolbar load with all their commands.
TEST_F(ToolbarTest, TheProgramsToolbarsAndPalettesLoad) {
  const UINT kToolbars[] = {110, 115, 117, 140, 20005, 151, 180, 176, 904, 160, 503, 504, 16138, 16960};
  const UINT kPalettes[] = {118, 127, 20001, 20002, 130,   137, 135, 139, 133,   136, 138, 149, 147,
                            141, 143, 148,   144,   20008, 384, 189, 391, 155,   157, 152, 188, 162,
                            380, 390, 501,   142,   164,   168, 169, 166, 20003, 173, 196, 192, 20004};
  // Catches an id lost or doubled while the list is edited, which the loop below could not notice.
  static_assert(std::size(kPalettes) == 39);
  std::vector<UINT> all(std::begin(kToolbars), std::end(kToolbars));
  all.insert(all.end(), std::begin(kPalettes), std::end(kPalettes));
  for (UINT id : all) {
    SCOPED_TRACE(id);
    TestToolBar& bar = NewBar(0, FALSE);
    ASSERT_TRUE(bar.LoadToolBar(id));
    EXPECT_EQ(ToolbarTest::Ids(bar), AsOnBar(ResourceIds(id)));
  }
}

// ---- Registry -----------------------------------------------------------------------------------

TEST_F(ToolbarTest, StateRoundTrip) {
  TestToolBar& bar = NewBar(0xE901);
  ASSERT_TRUE(bar.LoadToolBar(110));
  bar.SetWindowText("常用");
  // The user moves a button to the front, removes one, relabels one and turns labels on.
  CKitToolbarButton moved;
  // The button is copied before it is removed, since the bar's own object must not be used
  // afterwards.
  moved.CopyFrom(*bar.GetButton(2));
  ASSERT_TRUE(bar.RemoveButton(2));
  ASSERT_EQ(bar.InsertButton(moved, 0), 0);
  ASSERT_TRUE(bar.RemoveButton(5));
  bar.SetButtonDisplay(3, "打开文件", TRUE, FALSE);
  bar.EnableTextLabels(TRUE);
  // These two states are set on purpose just before saving, to show that they are not restored.
  bar.SetButtonStyle(1, KIT_TBBS_CHECKED | KIT_TBBS_PRESSED);
  std::string expected = ToolbarTest::Describe(bar);
  ASSERT_TRUE(bar.SaveState(nullptr, 3));
  KeepStoredButtonsSeed(3, "relabelled_bar");

  TestToolBar& restored = NewBar(0xE902);
  ASSERT_TRUE(restored.LoadToolBar(110));
  // The state is found by the index 3 and not by the control id, so a bar with another id can load
  // it.
  ASSERT_TRUE(restored.LoadState(nullptr, 3));
  // Checked and pressed do not come back.
  bar.SetButtonStyle(1, 0);
  EXPECT_EQ(ToolbarTest::Describe(restored), ToolbarTest::Describe(bar));
  // The description taken before saving still has the checked and pressed bits. That it differs
  // proves Describe shows them, so the equality above is a real test of their being dropped.
  EXPECT_NE(ToolbarTest::Describe(restored), expected);
  CString strName;
  restored.GetWindowText(strName);
  EXPECT_EQ(strName, CString("常用"));

  // A key with a second id puts it in hexadecimal after the index.
  ASSERT_TRUE(bar.SaveState(nullptr, 3, 0x1A));
  CKitRegistryPtr reg;
  // Index 3 followed by 0x1A in lower-case hexadecimal gives the ending 31a.
  EXPECT_TRUE(reg.Create(FALSE, TRUE).Open(BuildRegistryPath("ZADToolBars", nullptr) + "ZADToolBar-31a"));
  EXPECT_TRUE(bar.RemoveStateFromRegistry(nullptr, 3, 0x1A));
  EXPECT_FALSE(restored.LoadState(nullptr, 3, 0x1A));
}

TEST_F(ToolbarTest, LockedBarKeepsItsButtonsOnLoad) {
  TestToolBar& bar = NewBar(0xE901);
  ASSERT_TRUE(bar.LoadToolBar(110, 0, 0, TRUE));
  ASSERT_TRUE(bar.RemoveButton(0));
  ASSERT_TRUE(bar.SaveState(nullptr, 4));
  TestToolBar& other = NewBar(0xE902);
  ASSERT_TRUE(other.LoadToolBar(110, 0, 0, TRUE));
  const std::vector<int> before = ToolbarTest::Ids(other);
  EXPECT_TRUE(other.LoadState(nullptr, 4));
  // The load succeeds, but the missing first button of the saved bar is not carried over: a locked
  // bar keeps the buttons it got from its resource.
  EXPECT_EQ(ToolbarTest::Ids(other), before);
}

TEST_F(ToolbarTest, DamagedButtonsReturnTheBarToItsResource) {
  TestToolBar& bar = NewBar(0xE901);
  ASSERT_TRUE(bar.LoadToolBar(110));
  ASSERT_TRUE(bar.RemoveButton(0));
  ASSERT_TRUE(bar.SaveState(nullptr, 5));
  const CString strKey = BuildRegistryPath("ZADToolBars", nullptr) + "ZADToolBar-5";
  // All rows start with the same eight bytes, the two values 0x2000 and 1 with the low byte first,
  // as the archive below writes them. The element count follows in two bytes and then the first
  // object's tag, so the damage begins only where the buttons are read.
  const BYTE damaged[][12] = {
      {0, 0x20, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0, 0},  // a huge element count
      {0, 0x20, 0, 0, 1, 0, 0, 0, 1, 0, 0xFF, 0xFF},  // a new class record cut short
      {0, 0x20, 0, 0, 1, 0, 0, 0, 1, 0, 0x01, 0x80},  // a reference to no class
  };
  std::vector<std::vector<BYTE>> values;
  for (const auto& bytes : damaged) values.emplace_back(std::begin(bytes), std::end(bytes));
  {
    // One button stored twice: the second entry is a back reference to the first.
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar << (DWORD)0x2000 << (DWORD)1;
      CKitToolbarButton button(57600, 0);
      ar.WriteCount(2);
      ar.WriteObject(&button);
      // Writing the same object again stores only a reference, so a reader gets the same pointer
      // twice. A bar that took both would own one button in two places and delete it twice.
      ar.WriteObject(&button);
      ar << (int)0 << CString("x") << (int)100;
      // Closing the archive flushes its buffer into the file. The length and the bytes are
      // complete only after that.
      ar.Close();
    }
    const UINT n = (UINT)file.GetLength();
    // Detach hands the memory over to the caller, so it is copied into the vector and then
    // released with free.
    BYTE* p = file.Detach();
    values.emplace_back(p, p + n);
    free(p);
  }
  for (const auto& bytes : values) {
    {
      CKitRegistryPtr reg;
      CKitRegistry& r = reg.Create(FALSE, FALSE);
      ASSERT_TRUE(r.CreateKey(strKey));
      // Only this value is overwritten. The rest of the saved state stays valid, so the load
      // reaches the buttons before it meets the damage.
      ASSERT_TRUE(r.WriteBinary("Buttons", bytes.data(), (UINT)bytes.size()));
    }
    TestToolBar& other = NewBar(0xE902);
    ASSERT_TRUE(other.LoadToolBar(110));
    // The bar is made to differ from its resource first; otherwise a load that did nothing at all
    // would pass the comparison.
    other.RemoveButton(0);
    other.LoadState(nullptr, 5);
    EXPECT_EQ(ToolbarTest::Ids(other), AsOnBar(ResourceIds(110)));
  }
}

TEST_F(ToolbarTest, SmartUpdateMergesResourceChanges) {
  struct Case {
    const char* name;
    std::vector<int> saved;     // the resource as the state was saved
    std::vector<int> user;      // the user's buttons
    std::vector<int> resource;  // the resource now
    std::vector<int> after;
    BOOL changed;
  };
  // The first case traced: 7 is new and stands at index 2 of the resource {1, 2, 7, 0, 3}, so it
  // goes to index 2 of the user's {3, 1, 2}, giving {3, 1, 7, 2}. In the second case 8 also stands
  // at index 2, but the user's bar has only one button, so it goes last.
  const Case cases[] = {
      {"an added command shows at its resource position", {1, 2, 0, 3}, {3, 1, 2}, {1, 2, 7, 0, 3}, {3, 1, 7, 2}, TRUE},
      {"an added command beyond the end goes last", {1, 2}, {2}, {1, 2, 8}, {2, 8}, TRUE},
      {"a removed command leaves even when moved", {1, 2, 0, 3}, {3, 0, 1, 2}, {1, 0, 3}, {3, 0, 1}, TRUE},
      {"an unchanged resource changes nothing", {1, 2, 0, 3}, {3, 1, 2}, {1, 2, 0, 3}, {3, 1, 2}, FALSE},
  };
  TestToolBar& bar = NewBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UINT> res(c.resource.begin(), c.resource.end());
    // SetButtons records the current resource list. Fill then replaces only the buttons on the
    // bar, which leaves the recorded list to compare with the saved one.
    ASSERT_TRUE(bar.SetButtons(res.data(), (int)res.size(), TRUE));
    Fill(bar, c.user);
    CObList saved;
    // The saved list stays the property of the test, which deletes its buttons after the update;
    // the bar must not keep any of them.
    for (int id : c.saved) saved.AddTail(new CKitToolbarButton((UINT)id, -1));
    EXPECT_EQ(bar.SmartUpdate(saved), c.changed);
    // The same bar runs through all the cases, so the last one also shows that the flag does not
    // stay set from the earlier ones.
    EXPECT_EQ(bar.IsResourceChanged(), c.changed);
    while (!saved.IsEmpty()) delete saved.RemoveHead();
    EXPECT_EQ(ToolbarTest::Ids(bar), c.after);
  }
}

TEST_F(ToolbarTest, ParametersRoundTripAndPartialKeys) {
  CKitToolBar::s_bShowTooltips = FALSE;
  CKitToolBar::s_nMenuAnimation = 2;
  CKitToolBar::s_bMenuShadows = FALSE;
  CKitVisualManager::GetInstance()->SetLook2000(TRUE);
  ASSERT_TRUE(CKitToolBar::SaveParameters());
  // Without the reset the values would still be in memory and the checks would pass even if
  // nothing was read.
  ResetLibraryState();
  ASSERT_TRUE(CKitToolBar::LoadParameters());
  EXPECT_FALSE(CKitToolBar::s_bShowTooltips);
  EXPECT_EQ(CKitToolBar::s_nMenuAnimation, 2);
  EXPECT_FALSE(CKitToolBar::s_bMenuShadows);
  EXPECT_TRUE(CKitVisualManager::GetInstance()->IsLook2000());

  // A key without "MenuShadows": what was read is taken, the rest keeps its value.
  const CString strKey = BuildRegistryPath("ZADToolBars", nullptr) + "ZADToolbarParameters";
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, FALSE);
    // The complete key saved above is deleted first, or its remaining values would still be found
    // and the key would not be partial.
    ASSERT_TRUE(r.DeleteKey(strKey));
    ASSERT_TRUE(r.CreateKey(strKey));
    r.WriteInt("Tooltips", 0);
    r.WriteInt("ShortcutKeys", 0);
    r.WriteInt("LargeIcons", 1);
    r.WriteInt("MenuAnimation", 1);
    r.WriteInt("RecentlyUsedMenus", 1);
  }
  // These three settings get values of their own before the load, so the checks below show whether
  // it left them alone.
  CKitToolBar::s_bShowAllMenusAfterDelay = FALSE;
  CKitToolBar::s_bMenuShadows = TRUE;
  CKitVisualManager::GetInstance()->SetLook2000(TRUE);
  // FALSE means that the key was incomplete and not that nothing changed: the tooltips, the
  // animation and the large icons below have already been taken from it.
  EXPECT_FALSE(CKitToolBar::LoadParameters());
  EXPECT_FALSE(CKitToolBar::s_bShowTooltips);
  EXPECT_EQ(CKitToolBar::s_nMenuAnimation, 1);
  EXPECT_TRUE(CKitToolBar::IsLargeIcons());
  EXPECT_TRUE(CKitToolBar::s_bMenuShadows);
  EXPECT_FALSE(CKitToolBar::s_bShowAllMenusAfterDelay);
  EXPECT_TRUE(CKitVisualManager::GetInstance()->IsLook2000());
  CKitToolBar::SetLargeIcons(FALSE);
  // The large icon setting can also be read on its own: it was just switched off and comes back as
  // the 1 stored under LargeIcons.
  EXPECT_TRUE(CKitToolBar::LoadLargeIconsState());
  EXPECT_TRUE(CKitToolBar::IsLargeIcons());
}

// ---- What the buttons and managers ask of the toolbars ------------------------------------------

TEST_F(ToolbarTest, ButtonsAndManagersAskTheRealToolbar) {
  TestToolBar& bar = NewBar();
  ASSERT_TRUE(bar.LoadToolBar(110));
  // The buttons and managers reach the toolbar through this table of function pointers, so each
  // entry is compared with a direct call or a known value.
  const KitToolbarServices& s = g_KitToolbarServices;
  CKitToolbarButton* pFirst = bar.GetButton(0);
  EXPECT_TRUE(pFirst->IsExtraSize());
  EXPECT_TRUE(pFirst->IsFirstInGroup());
  EXPECT_FALSE(bar.GetButton(1)->IsFirstInGroup());
  // A button takes back the image its command got from the latest load.
  pFirst->SetImage(33);
  pFirst->ResetImageToDefault();
  EXPECT_EQ(pFirst->GetImage(), CKitToolBar::GetDefaultImage(pFirst->m_nID));
  CPtrList all;
  s.pfnGetAllToolbars(all);
  EXPECT_NE(all.Find(&bar), nullptr);
  EXPECT_EQ(s.pfnCommandToIndex(&bar, bar.GetItemID(2)), 2);
  EXPECT_EQ(s.pfnGetCount(&bar), bar.GetCount());
  EXPECT_EQ(s.pfnGetDefaultImages(), CKitToolBar::GetImages());
  EXPECT_EQ(s.pfnGetMenuImageSize(), CSize(16, 15));
  CKitToolBar::SetLargeIcons(TRUE);
  EXPECT_TRUE(s.pfnIsLargeIcons());
  CKitToolBar::SetLargeIcons(FALSE);
  // A bar that is gone leaves the list of all toolbars.
  bar.DestroyWindow();
  // The list is emptied before it is filled again; otherwise the pointer from the first call would
  // still be found in it.
  all.RemoveAll();
  s.pfnGetAllToolbars(all);
  EXPECT_EQ(all.Find(&bar), nullptr);
}

// With the workspace's smart update on, a saved state carries the resource as it was, and a
// bar whose resource changed since merges the change into the user's buttons on loading.
TEST_F(ToolbarTest, SmartUpdateThroughTheRegistry) {
  // Smart update is switched on through the workspace, which therefore has to exist before the
  // state is saved and until the last load is done.
  CKitWorkspace workspace(TRUE);
  TestToolBar& bar = NewBar(0xE901);
  const UINT before[] = {1, 2, 0, 3};
  ASSERT_TRUE(bar.SetButtons(before, 4, TRUE));
  ASSERT_TRUE(bar.RemoveButton(0));  // the user's bar: 2 | 3
  ASSERT_TRUE(bar.SaveState(nullptr, 6));

  TestToolBar& later = NewBar(0xE902);
  const UINT after[] = {1, 2, 9, 0, 3};
  ASSERT_TRUE(later.SetButtons(after, 5, TRUE));
  ASSERT_TRUE(later.LoadState(nullptr, 6));
  EXPECT_TRUE(later.IsResourceChanged());
  // Command 9 stands at index 2 of the new resource {1, 2, 9, 0, 3} and goes to index 2 of the
  // user's {2, 0, 3}, so it lands behind the separator. Command 1 does not come back, because it
  // was in the saved resource and so was removed by the user.
  EXPECT_EQ(ToolbarTest::Ids(later), (std::vector<int>{2, 0, 9, 3}));

  TestToolBar& same = NewBar(0xE903);
  ASSERT_TRUE(same.SetButtons(before, 4, TRUE));
  ASSERT_TRUE(same.LoadState(nullptr, 6));
  EXPECT_FALSE(same.IsResourceChanged());
  // The resource is the same as when the state was saved, so there is nothing to merge and the
  // user's bar comes back as it was.
  EXPECT_EQ(ToolbarTest::Ids(same), (std::vector<int>{2, 0, 3}));
}

}  // namespace kittoolbar_test
