#include "uilib/planner/kitplannerviewweek.h"

#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdaycolumns.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerwholedays.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewWeek, CKitPlannerView)

// ---- Week -----------------------------------------------------------------------------------------------

CKitPlannerViewWeek::CKitPlannerViewWeek() { m_dateEnd = m_dateStart + PlannerDays(6) + PlannerLastSecond(); }

COleDateTime CKitPlannerViewWeek::CalculateDateStart(const COleDateTime& date) const {
  int first = CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
  if (first == 1) first = 2;
  return GetWeekStart(PlannerDateOnly(date), first);
}

void CKitPlannerViewWeek::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  COleDateTime first, last;
  PlannerWholeDays(start, end, first, last);
  CKitPlannerView::SetSelection(first, last, redraw);
}

void CKitPlannerViewWeek::SetDate(const COleDateTime& date) {
  const COleDateTime day = PlannerDateOnly(date);
  m_dateStart = CalculateDateStart(day);
  m_dateEnd = m_dateStart + PlannerDays(6) + PlannerLastSecond();
  CKitPlannerView::SetDate(day);
}

void CKitPlannerViewWeek::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dateStart = CalculateDateStart(PlannerDateOnly(m_date));
  m_dateEnd = m_dateStart + PlannerDays(6) + PlannerLastSecond();
  if (previous != nullptr)
    SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), FALSE);
  else
    SetSelection(m_date, m_date, FALSE);
  CKitPlannerView::OnActivate(planner, nullptr);
}

void CKitPlannerViewWeek::SetShowEndTime(BOOL show) {
  if (show == m_showEndTime) return;
  m_showEndTime = show;
  AdjustLayout(TRUE);
}

void CKitPlannerViewWeek::SetTimeAsClockIcons(BOOL clock) {
  if (clock == m_timeAsClockIcons) return;
  m_timeAsClockIcons = clock;
  AdjustLayout(TRUE);
}

void CKitPlannerViewWeek::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd d MMMM");
  formats.Add("dddd d MMM");
  formats.Add("ddd d MMM");
  formats.Add("ddd d");
}

void CKitPlannerViewWeek::CalculateLayout(CDC* /*dc*/, const CRect& /*client*/) {
  CKitPlannerDayColumns(*this).CalculateLayout();
}
void CKitPlannerViewWeek::AdjustRects() { CKitPlannerDayColumns(*this).AdjustRects(); }
void CKitPlannerViewWeek::AdjustAppointments() { CKitPlannerDayColumns(*this).AdjustAppointments(); }
void CKitPlannerViewWeek::OnPaint(CDC* dc, const CRect& rect) {
  OnDrawClient(dc, rect);
  UpdateToolTipsIfNeeded();
}
void CKitPlannerViewWeek::OnDrawClient(CDC* dc, const CRect& /*rect*/) { CKitPlannerDayColumns(*this).Paint(dc); }
