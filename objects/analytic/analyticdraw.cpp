/*
 * Draws and edits the points, lines, ellipses, parabolas and hyperbolas that keep their own
 * document points but are tied to a coordinate system, their first construction parent. A small
 * helper converts between document positions and the system's values. The point, line and ellipse
 * put a definition page in front of their base class's pages: reading it turns points into values,
 * applying it checks everything first and only then moves the object. During a drag a shape
 * handles its own handles only when it is the drag subject; otherwise its working points follow
 * the system's working origin. Parabolas and hyperbolas are drawn as short segments computed from
 * two or three points.
 */
#include "objects/analytic/analyticdraw.h"

#include <algorithm>
#include <cmath>

#include "model/analyticpagerecords.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"

// The second argument names the direct C++ base, so the sideways parabola is registered under the
// upright one. CAnalyticFreeCurve is only DYNAMIC: it takes part in run-time type checks but is
// not created by class name.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_Point, CDrawObject_Basic_Point)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_Line, CDrawObject_Basic_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_Ellipse, CDrawObject_Basic_Ellipse)
IMPLEMENT_DYNAMIC(CAnalyticFreeCurve, CGeometryObject)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_ParabolaV, CAnalyticFreeCurve)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_ParabolaH, CDrawObject_Geometry_Analytic_Draw_ParabolaV)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_HyperbolaH, CAnalyticFreeCurve)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_HyperbolaV, CAnalyticFreeCurve)

namespace {

using FreeSystem = CDrawObject_Geometry_Analytic_Coordinate;

constexpr UINT kFreeCoordinatesCaption = 9805;  // "坐标"
constexpr UINT kFreeEquationCaption = 9806;     // "方程"
// The least distance (0.01 mm) between a hyperbola's centre, vertex and curve point.
constexpr LONG kHyperbolaGap = 300;

const char kPointQuestion[] = "您定义的点坐标不在坐标区域内，是否重新设置？";
const char kLineQuestion[] = "您定义的直线不在坐标区域内，是否重新设置？";
const char kEllipseQuestion[] = "您定义的椭圆曲线不在坐标区域内，是否重新设置？";

// The definition page in front of the shape's own pages, whose indexes move up by one.
int PagesWithDefinition(int nBase, const char* pszPage, UINT nCaption, CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // Slot 0 is free because the callers let the base class fill its pages from slot 1 on. Either
  // array may be null, and the count is still right.
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName(pszPage);
  if (pCaptionIds != nullptr) pCaptionIds[0] = nCaption;
  return nBase + 1;
}

// Whether the object is the selected one, which handles its own drags.
bool IsOwnDrag(const CGeometryObject* pObject) { return pObject->GetDragSubject() == pObject; }

// A coordinate that no point can hold becomes the nearest that can.
LONG ToCoord(double v) { return ClampGeometryCoord((long long)std::clamp(std::trunc(v), -9.0e18, 9.0e18)); }

}  // namespace

// ---- What the free objects share ----

FreeSystem* CAnalyticFreeDrawing::GetSystem() const {
  // A first parent of another class gives null just as having no parent does, so callers need one
  // test for both.
  return m_pObject->GetParentCount() > 0 ? dynamic_cast<FreeSystem*>(m_pObject->GetParent(0)) : nullptr;
}

// The origin in document coordinates: point 4 of the system, which is stored relative to the
// system's rectangle. FALSE leaves the output unset, and the point count is checked because index
// 4 is read below.
BOOL CAnalyticFreeDrawing::GetOrigin(POINT* pOrigin) const {
  const FreeSystem* cs = GetSystem();
  if (cs == nullptr || !cs->MapsValues() || cs->GetPointCount() < ANALYTIC_COORDINATE_POINT_COUNT) return FALSE;
  CRect rc;
  cs->GetRect(rc);
  *pOrigin = POINT{ClampGeometryCoord((long long)rc.left + cs->m_pPoints[4].x),
                   ClampGeometryCoord((long long)rc.top + cs->m_pPoints[4].y)};
  return TRUE;
}

// Document position to values: distance from the origin times value per unit over unit length.
// With a unit of 500 standing for the value 2, a point 750 to the right of the origin has x = 750
// * 2 / 500 = 3. The y difference is reversed because document y grows downwards.
BOOL CAnalyticFreeDrawing::ValuesOf(POINT p, double* pX, double* pY) const {
  POINT o;
  if (!GetOrigin(&o)) return FALSE;
  const FreeSystem* cs = GetSystem();
  *pX = ((double)p.x - o.x) * cs->m_dValuePerUnitX / cs->m_nUnitX;
  *pY = ((double)o.y - p.y) * cs->m_dValuePerUnitY / cs->m_nUnitY;
  return TRUE;
}

// The inverse of ValuesOf, giving offsets from the origin with y counted upwards: with a unit of
// 500 standing for 2, the value 3 becomes 750. Fractions are cut towards zero, so 3.001 also
// becomes 750 and reads back as 3.
BOOL CAnalyticFreeDrawing::OffsetsOf(double x, double y, LONG* pX, LONG* pY) const {
  POINT o;
  if (!GetOrigin(&o)) return FALSE;
  const FreeSystem* cs = GetSystem();
  const double dx = std::trunc(cs->m_nUnitX * x / cs->m_dValuePerUnitX);
  const double dy = std::trunc(cs->m_nUnitY * y / cs->m_dValuePerUnitY);
  const double dLimit = (double)GEOMETRY_COORD_LIMIT;
  // Tested while still doubles, because converting a NaN or an out-of-range double to LONG is
  // undefined. A value too large is refused rather than clamped, so the shape is not put somewhere
  // that was not asked for.
  if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > dLimit || std::fabs(dy) > dLimit) return FALSE;
  *pX = (LONG)dx;
  *pY = (LONG)dy;
  return TRUE;
}

// Takes offsets as OffsetsOf returns them, so oy is subtracted to get back to downward y. Points 5
// and 6 bound the area in x, points 7 and 8 in y, in either order, and the bounds themselves count
// as inside. All of them are relative to the system's rectangle, so its position is not needed.
BOOL CAnalyticFreeDrawing::InTickedArea(LONG ox, LONG oy) const {
  const FreeSystem* cs = GetSystem();
  if (cs == nullptr || cs->GetPointCount() < ANALYTIC_COORDINATE_POINT_COUNT) return FALSE;
  const POINT* p = cs->m_pPoints;
  const long long x = (long long)p[4].x + ox, y = (long long)p[4].y - oy;
  return x >= std::min(p[5].x, p[6].x) && x <= std::max(p[5].x, p[6].x) && y >= std::min(p[7].y, p[8].y) &&
         y <= std::max(p[7].y, p[8].y);
}

// Carries the shape along while its system is being dragged. The shift is the system's working
// point 4 less its stored origin. With the origin at 2000 and the working point at 2300, a shape
// point at 1000 + 400 goes to 1700.
void CAnalyticFreeDrawing::FollowOrigin() const {
  const FreeSystem* cs = GetSystem();
  POINT o;
  if (cs == nullptr || cs->m_pWorkPoints == nullptr || m_pObject->m_pWorkPoints == nullptr || !GetOrigin(&o)) return;
  const long long dx = (long long)cs->m_pWorkPoints[4].x - o.x, dy = (long long)cs->m_pWorkPoints[4].y - o.y;
  CRect rc;
  m_pObject->GetRect(rc);
  // Working points are rebuilt from the stored points each time instead of being moved on, so
  // repeated calls during one drag do not add up.
  for (int i = 0; i < m_pObject->GetPointCount(); ++i) {
    const POINT& p = m_pObject->m_pPoints[i];
    m_pObject->m_pWorkPoints[i] =
        POINT{ClampGeometryCoord((long long)rc.left + p.x + dx), ClampGeometryCoord((long long)rc.top + p.y + dy)};
  }
}

// OK gives 0, which refuses the page so that the values can be entered again; Cancel gives 1,
// which accepts it. The callers ask before they change anything, so after Cancel the object is as
// it was.
int CAnalyticFreeDrawing::AskAgain(LPCSTR pszQuestion) {
  return AfxMessageBox(pszQuestion, MB_OKCANCEL | MB_ICONQUESTION) == IDOK ? 0 : 1;
}

// ---- The point ----

CDrawObject_Geometry_Analytic_Draw_Point::CDrawObject_Geometry_Analytic_Draw_Point() : CDrawObject_Basic_Point(2, 50) {}

int CDrawObject_Geometry_Analytic_Draw_Point::GetObjectType() const {
  return ObjectTypeId::Geometry_Analytic_Draw_Point;
}

int CDrawObject_Geometry_Analytic_Draw_Point::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The base class writes from slot 1 on. Null must be passed on as null, since null plus one
  // would look like a real array to a base class that is only asked for the count.
  const int n = CDrawObject_Basic_Point::GetPropertyPages(ppPages != nullptr ? ppPages + 1 : nullptr,
                                                          pCaptionIds != nullptr ? pCaptionIds + 1 : nullptr);
  return PagesWithDefinition(n, "CPropertyGeometryAnalyticPoint", kFreeCoordinatesCaption, ppPages, pCaptionIds);
}

// Page 0 shows the values of point 0; a later page n is the base class's page n - 1. When the
// position cannot be converted, the record keeps the numbers it came with.
void CDrawObject_Geometry_Analytic_Draw_Point::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != 0) return CDrawObject_Basic_Point::GetPropertyData(nPageType - 1, pPage);
  auto* r = PropertyPageRecord<CAnalyticPointPageRecord>(pPage);
  CRect rc;
  GetRect(rc);
  if (r != nullptr && m_nPointCount > 0)
    CAnalyticFreeDrawing(this).ValuesOf(POINT{rc.left + m_pPoints[0].x, rc.top + m_pPoints[0].y}, &r->m_dX, &r->m_dY);
}

int CDrawObject_Geometry_Analytic_Draw_Point::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != 0) return CDrawObject_Basic_Point::SetPropertyData(nPageType - 1, pPage);
  const auto* r = PropertyPageRecord<CAnalyticPointPageRecord>(pPage);
  if (r == nullptr || m_nPointCount == 0) return 0;
  const CAnalyticFreeDrawing free(this);
  LONG ox = 0, oy = 0;
  POINT o;
  // Conversion, area and origin are all checked before the object is touched, so a refusal leaves
  // nothing half moved.
  if (!free.OffsetsOf(r->m_dX, r->m_dY, &ox, &oy) || !free.InTickedArea(ox, oy) || !free.GetOrigin(&o))
    return CAnalyticFreeDrawing::AskAgain(kPointQuestion);
  // Point 0 onto the position.
  CRect rc;
  GetRect(rc);
  // The whole object is shifted and point 0 keeps its place inside the rectangle. With the origin
  // at x = 2000, an offset of 750 and the point now at 2500, m_x grows by 250.
  m_x += ClampGeometryCoord((long long)o.x + ox - (rc.left + m_pPoints[0].x));
  m_y += ClampGeometryCoord((long long)o.y - oy - (rc.top + m_pPoints[0].y));
  MakeAbsolutePoints();
  return 1;
}

// In a drag of some other object dx and dy are ignored: the shift comes from the system's working
// origin, so the point keeps its values on the axes.
void CDrawObject_Geometry_Analytic_Draw_Point::MoveHandle(CDragState& drag, int dx, int dy) {
  if (IsOwnDrag(this)) return CDrawObject_Basic_Point::MoveHandle(drag, dx, dy);
  CAnalyticFreeDrawing(this).FollowOrigin();
}

// Index 0 when GetAnchorPoint reports at least one anchor, otherwise -1. The cast lets this const
// method make that call.
int CDrawObject_Geometry_Analytic_Draw_Point::GetPlacementPointIndex() const {
  auto* self = const_cast<CDrawObject_Geometry_Analytic_Draw_Point*>(this);
  return self->GetAnchorPoint(nullptr, -1, nullptr, nullptr) >= 1 ? 0 : -1;
}

// ---- The line ----

CDrawObject_Geometry_Analytic_Draw_Line::CDrawObject_Geometry_Analytic_Draw_Line()
    : CDrawObject_Basic_Line(2, 4000, 0) {}

int CDrawObject_Geometry_Analytic_Draw_Line::GetObjectType() const { return ObjectTypeId::Geometry_Analytic_Draw_Line; }

int CDrawObject_Geometry_Analytic_Draw_Line::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Basic_Line::GetPropertyPages(ppPages != nullptr ? ppPages + 1 : nullptr,
                                                         pCaptionIds != nullptr ? pCaptionIds + 1 : nullptr);
  return PagesWithDefinition(n, "CPropertyGeometryAnalyticLine", kFreeEquationCaption, ppPages, pCaptionIds);
}

// Describes the line through the two end points as P1*x + P2*y + P3 = 0, with limits that cut it
// back to the segment. Nothing is written to the record unless both ends can be converted to
// values.
void CDrawObject_Geometry_Analytic_Draw_Line::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != 0) return CDrawObject_Basic_Line::GetPropertyData(nPageType - 1, pPage);
  auto* r = PropertyPageRecord<CAnalyticLinePageRecord>(pPage);
  if (r == nullptr || m_nPointCount < 2) return;
  const CAnalyticFreeDrawing free(this);
  CRect rc;
  GetRect(rc);
  const POINT p0{rc.left + m_pPoints[0].x, rc.top + m_pPoints[0].y};
  const POINT p1{rc.left + m_pPoints[1].x, rc.top + m_pPoints[1].y};
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  if (!free.ValuesOf(p0, &X0, &Y0) || !free.ValuesOf(p1, &X1, &Y1)) return;
  r->m_nForm = 0;
  r->m_dP4 = 0;
  // Equality is tested on the integer positions, where it is exact. The two special cases also
  // keep Y1 - Y0 from being zero in the division below; coinciding ends count as a vertical line.
  if (p0.x == p1.x) {
    r->m_dP1 = 1, r->m_dP2 = 0, r->m_dP3 = -X0;
  } else if (p0.y == p1.y) {
    r->m_dP1 = 0, r->m_dP2 = 1, r->m_dP3 = -Y0;
  } else {
    // P1 is fixed at 1 and the other two follow from the ends. For (1, 2) and (3, 6), P2 = (1 - 3)
    // / (6 - 2) = -0.5 and P3 = -1 + 0.5 * 2 = 0, and both ends satisfy x - 0.5y = 0.
    r->m_dP1 = 1;
    r->m_dP2 = (X0 - X1) / (Y1 - Y0);
    r->m_dP3 = -X0 - r->m_dP2 * Y0;
  }
  // The limit lies on the steeper axis, between the two ends.
  const bool bSteep = std::abs((long long)p1.y - p0.y) > std::abs((long long)p1.x - p0.x);
  // Only one limit is switched on. The other axis gets the range -5 to 5 with its flag off, and a
  // line at exactly 45 degrees is limited in x.
  r->m_bLimitX = bSteep ? 0 : 1;
  r->m_bLimitY = bSteep ? 1 : 0;
  r->m_dXFrom = bSteep ? -5 : std::min(X0, X1);
  r->m_dXTo = bSteep ? 5 : std::max(X0, X1);
  r->m_dYFrom = bSteep ? std::min(Y0, Y1) : -5;
  r->m_dYTo = bSteep ? std::max(Y0, Y1) : 5;
}

// Cuts the entered line to the part visible on the system and makes the ends of that part the
// object's two points. Rectangle, size and points change only after both ends have been converted.
int CDrawObject_Geometry_Analytic_Draw_Line::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != 0) return CDrawObject_Basic_Line::SetPropertyData(nPageType - 1, pPage);
  if (PropertyPageRecord<CAnalyticLinePageRecord>(pPage) == nullptr || m_nPointCount < 2) return 0;
  const CAnalyticFreeDrawing free(this);
  CAnalyticGeometryArgu_Line line;
  line.FromPage(pPage);
  double a = 0, b = 0, v0 = 0, v1 = 0;
  if (!CDrawObject_Geometry_Analytic_Define::ClipCurveToCoordinateArea(&line, &a, &b, &v0, &v1, free.GetSystem()))
    return CAnalyticFreeDrawing::AskAgain(kLineQuestion);
  double A, B, C;
  line.GetGeneralForm(&A, &B, &C);
  double ends[2][2];
  // With B = 0 the line is vertical and y is no function of x, so the ends share one x and take
  // the lowest and highest visible values. Otherwise y is computed at both ends of the visible
  // argument range.
  if (B == 0) {
    const double x = line.FirstXOfY(v0);
    ends[0][0] = ends[1][0] = x, ends[0][1] = v0, ends[1][1] = v1;
  } else {
    ends[0][0] = a, ends[0][1] = line.FirstYOfX(a), ends[1][0] = b, ends[1][1] = line.FirstYOfX(b);
  }
  LONG o[2][2];
  POINT origin;
  for (int i = 0; i < 2; ++i)
    if (!free.OffsetsOf(ends[i][0], ends[i][1], &o[i][0], &o[i][1]))
      return CAnalyticFreeDrawing::AskAgain(kLineQuestion);
  if (!free.GetOrigin(&origin)) return 0;
  const POINT q[2] = {
      {ClampGeometryCoord((long long)origin.x + o[0][0]), ClampGeometryCoord((long long)origin.y - o[0][1])},
      {ClampGeometryCoord((long long)origin.x + o[1][0]), ClampGeometryCoord((long long)origin.y - o[1][1])}};
  // The new rectangle is the box around both ends, and the points are stored relative to its
  // corner. Ends at (3000, 1000) and (1000, 2500) give the corner (1000, 1000), width 2000, height
  // 1500 and the points (2000, 0) and (0, 1500).
  const LONG l = std::min(q[0].x, q[1].x), t = std::min(q[0].y, q[1].y);
  CRect rc;
  GetRect(rc);
  m_x += ClampGeometryCoord((long long)l - rc.left);
  m_y += ClampGeometryCoord((long long)t - rc.top);
  m_nWidth = std::max(q[0].x, q[1].x) - l;
  m_nHeight = std::max(q[0].y, q[1].y) - t;
  for (int i = 0; i < 2; ++i) m_pPoints[i] = POINT{q[i].x - l, q[i].y - t};
  MakeAbsolutePoints();
  return 1;
}

void CDrawObject_Geometry_Analytic_Draw_Line::MoveHandle(CDragState& drag, int dx, int dy) {
  if (IsOwnDrag(this)) return CDrawObject_Basic_Line::MoveHandle(drag, dx, dy);
  CAnalyticFreeDrawing(this).FollowOrigin();
}

int CDrawObject_Geometry_Analytic_Draw_Line::GetPlacementPointIndex() const {
  auto* self = const_cast<CDrawObject_Geometry_Analytic_Draw_Line*>(this);
  return self->GetAnchorPoint(nullptr, -1, nullptr, nullptr) >= 1 ? 0 : -1;
}

// ---- The ellipse ----

CDrawObject_Geometry_Analytic_Draw_Ellipse::CDrawObject_Geometry_Analytic_Draw_Ellipse()
    : CDrawObject_Basic_Ellipse(7, 4000, 2500) {}

int CDrawObject_Geometry_Analytic_Draw_Ellipse::GetObjectType() const {
  return ObjectTypeId::Geometry_Analytic_Draw_Ellipse;
}

int CDrawObject_Geometry_Analytic_Draw_Ellipse::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Basic_Ellipse::GetPropertyPages(ppPages != nullptr ? ppPages + 1 : nullptr,
                                                            pCaptionIds != nullptr ? pCaptionIds + 1 : nullptr);
  return PagesWithDefinition(n, "CPropertyGeometryAnalyticEllipse", kFreeEquationCaption, ppPages, pCaptionIds);
}

// The centre comes from point 4 and the half-axes from half the width and height at the system's
// scale. With a unit of 500 standing for 2, a width of 3000 gives 2 / 500 * 3000 / 2 = 6.
void CDrawObject_Geometry_Analytic_Draw_Ellipse::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != 0) return CDrawObject_Basic_Ellipse::GetPropertyData(nPageType - 1, pPage);
  auto* r = PropertyPageRecord<CAnalyticEllipsePageRecord>(pPage);
  const CAnalyticFreeDrawing free(this);
  const FreeSystem* cs = free.GetSystem();
  if (r == nullptr || cs == nullptr || m_nPointCount < 5) return;
  CRect rc;
  GetRect(rc);
  if (!free.ValuesOf(POINT{rc.left + m_pPoints[4].x, rc.top + m_pPoints[4].y}, &r->m_dH, &r->m_dK)) return;
  r->m_dA = cs->m_dValuePerUnitX / cs->m_nUnitX * m_nWidth / 2;
  r->m_dB = cs->m_dValuePerUnitY / cs->m_nUnitY * m_nHeight / 2;
}

// Rebuilds the seven points from centre and half-axes. Reading the page needs only five points,
// but applying it writes indexes 5 and 6 as well, hence the stricter count.
int CDrawObject_Geometry_Analytic_Draw_Ellipse::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != 0) return CDrawObject_Basic_Ellipse::SetPropertyData(nPageType - 1, pPage);
  const auto* r = PropertyPageRecord<CAnalyticEllipsePageRecord>(pPage);
  const CAnalyticFreeDrawing free(this);
  if (r == nullptr || m_nPointCount < 7) return 0;
  LONG ox = 0, oy = 0, a = 0, b = 0;
  POINT o;
  // The half-axes go through OffsetsOf too: an offset from the origin is a length at the system's
  // scale, which is what they need.
  if (!free.OffsetsOf(r->m_dH, r->m_dK, &ox, &oy) || !free.OffsetsOf(r->m_dA, r->m_dB, &a, &b) || !free.GetOrigin(&o))
    return CAnalyticFreeDrawing::AskAgain(kEllipseQuestion);
  // A negative half-axis counts by its size. The signs have to go before the area test and the new
  // width and height, which take a and b as lengths.
  a = std::abs(a);
  b = std::abs(b);
  // Left and right ends, top and bottom, in the ticked area.
  if (!free.InTickedArea(ox - a, oy) || !free.InTickedArea(ox + a, oy) || !free.InTickedArea(ox, oy + b) ||
      !free.InTickedArea(ox, oy - b))
    return CAnalyticFreeDrawing::AskAgain(kEllipseQuestion);
  m_nWidth = 2 * a;
  m_nHeight = 2 * b;
  POINT* p = m_pPoints;
  p[0] = POINT{a, 0};
  p[1] = POINT{2 * a, b};
  p[2] = POINT{a, 2 * b};
  p[3] = POINT{0, b};
  // The centre point with the frame, so that the page reads back what was entered; the arc ends
  // on the new ellipse as a new one has them.
  p[4] = POINT{a, b};
  // The arc ends lie at half of a and at sqrt(3)/2 of b from the centre, on opposite sides; they
  // are on the ellipse because 1/4 + 3/4 = 1. For a = 2000 and b = 1000 the offsets are 1000 and
  // 866, so the ends are (3000, 1866) and (1000, 134).
  const LONG ex = (p[1].x - p[0].x) / 2, ey = (LONG)std::trunc(0.8660254037844386 * (p[1].y - p[0].y));
  p[5] = POINT{p[4].x + ex, p[4].y + ey};
  p[6] = POINT{p[4].x - ex, p[4].y - ey};
  CRect rc;
  GetRect(rc);
  // Moves the rectangle, read after the new size is set, so that its corner lies one half-axis
  // left of and above the centre. With the origin at x = 5000, an offset of 1500 and a = 2000, the
  // left side goes to 4500. The sum is made in double and clamped by ToCoord.
  m_x += ToCoord((double)o.x + ox - a - rc.left);
  m_y += ToCoord((double)o.y - oy - b - rc.top);
  MakeAbsolutePoints();
  return 1;
}

void CDrawObject_Geometry_Analytic_Draw_Ellipse::MoveHandle(CDragState& drag, int dx, int dy) {
  if (IsOwnDrag(this)) return CDrawObject_Basic_Ellipse::MoveHandle(drag, dx, dy);
  CAnalyticFreeDrawing(this).FollowOrigin();
}

// ---- Parabolas and hyperbolas ----

CAnalyticFreeCurve::CAnalyticFreeCurve(int nPointCount, int nWidth, int nHeight)
    : CGeometryObject(nPointCount, nWidth, nHeight) {}

// Every defining point is a handle, relative to the object's rectangle. Null asks for the count
// alone.
int CAnalyticFreeCurve::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) {
    pHandles->SetSize(m_nPointCount);
    for (int i = 0; i < m_nPointCount; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return m_nPointCount;
}

// An own drag changes only the working points, through the kind's LimitHandle. The index is
// checked here because LimitHandle uses it without a test of its own.
void CAnalyticFreeCurve::MoveHandle(CDragState& drag, int dx, int dy) {
  if (!IsOwnDrag(this)) return CAnalyticFreeDrawing(this).FollowOrigin();
  if (drag.m_nHandle < 0 || drag.m_nHandle >= m_nPointCount || m_pWorkPoints == nullptr) return;
  LimitHandle(drag.m_nHandle, dx, dy);
}

// Hits the box centred on point 0 that reaches as far as the last point on every side, since the
// curve is drawn mirrored about point 0 or its axis. With point 0 at (400, 300) and the last point
// at (500, 220) it covers x from 300 to 500 and y from 220 to 380, edges included.
BOOL CAnalyticFreeCurve::HitTest(int x, int y) const {
  if (m_nPointCount < 2) return FALSE;
  CRect rc;
  GetRect(rc);
  const CPoint c = DocToCanvasPoint(rc.left + m_pPoints[0].x, rc.top + m_pPoints[0].y);
  const POINT& q = m_pPoints[m_nPointCount - 1];
  const CPoint e = DocToCanvasPoint(rc.left + q.x, rc.top + q.y);
  const long long rx = std::abs((long long)e.x - c.x), ry = std::abs((long long)e.y - c.y);
  return std::abs((long long)x - c.x) <= rx && std::abs((long long)y - c.y) <= ry;
}

// Fewer than two points draw nothing.
void CAnalyticFreeCurve::DrawPolyline(Gdiplus::Graphics* g, Gdiplus::Pen* pPen,
                                      const std::vector<Gdiplus::PointF>& pts) {
  for (size_t i = 1; i < pts.size(); ++i) g->DrawLine(pPen, pts[i - 1], pts[i]);
}

// The vertex starts in the middle of the bottom edge and the curve point in the top right corner,
// so a new parabola opens upwards. The working points start as a copy of the stored ones.
CDrawObject_Geometry_Analytic_Draw_ParabolaV::CDrawObject_Geometry_Analytic_Draw_ParabolaV()
    : CAnalyticFreeCurve(2, 2000, 1000) {
  m_pPoints[0] = POINT{1000, 1000};
  m_pPoints[1] = POINT{2000, 0};
  std::copy(m_pPoints, m_pPoints + 2, m_pWorkPoints);
}

int CDrawObject_Geometry_Analytic_Draw_ParabolaV::GetObjectType() const {
  return ObjectTypeId::Geometry_Analytic_Draw_ParabolaV;
}

// Both points move freely but may not coincide: a point dropped on the other is put one unit
// further along both axes. The index 1 - nHandle relies on there being exactly two handles.
void CDrawObject_Geometry_Analytic_Draw_ParabolaV::LimitHandle(int nHandle, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  w[nHandle].x = ClampGeometryCoord((long long)w[nHandle].x + dx);
  w[nHandle].y = ClampGeometryCoord((long long)w[nHandle].y + dy);
  const POINT& other = w[1 - nHandle];
  if (w[nHandle].x == other.x && w[nHandle].y == other.y) w[nHandle] = POINT{other.x + 1, other.y + 1};
}

void CDrawObject_Geometry_Analytic_Draw_ParabolaV::Draw(Gdiplus::Graphics* g, const POINT* p) {
  if (g == nullptr || p == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // One routine draws both directions. Upright, u is x and v is y; the sweep runs along u to both
  // sides of the vertex and v takes the squared term. Sideways the two are exchanged.
  const bool bSide = IsSideways();
  // Along the axis u, across it v: sideways the roles of x and y are exchanged.
  auto u = [bSide](const POINT& q) { return (double)(bSide ? q.y : q.x); };
  auto v = [bSide](const POINT& q) { return (double)(bSide ? q.x : q.y); };
  auto at = [bSide](double du, double dv) {
    return bSide ? Gdiplus::PointF((Gdiplus::REAL)dv, (Gdiplus::REAL)du)
                 : Gdiplus::PointF((Gdiplus::REAL)du, (Gdiplus::REAL)dv);
  };
  const POINT &V = p[0], &P = p[1];
  const double a = std::fabs(u(P) - u(V));
  // No parabola can be fitted when both points share u or v, and a = 0 would divide by zero below.
  // A straight line stands in: 2a long through the vertex when v is equal, or from vertex to curve
  // point when u is equal.
  if (v(P) == v(V) || a == 0) {
    g->DrawLine(pen.Get(), at(u(V) - a, v(V)), at(u(V) + a, v(P)));
    return;
  }
  // Up or down: the curve point lies above (y smaller) or below the vertex.
  const float k = bSide ? (float)((v(P) - v(V)) / (a * a)) : (float)((v(V) - v(P)) / (a * a));
  std::vector<Gdiplus::PointF> pts;
  // One sample per unit of u from -a to a. The minimum makes the last one fall exactly on a, so
  // the curve ends on P.
  for (double s = -a;; s += 1) {
    const double t = std::min(s, a);
    pts.push_back(bSide ? at(u(V) + t, v(V) + t * t * k) : at(u(V) + t, v(V) - t * t * k));
    if (t >= a) break;
  }
  DrawPolyline(g, pen.Get(), pts);
}

// The base constructor has already made a two-point object of 2000 by 1000; only the points are
// replaced, with the vertex in the middle of the left edge and the curve opening to the right.
CDrawObject_Geometry_Analytic_Draw_ParabolaH::CDrawObject_Geometry_Analytic_Draw_ParabolaH() {
  m_pPoints[0] = POINT{0, 500};
  m_pPoints[1] = POINT{2000, 1000};
  std::copy(m_pPoints, m_pPoints + 2, m_pWorkPoints);
}

int CDrawObject_Geometry_Analytic_Draw_ParabolaH::GetObjectType() const {
  return ObjectTypeId::Geometry_Analytic_Draw_ParabolaH;
}

// Point 0 is the centre, point 1 the vertex and point 2 a point on the curve. The vertex starts at
// x = 1875, so the half-axis is 375, a quarter of the half-width.
CDrawObject_Geometry_Analytic_Draw_HyperbolaH::CDrawObject_Geometry_Analytic_Draw_HyperbolaH()
    : CAnalyticFreeCurve(3, 3000, 2000) {
  m_pPoints[0] = POINT{1500, 1000};
  m_pPoints[1] = POINT{5 * 3000 / 8, 1000};
  m_pPoints[2] = POINT{3000, 0};
  std::copy(m_pPoints, m_pPoints + 3, m_pWorkPoints);
}

int CDrawObject_Geometry_Analytic_Draw_HyperbolaH::GetObjectType() const {
  return ObjectTypeId::Geometry_Analytic_Draw_HyperbolaH;
}

// Keeps centre, vertex and curve point in this order from left to right, kHyperbolaGap apart, and
// the curve point above the vertex, which is what Draw requires. Centre and vertex move in x only
// and so stay level. With the vertex at 1875 the centre stops at 1575.
void CDrawObject_Geometry_Analytic_Draw_HyperbolaH::LimitHandle(int nHandle, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  if (nHandle == 0) {
    w[0].x = (LONG)std::min<long long>((long long)w[0].x + dx, (long long)w[1].x - kHyperbolaGap);
  } else if (nHandle == 1) {
    const long long lo = (long long)w[0].x + kHyperbolaGap, hi = (long long)w[2].x - kHyperbolaGap;
    // When the neighbours are too close for both gaps, lo is above hi and lo wins; std::clamp
    // would be undefined for such bounds.
    w[1].x = (LONG)std::max(lo, std::min(hi, (long long)w[1].x + dx));
  } else {
    w[2].x = (LONG)std::max<long long>((long long)w[2].x + dx, (long long)w[1].x + kHyperbolaGap);
    w[2].y = (LONG)std::min<long long>((long long)w[2].y + dy, (long long)w[1].y - kHyperbolaGap);
  }
  for (int i = 0; i < 3; ++i) w[i] = POINT{ClampGeometryCoord(w[i].x), ClampGeometryCoord(w[i].y)};
}

namespace {

// The four arcs of a hyperbola about C with the half-axis a along u (its vertex at u = C.u + a)
// out to the curve point B, and their mirror images; (u, v) map to the device by at().
template <class At>
void HyperbolaArcs(Gdiplus::Graphics* g, Gdiplus::Pen* pPen, double cu, double cv, double a, double bu, double bv,
                   double dStep, const At& at) {
  // Solves u²/a² - v²/b² = 1 for b at the curve point, measured from the centre. With a = 375 and
  // a curve point 1500 along and 1000 across, q = 16 - 1 = 15 and b = sqrt(1000000 / 15), about
  // 258.2.
  const double q = (bu - cu) * (bu - cu) / (a * a) - 1;
  // A curve point no further out than the vertex has no real b. The negated test also stops a NaN.
  if (!(q > 0)) return;
  const double b = std::sqrt((bv - cv) * (bv - cv) / q);
  if (!std::isfinite(b)) return;
  std::vector<Gdiplus::PointF> arcs[4];
  const double from = cu + a;
  // Sweeps from the vertex to the curve point. The last t is bu itself, so the exact comparison
  // that ends the loop holds and the arcs end on the curve point.
  for (double s = from;; s += dStep) {
    const double t = dStep > 0 ? std::min(s, bu) : std::max(s, bu);
    // At the vertex the difference should be 0 but may round to just below it; the maximum keeps
    // the square root real.
    const double d = b * std::sqrt(std::max(0.0, (t - cu) * (t - cu) / (a * a) - 1));
    arcs[0].push_back(at(t, cv - d));
    arcs[1].push_back(at(t, cv + d));
    // 2 * cu - t mirrors the sample in the centre: with the centre at 1500, the vertex at 1875 has
    // its twin at 1125.
    arcs[2].push_back(at(2 * cu - t, cv - d));
    arcs[3].push_back(at(2 * cu - t, cv + d));
    if (t == bu) break;
  }
  // Each arc is drawn by itself, so no segment joins one branch to the other.
  for (const auto& arc : arcs)
    for (size_t i = 1; i < arc.size(); ++i) g->DrawLine(pPen, arc[i - 1], arc[i]);
}

}  // namespace

void CDrawObject_Geometry_Analytic_Draw_HyperbolaH::Draw(Gdiplus::Graphics* g, const POINT* p) {
  if (g == nullptr || p == nullptr || m_nPointCount < 3) return;
  const POINT &C = p[0], &A = p[1], &B = p[2];
  const double a = (double)A.x - C.x;
  // Draws nothing unless the points stand in the order that LimitHandle keeps; a is a divisor in
  // HyperbolaArcs and must be positive.
  if (!(a > 0) || !(A.x < B.x) || !(B.y < C.y)) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  HyperbolaArcs(g, pen.Get(), C.x, C.y, a, B.x, B.y, 1.0,
                [](double u, double v) { return Gdiplus::PointF((Gdiplus::REAL)u, (Gdiplus::REAL)v); });
}

// The horizontal hyperbola's proportions turned upright: the vertex starts at y = 1125, 375 above
// the centre, and the curve point in the top right corner.
CDrawObject_Geometry_Analytic_Draw_HyperbolaV::CDrawObject_Geometry_Analytic_Draw_HyperbolaV()
    : CAnalyticFreeCurve(3, 2000, 3000) {
  m_pPoints[0] = POINT{1000, 1500};
  m_pPoints[1] = POINT{1000, 3 * 3000 / 8};
  m_pPoints[2] = POINT{2000, 0};
  std::copy(m_pPoints, m_pPoints + 3, m_pWorkPoints);
}

int CDrawObject_Geometry_Analytic_Draw_HyperbolaV::GetObjectType() const {
  return ObjectTypeId::Geometry_Analytic_Draw_HyperbolaV;
}

// The horizontal rules turned upright. Since y grows downwards, the curve point has the smallest
// y, then the vertex, then the centre, while the curve point stays right of the vertex. With the
// centre at 1500, the vertex at 1125 and the curve point at 0, the centre stops at 1425 and the
// vertex moves between 300 and 1200.
void CDrawObject_Geometry_Analytic_Draw_HyperbolaV::LimitHandle(int nHandle, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  if (nHandle == 0) {
    w[0].y = (LONG)std::max<long long>((long long)w[0].y + dy, (long long)w[1].y + kHyperbolaGap);
  } else if (nHandle == 1) {
    const long long lo = (long long)w[2].y + kHyperbolaGap, hi = (long long)w[0].y - kHyperbolaGap;
    w[1].y = (LONG)std::max(lo, std::min(hi, (long long)w[1].y + dy));
  } else {
    w[2].x = (LONG)std::max<long long>((long long)w[2].x + dx, (long long)w[1].x + kHyperbolaGap);
    w[2].y = (LONG)std::min<long long>((long long)w[2].y + dy, (long long)w[1].y - kHyperbolaGap);
  }
  for (int i = 0; i < 3; ++i) w[i] = POINT{ClampGeometryCoord(w[i].x), ClampGeometryCoord(w[i].y)};
}

void CDrawObject_Geometry_Analytic_Draw_HyperbolaV::Draw(Gdiplus::Graphics* g, const POINT* p) {
  if (g == nullptr || p == nullptr || m_nPointCount < 3) return;
  const POINT &C = p[0], &A = p[1], &B = p[2];
  const double a = (double)C.y - A.y;
  // The same order test for the upright case. With centre 1500 and vertex 1125, the sweep along u
  // = -y starts at -1125 and its mirror image at -1875; the sign is turned back when drawing,
  // which puts the vertices at y = 1125 and 1875.
  if (!(a > 0) || !(B.y < A.y) || !(C.x < B.x)) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // Along the axis upwards (y decreasing): u = -y, so that the vertex lies at u = -C.y + a.
  HyperbolaArcs(g, pen.Get(), -(double)C.y, C.x, a, -(double)B.y, B.x, 1.0,
                [](double u, double v) { return Gdiplus::PointF((Gdiplus::REAL)v, (Gdiplus::REAL)-u); });
}
