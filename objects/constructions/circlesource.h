// The circle a construction on one circle is built on, read the way those constructions read
// it: through its rectangle and its relative points (point 0 the centre, point 1 the radius
// point level with it), and through its working points while it is being changed.
#pragma once

#include <cmath>

#include "model/geometry.h"

struct tagCircleSource {
  CGeometryObject* m_pCircle = nullptr;
  CRect m_rc;              // its rectangle (document coordinates)
  POINT m_ptCentre{};      // rectangle corner + relative point 0
  LONG m_nRadius = 0;      // relative point 1 x - relative point 0 x
  POINT m_ptRectCentre{};  // the rectangle's centre, each half truncated
  LONG m_nDiameter = 0;    // the rectangle's width
  POINT m_ptWorkCentre{};  // working point 0
  LONG m_nWorkRadius = 0;  // working point 1 x - working point 0 x
};

// Source nSource of the object when it is a circle with its two points; false otherwise.
bool ReadCircleSource(const CGeometryObject* pObject, int nSource, tagCircleSource* pCircle);

// The point at distance d from o in direction a (y up), each offset truncated toward zero.
POINT StepInDirection(POINT o, double d, double a);

// A computed coordinate truncated toward zero and held within the working points' range; 0
// for a value that is no number.
inline LONG TruncGeometryCoord(double d) {
  if (!std::isfinite(d)) return 0;
  return ClampGeometryCoord((long long)std::trunc(std::fmax(-4e18, std::fmin(4e18, d))));
}
