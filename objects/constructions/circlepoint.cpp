// The point on a circle.
#include "objects/constructions/circlepoint.h"

#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"

// Keeps a point mark on its source circle without storing an angle: Recompute and MoveHandle each
// derive the direction from a position the mark already has and lay the radius along it. Recompute
// writes the stored rectangle, MoveHandle only the working points. Both leave the mark as it is
// when the circle cannot be read.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Point, CDrawObject_Basic_Point)

CDrawObject_Geometry_Circle_Point::CDrawObject_Geometry_Circle_Point() : CDrawObject_Basic_Point(2, 50) {}

int CDrawObject_Geometry_Circle_Point::GetObjectType() const { return ObjectTypeId::Geometry_Circle_Point; }

int CDrawObject_Geometry_Circle_Point::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

void CDrawObject_Geometry_Circle_Point::Recompute() {
  tagCircleSource c;
  if (!ReadCircleSource(this, 0, &c) || m_nPointCount < 2) return;
  CRect rc;
  GetRect(rc);
  const double a = AngleOfVector((double)rc.left - c.m_ptRectCentre.x, (double)rc.top - c.m_ptRectCentre.y);
  // The corner is wanted, not the centre, so half the mark's size comes off.
  const LONG l = c.m_ptCentre.x + TruncGeometryCoord(std::cos(a) * c.m_nDiameter) / 2 - m_nWidth / 2;
  const LONG t = c.m_ptCentre.y + TruncGeometryCoord(std::sin(a) * c.m_nDiameter) / 2 - m_nHeight / 2;
  PlaceInSourceFrame(this, c.m_pCircle, l, t);
  MakeAbsolutePoints();
}

int CDrawObject_Geometry_Circle_Point::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 1) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(1);
    (*pHandles)[0] = CPoint(m_pPoints[0]);
  }
  return 1;
}

void CDrawObject_Geometry_Circle_Point::MoveHandle(CDragState&, int dx, int dy) {
  tagCircleSource c;
  if (m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadCircleSource(this, 0, &c)) return;
  POINT* w = m_pWorkPoints;
  // Taken before w[0] moves, so that the mark keeps its size.
  const LONG nOffset = w[1].x - w[0].x;
  if (GetDragSubject() == this) {
    const double ux = (double)w[0].x + dx - c.m_ptCentre.x, uy = (double)w[0].y + dy - c.m_ptCentre.y;
    const double u = std::hypot(ux, uy);
    // On the centre there is no direction to divide by. Otherwise radius 1000 and an offset of
    // (300, 400) give u = 500 and the point (600, 800) from the centre.
    if (!(u > 0)) return;
    w[0] = POINT{c.m_ptCentre.x + TruncGeometryCoord(c.m_nRadius * ux / u),
                 c.m_ptCentre.y + TruncGeometryCoord(c.m_nRadius * uy / u)};
  } else {
    CRect rc;
    GetRect(rc);
    // Read from the stored points, which stay unchanged here, so truncation in the working points
    // cannot turn the mark.
    const double a = AngleOfLine(c.m_ptCentre.x, c.m_ptCentre.y, rc.left + m_pPoints[0].x, rc.top + m_pPoints[0].y);
    w[0] = POINT{c.m_ptWorkCentre.x + TruncGeometryCoord(c.m_nWorkRadius * std::cos(a)),
                 c.m_ptWorkCentre.y - TruncGeometryCoord(c.m_nWorkRadius * std::sin(a))};
  }
  w[1] = POINT{w[0].x + nOffset, w[0].y};
}
