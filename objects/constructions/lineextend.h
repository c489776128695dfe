// CDrawObject_Geometry_Line_Extend (type 310): the extension of a line beyond the end nearer
// to where it was placed, drawn dashed. Points 0 and 1 are the extension's ends E0 and E1,
// points 2 and 3 the line's ends A and B; it draws the pieces E0-A and B-E1 (one of them of
// no length). Its ends are its handles: they slide along the line and stop at the line's end
// on their side when dragged inward. When the line changes, each end keeps the ratio in which
// it divided the line.
#pragma once

#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Line_Extend : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Extend)
 public:
  CDrawObject_Geometry_Line_Extend();  // 4 points, 40 mm to the right

  int GetObjectType() const override;
  // Beyond the end on the click's side: to the click's foot when that lies beyond it, else
  // half the line's length.
  void Recompute() override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  using CGeometryObject::Draw;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  BOOL HitTest(int x, int y) const override;
};
