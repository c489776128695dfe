/*
 * Turns the corner, inner-corner and handle points of four polygon shapes into outlines, answers
 * vertex and edge queries on those outlines, and carries out handle drags. GetOutlinePolygon is
 * the hub: it derives the vertices from the points, and both GetAdjustHandlePos and
 * FindNearestEdge work from its result. The MoveHandle methods edit m_pWorkPoints. They pass
 * handles 0 to 3 to a shared proportional resize, hold inner corners between their neighbours and
 * the frame, and push sides through MoveSide. Dependent handles are then set again where the move
 * could have shifted them.
 */
#include "objects/shapes/linepathshape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"

IMPLEMENT_DYNAMIC(CDrawObject_Abstract_LinePathShape, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_TShape, CDrawObject_Abstract_LinePathShape)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_LShape, CDrawObject_Abstract_LinePathShape)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_UShape, CDrawObject_Abstract_LinePathShape)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_CrossShape, CDrawObject_Abstract_LinePathShape)

CDrawObject_Abstract_LinePathShape::CDrawObject_Abstract_LinePathShape(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Abstract_LinePathRect(nPointCount, nWidth, nHeight) {}

// The outline is rebuilt on every call, so the answer follows the points as they are now. For a
// negative index or one past the outline, pOut keeps its old value, so the caller should set it
// beforehand.
void CDrawObject_Abstract_LinePathShape::GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) {
  const POINT* p = pPoints != nullptr ? pPoints : m_pPoints;
  if (pOut == nullptr || p == nullptr || nIndex < 0) return;
  std::vector<POINT> outline(PATH_SHAPE_MAX_OUTLINE);
  const int n = GetOutlinePolygon(p, outline.data());
  if (nIndex < n) *pOut = outline[nIndex];
}

// Two candidates are kept while the edges are scanned: the nearest edge that contains its foot,
// and the nearest whose foot falls outside. The first kind wins even at a greater distance. For
// the point (1500, 10), the edge (0, 0) to (1000, 0) has its foot at (1500, 0), outside and 10
// away, while the edge (1600, 0) to (1600, 2000) has it at (1600, 10), on the edge and 100 away;
// the second is chosen.
BOOL FindNearestOutlineEdgeOf(const POINT* v, int nVertices, const int* pFirsts, const int* pSeconds, int nEdges,
                              const CRect& rc, int x, int y, int* pIndexes) {
  if (v == nullptr || nVertices <= 0 || nEdges <= 0) return FALSE;
  const int px = x - rc.left, py = y - rc.top;
  int nInside = -1, nOutside = -1;
  double dInside = 0, dOutside = 0;
  for (int k = 0; k < nEdges; ++k) {
    const int i = pFirsts[k], j = pSeconds[k];
    // Edges that name a vertex outside the array are skipped; if that leaves no edge, the answer
    // is FALSE and pIndexes is untouched.
    if (i < 0 || j < 0 || i >= nVertices || j >= nVertices) continue;
    const POINT a = v[i], b = v[j];
    POINT foot;
    FootOfPerpendicular(&foot, px, py, a.x, a.y, b.x, b.y);
    const double d = Distance(px, py, foot.x, foot.y);
    // The foot lies on the edge's line, so comparing it with the box of the two ends is enough to
    // tell whether it lies between them. The ends count as on the edge.
    const bool bOnEdge = foot.x >= std::min(a.x, b.x) && foot.x <= std::max(a.x, b.x) && foot.y >= std::min(a.y, b.y) &&
                         foot.y <= std::max(a.y, b.y);
    if (bOnEdge) {
      // The strict comparison keeps the earlier edge when two are equally near.
      if (nInside < 0 || d < dInside) nInside = k, dInside = d;
    } else if (nOutside < 0 || d < dOutside) {
      nOutside = k, dOutside = d;
    }
  }
  const int k = nInside >= 0 ? nInside : nOutside;
  if (k < 0) return FALSE;
  if (pIndexes != nullptr) {
    pIndexes[0] = pFirsts[k];
    pIndexes[1] = pSeconds[k];
  }
  return TRUE;
}

BOOL CDrawObject_Abstract_LinePathShape::FindNearestEdge(int x, int y, int* pIndexes) {
  const int n = GetOutlinePointCount();
  if (n <= 0 || m_pPoints == nullptr) return FALSE;
  // GetOutlinePolygon is given no buffer size, so the buffer has room for the largest outline.
  std::vector<POINT> outline(PATH_SHAPE_MAX_OUTLINE);
  const int nVertices = GetOutlinePolygon(m_pPoints, outline.data());
  std::vector<int> firsts(n), seconds(n);
  // The modulo closes the ring: with the 6 vertices of the L shape, edge 5 runs from vertex 5 to
  // vertex 0. An unusable frame yields 0 vertices, which the search answers with FALSE.
  for (int i = 0; i < n; ++i) firsts[i] = i, seconds[i] = (i + 1) % n;
  CRect rc;
  GetRect(rc);
  return FindNearestOutlineEdgeOf(outline.data(), nVertices, firsts.data(), seconds.data(), n, rc, x, y, pIndexes);
}

namespace {

POINT PathV(long long x, long long y) { return MakeFramePoint(x, y); }

// The order matters: MoveHandle takes nSide as the handle index less the first side handle and
// also uses it to index kLimits, so side handles and limits must be listed top, right, bottom,
// left.
enum { SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM, SIDE_LEFT };

// Moves one side of the frame (its two corners and its handle) along its axis; the side stops
// at nLimit (the nearest inner corner).
void MoveSide(POINT* p, int nHandle, int nSide, int dx, int dy, LONG nLimit) {
  switch (nSide) {
    case SIDE_TOP: {
      // The sum is formed in long long so that a large drag cannot overflow LONG before
      // MakeFramePoint gets it. A top side at 0 pushed down by 900 against a limit of 666 stops at
      // 666. Top and left take the smaller value, right and bottom the larger, so a side cannot
      // pass the inner corner.
      const LONG t = std::min<LONG>(MakeFramePoint(0, (long long)p[0].y + dy).y, nLimit);
      p[0].y = p[1].y = p[nHandle].y = t;
      break;
    }
    case SIDE_RIGHT: {
      const LONG r = std::max<LONG>(MakeFramePoint((long long)p[1].x + dx, 0).x, nLimit);
      p[1].x = p[2].x = p[nHandle].x = r;
      break;
    }
    case SIDE_BOTTOM: {
      const LONG b = std::max<LONG>(MakeFramePoint(0, (long long)p[3].y + dy).y, nLimit);
      p[2].y = p[3].y = p[nHandle].y = b;
      break;
    }
    default: {
      const LONG l = std::min<LONG>(MakeFramePoint((long long)p[0].x + dx, 0).x, nLimit);
      p[0].x = p[3].x = p[nHandle].x = l;
      break;
    }
  }
}

// Holds v between lo and hi (lo first); answers whether it changed.
BOOL HoldBetween(LONG& v, LONG lo, LONG hi) { return HoldAtLeast(v, lo) || HoldAtMost(v, hi); }

void Offset(POINT& pt, int dx, int dy) { pt = MakeFramePoint((long long)pt.x + dx, (long long)pt.y + dy); }

BOOL IsOutlineFrame(const POINT* p) { return CPresetFrame(p).IsUsable(); }

}  // namespace

// ---- T shape ----

CDrawObject_Basic_TShape::CDrawObject_Basic_TShape() : CDrawObject_Abstract_LinePathShape(10, 3000, 2000) {
  const LONG w = 3000, h = 2000;
  // With w = 3000 and h = 2000 the inner corners are (1000, 666) and (1000, 1333), and handle 6
  // sits at x = 500, halfway across the bar. Corners 0 to 3 stay as the base constructor left
  // them.
  m_pPoints[4] = POINT{w / 3, h / 3};
  m_pPoints[5] = POINT{w / 3, 2 * h / 3};
  m_pPoints[6] = POINT{w / 6, 0};
  m_pPoints[7] = POINT{w, h / 2};
  m_pPoints[8] = POINT{w / 6, h};
  m_pPoints[9] = POINT{0, h / 2};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_TShape::GetObjectType() const { return SHAPE_TYPE_TSHAPE; }
// The closing vertex is not counted: GetOutlinePolygon lists nine points here, the last repeating
// the first.
int CDrawObject_Basic_TShape::GetOutlinePointCount() const { return 8; }

int CDrawObject_Basic_TShape::GetOutlinePolygon(const POINT* p, POINT* o) const {
  if (p == nullptr || o == nullptr || m_nPointCount < 10 || !IsOutlineFrame(p)) return 0;
  const CPresetFrame f(p);
  // The outline takes the stem's top from point 4 and its bottom from point 5, and is right-angled
  // only while both have the same x, which MoveHandle maintains.
  return WriteOutline(o, {PathV(f.L, f.T), PathV(p[4].x, f.T), p[4], PathV(f.R, p[4].y), PathV(f.R, p[5].y), p[5],
                          PathV(p[5].x, f.B), PathV(f.L, f.B), PathV(f.L, f.T)});
}

void CDrawObject_Basic_TShape::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (p == nullptr || m_nPointCount < 10 || h < 0 || h > 9) return;
  if (h < 4) {
    DragFrameKeepingProportions(drag, this, dx, dy);
    return;
  }
  const CPresetFrame f(p);
  if (h == 4 || h == 5) {
    const int o = h == 4 ? 5 : 4;
    Offset(p[h], dx, dy);
    // The partner takes the new x at once and again after a hold, so the two inner corners stay on
    // one vertical line in either case.
    p[o].x = p[h].x;
    if (HoldBetween(p[h].x, (LONG)f.L, (LONG)f.R)) {
      p[o].x = p[h].x;
    } else if (h == 4) {
      // Each inner corner is limited by the other one in y, so corner 4 cannot pass below corner 5
      // and the stem cannot turn inside out.
      HoldBetween(p[4].y, (LONG)f.T, p[5].y);
    } else {
      HoldBetween(p[5].y, p[4].y, (LONG)f.B);
    }
  } else {
    const int nSide = h - 6;
    const LONG kLimits[4] = {p[4].y, p[4].x, p[5].y, p[4].x};
    MoveSide(p, h, nSide, dx, dy, kLimits[nSide]);
  }
  // The frame is read again because MoveSide may have moved a side since f was taken.
  const CPresetFrame g(p);
  // Handles 6 and 8 stay centred on the bar, not on the whole frame, and handle 7 on the end of
  // the stem; these positions depend on the inner corners and so change when one of those is
  // dragged.
  p[6].x = p[8].x = (LONG)((p[4].x + g.L) / 2);
  p[7].y = (LONG)(((long long)p[4].y + p[5].y) / 2);
  p[9].y = (LONG)g.MY;
}

// ---- L shape ----

CDrawObject_Basic_LShape::CDrawObject_Basic_LShape() : CDrawObject_Abstract_LinePathShape(9, 3000, 2000) {
  const LONG w = 3000, h = 2000;
  m_pPoints[4] = POINT{w / 3, 2 * h / 3};
  m_pPoints[5] = POINT{w / 6, 0};
  m_pPoints[6] = POINT{w, 5 * h / 6};
  m_pPoints[7] = POINT{w / 2, h};
  m_pPoints[8] = POINT{0, h / 2};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_LShape::GetObjectType() const { return SHAPE_TYPE_LSHAPE; }
int CDrawObject_Basic_LShape::GetOutlinePointCount() const { return 6; }

int CDrawObject_Basic_LShape::GetOutlinePolygon(const POINT* p, POINT* o) const {
  if (p == nullptr || o == nullptr || m_nPointCount < 9 || !IsOutlineFrame(p)) return 0;
  const CPresetFrame f(p);
  return WriteOutline(o, {PathV(f.L, f.T), PathV(p[4].x, f.T), p[4], PathV(f.R, p[4].y), PathV(f.R, f.B),
                          PathV(f.L, f.B), PathV(f.L, f.T)});
}

void CDrawObject_Basic_LShape::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (p == nullptr || m_nPointCount < 9 || h < 0 || h > 8) return;
  if (h < 4) {
    DragFrameKeepingProportions(drag, this, dx, dy);
    return;
  }
  const CPresetFrame f(p);
  if (h == 4) {
    Offset(p[4], dx, dy);
    if (!HoldBetween(p[4].x, (LONG)f.L, (LONG)f.R)) HoldBetween(p[4].y, (LONG)f.T, (LONG)f.B);
  } else {
    const int nSide = h - 5;
    // The single inner corner bounds all four sides: top and bottom by its y, left and right by
    // its x.
    const LONG kLimits[4] = {p[4].y, p[4].x, p[4].y, p[4].x};
    MoveSide(p, h, nSide, dx, dy, kLimits[nSide]);
  }
  const CPresetFrame g(p);
  // Top and right handles are centred on the two arms, bottom and left ones on the full sides.
  // With corner 4 at (1000, 1333) in a 3000 by 2000 frame, handle 5 gets x = 500 and handle 6 gets
  // y = 1666.
  p[5].x = (LONG)((p[4].x + g.L) / 2);
  p[6].y = (LONG)((p[4].y + g.B) / 2);
  p[7].x = (LONG)g.MX;
  p[8].y = (LONG)g.MY;
}

// ---- U shape ----

CDrawObject_Basic_UShape::CDrawObject_Basic_UShape() : CDrawObject_Abstract_LinePathShape(10, 3000, 2000) {
  const LONG w = 3000, h = 2000;
  m_pPoints[4] = POINT{w / 3, 2 * h / 3};
  m_pPoints[5] = POINT{2 * w / 3, 2 * h / 3};
  m_pPoints[6] = POINT{w / 2, 0};
  m_pPoints[7] = POINT{w, h / 2};
  m_pPoints[8] = POINT{w / 2, h};
  m_pPoints[9] = POINT{0, h / 2};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_UShape::GetObjectType() const { return SHAPE_TYPE_USHAPE; }
int CDrawObject_Basic_UShape::GetOutlinePointCount() const { return 8; }

int CDrawObject_Basic_UShape::GetOutlinePolygon(const POINT* p, POINT* o) const {
  if (p == nullptr || o == nullptr || m_nPointCount < 10 || !IsOutlineFrame(p)) return 0;
  const CPresetFrame f(p);
  return WriteOutline(o, {PathV(f.L, f.T), PathV(p[4].x, f.T), p[4], p[5], PathV(p[5].x, f.T), PathV(f.R, f.T),
                          PathV(f.R, f.B), PathV(f.L, f.B), PathV(f.L, f.T)});
}

void CDrawObject_Basic_UShape::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (p == nullptr || m_nPointCount < 10 || h < 0 || h > 9) return;
  if (h < 4) {
    DragFrameKeepingProportions(drag, this, dx, dy);
    return;
  }
  const CPresetFrame f(p);
  if (h == 4 || h == 5) {
    const int o = h == 4 ? 5 : 4;
    Offset(p[h], dx, dy);
    p[o].y = p[h].y;
    // The inner corners limit each other in x, which keeps the opening from turning inside out.
    // The partner already has the dragged y and needs it again only if the hold changed it.
    const BOOL bX = h == 4 ? HoldBetween(p[4].x, (LONG)f.L, p[5].x) : HoldBetween(p[5].x, p[4].x, (LONG)f.R);
    if (!bX && HoldBetween(p[h].y, (LONG)f.T, (LONG)f.B)) p[o].y = p[h].y;
    // Side handles sit at the middles of the frame's sides, and an inner corner does not alter the
    // frame, so nothing is left to update.
    return;
  }
  const int nSide = h - 6;
  const LONG kLimits[4] = {p[4].y, p[5].x, p[5].y, p[4].x};
  MoveSide(p, h, nSide, dx, dy, kLimits[nSide]);
  const CPresetFrame g(p);
  p[6].x = p[8].x = (LONG)g.MX;
  p[7].y = p[9].y = (LONG)g.MY;
}

// ---- Cross ----

CDrawObject_Basic_CrossShape::CDrawObject_Basic_CrossShape() : CDrawObject_Abstract_LinePathShape(12, 3000, 2000) {
  const LONG w = 3000, h = 2000;
  m_pPoints[4] = POINT{w / 3, h / 3};
  m_pPoints[5] = POINT{2 * w / 3, h / 3};
  m_pPoints[6] = POINT{2 * w / 3, 2 * h / 3};
  m_pPoints[7] = POINT{w / 3, 2 * h / 3};
  m_pPoints[8] = POINT{w / 2, 0};
  m_pPoints[9] = POINT{w, h / 2};
  m_pPoints[10] = POINT{w / 2, h};
  m_pPoints[11] = POINT{0, h / 2};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_CrossShape::GetObjectType() const { return SHAPE_TYPE_CROSSSHAPE; }
int CDrawObject_Basic_CrossShape::GetOutlinePointCount() const { return 12; }

int CDrawObject_Basic_CrossShape::GetOutlinePolygon(const POINT* p, POINT* o) const {
  if (p == nullptr || o == nullptr || m_nPointCount < 12 || !IsOutlineFrame(p)) return 0;
  const CPresetFrame f(p);
  // The arms mix coordinates of different inner corners, such as y of point 4 beside point 5, so
  // the edges are straight only while points 4 to 7 form one upright rectangle.
  return WriteOutline(o, {PathV(p[4].x, f.T), PathV(p[5].x, f.T), p[5], PathV(f.R, p[4].y), PathV(f.R, p[6].y), p[6],
                          PathV(p[6].x, f.B), PathV(p[7].x, f.B), p[7], PathV(f.L, p[6].y), PathV(f.L, p[4].y), p[4],
                          PathV(p[4].x, f.T)});
}

void CDrawObject_Basic_CrossShape::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (p == nullptr || m_nPointCount < 12 || h < 0 || h > 11) return;
  if (h < 4) {
    DragFrameKeepingProportions(drag, this, dx, dy);
    return;
  }
  const CPresetFrame f(p);
  if (h <= 7) {
    // Per inner corner: the corner sharing its y and the one sharing its x, then its x limits
    // and its y limits.
    struct Corner {
      int nSameY, nSameX;
    };
    static const Corner kCorners[4] = {{5, 7}, {4, 6}, {7, 5}, {6, 4}};
    const Corner& c = kCorners[h - 4];
    Offset(p[h], dx, dy);
    // Only entry h - 4 of each table is used, and that entry never refers to the dragged corner
    // itself, so building the tables after the offset does no harm.
    const LONG xlo[4] = {(LONG)f.L, p[4].x, p[7].x, (LONG)f.L};
    const LONG xhi[4] = {p[5].x, (LONG)f.R, (LONG)f.R, p[6].x};
    const LONG ylo[4] = {(LONG)f.T, (LONG)f.T, p[5].y, p[4].y};
    const LONG yhi[4] = {p[7].y, p[6].y, (LONG)f.B, (LONG)f.B};
    if (!HoldBetween(p[h].x, xlo[h - 4], xhi[h - 4])) HoldBetween(p[h].y, ylo[h - 4], yhi[h - 4]);
    // Copying y to one neighbour and x to the other restores the rectangle; the opposite corner
    // stays put. Dragging corner 4 from (1000, 666) by (-200, 100) gives (800, 766), moves corner
    // 5 to y = 766 and corner 7 to x = 800, and then puts handle 8 at x = 1400 and handle 9 at y =
    // 1049.
    p[c.nSameY].y = p[h].y;
    p[c.nSameX].x = p[h].x;
    p[8].x = p[10].x = (LONG)(((long long)p[4].x + p[5].x) / 2);
    p[9].y = p[11].y = (LONG)(((long long)p[4].y + p[7].y) / 2);
    return;
  }
  const int nSide = h - 8;
  const LONG kLimits[4] = {p[5].y, p[5].x, p[6].y, p[4].x};
  // No handle needs centring afterwards: their centres come from the inner corners, and MoveSide
  // shifts a handle only along its side's own axis.
  MoveSide(p, h, nSide, dx, dy, kLimits[nSide]);
}
