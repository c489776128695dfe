// The division templates as primary-school books print them: the long-division bracket alone
// (1261) or with a quotient above it (1262), the complete long division with its subtraction
// steps (1807) and the short division with its staircase of divisors (1808). Every slot is a
// one-line arithmetic slot. The long and short divisions ask how many steps to prepare (1 to
// 16); Cancel drops the insertion. A loaded one takes its step count from its slots.
//
// Slots of the long division with k steps: 0 the divisor, 1 the quotient, 2 the dividend, then
// for step j 3 + 2j the product subtracted and 4 + 2j the remainder (2k + 3 slots). Of the
// short division: for step j 2j the divisor and 2j + 1 the numbers divided, then the final
// result (2k + 1 slots).
#pragma once

#include "objects/formula/formula.h"

enum : UINT {
  IDS_STEP_COUNT_TITLE = 6150,   // "层数"
  IDS_STEP_COUNT_PROMPT = 6151,  // "请输入层数(&L):"
};
enum : int { DIVISION_MAX_STEPS = 16 };

class CDrawObject_Formula_ChuShi1 : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_ChuShi1)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  int GetBaseline(int* pKind) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;

  virtual int GetLeftMargin() const;
  virtual int GetRightMargin() const;
  virtual int GetRuleGap() const;

  // The bracket in document units: from the rule's left end (x, y0) to its lower end (x2, y1).
  void GetBracket(int& x, int& y0, int& x2, int& y1) const;

 protected:
  virtual int GetQuotientHeight() const;
  virtual int GetSlotsMade() const;
};

class CDrawObject_Formula_ChuShi2 : public CDrawObject_Formula_ChuShi1 {
  DECLARE_DYNCREATE(CDrawObject_Formula_ChuShi2)
 public:
  int GetObjectType() const override;
  int Remeasure() override;
  void LayoutChildren() override;

 protected:
  int GetQuotientHeight() const override;
  int GetSlotsMade() const override;
};

class CDrawObject_Formula_Arithmetic_Division : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_Division)
 public:
  int GetObjectType() const override;
  // Asks the step count, then makes the slots.
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  int GetBaseline(int* pKind) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;

  virtual int GetLeftMargin() const;
  virtual int GetRightMargin() const;
  virtual int GetBracketGap() const;
  virtual int GetRuleGap() const;
  virtual int GetStepGap() const;

  int GetStepCount() const;
  // The y of every rule from the top (document units, relative to the template): the rule
  // over the dividend first, then one above each remainder.
  void GetRuleTops(int* pY) const;
  // The bracket in document units: from the rules' left end (x, y0) to its lower end (x2, y1).
  void GetBracket(int& x, int& y0, int& x2, int& y1) const;

 private:
  int GetA() const;
  int GetD() const;
};

class CDrawObject_Formula_Arithmetic_BriefDivision : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_Arithmetic_BriefDivision)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  int GetBaseline(int* pKind) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;

  virtual int GetLeftMargin() const;
  virtual int GetRightMargin() const;
  virtual int GetBracketGap() const;
  virtual int GetRuleGap() const;
  virtual int GetStepGap() const;

  int GetStepCount() const;
  // E: how far the divisors reach left of their staircase.
  int GetLeftExtent() const;
  // The ascent and descent of step j's row.
  int GetRowAscent(int j) const;
  int GetRowDescent(int j) const;
};
