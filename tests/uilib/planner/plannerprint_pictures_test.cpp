// Pages of the planner's printers with a busy week, printed through the control at 300 dpi to
// the PDF printer and rendered back to pictures that the reference comparison checks: the day
// page, the dual page of three days, the week page and the month page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/file.h"
#include "plannerprinthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace plannerprint_pictures_test {

using plannertest::Day;
using plannertest::NewAppointment;
using plannertest::PrinterDC;

void AddBusyWeek(CKitPlannerManagerCtrl& ctrl) {
  struct Entry {
    COleDateTime start, finish;
    const char* text;
    COLORREF back, duration;
    BOOL allDay;
  } entries[] = {
      {Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "语文课", 0xFF000000, RGB(0, 120, 215), FALSE},
      {Day(2024, 5, 15, 9, 30), Day(2024, 5, 15, 11), "教研会", RGB(200, 230, 255), RGB(200, 0, 0), FALSE},
      {Day(2024, 5, 15, 10, 30), Day(2024, 5, 15, 12), "批改作业", 0xFF000000, 0xFF000000, FALSE},
      {Day(2024, 5, 15, 14, 15), Day(2024, 5, 15, 14, 45), "家长电话", RGB(220, 250, 220), RGB(0, 150, 0), FALSE},
      {Day(2024, 5, 15, 16), Day(2024, 5, 15, 16), "提醒", 0xFF000000, RGB(230, 120, 0), FALSE},
      {Day(2024, 5, 15, 22), Day(2024, 5, 16, 2), "Night shift", RGB(255, 235, 200), 0xFF000000, FALSE},
      {Day(2024, 5, 14), Day(2024, 5, 16), "运动会", RGB(255, 220, 220), RGB(200, 0, 0), TRUE},
      {Day(2024, 5, 15), Day(2024, 5, 15), "值日", 0xFF000000, 0xFF000000, TRUE},
      {Day(2024, 5, 13, 20), Day(2024, 5, 17, 8), "Field trip", 0xFF000000, RGB(0, 150, 0), FALSE},
      {Day(2024, 5, 17, 15), Day(2024, 5, 17, 17), "Staff meeting", RGB(200, 230, 255), 0xFF000000, FALSE},
      {Day(2024, 5, 18, 10), Day(2024, 5, 18, 12), "Market", 0xFF000000, 0xFF000000, FALSE},
      {Day(2024, 5, 27), Day(2024, 5, 27), "Holiday", RGB(220, 250, 220), 0xFF000000, TRUE},
  };
  for (const Entry& e : entries) {
    CKitAppointment* a = NewAppointment(e.start, e.finish, e.text);
    a->SetAllDay(e.allDay);
    a->SetBackgroundColor(e.back);
    a->SetDurationColor(e.duration);
    ctrl.AddAppointment(a, FALSE, FALSE);
  }
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(Day(2024, 5, 13));
  rule.SetTimeInterval(COleDateTimeSpan(0, 7, 30, 0), COleDateTimeSpan(0, 8, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto* master = new CKitAppointment;
  master->SetDescription("晨读");
  master->SetRecurrence(recurrence);
  ctrl.AddAppointment(master, FALSE, FALSE);
  ctrl.QueryAppointments();
}

class PrintPictures : public plannertest::PrintFixture {
 protected:
  // Prints the control's current view as one page into the PDF file, through the control.
  void PrintToPdf(const std::string& pdf) {
#if defined(__SANITIZE_ADDRESS__)
    // The PDF surface keeps a few hundred bytes per document of the made-up bold font the
    // page headers use; the leak checker is told not to count them.
    __lsan::ScopedDisabler boldFontCache;
#endif
    auto dc = PrinterDC(300, 300);
    CPrintInfo info;
    ASSERT_TRUE(ctrl.OnPreparePrinting(&info, nullptr));
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "planner";
    doc.lpszOutput = pdf.c_str();
    ASSERT_GT(::StartDocA(dc->GetSafeHdc(), &doc), 0);
    ASSERT_GT(::StartPage(dc->GetSafeHdc()), 0);
    plannertest::PageRect(*dc, info);
    ctrl.OnBeginPrinting(dc.get(), &info, nullptr);
    ctrl.OnPrint(dc.get(), &info);
    ASSERT_GT(::EndPage(dc->GetSafeHdc()), 0);
    ASSERT_GT(::EndDoc(dc->GetSafeHdc()), 0);
    ctrl.OnEndPrinting(dc.get(), &info);
  }
};

TEST_F(PrintPictures, EachPrinterPrintsABusyWeek) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  AddBusyWeek(ctrl);
  struct Page {
    const char* name;
    int type;
    int days;
  } pages[] = {
      {"planner_print_day", PlannerTypeDay, 1},
      {"planner_print_dual", PlannerTypeDay, 3},
      {"planner_print_week", PlannerTypeWeek, 0},
      {"planner_print_month", PlannerTypeMonth, 0},
  };
  for (const Page& p : pages) {
    ctrl.SetType(p.type, FALSE);
    ctrl.SetDate(Day(2024, 5, 15), FALSE);
    if (p.days > 0) ctrl.GetCurrentView()->SetDateInterval(Day(2024, 5, 15), Day(2024, 5, 14 + p.days, 23, 59));
    const std::string out = std::string(TAVERIX_TEST_OUTPUT) + "/" + p.name;
    PrintToPdf(out + ".pdf");
    const std::string command = "pdftoppm -r 300 -png -singlefile '" + out + ".pdf' '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << p.name;
    std::remove((out + ".pdf").c_str());
  }
}

}  // namespace plannerprint_pictures_test
