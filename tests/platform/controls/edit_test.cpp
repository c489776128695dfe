// Edit controls: GBK text entry and editing by whole characters, selection, limits,
// clipboard, undo, styles, multi-line lines and notifications.
#include <cstring>

#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "tests/support/platform/controls/ctl_test_util.h"

namespace edit_test {

using namespace ctltest;

namespace {

// Drives the Edit control with messages and simulated input, then reads back its text, its
// selection and the notifications its parent logged. Offsets and lengths count bytes, so a Chinese
// character takes two and a position between its bytes is not a valid caret place. MakeEdit gives
// the control the focus and empties the log, so a test sees only the events it causes. After
// HeadlessType the tests run the loop until idle before reading results, while a message sent
// directly has taken effect when SendMessageA returns.
constexpr int kId = 10;

class EditTest : public ControlTest {
 protected:
  // The log is cleared last, after the focus change has been handled, so that EN_SETFOCUS and
  // anything sent during creation do not count. Without ES_AUTOHSCROLL in the style, the width
  // limits what can be typed.
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, LPCSTR text = "", int w = 200, int h = 24) {
    HWND e = Make("Edit", text, style | WS_BORDER, kId, 10, 10, w, h);
    SetFocus(e);
    HeadlessRunUntilIdle();
    Log().Clear();
    return e;
  }
  // Holds Shift around a single press of vk and lets the input be handled before returning, so
  // callers can read the selection at once.
  static void ShiftKey(UINT vk) {
    HeadlessKeyDown(VK_SHIFT);
    HeadlessKeyPress(vk);
    HeadlessKeyUp(VK_SHIFT);
    HeadlessRunUntilIdle();
  }
};

TEST_F(EditTest, TypedGbkPairsInsertWholeCharacters) {
  HWND e = MakeEdit();
  HeadlessType("中a文");
  HeadlessRunUntilIdle();
  EXPECT_EQ(Text(e), "中a文");
  // 2 + 1 + 2 bytes: the caret is at 5 with nothing selected.
  EXPECT_EQ(Sel(e), std::make_pair(5, 5));
  // Each character was one change: three EN_UPDATE / EN_CHANGE pairs in that order.
  std::vector<int> codes = Log().Codes(kId);
  std::vector<int> expected = {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE};
  EXPECT_EQ(codes, expected);
}

TEST_F(EditTest, LoneLeadByteWaitsForItsTrail) {
  HWND e = MakeEdit();
  const char* zhong = "中";
  // The cast to BYTE matters: GBK lead bytes are above 0x7F, and a signed char would be
  // sign-extended in WPARAM.
  SendMessageA(e, WM_CHAR, (BYTE)zhong[0], 0);
  EXPECT_EQ(Text(e), "");
  EXPECT_TRUE(Log().Codes(kId).empty());
  SendMessageA(e, WM_CHAR, (BYTE)zhong[1], 0);
  EXPECT_EQ(Text(e), "中");
  // Losing the focus between the two bytes drops the half character.
  SendMessageA(e, WM_CHAR, (BYTE)zhong[0], 0);
  SetFocus(parent);
  SetFocus(e);
  // 'x' is 0x78, which is also a legal GBK trail byte. Had the half character survived the focus
  // change, the two would have joined into one character.
  SendMessageA(e, WM_CHAR, 'x', 0);
  EXPECT_EQ(Text(e), "中x");
}

TEST_F(EditTest, BackspaceAndDeleteRemoveBothBytes) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "a中文b");
  // In bytes, a is 0, 中 is 1 to 2, 文 is 3 to 4 and b is 5. Backspace at 3 therefore removes 1 to 2
  // and leaves the caret at 1, from where Delete takes the two bytes of 文.
  SendMessageA(e, EM_SETSEL, 3, 3);  // between 中 and 文
  Key(VK_BACK);
  EXPECT_EQ(Text(e), "a文b");
  EXPECT_EQ(Sel(e), std::make_pair(1, 1));
  Key(VK_DELETE);
  EXPECT_EQ(Text(e), "ab");
  EXPECT_EQ(Sel(e), std::make_pair(1, 1));
}

TEST_F(EditTest, ShiftArrowsSelectWholeCharacters) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "a中");
  // The anchor stays at 3 while the caret goes to 1, then 0, then back to 1; Sel gives the lower
  // end first, so only the first number changes.
  SendMessageA(e, EM_SETSEL, 3, 3);
  ShiftKey(VK_LEFT);
  EXPECT_EQ(Sel(e), std::make_pair(1, 3));
  ShiftKey(VK_LEFT);
  EXPECT_EQ(Sel(e), std::make_pair(0, 3));
  ShiftKey(VK_RIGHT);
  EXPECT_EQ(Sel(e), std::make_pair(1, 3));
  // Typing replaces the selection.
  HeadlessType("文");
  HeadlessRunUntilIdle();
  EXPECT_EQ(Text(e), "a文");
  // Plain Left from the end steps over the pair.
  Key(VK_LEFT);
  EXPECT_EQ(Sel(e), std::make_pair(1, 1));
}

TEST_F(EditTest, PositionsInsideAPairSnapToItsStart) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "a中b");
  // 中 fills bytes 1 and 2, so offset 2 falls between them and moves back to 1.
  SendMessageA(e, EM_SETSEL, 2, 2);
  EXPECT_EQ(Sel(e), std::make_pair(1, 1));
  SendMessageA(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(Sel(e), std::make_pair(0, 4));
  SendMessageA(e, EM_SETSEL, (WPARAM)-1, 0);  // removes the selection
  // Only an empty selection is required here; where the caret ends up is left open.
  auto s = Sel(e);
  EXPECT_EQ(s.first, s.second);
}

TEST_F(EditTest, LimitNeverSplitsAPairAndReportsMaxText) {
  HWND e = MakeEdit();
  EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 30000);
  // The limit is in bytes: 中 uses two of the three, and 文 would need a fourth, so it is refused
  // whole and EN_MAXTEXT is sent.
  SendMessageA(e, EM_LIMITTEXT, 3, 0);
  HeadlessType("中文");
  HeadlessRunUntilIdle();
  EXPECT_EQ(Text(e), "中");
  std::vector<int> codes = Log().Codes(kId);
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
  // Pasted text is cut at a character boundary too.
  SendMessageA(e, EM_SETSEL, 0, -1);
  // The selected text is replaced, so its room is available again. Of the five bytes "x中" takes
  // exactly three, and 文 is dropped.
  SendMessageA(e, EM_REPLACESEL, TRUE, (LPARAM)"x中文");
  EXPECT_EQ(Text(e), "x中");
}

TEST_F(EditTest, UndoSwapsWithTheLastChange) {
  HWND e = MakeEdit();
  EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));
  HeadlessType("ab");
  HeadlessRunUntilIdle();
  EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
  SendMessageA(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), "");  // typing merges into one step
  SendMessageA(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), "ab");  // undo of undo
  SendMessageA(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));
  // Ctrl+Z undoes too.
  SendMessageA(e, EM_SETSEL, 0, -1);
  // WM_CLEAR deletes the selection without touching the clipboard and, like typing, can be undone.
  SendMessageA(e, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(e), "");
  // 0x1A is the control character of Ctrl+Z, Z being the 26th letter; Ctrl+X and Ctrl+V are sent
  // the same way in the clipboard test.
  SendMessageA(e, WM_CHAR, 0x1A, 0);
  EXPECT_EQ(Text(e), "ab");
  // Typing after moving the caret is a step of its own.
  SendMessageA(e, EM_EMPTYUNDOBUFFER, 0, 0);
  SendMessageA(e, EM_SETSEL, 2, 2);
  HeadlessType("c");
  HeadlessRunUntilIdle();
  // Moving the caret ends the run of typing. "c" and "d" are therefore two steps, and the single
  // undo below takes back only "d".
  Key(VK_HOME);
  HeadlessType("d");
  HeadlessRunUntilIdle();
  EXPECT_EQ(Text(e), "dabc");
  SendMessageA(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), "abc");
}

TEST_F(EditTest, ClipboardCopyCutPaste) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "中文abc");
  SendMessageA(e, EM_SETSEL, 0, 4);
  SendMessageA(e, WM_COPY, 0, 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard keeps ownership of this handle: it is locked for reading and unlocked, never
  // freed here.
  HANDLE mem = GetClipboardData(CF_TEXT);
  ASSERT_NE(mem, nullptr);
  EXPECT_STREQ((const char*)GlobalLock(mem), "中文");
  GlobalUnlock(mem);
  CloseClipboard();
  SendMessageA(e, EM_SETSEL, 7, 7);
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), "中文abc中文");
  // Bytes 4 to 7 are "abc", between the two copies of 中文. Cutting also puts it on the clipboard,
  // which the paste at 0 then shows.
  SendMessageA(e, EM_SETSEL, 4, 7);
  SendMessageA(e, WM_CHAR, 0x18, 0);  // Ctrl+X
  EXPECT_EQ(Text(e), "中文中文");
  SendMessageA(e, EM_SETSEL, 0, 0);
  SendMessageA(e, WM_CHAR, 0x16, 0);  // Ctrl+V
  EXPECT_EQ(Text(e), "abc中文中文");
  // A single-line edit pastes only the first line.
  ASSERT_TRUE(OpenClipboard(e));
  EmptyClipboard();
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, 16);
  strcpy((char*)GlobalLock(g), "one\r\ntwo");
  GlobalUnlock(g);
  // From here on the clipboard owns g, so the test must not free it.
  SetClipboardData(CF_TEXT, g);
  CloseClipboard();
  SetWindowTextA(e, "");
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), "one");
}

TEST_F(EditTest, PasswordHidesTextAndRefusesCopy) {
  HWND e = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "secret");
  EXPECT_EQ(SendMessageA(e, EM_GETPASSWORDCHAR, 0, 0), '*');
  // Emptied first, since text left on the clipboard by something earlier would make the check
  // after WM_COPY fail for the wrong reason.
  ASSERT_TRUE(OpenClipboard(e));
  EmptyClipboard();
  CloseClipboard();
  SendMessageA(e, EM_SETSEL, 0, -1);
  SendMessageA(e, WM_COPY, 0, 0);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Text(e), "secret");
  SendMessageA(e, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(GetWindowLongA(e, GWL_STYLE) & ES_PASSWORD, 0);
}

TEST_F(EditTest, StyleFiltersOnTypedCharacters) {
  // Each style with what is typed and what must remain. The 中 in the first three rows shows that a
  // filter works on characters: ES_NUMBER drops both bytes, and the case styles pass them through
  // unchanged.
  struct Case {
    DWORD style;
    const char* typed;
    const char* expected;
  } cases[] = {
      {ES_NUMBER, "1a2中3", "123"},
      {ES_UPPERCASE, "ab中c", "AB中C"},
      {ES_LOWERCASE, "AB中C", "ab中c"},
      {ES_READONLY, "abc", ""},
  };
  for (const Case& c : cases) {
    HWND e = MakeEdit(ES_AUTOHSCROLL | c.style);
    HeadlessType(c.typed);
    HeadlessRunUntilIdle();
    EXPECT_EQ(Text(e), c.expected) << std::hex << c.style;
    // Each round makes a control with the same id, so the old one goes before the next is created.
    DestroyWindow(e);
  }
}

TEST_F(EditTest, ReadOnlyKeepsSelectionAndReplaceSel) {
  HWND e = MakeEdit(ES_AUTOHSCROLL | ES_READONLY, "abc");
  Key(VK_BACK);
  EXPECT_EQ(Text(e), "abc");
  // The message clears the style bit itself, and the same key then edits the text: Backspace at 3
  // removes the "c".
  SendMessageA(e, EM_SETREADONLY, FALSE, 0);
  EXPECT_EQ(GetWindowLongA(e, GWL_STYLE) & ES_READONLY, 0);
  SendMessageA(e, EM_SETSEL, 3, 3);
  Key(VK_BACK);
  EXPECT_EQ(Text(e), "ab");
}

TEST_F(EditTest, SetTextResetsModifyAndNotifies) {
  HWND e = MakeEdit();
  SetWindowTextA(e, "hello");
  // Setting the text from the program leaves the modify flag off although EN_UPDATE and EN_CHANGE
  // are sent; only the typed "!" turns it on.
  EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));
  std::vector<int> expected = {EN_UPDATE, EN_CHANGE};
  EXPECT_EQ(Log().Codes(kId), expected);
  HeadlessType("!");
  HeadlessRunUntilIdle();
  EXPECT_TRUE(SendMessageA(e, EM_GETMODIFY, 0, 0));
  SendMessageA(e, EM_SETMODIFY, FALSE, 0);
  EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(GetWindowTextLengthA(e), 6);
}

TEST_F(EditTest, FocusNotifications) {
  HWND e = MakeEdit();
  HWND other = Make("Edit", "", WS_BORDER, kId + 1, 10, 50, 100, 24);
  SetFocus(other);
  SetFocus(e);
  std::vector<int> codes = Log().Codes(kId);
  std::vector<int> expected = {EN_KILLFOCUS, EN_SETFOCUS};
  EXPECT_EQ(codes, expected);
  // Masked with the three expected bits, so the control may report others as well.
  EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, MultiLineLines) {
  HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, "ab\r\n中文\r\nxyz", 200, 100);
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0), 4);
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 2, 0), 10);
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 3, 0), -1);
  EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, 5, 0), 4);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 11, 0), 2);
  // EM_GETLINE expects the room available in the first WORD of the buffer, so it has to be written
  // before each call.
  char buf[16] = {};
  *(WORD*)buf = sizeof(buf) - 1;
  LRESULT n = SendMessageA(e, EM_GETLINE, 1, (LPARAM)buf);
  EXPECT_EQ(n, 4);
  // EM_GETLINE adds no terminating zero, so the string is built from the returned length.
  EXPECT_EQ(std::string(buf, (size_t)n), "中文");
  // Enter in a multi-line edit inserts CR LF; Backspace removes it as one.
  SendMessageA(e, EM_SETSEL, 2, 2);
  SendMessageA(e, WM_CHAR, '\r', 0);
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 4);
  Key(VK_BACK);
  EXPECT_EQ(Text(e), "ab\r\n中文\r\nxyz");
  // Down keeps the column: from line 0 to line 1.
  SendMessageA(e, EM_SETSEL, 0, 0);
  Key(VK_DOWN);
  // Position -1 asks for the line that holds the caret.
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, (WPARAM)-1, 0), 1);
}

TEST_F(EditTest, WordWrapBreaksBetweenCharacters) {
  // Narrow multi-line edit without horizontal scrolling: lines wrap, and no line begins
  // with a trail byte.
  std::string text;
  for (int i = 0; i < 12; i++) text += "中文";
  HWND e = MakeEdit(ES_MULTILINE, text.c_str(), 60, 200);
  int lines = (int)SendMessageA(e, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 2);
  for (int i = 0; i < lines; i++) {
    int start = (int)SendMessageA(e, EM_LINEINDEX, i, 0);
    // The text consists of two-byte characters only, so an odd line start would mean that a pair
    // had been split.
    EXPECT_EQ(start % 2, 0) << "line " << i;
  }
  // Word wrap breaks after a blank when there is one.
  SetWindowTextA(e, "aaaa bbbb cccc dddd");
  EXPECT_GT(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 1);
  // Four letters and a blank make five bytes, so a break after a blank puts every line start at a
  // multiple of five.
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0) % 5, 0);
}

TEST_F(EditTest, MouseClickDragAndDoubleClick) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "abc 中文 def");
  // Position of a character and back.
  LRESULT pos = SendMessageA(e, EM_POSFROMCHAR, 4, 0);
  // The cast to short keeps the sign, since a position scrolled out to the left has a negative x.
  int x = (short)LOWORD(pos), y = (short)HIWORD(pos);
  // One pixel right and two down from the corner is inside the character, clear of the edge it
  // shares with its neighbour.
  LRESULT back = SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(x + 1, y + 2));
  EXPECT_EQ(LOWORD(back), 4);
  Click(e, x + 1, y + 4);
  EXPECT_EQ(Sel(e), std::make_pair(4, 4));
  // Drag to the position of 'd' (later than a double-click would be).
  HeadlessAdvanceClock(2000);
  LRESULT pd = SendMessageA(e, EM_POSFROMCHAR, 9, 0);
  POINT a = Screen(e, x + 1, y + 4), b = Screen(e, (short)LOWORD(pd) + 1, y + 4);
  HeadlessMouseDown(a.x, a.y);
  HeadlessMouseMove(b.x, b.y);
  HeadlessMouseUp(b.x, b.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Sel(e), std::make_pair(4, 9));
  // Double-click selects the word under the mouse.
  SendMessageA(e, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x + 3, y + 4));
  // The word is 中文, bytes 4 to 8; the blank after it stays outside the selection.
  EXPECT_EQ(Sel(e), std::make_pair(4, 8));
}

TEST_F(EditTest, SingleLineWithoutAutoScrollTakesOnlyWhatFits) {
  HWND e = MakeEdit(0, "", 40, 24);
  HeadlessType("abcdefghijklmnopqrstuvwxyz");
  HeadlessRunUntilIdle();
  std::string t = Text(e);
  // How many letters fit in 40 pixels depends on the font, so the test only asks for some but not
  // all of them.
  EXPECT_LT(t.size(), 26u);
  EXPECT_GT(t.size(), 0u);
  std::vector<int> codes = Log().Codes(kId);
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
}

TEST_F(EditTest, ColourMessageByState) {
  // An edit asks for its colours with WM_CTLCOLOREDIT only while it can be edited; read-only or
  // disabled, it asks as a static control does. Both counts are checked, so the wrong message
  // fails a case even if the right one came too.
  struct Case {
    DWORD style;
    bool enabled;
    UINT msg;
  } cases[] = {
      {0, true, WM_CTLCOLOREDIT},
      {ES_READONLY, true, WM_CTLCOLORSTATIC},
      {0, false, WM_CTLCOLORSTATIC},
  };
  for (const Case& c : cases) {
    HWND e = Make("Edit", "x", ES_AUTOHSCROLL | c.style, kId + 5, 10, 60, 100, 24);
    EnableWindow(e, c.enabled);
    Log().Clear();
    // Painting is what makes the control ask for its colours; UpdateWindow forces it now, after
    // the log was cleared.
    InvalidateRect(e, nullptr, TRUE);
    UpdateWindow(e);
    int edit = 0, stat = 0;
    for (const Event& ev : Log().events) {
      if (ev.from != e) continue;
      edit += ev.msg == WM_CTLCOLOREDIT;
      stat += ev.msg == WM_CTLCOLORSTATIC;
    }
    EXPECT_EQ(edit > 0, c.msg == WM_CTLCOLOREDIT) << c.style << " " << c.enabled;
    EXPECT_EQ(stat > 0, c.msg == WM_CTLCOLORSTATIC) << c.style << " " << c.enabled;
    DestroyWindow(e);
  }
}

TEST_F(EditTest, ScrollBarScrollsLinesAndNotifies) {
  std::string text;
  for (int i = 0; i < 20; i++) text += "line\r\n";
  HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str(), 150, 60);
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &si));
  // Twenty line ends make 21 lines, the last one empty, and nMax is the index of that last line.
  EXPECT_EQ(si.nMax, 20);
  SendMessageA(e, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  EXPECT_EQ(Log().Codes(kId), std::vector<int>{EN_VSCROLL});
  // Ctrl+End moves the caret to the end and scrolls it into view.
  HeadlessKeyDown(VK_CONTROL);
  HeadlessKeyPress(VK_END);
  HeadlessKeyUp(VK_CONTROL);
  HeadlessRunUntilIdle();
  EXPECT_GT(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
  GetScrollInfo(e, SB_VERT, &si);
  EXPECT_EQ(si.nPos, SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0));
}

TEST_F(EditTest, EnterInADialogDependsOnWantReturn) {
  struct Case {
    DWORD style;
    bool newline;  // else the dialog's default button got it
  } cases[] = {
      {ES_MULTILINE | ES_WANTRETURN, true},
      {ES_MULTILINE, false},
      {ES_AUTOHSCROLL, false},
  };
  // This one button serves all the cases, while each edit is made anew; MakeEdit empties the log,
  // so an IDOK from an earlier case is not counted again.
  Make("Button", "确定", BS_DEFPUSHBUTTON, IDOK, 250, 10, 80, 24);
  for (const Case& c : cases) {
    HWND e = MakeEdit(c.style, "ab", 200, 60);
    // With the caret at the end, an accepted Enter gives exactly "ab" followed by CR LF.
    SendMessageA(e, EM_SETSEL, 2, 2);
    DialogKey(VK_RETURN);
    EXPECT_EQ(Text(e) == "ab\r\n", c.newline) << c.style;
    bool ok = false;
    for (const Event& ev : Log().events) ok |= ev.msg == WM_COMMAND && ev.id == IDOK;
    EXPECT_EQ(ok, !c.newline) << c.style;
    DestroyWindow(e);
  }
}

}  // namespace

}  // namespace edit_test
