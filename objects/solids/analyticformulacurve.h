// The curves typed as formulas on a coordinate system: the function curve y = f(x) or
// x = f(y) (761), the polar curve (762) and the parametric curve (763). They are defined
// curves whose records (analyticformula.h) run the compiled formula once per plotted sample.
// A function curve stands for the area above it in region fills; a polar or parametric curve
// for the area its points enclose.
#pragma once

#include "objects/solids/analyticdefine.h"

#define DECLARE_ANALYTIC_FORMULA_CURVE(Name)                           \
  class Name : public CDrawObject_Geometry_Analytic_Define {           \
    DECLARE_DYNCREATE(Name)                                            \
   public:                                                             \
    Name();                                                            \
    int GetObjectType() const override;                                \
    CRuntimeClass* GetDefinitionPage(UINT* pCaptionId) const override; \
    AnalyticOutline GetOutlineKind() const override;                   \
  };

DECLARE_ANALYTIC_FORMULA_CURVE(CDrawObject_Geometry_Analytic_Define_Digital_Curve)
DECLARE_ANALYTIC_FORMULA_CURVE(CDrawObject_Geometry_Analytic_Define_Polar_Curve)
DECLARE_ANALYTIC_FORMULA_CURVE(CDrawObject_Geometry_Analytic_Define_Equation_Curve)

#undef DECLARE_ANALYTIC_FORMULA_CURVE
