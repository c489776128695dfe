// The month view: whole weeks from SetDateInterval, the cells with a shared weekend column,
// scrolling and keys by weeks (the week counter kept inside the bar's range), bars that keep
// their line along a week row, separate boxes over midnight, the cells' captions and hit
// areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/locale.h"
#include "platform/core/localetesting.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerviewmonth.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitplannerviewmonth_test {

using plannertest::Day;
using plannertest::DayText;
using plannertest::NewAppointment;

// Sets the locale's first day of the week (0 Monday .. 6 Sunday) for the planner.
bool Inside(const CRect& outer, const CRect& inner) {
  // An inner rectangle lies within the outer one exactly when their intersection is the inner
  // rectangle itself. The emptiness test comes first because a box that was never laid out could
  // otherwise match the empty intersection and pass.
  CRect both;
  both.IntersectRect(&outer, &inner);
  return !inner.IsRectEmpty() && both == inner;
}

// The first day is refreshed through a static call, so the setting belongs to no single control
// and outlasts the window it was made for. The override must come before the refresh, which reads
// the locale. MonthView's TearDown calls this again with null.
void SetFirstDay(const char* mondayBased) {
  AfxOverrideUserLocaleInfoForTesting(LOCALE_IFIRSTDAYOFWEEK, mondayBased);
  CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
}

// Holds one month planner of 700 by 500 pixels as a child of the fixture's host, and gives the
// tests short ways to reach its view, cells and appointments.
class MonthView : public plannertest::PlannerFixture {
 protected:
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), &host, 1));
    ctrl.SetType(PlannerTypeMonth, FALSE);
    // Pending messages are run first and the recorded notifications are then taken and dropped, so
    // that a test sees none left over from creating the control or switching its type.
    HeadlessRunUntilIdle();
    host.Take();
  }
  void TearDown() override {
    // The window may be missing if creation failed in SetUp, which still leads here. The child
    // goes before the base fixture tears down its host.
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    SetFirstDay(nullptr);
    PlannerFixture::TearDown();
  }
  CKitPlannerViewMonth& View() { return *static_cast<CKitPlannerViewMonth*>(ctrl.GetView(PlannerTypeMonth)); }
  // Finds a day's cell by its distance from the first shown day: with a start of 2024-04-29, 15
  // May is index 16. The index is not checked, so the day must lie in the shown interval, and the
  // date must be set before the call.
  const CRect& Cell(const COleDateTime& day) {
    // The time of day is cut off first, so that the difference is a whole number of days.
    return View().GetDayRects()[(int)(PlannerDateOnly(day) - ctrl.GetDateStart()).GetDays()];
  }
  // SendMessage returns after the key is handled, so results can be checked on the next line. It
  // does not press modifiers; a test that needs Shift must set the key state itself.
  void Key(UINT vk) { ctrl.SendMessage(WM_KEYDOWN, vk, 1); }
  // Adding with both flags off leaves the refresh to the test, which sets the date, queries the
  // appointments and adjusts the layout before it looks at any rectangle.
  void Add(CKitAppointment* appointment, BOOL allDay = FALSE) {
    appointment->SetAllDay(allDay);
    ctrl.AddAppointment(appointment, FALSE, FALSE);
  }
  // Searches the appointments of the last query, not all that were added, and returns the first
  // with that description. Null means that none matched, so callers assert the result before use.
  CKitAppointment* Shown(const char* description) {
    const auto& query = ctrl.GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++)
      if (query[i] != nullptr && query[i]->GetDescription() == description) return query[i];
    return nullptr;
  }
  CKitPlannerManagerCtrl ctrl;
};

TEST_F(MonthView, DateIntervalRoundsUpToWholeWeeksBetweenTwoAndSix) {
  struct Case {
    // The length asked for is what gets rounded, not the stretch from the week's Monday. 35 days
    // from Wednesday 8 May reach 12 June, yet five weeks are shown, 6 May to 9 June. 36 days need
    // a sixth week, 50 are cut to 42 and 0 is raised to 14.
    int days, shown;
  } cases[] = {{10, 14}, {35, 35}, {36, 42}, {50, 42}, {0, 14}};
  for (const Case& c : cases) {
    View().SetDateInterval(Day(2024, 5, 8), Day(2024, 5, 8) + COleDateTimeSpan(c.days, 0, 0, 0));
    EXPECT_EQ(View().GetViewDuration(), c.shown) << c.days;
    EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-06") << c.days;  // that week's Monday
    EXPECT_EQ((int)View().GetDayRects().GetSize(), c.shown) << c.days;
  }
}

TEST_F(MonthView, WeekRowsFollowTheFirstDayAndTheSharedWeekend) {
  struct Case {
    // With a shared weekend a row cannot begin on Sunday, as Sunday needs Saturday before it in
    // the same row. So "6" starts rows on Monday when merged and on Sunday when not. "2" starts
    // them on Wednesday, which leaves the weekend column in the middle of the row.
    const char* firstDay;  // the locale's, 0 Monday .. 6 Sunday
    BOOL merge;
    int rowStart;  // weekday of every row's first cell, 1 Sunday .. 7 Saturday
    int columns;
  } cases[] = {{"6", TRUE, 2, 6}, {"6", FALSE, 1, 7}, {"0", TRUE, 2, 6}, {"2", TRUE, 4, 6}};
  for (const Case& c : cases) {
    SetFirstDay(c.firstDay);
    View().SetMergeWeekend(c.merge);
    // 1 May to 4 June is 34 days, which rounds up to the 35 cells asserted below.
    View().SetDateInterval(Day(2024, 5, 1), Day(2024, 6, 4));
    const auto& cells = View().GetDayRects();
    ASSERT_EQ(cells.GetSize(), 35);
    std::vector<int> lefts;
    for (int i = 0; i < 35; i++) {
      const COleDateTime day = ctrl.GetDateStart() + COleDateTimeSpan(i, 0, 0, 0);
      if (i % 7 == 0) {
        EXPECT_EQ(day.GetDayOfWeek(), c.rowStart) << c.firstDay << " row " << i / 7;
      }
      // Counts the columns of the first row by their distinct left edges. A merged Sunday repeats
      // Saturday's edge and adds nothing, which gives six instead of seven.
      if (i < 7 && (lefts.empty() || lefts.back() != cells[i].left)) lefts.push_back(cells[i].left);
      // Merged rows start on Monday or Wednesday here, so Sunday is at least the fifth cell of its
      // row, and both Saturday at i - 1 and Friday at i - 2 belong to the same row. Friday has the
      // full row height, so its bottom is where Sunday must end.
      if (c.merge && day.GetDayOfWeek() == 1) {
        // Sunday lies under Saturday in the same column, one pixel below it.
        const CRect& saturday = cells[i - 1];
        EXPECT_EQ(cells[i].left, saturday.left);
        EXPECT_EQ(cells[i].right, saturday.right);
        EXPECT_EQ(cells[i].top, saturday.bottom + 1);
        EXPECT_EQ(cells[i].bottom, cells[i - 2].bottom);
      }
    }
    EXPECT_EQ((int)lefts.size(), c.columns) << c.firstDay;
    // The last cell must reach the view's corner exactly, with no pixels left over from dividing
    // the area into rows and columns.
    EXPECT_EQ(cells[34].right, View().GetRectView().right);
    EXPECT_EQ(cells[34].bottom, View().GetRectView().bottom);
    View().SetMergeWeekend(TRUE);
  }
}

TEST_F(MonthView, ScrollLinesMoveDatesAndSelectionByWeeks) {
  ctrl.SetDate(Day(2024, 5, 15));
  const COleDateTime start = ctrl.GetDateStart(), end = ctrl.GetDateEnd();
  const COleDateTime selStart = ctrl.GetSelectionStart(), selEnd = ctrl.GetSelectionEnd();
  const int offset = View().GetScrollOffset();
  // The counter does not start from zero after SetDate, which leaves room to scroll back as well
  // as forward. One line down makes it 126.
  EXPECT_EQ(offset, 125);
  // Drops the notifications caused by SetDate, so that the last one taken below comes from the
  // scroll.
  host.Take();
  ctrl.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  const COleDateTimeSpan week(7, 0, 0, 0);
  EXPECT_EQ(ctrl.GetDateStart(), start + week);
  EXPECT_EQ(ctrl.GetDateEnd(), end + week);
  EXPECT_EQ(ctrl.GetSelectionStart(), selStart + week);
  EXPECT_EQ(ctrl.GetSelectionEnd(), selEnd + week);
  EXPECT_EQ(DayText(ctrl.GetDate()), "2024-05-22");
  EXPECT_EQ(View().GetScrollOffset(), offset + 1);
  EXPECT_EQ(host.Take().back().name, "DATE_CHANGED");
  // The same offset again changes nothing.
  ctrl.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, offset + 1), 0);
  EXPECT_EQ(ctrl.GetDateStart(), start + week);
  EXPECT_TRUE(host.Take().empty());
  // Codes past SB_BOTTOM do nothing.
  ctrl.SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(ctrl.GetDateStart(), start + week);
}

// Paging far by keys used to drive the week counter out of the bar's range, and the next thumb
// drag jumped by the difference; the counter now comes back to the middle of the range.
TEST_F(MonthView, PagingFarKeepsTheCounterWithinTheBarsRange) {
  ctrl.SetDate(Day(2024, 5, 15));
  ctrl.ShowWindow(SW_HIDE);  // no painting at every page
  for (int i = 0; i < 30; i++) Key(VK_NEXT);
  // Each page is five weeks, so thirty pages move the date by 150 weeks. A counter simply added up
  // from 125 would stand at 275.
  EXPECT_EQ(ctrl.GetDate(), Day(2024, 5, 15) + COleDateTimeSpan(30 * 35, 0, 0, 0));
  const int offset = View().GetScrollOffset();
  EXPECT_GE(offset, 0);
  EXPECT_LE(offset, View().GetScrollMax());
  // A thumb message carries a position of the bar, so the bar and the counter must agree for the
  // next drag to move by the right number of weeks.
  EXPECT_EQ(ctrl.GetScrollBarCtrl(SB_VERT)->GetScrollPos(), offset);
  const COleDateTime date = ctrl.GetDate();
  ctrl.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, offset + 1), 0);
  EXPECT_EQ(ctrl.GetDate(), date + COleDateTimeSpan(7, 0, 0, 0));
  // Sixty pages back end about 150 weeks before the starting date, where a counter added up from
  // 125 would be at -25. This tests the lower end of the range as the first loop tested the upper.
  for (int i = 0; i < 60; i++) Key(VK_PRIOR);
  EXPECT_GE(View().GetScrollOffset(), 0);
  EXPECT_LE(View().GetScrollOffset(), View().GetScrollMax());
}

TEST_F(MonthView, WheelScrollsWholeStepsUnlessAPopupMenuIsOpen) {
  ctrl.SetDate(Day(2024, 5, 15));
  const COleDateTime start = ctrl.GetDateStart();
  // The steps build on each other. A delta of -420 is three and a half notches and moves three
  // weeks, from 1 to 4. Half a notch moves nothing, and two notches back lead to 2. With a menu
  // open the position stays there.
  struct Step {
    short delta;
    bool menuOpen;
    int weeks;  // from the start
  } steps[] = {{-WHEEL_DELTA, false, 1},
               {-3 * WHEEL_DELTA - 60, false, 4},
               {WHEEL_DELTA / 2, false, 4},
               {2 * WHEEL_DELTA, false, 2},
               {-WHEEL_DELTA, true, 2}};
  CKitPopupMenu menu;
  for (const Step& s : steps) {
    // The menu is active just while the message is handled. It is a local object, so the pointer
    // is cleared before anything else can meet it.
    CKitPopupMenu::SetActiveMenu(s.menuOpen ? &menu : nullptr);
    // The cast to WORD keeps the bits of a negative delta, which the receiver reads back from the
    // high word as a signed value.
    ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)s.delta), 0);
    CKitPopupMenu::SetActiveMenu(nullptr);
    EXPECT_EQ(ctrl.GetDateStart(), start + COleDateTimeSpan(7 * s.weeks, 0, 0, 0)) << s.delta << " " << s.menuOpen;
  }
}

TEST_F(MonthView, ArrowKeysMoveTheDayAndScrollAtTheEdges) {
  ctrl.SetDate(Day(2024, 5, 15));  // rows from Monday 2024-04-29 to Sunday 2024-06-02
  // Each step starts from the day the step before it left. Down from 30 May gives 6 June, past the
  // last shown day, 2 June, so the first row moves to 6 May. Left from Monday 3 June crosses into
  // the row above without scrolling.
  struct Step {
    UINT key;
    const char* selected;
    const char* firstShown;
  } steps[] = {
      {VK_RIGHT, "2024-05-16", "2024-04-29"}, {VK_DOWN, "2024-05-23", "2024-04-29"},
      {VK_DOWN, "2024-05-30", "2024-04-29"},  {VK_DOWN, "2024-06-06", "2024-05-06"},  // the last row scrolls
      {VK_END, "2024-06-09", "2024-05-06"},   {VK_HOME, "2024-06-03", "2024-05-06"},
      {VK_LEFT, "2024-06-02", "2024-05-06"},  {VK_UP, "2024-05-26", "2024-05-06"},
  };
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(DayText(ctrl.GetSelectionStart()), s.selected) << s.key;
    EXPECT_EQ(DayText(ctrl.GetSelectionEnd()), s.selected) << s.key;
    EXPECT_EQ(DayText(ctrl.GetDate()), s.selected) << s.key;
    EXPECT_EQ(DayText(ctrl.GetDateStart()), s.firstShown) << s.key;
  }
  // The first row: Up scrolls a week back.
  ctrl.SetDate(Day(2024, 5, 1));
  // 1 May lies in the row that starts on 29 April. Up leads to 24 April, before the first shown
  // day, so the view goes back one row.
  const COleDateTime first = ctrl.GetDateStart();
  Key(VK_UP);
  EXPECT_EQ(ctrl.GetDateStart(), first - COleDateTimeSpan(7, 0, 0, 0));
  EXPECT_EQ(DayText(ctrl.GetSelectionEnd()), "2024-04-24");
  // Shift extends the selection by whole days.
  HeadlessKeyDown(VK_SHIFT);
  // The sent arrow messages carry no Shift state, so the press must have been processed before
  // they arrive. The release is run through in the same way, so that Shift does not stay down for
  // later keys.
  HeadlessRunUntilIdle();
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  HeadlessKeyUp(VK_SHIFT);
  HeadlessRunUntilIdle();
  EXPECT_EQ(ctrl.GetSelectionStart(), Day(2024, 4, 24));
  // The start stays on 24 April as the anchor, and two steps right carry the end to the last
  // second of 26 April. The current date stays at the anchor too.
  EXPECT_EQ(ctrl.GetSelectionEnd(), Day(2024, 4, 26) + COleDateTimeSpan(0, 23, 59, 59));
  EXPECT_EQ(DayText(ctrl.GetDate()), "2024-04-24");
}

TEST_F(MonthView, SelectionCoversWholeDaysEitherWay) {
  ctrl.SetDate(Day(2024, 5, 15));
  // The times given are dropped: the earlier day counts from midnight and the later one to
  // 23:59:59.
  View().SetSelection(Day(2024, 5, 14, 10), Day(2024, 5, 16, 9), FALSE);
  EXPECT_EQ(ctrl.GetSelectionStart(), Day(2024, 5, 14));
  EXPECT_EQ(ctrl.GetSelectionEnd(), Day(2024, 5, 16) + COleDateTimeSpan(0, 23, 59, 59));
  // A backward selection keeps its direction, so the start may be later than the end. The full-day
  // time then goes to the start, as it is on the later day.
  View().SetSelection(Day(2024, 5, 16, 9), Day(2024, 5, 14, 10), FALSE);
  EXPECT_EQ(ctrl.GetSelectionStart(), Day(2024, 5, 16) + COleDateTimeSpan(0, 23, 59, 59));
  EXPECT_EQ(ctrl.GetSelectionEnd(), Day(2024, 5, 14));
  // Within a single day the direction is lost: from 9 back to 8 o'clock becomes the whole day,
  // running forward.
  View().SetSelection(Day(2024, 5, 16, 9), Day(2024, 5, 16, 8), FALSE);
  EXPECT_EQ(ctrl.GetSelectionStart(), Day(2024, 5, 16));
  EXPECT_EQ(ctrl.GetSelectionEnd(), Day(2024, 5, 16) + COleDateTimeSpan(0, 23, 59, 59));
}

TEST_F(MonthView, LongBarKeepsItsLineAlongTheRowAndTakesTheFirstFreeLineOnTheNext) {
  // Without merging, Sunday is a full cell at the right end of the row, which the expected right
  // edge of the first piece relies on.
  View().SetMergeWeekend(FALSE);
  // Wednesday to Thursday takes the first line; Thursday to Tuesday the second from Thursday to
  // the row's Sunday, and the first line of the next row.
  Add(NewAppointment(Day(2024, 5, 15), Day(2024, 5, 16), "wed-thu"), TRUE);
  Add(NewAppointment(Day(2024, 5, 16), Day(2024, 5, 21), "thu-tue"), TRUE);
  // The order matters: the date fixes the shown interval, the query collects the appointments that
  // fall in it, and the layout then gives them their rectangles.
  ctrl.SetDate(Day(2024, 5, 15));
  ctrl.QueryAppointments();
  ctrl.AdjustLayout(FALSE);
  CKitAppointment* bar = Shown("thu-tue");
  ASSERT_NE(bar, nullptr);
  // The draw map holds one piece for each week row the bar crosses, with its own rectangle and
  // finish date.
  const CKitAppointmentDSMap& pieces = bar->GetDrawMap();
  ASSERT_EQ(pieces.GetCount(), 2);
  const int line = View().GetCaptionHeight();
  const CRect& thursday = Cell(Day(2024, 5, 16));
  const CRect& sunday = Cell(Day(2024, 5, 19));
  const CRect& monday = Cell(Day(2024, 5, 20));
  const CRect& tuesday = Cell(Day(2024, 5, 21));
  const CRect first = pieces.GetInterval(0).drawStruct->m_rect;
  // Lines start one pixel below the caption and follow each other at the line height plus two.
  // With a height of 16, the first line is at 17 from the cell's top and the second, used here,
  // runs from 35 to 51. The bar is inset by one pixel at both sides.
  EXPECT_EQ(first, CRect(thursday.left + 1, thursday.top + line + 1 + (line + 2), sunday.right - 1,
                         thursday.top + line + 1 + (line + 2) + line));
  EXPECT_EQ(DayText(pieces.GetInterval(0).finish), "2024-05-19");
  const CRect second = pieces.GetInterval(1).drawStruct->m_rect;
  // The Wednesday bar does not reach this row, so the first line is free and the piece moves up to
  // it.
  EXPECT_EQ(second, CRect(monday.left + 1, monday.top + line + 1, tuesday.right - 1, monday.top + 2 * line + 1));
}

TEST_F(MonthView, ShortAppointmentOverMidnightGetsTwoBoxes) {
  Add(NewAppointment(Day(2024, 5, 15, 23, 30), Day(2024, 5, 16, 0, 30), "night"));
  Add(NewAppointment(Day(2024, 5, 17, 10), Day(2024, 5, 17, 11), "day"));
  ctrl.SetDate(Day(2024, 5, 15));
  ctrl.QueryAppointments();
  ctrl.AdjustLayout(FALSE);
  CKitAppointment* night = Shown("night");
  ASSERT_NE(night, nullptr);
  // The appointment lasts one hour, but it touches two days, and each day gets its own piece.
  // GetRectDraw takes the day to tell them apart.
  ASSERT_EQ(night->GetDrawMap().GetCount(), 2);
  EXPECT_TRUE(Inside(Cell(Day(2024, 5, 15)), night->GetRectDraw(Day(2024, 5, 15))));
  EXPECT_TRUE(Inside(Cell(Day(2024, 5, 16)), night->GetRectDraw(Day(2024, 5, 16))));
  EXPECT_TRUE(night->IsVisibleDraw(Day(2024, 5, 16)));
  // A short appointment within its day is one box in its cell.
  CKitAppointment* day = Shown("day");
  // A single box leaves the draw map empty, so a count of zero does not mean that the appointment
  // is not drawn. Its rectangle is still found through GetRectDraw.
  EXPECT_EQ(day->GetDrawMap().GetCount(), 0);
  EXPECT_TRUE(Inside(Cell(Day(2024, 5, 17)), day->GetRectDraw(Day(2024, 5, 17))));
}

TEST_F(MonthView, FullCellShowsOneDownIconAtItsLowerRight) {
  // Twelve lessons, from 8:00 to 20:00 without a gap, are more than one of five rows in a 500
  // pixel window can hold.
  for (int i = 0; i < 12; i++) Add(NewAppointment(Day(2024, 5, 14, 8 + i), Day(2024, 5, 14, 9 + i), "lesson"));
  ctrl.SetDate(Day(2024, 5, 15));
  ctrl.QueryAppointments();
  ctrl.AdjustLayout(FALSE);
  // The cell gets one icon, however many lessons are hidden.
  ASSERT_EQ(View().GetDownIconRects().GetSize(), 1);
  EXPECT_TRUE(View().GetUpIconRects().IsEmpty());
  const CRect& cell = Cell(Day(2024, 5, 14));
  const CRect& icon = View().GetDownIconRects()[0];
  EXPECT_EQ(icon.BottomRight(), cell.BottomRight());
  EXPECT_EQ(icon.Size(), ctrl.GetUpDownIconSize());
  EXPECT_EQ(ctrl.HitTest(icon.CenterPoint()), PlannerHitDownIcon);
  // Without appointments no icon stays.
  ctrl.RemoveAllAppointments(FALSE);
  ctrl.AdjustLayout(FALSE);
  EXPECT_TRUE(View().GetDownIconRects().IsEmpty());
}

TEST_F(MonthView, HitAreasOfTheBandTheCaptionsAndTheCells) {
  ctrl.SetDate(Day(2024, 5, 15));
  // A Wednesday in a middle row has neighbours to the right and below, which the grid line case
  // needs.
  const CRect& cell = Cell(Day(2024, 5, 15));
  const int line = View().GetCaptionHeight();
  EXPECT_EQ(View().GetHeaderHeight(), line);
  EXPECT_EQ(View().GetRectView().top, line);
  // A rectangle's right and bottom edges lie outside it, so the point at the cell's lower right
  // corner belongs to no part of that cell, yet it must still count as client area. Drops are
  // refused over the header band and outside the view.
  struct Case {
    CPoint point;
    int hit;
    DROPEFFECT effect;
  } cases[] = {
      {CPoint(cell.left + 5, line / 2), PlannerHitHeader, DROPEFFECT_NONE},
      {CPoint(cell.left + 5, cell.top + 1), PlannerHitDayCaption, DROPEFFECT_MOVE},
      {CPoint(cell.left + 5, cell.top + line + 3), PlannerHitClient, DROPEFFECT_MOVE},
      {CPoint(cell.right, cell.bottom), PlannerHitClient, DROPEFFECT_MOVE},  // the grid line below and right
      {CPoint(View().GetRectView().right + 2, cell.top + 3), PlannerHitNowhere, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(View().HitTestArea(c.point), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_EQ(View().GetDropEffect(0, c.point), c.effect) << c.point.x << "," << c.point.y;
  }
  // Control turns the move into a copy at a point where dropping is allowed.
  EXPECT_EQ(View().GetDropEffect(MK_CONTROL, cases[1].point), DROPEFFECT_COPY);
}

TEST_F(MonthView, CaptionsNameTheMonthOnFirstsAndShortenWhenNarrow) {
  CClientDC dc(&ctrl);
  // The caption is chosen by measuring text in this device context, so the view's font must be
  // selected first. The old font is put back at the end, before the context is released.
  CFont* old = View().SelectFont(&dc);
  // The expected text is built with the user's locale at run time, so the cases name patterns
  // rather than words and hold for any language of month names.
  auto format = [](const COleDateTime& date, const char* pattern) {
    SYSTEMTIME st = {};
    date.GetAsSystemTime(st);
    char buffer[261] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, pattern, buffer, 260);
    return std::string(buffer);
  };
  // The month is named in the first cell and on the first of a month, and 1 January adds the year.
  // At 12 pixels the month and year are shortened. A plain day number has no shorter form, so it
  // stays even at one pixel.
  struct Case {
    COleDateTime date;
    BOOL firstCell;
    int width;
    const char* pattern;
  } cases[] = {
      {Day(2024, 5, 15), FALSE, 400, "d"},     {Day(2024, 5, 15), TRUE, 400, "d MMMM"},
      {Day(2024, 6, 1), FALSE, 400, "d MMMM"}, {Day(2025, 1, 1), FALSE, 400, "d MMMM yyyy"},
      {Day(2024, 6, 1), FALSE, 12, "d MMM"},   {Day(2025, 1, 1), FALSE, 12, "d MMM yy"},
      {Day(2024, 5, 15), FALSE, 1, "d"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(View().GetDayCaption(&dc, c.date, c.firstCell, c.width)), format(c.date, c.pattern))
        << c.pattern << " " << c.width;
  dc.SelectObject(old);
}

}  // namespace kitplannerviewmonth_test

namespace kitplannerviewmonth_test {

// A week of a teacher's appointments in May 2024 and the weeks around it: lessons, a selected
// one, coloured all-day bars over several days (one over a row's end), a bar over midnight, a
// day too full for its cell, and a daily series.
void AddTerm(CKitPlannerManagerCtrl& ctrl) {
  // All days are in May 2024. The 2nd and the 27th fall in the first and last rows of the month
  // view, and outside the week of the 15th that the week view shows. The texts do not depend on
  // the locale, so they can be looked up by description after it changes.
  struct Item {
    int day, hour, minute, finishDay, finishHour, finishMinute;
    const char* text;
    COLORREF colour;
    bool allDay;
  } items[] = {
      {13, 9, 0, 13, 10, 0, "讲课", 0xFF000000, false},
      {14, 14, 0, 14, 15, 30, "Meeting", RGB(200, 230, 255), false},
      {15, 0, 0, 17, 0, 0, "实验周", RGB(255, 235, 200), true},
      {16, 0, 0, 21, 0, 0, "Sports week", RGB(220, 250, 220), true},
      {15, 22, 0, 16, 1, 0, "夜班", 0xFF000000, false},
      {2, 8, 0, 2, 9, 0, "Staff", 0xFF000000, false},
      {27, 0, 0, 27, 0, 0, "Holiday", RGB(255, 220, 220), true},
  };
  for (const Item& i : items) {
    auto* a = NewAppointment(Day(2024, 5, i.day, i.hour, i.minute), Day(2024, 5, i.finishDay, i.finishHour, i.finishMinute),
                             i.text);
    a->SetBackgroundColor(i.colour);
    a->SetAllDay(i.allDay);
    ctrl.AddAppointment(a, FALSE, FALSE);
  }
  // Eight lessons of 45 minutes, the last from 15:00 to 15:45, fill the 22nd.
  for (int h = 8; h < 16; h++)
    ctrl.AddAppointment(NewAppointment(Day(2024, 5, 22, h), Day(2024, 5, 22, h, 45), "数学"), FALSE, FALSE);
}

// Two planners share one host, a week view above a month view, so that one picture shows both.
class WeekAndMonthPictures : public plannertest::PlannerFixture {
 protected:
  void TearDown() override {
    // The visual manager, the locale and the first day of the week are shared by the whole
    // program, so they are put back here even when a test stops early. The first day is refreshed
    // after the locale it depends on.
    CKitVisualManager::SetDefaultManager(nullptr);
    AfxSetUserDefaultLocale(AFX_LCID_ZH_CN);
    CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
    for (auto& ctrl : ctrls)
      if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  CKitPlannerManagerCtrl ctrls[2];
};

// Only the creation, the locale change and the writing of the files are checked. The pictures are
// not compared with anything here, so a change in drawing has to be judged by eye.
TEST_F(WeekAndMonthPictures, BothLooksAndBothLocales) {
  struct Case {
    CRuntimeClass* look;
    LCID locale;
    const char* name;
  } cases[] = {
      {nullptr, AFX_LCID_ZH_CN, "planner_week_month_base_zh.png"},
      {nullptr, AFX_LCID_EN_US, "planner_week_month_base_en.png"},
      {RUNTIME_CLASS(CKitVisualManagerVS2005), AFX_LCID_ZH_CN, "planner_week_month_vs2005_zh.png"},
      {RUNTIME_CLASS(CKitVisualManagerVS2005), AFX_LCID_EN_US, "planner_week_month_vs2005_en.png"},
  };
  host.SetWindowPos(nullptr, 0, 0, 900, 700, SWP_NOZORDER);
  for (int i = 0; i < 2; i++) {
    // The week view takes the top 296 pixels and the month view starts at 300, leaving a strip of
    // the host between them.
    ASSERT_TRUE(ctrls[i].Create(WS_CHILD | WS_VISIBLE, CRect(0, i * 300, 900, i == 0 ? 296 : 700), &host, 10 + i));
    ctrls[i].SetType(i == 0 ? PlannerTypeWeek : PlannerTypeMonth, FALSE);
    AddTerm(ctrls[i]);
  }
  for (const Case& c : cases) {
    // The look and the locale are changed before the views are given their date again, as the
    // locale may move the first day of the week and with it the first day shown.
    CKitVisualManager::SetDefaultManager(c.look);
    ASSERT_TRUE(AfxSetUserDefaultLocale(c.locale));
    CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
    for (auto& ctrl : ctrls) {
      ctrl.GetCurrentView()->SetDate(Day(2024, 5, 15));
      const auto& query = ctrl.GetQueryAppointments();
      for (int i = 0; i < (int)query.GetSize(); i++)
        if (query[i]->GetDescription() == "讲课") ctrl.SelectAppointment(query[i], TRUE, FALSE);
      ctrl.GetCurrentView()->SetSelection(Day(2024, 5, 17), Day(2024, 5, 17), FALSE);
      ctrl.AdjustLayout(FALSE);
    }
    HeadlessRunUntilIdle();
    // Paints the host and both planners at once rather than waiting for paint messages, so the
    // saved picture shows the look and locale of this case.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + c.name;
    EXPECT_TRUE(HeadlessSaveWindowPng(host.m_hWnd, path.c_str())) << c.name;
  }
}

}  // namespace kitplannerviewmonth_test
