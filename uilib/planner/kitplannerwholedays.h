// Date helpers of the planner views that show whole days (the week and the month): the last
// second of a day, spans of days, whole-day selections and the first day of the week numbered
// from Sunday.
#pragma once

#include <utility>

#include "platform/core/oledate.h"
#include "uilib/planner/kitplannerdates.h"

// 23:59:59, the span from a day's start to its last second.
inline COleDateTimeSpan PlannerLastSecond() { return COleDateTimeSpan(0, 23, 59, 59); }

inline COleDateTimeSpan PlannerDays(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

// A selection of whole days: from the start of the earlier day to the end of the later one; a
// selection dragged backwards keeps its direction (the later day's end first).
inline void PlannerWholeDays(const COleDateTime& start, const COleDateTime& end, COleDateTime& first,
                             COleDateTime& last) {
  const BOOL forward = start <= end;
  first = PlannerDateOnly(forward ? start : end);
  last = PlannerDateOnly(forward ? end : start) + PlannerLastSecond();
  if (!forward) std::swap(first, last);
}
