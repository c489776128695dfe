// The rounded rectangle (type 2805) and the rectangle with concave corners (2806): a frame and
// a radius handle (point 4 at (L + r, T + r)) that slides along the corner's diagonal and keeps
// the radius between 1 mm and half the shorter side. A resize keeps the radius as the same
// fraction of the shorter side. Both offer the eight points where the sides meet the corner
// arcs to point picking, and the four straight sides to constructions. A frame of zero width
// or height has no outline.
#pragma once

#include "objects/shapes/pathrect.h"

enum : int {
  SHAPE_TYPE_ROUNDRECT = 2805,
  SHAPE_TYPE_ANTIROUNDRECT = 2806,
};

class CDrawObject_Basic_RoundRect : public CDrawObject_Abstract_PathRect {
  DECLARE_DYNCREATE(CDrawObject_Basic_RoundRect)
 public:
  CDrawObject_Basic_RoundRect();  // 5 points, 30 x 20 mm, radius w / 8

  int GetObjectType() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // 8: the tangent points, (x4, T), (L + R - x4, T), (R, y4), (R, T + B - y4),
  // (L + R - x4, B), (x4, B), (L, T + B - y4), (L, y4).
  int GetOutlinePointCount() const override;
  void GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) override;
  // Among the sides 0-1, 2-3, 4-5 and 6-7 of the tangent points.
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  // The four sides joined by quarter arcs of radius r.
  void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const override;

 protected:
  // The quarter arc at corner i (0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left) of
  // the frame of the points, with the radius r.
  virtual void AddCorner(Gdiplus::GraphicsPath* pPath, const POINT* pPoints, int nCorner, long long r) const;
};

// The same sides, with quarter circles centred on the frame corners cut into the shape.
class CDrawObject_Basic_AntiRoundRect : public CDrawObject_Basic_RoundRect {
  DECLARE_DYNCREATE(CDrawObject_Basic_AntiRoundRect)
 public:
  CDrawObject_Basic_AntiRoundRect();

  int GetObjectType() const override;

 protected:
  void AddCorner(Gdiplus::GraphicsPath* pPath, const POINT* pPoints, int nCorner, long long r) const override;
};
