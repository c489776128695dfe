// Copies of a quadrilateral or triangle bound to it: CDrawObject_Geometry_Congruence_Polygon
// (type 605) and CDrawObject_Geometry_Congruence_Triangle (607) of the same size, and
// CDrawObject_Geometry_Similitude_Polygon (606) and CDrawObject_Geometry_Similitude_Triangle
// (608) at two thirds of it, each placed 10 mm below right of the source's rectangle. They
// have as many points as the source and follow every change of its shape; they can be moved
// as a whole. The similar copies keep their proportions when resized by a corner, and
// follow the source at their current ratios.
#pragma once

#include "objects/shapes/polygonbase.h"

class CDrawObject_Geometry_Congruence_Polygon : public CDrawObject_Basic_Polygon_Base {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Congruence_Polygon)
 public:
  CDrawObject_Geometry_Congruence_Polygon();  // no points until the first computation

  int GetObjectType() const override;
  // The vertices (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  BOOL IsClosedShape() const override;
  BOOL CanMove() const override;
  BOOL CanRotate() const override;
  // The source's, or the point count without a source.
  int GetOutlinePointCount() const override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  // None.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void Recompute() override;
  // Dragged itself: nothing. Following: the source's shape at the copy's offset.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The size of the copy against the source's, as numerator over denominator.
  virtual int GetScaleNumerator() const;
  virtual int GetScaleDenominator() const;
};

class CDrawObject_Geometry_Similitude_Polygon : public CDrawObject_Geometry_Congruence_Polygon {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Similitude_Polygon)
 public:
  CDrawObject_Geometry_Similitude_Polygon();

  int GetObjectType() const override;
  // The four corners of the points' bounding box: top-left, top-right, bottom-right,
  // bottom-left.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // A corner dragged slides along its diagonal, the opposite corner fixed, and the copy is
  // scaled to the new box. Following: the source's shape at the copy's current ratios; a
  // source of no width or height gives no ratio, and the copy stays as it is.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 protected:
  int GetScaleNumerator() const override;
  int GetScaleDenominator() const override;
};

class CDrawObject_Geometry_Congruence_Triangle : public CDrawObject_Geometry_Congruence_Polygon {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Congruence_Triangle)
 public:
  int GetObjectType() const override;
};

class CDrawObject_Geometry_Similitude_Triangle : public CDrawObject_Geometry_Similitude_Polygon {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Similitude_Triangle)
 public:
  int GetObjectType() const override;
};
