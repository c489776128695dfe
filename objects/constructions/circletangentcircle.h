// CDrawObject_Geometry_Circle_Excircle (type 505) and CDrawObject_Geometry_Circle_Inscribed_Circle
// (506): a circle a third the radius of the circle it was built on, touching it from outside
// or from inside at its rightmost point. It scales with that circle and keeps its direction
// from it; dragged by its centre it grows or shrinks so that it still touches, from outside
// or inside according to where its centre lies. In arc mode its arc ends slide on it.
#pragma once

#include "objects/shapes/circle.h"

class CDrawObject_Geometry_Circle_Excircle : public CDrawObject_Basic_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Excircle)
 public:
  CDrawObject_Geometry_Circle_Excircle();  // 4 points, 30 mm across

  int GetObjectType() const override;
  void Recompute() override;
  // The centre; in arc mode also the arc ends.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Circle_Inscribed_Circle : public CDrawObject_Geometry_Circle_Excircle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Inscribed_Circle)
 public:
  CDrawObject_Geometry_Circle_Inscribed_Circle();

  int GetObjectType() const override;
  void Recompute() override;
};
