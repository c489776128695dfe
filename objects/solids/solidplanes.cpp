/*
 * Implements a plain plane, which leaves nearly everything to its parallelogram base class, and a
 * pair of planes that share one edge. The pair keeps six points: P0 and P1 end the common line, P2
 * and P3 form the far edge of the first plane, P4 and P5 that of the second. Dragging edits the
 * working points so that both planes remain parallelograms on the common line. Hit testing, edge
 * picking and drawing each spell out the same point order, so a change to it has to be made in all
 * of them.
 */
#include "objects/solids/solidplanes.h"

#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/solids/solidstroker.h"
#include "platform/core/mathconst.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Plane, CDrawObject_Basic_Parallelogram)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Intersect_Plane, CGeometryObject)

namespace {

// Size of the intersecting planes' first frame (0.01 mm).
constexpr int kIntersectPlaneSize = 4000;

POINT PlaneOffset(POINT a, long long dx, long long dy) {
  return POINT{ClampGeometryCoord(a.x + dx), ClampGeometryCoord(a.y + dy)};
}

}  // namespace

// ---- The plane ----

CDrawObject_Geometry_Solid_Plane::CDrawObject_Geometry_Solid_Plane()
    : CDrawObject_Basic_Parallelogram(SOLID_PLANE_POINT_COUNT, 4000, 2000) {}

int CDrawObject_Geometry_Solid_Plane::GetObjectType() const { return ObjectTypeId::Geometry_Solid_Plane; }

// Offers no characteristic points: the kind is -1 and the count 0, and the destination is not
// written.
int CDrawObject_Geometry_Solid_Plane::GetPoints(POINT*, int, int* pKind, const POINT*) {
  if (pKind != nullptr) *pKind = -1;
  return 0;
}

// ---- The intersecting planes ----

CDrawObject_Geometry_Solid_Intersect_Plane::CDrawObject_Geometry_Solid_Intersect_Plane()
    : CGeometryObject(SOLID_INTERSECT_PLANE_POINT_COUNT, kIntersectPlaneSize, kIntersectPlaneSize) {
  const int w = kIntersectPlaneSize, h = kIntersectPlaneSize;
  // With a frame of 4000 the common line runs from (666, 2000) to (4000, 2000), the first plane's
  // far edge lies along the bottom and the second's along the top. Integer division can leave
  // opposite edges one unit apart in length.
  m_pPoints[0] = POINT{w / 6, h / 2};
  m_pPoints[1] = POINT{w, h / 2};
  m_pPoints[2] = POINT{5 * w / 6, h};
  m_pPoints[3] = POINT{0, h};
  m_pPoints[4] = POINT{w / 15, 0};
  m_pPoints[5] = POINT{w - w / 10, 0};
  for (int i = 0; i < SOLID_INTERSECT_PLANE_POINT_COUNT; ++i) m_pWorkPoints[i] = m_pPoints[i];
  // The common line looks like the other edges until it is given a style of its own.
  m_IntersectLine = m_LineStyle;
}

int CDrawObject_Geometry_Solid_Intersect_Plane::GetObjectType() const {
  return ObjectTypeId::Geometry_Solid_Intersect_Plane;
}
BOOL CDrawObject_Geometry_Solid_Intersect_Plane::CanRotate() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Intersect_Plane::IsClosedShape() const { return FALSE; }

int CDrawObject_Geometry_Solid_Intersect_Plane::GetOutlinePointCount() const {
  return m_nPointCount < SOLID_INTERSECT_PLANE_POINT_COUNT ? 0 : SOLID_INTERSECT_PLANE_POINT_COUNT;
}

void CDrawObject_Geometry_Solid_Intersect_Plane::CopyFrom(const CDrawObject* pSource) {
  CGeometryObject::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Intersect_Plane*>(pSource);
  if (p == nullptr) return;
  m_IntersectLine = p->m_IntersectLine;
  m_SecondFill = p->m_SecondFill;
}

int CDrawObject_Geometry_Solid_Intersect_Plane::GetPoints(POINT*, int, int* pKind, const POINT*) {
  if (pKind != nullptr) *pKind = -1;
  return 0;
}

void CDrawObject_Geometry_Solid_Intersect_Plane::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h >= SOLID_INTERSECT_PLANE_POINT_COUNT || m_pWorkPoints == nullptr ||
      m_nPointCount < SOLID_INTERSECT_PLANE_POINT_COUNT)
    return;
  POINT* p = m_pWorkPoints;
  if (h >= 2) {
    // A far corner shifts its whole far edge.
    const int a = h < 4 ? 2 : 4;
    // Handles 2 and 3 both move P2 and P3, handles 4 and 5 both move P4 and P5. Equal shifts keep
    // the far edge parallel to the common line and equal to it in length.
    for (int i = a; i < a + 2; ++i) p[i] = PlaneOffset(p[i], dx, dy);
    return;
  }
  // For handles 0 and 1, 1 - h is the opposite end, which stays fixed and serves as the pivot for
  // snapping.
  const POINT o = p[1 - h];
  POINT& e = p[h];
  e = PlaneOffset(e, dx, dy);
  if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
    // The direction from the other end turns to the nearest multiple of the angle step.
    const int nStep = g_nShiftAngleStep > 0 ? g_nShiftAngleStep : 15;
    const double L = std::hypot((double)e.x - o.x, (double)e.y - o.y);
    const double a = AngleOfLine(o.x, o.y, e.x, e.y) * 180.0 / kPi;
    // Adding 0.5 before truncation rounds to the nearest step: with a step of 15, 50° gives 3.83,
    // so 45°, and 53° gives 4.03, so 60°.
    const double aSnapped = nStep * std::trunc(a / nStep + 0.5) * kPi / 180.0;
    // The length L is kept and only the direction changes. The sine is negated because y grows
    // downwards while angles run counter-clockwise.
    e = PlaneOffset(o, (long long)(L * std::cos(aSnapped)), (long long)(-L * std::sin(aSnapped)));
    drag.m_ptLast = DocToCanvasPoint(e.x, e.y);
  }
  // The far edges follow the common line: both planes stay parallelograms on it.
  if (h == 1) {
    // This runs after any snapping, so the far edges take the final vector of the common line.
    // Moving P1 leaves P3 and P4 in place and rebuilds P2 and P5; moving P0 does the reverse.
    const long long ux = (long long)p[1].x - p[0].x, uy = (long long)p[1].y - p[0].y;
    p[2] = PlaneOffset(p[3], ux, uy);
    p[5] = PlaneOffset(p[4], ux, uy);
  } else {
    const long long ux = (long long)p[0].x - p[1].x, uy = (long long)p[0].y - p[1].y;
    p[3] = PlaneOffset(p[2], ux, uy);
    p[4] = PlaneOffset(p[5], ux, uy);
  }
}

BOOL CDrawObject_Geometry_Solid_Intersect_Plane::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < SOLID_INTERSECT_PLANE_POINT_COUNT) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT c[SOLID_INTERSECT_PLANE_POINT_COUNT];
  for (int i = 0; i < SOLID_INTERSECT_PLANE_POINT_COUNT; ++i)
    c[i] = DocToCanvasPoint(ClampGeometryCoord((long long)m_pPoints[i].x + rc.left),
                            ClampGeometryCoord((long long)m_pPoints[i].y + rc.top));
  const POINT first[4] = {c[0], c[1], c[2], c[3]};
  // P5 comes before P4 because P5 is the neighbour of P1; the other order would make the outline
  // cross itself.
  const POINT second[4] = {c[0], c[1], c[5], c[4]};
  return HitTestPolygon(x, y, first, 4) || HitTestPolygon(x, y, second, 4);
}

BOOL CDrawObject_Geometry_Solid_Intersect_Plane::FindNearestEdge(int x, int y, int* pIndexes) {
  if (pIndexes == nullptr) return TRUE;
  if (m_nPointCount < SOLID_INTERSECT_PLANE_POINT_COUNT || m_pPoints == nullptr) return FALSE;
  static const int kFirsts[] = {0, 1, 2, 3, 0, 4, 5};
  static const int kSeconds[] = {1, 2, 3, 0, 4, 5, 1};
  return FindNearestEdgeInList(x, y, &pIndexes[0], &pIndexes[1], kFirsts, kSeconds, 7);
}

void CDrawObject_Geometry_Solid_Intersect_Plane::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < SOLID_INTERSECT_PLANE_POINT_COUNT) return;
  // The common line takes the place of a hidden edge: its own pen, the line pen while dragged.
  CSolidStroker s(pGraphics, this, m_IntersectLine);
  const POINT first[4] = {p[0], p[1], p[2], p[3]};
  const POINT second[4] = {p[0], p[1], p[5], p[4]};
  s.Face(m_FillStyle, first, 4);
  // Painted second, so where the two planes overlap this fill lies on top.
  s.Face(m_SecondFill, second, 4);
  static const int kEdges[6][2] = {{0, 3}, {3, 2}, {2, 1}, {1, 5}, {5, 4}, {4, 0}};
  for (const auto& e : kEdges) s.Edge(e[0], e[1], p[e[0]], p[e[1]], false);
  // Drawn last, over both fills and the outer edges. The final TRUE argument selects the
  // intersection style, while the six edges above pass false.
  s.Edge(0, 1, p[0], p[1], true);
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Intersect_Plane::ChunkRecords() {
  CSolidStyleList list;
  // Saving and loading share this list, so both treat the same members in the same order.
  list.Fill(&m_SecondFill).Line(&m_IntersectLine);
  return list;
}

CSolidStyleList CDrawObject_Geometry_Solid_Intersect_Plane::Pages() {
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_INTERSECTION, &m_IntersectLine)
      .FillPage(IDS_SOLID_PAGE_PLANE_FILL1, &m_FillStyle)
      .FillPage(IDS_SOLID_PAGE_PLANE_FILL2, &m_SecondFill);
  return list;
}

int CDrawObject_Geometry_Solid_Intersect_Plane::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Intersect_Plane::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Intersect_Plane::SetPropertyData(int nPageType, void* pPage) {
  const CSolidStyleList pages = Pages();
  // Called with null arguments, GetPages serves just to count the pages. An index outside the four
  // listed returns 0 and changes nothing.
  if (nPageType < 0 || nPageType >= pages.GetPages(nullptr, nullptr)) return 0;
  return pages.SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Intersect_Plane::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  const_cast<CDrawObject_Geometry_Solid_Intersect_Plane*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Intersect_Plane::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // Tags other than SOLID_CHUNK go to the base class, which also wrote its own properties first
  // when saving.
  if (nTag != SOLID_CHUNK) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  ChunkRecords().Load(pFile);
  return 1;
}
