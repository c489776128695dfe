// The bracket and frame templates: one multi-line slot between a left and a right delimiter
// drawn to the full height of the template, inside the left and right margins.
//
// CDrawObject_Formula_Blanket_Null (1201) draws no delimiter and keeps margins of 60 all
// round. CDrawObject_Formula_Blanket_Yuan (1202, parentheses) is the base of every other
// bracket (1203-1228): each names the delimiter of its left and of its right side, and a side
// with a delimiter gets a margin of the larger of 211 and half the slot's context font height
// (0 on a side without one). CDrawObject_Formula_Blanket_Shu (1206, bars) keeps a narrower
// margin, the larger of 105 and a quarter of the font height; its one-sided kin 1221 and 1222
// keep the wide one. The frames 1250-1254 draw all or two sides of a box 100 away from the
// slot. CDrawObject_Formula_Blanket_ZheShuZhe (1229) is the bra-ket: two slots side by side
// on the inline fraction's layout, with angle brackets outside and a bar between them.
#pragma once

#include "objects/formula/formula.h"
#include "objects/formula/fraction.h"

namespace Gdiplus {
class Graphics;
class Pen;
}  // namespace Gdiplus

// The shapes a delimiter can take.
enum class EBracketShape { None, Paren, Square, Curly, Angle, Bar, DoubleBar, Floor, Ceiling };

// A delimiter: its shape and whether it is drawn in its left-side form (opening) or its
// right-side form (closing).
struct tagBracketSide {
  EBracketShape nShape;
  bool bLeftForm;
};

// Draws a delimiter into its box (canvas pixels; top and bottom bound both sides).
void DrawBracketShape(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const tagBracketSide& side, int nLeft,
                      int nTop, int nRight, int nBottom);

class CDrawObject_Formula_Blanket_Null : public CDrawObject_Formula_OneArea {
  DECLARE_DYNCREATE(CDrawObject_Formula_Blanket_Null)
 public:
  int GetObjectType() const override;
  BOOL UsesCharSlot() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetTopMargin() const override;
  int GetBottomMargin() const override;
  // The slot, then the delimiters in the left and right margins' boxes.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;

  // Draws the delimiters: top and bottom of both boxes, the left box's left and right and
  // the right box's left and right, canvas pixels. Nothing here.
  virtual void DrawBrackets(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int nTop, int nBottom, int nLeftL,
                            int nLeftR, int nRightL, int nRightR);
};

class CDrawObject_Formula_Blanket_Yuan : public CDrawObject_Formula_Blanket_Null {
  DECLARE_DYNCREATE(CDrawObject_Formula_Blanket_Yuan)
 public:
  int GetObjectType() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  void DrawBrackets(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int nTop, int nBottom, int nLeftL, int nLeftR,
                    int nRightL, int nRightR) override;

  // The delimiters of the two sides.
  virtual tagBracketSide GetLeftSide() const;
  virtual tagBracketSide GetRightSide() const;

 protected:
  // The margin of a side with a delimiter: the larger of 211 and half the slot's font height.
  int WideMargin() const;
};

#define FORMULA_BRACKET_CLASS(Name)             \
  class Name : public CDrawObject_Formula_Blanket_Yuan { \
    DECLARE_DYNCREATE(Name)                     \
   public:                                      \
    int GetObjectType() const override;         \
    tagBracketSide GetLeftSide() const override;  \
    tagBracketSide GetRightSide() const override; \
  };

FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_Fang)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_Hua)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_Zhe)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_Shu2)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangXia)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangShang)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangFan)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangYuan)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_YuanFang)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_YuanLeft)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_YuanRight)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangLeft)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangRight)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_HuaLeft)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_HuaRight)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_ZheLeft)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_ZheRight)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_ShuLeft)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_ShuRight)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_Shu2Left)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_Shu2Right)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_ShuZhe)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_ZheShu)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangLeft2)
FORMULA_BRACKET_CLASS(CDrawObject_Formula_Blanket_FangRight2)
#undef FORMULA_BRACKET_CLASS

// Bars with the narrow margin: the larger of 105 and a quarter of the slot's font height.
class CDrawObject_Formula_Blanket_Shu : public CDrawObject_Formula_Blanket_Yuan {
  DECLARE_DYNCREATE(CDrawObject_Formula_Blanket_Shu)
 public:
  int GetObjectType() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  tagBracketSide GetLeftSide() const override;
  tagBracketSide GetRightSide() const override;
};

// The bra-ket: slot 0 and slot 1 side by side (both multi-line, full size), pads and gap of
// the smallest of half each slot's font height and 211.
class CDrawObject_Formula_Blanket_ZheShuZhe : public CDrawObject_Formula_Fenshi_Xie2 {
  DECLARE_DYNCREATE(CDrawObject_Formula_Blanket_ZheShuZhe)
 public:
  int GetObjectType() const override;
  BOOL IsUpperOneLine() const override;
  BOOL IsLowerOneLine() const override;
  int GetBarGap() const override;
  int GetLeftPad() const override;
  int GetRightPad() const override;
  void DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nRight,
               int y) override;
};

// Frames: margins of 100 all round; the sides the kind answers are drawn.
class CDrawObject_Formula_Frame : public CDrawObject_Formula_Blanket_Null {
  DECLARE_DYNCREATE(CDrawObject_Formula_Frame)
 public:
  int GetObjectType() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetTopMargin() const override;
  int GetBottomMargin() const override;
  void DrawBrackets(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int nTop, int nBottom, int nLeftL, int nLeftR,
                    int nRightL, int nRightR) override;

  virtual BOOL HasLeftEdge() const;
  virtual BOOL HasTopEdge() const;
  virtual BOOL HasRightEdge() const;
  virtual BOOL HasBottomEdge() const;
};

#define FORMULA_FRAME_CLASS(Name)                  \
  class Name : public CDrawObject_Formula_Frame {  \
    DECLARE_DYNCREATE(Name)                        \
   public:                                         \
    int GetObjectType() const override;            \
    BOOL HasLeftEdge() const override;             \
    BOOL HasTopEdge() const override;              \
    BOOL HasRightEdge() const override;            \
    BOOL HasBottomEdge() const override;           \
  };

FORMULA_FRAME_CLASS(CDrawObject_Formula_Frame_LT)
FORMULA_FRAME_CLASS(CDrawObject_Formula_Frame_RT)
FORMULA_FRAME_CLASS(CDrawObject_Formula_Frame_LB)
FORMULA_FRAME_CLASS(CDrawObject_Formula_Frame_RB)
#undef FORMULA_FRAME_CLASS
