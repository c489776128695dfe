/*
 * Calendar arithmetic on COleDateTime values: month lengths, day numbers, day comparison, cutting
 * to midnight and Monday-based weekdays.
 */
#include "uilib/planner/kitplannerdates.h"

#include <cmath>

int GetDaysInMonth(int month, int year) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

bool PlannerDayNumber(const COleDateTime& date, long long& day) {
  if (date.GetStatus() != COleDateTime::valid) return false;
  // Dates before the OLE zero day store the time as a positive fraction, so -1.25 becomes -0.75 on
  // a continuous scale.
  const double linear = COleDateTime::DoubleFromDate(date.m_dt);
  if (!(linear >= MIN_DATE && linear < MAX_DATE + AFX_OLE_DATETIME_HALFSECOND)) return false;
  const long long seconds = std::llround(linear * 86400.0);
  // Rounds down for negative values too: -0.75 days is -64800 seconds and gives day -1, where
  // plain division would give 0.
  day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return true;
}

BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b) {
  long long dayA = 0, dayB = 0;
  if (PlannerDayNumber(a, dayA) && PlannerDayNumber(b, dayB)) return dayA == dayB;
  return a.GetYear() == b.GetYear() && a.GetDayOfYear() == b.GetDayOfYear();
}

COleDateTime PlannerDateOnly(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return date;
  return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

int PlannerMondayBasedDay(const COleDateTime& date) {
  const int day = date.GetDayOfWeek();
  // GetDayOfWeek counts from Sunday as 1, so Sunday becomes 7 and Monday 1.
  return day == 1 ? 7 : day - 1;
}
