// What the preset outline shapes (block arrows, T, L, U and cross shapes, rounded rectangles,
// braces) share: the frame read from corners 0 to 3 with the measures their tables use, the
// limits that hold an adjust point, the outline writer and the corner drag that keeps the
// adjust points at their fractions of the frame.
//
// Coordinates are taken as 64-bit values and every computed vertex is brought back into the
// 32-bit range, so that a damaged file with points at the ends of the range gives a strange
// outline but no overflow.
#pragma once

#include <initializer_list>

#include "objects/shapes/purerect.h"

// The frame of the corners 0 (L, T), 1 (R, T), 2 (R, B) and 3 (L, B), in the shape's own
// upright frame, with W = R - L, H = B - T, MX and MY the integer middles and s = H / W the
// slope of the diagonal. A frame of zero width or height is not usable.
struct CPresetFrame {
  explicit CPresetFrame(const POINT* pPoints);
  BOOL IsUsable() const { return W != 0 && H != 0; }

  long long L, T, R, B, W, H, MX, MY;
  double s;
};

// v truncated toward zero into the 32-bit range (NaN gives 0).
LONG TruncToLong(double v);
// The point (x, y) with each coordinate brought into the 32-bit range.
POINT MakeFramePoint(long long x, long long y);
// Writes the vertices to pOut and answers their count.
int WriteOutline(POINT* pOut, std::initializer_list<POINT> vertices);

// Limits of an adjust coordinate: a greater (smaller) value becomes the limit, truncated
// toward zero. Each answers whether it changed the value, so that limits can be chained with
// || where only the first one that acts applies.
BOOL HoldAtMost(LONG& v, double dLimit);
BOOL HoldAtLeast(LONG& v, double dLimit);

// The corner drag of the preset shapes: the base resize (sides axis-parallel, at least
// 300 x 300), then every point after the corners put back at the fraction of the frame it had
// before (x = L' + trunc(fraction x W'), y likewise).
void DragFrameKeepingProportions(CDragState& drag, CDrawObject_Basic_PureRect* pShape, int dx, int dy);
