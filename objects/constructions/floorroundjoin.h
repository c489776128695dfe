// CDrawObject_Physics_Floor2_Round_Join (type 3114): rounds the corner of two selected floors
// of a mechanics diagram with a curved floor, an arc with its band of hatching, as the plain
// round join rounds two lines: the radius asked for at set-up, the corner picked by the click,
// each floor's end on the corner moved to its touch point and the hot join at the corner taken
// out of their figure. It keeps the curved floor's band and pages, is not scaled with its
// figure and stays where it is when the floors change afterwards.
#pragma once

#include "objects/constructions/roundjoin.h"
#include "objects/physics/floor.h"

class CDrawObject_Physics_Floor2_Round_Join : public TRoundJoin<CDrawObject_Physics_Mechanics_Floor_Arc> {
  DECLARE_DYNCREATE(CDrawObject_Physics_Floor2_Round_Join)
 public:
  CDrawObject_Physics_Floor2_Round_Join();  // 3 points, 10 mm

  int GetObjectType() const override;
};
