// Tooltip: the tip appears after the initial delay of the virtual clock and pops after the
// autopop delay, with TTN_SHOW / TTN_POP; text callbacks; relayed and subclassed tools; a
// click pops it; tracking tools; delay and tool queries; the popup never takes activation.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/platform/controls/tracked_tip_util.h"
#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_tooltip_test {

using namespace cctest;

namespace {

// Tests when a tooltip appears, where it stands, what it says and what makes it go away. The
// fixture parks the mouse away from the target, then creates a static control as the target and a
// tip owned by the parent window; AddTool registers either the target or a rectangle over the same
// area. A timed test moves the pointer onto the tool and advances the virtual clock to just before
// and just after a delay. Tracked tips skip the timers and are placed by message, and the balloon
// tests read back window pixels to check the drawing.
class ToolTipTest : public CommctlTest {
 protected:
  HWND tip = nullptr, target = nullptr;
  void SetUp() override {
    CommctlTest::SetUp();
    HeadlessMouseMove(5, 5);  // start away from every tool
    HeadlessRunUntilIdle();
    target = Make("Static", SS_NOTIFY, 600, 20, 20, 120, 40, "工具");
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                          parent, nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
  }
  // The tip goes before the base class cleans up, while the parent that its tools refer to is
  // still in place.
  void TearDown() override {
    DestroyWindow(tip);
    CommctlTest::TearDown();
  }
  // A tool is known by its hwnd and uId together. With TTF_IDISHWND the uId is the target's handle
  // and id is ignored; otherwise id is used with a rectangle in the parent's client area. That
  // rectangle, 20 to 140 by 20 to 60, matches the 120 by 40 target placed at (20, 20).
  void AddTool(UINT flags, const char* text, UINT_PTR id = 1) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = flags;
    ti.hwnd = parent;
    ti.uId = (flags & TTF_IDISHWND) ? (UINT_PTR)target : id;
    if (!(flags & TTF_IDISHWND)) ti.rect = RECT{20, 20, 140, 60};
    ti.lpszText = const_cast<LPSTR>(text);
    ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, (LPARAM)&ti));
  }
  void MoveOnTarget(int dx = 0) {
    POINT p = Screen(target, 30 + dx, 20);
    HeadlessMouseMove(p.x, p.y);
    HeadlessRunUntilIdle();
  }
};

TEST_F(ToolTipTest, AppearsAfterTheInitialDelayAndPopsAfterAutopop) {
  AddTool(TTF_IDISHWND | TTF_SUBCLASS, "提示文字");
  // The defaults are related: autopop is ten times the initial delay of 500, and reshow is a fifth
  // of it.
  EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
  EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
  EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 100);
  MoveOnTarget();
  // 400 ms is short of the 500 ms delay; the next 150 bring the total to 550 and the tip must be
  // up.
  HeadlessAdvanceAndRun(400);
  EXPECT_FALSE(IsWindowVisible(tip));
  HeadlessAdvanceAndRun(150);
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(Rec().Of(TTN_SHOW).size(), 1u);
  // Below the cursor, on top, not active.
  RECT r;
  GetWindowRect(tip, &r);
  POINT c = Screen(target, 30, 20);
  EXPECT_GT(r.top, c.y);
  EXPECT_NE(GetActiveWindow(), tip);
  EXPECT_TRUE(GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  TOOLINFOA cur{};
  cur.cbSize = sizeof cur;
  EXPECT_TRUE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, (LPARAM)&cur));
  EXPECT_EQ(cur.uId, (UINT_PTR)target);
  // The clock now stands at 550 + 4800 = 5350, less than 5000 after the tip appeared. Another 300
  // gives 5650, which is past it.
  HeadlessAdvanceAndRun(4800);
  EXPECT_TRUE(IsWindowVisible(tip));
  HeadlessAdvanceAndRun(300);
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(Rec().Of(TTN_POP).size(), 1u);
  // Resting on the same tool does not bring it back.
  HeadlessAdvanceAndRun(1000);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipTest, CustomDelaysAreUsed) {
  AddTool(TTF_IDISHWND | TTF_SUBCLASS, "x");
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 50);
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 300);
  MoveOnTarget();
  HeadlessAdvanceAndRun(60);
  EXPECT_TRUE(IsWindowVisible(tip));
  HeadlessAdvanceAndRun(310);
  EXPECT_FALSE(IsWindowVisible(tip));
  // -1 with TTDT_AUTOMATIC discards the custom values and goes back to the defaults.
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)-1);
  EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
}

TEST_F(ToolTipTest, CallbackTextIsAskedFromTheToolWindow) {
  AddTool(TTF_IDISHWND | TTF_SUBCLASS, LPSTR_TEXTCALLBACKA);
  int asked = 0;
  Rec().answer[TTN_GETDISPINFOA] = [&](NMHDR* h) {
    auto* di = (NMTTDISPINFOA*)h;
    ++asked;
    EXPECT_EQ(h->idFrom, (UINT_PTR)target);
    strcpy(di->szText, "回调");
    // The text is placed in the structure's own buffer and lpszText points there, so it does not
    // refer to memory that ends with the handler.
    di->lpszText = di->szText;
    return 0;
  };
  MoveOnTarget();
  HeadlessAdvanceAndRun(600);
  EXPECT_TRUE(IsWindowVisible(tip));
  // The count is a lower bound, because the control may ask again when it measures or draws.
  EXPECT_GE(asked, 1);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = parent;
  ti.uId = (UINT_PTR)target;
  char buf[80] = {};
  ti.lpszText = buf;
  // wParam gives the buffer size. The text comes from the callback again, since the tool itself
  // holds just the marker.
  SendMessageA(tip, TTM_GETTEXTA, sizeof buf, (LPARAM)&ti);
  EXPECT_STREQ(buf, "回调");
}

TEST_F(ToolTipTest, EmptyTextShowsNothing) {
  AddTool(TTF_IDISHWND | TTF_SUBCLASS, "");
  MoveOnTarget();
  HeadlessAdvanceAndRun(700);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipTest, RelayedRectToolAndClickPops) {
  AddTool(0, "矩形工具", 7);
  // Without TTF_SUBCLASS the owner relays the mouse messages itself.
  MSG m{};
  m.hwnd = parent;
  m.message = WM_MOUSEMOVE;
  // The position is in the parent's client coordinates, as a real mouse message would have it, and
  // (50, 40) is inside the tool's rectangle.
  m.lParam = MAKELPARAM(50, 40);
  POINT s = Screen(parent, 50, 40);
  // The real pointer is put at the same place, so the relayed message and the cursor position
  // agree.
  HeadlessMouseMove(s.x, s.y);
  HeadlessRunUntilIdle();
  SendMessageA(tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
  HeadlessAdvanceAndRun(600);
  ASSERT_TRUE(IsWindowVisible(tip));
  // The same message is reused as a button press at the same point, which must hide the tip
  // without the pointer leaving the tool.
  m.message = WM_LBUTTONDOWN;
  SendMessageA(tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(IsWindowVisible(tip));
  TTHITTESTINFOA hi{};
  hi.hwnd = parent;
  hi.pt = POINT{50, 40};
  // The nested structure needs its size set as well, since the control fills in the tool it finds
  // there.
  hi.ti.cbSize = sizeof hi.ti;
  EXPECT_TRUE(SendMessageA(tip, TTM_HITTESTA, 0, (LPARAM)&hi));
  EXPECT_EQ(hi.ti.uId, 7u);
  hi.pt = POINT{300, 300};
  EXPECT_FALSE(SendMessageA(tip, TTM_HITTESTA, 0, (LPARAM)&hi));
}

TEST_F(ToolTipTest, LeavingTheToolPops) {
  AddTool(TTF_IDISHWND | TTF_SUBCLASS, "离开");
  MoveOnTarget();
  HeadlessAdvanceAndRun(600);
  ASSERT_TRUE(IsWindowVisible(tip));
  POINT out = Screen(parent, 400, 300);
  HeadlessMouseMove(out.x, out.y);
  HeadlessAdvanceAndRun(200);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipTest, DeactivatedShowsNothing) {
  AddTool(TTF_IDISHWND | TTF_SUBCLASS, "关");
  SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
  MoveOnTarget();
  // 700 ms is beyond the initial delay of 500, so an active tip would have been shown by now.
  HeadlessAdvanceAndRun(700);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipTest, TrackingToolShowsAtItsPosition) {
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  // TTF_TRACK hands the showing and hiding to the caller, and TTF_ABSOLUTE puts the window's
  // corner exactly at the tracked position instead of adjusting it around the tool.
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = parent;
  ti.uId = 9;
  ti.lpszText = const_cast<LPSTR>("跟踪");
  SendMessageA(tip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
  // Set before activation, so the tip is already in place when it first appears.
  SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 250));
  SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT r;
  GetWindowRect(tip, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 250);
  SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(320, 260));
  GetWindowRect(tip, &r);
  EXPECT_EQ(r.left, 320);
  HeadlessAdvanceAndRun(6000);  // no autopop while tracking
  EXPECT_TRUE(IsWindowVisible(tip));
  SendMessageA(tip, TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipTest, MaxWidthWrapsLinesAndTitleWidens) {
  // A maximum width is what makes the control honour line breaks; without one the text is a single
  // line.
  SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300);
  AddTool(TTF_IDISHWND | TTF_SUBCLASS, "第一行\n第二行");
  SendMessageA(tip, TTM_POPUP, 0, 0);
  MoveOnTarget();
  // Shows the tip at once, now that the pointer is on the tool, so no clock advance is needed.
  SendMessageA(tip, TTM_POPUP, 0, 0);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT two;
  GetWindowRect(tip, &two);
  int lineH = 0;
  {
    HDC dc = GetDC(nullptr);
    HGDIOBJ o = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    lineH = tm.tmHeight;
    // The stock font must be deselected before the shared screen DC is given back.
    SelectObject(dc, o);
    ReleaseDC(nullptr, dc);
  }
  EXPECT_GE(two.bottom - two.top, 2 * lineH);
  // The reply is the former limit, 300; passing -1 removes the limit.
  EXPECT_EQ(SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, -1), 300);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = parent;
  ti.uId = (UINT_PTR)target;
  ti.lpszText = const_cast<LPSTR>("单行");
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
  // The size is packed with the width in the low word and the height in the high word. This
  // one-line, untitled size is the base for the comparison with the title added.
  LRESULT one = SendMessageA(tip, TTM_GETBUBBLESIZE, 0, (LPARAM)&ti);
  EXPECT_TRUE(SendMessageA(tip, TTM_SETTITLEA, TTI_INFO, (LPARAM)"标题"));
  LRESULT titled = SendMessageA(tip, TTM_GETBUBBLESIZE, 0, (LPARAM)&ti);
  EXPECT_GT(HIWORD(titled), HIWORD(one));
  char tbuf[32] = {};
  TTGETTITLE gt{sizeof(TTGETTITLE), 0, sizeof tbuf, tbuf};
  SendMessageA(tip, TTM_GETTITLE, 0, (LPARAM)&gt);
  EXPECT_STREQ(tbuf, "标题");
  EXPECT_EQ(gt.uTitleBitmap, (UINT)TTI_INFO);
}

TEST_F(ToolTipTest, ToolsCanBeQueriedChangedAndDeleted) {
  AddTool(0, "一", 1);
  AddTool(0, "二", 2);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = parent;
  ti.uId = 2;
  char buf[80] = {};
  ti.lpszText = buf;
  EXPECT_TRUE(SendMessageA(tip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti));
  EXPECT_STREQ(buf, "二");
  ti.rect = RECT{0, 0, 5, 5};
  SendMessageA(tip, TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
  // A fresh structure makes sure the 5 read below comes from the control and is not left over from
  // ti.
  TOOLINFOA back{};
  back.cbSize = sizeof back;
  back.hwnd = parent;
  back.uId = 2;
  SendMessageA(tip, TTM_GETTOOLINFOA, 0, (LPARAM)&back);
  EXPECT_EQ(back.rect.right, 5);
  SendMessageA(tip, TTM_DELTOOLA, 0, (LPARAM)&ti);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_FALSE(SendMessageA(tip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti));
  // Enumeration goes by index, not by id: index 0 is the one tool left, whose id is 1, and index 1
  // is past the end.
  TOOLINFOA e{};
  e.cbSize = sizeof e;
  EXPECT_TRUE(SendMessageA(tip, TTM_ENUMTOOLSA, 0, (LPARAM)&e));
  EXPECT_EQ(e.uId, 1u);
  EXPECT_FALSE(SendMessageA(tip, TTM_ENUMTOOLSA, 1, (LPARAM)&e));
}

TEST_F(ToolTipTest, BalloonHasAStemAndCustomDrawIsAsked) {
  HWND balloon = tiptest::MakeTip(parent, TTS_BALLOON);
  TOOLINFOA ti = tiptest::AddTrackedTool(balloon, parent, 3, "气球提示");
  SendMessageA(balloon, TTM_SETTITLEA, TTI_WARNING, (LPARAM)"注意");
  int stages = 0;
  Rec().answer[NM_CUSTOMDRAW] = [&](NMHDR* h) {
    // The fixture's own tip has the same parent, so requests are counted by sender.
    if (h->hwndFrom == balloon) ++stages;
    return (LRESULT)CDRF_DODEFAULT;
  };
  tiptest::TrackTipAt(balloon, ti, 200, 150);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(IsWindowVisible(balloon));
  EXPECT_GE(stages, 1);
  RECT r;
  GetWindowRect(balloon, &r);
  // The stem's tip is the track point; the corners are cut away.
  EXPECT_LE(r.left, 200);
  EXPECT_EQ(r.top, 150);
  // GetWindowRgn copies into a region that must already exist. The caller owns it, hence the
  // DeleteObject below. Its coordinates are relative to the window, so (0, 0) is the top left
  // corner.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(balloon, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, (r.right - r.left) / 2, (r.bottom - r.top) / 2));
  DeleteObject(rgn);
  SavePng(balloon, "commctl_tooltip_balloon.png");
  DestroyWindow(balloon);
}

// A two-line balloon: the lines are the font's height plus its external leading apart, so at
// least one row of pure background separates the ink of the first line from the second.
TEST_F(ToolTipTest, TwoLineBalloonLinesDoNotTouch) {
  HWND balloon = tiptest::MakeTip(parent, TTS_BALLOON);
  // Characters that fill their cell from top to bottom, on both lines.
  TOOLINFOA ti = tiptest::AddTrackedTool(balloon, parent, 4, "量具篇幅排版\r\n罩冒单击插入");
  SendMessageA(balloon, TTM_SETMAXTIPWIDTH, 0, 300);
  tiptest::TrackTipAt(balloon, ti, 200, 150);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(IsWindowVisible(balloon));
  SavePng(balloon, "commctl_tooltip_two_lines.png");
  RECT rc;
  GetClientRect(balloon, &rc);
  // Rows with text ink, inside the balloon's margins (the frame is left out).
  auto inkRow = [&](int y) {
    for (int x = 12; x < rc.right - 12; ++x) {
      COLORREF c = HeadlessWindowPixel(balloon, x, y);
      if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 160) return true;
    }
    return false;
  };
  // The body starts below the stem: at the right end, past the window's background beside the
  // stem and the body's top edge, the first light row.
  auto light = [&](int x, int y) {
    COLORREF c = HeadlessWindowPixel(balloon, x, y);
    return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) >= 200;
  };
  // The first loop passes the light rows beside the stem, the second the dark edge of the body. If
  // no edge is found, bodyTop reaches the bottom, no ink is collected and the line count check
  // fails.
  int bodyTop = 0;
  while (bodyTop < rc.bottom && light(rc.right - 12, bodyTop)) ++bodyTop;
  while (bodyTop < rc.bottom && !light(rc.right - 12, bodyTop)) ++bodyTop;
  std::vector<std::pair<int, int>> runs;  // [first, last] rows of each band of ink
  for (int y = bodyTop; y < rc.bottom; ++y) {
    if (!inkRow(y)) continue;
    // A row directly after the last band extends it, any other row starts a new one. Ink on rows
    // 30, 31, 32 and 35 gives {30, 32} and {35, 35}.
    if (!runs.empty() && runs.back().second == y - 1)
      runs.back().second = y;
    else
      runs.push_back({y, y});
  }
  std::vector<std::pair<int, int>> lines;
  // A difference of 5 means at least six rows, which drops thin bands such as the lower frame.
  for (auto& r : runs)
    if (r.second - r.first >= 5) lines.push_back(r);  // text lines, not frame rows
  ASSERT_EQ(lines.size(), 2u) << "the two lines' ink must be apart";
  // The bands hold their first and last ink rows, so a difference of 2 leaves one row free: 20 and
  // 22 have row 21 between them.
  EXPECT_GE(lines[1].first - lines[0].second, 2) << "at least one blank row between the lines";
  // The lines are the font's full height plus its external leading apart.
  HFONT font = (HFONT)SendMessageA(balloon, WM_GETFONT, 0, 0);
  HDC dc = GetDC(nullptr);
  // WM_GETFONT may answer null, meaning no font was set, so the stock GUI font stands in for the
  // measurement.
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // With a leading of 0 the distance check below could not tell whether the leading had been
  // added.
  EXPECT_GT(tm.tmExternalLeading, 0);
  // Measured from first ink row to first ink row, which works because both lines use characters
  // that fill the cell. A height of 16 and a leading of 3 would put them 19 rows apart.
  EXPECT_EQ(lines[1].first - lines[0].first, tm.tmHeight + tm.tmExternalLeading);
  DestroyWindow(balloon);
}

}  // namespace

}  // namespace commctl_tooltip_test
