// Congruent and similar copies of quadrilaterals and triangles.
#include "objects/constructions/congruencepolygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"

// Makes copies of a source polygon that follow its shape. Recompute scales the source's relative
// points by a numerator and denominator and lays them beside its rectangle. MoveHandle then maps
// the source's working points into the copy, by a plain offset for congruent copies and by a ratio
// per axis for similar ones. The similar copies replace the fraction, the handles and the
// dragging; the triangle classes change only the type.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Congruence_Polygon, CDrawObject_Basic_Polygon_Base)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Similitude_Polygon, CDrawObject_Geometry_Congruence_Polygon)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Congruence_Triangle, CDrawObject_Geometry_Congruence_Polygon)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Similitude_Triangle, CDrawObject_Geometry_Similitude_Polygon)

namespace {

// Space between the source's rectangle and its copy (10 mm).
constexpr LONG kCopyGap = 1000;

// The bounding box of the working points.
CRect WorkBox(const CGeometryObject* p) {
  CRect rc;
  return p->GetOutlineBounds(rc);
}

}  // namespace

// ---- Congruent copy ----

CDrawObject_Geometry_Congruence_Polygon::CDrawObject_Geometry_Congruence_Polygon()
    : CDrawObject_Basic_Polygon_Base(0, 0, 0) {}

int CDrawObject_Geometry_Congruence_Polygon::GetObjectType() const { return ObjectTypeId::Geometry_Congruence_Polygon; }

int CDrawObject_Geometry_Congruence_Polygon::GetScaleNumerator() const { return 1; }
int CDrawObject_Geometry_Congruence_Polygon::GetScaleDenominator() const { return 1; }

int CDrawObject_Geometry_Congruence_Polygon::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  // A null source means the copy's own relative points.
  return GetVertexPoints(pSource != nullptr ? pSource : m_pPoints, GetOutlinePointCount(), pDest, nIndex, pKind);
}

BOOL CDrawObject_Geometry_Congruence_Polygon::HitTest(int x, int y) const {
  const int n = GetOutlinePointCount();
  return n >= 3 && HitTestOutline(x, y, n);
}

BOOL CDrawObject_Geometry_Congruence_Polygon::IsClosedShape() const { return TRUE; }
BOOL CDrawObject_Geometry_Congruence_Polygon::CanMove() const { return TRUE; }
BOOL CDrawObject_Geometry_Congruence_Polygon::CanRotate() const { return FALSE; }

int CDrawObject_Geometry_Congruence_Polygon::GetOutlinePointCount() const { return GetSourceOutlinePointCount(this); }

BOOL CDrawObject_Geometry_Congruence_Polygon::FindNearestEdge(int x, int y, int* pIndexes) {
  const POINT pt{x, y};
  // The second output pointer is formed only when pIndexes is set, because null plus one would no
  // longer test as null.
  return FindNearestOutlineEdge(&pt, pIndexes, pIndexes != nullptr ? pIndexes + 1 : nullptr, GetOutlinePointCount());
}

int CDrawObject_Geometry_Congruence_Polygon::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->SetSize(0);
  return 0;
}

void CDrawObject_Geometry_Congruence_Polygon::Recompute() {
  CGeometryObject* s = CGeometryConstruction::SourceOf(this, 0);
  // Without a usable source the copy keeps its present points and place.
  if (s == nullptr || !s->HasDefinedPoints()) return;
  CRect rc;
  s->GetRect(rc);
  const int n = s->GetPointCount();
  // The product is formed in 64 bits before the division, which truncates: 2/3 of 1000 is 666.
  // With the source's right edge at 5000 that vertex lands at 6666.
  const int num = GetScaleNumerator(), den = GetScaleDenominator();
  std::vector<POINT> pts(n);
  for (int i = 0; i < n; ++i)
    pts[i] = POINT{(LONG)((long long)num * s->m_pPoints[i].x / den) + rc.right + kCopyGap,
                   (LONG)((long long)num * s->m_pPoints[i].y / den) + rc.bottom + kCopyGap};
  // The count must be set before RebaseOnPoints, which writes n entries into the point array.
  SetPointCount(n);
  RebaseOnPoints(this, s, pts.data(), n);
}

void CDrawObject_Geometry_Congruence_Polygon::MoveHandle(CDragState&, int, int) {
  CGeometryObject* s = CGeometryConstruction::SourceOf(this, 0);
  if (GetDragSubject() == this || s == nullptr || s->m_pWorkPoints == nullptr || m_pWorkPoints == nullptr) return;
  CRect rc;
  s->GetRect(rc);
  // Taken before the loop, because the loop overwrites the working points this box is measured
  // from.
  const CRect box = WorkBox(this);
  // The offset runs from the source's rectangle, not its working points, so changes of the source
  // show up in the copy: with the rectangle at 1000 and the box at 6000, a vertex dragged to 1200
  // goes to 6200.
  const LONG ox = box.left - rc.left, oy = box.top - rc.top;
  // The two counts can differ until the next Recompute, so the loop stays within both arrays.
  const int n = std::min<int>(m_nPointCount, s->GetPointCount());
  for (int i = 0; i < n; ++i) m_pWorkPoints[i] = POINT{s->m_pWorkPoints[i].x + ox, s->m_pWorkPoints[i].y + oy};
}

void CDrawObject_Geometry_Congruence_Polygon::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  DrawPolygon(pGraphics, pPoints, GetOutlinePointCount());
}

// ---- Similar copy ----

CDrawObject_Geometry_Similitude_Polygon::CDrawObject_Geometry_Similitude_Polygon() = default;

int CDrawObject_Geometry_Similitude_Polygon::GetObjectType() const { return ObjectTypeId::Geometry_Similitude_Polygon; }

int CDrawObject_Geometry_Similitude_Polygon::GetScaleNumerator() const { return 2; }
int CDrawObject_Geometry_Similitude_Polygon::GetScaleDenominator() const { return 3; }

int CDrawObject_Geometry_Similitude_Polygon::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  // The base version empties the array and returns 0, as there is no box to take corners from.
  if (m_nPointCount == 0) return CDrawObject_Geometry_Congruence_Polygon::GetHandlePoints(pHandles);
  if (pHandles != nullptr) {
    const CRect box = BoundsOfPoints(m_pPoints, m_nPointCount);
    const LONG l = box.left, t = box.top, r = box.right, b = box.bottom;
    pHandles->SetSize(4);
    (*pHandles)[0] = CPoint(l, t);
    (*pHandles)[1] = CPoint(r, t);
    (*pHandles)[2] = CPoint(r, b);
    (*pHandles)[3] = CPoint(l, b);
  }
  return 4;
}

void CDrawObject_Geometry_Similitude_Polygon::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount == 0) return;
  POINT* w = m_pWorkPoints;
  const CRect box = WorkBox(this);
  if (GetDragSubject() == this) {
    const int h = drag.m_nHandle;
    // A flat box is refused because the scale below divides by its width.
    if (h < 0 || h > 3 || box.Width() == 0 || box.Height() == 0) return;
    const POINT corners[4] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    // Corners run clockwise from the top left, so two steps on is the opposite one: h = 1 pairs
    // with 3.
    const POINT c = corners[h], o = corners[(h + 2) % 4];
    POINT f;
    // Projecting the dragged position onto the diagonal changes width and height by the same
    // factor, which keeps the proportions.
    FootOfPerpendicular(&f, c.x + dx, c.y + dy, c.x, c.y, o.x, o.y);
    LONG l = box.left, t = box.top, r = box.right;
    // Only the left, top and right edges are tracked. The bottom is not needed, since the width
    // alone gives the scale for both axes.
    switch (h) {
      case 0:
        l = f.x;
        t = f.y;
        break;
      case 1:
        t = f.y;
        r = f.x;
        break;
      case 3: l = f.x; break;
      default: r = f.x; break;
    }
    // A box widened from 800 to 1200 gives q = 1.5, and a vertex 300 from the left goes to 450.
    // Pulling a corner past the opposite one makes q negative and mirrors the copy through that
    // fixed corner.
    const double q = (double)(r - l) / box.Width();
    for (int i = 0; i < m_nPointCount; ++i)
      w[i] = POINT{l + TruncGeometryCoord((w[i].x - box.left) * q), t + TruncGeometryCoord((w[i].y - box.top) * q)};
    return;
  }
  CGeometryObject* s = CGeometryConstruction::SourceOf(this, 0);
  if (s == nullptr || s->m_pWorkPoints == nullptr) return;
  CRect rc;
  s->GetRect(rc);
  // A source of no width or height gives no ratio: the copy stays as it is.
  if (rc.Width() == 0 || rc.Height() == 0) return;
  // The ratios come from the copy's present box, not from the 2/3 it started with, so an earlier
  // resize is kept: 1000 against a source width of 2000 follows at one half.
  const double qx = (double)box.Width() / rc.Width(), qy = (double)box.Height() / rc.Height();
  const int n = std::min<int>(m_nPointCount, s->GetPointCount());
  for (int i = 0; i < n; ++i)
    w[i] = POINT{box.left + TruncGeometryCoord((s->m_pWorkPoints[i].x - rc.left) * qx),
                 box.top + TruncGeometryCoord((s->m_pWorkPoints[i].y - rc.top) * qy)};
}

// ---- Triangles ----

int CDrawObject_Geometry_Congruence_Triangle::GetObjectType() const {
  return ObjectTypeId::Geometry_Congruence_Triangle;
}

int CDrawObject_Geometry_Similitude_Triangle::GetObjectType() const {
  return ObjectTypeId::Geometry_Similitude_Triangle;
}
