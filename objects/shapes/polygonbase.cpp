/*
 * Gives closed polygon shapes their hit test, nearest-edge search and drawing, each for the first
 * nCount points. The two searches work on the stored points, which are relative to the object's
 * rectangle, while drawing takes points already converted by the caller. Drawing also consults the
 * dependents linked to the object, so that an edge covered by a pick line is not stroked twice.
 */
#include "objects/shapes/polygonbase.h"

#include <algorithm>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_Polygon_Base, CGeometryObject)

CDrawObject_Basic_Polygon_Base::CDrawObject_Basic_Polygon_Base(int nPointCount, int nWidth, int nHeight)
    : CGeometryObject(nPointCount, nWidth, nHeight) {}

BOOL CDrawObject_Basic_Polygon_Base::HitTestOutline(int x, int y, int nCount) const {
  if (!HasDefinedPoints()) return FALSE;
  if (nCount <= 0 || nCount > m_nPointCount) nCount = m_nPointCount;
  CRect rc;
  GetRect(rc);
  // Sized from the object's own count: a stored count can be any 16-bit value.
  std::vector<POINT> pts(nCount);
  for (int i = 0; i < nCount; ++i) pts[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
  return HitTestPolygon(x, y, pts.data(), nCount);
}

BOOL CDrawObject_Basic_Polygon_Base::FindNearestOutlineEdge(const POINT* pPoint, int* pFirst, int* pSecond,
                                                            int nCount) const {
  if (nCount == 0) return FALSE;
  if (pPoint == nullptr || pFirst == nullptr || pSecond == nullptr) return TRUE;
  nCount = std::min<int>(nCount, m_nPointCount);
  if (nCount <= 0 || m_pPoints == nullptr) return FALSE;
  CRect rc;
  GetRect(rc);
  // Moving the test point into the object's own coordinates once saves moving every vertex.
  const int px = pPoint->x - rc.left, py = pPoint->y - rc.top;
  double dBest = 0.0;
  for (int i = 0; i < nCount; ++i) {
    // The modulus closes the outline: with four points, edge 3 runs from point 3 back to point 0.
    const int j = (i + 1) % nCount;
    const double d = DistanceToLine(px, py, m_pPoints[i].x, m_pPoints[i].y, m_pPoints[j].x, m_pPoints[j].y);
    if (i == 0 || d < dBest) {
      dBest = d;
      *pFirst = i;
      *pSecond = j;
    }
  }
  return TRUE;
}

// An edge counts as drawn by a pick line on it that yields a pen, or that is the selected object.
BOOL CDrawObject_Basic_Polygon_Base::IsEdgeLeftToPickLine(int i, int j) const {
  if (IsEdgeDrawnByPickLine(i, j)) return TRUE;
  for (int k = 0; k < m_links.m_arrDependents.GetSize(); ++k) {
    const CPickLineServices* pPick = dynamic_cast<const CPickLineServices*>(m_links.m_arrDependents[k]);
    if (pPick == nullptr) continue;
    // The start value -1 matches no edge index. The comparison below accepts both directions,
    // because a pick line may name the edge's ends in either order.
    int a = -1, b = -1;
    pPick->GetPickedEdge(a, b);
    if (((a == i && b == j) || (a == j && b == i)) && m_links.m_arrDependents[k]->IsSelectedObject()) return TRUE;
  }
  return FALSE;
}

void CDrawObject_Basic_Polygon_Base::DrawPolygon(Gdiplus::Graphics* pGraphics, const POINT* pPoints, int nCount) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  // The geometry base hands Draw at most GEOMETRY_MAX_POINTS device points.
  const int n = std::min<int>({nCount, (int)m_nPointCount, (int)GEOMETRY_MAX_POINTS});
  if (n < 2) return;
  std::vector<Gdiplus::Point> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = Gdiplus::Point(pPoints[i].x, pPoints[i].y);
  CStyleBrush brush(m_FillStyle);
  // The fill covers the whole polygon, whichever edges are left out of the stroke afterwards.
  if (brush.Get() != nullptr && n >= 3) pGraphics->FillPolygon(brush.Get(), pts.data(), n, Gdiplus::FillModeAlternate);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  if (!g_bDragFeedback && !IsSelectedOrMember()) {
    std::vector<char> left(n, 0);
    bool bAny = false;
    for (int i = 0; i < n; ++i) {
      if (IsEdgeLeftToPickLine(i, (i + 1) % n)) {
        left[i] = 1;
        bAny = true;
      }
    }
    if (bAny) {
      for (int i = 0; i < n; ++i) {
        if (!left[i]) pGraphics->DrawLine(pen.Get(), pts[i], pts[(i + 1) % n]);
      }
      return;
    }
  }
  pGraphics->DrawPolygon(pen.Get(), pts.data(), n);
}
