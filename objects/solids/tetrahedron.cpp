/*
 * Builds a regular tetrahedron from its back edge P0 P1 and draws, hit-tests, drags, loads and
 * saves it. The other two points are derived: FlatFrontVertex finds the third base vertex in the
 * flat plane, FrontVertexVariant projects it to one of two sides, and Apex stands over the
 * centroid of those three. MoveHandle runs that chain on the work points in this order, because
 * each step reads the result of the one before. Drawing and hit-testing share the outline P0 P3 P1
 * P2, and one list of styles serves both saving and loading.
 */
#include "objects/solids/tetrahedron.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"
#include "platform/core/mathconst.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Tetrahedron, CDrawObject_Basic_PureTriangle)

namespace {

// Read in columns, the two arrays pair the ends of the six edges: 0-1, 1-2, 2-3, 0-3, 1-3 and 2-0.
constexpr int kTetraEdgeFirst[6] = {0, 1, 2, 0, 1, 2};
constexpr int kTetraEdgeSecond[6] = {1, 2, 3, 3, 3, 0};
// Height of the regular tetrahedron over its edge: sqrt(2) / sqrt(3).
const double kTetraHeightRatio = std::sqrt(2.0) / std::sqrt(3.0);
// Limits of the snapped direction of the back edge (degrees, y up).
constexpr double kTetraMaxUp = 75.0;
constexpr double kTetraMinDown = 285.0;

}  // namespace

CDrawObject_Geometry_Solid_Tetrahedron::CDrawObject_Geometry_Solid_Tetrahedron()
    : CDrawObject_Basic_PureTriangle(TETRAHEDRON_POINT_COUNT, TETRAHEDRON_EDGE, TETRAHEDRON_EDGE),
      m_HiddenLine(MakeHiddenLineStyle()) {
  const double s = TETRAHEDRON_EDGE;
  const LONG k = (LONG)std::trunc(s * kTetraHeightRatio);
  const POINT c = ObliqueProject(s / 2, std::trunc(s / std::sqrt(3.0) * 0.5));
  const POINT f = ObliqueProject(s / 2, std::trunc(s * std::sqrt(3.0) * 0.5));
  // Shifting the base down by h puts the centroid c at y = k, so the apex at y = 0 stands exactly
  // k above it. For the edge of 3000, k = trunc(3000 * 0.8165) = 2449.
  const LONG h = k - c.y;
  const POINT pts[TETRAHEDRON_POINT_COUNT] = {{0, h}, {(LONG)s, h}, {f.x, f.y + h}, {c.x, 0}};
  for (int i = 0; i < TETRAHEDRON_POINT_COUNT; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
  m_nHeight = pts[2].y;
}

int CDrawObject_Geometry_Solid_Tetrahedron::GetObjectType() const { return SOLID_TYPE_TETRAHEDRON; }
BOOL CDrawObject_Geometry_Solid_Tetrahedron::StoresRotation() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Tetrahedron::KeepsProportions() const { return TRUE; }
int CDrawObject_Geometry_Solid_Tetrahedron::GetOutlinePointCount() const {
  return std::min<int>(m_nPointCount, TETRAHEDRON_POINT_COUNT);
}

void CDrawObject_Geometry_Solid_Tetrahedron::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureTriangle::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Tetrahedron*>(pSource);
  if (p == nullptr) return;
  m_HiddenLine = p->m_HiddenLine;
  m_BottomFill = p->m_BottomFill;
}

int CDrawObject_Geometry_Solid_Tetrahedron::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  const int n = GetOutlinePointCount();
  if (pKind != nullptr) *pKind = -1;
  if (pDest != nullptr && pFrom != nullptr) {
    // A negative index copies the whole outline, so pDest must then hold n points; an index of n
    // or more copies nothing. The count is returned in each case.
    if (nIndex < 0)
      std::copy(pFrom, pFrom + n, pDest);
    else if (nIndex < n)
      *pDest = pFrom[nIndex];
  }
  return n;
}

int CDrawObject_Geometry_Solid_Tetrahedron::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < TETRAHEDRON_POINT_COUNT || m_pPoints == nullptr) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(2);
    (*pHandles)[0] = CPoint(m_pPoints[1]);
    (*pHandles)[1] = CPoint(m_pPoints[2]);
  }
  return 2;
}

POINT CDrawObject_Geometry_Solid_Tetrahedron::FlatFrontVertex(POINT p0, POINT p1) {
  // The third vertex can be found by an equilateral construction only where lengths are true, so
  // the drawn back edge is first taken out of the oblique view.
  const POINT u = ObliqueUnproject(p1.x - p0.x, p1.y - p0.y);
  const POINT q = {ClampGeometryCoord((long long)p0.x + u.x), ClampGeometryCoord((long long)p0.y + u.y)};
  return EquilateralThirdVertex(p0, q);
}

POINT CDrawObject_Geometry_Solid_Tetrahedron::FrontVertexVariant(POINT p0, POINT t, bool bRight) {
  // The sign of the oblique angle picks the side to which the depth is drawn; the flat vector
  // itself is the same for both variants.
  const POINT v = ObliqueProjectAt((double)t.x - p0.x, (double)t.y - p0.y, bRight ? -g_dObliqueAngle : g_dObliqueAngle);
  return POINT{ClampGeometryCoord((long long)p0.x + v.x), ClampGeometryCoord((long long)p0.y + v.y)};
}

POINT CDrawObject_Geometry_Solid_Tetrahedron::Apex(const POINT* p) {
  // The three coordinates are summed in 64 bits, as their sum can pass the range of a LONG before
  // the division by 3.
  const long long sx = (long long)p[0].x + p[1].x + p[2].x, sy = (long long)p[0].y + p[1].y + p[2].y;
  const double e = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  return POINT{ClampGeometryCoord(sx / 3), ClampGeometryCoord(sy / 3 - (long long)std::trunc(e * kTetraHeightRatio))};
}

void CDrawObject_Geometry_Solid_Tetrahedron::MoveHandle(CDragState& drag, int dx, int dy) {
  (void)dy;
  if (m_pWorkPoints == nullptr || m_nPointCount < TETRAHEDRON_POINT_COUNT) return;
  POINT* w = m_pWorkPoints;
  const POINT t = FlatFrontVertex(w[0], w[1]);
  if (drag.m_nHandle == 1) {
    // The front vertex switches between its variants; it never follows the mouse.
    if (w[2].x < t.x && dx > TETRAHEDRON_FLIP_STEP)
      w[2] = FrontVertexVariant(w[0], t, true);
    else if (t.x < w[2].x && dx < TETRAHEDRON_FLIP_STEP)
      w[2] = FrontVertexVariant(w[0], t, false);
  } else if (drag.m_nHandle == 0) {
    // The side must be read before P1 moves: t belongs to the old back edge, and its x divides the
    // left variant from the right one.
    const bool bRight = !(w[2].x < t.x);
    // P1 stays at least 300 to the right of P0, so the edge can neither collapse nor turn over.
    // With P0 at 0, P1 at 3000 and dx = -2900, x becomes 300 and not 100.
    w[1].x = std::max<LONG>(ClampGeometryCoord((long long)w[1].x + dx), ClampGeometryCoord((long long)w[0].x + 300));
    if (::GetKeyState(VK_SHIFT) & 0x8000) {
      const double dStep = std::max<int>(g_nShiftAngleStep, 1);
      // Rounds to the nearest multiple of the step. With a step of 15, 22 degrees gives
      // trunc(1.97) = 1 and so 15, while 23 gives trunc(2.03) = 2 and so 30.
      double a = std::trunc(AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y) * 180.0 / kPi / dStep + 0.5) * dStep;
      // Rounding can reach the vertical even though P1 lies to the right of P0: with a step of 15,
      // 84 degrees becomes 90 and is brought back to 75.
      if (a > kTetraMaxUp && a <= 180.0)
        a = kTetraMaxUp;
      else if (a > 180.0 && a < kTetraMinDown)
        a = kTetraMinDown;
      const double e = Distance(w[0].x, w[0].y, w[1].x, w[1].y), r = a * kPi / 180.0;
      w[1] = POINT{TruncCoord(w[0].x + e * std::cos(r)), TruncCoord(w[0].y - e * std::sin(r))};
      // Snapping moves P1 away from the mouse, so the last drag point is set to where P1 now lies.
      drag.m_ptLast = DocToCanvasPoint(w[1].x, w[1].y);
    }
    w[2] = FrontVertexVariant(w[0], FlatFrontVertex(w[0], w[1]), bRight);
  } else {
    return;
  }
  // Must come last, since the apex is computed from the P0, P1 and P2 set above.
  w[3] = Apex(w);
}

double CDrawObject_Geometry_Solid_Tetrahedron::GetRotationCentre(POINT* pCentre) const {
  CGeometryObject::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  if (p == nullptr || m_nPointCount < 2) return 0.0;
  return AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y);
}

BOOL CDrawObject_Geometry_Solid_Tetrahedron::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < TETRAHEDRON_POINT_COUNT) return FALSE;
  CRect rc;
  GetRect(rc);
  // Walking the points as 0, 3, 1, 2 goes round the silhouette; in stored order the sides would
  // cross.
  const int order[4] = {0, 3, 1, 2};
  POINT pts[4];
  for (int i = 0; i < 4; ++i)
    pts[i] = DocToCanvasPoint(m_pPoints[order[i]].x + rc.left, m_pPoints[order[i]].y + rc.top);
  return HitTestPolygon(x, y, pts, 4);
}

BOOL CDrawObject_Geometry_Solid_Tetrahedron::FindNearestEdge(int x, int y, int* pIndexes) {
  if (pIndexes == nullptr) return TRUE;
  return FindNearestEdgeInList(x, y, &pIndexes[0], &pIndexes[1], kTetraEdgeFirst, kTetraEdgeSecond, 6);
}

void CDrawObject_Geometry_Solid_Tetrahedron::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < TETRAHEDRON_POINT_COUNT) return;
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  s.Face(m_BottomFill, p, 3);
  // One polygon covers both front faces, P0 P3 P2 and P3 P1 P2, whose common edge 2-3 is its
  // diagonal. It is filled after the base and so lies over it.
  const POINT front[4] = {p[0], p[3], p[1], p[2]};
  s.Face(m_FillStyle, front, 4);
  static const int kStrokes[5][2] = {{1, 2}, {2, 0}, {0, 3}, {3, 1}, {2, 3}};
  for (const auto& e : kStrokes) s.Edge(e[0], e[1], p[e[0]], p[e[1]], false);
  s.Edge(0, 1, p[0], p[1], true);
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Tetrahedron::ChunkRecords() {
  // The list holds the addresses of this object's styles. Saving and loading both build it here,
  // so what is written and what is read keep the same members in the same order.
  CSolidStyleList list;
  list.Line(&m_HiddenLine).Fill(&m_BottomFill);
  return list;
}

CSolidStyleList CDrawObject_Geometry_Solid_Tetrahedron::Pages() {
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_HiddenLine)
      .FillPage(IDS_SOLID_PAGE_BOTTOM, &m_BottomFill)
      .FillPage(IDS_SOLID_PAGE_SIDES, &m_FillStyle)
      .RotationPage();
  return list;
}

int CDrawObject_Geometry_Solid_Tetrahedron::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Tetrahedron::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Tetrahedron::SetPropertyData(int nPageType, void* pPage) {
  return Pages().SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Tetrahedron::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureTriangle::SaveProperties(pFile);
  const_cast<CDrawObject_Geometry_Solid_Tetrahedron*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Tetrahedron::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != SOLID_CHUNK) return CDrawObject_Basic_PureTriangle::LoadProperty(pFile, nTag, nLength);
  ChunkRecords().Load(pFile);
  return 1;
}
