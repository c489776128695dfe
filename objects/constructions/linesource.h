// The line and the point a construction on a line is built on, read through their stored
// points (the first computation, and the positions before a drag) or their working points
// (while they are being changed), and the small pieces of plane geometry those
// constructions share.
#pragma once

#include <cstdlib>

#include "model/geometry.h"

struct tagLineSource {
  CGeometryObject* m_pLine = nullptr;
  POINT m_a{};  // its ends, document coordinates
  POINT m_b{};
};

// The first construction source that is a straight line (a CDrawObject_Basic_Line), and its
// ends; false when there is none or its points are not defined.
bool ReadLineSource(const CGeometryObject* pObject, bool bWorking, tagLineSource* pLine, int nSkip = 0);
// The first point (point 0) of the first construction source that is a point mark (a
// CDrawObject_Basic_Point); false when there is none.
bool ReadPointSource(const CGeometryObject* pObject, bool bWorking, POINT* pPoint,
                     CGeometryObject** ppSource = nullptr);

// The unit vector across the line A-B, in screen coordinates: the direction of the line with
// its ends taken left to right, turned by a quarter turn counter-clockwise.
DPOINT AcrossLine(const POINT& a, const POINT& b);
// f + k * u, each coordinate truncated and held within the working points' range.
POINT OffsetAlong(const POINT& f, const DPOINT& u, double k);
// Whether the extent from a to b is steeper than wide: the axis their comparisons use is y.
inline bool IsSteep(const POINT& a, const POINT& b) {
  return std::abs((long long)a.x - b.x) < std::abs((long long)a.y - b.y);
}
inline LONG AxisOf(const POINT& p, bool bY) { return bY ? p.y : p.x; }
// The point of the line through pa and pb that divides it as t to 1 (t / (t + 1) of the way from
// a): (t * b + a) / (t + 1) in both coordinates, truncated. False (with *pOut untouched) when
// t + 1 is 0 or the result is no coordinate.
bool DivideByRatio(const POINT& a, const POINT& b, double t, POINT* pOut);
// The quotient num / den, false for a den of 0 or a result that is not finite.
bool SafeRatio(double num, double den, double* pOut);
// The foot of p on the line through f in direction u, as FootOfPerpendicular onto f ± 3000 u.
POINT ProjectOnDirection(const POINT& p, const POINT& f, const DPOINT& u);
