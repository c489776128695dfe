#include "uilib/planner/kitplannerviews.h"

#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdaycolumns.h"
#include "uilib/planner/kitplannermanagerctrl.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewWeek, CKitPlannerView)
IMPLEMENT_DYNCREATE(CKitPlannerViewMonth, CKitPlannerView)

namespace {

const COleDateTimeSpan kLastSecond(0, 23, 59, 59);

COleDateTimeSpan Days(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

// A selection of whole days: from the start of the earlier day to the end of the later one.
void WholeDays(const COleDateTime& start, const COleDateTime& end, COleDateTime& first, COleDateTime& last) {
  const BOOL forward = start <= end;
  first = PlannerDateOnly(forward ? start : end);
  last = PlannerDateOnly(forward ? end : start) + kLastSecond;
  if (!forward) std::swap(first, last);
}

int FirstDayOfWeekNumbered() { return CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1; }

}  // namespace

// ---- Week -----------------------------------------------------------------------------------------------

CKitPlannerViewWeek::CKitPlannerViewWeek() { m_dateEnd = m_dateStart + Days(6) + kLastSecond; }

COleDateTime CKitPlannerViewWeek::CalculateDateStart(const COleDateTime& date) const {
  int first = FirstDayOfWeekNumbered();
  if (first == 1) first = 2;
  return GetWeekStart(PlannerDateOnly(date), first);
}

void CKitPlannerViewWeek::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  COleDateTime first, last;
  WholeDays(start, end, first, last);
  CKitPlannerView::SetSelection(first, last, redraw);
}

void CKitPlannerViewWeek::SetDate(const COleDateTime& date) {
  const COleDateTime day = PlannerDateOnly(date);
  m_dateStart = CalculateDateStart(day);
  m_dateEnd = m_dateStart + Days(6) + kLastSecond;
  CKitPlannerView::SetDate(day);
}

void CKitPlannerViewWeek::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dateStart = CalculateDateStart(PlannerDateOnly(m_date));
  m_dateEnd = m_dateStart + Days(6) + kLastSecond;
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

CKitPlannerViewMonth::CKitPlannerViewMonth() { m_dateEnd = m_dateStart + Days(34) + kLastSecond; }

COleDateTime CKitPlannerViewMonth::GetViewWeekStart(const COleDateTime& date, int firstDay) const {
  if (m_mergeWeekend && firstDay == 1) firstDay = 2;
  return GetWeekStart(date, firstDay);
}

COleDateTime CKitPlannerViewMonth::CalculateDateStart(const COleDateTime& date) const {
  const COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
  return GetViewWeekStart(first, FirstDayOfWeekNumbered());
}

void CKitPlannerViewMonth::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  COleDateTime first, last;
  WholeDays(start, end, first, last);
  CKitPlannerView::SetSelection(first, last, redraw);
}

void CKitPlannerViewMonth::SetDate(const COleDateTime& date) {
  COleDateTime day = PlannerDateOnly(date);
  if (day > m_dateEnd || day < m_dateStart) {
    m_dateStart = GetViewWeekStart(day, FirstDayOfWeekNumbered());
    m_dateEnd = m_dateStart + Days(m_dayCount - 1) + kLastSecond;
  }
  if (day > m_dateEnd || day < m_dateStart) day = m_dateStart;
  CKitPlannerView::SetDate(day);
}

void CKitPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  const int n = (end - start).GetDays();
  m_dayCount = std::min(42, std::max(14, (n + 6) / 7 * 7));
  COleDateTime from = start;
  if (m_mergeWeekend && CKitPlannerManagerCtrl::GetFirstDayOfWeek() == 0) from += Days(1);
  m_dateStart = GetViewWeekStart(PlannerDateOnly(from), FirstDayOfWeekNumbered());
  m_dateEnd = m_dateStart + Days(m_dayCount - 1) + kLastSecond;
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
  m_dateStart = GetViewWeekStart(m_dateStart, FirstDayOfWeekNumbered());
  m_dateEnd = m_dateStart + Days(m_dayCount - 1) + kLastSecond;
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
  m_dateEnd = m_dateStart + Days(34) + kLastSecond;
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
