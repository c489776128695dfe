/*
 * Draws both transistor symbols from the four corners of a frame and offers their three connection
 * points. Draw does all the line work for both types and sizes the arrowhead, then calls the
 * virtual GetArrowHead, which is where the two types differ in drawing. The head's tip comes from
 * the device points passed to Draw, but its angle comes from the object's own points through
 * ArrowAnglePoints, so both sets must describe the same frame.
 */
#include "objects/physics/audion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/framesymbol.h"
#include "objects/physics/physicscoord.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Audion_Outside, CDrawObject_Basic_PureRect)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Audion_Inside, CDrawObject_Physics_Electrics_Audion_Outside)

namespace {

// The arrowhead with its tip at t, its sides L long at a +- atan(1/2) from the tip.
void AudionHead(const POINT& t, double a, int nLength, POINT* pHead) {
  // With this half angle the head is as deep as it is wide: sides of length L reach 2 * L /
  // sqrt(5) back from the tip and L / sqrt(5) to either side. The sines are subtracted because y
  // grows downwards.
  const double f = std::atan(0.5);
  pHead[0] = t;
  pHead[1] = PhysicsPoint((double)t.x + std::trunc(nLength * std::cos(a + f)),
                          (double)t.y - std::trunc(nLength * std::sin(a + f)));
  pHead[2] = PhysicsPoint((double)t.x + std::trunc(nLength * std::cos(a - f)),
                          (double)t.y - std::trunc(nLength * std::sin(a - f)));
}

}  // namespace

CDrawObject_Physics_Electrics_Audion_Outside::CDrawObject_Physics_Electrics_Audion_Outside()
    : CDrawObject_Physics_Electrics_Audion_Outside(1000, 600) {}

CDrawObject_Physics_Electrics_Audion_Outside::CDrawObject_Physics_Electrics_Audion_Outside(int nWidth, int nHeight)
    : CDrawObject_Basic_PureRect(4, nWidth, nHeight) {}

int CDrawObject_Physics_Electrics_Audion_Outside::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Audion_Outside;
}

double CDrawObject_Physics_Electrics_Audion_Outside::GetContactInset() const { return 0.0; }

int CDrawObject_Physics_Electrics_Audion_Outside::GetPoints(POINT* pDest, int nIndex, int* pKind,
                                                            const POINT* pSource) {
  if (pKind != nullptr) *pKind = nIndex == 0 ? 0 : -1;
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (m_nPointCount < 4 || p == nullptr) return 0;
  // In the default 1000 by 600 frame the inset is 0 and the points are (0, 300), (1000, 0) and
  // (1000, 600). A derived type returning 0.25 would get c = 150 and move the right-hand points to
  // y = 150 and y = 450.
  const LONG c = PhysicsCoord(GetContactInset() * std::abs((double)p[2].y - p[1].y));
  const POINT pts[3] = {POINT{p[0].x, (LONG)(((long long)p[0].y + p[3].y) / 2)}, POINT{p[1].x, p[1].y + c},
                        POINT{p[2].x, p[2].y - c}};
  // A negative index writes all three points, so pDest needs room for them. An index above 2
  // writes nothing, yet the count is still returned.
  if (pDest != nullptr) {
    if (nIndex < 0) {
      std::copy(pts, pts + 3, pDest);
    } else if (nIndex < 3) {
      *pDest = pts[nIndex];
    }
  }
  return 3;
}

int CDrawObject_Physics_Electrics_Audion_Outside::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return FrameSymbolPages(ppPages, pCaptionIds);
}

void CDrawObject_Physics_Electrics_Audion_Outside::GetPropertyData(int nPageType, void* pPage) {
  FrameSymbolToPage(*this, nPageType, pPage);
}

int CDrawObject_Physics_Electrics_Audion_Outside::SetPropertyData(int nPageType, void* pPage) {
  return FrameSymbolFromPage(*this, nPageType, pPage);
}

void CDrawObject_Physics_Electrics_Audion_Outside::Load(CFile* pFile) {
  CDrawObject_Basic_PureRect::Load(pFile);
  // ArrowAnglePoints reads up to p[3] without a check of its own, so a shorter frame has to be
  // refused here.
  RequireStoredPoints(*this, 4);
}

int CDrawObject_Physics_Electrics_Audion_Outside::GetOutlinePointCount() const { return 0; }

const POINT* CDrawObject_Physics_Electrics_Audion_Outside::ArrowAnglePoints(POINT* pEmitterEnd) const {
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  *pEmitterEnd = POINT{(LONG)(((long long)p[0].x + p[1].x) / 2), (LONG)((3LL * p[3].y + p[0].y) / 4)};
  return p;
}

void CDrawObject_Physics_Electrics_Audion_Outside::GetArrowHead(const POINT* d, int nLength, POINT* pHead) {
  POINT m;
  const POINT* p = ArrowAnglePoints(&m);
  // The angle runs from the corner back to the bar, so the head's sides trail along the emitter
  // and the tip points outwards.
  AudionHead(d[2], AngleOfLine(p[2].x, p[2].y, m.x, m.y), nLength, pHead);
}

void CDrawObject_Physics_Electrics_Audion_Outside::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const int xm = (int)(((long long)d[0].x + d[1].x) / 2), ym = (int)(((long long)d[0].y + d[3].y) / 2);
  g->DrawLine(pen.Get(), d[0].x, ym, xm, ym);
  g->DrawLine(pen.Get(), xm, d[0].y, xm, d[3].y);
  g->DrawLine(pen.Get(), xm, (int)((3LL * d[0].y + d[3].y) / 4), d[1].x, d[1].y);
  g->DrawLine(pen.Get(), xm, (int)((3LL * d[3].y + d[0].y) / 4), d[2].x, d[2].y);
  // The head is three quarters of the emitter long at most, else as wide as eight lines.
  const double dx = 0.5 * ((double)d[0].x - d[1].x), dy = 0.25 * ((double)d[0].y - d[3].y);
  // The emitter spans half the frame's width and a quarter of its height: a frame of 100 by 60
  // pixels gives dx = 50 and dy = 15, a length of 52 and a head side of at most 39.
  const long long nEmitter = (long long)std::sqrt(dx * dx + dy * dy);
  const double s = ToPixels(8 * m_LineStyle.m_nWidth);
  // The factor sqrt(5) / 2 turns the wanted width s into the side length AudionHead expects: s =
  // 16 gives 17. On an emitter 20 pixels long the other limit, 15, wins.
  const int L = (int)std::min<long long>(nEmitter * 3 / 4, (long long)(s * std::sqrt(5.0) / 2));
  POINT head[3];
  GetArrowHead(d, L, head);
  FillSymbolHead(g, pen.Get(), *this, head);
}

// ---- Inside ----

CDrawObject_Physics_Electrics_Audion_Inside::CDrawObject_Physics_Electrics_Audion_Inside()
    : CDrawObject_Physics_Electrics_Audion_Outside(1000, 600) {}

int CDrawObject_Physics_Electrics_Audion_Inside::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Audion_Inside;
}

void CDrawObject_Physics_Electrics_Audion_Inside::GetArrowHead(const POINT* d, int nLength, POINT* pHead) {
  POINT m;
  const POINT* p = ArrowAnglePoints(&m);
  const POINT tip{(LONG)(((long long)d[0].x + d[1].x) / 2), (LONG)((3LL * d[3].y + d[0].y) / 4)};
  // The tip sits on the bar and the angle runs from there towards the corner, the reverse of the
  // outside type, so the head points into the transistor.
  AudionHead(tip, AngleOfLine(m.x, m.y, p[2].x, p[2].y), nLength, pHead);
}
