// The big operators and integrals: a large sign of a symbol font before a body slot, with
// optional limits under it (_Dn), beside it low (_Dn1), over and under it (_UpDn) or beside
// it high and low (_UpDn1). CDrawObject_Formula_Sigma (1400-1404) and its four limit
// variants lay every operator out through PlaceSlots; the other operators (products,
// coproducts, intersections, unions and the integrals, 1410-1572) derive from the Sigma class
// of the same variant and change only the sign's font, text and width ratio.
//
// Slot 0 is the body (full size), slot 1 the lower limit and slot 2 the upper limit (three
// fifths); all are one-line slots. With h the body's height: the sign is GW = ratio × h wide,
// the body stands D(h) = h × (0.8 − 1) × 0.5 (about −0.1 h) lower than the template's top and
// the lower limit E(h) = −1.2 h lower (both truncated).
#pragma once

#include "objects/formula/formula.h"
#include "platform/core/cstring.h"


// D(h) and E(h) as the layout takes them.
int OperatorBodyOffset(int h);
int OperatorLimitOffset(int h);

class CDrawObject_Formula_Sigma : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_Sigma)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  // Kind 3: the body's baseline.
  int GetBaseline(int* pKind) const override;
  // The slots, then the sign, always black, turned with a rotated frame around the text.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;

  virtual CPaibanArea* GetUpperLimitSlot() const;
  virtual CPaibanArea* GetLowerLimitSlot() const;
  // Sets every slot's position relative to the template (the last step of the layout).
  virtual void PlaceSlots();
  // From the template's left edge to the sign's horizontal centre.
  virtual int GetOperatorCentre() const;
  // Sets the face (and charset) of the sign's font; answers the sign's text.
  virtual CString SelectOperatorFont(LOGFONTA& lf) const;
  // The sign's width as a fraction of the body's height.
  virtual double GetSignWidthRatio() const;

  CPaibanArea* GetBody() const { return GetSlot(0); }
  // GW: the sign's width for the body's height.
  int GetSignWidth() const;

 protected:
  // The slot count of the variant.
  virtual int GetExpectedSlotCount() const;
  // Raises the body's width to half and each limit's to a quarter of the font height.
  void RaiseSlotMinimums(BOOL bTemplateFont);
  // The width and height the variant measures.
  virtual void MeasureSize(LONG& nWidth, LONG& nHeight) const;
};

// Lower limit under the sign; the operator column is the wider of the sign and the limit.
class CDrawObject_Formula_Sigma_Dn : public CDrawObject_Formula_Sigma {
  DECLARE_DYNCREATE(CDrawObject_Formula_Sigma_Dn)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  CPaibanArea* GetLowerLimitSlot() const override;
  void PlaceSlots() override;
  int GetOperatorCentre() const override;

  // K: the width of the operator column.
  virtual int GetColumnWidth() const;

 protected:
  int GetExpectedSlotCount() const override;
  void MeasureSize(LONG& nWidth, LONG& nHeight) const override;
};

// Lower limit beside the sign, low.
class CDrawObject_Formula_Sigma_Dn1 : public CDrawObject_Formula_Sigma {
  DECLARE_DYNCREATE(CDrawObject_Formula_Sigma_Dn1)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  CPaibanArea* GetLowerLimitSlot() const override;
  void PlaceSlots() override;

 protected:
  int GetExpectedSlotCount() const override;
  void MeasureSize(LONG& nWidth, LONG& nHeight) const override;
};

// Upper limit over the sign and lower limit under it.
class CDrawObject_Formula_Sigma_UpDn : public CDrawObject_Formula_Sigma_Dn {
  DECLARE_DYNCREATE(CDrawObject_Formula_Sigma_UpDn)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  int GetBaseline(int* pKind) const override;
  CPaibanArea* GetUpperLimitSlot() const override;
  void PlaceSlots() override;
  int GetColumnWidth() const override;

 protected:
  int GetExpectedSlotCount() const override;
  void MeasureSize(LONG& nWidth, LONG& nHeight) const override;
};

// Upper and lower limits beside the sign.
class CDrawObject_Formula_Sigma_UpDn1 : public CDrawObject_Formula_Sigma_Dn1 {
  DECLARE_DYNCREATE(CDrawObject_Formula_Sigma_UpDn1)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int GetBaseline(int* pKind) const override;
  CPaibanArea* GetUpperLimitSlot() const override;
  void PlaceSlots() override;

 protected:
  int GetExpectedSlotCount() const override;
  void MeasureSize(LONG& nWidth, LONG& nHeight) const override;
};

// The other operators: the Sigma layout of their variant with their own sign.
#define FORMULA_OPERATOR_CLASS(Name, Base)                       \
  class Name : public Base {                                     \
    DECLARE_DYNCREATE(Name)                                      \
   public:                                                       \
    int GetObjectType() const override;                          \
    CString SelectOperatorFont(LOGFONTA& lf) const override;     \
    double GetSignWidthRatio() const override;                   \
  };

#define FORMULA_OPERATOR_FAMILY5(Op)                                          \
  FORMULA_OPERATOR_CLASS(Op, CDrawObject_Formula_Sigma)                       \
  FORMULA_OPERATOR_CLASS(Op##_Dn, CDrawObject_Formula_Sigma_Dn)               \
  FORMULA_OPERATOR_CLASS(Op##_Dn1, CDrawObject_Formula_Sigma_Dn1)             \
  FORMULA_OPERATOR_CLASS(Op##_UpDn, CDrawObject_Formula_Sigma_UpDn)           \
  FORMULA_OPERATOR_CLASS(Op##_UpDn1, CDrawObject_Formula_Sigma_UpDn1)

#define FORMULA_OPERATOR_FAMILY3(Op, Base)          \
  FORMULA_OPERATOR_CLASS(Op, Base)                  \
  FORMULA_OPERATOR_CLASS(Op##_Dn, Base##_Dn)        \
  FORMULA_OPERATOR_CLASS(Op##_Dn1, Base##_Dn1)

FORMULA_OPERATOR_FAMILY5(CDrawObject_Formula_ChengJi)
FORMULA_OPERATOR_FAMILY5(CDrawObject_Formula_HunHeJi)
FORMULA_OPERATOR_FAMILY5(CDrawObject_Formula_JiaoJi)
FORMULA_OPERATOR_FAMILY5(CDrawObject_Formula_BingJi)
FORMULA_OPERATOR_FAMILY5(CDrawObject_Formula_Jifen)
FORMULA_OPERATOR_FAMILY3(CDrawObject_Formula_Jifen2, CDrawObject_Formula_Sigma)
FORMULA_OPERATOR_FAMILY3(CDrawObject_Formula_Jifen3, CDrawObject_Formula_Sigma)
FORMULA_OPERATOR_FAMILY3(CDrawObject_Formula_Jifen_O, CDrawObject_Formula_Jifen)
FORMULA_OPERATOR_FAMILY3(CDrawObject_Formula_Jifen_O2, CDrawObject_Formula_Jifen2)
FORMULA_OPERATOR_FAMILY3(CDrawObject_Formula_Jifen_O3, CDrawObject_Formula_Jifen3)
#undef FORMULA_OPERATOR_FAMILY3
#undef FORMULA_OPERATOR_FAMILY5
#undef FORMULA_OPERATOR_CLASS
