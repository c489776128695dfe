#include "objects/physics/framecoil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/fieldmarks.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_Up, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_Down, CDrawObject_Physics_Coil_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_Left, CDrawObject_Physics_Coil_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_Right, CDrawObject_Physics_Coil_Left)

namespace {

// The loops' height (3 mm) and the straight bit of the leads before the first and after the
// last loop (0.5 mm), 0.01 mm.
constexpr int kFrameCoilLoop = 300, kFrameCoilLead = 50;

// How each side is drawn, in the corners' indexes: the loop side runs from corner s0 to s1, the
// leads come from the opposite corners q0 and q1. The loop row's length is measured along the
// top (or left) side, corners 0 -> 1 (or 0 -> 3); the leads bend towards the loops at the
// middle of the loops' height.
struct FrameCoilSide {
  int s0, s1, q0, q1;
  bool bVertical;  // the loops run down a side
  float fStart;    // the half loops' start angle (they sweep 180 degrees)
};
constexpr FrameCoilSide kFrameCoilSides[4] = {
    {0, 1, 3, 2, false, 180.0f},  // top
    {3, 2, 0, 1, false, 0.0f},    // bottom
    {0, 3, 1, 2, true, 90.0f},    // left
    {1, 2, 0, 3, true, 270.0f},   // right
};

}  // namespace

CDrawObject_Physics_Coil_Up::CDrawObject_Physics_Coil_Up() : CDrawObject_Physics_Coil_Up(SIDE_TOP, 2500, 1000) {}

CDrawObject_Physics_Coil_Up::CDrawObject_Physics_Coil_Up(Side nSide, int nWidth, int nHeight)
    : CDrawObject_Basic_RectShapeObject(4, nWidth, nHeight), m_nSide(nSide) {}

int CDrawObject_Physics_Coil_Up::GetObjectType() const { return ObjectTypeId::Physics_Coil_Up; }

int CDrawObject_Physics_Coil_Up::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr || m_nPointCount < 4) return 0;
  const FrameCoilSide& s = kFrameCoilSides[m_nSide];
  // In the order of the corners: the lead ends.
  const int ends[2] = {std::min(s.q0, s.q1), std::max(s.q0, s.q1)};
  for (int i = 0; i < 2; ++i) {
    if (nIndex >= 0 && nIndex != i) continue;
    const int k = nIndex >= 0 ? 0 : i;
    if (pDest != nullptr) pDest[k] = pFrom[ends[i]];
    if (pKind != nullptr) pKind[k] = -1;
  }
  return nIndex >= 2 ? 0 : 2;
}

int CDrawObject_Physics_Coil_Up::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) {
    ppPages[0] = CRuntimeClass::FromName("CPropertyLine");
    ppPages[1] = CRuntimeClass::FromName("CPropertyRotate");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[0] = IDS_PROPERTY_PAGE_LINE;
    pCaptionIds[1] = IDS_PROPERTY_PAGE_ROTATE;
  }
  return 2;
}

void CDrawObject_Physics_Coil_Up::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FRAME_COIL_PAGE_LINE) CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPageType == FRAME_COIL_PAGE_ROTATE) CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
}

int CDrawObject_Physics_Coil_Up::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FRAME_COIL_PAGE_LINE) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPageType == FRAME_COIL_PAGE_ROTATE) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  return 1;
}

void CDrawObject_Physics_Coil_Up::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  if (m_nPointCount < 4) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Coil_Up::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const FrameCoilSide& s = kFrameCoilSides[m_nSide];
  // A point of the side's frame: along the loops' row and across it.
  auto at = [&](long long along, long long across) {
    return s.bVertical ? Gdiplus::Point((INT)across, (INT)along) : Gdiplus::Point((INT)along, (INT)across);
  };
  auto along = [&](const POINT& p) { return (long long)(s.bVertical ? p.y : p.x); };
  auto across = [&](const POINT& p) { return (long long)(s.bVertical ? p.x : p.y); };
  const long long a = ToPixels(kFrameCoilLoop) / 2, b = ToPixels(kFrameCoilLead);
  const POINT& rowEnd = d[s.bVertical ? 3 : 1];
  const long long L = std::llabs(along(rowEnd) - along(d[0]));
  // Loops under a pixel high never divide; a row metres long is drawn open.
  const long long n = a >= 1 && L <= COIL_MAX_PIXELS ? (L - 2 * b) / (2 * a) : 0;
  const POINT &S0 = d[s.s0], &S1 = d[s.s1], &Q0 = d[s.q0], &Q1 = d[s.q1];
  if (n <= 0) {
    const Gdiplus::Point open[4] = {at(along(Q0), across(Q0)), at(along(S0), across(S0)), at(along(S1), across(S1)),
                                    at(along(Q1), across(Q1))};
    g->DrawLines(pen.Get(), open, 4);
    return;
  }
  // The loops bulge outwards: their row sits on the loop side, towards the inside by 2a for the
  // bottom and right sides.
  const bool bFar = m_nSide == SIDE_BOTTOM || m_nSide == SIDE_RIGHT;
  const long long rowAcross = bFar ? across(S0) - 2 * a : across(S0);
  const long long bend = bFar ? across(S0) - a : across(S0) + a;
  const long long bSigned = along(rowEnd) < along(d[0]) ? -b : b;
  const Gdiplus::Point lead0[3] = {at(along(Q0), across(Q0)), at(along(Q0), bend), at(along(Q0) + bSigned, bend)};
  const Gdiplus::Point lead1[3] = {at(along(Q1), across(Q1)), at(along(Q1), bend), at(along(Q1) - bSigned, bend)};
  g->DrawLines(pen.Get(), lead0, 3);
  g->DrawLines(pen.Get(), lead1, 3);
  const double w = (double)(L - 2 * b) / (double)n;
  const long long start = std::min(along(d[0]), along(rowEnd)) + b;
  for (long long i = 0; i < n; ++i) {
    const long long x0 = (long long)std::trunc(i * w), x1 = (long long)std::trunc((i + 1) * w);
    if (s.bVertical)
      g->DrawArc(pen.Get(), (INT)rowAcross, (INT)(start + x0), (INT)(2 * a), (INT)(x1 - x0), s.fStart, 180.0f);
    else
      g->DrawArc(pen.Get(), (INT)(start + x0), (INT)rowAcross, (INT)(x1 - x0), (INT)(2 * a), s.fStart, 180.0f);
  }
}

CDrawObject_Physics_Coil_Down::CDrawObject_Physics_Coil_Down() : CDrawObject_Physics_Coil_Up(SIDE_BOTTOM, 2500, 1000) {}
int CDrawObject_Physics_Coil_Down::GetObjectType() const { return ObjectTypeId::Physics_Coil_Down; }

CDrawObject_Physics_Coil_Left::CDrawObject_Physics_Coil_Left() : CDrawObject_Physics_Coil_Up(SIDE_LEFT, 1000, 2500) {}
int CDrawObject_Physics_Coil_Left::GetObjectType() const { return ObjectTypeId::Physics_Coil_Left; }

CDrawObject_Physics_Coil_Right::CDrawObject_Physics_Coil_Right()
    : CDrawObject_Physics_Coil_Left(SIDE_RIGHT, 1000, 2500) {}
int CDrawObject_Physics_Coil_Right::GetObjectType() const { return ObjectTypeId::Physics_Coil_Right; }
