// What the planner views that show whole days (the week and the month) share: the last second
// of a day, spans of days, whole-day selections, and, in CKitPlannerWholeDays, scrolling by
// weeks, the cells' hit areas, the edges that may be dragged and the down icon of a cell.
#pragma once

#include <utility>

#include "platform/core/oledate.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/planner/kitplannerdates.h"

class CKitPlannerView;

// 23:59:59, the span from a day's start to its last second.
inline COleDateTimeSpan PlannerLastSecond() { return COleDateTimeSpan(0, 23, 59, 59); }

inline COleDateTimeSpan PlannerDays(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

// A selection of whole days: from the start of the earlier day to the end of the later one; a
// selection dragged backwards keeps its direction (the later day's end first).
inline void PlannerWholeDays(const COleDateTime& start, const COleDateTime& end, COleDateTime& first,
                             COleDateTime& last) {
  const BOOL forward = start <= end || IsSameDay(start, end);
  first = PlannerDateOnly(forward ? start : end);
  last = PlannerDateOnly(forward ? end : start) + PlannerLastSecond();
  if (!forward) std::swap(first, last);
}

class CKitPlannerWholeDays {
 public:
  explicit CKitPlannerWholeDays(CKitPlannerView& view) : m_view(view) {}

  // The scroll position is a week counter: every position moves the date, the shown range and
  // the selection by seven days. Codes above SB_BOTTOM do nothing. A counter that would leave
  // the bar's range is put back at its middle (the dates move all the same), so that the thumb
  // and the counter keep agreeing however far the keys page.
  BOOL OnVScroll(UINT code, UINT pos);
  // The base's answer, with a point in a day cell's caption strip (its top, at most one line
  // high) telling PlannerHitDayCaption.
  int HitTestArea(const CPoint& point, int baseHit) const;
  // Only the left and right edges of an appointment, and not in a read-only control.
  BOOL CanCaptureAppointment(int hit) const;
  // One icon, the down icon, in the lower right corner of the day's rectangle, whichever way the
  // hidden appointments lie.
  void AddUpDownIcon(int flags, const CRect& day);

 private:
  CKitPlannerView& m_view;
};
