// The point on a line, the midpoint and the crossing of two lines.
#include "objects/constructions/linepoints.h"

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "objects/constructions/linesource.h"

// Places point marks on lines: a point that divides a line, a midpoint and a crossing. Recompute
// works from the lines' stored ends and, through CentreMarkOn, anchors the mark in a line's frame;
// MoveHandle works from the working ends and, through MoveMarkTo, changes the mark's working
// points. A line that cannot be read leaves the mark where it is. The crossing also records
// failure in m_bNoResult, while its drawing and hit tests ask IsShown first.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Point, CDrawObject_Basic_Point)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Center, CDrawObject_Basic_Point)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line2_Point, CDrawObject_Basic_Point)

namespace {

// The mark's centre (point 0) put on the document point c, in the line's frame.
void CentreMarkOn(CGeometryObject* pMark, const CGeometryObject* pLine, const POINT& c) {
  // Stored points are relative to the rectangle, so its corner goes to c less point 0: with point
  // 0 at (50, 50) and c at (1000, 800) the corner is (950, 750).
  AnchorInParentFrame(pMark, pLine, ClampGeometryCoord((long long)c.x - pMark->m_pPoints[0].x),
                      ClampGeometryCoord((long long)c.y - pMark->m_pPoints[0].y));
  pMark->MakeAbsolutePoints();
}

// Working point 0 moved to c, point 1 keeping its horizontal offset at the same height.
void MoveMarkTo(CGeometryObject* pMark, const POINT& c) {
  POINT* w = pMark->m_pWorkPoints;
  // Read before w[0] is overwritten, or the offset would be measured from the new centre. With
  // w[0].x 100, w[1].x 150 and c (300, 400), point 1 lands on (350, 400).
  const LONG nOffset = w[1].x - w[0].x;
  w[0] = c;
  w[1] = POINT{ClampGeometryCoord((long long)c.x + nOffset), c.y};
}

}  // namespace

// ---- Point on a line ----

CDrawObject_Geometry_Line_Point::CDrawObject_Geometry_Line_Point() = default;

int CDrawObject_Geometry_Line_Point::GetObjectType() const { return ObjectTypeId::Geometry_Line_Point; }

int CDrawObject_Geometry_Line_Point::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

void CDrawObject_Geometry_Line_Point::Recompute() {
  tagLineSource l;
  if (m_nPointCount < 2 || !ReadLineSource(this, false, &l)) return;
  CRect rc;
  GetRect(rc);
  POINT p;
  // The rectangle's corner serves as the position to project; CentreMarkOn then replaces it with
  // one that has point 0 on the line.
  PointOnLineByAxis(&p, rc.left, rc.top, l.m_a.x, l.m_a.y, l.m_b.x, l.m_b.y);
  CentreMarkOn(this, l.m_pLine, p);
}

void CDrawObject_Geometry_Line_Point::MoveHandle(CDragState&, int dx, int dy) {
  tagLineSource now;
  if (m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadLineSource(this, true, &now)) return;
  POINT p;
  // Dragged itself, the point takes the drag from its working position and is put back on the
  // line; otherwise dx and dy are ignored and only the line's change counts.
  if (GetDragSubject() == this) {
    const POINT* w = m_pWorkPoints;
    PointOnLineByAxis(&p, ClampGeometryCoord((long long)w[0].x + dx), ClampGeometryCoord((long long)w[0].y + dy),
                      now.m_a.x, now.m_a.y, now.m_b.x, now.m_b.y);
    MoveMarkTo(this, p);
    return;
  }
  // The ratio in which the point divided the line before, on the line's longer axis; at
  // one of the line's ends, or on a line of no length, there is none and the point stays.
  tagLineSource old;
  if (!ReadLineSource(this, false, &old)) return;
  CRect rc;
  GetRect(rc);
  // The old position comes from the stored rectangle and points, as old does, so the ratio does
  // not depend on working points already moved in this drag.
  const POINT q{rc.left + m_pPoints[0].x, rc.top + m_pPoints[0].y};
  const bool bY = IsSteep(old.m_a, old.m_b);
  double u = 0;
  // Line ends at x 0 and 400 with the point at 300 give u = -300 / -100 = 3; when the second end
  // moves to 800, the point goes to (3 * 800 + 0) / 4 = 600.
  if (!SafeRatio((double)AxisOf(old.m_a, bY) - AxisOf(q, bY), (double)AxisOf(q, bY) - AxisOf(old.m_b, bY), &u) ||
      !DivideByRatio(now.m_a, now.m_b, u, &p))
    return;
  MoveMarkTo(this, p);
}

// ---- Midpoint ----

CDrawObject_Geometry_Line_Center::CDrawObject_Geometry_Line_Center() = default;

int CDrawObject_Geometry_Line_Center::GetObjectType() const { return ObjectTypeId::Geometry_Line_Center; }

void CDrawObject_Geometry_Line_Center::Recompute() {
  tagLineSource l;
  if (m_nPointCount < 2 || !ReadLineSource(this, false, &l)) return;
  CentreMarkOn(this, l.m_pLine, MidPoint(l.m_a.x, l.m_a.y, l.m_b.x, l.m_b.y));
}

void CDrawObject_Geometry_Line_Center::MoveHandle(CDragState&, int, int) {
  tagLineSource l;
  // The midpoint is taken from the line's working ends, so these must be up to date before this
  // call.
  if (GetDragSubject() == this || m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadLineSource(this, true, &l))
    return;
  MoveMarkTo(this, MidPoint(l.m_a.x, l.m_a.y, l.m_b.x, l.m_b.y));
}

// ---- Crossing of two lines ----

CDrawObject_Geometry_Line2_Point::CDrawObject_Geometry_Line2_Point() = default;

CDrawObject_Geometry_Line2_Point::CDrawObject_Geometry_Line2_Point(int nPointCount, int nSize)
    : TConstructionResult(nPointCount, nSize) {}

int CDrawObject_Geometry_Line2_Point::GetObjectType() const { return ObjectTypeId::Geometry_Line2_Point; }

bool CDrawObject_Geometry_Line2_Point::Crossing(bool bWorking, POINT* pOut) const {
  tagLineSource a, b;
  // The last argument skips one line, so b is the second line among the sources, whatever other
  // sources stand between them.
  if (!ReadLineSource(this, bWorking, &a) || !ReadLineSource(this, bWorking, &b, 1)) return false;
  return IntersectLines(pOut, a.m_a.x, a.m_a.y, a.m_b.x, a.m_b.y, b.m_a.x, b.m_a.y, b.m_b.x, b.m_b.y);
}

void CDrawObject_Geometry_Line2_Point::Recompute() {
  POINT x;
  if (m_nPointCount < 2) return;
  m_bNoResult = !Crossing(false, &x);
  // Source 0 exists here, because Crossing succeeds only after finding two lines in the source
  // list.
  if (!m_bNoResult) CentreMarkOn(this, CGeometryConstruction::SourceOf(this, 0), x);
}

void CDrawObject_Geometry_Line2_Point::MoveHandle(CDragState&, int, int) {
  if (GetDragSubject() == this || m_pWorkPoints == nullptr || m_nPointCount < 2) return;
  POINT x;
  // Set on each change, so a mark that lost its crossing recovers as soon as the working ends
  // cross again.
  m_bNoResult = !Crossing(true, &x);
  if (!m_bNoResult) MoveMarkTo(this, x);
}

void CDrawObject_Geometry_Line2_Point::Render(Gdiplus::Graphics* pGraphics) {
  if (IsShown()) CDrawObject_Basic_Point::Render(pGraphics);
}

void CDrawObject_Geometry_Line2_Point::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  if (IsShown()) CDrawObject_Basic_Point::Draw(pGraphics, nFlags);
}

bool CDrawObject_Geometry_Line2_Point::IsShown() const {
  POINT x;
  // Tests the stored ends afresh instead of reading m_bNoResult, which may reflect working ends.
  // Derived marks override this to change when they are drawn and hit.
  return Crossing(false, &x);
}

BOOL CDrawObject_Geometry_Line2_Point::HitTest(int x, int y) const {
  return IsShown() && CDrawObject_Basic_Point::HitTest(x, y);
}

int CDrawObject_Geometry_Line2_Point::HitTestHandle(int x, int y) {
  return IsShown() ? CDrawObject_Basic_Point::HitTestHandle(x, y) : DRAG_HANDLE_NONE;
}
