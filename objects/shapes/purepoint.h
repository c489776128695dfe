// CDrawObject_Basic_PurePoint: the base of point marks, two points: 0 the centre and 1 a
// direction point whose distance from the centre is half the mark's width. A point is a
// filled mark by default, keeps its size, is hit in a small ellipse around it and moves
// whole when either point is dragged.
#pragma once

#include "model/geometry.h"

class CDrawObject_Basic_PurePoint : public CGeometryObject {
  DECLARE_DYNAMIC(CDrawObject_Basic_PurePoint)
 public:
  // Centre (s, s), direction point (2s, s); the object is 2s x 2s, filled solid black.
  CDrawObject_Basic_PurePoint(int nPointCount, int nSize);

  // Point 0; the kind is -1 when nFlag is set, else 0.
  int GetPoints(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // Within the ellipse of the centre +/- distance(0, 1), grown by half the line width and 4
  // pixels (5 to the right and bottom).
  BOOL HitTest(int x, int y) const override;
  BOOL CanRotate() const override;
  // Points win a click over every other object under it.
  int GetHitPriority() const override;
  // The square of half side distance(0, 1) around point 0 (working points during feedback).
  CRect& GetOutlineBounds(CRect& rc) const override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  BOOL IsFixedSize() const override;
  BOOL KeepsProportions() const override;
  BOOL CanSnapToKeyPoints() const override;
  int GetPlacementPointIndex() const override;
  // Any handle moves the whole point.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  // Half the mark's width, distance(0, 1), in 0.01 mm.
  double GetHalfSize(BOOL bWorkPoints) const;
};
