// The curves typed as formulas, plotted on the recording graphics: a function curve sampled over
// the visible argument values only (also as x = f(y)), an empty formula as the constant 0 and a
// failing one as 0 at that sample, the polar unit circle and a polar curve of the second form not
// mirrored, the parametric unit circle but for its short arc, a parameter interval wider than the
// axis drawn whole; chunk 2010 read back with its code unchanged, and stored code that fails the
// check dropped with the text kept, so that the curve draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/analyticpagerecords.h"
#include "model/chunk.h"
#include "model/typetable.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "objects/analytic/analyticformula.h"
#include "objects/table/exprcode.h"
#include "objects/table/transexpr.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"
#include "tests/support/seedcorpus.h"

namespace analyticformula_test {

namespace {

using Preview = CDrawObject_Geometry_Analytic_Coordinate_Preview;
using Define = CDrawObject_Geometry_Analytic_Define;
using FunctionCurve = CDrawObject_Geometry_Analytic_Define_Digital_Curve;
using PolarCurve = CDrawObject_Geometry_Analytic_Define_Polar_Curve;
using ParametricCurve = CDrawObject_Geometry_Analytic_Define_Equation_Curve;

// The formula compiled as the definition pages compile it, with one number variable.
void Compile(CCurveCode& code, const char* pszText, const char* pszVariable) {
  BYTE buffer[256] = {};
  CVariableArray variables;
  CVariable v(pszVariable, CVariable::typeNumber);
  variables.Add(v);
  CTransExpr trans(pszText, buffer);
  trans.m_pVariables = &variables;
  const WORD n = trans.Translate();
  ASSERT_GT(n, 0) << pszText;
  code.Set(n, buffer);
}

// A curve on a default system (70 x 50 mm, 10 mm a unit, ticked to [-3.2, 3.2] x [-2.2, 2.2])
// drawn onto the recording graphics at its top-left corner.
struct Plot {
  Preview system;
  gditest::RecordingGraphics g{400};
  double dPixelsPerUnit = system.ToPixelsF(1000.0);

  std::vector<gditest::DrawnPath> Draw(Define& curve) {
    curve.AppendParent(&system);
    g.Clear();
    curve.PlotAnalyticCurve(&g, &system);
    curve.RemoveParent(&system);
    return g.Strokes();
  }
  // Every point of the strokes in values.
  std::vector<std::pair<double, double>> Values(const std::vector<gditest::DrawnPath>& strokes) const {
    POINT o;
    system.ValueToCanvasPoint(&o, 0, 0);
    std::vector<std::pair<double, double>> out;
    for (const auto& s : strokes)
      for (const POINT& q : s.points) out.push_back({(q.x - o.x) / dPixelsPerUnit, (o.y - q.y) / dPixelsPerUnit});
    return out;
  }
};

// Two pixels in units: the tolerance of a drawn point.
double Tolerance(const Plot& p) { return 2.0 / p.dPixelsPerUnit; }

template <class T>
auto* RecordOf(Define& curve) {
  return dynamic_cast<T*>(curve.m_pArgu);
}

TEST(AnalyticFormulaTest, AFunctionCurveIsSampledOverTheVisibleArgumentsOnly) {
  struct Case {
    const char* name;
    BYTE bXOfY;
    const char* pszText;
    double dLow, dHigh;  // the visible argument values
  };
  const Case kCases[] = {{"y = sin(x)", 0, "sin(x)", -3.2, 3.2}, {"x = sin(y)", 1, "sin(y)", -2.2, 2.2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Plot p;
    FunctionCurve curve;
    auto* r = RecordOf<CAnalyticGeometryArgu_DigitalCurve>(curve);
    r->m_bXOfY = c.bXOfY;
    Compile(r->m_Code, c.pszText, c.bXOfY ? "y" : "x");
    double a, b, v0, v1;
    ASSERT_TRUE(Define::ClipCurveToCoordinateArea(r, &a, &b, &v0, &v1, &p.system));
    EXPECT_DOUBLE_EQ(a, c.dLow);
    EXPECT_DOUBLE_EQ(b, c.dHigh);
    const auto values = p.Values(p.Draw(curve));
    ASSERT_FALSE(values.empty());
    double lo = 1e9, hi = -1e9;
    for (auto [x, y] : values) {
      const double u = c.bXOfY ? y : x, v = c.bXOfY ? x : y;
      EXPECT_NEAR(v, std::sin(u), Tolerance(p)) << "at " << u;
      lo = std::min(lo, u);
      hi = std::max(hi, u);
    }
    EXPECT_NEAR(lo, c.dLow, Tolerance(p));
    EXPECT_NEAR(hi, c.dHigh, Tolerance(p));
  }
}

TEST(AnalyticFormulaTest, NoCodeAndFailingSamplesGiveZero) {
  struct Case {
    const char* name;
    const char* pszText;  // null: no formula at all
  };
  const Case kCases[] = {{"no formula", nullptr}, {"a division by zero everywhere", "1/(x-x)"}, {"a text", "\"x\""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Plot p;
    FunctionCurve curve;
    auto* r = RecordOf<CAnalyticGeometryArgu_DigitalCurve>(curve);
    if (c.pszText != nullptr) {
      r->m_strText = c.pszText;
      Compile(r->m_Code, c.pszText, "x");
    }
    const auto values = p.Values(p.Draw(curve));
    ASSERT_FALSE(values.empty()) << "the curve is drawn through 0";
    for (auto [x, y] : values) EXPECT_NEAR(y, 0, Tolerance(p)) << "at " << x;
  }
  // One failing sample: 0 there, the values on either side as they are.
  FunctionCurve curve;
  auto* r = RecordOf<CAnalyticGeometryArgu_DigitalCurve>(curve);
  Compile(r->m_Code, "1/x", "x");
  double y = 7, unused = 0;
  EXPECT_EQ(r->YOfX(&y, &unused, 0), 1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(r->YOfX(&y, &unused, 0.5), 1);
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_EQ(r->YOfX(&y, &unused, 5.5), 0) << "outside the interval: no value";
}

TEST(AnalyticFormulaTest, ThePolarOneWithThePiFlagDrawsTheUnitCircle) {
  Plot p;
  PolarCurve curve;
  auto* r = RecordOf<CAnalyticGeometryArgu_PolarCurve>(curve);
  EXPECT_FALSE(r->IsXFunctionOfY());
  r->m_bPi = 1;
  r->m_dLow = 0;
  r->m_dHigh = 2;
  Compile(r->m_Code, "1", "w");
  const auto values = p.Values(p.Draw(curve));
  ASSERT_GT(values.size(), 40u);
  bool bQuadrant[4] = {};
  for (auto [x, y] : values) {
    EXPECT_NEAR(std::hypot(x, y), 1, Tolerance(p)) << "(" << x << ", " << y << ")";
    bQuadrant[(x >= 0 ? 0 : 1) + (y >= 0 ? 0 : 2)] = true;
  }
  for (bool b : bQuadrant) EXPECT_TRUE(b) << "the whole circle";
}

TEST(AnalyticFormulaTest, APolarCurveOfTheSecondFormIsNotMirrored) {
  PolarCurve curve;
  auto* r = RecordOf<CAnalyticGeometryArgu_PolarCurve>(curve);
  r->m_nForm = 1;
  r->m_bPi = 1;
  r->m_dLow = 0;
  r->m_dHigh = 2;
  Compile(r->m_Code, "r", "r");
  EXPECT_FALSE(r->IsXFunctionOfY());
  // Radius 0.5 at the angle 0.5 π: straight up, (0, 0.5).
  double y = 0, x = 0;
  ASSERT_EQ(r->YOfX(&y, &x, 0.5), 1);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 0.5, 1e-12);
  // Drawn there, not at its mirror image (0.5, 0): the curve never passes right of the origin
  // below radius 1 (angles up to π).
  Plot p;
  for (auto [px, py] : p.Values(p.Draw(curve))) {
    if (std::hypot(px, py) < 0.9) {
      EXPECT_GE(py, -Tolerance(p)) << "(" << px << ", " << py << ")";
    }
  }
}

TEST(AnalyticFormulaTest, TheParametricCircleLeavesOutTheShortArcAroundMinusOne) {
  Plot p;
  ParametricCurve curve;
  auto* r = RecordOf<CAnalyticGeometryArgu_EquationCurve>(curve);
  EXPECT_FALSE(r->IsXFunctionOfY());
  r->m_dLow = -3;
  r->m_dHigh = 3;
  Compile(r->m_XCode, "cos(t)", "t");
  Compile(r->m_YCode, "sin(t)", "t");
  const auto strokes = p.Draw(curve);
  const auto values = p.Values(strokes);
  ASSERT_GT(values.size(), 40u);
  for (auto [x, y] : values) EXPECT_NEAR(std::hypot(x, y), 1, Tolerance(p));
  // The ends at the angles ±3 are 0.141 from (-1, 0); no segment comes nearer than its ends.
  for (const auto& s : strokes) {
    const auto v = p.Values({s});
    const double mx = (v[0].first + v[1].first) / 2, my = (v[0].second + v[1].second) / 2;
    EXPECT_GT(std::hypot(mx + 1, my), 0.12) << s.Describe();
  }
  // The right half is drawn.
  bool bRight = false;
  for (auto [x, y] : values) bRight = bRight || (x > 0.99 && std::fabs(y) < 0.1);
  EXPECT_TRUE(bRight);
}

TEST(AnalyticFormulaTest, AParameterIntervalWiderThanTheAxisIsDrawnWhole) {
  Plot p;
  ParametricCurve curve;
  auto* r = RecordOf<CAnalyticGeometryArgu_EquationCurve>(curve);
  r->m_dLow = -10;
  r->m_dHigh = 10;
  Compile(r->m_XCode, "t/4", "t");
  Compile(r->m_YCode, "t/10", "t");
  const auto values = p.Values(p.Draw(curve));
  ASSERT_FALSE(values.empty());
  double lo = 1e9, hi = -1e9;
  for (auto [x, y] : values) {
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_NEAR(lo, -2.5, Tolerance(p));
  EXPECT_NEAR(hi, 2.5, Tolerance(p));
  // Cut where the points leave the plotting area: t beyond ±12.8 would lie outside.
  r->m_dLow = -40;
  r->m_dHigh = 40;
  for (auto [x, y] : p.Values(p.Draw(curve))) EXPECT_LE(std::fabs(x), 3.2 + Tolerance(p));
}

TEST(AnalyticFormulaTest, AParameterCurveStandsForTheAreaItsPointsEnclose) {
  // A polar circle of radius 1, and a parametric circle of radius 2 wound round a million times
  // (its outline takes no more points than the frame's rows allow).
  struct Case {
    const char* name;
    double dRadius;
  };
  const Case kCases[] = {{"polar", 1}, {"parametric, wound", 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Preview system;
    std::unique_ptr<Define> curve;
    if (c.dRadius == 1) {
      auto p = std::make_unique<PolarCurve>();
      auto* r = RecordOf<CAnalyticGeometryArgu_PolarCurve>(*p);
      r->m_dLow = 0;
      r->m_dHigh = 2;
      Compile(r->m_Code, "1", "w");
      curve = std::move(p);
    } else {
      auto p = std::make_unique<ParametricCurve>();
      auto* r = RecordOf<CAnalyticGeometryArgu_EquationCurve>(*p);
      r->m_dLow = -1.0e6;
      r->m_dHigh = 1.0e6;
      Compile(r->m_XCode, "2*cos(t)", "t");
      Compile(r->m_YCode, "2*sin(t)", "t");
      curve = std::move(p);
    }
    curve->AppendParent(&system);
    CRgn rgn;
    curve->CreateOutlineRegion(&rgn, nullptr);
    int nInside = 0;
    for (double x = -3.15; x <= 3.15; x += 0.1) {
      for (double y = -2.15; y <= 2.15; y += 0.1) {
        const double d = std::hypot(x, y);
        if (std::fabs(d - c.dRadius) < 0.15) continue;
        POINT q;
        system.ValueToCanvasPoint(&q, x, y);
        EXPECT_EQ(rgn.PtInRegion(q) != FALSE, d < c.dRadius) << "at (" << x << ", " << y << ")";
        nInside += d < c.dRadius ? 1 : 0;
      }
    }
    EXPECT_GT(nInside, 20);
    curve->RemoveParent(&system);
  }
}

// ---- Stored form ----

TEST(AnalyticFormulaTest, ReloadingKeepsTextsAndCodeAndDrawsAlike) {
  Plot p;
  FunctionCurve function;
  auto* f = RecordOf<CAnalyticGeometryArgu_DigitalCurve>(function);
  f->m_bXOfY = 1;
  f->m_strText = "sin(y)*2";
  f->m_dLow = -1.5;
  f->m_dHigh = 2;
  Compile(f->m_Code, "sin(y)*2", "y");
  PolarCurve polar;
  auto* q = RecordOf<CAnalyticGeometryArgu_PolarCurve>(polar);
  q->m_nForm = 1;
  q->m_bPi = 0;
  q->m_strText = "r*2";
  Compile(q->m_Code, "r*2", "r");
  ParametricCurve parametric;
  auto* e = RecordOf<CAnalyticGeometryArgu_EquationCurve>(parametric);
  e->m_strX = "cos(t)";
  e->m_strY = "sin(t)*2";
  Compile(e->m_XCode, "cos(t)", "t");
  Compile(e->m_YCode, "sin(t)*2", "t");
  for (Define* curve : std::initializer_list<Define*>{&function, &polar, &parametric}) {
    SCOPED_TRACE(curve->GetObjectType());
    const auto before = p.Draw(*curve);
    ASSERT_FALSE(before.empty());
    auto back = testsupport::Reloaded(*curve);
    ASSERT_NE(back, nullptr);
    const auto after = p.Draw(*back);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].Describe(), before[i].Describe());
  }
  // Seeds of fuzz_analytic: the kinds 9 to 11, no system body, the record.
  BYTE nKind = 9;
  for (Define* curve : std::initializer_list<Define*>{&function, &polar, &parametric}) {
    CMemFile f;
    curve->m_pArgu->Save(&f);
    std::vector<BYTE> seed = {nKind, 0, 0};
    seed.resize(3 + (size_t)f.GetLength());
    f.SeekToBegin();
    f.Read(seed.data() + 3, (UINT)f.GetLength());
    testsupport::KeepFuzzSeed("fuzz_analytic_seeds", std::string("formula_") + std::to_string(nKind++), seed);
  }
  auto back = testsupport::Reloaded(function);
  const auto* r = RecordOf<CAnalyticGeometryArgu_DigitalCurve>(*back);
  EXPECT_STREQ((LPCSTR)r->m_strText, "sin(y)*2");
  ASSERT_EQ(r->m_Code.m_nLength, f->m_Code.m_nLength);
  EXPECT_EQ(std::vector<BYTE>(r->m_Code.m_pCode, r->m_Code.m_pCode + r->m_Code.m_nLength),
            std::vector<BYTE>(f->m_Code.m_pCode, f->m_Code.m_pCode + f->m_Code.m_nLength));
}

// The stored curve with its code bytes changed in place (the length kept).
std::unique_ptr<Define> WithDamagedCode(const Define& curve, int nCodeLength) {
  std::vector<BYTE> b = testsupport::SavedBody(curve);
  // The code is the only run of its bytes in the body: find it and break its end instruction.
  const auto* f = dynamic_cast<const CAnalyticGeometryArgu_DigitalCurve*>(curve.m_pArgu);
  const BYTE* pCode = f->m_Code.m_pCode;
  auto it = std::search(b.begin(), b.end(), pCode, pCode + nCodeLength);
  EXPECT_NE(it, b.end());
  if (it == b.end()) return nullptr;
  *(it + nCodeLength - 1) = 0xEE;
  std::unique_ptr<Define> p(dynamic_cast<Define*>(CreateObjectByTypeId(curve.GetObjectType())));
  CMemFile file;
  file.Write(b.data(), (UINT)b.size());
  file.SeekToBegin();
  p->Load(&file);
  return p;
}

TEST(AnalyticFormulaTest, StoredCodeThatFailsTheCheckIsDroppedAndTheCurveDrawsNothing) {
  Plot p;
  FunctionCurve curve;
  auto* f = RecordOf<CAnalyticGeometryArgu_DigitalCurve>(curve);
  f->m_strText = "x*x";
  Compile(f->m_Code, "x*x", "x");
  ASSERT_FALSE(p.Draw(curve).empty());
  auto back = WithDamagedCode(curve, f->m_Code.m_nLength);
  ASSERT_NE(back, nullptr);
  const auto* r = RecordOf<CAnalyticGeometryArgu_DigitalCurve>(*back);
  EXPECT_STREQ((LPCSTR)r->m_strText, "x*x") << "the text stays";
  EXPECT_TRUE(r->m_Code.IsEmpty()) << "the code is dropped";
  EXPECT_TRUE(p.Draw(*back).empty()) << "nothing until the page compiles the text again";
}

TEST(AnalyticFormulaTest, ThePagesRecordCarriesTheTextAndTheCompiledCode) {
  CCurveCode code;
  Compile(code, "x+1", "x");
  // A page record is a CObject on the pages; here a record of the test's own.
  struct Page : CObject, CAnalyticFormulaPageRecord {};
  Page page;
  page.m_nForm = 0;
  page.m_strFormula = "x+1";
  page.m_dFrom = -1;
  page.m_dTo = 1;
  page.m_nCodeLength = code.CopyTo(page.m_arrCode, CURVE_CODE_BUFFER);
  CAnalyticGeometryArgu_DigitalCurve r;
  r.FromPage(static_cast<CObject*>(&page));
  double y = 0, unused = 0;
  ASSERT_EQ(r.YOfX(&y, &unused, 0.5), 1);
  EXPECT_DOUBLE_EQ(y, 1.5);
  Page shown;
  r.ToPage(static_cast<CObject*>(&shown));
  EXPECT_EQ(static_cast<CAnalyticFormulaPageRecord&>(shown), static_cast<CAnalyticFormulaPageRecord&>(page));
}

}  // namespace

}  // namespace analyticformula_test
