// The planner's week view: seven days in six cells of two columns, Saturday and Sunday sharing
// one cell (Saturday in its upper half), placed by the first day of the week. Each cell has a
// caption strip with its date and the day's appointments as stacked one-line bars; the bars
// that do not fit are left out and the cell shows the down icon.
#pragma once

#include "uilib/planner/kitplannerview.h"

class CKitPlannerViewWeek : public CKitPlannerView {
  DECLARE_DYNCREATE(CKitPlannerViewWeek)

 public:
  CKitPlannerViewWeek();

  // The first day of the week holding the date (Monday when the week would start on Sunday).
  COleDateTime CalculateDateStart(const COleDateTime& date) const override;
  // The selection covers whole days.
  void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;
  void SetDate(const COleDateTime& date) override;
  void SetShowEndTime(BOOL show) override;
  BOOL IsShowEndTime() const override { return m_showEndTime; }
  void SetTimeAsClockIcons(BOOL clock) override;
  BOOL IsTimeAsClockIcons() const override { return m_timeAsClockIcons; }
  void GetCaptionFormatStrings(CStringArray& formats) override;
  void CalculateLayout(CDC* dc, const CRect& client) override;
  void AdjustRects() override;
  void AdjustAppointments() override;
  // A week counter of 51 positions, starting in the middle.
  void AdjustScrollSizes() override;
  int HitTestArea(const CPoint& point) const override;
  void OnPaint(CDC* dc, const CRect& rect) override;
  void OnDrawClient(CDC* dc, const CRect& rect) override;
  BOOL OnVScroll(UINT code, UINT pos) override;
  BOOL OnKeyDown(UINT key) override;
  // Takes the previous view's date and selection.
  void OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) override;
  BOOL CanCaptureAppointment(int hit) const override;
  void AddUpDownIcon(int flags, const CRect& dayRect) override;

 protected:
  BOOL m_showEndTime = TRUE;
  BOOL m_timeAsClockIcons = FALSE;
};
