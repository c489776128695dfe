// Extending a line to a circle or an arc.
#include "objects/constructions/lineextendarc.h"

#include <cmath>
#include <utility>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circleintersection.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "objects/shapes/arc.h"

// Moves one end of a line to a circle, chosen by where the click falls along the line. ApplyEdit
// reduces the second source to a centre and radius, intersects the unbounded line with that circle
// and passes the crossings to ExtendSegmentToCircle, which compares positions along one axis. The
// line is written last, after the checks have passed.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Extend_Arc, CLineOneShotEdit)

void ExtendSegmentToCircle(POINT* pA, POINT* pB, POINT i1, POINT i2, POINT f, bool bY) {
  auto key = [bY](POINT p) { return (long long)(bY ? p.y : p.x); };
  // The ends are returned in ascending order along the axis, which may differ from the order they
  // came in.
  if (key(*pB) < key(*pA)) std::swap(*pA, *pB);
  if (key(i2) < key(i1)) std::swap(i1, i2);
  const long long A = key(*pA), B = key(*pB), I1 = key(i1), I2 = key(i2), F = key(f);
  POINT a = *pA, b = *pB;
  // The circle lies wholly before the segment: with A = 10 and crossings 2 and 6, a foot at 12
  // takes a to 6, a foot at 0 to 2.
  if (I2 <= A) {
    a = F < I1 ? i1 : i2;
  } else if (A < I2 && B <= I1) {
    b = F > I2 ? i2 : i1;
  } else if (A < I1 && I1 < B && B <= I2) {
    // The segment enters the circle and ends in it. With A = 0, B = 10 and crossings 4 and 20, a
    // foot at 6 cuts a to 4, a foot at 9 lengthens b to 20.
    if (F - I1 <= B - F)
      a = i1;
    else
      b = i2;
  } else if (I1 <= A && A < B && B <= I2) {
    if (F - A <= B - F)
      a = i1;
    else
      b = i2;
  } else if (A < I2 && I2 < B && I1 < B) {
    // The segment leaves the circle before B, so b is cut back to i2, while a moves to i1 whether
    // it starts inside or outside.
    if (F < I2 && F - A <= B - F)
      a = i1;
    else
      b = i2;
  }
  *pA = a;
  *pB = b;
}

int CDrawObject_Geometry_Line_Extend_Arc::GetObjectType() const { return ObjectTypeId::Geometry_Line_Extend_Arc; }

LPCSTR CDrawObject_Geometry_Line_Extend_Arc::GetFailureMessage() const { return "直线与圆弧无相交点"; }

bool CDrawObject_Geometry_Line_Extend_Arc::ApplyEdit() {
  CGeometryObject* pLine = CGeometryConstruction::SourceOf(this, 0);
  CGeometryObject* pRound = CGeometryConstruction::SourceOf(this, 1);
  POINT a, b;
  if (!GetLineEnds(pLine, &a, &b) || pRound == nullptr || !pRound->HasDefinedPoints()) return false;
  m_pEditSelection = pLine;
  // The circle: its centre point and radius; the arc: the circle through its three points.
  double cx = 0, cy = 0, r = 0;
  tagCircleSource c;
  if (ReadCircleSource(this, 1, &c)) {
    cx = c.m_ptCentre.x;
    cy = c.m_ptCentre.y;
    r = c.m_nRadius;
  } else if (pRound->m_nPointCount >= 3) {
    CRect rc;
    pRound->GetRect(rc);
    DPOINT p[3];
    for (int i = 0; i < 3; ++i)
      p[i] = DPOINT{(double)rc.left + pRound->m_pPoints[i].x, (double)rc.top + pRound->m_pPoints[i].y};
    DPOINT centre;
    CalcArcThroughPoints(p[0], p[1], p[2], &centre, &r);
    cx = centre.x;
    cy = centre.y;
  }
  LONG ncx = 0, ncy = 0, nr = 0;
  POINT i1, i2;
  // r is still 0 when the second source is neither a circle nor has three points, so that case
  // fails here too.
  if (!(r > 0) || !TruncToCoord(cx, &ncx) || !TruncToCoord(cy, &ncy) || !TruncToCoord(r, &nr) ||
      !IntersectLineCircle(a.x, a.y, b.x, b.y, ncx, ncy, nr, &i1, &i2))
    return false;
  CRect rc;
  GetRect(rc);
  POINT f;
  FootOfPerpendicular(&f, rc.left, rc.top, a.x, a.y, b.x, b.y);
  // Compares along the axis of greater extent; on a vertical line equal x values could not order
  // the points.
  ExtendSegmentToCircle(&a, &b, i1, i2, f, std::labs(a.x - b.x) < std::labs(a.y - b.y));
  SetLineEnds(pLine, a, b);
  return true;
}
