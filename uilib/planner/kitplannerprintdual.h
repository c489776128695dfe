// Prints a day and its week side by side on one page: a day printer on the left, a week printer
// on the right, one footer under both.
#pragma once

#include "uilib/planner/kitplannerprint.h"

class CKitPlannerPrintDay;
class CKitPlannerPrintWeek;

class CKitPlannerPrintDual : public CKitPlannerPrint {
  DECLARE_DYNCREATE(CKitPlannerPrintDual)

 public:
  CKitPlannerPrintDual();
  ~CKitPlannerPrintDual() override;

  void SetShowEndTime(BOOL show) override;
  BOOL IsShowEndTime() const override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info, CKitPlannerManagerCtrl* planner) override;
  // Each half lays its appointments out again right before it draws: they share the pieces.
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void SetDrawPageHeader(BOOL draw) override;
  // The page has only the headers of its halves.
  void CalculateHeaderRect(CDC* dc) override;

  CKitPlannerPrintDay* GetDayPrinter() const { return m_printDay; }
  CKitPlannerPrintWeek* GetWeekPrinter() const { return m_printWeek; }

 protected:
  CKitPlannerPrintDay* m_printDay = nullptr;
  CKitPlannerPrintWeek* m_printWeek = nullptr;
};
