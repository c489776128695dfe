// The month printer: the weeks it prints, the title that skips the end weeks of other months,
// darker captions outside the current month, no captions in cells lower than a text row.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/locale.h"
#include "plannerprinthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerprintmonth.h"

namespace kitplannerprintmonth_test {

using plannertest::Day;
using plannertest::DayText;
using plannertest::PrinterDC;

// Makes the printer's protected date members settable, so that the week and title rules can be
// tested on plain dates, with no control, view or device context involved.
class MonthDates : public CKitPlannerPrintMonth {
 public:
  void SetRange(const COleDateTime& date, const COleDateTime& start, const COleDateTime& end) {
    m_date = date;
    m_dateStart = start;
    m_dateEnd = end;
  }
};

class PrintMonth : public plannertest::PrintFixture {
 protected:
  // The title test switches the user's default locale, which outlives a single test, so it is put
  // back here. TearDown also runs after a failed ASSERT, which a line at the end of the test body
  // would not.
  void TearDown() override {
    AfxSetUserDefaultLocale(0x0804);
    PrintFixture::TearDown();
  }
};

// A range shorter than fourteen days is replaced. 13 to 26 May is exactly two weeks and stays,
// while 13 to 25 May is one day short. It becomes the week of Wednesday 1 May, which starts on
// Monday 29 April, plus 34 days, which ends on 2 June.
TEST_F(PrintMonth, TheViewsWeeksOrFiveWeeksOfTheMonth) {
  struct Case {
    COleDateTime date, start, end;
    const char* first;
    const char* last;
  } cases[] = {
      // Six weeks of a month view stay.
      {Day(2024, 5, 15), Day(2024, 4, 29), Day(2024, 6, 9, 23, 59), "2024-04-29", "2024-06-09"},
      // Two weeks are the least that stay.
      {Day(2024, 5, 15), Day(2024, 5, 13), Day(2024, 5, 26, 23, 59), "2024-05-13", "2024-05-26"},
      // A day view's range gives five weeks from the week of the 1st.
      {Day(2024, 5, 15), Day(2024, 5, 15), Day(2024, 5, 15, 23, 59), "2024-04-29", "2024-06-02"},
      {Day(2024, 5, 15), Day(2024, 5, 13), Day(2024, 5, 25, 23, 59), "2024-04-29", "2024-06-02"},
  };
  for (const Case& c : cases) {
    MonthDates printer;
    printer.SetRange(c.date, c.start, c.end);
    // CalculateDates works on the range that SetRange has just stored and overwrites it, so the
    // getters below return either the kept or the replaced dates.
    printer.CalculateDates(c.date);
    EXPECT_EQ(DayText(printer.GetDateStart()), c.first);
    EXPECT_EQ(DayText(printer.GetDateEnd()), c.last);
  }
}

// The week from 28 December has its later days in January, so December is not named. The range to
// 14 March ends with a week wholly in March, so both months appear, parted by a carriage return
// that starts a second line.
TEST_F(PrintMonth, TheTitleSkipsEndWeeksOfOtherMonths) {
  ASSERT_TRUE(AfxSetUserDefaultLocale(AFX_LCID_EN_US));
  struct Case {
    COleDateTime start, end;
    const char* title;
  } cases[] = {
      {Day(2009, 12, 28), Day(2010, 1, 31, 23, 59), "January 2010"},
      {Day(2010, 2, 1), Day(2010, 3, 14, 23, 59), "February 2010 -\rMarch 2010"},
      {Day(2024, 4, 29), Day(2024, 6, 2, 23, 59), "May 2024"},
  };
  for (const Case& c : cases) {
    MonthDates printer;
    // The start also serves as the printer's date. In the first case that is a day in December
    // 2009, yet January 2010 is expected, so the title has to follow from the range and not from
    // the date.
    printer.SetRange(c.start, c.start, c.end);
    EXPECT_EQ(std::string(printer.GetPageHeaderText()), c.title);
  }
}

TEST_F(PrintMonth, DaysOutsideTheCurrentMonthHaveDarkerCaptions) {
  ctrl.SetType(PlannerTypeMonth, FALSE);
  auto dc = PrinterDC(300, 300);
  CPrintInfo info;
  CKitPlannerPrintMonth printer;
  PrintOnce(printer, *dc, info);
  // The loop walks rectangles, caption brushes and dates by the same day index, so the layout must
  // hold one rectangle for each printed day before any of them is compared.
  ASSERT_EQ(printer.GetDayRects().GetSize(), printer.GetDayCount());
  COleDateTime date = printer.GetDateStart();
  for (int i = 0; i < printer.GetDayCount(); i++, date += COleDateTimeSpan(1, 0, 0, 0)) {
    LOGBRUSH lb = {};
    printer.GetCaptionBrush(i)->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, date.GetMonth() == 5 ? RGB(228, 228, 228) : RGB(192, 192, 192)) << DayText(date);
    EXPECT_FALSE(printer.GetCellCaption(dc.get(), i).IsEmpty()) << DayText(date);
  }
}

TEST_F(PrintMonth, CellsLowerThanATextRowHaveNoCaption) {
  ctrl.SetType(PlannerTypeMonth, FALSE);
  auto dc = PrinterDC(300, 300);
  CKitPlannerPrintMonth printer;
  printer.SetDrawPageHeader(FALSE);
  printer.SetDrawPageFooter(FALSE);
  CPrintInfo info;
  // The page rectangle is set after OnBeginPrinting and before OnPrint, so the cells are laid out
  // in the low strip. With header and footer off, its 200 units go to the weeks alone: five weeks
  // would get at most 40 units each.
  printer.OnBeginPrinting(dc.get(), &info, &ctrl);
  info.m_rectDraw.SetRect(0, 0, 2400, 200);
  printer.OnPrint(dc.get(), &info);
  ASSERT_GT(printer.GetDayRects().GetSize(), 0);
  // Proves the premise first. If a cell had room for a row of text, the empty captions below would
  // not be down to its height.
  ASSERT_LT(printer.GetDayRects()[0].Height() + 2 * printer.GetOnePixel().cy, printer.GetRowHeight());
  for (int i = 0; i < printer.GetDayCount(); i++) EXPECT_TRUE(printer.GetCellCaption(dc.get(), i).IsEmpty()) << i;
}

TEST_F(PrintMonth, ALongAppointmentKeepsItsRowAcrossTheWeek) {
  Add(Day(2024, 5, 14), Day(2024, 5, 16), "course", TRUE);
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "meeting");
  ctrl.SetType(PlannerTypeMonth, FALSE);
  auto dc = PrinterDC(300, 300);
  CPrintInfo info;
  CKitPlannerPrintMonth printer;
  PrintOnce(printer, *dc, info);
  CKitAppointment* course = Printed(printer, "course");
  CKitAppointment* meeting = Printed(printer, "meeting");
  ASSERT_NE(course, nullptr);
  ASSERT_NE(meeting, nullptr);
  const CRect bar = course->GetRectPrint(Day(2024, 5, 14));
  EXPECT_EQ(course->GetRectPrint(Day(2024, 5, 15)).top, bar.top);
  EXPECT_EQ(course->GetRectPrint(Day(2024, 5, 16)).top, bar.top);
  // Rows of appointments in a cell lie one text row and two device pixels apart. The course holds
  // the first row on the 14th, 15th and 16th, so the meeting on the 15th has to start exactly one
  // step lower.
  const int step = printer.GetRowHeight() + 2 * printer.GetOnePixel().cy;
  EXPECT_EQ(meeting->GetRectPrint(Day(2024, 5, 15)).top, bar.top + step);
  EXPECT_TRUE(course->IsVisiblePrint(Day(2024, 5, 15)));
}

}  // namespace kitplannerprintmonth_test
