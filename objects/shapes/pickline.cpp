/*
 * Ties a line to one edge of its first construction parent and holds that edge as two
 * outline-point indexes. Recompute chooses the edge from where the line stands and lays the stored
 * points on it; MoveHandle uses the same indexes to lay the working points along the edge while
 * the parent is dragged, so the parent's working points must be up to date first. Both find the
 * vertices through GetOutlinePointPosition, which refuses the index -1 of a pending pick.
 */
#include "objects/shapes/pickline.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/shapes/pickpoint.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Pick_Line, CDrawObject_Basic_Line_NoHotActor)

namespace {

// The shortest step (0.01 mm) between the points a pick line lays out along its edge.
constexpr double kPickLineMinStep = 150.0;
// The direction of a pick line on an edge of no length: straight down.
constexpr double kPickLineDownwards = 3.0 * kPi / 2.0;

}  // namespace

CDrawObject_Geometry_Pick_Line::CDrawObject_Geometry_Pick_Line() : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {
  m_LineStyle.m_nDash = LINE_DASH_NONE;
}

int CDrawObject_Geometry_Pick_Line::GetObjectType() const { return ObjectTypeId::Geometry_Pick_Line; }

BOOL CDrawObject_Geometry_Pick_Line::HitTest(int, int) const { return FALSE; }

void CDrawObject_Geometry_Pick_Line::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Line_NoHotActor::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Pick_Line*>(pSource)) {
    m_nFirst = p->m_nFirst;
    m_nSecond = p->m_nSecond;
  }
}

void CDrawObject_Geometry_Pick_Line::Recompute() {
  CGeometryObject* pParent = GetParentCount() > 0 ? GetParent(0) : nullptr;
  // Cleared before the first test, so each early return below leaves the pick pending and its
  // geometry as it was.
  m_nFirst = m_nSecond = -1;
  if (pParent == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return;
  CRect rc;
  GetRect(rc);
  int nEdge[2] = {-1, -1};
  if (!pParent->FindNearestEdge(rc.left, rc.top, nEdge)) return;
  POINT a, b;
  if (!GetOutlinePointPosition(pParent, nEdge[0], a) || !GetOutlinePointPosition(pParent, nEdge[1], b)) return;
  POINT foot = {0, 0};
  FootOfPerpendicular(&foot, rc.left, rc.top, a.x, a.y, b.x, b.y);
  if (ToPixelsF(Distance(rc.left, rc.top, foot.x, foot.y)) > PICK_TOLERANCE_PIXELS) return;
  // The line lies on the edge, its rectangle the edge's bounding box, in the parent's line.
  const LONG l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  CRect rcParent;
  pParent->GetRect(rcParent);
  m_nAnchorLine = pParent->m_nAnchorLine;
  // m_x and GetRect count from different origins, so only the edge's offset within the parent's
  // rectangle is carried over: parent m_x 1000, rectangle left 3000 and l 3500 give 1500. The
  // 64-bit sum cannot overflow before the clamp.
  m_x = ClampGeometryCoord((long long)pParent->m_x + l - rcParent.left);
  m_y = ClampGeometryCoord((long long)pParent->m_y + t - rcParent.top);
  m_nWidth = std::max(a.x, b.x) - l;
  m_nHeight = std::max(a.y, b.y) - t;
  // Points are relative to the new top-left: a (3500, 2000) and b (3000, 2600) give a box 500 by
  // 600 with points (500, 0) and (0, 600).
  m_pPoints[0] = POINT{a.x - l, a.y - t};
  m_pPoints[1] = POINT{b.x - l, b.y - t};
  MakeAbsolutePoints();
  m_nFirst = (SHORT)nEdge[0];
  m_nSecond = (SHORT)nEdge[1];
}

void CDrawObject_Geometry_Pick_Line::MoveHandle(CDragState&, int, int) {
  if (IsSelectedObject() || m_pWorkPoints == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return;
  CGeometryObject* pParent = GetParentCount() > 0 ? GetParent(0) : nullptr;
  POINT a, b;
  if (pParent == nullptr || pParent->m_pWorkPoints == nullptr ||
      !GetOutlinePointPosition(pParent, m_nFirst, a, pParent->m_pWorkPoints) ||
      !GetOutlinePointPosition(pParent, m_nSecond, b, pParent->m_pWorkPoints))
    return;
  POINT* w = m_pWorkPoints;
  w[0] = a;
  const double dDirection = a.x == b.x && a.y == b.y ? kPickLineDownwards : AngleOfLine(a.x, a.y, b.x, b.y);
  const double dOwn = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y);
  // A stored length of zero gives scale 0, and the minimum step alone then spaces the points.
  const double dScale = dOwn > 0 ? Distance(a.x, a.y, b.x, b.y) / dOwn : 0.0;
  const double c = std::cos(dDirection), s = std::sin(dDirection);
  // The further points first, then the end point, each at least a step beyond the one before.
  double dPrevious = 0;
  // The last round maps to index 1, the end point. With three points, stored length 1000 and point
  // 2 at 400, an edge now 2000 long gives 800 and 2000; an edge of 100 gives 40 and 100, raised to
  // 150 and 300.
  for (int k = 2; k <= m_nPointCount; ++k) {
    const int i = k < m_nPointCount ? k : 1;
    double d = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[i].x, m_pPoints[i].y) * dScale;
    if (d < dPrevious + kPickLineMinStep) d = dPrevious + kPickLineMinStep;
    dPrevious = d;
    w[i].x = ClampGeometryCoord((long long)a.x + (long long)std::trunc(d * c));
    // The sine is subtracted because y grows downwards: at kPickLineDownwards it is -1, so y
    // increases.
    w[i].y = ClampGeometryCoord((long long)a.y - (long long)std::trunc(d * s));
  }
}

int CDrawObject_Geometry_Pick_Line::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = std::max(0, (int)m_nPointCount - 2);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i + 2]);
  }
  return n;
}

// The first index is enough, as Recompute sets both or leaves both at -1.
BOOL CDrawObject_Geometry_Pick_Line::IsPickPending() const { return m_nFirst == -1; }

BOOL CDrawObject_Geometry_Pick_Line::IsSamePick(const CGeometryObject* pOther) const {
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Pick_Line*>(pOther);
  if (p == nullptr || p->GetObjectType() != GetObjectType() || GetParentCount() == 0 || p->GetParentCount() == 0)
    return FALSE;
  if (p->GetParent(0) != GetParent(0)) return FALSE;
  // An edge has no direction here: 2-3 and 3-2 are the same pick.
  return (p->m_nFirst == m_nFirst && p->m_nSecond == m_nSecond) ||
         (p->m_nFirst == m_nSecond && p->m_nSecond == m_nFirst);
}

void CDrawObject_Geometry_Pick_Line::SaveProperties(CFile* pFile) const {
  // Goes past the direct base class, so an override of SaveProperties there is not run; the arrows
  // are therefore written here.
  CDrawObject_Basic_PureLine::SaveProperties(pFile);
  // Arrows set on the pick line are kept; a pick line with the default ones writes its
  // indexes alone.
  if (!m_Arrows.IsEqual(tagLineArrowStyle())) {
    CChunkWriter arrows;
    arrows.BeginChunk(pFile, LINE_CHUNK_ARROWS, 0);
    m_Arrows.Write(pFile);
    arrows.EndChunk();
  }
  CChunkWriter chunk;
  // The length 4 covers the two 16-bit indexes, which LoadProperty reads in the same order.
  chunk.BeginChunk(pFile, PICK_LINE_CHUNK, 4);
  CChunkWriter::WriteI16(pFile, m_nFirst);
  CChunkWriter::WriteI16(pFile, m_nSecond);
}

int CDrawObject_Geometry_Pick_Line::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != PICK_LINE_CHUNK) return CDrawObject_Basic_Line_NoHotActor::LoadProperty(pFile, nTag, nLength);
  m_nFirst = CChunkReader::ReadI16(pFile);
  m_nSecond = CChunkReader::ReadI16(pFile);
  return 1;
}

void CDrawObject_Geometry_Pick_Line::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  CGeometryObject* pParent = GetParentCount() > 0 ? GetParent(0) : nullptr;
  if (pParent != nullptr && pParent->IsSelectedOrMember() && !IsSelectedObject()) return;
  CDrawObject_Basic_Line_NoHotActor::Draw(pGraphics, pPoints);
}
