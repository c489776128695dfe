/*
 * Holds the date range of a view of consecutive days and of its Monday-to-Friday variant, and
 * hands layout and painting to a CKitPlannerDayColumns built for the single call. SetDate leaves
 * m_dateStart at midnight and m_dateEnd at 23:59:59 of the last shown day, and does so before the
 * base class gets the date.
 */
#include "uilib/planner/kitplannerviews.h"

#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdaycolumns.h"
#include "uilib/planner/kitplannermanagerctrl.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewDay, CKitPlannerView)
IMPLEMENT_DYNCREATE(CKitPlannerViewWorkWeek, CKitPlannerViewDay)

namespace {

const COleDateTimeSpan kLastSecond(0, 23, 59, 59);

COleDateTimeSpan Days(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

}  // namespace

// ---- Day ------------------------------------------------------------------------------------------------

CKitPlannerViewDay::CKitPlannerViewDay() { m_dateEnd = m_dateStart + kLastSecond; }

// Decides by m_date, not by the argument, so m_date has to be moved first. With 10 to 12 May
// shown, an m_date of 13 May gives 11 May, and 9 May gives 9 May.
COleDateTime CKitPlannerViewDay::CalculateDateStart(const COleDateTime& /*date*/) const {
  if (m_date < m_dateStart) return m_dateStart - Days(1);
  if (m_date > m_dateEnd) return m_dateStart + Days(1);
  return m_dateStart;
}

void CKitPlannerViewDay::SetDate(const COleDateTime& date) {
  // Measured before m_dateStart changes: 10 May 00:00 to 12 May 23:59:59 counts 2 full days, so
  // the new range again shows three.
  const int shown = (m_dateEnd - m_dateStart).GetDays();
  m_dateStart = PlannerDateOnly(date);
  m_dateEnd = m_dateStart + Days(shown) + kLastSecond;
  CKitPlannerView::SetDate(m_dateStart);
}

void CKitPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  // Stored as given so that SetDate can take the number of days from them; it then trims both to
  // whole days.
  m_dateStart = start;
  m_dateEnd = end;
  SetDate(start);
}

void CKitPlannerViewDay::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd d MMMM");
  formats.Add("dddd d MMM");
  formats.Add("ddd d MMM");
  formats.Add("d.M");
}

void CKitPlannerViewDay::CalculateLayout(CDC* /*dc*/, const CRect& /*client*/) {
  CKitPlannerDayColumns(*this).CalculateLayout();
}
void CKitPlannerViewDay::AdjustRects() { CKitPlannerDayColumns(*this).AdjustRects(); }
void CKitPlannerViewDay::AdjustAppointments() { CKitPlannerDayColumns(*this).AdjustAppointments(); }
void CKitPlannerViewDay::OnPaint(CDC* dc, const CRect& rect) {
  OnDrawClient(dc, rect);
  UpdateToolTipsIfNeeded();
}
void CKitPlannerViewDay::OnDrawClient(CDC* dc, const CRect& /*rect*/) { CKitPlannerDayColumns(*this).Paint(dc); }

// ---- Work week ------------------------------------------------------------------------------------------

CKitPlannerViewWorkWeek::CKitPlannerViewWorkWeek() { m_dateEnd = m_dateStart + Days(4) + kLastSecond; }

COleDateTime CKitPlannerViewWorkWeek::CalculateDateStart(const COleDateTime& date) const {
  return GetWeekStart(PlannerDateOnly(date), 2);
}

void CKitPlannerViewWorkWeek::SetDate(const COleDateTime& date) {
  const COleDateTime day = PlannerDateOnly(date);
  m_dateStart = CalculateDateStart(day);
  m_dateEnd = m_dateStart + Days(4) + kLastSecond;
  CKitPlannerView::SetDate(day);
}

void CKitPlannerViewWorkWeek::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dateStart = CalculateDateStart(m_date);
  m_dateEnd = m_dateStart + Days(4) + kLastSecond;
  COleDateTime first = m_dateStart;
  int minutes = 60;
  if (planner != nullptr) {
    first = planner->GetFirstWorkingTime(m_dateStart);
    minutes = GetTimeScaleMinutes(planner->GetTimeScale());
  }
  CKitPlannerView::OnActivate(planner, nullptr);
  // The end is one second short of the next row: 09:00 with a 30-minute scale selects up to
  // 09:29:59. Without a planner the first hour of Monday is selected.
  SetSelection(first, first + COleDateTimeSpan(0, 0, minutes - 1, 59), TRUE);
}
