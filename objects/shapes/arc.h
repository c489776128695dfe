// CDrawObject_Basic_Arc (type 151): the arc of the circle through three points, from end 0 to
// end 1 through point 2. Three points in a line draw the two segments 0-2 and 2-1. The ends
// snap with Shift like a line's; point 2 moves freely. It shows the line page only.
#pragma once

#include "objects/shapes/pureline.h"

enum : int { SHAPE_TYPE_ARC = 151 };

class CDrawObject_Basic_Arc : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Basic_Arc)
 public:
  CDrawObject_Basic_Arc();  // 3 points, a quarter of a circle of radius 10 mm

  int GetObjectType() const override;
  // The base object's rectangle.
  CRect& GetDrawBounds(CRect& rc) const override;
  // Within the hit tolerance of an end or of the arc (of the two segments for points in a line).
  BOOL HitTest(int x, int y) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The circle through the three device points and the arc's ends in the order that turns
  // counter-clockwise on screen from the first through point 2 to the second. FALSE, with
  // nothing set but the radius 0, when the points are in a line.
  static BOOL ArcThrough(const POINT* pPoints, double* pCx, double* pCy, double* pRadius, POINT* pFirst,
                         POINT* pSecond);
};
