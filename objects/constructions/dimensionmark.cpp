/*
 * Measures the distance between two points horizontally, vertically or obliquely and draws it as a
 * line with heads, end lines and a text. The points are kept in an unrotated frame where the line
 * is level, and GetRotationCentre gives the turn onto the page. Constructed marks take their ends
 * from parents through ReadMeasuredPoints, while free marks own them and are changed by handles.
 * Recompute places a mark, MoveHandle changes its working points, and ApplyAbsolutePoints commits
 * them. During a drag g_nDragRotation carries the free mark's rotation.
 */
#include "objects/constructions/dimensionmark.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/measurepagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/constructions/dimensiontext.h"
#include "objects/shapes/pureline.h"
#include "objects/shapes/purepoint.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Dimension_Horz, CDrawObject_Geometry_Label)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Dimension_Vert, CDrawObject_Geometry_Dimension_Horz)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Dimension_Bevel, CDrawObject_Geometry_Dimension_Horz)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Dimension_Bevel, CDrawObject_Geometry_Dimension_Bevel)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Dimension_Horz, CDrawObject_Basic_Dimension_Bevel)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Dimension_Vert, CDrawObject_Basic_Dimension_Bevel)

WORD g_nDragRotation = 0;

namespace {

enum : int {
  // Rotations are held in hundredths of a degree, so this is a quarter turn.
  kDimensionVertRotation = 9000,
  kFreeMarkLength = 3000,         // a new free mark's line
  kFreeMarkMeasuredAbove = 1000,  // its measured points lie this far above the line
};

// Caption string ids of the marks' pages.
enum : UINT {
  kCaptionDimensionBasic = 9884,    // "基本"
  kCaptionDimensionArrow = 9854,    // "箭头"
  kCaptionDimensionEndLine = 9901,  // "端线"
};

// A rotation (0.01 degree) of an angle in radians, truncated into 0 .. 35999.
WORD RotationOfAngle(double dAngle) {
  // A value that is not finite has no defined conversion to an integer, so it counts as no
  // rotation.
  if (!std::isfinite(dAngle)) return 0;
  // An angle of 0.5 radians gives 2864.79 and is kept as 2864.
  long long n = (long long)std::trunc(NormalizeAngle(dAngle, 1) * 18000.0 / kPi);
  // The remainder turns a full 36000 into 0, and the line after it lifts a negative value into the
  // range, so the cast to WORD fits.
  n %= 36000;
  if (n < 0) n += 36000;
  return (WORD)n;
}

double AngleOfRotation(WORD nRotation) { return nRotation * kPi / 18000.0; }

bool IsVerticalKind(int nType) {
  return nType == ObjectTypeId::Geometry_Dimension_Vert || nType == ObjectTypeId::Basic_Dimension_Vert;
}

bool IsHorizontalKind(int nType) {
  return nType == ObjectTypeId::Geometry_Dimension_Horz || nType == ObjectTypeId::Basic_Dimension_Horz;
}

// Point nIndex of the object: its working point, or its stored point plus its rectangle.
POINT PointOf(const CGeometryObject* pObject, int nIndex, BOOL bWork) {
  // An object without working points is read from its stored ones, even when bWork is set. The
  // index is not checked; callers make sure that the point exists.
  if (bWork && pObject->m_pWorkPoints != nullptr) return pObject->m_pWorkPoints[nIndex];
  CRect rc;
  pObject->GetRect(rc);
  return POINT{pObject->m_pPoints[nIndex].x + rc.left, pObject->m_pPoints[nIndex].y + rc.top};
}

}  // namespace

// ---- Constructed horizontal mark (and what every linear mark shares) ----

CDrawObject_Geometry_Dimension_Horz::CDrawObject_Geometry_Dimension_Horz()
    : m_nPlacement(DIMENSION_INSIDE), m_nTextPosition(0), m_arrDistances{100, 100, 800, 400} {
  SetPointCount(8);
  const LONG s = FLOAT_TEXT_NEW_SIZE;
  // P0 to P3 are the text box, clockwise from its top-left corner. P4 and P5 are the ends of the
  // dimension line, and P6 and P7 the measured points belonging to them, all in the unrotated
  // frame.
  const POINT pts[8] = {{0, 0}, {s, 0}, {s, s}, {0, s}, {0, s / 2}, {s, s / 2}, {0, s / 2}, {s, s / 2}};
  for (int i = 0; i < 8; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
  SetDefaultDimensionArrow(m_ArrowStyle);
}

int CDrawObject_Geometry_Dimension_Horz::GetObjectType() const { return ObjectTypeId::Geometry_Dimension_Horz; }

BOOL CDrawObject_Geometry_Dimension_Horz::InitAfterInsert(const int* pFontSize) {
  SetUpMarkArea(this, m_pArea, pFontSize);
  LayoutChildren();
  return TRUE;
}

void CDrawObject_Geometry_Dimension_Horz::Materialize() {}

void CDrawObject_Geometry_Dimension_Horz::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Geometry_Label::CopyFrom(pSource);
  const auto* pOther = dynamic_cast<const CDrawObject_Geometry_Dimension_Horz*>(pSource);
  // Copying from itself or from another class leaves the mark's own settings as they are.
  if (pOther == nullptr || pOther == this) return;
  m_nPlacement = pOther->m_nPlacement;
  m_nTextPosition = pOther->m_nTextPosition;
  std::copy(pOther->m_arrDistances, pOther->m_arrDistances + 4, m_arrDistances);
  m_EndLineStyle = pOther->m_EndLineStyle;
  m_ArrowStyle = pOther->m_ArrowStyle;
  // The area's place depends on placement, text position and distances, so it is laid out after
  // they are copied.
  LayoutChildren();
}

CString CDrawObject_Geometry_Dimension_Horz::ValueText(double dLength) { return DimensionLengthText(dLength); }

// The line is level in the mark's frame, so the x difference is the whole length, for turned marks
// too. It comes from the stored points and therefore shows a drag only after the commit. The
// difference is formed in long long and capped to fit an int.
int CDrawObject_Geometry_Dimension_Horz::MeasuredLength() const {
  if (m_pPoints == nullptr || m_nPointCount < 8) return 0;
  return (int)std::min<long long>(std::llabs((long long)m_pPoints[5].x - m_pPoints[4].x), 0x7FFFFFFF);
}

// Accepts either a line as first parent, measured between its two ends, or two point objects as
// the first two parents. Any other combination returns FALSE and leaves pA and pB untouched.
BOOL CDrawObject_Geometry_Dimension_Horz::ReadMeasuredPoints(BOOL bWork, POINT* pA, POINT* pB) const {
  if (GetParentCount() == 0) return FALSE;
  const CGeometryObject* pFirst = GetParent(0);
  if (pFirst == nullptr || pFirst->GetPointCount() < 1) return FALSE;
  POINT a, b;
  if (dynamic_cast<const CDrawObject_Basic_PureLine*>(pFirst) != nullptr && pFirst->GetPointCount() >= 2) {
    a = PointOf(pFirst, 0, bWork);
    b = PointOf(pFirst, 1, bWork);
  } else {
    const CGeometryObject* pSecond = GetParentCount() > 1 ? GetParent(1) : nullptr;
    if (pSecond == nullptr || pSecond->GetPointCount() < 1 ||
        dynamic_cast<const CDrawObject_Basic_PurePoint*>(pFirst) == nullptr ||
        dynamic_cast<const CDrawObject_Basic_PurePoint*>(pSecond) == nullptr)
      return FALSE;
    a = PointOf(pFirst, 0, bWork);
    b = PointOf(pSecond, 0, bWork);
  }
  // A vertical mark gets its lower point first, the others their left one. For ends (100, 200) and
  // (500, 300) a horizontal mark starts at (100, 200) and a vertical one at (500, 300). After the
  // turn into the mark's frame b then lies to the right of a.
  if (IsVerticalKind(GetObjectType()) ? a.y < b.y : a.x > b.x) std::swap(a, b);
  *pA = a;
  *pB = b;
  return TRUE;
}

void CDrawObject_Geometry_Dimension_Horz::WriteFirstValueText(double dLength) {
  InsertAreaText(m_pArea, ValueText(dLength), AreaFirstFont(m_pArea));
}

// Turns the finished working points into stored points, size and position. The position is counted
// from an owner's rectangle and its x and y: bounds starting at 900, an owner rectangle at 500 and
// an owner x of 40 give m_x 440.
void CDrawObject_Geometry_Dimension_Horz::RebaseOnWorkBounds(const CRect& rcOwner, LONG nOwnerX, LONG nOwnerY,
                                                             int nOwnerLine) {
  const BYTE bSaved = g_bDragFeedback;
  // The drag flag is raised only for the bounds call and then put back to its former value,
  // because other methods choose between working and stored points by it.
  g_bDragFeedback = 1;
  CRect rcBounds;
  GetOutlineBounds(rcBounds);
  g_bDragFeedback = bSaved;
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pPoints[i].x = m_pWorkPoints[i].x - rcBounds.left;
    m_pPoints[i].y = m_pWorkPoints[i].y - rcBounds.top;
  }
  m_nWidth = rcBounds.Width();
  m_nHeight = rcBounds.Height();
  m_nAnchorLine = nOwnerLine;
  m_x = rcBounds.left - rcOwner.left + nOwnerX;
  m_y = rcBounds.top - rcOwner.top + nOwnerY;
}

// Takes the parents' stored points, turns them and the chosen place into the mark's frame, and
// builds all eight working points there. Without measurable parents the mark is left unchanged.
void CDrawObject_Geometry_Dimension_Horz::Recompute() {
  POINT a, b;
  if (!ReadMeasuredPoints(FALSE, &a, &b)) return;
  CDrawObject_Geometry_Label::Recompute();
  CGeometryObject* pFirst = GetParent(0);
  CRect rcOwn;
  GetRect(rcOwn);
  // The rectangle's top-left corner gives the place chosen for the line; only its height in the
  // mark's frame is used below.
  POINT o = rcOwn.TopLeft();
  const int nType = GetObjectType();
  if (IsVerticalKind(nType)) {
    // Turned into the mark's frame about the click's x at the lower point's height.
    m_nRotation = kDimensionVertRotation;
    const double t = -AngleOfRotation(m_nRotation);
    const POINT c{o.x, a.y};
    // A lower point (300, 900) and an upper point (300, 400) come to lie level and 500 apart, the
    // lower one on the left, so the length can be read off as an x difference.
    a = RotatePoint(a.x, a.y, c.x, c.y, t);
    b = RotatePoint(b.x, b.y, c.x, c.y, t);
    o = RotatePoint(o.x, o.y, c.x, c.y, t);
  } else {
    // An oblique mark takes its rotation from the direction of a to b. Turning back about a leaves
    // a in place and brings b level with it; a horizontal mark keeps the rotation it has.
    if (!IsHorizontalKind(nType)) m_nRotation = RotationOfAngle(AngleOfLine(a.x, a.y, b.x, b.y));
    const double t = -AngleOfRotation(m_nRotation);
    b = RotatePoint(b.x, b.y, a.x, a.y, t);
    o = RotatePoint(o.x, o.y, a.x, a.y, t);
  }
  // Written before the box is placed, because PlaceWorkTextBoxCentred reads the area's size. The
  // lower bound keeps a negative length out of the text.
  WriteFirstValueText(std::max<double>(0.0, (double)b.x - a.x));
  POINT* w = m_pWorkPoints;
  // Both ends take the height of the chosen place and the x of their measured point, so the end
  // lines meet the dimension line at right angles.
  w[4] = POINT{a.x, o.y};
  w[5] = POINT{b.x, o.y};
  PlaceWorkTextBoxCentred(a.x, b.x, o.y);
  w[6] = a;
  w[7] = b;
  CRect rcParent;
  pFirst->GetRect(rcParent);
  RebaseOnWorkBounds(rcParent, pFirst->m_x, pFirst->m_y, pFirst->m_nAnchorLine);
  m_LineStyle.m_nDash = 0;
  LayoutChildren();
}

// Fits the stored text box to the placement and text position. The line keeps its place on the
// page; l, m, top and bottom collect the new extent, which becomes the object's rectangle at the
// end.
void CDrawObject_Geometry_Dimension_Horz::PlaceTextBox() {
  if (m_pPoints == nullptr || m_nPointCount < 8) return;
  POINT* p = m_pPoints;
  const LONG W = m_pArea->m_nWidth, H = m_pArea->m_nHeight;
  LONG l = std::min(p[4].x, p[5].x), m = std::max(p[4].x, p[5].x);
  const LONG y = p[4].y;
  const LONG nGap = m_arrDistances[DIMENSION_TEXT_DISTANCE];
  LONG top = y, bottom = y;
  if (m_nPlacement == DIMENSION_OUTSIDE) {
    if (m_nTextPosition == DIMENSION_OUTSIDE_LEFT_ABOVE || m_nTextPosition == DIMENSION_OUTSIDE_LEFT_BELOW) {
      // Left of the line the box's right edge is fixed by the gap and the width reaches outwards,
      // so the extent now begins at the text.
      p[1].x = p[2].x = l - nGap;
      p[0].x = p[3].x = p[1].x - W;
      l = p[0].x;
    } else {
      p[0].x = p[3].x = m + nGap;
      p[1].x = p[2].x = p[0].x + W;
      m = p[1].x;
    }
    const bool bBelow =
        m_nTextPosition == DIMENSION_OUTSIDE_RIGHT_BELOW || m_nTextPosition == DIMENSION_OUTSIDE_LEFT_BELOW;
    top = bBelow ? y : y - H;
    bottom = bBelow ? y + H : y;
  } else {
    // For a line from 0 to 1000 a text 400 wide spans 300 to 700. One 1400 wide would start at
    // -200, so it is set from 0 to 1400 and widens the extent.
    const LONG mid = (LONG)(((long long)p[4].x + p[5].x) / 2);
    p[0].x = p[3].x = mid - W / 2;
    p[1].x = p[2].x = W / 2 + mid;
    if (p[0].x < l) {
      // A text wider than the line starts at the line's start.
      p[0].x = p[3].x = l;
      p[1].x = p[2].x = l + W;
      m = p[1].x;
    }
    switch (m_nTextPosition) {
      case DIMENSION_INSIDE_ABOVE:
        top = y - H;
        bottom = y;
        break;
      case DIMENSION_INSIDE_BELOW:
        top = y;
        bottom = y + H;
        break;
      default:
        top = y - H / 2;
        bottom = H / 2 + y;
        break;
    }
  }
  p[0].y = p[1].y = top;
  p[2].y = p[3].y = bottom;
  m_nWidth = m - l;
  m_nHeight = bottom - top;
  // The stored points must count from the rectangle's corner. An extent starting at -500 lowers
  // m_x by 500 and raises each x by 500, so nothing moves on the page.
  if (l != 0 || top != 0) {
    m_x += l;
    m_y += top;
    for (int i = 0; i < 8; ++i) {
      p[i].x -= l;
      p[i].y -= top;
    }
  }
  MakeAbsolutePoints();
  LayoutChildren();
}

// Refits the stored box and the object's size once the text's own size has changed. Width is
// settled first, then height, and the working points are made from the result.
int CDrawObject_Geometry_Dimension_Horz::Remeasure() {
  if (m_pPoints == nullptr || m_nPointCount < 8) return TRUE;
  if (m_pArea->m_nWidth < FLOAT_AREA_MIN_WIDTH) m_pArea->m_nWidth = FLOAT_AREA_MIN_WIDTH;
  POINT* p = m_pPoints;
  const LONG W = m_pArea->m_nWidth, H = m_pArea->m_nHeight;
  const LONG c = std::abs(p[5].x - p[4].x);
  if (m_nPlacement != DIMENSION_OUTSIDE) {
    if (c < W) {
      // A text wider than the line starts at the line's start, and its width becomes the object's.
      p[0].x = p[3].x = p[4].x;
      m_nWidth = W;
    } else {
      p[0].x = p[3].x = (LONG)(((long long)p[4].x + p[5].x) / 2 - W / 2);
    }
    p[1].x = p[2].x = p[0].x + W;
  } else {
    if (m_nTextPosition == DIMENSION_OUTSIDE_LEFT_ABOVE || m_nTextPosition == DIMENSION_OUTSIDE_LEFT_BELOW) {
      // Text on the left keeps its right edge and grows away from the line. From width 400 to 600
      // its left edge falls to -200, so all points move by 200 and m_x drops by 200.
      p[0].x = p[3].x = p[1].x - W;
      const LONG d = p[0].x;
      for (int i = 0; i < 8; ++i) p[i].x -= d;
      m_x += d;
    } else {
      p[1].x = p[2].x = p[0].x + W;
    }
    m_nWidth = m_arrDistances[DIMENSION_TEXT_BLANK] + m_arrDistances[DIMENSION_TEXT_DISTANCE] + W + c;
  }
  if (H != m_nHeight) {
    // The growth, negative when the text shrinks, first goes to the bottom edge. Text below the
    // line needs no more than that.
    LONG d = H - m_nHeight;
    p[2].y += d;
    p[3].y += d;
    const bool bInside = m_nPlacement != DIMENSION_OUTSIDE;
    const bool bTextAbove =
        bInside ? m_nTextPosition <= DIMENSION_INSIDE_ABOVE
                : (m_nTextPosition == DIMENSION_OUTSIDE_RIGHT_ABOVE || m_nTextPosition == DIMENSION_OUTSIDE_LEFT_ABOVE);
    if (bTextAbove) {
      // The line keeps its place: the box grows upwards (by half for a centred text).
      if (bInside && m_nTextPosition == DIMENSION_INSIDE_CENTRE) d /= 2;
      // Moving the object up and P4 to P7 down by the same amount holds the line still. A centred
      // text growing from 400 to 600 moves both by 100, a text above the line by 200.
      m_y -= d;
      for (int i = 4; i < 8; ++i) p[i].y += d;
    }
    m_nHeight = H;
  }
  MakeAbsolutePoints();
  LayoutChildren();
  return TRUE;
}

// Shifts the area from the rectangle's left edge to the text. A text 400 wide inside a line of
// 1000 moves by 300. One to the right passes the line and the gap, and one to the left needs no
// shift because the rectangle starts with it.
void CDrawObject_Geometry_Dimension_Horz::LayoutChildren() {
  PlaceArea();
  if (m_pPoints == nullptr || m_nPointCount < 8) return;
  const LONG W = m_pArea->m_nWidth;
  const LONG c = std::abs(m_pPoints[5].x - m_pPoints[4].x);
  if (m_nPlacement != DIMENSION_OUTSIDE) {
    if (W < c) m_pArea->m_x += (c - W) / 2;
  } else if (m_nTextPosition == DIMENSION_OUTSIDE_RIGHT_ABOVE || m_nTextPosition == DIMENSION_OUTSIDE_RIGHT_BELOW) {
    m_pArea->m_x += c + m_arrDistances[DIMENSION_TEXT_DISTANCE];
  }
}

CRect& CDrawObject_Geometry_Dimension_Horz::GetOutlineBounds(CRect& rc) const {
  rc.SetRect(0, 0, 0, 0);
  if (m_pWorkPoints == nullptr || m_nPointCount < 8) return rc;
  // Only the text box and the line make up the rectangle. The measured points may lie outside it,
  // so their stored coordinates can be negative.
  return rc = BoundsOfPoints(m_pWorkPoints, 0, 6);
}

CRect& CDrawObject_Geometry_Dimension_Horz::GetDrawBounds(CRect& rc) const {
  // Every point turned as drawn, grown by what reaches past them: the stubs and the text
  // beside them, the heads, the overshoot and the pens.
  CRect rcOwn;
  GetRect(rcOwn);
  POINT centre;
  const double a = GetRotationCentre(&centre);
  const long long nGrow = (long long)m_arrDistances[DIMENSION_TEXT_BLANK] + m_arrDistances[DIMENSION_END_BLANK] +
                          m_ArrowStyle.m_nLength + m_LineStyle.m_nWidth + m_EndLineStyle.m_nWidth;
  LONG l = 0, t = 0, r = 0, b = 0;
  for (int i = 0; i < m_nPointCount; ++i) {
    const POINT p = RotatePoint(m_pPoints[i].x + rcOwn.left, m_pPoints[i].y + rcOwn.top, centre.x, centre.y, a);
    // The first point sets all four bounds; comparing it with the initial zeros would pull the
    // document's origin into the box.
    if (i == 0 || p.x < l) l = p.x;
    if (i == 0 || p.y < t) t = p.y;
    if (i == 0 || p.x > r) r = p.x;
    if (i == 0 || p.y > b) b = p.y;
  }
  const LONG g = (LONG)std::min<long long>(nGrow, 0x3FFFFFFF);
  rc.SetRect(l - g, t - g, r + g, b + g);
  return rc;
}

// The text box or the dimension line can be hit, the end lines cannot. Stored points are used, so
// a running drag does not change the answer.
BOOL CDrawObject_Geometry_Dimension_Horz::HitTest(int x, int y) const {
  if (m_pPoints == nullptr || m_nPointCount < 8) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT box[4];
  for (int i = 0; i < 4; ++i) box[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
  if (HitTestPolygon(x, y, box, 4)) return TRUE;
  CPoint s = DocToCanvasPoint(m_pPoints[4].x + rc.left, m_pPoints[4].y + rc.top);
  CPoint e = DocToCanvasPoint(m_pPoints[5].x + rc.left, m_pPoints[5].y + rc.top);
  // The range test at the end needs s on the left, whichever way the line was stored.
  if (e.x < s.x) std::swap(s, e);
  if (m_nPlacement == DIMENSION_OUTSIDE) {
    const int nBlank = ToPixels(m_arrDistances[DIMENSION_TEXT_BLANK]);
    const int nText = AreaHasText(m_pArea) ? ToPixels(m_arrDistances[DIMENSION_TEXT_DISTANCE] + m_pArea->m_nWidth) : 0;
    const bool bLeft =
        m_nTextPosition == DIMENSION_OUTSIDE_LEFT_ABOVE || m_nTextPosition == DIMENSION_OUTSIDE_LEFT_BELOW;
    // Outside placement draws stubs beyond both ends, longer on the text's side. The range is
    // widened by the same lengths that Draw uses.
    s.x -= nBlank + (bLeft ? nText : 0);
    e.x += nBlank + (bLeft ? 0 : nText);
  }
  POINT centre;
  const double a = GetRotationCentre(&centre);
  const CPoint c = DocToCanvasPoint(centre.x, centre.y);
  // The mouse point is turned back instead of the line being turned, so a height difference and an
  // x range are enough for the test.
  const POINT p = RotatePoint(x, y, c.x, c.y, -a);
  int nTolX = 4, nTolY = 4;
  GetHitTolerance(&nTolX, &nTolY);
  return std::abs(p.y - s.y) <= nTolY && p.x >= s.x && p.x <= e.x;
}

// A constructed mark offers no handles, since its ends belong to its parents; free marks override
// this.
int CDrawObject_Geometry_Dimension_Horz::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->SetSize(0);
  return 0;
}

// Sets the whole working box, heights included, centred on the line and regardless of placement
// and text position. It serves the first computation.
void CDrawObject_Geometry_Dimension_Horz::PlaceWorkTextBoxCentred(LONG x1, LONG x2, LONG y) {
  const LONG W = m_pArea->m_nWidth, H = m_pArea->m_nHeight;
  LONG x0 = (LONG)(((long long)x1 + x2) / 2 - W / 2);
  // The box does not start left of zero: for a line from 100 to 300 and a text 600 wide, -100
  // becomes 0, and the text is then no longer centred.
  if (x0 < 0) x0 = 0;
  POINT* w = m_pWorkPoints;
  w[0] = POINT{x0, y - H / 2};
  w[1] = POINT{x0 + W, y - H / 2};
  w[2] = POINT{x0 + W, y + H / 2};
  w[3] = POINT{x0, y + H / 2};
}

// Sets only the x of the working box, by the rules of PlaceTextBox. P4 and P5 must have their new
// x before the call, and the heights stay as the caller left them.
void CDrawObject_Geometry_Dimension_Horz::PlaceWorkTextBoxX() {
  POINT* w = m_pWorkPoints;
  const LONG W = m_pArea->m_nWidth;
  const LONG f = std::min(w[4].x, w[5].x), g = std::max(w[4].x, w[5].x);
  const LONG nGap = m_arrDistances[DIMENSION_TEXT_DISTANCE];
  if (m_nPlacement == DIMENSION_OUTSIDE) {
    const bool bLeft =
        m_nTextPosition == DIMENSION_OUTSIDE_LEFT_ABOVE || m_nTextPosition == DIMENSION_OUTSIDE_LEFT_BELOW;
    w[0].x = bLeft ? f - nGap - W : g + nGap;
  } else {
    // With f = 0, g = 1000 and a text 400 wide the box starts at 300; a text as wide as the line
    // or wider starts at f.
    w[0].x = g - f > W ? (LONG)(((long long)f + g) / 2 - W / 2) : f;
  }
  w[3].x = w[0].x;
  w[1].x = w[2].x = w[0].x + W;
}

// Serves two cases that IsSelectedObject tells apart: the mark itself is dragged across what it
// measures, or a parent has moved and the mark follows. Either way P6 and P7 end up on the
// parents' working points in the mark's frame.
void CDrawObject_Geometry_Dimension_Horz::MoveHandle(CDragState&, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 8) return;
  POINT a, b;
  if (!ReadMeasuredPoints(TRUE, &a, &b)) {
    CGeometryObject::OffsetPoints(dx, dy);
    return;
  }
  POINT* w = m_pWorkPoints;
  const int nType = GetObjectType();
  const double t = -AngleOfRotation(m_nRotation);
  if (IsSelectedObject()) {
    // The mark itself is dragged: only its line and text move across the measured points.
    if (IsVerticalKind(nType)) {
      // P4 is the centre a vertical mark is turned about, so moving it sideways changes the frame.
      // The measured points therefore have to be turned again about the new P4.
      for (int i = 0; i < 8; ++i) w[i].x += dx;
      w[6] = RotatePoint(a.x, a.y, w[4].x, w[4].y, t);
      w[7] = RotatePoint(b.x, b.y, w[4].x, w[4].y, t);
    } else {
      int d = dy;
      // The mouse step is turned into the mark's frame, and only its part across the line counts.
      if (!IsHorizontalKind(nType)) d = RotatePoint(dx, dy, 0, 0, t).y;
      // P6 and P7 are left out: the line moves away from or towards the measured points, which
      // stay where they are.
      for (int i = 0; i < 6; ++i) w[i].y += d;
    }
    return;
  }
  // A parent moved: the ends follow the measured points.
  if (IsVerticalKind(nType)) {
    // The line first follows the height of the lower measured point. P4 is the centre of the two
    // turns below, so it must have moved before them.
    const LONG d = a.y - w[4].y;
    for (int i = 0; i < 6; ++i) w[i].y += d;
    a = RotatePoint(a.x, a.y, w[4].x, w[4].y, -kPi / 2);
    b = RotatePoint(b.x, b.y, w[4].x, w[4].y, -kPi / 2);
  } else if (!IsHorizontalKind(nType)) {
    // The line and text make the same step as the first measured point, which keeps their distance
    // from it. The second point is then turned level with the first by the angle the parents have
    // now.
    const LONG ddx = a.x - w[6].x, ddy = a.y - w[6].y;
    for (int i = 0; i < 6; ++i) {
      w[i].x += ddx;
      w[i].y += ddy;
    }
    // The cast holds because each class here whose type is neither vertical nor horizontal derives
    // from the oblique mark.
    const auto* pBevel = static_cast<const CDrawObject_Geometry_Dimension_Bevel*>(this);
    b = RotatePoint(b.x, b.y, a.x, a.y, -pBevel->GetMeasureAngle());
  }
  w[4].x = a.x;
  w[5].x = b.x;
  // Comes after P4 and P5 have their new x, from which the box is placed.
  PlaceWorkTextBoxX();
  w[6] = a;
  w[7] = b;
}

// Moving a selected mark must leave its measured points on the parents, so the step goes through
// MoveHandle. If it is not selected, all points are moved alike.
void CDrawObject_Geometry_Dimension_Horz::OffsetPoints(int dx, int dy) {
  if (IsSelectedObject()) {
    // The selected mark moves as the engine's drag moves it.
    CDragState own;
    CDragState* pEngineDrag = GetEngineDragState(FindHostEngine());
    // A local drag state stands in when the engine has none, as MoveHandle takes a reference.
    MoveHandle(pEngineDrag != nullptr ? *pEngineDrag : own, dx, dy);
    return;
  }
  CGeometryObject::OffsetPoints(dx, dy);
}

void CDrawObject_Geometry_Dimension_Horz::ApplyAbsolutePoints() {
  // The text for the old length is taken before the commit; only an area still showing it gets the
  // new value, so a text typed by hand survives.
  const CString strOld = ValueText(MeasuredLength());
  CGeometryObject::ApplyAbsolutePoints();
  LayoutChildren();
  if (AreaShowsText(m_pArea, strOld)) ReplaceAreaText(m_pArea, ValueText(MeasuredLength()));
}

double CDrawObject_Geometry_Dimension_Horz::GetRotationCentre(POINT* pCentre) const {
  return CDrawObject_Geometry_Label::GetRotationCentre(pCentre);
}

// Returns the committed rotation in hundredths of a degree, while the centre may already come from
// working points.
int CDrawObject_Geometry_Dimension_Horz::GetTextRotation(POINT* pOrigin) const {
  POINT c{0, 0};
  GetRotationCentre(&c);
  if (pOrigin != nullptr) *pOrigin = c;
  return m_nRotation;
}

// Either array may be null, but one that is passed needs room for five entries. The dimension line
// and the end lines share one page class, and the page number tells them apart in GetPropertyData
// and SetPropertyData.
int CDrawObject_Geometry_Dimension_Horz::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[5] = {"CPropertyDimension", "CPropertyLine", "CPropertyArrow", "CPropertyLine",
                                        "CPropertyFill"};
  static const UINT kCaptions[5] = {kCaptionDimensionBasic, IDS_PROPERTY_PAGE_LINE, kCaptionDimensionArrow,
                                    kCaptionDimensionEndLine, IDS_PROPERTY_PAGE_FILL};
  for (int i = 0; i < 5; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 5;
}

void CDrawObject_Geometry_Dimension_Horz::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case DIMENSION_PAGE_BASIC:
      if (auto* p = PropertyPageRecord<CDimensionPageRecord>(pPage))
        p->FillFromMark(m_nPlacement, m_nTextPosition, m_arrDistances);
      break;
    case DIMENSION_PAGE_LINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case DIMENSION_PAGE_ARROW:
      if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) p->m_Arrow = m_ArrowStyle;
      break;
    case DIMENSION_PAGE_END_LINE:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_EndLineStyle;
      break;
    case DIMENSION_PAGE_FILL: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

int CDrawObject_Geometry_Dimension_Horz::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case DIMENSION_PAGE_BASIC:
      if (auto* p = PropertyPageRecord<CDimensionPageRecord>(pPage)) {
        // A changed text gap alone shows at the next placement of the text box.
        if (p->TakeToMark(m_nPlacement, m_nTextPosition, m_arrDistances)) PlaceTextBox();
      }
      return TRUE;
    case DIMENSION_PAGE_LINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case DIMENSION_PAGE_ARROW:
      if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) m_ArrowStyle = p->m_Arrow;
      return TRUE;
    case DIMENSION_PAGE_END_LINE:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_EndLineStyle = p->m_LineStyle;
      return TRUE;
    case DIMENSION_PAGE_FILL: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: return TRUE;
  }
}

// Reads two bytes, four 16-bit distances, the end line style and the arrow style, in the order
// SaveProperties writes them. The two must change together, or the fields after a difference are
// misread.
int CDrawObject_Geometry_Dimension_Horz::LoadProperty(CFile* pFile, WORD nTag, DWORD) {
  if (nTag != DIMENSION_CHUNK) return 0;
  m_nPlacement = CChunkReader::ReadU8(pFile);
  m_nTextPosition = CChunkReader::ReadU8(pFile);
  for (WORD& w : m_arrDistances) w = CChunkReader::ReadU16(pFile);
  m_EndLineStyle.Read(pFile);
  m_ArrowStyle.Read(pFile);
  return 1;
}

void CDrawObject_Geometry_Dimension_Horz::SaveProperties(CFile* pFile) const {
  CDrawObject_Geometry_Label::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, DIMENSION_CHUNK, 0);
  CChunkWriter::WriteU8(pFile, m_nPlacement);
  CChunkWriter::WriteU8(pFile, m_nTextPosition);
  for (WORD w : m_arrDistances) CChunkWriter::WriteU16(pFile, w);
  m_EndLineStyle.Write(pFile);
  m_ArrowStyle.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Geometry_Dimension_Horz::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 8) return;
  POINT p[8];
  std::copy(pPoints, pPoints + 8, p);
  // Line ends and measured points are swapped together, so each end line stays with its own point.
  // This is done on a copy, as the caller's array is const.
  if (p[5].x < p[4].x) {
    std::swap(p[4], p[5]);
    std::swap(p[6], p[7]);
  }
  CDrawObject* pEngine = FindHostEngine();
  const int ly = p[4].y;

  // End lines from near the measured points across the line.
  {
    CStylePen pen(m_EndLineStyle, pEngine);
    if (pen.Get() != nullptr) {
      const int nGap = ToPixels(m_arrDistances[DIMENSION_GAP]);
      const int nOver = ToPixels(m_arrDistances[DIMENSION_END_BLANK]);
      for (int k = 0; k < 2; ++k) {
        const POINT m = p[6 + k];
        const int ex = p[4 + k].x;
        // The default is for a measured point within the gap of the line: only the overshoot is
        // drawn.
        int sy = ly, ey = ly + nOver;
        // With the measured point at 100, the line at 300, a gap of 5 and an overshoot of 8, the
        // end line runs from 105 to 308. A point at 500 on the other side gives 495 to 292.
        if (m.y < ly - nGap) {
          sy = m.y + nGap;
          ey = ly + nOver;
        } else if (m.y > ly + nGap) {
          sy = m.y - nGap;
          ey = ly - nOver;
        }
        pGraphics->DrawLine(pen.Get(), ex, sy, ex, ey);
      }
    }
  }

  // The dimension line and its heads.
  const BOOL bText = AreaHasText(m_pArea);
  {
    CStylePen pen(m_LineStyle, pEngine);
    const DWORD crHead = m_ArrowStyle.m_crColor;
    if (m_nPlacement != DIMENSION_OUTSIDE) {
      if (pen.Get() != nullptr) {
        // A centred text interrupts the line. Each piece is drawn only if the box leaves room for
        // it, so a text wider than the line hides the line altogether.
        if (m_nTextPosition == DIMENSION_INSIDE_CENTRE && bText) {
          if (p[0].x > p[4].x) pGraphics->DrawLine(pen.Get(), p[4].x, ly, p[0].x, ly);
          if (p[1].x < p[5].x) pGraphics->DrawLine(pen.Get(), p[1].x, ly, p[5].x, ly);
        } else {
          pGraphics->DrawLine(pen.Get(), p[4].x, ly, p[5].x, ly);
        }
      }
      m_ArrowStyle.Draw(pGraphics, p[4].x, ly, 0.0, m_LineStyle.m_nWidth, crHead, pEngine);
      m_ArrowStyle.Draw(pGraphics, p[5].x, ly, kPi, m_LineStyle.m_nWidth, crHead, pEngine);
    } else {
      const int nBlank = ToPixels(m_arrDistances[DIMENSION_TEXT_BLANK]);
      // The stub on the text's side also runs along the gap and the text; an empty area adds
      // nothing to it.
      const int nText = bText ? ToPixels(m_arrDistances[DIMENSION_TEXT_DISTANCE] + m_pArea->m_nWidth) : 0;
      const bool bLeft =
          m_nTextPosition == DIMENSION_OUTSIDE_LEFT_ABOVE || m_nTextPosition == DIMENSION_OUTSIDE_LEFT_BELOW;
      if (pen.Get() != nullptr) {
        pGraphics->DrawLine(pen.Get(), p[5].x, ly, p[5].x + nBlank + (bLeft ? 0 : nText), ly);
        pGraphics->DrawLine(pen.Get(), p[4].x, ly, p[4].x - nBlank - (bLeft ? nText : 0), ly);
      }
      // Outside, the heads take the opposite directions to those of the inside placement.
      m_ArrowStyle.Draw(pGraphics, p[4].x, ly, kPi, m_LineStyle.m_nWidth, crHead, pEngine);
      m_ArrowStyle.Draw(pGraphics, p[5].x, ly, 0.0, m_LineStyle.m_nWidth, crHead, pEngine);
    }
  }

  // The text box, never outlined.
  const DWORD nDash = m_LineStyle.m_nDash;
  m_LineStyle.m_nDash = FRAME_NO_LINE_DASH;
  CDrawObject_Geometry_AbstractFloatPaibanFrame::Draw(pGraphics, pPoints);
  m_LineStyle.m_nDash = nDash;
}

// ---- Constructed vertical mark ----

CDrawObject_Geometry_Dimension_Vert::CDrawObject_Geometry_Dimension_Vert() { m_nRotation = kDimensionVertRotation; }

int CDrawObject_Geometry_Dimension_Vert::GetObjectType() const { return ObjectTypeId::Geometry_Dimension_Vert; }

// The angle is a constant and does not depend on m_nRotation. The centre is P4, which is why
// MoveHandle turns the measured points again whenever P4 moves.
double CDrawObject_Geometry_Dimension_Vert::GetRotationCentre(POINT* pCentre) const {
  if (pCentre != nullptr && m_nPointCount >= 8) *pCentre = PointOf(this, 4, g_bDragFeedback);
  return kPi / 2;
}

int CDrawObject_Geometry_Dimension_Vert::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Geometry_Dimension_Horz::GetPropertyPages(ppPages, pCaptionIds);
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyDimensionVert");
  return n;
}

// ---- Constructed oblique mark ----

CDrawObject_Geometry_Dimension_Bevel::CDrawObject_Geometry_Dimension_Bevel() = default;

int CDrawObject_Geometry_Dimension_Bevel::GetObjectType() const { return ObjectTypeId::Geometry_Dimension_Bevel; }

// Reads the parents' working points even outside a drag, so the angle is ahead of m_nRotation
// until the commit. Without measurable parents it falls back on the committed rotation.
double CDrawObject_Geometry_Dimension_Bevel::GetMeasureAngle() const {
  POINT a, b;
  if (!ReadMeasuredPoints(TRUE, &a, &b)) return AngleOfRotation(m_nRotation);
  return AngleOfLine(a.x, a.y, b.x, b.y);
}

// An oblique mark is turned about its first measured point, the same centre Recompute and
// MoveHandle use, or about P4 when the parents cannot be read.
double CDrawObject_Geometry_Dimension_Bevel::GetRotationCentre(POINT* pCentre) const {
  POINT a, b;
  if (!ReadMeasuredPoints(g_bDragFeedback, &a, &b))
    a = m_nPointCount >= 8 ? PointOf(this, 4, g_bDragFeedback) : POINT{0, 0};
  if (pCentre != nullptr) *pCentre = a;
  return g_bDragFeedback ? GetMeasureAngle() : AngleOfRotation(m_nRotation);
}

void CDrawObject_Geometry_Dimension_Bevel::ApplyAbsolutePoints() {
  CDrawObject_Geometry_Dimension_Horz::ApplyAbsolutePoints();
  // Follows the commit of the points, and the parents' working points must still be current here
  // because GetMeasureAngle reads them.
  m_nRotation = RotationOfAngle(GetMeasureAngle());
}

// ---- Free marks ----

CDrawObject_Basic_Dimension_Bevel::CDrawObject_Basic_Dimension_Bevel() {
  // A new free mark is a line of 3000 with its measured points 1000 above it, negative because y
  // grows downwards. The text box is a single point in the line's middle until a text is laid out.
  const LONG L = kFreeMarkLength, u = -kFreeMarkMeasuredAbove;
  const POINT pts[8] = {{L / 2, 0}, {L / 2, 0}, {L / 2, 0}, {L / 2, 0}, {0, 0}, {L, 0}, {0, u}, {L, u}};
  for (int i = 0; i < 8; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
  m_nWidth = kFreeMarkLength;
  m_nHeight = 0;
}

int CDrawObject_Basic_Dimension_Bevel::GetObjectType() const { return ObjectTypeId::Basic_Dimension_Bevel; }

void CDrawObject_Basic_Dimension_Bevel::Recompute() {
  CRect r;
  GetRect(r);
  // Rectangle and position are kept before the text is written, because its layout can change
  // them, and RebaseOnWorkBounds needs the old pair as its frame.
  const CRect rcOld = r;
  const LONG nOldX = m_x, nOldY = m_y;
  CDrawObject_Geometry_Label::Recompute();
  // The text first: laying it out refits the mark to it from the stored points.
  WriteFirstValueText((double)r.right - r.left);
  const int nType = GetObjectType();
  // Horizontal and vertical marks set a fixed rotation; an oblique one uses the value the drawing
  // drag left in g_nDragRotation.
  if (IsHorizontalKind(nType)) g_nDragRotation = 0;
  POINT* w = m_pWorkPoints;
  // Both ends take the top of the rectangle, as the line is level in its own frame and the slant
  // lies in the rotation alone.
  w[4] = w[6] = POINT{r.left, r.top};
  w[5] = w[7] = POINT{r.right, r.top};
  if (IsVerticalKind(nType)) {
    g_nDragRotation = kDimensionVertRotation;
    // Drawn downwards: the start stays at the top.
    const CDragState& drag = GetDrawnDragState(FindHostEngine());
    // The quarter turn carries the frame's right to the page's top, so P5 left of P4 makes the
    // line run downwards.
    if (drag.m_ptStart.y < drag.m_ptLast.y) {
      w[4] = w[6] = POINT{r.right, r.top};
      w[5] = w[7] = POINT{r.left, r.top};
    }
  }
  w[6].y = w[7].y = r.top - kFreeMarkMeasuredAbove;
  m_nRotation = g_nDragRotation;
  PlaceWorkTextBoxCentred(r.left, r.right, r.top);
  // The mark is its own owner here: its new position is counted from its former rectangle and x
  // and y.
  RebaseOnWorkBounds(rcOld, nOldX, nOldY, m_nAnchorLine);
  m_LineStyle.m_nDash = 0;
  LayoutChildren();
}

int CDrawObject_Basic_Dimension_Bevel::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < 8) return 0;
  // P4 to P7 become handles 0 to 3, the numbers MoveHandle goes by.
  return PointsAsHandles(m_pPoints, 4, 4, pHandles);
}

int CDrawObject_Basic_Dimension_Bevel::GetResizeHandle() const { return 1; }
BOOL CDrawObject_Basic_Dimension_Bevel::IsClosedShape() const { return FALSE; }
BOOL CDrawObject_Basic_Dimension_Bevel::IsFixedSize() const { return FALSE; }

void CDrawObject_Basic_Dimension_Bevel::OffsetPoints(int dx, int dy) {
  // GetRotationCentre uses g_nDragRotation during drag feedback, so it must hold this mark's
  // rotation and not that of the mark dragged before.
  g_nDragRotation = m_nRotation;
  // Calls the base method directly, past the override that sends a selected mark through
  // MoveHandle: a free mark has no parents and moves with all its points.
  CGeometryObject::OffsetPoints(dx, dy);
}

void CDrawObject_Basic_Dimension_Bevel::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 8) return;
  const int nHandle = drag.m_nHandle;
  const int nType = GetObjectType();
  POINT* w = m_pWorkPoints;
  if (nHandle == 0 || nHandle == 1) {
    // The mouse's whole way since the press, not the step's.
    int mx = ToHimetric(drag.m_ptLast.x - drag.m_ptStart.x);
    int my = ToHimetric(drag.m_ptLast.y - drag.m_ptStart.y);
    if (IsHorizontalKind(nType)) my = 0;
    if (IsVerticalKind(nType)) mx = 0;
    // Each step starts again from the stored points because mx and my hold the whole way; without
    // this the steps would add up.
    MakeAbsolutePoints();
    const double r = AngleOfRotation(m_nRotation);
    // P5 is turned to where it appears on the page, since the mouse moves there and not in the
    // mark's frame.
    POINT j = RotatePoint(w[5].x, w[5].y, w[4].x, w[4].y, r);
    POINT a = w[4];
    // A new mark's end lands on the mouse: it is drawn from the press, whatever the rest
    // length and rotation the new mark has.
    if (IsPendingObject()) j = a;
    if (nHandle == 0) {
      // The start moves while j, the far end, stays; a is taken before the offset changes w[4].
      // All points then shift along, and only the length is set anew.
      a = POINT{w[4].x + mx, w[4].y + my};
      CGeometryObject::OffsetPoints(mx, my);
    } else {
      j.x += mx;
      j.y += my;
    }
    g_nDragRotation = RotationOfAngle(AngleOfLine(a.x, a.y, j.x, j.y));
    LONG len = (LONG)std::min(std::trunc(Distance(a.x, a.y, j.x, j.y)), (double)GEOMETRY_COORD_LIMIT);
    if (IsHorizontalKind(nType)) {
      // A horizontal mark keeps rotation 0 and shows its direction in the sign: an end 400 to the
      // left has angle 18000 and gives -400.
      if (g_nDragRotation > 9000 && g_nDragRotation < 27000) len = -len;
      g_nDragRotation = 0;
    } else if (IsVerticalKind(nType)) {
      // Angles above a half turn point down the page, which a vertical mark also expresses by a
      // negative length.
      if (g_nDragRotation > 18000) len = -len;
      g_nDragRotation = kDimensionVertRotation;
    }
    // P7 stays in line with P5, and P6 is already in line with P4.
    w[5].x = w[7].x = w[4].x + len;
    PlaceWorkTextBoxX();
    return;
  }
  if (nHandle != 2 && nHandle != 3) return;
  // A measured point moves across the line only; the mark keeps its rotation.
  g_nDragRotation = m_nRotation;
  // Handles 2 and 3 stand for P6 and P7.
  POINT& q = w[4 + nHandle];
  if (IsHorizontalKind(nType)) {
    q.y += dy;
  } else if (IsVerticalKind(nType)) {
    // Under the quarter turn a sideways step on the page is a step across the line, which is y in
    // the mark's frame.
    q.y += dx;
  } else {
    POINT c;
    const double a = GetRotationCentre(&c);
    // The line and measured points are turned onto the page, where the mouse step applies, and
    // turned back at the end. The text box is not needed for this and stays in the frame.
    for (int i = 4; i < 8; ++i) w[i] = RotatePoint(w[i].x, w[i].y, c.x, c.y, a);
    q.x += dx;
    q.y += dy;
    POINT f;
    FootOfPerpendicular(&f, q.x, q.y, w[4].x, w[4].y, w[5].x, w[5].y);
    const POINT end = w[nHandle == 2 ? 4 : 5];
    // Sliding the point along the line puts its foot back on the line's end. For a line from (0,
    // 0) to (1000, 0), P7 dragged to (900, -600) has its foot at (900, 0) and is moved to (1000,
    // -600).
    q.x += end.x - f.x;
    q.y += end.y - f.y;
    for (int i = 4; i < 8; ++i) w[i] = RotatePoint(w[i].x, w[i].y, c.x, c.y, -a);
  }
}

// During drag feedback the rotation is the shared one, because m_nRotation changes only with the
// commit.
double CDrawObject_Basic_Dimension_Bevel::GetRotationCentre(POINT* pCentre) const {
  if (pCentre != nullptr && m_nPointCount >= 8) *pCentre = PointOf(this, 4, g_bDragFeedback);
  return AngleOfRotation(g_bDragFeedback ? g_nDragRotation : m_nRotation);
}

// ApplyAbsolutePoints commits this value, so OffsetPoints or MoveHandle must have set
// g_nDragRotation for this mark before.
double CDrawObject_Basic_Dimension_Bevel::GetMeasureAngle() const { return AngleOfRotation(g_nDragRotation); }

CDrawObject_Basic_Dimension_Horz::CDrawObject_Basic_Dimension_Horz() = default;

int CDrawObject_Basic_Dimension_Horz::GetObjectType() const { return ObjectTypeId::Basic_Dimension_Horz; }

double CDrawObject_Basic_Dimension_Horz::GetRotationCentre(POINT* pCentre) const {
  if (pCentre != nullptr && m_nPointCount >= 8) *pCentre = PointOf(this, 4, g_bDragFeedback);
  return 0.0;
}

// A constant, so a commit does not take over whatever g_nDragRotation holds.
double CDrawObject_Basic_Dimension_Horz::GetMeasureAngle() const { return 0.0; }

CDrawObject_Basic_Dimension_Vert::CDrawObject_Basic_Dimension_Vert() { m_nRotation = kDimensionVertRotation; }

int CDrawObject_Basic_Dimension_Vert::GetObjectType() const { return ObjectTypeId::Basic_Dimension_Vert; }

double CDrawObject_Basic_Dimension_Vert::GetRotationCentre(POINT* pCentre) const {
  if (pCentre != nullptr && m_nPointCount >= 8) *pCentre = PointOf(this, 4, g_bDragFeedback);
  return kPi / 2;
}

// As with the horizontal mark, the commit gets a fixed angle, here the quarter turn.
double CDrawObject_Basic_Dimension_Vert::GetMeasureAngle() const { return kPi / 2; }
