// The application-bar service: registering, asking for and reserving strips along the screen's
// edges (the work area shrinks by them and grows back), one auto-hide bar per edge, the other
// bars told by their callback message, and bars whose windows went without unregistering.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace appbar_test {

// Holds the window and wParam of each callback message BarProc receives, in order of arrival.
// SetUp clears it, so a test sees only its own entries.
std::vector<std::pair<HWND, WPARAM>> g_callbacks;
constexpr UINT kCallback = WM_APP + 7;

// Records the callback and then still hands every message to DefWindowProcA, so windows of this
// class keep default behaviour. The maximising test relies on that when it creates its windows
// from the same class.
LRESULT CALLBACK BarProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kCallback) g_callbacks.emplace_back(h, wp);
  return DefWindowProcA(h, m, wp, lp);
}

class AppBarServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    // Read before the resize below, because TearDown puts this size back. Every rectangle expected
    // in the tests assumes a screen of 1000 by 700.
    screenW = GetSystemMetrics(SM_CXSCREEN);
    screenH = GetSystemMetrics(SM_CYSCREEN);
    HeadlessSetScreenSize(1000, 700);
    WNDCLASSA wc{};
    wc.lpfnWndProc = BarProc;
    wc.lpszClassName = "AppBarServiceTest";
    // The result is not checked: each later test registers the same name again, which fails while
    // the class from the first test stays usable.
    RegisterClassA(&wc);
    g_callbacks.clear();
  }
  void TearDown() override {
    // Bars are unregistered before their windows go. The list may hold windows a test has already
    // destroyed, hence IsWindow, and windows that were never registered, hence the ignored result
    // of ABM_REMOVE.
    for (HWND h : windows)
      if (IsWindow(h)) {
        Message(ABM_REMOVE, h);
        DestroyWindow(h);
      }
    HeadlessRunUntilIdle();
    // The other tests' screen.
    HeadlessSetScreenSize(screenW, screenH);
  }
  // Creates a visible popup and notes it for TearDown. It is not yet a bar to the service: the
  // test must send ABM_NEW itself.
  HWND NewBar() {
    HWND h = CreateWindowExA(WS_EX_TOOLWINDOW, "AppBarServiceTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr, nullptr, nullptr);
    windows.push_back(h);
    return h;
  }
  // Sends one request through a fresh record. The service answers partly by return value and
  // partly by rewriting the rectangle in the record, which pOut receives even when the return
  // value is zero. The defaults serve messages that need only a window.
  static UINT_PTR Message(DWORD msg, HWND h, UINT edge = ABE_LEFT, RECT rc = {}, LPARAM lParam = 0,
                          RECT* pOut = nullptr) {
    APPBARDATA abd{};
    // Fixed here for every ordinary request. The end of EachEdgeHasOneAutoHideBar fills its own
    // record to show that a cbSize of 12 is refused.
    abd.cbSize = 36;
    abd.hWnd = h;
    abd.uCallbackMessage = kCallback;
    abd.uEdge = edge;
    abd.rc = rc;
    abd.lParam = lParam;
    const UINT_PTR r = SHAppBarMessage(msg, &abd);
    if (pOut != nullptr) *pOut = abd.rc;
    return r;
  }
  static RECT WorkArea() {
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
  }
  std::vector<HWND> windows;
  int screenW = 0;
  int screenH = 0;
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The steps form one sequence: each starts from the strips the earlier ones reserved, so
// reordering or dropping a step changes the expected values after it.
TEST_F(AppBarServiceTest, StripsAreReservedPerEdgeAndTheWorkAreaFollows) {
  // Taken before any bar exists, as the measure for the last check that every strip was given
  // back.
  const RECT full = WorkArea();
  HWND left = NewBar();
  HWND top = NewBar();
  ASSERT_TRUE(Message(ABM_NEW, left));
  EXPECT_FALSE(Message(ABM_NEW, left)) << "registered once";
  ASSERT_TRUE(Message(ABM_NEW, top));

  struct Step {
    const char* what;
    DWORD msg;
    HWND h;
    UINT edge;
    RECT rc;
    RECT expected;  // the rectangle the service answers
    RECT work;      // the work area afterwards
  };
  // ABM_QUERYPOS only answers, ABM_SETPOS also reserves. With 0 to 80 taken at the left, a top
  // strip asked for as 0,0,1000,60 comes back as 80,0,1000,60 and the work area becomes
  // 80,60,1000,700. Moving that bar to the bottom releases its old strip in the same call: the
  // work area starts at 0 again and ends at 640.
  const std::vector<Step> steps = {
      {"left asks for 80 at the left: granted, nothing reserved yet",
       ABM_QUERYPOS,
       left,
       ABE_LEFT,
       {0, 0, 80, 700},
       {0, 0, 80, 700},
       full},
      {"left reserves it", ABM_SETPOS, left, ABE_LEFT, {0, 0, 80, 700}, {0, 0, 80, 700}, {80, 0, 1000, 700}},
      {"top asks for 60 across the screen: kept clear of the left strip",
       ABM_SETPOS,
       top,
       ABE_TOP,
       {0, 0, 1000, 60},
       {80, 0, 1000, 60},
       {80, 60, 1000, 700}},
      {"left asks again: it keeps the whole height beside the top strip",
       ABM_QUERYPOS,
       left,
       ABE_LEFT,
       {0, 0, 80, 700},
       {0, 60, 80, 700},
       {80, 60, 1000, 700}},
      {"top moves to the bottom",
       ABM_SETPOS,
       top,
       ABE_BOTTOM,
       {0, 640, 1000, 700},
       {80, 640, 1000, 700},
       {80, 0, 1000, 640}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    RECT out{};
    EXPECT_TRUE(Message(step.msg, step.h, step.edge, step.rc, 0, &out));
    EXPECT_TRUE(Same(out, step.expected)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
    const RECT work = WorkArea();
    EXPECT_TRUE(Same(work, step.work)) << work.left << "," << work.top << "," << work.right << "," << work.bottom;
    // The monitor's work rectangle must agree with SPI_GETWORKAREA after each step. The point
    // 500,300 lies inside the 1000 by 700 screen.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint(POINT{500, 300}, MONITOR_DEFAULTTONEAREST), &mi));
    EXPECT_TRUE(Same(mi.rcWork, step.work));
  }
  // Reserving told the other bar, by its callback message, that places changed.
  HeadlessRunUntilIdle();
  // Asks for at least one such message and not an exact number, since several steps reserve a
  // place.
  EXPECT_NE(std::count(g_callbacks.begin(), g_callbacks.end(), std::make_pair(left, (WPARAM)1)), 0);

  // Removing gives the strip back; a bar whose window went gives its strip back too.
  EXPECT_TRUE(Message(ABM_REMOVE, top));
  EXPECT_FALSE(Message(ABM_REMOVE, top)) << "no longer registered";
  EXPECT_TRUE(Same(WorkArea(), RECT{80, 0, 1000, 700}));
  // Destroyed without ABM_REMOVE while it still holds 0 to 80, so the final comparison with full
  // passes only if the service drops bars whose window is gone.
  DestroyWindow(left);
  EXPECT_FALSE(Message(ABM_SETPOS, top, ABE_TOP, RECT{0, 0, 1000, 60})) << "an unregistered bar reserves nothing";
  EXPECT_TRUE(Same(WorkArea(), full));
}

// An edge belongs to the first registered bar that claims it, until that bar releases it or
// unregisters. Here too the steps depend on their order: b gets the left edge only after a has let
// go.
TEST_F(AppBarServiceTest, EachEdgeHasOneAutoHideBar) {
  HWND a = NewBar();
  HWND b = NewBar();
  HWND stranger = NewBar();
  ASSERT_TRUE(Message(ABM_NEW, a));
  ASSERT_TRUE(Message(ABM_NEW, b));
  struct Step {
    const char* what;
    HWND h;
    UINT edge;
    BOOL on;
    BOOL answer;
  };
  // Edges run from 0 to 3, so 4 is the first value out of range. That step uses a, which is
  // registered, so the edge is the only ground for refusal.
  const std::vector<Step> steps = {
      {"a claims the left edge", a, ABE_LEFT, TRUE, TRUE},
      {"a claims it again", a, ABE_LEFT, TRUE, TRUE},
      {"b is refused the left edge", b, ABE_LEFT, TRUE, FALSE},
      {"b takes the top edge", b, ABE_TOP, TRUE, TRUE},
      {"b cannot release the left edge it does not hold", b, ABE_LEFT, FALSE, FALSE},
      {"an unregistered window claims nothing", stranger, ABE_RIGHT, TRUE, FALSE},
      {"no fifth edge", a, 4, TRUE, FALSE},
      {"a releases the left edge", a, ABE_LEFT, FALSE, TRUE},
      {"now b gets it", b, ABE_LEFT, TRUE, TRUE},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The claim or release travels in lParam: TRUE claims, FALSE releases.
    EXPECT_EQ(Message(ABM_SETAUTOHIDEBAR, step.h, step.edge, RECT{}, step.on), (UINT_PTR)step.answer);
  }
  // The query names an edge and no window. One bar may hold several edges: b has both left and top
  // here.
  EXPECT_EQ((HWND)Message(ABM_GETAUTOHIDEBAR, nullptr, ABE_LEFT), b);
  EXPECT_EQ((HWND)Message(ABM_GETAUTOHIDEBAR, nullptr, ABE_TOP), b);
  EXPECT_EQ((HWND)Message(ABM_GETAUTOHIDEBAR, nullptr, ABE_RIGHT), nullptr);
  // Unregistering frees the slots.
  EXPECT_TRUE(Message(ABM_REMOVE, b));
  EXPECT_EQ((HWND)Message(ABM_GETAUTOHIDEBAR, nullptr, ABE_LEFT), nullptr);
  EXPECT_EQ(Message(ABM_GETSTATE, a), 0u);
  EXPECT_TRUE(Message(ABM_ACTIVATE, a));
  EXPECT_TRUE(Message(ABM_WINDOWPOSCHANGED, a));
  // A record of another size is refused.
  APPBARDATA abd{};
  // Message always sends the same cbSize, so this record is filled by hand. The window is alive
  // and unregistered, which leaves the size as the reason for the refusal.
  abd.cbSize = 12;
  abd.hWnd = stranger;
  EXPECT_EQ(SHAppBarMessage(ABM_NEW, &abd), 0u);
}

TEST_F(AppBarServiceTest, AMaximisedWindowWithoutCaptionCoversTheReservedStripsToo) {
  HWND bar = NewBar();
  ASSERT_TRUE(Message(ABM_NEW, bar));
  ASSERT_TRUE(Message(ABM_SETPOS, bar, ABE_LEFT, {0, 0, 80, 700}));
  // A captionless popup covers the whole screen.
  HWND h = CreateWindowExA(0, "AppBarServiceTest", "", WS_POPUP | WS_SYSMENU, 10, 10, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
  // Not made by NewBar, so it has to be added by hand for TearDown to destroy it.
  windows.push_back(h);
  ShowWindow(h, SW_SHOWMAXIMIZED);
  RECT rc{};
  GetWindowRect(h, &rc);
  EXPECT_TRUE(Same(RECT{0, 0, 1000, 700}, rc)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
  // A window with a caption stops at the strip (its frame lies just outside the work area).
  HWND hCaption = CreateWindowExA(0, "AppBarServiceTest", "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
  windows.push_back(hCaption);
  ShowWindow(hCaption, SW_SHOWMAXIMIZED);
  // The client area is measured because the frame of a maximised window reaches beyond the work
  // area. The strip takes 80 of 1000 pixels, so the client area starts at x = 80 and is 920 wide.
  RECT rcClient{};
  GetClientRect(hCaption, &rcClient);
  POINT origin{0, 0};
  ClientToScreen(hCaption, &origin);
  EXPECT_EQ(80, origin.x);
  EXPECT_EQ(920, rcClient.right);
}

}  // namespace appbar_test
