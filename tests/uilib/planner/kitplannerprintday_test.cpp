// The day printer: the time grid that fills the page, side-by-side layers of overlapping
// appointments, boxes snapped to the rows, the all-day band and the hour labels.
#include <gtest/gtest.h>

#include <string>

#include "plannerprinthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentdsmap.h"
#include "uilib/planner/kitplannerprintday.h"
#include "uilib/planner/kitplannerview.h"

namespace kitplannerprintday_test {

using plannertest::Day;
using plannertest::PrinterDC;

class PrintDay : public plannertest::PrintFixture {
 protected:
  void Print(CKitPlannerPrintDay& printer, int dpi = 300) {
    dc = PrinterDC(dpi, dpi);
    PrintOnce(printer, *dc, info);
  }
  plannertest::PrinterDCPtr dc;
  CPrintInfo info;
};

TEST_F(PrintDay, TheDefaultGridHas24RowsThatFillTheTallPage) {
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "meeting");
  CKitPlannerPrintDay printer;
  Print(printer);
  ASSERT_EQ(printer.GetRowsPerDay(), 24);
  ASSERT_EQ(printer.GetDayRects().GetSize(), 1);
  const CRect client = printer.GetClientRect();
  // The rows grew past a text row so that they and the band fill the page area exactly.
  EXPECT_EQ(client.top + 24 * printer.GetRowHeight(), client.bottom);
  EXPECT_GT(printer.GetAllDayHeight(), printer.GetRowHeight());
  EXPECT_EQ(printer.GetHeaderHeight(), 0);
  EXPECT_EQ(printer.GetTimeBarRect().right, client.left);
  EXPECT_EQ(printer.GetDateStart(), Day(2024, 5, 15));
  EXPECT_EQ(printer.GetDateEnd(), Day(2024, 5, 15) + COleDateTimeSpan(0, 23, 59, 59));
}

TEST_F(PrintDay, OverlappingAppointmentsPrintInLayersSideBySide) {
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "first");
  Add(Day(2024, 5, 15, 9, 30), Day(2024, 5, 15, 11), "second");
  Add(Day(2024, 5, 15, 10, 30), Day(2024, 5, 15, 12), "third");
  CKitPlannerPrintDay printer;
  Print(printer);
  const CRect c = printer.GetDayRects()[0];
  const int h = printer.GetRowHeight();
  const int cy = printer.GetOnePixel().cy;
  const int gap = 3 * printer.GetOnePixel().cx;
  const int middle = c.left + c.Width() / 2;
  const COleDateTime day = Day(2024, 5, 15);
  struct Case {
    const char* text;
    CRect box;
  } cases[] = {
      // The first and the third only touch: both stay in layer 0 and stop before layer 1.
      {"first", CRect(c.left, c.top + 9 * h - cy, middle - gap, c.top + 10 * h - cy)},
      {"second", CRect(middle, c.top + 9 * h - cy, c.right - 2 * gap, c.top + 11 * h - cy)},
      {"third", CRect(c.left, c.top + 10 * h - cy, middle - gap, c.top + 12 * h - cy)},
  };
  for (const Case& k : cases) {
    CKitAppointment* appointment = Printed(printer, k.text);
    ASSERT_NE(appointment, nullptr);
    EXPECT_EQ(appointment->GetRectPrint(day), k.box) << k.text;
    EXPECT_TRUE(appointment->IsVisiblePrint(day)) << k.text;
  }
}

TEST_F(PrintDay, BoxesSnapToTheRowsAndMidnightEndsMakeNoPieceOnTheNextDay) {
  Add(Day(2024, 5, 15, 9, 15), Day(2024, 5, 15, 9, 45), "quarter");
  Add(Day(2024, 5, 15, 14), Day(2024, 5, 15, 14), "point");
  Add(Day(2024, 5, 14, 20), Day(2024, 5, 15, 0), "yesterday");
  Add(Day(2024, 5, 15, 22), Day(2024, 5, 16, 2), "late");
  CKitPlannerPrintDay printer;
  Print(printer);
  const CRect c = printer.GetDayRects()[0];
  const int h = printer.GetRowHeight();
  const int cy = printer.GetOnePixel().cy;
  const int right = c.right - 6 * printer.GetOnePixel().cx;
  const COleDateTime day = Day(2024, 5, 15);
  EXPECT_EQ(Printed(printer, "quarter")->GetRectPrint(day),
            CRect(c.left, c.top + 9 * h - cy, right, c.top + 10 * h - cy));
  EXPECT_EQ(Printed(printer, "point")->GetRectPrint(day),
            CRect(c.left, c.top + 14 * h - cy, right, c.top + 15 * h - cy));
  // Across midnight the box runs to the end of the grid.
  EXPECT_EQ(Printed(printer, "late")->GetRectPrint(day),
            CRect(c.left, c.top + 22 * h - cy, right, c.top + 24 * h - cy));
  CKitAppointment* yesterday = Printed(printer, "yesterday");
  if (yesterday != nullptr) {
    EXPECT_TRUE(yesterday->GetRectPrint(day).IsRectEmpty());
    EXPECT_FALSE(yesterday->IsVisiblePrint(day));
  }
}

// A host's day printer that prints every day the control shows, side by side.
class CPrintShownDays : public CKitPlannerPrintDay {
 public:
  void CalculateDates(const COleDateTime& /*date*/) override {}
};

TEST_F(PrintDay, AFinishInTheFirstMinuteOfALaterDayExtendsThePieceOfTheDayBefore) {
  ctrl.SetType(PlannerTypeDay, FALSE);
  ctrl.GetCurrentView()->SetDateInterval(Day(2024, 5, 15), Day(2024, 5, 16, 23, 59));
  // Half a minute past midnight: the appointment lies on the second day but fills no row there.
  Add(Day(2024, 5, 15, 22), Day(2024, 5, 16) + COleDateTimeSpan(0, 0, 0, 30), "first minute");
  Add(Day(2024, 5, 15, 23), Day(2024, 5, 16, 0, 30), "half past");
  CPrintShownDays printer;
  Print(printer);
  ASSERT_EQ(printer.GetDayRects().GetSize(), 2);
  const CRect c0 = printer.GetDayRects()[0];
  const CRect c1 = printer.GetDayRects()[1];
  const int h = printer.GetRowHeight();
  const int cy = printer.GetOnePixel().cy;
  const int gap = 3 * printer.GetOnePixel().cx;
  const COleDateTime first = Day(2024, 5, 15);
  const COleDateTime second = Day(2024, 5, 16);

  // The piece of the first day, to the end of its grid, also stands for the second day.
  CKitAppointment* extended = Printed(printer, "first minute");
  ASSERT_NE(extended, nullptr);
  const CKitAppointmentDSMap& map = extended->GetPrintMap();
  ASSERT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.GetInterval(0).start, first);
  EXPECT_EQ(map.GetInterval(0).finish, second);
  EXPECT_EQ(extended->GetRectPrint(first).top, c0.top + 22 * h - cy);
  EXPECT_EQ(extended->GetRectPrint(first).bottom, c0.top + 24 * h - cy);
  EXPECT_EQ(extended->GetRectPrint(second), extended->GetRectPrint(first));
  EXPECT_TRUE(extended->IsVisiblePrint(second));

  // Past the first minute the second day gets a box of its own in its first row.
  CKitAppointment* own = Printed(printer, "half past");
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->GetPrintMap().GetCount(), 2);
  EXPECT_EQ(own->GetRectPrint(second).top, c1.top - cy);
  EXPECT_EQ(own->GetRectPrint(second).bottom, c1.top + h - cy);
  EXPECT_LE(own->GetRectPrint(second).right, c1.right - 2 * gap);
  EXPECT_TRUE(own->IsVisiblePrint(second));
}

TEST_F(PrintDay, AllDayAppointmentsStackInTheBand) {
  Add(Day(2024, 5, 15), Day(2024, 5, 15), "holiday", TRUE);
  Add(Day(2024, 5, 14), Day(2024, 5, 16), "trip", TRUE);
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "meeting");
  CKitPlannerPrintDay printer;
  Print(printer);
  const CRect c = printer.GetDayRects()[0];
  const int h = printer.GetRowHeight();
  const int cy = printer.GetOnePixel().cy;
  const int bandTop = printer.GetClientRect().top - printer.GetAllDayHeight();
  const COleDateTime day = Day(2024, 5, 15);
  EXPECT_GE(printer.GetAllDayHeight(), 2 * (h + 2 * cy));
  // The query sorts the longer trip, which starts earlier, first; the holiday goes below it.
  const CRect first = Printed(printer, "trip")->GetRectPrint(day);
  const CRect second = Printed(printer, "holiday")->GetRectPrint(day);
  EXPECT_EQ(first, CRect(c.left, bandTop + cy, c.right, bandTop + cy + h));
  EXPECT_EQ(second, CRect(c.left, bandTop + cy + h + 2 * cy, c.right, bandTop + cy + 2 * h + 2 * cy));
  EXPECT_TRUE(Printed(printer, "holiday")->IsVisiblePrint(day));
  EXPECT_TRUE(Printed(printer, "trip")->IsVisiblePrint(day));
}

TEST(PrintDayLabels, TwelveHourLabelsCarryTheDesignatorAtTwelve) {
  struct Case {
    int hour;
    BOOL clock24;
    const char* label;
  } cases[] = {
      {0, FALSE, "12 am"},  {1, FALSE, " 1:00"}, {11, FALSE, "11:00"}, {12, FALSE, "12 pm"}, {13, FALSE, " 1:00"},
      {23, FALSE, "11:00"}, {0, TRUE, " 0:00"},  {12, TRUE, "12:00"},  {13, TRUE, "13:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(CKitPlannerPrintDay::HourLabel(c.hour, c.clock24, "am", "pm")), c.label) << c.hour;
}

}  // namespace kitplannerprintday_test
