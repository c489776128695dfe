// Prints the weeks of the month view: a band of weekday names, a grid of day cells with
// captions (darker outside the current month) and each day's appointments as one-line bars.
#pragma once

#include "uilib/planner/kitplannerprint.h"

class CKitPlannerPrintMonth : public CKitPlannerPrint {
  DECLARE_DYNCREATE(CKitPlannerPrintMonth)

 public:
  CKitPlannerPrintMonth() = default;

  void SetMergeWeekend(BOOL merge) override { m_mergeWeekend = merge; }
  BOOL IsMergeWeekend() const override { return m_mergeWeekend; }
  void SetShowEndTime(BOOL show) override { m_showEndTime = show; }
  BOOL IsShowEndTime() const override { return m_showEndTime; }
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  // The view's weeks when it shows two weeks or more, else five weeks from the week of the
  // first of the date's month.
  void CalculateDates(const COleDateTime& date) override;
  void GetCaptionFormatStrings(CStringArray& formats) override;
  // The month (or first and last month) that most of the first and last weeks belong to.
  CString GetPageHeaderText() const override;
  void CalculateLayout(CDC* dc, CRect& client) override;
  void AdjustRects() override;
  void AdjustAppointments() override;
  void OnDrawClient(CDC* dc) override;

  virtual void OnDrawWeekdayCaptions(CDC* dc, const CRect& band);

  // The week start of the date, Monday instead of Sunday while the weekend is merged.
  COleDateTime GetViewWeekStart(const COleDateTime& date, int firstDay) const;
  int GetHeaderHeight() const { return m_headerHeight; }
  // The caption of a day cell as the page prints it, empty for a cell too low for one.
  CString GetCellCaption(CDC* dc, int index) const;
  // The fill of a day cell's caption: darker for a day outside the month of the printed date.
  CBrush* GetCaptionBrush(int index);

 protected:
  int m_headerHeight = 0;
  BOOL m_showEndTime = TRUE;
  BOOL m_mergeWeekend = TRUE;
};
