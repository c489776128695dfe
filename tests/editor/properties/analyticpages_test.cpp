// The definition pages of analytic geometry against a stand-in definition object: the line
// page's forms and limits, units of π, the parameter checks on every exchange, the refusal of a
// curve outside its coordinate area, and the formula curve pages' compiling, checking and
// preview.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/table/transexpr.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "sheet_test_util.h"
#include "standin_owners.h"

namespace analyticpages_test {

namespace {

using namespace proptest;
using AnalyticPagesTest = SheetTest;

std::string Text(CWnd* pPage, int nId) {
  char sz[256] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}
bool Visible(CWnd* pPage, int nId) { return IsWindowVisible(Item(pPage, nId)) != FALSE; }
bool Enabled(CWnd* pPage, int nId) { return IsWindowEnabled(Item(pPage, nId)) != FALSE; }
bool Checked(CWnd* pPage, int nId) { return SendMessageA(Item(pPage, nId), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Click(CWnd* pPage, int nId) { SendMessageA(Item(pPage, nId), BM_CLICK, 0, 0); }

using CLinePage = CPropertyGeometryAnalyticLine;
using CTangentPage = CPropertyGeometryAnalyticTgCtgArctgArcctg;
using CFunctionPage = CPropertyGeometryAnalyticDigitalCurve;

// The line record's defaults.
CAnalyticLinePageRecord DefaultLine() {
  CAnalyticLinePageRecord r;
  r.m_nForm = 0;
  r.m_dP1 = 1;
  r.m_dP2 = 1;
  r.m_dXFrom = r.m_dYFrom = -5;
  r.m_dXTo = r.m_dYTo = 5;
  return r;
}

// Runs the sheet with the steps on its first page; OK is the last step unless bCancel.
INT_PTR RunSheet(CDrawObject& object, std::vector<std::function<void(CWnd*)>> onPage, bool bOkRefused = false) {
  CDlgProperty sheet(&object);
  std::vector<std::function<void()>> steps;
  for (auto& f : onPage) steps.push_back([&sheet, f] { f(sheet.GetPage(0)); });
  steps.push_back([&] { ClickOk(sheet); });
  if (bOkRefused) steps.push_back([&] { ClickCancel(sheet); });
  Steps(steps);
  return sheet.DoModal();
}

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
  CStandInAnalyticDefine<CAnalyticLinePageRecord> line(RUNTIME_CLASS(CLinePage), 6002);
  line.record = DefaultLine();
  line.record.m_nForm = 3;
  line.record.m_dP1 = 1.5;
  line.record.m_dP2 = 2.5;
  line.record.m_dP3 = 3.5;
  line.record.m_dP4 = 4.5;
  std::vector<std::function<void(CWnd*)>> steps;
  for (const auto& f : kForms) {
    steps.push_back([&f](CWnd* p) {
      SCOPED_TRACE(f.nForm);
      Click(p, CLinePage::IDC_LINE_FORM_FIRST + f.nForm);
      EXPECT_EQ(Text(p, CLinePage::IDC_EQUATION), f.pszEquation);
      const int kLabels[4] = {CLinePage::IDC_LABEL_P1, CLinePage::IDC_LABEL_P2, CLinePage::IDC_LABEL_P3,
                              CLinePage::IDC_LABEL_P4};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(p, kLabels[i]), f.pszLabels[i]) << i;
      EXPECT_EQ(Visible(p, CLinePage::IDC_P3), f.bP3);
      EXPECT_EQ(Visible(p, CLinePage::IDC_P4), f.bP4);
      EXPECT_EQ(Enabled(p, CLinePage::IDC_LIMIT_Y), f.bLimitY);
      EXPECT_EQ(Text(p, CLinePage::IDC_P4), "4.5");
    });
  }
  // Form 3 to form 1: two edits hidden, their numbers still go back.
  steps.push_back([](CWnd* p) {
    Click(p, CLinePage::IDC_LINE_FORM_FIRST + 3);
    Click(p, CLinePage::IDC_LINE_FORM_FIRST + 1);
  });
  EXPECT_EQ(RunSheet(line, steps), IDOK);
  EXPECT_EQ(line.record.m_nForm, 1);
  EXPECT_EQ(line.record.m_dP3, 3.5);
  EXPECT_EQ(line.record.m_dP4, 4.5);
}

TEST_F(AnalyticPagesTest, OnlyOneLineLimitIsOn) {
  CStandInAnalyticDefine<CAnalyticLinePageRecord> line(RUNTIME_CLASS(CLinePage), 6002);
  line.record = DefaultLine();
  line.record.m_bLimitY = 1;
  bool bYRangeBefore = false, bXRangeBefore = true, bYAfter = true, bXRangeAfter = false, bYRangeAfter = true;
  EXPECT_EQ(RunSheet(line, {[&](CWnd* p) {
                      bYRangeBefore = Enabled(p, CLinePage::IDC_Y_FROM);
                      bXRangeBefore = Enabled(p, CLinePage::IDC_FROM);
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
  EXPECT_EQ(line.record.m_bLimitX, 1);
  EXPECT_EQ(line.record.m_bLimitY, 0);
}

TEST_F(AnalyticPagesTest, PiUnitsRewriteTheRangeInPlace) {
  EXPECT_EQ(CPropertyGeometryAnalytic::FormatPlain(0), "0");
  EXPECT_EQ(CPropertyGeometryAnalytic::FormatPlain(-0.0000001), "-0");
  EXPECT_EQ(CPropertyGeometryAnalytic::FormatPlain(2.5), "2.5");
  CStandInAnalyticDefine<CAnalyticTgCtgPageRecord> tangent(RUNTIME_CLASS(CTangentPage), 6013);
  tangent.record.m_nForm = 0;
  tangent.record.m_bPiUnits = 1;
  tangent.record.m_dFrom = -5;
  tangent.record.m_dTo = 5;
  tangent.record.m_dPeriodFrom = 1;
  tangent.record.m_dPeriodTo = 2;
  std::vector<std::string> seen;
  auto look = [&](CWnd* p) {
    seen.push_back(Text(p, CTangentPage::IDC_PERIOD_FROM) + " " + Text(p, CTangentPage::IDC_PERIOD_TO));
  };
  EXPECT_EQ(RunSheet(tangent, {[&](CWnd* p) {
                                 Click(p, CTangentPage::IDC_PI_UNITS);  // off: times π
                                 look(p);
                                 Click(p, CTangentPage::IDC_PI_UNITS);  // on: divided by π
                                 look(p);
                                 TypeText(p, CTangentPage::IDC_PERIOD_FROM, "0");
                                 Click(p, CTangentPage::IDC_PI_UNITS);
                                 TypeText(p, CTangentPage::IDC_PERIOD_TO, "31.415927");
                                 Click(p, CTangentPage::IDC_PI_UNITS);
                                 look(p);
                               }}),
            IDOK);
  EXPECT_EQ(seen, (std::vector<std::string>{"3.141593 6.283185", "1 2", "0 10"}));
  EXPECT_EQ(tangent.record.m_dPeriodTo, 10);
  EXPECT_EQ(tangent.record.m_dFrom, -5) << "the range of the function is not converted";
}

TEST_F(AnalyticPagesTest, TangentFormsShowThePeriodRowOnlyForTangentAndCotangent) {
  CStandInAnalyticDefine<CAnalyticTgCtgPageRecord> tangent(RUNTIME_CLASS(CTangentPage), 6013);
  tangent.record.m_nForm = 2;
  std::vector<std::string> seen;
  EXPECT_EQ(RunSheet(tangent, {[&](CWnd* p) {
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
// again on OK until the user mends it.
struct CheckCase {
  const char* name;
  std::function<CStandInOwner*()> make;
  const char* pszMessage;
};

TEST_F(AnalyticPagesTest, ParameterChecksRunWhenThePageIsFilledAndOnOk) {
  std::vector<std::unique_ptr<CStandInOwner>> owners;
  const CheckCase kCases[] = {
      {"hyperbola a = 0",
       [] {
         auto* p = new CStandInAnalyticDefine<CAnalyticHyperbolaPageRecord>(
             RUNTIME_CLASS(CPropertyGeometryAnalyticHyperbola), 6006);
         p->record = {};
         p->record.m_nForm = 0;
         p->record.m_dB = 1;
         return p;
       },
       "参数a不能为0"},
      {"ellipse b = 0",
       [] {
         auto* p = new CStandInAnalyticDefine<CAnalyticEllipsePageRecord>(
             RUNTIME_CLASS(CPropertyGeometryAnalyticEllipse), 6005);
         p->record.m_dA = 4;
         return p;
       },
       "参数b不能为0"},
      {"parabola form 2 p = 0",
       [] {
         auto* p = new CStandInAnalyticDefine<CAnalyticParabolaPageRecord>(
             RUNTIME_CLASS(CPropertyGeometryAnalyticParabola), 6003);
         p->record.m_nForm = 2;
         p->record.m_dP1 = 0;  // h: may be 0
         return p;
       },
       "参数p不能为0"},
      {"exponential base 1",
       [] {
         auto* p = new CStandInAnalyticDefine<CAnalyticExpLogPageRecord>(
             RUNTIME_CLASS(CPropertyGeometryAnalyticExpLog), 6007);
         p->record.m_nForm = 0;
         p->record.m_dBase = 1;
         return p;
       },
       "参数a必须大于0且不等于1"},
      {"exponential A = 0",
       [] {
         auto* p = new CStandInAnalyticDefine<CAnalyticExpLogPageRecord>(
             RUNTIME_CLASS(CPropertyGeometryAnalyticExpLog), 6007);
         p->record.m_nForm = 1;
         p->record.m_dBase = 2;
         p->record.m_dK = 1;
         return p;
       },
       "参数A不能为0"},
      {"sine F = 0",
       [] {
         auto* p = new CStandInAnalyticDefine<CAnalyticSinCosPageRecord>(
             RUNTIME_CLASS(CPropertyGeometryAnalyticSinCos), 6009);
         p->record.m_nForm = 0;
         p->record.m_dA = 1;
         return p;
       },
       "参数F不能为0"},
  };
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CStandInOwner> owner(c.make());
    const size_t nBoxes = boxes->Count();
    size_t nAtFill = 0;
    EXPECT_EQ(RunSheet(*owner, {[&](CWnd*) { nAtFill = boxes->Count(); }}, true), IDCANCEL);
    EXPECT_EQ(nAtFill, nBoxes + 1);
    ASSERT_EQ(boxes->Count(), nBoxes + 2) << "filled and OK";
    EXPECT_EQ(boxes->Last().text, c.pszMessage);
    EXPECT_EQ(owner->nTaken, 0);
  }
}

TEST_F(AnalyticPagesTest, ACurveOutsideItsAreaBringsTheSheetBackWithTheUsersValues) {
  CStandInAnalyticDefine<CAnalyticLinePageRecord> line(RUNTIME_CLASS(CLinePage), 6002);
  line.record = DefaultLine();
  line.inArea = [](const CAnalyticLinePageRecord& r) { return r.m_dP2 < 100; };
  CDlgProperty sheet(&line);
  std::string strAfter;
  Steps({[&] { TypeText(sheet.GetPage(0), CLinePage::IDC_P2, "1000"); }, [&] { ClickOk(sheet); },
         [&] {
           strAfter = Text(sheet.GetPage(0), CLinePage::IDC_P2);
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "您定义的直线不在坐标区域内，请重新设置！");
  EXPECT_EQ(strAfter, "1000");
  EXPECT_EQ(line.record.m_dP2, 1) << "the old record stays";
}

// ---- Formula curves ------------------------------------------------------------------------------

CAnalyticFormulaPageRecord FunctionRecord(const char* pszFormula) {
  CAnalyticFormulaPageRecord r;
  r.m_nForm = 0;
  r.m_dFrom = -5;
  r.m_dTo = 5;
  r.m_strFormula = pszFormula;
  return r;
}

TEST_F(AnalyticPagesTest, CheckingAFormulaPreviewsItWithoutChangingTheCurve) {
  CStandInAnalyticDefine<CAnalyticFormulaPageRecord> curve(RUNTIME_CLASS(CFunctionPage), 6017);
  curve.record = FunctionRecord("");
  CDlgProperty sheet(&curve);
  int nFunctions = 0;
  WORD nPreviewCode = 0;
  CRect rcPreview;
  Steps({[&] {
           CWnd* p = sheet.GetPage(0);
           nFunctions = (int)SendMessageA(Item(p, CFunctionPage::IDC_FUNCTIONS), LB_GETCOUNT, 0, 0);
           TypeText(p, CFunctionPage::IDC_FORMULA, "  sin(x) * 2 ");
           Click(p, CFunctionPage::IDC_CHECK);
         },
         [&] {
           auto* p = static_cast<CFunctionPage*>(sheet.GetPage(0));
           nPreviewCode = p->m_PreviewCurve.m_nCodeLength;
           rcPreview = p->m_rcPreview;
           const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
           std::filesystem::create_directories(dir);
           sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
           EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), (dir + "/sheet_function_curve.png").c_str()));
           EXPECT_EQ(curve.nTaken, 0) << "the curve changes only on OK";
           EXPECT_EQ(curve.record.m_nCodeLength, 0);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nFunctions, 19);
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "方程式正确！");
  EXPECT_NE(nPreviewCode, 0);
  // The preview keeps the system's 7 : 5.
  ASSERT_GT(rcPreview.Height(), 0);
  EXPECT_NEAR((double)rcPreview.Width() / rcPreview.Height(), 7.0 / 5.0, 0.02);
  EXPECT_EQ(curve.record.m_strFormula, "sin(x) * 2") << "stored without the blanks";
  EXPECT_NE(curve.record.m_nCodeLength, 0);
  double y = 0;
  ASSERT_TRUE(CStandInAnalyticPreview::Evaluate(curve.record.m_arrCode, "x", 0.5, y));
  EXPECT_NEAR(y, 2 * std::sin(0.5), 1e-12);
}

TEST_F(AnalyticPagesTest, FormulasThatDoNotCompileKeepTheSheetOpenOnTheirEdit) {
  // After "&x = f(y)" the variable is y: a formula in x does not compile.
  CStandInAnalyticDefine<CAnalyticFormulaPageRecord> curve(RUNTIME_CLASS(CFunctionPage), 6017);
  curve.record = FunctionRecord("x * x");
  std::string strLabel;
  EXPECT_EQ(RunSheet(curve, {[&](CWnd* p) {
                               Click(p, CFunctionPage::IDC_FORM_FIRST + 1);
                               strLabel = Text(p, CFunctionPage::IDC_FORMULA_LABEL) + "|" +
                                          Text(p, CFunctionPage::IDC_RANGE_VARIABLE);
                             }},
                     true),
            IDCANCEL);
  EXPECT_EQ(strLabel, "x = |y");
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().caption, "语法错误");
  EXPECT_FALSE(boxes->Last().text.empty());
  // The same formula in y passes.
  curve.record = FunctionRecord("y * y");
  curve.record.m_nForm = 1;
  EXPECT_EQ(RunSheet(curve, {[](CWnd*) {}}), IDOK);
  EXPECT_EQ(curve.record.m_nForm, 1);
  // An empty formula is refused without a word.
  curve.record = FunctionRecord("   ");
  const size_t nBoxes = boxes->Count();
  EXPECT_EQ(RunSheet(curve, {[](CWnd*) {}}, true), IDCANCEL);
  EXPECT_EQ(boxes->Count(), nBoxes);
}

TEST_F(AnalyticPagesTest, TheParametricPageChecksXFirst) {
  CStandInAnalyticDefine<CAnalyticParametricPageRecord> curve(
      RUNTIME_CLASS(CPropertyGeometryAnalyticEquationCurve), 6017);
  curve.record.m_dFrom = 0;
  curve.record.m_dTo = 6.28;
  curve.record.m_strX = "cos(t) +";
  curve.record.m_strY = "sin(";
  CDlgProperty sheet(&curve);
  HWND hFocus = nullptr, hX = nullptr;
  Steps({[&] { ClickOk(sheet); },
         [&] {
           hFocus = GetFocus();
           hX = Item(sheet.GetPage(0), CPropertyGeometryAnalyticEquationCurve::IDC_X_FORMULA);
           TypeText(sheet.GetPage(0), CPropertyGeometryAnalyticEquationCurve::IDC_X_FORMULA, "cos(t)");
           TypeText(sheet.GetPage(0), CPropertyGeometryAnalyticEquationCurve::IDC_Y_FORMULA, "sin(t)");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(boxes->Count(), 1u) << "only x(t) is reported";
  EXPECT_EQ(hFocus, hX);
  EXPECT_NE(curve.record.m_nXCodeLength, 0);
  EXPECT_NE(curve.record.m_nYCodeLength, 0);
}

TEST_F(AnalyticPagesTest, APreviewFormulaCannotActOnTheProgram) {
  CAnalyticFormulaPageRecord r = FunctionRecord("MessageBox(\"x\", \"y\") + x");
  CVariableArray variables;
  CVariable v("x", CVariable::typeNumber);
  variables.Add(v);
  CTransExpr trans(nullptr, r.m_arrCode);
  trans.m_pVariables = &variables;
  r.m_nCodeLength = CompileCurveExpression(r.m_strFormula, trans);
  ASSERT_NE(r.m_nCodeLength, 0);
  double y = 0;
  EXPECT_FALSE(CStandInAnalyticPreview::Evaluate(r.m_arrCode, "x", 1, y));
  EXPECT_EQ(boxes->Count(), 0u);
}

}  // namespace

}  // namespace analyticpages_test
