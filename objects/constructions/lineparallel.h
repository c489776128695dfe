// The parallels of a line:
// - CDrawObject_Geometry_Point_Line_Parallel (type 312), a copy of the line through a selected
//   point (the line's middle on the point); it stays parallel and passes through the point
//   when either changes, at the point of it that divides it as before, and its length keeps
//   its ratio to the line's.
// - CDrawObject_Geometry_Line_Parallel (341), a copy of the line centred where it was placed;
//   it may be moved as a whole; when the line turns, it turns about its first end and keeps
//   its length.
// The ends of both slide along the parallel when dragged.
#pragma once

#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Point_Line_Parallel : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point_Line_Parallel)
 public:
  CDrawObject_Geometry_Point_Line_Parallel();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Line_Parallel : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Parallel)
 public:
  CDrawObject_Geometry_Line_Parallel();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  // Moved as a whole even as a member of a figure.
  BOOL CanMove() const override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
