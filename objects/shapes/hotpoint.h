// CDrawObject_Geometry_Hot_Point (type 988): an extra point placed anywhere on an object (its
// first construction parent), which keeps its offset from the centre of that object's frame
// when the object is moved or resized. It offers a joinable point where the object has none,
// but no key point of its own, and shows as a small X on the screen only.
#pragma once

#include "objects/shapes/point.h"

class CDrawObject_Geometry_Hot_Point : public CDrawObject_Basic_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Hot_Point)
 public:
  CDrawObject_Geometry_Hot_Point();  // a point 1 mm wide

  int GetObjectType() const override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // Dragged itself: as a point. Following its parent: the same offset from the centre of the
  // parent's new frame as from the centre of its old one.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // An X through the point with the line pen, at least 4 pixels to each side; nothing when
  // printed or rendered into a picture.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
