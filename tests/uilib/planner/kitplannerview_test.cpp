// The views' free helper that tells whether an appointment shows on a day, worked out from day
// numbers: timed appointments up to their exact finish, all-day ones through their finish day,
// one of no length at midnight on its day, dates before the calendar's zero day included.
#include <gtest/gtest.h>

#include <memory>

#include "plannertesthelpers.h"
#include "uilib/planner/kitplannerview.h"

namespace kitplannerview_test {

using plannertest::Day;

TEST(AppointmentOnDate, TimedUpToTheFinishAllDayThroughItsLastDay) {
  struct Case {
    COleDateTime start, finish;
    bool allDay;
    COleDateTime day;
    bool shown;
  } cases[] = {
      {Day(2024, 5, 15, 10), Day(2024, 5, 16), false, Day(2024, 5, 15, 13), true},
      {Day(2024, 5, 15, 10), Day(2024, 5, 16), false, Day(2024, 5, 16), false},  // ends at midnight
      {Day(2024, 5, 15, 10), Day(2024, 5, 16, 0, 1), false, Day(2024, 5, 16, 20), true},
      {Day(2024, 5, 15), Day(2024, 5, 15), false, Day(2024, 5, 15, 8), true},  // no length, at midnight
      {Day(2024, 5, 15, 9), Day(2024, 5, 15, 9), false, Day(2024, 5, 15), true},
      {Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), false, Day(2024, 5, 14, 23, 59), false},
      {Day(2024, 5, 15), Day(2024, 5, 17), true, Day(2024, 5, 17, 12), true},  // the finish day
      {Day(2024, 5, 15), Day(2024, 5, 17), true, Day(2024, 5, 18), false},
      {Day(1899, 12, 28, 22), Day(1899, 12, 29, 1), false, Day(1899, 12, 29, 6), true},  // before day zero
      {Day(1899, 12, 28, 22), Day(1899, 12, 29), false, Day(1899, 12, 29, 6), false},
      {Day(1899, 12, 29), Day(1899, 12, 31), true, Day(1899, 12, 30), true},
  };
  for (const Case& c : cases) {
    auto appointment = std::make_unique<CKitAppointment>();
    appointment->SetInterval(c.start, c.finish);
    appointment->SetAllDay(c.allDay);
    EXPECT_EQ(IsAppointmentOnDate(appointment.get(), c.day) != FALSE, c.shown)
        << c.start.Format("%Y-%m-%d %H:%M") << " " << c.day.Format("%Y-%m-%d %H:%M");
  }
  EXPECT_FALSE(IsAppointmentOnDate(nullptr, Day(2024, 5, 15)));
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  auto appointment = std::make_unique<CKitAppointment>();
  appointment->SetInterval(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10));
  EXPECT_FALSE(IsAppointmentOnDate(appointment.get(), invalid));
}

}  // namespace kitplannerview_test
