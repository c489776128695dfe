// CDrawObject_Geometry_Circle_Point (type 501): a point mark that stays on the circle it was
// built on. Placed by a click, it lies on the circle in the click's direction from the
// circle's centre; dragged, it slides along the circle; when the circle is moved or resized
// it keeps its direction from the centre.
#pragma once

#include "objects/shapes/point.h"

class CDrawObject_Geometry_Circle_Point : public CDrawObject_Basic_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Point)
 public:
  CDrawObject_Geometry_Circle_Point();  // a round dot 1 mm wide (2 points)

  int GetObjectType() const override;
  // None: nothing is anchored on the point by snapping.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // The point's centre on the circle in the direction of the click (the rectangle's
  // top-left corner) from the circle's rectangle centre.
  void Recompute() override;
  // The centre alone.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Dragged itself: the dragged centre projected onto the circle (nothing moves on the
  // centre). The circle changed: the same direction from the new centre at the new radius.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
