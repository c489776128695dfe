/*
 * Builds the outlines of arrows laid along a line from tail to tip. The band arrows read four
 * points, with the axis running horizontally from point 0 to point 1, into a BandFrame, work out
 * shaft and head from it, and pass a closed list of vertices to WriteOutline. The variable arrows
 * have no outline here; one macro gives them their two handles and their drag behaviour.
 */
#include "objects/shapes/linearrow.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "objects/shapes/presetframe.h"

IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_45Single, CDrawObject_LineShapeRectObject)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_45Double, CDrawObject_LineShapeRectObject)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_45Tail, CDrawObject_LineShapeRectObject)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Bloom, CDrawObject_LineShapeRectObject)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Variable1, CDrawObject_LineShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Variable3, CDrawObject_LineShapeObject)

namespace {

// The axis frame of a band arrow: band edges T and B, axis from X0 (tail) to X1 (tip) at the
// height of point 0, and the head length k.
struct BandFrame {
  // k is the smaller of half band and 9/20 of the axis. With the band from 0 to 1500 and the axis
  // at 750, a 3000 long axis gives 750, a 1000 long one 450; two such heads still leave 100 of
  // shaft between them. k must stay declared last, as members are initialised in order of
  // declaration and it uses T, X0 and X1.
  explicit BandFrame(const POINT* p)
      : T(p[2].y), B(p[3].y), X0(p[0].x), X1(p[1].x), k(std::min<long long>(p[0].y - T, 9 * (X1 - X0) / 20)) {}
  long long T, B, X0, X1, k;
};

POINT ArrowV(long long x, long long y) { return MakeFramePoint(x, y); }

}  // namespace

CDrawObject_ArrowEx_45Single::CDrawObject_ArrowEx_45Single() : CDrawObject_LineShapeRectObject(4, 3000, 1500) {}
int CDrawObject_ArrowEx_45Single::GetObjectType() const { return ARROW_TYPE_45SINGLE; }

// A shaft a third of the band high and one head.
int CDrawObject_ArrowEx_45Single::GetAxisOutline(const POINT* p, POINT* pOut) const {
  if (p == nullptr || pOut == nullptr || m_nPointCount < 4) return 0;
  const BandFrame f(p);
  // Taking the same truncated third off both edges keeps the shaft centred: a band 1000 high gives
  // 333 and 667.
  const long long t = f.T + (f.B - f.T) / 3, b = f.B - (f.B - f.T) / 3, x = f.X1 - f.k;
  // Runs from the lower tail corner over the top to the tip and back, repeating the first vertex
  // to close the outline; pOut needs room for 8 points.
  return WriteOutline(pOut, {ArrowV(f.X0, b), ArrowV(f.X0, t), ArrowV(x, t), ArrowV(x, f.T), p[1], ArrowV(x, f.B),
                             ArrowV(x, b), ArrowV(f.X0, b)});
}

CDrawObject_ArrowEx_45Double::CDrawObject_ArrowEx_45Double() : CDrawObject_LineShapeRectObject(4, 3000, 1500) {}
int CDrawObject_ArrowEx_45Double::GetObjectType() const { return ARROW_TYPE_45DOUBLE; }

// Heads at both ends.
int CDrawObject_ArrowEx_45Double::GetAxisOutline(const POINT* p, POINT* pOut) const {
  if (p == nullptr || pOut == nullptr || m_nPointCount < 4) return 0;
  const BandFrame f(p);
  const long long t = f.T + (f.B - f.T) / 3, b = f.B - (f.B - f.T) / 3, x0 = f.X0 + f.k, x1 = f.X1 - f.k;
  // Starts and ends at the tail point itself, as the second head has its tip there; 11 points in
  // all.
  return WriteOutline(pOut, {p[0], ArrowV(x0, f.T), ArrowV(x0, t), ArrowV(x1, t), ArrowV(x1, f.T), p[1],
                             ArrowV(x1, f.B), ArrowV(x1, b), ArrowV(x0, b), ArrowV(x0, f.B), p[0]});
}

CDrawObject_ArrowEx_45Tail::CDrawObject_ArrowEx_45Tail() : CDrawObject_LineShapeRectObject(4, 3000, 1500) {}
// There is no GetAxisOutline for this type, so the inherited one applies.
int CDrawObject_ArrowEx_45Tail::GetObjectType() const { return ARROW_TYPE_45TAIL; }

CDrawObject_ArrowEx_Bloom::CDrawObject_ArrowEx_Bloom() : CDrawObject_LineShapeRectObject(4, 3000, 2000) {}
int CDrawObject_ArrowEx_Bloom::GetObjectType() const { return ARROW_TYPE_BLOOM; }

// A head with flared, stepped sides.
int CDrawObject_ArrowEx_Bloom::GetAxisOutline(const POINT* p, POINT* pOut) const {
  if (p == nullptr || pOut == nullptr || m_nPointCount < 4) return 0;
  const BandFrame f(p);
  // All head sizes are eighths of the band height b, and f.k is not used, so this head does not
  // shrink on a short axis. With b = 2000 from 0 to 2000 and the tip at 3000, the shaft runs from
  // 750 to 1250 and meets the head at x 2250, the barb goes back to 1750 at y 250, and its outer
  // corner is at 2000 on the band edge.
  const long long b = f.B - f.T, X1 = f.X1;
  return WriteOutline(
      pOut,
      {ArrowV(f.X0, f.B - 3 * b / 8), ArrowV(f.X0, f.T + 3 * b / 8), ArrowV(X1 - 3 * b / 8, f.T + 3 * b / 8),
       ArrowV(X1 - 5 * b / 8, f.T + b / 8), ArrowV(X1 - b / 2, f.T), p[1], ArrowV(X1 - b / 2, f.B),
       ArrowV(X1 - 5 * b / 8, f.B - b / 8), ArrowV(X1 - 3 * b / 8, f.B - 3 * b / 8), ArrowV(f.X0, f.B - 3 * b / 8)});
}

// GetHandlePoints reports at most points 0 and 1, and only the count when pHandles is null.
// MoveHandle refuses other handles, lets the base class drag the line, and then puts the further
// points on point 0; that loop must come last to pick up the moved tail.
#define IMPLEMENT_VARIABLE_ARROW(Name, nType, nPoints)                                \
  Name::Name() : CDrawObject_LineShapeObject(nPoints, 3000, 1500) {}                  \
  int Name::GetObjectType() const { return nType; }                                   \
  int Name::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {                       \
    const int n = std::min<int>(m_nPointCount, 2);                                    \
    if (pHandles != nullptr) {                                                        \
      pHandles->SetSize(n);                                                           \
      for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);              \
    }                                                                                 \
    return n;                                                                         \
  }                                                                                   \
  void Name::MoveHandle(CDragState& drag, int dx, int dy) {                           \
    if (drag.m_nHandle < 0 || drag.m_nHandle > 1 || m_pWorkPoints == nullptr) return; \
    CDrawObject_LineShapeObject::MoveHandle(drag, dx, dy);                            \
    for (int i = 2; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pWorkPoints[0];      \
  }

// The last argument is the stored point count: three points beyond the line's two ends here, four
// for the next type.
IMPLEMENT_VARIABLE_ARROW(CDrawObject_ArrowEx_Variable1, ARROW_TYPE_VARIABLE1, 5)
IMPLEMENT_VARIABLE_ARROW(CDrawObject_ArrowEx_Variable3, ARROW_TYPE_VARIABLE3, 6)
