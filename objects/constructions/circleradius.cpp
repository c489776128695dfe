// The radius and the diameter of a circle.
#include "objects/constructions/circleradius.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"

// Lays a radius or a diameter on a source circle, keeping only its direction from the earlier
// position and taking centre and length from the circle. Recompute reads the direction from the
// object's rectangle corner and writes the stored geometry; MoveHandle reads it from the line's
// points or the drag and writes only the working points. The diameter inherits from the radius but
// replaces both steps and the handles. Neither changes anything when the circle cannot be read.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Radius, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Diameter, CDrawObject_Geometry_Circle_Radius)

// ---- Radius ----

CDrawObject_Geometry_Circle_Radius::CDrawObject_Geometry_Circle_Radius()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Circle_Radius::GetObjectType() const { return ObjectTypeId::Geometry_Circle_Radius; }

BOOL CDrawObject_Geometry_Circle_Radius::IsFixedSize() const { return TRUE; }

void CDrawObject_Geometry_Circle_Radius::Recompute() {
  tagCircleSource c;
  if (!ReadCircleSource(this, 0, &c) || m_nPointCount < 2) return;
  CRect rc;
  GetRect(rc);
  const POINT o = c.m_ptRectCentre;
  const double a = AngleOfLine(o.x, o.y, rc.left, rc.top);
  // The angle counts y upwards while coordinates grow downwards, hence the minus. With o = (1000,
  // 1000), a click at (1000, 400) and diameter 1000, the end is (1000, 500).
  const POINT end{o.x + TruncGeometryCoord(std::cos(a) * c.m_nDiameter * 0.5),
                  o.y - TruncGeometryCoord(std::sin(a) * c.m_nDiameter * 0.5)};
  const POINT pts[2] = {o, end};
  RebaseOnPoints(this, c.m_pCircle, pts, 2);
}

int CDrawObject_Geometry_Circle_Radius::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 2) return 0;
  if (pHandles != nullptr) {
    // The single handle 0 stands for point 1, so MoveHandle need not look at the handle number.
    pHandles->SetSize(1);
    (*pHandles)[0] = CPoint(m_pPoints[1]);
  }
  return 1;
}

void CDrawObject_Geometry_Circle_Radius::MoveHandle(CDragState&, int dx, int dy) {
  tagCircleSource c;
  if (m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadCircleSource(this, 0, &c)) return;
  POINT* w = m_pWorkPoints;
  if (GetDragSubject() == this) {
    w[1].x += dx;
    w[1].y += dy;
  }
  // The angle must be taken before w[0] is moved to the new centre; the old end seen from the new
  // centre would turn the radius.
  const double a = AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y);
  w[0] = c.m_ptWorkCentre;
  w[1] = POINT{w[0].x + TruncGeometryCoord(c.m_nWorkRadius * std::cos(a)),
               w[0].y - TruncGeometryCoord(c.m_nWorkRadius * std::sin(a))};
}

// ---- Diameter ----

CDrawObject_Geometry_Circle_Diameter::CDrawObject_Geometry_Circle_Diameter() = default;

int CDrawObject_Geometry_Circle_Diameter::GetObjectType() const { return ObjectTypeId::Geometry_Circle_Diameter; }

void CDrawObject_Geometry_Circle_Diameter::Recompute() {
  tagCircleSource c;
  if (!ReadCircleSource(this, 0, &c) || m_nPointCount < 2) return;
  CRect rc;
  GetRect(rc);
  const double a = AngleOfVector((double)rc.left - c.m_ptRectCentre.x, (double)rc.top - c.m_ptRectCentre.y);
  const LONG u = TruncGeometryCoord(std::cos(a) * c.m_nDiameter);
  const LONG v = TruncGeometryCoord(std::sin(a) * c.m_nDiameter);
  m_nWidth = std::abs(u);
  m_nHeight = std::abs(v);
  // Places the ends in opposite corners of the box so that point 0 minus point 1 is (u, v). For u
  // = 600 and v = -800 the box is 600 by 800, with point 0 at (600, 0) and point 1 at (0, 800).
  m_pPoints[0] = POINT{std::max<LONG>(u, 0), std::max<LONG>(v, 0)};
  m_pPoints[1] = POINT{std::max<LONG>(-u, 0), std::max<LONG>(-v, 0)};
  PlaceInSourceFrame(this, c.m_pCircle, c.m_ptCentre.x - std::abs(u) / 2, c.m_ptCentre.y - std::abs(v) / 2);
  MakeAbsolutePoints();
}

int CDrawObject_Geometry_Circle_Diameter::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  // Bypasses the radius's single handle.
  return CGeometryObject::GetHandlePoints(pHandles);
}

void CDrawObject_Geometry_Circle_Diameter::MoveHandle(CDragState& drag, int dx, int dy) {
  tagCircleSource c;
  if (m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadCircleSource(this, 0, &c)) return;
  POINT* w = m_pWorkPoints;
  if (GetDragSubject() == this) {
    const int h = drag.m_nHandle;
    // The handle number indexes the working points below, so other values must stop here.
    if (h != 0 && h != 1) return;
    CRect rc;
    GetRect(rc);
    // The sum is formed in 64 bits so that large coordinates cannot overflow before halving.
    const POINT m{(LONG)(((long long)rc.left + rc.right) / 2), (LONG)(((long long)rc.top + rc.bottom) / 2)};
    const double tx = (double)w[h].x + dx - m.x, ty = (double)w[h].y + dy - m.y;
    const double d = std::hypot(tx, ty);
    // Dragged onto its own midpoint the diameter has no direction: it stays as it is.
    if (!(d > 0)) return;
    w[0] = POINT{m.x + TruncGeometryCoord(c.m_nRadius * tx / d), m.y + TruncGeometryCoord(c.m_nRadius * ty / d)};
    // Mirrored rather than computed by angle, so the midpoint stays exactly m despite truncation.
    // Radius 500 and an offset of (30, 40) put the ends at m + (300, 400) and m - (300, 400).
    w[1] = POINT{2 * m.x - w[0].x, 2 * m.y - w[0].y};
    return;
  }
  // Uses the stored points, which this method does not change, so repeated steps do not add up
  // truncation. Here y counts downwards, so the sine is added.
  const double a = AngleOfVector((double)m_pPoints[0].x - m_pPoints[1].x, (double)m_pPoints[0].y - m_pPoints[1].y);
  const POINT o = c.m_ptWorkCentre;
  w[0] = POINT{o.x + TruncGeometryCoord(std::cos(a) * c.m_nWorkRadius),
               o.y + TruncGeometryCoord(std::sin(a) * c.m_nWorkRadius)};
  w[1] = POINT{2 * o.x - w[0].x, 2 * o.y - w[0].y};
}
