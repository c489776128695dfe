// Timers driven by the virtual clock, thread timers with callbacks, and the caret blinking by
// the same clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace timer_test {

namespace {

// Checks timers and the caret against a clock that the tests advance by hand, so that due times
// can be checked to the millisecond. A test sets a timer, advances the clock, runs the message
// loop until it is idle and then counts; the window procedure notes the window and id of each
// WM_TIMER in g_ticks and counts paints in g_paints. Thread timers have no window, so their
// callback writes to g_procCalls instead.
struct Tick {
  HWND hwnd;
  UINT_PTR id;
};
std::vector<Tick> g_ticks;
int g_paints = 0;

// WM_TIMER is noted and still passed on to DefWindowProcA. WM_PAINT ends here, and BeginPaint with
// EndPaint validates the window; without them it would be asked to paint again and again. The
// white fill is the background the caret test compares with.
LRESULT CALLBACK TimerProcWnd(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_TIMER) g_ticks.push_back({h, wp});
  if (m == WM_PAINT) {
    g_paints++;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    FillRect(dc, &ps.rcPaint, (HBRUSH)GetStockObject(WHITE_BRUSH));
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    WNDCLASSA wc{};
    wc.lpfnWndProc = TimerProcWnd;
    wc.lpszClassName = "TimerTestWnd";
    RegisterClassA(&wc);
    h = CreateWindowExA(0, "TimerTestWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // Creating the visible window causes a paint. It is run off before the counts are reset, or
    // the caret test, which expects exactly one paint, would count it too.
    HeadlessRunUntilIdle();
    g_ticks.clear();
    g_paints = 0;
  }
  void TearDown() override {
    DestroyWindow(h);
  }
  // Counts by id alone, whichever window the tick went to; where two windows use one id, a test
  // has to look at the hwnd in g_ticks itself.
  int TicksOf(UINT_PTR id) {
    return (int)std::count_if(g_ticks.begin(), g_ticks.end(), [&](const Tick& t) { return t.id == id; });
  }
  HWND h = nullptr;
};

TEST_F(TimerTest, WindowTimersFireByTheVirtualClock) {
  ASSERT_EQ(SetTimer(h, 7, 100, nullptr), 7u);
  HeadlessAdvanceClock(99);
  HeadlessRunUntilIdle();
  EXPECT_EQ(TicksOf(7), 0) << "not due yet";
  HeadlessAdvanceClock(1);
  HeadlessRunUntilIdle();
  EXPECT_EQ(TicksOf(7), 1);
  // Ten more periods in steps of 10 ms, each step shorter than the period, so no two due times
  // merge: 1 + 10 = 11.
  HeadlessAdvanceAndRun(1000, 10);
  EXPECT_EQ(TicksOf(7), 11) << "one every 100 ms";
  // A long pause gives one WM_TIMER, not a burst.
  g_ticks.clear();
  HeadlessAdvanceClock(5000);
  HeadlessRunUntilIdle();
  EXPECT_EQ(TicksOf(7), 1);
  EXPECT_TRUE(KillTimer(h, 7));
  EXPECT_FALSE(KillTimer(h, 7));
  HeadlessAdvanceAndRun(500, 50);
  EXPECT_EQ(TicksOf(7), 1);
}

// A short period is kept as asked, down to one millisecond (a zero period is one millisecond):
// the timer fires once for every period of the clock, the animation timers among them.
TEST_F(TimerTest, ShortPeriodsFireAsOftenAsAsked) {
  struct Case {
    UINT elapse;
    int ticks;  // in 200 ms
  };
  const Case cases[] = {{0, 200}, {1, 200}, {2, 100}, {5, 40}, {10, 20}, {40, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapse);
    g_ticks.clear();
    ASSERT_EQ(SetTimer(h, 9, c.elapse, nullptr), 9u);
    // Steps of 1 ms matter here: a timer several periods late gives one message, so steps of 10 ms
    // would show 20 ticks of the 1 ms timer instead of 200.
    HeadlessAdvanceAndRun(200, 1);
    EXPECT_EQ(TicksOf(9), c.ticks);
    KillTimer(h, 9);
  }
}

TEST_F(TimerTest, SameIdReplacesAndTimersDieWithTheirWindow) {
  SetTimer(h, 1, 100, nullptr);
  HeadlessAdvanceClock(80);
  SetTimer(h, 1, 300, nullptr);  // replaces: the period starts again
  // The clock is now 180 ms past the first SetTimer: the replaced timer would have been due at
  // 100, the new one is due at 80 + 300 = 380, which the next 200 ms reach.
  HeadlessAdvanceClock(100);
  HeadlessRunUntilIdle();
  EXPECT_EQ(TicksOf(1), 0);
  HeadlessAdvanceClock(200);
  HeadlessRunUntilIdle();
  EXPECT_EQ(TicksOf(1), 1);
  SetTimer(h, 2, 10, nullptr);
  HWND other = CreateWindowExA(0, "TimerTestWnd", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetTimer(other, 2, 10, nullptr);
  DestroyWindow(other);
  g_ticks.clear();
  // Both windows had a timer with id 2; the one tick left must belong to h. Timer 1 has just fired
  // and is not due for another 300 ms, so it adds none.
  HeadlessAdvanceClock(10);
  HeadlessRunUntilIdle();
  ASSERT_EQ(g_ticks.size(), 1u);
  EXPECT_EQ(g_ticks[0].hwnd, h);
  EXPECT_EQ(SetTimer((HWND)0x1357, 1, 10, nullptr), 0u);
  KillTimer(h, 1);
  KillTimer(h, 2);
}

std::vector<UINT_PTR> g_procCalls;
void CALLBACK OnThreadTimer(HWND hwnd, UINT msg, UINT_PTR id, DWORD) {
  EXPECT_EQ(hwnd, nullptr);
  EXPECT_EQ(msg, (UINT)WM_TIMER);
  g_procCalls.push_back(id);
}

TEST_F(TimerTest, ThreadTimersCallTheirProcedureThroughDispatch) {
  g_procCalls.clear();
  // With no window and id 0, the timer's id is the return value, and KillTimer needs it later.
  UINT_PTR a = SetTimer(nullptr, 0, 50, OnThreadTimer);
  UINT_PTR b = SetTimer(nullptr, 0, 50, OnThreadTimer);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  HeadlessAdvanceClock(50);
  HeadlessRunUntilIdle();
  std::sort(g_procCalls.begin(), g_procCalls.end());
  std::vector<UINT_PTR> want{a, b};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(g_procCalls, want);
  // The message itself carries the procedure; without dispatch nothing is called.
  g_procCalls.clear();
  HeadlessAdvanceClock(50);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.lParam, (LPARAM)OnThreadTimer);
  EXPECT_TRUE(g_procCalls.empty());
  DispatchMessageA(&m);
  EXPECT_EQ(g_procCalls.size(), 1u);
  KillTimer(nullptr, a);
  KillTimer(nullptr, b);
  HeadlessRunUntilIdle();
}

TEST_F(TimerTest, TimersWaitBehindPostedMessages) {
  SetTimer(h, 3, 10, nullptr);
  HeadlessAdvanceClock(10);
  PostMessageA(h, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, (UINT)WM_TIMER);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_TIMER);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) << "removal starts a new period";
  KillTimer(h, 3);
}

TEST_F(TimerTest, CaretBlinksByTheClockAndStaysOutOfPainting) {
  EXPECT_EQ(GetCaretBlinkTime(), 530u);
  // Two wide and 16 high at (10, 20), the caret covers x 10 to 11 and y 20 to 35: (11, 35) is its
  // last pixel and (12, 20) the first outside.
  ASSERT_TRUE(CreateCaret(h, nullptr, 2, 16));
  SetCaretPos(10, 20);
  COLORREF bg = HeadlessWindowPixel(h, 10, 20);
  ASSERT_EQ(bg, RGB(255, 255, 255));
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), bg) << "a new caret is hidden";
  ASSERT_TRUE(ShowCaret(h));
  const COLORREF on = RGB(0, 0, 0);
  EXPECT_EQ(HeadlessWindowPixel(h, 11, 35), on);
  EXPECT_EQ(HeadlessWindowPixel(h, 12, 20), bg) << "two pixels wide";
  HeadlessAdvanceClock(529);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), on);
  HeadlessAdvanceClock(1);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), bg) << "blinked off";
  HeadlessAdvanceClock(530);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), on) << "and on again";
  // Painting over the caret: it is taken away first and put back after.
  InvalidateRect(h, nullptr, TRUE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(g_paints, 1);
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), on);
  HeadlessAdvanceClock(530);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), bg) << "no stale caret pixels after the paint";
  HeadlessAdvanceClock(530);
  HeadlessRunUntilIdle();
  // Hiding nests.
  HideCaret(h);
  HideCaret(h);
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), bg);
  ShowCaret(h);
  HeadlessAdvanceClock(2000);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), bg) << "still hidden once";
  ShowCaret(h);
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), on);
  EXPECT_FALSE(ShowCaret(h)) << "already shown";
  // Moving it shows it at the new place; its screen rectangle goes to the backend.
  SetCaretPos(30, 40);
  EXPECT_EQ(HeadlessWindowPixel(h, 10, 20), bg);
  EXPECT_EQ(HeadlessWindowPixel(h, 30, 40), on);
  POINT p;
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, 30);
  // The popup has no frame and stands at (0, 0), so client and screen coordinates agree: bottom is
  // 40 + 16 = 56.
  RECT cr = HeadlessCaretRect();
  EXPECT_EQ(cr.left, 30);
  EXPECT_EQ(cr.bottom, 56);
  ASSERT_TRUE(DestroyCaret());
  EXPECT_EQ(HeadlessWindowPixel(h, 30, 40), bg) << "destroying removes its pixels";
  EXPECT_FALSE(GetCaretPos(&p));
}

}  // namespace

}  // namespace timer_test
