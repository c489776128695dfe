// The slots of the column arithmetic, division and box-column templates: one line (9812) and
// several lines (9813). They are the formula slots under type ids of their own, which are the
// chunk tags of these slots in a template's stream.
#pragma once

#include "model/objecttypeid.h"
#include "objects/formula/formulaslotareas.h"

enum : LONG {
  FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID = ObjectTypeId::FormulaArithmeticCharPaibanArea,
  FORMULA_ARITHMETIC_LINE_AREA_TYPE_ID = ObjectTypeId::FormulaArithmeticLinePaibanArea,
};

class CFormulaArithmeticCharPaibanArea : public CFormulaCharPaibanArea {
  DECLARE_DYNCREATE(CFormulaArithmeticCharPaibanArea)
 public:
  explicit CFormulaArithmeticCharPaibanArea(CDrawObject* pParent = nullptr);
  int GetObjectType() const override;
};

class CFormulaArithmeticLinePaibanArea : public CFormulaLinePaibanArea {
  DECLARE_DYNCREATE(CFormulaArithmeticLinePaibanArea)
 public:
  explicit CFormulaArithmeticLinePaibanArea(CDrawObject* pParent = nullptr);
  int GetObjectType() const override;
};
