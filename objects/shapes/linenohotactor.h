// CDrawObject_Basic_Line_NoHotActor: a straight line that offers none of its points as key
// points, so nothing snaps or hot-joins to it (the base of lines that only mark something of
// another object).
#pragma once

#include "objects/shapes/line.h"

class CDrawObject_Basic_Line_NoHotActor : public CDrawObject_Basic_Line {
  DECLARE_DYNCREATE(CDrawObject_Basic_Line_NoHotActor)
 public:
  CDrawObject_Basic_Line_NoHotActor();  // as the line: 2 points, 40 mm to the right
  CDrawObject_Basic_Line_NoHotActor(int nPointCount, int nWidth, int nHeight);

  // No key points.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
};
