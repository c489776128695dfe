// CDrawObject_Geometry_Circle_Radius (type 502) and CDrawObject_Geometry_Circle_Diameter
// (503): a radius and a diameter of the circle they were built on, placed by a click in the
// click's direction. Point 0 is the centre of the radius, and the end of the diameter on the
// clicked (later: the dragged) side; point 1 is the radius's end on the circle and the
// diameter's other end. Both keep their direction while the circle is moved or resized, and
// turn about the centre when an end is dragged. The scale-all handle leaves them alone.
#pragma once

#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Circle_Radius : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Radius)
 public:
  CDrawObject_Geometry_Circle_Radius();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  BOOL IsFixedSize() const override;
  // From the circle's rectangle centre to the circle, towards the click (the rectangle's
  // top-left corner).
  void Recompute() override;
  // The end on the circle.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Dragged itself, the end moves by the drag; then the radius is laid from the circle's
  // centre in the end's direction, at the circle's radius.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Circle_Diameter : public CDrawObject_Geometry_Circle_Radius {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Diameter)
 public:
  CDrawObject_Geometry_Circle_Diameter();

  int GetObjectType() const override;
  // Through the circle's centre, point 0 towards the click.
  void Recompute() override;
  // Both ends.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Dragged itself by either end: point 0 goes towards the dragged position from the
  // diameter's midpoint, at the circle's radius, point 1 opposite (a drag onto the midpoint
  // changes nothing). The circle changed: the same direction about the new centre.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
