/*
 * Builds an angle mark from two parent lines, follows them while they are dragged, and draws and
 * stores it. Recompute and MoveHandle both read the line ends through ReadLines, intersect them,
 * and let SetArcPoints and PlaceAngleText rebuild the other points around the vertex.
 * ApplyAbsolutePoints then commits the working points and renews the value text. Draw and HitTest
 * ask HasVertex first, which reads working or stored line points depending on the shared
 * g_bDragFeedback.
 */
#include "objects/constructions/dimensionangle.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/constructions/dimensiontext.h"
#include "objects/shapes/pureline.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Dimension_Angle, CDrawObject_Geometry_Label)

namespace {

double DegreesOf(double dRadians) { return dRadians * 180.0 / kPi; }

// Angles grow counterclockwise while y grows downwards, hence the subtraction. The offsets are
// truncated toward zero: radius 10 at 45 degrees about (100, 100) gives (107, 93).
POINT PointAtAngle(POINT c, double a, double r) {
  return POINT{ClampGeometryCoord((long long)c.x + (long long)std::trunc(std::cos(a) * r)),
               ClampGeometryCoord((long long)c.y - (long long)std::trunc(std::sin(a) * r))};
}

}  // namespace

CDrawObject_Geometry_Dimension_Angle::CDrawObject_Geometry_Dimension_Angle() {
  SetPointCount(8);
  const LONG s = FLOAT_TEXT_NEW_SIZE;
  const POINT pts[8] = {{0, 0}, {s, 0}, {s, s}, {0, s}, {0, s}, {s, 0}, {s, s}, {0, 0}};
  for (int i = 0; i < 8; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
  SetDefaultDimensionArrow(m_ArrowStyle);
}

int CDrawObject_Geometry_Dimension_Angle::GetObjectType() const { return ObjectTypeId::Geometry_Dimension_Angle; }

BOOL CDrawObject_Geometry_Dimension_Angle::InitAfterInsert(const int* pFontSize) {
  SetUpMarkArea(this, m_pArea, pFontSize);
  LayoutChildren();
  return TRUE;
}

void CDrawObject_Geometry_Dimension_Angle::Materialize() {}

void CDrawObject_Geometry_Dimension_Angle::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Geometry_Label::CopyFrom(pSource);
  // A source of another class leaves the arrow style as it is.
  if (const auto* pOther = dynamic_cast<const CDrawObject_Geometry_Dimension_Angle*>(pSource))
    m_ArrowStyle = pOther->m_ArrowStyle;
  LayoutChildren();
}

// Fills pEnds with the first line's ends at 0 and 1 and the second's at 2 and 3. On FALSE the
// first two may already be written, so callers must not use the array then. Without working points
// a line is read from its stored ones even when bWork is set.
BOOL CDrawObject_Geometry_Dimension_Angle::ReadLines(BOOL bWork, POINT* pEnds) const {
  if (GetParentCount() < 2) return FALSE;
  for (int i = 0; i < 2; ++i) {
    const CGeometryObject* pLine = GetParent(i);
    if (dynamic_cast<const CDrawObject_Basic_PureLine*>(pLine) == nullptr || pLine->GetPointCount() < 2) return FALSE;
    CRect rc;
    pLine->GetRect(rc);
    for (int k = 0; k < 2; ++k) {
      pEnds[2 * i + k] = bWork && pLine->m_pWorkPoints != nullptr
                             ? pLine->m_pWorkPoints[k]
                             : POINT{pLine->m_pPoints[k].x + rc.left, pLine->m_pPoints[k].y + rc.top};
    }
  }
  return TRUE;
}

BOOL CDrawObject_Geometry_Dimension_Angle::HasVertex() const {
  POINT e[4];
  if (!ReadLines(g_bDragFeedback, e)) return TRUE;
  POINT v;
  return IntersectLines(&v, e[0].x, e[0].y, e[1].x, e[1].y, e[2].x, e[2].y, e[3].x, e[3].y) ? TRUE : FALSE;
}

// Needs only P4, P6 and P7 and only their differences, so stored and working points give the same
// text. With P6 at 50 and P7 at 10 degrees the clockwise angles are 310 and 350, which are 40
// apart.
CString CDrawObject_Geometry_Dimension_Angle::ValueTextOf(const POINT* p) {
  const double a6 = DegreesOf(AngleOfLine(p[4].x, p[4].y, p[6].x, p[6].y));
  const double a7 = DegreesOf(AngleOfLine(p[4].x, p[4].y, p[7].x, p[7].y));
  return DimensionAngleText(AngleDelta(360.0 - a6, 360.0 - a7, 1));
}

// P4 must be set before the call, as the other three points are measured from it. PickAngleRegion
// gets the addresses of both line directions and of r, and the points use what it leaves there;
// the caller's own angle is not changed.
void CDrawObject_Geometry_Dimension_Angle::SetArcPoints(POINT* p, const POINT* e, double dRadius, double r) const {
  double a = AngleOfLine(e[0].x, e[0].y, e[1].x, e[1].y);
  double b = AngleOfLine(e[2].x, e[2].y, e[3].x, e[3].y);
  PickAngleRegion(&a, &b, &r);
  p[5] = PointAtAngle(p[4], r, dRadius);
  p[6] = PointAtAngle(p[4], a, dRadius);
  p[7] = PointAtAngle(p[4], b, dRadius);
}

// Puts the edge or corner of the text box that faces the vertex on P5, by the direction t in
// degrees. For t = 90, W = 400, H = 200 and P5 at (1000, 1000), the box starts at (800, 800),
// centred above the point.
void CDrawObject_Geometry_Dimension_Angle::PlaceAngleText(POINT* p) const {
  const LONG W = m_pArea->m_nWidth, H = m_pArea->m_nHeight;
  const double t = DegreesOf(AngleOfLine(p[4].x, p[4].y, p[5].x, p[5].y));
  const POINT q = p[5];
  POINT o;
  // The sector to the right spans the zero direction, so it needs two tests; the later branches
  // count on it having been taken out first.
  if (t < 15 || t > 345)
    o = POINT{q.x, q.y - H / 2};
  else if (t < 75)
    o = POINT{q.x, q.y - H};
  else if (t < 105)
    o = POINT{q.x - W / 2, q.y - H};
  else if (t < 195)
    o = POINT{q.x - W, q.y - H / 2};
  else if (t < 255)
    o = POINT{q.x - W, q.y};
  else if (t < 285)
    o = POINT{q.x - W / 2, q.y};
  else
    o = q;
  p[0] = o;
  p[1] = POINT{o.x + W, o.y};
  p[2] = POINT{o.x + W, o.y + H};
  p[3] = POINT{o.x, o.y + H};
}

void CDrawObject_Geometry_Dimension_Angle::Recompute() {
  POINT e[4];
  if (!ReadLines(FALSE, e)) return;
  POINT v;
  // Parallel lines: no vertex, and nothing is computed until they cross.
  if (!IntersectLines(&v, e[0].x, e[0].y, e[1].x, e[1].y, e[2].x, e[2].y, e[3].x, e[3].y)) return;
  CDrawObject_Geometry_Label::Recompute();
  CRect r;
  GetRect(r);
  POINT w[8];
  w[4] = v;
  // The rectangle's top-left corner is the chosen place: its distance from the vertex becomes the
  // radius, and its direction picks one of the four angles.
  SetArcPoints(w, e, Distance(v.x, v.y, r.left, r.top), AngleOfLine(v.x, v.y, r.left, r.top));
  // The text goes in before PlaceAngleText, which reads the area's size. The last argument is the
  // index of the final character, the degree sign.
  ReplaceAreaText(m_pArea, ValueTextOf(w), ValueTextOf(w).GetLength() - 1);
  PlaceAngleText(w);
  // Placed in the first line's frame.
  const CGeometryObject* pFirst = GetParent(0);
  CRect rcFirst;
  pFirst->GetRect(rcFirst);
  // Only P4 to P7 form the rectangle, so the stored text box points can be negative or lie beyond
  // the object's size.
  const CRect rcArc = BoundsOfPoints(w, 4, 4);
  const LONG l = rcArc.left, t = rcArc.top, rr = rcArc.right, b = rcArc.bottom;
  m_nAnchorLine = pFirst->m_nAnchorLine;
  m_x = l - rcFirst.left + pFirst->m_x;
  m_y = t - rcFirst.top + pFirst->m_y;
  m_nWidth = rr - l;
  m_nHeight = b - t;
  for (int i = 0; i < 8; ++i) {
    m_pWorkPoints[i] = w[i];
    m_pPoints[i] = POINT{w[i].x - l, w[i].y - t};
  }
  LayoutChildren();
  m_LineStyle.m_nDash = 0;
}

// A new text size moves only P0 to P3 around P5; arc, rectangle and position stay, and the working
// points are made anew from the stored ones.
int CDrawObject_Geometry_Dimension_Angle::Remeasure() {
  if (m_pPoints == nullptr || m_nPointCount < 8) return TRUE;
  if (m_pArea->m_nWidth < FLOAT_AREA_MIN_WIDTH) m_pArea->m_nWidth = FLOAT_AREA_MIN_WIDTH;
  PlaceAngleText(m_pPoints);
  MakeAbsolutePoints();
  LayoutChildren();
  return TRUE;
}

// P0's offset is added to the position PlaceArea sets, so PlaceArea has to run first.
void CDrawObject_Geometry_Dimension_Angle::LayoutChildren() {
  PlaceArea();
  if (m_pPoints == nullptr || m_nPointCount < 8) return;
  m_pArea->m_x += m_pPoints[0].x;
  m_pArea->m_y += m_pPoints[0].y;
}

CRect& CDrawObject_Geometry_Dimension_Angle::GetOutlineBounds(CRect& rc) const {
  rc.SetRect(0, 0, 0, 0);
  if (m_pWorkPoints == nullptr || m_nPointCount < 8) return rc;
  return rc = BoundsOfPoints(m_pWorkPoints, 4, 4);
}

CRect& CDrawObject_Geometry_Dimension_Angle::GetDrawBounds(CRect& rc) const {
  // The arc's whole circle and the text box, grown by the heads and the pen.
  CRect rcOwn;
  GetRect(rcOwn);
  if (m_pPoints == nullptr || m_nPointCount < 8) return rc = rcOwn;
  const POINT* p = m_pPoints;
  // The radius is capped as a double before the cast, since a value beyond LONG could not be
  // converted.
  const LONG rho = (LONG)std::min(Distance(p[4].x, p[4].y, p[5].x, p[5].y), (double)GEOMETRY_COORD_LIMIT);
  LONG l = p[4].x - rho, t = p[4].y - rho, r = p[4].x + rho, b = p[4].y + rho;
  for (int i = 0; i < 4; ++i) {
    l = std::min(l, p[i].x);
    t = std::min(t, p[i].y);
    r = std::max(r, p[i].x);
    b = std::max(b, p[i].y);
  }
  const LONG g = (LONG)m_ArrowStyle.m_nLength + m_ArrowStyle.m_nWidth + m_LineStyle.m_nWidth;
  rc.SetRect(rcOwn.left + l - g, rcOwn.top + t - g, rcOwn.left + r + g, rcOwn.top + b + g);
  return rc;
}

// Only the text box can be hit, not the arc, and it is tested at its stored place.
BOOL CDrawObject_Geometry_Dimension_Angle::HitTest(int x, int y) const {
  if (m_pPoints == nullptr || m_nPointCount < 8 || !HasVertex()) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT box[4];
  for (int i = 0; i < 4; ++i) box[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
  return HitTestPolygon(x, y, box, 4);
}

int CDrawObject_Geometry_Dimension_Angle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < 8) return 0;
  // P5 is the only handle, so it has index 0, which MoveHandle tests for.
  return PointsAsHandles(m_pPoints, 5, 1, pHandles);
}

void CDrawObject_Geometry_Dimension_Angle::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT e[4];
  if (m_pWorkPoints == nullptr || m_nPointCount < 8 || !ReadLines(TRUE, e)) {
    // Without two readable lines there is nothing to follow, so the mark is moved as a whole.
    CGeometryObject::OffsetPoints(dx, dy);
    return;
  }
  POINT* w = m_pWorkPoints;
  if (IsSelectedObject() && drag.m_nHandle == 0) {
    // Only P5 takes the mouse step. The code below derives radius and side from it again, so
    // pulling it over a line takes the mark into the neighbouring angle.
    w[5].x += dx;
    w[5].y += dy;
  } else {
    POINT v;
    // No vertex while the lines are parallel: the mark keeps its points.
    if (!IntersectLines(&v, e[0].x, e[0].y, e[1].x, e[1].y, e[2].x, e[2].y, e[3].x, e[3].y)) return;
    // P5 makes the same step as the vertex, which keeps radius and direction; this must precede
    // the overwriting of w[4]. A vertex going from (100, 100) to (110, 95) takes P5 from (150, 60)
    // to (160, 55).
    w[5].x = ClampGeometryCoord((long long)w[5].x + v.x - w[4].x);
    w[5].y = ClampGeometryCoord((long long)w[5].y + v.y - w[4].y);
    w[4] = v;
  }
  SetArcPoints(w, e, Distance(w[4].x, w[4].y, w[5].x, w[5].y), AngleOfLine(w[4].x, w[4].y, w[5].x, w[5].y));
  PlaceAngleText(w);
}

void CDrawObject_Geometry_Dimension_Angle::ApplyAbsolutePoints() {
  if (m_pPoints == nullptr || m_nPointCount < 8) return;
  // The old text is taken before the commit changes the points. It tells whether the area still
  // shows the computed value; a text that differs from it is left alone.
  const CString strOld = ValueTextOf(m_pPoints);
  CGeometryObject::ApplyAbsolutePoints();
  LayoutChildren();
  if (AreaShowsText(m_pArea, strOld)) {
    const CString strNew = ValueTextOf(m_pPoints);
    ReplaceAreaText(m_pArea, strNew, strNew.GetLength() - 1);
  }
}

int CDrawObject_Geometry_Dimension_Angle::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return GetRoundDimensionPages(ppPages, pCaptionIds);
}

void CDrawObject_Geometry_Dimension_Angle::GetPropertyData(int nPageType, void* pPage) {
  GetRoundDimensionData(this, m_ArrowStyle, nPageType, pPage);
}

int CDrawObject_Geometry_Dimension_Angle::SetPropertyData(int nPageType, void* pPage) {
  return SetRoundDimensionData(this, m_ArrowStyle, nPageType, pPage);
}

// Any other tag returns 0 with nothing read from the file.
int CDrawObject_Geometry_Dimension_Angle::LoadProperty(CFile* pFile, WORD nTag, DWORD) {
  if (nTag != ROUND_DIMENSION_CHUNK) return 0;
  m_ArrowStyle.Read(pFile);
  return 1;
}

void CDrawObject_Geometry_Dimension_Angle::SaveProperties(CFile* pFile) const {
  CDrawObject_Geometry_Label::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, ROUND_DIMENSION_CHUNK, 0);
  m_ArrowStyle.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Geometry_Dimension_Angle::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < 8 || !HasVertex()) return;
  const double rho = std::trunc(Distance(p[4].x, p[4].y, p[5].x, p[5].y));
  const double a6 = AngleOfLine(p[4].x, p[4].y, p[6].x, p[6].y);
  const double a7 = AngleOfLine(p[4].x, p[4].y, p[7].x, p[7].y);
  // Clockwise on the screen from P6 to P7.
  const float fStart = (float)(360.0 - DegreesOf(a6));
  const float fSweep = AngleDeltaF(fStart, (float)(360.0 - DegreesOf(a7)), 1);
  // A radius of zero has no arc, and the same test below keeps the division by rho from meeting
  // zero.
  if (rho > 0) {
    CStylePen pen(m_LineStyle, FindHostEngine());
    if (pen.Get() != nullptr)
      pGraphics->DrawArc(pen.Get(), (Gdiplus::REAL)(p[4].x - rho), (Gdiplus::REAL)(p[4].y - rho),
                         (Gdiplus::REAL)(2 * rho), (Gdiplus::REAL)(2 * rho), fStart, fSweep);
  }
  // The heads lean towards the chord, by at most an eighth of a half turn.
  double d = std::min(fSweep * kPi / 180.0 / 8.0, kPi / 8.0);
  const int e = ToPixels(m_ArrowStyle.m_nLength) / 2;
  // The lean shrinks to the angle that half a head's length takes up on the arc. For a 90 degree
  // sweep d starts at 0.196; with e = 10 and rho = 100, 10 is below 19.5, so d becomes about
  // 0.100.
  if (rho > 0 && e < std::sin(d) * rho) d = std::asin(e / rho);
  DrawDimensionHead(pGraphics, this, m_ArrowStyle, p[6].x, p[6].y, a6 - kPi / 2 - d);
  DrawDimensionHead(pGraphics, this, m_ArrowStyle, p[7].x, p[7].y, a7 + kPi / 2 + d);
  // While drag feedback is drawn the arc and heads are shown without the text.
  if (g_bDragFeedback) return;
  // The base class draws from m_LineStyle, so the dash is changed for that one call and put back;
  // a return in between would leave the arc without its line.
  const DWORD nDash = m_LineStyle.m_nDash;
  m_LineStyle.m_nDash = FRAME_NO_LINE_DASH;
  CDrawObject_Geometry_AbstractFloatPaibanFrame::Draw(pGraphics, p);
  m_LineStyle.m_nDash = nDash;
}
