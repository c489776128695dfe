// The work week: Monday to Friday of one week.
#pragma once

#include "uilib/planner/kitplannerviewday.h"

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
