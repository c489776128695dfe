// Prints one week, Monday to Sunday, as six boxes in two columns of three, Saturday over Sunday
// in the last box; each day has a caption and its appointments one a line.
#pragma once

#include "uilib/planner/kitplannerprint.h"

class CKitPlannerPrintWeek : public CKitPlannerPrint {
  DECLARE_DYNCREATE(CKitPlannerPrintWeek)

 public:
  CKitPlannerPrintWeek() = default;

  void SetShowEndTime(BOOL show) override { m_showEndTime = show; }
  BOOL IsShowEndTime() const override { return m_showEndTime; }
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  // The seven days of the date's week, from Monday when the week would start on Sunday.
  void CalculateDates(const COleDateTime& date) override;
  void GetCaptionFormatStrings(CStringArray& formats) override;
  // "first -\rlast", with the years when the week runs into another year.
  CString GetPageHeaderText() const override;
  void AdjustRects() override;
  void AdjustAppointments() override;
  void OnDrawClient(CDC* dc) override;

 protected:
  BOOL m_showEndTime = TRUE;
};
