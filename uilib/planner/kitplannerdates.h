// Calendar helpers the planner's rules, views and month calendar share.
#pragma once

#include "platform/core/oledate.h"

// Days of a month of the Gregorian calendar (February has 29 in years divisible by 4, except
// centuries not divisible by 400); 0 for a month outside 1-12.
int GetDaysInMonth(int month, int year);

// The number of the day a valid date falls on (its midnight's linear value), rounded to the
// second as its year and day of the year are; false for a date that has none. Sorting,
// querying and laying out compare days often, and this spares them breaking dates down.
bool PlannerDayNumber(const COleDateTime& date, long long& day);

// TRUE when both dates have the same year and the same day of the year.
BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b);

// The planner's null date: 0.0 with a valid status.
inline BOOL IsNullPlannerDate(const COleDateTime& date) {
  return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// The date part of a date (00:00:00 of its day); a date that is not valid is kept as it is.
COleDateTime PlannerDateOnly(const COleDateTime& date);

// Day of the week counted from Monday: 1 Monday ... 6 Saturday, 7 Sunday.
int PlannerMondayBasedDay(const COleDateTime& date);
