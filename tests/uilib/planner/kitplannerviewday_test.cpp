// The day and work-week views: geometry of the bands and the grid, scrolling, hit tests and
// points to dates, the layout of overlapping boxes and of all-day bars, whole-day and row
// selection with the mouse and the keys, the hour labels, the busy strip, the present-time
// marker's timer and the duration strip of a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/locale.h"
#include "platform/core/localetesting.h"
#include "platform/core/time.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "platform/core/file.h"
#include "platform/win/oledrag.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdayappointmentbox.h"
#include "uilib/planner/kitplannerviewday.h"

namespace kitplannerviewday_test {

using plannertest::Day;
using plannertest::DayText;
using plannertest::NewAppointment;

// Seconds are part of the text because selections end on the last second of a row, such as
// 09:59:59. A format without them could not tell an inclusive end from a wrong one.
std::string TimeText(const COleDateTime& d) {
  char buf[40];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(),
           d.GetMinute(), d.GetSecond());
  return buf;
}

// A planner of the day type on the host; the clock stands at Wednesday 2024-05-15 noon.
class DayView : public plannertest::PlannerFixture {
 protected:
  // The window is created as a child of the fixture's host, so the base SetUp has to come first.
  // Running until idle lets the messages of creation finish before a test reads any geometry.
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1));
    HeadlessRunUntilIdle();
    host.Take();
  }
  // The child window goes before the base fixture is torn down. The handle is checked because
  // TearDown also runs when the ASSERT in SetUp has failed and there is no window.
  void TearDown() override {
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  // Gives null while a view of another kind, such as the month, is current. The callers do not
  // check, so use it while a day view is showing.
  CKitPlannerViewDay* View() { return dynamic_cast<CKitPlannerViewDay*>(ctrl.GetCurrentView()); }
  // The size change takes effect through messages, so the queue is drained before returning.
  // Rectangles and row heights read earlier are out of date after this call.
  void Resize(int cx, int cy) {
    ctrl.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE);
    HeadlessRunUntilIdle();
  }
  // The explicit layout brings row heights, rectangles and the scroll range in line with the new
  // scale before the caller reads them.
  void Scale(int scale) {
    ctrl.SetTimeScale(scale);
    ctrl.AdjustLayout(TRUE);
  }
  // Shows the days from first through first + count - 1.
  void ShowDays(const COleDateTime& first, int count) {
    // The end is the last second of the last day. For 13 May and a count of 3 the range runs from
    // 13 May 00:00:00 to 15 May 23:59:59, whereas a full third day would touch the 16th.
    View()->SetDateInterval(first, first + COleDateTimeSpan(count - 1, 23, 59, 59));
  }
  CKitAppointment* Add(const COleDateTime& start, const COleDateTime& finish, const char* text = "",
                       BOOL allDay = FALSE) {
    // The all-day flag is set before the appointment is handed over, so that the first layout
    // already puts it into the right area. The result is looked up in the control's query and can
    // be null; tests that add several appointments therefore give each its own text.
    CKitAppointment* appointment = NewAppointment(start, finish, text);
    appointment->SetAllDay(allDay);
    EXPECT_TRUE(ctrl.AddAppointment(appointment));
    return Shown(text);
  }
  // Returns the first match by description, so two appointments with the same text cannot be told
  // apart. Empty slots in the query are skipped.
  CKitAppointment* Shown(const char* text) {
    const auto& query = ctrl.GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++)
      if (query[i] != nullptr && query[i]->GetDescription() == text) return query[i];
    return nullptr;
  }
  void Key(UINT vk, bool shift = false) {
    // A WM_KEYDOWN message does not carry the state of Shift, so the key itself is held down
    // around it. The queue is drained each time to let the key state settle, and the release keeps
    // later keys of the same test unshifted.
    if (shift) {
      HeadlessKeyDown(VK_SHIFT);
      HeadlessRunUntilIdle();
    }
    ctrl.SendMessage(WM_KEYDOWN, vk, 0);
    if (shift) {
      HeadlessKeyUp(VK_SHIFT);
      HeadlessRunUntilIdle();
    }
  }
  // A click without movement. Modifiers such as MK_SHIFT travel in the message's flags here,
  // unlike with the keys. The button-up message leaves out MK_LBUTTON, as the button is no longer
  // down by then.
  void Press(const CPoint& point, UINT keys = 0) {
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
    ctrl.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
  }
  // Prints start and end as the control holds them, without sorting. After a backward selection
  // the first time is therefore the later one, and several tests rely on seeing that.
  std::string Selection() { return TimeText(ctrl.GetSelectionStart()) + " - " + TimeText(ctrl.GetSelectionEnd()); }
  // The control painted into a bitmap of its client size.
  COLORREF PixelAfterPaint(int x, int y) {
    // Each call paints the whole control anew, so the pixel shows the current selection and scroll
    // position, at the cost of one full paint per pixel asked for.
    CClientDC screen(&ctrl);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CRect client;
    ctrl.GetClientRect(client);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* old = dc.SelectObject(&bitmap);
    // An unusual ground colour, so that a spot the control leaves unpainted does not pass for one
    // of the colours the tests look for.
    dc.FillSolidRect(client, RGB(1, 2, 3));
    CFont* oldFont = View()->SelectFont(&dc);
    ctrl.OnDraw(&dc);
    dc.SelectObject(oldFont);
    const COLORREF pixel = dc.GetPixel(x, y);
    // The pixel has been read by now. The bitmap is declared after the device context and so is
    // destroyed first, which requires it to be deselected before the function returns.
    dc.SelectObject(old);
    return pixel;
  }
  CKitPlannerManagerCtrl ctrl;
};

// ---- Geometry --------------------------------------------------------------------------------------

TEST_F(DayView, TimeColumnIsTwoRowsWideAtSixtyMinutesAndThreeOtherwise) {
  Resize(600, 250);  // short enough that the rows keep the font's height
  struct Case {
    int scale;
    int rows;
  } cases[] = {{PlannerTimeScale60, 2}, {PlannerTimeScale30, 3}, {PlannerTimeScale15, 3}, {PlannerTimeScale5, 3}};
  for (const Case& c : cases) {
    Scale(c.scale);
    // Read after the scale has been set, as the widths are counted in rows of the current layout.
    // With a row of 20 pixels the column is 45 wide at sixty minutes and 65 at the finer scales.
    const int row = View()->GetCaptionHeight();
    EXPECT_EQ(View()->GetRectTimeBar().Width(), c.rows * row + 5) << c.scale;
    EXPECT_EQ(View()->GetRectView().left, View()->GetRectTimeBar().right) << c.scale;
    // The largest scroll position is the index of the day's last row: 23 at sixty minutes, 47 at
    // thirty and 287 at five.
    EXPECT_EQ(View()->GetScrollMax(), 1440 / GetTimeScaleMinutes(c.scale) - 1);
  }
}

TEST_F(DayView, TallControlShowsEveryRowAndGivesTheRestToTheBand) {
  Resize(600, 250);
  // The low window gives the row height that comes from the font alone. It is the yardstick for
  // showing that the rows really grow in the tall window.
  const int fontRow = View()->GetCaptionHeight();
  Resize(600, 1300);
  CKitPlannerViewDay* view = View();
  const int row = view->GetCaptionHeight();
  EXPECT_GT(row, fontRow);
  EXPECT_GE(view->GetHeaderHeight(), row);
  EXPECT_EQ(view->GetRectView().Height(), 24 * row);
  // The parts add up to the window height with no pixel lost. Whole rows rarely divide the space
  // evenly, so the remainder goes to the bands above: rows of 50 would take 1200 of the 1300
  // pixels and leave 100.
  EXPECT_EQ(view->GetHeaderHeight() + view->GetAllDayHeight() + 24 * row, 1300);
  EXPECT_EQ(view->GetScrollPage(), 24);
  EXPECT_EQ(view->GetScrollOffset(), 0);
  EXPECT_FALSE(view->OnVScroll(SB_LINEDOWN, 0));
}

// What counts is the fullest single day, not the total of four. Monday has a and d, Tuesday has b,
// c and d, and Wednesday has c. A timed appointment over several days takes a place in the band
// like an all-day one.
TEST_F(DayView, AllDayBandGrowsWithTheLongAppointmentsOfTheBusiestDay) {
  ShowDays(Day(2024, 5, 13), 3);
  const int row = View()->GetCaptionHeight();
  const int oneRow = View()->GetAllDayHeight();
  EXPECT_LT(oneRow, 2 * (row + 2));
  Add(Day(2024, 5, 13), Day(2024, 5, 13), "a", TRUE);
  Add(Day(2024, 5, 14), Day(2024, 5, 14), "b", TRUE);
  Add(Day(2024, 5, 14, 10), Day(2024, 5, 16, 9), "c");  // multi-day, timed
  Add(Day(2024, 5, 12), Day(2024, 5, 14), "d", TRUE);   // starts before the range
  const int band = View()->GetAllDayHeight();
  // Three on the Tuesday; the leftover of the whole rows adds less than a row.
  EXPECT_GE(band, 3 * (row + 2));
  // The grid shows whole rows, so the pixels that do not make up another row fall to the band.
  // That remainder is smaller than one row, which gives the upper bound.
  EXPECT_LT(band, 3 * (row + 2) + row);
}

// The borders are exact to the pixel. With a header of 20 and a band of 25, y = 20 already belongs
// to the band, y = 45 beside it is still the corner, and the time column answers from y = 46.
TEST_F(DayView, HitAreas) {
  CKitPlannerViewDay* view = View();
  const CRect bar = view->GetRectTimeBar();
  const CRect grid = view->GetRectView();
  const int header = view->GetHeaderHeight();
  const int band = view->GetAllDayHeight();
  struct Case {
    CPoint point;
    int hit;
  } cases[] = {
      {CPoint(bar.left + 2, 1), PlannerHitNowhere},              // the corner above the labels
      {CPoint(bar.left + 2, header + band), PlannerHitNowhere},  // its last line
      {CPoint(bar.left + 2, header + band + 1), PlannerHitTimeBar},
      {CPoint(grid.left + 5, 1), PlannerHitHeader},
      {CPoint(grid.left + 5, header), PlannerHitAllDay},
      {CPoint(grid.left + 5, grid.top + 5), PlannerHitClient},
      {CPoint(grid.right + 3, grid.top + 5), PlannerHitNowhere},  // the scroll bar
  };
  for (const Case& c : cases) EXPECT_EQ(view->HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST_F(DayView, ScrollCodesOutsideTheKnownOnesDoNothing) {
  Scale(PlannerTimeScale30);
  CKitPlannerViewDay* view = View();
  view->OnVScroll(SB_THUMBPOSITION, 5);
  ASSERT_EQ(view->GetScrollOffset(), 5);
  // Code 8 is the end-of-scroll notice, which arrives after real scrolling, and the others are no
  // scroll codes at all. The position argument 2 must not be picked up from any of them.
  for (UINT code : {8u, 9u, 200u}) {
    EXPECT_FALSE(view->OnVScroll(code, 2)) << code;
    EXPECT_EQ(view->GetScrollOffset(), 5) << code;
  }
  struct Case {
    UINT code;
    // A day has 48 half-hour rows and the last page has to stay full, so the greatest offset is 48
    // less the rows of a page. With 13 rows showing that is 35.
    int offset;
  } cases[] = {{SB_LINEUP, 4}, {SB_LINEDOWN, 6}, {SB_TOP, 0}, {SB_BOTTOM, 48 - view->GetScrollPage()}};
  for (const Case& c : cases) {
    // Every code starts again from offset 5, so that each expected value can be read on its own
    // and not as the outcome of the codes before it.
    view->OnVScroll(SB_THUMBPOSITION, 5);
    view->OnVScroll(c.code, 0);
    EXPECT_EQ(view->GetScrollOffset(), c.offset) << c.code;
  }
}

// Offset 16 at half hours puts 8:00 at the top of the grid. Two rows and a pixel further down is
// the row of 9:00, on the day of the column hit. The time column has no day of its own, so a point
// there takes the view's date, the 14th.
TEST_F(DayView, PointsMapToRowsAndTheTimeColumnKeepsTheViewsDay) {
  ShowDays(Day(2024, 5, 13), 3);
  ctrl.SetDate(Day(2024, 5, 14));
  Scale(PlannerTimeScale30);
  CKitPlannerViewDay* view = View();
  view->OnVScroll(SB_THUMBPOSITION, 16);
  ASSERT_EQ(view->GetScrollOffset(), 16);
  const CRect grid = view->GetRectView();
  const int row = view->GetCaptionHeight();
  const CArray<CRect, const CRect&>& days = view->GetDayRects();
  EXPECT_EQ(TimeText(view->GetDateFromPoint(CPoint(days[2].left + 3, grid.top + 2 * row + 1))), "2024-05-15 09:00:00");
  EXPECT_EQ(TimeText(view->GetDateFromPoint(CPoint(days[0].left + 3, grid.top))), "2024-05-13 08:00:00");
  EXPECT_EQ(TimeText(view->GetDateFromPoint(CPoint(view->GetRectTimeBar().left + 3, grid.top + row + 1))),
            "2024-05-14 08:30:00");
}

TEST_F(DayView, PointsOfAControlNarrowerThanHalfAPixelADayBelongToTheFirstDay) {
  ShowDays(Day(2024, 5, 13), 7);
  // Leaves about two pixels of grid for seven days, so that a day's width rounds to nothing. A
  // point must still give a valid day, and the first one is expected.
  Resize(View()->GetRectTimeBar().Width() + ::GetSystemMetrics(SM_CXHSCROLL) + 2, 300);
  CKitPlannerViewDay* view = View();
  ASSERT_LT(view->GetRectView().Width() * 2, 7);
  EXPECT_EQ(DayText(view->GetDateFromPoint(CPoint(view->GetRectView().left, view->GetRectView().top + 1))),
            "2024-05-13");
}

// ---- Appointment layout ----------------------------------------------------------------------------

TEST_F(DayView, OverlappingBoxesShareAndSplitColumns) {
  // The first ends just as the third begins, so these two can share the left column. The second
  // overlaps both and gets the right one, which makes two columns for three boxes.
  CKitAppointment* first = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "9-10");
  CKitAppointment* second = Add(Day(2024, 5, 15, 9, 30), Day(2024, 5, 15, 11), "9:30-11");
  CKitAppointment* third = Add(Day(2024, 5, 15, 10), Day(2024, 5, 15, 10, 30), "10-10:30");
  ASSERT_TRUE(first && second && third);
  CKitPlannerViewDay* view = View();
  const CRect column = view->GetDayRects()[0];
  // Half the day's column. A left box ends 3 pixels before the next column and the rightmost one 6
  // before the day's edge. In a column from 0 to 200 the boxes span 0 to 97 and 100 to 194.
  const int width = column.Width() / 2;
  const COleDateTime day = Day(2024, 5, 15);
  struct Case {
    CKitAppointment* appointment;
    int left;
    int right;
  } cases[] = {{first, column.left, column.left + width - 3},
               {second, column.left + width, column.right - 6},
               {third, column.left, column.left + width - 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.appointment->GetRectDraw(day).left, c.left) << c.appointment->GetDescription();
    EXPECT_EQ(c.appointment->GetRectDraw(day).right, c.right) << c.appointment->GetDescription();
  }
  // Rows: the top is one pixel above the row, the bottom one above the next row.
  const int row = view->GetCaptionHeight();
  // The place of the midnight row, which lies above the grid when the view is scrolled. Counting
  // from it lets the expected rows be written as plain hours.
  const int top = column.top - view->GetScrollOffset() * row;
  EXPECT_EQ(second->GetRectDraw(day).top, top + 9 * row - 1);
  // At this scale a row is an hour and boxes cover whole rows. The start at 9:30 therefore gives
  // the top of row 9, and the finish at 11:00 the line above row 11.
  EXPECT_EQ(second->GetRectDraw(day).bottom, top + 11 * row - 1);
}

// An appointment across midnight is drawn as one piece per day: the first runs to the end of row
// 23, the second starts at row 0. One that finishes exactly at midnight keeps a single day,
// because its finish is not part of it.
TEST_F(DayView, BoxesAcrossMidnight) {
  ShowDays(Day(2024, 5, 15), 2);
  CKitAppointment* night = Add(Day(2024, 5, 15, 22), Day(2024, 5, 16, 2), "night");
  CKitAppointment* toMidnight = Add(Day(2024, 5, 15, 22), Day(2024, 5, 16, 0), "to midnight");
  CKitPlannerViewDay* view = View();
  const int row = view->GetCaptionHeight();
  const int top = view->GetDayRects()[0].top - view->GetScrollOffset() * row;
  EXPECT_EQ(night->GetRectDraw(Day(2024, 5, 15)).bottom, top + 24 * row - 1);
  EXPECT_EQ(night->GetRectDraw(Day(2024, 5, 16)).top, top - 1);
  EXPECT_EQ(night->GetRectDraw(Day(2024, 5, 16)).bottom, top + 2 * row - 1);
  EXPECT_EQ(night->GetDrawMap().GetCount(), 2);
  EXPECT_EQ(toMidnight->GetRectDraw(Day(2024, 5, 15)).bottom, top + 24 * row - 1);
  EXPECT_FALSE(IsAppointmentOnDate(toMidnight, Day(2024, 5, 16)));
  EXPECT_GE(toMidnight->GetRectDraw(Day(2024, 5, 15)).left, view->GetDayRects()[0].left);
  EXPECT_LE(toMidnight->GetRectDraw(Day(2024, 5, 15)).right, view->GetDayRects()[0].right);
}

TEST_F(DayView, AllDayBarsStackOneRowAndTwoPixelsApart) {
  CKitAppointment* a = Add(Day(2024, 5, 15), Day(2024, 5, 15), "a", TRUE);
  CKitAppointment* b = Add(Day(2024, 5, 15), Day(2024, 5, 15), "b", TRUE);
  const int row = View()->GetCaptionHeight();
  const CRect& ra = a->GetRectDraw(Day(2024, 5, 15));
  const CRect& rb = b->GetRectDraw(Day(2024, 5, 15));
  // Both bars have the same day and no length to rank them by, so the test does not say which lies
  // on top. The minimum finds the upper bar and the absolute difference the distance.
  EXPECT_EQ(std::min(ra.top, rb.top), View()->GetHeaderHeight() + 1);
  EXPECT_EQ(std::abs(rb.top - ra.top), row + 2);
  EXPECT_EQ(ra.Height(), row);
  EXPECT_TRUE(a->IsVisibleDraw(Day(2024, 5, 15)));
  EXPECT_TRUE(b->IsVisibleDraw(Day(2024, 5, 15)));
}

// The box covers 20 rows, more than the low grid can show, so top and bottom cannot both be
// visible. The top wins, and the 3:00 row gives offset 3.
TEST_F(DayView, EnsureVisibleOfABoxTallerThanTheGridPutsItsTopAtTheGridTop) {
  Resize(600, 250);
  CKitAppointment* tall = Add(Day(2024, 5, 15, 3), Day(2024, 5, 15, 23), "tall");
  CKitPlannerViewDay* view = View();
  view->OnVScroll(SB_TOP, 0);
  ASSERT_GT(tall->GetRectDraw(Day(2024, 5, 15)).Height(), view->GetRectView().Height());
  view->EnsureVisible(tall, FALSE);
  EXPECT_EQ(view->GetScrollOffset(), 3);
  EXPECT_EQ(tall->GetRectDraw(Day(2024, 5, 15)).top + 1, view->GetDayRects()[0].top);
  // A box below the grid comes up to its last row.
  CKitAppointment* late = Add(Day(2024, 5, 15, 22), Day(2024, 5, 15, 23), "late");
  // Back to midnight, so that the late box starts out below the grid. Scrolling it in should go
  // just far enough for its last row to touch the bottom edge.
  view->OnVScroll(SB_TOP, 0);
  view->EnsureVisible(late, FALSE);
  EXPECT_EQ(late->GetRectDraw(Day(2024, 5, 15)).bottom + 1, view->GetDayRects()[0].bottom);
}

// ---- Selection with the mouse and the keys ------------------------------------------------------------

TEST_F(DayView, CaptionClicksSelectWholeDaysAndShiftExtendsEitherWay) {
  ShowDays(Day(2024, 5, 13), 3);
  Scale(PlannerTimeScale30);
  CKitPlannerViewDay* view = View();
  view->OnVScroll(SB_THUMBPOSITION, 20);  // a scrolled grid changes nothing for the bands
  ASSERT_EQ(view->GetScrollOffset(), 20);
  // Reads the day rectangles on each call, since a click can cause a new layout. The height of 2
  // pixels lies in the header, above the all-day band.
  auto caption = [&](int day) { return CPoint(view->GetDayRects()[day].left + 5, 2); };
  Press(caption(1));
  EXPECT_EQ(Selection(), "2024-05-14 00:00:00 - 2024-05-14 23:59:59");
  EXPECT_EQ(DayText(ctrl.GetDate()), "2024-05-14");
  Press(caption(2), MK_SHIFT);
  EXPECT_EQ(Selection(), "2024-05-14 00:00:00 - 2024-05-15 23:59:59");
  // A plain click sets a new anchor at the 14th. Without it the next Shift click would extend the
  // selection made from the previous step.
  Press(caption(1));
  Press(caption(0), MK_SHIFT);
  // Going backwards, the anchor day has to stay inside the selection, so the start moves to its
  // last second and the end becomes the first second of the 13th. Code reading these values must
  // allow for a start after the end.
  EXPECT_EQ(Selection(), "2024-05-14 23:59:59 - 2024-05-13 00:00:00");
  const CArray<int, int>& marked = view->GetDaySelected();
  ASSERT_EQ(marked.GetSize(), 3);
  // One mark for each shown day, in order: the 13th and 14th are selected and the 15th is not.
  EXPECT_TRUE(marked[0] && marked[1] && !marked[2]);
  // The marks stay when the grid scrolls or the control is laid out again.
  view->OnVScroll(SB_LINEDOWN, 0);
  Resize(620, 420);
  EXPECT_TRUE(view->GetDaySelected()[0] && view->GetDaySelected()[1] && !view->GetDaySelected()[2]);
}

// The digits after the point are minutes, so 8.3 is 8:30 and 17.45 is 17:45. Home takes the row
// that holds the first working minute: 9:10 lies in the 20-minute row of 9:00. End takes the last
// row that is over by closing time: for 16:50 that row ends at 16:40, so it starts at 16:20.
TEST_F(DayView, HomeAndEndSelectTheFirstAndLastWorkingRows) {
  struct Case {
    int scale;
    double first, last;
    const char* home;
    const char* end;
  } cases[] = {
      {PlannerTimeScale60, 9.0, 18.0, "09:00:00 - 2024-05-15 09:59:59", "17:00:00 - 2024-05-15 17:59:59"},
      {PlannerTimeScale30, 9.0, 18.0, "09:00:00 - 2024-05-15 09:29:59", "17:30:00 - 2024-05-15 17:59:59"},
      {PlannerTimeScale15, 8.3, 17.45, "08:30:00 - 2024-05-15 08:44:59", "17:30:00 - 2024-05-15 17:44:59"},
      {PlannerTimeScale20, 9.1, 16.5, "09:00:00 - 2024-05-15 09:19:59", "16:20:00 - 2024-05-15 16:39:59"},
  };
  for (const Case& c : cases) {
    ctrl.SetWorkingHourInterval(c.first, c.last);
    Scale(c.scale);
    Key(VK_HOME);
    EXPECT_EQ(Selection(), std::string("2024-05-15 ") + c.home) << c.scale;
    Key(VK_END);
    EXPECT_EQ(Selection(), std::string("2024-05-15 ") + c.end) << c.scale;
    // The row is scrolled into view.
    const int row =
        (ctrl.GetSelectionStart().GetHour() * 60 + ctrl.GetSelectionStart().GetMinute()) / GetTimeScaleMinutes(c.scale);
    // The row index is the minutes since midnight divided by the row's length. 17:30 at a quarter
    // of an hour is 1050 / 15 = 70, which has to lie between the first visible row and the end of
    // the page.
    EXPECT_GE(row, View()->GetScrollOffset()) << c.scale;
    EXPECT_LT(row, View()->GetScrollOffset() + View()->GetScrollPage()) << c.scale;
  }
}

// From 17:00 six presses reach the last row at 23:00. In a one-day view the other four change
// nothing. In a three-day view the seventh press keeps the row but goes to the next day, and the
// range moves along by one day.
TEST_F(DayView, DownOnTheLastRowStaysInOneDayAndShiftsAThreeDayRange) {
  Key(VK_END);
  for (int i = 0; i < 10; i++) Key(VK_DOWN);
  EXPECT_EQ(Selection(), "2024-05-15 23:00:00 - 2024-05-15 23:59:59");
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-15");

  ShowDays(Day(2024, 5, 13), 3);
  ctrl.SetDate(Day(2024, 5, 15));
  Key(VK_END);
  for (int i = 0; i < 6; i++) Key(VK_DOWN);
  ASSERT_EQ(Selection(), "2024-05-15 23:00:00 - 2024-05-15 23:59:59");
  Key(VK_DOWN);
  EXPECT_EQ(Selection(), "2024-05-16 23:00:00 - 2024-05-16 23:59:59");
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-14");
  EXPECT_EQ(DayText(ctrl.GetDateEnd()), "2024-05-16");
  EXPECT_EQ(DayText(ctrl.GetDate()), "2024-05-16");
}

TEST_F(DayView, PageKeysAtTheEndsGoToTheFirstAndLastRows) {
  Scale(PlannerTimeScale30);
  CKitPlannerViewDay* view = View();
  // Five pages are more than enough to get from the first working row to midnight, so the surplus
  // presses also show that the key does nothing harmful at the top.
  for (int i = 0; i < 5; i++) Key(VK_PRIOR);
  EXPECT_EQ(view->GetScrollOffset(), 0);
  EXPECT_EQ(Selection(), "2024-05-15 00:00:00 - 2024-05-15 00:29:59");
  Key(VK_NEXT);
  EXPECT_EQ(view->GetScrollOffset(), view->GetScrollPage());
  // Turns the time into a half-hour row index: 7:30 is 7 * 2 + 1 = 15. Offset and selected row
  // both equal one page, so the selection has moved by the same amount as the grid.
  EXPECT_EQ(ctrl.GetSelectionStart().GetHour() * 2 + ctrl.GetSelectionStart().GetMinute() / 30, view->GetScrollPage());
  for (int i = 0; i < 5; i++) Key(VK_NEXT);
  EXPECT_EQ(view->GetScrollOffset(), 48 - view->GetScrollPage());
  EXPECT_EQ(Selection(), "2024-05-15 23:30:00 - 2024-05-15 23:59:59");
  Key(VK_PRIOR, true);
  // Shift keeps the old row as the anchor. As the selection now runs upwards, the anchor is held
  // by its last second, and the end lies at an earlier hour.
  EXPECT_EQ(TimeText(ctrl.GetSelectionStart()), "2024-05-15 23:59:59");
  EXPECT_LT(ctrl.GetSelectionEnd().GetHour(), 23);
}

// The month's selection starts on the 20th but the control's date is the 22nd, and the day view
// must go by the date. Work starts at 8:45, which lies in the half-hour row of 8:30.
TEST_F(DayView, ActivationFromTheMonthSelectsTheFirstWorkingRowOfItsDate) {
  Scale(PlannerTimeScale30);
  ctrl.SetWorkingHourInterval(8.45, 17.0);
  ctrl.SetType(PlannerTypeMonth);
  ctrl.SetDate(Day(2024, 5, 22));
  ctrl.GetCurrentView()->SetSelection(Day(2024, 5, 20), Day(2024, 5, 23, 23, 59), TRUE);
  ctrl.SetType(PlannerTypeDay);
  EXPECT_EQ(Selection(), "2024-05-22 08:30:00 - 2024-05-22 08:59:59");
  EXPECT_EQ(ctrl.GetViewDuration(), 1);
}

// The earlier end goes down to the start of its row and the later one up to the last second of its
// row, whichever of them is the start. So 9:10 to 10:40 becomes 9:00:00 to 10:59:59, and two equal
// times still give one full row.
TEST_F(DayView, RowSelectionSnapsBothEndsToWholeRows) {
  Scale(PlannerTimeScale30);
  CKitPlannerViewDay* view = View();
  struct Case {
    COleDateTime start, end;
    const char* selection;
  } cases[] = {
      {Day(2024, 5, 15, 9, 10), Day(2024, 5, 15, 10, 40), "2024-05-15 09:00:00 - 2024-05-15 10:59:59"},
      {Day(2024, 5, 15, 10, 40), Day(2024, 5, 15, 9, 10), "2024-05-15 10:59:59 - 2024-05-15 09:00:00"},
      {Day(2024, 5, 15, 14, 0), Day(2024, 5, 15, 14, 0), "2024-05-15 14:00:00 - 2024-05-15 14:29:59"},
  };
  for (const Case& c : cases) {
    view->SetSelection(c.start, c.end, FALSE);
    EXPECT_EQ(Selection(), c.selection);
  }
  // A one-row selection is in selection at its row whatever the seconds.
  view->SetSelection(Day(2024, 5, 15, 14, 0), Day(2024, 5, 15, 14, 0), FALSE);
  EXPECT_TRUE(view->IsDateInSelection(Day(2024, 5, 15, 14, 0)));
  EXPECT_FALSE(view->IsDateInSelection(Day(2024, 5, 15, 14, 30)));
}

// ---- Work week ---------------------------------------------------------------------------------------

TEST_F(DayView, WorkWeekShowsMondayToFridayOfAnyDatesWeek) {
  // Saturday 25 and Sunday 26 May belong to the Monday before them, not the one after. The last
  // case leaves the view on the week of 13 May, which the check after the loop depends on.
  ctrl.SetType(PlannerTypeWorkWeek);
  struct Case {
    COleDateTime date;
    const char* monday;
  } cases[] = {
      {Day(2024, 5, 20), "2024-05-20"}, {Day(2024, 5, 24), "2024-05-20"}, {Day(2024, 5, 25), "2024-05-20"},
      {Day(2024, 5, 26), "2024-05-20"}, {Day(2024, 6, 2), "2024-05-27"},  {Day(2024, 5, 13), "2024-05-13"},
  };
  for (const Case& c : cases) {
    ctrl.GetCurrentView()->SetDate(c.date);
    EXPECT_EQ(DayText(ctrl.GetDateStart()), c.monday) << DayText(c.date);
    EXPECT_EQ(ctrl.GetViewDuration(), 5) << DayText(c.date);
    // The range runs from Monday midnight to the last second of Friday, which is less than five
    // full days. The whole days of the difference are therefore 4 while the view shows 5.
    EXPECT_EQ((ctrl.GetDateEnd() - ctrl.GetDateStart()).GetDays(), 4);
  }
  // SetDateInterval changes nothing.
  ctrl.GetCurrentView()->SetDateInterval(Day(2024, 7, 1), Day(2024, 7, 2, 23, 59));
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-13");
  EXPECT_EQ(ctrl.GetViewDuration(), 5);
}

// Stepping off either end moves by a whole week and keeps the weekday: from Friday the 17th to
// Friday the 24th, and from Monday the 20th to Monday the 13th. It does not go on to the
// neighbouring working day.
TEST_F(DayView, RightOnFridayMovesToTheNextFridayAndShowsItsWeek) {
  ctrl.SetType(PlannerTypeWorkWeek);
  // The control keeps the day view's selection on the Wednesday.
  EXPECT_EQ(Selection(), "2024-05-15 09:00:00 - 2024-05-15 09:59:59");
  for (int i = 0; i < 2; i++) Key(VK_RIGHT);
  ASSERT_EQ(Selection(), "2024-05-17 09:00:00 - 2024-05-17 09:59:59");
  Key(VK_RIGHT);
  EXPECT_EQ(Selection(), "2024-05-24 09:00:00 - 2024-05-24 09:59:59");
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-20");
  EXPECT_EQ(DayText(ctrl.GetDateEnd()), "2024-05-24");
  Key(VK_LEFT);
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-20");
  // The Left before this went from Friday to Thursday the 23rd, so three more presses reach Monday
  // and the next one has to leave the week.
  for (int i = 0; i < 3; i++) Key(VK_LEFT);
  ASSERT_EQ(Selection(), "2024-05-20 09:00:00 - 2024-05-20 09:59:59");
  Key(VK_LEFT);
  EXPECT_EQ(Selection(), "2024-05-13 09:00:00 - 2024-05-13 09:59:59");
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-13");
}

// ---- Painting ----------------------------------------------------------------------------------------

TEST_F(DayView, HourLabelsInTwentyFourAndTwelveHourLocales) {
  // The three strings stand in for the locale's clock setting and its two day-half designators, in
  // the order in which the loop overrides them.
  struct Locale {
    const char* clock;
    const char* am;
    const char* pm;
  };
  // The Chinese designators in the program's multibyte code page.
  const Locale english{"0", "AM", "PM"}, chinese{"0", "\xC9\xCF\xCE\xE7", "\xCF\xC2\xCE\xE7"}, h24{"1", "AM", "PM"};
  // With one row per hour, the label is a single text padded to keep the colons in line, and
  // twelve-hour clocks name the day half at 0 and 12 alone. With more rows, the hour and a small
  // suffix are separate: the designator on the first label and at noon, otherwise the minutes 00.
  struct Case {
    Locale locale;
    int hour;
    int perHour;
    BOOL first;
    const char* text;
    const char* small;
  } cases[] = {
      {english, 0, 1, FALSE, "12 am", ""},
      {english, 7, 1, FALSE, " 7:00", ""},
      {english, 12, 1, FALSE, "12 pm", ""},
      {english, 13, 1, FALSE, " 1:00", ""},
      {english, 23, 1, FALSE, "11:00", ""},
      {chinese, 0, 1, FALSE, "12 \xC9\xCF\xCE\xE7", ""},
      {chinese, 12, 1, FALSE, "12 \xCF\xC2\xCE\xE7", ""},
      {h24, 0, 1, FALSE, " 0:00", ""},
      {h24, 13, 1, FALSE, "13:00", ""},
      {english, 9, 4, TRUE, "9", "am"},
      {english, 10, 4, FALSE, "10", "00"},
      {english, 12, 2, FALSE, "12", "pm"},
      {english, 15, 2, TRUE, "3", "pm"},
      {h24, 15, 2, TRUE, "15", "00"},
  };
  for (const Case& c : cases) {
    AfxOverrideUserLocaleInfoForTesting(LOCALE_ITIME, c.locale.clock);
    AfxOverrideUserLocaleInfoForTesting(LOCALE_S1159, c.locale.am);
    AfxOverrideUserLocaleInfoForTesting(LOCALE_S2359, c.locale.pm);
    const KitPlannerHourLabel label = GetPlannerHourLabel(c.hour, c.perHour, c.first);
    EXPECT_EQ(std::string((LPCSTR)label.text), c.text) << c.hour;
    EXPECT_EQ(std::string((LPCSTR)label.small), c.small) << c.hour;
  }
  // A null value lifts an override. Without these calls the settings of the last case would still
  // be in force in tests that run later.
  AfxOverrideUserLocaleInfoForTesting(LOCALE_ITIME, nullptr);
  AfxOverrideUserLocaleInfoForTesting(LOCALE_S1159, nullptr);
  AfxOverrideUserLocaleInfoForTesting(LOCALE_S2359, nullptr);
}

// At 15 minutes the column shows the hour line and three ticks, at 10 minutes the hour line and
// five. At 30 minutes the middle of the hour has no tick, so one line is left.
TEST_F(DayView, TimeColumnTicksEveryRowFinerThanHalfHours) {
  struct Case {
    int scale;
    int lines;  // ticks and the hour line of one hour
  } cases[] = {{PlannerTimeScale15, 4}, {PlannerTimeScale30, 1}, {PlannerTimeScale10, 6}};
  const COLORREF line = g_KitGlobalData.colorBtnShadow;
  for (const Case& c : cases) {
    Scale(c.scale);
    CKitPlannerViewDay* view = View();
    // Two hours in rows of the current scale, for example offset 8 at fifteen minutes. This puts a
    // full hour right below the top of the grid, where the count begins.
    view->OnVScroll(SB_THUMBPOSITION, 2 * (60 / GetTimeScaleMinutes(c.scale)));  // 2:00 at the top
    const int x = view->GetRectTimeBar().right - 8;
    const int top = view->GetRectView().top;
    const int hour = 60 / GetTimeScaleMinutes(c.scale) * view->GetCaptionHeight();
    int lines = 0;
    // Each matching pixel adds 1, so the sum equals the number of lines as long as each is one
    // pixel thick. The scan leaves out the line at the very top and includes the one that closes
    // the hour, so hour lines are not counted twice.
    for (int y = top + 1; y <= top + hour; y++) lines += PixelAfterPaint(x, y) == line;
    EXPECT_EQ(lines, c.lines) << c.scale;
  }
}

TEST_F(DayView, WholeDaySelectionFillsNoCellAndTheBandMarksTheDay) {
  CKitPlannerViewDay* view = View();
  const COLORREF selection = CKitVisualManager::GetInstance()->GetPlannerSeparatorColor(view);
  const CRect day = view->GetDayRects()[0];
  const int row = view->GetCaptionHeight();
  view->OnVScroll(SB_TOP, 0);
  const CPoint cell(day.left + 20, day.top + 3 * row + row / 2);  // the 3:00 row
  // First a one-row selection shows that this very pixel takes the selection colour. Only then
  // does its absence after the click on the caption mean that whole-day selection leaves the cells
  // alone.
  view->SetSelection(Day(2024, 5, 15, 3), Day(2024, 5, 15, 3), FALSE);
  EXPECT_EQ(PixelAfterPaint(cell.x, cell.y), selection);
  Press(CPoint(day.left + 5, 2));
  ASSERT_EQ(Selection(), "2024-05-15 00:00:00 - 2024-05-15 23:59:59");
  EXPECT_NE(PixelAfterPaint(cell.x, cell.y), selection);
  EXPECT_TRUE(view->GetDaySelected()[0]);
}

TEST_F(DayView, BusyStripMarksAllDayAppointmentsWithADurationColourOnly) {
  ShowDays(Day(2024, 5, 13), 3);
  const COLORREF red = RGB(200, 0, 0), green = RGB(0, 150, 0);
  // Built by hand and not through Add, because the duration colour has to be set before the
  // control gets the appointment.
  CKitAppointment* holiday = NewAppointment(Day(2024, 5, 13), Day(2024, 5, 14), "holiday");
  holiday->SetAllDay(TRUE);
  holiday->SetDurationColor(red);
  ctrl.AddAppointment(holiday);
  CKitAppointment* meeting = NewAppointment(Day(2024, 5, 15, 4), Day(2024, 5, 15, 5), "meeting");
  meeting->SetDurationColor(green);
  ctrl.AddAppointment(meeting);
  CKitPlannerViewDay* view = View();
  view->OnVScroll(SB_TOP, 0);
  const CRect grid = view->GetRectView();
  for (int d = 0; d < 3; d++) {
    const int x = view->GetDayRects()[d].left + 3;
    // Samples the top, middle and bottom of each column, 3 pixels in from its left edge. The
    // holiday must colour the full height of its two days, while the timed meeting on the third
    // day leaves the strip without its colour.
    for (int y : {grid.top + 2, grid.CenterPoint().y, grid.bottom - 2}) {
      const COLORREF pixel = PixelAfterPaint(x, y);
      if (d < 2)
        EXPECT_EQ(pixel, red) << d << "," << y;
      else
        EXPECT_NE(pixel, green) << d << "," << y;
    }
  }
}

TEST_F(DayView, PresentTimeMarkerFollowsTheClockAndItsTimerStopsWhenNowLeavesTheRange) {
  // Static so that the clock function below can read it without a capture. A lambda that captures
  // something could not be converted to a plain function pointer.
  static ULONGLONG now = 0;
  SYSTEMTIME st = {};
  st.wYear = 2024;
  st.wMonth = 5;
  st.wDay = 15;
  st.wHour = 23;
  st.wMinute = 58;
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  // Joins the two halves of the file time into one 64-bit count of 100-nanosecond units, so that
  // minutes can be added with ordinary arithmetic.
  now = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
  AfxSetClockForTesting([]() { return now; });
  ctrl.AdjustLayout(TRUE);
  CKitPlannerViewDay* view = View();
  ASSERT_TRUE(view->IsTimeLineTimerRunning());
  // Two clocks have to move: this is the time of day that the view reads, while the next call lets
  // the window's timers run out. The time of day goes first, so the timer's handler already finds
  // 23:59.
  now += 60 * AFX_FILETIME_PER_SECOND;
  HeadlessAdvanceAndRun(60000, 1000);
  EXPECT_EQ(view->GetTimeLineTime().GetMinute(), 59);
  EXPECT_TRUE(view->IsTimeLineTimerRunning());
  // From 23:59 on the 15th to midnight of the 16th, which the shown day does not include. The
  // marker has nowhere to be drawn, and the timer is expected to end itself on this tick.
  now += 60 * AFX_FILETIME_PER_SECOND;  // the next day
  HeadlessAdvanceAndRun(60000, 1000);
  EXPECT_FALSE(view->IsTimeLineTimerRunning());
  // Showing today again starts it.
  ctrl.SetDate(Day(2024, 5, 16));
  EXPECT_TRUE(view->IsTimeLineTimerRunning());
  // Leaving the day view must stop the timer as well, though the date is still today. Otherwise it
  // would go on ticking for a view that is not showing.
  ctrl.SetType(PlannerTypeMonth);
  EXPECT_FALSE(view->IsTimeLineTimerRunning());
  // Takes back both the fixed time and the clock function, so that later tests do not go on
  // reading the stopped value of this one.
  AfxSetFixedTimeForTesting(nullptr);
  AfxSetClockForTesting(nullptr);
}

// ---- Boxes -------------------------------------------------------------------------------------------

TEST_F(DayView, DurationStripCoversThePartOfItsRowsThatTheAppointmentTakes) {
  // One hour fills 60 pixels here, so a pixel is a minute. An appointment from 9:10 to 9:40 starts
  // 10 pixels below the top, at 109, and stops 20 above the bottom, at 139.
  const CRect box(10, 99, 110, 159);  // two rows of 30 pixels
  struct Case {
    COleDateTime start, finish;
    int edges;
    int top, bottom;
    BOOL offGrid;
  } cases[] = {
      {Day(2024, 5, 15, 9, 10), Day(2024, 5, 15, 9, 40), 3, 109, 139, TRUE},
      {Day(2024, 5, 15, 9, 0), Day(2024, 5, 15, 10, 0), 3, 99, 159, FALSE},
      {Day(2024, 5, 15, 9, 0), Day(2024, 5, 15, 9, 0), 3, 99, 159, FALSE},     // no length: a triangle
      {Day(2024, 5, 15, 23, 15), Day(2024, 5, 16, 0, 30), 1, 114, 159, TRUE},  // before midnight
      {Day(2024, 5, 15, 23, 15), Day(2024, 5, 16, 0, 30), 2, 99, 159, TRUE},   // after midnight
  };
  for (const Case& c : cases) {
    BOOL offGrid = FALSE;
    // The edges value tells which ends of the appointment lie in this piece: 1 the start, 2 the
    // finish, 3 both. An end that lies on another day leaves the strip at the box's edge. The
    // off-grid result still looks at both times, so the piece after midnight reports the start at
    // 23:15.
    const CRect strip = CKitPlannerDayAppointmentBox::DurationStrip(box, c.start, c.finish, c.edges, 30, offGrid);
    EXPECT_EQ(strip.left, 10);
    EXPECT_EQ(strip.right, 16);
    EXPECT_EQ(strip.top, c.top) << TimeText(c.start) << " " << c.edges;
    EXPECT_EQ(strip.bottom, c.bottom) << TimeText(c.start) << " " << c.edges;
    EXPECT_EQ(offGrid, c.offGrid) << TimeText(c.start);
  }
}

// A timed appointment off the grid whose subject does not fit beside its times: the subject goes
// one text line down and starts 4 pixels in from the piece's left, 7 more beside the duration
// strip, where the print puts it too.
TEST_F(DayView, ASubjectBelowTheTimesStartsFourPixelsPastTheStrip) {
  ctrl.SetDrawFlags(0);
  // Ninety wide letters cannot fit beside the times, which forces the subject onto the second
  // line. The start and finish at ten past the hour keep the appointment off the hourly grid.
  CKitAppointment* a = Add(Day(2024, 5, 15, 9, 10), Day(2024, 5, 15, 11, 10), std::string(90, 'W').c_str());
  ASSERT_NE(a, nullptr);
  // Black on white gives the pixel scan a clear threshold: text has a low red value and the ground
  // a high one, even where the glyph edges are smoothed.
  a->SetBackgroundColor(RGB(255, 255, 255));
  a->SetForegroundColor(RGB(0, 0, 0));
  CClientDC screen(&ctrl);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CRect client;
  ctrl.GetClientRect(client);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
  CBitmap* old = dc.SelectObject(&bitmap);
  CFont* oldFont = View()->SelectFont(&dc);
  ctrl.OnDraw(&dc);
  const COleDateTime day = Day(2024, 5, 15);
  ASSERT_TRUE(a->IsVisibleDraw(day));
  const CRect box = a->GetRectDraw(day);
  // Measured while the view's font is selected, so it matches the line height used in painting. A
  // box of less than two such lines would leave the scan below without a second line to look at.
  const int line = dc.GetTextExtent("Ag").cy;
  ASSERT_GE(box.Height(), 2 * line + 1);
  // The leftmost dark pixel of the second text line.
  int left = INT_MAX;
  // Skips a pixel or so at the borders of the second line and starts 8 pixels in, beyond the strip
  // of 6. If no dark pixel is found, left keeps its huge start value and the upper bound fails.
  for (int y = box.top + line + 2; y < box.top + 2 * line; ++y)
    for (int x = box.left + 8; x < std::min<int>(box.right, box.left + 40); ++x)
      if (GetRValue(dc.GetPixel(x, y)) < 100) left = std::min(left, x);
  dc.SelectObject(oldFont);
  dc.SelectObject(old);
  // The subject starts 4 + 7 = 11 pixels from the box's edge. The two pixels allowed above that
  // leave room for the blank margin that a glyph may have on its left.
  EXPECT_GE(left, box.left + 11);
  EXPECT_LE(left, box.left + 13);
}

// With a finish equal to the start, the computed height would be nothing. One full row keeps such
// an appointment visible and clickable.
TEST_F(DayView, ZeroLengthAppointmentIsOneRowHigh) {
  CKitAppointment* point = Add(Day(2024, 5, 15, 11), Day(2024, 5, 15, 11), "point");
  EXPECT_EQ(point->GetRectDraw(Day(2024, 5, 15)).Height(), View()->GetCaptionHeight());
}

TEST_F(DayView, SelectedBoxIsDrawnLastWithBarsInItsDurationColour) {
  ctrl.SetDrawFlags(0);
  const COLORREF blue = RGB(0, 0, 210);
  CKitAppointment* meeting = NewAppointment(Day(2024, 5, 15, 2), Day(2024, 5, 15, 3), "meeting");
  meeting->SetDurationColor(blue);
  ctrl.AddAppointment(meeting);
  // Ends at the moment the meeting starts, so its box lies directly above. The selection bar of
  // the meeting reaches into that box and can be seen there only if the selected box is painted
  // after this one.
  CKitAppointment* other = NewAppointment(Day(2024, 5, 15, 1), Day(2024, 5, 15, 2), "other");
  other->SetBackgroundColor(RGB(240, 240, 100));
  ctrl.AddAppointment(other);
  View()->OnVScroll(SB_TOP, 0);
  CKitAppointment* shown = Shown("meeting");
  ASSERT_NE(shown, nullptr);
  const CRect box = shown->GetRectDraw(Day(2024, 5, 15));
  const CPoint above(box.left + 20, box.top - 3);  // inside the box of "other"
  // The same pixel is checked before and after selecting, so the blue found later comes from the
  // selection and not from the meeting's ordinary strip.
  EXPECT_NE(PixelAfterPaint(above.x, above.y), blue);
  ctrl.SelectAppointment(shown, TRUE, FALSE);
  EXPECT_EQ(PixelAfterPaint(above.x, above.y), blue);
  EXPECT_EQ(PixelAfterPaint(box.left + 20, box.bottom + 3), blue);
}

// Both appointments lie above the top of the grid, and the difference is where they belong. The
// timed one is scrolled out of sight and gets no edit control, while the all-day one stands in the
// band, which does not scroll.
TEST_F(DayView, LongAppointmentsEditInTheAllDayBand) {
  CKitAppointment* holiday = Add(Day(2024, 5, 15), Day(2024, 5, 15), "假期", TRUE);
  CKitAppointment* lesson = Add(Day(2024, 5, 15, 1), Day(2024, 5, 15, 2), "早课");
  CKitPlannerViewDay* view = View();
  view->OnVScroll(SB_THUMBPOSITION, 10);  // the lesson's box is above the grid
  ctrl.SelectAppointment(lesson, TRUE, TRUE);
  ctrl.EditAppointment(lesson);
  EXPECT_EQ(ctrl.GetEditControl(), nullptr);
  ctrl.ClearAppointmentSelection(FALSE);
  ctrl.SelectAppointment(holiday, TRUE, TRUE);
  // Confirms that the edit rectangle really is above the grid. A plain test against the grid's top
  // would turn this appointment away as well.
  ASSERT_LT(holiday->GetRectEdit(COleDateTime()).top, view->GetRectView().top);
  ctrl.EditAppointment(holiday);
  EXPECT_NE(ctrl.GetEditControl(), nullptr);
}

TEST_F(DayView, DraggingAnAllDayAppointmentOverTheGridShowsATimedCopyOfNoLength) {
  // An all-day appointment in the planner's format, as another planner's drag offers it.
  CArray<CKitAppointment*, CKitAppointment*> offered;
  // The test stays the owner; the array borrows the pointer and the file gets a written form of
  // the appointment. The view therefore has to build its own copies from the data.
  std::unique_ptr<CKitAppointment> holiday(NewAppointment(Day(2024, 5, 20), Day(2024, 5, 20), "假期"));
  holiday->SetAllDay(TRUE);
  offered.Add(holiday.get());
  CSharedFile file;
  ASSERT_TRUE(WriteAppointmentsToFile(&file, offered));
  COleDataSource source;
  // Detach hands the memory block out of the file, and the data source takes it over and frees it.
  // The file must not be used for the block afterwards.
  source.CacheGlobalData((CLIPFORMAT)KitPlannerClipboardFormat(), file.Detach());
  COleDataObject data;
  // Attached without automatic release, because the interface belongs to the data source, which
  // outlives this use on the same stack.
  data.Attach(source.GetDataObject(), FALSE);

  CKitPlannerViewDay* view = View();
  view->OnVScroll(SB_TOP, 0);
  const CRect day = view->GetDayRects()[0];
  const int row = view->GetCaptionHeight();
  // Two pixels into the fifth row, which at one hour per row and offset 0 is 4:00. The horizontal
  // distance keeps the point clear of the strip at the column's left.
  const CPoint grid(day.left + 30, day.top + 4 * row + 2);  // the 4:00 row
  EXPECT_EQ(view->OnDragOver(&data, 0, grid), DROPEFFECT_MOVE);
  ASSERT_EQ(view->GetDragAppointments().GetSize(), 1);
  CKitAppointment* copy = view->GetDragAppointments()[0];
  EXPECT_FALSE(copy->IsAllDay());
  // The day comes from the point and not from the dragged appointment, which was on the 20th.
  // Start and finish are equal because an all-day appointment has no clock length to carry over to
  // the grid.
  EXPECT_EQ(TimeText(copy->GetStart()), "2024-05-15 04:00:00");
  EXPECT_EQ(copy->GetStart(), copy->GetFinish());
  EXPECT_TRUE(copy->IsSelected());
  EXPECT_EQ(view->GetDragUpdated(), 1);
  // Laid out as a box one row high at its time.
  ctrl.AdjustLayout(FALSE);
  EXPECT_EQ(copy->GetRectDraw(Day(2024, 5, 15)).Height(), row);
  EXPECT_EQ(copy->GetRectDraw(Day(2024, 5, 15)).top, day.top + 4 * row - 1);
  // Onto the band the copy is all-day and the whole view is to be laid out again.
  EXPECT_EQ(view->OnDragOver(&data, 0, CPoint(day.left + 30, view->GetHeaderHeight() + 2)), DROPEFFECT_MOVE);
  EXPECT_EQ(view->GetDragUpdated(), 2);
  // The copies are fetched from the view again after the second drag, as the pointer from the
  // first one need not be valid any more.
  ASSERT_EQ(view->GetDragAppointments().GetSize(), 1);
  EXPECT_TRUE(view->GetDragAppointments()[0]->IsAllDay());
  EXPECT_EQ(TimeText(view->GetDragAppointments()[0]->GetStart()), "2024-05-15 00:00:00");
}

}  // namespace kitplannerviewday_test
