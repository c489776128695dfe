// The circle about a point and the circle through a point.
#include "objects/constructions/pointcircle.h"

#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"

// Lays circles about a parent point and keeps them fitted while the parents move. Recompute finds
// the centre and radius, from which LayCircleAbout writes the relative points and the frame;
// during a drag MoveHandle rewrites the working points alone. It sets the centre and radius point
// first, because PutArcEnd measures from working point 0. Arc-end directions are taken from the
// relative points, which still hold the shape before the drag, so they survive a change of centre
// or radius.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point_Circle, CDrawObject_Basic_Circle)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point_Point_Circle, CDrawObject_Basic_Circle)

namespace {

// The circle of radius r about the centre as the object's square, placed in the parent's
// frame: the centre, the radius point level with it and both arc ends below right of it.
void LayCircleAbout(CGeometryObject* pCircle, const CGeometryObject* pParent, const POINT& centre, LONG r) {
  // The factor is the cosine of 45 degrees, which puts both arc ends on the circle. For r 1000
  // they lie at (1707, 1707) in a frame 2000 wide, with the centre at (1000, 1000).
  const LONG e = r + (LONG)std::floor(0.7071067811865476 * r);
  pCircle->m_pPoints[0] = POINT{r, r};
  pCircle->m_pPoints[1] = POINT{2 * r, r};
  pCircle->m_pPoints[2] = POINT{e, e};
  pCircle->m_pPoints[3] = POINT{e, e};
  pCircle->m_nWidth = 2 * r;
  pCircle->m_nHeight = 2 * r;
  AnchorInParentFrame(pCircle, pParent, ClampGeometryCoord((long long)centre.x - r),
                      ClampGeometryCoord((long long)centre.y - r));
  pCircle->MakeAbsolutePoints();
}

// Working point k (2 or 3) at the radius about working point 0, in the direction of pFrom
// from pCentre.
void PutArcEnd(CGeometryObject* pCircle, int k, const POINT& from, const POINT& centre, double r) {
  // Only the direction counts; the distance between the two points is ignored. Both must be in the
  // same coordinates, relative or absolute. Angles run counter-clockwise while y grows downwards,
  // hence the subtracted sine.
  const double a = AngleOfLine(centre.x, centre.y, from.x, from.y);
  const POINT o = pCircle->m_pWorkPoints[0];
  pCircle->m_pWorkPoints[k] =
      POINT{o.x + TruncGeometryCoord(r * std::cos(a)), o.y - TruncGeometryCoord(r * std::sin(a))};
}

int ArcHandles(const CGeometryObject* pCircle, bool bRadius, bool bArc, CArray<CPoint, CPoint>* pHandles) {
  // The order fixes the handle numbers: after a radius point the arc ends are handles 1 and 2;
  // without one they are 0 and 1, which the MoveHandle of the circle through a point relies on.
  CArray<CPoint, CPoint> h;
  if (bRadius) h.Add(CPoint(pCircle->m_pPoints[1]));
  if (bArc) {
    h.Add(CPoint(pCircle->m_pPoints[2]));
    h.Add(CPoint(pCircle->m_pPoints[3]));
  }
  if (pHandles != nullptr) pHandles->Copy(h);
  return (int)h.GetSize();
}

}  // namespace

// ---- About a point ----

CDrawObject_Geometry_Point_Circle::CDrawObject_Geometry_Point_Circle() : CDrawObject_Basic_Circle(4, 3000) {}

int CDrawObject_Geometry_Point_Circle::GetObjectType() const { return ObjectTypeId::Geometry_Point_Circle; }

void CDrawObject_Geometry_Point_Circle::Recompute() {
  CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  POINT centre;
  if (m_nPointCount < 4 || !GetParentPoint(pParent, 0, false, &centre)) return;
  CRect rc;
  GetRect(rc);
  // With the centre at (1000, 1000) and the click at (1300, 1400) the radius is 500.
  const LONG r = TruncGeometryCoord(Distance(rc.left, rc.top, centre.x, centre.y));
  LayCircleAbout(this, pParent, centre, r);
}

int CDrawObject_Geometry_Point_Circle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 4) return 0;
  return ArcHandles(this, true, m_Arc.m_nArcMode != 0, pHandles);
}

void CDrawObject_Geometry_Point_Circle::MoveHandle(CDragState&, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* w = m_pWorkPoints;
  const POINT c0 = m_pPoints[0];
  double r = (double)w[1].x - w[0].x;
  if (GetDragSubject() == this) {
    // A radius of 400 dragged by (-100, 400) becomes the length of (300, 400), which is 500; the
    // radius point itself is put back level with the centre.
    r = std::hypot(r + dx, (double)dy);
    w[1] = POINT{w[0].x + TruncGeometryCoord(r), w[0].y};
  } else {
    // The radius has to be read before GetParentPoint writes the new centre into w[0].
    const LONG nOffset = w[1].x - w[0].x;
    if (!GetParentPoint(CGeometryConstruction::SourceOf(this, 0), 0, true, &w[0])) return;
    w[1] = POINT{ClampGeometryCoord((long long)w[0].x + nOffset), w[0].y};
  }
  // Read back from the working points, so that the arc ends use the whole-number radius that was
  // stored.
  r = (double)w[1].x - w[0].x;
  PutArcEnd(this, 2, m_pPoints[2], c0, r);
  PutArcEnd(this, 3, m_pPoints[3], c0, r);
}

// ---- Through a point ----

CDrawObject_Geometry_Point_Point_Circle::CDrawObject_Geometry_Point_Point_Circle()
    : CDrawObject_Basic_Circle(4, 3000) {}

int CDrawObject_Geometry_Point_Point_Circle::GetObjectType() const { return ObjectTypeId::Geometry_Point_Point_Circle; }

void CDrawObject_Geometry_Point_Point_Circle::Recompute() {
  CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  POINT centre, through;
  if (m_nPointCount < 4 || !GetParentPoint(pParent, 0, false, &centre) ||
      !GetParentPoint(CGeometryConstruction::SourceOf(this, 1), 0, false, &through))
    return;
  // Two parents at the same place give radius 0, and the circle shrinks to that point.
  const LONG r = TruncGeometryCoord(Distance(centre.x, centre.y, through.x, through.y));
  LayCircleAbout(this, pParent, centre, r);
}

int CDrawObject_Geometry_Point_Point_Circle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 4) return 0;
  return ArcHandles(this, false, m_Arc.m_nArcMode != 0, pHandles);
}

void CDrawObject_Geometry_Point_Point_Circle::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT centre, through;
  if (m_pWorkPoints == nullptr || m_nPointCount < 4 ||
      !GetParentPoint(CGeometryConstruction::SourceOf(this, 0), 0, true, &centre) ||
      !GetParentPoint(CGeometryConstruction::SourceOf(this, 1), 0, true, &through))
    return;
  POINT* w = m_pWorkPoints;
  const double r = TruncGeometryCoord(Distance(centre.x, centre.y, through.x, through.y));
  const POINT c0 = m_pPoints[0];
  if (GetDragSubject() == this) {
    // Handle k is arc end k + 2; it turns about the centre towards where it was dragged.
    const int k = drag.m_nHandle + 2;
    if (k != 2 && k != 3) return;
    // This point and the centre are both absolute, while the other arc end below takes its
    // direction from two relative points.
    const POINT dragged{ClampGeometryCoord((long long)w[k].x + dx), ClampGeometryCoord((long long)w[k].y + dy)};
    w[0] = centre;
    w[1] = POINT{ClampGeometryCoord((long long)centre.x + (LONG)r), centre.y};
    PutArcEnd(this, k, dragged, centre, r);
    // Gives the other arc end: 3 for 2, and 2 for 3.
    const int other = 5 - k;
    PutArcEnd(this, other, m_pPoints[other], c0, r);
    return;
  }
  w[0] = centre;
  w[1] = POINT{ClampGeometryCoord((long long)centre.x + (LONG)r), centre.y};
  PutArcEnd(this, 2, m_pPoints[2], c0, r);
  PutArcEnd(this, 3, m_pPoints[3], c0, r);
}
