/*
 * Draws, picks, drags and stores an upright or turned cylinder from four side corners and one
 * point that sets how far its end ellipses open. The sign of P4.y - P3.y decides whether the body
 * is seen from above or below, and zero means edge-on; drawing and hit testing both branch on it.
 * Drags work on the work points through DragUpright, where widths and heights are plain coordinate
 * differences, and end by limiting the ellipse to a circle. The bounds follow the work points,
 * while picking reads the stored ones.
 */
#include "objects/solids/cylinder.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "objects/solids/roundsolid.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Cylinder, CDrawObject_Basic_PureRect)

namespace {

constexpr int kCylinderWidth = 2000;
constexpr int kCylinderHeight = 3000;

}  // namespace

CDrawObject_Geometry_Solid_Cylinder::CDrawObject_Geometry_Solid_Cylinder()
    : CDrawObject_Geometry_Solid_Cylinder(kCylinderWidth, kCylinderHeight, 0) {}

// The frame is w / 2 taller than the body because each end ellipse reaches w / 4 beyond it. For
// 2000 x 3000 without inset the top line is at y = 500, the bottom line at 3500 and P4 at (1000,
// 4000). A non-zero nTopInset moves both top corners inwards by that amount.
CDrawObject_Geometry_Solid_Cylinder::CDrawObject_Geometry_Solid_Cylinder(int w, int h, int nTopInset)
    : CDrawObject_Basic_PureRect(CYLINDER_POINT_COUNT, w, h + w / 2), m_HiddenLine(MakeHiddenLineStyle()) {
  const POINT pts[CYLINDER_POINT_COUNT] = {
      {nTopInset, w / 4}, {w - nTopInset, w / 4}, {w, h + w / 4}, {0, h + w / 4}, {w / 2, h + w / 2}};
  for (int i = 0; i < CYLINDER_POINT_COUNT; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
}

int CDrawObject_Geometry_Solid_Cylinder::GetObjectType() const { return SOLID_TYPE_CYLINDER; }
BOOL CDrawObject_Geometry_Solid_Cylinder::StoresRotation() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Cylinder::IsClosedShape() const { return TRUE; }
BOOL CDrawObject_Geometry_Solid_Cylinder::KeepsProportions() const { return FALSE; }
int CDrawObject_Geometry_Solid_Cylinder::GetOutlinePointCount() const { return 4; }

// The hidden line and end fills are taken only from a source that is a cylinder or derived from
// one; otherwise just the base part is copied.
void CDrawObject_Geometry_Solid_Cylinder::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureRect::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Cylinder*>(pSource);
  if (p == nullptr) return;
  m_HiddenLine = p->m_HiddenLine;
  m_TopFill = p->m_TopFill;
  m_BottomFill = p->m_BottomFill;
}

// ---- Geometry ----

POINT CDrawObject_Geometry_Solid_Cylinder::TopCentre(const POINT* p) {
  // Averages both coordinates, so the centre is also right when the top edge is tilted. The sum is
  // formed in 64 bits and cannot overflow.
  return POINT{(LONG)(((long long)p[0].x + p[1].x) / 2), (LONG)(((long long)p[0].y + p[1].y) / 2)};
}
POINT CDrawObject_Geometry_Solid_Cylinder::BottomCentre(const POINT* p) {
  return POINT{(LONG)(((long long)p[3].x + p[2].x) / 2), (LONG)(((long long)p[3].y + p[2].y) / 2)};
}
double CDrawObject_Geometry_Solid_Cylinder::TopRadius(const POINT* p) { return std::fabs((double)p[1].x - p[0].x) / 2; }
double CDrawObject_Geometry_Solid_Cylinder::BottomRadius(const POINT* p) {
  return std::fabs((double)p[2].x - p[3].x) / 2;
}
// Valid for upright points only, as it compares y alone; a bottom line above the top line gives a
// negative result.
LONG CDrawObject_Geometry_Solid_Cylinder::Height(const POINT* p) {
  return ClampGeometryCoord((long long)p[3].y - p[0].y);
}
LONG CDrawObject_Geometry_Solid_Cylinder::EllipseHeight(const POINT* p) {
  // Signed: positive when P4 lies below the bottom line (seen from above), negative when above it,
  // zero for ends seen edge-on.
  return ClampGeometryCoord((long long)p[4].y - p[3].y);
}

// Gives the four corners and then the two end centres; P4 is not among them, though it is a drag
// handle. Returns 6 even when pDest is null, and an index above 5 writes nothing.
int CDrawObject_Geometry_Solid_Cylinder::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (m_nPointCount < CYLINDER_POINT_COUNT) return CDrawObject_Basic_PureRect::GetPoints(pDest, nIndex, pKind, pSource);
  if (pDest != nullptr && pFrom != nullptr) {
    const POINT v[6] = {pFrom[0], pFrom[1], pFrom[2], pFrom[3], TopCentre(pFrom), BottomCentre(pFrom)};
    if (nIndex < 0)
      std::copy(v, v + 6, pDest);
    else if (nIndex < 6)
      *pDest = v[nIndex];
  }
  return 6;
}

int CDrawObject_Geometry_Solid_Cylinder::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = m_pPoints != nullptr ? std::min<int>(m_nPointCount, CYLINDER_POINT_COUNT) : 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

void CDrawObject_Geometry_Solid_Cylinder::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < CYLINDER_POINT_COUNT) return;
  const int h = drag.m_nHandle;
  if (h < 0 || h > 4) return;
  POINT* w = m_pWorkPoints;
  // The angle of the top edge is the cylinder's rotation, which is not kept anywhere else here. It
  // is taken before the callback changes the points.
  const double a = AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y);
  DragUpright(w, CYLINDER_POINT_COUNT, a, dx, dy, [this, h, &drag](POINT* q, int sx, int sy) {
    if (h == 4) {
      q[4].y = ClampGeometryCoord((long long)q[4].y + sy);
    } else {
      // Copies are needed because the base class call overwrites the corners. That call is not
      // passed q, yet its results are read from q, so this relies on q being the work points
      // themselves.
      const POINT old0 = q[0], old1 = q[1], old3 = q[3], old4 = q[4];
      CDrawObject_Basic_PureRect::MoveHandle(drag, sx, sy);
      q[4].x = (LONG)(((long long)q[1].x + q[0].x) / 2);
      // The ellipses keep their proportion to the width; a width of 0 keeps their height.
      const double w0 = std::fabs((double)old1.x - old0.x);
      // With the default points, widening from 2000 to 3000 turns the semi-axis 500 into 750. The
      // sign is kept, so a view from below stays one.
      const double g = w0 != 0 ? std::trunc(std::fabs((double)q[1].x - q[0].x) / w0 * ((double)old4.y - old3.y))
                               : (double)old4.y - old3.y;
      q[4].y = TruncCoord(q[3].y + g);
    }
    // Runs for all handles and keeps the vertical semi-axis within half the width, where the
    // ellipse is a circle. At width 2000 with the bottom line at 3500, pulling P4 to 4800 leaves
    // it at 4500. At width 0 the ellipse becomes flat. As s is never negative, the clamp bounds
    // are in order.
    const LONG s = (LONG)(std::abs((long long)q[1].x - q[0].x) / 2);
    q[4].y =
        std::clamp<LONG>(q[4].y, ClampGeometryCoord((long long)q[3].y - s), ClampGeometryCoord((long long)q[3].y + s));
  });
}

BOOL CDrawObject_Geometry_Solid_Cylinder::FindNearestEdge(int x, int y, int* pIndexes) {
  if (pIndexes == nullptr) return TRUE;
  if (m_pPoints == nullptr || m_nPointCount < CYLINDER_POINT_COUNT) return FALSE;
  CRect rc;
  GetRect(rc);
  // The points are relative to the frame, so its origin is taken off the position first. Only the
  // two straight sides are offered, and a tie goes to the left one.
  const int px = x - rc.left, py = y - rc.top;
  const POINT* p = m_pPoints;
  const double dRight = DistanceToLine(px, py, p[1].x, p[1].y, p[2].x, p[2].y);
  const double dLeft = DistanceToLine(px, py, p[0].x, p[0].y, p[3].x, p[3].y);
  if (dRight >= dLeft) {
    pIndexes[0] = 0;
    pIndexes[1] = 3;
  } else {
    pIndexes[0] = 1;
    pIndexes[1] = 2;
  }
  return TRUE;
}

CRect& CDrawObject_Geometry_Solid_Cylinder::GetOutlineBounds(CRect& rc) const {
  CDrawObject_Basic_PureRect::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < CYLINDER_POINT_COUNT) return rc;
  const POINT* w = m_pWorkPoints;
  // The ends of both ellipses' vertical axes: each centre plus and minus P4 - bottom centre.
  const POINT cb = BottomCentre(w), ct = TopCentre(w);
  // Using the whole vector from the bottom centre to P4, not just its y part, lets the axis ends
  // turn with the cylinder. With the default points it is (0, 500), which adds y = 0 and 1000 at
  // the top, 3000 and 4000 at the bottom.
  const long long vx = (long long)w[4].x - cb.x, vy = (long long)w[4].y - cb.y;
  for (int i = 0; i < CYLINDER_POINT_COUNT; ++i) WidenSolidBounds(rc, w[i]);
  for (const POINT& c : {cb, ct})
    for (int k : {-1, 1})
      WidenSolidBounds(rc, POINT{ClampGeometryCoord(c.x + k * vx), ClampGeometryCoord(c.y + k * vy)});
  return rc;
}

BOOL CDrawObject_Geometry_Solid_Cylinder::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < CYLINDER_POINT_COUNT) return FALSE;
  // The quadrilateral of the corners is tried first; the ellipses then add the parts bulging out
  // past its top and bottom lines. With g = 0 there are no such parts, so a miss is final.
  if (HitTestOutline(x, y, 4)) return TRUE;
  const CUprightCanvas u(*this, x, y);
  const POINT p[CYLINDER_POINT_COUNT] = {u.At(0), u.At(1), u.At(2), u.At(3), u.At(4)};
  const LONG g = p[4].y - p[3].y;
  if (g == 0) return FALSE;
  const double r = TopRadius(p);
  return u.InEllipse(SolidEllipseRect(((double)p[0].x + p[1].x) / 2, p[0].y, r, g)) ||
         u.InEllipse(SolidEllipseRect(((double)p[3].x + p[2].x) / 2, p[3].y, r, g));
}

void CDrawObject_Geometry_Solid_Cylinder::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < CYLINDER_POINT_COUNT) return;
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  const LONG g = p[4].y - p[3].y;
  if (g == 0) {
    // The ends seen edge-on: a rectangle.
    s.Face(m_FillStyle, p, 4);
    // Only the sides carry point indexes, the same pairs that FindNearestEdge reports; the end
    // lines have none.
    s.Edge(0, 3, p[0], p[3], false);
    s.Edge(1, 2, p[1], p[2], false);
    s.Line(p[0], p[1], false);
    s.Line(p[2], p[3], false);
    return;
  }
  const double r = TopRadius(p);
  const Gdiplus::RectF et = SolidEllipseRect(((double)p[0].x + p[1].x) / 2, p[0].y, r, g);
  const Gdiplus::RectF eb = SolidEllipseRect(((double)p[3].x + p[2].x) / 2, p[3].y, r, g);
  const bool bBelow = g < 0;  // seen from below
  // The end turned away first, with the bottom fill, then the one towards the reader.
  s.FillEllipse(m_BottomFill, bBelow ? et : eb);
  // m_TopFill goes to the end facing the reader, so seen from below it colours the lower end and
  // m_BottomFill the upper one.
  s.FillEllipse(m_TopFill, bBelow ? eb : et);
  if (bBelow)
    s.Arc(eb, 0, 180, false);
  else
    s.Arc(et, 180, 180, false);
  // The side: the near halves of both ends joined by the two sides.
  const float fTop = bBelow ? 180.0f : -180.0f, fBottom = bBelow ? -180.0f : 180.0f;
  Gdiplus::GraphicsPath path;
  AddSolidArc(path, et, 180, fTop);
  path.AddLine((Gdiplus::REAL)p[1].x, (Gdiplus::REAL)p[1].y, (Gdiplus::REAL)p[2].x, (Gdiplus::REAL)p[2].y);
  AddSolidArc(path, eb, 0, fBottom);
  path.AddLine((Gdiplus::REAL)p[3].x, (Gdiplus::REAL)p[3].y, (Gdiplus::REAL)p[0].x, (Gdiplus::REAL)p[0].y);
  path.CloseFigure();
  // Has to come before the strokes below, above all the hidden arc at the end, which lies within
  // the side and would be covered by this fill.
  s.FillPath(m_FillStyle, path);
  s.Arc(et, 180, fTop, false);
  s.Arc(eb, 0, fBottom, false);
  s.Edge(1, 2, p[1], p[2], false);
  s.Edge(0, 3, p[3], p[0], false);
  // The far half of the far end.
  if (bBelow)
    s.Arc(et, 0, 180, true);
  else
    s.Arc(eb, 180, 180, true);
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Cylinder::ChunkRecords() {
  // Saving and loading share this order, so changing it would make existing files load their
  // styles into the wrong members. The side fill and the line style are inherited and not part of
  // this list.
  CSolidStyleList list;
  list.Line(&m_HiddenLine).Fill(&m_TopFill).Fill(&m_BottomFill);
  return list;
}

CSolidStyleList CDrawObject_Geometry_Solid_Cylinder::Pages() {
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_HiddenLine)
      .FillPage(IDS_SOLID_PAGE_SIDES, &m_FillStyle)
      .FillPage(IDS_SOLID_PAGE_TOP, &m_TopFill)
      .FillPage(IDS_SOLID_PAGE_BOTTOM, &m_BottomFill)
      .RotationPage();
  return list;
}

int CDrawObject_Geometry_Solid_Cylinder::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Cylinder::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Cylinder::SetPropertyData(int nPageType, void* pPage) {
  return Pages().SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Cylinder::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureRect::SaveProperties(pFile);
  const_cast<CDrawObject_Geometry_Solid_Cylinder*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Cylinder::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // Takes only the chunk that ChunkRecords describes; other tags are passed to the base class,
  // whose properties SaveProperties writes first.
  if (nTag != SOLID_CHUNK) return CDrawObject_Basic_PureRect::LoadProperty(pFile, nTag, nLength);
  ChunkRecords().Load(pFile);
  return 1;
}
