/*
 * Builds, measures, edits and draws triangles whose vertices sit at indexes 0 to 2 of two arrays:
 * m_pPoints, relative to the bounding rectangle's corner, and m_pWorkPoints, which drags and
 * rebuilds change. The base triangle handles property pages, status text and labels. Each derived
 * kind supplies its start points, its rotation angle and a MoveHandle that moves whatever vertices
 * must follow the dragged one. Lengths are in hundredths of a millimetre, and y grows downward.
 */
#include "objects/shapes/triangle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/shapes/rect.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Triangle, CDrawObject_Basic_PureTriangle)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Triangle_Equilateral, CDrawObject_Basic_Triangle)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Triangle_Isoceles, CDrawObject_Basic_Triangle)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Triangle_RightAngled, CDrawObject_Basic_Triangle)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Triangle_Isoceles_RightAngled, CDrawObject_Basic_Triangle)

namespace {

constexpr double kSqrt3 = 1.7320508075688772;

double Degrees(double dRadians) { return dRadians * 180.0 / kPi; }

// The direction from one point to another, for the rotation angle of a triangle kind.
double Direction(const POINT* p, int nFrom, int nTo) { return AngleOfLine(p[nFrom].x, p[nFrom].y, p[nTo].x, p[nTo].y); }

// A label of the measurements: the number with one decimal, then the unit.
std::u16string Label(double dValue, const char16_t* pszUnit) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "%.1f", dValue);
  std::u16string s(sz, sz + std::char_traits<char>::length(sz));
  return s + pszUnit;
}

}  // namespace

double AngleAtVertex(const POINT& vertex, const POINT& a, const POINT& b) {
  // The raw difference of two directions can be negative or reflex, so it is folded into 0 to 180.
  // Directions of 350 and 10 degrees give -340, then 20; 10 and 350 give 340, then also 20.
  double d = Degrees(AngleOfLine(vertex.x, vertex.y, b.x, b.y) - AngleOfLine(vertex.x, vertex.y, a.x, a.y));
  if (d < 0) d += 360.0;
  return d > 180.0 ? 360.0 - d : d;
}

// ---- Triangle ----

CDrawObject_Basic_Triangle::CDrawObject_Basic_Triangle() : CDrawObject_Basic_Triangle(3, 4000, 2000) {}

CDrawObject_Basic_Triangle::CDrawObject_Basic_Triangle(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureTriangle(nPointCount, nWidth, nHeight) {}

int CDrawObject_Basic_Triangle::GetObjectType() const { return SHAPE_TYPE_TRIANGLE; }

int CDrawObject_Basic_Triangle::GetOutlinePointCount() const { return 3; }

// The position of a page in this list is its page index, so the order must match the
// TRIANGLE_PAGE_ values. Either array may be null; with both null the call just counts the pages.
int CDrawObject_Basic_Triangle::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  int n = 0;
  auto add = [&](LPCSTR pszPage, UINT nCaption) {
    if (ppPages != nullptr) ppPages[n] = CRuntimeClass::FromName(pszPage);
    if (pCaptionIds != nullptr) pCaptionIds[n] = nCaption;
    ++n;
  };
  add("CPropertyLine", IDS_PROPERTY_PAGE_LINE);
  add("CPropertyFill", IDS_PROPERTY_PAGE_FILL);
  if (!IsComboMember()) add("CPropertyUserDefineTriangle", IDS_PROPERTY_PAGE_USER_DEFINE);
  if (CanRotate()) add("CPropertyRotate", IDS_PROPERTY_PAGE_ROTATE);
  return n;
}

void CDrawObject_Basic_Triangle::GetPropertyData(int nPageType, void* pPage) {
  // A figure member lists no triangle page: its rotation page comes third.
  const int nRotatePage = IsComboMember() ? TRIANGLE_PAGE_USER_DEFINE : TRIANGLE_PAGE_ROTATE;
  // This test has to come before the one for the triangle page: for a figure member both indexes
  // are 2, and the request must reach rotation. The base class knows rotation by its own index,
  // hence the translation.
  if (nPageType == nRotatePage) return CDrawObject_Basic_PureTriangle::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  if (nPageType == TRIANGLE_PAGE_USER_DEFINE) {
    CTrianglePageRecord* p = PropertyPageRecord<CTrianglePageRecord>(pPage);
    if (p == nullptr || !HasDefinedPoints() || m_nPointCount < 3) return;
    for (int i = 0; i < 3; ++i) p->m_arrVertices[i] = m_pPoints[i];
    p->m_bHasTriangle = 1;
    return;
  }
  CDrawObject_Basic_PureTriangle::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Basic_Triangle::SetPropertyData(int nPageType, void* pPage) {
  const int nRotatePage = IsComboMember() ? TRIANGLE_PAGE_USER_DEFINE : TRIANGLE_PAGE_ROTATE;
  if (nPageType == nRotatePage) return CDrawObject_Basic_PureTriangle::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  if (nPageType == TRIANGLE_PAGE_USER_DEFINE) {
    CTrianglePageRecord* p = PropertyPageRecord<CTrianglePageRecord>(pPage);
    // With the rebuild box off the triangle stays as it is, whatever the page shows.
    if (p == nullptr || !p->m_bRebuild) return 1;
    return RebuildFromSides(p->m_dSideA, p->m_dSideC, p->m_dAngleB);
  }
  return CDrawObject_Basic_PureTriangle::SetPropertyData(nPageType, pPage);
}

// B is put at the origin with C to its right, A is placed by the angle, and the result is shifted
// onto the old top-left corner. The checks come before the first point is written, so a refusal
// leaves the triangle unchanged. BC comes out horizontal, whatever tilt it had.
BOOL CDrawObject_Basic_Triangle::RebuildFromSides(double dSideA, double dSideC, double dAngleB) {
  // The sides arrive in millimetres and become hundredths here. c stays unrounded because only its
  // projections are stored. The range test below is phrased so that NaN fails it too.
  const double a = std::floor(dSideA * 100.0 + 0.5), c = dSideC * 100.0;
  // The page has validated the parts; a record that was not refuses instead of producing
  // points outside the coordinate range.
  if (!(a > 0 && a <= OBJECT_COORD_LIMIT) || !(c > 0 && c <= OBJECT_COORD_LIMIT) || !(dAngleB > 0 && dAngleB < 180))
    return 0;
  if (!HasDefinedPoints() || m_nPointCount < 3 || m_pWorkPoints == nullptr) return 0;
  CRect rc;
  GetRect(rc);
  const double b = dAngleB * kPi / 180.0;
  POINT pts[3];
  pts[1] = POINT{0, 0};
  pts[2] = POINT{(LONG)a, 0};
  // The sine is negated to put A above BC. With a = 30, c = 40 and B = 90, A is (0, -4000) and C
  // is (3000, 0); the shift by nMinY = -4000 then gives A (0, 0), B (0, 4000) and C (3000, 4000)
  // from the corner.
  pts[0] = POINT{(LONG)std::trunc(std::cos(b) * c), (LONG)std::trunc(-(std::sin(b) * c))};
  const LONG nMinX = std::min({pts[0].x, pts[1].x, pts[2].x});
  const LONG nMinY = std::min({pts[0].y, pts[1].y, pts[2].y});
  // The work points are written in document coordinates, which is why rc's corner is added to
  // each. Dependents are updated after the commit so that they follow the new vertices.
  MakeAbsolutePoints();
  for (int i = 0; i < 3; ++i) {
    m_pWorkPoints[i].x = pts[i].x - nMinX + rc.left;
    m_pWorkPoints[i].y = pts[i].y - nMinY + rc.top;
  }
  ApplyAbsolutePoints();
  UpdateDependentsAfterEdit();
  return 1;
}

int CDrawObject_Basic_Triangle::NearestVertex(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 3) return 0;
  CRect rc;
  GetRect(rc);
  int nBest = 0;
  double dBest = 0;
  for (int i = 0; i < 3; ++i) {
    const double d = Distance(x, y, m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
    if (i == 0 || d < dBest) {
      dBest = d;
      nBest = i;
    }
  }
  return nBest;
}

void CDrawObject_Basic_Triangle::GetInteriorAngles(double* pAngles, BOOL bWork) const {
  const POINT* p = bWork && m_pWorkPoints != nullptr ? m_pWorkPoints : m_pPoints;
  if (p == nullptr || m_nPointCount < 3) {
    pAngles[0] = pAngles[1] = pAngles[2] = 0;
    return;
  }
  pAngles[0] = AngleAtVertex(p[0], p[1], p[2]);
  pAngles[1] = AngleAtVertex(p[1], p[2], p[0]);
  pAngles[2] = AngleAtVertex(p[2], p[0], p[1]);
}

// The text is emptied first, so each early return leaves an empty status. While a handle of index
// 0 or higher is dragged the angles come from the working points, otherwise from the stored ones.
void CDrawObject_Basic_Triangle::GetStatusText(CString& str) const {
  str.Empty();
  if (!HasDefinedPoints() || m_nPointCount < 3) return;
  double angles[3];
  GetInteriorAngles(angles, GetDrawnDragState(FindHostEngine()).m_nHandle >= 0);
  CString strFormat;
  if (!strFormat.LoadString(IDS_TRIANGLE_ANGLES_STATUS)) return;
  str.Format(strFormat, angles[0], angles[1], angles[2]);
}

BOOL CDrawObject_Basic_Triangle::ShowsMeasurements() const {
  // The labels help while editing on the screen; a printed or exported page never shows them.
  if (!IsSelectedObject() || IsPageLocalDrawing()) return FALSE;
  const CGeometryEngineServices* pServices = GetGeometryServices();
  const BOOL bDown = pServices != nullptr && pServices->IsMouseButtonDown();
  if (bDown) {
    const int nDragHandle = GetDrawnDragState(FindHostEngine()).m_nHandle;
    return g_bShowResizeHints && (nDragHandle >= 0 || nDragHandle < DRAG_HANDLE_ROTATE);
  }
  return g_bShowFocusHints != 0;
}

void CDrawObject_Basic_Triangle::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  CDrawObject_Basic_PureTriangle::Draw(pGraphics, pPoints);
  if (pGraphics != nullptr && pPoints != nullptr && m_nPointCount >= 3 && ShowsMeasurements())
    DrawMeasurements(pGraphics, pPoints);
}

void CDrawObject_Basic_Triangle::DrawMeasurements(Gdiplus::Graphics* pGraphics, const POINT* pPoints) const {
  using namespace Gdiplus;
  // The values come from the working points (document units), the places from the device
  // points drawn.
  const POINT* w = m_pWorkPoints != nullptr ? m_pWorkPoints : m_pPoints;
  double angles[3];
  // Follows the same choice of array as w, so that the angles and the side lengths describe the
  // same triangle.
  GetInteriorAngles(angles, m_pWorkPoints != nullptr);
  Font font(u"Times New Roman", 10.0f, FontStyleRegular, UnitPoint);
  SolidBrush brush(Color(0xFF000000));
  auto put = [&](const std::u16string& s, int x, int y) {
    pGraphics->DrawString(s.c_str(), (INT)s.size(), &font, PointF((REAL)(x + 9), (REAL)(y - 18)), &brush);
  };
  for (int i = 0; i < 3; ++i) put(Label(angles[i], u"\u00B0"), pPoints[i].x, pPoints[i].y);
  // AB, AC and BC at their midpoints.
  static const int kSides[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& side : kSides) {
    const int i = side[0], j = side[1];
    // Ends at (0, 0) and (3000, 4000) are 5000 units apart and read 50.0mm.
    const double mm = Distance(w[i].x, w[i].y, w[j].x, w[j].y) / 100.0;
    const POINT mid = MidPoint(pPoints[i].x, pPoints[i].y, pPoints[j].x, pPoints[j].y);
    put(Label(mm, u"mm"), mid.x, mid.y);
  }
}

// ---- Equilateral ----

CDrawObject_Basic_Triangle_Equilateral::CDrawObject_Basic_Triangle_Equilateral()
    : CDrawObject_Basic_Triangle_Equilateral(3, 3000) {}

// A side of 3000 gives the height 2598 (2598.07 cut), so A is (1500, 0), B (0, 2598) and C (3000,
// 2598). Indexes 0 to 2 are written unchecked, so nPointCount must be at least 3.
CDrawObject_Basic_Triangle_Equilateral::CDrawObject_Basic_Triangle_Equilateral(int nPointCount, int nSide)
    : CDrawObject_Basic_Triangle(nPointCount, nSide, (int)std::trunc(nSide * kSqrt3 * 0.5)) {
  const int t = (int)std::trunc(nSide * kSqrt3 * 0.5);
  m_pPoints[0] = POINT{nSide / 2, 0};
  m_pPoints[1] = POINT{0, t};
  m_pPoints[2] = POINT{nSide, t};
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Triangle_Equilateral::GetObjectType() const { return SHAPE_TYPE_TRIANGLE_EQUILATERAL; }

// Stretching width and height by different factors would make the sides unequal.
BOOL CDrawObject_Basic_Triangle_Equilateral::KeepsProportions() const { return TRUE; }

// The base class is called for the centre alone; its angle is dropped for that of BC, which runs
// left to right in an unturned triangle. Without points the angle is 0.
double CDrawObject_Basic_Triangle_Equilateral::GetRotationCentre(POINT* pCentre) const {
  CDrawObject_Basic_Triangle::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  return p != nullptr && m_nPointCount >= 3 ? Direction(p, 1, 2) : 0.0;
}

void CDrawObject_Basic_Triangle_Equilateral::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* p = m_pWorkPoints;
  switch (drag.m_nHandle) {
    // The base line stays put and its ends close in by dy / sqrt 3 each, because the height is
    // side * sqrt 3 / 2. Lowering A by 300 moves each end by 173.
    case 0:
      p[0].y += dy;
      p[1].x += (LONG)std::trunc(dy / kSqrt3);
      p[2].x += (LONG)std::trunc(dy / -kSqrt3);
      break;
    // Only dx counts. A dx of 300 moves B by (300, -173), C by (-100, -173) and A by (100, 173):
    // the side shrinks by 400 and the height by 346, which is 400 * sqrt 3 / 2. A goes sideways by
    // a third to stay above the middle of BC.
    case 1: {
      const LONG d = (LONG)std::trunc(dx * -0.5773502691896257);
      p[1].x += dx;
      p[1].y += d;
      p[2].x += -dx / 3;
      p[2].y += d;
      p[0].x += dx / 3;
      p[0].y -= d;
      break;
    }
    // The mirror of case 1: C is the right end, so a positive dx enlarges the triangle and d takes
    // the other sign.
    case 2: {
      const LONG d = (LONG)std::trunc(dx * 0.5773502691896257);
      p[2].x += dx;
      p[2].y += d;
      p[1].x += -dx / 3;
      p[1].y += d;
      p[0].x += dx / 3;
      p[0].y -= d;
      break;
    }
    default: break;
  }
}

// ---- Isosceles ----

CDrawObject_Basic_Triangle_Isoceles::CDrawObject_Basic_Triangle_Isoceles()
    : CDrawObject_Basic_Triangle_Isoceles(3, 3000, 4000) {}

CDrawObject_Basic_Triangle_Isoceles::CDrawObject_Basic_Triangle_Isoceles(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Triangle(nPointCount, nWidth, nHeight) {
  m_pPoints[0] = POINT{nWidth / 2, 0};
  m_pWorkPoints[0] = m_pPoints[0];
}

int CDrawObject_Basic_Triangle_Isoceles::GetObjectType() const { return SHAPE_TYPE_TRIANGLE_ISOCELES; }

double CDrawObject_Basic_Triangle_Isoceles::GetRotationCentre(POINT* pCentre) const {
  CDrawObject_Basic_Triangle::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  return p != nullptr && m_nPointCount >= 3 ? Direction(p, 1, 2) : 0.0;
}

// The equal sides rest on A staying above the middle of a horizontal BC. Moving A only in y, or B
// and C by opposite dx and the same dy, leaves the x of that middle unchanged.
void CDrawObject_Basic_Triangle_Isoceles::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* p = m_pWorkPoints;
  switch (drag.m_nHandle) {
    case 0: p[0].y += dy; break;
    case 1:
      p[1].x += dx;
      p[1].y += dy;
      p[2].x -= dx;
      p[2].y += dy;
      break;
    case 2:
      p[2].x += dx;
      p[2].y += dy;
      p[1].x -= dx;
      p[1].y += dy;
      break;
    default: break;
  }
}

// ---- Right-angled at C ----

CDrawObject_Basic_Triangle_RightAngled::CDrawObject_Basic_Triangle_RightAngled()
    : CDrawObject_Basic_Triangle_RightAngled(3, 3000, 4000) {}

// C is the corner below A and left of B, so AC is vertical and BC horizontal. MoveHandle relies on
// this when it slides A only in y and B only in x.
CDrawObject_Basic_Triangle_RightAngled::CDrawObject_Basic_Triangle_RightAngled(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Triangle(nPointCount, nWidth, nHeight) {
  m_pPoints[0] = POINT{0, 0};
  m_pPoints[1] = POINT{nWidth, nHeight};
  m_pPoints[2] = POINT{0, nHeight};
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Triangle_RightAngled::GetObjectType() const { return SHAPE_TYPE_TRIANGLE_RIGHTANGLED; }

double CDrawObject_Basic_Triangle_RightAngled::GetRotationCentre(POINT* pCentre) const {
  CDrawObject_Basic_Triangle::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  return p != nullptr && m_nPointCount >= 3 ? Direction(p, 2, 1) : 0.0;
}

void CDrawObject_Basic_Triangle_RightAngled::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* p = m_pWorkPoints;
  switch (drag.m_nHandle) {
    case 0: p[0].y += dy; break;
    case 1: p[1].x += dx; break;
    case 2: {
      // The legs follow C with the slopes the stored points give; a leg of no extent has no
      // slope to follow, and its term is left out.
      const POINT* s = m_pPoints != nullptr ? m_pPoints : p;
      const long long nBase = (long long)s[1].x - s[2].x, nHeight = (long long)s[2].y - s[0].y;
      p[2].x += dx;
      p[2].y += dy;
      p[0].x += dx;
      // A and B both slide along the old hypotenuse. With legs of 3000 and 4000, a dx of 300 moves
      // C by (300, 0) and A by (300, 400) while B stays, leaving legs of 2700 and 3600 in the same
      // ratio.
      if (nBase != 0) p[0].y += (LONG)std::trunc((double)dx * (double)nHeight / (double)nBase);
      p[1].y += dy;
      if (nHeight != 0) p[1].x += (LONG)std::trunc((double)dy * (double)nBase / (double)nHeight);
      break;
    }
    default: break;
  }
}

// ---- Isosceles right-angled at A ----

CDrawObject_Basic_Triangle_Isoceles_RightAngled::CDrawObject_Basic_Triangle_Isoceles_RightAngled()
    : CDrawObject_Basic_Triangle_Isoceles_RightAngled(3, 4000, 2000) {}

// The angle at A is right only if nHeight is half of nWidth: 4000 by 2000 gives the legs (2000,
// 2000) and (-2000, 2000), whose dot product is 0. B is the right end of the base here and C the
// left.
CDrawObject_Basic_Triangle_Isoceles_RightAngled::CDrawObject_Basic_Triangle_Isoceles_RightAngled(int nPointCount,
                                                                                                 int nWidth,
                                                                                                 int nHeight)
    : CDrawObject_Basic_Triangle(nPointCount, nWidth, nHeight) {
  m_pPoints[0] = POINT{nWidth / 2, 0};
  m_pPoints[1] = POINT{nWidth, nHeight};
  m_pPoints[2] = POINT{0, nHeight};
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Triangle_Isoceles_RightAngled::GetObjectType() const {
  return SHAPE_TYPE_TRIANGLE_ISOCELES_RIGHTANGLED;
}

BOOL CDrawObject_Basic_Triangle_Isoceles_RightAngled::KeepsProportions() const { return TRUE; }

double CDrawObject_Basic_Triangle_Isoceles_RightAngled::GetRotationCentre(POINT* pCentre) const {
  CDrawObject_Basic_Triangle::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  return p != nullptr && m_nPointCount >= 3 ? Direction(p, 2, 1) : 0.0;
}

void CDrawObject_Basic_Triangle_Isoceles_RightAngled::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* p = m_pWorkPoints;
  switch (drag.m_nHandle) {
    // The base line stays and its ends close in: a dy of 100 takes 100 off the height and 200 off
    // the base, which keeps the height at half the base.
    case 0:
      p[0].y += dy;
      p[1].x -= dy;
      p[2].x += dy;
      break;
    // A stays fixed and dy is ignored. A dx of 100 makes the base 200 wider and puts it 100 lower,
    // again one to two.
    case 1:
      p[1].x += dx;
      p[1].y += dx;
      p[2].x -= dx;
      p[2].y += dx;
      break;
    // C is the left end, so the signs turn: dragging it by -100 enlarges the triangle just as 100
    // does for B.
    case 2:
      p[2].x += dx;
      p[2].y -= dx;
      p[1].x -= dx;
      p[1].y -= dx;
      break;
    default: break;
  }
}
