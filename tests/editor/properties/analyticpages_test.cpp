// The definition pages of analytic geometry on the curves they define, each on a default
// coordinate system: the line page's forms and limits, units of π, the parameter checks on
// every exchange, the refusal of a curve outside the plotting area with its kind's message,
// OK on untouched pages leaving each curve byte for byte; and the formula curve pages'
// compiling, checking and preview on the formula curves.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytic_curves.h"
#include "editor/properties/propertygeometryanalytic.h"
#include "editor/properties/propertygeometryanalyticcurve.h"
#include "objects/table/transexpr.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "sheet_test_util.h"
#include "tests/support/model/object_bytes.h"

namespace analyticpages_test {

namespace {

using namespace proptest;
using AnalyticPagesTest = SheetTest;

// Reads what the control shows at this moment, not the curve's record. The buffer takes 255 bytes
// and the terminator; a longer text would be cut.
std::string Text(CWnd* pPage, int nId) {
  char sz[256] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}
// IsWindowVisible also looks at the parents, so this is true only while the page itself is shown.
// Use it inside a step, when the sheet is up.
bool Visible(CWnd* pPage, int nId) { return IsWindowVisible(Item(pPage, nId)) != FALSE; }
bool Enabled(CWnd* pPage, int nId) { return IsWindowEnabled(Item(pPage, nId)) != FALSE; }
bool Checked(CWnd* pPage, int nId) { return SendMessageA(Item(pPage, nId), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// BM_CLICK makes the button behave as if pressed, so the page gets its BN_CLICKED and updates the
// dependent controls. Setting the check state alone would skip that.
void Click(CWnd* pPage, int nId) { SendMessageA(Item(pPage, nId), BM_CLICK, 0, 0); }

using CLinePage = CPropertyGeometryAnalyticLine;
using CTangentPage = CPropertyGeometryAnalyticTgCtgArctgArcctg;
using CFunctionPage = CPropertyGeometryAnalyticDigitalCurve;

using CDefine = CDrawObject_Geometry_Analytic_Define;

using testsupport::SavedBody;

// A line or a tangent-family curve on a default coordinate system.
struct CLineOnSystem : CCurveOnSystem {
  // The base takes ownership of the new curve and hangs it on its own coordinate system. The
  // record type named in r() must be the one this curve class creates, because record()
  // dereferences the cast unchecked.
  CLineOnSystem() : CCurveOnSystem(new CDrawObject_Geometry_Analytic_Define_Line) {}
  CAnalyticGeometryArgu_Line& r() { return record<CAnalyticGeometryArgu_Line>(); }
};
struct CTangentOnSystem : CCurveOnSystem {
  CTangentOnSystem() : CCurveOnSystem(new CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg) {}
  CAnalyticGeometryArgu_TgCtgArctgArcctg& r() { return record<CAnalyticGeometryArgu_TgCtgArctgArcctg>(); }
};

// Runs the sheet with the steps on its first page; OK is the last step unless bCancel.
INT_PTR RunSheet(CDrawObject& object, std::vector<std::function<void(CWnd*)>> onPage, bool bOkRefused = false) {
  // The sheet and the step list live in this frame and the steps refer to them; that holds because
  // DoModal returns only after the sheet has closed.
  CDlgProperty sheet(&object);
  std::vector<std::function<void()>> steps;
  // The step function is copied into the lambda, while the page is asked for only when the step
  // runs inside the modal loop.
  for (auto& f : onPage) steps.push_back([&sheet, f] { f(sheet.GetPage(0)); });
  steps.push_back([&] { ClickOk(sheet); });
  // A refused OK leaves the sheet open, and without this step DoModal would not return. The caller
  // then sees IDCANCEL, which is how the tests recognise the refusal.
  if (bOkRefused) steps.push_back([&] { ClickCancel(sheet); });
  Steps(steps);
  return sheet.DoModal();
}

// Walks one open page through all five line forms and compares the equation, the four labels and
// the state of the edits with the table, then checks that numbers in hidden edits are still
// written back.
TEST_F(AnalyticPagesTest, LineFormsRewriteLabelsAndKeepTheirNumbers) {
  const struct {
    int nForm;
    const char* pszEquation;
    const char* pszLabels[4];
    bool bP3, bP4, bLimitY;
  } kForms[] = {
      {0, "ax + by + c = 0", {"a =", "b =", "c =", ""}, true, false, true},
      {1, "y = kx + b", {"k =", "b =", "", ""}, false, false, false},
      {2, "y - y0 = k * (x - x0)", {"k  =", "x0 =", "y0 =", ""}, true, false, false},
      {3, "(y - y1) / (y2 - y1) = (x - x1) / (x2 - x1)", {"x1 =", "y1 =", "x2 =", "y2 ="}, true, true, true},
      {4, "x / a + y / b = 1", {"a =", "b =", "", ""}, false, false, true},
  };
  CLineOnSystem line;
  // Starts in the form that shows all four edits, with four different numbers, so that a mixed-up
  // or cleared parameter would show.
  line.r().m_nForm = 3;
  line.r().m_dP1 = 1.5;
  line.r().m_dP2 = 2.5;
  line.r().m_dP3 = 3.5;
  line.r().m_dP4 = 4.5;
  std::vector<std::function<void(CWnd*)>> steps;
  for (const auto& f : kForms) {
    steps.push_back([&f](CWnd* p) {
      SCOPED_TRACE(f.nForm);
      // The form buttons have consecutive ids, so the form number is the offset from the first
      // one; a new form has to keep that order.
      Click(p, CLinePage::IDC_LINE_FORM_FIRST + f.nForm);
      EXPECT_EQ(Text(p, CLinePage::IDC_EQUATION), f.pszEquation);
      const int kLabels[4] = {CLinePage::IDC_LABEL_P1, CLinePage::IDC_LABEL_P2, CLinePage::IDC_LABEL_P3,
                              CLinePage::IDC_LABEL_P4};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(p, kLabels[i]), f.pszLabels[i]) << i;
      EXPECT_EQ(Visible(p, CLinePage::IDC_P3), f.bP3);
      EXPECT_EQ(Visible(p, CLinePage::IDC_P4), f.bP4);
      EXPECT_EQ(Enabled(p, CLinePage::IDC_LIMIT_Y), f.bLimitY);
      // Holds in each form, including those where the edit is hidden: switching hides the control
      // and leaves its text alone.
      EXPECT_EQ(Text(p, CLinePage::IDC_P4), "4.5");
    });
  }
  // Form 3 to form 1: two edits hidden, their numbers still go back.
  steps.push_back([](CWnd* p) {
    Click(p, CLinePage::IDC_LINE_FORM_FIRST + 3);
    Click(p, CLinePage::IDC_LINE_FORM_FIRST + 1);
  });
  EXPECT_EQ(RunSheet(line.curve(), steps), IDOK);
  EXPECT_EQ(line.r().m_nForm, 1);
  // Exact comparison is fine here, since 3.5 and 4.5 have exact binary values and their text gives
  // them back unchanged.
  EXPECT_EQ(line.r().m_dP3, 3.5);
  EXPECT_EQ(line.r().m_dP4, 4.5);
}

TEST_F(AnalyticPagesTest, OnlyOneLineLimitIsOn) {
  CLineOnSystem line;
  line.r().m_bLimitY = 1;
  // Each flag starts as the opposite of what is expected below, so a step that does not run fails
  // the test instead of passing unnoticed.
  bool bYRangeBefore = false, bXRangeBefore = true, bYAfter = true, bXRangeAfter = false, bYRangeAfter = true;
  EXPECT_EQ(RunSheet(line.curve(), {[&](CWnd* p) {
                       bYRangeBefore = Enabled(p, CLinePage::IDC_Y_FROM);
                       bXRangeBefore = Enabled(p, CLinePage::IDC_FROM);
                       // The limit on y came from the record; switching on the one for x must
                       // clear it and swap which pair of range edits is enabled.
                       Click(p, CLinePage::IDC_LIMIT_X);
                       bYAfter = Checked(p, CLinePage::IDC_LIMIT_Y);
                       bXRangeAfter = Enabled(p, CLinePage::IDC_TO);
                       bYRangeAfter = Enabled(p, CLinePage::IDC_Y_TO);
                     }}),
            IDOK);
  EXPECT_TRUE(bYRangeBefore);
  EXPECT_FALSE(bXRangeBefore);
  EXPECT_FALSE(bYAfter);
  EXPECT_TRUE(bXRangeAfter);
  EXPECT_FALSE(bYRangeAfter);
  EXPECT_EQ(line.r().m_bLimitX, 1);
  EXPECT_EQ(line.r().m_bLimitY, 0);
}

TEST_F(AnalyticPagesTest, PiUnitsRewriteTheRangeInPlace) {
  EXPECT_EQ(CPropertyGeometryAnalytic::FormatPlain(0), "0");
  // The value rounds to zero at six decimals but keeps its sign, hence "-0" and not "0".
  EXPECT_EQ(CPropertyGeometryAnalytic::FormatPlain(-0.0000001), "-0");
  EXPECT_EQ(CPropertyGeometryAnalytic::FormatPlain(2.5), "2.5");
  CTangentOnSystem tangent;
  tangent.r().m_nKind = 0;
  tangent.r().m_bPi = 1;
  tangent.r().m_dNumberLow = -5;
  tangent.r().m_dNumberHigh = 5;
  tangent.r().m_dAngleLow = 1;
  tangent.r().m_dAngleHigh = 2;
  std::vector<std::string> seen;
  auto look = [&](CWnd* p) {
    seen.push_back(Text(p, CTangentPage::IDC_PERIOD_FROM) + " " + Text(p, CTangentPage::IDC_PERIOD_TO));
  };
  EXPECT_EQ(RunSheet(tangent.curve(), {[&](CWnd* p) {
                       // The record holds 1 and 2 in units of π, so switching the units off shows
                       // 3.141593 and 6.283185. Switching back divides those rounded texts:
                       // 3.141593 / π is about 1.0000001, which prints as "1" again.
                       Click(p, CTangentPage::IDC_PI_UNITS);  // off: times π
                       look(p);
                       Click(p, CTangentPage::IDC_PI_UNITS);  // on: divided by π
                       look(p);
                       TypeText(p, CTangentPage::IDC_PERIOD_FROM, "0");
                       Click(p, CTangentPage::IDC_PI_UNITS);
                       // Typed while the units are off. Dividing by π gives about 10.0000001,
                       // shown as "10"; together with the 0 typed earlier this makes the last
                       // entry "0 10".
                       TypeText(p, CTangentPage::IDC_PERIOD_TO, "31.415927");
                       Click(p, CTangentPage::IDC_PI_UNITS);
                       look(p);
                     }}),
            IDOK);
  EXPECT_EQ(seen, (std::vector<std::string>{"3.141593 6.283185", "1 2", "0 10"}));
  // Equal to 10 exactly, not just nearly, because OK takes the number from the rounded text on the
  // page and not from the unrounded quotient.
  EXPECT_EQ(tangent.r().m_dAngleHigh, 10);
  EXPECT_EQ(tangent.r().m_dNumberLow, -5) << "the range of the function is not converted";
}

TEST_F(AnalyticPagesTest, TangentFormsShowThePeriodRowOnlyForTangentAndCotangent) {
  CTangentOnSystem tangent;
  tangent.r().m_nKind = 2;
  std::vector<std::string> seen;
  EXPECT_EQ(RunSheet(tangent.curve(), {[&](CWnd* p) {
                       // The order starts on the form already selected and then alternates between
                       // forms without and with the period row, so both hiding and showing are
                       // exercised.
                       for (int nForm : {2, 1, 3, 0}) {
                         Click(p, CTangentPage::IDC_FORM_FIRST + nForm);
                         seen.push_back(Text(p, CTangentPage::IDC_RANGE_VARIABLE) +
                                        (Visible(p, CTangentPage::IDC_PERIOD_FROM) ? "+" : "-"));
                       }
                     }}),
            IDOK);
  EXPECT_EQ(seen, (std::vector<std::string>{"x-", "y+", "x-", "y+"}));
}

// A record whose parameters the page refuses: the message as soon as the page is filled, and
// again on OK until the user mends it; the curve keeps its record.
struct CheckCase {
  const char* name;
  // A factory and not a curve, because each case needs a new one: CCurveOnSystem takes ownership
  // and deletes it at the end of the loop body.
  std::function<CDefine*()> make;
  const char* pszMessage;
};

// Builds the curve with the record its constructor makes and lets the caller change single fields
// of it. The two template arguments must belong together, as the cast is dereferenced unchecked.
// With TRecord given explicitly, the callers' generic lambdas convert to the function type. The
// caller owns the result.
template <class TCurve, class TRecord>
CDefine* MakeCurve(const std::function<void(TRecord&)>& set) {
  auto* p = new TCurve;
  set(*dynamic_cast<TRecord*>(p->m_pArgu));
  return p;
}

TEST_F(AnalyticPagesTest, ParameterChecksRunWhenThePageIsFilledAndOnOk) {
  const CheckCase kCases[] = {
      {"hyperbola a = 0",
       [] {
         return MakeCurve<CDrawObject_Geometry_Analytic_Define_Hyperbola, CAnalyticGeometryArgu_Hyperbola>(
             [](auto& r) { r.m_dA = 0; });
       },
       "参数a不能为0"},
      {"ellipse b = 0",
       [] {
         return MakeCurve<CDrawObject_Geometry_Analytic_Define_Ellipse, CAnalyticGeometryArgu_Ellipse>(
             [](auto& r) { r.m_dB = 0; });
       },
       "参数b不能为0"},
      {"parabola form 2 p = 0",
       [] {
         // Both P1 and P3 are 0, yet the message names p alone: in this form P3 is the parameter
         // that must not vanish.
         return MakeCurve<CDrawObject_Geometry_Analytic_Define_Parabola, CAnalyticGeometryArgu_Parabola>([](auto& r) {
           r.m_nKind = 2;
           r.m_dP1 = 0;  // h: may be 0
           r.m_dP3 = 0;
         });
       },
       "参数p不能为0"},
      {"exponential base 1",
       [] {
         return MakeCurve<CDrawObject_Geometry_Analytic_Define_ExpLog, CAnalyticGeometryArgu_ExpLog>(
             [](auto& r) { r.m_dBase = 1; });
       },
       "参数a必须大于0且不等于1"},
      {"logarithm A = 0",
       [] {
         return MakeCurve<CDrawObject_Geometry_Analytic_Define_ExpLog, CAnalyticGeometryArgu_ExpLog>([](auto& r) {
           r.m_nKind = 1;
           // A valid base, so that the refusal can only come from A.
           r.m_dBase = 2;
           r.m_dA = 0;
         });
       },
       "参数A不能为0"},
      {"sine F = 0",
       [] {
         return MakeCurve<CDrawObject_Geometry_Analytic_Define_SinCos, CAnalyticGeometryArgu_SinCos>(
             [](auto& r) { r.m_dW = 0; });
       },
       "参数F不能为0"},
  };
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CCurveOnSystem on(c.make());
    const std::vector<BYTE> before = SavedBody(on.curve());
    // Boxes pile up over the cases, so each one counts from what was there before it.
    const size_t nBoxes = boxes->Count();
    size_t nAtFill = 0;
    // The step only notes the box count. The first message is already there when it runs, the
    // second comes from OK, and Cancel adds none, which makes nBoxes + 2.
    EXPECT_EQ(RunSheet(on.curve(), {[&](CWnd*) { nAtFill = boxes->Count(); }}, true), IDCANCEL);
    EXPECT_EQ(nAtFill, nBoxes + 1);
    ASSERT_EQ(boxes->Count(), nBoxes + 2) << "filled and OK";
    EXPECT_EQ(boxes->Last().text, c.pszMessage);
    // Comparing the saved bytes covers the whole curve, not just the parameter the case set.
    EXPECT_EQ(SavedBody(on.curve()), before);
  }
}

// A definition that shows nothing in the plotting area: the kind's message, the sheet back with
// what the user typed, and the previous definition in force.
struct OutOfAreaCase {
  const char* name;
  std::function<CDefine*()> make;
  std::function<void(CWnd*)> edit;
  const char* pszMessage;
};

// The parameters in these cases are valid by themselves, so filling the page reports nothing and
// the single box comes from OK. The message must be that of the kind selected on the page.
TEST_F(AnalyticPagesTest, ACurveOutsideThePlottingAreaIsRefusedWithItsKindsMessage) {
  const OutOfAreaCase kCases[] = {
      {"a line x + y + 1000 = 0", [] { return new CDrawObject_Geometry_Analytic_Define_Line; },
       [](CWnd* p) { TypeText(p, CLinePage::IDC_P3, "1000"); }, "您定义的直线不在坐标区域内，请重新设置！"},
      {"a point at (10, 0)", [] { return new CDrawObject_Geometry_Analytic_Define_Point; },
       [](CWnd* p) {
         TypeText(p, CPropertyGeometryAnalyticPoint::IDC_X, "10");
         TypeText(p, CPropertyGeometryAnalyticPoint::IDC_Y, "0");
       },
       "您定义的点坐标不在坐标区域内，请重新设置！"},
      {"a parabola y = x^2 + 5", [] { return new CDrawObject_Geometry_Analytic_Define_Parabola; },
       [](CWnd* p) { TypeText(p, CPropertyGeometryAnalyticParabola::IDC_P3, "5"); },
       "您定义的抛物线不在坐标区域内，请重新设置！"},
      {"a sine moved up, switched to a cosine",
       [] {
         return MakeCurve<CDrawObject_Geometry_Analytic_Define_SinCos, CAnalyticGeometryArgu_SinCos>(
             [](auto& r) { r.m_dK = 1; });
       },
       [](CWnd* p) {
         TypeText(p, CPropertyGeometryAnalyticSinCos::IDC_P4, "5");
         // The stored record is still a sine when OK is pressed. The expected text names the
         // cosine, which shows that the message follows the form chosen on the page.
         Click(p, CPropertyGeometryAnalyticSinCos::IDC_FORM_FIRST + 1);
       },
       "您定义的余弦函数不在坐标区域内，请重新设置！"},
  };
  for (const OutOfAreaCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CCurveOnSystem on(c.make());
    const std::vector<BYTE> before = SavedBody(on.curve());
    const size_t nBoxes = boxes->Count();
    CDlgProperty sheet(&on.curve());
    bool bStillOpen = false;
    Steps({[&] { c.edit(sheet.GetPage(0)); }, [&] { ClickOk(sheet); },
           [&] {
             // The sheet's window still exists after OK, which is the proof of the refusal; the
             // Cancel that follows ends DoModal.
             bStillOpen = sheet.GetSafeHwnd() != nullptr;
             ClickCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(boxes->Count(), nBoxes + 1);
    EXPECT_EQ(boxes->Last().text, c.pszMessage);
    EXPECT_EQ(SavedBody(on.curve()), before) << "the old record stays";
  }
  // The line's typed value is still on the page after the refusal.
  CLineOnSystem line;
  CDlgProperty sheet(&line.curve());
  std::string strAfter;
  // The first OK is refused with 1000 still in the edit. Then 1 is typed over it and the second OK
  // closes the sheet, so DoModal returns IDOK and the record holds 1.
  Steps({[&] { TypeText(sheet.GetPage(0), CLinePage::IDC_P3, "1000"); }, [&] { ClickOk(sheet); },
         [&] {
           strAfter = Text(sheet.GetPage(0), CLinePage::IDC_P3);
           TypeText(sheet.GetPage(0), CLinePage::IDC_P3, "1");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strAfter, "1000");
  EXPECT_EQ(line.r().m_dP3, 1) << "mended, then taken";
}

// ---- Formula curves ------------------------------------------------------------------------------

CAnalyticFormulaPageRecord FunctionRecord(const char* pszFormula) {
  // Form 0 is y = f(x), here over x from -5 to 5. Only the text is set and nothing is compiled, so
  // a test that evaluates the record itself has to compile it first.
  CAnalyticFormulaPageRecord r;
  r.m_nForm = 0;
  r.m_dFrom = -5;
  r.m_dTo = 5;
  r.m_strFormula = pszFormula;
  return r;
}

struct CFunctionOnSystem : CCurveOnSystem {
  // The same class serves both forms: r().YOfX takes the free variable, which is x in form 0 and y
  // in form 1.
  CFunctionOnSystem() : CCurveOnSystem(new CDrawObject_Geometry_Analytic_Define_Digital_Curve) {}
  CAnalyticGeometryArgu_DigitalCurve& r() { return record<CAnalyticGeometryArgu_DigitalCurve>(); }
};

TEST_F(AnalyticPagesTest, CheckingAFormulaPreviewsItWithoutChangingTheCurve) {
  CFunctionOnSystem on;
  on.Define(FunctionRecord(""));
  CDlgProperty sheet(&on.curve());
  int nFunctions = 0;
  bool bPreview = false;
  CRect rcPreview;
  Steps({[&] {
           CWnd* p = sheet.GetPage(0);
           nFunctions = (int)SendMessageA(Item(p, CFunctionPage::IDC_FUNCTIONS), LB_GETCOUNT, 0, 0);
           // The blanks around the formula are deliberate: they must not hinder the check, and the
           // stored text must come without them.
           TypeText(p, CFunctionPage::IDC_FORMULA, "  sin(x) * 2 ");
           Click(p, CFunctionPage::IDC_CHECK);
         },
         [&] {
           auto* p = static_cast<CFunctionPage*>(sheet.GetPage(0));
           bPreview = p->HasPreviewCurve();
           rcPreview = p->m_rcPreview;
           const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
           std::filesystem::create_directories(dir);
           // Paints the sheet and its children at once, so that the picture saved next shows the
           // preview and not a window still waiting for its paint messages.
           sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
           EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), (dir + "/sheet_function_curve.png").c_str()));
           EXPECT_TRUE(on.r().m_Code.IsEmpty()) << "the curve changes only on OK";
           EXPECT_TRUE(on.r().m_strText.IsEmpty());
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nFunctions, 19);
  // One box in all: the check button reports success, and OK on the same formula adds nothing.
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "方程式正确！");
  EXPECT_TRUE(bPreview);
  // The preview keeps the system's 7 : 5.
  ASSERT_GT(rcPreview.Height(), 0);
  EXPECT_NEAR((double)rcPreview.Width() / rcPreview.Height(), 7.0 / 5.0, 0.02);
  EXPECT_STREQ((LPCSTR)on.r().m_strText, "sin(x) * 2") << "stored without the blanks";
  double y = 0, unused = 0;
  // The result 1 goes with a value in the first output; the second output is not looked at here.
  // For x = 0.5 the value is 2 * sin(0.5), about 0.958851.
  ASSERT_EQ(on.r().YOfX(&y, &unused, 0.5), 1);
  EXPECT_NEAR(y, 2 * std::sin(0.5), 1e-12);
}

TEST_F(AnalyticPagesTest, FormulasThatDoNotCompileKeepTheSheetOpenOnTheirEdit) {
  // After "&x = f(y)" the variable is y: a formula in x does not compile.
  CFunctionOnSystem on;
  on.Define(FunctionRecord("x * x"));
  std::string strLabel;
  EXPECT_EQ(RunSheet(on.curve(), {[&](CWnd* p) {
                       // The formula text stays "x * x" while the form changes, so it is OK that
                       // meets a variable the new form does not know.
                       Click(p, CFunctionPage::IDC_FORM_FIRST + 1);
                       strLabel =
                           Text(p, CFunctionPage::IDC_FORMULA_LABEL) + "|" + Text(p, CFunctionPage::IDC_RANGE_VARIABLE);
                     }},
                     true),
            IDCANCEL);
  EXPECT_EQ(strLabel, "x = |y");
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().caption, "语法错误");
  EXPECT_FALSE(boxes->Last().text.empty());
  // The same formula in y passes.
  CAnalyticFormulaPageRecord inY = FunctionRecord("y * y");
  inY.m_nForm = 1;
  // Defines the same curve anew, this time with form 1 and a formula that fits it, so the sheet
  // opens with the right variable from the start.
  on.Define(inY);
  EXPECT_EQ(RunSheet(on.curve(), {[](CWnd* p) { TypeText(p, CFunctionPage::IDC_FORMULA, "y * y + 1"); }}), IDOK);
  EXPECT_EQ(on.r().m_bXOfY, 1);
  double x = 0, unused = 0;
  // With x given as a function of y the argument is y: 2 * 2 + 1 = 5.
  ASSERT_EQ(on.r().YOfX(&x, &unused, 2), 1);
  EXPECT_EQ(x, 5) << "compiled in y";
  // An empty formula is refused without a word.
  on.Define(FunctionRecord("   "));
  const size_t nBoxes = boxes->Count();
  // The empty step leaves the blanks as they are, so OK alone causes the refusal; the unchanged
  // box count shows that it is silent.
  EXPECT_EQ(RunSheet(on.curve(), {[](CWnd*) {}}, true), IDCANCEL);
  EXPECT_EQ(boxes->Count(), nBoxes);
}

TEST_F(AnalyticPagesTest, TheParametricPageChecksXFirst) {
  CCurveOnSystem on(new CDrawObject_Geometry_Analytic_Define_Equation_Curve);
  CAnalyticParametricPageRecord record;
  record.m_dFrom = 0;
  record.m_dTo = 6.28;
  // Both formulas are broken on purpose, so that the number of boxes tells whether checking stops
  // at the first one.
  record.m_strX = "cos(t) +";
  record.m_strY = "sin(";
  on.Define(record);
  CDlgProperty sheet(&on.curve());
  HWND hFocus = nullptr, hX = nullptr;
  Steps({[&] { ClickOk(sheet); },
         [&] {
           // Read before anything is typed, as the refusal has just put the focus on the edit at
           // fault.
           hFocus = GetFocus();
           hX = Item(sheet.GetPage(0), CPropertyGeometryAnalyticEquationCurve::IDC_X_FORMULA);
           TypeText(sheet.GetPage(0), CPropertyGeometryAnalyticEquationCurve::IDC_X_FORMULA, "cos(t)");
           TypeText(sheet.GetPage(0), CPropertyGeometryAnalyticEquationCurve::IDC_Y_FORMULA, "sin(t)");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // Counts over both presses of OK: one box for x(t) from the first, none from the second once
  // both formulas are mended.
  ASSERT_EQ(boxes->Count(), 1u) << "only x(t) is reported";
  EXPECT_EQ(hFocus, hX);
  const auto& r = on.record<CAnalyticGeometryArgu_EquationCurve>();
  EXPECT_FALSE(r.m_XCode.IsEmpty());
  EXPECT_FALSE(r.m_YCode.IsEmpty());
}

TEST_F(AnalyticPagesTest, APreviewFormulaCannotActOnTheProgram) {
  CAnalyticFormulaPageRecord r = FunctionRecord("MessageBox(\"x\", \"y\") + x");
  CVariableArray variables;
  CVariable v("x", CVariable::typeNumber);
  variables.Add(v);
  // The compiler writes into the record's own code array, the one evaluated below, and needs the
  // variable list to know x.
  CTransExpr trans(nullptr, r.m_arrCode);
  trans.m_pVariables = &variables;
  r.m_nCodeLength = CompileCurveExpression(r.m_strFormula, trans);
  // The call to MessageBox does compile, so the refusal tested here belongs to the evaluation: it
  // returns false, and no box has appeared.
  ASSERT_NE(r.m_nCodeLength, 0);
  double y = 0;
  EXPECT_FALSE(EvaluateCurveExpression(r.m_arrCode, r.m_nCodeLength, "x", 1, &y));
  EXPECT_EQ(boxes->Count(), 0u);
}

}  // namespace

}  // namespace analyticpages_test
