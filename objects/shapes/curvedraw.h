// The drawing of the curves' point lists (polylines and cardinal curves) limited to what can
// show: a curve from a file may be far larger than any window, and stroking the whole of it
// (its dashes above all) would take seconds. Parts far outside the graphics' visible area are
// left out; what lies in or near it is drawn exactly as the whole curve would be.
#pragma once

#include "platform/core/types.h"

namespace Gdiplus {
class Graphics;
class Pen;
class PointF;
}  // namespace Gdiplus

// Strokes the nCount points as one polyline (or, with bCardinal, one cardinal curve); runs of
// segments that lie wholly far outside the visible area are left out.
void DrawVisibleCurve(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const Gdiplus::PointF* pPoints, int nCount,
                      BOOL bCardinal);
