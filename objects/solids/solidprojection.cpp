/*
 * Turns points of a horizontal plane into their slanted view and back, and finds the ellipse
 * tangents and triangle corners drawn with it. Its results all pass through TruncCoord, which cuts
 * fractions and holds the range.
 */
#include "objects/solids/solidprojection.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "model/geometry.h"
#include "platform/core/mathconst.h"

const double g_dObliqueAngle = kPi / 4.0;
const double g_dObliqueRatio = 0.5;

// NaN is caught first because clamping would not remove it. The 4e18 bound keeps the cast to long
// long in range, where an overflow would be undefined.
LONG TruncCoord(double d) {
  if (std::isnan(d)) return 0;
  return ClampGeometryCoord((long long)std::trunc(std::clamp(d, -4.0e18, 4.0e18)));
}

POINT ObliqueProjectAt(double x, double depth, double dAngle) {
  const double r = depth * g_dObliqueRatio;
  return POINT{TruncCoord(x - std::trunc(r * std::sin(dAngle))), TruncCoord(r * std::cos(dAngle))};
}

POINT ObliqueProject(double x, double depth) { return ObliqueProjectAt(x, depth, g_dObliqueAngle); }

POINT ObliqueUnproject(LONG X, LONG Y) {
  const double depth = std::trunc((double)Y / g_dObliqueRatio / std::cos(g_dObliqueAngle));
  return POINT{TruncCoord((double)X + std::trunc(g_dObliqueRatio * std::sin(g_dObliqueAngle) * depth)),
               TruncCoord(depth)};
}

BOOL EllipseTangentPoint(double a, double b, double d, POINT* pOut) {
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(d) || a == 0 || std::fabs(d) <= std::fabs(b))
    return FALSE;
  const double g = std::sqrt((d * d - b * b) / (a * a));
  // With a = 5, b = 3 and d = 5, g is 0.8 and x is 100 / 25 = 4, while y is 9 / 5, cut to 1.
  const double x = a * a * d * g / (a * a * g * g + b * b);
  if (!std::isfinite(x)) return FALSE;
  if (pOut != nullptr) *pOut = POINT{TruncCoord(x), TruncCoord(b * b / d)};
  return TRUE;
}

POINT EquilateralThirdVertex(POINT p0, POINT q) {
  const double e = Distance(p0.x, p0.y, q.x, q.y);
  const double f = AngleOfLine(p0.x, p0.y, q.x, q.y) - kPi / 3.0;
  return POINT{TruncCoord(p0.x + std::trunc(std::cos(f) * e)), TruncCoord(p0.y - std::trunc(e * std::sin(f)))};
}
