// OK on a page whose fields the user did not change leaves its object as it was, for every
// page of the dimension marks, header and footer boxes, analytic definitions, meters and
// magnetic fields: also when the page is handed back (another field of it touched and set
// back, say), each untouched field gives the object's own value, not the value as the page
// showed it.
#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/tolvex.h"
#include "tests/support/model/object_bytes.h"
#include "editor/properties/propertyheaderfooter.h"
#include "objects/constructions/dimensionmark.h"
#include "objects/geometry/headerfooterbox.h"
#include "objects/physics/magneticcirclefield.h"
#include "objects/physics/magneticfield.h"
#include "objects/table/transexpr.h"
#include "platform/core/file.h"
#include "sheet_test_util.h"
#include "analytic_curves.h"
#include "meter_page_objects.h"

namespace untouchedpages_test {

namespace {

using testsupport::SavedBody;

using namespace proptest;
using UntouchedPagesTest = SheetTest;

// Runs the object's sheet: every page shown; when bHandBack, every page counts as changed, so
// that each is exchanged and handed back.
void OkOnEveryPage(CDrawObject& object, bool bHandBack) {
  CDlgProperty sheet(&object);
  std::vector<std::function<void()>> steps;
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    steps.push_back([&sheet, i, bHandBack] {
      sheet.SetActivePage(i);
      if (bHandBack) static_cast<CObjectPerpertySheet*>(sheet.GetPage(i))->SetPageChanged();
    });
  steps.push_back([&] { ClickOk(sheet); });
  Steps(steps);
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

// A defined curve on a default coordinate system, its definition from the page record.
template <class TCurve, class TRecord>
void ExpectCurveUntouched(const char* pszName, const TRecord& record) {
  for (bool bHandBack : {false, true}) {
    SCOPED_TRACE(std::string(pszName) + (bHandBack ? " handed back" : " skipped"));
    CCurveOnSystem on(new TCurve);
    on.Define(record);
    on.curve().m_LineStyle.m_nWidth = 37;
    const std::vector<BYTE> before = SavedBody(on.curve());
    OkOnEveryPage(on.curve(), bHandBack);
    EXPECT_EQ(SavedBody(on.curve()), before);
  }
}

template <class TCurve, class TRecord>
void ExpectFormulaUntouched(const char* pszName, const TRecord& record) {
  for (bool bHandBack : {false, true}) {
    SCOPED_TRACE(std::string(pszName) + (bHandBack ? " handed back" : " skipped"));
    CCurveOnSystem on(new TCurve);
    on.Define(record);
    const std::vector<BYTE> before = testsupport::SavedBody(on.curve());
    OkOnEveryPage(on.curve(), bHandBack);
    EXPECT_EQ(testsupport::SavedBody(on.curve()), before);
  }
}

// An object set up by setUp, its stored body before and after OK on every page.
template <class T>
void ExpectBytesUntouched(const char* pszName, const std::function<void(T&)>& setUp) {
  for (bool bHandBack : {false, true}) {
    SCOPED_TRACE(std::string(pszName) + (bHandBack ? " handed back" : " skipped"));
    T object;
    setUp(object);
    const std::vector<BYTE> before = SavedBody(object);
    OkOnEveryPage(object, bHandBack);
    EXPECT_EQ(SavedBody(object), before);
  }
}

TEST_F(UntouchedPagesTest, OkOnAnUntouchedPageLeavesTheObjectAsItWas) {
  // The real marks, every one of their five pages, byte for byte as they store themselves.
  for (bool bVertical : {false, true}) {
    for (bool bHandBack : {false, true}) {
      SCOPED_TRACE(std::string(bVertical ? "vertical dimension" : "dimension") +
                   (bHandBack ? " handed back" : " skipped"));
      std::unique_ptr<CDrawObject_Geometry_Dimension_Horz> pMark(bVertical ? new CDrawObject_Geometry_Dimension_Vert
                                                                           : new CDrawObject_Geometry_Dimension_Horz);
      pMark->m_nPlacement = bVertical ? 0 : 1;
      pMark->m_nTextPosition = bVertical ? 2 : 3;
      const WORD d[4] = {29, 1000, 1, 333};
      std::copy(d, d + 4, pMark->m_arrDistances);
      pMark->m_EndLineStyle.m_nWidth = 37;
      pMark->m_ArrowStyle.m_nLength = 333;
      const std::vector<BYTE> before = SavedBody(*pMark);
      OkOnEveryPage(*pMark, bHandBack);
      EXPECT_EQ(SavedBody(*pMark), before);
    }
  }
  for (BYTE nKind : {0, 1, 4}) {
    ExpectBytesUntouched<CDrawObject_Physics_MagneticField_In>("magnetic field", [nKind](auto& field) {
      field.m_nKind = nKind;
      field.m_nMarkSize = 333;
      field.m_nSpacing = 1234;
    });
  }
  ExpectBytesUntouched<CDrawObject_Physics_MagneticCircleField_In>("circular magnetic field", [](auto& field) {
    field.m_nKind = 1;
    field.m_nMarkSize = 12;
    field.m_nSpacing = 51;
  });
  ExpectBytesUntouched<CDrawObject_Physics_Electrics_ArcMeter>("arc meter", [](auto& meter) {
    SetUpArcMeter(meter);
    meter.m_Meter.scales[METER_OUTER].fStart = 0.123456789f;
    meter.m_Meter.scales[METER_OUTER].fIncrement = 1234567.8f;
    meter.m_Meter.scales[METER_OUTER].nLabelSize = 21;  // 10.5 points: the list names it 五号
    meter.m_Meter.scales[METER_INNER].nLabelSize = 0;
    meter.m_Meter.scales[METER_INNER].nMajorHeight = 29;
    meter.m_Meter.nLinesBetween = METER_LINES_MINOR;
  });
  ExpectBytesUntouched<CDrawObject_Physics_Electrics_Meter_Dial>("dial meter", [](auto& dial) {
    SetUpDial(dial);
    dial.m_pPoints[1] = POINT{3271, 3999};  // directions that are no whole hundredth of a degree
    dial.m_pPoints[2] = POINT{6733, 4001};
    dial.m_nUnit = 1234;
  });

  CAnalyticPointPageRecord point;
  point.m_dX = 1.0 / 3.0;
  point.m_dY = 2;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_Point>("point", point);
  CAnalyticLinePageRecord line;
  line.m_nForm = 2;
  line.m_dP1 = std::numbers::pi;
  line.m_dP3 = -0.1;
  line.m_bLimitX = 1;
  line.m_dXFrom = -5;
  line.m_dXTo = 5;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_Line>("line", line);
  CAnalyticParabolaPageRecord parabola;
  parabola.m_nForm = 3;
  parabola.m_dP3 = std::numbers::sqrt2;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_Parabola>("parabola", parabola);
  CAnalyticEllipsePageRecord ellipse;
  ellipse.m_dA = 4;
  ellipse.m_dB = 2.0 / 3.0;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_Ellipse>("ellipse", ellipse);
  CAnalyticHyperbolaPageRecord hyperbola;
  hyperbola.m_nForm = 1;
  hyperbola.m_dA = hyperbola.m_dB = 1;
  hyperbola.m_dFrom = -5;
  hyperbola.m_dTo = 5;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_Hyperbola>("hyperbola", hyperbola);
  CAnalyticExpLogPageRecord expLog;
  expLog.m_nForm = 1;
  expLog.m_dCoefficient = 1;
  expLog.m_dBase = std::numbers::e;  // 16 significant digits: more than the edit shows
  expLog.m_dK = 1;
  expLog.m_dFrom = -2;
  expLog.m_dTo = 2;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_ExpLog>("logarithm", expLog);
  CAnalyticSinCosPageRecord sine;
  sine.m_nForm = 0;
  sine.m_bPiUnits = 1;
  sine.m_dA = sine.m_dF = 1;
  sine.m_dTo = 2;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_SinCos>("sine", sine);
  CAnalyticArcsinArccosPageRecord arcsine;
  arcsine.m_nForm = 1;
  arcsine.m_bPiUnits = 1;
  arcsine.m_dFrom = -1;
  arcsine.m_dTo = 1;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_AsinAcos>("arccosine", arcsine);
  CAnalyticTgCtgPageRecord tangent;
  tangent.m_nForm = 0;
  tangent.m_bPiUnits = 1;
  tangent.m_dFrom = -5;
  tangent.m_dTo = 5;
  tangent.m_dPeriodFrom = -0.5;
  tangent.m_dPeriodTo = 0.5;
  ExpectCurveUntouched<CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg>("tangent", tangent);
}

// The formula curves hand back their text and code: the code is compiled again from the same
// text, which gives the same bytes.
TEST_F(UntouchedPagesTest, OkOnAnUntouchedFormulaPageKeepsTextAndCode) {
  CVariableArray variables;
  CVariable v("x", CVariable::typeNumber);
  variables.Add(v);
  CAnalyticFormulaPageRecord function;
  function.m_nForm = 0;
  function.m_dFrom = -5;
  function.m_dTo = 5;
  function.m_strFormula = "x * x - 1";
  CTransExpr trans(nullptr, function.m_arrCode);
  trans.m_pVariables = &variables;
  function.m_nCodeLength = CompileCurveExpression(function.m_strFormula, trans);
  ASSERT_NE(function.m_nCodeLength, 0);
  ExpectFormulaUntouched<CDrawObject_Geometry_Analytic_Define_Digital_Curve>("function", function);
}

TEST_F(UntouchedPagesTest, OkOnAnUntouchedHeaderFooterPageLeavesTheBoxAsItWas) {
  CTolvex doc(nullptr, 0, 0, 800, 600);
  for (CItemDescr& level : doc.GetStyles().LevelItems()) level.m_nKind = 255;
  doc.GetStyles().LevelItems()[2].m_nKind = 0;
  doc.GetStyles().LevelItems()[6].m_nKind = 1;
  for (bool bHandBack : {false, true}) {
    SCOPED_TRACE(bHandBack);
    auto* pBox = new CDrawObject_Geometry_HeaderFooterBox;
    pBox->m_pParent = &doc;
    doc.m_arrFrontObjects.Add(pBox);
    pBox->m_bFirstPage = 0;
    pBox->m_bRelatedToHeading = 1;
    pBox->m_nHeadingLevel = 6;  // the second heading, which the list does not open on
    const std::vector<BYTE> before = SavedBody(*pBox);
    OkOnEveryPage(*pBox, bHandBack);
    EXPECT_EQ(SavedBody(*pBox), before);
  }
}

}  // namespace

}  // namespace untouchedpages_test
