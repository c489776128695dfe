/*
 * Places, drags, measures and draws the diameter and radius marks of a circle. A new mark goes
 * through Recompute, which picks the segment from the click and hands it to FinishFirstComputation
 * for the text box, the frame and the value. A drag step changes the working points in MoveHandle,
 * and ApplyAbsolutePoints then commits them and renews the value text. Stored points count from
 * the mark's rectangle while working points are absolute, so code that mixes the two has to add or
 * subtract the rectangle's corner. The radius mark reuses the diameter's frame, text and storage
 * code and replaces the geometry of its segment.
 */
#include "objects/constructions/dimensionround.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/constructions/dimensiontext.h"
#include "objects/shapes/purecircle.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Dimension_Diameter, CDrawObject_Geometry_Label)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Dimension_Radius, CDrawObject_Geometry_Dimension_Diameter)

namespace {

// A circle's centre (its point 0) and radius (the x distance from point 0 to point 1), from its
// working points or its stored points.
void CircleCentreAndRadius(const CGeometryObject* pCircle, BOOL bWork, POINT* pCentre, LONG* pRadius) {
  CRect rc;
  pCircle->GetRect(rc);
  // Stored points count from the circle's rectangle, so its corner is added to them; working
  // points are absolute and take no offset. The radius is the same in both, being a difference,
  // and is taken in 64 bits so that far-apart points cannot overflow.
  const POINT* p = bWork ? pCircle->m_pWorkPoints : pCircle->m_pPoints;
  const LONG ox = bWork ? 0 : rc.left, oy = bWork ? 0 : rc.top;
  *pCentre = POINT{p[0].x + ox, p[0].y + oy};
  *pRadius = (LONG)std::min<long long>(std::llabs((long long)p[1].x - p[0].x), GEOMETRY_COORD_LIMIT);
}

// The point at distance r from c in the direction a (radians, counter-clockwise on the screen).
POINT PointInDirection(POINT c, double a, double r) {
  // The sine is subtracted because y grows downwards: from (100, 100) with a = pi/2 and r = 50 the
  // result is (100, 50).
  return POINT{ClampGeometryCoord((long long)c.x + (long long)std::trunc(std::cos(a) * r)),
               ClampGeometryCoord((long long)c.y - (long long)std::trunc(std::sin(a) * r))};
}

}  // namespace

// ---- Diameter ----

CDrawObject_Geometry_Dimension_Diameter::CDrawObject_Geometry_Dimension_Diameter() {
  SetPointCount(6);
  const LONG s = FLOAT_TEXT_NEW_SIZE;
  // Until the first computation P4 and P5 lie on the bottom corners of the square text box, which
  // matches the later layout where the box stands on the segment.
  const POINT pts[6] = {{0, 0}, {s, 0}, {s, s}, {0, s}, {0, s}, {s, s}};
  for (int i = 0; i < 6; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
  SetDefaultDimensionArrow(m_ArrowStyle);
}

int CDrawObject_Geometry_Dimension_Diameter::GetObjectType() const { return ObjectTypeId::Geometry_Dimension_Diameter; }

BOOL CDrawObject_Geometry_Dimension_Diameter::InitAfterInsert(const int* pFontSize) {
  SetUpMarkArea(this, m_pArea, pFontSize);
  LayoutChildren();
  return TRUE;
}

void CDrawObject_Geometry_Dimension_Diameter::Materialize() {}

void CDrawObject_Geometry_Dimension_Diameter::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Geometry_Label::CopyFrom(pSource);
  // A copy keeps its heads as the linear marks' copies do.
  if (const auto* pOther = dynamic_cast<const CDrawObject_Geometry_Dimension_Diameter*>(pSource))
    m_ArrowStyle = pOther->m_ArrowStyle;
  // The area's position derives from the segment, so it is laid out again once the inherited copy
  // is done.
  LayoutChildren();
}

CGeometryObject* CDrawObject_Geometry_Dimension_Diameter::GetCircle() const {
  if (GetParentCount() == 0) return nullptr;
  CGeometryObject* p = GetParent(0);
  // A null parent fails the cast and gives null too. Two points are required because
  // CircleCentreAndRadius reads points 0 and 1 without a check.
  return dynamic_cast<CDrawObject_Basic_PureCircle*>(p) != nullptr && p->GetPointCount() >= 2 ? p : nullptr;
}

CString CDrawObject_Geometry_Dimension_Diameter::ValueText(double dLength) const {
  return DimensionLengthText(dLength, ValuePrefix());
}

CString CDrawObject_Geometry_Dimension_Diameter::CurrentValueText() const {
  // A mark without its six points shows a zero length, "f0.0" for the diameter.
  if (m_pPoints == nullptr || m_nPointCount < 6) return ValueText(0);
  return ValueText(Distance(m_pPoints[4].x, m_pPoints[4].y, m_pPoints[5].x, m_pPoints[5].y));
}

void CDrawObject_Geometry_Dimension_Diameter::WriteValueText() {
  ReplaceAreaText(m_pArea, CurrentValueText(), SymbolIndex());
}

void CDrawObject_Geometry_Dimension_Diameter::PlaceTextOverMidpoint(POINT* p) const {
  const LONG W = m_pArea->m_nWidth, H = m_pArea->m_nHeight;
  // The box is centred on the midpoint with its bottom edge there, and is left unturned; drawing
  // and hit testing apply the turn. For P4 (0, 0), P5 (1000, 0) and an area of 400 by 200 it spans
  // x 300 to 700 and y -200 to 0. It works on stored and working points alike, since it reads and
  // writes the same array.
  const POINT mid = MidPoint(p[4].x, p[4].y, p[5].x, p[5].y);
  p[0].x = p[3].x = mid.x - W / 2;
  p[1].x = p[2].x = p[0].x + W;
  p[2].y = p[3].y = mid.y;
  p[0].y = p[1].y = mid.y - H;
}

void CDrawObject_Geometry_Dimension_Diameter::RebaseOnCircle(const CGeometryObject* pCircle, const POINT* pAbsolute) {
  // The bounds cover P4 and P5 alone, so the stored segment starts at 0 in x and y while the text
  // box's points may be negative.
  const CRect rcSegment = BoundsOfPoints(pAbsolute, 4, 2);
  const LONG l = rcSegment.left, t = rcSegment.top, r = rcSegment.right, b = rcSegment.bottom;
  CRect rcCircle;
  pCircle->GetRect(rcCircle);
  // Placed in the circle's frame: its anchor line, x and y counted from its rectangle.
  m_nAnchorLine = pCircle->m_nAnchorLine;
  // The distance between the two rectangles is added to the circle's own offset: a circle at left
  // 1000 with m_x 200 and a segment starting at 1100 give m_x 300.
  m_x = l - rcCircle.left + pCircle->m_x;
  m_y = t - rcCircle.top + pCircle->m_y;
  m_nWidth = r - l;
  m_nHeight = b - t;
  for (int i = 0; i < 6; ++i) {
    m_pWorkPoints[i] = pAbsolute[i];
    m_pPoints[i] = POINT{pAbsolute[i].x - l, pAbsolute[i].y - t};
  }
}

CGeometryObject* CDrawObject_Geometry_Dimension_Diameter::BeginFirstComputation(CRect* pClick, CRect* pCircleRect,
                                                                                POINT* pCentre) {
  CGeometryObject* pCircle = GetCircle();
  if (pCircle == nullptr) return nullptr;
  // The inherited computation comes before the rectangle is read as the click position, so the
  // click reflects its result.
  CDrawObject_Geometry_Label::Recompute();
  GetRect(*pClick);
  pCircle->GetRect(*pCircleRect);
  *pCentre = POINT{(LONG)(((long long)pCircleRect->left + pCircleRect->right) / 2),
                   (LONG)(((long long)pCircleRect->top + pCircleRect->bottom) / 2)};
  return pCircle;
}

void CDrawObject_Geometry_Dimension_Diameter::FinishFirstComputation(const CGeometryObject* pCircle, POINT* pAbsolute) {
  // The order matters. The callers fill in P4 and P5 alone, so the box points must be set before
  // RebaseOnCircle copies all six. The value text is measured from the stored points, so it
  // follows the rebase. Writing it lays out the area's lines again, so the box is then placed a
  // second time with the area's current size.
  PlaceTextOverMidpoint(pAbsolute);
  RebaseOnCircle(pCircle, pAbsolute);
  WriteValueText();
  PlaceTextOverMidpoint(m_pPoints);
  MakeAbsolutePoints();
  LayoutChildren();
  m_LineStyle.m_nDash = 0;
}

void CDrawObject_Geometry_Dimension_Diameter::Recompute() {
  CRect r, rcCircle;
  POINT c;
  CGeometryObject* pCircle = BeginFirstComputation(&r, &rcCircle, &c);
  if (pCircle == nullptr) return;
  const double D = rcCircle.Width();
  // The direction from the centre to the click, with y downwards as on the screen, so no sign is
  // turned here. A click exactly on the centre gives 0, a horizontal diameter.
  const double theta = std::atan2((double)r.top - c.y, (double)r.left - c.x);
  const LONG m = (LONG)std::trunc(std::cos(theta) * D), l = (LONG)std::trunc(std::sin(theta) * D);
  POINT centre;
  LONG nRadius;
  CircleCentreAndRadius(pCircle, FALSE, &centre, &nRadius);
  // The diameter is the diagonal of a box |m| by |l| about the centre, and the signs of m and l
  // choose which diagonal. With centre (0, 0), D = 1000 and a click at 45 degrees to the lower
  // right, m = l = 707 and the box starts at (-353, -353), so P4 is (354, 354) and P5 (-353, -353)
  // before the swap.
  const LONG left = centre.x - std::abs(m) / 2, top = centre.y - std::abs(l) / 2;
  POINT w[6];
  w[4] = POINT{left + std::max<LONG>(m, 0), top + std::max<LONG>(l, 0)};
  w[5] = POINT{left + std::max<LONG>(-m, 0), top + std::max<LONG>(-l, 0)};
  // P4 must be the left end, because GetTextRotation measures from P4 to P5 and the text would
  // otherwise stand upside down.
  if (w[5].x < w[4].x) std::swap(w[4], w[5]);
  FinishFirstComputation(pCircle, w);
}

int CDrawObject_Geometry_Dimension_Diameter::Remeasure() {
  if (m_pPoints == nullptr || m_nPointCount < 6) return TRUE;
  // The width is raised before the box is placed, since PlaceTextOverMidpoint takes it from the
  // area.
  if (m_pArea->m_nWidth < FLOAT_AREA_MIN_WIDTH) m_pArea->m_nWidth = FLOAT_AREA_MIN_WIDTH;
  PlaceTextOverMidpoint(m_pPoints);
  MakeAbsolutePoints();
  LayoutChildren();
  return TRUE;
}

void CDrawObject_Geometry_Dimension_Diameter::LayoutChildren() {
  PlaceArea();
  if (m_pPoints == nullptr || m_nPointCount < 6) return;
  // These offsets are added to the position PlaceArea gives, so the two belong together. They
  // repeat PlaceTextOverMidpoint: a level segment 1000 wide with an area of 400 by 200 moves the
  // area by (300, -200), the box's first corner.
  m_pArea->m_x += std::abs(m_pPoints[5].x - m_pPoints[4].x) / 2 - m_pArea->m_nWidth / 2;
  m_pArea->m_y += std::abs(m_pPoints[5].y - m_pPoints[4].y) / 2 - m_pArea->m_nHeight;
}

CRect& CDrawObject_Geometry_Dimension_Diameter::GetOutlineBounds(CRect& rc) const {
  rc.SetRect(0, 0, 0, 0);
  if (m_pWorkPoints == nullptr || m_nPointCount < 6) return rc;
  return rc = BoundsOfPoints(m_pWorkPoints, 4, 2);
}

CRect& CDrawObject_Geometry_Dimension_Diameter::GetDrawBounds(CRect& rc) const {
  // The segment and the text box turned along it, grown by the heads and the pen.
  CRect rcOwn;
  GetRect(rcOwn);
  POINT origin;
  // The rotation comes in hundredths of a degree, so 18000 is half a turn and 4500 becomes pi/4.
  const double a = GetTextRotation(&origin) * kPi / 18000.0;
  LONG l = 0, t = 0, r = 0, b = 0;
  for (int i = 0; i < 6 && i < m_nPointCount; ++i) {
    POINT p{m_pPoints[i].x + rcOwn.left, m_pPoints[i].y + rcOwn.top};
    // P4 and P5 already have their final direction; the four box points are stored unturned and
    // have to be rotated.
    if (i < 4) p = RotatePoint(p.x, p.y, origin.x, origin.y, a);
    if (i == 0 || p.x < l) l = p.x;
    if (i == 0 || p.y < t) t = p.y;
    if (i == 0 || p.x > r) r = p.x;
    if (i == 0 || p.y > b) b = p.y;
  }
  const LONG g = (LONG)m_ArrowStyle.m_nLength + m_ArrowStyle.m_nWidth + m_LineStyle.m_nWidth;
  rc.SetRect(l - g, t - g, r + g, b + g);
  return rc;
}

BOOL CDrawObject_Geometry_Dimension_Diameter::HitTest(int x, int y) const {
  if (m_pPoints == nullptr || m_nPointCount < 6) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT pts[6];
  // The stored points are made absolute and then brought to canvas coordinates, the ones x and y
  // are given in.
  for (int i = 0; i < 6; ++i) pts[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
  if (HitTestSegment(x, y, pts[4].x, pts[4].y, pts[5].x, pts[5].y)) return TRUE;
  // The text box stands turned along the segment about its midpoint.
  POINT origin;
  const double a = GetTextRotation(&origin) * kPi / 18000.0;
  const CPoint c = DocToCanvasPoint(origin.x, origin.y);
  // The click is turned back by the angle instead of turning the box forward, so it can be tested
  // against the unturned corners.
  const POINT p = RotatePoint(x, y, c.x, c.y, -a);
  return HitTestPolygon(p.x, p.y, pts, 4);
}

int CDrawObject_Geometry_Dimension_Diameter::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < 6) return 0;
  // Handle 0 is P4 and handle 1 is P5; MoveHandle relies on this when it indexes the points with 4
  // + m_nHandle.
  return PointsAsHandles(m_pPoints, 4, 2, pHandles);
}

BOOL CDrawObject_Geometry_Dimension_Diameter::FollowCircle(int dx, int dy, POINT* pCentre, LONG* pRadius) {
  CGeometryObject* pCircle = GetCircle();
  if (pCircle == nullptr || m_pWorkPoints == nullptr || m_nPointCount < 6) {
    CGeometryObject::OffsetPoints(dx, dy);
    return FALSE;
  }
  // The circle's working points are read, so the mark keeps up with a circle that is itself being
  // dragged, before its stored points change.
  CircleCentreAndRadius(pCircle, TRUE, pCentre, pRadius);
  return TRUE;
}

void CDrawObject_Geometry_Dimension_Diameter::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT c;
  LONG R;
  if (!FollowCircle(dx, dy, &c, &R)) return;
  POINT* w = m_pWorkPoints;
  // A dragged end is pulled back onto the circle along the line from the centre. With centre (0,
  // 0), R = 500, end (500, 0) and a move of (100, 800), q is (600, 800), f is 1000 and the end
  // lands on (300, 400). The other end becomes (-300, -400), and the swap makes that one P4.
  if (IsSelectedObject() && (drag.m_nHandle == 0 || drag.m_nHandle == 1)) {
    const POINT end = w[4 + drag.m_nHandle];
    POINT q{end.x + dx, end.y + dy};
    double f = Distance(q.x, q.y, c.x, c.y);
    if (f == 0) {
      // Dropped on the centre: the diameter keeps its direction.
      q = end;
      f = Distance(q.x, q.y, c.x, c.y);
    }
    // Still zero when the old end lies on the centre as well: the segment shrinks to that point,
    // and the division by f is avoided.
    if (f == 0) {
      w[4] = c;
    } else {
      w[4] = POINT{ClampGeometryCoord((long long)c.x + (long long)std::trunc((q.x - (double)c.x) * R / f)),
                   ClampGeometryCoord((long long)c.y + (long long)std::trunc((q.y - (double)c.y) * R / f))};
    }
  } else {
    // The mark itself is not being reshaped, so it keeps the direction of its stored points and
    // takes the circle's current centre and radius. This puts P4 at the former P5 end; the swap
    // below restores the order when the ends differ in x.
    const double e = AngleOfLine(m_pPoints[4].x, m_pPoints[4].y, m_pPoints[5].x, m_pPoints[5].y);
    w[4] = PointInDirection(c, e, R);
  }
  // The second end mirrors the first through the centre, so the segment stays a diameter; the sum
  // is made in 64 bits before it is clamped.
  w[5] = POINT{ClampGeometryCoord(2LL * c.x - w[4].x), ClampGeometryCoord(2LL * c.y - w[4].y)};
  if (w[5].x < w[4].x) std::swap(w[4], w[5]);
  PlaceTextOverMidpoint(w);
}

void CDrawObject_Geometry_Dimension_Diameter::ApplyAbsolutePoints() {
  // The old value has to be formed before the inherited call replaces the stored points. If the
  // area still shows it, the new value is written; text the user has edited is kept. A radius
  // going from 2500 to 3000 turns "f50.0" into "f60.0".
  const CString strOld = CurrentValueText();
  CGeometryObject::ApplyAbsolutePoints();
  LayoutChildren();
  if (AreaShowsText(m_pArea, strOld)) WriteValueText();
}

double CDrawObject_Geometry_Dimension_Diameter::GetRotationCentre(POINT* pCentre) const {
  if (pCentre != nullptr && m_nPointCount >= 6) {
    POINT a, b;
    // During drag feedback the midpoint follows the working points, otherwise the stored points
    // made absolute.
    if (g_bDragFeedback) {
      a = m_pWorkPoints[4];
      b = m_pWorkPoints[5];
    } else {
      CRect rc;
      GetRect(rc);
      a = POINT{m_pPoints[4].x + rc.left, m_pPoints[4].y + rc.top};
      b = POINT{m_pPoints[5].x + rc.left, m_pPoints[5].y + rc.top};
    }
    *pCentre = MidPoint(a.x, a.y, b.x, b.y);
  }
  return 0.0;
}

int CDrawObject_Geometry_Dimension_Diameter::GetTextRotation(POINT* pOrigin) const {
  GetRotationCentre(pOrigin);
  if (m_pPoints == nullptr || m_nPointCount < 6) return 0;
  const POINT a = m_pPoints[4], b = m_pPoints[5];
  // The angle in whole hundredths of a degree, kept within one turn: pi/2 gives 9000.
  return (int)std::trunc(AngleOfLine(a.x, a.y, b.x, b.y) * 18000.0 / kPi) % 36000;
}

int CDrawObject_Geometry_Dimension_Diameter::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return GetRoundDimensionPages(ppPages, pCaptionIds);
}

void CDrawObject_Geometry_Dimension_Diameter::GetPropertyData(int nPageType, void* pPage) {
  GetRoundDimensionData(this, m_ArrowStyle, nPageType, pPage);
}

int CDrawObject_Geometry_Dimension_Diameter::SetPropertyData(int nPageType, void* pPage) {
  return SetRoundDimensionData(this, m_ArrowStyle, nPageType, pPage);
}

int CDrawObject_Geometry_Dimension_Diameter::LoadProperty(CFile* pFile, WORD nTag, DWORD) {
  if (nTag != ROUND_DIMENSION_CHUNK) return 0;
  m_ArrowStyle.Read(pFile);
  return 1;
}

void CDrawObject_Geometry_Dimension_Diameter::SaveProperties(CFile* pFile) const {
  CDrawObject_Geometry_Label::SaveProperties(pFile);
  CChunkWriter chunk;
  // The style must be written in the layout that m_ArrowStyle.Read expects, since LoadProperty
  // reads it back under this tag.
  chunk.BeginChunk(pFile, ROUND_DIMENSION_CHUNK, 0);
  m_ArrowStyle.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Geometry_Dimension_Diameter::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 6) return;
  const POINT a = pPoints[4], b = pPoints[5];
  {
    CStylePen pen(m_LineStyle, FindHostEngine());
    // Without a pen the line is left out, but the heads and the text are still drawn.
    if (pen.Get() != nullptr) pGraphics->DrawLine(pen.Get(), a.x, a.y, b.x, b.y);
  }
  const double d = AngleOfLine(a.x, a.y, b.x, b.y);
  // Each head gets the direction from its tip into the segment, hence the half turn at the second
  // end: a level diameter passes 0 on the left and pi on the right.
  DrawDimensionHead(pGraphics, this, m_ArrowStyle, a.x, a.y, d);
  DrawDimensionHead(pGraphics, this, m_ArrowStyle, b.x, b.y, d + kPi);
  DrawTurnedText(pGraphics, pPoints);
}

void CDrawObject_Geometry_Dimension_Diameter::DrawTurnedText(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (g_bDragFeedback) return;
  // The text box along the segment, above it, reading from its left end to its right end.
  const POINT a = pPoints[4], b = pPoints[5];
  const POINT& l = a.x <= b.x ? a : b;
  const POINT& r = a.x <= b.x ? b : a;
  Gdiplus::Matrix saved;
  pGraphics->GetTransform(&saved);
  // GDI+ turns clockwise for positive angles, so the counter-clockwise angle is negated. The turn
  // is about the origin of the current transform, so the box stays over the segment when the
  // midpoint lies at that origin.
  pGraphics->RotateTransform((Gdiplus::REAL)(-AngleOfLine(l.x, l.y, r.x, r.y) * 180.0 / kPi));
  const DWORD nDash = m_LineStyle.m_nDash;
  // The inherited Draw takes its outline from the same line style as the segment. The dash is
  // swapped for the time of this call and must be put back, or the next segment would be drawn
  // with it.
  m_LineStyle.m_nDash = FRAME_NO_LINE_DASH;
  CDrawObject_Geometry_AbstractFloatPaibanFrame::Draw(pGraphics, pPoints);
  m_LineStyle.m_nDash = nDash;
  pGraphics->SetTransform(&saved);
}

// ---- Radius ----

CDrawObject_Geometry_Dimension_Radius::CDrawObject_Geometry_Dimension_Radius() = default;

int CDrawObject_Geometry_Dimension_Radius::GetObjectType() const { return ObjectTypeId::Geometry_Dimension_Radius; }

void CDrawObject_Geometry_Dimension_Radius::Recompute() {
  CRect r, rcCircle;
  POINT c;
  CGeometryObject* pCircle = BeginFirstComputation(&r, &rcCircle, &c);
  if (pCircle == nullptr) return;
  POINT w[6];
  // P4 stays the centre and the ends are not sorted by x, because the handle, the head and the
  // drag all depend on P5 being the end on the circle.
  w[4] = c;
  w[5] = PointInDirection(c, AngleOfLine(c.x, c.y, r.left, r.top), rcCircle.Width() * 0.5);
  FinishFirstComputation(pCircle, w);
}

int CDrawObject_Geometry_Dimension_Radius::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < 6) return 0;
  // The single handle 0 is P5, so the centre cannot be dragged.
  return PointsAsHandles(m_pPoints, 5, 1, pHandles);
}

void CDrawObject_Geometry_Dimension_Radius::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT c;
  LONG R;
  if (!FollowCircle(dx, dy, &c, &R)) return;
  POINT* w = m_pWorkPoints;
  // The direction is read before P4 is overwritten with the circle's new centre; afterwards P4 and
  // P5 would no longer belong to the same radius.
  double a = AngleOfLine(w[4].x, w[4].y, w[5].x, w[5].y);
  if (IsSelectedObject() && drag.m_nHandle == 0) {
    const POINT q{w[5].x + dx, w[5].y + dy};
    // Dropped on the centre: the radius keeps its direction.
    if (q.x != w[4].x || q.y != w[4].y) a = AngleOfLine(w[4].x, w[4].y, q.x, q.y);
  }
  w[4] = c;
  w[5] = PointInDirection(c, a, R);
  PlaceTextOverMidpoint(w);
}

int CDrawObject_Geometry_Dimension_Radius::GetTextRotation(POINT* pOrigin) const {
  GetRotationCentre(pOrigin);
  if (m_pPoints == nullptr || m_nPointCount < 6) return 0;
  POINT a = m_pPoints[4], b = m_pPoints[5];
  // Local copies are sorted by x so that the text reads from left to right. With the centre at
  // (500, 0) and the end at (0, 0) the rotation is 0 instead of 18000, and the stored order stays.
  if (b.x < a.x) std::swap(a, b);
  return (int)std::trunc(AngleOfLine(a.x, a.y, b.x, b.y) * 18000.0 / kPi) % 36000;
}

void CDrawObject_Geometry_Dimension_Radius::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 6) return;
  const POINT a = pPoints[4], b = pPoints[5];
  {
    CStylePen pen(m_LineStyle, FindHostEngine());
    if (pen.Get() != nullptr) pGraphics->DrawLine(pen.Get(), a.x, a.y, b.x, b.y);
  }
  // One head, at the circle, directed back towards the centre.
  DrawDimensionHead(pGraphics, this, m_ArrowStyle, b.x, b.y, AngleOfLine(a.x, a.y, b.x, b.y) + kPi);
  DrawTurnedText(pGraphics, pPoints);
}
