// The week printer's Monday-first boxes with the split weekend, its header range across New
// Year, the lines that fit a day's box; the dual page's one footer and two headers.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/locale.h"
#include "plannerprinthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerprintday.h"
#include "uilib/planner/kitplannerprintdual.h"
#include "uilib/planner/kitplannerprintweek.h"

namespace kitplannerprintweek_test {

using plannertest::Day;
using plannertest::PrinterDC;

// Gives the tests write access to the protected range, so the header text can be checked for
// chosen weeks without printing anything.
class WeekDates : public CKitPlannerPrintWeek {
 public:
  void SetRange(const COleDateTime& start, const COleDateTime& end) {
    m_dateStart = start;
    m_dateEnd = end;
  }
};

class PrintWeek : public plannertest::PrintFixture {
 protected:
  // The order counts: UpdateFirstDayOfWeek takes the first weekday from the current locale, so the
  // locale has to be put back before it is called. Otherwise a Sunday-first week would carry over
  // into later tests.
  void TearDown() override {
    AfxSetUserDefaultLocale(0x0804);
    CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
    PrintFixture::TearDown();
  }
};

// Runs the same job under a Monday-first and a Sunday-first locale. The expected range and boxes
// are the same in both, so the printed week must not depend on the control's first weekday, which
// is asserted to differ.
TEST_F(PrintWeek, MondayFirstColumnsWithTheSplitWeekendAlsoForSundayWeeks) {
  for (LCID locale : {(LCID)0x0804, (LCID)AFX_LCID_EN_US}) {
    ASSERT_TRUE(AfxSetUserDefaultLocale(locale));
    CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
    ASSERT_EQ(CKitPlannerManagerCtrl::GetFirstDayOfWeek(), locale == AFX_LCID_EN_US ? 0 : 1);
    ctrl.SetType(PlannerTypeWeek, FALSE);
    auto dc = PrinterDC(300, 300);
    CPrintInfo info;
    CKitPlannerPrintWeek printer;
    PrintOnce(printer, *dc, info);
    EXPECT_EQ(printer.GetDateStart(), Day(2024, 5, 13)) << locale;  // a Monday
    EXPECT_EQ(printer.GetDateEnd(), Day(2024, 5, 19) + COleDateTimeSpan(0, 23, 59, 59));
    const auto& r = printer.GetDayRects();
    ASSERT_EQ(r.GetSize(), 7);
    const CRect client = printer.GetClientRect();
    const int cy = printer.GetOnePixel().cy;
    // Indexes count from Monday: 0 to 2 fill the left column, 3 to 6 the right one. Comparing with
    // the right edge of box 0 also shows that the two columns do not touch.
    for (int i = 0; i < 3; i++) EXPECT_EQ(r[i].left, client.left) << i;
    for (int i = 3; i < 7; i++) EXPECT_GT(r[i].left, r[0].right) << i;
    EXPECT_EQ(r[2].bottom, client.bottom);  // Wednesday reaches the bottom
    EXPECT_EQ(r[3].top, client.top);        // Thursday heads the right column
    EXPECT_EQ(r[5].left, r[6].left);        // Saturday over Sunday
    EXPECT_EQ(r[5].top, r[4].bottom + cy);
    EXPECT_EQ(r[6].top, r[5].bottom + cy);
    // Saturday, the gap of one device pixel and Sunday together take the height of Friday's box.
    // If Friday is 301 high and the gap is 1, the two weekend boxes share 300.
    EXPECT_EQ(r[6].bottom, r[4].bottom + cy + r[4].Height());
  }
}

// The year appears when the two ends lie in different years, and then on both. A mere change of
// month, as from 29 April to 5 May, adds none.
TEST_F(PrintWeek, HeaderRangeHasYearsOnlyAcrossNewYear) {
  ASSERT_TRUE(AfxSetUserDefaultLocale(AFX_LCID_EN_US));
  struct Case {
    COleDateTime start;
    const char* text;
  } cases[] = {
      {Day(2020, 12, 28), "28 December 2020 -\r3 January 2021"},
      {Day(2024, 5, 13), "13 May -\r19 May"},
      {Day(2024, 4, 29), "29 April -\r5 May"},
  };
  for (const Case& c : cases) {
    WeekDates printer;
    // Six days, 23 hours, 59 minutes and 59 seconds after a Monday midnight is the last second of
    // Sunday. Adding seven full days would reach the next Monday and change the second date in the
    // text.
    printer.SetRange(c.start, c.start + COleDateTimeSpan(6, 23, 59, 59));
    EXPECT_EQ(std::string(printer.GetPageHeaderText()), c.text);
  }
}

TEST_F(PrintWeek, ADayBoxPrintsOnlyTheLinesThatFit) {
  // Five one-hour appointments on Monday, from a0 at 8:00 to a4 at 12:00. Their times do not
  // overlap, so the order of the printed lines follows from the start times.
  for (int i = 0; i < 5; i++) {
    char text[8];
    snprintf(text, sizeof text, "a%d", i);
    Add(Day(2024, 5, 13, 8 + i), Day(2024, 5, 13, 9 + i), text);
  }
  ctrl.SetType(PlannerTypeWeek, FALSE);
  auto dc = PrinterDC(300, 300);
  // A first job tells the line height; the second has a page whose boxes hold a caption and
  // three and a half lines.
  int step = 0;
  {
    CPrintInfo info;
    CKitPlannerPrintWeek printer;
    PrintOnce(printer, *dc, info);
    step = printer.GetRowHeight() + 2 * printer.GetOnePixel().cy;
  }
  CKitPlannerPrintWeek printer;
  printer.SetDrawPageHeader(FALSE);
  printer.SetDrawPageFooter(FALSE);
  CPrintInfo info;
  printer.OnBeginPrinting(dc.get(), &info, &ctrl);
  const int cy = printer.GetOnePixel().cy;
  // The left column stacks three boxes with two gaps between them, hence the factor 3 and 2 * cy.
  // Each box gets four and a half steps: one for the caption, three for lines and a half that must
  // stay empty. With a step of 40 a box is 180 high.
  info.m_rectDraw.SetRect(0, 0, 2000, 3 * (4 * step + step / 2) + 2 * cy);
  printer.OnPrint(dc.get(), &info);
  const COleDateTime monday = Day(2024, 5, 13);
  for (int i = 0; i < 5; i++) {
    char text[8];
    snprintf(text, sizeof text, "a%d", i);
    CKitAppointment* appointment = Printed(printer, text);
    ASSERT_NE(appointment, nullptr);
    // a0, a1 and a2 fill the three whole lines. a3 would need the remaining half line, so it is
    // expected to be hidden rather than cut, and a4 with it.
    EXPECT_EQ(appointment->IsVisiblePrint(monday), i < 3) << text;
  }
}

TEST_F(PrintWeek, ADualPageHasOneFooterAndTwoHeadersAndRepeatsItself) {
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "meeting");
  Add(Day(2024, 5, 16, 9), Day(2024, 5, 16, 10), "call");
  ctrl.GetCurrentView()->SetDateInterval(Day(2024, 5, 15), Day(2024, 5, 17, 23, 59));
  auto dc = PrinterDC(300, 300);
  CPrintInfo info;
  CKitPlannerPrintDual printer;
  PrintOnce(printer, *dc, info);
  // Copied as the full page before the second OnPrint. The last check compares against it, because
  // the halves are drawn in parts of the page and the caller's rectangle has to come back whole.
  const CRect page = info.m_rectDraw;
  CKitPlannerPrintDay* day = printer.GetDayPrinter();
  CKitPlannerPrintWeek* week = printer.GetWeekPrinter();
  EXPECT_TRUE(printer.GetHeaderRect().IsRectEmpty());
  EXPECT_EQ(printer.GetFooterRect().bottom, page.bottom);
  EXPECT_TRUE(day->GetFooterRect().IsRectEmpty());
  EXPECT_TRUE(week->GetFooterRect().IsRectEmpty());
  EXPECT_FALSE(day->GetHeaderRect().IsRectEmpty());
  EXPECT_FALSE(week->GetHeaderRect().IsRectEmpty());
  // The day printer has the left half and the week printer the right one. Neither header may reach
  // the centre line, and the footer belongs to the dual printer alone, across the bottom.
  EXPECT_LT(day->GetHeaderRect().right, page.CenterPoint().x);
  EXPECT_GT(week->GetHeaderRect().left, page.CenterPoint().x);
  EXPECT_LT(day->GetClientRect().bottom, printer.GetFooterRect().top);

  // A preview repaint: each half lays its pieces out again before it draws.
  const CRect dayClient = day->GetClientRect();
  const CRect weekClient = week->GetClientRect();
  CKitAppointment* meeting = Printed(*week, "meeting");
  ASSERT_NE(meeting, nullptr);
  // A copy and not a reference, since the repaint below computes the piece again and would change
  // a referenced rectangle together with the value it is compared with.
  const CRect weekPiece = meeting->GetRectPrint(Day(2024, 5, 15));
  // Prints again with the same info and without another OnBeginPrinting. Equal rectangles
  // afterwards show that layout starts afresh and does not build on what the first pass left.
  printer.OnPrint(dc.get(), &info);
  EXPECT_EQ(day->GetClientRect(), dayClient);
  EXPECT_EQ(week->GetClientRect(), weekClient);
  EXPECT_EQ(meeting->GetRectPrint(Day(2024, 5, 15)), weekPiece);
  EXPECT_EQ(info.m_rectDraw, page);
}

}  // namespace kitplannerprintweek_test
