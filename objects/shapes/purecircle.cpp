/*
 * Implements a circle whose size is held by two points, so the radius is computed from their
 * distance whenever it is needed. Hit test, bounds and status text start from the object's points,
 * whereas the region and the drawing measure the radius from the points passed in. Stored points
 * are relative to the object's rectangle and need its corner added; working points, used during
 * drag feedback, already are document positions.
 */
#include "objects/shapes/purecircle.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_PureCircle, CGeometryObject)
IMPLEMENT_DYNAMIC(CDrawObject_Basic_CircleShapeObject, CDrawObject_Basic_PureCircle)

CDrawObject_Basic_PureCircle::CDrawObject_Basic_PureCircle(int nPointCount, int nDiameter)
    : CGeometryObject(std::max(nPointCount, 2), nDiameter, nDiameter) {
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = POINT{0, 0};
  m_pPoints[0] = POINT{nDiameter / 2, nDiameter / 2};
  m_pPoints[1] = POINT{nDiameter, nDiameter / 2};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

CDrawObject_Basic_CircleShapeObject::CDrawObject_Basic_CircleShapeObject(int nPointCount, int nDiameter)
    : CDrawObject_Basic_PureCircle(nPointCount, nDiameter) {}

// The index is ignored: the centre is the one point offered, and the radius point is never
// reported.
int CDrawObject_Basic_PureCircle::GetPoints(POINT* pDest, int, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = 0;
  if (pDest != nullptr && pFrom != nullptr) *pDest = pFrom[0];
  return 1;
}

int CDrawObject_Basic_PureCircle::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  if (IsComboMember()) return 0;
  return GetPoints(pDest, nFlag, pKind, pSource);
}

BOOL CDrawObject_Basic_PureCircle::IsInFigure() const { return IsComboMember(); }

double CDrawObject_Basic_PureCircle::GetRadius(BOOL bWorkPoints) const {
  const POINT* p = bWorkPoints ? m_pWorkPoints : m_pPoints;
  if (p == nullptr || m_nPointCount < 2) return 0.0;
  return std::hypot((double)p[1].x - p[0].x, (double)p[1].y - p[0].y);
}

BOOL CDrawObject_Basic_PureCircle::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 2) return FALSE;
  CRect rc;
  GetRect(rc);
  const CPoint c = DocToCanvasPoint(m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top);
  const double r = GetRadius(FALSE) + m_LineStyle.m_nWidth / 2.0;
  // The radius with half the line width is turned into pixels by mapping a second point that far
  // to the right and measuring the gap. The 4 pixels are added afterwards, so that margin is the
  // same at every zoom.
  const CPoint e = DocToCanvasPoint(rc.left + m_pPoints[0].x + (int)std::lround(r), rc.top + m_pPoints[0].y);
  const double rPixels = (double)(e.x - c.x) + 4.0;
  return std::hypot((double)x - c.x, (double)y - c.y) <= rPixels;
}

BOOL CDrawObject_Basic_PureCircle::CanRotate() const { return FALSE; }

CRect& CDrawObject_Basic_PureCircle::GetOutlineBounds(CRect& rc) const {
  const BOOL bWork = g_bDragFeedback && m_pWorkPoints != nullptr;
  const int r = (int)GetRadius(bWork);
  POINT c{0, 0};
  // Only the stored centre gets the rectangle's corner added. With the centre at (2000, 2000), the
  // corner at (1000, 500) and radius 2000, the bounds are (1000, 500, 5000, 4500).
  if (bWork) {
    c = m_pWorkPoints[0];
  } else if (m_pPoints != nullptr) {
    CRect own;
    GetRect(own);
    c = POINT{m_pPoints[0].x + own.left, m_pPoints[0].y + own.top};
  }
  rc.SetRect(c.x - r, c.y - r, c.x + r, c.y + r);
  return rc;
}

void CDrawObject_Basic_PureCircle::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  const int r = (int)std::hypot((double)pPoints[1].x - pPoints[0].x, (double)pPoints[1].y - pPoints[0].y);
  // GDI leaves the right and bottom sides of the bounding box outside the region, so these two
  // reach further than the left and top.
  pRgn->CreateEllipticRgn(pPoints[0].x - r, pPoints[0].y - r, pPoints[0].x + r + 2, pPoints[0].y + r + 2);
}

BOOL CDrawObject_Basic_PureCircle::IsClosedShape() const { return TRUE; }

BOOL CDrawObject_Basic_PureCircle::KeepsProportions() const { return TRUE; }

BOOL CDrawObject_Basic_PureCircle::IsRoundShape() const { return TRUE; }

void CDrawObject_Basic_PureCircle::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 2) return;
  if (drag.m_nHandle == 0) {
    OffsetPoints(dx, dy);
    return;
  }
  if (drag.m_nHandle < 0 || drag.m_nHandle >= m_nPointCount) return;
  // Point 1 stays on the horizontal through the centre.
  const double w2 = m_nWidth / 2.0;
  // The grabbed point is taken to lie w2 to the right of the centre, and point 1 moves by the
  // change in its distance from there. With w2 = 2000, dx = 1000 and dy = 4000 the distance is
  // sqrt(3000² + 4000²) = 5000, so x grows by 3000.
  m_pWorkPoints[1].x += (LONG)(std::sqrt((double)dy * dy + (w2 + dx) * (w2 + dx)) - w2);
}

void CDrawObject_Basic_PureCircle::GetStatusText(CString& str) const {
  // Emptied first, so that undefined points or a missing format string leave an empty text and not
  // the previous one.
  str.Empty();
  if (!HasDefinedPoints() || m_nPointCount < 2) return;
  const BOOL bWork = g_bDragFeedback && m_pWorkPoints != nullptr;
  POINT c;
  if (bWork) {
    c = m_pWorkPoints[0];
  } else {
    CRect rc;
    GetRect(rc);
    c = POINT{m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top};
  }
  CString strFormat;
  if (!strFormat.LoadString(IDS_CIRCLE_STATUS)) return;
  // Dividing by 100 turns 0.01 mm units into millimetres: 3000 is shown as 30.
  str.Format(strFormat, c.x / 100.0, c.y / 100.0, GetRadius(bWork) / 100.0);
}

void CDrawObject_Basic_PureCircle::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  const float r = (float)std::hypot((double)pPoints[1].x - pPoints[0].x, (double)pPoints[1].y - pPoints[0].y);
  const float x = (float)pPoints[0].x - r, y = (float)pPoints[0].y - r;
  CStyleBrush brush(m_FillStyle);
  // The fill comes first so that the outline is stroked over its edge.
  if (brush.Get() != nullptr) pGraphics->FillEllipse(brush.Get(), x, y, 2 * r, 2 * r);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawEllipse(pen.Get(), x, y, 2 * r, 2 * r);
}
