/*
 * Draws a rheostat from five points, the frame's corners 0 to 3 and the slider's tip 4, and keeps
 * the tip in place while handles are dragged. The tip's height sets the top of the resistor's
 * band, so moving the slider up or down also changes the zigzag's height, its number of turns and
 * the lead height that GetPoints reports. The property pages are handed to the shared frame symbol
 * helpers.
 */
#include "objects/physics/rheostat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/framesymbol.h"
#include "objects/physics/physicscoord.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Rheostat, CDrawObject_Basic_PureRect)

namespace {

constexpr int kRheostatSliderMargin = 300;  // the slider's nearest approach to the top and the bottom
constexpr int kRheostatHeadHalfWidth = 60;
constexpr int kRheostatHeadLength = 120;
constexpr double kRheostatMaxTurns = 65536;

// a + f (b - a) for the fraction f of v in the stored span [from, from + span]; v's offset
// from a when the span is empty.
LONG RheostatKeep(LONG v, LONG from, double span, LONG a, double newSpan) {
  if (span == 0) return PhysicsCoord((double)a + ((double)v - from));
  // With v = 900 in a stored span of 1800 from 0, a new span of 3600 from a = 100 gives 0.5 * 3600
  // + 100 = 1900.
  return PhysicsCoord(PhysicsCoord(((double)v - from) / span * newSpan) + (double)a);
}

}  // namespace

CDrawObject_Physics_Electrics_Rheostat::CDrawObject_Physics_Electrics_Rheostat()
    : CDrawObject_Basic_PureRect(5, 1800, 600) {
  // Both arrays get the slider, at (900, 360), so the stored and working points agree from the
  // start.
  m_pPoints[4] = m_pWorkPoints[4] = POINT{1800 / 2, 3 * 600 / 5};
}

int CDrawObject_Physics_Electrics_Rheostat::GetObjectType() const { return ObjectTypeId::Physics_Electrics_Rheostat; }

int CDrawObject_Physics_Electrics_Rheostat::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  if (pKind != nullptr) *pKind = -1;
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (m_nPointCount < 5 || p == nullptr) return 0;
  // The leads meet the zigzag at the middle of its band: a slider at 360 over a bottom at 600
  // gives 480. The sum is widened so that it cannot overflow LONG.
  const LONG m = (LONG)(((long long)p[4].y + p[3].y) / 2);
  const POINT pts[4] = {p[0], p[1], POINT{p[0].x, m}, POINT{p[1].x, m}};
  if (pDest != nullptr) {
    // A negative index copies all four points, so pDest needs room for four; an index above 3
    // writes nothing. The count is returned in each of these cases, and also for a null pDest.
    if (nIndex < 0) {
      std::copy(pts, pts + 4, pDest);
    } else if (nIndex < 4) {
      *pDest = pts[nIndex];
    }
  }
  return 4;
}

int CDrawObject_Physics_Electrics_Rheostat::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return FrameSymbolPages(ppPages, pCaptionIds);
}

void CDrawObject_Physics_Electrics_Rheostat::GetPropertyData(int nPageType, void* pPage) {
  FrameSymbolToPage(*this, nPageType, pPage);
}

int CDrawObject_Physics_Electrics_Rheostat::SetPropertyData(int nPageType, void* pPage) {
  return FrameSymbolFromPage(*this, nPageType, pPage);
}

void CDrawObject_Physics_Electrics_Rheostat::Load(CFile* pFile) {
  CDrawObject_Basic_PureRect::Load(pFile);
  RequireStoredPoints(*this, 5);
}

int CDrawObject_Physics_Electrics_Rheostat::GetOutlinePointCount() const { return 0; }

std::vector<POINT> CDrawObject_Physics_Electrics_Rheostat::ZigzagPoints(int x0, int x1, int top, int bottom) {
  const LONG mid = (LONG)(((long long)top + bottom) / 2);
  // The turn pitch e is half the band's height, so a taller band has fewer, wider turns. The e < 1
  // test below also keeps a zero or negative height out of the division.
  const double e = ((double)bottom - top) / 2;
  const double w = (double)x1 - x0;
  // A band that comes to less than a pixel a stroke has no turns to draw; nor has one of more
  // turns than any screen shows (a stored frame metres wide), which would only cost the time
  // and memory of millions of strokes.
  if (e < 1 || w / e > kRheostatMaxTurns) return {POINT{x0, mid}, POINT{x1, mid}};
  const long long k = (long long)std::trunc(w / e);
  const double s = e / 2, q = e / 4;
  // The strokes take e * k - e / 2 of the width and xs is half of what remains, which centres
  // them. For x 0..100 and a band 0..40: e = 20, k = 5, xs = 5; the strokes run from 5 to 95 and
  // each lead is 5 long.
  const double xs = std::trunc((e / 2 + w - e * (double)k) / 2);
  std::vector<POINT> pts;
  pts.reserve((size_t)std::max<long long>(k, 1) * 2 + 4);
  pts.push_back(POINT{x0, mid});
  // x stays a double and is converted only per point, so fractional steps (s = 2.5 for e = 5) do
  // not add up rounding errors.
  double x = (double)x0 + xs;
  pts.push_back(PhysicsPoint(x, mid));
  x += q;
  pts.push_back(PhysicsPoint(x, bottom));
  for (long long i = 0; i + 1 < k; ++i) {
    x += s;
    pts.push_back(PhysicsPoint(x, top));
    x += s;
    pts.push_back(PhysicsPoint(x, bottom));
  }
  x += q;
  pts.push_back(PhysicsPoint(x, mid));
  pts.push_back(POINT{x1, mid});
  return pts;
}

void CDrawObject_Physics_Electrics_Rheostat::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 5) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  g->DrawLine(pen.Get(), d[0].x, d[0].y, d[1].x, d[1].y);
  g->DrawLine(pen.Get(), d[4].x, d[4].y, d[4].x, d[0].y);
  const int hw = ToPixels(kRheostatHeadHalfWidth), hl = ToPixels(kRheostatHeadLength);
  // The tip comes first, then the two back corners above it, so the head points down at the
  // resistor.
  const POINT head[3] = {d[4], POINT{d[4].x - hw, d[4].y - hl}, POINT{d[4].x + hw, d[4].y - hl}};
  FillSymbolHead(g, pen.Get(), *this, head);
  const std::vector<POINT> zig = ZigzagPoints(d[0].x, d[1].x, d[4].y, d[2].y);
  std::vector<Gdiplus::Point> pts;
  pts.reserve(zig.size());
  for (const POINT& p : zig) pts.emplace_back(p.x, p.y);
  g->DrawLines(pen.Get(), pts.data(), (INT)pts.size());
}

void CDrawObject_Physics_Electrics_Rheostat::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 5 || h < 0 || h > 4) return;
  POINT* w = m_pWorkPoints;
  if (h == 4) {
    w[4].x = PhysicsCoord((double)w[4].x + dx);
    const LONG top = PhysicsCoord((double)w[0].y + kRheostatSliderMargin);
    const LONG bottom = PhysicsCoord((double)w[0].y + m_nHeight - kRheostatSliderMargin);
    LONG y = PhysicsCoord((double)w[4].y + dy);
    // The top limit is tested last and wins when the frame is lower than 600: at height 500 the
    // limits are 300 and 200 below the top, and the slider stops at 300.
    if (y > bottom) y = bottom;
    if (y < top) y = top;
    w[4].y = y;
    return;
  }
  // The base call must come first, since the new place is computed from the moved corners. The
  // slider's fraction is taken from m_pPoints, so its previous working place has no part in the
  // result.
  CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
  const POINT* p = m_pPoints;
  w[4].x = RheostatKeep(p[4].x, p[0].x, std::fabs((double)p[1].x - p[0].x), w[0].x, std::fabs((double)w[1].x - w[0].x));
  w[4].y = RheostatKeep(p[4].y, p[0].y, std::fabs((double)p[3].y - p[0].y), w[0].y, std::fabs((double)w[3].y - w[0].y));
}
