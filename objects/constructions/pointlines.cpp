// The ray from a point and the line through two points.
#include "objects/constructions/pointlines.h"

#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"

// Keeps two kinds of line attached to the points they were built on. Recompute reads the stored
// position of the source points and hands both ends to RebaseOnPoints, while MoveHandle writes
// only the working points during a drag. The ray depends on one source and owns its far end,
// whereas the segment takes both ends from its sources, so a drag offset has no effect on it.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point_Radial, CDrawObject_Basic_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point2_Line, CDrawObject_Basic_Line_NoHotActor)

// ---- Ray ----

CDrawObject_Geometry_Point_Radial::CDrawObject_Geometry_Point_Radial() : CDrawObject_Basic_Line(2, 4000, 0) {}

int CDrawObject_Geometry_Point_Radial::GetObjectType() const { return ObjectTypeId::Geometry_Point_Radial; }

void CDrawObject_Geometry_Point_Radial::Recompute() {
  POINT start;
  if (m_nPointCount < 2 || !GetParentPoint(CGeometryConstruction::SourceOf(this, 0), 0, false, &start)) return;
  // The far end is the rectangle's corner, so it must be read before RebaseOnPoints lays the ray
  // on its points.
  CRect rc;
  GetRect(rc);
  const POINT pts[2] = {start, POINT{rc.left, rc.top}};
  // Counted in the ray's own frame: it keeps the anchor line it was placed with.
  RebaseOnPoints(this, nullptr, pts, 2);
}

int CDrawObject_Geometry_Point_Radial::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  // A caller may pass another point array in pSource, such as one not yet stored; it needs at
  // least two entries, since entry 1 is read.
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr || m_nPointCount < 2 || nIndex > 0) return 0;
  if (pDest != nullptr) *pDest = pFrom[1];
  if (pKind != nullptr) *pKind = 1;
  return 1;
}

int CDrawObject_Geometry_Point_Radial::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  // nFlag stands in for the index here, so a value above 0 yields no point.
  return GetPoints(pDest, nFlag, pKind, pSource);
}

int CDrawObject_Geometry_Point_Radial::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 2) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(1);
    (*pHandles)[0] = CPoint(m_pPoints[1]);
  }
  return 1;
}

void CDrawObject_Geometry_Point_Radial::MoveHandle(CDragState&, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 2) return;
  if (GetDragSubject() == this) {
    // The sum is made in 64 bits and then clamped, so a large offset cannot wrap a coordinate
    // round to the other side.
    m_pWorkPoints[1].x = ClampGeometryCoord((long long)m_pWorkPoints[1].x + dx);
    m_pWorkPoints[1].y = ClampGeometryCoord((long long)m_pWorkPoints[1].y + dy);
    return;
  }
  GetParentPoint(CGeometryConstruction::SourceOf(this, 0), 0, true, &m_pWorkPoints[0]);
}

// ---- Line through two points ----

CDrawObject_Geometry_Point2_Line::CDrawObject_Geometry_Point2_Line() : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Point2_Line::GetObjectType() const { return ObjectTypeId::Geometry_Point2_Line; }

bool CDrawObject_Geometry_Point2_Line::ReadEnds(bool bWorking, POINT* pEnds) const {
  // The second end is read only if the first succeeds. On false pEnds may be half filled, so both
  // callers leave the line as it was.
  return GetParentPoint(CGeometryConstruction::SourceOf(this, 0), 0, bWorking, &pEnds[0]) &&
         GetParentPoint(CGeometryConstruction::SourceOf(this, 1), 0, bWorking, &pEnds[1]);
}

void CDrawObject_Geometry_Point2_Line::Recompute() {
  POINT ends[2];
  if (m_nPointCount < 2 || !ReadEnds(false, ends)) return;
  RebaseOnPoints(this, CGeometryConstruction::SourceOf(this, 0), ends, 2);
}

void CDrawObject_Geometry_Point2_Line::MoveHandle(CDragState&, int, int) {
  POINT ends[2];
  if (m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadEnds(true, ends)) return;
  m_pWorkPoints[0] = ends[0];
  m_pWorkPoints[1] = ends[1];
}
