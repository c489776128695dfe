// The tangent at a point of a circle.
#include "objects/constructions/circletangent.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Tangent, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Point_In_Tangent, CDrawObject_Basic_Line_NoHotActor)

namespace {

// The point at distance d from p in direction a (y up).
POINT TangentStep(POINT p, double d, double a) {
  return POINT{p.x + TruncGeometryCoord(d * std::cos(a)), p.y - TruncGeometryCoord(d * std::sin(a))};
}

// The touch point at direction a from the centre, with the ends half a diameter along the
// tangent on either side.
void LayTangent(POINT o, LONG r, double a, POINT* pEnd0, POINT* pEnd1, POINT* pTouch) {
  const POINT t = TangentStep(o, r, a);
  *pEnd0 = TangentStep(t, r, a + kPi / 2);
  *pEnd1 = POINT{2 * t.x - pEnd0->x, 2 * t.y - pEnd0->y};
  *pTouch = t;
}

// Which way an end lies from the touch point along a tangent whose touch point has direction
// a from the centre: the direction of a + pi/2 or of a + 3pi/2, whichever is nearer.
double TangentSide(POINT end, POINT touch, double a) {
  const double dx = (double)end.x - touch.x, dy = (double)touch.y - end.y;
  const double psi = a + kPi / 2;
  return dx * std::cos(psi) + dy * std::sin(psi) >= 0 ? psi : psi + kPi;
}

// The position p + (dx, dy) taken to its foot on the tangent through the touch point.
POINT SlideOnTangent(POINT p, int dx, int dy, POINT touch, double a) {
  const double psi = a + kPi / 2;
  DPOINT foot;
  FootOfPerpendicularD(&foot, (double)p.x + dx, (double)p.y + dy, touch.x, touch.y, touch.x + 1000.0 * std::cos(psi),
                       touch.y - 1000.0 * std::sin(psi));
  return POINT{TruncGeometryCoord(foot.x), TruncGeometryCoord(foot.y)};
}

double PointDistance(POINT a, POINT b) { return std::hypot((double)a.x - b.x, (double)a.y - b.y); }

}  // namespace

// ---- At a chosen point ----

CDrawObject_Geometry_Circle_Tangent::CDrawObject_Geometry_Circle_Tangent()
    : CDrawObject_Basic_Line_NoHotActor(3, 4000, 0) {
  m_pPoints[2] = m_pWorkPoints[2] = POINT{2000, 0};
}

int CDrawObject_Geometry_Circle_Tangent::GetObjectType() const { return ObjectTypeId::Geometry_Circle_Tangent; }

void CDrawObject_Geometry_Circle_Tangent::Recompute() {
  tagCircleSource c;
  if (!ReadCircleSource(this, 0, &c) || m_nPointCount < 3) return;
  CRect rc;
  GetRect(rc);
  POINT pts[3];
  LayTangent(c.m_ptCentre, c.m_nRadius, AngleOfLine(c.m_ptCentre.x, c.m_ptCentre.y, rc.left, rc.top), &pts[0], &pts[1],
             &pts[2]);
  RebaseOnPoints(this, c.m_pCircle, pts, 3);
}

void CDrawObject_Geometry_Circle_Tangent::MoveHandle(CDragState& drag, int dx, int dy) {
  tagCircleSource c;
  if (m_pWorkPoints == nullptr || m_nPointCount < 3 || !ReadCircleSource(this, 0, &c)) return;
  POINT* w = m_pWorkPoints;
  const POINT t = w[2];
  const double a = AngleOfLine(c.m_ptCentre.x, c.m_ptCentre.y, t.x, t.y);
  const double d0 = PointDistance(w[0], t), d1 = PointDistance(w[1], t);
  const double s0 = TangentSide(w[0], t, a), s1 = TangentSide(w[1], t, a);
  if (GetDragSubject() == this) {
    const int h = drag.m_nHandle;
    if (h == 0 || h == 1) {
      w[h] = SlideOnTangent(w[h], dx, dy, t, a);
    } else if (h == 2) {
      // Around the circle: the ends keep their distances and sides.
      const double b = AngleOfLine(c.m_ptCentre.x, c.m_ptCentre.y, t.x + dx, t.y + dy);
      w[2] = TangentStep(c.m_ptCentre, c.m_nRadius, b);
      w[0] = TangentStep(w[2], d0, TangentSide(w[0], t, a) - a + b);
      w[1] = TangentStep(w[2], d1, TangentSide(w[1], t, a) - a + b);
    }
    return;
  }
  // The circle changed: the same direction from its centre, the ends scaled with its radius.
  const double q = c.m_nRadius > 0 ? (double)c.m_nWorkRadius / c.m_nRadius : 1.0;
  w[2] = TangentStep(c.m_ptWorkCentre, c.m_nWorkRadius, a);
  w[0] = TangentStep(w[2], d0 * q, s0);
  w[1] = TangentStep(w[2], d1 * q, s1);
}

BOOL CDrawObject_Geometry_Circle_Tangent::HitTest(int x, int y) const {
  if (m_nPointCount < 3 || !HasDefinedPoints()) return FALSE;
  CRect rc;
  GetRect(rc);
  CPoint p[3];
  for (int i = 0; i < 3; ++i) p[i] = DocToCanvasPoint(rc.left + m_pPoints[i].x, rc.top + m_pPoints[i].y);
  const bool bVertical = m_nHeight > m_nWidth;
  auto key = [bVertical](const CPoint& pt) { return bVertical ? pt.y : pt.x; };
  int lo = 0, hi = 0;
  for (int i = 1; i < 3; ++i) {
    if (key(p[i]) < key(p[lo])) lo = i;
    if (key(p[i]) > key(p[hi])) hi = i;
  }
  return HitTestSegment(x, y, p[lo].x, p[lo].y, p[hi].x, p[hi].y);
}

// ---- At a point of the circle ----

CDrawObject_Geometry_Circle_Point_In_Tangent::CDrawObject_Geometry_Circle_Point_In_Tangent()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Circle_Point_In_Tangent::GetObjectType() const {
  return ObjectTypeId::Geometry_Circle_Point_In_Tangent;
}

namespace {

// The point source's centre: its rectangle corner plus its relative point 0, or its working
// point 0.
bool TangentPointSource(const CGeometryObject* pObject, bool bWork, POINT* pPoint) {
  const CGeometryObject* p = CGeometryConstruction::SourceOf(pObject, 1);
  if (p == nullptr || !p->HasDefinedPoints()) return false;
  if (bWork) {
    *pPoint = p->m_pWorkPoints[0];
  } else {
    CRect rc;
    p->GetRect(rc);
    *pPoint = POINT{rc.left + p->m_pPoints[0].x, rc.top + p->m_pPoints[0].y};
  }
  return true;
}

}  // namespace

void CDrawObject_Geometry_Circle_Point_In_Tangent::Recompute() {
  tagCircleSource c;
  POINT p;
  if (!ReadCircleSource(this, 0, &c) || !TangentPointSource(this, false, &p) || m_nPointCount < 2) return;
  POINT pts[3];
  LayTangent(c.m_ptCentre, c.m_nRadius, AngleOfLine(c.m_ptCentre.x, c.m_ptCentre.y, p.x, p.y), &pts[0], &pts[1],
             &pts[2]);
  RebaseOnPoints(this, c.m_pCircle, pts, 2);
}

void CDrawObject_Geometry_Circle_Point_In_Tangent::MoveHandle(CDragState& drag, int dx, int dy) {
  tagCircleSource c;
  POINT p, pw;
  if (m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadCircleSource(this, 0, &c) ||
      !TangentPointSource(this, false, &p) || !TangentPointSource(this, true, &pw))
    return;
  POINT* w = m_pWorkPoints;
  // The touch point as the circle and the point stand.
  const double a = AngleOfLine(c.m_ptCentre.x, c.m_ptCentre.y, p.x, p.y);
  const POINT t = TangentStep(c.m_ptCentre, c.m_nRadius, a);
  if (GetDragSubject() == this) {
    const int h = drag.m_nHandle;
    if (h == 0 || h == 1) w[h] = SlideOnTangent(w[h], dx, dy, t, a);
    return;
  }
  const double d0 = PointDistance(w[0], t), d1 = PointDistance(w[1], t);
  const double s0 = TangentSide(w[0], t, a), s1 = TangentSide(w[1], t, a);
  const double b = AngleOfLine(c.m_ptWorkCentre.x, c.m_ptWorkCentre.y, pw.x, pw.y);
  const POINT tNew = TangentStep(c.m_ptWorkCentre, c.m_nWorkRadius, b);
  w[0] = TangentStep(tNew, d0, s0 - a + b);
  w[1] = TangentStep(tNew, d1, s1 - a + b);
}
