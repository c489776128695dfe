/*
 * Builds a rectangle whose corners are quarter arcs, bulging outwards or cut inwards, from a frame
 * and one extra point. The radius has no field of its own: it is the offset of point 4 from the
 * frame's top-left, and the outline, the tangent points and the resize each derive it from there.
 * AddOutlineToPath lays down the sides and calls the virtual AddCorner between them, so the
 * concave variant replaces only the arcs.
 */
#include "objects/shapes/roundrect.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "objects/shapes/linepathshape.h"
#include "objects/shapes/presetframe.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_RoundRect, CDrawObject_Abstract_PathRect)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_AntiRoundRect, CDrawObject_Basic_RoundRect)

namespace {

Gdiplus::REAL RoundRectRl(long long v) { return (Gdiplus::REAL)v; }

}  // namespace

CDrawObject_Basic_RoundRect::CDrawObject_Basic_RoundRect() : CDrawObject_Abstract_PathRect(5, 3000, 2000) {
  m_pPoints[4] = POINT{3000 / 8, 3000 / 8};
  m_pWorkPoints[4] = m_pPoints[4];
}

int CDrawObject_Basic_RoundRect::GetObjectType() const { return SHAPE_TYPE_ROUNDRECT; }

void CDrawObject_Basic_RoundRect::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (p == nullptr || m_nPointCount < 5 || h < 0 || h > 4) return;
  if (h < 4) {
    // The radius stays the same fraction of the shorter side.
    const CPresetFrame f(p);
    const long long nShort = f.H < f.W ? f.H : f.W;
    // The ratio must be taken before the base moves the corners. A radius of 375 in a 3000 x 2000
    // frame is 0.1875 of the shorter side; resized to 3000 x 1000, it becomes 187.5 before it is
    // made whole.
    const double dRatio = nShort != 0 ? (double)(p[4].x - f.L) / (double)nShort : 0.0;
    CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
    const CPresetFrame g(p);
    const LONG r = TruncToLong(dRatio * (double)(g.W < g.H ? g.W : g.H));
    p[4] = MakeFramePoint(g.L + r, g.T + r);
    return;
  }
  // The radius handle slides along the diagonal by the horizontal movement.
  const CPresetFrame f(p);
  // dx is added to both coordinates and dy is ignored, which keeps the handle on its diagonal.
  p[4] = MakeFramePoint((long long)p[4].x + dx, (long long)p[4].y + dx);
  // In a 3000 x 2000 frame d is 1000, so the radius is held between 100 and 1000. Both coordinates
  // are tested, and either one out of range replaces the whole point.
  const long long d = std::min(f.H / 2, f.W / 2);
  const POINT most = MakeFramePoint(f.L + d, f.T + d), least = MakeFramePoint(f.L + 100, f.T + 100);
  if (p[4].x > f.L + d) {
    p[4] = most;
  } else if (p[4].x < f.L + 100) {
    p[4] = least;
  }
  if (p[4].y > f.T + d) {
    p[4] = most;
  } else if (p[4].y < f.T + 100) {
    p[4] = least;
  }
}

int CDrawObject_Basic_RoundRect::GetOutlinePointCount() const { return 8; }

void CDrawObject_Basic_RoundRect::GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) {
  const POINT* p = pPoints != nullptr ? pPoints : m_pPoints;
  if (pOut == nullptr || p == nullptr || m_nPointCount < 5 || nIndex < 0 || nIndex > 7) return;
  const CPresetFrame f(p);
  const long long x4 = p[4].x, y4 = p[4].y;
  // The points run clockwise from the left end of the top side. The far ends are mirrored within
  // the frame: with L = 0, R = 3000 and x4 = 375, the top side ends at 2625.
  const POINT v[8] = {MakeFramePoint(x4, f.T),
                      MakeFramePoint(f.L + f.R - x4, f.T),
                      MakeFramePoint(f.R, y4),
                      MakeFramePoint(f.R, f.T + f.B - y4),
                      MakeFramePoint(f.L + f.R - x4, f.B),
                      MakeFramePoint(x4, f.B),
                      MakeFramePoint(f.L, f.T + f.B - y4),
                      MakeFramePoint(f.L, y4)};
  *pOut = v[nIndex];
}

BOOL CDrawObject_Basic_RoundRect::FindNearestEdge(int x, int y, int* pIndexes) {
  if (m_pPoints == nullptr || m_nPointCount < 5) return FALSE;
  POINT v[8];
  for (int i = 0; i < 8; ++i) GetAdjustHandlePos(&v[i], i, m_pPoints);
  // The pairs left out, such as 1-2 and 3-4, span the corner arcs, which are not straight edges.
  static const int kFirsts[4] = {0, 2, 4, 6}, kSeconds[4] = {1, 3, 5, 7};
  CRect rc;
  GetRect(rc);
  return FindNearestOutlineEdgeOf(v, 8, kFirsts, kSeconds, 4, rc, x, y, pIndexes);
}

void CDrawObject_Basic_RoundRect::AddCorner(Gdiplus::GraphicsPath* pPath, const POINT* pPoints, int nCorner,
                                            long long r) const {
  const CPresetFrame f(pPoints);
  // AddArc takes the top-left of the full circle's bounding square, hence the 2 * r at the right
  // and bottom. Angles grow clockwise from the x axis: the top-right arc starts at 270, the
  // circle's top, and ends on the right side.
  const long long kX[4] = {f.R - 2 * r, f.R - 2 * r, f.L, f.L}, kY[4] = {f.T, f.B - 2 * r, f.B - 2 * r, f.T};
  const float kStart[4] = {270, 0, 90, 180};
  pPath->AddArc(RoundRectRl(kX[nCorner]), RoundRectRl(kY[nCorner]), RoundRectRl(2 * r), RoundRectRl(2 * r),
                kStart[nCorner], 90);
}

void CDrawObject_Basic_RoundRect::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  if (pPath == nullptr || pPoints == nullptr || m_nPointCount < 5) return;
  const CPresetFrame f(pPoints);
  if (!f.IsUsable()) return;
  const long long r = (long long)pPoints[4].x - f.L;
  if (r <= 0) {
    // Too small to show at this scale: the corners are square.
    CDrawObject_Abstract_PathRect::AddOutlineToPath(pPath, pPoints);
    return;
  }
  // Each piece starts where the one before it ends, going clockwise. GDI+ joins consecutive pieces
  // with a straight line, so another order would draw chords across the shape.
  pPath->AddLine(RoundRectRl(f.L + r), RoundRectRl(f.T), RoundRectRl(f.R - r), RoundRectRl(f.T));
  AddCorner(pPath, pPoints, 0, r);
  pPath->AddLine(RoundRectRl(f.R), RoundRectRl(f.T + r), RoundRectRl(f.R), RoundRectRl(f.B - r));
  AddCorner(pPath, pPoints, 1, r);
  pPath->AddLine(RoundRectRl(f.R - r), RoundRectRl(f.B), RoundRectRl(f.L + r), RoundRectRl(f.B));
  AddCorner(pPath, pPoints, 2, r);
  pPath->AddLine(RoundRectRl(f.L), RoundRectRl(f.B - r), RoundRectRl(f.L), RoundRectRl(f.T + r));
  AddCorner(pPath, pPoints, 3, r);
  pPath->CloseFigure();
}

CDrawObject_Basic_AntiRoundRect::CDrawObject_Basic_AntiRoundRect() = default;

int CDrawObject_Basic_AntiRoundRect::GetObjectType() const { return SHAPE_TYPE_ANTIROUNDRECT; }

void CDrawObject_Basic_AntiRoundRect::AddCorner(Gdiplus::GraphicsPath* pPath, const POINT* pPoints, int nCorner,
                                                long long r) const {
  const CPresetFrame f(pPoints);
  // The circle is centred on the frame corner itself. At the top right the arc runs backwards from
  // 180, the point (R - r, T), to 90, the point (R, T + r): the same ends as the bulging arc, so
  // the sides fit both.
  const long long kX[4] = {f.R - r, f.R - r, f.L - r, f.L - r}, kY[4] = {f.T - r, f.B - r, f.B - r, f.T - r};
  const float kStart[4] = {180, 270, 0, 90};
  pPath->AddArc(RoundRectRl(kX[nCorner]), RoundRectRl(kY[nCorner]), RoundRectRl(2 * r), RoundRectRl(2 * r),
                kStart[nCorner], -90);
}
