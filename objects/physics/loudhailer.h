// CDrawObject_Physics_Electrics_Loudhailer: the loudspeaker: a magnet box in the left half of
// its square frame with the cone opening to the right corners, filled with the fill style,
// and two leads from the left edge to the box, whose ends on the edge are its hot points.
#pragma once

#include "objects/physics/bell.h"

class CDrawObject_Physics_Electrics_Loudhailer : public CDrawObject_Physics_Electrics_Bell {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Loudhailer)
 public:
  CDrawObject_Physics_Electrics_Loudhailer();  // 6 x 6 mm

  int GetObjectType() const override;
  // The leads' ends a third and two thirds down the left edge, kind -1.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
