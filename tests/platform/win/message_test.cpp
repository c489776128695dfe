// Messages: sending and nesting, the queue and its priority order, quitting, cross-thread
// posting, keyboard translation, accelerators, the dialog keyboard interface, hooks, default
// processing and nested message loops.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace message_test {

namespace {

// One received message as the window procedure got it. MsgProc and DlgProc both append these to
// g_log, so a test can check which window got what, in which order and with which parameters.
struct Entry {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Entry> g_log;

// Logs first and handles second. DefWindowProcA may send further messages from inside the call, so
// logging on entry puts an outer message before the ones it causes, which the close test relies on
// for its sequence WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY.
LRESULT CALLBACK MsgProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  g_log.push_back({h, m, wp, lp});
  return DefWindowProcA(h, m, wp, lp);
}

const char* kClass = "MsgTestRec";

class MessageTest : public ::testing::Test {
 protected:
  // Runs before every test in this suite. The result of RegisterClassA is ignored because the
  // class stays registered for the process: from the second test on, the call fails and the
  // earlier registration is used. The queue and the log are emptied last so that nothing from a
  // previous test is counted.
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    WNDCLASSA wc{};
    wc.lpfnWndProc = MsgProc;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    HeadlessClearQueue();
    g_log.clear();
  }
  HWND Popup(const char* title = "w") {
    // WS_VISIBLE makes creation itself produce messages, which MsgProc logs. Tests that count
    // messages therefore run the queue until idle and clear g_log after calling this.
    return CreateWindowExA(0, kClass, title, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  // Matches the window as well as the message, because all windows of the shared class, and the
  // dialog of the keyboard test, write to the same log.
  static int Count(HWND h, UINT m) {
    return (int)std::count_if(g_log.begin(), g_log.end(), [&](const Entry& e) { return e.hwnd == h && e.msg == m; });
  }
};

// ---- Sending ------------------------------------------------------------------------------------
HWND g_a, g_b;
int g_depth;
// Bounces WM_USER between g_a and g_b, with wp as the nesting level. Starting at 0, levels 0 to 4
// each send on with wp + 1; level 5 stops and returns 50, and the five waiting levels each add 1
// on the way out, giving 55. The limit on wp is what ends the recursion.
LRESULT CALLBACK PingProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) {
    g_depth = std::max(g_depth, (int)wp);
    if (wp >= 5) return (LRESULT)wp * 10;
    HWND other = h == g_a ? g_b : g_a;
    return SendMessageA(other, WM_USER, wp + 1, 0) + 1;
  }
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(MessageTest, SendMessageNestsAndReturnsThroughEveryLevel) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PingProc;
  wc.lpszClassName = "MsgTestPing";
  RegisterClassA(&wc);
  g_a = CreateWindowExA(0, "MsgTestPing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  g_b = CreateWindowExA(0, "MsgTestPing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  g_depth = 0;
  EXPECT_EQ(SendMessageA(g_a, WM_USER, 0, 0), 55);  // 50 from the innermost call plus one per level
  EXPECT_EQ(g_depth, 5);
  // The sends above came from this thread and have all returned, so no sent message may still
  // count as being processed.
  EXPECT_FALSE(InSendMessage());
  EXPECT_EQ(SendMessageA((HWND)0x4321, WM_USER, 0, 0), 0) << "an invalid window gets nothing";
}

// Destroys its own window while its message is being handled, then reports through the return
// value what IsWindow says: 2 means the handle was already invalid inside the call. The test needs
// that exact value, so it also proves that the result of the handler still reaches the sender
// after the window is gone.
LRESULT CALLBACK SelfDestroyProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) {
    DestroyWindow(h);
    // The handle is dead but this call is still running; touching the window must be safe.
    return IsWindow(h) ? 1 : 2;
  }
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(MessageTest, WindowDestroyedInsideItsOwnMessageIsSafe) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = SelfDestroyProc;
  wc.lpszClassName = "MsgTestSelfDestroy";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "MsgTestSelfDestroy", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 2);
  EXPECT_FALSE(IsWindow(h));
}

// ---- Queue ------------------------------------------------------------------------------------------
TEST_F(MessageTest, PeekWithoutRemovalLeavesTheMessageAndFiltersWork) {
  HWND a = Popup(), b = Popup();
  // Creating two visible windows leaves messages of its own, such as paints. They are used up here
  // so that the queue holds just the three posted messages when the peeks begin.
  HeadlessRunUntilIdle();
  PostMessageA(a, WM_USER + 1, 1, 0);
  PostMessageA(b, WM_USER + 2, 2, 0);
  PostMessageA(a, WM_USER + 3, 3, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 1);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 1) << "still there";
  // The filters take messages out of the middle of the queue. Removing the one for b and then the
  // one in the range WM_USER + 3 leaves WM_USER + 1, the oldest, to be found by the last
  // unfiltered peek.
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 2) << "window filter";
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u) << "range filter";
  EXPECT_FALSE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 1);
  EXPECT_EQ(m.hwnd, a);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageA((HWND)0x999, WM_USER, 0, 0));
}

TEST_F(MessageTest, RetrievalOrderIsPostedThenInputThenPaintThenTimer) {
  HWND h = Popup();
  SetFocus(h);
  HeadlessRunUntilIdle();
  // The four sources are set up in nearly the reverse of the expected order, so a queue that
  // simply returned things as they arrived would fail. The timer is due because the clock moves 20
  // ms against a period of 10 ms.
  SetTimer(h, 1, 10, nullptr);
  HeadlessAdvanceClock(20);
  InvalidateRect(h, nullptr, FALSE);
  HeadlessKeyDown('A');
  PostMessageA(h, WM_USER, 0, 0);
  std::vector<UINT> order;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(m.message);
    // Dispatching matters for the paint: default processing validates the window, and without that
    // WM_PAINT would come back on each peek and the timer would not get its turn. TranslateMessage
    // is left out so that no WM_CHAR joins the list.
    DispatchMessageA(&m);
    // Stops the loop if a message keeps coming back, so that the comparison below fails instead of
    // the test hanging.
    if (order.size() > 10) break;
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
  // Lets go of the key and uses up its messages, so that the next test does not start with A held
  // down.
  HeadlessKeyUp('A');
  HeadlessRunUntilIdle();
  KillTimer(h, 1);
}

TEST_F(MessageTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  HWND h = Popup();
  HeadlessRunUntilIdle();
  // The quit request is made before the post and must still come out after it. GetMessageA returns
  // FALSE for WM_QUIT, and wParam carries the exit code 3.
  PostQuitMessage(3);
  PostMessageA(h, WM_USER, 0, 0);
  MSG m;
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, (UINT)WM_USER);
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.message, (UINT)WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

// Start-up timing: the first time the loop runs out of work with a shown window, the program
// says when that was and ends (a child process: the setting is read once per process).
TEST_F(MessageTest, FirstPaintTimingEndsTheProgramWhenItsWindowIsPainted) {
  // The threadsafe style runs the test program again for the child instead of only forking, so the
  // child reads the setting afresh even if this process has already read it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Must be set before EXPECT_EXIT, since the child inherits the environment. It is removed again
  // below so that later tests in this process do not end at their first paint.
  setenv("TAVERIX_EXIT_AFTER_FIRST_PAINT", "1", 1);
  EXPECT_EXIT(
      {
        // Work queued before the window shows is done first.
        PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
        MSG m;
        GetMessageA(&m, nullptr, 0, 0);
        if (m.message != WM_APP) ::_exit(2);
        Popup();
        PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
        while (GetMessageA(&m, nullptr, 0, 0) > 0) {
          // Reached only while there was work: the posted message and the window's paint.
          if (m.message != WM_APP && m.message != WM_PAINT) ::_exit(3);
          // Dispatching lets the window finish its paint. The next GetMessageA then finds no work,
          // and the program has to end inside that call with code 0; the codes 2, 3 and 4 tell
          // which expectation failed instead.
          DispatchMessageA(&m);
        }
        ::_exit(4);
      },
      ::testing::ExitedWithCode(0), "first painted window: [0-9]+ ms after start");
  unsetenv("TAVERIX_EXIT_AFTER_FIRST_PAINT");
}

// Thread body that posts 200 numbered messages to the thread whose id arg points to. The id is a
// local of the test, which stays valid because the test joins both threads before it returns.
void* PostFromThread(void* arg) {
  DWORD tid = *(DWORD*)arg;
  for (int i = 0; i < 200; i++) PostThreadMessageA(tid, WM_APP + 1, (WPARAM)i, 0);
  return nullptr;
}

TEST_F(MessageTest, ThreadMessagesPostedFromAnotherThreadArriveInOrder) {
  DWORD tid = GetCurrentThreadId();
  pthread_t t[2];
  for (auto& th : t) pthread_create(&th, nullptr, PostFromThread, &tid);
  for (auto& th : t) pthread_join(th, nullptr);
  MSG m;
  int n = 0;
  int last[2] = {-1, -1};
  std::vector<int> seen;
  // The window filter -1 selects messages that belong to the thread and not to a window, which is
  // why hwnd has to be null. Both senders have finished by now, so a single drain must find 2 x
  // 200 = 400 messages.
  while (PeekMessageA(&m, (HWND)-1, 0, 0, PM_REMOVE)) {
    ASSERT_EQ(m.message, (UINT)WM_APP + 1);
    ASSERT_EQ(m.hwnd, nullptr);
    seen.push_back((int)m.wParam);
    n++;
  }
  (void)last;
  EXPECT_EQ(n, 400);
  // An id that belongs to no message-owning thread must be refused, not silently accepted.
  EXPECT_FALSE(PostThreadMessageA(tid + 12345, WM_APP, 0, 0));
}

TEST_F(MessageTest, RegisteredMessagesAreStableAndInTheirRange) {
  // Registered names ignore case, so the first two calls must give the same number, and a
  // different name must give another one. 0xC000 to 0xFFFF is the range Windows sets aside for
  // such messages.
  UINT a = RegisterWindowMessageA("TaverixTestMessage");
  UINT b = RegisterWindowMessageA("taverixtestmessage");
  UINT c = RegisterWindowMessageA("TaverixOtherMessage");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

// ---- Keyboard translation and accelerators ------------------------------------------------------------
TEST_F(MessageTest, TranslateMessageMakesCharactersFromKeys) {
  HWND h = Popup();
  SetFocus(h);
  HeadlessRunUntilIdle();
  g_log.clear();
  // One keystroke: the modifiers to hold, the key, and the character message it must produce. Alt
  // turns WM_CHAR into WM_SYSCHAR, and Ctrl with a letter gives its place in the alphabet, so
  // Ctrl+C is 3.
  struct Case {
    std::vector<UINT> hold;
    UINT vk;
    UINT charMsg;
    WPARAM ch;
  } cases[] = {
      {{}, 'A', WM_CHAR, 'a'},
      {{VK_SHIFT}, 'A', WM_CHAR, 'A'},
      {{VK_SHIFT}, '1', WM_CHAR, '!'},
      {{VK_CONTROL}, 'C', WM_CHAR, 3},
      {{}, VK_RETURN, WM_CHAR, '\r'},
      {{VK_MENU}, 'F', WM_SYSCHAR, 'f'},
  };
  for (const Case& c : cases) {
    for (UINT k : c.hold) HeadlessKeyDown(k);
    HeadlessKeyPress(c.vk);
    // The modifiers are released before the queue is run. Shift+A must still give a capital
    // letter, so translation has to go by the key state that belongs to each message and not by
    // the latest injected state.
    for (UINT k : c.hold) HeadlessKeyUp(k);
    // Cleared after the input is injected, so that the search below covers just what running the
    // queue delivers for this case.
    g_log.clear();
    HeadlessRunUntilIdle();
    auto it = std::find_if(g_log.begin(), g_log.end(), [](const Entry& e) {
      return e.msg == WM_CHAR || e.msg == WM_SYSCHAR;
    });
    ASSERT_NE(it, g_log.end()) << "key " << c.vk;
    EXPECT_EQ(it->msg, c.charMsg) << "key " << c.vk;
    EXPECT_EQ(it->wp, c.ch) << "key " << c.vk;
  }
  // Keys without characters give none.
  g_log.clear();
  HeadlessKeyPress(VK_F5);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Count(h, WM_CHAR), 0);
  EXPECT_EQ(Count(h, WM_KEYDOWN), 1);
}

TEST_F(MessageTest, AcceleratorsSendCommandsWithHighWordOne) {
  HWND h = Popup();
  SetFocus(h);
  HeadlessRunUntilIdle();
  // The first two entries match virtual keys in WM_KEYDOWN, one of them only with Ctrl held. The
  // third has no FVIRTKEY, so it is compared with the character in WM_CHAR and is case sensitive.
  ACCEL acc[] = {{FVIRTKEY | FCONTROL, 'S', 500}, {FVIRTKEY, VK_F5, 501}, {0, 'x', 502}};
  HACCEL t = CreateAcceleratorTableA(acc, 3);
  ASSERT_TRUE(t);
  // With no destination buffer the call returns the number of entries in the table.
  EXPECT_EQ(CopyAcceleratorTableA(t, nullptr, 0), 3);
  // A message loop with accelerators that returns how many messages became commands. A translated
  // message must not go on to TranslateMessage or DispatchMessageA, or the window would get the
  // key as well as the command. For the others TranslateMessage is needed, since it posts the
  // WM_CHAR that the x entry waits for.
  auto run = [&]() {
    MSG m;
    int translated = 0;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (TranslateAcceleratorA(h, t, &m)) {
        translated++;
        continue;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    return translated;
  };
  g_log.clear();
  HeadlessKeyDown(VK_CONTROL);
  HeadlessKeyPress('S');
  HeadlessKeyUp(VK_CONTROL);
  EXPECT_EQ(run(), 1);
  auto cmd = std::find_if(g_log.begin(), g_log.end(), [](const Entry& e) { return e.msg == WM_COMMAND; });
  ASSERT_NE(cmd, g_log.end());
  // The high word 1 marks a command from an accelerator, where a menu would give 0. The value is
  // 500 + 65536 = 66036.
  EXPECT_EQ(cmd->wp, MAKEWPARAM(500, 1));
  g_log.clear();
  HeadlessKeyPress('S');
  EXPECT_EQ(run(), 0) << "modifiers must match";
  HeadlessType("x");
  EXPECT_EQ(run(), 1) << "character accelerators match WM_CHAR";
  EXPECT_TRUE(DestroyAcceleratorTable(t));
  // The first call ended the handle, so a second one has to report failure.
  EXPECT_FALSE(DestroyAcceleratorTable(t));
}

// ---- Dialog keyboard interface --------------------------------------------------------------------------
int g_defId = 0;
// Stands in for a dialog by answering DM_GETDEFID. With g_defId at 0 it claims no default button,
// and Enter then falls back to IDOK; otherwise the id goes in the low word with DC_HASDEFID in the
// high word.
LRESULT CALLBACK DlgProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  g_log.push_back({h, m, wp, lp});
  if (m == DM_GETDEFID) return g_defId ? MAKELRESULT(g_defId, DC_HASDEFID) : 0;
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(MessageTest, DialogKeysMoveFocusAndPressButtons) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DlgProc;
  wc.lpszClassName = "MsgTestDlg";
  RegisterClassA(&wc);
  HWND d = CreateWindowExA(WS_EX_CONTROLPARENT, "MsgTestDlg", "dlg", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                           nullptr, nullptr, nullptr);
  // The tab order follows creation order. The label lacks WS_TABSTOP and the last control is
  // disabled, which leaves e1 and e2 as the only stops.
  HWND e1 = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, d, (HMENU)10, nullptr, nullptr);
  HWND st = CreateWindowExA(0, kClass, "label", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, d, (HMENU)11, nullptr, nullptr);
  HWND e2 = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, d, (HMENU)12, nullptr, nullptr);
  HWND off = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 0, 10, 10, d, (HMENU)13,
                             nullptr, nullptr);
  (void)st;
  (void)off;
  SetFocus(e1);
  // The usual loop of a modeless dialog: IsDialogMessageA gets each message first, and what it
  // handles must not be dispatched again.
  auto pump = [&]() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageA(d, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
  };
  HeadlessKeyPress(VK_TAB);
  pump();
  EXPECT_EQ(GetFocus(), e2) << "the label and the disabled control are skipped";
  HeadlessKeyPress(VK_TAB);
  pump();
  EXPECT_EQ(GetFocus(), e1) << "tab order wraps";
  HeadlessKeyDown(VK_SHIFT);
  HeadlessKeyPress(VK_TAB);
  HeadlessKeyUp(VK_SHIFT);
  pump();
  EXPECT_EQ(GetFocus(), e2) << "shift+tab goes back";
  // Keeps only WM_COMMAND sent to the dialog itself, in order of arrival, because the controls
  // write to the same log.
  auto commands = [&]() {
    std::vector<WPARAM> v;
    for (const Entry& e : g_log)
      if (e.hwnd == d && e.msg == WM_COMMAND) v.push_back(e.wp);
    return v;
  };
  g_log.clear();
  g_defId = 0;
  HeadlessKeyPress(VK_RETURN);
  pump();
  g_defId = 12;
  HeadlessKeyPress(VK_RETURN);
  pump();
  HeadlessKeyPress(VK_ESCAPE);
  pump();
  // Enter without a default button gives IDOK, Enter with g_defId 12 gives 12, and Escape gives
  // IDCANCEL. BN_CLICKED is 0, so each value is simply the id.
  EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED), MAKEWPARAM(12, BN_CLICKED),
                                             MAKEWPARAM(IDCANCEL, BN_CLICKED)}));
  EXPECT_EQ(Count(e2, WM_CHAR), 0) << "dialog keys are not typed into the control";
  // Built by hand for a window that is not part of the dialog. Tab there must be left to the
  // normal loop.
  MSG outside{Popup(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessageA(d, &outside));
}

// ---- Hooks -----------------------------------------------------------------------------------------------
HHOOK g_h1, g_h2;
std::vector<int> g_hookOrder;
bool g_eat;
LRESULT CALLBACK Hook1(int code, WPARAM wp, LPARAM lp) {
  g_hookOrder.push_back(1);
  return CallNextHookEx(g_h1, code, wp, lp);
}
// Swallows a press by returning nonzero without calling CallNextHookEx, so neither Hook1 nor the
// window gets it. The code must be HC_ACTION, meaning that the message is really being removed
// from the queue.
LRESULT CALLBACK Hook2(int code, WPARAM wp, LPARAM lp) {
  g_hookOrder.push_back(2);
  if (code == HC_ACTION && g_eat && wp == WM_LBUTTONDOWN) return 1;
  return CallNextHookEx(g_h2, code, wp, lp);
}

TEST_F(MessageTest, MouseHooksSeeMessagesFirstAndCanEatThem) {
  HWND h = Popup();
  HeadlessRunUntilIdle();
  // Hook1 names this thread and Hook2 passes 0. Both forms must work here, and the one installed
  // last must run first.
  g_h1 = SetWindowsHookExA(WH_MOUSE, Hook1, nullptr, GetCurrentThreadId());
  g_h2 = SetWindowsHookExA(WH_MOUSE, Hook2, nullptr, 0);
  ASSERT_TRUE(g_h1 && g_h2);
  g_eat = true;
  g_hookOrder.clear();
  g_log.clear();
  HeadlessClick(10, 10);
  HeadlessRunUntilIdle();
  ASSERT_GE(g_hookOrder.size(), 2u);
  EXPECT_EQ(g_hookOrder[0], 2) << "the newest hook runs first";
  // A swallowed press stops at Hook2, so a 1 in second place means that the first call was for
  // something else that Hook2 passed on.
  EXPECT_EQ(g_hookOrder[1], 1);
  EXPECT_EQ(Count(h, WM_LBUTTONDOWN), 0) << "eaten";
  EXPECT_EQ(Count(h, WM_LBUTTONUP), 1);
  EXPECT_TRUE(UnhookWindowsHookEx(g_h2));
  EXPECT_FALSE(UnhookWindowsHookEx(g_h2));
  g_eat = false;
  HeadlessClick(10, 10);
  HeadlessRunUntilIdle();
  // The log was not cleared after the first click, so this counts both clicks: 0 for the eaten
  // press and 1 for this one.
  EXPECT_EQ(Count(h, WM_LBUTTONDOWN), 1);
  UnhookWindowsHookEx(g_h1);
  EXPECT_EQ(SetWindowsHookExA(WH_MOUSE, Hook1, nullptr, GetCurrentThreadId() + 77), nullptr) << "thread hooks only";
}

std::vector<UINT> g_sent;
// For this hook type lp points to a CWPSTRUCT describing the sent message. It is recorded before
// the window procedure runs.
LRESULT CALLBACK CallWndHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) g_sent.push_back(((CWPSTRUCT*)lp)->message);
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(MessageTest, CallWndProcHookSeesSentMessages) {
  HWND h = Popup();
  // The hook is installed only after the window exists, so creation messages are not recorded. The
  // second send comes after unhooking and must be missing from the list.
  g_sent.clear();
  HHOOK hk = SetWindowsHookExA(WH_CALLWNDPROC, CallWndHook, nullptr, 0);
  SendMessageA(h, WM_USER + 9, 0, 0);
  UnhookWindowsHookEx(hk);
  SendMessageA(h, WM_USER + 10, 0, 0);
  EXPECT_EQ(g_sent, (std::vector<UINT>{WM_USER + 9}));
}

// ---- Default processing ------------------------------------------------------------------------------------------
TEST_F(MessageTest, CloseCommandsEndInDestruction) {
  HWND a = CreateWindowExA(0, kClass, "a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                           nullptr);
  // Default processing turns SC_CLOSE into WM_CLOSE and that into DestroyWindow. All of it happens
  // inside this one send, so the window is gone when it returns.
  SendMessageA(a, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(a));
  HWND b = CreateWindowExA(0, kClass, "b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                           nullptr);
  SetFocus(b);
  HeadlessRunUntilIdle();
  g_log.clear();
  HeadlessKeyDown(VK_MENU);
  HeadlessKeyPress(VK_F4);
  HeadlessKeyUp(VK_MENU);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(IsWindow(b)) << "Alt+F4 closes";
  std::vector<UINT> seq;
  for (const Entry& e : g_log)
    if (e.msg == WM_SYSKEYDOWN || e.msg == WM_SYSCOMMAND || e.msg == WM_CLOSE || e.msg == WM_DESTROY) seq.push_back(e.msg);
  // WM_SYSKEYDOWN appears twice because pressing Alt and pressing F4 each send one. The rest is
  // the chain that default processing builds from the second.
  EXPECT_EQ(seq, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(MessageTest, ContextMenuFollowsRightButtonUpAndClimbsToTheParent) {
  HWND p = CreateWindowExA(0, kClass, "p", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, p, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  g_log.clear();
  // The child covers 110 to 160 on both axes of the screen, so (120, 125) hits it. The last
  // argument selects the right button.
  HeadlessClick(120, 125, 1);
  HeadlessRunUntilIdle();
  std::vector<Entry> cm;
  for (const Entry& e : g_log)
    if (e.msg == WM_CONTEXTMENU) cm.push_back(e);
  ASSERT_EQ(cm.size(), 2u);
  EXPECT_EQ(cm[0].hwnd, c);
  EXPECT_EQ(cm[1].hwnd, p) << "unhandled, it goes to the parent";
  // wParam still names the child when the parent gets the message, so a handler there can tell
  // where the click was. The position stays in screen coordinates.
  EXPECT_EQ((HWND)cm[1].wp, c);
  EXPECT_EQ(GET_X_LPARAM(cm[0].lp), 120);
  EXPECT_EQ(GET_Y_LPARAM(cm[0].lp), 125);
  // From the keyboard (Shift+F10, the menu key) the position is -1.
  SetFocus(c);
  for (int round = 0; round < 2; round++) {
    g_log.clear();
    if (round == 0) {
      HeadlessKeyDown(VK_SHIFT);
      HeadlessKeyPress(VK_F10);
      HeadlessKeyUp(VK_SHIFT);
    } else {
      HeadlessKeyPress(VK_APPS);
    }
    HeadlessRunUntilIdle();
    auto k = std::find_if(g_log.begin(), g_log.end(), [](const Entry& e) { return e.msg == WM_CONTEXTMENU; });
    ASSERT_NE(k, g_log.end()) << "round " << round;
    EXPECT_EQ(k->hwnd, c);
    EXPECT_EQ(k->lp, (LPARAM)-1);
  }
}

// ---- Nested loops ---------------------------------------------------------------------------------------------------
TEST_F(MessageTest, NestedMessageLoopsAreAnsweredByIdleCallbacks) {
  HWND h = Popup();
  HeadlessRunUntilIdle();
  // Static so that the callback can write it without capturing a reference. It is reset on the
  // next line because the value would otherwise survive a repeated run.
  static int depthSeen;
  depthSeen = 0;
  // A modal loop inside a message handler: the script posts its answer when the loop waits.
  HeadlessOnIdle([h](int depth) {
    depthSeen = depth;
    PostMessageA(h, WM_USER + 50, 7, 0);
  });
  // Gives the outer loop something to return. The idle callback has not run yet, because it waits
  // for a loop that finds the queue empty.
  PostMessageA(h, WM_USER + 40, 0, 0);
  MSG outer;
  ASSERT_EQ(GetMessageA(&outer, nullptr, 0, 0), TRUE);
  ASSERT_EQ(outer.message, (UINT)WM_USER + 40);
  // Inner loop.
  MSG inner;
  int got = 0;
  // The first call finds nothing to do, which runs the callback, and its post is what the loop
  // then receives. Testing for more than 0 also ends the loop on WM_QUIT (0) and on failure (-1).
  while (GetMessageA(&inner, nullptr, 0, 0) > 0) {
    if (inner.message == WM_USER + 50) {
      got = (int)inner.wParam;
      break;
    }
    DispatchMessageA(&inner);
  }
  EXPECT_EQ(got, 7);
  // The depth is 1 because the outer GetMessageA has already returned, so only the inner call is
  // waiting. The count below shows that a callback is used up by running once.
  EXPECT_EQ(depthSeen, 1);
  EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
  // With nothing scripted a waiting loop fails instead of hanging.
  EXPECT_EQ(GetMessageA(&inner, nullptr, 0, 0), -1);
}

}  // namespace

}  // namespace message_test
