// The planner's print base: the size of a screen pixel on paper, the page header and footer,
// one layout per job with every later page drawn from it, the footer's print time in the
// user's locale, the print pieces and occurrences a job leaves behind, and the control's choice
// of printer.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/view.h"
#include "platform/core/locale.h"
#include "plannerprinthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerview.h"
#include "uilib/planner/kitplannerprintday.h"
#include "uilib/planner/kitplannerprintdual.h"
#include "uilib/planner/kitplannerprintmonth.h"
#include "uilib/planner/kitplannerprintweek.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitplannerprint_test {

using plannertest::Day;
using plannertest::PrinterDC;

// A printer that counts its layouts.
class CountingPrint : public CKitPlannerPrint {
  DECLARE_DYNCREATE(CountingPrint)

 public:
  int layouts = 0;
  // Counts and then lays out as usual, so the tests can see how often a job computes its layout
  // without changing the result.
  void AdjustLayout(CDC* dc, CPrintInfo* info) override {
    ++layouts;
    CKitPlannerPrint::AdjustLayout(dc, info);
  }
};
IMPLEMENT_DYNCREATE(CountingPrint, CKitPlannerPrint)

class PlannerPrint : public plannertest::PrintFixture {};

// Measures the font on the given context, so the result is in that printer's units. The previous
// font is put back because the caller's font must not stay selected when it is destroyed.
int FontHeight(CDC& dc, CFont& font) {
  CFont* old = dc.SelectObject(&font);
  TEXTMETRICA tm = {};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  return tm.tmHeight;
}

TEST(PlannerPrintPixel, PrinterUnitsPerScreenPixelRoundAsTheViews) {
  struct Case {
    // The last case divides evenly, 600 / 120 = 5, and shows that the screen's resolution counts
    // as much as the printer's.
    int printer, screen, units;
  } cases[] = {
      {600, 96, 6},    // 6.25
      {300, 96, 3},    // 3.125
      {150, 96, 2},    // 1.5625
      {144, 96, 2},    // exactly 1.5 goes up
      {120, 96, 1},    // 1.25
      {96, 96, 1},     //
      {72, 96, 1},     // 0.75
      {1200, 96, 13},  // 12.5 goes up
      {600, 120, 5},   //
  };
  for (const Case& c : cases)
    EXPECT_EQ(CKitPlannerPrint::PixelUnits(c.printer, c.screen), c.units) << c.printer << "/" << c.screen;
}

TEST_F(PlannerPrint, OnePixelFollowsEachAxisOfThePrinter) {
  struct Case {
    // Width and height come from separate resolutions: at 150 by 600 dpi a pixel is 2 units wide
    // (1.56 rounded) and 6 high (6.25 rounded).
    int dpiX, dpiY, cx, cy;
  } cases[] = {{600, 600, 6, 6}, {300, 300, 3, 3}, {600, 300, 6, 3}, {150, 600, 2, 6}};
  for (const Case& c : cases) {
    auto dc = PrinterDC(c.dpiX, c.dpiY);
    CPrintInfo info;
    CKitPlannerPrint printer;
    printer.OnBeginPrinting(dc.get(), &info, &ctrl);
    EXPECT_EQ(printer.GetOnePixel(), CSize(c.cx, c.cy)) << c.dpiX << "x" << c.dpiY;
  }
}

TEST_F(PlannerPrint, APreviewContextWithoutOutputStillBeginsTheJob) {
  // The print preview hands over a context whose output exists only while it paints.
  auto printerDC = PrinterDC(300, 300);
  CDC preview;
  // Only the attribute side gets a handle, so resolutions can be read while there is nothing to
  // draw on. The assertion below makes sure of that.
  preview.SetAttribDC(printerDC->GetSafeHdc());
  ASSERT_EQ(preview.GetSafeHdc(), nullptr);
  CPrintInfo info;
  CKitPlannerPrint printer;
  printer.OnBeginPrinting(&preview, &info, &ctrl);
  EXPECT_EQ(printer.GetOnePixel(), CSize(3, 3));
  EXPECT_EQ(printer.GetDate(), ctrl.GetDate());
  // The handle belongs to printerDC, so the preview context gives it up before either of them is
  // destroyed.
  preview.ReleaseAttribDC();
}

TEST_F(PlannerPrint, HeaderAndFooterTakeTheirFontsHeightsAndTheGaps) {
  auto dc = PrinterDC(300, 300);
  CPrintInfo info;
  CountingPrint printer;
  PrintOnce(printer, *dc, info);
  const int cx = printer.GetOnePixel().cx;
  const int cy = printer.GetOnePixel().cy;
  ASSERT_EQ(cy, 3);

  // Rebuilds the header's font from the print font, three times as high and bold, to get the
  // expected height independently of the printer.
  LOGFONTA lf = {};
  printer.GetPrintFont().GetLogFont(&lf);
  lf.lfHeight *= 3;
  lf.lfWeight = 700;
  CFont big;
  big.CreateFontIndirect(&lf);
  const int headerText = FontHeight(*dc, big);
  const int footerText = FontHeight(*dc, printer.GetPrintFont());
  // Makes sure the enlarged font really came out larger. Otherwise a header measured with the
  // wrong font could still match.
  ASSERT_GT(headerText, 2 * footerText);

  const CRect& page = info.m_rectDraw;
  // The header is two lines, each with two pixels of space added. With a text height of 100 and cy
  // = 3 that is (100 + 6) * 2 = 212 units.
  EXPECT_EQ(printer.GetHeaderRect(), CRect(page.left, page.top, page.right, page.top + (headerText + 2 * cy) * 2));
  // The footer is one line with four pixels of space: a text height of 40 gives 40 + 12 = 52
  // units. The row height further down follows the same sum.
  EXPECT_EQ(printer.GetFooterRect(), CRect(page.left, page.bottom - footerText - 4 * cy, page.right, page.bottom));
  // Six pixels below the header, six above the footer, and a pixel's margin all round.
  EXPECT_EQ(printer.GetClientRect(), CRect(page.left + cx, printer.GetHeaderRect().bottom + 6 * cy + cy,
                                           page.right - cx, printer.GetFooterRect().top - 6 * cy - cy));
  EXPECT_EQ(printer.GetRowHeight(), footerText + 4 * cy);
}

TEST_F(PlannerPrint, WithoutHeaderAndFooterThePageIsTheDrawingRectangleLessAPixel) {
  auto dc = PrinterDC(600, 600);
  CPrintInfo info;
  CKitPlannerPrint printer;
  // Both switches are set before printing because the layout is computed during the job's first
  // page.
  printer.SetDrawPageHeader(FALSE);
  printer.SetDrawPageFooter(FALSE);
  PrintOnce(printer, *dc, info);
  CRect expected = info.m_rectDraw;
  // At 600 dpi one screen pixel is 6 units, and with no header or footer that margin is all that
  // is taken off.
  expected.DeflateRect(6, 6);
  EXPECT_EQ(printer.GetClientRect(), expected);
  EXPECT_TRUE(printer.GetHeaderRect().IsRectEmpty());
  EXPECT_TRUE(printer.GetFooterRect().IsRectEmpty());
}

TEST_F(PlannerPrint, LaterPagesOfAJobKeepTheFirstLayoutAndShowTheirOwnNumber) {
  auto dc = PrinterDC(300, 300);
  CPrintInfo info;
  CountingPrint printer;
  PrintOnce(printer, *dc, info);
  // Kept as a copy, so it still holds the first layout when the later pages are compared with it.
  const CRect client = printer.GetClientRect();
  EXPECT_EQ(printer.layouts, 1);
  EXPECT_EQ(printer.GetCurrentPage(), 1);

  // A preview repaint with another page number and a smaller drawing rectangle.
  info.m_nCurPage = 2;
  // Shrinking the rectangle makes a second layout visible: had the page been laid out again, the
  // client rectangle would have changed with it.
  info.m_rectDraw.DeflateRect(100, 100);
  printer.OnPrint(dc.get(), &info);
  EXPECT_EQ(printer.layouts, 1);
  EXPECT_EQ(printer.GetClientRect(), client);
  EXPECT_EQ(printer.GetCurrentPage(), 2);

  // A new job lays the page out again.
  printer.OnBeginPrinting(dc.get(), &info, &ctrl);
  printer.OnPrint(dc.get(), &info);
  EXPECT_EQ(printer.layouts, 2);
  EXPECT_NE(printer.GetClientRect(), client);
}

TEST_F(PlannerPrint, OnePageJobWithoutSelectionOrPageNumbers) {
  CPrintInfo info;
  // Starts from a range of nine pages, so the test shows that the printer sets the range itself
  // and does not just find a default of one.
  info.SetMaxPage(9);
  CKitPlannerPrint printer;
  EXPECT_TRUE(printer.OnPreparePrinting(&info));
  EXPECT_EQ(info.GetMinPage(), 1u);
  EXPECT_EQ(info.GetMaxPage(), 1u);
  // Comparing the masked flags with the full mask requires both bits, where a plain nonzero test
  // would accept either.
  EXPECT_EQ(info.m_pPD->m_pd.Flags & (PD_NOSELECTION | PD_NOPAGENUMS), (DWORD)(PD_NOSELECTION | PD_NOPAGENUMS));
  EXPECT_FALSE(printer.OnPreparePrinting(nullptr));
}

TEST_F(PlannerPrint, FooterTimeFollowsTheUsersLocale) {
  auto dc = PrinterDC(300, 300);
  struct Case {
    LCID locale;
    // Both texts show the same moment, noon on 15 May 2024, so they depend on the clock of the
    // test environment as well as on the locale.
    const char* text;
  } cases[] = {{AFX_LCID_EN_US, "5/15/2024 12:00 PM"}, {0x0804, "2024/5/15 12:00"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(AfxSetUserDefaultLocale(c.locale));
    CPrintInfo info;
    CKitPlannerPrint printer;
    printer.OnBeginPrinting(dc.get(), &info, &ctrl);
    EXPECT_EQ(std::string(printer.GetPrintTimeText()), c.text);
  }
  // The default locale belongs to the whole process, so the test ends on a fixed one whatever the
  // order of the cases.
  AfxSetUserDefaultLocale(0x0804);
}

TEST_F(PlannerPrint, ADateWithoutAValidStatusPrintsNothing) {
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_TRUE(CKitPlannerPrint::FormatDate(invalid, "d MMMM yyyy").IsEmpty());
  EXPECT_FALSE(CKitPlannerPrint::FormatDate(Day(2024, 5, 15), "d MMMM yyyy").IsEmpty());
  // A printer that never began a job has no print time to show.
  CKitPlannerPrint printer;
  // The print time is taken when a job begins. Before that there is no valid date, and the text is
  // empty by the same rule as above.
  EXPECT_TRUE(printer.GetPrintTimeText().IsEmpty());
}

TEST_F(PlannerPrint, AJobLeavesNoPiecesAndDeletesItsOccurrences) {
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "stored");
  CKitRecurrenceRuleDaily rule;
  // The series starts two days before the printed day, so the 15th shows a generated occurrence
  // and not the first day of the series.
  rule.SetDateStart(Day(2024, 5, 13));
  rule.SetTimeInterval(COleDateTimeSpan(0, 11, 0, 0), COleDateTimeSpan(0, 12, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto* master = new CKitAppointment;
  master->SetDescription("daily");
  master->SetRecurrence(recurrence);
  ASSERT_TRUE(ctrl.AddAppointment(master, TRUE, FALSE));

  auto dc = PrinterDC(300, 300);
  CPrintInfo info;
  // Made on the heap so that the test decides when the printer ends and can examine the stored
  // appointment afterwards.
  auto* printer = new CKitPlannerPrintDay;
  PrintOnce(*printer, *dc, info);
  CKitAppointment* stored = Printed(*printer, "stored");
  CKitAppointment* occurrence = Printed(*printer, "daily");
  ASSERT_NE(stored, nullptr);
  ASSERT_NE(occurrence, nullptr);
  EXPECT_TRUE(occurrence->IsRecurrenceClone());
  // While the printer lives, the stored appointment carries its place on paper. These checks give
  // the ones after the deletion their meaning.
  EXPECT_FALSE(stored->GetRectPrint(Day(2024, 5, 15)).IsRectEmpty());
  EXPECT_TRUE(stored->IsVisiblePrint(Day(2024, 5, 15)));
  delete printer;  // the occurrence goes with it (the sanitizer sees a leak otherwise)
  // The stored appointment belongs to the control and survives, but without its print rectangle
  // and visibility. The occurrence pointer is dead by now and must not be used.
  EXPECT_TRUE(stored->GetRectPrint(Day(2024, 5, 15)).IsRectEmpty());
  EXPECT_FALSE(stored->IsVisiblePrint(Day(2024, 5, 15)));
}

// ---- The control's choice ---------------------------------------------------------------------------------

class HostPrint : public CKitPlannerPrintMonth {
  // Adds only a runtime class of its own, enough to show that a host's class is chosen over the
  // control's.
  DECLARE_DYNCREATE(HostPrint)
};
IMPLEMENT_DYNCREATE(HostPrint, CKitPlannerPrintMonth)

TEST_F(PlannerPrint, TheControlChoosesThePrinterByViewAndShownDays) {
  struct Case {
    int type;
    // Read for day views only, so the other types carry 0.
    int days;  // shown days of a day view
    CRuntimeClass* given;
    CRuntimeClass* expected;
  } cases[] = {
      {PlannerTypeDay, 1, nullptr, RUNTIME_CLASS(CKitPlannerPrintDay)},
      {PlannerTypeDay, 3, nullptr, RUNTIME_CLASS(CKitPlannerPrintDual)},
      {PlannerTypeWorkWeek, 0, nullptr, RUNTIME_CLASS(CKitPlannerPrintWeek)},
      {PlannerTypeWeek, 0, nullptr, RUNTIME_CLASS(CKitPlannerPrintWeek)},
      {PlannerTypeMonth, 0, nullptr, RUNTIME_CLASS(CKitPlannerPrintMonth)},
      // A host's printer class; a class of another kind is not taken.
      {PlannerTypeDay, 1, RUNTIME_CLASS(HostPrint), RUNTIME_CLASS(HostPrint)},
      {PlannerTypeWeek, 0, RUNTIME_CLASS(CKitPlannerPrint), RUNTIME_CLASS(CKitPlannerPrint)},
      {PlannerTypeMonth, 0, RUNTIME_CLASS(CKitAppointment), RUNTIME_CLASS(CKitPlannerPrintMonth)},
  };
  for (const Case& c : cases) {
    ctrl.SetType(c.type, FALSE);
    if (c.type == PlannerTypeDay)
      ctrl.GetCurrentView()->SetDateInterval(Day(2024, 5, 15), Day(2024, 5, 14 + c.days, 23, 59));
    // The interval ends on day 14 + days, so three days run from the 15th to the 17th. The check
    // confirms this before the printer is chosen by that number.
    ASSERT_TRUE(c.type != PlannerTypeDay || ctrl.GetViewDuration() == c.days);
    CPrintInfo info;
    EXPECT_TRUE(ctrl.OnPreparePrinting(&info, c.given));
    ASSERT_NE(ctrl.GetPrintObject(), nullptr);
    // Compares the exact runtime class, since a kind-of test would also accept a class derived
    // from the expected one.
    EXPECT_EQ(ctrl.GetPrintObject()->GetRuntimeClass(), c.expected) << c.type << " " << c.days;
    EXPECT_EQ(info.GetMaxPage(), 1u);
    // Ending needs no device context. It drops the print object, so each case starts with a fresh
    // choice.
    ctrl.OnEndPrinting(nullptr, &info);
    EXPECT_EQ(ctrl.GetPrintObject(), nullptr);
  }
}

TEST_F(PlannerPrint, TheControlRunsTheJobThroughItsPrinter) {
  Add(Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "meeting");
  auto dc = PrinterDC(300, 300);
  CPrintInfo info;
  // No framework prepares the page here, so the drawing rectangle has to be set before the job
  // lays anything out.
  plannertest::PageRect(*dc, info);
  // Beginning without preparation makes the printer first.
  ctrl.OnBeginPrinting(dc.get(), &info, nullptr);
  ASSERT_NE(ctrl.GetPrintObject(), nullptr);
  // The order is begin, print, end: the client area and the appointments are read after the page
  // is printed and before the end removes the printer that holds them.
  ctrl.OnPrint(dc.get(), &info);
  EXPECT_FALSE(ctrl.GetPrintObject()->GetClientRect().IsRectEmpty());
  ASSERT_EQ(ctrl.GetPrintObject()->GetAppointments().GetSize(), 1);
  ctrl.OnEndPrinting(dc.get(), &info);
  EXPECT_EQ(ctrl.GetPrintObject(), nullptr);
}

// Answers as a user who presses Cancel, without opening a dialog.
INT_PTR CancelPrintDialog(CPrintInfo*, CWnd*) { return IDCANCEL; }

class ViewPrint : public plannertest::PlannerFixture {};

TEST_F(ViewPrint, ACancelledPrintDialogLeavesNoPrintObject) {
  struct HostView : public CKitPlannerManagerView {
    // The view is a local object, so it must not delete itself when its window is destroyed.
    void PostNcDestroy() override {}
  } view;
  ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, AFX_IDW_PANE_FIRST));
  HeadlessRunUntilIdle();
  // The runner is a global setting. It is put back right after the call, before the last checks,
  // so that no later test gets a cancelled dialog.
  AfxSetPrintDialogRunner(CancelPrintDialog);
  CPrintInfo info;
  EXPECT_FALSE(view.OnPreparePrinting(&info));
  AfxSetPrintDialogRunner(nullptr);
  // The framework calls no OnEndPrinting after a failed preparation, so the print object has to be
  // dropped on the way out of OnPreparePrinting.
  EXPECT_EQ(view.GetPlanner().GetPrintObject(), nullptr);
  view.DestroyWindow();
}

}  // namespace kitplannerprint_test
