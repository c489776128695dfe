#include "uilib/planner/kitplannerviewday.h"

#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdaycolumns.h"
#include "uilib/planner/kitplannermanagerctrl.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewDay, CKitPlannerView)

namespace {

const COleDateTimeSpan kDayViewLastSecond(0, 23, 59, 59);

COleDateTimeSpan DayViewDays(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

}  // namespace

// ---- Day ------------------------------------------------------------------------------------------------

CKitPlannerViewDay::CKitPlannerViewDay() { m_dateEnd = m_dateStart + kDayViewLastSecond; }

COleDateTime CKitPlannerViewDay::CalculateDateStart(const COleDateTime& /*date*/) const {
  if (m_date < m_dateStart) return m_dateStart - DayViewDays(1);
  if (m_date > m_dateEnd) return m_dateStart + DayViewDays(1);
  return m_dateStart;
}

void CKitPlannerViewDay::SetDate(const COleDateTime& date) {
  const int shown = (m_dateEnd - m_dateStart).GetDays();
  m_dateStart = PlannerDateOnly(date);
  m_dateEnd = m_dateStart + DayViewDays(shown) + kDayViewLastSecond;
  CKitPlannerView::SetDate(m_dateStart);
}

void CKitPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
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
