/*
 * Ties a point mark to one vertex of its first construction parent, held as an outline-point
 * index. Recompute searches the parent's outline for the vertex nearest to the mark and centres
 * the mark on it; MoveHandle then reads the index to keep the working points on that vertex while
 * the parent is dragged. GetOutlinePointPosition serves both, and the pick line too, by giving a
 * vertex's position from either the stored or the working points.
 */
#include "objects/shapes/pickpoint.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Pick_Point, CDrawObject_Basic_Point)

BOOL GetOutlinePointPosition(CGeometryObject* pObject, int nIndex, POINT& pt, const POINT* pAbsolutePoints) {
  // The range test also turns away -1, the index of a pending pick. On FALSE pt is not written,
  // and callers pass it uninitialised, so they must test the answer before using it.
  if (pObject == nullptr || nIndex < 0 || nIndex >= pObject->GetOutlinePointCount() || !pObject->HasDefinedPoints())
    return FALSE;
  POINT v = {0, 0};
  if (pAbsolutePoints != nullptr) {
    // Working points are already absolute; adding the rectangle's corner here as below would shift
    // the vertex twice.
    pObject->GetAdjustHandlePos(&v, nIndex, pAbsolutePoints);
    pt = v;
    return TRUE;
  }
  pObject->GetAdjustHandlePos(&v, nIndex, nullptr);
  CRect rc;
  pObject->GetRect(rc);
  // Without absolute points the position is relative to the object's rectangle: left 3000 and v.x
  // 500 give 3500.
  pt.x = ClampGeometryCoord((long long)rc.left + v.x);
  pt.y = ClampGeometryCoord((long long)rc.top + v.y);
  return TRUE;
}

CDrawObject_Geometry_Pick_Point::CDrawObject_Geometry_Pick_Point() : CDrawObject_Basic_Point(2, 50) {}

int CDrawObject_Geometry_Pick_Point::GetObjectType() const { return ObjectTypeId::Geometry_Pick_Point; }

// Answers 0 and writes neither pDest nor pKind.
int CDrawObject_Geometry_Pick_Point::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

BOOL CDrawObject_Geometry_Pick_Point::HitTest(int, int) const { return FALSE; }

void CDrawObject_Geometry_Pick_Point::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Point::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Pick_Point*>(pSource)) m_nVertex = p->m_nVertex;
}

void CDrawObject_Geometry_Pick_Point::Recompute() {
  CGeometryObject* pParent = GetParentCount() > 0 ? GetParent(0) : nullptr;
  m_nVertex = -1;
  if (pParent == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return;
  CRect rc;
  GetRect(rc);
  int nBest = -1;
  double dBest = 0;
  POINT best = {0, 0};
  const int nCount = pParent->GetOutlinePointCount();
  for (int i = 0; i < nCount; ++i) {
    POINT v;
    if (!GetOutlinePointPosition(pParent, i, v)) continue;
    const double d = Distance(rc.left, rc.top, v.x, v.y);
    // The strict comparison keeps the earlier vertex when two are equally near.
    if (nBest < 0 || d < dBest) {
      nBest = i;
      dBest = d;
      best = v;
    }
  }
  if (nBest < 0) return;
  // Centred on the vertex, in the parent's line.
  CRect rcParent;
  pParent->GetRect(rcParent);
  m_nAnchorLine = pParent->m_nAnchorLine;
  // Point 0 is the mark's centre within its own box, so its offset is taken off: parent m_x 1000,
  // rectangle left 3000, vertex 3500 and centre 50 give m_x 1450, which puts the centre at 1500.
  m_x = ClampGeometryCoord((long long)pParent->m_x + (best.x - rcParent.left) - m_pPoints[0].x);
  m_y = ClampGeometryCoord((long long)pParent->m_y + (best.y - rcParent.top) - m_pPoints[0].y);
  MakeAbsolutePoints();
  // Tested only after the move: a mark too far away still lands on the nearest vertex but stays
  // pending, whereas the pick line returns before it moves.
  if (ToPixelsF(dBest) <= PICK_TOLERANCE_PIXELS) m_nVertex = (SHORT)std::min(nBest, 0x7FFF);
}

void CDrawObject_Geometry_Pick_Point::MoveHandle(CDragState&, int, int) {
  if (IsSelectedObject() || m_pWorkPoints == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return;
  CGeometryObject* pParent = GetParentCount() > 0 ? GetParent(0) : nullptr;
  POINT v;
  if (pParent == nullptr || pParent->m_pWorkPoints == nullptr ||
      !GetOutlinePointPosition(pParent, m_nVertex, v, pParent->m_pWorkPoints))
    return;
  m_pWorkPoints[0] = v;
  // Point 1 keeps its stored offset from the centre, so the mark's size and direction survive the
  // move.
  m_pWorkPoints[1].x = ClampGeometryCoord((long long)v.x + m_pPoints[1].x - m_pPoints[0].x);
  m_pWorkPoints[1].y = ClampGeometryCoord((long long)v.y + m_pPoints[1].y - m_pPoints[0].y);
}

int CDrawObject_Geometry_Pick_Point::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->RemoveAll();
  return 0;
}

BOOL CDrawObject_Geometry_Pick_Point::IsPickPending() const { return m_nVertex == -1; }

BOOL CDrawObject_Geometry_Pick_Point::IsSamePick(const CGeometryObject* pOther) const {
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Pick_Point*>(pOther);
  if (p == nullptr || p->GetObjectType() != GetObjectType() || GetParentCount() == 0 || p->GetParentCount() == 0)
    return FALSE;
  // Two pending picks on the same parent also count as the same, since both hold -1.
  return p->GetParent(0) == GetParent(0) && p->m_nVertex == m_nVertex;
}

BOOL CDrawObject_Geometry_Pick_Point::CanRotateInCombo() const { return TRUE; }

void CDrawObject_Geometry_Pick_Point::SaveProperties(CFile* pFile) const {
  // The point's own chunk is left out: the mark is always the pick's square.
  CDrawObject_Basic_PurePoint::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, PICK_POINT_CHUNK, 2);
  CChunkWriter::WriteI16(pFile, m_nVertex);
}

int CDrawObject_Geometry_Pick_Point::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != PICK_POINT_CHUNK) return CDrawObject_Basic_Point::LoadProperty(pFile, nTag, nLength);
  m_nVertex = CChunkReader::ReadI16(pFile);
  return 1;
}

void CDrawObject_Geometry_Pick_Point::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || IsPageLocalDrawing()) return;
  if (!IsSelectedObject()) {
    const CGeometryEngineServices* pServices = GetGeometryServices();
    const CGeometryObject* pMulti = pServices != nullptr ? pServices->GetMultiSelection() : nullptr;
    bool bMember = false;
    // Membership of a multiple selection is looked up among its dependents; without services or
    // without such a selection the mark counts as no member and is not drawn.
    for (int i = 0; pMulti != nullptr && i < pMulti->GetDependentCount(); ++i)
      bMember = bMember || pMulti->GetDependent(i) == this;
    if (!bMember) return;
  }
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // Half the side of the square, in pixels. It does not depend on the mark's own size: if a is 4,
  // the square starts 4 pixels left of and above the centre and is 8 wide.
  const int a = ToPixels(100);
  pGraphics->DrawRectangle(pen.Get(), pPoints[0].x - a, pPoints[0].y - a, 2 * a, 2 * a);
}
