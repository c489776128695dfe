/*
 * Draws a hook as a straight shank and a three-quarter circle, both derived from the length of one
 * segment, and hit-tests the same shape. Draw and HitTest work out the curl separately, so a
 * change to its proportions must be made in both.
 */
#include "objects/physics/hook.h"

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/physicscoord.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Hook, CDrawObject_Basic_PureLine)

CDrawObject_Physics_Mechanics_Hook::CDrawObject_Physics_Mechanics_Hook() : CDrawObject_Basic_PureLine(2, 0, 800) {}

int CDrawObject_Physics_Mechanics_Hook::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Hook; }

BOOL CDrawObject_Physics_Mechanics_Hook::HitTest(int x, int y) const {
  if (CDrawObject_Basic_PureLine::HitTest(x, y)) return TRUE;
  if (!HasDefinedPoints() || m_nPointCount < 2) return FALSE;
  const POINT* p = m_pPoints;
  const double l = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  // The radius is a quarter of the length plus half the line's width, in document units before
  // conversion: the default 800 gives 200 plus the half width. The hollow inside the curl counts
  // as hit too.
  const double r = ToPixelsF(l / 4 + m_LineStyle.m_nWidth / 2.0);
  CRect rc;
  GetRect(rc);
  // The curl's centre lies three quarters of the way down the shank.
  const CPoint c = DocToCanvasPoint(PhysicsCoord(rc.left + (double)p[0].x / 4 + 3.0 * p[1].x / 4),
                                    PhysicsCoord(rc.top + (double)p[0].y / 4 + 3.0 * p[1].y / 4));
  return Distance(x, y, c.x, c.y) <= r + 4;
}

void CDrawObject_Physics_Mechanics_Hook::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const int l = PhysicsCoord(Distance(d[0].x, d[0].y, d[1].x, d[1].y));
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  g->DrawLine(pen.Get(), 0, 0, l / 2, 0);
  // With l = 80 the circle has its centre at x = 60 and radius 20. The arc starts at its top,
  // passes point 1 and ends at x = 40, where the shank stops.
  g->DrawArc(pen.Get(), l / 2, -l / 4, l / 2, l / 2, 270.0f, 270.0f);
}

int CDrawObject_Physics_Mechanics_Hook::SetPropertyData(int nPageType, void* pPage) {
  CDrawObject_Basic_PureLine::SetPropertyData(nPageType, pPage);
  return 1;
}
