/*
 * Draws, picks, drags and stores an oblique box built from a front face and one depth vector.
 * ComputeVertices expands the five stored points into eight corners each time a method needs them,
 * so the derived corners are held nowhere and cannot fall out of step. Drags change the work
 * points and the bounds follow those, while hit tests and edge picking read the stored points. The
 * signs of the depth vector choose the silhouette, the fill order and the pen of each back edge.
 * The cube reuses all this and replaces the two hooks that MoveHandle calls for a corner.
 */
#include "objects/solids/cuboid.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Cuboid, CDrawObject_Basic_Square)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Cube, CDrawObject_Geometry_Solid_Cuboid)

namespace {

// The edges offered to pick lines, as pairs of vertex indexes.
constexpr int kCuboidEdgeFirst[CUBOID_EDGE_COUNT] = {0, 1, 2, 3, 5, 4, 6, 5, 0, 3, 1, 2};
// Pairs up with the table above entry by entry: 0 to 3 are the front face, 4 to 7 the back face, 8
// to 11 the depth edges. Entry 4 is the edge (5, 4) and entry 11 is (2, 6), so the two tables must
// be changed together.
constexpr int kCuboidEdgeSecond[CUBOID_EDGE_COUNT] = {1, 2, 3, 0, 4, 6, 7, 7, 5, 7, 4, 6};

}  // namespace

// ---- Cuboid ----

CDrawObject_Geometry_Solid_Cuboid::CDrawObject_Geometry_Solid_Cuboid()
    : CDrawObject_Geometry_Solid_Cuboid(3000, 2000) {}

CDrawObject_Geometry_Solid_Cuboid::CDrawObject_Geometry_Solid_Cuboid(int w, int h)
    : CDrawObject_Basic_Square(CUBOID_POINT_COUNT, 3 * w / 2, 3 * h / 2), m_HiddenLine(MakeHiddenLineStyle()) {
  // The depth vector starts as half the face size, to the right and up. For 3000 x 2000 the face
  // spans (0, 1000) to (3000, 3000) and P4 is (4500, 0), so D = (1500, -1000) and the frame is
  // 4500 x 3000.
  const POINT pts[CUBOID_POINT_COUNT] = {{0, h / 2}, {w, h / 2}, {w, 3 * h / 2}, {0, 3 * h / 2}, {3 * w / 2, 0}};
  for (int i = 0; i < CUBOID_POINT_COUNT; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
}

int CDrawObject_Geometry_Solid_Cuboid::GetObjectType() const { return SOLID_TYPE_CUBOID; }
BOOL CDrawObject_Geometry_Solid_Cuboid::NoMinimumWidth() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Cuboid::NoMinimumHeight() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Cuboid::StoresRotation() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Cuboid::IsClosedShape() const { return TRUE; }
BOOL CDrawObject_Geometry_Solid_Cuboid::KeepsProportions() const { return TRUE; }
int CDrawObject_Geometry_Solid_Cuboid::GetOutlinePointCount() const { return CUBOID_VERTEX_COUNT; }

// The styles of the other faces are copied only when the source is itself a cuboid or a cube; for
// another type just the base class part is taken over.
void CDrawObject_Geometry_Solid_Cuboid::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Square::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Cuboid*>(pSource);
  if (p == nullptr) return;
  m_HiddenLine = p->m_HiddenLine;
  m_BackFill = p->m_BackFill;
  m_LeftFill = p->m_LeftFill;
  m_RightFill = p->m_RightFill;
  m_TopFill = p->m_TopFill;
  m_BottomFill = p->m_BottomFill;
}

// Only the differences to P1 matter, so any frame will do. With the default points D = (1500,
// -1000), which gives P5 = (1500, 0), P6 = (4500, 2000) and P7 = (1500, 2000). The sums are formed
// in 64 bits before clamping, so extreme coordinates cannot overflow. v needs room for eight
// points.
void CDrawObject_Geometry_Solid_Cuboid::ComputeVertices(const POINT* p, POINT* v) {
  std::copy(p, p + CUBOID_POINT_COUNT, v);
  const long long dx = (long long)p[4].x - p[1].x, dy = (long long)p[4].y - p[1].y;
  const int from[3] = {0, 2, 3};
  for (int k = 0; k < 3; ++k)
    v[5 + k] = POINT{ClampGeometryCoord(p[from[k]].x + dx), ClampGeometryCoord(p[from[k]].y + dy)};
}

// Returns 8 even when pDest is null, so the call also serves to ask for the count. A negative
// index writes all eight points, and an index above 7 writes nothing. With fewer than five stored
// points the base class answers instead.
int CDrawObject_Geometry_Solid_Cuboid::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (m_nPointCount < CUBOID_POINT_COUNT) return CDrawObject_Basic_Square::GetPoints(pDest, nIndex, pKind, pSource);
  if (pDest != nullptr && pFrom != nullptr) {
    POINT v[CUBOID_VERTEX_COUNT];
    ComputeVertices(pFrom, v);
    if (nIndex < 0) {
      std::copy(v, v + CUBOID_VERTEX_COUNT, pDest);
    } else if (nIndex < CUBOID_VERTEX_COUNT) {
      *pDest = v[nIndex];
    }
  }
  return CUBOID_VERTEX_COUNT;
}

// Hands out the stored points only, because MoveHandle accepts just the handles 0 to 4; P5 to P7
// follow from them.
int CDrawObject_Geometry_Solid_Cuboid::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = std::min<int>(m_nPointCount, CUBOID_POINT_COUNT);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

void CDrawObject_Geometry_Solid_Cuboid::GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) {
  const POINT* p = pPoints != nullptr ? pPoints : m_pPoints;
  // On a bad index or absent points the output keeps its old value, so the caller should set it
  // beforehand.
  if (pOut == nullptr || p == nullptr || nIndex < 0 || nIndex >= CUBOID_VERTEX_COUNT ||
      m_nPointCount < CUBOID_POINT_COUNT)
    return;
  POINT v[CUBOID_VERTEX_COUNT];
  ComputeVertices(p, v);
  *pOut = v[nIndex];
}

BOOL CDrawObject_Geometry_Solid_Cuboid::FindNearestEdge(int x, int y, int* pIndexes) {
  // A null output array gives TRUE without any search, even before the points are checked.
  if (pIndexes == nullptr) return TRUE;
  if (m_nPointCount < CUBOID_POINT_COUNT || m_pPoints == nullptr) return FALSE;
  POINT v[CUBOID_VERTEX_COUNT];
  ComputeVertices(m_pPoints, v);
  return FindNearestEdgeAmong(x, y, &pIndexes[0], &pIndexes[1], v, CUBOID_VERTEX_COUNT, kCuboidEdgeFirst,
                              kCuboidEdgeSecond, CUBOID_EDGE_COUNT);
}

POINT CDrawObject_Geometry_Solid_Cuboid::DepthAfterCornerDrag(POINT ptDepthBefore) const { return ptDepthBefore; }

void CDrawObject_Geometry_Solid_Cuboid::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < CUBOID_POINT_COUNT) return;
  POINT* w = m_pWorkPoints;
  // Moving P4 alone changes the depth vector, and with it possibly which faces are hidden, while
  // the front face stays put.
  if (h == 4) {
    w[4].x = ClampGeometryCoord((long long)w[4].x + dx);
    w[4].y = ClampGeometryCoord((long long)w[4].y + dy);
    return;
  }
  if (h < 0 || h > 3) return;
  // The depth has to be taken before MoveCorner, which may shift P1. If P1 ends at (3200, 900) and
  // the depth stays (1500, -1000), P4 is put at (4700, -100).
  const POINT d = {w[4].x - w[1].x, w[4].y - w[1].y};
  MoveCorner(drag, dx, dy);
  const POINT e = DepthAfterCornerDrag(d);
  w[4] = POINT{ClampGeometryCoord((long long)w[1].x + e.x), ClampGeometryCoord((long long)w[1].y + e.y)};
}

void CDrawObject_Geometry_Solid_Cuboid::MoveCorner(CDragState& drag, int dx, int dy) {
  // Names the rectangle class explicitly to step past the square rule of the direct base class,
  // which only the cube wants.
  CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
}

BOOL CDrawObject_Geometry_Solid_Cuboid::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < CUBOID_POINT_COUNT) return FALSE;
  POINT v[CUBOID_VERTEX_COUNT];
  ComputeVertices(m_pPoints, v);
  const LONG dx = m_pPoints[4].x - m_pPoints[1].x, dy = m_pPoints[4].y - m_pPoints[1].y;
  static const int kHexagons[4][6] = {
      {0, 5, 4, 6, 2, 3},  // up and to the right (or along an axis towards it)
      {0, 1, 4, 6, 7, 3},  // down and to the right
      {5, 4, 1, 2, 3, 7},  // up and to the left
      {0, 1, 2, 6, 7, 5},  // down and to the left
  };
  // A zero component counts as right or up, so all sign combinations map to a row. D = (1500,
  // -1000) gives row 0, and D = (-5, 5) gives 2 + 1 = row 3. Each row walks round the silhouette
  // in order, leaving out the two corners that lie inside it.
  const int* hex = kHexagons[(dx < 0 ? 2 : 0) + (dy > 0 ? 1 : 0)];
  CRect rc;
  GetRect(rc);
  POINT pts[6];
  for (int i = 0; i < 6; ++i) pts[i] = DocToCanvasPoint(v[hex[i]].x + rc.left, v[hex[i]].y + rc.top);
  return HitTestPolygon(x, y, pts, 6);
}

CRect& CDrawObject_Geometry_Solid_Cuboid::GetOutlineBounds(CRect& rc) const {
  CDrawObject_Basic_Square::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < CUBOID_POINT_COUNT) return rc;
  POINT v[CUBOID_VERTEX_COUNT];
  ComputeVertices(m_pWorkPoints, v);
  // Starts at 5 since only the derived corners are added here; the stored ones are left to the
  // base class's bounds.
  for (int i = 5; i < CUBOID_VERTEX_COUNT; ++i) {
    rc.left = std::min(rc.left, v[i].x);
    rc.top = std::min(rc.top, v[i].y);
    rc.right = std::max(rc.right, v[i].x);
    rc.bottom = std::max(rc.bottom, v[i].y);
  }
  return rc;
}

void CDrawObject_Geometry_Solid_Cuboid::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < CUBOID_POINT_COUNT) return;
  POINT v[CUBOID_VERTEX_COUNT];
  ComputeVertices(pPoints, v);
  const LONG dx = v[4].x - v[1].x, dy = v[4].y - v[1].y;
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  auto face = [&](const tagFillStyle& fill, int a, int b, int c, int d) {
    const POINT q[4] = {v[a], v[b], v[c], v[d]};
    s.Face(fill, q, 4);
  };
  // Faces back to front: the back, the hidden one of top and bottom, the hidden one of left
  // and right, then the visible ones and the front.
  face(m_BackFill, 5, 4, 6, 7);
  if (dy < 0)
    face(m_BottomFill, 3, 2, 6, 7);
  else if (dy > 0)
    face(m_TopFill, 0, 1, 4, 5);
  if (dx > 0)
    face(m_LeftFill, 0, 3, 7, 5);
  else if (dx < 0)
    face(m_RightFill, 1, 2, 6, 4);
  if (dy < 0)
    face(m_TopFill, 0, 1, 4, 5);
  else if (dy > 0)
    face(m_BottomFill, 3, 2, 6, 7);
  if (dx > 0)
    face(m_RightFill, 1, 2, 6, 4);
  else if (dx < 0)
    face(m_LeftFill, 0, 3, 7, 5);
  face(m_FillStyle, 0, 1, 2, 3);

  // The hidden and the visible conditions below are exact complements for whole numbers, so a back
  // or depth edge is stroked once, with one pen. With D = (1500, -1000) the hidden edges are (6,
  // 7), (5, 7) and (3, 7), which meet at P7, the corner behind the front face. Changing one
  // condition means changing its counterpart.
  auto edge = [&](int a, int b, bool bHidden) { s.Edge(a, b, v[a], v[b], bHidden); };
  // The edges facing away.
  if (dy >= 1) edge(5, 4, true);
  if (dx < 0) edge(4, 6, true);
  if (dy < 0) edge(6, 7, true);
  if (dx >= 1) edge(5, 7, true);
  if (dx >= 1 && dy >= 1) edge(0, 5, true);
  if (dx < 0 && dy >= 1) edge(1, 4, true);
  if (dx < 0 && dy < 0) edge(2, 6, true);
  if (dx >= 1 && dy < 0) edge(3, 7, true);
  // The edges facing the reader, then the front face.
  if (dy <= 0) edge(5, 4, false);
  if (dx >= 0) edge(4, 6, false);
  if (dy >= 0) edge(6, 7, false);
  if (dx <= 0) edge(7, 5, false);
  if (dx <= 0 || dy <= 0) edge(0, 5, false);
  if (dx >= 0 || dy <= 0) edge(1, 4, false);
  if (dx >= 0 || dy >= 0) edge(2, 6, false);
  if (dx <= 0 || dy >= 0) edge(3, 7, false);
  for (int i = 0; i < 4; ++i) edge(i, (i + 1) % 4, false);
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Cuboid::ChunkRecords() {
  // Saving and loading both walk this list, so its order is the record order in the file;
  // reordering it would assign the styles of existing files to the wrong faces.
  CSolidStyleList list;
  list.Line(&m_HiddenLine).Fill(&m_BackFill).Fill(&m_LeftFill).Fill(&m_RightFill).Fill(&m_TopFill).Fill(&m_BottomFill);
  return list;
}

CSolidStyleList CDrawObject_Geometry_Solid_Cuboid::Pages() {
  // Built afresh for each call, so the page list, reading and writing agree on the order. The
  // front face uses the inherited m_FillStyle.
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_HiddenLine)
      .FillPage(IDS_SOLID_PAGE_FRONT, &m_FillStyle)
      .FillPage(IDS_SOLID_PAGE_BACK, &m_BackFill)
      .FillPage(IDS_SOLID_PAGE_TOP, &m_TopFill)
      .FillPage(IDS_SOLID_PAGE_BOTTOM, &m_BottomFill)
      .FillPage(IDS_SOLID_PAGE_LEFT, &m_LeftFill)
      .FillPage(IDS_SOLID_PAGE_RIGHT, &m_RightFill)
      .RotationPage();
  return list;
}

int CDrawObject_Geometry_Solid_Cuboid::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Cuboid::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Cuboid::SetPropertyData(int nPageType, void* pPage) {
  return Pages().SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Cuboid::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_Square::SaveProperties(pFile);
  // The cast is needed because ChunkRecords is non-const: the same list of member addresses also
  // serves LoadProperty, which fills them.
  const_cast<CDrawObject_Geometry_Solid_Cuboid*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Cuboid::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != SOLID_CHUNK) return CDrawObject_Basic_Square::LoadProperty(pFile, nTag, nLength);
  ChunkRecords().Load(pFile);
  return 1;
}

// ---- Cube ----

CDrawObject_Geometry_Solid_Cube::CDrawObject_Geometry_Solid_Cube() : CDrawObject_Geometry_Solid_Cuboid(3000, 3000) {}

int CDrawObject_Geometry_Solid_Cube::GetObjectType() const { return SOLID_TYPE_CUBE; }

void CDrawObject_Geometry_Solid_Cube::MoveCorner(CDragState& drag, int dx, int dy) {
  CDrawObject_Basic_Square::MoveHandle(drag, dx, dy);
}

POINT CDrawObject_Geometry_Solid_Cube::DepthAfterCornerDrag(POINT ptDepthBefore) const {
  // The depth scales with the face's width against the width before the drag.
  if (m_pPoints == nullptr || m_pWorkPoints == nullptr) return ptDepthBefore;
  // Measures against the stored points, not the previous step, so rounding does not build up over
  // a long drag; ptDepthBefore is only the fallback. A width going from 3000 to 4500 gives r =
  // 1.5, and the depth (1500, -1500) becomes (2250, -2250). If the face is turned over, r is
  // negative and the depth flips too.
  const double w0 = (double)m_pPoints[1].x - m_pPoints[0].x;
  if (w0 == 0) return ptDepthBefore;
  const double r = ((double)m_pWorkPoints[1].x - m_pWorkPoints[0].x) / w0;
  const double ex = (double)m_pPoints[4].x - m_pPoints[1].x, ey = (double)m_pPoints[4].y - m_pPoints[1].y;
  return POINT{TruncCoord(ex * r), TruncCoord(ey * r)};
}
