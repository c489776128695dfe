// The planner control's own mouse and keys, driven through the input queue: resizing an
// appointment's edge (snapped to the rows, committed on release, given back on Esc or when the
// update is refused), the other ends of a capture, selecting an interval by dragging, the
// click-to-edit timer against a double click, the press that may become a drag, the cursors
// over the edges, Tab through the shown appointments and the down icon of a full day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/sysmetrics.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerview.h"
#include "uilib/planner/kitplannerviewday.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitplannerinput_test {

using plannertest::Day;
using plannertest::NewAppointment;

std::string TimeText(const COleDateTime& d) {
  char buf[40];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(),
           d.GetMinute(), d.GetSecond());
  return buf;
}

std::vector<std::string> Names(const std::vector<plannertest::Notification>& seen) {
  std::vector<std::string> names;
  for (const auto& n : seen) names.push_back(n.name);
  return names;
}

// A planner that records the time intervals it hands on after a drag over its days.
class IntervalPlanner : public CKitPlannerManagerCtrl {
 public:
  std::vector<std::string> intervals;
  void OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& end) override {
    intervals.push_back(TimeText(start) + " - " + TimeText(end));
    CKitPlannerManagerCtrl::OnSelectTimeInterval(start, end);
  }
};

class PlannerInput : public plannertest::PlannerFixture {
 protected:
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 450), &host, 1));
    ctrl.SetTimeScale(PlannerTimeScale30);
    ctrl.AdjustLayout(FALSE);
    HeadlessRunUntilIdle();
    host.Take();
  }
  void TearDown() override {
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  CKitPlannerView& View() { return *ctrl.GetCurrentView(); }
  CKitAppointment* Add(const COleDateTime& start, const COleDateTime& finish, const char* text, BOOL allDay = FALSE) {
    CKitAppointment* appointment = NewAppointment(start, finish, text);
    appointment->SetAllDay(allDay);
    EXPECT_TRUE(ctrl.AddAppointment(appointment));
    HeadlessRunUntilIdle();
    host.Take();
    return Shown(text);
  }
  CKitAppointment* Shown(const char* description) {
    const auto& query = ctrl.GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++)
      if (query[i] != nullptr && query[i]->GetDescription() == description) return query[i];
    return nullptr;
  }
  // The stored appointment of the text, as the storage holds it.
  CKitAppointment* Stored(const char* description) {
    CArray<CKitAppointment*, CKitAppointment*> all;
    ctrl.GetStorage()->QueryAll(all);
    for (int i = 0; i < (int)all.GetSize(); i++)
      if (all[i]->GetDescription() == description) return all[i];
    return nullptr;
  }
  // A point of the day grid at the column x whose row starts at the time.
  CPoint RowAt(const COleDateTime& time, int x) {
    const CRect& v = View().GetRectView();
    for (int y = v.top; y < v.bottom; y++)
      if (View().HitTestArea(CPoint(x, y)) == PlannerHitClient && View().GetDateFromPoint(CPoint(x, y)) == time)
        return CPoint(x, y + 2);
    ADD_FAILURE() << "no row for " << TimeText(time);
    return CPoint(x, v.bottom - 1);
  }
  // A press of its own: unless it is to make a double click, the last one is long past.
  void Press(const CPoint& at, UINT keys = 0, bool doubleClick = false) {
    if (!doubleClick) HeadlessAdvanceClock(::GetDoubleClickTime() + 1);
    if (keys & MK_CONTROL) HeadlessKeyDown(VK_CONTROL);
    HeadlessMouseMove(at.x, at.y);
    HeadlessMouseDown(at.x, at.y);
    if (keys & MK_CONTROL) HeadlessKeyUp(VK_CONTROL);
    HeadlessRunUntilIdle();
  }
  void MoveTo(const CPoint& at) {
    HeadlessMouseMove(at.x, at.y);
    HeadlessRunUntilIdle();
  }
  void Release(const CPoint& at) {
    HeadlessMouseUp(at.x, at.y);
    HeadlessRunUntilIdle();
  }
  void Drag(const CPoint& from, const CPoint& to) {
    Press(from);
    MoveTo(to);
    Release(to);
  }
  // A point on the edge of the appointment's piece of the day with that hit code.
  CPoint Edge(CKitAppointment* appointment, const COleDateTime& day, int hit) {
    const CRect box = appointment->GetRectDraw(day);
    CPoint at = box.CenterPoint();
    switch (hit) {
      case PlannerHitAppointmentTop: at.y = box.top + 1; break;
      case PlannerHitAppointmentBottom: at.y = box.bottom - 1; break;
      case PlannerHitAppointmentLeft: at.x = appointment->GetRectEdit(day).left + 1; break;
      case PlannerHitAppointmentRight: at.x = box.right - 1; break;
      default: break;
    }
    EXPECT_EQ(ctrl.HitTest(at), hit) << appointment->GetDescription();
    return at;
  }
  void Key(UINT vk) {
    HeadlessKeyPress(vk);
    HeadlessRunUntilIdle();
  }
  IntervalPlanner ctrl;
};

// In a 30-minute day view the edges snap to the rows: the bottom edge ends with the row under
// the pointer, the top edge starts with it, and neither passes the other.
TEST_F(PlannerInput, DraggingAnEdgeSnapsToTheRowsAndStoresTheInterval) {
  struct Case {
    int hit;
    int toHour, toMinute;
    int startHour, startMinute, finishHour, finishMinute;
  } cases[] = {
      {PlannerHitAppointmentBottom, 11, 30, 9, 0, 12, 0}, {PlannerHitAppointmentBottom, 8, 0, 9, 0, 9, 0},
      {PlannerHitAppointmentBottom, 9, 0, 9, 0, 9, 30},   {PlannerHitAppointmentTop, 8, 0, 8, 0, 10, 0},
      {PlannerHitAppointmentTop, 11, 0, 10, 0, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hit << " to " << c.toHour << ":" << c.toMinute);
    ctrl.RemoveAllAppointments(FALSE);
    CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "lesson");
    ASSERT_NE(lesson, nullptr);
    const CPoint from = Edge(lesson, Day(2024, 5, 15), c.hit);
    Press(from);
    EXPECT_EQ(View().GetCaptureAppointment(), lesson);
    EXPECT_EQ(::GetCapture(), ctrl.GetSafeHwnd());
    const CPoint to = RowAt(Day(2024, 5, 15, c.toHour, c.toMinute), from.x);
    MoveTo(to);
    Release(to);
    EXPECT_FALSE(ctrl.IsCaptured());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(View().GetCaptureAppointment(), nullptr);
    const std::string start = TimeText(Day(2024, 5, 15, c.startHour, c.startMinute));
    const std::string finish = TimeText(Day(2024, 5, 15, c.finishHour, c.finishMinute));
    ASSERT_EQ(Shown("lesson"), lesson);
    EXPECT_EQ(TimeText(lesson->GetStart()), start);
    EXPECT_EQ(TimeText(lesson->GetFinish()), finish);
    ASSERT_NE(Stored("lesson"), nullptr);
    EXPECT_EQ(TimeText(Stored("lesson")->GetStart()), start);
    EXPECT_EQ(TimeText(Stored("lesson")->GetFinish()), finish);
    const auto names = Names(host.Take());
    EXPECT_EQ(std::count(names.begin(), names.end(), "UPDATE"), 1);
    // The selected interval is the appointment's rows.
    const COleDateTime end = lesson->GetFinish() == lesson->GetStart()
                                 ? lesson->GetStart() + COleDateTimeSpan(0, 0, 29, 59)
                                 : lesson->GetFinish() - COleDateTimeSpan(0, 0, 0, 1);
    EXPECT_EQ(TimeText(ctrl.GetSelectionStart()), start);
    EXPECT_EQ(TimeText(ctrl.GetSelectionEnd()), TimeText(end));
  }
}

// A press and release without a move changes nothing and stores nothing.
TEST_F(PlannerInput, PressingAnEdgeWithoutMovingStoresNothing) {
  CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "lesson");
  const CPoint at = Edge(lesson, Day(2024, 5, 15), PlannerHitAppointmentBottom);
  Press(at);
  Release(at);
  EXPECT_EQ(TimeText(lesson->GetFinish()), "2024-05-15 10:00:00");
  const auto names = Names(host.Take());
  EXPECT_EQ(std::count(names.begin(), names.end(), "BEFORE_UPDATE"), 0);
}

// The ways a resize ends before the release: Esc and a refused update give the interval back
// and store nothing; the right button, the wheel and another window taking the mouse end the
// capture as cancel mode does, which keeps the resize.
TEST_F(PlannerInput, AResizeEndedEarlyOrRefusedKeepsOrRestoresTheInterval) {
  struct Case {
    const char* name;
    std::function<void(const CPoint&)> end;
    LRESULT beforeUpdate;
    const char* finish;
    int updates;
    int asked;
  } cases[] = {
      {"Esc", [&](const CPoint&) { Key(VK_ESCAPE); }, 0, "2024-05-15 10:00:00", 0, 0},
      {"refused", [&](const CPoint& at) { Release(at); }, -1, "2024-05-15 10:00:00", 0, 1},
      {"right button",
       [&](const CPoint& at) {
         HeadlessMouseDown(at.x, at.y, 1);
         HeadlessMouseUp(at.x, at.y, 1);
         HeadlessRunUntilIdle();
       },
       0, "2024-05-15 12:00:00", 1, 1},
      {"wheel",
       [&](const CPoint& at) {
         HeadlessWheel(at.x, at.y, -WHEEL_DELTA);
         HeadlessRunUntilIdle();
       },
       0, "2024-05-15 12:00:00", 1, 1},
      {"cancel mode", [&](const CPoint&) { ctrl.SendMessage(WM_CANCELMODE); }, 0, "2024-05-15 12:00:00", 1, 1},
      {"another window takes the mouse", [&](const CPoint&) { host.SetCapture(); }, 0, "2024-05-15 12:00:00", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl.RemoveAllAppointments(FALSE);
    host.answers["BEFORE_UPDATE"] = c.beforeUpdate;
    CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "lesson");
    const CPoint from = Edge(lesson, Day(2024, 5, 15), PlannerHitAppointmentBottom);
    Press(from);
    const CPoint to = RowAt(Day(2024, 5, 15, 11, 30), from.x);
    MoveTo(to);
    ASSERT_EQ(TimeText(lesson->GetFinish()), "2024-05-15 12:00:00");  // follows the pointer meanwhile
    c.end(to);
    EXPECT_FALSE(ctrl.IsCaptured());
    EXPECT_NE(::GetCapture(), ctrl.GetSafeHwnd());
    ::ReleaseCapture();
    // Whatever comes after the end moves nothing.
    MoveTo(RowAt(Day(2024, 5, 15, 8, 30), from.x));
    Release(RowAt(Day(2024, 5, 15, 8, 30), from.x));
    ASSERT_EQ(Shown("lesson"), lesson);
    EXPECT_EQ(TimeText(lesson->GetStart()), "2024-05-15 09:00:00");
    EXPECT_EQ(TimeText(lesson->GetFinish()), c.finish);
    EXPECT_EQ(TimeText(Stored("lesson")->GetFinish()), c.finish);
    const auto names = Names(host.Take());
    EXPECT_EQ(std::count(names.begin(), names.end(), "BEFORE_UPDATE"), c.asked);
    EXPECT_EQ(std::count(names.begin(), names.end(), "UPDATE"), c.updates);
  }
  host.answers.clear();
}

// In the work week the bottom edge dragged into the next day's column makes the appointment
// longer than a day: it moves to the all-day band while dragged, and Esc brings it back to its
// place in the grid with the bands as they were.
TEST_F(PlannerInput, AnEdgeDraggedPastADayMovesTheAppointmentToTheBandAndEscBringsItBack) {
  ctrl.SetType(PlannerTypeWorkWeek, FALSE);
  ctrl.AdjustLayout(FALSE);
  HeadlessRunUntilIdle();
  // The band holds one bar already: the long lesson needs a second line.
  Add(Day(2024, 5, 15), Day(2024, 5, 16), "duty", TRUE);
  CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "lesson");
  const CRect before = lesson->GetRectDraw(COleDateTime());
  const CRect gridBefore = View().GetRectView();
  const CPoint from = Edge(lesson, Day(2024, 5, 15), PlannerHitAppointmentBottom);
  Press(from);
  const CRect thursday = View().GetDayRects()[(Day(2024, 5, 16) - View().GetDateStart()).GetDays()];
  MoveTo(RowAt(Day(2024, 5, 16, 10, 0), thursday.CenterPoint().x));
  EXPECT_EQ(TimeText(lesson->GetFinish()), "2024-05-16 10:30:00");
  EXPECT_TRUE(lesson->IsMultiDay());
  // Drawn in the band above the grid now, which grew for it.
  EXPECT_LT(lesson->GetRectDraw(Day(2024, 5, 15)).bottom, View().GetRectView().top + 1);
  EXPECT_GT(View().GetRectView().top, gridBefore.top);
  Key(VK_ESCAPE);
  EXPECT_FALSE(ctrl.IsCaptured());
  EXPECT_EQ(TimeText(lesson->GetFinish()), "2024-05-15 10:00:00");
  EXPECT_EQ(View().GetRectView(), gridBefore);
  EXPECT_EQ(lesson->GetRectDraw(COleDateTime()), before);
  const auto names = Names(host.Take());
  EXPECT_EQ(std::count(names.begin(), names.end(), "BEFORE_UPDATE"), 0);
}

// The right edge of a bar in the week view: a timed appointment ends at midnight after the day
// dropped on, an all-day one on that day; the left edge starts it on its day.
TEST_F(PlannerInput, DraggingABarsSideEdgeEndsOrStartsItOnTheDayUnderThePointer) {
  ctrl.SetType(PlannerTypeWeek, FALSE);
  HeadlessRunUntilIdle();
  struct Case {
    const char* name;
    BOOL allDay;
    int hit;
    int toDay;
    const char* start;
    const char* finish;
  } cases[] = {
      {"timed, right", FALSE, PlannerHitAppointmentRight, 17, "2024-05-14 10:00:00", "2024-05-18 00:00:00"},
      {"all-day, right", TRUE, PlannerHitAppointmentRight, 17, "2024-05-14 00:00:00", "2024-05-17 00:00:00"},
      {"timed, left", FALSE, PlannerHitAppointmentLeft, 13, "2024-05-13 00:00:00", "2024-05-15 14:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl.RemoveAllAppointments(FALSE);
    CKitAppointment* trip = Add(c.allDay ? Day(2024, 5, 14) : Day(2024, 5, 14, 10),
                                c.allDay ? Day(2024, 5, 15) : Day(2024, 5, 15, 14), "trip", c.allDay);
    ASSERT_NE(trip, nullptr);
    const COleDateTime pieceDay = c.hit == PlannerHitAppointmentRight ? Day(2024, 5, 15) : Day(2024, 5, 14);
    const CPoint from = Edge(trip, pieceDay, c.hit);
    const int index = (Day(2024, 5, c.toDay) - View().GetDateStart()).GetDays();
    ASSERT_GE(index, 0);
    const CRect cell = View().GetDayRects()[index];
    const CPoint to(cell.CenterPoint().x, cell.bottom - 3);
    Drag(from, to);
    ASSERT_EQ(Shown("trip"), trip);
    EXPECT_EQ(TimeText(trip->GetStart()), c.start);
    EXPECT_EQ(TimeText(trip->GetFinish()), c.finish);
    EXPECT_EQ(TimeText(Stored("trip")->GetFinish()), c.finish);
  }
}

// Pressing the grid and dragging selects the rows between; an empty release selects one row.
TEST_F(PlannerInput, DraggingOverTheGridSelectsTheRowsBetween) {
  const int x = View().GetRectView().CenterPoint().x;
  Drag(RowAt(Day(2024, 5, 15, 10, 0), x), RowAt(Day(2024, 5, 15, 11, 30), x));
  EXPECT_EQ(TimeText(ctrl.GetSelectionStart()), "2024-05-15 10:00:00");
  EXPECT_EQ(TimeText(ctrl.GetSelectionEnd()), "2024-05-15 11:59:59");
  EXPECT_FALSE(ctrl.IsCaptured());
  // Upwards the anchor stays at the row pressed first.
  Drag(RowAt(Day(2024, 5, 15, 11, 30), x), RowAt(Day(2024, 5, 15, 8, 30), x));
  const COleDateTime low = std::min(ctrl.GetSelectionStart(), ctrl.GetSelectionEnd());
  const COleDateTime high = std::max(ctrl.GetSelectionStart(), ctrl.GetSelectionEnd());
  EXPECT_EQ(TimeText(low), "2024-05-15 08:30:00");
  EXPECT_EQ(TimeText(high), "2024-05-15 11:59:59");
}

// The interval a drag selected goes to the control's hook on release, earlier end first, in the
// day view ending with the last row's end; a click, or a drag that selected an appointment,
// hands nothing on.
TEST_F(PlannerInput, TheDraggedIntervalIsHandedOnOnRelease) {
  CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "lesson");
  const int x = View().GetRectView().CenterPoint().x;
  Drag(RowAt(Day(2024, 5, 15, 11, 30), x), RowAt(Day(2024, 5, 15, 10, 30), x));
  const CPoint still = RowAt(Day(2024, 5, 15, 11, 0), x);
  Press(still);
  Release(still);
  const CPoint body = lesson->GetRectDraw(COleDateTime()).CenterPoint();
  Drag(body, RowAt(Day(2024, 5, 15, 11, 30), body.x));
  EXPECT_EQ(ctrl.intervals, (std::vector<std::string>{"2024-05-15 10:30:00 - 2024-05-15 12:00:00"}));
  // The week view selects whole days and hands on the days themselves.
  ctrl.intervals.clear();
  ctrl.SetType(PlannerTypeWeek, FALSE);
  HeadlessRunUntilIdle();
  auto cell = [&](int day) {
    const CRect rect = View().GetDayRects()[(Day(2024, 5, day) - View().GetDateStart()).GetDays()];
    return CPoint(rect.CenterPoint().x, rect.bottom - 3);
  };
  Drag(cell(14), cell(16));
  EXPECT_EQ(ctrl.intervals, (std::vector<std::string>{"2024-05-14 00:00:00 - 2024-05-16 00:00:00"}));
  EXPECT_TRUE(View().IsDateInSelection(Day(2024, 5, 14)));
  EXPECT_TRUE(View().IsDateInSelection(Day(2024, 5, 16, 12)));
  EXPECT_FALSE(View().IsDateInSelection(Day(2024, 5, 17)));
}

// The right button selects an unselected appointment alone and moves the selected interval to
// the point; on a selected appointment it keeps the selection as it is.
TEST_F(PlannerInput, TheRightButtonSelectsTheAppointmentUnderIt) {
  CKitAppointment* first = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "first");
  CKitAppointment* second = Add(Day(2024, 5, 15, 11), Day(2024, 5, 15, 12), "second");
  auto rightClick = [&](const CPoint& at) {
    HeadlessMouseMove(at.x, at.y);
    HeadlessMouseDown(at.x, at.y, 1);
    HeadlessMouseUp(at.x, at.y, 1);
    HeadlessRunUntilIdle();
  };
  ctrl.SelectAppointment(first, TRUE, FALSE);
  const CPoint onSecond = second->GetRectDraw(COleDateTime()).CenterPoint();
  rightClick(onSecond);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  EXPECT_EQ(ctrl.GetSelectedAppointmentsCount(), 1);
  EXPECT_EQ(TimeText(ctrl.GetSelectionStart()).substr(0, 13), "2024-05-15 11");
  EXPECT_FALSE(ctrl.IsCaptured());
  ctrl.SelectAppointment(first, TRUE, FALSE);
  rightClick(onSecond);
  EXPECT_TRUE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  // On the empty grid it changes no appointment's selection.
  rightClick(RowAt(Day(2024, 5, 15, 8, 0), onSecond.x));
  EXPECT_EQ(ctrl.GetSelectedAppointmentsCount(), 2);
}

// An occurrence of a series resized by the mouse is stored as an exception on its day alone; a
// refused update leaves it an unchanged occurrence.
TEST_F(PlannerInput, AResizedOccurrenceBecomesAnExceptionOfItsSeries) {
  for (const LRESULT answer : {(LRESULT)0, (LRESULT)-1}) {
    SCOPED_TRACE(answer);
    ctrl.RemoveAllAppointments(FALSE);
    host.answers["BEFORE_UPDATE"] = answer;
    CKitRecurrenceRuleDaily rule;
    rule.SetDateStart(Day(2024, 5, 13));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    auto* recurrence = new CKitRecurrence;
    recurrence->SetRule(&rule);
    auto* master = new CKitAppointment;
    master->SetDescription("daily");
    master->SetRecurrence(recurrence);
    ASSERT_TRUE(ctrl.AddAppointment(master));
    CKitAppointment* occurrence = Shown("daily");
    ASSERT_NE(occurrence, nullptr);
    ASSERT_TRUE(occurrence->IsRecurrenceClone());
    const CPoint from = Edge(occurrence, Day(2024, 5, 15), PlannerHitAppointmentBottom);
    Drag(from, RowAt(Day(2024, 5, 15, 10, 30), from.x));
    EXPECT_EQ(occurrence->IsRecurrenceException(), answer == 0);
    EXPECT_EQ(TimeText(occurrence->GetFinish()), answer == 0 ? "2024-05-15 11:00:00" : "2024-05-15 10:00:00");
    // A new query builds the occurrences again from the storage.
    ctrl.SetDate(Day(2024, 5, 16));
    ctrl.SetDate(Day(2024, 5, 15));
    ASSERT_NE(Shown("daily"), nullptr);
    EXPECT_EQ(TimeText(Shown("daily")->GetFinish()), answer == 0 ? "2024-05-15 11:00:00" : "2024-05-15 10:00:00");
    ctrl.SetDate(Day(2024, 5, 16));
    ASSERT_NE(Shown("daily"), nullptr);
    EXPECT_EQ(TimeText(Shown("daily")->GetFinish()), "2024-05-16 10:00:00");
    ctrl.SetDate(Day(2024, 5, 15));
  }
  host.answers.clear();
}

// In the work week a press on the day captions or the all-day band, dragged over other days,
// selects whole days from the day pressed to the day under the pointer, either way.
TEST_F(PlannerInput, DraggingOverTheBandsSelectsWholeDays) {
  ctrl.SetType(PlannerTypeWorkWeek, FALSE);
  ctrl.AdjustLayout(FALSE);
  HeadlessRunUntilIdle();
  auto& view = dynamic_cast<CKitPlannerViewDay&>(View());
  struct Case {
    const char* name;
    int y;
    int fromDay, toDay;
    const char* low;
    const char* high;
  } cases[] = {
      {"captions", 3, 13, 15, "2024-05-13 00:00:00", "2024-05-15 23:59:59"},
      {"all-day band, backwards", view.GetHeaderHeight() + 2, 16, 14, "2024-05-14 00:00:00", "2024-05-16 23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto at = [&](int day) {
      const CRect column = View().GetDayRects()[(Day(2024, 5, day) - View().GetDateStart()).GetDays()];
      return CPoint(column.CenterPoint().x, c.y);
    };
    Drag(at(c.fromDay), at(c.toDay));
    EXPECT_FALSE(ctrl.IsCaptured());
    const COleDateTime low = std::min(ctrl.GetSelectionStart(), ctrl.GetSelectionEnd());
    const COleDateTime high = std::max(ctrl.GetSelectionStart(), ctrl.GetSelectionEnd());
    EXPECT_EQ(TimeText(low), c.low);
    EXPECT_EQ(TimeText(high), c.high);
  }
}

// A click on an unselected appointment's text selects it; a second single click opens the
// editor a third of the double-click time later; a double click on the selected appointment
// does not open it.
TEST_F(PlannerInput, ASecondClickEditsAndADoubleClickDoesNot) {
  for (const bool doubleClick : {false, true}) {
    SCOPED_TRACE(doubleClick ? "double click" : "second click");
    ctrl.RemoveAllAppointments(FALSE);
    CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 11), "lesson");
    ctrl.AdjustLayout(TRUE);
    const CPoint at = lesson->GetRectToolTip(COleDateTime()).CenterPoint();
    ASSERT_TRUE(lesson->PtInRectToolTip(at));
    ASSERT_EQ(ctrl.HitTest(at), PlannerHitAppointment);
    Press(at);
    Release(at);
    EXPECT_TRUE(lesson->IsSelected());
    EXPECT_FALSE(View().IsEditTimerRunning());
    HeadlessAdvanceAndRun(::GetDoubleClickTime() + 10);
    ASSERT_EQ(ctrl.GetEditControl(), nullptr);
    host.Take();
    Press(at);
    Release(at);
    if (doubleClick) {
      Press(at, 0, true);
      Release(at);
    }
    HeadlessAdvanceAndRun(::GetDoubleClickTime() / 3 + 20);
    const auto names = Names(host.Take());
    EXPECT_EQ(std::count(names.begin(), names.end(), "DBLCLK"), doubleClick ? 1 : 0);
    EXPECT_EQ(ctrl.GetEditControl() != nullptr, !doubleClick);
    EXPECT_FALSE(View().IsEditTimerRunning());
    if (ctrl.GetEditControl() != nullptr) lesson->EndEdit(TRUE);
  }
}

// A press handled after the pointer has moved on (a busy program, quick hands) is captured where
// it was made: on an edge the resize begins there, on the grid the interval starts there, on a
// selected body the drag rectangle lies around it.
TEST_F(PlannerInput, APressIsCapturedWhereItWasMadeThoughThePointerHasMovedOn) {
  struct Case {
    const char* name;
    int hit;  // 0: the empty grid below the lesson
    const char* finish;
    const char* interval;
  } cases[] = {
      {"bottom edge", PlannerHitAppointmentBottom, "2024-05-15 12:00:00", nullptr},
      {"empty grid", 0, "2024-05-15 10:00:00", "2024-05-15 10:30:00 - 2024-05-15 12:00:00"},
      {"selected body", PlannerHitAppointment, "2024-05-15 10:00:00", nullptr},
  };
  host.answers["BEGIN_CHANGE"] = 1;  // no drag runs: the decision can be read
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl.RemoveAllAppointments(FALSE);
    ctrl.intervals.clear();
    CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "lesson");
    ASSERT_NE(lesson, nullptr);
    if (c.hit == PlannerHitAppointment) ctrl.SelectAppointment(lesson, TRUE, FALSE);
    const CPoint from = c.hit != 0 ? Edge(lesson, Day(2024, 5, 15), c.hit)
                                   : RowAt(Day(2024, 5, 15, 10, 30), lesson->GetRectDraw(COleDateTime()).CenterPoint().x);
    const CPoint away = RowAt(Day(2024, 5, 15, 8), from.x);
    HeadlessAdvanceClock(::GetDoubleClickTime() + 1);
    MoveTo(away);
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    ASSERT_TRUE(ctrl.IsCaptured());
    EXPECT_EQ(ctrl.GetCapturePoint(), from);
    EXPECT_EQ(TimeText(View().GetCaptureStart()), TimeText(View().GetDateFromPoint(from)));
    EXPECT_EQ(View().GetCaptureAppointment(), c.hit == PlannerHitAppointmentBottom ? lesson : nullptr);
    // Still within the drag rectangle of the press: no drag yet.
    ctrl.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 1, from.y));
    EXPECT_FALSE(ctrl.IsDragStartAllowed());
    const CPoint to = RowAt(Day(2024, 5, 15, 11, 30), from.x);
    MoveTo(to);
    Release(to);
    EXPECT_EQ(TimeText(Stored("lesson")->GetFinish()), c.finish);
    if (c.interval != nullptr) {
      EXPECT_EQ(ctrl.intervals, (std::vector<std::string>{c.interval}));
    }
  }
  host.answers.clear();
}

// A press becomes a drag only on a selected appointment's body or move strip (any part in a
// read-only planner), once the pointer has left the drag rectangle around the press.
TEST_F(PlannerInput, APressMayBecomeADragOnlyOnTheBodyAndOutsideTheDragRectangle) {
  const int cx = ::GetSystemMetrics(SM_CXDRAG);
  struct Case {
    const char* name;
    int hit;
    int dx;
    BOOL readOnly;
    UINT keys;
    BOOL allowed;
  } cases[] = {
      {"body, still inside", PlannerHitAppointment, cx / 2 - 1, FALSE, 0, FALSE},
      {"body, outside", PlannerHitAppointment, cx + 2, FALSE, 0, TRUE},
      {"bottom edge", PlannerHitAppointmentBottom, cx + 2, FALSE, 0, FALSE},
      {"bottom edge, read-only", PlannerHitAppointmentBottom, cx + 2, TRUE, 0, TRUE},
      {"Ctrl took it out of the selection", PlannerHitAppointment, cx + 2, FALSE, MK_CONTROL, FALSE},
  };
  // The parent refuses the drag itself: the press stays captured, so the decision can be read.
  host.answers["BEGIN_CHANGE"] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl.RemoveAllAppointments(FALSE);
    ctrl.SetReadOnly(c.readOnly);
    CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 11), "lesson");
    ctrl.SelectAppointment(lesson, TRUE, FALSE);
    const CPoint from = Edge(lesson, Day(2024, 5, 15), c.hit);
    Press(from, c.keys);
    ASSERT_TRUE(ctrl.IsCaptured());
    EXPECT_EQ(ctrl.GetCapturePoint(), from);
    EXPECT_FALSE(ctrl.IsDragStartAllowed());  // not moved yet
    const CPoint to(from.x + c.dx, from.y);
    MoveTo(to);
    EXPECT_EQ(ctrl.GetCapturePointCurrent(), to);
    EXPECT_EQ(ctrl.IsDragStartAllowed(), c.allowed);
    Release(to);
    EXPECT_FALSE(ctrl.IsDragStartAllowed());
    // A read-only planner resizes nothing.
    EXPECT_EQ(TimeText(lesson->GetFinish()), "2024-05-15 11:00:00");
  }
  ctrl.SetReadOnly(FALSE);
  host.answers.clear();
}

// The cursor over an appointment: the resize arrows over the edges that may be dragged, the
// four arrows over the move strip, the planner's own elsewhere and in a read-only planner.
TEST_F(PlannerInput, TheCursorShowsWhatAPressWouldDo) {
  CKitAppointment* lesson = Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 11), "lesson");
  const CRect box = lesson->GetRectDraw(COleDateTime());
  const CPoint strip(box.left + 1, box.CenterPoint().y);
  ASSERT_EQ(ctrl.HitTest(strip), PlannerHitAppointmentMove);
  const CPoint empty = RowAt(Day(2024, 5, 15, 11, 30), box.CenterPoint().x);
  struct Case {
    const char* name;
    CPoint at;
    BOOL readOnly;
    LPCSTR cursor;  // null: not one of the planner's
  } cases[] = {
      {"bottom edge", Edge(lesson, Day(2024, 5, 15), PlannerHitAppointmentBottom), FALSE, IDC_SIZENS},
      {"top edge", Edge(lesson, Day(2024, 5, 15), PlannerHitAppointmentTop), FALSE, IDC_SIZENS},
      {"move strip", strip, FALSE, IDC_SIZEALL},
      {"empty grid", empty, FALSE, nullptr},
      {"bottom edge, read-only", Edge(lesson, Day(2024, 5, 15), PlannerHitAppointmentBottom), TRUE, nullptr},
  };
  const HCURSOR ours[] = {::LoadCursorA(nullptr, IDC_SIZENS), ::LoadCursorA(nullptr, IDC_SIZEWE),
                          ::LoadCursorA(nullptr, IDC_SIZEALL)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl.SetReadOnly(c.readOnly);
    MoveTo(CPoint(5, 5));
    MoveTo(c.at);
    const HCURSOR shown = HeadlessShownCursor();
    if (c.cursor != nullptr) {
      EXPECT_EQ(shown, ::LoadCursorA(nullptr, c.cursor));
    } else {
      for (HCURSOR cursor : ours) EXPECT_NE(shown, cursor);
    }
  }
  ctrl.SetReadOnly(FALSE);
}

// Tab selects the shown appointments one after the other in the query's order and clears the
// selection after the last; of several selected, the last selected stays alone.
TEST_F(PlannerInput, TabWalksThroughTheShownAppointments) {
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "first");
  Add(Day(2024, 5, 15, 11), Day(2024, 5, 15, 12), "second");
  Add(Day(2024, 5, 15, 13), Day(2024, 5, 15, 14), "third");
  ctrl.SetFocus();
  HeadlessRunUntilIdle();
  auto selected = [&] {
    std::string text;
    const auto& list = ctrl.GetSelectedAppointments();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
      if (!text.empty()) text += ",";
      text += (LPCSTR)list.GetNext(pos)->GetDescription();
    }
    return text;
  };
  for (const char* expected : {"first", "second", "third", ""}) {
    Key(VK_TAB);
    EXPECT_EQ(selected(), expected);
  }
  ctrl.SelectAppointment(Shown("third"), TRUE, FALSE);
  ctrl.SelectAppointment(Shown("first"), TRUE, FALSE);
  host.Take();
  Key(VK_TAB);
  EXPECT_EQ(selected(), "first");
  EXPECT_FALSE(Shown("third")->IsSelected());
  // Each key is reported to the parent after it was handled.
  const auto seen = host.Take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().name, "KEYDOWN");
  EXPECT_EQ(seen.back().wParam, (WPARAM)VK_TAB);
  // Without appointments Tab does nothing.
  ctrl.RemoveAllAppointments(FALSE);
  Key(VK_TAB);
  EXPECT_EQ(selected(), "");
}

// The down icon of a full day in the week and month views shows that day in the day view,
// unless the parent takes the click itself.
TEST_F(PlannerInput, TheDownIconOfAFullDayShowsThatDay) {
  struct Case {
    int type;
    LRESULT answer;
    int typeAfter;
    const char* dateAfter;
  } cases[] = {
      {PlannerTypeWeek, 0, PlannerTypeDay, "2024-05-14 00:00:00"},
      {PlannerTypeMonth, 0, PlannerTypeDay, "2024-05-14 00:00:00"},
      {PlannerTypeWeek, 1, PlannerTypeWeek, "2024-05-15 00:00:00"},
  };
  for (int i = 0; i < 12; i++)
    ctrl.AddAppointment(NewAppointment(Day(2024, 5, 14, 8), Day(2024, 5, 14, 9), "lesson"), FALSE, FALSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " answered " << c.answer);
    ctrl.SetType(PlannerTypeDay, FALSE);
    ctrl.SetDate(Day(2024, 5, 15));
    ctrl.SetType(c.type, FALSE);
    ctrl.AdjustLayout(TRUE);
    HeadlessRunUntilIdle();
    host.answers["ICON_CLICK"] = c.answer;
    host.Take();
    ASSERT_EQ(View().GetDownIconRects().GetSize(), 1);
    const CPoint at = View().GetDownIconRects()[0].CenterPoint();
    Press(at);
    Release(at);
    EXPECT_EQ(ctrl.GetType(), c.typeAfter);
    EXPECT_EQ(TimeText(ctrl.GetDate()), c.dateAfter);
    EXPECT_FALSE(ctrl.IsCaptured());
    const auto names = Names(host.Take());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "ICON_CLICK");
    EXPECT_EQ(std::count(names.begin(), names.end(), "TYPE_CHANGED"), c.answer == 0 ? 1 : 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "DATE_CHANGED"), c.answer == 0 ? 1 : 0);
  }
  host.answers.clear();
}

}  // namespace kitplannerinput_test
