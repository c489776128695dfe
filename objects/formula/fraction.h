// The fraction templates: two slots around a separator. CDrawObject_Formula_Fenshi (1001)
// stacks the numerator over the denominator with a bar between them and is the base of the
// stacked signs, which change only its parameters and its separator; _Small (1002) makes both
// slots at three fifths of the size; _Xie (1003) and _Xie_Small (1004) put the denominator
// below and right of the numerator with a slanted stroke through the corner; _Xie2 (1005)
// sets them side by side, vertically centred, with a full-height slash between them.
//
// Slot 0 is the upper slot when the kind has one; the lower slot follows.
#pragma once

#include "objects/formula/formula.h"

namespace Gdiplus {
class Pen;
class Brush;
}  // namespace Gdiplus

class CDrawObject_Formula_Fenshi : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  // Kind 1: the middle of the gap (the bar) sits on the middle of the text's ascent.
  int GetBaseline(int* pKind) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;

  virtual BOOL HasUpperSlot() const;
  virtual BOOL HasLowerSlot() const;
  virtual BOOL IsUpperSmall() const;
  virtual BOOL IsLowerSmall() const;
  virtual BOOL IsUpperOneLine() const;
  virtual BOOL IsLowerOneLine() const;
  virtual int GetBarGap() const;
  virtual int GetLeftPad() const;
  virtual int GetRightPad() const;
  // Draws the separator from (left, y) to (right, y), canvas pixels.
  virtual void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft,
                       int nRight, int y);

  // The upper and lower slot, null when the kind has none.
  CPaibanArea* GetUpperSlot() const;
  CPaibanArea* GetLowerSlot() const;

 protected:
  // The stacked set-up: makes the slots; width the wider slot plus the pads, height both
  // slots plus the gap.
  void InitStacked(int nSize);
};

class CDrawObject_Formula_Fenshi_Small : public CDrawObject_Formula_Fenshi {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Small)
 public:
  int GetObjectType() const override;
  BOOL IsUpperSmall() const override;
  BOOL IsLowerSmall() const override;
};

class CDrawObject_Formula_Fenshi_Xie : public CDrawObject_Formula_Fenshi {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Xie)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  int GetLeftPad() const override;
  int GetRightPad() const override;
  void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight,
               int y) override;
};

class CDrawObject_Formula_Fenshi_Xie_Small : public CDrawObject_Formula_Fenshi_Xie {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Xie_Small)
 public:
  int GetObjectType() const override;
  BOOL IsUpperSmall() const override;
  BOOL IsLowerSmall() const override;
};

class CDrawObject_Formula_Fenshi_Xie2 : public CDrawObject_Formula_Fenshi_Xie {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Xie2)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  int GetBaseline(int* pKind) const override;
  // The gap of the moment: a third of the larger of the upper slot's font height and the
  // template's height.
  int GetBarGap() const override;
  void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight,
               int y) override;
};
