// The polygons: the free polygon CDrawObject_Basic_Polygon (type 141), whose vertices are
// dragged one by one, and the regular polygon CDrawObject_Basic_Polygon_Equilateral (140),
// which stores its vertices and then its centre and stays regular, turning and scaling about
// its centre when a vertex is dragged. Both have no points until they are inserted: the
// side-count dialog then says how many vertices they get, and Cancel drops the new polygon.
#pragma once

#include "objects/shapes/polygonbase.h"

enum : int { SHAPE_TYPE_POLYGON_EQUILATERAL = 140, SHAPE_TYPE_POLYGON = 141 };

class CDrawObject_Basic_Polygon : public CDrawObject_Basic_Polygon_Base {
  DECLARE_DYNCREATE(CDrawObject_Basic_Polygon)
 public:
  CDrawObject_Basic_Polygon();

  int GetObjectType() const override;
  // n vertices on the circle of diameter 40 mm, spaced unevenly so that the new polygon
  // looks irregular; 0 (drop the object) when the side-count dialog is cancelled.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The vertices (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  BOOL IsClosedShape() const override;
  int GetOutlinePointCount() const override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The number of sides from the side-count dialog (default 6), -1 when it is cancelled.
  virtual int GetVertexCount();
};

class CDrawObject_Basic_Polygon_Equilateral : public CDrawObject_Basic_Polygon {
  DECLARE_DYNCREATE(CDrawObject_Basic_Polygon_Equilateral)
 public:
  CDrawObject_Basic_Polygon_Equilateral();

  int GetObjectType() const override;
  // n vertices counter-clockwise from the top on the circle of diameter 40 mm, then the
  // centre as point n.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The vertices (kind -1) and the centre (kind 0); answers the point count.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The centre: kind -1 when nFlag is set, else the centre's index.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  int GetOutlinePointCount() const override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  BOOL KeepsProportions() const override;
  // The centre, or a vertex while point 0 is locked by a hot join and the polygon is not the
  // selected object, moves the whole polygon; any other vertex turns and scales it about its
  // centre.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
