// CDrawObject_Physics_Electrics_Circuit2: the junction block of two nodes joined by one wire.
// The left terminals meet on a vertical line at the left bus point B1 = P(4 + n), the right
// ones at the right bus point B2 = P(5 + n); a wire from the middle of each node's span joins
// them at the midpoint between the bus points. B1 stays 600 inside the left edge and 300
// short of B2, B2 600 inside the right edge.
#pragma once

#include "objects/physics/circuitblock.h"

class CDrawObject_Physics_Electrics_Circuit2 : public CDrawObject_Physics_Electrics_Circuit1 {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Circuit2)
 public:
  CDrawObject_Physics_Electrics_Circuit2();  // 30 x 30 mm, no terminals yet

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // A bus point slides horizontally within its bounds; any other handle moves as on the
  // first block, and the bus points then sit at the middle of their terminals' span and keep
  // their relative place across the band 300 inside the sides.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetExtraPointCount() const override;
  // B1 = ((w - 600)/3 + 300, h/2), B2 = ((2w - 1200)/3 + 300, h/2).
  void PlaceExtraPoints(int nWidth, int nHeight) override;
};
