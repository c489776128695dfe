/*
 * Builds, drags and draws the block arrows from one table, with a row for each kind. A class knows
 * little more than its type number: its constructor lays the row's default points,
 * GetOutlinePolygon calls the row's outline function, and MoveHandle moves a point and calls the
 * row's limit function. Points 0 to 3 are the frame's corners and points 4 to 6 the adjust
 * handles, so outlines are computed anew from these few points and never stored. Arrows with
 * curved bands also build a path in which arcs replace some of the outline's vertices, and the
 * striped arrow paints its three pieces separately.
 */
#include "objects/shapes/blockarrow.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "platform/gdi/gdiplus.h"

// The second name is the class that the first derives from. Left, Down, SwallowTail,
// RectRightArrowLeft and RectUpArrowDown hang on the arrow whose outline and handle code they
// share.
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Right, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Left, CDrawObject_ArrowEx_Right)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Up, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Down, CDrawObject_ArrowEx_Up)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_LeftRight, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_UpDown, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_LeftRightUpDown, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_FiveLine, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_SwallowTail, CDrawObject_ArrowEx_FiveLine)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_RectLeftArrowRight, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_RectRightArrowLeft, CDrawObject_ArrowEx_RectLeftArrowRight)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_RectDownArrowUp, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_RectUpArrowDown, CDrawObject_ArrowEx_RectDownArrowUp)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Rect_ArrowLeftRight, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_Rect_ArrowUpDown, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_RectLeft_ArrowUp, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_RectLeft_ArrowDown, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_ArrowLeftUp, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_SwallowTailArrow, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_LeftRightUp, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_RectMid_LeftRightUpDown, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_VirtualArrowRight, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_TurnUp, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_TurnDown, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_LeftDownToRightUp, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_ArrowEx_LeftUpToRightDown, CDrawObject_Abstract_LinePathRect)

namespace {

using F = CPresetFrame;

// The outlines calculate in long long, so sums such as L + R cannot overflow a 32-bit LONG before
// the point is made.
POINT V(long long x, long long y) { return MakeFramePoint(x, y); }
LONG Tr(double v) { return TruncToLong(v); }

// clang-format off
// ---- Outlines (the shape's own upright frame; the closing vertex repeats the first) ----

int OutlineRight(const F& f, const POINT* p, POINT* o) {
  // Point 4 holds the base of the head in x and the top of the shaft in y; the lower half is
  // mirrored with T + B - y. In a 3000 x 2000 frame with point 4 at (2250, 500), the shaft runs
  // from y 500 to 1500 and the tip is (3000, 1000).
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MY = f.MY, ax = p[4].x, ay = p[4].y;
  return WriteOutline(o, {V(L, ay), V(ax, ay), V(ax, T), V(R, MY), V(ax, B), V(ax, T + B - ay), V(L, T + B - ay),
                          V(L, ay)});
}

// Here point 4 gives the left side of the shaft in x and the base of the head in y. L + R - ax
// mirrors the side: 750 in a width of 3000 gives a shaft from 750 to 2250.
int OutlineUp(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MX = f.MX, ax = p[4].x, ay = p[4].y;
  return WriteOutline(o, {V(L, ay), V(MX, T), V(R, ay), V(L + R - ax, ay), V(L + R - ax, B), V(ax, B), V(ax, ay),
                          V(L, ay)});
}

// ax is the base of the right head and m its mirror image, the base of the left one. At 2250 of
// 3000, m is 750, so the shaft is 1500 long.
int OutlineLeftRight(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MY = f.MY, ax = p[4].x, ay = p[4].y, m = L + R - ax;
  return WriteOutline(o, {V(m, T), V(m, ay), V(ax, ay), V(ax, T), V(R, MY), V(ax, B), V(ax, T + B - ay),
                          V(m, T + B - ay), V(m, B), V(L, MY), V(m, T)});
}

// Point 4 gives the left side of the shaft and the base of the upper head. Both are mirrored, so
// one handle shapes the two heads alike.
int OutlineUpDown(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MX = f.MX, ax = p[4].x, ay = p[4].y, m = L + R - ax;
  return WriteOutline(o, {V(L, ay), V(MX, T), V(R, ay), V(m, ay), V(m, T + B - ay), V(R, T + B - ay), V(MX, B),
                          V(L, T + B - ay), V(ax, T + B - ay), V(ax, ay), V(L, ay)});
}

// Four heads on a cross of shafts; the horizontal arms are the vertical ones carried over
// through the frame diagonal.
int OutlineLeftRightUpDown(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MX = f.MX, MY = f.MY, ax = p[4].x, ay = p[4].y, x5 = p[5].x;
  // f.s is used as height per unit of width, which carries an x distance over to y and back. In
  // 3000 x 2000 with point 4 at (1250, 500) and x5 = 1125, the right head starts at e = 3000 - 750
  // = 2250, its corner is at fy = 750 and its shaft begins at g = 833.
  const long long e = R - Tr((double)(ay - T) / f.s), fy = T + Tr(f.s * (double)(x5 - L)),
                  g = T + Tr(f.s * (double)(ax - L));
  return WriteOutline(o, {V(x5, ay),         V(MX, T),          V(L + R - x5, ay),      V(L + R - ax, ay),
                          V(L + R - ax, g),  V(e, g),           V(e, fy),               V(R, MY),
                          V(e, T + B - fy),  V(e, T + B - g),   V(L + R - ax, T + B - g), V(L + R - ax, T + B - ay),
                          V(L + R - x5, T + B - ay), V(MX, B),  V(x5, T + B - ay),      V(ax, T + B - ay),
                          V(ax, T + B - g),  V(L + R - e, T + B - g), V(L + R - e, T + B - fy), V(L, MY),
                          V(L + R - e, fy),  V(L + R - e, g),   V(ax, g),               V(ax, ay),
                          V(x5, ay)});
}

// The order is 0, 1, 4, 2, 3: the tip, point 4, goes in between the two right corners.
int OutlineFiveLine(const F&, const POINT* p, POINT* o) {
  return WriteOutline(o, {p[0], p[1], p[4], p[2], p[3], p[0]});
}

// The pentagon with a notch in its left side as deep as the tip sticks out.
int OutlineSwallowTail(const F& f, const POINT* p, POINT* o) {
  // f.R is the side the tip sticks out from, not the tip. With the side at 2250 and the tip at
  // 3000, the notch is at x = 3000 - 2250 = 750.
  return WriteOutline(o, {p[0], p[1], p[4], p[2], p[3], V((long long)p[4].x + f.L - f.R, p[4].y), p[0]});
}

// Point 4 gives the base of the head and the top of the shaft, x5 the right side of the box and y6
// the upper corner of the head. By default these are 2250, 750, 1500 and 500, so the shaft is 500
// thick and the head 1000 high.
int OutlineRectLeftArrowRight(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MY = f.MY, ax = p[4].x, ay = p[4].y, x5 = p[5].x,
                  y6 = p[6].y;
  return WriteOutline(o, {V(L, T), V(x5, T), V(x5, ay), V(ax, ay), V(ax, y6), V(R, MY), V(ax, T + B - y6),
                          V(ax, T + B - ay), V(x5, T + B - ay), V(x5, B), V(L, B), V(L, T)});
}

// x5 is the left corner of the head, ay its base, ax the left side of the shaft and y6 the top of
// the box. In the default 2000 x 3000 the box fills y 1500 to 3000 and the head spans x 500 to
// 1500.
int OutlineRectDownArrowUp(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MX = f.MX, ax = p[4].x, ay = p[4].y, x5 = p[5].x,
                  y6 = p[6].y;
  return WriteOutline(o, {V(x5, ay), V(MX, T), V(L + R - x5, ay), V(L + R - ax, ay), V(L + R - ax, y6), V(R, y6),
                          V(R, B), V(L, B), V(L, y6), V(ax, y6), V(ax, ay), V(x5, ay)});
}

// Only the right half has handles; m5 and ma are the mirror images of the box side and the head
// base. Defaults of x5 = 2250 and ax = 2500 put the box between 750 and 2250 and the left head's
// base at 500.
int OutlineRectArrowLeftRight(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MY = f.MY, ax = p[4].x, ay = p[4].y, x5 = p[5].x,
                  y6 = p[6].y, m5 = L + R - x5, ma = L + R - ax;
  return WriteOutline(o, {V(m5, T), V(x5, T), V(x5, ay), V(ax, ay), V(ax, y6), V(R, MY), V(ax, T + B - y6),
                          V(ax, T + B - ay), V(x5, T + B - ay), V(x5, B), V(m5, B), V(m5, T + B - ay),
                          V(ma, T + B - ay), V(ma, T + B - y6), V(L, MY), V(ma, y6), V(ma, ay), V(m5, ay),
                          V(m5, T)});
}

// The handles belong to the upper left quarter, and the other three quarters are mirrored from it.
// With y6 = 750 in a height of 2000, the box lies between 750 and 1250.
int OutlineRectArrowUpDown(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MX = f.MX, ax = p[4].x, ay = p[4].y, x5 = p[5].x,
                  y6 = p[6].y, ma = L + R - ax;
  return WriteOutline(o, {V(x5, ay), V(MX, T), V(L + R - x5, ay), V(ma, ay), V(ma, y6), V(R, y6), V(R, T + B - y6),
                          V(ma, T + B - y6), V(ma, T + B - ay), V(L + R - x5, T + B - ay), V(MX, B),
                          V(x5, T + B - ay), V(ax, T + B - ay), V(ax, T + B - y6), V(L, T + B - y6), V(L, y6),
                          V(ax, y6), V(ax, ay), V(x5, ay)});
}

// An up-pointing arrow in the right part whose shaft turns left along the bottom.
int OutlineRectLeftArrowUp(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, ax = p[4].x, ay = p[4].y, x5 = p[5].x;
  // R + x5 - 2 * ax is the width of the upright shaft, and f.s scales it to the thickness of the
  // bottom arm. With ax = 1875 and x5 = 1500 in 3000 x 2000 the shaft is 750 wide, so the arm is
  // 500 thick and y is 1500.
  const long long y = B - Tr(f.s * (double)(R + x5 - 2 * ax));
  return WriteOutline(o, {V(x5, ay), V(R - (R - x5) / 2, T), V(R, ay), V(R + x5 - ax, ay), V(R + x5 - ax, B), V(L, B),
                          V(L, y), V(ax, y), V(ax, ay), V(x5, ay)});
}

// An arm along the top from the left side turning down into a down-pointing head.
int OutlineRectLeftArrowDown(const F& f, const POINT* p, POINT* o) {
  // fx is the right side of the shaft, the mirror image of ax about the head's middle. With ax =
  // 1875 and x5 = 1500 it is 2625; the shaft is 750 wide and the top arm 500 thick.
  const long long L = f.L, T = f.T, R = f.R, B = f.B, ax = p[4].x, ay = p[4].y, x5 = p[5].x, fx = R + x5 - ax;
  const long long y = T + Tr(f.s * (double)(fx - ax));
  return WriteOutline(o, {V(L, T), V(fx, T), V(fx, ay), V(R, ay), V((x5 + R) / 2, B), V(x5, ay), V(ax, ay), V(ax, y),
                          V(L, y), V(L, T)});
}

// A bent double arrow: an up-pointing head at the top right, a left-pointing one at the
// bottom left carried over through the frame diagonal, joined by an L-shaped shaft.
int OutlineArrowLeftUp(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, ax = p[4].x, ay = p[4].y, x5 = p[5].x;
  // t is the x of the upper tip, l the right side of the upright shaft and m the base of the left
  // head. The lambda Y turns the x values of the upper head into y values of the left one: with ax
  // = 1875, ay = 750 and x5 = 1500 in 3000 x 2000, t = 2250 puts the left tip at y 1500, and m is
  // 1125.
  const long long t = R - (R - x5) / 2, l = x5 + R - ax, m = L + Tr((double)(ay - T) / f.s);
  auto Y = [&](long long x) { return T + Tr(f.s * (double)(x - L)); };
  return WriteOutline(o, {V(x5, ay), V(t, T), V(R, ay), V(l, ay), V(l, Y(l)), V(m, Y(l)), V(m, B), V(L, Y(t)),
                          V(m, Y(x5)), V(m, Y(ax)), V(ax, Y(ax)), V(ax, ay), V(x5, ay)});
}

// A right arrow whose tail has a V notch half as deep as the head is long.
int OutlineSwallowTailArrow(const F& f, const POINT* p, POINT* o) {
  // The right arrow's closing vertex is replaced by the notch and a new closing vertex follows, so
  // 8 vertices become 9. With ax = 2250 in a width of 3000 the notch is 375 deep, at half height
  // because ay cancels out.
  const int n = OutlineRight(f, p, o);
  const long long ax = p[4].x, ay = p[4].y;
  o[n - 1] = V(f.L + (f.R - ax) / 2, (ay + f.T + f.B - ay) / 2);
  o[n] = V(f.L, ay);
  return n + 1;
}

// An up-pointing head at the top centre and two heads pointing left and right along the
// bottom.
int OutlineLeftRightUp(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MX = f.MX, ax = p[4].x, ay = p[4].y, x5 = p[5].x;
  // g and h mirror x5 and ax, while l and r are the bases of the side heads. Z maps x values of
  // the upper head to heights above the bottom, with Z(g) = B, so the side heads stand on the
  // bottom edge. With x5 = 1000 in 3000 x 2000 they begin at y = 2000 - 666 = 1334.
  const long long g = L + R - x5, h = L + R - ax, l = L + Tr((double)(ay - T) / f.s), r = L + R - l;
  auto Z = [&](long long x) { return B - Tr(f.s * (double)(g - x)); };
  const long long yh = B - Tr(f.s * (double)(h - x5));
  return WriteOutline(o, {V(x5, ay), V(MX, T), V(g, ay), V(h, ay), V(h, yh), V(r, yh), V(r, Z(x5)), V(R, Z(MX)),
                          V(r, B), V(r, Z(h)), V(l, Z(h)), V(l, B), V(L, Z(MX)), V(l, Z(x5)), V(l, yh), V(ax, yh),
                          V(ax, ay), V(x5, ay)});
}

// Four heads around a central box.
int OutlineRectMid(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MX = f.MX, MY = f.MY, ax = p[4].x, ay = p[4].y, x5 = p[5].x,
                  y6 = p[6].y;
  // m is the right side of the box, as far from the frame as y6 is after scaling. n is the base of
  // the right head, oy the top of its shaft and d its upper corner. The defaults, with point 4 at
  // (1250, 333), x5 = 1000 and y6 = 500, give m = 2250, n = 2500, oy = 833 and d = 667.
  const long long fx = L + R - x5, g = L + R - ax, m = R - Tr((double)(y6 - T) / f.s);
  const long long oy = y6 + Tr(f.s * (double)(m - g)), n = m + Tr((double)(y6 - ay) / f.s);
  const long long d = oy - Tr(f.s * (double)(fx - g)), E = T + B - y6, Fy = T + B - ay;
  // This is the longest outline with 33 vertices, so a buffer meant for every kind of arrow must
  // hold at least that many.
  return WriteOutline(
      o, {V(x5, ay),          V(MX, T),           V(fx, ay),          V(g, ay),           V(g, y6),
          V(m, y6),           V(m, oy),           V(n, oy),           V(n, d),            V(R, MY),
          V(n, T + B - d),    V(n, T + B - oy),   V(m, T + B - oy),   V(m, E),            V(g, E),
          V(g, Fy),           V(fx, Fy),          V(MX, B),           V(x5, Fy),          V(ax, Fy),
          V(ax, E),           V(L + R - m, E),    V(L + R - m, T + B - oy), V(L + R - n, T + B - oy),
          V(L + R - n, T + B - d), V(L, MY),      V(L + R - n, d),    V(L + R - n, oy),   V(L + R - m, oy),
          V(L + R - m, y6),   V(ax, y6),          V(ax, ay),          V(x5, ay)});
}

// The right arrow with its tail moved to a sixth of the width, and two stripes behind it.
int OutlineVirtualArrowRight(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, MY = f.MY, W = f.W, ax = p[4].x, ay = p[4].y, x0 = L + W / 6;
  const long long ay2 = T + B - ay;
  // Vertices 0 to 7 are the closed arrow, 8 to 12 the inner stripe and 13 to 17 the outer one; the
  // Draw of this kind relies on these positions. For a width of 3000 the arrow starts at x 500,
  // and the stripes cover 200 to 400 and 0 to 100.
  return WriteOutline(o, {V(x0, ay), V(ax, ay), V(ax, T), V(R, MY), V(ax, B), V(ax, ay2), V(x0, ay2), V(x0, ay),
                          V(L + W / 15, ay), V(L + 2 * W / 15, ay), V(L + 2 * W / 15, ay2), V(L + W / 15, ay2),
                          V(L + W / 15, ay), V(L, ay), V(L + W / 30, ay), V(L + W / 30, ay2), V(L, ay2), V(L, ay)});
}

int OutlineTurnUp(const F& f, const POINT*, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H, MX = f.MX;
  // There are no handles, so the shape follows from the frame alone. In 3000 x 2000 the left band
  // ends at c = 750, and the rising one runs from e = 1875 to m = 2625, both 750 wide. Vertices 3
  // and 9 are the lowest points of the inner and the outer curve.
  const long long c = L + W / 4, e = L + 5 * W / 8, m = e + W / 4, d = T + 2 * H / 3;
  return WriteOutline(o, {V(L, T), V(c, T), V(c, d), V((c + e) / 2, T + 3 * H / 4), V(e, d), V(MX, d),
                          V(L + 3 * W / 4, T + H / 3), V(R, d), V(m, d), V((m + L) / 2, B), V(L, d), V(L, T)});
}

int OutlineTurnDown(const F& f, const POINT*, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H, MX = f.MX;
  // l and m are the right and left sides of the band where it meets the head, 2625 and 1875 for a
  // width of 3000. Vertices 2 and 8 are the tops of the outer and the inner curve.
  const long long d = T + H / 3, h = L + W / 4, l = R - (R - MX) / 4, m = R + (MX - R) * 3 / 4;
  return WriteOutline(o, {V(L, B), V(L, d), V((l + L) / 2, T), V(l, d), V(R, d), V((MX + R) / 2, T + 2 * H / 3),
                          V(MX, d), V(m, d), V((h + m) / 2, T + H / 4), V(h, d), V(h, B), V(L, B)});
}

int OutlineLeftDownToRightUp(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, H = f.H, MY = f.MY, ax = p[4].x, ay = p[4].y;
  // g is the right side of the upright part: the thickness at the head, MY + T - 2 * ay, scaled to
  // a width. With ay = 333 in 3000 x 2000 the thickness is 334 and g is 501.
  const long long g = L + Tr((double)(MY + T - 2 * ay) / f.s);
  return WriteOutline(o, {V(L, B), V(L, MY), V(ax, ay), V(ax, T), V(R, T + H / 4), V(ax, MY), V(ax, MY + T - ay),
                          V(g, MY), V(g, B), V(L, B)});
}

int OutlineLeftUpToRightDown(const F& f, const POINT* p, POINT* o) {
  const long long L = f.L, T = f.T, R = f.R, B = f.B, H = f.H, MY = f.MY, ax = p[4].x, ay = p[4].y;
  // The same scaling for the lower half: with ay = 1333 the thickness is 1000 + 2000 - 2666 = 334,
  // so g is again 501.
  const long long g = L + Tr((double)(MY + B - 2 * ay) / f.s);
  return WriteOutline(o, {V(L, T), V(g, T), V(g, MY), V(ax, ay), V(ax, MY), V(R, T + 3 * H / 4), V(ax, B),
                          V(ax, MY + B - ay), V(L, MY), V(L, T)});
}

// clang-format on

// ---- Limits of the adjust handles, in the order they apply ----

void HoldRight(const F& f, POINT* p, int) {
  // Where limits contradict each other, the later call wins. In a frame only 200 wide, x is first
  // held to 50 and then raised to 150; in one 200 high, y is raised to 150 and then held to the
  // middle, 100.
  HoldAtMost(p[4].x, f.R - 150);
  HoldAtLeast(p[4].x, f.L + 150);
  HoldAtLeast(p[4].y, f.T + 150);
  HoldAtMost(p[4].y, f.MY);
}

void HoldUp(const F& f, POINT* p, int) {
  HoldAtMost(p[4].x, f.MX - 150);
  HoldAtLeast(p[4].x, f.L + 150);
  HoldAtLeast(p[4].y, f.T + 150);
  HoldAtMost(p[4].y, f.B - 150);
}

// The right head's base may come no closer than the middle, where it meets its mirror image and
// the shaft has no length left.
void HoldLeftRight(const F& f, POINT* p, int) {
  HoldAtMost(p[4].x, f.R - 150);
  HoldAtLeast(p[4].x, f.MX);
  HoldAtLeast(p[4].y, f.T + 150);
  HoldAtMost(p[4].y, f.MY);
}

void HoldUpDown(const F& f, POINT* p, int) {
  HoldAtLeast(p[4].x, f.L + 150);
  HoldAtMost(p[4].x, f.MX);
  HoldAtLeast(p[4].y, f.T + 150);
  HoldAtMost(p[4].y, f.MY);
}

// The third parameter is the dragged handle; only that point is moved, and its limits come from
// where the other handles stand.
void HoldLeftRightUpDown(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, f.MX);
    HoldAtLeast(p[4].x, p[5].x + 100);
    HoldAtLeast(p[4].y, f.T + 100);
    // At this limit the base of the upper head reaches the height of the right head's upper
    // corner. With x5 = 1125 in 3000 x 2000 it is y 750.
    HoldAtMost(p[4].y, f.T + Tr(f.s * (double)(p[5].x - f.L)));
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x - 100);
    // The same limit as for handle 4, solved for x. With ay = 500 in 3000 x 2000 it is 3000 * 500
    // / 2000 = 750.
    HoldAtLeast(p[5].x, f.L + f.W * (p[4].y - f.T) / f.H);
  }
}

// Serves the pentagons, whose tip may go to any x, and the two turned arrows, which have no adjust
// handles.
void HoldNothing(const F&, POINT*, int) {}

void HoldRectLeftArrowRight(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, f.R - 150);
    HoldAtLeast(p[4].x, p[5].x + 150);
    // The top of the shaft stays between the head's upper corner and the middle, so the shaft is
    // never thicker than the head nor less than nothing. Handle 6 keeps the same rule from the
    // other side.
    HoldAtLeast(p[4].y, p[6].y);
    HoldAtMost(p[4].y, f.MY);
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x - 150);
    HoldAtLeast(p[5].x, f.L + 150);
  } else if (h == 6) {
    HoldAtLeast(p[6].y, f.T + 150);
    HoldAtMost(p[6].y, p[4].y);
  }
}

void HoldRectDownArrowUp(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, f.MX);
    HoldAtLeast(p[4].x, p[5].x + 100);
    // The head's base may reach the top of the box but not pass it; handle 6 is held by the same
    // pair from below.
    HoldAtMost(p[4].y, p[6].y);
    HoldAtLeast(p[4].y, f.T + 150);
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x - 150);
    HoldAtLeast(p[5].x, f.L + 150);
  } else if (h == 6) {
    HoldAtMost(p[6].y, f.B - 150);
    HoldAtLeast(p[6].y, p[4].y);
  }
}

void HoldRectArrowLeftRight(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, f.R - 100);
    HoldAtLeast(p[4].x, p[5].x + 100);
    HoldAtLeast(p[4].y, p[6].y);
    HoldAtMost(p[4].y, f.MY);
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x);
    // Below the middle the box side would cross its own mirror image.
    HoldAtLeast(p[5].x, f.MX);
  } else if (h == 6) {
    HoldAtLeast(p[6].y, f.T + 150);
    HoldAtMost(p[6].y, p[4].y);
  }
}

void HoldRectArrowUpDown(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, f.MX - 100);
    HoldAtLeast(p[4].x, p[5].x + 100);
    HoldAtLeast(p[4].y, f.T + 150);
    HoldAtMost(p[4].y, p[6].y);
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x - 100);
    HoldAtLeast(p[5].x, f.L + 150);
  } else if (h == 6) {
    // The top of the box stays in the upper half, since its bottom is the mirror image.
    HoldAtMost(p[6].y, f.MY);
    HoldAtLeast(p[6].y, p[4].y);
  }
}

void HoldRectLeftArrowUp(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, (double)((p[5].x + f.R) / 2));
    HoldAtLeast(p[4].x, p[5].x);
    HoldAtLeast(p[4].y, f.T + 150);
    // Relies on the x held just before. The head's base stays 150 above the bottom arm: with ax =
    // 1875 and x5 = 1500 in 3000 x 2000 the arm's top is 1500, so the limit is 1350.
    HoldAtMost(p[4].y, (double)f.B - f.s * 2.0 * (double)((p[5].x + f.R) / 2 - p[4].x) - 150.0);
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x);
    // The rule ax <= (x5 + R) / 2 solved for x5, which keeps the shaft's left side from passing
    // the middle of the head.
    HoldAtLeast(p[5].x, 2.0 * p[4].x - (double)f.R);
    HoldAtLeast(p[5].x, f.L + 150);
  }
}

void HoldRectLeftArrowDown(const F& f, POINT* p, int h) {
  if (h == 4) {
    // With ||, the second limit is tried only if the first call answers false.
    HoldAtMost(p[4].x, (double)((p[5].x + f.R) / 2)) || HoldAtLeast(p[4].x, p[5].x);
    // The lower bound is 150 below the arm along the top: an arm 500 thick keeps the head's base
    // at 650 or lower.
    HoldAtMost(p[4].y, f.B - 150) ||
        HoldAtLeast(p[4].y, (double)f.T + f.s * 2.0 * (double)((p[5].x + f.R) / 2 - p[4].x) + 150.0);
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x) || HoldAtLeast(p[5].x, 2.0 * p[4].x - (double)f.R);
    HoldAtLeast(p[5].x, f.L + 150);
  }
}

void HoldArrowLeftUp(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, (double)((p[5].x + f.R) / 2));
    HoldAtLeast(p[4].x, p[5].x);
    HoldAtLeast(p[4].y, f.T + 150);
    // At this height the base of the upper head meets the left head's upper corner. With x5 = 1500
    // in 3000 x 2000 it is y 1000; for handle 5 the rule is turned round.
    HoldAtMost(p[4].y, (double)f.T + f.s * (double)(p[5].x - f.L));
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x);
    HoldAtLeast(p[5].x, (double)f.L + (double)(p[4].y - f.T) / f.s);
  }
}

// Unlike the plain right arrow, the handle may reach the frame itself, as no margin is kept.
void HoldSwallowTailArrow(const F& f, POINT* p, int) {
  HoldAtMost(p[4].x, f.R);
  HoldAtLeast(p[4].x, f.L);
  HoldAtLeast(p[4].y, f.T);
  HoldAtMost(p[4].y, f.MY);
}

void HoldLeftRightUp(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, f.MX);
    HoldAtLeast(p[4].x, p[5].x);
    HoldAtLeast(p[4].y, f.T + 150);
    // Two bounds, of which the smaller counts: 50 above the height that ax reaches through the
    // diagonal, and the top of the side heads. With ax = 1250 and x5 = 1000 in 3000 x 2000 they
    // are 783 and 1334, so y stops at 783.
    HoldAtMost(p[4].y, (double)std::min<long long>(f.T + Tr(f.s * (double)(p[4].x - f.L)) - 50,
                                                   f.B - Tr(f.s * 2.0 * (double)(f.MX - p[5].x))));
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x);
    // Keeps the side heads, which grow as x5 moves left, from rising above the base of the upper
    // head. With ay = 333 the limit is about x 250.
    HoldAtLeast(p[5].x, (double)f.MX - (double)(f.B - p[4].y) / f.s * 0.5);
  }
}

void HoldRectMid(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtMost(p[4].x, f.MX);
    HoldAtLeast(p[4].x, p[5].x);
    // The left side of the shaft may not leave the box, whose left side is y6 scaled to a width:
    // 500 in 3000 x 2000 gives 750.
    HoldAtLeast(p[4].x, (double)f.L + (double)(p[6].y - f.T) / f.s);
    HoldAtLeast(p[4].y, f.T + 150);
    HoldAtMost(p[4].y, p[6].y);
    HoldAtMost(p[4].y, (double)f.T + f.s * (double)(p[5].x - f.L));
  } else if (h == 5) {
    HoldAtMost(p[5].x, p[4].x);
    HoldAtLeast(p[5].x, f.L + f.W * (p[4].y - f.T) / f.H);
  } else if (h == 6) {
    HoldAtLeast(p[6].y, p[4].y);
    // The same box rule for the other handle: with ax = 1250 the top of the box may come down to y
    // 833.
    HoldAtMost(p[6].y, (double)f.T + f.s * (double)(p[4].x - f.L));
  }
}

void HoldVirtualArrowRight(const F& f, POINT* p, int) {
  HoldAtMost(p[4].x, f.R - 150);
  // The tail of the arrow starts at a sixth of the width, so the head's base may not go left of
  // it.
  HoldAtLeast(p[4].x, f.L + f.W / 6);
  HoldAtLeast(p[4].y, f.T + 150);
  HoldAtMost(p[4].y, f.MY);
}

void HoldLeftDownToRightUp(const F& f, POINT* p, int) {
  // One chain for both axes: the calls run in this order and the first that answers true ends it.
  // At T + H / 4, the height of the tip, the band has no thickness left.
  HoldAtMost(p[4].x, f.R - 150) || HoldAtLeast(p[4].x, f.MX) || HoldAtMost(p[4].y, f.T + f.H / 4) ||
      HoldAtLeast(p[4].y, f.T + 150);
}

void HoldLeftUpToRightDown(const F& f, POINT* p, int) {
  // The lower bound stays 100 under the middle, where the upper curve starts; at three quarters of
  // the height the band has no thickness.
  HoldAtMost(p[4].x, f.R - 150) || HoldAtLeast(p[4].x, f.MX) || HoldAtMost(p[4].y, f.T + 3 * f.H / 4) ||
      HoldAtLeast(p[4].y, f.MY + 100);
}

// ---- The table ----

// A default coordinate: n / d of the constructor's width (x) or height (y).
struct Frac {
  int n, d;
};

// Bits, so that one mask can allow both axes and a test with & picks out either.
enum : BYTE { AXIS_X = 1, AXIS_Y = 2, AXIS_XY = 3 };

// One row for each kind; new types need one, because the constructors take their size and point
// count from it. nPoints counts the four corners too, so a row with 4 has no handles. In turned
// rows the adjust fractions are those of the partner row taken from 1: right has 3/4 and 1/4, left
// has 1/4 and 3/4.
struct BlockArrowRow {
  int nType;
  int nPoints, w, h;
  BOOL bTurned;       // corners stored as (w, h), (0, h), (0, 0), (w, 0)
  Frac adjust[3][2];  // points 4 to 6 as stored
  BYTE axes[3];       // what handles 4 to 6 move
  int (*pfnOutline)(const F&, const POINT*, POINT*);
  void (*pfnHold)(const F&, POINT*, int);
};

// Gives coordinate 0, for the axis along which a handle does not move.
constexpr Frac kNone{0, 1};

// clang-format off
const BlockArrowRow kArrows[] = {
    {ARROW_TYPE_RIGHT, 5, 3000, 2000, FALSE, {{{3, 4}, {1, 4}}}, {AXIS_XY}, OutlineRight, HoldRight},
    {ARROW_TYPE_LEFT, 5, 3000, 2000, TRUE, {{{1, 4}, {3, 4}}}, {AXIS_XY}, OutlineRight, HoldRight},
    {ARROW_TYPE_UP, 5, 3000, 2000, FALSE, {{{1, 4}, {1, 4}}}, {AXIS_XY}, OutlineUp, HoldUp},
    {ARROW_TYPE_DOWN, 5, 3000, 2000, TRUE, {{{3, 4}, {3, 4}}}, {AXIS_XY}, OutlineUp, HoldUp},
    {ARROW_TYPE_LEFTRIGHT, 5, 3000, 2000, FALSE, {{{3, 4}, {1, 4}}}, {AXIS_XY}, OutlineLeftRight, HoldLeftRight},
    {ARROW_TYPE_UPDOWN, 5, 3000, 2000, FALSE, {{{1, 4}, {1, 4}}}, {AXIS_XY}, OutlineUpDown, HoldUpDown},
    {ARROW_TYPE_LEFTRIGHTUPDOWN, 6, 3000, 2000, FALSE, {{{5, 12}, {1, 4}}, {{3, 8}, kNone}}, {AXIS_XY, AXIS_X},
     OutlineLeftRightUpDown, HoldLeftRightUpDown},
    {ARROW_TYPE_FIVELINE, 5, 3000, 2000, FALSE, {{{1, 1}, {1, 2}}}, {AXIS_X}, OutlineFiveLine, HoldNothing},
    {ARROW_TYPE_SWALLOWTAIL, 5, 3000, 2000, FALSE, {{{1, 1}, {1, 2}}}, {AXIS_X}, OutlineSwallowTail, HoldNothing},
    {ARROW_TYPE_RECTLEFTARROWRIGHT, 7, 3000, 2000, FALSE, {{{3, 4}, {3, 8}}, {{1, 2}, kNone}, {{1, 1}, {1, 4}}},
     {AXIS_XY, AXIS_X, AXIS_Y}, OutlineRectLeftArrowRight, HoldRectLeftArrowRight},
    {ARROW_TYPE_RECTRIGHTARROWLEFT, 7, 3000, 2000, TRUE, {{{1, 4}, {5, 8}}, {{1, 2}, {1, 1}}, {kNone, {3, 4}}},
     {AXIS_XY, AXIS_X, AXIS_Y}, OutlineRectLeftArrowRight, HoldRectLeftArrowRight},
    {ARROW_TYPE_RECTDOWNARROWUP, 7, 2000, 3000, FALSE, {{{3, 8}, {1, 4}}, {{1, 4}, kNone}, {kNone, {1, 2}}},
     {AXIS_XY, AXIS_X, AXIS_Y}, OutlineRectDownArrowUp, HoldRectDownArrowUp},
    {ARROW_TYPE_RECTUPARROWDOWN, 7, 2000, 3000, TRUE, {{{5, 8}, {3, 4}}, {{3, 4}, {1, 1}}, {{1, 1}, {1, 2}}},
     {AXIS_XY, AXIS_X, AXIS_Y}, OutlineRectDownArrowUp, HoldRectDownArrowUp},
    {ARROW_TYPE_RECT_ARROWLEFTRIGHT, 7, 3000, 2000, FALSE, {{{5, 6}, {3, 8}}, {{3, 4}, kNone}, {{1, 1}, {1, 4}}},
     {AXIS_XY, AXIS_X, AXIS_Y}, OutlineRectArrowLeftRight, HoldRectArrowLeftRight},
    {ARROW_TYPE_RECT_ARROWUPDOWN, 7, 3000, 2000, FALSE, {{{3, 8}, {1, 4}}, {{1, 4}, kNone}, {kNone, {3, 8}}},
     {AXIS_XY, AXIS_X, AXIS_Y}, OutlineRectArrowUpDown, HoldRectArrowUpDown},
    {ARROW_TYPE_RECTLEFT_ARROWUP, 6, 3000, 2000, FALSE, {{{5, 8}, {3, 8}}, {{1, 2}, kNone}}, {AXIS_XY, AXIS_X},
     OutlineRectLeftArrowUp, HoldRectLeftArrowUp},
    {ARROW_TYPE_RECTLEFT_ARROWDOWN, 6, 3000, 2000, FALSE, {{{5, 8}, {5, 8}}, {{1, 2}, {1, 1}}}, {AXIS_XY, AXIS_X},
     OutlineRectLeftArrowDown, HoldRectLeftArrowDown},
    {ARROW_TYPE_ARROWLEFTUP, 6, 3000, 2000, FALSE, {{{5, 8}, {3, 8}}, {{1, 2}, kNone}}, {AXIS_XY, AXIS_X},
     OutlineArrowLeftUp, HoldArrowLeftUp},
    {ARROW_TYPE_SWALLOWTAILARROW, 5, 3000, 2000, FALSE, {{{3, 4}, {1, 4}}}, {AXIS_XY}, OutlineSwallowTailArrow,
     HoldSwallowTailArrow},
    {ARROW_TYPE_LEFTRIGHTUP, 6, 3000, 2000, FALSE, {{{5, 12}, {1, 6}}, {{1, 3}, kNone}}, {AXIS_XY, AXIS_X},
     OutlineLeftRightUp, HoldLeftRightUp},
    {ARROW_TYPE_RECTMID_LEFTRIGHTUPDOWN, 7, 3000, 2000, FALSE, {{{5, 12}, {1, 6}}, {{1, 3}, kNone}, {kNone, {1, 4}}},
     {AXIS_XY, AXIS_X, AXIS_Y}, OutlineRectMid, HoldRectMid},
    {ARROW_TYPE_VIRTUALARROWRIGHT, 5, 3000, 2000, FALSE, {{{3, 4}, {1, 4}}}, {AXIS_XY}, OutlineVirtualArrowRight,
     HoldVirtualArrowRight},
    {ARROW_TYPE_TURNUP, 4, 3000, 2000, FALSE, {}, {}, OutlineTurnUp, HoldNothing},
    {ARROW_TYPE_TURNDOWN, 4, 3000, 2000, FALSE, {}, {}, OutlineTurnDown, HoldNothing},
    {ARROW_TYPE_LEFTDOWNTORIGHTUP, 5, 3000, 2000, FALSE, {{{3, 4}, {1, 6}}}, {AXIS_XY}, OutlineLeftDownToRightUp,
     HoldLeftDownToRightUp},
    {ARROW_TYPE_LEFTUPTORIGHTDOWN, 5, 3000, 2000, FALSE, {{{3, 4}, {2, 3}}}, {AXIS_XY}, OutlineLeftUpToRightDown,
     HoldLeftUpToRightDown},
};
// clang-format on

const BlockArrowRow* FindRow(int nType) {
  // An unknown type gives null. The outline and drag functions test for that, but the default
  // constructors use the result directly.
  for (const BlockArrowRow& r : kArrows)
    if (r.nType == nType) return &r;
  return nullptr;
}

BOOL IsPentagon(int nType) { return nType == ARROW_TYPE_FIVELINE || nType == ARROW_TYPE_SWALLOWTAIL; }

// Points of a new arrow of the row's kind: the corners, the pentagon's corners 1 and 2 at
// three quarters of the width (its tip lies on the right side), and the adjust points.
void SetDefaultPoints(CGeometryObject* pShape, int nType) {
  const BlockArrowRow* r = FindRow(nType);
  // A shape with fewer points than the row needs is left as it is, so nothing is written past its
  // arrays.
  if (r == nullptr || pShape->GetPointCount() < r->nPoints) return;
  POINT* p = pShape->m_pPoints;
  const LONG w = r->w, h = r->h;
  if (r->bTurned) {
    p[0] = POINT{w, h}, p[1] = POINT{0, h}, p[2] = POINT{0, 0}, p[3] = POINT{w, 0};
  } else {
    // For a width of 3000 the right side is at 2250, while the tip's fraction of 1/1 leaves it at
    // 3000.
    const LONG wr = IsPentagon(nType) ? 3 * w / 4 : w;
    p[0] = POINT{0, 0}, p[1] = POINT{wr, 0}, p[2] = POINT{wr, h}, p[3] = POINT{0, h};
  }
  for (int i = 4; i < r->nPoints; ++i) {
    const Frac* a = r->adjust[i - 4];
    // Multiplied before dividing, so only the final result is cut: 2000 * 1 / 6 is 333. The test
    // for 0 covers entries that a row leaves out, which are zero in both numbers.
    p[i] = POINT{a[0].d != 0 ? w * a[0].n / a[0].d : 0, a[1].d != 0 ? h * a[1].n / a[1].d : 0};
  }
  for (int i = 0; i < pShape->GetPointCount(); ++i) pShape->m_pWorkPoints[i] = p[i];
}

int ArrowOutline(int nType, const CGeometryObject* pShape, const POINT* pPoints, POINT* pOut) {
  const BlockArrowRow* r = FindRow(nType);
  // The answer is the number of vertices, and 0 means there is no outline. Callers that index into
  // the result compare it with the exact count they expect.
  if (r == nullptr || pPoints == nullptr || pOut == nullptr || pShape->GetPointCount() < r->nPoints) return 0;
  const F f(pPoints);
  if (!f.IsUsable()) return 0;
  return r->pfnOutline(f, pPoints, pOut);
}

void ArrowMoveHandle(CDragState& drag, int nType, CDrawObject_Basic_PureRect* pShape, int dx, int dy) {
  const BlockArrowRow* r = FindRow(nType);
  POINT* p = pShape->m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (r == nullptr || p == nullptr || pShape->GetPointCount() < r->nPoints || h < 0 || h >= r->nPoints) return;
  if (h < 4) {
    // Read before the frame is changed, because the tip's distance from the old right side is
    // needed afterwards. If the side goes from 2250 to 2450, the tip goes from 3000 to 3200.
    const LONG nRight = p[1].x, nTip = IsPentagon(nType) ? p[4].x : 0;
    DragFrameKeepingProportions(drag, pShape, dx, dy);
    // The pentagon's tip keeps its distance from the right side.
    if (IsPentagon(nType)) p[4].x = MakeFramePoint((long long)nTip + p[1].x - nRight, 0).x;
  } else {
    // The point is moved first and then held, so the limits see the new position. A coordinate
    // whose bit is missing keeps its value however the mouse moves.
    const BYTE axes = r->axes[h - 4];
    if (axes & AXIS_X) p[h].x = MakeFramePoint((long long)p[h].x + dx, 0).x;
    if (axes & AXIS_Y) p[h].y = MakeFramePoint(0, (long long)p[h].y + dy).y;
    const F f(p);
    if (f.IsUsable()) r->pfnHold(f, p, h);
  }
  // Done after either kind of drag, so the tip stays level with the middle of the left side. The
  // sum is made in long long to avoid overflow.
  if (IsPentagon(nType)) p[4].y = (LONG)((p[0].y + (long long)p[3].y) / 2);
}

}  // namespace

// ---- The classes ----

#define IMPLEMENT_BLOCK_ARROW(Name, nType)                                              \
  Name::Name() : Name(FindRow(nType)->nPoints, FindRow(nType)->w, FindRow(nType)->h) {} \
  Name::Name(int nPointCount, int nWidth, int nHeight)                                  \
      : CDrawObject_Abstract_LinePathRect(nPointCount, nWidth, nHeight) {               \
    SetDefaultPoints(this, nType);                                                      \
  }                                                                                     \
  int Name::GetObjectType() const { return nType; }                                     \
  int Name::GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const {                \
    return ArrowOutline(GetObjectType(), this, pPoints, pOut);                          \
  }                                                                                     \
  void Name::MoveHandle(CDragState& drag, int dx, int dy) { ArrowMoveHandle(drag, GetObjectType(), this, dx, dy); }

// The parent's default constructor runs first and lays its own points, which SetDefaultPoints then
// replaces. The row may therefore need no more points than the parent's. The inherited outline and
// drag methods ask the virtual GetObjectType, so they find this type's row without being
// overridden.
#define IMPLEMENT_DERIVED_BLOCK_ARROW(Name, nType) \
  Name::Name() { SetDefaultPoints(this, nType); }  \
  int Name::GetObjectType() const { return nType; }

// The default constructor passes the row's point count and size on, so the type given here must be
// in the table.
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_Right, ARROW_TYPE_RIGHT)
IMPLEMENT_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_Left, ARROW_TYPE_LEFT)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_Up, ARROW_TYPE_UP)
IMPLEMENT_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_Down, ARROW_TYPE_DOWN)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_LeftRight, ARROW_TYPE_LEFTRIGHT)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_UpDown, ARROW_TYPE_UPDOWN)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_LeftRightUpDown, ARROW_TYPE_LEFTRIGHTUPDOWN)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_FiveLine, ARROW_TYPE_FIVELINE)
IMPLEMENT_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_SwallowTail, ARROW_TYPE_SWALLOWTAIL)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_RectLeftArrowRight, ARROW_TYPE_RECTLEFTARROWRIGHT)
IMPLEMENT_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_RectRightArrowLeft, ARROW_TYPE_RECTRIGHTARROWLEFT)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_RectDownArrowUp, ARROW_TYPE_RECTDOWNARROWUP)
IMPLEMENT_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_RectUpArrowDown, ARROW_TYPE_RECTUPARROWDOWN)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_Rect_ArrowLeftRight, ARROW_TYPE_RECT_ARROWLEFTRIGHT)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_Rect_ArrowUpDown, ARROW_TYPE_RECT_ARROWUPDOWN)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_RectLeft_ArrowUp, ARROW_TYPE_RECTLEFT_ARROWUP)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_RectLeft_ArrowDown, ARROW_TYPE_RECTLEFT_ARROWDOWN)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_ArrowLeftUp, ARROW_TYPE_ARROWLEFTUP)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_SwallowTailArrow, ARROW_TYPE_SWALLOWTAILARROW)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_LeftRightUp, ARROW_TYPE_LEFTRIGHTUP)
IMPLEMENT_BLOCK_ARROW(CDrawObject_ArrowEx_RectMid_LeftRightUpDown, ARROW_TYPE_RECTMID_LEFTRIGHTUPDOWN)

// The classes with more than an outline.
#define IMPLEMENT_BLOCK_ARROW_BASICS(Name, nType)                                                                   \
  Name::Name() : CDrawObject_Abstract_LinePathRect(FindRow(nType)->nPoints, FindRow(nType)->w, FindRow(nType)->h) { \
    SetDefaultPoints(this, nType);                                                                                  \
  }                                                                                                                 \
  int Name::GetObjectType() const { return nType; }                                                                 \
  int Name::GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const {                                            \
    return ArrowOutline(GetObjectType(), this, pPoints, pOut);                                                      \
  }                                                                                                                 \
  void Name::MoveHandle(CDragState& drag, int dx, int dy) { ArrowMoveHandle(drag, GetObjectType(), this, dx, dy); }

IMPLEMENT_BLOCK_ARROW_BASICS(CDrawObject_ArrowEx_VirtualArrowRight, ARROW_TYPE_VIRTUALARROWRIGHT)
IMPLEMENT_BLOCK_ARROW_BASICS(CDrawObject_ArrowEx_TurnUp, ARROW_TYPE_TURNUP)
IMPLEMENT_BLOCK_ARROW_BASICS(CDrawObject_ArrowEx_TurnDown, ARROW_TYPE_TURNDOWN)
IMPLEMENT_BLOCK_ARROW_BASICS(CDrawObject_ArrowEx_LeftDownToRightUp, ARROW_TYPE_LEFTDOWNTORIGHTUP)
IMPLEMENT_BLOCK_ARROW_BASICS(CDrawObject_ArrowEx_LeftUpToRightDown, ARROW_TYPE_LEFTUPTORIGHTDOWN)

void CDrawObject_ArrowEx_VirtualArrowRight::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  POINT v[18];
  // The array holds exactly this kind's 18 vertices, and the fixed indexes below are valid only
  // with that count.
  if (GetOutlinePolygon(pPoints, v) != 18) return;
  CStyleBrush brush(m_FillStyle);
  CStylePen pen(m_LineStyle, FindHostEngine());
  // Each piece is filled and then outlined, so its line lies over its fill. A missing brush or pen
  // just leaves that step out.
  auto Paint = [&](Gdiplus::GraphicsPath& path) {
    if (brush.Get() != nullptr) pGraphics->FillPath(brush.Get(), &path);
    if (pen.Get() != nullptr) pGraphics->DrawPath(pen.Get(), &path);
  };
  Gdiplus::GraphicsPath body;
  Gdiplus::Point pts[8];
  // Vertex 7 repeats vertex 0, so the outline returns to its start.
  for (int i = 0; i < 8; ++i) pts[i] = Gdiplus::Point(v[i].x, v[i].y);
  body.AddLines(pts, 8);
  Paint(body);
  // The stripes: the rectangles over vertices 8 and 10, and 13 and 15.
  const int kStripes[2][2] = {{8, 10}, {13, 15}};
  for (const auto& s : kStripes) {
    const POINT a = v[s[0]], b = v[s[1]];
    Gdiplus::GraphicsPath stripe;
    // min and abs give a left top corner and positive sizes whichever way the two vertices lie. In
    // a new arrow the first stripe is at (200, 500), 200 wide and 1000 high.
    stripe.AddRectangle(Gdiplus::RectF((Gdiplus::REAL)std::min(a.x, b.x), (Gdiplus::REAL)std::min(a.y, b.y),
                                       (Gdiplus::REAL)std::abs(b.x - a.x), (Gdiplus::REAL)std::abs(b.y - a.y)));
    Paint(stripe);
  }
}

namespace {

Gdiplus::REAL Rl(long long v) { return (Gdiplus::REAL)v; }

// GDI+ links each added piece to the end of the one before, so the callers must add lines and arcs
// in the order of the outline.
void AddLine(Gdiplus::GraphicsPath* pPath, const POINT& a, const POINT& b) {
  pPath->AddLine(Rl(a.x), Rl(a.y), Rl(b.x), Rl(b.y));
}

// The arc of the ellipse in the box (x, y, w, h), from the start angle by the sweep (degrees,
// clockwise from the positive x axis).
void AddArc(Gdiplus::GraphicsPath* pPath, long long x, long long y, long long w, long long h, float fStart,
            float fSweep) {
  pPath->AddArc(Rl(x), Rl(y), Rl(w), Rl(h), fStart, fSweep);
}

}  // namespace

// A band coming down the left quarter, turning through a half circle at the bottom and rising
// into a head.
void CDrawObject_ArrowEx_TurnUp::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  POINT v[12];
  // ArrowOutline answers 0 for null points or an unusable frame, so the path is then left as it
  // was.
  if (pPath == nullptr || GetOutlinePolygon(pPoints, v) != 12) return;
  AddLine(pPath, v[0], v[1]);
  AddLine(pPath, v[1], v[2]);
  // The lower half of an ellipse from vertex 2 to vertex 4, with vertex 3 as its lowest point. The
  // box reaches as far above vertex 2 as vertex 3 lies below it. In 3000 x 2000 it is (750, 1166),
  // 1125 wide and 334 high; from 180 a negative sweep passes through the bottom.
  AddArc(pPath, v[2].x, 2LL * v[2].y - v[3].y, (long long)v[4].x - v[2].x, 2LL * ((long long)v[3].y - v[2].y), 180,
         -180);
  for (int i = 4; i < 8; ++i) AddLine(pPath, v[i], v[i + 1]);
  // The outer curve goes back from vertex 8 to vertex 10, so it starts at the right, 0, and sweeps
  // clockwise through the bottom. Its box is centred on the height of vertex 10.
  AddArc(pPath, v[10].x, 2LL * v[10].y - v[9].y, (long long)v[8].x - v[10].x, 2LL * ((long long)v[9].y - v[10].y), 0,
         180);
  AddLine(pPath, v[10], v[11]);
  pPath->CloseFigure();
}

// A band rising on the left, turning over the top and coming down on the right into the head.
void CDrawObject_ArrowEx_TurnDown::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  POINT v[12];
  if (pPath == nullptr || GetOutlinePolygon(pPoints, v) != 12) return;
  const CPresetFrame f(pPoints);
  // Named like the values in OutlineTurnDown, whose vertex order these indexes depend on.
  const long long d = v[1].y, l = v[3].x, h = v[9].x, m = v[7].x;
  AddLine(pPath, v[0], v[1]);
  // The outer curve, from vertex 1 over the top to vertex 3. The box is twice as high as the
  // curve, since only its upper half is drawn: 2 * 666 in a height of 2000.
  AddArc(pPath, f.L, f.T, l - f.L, 2 * (d - f.T), -180, 180);
  for (int i = 3; i < 7; ++i) AddLine(pPath, v[i], v[i + 1]);
  // The inner curve runs back from vertex 7 to vertex 9 over the top, hence the negative sweep.
  // Its top is at a quarter of the height, which leaves the band that thickness there.
  AddArc(pPath, h, f.T + f.H / 4, m - h, 2 * (d - f.T - f.H / 4), 0, -180);
  AddLine(pPath, v[9], v[10]);
  AddLine(pPath, v[10], v[11]);
  pPath->CloseFigure();
}

// The band rises from the lower left in a quarter curve to a right-pointing head in the upper
// half.
void CDrawObject_ArrowEx_LeftDownToRightUp::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  POINT v[10];
  if (pPath == nullptr || GetOutlinePolygon(pPoints, v) != 10) return;
  const CPresetFrame f(pPoints);
  // Read only after the count check, which fails when the shape has no point 4.
  const long long ax = pPoints[4].x, ay = pPoints[4].y, g = v[7].x;
  AddLine(pPath, v[0], v[1]);
  // A quarter of an ellipse from the left side at (L, MY) up to its top at (ax, ay), which are
  // vertices 1 and 2. The box has twice the quarter's width and height: 4500 x 1334 with point 4
  // at (2250, 333) in 3000 x 2000.
  AddArc(pPath, f.L, ay, 2 * (ax - f.L), 2 * (f.MY - ay), 180, 90);
  for (int i = 2; i < 6; ++i) AddLine(pPath, v[i], v[i + 1]);
  // The inner quarter runs back from the top, 270, to the left, 180, ending at (g, MY), which is
  // vertex 7. If the outline's formula for g changes, this arc follows, as g is taken from the
  // vertex.
  AddArc(pPath, g, f.MY + f.T - ay, 2 * (ax - g), 2 * (ay - f.T), 270, -90);
  AddLine(pPath, v[7], v[8]);
  AddLine(pPath, v[8], v[9]);
  pPath->CloseFigure();
}

// The band falls from the upper left in a quarter curve to a right-pointing head in the lower
// half.
void CDrawObject_ArrowEx_LeftUpToRightDown::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  POINT v[10];
  if (pPath == nullptr || GetOutlinePolygon(pPoints, v) != 10) return;
  const CPresetFrame f(pPoints);
  const long long ax = pPoints[4].x, ay = pPoints[4].y, g = v[1].x;
  AddLine(pPath, v[0], v[1]);
  AddLine(pPath, v[1], v[2]);
  // The upper edge of the band: from (g, MY) at the left, 180, down to the bottom point (ax, ay)
  // at 90, which is vertex 3. The box is centred on MY, so its top is 2 * MY - ay, 667 for ay =
  // 1333.
  AddArc(pPath, g, 2 * f.MY - ay, 2 * (ax - g), 2 * (ay - f.MY), 180, -90);
  for (int i = 3; i < 7; ++i) AddLine(pPath, v[i], v[i + 1]);
  // The lower edge returns from the bottom, 90, clockwise to the left, 180. With ay = 1333 in a
  // height of 2000 the box runs from y 333 to 1667, so the arc joins vertex 7 at (ax, 1667) to
  // vertex 8 at (L, 1000).
  AddArc(pPath, f.L, f.MY - f.B + ay, 2 * (ax - f.L), 2 * (f.B - ay), 90, 90);
  AddLine(pPath, v[8], v[9]);
  pPath->CloseFigure();
}
