// The pendulum of mechanics diagrams, CDrawObject_Physics_Mechanics_Pendulum (3134): a string
// from the pivot (point 0) to a bob whose centre is point 2 and whose far edge is point 1, drawn
// along the segment 0-1. The bob's handle keeps it on the segment in its outer half; dragging
// an end keeps the bob at its share of the length. It does not rotate.
#pragma once

#include "objects/shapes/lineshape.h"

class CDrawObject_Physics_Mechanics_Pendulum : public CDrawObject_LineShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Pendulum)
 public:
  CDrawObject_Physics_Mechanics_Pendulum();  // 20 mm down, the bob 5 mm across

  int GetObjectType() const override;
  // The string, else the bob.
  BOOL HitTest(int x, int y) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  BOOL CanRotate() const override;
  // Handle 2 slides the bob on the segment, between its middle and point 1; the ends move as a
  // line's, the bob kept at its share of the length (where it is, on a segment of no length).
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

// The spring balance, CDrawObject_Physics_Mechanics_SpringBalance (3131): a ring at point 0, a
// body with a scale stepping in device pixels, and a hook at point 1.
class CDrawObject_Physics_Mechanics_SpringBalance : public CDrawObject_LineShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_SpringBalance)
 public:
  CDrawObject_Physics_Mechanics_SpringBalance();  // 20 mm down

  int GetObjectType() const override;
  BOOL HitTest(int x, int y) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  BOOL CanRotate() const override;
};
