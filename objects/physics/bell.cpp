/*
 * Draws a bell as a half disc in the upper half of a square frame, standing on two legs that reach
 * the bottom side. GetPoints and Draw both place the legs at thirds of the width with the same
 * formula, one on the object's points and one on device points, so the connections stay at the leg
 * ends only while the two agree.
 */
#include "objects/physics/bell.h"

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/framesymbol.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Bell, CDrawObject_Basic_Square)

CDrawObject_Physics_Electrics_Bell::CDrawObject_Physics_Electrics_Bell() : CDrawObject_Basic_Square(4, 600, 600) {}

int CDrawObject_Physics_Electrics_Bell::GetObjectType() const { return ObjectTypeId::Physics_Electrics_Bell; }

int CDrawObject_Physics_Electrics_Bell::TwoTerminals(const POINT (&pts)[2], POINT* pDest, int nIndex, int* pKind) {
  if (pKind != nullptr) *pKind = -1;
  // A negative index fills both entries of pDest and an index of 0 or 1 fills one. The count is 2
  // in every case, also for a null pDest.
  if (pDest != nullptr) {
    if (nIndex < 0) {
      pDest[0] = pts[0];
      pDest[1] = pts[1];
    } else if (nIndex < 2) {
      *pDest = pts[nIndex];
    }
  }
  return 2;
}

int CDrawObject_Physics_Electrics_Bell::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (m_nPointCount < 4 || p == nullptr) return 0;
  // The default frame, 600 wide and high, gives (200, 600) and (400, 600). The sums are made in
  // long long so that large coordinates do not overflow before the division.
  const POINT pts[2] = {POINT{(LONG)(((long long)p[1].x + 2LL * p[0].x) / 3), p[2].y},
                        POINT{(LONG)(((long long)p[0].x + 2LL * p[1].x) / 3), p[2].y}};
  return TwoTerminals(pts, pDest, nIndex, pKind);
}

int CDrawObject_Physics_Electrics_Bell::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) {
    ppPages[0] = CRuntimeClass::FromName("CPropertyLine");
    ppPages[1] = CRuntimeClass::FromName("CPropertyFill");
    ppPages[2] = CRuntimeClass::FromName("CPropertyRotate");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[0] = IDS_PROPERTY_PAGE_LINE;
    pCaptionIds[1] = IDS_PROPERTY_PAGE_FILL;
    pCaptionIds[2] = IDS_PROPERTY_PAGE_ROTATE;
  }
  return 3;
}

void CDrawObject_Physics_Electrics_Bell::GetPropertyData(int nPageType, void* pPage) {
  // The call goes straight to CGeometryObject and passes over CDrawObject_Basic_Square;
  // SetPropertyData does the same, so that reading and writing a page stay matched.
  CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Physics_Electrics_Bell::SetPropertyData(int nPageType, void* pPage) {
  return CGeometryObject::SetPropertyData(nPageType, pPage);
}

void CDrawObject_Physics_Electrics_Bell::Load(CFile* pFile) {
  CDrawObject_Basic_Square::Load(pFile);
  RequireStoredPoints(*this, 4);
}

void CDrawObject_Physics_Electrics_Bell::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  CStyleBrush brush(m_FillStyle);
  Gdiplus::GraphicsPath path;
  path.AddLine((Gdiplus::REAL)d[0].x, (Gdiplus::REAL)(((long long)d[0].y + d[3].y) / 2), (Gdiplus::REAL)d[1].x,
               (Gdiplus::REAL)(((long long)d[2].y + d[1].y) / 2));
  // The arc starts at 180 degrees, the left end, and runs clockwise over the top, while the line
  // before it stopped at the right end. The joining and closing segments therefore run back along
  // the diameter and add no new edge.
  path.AddArc((Gdiplus::REAL)d[0].x, (Gdiplus::REAL)d[0].y, (Gdiplus::REAL)((double)d[1].x - d[0].x),
              (Gdiplus::REAL)((double)d[3].y - d[0].y), 180.0f, 180.0f);
  path.CloseFigure();
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  // Without a pen the filled half disc remains and the legs are left out.
  if (pen.Get() == nullptr) return;
  g->DrawPath(pen.Get(), &path);
  const int x1 = (int)(((long long)d[1].x + 2LL * d[0].x) / 3), x2 = (int)(((long long)d[0].x + 2LL * d[1].x) / 3);
  // In a 600 by 600 frame at the origin the legs run from y = 300, the flat side of the half disc,
  // to y = 600 at x = 200 and x = 400.
  g->DrawLine(pen.Get(), x1, (int)(((long long)d[3].y + d[0].y) / 2), x1, d[3].y);
  g->DrawLine(pen.Get(), x2, (int)(((long long)d[2].y + d[1].y) / 2), x2, d[2].y);
}
