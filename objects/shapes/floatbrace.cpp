/*
 * Draws curly braces and round brackets, single or in pairs, from one table. Each class made by
 * the macro at the end only forwards to shared helpers, passing the kBraces row of its type. The
 * row gives the default size and adjust points, the axes a handle may move along, the limits
 * applied after a drag and the drawing function. Dragging works on the working points, whereas
 * drawing works on the points it is handed; both read the frame corners through CPresetFrame and
 * stop using the row's functions when that frame is unusable.
 */
#include "objects/shapes/floatbrace.h"

#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/shapes/presetframe.h"
#include "platform/gdi/gdiplus.h"

namespace {

using F = CPresetFrame;
using Gdiplus::Graphics;
using Gdiplus::Pen;
using Gdiplus::REAL;

// Coordinates stay in long long until this last step, so that sums such as L + R - x5 are formed
// in whole numbers wider than LONG.
REAL BraceRl(long long v) { return (REAL)v; }

// An arc of the ellipse in the box (x, y, w, h) from the start angle by the sweep (degrees,
// clockwise from the positive x axis); a box without area draws nothing.
void Arc(Graphics* g, const Pen* pen, long long x, long long y, long long w, long long h, float fStart, float fSweep) {
  if (w <= 0 || h <= 0) return;
  g->DrawArc(pen, BraceRl(x), BraceRl(y), BraceRl(w), BraceRl(h), fStart, fSweep);
}

void Line(Graphics* g, const Pen* pen, long long x1, long long y1, long long x2, long long y2) {
  g->DrawLine(pen, BraceRl(x1), BraceRl(y1), BraceRl(x2), BraceRl(y2));
}

// "}": middle stroke at x4, curls rx wide and ry tall ending at the left side L, the point at
// (x4 + rx, y5).
void ClosingBrace(Graphics* g, const Pen* pen, long long L, long long T, long long B, long long x4, long long y4,
                  long long y5, long long rx, long long ry) {
  // The pieces run from top to bottom, each starting where the last ended: (L, T) to (L + rx, T +
  // ry), on to the point, and back to (L, B). They join only if the caller passes x4 = L + rx and
  // y4 = T + ry. For the default 500 x 2000 brace rx is 250 and ry 500, so the strokes shrink to
  // nothing between the curls.
  Arc(g, pen, L - rx, T, 2 * rx, 2 * ry, 270, 90);
  Arc(g, pen, x4, y5 - 2 * ry, 2 * rx, 2 * ry, 180, -90);
  Line(g, pen, x4, y4, x4, y5 - ry);
  Arc(g, pen, x4, y5, 2 * rx, 2 * ry, 270, -90);
  Line(g, pen, x4, y5 + ry, x4, B - ry);
  Arc(g, pen, L - rx, B - 2 * ry, 2 * rx, 2 * ry, 0, 90);
}

// "{": middle stroke at x4, curls ending at x4 + rx, the point at (px, y5).
void OpeningBrace(Graphics* g, const Pen* pen, long long px, long long T, long long B, long long x4, long long y4,
                  long long y5, long long rx, long long ry) {
  // The outer curls end at x4 + rx, but the two at the point are centred on px and reach the
  // stroke at px + rx. The brace is therefore unbroken only while x4 - px equals rx.
  Arc(g, pen, x4, T, 2 * rx, 2 * ry, 270, -90);
  Arc(g, pen, px - rx, y5 - 2 * ry, 2 * rx, 2 * ry, 0, 90);
  Line(g, pen, x4, y4, x4, y5 - ry);
  Arc(g, pen, px - rx, y5, 2 * rx, 2 * ry, 270, 90);
  Line(g, pen, x4, y5 + ry, x4, B - ry);
  Arc(g, pen, x4, B - 2 * ry, 2 * rx, 2 * ry, 180, -90);
}

void DrawHuaRight(Graphics* g, const Pen* pen, const F& f, const POINT* p) {
  // Point 4 gives both radii. It has to stay halfway across the frame for the point to reach the
  // right side, which holds as its handle moves along y only.
  ClosingBrace(g, pen, f.L, f.T, f.B, p[4].x, p[4].y, p[5].y, (long long)p[4].x - f.L, (long long)p[4].y - f.T);
}

void DrawHuaLeft(Graphics* g, const Pen* pen, const F& f, const POINT* p) {
  OpeningBrace(g, pen, p[5].x, f.T, f.B, p[4].x, p[4].y, p[5].y, f.R - p[4].x, (long long)p[4].y - f.T);
}

// An opening brace on the left with its point at (L, M) and its mirror image on the right.
void DrawHuaLeftRight(Graphics* g, const Pen* pen, const F& f, const POINT* p) {
  // Here rx is x5 - x4, so x4 must lie midway between L and x5; HoldHuaLeftRight sees to that
  // whenever x5 moves.
  const long long x4 = p[4].x, x5 = p[5].x, rx = x5 - x4, ry = (long long)p[4].y - f.T, M = (f.T + f.B) / 2;
  OpeningBrace(g, pen, f.L, f.T, f.B, x4, p[4].y, M, rx, ry);
  // Mirroring turns x into L + R - x. In a frame from 0 to 1000 with x4 = 83 and x5 = 166, the
  // right sign starts at 834, has its stroke at 917 and its point at 1000.
  ClosingBrace(g, pen, f.L + f.R - x5, f.T, f.B, f.L + f.R - x4, p[4].y, M, rx, ry);
}

void DrawYuanRight(Graphics* g, const Pen* pen, const F& f, const POINT* p) {
  const long long ry = (long long)p[4].y - f.T, y4 = p[4].y;
  // The box is twice the frame's width and centred on the left side, so its upper right quarter
  // spans the full width, from (L, T) to (R, y4).
  Arc(g, pen, f.L - f.W, f.T, 2 * f.W, 2 * ry, 270, 90);
  Line(g, pen, f.R, y4, f.R, f.T + f.B - y4);
  Arc(g, pen, f.L - f.W, f.B - 2 * ry, 2 * f.W, 2 * ry, 0, 90);
}

void DrawYuanLeft(Graphics* g, const Pen* pen, const F& f, const POINT* p) {
  const long long ry = (long long)p[4].y - f.T, y4 = p[4].y;
  Arc(g, pen, f.L, f.T, 2 * f.W, 2 * ry, 270, -90);
  Line(g, pen, f.L, y4, f.L, f.T + f.B - y4);
  Arc(g, pen, f.L, f.B - 2 * ry, 2 * f.W, 2 * ry, 180, -90);
}

void DrawYuanLeftRight(Graphics* g, const Pen* pen, const F& f, const POINT* p) {
  // Point 5 sets the width of one sign: the left one covers L to x5, the right one the same width
  // measured back from R.
  const long long cw = (long long)p[5].x - f.L, ry = (long long)p[4].y - f.T, y4 = p[4].y;
  Arc(g, pen, f.L, f.T, 2 * cw, 2 * ry, 270, -90);
  Line(g, pen, f.L, y4, f.L, f.T + f.B - y4);
  Arc(g, pen, f.L, f.B - 2 * ry, 2 * cw, 2 * ry, 180, -90);
  Arc(g, pen, f.R - 2 * cw, f.T, 2 * cw, 2 * ry, 270, 90);
  Line(g, pen, f.R, f.T + ry, f.R, f.B - ry);
  Arc(g, pen, f.R - 2 * cw, f.B - 2 * ry, 2 * cw, 2 * ry, 0, 90);
}

// ---- Limits of the adjust handles ----

void HoldHua(const F& f, POINT* p, int h, BOOL bChain) {
  // Four curls are stacked down the height, two above the point and two below, each y4 - T tall.
  // The upper limits come last and so win in a frame too short for both. With T = 0 and B = 2000,
  // a point at 1000 holds y4 to 100..500; a point at 1400 lowers the maximum to 300.
  if (h == 4) {
    HoldAtLeast(p[4].y, f.T + 100);
    HoldAtMost(p[4].y, (double)(((long long)p[5].y + f.T) / 2));
    HoldAtMost(p[4].y, (double)(f.T + (f.B - p[5].y) / 2));
  } else if (h == 5) {
    // The point keeps room for two curls on either side: with T = 0, B = 2000 and y4 = 300 it may
    // lie from 600 to 1400. The two limits cross only if four curls exceed the height. With bChain
    // the lower limit is skipped once HoldAtMost returns nonzero; without it the lower limit has
    // the last word.
    const BOOL bFirst = HoldAtMost(p[5].y, (double)(f.B - 2 * ((long long)p[4].y - f.T)));
    if (!bChain || !bFirst) HoldAtLeast(p[5].y, (double)(2LL * p[4].y - f.T));
  }
}

void HoldHuaRight(const F& f, POINT* p, int h) { HoldHua(f, p, h, TRUE); }
void HoldHuaLeft(const F& f, POINT* p, int h) { HoldHua(f, p, h, FALSE); }

void HoldHuaLeftRight(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtLeast(p[4].y, f.T + 100);
    // The point is fixed at half height here, so a curl may take a quarter of the height.
    HoldAtMost(p[4].y, (double)((3 * f.T + f.B) / 4));
  } else if (h == 5) {
    HoldAtLeast(p[5].x, f.L + 100);
    // Stopping 50 short of the middle leaves a gap of at least 100 between the signs.
    HoldAtMost(p[5].x, f.MX - 50);
    // Moving x5 alone would tear the curls from the stroke. With L = 0, x5 = 300 gives x4 = 150.
    p[4].x = (LONG)(((long long)p[5].x + f.L) / 2);
  }
}

// Also serves the single brackets, whose handle 5 never gets here because BraceMoveHandle refuses
// handles beyond the row's point count. Holding y4 to the middle keeps the straight part from
// running upwards.
void HoldYuan(const F& f, POINT* p, int h) {
  if (h == 4) {
    HoldAtLeast(p[4].y, f.T + 100);
    HoldAtMost(p[4].y, f.MY);
  } else if (h == 5) {
    HoldAtLeast(p[5].x, f.L + 100);
    HoldAtMost(p[5].x, f.MX - 50);
  }
}

enum : BYTE { ALONG_X = 1, ALONG_Y = 2 };

// The default functions get the row's own w and h and return a point relative to a frame starting
// at (0, 0). A row with five points has no pfnDefault5.
struct BraceRow {
  int nType;
  int nPoints, w, h;
  POINT (*pfnDefault4)(int w, int h);
  POINT (*pfnDefault5)(int w, int h);
  BYTE axes[2];  // what handles 4 and 5 move
  BOOL bPair;    // hit only on the two signs
  void (*pfnHold)(const F&, POINT*, int);
  void (*pfnDraw)(Graphics*, const Pen*, const F&, const POINT*);
};

// clang-format off
const BraceRow kBraces[] = {
    {BRACE_TYPE_HUA_RIGHT, 6, 500, 2000, [](int w, int h) { return POINT{w / 2, h / 4}; },
     [](int w, int h) { return POINT{w, h / 2}; }, {ALONG_Y, ALONG_Y}, FALSE, HoldHuaRight, DrawHuaRight},
    {BRACE_TYPE_HUA_LEFT, 6, 500, 2000, [](int w, int h) { return POINT{w / 2, h / 4}; },
     [](int, int h) { return POINT{0, h / 2}; }, {ALONG_Y, ALONG_Y}, FALSE, HoldHuaLeft, DrawHuaLeft},
    {BRACE_TYPE_HUA_LEFTRIGHT, 6, 1000, 2000, [](int w, int h) { return POINT{w / 12, h / 8}; },
     [](int w, int) { return POINT{w / 6, 0}; }, {ALONG_Y, ALONG_X}, TRUE, HoldHuaLeftRight, DrawHuaLeftRight},
    {BRACE_TYPE_YUAN_RIGHT, 5, 500, 2000, [](int w, int h) { return POINT{w, h / 4}; }, nullptr, {ALONG_Y, 0}, FALSE,
     HoldYuan, DrawYuanRight},
    {BRACE_TYPE_YUAN_LEFT, 5, 500, 2000, [](int, int h) { return POINT{0, h / 4}; }, nullptr, {ALONG_Y, 0}, FALSE,
     HoldYuan, DrawYuanLeft},
    {BRACE_TYPE_YUAN_LEFTRIGHT, 6, 2000, 2000, [](int, int h) { return POINT{0, h / 4}; },
     [](int w, int) { return POINT{w / 4, 0}; }, {ALONG_Y, ALONG_X}, TRUE, HoldYuan, DrawYuanLeftRight},
};
// clang-format on

const BraceRow* FindBraceRow(int nType) {
  // The macro below uses the result without testing it, so a type needs its row here before it
  // gets a class.
  for (const BraceRow& r : kBraces)
    if (r.nType == nType) return &r;
  return nullptr;
}

void SetBraceDefaultPoints(CGeometryObject* pShape, const BraceRow& r) {
  pShape->m_pPoints[4] = r.pfnDefault4(r.w, r.h);
  if (r.pfnDefault5 != nullptr) pShape->m_pPoints[5] = r.pfnDefault5(r.w, r.h);
  // The working copy must match from the start, since a drag moves the working points from where
  // they stand.
  for (int i = 0; i < pShape->GetPointCount(); ++i) pShape->m_pWorkPoints[i] = pShape->m_pPoints[i];
}

void BraceMoveHandle(CDragState& drag, const BraceRow& r, CDrawObject_Basic_PureRect* pShape, int dx, int dy) {
  POINT* p = pShape->m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (p == nullptr || pShape->GetPointCount() < r.nPoints || h < 0 || h >= r.nPoints) return;
  if (h < 4) {
    DragFrameKeepingProportions(drag, pShape, dx, dy);
    return;
  }
  // The movement is masked before the limits apply. On a default closing curly brace, dragging
  // handle 4 by (40, 300) ignores the 40, takes y from 500 to 800, and the limit brings it back to
  // 500.
  const BYTE axes = r.axes[h - 4];
  if (axes & ALONG_X) p[h].x = MakeFramePoint((long long)p[h].x + dx, 0).x;
  if (axes & ALONG_Y) p[h].y = MakeFramePoint(0, (long long)p[h].y + dy).y;
  const F f(p);
  if (f.IsUsable()) r.pfnHold(f, p, h);
}

void BraceDraw(const BraceRow& r, CGeometryObject* pShape, Graphics* g, const POINT* pPoints) {
  if (g == nullptr || pPoints == nullptr || pShape->GetPointCount() < r.nPoints) return;
  const F f(pPoints);
  if (!f.IsUsable()) return;
  CStylePen pen(pShape->m_LineStyle, pShape->GetEngineObject());
  if (pen.Get() != nullptr) r.pfnDraw(g, pen.Get(), f, pPoints);
}

// The pairs: inside the frame but not between the signs (x5 to L + R - x5), in the upright
// frame.
BOOL PairHitTest(const CGeometryObject* pShape, int x, int y) {
  if (!pShape->HasDefinedPoints() || pShape->GetPointCount() < 6) return FALSE;
  POINT c;
  // Instead of testing against a turned shape, the frame and the hit position are both turned back
  // by the object's angle. The stored points are relative to the object's rectangle, hence rc.left
  // and rc.top; the hit position is in canvas coordinates and turns about the converted centre.
  const double a = pShape->GetRotationCentre(&c);
  CRect rc;
  pShape->GetRect(rc);
  POINT dev[6];
  for (int i = 0; i < 6; ++i) {
    const POINT q = RotatePoint(pShape->m_pPoints[i].x + rc.left, pShape->m_pPoints[i].y + rc.top, c.x, c.y, -a);
    dev[i] = pShape->DocToCanvasPoint(q.x, q.y);
  }
  const CPoint cd = pShape->DocToCanvasPoint(c.x, c.y);
  const POINT t = RotatePoint(x, y, cd.x, cd.y, -a);
  const F f(dev);
  if (!f.IsUsable()) return FALSE;
  if (t.x < f.L || t.x > f.R || t.y < f.T || t.y > f.B) return FALSE;
  const long long x5 = dev[5].x, xr = f.L + f.R - x5;
  // The inner edges themselves still count as hits; only positions strictly between the signs fall
  // through.
  return !(t.x > x5 && t.x < xr);
}

}  // namespace

// The row is looked up inside the initializer because the base class needs the point count and
// size before the body can set points 4 and 5. The type number is the only link between a class
// and its row.
#define IMPLEMENT_FLOAT_BRACE(Name, nType)                                                      \
  IMPLEMENT_DYNCREATE(Name, CDrawObject_Basic_RectShapeObject)                                  \
  Name::Name()                                                                                  \
      : CDrawObject_Basic_RectShapeObject(FindBraceRow(nType)->nPoints, FindBraceRow(nType)->w, \
                                          FindBraceRow(nType)->h) {                             \
    SetBraceDefaultPoints(this, *FindBraceRow(nType));                                          \
  }                                                                                             \
  int Name::GetObjectType() const { return nType; }                                             \
  BOOL Name::HitTest(int x, int y) const {                                                      \
    if (FindBraceRow(nType)->bPair) return PairHitTest(this, x, y);                             \
    return CDrawObject_Basic_RectShapeObject::HitTest(x, y);                                    \
  }                                                                                             \
  void Name::MoveHandle(CDragState& drag, int dx, int dy) {                                     \
    BraceMoveHandle(drag, *FindBraceRow(nType), this, dx, dy);                                  \
  }                                                                                             \
  void Name::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {                         \
    BraceDraw(*FindBraceRow(nType), this, pGraphics, pPoints);                                  \
  }

IMPLEMENT_FLOAT_BRACE(CDrawObject_FloatBlanket_Hua_Right, BRACE_TYPE_HUA_RIGHT)
IMPLEMENT_FLOAT_BRACE(CDrawObject_FloatBlanket_Hua_Left, BRACE_TYPE_HUA_LEFT)
IMPLEMENT_FLOAT_BRACE(CDrawObject_FloatBlanket_Hua_LeftRight, BRACE_TYPE_HUA_LEFTRIGHT)
IMPLEMENT_FLOAT_BRACE(CDrawObject_FloatBlanket_Yuan_Right, BRACE_TYPE_YUAN_RIGHT)
IMPLEMENT_FLOAT_BRACE(CDrawObject_FloatBlanket_Yuan_Left, BRACE_TYPE_YUAN_LEFT)
IMPLEMENT_FLOAT_BRACE(CDrawObject_FloatBlanket_Yuan_LeftRight, BRACE_TYPE_YUAN_LEFTRIGHT)
