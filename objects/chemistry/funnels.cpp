/*
 * Draws four laboratory funnels as line art on the vessel base class: a plain one, a long-neck one
 * and two separatory ones. The drawn measures are whole-number fractions of the frame width, so a
 * taller frame only lengthens the stem. Outline, highlights and region are computed afresh from
 * the points passed in, so a fraction changed in one method has to change in the others that
 * repeat it. The separatory kinds build their glass from seven points filled in by BodyCurves,
 * mirror them for the right side, and add a tap and an optional stopper whose settings pass
 * through property pages and one saved chunk.
 */
#include "objects/chemistry/funnels.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

// MFC creates these objects through their runtime class with the default constructor, so a class
// listed here must keep one; in this file it also sets the starting size.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Tundish, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Tundish_Matrass, CDrawObject_Chemistry_Tundish)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Tundish_Division, CDrawObject_Chemistry_Tundish)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Tundish_Cone, CDrawObject_Chemistry_Tundish_Division)

namespace {

// GDI+ links a line added to an open figure to the point before it, so callers must add their
// segments in order around the shape.
void FunnelLine(Gdiplus::GraphicsPath& path, POINT a, POINT b) {
  path.AddLine((Gdiplus::REAL)a.x, (Gdiplus::REAL)a.y, (Gdiplus::REAL)b.x, (Gdiplus::REAL)b.y);
}

// Reflects a point about the frame's vertical middle without division, so no rounding creeps in:
// with L = 0 and R = 1000, x = 409 becomes 591, and a second reflection gives 409 again.
POINT FunnelMirror(const ApparatusFrame& f, POINT p) { return POINT{f.L + f.R - p.x, p.y}; }

}  // namespace

// ---- Funnel ----

CDrawObject_Chemistry_Tundish::CDrawObject_Chemistry_Tundish() : CDrawObject_Chemistry_Tundish(1500, 3000) {}

CDrawObject_Chemistry_Tundish::CDrawObject_Chemistry_Tundish(int nWidth, int nHeight)
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, nWidth, nHeight) {
  // Puts the level handle on the middle axis a fifth of the way down. At 1500 by 3000 that is
  // (750, 600), inside the cone, which ends at 1028. The work copy is set too, so that both arrays
  // start out equal.
  m_pPoints[VESSEL_LEVEL_POINT] = POINT{nWidth / 2, nHeight / 5};
  m_pWorkPoints[VESSEL_LEVEL_POINT] = m_pPoints[VESSEL_LEVEL_POINT];
}

int CDrawObject_Chemistry_Tundish::GetObjectType() const { return ObjectTypeId::Chemistry_Tundish; }

// With width equal to height, the cone takes 61/89 of the width and the slanted tip about a ninth,
// which still leaves about a fifth for the straight stem.
double CDrawObject_Chemistry_Tundish::GetMaxAspectRatio() const { return 1.0; }

void CDrawObject_Chemistry_Tundish::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W;
  // g is the inset of each stem wall, h the cone's height and s the stem's width. For W = 1500
  // they are 666, 1028 and 168. Taking s as the remainder makes the two walls and the gap add up
  // to W exactly, whatever g was rounded to.
  const int g = 4 * W / 9, h = 61 * W / 89, s = W - 2 * g;
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L, T, R, T);
  pen.Line(R, T, R - g, T + h);
  pen.Line(L, T, L + g, T + h);
  pen.Line(L + g, T + h, L + g, B);
  // The right wall stops s above the bottom while the left one reaches it, so the tip is cut at 45
  // degrees.
  pen.Line(R - g, T + h, R - g, B - s);
  pen.Line(R - g, B - s, L + g, B);
}

void CDrawObject_Chemistry_Tundish::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, W = f.W;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L + 2 * (W / 20), T + W / 20, L + 2 * (W / 20) + 4 * W / 9, T + W / 20);
  // Runs almost parallel to the right wall: for W = 1500 it moves 516 across and 803 down, against
  // 666 and 1028 for the wall.
  pen.Line(R - 2 * (W / 20), T + W / 20, R - 4 * W / 9, T + W / 20 + 61 * W / 89 - 3 * W / 20);
}

void CDrawObject_Chemistry_Tundish::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  // A null argument leaves the caller's region as it was.
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W;
  const int g = 4 * W / 9, h = 61 * W / 89, s = W - 2 * g;
  ApparatusPolygonRgn(pRgn, {{L, T}, {R, T}, {R - g, T + h}, {L + g, T + h}});
  // The stem is joined to the cone's region with the same slanted tip as the outline; g, h and s
  // must match those in DrawOutline.
  ApparatusCombinePolygon(pRgn, {{L + g, T + h}, {L + g, B}, {R - g, B - s}, {R - g, T + h}}, RGN_OR);
}

// ---- Long-neck funnel ----

CDrawObject_Chemistry_Tundish_Matrass::CDrawObject_Chemistry_Tundish_Matrass()
    : CDrawObject_Chemistry_Tundish(1200, 3000) {}

int CDrawObject_Chemistry_Tundish_Matrass::GetObjectType() const { return ObjectTypeId::Chemistry_Tundish_Matrass; }

// At a width of 0.8 of the height, cup, bulb and tip together need about one width, so roughly a
// fifth of the height remains for the stem.
double CDrawObject_Chemistry_Tundish_Matrass::GetMaxAspectRatio() const { return 0.8; }

// Builds the single contour that both the outline and the region use, so the two cannot drift
// apart. The figure is left open, although its last point is its first.
void CDrawObject_Chemistry_Tundish_Matrass::AddOutline(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W;
  // The bulb's height q is split into c above its widest line and d below it. For W = 1200, q is
  // 969, c 387 and d 581.
  const int a = W / 9, l = W / 10, q = 21 * W / 26, c = 2 * q / 5, d = 3 * q / 5, e = 47 * W / 104, s = W - 2 * e;
  const int yb = T + l + c, ys = T + l + q;
  // Clockwise from the cup's top-left corner: rim, right side, bulb and stem down, the tip,
  // and back up the left side.
  FunnelLine(*pPath, {L + a, T}, {R - a, T});
  FunnelLine(*pPath, {R - a, T}, {R - a, T + l});
  ApparatusAddBezier(*pPath, {R - a, T + l}, {R - a + a / 5, T + l}, {R, T + l + c / 3}, {R, yb});
  ApparatusAddBezier(*pPath, {R, yb}, {R, yb + 3 * d / 7}, {R - 47 * W / 312, yb + d}, {R - e, yb + d});
  // Because c and d are rounded separately, ys can lie a pixel below the curve's end (1089 against
  // 1088 for W = 1200 and T = 0); GDI+ bridges the gap with a short line.
  FunnelLine(*pPath, {R - e, ys}, {R - e, B - s});
  FunnelLine(*pPath, {R - e, B - s}, {L + e, B});
  FunnelLine(*pPath, {L + e, B}, {L + e, ys});
  ApparatusAddBezier(*pPath, {L + e, yb + d}, {L + 47 * W / 312, yb + d}, {L, yb + 3 * d / 7}, {L, yb});
  ApparatusAddBezier(*pPath, {L, yb}, {L, T + l + c / 3}, {L + a - a / 5, T + l}, {L + a, T + l});
  FunnelLine(*pPath, {L + a, T + l}, {L + a, T});
}

void CDrawObject_Chemistry_Tundish_Matrass::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  Gdiplus::GraphicsPath path;
  AddOutline(&path, pPoints);
  CStylePen style(m_LineStyle, GetEngineObject());
  CApparatusPen(pGraphics, style).Path(path);
}

void CDrawObject_Chemistry_Tundish_Matrass::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, W = f.W;
  const int a = W / 9, l = W / 10, q = 21 * W / 26, c = 2 * q / 5, d = 3 * q / 5, e = 47 * W / 104, i = W - 2 * a;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L + a + i / 20, T + l, L + a + i / 20 + 2 * i / 3, T + l);
  const int yb = T + l + c;
  // Follows the lower right of the bulb, moved inward by a twentieth of the cup's inner width.
  pen.Bezier({R - i / 20, yb}, {R - i / 20, yb + 3 * d / 7}, {R - e - i / 20, yb + 4 * d / 5},
             {R - e - i / 20, yb + d - d / 10});
}

void CDrawObject_Chemistry_Tundish_Matrass::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, W = f.W;
  const int a = W / 9, l = W / 10, q = 21 * W / 26, e = 47 * W / 104;
  Gdiplus::GraphicsPath path;
  AddOutline(&path, pPoints);
  path.CloseFigure();
  // Drops any region the object already holds, so that the OR below does not add to an earlier
  // shape.
  pRgn->DeleteObject();
  ApparatusCombinePath(pRgn, path, RGN_OR);
  // The cup and the stem's top as a polygon, so that thin frames keep a region.
  ApparatusCombinePolygon(
      pRgn, {{L + a, T}, {R - a, T}, {R - a, T + l}, {R - e, T + l + q}, {L + e, T + l + q}, {L + a, T + l}}, RGN_OR);
}

// ---- Separatory funnel ----

namespace {

// The separatory funnel's units in device pixels.
struct Separatory {
  // For W = 1000 this gives e = 300, b = 90, k = 60, i = 409, s = 182 and t = 100. The mouth lies
  // half a width below the frame's top whether or not the stopper is shown, so toggling the
  // stopper does not move the glass. The stopper takes up about 192 of those 500 units.
  explicit Separatory(const POINT* p) : f(p) {
    const int W = f.W;
    e = 3 * W / 10;
    b = W / 11;
    k = 2 * b / 3;
    i = 9 * W / 22;
    s = W - 2 * i;
    t = W / 10;
    yMouth = f.T + W / 2;
    g = yMouth + b;
  }
  ApparatusFrame f;
  int e, b, k, i, s, t, yMouth, g;
};

}  // namespace

CDrawObject_Chemistry_Tundish_Division::CDrawObject_Chemistry_Tundish_Division()
    : CDrawObject_Chemistry_Tundish_Division(1000, 3000) {}

// Lets a derived funnel choose its size while sharing the white starting fills of tap and stopper.
CDrawObject_Chemistry_Tundish_Division::CDrawObject_Chemistry_Tundish_Division(int nWidth, int nHeight)
    : CDrawObject_Chemistry_Tundish(nWidth, nHeight),
      m_TapFill(ApparatusSolidFill(0xFFFFFFFF)),
      m_StopperFill(ApparatusSolidFill(0xFFFFFFFF)) {}

int CDrawObject_Chemistry_Tundish_Division::GetObjectType() const { return ObjectTypeId::Chemistry_Tundish_Division; }

// At 0.4, everything from the frame's top to the lower edge of the tap, plus the tip's slant,
// takes about 1.97 widths, or 0.79 of the height; the rest is free stem.
double CDrawObject_Chemistry_Tundish_Division::GetMaxAspectRatio() const { return 0.4; }

int CDrawObject_Chemistry_Tundish_Division::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  // Both fill pages are of the same class, so only their position tells tap from stopper. The
  // order here must agree with the SEPARATORY_PAGE constants used in GetPropertyData and
  // SetPropertyData.
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyPlug", "CPropertyFill", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_CUSTOM, IDS_APPARATUS_PAGE_STOPPER, IDS_APPARATUS_PAGE_LID});
}

void CDrawObject_Chemistry_Tundish_Division::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case SEPARATORY_PAGE_PLUG: ApparatusPlugToPage(m_bStopper, pPage); break;
    case SEPARATORY_PAGE_TAP: ApparatusFillToPage(m_TapFill, pPage); break;
    case SEPARATORY_PAGE_STOPPER: ApparatusFillToPage(m_StopperFill, pPage); break;
    default: CDrawObject_Chemistry_Tundish::GetPropertyData(nPageType, pPage); break;
  }
}

// Mirrors GetPropertyData: a page handled in one needs its case in the other, and page numbers not
// listed go to the base class.
int CDrawObject_Chemistry_Tundish_Division::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case SEPARATORY_PAGE_PLUG: ApparatusPlugFromPage(m_bStopper, pPage); return 1;
    case SEPARATORY_PAGE_TAP: ApparatusFillFromPage(m_TapFill, pPage); return 1;
    case SEPARATORY_PAGE_STOPPER: ApparatusFillFromPage(m_StopperFill, pPage); return 1;
    default: return CDrawObject_Chemistry_Tundish::SetPropertyData(nPageType, pPage);
  }
}

int CDrawObject_Chemistry_Tundish_Division::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // Other tags belong to the base classes and must be passed on before anything is read from the
  // file.
  if (nTag != SEPARATORY_CHUNK) return CDrawObject_Chemistry_Tundish::LoadProperty(pFile, nTag, nLength);
  m_TapFill.Read(pFile);
  m_StopperFill.Read(pFile);
  m_bStopper = CChunkReader::ReadU8(pFile);
  return 1;
}

// The base class writes its own data first, then this class adds its chunk. The fields have no
// tags of their own, so their order, tap, stopper, flag, has to stay the same as in LoadProperty.
void CDrawObject_Chemistry_Tundish_Division::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Tundish::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, SEPARATORY_CHUNK, 0);
  m_TapFill.Write(pFile);
  m_StopperFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bStopper);
  chunk.EndChunk();
}

// Fills p with the left side as two Bezier curves that share p[3], the widest point. p[2], p[3]
// and p[4] have the same x, so the curves join without a kink, and p[5] above p[6] makes the glass
// enter the stem vertically. For W = 1000 and T = 0, p[3].y is 1018 and p[6].y is 1589. The caller
// must supply room for seven points.
void CDrawObject_Chemistry_Tundish_Division::BodyCurves(const POINT* pPoints, POINT* p) const {
  const Separatory u(pPoints);
  const int L = u.f.L, W = u.f.W, uh = 3 * W / 7, vh = 4 * W / 7, m = u.g + uh;
  p[0] = POINT{L + u.e, u.g};
  p[1] = POINT{L + u.e - 3 * W / 50, u.g};
  p[2] = POINT{L, u.g + uh / 3};
  p[3] = POINT{L, m};
  p[4] = POINT{L, m + 5 * vh / 6};
  p[5] = POINT{L + u.i, m + vh - vh / 5};
  p[6] = POINT{L + u.i, m + vh};
}

// Runs clockwise: down the right side with the mirrored points in order, then up the left with the
// points reversed, which traces the same curves backwards. Lip, tap and stopper are not part of
// this contour.
void CDrawObject_Chemistry_Tundish_Division::AddGlass(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  const Separatory u(pPoints);
  const ApparatusFrame& f = u.f;
  POINT l[7], r[7];
  BodyCurves(pPoints, l);
  for (int j = 0; j < 7; ++j) r[j] = FunnelMirror(f, l[j]);
  FunnelLine(*pPath, {f.L + u.e, u.yMouth}, {f.R - u.e, u.yMouth});
  FunnelLine(*pPath, {f.R - u.e, u.yMouth}, r[0]);
  ApparatusAddBezier(*pPath, r[0], r[1], r[2], r[3]);
  ApparatusAddBezier(*pPath, r[3], r[4], r[5], r[6]);
  FunnelLine(*pPath, r[6], {f.R - u.i, f.B - u.s});
  FunnelLine(*pPath, {f.R - u.i, f.B - u.s}, {f.L + u.i, f.B});
  FunnelLine(*pPath, {f.L + u.i, f.B}, l[6]);
  ApparatusAddBezier(*pPath, l[6], l[5], l[4], l[3]);
  ApparatusAddBezier(*pPath, l[3], l[2], l[1], l[0]);
  pPath->CloseFigure();
}

void CDrawObject_Chemistry_Tundish_Division::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Separatory u(pPoints);
  const ApparatusFrame& f = u.f;
  const int L = f.L, R = f.R, B = f.B, W = f.W;
  POINT l[7], r[7];
  BodyCurves(pPoints, l);
  for (int j = 0; j < 7; ++j) r[j] = FunnelMirror(f, l[j]);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // Neck, mouth and lip.
  pen.Line(L + u.e, u.g, L + u.e, u.yMouth);
  // The mouth line overshoots the neck by k on the right only, and the next line slants back to
  // the neck's foot, forming a pouring lip.
  pen.Line(L + u.e, u.yMouth, R - u.e + u.k, u.yMouth);
  pen.Line(R - u.e + u.k, u.yMouth, R - u.e, u.g);
  // The body.
  pen.Bezier(l[0], l[1], l[2], l[3]);
  pen.Bezier(r[0], r[1], r[2], r[3]);
  pen.Bezier(l[3], l[4], l[5], l[6]);
  pen.Bezier(r[3], r[4], r[5], r[6]);
  // The stem above the tap, the tap zone, and the stem below it with its slanted tip.
  const int xl = L + u.i, xr = R - u.i, y0 = l[6].y, y1 = y0 + u.t, y2 = y1 + u.t;
  pen.Lines({{xl, y0}, {xl, y1}, {xr, y1}, {xr, y0}});
  // Since s is W - 2 * i, xl + s is exactly xr, so the slanted tip meets the right wall.
  pen.Lines({{xr, y2}, {xl, y2}, {xl, B}, {xl + u.s, B - u.s}, {xr, y2}});
  // The stopcock around the tap zone, reaching a unit beyond the stem and a fifth of its width
  // further on the left, with its key beside it.
  CStyleBrush tapBrush(m_TapFill);
  // The lower limit of 1 keeps the steps of the tap's contour from collapsing in narrow frames.
  // For W = 1000, q is 36 and h4 is 25.
  const int q = 2 * u.s / 10, h4 = std::max(1, u.t / 4);
  const std::vector<POINT> tap = {
      {xl - 1, y1},          {xr + 1, y1},      {xr + 1, y1 + h4}, {xr + 1 + q / 2, y1 + h4}, {xr + 1 + q / 2, y2 - h4},
      {xr + 1, y2 - h4},     {xr + 1, y2},      {xl - 1, y2},      {xl - 1, y2 - h4},         {xl - 1 - q, y2 - h4},
      {xl - 1 - q, y1 + h4}, {xl - 1, y1 + h4}, {xl - 1, y1}};
  // Drawn after the stem, so that its fill covers the stem lines at the tap zone's edges.
  ApparatusPolygon(pGraphics, tapBrush, style, tap);
  // The key starts at the tap's left end. At least 2 wide, it keeps a half width of 1 or more for
  // its slanted sides.
  const int kx = xl - 1 - q, kw = std::max(2, u.t);
  pen.Lines({{kx, y1 + h4}, {kx - kw / 2, y1 - h4}, {kx - kw, y1 - h4}, {kx - kw, y2 + h4}, {kx - kw / 2, y2 + h4}});
  pen.Line(kx - kw / 2, y2 + h4, kx, y2 - h4);
  // Everything after this belongs to the stopper; a part that must show without it has to be drawn
  // earlier.
  if (m_bStopper == 0) return;
  // The stopper: a plug standing on the mouth line and a head with a round top.
  const int o = 8 * (W / 11) / 7, yTop = u.yMouth - o, hd = W / 11;
  CStyleBrush brush(m_StopperFill);
  ApparatusRect(pGraphics, brush, style, L + u.e + u.k, yTop, (R - u.e - u.k) - (L + u.e + u.k), o);
  // The head overhangs the neck by k / 3 on both sides: for W = 1000 and L = 0 it runs from 280 to
  // 720, over a neck from 300 to 700.
  const int hx0 = L + u.e - u.k / 3, hx1 = hx0 + W - 2 * u.e + 2 * (u.k / 3), yc = yTop - hd / 2;
  Gdiplus::GraphicsPath head;
  ApparatusAddBezier(head, {hx0, yc}, {hx0, yc + hd / 4}, {L + u.e + u.k, yTop - hd / 4}, {L + u.e + u.k, yTop});
  FunnelLine(head, {L + u.e + u.k, yTop}, {R - u.e - u.k, yTop});
  ApparatusAddBezier(head, {R - u.e - u.k, yTop}, {R - u.e - u.k, yTop - hd / 4}, {hx1, yc + hd / 4}, {hx1, yc});
  // Starts at the right end, where the last curve stopped, and sweeps backwards over the top to
  // the left end, where the head began.
  ApparatusAddArc(head, hx0, yTop - hd, hx1 - hx0, hd, 0, -180);
  head.CloseFigure();
  // Filled before it is stroked, so the fill does not cover the inner half of the line.
  ApparatusFillPath(pGraphics, brush, head);
  pen.Path(head);
}

void CDrawObject_Chemistry_Tundish_Division::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Separatory u(pPoints);
  POINT l[7];
  BodyCurves(pPoints, l);
  const ApparatusFrame& f = u.f;
  const int n = std::max(1, f.W / 20);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(f.R - u.e - n, u.g, f.R - u.e - n, u.yMouth + n);
  const POINT a = FunnelMirror(f, l[2]), b = FunnelMirror(f, l[3]), c = FunnelMirror(f, l[4]);
  // Control points of the body serve here as the ends of the highlight, moved inward by 2n and 3n.
  // Using the widest point for both inner controls pulls the curve towards the glass there.
  pen.Bezier({a.x - 2 * n, a.y}, {b.x - 2 * n, b.y}, {b.x - 2 * n, b.y}, {c.x - 3 * n, c.y});
}

void CDrawObject_Chemistry_Tundish_Division::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const Separatory u(pPoints);
  Gdiplus::GraphicsPath glass;
  AddGlass(&glass, pPoints);
  pRgn->DeleteObject();
  ApparatusCombinePath(pRgn, glass, RGN_OR);
  // The neck and the stem as a polygon, so that thin frames keep a region.
  POINT l[7];
  BodyCurves(pPoints, l);
  const ApparatusFrame& f = u.f;
  ApparatusCombinePolygon(pRgn,
                          {{f.L + u.e, u.yMouth},
                           {f.R - u.e, u.yMouth},
                           {f.R - u.e, u.g},
                           {f.R - u.i, l[6].y},
                           {f.L + u.i, l[6].y},
                           {f.L + u.e, u.g}},
                          RGN_OR);
}

// ---- Conical separatory funnel ----

CDrawObject_Chemistry_Tundish_Cone::CDrawObject_Chemistry_Tundish_Cone()
    : CDrawObject_Chemistry_Tundish_Division(600, 3000) {}

int CDrawObject_Chemistry_Tundish_Cone::GetObjectType() const { return ObjectTypeId::Chemistry_Tundish_Cone; }

// The long taper needs more height: at 0.3, the parts above the free stem and the tip's slant take
// about 2.76 widths, or 0.83 of the height.
double CDrawObject_Chemistry_Tundish_Cone::GetMaxAspectRatio() const { return 0.3; }

// Fills the same seven slots as the base version, but the body is 25/14 of the width high and
// split 1 to 4, so the widest point sits near the top. For W = 600, P is 1071, uh 214 and vh 856.
void CDrawObject_Chemistry_Tundish_Cone::BodyCurves(const POINT* pPoints, POINT* p) const {
  const Separatory u(pPoints);
  const int L = u.f.L, W = u.f.W, P = 25 * W / 14, uh = P / 5, vh = P * 4 / 5, m = u.g + uh;
  p[0] = POINT{L + u.e, u.g};
  p[1] = POINT{L + u.e - 3 * W / 50, u.g};
  p[2] = POINT{L, u.g + uh / 3};
  p[3] = POINT{L, m};
  p[4] = POINT{L, m + vh / 6};
  // Equal to p[6] on purpose of shape: with the last control on the end point, the curve arrives
  // slanting from p[4] instead of turning vertical, which gives the straighter, conical side.
  p[5] = POINT{L + u.i, m + vh};
  p[6] = POINT{L + u.i, m + vh};
}
