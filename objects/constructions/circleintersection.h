// The intersection points of a circle with a line, CDrawObject_Geometry_Circle_Line_Point
// (type 508, the circle its first source, the line its second), and of two circles,
// CDrawObject_Geometry_Circle2_Point (509). Each is a point mark drawn at both intersections:
// point 0 the first (the mark's own point), point 1 the mark's size point beside it, point 2
// the second; a touching line or circle gives one point (point 2 equal to point 0). The line
// counts as infinite. While the sources do not meet, the mark draws nothing, cannot be hit and
// keeps its last place; it comes back when they meet again.
#pragma once

#include "objects/constructions/constructionresult.h"
#include "objects/shapes/point.h"

// The line through (x1, y1) and (x2, y2) and the circle about (cx, cy) of radius r: true with
// the two points (truncated; equal for a touching line); false with the no-point marker in
// both when they do not meet or the line has no length.
bool IntersectLineCircle(int x1, int y1, int x2, int y2, int cx, int cy, int r, POINT* pFirst, POINT* pSecond);
// The line y = k x + m and the circle: the point of smaller solved coordinate first (x for
// |k| <= 1, else y); false with the no-point marker when they do not meet.
bool SolveLineCircle(double k, double m, int cx, int cy, int r, POINT* pFirst, POINT* pSecond);
// The vertical line x = x1 and the circle: the upper point first.
bool IntersectVerticalLineCircle(int x1, int cx, int cy, int r, POINT* pFirst, POINT* pSecond);

class CDrawObject_Geometry_Circle_Line_Point : public TConstructionResult<CDrawObject_Basic_Point> {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Line_Point)
 public:
  CDrawObject_Geometry_Circle_Line_Point();  // a round dot 1 mm wide, 3 points

  int GetObjectType() const override;
  // Both intersections (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  BOOL CanMove() const override;
  void Recompute() override;
  // Nothing while the mark itself is changed; else both intersections anew from the
  // sources' working points.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The mark's square about each intersection.
  CRect& GetOutlineBounds(CRect& rc) const override;
  BOOL HitTest(int x, int y) const override;
  // The mark at point 0 and, when it differs, the same mark at point 2.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The circle about centre of the radius and the line through a and b, the line's ends
  // compared in canvas pixels: ends level on the canvas make a vertical (or horizontal) line
  // through a.
  bool FindIntersections(POINT centre, LONG nRadius, POINT a, POINT b, POINT* pFirst, POINT* pSecond) const;

 protected:
  // The two intersections from the sources (their working points with bWork) and the source
  // whose frame the mark takes; false when there are none.
  virtual bool Intersect(bool bWork, POINT* pFirst, POINT* pSecond, const CGeometryObject** ppFrame) const;

 private:
  // Both intersections into the working points, or the no-result state: the source whose
  // frame the mark takes, null without intersections.
  const CGeometryObject* FollowIntersections(bool bWork);
};

class CDrawObject_Geometry_Circle2_Point : public CDrawObject_Geometry_Circle_Line_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle2_Point)
 public:
  int GetObjectType() const override;
  // The circles about (a, b) of radius e and about (c, d) of radius f; concentric circles have
  // no intersection.
  static bool IntersectCircles(int a, int b, int c, int d, int e, int f, POINT* pFirst, POINT* pSecond);

 protected:
  bool Intersect(bool bWork, POINT* pFirst, POINT* pSecond, const CGeometryObject** ppFrame) const override;
};
