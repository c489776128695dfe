/*
 * Hit-tests and draws an ellipse through the four axis points inherited from the rhombus. Points 3
 * and 1 give its left and right, points 0 and 2 its top and bottom. The hit test undoes the
 * rotation itself, while the region and the drawing take the points as passed in and apply no
 * angle.
 */
#include "objects/shapes/pureellipse.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_PureEllipse, CDrawObject_Basic_Rhomb)

CDrawObject_Basic_PureEllipse::CDrawObject_Basic_PureEllipse(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Rhomb(nPointCount, nWidth, nHeight) {}

BOOL CDrawObject_Basic_PureEllipse::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 4) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT c{0, 0};
  const double a = GetRotationCentre(&c);
  // The axis points turned back about the rotation centre, in canvas pixels.
  CPoint d[4];
  for (int i = 0; i < 4; ++i) {
    const POINT p = RotatePoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top, c.x, c.y, -a);
    d[i] = DocToCanvasPoint(p.x, p.y);
  }
  const CPoint dc = DocToCanvasPoint(c.x, c.y);
  // The tested pixel is turned back by the same angle as the axis points, so an upright ellipse
  // can be tested.
  const POINT t = RotatePoint(x, y, dc.x, dc.y, -a);
  const int g = ToPixels(m_LineStyle.m_nWidth) / 2 + 4;
  // Tested by the ellipse's equation: a region would cost time in proportion to its height,
  // which a damaged file can make enormous; a flat ellipse still has the grown margin.
  const double l = (double)d[3].x - g, r = (double)d[1].x + g, top = (double)d[0].y - g, b = (double)d[2].y + g;
  // Axis points at 100 and 300 across, 50 and 150 down, with g = 4, give rx = 104 and ry = 54. The
  // pixel (304, 100) then has u = 1 and v = 0 and is just hit.
  const double rx = (r - l) / 2, ry = (b - top) / 2;
  if (!(rx > 0) || !(ry > 0)) return FALSE;
  const double u = (t.x - (l + rx)) / rx, v = (t.y - (top + ry)) / ry;
  return u * u + v * v <= 1.0;
}

void CDrawObject_Basic_PureEllipse::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  pRgn->CreateEllipticRgn(pPoints[3].x, pPoints[0].y, pPoints[1].x, pPoints[2].y);
}

BOOL CDrawObject_Basic_PureEllipse::IsClosedShape() const { return TRUE; }

BOOL CDrawObject_Basic_PureEllipse::IsRoundShape() const { return TRUE; }

BOOL CDrawObject_Basic_PureEllipse::CanRotateInCombo() const { return TRUE; }

void CDrawObject_Basic_PureEllipse::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  // GDI+ wants width and height, unlike the region call above, which takes the right and bottom
  // coordinates.
  const int x = pPoints[3].x, y = pPoints[0].y, w = pPoints[1].x - pPoints[3].x, h = pPoints[2].y - pPoints[0].y;
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) pGraphics->FillEllipse(brush.Get(), x, y, w, h);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawEllipse(pen.Get(), x, y, w, h);
}
