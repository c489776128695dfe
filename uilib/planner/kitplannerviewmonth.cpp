#include "uilib/planner/kitplannerviewmonth.h"

#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdaycolumns.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerwholedays.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewMonth, CKitPlannerView)

// ---- Month ----------------------------------------------------------------------------------------------

CKitPlannerViewMonth::CKitPlannerViewMonth() { m_dateEnd = m_dateStart + PlannerDays(34) + PlannerLastSecond(); }

COleDateTime CKitPlannerViewMonth::GetViewWeekStart(const COleDateTime& date, int firstDay) const {
  if (m_mergeWeekend && firstDay == 1) firstDay = 2;
  return GetWeekStart(date, firstDay);
}

COleDateTime CKitPlannerViewMonth::CalculateDateStart(const COleDateTime& date) const {
  const COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
  return GetViewWeekStart(first, CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
}

void CKitPlannerViewMonth::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  COleDateTime first, last;
  PlannerWholeDays(start, end, first, last);
  CKitPlannerView::SetSelection(first, last, redraw);
}

void CKitPlannerViewMonth::SetDate(const COleDateTime& date) {
  COleDateTime day = PlannerDateOnly(date);
  if (day > m_dateEnd || day < m_dateStart) {
    m_dateStart = GetViewWeekStart(day, CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    m_dateEnd = m_dateStart + PlannerDays(m_dayCount - 1) + PlannerLastSecond();
  }
  if (day > m_dateEnd || day < m_dateStart) day = m_dateStart;
  CKitPlannerView::SetDate(day);
}

void CKitPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  const int n = (end - start).GetDays();
  m_dayCount = std::min(42, std::max(14, (n + 6) / 7 * 7));
  COleDateTime from = start;
  if (m_mergeWeekend && CKitPlannerManagerCtrl::GetFirstDayOfWeek() == 0) from += PlannerDays(1);
  m_dateStart = GetViewWeekStart(PlannerDateOnly(from), CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
  m_dateEnd = m_dateStart + PlannerDays(m_dayCount - 1) + PlannerLastSecond();
  if (m_date < m_dateStart || m_date > m_dateEnd) m_date = m_dateStart;
  SetDate(m_date);
}

void CKitPlannerViewMonth::SetMergeWeekend(BOOL merge) {
  if (merge == m_mergeWeekend) return;
  m_mergeWeekend = merge;
  if (CKitPlannerManagerCtrl::GetFirstDayOfWeek() == 1) {
    AdjustLayout(TRUE);
    return;
  }
  m_dateStart = GetViewWeekStart(m_dateStart, CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
  m_dateEnd = m_dateStart + PlannerDays(m_dayCount - 1) + PlannerLastSecond();
  SetDate(m_date);
}

void CKitPlannerViewMonth::SetShowEndTime(BOOL show) {
  if (show == m_showEndTime) return;
  m_showEndTime = show;
  AdjustLayout(TRUE);
}

void CKitPlannerViewMonth::SetTimeAsClockIcons(BOOL clock) {
  if (clock == m_timeAsClockIcons) return;
  m_timeAsClockIcons = clock;
  AdjustLayout(TRUE);
}

void CKitPlannerViewMonth::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd");
  formats.Add("ddd");
}

void CKitPlannerViewMonth::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dayCount = 35;
  m_dateStart = CalculateDateStart(PlannerDateOnly(m_date));
  m_dateEnd = m_dateStart + PlannerDays(34) + PlannerLastSecond();
  if (m_date < m_dateStart || m_date > m_dateEnd) m_date = m_dateStart;
  if (previous != nullptr)
    SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), FALSE);
  else
    SetSelection(m_date, m_date, FALSE);
  CKitPlannerView::OnActivate(planner, nullptr);
}

void CKitPlannerViewMonth::CalculateLayout(CDC* /*dc*/, const CRect& /*client*/) {
  CKitPlannerDayColumns(*this).CalculateLayout();
}
void CKitPlannerViewMonth::AdjustRects() { CKitPlannerDayColumns(*this).AdjustRects(); }
void CKitPlannerViewMonth::AdjustAppointments() { CKitPlannerDayColumns(*this).AdjustAppointments(); }
void CKitPlannerViewMonth::OnPaint(CDC* dc, const CRect& rect) {
  OnDrawClient(dc, rect);
  UpdateToolTipsIfNeeded();
}
void CKitPlannerViewMonth::OnDrawClient(CDC* dc, const CRect& /*rect*/) { CKitPlannerDayColumns(*this).Paint(dc); }
