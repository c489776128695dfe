// Combo boxes: the dropped list (keyboard, mouse, placement), notification order, the edit
// part, item data and sorting, owner-drawn items, simple combos.
#include "tests/support/platform/controls/ctl_test_util.h"

namespace combobox_test {

using namespace ctltest;

namespace {

// Log().Codes(kId) and Choices() find a combo's notifications by this id, so a second control in
// the same test needs another one, as with kId + 1, kId + 2 and 99 below.
constexpr int kId = 30;

// Shared base of the combo tests. A test builds its combo with MakeCombo or Make, clears the log
// once the setup is done, drives the control by keys, clicks or messages, and then compares the
// state read back through CB_ messages with the notifications logged since the clear. Leaving out
// the clear would mix notifications from the setup, such as those for focus, into the expected
// sequence.
class ComboTest : public ControlTest {
 protected:
  // Adds the five strings in the order given, so without CBS_SORT in the style their indexes are
  // fixed: 红色 0, 绿色 1, 蓝色 2, 黄色 3, 黑色 4. Tests rely on these numbers. The height h covers the
  // combo with its list dropped, not just the selection field.
  HWND MakeCombo(DWORD style, int x = 10, int y = 10, int h = 150) {
    HWND c = Make("ComboBox", "", style | WS_VSCROLL | WS_TABSTOP, kId, x, y, 150, h);
    for (LPCSTR s : {"红色", "绿色", "蓝色", "黄色", "黑色"}) SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)s);
    return c;
  }
  static HWND ListOf(HWND c) {
    COMBOBOXINFO info{};
    // GetComboBoxInfo requires cbSize to be filled in before the call.
    info.cbSize = sizeof(info);
    EXPECT_TRUE(GetComboBoxInfo(c, &info));
    return info.hwndList;
  }
  // The result of the call is not checked here. The structure starts zeroed, so callers that need
  // an edit assert that the handle is not null.
  static HWND EditOf(HWND c) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(c, &info);
    return info.hwndItem;
  }
  // The notifications of the combo without the focus ones.
  static std::vector<int> Choices() {
    std::vector<int> out;
    // The edit codes are dropped too, so what remains is only the course of dropping, choosing and
    // closing, in the order logged. A test about typing has to read Log().Codes(kId) itself.
    for (int c : Log().Codes(kId))
      if (c != CBN_SETFOCUS && c != CBN_KILLFOCUS && c != CBN_EDITCHANGE && c != CBN_EDITUPDATE) out.push_back(c);
    return out;
  }
};

TEST_F(ComboTest, KeyboardChoiceNotifiesInOrder) {
  HWND c = MakeCombo(CBS_DROPDOWNLIST);
  // Starts from a known item, so that the single Down below moves from 0 to 1. Setting the
  // selection by message sends no CBN_SELCHANGE.
  SendMessageA(c, CB_SETCURSEL, 0, 0);
  SetFocus(c);
  HeadlessRunUntilIdle();
  // Clearing after the focus has settled keeps only what the keys cause.
  Log().Clear();
  DialogKey(VK_F4);
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(IsWindowVisible(ListOf(c)));
  DialogKey(VK_DOWN);
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
  DialogKey(VK_RETURN);  // the combo keeps Enter from the dialog while dropped
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(ListOf(c)));
  // The selection change is reported while the list is still open, as Down moves the highlight.
  // Enter then confirms it with CBN_SELENDOK, and that comes before CBN_CLOSEUP.
  std::vector<int> expected = {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP};
  EXPECT_EQ(Choices(), expected);
  EXPECT_EQ(Text(c), "绿色");
  // No IDOK reached the parent.
  for (const Event& e : Log().events) EXPECT_FALSE(e.msg == WM_COMMAND && e.id == IDOK);
}

TEST_F(ComboTest, EscapeAndAltArrowsClose) {
  HWND c = MakeCombo(CBS_DROPDOWNLIST);
  SetFocus(c);
  Log().Clear();
  // Alt has to be down while Down is pressed, so the keys are sent one by one and the messages are
  // run only after Alt is released.
  HeadlessKeyDown(VK_MENU);
  HeadlessKeyPress(VK_DOWN);
  HeadlessKeyUp(VK_MENU);
  DialogRun();
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  DialogKey(VK_ESCAPE);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // Nothing was highlighted between opening and Escape, so there is no CBN_SELCHANGE, and the
  // cancel code takes the place of CBN_SELENDOK.
  std::vector<int> expected = {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP};
  EXPECT_EQ(Choices(), expected);
  // Escape did not reach the dialog as IDCANCEL.
  for (const Event& e : Log().events) EXPECT_FALSE(e.msg == WM_COMMAND && e.id == IDCANCEL);
}

TEST_F(ComboTest, ArrowsInAClosedListChangeTheSelection) {
  HWND c = MakeCombo(CBS_DROPDOWNLIST);
  SetFocus(c);
  Log().Clear();
  DialogKey(VK_DOWN);
  DialogKey(VK_DOWN);
  DialogKey(VK_UP);
  // A new combo has no selection (-1), so the first Down goes to 0, the second to 1, and Up
  // returns to 0.
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 0);
  // Each of the three keys moves the selection and so reports once. No drop or close codes appear,
  // because the list never opens.
  EXPECT_EQ(Choices(), std::vector<int>(3, CBN_SELCHANGE));
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // Type-ahead picks by the first character.
  SendMessageA(c, CB_RESETCONTENT, 0, 0);
  // The old items are gone after the reset, so these get indexes 0 to 2 and "c" can only match
  // "cherry" at 2.
  for (LPCSTR s : {"apple", "banana", "cherry"}) SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)s);
  HeadlessType("c");
  DialogRun();
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboTest, MouseChoiceFromTheDroppedList) {
  HWND c = MakeCombo(CBS_DROPDOWNLIST);
  RECT cr;
  GetWindowRect(c, &cr);
  // The combo was created 150 high, but that height includes the dropped list. The window itself
  // keeps only the field.
  EXPECT_LT(cr.bottom - cr.top, 40);  // only the selection field stays
  Log().Clear();
  Click(c, 20, 5);
  ASSERT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  HWND list = ListOf(c);
  RECT lr;
  GetWindowRect(list, &lr);
  EXPECT_EQ(lr.top, cr.bottom);  // below the combo
  EXPECT_EQ(lr.left, cr.left);
  RECT ir;
  // The item rectangle is in the list's client coordinates, the same ones Click takes for that
  // window. Two pixels below the item's top is inside item 2.
  SendMessageA(list, LB_GETITEMRECT, 2, (LPARAM)&ir);
  Click(list, 10, ir.top + 2);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  std::vector<int> expected = {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP};
  EXPECT_EQ(Choices(), expected);
  // The mouse capture held for the dropped list must be given up on closing, or later clicks would
  // go to the wrong window.
  EXPECT_EQ(GetCapture(), nullptr);
  // A click elsewhere closes without a choice.
  Log().Clear();
  // The next click hits the same point as the first one. Moving the clock on by a second keeps the
  // two apart in time.
  HeadlessAdvanceClock(1000);
  Click(c, 20, 5);
  ASSERT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  Click(parent, 390, 290);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // Item 2 is still the choice from the first half of the test, so cancelling leaves the earlier
  // selection alone.
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  expected = {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP};
  EXPECT_EQ(Choices(), expected);
}

TEST_F(ComboTest, ListOpensAboveWhenNoRoomBelow) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoA(MonitorFromWindow(parent, MONITOR_DEFAULTTONEAREST), &mi);
  // The parent is put in the last 60 pixels of the work area. With the combo 10 pixels down inside
  // it, less than 50 pixels remain below, too few for a list from a combo 150 high, so the list
  // has to open upwards.
  SetWindowPos(parent, nullptr, 100, mi.rcWork.bottom - 60, 400, 60, SWP_NOZORDER);
  HWND c = MakeCombo(CBS_DROPDOWNLIST, 10, 10, 150);
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  RECT cr, lr;
  GetWindowRect(c, &cr);
  GetWindowRect(ListOf(c), &lr);
  EXPECT_EQ(lr.bottom, cr.top);
  EXPECT_GE(lr.top, mi.rcWork.top);
  SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(ListOf(c)));
}

TEST_F(ComboTest, DropDownEditPart) {
  HWND c = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
  HWND e = EditOf(c);
  ASSERT_NE(e, nullptr);
  SetFocus(c);
  // Focus given to the combo is passed on to its edit, so the combo's own handle is not what
  // GetFocus returns.
  EXPECT_EQ(GetFocus(), e);
  Log().Clear();
  HeadlessType("紫");
  DialogRun();
  EXPECT_EQ(Text(c), "紫");
  std::vector<int> edits;
  // Choices() filters out just these two codes, so they are collected from the full log here.
  // CBN_EDITUPDATE has to come before CBN_EDITCHANGE.
  for (int code : Log().Codes(kId))
    if (code == CBN_EDITUPDATE || code == CBN_EDITCHANGE) edits.push_back(code);
  std::vector<int> expected = {CBN_EDITUPDATE, CBN_EDITCHANGE};
  EXPECT_EQ(edits, expected);
  // Selecting an item sets the edit's text without edit notifications.
  Log().Clear();
  SendMessageA(c, CB_SETCURSEL, 3, 0);
  EXPECT_EQ(Text(c), "黄色");
  EXPECT_TRUE(Log().Codes(kId).empty());
  // Dropping picks the item matching the text.
  SetWindowTextA(c, "蓝色");
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  DialogKey(VK_DOWN);
  EXPECT_EQ(Text(c), "黄色");
  DialogKey(VK_RETURN);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // Edit selection and limit.
  EXPECT_TRUE(SendMessageA(c, CB_SETEDITSEL, 0, MAKELPARAM(0, 2)));
  EXPECT_EQ(SendMessageA(c, CB_GETEDITSEL, 0, 0), MAKELONG(0, 2));
  SendMessageA(c, CB_LIMITTEXT, 4, 0);
  SetWindowTextA(c, "");
  // Six characters are typed against a limit of 4, so "ef" is refused.
  HeadlessType("abcdef");
  DialogRun();
  EXPECT_EQ(Text(c), "abcd");
  // The focus leaving the combo is reported once.
  Log().Clear();
  // Its id differs from kId, so its own notifications cannot show up in the check below.
  HWND other = Make("Button", "x", BS_PUSHBUTTON, 99, 200, 200, 50, 20);
  SetFocus(other);
  EXPECT_EQ(Log().Codes(kId), std::vector<int>{CBN_KILLFOCUS});
}

// Tab and Shift+Tab in a dialog leave the edit of a drop-down combo for the neighbouring
// controls, as from any control: the keyboard is in the combo's edit, a child of the combo and
// not itself one of the dialog's controls (a find-and-replace dialog: the text typed after Tab
// belongs in the second box, not over the first).
TEST_F(ComboTest, TabLeavesTheEditOfADropDownComboForTheNextControl) {
  // The controls are created in the order Tab should visit them: first, second, button.
  HWND first = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL, 10, 10);
  HWND second = Make("ComboBox", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, kId + 1, 10, 40, 150, 150);
  HWND button = Make("Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, kId + 2, 200, 10, 60, 20);
  ASSERT_NE(EditOf(first), nullptr);
  ASSERT_NE(EditOf(second), nullptr);
  SetFocus(first);
  ASSERT_EQ(GetFocus(), EditOf(first));
  // Text typed before and after Tab shows where the keys really go. If Tab stayed in the first
  // edit, "XY" would land there and spoil "abc".
  HeadlessType("abc");
  DialogKey(VK_TAB);
  EXPECT_EQ(GetFocus(), EditOf(second));
  HeadlessType("XY");
  DialogRun();
  EXPECT_EQ(Text(first), "abc");
  EXPECT_EQ(Text(second), "XY");
  DialogKey(VK_TAB);
  EXPECT_EQ(GetFocus(), button);
  // Back again with Shift held.
  HeadlessKeyDown(VK_SHIFT);
  DialogKey(VK_TAB);
  EXPECT_EQ(GetFocus(), EditOf(second));
  DialogKey(VK_TAB);
  HeadlessKeyUp(VK_SHIFT);
  DialogRun();
  EXPECT_EQ(GetFocus(), EditOf(first));
  EXPECT_EQ(Text(first), "abc");
  EXPECT_EQ(Text(second), "XY");
}

TEST_F(ComboTest, SortedItemsWithData) {
  HWND c = Make("ComboBox", "", CBS_DROPDOWNLIST | CBS_SORT, kId, 10, 10, 150, 150);
  int order[3];
  order[0] = (int)SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)"pear");
  // The data is set straight after each insertion because the returned index holds only until the
  // next one. "pear" is added at 0, is pushed to 1 by "Apple" and to 2 by "mango", and its data
  // moves with it.
  SendMessageA(c, CB_SETITEMDATA, (WPARAM)order[0], 3);
  order[1] = (int)SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)"Apple");
  SendMessageA(c, CB_SETITEMDATA, (WPARAM)order[1], 1);
  order[2] = (int)SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)"mango");
  SendMessageA(c, CB_SETITEMDATA, (WPARAM)order[2], 2);
  EXPECT_EQ(order[1], 0);
  EXPECT_EQ(order[2], 1);
  for (int i = 0; i < 3; i++) EXPECT_EQ(SendMessageA(c, CB_GETITEMDATA, (WPARAM)i, 0), i + 1);
  char buf[32];
  EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 2, (LPARAM)buf), 4);
  EXPECT_STREQ(buf, "pear");
  EXPECT_EQ(SendMessageA(c, CB_GETLBTEXTLEN, 1, 0), 5);
  // A start of -1 searches from the top. The exact search needs the whole string but ignores case;
  // CB_FINDSTRING and CB_SELECTSTRING accept a prefix.
  EXPECT_EQ(SendMessageA(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"MANGO"), 1);
  EXPECT_EQ(SendMessageA(c, CB_FINDSTRING, (WPARAM)-1, (LPARAM)"ap"), 0);
  EXPECT_EQ(SendMessageA(c, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"pe"), 2);
  EXPECT_EQ(Text(c), "pear");
  // An index past the end returns CB_ERR and also clears the selection that CB_SELECTSTRING made.
  EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 7, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
  SendMessageA(c, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 0);
  RECT dr, wr;
  SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dr);
  GetWindowRect(c, &wr);
  // The dropped rectangle spans the field and the list together, so it has the height of 150 given
  // at creation and starts at the combo's own top.
  EXPECT_EQ(dr.bottom - dr.top, 150);
  EXPECT_EQ(dr.top, wr.top);
}

TEST_F(ComboTest, OwnerDrawFixedMeasuresFieldAndItemsAndDrawsInTheCombosName) {
  // Must be set before the combo is created, since WM_MEASUREITEM is sent during creation.
  Log().measureHeight = 24;
  HWND c = Make("ComboBox", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, kId, 10, 10, 150, 200);
  std::vector<int> measured;
  for (const Event& e : Log().events)
    if (e.msg == WM_MEASUREITEM) measured.push_back(e.code);
  EXPECT_NE(std::find(measured.begin(), measured.end(), -1), measured.end());  // the selection field
  EXPECT_NE(std::find(measured.begin(), measured.end(), 0), measured.end());   // the list items
  EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0), 24);
  EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, (WPARAM)-1, 0), 24);
  // With owner drawing and no CBS_HASSTRINGS, the lParam is stored as the item's data and not read
  // as a string, so the item at index 2 holds 2.
  for (ULONG_PTR k = 0; k < 4; k++) SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)k);
  EXPECT_EQ(SendMessageA(c, CB_GETITEMDATA, 2, 0), 2);
  SendMessageA(c, CB_SETCURSEL, 2, 0);
  Log().Clear();
  // The field is painted before the list is dropped, which fixes the order checked below: the
  // selected item 2 comes first.
  UpdateWindow(c);
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  UpdateWindow(ListOf(c));
  HeadlessRunUntilIdle();
  std::vector<int> drawn;
  for (const Event& e : Log().events)
    if (e.msg == WM_DRAWITEM) {
      EXPECT_EQ(e.from, c);  // items are drawn in the combo's name
      EXPECT_EQ(e.id, kId);
      drawn.push_back(e.code);
    }
  // Guards both drawn[0] and begin() + 1 below. The search for item 3 skips the first entry, as
  // that belongs to the field.
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0], 2);  // the selection field first
  EXPECT_NE(std::find(drawn.begin() + 1, drawn.end(), 3), drawn.end());
  SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
  DestroyWindow(c);
  // Destroying the combo reports a deletion for each of the four items, including the one whose
  // data is 0.
  EXPECT_EQ(Log().deleted.size(), 4u);
}

TEST_F(ComboTest, SimpleComboShowsItsListAlways) {
  HWND c = MakeCombo(CBS_SIMPLE);
  HWND list = ListOf(c);
  EXPECT_TRUE(IsWindowVisible(list));
  // The list is a child inside the combo here, so it has no open or closed state: CB_SHOWDROPDOWN
  // leaves CB_GETDROPPEDSTATE false.
  EXPECT_EQ(GetParent(list), c);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  RECT ir;
  SendMessageA(list, LB_GETITEMRECT, 1, (LPARAM)&ir);
  Log().Clear();
  Click(list, 10, ir.top + 2);
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(c), "绿色");
  std::vector<int> codes = Log().Codes(kId);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
}

TEST_F(ComboTest, DroppedListScrollsAndFollowsTyping) {
  HWND c = Make("ComboBox", "", CBS_DROPDOWN | WS_VSCROLL, kId, 10, 10, 150, 100);
  for (int i = 0; i < 30; i++) {
    char buf[32];
    // The two-digit numbering matters for the typing below: items 0 to 19 begin with 项目0 or 项目1,
    // so the first match for 项目2 is index 20 and not 2.
    snprintf(buf, sizeof(buf), "项目%02d", i);
    SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)buf);
  }
  SetFocus(c);
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = ListOf(c);
  // A press on the list's down arrow scrolls it and leaves it dropped.
  RECT wr;
  GetWindowRect(list, &wr);
  POINT arrow{wr.right - 5, wr.bottom - 5};
  // The release is set up before the press and arrives from the idle callback, while the press is
  // being handled. Otherwise the button would stay down on the arrow.
  HeadlessOnIdle([&](int) { HeadlessMouseUp(arrow.x, arrow.y); });
  HeadlessMouseDown(arrow.x, arrow.y);
  HeadlessRunUntilIdle();
  EXPECT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetCapture(), c);
  // Typing highlights the first match; Enter chooses it.
  Log().Clear();
  HeadlessType("项目2");
  DialogRun();
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 20);
  DialogKey(VK_RETURN);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Text(c), "项目2");
  std::vector<int> codes = Choices();
  // Guards the index size() - 2, which would wrap round on a shorter list. Only the last two codes
  // are fixed here, whatever the typing reported before them.
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], CBN_SELENDOK);
  EXPECT_EQ(codes.back(), CBN_CLOSEUP);
}

}  // namespace

}  // namespace combobox_test
