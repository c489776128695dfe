/*
 * Supplies the arithmetic for shapes defined by a four-corner frame: reading the frame, limiting
 * values, writing vertices and resizing. Sums are done in 64-bit or double and narrowed to LONG
 * only at the end.
 */
#include "objects/shapes/presetframe.h"

#include <limits>
#include <cmath>
#include <vector>

#include "model/drawcontext.h"

CPresetFrame::CPresetFrame(const POINT* p)
    : L(p[0].x),
      T(p[0].y),
      R(p[1].x),
      B(p[3].y),
      W(R - L),
      H(B - T),
      MX((L + R) / 2),
      MY((T + B) / 2),
      s(W != 0 ? (double)H / (double)W : 0.0) {}

namespace {
constexpr LONG kMax = std::numeric_limits<LONG>::max(), kMin = std::numeric_limits<LONG>::min();
}  // namespace

LONG TruncToLong(double v) {
  // NaN fails both range comparisons below and would reach the cast, whose result is then
  // undefined.
  if (std::isnan(v)) return 0;
  if (v >= (double)kMax) return kMax;
  if (v <= (double)kMin) return kMin;
  return (LONG)v;
}

static LONG ClampToLong(long long v) { return v > kMax ? kMax : v < kMin ? kMin : (LONG)v; }

POINT MakeFramePoint(long long x, long long y) { return POINT{ClampToLong(x), ClampToLong(y)}; }

int WriteOutline(POINT* pOut, std::initializer_list<POINT> vertices) {
  int n = 0;
  for (const POINT& v : vertices) pOut[n++] = v;
  return n;
}

BOOL HoldAtMost(LONG& v, double dLimit) {
  if (!((double)v > dLimit)) return FALSE;
  v = TruncToLong(dLimit);
  return TRUE;
}

BOOL HoldAtLeast(LONG& v, double dLimit) {
  if (!((double)v < dLimit)) return FALSE;
  v = TruncToLong(dLimit);
  return TRUE;
}

void DragFrameKeepingProportions(CDragState& drag, CDrawObject_Basic_PureRect* pShape, int dx, int dy) {
  if (pShape == nullptr || pShape->m_pWorkPoints == nullptr || pShape->GetPointCount() < 4) return;
  POINT* p = pShape->m_pWorkPoints;
  const int n = pShape->GetPointCount();
  // The fractions must be taken before the resize overwrites these points. A point at x = 250 in a
  // frame from 0 to 1000 has fraction 0.25 and lands on 500 when the frame widens to 2000.
  const CPresetFrame before(p);
  std::vector<double> fx(n, 0.0), fy(n, 0.0);
  for (int i = 4; i < n; ++i) {
    if (before.W != 0) fx[i] = (double)(p[i].x - before.L) / (double)before.W;
    if (before.H != 0) fy[i] = (double)(p[i].y - before.T) / (double)before.H;
  }
  // The qualified call bypasses a subclass's MoveHandle, which would recurse endlessly if it
  // called this function.
  pShape->CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
  const CPresetFrame after(p);
  for (int i = 4; i < n; ++i) {
    p[i].x = TruncToLong((double)after.L + std::trunc(fx[i] * (double)after.W));
    p[i].y = TruncToLong((double)after.T + std::trunc(fy[i] * (double)after.H));
  }
}
