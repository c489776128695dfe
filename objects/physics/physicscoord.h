// Coordinates the physics drawings compute while a handle is dragged (ratios, projections,
// rotations), made whole by truncation and kept within the range any point of a geometry
// object may take: a degenerate or far-flung body then yields a far point, never an integer
// overflow.
#pragma once

#include <cmath>

#include "model/geometry.h"

inline LONG PhysicsCoord(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kLimit = (double)GEOMETRY_COORD_LIMIT;
  v = std::trunc(v);
  if (v > kLimit) return GEOMETRY_COORD_LIMIT;
  if (v < -kLimit) return -GEOMETRY_COORD_LIMIT;
  return (LONG)v;
}

inline POINT PhysicsPoint(double x, double y) { return POINT{PhysicsCoord(x), PhysicsCoord(y)}; }
