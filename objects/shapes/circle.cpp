/*
 * Draws a circle or sector from four points and lets the user edit it: point 0 is the centre,
 * point 1 sets the radius, and points 2 and 3 mark the arc ends. The arc settings live in m_Arc,
 * which gets the first chance at property pages and loaded tags before the base class. Every
 * change of radius follows one order: read the directions of the arc ends, move point 1, then let
 * PlaceArcEnds put the ends back on the new circumference.
 */
#include "objects/shapes/circle.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Circle, CDrawObject_Basic_PureCircle)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Sector, CDrawObject_Basic_Circle)

namespace {
constexpr UINT kUserDefineCaption = 9880;  // "自定义"

double DirectionOf(const POINT& c, const POINT& p) { return AngleOfLine(c.x, c.y, p.x, p.y); }
}  // namespace

// ---- Circle ----

CDrawObject_Basic_Circle::CDrawObject_Basic_Circle() : CDrawObject_Basic_Circle(4, 3000) {}

// At least four points are requested, so the writes to indices 2 and 3 have room. A diameter of
// 3000 gives h = 1500 and q = 1060, putting the ends at (2560, 2560) and (2560, 440), on the two
// right-hand diagonals.
CDrawObject_Basic_Circle::CDrawObject_Basic_Circle(int nPointCount, int nDiameter)
    : CDrawObject_Basic_PureCircle(std::max(nPointCount, 4), nDiameter), m_Arc(m_LineStyle) {
  const int h = nDiameter / 2;
  const int q = (int)std::trunc(nDiameter * 0.7071067811865476 * 0.5);
  m_pPoints[2] = POINT{h + q, h + q};
  m_pPoints[3] = POINT{h + q, h - q};
  m_pWorkPoints[2] = m_pPoints[2];
  m_pWorkPoints[3] = m_pPoints[3];
}

int CDrawObject_Basic_Circle::GetObjectType() const { return SHAPE_TYPE_CIRCLE; }

void CDrawObject_Basic_Circle::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureCircle::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Basic_Circle*>(pSource)) m_Arc = p->m_Arc;
}

int CDrawObject_Basic_Circle::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  CArcFigure::GetPages(ppPages, pCaptionIds);
  // Written after GetPages so that this slot holds the circle's own size page whatever was put
  // there before.
  if (ppPages != nullptr) ppPages[ARC_PAGE_LAST] = CRuntimeClass::FromName("CPropertyUserDefineCircle");
  if (pCaptionIds != nullptr) pCaptionIds[ARC_PAGE_LAST] = kUserDefineCaption;
  return 7;
}

void CDrawObject_Basic_Circle::GetPropertyData(int nPageType, void* pPage) {
  if (m_Arc.GetPageData(nPageType, pPage)) return;
  if (nPageType == ARC_PAGE_LAST) {
    if (CCircleSizePageRecord* p = PropertyPageRecord<CCircleSizePageRecord>(pPage)) {
      if (m_pPoints == nullptr || m_nPointCount < 2) return;
      p->m_dRadius = (m_pPoints[1].x - m_pPoints[0].x) / 100.0;
      p->m_bEditable = IsInFigure() ? 0 : 1;
    }
    return;
  }
  CDrawObject_Basic_PureCircle::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Basic_Circle::SetPropertyData(int nPageType, void* pPage) {
  if (m_Arc.SetPageData(nPageType, pPage)) return 1;
  if (nPageType == ARC_PAGE_LAST) {
    CCircleSizePageRecord* p = PropertyPageRecord<CCircleSizePageRecord>(pPage);
    // Inside a figure the radius is not editable, so the request counts as handled and changes
    // nothing.
    if (p == nullptr || IsInFigure() || !HasDefinedPoints() || m_nPointCount < 4) return 1;
    if (p->m_dRadius == (m_pPoints[1].x - m_pPoints[0].x) / 100.0) return 1;
    const long long R = HundredthsOf(p->m_dRadius);
    // Rejected before any point is touched, so a bad radius leaves the shape as it was.
    if (R <= 0 || R > OBJECT_COORD_LIMIT) return 0;
    // The directions must be taken before point 1 moves, since PlaceArcEnds keeps only angles and
    // recomputes the distance.
    const double a2 = DirectionOf(m_pPoints[0], m_pPoints[2]), a3 = DirectionOf(m_pPoints[0], m_pPoints[3]);
    MakeAbsolutePoints();
    m_pWorkPoints[1] = POINT{m_pWorkPoints[0].x + (LONG)R, m_pWorkPoints[0].y};
    PlaceArcEnds(a2, a3);
    ApplyAbsolutePoints();
    UpdateDependentsAfterEdit();
    return 1;
  }
  return CDrawObject_Basic_PureCircle::SetPropertyData(nPageType, pPage);
}

void CDrawObject_Basic_Circle::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureCircle::SaveProperties(pFile);
  // The type is asked through the virtual call, so a sector saves with true without overriding
  // this method.
  m_Arc.Save(pFile, GetObjectType() == SHAPE_TYPE_SECTOR);
}

int CDrawObject_Basic_Circle::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (m_Arc.Load(pFile, nTag)) return 1;
  return CDrawObject_Basic_PureCircle::LoadProperty(pFile, nTag, nLength);
}

int CDrawObject_Basic_Circle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  // With arc mode 0 the arc ends are still stored but are not offered as handles.
  const int n = std::min<int>(m_nPointCount, m_Arc.m_nArcMode != 0 ? 4 : 2);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

// Works on the work points, taking the radius from points 0 and 1, which must be set first. Y
// grows downwards, hence the minus: centre (1500, 1500), radius 1500 and a quarter-turn angle give
// (1500, 0).
void CDrawObject_Basic_Circle::PlaceArcEnds(double dStart, double dEnd) {
  POINT* w = m_pWorkPoints;
  const double r = std::hypot((double)w[1].x - w[0].x, (double)w[1].y - w[0].y);
  w[2] = POINT{w[0].x + (LONG)std::trunc(r * std::cos(dStart)), w[0].y + (LONG)std::trunc(-r * std::sin(dStart))};
  w[3] = POINT{w[0].x + (LONG)std::trunc(r * std::cos(dEnd)), w[0].y + (LONG)std::trunc(-r * std::sin(dEnd))};
}

void CDrawObject_Basic_Circle::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* w = m_pWorkPoints;
  switch (h) {
    case 0: OffsetPoints(dx, dy); return;
    case 1: {
      const double a2 = DirectionOf(w[0], w[2]), a3 = DirectionOf(w[0], w[3]);
      CDrawObject_Basic_PureCircle::MoveHandle(drag, dx, dy);
      PlaceArcEnds(a2, a3);
      return;
    }
    case 2:
    case 3: {
      w[h].x += dx;
      w[h].y += dy;
      // Only the direction of the dragged end survives; its distance is reset to the radius.
      PlaceArcEnds(DirectionOf(w[0], w[2]), DirectionOf(w[0], w[3]));
      return;
    }
    default: return;
  }
}

void CDrawObject_Basic_Circle::SyncAuxiliaryPoints(int, int, int, int, int, int, int) {
  if (m_pWorkPoints == nullptr || m_pPoints == nullptr || m_nPointCount < 4) return;
  // Angles come from the stored points, centre and radius from the work points, so the ends follow
  // the reshaped circle at their old directions.
  PlaceArcEnds(DirectionOf(m_pPoints[0], m_pPoints[2]), DirectionOf(m_pPoints[0], m_pPoints[3]));
}

void CDrawObject_Basic_Circle::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const float r = (float)std::hypot((double)pPoints[1].x - pPoints[0].x, (double)pPoints[1].y - pPoints[0].y);
  m_Arc.Draw(pGraphics, this, (float)pPoints[0].x - r, (float)pPoints[0].y - r, 2 * r, 2 * r, pPoints[0], pPoints[2],
             pPoints[3]);
}

// ---- Sector ----

CDrawObject_Basic_Sector::CDrawObject_Basic_Sector() : CDrawObject_Basic_Circle(4, 3000) {
  // A nonzero mode makes all four handles available from the start.
  m_Arc.m_nArcMode = 1;
  m_Arc.m_EndLineStyle.m_nDash = LINE_DASH_SOLID;
}

int CDrawObject_Basic_Sector::GetObjectType() const { return SHAPE_TYPE_SECTOR; }
