/*
 * Draws a spirit lamp, a spirit blowtorch and three flames from their frame's corner points, and
 * handles the extra fills and lines that some of them carry. The lamp and the torch build on the
 * beaker vessel and turn the frame into a set of stations that drawing, shading and region share.
 * Two flames get their painting, property pages and chunk from CApparatusBlaze and supply just the
 * zone shapes, while the third is a plain frame with fixed lines. Fills are painted before
 * strokes, and later fills cover earlier ones, so the drawing order shapes the picture.
 */
#include "objects/chemistry/burners.h"

#include <algorithm>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

// The last three name CDrawObject_Basic_RectShapeObject as their runtime base although their
// constructors go through CApparatusBlaze or CApparatusPlainFrame. Runtime type checks therefore
// step over those two classes.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Alcohol_Burner, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Alcohol_Blowtorch, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Blaze1, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Blaze2, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Blowtorch_Blaze, CDrawObject_Basic_RectShapeObject)

namespace {

// The wick's pages follow directly after the vessel's pages. Their order must match the list in
// GetPropertyPages, or a page would edit the wrong style.
enum : int { BURNER_PAGE_WICK_LINE = VESSEL_PAGE_COUNT, BURNER_PAGE_WICK_FILL };
// Default line colour shared by the zoned flames and the blowtorch flame.
constexpr DWORD kFlameOutline = 0xFFFF0000;

}  // namespace

// ---- Spirit lamp ----

CDrawObject_Chemistry_Alcohol_Burner::CDrawObject_Chemistry_Alcohol_Burner()
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, 1500, 1500), m_WickFill(ApparatusHatchFill(3, 0xFF000000)) {}

int CDrawObject_Chemistry_Alcohol_Burner::GetObjectType() const { return ObjectTypeId::Chemistry_Alcohol_Burner; }

int CDrawObject_Chemistry_Alcohol_Burner::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  // The list starts at n, the number of pages the vessel has just entered, so n must equal
  // VESSEL_PAGE_COUNT for the page numbers above to hold.
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyLine", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_WICK_LINE, IDS_APPARATUS_PAGE_WICK_FILL});
}

void CDrawObject_Chemistry_Alcohol_Burner::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == BURNER_PAGE_WICK_LINE)
    ApparatusLineToPage(m_WickLine, pPage);
  else if (nPageType == BURNER_PAGE_WICK_FILL)
    ApparatusFillToPage(m_WickFill, pPage);
  else
    CDrawObject_Chemistry_Beaker::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Chemistry_Alcohol_Burner::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == BURNER_PAGE_WICK_LINE)
    ApparatusLineFromPage(m_WickLine, pPage);
  else if (nPageType == BURNER_PAGE_WICK_FILL)
    ApparatusFillFromPage(m_WickFill, pPage);
  else
    return CDrawObject_Chemistry_Beaker::SetPropertyData(nPageType, pPage);
  // Reached for the two wick pages; other pages have already returned the vessel's result.
  return 1;
}

// One chunk holds both wick styles without a marker between them, so the line must be read before
// the fill, in the order SaveProperties writes them.
int CDrawObject_Chemistry_Alcohol_Burner::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != BURNER_CHUNK) return CDrawObject_Chemistry_Beaker::LoadProperty(pFile, nTag, nLength);
  m_WickLine.Read(pFile);
  m_WickFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Alcohol_Burner::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Beaker::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, BURNER_CHUNK, 0);
  m_WickLine.Write(pFile);
  m_WickFill.Write(pFile);
  chunk.EndChunk();
}

namespace {

// The lamp's stations: lengths in 400ths of the width (u) and 380ths of the height (v), each
// computed with one truncating division.
struct LampStations {
  // Stations run upwards from the foot, so the order matters. In a 400 by 380 frame at the origin
  // each part equals its number: d = 82, c = 132, foot = 19, M = 190, S = 140, C = 105, N = 28, P
  // = 22, and dome = 22. The neck's width n is 400 - 264 - 14 - 32 = 90. Because parts are
  // truncated singly, adding them up can differ by a few pixels from one combined division.
  explicit LampStations(const POINT* p) : f(p) {
    d = u(82), c = u(132), g = u(7), s = u(16), r = u(9);
    foot = v(19);
    M = f.B - v(19) - v(171);
    S = M - v(50);
    C = S - v(35);
    N = C - v(77);
    P = N - v(6);
    dome = P - f.T;
    n = f.W - 2 * c - 2 * g - 2 * s;
  }
  int u(int k) const { return ApparatusPart(f.W, k, 400); }
  int v(int k) const { return ApparatusPart(f.H, k, 380); }
  ApparatusFrame f;
  int d, c, g, s, r, foot, M, S, C, N, P, dome, n;
};

// The body's two side curves from the shoulder down to the foot, each closed by its chord.
void LampAddSides(Gdiplus::GraphicsPath& path, const LampStations& k) {
  const ApparatusFrame& f = k.f;
  ApparatusAddBezier(path, {f.L + k.c, k.S}, {f.L, k.M}, {f.L, k.M}, {f.L + k.d, f.B - k.foot});
  path.CloseFigure();
  ApparatusAddBezier(path, {f.R - k.c, k.S}, {f.R, k.M}, {f.R, k.M}, {f.R - k.d, f.B - k.foot});
  path.CloseFigure();
}

}  // namespace

// The region is the lamp's body: a trapezoid from shoulder to foot, plus the two side bulges whose
// chords are the trapezoid's slanted edges. Neck, dome and foot band stay outside it.
void CDrawObject_Chemistry_Alcohol_Burner::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const LampStations k(pPoints);
  const ApparatusFrame& f = k.f;
  ApparatusPolygonRgn(pRgn, {{f.L + k.c, k.S}, {f.R - k.c, k.S}, {f.R - k.d, f.B - k.foot}, {f.L + k.d, f.B - k.foot}});
  Gdiplus::GraphicsPath sides(Gdiplus::FillModeWinding);
  LampAddSides(sides, k);
  ApparatusCombinePath(pRgn, sides, RGN_OR);
}

void CDrawObject_Chemistry_Alcohol_Burner::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  const LampStations k(pPoints);
  const ApparatusFrame& f = k.f;
  // xn and xn2 are the neck's walls, moved in from the frame by c, g and s. For a width of 400
  // they are 155 and 245, exactly n apart.
  const int L = f.L, R = f.R, B = f.B, yFoot = B - k.foot, xn = L + k.c + k.g + k.s, xn2 = R - k.c - k.g - k.s;
  // The body: the foot band with its rounded ends, and the glass from the foot up the sides,
  // the neck and over the dome, filled with the background (over the fuel).
  CStyleBrush brush(m_FillStyle);
  // Without a fill brush the body is skipped, but wick and outline are still drawn.
  if (brush.Get() != nullptr) {
    Gdiplus::GraphicsPath body(Gdiplus::FillModeWinding);
    ApparatusAddBezier(body, {L + k.d, yFoot}, {L + k.d - k.r, yFoot}, {L + k.d - k.r, B}, {L + k.d, B});
    body.AddLine(L + k.d, B, R - k.d, B);
    ApparatusAddBezier(body, {R - k.d, B}, {R - k.d + k.r, B}, {R - k.d + k.r, yFoot}, {R - k.d, yFoot});
    body.CloseFigure();
    body.StartFigure();
    ApparatusAddBezier(body, {L + k.d, yFoot}, {L, k.M}, {L, k.M}, {L + k.c, k.S});
    body.AddLine(L + k.c, k.S, xn, k.N);
    body.AddLine(xn, k.N, xn, k.P);
    // Control points a third of the dome's height above the frame bring the curve's top to the
    // frame's edge: with ends at 22 and controls at -7 it peaks at 22 / 4 - 21 / 4, about 0.
    const int yc = f.T - k.dome / 3;
    ApparatusAddBezier(body, {xn, k.P}, {xn, yc}, {xn2, yc}, {xn2, k.P});
    body.AddLine(xn2, k.P, xn2, k.N);
    body.AddLine(xn2, k.N, R - k.c, k.S);
    ApparatusAddBezier(body, {R - k.c, k.S}, {R, k.M}, {R, k.M}, {R - k.d, yFoot});
    body.CloseFigure();
    ApparatusFillPath(pGraphics, brush, body);
  }
  // The wick: from the holder down the neck, swinging through the body to the foot level.
  {
    // Rw is the wick's thickness, A its top and Z the level from which it swings sideways, over
    // the height U. In the 400 by 380 frame Rw = 20, b0 = 210, A = 85, U = 171 and Z = 189, so the
    // lower end at Z + U = 360 lies just above the foot line at 361.
    const int Rw = f.W / 20, b0 = L + f.W / 2 + Rw / 2, A = k.N + 3 * k.v(77) / 4, U = k.v(171);
    const int Z = A + k.v(77) / 4 + k.v(35) + k.v(50), c = k.c;
    const int y24 = Z + 7 * (2 * U / 5) / 8;
    Gdiplus::GraphicsPath wick;
    // A start point and ten cubic segments of three points each, 31 in all: down one side of the
    // wick and back up the other. Points can be added or removed only in threes. The last point
    // repeats the first, so closing the figure adds no edge.
    ApparatusAddBeziers(wick, {{b0, A},
                               {b0, Z + U / 4},
                               {b0 + c / 5, Z + U / 4},
                               {b0 + 2 * c / 5, Z + U / 3},
                               {b0 + 3 * c / 5, Z + U / 2},
                               {b0 - 3 * c / 5, Z + 2 * U / 3},
                               {b0 - 3 * c / 5, Z + 2 * U / 3},
                               {b0 - 4 * c / 5, Z + 3 * U / 4},
                               {b0 + 3 * c / 5, Z + 4 * U / 5},
                               {b0 + 3 * c / 5, Z + 5 * U / 6},
                               {b0 + 3 * c / 5, Z + 5 * U / 6},
                               {b0 + 4 * c / 5, Z + 5 * U / 6},
                               {b0 + 4 * c / 5, Z + 9 * U / 10},
                               {b0 + 4 * c / 5, Z + 19 * U / 20},
                               {b0 + 4 * c / 5 - Rw, Z + U},
                               {b0 + 4 * c / 5 - Rw, Z + U},
                               {b0 + 4 * c / 5 - 2 * Rw, Z + U},
                               {b0 + 4 * c / 5 - Rw / 2, Z + 19 * U / 20},
                               {b0 + 4 * c / 5 - 2 * Rw, Z + 9 * U / 10},
                               {b0 + 4 * c / 5 - 2 * Rw, Z + 9 * U / 10},
                               {b0 - 3 * c / 5 - 3 * Rw / 2, Z + 4 * U / 5},
                               {b0 - 3 * c / 5 - 3 * Rw / 2, Z + 2 * U / 3},
                               {b0 - 3 * c / 5 - 3 * Rw / 2, Z + 3 * U / 5},
                               {b0 + 3 * c / 5 - 3 * Rw / 2, Z + U / 2},
                               {b0 + 3 * c / 5 - 5 * Rw / 2, y24},
                               {b0 + c / 5 - 2 * Rw, y24},
                               {b0 - 9 * Rw / 10, A + Rw / 10},
                               {b0 - 4 * Rw / 5, A + Rw / 10},
                               {b0 - 4 * Rw / 5, A + Rw / 10},
                               {b0, A},
                               {b0, A}});
    wick.CloseFigure();
    CStyleBrush wickFill(m_WickFill);
    ApparatusFillPath(pGraphics, wickFill, wick);
    CStylePen wickLine(m_WickLine, GetEngineObject());
    CApparatusPen(pGraphics, wickLine).Path(wick);
  }
  // The outline goes over the body and the wick. A pen that is not valid ends the method here,
  // with the fills already painted.
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  if (!pen.IsValid()) return;
  pen.Bezier({L + k.c, k.S}, {L, k.M}, {L, k.M}, {L + k.d, yFoot});
  pen.Bezier({R - k.c, k.S}, {R, k.M}, {R, k.M}, {R - k.d, yFoot});
  // A negative sweep runs anticlockwise: from the top over the left to the bottom here, and from
  // the bottom over the right to the top for the other end. The round ends thus face outwards.
  pen.Arc(L + k.d - k.r, yFoot, 2 * k.r, k.foot, 270, -180);
  pen.Line(L + k.d, B, R - k.d, B);
  pen.Arc(R - k.d - k.r, yFoot, 2 * k.r, k.foot, 90, -180);
  pen.Line(R - k.d, yFoot, L + k.d, yFoot);
  pen.Line(L + k.c, k.S, R - k.c, k.S);
  // The same heights as k.C and k.N, 105 and 28 in the 400 by 380 frame; the collar lies between S
  // and yC, the neck above it.
  const int yC = k.S - k.v(35), yN = yC - k.v(77);
  pen.Lines({{R - k.c, k.S}, {R - k.c - k.g, yC}, {L + k.c + k.g, yC}, {L + k.c, k.S}});
  pen.Lines({{L + k.c + k.g, yC}, {xn, yN}, {xn2, yN}, {R - k.c - k.g, yC}});
  // The wick tube, a U hanging from the neck's top.
  const int xt = xn + k.n / 4, yt = yN + k.v(77) / 2, yt2 = yt + k.v(77) / 3;
  pen.Line(xt, yN, xt, yt);
  pen.Bezier({xt, yt}, {xt, yt2}, {xt + k.n / 2, yt2}, {xt + k.n / 2, yt});
  pen.Line(xt + k.n / 2, yt, xt + k.n / 2, yN);
  // The holder plate and the dome over it.
  const int yP = yN - k.v(6);
  pen.Lines({{xn, yN}, {xn, yP}, {xn + k.n, yP}, {xn + k.n, yN}});
  // The ellipse is twice the dome's height and its upper half is drawn, so it stands on the plate
  // and touches the frame's top.
  pen.Arc(xn, yP - k.dome, k.n, 2 * k.dome, 0, -180);
}

void CDrawObject_Chemistry_Alcohol_Burner::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  const LampStations k(pPoints);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  // A short curve inside the right shoulder, ending at the height M. In the 400 by 380 frame it
  // goes from (268, 150) to (334, 190).
  const int x = k.f.R - k.c, y = k.M - 4 * k.v(50) / 5, x2 = x + 3 * k.c / 6;
  CApparatusPen(pGraphics, style).Bezier({x, y}, {x, y}, {x2, y + 3 * k.v(50) / 5}, {x2, k.M});
}

// ---- Spirit blowtorch ----

CDrawObject_Chemistry_Alcohol_Blowtorch::CDrawObject_Chemistry_Alcohol_Blowtorch()
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, 1800, 3000) {}

int CDrawObject_Chemistry_Alcohol_Blowtorch::GetObjectType() const { return ObjectTypeId::Chemistry_Alcohol_Blowtorch; }

namespace {

// The blowtorch's stations: lengths in 249ths of the width (p) and 386ths of the height (q).
struct TorchStations {
  // Splits the width into t, g, m, g and t, and the height upwards from the base. In a 249 by 386
  // frame at the origin: g = 10, m = 47, t = 91, Yd = 246, Yc = 219, Yb = 113, X = 54 and X2 =
  // 101. T is the tube's lower end, here 169; the frame's top is f.T.
  explicit TorchStations(const POINT* pts) : f(pts) {
    g = p(10);
    m = p(47);
    t = (f.W - 2 * g - m) / 2;
    Yd = f.B - q(140);
    Yc = Yd - q(27);
    Yb = Yc - q(106);
    T = f.T + q(169);
    X = f.L + t + g - m;
    X2 = f.L + t + g;
  }
  int p(int k) const { return ApparatusPart(f.W, k, 249); }
  int q(int k) const { return ApparatusPart(f.H, k, 386); }
  ApparatusFrame f;
  int g, m, t, Yd, Yc, Yb, T, X, X2;
};

// The base dome's two side curves, each closed by its chord.
void TorchAddDomeSides(Gdiplus::GraphicsPath& path, const TorchStations& k) {
  const ApparatusFrame& f = k.f;
  const int yc = f.B - k.q(140) / 2;
  ApparatusAddBezier(path, {f.L + k.t, k.Yd}, {f.L + k.t - k.t / 2, k.Yd}, {f.L, yc}, {f.L, f.B});
  path.CloseFigure();
  ApparatusAddBezier(path, {f.R - k.t, k.Yd}, {f.R - k.t + k.t / 2, k.Yd}, {f.R, yc}, {f.R, f.B});
  path.CloseFigure();
}

}  // namespace

// Covers the base dome alone: a trapezoid from the plate's underside to the bottom edge, joined
// with the two bulges outside its slanted edges. Tube, block and curl are not included.
void CDrawObject_Chemistry_Alcohol_Blowtorch::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const TorchStations k(pPoints);
  const ApparatusFrame& f = k.f;
  ApparatusPolygonRgn(pRgn, {{f.L + k.t, k.Yd}, {f.L, f.B}, {f.R, f.B}, {f.R - k.t, k.Yd}});
  Gdiplus::GraphicsPath sides(Gdiplus::FillModeWinding);
  TorchAddDomeSides(sides, k);
  ApparatusCombinePath(pRgn, sides, RGN_OR);
}

void CDrawObject_Chemistry_Alcohol_Blowtorch::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  const TorchStations k(pPoints);
  const ApparatusFrame& f = k.f;
  const int x0 = f.L, y0 = f.T, W = f.W, B = f.B, X = k.X, X2 = k.X2, m = k.m, g = k.g, t = k.t;
  // The tube with the valve knob on its left.
  const int h169 = k.q(169), kk = m / 12, j = m / 6;
  // Knob heights are fractions of the tube's length. For 169 they are ya = 135, yb = 130, yc = 163
  // and ye = 168; with kk = 3 and j = 7 the knob spans x 41 to 47, beside the tube's left wall at
  // 54.
  const int ya = y0 + 5 * h169 / 6 - h169 / 30, yb = ya - h169 / 30;
  const int yc = y0 + 5 * h169 / 6 + h169 / 6 - h169 / 30, ye = y0 + h169 / 6 + 5 * h169 / 6;
  // Tube and knob are one polygon that returns to its first corner and then goes on down the left
  // wall to the knob. Some edges are therefore traced twice, which does not show in the stroke.
  const std::vector<POINT> tube = {{X, y0},
                                   {X2, y0},
                                   {X2, k.T},
                                   {X, k.T},
                                   {X, y0},
                                   {X, ya},
                                   {X - j - kk, ya},
                                   {X - j, ya},
                                   {X - j, yb},
                                   {X - j - kk, yb},
                                   {X - j - kk, ya},
                                   {X - j - 2 * kk, ya},
                                   {X - j - 2 * kk, yc},
                                   {X - j, yc},
                                   {X - j - kk, yc},
                                   {X - j - kk, ye},
                                   {X - j, ye},
                                   {X - j, yc},
                                   {X, yc}};
  const int xc2 = x0 + t + 2 * g + m;
  const std::vector<POINT> block = {{X2, k.Yb}, {X2 + m, k.Yb}, {X2 + m, k.Yc}, {X2, k.Yc}};
  const int h140 = k.q(140), yd = B - h140 / 2;
  // The dome stays open along its top, where the plate's lower edge will be drawn. For filling, a
  // copy is closed further down.
  Gdiplus::GraphicsPath dome;
  ApparatusAddBezier(dome, {x0 + t, k.Yd}, {x0 + t - t / 2, k.Yd}, {x0, yd}, {x0, B});
  dome.AddLine(x0, B, x0 + W, B);
  ApparatusAddBezier(dome, {x0 + W, B}, {x0 + W, yd}, {x0 + W - t + t / 2, k.Yd}, {x0 + W - t, k.Yd});
  // The curl starts on the right flank of the dome, at (199, 264) in the 249 by 386 frame, rises
  // and comes back to end at (208, 275). Its four points serve both the fill and the stroke, which
  // keeps the two in line.
  const int cx = f.R - 5 * t / 9, cy = B - 7 * h140 / 8;
  const POINT curl[4] = {
      {cx, cy}, {cx + t / 4, cy - h140 / 2}, {cx + 2 * t / 3, cy - h140 / 4}, {cx + t / 10, cy + h140 / 12}};
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) {
    // All parts go into one path and are painted in one go. Winding mode matters because the curl
    // overlaps the dome; in alternate mode shared areas can turn into holes.
    Gdiplus::GraphicsPath all(Gdiplus::FillModeWinding);
    std::vector<Gdiplus::Point> pts;
    for (const POINT& p : tube) pts.emplace_back((INT)p.x, (INT)p.y);
    all.AddPolygon(pts.data(), (INT)pts.size());
    all.AddRectangle(Gdiplus::Rect(X2, k.Yb, m, k.Yc - k.Yb));
    all.AddRectangle(Gdiplus::Rect(x0 + t, k.Yc, 2 * g + m, k.Yd - k.Yc));
    // FALSE keeps the dome from being joined to the rectangle before it, and CloseFigure then adds
    // its straight top edge.
    all.AddPath(&dome, FALSE);
    all.CloseFigure();
    all.StartFigure();
    ApparatusAddBezier(all, curl[0], curl[1], curl[2], curl[3]);
    ApparatusFillPath(pGraphics, brush, all);
  }
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Polygon(tube);
  pen.Polygon(block);
  // The tab hangs from the plate's top edge over three quarters of the plate's height, from 219 to
  // 239 in the example frame. It belongs to the plate's polygon, which runs back along the top
  // edge to reach it.
  const int tab = k.Yc + 3 * k.q(27) / 4;
  pen.Polygon({{x0 + t, k.Yc},
               {xc2, k.Yc},
               {xc2, k.Yd},
               {x0 + t, k.Yd},
               {x0 + t, k.Yc},
               {x0 + t + g - g / 2 + m, k.Yc},
               {x0 + t + g - g / 2 + m, tab},
               {x0 + t + g + g / 4 + m, tab},
               {x0 + t + g + g / 4 + m, k.Yc}});
  pen.Path(dome);
  pen.Bezier(curl[0], curl[1], curl[2], curl[3]);
}

// Four strokes: beside the right walls of tube and block, along the dome's right shoulder and just
// above the bottom edge. They are a fraction of m or t inside the outline; in the 249 by 386 frame
// the tube's line is at x = 90, with the wall at 101.
void CDrawObject_Chemistry_Alcohol_Blowtorch::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  const TorchStations k(pPoints);
  const ApparatusFrame& f = k.f;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  const int h169 = k.q(169), h106 = k.q(106), h140 = k.q(140), t = k.t;
  pen.Line(k.X2 - k.m / 4, f.T + h169 / 10, k.X2 - k.m / 4, f.T + h169 / 10 + 8 * h169 / 10);
  const int yBlock = k.Yc - 9 * h106 / 10;
  pen.Line(k.X2 + 3 * k.m / 4, yBlock, k.X2 + 3 * k.m / 4, yBlock + 8 * h106 / 10);
  const int y = f.B - 11 * h140 / 12, x2 = f.R - 2 * t / 10;
  pen.Bezier({f.R - t, y}, {f.R - t + t / 4, y}, {x2, f.B - h140 / 2}, {x2, f.B - 2 * h140 / 10});
  pen.Line(f.L + f.W / 8, f.B - t / 8, f.R - f.W / 8, f.B - t / 8);
}

// ---- Flames ----

CApparatusBlaze::CApparatusBlaze(int nZones, WORD nChunk, std::initializer_list<UINT> captions)
    : CDrawObject_Basic_RectShapeObject(4, 600, 900), m_nZones(std::min(nZones, (int)MAX_ZONES)), m_nChunk(nChunk) {
  // The loop covers the whole array, including entries beyond m_nZones, so no fill is left without
  // a value.
  for (tagFillStyle& f : m_ZoneFills) f = ApparatusSolidFill(0xFFFFFFFF);
  // Copies no more captions than there are zones. A derived class should pass one for each zone,
  // since a shorter list leaves the remaining entries unset.
  std::copy_n(captions.begin(), std::min((int)captions.size(), m_nZones), m_arrCaptions);
  m_LineStyle.m_crColor = kFlameOutline;
}

// Builds the list in steps, handing the running count n to the next call. The order is outline,
// zones, rotation: pages 0, 1 to 3 and 4 with three zones, or 0, 1 to 5 and 6 with five.
int CApparatusBlaze::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  int n = ApparatusPageList(ppPages, pCaptionIds, 0, {"CPropertyLine"}, {IDS_APPARATUS_PAGE_OUTLINE});
  for (int i = 0; i < m_nZones; ++i)
    n = ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyFill"}, {m_arrCaptions[i]});
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyRotate"}, {IDS_PROPERTY_PAGE_ROTATE});
}

// Translates the positions of this page list into the numbers CGeometryObject knows, as the
// rotation page moves with the number of zones. Zone pages count from 1, the fills from 0. Other
// numbers leave pPage untouched.
void CApparatusBlaze::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0)
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  else if (nPageType >= 1 && nPageType <= m_nZones)
    ApparatusFillToPage(m_ZoneFills[nPageType - 1], pPage);
  else if (nPageType == m_nZones + 1)
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
}

int CApparatusBlaze::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPageType >= 1 && nPageType <= m_nZones)
    ApparatusFillFromPage(m_ZoneFills[nPageType - 1], pPage);
  else if (nPageType == m_nZones + 1)
    return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  // Zone pages end here, and so do page numbers that match nothing; both report 1.
  return 1;
}

// Tags other than its own give 0 and are not offered to a base class. The chunk stores no zone
// count, so a tag must stay tied to one number of zones, and the fills are read in the order they
// were saved.
int CApparatusBlaze::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != m_nChunk) return 0;
  for (int i = 0; i < m_nZones; ++i) m_ZoneFills[i].Read(pFile);
  return 1;
}

void CApparatusBlaze::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, m_nChunk, 0);
  for (int i = 0; i < m_nZones; ++i) m_ZoneFills[i].Write(pFile);
  chunk.EndChunk();
}

// Paints in two passes. Fills go from zone 0 upwards, so an inner zone covers the part of the
// outer one beneath it. The outlines follow once all fills are down, because a later fill would
// otherwise hide them; the paths are kept in the array for that.
void CApparatusBlaze::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  Gdiplus::GraphicsPath zones[MAX_ZONES];
  for (int i = 0; i < m_nZones; ++i) {
    AddZone(zones[i], i, pPoints);
    CStyleBrush brush(m_ZoneFills[i]);
    ApparatusFillPath(pGraphics, brush, zones[i]);
  }
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  for (int i = 0; i < m_nZones; ++i) pen.Path(zones[i]);
}

CRect& CApparatusBlaze::GetDrawBounds(CRect& rc) const {
  CDrawObject_Basic_RectShapeObject::GetDrawBounds(rc);
  return ApparatusGrowBounds(*this, rc, 1, 3);
}

namespace {

// A flame's zone: from its start down to the bottom centre and up to its end, two cubic
// segments. Each coordinate is a fraction of the frame's width or height, or the sum of two
// (n1 x v / d1 + n2 x v / d2, each division truncated on its own, as "W - W/5").
struct FlameCoord {
  // The second fraction defaults to 0 / 1 and then adds nothing. It lets a right-hand point be
  // written as the width minus its left-hand partner: at 100 wide, 22 / 48 gives 45 and 1 / 1 - 22
  // / 48 gives 55, an exact mirror, where 26 / 48 would give 54.
  int n1, d1, n2 = 0, d2 = 1;
  int Of(int v) const { return ApparatusPart(v, n1, d1) + ApparatusPart(v, n2, d2); }
};
struct FlamePoint {
  FlameCoord x, y;
};
// Start, the first segment's controls, the second's, and the end.
struct FlameZone {
  FlamePoint pts[6];
};

void FlameAddZone(Gdiplus::GraphicsPath& path, const FlameZone& z, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  auto at = [&](int i) { return POINT{f.L + z.pts[i].x.Of(f.W), f.T + z.pts[i].y.Of(f.H)}; };
  const POINT bottom{f.L + f.W / 2, f.T + f.H};
  // Seven points make two cubic segments joined at the bottom centre, which all zones share.
  // Closing the figure adds a straight top edge when start and end differ, and nothing when both
  // are the same tip.
  ApparatusAddBeziers(path, {at(0), at(1), at(2), bottom, at(3), at(4), at(5)});
  path.CloseFigure();
}

}  // namespace

CDrawObject_Chemistry_Blaze1::CDrawObject_Chemistry_Blaze1()
    : CApparatusBlaze(3, BLAZE1_CHUNK,
                      {IDS_APPARATUS_PAGE_OUTER, IDS_APPARATUS_PAGE_MIDDLE, IDS_APPARATUS_PAGE_INNER}) {}

int CDrawObject_Chemistry_Blaze1::GetObjectType() const { return ObjectTypeId::Chemistry_Blaze1; }

void CDrawObject_Chemistry_Blaze1::AddZone(Gdiplus::GraphicsPath& path, int i, const POINT* pPoints) const {
  // Outer, middle and inner zone.
  static const FlameZone kZones[3] = {
      {{{{1, 2}, {0, 1}},
        {{1, 3}, {0, 1}},
        {{-1, 3}, {1, 1}},
        {{1, 1, 1, 3}, {1, 1}},
        {{1, 2}, {0, 1}},
        {{1, 2}, {0, 1}}}},
      {{{{1, 2}, {5, 10}},
        {{1, 3}, {5, 10}},
        {{1, 5}, {1, 1}},
        {{1, 1, -1, 5}, {1, 1}},
        {{1, 2}, {5, 10}},
        {{1, 2}, {5, 10}}}},
      {{{{1, 2}, {8, 10}},
        {{22, 48}, {8, 10}},
        {{8, 24}, {1, 1}},
        {{1, 1, -8, 24}, {1, 1}},
        {{1, 1, -22, 48}, {8, 10}},
        {{1, 2}, {8, 10}}}},
  };
  // The zone order has to match the captions in the constructor, since fills and pages use the
  // same index. The tips lie at 0, 5 / 10 and 8 / 10 of the height, so at 900 high they are at 0,
  // 450 and 720. An index out of range leaves the path empty.
  if (i >= 0 && i < 3) FlameAddZone(path, kZones[i], pPoints);
}

CDrawObject_Chemistry_Blaze2::CDrawObject_Chemistry_Blaze2()
    : CApparatusBlaze(5, BLAZE2_CHUNK,
                      {IDS_APPARATUS_PAGE_OUTERMOST, IDS_APPARATUS_PAGE_NEXT_OUTER, IDS_APPARATUS_PAGE_OUTER,
                       IDS_APPARATUS_PAGE_MIDDLE, IDS_APPARATUS_PAGE_INNER}) {}

int CDrawObject_Chemistry_Blaze2::GetObjectType() const { return ObjectTypeId::Chemistry_Blaze2; }

void CDrawObject_Chemistry_Blaze2::AddZone(Gdiplus::GraphicsPath& path, int i, const POINT* pPoints) const {
  // The two outer zones run from a left tip down and up to a right tip; the inner three have
  // one tip.
  static const FlameZone kZones[5] = {
      {{{{0, 1}, {0, 1}},
        {{2, 3}, {0, 1}},
        {{-1, 10}, {1, 1}},
        {{1, 1, 1, 10}, {1, 1}},
        {{1, 3}, {0, 1}},
        {{1, 1}, {0, 1}}}},
      {{{{1, 4}, {0, 1}},
        {{1, 2}, {0, 1}},
        {{1, 4, -1, 10}, {1, 1}},
        {{3, 4, 1, 10}, {1, 1}},
        {{1, 2}, {0, 1}},
        {{3, 4}, {0, 1}}}},
      {{{{1, 2}, {2, 10}},
        {{11, 24}, {2, 10}},
        {{1, 4}, {1, 1}},
        {{3, 4}, {1, 1}},
        {{1, 1, -11, 24}, {2, 10}},
        {{1, 2}, {2, 10}}}},
      {{{{1, 2}, {7, 10}},
        {{11, 24}, {7, 10}},
        {{1, 3}, {1, 1}},
        {{2, 3}, {1, 1}},
        {{1, 1, -23, 48}, {7, 10}},
        {{1, 2}, {7, 10}}}},
      {{{{1, 2}, {8, 9}},
        {{23, 48}, {8, 9}},
        {{11, 24}, {1, 1}},
        {{1, 1, -11, 24}, {1, 1}},
        {{1, 2}, {8, 9}},
        {{1, 2}, {8, 9}}}},
  };
  // At a height of 900 the zones start at 0, 0, 180, 630 and 800. The first two begin and end at
  // different points, so their closing edge runs along the frame's top, over the full width and
  // over its middle half.
  if (i >= 0 && i < 5) FlameAddZone(path, kZones[i], pPoints);
}

CDrawObject_Chemistry_Blowtorch_Blaze::CDrawObject_Chemistry_Blowtorch_Blaze() : CApparatusPlainFrame(4, 600, 900) {
  m_FillStyle = ApparatusSolidFill(0xFFFFFFFF);
  m_LineStyle.m_crColor = kFlameOutline;
}

int CDrawObject_Chemistry_Blowtorch_Blaze::GetObjectType() const { return ObjectTypeId::Chemistry_Blowtorch_Blaze; }

// Needs four points, since the heights of the right and lower corners are taken from points 1 and
// 3 directly. The flame is a funnel with its wide end at the top.
void CDrawObject_Chemistry_Blowtorch_Blaze::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const ApparatusFrame f(pPoints);
  const int x0 = f.L, y0 = f.T, x1 = f.R, y1 = pPoints[1].y, y3 = pPoints[3].y, W = f.W, H = f.H;
  // e is how far the sides come in by the lower end. For W = 160, d = 80 and e = 60, so the flame
  // narrows from 160 to 40 pixels.
  const int d = W / 2, e = 3 * d / 4;
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPolygon(pGraphics, brush, {{x0, y0}, {x0 + e, y3}, {x1 - e, y3}, {x1, y1}});
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // The two slanted sides and the centre line are stroked, but not the upper and lower edges, so
  // the flame looks open at both ends.
  pen.Line(x0, y0, x0 + e, y3);
  pen.Line(x0 + d, y0, x0 + d, y3);
  pen.Line(x1, y1, x1 - e, y3);
  // Streaks inside the funnel, leaning towards the centre line as they descend. For W = 160 and H
  // = 240 this one runs from (40, 120) to (70, 228), and its partner from (120, 120) to (90, 228).
  pen.Line(x0 + W / 4, y0 + H / 2, x0 + 7 * d / 8, y3 - H / 20);
  pen.Line(x1 - W / 4, y0 + H / 2, x1 - 7 * d / 8, y3 - H / 20);
  pen.Line(x0 + W / 7, y0, x0 + 7 * (W / 3) / 8, y3 - 3 * H / 5);
  pen.Line(x1 - W / 7, y0, x1 - 7 * (W / 3) / 8, y3 - 3 * H / 5);
  pen.Line(x0 + W / 3, y0 + H / 10, x0 + 7 * d / 8, y3 - H / 3);
  pen.Line(x1 - W / 3, y0 + H / 10, x1 - 7 * d / 8, y3 - H / 5);
}

CRect& CDrawObject_Chemistry_Blowtorch_Blaze::GetDrawBounds(CRect& rc) const {
  CApparatusPlainFrame::GetDrawBounds(rc);
  return ApparatusGrowBounds(*this, rc, 1, 10);
}
