#include "objects/shapes/curvedraw.h"

#include <algorithm>

#include "platform/gdi/gdiplus.h"

namespace {

// How far beyond the visible area a curve is still drawn as it is, in pixels: far enough that
// a curve partly scrolled out of the window keeps its dashes and its bends where they were.
constexpr float kReach = 1024.0f;

void CurveStroke(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const Gdiplus::PointF* p, int n, BOOL bCardinal) {
  if (n < 2) return;
  if (bCardinal)
    g->DrawCurve(pen, p, n);
  else
    g->DrawLines(pen, p, n);
}

}  // namespace

void DrawVisibleCurve(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const Gdiplus::PointF* pPoints, int nCount,
                      BOOL bCardinal) {
  if (pGraphics == nullptr || pPen == nullptr || pPoints == nullptr || nCount < 2) return;
  Gdiplus::RectF vb;
  if (pGraphics->GetVisibleClipBounds(&vb) != Gdiplus::Ok || !(vb.Width > 0) || !(vb.Height > 0))
    return CurveStroke(pGraphics, pPen, pPoints, nCount, bCardinal);
  const float m = kReach + pPen->GetWidth();
  const float l = vb.X - m, t = vb.Y - m, r = vb.X + vb.Width + m, b = vb.Y + vb.Height + m;
  auto inside = [&](const Gdiplus::PointF& p) { return p.X >= l && p.X <= r && p.Y >= t && p.Y <= b; };
  if (std::all_of(pPoints, pPoints + nCount, inside)) return CurveStroke(pGraphics, pPen, pPoints, nCount, bCardinal);
  // A segment may show when its bounding box meets the area; runs of such segments are drawn.
  auto shows = [&](const Gdiplus::PointF& a, const Gdiplus::PointF& c) {
    return std::max(a.X, c.X) >= l && std::min(a.X, c.X) <= r && std::max(a.Y, c.Y) >= t && std::min(a.Y, c.Y) <= b;
  };
  int nStart = -1;
  for (int i = 0; i + 1 < nCount; ++i) {
    if (shows(pPoints[i], pPoints[i + 1])) {
      if (nStart < 0) nStart = i;
      continue;
    }
    if (nStart >= 0) CurveStroke(pGraphics, pPen, pPoints + nStart, i + 1 - nStart, bCardinal);
    nStart = -1;
  }
  if (nStart >= 0) CurveStroke(pGraphics, pPen, pPoints + nStart, nCount - nStart, bCardinal);
}
