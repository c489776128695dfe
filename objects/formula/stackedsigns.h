// Stacked signs: an equals sign, an arrow or a brace with small texts above and below it.
// They keep the stacked fraction's layout and change its parameters and its separator, which
// they draw on the line between the upper and the lower slot.
//   1090 equals; 1081-1083 arrow right (text above, below, both); 1084-1086 arrow left;
//   1087-1089 double-headed arrow; 1091 two harpoons; 1092 two arrows; 1098 over-brace
//   (label above); 1099 under-brace (label below).
#pragma once

#include "objects/formula/fraction.h"

class CDrawObject_Formula_Fenshi_Equal_UpDn : public CDrawObject_Formula_Fenshi {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Equal_UpDn)
 public:
  int GetObjectType() const override;
  BOOL IsUpperSmall() const override;
  BOOL IsLowerSmall() const override;
  int GetLeftPad() const override;
  int GetRightPad() const override;
  void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight,
               int y) override;

  // One shaft from (left, y) to (right, y) with the heads asked for, each nHead pixels long:
  // each head draws its upper and/or lower barb as a triangle outline.
  void DrawArrowLine(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int nLeft, int nRight, int y, BOOL bLeftHead,
                     BOOL bRightHead, BOOL bUpperBarb, BOOL bLowerBarb, int nHead) const;
  // Size (0.01 mm) of the text font before the template's placeholder, 423 when none.
  int GetTextFontHeight() const;
};

class CDrawObject_Formula_Fenshi_Arrow_LR_Up : public CDrawObject_Formula_Fenshi_Equal_UpDn {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_Up)
 public:
  int GetObjectType() const override;
  BOOL HasLowerSlot() const override;
  void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight,
               int y) override;
  // A third of the text font height before the template (0.01 mm).
  virtual int GetArrowHeadLength() const;
  // Which heads the single shaft carries.
  virtual BOOL HasLeftHead() const;
  virtual BOOL HasRightHead() const;
};

#define FORMULA_ARROW_CLASS(Name, Base)                                 \
  class Name : public Base {                                            \
    DECLARE_DYNCREATE(Name)                                             \
   public:                                                              \
    int GetObjectType() const override;                                 \
    BOOL HasUpperSlot() const override;                                 \
    BOOL HasLowerSlot() const override;                                 \
    BOOL HasLeftHead() const override;                                  \
    BOOL HasRightHead() const override;                                 \
  };

FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_R_Up, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_R_Dn, CDrawObject_Formula_Fenshi_Arrow_R_Up)
FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_R_UpDn, CDrawObject_Formula_Fenshi_Arrow_R_Up)
FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_L_Up, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_L_Dn, CDrawObject_Formula_Fenshi_Arrow_L_Up)
FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_L_UpDn, CDrawObject_Formula_Fenshi_Arrow_L_Up)
FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_LR_Dn, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
FORMULA_ARROW_CLASS(CDrawObject_Formula_Fenshi_Arrow_LR_UpDn, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
#undef FORMULA_ARROW_CLASS

// Two shafts: the upper with a right head, the lower with a left head; harpoons (one barb
// each) or, in _UpDn2, full heads.
class CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1 : public CDrawObject_Formula_Fenshi_Arrow_LR_Up {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1)
 public:
  int GetObjectType() const override;
  BOOL HasLowerSlot() const override;
  void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight,
               int y) override;
};

class CDrawObject_Formula_Fenshi_Arrow_LR_UpDn2 : public CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1 {
  DECLARE_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_UpDn2)
 public:
  int GetObjectType() const override;
  void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight,
               int y) override;
};

// Braces: multi-line slots, gap 300, pads 211; the brace's middle line is the text baseline.
#define FORMULA_BRACE_CLASS(Name)                                                                                 \
  class Name : public CDrawObject_Formula_Fenshi {                                                                \
    DECLARE_DYNCREATE(Name)                                                                                       \
   public:                                                                                                        \
    int GetObjectType() const override;                                                                           \
    BOOL IsUpperSmall() const override;                                                                           \
    BOOL IsLowerSmall() const override;                                                                           \
    BOOL IsUpperOneLine() const override;                                                                         \
    BOOL IsLowerOneLine() const override;                                                                         \
    int GetBarGap() const override;                                                                               \
    int GetLeftPad() const override;                                                                              \
    int GetRightPad() const override;                                                                             \
    int GetBaseline(int* pKind) const override;                                                                   \
    void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight, \
                 int y) override;                                                                                 \
  };

// Tip up at the label above, ends turned down.
FORMULA_BRACE_CLASS(CDrawObject_Formula_ShangHuaKuoHao)
// Tip down at the label below, ends turned up.
FORMULA_BRACE_CLASS(CDrawObject_Formula_XiaHuaKuoHao)
#undef FORMULA_BRACE_CLASS
