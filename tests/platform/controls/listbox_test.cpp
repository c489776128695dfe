// List boxes: sorting and item data, searching, selection kinds, keyboard and mouse,
// scrolling, owner-drawn items (measure, draw, compare, delete).
#include <cstring>

#include "tests/support/platform/controls/ctl_test_util.h"

namespace listbox_test {

using namespace ctltest;

namespace {

// Exercises the ListBox control by its LB_ messages, by keys and by mouse clicks, and compares the
// resulting indices, item data and rectangles with fixed values. The other half of the behaviour
// lies with the parent: Log records the notifications and the measure, draw, compare and delete
// messages it gets. Log also holds answers for the parent to give, such as item heights or a
// background brush, and these are set before the list is created. Item indices start at 0, and
// LB_ERR stands for no such item or no selection.
constexpr int kId = 20;

class ListBoxTest : public ControlTest {
 protected:
  // Neither sets the focus nor clears the log; tests that depend on either do so themselves.
  HWND MakeList(DWORD style, int h = 120) {
    return Make("ListBox", "", style | WS_BORDER | WS_VSCROLL, kId, 10, 10, 150, h);
  }
  // Each read also checks that LB_GETTEXT and LB_GETTEXTLEN agree on the length, so reading an
  // invalid index would show a mismatch or a stray LB_ERR in the result.
  static std::string ItemText(HWND l, int i) {
    char buf[256] = {};
    LRESULT n = SendMessageA(l, LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
    EXPECT_EQ(n, SendMessageA(l, LB_GETTEXTLEN, (WPARAM)i, 0));
    return buf;
  }
  static std::vector<std::string> Items(HWND l) {
    std::vector<std::string> out;
    int n = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) out.push_back(ItemText(l, i));
    return out;
  }
  // LB_ADDSTRING returns the place the item really got, which in a sorted list need not be the
  // end; the data must go to that index. Later insertions may move the item, so the returned index
  // is good only until then.
  static int Add(HWND l, LPCSTR s, ULONG_PTR data) {
    int i = (int)SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)s);
    SendMessageA(l, LB_SETITEMDATA, (WPARAM)i, (LPARAM)data);
    return i;
  }
};

TEST_F(ListBoxTest, SortedListKeepsItemDataWithItsItem) {
  HWND l = MakeList(LBS_SORT | LBS_NOTIFY);
  Add(l, "banana", 2);
  Add(l, "Apple", 1);
  Add(l, "中文", 9);
  Add(l, "cherry", 3);
  Add(l, "apple pie", 4);
  // The order ignores case, puts "Apple" before the longer "apple pie", and has the Chinese text
  // after the Latin.
  std::vector<std::string> expected = {"Apple", "apple pie", "banana", "cherry", "中文"};
  EXPECT_EQ(Items(l), expected);
  ULONG_PTR data[] = {1, 4, 2, 3, 9};
  for (int i = 0; i < 5; i++) EXPECT_EQ((ULONG_PTR)SendMessageA(l, LB_GETITEMDATA, (WPARAM)i, 0), data[i]) << i;
  // Inserting by position ignores the sort order.
  EXPECT_EQ(SendMessageA(l, LB_INSERTSTRING, 0, (LPARAM)"zzz"), 0);
  EXPECT_EQ(ItemText(l, 0), "zzz");
  // "zzz" at the top moved "Apple", with its data 1, down to index 1.
  EXPECT_EQ(SendMessageA(l, LB_GETITEMDATA, 1, 0), 1);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMDATA, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(l, LB_SETITEMDATA, 9, 5), LB_ERR);
}

TEST_F(ListBoxTest, SearchingAndSelectingByText) {
  HWND l = MakeList(LBS_NOTIFY);
  for (LPCSTR s : {"alpha", "beta", "Alphabet", "中国", "中文"}) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)s);
  // The search begins after start and wraps round: "alpha" after 0 finds "Alphabet" at 2, and
  // after 2 comes back to 0. A start of -1 covers the list from the top. Without exact, a prefix
  // is enough, which is why "alph" fails only as an exact search.
  struct Case {
    int start;
    LPCSTR text;
    bool exact;
    int found;
  } cases[] = {
      {-1, "ALPHA", false, 0}, {0, "alpha", false, 2},   {2, "alpha", false, 0},   {-1, "alphabet", true, 2},
      {-1, "alph", true, LB_ERR}, {-1, "中", false, 3}, {3, "中", false, 4},      {-1, "中文", true, 4},
      {-1, "gamma", false, LB_ERR},
  };
  for (const Case& c : cases) {
    UINT msg = c.exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING;
    EXPECT_EQ(SendMessageA(l, msg, (WPARAM)c.start, (LPARAM)c.text), c.found) << c.text << " after " << c.start;
  }
  EXPECT_EQ(SendMessageA(l, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)"be"), 1);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1);
  // Programmatic selection does not notify.
  EXPECT_TRUE(Log().Codes(kId).empty());
}

TEST_F(ListBoxTest, DeletingAdjustsTheSelection) {
  HWND l = MakeList(0);
  for (LPCSTR s : {"a", "b", "c", "d"}) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)s);
  SendMessageA(l, LB_SETCURSEL, 2, 0);
  // LB_DELETESTRING returns the number of items left. The selection follows its item, so "c" goes
  // from index 2 to 1, and it is lost when "c" itself is deleted.
  EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(ItemText(l, 1), "c");
  EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 1, 0), 2);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, 5, 0), LB_ERR);
  SendMessageA(l, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(l, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(l, LB_GETTEXTLEN, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, KeyboardMovesTheSelectionAndNotifies) {
  // Only a few of the 21 items fit into a height of 60, so End has to scroll.
  HWND l = MakeList(LBS_NOTIFY, 60);
  for (int i = 0; i < 20; i++) {
    char buf[32];
    snprintf(buf, sizeof(buf), "item %02d", i);
    SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)buf);
  }
  SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)"zebra");
  SetFocus(l);
  Log().Clear();
  // Nothing is selected yet, so the first Down lands on item 0 instead of skipping it.
  Key(VK_DOWN);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 0);
  Key(VK_DOWN);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1);
  Key(VK_END);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 20);
  // The last item was scrolled into view.
  int top = (int)SendMessageA(l, LB_GETTOPINDEX, 0, 0);
  EXPECT_GT(top, 0);
  RECT r;
  SendMessageA(l, LB_GETITEMRECT, 20, (LPARAM)&r);
  RECT cr;
  GetClientRect(l, &cr);
  EXPECT_LE(r.bottom, cr.bottom);
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(l, SB_VERT, &si);
  EXPECT_EQ(si.nPos, top);
  EXPECT_EQ(si.nMax, 20);
  Key(VK_HOME);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 0);
  Key(VK_HOME);  // no change, no notification
  // One change each for Down, Down, End and the first Home.
  std::vector<int> expected(4, LBN_SELCHANGE);
  std::vector<int> codes;
  for (int c : Log().Codes(kId))
    if (c == LBN_SELCHANGE) codes.push_back(c);
  EXPECT_EQ(codes, expected);
  // Type-ahead.
  HeadlessType("z");
  HeadlessRunUntilIdle();
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 20);
  // Lets the type-ahead time run out; otherwise "item 1" would be added to the "z" typed before.
  HeadlessAdvanceClock(2000);
  HeadlessType("item 1");
  HeadlessRunUntilIdle();
  // The numbers have two digits, so "item 01" does not match and the first item that begins with
  // "item 1" is "item 10".
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 10);
}

TEST_F(ListBoxTest, MouseSelectsAndDoubleClickNotifies) {
  HWND l = MakeList(LBS_NOTIFY);
  for (LPCSTR s : {"one", "two", "three"}) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)s);
  RECT r;
  SendMessageA(l, LB_GETITEMRECT, 1, (LPARAM)&r);
  // The low word of the answer is the item, the high word is 0 for a point within the list's items
  // and 1 for one outside.
  LRESULT hit = SendMessageA(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, r.top + 1));
  EXPECT_EQ(LOWORD(hit), 1);
  EXPECT_EQ(HIWORD(hit), 0);
  hit = SendMessageA(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 110));
  EXPECT_EQ(HIWORD(hit), 1);  // below the last item
  Click(l, 5, r.top + 2);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(GetFocus(), l);
  POINT p = Screen(l, 5, r.top + 2);
  HeadlessClick(p.x, p.y);  // second click at once: a double-click
  HeadlessRunUntilIdle();
  std::vector<int> codes = Log().Codes(kId);
  EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_SELCHANGE), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_DBLCLK), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_SETFOCUS), codes.end());
}

TEST_F(ListBoxTest, MultipleAndExtendedSelection) {
  HWND m = MakeList(LBS_MULTIPLESEL);
  for (LPCSTR s : {"a", "b", "c", "d", "e"}) SendMessageA(m, LB_ADDSTRING, 0, (LPARAM)s);
  RECT r0, r2;
  SendMessageA(m, LB_GETITEMRECT, 0, (LPARAM)&r0);
  SendMessageA(m, LB_GETITEMRECT, 2, (LPARAM)&r2);
  Click(m, 5, r0.top + 2);
  // Time must pass between the clicks, or the next one could count as a double-click.
  HeadlessAdvanceClock(1000);
  Click(m, 5, r2.top + 2);
  EXPECT_EQ(SendMessageA(m, LB_GETSELCOUNT, 0, 0), 2);
  HeadlessAdvanceClock(1000);
  Click(m, 5, r0.top + 2);  // toggles off
  // Room for eight indices, more than the five items, so the array cannot be overrun; the call
  // returns how many it filled in.
  int items[8] = {};
  EXPECT_EQ(SendMessageA(m, LB_GETSELITEMS, 8, (LPARAM)items), 1);
  EXPECT_EQ(items[0], 2);
  EXPECT_EQ(SendMessageA(m, LB_SETCURSEL, 1, 0), LB_ERR);  // not for multiple selection
  // An index of -1 applies the state to all items.
  SendMessageA(m, LB_SETSEL, TRUE, -1);
  EXPECT_EQ(SendMessageA(m, LB_GETSELCOUNT, 0, 0), 5);

  HWND x = Make("ListBox", "", LBS_EXTENDEDSEL | WS_BORDER, kId + 1, 200, 10, 150, 120);
  for (LPCSTR s : {"a", "b", "c", "d", "e"}) SendMessageA(x, LB_ADDSTRING, 0, (LPARAM)s);
  SetFocus(x);
  Key(VK_HOME);
  Key(VK_DOWN);  // caret and selection on item 1
  // Shift keeps the anchor at 1 while two Downs take the caret to 3, so items 1, 2 and 3 are
  // selected. Up without Shift then moves the caret to 2 and selects that item alone.
  HeadlessKeyDown(VK_SHIFT);
  HeadlessKeyPress(VK_DOWN);
  HeadlessKeyPress(VK_DOWN);
  HeadlessKeyUp(VK_SHIFT);
  HeadlessRunUntilIdle();
  EXPECT_EQ(SendMessageA(x, LB_GETSELCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(x, LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(SendMessageA(x, LB_GETSEL, 3, 0), 1);
  EXPECT_EQ(SendMessageA(x, LB_GETCARETINDEX, 0, 0), 3);
  EXPECT_EQ(SendMessageA(x, LB_GETANCHORINDEX, 0, 0), 1);
  Key(VK_UP);  // without Shift: one item again
  EXPECT_EQ(SendMessageA(x, LB_GETSELCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(x, LB_GETSEL, 2, 0), 1);
}

TEST_F(ListBoxTest, OwnerDrawFixedMeasuresOnceAndDrawsVisibleItems) {
  // LBS_NOINTEGRALHEIGHT keeps the list from trimming its height to whole rows, and the number of
  // rows drawn below depends on that height.
  HWND l = MakeList(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 100);
  // With a fixed height the owner is asked once, before there are any items.
  ASSERT_EQ(Log().Count(WM_MEASUREITEM), 1);
  EXPECT_EQ(Log().events[0].id, kId);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0), 20);
  for (ULONG_PTR d = 100; d < 110; d++) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)d);
  // Without LBS_HASSTRINGS the "string" is the item data.
  EXPECT_EQ(SendMessageA(l, LB_GETITEMDATA, 3, 0), 103);
  ULONG_PTR got = 0;
  // For items without strings LB_GETTEXT copies the data value itself, so the buffer must hold a
  // ULONG_PTR and the length returned is its size.
  EXPECT_EQ(SendMessageA(l, LB_GETTEXT, 3, (LPARAM)&got), (LRESULT)sizeof(ULONG_PTR));
  EXPECT_EQ(got, 103u);
  // The value to find is passed directly too: 105 is the sixth item, index 5.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRING, (WPARAM)-1, 105), 5);
  Log().Clear();
  InvalidateRect(l, nullptr, TRUE);
  UpdateWindow(l);
  // 100 pixels / 20 per item: five visible items, drawn in order.
  std::vector<int> drawn;
  for (const Event& e : Log().events)
    if (e.msg == WM_DRAWITEM) {
      EXPECT_EQ(e.from, l);
      EXPECT_EQ(e.extra, (UINT)ODA_DRAWENTIRE);
      drawn.push_back(e.code);
    }
  std::vector<int> expected = {0, 1, 2, 3, 4};
  EXPECT_EQ(drawn, expected);
  // Deleting items tells the owner, with the item data.
  SendMessageA(l, LB_DELETESTRING, 0, 0);
  SendMessageA(l, LB_RESETCONTENT, 0, 0);
  // One deletion came from LB_DELETESTRING and nine from LB_RESETCONTENT, in item order, so the
  // values run from 100 to 109.
  ASSERT_EQ(Log().deleted.size(), 10u);
  EXPECT_EQ(Log().deleted[0], 100u);
  EXPECT_EQ(Log().deleted[9], 109u);
}

TEST_F(ListBoxTest, OwnerDrawVariableMeasuresEachItem) {
  // Has to be in place before the items are added, because each one is measured on insertion. The
  // heights come out as 10, 15 and 20.
  Log().measure = [](const MEASUREITEMSTRUCT* mi) { return 10 + mi->itemID * 5; };
  HWND l = MakeList(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 200);
  for (LPCSTR s : {"a", "b", "c"}) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)s);
  EXPECT_EQ(Log().Count(WM_MEASUREITEM), 3);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0), 10);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 2, 0), 20);
  RECT r;
  SendMessageA(l, LB_GETITEMRECT, 2, (LPARAM)&r);
  // Items 0 and 1 take 10 + 15 = 25 pixels, so item 2 spans 25 to 45.
  EXPECT_EQ(r.top, 25);
  EXPECT_EQ(r.bottom, 45);
  EXPECT_EQ(ItemText(l, 1), "b");
}

TEST_F(ListBoxTest, SortedOwnerDrawWithoutStringsAsksTheOwnerToCompare) {
  HWND l = MakeList(LBS_OWNERDRAWFIXED | LBS_SORT);
  // These numbers are item data, not text, so the list cannot order them itself and sends
  // WM_COMPAREITEM to the owner.
  for (ULONG_PTR d : {30, 10, 20, 40}) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)d);
  EXPECT_GT(Log().Count(WM_COMPAREITEM), 0);
  ULONG_PTR expected[] = {10, 20, 30, 40};
  for (int i = 0; i < 4; i++) EXPECT_EQ((ULONG_PTR)SendMessageA(l, LB_GETITEMDATA, (WPARAM)i, 0), expected[i]);
  // Destroying the list deletes its items.
  DestroyWindow(l);
  EXPECT_EQ(Log().deleted.size(), 4u);
}

// A bar shows only while something lies outside the list: the rows below its height for the
// vertical bar, the horizontal extent beyond its width for the horizontal one (each bar
// narrows the room for the other); LBS_DISABLENOSCROLL keeps both, disabled.
TEST_F(ListBoxTest, ScrollBarsShowOnlyWhenNeeded) {
  struct Case {
    int items;
    int extent;
    DWORD style;
    bool vert, horz;
  } cases[] = {
      {3, 0, 0, false, false},  {3, 100, 0, false, false}, {40, 0, 0, true, false},
      {3, 400, 0, false, true}, {40, 400, 0, true, true},  {3, 0, LBS_DISABLENOSCROLL, true, true},
  };
  for (const Case& c : cases) {
    // Both scroll bar styles are requested in every case. The list adds or removes the bits as it
    // needs, so reading the style back tells which bars show.
    HWND l = Make("ListBox", "", c.style | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_HSCROLL, kId, 10, 10, 150,
                  120);
    for (int i = 0; i < c.items; i++) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM) "中文");
    if (c.extent) SendMessageA(l, LB_SETHORIZONTALEXTENT, (WPARAM)c.extent, 0);
    DWORD s = (DWORD)GetWindowLongA(l, GWL_STYLE);
    EXPECT_EQ((s & WS_VSCROLL) != 0, c.vert) << c.items << " items, extent " << c.extent;
    EXPECT_EQ((s & WS_HSCROLL) != 0, c.horz) << c.items << " items, extent " << c.extent;
    DestroyWindow(l);
  }
  // Emptying the list and dropping the extent takes both bars away again.
  HWND l = Make("ListBox", "", LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_HSCROLL, kId, 10, 10, 150, 120);
  for (int i = 0; i < 40; i++) SendMessageA(l, LB_ADDSTRING, 0, (LPARAM) "x");
  SendMessageA(l, LB_SETHORIZONTALEXTENT, 400, 0);
  SendMessageA(l, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
  RECT rc;
  GetClientRect(l, &rc);
  // The furthest position is the extent less the visible width, so that the right end of the rows
  // meets the edge of the list.
  EXPECT_EQ(GetScrollPos(l, SB_HORZ), 400 - rc.right);
  SendMessageA(l, LB_RESETCONTENT, 0, 0);
  // Emptying the list does not cover the extent, which is a setting of its own and has to be reset
  // separately.
  SendMessageA(l, LB_SETHORIZONTALEXTENT, 0, 0);
  EXPECT_EQ(GetWindowLongA(l, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
  EXPECT_EQ(GetScrollPos(l, SB_HORZ), 0);
}

// A row is the font's full height with its leading; a face without any (the Song face, whose
// Chinese glyphs fill the whole cell) gets a pixel above and below, in a list box and in a
// combo box's list alike.
TEST_F(ListBoxTest, RowsLeaveRoomAroundTheCharacters) {
  struct Case {
    const char* face;
    int height;
  } cases[] = {{"宋体", -12}, {"宋体", -16}, {"黑体", -14}, {"MS Shell Dlg", -11}, {"Times New Roman", -12}};
  for (const Case& c : cases) {
    LOGFONTA lf{};
    // A negative height gives the size of the characters without internal leading; a positive one
    // would be that of the whole cell.
    lf.lfHeight = c.height;
    lf.lfCharSet = GB2312_CHARSET;
    strcpy(lf.lfFaceName, c.face);
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The old font goes back before the DC is released, so that the new one is no longer selected
    // anywhere when it is deleted.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int expected = (int)(tm.tmHeight + tm.tmExternalLeading);
    // Fewer than two pixels of leading in total leaves the characters touching, so the row is the
    // cell plus two: a 12 pixel face without leading gives 14 instead of 12.
    if (tm.tmInternalLeading + tm.tmExternalLeading < 2) expected = (int)tm.tmHeight + 2;
    HWND l = MakeList(LBS_NOTIFY);
    SendMessageA(l, WM_SETFONT, (WPARAM)font, FALSE);
    SendMessageA(l, LB_ADDSTRING, 0, (LPARAM) "中文");
    EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0), expected) << c.face << " " << c.height;
    HWND combo = Make("ComboBox", "", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL, kId + 1, 10, 140, 150, 200);
    SendMessageA(combo, WM_SETFONT, (WPARAM)font, FALSE);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), expected) << c.face << " " << c.height;
    DestroyWindow(combo);
    DestroyWindow(l);
    // WM_SETFONT does not pass ownership, so the font must outlive both controls and is deleted
    // after them.
    DeleteObject(font);
  }
}

TEST_F(ListBoxTest, ColourMessageBrushFillsTheBackground) {
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  // The parent hands back this brush for WM_CTLCOLORLISTBOX; it is set before creation so that the
  // first painting already uses it.
  Log().ctlColorBrush = green;
  Log().ctlColorMsg = WM_CTLCOLORLISTBOX;
  HWND l = MakeList(0);
  SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)"x");
  UpdateWindow(l);
  // The single item takes up only the top row, so this point lies on empty background that the
  // brush alone has to fill.
  POINT p = Screen(l, 60, 80);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), RGB(0, 200, 0));
  // The list goes first, since it could still ask for the brush as long as it exists.
  DestroyWindow(l);
  DeleteObject(green);
}

}  // namespace

}  // namespace listbox_test
