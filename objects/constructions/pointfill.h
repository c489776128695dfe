// CDrawObject_Geometry_PointN_Fill (type 307): the region of the polygon through three or
// more selected points, in their selection order, filled with a light upward diagonal hatch
// and drawn without an outline. It has no points of its own: it draws, hit tests and bounds
// itself from its points' positions, so it follows them without being recomputed.
#pragma once

#include <vector>

#include "model/geometry.h"

class CDrawObject_Geometry_PointN_Fill : public CGeometryObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_PointN_Fill)
 public:
  CDrawObject_Geometry_PointN_Fill();  // no points, size 0 x 0

  int GetObjectType() const override;
  // Its rectangle becomes the bounding box of the points (the figure's own first point
  // included), placed in the first point's frame; no outline, the hatch.
  void Recompute() override;
  void Render(Gdiplus::Graphics* pGraphics) override;
  using CGeometryObject::Draw;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  // Inside the polygon through all the parents' first points (winding rule).
  BOOL HitTest(int x, int y) const override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The bounding box of the points' working positions.
  CRect& GetOutlineBounds(CRect& rc) const override;

 private:
  // The first points (document coordinates) of the parents; of the point marks only, or of
  // every parent.
  std::vector<POINT> Vertices(bool bPointsOnly, bool bWorking) const;
  void DrawPolygon(Gdiplus::Graphics* pGraphics) const;
};
