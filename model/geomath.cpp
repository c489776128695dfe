// Plane geometry: see geomath.h for the conventions.
#include "model/geomath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "platform/core/mathconst.h"

namespace {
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

void CalcArcThroughPoints(const DPOINT& p0, const DPOINT& p1In, const DPOINT& p2In, DPOINT* pCentre, double* pRadius) {
  DPOINT p1 = p1In, p2 = p2In;
  // Taken in the order that makes the signed area, and so the radius, positive.
  const double a1 = AngleOfLineF(p0.x, p0.y, p1.x, p1.y);
  const double a2 = AngleOfLineF(p0.x, p0.y, p2.x, p2.y);
  if (NormalizeAngle(a2 - a1, 0) > 0) std::swap(p1, p2);
  const double d12 = DistanceF(p1.x, p1.y, p2.x, p2.y);
  const double d20 = DistanceF(p2.x, p2.y, p0.x, p0.y);
  const double d01 = DistanceF(p0.x, p0.y, p1.x, p1.y);
  *pCentre = p0;
  *pRadius = 0.0;
  if (d20 == 0.0 || d01 == 0.0 || d12 == 0.0) return;
  const double c = std::clamp((d01 * d01 + d20 * d20 - d12 * d12) / (2.0 * d01 * d20), -1.0, 1.0);
  const double a0 = std::acos(c);
  // P1 and P2 seen from P0 in nearly the same direction, or P0 (nearly) between them: the
  // three points lie on one line and the area below would be (nearly) 0.
  if (a0 / 2.0 < 0.01 || (kPi - a0) / 2.0 < 0.01) return;
  const double bx = p1.x - p0.x, by = p1.y - p0.y, cx = p2.x - p0.x, cy = p2.y - p0.y;
  const double S = (bx * cy - cx * by) / 2.0;
  if (S == 0.0 || !std::isfinite(S)) return;
  *pRadius = std::fabs(d20 * d12 * d01 / S / 4.0);
  pCentre->x = p0.x + (cy * d01 * d01 - by * d20 * d20) / S / 4.0;
  pCentre->y = p0.y + (bx * d20 * d20 - cx * d01 * d01) / S / 4.0;
}

namespace {

// Whether the ends at angles aP and aQ must be exchanged so that the arc from P to Q, with
// the angle increasing, passes the reference at angle aR.
bool ArcEndsNeedExchange(double aP, double aQ, double aR) {
  if (aQ > aP) return aR > aQ || aR < aP;
  return aQ < aR && aR < aP;
}

}  // namespace

int OrderArcEndpoints(const DPOINT& centre, const DPOINT& reference, DPOINT* pP, DPOINT* pQ) {
  const double aP = AngleOfLineF(centre.x, centre.y, pP->x, pP->y);
  const double aQ = AngleOfLineF(centre.x, centre.y, pQ->x, pQ->y);
  const double aR = AngleOfLineF(centre.x, centre.y, reference.x, reference.y);
  if (!ArcEndsNeedExchange(aP, aQ, aR)) return 1;
  std::swap(*pP, *pQ);
  return 0;
}

int OrderArcEndpointsInt(const POINT& centre, const POINT& reference, POINT* pP, POINT* pQ) {
  const double aP = AngleOfLine(centre.x, centre.y, pP->x, pP->y);
  const double aQ = AngleOfLine(centre.x, centre.y, pQ->x, pQ->y);
  const double aR = AngleOfLine(centre.x, centre.y, reference.x, reference.y);
  if (!ArcEndsNeedExchange(aP, aQ, aR)) return 1;
  std::swap(*pP, *pQ);
  return 0;
}
