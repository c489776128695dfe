/*
 * Implements a straight line between points 0 and 1, including hit test, endpoint dragging with
 * angle snapping, and the tests and regions for the two sides of the line. Stored points are
 * relative to the object's rectangle and get its corner added before use; a drag changes only the
 * working points. Placement indexes are derived from what GetAnchorPoint reports, so a subclass
 * that offers fewer anchors changes them too.
 */
#include "objects/shapes/pureline.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_PureLine, CGeometryObject)
IMPLEMENT_DYNAMIC(CDrawObject_Basic_PureLine_NoHotJoin, CDrawObject_Basic_PureLine)

namespace {
constexpr double kPiValue = 3.14159265358979323846;
}  // namespace

CDrawObject_Basic_PureLine::CDrawObject_Basic_PureLine(int nPointCount, int nWidth, int nHeight)
    : CGeometryObject(std::max(nPointCount, 2), nWidth, nHeight) {
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = POINT{0, 0};
  m_pPoints[1] = POINT{nWidth, nHeight};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

CDrawObject_Basic_PureLine_NoHotJoin::CDrawObject_Basic_PureLine_NoHotJoin(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine(nPointCount, nWidth, nHeight) {}

// A negative index fills both ends, so the outputs then need room for two entries. A single valid
// index writes one entry but still returns 2, the number of ends; an index past the stored points
// returns 0. Points after the first two get kind -1.
int CDrawObject_Basic_PureLine::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr) return 0;
  if (nIndex < 0) {
    // A stored body may hold fewer than two points: only those are read.
    if (m_nPointCount < 2) return 0;
    for (int i = 0; i < 2; ++i) {
      if (pDest != nullptr) pDest[i] = pFrom[i];
      if (pKind != nullptr) pKind[i] = i;
    }
    return 2;
  }
  if (nIndex >= m_nPointCount) return 0;
  if (pDest != nullptr) *pDest = pFrom[nIndex];
  if (pKind != nullptr) *pKind = nIndex <= 1 ? nIndex : -1;
  return 2;
}

int CDrawObject_Basic_PureLine::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  return GetPoints(pDest, nFlag, pKind, pSource);
}

CRect& CDrawObject_Basic_PureLine::GetDrawBounds(CRect& rc) const {
  CGeometryObject::GetDrawBounds(rc);
  int tx = 4, ty = 4;
  GetHitTolerance(&tx, &ty);
  rc.InflateRect(ToHimetric(tx), ToHimetric(ty));
  return rc;
}

BOOL CDrawObject_Basic_PureLine::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 2) return FALSE;
  CRect rc;
  GetRect(rc);
  const CPoint a = DocToCanvasPoint(m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top);
  const CPoint b = DocToCanvasPoint(m_pPoints[1].x + rc.left, m_pPoints[1].y + rc.top);
  return HitTestSegment(x, y, a.x, a.y, b.x, b.y);
}

int CDrawObject_Basic_PureLine::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyLine");
  if (pCaptionIds != nullptr) pCaptionIds[0] = IDS_PROPERTY_PAGE_LINE;
  return 1;
}

void CDrawObject_Basic_PureLine::GetPropertyData(int nPageType, void* pPage) {
  // Requests for other page types are ignored here, and SetPropertyData answers them with 0.
  if (nPageType == PROPERTY_PAGE_LINE) CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Basic_PureLine::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == PROPERTY_PAGE_LINE) return CGeometryObject::SetPropertyData(nPageType, pPage);
  return 0;
}

BOOL CDrawObject_Basic_PureLine::CanRotate() const { return FALSE; }

int CDrawObject_Basic_PureLine::GetHitPriority() const { return 1; }

BOOL CDrawObject_Basic_PureLine::IsOutsideOutline(int x, int y) {
  if (!HasDefinedPoints() || m_nPointCount < 2) return FALSE;
  CRect rc;
  GetRect(rc);
  const double x0 = m_pPoints[0].x + rc.left, y0 = m_pPoints[0].y + rc.top;
  const double x1 = m_pPoints[1].x + rc.left, y1 = m_pPoints[1].y + rc.top;
  // A vertical line has no single y for an x, and the division below would be by zero, so its
  // right side counts as outside.
  if (x0 == x1) return x > x0;
  // y grows downwards: below the line means a larger y than the line's at x.
  const double yLine = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
  // The line is extended beyond both ends, and a point exactly on it is not outside. With ends (0,
  // 0) and (1000, 500), the line is at y = 200 for x = 400, so the point (400, 300) is outside.
  return y > yLine;
}

int CDrawObject_Basic_PureLine::GetResizeHandle() const { return 1; }

int CDrawObject_Basic_PureLine::GetPlacementPointIndex() const {
  // With flag -1 and null outputs the call writes nothing and only its count is used. The cast is
  // needed because GetAnchorPoint is not const.
  return const_cast<CDrawObject_Basic_PureLine*>(this)->GetAnchorPoint(nullptr, -1, nullptr, nullptr) > 0 ? 0 : -1;
}

int CDrawObject_Basic_PureLine::GetPlacementEndIndex() const {
  return const_cast<CDrawObject_Basic_PureLine*>(this)->GetAnchorPoint(nullptr, -1, nullptr, nullptr) >= 2 ? 1 : -1;
}

void CDrawObject_Basic_PureLine::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h >= m_nPointCount || m_pWorkPoints == nullptr) return;
  m_pWorkPoints[h].x += dx;
  m_pWorkPoints[h].y += dy;
  // Only the two ends snap; further points simply follow the drag. MoveVertex below moves a point
  // in the same way without snapping.
  if (h <= 1) SnapDraggedEndpoint(drag, h);
}

void CDrawObject_Basic_PureLine::MoveVertex(CDragState& drag, int dx, int dy) {
  if (drag.m_nHandle < 0 || drag.m_nHandle >= m_nPointCount || m_pWorkPoints == nullptr) return;
  m_pWorkPoints[drag.m_nHandle].x += dx;
  m_pWorkPoints[drag.m_nHandle].y += dy;
}

int CDrawObject_Basic_PureLine::GetOutlinePointCount() const { return m_nPointCount; }

void CDrawObject_Basic_PureLine::SnapDraggedEndpoint(CDragState& drag, int nEnd) {
  if (nEnd < 0 || nEnd > 1 || m_pWorkPoints == nullptr || m_nPointCount < 2 || !HasDefinedPoints()) return;
  // The high bit of GetKeyState tells that the key is down, so snapping applies to the selected
  // line while Shift is held.
  if (!IsSelectedObject() || (GetKeyState(VK_SHIFT) & 0x8000) == 0) return;
  // A step of zero or less falls back to 15 degrees, which also keeps the division below valid.
  const int nStep = g_nShiftAngleStep > 0 ? g_nShiftAngleStep : 15;
  const POINT o = m_pWorkPoints[1 - nEnd];
  POINT& e = m_pWorkPoints[nEnd];
  // Length and angle are read before e, a reference to the working point, is overwritten. The
  // other end stays fixed and the length is kept, apart from truncation to whole units.
  const double L = std::hypot((double)e.x - o.x, (double)e.y - o.y);
  const double a = AngleOfLine(o.x, o.y, e.x, e.y) * 180.0 / kPiValue;
  // Adding 0.5 before truncating picks the nearest multiple. With a step of 15, an angle of 37
  // degrees gives 2.97, so 2 steps or 30 degrees; 38 degrees gives 3.03, so 45 degrees.
  const double aSnapped = nStep * std::trunc(a / nStep + 0.5) * kPiValue / 180.0;
  e.x = o.x + (LONG)(L * std::cos(aSnapped));
  e.y = o.y + (LONG)(-L * std::sin(aSnapped));
  // The drag's last point becomes the snapped end instead of the mouse position, so a movement
  // measured from it starts where the end really is.
  drag.m_ptLast = DocToCanvasPoint(e.x, e.y);
}

void CDrawObject_Basic_PureLine::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawLine(pen.Get(), pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
}

BOOL CDrawObject_Basic_PureLine::CreateSideRegion(CRgn* pRgn, const POINT* pEnds, int l, int t, int r, int b,
                                                  int nSide) {
  if (pRgn == nullptr || pEnds == nullptr) return FALSE;
  const double ax = pEnds[0].x, ay = pEnds[0].y, bx = pEnds[1].x, by = pEnds[1].y;
  // Two equal ends give no direction, so there are no sides to choose from.
  if (ax == bx && ay == by) return FALSE;
  // How far a point lies above the line (left of a vertical one); negative below (right).
  auto above = [&](double x, double y) {
    if (ax == bx) return ax - x;
    return ay + (by - ay) * (x - ax) / (bx - ax) - y;
  };
  // Flipping the sign lets the same loop keep the side where the value is not negative: above or
  // left for nSide 0, below or right otherwise.
  const double sign = nSide == 0 ? 1.0 : -1.0;
  // The rectangle cut by the line: its corners on the chosen side and the line's crossings of
  // its edges, in order around it.
  const double cx[4] = {(double)l, (double)r, (double)r, (double)l};
  const double cy[4] = {(double)t, (double)t, (double)b, (double)b};
  // Each of the four edges adds at most its first corner and one crossing, so eight entries are
  // enough.
  POINT out[8];
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const double fi = sign * above(cx[i], cy[i]), fj = sign * above(cx[j], cy[j]);
    if (fi >= 0) out[n++] = POINT{(LONG)std::lround(cx[i]), (LONG)std::lround(cy[i])};
    // The strict comparisons keep a corner lying exactly on the line from being added again as a
    // crossing.
    if ((fi > 0 && fj < 0) || (fi < 0 && fj > 0)) {
      // k is the fraction of the edge at which the value reaches zero. For the rectangle (0, 0,
      // 100, 100), a level line at y = 50 and nSide 0, the right edge goes from 50 to -50, so k =
      // 0.5 and the crossing is (100, 50). The result is (0, 0), (100, 0), (100, 50), (0, 50).
      const double k = fi / (fi - fj);
      out[n++] = POINT{(LONG)std::lround(cx[i] + k * (cx[j] - cx[i])), (LONG)std::lround(cy[i] + k * (cy[j] - cy[i]))};
    }
  }
  // Fewer than three points enclose no area, as when the rectangle lies wholly on the other side.
  if (n < 3) return FALSE;
  return pRgn->CreatePolygonRgn(out, n, ALTERNATE);
}
