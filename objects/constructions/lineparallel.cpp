// The parallel through a point and the parallel placed by a click.
#include "objects/constructions/lineparallel.h"

#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/constructionframe.h"
#include "objects/constructions/linesource.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Point_Line_Parallel, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Parallel, CDrawObject_Basic_Line_NoHotActor)

namespace {

// The copy takes the line's relative points and size, its rectangle's centre on c, in the
// line's frame.
void CopyLineCentredOn(CGeometryObject* pCopy, const CGeometryObject* pLine, const POINT& c) {
  pCopy->m_pPoints[0] = pLine->m_pPoints[0];
  pCopy->m_pPoints[1] = pLine->m_pPoints[1];
  pCopy->m_nWidth = pLine->m_nWidth;
  pCopy->m_nHeight = pLine->m_nHeight;
  AnchorInParentFrame(pCopy, pLine, ClampGeometryCoord((long long)c.x - pLine->m_nWidth / 2),
                      ClampGeometryCoord((long long)c.y - pLine->m_nHeight / 2));
  pCopy->MakeAbsolutePoints();
}

// The working end moved by the drag, slid along the copy itself.
void SlideEnd(CDragState& drag, CGeometryObject* pCopy, int dx, int dy) {
  const int h = drag.m_nHandle;
  POINT* w = pCopy->m_pWorkPoints;
  if (h == 0 || h == 1) SlidePointAlongLine(&w[h], w[0].x, w[0].y, w[1].x, w[1].y, dx, dy);
}

POINT StoredEnd(const CGeometryObject* p, int i) {
  CRect rc;
  p->GetRect(rc);
  return POINT{ClampGeometryCoord((long long)rc.left + p->m_pPoints[i].x),
               ClampGeometryCoord((long long)rc.top + p->m_pPoints[i].y)};
}

// c + k (b - a) for the lengths k, each coordinate truncated.
POINT Along(const POINT& c, const POINT& a, const POINT& b, double k) {
  LONG x = c.x, y = c.y;
  TruncToCoord(c.x + k * ((double)b.x - a.x), &x);
  TruncToCoord(c.y + k * ((double)b.y - a.y), &y);
  return POINT{ClampGeometryCoord(x), ClampGeometryCoord(y)};
}

}  // namespace

// ---- Through a point ----

CDrawObject_Geometry_Point_Line_Parallel::CDrawObject_Geometry_Point_Line_Parallel()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Point_Line_Parallel::GetObjectType() const {
  return ObjectTypeId::Geometry_Point_Line_Parallel;
}

void CDrawObject_Geometry_Point_Line_Parallel::Recompute() {
  tagLineSource l;
  POINT p;
  if (m_nPointCount < 2 || !ReadLineSource(this, false, &l) || !ReadPointSource(this, false, &p)) return;
  CopyLineCentredOn(this, l.m_pLine, p);
}

void CDrawObject_Geometry_Point_Line_Parallel::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 2) return;
  if (GetDragSubject() == this) {
    SlideEnd(drag, this, dx, dy);
    return;
  }
  tagLineSource old, now;
  POINT p0, p1;
  if (!ReadLineSource(this, false, &old) || !ReadLineSource(this, true, &now) || !ReadPointSource(this, false, &p0) ||
      !ReadPointSource(this, true, &p1))
    return;
  // Q: the point of the moved line that divides it as the point divided the parallel.
  const POINT e0 = StoredEnd(this, 0), e1 = StoredEnd(this, 1);
  POINT q = now.m_b;
  if (p0.x != e1.x || p0.y != e1.y) {
    const bool bY = m_nWidth < m_nHeight;
    double j = 0;
    if (!SafeRatio((double)AxisOf(p0, bY) - AxisOf(e0, bY), (double)AxisOf(e1, bY) - AxisOf(p0, bY), &j) ||
        !DivideByRatio(now.m_a, now.m_b, j, &q))
      return;
  }
  // Its length keeps its ratio to the line's; a line that had no length gives none.
  double s = 0;
  if (!SafeRatio(Distance(e0.x, e0.y, e1.x, e1.y), Distance(old.m_a.x, old.m_a.y, old.m_b.x, old.m_b.y), &s)) return;
  m_pWorkPoints[0] = Along(p1, q, now.m_a, s);
  m_pWorkPoints[1] = Along(p1, q, now.m_b, s);
}

// ---- Placed by a click ----

CDrawObject_Geometry_Line_Parallel::CDrawObject_Geometry_Line_Parallel()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Line_Parallel::GetObjectType() const { return ObjectTypeId::Geometry_Line_Parallel; }

BOOL CDrawObject_Geometry_Line_Parallel::CanMove() const { return TRUE; }

void CDrawObject_Geometry_Line_Parallel::Recompute() {
  tagLineSource l;
  if (m_nPointCount < 2 || !ReadLineSource(this, false, &l)) return;
  CRect rc;
  GetRect(rc);
  CopyLineCentredOn(this, l.m_pLine, POINT{rc.left, rc.top});
}

void CDrawObject_Geometry_Line_Parallel::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  if (w == nullptr || m_nPointCount < 2) return;
  if (GetDragSubject() == this) {
    const int h = drag.m_nHandle;
    if (h != 0 && h != 1) return;
    const POINT to{ClampGeometryCoord((long long)w[h].x + dx), ClampGeometryCoord((long long)w[h].y + dy)};
    POINT f;
    FootOfPerpendicular(&f, to.x, to.y, w[0].x, w[0].y, w[1].x, w[1].y);
    w[h] = f;
    return;
  }
  tagLineSource now;
  if (!ReadLineSource(this, true, &now)) return;
  const double len = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
  const double phi = AngleOfLine(now.m_a.x, now.m_a.y, now.m_b.x, now.m_b.y);
  LONG x = w[1].x, y = w[1].y;
  if (TruncToCoord(w[0].x + len * std::cos(phi), &x) && TruncToCoord(w[0].y - len * std::sin(phi), &y))
    w[1] = POINT{ClampGeometryCoord(x), ClampGeometryCoord(y)};
}
