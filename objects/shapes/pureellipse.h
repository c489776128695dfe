// CDrawObject_Basic_PureEllipse: the rhombus's points (0 top, 1 right, 2 bottom, 3 left,
// 4 centre) drawn as the ellipse through its four corners. It is hit inside the ellipse grown
// by half the line width and 4 pixels, turned with the figure. The base of the ellipse shapes
// and of the chemistry ellipse; no class of its own is created.
#pragma once

#include "objects/shapes/rhomb.h"

class CDrawObject_Basic_PureEllipse : public CDrawObject_Basic_Rhomb {
  DECLARE_DYNAMIC(CDrawObject_Basic_PureEllipse)
 public:
  CDrawObject_Basic_PureEllipse(int nPointCount, int nWidth, int nHeight);

  BOOL HitTest(int x, int y) const override;
  // The elliptic region (x3, y0, x1, y2) of the device points.
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  BOOL IsClosedShape() const override;
  BOOL IsRoundShape() const override;
  BOOL CanRotateInCombo() const override;
  // Fills and strokes the ellipse (x3, y0, x1 - x3, y2 - y0) of the device points.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
