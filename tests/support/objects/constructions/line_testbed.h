// The construction test bed with the parents the constructions on points and lines are built
// on: a straight line between two document points and a point mark centred on one, and the
// small measures the tests check their geometry with.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "tests/support/objects/constructions/construction_testbed.h"

namespace geomtest {

inline double Dist(POINT a, POINT b) { return std::hypot((double)a.x - b.x, (double)a.y - b.y); }
// The distance of p from the infinite line through a and b.
inline double FromLine(POINT p, POINT a, POINT b) {
  const double ex = (double)b.x - a.x, ey = (double)b.y - a.y;
  const double n = std::hypot(ex, ey);
  return n > 0 ? std::fabs(((double)p.x - a.x) * ey - ((double)p.y - a.y) * ex) / n : Dist(p, a);
}
// The cosine of the angle between the directions a0-a1 and b0-b1 (1 parallel, 0 at a right
// angle).
inline double Cosine(POINT a0, POINT a1, POINT b0, POINT b1) {
  const double ux = (double)a1.x - a0.x, uy = (double)a1.y - a0.y, vx = (double)b1.x - b0.x, vy = (double)b1.y - b0.y;
  return std::fabs(ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
}

class LineTestBed : public ConstructionTestBed {
 protected:
  // The line from a to b.
  CDrawObject_Basic_Line* Line(POINT a, POINT b) {
    const LONG l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    auto* p = new CDrawObject_Basic_Line(2, std::abs(a.x - b.x), std::abs(a.y - b.y));
    p->m_pPoints[0] = POINT{a.x - l, a.y - t};
    p->m_pPoints[1] = POINT{b.x - l, b.y - t};
    return m_engine.Place(Own(p), l, t);
  }
  // A point mark centred on c.
  CDrawObject_Basic_Point* Point(POINT c) {
    auto* p = Own(new CDrawObject_Basic_Point);
    return m_engine.Place(p, c.x - p->m_pPoints[0].x, c.y - p->m_pPoints[0].y);
  }
};

}  // namespace geomtest
