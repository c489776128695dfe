/*
 * Gives the three formula curve classes their members through one macro; they differ only in the
 * record, type id, definition page and outline kind passed to it. Everything else comes from the
 * shared base class, to which each default constructor hands a new record of its kind.
 */
#include "objects/solids/analyticformulacurve.h"

#include "model/objecttypeid.h"
#include "objects/solids/analyticformula.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Digital_Curve, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Polar_Curve, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Equation_Curve, CDrawObject_Geometry_Analytic_Define)

namespace {

constexpr UINT kFormulaCurveCaption = 9806;  // "方程"

}  // namespace

// The page is looked up by name at run time, so the compiler does not catch a misspelt pszPage. A
// null pCaptionId skips the caption, which is the same for the three curves.
#define IMPLEMENT_ANALYTIC_FORMULA_CURVE(Name, Record, nType, pszPage, nOutline) \
  Name::Name() : CDrawObject_Geometry_Analytic_Define(new Record) {}             \
  int Name::GetObjectType() const { return nType; }                              \
  CRuntimeClass* Name::GetDefinitionPage(UINT* pCaptionId) const {               \
    if (pCaptionId != nullptr) *pCaptionId = kFormulaCurveCaption;               \
    return CRuntimeClass::FromName(pszPage);                                     \
  }                                                                              \
  AnalyticOutline Name::GetOutlineKind() const { return nOutline; }

// The header declares these classes with a macro of its own, so a member added to one macro has to
// be added to the other.
IMPLEMENT_ANALYTIC_FORMULA_CURVE(CDrawObject_Geometry_Analytic_Define_Digital_Curve, CAnalyticGeometryArgu_DigitalCurve,
                                 ObjectTypeId::Geometry_Analytic_Define_Digital_Curve,
                                 "CPropertyGeometryAnalyticDigitalCurve", ANALYTIC_OUTLINE_ABOVE_CURVE)
IMPLEMENT_ANALYTIC_FORMULA_CURVE(CDrawObject_Geometry_Analytic_Define_Polar_Curve, CAnalyticGeometryArgu_PolarCurve,
                                 ObjectTypeId::Geometry_Analytic_Define_Polar_Curve,
                                 "CPropertyGeometryAnalyticPolarCurve", ANALYTIC_OUTLINE_ARC_AND_CHORD)
IMPLEMENT_ANALYTIC_FORMULA_CURVE(CDrawObject_Geometry_Analytic_Define_Equation_Curve,
                                 CAnalyticGeometryArgu_EquationCurve,
                                 ObjectTypeId::Geometry_Analytic_Define_Equation_Curve,
                                 "CPropertyGeometryAnalyticEquationCurve", ANALYTIC_OUTLINE_ARC_AND_CHORD)

#undef IMPLEMENT_ANALYTIC_FORMULA_CURVE
