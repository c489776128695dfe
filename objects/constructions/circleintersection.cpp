// The intersection points of a circle with a line and of two circles.
#include "objects/constructions/circleintersection.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"

// Computes where a circle meets a line or a second circle and shows both places as one point
// object with two marks. Intersect reads the two sources, FollowIntersections puts the result into
// the working points, and Recompute turns these into stored points and a box. Points 0 and 2 are
// the intersections, and point 1 sets the mark's size beside point 0. When there is no
// intersection, m_bNoResult turns off drawing, hit testing and GetPoints. The two-circle class
// reduces its case to a line and a circle and inherits the rest.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Line_Point, CDrawObject_Basic_Point)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle2_Point, CDrawObject_Geometry_Circle_Line_Point)

namespace {

// Both outputs get the marker, so a caller that ignores the result does not read uninitialised
// points.
void NoIntersection(POINT* pFirst, POINT* pSecond) { *pFirst = *pSecond = POINT{NO_POINT_MARKER, NO_POINT_MARKER}; }

// The point (t, u) on the solved and the other axis as a document point.
bool SolvedPoint(double t, double k, double m, bool bSolvedForY, POINT* pOut) {
  LONG nT = 0, nU = 0;
  // The second coordinate is computed from the truncated first one, which keeps the point close to
  // the line. With k = 0.5, m = 10 and t = 100.7, the values are 100 and 60.
  if (!TruncToCoord(t, &nT) || !TruncToCoord(k * (double)nT + m, &nU)) return false;
  *pOut = bSolvedForY ? POINT{nU, nT} : POINT{nT, nU};
  return true;
}

// The horizontal line y = y1 and the circle: the left point first.
bool IntersectHorizontalLineCircle(int y1, int cx, int cy, int r, POINT* pFirst, POINT* pSecond) {
  // The axes are exchanged for the call and exchanged back below, so the upper point of the
  // vertical case becomes the left one here.
  if (!IntersectVerticalLineCircle(y1, cy, cx, r, pFirst, pSecond)) return false;
  std::swap(pFirst->x, pFirst->y);
  std::swap(pSecond->x, pSecond->y);
  return true;
}

}  // namespace

namespace {

// The vertical line through x (exact) and the circle: the upper point first, x truncated.
bool VerticalCrossing(double x, int cx, int cy, int r, POINT* pFirst, POINT* pSecond) {
  const double dx = x - cx;
  LONG nx = 0, h = 0, top = 0, bottom = 0;
  // The negated comparison also rejects a NaN, which a plain "greater than" test would let
  // through. For x = 30, centre (0, 0) and r = 50, h is 40, giving (30, -40) and (30, 40). A
  // tangent gives h = 0 and two equal points.
  if (r < 0 || !(std::fabs(dx) <= r) || !TruncToCoord(x, &nx) ||
      !TruncToCoord(std::floor(std::sqrt((double)r * r - dx * dx)), &h) || !TruncToCoord((double)cy - h, &top) ||
      !TruncToCoord((double)cy + h, &bottom)) {
    NoIntersection(pFirst, pSecond);
    return false;
  }
  *pFirst = POINT{nx, top};
  *pSecond = POINT{nx, bottom};
  return true;
}

}  // namespace

bool IntersectVerticalLineCircle(int x1, int cx, int cy, int r, POINT* pFirst, POINT* pSecond) {
  return VerticalCrossing(x1, cx, cy, r, pFirst, pSecond);
}

// Puts the line y = k x + m into the circle's equation and solves the quadratic. The smaller root
// comes first: the left point, or the upper one when solved for y. With k = 1, m = 0, centre (0,
// 0) and r = 100, D is 80000 and the roots are about -70.7 and 70.7.
bool SolveLineCircle(double k, double m, int cx, int cy, int r, POINT* pFirst, POINT* pSecond) {
  bool bForY = false;
  double ct = cx, cu = cy;
  // Steep lines are turned around so that the slope is at most 1 in size; otherwise truncating one
  // coordinate could shift the other by many units. The line y = 2x + 4 becomes x = 0.5y - 2.
  if (std::fabs(k) > 1) {
    // x = k' y + m': solved for y.
    m = -m / k;
    // m has to be converted before this line, because its formula needs the old k.
    k = 1 / k;
    bForY = true;
    ct = cy;
    cu = cx;
  }
  const double A = 1 + k * k;
  const double B = 2 * k * (m - cu) - 2 * ct;
  const double C = ct * ct + (m - cu) * (m - cu) - (double)r * r;
  const double D = B * B - 4 * A * C;
  if (!std::isfinite(k) || !std::isfinite(m) || !std::isfinite(D) || D < 0 ||
      !SolvedPoint((-B - std::sqrt(D)) / (2 * A), k, m, bForY, pFirst) ||
      !SolvedPoint((-B + std::sqrt(D)) / (2 * A), k, m, bForY, pSecond)) {
    NoIntersection(pFirst, pSecond);
    return false;
  }
  return true;
}

// Treats the line as unbounded: the two points give its direction, and crossings beyond them count
// as well. Two equal points have no direction and yield no result.
bool IntersectLineCircle(int x1, int y1, int x2, int y2, int cx, int cy, int r, POINT* pFirst, POINT* pSecond) {
  if (x1 == x2 && y1 == y2) {
    NoIntersection(pFirst, pSecond);
    return false;
  }
  if (x1 == x2) return IntersectVerticalLineCircle(x1, cx, cy, r, pFirst, pSecond);
  if (y1 == y2) return IntersectHorizontalLineCircle(y1, cx, cy, r, pFirst, pSecond);
  POINT foot;
  FootOfPerpendicular(&foot, cx, cy, x1, y1, x2, y2);
  // A line whose nearest point is farther from the centre than r is rejected before the quadratic
  // is set up.
  if (Distance(cx, cy, foot.x, foot.y) > r) {
    NoIntersection(pFirst, pSecond);
    return false;
  }
  // The divisor cannot be zero, as equal x values were handled above.
  const double k = ((double)y2 - y1) / ((double)x2 - x1);
  return SolveLineCircle(k, (double)y1 - k * x1, cx, cy, r, pFirst, pSecond);
}

// ---- Circle and line ----

CDrawObject_Geometry_Circle_Line_Point::CDrawObject_Geometry_Circle_Line_Point() : TConstructionResult(3, 50) {
  // With the second intersection on the first, drawing, bounds and hit testing treat the object as
  // a single mark.
  m_pPoints[2] = m_pWorkPoints[2] = m_pPoints[0];
}

int CDrawObject_Geometry_Circle_Line_Point::GetObjectType() const { return ObjectTypeId::Geometry_Circle_Line_Point; }

bool CDrawObject_Geometry_Circle_Line_Point::FindIntersections(POINT centre, LONG nRadius, POINT a, POINT b,
                                                               POINT* pFirst, POINT* pSecond) const {
  // The ends are compared in canvas coordinates, so a line that looks vertical or horizontal on
  // screen is solved as such, through its first point, even if its document coordinates differ
  // slightly.
  const CPoint da = DocToCanvasPoint(a.x, a.y), db = DocToCanvasPoint(b.x, b.y);
  if (da.x == db.x) return IntersectVerticalLineCircle(a.x, centre.x, centre.y, nRadius, pFirst, pSecond);
  if (da.y == db.y) return IntersectHorizontalLineCircle(a.y, centre.x, centre.y, nRadius, pFirst, pSecond);
  return IntersectLineCircle(a.x, a.y, b.x, b.y, centre.x, centre.y, nRadius, pFirst, pSecond);
}

namespace {

// Point i of the object, as stored or at its working points.
bool SourcePointOf(const CGeometryObject* p, int i, bool bWork, POINT* pOut) {
  // Fails for a missing source, undefined points or an index out of range, so callers need not
  // check these first.
  if (p == nullptr || !p->HasDefinedPoints() || i >= p->m_nPointCount) return false;
  if (bWork) {
    if (p->m_pWorkPoints == nullptr) return false;
    *pOut = p->m_pWorkPoints[i];
    return true;
  }
  // Stored points are relative to the object's rectangle and need its corner added; working points
  // are returned as they are.
  CRect rc;
  p->GetRect(rc);
  *pOut = POINT{rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y};
  return true;
}

}  // namespace

bool CDrawObject_Geometry_Circle_Line_Point::Intersect(bool bWork, POINT* pFirst, POINT* pSecond,
                                                       const CGeometryObject** ppFrame) const {
  tagCircleSource c;
  const CGeometryObject* pLine = CGeometryConstruction::SourceOf(this, 1);
  POINT a, b;
  if (!ReadCircleSource(this, 0, &c) || !SourcePointOf(pLine, 0, bWork, &a) || !SourcePointOf(pLine, 1, bWork, &b))
    return false;
  *ppFrame = pLine;
  // Placed: half the circle's width; following: the distance of its working points.
  const POINT* w = c.m_pCircle->m_pWorkPoints;
  const LONG r = bWork && w != nullptr ? (LONG)Distance(w[0].x, w[0].y, w[1].x, w[1].y) : c.m_nDiameter / 2;
  return FindIntersections(bWork ? c.m_ptWorkCentre : c.m_ptCentre, r, a, b, pFirst, pSecond);
}

const CGeometryObject* CDrawObject_Geometry_Circle_Line_Point::FollowIntersections(bool bWork) {
  POINT p0, p2;
  const CGeometryObject* pFrame = nullptr;
  // The flag is renewed at each call, so the marks come back once the sources meet again. Without
  // a result the working points keep their last position.
  m_bNoResult = !Intersect(bWork, &p0, &p2, &pFrame);
  if (m_bNoResult) return nullptr;
  // The mark's size point keeps its offset beside the first intersection.
  const LONG s = std::max<LONG>(m_pPoints[1].x - m_pPoints[0].x, 0);
  m_pWorkPoints[0] = p0;
  m_pWorkPoints[1] = POINT{p0.x + s, p0.y};
  m_pWorkPoints[2] = p2;
  return pFrame;
}

void CDrawObject_Geometry_Circle_Line_Point::Recompute() {
  if (m_nPointCount < 3 || m_pWorkPoints == nullptr) return;
  // This must run first: it writes the working points from which GetOutlineBounds takes the box.
  const CGeometryObject* pFrame = FollowIntersections(false);
  if (pFrame == nullptr) return;
  CRect box;
  GetOutlineBounds(box);
  PlaceInSourceFrame(this, pFrame, box.left, box.top);
  m_nWidth = box.Width();
  m_nHeight = box.Height();
  // For intersections at (100, 100) and (400, 100) and a mark size of 50, the box is (50, 50) to
  // (450, 150) and the stored points are (50, 50), (100, 50) and (350, 50). The size offset of 50
  // survives for the next call.
  for (int i = 0; i < 3; ++i) m_pPoints[i] = POINT{m_pWorkPoints[i].x - box.left, m_pWorkPoints[i].y - box.top};
  MakeAbsolutePoints();
}

// The drag distances are not used: the position follows from the sources' working points, and a
// drag of the object itself changes nothing.
void CDrawObject_Geometry_Circle_Line_Point::MoveHandle(CDragState&, int, int) {
  if (m_nPointCount < 3 || m_pWorkPoints == nullptr || GetDragSubject() == this) return;
  FollowIntersections(true);
}

// Offers the two intersections as indices 0 and 1, which map to points 0 and 2; the size point is
// left out. A negative index asks for both, so pDest then needs room for two.
int CDrawObject_Geometry_Circle_Line_Point::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  if (m_bNoResult || m_nPointCount < 3) return 0;
  POINT pts[2];
  if (pSource != nullptr) {
    pts[0] = pSource[0];
    pts[1] = pSource[2];
  } else {
    if (!HasDefinedPoints()) return 0;
    CRect rc;
    GetRect(rc);
    pts[0] = POINT{rc.left + m_pPoints[0].x, rc.top + m_pPoints[0].y};
    pts[1] = POINT{rc.left + m_pPoints[2].x, rc.top + m_pPoints[2].y};
  }
  if (pKind != nullptr) *pKind = -1;
  if (nIndex < 0) {
    if (pDest != nullptr) std::copy(pts, pts + 2, pDest);
    return 2;
  }
  if (nIndex > 1) return 0;
  if (pDest != nullptr) pDest[0] = pts[nIndex];
  return 1;
}

int CDrawObject_Geometry_Circle_Line_Point::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

int CDrawObject_Geometry_Circle_Line_Point::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->RemoveAll();
  return 0;
}

BOOL CDrawObject_Geometry_Circle_Line_Point::CanMove() const { return FALSE; }

CRect& CDrawObject_Geometry_Circle_Line_Point::GetOutlineBounds(CRect& rc) const {
  rc.SetRect(0, 0, 0, 0);
  if (m_nPointCount < 3 || m_pWorkPoints == nullptr) return rc;
  const POINT* w = m_pWorkPoints;
  // The cap of 1e6 keeps a huge distance within the range of LONG before the cast.
  const LONG h = (LONG)std::min(Distance(w[0].x, w[0].y, w[1].x, w[1].y), 1e6);
  rc.SetRect(w[0].x - h, w[0].y - h, w[0].x + h, w[0].y + h);
  if (w[2].x != w[0].x || w[2].y != w[0].y) rc.UnionRect(rc, CRect(w[2].x - h, w[2].y - h, w[2].x + h, w[2].y + h));
  return rc;
}

BOOL CDrawObject_Geometry_Circle_Line_Point::HitTest(int x, int y) const {
  if (m_bNoResult || m_nPointCount < 3 || !HasDefinedPoints()) return FALSE;
  CRect rc;
  GetRect(rc);
  const LONG h = (LONG)Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y);
  int nTolX = 0, nTolY = 0;
  GetHitTolerance(&nTolX, &nTolY);
  // Each mark is tested as a square of half-width h. The tolerance is added after the conversion
  // to canvas coordinates, in which x and y are given.
  for (int i : {0, 2}) {
    if (i == 2 && m_pPoints[2].x == m_pPoints[0].x && m_pPoints[2].y == m_pPoints[0].y) break;
    const CPoint lt = DocToCanvasPoint(rc.left + m_pPoints[i].x - h, rc.top + m_pPoints[i].y - h);
    const CPoint rb = DocToCanvasPoint(rc.left + m_pPoints[i].x + h, rc.top + m_pPoints[i].y + h);
    if (x >= lt.x - nTolX && x <= rb.x + nTolX && y >= lt.y - nTolY && y <= rb.y + nTolY) return TRUE;
  }
  return FALSE;
}

void CDrawObject_Geometry_Circle_Line_Point::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (m_bNoResult || pPoints == nullptr || m_nPointCount < 3) return;
  CDrawObject_Basic_Point::Draw(pGraphics, pPoints);
  if (pPoints[2].x == pPoints[0].x && pPoints[2].y == pPoints[0].y) return;
  // The same mark moved onto the second intersection.
  const POINT moved[3] = {pPoints[2],
                          POINT{pPoints[1].x + pPoints[2].x - pPoints[0].x, pPoints[1].y + pPoints[2].y - pPoints[0].y},
                          pPoints[2]};
  CDrawObject_Basic_Point::Draw(pGraphics, moved);
}

// ---- Two circles ----

int CDrawObject_Geometry_Circle2_Point::GetObjectType() const { return ObjectTypeId::Geometry_Circle2_Point; }

// Subtracting the two circle equations leaves the line through both intersections, which is then
// crossed with the first circle. Centres (0, 0) and (60, 0) with radii of 50 give the vertical
// line x = 30 and the points (30, -40) and (30, 40). Circles that do not touch give a line that
// misses the first circle. Equal centres have no such line.
bool CDrawObject_Geometry_Circle2_Point::IntersectCircles(int a, int b, int c, int d, int e, int f, POINT* pFirst,
                                                          POINT* pSecond) {
  if (a == c && b == d) {
    NoIntersection(pFirst, pSecond);
    return false;
  }
  // The squares are formed as doubles, since those of large coordinates would overflow an int.
  const double A = a, B = b, C = c, D = d, E = e, F = f;
  if (b == d) {
    // The common chord is vertical.
    return VerticalCrossing((C * C - A * A + E * E - F * F) / (2 * (C - A)), a, b, e, pFirst, pSecond);
  }
  const double k = (A - C) / (D - B);
  const double m = (D * D + C * C + E * E - B * B - A * A - F * F) / (2 * (D - B));
  return SolveLineCircle(k, m, a, b, e, pFirst, pSecond);
}

bool CDrawObject_Geometry_Circle2_Point::Intersect(bool bWork, POINT* pFirst, POINT* pSecond,
                                                   const CGeometryObject** ppFrame) const {
  const CGeometryObject* pA = CGeometryConstruction::SourceOf(this, 0);
  const CGeometryObject* pB = CGeometryConstruction::SourceOf(this, 1);
  POINT a0, a1, b0, b1;
  if (!SourcePointOf(pA, 0, bWork, &a0) || !SourcePointOf(pA, 1, bWork, &a1) || !SourcePointOf(pB, 0, bWork, &b0) ||
      !SourcePointOf(pB, 1, bWork, &b1))
    return false;
  *ppFrame = pA;
  // Each radius is the distance from a circle's point 0 to its point 1, for stored and working
  // points alike.
  const LONG ra = (LONG)Distance(a0.x, a0.y, a1.x, a1.y), rb = (LONG)Distance(b0.x, b0.y, b1.x, b1.y);
  return IntersectCircles(a0.x, a0.y, b0.x, b0.y, ra, rb, pFirst, pSecond);
}
