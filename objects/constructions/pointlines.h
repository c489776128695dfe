// The lines drawn from selected points: CDrawObject_Geometry_Point_Radial (type 301), a ray
// from one point to where it was placed, whose far end is its one handle and its key point;
// and CDrawObject_Geometry_Point2_Line (303), the segment between two points, which always
// joins them and cannot be changed by its own handles.
#pragma once

#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Point_Radial : public CDrawObject_Basic_Line {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point_Radial)
 public:
  CDrawObject_Geometry_Point_Radial();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  // From the point to the click (the rectangle's top-left corner); a click on the point
  // gives a ray of length 0.
  void Recompute() override;
  // The far end (point 1) is the one characteristic and key point.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Dragged itself, the far end moves; the point changed, the start follows it.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Point2_Line : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point2_Line)
 public:
  CDrawObject_Geometry_Point2_Line();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  void Recompute() override;
  // Whatever is dragged, the ends are the two points' again.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 private:
  bool ReadEnds(bool bWorking, POINT* pEnds) const;
};
