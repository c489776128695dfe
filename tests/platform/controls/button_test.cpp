// Buttons: clicks with the mouse and the space bar, check states of the check-box kinds,
// radio groups (auto unchecking, arrows in a dialog), dialog codes, owner-draw, colours.
#include "tests/support/platform/controls/ctl_test_util.h"

namespace button_test {

using namespace ctltest;

namespace {

// Adds nothing to the shared fixture; it gives the button tests their own suite name. The tests
// make buttons with Make, drive them by messages or headless input, and read what the parent
// received from Log().
class ButtonTest : public ControlTest {};

int Check(HWND b) { return (int)SendMessageA(b, BM_GETCHECK, 0, 0); }

TEST_F(ButtonTest, MouseClickNotifiesOnlyWhenReleasedInside) {
  HWND b = Make("Button", "确定", BS_PUSHBUTTON, 1, 10, 10, 80, 24);
  Click(b, 10, 10);
  // Comparing the whole list of codes fails on a duplicate or extra notification as well as on a
  // missing one.
  EXPECT_EQ(Log().Codes(1), std::vector<int>{BN_CLICKED});
  EXPECT_EQ(GetFocus(), b);
  // Pressed, dragged out, released outside: no click, and the button is no longer pushed.
  Log().Clear();
  // Separates this press from the click above, so the two do not form a double-click.
  HeadlessAdvanceClock(1000);
  POINT in = Screen(b, 10, 10), out = Screen(b, 200, 200);
  HeadlessMouseDown(in.x, in.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The capture is what keeps the move and the release coming to the button once the pointer has
  // left it.
  EXPECT_EQ(GetCapture(), b);
  HeadlessMouseMove(out.x, out.y);
  HeadlessRunUntilIdle();
  // Leaving the button clears the pushed look while the mouse button is still down; the release
  // then finds nothing to click.
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  HeadlessMouseUp(out.x, out.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Log().Codes(1).empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, ClicksInsideAGroupBoxReachTheControlsItFrames) {
  // The check box is made first, so the group box lies above it in the z-order.
  HWND check = Make("Button", "选项", BS_AUTOCHECKBOX, 2, 20, 30, 100, 20);
  HWND group = Make("Button", "分组", BS_GROUPBOX, 3, 10, 10, 200, 80);
  // This answer makes hit testing go on to the sibling below, which is how the click reaches the
  // check box despite the z-order.
  EXPECT_EQ(SendMessageA(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  Click(check, 5, 5);
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Log().Codes(2), std::vector<int>{BN_CLICKED});
}

TEST_F(ButtonTest, SpaceBarPressesAndReleaseClicks) {
  HWND b = Make("Button", "Go", BS_PUSHBUTTON, 1, 10, 10, 80, 24);
  SetFocus(b);
  HeadlessKeyDown(VK_SPACE);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Pressing the key only pushes the button; the notification waits for the release.
  EXPECT_TRUE(Log().Codes(1).empty());
  HeadlessKeyUp(VK_SPACE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Log().Codes(1), std::vector<int>{BN_CLICKED});
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

TEST_F(ButtonTest, CheckKindsChangeTheirStateOnClick) {
  // Each case starts unchecked and is clicked three times. A 3-state box, for example, goes 0, 1,
  // 2, 0, while a radio button stays at 1 once it is checked.
  struct Case {
    DWORD style;
    std::vector<int> states;  // check state after each click
  } cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_CHECKBOX, {0, 0, 0}},  // the parent changes it
      {BS_AUTORADIOBUTTON | WS_GROUP, {1, 1, 1}},
      {BS_PUSHBUTTON, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    HWND b = Make("Button", "x", c.style, 2, 10, 10, 100, 20);
    // All cases share id 2, so the log is emptied to count only this button's notifications.
    Log().Clear();
    for (int expected : c.states) {
      SendMessageA(b, BM_CLICK, 0, 0);
      EXPECT_EQ(Check(b), expected) << std::hex << c.style;
    }
    // Every click notifies, even when the check state stays the same, as with a radio button that
    // is already checked.
    EXPECT_EQ(Log().Codes(2).size(), c.states.size());
    DestroyWindow(b);
  }
  // BM_SETCHECK: indeterminate only for 3-state boxes.
  HWND two = Make("Button", "x", BS_AUTOCHECKBOX, 3, 10, 40, 100, 20);
  SendMessageA(two, BM_SETCHECK, BST_INDETERMINATE, 0);
  // A two-state box turns the value 2 into plain checked, 1.
  EXPECT_EQ(Check(two), BST_CHECKED);
  HWND three = Make("Button", "x", BS_3STATE, 4, 10, 70, 100, 20);
  SendMessageA(three, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(Check(three), BST_INDETERMINATE);
}

TEST_F(ButtonTest, AutoRadioUnchecksOnlyItsOwnGroup) {
  // Groups follow creation order, not position: WS_GROUP starts a new one, so A1 and A2 form the
  // first and B1 and B2 the second. Making the buttons in another order would change the groups.
  HWND a1 = Make("Button", "A1", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 11, 10, 10, 80, 20);
  HWND a2 = Make("Button", "A2", BS_AUTORADIOBUTTON, 12, 10, 30, 80, 20);
  HWND b1 = Make("Button", "B1", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 21, 100, 10, 80, 20);
  HWND b2 = Make("Button", "B2", BS_AUTORADIOBUTTON, 22, 100, 30, 80, 20);
  SendMessageA(a1, BM_CLICK, 0, 0);
  SendMessageA(b2, BM_CLICK, 0, 0);
  EXPECT_EQ(Check(a1), 1);
  EXPECT_EQ(Check(b2), 1);
  SendMessageA(a2, BM_CLICK, 0, 0);
  EXPECT_EQ(Check(a1), 0);
  EXPECT_EQ(Check(a2), 1);
  EXPECT_EQ(Check(b1), 0);
  EXPECT_EQ(Check(b2), 1);  // the other group is untouched
  // The checked radio button is its group's tab stop.
  EXPECT_TRUE(GetWindowLongA(a2, GWL_STYLE) & WS_TABSTOP);
  // A1 was created with the tab stop and A2 without it, so the click has moved the style from one
  // to the other.
  EXPECT_FALSE(GetWindowLongA(a1, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, ArrowsMoveTheCheckWithinTheRadioGroup) {
  HWND r1 = Make("Button", "一", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 31, 10, 10, 80, 20);
  HWND r2 = Make("Button", "二", BS_AUTORADIOBUTTON, 32, 10, 30, 80, 20);
  HWND r3 = Make("Button", "三", BS_AUTORADIOBUTTON, 33, 10, 50, 80, 20);
  // WS_GROUP on this button ends the radio group before it; without it the arrows could walk on to
  // the push button.
  HWND ok = Make("Button", "确定", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, IDOK, 200, 10, 80, 24);
  // The click also sets the focus, which is where the arrow keys start from.
  Click(r1, 5, 5);
  EXPECT_EQ(Check(r1), 1);
  Log().Clear();
  DialogKey(VK_DOWN);
  EXPECT_EQ(GetFocus(), r2);
  EXPECT_EQ(Check(r1), 0);
  EXPECT_EQ(Check(r2), 1);
  DialogKey(VK_DOWN);
  EXPECT_EQ(GetFocus(), r3);
  EXPECT_EQ(Check(r3), 1);
  EXPECT_EQ(Check(r2), 0);
  // The group wraps around; the push button after it is never reached by arrows.
  DialogKey(VK_DOWN);
  EXPECT_EQ(GetFocus(), r1);
  EXPECT_EQ(Check(r1), 1);
  DialogKey(VK_UP);
  EXPECT_EQ(GetFocus(), r3);
  EXPECT_EQ(Check(r3), 1);
  EXPECT_EQ(Check(r1), 0);
  std::vector<int> clicks = {BN_CLICKED};
  // The keys visit r2, r3, r1 and r3 again, so r2 is entered just once and reports a single click.
  EXPECT_EQ(Log().Codes(32), clicks);
  EXPECT_NE(GetFocus(), ok);
  // Tab leaves the group for the next tab stop.
  DialogKey(VK_TAB);
  EXPECT_EQ(GetFocus(), ok);
}

TEST_F(ButtonTest, DialogCodesByKind) {
  // A dialog uses these codes to tell which buttons can take the default border, which belong to
  // arrow-key groups, and which only act as labels. The comparison is exact, so an extra flag
  // fails too.
  struct Case {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    HWND b = Make("Button", "x", c.style, 5, 10, 10, 80, 20);
    EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    DestroyWindow(b);
  }
  // BM_SETSTYLE turns a push button into the default one.
  HWND b = Make("Button", "x", BS_PUSHBUTTON, 5, 10, 10, 80, 20);
  SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, OwnerDrawGetsDrawItemForPaintPressAndFocus) {
  Log().defId = 7;
  HWND b = Make("Button", "", BS_OWNERDRAW, 7, 10, 10, 80, 24);
  // The first drawing comes with the paint, so the queue is run before the log is read. The later
  // drawings are checked without pumping.
  HeadlessRunUntilIdle();
  // Picks the draw requests out of the log and returns their actions in order, checking on the way
  // that each one names this button and its id.
  auto actions = [&] {
    std::vector<UINT> out;
    for (const Event& e : Log().events)
      if (e.msg == WM_DRAWITEM) {
        EXPECT_EQ(e.from, b);
        EXPECT_EQ(e.id, 7);
        out.push_back(e.extra);
      }
    return out;
  };
  EXPECT_EQ(actions(), std::vector<UINT>{ODA_DRAWENTIRE});
  Log().Clear();
  SetFocus(b);
  EXPECT_EQ(actions(), std::vector<UINT>{ODA_FOCUS});
  Log().Clear();
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  SendMessageA(b, BM_SETSTATE, FALSE, 0);
  // Pushing and releasing both count as a selection change; the action alone does not tell them
  // apart, only the item state does.
  std::vector<UINT> sel = {ODA_SELECT, ODA_SELECT};
  EXPECT_EQ(actions(), sel);
  // Double-clicks of owner-drawn buttons are reported.
  Log().Clear();
  SendMessageA(b, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  // The button was created without BS_NOTIFY, so the style is not needed for this notification.
  EXPECT_EQ(Log().Codes(7), std::vector<int>{BN_DOUBLECLICKED});
}

// State flags the owner gets while drawing.
UINT g_lastState = 0;
// Stands in for the usual parent procedure and keeps only the state of the latest drawing, so each
// check must follow directly after the action it tests. Other messages get default handling and
// are not logged.
LRESULT CALLBACK StateParent(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DRAWITEM) {
    g_lastState = ((DRAWITEMSTRUCT*)lp)->itemState;
    return TRUE;
  }
  // The high word says that the low word holds a valid id. The id 8 must match the button made in
  // the test below, or ODS_DEFAULT would not be set.
  if (m == DM_GETDEFID) return MAKELONG(8, DC_HASDEFID);
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(ButtonTest, OwnerDrawStateFlags) {
  // Installed before the button exists, so that its first draw request already arrives here.
  SetWindowLongPtrA(parent, GWLP_WNDPROC, (LONG_PTR)StateParent);
  HWND b = Make("Button", "", BS_OWNERDRAW, 8, 10, 10, 80, 24);
  SetFocus(b);
  // Masking first allows other state bits to be present while requiring both of these.
  EXPECT_EQ(g_lastState & (ODS_FOCUS | ODS_DEFAULT), (UINT)(ODS_FOCUS | ODS_DEFAULT));
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  EXPECT_TRUE(g_lastState & ODS_SELECTED);
  EnableWindow(b, FALSE);
  // Forces any pending repaint now, so the flag is read from a drawing made after the button was
  // disabled.
  UpdateWindow(b);
  EXPECT_TRUE(g_lastState & ODS_DISABLED);
  // Puts the usual procedure back before the fixture takes the window down.
  SetWindowLongPtrA(parent, GWLP_WNDPROC, (LONG_PTR)ParentProc);
}

TEST_F(ButtonTest, ColourMessagesAndTheirBrush) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  Log().ctlColorBrush = red;
  Log().ctlColorMsg = WM_CTLCOLORSTATIC;
  HWND check = Make("Button", "", BS_AUTOCHECKBOX, 9, 10, 10, 120, 20);
  HWND push = Make("Button", "", BS_PUSHBUTTON, 10, 10, 40, 120, 24);
  UpdateWindow(parent);
  HeadlessRunUntilIdle();
  int staticFromCheck = 0, btnFromPush = 0;
  for (const Event& e : Log().events) {
    // A check box asks for its colours with the static message and a push button with the button
    // message. Matching the sender as well keeps one from being counted for the other.
    if (e.msg == WM_CTLCOLORSTATIC && e.from == check) staticFromCheck++;
    if (e.msg == WM_CTLCOLORBTN && e.from == push) btnFromPush++;
  }
  EXPECT_GT(staticFromCheck, 0);
  EXPECT_GT(btnFromPush, 0);
  // The check box's background beside the box is the parent's brush.
  POINT p = Screen(check, 100, 10);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), RGB(255, 0, 0));
  // The window goes first, so the brush is no longer needed for painting it when it is deleted.
  DestroyWindow(check);
  DeleteObject(red);
}

TEST_F(ButtonTest, ImagesAndStyleQueries) {
  HWND b = Make("Button", "", BS_PUSHBUTTON | BS_BITMAP, 12, 10, 10, 40, 40);
  HDC dc = GetDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 16, 16);
  ReleaseDC(nullptr, dc);
  // The return value is the previous image, and there was none.
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp), 0);
  EXPECT_EQ(SendMessageA(b, BM_GETIMAGE, IMAGE_BITMAP, 0), (LRESULT)bmp);
  // The query goes by image type, so a button holding a bitmap reports no icon.
  EXPECT_EQ(SendMessageA(b, BM_GETIMAGE, IMAGE_ICON, 0), 0);
  UpdateWindow(b);
  // The button does not own the bitmap, so the test deletes it itself, after the window that shows
  // it is gone.
  DestroyWindow(b);
  DeleteObject(bmp);
}

TEST_F(ButtonTest, FocusNotificationsOnlyWithBsNotify) {
  HWND plain = Make("Button", "a", BS_PUSHBUTTON, 60, 10, 10, 80, 24);
  HWND notify = Make("Button", "b", BS_PUSHBUTTON | BS_NOTIFY, 61, 10, 40, 80, 24);
  // The focus goes to plain, to notify and back, so the second button gains and loses it once
  // each. The first one gains it twice and still reports nothing.
  SetFocus(plain);
  SetFocus(notify);
  SetFocus(plain);
  EXPECT_TRUE(Log().Codes(60).empty());
  std::vector<int> expected = {BN_SETFOCUS, BN_KILLFOCUS};
  EXPECT_EQ(Log().Codes(61), expected);
}

TEST_F(ButtonTest, MnemonicClicksTheButton) {
  HWND ok = Make("Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 10, 10, 80, 24);
  HWND box = Make("Button", "选中(&C)", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 62, 10, 40, 120, 20);
  SetFocus(ok);
  // A push button has the focus and does not want characters for itself, so the letter works as a
  // mnemonic without Alt.
  HeadlessType("c");
  DialogRun();
  EXPECT_EQ(Check(box), 1);
  // The mnemonic moves the focus to the check box as well as clicking it.
  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(Log().Codes(62), std::vector<int>{BN_CLICKED});
}

}  // namespace

}  // namespace button_test
