// CGeometryConstruction: sources, the first computation, following and the no-result state.
#include "objects/constructions/construction.h"

#include <algorithm>
#include <vector>

#include "model/drawcontext.h"
#include "model/paibanarea.h"

// Keeps a dependent object in step with its sources. Follow has ComputeResult fill a buffer and
// copies it to the working points only on success; Recompute then turns those into relative
// points, size and position. A failure sets m_bNoResult, and while it is set the object is neither
// moved, written back nor drawn, until a later Follow succeeds. The free helpers take any
// CGeometryObject, so shapes outside this class can share them.
IMPLEMENT_DYNAMIC(CGeometryConstruction, CGeometryObject)

CGeometryConstruction::CGeometryConstruction(int nPointCount, int nWidth, int nHeight)
    : CGeometryObject(nPointCount, nWidth, nHeight) {}

// Skips null parents and figure groups exactly as SourceOf does; the two tests must stay alike, or
// indexes below this count could find no source.
int CountConstructionSources(const CGeometryObject* pObject) {
  int n = 0;
  for (int i = 0; i < pObject->GetParentCount(); ++i)
    if (pObject->GetParent(i) != nullptr && !IsFigureGroup(pObject->GetParent(i))) ++n;
  return n;
}

CGeometryObject* CGeometryConstruction::GetSource(int i) const { return SourceOf(this, i); }

CGeometryObject* CGeometryConstruction::SourceOf(const CGeometryObject* pObject, int i) {
  if (pObject == nullptr || i < 0) return nullptr;
  for (int k = 0; k < pObject->GetParentCount(); ++k) {
    CGeometryObject* p = pObject->GetParent(k);
    if (p == nullptr || IsFigureGroup(p)) continue;
    // Counts i down over accepted parents only: with a group, A and B as parents, source 1 is B.
    if (i-- == 0) return p;
  }
  return nullptr;
}

void PlaceInSourceFrame(CGeometryObject* pObject, const CGeometryObject* pSource, LONG l, LONG t) {
  // The anchor line is set before the rectangle is read, because positions are counted from it.
  // The shift below is then a difference in one frame: left 200 and l = 500 add 300 to m_x.
  if (pSource != nullptr && pSource->GetParentArea() == pObject->GetParentArea())
    pObject->m_nAnchorLine = pSource->m_nAnchorLine;
  CRect rc;
  pObject->GetRect(rc);
  pObject->m_x += l - rc.left;
  pObject->m_y += t - rc.top;
}

CRect BoundsOfPoints(const POINT* pPoints, int nCount) {
  CRect rc(0, 0, 0, 0);
  if (nCount <= 0 || pPoints == nullptr) return rc;
  // Starts from the first point; growing the zero rectangle would pull the origin into the box.
  rc.SetRect(pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y);
  for (int i = 1; i < nCount; ++i) {
    rc.left = std::min(rc.left, pPoints[i].x);
    rc.top = std::min(rc.top, pPoints[i].y);
    rc.right = std::max(rc.right, pPoints[i].x);
    rc.bottom = std::max(rc.bottom, pPoints[i].y);
  }
  return rc;
}

void RebaseOnPoints(CGeometryObject* pObject, const CGeometryObject* pSource, const POINT* pPoints, int nCount) {
  if (nCount <= 0) return;
  const CRect box = BoundsOfPoints(pPoints, nCount);
  const LONG l = box.left, t = box.top, r = box.right, b = box.bottom;
  // Points at x 300 and 800 become 0 and 500, with a width of 500 and the left edge placed at 300.
  for (int i = 0; i < nCount; ++i) pObject->m_pPoints[i] = POINT{pPoints[i].x - l, pPoints[i].y - t};
  pObject->m_nWidth = r - l;
  pObject->m_nHeight = b - t;
  PlaceInSourceFrame(pObject, pSource, l, t);
  pObject->MakeAbsolutePoints();
}

int GetSourceOutlinePointCount(const CGeometryObject* pCopy) {
  // Copies read from a file may name each other as their sources.
  thread_local int t_nDepth = 0;
  const CGeometryObject* pSource = CGeometryConstruction::SourceOf(pCopy, 0);
  // A copy that names itself, or a tenth nested call on this thread, answers with its own count,
  // which ends a ring of copies.
  if (pSource == nullptr || pSource == pCopy || t_nDepth > 8) return pCopy->GetPointCount();
  ++t_nDepth;
  const int n = pSource->GetOutlinePointCount();
  --t_nDepth;
  // Capped at the copy's own count, so callers can use the result to index its points.
  return std::max(0, std::min<int>(n, pCopy->GetPointCount()));
}

int GetVertexPoints(const POINT* pPoints, int nCount, POINT* pDest, int nIndex, int* pKind) {
  if (pKind != nullptr) *pKind = -1;
  if (pDest != nullptr && pPoints != nullptr) {
    // A negative index copies all the points, so pDest needs room for nCount; an index past the
    // end writes nothing. The count is returned either way.
    if (nIndex < 0)
      std::copy(pPoints, pPoints + nCount, pDest);
    else if (nIndex < nCount)
      *pDest = pPoints[nIndex];
  }
  return nCount;
}

int CGeometryConstruction::GetSourceCount() const { return CountConstructionSources(this); }

bool CGeometryConstruction::GetSourcePoint(int nSource, int nIndex, POINT* pPoint) const {
  CGeometryObject* p = GetSource(nSource);
  // A negative index would ask for all points, and the buffer below holds one.
  if (p == nullptr || p->m_pWorkPoints == nullptr || nIndex < 0 || !p->HasDefinedPoints()) return false;
  POINT pt[1] = {};
  int nKind = -1;
  if (p->GetPoints(pt, nIndex, &nKind, p->m_pWorkPoints) < 1) return false;
  *pPoint = pt[0];
  return true;
}

bool CGeometryConstruction::Follow() {
  if (m_pWorkPoints == nullptr || m_nPointCount == 0) return false;
  // Computed apart from the working points, so a failed attempt leaves the last valid ones whole.
  std::vector<POINT> result(m_nPointCount);
  if (!ComputeResult(result.data())) {
    m_bNoResult = true;
    return false;
  }
  m_bNoResult = false;
  std::copy(result.begin(), result.end(), m_pWorkPoints);
  return true;
}

void CGeometryConstruction::Recompute() {
  // On failure the rectangle and relative points stay as they were.
  if (!Follow()) return;
  CRect box;
  GetOutlineBounds(box);
  const LONG l = box.left, t = box.top;
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pPoints[i].x = m_pWorkPoints[i].x - l;
    m_pPoints[i].y = m_pWorkPoints[i].y - t;
  }
  m_nWidth = box.Width();
  m_nHeight = box.Height();
  // Positioned in the first source's frame: counted from its anchor line like it.
  if (CGeometryObject* pFirst = GetSource(0)) {
    CRect rcFirst;
    pFirst->GetRect(rcFirst);
    m_pParent = pFirst->GetParentArea();
    m_nAnchorLine = pFirst->m_nAnchorLine;
    // Offsets the first source's position by the distance between the left edges: a result 400
    // right of the source gets its m_x plus 400.
    m_x = pFirst->m_x + (l - rcFirst.left);
    m_y = pFirst->m_y + (t - rcFirst.top);
  }
}

void CGeometryConstruction::MoveHandle(CDragState& drag, int dx, int dy) {
  if (GetDragSubject() == this) {
    if (!m_bNoResult) CGeometryObject::MoveHandle(drag, dx, dy);
    return;
  }
  Follow();
}

void CGeometryConstruction::DragBy(CDragState& drag, int dx, int dy) {
  // With at most one source, a whole move is handed to the base as a plain drag. With several, the
  // result is computed anew from their points.
  const bool bWholeSingleSource = drag.m_nHandle == DRAG_HANDLE_MOVE && GetSourceCount() <= 1;
  if (GetDragSubject() == this || bWholeSingleSource) {
    CGeometryObject::DragBy(drag, dx, dy);
    return;
  }
  MoveHandle(drag, dx, dy);
  // Joins follow last, after the points have taken their new places.
  FollowHotJoins(drag, dx, dy);
}

void CGeometryConstruction::OffsetPoints(int dx, int dy) {
  if (!m_bNoResult) CGeometryObject::OffsetPoints(dx, dy);
}

void CGeometryConstruction::RotatePoints(int cx, int cy, double dAngle) {
  if (!m_bNoResult) CGeometryObject::RotatePoints(cx, cy, dAngle);
}

void CGeometryConstruction::ApplyAbsolutePoints() {
  // Without a result the last valid rectangle and points stay.
  if (!m_bNoResult) CGeometryObject::ApplyAbsolutePoints();
}

void CGeometryConstruction::Render(Gdiplus::Graphics* pGraphics) {
  if (!m_bNoResult) CGeometryObject::Render(pGraphics);
}

void CGeometryConstruction::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  if (!m_bNoResult) CGeometryObject::Draw(pGraphics, nFlags);
}

void CGeometryConstruction::DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics) {
  // The working points still hold the last valid result, so without this test a drag would outline
  // a stale shape.
  if (!m_bNoResult) CGeometryObject::DrawDragOutline(drag, pGraphics);
}
