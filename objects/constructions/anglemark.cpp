// Angle marks on a triangle's vertex and on an angle object.
#include "objects/constructions/anglemark.h"

#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"

// Places a small arc on an angle and keeps it there as the parent changes. GetMarkedAngle supplies
// the vertex and two side points, and SetMarkPoints turns them and a radius into four working
// points. Recompute then stores these relative to the mark's box, while MoveHandle updates the
// working points alone. The class for angle objects replaces just the source of the angle.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Angle_Radian, CDrawObject_Geometry_Triangle_Arc)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Angle_Radian, CDrawObject_Geometry_Triangle_Angle_Radian)

namespace {
// The radius of a new mark.
constexpr LONG kNewMarkRadius = 300;
}  // namespace

int CDrawObject_Geometry_Triangle_Angle_Radian::GetObjectType() const {
  return ObjectTypeId::Geometry_Triangle_Angle_Radian;
}

int CDrawObject_Geometry_Triangle_Angle_Radian::GetPoints(POINT*, int, int*, const POINT*) { return 0; }

int CDrawObject_Geometry_Triangle_Angle_Radian::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

bool CDrawObject_Geometry_Triangle_Angle_Radian::GetMarkedAngle(bool bWorking, const POINT& near,
                                                                POINT* pVertexBC) const {
  POINT v[3];
  if (!GetParentVertices(bWorking, v)) return false;
  const int n = NearestOfThree(v, near.x, near.y);
  // The nearest vertex comes first and the others follow in cyclic order: for n = 2 the result is
  // v[2], v[0], v[1].
  for (int i = 0; i < 3; ++i) pVertexBC[i] = v[(n + i) % 3];
  return true;
}

void CDrawObject_Geometry_Triangle_Angle_Radian::SetMarkPoints(const POINT* pVertexBC, double dRadius) {
  m_pWorkPoints[0] = pVertexBC[0];
  // The arc's points go into slots 1 to 3, so the callers check for at least four points first.
  MarkAngleArc(pVertexBC[0], pVertexBC[1], pVertexBC[2], dRadius, m_pWorkPoints + 1);
}

void CDrawObject_Geometry_Triangle_Angle_Radian::Recompute() {
  if (m_pPoints == nullptr || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  CRect rc;
  // The rectangle must be read before it is changed below, since its top-left corner picks the
  // triangle's vertex.
  GetRect(rc);
  POINT angle[3];
  if (!GetMarkedAngle(false, POINT{rc.left, rc.top}, angle)) return;
  const POINT& v = angle[0];
  m_dRadius = kNewMarkRadius;
  SetMarkPoints(angle, m_dRadius);
  const LONG l = v.x - kNewMarkRadius, t = v.y - kNewMarkRadius;
  // The box starts 300 left of and above the vertex, so the vertex is stored as (300, 300) in a
  // box of 600 by 600.
  for (int i = 0; i < 4; ++i) m_pPoints[i] = POINT{m_pWorkPoints[i].x - l, m_pWorkPoints[i].y - t};
  m_nWidth = m_nHeight = 2 * kNewMarkRadius;
  AnchorInParentFrame(this, CGeometryConstruction::SourceOf(this, 0), l, t);
  MakeAbsolutePoints();
}

void CDrawObject_Geometry_Triangle_Angle_Radian::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pPoints == nullptr || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT angle[3];
  if (GetDragSubject() == this) {
    // Handle 0 stands for point 1, the mid-arc point, as GetHandlePoints lists it.
    if (drag.m_nHandle != 0 || !GetMarkedAngle(true, m_pWorkPoints[0], angle)) return;
    const POINT& v = m_pWorkPoints[0];
    m_dRadius = DistanceF(v.x, v.y, (double)m_pWorkPoints[1].x + dx, (double)m_pWorkPoints[1].y + dy);
    // The mark is made on the vertex it stands on.
    angle[0] = v;
    SetMarkPoints(angle, m_dRadius);
    return;
  }
  if (!GetMarkedAngle(true, m_pWorkPoints[0], angle)) return;
  SetMarkPoints(angle, GetFollowRadius());
}

double CDrawObject_Geometry_Triangle_Angle_Radian::GetFollowRadius() const {
  // For a radius of 300 at 45 degrees the stored offset is (212, 212), whose distance is about
  // 299.8. That is within 1.5 of 300, so 300 is returned and the loss does not add up.
  const double d = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y);
  // Truncating both coordinates takes a point less than 1.5 towards the vertex.
  return m_dRadius > 0 && std::fabs(m_dRadius - d) < 1.5 ? m_dRadius : d;
}

int CDrawObject_Geometry_Triangle_Angle_Radian::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = m_pPoints != nullptr && m_nPointCount >= 4 ? 1 : 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    if (n > 0) (*pHandles)[0] = CPoint(m_pPoints[1]);
  }
  return n;
}

// ---- On an angle object ----

int CDrawObject_Geometry_Angle_Radian::GetObjectType() const { return ObjectTypeId::Geometry_Angle_Radian; }

// The angle object has one vertex, so the mark's position is not needed to choose it. On failure
// the output may be partly filled, and the callers then leave without using it.
bool CDrawObject_Geometry_Angle_Radian::GetMarkedAngle(bool bWorking, const POINT&, POINT* pVertexBC) const {
  const CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  for (int i = 0; i < 3; ++i)
    if (!GetParentPoint(pParent, i, bWorking, &pVertexBC[i])) return false;
  return true;
}
