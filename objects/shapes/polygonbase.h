// CDrawObject_Basic_Polygon_Base: closed figures whose outline is the polygon of their first
// points, with the interior hit test, the nearest-edge search and the polygon drawing that
// leaves the edges of visible pick lines to those pick lines.
#pragma once

#include "model/geometry.h"

class CDrawObject_Basic_Polygon_Base : public CGeometryObject {
  DECLARE_DYNAMIC(CDrawObject_Basic_Polygon_Base)
 public:
  CDrawObject_Basic_Polygon_Base(int nPointCount, int nWidth, int nHeight);

  // Interior test (canvas pixels) of the closed polygon of the first nCount stored points;
  // all points when nCount is 0 or larger than the point count.
  BOOL HitTestOutline(int x, int y, int nCount) const;
  // The edge (i, (i + 1) mod nCount) whose line lies closest to the point, taken relative to
  // the object's rectangle; the first such edge on a tie. FALSE for nCount 0; TRUE without
  // searching when the point or an output is null.
  BOOL FindNearestOutlineEdge(const POINT* pPoint, int* pFirst, int* pSecond, int nCount) const;
  // The polygon of the first nCount device points, filled (alternate mode) and stroked. Unless drag feedback is drawn or the object is selected (or a member of the
  // selected figure), edges drawn by a visible or selected pick line are left out.
  void DrawPolygon(Gdiplus::Graphics* pGraphics, const POINT* pPoints, int nCount);

 private:
  BOOL IsEdgeLeftToPickLine(int i, int j) const;
};
