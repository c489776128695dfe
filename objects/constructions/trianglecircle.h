// The circles of a triangle, built on the selected triangle: the circumscribed circle (407),
// through its three vertices, and the inscribed circle (408), touching its three sides. Each
// is a circle (points 0 the centre, 1 the radius point level with it, 2 and 3 the arc ends)
// whose centre and radius ComputeCircle gives from three points; three points in a line give
// radius 0, a circle of no size. While it follows its parent the arc ends keep their
// directions; dragged itself it offers only the arc ends, in arc mode.
#pragma once

#include "model/geomath.h"
#include "objects/shapes/circle.h"

class CDrawObject_Geometry_Triangle_Circum_Circle : public CDrawObject_Basic_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Circum_Circle)
 public:
  CDrawObject_Geometry_Triangle_Circum_Circle();  // 4 points, 30 mm across

  int GetObjectType() const override;
  // The circle of the parent's three vertices, placed in the parent's frame.
  void Recompute() override;
  // Dragged itself: handle k turns arc end k + 2. Following the parent: the circle again.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The arc ends, in arc mode only.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;

  // The circle that belongs to the three points: here the one through them.
  virtual void ComputeCircle(const DPOINT& a, const DPOINT& b, const DPOINT& c, DPOINT* pCentre, double* pRadius) const;

 protected:
  // The first three points of the first parent (working or stored) as doubles.
  bool GetParentVertices(bool bWorking, POINT* pVertices) const;
  // ComputeCircle of the parent's vertices (working or stored); false without them.
  bool ComputeFromParent(bool bWorking, DPOINT* pCentre, double* pRadius) const;
  // Points 0 and 1 and the frame of the circle of that centre and radius, in the parent's
  // frame; points 2 and 3 both at 45 degrees down-right. False, leaving everything as it
  // was, when the circle is beyond the coordinate range.
  bool PlaceCircle(const DPOINT& centre, double dRadius);
  // Working points 0 and 1 of that circle, the arc ends kept in their directions. False,
  // leaving them as they were, when the circle is beyond the coordinate range.
  bool FollowCircle(const DPOINT& centre, double dRadius);
};

class CDrawObject_Geometry_Triangle_Inscribed_Circle : public CDrawObject_Geometry_Triangle_Circum_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Inscribed_Circle)
 public:
  int GetObjectType() const override;
  // The circle touching the three sides; radius 0 and centre A for a triangle without area.
  void ComputeCircle(const DPOINT& a, const DPOINT& b, const DPOINT& c, DPOINT* pCentre,
                     double* pRadius) const override;
};
