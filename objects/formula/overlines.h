// The over and under marks: one one-line slot (full size) with a mark drawn in the margin
// above it (bars, a double bar, an arc, arrows: 1601, 1602, 1610, 1621-1623) or below it
// (1603, 1604, 1631-1633). CDrawObject_Formula_Line_Null (1600) has no margin and no mark.
// A mark's box taller than 25 pixels is shrunk by 12 pixels at its top and at its bottom, so
// that a mark at a large zoom keeps close to the slot.
#pragma once

#include "objects/formula/formula.h"

namespace Gdiplus {
class Graphics;
class Pen;
class Brush;
}  // namespace Gdiplus

// The box a mark is drawn in, from the margin's box in canvas pixels.
CRect ShrinkMarkBox(const CRect& rc);

// The circle of the arc mark over the box (l, t, r, b): the left and top of its bounding
// square, the square's side, and the start and sweep of the arc in degrees (clockwise from
// the positive x axis). False for a box without width or height.
struct tagMarkArc {
  double x, y, side, start, sweep;
};
BOOL ComputeMarkArc(int l, int t, int r, int b, tagMarkArc& arc);

class CDrawObject_Formula_Line_Null : public CDrawObject_Formula_OneArea {
  DECLARE_DYNCREATE(CDrawObject_Formula_Line_Null)
 public:
  int GetObjectType() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetTopMargin() const override;
  int GetBottomMargin() const override;
  // The slot, then the marks in the top and bottom margins' boxes.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;

  // Draw into the top and the bottom margin's box (canvas pixels); nothing here.
  virtual void DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft,
                           int nTop, int nRight, int nBottom);
  virtual void DrawBottomMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft,
                              int nTop, int nRight, int nBottom);
};

// A bar over the slot, across the bottom of the top box.
class CDrawObject_Formula_Line_Top : public CDrawObject_Formula_Line_Null {
  DECLARE_DYNCREATE(CDrawObject_Formula_Line_Top)
 public:
  int GetObjectType() const override;
  int GetTopMargin() const override;
  void DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nTop,
                   int nRight, int nBottom) override;
};

// Two bars, across the top and the bottom of the top box.
class CDrawObject_Formula_Line_Top2 : public CDrawObject_Formula_Line_Top {
  DECLARE_DYNCREATE(CDrawObject_Formula_Line_Top2)
 public:
  int GetObjectType() const override;
  void DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nTop,
                   int nRight, int nBottom) override;
};

// A bar under the slot, across the top of the bottom box.
class CDrawObject_Formula_Line_Bottom : public CDrawObject_Formula_Line_Null {
  DECLARE_DYNCREATE(CDrawObject_Formula_Line_Bottom)
 public:
  int GetObjectType() const override;
  int GetBottomMargin() const override;
  void DrawBottomMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nTop,
                      int nRight, int nBottom) override;
};

class CDrawObject_Formula_Line_Bottom2 : public CDrawObject_Formula_Line_Bottom {
  DECLARE_DYNCREATE(CDrawObject_Formula_Line_Bottom2)
 public:
  int GetObjectType() const override;
  void DrawBottomMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nTop,
                      int nRight, int nBottom) override;
};

// A circular arc through the top box's lower corners whose highest point touches its top.
class CDrawObject_Formula_Line_Arc : public CDrawObject_Formula_Line_Top {
  DECLARE_DYNCREATE(CDrawObject_Formula_Line_Arc)
 public:
  int GetObjectType() const override;
  int GetTopMargin() const override;
  void DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nTop,
                   int nRight, int nBottom) override;
};

// Draws an arrow across the middle of the box with filled heads at the ends asked for.
void DrawMarkArrow(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nTop,
                   int nRight, int nBottom, BOOL bLeftHead, BOOL bRightHead);

#define FORMULA_TOP_ARROW_CLASS(Name)                                                                           \
  class Name : public CDrawObject_Formula_Line_Top {                                                            \
    DECLARE_DYNCREATE(Name)                                                                                     \
   public:                                                                                                      \
    int GetObjectType() const override;                                                                         \
    int GetTopMargin() const override;                                                                          \
    void DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft, int nTop, \
                     int nRight, int nBottom) override;                                                         \
  };

#define FORMULA_BOTTOM_ARROW_CLASS(Name)                                                                        \
  class Name : public CDrawObject_Formula_Line_Bottom {                                                         \
    DECLARE_DYNCREATE(Name)                                                                                     \
   public:                                                                                                      \
    int GetObjectType() const override;                                                                         \
    int GetBottomMargin() const override;                                                                       \
    void DrawBottomMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nLeft,      \
                        int nTop, int nRight, int nBottom) override;                                            \
  };

FORMULA_TOP_ARROW_CLASS(CDrawObject_Formula_Line_TopArrowL)
FORMULA_TOP_ARROW_CLASS(CDrawObject_Formula_Line_TopArrowR)
FORMULA_TOP_ARROW_CLASS(CDrawObject_Formula_Line_TopArrowLR)
FORMULA_BOTTOM_ARROW_CLASS(CDrawObject_Formula_Line_BottomArrowL)
FORMULA_BOTTOM_ARROW_CLASS(CDrawObject_Formula_Line_BottomArrowR)
FORMULA_BOTTOM_ARROW_CLASS(CDrawObject_Formula_Line_BottomArrowLR)
#undef FORMULA_TOP_ARROW_CLASS
#undef FORMULA_BOTTOM_ARROW_CLASS
