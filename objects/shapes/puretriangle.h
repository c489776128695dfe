// CDrawObject_Basic_PureTriangle: a triangle of three points, 0 the apex, 1 bottom-left and
// 2 bottom-right; closed, hit in its interior and drawn by the polygon draw.
#pragma once

#include "objects/shapes/polygonbase.h"

class CDrawObject_Basic_PureTriangle : public CDrawObject_Basic_Polygon_Base {
  DECLARE_DYNAMIC(CDrawObject_Basic_PureTriangle)
 public:
  // Apex (w/4, 0), bottom-left (0, h), bottom-right (w, h).
  CDrawObject_Basic_PureTriangle(int nPointCount, int nWidth, int nHeight);

  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  BOOL IsClosedShape() const override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
