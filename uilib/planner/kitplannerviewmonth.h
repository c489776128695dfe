// The planner's month view: two to six whole weeks as rows of day cells.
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
  void SetDate(const COleDateTime& date) override;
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
  void OnPaint(CDC* dc, const CRect& rect) override;
  void OnDrawClient(CDC* dc, const CRect& rect) override;
  void OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) override;
  BOOL IsMonthView() override { return TRUE; }

  // The week start of the date, Monday instead of Sunday while the weekend is merged.
  COleDateTime GetViewWeekStart(const COleDateTime& date, int firstDay) const;

 protected:
  int m_dayCount = 35;
  BOOL m_mergeWeekend = TRUE;
  BOOL m_showEndTime = FALSE;
  BOOL m_timeAsClockIcons = FALSE;
};
