/*
 * Builds four-cornered shapes with a horizontal top and bottom edge and keeps them so while a
 * corner is dragged. Each constructor lets its base place default corners and then overwrites them
 * through SetCorners. A drag writes only to m_pWorkPoints: the general MoveHandle clamps the
 * dragged corner and levels its partner, the right-angled kinds filter dx before calling it, and
 * the isosceles kind has its own symmetric version.
 */
#include "objects/shapes/laddertype.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "objects/shapes/rect.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Laddertype, CDrawObject_Basic_PureRect)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Laddertype_Isoceles, CDrawObject_Basic_Laddertype)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Laddertype_RightAngled, CDrawObject_Basic_Laddertype)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Laddertype_RightAngled2, CDrawObject_Basic_Laddertype_RightAngled)

namespace {

// Division rounding towards minus and plus infinity (the limits below must hold for odd and
// negative sums alike, where integer division would let an edge end one unit short).
long long FloorDiv2(long long n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }
// Rounds up by negating around FloorDiv2: 3 gives 2 and -3 gives -1, where FloorDiv2 gives 1 and
// -2.
long long CeilDiv2(long long n) { return -FloorDiv2(-n); }

}  // namespace

// ---- Trapezoid ----

CDrawObject_Basic_Laddertype::CDrawObject_Basic_Laddertype() : CDrawObject_Basic_Laddertype(4, 4000, 2000) {}

CDrawObject_Basic_Laddertype::CDrawObject_Basic_Laddertype(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureRect(nPointCount, nWidth, nHeight) {
  SetCorners({nWidth / 8, 0}, {3 * nWidth / 4, 0}, {nWidth, nHeight}, {0, nHeight});
}

// Writes stored and working points alike, so a new shape starts with both in step. Indexes 0 to 3
// are written without a check: the constructors must be given a point count of at least 4.
void CDrawObject_Basic_Laddertype::SetCorners(POINT p0, POINT p1, POINT p2, POINT p3) {
  m_pPoints[0] = p0;
  m_pPoints[1] = p1;
  m_pPoints[2] = p2;
  m_pPoints[3] = p3;
  for (int i = 0; i < 4; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Laddertype::GetObjectType() const { return SHAPE_TYPE_LADDERTYPE; }

// The dragged corner is moved first, then held back by the opposite edge in y and by its partner
// in x. The partner takes over only the y, which keeps the edge level; the opposite edge does not
// move. With the top at 0 and the bottom at 2000, pulling corner 0 down by 1900 stops at 1700.
void CDrawObject_Basic_Laddertype::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 3 || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* p = m_pWorkPoints;
  const LONG m = SHAPE_MIN_FRAME;
  p[h].x += dx;
  p[h].y += dy;
  if (h < 2) {
    p[h].y = std::min<LONG>(p[h].y, p[3].y - m);
  } else {
    p[h].y = std::max<LONG>(p[h].y, p[0].y + m);
  }
  switch (h) {
    case 0:
      p[0].x = std::min<LONG>(p[0].x, p[1].x - m);
      p[1].y = p[0].y;
      break;
    case 1:
      p[1].x = std::max<LONG>(p[1].x, p[0].x + m);
      p[0].y = p[1].y;
      break;
    case 2:
      p[2].x = std::max<LONG>(p[2].x, p[3].x + m);
      p[3].y = p[2].y;
      break;
    default:
      p[3].x = std::min<LONG>(p[3].x, p[2].x - m);
      p[2].y = p[3].y;
      break;
  }
}

// ---- Isosceles trapezoid ----

CDrawObject_Basic_Laddertype_Isoceles::CDrawObject_Basic_Laddertype_Isoceles()
    : CDrawObject_Basic_Laddertype_Isoceles(4, 4000, 2000) {}

CDrawObject_Basic_Laddertype_Isoceles::CDrawObject_Basic_Laddertype_Isoceles(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Laddertype(nPointCount, nWidth, nHeight) {
  SetCorners({nWidth / 8, 0}, {7 * nWidth / 8, 0}, {nWidth, nHeight}, {0, nHeight});
}

int CDrawObject_Basic_Laddertype_Isoceles::GetObjectType() const { return SHAPE_TYPE_LADDERTYPE_ISOCELES; }

// Limits the movement before applying it, unlike the general version, because one x is used for
// both corners of the edge. Their x sum stays the same, and with it the middle of the edge.
void CDrawObject_Basic_Laddertype_Isoceles::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 3 || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* p = m_pWorkPoints;
  const long long m = SHAPE_MIN_FRAME;
  // The height is taken before any point changes; the limits on y below rest on it.
  const long long H = std::llabs((long long)p[3].y - p[0].y);
  long long x = dx, y = dy;
  // The dragged corner and its partner on the same edge move apart or together by the same
  // amount; the edge keeps at least 300 and the edges stay at least 300 apart.
  const int nPartner = h == 0 ? 1 : h == 1 ? 0 : h == 2 ? 3 : 2;
  switch (h) {
    case 0:
      y = std::min(y, H - m);
      // Both corners move by x, so the edge shrinks by twice that. On the default 4000 wide shape
      // the top runs from 500 to 3500: x is at most (3000 - 300) / 2 = 1350, which leaves 1850 to
      // 2150. An edge of 299 gives -1 here, not 0, and so grows to 301.
      x = std::min(x, FloorDiv2((long long)p[1].x - p[0].x - m));
      break;
    case 1:
      y = std::min(y, H - m);
      x = std::max(x, CeilDiv2(m - ((long long)p[1].x - p[0].x)));
      break;
    case 2:
      y = std::max(y, m - H);
      x = std::max(x, CeilDiv2(m - ((long long)p[2].x - p[3].x)));
      break;
    default:
      y = std::max(y, m - H);
      x = std::min(x, FloorDiv2((long long)p[2].x - p[3].x - m));
      break;
  }
  p[h].x = (LONG)(p[h].x + x);
  p[nPartner].x = (LONG)(p[nPartner].x - x);
  p[h].y = (LONG)(p[h].y + y);
  // The y is copied rather than shifted, so the edge ends level even if it was not before.
  p[nPartner].y = p[h].y;
}

// ---- Right trapezoids ----

CDrawObject_Basic_Laddertype_RightAngled::CDrawObject_Basic_Laddertype_RightAngled()
    : CDrawObject_Basic_Laddertype_RightAngled(4, 4000, 2000) {}

CDrawObject_Basic_Laddertype_RightAngled::CDrawObject_Basic_Laddertype_RightAngled(int nPointCount, int nWidth,
                                                                                   int nHeight)
    : CDrawObject_Basic_Laddertype(nPointCount, nWidth, nHeight) {
  SetCorners({0, 0}, {3 * nWidth / 4, 0}, {nWidth, nHeight}, {0, nHeight});
}

int CDrawObject_Basic_Laddertype_RightAngled::GetObjectType() const { return SHAPE_TYPE_LADDERTYPE_RIGHTANGLED; }

// Dropping dx is enough to keep the side upright, since the general version never changes the x of
// a corner other than the dragged one.
void CDrawObject_Basic_Laddertype_RightAngled::MoveHandle(CDragState& drag, int dx, int dy) {
  CDrawObject_Basic_Laddertype::MoveHandle(drag, drag.m_nHandle == 0 || drag.m_nHandle == 3 ? 0 : dx, dy);
}

CDrawObject_Basic_Laddertype_RightAngled2::CDrawObject_Basic_Laddertype_RightAngled2()
    : CDrawObject_Basic_Laddertype_RightAngled2(4, 4000, 2000) {}

CDrawObject_Basic_Laddertype_RightAngled2::CDrawObject_Basic_Laddertype_RightAngled2(int nPointCount, int nWidth,
                                                                                     int nHeight)
    : CDrawObject_Basic_Laddertype_RightAngled(nPointCount, nWidth, nHeight) {
  SetCorners({nWidth / 4, 0}, {nWidth, 0}, {nWidth, nHeight}, {0, nHeight});
}

int CDrawObject_Basic_Laddertype_RightAngled2::GetObjectType() const { return SHAPE_TYPE_LADDERTYPE_RIGHTANGLED2; }

// Calls the general version directly, past the immediate base class, which would also drop dx for
// corners 0 and 3 and so freeze the slanted side.
void CDrawObject_Basic_Laddertype_RightAngled2::MoveHandle(CDragState& drag, int dx, int dy) {
  CDrawObject_Basic_Laddertype::MoveHandle(drag, drag.m_nHandle == 1 || drag.m_nHandle == 2 ? 0 : dx, dy);
}
