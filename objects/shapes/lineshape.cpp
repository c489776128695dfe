/*
 * Builds, draws, hit-tests and reshapes a band that follows an axis between two end points.
 * AddOutlineToPath turns the points so that the axis is horizontal, lets the virtual
 * GetAxisOutline produce the vertices, and turns them back; Draw and HitTest both use that path,
 * so an override changes the picture and the clickable area together. MoveHandle keeps the two
 * edge points symmetric about the axis in the working points, which GetOutlineBounds measures
 * while drag feedback is on.
 */
#include "objects/shapes/lineshape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_LineShapeObject, CDrawObject_Basic_PureLine)
IMPLEMENT_DYNAMIC(CDrawObject_LineShapeObject_NoHotJoin, CDrawObject_Basic_PureLine_NoHotJoin)
IMPLEMENT_DYNAMIC(CDrawObject_LineShapeRectObject, CDrawObject_LineShapeObject)

namespace {
constexpr double kHalfPi = 1.57079632679489661923;
}  // namespace

// ---- Line shape ----

CDrawObject_LineShapeObject::CDrawObject_LineShapeObject(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine(nPointCount, nWidth, nHeight) {}

// The qualified call goes straight to CGeometryObject, past the line base class. The three
// property methods must keep naming the same class, so that the pages listed here are the ones
// filled and read back.
int CDrawObject_LineShapeObject::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return CGeometryObject::GetPropertyPages(ppPages, pCaptionIds);
}

void CDrawObject_LineShapeObject::GetPropertyData(int nPageType, void* pPage) {
  CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_LineShapeObject::SetPropertyData(int nPageType, void* pPage) {
  return CGeometryObject::SetPropertyData(nPageType, pPage);
}

CDrawObject_LineShapeObject_NoHotJoin::CDrawObject_LineShapeObject_NoHotJoin(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine_NoHotJoin(nPointCount, nWidth, nHeight) {}

// ---- Band ----

CDrawObject_LineShapeRectObject::CDrawObject_LineShapeRectObject(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_LineShapeObject(std::max(nPointCount, 4), nWidth, nHeight) {
  // The point count passed to the base is raised to at least 4, since these four points are
  // written whatever the caller asked for. Further points are not set here.
  m_pPoints[0] = POINT{0, nHeight / 2};
  m_pPoints[1] = POINT{nWidth, nHeight / 2};
  m_pPoints[2] = POINT{nWidth / 2, 0};
  m_pPoints[3] = POINT{nWidth / 2, nHeight};
  for (int i = 0; i < 4; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_LineShapeRectObject::GetAxisOutline(const POINT* p, POINT* pOut) const {
  if (p == nullptr || pOut == nullptr || m_nPointCount < 3) return 0;
  const POINT m = MidPoint(p[0].x, p[0].y, p[1].x, p[1].y);
  // Only edge point 2 shapes the band; point 3 is taken to be its mirror image. Ends (0, 500) and
  // (2000, 500) with point 2 at (1000, 0) give v = (0, -500) and the corners (0, 0), (2000, 0),
  // (2000, 1000) and (0, 1000).
  const LONG vx = p[2].x - m.x, vy = p[2].y - m.y;
  pOut[0] = POINT{p[0].x + vx, p[0].y + vy};
  pOut[1] = POINT{p[1].x + vx, p[1].y + vy};
  pOut[2] = POINT{p[1].x - vx, p[1].y - vy};
  pOut[3] = POINT{p[0].x - vx, p[0].y - vy};
  pOut[4] = pOut[0];
  return 5;
}

void CDrawObject_LineShapeRectObject::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  if (pPath == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  // The outline is built with the axis horizontal, turned about the axis middle.
  const POINT c = MidPoint(pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
  const double a = AngleOfLine(pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
  // Sized from the object's own count (a stored count can be any 16-bit value); the geometry
  // base hands Draw at most GEOMETRY_MAX_POINTS device points.
  const int nPoints = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
  std::vector<POINT> flat(nPoints);
  for (int i = 0; i < nPoints; ++i) flat[i] = RotatePoint(pPoints[i].x, pPoints[i].y, c.x, c.y, -a);
  std::vector<POINT> outline(LINE_SHAPE_MAX_OUTLINE);
  const int n = std::min<int>(GetAxisOutline(flat.data(), outline.data()), LINE_SHAPE_MAX_OUTLINE);
  if (n < 2) return;
  std::vector<Gdiplus::Point> pts(n);
  for (int i = 0; i < n; ++i) {
    const POINT q = RotatePoint(outline[i].x, outline[i].y, c.x, c.y, a);
    pts[i] = Gdiplus::Point(q.x, q.y);
  }
  // AddLines does not close the figure, so the stroke is complete only because the outline repeats
  // its first vertex at the end.
  pPath->AddLines(pts.data(), n);
}

BOOL CDrawObject_LineShapeRectObject::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 4) return FALSE;
  CRect rc;
  GetRect(rc);
  std::vector<POINT> dev(m_nPointCount);
  // Stored points are relative to the object's rectangle, so its corner is added before converting
  // to canvas pixels, the units of x and y.
  for (int i = 0; i < m_nPointCount; ++i) dev[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
  Gdiplus::GraphicsPath path;
  AddOutlineToPath(&path, dev.data());
  return path.IsVisible(x, y);
}

void CDrawObject_LineShapeRectObject::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  Gdiplus::GraphicsPath path;
  AddOutlineToPath(&path, pPoints);
  CStyleBrush brush(m_FillStyle);
  // Filling comes first so that the fill does not cover the inner half of the stroke. A null brush
  // or pen skips just that part.
  if (brush.Get() != nullptr) pGraphics->FillPath(brush.Get(), &path);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawPath(pen.Get(), &path);
}

CRect& CDrawObject_LineShapeRectObject::GetOutlineBounds(CRect& rc) const {
  rc.SetRectEmpty();
  if (m_nPointCount == 0 || m_pPoints == nullptr) return rc;
  std::vector<POINT> pts(m_nPointCount);
  if (g_bDragFeedback && m_pWorkPoints != nullptr) {
    // Working points are used as they stand, while stored points need the rectangle's corner
    // added.
    std::copy(m_pWorkPoints, m_pWorkPoints + m_nPointCount, pts.begin());
  } else {
    CRect own;
    GetRect(own);
    for (int i = 0; i < m_nPointCount; ++i) pts[i] = POINT{m_pPoints[i].x + own.left, m_pPoints[i].y + own.top};
  }
  LONG l = pts[0].x, t = pts[0].y, r = pts[0].x, b = pts[0].y;
  auto grow = [&](const POINT& p) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  };
  // The points themselves count too, so the bounds also contain any handle lying off the outline.
  for (const POINT& p : pts) grow(p);
  // The outline's vertices of the points as they lie (not turned to the axis frame).
  std::vector<POINT> outline(LINE_SHAPE_MAX_OUTLINE);
  const int n = std::min<int>(GetAxisOutline(pts.data(), outline.data()), LINE_SHAPE_MAX_OUTLINE);
  for (int i = 0; i < n; ++i) grow(outline[i]);
  rc.SetRect(l, t, r, b);
  return rc;
}

void CDrawObject_LineShapeRectObject::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 4 || h < 0 || h > 3) {
    CDrawObject_LineShapeObject::MoveHandle(drag, dx, dy);
    return;
  }
  POINT* p = m_pWorkPoints;
  if (h <= 1) {
    // The width must be measured before the end moves, because points 2 and 3 are then placed anew
    // from it.
    const double w = Distance(p[2].x, p[2].y, p[3].x, p[3].y);
    p[h].x += dx;
    p[h].y += dy;
    // Snapping may shift the end again, so the angle and middle are taken only afterwards.
    SnapDraggedEndpoint(drag, h);
    const double a = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y);
    const double mx = ((double)p[0].x + p[1].x) / 2.0, my = ((double)p[0].y + p[1].y) / 2.0;
    // Sine is subtracted because y grows downward: at a = 0 point 2 lands at (mx, my - w / 2),
    // above the axis, and point 3 the same distance below.
    p[2].x = (LONG)(mx + w / 2 * std::cos(a + kHalfPi));
    p[2].y = (LONG)(my - w / 2 * std::sin(a + kHalfPi));
    p[3].x = (LONG)(mx + w / 2 * std::cos(a - kHalfPi));
    p[3].y = (LONG)(my - w / 2 * std::sin(a - kHalfPi));
    return;
  }
  // A band edge: in the axis frame it stays on the perpendicular bisector on its own side.
  const double L = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  const double a = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y);
  POINT q = RotatePoint(p[h].x + dx, p[h].y + dy, p[0].x, p[0].y, -a);
  // Fixing x at half the axis length discards the part of the drag along the axis.
  q.x = p[0].x + (LONG)std::trunc(L / 2);
  // An edge dragged across the axis stops on it. With the axis at y = 500, edge 2 moved from y = 0
  // by 700 ends at 500, and mirroring then gives a band of zero width.
  if (h == 2) q.y = std::min(q.y, p[0].y);
  if (h == 3) q.y = std::max(q.y, p[0].y);
  p[h] = RotatePoint(q.x, q.y, p[0].x, p[0].y, a);
  const int o = h == 2 ? 3 : 2;
  const POINT m = MidPoint(p[0].x, p[0].y, p[1].x, p[1].y);
  p[o].x = 2 * m.x - p[h].x;
  p[o].y = 2 * m.y - p[h].y;
}
