// The extension of a line.
#include "objects/constructions/lineextend.h"

#include <cstdlib>
#include <utility>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/linesource.h"
#include "platform/gdi/gdiplus.h"

// Computes, drags, draws and hit-tests the dashed prolongation of a source line. Recompute picks
// the side from the click and stores four points, first the two ends of the extension and then
// those of the line; the other methods rely on that order. MoveHandle changes the working points
// on one of two paths, one for a drag of its own handles and one for a change of the source line.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Extend, CDrawObject_Basic_Line_NoHotActor)

namespace {

// Dash 3, gap 2.
constexpr DWORD kExtensionDash = 0x32000000;

}  // namespace

CDrawObject_Geometry_Line_Extend::CDrawObject_Geometry_Line_Extend() : CDrawObject_Basic_Line_NoHotActor(4, 4000, 0) {}

int CDrawObject_Geometry_Line_Extend::GetObjectType() const { return ObjectTypeId::Geometry_Line_Extend; }

void CDrawObject_Geometry_Line_Extend::Recompute() {
  tagLineSource l;
  if (m_nPointCount < 4 || !ReadLineSource(this, false, &l)) return;
  CRect rc;
  GetRect(rc);
  POINT f;
  POINT a = l.m_a, b = l.m_b;
  // The rectangle's corner stands for the click; its foot on the line decides both the side and
  // the length.
  FootOfPerpendicular(&f, rc.left, rc.top, a.x, a.y, b.x, b.y);
  const bool bY = IsSteep(a, b);
  const bool bSwapped = AxisOf(a, bY) > AxisOf(b, bY);
  if (bSwapped) std::swap(a, b);
  const long long fa = AxisOf(f, bY) - (long long)AxisOf(a, bY), fb = AxisOf(b, bY) - (long long)AxisOf(f, bY);
  POINT e0 = a, e1 = b;
  // On a line from 0 to 100, a foot at 30 has distances 30 and 70 and gives e0 = -50; a foot at
  // -30 becomes e0 itself; one at 80 gives e1 = 150. The exact middle counts as the second end's
  // side.
  if (std::llabs(fa) < std::llabs(fb)) {
    e0 = fa <= 0 ? f : POINT{ClampGeometryCoord((3LL * a.x - b.x) / 2), ClampGeometryCoord((3LL * a.y - b.y) / 2)};
  } else {
    e1 = fb < 0 ? f : POINT{ClampGeometryCoord((3LL * b.x - a.x) / 2), ClampGeometryCoord((3LL * b.y - a.y) / 2)};
  }
  // Restores the source's own order, so that point 2 is its first end again and e0 stays paired
  // with it; MoveHandle refills points 2 and 3 in that order.
  if (bSwapped) {
    std::swap(a, b);
    std::swap(e0, e1);
  }
  const POINT pts[4] = {e0, e1, a, b};
  m_LineStyle.m_nDash = kExtensionDash;
  // Counted in its own frame: it keeps the anchor line it was placed with.
  RebaseOnPoints(this, nullptr, pts, 4);
}

int CDrawObject_Geometry_Line_Extend::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 4) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(2);
    (*pHandles)[0] = CPoint(m_pPoints[0]);
    (*pHandles)[1] = CPoint(m_pPoints[1]);
  }
  return 2;
}

void CDrawObject_Geometry_Line_Extend::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* w = m_pWorkPoints;
  if (GetDragSubject() == this) {
    const int h = drag.m_nHandle;
    if (h != 0 && h != 1) return;
    SlidePointAlongLine(&w[h], w[0].x, w[0].y, w[1].x, w[1].y, dx, dy);
    // Inward it stops at the line's end on its side.
    const bool bY = m_nWidth < m_nHeight;
    const POINT& end = w[h + 2];
    const POINT& other = w[3 - h];
    const long long toOther = (long long)AxisOf(other, bY) - AxisOf(end, bY);
    const long long moved = (long long)AxisOf(w[h], bY) - AxisOf(end, bY);
    // With the line's ends at 0 and 100, handle 0 dragged to 20 has moved toward the other end and
    // is put back to 0, while -20 is kept.
    if ((toOther > 0 && moved > 0) || (toOther < 0 && moved < 0)) w[h] = end;
    return;
  }
  tagLineSource now;
  if (!ReadLineSource(this, true, &now)) return;
  const POINT* r = m_pPoints;
  const bool bY = m_nWidth < m_nHeight;
  // Only differences of the stored points enter the ratios, so their frame does not matter. For e0
  // = -50 on a line from 0 to 100 the ratio is -50/150; if the line grows to 200, e0 becomes -100,
  // still half a length out.
  const double e0 = AxisOf(r[0], bY), e1 = AxisOf(r[1], bY), a = AxisOf(r[2], bY), b = AxisOf(r[3], bY);
  w[2] = now.m_a;
  w[3] = now.m_b;
  // Each end keeps the ratio in which it divided the line (the same point of the line in
  // both coordinates); an end whose ratio has no divisor stays where it was.
  double m = 0, g = 0;
  POINT p;
  if (SafeRatio(e0 - a, b - e0, &m) && DivideByRatio(now.m_a, now.m_b, m, &p)) w[0] = p;
  if (SafeRatio(e1 - b, a - e1, &g) && DivideByRatio(now.m_b, now.m_a, g, &p)) w[1] = p;
}

void CDrawObject_Geometry_Line_Extend::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  pGraphics->DrawLine(pen.Get(), pPoints[0].x, pPoints[0].y, pPoints[2].x, pPoints[2].y);
  pGraphics->DrawLine(pen.Get(), pPoints[1].x, pPoints[1].y, pPoints[3].x, pPoints[3].y);
}

// Tests the two pieces that Draw paints; the stretch between points 2 and 3 belongs to the source
// line and is left out.
BOOL CDrawObject_Geometry_Line_Extend::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 4) return FALSE;
  CRect rc;
  GetRect(rc);
  CPoint d[4];
  for (int i = 0; i < 4; ++i) d[i] = DocToCanvasPoint(rc.left + m_pPoints[i].x, rc.top + m_pPoints[i].y);
  return HitTestSegment(x, y, d[0].x, d[0].y, d[2].x, d[2].y) || HitTestSegment(x, y, d[1].x, d[1].y, d[3].x, d[3].y);
}
