/*
 * Draws and hit-tests shapes given by a path built from their points. Draw and HitTest are written
 * once against the virtual AddOutlineToPath; the line variant implements that through
 * GetOutlinePolygon, so a polygon shape need only supply its vertices.
 */
#include "objects/shapes/pathrect.h"

#include <algorithm>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_Abstract_PathRect, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNAMIC(CDrawObject_Abstract_LinePathRect, CDrawObject_Abstract_PathRect)

CDrawObject_Abstract_PathRect::CDrawObject_Abstract_PathRect(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_RectShapeObject(nPointCount, nWidth, nHeight) {}

void CDrawObject_Abstract_PathRect::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  if (pPath == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  Gdiplus::Point pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = Gdiplus::Point(pPoints[i].x, pPoints[i].y);
  // AddPolygon closes the figure itself, so the first corner is not repeated here.
  pPath->AddPolygon(pts, 4);
}

BOOL CDrawObject_Abstract_PathRect::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 4) return FALSE;
  POINT c;
  const double a = GetRotationCentre(&c);
  CRect rc;
  GetRect(rc);
  // The points turned upright about the centre, in device pixels.
  std::vector<POINT> dev(m_nPointCount);
  for (int i = 0; i < m_nPointCount; ++i) {
    // Instead of turning the outline, both the points and the tested position are turned back by
    // the same angle about the same centre. Outlines built from an upright frame can therefore be
    // used unchanged.
    const POINT p = RotatePoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top, c.x, c.y, -a);
    dev[i] = DocToCanvasPoint(p.x, p.y);
  }
  Gdiplus::GraphicsPath path;
  AddOutlineToPath(&path, dev.data());
  const CPoint cd = DocToCanvasPoint(c.x, c.y);
  const POINT t = RotatePoint(x, y, cd.x, cd.y, -a);
  return path.IsVisible((INT)t.x, (INT)t.y);
}

void CDrawObject_Abstract_PathRect::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  Gdiplus::GraphicsPath path;
  AddOutlineToPath(&path, pPoints);
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) pGraphics->FillPath(brush.Get(), &path);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawPath(pen.Get(), &path);
}

CDrawObject_Abstract_LinePathRect::CDrawObject_Abstract_LinePathRect(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Abstract_PathRect(nPointCount, nWidth, nHeight) {}

int CDrawObject_Abstract_LinePathRect::GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const {
  if (pPoints == nullptr || pOut == nullptr || m_nPointCount < 4) return 0;
  for (int i = 0; i < 4; ++i) pOut[i] = pPoints[i];
  // The first corner is repeated because AddLines leaves the figure open.
  pOut[4] = pPoints[0];
  return 5;
}

void CDrawObject_Abstract_LinePathRect::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  if (pPath == nullptr || pPoints == nullptr) return;
  std::vector<POINT> outline(PATH_SHAPE_MAX_OUTLINE);
  // The limit only bounds what is read back; an override of GetOutlinePolygon must itself write no
  // more than PATH_SHAPE_MAX_OUTLINE vertices. Fewer than two vertices, as from an unusable frame,
  // leave the path unchanged, so nothing is added to draw or hit.
  const int n = std::min<int>(GetOutlinePolygon(pPoints, outline.data()), PATH_SHAPE_MAX_OUTLINE);
  if (n < 2) return;
  std::vector<Gdiplus::Point> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = Gdiplus::Point(outline[i].x, outline[i].y);
  pPath->AddLines(pts.data(), n);
}
