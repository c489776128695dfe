// The ellipse on two points.
#include "objects/constructions/pointellipse.h"

#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "platform/core/mathconst.h"

// Stretches an ellipse between two parent points, which are the ends of its major axis. Recompute
// builds the first shape with a minor axis half as long; later changes of the parents go through
// MoveHandle, which keeps the ratio of the axes and the arc ends' angles from the major axis. In
// both, points 0 and 2 are the minor ends, 1 and 3 the major ends, 4 the centre, and 5 and 6 the
// arc ends.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point2_Ellipse, CDrawObject_Basic_Ellipse)

namespace {

// The point of the ellipse about c with half axes a (along the direction t) and b, at the
// angle phi from the major axis, counter-clockwise on screen.
POINT EllipsePointAt(const POINT& c, double a, double b, double t, double phi) {
  // This is the polar form, so phi is the true angle seen from the centre. With a 1000 and b 500
  // the distance r is 1000 at phi 0 and 500 at 90 degrees.
  const double ca = std::cos(phi) / a, sb = std::sin(phi) / b;
  const double q = std::sqrt(ca * ca + sb * sb);
  const double r = q > 0 && std::isfinite(q) ? 1.0 / q : 0.0;
  return POINT{c.x + TruncGeometryCoord(r * std::cos(t + phi)), c.y - TruncGeometryCoord(r * std::sin(t + phi))};
}

}  // namespace

CDrawObject_Geometry_Point2_Ellipse::CDrawObject_Geometry_Point2_Ellipse() : CDrawObject_Basic_Ellipse(7, 4000, 2500) {}

int CDrawObject_Geometry_Point2_Ellipse::GetObjectType() const { return ObjectTypeId::Geometry_Point2_Ellipse; }

void CDrawObject_Geometry_Point2_Ellipse::Recompute() {
  CGeometryObject* pFirst = CGeometryConstruction::SourceOf(this, 0);
  POINT p0, p1;
  if (m_nPointCount < 7 || !GetParentPoint(pFirst, 0, false, &p0) ||
      !GetParentPoint(CGeometryConstruction::SourceOf(this, 1), 0, false, &p1))
    return;
  const POINT m = MidPoint(p0.x, p0.y, p1.x, p1.y);
  const double d = Distance(p0.x, p0.y, p1.x, p1.y);
  const double t = AngleOfLine(p0.x, p0.y, p1.x, p1.y);
  // The shape is built as if its axis were level, then turned by t. The half axes are d/2 and d/4,
  // and the offset (q, s) lies on that ellipse: d 800 gives q 200 and s 173.
  const LONG q = (LONG)std::floor(d / 4), s = (LONG)std::floor(d * std::sqrt(3.0) / 8);
  POINT pts[7];
  pts[0] = RotatePoint(m.x, m.y - q, m.x, m.y, t);
  pts[1] = p1;
  pts[2] = RotatePoint(m.x, m.y + q, m.x, m.y, t);
  pts[3] = p0;
  pts[4] = m;
  pts[5] = RotatePoint(m.x + q, m.y + s, m.x, m.y, t);
  pts[6] = RotatePoint(m.x + q, m.y - s, m.x, m.y, t);
  PlaceInParentFrame(this, pFirst, pts);
}

int CDrawObject_Geometry_Point2_Ellipse::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 7) return 0;
  CArray<CPoint, CPoint> h;
  // The major ends are no handles, as they sit on the parents. The order must match kPointOfHandle
  // in MoveHandle.
  h.Add(CPoint(m_pPoints[0]));
  h.Add(CPoint(m_pPoints[2]));
  if (m_Arc.m_nArcMode != 0) {
    h.Add(CPoint(m_pPoints[5]));
    h.Add(CPoint(m_pPoints[6]));
  }
  if (pHandles != nullptr) pHandles->Copy(h);
  return (int)h.GetSize();
}

void CDrawObject_Geometry_Point2_Ellipse::DragBy(CDragState& drag, int dx, int dy) {
  if (GetDragSubject() == this) {
    CDrawObject_Basic_Ellipse::DragBy(drag, dx, dy);
    return;
  }
  // When something else is dragged, the ellipse is refitted to its parents instead of being
  // shifted, as one of them may have stayed where it was.
  MoveHandle(drag, dx, dy);
  FollowHotJoins(drag, dx, dy);
}

void CDrawObject_Geometry_Point2_Ellipse::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 7) return;
  if (GetDragSubject() == this) {
    static const int kPointOfHandle[4] = {0, 2, 5, 6};
    const int h = drag.m_nHandle;
    if (h < 0 || h > 3) return;
    // The handle number is swapped for its point index during the base call, so handle 2 goes in
    // as 5, and is put back afterwards.
    drag.m_nHandle = kPointOfHandle[h];
    CDrawObject_Basic_Ellipse::MoveHandle(drag, dx, dy);
    drag.m_nHandle = h;
    return;
  }
  POINT p0, p1;
  if (!GetParentPoint(CGeometryConstruction::SourceOf(this, 0), 0, true, &p0) ||
      !GetParentPoint(CGeometryConstruction::SourceOf(this, 1), 0, true, &p1))
    return;
  // The shape before the change, from the relative points.
  const POINT* r = m_pPoints;
  const double a = Distance(r[4].x, r[4].y, r[1].x, r[1].y);
  const double b = Distance(r[4].x, r[4].y, r[0].x, r[0].y);
  // A major axis of no length has no ratio and no directions: the ellipse stays as it is.
  if (!(a > 0)) return;
  const double tOld = AngleOfLine(r[4].x, r[4].y, r[1].x, r[1].y);
  const double phi5 = AngleOfLine(r[4].x, r[4].y, r[5].x, r[5].y) - tOld;
  const double phi6 = AngleOfLine(r[4].x, r[4].y, r[6].x, r[6].y) - tOld;
  const POINT m = MidPoint(p0.x, p0.y, p1.x, p1.y);
  // Half axes of 400 and 200 become 600 and 300 when the parents are now 1200 apart.
  const double a2 = Distance(p0.x, p0.y, p1.x, p1.y) / 2, b2 = a2 * b / a;
  const double t = AngleOfLine(p0.x, p0.y, p1.x, p1.y);
  POINT* w = m_pWorkPoints;
  w[3] = p0;
  w[1] = p1;
  w[4] = m;
  w[0] =
      POINT{m.x + TruncGeometryCoord(b2 * std::cos(t + kPi / 2)), m.y - TruncGeometryCoord(b2 * std::sin(t + kPi / 2))};
  // Mirrored from w[0] rather than computed, so that m stays exactly halfway despite truncation.
  w[2] = POINT{m.x - (w[0].x - m.x), m.y - (w[0].y - m.y)};
  // EllipsePointAt divides by both half axes, so a collapsed ellipse gets its arc ends on the
  // centre instead.
  if (a2 > 0 && b2 > 0) {
    w[5] = EllipsePointAt(m, a2, b2, t, phi5);
    w[6] = EllipsePointAt(m, a2, b2, t, phi6);
  } else {
    w[5] = w[6] = m;
  }
}
