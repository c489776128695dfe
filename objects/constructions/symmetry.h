// Mirror images in a line, bound to the mirrored object and to the axis (the line given
// second): CDrawObject_Geometry_Symmetry_Line_Point (type 610) of a point mark, with the
// mark's kind and size; CDrawObject_Geometry_Symmetry_Line_Line (611) of a line's two ends;
// CDrawObject_Geometry_Symmetry_Line_Polygon (612) of a polygon's vertices. They follow the
// mirrored object and the axis and cannot be dragged themselves.
#pragma once

#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygonbase.h"

class CDrawObject_Geometry_Symmetry_Line_Point : public CDrawObject_Basic_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Symmetry_Line_Point)
 public:
  CDrawObject_Geometry_Symmetry_Line_Point();  // a round dot 1 mm wide (2 points)

  int GetObjectType() const override;
  BOOL CanMove() const override;
  // The mark's frame, kind and size, moved by twice its centre's way to the axis.
  void Recompute() override;
  // Its own handles change nothing; a change of the point or the axis mirrors again.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Symmetry_Line_Line : public CDrawObject_Basic_Line {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Symmetry_Line_Line)
 public:
  CDrawObject_Geometry_Symmetry_Line_Line();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  BOOL CanMove() const override;
  // None.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Symmetry_Line_Polygon : public CDrawObject_Basic_Polygon_Base {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Symmetry_Line_Polygon)
 public:
  CDrawObject_Geometry_Symmetry_Line_Polygon();  // no points until the first computation

  int GetObjectType() const override;
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  BOOL IsClosedShape() const override;
  BOOL CanMove() const override;
  // The mirrored polygon's, or the point count without one.
  int GetOutlinePointCount() const override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  // None.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
