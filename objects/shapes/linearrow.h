// The line-shaped block arrows (types 2731 to 2736), placed like lines from their tail (point
// 0) to their tip (point 1). The four band arrows draw their outline along the axis between
// the band edges (points 2 and 3): one head, a head at each end, the plain band, and a head
// with flared, stepped sides. The two variable arrows are drawn, hit and dragged as the plain
// line from point 0 to point 1; their further points are stored and loaded but not used: they
// lie on the tail, follow it, and offer no handle.
#pragma once

#include "objects/shapes/lineshape.h"

enum : int {
  ARROW_TYPE_45SINGLE = 2731,
  ARROW_TYPE_45DOUBLE = 2732,
  ARROW_TYPE_45TAIL = 2733,
  ARROW_TYPE_BLOOM = 2734,
  ARROW_TYPE_VARIABLE1 = 2735,
  ARROW_TYPE_VARIABLE3 = 2736,
};

// In the band arrows' outlines, the head is half the band high (from the axis to an edge) but
// at most 9/20 of the axis long.
#define DECLARE_BAND_ARROW(Name)                                          \
  class Name : public CDrawObject_LineShapeRectObject {                   \
    DECLARE_DYNCREATE(Name)                                               \
   public:                                                                \
    Name();                                                               \
    int GetObjectType() const override;                                   \
    int GetAxisOutline(const POINT* pPoints, POINT* pOut) const override; \
  };

DECLARE_BAND_ARROW(CDrawObject_ArrowEx_45Single)
DECLARE_BAND_ARROW(CDrawObject_ArrowEx_45Double)
DECLARE_BAND_ARROW(CDrawObject_ArrowEx_Bloom)
#undef DECLARE_BAND_ARROW

class CDrawObject_ArrowEx_45Tail : public CDrawObject_LineShapeRectObject {
  DECLARE_DYNCREATE(CDrawObject_ArrowEx_45Tail)
 public:
  CDrawObject_ArrowEx_45Tail();
  int GetObjectType() const override;
};

#define DECLARE_VARIABLE_ARROW(Name)                                \
  class Name : public CDrawObject_LineShapeObject {                 \
    DECLARE_DYNCREATE(Name)                                         \
   public:                                                          \
    Name();                                                         \
    int GetObjectType() const override;                             \
    int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override; \
    void MoveHandle(CDragState& drag, int dx, int dy) override;     \
  };

DECLARE_VARIABLE_ARROW(CDrawObject_ArrowEx_Variable1)
DECLARE_VARIABLE_ARROW(CDrawObject_ArrowEx_Variable3)
#undef DECLARE_VARIABLE_ARROW
