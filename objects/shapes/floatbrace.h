// The floating braces (types 2680 to 2685): a closing or opening curly brace, a pair of curly
// braces, a closing or opening round bracket and a pair of round brackets, drawn as free
// shapes over the page with the object's pen only (a fill style has no effect). Points 0 to 3
// are the frame corners; adjust point 4 sets how tall the curls are (and, for the curly
// braces, where the middle stroke runs), point 5 where the point of a single curly brace sits
// or how wide a pair's signs are. The curl of a curly brace stays at least 1 mm tall and at
// most half the distance from its point to either end.
//
// The pairs are hit inside their frame but not between the two signs, so that what lies
// between them can be clicked; the single signs anywhere inside their frame.
#pragma once

#include "objects/shapes/rectshapeobject.h"

enum : int {
  BRACE_TYPE_HUA_RIGHT = 2680,
  BRACE_TYPE_HUA_LEFT = 2681,
  BRACE_TYPE_HUA_LEFTRIGHT = 2682,
  BRACE_TYPE_YUAN_RIGHT = 2683,
  BRACE_TYPE_YUAN_LEFT = 2684,
  BRACE_TYPE_YUAN_LEFTRIGHT = 2685,
};

#define DECLARE_FLOAT_BRACE(Name)                                           \
  class Name : public CDrawObject_Basic_RectShapeObject {                   \
    DECLARE_DYNCREATE(Name)                                                 \
   public:                                                                  \
    Name();                                                                 \
    int GetObjectType() const override;                                     \
    BOOL HitTest(int x, int y) const override;                              \
    void MoveHandle(CDragState& drag, int dx, int dy) override;             \
    void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override; \
    using CDrawObject_Basic_RectShapeObject::Draw;                          \
  };

DECLARE_FLOAT_BRACE(CDrawObject_FloatBlanket_Hua_Right)
DECLARE_FLOAT_BRACE(CDrawObject_FloatBlanket_Hua_Left)
DECLARE_FLOAT_BRACE(CDrawObject_FloatBlanket_Hua_LeftRight)
DECLARE_FLOAT_BRACE(CDrawObject_FloatBlanket_Yuan_Right)
DECLARE_FLOAT_BRACE(CDrawObject_FloatBlanket_Yuan_Left)
DECLARE_FLOAT_BRACE(CDrawObject_FloatBlanket_Yuan_LeftRight)
#undef DECLARE_FLOAT_BRACE
