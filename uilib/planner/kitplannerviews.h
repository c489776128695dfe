// The planner's four views: the day view (one or more days), the work week (Monday to Friday),
// the week (seven days in six cells, the weekend sharing one) and the month (two to six whole
// weeks). Each keeps its own date range; they arrange and paint their days as plain columns.
#pragma once

#include "uilib/planner/kitplannerview.h"

class CKitPlannerViewDay : public CKitPlannerView {
  DECLARE_DYNCREATE(CKitPlannerViewDay)

 public:
  CKitPlannerViewDay();

  // The view's date moved one day past the shown range shifts it by one day.
  COleDateTime CalculateDateStart(const COleDateTime& date) const override;
  // Keeps the number of shown days.
  void SetDate(const COleDateTime& date) override;
  void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
  void GetCaptionFormatStrings(CStringArray& formats) override;
  void CalculateLayout(CDC* dc, const CRect& client) override;
  void AdjustRects() override;
  void AdjustAppointments() override;
  void OnPaint(CDC* dc, const CRect& rect) override;
  void OnDrawClient(CDC* dc, const CRect& rect) override;
  BOOL IsShadowEnabled() const override { return TRUE; }
  BOOL IsDayView() override { return TRUE; }
  int GetDayColumns() override { return GetViewDuration(); }
};

class CKitPlannerViewWorkWeek : public CKitPlannerViewDay {
  DECLARE_DYNCREATE(CKitPlannerViewWorkWeek)

 public:
  CKitPlannerViewWorkWeek();

  // The Monday on or before the date.
  COleDateTime CalculateDateStart(const COleDateTime& date) const override;
  void SetDate(const COleDateTime& date) override;
  void SetDateInterval(const COleDateTime& /*start*/, const COleDateTime& /*end*/) override {}
  void OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) override;
};
