/*
 * Keeps four corners a rectangle while one is dragged, while the sides are resized from a property
 * page, and when the centre and angle are asked for. MoveHandle edits only the working points, in
 * the frame's own axes, and asks the virtual minimum and aspect hooks how far it may go.
 * RebuildFromCorner instead works in absolute coordinates along the current tilt and commits its
 * result. The corner order 0 to 3 is relied on throughout.
 */
#include "objects/shapes/purerect.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_PureRect, CDrawObject_Basic_Polygon_Base)

namespace {

LONG RoundToLong(double d) { return (LONG)std::lround(d); }

}  // namespace

CDrawObject_Basic_PureRect::CDrawObject_Basic_PureRect(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Polygon_Base(std::max(nPointCount, 4), nWidth, nHeight) {
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = POINT{0, 0};
  m_pPoints[1] = POINT{nWidth, 0};
  m_pPoints[2] = POINT{nWidth, nHeight};
  m_pPoints[3] = POINT{0, nHeight};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

// A negative index copies every point, so pDest must then hold m_nPointCount entries. An index
// past the end writes nothing, yet the full count is still returned.
int CDrawObject_Basic_PureRect::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (pDest != nullptr && pFrom != nullptr) {
    if (nIndex >= 0 && nIndex < m_nPointCount) {
      *pDest = pFrom[nIndex];
    } else if (nIndex < 0) {
      std::copy(pFrom, pFrom + m_nPointCount, pDest);
    }
  }
  return m_nPointCount;
}

BOOL CDrawObject_Basic_PureRect::HitTest(int x, int y) const { return HitTestOutline(x, y, 4); }

BOOL CDrawObject_Basic_PureRect::IsClosedShape() const { return TRUE; }

BOOL CDrawObject_Basic_PureRect::NoMinimumWidth() const { return FALSE; }

BOOL CDrawObject_Basic_PureRect::NoMinimumHeight() const { return FALSE; }

void CDrawObject_Basic_PureRect::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 3 || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* p = m_pWorkPoints;
  p[h].x += dx;
  p[h].y += dy;
  const int m = SHAPE_MIN_FRAME;
  const BOOL bFreeX = NoMinimumWidth(), bFreeY = NoMinimumHeight();
  switch (h) {
    case 0:
      // In each case the diagonally opposite corner is the fixed one: the dragged corner is
      // clamped against it first, then the two neighbours take over its x or y. With p[2].x at
      // 1000, pulling p[0].x to 900 leaves it at 700.
      if (!bFreeX) p[0].x = std::min<LONG>(p[0].x, p[2].x - m);
      if (!bFreeY) p[0].y = std::min<LONG>(p[0].y, p[2].y - m);
      p[3].x = p[0].x;
      p[1].y = p[0].y;
      break;
    case 1:
      if (!bFreeX) p[1].x = std::max<LONG>(p[1].x, p[3].x + m);
      if (!bFreeY) p[1].y = std::min<LONG>(p[1].y, p[3].y - m);
      p[2].x = p[1].x;
      p[0].y = p[1].y;
      break;
    case 2:
      if (!bFreeX) p[2].x = std::max<LONG>(p[2].x, p[0].x + m);
      if (!bFreeY) p[2].y = std::max<LONG>(p[2].y, p[0].y + m);
      p[1].x = p[2].x;
      p[3].y = p[2].y;
      break;
    default:
      if (!bFreeX) p[3].x = std::min<LONG>(p[3].x, p[1].x - m);
      if (!bFreeY) p[3].y = std::max<LONG>(p[3].y, p[1].y + m);
      p[0].x = p[3].x;
      p[2].y = p[3].y;
      break;
  }
  // A frame never reaches zero width or height.
  if (p[1].x == p[0].x) p[2].x = p[1].x = p[0].x + 1;
  if (p[3].y == p[0].y) p[3].y = p[2].y = p[0].y + 1;
  // A frame lower than its width allows (trunc(width / r)) is cut to the width trunc(r x height).
  const double r = GetMaxAspectRatio();
  if (r > 0) {
    const int nHeight = p[3].y - p[0].y;
    // With r 2, height 500 and width 1500, trunc(1500 / 2) is 750, more than 500, so the width is
    // cut to 1000. The side that was dragged gives way: the left one for handles 0 and 3, the
    // right one otherwise. A ratio of 0 or less means no limit.
    if ((double)nHeight < std::trunc((double)(p[1].x - p[0].x) / r)) {
      const int nMax = (int)std::trunc(r * nHeight);
      if (h == 0 || h == 3) {
        p[0].x = p[3].x = p[1].x - nMax;
      } else {
        p[1].x = p[2].x = p[0].x + nMax;
      }
    }
  }
}

double CDrawObject_Basic_PureRect::GetRotationCentre(POINT* pCentre) const {
  // A stored body may hold fewer than four points: such a frame turns about its own centre.
  if (m_nPointCount < 4) return CDrawObject_Basic_Polygon_Base::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  if (pCentre != nullptr) {
    // During feedback the centre is the shared g_ptRotateCentre, not one computed from the
    // corners, though the angle below still comes from the working points.
    if (g_bDragFeedback || m_pPoints == nullptr) {
      *pCentre = g_ptRotateCentre;
    } else {
      CRect rc;
      GetRect(rc);
      long long sx = 0, sy = 0;
      for (int i = 0; i < 4; ++i) {
        sx += m_pPoints[i].x;
        sy += m_pPoints[i].y;
      }
      pCentre->x = rc.left + (LONG)(sx / 4);
      pCentre->y = rc.top + (LONG)(sy / 4);
    }
  }
  if (p == nullptr || m_nPointCount < 2) return 0.0;
  return AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y);
}

int CDrawObject_Basic_PureRect::GetOutlinePointCount() const { return 4; }

BOOL CDrawObject_Basic_PureRect::FindNearestEdge(int x, int y, int* pIndexes) {
  const POINT pt{x, y};
  // pIndexes must have room for two ints, one for each end of the edge found.
  return FindNearestOutlineEdge(&pt, pIndexes, pIndexes != nullptr ? pIndexes + 1 : nullptr, GetOutlinePointCount());
}

void CDrawObject_Basic_PureRect::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  // Framed shapes report no outline points, but their frame is still the four corners.
  DrawPolygon(pGraphics, pPoints, 4);
}

void CDrawObject_Basic_PureRect::RebuildFromCorner(long long nLength, long long nHeight) {
  if (!HasDefinedPoints() || m_nPointCount < 4 || m_pWorkPoints == nullptr) return;
  MakeAbsolutePoints();
  POINT* p = m_pWorkPoints;
  // A side that keeps its length keeps its corners exactly: only a changed side is rebuilt
  // through the turn, which rounds.
  const double dOldLength = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  const double dOldHeight = Distance(p[0].x, p[0].y, p[3].x, p[3].y);
  // A side is kept only if its present length is a whole number equal to the request. An offset of
  // (300, 400) measures exactly 500 and stays for 500; (100, 100) measures 141.42 and is rebuilt
  // even for 141.
  const bool bSameLength = std::llround(dOldLength) == nLength && dOldLength == std::floor(dOldLength);
  const bool bSameHeight = std::llround(dOldHeight) == nHeight && dOldHeight == std::floor(dOldHeight);
  if (bSameLength && bSameHeight) return;
  const double a = dOldLength > 0 ? AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y) : 0.0;
  const double c = std::cos(a), s = std::sin(a);
  if (!bSameLength) {
    // Document y grows downwards, hence the minus before the sine. Side 0-3 is the same direction
    // turned a quarter: at angle 0 corner 1 lies to the right and corner 3 below, at 90 degrees
    // corner 1 lies above and corner 3 to the right.
    p[1].x = p[0].x + RoundToLong((double)nLength * c);
    p[1].y = p[0].y - RoundToLong((double)nLength * s);
  }
  if (!bSameHeight) {
    p[3].x = p[0].x + RoundToLong((double)nHeight * s);
    p[3].y = p[0].y + RoundToLong((double)nHeight * c);
  }
  // Corner 2 is closed from the other three in whole units, so opposite sides match exactly
  // despite the rounding above.
  p[2].x = p[1].x + p[3].x - p[0].x;
  p[2].y = p[1].y + p[3].y - p[0].y;
  ApplyAbsolutePoints();
  UpdateDependentsAfterEdit();
}
