// Plane geometry: see geomath.h for the conventions.
#include "model/geomath.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

int Trunc(double d) { return (int)std::trunc(d); }
}  // namespace

double DistanceF(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2, dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

double Distance(int x1, int y1, int x2, int y2) { return DistanceF(x1, y1, x2, y2); }

void FootOfPerpendicular(POINT* pFoot, int px, int py, int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    pFoot->x = px;
    pFoot->y = y1;
    return;
  }
  if (x1 == x2) {
    pFoot->x = x1;
    pFoot->y = py;
    return;
  }
  // Projection of the point onto the direction of the line.
  const double dx = (double)x2 - x1, dy = (double)y2 - y1;
  const double t = (((double)px - x1) * dx + ((double)py - y1) * dy) / (dx * dx + dy * dy);
  pFoot->x = Trunc(x1 + t * dx);
  pFoot->y = Trunc(y1 + t * dy);
}

double DistanceToLine(int px, int py, int x1, int y1, int x2, int y2) {
  POINT foot;
  FootOfPerpendicular(&foot, px, py, x1, y1, x2, y2);
  return Distance(px, py, foot.x, foot.y);
}

double AngleOfVector(double dx, double dy) {
  if (dx == 0.0) {
    if (dy > 0.0) return kPi / 2;
    if (dy < 0.0) return 3 * kPi / 2;
    return 0.0;
  }
  double a = std::atan(dy / dx);
  if (dx < 0.0)
    a += kPi;
  else if (dy < 0.0)
    a += kTwoPi;
  return a;
}

double AngleOfLine(int x1, int y1, int x2, int y2) { return AngleOfVector((double)x2 - x1, (double)y1 - y2); }

double AngleOfLineF(double x1, double y1, double x2, double y2) { return AngleOfVector(x2 - x1, y1 - y2); }

POINT MidPoint(int x1, int y1, int x2, int y2) {
  // In 64 bits so that coordinates near the ends of the range do not overflow.
  POINT pt;
  pt.x = (LONG)(((long long)x1 + x2) / 2);
  pt.y = (LONG)(((long long)y1 + y2) / 2);
  return pt;
}

void RotatePointF(double x, double y, double cx, double cy, double dAngle, double* pX, double* pY) {
  if (dAngle == 0.0) {
    *pX = x;
    *pY = y;
    return;
  }
  const double r = DistanceF(x, y, cx, cy);
  const double a = AngleOfVector(x - cx, cy - y);
  *pX = cx + std::trunc(std::cos(a + dAngle) * r);
  *pY = cy - std::trunc(std::sin(a + dAngle) * r);
}

POINT RotatePoint(int x, int y, int cx, int cy, double dAngle) {
  if (dAngle == 0.0) return POINT{(LONG)x, (LONG)y};
  const double r = Distance(x, y, cx, cy);
  const double a = AngleOfVector((double)x - cx, (double)cy - y);
  POINT pt;
  pt.x = (LONG)(cx + Trunc(std::cos(a + dAngle) * r));
  pt.y = (LONG)(cy - Trunc(std::sin(a + dAngle) * r));
  return pt;
}

POINT RotateEndPoint(int x1, int y1, int x2, int y2, double dAngle) {
  const double a = AngleOfLine(x1, y1, x2, y2);
  const double r = Distance(x1, y1, x2, y2);
  POINT pt;
  pt.x = (LONG)(x1 + Trunc(std::cos(a + dAngle) * r));
  pt.y = (LONG)(y1 - Trunc(r * std::sin(a + dAngle)));
  return pt;
}

double NormalizeAngle(double dAngle, int nMode) {
  // A value that is not finite would never reach the range; it is given back as it is.
  if (!std::isfinite(dAngle)) return dAngle;
  // Far-off values are first brought near the range in one step, then settled by the
  // repeated additions the range boundaries are defined by.
  if (std::fabs(dAngle) > 64 * kTwoPi) dAngle = std::fmod(dAngle, kTwoPi);
  if (nMode < 0) {
    while (dAngle > 0.0) dAngle -= kTwoPi;
    while (dAngle <= -kTwoPi) dAngle += kTwoPi;
  } else if (nMode == 0) {
    while (dAngle > kPi) dAngle -= kTwoPi;
    while (dAngle <= -kPi) dAngle += kTwoPi;
  } else {
    while (dAngle >= kTwoPi) dAngle -= kTwoPi;
    while (dAngle < 0.0) dAngle += kTwoPi;
  }
  return dAngle;
}

double AngleDelta(double a, double b, int nDirection) {
  const double d = b - a;
  if (nDirection < 1) return b < a ? d : d - 360.0;
  return b > a ? d : d + 360.0;
}

float AngleDeltaF(float a, float b, int nDirection) {
  const float d = b - a;
  if (nDirection < 1) return b < a ? d : d - 360.0f;
  return b > a ? d : d + 360.0f;
}
