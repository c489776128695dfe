// The circles drawn about a selected point: CDrawObject_Geometry_Point_Circle (type 302),
// centred on the point with the radius the click gave, and CDrawObject_Geometry_Point_Point_Circle
// (305), centred on the first point and passing through the second. Both keep their arc ends
// (points 2 and 3) at their directions from the centre on the circle in force.
#pragma once

#include "objects/shapes/circle.h"

class CDrawObject_Geometry_Point_Circle : public CDrawObject_Basic_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point_Circle)
 public:
  CDrawObject_Geometry_Point_Circle();  // 4 points, 30 mm across

  int GetObjectType() const override;
  // About the point, through the click (the rectangle's top-left corner).
  void Recompute() override;
  // The radius point, and in arc mode the arc ends.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Dragged itself by any handle: the radius becomes the centre's distance from the radius
  // point moved by the drag. The point changed: the centre follows it, the radius stays.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Point_Point_Circle : public CDrawObject_Basic_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point_Point_Circle)
 public:
  CDrawObject_Geometry_Point_Point_Circle();  // 4 points, 30 mm across

  int GetObjectType() const override;
  // About the first point, through the second.
  void Recompute() override;
  // In arc mode the arc ends; none otherwise.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The radius is always the points' distance; dragged itself, an arc end turns about the
  // centre.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
