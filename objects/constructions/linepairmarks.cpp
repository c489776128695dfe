// The angle arc, the right-angle mark and the angle bisector at the crossing of two lines.
#include "objects/constructions/linepairmarks.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

// Places marks at the crossing of two source lines: an arc, a right-angle corner and a bisector.
// Point 0 is the crossing and point 1 the handle; the arc and the corner add points 2 and 3 on the
// two lines. Recompute builds these points from the click and MoveHandle keeps them up to date in
// the working points, both ending in SnapLinePairMark. While the lines do not cross, m_bNoResult
// is set, and the arc and the corner are then not drawn and offer no handle.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line2_Radian, CDrawObject_Geometry_Line2_Point)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line2_Radian_Upright, CDrawObject_Geometry_Line2_Radian)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line2_Angle_Bisector, CDrawObject_Basic_Line_NoHotActor)

namespace {

// The ends of the first two sources (lines), as stored or at their working points.
bool LinePairEnds(const CGeometryObject* pObject, bool bWork, POINT* pLines) {
  for (int i = 0; i < 2; ++i) {
    const CGeometryObject* p = CGeometryConstruction::SourceOf(pObject, i);
    if (p == nullptr || p->m_nPointCount < 2 || !p->HasDefinedPoints()) return false;
    // While following a change, the sources' new positions are in their working points, already in
    // document coordinates; otherwise the stored points need the rectangle's corner added.
    if (bWork) {
      if (p->m_pWorkPoints == nullptr) return false;
      pLines[2 * i] = p->m_pWorkPoints[0];
      pLines[2 * i + 1] = p->m_pWorkPoints[1];
    } else {
      CRect rc;
      p->GetRect(rc);
      for (int k = 0; k < 2; ++k) pLines[2 * i + k] = POINT{rc.left + p->m_pPoints[k].x, rc.top + p->m_pPoints[k].y};
    }
  }
  return true;
}

bool CrossingOf(const POINT* l, POINT* pX) {
  return IntersectLines(pX, l[0].x, l[0].y, l[1].x, l[1].y, l[2].x, l[2].y, l[3].x, l[3].y);
}

// The first computation of a mark of nCount points clicked at the rectangle's corner: its
// absolute points, false while the lines do not cross.
bool FirstMarkPoints(CGeometryObject* pObject, int nCount, bool bFeet, POINT* pPoints, POINT* pLines) {
  // Needs room for two points at least, and for four when nCount is 4; pLines takes the four line
  // ends in source order.
  POINT x;
  if (!LinePairEnds(pObject, false, pLines) || !CrossingOf(pLines, &x)) return false;
  CRect rc;
  pObject->GetRect(rc);
  pPoints[0] = x;
  pPoints[1] = POINT{rc.left, rc.top};
  SnapLinePairMark(pLines, pPoints, nCount, bFeet);
  return true;
}

// Following: the mark's own handle moved by the drag, or the crossing moved with the lines
// (the handle keeping its offset from it); then the handle snaps. False while the lines do
// not cross (the working points stay as they are).
bool FollowMark(CGeometryObject* pObject, int nCount, bool bFeet, int dx, int dy) {
  POINT* w = pObject->m_pWorkPoints;
  POINT lines[4], x;
  // These checks come before the first write, so a failure leaves the mark's working points
  // unchanged.
  if (w == nullptr || pObject->m_nPointCount < nCount || !LinePairEnds(pObject, true, lines) || !CrossingOf(lines, &x))
    return false;
  if (pObject->GetDragSubject() == pObject) {
    w[1].x = ClampGeometryCoord((long long)w[1].x + dx);
    w[1].y = ClampGeometryCoord((long long)w[1].y + dy);
  }
  // The shift uses the old crossing in w[0], so it must come before w[0] is replaced. With the
  // crossing going from (100,100) to (110,105), a handle at (130,100) goes to (140,105); unmoved
  // lines give no shift.
  w[1].x = ClampGeometryCoord((long long)w[1].x + x.x - w[0].x);
  w[1].y = ClampGeometryCoord((long long)w[1].y + x.y - w[0].y);
  w[0] = x;
  SnapLinePairMark(lines, w, nCount, bFeet);
  return true;
}

}  // namespace

// Turns the handle to the direction of its angle region and derives the other points from it, with
// p[0] and a rough p[1] already filled in. The distance from the crossing is taken first and kept,
// so snapping changes the handle's direction but not the size of the mark.
void SnapLinePairMark(const POINT* l, POINT* p, int nCount, bool bFeet) {
  const POINT x = p[0];
  const double rho = Distance(x.x, x.y, p[1].x, p[1].y);
  double r = AngleOfLine(x.x, x.y, p[1].x, p[1].y);
  double a = AngleOfLine(l[0].x, l[0].y, l[1].x, l[1].y);
  double b = AngleOfLine(l[2].x, l[2].y, l[3].x, l[3].y);
  // Receives all three angles by address; the steps below work with what it leaves in them, not
  // with the raw directions of the lines.
  PickAngleRegion(&a, &b, &r);
  p[1] = StepInDirection(x, rho, r);
  // The bisector passes arrays of two points, so nothing may be written past p[1] for it.
  if (nCount < 4) return;
  if (bFeet) {
    // The feet make the corner: with the lines along the axes through (0,0) and the handle at
    // (30,30), they are (30,0) and (0,30), which completes a square.
    FootOfPerpendicular(&p[2], p[1].x, p[1].y, l[0].x, l[0].y, l[1].x, l[1].y);
    FootOfPerpendicular(&p[3], p[1].x, p[1].y, l[2].x, l[2].y, l[3].x, l[3].y);
  } else {
    // Both arc ends lie at the handle's distance from the crossing, so Draw can take its radius
    // from point 1.
    p[2] = StepInDirection(x, rho, a);
    p[3] = StepInDirection(x, rho, b);
  }
}

// ---- The angle arc ----

CDrawObject_Geometry_Line2_Radian::CDrawObject_Geometry_Line2_Radian() : CDrawObject_Geometry_Line2_Point(4, 300) {}

int CDrawObject_Geometry_Line2_Radian::GetObjectType() const { return ObjectTypeId::Geometry_Line2_Radian; }

bool CDrawObject_Geometry_Line2_Radian::MarksFeet() const { return false; }

// Without a first source the mark counts as shown and the base class is not asked.
bool CDrawObject_Geometry_Line2_Radian::IsShown() const {
  return CGeometryConstruction::SourceOf(this, 0) == nullptr || CDrawObject_Geometry_Line2_Point::IsShown();
}

int CDrawObject_Geometry_Line2_Radian::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

// Stores the mark relative to the corner of its outline box, in the first source's frame. When the
// lines do not cross, the old points stay and the result is flagged as missing.
void CDrawObject_Geometry_Line2_Radian::Recompute() {
  POINT pts[4], lines[4];
  if (m_nPointCount < 4 || !FirstMarkPoints(this, 4, MarksFeet(), pts, lines)) {
    m_bNoResult = true;
    return;
  }
  m_bNoResult = false;
  // The stored points are still the old ones at this stage, so the new ones go into the working
  // points before the outline is measured.
  std::copy(pts, pts + 4, m_pWorkPoints);
  const BYTE bSaved = g_bDragFeedback;
  g_bDragFeedback = 1;
  CRect box;
  GetOutlineBounds(box);
  // The flag is global, so its former value is put back as soon as the bounds are known.
  g_bDragFeedback = bSaved;
  PlaceInSourceFrame(this, CGeometryConstruction::SourceOf(this, 0), box.left, box.top);
  m_nWidth = box.Width();
  m_nHeight = box.Height();
  for (int i = 0; i < 4; ++i) m_pPoints[i] = POINT{pts[i].x - box.left, pts[i].y - box.top};
  MakeAbsolutePoints();
}

// The flag is set anew on each call, so a mark that vanished when its lines became parallel
// returns once they cross again.
void CDrawObject_Geometry_Line2_Radian::MoveHandle(CDragState&, int dx, int dy) {
  m_bNoResult = !FollowMark(this, 4, MarksFeet(), dx, dy);
}

// Offers point 1 alone, the one FollowMark moves, in canvas coordinates. A null list asks for the
// count; without a result a given list is emptied.
int CDrawObject_Geometry_Line2_Radian::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_bNoResult || m_nPointCount < 4 || !HasDefinedPoints()) {
    if (pHandles != nullptr) pHandles->RemoveAll();
    return 0;
  }
  if (pHandles != nullptr) {
    CRect rc;
    GetRect(rc);
    pHandles->RemoveAll();
    pHandles->Add(DocToCanvasPoint(rc.left + m_pPoints[1].x, rc.top + m_pPoints[1].y));
  }
  return 1;
}

void CDrawObject_Geometry_Line2_Radian::SyncAuxiliaryPoints(int, int, int, int, int, int, int) {}

void CDrawObject_Geometry_Line2_Radian::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (m_bNoResult || pGraphics == nullptr || p == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // The radius is cut to a whole number, so a handle less than one unit from the crossing draws
  // nothing.
  const int f = (int)Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  if (f <= 0) return;
  // GDI+ counts degrees clockwise from the x axis, hence the subtraction from 360: an angle of
  // kPi/2 becomes 270, which points up.
  const float fStart = (float)(360.0 - AngleOfLine(p[0].x, p[0].y, p[2].x, p[2].y) * 180.0 / kPi);
  const float fEnd = (float)(360.0 - AngleOfLine(p[0].x, p[0].y, p[3].x, p[3].y) * 180.0 / kPi);
  // DrawArc takes the square around the circle and a sweep instead of an end angle: radius 50
  // around (200,200) gives the corner (150,150) and side 100.
  pGraphics->DrawArc(pen.Get(), p[0].x - f, p[0].y - f, 2 * f, 2 * f, fStart, AngleDeltaF(fStart, fEnd, 1));
}

// ---- The right-angle mark ----

int CDrawObject_Geometry_Line2_Radian_Upright::GetObjectType() const {
  return ObjectTypeId::Geometry_Line2_Radian_Upright;
}

bool CDrawObject_Geometry_Line2_Radian_Upright::MarksFeet() const { return true; }

// Goes straight to the CGeometryObject bounds, passing over those of the classes in between.
CRect& CDrawObject_Geometry_Line2_Radian_Upright::GetOutlineBounds(CRect& rc) const {
  return CGeometryObject::GetOutlineBounds(rc);
}

BOOL CDrawObject_Geometry_Line2_Radian_Upright::HitTest(int x, int y) const {
  if (m_bNoResult || m_nPointCount < 4 || !HasDefinedPoints()) return FALSE;
  CRect rc;
  GetRect(rc);
  CPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = DocToCanvasPoint(rc.left + m_pPoints[i].x, rc.top + m_pPoints[i].y);
  // The two strokes run from the handle to the feet, as in Draw; the crossing itself is not part
  // of the mark.
  return HitTestSegment(x, y, p[1].x, p[1].y, p[2].x, p[2].y) || HitTestSegment(x, y, p[1].x, p[1].y, p[3].x, p[3].y);
}

void CDrawObject_Geometry_Line2_Radian_Upright::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (m_bNoResult || pGraphics == nullptr || p == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  pGraphics->DrawLine(pen.Get(), p[1].x, p[1].y, p[2].x, p[2].y);
  pGraphics->DrawLine(pen.Get(), p[1].x, p[1].y, p[3].x, p[3].y);
}

// ---- The angle bisector ----

CDrawObject_Geometry_Line2_Angle_Bisector::CDrawObject_Geometry_Line2_Angle_Bisector()
    : TConstructionResult(2, 4000, 0) {}

int CDrawObject_Geometry_Line2_Angle_Bisector::GetObjectType() const {
  return ObjectTypeId::Geometry_Line2_Angle_Bisector;
}

// Needs the crossing and the snapped handle and nothing more, so it works with two points and
// rebases on their box directly, with no outline to measure.
void CDrawObject_Geometry_Line2_Angle_Bisector::Recompute() {
  POINT pts[2], lines[4];
  if (m_nPointCount < 2 || !FirstMarkPoints(this, 2, false, pts, lines)) {
    m_bNoResult = true;
    return;
  }
  m_bNoResult = false;
  RebaseOnPoints(this, CGeometryConstruction::SourceOf(this, 0), pts, 2);
}

// Follows with two points, so dragging the handle changes the bisector's length and may move it to
// another angle region.
void CDrawObject_Geometry_Line2_Angle_Bisector::MoveHandle(CDragState&, int dx, int dy) {
  m_bNoResult = !FollowMark(this, 2, false, dx, dy);
}
