// List view: items and subitems, item data, sorting with a compare callback, selection by
// mouse and keyboard with the change notifications, text callbacks, hit testing, columns and
// the header, deletion notifications and label editing.
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_listview_test {

using namespace cctest;

namespace {

// Drives a report-mode list view with window messages and checks both its replies and the
// notifications its parent receives. The fixture builds the control with two columns, and its
// helpers hide the message structures so that a test reads as fill, act, query. Handlers go into
// Rec().answer under a notification code before the action that raises it, and their return value
// is the parent's reply, which is how a test refuses a change. Input is synthetic and time is a
// virtual clock, so queued work has to run until idle before results are read.
constexpr int kId = 300;

class ListViewTest : public CommctlTest {
 protected:
  HWND lv = nullptr;
  void SetUp() override {
    CommctlTest::SetUp();
    lv = Make(WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, kId, 10, 10, 300, 200);
    AddColumn(0, "名称", 120);
    AddColumn(1, "大小", 80, LVCFMT_RIGHT);
  }
  // Has to return void because ASSERT_EQ leaves the function on failure. That ends this helper
  // alone, so SetUp still goes on to its next statement.
  void AddColumn(int i, const char* text, int cx, int fmt = LVCFMT_LEFT) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.pszText = const_cast<LPSTR>(text);
    c.cx = cx;
    c.fmt = fmt;
    ASSERT_EQ(SendMessageA(lv, LVM_INSERTCOLUMNA, (WPARAM)i, (LPARAM)&c), i);
  }
  // The default position lies past the end of any list used here, which makes the control append.
  // The result is the index the row really got, or -1 on failure.
  int Add(const char* text, LPARAM data, int at = 0x7fff) {
    LVITEMA it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = at;
    it.pszText = const_cast<LPSTR>(text);
    it.lParam = data;
    return (int)SendMessageA(lv, LVM_INSERTITEMA, 0, (LPARAM)&it);
  }
  // The row travels in wParam and the column in iSubItem; this message needs no mask, unlike
  // LVM_SETITEMA.
  void SetSub(int i, int sub, const char* text) {
    LVITEMA it{};
    it.iSubItem = sub;
    it.pszText = const_cast<LPSTR>(text);
    SendMessageA(lv, LVM_SETITEMTEXTA, (WPARAM)i, (LPARAM)&it);
  }
  // The buffer starts zeroed, so a row or subitem without text comes back as an empty string. Text
  // longer than 63 bytes would be cut.
  std::string ItemText(int i, int sub = 0) {
    char buf[64] = {};
    LVITEMA it{};
    it.iSubItem = sub;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    SendMessageA(lv, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&it);
    return buf;
  }
  // A failed query leaves lParam at 0, so a row index that does not exist looks the same as a row
  // whose data is 0.
  LPARAM Data(int i) {
    LVITEMA it{};
    it.mask = LVIF_PARAM;
    it.iItem = i;
    SendMessageA(lv, LVM_GETITEMA, 0, (LPARAM)&it);
    return it.lParam;
  }
  // Each answer becomes the start of the next search, which looks after the given index; -1 starts
  // before the first row and is also the value that ends the loop. With rows 1 and 2 selected, i
  // goes -1, 1, 2, -1 and the result is {1, 2}, so the list is in ascending order.
  std::vector<int> Selected() {
    std::vector<int> out;
    for (int i = -1; (i = (int)SendMessageA(lv, LVM_GETNEXTITEM, (WPARAM)i, LVNI_SELECTED)) >= 0;) out.push_back(i);
    return out;
  }
  // LVM_GETITEMRECT reads the wanted part from r.left and then overwrites it with the rectangle.
  // The point is 5 pixels into the label at mid height, in client coordinates of the list.
  POINT RowPoint(int i) {
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageA(lv, LVM_GETITEMRECT, (WPARAM)i, (LPARAM)&r);
    return POINT{r.left + 5, (r.top + r.bottom) / 2};
  }
  // The modifier is held from before the click until after it, since the control decides between
  // replacing, toggling and extending by the key state. A mod of 0 means a plain click.
  void ClickRow(int i, UINT mod = 0) {
    HeadlessAdvanceClock(1000);  // never a double click
    POINT p = RowPoint(i);
    if (mod) HeadlessKeyDown(mod);
    Click(lv, p.x, p.y);
    if (mod) HeadlessKeyUp(mod);
    HeadlessRunUntilIdle();
  }
  // Rows are added with data 30, 10, 20, so an ascending sort moves all of them: row 0 goes to 2,
  // row 1 to 0 and row 2 to 1. The subitem digits follow the same order as the data.
  void Fill() {
    Add("丙", 30);
    Add("甲", 10);
    Add("乙", 20);
    SetSub(0, 1, "3");
    SetSub(1, 1, "1");
    SetSub(2, 1, "2");
  }
};

// Compares instead of subtracting, because the difference of two LPARAM values may not fit in an
// int. A nonzero order flips the sign: 10 against 20 gives -1, or 1 when descending.
int CALLBACK ByData(LPARAM a, LPARAM b, LPARAM order) {
  int c = a < b ? -1 : a > b ? 1 : 0;
  return order ? -c : c;
}

TEST_F(ListViewTest, ItemsKeepTextSubitemsAndData) {
  Fill();
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(ItemText(1), "甲");
  EXPECT_EQ(ItemText(1, 1), "1");
  EXPECT_EQ(Data(2), 20);
  // Text is cut on a character boundary when the buffer is short.
  char small[4] = {};
  LVITEMA it{};
  it.pszText = small;
  // One of the two bytes is for the terminator, and the first character of the row needs more than
  // the single byte left, so nothing is copied rather than half a character.
  it.cchTextMax = 2;
  SendMessageA(lv, LVM_GETITEMTEXTA, 0, (LPARAM)&it);
  EXPECT_STREQ(small, "");
  // Row 99 does not exist, so the copied length is 0.
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMTEXTA, 99, (LPARAM)&it), 0);
}

TEST_F(ListViewTest, SortItemsOrdersByTheCallbackAndKeepsData) {
  Fill();
  ASSERT_TRUE(SendMessageA(lv, LVM_SORTITEMS, 0, (LPARAM)ByData));
  EXPECT_EQ(ItemText(0), "甲");
  EXPECT_EQ(ItemText(1), "乙");
  EXPECT_EQ(ItemText(2), "丙");
  EXPECT_EQ(ItemText(0, 1), "1");  // subitems travel with their items
  EXPECT_EQ(Data(0), 10);
  EXPECT_EQ(Data(2), 30);
  SendMessageA(lv, LVM_SORTITEMS, 1, (LPARAM)ByData);  // descending through the sort parameter
  EXPECT_EQ(Data(0), 30);
  EXPECT_EQ(Data(2), 10);
  // Without a compare function there is nothing to sort by, and the message reports failure.
  EXPECT_FALSE(SendMessageA(lv, LVM_SORTITEMS, 0, 0));
}

TEST_F(ListViewTest, SortKeepsTheFocusedItem) {
  Fill();
  ClickRow(0);  // "丙", data 30
  SendMessageA(lv, LVM_SORTITEMS, 0, (LPARAM)ByData);
  // The clicked row has the largest data, so it ends at index 2, and focus and selection must have
  // moved with it instead of staying at index 0.
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED), 2);
  EXPECT_EQ(Selected(), std::vector<int>{2});
}

TEST_F(ListViewTest, ColumnClickIsReported) {
  Fill();
  HWND header = (HWND)SendMessageA(lv, LVM_GETHEADER, 0, 0);
  ASSERT_NE(header, nullptr);
  RECT r{};
  // With widths 120 and 80, column 1 covers x from 120 to 200 in the header, so the click at 140
  // is well away from both dividers and counts as a column click, not a resize.
  SendMessageA(header, HDM_GETITEMRECT, 1, (LPARAM)&r);
  std::vector<int> cols;
  Rec().answer[LVN_COLUMNCLICK] = [&](NMHDR* h) {
    cols.push_back(((NMLISTVIEW*)h)->iSubItem);
    return 0;
  };
  Click(header, r.left + 20, (r.top + r.bottom) / 2);
  EXPECT_EQ(cols, std::vector<int>{1});
}

TEST_F(ListViewTest, ClickSelectsAndNotifiesChangingThenChanged) {
  Fill();
  std::vector<std::pair<UINT, int>> seq;
  auto rec = [&](NMHDR* h) {
    auto* nm = (NMLISTVIEW*)h;
    seq.push_back({h->code, nm->iItem});
    return 0;
  };
  Rec().answer[LVN_ITEMCHANGING] = rec;
  Rec().answer[LVN_ITEMCHANGED] = rec;
  ClickRow(1);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  // Guards the two index accesses below. The count is a lower bound, so further change
  // notifications after the first pair are accepted.
  ASSERT_GE(seq.size(), 2u);
  EXPECT_EQ(seq[0], std::make_pair((UINT)LVN_ITEMCHANGING, 1));
  EXPECT_EQ(seq[1], std::make_pair((UINT)LVN_ITEMCHANGED, 1));
  auto clicks = Rec().Of(NM_CLICK);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ListViewTest, RefusedChangeKeepsTheSelection) {
  Fill();
  ClickRow(0);
  // Installed after the first click so that row 0 can be selected normally. A TRUE reply blocks
  // the change, and it must block both halves of the second click: deselecting row 0 and selecting
  // row 2.
  Rec().answer[LVN_ITEMCHANGING] = [](NMHDR*) { return (LRESULT)TRUE; };
  ClickRow(2);
  EXPECT_EQ(Selected(), std::vector<int>{0});
}

TEST_F(ListViewTest, CtrlAndShiftExtendTheSelection) {
  Fill();
  Add("丁", 40);
  ClickRow(0);
  ClickRow(2, VK_CONTROL);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  ClickRow(2, VK_CONTROL);  // toggles off; the anchor moves to it
  EXPECT_EQ(Selected(), std::vector<int>{0});
  // The range runs from the anchor at 2 to the clicked row 3 and replaces the old selection, so
  // row 0 drops out.
  ClickRow(3, VK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
  // A plain click puts the anchor back on row 0, which is why the next Shift click covers all four
  // rows.
  ClickRow(0);
  ClickRow(3, VK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 4);
  // Clicking a row inside a multiple selection without a modifier reduces the selection to that
  // row.
  ClickRow(1);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(ListViewTest, KeyboardMovesAndExtendsTheSelection) {
  Fill();
  SetFocus(lv);
  // Gives the keyboard steps a known start: row 0 is selected, focused and the anchor.
  ClickRow(0);
  Key(VK_DOWN);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  // Extends from the anchor at row 1, where the plain Down key left it, to row 2.
  WithKey(VK_SHIFT, VK_DOWN);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  Key(VK_HOME);
  EXPECT_EQ(Selected(), std::vector<int>{0});
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED), 0);
  // Every key reaches the parent first, the Shift key itself included.
  auto keys = Rec().Of(LVN_KEYDOWN);
  // The four are Down, Shift, Down and Home. The mouse click adds none.
  EXPECT_EQ(keys.size(), 4u);
}

TEST_F(ListViewTest, SingleSelectionStyleKeepsOneItem) {
  // The style is changed on the live control, so it has to take effect without creating the window
  // again.
  SetWindowLongA(lv, GWL_STYLE, GetWindowLongA(lv, GWL_STYLE) | LVS_SINGLESEL);
  Fill();
  ClickRow(0);
  ClickRow(2, VK_CONTROL);
  EXPECT_EQ(Selected(), std::vector<int>{2});
  LVITEMA st{};
  // stateMask names the bits to change and state gives their new values. Selecting row 1 this way
  // must also clear row 2, as a click would.
  st.stateMask = LVIS_SELECTED;
  st.state = LVIS_SELECTED;
  SendMessageA(lv, LVM_SETITEMSTATE, 1, (LPARAM)&st);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(ListViewTest, TextCallbackAsksTheParent) {
  LVITEMA it{};
  it.mask = LVIF_TEXT | LVIF_PARAM;
  // This marker makes the control store no text and ask the parent whenever the text is needed.
  // The item data, 7, is handed back in the request and ends up in the answer.
  it.pszText = LPSTR_TEXTCALLBACKA;
  it.lParam = 7;
  SendMessageA(lv, LVM_INSERTITEMA, 0, (LPARAM)&it);
  Rec().answer[LVN_GETDISPINFOA] = [](NMHDR* h) {
    auto* di = (NMLVDISPINFOA*)h;
    // The text buffer may be written only when the request's mask asks for text, and no further
    // than cchTextMax.
    if (di->item.mask & LVIF_TEXT)
      snprintf(di->item.pszText, (size_t)di->item.cchTextMax, "项%d-%d", (int)di->item.lParam, di->item.iSubItem);
    return 0;
  };
  EXPECT_EQ(ItemText(0), "项7-0");
  EXPECT_EQ(ItemText(0, 1), "");  // subitem without text
  // A subitem gets its own callback marker; the one on the item does not cover it, as the empty
  // result above shows.
  LVITEMA sub{};
  sub.iSubItem = 1;
  sub.pszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(lv, LVM_SETITEMTEXTA, 0, (LPARAM)&sub);
  EXPECT_EQ(ItemText(0, 1), "项7-1");
}

TEST_F(ListViewTest, HitTestFindsItemsAndSubitems) {
  Fill();
  LVHITTESTINFO ht{};
  RECT r{};
  // For LVM_GETSUBITEMRECT the rectangle is also input: top holds the subitem number and left the
  // wanted part. Both are replaced by coordinates on return.
  r.top = 1;
  r.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageA(lv, LVM_GETSUBITEMRECT, 2, (LPARAM)&r));
  ht.pt = POINT{r.left + 10, r.top + 2};
  EXPECT_EQ(SendMessageA(lv, LVM_SUBITEMHITTEST, 0, (LPARAM)&ht), 2);
  EXPECT_EQ(ht.iSubItem, 1);
  EXPECT_TRUE(ht.flags & LVHT_ONITEM);
  // y 190 is still within the control's height of 200 but below the three rows.
  ht.pt = POINT{10, 190};
  EXPECT_EQ(SendMessageA(lv, LVM_HITTEST, 0, (LPARAM)&ht), -1);
  EXPECT_EQ(ht.flags, (UINT)LVHT_NOWHERE);
}

TEST_F(ListViewTest, EnsureVisibleScrollsTheReport) {
  for (int i = 0; i < 40; ++i) Add("行", i, i);
  EXPECT_EQ(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0), 0);
  SendMessageA(lv, LVM_ENSUREVISIBLE, 35, FALSE);
  // The visible rows run from top to top + per - 1, so the two comparisons below place row 35
  // inside that range without depending on the font's row height.
  int top = (int)SendMessageA(lv, LVM_GETTOPINDEX, 0, 0);
  int per = (int)SendMessageA(lv, LVM_GETCOUNTPERPAGE, 0, 0);
  EXPECT_GT(top, 0);
  EXPECT_LE(top, 35);
  EXPECT_GT(top + per, 35);
  // A scroll far beyond the start is clamped to the first row.
  SendMessageA(lv, LVM_SCROLL, 0, -10000);
  EXPECT_EQ(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListViewTest, DeleteNotifiesWithTheItemData) {
  Fill();
  std::vector<LPARAM> gone;
  Rec().answer[LVN_DELETEITEM] = [&](NMHDR* h) {
    gone.push_back(((NMLISTVIEW*)h)->lParam);
    return 0;
  };
  EXPECT_TRUE(SendMessageA(lv, LVM_DELETEITEM, 1, 0));
  EXPECT_EQ(gone, std::vector<LPARAM>{10});
  // Two rows are left, so index 5 fails, and the list of deleted data checked below shows that it
  // sent no notification.
  EXPECT_FALSE(SendMessageA(lv, LVM_DELETEITEM, 5, 0));
  SendMessageA(lv, LVM_DELETEALLITEMS, 0, 0);
  // Deleting all rows still reports them one by one from the top: 30, then 20, after the 10
  // removed earlier.
  EXPECT_EQ(gone, (std::vector<LPARAM>{10, 30, 20}));
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, FindItemByDataAndText) {
  Fill();
  LVFINDINFOA fi{};
  fi.flags = LVFI_PARAM;
  fi.lParam = 20;
  // A start of -1 lets the search include row 0; a search begins after the index it is given.
  EXPECT_EQ(SendMessageA(lv, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&fi), 2);
  fi.flags = LVFI_STRING;
  fi.psz = "甲";
  EXPECT_EQ(SendMessageA(lv, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&fi), 1);
  fi.psz = "无";
  EXPECT_EQ(SendMessageA(lv, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&fi), -1);
}

TEST_F(ListViewTest, ColumnWidthFollowsTheHeader) {
  HWND header = (HWND)SendMessageA(lv, LVM_GETHEADER, 0, 0);
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
  SendMessageA(lv, LVM_SETCOLUMNWIDTH, 0, 150);
  HDITEMA hi{};
  hi.mask = HDI_WIDTH;
  SendMessageA(header, HDM_GETITEMA, 0, (LPARAM)&hi);
  EXPECT_EQ(hi.cxy, 150);
  // The mask still says HDI_WIDTH, so this writes the width back through the header, and the list
  // must report the new value.
  hi.cxy = 90;
  SendMessageA(header, HDM_SETITEMA, 0, (LPARAM)&hi);
  EXPECT_EQ(SendMessageA(lv, LVM_GETCOLUMNWIDTH, 0, 0), 90);
  EXPECT_TRUE(SendMessageA(lv, LVM_DELETECOLUMN, 1, 0));
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 1);
}

TEST_F(ListViewTest, LabelEditCommitsWhenTheParentAgrees) {
  SetWindowLongA(lv, GWL_STYLE, GetWindowLongA(lv, GWL_STYLE) | LVS_EDITLABELS);
  Fill();
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, "Edit", &wc)) GTEST_SKIP() << "no edit class";
  std::string got;
  Rec().answer[LVN_ENDLABELEDITA] = [&](NMHDR* h) {
    auto* di = (NMLVDISPINFOA*)h;
    // The end notification carries a null pszText when editing was cancelled, so it must be tested
    // before it becomes a string.
    got = di->item.pszText ? di->item.pszText : "(cancelled)";
    // TRUE accepts the new text; the list stores it on this reply.
    return (LRESULT)TRUE;
  };
  HWND edit = (HWND)SendMessageA(lv, LVM_EDITLABELA, 1, 0);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ((HWND)SendMessageA(lv, LVM_GETEDITCONTROL, 0, 0), edit);
  // Key is given no window, so the Enter and Esc steps rely on the edit box having the focus.
  EXPECT_EQ(GetFocus(), edit);
  SetWindowTextA(edit, "戊");
  Key(VK_RETURN);
  EXPECT_EQ(got, "戊");
  EXPECT_EQ(ItemText(1), "戊");
  EXPECT_FALSE(IsWindow(edit));
  // Esc cancels; a refused begin edits nothing.
  edit = (HWND)SendMessageA(lv, LVM_EDITLABELA, 0, 0);
  ASSERT_NE(edit, nullptr);
  SetWindowTextA(edit, "xx");
  Key(VK_ESCAPE);
  EXPECT_EQ(got, "(cancelled)");
  EXPECT_EQ(ItemText(0), "丙");
  // For the begin notification TRUE means the opposite of the end notification: it forbids the
  // edit, and no edit window is returned.
  Rec().answer[LVN_BEGINLABELEDITA] = [](NMHDR*) { return (LRESULT)TRUE; };
  EXPECT_EQ(SendMessageA(lv, LVM_EDITLABELA, 0, 0), 0);
}

TEST_F(ListViewTest, CustomDrawAsksPerItemAndUsesTheColours) {
  Fill();
  std::vector<DWORD> stages;
  Rec().answer[NM_CUSTOMDRAW] = [&](NMHDR* h) -> LRESULT {
    auto* cd = (NMLVCUSTOMDRAW*)h;
    stages.push_back(cd->nmcd.dwDrawStage);
    // The reply to each stage decides whether the next finer stage is sent. Without this one the
    // items would not be announced at all.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    // Row 1 alone asks for subitem stages, so three rows give three item stages, and two columns
    // give two subitem stages.
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec == 1) {
      cd->clrTextBk = RGB(0, 200, 0);
      return CDRF_NOTIFYSUBITEMDRAW;
    }
    return CDRF_DODEFAULT;
  };
  InvalidateRect(lv, nullptr, TRUE);
  HeadlessRunUntilIdle();
  ASSERT_FALSE(stages.empty());
  EXPECT_EQ(stages[0], (DWORD)CDDS_PREPAINT);
  EXPECT_EQ(std::count(stages.begin(), stages.end(), (DWORD)CDDS_ITEMPREPAINT), 3);
  EXPECT_EQ(std::count(stages.begin(), stages.end(), (DWORD)(CDDS_ITEMPREPAINT | CDDS_SUBITEM)), 2);
  RECT r{};
  r.top = 1;
  r.left = LVIR_BOUNDS;
  SendMessageA(lv, LVM_GETSUBITEMRECT, 1, (LPARAM)&r);
  // The second column is right aligned, so a point near its left edge shows the background colour
  // and not the text.
  POINT p{r.left + 3, r.top + 2};
  ClientToScreen(lv, &p);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), RGB(0, 200, 0));
}

TEST_F(ListViewTest, BeginDragAfterMovingAPressedItem) {
  Fill();
  POINT p = RowPoint(1);
  POINT s = Screen(lv, p.x, p.y);
  HeadlessMouseDown(s.x, s.y);
  // The press is handled before the move is sent, so the control knows which row is held. The move
  // of 20 pixels is then well past the usual drag threshold.
  HeadlessRunUntilIdle();
  HeadlessMouseMove(s.x + 20, s.y + 20);
  HeadlessRunUntilIdle();
  HeadlessMouseUp(s.x + 20, s.y + 20);
  HeadlessRunUntilIdle();
  auto drags = Rec().Of(LVN_BEGINDRAG);
  EXPECT_EQ(drags.size(), 1u);
}

TEST_F(ListViewTest, ViewsLayOutItemsDifferently) {
  Fill();
  RECT report{};
  report.left = LVIR_BOUNDS;
  SendMessageA(lv, LVM_GETITEMRECT, 1, (LPARAM)&report);
  for (DWORD view : {(DWORD)LVS_ICON, (DWORD)LVS_SMALLICON, (DWORD)LVS_LIST}) {
    // The views are values of one field, not separate flags, so the old one is cleared first.
    // Otherwise report (1) combined with small icon (2) would give 3, which is the list view.
    SetWindowLongA(lv, GWL_STYLE, (GetWindowLongA(lv, GWL_STYLE) & ~LVS_TYPEMASK) | view);
    RECT a{}, b{};
    a.left = b.left = LVIR_BOUNDS;
    SendMessageA(lv, LVM_GETITEMRECT, 0, (LPARAM)&a);
    SendMessageA(lv, LVM_GETITEMRECT, 1, (LPARAM)&b);
    LVHITTESTINFO ht{};
    ht.pt = POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    EXPECT_EQ(SendMessageA(lv, LVM_HITTEST, 0, (LPARAM)&ht), 1) << view;
    if (view == LVS_LIST)
      EXPECT_EQ(a.left, b.left);  // the list runs down a column
    else
      EXPECT_LT(a.left, b.left);  // the icon views run along a row
  }
  // The loop ends in list view, and outside report view the header must be hidden.
  HWND header = (HWND)SendMessageA(lv, LVM_GETHEADER, 0, 0);
  EXPECT_FALSE(IsWindowVisible(header));
}

}  // namespace

}  // namespace commctl_listview_test
