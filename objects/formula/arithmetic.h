// The column arithmetic templates: the numbers of a written calculation stacked in rows,
// right-aligned so that their digits stand in columns, the operator sign left of its row and
// ruled lines between operands and results. Every row is an arithmetic slot (one line, or
// several lines for the first operand of the additions); lines of a multi-line row are the row
// gap apart.
//
// A kind is told by its row layout, a text of rows and the gaps between them: 'M' a
// multi-line row, 'C' a one-line row, 'r' the row gap, 'g' the rule gap (a rule runs through
// its middle). The template's stream is the template body alone: one slot per row.
#pragma once

#include "objects/formula/formula.h"

class CDrawObject_Formula_Arithmetic_General_TwoNumber : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_General_TwoNumber)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  // Kind 3: the first baseline of the operator row.
  int GetBaseline(int* pKind) const override;
  // The rule above the result row (for the template without result, 75 above the bottom).
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  // The row gap.
  int GetTemplateGap() const override;
  // As many slots as rows, each of its row's kind.
  BOOL HasValidSlots() const override;

  virtual int GetLeftMargin() const;
  virtual int GetRightMargin() const;
  virtual int GetRuleGap() const;
  virtual int GetRowGap() const;
  virtual int GetOperatorRow() const;
  // -1: no result row.
  virtual int GetResultRow() const;

  // Rows and gaps from top to bottom (see above).
  virtual const char* GetRowLayout() const;
  int GetRowCount() const;
  // The gap below row i (0 below the last row unless the layout ends with a gap).
  int GetGapBelow(int i) const;
  // H: the height of the operator font, the size of the operator row's first character.
  int GetOperatorFontHeight() const;
  // The sum of the row heights and every gap.
  int MeasureHeight() const;
  // The y of row i from the template's top.
  int RowTop(int i) const;
  // Height of the result row, 0 without one.
  int ResultRowHeight() const;

 protected:
  // Creates the rows at the size; answers the first row.
  CPaibanArea* CreateRows(int nSize);
  // The sign centred on x, its text bottom at y (document units).
  void DrawSign(Gdiplus::Graphics* pGraphics, const WCHAR* pszSign, int x, int y) const;
};

class CDrawObject_Formula_Arithmetic_General_TwoNumber_NoResult
    : public CDrawObject_Formula_Arithmetic_General_TwoNumber {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_General_TwoNumber_NoResult)
 public:
  int GetObjectType() const override;
  int GetResultRow() const override;
  const char* GetRowLayout() const override;
};

class CDrawObject_Formula_Arithmetic_Addition_TwoNumber : public CDrawObject_Formula_Arithmetic_General_TwoNumber {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_Addition_TwoNumber)
 public:
  int GetObjectType() const override;
  // H + 280: room for the sign.
  int GetLeftMargin() const override;
  // After the rule, the sign beside the operator row.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  virtual const WCHAR* GetOperatorSign() const;
};

class CDrawObject_Formula_Arithmetic_Addition_TriNumber : public CDrawObject_Formula_Arithmetic_Addition_TwoNumber {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_Addition_TriNumber)
 public:
  int GetObjectType() const override;
  int GetOperatorRow() const override;
  int GetResultRow() const override;
  const char* GetRowLayout() const override;
};

class CDrawObject_Formula_Arithmetic_Subtration_TwoNumber : public CDrawObject_Formula_Arithmetic_Addition_TwoNumber {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_Subtration_TwoNumber)
 public:
  int GetObjectType() const override;
  const WCHAR* GetOperatorSign() const override;
};

class CDrawObject_Formula_Arithmetic_Multiplication_OneDigit
    : public CDrawObject_Formula_Arithmetic_Addition_TwoNumber {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_Multiplication_OneDigit)
 public:
  int GetObjectType() const override;
  const WCHAR* GetOperatorSign() const override;
};

// Two factors, the partial products between two rules, the result: the factor rows keep room
// for the sign on their left even when the products are wider.
class CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit
    : public CDrawObject_Formula_Arithmetic_Multiplication_OneDigit {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  int GetLeftMargin() const override;
  int GetResultRow() const override;
  const char* GetRowLayout() const override;
};

class CDrawObject_Formula_Arithmetic_Multiplication_TriDigit
    : public CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_Multiplication_TriDigit)
 public:
  int GetObjectType() const override;
  int GetResultRow() const override;
  const char* GetRowLayout() const override;
};
