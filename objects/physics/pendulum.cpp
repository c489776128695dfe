/*
 * Draws a pendulum and a spring balance along the segment from point 0 to point 1 and answers hits
 * on them. Both Draw methods work in a local frame with point 0 at the origin and the segment on
 * the x axis. The pendulum stores its bob's centre as point 2 and takes the radius from the rest
 * of the segment, so a drag has to keep that point on it. The balance derives its parts from an
 * eighth of the length.
 */
#include "objects/physics/pendulum.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Pendulum, CDrawObject_LineShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_SpringBalance, CDrawObject_LineShapeObject)

namespace {

// Beyond this length in pixels the balance's scale is left out.
constexpr double kBalanceMaxLength = 1 << 14;

double PointDistance(const POINT& a, const POINT& b) { return Distance(a.x, a.y, b.x, b.y); }

}  // namespace

// ---- The pendulum ----

CDrawObject_Physics_Mechanics_Pendulum::CDrawObject_Physics_Mechanics_Pendulum()
    : CDrawObject_LineShapeObject(3, 0, 2000) {
  // The bob's centre lies three quarters of the way down, which leaves a radius of 500.
  m_pPoints[2] = m_pWorkPoints[2] = POINT{0, 1500};
}

int CDrawObject_Physics_Mechanics_Pendulum::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Pendulum; }

BOOL CDrawObject_Physics_Mechanics_Pendulum::CanRotate() const { return FALSE; }

BOOL CDrawObject_Physics_Mechanics_Pendulum::HitTest(int x, int y) const {
  if (CDrawObject_LineShapeObject::HitTest(x, y)) return TRUE;
  if (!HasDefinedPoints() || m_nPointCount < 3) return FALSE;
  CRect rc;
  GetRect(rc);
  // Stored points are relative to the object's rectangle, so its corner is added before the
  // conversion.
  const CPoint p1 = DocToCanvasPoint(m_pPoints[1].x + rc.left, m_pPoints[1].y + rc.top);
  const CPoint p2 = DocToCanvasPoint(m_pPoints[2].x + rc.left, m_pPoints[2].y + rc.top);
  return Distance(x, y, p1.x, p1.y) <= Distance(p1.x, p1.y, p2.x, p2.y);
}

void CDrawObject_Physics_Mechanics_Pendulum::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 3) return;
  // The radius is what remains beyond the bob's centre: L = 200 and h = 150 give a circle from 100
  // to 200, its far edge on point 1.
  const int L = PhysicsCoord(PointDistance(d[0], d[1])), h = PhysicsCoord(PointDistance(d[0], d[2])), r = L - h;
  CStylePen pen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  if (brush.Get() != nullptr) g->FillEllipse(brush.Get(), h - r, -r, 2 * r, 2 * r);
  if (pen.Get() != nullptr) {
    g->DrawLine(pen.Get(), 0, 0, h, 0);
    g->DrawEllipse(pen.Get(), h - r, -r, 2 * r, 2 * r);
  }
}

void CDrawObject_Physics_Mechanics_Pendulum::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* p = m_pWorkPoints;
  if (drag.m_nHandle == 2) {
    const POINT moved{p[2].x + dx, p[2].y + dy};
    // On a segment of no length there is no line to slide on: the bob stays.
    if (p[0].x == p[1].x && p[0].y == p[1].y) return;
    FootOfPerpendicular(&p[2], moved.x, moved.y, p[0].x, p[0].y, p[1].x, p[1].y);
    const double L = PointDistance(p[0], p[1]);
    // A foot nearer the pivot than the middle goes to the middle, where the bob's edge just
    // reaches the pivot. With L = 100, a foot at 30 becomes 50, and one at 110 becomes 100 by the
    // next line.
    if (L < 2 * PointDistance(p[2], p[1])) p[2] = MidPoint(p[0].x, p[0].y, p[1].x, p[1].y);
    if (L < PointDistance(p[0], p[2])) p[2] = p[1];
    return;
  }
  const double L = PointDistance(p[0], p[1]);
  // The share must be taken before the base method moves the ends; -1 marks a segment of no
  // length, for which the centre is not recomputed. A share of 0.75 on a segment stretched to 2400
  // puts the centre at 1800.
  const double ratio = L > 0 ? PointDistance(p[0], p[2]) / L : -1;
  CDrawObject_LineShapeObject::MoveHandle(drag, dx, dy);
  if (ratio < 0 || (drag.m_nHandle != 0 && drag.m_nHandle != 1)) return;
  p[2] = POINT{PhysicsCoord(p[0].x + ratio * ((double)p[1].x - p[0].x)),
               PhysicsCoord(p[0].y + ratio * ((double)p[1].y - p[0].y))};
}

// ---- The spring balance ----

CDrawObject_Physics_Mechanics_SpringBalance::CDrawObject_Physics_Mechanics_SpringBalance()
    : CDrawObject_LineShapeObject(2, 0, 2000) {}

int CDrawObject_Physics_Mechanics_SpringBalance::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_SpringBalance;
}

BOOL CDrawObject_Physics_Mechanics_SpringBalance::CanRotate() const { return FALSE; }

BOOL CDrawObject_Physics_Mechanics_SpringBalance::HitTest(int x, int y) const {
  if (CDrawObject_LineShapeObject::HitTest(x, y)) return TRUE;
  double lx = 0, ly = 0, l = 0;
  // Draw paints nothing beyond this limit, so only the segment itself is hit there.
  if (!MechanicsSegmentFrame(this, x, y, &lx, &ly, &l) || l > kBalanceMaxLength) return FALSE;
  const int c = (int)(l / 8), f = (int)l;
  if (lx >= c && lx < f - 2 * c && ly >= -c && ly < c) return TRUE;
  return MechanicsInEllipse(lx, ly, 0, -c / 4, c / 2, c / 4) || MechanicsInEllipse(lx, ly, f - c, -c / 2, f, c / 2);
}

void CDrawObject_Physics_Mechanics_SpringBalance::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  const double l = PointDistance(d[0], d[1]);
  if (l > kBalanceMaxLength) return;
  // An eighth of the length is the unit: l = 160 gives c = 20, the ring from 0 to about 13, the
  // body from 20 to 120, the shaft to 140 and the hook to 160.
  const int c = (int)(l / 8);
  const double b = l - 2 * c, t = (b + l) / 2;
  CStylePen stylePen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  Gdiplus::Pen* pen = stylePen.Get();
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  const Gdiplus::RectF body((float)c, (float)-c, (float)(b - c), (float)(2 * c));
  if (brush.Get() != nullptr) g->FillRectangle(brush.Get(), body);
  if (pen == nullptr) return;
  const float cf = (float)c, hook = (float)((l - b) / 2);
  g->DrawLine(pen, 2 * cf / 3, 0.0f, cf, 0.0f);
  g->DrawEllipse(pen, 0.0f, -cf / 3, 2 * cf / 3, 2 * cf / 3);
  g->DrawLine(pen, (float)b, 0.0f, (float)t, 0.0f);
  // The arc starts where the shaft ends and stops after three quarters of a turn, which leaves the
  // hook open.
  g->DrawArc(pen, (float)t, -hook / 2, hook, hook, 180.0f, 270.0f);
  g->DrawRectangle(pen, body);
  if (g_bDragFeedback) return;
  // The scale in device pixels: a major tick every 15, four minor ticks between.
  const int n = (int)((b - c) / 15), x0 = c + 6;
  int nLast = 0;
  for (int k = 0; k <= n; ++k) {
    const int xk = x0 + 15 * k;
    // Ticks of both kinds stop before b - 3. With c = 20 and b = 120 the major ones run from 26 to
    // 116, and the last gets no minor ticks, since 116 is not below 114.
    if (xk - 3 < b - 6) {
      g->DrawLine(pen, xk, -2 * c / 3, xk, 2 * c / 3);
      nLast = xk;
    }
    for (int i = 1; i <= 4 && xk + 3 * (i - 1) < b - 6; ++i) {
      g->DrawLine(pen, xk + 3 * i, -c / 3, xk + 3 * i, c / 3);
      nLast = xk + 3 * i;
    }
  }
  g->DrawLine(pen, x0, -c / 6, nLast, -c / 6);
  g->DrawLine(pen, x0, c / 6, nLast, c / 6);
}
