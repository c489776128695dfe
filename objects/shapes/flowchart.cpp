/*
 * Draws the flowchart symbols and supplies their four connection points. Each symbol is a row of
 * kSymbols: a default size, a function that adds the outline to a path, and optionally one that
 * draws extra lines. The base class does all the work, finding the row through the virtual
 * GetObjectType, so the classes made by the macro add only a type number and a size.
 * AddOutlineToPath and Draw check the frame first, which lets the functions in the table assume a
 * usable one.
 */
#include "objects/shapes/flowchart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/shapes/presetframe.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

// Runtime type information only: the base class cannot be created by name, unlike the symbols
// below, which use IMPLEMENT_DYNCREATE.
IMPLEMENT_DYNAMIC(CDrawObject_FlowChart, CDrawObject_Basic_RectShapeObject)

namespace {

using F = CPresetFrame;

using Gdiplus::GraphicsPath;
using Gdiplus::REAL;

REAL FlowRl(long long v) { return (REAL)v; }
REAL Rd(double v) { return (REAL)v; }

void FlowLine(GraphicsPath* p, long long x1, long long y1, long long x2, long long y2) {
  p->AddLine(FlowRl(x1), FlowRl(y1), FlowRl(x2), FlowRl(y2));
}

// GDI+ angles run clockwise from the positive x axis, so 270 is the top and a negative sweep goes
// anticlockwise. AddArc joins its start to the end of the open figure with a straight line, so the
// pieces of an outline must be added in order round the shape.
void FlowArc(GraphicsPath* p, long long x, long long y, long long w, long long h, float fStart, float fSweep) {
  p->AddArc(FlowRl(x), FlowRl(y), FlowRl(w), FlowRl(h), fStart, fSweep);
}

struct Pt {
  long long x, y;
};

// Adds a closed figure of its own, apart from whatever the path already holds.
void Polygon(GraphicsPath* p, std::initializer_list<Pt> pts) {
  std::vector<Gdiplus::PointF> v;
  for (const Pt& q : pts) v.emplace_back(FlowRl(q.x), FlowRl(q.y));
  p->AddPolygon(v.data(), (INT)v.size());
}

// ---- Outlines ----

void OutlineRect(GraphicsPath* p, const F& f) { Polygon(p, {{f.L, f.T}, {f.R, f.T}, {f.R, f.B}, {f.L, f.B}}); }

void OutlineRoundRect(GraphicsPath* p, const F& f) {
  // The smaller side decides, so the corners stay circular: 3000 x 2000 gives 250. A side under 8
  // units gives 0, for which the arcs would have no area, hence the plain rectangle.
  const long long e = std::min(f.W / 8, f.H / 8);
  if (e <= 0) return OutlineRect(p, f);
  FlowLine(p, f.L + e, f.T, f.R - e, f.T);
  FlowArc(p, f.R - 2 * e, f.T, 2 * e, 2 * e, 270, 90);
  FlowLine(p, f.R, f.T + e, f.R, f.B - e);
  FlowArc(p, f.R - 2 * e, f.B - 2 * e, 2 * e, 2 * e, 0, 90);
  FlowLine(p, f.R - e, f.B, f.L + e, f.B);
  FlowArc(p, f.L, f.B - 2 * e, 2 * e, 2 * e, 90, 90);
  FlowLine(p, f.L, f.B - e, f.L, f.T + e);
  FlowArc(p, f.L, f.T, 2 * e, 2 * e, 180, 90);
  p->CloseFigure();
}

void OutlineDiamond(GraphicsPath* p, const F& f) { Polygon(p, {{f.MX, f.T}, {f.R, f.MY}, {f.MX, f.B}, {f.L, f.MY}}); }

// It reaches a tenth of the width beyond the frame on both sides.
void OutlineData(GraphicsPath* p, const F& f) {
  // At a width of 3000 the top runs from 300 to 3300 and the bottom from -300 to 2700. The slanted
  // sides cross L and R at half height, so the frame's side midpoints used by GetPoints lie on
  // them.
  const long long c = f.W / 10;
  Polygon(p, {{f.L + c, f.T}, {f.R + c, f.T}, {f.R - c, f.B}, {f.L - c, f.B}});
}

// A sheet with a wavy lower edge.
void OutlineDocument(GraphicsPath* p, const F& f) {
  // The wave starts 2d above the bottom on the right and ends d above it on the left. For a height
  // of 2000 these are 400 and 200. The second control point lies below the frame, but the curve
  // itself stays above B.
  const double d = (double)f.H / 10.0;
  FlowLine(p, f.L, f.T, f.R, f.T);
  p->AddLine(FlowRl(f.R), FlowRl(f.T), FlowRl(f.R), Rd((double)f.B - 2 * d));
  p->AddBezier(FlowRl(f.R), Rd((double)f.B - 2 * d), FlowRl(f.L + f.W * 132 / 226), Rd((double)f.B - 4 * d / 3),
               FlowRl(f.L + f.W * 103 / 226), Rd((double)f.B + d / 2), FlowRl(f.L), Rd((double)f.B - d));
  p->AddLine(FlowRl(f.L), Rd((double)f.B - d), FlowRl(f.L), FlowRl(f.T));
  p->CloseFigure();
}

// The front sheet (a document in the lower left) and the two sheets behind it as one band.
void OutlineMultiDocument(GraphicsPath* p, const F& f) {
  // b and c are the steps between sheets, and e is how far above B the front sheet's right edge
  // ends. That sheet is 8c tall and OutlineDocument stops its right edge two tenths of the height
  // short, 16c/10 = 8c/5. At 2000 x 2000, b = c = 200 and e = 320.
  const long long b = f.W / 10, c = f.H / 10, e = 8 * c / 5;
  const POINT front[4] = {MakeFramePoint(f.L, f.T + 2 * c), MakeFramePoint(f.R - 2 * b, f.T + 2 * c),
                          MakeFramePoint(f.R - 2 * b, f.B), MakeFramePoint(f.L, f.B)};
  const F g(front);
  // In a very small frame the reduced sheet may be unusable; then only the band is added.
  if (g.IsUsable()) OutlineDocument(p, g);
  // Clockwise from the middle sheet's lower left, then back along the front sheet's right and top
  // edges. The band touches that sheet without overlapping it, which matters because a path's
  // default alternate fill would leave an overlap empty.
  Polygon(p, {{f.L + b, f.T + 2 * c},
              {f.L + b, f.T + c},
              {f.L + 2 * b, f.T + c},
              {f.L + 2 * b, f.T},
              {f.R, f.T},
              {f.R, f.B - e - 2 * c},
              {f.R - b, f.B - e - 2 * c},
              {f.R - b, f.B - e - c},
              {f.R - 2 * b, f.B - e - c},
              {f.R - 2 * b, f.T + 2 * c}});
}

void OutlineTerminal(GraphicsPath* p, const F& f) {
  // Each end is half an ellipse 2b wide and as tall as the frame; at a width of 2000 the straight
  // edges run from 250 to 1750.
  const long long b = f.W / 8;
  FlowLine(p, f.L + b, f.T, f.R - b, f.T);
  FlowArc(p, f.R - 2 * b, f.T, 2 * b, f.H, 270, 180);
  FlowLine(p, f.R - b, f.B, f.L + b, f.B);
  FlowArc(p, f.L, f.T, 2 * b, f.H, 90, 180);
  p->CloseFigure();
}

void OutlinePrepare(GraphicsPath* p, const F& f) {
  const long long c = f.W / 5;
  Polygon(p, {{f.L + c, f.T}, {f.R - c, f.T}, {f.R, f.MY}, {f.R - c, f.B}, {f.L + c, f.B}, {f.L, f.MY}});
}

void OutlineInput(GraphicsPath* p, const F& f) {
  // Only the upper left corner is lowered, by 400 at a height of 2000, which makes the top edge
  // slope.
  Polygon(p, {{f.L, f.T + f.H / 5}, {f.R, f.T}, {f.R, f.B}, {f.L, f.B}});
}

void OutlineManipulate(GraphicsPath* p, const F& f) {
  Polygon(p, {{f.L, f.T}, {f.R, f.T}, {f.R - f.W / 6, f.B}, {f.L + f.W / 6, f.B}});
}

void OutlineEllipse(GraphicsPath* p, const F& f) { p->AddEllipse(FlowRl(f.L), FlowRl(f.T), FlowRl(f.W), FlowRl(f.H)); }

void OutlineConnectingSign(GraphicsPath* p, const F& f) {
  Polygon(p, {{f.L, f.T}, {f.R, f.T}, {f.R, f.T + 3 * f.H / 4}, {f.MX, f.B}, {f.L, f.T + 3 * f.H / 4}});
}

void OutlineCard(GraphicsPath* p, const F& f) {
  Polygon(p, {{f.L + f.W / 4, f.T}, {f.R, f.T}, {f.R, f.B}, {f.L, f.B}, {f.L, f.T + f.H / 4}});
}

void OutlineDataStrape(GraphicsPath* p, const F& f) {
  // Each wavy edge is two half ellipses of height d that meet at the middle. The opposite sweep
  // signs make the left half bulge downwards and the right half upwards on both edges, so top and
  // bottom run parallel. A height of 2000 gives c = 133 and d = 266.
  const long long c = f.H / 15, d = 2 * c;
  FlowArc(p, f.L, f.T, f.W / 2, d, 180, -180);
  FlowArc(p, f.MX, f.T, f.W / 2, d, 180, 180);
  FlowLine(p, f.R, f.T + c, f.R, f.B - c);
  FlowArc(p, f.MX, f.B - d, f.W / 2, d, 0, -180);
  FlowArc(p, f.L, f.B - d, f.W / 2, d, 0, 180);
  FlowLine(p, f.L, f.B - c, f.L, f.T + c);
  p->CloseFigure();
}

void OutlineContrast(GraphicsPath* p, const F& f) {
  // Two separate triangles that meet only at the centre, so both are filled.
  Polygon(p, {{f.L, f.T}, {f.R, f.T}, {f.MX, f.MY}});
  Polygon(p, {{f.MX, f.MY}, {f.R, f.B}, {f.L, f.B}});
}

void OutlineExtract(GraphicsPath* p, const F& f) { Polygon(p, {{f.MX, f.T}, {f.R, f.B}, {f.L, f.B}}); }

void OutlineUnite(GraphicsPath* p, const F& f) { Polygon(p, {{f.L, f.T}, {f.R, f.T}, {f.MX, f.B}}); }

// A concave right side.
void OutlineStockData(GraphicsPath* p, const F& f) {
  // The right arc's box is centred on R and swept anticlockwise, which cuts b into the shape,
  // while the left arc bulges out by the same b. Both sides thus have the same curve; b is 333 at
  // a width of 2000.
  const long long b = f.W / 6;
  FlowLine(p, f.L + b, f.T, f.R, f.T);
  FlowArc(p, f.R - b, f.T, 2 * b, f.H, 270, -180);
  FlowLine(p, f.R, f.B, f.L + b, f.B);
  FlowArc(p, f.L, f.T, 2 * b, f.H, 90, 180);
  p->CloseFigure();
}

void OutlineDefer(GraphicsPath* p, const F& f) {
  FlowLine(p, f.L, f.T, f.MX, f.T);
  // The box is the whole frame, but only its right half is traced, from the middle of the top to
  // the middle of the bottom.
  FlowArc(p, f.L, f.T, f.W, f.H, 270, 180);
  FlowLine(p, f.MX, f.B, f.L, f.B);
  FlowLine(p, f.L, f.B, f.L, f.T);
  p->CloseFigure();
}

// The inscribed ellipse from its bottom round to its point at 30 degrees, then a tail out to
// the right side and along the bottom back to the middle.
void OutlineSequentialAccess(GraphicsPath* p, const F& f) {
  // 1 / k is the ellipse's radius in the direction of 30 degrees, which is also how GDI+ reads an
  // arc angle, so the tail begins where the arc ends. At 2000 x 1000 the radius is about 756, and
  // the point lies 654 right of and 377 below the centre.
  const double rx = (double)f.W / 2, ry = (double)f.H / 2, c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  const double k = std::sqrt(c * c / (rx * rx) + s * s / (ry * ry));
  const long long x = f.MX + TruncToLong(c / k), y = f.MY + TruncToLong(s / k);
  // 90 plus 300 is 390, which is 30 degrees again after a full turn.
  FlowArc(p, f.L, f.T, f.W, f.H, 90, 300);
  FlowLine(p, x, y, f.R, y);
  FlowLine(p, f.R, y, f.R, f.B);
  FlowLine(p, f.R, f.B, f.MX, f.B);
  p->CloseFigure();
}

void OutlineDisk(GraphicsPath* p, const F& f) {
  // The rims are ellipses 2a tall, 500 at a height of 2000. The outline takes the upper half of
  // the top one and the lower half of the bottom one; LinesDisk adds the missing front half.
  const long long a = f.H / 8;
  FlowArc(p, f.L, f.T, f.W, 2 * a, 180, 180);
  FlowLine(p, f.R, f.T + a, f.R, f.B - a);
  FlowArc(p, f.L, f.B - 2 * a, f.W, 2 * a, 0, 180);
  FlowLine(p, f.L, f.B - a, f.L, f.T + a);
  p->CloseFigure();
}

void OutlineDirectAccess(GraphicsPath* p, const F& f) {
  // The disk laid on its side: the outline has the outer halves of both ends, and
  // LinesDirectAccess adds the inner half of the right one.
  const long long a = f.W / 8;
  FlowLine(p, f.L + a, f.T, f.R - a, f.T);
  FlowArc(p, f.R - 2 * a, f.T, 2 * a, f.H, 270, 180);
  FlowLine(p, f.R - a, f.B, f.L + a, f.B);
  FlowArc(p, f.L, f.T, 2 * a, f.H, 90, 180);
  p->CloseFigure();
}

void OutlineShow(GraphicsPath* p, const F& f) {
  // Rounded on the right like the terminal, but running to a point at half height on the left.
  const long long b = f.W / 8;
  FlowLine(p, f.L + b, f.T, f.R - b, f.T);
  FlowArc(p, f.R - 2 * b, f.T, 2 * b, f.H, 270, 180);
  FlowLine(p, f.R - b, f.B, f.L + b, f.B);
  FlowLine(p, f.L + b, f.B, f.L, f.MY);
  FlowLine(p, f.L, f.MY, f.L + b, f.T);
  p->CloseFigure();
}

// ---- Lines over the outline, drawn with the pen only ----

using Gdiplus::Graphics;
using Gdiplus::Pen;

void DrawLine(Graphics* g, const Pen* pen, long long x1, long long y1, long long x2, long long y2) {
  g->DrawLine(pen, FlowRl(x1), FlowRl(y1), FlowRl(x2), FlowRl(y2));
}

void LinesPreDefine(Graphics* g, const Pen* pen, const F& f) {
  DrawLine(g, pen, f.L + f.W / 8, f.T, f.L + f.W / 8, f.B);
  DrawLine(g, pen, f.R - f.W / 8, f.T, f.R - f.W / 8, f.B);
}

void LinesStorageInside(Graphics* g, const Pen* pen, const F& f) {
  DrawLine(g, pen, f.L + f.W / 8, f.T, f.L + f.W / 8, f.B);
  DrawLine(g, pen, f.L, f.T + f.H / 5, f.R, f.T + f.H / 5);
}

void LinesMultiDocument(Graphics* g, const Pen* pen, const F& f) {
  // Must stay the same values as in OutlineMultiDocument. The two lines are the middle sheet's top
  // and right edges, which divide the band into two sheets.
  const long long b = f.W / 10, c = f.H / 10, e = 8 * c / 5;
  DrawLine(g, pen, f.L + 2 * b, f.T + c, f.R - b, f.T + c);
  DrawLine(g, pen, f.R - b, f.T + c, f.R - b, f.B - e - 2 * c);
}

// The diagonals through the centre to the ellipse's points at 45 degrees on its axes.
void LinesCollectJoint(Graphics* g, const Pen* pen, const F& f) {
  // Cosine and sine are scaled by their own half axes, so the ends lie on the ellipse even when
  // width and height differ. At 2000 x 2000 they are about 707 from the centre in each direction.
  const double cx = (double)f.L + (double)f.W / 2, cy = (double)f.T + (double)f.H / 2;
  const double dx = std::cos(kPi / 4) * (double)f.W / 2, dy = std::sin(kPi / 4) * (double)f.H / 2;
  g->DrawLine(pen, Rd(cx - dx), Rd(cy - dy), Rd(cx + dx), Rd(cy + dy));
  g->DrawLine(pen, Rd(cx - dx), Rd(cy + dy), Rd(cx + dx), Rd(cy - dy));
}

void LinesOr(Graphics* g, const Pen* pen, const F& f) {
  DrawLine(g, pen, f.MX, f.T, f.MX, f.B);
  DrawLine(g, pen, f.L, f.MY, f.R, f.MY);
}

void LinesCompositor(Graphics* g, const Pen* pen, const F& f) { DrawLine(g, pen, f.L, f.MY, f.R, f.MY); }

// The front rim of the top.
void LinesDisk(Graphics* g, const Pen* pen, const F& f) {
  // The same box as the top arc in OutlineDisk, swept through the other half; H / 8 has to change
  // in both together.
  g->DrawArc(pen, FlowRl(f.L), FlowRl(f.T), FlowRl(f.W), FlowRl(2 * (f.H / 8)), 0, 180);
}

// The rim of the right end.
void LinesDirectAccess(Graphics* g, const Pen* pen, const F& f) {
  // The same box as the right arc of OutlineDirectAccess, swept from the bottom through the left
  // side to the top.
  const long long a = f.W / 8;
  g->DrawArc(pen, FlowRl(f.R - 2 * a), FlowRl(f.T), FlowRl(2 * a), FlowRl(f.H), 90, 180);
}

// ---- The table ----

struct FlowChartRow {
  // The key matched against GetObjectType.
  int nType;
  // Starting size only, read by the constructors; drawing goes by the actual frame.
  int w, h;
  // Filled and stroked, so it should form closed figures.
  void (*pfnOutline)(GraphicsPath*, const F&);
  // Null for a symbol without inner lines.
  void (*pfnLines)(Graphics*, const Pen*, const F&);
};

// Several symbols share an outline and differ only in the lines, such as 2601, 2605 and 2606 on
// the rectangle. A change to a shared outline function therefore shows in all of them.
const FlowChartRow kSymbols[] = {
    {2601, 3000, 2000, OutlineRect, nullptr},
    {2602, 3000, 2000, OutlineRoundRect, nullptr},
    {2603, 3000, 2000, OutlineDiamond, nullptr},
    {2604, 3000, 2000, OutlineData, nullptr},
    {2605, 2000, 2000, OutlineRect, LinesPreDefine},
    {2606, 2000, 2000, OutlineRect, LinesStorageInside},
    {2607, 2000, 2000, OutlineDocument, nullptr},
    {2608, 2000, 2000, OutlineMultiDocument, LinesMultiDocument},
    {2609, 2000, 2000, OutlineTerminal, nullptr},
    {2610, 2000, 2000, OutlinePrepare, nullptr},
    {2611, 3000, 2000, OutlineInput, nullptr},
    {2612, 3000, 2000, OutlineManipulate, nullptr},
    {2613, 2000, 2000, OutlineEllipse, nullptr},
    {2614, 2000, 2000, OutlineConnectingSign, nullptr},
    {2615, 2000, 2000, OutlineCard, nullptr},
    {2616, 2000, 2000, OutlineDataStrape, nullptr},
    {2617, 2000, 2000, OutlineEllipse, LinesCollectJoint},
    {2618, 2000, 2000, OutlineEllipse, LinesOr},
    {2619, 2000, 2000, OutlineContrast, nullptr},
    {2620, 2000, 2000, OutlineDiamond, LinesCompositor},
    {2621, 2000, 2000, OutlineExtract, nullptr},
    {2622, 2000, 2000, OutlineUnite, nullptr},
    {2623, 2000, 2000, OutlineStockData, nullptr},
    {2624, 2000, 2000, OutlineDefer, nullptr},
    {2625, 2000, 1000, OutlineSequentialAccess, nullptr},
    {2626, 2000, 2000, OutlineDisk, LinesDisk},
    {2627, 2000, 2000, OutlineDirectAccess, LinesDirectAccess},
    {2628, 2000, 2000, OutlineShow, nullptr},
};

// Null for an unknown type. Drawing copes with that by falling back to a plain rectangle, but
// IMPLEMENT_FLOWCHART_SYMBOL does not test for it, so a row must exist before its class does.
const FlowChartRow* FindFlowChartRow(int nType) {
  for (const FlowChartRow& r : kSymbols)
    if (r.nType == nType) return &r;
  return nullptr;
}

}  // namespace

CDrawObject_FlowChart::CDrawObject_FlowChart(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_RectShapeObject(nPointCount, nWidth, nHeight) {}

// Returns 4 even when nothing is written, so a caller may pass a null pDest to ask for the count.
// pSource, if given, takes the place of the object's own points, and an index above 3 leaves pDest
// alone.
int CDrawObject_FlowChart::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (pDest == nullptr || p == nullptr || m_nPointCount < 4) return 4;
  // The order is left, top, right, bottom, and the FLOWCHART_POINT_ constants index into it. These
  // are midpoints of the frame's sides, not of the outline.
  POINT pts[4] = {MidPoint(p[0].x, p[0].y, p[3].x, p[3].y), MidPoint(p[0].x, p[0].y, p[1].x, p[1].y),
                  MidPoint(p[1].x, p[1].y, p[2].x, p[2].y), MidPoint(p[3].x, p[3].y, p[2].x, p[2].y)};
  // The document symbols take their bottom point on the wavy edge; the manual operation its
  // side points on its slanted sides.
  const F f(p);
  const int nType = GetObjectType();
  // The fraction approximates the wave's height at mid-width: 1870 in a frame 2000 high, where the
  // curve itself passes at about 1863.
  if (nType == FLOWCHART_TYPE_DOCUMENT) pts[FLOWCHART_POINT_BOTTOM].y = MakeFramePoint(0, f.T + f.H * 935 / 1000).y;
  // Here the middle of the frame falls right of the front sheet's own middle, where its edge is
  // higher: 1840 for a height of 2000.
  if (nType == FLOWCHART_TYPE_MUTIDOCUMENT) pts[FLOWCHART_POINT_BOTTOM].y = MakeFramePoint(0, f.T + f.H * 92 / 100).y;
  if (nType == FLOWCHART_TYPE_MANIPULATE) {
    pts[FLOWCHART_POINT_LEFT].x = MakeFramePoint(f.L + f.W / 6, 0).x;
    pts[FLOWCHART_POINT_RIGHT].x = MakeFramePoint(f.R - f.W / 6, 0).x;
  }
  if (nIndex < 0) {
    // A negative index asks for all of them, so pDest needs room for four points.
    std::copy(pts, pts + 4, pDest);
  } else if (nIndex < 4) {
    *pDest = pts[nIndex];
  }
  return 4;
}

// Appends to the path without clearing it, leaving the caller to supply an empty one if only this
// outline is wanted.
void CDrawObject_FlowChart::AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  if (pPath == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const F f(pPoints);
  if (!f.IsUsable()) return;
  const FlowChartRow* r = FindFlowChartRow(GetObjectType());
  (r != nullptr ? r->pfnOutline : OutlineRect)(pPath, f);
}

// The order matters: the fill goes first so that it cannot cover the inner half of the pen stroke,
// and the extra lines go last so that they show on top of the fill. Without a brush only the
// strokes are drawn; without a pen only the fill.
void CDrawObject_FlowChart::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const F f(pPoints);
  if (!f.IsUsable()) return;
  Gdiplus::GraphicsPath path;
  AddOutlineToPath(&path, pPoints);
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) pGraphics->FillPath(brush.Get(), &path);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  pGraphics->DrawPath(pen.Get(), &path);
  const FlowChartRow* r = FindFlowChartRow(GetObjectType());
  if (r != nullptr && r->pfnLines != nullptr) r->pfnLines(pGraphics, pen.Get(), f);
}

// Base must have a constructor taking point count, width and height. The classes generated here
// define only a default one, so a symbol derived from another symbol is written out by hand, as
// the multi-document is.
#define IMPLEMENT_FLOWCHART_SYMBOL(Name, Base, nType)                               \
  IMPLEMENT_DYNCREATE(Name, Base)                                                   \
  Name::Name() : Base(4, FindFlowChartRow(nType)->w, FindFlowChartRow(nType)->h) {} \
  int Name::GetObjectType() const { return nType; }

// Each number must match the table row meant for the class, as it selects both the starting size
// and the drawing.
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Process, CDrawObject_FlowChart, 2601)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Process_Select, CDrawObject_FlowChart, 2602)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Decision, CDrawObject_FlowChart, 2603)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Data, CDrawObject_FlowChart, 2604)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_PreDefine, CDrawObject_FlowChart, 2605)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_StorageInside, CDrawObject_FlowChart, 2606)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Document, CDrawObject_FlowChart, 2607)
// The multi-document symbol is built on the document symbol, at the same size.
IMPLEMENT_DYNCREATE(CDrawObject_FlowChart_MutiDocument, CDrawObject_FlowChart_Document)
CDrawObject_FlowChart_MutiDocument::CDrawObject_FlowChart_MutiDocument() = default;
// The starting size comes from row 2607 through the document's constructor, while this override
// makes drawing use row 2608 and GetPoints use the multi-document's bottom point.
int CDrawObject_FlowChart_MutiDocument::GetObjectType() const { return FLOWCHART_TYPE_MUTIDOCUMENT; }
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Terminal, CDrawObject_FlowChart, 2609)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Prepare, CDrawObject_FlowChart, 2610)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Input, CDrawObject_FlowChart, 2611)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Manipulate, CDrawObject_FlowChart, 2612)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Relation, CDrawObject_FlowChart, 2613)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_ConnectingSign, CDrawObject_FlowChart, 2614)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Card, CDrawObject_FlowChart, 2615)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_DataStrape, CDrawObject_FlowChart, 2616)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_CollectJoint, CDrawObject_FlowChart, 2617)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_OR, CDrawObject_FlowChart, 2618)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Contrast, CDrawObject_FlowChart, 2619)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Compositor, CDrawObject_FlowChart, 2620)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Extract, CDrawObject_FlowChart, 2621)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Unite, CDrawObject_FlowChart, 2622)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_StockData, CDrawObject_FlowChart, 2623)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Defer, CDrawObject_FlowChart, 2624)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_VisitMemory_Order, CDrawObject_FlowChart, 2625)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Disk, CDrawObject_FlowChart, 2626)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_VisitDisk_Direct, CDrawObject_FlowChart, 2627)
IMPLEMENT_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Show, CDrawObject_FlowChart, 2628)
