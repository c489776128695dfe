// The circumscribed and inscribed circles of a regular polygon.
#include "objects/constructions/polygoncircle.h"

#include <cmath>

#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"

// Derives a circle from a polygon's points and leaves placing it to the triangle circle's code.
// Recompute works from the stored points and calls PlaceCircle; MoveHandle, when something else is
// dragged, works from the working points and calls FollowCircle. Both circles share this path and
// differ only in the answer of ToEdgeMiddle.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Polygon_Circum_Circle, CDrawObject_Geometry_Triangle_Circum_Circle)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Polygon_Inscribed_Circle, CDrawObject_Geometry_Polygon_Circum_Circle)

int CDrawObject_Geometry_Polygon_Circum_Circle::GetObjectType() const {
  return ObjectTypeId::Geometry_Polygon_Circum_Circle;
}

int CDrawObject_Geometry_Polygon_Inscribed_Circle::GetObjectType() const {
  return ObjectTypeId::Geometry_Polygon_Inscribed_Circle;
}

bool CDrawObject_Geometry_Polygon_Circum_Circle::ComputeFromPolygon(bool bWorking, DPOINT* pCentre,
                                                                    double* pRadius) const {
  const CGeometryObject* pPolygon = CGeometryConstruction::SourceOf(this, 0);
  // Two points are the least that the edge from p[0] to p[1] needs.
  if (pPolygon == nullptr || pPolygon->GetPointCount() < 2) return false;
  const POINT* p = bWorking ? pPolygon->m_pWorkPoints : pPolygon->m_pPoints;
  if (p == nullptr) return false;
  const int n = pPolygon->GetPointCount();
  long long sx = 0, sy = 0;
  for (int i = 0; i < n; ++i) {
    sx += p[i].x;
    sy += p[i].y;
  }
  // Whole units, as the points are kept; the stored points are counted from the rectangle.
  const double cx = (double)(sx / n), cy = (double)(sy / n);
  // For points (0,0), (101,0), (101,101), (0,101) and (50,50), each sum is 252, and 252 / 5 gives
  // the centre (50,50). Vertex 0 is 70.7 away, so the radius is 70; the edge middle (50.5,0) gives
  // 50.
  double tx = p[0].x, ty = p[0].y;
  if (ToEdgeMiddle()) {
    tx = (p[0].x + (double)p[1].x) * 0.5;
    ty = (p[0].y + (double)p[1].y) * 0.5;
  }
  *pRadius = std::floor(std::hypot(tx - cx, ty - cy));
  *pCentre = DPOINT{cx, cy};
  // Working points are already in document coordinates, so adding the corner to them would shift
  // the circle twice.
  if (!bWorking) {
    CRect rc;
    pPolygon->GetRect(rc);
    pCentre->x += rc.left;
    pCentre->y += rc.top;
  }
  return std::isfinite(*pRadius);
}

void CDrawObject_Geometry_Polygon_Circum_Circle::Recompute() {
  DPOINT centre;
  double dRadius = 0;
  if (ComputeFromPolygon(false, &centre, &dRadius)) PlaceCircle(centre, dRadius);
}

void CDrawObject_Geometry_Polygon_Circum_Circle::MoveHandle(CDragState& drag, int dx, int dy) {
  if (GetDragSubject() == this) {
    CDrawObject_Geometry_Triangle_Circum_Circle::MoveHandle(drag, dx, dy);
    return;
  }
  DPOINT centre;
  double dRadius = 0;
  if (ComputeFromPolygon(true, &centre, &dRadius)) FollowCircle(centre, dRadius);
}
