#include "uilib/planner/kitplannerdates.h"

int GetDaysInMonth(int month, int year) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b) {
  return a.GetYear() == b.GetYear() && a.GetDayOfYear() == b.GetDayOfYear();
}

COleDateTime PlannerDateOnly(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return date;
  return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

int PlannerMondayBasedDay(const COleDateTime& date) {
  const int day = date.GetDayOfWeek();
  return day == 1 ? 7 : day - 1;
}
