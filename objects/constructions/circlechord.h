// CDrawObject_Geometry_Circle_Hypothenuse (type 504): a chord of the circle it was built on.
// It starts horizontal below the centre, subtending a right angle at the centre; each end
// dragged slides along the circle. Moving the circle carries the chord along; resizing it
// puts both ends back on the circle in their directions from the centre.
#pragma once

#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Circle_Hypothenuse : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Hypothenuse)
 public:
  CDrawObject_Geometry_Circle_Hypothenuse();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
