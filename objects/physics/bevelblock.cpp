/*
 * Draws, hit-tests and drags a slope with a block on it, storing just four points and working out
 * the remaining corners at each use. Block and SlopeCorner derive the two polygons; Draw and
 * HitTest both go through them, so the clickable area matches the painted one. MoveHandle edits
 * the work points and, while the slope has a length, keeps what those helpers rely on: point 2 on
 * the slope and point 3 not below it. Y grows downward, so "above" means a smaller y.
 */
#include "objects/physics/bevelblock.h"

#include <cmath>
#include <cstdlib>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_BevelBlock, CDrawObject_LineShapeObject_NoHotJoin)

namespace {

POINT SlopeFoot(const POINT& q, const POINT* p) {
  POINT f;
  FootOfPerpendicular(&f, q.x, q.y, p[0].x, p[0].y, p[1].x, p[1].y);
  return f;
}

// The sum is formed in 64 bits and then clamped, so adding a large offset cannot overflow a LONG.
POINT Offset(const POINT& a, long long dx, long long dy) {
  return POINT{ClampGeometryCoord(a.x + dx), ClampGeometryCoord(a.y + dy)};
}

// Puts point 3 on the slope line when it is not above it.
void KeepAbove(POINT* p) {
  const POINT f = SlopeFoot(p[3], p);
  if (p[3].y >= f.y) p[3] = f;
}

}  // namespace

CDrawObject_Physics_Mechanics_BevelBlock::CDrawObject_Physics_Mechanics_BevelBlock()
    : CDrawObject_LineShapeObject_NoHotJoin(4, 2000, 1000) {
  const POINT p[4] = {{0, 1000}, {2000, 0}, {1000, 500}, {1000, 250}};
  for (int i = 0; i < 4; ++i) m_pPoints[i] = m_pWorkPoints[i] = p[i];
}

int CDrawObject_Physics_Mechanics_BevelBlock::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_BevelBlock;
}

BOOL CDrawObject_Physics_Mechanics_BevelBlock::CanRotate() const { return FALSE; }

int CDrawObject_Physics_Mechanics_BevelBlock::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return CGeometryObject::GetPropertyPages(ppPages, pCaptionIds);
}

void CDrawObject_Physics_Mechanics_BevelBlock::GetPropertyData(int nPageType, void* pPage) {
  CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Physics_Mechanics_BevelBlock::SetPropertyData(int nPageType, void* pPage) {
  CGeometryObject::SetPropertyData(nPageType, pPage);
  return 1;
}

// Point 2 is the middle of the base, so the foot F of point 3 mirrored through it gives the other
// base corner. With the constructor's points, F is (1100, 450), F2 is (900, 550), and shifting
// point 3 by F2 - F gives the fourth corner (800, 350).
void CDrawObject_Physics_Mechanics_BevelBlock::Block(const POINT* p, POINT* c) {
  const POINT F = SlopeFoot(p[3], p);
  const POINT F2 = Offset(p[2], (long long)p[2].x - F.x, (long long)p[2].y - F.y);
  c[0] = p[3];
  c[1] = F;
  c[2] = F2;
  c[3] = Offset(p[3], (long long)F2.x - F.x, (long long)F2.y - F.y);
}

POINT CDrawObject_Physics_Mechanics_BevelBlock::SlopeCorner(const POINT* p) {
  // The corner lies under the higher end, at the height of the lower one: (2000, 1000) for the
  // constructor's slope. On a level slope it coincides with point 0 and the triangle has no area.
  return p[1].y < p[0].y ? POINT{p[1].x, p[0].y} : POINT{p[0].x, p[1].y};
}

BOOL CDrawObject_Physics_Mechanics_BevelBlock::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 4) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT d[4];
  // The stored points are relative to the frame's corner, so it is added before the conversion.
  // The corners are then derived from canvas points, just as Draw derives them from the points it
  // is given.
  for (int i = 0; i < 4; ++i) {
    const CPoint c = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
    d[i] = POINT{c.x, c.y};
  }
  POINT block[4];
  Block(d, block);
  const POINT slope[3] = {d[0], d[1], SlopeCorner(d)};
  return HitTestPolygon(x, y, block, 4) || HitTestPolygon(x, y, slope, 3);
}

void CDrawObject_Physics_Mechanics_BevelBlock::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  POINT block[4];
  Block(d, block);
  const POINT slope[3] = {d[0], d[1], SlopeCorner(d)};
  CStylePen stylePen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  MechanicsFillOutline(g, nullptr, brush.Get(), block, 4);
  MechanicsFillOutline(g, nullptr, brush.Get(), slope, 3);
  if (Gdiplus::Pen* pen = stylePen.Get()) {
    // The block's base lies on the slope and is drawn with it.
    g->DrawLine(pen, block[0].x, block[0].y, block[1].x, block[1].y);
    g->DrawLine(pen, block[2].x, block[2].y, block[3].x, block[3].y);
    g->DrawLine(pen, block[3].x, block[3].y, block[0].x, block[0].y);
    MechanicsFillOutline(g, pen, nullptr, slope, 3);
  }
}

void CDrawObject_Physics_Mechanics_BevelBlock::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  // Every rule below measures along the slope: without one, the block keeps its place.
  const bool bSlope = p[0].x != p[1].x || p[0].y != p[1].y;
  if (h == 2) {
    if (!bSlope) return;
    const POINT old = p[2];
    const POINT F = SlopeFoot(p[3], p);
    // Half the base, split into its x and y parts, is the distance point 2 must keep from either
    // end. On the constructor's slope it is (100, 50), so point 2 stops at (100, 950) near the low
    // end and at (1900, 50) near the high one.
    const long long hx = std::llabs((long long)p[2].x - F.x), hy = std::llabs((long long)F.y - p[2].y);
    POINT q = SlopeFoot(Offset(p[2], dx, dy), p);
    const POINT& low = p[0].y >= p[1].y ? p[0] : p[1];
    const POINT& high = p[0].y >= p[1].y ? p[1] : p[0];
    // The block's base stays between the slope's ends.
    if (high.x < low.x) {
      if (q.x > low.x - hx) q = Offset(low, -hx, -hy);
      if (q.x < high.x + hx) q = Offset(high, hx, hy);
    } else {
      if (q.x < low.x + hx) q = Offset(low, hx, -hy);
      if (q.x > high.x - hx) q = Offset(high, -hx, hy);
    }
    p[2] = q;
    // The top corner takes the same step as point 2, which leaves the block's size and tilt as
    // they were.
    p[3] = Offset(p[3], (long long)q.x - old.x, (long long)q.y - old.y);
    return;
  }
  if (h == 3) {
    p[3] = Offset(p[3], dx, dy);
    if (!bSlope) return;
    const POINT F = SlopeFoot(p[3], p);
    const POINT& low = p[0].y >= p[1].y ? p[0] : p[1];
    const POINT& high = p[0].y >= p[1].y ? p[1] : p[0];
    const double mid = ((double)p[0].x + p[1].x) / 2;
    // The end nearer to point 2 limits how wide the block can grow. With point 2 exactly in the
    // middle the product is 0 and the high end is taken, which is equally far.
    const POINT& end = (p[2].x - mid) * ((double)low.x - mid) > 0 ? low : high;
    if (Distance(p[2].x, p[2].y, end.x, end.y) <= Distance(p[2].x, p[2].y, F.x, F.y)) {
      const long long ox = (long long)p[3].x - F.x, oy = (long long)p[3].y - F.y;
      const bool bFTowardEnd = ((double)F.x - p[2].x) * ((double)end.x - p[2].x) > 0;
      // The base corner goes onto that end, or onto its mirror image through point 2 when F lies
      // on the other side. With point 2 at (1000, 500) and the end at (2000, 0), a foot at (-200,
      // 1100) becomes (0, 1000). Adding the old offset from F keeps the block's height.
      const POINT base = bFTowardEnd ? end : Offset(p[2], (long long)p[2].x - end.x, (long long)p[2].y - end.y);
      p[3] = Offset(base, ox, oy);
    }
    KeepAbove(p);
    return;
  }
  if (h != 0 && h != 1) {
    CDrawObject_LineShapeObject_NoHotJoin::MoveHandle(drag, dx, dy);
    return;
  }
  // The block's place is measured before the base class moves the end: its fraction along the
  // slope, its size, and its angle relative to the slope.
  const double L = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  const double ratio = L > 0 ? Distance(p[0].x, p[0].y, p[2].x, p[2].y) / L : 0;
  const double dist = Distance(p[2].x, p[2].y, p[3].x, p[3].y);
  const double a0 = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y);
  const double rel = AngleOfLine(p[2].x, p[2].y, p[3].x, p[3].y) - a0;
  CDrawObject_LineShapeObject_NoHotJoin::MoveHandle(drag, dx, dy);
  const double L2 = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  // A slope without length, before or after the move, gives no scale or direction, so points 2 and
  // 3 stay where they are.
  if (!(L > 0) || !(L2 > 0)) return;
  const double a = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y);
  p[2] = POINT{PhysicsCoord(p[0].x + ratio * ((double)p[1].x - p[0].x)),
               PhysicsCoord(p[0].y + ratio * ((double)p[1].y - p[0].y))};
  // The block grows with the slope. If point 1 goes from (2000, 0) to (4000, -1000), the length
  // doubles, point 2 lands on (2000, 0) and the distance of 250 to point 3 becomes 500.
  const double r = dist * L2 / L;
  p[3] = POINT{PhysicsCoord(p[2].x + r * std::cos(a + rel)), PhysicsCoord(p[2].y - r * std::sin(a + rel))};
  // Below the slope line after the turn: mirrored through its foot.
  const POINT f = SlopeFoot(p[3], p);
  if (p[3].y > f.y) p[3] = Offset(f, (long long)f.x - p[3].x, (long long)f.y - p[3].y);
}
