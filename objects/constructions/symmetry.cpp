// Mirror images of a point, a line and a polygon in a line.
#include "objects/constructions/symmetry.h"

#include <algorithm>
#include <vector>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"

// Builds mirror images that depend on two sources: source 0 is the mirrored object and source 1
// the axis. Recompute works from the stored points and rectangles and rewrites the image's own
// frame, while MoveHandle works on the working points alone, so the image follows a drag before it
// is committed. Both paths go through MirrorAxis and MirrorPoint. The line and the polygon mirror
// each point, but the point mark is only shifted, so that it keeps its shape.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Symmetry_Line_Point, CDrawObject_Basic_Point)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Symmetry_Line_Line, CDrawObject_Basic_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Symmetry_Line_Polygon, CDrawObject_Basic_Polygon_Base)

namespace {

// The axis: the second source's two ends, from its rectangle and points or its working
// points.
bool MirrorAxis(const CGeometryObject* pObject, bool bWork, POINT* pA, POINT* pB) {
  const CGeometryObject* p = CGeometryConstruction::SourceOf(pObject, 1);
  // Only points 0 and 1 define the axis; further points of the source are ignored.
  if (p == nullptr || p->GetPointCount() < 2 || !p->HasDefinedPoints()) return false;
  if (bWork) {
    *pA = p->m_pWorkPoints[0];
    *pB = p->m_pWorkPoints[1];
    return true;
  }
  // Stored points are relative to the rectangle and need its corner added, whereas working points
  // are used as they are.
  CRect rc;
  p->GetRect(rc);
  *pA = POINT{rc.left + p->m_pPoints[0].x, rc.top + p->m_pPoints[0].y};
  *pB = POINT{rc.left + p->m_pPoints[1].x, rc.top + p->m_pPoints[1].y};
  return true;
}

// The point mirrored in the line through a and b: twice its foot minus itself.
POINT MirrorPoint(POINT p, POINT a, POINT b) {
  POINT f;
  FootOfPerpendicular(&f, p.x, p.y, a.x, a.y, b.x, b.y);
  // The 2LL makes the doubling 64-bit, so it cannot overflow before the clamp. With the axis at x
  // = 1000, a point at x = 700 has its foot at 1000 and its image at 1300.
  return POINT{ClampGeometryCoord(2LL * f.x - p.x), ClampGeometryCoord(2LL * f.y - p.y)};
}

// The mirrored source's absolute points (from its rectangle and points) mirrored in the axis,
// rebased; false without both sources.
bool RebaseMirrored(CGeometryObject* pObject, int nCount) {
  CGeometryObject* s = CGeometryConstruction::SourceOf(pObject, 0);
  POINT a, b;
  // Everything is checked before the first write, so a missing source or axis leaves the image as
  // it was.
  if (s == nullptr || !s->HasDefinedPoints() || s->GetPointCount() < nCount || !MirrorAxis(pObject, false, &a, &b))
    return false;
  CRect rc;
  s->GetRect(rc);
  std::vector<POINT> pts(nCount);
  for (int i = 0; i < nCount; ++i)
    pts[i] = MirrorPoint(POINT{rc.left + s->m_pPoints[i].x, rc.top + s->m_pPoints[i].y}, a, b);
  // The image needs room for nCount points before they are rebased onto it.
  if (pObject->GetPointCount() != nCount) pObject->SetPointCount(nCount);
  RebaseOnPoints(pObject, s, pts.data(), nCount);
  return true;
}

// The first nCount working points: the mirrored source's working points mirrored in the
// working axis, unless the object itself is dragged.
void FollowMirrored(CGeometryObject* pObject, int nCount) {
  CGeometryObject* s = CGeometryConstruction::SourceOf(pObject, 0);
  POINT a, b;
  if (pObject->GetDragSubject() == pObject || s == nullptr || s->m_pWorkPoints == nullptr ||
      pObject->m_pWorkPoints == nullptr || !MirrorAxis(pObject, true, &a, &b))
    return;
  // The smallest of the three counts keeps both arrays in range when the source has gained or lost
  // points since the last Recompute.
  const int n = std::min({nCount, (int)pObject->GetPointCount(), (int)s->GetPointCount()});
  for (int i = 0; i < n; ++i) pObject->m_pWorkPoints[i] = MirrorPoint(s->m_pWorkPoints[i], a, b);
}

}  // namespace

// ---- Point ----

CDrawObject_Geometry_Symmetry_Line_Point::CDrawObject_Geometry_Symmetry_Line_Point() : CDrawObject_Basic_Point(2, 50) {}

int CDrawObject_Geometry_Symmetry_Line_Point::GetObjectType() const {
  return ObjectTypeId::Geometry_Symmetry_Line_Point;
}

BOOL CDrawObject_Geometry_Symmetry_Line_Point::CanMove() const { return FALSE; }

void CDrawObject_Geometry_Symmetry_Line_Point::Recompute() {
  CGeometryObject* s = CGeometryConstruction::SourceOf(this, 0);
  POINT a, b;
  if (s == nullptr || !s->HasDefinedPoints() || s->GetPointCount() < 2 || !MirrorAxis(this, false, &a, &b)) return;
  // Kind and size are copied only from a real point mark; another source with two points still
  // gives a position.
  if (const auto* pPoint = dynamic_cast<const CDrawObject_Basic_Point*>(s)) {
    m_nKind = pPoint->m_nKind;
    m_nArrowHeight = pPoint->m_nArrowHeight;
  }
  CRect rc;
  s->GetRect(rc);
  const POINT p{rc.left + s->m_pPoints[0].x, rc.top + s->m_pPoints[0].y};
  const POINT m = MirrorPoint(p, a, b);
  SetPointCount(2);
  m_pPoints[0] = s->m_pPoints[0];
  m_pPoints[1] = s->m_pPoints[1];
  m_nWidth = s->m_nWidth;
  m_nHeight = s->m_nHeight;
  // The whole frame moves by the way from the centre to its image, and the relative points stay
  // the same. With the frame's left at 650 and the centre at 700, an image at 1300 moves the left
  // to 1250, so the centre lands on 1300.
  PlaceInSourceFrame(this, s, rc.left + (m.x - p.x), rc.top + (m.y - p.y));
  MakeAbsolutePoints();
}

// Only the centre is mirrored. Point 1 is then set level with it, at the stored horizontal
// distance, because mirroring it as well could turn the mark around.
void CDrawObject_Geometry_Symmetry_Line_Point::MoveHandle(CDragState&, int, int) {
  FollowMirrored(this, 1);
  if (m_pWorkPoints != nullptr && m_nPointCount >= 2)
    m_pWorkPoints[1] = POINT{m_pWorkPoints[0].x + (m_pPoints[1].x - m_pPoints[0].x), m_pWorkPoints[0].y};
}

// ---- Line ----

CDrawObject_Geometry_Symmetry_Line_Line::CDrawObject_Geometry_Symmetry_Line_Line()
    : CDrawObject_Basic_Line(2, 4000, 0) {}

int CDrawObject_Geometry_Symmetry_Line_Line::GetObjectType() const { return ObjectTypeId::Geometry_Symmetry_Line_Line; }

BOOL CDrawObject_Geometry_Symmetry_Line_Line::CanMove() const { return FALSE; }

// The array is emptied as well, so a caller reusing it does not keep another object's handles.
int CDrawObject_Geometry_Symmetry_Line_Line::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->SetSize(0);
  return 0;
}

void CDrawObject_Geometry_Symmetry_Line_Line::Recompute() { RebaseMirrored(this, 2); }

void CDrawObject_Geometry_Symmetry_Line_Line::MoveHandle(CDragState&, int, int) { FollowMirrored(this, 2); }

// ---- Polygon ----

CDrawObject_Geometry_Symmetry_Line_Polygon::CDrawObject_Geometry_Symmetry_Line_Polygon()
    : CDrawObject_Basic_Polygon_Base(0, 0, 0) {}

int CDrawObject_Geometry_Symmetry_Line_Polygon::GetObjectType() const {
  return ObjectTypeId::Geometry_Symmetry_Line_Polygon;
}

// Without pSource the object's own stored points are used.
int CDrawObject_Geometry_Symmetry_Line_Polygon::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  return GetVertexPoints(pSource != nullptr ? pSource : m_pPoints, GetOutlinePointCount(), pDest, nIndex, pKind);
}

BOOL CDrawObject_Geometry_Symmetry_Line_Polygon::HitTest(int x, int y) const {
  const int n = GetOutlinePointCount();
  // Fewer than three points enclose nothing, which also covers the time before the first
  // computation.
  return n >= 3 && HitTestOutline(x, y, n);
}

BOOL CDrawObject_Geometry_Symmetry_Line_Polygon::IsClosedShape() const { return TRUE; }

BOOL CDrawObject_Geometry_Symmetry_Line_Polygon::CanMove() const { return FALSE; }

int CDrawObject_Geometry_Symmetry_Line_Polygon::GetOutlinePointCount() const {
  return GetSourceOutlinePointCount(this);
}

BOOL CDrawObject_Geometry_Symmetry_Line_Polygon::FindNearestEdge(int x, int y, int* pIndexes) {
  const POINT pt{x, y};
  // The two results go to neighbouring slots, so a caller passing pIndexes must provide room for
  // two integers.
  return FindNearestOutlineEdge(&pt, pIndexes, pIndexes != nullptr ? pIndexes + 1 : nullptr, GetOutlinePointCount());
}

int CDrawObject_Geometry_Symmetry_Line_Polygon::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->SetSize(0);
  return 0;
}

void CDrawObject_Geometry_Symmetry_Line_Polygon::Recompute() {
  const CGeometryObject* s = CGeometryConstruction::SourceOf(this, 0);
  // The count is taken from the source each time, so the image gains and loses vertices along with
  // it.
  if (s != nullptr) RebaseMirrored(this, s->GetPointCount());
}

void CDrawObject_Geometry_Symmetry_Line_Polygon::MoveHandle(CDragState&, int, int) {
  // The count stays fixed during a drag; a changed number of vertices is picked up by Recompute.
  FollowMirrored(this, m_nPointCount);
}

void CDrawObject_Geometry_Symmetry_Line_Polygon::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  // Draws the outline count, the same one used for hit testing and edge search, so that what is
  // seen and what is clicked agree.
  DrawPolygon(pGraphics, pPoints, GetOutlinePointCount());
}
