// Optics diagrams drawn from their frame or points with the object's pen and brush, on the
// shape bases, with the geometry base's line, fill and rotation pages:
//   CDrawObject_Physics_Optics_Sun (3301), a disc with twenty rays, on the circle (centre and
//   radius point);
//   CDrawObject_Physics_Optics_Convex_Mirror (3302) and _Concave_Mirror (3303), the solid
//   bodies of a convex lens (never wider than tall, centred in its frame) and of a concave
//   lens (sides curving in by a third of the width);
//   CDrawObject_Physics_Optics_Convex_Face (3306) and _Concave_Face (3307), a mirror's arc
//   with its backing band, filled with the fill style (a hatch by default; none when the fill
//   is empty).
// A body or mirror too thin to curve at the drawing's zoom is drawn straight.
#pragma once

#include "objects/shapes/purecircle.h"
#include "objects/shapes/rectshapeobject.h"

class CDrawObject_Physics_Optics_Sun : public CDrawObject_Basic_CircleShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Sun)
 public:
  CDrawObject_Physics_Optics_Sun();  // 15 mm across

  int GetObjectType() const override;
  // The disc of diameter x1 - x0 about point 0 and rays from 0.625 to 1 times that.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};

class CDrawObject_Physics_Optics_Convex_Mirror : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Convex_Mirror)
 public:
  CDrawObject_Physics_Optics_Convex_Mirror();  // 5 x 15 mm

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};

class CDrawObject_Physics_Optics_Concave_Mirror : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Concave_Mirror)
 public:
  CDrawObject_Physics_Optics_Concave_Mirror();  // 5 x 15 mm

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};

class CDrawObject_Physics_Optics_Convex_Face : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Convex_Face)
 public:
  CDrawObject_Physics_Optics_Convex_Face();  // 5 x 15 mm, a hatched backing

  int GetObjectType() const override;
  // The arc bulging to the right edge, its backing 2 mm to its left.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The mirror hollow towards the left (bConcave) or bulging to the right.
  void DrawFace(Gdiplus::Graphics* pGraphics, const POINT* pPoints, BOOL bConcave);
};

class CDrawObject_Physics_Optics_Concave_Face : public CDrawObject_Physics_Optics_Convex_Face {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Concave_Face)
 public:
  CDrawObject_Physics_Optics_Concave_Face();

  int GetObjectType() const override;
  // The arc from the left edge's corners hollow towards the left, its backing to its right.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
