/*
 * Gives the one-line and the multi-line formula slot a variant with a type id of its own. Each
 * constructor only hands the parent on, so the id is all that differs here.
 */
#include "objects/formula/arithmeticslotareas.h"

IMPLEMENT_DYNCREATE(CFormulaArithmeticCharPaibanArea, CFormulaCharPaibanArea)
IMPLEMENT_DYNCREATE(CFormulaArithmeticLinePaibanArea, CFormulaLinePaibanArea)

CFormulaArithmeticCharPaibanArea::CFormulaArithmeticCharPaibanArea(CDrawObject* pParent)
    : CFormulaCharPaibanArea(pParent) {}

int CFormulaArithmeticCharPaibanArea::GetObjectType() const { return FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID; }

CFormulaArithmeticLinePaibanArea::CFormulaArithmeticLinePaibanArea(CDrawObject* pParent)
    : CFormulaLinePaibanArea(pParent) {}

int CFormulaArithmeticLinePaibanArea::GetObjectType() const { return FORMULA_ARITHMETIC_LINE_AREA_TYPE_ID; }
