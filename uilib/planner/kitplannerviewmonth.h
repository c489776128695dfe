// The planner's month view: two to six whole weeks (five by default) as rows of day cells under
// a band of weekday names. Each cell has a caption with its day number (and the month's name on
// the view's first day and on every 1st) and the day's appointments as one-line bars; a long
// appointment runs as one bar across the cells of a week row and keeps its line there. Saturday
// and Sunday may share one column, Saturday in its upper half.
#pragma once

#include "uilib/planner/kitplannerview.h"

class CKitPlannerViewMonth : public CKitPlannerView {
  DECLARE_DYNCREATE(CKitPlannerViewMonth)

 public:
  CKitPlannerViewMonth();

  // The week start of the first of the date's month.
  COleDateTime CalculateDateStart(const COleDateTime& date) const override;
  // The selection covers whole days.
  void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;
  // A date outside the shown weeks shows the weeks from its own week on.
  void SetDate(const COleDateTime& date) override;
  // Shows the whole weeks from the start's week: the interval's days rounded up to weeks,
  // two weeks at least and six at most.
  void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
  void SetMergeWeekend(BOOL merge) override;
  BOOL IsMergeWeekend() const override { return m_mergeWeekend; }
  void SetShowEndTime(BOOL show) override;
  BOOL IsShowEndTime() const override { return m_showEndTime; }
  void SetTimeAsClockIcons(BOOL clock) override;
  BOOL IsTimeAsClockIcons() const override { return m_timeAsClockIcons; }
  void GetCaptionFormatStrings(CStringArray& formats) override;
  void CalculateLayout(CDC* dc, const CRect& client) override;
  void AdjustRects() override;
  void AdjustAppointments() override;
  // A week counter of 251 positions, starting in the middle.
  void AdjustScrollSizes() override;
  int HitTestArea(const CPoint& point) const override;
  // Nothing may be dropped on the weekday band or outside the cells.
  DROPEFFECT GetDropEffect(DWORD keyState, const CPoint& point) const override;
  void OnPaint(CDC* dc, const CRect& rect) override;
  void OnDrawClient(CDC* dc, const CRect& rect) override;
  // The band under the weekday names, with a separator after every cell (a cell and its grid
  // line apart).
  void OnDrawHeader(CDC* dc, const CRect& rect, int step) override;
  BOOL OnVScroll(UINT code, UINT pos) override;
  BOOL OnKeyDown(UINT key) override;
  void OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) override;
  BOOL CanCaptureAppointment(int hit) const override;
  void AddUpDownIcon(int flags, const CRect& dayRect) override;
  BOOL IsMonthView() override { return TRUE; }

  // The weekday names over the columns, the shared weekend column as "Sat/Sun".
  virtual void OnDrawWeekdayCaptions(CDC* dc, const CRect& band);

  // The week start of the date, Monday instead of Sunday while the weekend is merged.
  COleDateTime GetViewWeekStart(const COleDateTime& date, int firstDay) const;
  // The caption of a day cell: the day number; the month's name too on the view's first day
  // and on every 1st, and the year on 1 January, in short forms when the long one is wider
  // than the cell less 4 pixels (measured in dc).
  CString GetDayCaption(CDC* dc, const COleDateTime& date, BOOL firstCell, int cellWidth) const;
  int GetHeaderHeight() const { return m_headerHeight; }
  int GetDayCount() const { return m_dayCount; }

 protected:
  int m_headerHeight = 0;
  int m_dayCount = 35;
  BOOL m_showEndTime = TRUE;
  BOOL m_timeAsClockIcons = FALSE;
  BOOL m_mergeWeekend = TRUE;
};
