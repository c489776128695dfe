// CDrawObject_Physics_Electrics_Antenna: the antenna: a mast from its connection end P0 (its
// one hot point) to its tip P1 with two arms from the mast's middle, each reaching 0.4 of
// the length along the mast and 0.25 of it to the side. It is hit within a quarter of its
// length of the mast and moves as the earth does.
#pragma once

#include "objects/physics/earth.h"

class CDrawObject_Physics_Electrics_Antenna : public CDrawObject_Physics_Electrics_Earth {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Antenna)
 public:
  CDrawObject_Physics_Electrics_Antenna();  // P0 (400, 800), P1 (400, 0)

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // A quarter of the mast's length in pixels across the mast.
  void GetHitTolerance(int* pTolX, int* pTolY) const override;
};
