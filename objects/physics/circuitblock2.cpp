/*
 * Extends the junction block with two bus points stored after the terminals, one for each side's
 * node. Their x says where a side's wires meet; their y follows the middle of that side's
 * terminals and matters in drawing just for a side that has none. The base class sizes the array
 * and calls PlaceExtraPoints when the block is laid out. Drags of the frame or a terminal go
 * through the base class's rules first, and the bus points are then recomputed from the result.
 */
#include "objects/physics/circuitblock2.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/physicscoord.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Circuit2, CDrawObject_Physics_Electrics_Circuit1)

namespace {

// The smallest and largest y of the points [first, last).
void CircuitSpan(const POINT* p, int nFirst, int nLast, LONG* pTop, LONG* pBottom) {
  *pTop = *pBottom = p[nFirst].y;
  // The first point seeds both results, so the range must not be empty; the callers test for a
  // side without terminals beforehand.
  for (int i = nFirst + 1; i < nLast; ++i) {
    *pTop = std::min(*pTop, p[i].y);
    *pBottom = std::max(*pBottom, p[i].y);
  }
}

}  // namespace

CDrawObject_Physics_Electrics_Circuit2::CDrawObject_Physics_Electrics_Circuit2()
    : CDrawObject_Physics_Electrics_Circuit1(3000, 3000) {}

int CDrawObject_Physics_Electrics_Circuit2::GetObjectType() const { return ObjectTypeId::Physics_Electrics_Circuit2; }

int CDrawObject_Physics_Electrics_Circuit2::GetExtraPointCount() const { return 2; }

void CDrawObject_Physics_Electrics_Circuit2::PlaceExtraPoints(int w, int h) {
  // In a frame of 3000 x 3000 the bus points land at x = 2400 / 3 + 300 = 1100 and 4800 / 3 + 300
  // = 1900, both at y = 1500. Only m_pPoints is filled, since SetTerminalCounts copies it to the
  // working points afterwards.
  const int n = 4 + TerminalCount();
  m_pPoints[n] = POINT{(w - 600) / 3 + 300, h / 2};
  m_pPoints[n + 1] = POINT{(2 * w - 1200) / 3 + 300, h / 2};
}

void CDrawObject_Physics_Electrics_Circuit2::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || !HasTerminalLayout()) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const int nLeft = m_nLeftCount, n = TerminalCount();
  const POINT b1 = d[4 + n], b2 = d[5 + n];
  const int gx = (int)(((long long)b1.x + b2.x) / 2);
  int yLeft = b1.y, yRight = b2.y;
  // Each side's node: its wires to the bus point's x and the line that joins them there.
  for (int nSide = 0; nSide < 2; ++nSide) {
    const int nFirst = nSide == 0 ? 4 : 4 + nLeft, nLast = nSide == 0 ? 4 + nLeft : 4 + n;
    const int x = nSide == 0 ? b1.x : b2.x;
    // A loaded block may have all its terminals on one side. The empty side then keeps its bus
    // point's own y as the height of the connecting wire.
    if (nFirst == nLast) continue;
    LONG top, bottom;
    CircuitSpan(d, nFirst, nLast, &top, &bottom);
    for (int i = nFirst; i < nLast; ++i) g->DrawLine(pen.Get(), d[i].x, d[i].y, x, d[i].y);
    g->DrawLine(pen.Get(), x, top, x, bottom);
    (nSide == 0 ? yLeft : yRight) = (int)(((long long)top + bottom) / 2);
  }
  // The connection is a step: out from each node to the midpoint gx, then straight up or down.
  // With nodes at 1500 and 1800 the middle stroke covers those 300 units.
  g->DrawLine(pen.Get(), b1.x, yLeft, gx, yLeft);
  g->DrawLine(pen.Get(), b2.x, yRight, gx, yRight);
  g->DrawLine(pen.Get(), gx, yLeft, gx, yRight);
}

void CDrawObject_Physics_Electrics_Circuit2::MoveHandle(CDragState& drag, int dx, int dy) {
  if (!HasTerminalLayout()) {
    CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
    return;
  }
  const int h = drag.m_nHandle, nLeft = m_nLeftCount, n = TerminalCount(), m = CIRCUIT_TERMINAL_INSET;
  POINT* w = m_pWorkPoints;
  POINT& b1 = w[4 + n];
  POINT& b2 = w[5 + n];
  // A bus point drag ignores dy and leaves the frame and terminals alone. With the left edge at 0
  // and the right bus point at 1900, this one is held between 600 and 1600; the edge is tested
  // first and wins if the limits cross.
  if (h == 4 + n) {
    const LONG x = PhysicsCoord((double)b1.x + dx);
    if (x < w[0].x + 2 * m) {
      b1.x = w[0].x + 2 * m;
    } else if (x > b2.x - m) {
      b1.x = b2.x - m;
    } else {
      b1.x = x;
    }
    return;
  }
  if (h == 5 + n) {
    const LONG x = PhysicsCoord((double)b2.x + dx);
    if (x > w[1].x - 2 * m) {
      b2.x = w[1].x - 2 * m;
    } else if (x < b1.x + m) {
      b2.x = b1.x + m;
    } else {
      b2.x = x;
    }
    return;
  }
  // This must precede the spans below, which read the moved terminals.
  MoveFrameOrTerminal(drag, dx, dy);
  LONG top, bottom;
  if (nLeft > 0) {
    CircuitSpan(w, 4, 4 + nLeft, &top, &bottom);
    b1.y = (LONG)(((long long)top + bottom) / 2);
  }
  if (n > nLeft) {
    CircuitSpan(w, 4 + nLeft, 4 + n, &top, &bottom);
    b2.y = (LONG)(((long long)top + bottom) / 2);
  }
  // A stored band of no width gives the bus points no place to keep: they keep their x.
  const POINT* p = m_pPoints;
  const double dBand = (double)p[1].x - p[0].x - 2 * m;
  if (dBand == 0) return;
  // As with the terminals' heights, the place comes from m_pPoints: 1100 in a width of 3000 is 800
  // / 2400, a third of the band, so widening to 4200 gives 3600 / 3 + 300 = 1500.
  const double dNewBand = (double)w[1].x - w[0].x - 2 * m;
  for (int i = 4 + n; i < 6 + n; ++i)
    w[i].x = PhysicsCoord(PhysicsCoord(((double)p[i].x - p[0].x - m) / dBand * dNewBand) + (double)w[0].x + m);
}
