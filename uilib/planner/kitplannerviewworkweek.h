// The work week: the day view fixed to Monday to Friday of one week. The arrow keys that cross
// the first or last shown day move by a whole week.
#pragma once

#include "uilib/planner/kitplannerviewday.h"

class CKitPlannerViewWorkWeek : public CKitPlannerViewDay {
  DECLARE_DYNCREATE(CKitPlannerViewWorkWeek)

 public:
  CKitPlannerViewWorkWeek();

  // The Monday on or before the date, whatever the first day of the week.
  COleDateTime CalculateDateStart(const COleDateTime& date) const override;
  void SetDate(const COleDateTime& date) override;
  // The shown days change only through the date, activation and navigation.
  void SetDateInterval(const COleDateTime& /*start*/, const COleDateTime& /*end*/) override {}
  COleDateTime GetNextDate() const override;
  COleDateTime GetPrevDate() const override;
  // Selects the first working row of the Monday.
  void OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) override;
};
