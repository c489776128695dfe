// Reading the line and the point of the constructions on a line.
#include "objects/constructions/linesource.h"

#include <cmath>

#include "model/geomath.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/core/mathconst.h"

// Finds the line or point a construction is built on and does the plane geometry that places
// points relative to it. Both readers walk the sources in order until SourceOf gives null, so
// source order decides which one is used. The placing helpers calculate in double and convert to
// held coordinates at the end.
bool ReadLineSource(const CGeometryObject* pObject, bool bWorking, tagLineSource* pLine, int nSkip) {
  for (int i = 0;; ++i) {
    CGeometryObject* p = CGeometryConstruction::SourceOf(pObject, i);
    if (p == nullptr) return false;
    // Only lines use up nSkip, since the test stops early at other types: with sources point,
    // line, line and nSkip 1, the second line is read.
    if (dynamic_cast<CDrawObject_Basic_Line*>(p) == nullptr || nSkip-- > 0) continue;
    if (!GetParentPoint(p, 0, bWorking, &pLine->m_a) || !GetParentPoint(p, 1, bWorking, &pLine->m_b)) return false;
    pLine->m_pLine = p;
    return true;
  }
}

bool ReadPointSource(const CGeometryObject* pObject, bool bWorking, POINT* pPoint, CGeometryObject** ppSource) {
  for (int i = 0;; ++i) {
    CGeometryObject* p = CGeometryConstruction::SourceOf(pObject, i);
    if (p == nullptr) return false;
    if (dynamic_cast<CDrawObject_Basic_Point*>(p) == nullptr) continue;
    if (!GetParentPoint(p, 0, bWorking, pPoint)) return false;
    if (ppSource != nullptr) *ppSource = p;
    return true;
  }
}

DPOINT AcrossLine(const POINT& a, const POINT& b) {
  // Ordering by x makes the result independent of which end comes first, except on a vertical
  // line, where the given order stands.
  const double t = (a.x <= b.x ? AngleOfLine(a.x, a.y, b.x, b.y) : AngleOfLine(b.x, b.y, a.x, a.y)) + kPi / 2;
  return DPOINT{std::cos(t), -std::sin(t)};
}

POINT OffsetAlong(const POINT& f, const DPOINT& u, double k) {
  // An offset a rounding error away from a whole unit (a diagonal of cos(pi / 4) times its
  // length, a sine of pi that is not quite 0) counts as that unit.
  const auto whole = [](double v) { return std::fabs(v) < 1e12 ? std::round(v * 1e6) / 1e6 : v; };
  LONG x = f.x, y = f.y;
  TruncToCoord(f.x + whole(k * u.x), &x);
  TruncToCoord(f.y + whole(k * u.y), &y);
  return POINT{ClampGeometryCoord(x), ClampGeometryCoord(y)};
}

bool SafeRatio(double num, double den, double* pOut) {
  if (den == 0) return false;
  const double q = num / den;
  // Catches overflow and NaN; *pOut is written only after both checks.
  if (!std::isfinite(q)) return false;
  *pOut = q;
  return true;
}

bool DivideByRatio(const POINT& a, const POINT& b, double t, POINT* pOut) {
  LONG x = 0, y = 0;
  double qx = 0, qy = 0;
  // A t of 0 gives a; a negative t lies outside the segment: ends 0 and 100 with t = -2 give -200
  // / -1 = 200.
  if (!SafeRatio(t * b.x + a.x, t + 1, &qx) || !SafeRatio(t * b.y + a.y, t + 1, &qy)) return false;
  if (!TruncToCoord(qx, &x) || !TruncToCoord(qy, &y)) return false;
  *pOut = POINT{ClampGeometryCoord(x), ClampGeometryCoord(y)};
  return true;
}

POINT ProjectOnDirection(const POINT& p, const POINT& f, const DPOINT& u) {
  // The ends are truncated to whole units, so a long base keeps the direction accurate.
  const POINT e0 = OffsetAlong(f, u, 3000), e1 = OffsetAlong(f, u, -3000);
  POINT out = p;
  FootOfPerpendicular(&out, p.x, p.y, e0.x, e0.y, e1.x, e1.y);
  return out;
}
