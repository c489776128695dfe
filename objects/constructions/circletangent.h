// The tangents of a circle: CDrawObject_Geometry_Circle_Tangent (type 512), at a point of the
// circle chosen by a click, and CDrawObject_Geometry_Circle_Point_In_Tangent (513), at the
// point of the circle nearest a point it was built on (the circle its first source, the point
// its second). Each starts as a segment as long as the circle's diameter centred on its touch
// point; its ends slide along the tangent when dragged, and they keep their sides and
// distances from the touch point while the circle (or the point) changes. Points 0 and 1 are
// the ends; the tangent at a click keeps its touch point as point 2, which can be dragged
// around the circle.
#pragma once

#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Circle_Tangent : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Tangent)
 public:
  CDrawObject_Geometry_Circle_Tangent();  // 3 points, 40 mm to the right

  int GetObjectType() const override;
  // Touching the circle in the direction of the click (the rectangle's top-left corner).
  void Recompute() override;
  // Ends: along the tangent. Touch point: around the circle, the ends kept at their
  // distances. The circle changed: the touch point in its direction at the new radius, the
  // ends at their distances scaled with the radius.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The segment between the two of its three points farthest apart along its longer axis.
  BOOL HitTest(int x, int y) const override;
};

class CDrawObject_Geometry_Circle_Point_In_Tangent : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Point_In_Tangent)
 public:
  CDrawObject_Geometry_Circle_Point_In_Tangent();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  void Recompute() override;
  // Ends: along the tangent. The circle or the point changed: the touch point follows the
  // point's direction from the centre, the ends keep their sides and distances.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
