/*
 * Hit-tests, measures and moves a mark whose size is only the distance between its two points. The
 * hit test, bounds and region derive their radius from that distance, so a drag has to shift both
 * points together. Stored points are relative to the object's rectangle and need its origin added,
 * while working points during drag feedback are used as they stand.
 */
#include "objects/shapes/purepoint.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "platform/gdi/afxgdi.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_PurePoint, CGeometryObject)

CDrawObject_Basic_PurePoint::CDrawObject_Basic_PurePoint(int nPointCount, int nSize)
    : CGeometryObject(std::max(nPointCount, 2), 2 * nSize, 2 * nSize) {
  // At least two points are kept because the size needs the direction point. With nSize 50 the
  // centre is (50, 50), the direction point (100, 50) and the radius 50.
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = POINT{0, 0};
  m_pPoints[0] = POINT{nSize, nSize};
  m_pPoints[1] = POINT{2 * nSize, nSize};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
  m_FillStyle.m_nKind = FILL_KIND_SOLID;
  m_FillStyle.m_crColor = 0xFF000000;
  m_FillStyle.m_crBackColor = 0xFF000000;
}

// Reports the centre alone however many points are stored, so a buffer for one POINT is enough.
// With no point to read it returns 0 and leaves pDest and pKind untouched.
int CDrawObject_Basic_PurePoint::GetPoints(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr || m_nPointCount < 1) return 0;
  if (pDest != nullptr) *pDest = pFrom[0];
  if (pKind != nullptr) *pKind = nFlag != 0 ? -1 : 0;
  return 1;
}

int CDrawObject_Basic_PurePoint::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  return GetPoints(pDest, nFlag, pKind, pSource);
}

double CDrawObject_Basic_PurePoint::GetHalfSize(BOOL bWorkPoints) const {
  const POINT* p = bWorkPoints ? m_pWorkPoints : m_pPoints;
  if (p == nullptr || m_nPointCount < 2) return 0.0;
  return std::hypot((double)p[1].x - p[0].x, (double)p[1].y - p[0].y);
}

BOOL CDrawObject_Basic_PurePoint::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 2) return FALSE;
  CRect rc;
  GetRect(rc);
  const int r = (int)GetHalfSize(FALSE);
  const int cx = m_pPoints[0].x + rc.left, cy = m_pPoints[0].y + rc.top;
  const CPoint tl = DocToCanvasPoint(cx - r, cy - r), br = DocToCanvasPoint(cx + r, cy + r);
  const int b = ToPixels(m_LineStyle.m_nWidth) / 2;
  // The ellipse inscribed in the grown rectangle, tested by its equation: a region of it
  // would cost time in proportion to its height, which a damaged file can make enormous.
  const double l = (double)tl.x - b - 4, t = (double)tl.y - b - 4;
  // The extra pixel on the right pairs with the 0.5 added to x and y below, which tests pixel
  // centres. With tl.x 100, br.x 120 and b 1, l is 95, rx 15.5 and the middle 110.5, so columns 95
  // to 125 can hit, evenly about pixel 110.
  const double rx = ((double)br.x + b + 5 - l) / 2, ry = ((double)br.y + b + 5 - t) / 2;
  if (rx <= 0 || ry <= 0) return FALSE;
  const double dx = (x + 0.5 - (l + rx)) / rx, dy = (y + 0.5 - (t + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

BOOL CDrawObject_Basic_PurePoint::CanRotate() const { return FALSE; }

int CDrawObject_Basic_PurePoint::GetHitPriority() const { return 2; }

CRect& CDrawObject_Basic_PurePoint::GetOutlineBounds(CRect& rc) const {
  const BOOL bWork = g_bDragFeedback && m_pWorkPoints != nullptr;
  const int r = (int)GetHalfSize(bWork);
  POINT c{0, 0};
  if (bWork) {
    c = m_pWorkPoints[0];
  } else if (m_pPoints != nullptr && m_nPointCount > 0) {
    CRect own;
    GetRect(own);
    c = POINT{m_pPoints[0].x + own.left, m_pPoints[0].y + own.top};
  }
  rc.SetRect(c.x - r, c.y - r, c.x + r, c.y + r);
  return rc;
}

void CDrawObject_Basic_PurePoint::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  // Measured on the points passed in, so the region follows their scale and not the stored size.
  const int r = (int)std::hypot((double)pPoints[1].x - pPoints[0].x, (double)pPoints[1].y - pPoints[0].y);
  pRgn->CreateEllipticRgn(pPoints[0].x - r, pPoints[0].y - r, pPoints[0].x + r, pPoints[0].y + r);
}

BOOL CDrawObject_Basic_PurePoint::IsFixedSize() const { return TRUE; }

BOOL CDrawObject_Basic_PurePoint::KeepsProportions() const { return TRUE; }

BOOL CDrawObject_Basic_PurePoint::CanSnapToKeyPoints() const { return TRUE; }

int CDrawObject_Basic_PurePoint::GetPlacementPointIndex() const {
  // The cast is needed because GetAnchorPoint is not const; with null outputs it only reports
  // whether a centre exists.
  return const_cast<CDrawObject_Basic_PurePoint*>(this)->GetAnchorPoint(nullptr, 0, nullptr, nullptr) > 0 ? 0 : -1;
}

void CDrawObject_Basic_PurePoint::MoveHandle(CDragState&, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 1) return;
  // A point is dragged whole, whichever handle was taken.
  OffsetPoints(dx, dy);
}
