/*
 * Adds an equator ellipse to the circle base class, which supplies the outline and the two stored
 * points. Everything else is derived from the centre and the signed horizontal distance to the
 * second point, so nothing extra has to be kept in step when the sphere is moved or resized.
 * GetPoints and EquatorRect use the same integer third of the radius, which keeps the equator's
 * characteristic points on the drawn ellipse.
 */
#include "objects/solids/sphere.h"

#include <algorithm>
#include <cmath>

#include "objects/solids/roundsolid.h"
#include "objects/solids/solidstroker.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Sphere, CDrawObject_Basic_PureCircle)

CDrawObject_Geometry_Solid_Sphere::CDrawObject_Geometry_Solid_Sphere()
    : CDrawObject_Basic_PureCircle(SPHERE_POINT_COUNT, SPHERE_DIAMETER), m_HiddenLine(MakeHiddenLineStyle()) {}

int CDrawObject_Geometry_Solid_Sphere::GetObjectType() const { return SOLID_TYPE_SPHERE; }
BOOL CDrawObject_Geometry_Solid_Sphere::StoresRotation() const { return FALSE; }

void CDrawObject_Geometry_Solid_Sphere::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureCircle::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Sphere*>(pSource);
  if (p == nullptr) return;
  m_HiddenLine = p->m_HiddenLine;
  m_EquatorLine = p->m_EquatorLine;
}

// A negative index writes all seven points, so pDest needs room for them, while an index from 0 to
// 6 writes one. A larger index leaves pDest untouched, yet 7 is still returned.
int CDrawObject_Geometry_Solid_Sphere::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = nIndex <= 0 ? 0 : -1;
  if (m_nPointCount < SPHERE_POINT_COUNT) return CDrawObject_Basic_PureCircle::GetPoints(pDest, nIndex, pKind, pSource);
  if (pDest != nullptr && pFrom != nullptr) {
    const POINT c = pFrom[0];
    const long long r = (long long)pFrom[1].x - c.x;
    auto at = [&](long long dx, long long dy) {
      return POINT{ClampGeometryCoord(c.x + dx), ClampGeometryCoord(c.y + dy)};
    };
    // With the centre at (1000, 1000) and P1 at (2500, 1000), r is 1500: left (-500, 1000), top
    // (1000, -500), bottom (1000, 2500), equator ends (1000, 500) and (1000, 1500). A negative r
    // swaps the opposite points.
    const POINT v[7] = {c, pFrom[1], at(-r, 0), at(0, -r), at(0, r), at(0, -r / 3), at(0, r / 3)};
    if (nIndex < 0)
      std::copy(v, v + 7, pDest);
    else if (nIndex < 7)
      *pDest = v[nIndex];
  }
  return 7;
}

Gdiplus::RectF CDrawObject_Geometry_Solid_Sphere::EquatorRect(const POINT* p) {
  const long long r = (long long)p[1].x - p[0].x;
  return SolidEllipseRect(p[0].x, p[0].y, (double)r, (double)(r / 3));
}

void CDrawObject_Geometry_Solid_Sphere::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < SPHERE_POINT_COUNT) return;
  // The base draws first so that its fill cannot cover the equator.
  CDrawObject_Basic_PureCircle::Draw(pGraphics, p);
  const Gdiplus::RectF e = EquatorRect(p);
  // A radius of 1 or 2 makes r / 3 zero, and then only the circle is drawn.
  if (!(e.Width > 0) || !(e.Height > 0)) return;
  // The far half through the top, hidden; the near half with the equator's own pen.
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  s.Arc(e, 180, 180, true);
  CStylePen equator(m_EquatorLine, FindHostEngine());
  if (equator.Get() != nullptr) pGraphics->DrawArc(equator.Get(), e, 0, 180);
}
