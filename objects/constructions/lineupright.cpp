// The perpendicular from a point, the perpendicular placed by a click and the perpendicular
// bisector.
#include "objects/constructions/lineupright.h"

#include <cmath>
#include <utility>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "objects/constructions/linesource.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point_Line_Upright, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Upright, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Upright_Deuce, CDrawObject_Basic_Line_NoHotActor)

namespace {

// The diagonal of the 2 mm square of the right-angle mark.
constexpr double kMarkDiagonal = 282.842712474619;

// The perpendicular from p onto the line a-b: from p to the foot, or the 20 mm segment
// centred on the foot when p lies within 3 mm of it; u is the unit vector across the line and
// bPointSide whether p lies on u's side.
struct tagUpright {
  POINT m_e[2];
  POINT m_f;
  DPOINT m_u;
  bool m_bPointSide;
};

tagUpright LayUpright(const POINT& p, const POINT& a, const POINT& b) {
  tagUpright r;
  FootOfPerpendicular(&r.m_f, p.x, p.y, a.x, a.y, b.x, b.y);
  r.m_u = AcrossLine(a, b);
  r.m_bPointSide = ((double)p.x - r.m_f.x) * r.m_u.x + ((double)p.y - r.m_f.y) * r.m_u.y >= 0;
  r.m_e[0] = OffsetAlong(r.m_f, r.m_u, 1000);
  r.m_e[1] = OffsetAlong(r.m_f, r.m_u, -1000);
  POINT near0 = OffsetAlong(r.m_f, r.m_u, 300), near1 = OffsetAlong(r.m_f, r.m_u, -300);
  const bool bY = IsSteep(r.m_e[0], r.m_e[1]);
  if (AxisOf(r.m_e[0], bY) > AxisOf(r.m_e[1], bY)) {
    std::swap(r.m_e[0], r.m_e[1]);
    std::swap(near0, near1);
  }
  if (AxisOf(p, bY) < AxisOf(near0, bY)) {
    r.m_e[0] = p;
    r.m_e[1] = r.m_f;
  } else if (AxisOf(p, bY) > AxisOf(near1, bY)) {
    r.m_e[0] = r.m_f;
    r.m_e[1] = p;
  }
  return r;
}

// The direction of u (y up).
double DirectionOf(const DPOINT& u) { return AngleOfVector(u.x, -u.y); }

// The unit vector of the direction.
DPOINT UnitOf(double a) { return DPOINT{std::cos(a), -std::sin(a)}; }

// The foot of p on the line through f in direction u.
POINT SlideOnto(const POINT& p, const POINT& f, const DPOINT& u) { return ProjectOnDirection(p, f, u); }

// The working point moved by the drag.
POINT Dragged(const POINT& p, int dx, int dy) {
  return POINT{ClampGeometryCoord((long long)p.x + dx), ClampGeometryCoord((long long)p.y + dy)};
}

// The dragged end (handle 0 or 1) slid along the perpendicular to the line through the foot of
// end 0.
void SlideAcross(CDragState& drag, POINT* w, const tagLineSource& line, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h != 0 && h != 1) return;
  POINT f;
  FootOfPerpendicular(&f, w[0].x, w[0].y, line.m_a.x, line.m_a.y, line.m_b.x, line.m_b.y);
  w[h] = SlideOnto(Dragged(w[h], dx, dy), f, AcrossLine(line.m_a, line.m_b));
}

// Point i of the object in document coordinates, from its rectangle and stored points.
POINT StoredAt(const CGeometryObject* p, int i) {
  CRect rc;
  p->GetRect(rc);
  return POINT{ClampGeometryCoord((long long)rc.left + p->m_pPoints[i].x),
               ClampGeometryCoord((long long)rc.top + p->m_pPoints[i].y)};
}

}  // namespace

// ---- From a point ----

CDrawObject_Geometry_Point_Line_Upright::CDrawObject_Geometry_Point_Line_Upright()
    : CDrawObject_Basic_Line_NoHotActor(4, 4000, 0) {}

int CDrawObject_Geometry_Point_Line_Upright::GetObjectType() const { return ObjectTypeId::Geometry_Point_Line_Upright; }

void CDrawObject_Geometry_Point_Line_Upright::Recompute() {
  tagLineSource l;
  POINT p;
  if (m_nPointCount < 4 || !ReadLineSource(this, false, &l) || !ReadPointSource(this, false, &p)) return;
  const tagUpright r = LayUpright(p, l.m_a, l.m_b);
  // The mark's far corner lies between the perpendicular's half on the point's side and the
  // line.
  const double t = DirectionOf(r.m_u);
  const double j = r.m_bPointSide ? t - kPi / 4 : t - 3 * kPi / 4;
  const POINT pts[4] = {r.m_e[0], r.m_e[1], r.m_f, OffsetAlong(r.m_f, UnitOf(j), kMarkDiagonal)};
  PlaceInParentFrame(this, l.m_pLine, pts);
}

int CDrawObject_Geometry_Point_Line_Upright::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < 4) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(3);
    (*pHandles)[0] = CPoint(m_pPoints[0]);
    (*pHandles)[1] = CPoint(m_pPoints[1]);
    (*pHandles)[2] = CPoint(m_pPoints[3]);
  }
  return 3;
}

void CDrawObject_Geometry_Point_Line_Upright::MoveHandle(CDragState& drag, int dx, int dy) {
  tagLineSource old, now;
  POINT* w = m_pWorkPoints;
  if (w == nullptr || m_nPointCount < 4 || !ReadLineSource(this, false, &old)) return;
  if (GetDragSubject() == this) {
    const int h = drag.m_nHandle;
    const DPOINT u = AcrossLine(old.m_a, old.m_b);
    if (h == 0 || h == 1) {
      w[h] = SlideOnto(Dragged(w[h], dx, dy), w[2], u);
    } else if (h == 2) {
      // Onto the nearer of the two diagonals through the foot: the mark goes into the angle
      // the corner was dragged into.
      const double a = AngleOfLine(old.m_a.x, old.m_a.y, old.m_b.x, old.m_b.y);
      const POINT to = Dragged(w[3], dx, dy);
      const POINT d1 = SlideOnto(to, w[2], UnitOf(a + kPi / 4));
      const POINT d2 = SlideOnto(to, w[2], UnitOf(a + 3 * kPi / 4));
      w[3] = Distance(to.x, to.y, d1.x, d1.y) <= Distance(to.x, to.y, d2.x, d2.y) ? d1 : d2;
    }
    return;
  }
  POINT p0, p1;
  if (!ReadLineSource(this, true, &now) || !ReadPointSource(this, false, &p0) || !ReadPointSource(this, true, &p1))
    return;
  const POINT f0 = StoredAt(this, 2), d0 = StoredAt(this, 3);
  POINT f1;
  FootOfPerpendicular(&f1, p1.x, p1.y, now.m_a.x, now.m_a.y, now.m_b.x, now.m_b.y);
  const DPOINT u0 = AcrossLine(old.m_a, old.m_b), u1 = AcrossLine(now.m_a, now.m_b);
  // The mark keeps its length and its turn from the direction foot to point (across the line
  // when the point is on it).
  const double ref0 = (p0.x == f0.x && p0.y == f0.y) ? DirectionOf(u0) : AngleOfLine(f0.x, f0.y, p0.x, p0.y);
  const double ref1 = (p1.x == f1.x && p1.y == f1.y) ? DirectionOf(u1) : AngleOfLine(f1.x, f1.y, p1.x, p1.y);
  const double turn = NormalizeAngle(AngleOfLine(f0.x, f0.y, d0.x, d0.y) - ref0, 0);
  const double diagonal = Distance(f0.x, f0.y, d0.x, d0.y);
  w[2] = f1;
  w[3] = OffsetAlong(f1, UnitOf(ref1 + turn), diagonal);
  // An end at the foot stays at the foot; another keeps the ratio in which it divides the
  // point and the foot, or, with no such ratio, its distance and side from the foot.
  const bool bY = m_nWidth < m_nHeight;
  for (int i = 0; i < 2; ++i) {
    const POINT e = StoredAt(this, i);
    if (e.x == f0.x && e.y == f0.y) {
      w[i] = f1;
      continue;
    }
    double r = 0;
    POINT q;
    if (SafeRatio((double)AxisOf(e, bY) - AxisOf(p0, bY), (double)AxisOf(f0, bY) - AxisOf(e, bY), &r) &&
        DivideByRatio(p1, f1, r, &q)) {
      w[i] = q;
      continue;
    }
    const double side = ((double)e.x - f0.x) * u0.x + ((double)e.y - f0.y) * u0.y >= 0 ? 1.0 : -1.0;
    w[i] = OffsetAlong(f1, u1, side * Distance(e.x, e.y, f0.x, f0.y));
  }
}

void CDrawObject_Geometry_Point_Line_Upright::MarkCorners(const POINT& f, const POINT& d, bool bUpright, POINT* pFirst,
                                                          POINT* pSecond) {
  if (bUpright) {
    *pFirst = POINT{f.x, d.y};
    *pSecond = POINT{d.x, f.y};
    return;
  }
  const POINT m = MidPoint(f.x, f.y, d.x, d.y);
  *pFirst = RotatePoint(d.x, d.y, m.x, m.y, -kPi / 2);
  *pSecond = RotatePoint(d.x, d.y, m.x, m.y, kPi / 2);
}

void CDrawObject_Geometry_Point_Line_Upright::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CDrawObject_Basic_Line_NoHotActor::Draw(pGraphics, pPoints);
  const bool bUpright = m_pPoints[0].x == m_pPoints[1].x || m_pPoints[0].y == m_pPoints[1].y;
  POINT c1, c2;
  MarkCorners(pPoints[2], pPoints[3], bUpright, &c1, &c2);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  pGraphics->DrawLine(pen.Get(), c1.x, c1.y, pPoints[3].x, pPoints[3].y);
  pGraphics->DrawLine(pen.Get(), pPoints[3].x, pPoints[3].y, c2.x, c2.y);
}

BOOL CDrawObject_Geometry_Point_Line_Upright::HitTest(int x, int y) const {
  if (CDrawObject_Basic_Line_NoHotActor::HitTest(x, y)) return TRUE;
  if (!HasDefinedPoints() || m_nPointCount < 4) return FALSE;
  CPoint f = DocToCanvasPoint(StoredAt(this, 2).x, StoredAt(this, 2).y);
  CPoint d = DocToCanvasPoint(StoredAt(this, 3).x, StoredAt(this, 3).y);
  // A mark a few pixels across is still found: the corners are pushed apart.
  if (std::abs(d.x - f.x) < 2) d.x = f.x + (d.x >= f.x ? 2 : -2);
  if (std::abs(d.y - f.y) < 2) d.y = f.y + (d.y >= f.y ? 2 : -2);
  const bool bUpright = m_pPoints[0].x == m_pPoints[1].x || m_pPoints[0].y == m_pPoints[1].y;
  POINT c1, c2;
  MarkCorners(f, d, bUpright, &c1, &c2);
  const Gdiplus::Point quad[4] = {Gdiplus::Point(f.x, f.y), Gdiplus::Point(c1.x, c1.y), Gdiplus::Point(d.x, d.y),
                                  Gdiplus::Point(c2.x, c2.y)};
  Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
  path.AddPolygon(quad, 4);
  return path.IsVisible(x, y) ? TRUE : FALSE;
}

// ---- Placed by a click ----

CDrawObject_Geometry_Line_Upright::CDrawObject_Geometry_Line_Upright()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Line_Upright::GetObjectType() const { return ObjectTypeId::Geometry_Line_Upright; }

BOOL CDrawObject_Geometry_Line_Upright::CanMove() const { return TRUE; }

void CDrawObject_Geometry_Line_Upright::Recompute() {
  tagLineSource l;
  if (m_nPointCount < 2 || !ReadLineSource(this, false, &l)) return;
  CRect rc;
  GetRect(rc);
  const tagUpright r = LayUpright(POINT{rc.left, rc.top}, l.m_a, l.m_b);
  PlaceInParentFrame(this, l.m_pLine, r.m_e);
}

void CDrawObject_Geometry_Line_Upright::MoveHandle(CDragState& drag, int dx, int dy) {
  tagLineSource old, now;
  POINT* w = m_pWorkPoints;
  if (w == nullptr || m_nPointCount < 2 || !ReadLineSource(this, true, &now)) return;
  if (GetDragSubject() == this) {
    SlideAcross(drag, w, now, dx, dy);
    return;
  }
  if (!ReadLineSource(this, false, &old)) return;
  // An end standing on the line stays on it, at its foot on the moved line.
  for (int i = 0; i < 2; ++i) {
    const POINT e = StoredAt(this, i);
    if (DistanceToLine(e.x, e.y, old.m_a.x, old.m_a.y, old.m_b.x, old.m_b.y) > 1.0) continue;
    FootOfPerpendicular(&w[i], e.x, e.y, now.m_a.x, now.m_a.y, now.m_b.x, now.m_b.y);
  }
}

// ---- Perpendicular bisector ----

CDrawObject_Geometry_Line_Upright_Deuce::CDrawObject_Geometry_Line_Upright_Deuce()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Line_Upright_Deuce::GetObjectType() const { return ObjectTypeId::Geometry_Line_Upright_Deuce; }

void CDrawObject_Geometry_Line_Upright_Deuce::Recompute() {
  tagLineSource l;
  if (m_nPointCount < 2 || !ReadLineSource(this, false, &l)) return;
  const POINT m = MidPoint(l.m_a.x, l.m_a.y, l.m_b.x, l.m_b.y);
  const double h = Distance(l.m_a.x, l.m_a.y, l.m_b.x, l.m_b.y) * 0.5;
  const DPOINT u = AcrossLine(l.m_a, l.m_b);
  const POINT pts[2] = {OffsetAlong(m, u, h), OffsetAlong(m, u, -h)};
  PlaceInParentFrame(this, l.m_pLine, pts);
}

void CDrawObject_Geometry_Line_Upright_Deuce::DragBy(CDragState& drag, int dx, int dy) {
  if (drag.m_nHandle == DRAG_HANDLE_MOVE && GetDragSubject() == this) return;
  CDrawObject_Basic_Line_NoHotActor::DragBy(drag, dx, dy);
}

void CDrawObject_Geometry_Line_Upright_Deuce::MoveHandle(CDragState& drag, int dx, int dy) {
  tagLineSource old, now;
  POINT* w = m_pWorkPoints;
  if (w == nullptr || m_nPointCount < 2 || !ReadLineSource(this, true, &now)) return;
  if (GetDragSubject() == this) {
    SlideAcross(drag, w, now, dx, dy);
    return;
  }
  if (!ReadLineSource(this, false, &old)) return;
  // Each end keeps its side of the line and its distance from the midpoint, scaled with the
  // line's length; a line that had no length gives no scale and the bisector stays.
  const double len0 = Distance(old.m_a.x, old.m_a.y, old.m_b.x, old.m_b.y);
  const double len1 = Distance(now.m_a.x, now.m_a.y, now.m_b.x, now.m_b.y);
  double scale = 0;
  if (!SafeRatio(len1, len0, &scale)) return;
  const double t = NormalizeAngle(AngleOfLine(old.m_a.x, old.m_a.y, old.m_b.x, old.m_b.y) + kPi / 2, 1);
  const double phi = AngleOfLine(now.m_a.x, now.m_a.y, now.m_b.x, now.m_b.y);
  const POINT m0 = MidPoint(old.m_a.x, old.m_a.y, old.m_b.x, old.m_b.y);
  const POINT m1 = MidPoint(now.m_a.x, now.m_a.y, now.m_b.x, now.m_b.y);
  for (int i = 0; i < 2; ++i) {
    const POINT e = StoredAt(this, i);
    const double a = AngleOfLine(m0.x, m0.y, e.x, e.y);
    const double nearUp = std::fabs(NormalizeAngle(a - t, 0)), nearDown = std::fabs(NormalizeAngle(a - t - kPi, 0));
    const double side = nearUp <= nearDown ? kPi / 2 : -kPi / 2;
    w[i] = OffsetAlong(m1, UnitOf(phi + side), Distance(e.x, e.y, m0.x, m0.y) * scale);
  }
}
