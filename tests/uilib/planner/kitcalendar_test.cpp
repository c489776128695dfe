// The month calendar: the grid's layout (blocks, leading and trailing days, first day of the
// week, week numbers), selection by operations and by mouse (single days, ranges, Ctrl, weeks),
// the held arrows on the virtual clock, the selection following the months, the month picker,
// the names of the locales and the date field's drop-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/kitdatetimectrl.h"
#include "platform/core/locale.h"
#include "platform/core/time.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitcalendarlocale.h"
#include "uilib/planner/kitmonthpickerwnd.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitplannerdates.h"

namespace kitcalendar_test {

using plannertest::Day;
std::string Text(const COleDateTime& d) { return plannertest::DayText(d); }

std::vector<std::string> Selected(const CKitCalendar& cal) {
  CList<COleDateTime, const COleDateTime&> list;
  cal.GetSelectedDates(list);
  std::vector<std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) out.push_back(Text(list.GetNext(pos)));
  return out;
}

// A top-level window at the screen's origin holding the calendar; it counts the calendar's
// notifications.
class Host : public CWnd {
 public:
  int notifications = 0;
  BOOL CreateHost(int x, int y, int cx, int cy) {
    return CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(x, y, x + cx, y + cy), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == KitCalendarSelChangedMessage()) ++notifications;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}
};

// A date field that counts its date-changed calls.
class CountingField : public CKitDateTimeCtrl {
 public:
  int changes = 0;
  void OnDateChanged() override { ++changes; }
};

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessSetScreenSize(1024, 768);
    SYSTEMTIME noon = {};
    noon.wYear = 2024;
    noon.wMonth = 5;
    noon.wDay = 15;
    noon.wHour = 12;
    AfxSetFixedTimeForTesting(&noon);
    ASSERT_TRUE(host.CreateHost(0, hostTop, 800, 600));
  }
  void TearDown() override {
    HeadlessReleaseAllKeys();
    if (host.GetSafeHwnd() != nullptr) host.DestroyWindow();
    HeadlessRunUntilIdle();
    AfxSetFixedTimeForTesting(nullptr);
  }

  // A child calendar of the given client size showing the month.
  void Make(int cx, int cy, int year = 2024, int month = 5) {
    ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 1));
    cal.SetFirstMonth(year, month);
    cal.ClearSelection(FALSE, FALSE);
    host.notifications = 0;
    HeadlessRunUntilIdle();
  }
  CSize OneBlock() {
    CKitCalendar probe;
    probe.Create(WS_CHILD, CRect(0, 0, 10, 10), &host, 2);
    const CSize size = probe.GetMonthSize();
    probe.DestroyWindow();
    return size;
  }
  CPoint Cell(const COleDateTime& date) {
    CRect rect;
    EXPECT_TRUE(cal.GetDateRect(date, rect)) << Text(date);
    CPoint pt = rect.CenterPoint();
    cal.ClientToScreen(&pt);
    return pt;
  }
  CPoint CellOfBlock(int block, int k) {
    CRect cells[42];
    int first = 0, prev = 0;
    cal.GetDayRects(block, cells, first, prev);
    CPoint pt = cells[k].CenterPoint();
    cal.ClientToScreen(&pt);
    return pt;
  }
  void Click(CPoint pt) {
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  void Drag(CPoint from, CPoint to) {
    HeadlessMouseDown(from.x, from.y);
    HeadlessRunUntilIdle();
    HeadlessMouseMove(to.x, to.y);
    HeadlessRunUntilIdle();
    HeadlessMouseUp(to.x, to.y);
    HeadlessRunUntilIdle();
  }
  std::string Shown() { return std::to_string(cal.GetFirstYear()) + "-" + std::to_string(cal.GetFirstMonth()); }

  int hostTop = 0;
  Host host;
  CKitCalendar cal;
};

// ---- Layout ----

TEST_F(CalendarTest, BlocksFollowTheClientSizeAndAreAtLeastOne) {
  const CSize block = OneBlock();
  ASSERT_GT(block.cx, 0);
  struct {
    int cx, cy, columns, count;
  } cases[] = {
      {5, 5, 1, 1},
      {block.cx - 1, block.cy - 1, 1, 1},
      {2 * block.cx + 3, block.cy, 2, 2},
      {block.cx, 2 * block.cy + 1, 1, 2},
      {2 * block.cx, 2 * block.cy, 2, 4},
      {3 * block.cx - 1, 2 * block.cy - 1, 2, 2},
  };
  for (const auto& c : cases) {
    cal.DestroyWindow();
    Make(c.cx, c.cy);
    EXPECT_EQ(cal.GetMonthColumns(), c.columns) << c.cx << "x" << c.cy;
    EXPECT_EQ(cal.GetMonthCount(), c.count) << c.cx << "x" << c.cy;
  }
}

TEST_F(CalendarTest, OnlyTheOuterBlocksShowDaysOfAdjacentMonthsAndArrows) {
  const CSize block = OneBlock();
  Make(2 * block.cx, block.cy, 2024, 5);  // May 2024 begins on a Wednesday, June on a Saturday
  ASSERT_EQ(cal.GetMonthCount(), 2);
  int delta = 9;
  // Block 0: its first cell is 28 April; its last cells are empty (June comes in block 1).
  COleDateTime day;
  CRect cells[42];
  int first = 0, prev = 0;
  cal.GetDayRects(0, cells, first, prev);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(prev, 30);
  day = cal.HitTestDay(cells[0].CenterPoint(), delta);
  EXPECT_EQ(Text(day), "2024-04-28");
  EXPECT_EQ(delta, -1);
  day = cal.HitTestDay(cells[41].CenterPoint(), delta);
  EXPECT_EQ(delta, 1);  // a hit test still names the day ...
  // ... but painting leaves it out: the last block alone shows trailing days.
  cal.GetDayRects(1, cells, first, prev);
  EXPECT_EQ(first, 6);
  EXPECT_EQ(prev, 0);
  day = cal.HitTestDay(cells[41].CenterPoint(), delta);
  EXPECT_EQ(Text(day), "2024-07-06");
  EXPECT_EQ(delta, 1);
  // The previous arrow sits in block 0's caption, the next one in block 1's.
  CRect r0, r1;
  cal.GetMonthRect(0, r0);
  cal.GetMonthRect(1, r1);
  EXPECT_TRUE(r0.PtInRect(cal.GetPrevRect().CenterPoint()));
  EXPECT_TRUE(r1.PtInRect(cal.GetNextRect().CenterPoint()));
  EXPECT_EQ(cal.GetNextRect().right, r1.right);
  EXPECT_EQ(Text(cal.GetLastVisibleDate()), "2024-06-30");
  EXPECT_EQ(cal.GetLastVisibleDate().GetHour(), 23);
}

TEST_F(CalendarTest, TrailingAndLeadingCellsArePaintedOnlyInTheOuterBlocks) {
  const CSize block = OneBlock();
  Make(2 * block.cx, block.cy, 2024, 5);
  CRect cells0[42], cells1[42];
  int first = 0, prev = 0;
  cal.GetDayRects(0, cells0, first, prev);
  cal.GetDayRects(1, cells1, first, prev);
  // A cell with a number has pixels of the text colour; an empty one is plain window colour.
  auto inked = [&](const CRect& cell) {
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x)
        if (HeadlessWindowPixel(cal.m_hWnd, x, y) != g_KitGlobalData.colorWindow) return true;
    return false;
  };
  EXPECT_TRUE(inked(cells0[0]));    // 28 April in block 0
  EXPECT_FALSE(inked(cells0[41]));  // no June days in block 0
  EXPECT_FALSE(inked(cells1[0]));   // no May days in block 1
  EXPECT_TRUE(inked(cells1[41]));   // 6 July in the last block
}

TEST_F(CalendarTest, MondayFirstPutsASundayFirstOfTheMonthInColumnSix) {
  Make(200, 200, 2024, 9);  // 1 September 2024 is a Sunday
  cal.SetFirstDayOfWeek(1);
  CRect cells[42];
  int first = 0, prev = 0;
  cal.GetDayRects(0, cells, first, prev);
  EXPECT_EQ(first, 6);
  int delta = 0;
  EXPECT_EQ(Text(cal.HitTestDay(cells[6].CenterPoint(), delta)), "2024-09-01");
  EXPECT_EQ(Text(cal.HitTestDay(cells[0].CenterPoint(), delta)), "2024-08-26");
  EXPECT_EQ(Text(cal.GetWeekStart(Day(2024, 9, 1))), "2024-08-26");
  cal.SetFirstDayOfWeek(0);
  EXPECT_EQ(Text(cal.GetWeekStart(Day(2024, 9, 1))), "2024-09-01");
  cal.GetDayRects(0, cells, first, prev);
  EXPECT_EQ(first, 0);
}

TEST_F(CalendarTest, WeekNumbersCountTheWeekOfJanuaryFirstAsOneAnd54AsOne) {
  Make(200, 200, 2000, 12);
  cal.EnableWeekNumbers(TRUE);
  // December 2000 (Sunday first): its rows are weeks 49 to 54, the last shown as 1.
  struct {
    int year, month, row, shown;
  } cases[] = {
      {2024, 1, 0, 1}, {2024, 1, 4, 5}, {2000, 12, 0, 49}, {2000, 12, 4, 53}, {2000, 12, 5, 1}, {2000, 1, 0, 1},
  };
  for (const auto& c : cases) {
    cal.SetFirstMonth(c.year, c.month);
    EXPECT_EQ(cal.GetShownWeekNumber(0, c.row), c.shown) << c.year << "-" << c.month << " row " << c.row;
  }
  cal.EnableWeekNumbers(FALSE);
  EXPECT_EQ(cal.GetShownWeekNumber(0, 0), 0);
}

TEST(CalendarDates, DaysOfFebruaryAndOfDateMonths) {
  EXPECT_EQ(GetDaysInDateMonth(Day(1900, 2, 10)), 28);
  EXPECT_EQ(GetDaysInDateMonth(Day(2000, 2, 10)), 29);
  EXPECT_EQ(GetDaysInDateMonth(Day(2023, 2, 1)), 28);
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(GetDaysInDateMonth(bad), 0);
  CList<COleDateTime, const COleDateTime&> list;
  COleDateTime first, last;
  EXPECT_FALSE(GetDateListRange(list, first, last));
  list.AddTail(Day(2024, 3, 5));
  list.AddTail(Day(2023, 1, 1));
  list.AddTail(Day(2024, 12, 31));
  ASSERT_TRUE(GetDateListRange(list, first, last));
  EXPECT_EQ(Text(first), "2023-01-01");
  EXPECT_EQ(Text(last), "2024-12-31");
}

// ---- Names ----

TEST_F(CalendarTest, DayNamesKeepAWholeFirstCharacterInBothLocales) {
  Make(200, 200);
  const char* chinese[] = {"日", "一", "二", "三", "四", "五", "六"};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(std::string(cal.GetDayName(j)), chinese[j]) << j;
  const std::string saved = _tsetlocale(LC_ALL, nullptr);
  ASSERT_TRUE(AfxSetUserDefaultLocale(AFX_LCID_EN_US));
  cal.SetFirstDayOfWeek(1);
  std::string names;
  for (int j = 0; j < 7; ++j) names += cal.GetDayName(j);
  EXPECT_EQ(names, "MTWTFSS");
  {
    CKitCalendarLocale scope;
    EXPECT_EQ(std::string(Day(2024, 6, 1).Format("%B %Y")), "June 2024");
  }
  EXPECT_EQ(saved, _tsetlocale(LC_ALL, nullptr));  // the scope puts the run-time locale back
  ASSERT_TRUE(AfxSetUserDefaultLocale(AFX_LCID_ZH_CN));
  {
    CKitCalendarLocale scope;
    EXPECT_EQ(std::string(Day(2024, 6, 1).Format("%B %Y")), "六月 2024");
  }
  EXPECT_EQ(std::string(KitCalendarFirstCharacter("")), "");
  EXPECT_EQ(std::string(KitCalendarFirstCharacter("周四")), "周");
}

// ---- Selection by operations ----

TEST_F(CalendarTest, SelectionOperationsKeepDaysAndNotify) {
  Make(200, 200);
  cal.SelectDate(COleDateTime(2024, 5, 10, 15, 30, 0));
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2024-05-10"});
  EXPECT_EQ(host.notifications, 1);
  cal.SelectDate(Day(2024, 5, 10));  // the one selected day again: nothing
  EXPECT_EQ(host.notifications, 1);
  cal.SelectDate(Day(2024, 5, 11), TRUE);  // add is ignored in single selection
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2024-05-11"});
  cal.EnableMultipleSelection(TRUE);
  cal.SelectDate(Day(2024, 5, 12), TRUE);
  cal.SelectDate(Day(2024, 5, 12), TRUE, TRUE);  // already in: nothing
  EXPECT_EQ(Selected(cal), (std::vector<std::string>{"2024-05-11", "2024-05-12"}));
  EXPECT_EQ(host.notifications, 3);
  cal.UnselectDate(Day(2024, 5, 11));
  cal.UnselectDate(Day(2024, 5, 11));
  EXPECT_EQ(host.notifications, 4);
  cal.ShiftSelection(COleDateTimeSpan(3, 0, 0, 0));
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2024-05-15"});
  // A day outside the shown months is shown first.
  cal.SelectDate(Day(2025, 2, 3));
  EXPECT_EQ(Shown(), "2025-2");
  // Multiple selection off drops a selection of several days.
  cal.SelectDate(Day(2025, 2, 4), TRUE);
  cal.EnableMultipleSelection(FALSE);
  EXPECT_TRUE(Selected(cal).empty());
  cal.ClearSelection();
  const int before = host.notifications;
  cal.ClearSelection();
  EXPECT_EQ(host.notifications, before);
}

TEST_F(CalendarTest, SetSelectedDatesNeedsMultipleSelectionAndShowsTheFirstDay) {
  Make(200, 200);
  CList<COleDateTime, const COleDateTime&> list;
  list.AddTail(Day(2024, 8, 2));
  list.AddTail(Day(2024, 8, 3));
  cal.SetSelectedDates(list);
  EXPECT_TRUE(Selected(cal).empty());
  cal.EnableMultipleSelection(TRUE);
  cal.SetSelectedDates(list);
  EXPECT_EQ(Selected(cal), (std::vector<std::string>{"2024-08-02", "2024-08-03"}));
  EXPECT_EQ(Shown(), "2024-8");
}

// ---- Selection by mouse ----

TEST_F(CalendarTest, SingleSelectionOfATrailingDayScrollsAndSelectsIt) {
  Make(200, 200, 2024, 5);
  const CPoint trailing = CellOfBlock(0, 41);  // 8 June
  Click(trailing);
  EXPECT_EQ(Shown(), "2024-6");
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2024-06-08"});
  Click(Cell(Day(2024, 6, 20)));
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2024-06-20"});
}

TEST_F(CalendarTest, CtrlDragTogglesDaysAndShowsThemUnselectedWhileDragged) {
  Make(200, 200, 2024, 5);
  cal.EnableMultipleSelection(TRUE);
  Drag(Cell(Day(2024, 5, 6)), Cell(Day(2024, 5, 8)));
  EXPECT_EQ(Selected(cal), (std::vector<std::string>{"2024-05-06", "2024-05-07", "2024-05-08"}));
  EXPECT_EQ(host.notifications, 1);
  CRect rect7;
  cal.GetDateRect(Day(2024, 5, 7), rect7);
  auto fill = [&](const CRect& r) { return HeadlessWindowPixel(cal.m_hWnd, r.left + 1, r.top + 1); };
  const COLORREF selectedFill = fill(rect7);
  HeadlessKeyDown(VK_CONTROL);
  const CPoint from = Cell(Day(2024, 5, 7)), to = Cell(Day(2024, 5, 9));
  HeadlessMouseDown(from.x, from.y);
  HeadlessRunUntilIdle();
  HeadlessMouseMove(to.x, to.y);
  HeadlessRunUntilIdle();
  EXPECT_NE(fill(rect7), selectedFill);  // selected and dragged over with Ctrl: shown unselected
  CRect rect9;
  cal.GetDateRect(Day(2024, 5, 9), rect9);
  EXPECT_EQ(fill(rect9), selectedFill);
  HeadlessMouseUp(to.x, to.y);
  HeadlessRunUntilIdle();
  HeadlessKeyUp(VK_CONTROL);
  EXPECT_EQ(Selected(cal), (std::vector<std::string>{"2024-05-06", "2024-05-09"}));
}

// A press and a release take Ctrl from the key state their mouse messages carry: Ctrl pressed
// after the button changed, before the message is handled, does not count.
TEST_F(CalendarTest, PressAndReleaseTakeCtrlFromTheirMouseMessages) {
  struct Case {
    const char* what;
    int from, to;      // days of May
    bool ctrlAtPress;  // held when the button went down, let go before it came up
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"a click replaces the selection", 20, 20, false, {"2024-05-20"}},
      {"a Ctrl drag released without Ctrl selects its days", 7, 9, true,
       {"2024-05-06", "2024-05-07", "2024-05-08", "2024-05-09"}},
  };
  Make(200, 200, 2024, 5);
  cal.EnableMultipleSelection(TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cal.ClearSelection(FALSE, FALSE);
    Drag(Cell(Day(2024, 5, 6)), Cell(Day(2024, 5, 8)));
    ASSERT_EQ(Selected(cal), (std::vector<std::string>{"2024-05-06", "2024-05-07", "2024-05-08"}));
    const CPoint from = Cell(Day(2024, 5, c.from)), to = Cell(Day(2024, 5, c.to));
    if (c.ctrlAtPress) HeadlessKeyDown(VK_CONTROL);
    HeadlessMouseMove(from.x, from.y);
    HeadlessMouseDown(from.x, from.y);
    if (c.ctrlAtPress) HeadlessKeyUp(VK_CONTROL);
    HeadlessMouseMove(to.x, to.y);
    HeadlessMouseUp(to.x, to.y);
    HeadlessKeyDown(VK_CONTROL);  // after every mouse message, before they are handled
    HeadlessRunUntilIdle();
    HeadlessKeyUp(VK_CONTROL);
    HeadlessRunUntilIdle();
    EXPECT_EQ(Selected(cal), c.want);
  }
}

TEST_F(CalendarTest, WeekSelectionSnapsRangesLongerThanAWeek) {
  Make(200, 200, 2024, 5);
  cal.EnableMultipleSelection(TRUE, TRUE);
  Drag(Cell(Day(2024, 5, 14)), Cell(Day(2024, 5, 17)));
  EXPECT_EQ(Selected(cal).size(), 4u);
  Drag(Cell(Day(2024, 5, 14)), Cell(Day(2024, 5, 21)));
  const auto days = Selected(cal);
  ASSERT_EQ(days.size(), 14u);
  EXPECT_EQ(days.front(), "2024-05-12");
  EXPECT_EQ(days.back(), "2024-05-25");
}

TEST_F(CalendarTest, AClickOnAWeekNumberSelectsTheWeekAndCtrlAddsIt) {
  Make(200, 200, 2024, 5);
  cal.EnableMultipleSelection(TRUE);
  cal.EnableWeekNumbers(TRUE);
  HeadlessRunUntilIdle();
  auto weekPoint = [&](int row) {
    CRect rect;
    cal.GetMonthRect(0, rect);
    const CSize cell = cal.GetCellSize();
    CPoint pt(rect.left + cal.GetWeekColumnWidth() / 2, rect.top + 2 * cell.cy + 4 + row * cell.cy + cell.cy / 2);
    cal.ClientToScreen(&pt);
    return pt;
  };
  Click(weekPoint(1));
  auto days = Selected(cal);
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days.front(), "2024-05-05");
  EXPECT_EQ(days.back(), "2024-05-11");
  HeadlessMouseMove(weekPoint(3).x, weekPoint(3).y);
  HeadlessRunUntilIdle();
  EXPECT_NE(HeadlessShownCursor(), ::LoadCursorA(nullptr, IDC_ARROW));  // the week cursor
  HeadlessKeyDown(VK_CONTROL);
  Click(weekPoint(3));
  HeadlessKeyUp(VK_CONTROL);
  days = Selected(cal);
  ASSERT_EQ(days.size(), 14u);
  EXPECT_EQ(days.back(), "2024-05-25");
  Click(weekPoint(0));
  EXPECT_EQ(Selected(cal).size(), 7u);
}

// A planner connected to the calendar gets the keys pressed in it, unless a menu is open.
TEST_F(CalendarTest, KeysGoToAConnectedPlanner) {
  Make(200, 200);
  struct KeyCounter : public Host {
    int keys = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_KEYDOWN) ++keys;
      return Host::WindowProc(message, wParam, lParam);
    }
  } counter;
  ASSERT_TRUE(counter.CreateHost(400, 0, 50, 50));
  cal.SetFocus();
  HeadlessKeyPress(VK_RIGHT);
  HeadlessRunUntilIdle();
  EXPECT_EQ(counter.keys, 0);
  cal.SetPlanner(&counter);
  cal.SetFocus();
  HeadlessKeyPress(VK_RIGHT);
  HeadlessKeyPress(VK_ESCAPE);  // no date field: Esc goes to the planner too
  HeadlessRunUntilIdle();
  EXPECT_EQ(counter.keys, 2);
  cal.SetPlanner(nullptr);
  counter.DestroyWindow();
}

// ---- Arrows and the selection following the months ----

TEST_F(CalendarTest, AHeldArrowScrollsAtOnceThenSlowlyThenFast) {
  Make(200, 200, 2024, 1);
  CPoint next = cal.GetNextRect().CenterPoint();
  cal.ClientToScreen(&next);
  auto months = [&] { return (cal.GetFirstYear() - 2024) * 12 + cal.GetFirstMonth() - 1; };
  HeadlessMouseDown(next.x, next.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(months(), 1);
  HeadlessAdvanceAndRun(290);
  EXPECT_EQ(months(), 1);
  HeadlessAdvanceAndRun(20);
  EXPECT_EQ(months(), 2);
  HeadlessAdvanceAndRun(300 * 10);
  EXPECT_EQ(months(), 12);  // eleven slow ticks
  HeadlessAdvanceAndRun(100 * 5);
  EXPECT_EQ(months(), 17);
  // Off the arrow the timer runs on but nothing scrolls.
  HeadlessMouseMove(next.x, next.y + 80);
  HeadlessAdvanceAndRun(1000);
  EXPECT_EQ(months(), 17);
  HeadlessMouseMove(next.x, next.y);
  HeadlessAdvanceAndRun(100);
  EXPECT_EQ(months(), 18);
  HeadlessMouseUp(next.x, next.y);
  HeadlessAdvanceAndRun(1000);
  EXPECT_EQ(months(), 18);
}

TEST_F(CalendarTest, ASelectedDayFollowsTheMonthsKeepingItsDay) {
  Make(200, 200, 2024, 1);
  cal.SelectDate(Day(2024, 1, 31));
  CPoint next = cal.GetNextRect().CenterPoint();
  cal.ClientToScreen(&next);
  Click(next);
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2024-02-29"});
  Click(next);
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2024-03-29"});
  CPoint prev = cal.GetPrevRect().CenterPoint();
  cal.ClientToScreen(&prev);
  Click(prev);
  Click(prev);
  Click(prev);
  EXPECT_EQ(Selected(cal), std::vector<std::string>{"2023-12-29"});
}

TEST_F(CalendarTest, ASelectedWeekKeepsItsRowWhenMonthsScroll) {
  Make(200, 200, 2024, 5);
  cal.EnableMultipleSelection(TRUE, TRUE);
  CList<COleDateTime, const COleDateTime&> week;
  for (int d = 12; d <= 18; ++d) week.AddTail(Day(2024, 5, d));  // row 2 of May
  cal.SetSelectedDates(week);
  cal.ScrollNextMonth();
  const auto days = Selected(cal);
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days.front(), "2024-06-09");  // row 2 of June
}

// ---- Month picker ----

class MonthPickerTest : public CalendarTest {
 protected:
  // Low enough on the screen for the list to open whole and for room above it.
  void SetUp() override {
    hostTop = 300;
    CalendarTest::SetUp();
  }
  void Open(int block) {
    const CSize size = OneBlock();
    Make(2 * size.cx, size.cy, 2024, 5);
    CRect rect;
    cal.GetMonthRect(block, rect);
    CPoint pt(rect.CenterPoint().x, rect.top + cal.GetCellSize().cy / 2 + 1);
    cal.ClientToScreen(&pt);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    ASSERT_TRUE(cal.IsMonthPickerOpen());
    picker = ::GetCapture();
    ASSERT_NE(picker, nullptr);
    ::GetWindowRect(picker, &rectPicker);
    rowHeight = (rectPicker.Height() - 2) / 7;
  }
  CPoint Row(int row) {
    return CPoint(rectPicker.CenterPoint().x, rectPicker.top + 1 + row * rowHeight + rowHeight / 2);
  }
  HWND picker = nullptr;
  CRect rectPicker;
  int rowHeight = 0;
};

TEST_F(MonthPickerTest, ReleasingOnAMonthShowsItInThePressedBlock) {
  Open(1);  // June; the rows run March ... September
  HeadlessMouseMove(Row(5).x, Row(5).y);
  HeadlessRunUntilIdle();
  HeadlessMouseUp(Row(5).x, Row(5).y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(picker));
  EXPECT_FALSE(cal.IsMonthPickerOpen());
  EXPECT_EQ(Shown(), "2024-7");  // August in block 1
}

TEST_F(MonthPickerTest, AboveTheListItScrollsFasterTheFartherTheCursorIs) {
  Open(0);  // May; the rows run February ... August
  auto* pPicker = dynamic_cast<CKitMonthPickerWnd*>(CWnd::FromHandlePermanent(picker));
  ASSERT_NE(pPicker, nullptr);
  EXPECT_EQ(pPicker->GetMonth(), 2);
  HeadlessMouseMove(rectPicker.CenterPoint().x, rectPicker.top - 2 * rowHeight);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pPicker->GetHotRow(), -1);
  HeadlessAdvanceAndRun(200);  // the first tick after leaving, then one every 200 * 1/2 ms
  EXPECT_EQ(pPicker->GetMonth(), 1);
  HeadlessAdvanceAndRun(100);
  EXPECT_EQ(pPicker->GetMonth(), 12);
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(pPicker->GetMonth(), 9);
  EXPECT_EQ(pPicker->GetYear(), 2023);
  // Far above: never faster than every 50 ms.
  HeadlessMouseMove(rectPicker.CenterPoint().x, 0);
  HeadlessAdvanceAndRun(100);
  const int monthsBefore = pPicker->GetYear() * 12 + pPicker->GetMonth();
  HeadlessAdvanceAndRun(500);
  EXPECT_EQ(monthsBefore - (pPicker->GetYear() * 12 + pPicker->GetMonth()), 10);
  // The release outside the list, with no hot row, chooses nothing.
  HeadlessMouseUp(rectPicker.CenterPoint().x, 0);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(picker));
  EXPECT_EQ(Shown(), "2024-5");
}

TEST_F(MonthPickerTest, EscClosesThePickerWithoutAChoice) {
  Open(1);
  HeadlessMouseMove(Row(6).x, Row(6).y);
  HeadlessRunUntilIdle();
  HeadlessKeyPress(VK_ESCAPE);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(picker));
  EXPECT_FALSE(cal.IsMonthPickerOpen());
  EXPECT_EQ(Shown(), "2024-5");
  HeadlessMouseUp(Row(6).x, Row(6).y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Shown(), "2024-5");
}

// ---- The date field ----

class DateFieldTest : public CalendarTest {
 protected:
  void Make(const CRect& rect) {
    ASSERT_TRUE(field.Create(rect, &host, 7));
    field.SetDate(COleDateTime(2024, 3, 8, 10, 30, 0));
    HeadlessRunUntilIdle();
  }
  // Presses the caption of the calendar's first block (opening the month picker); the point.
  static CPoint PressCaption(CKitCalendar* pCal) {
    CRect rect;
    pCal->GetMonthRect(0, rect);
    CPoint pt(rect.CenterPoint().x, rect.top + pCal->GetCellSize().cy / 2 + 1);
    pCal->ClientToScreen(&pt);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    return pt;
  }
  CKitCalendar* DropDown() {
    CPoint pt = field.GetArrowRect().CenterPoint();
    field.ClientToScreen(&pt);
    Click(pt);
    return dynamic_cast<CKitCalendar*>(field.GetDropDown());
  }
  CountingField field;
};

TEST_F(DateFieldTest, TheDropDownOpensRightAlignedUnderTheFieldInsideTheWorkArea) {
  Make(CRect(300, 100, 460, 122));
  CKitCalendar* pCal = DropDown();
  ASSERT_NE(pCal, nullptr);
  EXPECT_TRUE(pCal->IsDropDown());
  EXPECT_EQ(Selected(*pCal), std::vector<std::string>{"2024-03-08"});
  EXPECT_EQ(pCal->GetFirstMonth(), 3);
  CRect rectField, rectCal;
  field.GetWindowRect(&rectField);
  pCal->GetWindowRect(&rectCal);
  EXPECT_EQ(rectCal.right, rectField.right);
  EXPECT_EQ(rectCal.top, rectField.bottom);
  EXPECT_EQ(::GetFocus(), field.m_hWnd);  // the field keeps the keyboard
  HeadlessKeyPress(VK_ESCAPE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(field.GetDropDown(), nullptr);
  EXPECT_EQ(field.changes, 0);
  EXPECT_EQ(Text(field.GetDate()), "2024-03-08");

  // A field running off the screen's right edge: the calendar is moved left into the work area.
  host.SetWindowPos(nullptr, 0, 0, 1024, 600, SWP_NOZORDER);
  field.SetWindowPos(nullptr, 950, 100, 160, 22, SWP_NOZORDER);
  ASSERT_TRUE(field.DropDownCalendar());
  HeadlessRunUntilIdle();
  pCal = dynamic_cast<CKitCalendar*>(field.GetDropDown());
  ASSERT_NE(pCal, nullptr);
  pCal->GetWindowRect(&rectCal);
  EXPECT_EQ(rectCal.right, 1024);
  EXPECT_GT(rectCal.Width(), 100);
}

TEST_F(DateFieldTest, AClickedDayClosesTheDropDownAndReportsTheChangeOnce) {
  Make(CRect(300, 100, 460, 122));
  field.m_showTime = TRUE;
  CKitCalendar* pCal = DropDown();
  ASSERT_NE(pCal, nullptr);
  const HWND hCal = pCal->m_hWnd;
  CRect rect;
  pCal->GetDateRect(Day(2024, 3, 20), rect);
  CPoint pt = rect.CenterPoint();
  pCal->ClientToScreen(&pt);
  Click(pt);
  EXPECT_FALSE(::IsWindow(hCal));
  EXPECT_EQ(field.GetDropDown(), nullptr);
  EXPECT_EQ(field.changes, 1);
  EXPECT_EQ(Text(field.GetDate()), "2024-03-20");
  // The same day again is no change.
  pCal = DropDown();
  ASSERT_NE(pCal, nullptr);
  pCal->GetDateRect(Day(2024, 3, 20), rect);
  pt = rect.CenterPoint();
  pCal->ClientToScreen(&pt);
  Click(pt);
  EXPECT_EQ(field.changes, 1);
}

TEST_F(DateFieldTest, LosingTheFocusClosesTheDropDownUnlessTheMonthPickerIsOpen) {
  Make(CRect(300, 100, 460, 122));
  CKitCalendar* pCal = DropDown();
  ASSERT_NE(pCal, nullptr);
  // Pressing the caption opens the month picker: the calendar stays.
  const CPoint pt = PressCaption(pCal);
  ASSERT_TRUE(pCal->IsMonthPickerOpen());
  host.SetFocus();
  HeadlessRunUntilIdle();
  ASSERT_EQ(field.GetDropDown(), pCal);
  field.SetFocus();
  HeadlessKeyPress(VK_ESCAPE);  // closes the picker only
  HeadlessRunUntilIdle();
  ASSERT_EQ(field.GetDropDown(), pCal);
  EXPECT_FALSE(pCal->IsMonthPickerOpen());
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  field.SetFocus();
  host.SetFocus();
  HeadlessRunUntilIdle();
  EXPECT_EQ(field.GetDropDown(), nullptr);
  EXPECT_EQ(field.changes, 0);
}

TEST_F(DateFieldTest, AFieldThatGoesTakesItsDropDownAlong) {
  Make(CRect(300, 100, 460, 122));
  CKitCalendar* pCal = DropDown();
  ASSERT_NE(pCal, nullptr);
  const HWND hCal = pCal->m_hWnd;
  // With the month picker open the calendar outlives a loss of the field's focus.
  const CPoint pt = PressCaption(pCal);
  ASSERT_TRUE(pCal->IsMonthPickerOpen());
  field.DestroyWindow();
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hCal));
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(field.GetDropDown(), nullptr);
  EXPECT_EQ(field.changes, 0);
}

TEST_F(DateFieldTest, TheCheckBoxSaysWhetherTheFieldHoldsADate) {
  ASSERT_TRUE(field.Create(CRect(10, 10, 170, 32), &host, 8, TRUE));
  field.m_enableWithCheck = TRUE;
  field.SetDate(COleDateTime());
  EXPECT_FALSE(field.m_checkState);
  EXPECT_TRUE(IsNullPlannerDate(field.GetDate()));
  EXPECT_FALSE(field.DropDownCalendar());  // unchecked: no drop-down
  field.SetDate(COleDateTime(2024, 7, 1, 9, 45, 0));
  EXPECT_TRUE(field.m_checkState);
  EXPECT_EQ(field.GetDate().GetHour(), 0);  // the field shows no time
  field.m_showTime = TRUE;
  EXPECT_EQ(field.GetDate().GetMinute(), 45);
  field.m_showDate = FALSE;
  EXPECT_EQ(Text(field.GetDate()), "2024-05-15");  // today's day
}

}  // namespace kitcalendar_test
