/*
 * Draws and hit-tests a circular arc given by its two ends and a third point on it. Both start
 * with ArcThrough, which finds the circle and puts the ends in counter-clockwise order, so drawing
 * and hitting agree on which side of the circle is meant. When it answers FALSE, both fall back to
 * the segments 0-2 and 2-1.
 */
#include "objects/shapes/arc.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Arc, CDrawObject_Basic_PureLine)

namespace {

// Screen-clockwise degrees (the graphics library's arcs) of the direction from the centre.
double ArcAngle(double cx, double cy, const POINT& p) { return 360.0 - AngleOfLineF(cx, cy, p.x, p.y) * 180.0 / kPi; }
}  // namespace

CDrawObject_Basic_Arc::CDrawObject_Basic_Arc() : CDrawObject_Basic_PureLine(3, 1000, 1000) {
  // q is 707, so point 2 is (293, 707), about 1000 away from the centre (1000, 0) and halfway
  // along the quarter.
  const int r = 1000, q = (int)std::trunc(r * 0.7071067811865476);
  m_pPoints[2] = POINT{r - q, q};
  m_pWorkPoints[2] = m_pPoints[2];
}

int CDrawObject_Basic_Arc::GetObjectType() const { return SHAPE_TYPE_ARC; }

CRect& CDrawObject_Basic_Arc::GetDrawBounds(CRect& rc) const { return CGeometryObject::GetDrawBounds(rc); }

BOOL CDrawObject_Basic_Arc::ArcThrough(const POINT* p, double* pCx, double* pCy, double* pRadius, POINT* pFirst,
                                       POINT* pSecond) {
  DPOINT centre{0, 0};
  double r = 0;
  CalcArcThroughPoints(DPOINT{(double)p[0].x, (double)p[0].y}, DPOINT{(double)p[1].x, (double)p[1].y},
                       DPOINT{(double)p[2].x, (double)p[2].y}, &centre, &r);
  *pRadius = r;
  // Written as !(r > 0) so that a radius that is not a number is refused too.
  if (!(r > 0) || !std::isfinite(r)) {
    *pRadius = 0;
    return FALSE;
  }
  *pCx = centre.x;
  *pCy = centre.y;
  DPOINT first{(double)p[0].x, (double)p[0].y}, second{(double)p[1].x, (double)p[1].y};
  // May swap the two ends, so first need not be point 0 afterwards.
  OrderArcEndpoints(centre, DPOINT{(double)p[2].x, (double)p[2].y}, &first, &second);
  *pFirst = POINT{(LONG)first.x, (LONG)first.y};
  *pSecond = POINT{(LONG)second.x, (LONG)second.y};
  return TRUE;
}

void CDrawObject_Basic_Arc::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 3) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  double cx = 0, cy = 0, r = 0;
  POINT first, second;
  if (!ArcThrough(pPoints, &cx, &cy, &r, &first, &second)) {
    pGraphics->DrawLine(pen.Get(), pPoints[0].x, pPoints[0].y, pPoints[2].x, pPoints[2].y);
    pGraphics->DrawLine(pen.Get(), pPoints[2].x, pPoints[2].y, pPoints[1].x, pPoints[1].y);
    return;
  }
  // GDI+ counts sweeps clockwise, so the counter-clockwise arc needs direction -1. Ends at 180 and
  // 270 degrees counter-clockwise become s = 180 and e = 90, a sweep of -90.
  const float s = (float)ArcAngle(cx, cy, first), e = (float)ArcAngle(cx, cy, second);
  pGraphics->DrawArc(pen.Get(), (float)(cx - r), (float)(cy - r), (float)(2 * r), (float)(2 * r), s,
                     AngleDeltaF(s, e, -1));
}

BOOL CDrawObject_Basic_Arc::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 3) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT d[3];
  for (int i = 0; i < 3; ++i) {
    // The stored points are relative to the object's rectangle, so its corner is added before the
    // change to canvas units, in which x, y and the tolerance are compared.
    const CPoint c = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
    d[i] = POINT{c.x, c.y};
  }
  int tx = 4, ty = 4;
  GetHitTolerance(&tx, &ty);
  const double t = std::max(tx, ty);
  // The boxes around the ends catch clicks just past them, which the sweep test below would
  // refuse.
  for (const POINT& e : {d[0], d[1]})
    if (std::abs(x - e.x) <= t && std::abs(y - e.y) <= t) return TRUE;
  double cx = 0, cy = 0, r = 0;
  POINT first, second;
  if (!ArcThrough(d, &cx, &cy, &r, &first, &second))
    return HitTestSegment(x, y, d[0].x, d[0].y, d[2].x, d[2].y) || HitTestSegment(x, y, d[2].x, d[2].y, d[1].x, d[1].y);
  // The band of the arc's sweep between the radii r - t and r + t.
  const double dist = DistanceF(cx, cy, x, y);
  if (dist < r - t || dist > r + t) return FALSE;
  const double a0 = AngleOfLineF(cx, cy, first.x, first.y), a1 = AngleOfLineF(cx, cy, second.x, second.y);
  const double a = AngleOfLineF(cx, cy, x, y);
  // Counter-clockwise (angles growing) from the first end to the second.
  const double sweep = NormalizeAngle(a1 - a0, 1), at = NormalizeAngle(a - a0, 1);
  return at <= sweep;
}
