// The circles of a regular polygon, built on the selected regular polygon: the circumscribed
// circle (601), through its vertices, and the inscribed circle (602), touching the middle of
// its first edge. The centre is the average of all the polygon's points (its centre point
// among them), in whole units; the radius the whole part of the distance to vertex 0, or to
// the middle of the edge from vertex 0 to vertex 1. Otherwise they behave as the triangle's
// circles: while they follow the polygon the arc ends keep their directions, and dragged
// themselves they offer only the arc ends, in arc mode.
#pragma once

#include "objects/constructions/trianglecircle.h"

class CDrawObject_Geometry_Polygon_Circum_Circle : public CDrawObject_Geometry_Triangle_Circum_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Polygon_Circum_Circle)
 public:
  int GetObjectType() const override;
  // The circle centred on the polygon, placed in the polygon's frame.
  void Recompute() override;
  // Dragged itself: the arc ends. Following the polygon: the circle again.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 protected:
  // Whether the radius reaches the middle of the first edge rather than vertex 0.
  virtual bool ToEdgeMiddle() const { return false; }

 private:
  // Centre and radius (document coordinates) from the polygon's working or stored points.
  bool ComputeFromPolygon(bool bWorking, DPOINT* pCentre, double* pRadius) const;
};

class CDrawObject_Geometry_Polygon_Inscribed_Circle : public CDrawObject_Geometry_Polygon_Circum_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Polygon_Inscribed_Circle)
 public:
  int GetObjectType() const override;

 protected:
  bool ToEdgeMiddle() const override { return true; }
};
