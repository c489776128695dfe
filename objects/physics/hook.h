// The hook of mechanics diagrams, CDrawObject_Physics_Mechanics_Hook (3116): a segment of the
// line shapes from point 0 (the top) to point 1 whose second half curls into three quarters
// of a circle. It shows the line page only and does not rotate.
#pragma once

#include "objects/shapes/pureline.h"

class CDrawObject_Physics_Mechanics_Hook : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Hook)
 public:
  CDrawObject_Physics_Mechanics_Hook();  // 8 mm straight down

  int GetObjectType() const override;
  // The segment, else within 4 pixels beyond the curl's circle.
  BOOL HitTest(int x, int y) const override;
  // Page 0 the line style; any other page is accepted and ignored.
  int SetPropertyData(int nPageType, void* pPage) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
