/*
 * Keeps a rhombus as four corners plus a stored centre point in the arrays inherited from the
 * base. Construction fills the settled points and the work points alike; a corner drag changes
 * only the work points. The point queries read the settled points or the caller's array, while the
 * rotation angle follows the drag feedback flag.
 */
#include "objects/shapes/rhomb.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/shapes/rect.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Rhomb, CDrawObject_Basic_PureRect)

CDrawObject_Basic_Rhomb::CDrawObject_Basic_Rhomb() : CDrawObject_Basic_Rhomb(5, 3000, 4000) {}

CDrawObject_Basic_Rhomb::CDrawObject_Basic_Rhomb(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureRect(nPointCount, nWidth, nHeight) {
  // At the default 3000 x 4000 the corners are (1500, 0), (3000, 2000), (1500, 4000) and (0,
  // 2000), with the centre at (1500, 2000).
  m_pPoints[0] = POINT{nWidth / 2, 0};
  m_pPoints[1] = POINT{nWidth, nHeight / 2};
  m_pPoints[2] = POINT{nWidth / 2, nHeight};
  m_pPoints[3] = POINT{0, nHeight / 2};
  if (m_nPointCount > 4) m_pPoints[4] = POINT{nWidth / 2, nHeight / 2};
  for (int i = 0; i < std::min<int>(m_nPointCount, 5); ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Rhomb::GetObjectType() const { return SHAPE_TYPE_RHOMB; }

int CDrawObject_Basic_Rhomb::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (p == nullptr || m_nPointCount < 4) return CDrawObject_Basic_PureRect::GetPoints(pDest, nIndex, pKind, pSource);
  // Summed in 64 bits so that two large coordinates cannot overflow before the halving.
  const POINT centre{(LONG)(((long long)p[0].x + p[2].x) / 2), (LONG)(((long long)p[1].y + p[3].y) / 2)};
  // A negative index asks for all points at once, so both buffers then need room for five entries.
  if (nIndex < 0) {
    if (pDest != nullptr) {
      std::copy(p, p + 4, pDest);
      pDest[4] = centre;
    }
    if (pKind != nullptr) {
      for (int i = 0; i < 4; ++i) pKind[i] = -1;
      pKind[4] = 0;
    }
  } else if (nIndex < 4) {
    if (pDest != nullptr) *pDest = p[nIndex];
    if (pKind != nullptr) *pKind = -1;
  } else if (nIndex == 4) {
    if (pDest != nullptr) *pDest = centre;
    if (pKind != nullptr) *pKind = 0;
  }
  return 5;
}

int CDrawObject_Basic_Rhomb::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (p == nullptr || m_nPointCount < 5) return 0;
  if (pDest != nullptr) *pDest = p[4];
  if (pKind != nullptr) *pKind = nFlag != 0 ? -1 : 4;
  return 1;
}

double CDrawObject_Basic_Rhomb::GetRotationCentre(POINT* pCentre) const {
  CDrawObject_Basic_PureRect::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  if (p == nullptr || m_nPointCount < 4) return 0.0;
  return AngleOfLine(p[3].x, p[3].y, p[1].x, p[1].y);
}

void CDrawObject_Basic_Rhomb::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  if (h == 4 || !IsSelectedObject()) {
    if (h <= 4) OffsetPoints(dx, dy);
    return;
  }
  POINT* p = m_pWorkPoints;
  switch (h) {
    // Dragging the top by dy = 100 moves the bottom by -100, so their middle stays put and point 4
    // needs no update; dx is ignored.
    case 0:
      p[0].y += dy;
      p[2].y -= dy;
      break;
    case 2:
      p[2].y += dy;
      p[0].y -= dy;
      break;
    case 1:
      p[1].x += dx;
      p[3].x -= dx;
      break;
    case 3:
      p[3].x += dx;
      p[1].x -= dx;
      break;
    default: break;
  }
}
