/*
 * Builds the two polygon shapes and decides how many of their stored points form the outline. On
 * insertion the side count comes from the dialog, the vertices are computed on a circle, and the
 * stored points are copied to the working points, which a drag then changes. Hit test, edge search
 * and drawing ask the virtual GetOutlinePointCount and pass that count to the shared base
 * routines, so the regular polygon inherits them while its centre, the last stored point, stays
 * out of the outline.
 */
#include "objects/shapes/polygon.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/gdi/afxgdi.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Polygon, CDrawObject_Basic_Polygon_Base)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Polygon_Equilateral, CDrawObject_Basic_Polygon)

namespace {

constexpr double kPolygonTwoPi = 2.0 * 3.14159265358979323846;
// A new polygon lies on the circle of this diameter (0.01 mm), framed by its square.
constexpr int kNewDiameter = 4000;
constexpr int kNewRadius = kNewDiameter / 2;

}  // namespace

// ---- Free polygon ----

CDrawObject_Basic_Polygon::CDrawObject_Basic_Polygon() : CDrawObject_Basic_Polygon_Base(0, 0, 0) {}

int CDrawObject_Basic_Polygon::GetObjectType() const { return SHAPE_TYPE_POLYGON; }

// The -1 for a cancelled dialog falls under the n < 3 test of both InitAfterInsert methods, which
// then return FALSE before touching any point.
int CDrawObject_Basic_Polygon::GetVertexCount() {
  int n = 6;
  CDrawEngineServices* pServices = GetEngineServices();
  CWnd* pParent = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
  return GetShapeDialogs()->AskSideCount(pParent, n) ? n : -1;
}

BOOL CDrawObject_Basic_Polygon::InitAfterInsert(const int*) {
  const int n = GetVertexCount();
  if (n < 3) return FALSE;
  // The constructor leaves the object without points, so the count has to be set before any vertex
  // is written.
  SetPointCount(n);
  m_nWidth = m_nHeight = kNewDiameter;
  const double dStep = kPolygonTwoPi / n;
  m_pPoints[0] = POINT{kNewDiameter, kNewRadius};
  for (int i = 1; i < n; ++i) {
    double a = i * dStep;
    // The shifts are smaller than a step, so the angles still increase and the outline does not
    // cross itself. With n = 6 they are 0, 40, 120, 210, 240 and 280 degrees; vertex 1 at 40
    // degrees becomes (3532, 715).
    if (i % 4 == 1) a -= dStep / 3;
    if (i % 4 == 3) a += dStep / 2;
    m_pPoints[i] = POINT{kNewRadius + (LONG)std::trunc(std::cos(a) * kNewRadius),
                         kNewRadius - (LONG)std::trunc(std::sin(a) * kNewRadius)};
  }
  std::copy(m_pPoints, m_pPoints + n, m_pWorkPoints);
  return TRUE;
}

// A negative index copies the whole outline, so pDest then needs room for the returned count; any
// other index copies one point, or none when it is past the end. The count comes back even with
// null outputs.
int CDrawObject_Basic_Polygon::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  const int n = GetOutlinePointCount();
  if (pKind != nullptr) *pKind = -1;
  if (pDest != nullptr && p != nullptr) {
    if (nIndex < 0) {
      std::copy(p, p + n, pDest);
    } else if (nIndex < n) {
      *pDest = p[nIndex];
    }
  }
  return n;
}

BOOL CDrawObject_Basic_Polygon::HitTest(int x, int y) const {
  const int n = GetOutlinePointCount();
  // The n >= 3 test matters because HitTestOutline reads a count of 0 as all stored points.
  return n >= 3 && HitTestOutline(x, y, n);
}

BOOL CDrawObject_Basic_Polygon::IsClosedShape() const { return TRUE; }

int CDrawObject_Basic_Polygon::GetOutlinePointCount() const { return m_nPointCount; }

BOOL CDrawObject_Basic_Polygon::FindNearestEdge(int x, int y, int* pIndexes) {
  const POINT pt{x, y};
  // pIndexes receives the two vertex indexes of the edge and needs room for both. When it is null,
  // the call only tells whether there is an outline.
  return FindNearestOutlineEdge(&pt, pIndexes, pIndexes != nullptr ? pIndexes + 1 : nullptr, GetOutlinePointCount());
}

void CDrawObject_Basic_Polygon::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  DrawPolygon(pGraphics, pPoints, GetOutlinePointCount());
}

// ---- Regular polygon ----

CDrawObject_Basic_Polygon_Equilateral::CDrawObject_Basic_Polygon_Equilateral() = default;

int CDrawObject_Basic_Polygon_Equilateral::GetObjectType() const { return SHAPE_TYPE_POLYGON_EQUILATERAL; }

BOOL CDrawObject_Basic_Polygon_Equilateral::InitAfterInsert(const int*) {
  const int n = GetVertexCount();
  if (n < 3) return FALSE;
  SetPointCount(n + 1);
  m_nWidth = m_nHeight = kNewDiameter;
  const double dStep = kPolygonTwoPi / n;
  m_pPoints[0] = POINT{kNewRadius, 0};
  long long sx = m_pPoints[0].x, sy = m_pPoints[0].y;
  for (int i = 1; i < n; ++i) {
    const double a = i * dStep;
    m_pPoints[i] = POINT{kNewRadius - (LONG)std::trunc(std::sin(a) * kNewRadius),
                         kNewRadius - (LONG)std::trunc(std::cos(a) * kNewRadius)};
    sx += m_pPoints[i].x;
    sy += m_pPoints[i].y;
  }
  // The centre is the integer mean of the vertices. For n = 4 they are (2000, 0), (0, 2000),
  // (2000, 4000) and (4000, 2000), and both sums are 8000, which gives (2000, 2000).
  m_pPoints[n] = POINT{(LONG)(sx / n), (LONG)(sy / n)};
  std::copy(m_pPoints, m_pPoints + n + 1, m_pWorkPoints);
  return TRUE;
}

int CDrawObject_Basic_Polygon_Equilateral::GetOutlinePointCount() const {
  return m_nPointCount > 0 ? m_nPointCount - 1 : 0;
}

int CDrawObject_Basic_Polygon_Equilateral::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  const int nCentre = m_nPointCount - 1;
  if (nIndex < 0) {
    if (pDest != nullptr && p != nullptr) std::copy(p, p + m_nPointCount, pDest);
    if (pKind != nullptr) {
      for (int i = 0; i < m_nPointCount; ++i) pKind[i] = i == nCentre ? 0 : -1;
    }
  } else if (nIndex < m_nPointCount) {
    if (pDest != nullptr && p != nullptr) *pDest = p[nIndex];
    if (pKind != nullptr) *pKind = nIndex == nCentre ? 0 : -1;
  }
  return m_nPointCount;
}

int CDrawObject_Basic_Polygon_Equilateral::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (p == nullptr || m_nPointCount < 1) return 0;
  if (pDest != nullptr) *pDest = p[m_nPointCount - 1];
  if (pKind != nullptr) *pKind = nFlag != 0 ? -1 : m_nPointCount - 1;
  return 1;
}

void CDrawObject_Basic_Polygon_Equilateral::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  const int n = std::min(GetOutlinePointCount(), (int)GEOMETRY_MAX_POINTS);
  if (pRgn == nullptr || pPoints == nullptr || n < 1) return;
  pRgn->CreatePolygonRgn(pPoints, n, WINDING);
}

BOOL CDrawObject_Basic_Polygon_Equilateral::KeepsProportions() const { return TRUE; }

void CDrawObject_Basic_Polygon_Equilateral::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  const int n = GetOutlinePointCount();
  if (h < 0 || h > n || n < 1 || m_pWorkPoints == nullptr) return;
  // Index n is the centre, since the outline count is one less than the point count.
  if (h == n || (IsHotJoinLocked(0) && !IsSelectedObject())) {
    OffsetPoints(dx, dy);
    return;
  }
  POINT* p = m_pWorkPoints;
  const POINT c = p[n];
  p[h].x += dx;
  p[h].y += dy;
  const double r = Distance(c.x, c.y, p[h].x, p[h].y);
  const double theta = AngleOfLine(c.x, c.y, p[h].x, p[h].y);
  // The dragged vertex keeps its exact new place and the others follow counter-clockwise from its
  // angle at its new radius. With four vertices about (2000, 2000), pulling vertex 0 from (2000,
  // 0) to (2000, -500) gives r = 2500 and puts vertex 1 near (-500, 2000).
  for (int k = 1; k < n; ++k) {
    const double a = theta + k * kPolygonTwoPi / n;
    POINT& v = p[(h + k) % n];
    v.x = c.x + (LONG)std::trunc(std::cos(a) * r);
    v.y = c.y - (LONG)std::trunc(std::sin(a) * r);
  }
}
