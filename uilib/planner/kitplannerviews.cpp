#include "uilib/planner/kitplannerviews.h"

#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdaycolumns.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerwholedays.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewDay, CKitPlannerView)
IMPLEMENT_DYNCREATE(CKitPlannerViewWorkWeek, CKitPlannerViewDay)
IMPLEMENT_DYNCREATE(CKitPlannerViewWeek, CKitPlannerView)
IMPLEMENT_DYNCREATE(CKitPlannerViewMonth, CKitPlannerView)

namespace {

const COleDateTimeSpan kLastSecond(0, 23, 59, 59);

COleDateTimeSpan Days(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

}  // namespace

// ---- Day ------------------------------------------------------------------------------------------------

CKitPlannerViewDay::CKitPlannerViewDay() { m_dateEnd = m_dateStart + kLastSecond; }

COleDateTime CKitPlannerViewDay::CalculateDateStart(const COleDateTime& /*date*/) const {
  if (m_date < m_dateStart) return m_dateStart - Days(1);
  if (m_date > m_dateEnd) return m_dateStart + Days(1);
  return m_dateStart;
}

void CKitPlannerViewDay::SetDate(const COleDateTime& date) {
  const int shown = (m_dateEnd - m_dateStart).GetDays();
  m_dateStart = PlannerDateOnly(date);
  m_dateEnd = m_dateStart + Days(shown) + kLastSecond;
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
  SetSelection(first, first + COleDateTimeSpan(0, 0, minutes - 1, 59), TRUE);
}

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
