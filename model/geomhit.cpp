// CGeometryObject: hit tests of segments, outlines and regions, of handles, of the move
// handle and of the rotation handle.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/geomath.h"
#include "model/geometry.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

namespace {

// The stored rotation as an angle in radians.
double StoredAngle(WORD nRotation) { return nRotation * kPi / 18000.0; }

}  // namespace

// The integer half line width is converted to pixels. From 3 pixels up the tolerance is one more
// than that, and thinner lines get 4, so a half width of 5 pixels gives 6 and one of 2 gives 4.
// Either output may be null.
void CGeometryObject::GetHitTolerance(int* pTolX, int* pTolY) const {
  const int t = ToPixels(m_LineStyle.m_nWidth / 2);
  const int nTol = t >= 3 ? t + 1 : 4;
  if (pTolX != nullptr) *pTolX = nTol;
  if (pTolY != nullptr) *pTolY = nTol;
}

BOOL CGeometryObject::HitTestSegment(int x, int y, int x1, int y1, int x2, int y2) const {
  int nTolX = 4, nTolY = 4;
  GetHitTolerance(&nTolX, &nTolY);
  // Turned so that the segment runs along the positive x axis from (x1, y1).
  const POINT p = RotatePoint(x, y, x1, y1, -AngleOfLine(x1, y1, x2, y2));
  // The ends get no tolerance: the turned point must fall between x1 and x1 plus the truncated
  // length. For (10, 10) to (10, 50), the point (12, 30) lies 20 along and 2 across, so it hits.
  const int nLength = (int)Distance(x1, y1, x2, y2);
  return std::abs(p.y - y1) <= nTolY && p.x >= x1 && p.x <= x1 + nLength;
}

BOOL CGeometryObject::HitTestPolygon(int x, int y, const POINT* pPoints, int nCount) const {
  if (pPoints == nullptr || nCount <= 0) return FALSE;
  nCount = std::min<int>(nCount, GEOMETRY_MAX_POINTS);
  // The tested point is turned back instead of the polygon being turned, so callers pass the
  // outline without its stored rotation.
  if (StoresRotation()) {
    const CPoint c = GetRotationCentreDevice();
    const POINT p = RotatePoint(x, y, c.x, c.y, -StoredAngle(m_nRotation));
    x = p.x;
    y = p.y;
  }
  if (nCount >= 3) {
    std::vector<Gdiplus::Point> pts(nCount);
    for (int i = 0; i < nCount; ++i) pts[i] = Gdiplus::Point(pPoints[i].x, pPoints[i].y);
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddPolygon(pts.data(), nCount);
    if (path.IsVisible(x, y)) return TRUE;
  }
  // Catches points just outside the filled area, and is the only test for fewer than 3 points. The
  // modulo closes the outline from the last point to the first.
  for (int i = 0; i < nCount; ++i) {
    const POINT& a = pPoints[i];
    const POINT& b = pPoints[(i + 1) % nCount];
    if (HitTestSegment(x, y, a.x, a.y, b.x, b.y)) return TRUE;
  }
  return FALSE;
}

BOOL CGeometryObject::HitTest(int x, int y) const {
  CRect rc;
  GetRect(rc);
  // Without an engine the rectangle stays in document coordinates.
  if (const CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rc);
  const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
  return HitTestPolygon(x, y, corners, 4);
}

void CGeometryObject::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr || m_nPointCount == 0) return;
  pRgn->CreatePolygonRgn(pPoints, std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS), WINDING);
}

int CGeometryObject::CreateFillRegion(CRgn* pRgn, const POINT* pPoints, BOOL bFlag) {
  CreateOutlineRegion(pRgn, pPoints);
  // The flag changes only the returned combine mode; the region built is the same.
  return bFlag ? RGN_DIFF : RGN_AND;
}

BOOL CGeometryObject::IsOutsideOutline(int x, int y) {
  CGeometryObject* pOutline = this;
  // An object without points of its own is tested against its first parent's outline. With no
  // outline to test, every position counts as outside.
  if (m_nPointCount == 0) pOutline = m_links.m_arrParents.GetSize() > 0 ? m_links.m_arrParents[0] : nullptr;
  if (pOutline == nullptr || pOutline->m_nPointCount == 0) return TRUE;
  // Rebuilds the working points from the stored ones, replacing positions a drag has not yet
  // applied.
  pOutline->MakeAbsolutePoints();
  const int n = std::min<int>(pOutline->m_nPointCount, GEOMETRY_MAX_POINTS);
  std::vector<POINT> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = pOutline->DocToCanvasPoint(pOutline->m_pWorkPoints[i].x, pOutline->m_pWorkPoints[i].y);
  CRgn rgn;
  pOutline->CreateOutlineRegion(&rgn, pts.data());
  if (rgn.GetSafeHandle() == nullptr) return TRUE;
  const CPoint p = DocToCanvasPoint(x, y);
  return !rgn.PtInRegion(p.x, p.y);
}

CRect& CGeometryObject::GetSelectionFrame(CRect& rc) {
  CPoint p;
  // Passing null asks only for the number of handles.
  const int nHandles = GetHandlePoints(nullptr);
  CRect rcObj;
  GetRect(rcObj);
  if (nHandles > 0 && m_nPointCount > 0) {
    POINT centre = {0, 0};
    double a = 0.0;
    const BOOL bTurn = StoresRotation();
    if (bTurn) a = GetRotationCentre(&centre);
    LONG minX = 0, minY = 0;
    const int n = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
    for (int i = 0; i < n; ++i) {
      POINT q = {m_pPoints[i].x + rcObj.left, m_pPoints[i].y + rcObj.top};
      if (bTurn) q = RotatePoint(q.x, q.y, centre.x, centre.y, a);
      if (i == 0 || q.x < minX) minX = q.x;
      if (i == 0 || q.y < minY) minY = q.y;
    }
    p = DocToCanvasPoint(minX, minY);
    // The square sits left of the top-left corner of the points' bounds, which need not be a point
    // itself. A corner at pixel (100, 50) gives the centre (83, 50) and a square from 76 to 90
    // across, leaving a gap of 10.
    p.x -= 17;
  } else {
    p = DocToCanvasPoint(rcObj.left + rcObj.Width() / 2, rcObj.top + rcObj.Height() / 2);
  }
  rc.SetRect(p.x - 7, p.y - 7, p.x + 7, p.y + 7);
  return rc;
}

BOOL CGeometryObject::HitTestRotateHandle(int x, int y) {
  const CPoint c = DocToCanvasPoint(g_ptRotateCentre.x, g_ptRotateCentre.y);
  // With the pointer turned back, the handle lies on a horizontal axis right of the centre. For a
  // centre at (200, 200) it accepts x 235 to 255 and y 195 to 205.
  const POINT p = RotatePoint(x, y, c.x, c.y, -g_dRotateAngle);
  const int dx = p.x - c.x;
  return std::abs(p.y - c.y) <= 5 && dx > 34 && dx <= 55;
}

int CGeometryObject::HitTestHandle(int x, int y) {
  CGeometryEngineServices* pGeo = GetGeometryServices();
  // Takes the raw position, because the rotation handle's test does its own turning. It comes
  // first, so it wins over overlapping handles.
  if (CanRotate() && pGeo != nullptr && pGeo->IsRotateMode() && HitTestRotateHandle(x, y)) return DRAG_HANDLE_ROTATE;
  int hx = x, hy = y;
  if (StoresRotation()) {
    const CPoint c = GetRotationCentreDevice();
    const POINT p = RotatePoint(x, y, c.x, c.y, -StoredAngle(m_nRotation));
    hx = p.x;
    hy = p.y;
  }
  if (IsSelectedObject() && CanMove()) {
    CRect f;
    GetSelectionFrame(f);
    if (f.PtInRect(CPoint(hx, hy))) return DRAG_HANDLE_MOVE;
  }
  // In this mode point handles are skipped, so a press on one can still move the whole object.
  if (g_nMoveMode != MOVE_MODE_MOVE) {
    CArray<CPoint, CPoint> handles;
    const int nReported = GetHandlePoints(&handles);
    const int n = std::min(nReported, (int)handles.GetSize());
    CRect rc;
    GetRect(rc);
    const BOOL bReverse = IsRoundShape();
    for (int k = 0; k < n; ++k) {
      // The first match wins, so the order decides between overlapping handles: with 4 handles a
      // round shape tries 3, 2, 1, 0.
      const int i = bReverse ? n - 1 - k : k;
      const CPoint d = DocToCanvasPoint(handles[i].x + rc.left, handles[i].y + rc.top);
      const CRect square(d.x - 4, d.y - 4, d.x + 4, d.y + 4);
      if (!square.PtInRect(CPoint(hx, hy))) continue;
      std::vector<BYTE> locked(n, 0);
      GetLockedHandles(locked.data(), nullptr);
      // A locked handle ends the search with -1; neither a handle beneath it nor the body is
      // tried.
      return locked[i] ? -1 : i;
    }
  }
  // HitTest also gets the raw position, since HitTestPolygon undoes the stored rotation; passing
  // hx and hy would turn it twice.
  if (g_nMoveMode >= MOVE_MODE_MOVE && g_nMoveMode <= MOVE_MODE_VERTICAL && CanMove() && HitTest(x, y))
    return DRAG_HANDLE_MOVE;
  return -1;
}
