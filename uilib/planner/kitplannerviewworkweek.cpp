/*
 * Fixes the day view's range to five days from a Monday. Each way of changing the date recomputes
 * m_dateStart and m_dateEnd together, while m_date keeps the day asked for, which need not be the
 * Monday.
 */
#include "uilib/planner/kitplannerviewworkweek.h"

#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewWorkWeek, CKitPlannerViewDay)

namespace {

const COleDateTimeSpan kWorkWeekLastSecond(0, 23, 59, 59);

COleDateTimeSpan WorkWeekDays(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

}  // namespace

CKitPlannerViewWorkWeek::CKitPlannerViewWorkWeek() { m_dateEnd = m_dateStart + WorkWeekDays(4) + kWorkWeekLastSecond; }

COleDateTime CKitPlannerViewWorkWeek::CalculateDateStart(const COleDateTime& date) const {
  return GetWeekStart(PlannerDateOnly(date), 2);
}

void CKitPlannerViewWorkWeek::SetDate(const COleDateTime& date) {
  const COleDateTime day = PlannerDateOnly(date);
  m_dateStart = CalculateDateStart(day);
  m_dateEnd = m_dateStart + WorkWeekDays(4) + kWorkWeekLastSecond;
  CKitPlannerView::SetDate(day);
}

// Counted from the Monday shown, not from m_date: from the week of 6 May the next date is 13 May
// and the previous one 29 April.
COleDateTime CKitPlannerViewWorkWeek::GetNextDate() const { return m_dateStart + WorkWeekDays(7); }
COleDateTime CKitPlannerViewWorkWeek::GetPrevDate() const { return m_dateStart - WorkWeekDays(7); }

void CKitPlannerViewWorkWeek::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dateStart = CalculateDateStart(m_date);
  m_dateEnd = m_dateStart + WorkWeekDays(4) + kWorkWeekLastSecond;
  // Comes last because the row is chosen in the range just set.
  SelectFirstWorkingRow(planner);
}
