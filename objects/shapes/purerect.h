// CDrawObject_Basic_PureRect: figures framed by four corner points, 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left; further points belong to the subclass. A corner drag keeps
// the sides axis-parallel (in the frame's own points) and, unless the class says otherwise,
// at least 300 x 300; the rotation is the direction of the side from corner 0 to corner 1.
#pragma once

#include "objects/shapes/polygonbase.h"

enum : int { SHAPE_MIN_FRAME = 300 };  // 3 mm, the smallest side of a framed shape

class CDrawObject_Basic_PureRect : public CDrawObject_Basic_Polygon_Base {
  DECLARE_DYNAMIC(CDrawObject_Basic_PureRect)
 public:
  // Corners (0,0) (w,0) (w,h) (0,h); points 4 and up are left at zero.
  CDrawObject_Basic_PureRect(int nPointCount, int nWidth, int nHeight);

  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  BOOL IsClosedShape() const override;
  // Corner handles 0 to 3 only (see the class comment); other handles are ignored.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The drag point while feedback is drawn, else the rectangle origin plus the integer mean
  // of the four corners; the angle is that of the side 0 -> 1.
  double GetRotationCentre(POINT* pCentre) const override;
  int GetOutlinePointCount() const override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // ---- Operations the base adds ----

  // Plain rectangles and squares may be dragged down to one unit.
  virtual BOOL NoMinimumWidth() const;
  virtual BOOL NoMinimumHeight() const;

 protected:
  // Rebuilds the corners from corner 0: side 0->1 nLength long and side 0->3 nHeight long
  // (0.01 mm), turned about corner 0 by the direction side 0->1 had, and commits them.
  void RebuildFromCorner(long long nLength, long long nHeight);
};
