// The header's sort marks, hot item and painting, and the list control's column sorting,
// header attachment and per-cell colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitheaderctrl.h"
#include "uilib/controls/kitlistctrl.h"

namespace kitlistctrl_test {

namespace {

// A list whose rows sort by their item data, each column by a different digit.
class CNumberList : public CKitListCtrl {
 public:
  std::vector<std::pair<int, int>> cells;  // (row, column) asked for colours
  int CompareRows(LPARAM l1, LPARAM l2, int iColumn) override {
    int d1 = iColumn == 0 ? (int)l1 / 10 : (int)l1 % 10;
    int d2 = iColumn == 0 ? (int)l2 / 10 : (int)l2 % 10;
    return d1 < d2 ? -1 : d1 > d2 ? 1 : 0;
  }
  COLORREF GetCellBackColour(int nRow, int nColumn) override {
    cells.emplace_back(nRow, nColumn);
    return nColumn == 1 ? RGB(255, 0, 0) : CKitListCtrl::GetCellBackColour(nRow, nColumn);
  }
};

class KitListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "列表", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr));
  }
  void MakeList(CKitListCtrl& list, DWORD dwView = LVS_REPORT) {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | dwView, CRect(0, 0, 300, 200), &parent, 1));
    list.InsertColumn(0, "甲", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "乙", LVCFMT_RIGHT, 100);
  }
  // Row data in display order.
  static std::vector<int> Rows(CKitListCtrl& list) {
    std::vector<int> v;
    for (int i = 0; i < list.GetItemCount(); i++) v.push_back((int)list.GetItemData(i));
    return v;
  }
  // Clicks the middle of a column's header item.
  static void ClickColumn(CKitListCtrl& list, int iColumn) {
    CRect rect;
    list.GetSortHeader().GetItemRect(iColumn, rect);
    list.GetSortHeader().ClientToScreen(rect);
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(1000);  // the next click is no double click
  }
  CWnd parent;
};

TEST(KitHeaderCtrl, SortMarks) {
  struct Step {
    int column;
    BOOL ascending, add, multiple;
    int states[3];  // of columns 0..2 afterwards
  };
  const Step steps[] = {
      {0, TRUE, FALSE, FALSE, {1, 0, 0}},
      {2, FALSE, FALSE, FALSE, {0, 0, -1}},  // without add the others go
      {0, TRUE, TRUE, FALSE, {1, 0, 0}},     // add is ignored without multiple sort
      {2, TRUE, TRUE, TRUE, {1, 0, 1}},      // with it, earlier marks stay
      {0, FALSE, TRUE, TRUE, {-1, 0, 1}},
      {1, TRUE, FALSE, TRUE, {0, 1, 0}},
      {-1, TRUE, TRUE, TRUE, {0, 0, 0}},  // a negative column clears every mark
  };
  CKitHeaderCtrl header;  // no window: the marks alone
  for (const Step& s : steps) {
    header.EnableMultipleSort(s.multiple);
    header.SetSortColumn(s.column, s.ascending, s.add);
    for (int c = 0; c < 3; c++) EXPECT_EQ(header.GetColumnState(c), s.states[c]) << s.column << " col " << c;
  }
}

TEST_F(KitListTest, ColumnClicksSortAscendingThenDescending) {
  CNumberList list;
  MakeList(list);
  ASSERT_EQ(list.GetSortHeader().GetSafeHwnd(), (HWND)::SendMessageA(list.m_hWnd, LVM_GETHEADER, 0, 0));
  const int data[] = {23, 11, 32, 44};
  for (int i = 0; i < 4; i++) list.SetItemData(list.InsertItem(i, "x"), (DWORD_PTR)data[i]);

  ClickColumn(list, 0);
  EXPECT_EQ(Rows(list), (std::vector<int>{11, 23, 32, 44}));
  EXPECT_EQ(list.GetSortHeader().GetColumnState(0), 1);
  ClickColumn(list, 0);
  EXPECT_EQ(Rows(list), (std::vector<int>{44, 32, 23, 11}));
  EXPECT_EQ(list.GetSortHeader().GetColumnState(0), -1);
  ClickColumn(list, 1);
  EXPECT_EQ(Rows(list), (std::vector<int>{11, 32, 23, 44}));
  EXPECT_EQ(list.GetSortHeader().GetColumnState(0), 0);
  EXPECT_EQ(list.GetSortHeader().GetColumnState(1), 1);

  // Shift adds a column only when the header allows several.
  HeadlessKeyDown(VK_SHIFT);
  ClickColumn(list, 0);
  EXPECT_EQ(list.GetSortHeader().GetColumnState(1), 0);
  list.GetSortHeader().EnableMultipleSort();
  ClickColumn(list, 1);
  EXPECT_EQ(list.GetSortHeader().GetColumnState(0), 1);
  EXPECT_EQ(list.GetSortHeader().GetColumnState(1), 1);
  HeadlessKeyUp(VK_SHIFT);
}

TEST_F(KitListTest, BaseOrderKeepsRowsAndCellsAskForColours) {
  CKitListCtrl plain;
  MakeList(plain);
  for (int i = 0; i < 3; i++) plain.SetItemData(plain.InsertItem(i, "x"), (DWORD_PTR)(3 - i));
  plain.SortByColumn(1, FALSE);
  EXPECT_EQ(Rows(plain), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(plain.GetSortColumn(), 1);
  EXPECT_FALSE(plain.IsAscending());
  plain.DestroyWindow();

  CNumberList list;
  MakeList(list);
  list.InsertItem(0, "x");
  list.SetItemText(0, 1, "y");
  list.UpdateWindow();
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_NE(std::find(list.cells.begin(), list.cells.end(), std::make_pair(0, 1)), list.cells.end());
  // The second column's cell is painted with the colour the list gave.
  CRect cell;
  list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
  EXPECT_EQ(HeadlessWindowPixel(list.m_hWnd, cell.left + 3, cell.CenterPoint().y), RGB(255, 0, 0));
}

TEST_F(KitListTest, AListInIconViewGetsItsHeaderInReportView) {
  CKitListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 300, 200), &parent, 1));
  list.GetSortHeader().UnsubclassWindow();  // as a list whose header came later
  EXPECT_EQ(list.GetSortHeader().GetSafeHwnd(), nullptr);
  list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
  EXPECT_NE(list.GetSortHeader().GetSafeHwnd(), nullptr);
}

TEST_F(KitListTest, HeaderHotItemAndPainting) {
  CNumberList list;
  MakeList(list);
  CKitHeaderCtrl& header = list.GetSortHeader();
  CRect item1;
  header.GetItemRect(1, item1);
  header.ClientToScreen(item1);
  HeadlessMouseMove(380, 280);
  HeadlessMouseMove(item1.CenterPoint().x, item1.CenterPoint().y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(header.GetHotItem(), 1);
  HeadlessMouseMove(350, 250);  // off the header
  HeadlessRunUntilIdle();
  EXPECT_EQ(header.GetHotItem(), -1);

  // A sorted column shows its arrow right of the label: darker pixels in the arrow box.
  list.SortByColumn(0, TRUE);
  header.UpdateWindow();
  CRect item0;
  header.GetItemRect(0, item0);
  int nDark = 0;
  for (int x = item0.right - item0.Height(); x < item0.right - 2; x++)
    for (int y = item0.top + 2; y < item0.bottom - 2; y++)
      if (HeadlessWindowPixel(header.m_hWnd, x, y) != g_KitGlobalData.colorBarFace) nDark++;
  EXPECT_GT(nDark, 3);
}

TEST_F(KitListTest, HeaderWithoutItemsPaintsOneEmptyArea) {
  // A header of its own with no items: the look's border runs round the whole width.
  CKitHeaderCtrl header;
  ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 200, 24), &parent, 2));
  header.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const COLORREF face = g_KitGlobalData.colorBarFace;
  const COLORREF light = g_KitGlobalData.colorBarHighlight;
  const COLORREF shadow = g_KitGlobalData.colorBarShadow;
  EXPECT_EQ(HeadlessWindowPixel(header.m_hWnd, 100, 12), face);
  EXPECT_EQ(HeadlessWindowPixel(header.m_hWnd, 0, 12), light);
  EXPECT_EQ(HeadlessWindowPixel(header.m_hWnd, 100, 0), light);
  EXPECT_EQ(HeadlessWindowPixel(header.m_hWnd, 100, 23), shadow);
  // The area is one pixel wider than the client: its right border lies outside.
  EXPECT_EQ(HeadlessWindowPixel(header.m_hWnd, 199, 12), face);
}

}  // namespace

}  // namespace kitlistctrl_test
