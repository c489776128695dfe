/*
 * Sets up two four-corner figures and keeps them parallelograms while a handle is dragged. The
 * base class moves one horizontal edge as a unit, whereas the derived one moves a single corner
 * and computes another from the remaining three; both change only the working points.
 */
#include "objects/shapes/parallelogram.h"

#include "model/drawcontext.h"
#include "objects/shapes/rect.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Parallelogram, CDrawObject_Basic_PureRect)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_BiasParallelogram, CDrawObject_Basic_Parallelogram)

CDrawObject_Basic_Parallelogram::CDrawObject_Basic_Parallelogram() : CDrawObject_Basic_Parallelogram(4, 4000, 2000) {}

CDrawObject_Basic_Parallelogram::CDrawObject_Basic_Parallelogram(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureRect(nPointCount, nWidth, nHeight) {
  // For 4000 by 2000 the corners are (1000, 0), (4000, 0), (3000, 2000) and (0, 2000), so both
  // horizontal edges are 3000 long. Four points are written whatever nPointCount says.
  m_pPoints[0] = POINT{nWidth / 4, 0};
  m_pPoints[1] = POINT{nWidth, 0};
  m_pPoints[2] = POINT{3 * nWidth / 4, nHeight};
  m_pPoints[3] = POINT{0, nHeight};
  for (int i = 0; i < 4; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Parallelogram::GetObjectType() const { return SHAPE_TYPE_PARALLELOGRAM; }

void CDrawObject_Basic_Parallelogram::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 3 || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  const int a = h < 2 ? 0 : 2;
  // Giving both ends the same shift preserves the edge's length and direction, so it stays
  // parallel and equal to the opposite edge.
  for (int i = a; i < a + 2; ++i) {
    m_pWorkPoints[i].x += dx;
    m_pWorkPoints[i].y += dy;
  }
}

CDrawObject_Basic_BiasParallelogram::CDrawObject_Basic_BiasParallelogram()
    : CDrawObject_Basic_BiasParallelogram(4, 4000, 2000) {}

CDrawObject_Basic_BiasParallelogram::CDrawObject_Basic_BiasParallelogram(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Parallelogram(nPointCount, nWidth, nHeight) {}

int CDrawObject_Basic_BiasParallelogram::GetObjectType() const { return SHAPE_TYPE_BIASPARALLELOGRAM; }

void CDrawObject_Basic_BiasParallelogram::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 3 || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* p = m_pWorkPoints;
  p[h].x += dx;
  p[h].y += dy;
  // The follower is the corner opposite its partner across the diagonal 0-2 or 1-3.
  const int nFollow = h == 3 ? 1 : 3, nFrom = h == 3 ? 3 : 1;
  // Dragging corner 0 from (1000, 0) by (200, 100), with corners 1 and 2 at (4000, 0) and (3000,
  // 2000), puts corner 3 at (200, 2100). The dragged corner must be moved first, as the sum reads
  // its new position.
  p[nFollow].x = (LONG)((long long)p[0].x + p[2].x - p[nFrom].x);
  p[nFollow].y = (LONG)((long long)p[0].y + p[2].y - p[nFrom].y);
}
