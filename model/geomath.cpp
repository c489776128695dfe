// Plane geometry: see geomath.h for the conventions.
#include "model/geomath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include "platform/core/mathconst.h"

namespace {
constexpr double kTwoPi = 2.0 * kPi;

int Trunc(double d) { return (int)std::trunc(d); }

// Truncated toward zero and held within the 32-bit range; a value that is not a number gives 0.
LONG SaturateCoord(double d) {
  if (std::isnan(d)) return 0;
  return (LONG)std::clamp(std::trunc(d), -2147483648.0, 2147483647.0);
}
}  // namespace

bool TruncToCoord(double d, LONG* pOut) {
  if (!std::isfinite(d)) return false;
  const double t = std::trunc(d);
  // The smallest value is the no-point marker and never a result.
  if (t <= -2147483648.0 || t > 2147483647.0) return false;
  *pOut = (LONG)t;
  return true;
}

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
  // The perpendicular's slope g and the line's slope h in extended precision; the y is taken
  // on the perpendicular from the unrounded x.
  const long double g = -((long double)x1 - x2) / ((long double)y1 - y2);
  const long double h = ((long double)y2 - y1) / ((long double)x2 - x1);
  const long double X = (g * px - py - h * x1 + y1) / (g - h);
  pFoot->x = SaturateCoord((double)X);
  pFoot->y = SaturateCoord((double)(py + g * (X - px)));
}

void FootOfPerpendicularD(DPOINT* pFoot, double px, double py, double x1, double y1, double x2, double y2) {
  if (y1 == y2) {
    *pFoot = DPOINT{px, y1};
    return;
  }
  if (x1 == x2) {
    *pFoot = DPOINT{x1, py};
    return;
  }
  const double g = -(x1 - x2) / (y1 - y2);
  const double h = (y2 - y1) / (x2 - x1);
  const double X = (g * px - py - h * x1 + y1) / (g - h);
  *pFoot = DPOINT{X, py + g * (X - px)};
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

// ---- Construction routines ----

bool IntersectLines(POINT* pOut, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  pOut->x = NO_POINT_MARKER;
  pOut->y = NO_POINT_MARKER;
  const bool bVertical1 = x1 == x2, bVertical2 = x3 == x4;
  if (bVertical1 && bVertical2) return false;
  const double k1 = bVertical1 ? DBL_MAX : ((double)y2 - y1) / ((double)x2 - x1);
  const double k2 = bVertical2 ? DBL_MAX : ((double)y4 - y3) / ((double)x4 - x3);
  double X, Y;
  if (bVertical2) {
    X = x3;
    Y = y1 + k1 * ((double)x3 - x1);
  } else if (bVertical1) {
    X = x1;
    Y = y3 + k2 * ((double)x1 - x3);
  } else {
    // Equal slopes, compared exactly: parallel or coinciding lines.
    if (k1 == k2) return false;
    X = (k1 * x1 - y1 - k2 * x3 + y3) / (k1 - k2);
    Y = y1 + k1 * X - k1 * x1;
  }
  LONG x, y;
  if (!TruncToCoord(X, &x) || !TruncToCoord(Y, &y)) return false;
  pOut->x = x;
  pOut->y = y;
  return true;
}

void PickAngleRegion(double* pA, double* pB, double* pR) {
  double a = *pA, b = *pB, r = *pR;
  if (a >= kPi) a -= kPi;
  if (b >= kPi) b -= kPi;
  if (b < a) std::swap(a, b);
  bool bFar = false;
  if (r >= kPi) {
    r -= kPi;
    bFar = true;
  }
  if (a >= r) {
    if (bFar) {
      a += kPi;
      r = (a + b) / 2;
    } else {
      b += kPi;
      r = (a + b) / 2 - kPi;
    }
  } else if (r <= b) {
    if (bFar) {
      a += kPi;
      b += kPi;
    }
    r = (a + b) / 2;
    std::swap(a, b);
  } else if (bFar) {
    b += kPi;
    r = (a + b) / 2 - kPi;
  } else {
    a += kPi;
    r = (a + b) / 2;
  }
  *pA = a;
  *pB = b;
  *pR = r;
}

void MarkAngleArc(const POINT& a, const POINT& b, const POINT& c, double dRadius, POINT* pOut) {
  const POINT mid = MidPoint(b.x, b.y, c.x, c.y);
  double dA = AngleOfLine(a.x, a.y, b.x, b.y);
  double dB = AngleOfLine(a.x, a.y, c.x, c.y);
  double dR = AngleOfLine(a.x, a.y, mid.x, mid.y);
  PickAngleRegion(&dA, &dB, &dR);
  const double angles[3] = {dR, dB, dA};
  for (int i = 0; i < 3; ++i) {
    pOut[i].x = SaturateCoord(a.x + std::trunc(dRadius * std::cos(angles[i])));
    pOut[i].y = SaturateCoord(a.y + std::trunc(-dRadius * std::sin(angles[i])));
  }
}

void SlidePointAlongLine(POINT* pPoint, int x1, int y1, int x2, int y2, int dx, int dy) {
  const double ex = (double)x2 - x1, ey = (double)y2 - y1;
  if (ex == 0 && ey == 0) {
    *pPoint = POINT{(LONG)x1, (LONG)y1};
    return;
  }
  if (std::fabs(ex) < std::fabs(ey)) {
    const LONG y = SaturateCoord((double)pPoint->y + dy);
    pPoint->y = y;
    pPoint->x = SaturateCoord(((double)y - y1) * ex / ey + x1);
  } else {
    const LONG x = SaturateCoord((double)pPoint->x + dx);
    pPoint->x = x;
    pPoint->y = SaturateCoord(((double)x - x1) * ey / ex + y1);
  }
}

void PointOnLineByAxis(POINT* pOut, int x, int y, int x1, int y1, int x2, int y2) {
  const double ex = (double)x1 - x2, ey = (double)y1 - y2;
  if (ex == 0 && ey == 0) {
    *pOut = POINT{(LONG)x1, (LONG)y1};
    return;
  }
  if (std::fabs(ex) < std::fabs(ey)) {
    pOut->y = y;
    if (y == y1)
      pOut->x = x1;
    else if (y == y2)
      pOut->x = x2;
    else
      pOut->x = SaturateCoord(x2 + ex * ((double)y - y2) / ey);
  } else {
    pOut->x = x;
    if (x == x1)
      pOut->y = y1;
    else if (x == x2)
      pOut->y = y2;
    else
      pOut->y = SaturateCoord(y2 + ((double)x - x2) / ex * ey);
  }
}

void SwapDoublePoints(DPOINT* pA, DPOINT* pB) { std::swap(*pA, *pB); }
