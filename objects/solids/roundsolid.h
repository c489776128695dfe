// What the round solids (cone, cylinder, frustum cone, sphere, spherical cap and their
// sections) share: the angles and rectangles in which the drawing interface takes their
// ellipses, and the upright canvas figure their hit tests work on.
//
// Arc angles are degrees, clockwise on the screen, 0 at the right: 360 minus the
// counter-clockwise direction of the point seen from the ellipse's centre.
#pragma once

#include "model/geometry.h"
#include "platform/gdi/gdiplus.h"

// p turned about c by the angle (radians, counter-clockwise on the screen).
POINT TurnSolidPoint(POINT p, POINT c, double dAngle);
// The arc angle of p seen from c, in [0, 360).
float SolidArcAngle(POINT c, POINT p);
// The rectangle grown to take in q.
void WidenSolidBounds(CRect& rc, POINT q);
// The rectangle of the ellipse about (cx, cy) with semi-axes |a| and |b|.
Gdiplus::RectF SolidEllipseRect(double cx, double cy, double a, double b);
// The rectangle's ellipse from the start angle turning by the sweep, appended to the path
// (a flat rectangle adds nothing).
void AddSolidArc(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rc, float fStart, float fSweep);

// An object's stored points turned upright (by minus the rotation its GetRotationCentre
// reports, about that centre) on the canvas, and the tested canvas point turned alike.
class CUprightCanvas {
 public:
  CUprightCanvas(const CGeometryObject& object, int x, int y);

  // The upright point i on the canvas (absolute pixels).
  POINT At(int i) const;
  // Whether the tested point lies in the ellipse of the rectangle grown on each side by half
  // the line pen's width in pixels plus 4 (and by 1 more to the right and bottom).
  bool InEllipse(const Gdiplus::RectF& rc) const;
  // The tested point, turned upright.
  POINT Tested() const { return POINT{m_x, m_y}; }
  // Whether it lies inside the polygon of upright canvas points.
  bool InPolygon(const POINT* pPoints, int nCount) const;

 private:
  const CGeometryObject& m_object;
  POINT m_points[8];
  int m_nCount;
  int m_x;
  int m_y;
};

// One handle drag step of a solid whose handles work on upright points: the first nCount
// working points are turned level (by minus the angle about the first point), the step is
// taken with (dx, dy) turned alike, and the points are turned back. A solid that is not
// turned is stepped exactly.
template <class Step>
void DragUpright(POINT* w, int nCount, double dAngle, int dx, int dy, Step step) {
  if (dAngle == 0) {
    step(w, dx, dy);
    return;
  }
  const POINT pivot = w[0];
  for (int i = 0; i < nCount; ++i) w[i] = TurnSolidPoint(w[i], pivot, -dAngle);
  const POINT d = TurnSolidPoint(POINT{dx, dy}, POINT{0, 0}, -dAngle);
  step(w, (int)d.x, (int)d.y);
  for (int i = 0; i < nCount; ++i) w[i] = TurnSolidPoint(w[i], pivot, dAngle);
}
