// Arcs and a triangle whose points are their parents' points.
#include "objects/constructions/threepointfigures.h"

#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "objects/constructions/trianglearc.h"

// Places arcs and a triangle directly on points owned by their parents, computing no geometry of
// their own beyond choosing the passed vertex. Recompute takes the parents' stored points and sets
// the frame from them; MoveHandle copies the parents' working points during a drag. The arc
// through three points inherits both methods and replaces only the hooks that fetch the points and
// name the passed one.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Arc_Triangle, CDrawObject_Basic_Arc)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Arc_Point3, CDrawObject_Geometry_Arc_Triangle)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point3_Triangle, CDrawObject_Basic_Triangle)

namespace {
// No handles: the figure only follows its parents.
int NoHandles(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->RemoveAll();
  return 0;
}
}  // namespace

int CDrawObject_Geometry_Arc_Triangle::GetObjectType() const { return ObjectTypeId::Geometry_Arc_Triangle; }

bool CDrawObject_Geometry_Arc_Triangle::GetArcPoints(bool bWorking, int nPassed, POINT* pPoints) const {
  const CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  // The passed vertex goes last and the other two become the ends: nPassed = 1 gives vertices 2,
  // 0, 1. On failure pPoints may be partly filled, so callers must drop it.
  return GetParentPoint(pParent, (nPassed + 1) % 3, bWorking, &pPoints[0]) &&
         GetParentPoint(pParent, (nPassed + 2) % 3, bWorking, &pPoints[1]) &&
         GetParentPoint(pParent, nPassed, bWorking, &pPoints[2]);
}

int CDrawObject_Geometry_Arc_Triangle::FindPassedVertex(bool bPlacing) const {
  const CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  POINT v[3];
  for (int i = 0; i < 3; ++i)
    if (!GetParentPoint(pParent, i, false, &v[i])) return 0;
  CRect rc;
  GetRect(rc);
  // Both choices compare stored positions, so the passed vertex does not switch while the parents
  // are being dragged.
  if (bPlacing) return NearestOfThree(v, rc.left, rc.top);
  if (m_pPoints == nullptr || m_nPointCount < 3) return 0;
  return NearestOfThree(v, rc.left + m_pPoints[2].x, rc.top + m_pPoints[2].y);
}

void CDrawObject_Geometry_Arc_Triangle::Recompute() {
  POINT p[3];
  // The passed vertex has to be chosen before the frame is placed, since the choice depends on
  // where the rectangle still is.
  if (m_nPointCount < 3 || !GetArcPoints(false, FindPassedVertex(true), p)) return;
  PlaceInParentFrame(this, CGeometryConstruction::SourceOf(this, 0), p);
}

void CDrawObject_Geometry_Arc_Triangle::MoveHandle(CDragState&, int, int) {
  if (GetDragSubject() == this || m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT p[3];
  // All three points are collected first, so a failure leaves the working points untouched.
  if (!GetArcPoints(true, FindPassedVertex(false), p)) return;
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = p[i];
}

int CDrawObject_Geometry_Arc_Triangle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) { return NoHandles(pHandles); }

// ---- Through three points ----

int CDrawObject_Geometry_Arc_Point3::GetObjectType() const { return ObjectTypeId::Geometry_Arc_Point3; }

bool CDrawObject_Geometry_Arc_Point3::GetArcPoints(bool bWorking, int, POINT* pPoints) const {
  POINT v[3];
  // The second parent goes to slot 2, the passed point, and the third to slot 1 as an end.
  if (!GetThreeParentPoints(this, bWorking, v)) return false;
  pPoints[0] = v[0];
  pPoints[1] = v[2];
  pPoints[2] = v[1];
  return true;
}

// The parents' order already fixes the passed point, so there is nothing to search for.
int CDrawObject_Geometry_Arc_Point3::FindPassedVertex(bool) const { return 1; }

// ---- The triangle on three points ----

int CDrawObject_Geometry_Point3_Triangle::GetObjectType() const { return ObjectTypeId::Geometry_Point3_Triangle; }

void CDrawObject_Geometry_Point3_Triangle::Recompute() {
  POINT v[3];
  // A vertex keeps the index of its parent, so no reordering is needed here.
  if (m_nPointCount < 3 || !GetThreeParentPoints(this, false, v)) return;
  PlaceInParentFrame(this, CGeometryConstruction::SourceOf(this, 0), v);
}

void CDrawObject_Geometry_Point3_Triangle::MoveHandle(CDragState&, int, int) {
  if (GetDragSubject() == this || m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT v[3];
  if (!GetThreeParentPoints(this, true, v)) return;
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = v[i];
}

int CDrawObject_Geometry_Point3_Triangle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  return NoHandles(pHandles);
}
