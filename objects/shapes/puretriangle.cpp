/*
 * Supplies the triangle's starting points and passes hit testing, edge search and drawing on to
 * the polygon base. Drawing and edge search use the full point count, so a subclass that asks for
 * more than three points gets the extra ones treated as corners too.
 */
#include "objects/shapes/puretriangle.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDrawObject_Basic_PureTriangle, CDrawObject_Basic_Polygon_Base)

CDrawObject_Basic_PureTriangle::CDrawObject_Basic_PureTriangle(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Polygon_Base(std::max(nPointCount, 3), nWidth, nHeight) {
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = POINT{0, 0};
  // Integer division puts the apex a quarter of the way along: a width of 3000 gives (750, 0).
  m_pPoints[0] = POINT{nWidth / 4, 0};
  m_pPoints[1] = POINT{0, nHeight};
  m_pPoints[2] = POINT{nWidth, nHeight};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_PureTriangle::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (pDest != nullptr && pFrom != nullptr) {
    // Only a negative index copies the whole array; an index past the end leaves pDest unwritten.
    if (nIndex >= 0 && nIndex < m_nPointCount) {
      *pDest = pFrom[nIndex];
    } else if (nIndex < 0) {
      std::copy(pFrom, pFrom + m_nPointCount, pDest);
    }
  }
  return m_nPointCount;
}

BOOL CDrawObject_Basic_PureTriangle::HitTest(int x, int y) const { return HitTestOutline(x, y, 0); }

BOOL CDrawObject_Basic_PureTriangle::IsClosedShape() const { return TRUE; }

BOOL CDrawObject_Basic_PureTriangle::FindNearestEdge(int x, int y, int* pIndexes) {
  const POINT pt{x, y};
  return FindNearestOutlineEdge(&pt, pIndexes, pIndexes != nullptr ? pIndexes + 1 : nullptr, m_nPointCount);
}

void CDrawObject_Basic_PureTriangle::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  DrawPolygon(pGraphics, pPoints, m_nPointCount);
}
