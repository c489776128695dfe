// Arcs through a triangle's vertices and through three points, kept as circles.
#include "objects/constructions/trianglearc.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

// Draws an arc through three points while keeping it as a circle: point 0 is the centre, the
// distance to point 1 gives the radius, and points 2 and 3 are the arc's ends. Recompute picks the
// passed point, places the circle and then sets the ends; MoveHandle repeats this on the working
// points. The order of the ends matters, because Draw sweeps from point 2 to point 3. The variant
// on three point objects changes only where the points come from and which is passed first.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Arc, CDrawObject_Geometry_Triangle_Circum_Circle)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point3_Arc, CDrawObject_Geometry_Triangle_Arc)

namespace {
DPOINT ToDouble(const POINT& p) { return DPOINT{(double)p.x, (double)p.y}; }
}  // namespace

bool GetThreeParentPoints(const CGeometryObject* pObject, bool bWorking, POINT* pPoints) {
  // Takes point 0 of sources 0, 1 and 2 and stops at the first one that fails, so the output
  // counts only when the result is true.
  for (int i = 0; i < 3; ++i)
    if (!GetParentPoint(CGeometryConstruction::SourceOf(pObject, i), 0, bWorking, &pPoints[i])) return false;
  return true;
}

CDrawObject_Geometry_Triangle_Arc::CDrawObject_Geometry_Triangle_Arc() = default;

int CDrawObject_Geometry_Triangle_Arc::GetObjectType() const { return ObjectTypeId::Geometry_Triangle_Arc; }

bool CDrawObject_Geometry_Triangle_Arc::GetDefiningPoints(bool bWorking, POINT* pPoints) const {
  return GetParentVertices(bWorking, pPoints);
}

int CDrawObject_Geometry_Triangle_Arc::GetFirstPassedIndex(const POINT* pPoints) const {
  CRect rc;
  GetRect(rc);
  return NearestOfThree(pPoints, rc.left, rc.top);
}

void CDrawObject_Geometry_Triangle_Arc::ComputeArcCircle(const POINT* pPoints, int nPassed, DPOINT* pCentre,
                                                         double* pRadius) const {
  // The same three points are used either way and only their order differs: starting from nPassed
  // = 2 gives 2, 0, 1.
  const int n = CirclesFromPassedPoint() ? nPassed : 0;
  ComputeCircle(ToDouble(pPoints[n]), ToDouble(pPoints[(n + 1) % 3]), ToDouble(pPoints[(n + 2) % 3]), pCentre, pRadius);
}

void CDrawObject_Geometry_Triangle_Arc::Recompute() {
  POINT v[3];
  if (!GetDefiningPoints(false, v)) return;
  // Must come before PlaceCircle, because the choice reads the rectangle that placing the circle
  // changes.
  const int nPassed = GetFirstPassedIndex(v);
  DPOINT centre;
  double dRadius = 0;
  ComputeArcCircle(v, nPassed, &centre, &dRadius);
  if (!PlaceCircle(centre, dRadius)) return;
  DPOINT p = ToDouble(v[(nPassed + 1) % 3]), q = ToDouble(v[(nPassed + 2) % 3]);
  OrderArcEndpoints(centre, ToDouble(v[nPassed]), &p, &q);
  CRect rc;
  // Read again after the placement, since the ends are stored relative to the new frame.
  GetRect(rc);
  m_pPoints[2] = POINT{(LONG)p.x - rc.left, (LONG)p.y - rc.top};
  m_pPoints[3] = POINT{(LONG)q.x - rc.left, (LONG)q.y - rc.top};
  MakeAbsolutePoints();
}

int CDrawObject_Geometry_Triangle_Arc::FindPassedIndex() const {
  POINT v[3];
  if (!GetDefiningPoints(false, v) || m_pPoints == nullptr || m_nPointCount < 4) return 0;
  CRect rc;
  GetRect(rc);
  int nBest = 0;
  // Starts below zero so that a vertex at distance 0 can still be taken; on a tie the lower index
  // stays.
  double dBest = -1;
  for (int i = 0; i < 3; ++i) {
    const double d2 = Distance(v[i].x, v[i].y, rc.left + m_pPoints[2].x, rc.top + m_pPoints[2].y);
    const double d3 = Distance(v[i].x, v[i].y, rc.left + m_pPoints[3].x, rc.top + m_pPoints[3].y);
    // The ends lie on two of the vertices, so the passed one is the vertex farthest from its
    // nearer end. With the ends on vertices 0 and 2 and vertex 1 at 800 from the closer end, the
    // values are 0, 800, 0 and the result is 1.
    const double d = d2 < d3 ? d2 : d3;
    if (d > dBest) {
      dBest = d;
      nBest = i;
    }
  }
  return nBest;
}

void CDrawObject_Geometry_Triangle_Arc::MoveHandle(CDragState&, int, int) {
  if (GetDragSubject() == this || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT v[3];
  if (!GetDefiningPoints(true, v)) return;
  // Found from stored points, although v holds working ones, so the arc keeps passing the same
  // vertex throughout a drag.
  const int nPassed = FindPassedIndex();
  DPOINT centre;
  double dRadius = 0;
  ComputeArcCircle(v, nPassed, &centre, &dRadius);
  if (!FollowCircle(centre, dRadius)) return;
  // The ends on the two points the arc does not pass.
  POINT* w = m_pWorkPoints;
  w[2] = v[(nPassed + 1) % 3];
  w[3] = v[(nPassed + 2) % 3];
  // Uses w[0] as the centre, so the circle has to be updated before the ends are ordered.
  OrderArcEndpointsInt(w[0], v[nPassed], &w[2], &w[3]);
}

int CDrawObject_Geometry_Triangle_Arc::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->RemoveAll();
  return 0;
}

int CDrawObject_Geometry_Triangle_Arc::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyLine");
  if (pCaptionIds != nullptr) pCaptionIds[0] = IDS_PROPERTY_PAGE_LINE;
  return 1;
}

void CDrawObject_Geometry_Triangle_Arc::GetPropertyData(int nPageType, void* pPage) {
  // Calls CGeometryObject directly, passing over the circle class in between; other page types are
  // ignored.
  if (nPageType == PROPERTY_PAGE_LINE) CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Geometry_Triangle_Arc::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == PROPERTY_PAGE_LINE) return CGeometryObject::SetPropertyData(nPageType, pPage);
  return 0;
}

void CDrawObject_Geometry_Triangle_Arc::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const double r = Distance(pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
  if (r <= 0) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const double kDegrees = 180.0 / kPi;
  // GDI+ measures angles clockwise, so the angle is taken from 360: pi/2 becomes 270, which points
  // up on the screen.
  const float start = (float)(360.0 - AngleOfLine(pPoints[0].x, pPoints[0].y, pPoints[2].x, pPoints[2].y) * kDegrees);
  const float end = (float)(360.0 - AngleOfLine(pPoints[0].x, pPoints[0].y, pPoints[3].x, pPoints[3].y) * kDegrees);
  const float fr = (float)r;
  // DrawArc takes the box around the full circle, hence the centre minus the radius and twice the
  // radius as the size.
  pGraphics->DrawArc(pen.Get(), (float)pPoints[0].x - fr, (float)pPoints[0].y - fr, 2 * fr, 2 * fr, start,
                     AngleDeltaF(start, end, -1));
}

// ---- Through three points ----

int CDrawObject_Geometry_Point3_Arc::GetObjectType() const { return ObjectTypeId::Geometry_Point3_Arc; }

bool CDrawObject_Geometry_Point3_Arc::GetDefiningPoints(bool bWorking, POINT* pPoints) const {
  return GetThreeParentPoints(this, bWorking, pPoints);
}

// The second parent is the passed point, wherever the object was placed.
int CDrawObject_Geometry_Point3_Arc::GetFirstPassedIndex(const POINT*) const { return 1; }
