/*
 * Implements an ellipse whose outline may be narrowed to an arc. The rhombus geometry is
 * inherited, while m_Arc holds the arc mode and gets the first say on property pages and stored
 * tags; what it declines goes on to the base class. Drags change the working points only, after
 * which both arc ends are projected back onto the ellipse. The arc class differs just in its
 * starting mode and type number.
 */
#include "objects/shapes/ellipse.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Ellipse, CDrawObject_Basic_PureEllipse)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Ellipse_Arc, CDrawObject_Basic_Ellipse)

// ---- Ellipse ----

CDrawObject_Basic_Ellipse::CDrawObject_Basic_Ellipse() : CDrawObject_Basic_Ellipse(7, 4000, 2500) {}

// The body writes points 5 and 6, so a smaller count is raised to 7 before the base class sees it.
CDrawObject_Basic_Ellipse::CDrawObject_Basic_Ellipse(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureEllipse(std::max(nPointCount, 7), nWidth, nHeight), m_Arc(m_LineStyle) {
  POINT* p = m_pPoints;
  // Half the horizontal and sqrt(3)/2 of the vertical semi-axis give a point on the ellipse. At
  // 4000 x 2500 the semi-axes are 2000 and 1250, so the ends lie at (1000, 1082) and (-1000,
  // -1082) from the centre.
  const LONG ox = (p[1].x - p[0].x) / 2, oy = (LONG)std::trunc(0.8660254037844386 * (p[1].y - p[0].y));
  p[5] = POINT{p[4].x + ox, p[4].y + oy};
  p[6] = POINT{p[4].x - ox, p[4].y - oy};
  m_pWorkPoints[5] = p[5];
  m_pWorkPoints[6] = p[6];
}

int CDrawObject_Basic_Ellipse::GetObjectType() const { return SHAPE_TYPE_ELLIPSE; }

// A negative index fills five entries, 0 to 4 fill one, and a higher one writes nothing though 5
// is still returned. The arc ends are never reported.
int CDrawObject_Basic_Ellipse::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (p == nullptr || m_nPointCount < 5) return 0;
  if (nIndex < 0) {
    for (int i = 0; i < 5; ++i) {
      if (pDest != nullptr) pDest[i] = p[i];
      if (pKind != nullptr) pKind[i] = -1;
    }
  } else if (nIndex < 5) {
    if (pDest != nullptr) *pDest = p[nIndex];
    if (pKind != nullptr) *pKind = -1;
  }
  return 5;
}

void CDrawObject_Basic_Ellipse::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureEllipse::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Basic_Ellipse*>(pSource)) m_Arc = p->m_Arc;
}

int CDrawObject_Basic_Ellipse::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  CArcFigure::GetPages(ppPages, pCaptionIds);
  // Written after GetPages so that the rotation page holds this slot whatever was put there.
  if (ppPages != nullptr) ppPages[ARC_PAGE_LAST] = CRuntimeClass::FromName("CPropertyRotate");
  if (pCaptionIds != nullptr) pCaptionIds[ARC_PAGE_LAST] = IDS_PROPERTY_PAGE_ROTATE;
  return 7;
}

void CDrawObject_Basic_Ellipse::GetPropertyData(int nPageType, void* pPage) {
  if (m_Arc.GetPageData(nPageType, pPage)) return;
  if (nPageType == ARC_PAGE_LAST) {
    CDrawObject_Basic_PureEllipse::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    return;
  }
  CDrawObject_Basic_PureEllipse::GetPropertyData(nPageType, pPage);
}

// ARC_PAGE_LAST is this class's own page number and must be translated to PROPERTY_PAGE_ROTATE
// before the base class gets it, just as in GetPropertyData.
int CDrawObject_Basic_Ellipse::SetPropertyData(int nPageType, void* pPage) {
  if (m_Arc.SetPageData(nPageType, pPage)) return 1;
  if (nPageType == ARC_PAGE_LAST) {
    // An untouched angle leaves the points as they are.
    if (CAnglePageRecord* p = PropertyPageRecord<CAnglePageRecord>(pPage); p != nullptr &&
                                                                          p->m_dDegrees == GetRotation() / 100.0)
      return 1;
    return CDrawObject_Basic_PureEllipse::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  }
  return CDrawObject_Basic_PureEllipse::SetPropertyData(nPageType, pPage);
}

void CDrawObject_Basic_Ellipse::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureEllipse::SaveProperties(pFile);
  m_Arc.Save(pFile, GetObjectType() == SHAPE_TYPE_ELLIPSE_ARC);
}

int CDrawObject_Basic_Ellipse::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (m_Arc.Load(pFile, nTag)) return 1;
  return CDrawObject_Basic_PureEllipse::LoadProperty(pFile, nTag, nLength);
}

int CDrawObject_Basic_Ellipse::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = std::min<int>(m_nPointCount, m_Arc.m_nArcMode != 0 ? 7 : 5);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

// Keeps each end's direction and replaces its distance from the centre by the ellipse's polar
// radius. With a = 2000 and b = 1250 the radius is 2000 along the axis 3-1 and 1250 across it. The
// minus before the sine suits a y that grows downwards.
void CDrawObject_Basic_Ellipse::PutArcEndsOnEllipse() {
  POINT* w = m_pWorkPoints;
  const double a = Distance(w[1].x, w[1].y, w[3].x, w[3].y) / 2, b = Distance(w[0].x, w[0].y, w[2].x, w[2].y) / 2;
  // Directions are taken against the axis from 3 to 1, so a turned ellipse keeps its ends too.
  const double phi = AngleOfLine(w[3].x, w[3].y, w[1].x, w[1].y);
  for (int i : {5, 6}) {
    const double theta = AngleOfLine(w[4].x, w[4].y, w[i].x, w[i].y);
    const double t = theta - phi;
    double r = 0;
    // A flat ellipse (an axis of length 0) puts the ends on its centre.
    if (a > 0 && b > 0) r = 1.0 / std::sqrt(std::pow(std::cos(t) / a, 2) + std::pow(std::sin(t) / b, 2));
    w[i] = POINT{w[4].x + (LONG)std::trunc(r * std::cos(theta)), w[4].y + (LONG)std::trunc(-r * std::sin(theta))};
  }
}

void CDrawObject_Basic_Ellipse::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 7 || h < 0) return;
  if (h == 4) {
    // The ends travel with the centre, so no projection is needed.
    OffsetPoints(dx, dy);
    return;
  }
  if (h <= 3) {
    // The rhombus keeps its centre while a corner is dragged: point 4 stays.
    CDrawObject_Basic_PureEllipse::MoveHandle(drag, dx, dy);
    if (!IsSelectedObject()) return;  // moved whole, the ends with it
  } else if (h <= 6) {
    // Only the direction of the new position survives: pulling an end straight outwards brings it
    // back to where it was.
    m_pWorkPoints[h].x += dx;
    m_pWorkPoints[h].y += dy;
  } else {
    return;
  }
  PutArcEndsOnEllipse();
}

void CDrawObject_Basic_Ellipse::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 7) return;
  m_Arc.Draw(pGraphics, this, (float)pPoints[3].x, (float)pPoints[0].y, (float)(pPoints[1].x - pPoints[3].x),
             (float)(pPoints[2].y - pPoints[0].y), pPoints[4], pPoints[5], pPoints[6]);
}

// ---- Elliptic arc ----

CDrawObject_Basic_Ellipse_Arc::CDrawObject_Basic_Ellipse_Arc() : CDrawObject_Basic_Ellipse(7, 4000, 2500) {
  m_Arc.m_nArcMode = 1;
}

int CDrawObject_Basic_Ellipse_Arc::GetObjectType() const { return SHAPE_TYPE_ELLIPSE_ARC; }
