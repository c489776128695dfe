// CDrawObject_Geometry_Point2_Ellipse (type 304): the ellipse whose major axis runs between two
// selected points (points 3 and 1, the centre 4 their midpoint) and whose minor axis is at
// first half as long. Its own handles are the minor axis's ends (points 0 and 2) and, in arc
// mode, the arc ends 5 and 6. When a point moves, the ellipse keeps the ratio of its axes and
// the arc ends keep their directions from the major axis.
#pragma once

#include "objects/shapes/ellipse.h"

class CDrawObject_Geometry_Point2_Ellipse : public CDrawObject_Basic_Ellipse {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point2_Ellipse)
 public:
  CDrawObject_Geometry_Point2_Ellipse();  // 7 points, 40 x 25 mm

  int GetObjectType() const override;
  void Recompute() override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Dragged itself: handle 0 moves point 0, 1 point 2, 2 point 5 and 3 point 6, as the
  // ellipse drags them. A point changed: the ellipse laid on the points again.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // Following a point, the ellipse is laid anew in document coordinates, not in the frame of
  // its turn.
  void DragBy(CDragState& drag, int dx, int dy) override;
};
