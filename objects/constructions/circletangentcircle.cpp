// The circles touching a circle from outside and from inside.
#include "objects/constructions/circletangentcircle.h"

#include <cmath>
#include <cstdlib>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"

// Builds a circle that touches a source circle and keeps it touching while either one is dragged.
// Recompute sets the size, relative points and position from the source's diameter; MoveHandle
// changes only the working points, settling centre and radius first and then deriving the other
// three points from them. The inscribed variant shares all of this and only shifts the starting
// position.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Excircle, CDrawObject_Basic_Circle)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Inscribed_Circle, CDrawObject_Geometry_Circle_Excircle)

CDrawObject_Geometry_Circle_Excircle::CDrawObject_Geometry_Circle_Excircle() : CDrawObject_Basic_Circle(4, 3000) {}

int CDrawObject_Geometry_Circle_Excircle::GetObjectType() const { return ObjectTypeId::Geometry_Circle_Excircle; }

void CDrawObject_Geometry_Circle_Excircle::Recompute() {
  tagCircleSource c;
  if (!ReadCircleSource(this, 0, &c) || m_nPointCount < 4) return;
  // Integer division: a source 3000 wide gives k = 500, so this circle is 1000 wide.
  const LONG k = c.m_nDiameter / 6;
  m_nWidth = m_nHeight = 2 * k;
  m_pPoints[0] = POINT{k, k};
  m_pPoints[1] = POINT{2 * k, k};
  // t is negative, so subtracting it moves right and down: k = 500 gives t = -353 and both arc
  // ends start at (853, 853).
  const LONG t = TruncGeometryCoord(k * -0.7071067811865476);
  m_pPoints[2] = m_pPoints[3] = POINT{k - t, k - t};
  // Six k is the source's width less the division remainder, so the left edge meets its right
  // edge; two k down levels the centres of two round shapes, 1000 + 500 against 1500 for a width
  // of 3000.
  PlaceInSourceFrame(this, c.m_pCircle, c.m_rc.left + 6 * k, c.m_rc.top + 2 * k);
  MakeAbsolutePoints();
}

int CDrawObject_Geometry_Circle_Excircle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 4) return 0;
  const int n = m_Arc.m_nArcMode != 0 ? 3 : 1;
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    (*pHandles)[0] = CPoint(m_pPoints[0]);
    if (n == 3) {
      (*pHandles)[1] = CPoint(m_pPoints[2]);
      (*pHandles)[2] = CPoint(m_pPoints[3]);
    }
  }
  return n;
}

void CDrawObject_Geometry_Circle_Excircle::MoveHandle(CDragState& drag, int dx, int dy) {
  tagCircleSource c;
  if (m_pWorkPoints == nullptr || m_nPointCount < 4 || !ReadCircleSource(this, 0, &c)) return;
  POINT* w = m_pWorkPoints;
  const CDrawObject* pSubject = GetDragSubject();
  const LONG r0 = c.m_nWorkRadius;
  LONG nRadius = w[1].x - w[0].x;
  // The arc directions come from the relative points, so they hold through a change of centre or
  // radius.
  double a2 = AngleOfLine(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[2].x, m_pPoints[2].y);
  double a3 = AngleOfLine(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[3].x, m_pPoints[3].y);
  const int h = drag.m_nHandle;
  if (pSubject == this && m_Arc.m_nArcMode != 0 && (h == 1 || h == 2)) {
    // An arc end turns about the centre; the circle stays.
    w[h + 1].x += dx;
    // Point 1 has no handle, so handle h drives point h + 1. The end may leave the circle here;
    // only its angle is kept, and the last lines put it back.
    w[h + 1].y += dy;
    a2 = AngleOfLine(w[0].x, w[0].y, w[2].x, w[2].y);
    a3 = AngleOfLine(w[0].x, w[0].y, w[3].x, w[3].y);
  } else if (pSubject == c.m_pCircle && !IsHotJoinLocked(0)) {
    // Scaled with the circle, in the same direction from it, on the same side of it.
    if (c.m_nDiameter == 0) return;  // a circle of no width gives no scale: kept as it was
    CRect rc;
    GetRect(rc);
    LONG t = TruncGeometryCoord((double)r0 * rc.Width() / c.m_nDiameter);
    const double rx = (double)(LONG)(((long long)rc.left + rc.right) / 2) - c.m_ptRectCentre.x;
    const double ry = (double)(LONG)(((long long)rc.top + rc.bottom) / 2) - c.m_ptRectCentre.y;
    // A centre nearer than the source's radius means inside. The negative t then makes r0 + t the
    // difference of the radii: 1800 - 600 = 1200.
    if (std::hypot(rx, ry) < c.m_nRadius) t = -t;
    const double a = AngleOfVector(rx, ry);
    w[0] = POINT{c.m_ptWorkCentre.x + TruncGeometryCoord(std::cos(a) * ((double)r0 + t)),
                 c.m_ptWorkCentre.y + TruncGeometryCoord(std::sin(a) * ((double)r0 + t))};
    nRadius = std::abs(t);
  } else {
    // Dragged by itself (or held by a join): the centre moves and the radius makes it touch.
    if (pSubject != c.m_pCircle) {
      w[0].x += dx;
      w[0].y += dy;
    }
    const double d = std::hypot((double)w[0].x - c.m_ptWorkCentre.x, (double)w[0].y - c.m_ptWorkCentre.y);
    // With a source radius of 1500, a centre 2000 away gives radius 500 from outside, and one 1000
    // away gives 500 from inside.
    nRadius = std::abs(TruncGeometryCoord(d) - r0);
  }
  w[1] = POINT{w[0].x + nRadius, w[0].y};
  w[2] =
      POINT{w[0].x + TruncGeometryCoord(nRadius * std::cos(a2)), w[0].y - TruncGeometryCoord(nRadius * std::sin(a2))};
  w[3] =
      POINT{w[0].x + TruncGeometryCoord(nRadius * std::cos(a3)), w[0].y - TruncGeometryCoord(nRadius * std::sin(a3))};
}

// ---- Inside ----

CDrawObject_Geometry_Circle_Inscribed_Circle::CDrawObject_Geometry_Circle_Inscribed_Circle() = default;

int CDrawObject_Geometry_Circle_Inscribed_Circle::GetObjectType() const {
  return ObjectTypeId::Geometry_Circle_Inscribed_Circle;
}

void CDrawObject_Geometry_Circle_Inscribed_Circle::Recompute() {
  CDrawObject_Geometry_Circle_Excircle::Recompute();
  tagCircleSource c;
  if (!ReadCircleSource(this, 0, &c) || m_nPointCount < 4) return;
  CRect rc;
  GetRect(rc);
  // For a diameter of 3000 this is left + 2000, so a circle 1000 wide ends at the source's right
  // edge. The top stays where the base call put it.
  PlaceInSourceFrame(this, c.m_pCircle, c.m_rc.left + (c.m_nDiameter / 2) * 4 / 3, rc.top);
  MakeAbsolutePoints();
}
