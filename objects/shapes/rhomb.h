// CDrawObject_Basic_Rhomb (type 103): corners at the middles of its frame's sides, 0 top,
// 1 right, 2 bottom, 3 left, and a centre point 4. Dragged as the selected object, a corner
// moves with its opposite corner mirrored, so the figure stays symmetric about its centre;
// handle 4, or any handle while the rhombus is dragged as part of something else, moves the
// whole figure.
#pragma once

#include "objects/shapes/purerect.h"

class CDrawObject_Basic_Rhomb : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Basic_Rhomb)
 public:
  CDrawObject_Basic_Rhomb();  // 5 points, 30 x 40 mm
  CDrawObject_Basic_Rhomb(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // The four corners (kind -1) and, as point 4, the centre ((x0 + x2) / 2, (y1 + y3) / 2)
  // computed from the corners (kind 0).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The stored point 4: kind -1 when nFlag is set, else 4.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // The base's centre; the angle is the direction from corner 3 to corner 1.
  double GetRotationCentre(POINT* pCentre) const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
