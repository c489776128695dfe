// Input: capture, double clicks, focus and activation, keyboard messages and key state, text,
// wheel, mouse tracking, hit testing, disabled windows, scroll bars and frame dragging.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace input_test {

namespace {

// Drives windows with injected mouse and keyboard input and checks which messages reach their
// window procedures, in what order and with which parameters. InProc appends every message it gets
// to the shared g_log and passes it on to default processing; Of and Msgs then filter that log by
// window and message. Injected input waits in a queue until a message loop runs, so a test
// injects, runs HeadlessRunUntilIdle or its own PeekMessageA loop, and only then looks. Tests
// clear the log right before the step they measure, because creating and showing windows fills it
// too. The fixture resets the log, the WM_MOUSEACTIVATE answer and the pointer position before
// each test.
struct Entry {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// One log for all windows in order of arrival, so a test can compare the order of messages across
// windows and not just within one.
std::vector<Entry> g_log;
LRESULT g_mouseActivate = 0;  // answer to WM_MOUSEACTIVATE (0: default)

// Logs before it answers or calls DefWindowProcA, so messages that default processing sends in
// turn stand after the one that caused them.
LRESULT CALLBACK InProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  g_log.push_back({h, m, wp, lp});
  if (m == WM_MOUSEACTIVATE && g_mouseActivate) return g_mouseActivate;
  return DefWindowProcA(h, m, wp, lp);
}

// The two classes differ only in CS_DBLCLKS, which kDbl has and kPlain lacks.
const char* kPlain = "InTestPlain";
const char* kDbl = "InTestDbl";

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    WNDCLASSA wc{};
    wc.lpfnWndProc = InProc;
    wc.lpszClassName = kPlain;
    // An I-beam as class cursor can't be mistaken for the arrow or the sizing cursors of the
    // frame; SetCursorPicksClassAndFrameCursors depends on that.
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    // The result is not checked: SetUp runs before each test, and a class still registered from an
    // earlier one has the same name and procedure.
    RegisterClassA(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kDbl;
    RegisterClassA(&wc);
    g_log.clear();
    g_mouseActivate = 0;
    // A pointer left over a test window by the previous test would add mouse messages to the next
    // one. The run below drains this move before the test body starts.
    HeadlessMouseMove(1270, 1010);  // away from the test windows
    HeadlessRunUntilIdle();
  }
  // The default style is a popup without frame or caption, so the client area starts at x, y and
  // client coordinates are simply screen coordinates minus these.
  static HWND Top(const char* cls, int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex = 0) {
    return CreateWindowExA(ex, cls, "t", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  // A null h matches every window. The result holds copies in log order, so it stays valid after
  // g_log is cleared.
  static std::vector<Entry> Of(HWND h, std::vector<UINT> kinds) {
    std::vector<Entry> v;
    for (const Entry& e : g_log)
      if ((!h || e.hwnd == h) && std::find(kinds.begin(), kinds.end(), e.msg) != kinds.end()) v.push_back(e);
    return v;
  }
  static std::vector<UINT> Msgs(HWND h, std::vector<UINT> kinds) {
    std::vector<UINT> v;
    for (const Entry& e : Of(h, kinds)) v.push_back(e.msg);
    return v;
  }
};

TEST_F(InputTest, CaptureSendsMouseMessagesToTheCapturingWindow) {
  HWND a = Top(kPlain, 100, 100, 100, 100);
  HWND b = Top(kPlain, 300, 100, 100, 100);
  HeadlessRunUntilIdle();
  SetCapture(a);
  EXPECT_EQ(GetCapture(), a);
  g_log.clear();
  // The pointer is at (350, 150) and the client origin of a is (100, 100), so a must see (250,
  // 50), although its client area is only 100 wide.
  HeadlessMouseMove(350, 150);  // over b
  HeadlessMouseDown(350, 150);
  HeadlessRunUntilIdle();
  auto mv = Of(nullptr, {WM_MOUSEMOVE, WM_LBUTTONDOWN});
  ASSERT_EQ(mv.size(), 2u);
  EXPECT_EQ(mv[0].hwnd, a);
  EXPECT_EQ(GET_X_LPARAM(mv[0].lp), 250) << "client coordinates of the capturing window";
  EXPECT_EQ(GET_Y_LPARAM(mv[0].lp), 50);
  // The press itself already reports its own button as down in wParam.
  EXPECT_EQ(mv[1].wp & MK_LBUTTON, (WPARAM)MK_LBUTTON);
  // Capture also silences WM_SETCURSOR for the window that is really under the pointer.
  EXPECT_TRUE(Of(b, {WM_MOUSEMOVE, WM_SETCURSOR}).empty());
  // Lets the button go while a still has the capture, so that the capture changes below start with
  // no button held.
  HeadlessMouseUp(350, 150);
  HeadlessRunUntilIdle();
  g_log.clear();
  // No message loop runs between this call and the check: WM_CAPTURECHANGED is sent directly to
  // the losing window, with the new owner in lParam.
  SetCapture(b);
  auto cc = Of(a, {WM_CAPTURECHANGED});
  ASSERT_EQ(cc.size(), 1u);
  EXPECT_EQ((HWND)cc[0].lp, b);
  ReleaseCapture();
  EXPECT_EQ(Of(b, {WM_CAPTURECHANGED}).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  g_log.clear();
  HeadlessMouseMove(150, 150);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Of(a, {WM_MOUSEMOVE}).size(), 1u) << "without capture the window under the pointer gets it";
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleAndCloseClicks) {
  HWND d = Top(kDbl, 100, 100, 100, 100);
  HWND p = Top(kPlain, 300, 100, 100, 100);
  HeadlessRunUntilIdle();
  // The second click lands at x2, y2, gap milliseconds after the first. The cases bracket the
  // limits: 100 ms pairs and 600 ms does not; one pixel off pairs and ten do not.
  struct Case {
    HWND target;
    int x2, y2;
    DWORD gap;
    bool dbl;
  } cases[] = {
      {d, 150, 150, 100, true},   // quick and close
      {d, 151, 151, 100, true},   // within the double-click rectangle
      {d, 150, 150, 600, false},  // too slow
      {d, 160, 150, 100, false},  // too far
      {p, 350, 150, 100, false},  // class without CS_DBLCLKS
  };
  for (const Case& c : cases) {
    // Long enough that the last click of the previous case can't pair with the first click of this
    // one.
    HeadlessAdvanceClock(2000);
    int x1 = c.target == d ? 150 : 350;
    HeadlessClick(x1, 150);
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(c.gap);
    // Drops the first click, so exactly one message is left to judge. A double click replaces the
    // second WM_LBUTTONDOWN and does not come in addition to it.
    g_log.clear();
    HeadlessClick(c.x2, c.y2);
    HeadlessRunUntilIdle();
    auto v = Msgs(c.target, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], c.dbl ? (UINT)WM_LBUTTONDBLCLK : (UINT)WM_LBUTTONDOWN) << "gap " << c.gap << " x " << c.x2;
  }
  // A third quick click starts a new pair.
  HeadlessAdvanceClock(2000);
  g_log.clear();
  // The clock is not advanced between the three clicks, so time and distance would allow pairing
  // each with the one before. The third still counts as single because the second has used up the
  // pair.
  HeadlessClick(150, 150);
  HeadlessClick(150, 150);
  HeadlessClick(150, 150);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Msgs(d, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

// A busy program reads the second click of a double click long after the first: the backend
// says when each press happened, and that decides, not when the program came to it.
TEST_F(InputTest, DoubleClicksGoByWhenTheClicksHappened) {
  HWND d = Top(kDbl, 100, 100, 100, 100);
  HeadlessRunUntilIdle();
  const POINT pt{150, 150};
  struct Case {
    const char* what;
    DWORD readLater;  // how much later than the first the program reads the second click
    DWORD happened;   // how much later the second click happened
    bool dbl;
  } cases[] = {
      {"clicks 80 ms apart, the second read 900 ms after the first", 900, 80, true},
      {"clicks 900 ms apart, read together", 0, 900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessAdvanceClock(2000);
    // Both clicks are stamped relative to this moment, independently of when the loop gets to read
    // them.
    const DWORD t = (DWORD)HeadlessNow();
    g_log.clear();
    win::InjectMouseButton(win::kButtonLeft, true, pt, t);
    win::InjectMouseButton(win::kButtonLeft, false, pt, t + 10);
    // The first click is read here, before the second is injected, so the two are handled at
    // different clock times.
    HeadlessRunUntilIdle();
    // Sets the time at which the second click is read. First case: max(900, 90) = 900, so a press
    // stamped t + 80 is read at t + 900. Second case: max(0, 910) = 910, so the clock has reached
    // the release stamp and no event lies in the future.
    HeadlessAdvanceClock(std::max(c.readLater, c.happened + 10));
    win::InjectMouseButton(win::kButtonLeft, true, pt, t + c.happened);
    win::InjectMouseButton(win::kButtonLeft, false, pt, t + c.happened + 10);
    HeadlessRunUntilIdle();
    // The log was cleared before the first click, so it holds both presses: the first is a plain
    // one and the second depends on the stamps alone.
    EXPECT_EQ(Msgs(d, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, c.dbl ? (UINT)WM_LBUTTONDBLCLK : (UINT)WM_LBUTTONDOWN}));
  }
}

TEST_F(InputTest, FocusAndActivationMessagesComeInOrder) {
  HWND a = Top(kPlain, 0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND ac = CreateWindowExA(0, kPlain, "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, a, nullptr, nullptr, nullptr);
  // Created without WS_VISIBLE, so that activation happens at ShowWindow, after the log has been
  // cleared.
  HWND b = Top(kPlain, 200, 0, 100, 100, WS_OVERLAPPEDWINDOW);
  // Focus sits on the child, not on a itself. This lets the test tell the activation messages,
  // which go to the top-level window, from WM_KILLFOCUS, which goes to the focus window.
  SetFocus(ac);
  HeadlessRunUntilIdle();
  g_log.clear();
  ShowWindow(b, SW_SHOW);
  std::vector<std::pair<HWND, UINT>> seq;
  for (const Entry& e : Of(nullptr, {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}))
    seq.push_back({e.hwnd, e.msg});
  // The old window is fully deactivated before the new one hears anything, and focus moves last.
  std::vector<std::pair<HWND, UINT>> want = {{a, WM_NCACTIVATE}, {a, WM_ACTIVATE},  {b, WM_NCACTIVATE},
                                             {b, WM_ACTIVATE},   {ac, WM_KILLFOCUS}, {b, WM_SETFOCUS}};
  EXPECT_EQ(seq, want);
  auto act = Of(a, {WM_ACTIVATE});
  EXPECT_EQ(LOWORD(act[0].wp), WA_INACTIVE);
  // In WM_ACTIVATE lParam names the other window of the change, here the one taking over.
  EXPECT_EQ((HWND)act[0].lp, b);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  // SetFocus into the inactive window activates it first.
  g_log.clear();
  SetFocus(ac);
  EXPECT_EQ(GetActiveWindow(), a);
  auto kf = Of(nullptr, {WM_KILLFOCUS, WM_SETFOCUS});
  // At least two and not exactly two, which leaves room for focus passing through another window
  // while a is activated. Only the final owner is fixed.
  ASSERT_GE(kf.size(), 2u);
  EXPECT_EQ(kf.back().hwnd, ac);
  EXPECT_EQ(kf.back().msg, (UINT)WM_SETFOCUS);
}

TEST_F(InputTest, ClicksActivateThroughMouseActivate) {
  HWND a = Top(kPlain, 0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND b = Top(kPlain, 200, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HeadlessRunUntilIdle();
  // Windows created visible take activation, so the last one made is active and a click on a has
  // something to change.
  ASSERT_EQ(GetActiveWindow(), b);
  // The pointer goes over a before the log is cleared; otherwise the messages of the move would
  // mix with those of the click.
  HeadlessMouseMove(50, 50);
  HeadlessRunUntilIdle();
  g_log.clear();
  HeadlessClick(50, 50);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), a);
  auto ma = Of(a, {WM_MOUSEACTIVATE});
  ASSERT_EQ(ma.size(), 1u);
  // WM_MOUSEACTIVATE packs the hit test code in the low word of lParam and the mouse message that
  // caused it in the high word.
  EXPECT_EQ(LOWORD(ma[0].lp), HTCLIENT);
  EXPECT_EQ(HIWORD(ma[0].lp), WM_LBUTTONDOWN);
  auto act = Of(a, {WM_ACTIVATE});
  ASSERT_EQ(act.size(), 1u);
  EXPECT_EQ(LOWORD(act[0].wp), WA_CLICKACTIVE);
  // The press is delivered only after activation and the cursor query. The last WM_SETCURSOR comes
  // from the button release, whose WM_LBUTTONUP is not in the filter.
  EXPECT_EQ(Msgs(a, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN}),
            (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR}));
  // A popup that answers MA_NOACTIVATE never takes activation; ...ANDEAT also drops the click.
  HWND pop = Top(kPlain, 400, 0, 100, 100);
  HeadlessRunUntilIdle();
  // Showing the popup may have activated it, so a is made active again; otherwise the check after
  // the click would not show that the click left activation alone.
  SetActiveWindow(a);
  g_mouseActivate = MA_NOACTIVATE;
  g_log.clear();
  HeadlessClick(450, 50);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), a);
  // Refusing activation does not swallow the click: the press still arrives.
  EXPECT_EQ(Of(pop, {WM_LBUTTONDOWN}).size(), 1u);
  g_mouseActivate = MA_NOACTIVATEANDEAT;
  g_log.clear();
  HeadlessClick(450, 50);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Of(pop, {WM_LBUTTONDOWN}).empty());
  // WS_EX_NOACTIVATE windows answer MA_NOACTIVATE by default.
  g_mouseActivate = 0;
  HWND tip = Top(kPlain, 600, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE | WS_EX_TOPMOST);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), a) << "showing it did not activate it";
  // Inside the 50 by 50 window at (600, 0), so the click itself has to leave a active as well.
  HeadlessClick(620, 20);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), a);
  (void)tip;
}

// Runs its own PeekMessageA loop in place of HeadlessRunUntilIdle, to see the raw lParam bits and
// to ask for the key state between retrieving and dispatching a message.
TEST_F(InputTest, KeyboardMessagesCarryTheKeystrokeBits) {
  HWND h = Top(kPlain, 0, 0, 50, 50);
  SetFocus(h);
  HeadlessRunUntilIdle();
  g_log.clear();
  // The second argument marks the key as extended, which shows up as bit 24 below.
  HeadlessKeyDown(VK_DELETE, true);
  HeadlessKeyDown(VK_DELETE, true);  // auto-repeat
  HeadlessKeyUp(VK_DELETE, true);
  MSG m;
  std::vector<MSG> got;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    got.push_back(m);
    // The release is already queued at this point, yet the key must read as down, because only its
    // press has been retrieved so far.
    if (m.message == WM_KEYDOWN && got.size() == 1) {
      EXPECT_LT(GetKeyState(VK_DELETE), 0) << "the key state follows the retrieved message";
    }
    DispatchMessageA(&m);
  }
  ASSERT_EQ(got.size(), 3u);
  // Delete shares scan code 0x53 with the decimal key of the number pad; only the extended bit
  // tells them apart.
  UINT scan = MapVirtualKeyA(VK_DELETE, MAPVK_VK_TO_VSC);
  EXPECT_EQ(scan, 0x53u);
  LPARAM first = got[0].lParam, repeat = got[1].lParam, up = got[2].lParam;
  // The low word is the repeat count. The second press stays a message of its own, as the three
  // retrieved messages show.
  EXPECT_EQ(first & 0xFFFF, 1);
  EXPECT_EQ((first >> 16) & 0xFF, (LPARAM)scan);
  EXPECT_TRUE(first & (1 << 24)) << "extended key";
  EXPECT_FALSE(first & (1 << 30)) << "was up before";
  EXPECT_TRUE(repeat & (1 << 30)) << "auto-repeat: was down before";
  EXPECT_EQ(got[2].message, (UINT)WM_KEYUP);
  EXPECT_TRUE(up & (1 << 30));
  // The cast keeps the low 32 bits, so bit 31 is tested whether or not lParam was sign-extended.
  EXPECT_TRUE((DWORD)up & 0x80000000u) << "transition bit";
  EXPECT_GE(GetKeyState(VK_DELETE), 0);
  // Toggle keys flip their low bit on each press.
  SHORT before = GetKeyState(VK_CAPITAL) & 1;
  HeadlessKeyPress(VK_CAPITAL);
  HeadlessRunUntilIdle();
  // GetKeyState uses two bits: the low bit is the toggle, and the sign bit, tested with < 0 and >=
  // 0, says the key is down.
  EXPECT_NE(GetKeyState(VK_CAPITAL) & 1, before);
  HeadlessKeyPress(VK_CAPITAL);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, before);
  // The desktop's lock states, as it reports them when the keyboard comes back, are taken
  // over whatever the presses counted; the next press toggles from there.
  win::InjectLockStates(true, true, false);
  // Read without running a message loop: injected lock states apply at once, unlike key presses.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
  EXPECT_EQ(GetKeyState(VK_SCROLL) & 1, 0);
  EXPECT_GE(GetKeyState(VK_CAPITAL), 0) << "not down";
  // Num Lock was set on by the injection, so one press must turn it off.
  HeadlessKeyPress(VK_NUMLOCK);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0);
  // Switches the lock keys off again, so none stays on after the test.
  win::InjectLockStates(false, false, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  // Alt turns keys into system keys with the context bit.
  g_log.clear();
  HeadlessKeyDown(VK_MENU);
  HeadlessKeyPress('X');
  HeadlessKeyUp(VK_MENU);
  HeadlessRunUntilIdle();
  auto sys = Of(h, {WM_SYSKEYDOWN});
  // Two messages: the press of Alt itself, then the X.
  ASSERT_EQ(sys.size(), 2u);
  EXPECT_EQ(sys[1].wp, (WPARAM)'X');
  EXPECT_TRUE(sys[1].lp & (1 << 29));
}

// A busy program finds several key events queued at once. Each key's message, and the key
// state while it is handled, are those of the moment the key was pressed, not of the keyboard
// when the program comes to it.
TEST_F(InputTest, QueuedKeysKeepTheModifiersOfTheirOwnPress) {
  HWND h = Top(kPlain, 0, 0, 50, 50);
  SetFocus(h);
  HeadlessRunUntilIdle();
  // One key transition; down picks between HeadlessKeyDown and HeadlessKeyUp.
  struct Event {
    UINT vk;
    bool down;
  };
  struct Case {
    const char* name;
    std::vector<Event> queued;  // all pressed and let go before the program looks
    std::vector<Event> after;   // let go after the program took the queued ones
    UINT message;               // the message of the O press
    bool context;               // its Alt bit
    bool ctrlDown, altDown;     // GetKeyState while it is handled
  };
  // The third case shows that Ctrl together with Alt makes an ordinary WM_KEYDOWN without the
  // context bit, although Alt is down.
  const Case cases[] = {
      {"Alt+O, Alt let go before the program looks",
       {{VK_MENU, true}, {'O', true}, {'O', false}, {VK_MENU, false}}, {}, WM_SYSKEYDOWN, true, false, true},
      {"Alt+O, Ctrl pressed after it and still held",
       {{VK_MENU, true}, {'O', true}, {'O', false}, {VK_CONTROL, true}}, {{VK_CONTROL, false}, {VK_MENU, false}},
       WM_SYSKEYDOWN, true, false, true},
      {"Ctrl+Alt+O, both let go before the program looks",
       {{VK_CONTROL, true}, {VK_MENU, true}, {'O', true}, {'O', false}, {VK_MENU, false}, {VK_CONTROL, false}}, {},
       WM_KEYDOWN, false, true, true},
      {"Ctrl+O, Ctrl let go before the program looks",
       {{VK_CONTROL, true}, {'O', true}, {'O', false}, {VK_CONTROL, false}}, {}, WM_KEYDOWN, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole sequence is queued before the first PeekMessageA, so by the time the O is read the
    // keyboard has already moved on.
    for (const Event& e : c.queued) (e.down ? HeadlessKeyDown : HeadlessKeyUp)(e.vk, false);
    MSG m;
    int presses = 0;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && m.wParam == 'O') {
        ++presses;
        EXPECT_EQ(m.message, c.message);
        EXPECT_EQ((m.lParam & (1 << 29)) != 0, c.context);
        // In the second case Ctrl is pressed after the O and still held, yet it must read as up
        // here, since its press has not been retrieved.
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, c.ctrlDown);
        EXPECT_EQ(GetKeyState(VK_MENU) < 0, c.altDown);
      }
      DispatchMessageA(&m);
    }
    // Without this count a lost O press would pass unnoticed, because the checks inside the loop
    // would simply not run.
    EXPECT_EQ(presses, 1);
    // Lets go of the keys the case left held, so the next case starts with no modifier down; the
    // checks below confirm it.
    for (const Event& e : c.after) (e.down ? HeadlessKeyDown : HeadlessKeyUp)(e.vk, false);
    HeadlessRunUntilIdle();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
  }
}

// A character of two bytes arrives as two WM_CHAR messages, so the string gives three in all: lead
// byte, trail byte and the a.
TEST_F(InputTest, GbkTextArrivesAsBytesLeadFirst) {
  HWND h = Top(kPlain, 0, 0, 50, 50);
  SetFocus(h);
  HeadlessRunUntilIdle();
  g_log.clear();
  HeadlessType("中a");
  HeadlessRunUntilIdle();
  std::vector<WPARAM> chars;
  for (const Entry& e : Of(h, {WM_CHAR})) chars.push_back(e.wp);
  // The expected bytes come from the compiled literal, so the test needs GBK as the execution
  // character set. The check of 0xD6 below guards this: in UTF-8 the first byte would be 0xE4.
  const unsigned char* gbk = (const unsigned char*)"中";
  EXPECT_EQ(chars, (std::vector<WPARAM>{gbk[0], gbk[1], 'a'}));
  EXPECT_EQ(gbk[0], 0xD6);
}

TEST_F(InputTest, WheelGoesToTheFocusWindowAndClimbsToTheParent) {
  HWND p = Top(kPlain, 0, 0, 200, 200);
  HWND c = CreateWindowExA(0, kPlain, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p, nullptr, nullptr, nullptr);
  HWND other = Top(kPlain, 500, 500, 100, 100);
  SetFocus(c);
  HeadlessRunUntilIdle();
  g_log.clear();
  HeadlessWheel(550, 550, -WHEEL_DELTA);  // over another window: still the focus window's
  HeadlessRunUntilIdle();
  // Counts over all windows: c gets the message first, and since InProc leaves it to
  // DefWindowProcA it climbs once, to p, which has no parent of its own.
  auto w = Of(nullptr, {WM_MOUSEWHEEL});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].hwnd, c);
  // A negative delta is a turn toward the user. GET_WHEEL_DELTA_WPARAM reads the high word as
  // signed, which keeps the sign.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(w[0].wp), -120);
  EXPECT_EQ(GET_X_LPARAM(w[0].lp), 550) << "screen coordinates";
  EXPECT_EQ(w[1].hwnd, p) << "unhandled, it goes to the parent";
  EXPECT_TRUE(Of(other, {WM_MOUSEWHEEL}).empty());
}

TEST_F(InputTest, TrackMouseEventLeavesOnceAndHoversAfterTheHoverTime) {
  HWND h = Top(kPlain, 100, 100, 100, 100);
  HeadlessMouseMove(150, 150);
  HeadlessRunUntilIdle();
  TRACKMOUSEEVENT t{sizeof t, TME_LEAVE | TME_HOVER, h, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&t));
  // TME_QUERY fills the structure with the tracking in force and starts none. It reports
  // HOVER_DEFAULT as the resolved time, 400 ms.
  TRACKMOUSEEVENT q{sizeof q, TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&q));
  EXPECT_EQ(q.hwndTrack, h);
  EXPECT_EQ(q.dwHoverTime, 400u);
  g_log.clear();
  // 300 of the 400 ms pass, so no hover is due yet.
  HeadlessAdvanceAndRun(300);
  EXPECT_TRUE(Of(h, {WM_MOUSEHOVER}).empty());
  HeadlessMouseMove(151, 151);  // small moves do not restart the hover
  // 300 + 120 = 420 ms since tracking began, which is past the limit. Had the move restarted the
  // wait, only 120 ms would count and nothing would fire.
  HeadlessAdvanceAndRun(120);
  auto hv = Of(h, {WM_MOUSEHOVER});
  ASSERT_EQ(hv.size(), 1u);
  // The hover reports where the pointer is now, 151 - 100 = 51, not where the wait began.
  EXPECT_EQ(GET_X_LPARAM(hv[0].lp), 51);
  HeadlessAdvanceAndRun(1000);
  EXPECT_EQ(Of(h, {WM_MOUSEHOVER}).size(), 1u) << "hover fires once";
  HeadlessMouseMove(400, 400);
  HeadlessRunUntilIdle();
  // A second move outside the window must not report the leave again: tracking ended with the
  // first one.
  HeadlessMouseMove(410, 400);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Of(h, {WM_MOUSELEAVE}).size(), 1u);
  // Tracking a window the pointer is not over reports the leave at once.
  g_log.clear();
  ASSERT_TRUE(TrackMouseEvent(&t));
  HeadlessRunUntilIdle();
  EXPECT_EQ(Of(h, {WM_MOUSELEAVE}).size(), 1u);
  // A wrong structure size is refused.
  t.cbSize = 3;
  EXPECT_FALSE(TrackMouseEvent(&t));
}

// Answers the hit test before InProc sees it, so hit tests of this class do not appear in g_log.
LRESULT CALLBACK TransparentProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCHITTEST) return HTTRANSPARENT;
  return InProc(h, m, wp, lp);
}

TEST_F(InputTest, WindowFromPointSkipsHiddenDisabledAndTransparentWindows) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TransparentProc;
  wc.lpszClassName = "InTestTransparent";
  RegisterClassA(&wc);
  // The parent sits at (0, 0) without a frame, so screen and client coordinates agree. The same
  // points can then go to WindowFromPoint, which takes screen coordinates, and to the
  // ChildWindowFromPoint family, which takes client ones.
  HWND p = Top(kPlain, 0, 0, 300, 300);
  HWND hidden = CreateWindowExA(0, kPlain, "", WS_CHILD, 10, 10, 50, 50, p, nullptr, nullptr, nullptr);
  HWND disabled = CreateWindowExA(0, kPlain, "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 100, 10, 50, 50, p, nullptr,
                                  nullptr, nullptr);
  HWND group = CreateWindowExA(0, "InTestTransparent", "", WS_CHILD | WS_VISIBLE, 0, 100, 200, 100, p, nullptr, nullptr,
                               nullptr);
  // Lies at (150, 150) inside the area of the transparent window, which covers (0, 100) to (200,
  // 200).
  HWND inner = CreateWindowExA(0, kPlain, "", WS_CHILD | WS_VISIBLE, 150, 150, 20, 20, p, nullptr, nullptr, nullptr);
  (void)group;
  EXPECT_EQ(WindowFromPoint(POINT{20, 20}), p);
  EXPECT_EQ(WindowFromPoint(POINT{110, 20}), p) << "disabled children are looked through";
  EXPECT_EQ(WindowFromPoint(POINT{50, 150}), p) << "HTTRANSPARENT is looked through";
  EXPECT_EQ(WindowFromPoint(POINT{155, 155}), inner) << "a sibling under the transparent one";
  // Unlike WindowFromPoint, this returns hidden, disabled and transparent children too unless a
  // CWP flag skips them.
  EXPECT_EQ(ChildWindowFromPoint(p, POINT{20, 20}), hidden);
  EXPECT_EQ(ChildWindowFromPointEx(p, POINT{20, 20}, CWP_SKIPINVISIBLE), p);
  EXPECT_EQ(ChildWindowFromPointEx(p, POINT{110, 20}, CWP_SKIPDISABLED), p);
  EXPECT_EQ(ChildWindowFromPointEx(p, POINT{110, 20}, CWP_ALL), disabled);
  EXPECT_EQ(RealChildWindowFromPoint(p, POINT{155, 155}), inner);
  // Outside the parent the answer is null; inside it but over no child it is the parent itself.
  EXPECT_EQ(ChildWindowFromPoint(p, POINT{500, 500}), nullptr);
}

TEST_F(InputTest, DisabledWindowsGetNoInput) {
  HWND h = Top(kPlain, 0, 0, 100, 100);
  SetFocus(h);
  HeadlessRunUntilIdle();
  g_log.clear();
  // EnableWindow returns whether the window was disabled before, hence FALSE here and TRUE when it
  // is enabled again below.
  EXPECT_FALSE(EnableWindow(h, FALSE));
  EXPECT_FALSE(IsWindowEnabled(h));
  // A disabled window can't keep the focus, and no other window takes its place.
  EXPECT_EQ(GetFocus(), nullptr);
  // Taken as a baseline, since only the growth caused by the click matters.
  int beeps = HeadlessBeepCount();
  HeadlessClick(50, 50);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Of(h, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  EXPECT_GT(HeadlessBeepCount(), beeps);
  EXPECT_TRUE(EnableWindow(h, TRUE));
  // The log has run on since before the first EnableWindow, so it holds both changes: wParam 0 for
  // disabled, then 1 for enabled.
  auto en = Of(h, {WM_ENABLE});
  ASSERT_EQ(en.size(), 2u);
  EXPECT_EQ(en[0].wp, 0u);
  EXPECT_EQ(en[1].wp, 1u);
}

TEST_F(InputTest, SetCursorPicksClassAndFrameCursors) {
  HWND h = Top(kPlain, 100, 100, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HeadlessRunUntilIdle();
  RECT wr;
  GetWindowRect(h, &wr);
  HeadlessMouseMove(150, 170);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
  EXPECT_EQ(HeadlessShownCursor(), GetCursor());
  // The right edge of a RECT is exclusive, so right - 1 is the last column of the frame.
  HeadlessMouseMove(wr.right - 1, 170);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
  HeadlessMouseMove(wr.left, wr.top);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENWSE));
  // Far enough from the corner and the top edge to hit the caption, where the arrow replaces the
  // I-beam of the class.
  HeadlessMouseMove(wr.left + 60, wr.top + 10);
  HeadlessRunUntilIdle();
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(LoadCursorA(nullptr, IDC_SIZEWE), &ii));
  EXPECT_EQ(ii.xHotspot, 16u);
  EXPECT_FALSE(ii.fIcon);
  // GetIconInfo hands out new bitmaps that the caller must delete; the cursor itself is a system
  // one and stays.
  if (ii.hbmMask) DeleteObject(ii.hbmMask);
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCE(12345)), nullptr);
  // ShowCursor returns a display counter that starts at 0. The second call brings it back, so the
  // cursor is not left hidden.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(InputTest, ScrollBarClicksSendScrollMessages) {
  HWND h = Top(kPlain, 100, 100, 200, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  // Range 0 to 99 with a page of 10, so the highest position is 90; the position is 20. InProc
  // does not answer WM_VSCROLL by scrolling, so it stays 20 through all the steps below.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 20, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  HeadlessRunUntilIdle();
  RECT cr;
  GetClientRect(h, &cr);
  // The client width leaves out the scroll bar, so 8 pixels beyond it lies within the bar.
  int barX = 100 + cr.right + 8;
  g_log.clear();
  // Down arrow: one SB_LINEDOWN, then SB_ENDSCROLL on release.
  HeadlessMouseDown(barX, 100 + 200 - 5);
  // The release is queued before the loop runs, so the code that tracks the pressed bar finds it
  // and can finish.
  HeadlessMouseUp(barX, 100 + 200 - 5);
  HeadlessRunUntilIdle();
  std::vector<WORD> codes;
  for (const Entry& e : Of(h, {WM_VSCROLL})) codes.push_back(LOWORD(e.wp));
  EXPECT_EQ(codes, (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
  auto vs = Of(h, {WM_VSCROLL});
  EXPECT_EQ(vs[0].lp, 0) << "window scroll bars send no control handle";
  // Holding the arrow repeats.
  g_log.clear();
  HeadlessMouseDown(barX, 100 + 5);
  // Idle callbacks stand in for real waiting: the first three move the clock on by 460 ms in all
  // while the button is held, and the fourth releases it.
  HeadlessOnIdle([](int) { HeadlessAdvanceClock(200); });
  HeadlessOnIdle([](int) { HeadlessAdvanceClock(200); });
  HeadlessOnIdle([](int) { HeadlessAdvanceClock(60); });
  HeadlessOnIdle([barX](int) { HeadlessMouseUp(barX, 100 + 5); });
  HeadlessRunUntilIdle();
  codes.clear();
  for (const Entry& e : Of(h, {WM_VSCROLL})) codes.push_back(LOWORD(e.wp));
  ASSERT_GE(codes.size(), 3u);
  // Everything but the last code must be SB_LINEUP. The number of repeats is left open, with at
  // least the press and one repeat.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), (WORD)SB_LINEUP), (long)codes.size() - 1);
  EXPECT_GE(std::count(codes.begin(), codes.end(), (WORD)SB_LINEUP), 2);
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  // The track below the thumb pages down.
  g_log.clear();
  HeadlessMouseDown(barX, 100 + 170);
  // 170 pixels down is above the bottom arrow and well below the thumb, which at position 20 of 90
  // sits in the upper part of the track.
  HeadlessMouseUp(barX, 100 + 170);
  HeadlessRunUntilIdle();
  codes.clear();
  for (const Entry& e : Of(h, {WM_VSCROLL})) codes.push_back(LOWORD(e.wp));
  EXPECT_EQ(codes, (std::vector<WORD>{SB_PAGEDOWN, SB_ENDSCROLL}));
  // Dragging the thumb tracks and ends with the position.
  int sbLen = 200 - 2 * GetSystemMetrics(SM_CYVSCROLL);
  // Finds a point 3 pixels inside the thumb. The thumb takes 10 of 100 units of the track, at
  // least 8 pixels, and the rest is travel for positions 0 to 90. With arrows of 17 pixels, for
  // example: track 166, thumb 16, travel 150, offset 150 * 20 / 90 = 33, so y = 100 + 17 + 33 + 3
  // = 153.
  int thumbY = 100 + GetSystemMetrics(SM_CYVSCROLL) + (sbLen - std::max(sbLen * 10 / 100, 8)) * 20 / 90 + 3;
  g_log.clear();
  HeadlessMouseDown(barX, thumbY);
  // A single move gives a single SB_THUMBTRACK.
  HeadlessMouseMove(barX, thumbY + 40);
  HeadlessMouseUp(barX, thumbY + 40);
  HeadlessRunUntilIdle();
  codes.clear();
  vs = Of(h, {WM_VSCROLL});
  for (const Entry& e : vs) codes.push_back(LOWORD(e.wp));
  ASSERT_EQ(codes, (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_GT(HIWORD(vs[0].wp), 20);
  // The button is released where the last move ended, so the final position equals the last
  // tracked one.
  EXPECT_EQ(HIWORD(vs[0].wp), HIWORD(vs[1].wp));
}

TEST_F(InputTest, DraggingTheCaptionMovesTheWindow) {
  HWND h = Top(kPlain, 100, 100, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HeadlessRunUntilIdle();
  g_log.clear();
  // Grabs the caption 60 right and 10 down from the corner. The drag covers 40 pixels each way, so
  // the corner goes from (100, 100) to (140, 140).
  HeadlessMouseDown(160, 110);
  HeadlessMouseMove(200, 150);
  HeadlessMouseUp(200, 150);
  HeadlessRunUntilIdle();
  RECT wr;
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.left, 140);
  EXPECT_EQ(wr.top, 140);
  EXPECT_EQ(wr.right - wr.left, 200);
  auto seq = Msgs(h, {WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE});
  // One WM_MOVING for the one move, enclosed by the enter and exit messages.
  EXPECT_EQ(seq, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
  // Sizing by the right edge respects the minimum track size.
  g_log.clear();
  HeadlessMouseDown(wr.right - 1, 200);
  // The window now spans 140 to 340, so this drags the right edge to -160, far past the left one.
  // The width must stop at the minimum and not turn negative.
  HeadlessMouseMove(wr.right - 500, 200);
  HeadlessMouseUp(wr.right - 500, 200);
  HeadlessRunUntilIdle();
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.right - wr.left, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_FALSE(Of(h, {WM_SIZING}).empty());
}

TEST_F(InputTest, KeyNamesAndLayoutMapping) {
  // ext marks the keys that need the extended bit to get their own name rather than that of the
  // number pad key with the same scan code.
  struct Case {
    UINT vk;
    bool ext;
    const char* name;
  } cases[] = {{VK_CONTROL, false, "Ctrl"},   {VK_SHIFT, false, "Shift"},    {VK_MENU, false, "Alt"},
               {VK_RETURN, false, "Enter"},   {VK_ESCAPE, false, "Esc"},     {VK_BACK, false, "Backspace"},
               {VK_TAB, false, "Tab"},        {VK_SPACE, false, "Space"},    {VK_PRIOR, true, "Page Up"},
               {VK_NEXT, true, "Page Down"},  {VK_END, true, "End"},         {VK_HOME, true, "Home"},
               {VK_LEFT, true, "Left"},       {VK_UP, true, "Up"},           {VK_RIGHT, true, "Right"},
               {VK_DOWN, true, "Down"},       {VK_INSERT, true, "Insert"},   {VK_DELETE, true, "Delete"},
               {VK_F1, false, "F1"},          {VK_F12, false, "F12"},        {VK_F24, false, "F24"},
               {VK_NUMPAD0, false, "Num 0"},  {'A', false, "A"},             {'7', false, "7"}};
  for (const Case& c : cases) {
    UINT scan = MapVirtualKeyA(c.vk, MAPVK_VK_TO_VSC);
    ASSERT_NE(scan, 0u) << c.name;
    // GetKeyNameTextA takes the layout of a key message's lParam: scan code in bits 16 to 23,
    // extended bit 24. Delete gives 0x53 << 16 | 1 << 24 = 0x01530000.
    LONG lp = (LONG)((scan << 16) | (c.ext ? (1u << 24) : 0));
    char buf[32];
    EXPECT_GT(GetKeyNameTextA(lp, buf, sizeof buf), 0) << c.name;
    EXPECT_STREQ(buf, c.name);
    if (c.vk != VK_SHIFT && c.vk != VK_CONTROL && c.vk != VK_MENU) {
      // Maps back from scan code to key. Here extended keys are marked by the prefix 0xE0 in the
      // high byte, so Delete is 0xE053.
      EXPECT_EQ(MapVirtualKeyA(scan | (c.ext ? 0xE000 : 0), MAPVK_VSC_TO_VK), c.vk) << c.name;
    }
  }
  // Room for two characters and the terminator, so the name is cut to fit and the returned length
  // is that of the cut text.
  char small[3];
  EXPECT_EQ(GetKeyNameTextA((LONG)(MapVirtualKeyA(VK_BACK, 0) << 16), small, sizeof small), 2);
  EXPECT_STREQ(small, "Ba");
  EXPECT_EQ(MapVirtualKeyA('A', MAPVK_VK_TO_CHAR), (UINT)'A');
  EXPECT_EQ(MapVirtualKeyA(VK_OEM_MINUS, MAPVK_VK_TO_CHAR), (UINT)'-');
  EXPECT_EQ(VkKeyScanA('a'), 'A');
  // The low byte is the virtual key and the high byte the shift state, where 1 means Shift. Upper
  // and lower case therefore differ only in 0x100.
  EXPECT_EQ(VkKeyScanA('A'), 0x100 | 'A');
  EXPECT_EQ(VkKeyScanA('?'), 0x100 | VK_OEM_2);
  BYTE ks[256] = {};
  WORD ch = 0;
  // In a key state array the high bit means down, so this holds Shift.
  ks[VK_SHIFT] = 0x80;
  EXPECT_EQ(ToAscii(VK_OEM_1, 0x27, ks, &ch, 0), 1);
  EXPECT_EQ(ch, ':');
  // A function key has no character, so the count is 0.
  EXPECT_EQ(ToAscii(VK_F2, 0x3C, ks, &ch, 0), 0);
}

}  // namespace

}  // namespace input_test
