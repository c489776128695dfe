/*
 * Supplies the angle, rectangle and arc helpers for ellipses, and a view of an object in which its
 * rotation is undone. CUprightCanvas turns the points and the tested position once, in its
 * constructor, so the later ellipse and polygon tests can work on an unrotated figure.
 */
#include "objects/solids/roundsolid.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "platform/core/mathconst.h"

POINT TurnSolidPoint(POINT p, POINT c, double dAngle) { return RotatePoint(p.x, p.y, c.x, c.y, dAngle); }

float SolidArcAngle(POINT c, POINT p) {
  if (c.x == p.x && c.y == p.y) return 0.0f;
  const double a = 360.0 - AngleOfLine(c.x, c.y, p.x, p.y) * 180.0 / kPi;
  // A direction of 0° gives 360 and is folded to 0; straight up, 90°, becomes 270.
  return (float)(a >= 360.0 ? a - 360.0 : a);
}

void WidenSolidBounds(CRect& rc, POINT q) {
  rc.left = std::min(rc.left, q.x);
  rc.top = std::min(rc.top, q.y);
  rc.right = std::max(rc.right, q.x);
  rc.bottom = std::max(rc.bottom, q.y);
}

Gdiplus::RectF SolidEllipseRect(double cx, double cy, double a, double b) {
  const double ra = std::fabs(a), rb = std::fabs(b);
  return Gdiplus::RectF((Gdiplus::REAL)(cx - ra), (Gdiplus::REAL)(cy - rb), (Gdiplus::REAL)(2 * ra),
                        (Gdiplus::REAL)(2 * rb));
}

void AddSolidArc(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rc, float fStart, float fSweep) {
  // Written as negated comparisons so that a NaN size is rejected too.
  if (!(rc.Width > 0) || !(rc.Height > 0)) return;
  path.AddArc(rc, fStart, fSweep);
}

CUprightCanvas::CUprightCanvas(const CGeometryObject& object, int x, int y) : m_object(object), m_x(x), m_y(y) {
  // Caps the count at the size of m_points; At returns (0, 0) beyond it.
  m_nCount = std::min<int>(object.m_nPointCount, 8);
  POINT centre = {0, 0};
  const double a = object.GetRotationCentre(&centre);
  CRect rc;
  object.GetRect(rc);
  for (int i = 0; i < m_nCount; ++i) {
    POINT p = {ClampGeometryCoord((long long)object.m_pPoints[i].x + rc.left),
               ClampGeometryCoord((long long)object.m_pPoints[i].y + rc.top)};
    if (a != 0) p = RotatePoint(p.x, p.y, centre.x, centre.y, -a);
    m_points[i] = object.DocToCanvasPoint(p.x, p.y);
  }
  if (a != 0) {
    const CPoint c = object.DocToCanvasPoint(centre.x, centre.y);
    // The tested point is already on the canvas, so it turns about the centre's canvas position.
    const POINT t = RotatePoint(x, y, c.x, c.y, -a);
    m_x = t.x;
    m_y = t.y;
  }
}

POINT CUprightCanvas::At(int i) const { return i >= 0 && i < m_nCount ? m_points[i] : POINT{0, 0}; }

bool CUprightCanvas::InEllipse(const Gdiplus::RectF& rc) const {
  // A pen 6 pixels wide gives a margin of 7.
  const double grow = m_object.ToPixels(m_object.m_LineStyle.m_nWidth) / 2 + 4;
  const double l = rc.X - grow, t = rc.Y - grow;
  const double r = (double)rc.X + rc.Width + grow + 1, b = (double)rc.Y + rc.Height + grow + 1;
  const double rx = (r - l) / 2, ry = (b - t) / 2;
  if (!(rx > 0) || !(ry > 0)) return false;
  const double u = (m_x - (l + rx)) / rx, v = (m_y - (t + ry)) / ry;
  return u * u + v * v <= 1.0;
}

bool CUprightCanvas::InPolygon(const POINT* pPoints, int nCount) const {
  return m_object.HitTestPolygon(m_x, m_y, pPoints, nCount) != FALSE;
}
