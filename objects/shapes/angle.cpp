/*
 * Draws and edits an angle made of two rays that share point 0. The three relative points in
 * m_pPoints feed the measuring, drawing and edge search. An edit of the opening instead works on
 * the absolute points in m_pWorkPoints, applies them and then updates the dependents. Code that
 * reads points 0 to 2 first checks that there are three.
 */
#include "objects/shapes/angle.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/shapes/rect.h"
#include "objects/shapes/triangle.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Angle, CDrawObject_Basic_Polygon_Base)

namespace {}  // namespace

CDrawObject_Basic_Angle::CDrawObject_Basic_Angle() : CDrawObject_Basic_Angle(3, 4000, 2000) {}

// At least three points are allotted because indexes 0 to 2 are written below without a check.
// With 4000 x 2000 the vertex is (0, 2000) and the ends are (4000, 2000) and (4000, 0), an opening
// of about 26.57 degrees.
CDrawObject_Basic_Angle::CDrawObject_Basic_Angle(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Polygon_Base(std::max(nPointCount, 3), nWidth, nHeight) {
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = POINT{0, 0};
  m_pPoints[0] = POINT{0, nHeight};
  m_pPoints[1] = POINT{nWidth, nHeight};
  m_pPoints[2] = POINT{nWidth, 0};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Angle::GetObjectType() const { return SHAPE_TYPE_ANGLE; }

int CDrawObject_Basic_Angle::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (p == nullptr || m_nPointCount < 1) return 0;
  if (pKind != nullptr) *pKind = -1;
  if (pDest != nullptr && nIndex <= 0) *pDest = p[0];
  return 1;
}

BOOL CDrawObject_Basic_Angle::HitTest(int x, int y) const { return HitTestOutline(x, y, 3); }

BOOL CDrawObject_Basic_Angle::IsClosedShape() const { return TRUE; }

BOOL CDrawObject_Basic_Angle::CanRotate() const { return FALSE; }

// pIndexes needs room for two ints, the ends of the edge found: 0 and 1, or 0 and 2. Side 1-2 is
// not in the lists because it is not drawn.
BOOL CDrawObject_Basic_Angle::FindNearestEdge(int x, int y, int* pIndexes) {
  static const int kFrom[2] = {0, 0}, kTo[2] = {1, 2};
  if (pIndexes == nullptr) return TRUE;
  return FindNearestEdgeInList(x, y, pIndexes, pIndexes + 1, kFrom, kTo, 2);
}

int CDrawObject_Basic_Angle::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) {
    ppPages[0] = CRuntimeClass::FromName("CPropertyLine");
    ppPages[1] = CRuntimeClass::FromName("CPropertyUserDefineAngle");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[0] = IDS_PROPERTY_PAGE_LINE;
    pCaptionIds[1] = IDS_PROPERTY_PAGE_USER_DEFINE;
  }
  return 2;
}

double CDrawObject_Basic_Angle::GetOpening() const {
  if (!HasDefinedPoints() || m_nPointCount < 3) return 0;
  return AngleAtVertex(m_pPoints[0], m_pPoints[1], m_pPoints[2]);
}

void CDrawObject_Basic_Angle::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == ANGLE_PAGE_OPENING) {
    if (COpeningPageRecord* p = PropertyPageRecord<COpeningPageRecord>(pPage))
      p->m_dOpening = std::floor(GetOpening() * 100.0 + 0.5) / 100.0;
    return;
  }
  CDrawObject_Basic_Polygon_Base::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Basic_Angle::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != ANGLE_PAGE_OPENING) return CDrawObject_Basic_Polygon_Base::SetPropertyData(nPageType, pPage);
  const COpeningPageRecord* p = PropertyPageRecord<COpeningPageRecord>(pPage);
  // A refused value (no record, infinite or not a number) leaves the points alone and still
  // answers 1.
  if (p == nullptr || !std::isfinite(p->m_dOpening)) return 1;
  if (!HasDefinedPoints() || m_nPointCount < 3 || m_pWorkPoints == nullptr) return 1;
  const POINT* s = m_pPoints;
  // A signed difference of directions, so it may lie outside 0 to 180. With rays at 350 and 10
  // degrees it is -340; asking for 30 turns by 370, which is the same as 10.
  const double dNow =
      (AngleOfLine(s[0].x, s[0].y, s[2].x, s[2].y) - AngleOfLine(s[0].x, s[0].y, s[1].x, s[1].y)) * 180.0 / kPi;
  const double dTurn = (p->m_dOpening - dNow) * kPi / 180.0;
  // The order matters: the absolute points are made first, point 2 is turned about point 0 in
  // them, and only then are they applied and the dependents told.
  MakeAbsolutePoints();
  POINT* w = m_pWorkPoints;
  w[2] = RotateEndPoint(w[0].x, w[0].y, w[2].x, w[2].y, dTurn);
  ApplyAbsolutePoints();
  UpdateDependentsAfterEdit();
  return 1;
}

void CDrawObject_Basic_Angle::GetStatusText(CString& str) const {
  // Emptied first, so each early return leaves an empty text.
  str.Empty();
  if (!HasDefinedPoints() || m_nPointCount < 3) return;
  CString strFormat;
  if (!strFormat.LoadString(IDS_ANGLE_OPENING_STATUS)) return;
  str.Format(strFormat, GetOpening());
}

void CDrawObject_Basic_Angle::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 3) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const Gdiplus::Point v(pPoints[0].x, pPoints[0].y);
  for (int i = 1; i <= 2; ++i) {
    // A ray that a pick line already draws is left out here.
    if (!IsEdgeDrawnByPickLine(0, i)) pGraphics->DrawLine(pen.Get(), v, Gdiplus::Point(pPoints[i].x, pPoints[i].y));
  }
}
