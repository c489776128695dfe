/*
 * Draws, hit-tests and reshapes connecting lines between two end points, P0 and P1, with bends,
 * curves, a stem or a bracket derived from them. Where a shape has a P2 it controls the bend, the
 * stem or the bracket's depth, and points from 3 on are branches of a bracket. Simple shapes
 * override GetRoute, which feeds both the common Draw and HitTestRoute; the curve, T and U shapes
 * draw themselves. Dragging writes m_pWorkPoints and in places measures against m_pPoints, which
 * is relative to the object's rectangle, so the two are compared by differences, distances and
 * angles, not by position.
 */
#include "objects/physics/linkline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/physics/physicscoord.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_Line, CDrawObject_Basic_PureLine)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_HVH, CDrawObject_Physics_LinkLine_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_VHV, CDrawObject_Physics_LinkLine_HVH)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_HV, CDrawObject_Physics_LinkLine_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_VH, CDrawObject_Physics_LinkLine_HV)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_Curve, CDrawObject_Physics_LinkLine_HVH)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_T, CDrawObject_Physics_LinkLine_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_U, CDrawObject_Physics_LinkLine_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_U2, CDrawObject_Physics_LinkLine_U)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_UM, CDrawObject_Physics_LinkLine_U)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_LinkLine_UM2, CDrawObject_Physics_LinkLine_U2)

namespace {

// Sides the U bracket opens to.
enum : int { LINK_OPENS_RIGHT = 0, LINK_OPENS_LEFT = 1 };

constexpr double kBranchSpacing = LINK_BRANCH_SPACING;

LONG LinkTrunc(double v) { return PhysicsCoord(v); }

// a + f (b - a) with the fraction f = (v - from) / (to - from) of the old span, truncated;
// the midpoint of a and b when the old span was empty.
LONG KeepFraction(LONG v, LONG from, LONG to, LONG a, LONG b) {
  // The sum is formed in 64 bits, as two large LONG values could overflow.
  if (to == from) return (LONG)(((long long)a + b) / 2);
  // With v = 900 in the span 0 to 1800 the fraction is 0.5, so a = 100 and b = 2500 give 1300. The
  // old and new spans may have different origins, since v counts only by its distance from the old
  // start. A v outside the old span stays outside the new one.
  return PhysicsCoord((double)a + LinkTrunc(((double)v - from) / ((double)to - from) * ((double)b - a)));
}

// The point at distance t from o in the direction b (y down).
POINT AlongAngle(const POINT& o, double b, double t) {
  // The sine is subtracted because y grows downwards: an angle of 3 * kPi / 2 leads straight down.
  return PhysicsPoint((double)o.x + LinkTrunc(std::cos(b) * t), (double)o.y - LinkTrunc(std::sin(b) * t));
}

POINT LinkMid(const POINT& a, const POINT& b) { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double LinkDist(const POINT& a, const POINT& b) { return Distance(a.x, a.y, b.x, b.y); }

// The buffer holds 4 points, the longest route or bracket, so n must not exceed 4.
void DrawPolyline(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* p, int n) {
  Gdiplus::Point pts[4];
  for (int i = 0; i < n; ++i) pts[i] = Gdiplus::Point(p[i].x, p[i].y);
  g->DrawLines(pen, pts, n);
}

}  // namespace

int AskLinkBranchPointCount(CGeometryObject* pLine) {
  int n = 3;
  CDrawEngineServices* pServices = pLine != nullptr ? pLine->GetEngineServices() : nullptr;
  CWnd* pParent = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
  if (!GetShapeDialogs()->AskBranchCount(pParent, n)) return -1;
  // n counts the prongs, both ends included. The result adds one for the depth point: 3 prongs
  // need 4 points, the two ends, the depth and one branch. The range 2 to 32 thus gives 3 to 33
  // points, and -1 makes InitAfterInsert fail.
  if (n < 2 || n > 32) return -1;
  return n + 1;
}

POINT LinkStemFoot(const POINT* p) {
  POINT f;
  FootOfPerpendicular(&f, p[2].x, p[2].y, p[0].x, p[0].y, p[1].x, p[1].y);
  return f;
}

// ---- Line ----

CDrawObject_Physics_LinkLine_Line::CDrawObject_Physics_LinkLine_Line()
    : CDrawObject_Physics_LinkLine_Line(2, 1800, 1200) {}

// m_nRoutePoints is the number of points the shape reads, not the number GetRoute puts out: HV
// reads 2 and puts out 3.
CDrawObject_Physics_LinkLine_Line::CDrawObject_Physics_LinkLine_Line(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine(nPointCount, nWidth, nHeight), m_nRoutePoints(nPointCount) {
  if (nPointCount >= 3) m_pPoints[2] = m_pWorkPoints[2] = POINT{nWidth / 2, nHeight / 2};
}

int CDrawObject_Physics_LinkLine_Line::GetObjectType() const { return LINK_TYPE_LINE; }

void CDrawObject_Physics_LinkLine_Line::Load(CFile* pFile) {
  CDrawObject_Basic_PureLine::Load(pFile);
  // The route reads its control point; the drawing and handles rely on it.
  if (m_nPointCount < std::max(2, m_nRoutePoints)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

// Fills pOut with at most 4 points and returns their number, in the coordinates of p. The arrays
// must not overlap, as overrides read p after writing pOut.
int CDrawObject_Physics_LinkLine_Line::GetRoute(const POINT* p, POINT* pOut) const {
  pOut[0] = p[0];
  pOut[1] = p[1];
  return 2;
}

void CDrawObject_Physics_LinkLine_Line::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < std::max(2, m_nRoutePoints)) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  POINT route[4];
  // GetRoute runs while the arguments are evaluated, so route is filled before DrawPolyline reads
  // it.
  DrawPolyline(pGraphics, pen.Get(), route, GetRoute(pPoints, route));
}

void CDrawObject_Physics_LinkLine_Line::StoredToCanvas(POINT* pOut, int nCount) const {
  CRect rc;
  GetRect(rc);
  for (int i = 0; i < nCount; ++i) pOut[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
}

BOOL CDrawObject_Physics_LinkLine_Line::HitTestRoute(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < std::max(2, m_nRoutePoints)) return FALSE;
  POINT p[3], route[4];
  // For a two-point line p[2] stays unset. A route that reads it must therefore ask for 3 points
  // in its constructor, which the check above enforces.
  StoredToCanvas(p, std::min<int>(m_nPointCount, 3));
  const int n = GetRoute(p, route);
  for (int i = 0; i + 1 < n; ++i)
    if (HitTestSegment(x, y, route[i].x, route[i].y, route[i + 1].x, route[i + 1].y)) return TRUE;
  return FALSE;
}

// ---- HVH and VHV ----

CDrawObject_Physics_LinkLine_HVH::CDrawObject_Physics_LinkLine_HVH()
    : CDrawObject_Physics_LinkLine_Line(3, 1800, 1200) {}

int CDrawObject_Physics_LinkLine_HVH::GetObjectType() const { return LINK_TYPE_HVH; }

BOOL CDrawObject_Physics_LinkLine_HVH::HitTest(int x, int y) const { return HitTestRoute(x, y); }

int CDrawObject_Physics_LinkLine_HVH::GetResizeHandle() const { return DRAG_HANDLE_SCALE_ALL; }

int CDrawObject_Physics_LinkLine_HVH::GetRoute(const POINT* p, POINT* pOut) const {
  pOut[0] = p[0];
  // Only the x of P2 counts. Ends (0,0) and (1800,1200) with P2 at x = 900 turn at (900,0) and
  // (900,1200).
  pOut[1] = POINT{p[2].x, p[0].y};
  pOut[2] = POINT{p[2].x, p[1].y};
  pOut[3] = p[1];
  return 4;
}

void CDrawObject_Physics_LinkLine_HVH::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* w = m_pWorkPoints;
  const POINT* s = m_pPoints;
  if (drag.m_nHandle == 2) {
    w[2].x += dx;
    return;
  }
  if (drag.m_nHandle != 0 && drag.m_nHandle != 1) return;
  CDrawObject_Basic_PureLine::MoveHandle(drag, dx, dy);
  // The base class has to move the end first, as the new span is read from w. The fraction comes
  // from the stored points, so rounding does not build up over repeated moves: 450 of 1800 becomes
  // 600 when the span grows to 2400.
  w[2].x = KeepFraction(s[2].x, s[0].x, s[1].x, w[0].x, w[1].x);
  w[2].y = (w[0].y + w[1].y) / 2;
}

CDrawObject_Physics_LinkLine_VHV::CDrawObject_Physics_LinkLine_VHV() {}

int CDrawObject_Physics_LinkLine_VHV::GetObjectType() const { return LINK_TYPE_VHV; }

int CDrawObject_Physics_LinkLine_VHV::GetRoute(const POINT* p, POINT* pOut) const {
  pOut[0] = p[0];
  // Here only the y of P2 counts, so dragging handle 2 ignores dx.
  pOut[1] = POINT{p[0].x, p[2].y};
  pOut[2] = POINT{p[1].x, p[2].y};
  pOut[3] = p[1];
  return 4;
}

void CDrawObject_Physics_LinkLine_VHV::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* w = m_pWorkPoints;
  const POINT* s = m_pPoints;
  if (drag.m_nHandle == 2) {
    w[2].y += dy;
    return;
  }
  if (drag.m_nHandle != 0 && drag.m_nHandle != 1) return;
  CDrawObject_Basic_PureLine::MoveHandle(drag, dx, dy);
  w[2].y = KeepFraction(s[2].y, s[0].y, s[1].y, w[0].y, w[1].y);
  w[2].x = (w[0].x + w[1].x) / 2;
}

// ---- HV and VH ----

CDrawObject_Physics_LinkLine_HV::CDrawObject_Physics_LinkLine_HV() {}

int CDrawObject_Physics_LinkLine_HV::GetObjectType() const { return LINK_TYPE_HV; }

BOOL CDrawObject_Physics_LinkLine_HV::HitTest(int x, int y) const { return HitTestRoute(x, y); }

int CDrawObject_Physics_LinkLine_HV::GetRoute(const POINT* p, POINT* pOut) const {
  pOut[0] = p[0];
  // The single corner follows from the ends, so there is no control point to keep; VH takes the
  // opposite corner of their rectangle.
  pOut[1] = POINT{p[1].x, p[0].y};
  pOut[2] = p[1];
  return 3;
}

CDrawObject_Physics_LinkLine_VH::CDrawObject_Physics_LinkLine_VH() {}

int CDrawObject_Physics_LinkLine_VH::GetObjectType() const { return LINK_TYPE_VH; }

int CDrawObject_Physics_LinkLine_VH::GetRoute(const POINT* p, POINT* pOut) const {
  pOut[0] = p[0];
  pOut[1] = POINT{p[0].x, p[1].y};
  pOut[2] = p[1];
  return 3;
}

// ---- Curve ----

CDrawObject_Physics_LinkLine_Curve::CDrawObject_Physics_LinkLine_Curve() {}

int CDrawObject_Physics_LinkLine_Curve::GetObjectType() const { return LINK_TYPE_CURVE; }

// Joins the ends by two quarter ellipses that meet at P2. A steep curve leaves the ends vertically
// and passes P2 horizontally; otherwise it is the other way round. For (0,0), (1200,1800) and P2
// (600,900) the first arc has centre (600,0), radii 600 and 900, start 180 and sweep -90. The
// start angles rely on P2 lying midway between the ends across the main direction, which
// MoveHandle maintains.
int CDrawObject_Physics_LinkLine_Curve::GetPieces(const POINT* p, Piece* pOut) {
  const int x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, xm = p[2].x, ym = p[2].y;
  auto line = [](const POINT& a, const POINT& b) { return Piece{true, a, b, 0, 0, 0, 0, 0.0f, 0.0f}; };
  auto arc = [&](const POINT& a, const POINT& b, int cx, int cy, int rx, int ry, float fStart, float fSweep) {
    // An ellipse flat to nothing is the straight line between the piece's ends.
    if (rx == 0 || ry == 0) return line(a, b);
    return Piece{false, a, b, cx, cy, rx, ry, fStart, fSweep};
  };
  if (std::abs(x0 - x1) < std::abs(y0 - y1)) {
    if (x0 == x1) {
      pOut[0] = line(p[0], p[1]);
      return 1;
    }
    const bool bRight = x0 < x1;
    pOut[0] = ym == y0 ? line(p[0], p[2])
                       : arc(p[0], p[2], xm, y0, std::abs(xm - x0), std::abs(ym - y0), bRight ? 180.0f : 0.0f,
                             bRight ? (ym <= y0 ? 90.0f : -90.0f) : (y0 < ym ? 90.0f : -90.0f));
    // The second arc is swept backwards, from P1 to P2: in the example above it starts at 0
    // degrees, at (1200,1800), and turns by -90 up to (600,900).
    pOut[1] = ym == y1 ? line(p[2], p[1])
                       : arc(p[2], p[1], xm, y1, std::abs(x1 - xm), std::abs(ym - y1), bRight ? 0.0f : 180.0f,
                             bRight ? (ym < y1 ? -90.0f : 90.0f) : (ym < y1 ? 90.0f : -90.0f));
    return 2;
  }
  // Ends that coincide also arrive here, because the steep test is strict, and give a single line
  // of no length.
  if (y0 == y1) {
    pOut[0] = line(p[0], p[1]);
    return 1;
  }
  const bool bDown = y0 < y1;
  pOut[0] = xm == x0 ? line(p[0], p[2])
                     : arc(p[0], p[2], x0, ym, std::abs(xm - x0), std::abs(ym - y0), bDown ? 270.0f : 90.0f,
                           bDown ? (x0 < xm ? 90.0f : -90.0f) : (x0 < xm ? -90.0f : 90.0f));
  pOut[1] = xm == x1 ? line(p[2], p[1])
                     : arc(p[2], p[1], x1, ym, std::abs(x1 - xm), std::abs(y1 - ym), bDown ? 90.0f : 270.0f,
                           bDown ? (xm < x1 ? 90.0f : -90.0f) : (xm < x1 ? -90.0f : 90.0f));
  return 2;
}

void CDrawObject_Physics_LinkLine_Curve::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < 3) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  Piece pieces[2];
  const int n = GetPieces(p, pieces);
  for (int i = 0; i < n; ++i) {
    // DrawArc takes the bounding box, hence centre minus radius and twice the radius. Starts and
    // sweeps are multiples of 90 degrees, so the arcs end exactly on the ellipse's axes even when
    // the radii differ.
    const Piece& c = pieces[i];
    if (c.bLine)
      pGraphics->DrawLine(pen.Get(), c.a.x, c.a.y, c.b.x, c.b.y);
    else
      pGraphics->DrawArc(pen.Get(), c.cx - c.rx, c.cy - c.ry, 2 * c.rx, 2 * c.ry, c.fStart, c.fSweep);
  }
}

void CDrawObject_Physics_LinkLine_Curve::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* w = m_pWorkPoints;
  // Must stay the same test as in GetPieces, or P2 would be centred along the wrong axis. It reads
  // w at each call, so after an end has moved it answers for the new shape.
  auto steep = [&] { return std::abs((long long)w[1].x - w[0].x) < std::abs((long long)w[1].y - w[0].y); };
  if (drag.m_nHandle == 2) {
    if (steep()) {
      w[2].x = (w[0].x + w[1].x) / 2;
      w[2].y += dy;
    } else {
      w[2].x += dx;
      w[2].y = (w[0].y + w[1].y) / 2;
    }
    return;
  }
  if (drag.m_nHandle != 0 && drag.m_nHandle != 1) return;
  // The old ends are copied because the base class overwrites them, and the fraction of P2 is
  // measured against them. If they had no extent in that direction there is no fraction, and P2
  // keeps its coordinate.
  const POINT b0 = w[0], b1 = w[1];
  CDrawObject_Basic_PureLine::MoveHandle(drag, dx, dy);
  if (steep()) {
    w[2].x = (w[0].x + w[1].x) / 2;
    if (b0.y != b1.y) w[2].y = KeepFraction(w[2].y, b0.y, b1.y, w[0].y, w[1].y);
  } else {
    if (b0.x != b1.x) w[2].x = KeepFraction(w[2].x, b0.x, b1.x, w[0].x, w[1].x);
    w[2].y = (w[0].y + w[1].y) / 2;
  }
}

// ---- T ----

CDrawObject_Physics_LinkLine_T::CDrawObject_Physics_LinkLine_T() : CDrawObject_Physics_LinkLine_Line(3, 1800, 1200) {
  m_pPoints[1] = m_pWorkPoints[1] = POINT{1800, 0};
  m_pPoints[2] = m_pWorkPoints[2] = POINT{900, 1200};
}

int CDrawObject_Physics_LinkLine_T::GetObjectType() const { return LINK_TYPE_T; }

int CDrawObject_Physics_LinkLine_T::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr || m_nPointCount < 3) return 0;
  // A negative index fetches all points, so pDest and pKind then need room for three. For a single
  // point the return value is still the count, not the index.
  if (nIndex < 0) {
    for (int i = 0; i < 3; ++i) {
      if (pDest != nullptr) pDest[i] = pFrom[i];
      if (pKind != nullptr) pKind[i] = i;
    }
    return 3;
  }
  if (nIndex > 2) return 0;
  if (pDest != nullptr) *pDest = pFrom[nIndex];
  if (pKind != nullptr) *pKind = nIndex;
  return 3;
}

int CDrawObject_Physics_LinkLine_T::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  return GetPoints(pDest, nFlag, pKind, pSource);
}

int CDrawObject_Physics_LinkLine_T::GetRoute(const POINT* p, POINT* pOut) const {
  // The stem, drawn as a second polyline by Draw and tested by HitTest.
  pOut[0] = p[2];
  pOut[1] = LinkStemFoot(p);
  return 2;
}

BOOL CDrawObject_Physics_LinkLine_T::HitTest(int x, int y) const {
  // The route of a T holds just the stem, so the bar is left to the base class.
  if (CDrawObject_Basic_PureLine::HitTest(x, y)) return TRUE;
  return HitTestRoute(x, y);
}

void CDrawObject_Physics_LinkLine_T::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < 3) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  pGraphics->DrawLine(pen.Get(), p[0].x, p[0].y, p[1].x, p[1].y);
  const POINT f = LinkStemFoot(p);
  pGraphics->DrawLine(pen.Get(), p[2].x, p[2].y, f.x, f.y);
}

void CDrawObject_Physics_LinkLine_T::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || h < 0 || h >= m_nPointCount) return;
  // Each point moves freely; the foot of the stem is worked out anew from the points at each
  // drawing and hit test.
  m_pWorkPoints[h].x += dx;
  m_pWorkPoints[h].y += dy;
}

// ---- U family ----

CDrawObject_Physics_LinkLine_U::CDrawObject_Physics_LinkLine_U() : CDrawObject_Physics_LinkLine_U(LINK_OPENS_RIGHT) {}

CDrawObject_Physics_LinkLine_U::CDrawObject_Physics_LinkLine_U(int nOpenSide)
    : CDrawObject_Physics_LinkLine_Line(3, 900, 2400) {
  // Opening to the right puts the ends at x = 900 and the depth point at 0, opening to the left
  // the reverse. Its y of 1200 is halfway between the ends, so the bracket starts out square.
  const LONG xEnds = nOpenSide == LINK_OPENS_RIGHT ? 900 : 0;
  m_pPoints[0] = POINT{xEnds, 0};
  m_pPoints[1] = POINT{xEnds, 2400};
  m_pPoints[2] = POINT{900 - xEnds, 1200};
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Physics_LinkLine_U::GetObjectType() const { return LINK_TYPE_U; }

int CDrawObject_Physics_LinkLine_U::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  const int n = m_nPointCount;
  if (pFrom == nullptr || n < 3) return 0;
  if (nIndex < 0) {
    for (int i = 0; i < n; ++i) {
      if (pDest != nullptr) pDest[i] = pFrom[i];
      if (pKind != nullptr) pKind[i] = i <= 1 ? i : -1;
    }
    return n;
  }
  if (nIndex >= n) return 0;
  if (pDest != nullptr) *pDest = pFrom[nIndex];
  if (pKind != nullptr) *pKind = nIndex <= 1 ? nIndex : -1;
  return n;
}

int CDrawObject_Physics_LinkLine_U::AskPointCount() { return 3; }

BOOL CDrawObject_Physics_LinkLine_U::InitAfterInsert(const int*) {
  const int n = AskPointCount();
  if (n < 3) return FALSE;
  if (n == 3 || m_nPointCount < 3) return TRUE;
  // The three points are held in locals across SetPointCount and written back after it. With n = 5
  // and ends at y = 0 and 2400 the divisor is 3, and the two branches land at 800 and 1600.
  const POINT p0 = m_pPoints[0], p1 = m_pPoints[1], p2 = m_pPoints[2];
  SetPointCount(n);
  m_pPoints[0] = p0;
  m_pPoints[1] = p1;
  m_pPoints[2] = p2;
  // The branch points spread evenly between the ends.
  for (int k = 1; k <= n - 3; ++k)
    m_pPoints[k + 2] = POINT{(LONG)(((long long)k * p1.x + (long long)(n - 2 - k) * p0.x) / (n - 2)),
                             (LONG)(((long long)k * p1.y + (long long)(n - 2 - k) * p0.y) / (n - 2))};
  MakeAbsolutePoints();
  return TRUE;
}

BOOL CDrawObject_Physics_LinkLine_U::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 3) return FALSE;
  POINT p[3];
  StoredToCanvas(p, 3);
  const POINT m = LinkMid(p[0], p[1]);
  const POINT c{p[2].x - m.x, p[2].y - m.y};
  // The whole area of the bracket counts as a hit, not just its strokes. The corners are built as
  // in Draw, so change both together.
  const POINT quad[4] = {p[0], p[1], POINT{p[1].x + c.x, p[1].y + c.y}, POINT{p[0].x + c.x, p[0].y + c.y}};
  return HitTestPolygon(x, y, quad, 4);
}

void CDrawObject_Physics_LinkLine_U::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < 3) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const POINT m = LinkMid(p[0], p[1]);
  // c leads from the middle of the ends to the depth point and shifts both ends onto the back.
  // Ends (900,0) and (900,2400) with depth (0,1200) give c = (-900,0) and the back from (0,0) to
  // (0,2400).
  const POINT c{p[2].x - m.x, p[2].y - m.y};
  const POINT a{p[0].x + c.x, p[0].y + c.y}, b{p[1].x + c.x, p[1].y + c.y};
  const POINT bracket[4] = {p[0], a, b, p[1]};
  DrawPolyline(pGraphics, pen.Get(), bracket, 4);
  for (int i = 3; i < m_nPointCount; ++i) {
    POINT f;
    FootOfPerpendicular(&f, p[i].x, p[i].y, a.x, a.y, b.x, b.y);
    pGraphics->DrawLine(pen.Get(), p[i].x, p[i].y, f.x, f.y);
  }
}

void CDrawObject_Physics_LinkLine_U::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 3 || h < 0 || h >= m_nPointCount) return;
  POINT* w = m_pWorkPoints;
  if (h == 2) {
    // The depth: P2 stays on the perpendicular through the ends' midpoint.
    const POINT m = LinkMid(w[0], w[1]);
    const double a = AngleOfLine(m.x, m.y, w[1].x, w[1].y);
    // Turning by -a lays the line of the ends level. Setting x to the middle then drops the part
    // of the drag along that line, and turning back restores the slope. With upright ends a drag
    // of (-100,50) changes the depth by 100 and nothing else.
    POINT q = RotatePoint(w[2].x + dx, w[2].y + dy, m.x, m.y, -a);
    q.x = m.x;
    w[2] = RotatePoint(q.x, q.y, m.x, m.y, a);
    return;
  }
  if (h >= 3) {
    MoveBranch(h, dx, dy);
    return;
  }
  // An end: the bracket keeps its depth and its angle to the line of the ends.
  const POINT m = LinkMid(w[0], w[1]);
  // Depth and relative angle must be read before the base class moves the end.
  const double d = LinkDist(m, w[2]);
  const double rel = AngleOfLine(m.x, m.y, w[2].x, w[2].y) - AngleOfLine(m.x, m.y, w[1].x, w[1].y);
  CDrawObject_Basic_PureLine::MoveHandle(drag, dx, dy);
  const POINT m2 = LinkMid(w[0], w[1]);
  w[2] = AlongAngle(m2, AngleOfLine(m2.x, m2.y, w[1].x, w[1].y) + rel, d);
  if (m_nPointCount > 3) RespaceBranches();
}

void CDrawObject_Physics_LinkLine_U::RespaceBranches() {
  POINT* w = m_pWorkPoints;
  const POINT* s = m_pPoints;
  const double dStored = LinkDist(s[0], s[1]);
  // Without a stored length there is no scale, so the branches gather on P0.
  if (dStored == 0) {
    for (int i = 3; i < m_nPointCount; ++i) w[i] = w[0];
    return;
  }
  const double scale = LinkDist(w[0], w[1]) / dStored;
  // Coinciding ends have no direction, so the wire is laid straight down.
  const double b = w[0].x == w[1].x && w[0].y == w[1].y ? 3 * kPi / 2 : AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y);
  double p = 0, q = 0;
  // The branch points in order, then the far end: each keeps its place along the stretched
  // wire, pushed out to stay the spacing from the one before.
  for (int k = 3; k <= m_nPointCount; ++k) {
    // The last round handles P1, so the far end is pushed out too when the branches need more room
    // than the wire has.
    const int i = k < m_nPointCount ? k : 1;
    const double t = LinkDist(s[0], s[i]) * scale;
    // p is the push so far and q the place of the point before. With spacing S and scaled
    // distances 0.5S and S, the first point is pushed to S and the second to 2S. A later point
    // that is far enough keeps the push: 3S after a push of 0.5S goes to 3.5S.
    if (t - q < kBranchSpacing) p = q + kBranchSpacing - t;
    w[i] = AlongAngle(w[0], b, t + p);
    q = t + p;
  }
}

void CDrawObject_Physics_LinkLine_U::MoveBranch(int nIndex, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  const POINT* s = m_pPoints;
  const double b = AngleOfLine(s[0].x, s[0].y, s[1].x, s[1].y);
  const POINT q{w[nIndex].x + dx, w[nIndex].y + dy};
  // This is the straight distance from P0, so a sideways pull counts as well: a branch at 800
  // pulled 600 across the wire gives 1000 before the limits.
  double t = LinkDist(q, w[0]);
  const double dPrev = nIndex == 3 ? 0.0 : LinkDist(w[0], w[nIndex - 1]);
  const double dNext = nIndex + 1 < m_nPointCount ? LinkDist(w[0], w[nIndex + 1]) : LinkDist(w[0], w[1]);
  // Holding a branch between its neighbours, P0 and P1 included, keeps the points in ascending
  // order from P0, which this method and RespaceBranches rely on.
  t = std::max(t, dPrev + kBranchSpacing);
  t = std::min(t, dNext - kBranchSpacing);
  w[nIndex] = AlongAngle(w[0], b, t);
}

CDrawObject_Physics_LinkLine_U2::CDrawObject_Physics_LinkLine_U2() : CDrawObject_Physics_LinkLine_U(LINK_OPENS_LEFT) {}

int CDrawObject_Physics_LinkLine_U2::GetObjectType() const { return LINK_TYPE_U2; }

CDrawObject_Physics_LinkLine_UM::CDrawObject_Physics_LinkLine_UM() {}

int CDrawObject_Physics_LinkLine_UM::GetObjectType() const { return LINK_TYPE_UM; }

// InitAfterInsert calls this, and -1 from a declined question makes it return FALSE. Until then
// the shape has the three points of a plain U.
int CDrawObject_Physics_LinkLine_UM::AskPointCount() { return AskLinkBranchPointCount(this); }

CDrawObject_Physics_LinkLine_UM2::CDrawObject_Physics_LinkLine_UM2() {}

int CDrawObject_Physics_LinkLine_UM2::GetObjectType() const { return LINK_TYPE_UM2; }

int CDrawObject_Physics_LinkLine_UM2::AskPointCount() { return AskLinkBranchPointCount(this); }
