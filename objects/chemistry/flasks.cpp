/*
 * Draws laboratory flasks and bottles with necks and builds the regions that cover their bodies.
 * For each call the geometry is worked out afresh in device pixels from the corner points, through
 * ApparatusFrame and small unit structs, so outline, shading and region agree only while they use
 * the same formulas. The conical flask holds the stopper flag, stopper fill and neck ratio, with
 * their property pages and file chunk; the round, flat-bottomed, distillation and gas-collecting
 * vessels inherit these and replace the geometry. The measuring flask keeps a stopper of its own
 * but has no neck ratio, and the reagent bottle adds no stored state here.
 */
#include "objects/chemistry/flasks.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"

// The second argument must name the direct base, since runtime class checks follow this chain, and
// each class needs a default constructor so that it can be created by its runtime class.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Conical_Flask, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Rochered_Flask, CDrawObject_Chemistry_Conical_Flask)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Bunsen_Flask, CDrawObject_Chemistry_Rochered_Flask)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Distillation_Flask, CDrawObject_Chemistry_Rochered_Flask)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Gas_Collecting_Vessel, CDrawObject_Chemistry_Conical_Flask)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Measuring_Flask, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Reagent_Bottle, CDrawObject_Chemistry_Beaker)

namespace {

constexpr DWORD kFlaskStopperGrey = 0xFF808080;
// Neck width as a share of the frame width. It is also the fallback for a ratio that is not
// finite, even in the gas-collecting vessel, which starts at 0.6.
constexpr double kFlaskDefaultNeck = 0.2;

// Drops the fraction toward zero. The clamp comes first because converting a double beyond the
// range of int is undefined in C++.
int FlaskTrunc(double v) { return (int)std::trunc(std::clamp(v, -1e9, 1e9)); }

}  // namespace

// Bounds the ratio where geometry is computed, not where it is stored: m_dNeckRatio keeps whatever
// a file or page supplied and is saved unchanged. 1.7 acts as 1.0, -0.5 as 0.0, and NaN or
// infinity as 0.2, so code that computes a neck must go through here.
double FlaskNeckRatio(double dRatio) {
  if (!std::isfinite(dRatio)) return kFlaskDefaultNeck;
  return std::clamp(dRatio, 0.0, 1.0);
}

// ---- Conical flask ----

CDrawObject_Chemistry_Conical_Flask::CDrawObject_Chemistry_Conical_Flask()
    : CDrawObject_Chemistry_Conical_Flask(2500, 3000, kFlaskDefaultNeck) {}

// Derived flasks come through here to give their own starting size and neck ratio while sharing
// the stopper's grey fill.
CDrawObject_Chemistry_Conical_Flask::CDrawObject_Chemistry_Conical_Flask(int nWidth, int nHeight, double dNeckRatio)
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, nWidth, nHeight),
      m_StopperFill(ApparatusSolidFill(kFlaskStopperGrey)),
      m_dNeckRatio(dNeckRatio) {}

int CDrawObject_Chemistry_Conical_Flask::GetObjectType() const { return ObjectTypeId::Chemistry_Conical_Flask; }

double CDrawObject_Chemistry_Conical_Flask::GetMaxAspectRatio() const { return 1.0; }

// The base fills the arrays first and its count n tells the helper where these pages are appended.
// Class names and captions pair up by position, so both lists must change together.
int CDrawObject_Chemistry_Conical_Flask::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyPlug", "CPropertyFill", "CPropertyRatio"},
                           {IDS_APPARATUS_PAGE_CUSTOM, IDS_APPARATUS_PAGE_STOPPER, IDS_APPARATUS_PAGE_RATIO});
}

// Hands the stopper flag, stopper fill and neck ratio to their pages; other page types fall
// through to the beaker. The ratio goes out as stored, not bounded.
void CDrawObject_Chemistry_Conical_Flask::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case FLASK_PAGE_PLUG: ApparatusPlugToPage(m_bStopper, pPage); break;
    case FLASK_PAGE_STOPPER: ApparatusFillToPage(m_StopperFill, pPage); break;
    case FLASK_PAGE_RATIO:
      if (auto* p = PropertyPageRecord<CRatioPageRecord>(pPage)) p->m_dRatio = m_dNeckRatio;
      break;
    default: CDrawObject_Chemistry_Beaker::GetPropertyData(nPageType, pPage); break;
  }
}

// Mirror of GetPropertyData. The flask's own pages return 1 even when the ratio page gives no
// record, in which case the old ratio stays.
int CDrawObject_Chemistry_Conical_Flask::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case FLASK_PAGE_PLUG: ApparatusPlugFromPage(m_bStopper, pPage); return 1;
    case FLASK_PAGE_STOPPER: ApparatusFillFromPage(m_StopperFill, pPage); return 1;
    case FLASK_PAGE_RATIO:
      if (auto* p = PropertyPageRecord<CRatioPageRecord>(pPage)) m_dNeckRatio = p->m_dRatio;
      return 1;
    default: return CDrawObject_Chemistry_Beaker::SetPropertyData(nPageType, pPage);
  }
}

// Reads fill, flag byte and double in exactly the order SaveProperties writes them; a field added
// to one must be added at the same place in the other. Tags other than FLASK_CHUNK belong to the
// base.
int CDrawObject_Chemistry_Conical_Flask::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != FLASK_CHUNK) return CDrawObject_Chemistry_Beaker::LoadProperty(pFile, nTag, nLength);
  m_StopperFill.Read(pFile);
  m_bStopper = CChunkReader::ReadU8(pFile);
  m_dNeckRatio = CChunkReader::ReadF64(pFile);
  return 1;
}

// Writes the beaker's chunks, then one chunk for the neck and stopper. The flasks derived from
// this one define no save or load of their own in this file, so a change of layout here changes
// their stored form too.
void CDrawObject_Chemistry_Conical_Flask::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Beaker::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, FLASK_CHUNK, 0);
  m_StopperFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bStopper);
  CChunkWriter::WriteF64(pFile, m_dNeckRatio);
  chunk.EndChunk();
}

// Shared by the flasks with a rectangular stopper; a flag of 0 draws nothing. Callers draw it
// before the glass so that the neck and lip lines stay visible over the fill.
void CDrawObject_Chemistry_Conical_Flask::DrawStopperRect(Gdiplus::Graphics* pGraphics, int x, int y, int w, int h) {
  if (m_bStopper == 0) return;
  CStyleBrush brush(m_StopperFill);
  CStylePen pen(m_LineStyle, GetEngineObject());
  ApparatusRect(pGraphics, brush, pen, x, y, w, h);
}

// Builds the flask from the width alone, except that the base hangs on B. With W = 200 and ratio
// 0.2: v = 10, the neck runs from L + 80 to L + 120, the lip lies at T + 20 and the slope starts
// at T + 60.
void CDrawObject_Chemistry_Conical_Flask::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W;
  const double k = FlaskNeckRatio(m_dNeckRatio);
  const int v = W / 20, s = FlaskTrunc(W * (1 - k) / 2);
  // The right wall is truncated on its own rather than taken as R - s. With W = 101 and ratio 0.2,
  // s is 40 and xr is L + 60, not L + 61. The shading and the region repeat this expression to
  // land on the same pixel.
  const int xl = L + s, xr = L + FlaskTrunc(W - W * (1 - k) / 2);
  const int ym = T + 2 * v, yf = ym + W / 5;
  // Four units high from the top of the frame, so half of the stopper stands above the lip at T +
  // 2v and half sits in the neck.
  DrawStopperRect(pGraphics, xl, T, xr - xl, 4 * v);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // Angles are in degrees, clockwise from the positive x axis as in GDI+. Each box is 2v wide, so
  // the quarter circles of radius v end at B - v on the side and v in from the side on the base,
  // where the lines below take over.
  pen.Arc(L, B - 2 * v, 2 * v, 2 * v, 90, 90);
  pen.Arc(R - 2 * v, B - 2 * v, 2 * v, 2 * v, 0, 90);
  pen.Line(L + v, B, R - v, B);
  pen.Line(L, B - v, xl, yf);
  pen.Line(xl, yf, xl, ym + v / 2);
  pen.Line(xl - v / 2, ym, xl, ym + v / 2);
  pen.Line(xl - v / 2, ym, xr + v / 2, ym);
  pen.Line(xr, ym + v / 2, xr + v / 2, ym);
  pen.Line(xr, ym + v / 2, xr, yf);
  pen.Line(R, B - v, xr, yf);
}

// A short stroke across the neck just below the lip. With W = 200 and ratio 0.2 it runs from L +
// 90 to L + 115 at T + 25, five pixels under the lip line.
void CDrawObject_Chemistry_Conical_Flask::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int W = f.W;
  const double k = FlaskNeckRatio(m_dNeckRatio);
  const int s = FlaskTrunc(W * (1 - k) / 2), y = f.T + (W / 20) * 5 / 2;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  CApparatusPen(pGraphics, style).Line(f.L + s + W / 20, y, f.L + FlaskTrunc(W - W * (1 - k) / 2) - W / 40, y);
}

// Null arguments leave the region as it was. Otherwise the polygon follows DrawOutline point for
// point, with the bottom corners cut straight, and the loop then adds the rounded parts. W / 40
// equals the outline's v / 2, because halving W / 20 with integer division gives the same result.
void CDrawObject_Chemistry_Conical_Flask::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W;
  const double k = FlaskNeckRatio(m_dNeckRatio);
  const int d = W / 20, e = 2 * d, s = FlaskTrunc(W * (1 - k) / 2), xr = L + FlaskTrunc(W - W * (1 - k) / 2);
  ApparatusPolygonRgn(pRgn, {{L + s - W / 40, T + e},
                             {L + s, T + e + W / 40},
                             {L + s, T + W / 5 + e},
                             {L, B - d},
                             {L + d, B},
                             {R - d, B},
                             {R, B - d},
                             {xr, T + W / 5 + e},
                             {xr, T + e + W / 40},
                             {xr + W / 40, T + e}});
  // The rounded bottom corners: the parts of their circles in the strip below B - d.
  for (int x0 : {L, R - 2 * d}) {
    CRgn corner;
    corner.CreateRectRgn(x0, B - d, x0 + 2 * d, B);
    // Only the lower half of the circle is kept: the wall leans inward above B - d, so the upper
    // half would stick out beyond the glass.
    ApparatusCombineEllipse(&corner, x0, B - 2 * d, x0 + 2 * d, B, RGN_AND);
    pRgn->CombineRgn(pRgn, &corner, RGN_OR);
  }
}

// ---- Round-bottom flask ----

CDrawObject_Chemistry_Rochered_Flask::CDrawObject_Chemistry_Rochered_Flask()
    : CDrawObject_Chemistry_Rochered_Flask(1500, 3000) {}

// Starting point for the flasks with a round bulb; the neck ratio is the 0.2 default.
CDrawObject_Chemistry_Rochered_Flask::CDrawObject_Chemistry_Rochered_Flask(int nWidth, int nHeight)
    : CDrawObject_Chemistry_Conical_Flask(nWidth, nHeight, kFlaskDefaultNeck) {}

int CDrawObject_Chemistry_Rochered_Flask::GetObjectType() const { return ObjectTypeId::Chemistry_Rochered_Flask; }

double CDrawObject_Chemistry_Rochered_Flask::GetMaxAspectRatio() const { return 0.8; }

// Units and key points shared by the bulb flasks. With W = 240 and ratio 0.2: h = 10, v = 12, r =
// 120, n = 48, so g = 86 and the neck walls lie at L + 96 and L + 144. A straight lip ends at T +
// 30; a sloped one at T + 29, since tan(0.78) * 10 is cut to 9. Callers for one flask must pass
// the same lip flag, or their walls will not meet.
CDrawObject_Chemistry_Rochered_Flask::Bulb::Bulb(const POINT* p, double dNeckRatio, BOOL bSlopedLips) {
  const ApparatusFrame f(p);
  L = f.L, T = f.T, R = f.R, B = f.B, W = f.W;
  h = W / 24, v = W / 20, r = W / 2;
  n = FlaskTrunc(W * FlaskNeckRatio(dNeckRatio));
  g = (W - 2 * h - n) / 2;
  xl = L + g + h;
  xr = L + g + h + n;
  yLip = T + 2 * h + (bSlopedLips ? FlaskTrunc(std::tan(0.78) * h) : h);
  cx = L + r;
  cy = B - r;
  // The fillet of radius v touches the neck wall and the bulb: its centre lies v beside the
  // wall and v + r from the bulb's centre.
  const double q = v + r > 0 ? std::clamp((v + n / 2.0) / (v + r), 0.0, 1.0) : 1.0;
  // The angle, in radians above the horizontal, at which the fillet meets the bulb. For W = 240
  // and n = 48, q = 36 / 132 and a is about 74 degrees. The clamp keeps acos in its domain: with W
  // = 241 and ratio 1, q would be 132.5 / 132. A frame of zero width takes q = 1 and avoids
  // dividing by zero.
  a = std::acos(q);
  // Foot of the straight neck wall, level with the fillet's centre. In the same example it lies
  // 126 pixels above the bulb's centre, while the touching points tr and tl lie 115 above it and
  // 32 to either side.
  yj = cy - FlaskTrunc(std::sin(a) * (v + r));
  tr = POINT{cx + FlaskTrunc(r * std::cos(a)), cy - FlaskTrunc(r * std::sin(a))};
  tl = POINT{cx - FlaskTrunc(r * std::cos(a)), tr.y};
}

// Exactly as wide as the neck and centred on the lip line at T + 2h, reaching 2h above and 2h
// below it.
void CDrawObject_Chemistry_Rochered_Flask::DrawRoundStopper(Gdiplus::Graphics* pGraphics, const Bulb& b) {
  DrawStopperRect(pGraphics, b.L + (b.W - b.n) / 2, b.T, b.n, 4 * b.h);
}

// Draws lip, walls and fillets, leaving the bulb to the caller. Without bRightWall the wall from
// yLip to yj is left out, so that the distillation flask can break it for its side tube; the
// right-hand lip and fillet are still drawn.
void CDrawObject_Chemistry_Rochered_Flask::DrawNeck(Gdiplus::Graphics* pGraphics, const Bulb& b, Gdiplus::Pen* pPen,
                                                    BOOL bRightWall) {
  const CApparatusPen pen(pGraphics, pPen);
  const int ym = b.T + 2 * b.h;
  const float fA = (float)(b.a * 180.0 / kPi);
  pen.Line(b.L + b.g, ym, b.L + b.g + b.n + 2 * b.h, ym);
  pen.Lines({{b.L + b.g, ym}, {b.xl, b.yLip}, {b.xl, b.yj}});
  pen.Line(b.L + b.g + b.n + 2 * b.h, ym, b.xr, b.yLip);
  if (bRightWall) pen.Line(b.xr, b.yLip, b.xr, b.yj);
  // Fillets: from the foot of each wall round to the bulb.
  pen.Arc(b.xr, b.yj - b.v, 2 * b.v, 2 * b.v, 180 - fA, fA);
  // The left fillet starts at 0 degrees, its wall foot, and sweeps down to the bulb. The right one
  // is its mirror image: it starts on the bulb at 180 - fA so that a clockwise sweep ends at the
  // wall.
  pen.Arc(b.xl - 2 * b.v, b.yj - b.v, 2 * b.v, 2 * b.v, 0, fA);
}

// Neck outline in clockwise order, closed by the chord from tr to tl across the bulb. The fillets
// become straight edges, and the part below the chord comes from the bulb the caller joins to it.
std::vector<POINT> CDrawObject_Chemistry_Rochered_Flask::NeckPolygon(const Bulb& b) const {
  const int ym = b.T + 2 * b.h;
  return {{b.L + b.g, ym}, {b.L + b.g + b.n + 2 * b.h, ym}, {b.xr, b.yLip}, {b.xr, b.yj}, b.tr, b.tl, {b.xl, b.yj},
          {b.xl, b.yLip}};
}

// Stopper, neck, then the bulb as one arc. The arc leaves the top open between the fillets: with
// fA at 74 degrees it sweeps 328 and leaves a gap of about 32.
void CDrawObject_Chemistry_Rochered_Flask::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Bulb b(pPoints, m_dNeckRatio, FALSE);
  DrawRoundStopper(pGraphics, b);
  CStylePen style(m_LineStyle, GetEngineObject());
  DrawNeck(pGraphics, b, style, TRUE);
  const float fA = (float)(b.a * 180.0 / kPi);
  CApparatusPen(pGraphics, style).Arc(b.L, b.B - b.W, b.W, b.W, -fA, 180 + 2 * fA);
}

// Strokes inside the neck and an arc inset by h inside the bulb, open for 60 degrees at the top.
// The distillation flask inherits this; passing FALSE for its sloped lips does no harm, as yLip is
// not used here.
void CDrawObject_Chemistry_Rochered_Flask::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Bulb b(pPoints, m_dNeckRatio, FALSE);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  const int y = b.T + 2 * b.h + b.v;
  const int x = b.L + FlaskTrunc(b.W * (1 - FlaskNeckRatio(m_dNeckRatio)) / 2) + b.v;
  pen.Line(x, y, x, b.yj);
  pen.Line(b.L + b.r - b.W / 40, y, b.L + b.r + b.v, y);
  pen.Arc(b.L + b.h, b.B - b.W + b.h, b.W - 2 * b.h, b.W - 2 * b.h, -60, 300);
}

// The neck polygon comes first and the full bulb is joined to it, which also covers the area under
// the polygon's closing chord.
void CDrawObject_Chemistry_Rochered_Flask::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const Bulb b(pPoints, m_dNeckRatio, FALSE);
  ApparatusPolygonRgn(pRgn, NeckPolygon(b));
  ApparatusCombineEllipse(pRgn, b.L, b.B - b.W, b.R, b.B, RGN_OR);
}

// ---- Flat-bottom flask ----

CDrawObject_Chemistry_Bunsen_Flask::CDrawObject_Chemistry_Bunsen_Flask() : CDrawObject_Chemistry_Rochered_Flask() {}

int CDrawObject_Chemistry_Bunsen_Flask::GetObjectType() const { return ObjectTypeId::Chemistry_Bunsen_Flask; }

// The round flask with its bulb cut by a level chord at 60 degrees below the horizontal. The two
// arcs stop at 60 and start again at 120 degrees, and the line closes the gap between them.
void CDrawObject_Chemistry_Bunsen_Flask::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Bulb b(pPoints, m_dNeckRatio, FALSE);
  DrawRoundStopper(pGraphics, b);
  CStylePen style(m_LineStyle, GetEngineObject());
  DrawNeck(pGraphics, b, style, TRUE);
  const CApparatusPen pen(pGraphics, style);
  const float fA = (float)(b.a * 180.0 / kPi);
  // Height and half-length of the chord. With W = 240 it lies 16 pixels above B and reaches 60 to
  // each side of the middle. The frame's bottom stays that of the full circle, so the flat base
  // lies above B.
  const int yc = b.B - FlaskTrunc((1 - std::sin(kPi / 3)) * b.W / 2);
  const int dx = FlaskTrunc(std::cos(kPi / 3) * b.W / 2);
  pen.Arc(b.L, b.B - b.W, b.W, b.W, -fA, 60 + fA);
  pen.Line(b.L + b.r + dx, yc, b.L + b.r - dx, yc);
  pen.Arc(b.L, b.B - b.W, b.W, b.W, 120, 60 + fA);
}

// The round flask's strokes, with the inner arc split at 60 and 120 degrees like the outline. The
// radius ri is h less than the bulb's, and the inner chord is taken from ri, so with W = 240 it
// lies 95 below the centre and 55 to each side.
void CDrawObject_Chemistry_Bunsen_Flask::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Bulb b(pPoints, m_dNeckRatio, FALSE);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  const int y = b.T + 2 * b.h + b.v;
  const int x = b.L + FlaskTrunc(b.W * (1 - FlaskNeckRatio(m_dNeckRatio)) / 2) + b.v;
  pen.Line(x, y, x, b.yj);
  pen.Line(b.L + b.r - b.W / 40, y, b.L + b.r + b.v, y);
  const int ri = b.r - b.h, d = 2 * ri;
  pen.Arc(b.L + b.h, b.B - b.W + b.h, d, d, -60, 120);
  pen.Arc(b.L + b.h, b.B - b.W + b.h, d, d, 120, 120);
  const int yc = b.cy + FlaskTrunc(ri * std::sin(kPi / 3)), dx = FlaskTrunc(ri * std::cos(kPi / 3));
  pen.Line(b.cx - dx, yc, b.cx + dx, yc);
}

// The strip from yc down is taken from the bulb before it joins the neck. yc must be the same
// expression as in DrawOutline, or the region would end above or below the drawn base.
void CDrawObject_Chemistry_Bunsen_Flask::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const Bulb b(pPoints, m_dNeckRatio, FALSE);
  const int yc = b.B - FlaskTrunc((1 - std::sin(kPi / 3)) * b.W / 2);
  ApparatusPolygonRgn(pRgn, NeckPolygon(b));
  CRgn bulb;
  bulb.CreateEllipticRgn(b.L, b.B - b.W, b.R, b.B);
  ApparatusCombineRect(&bulb, b.L, yc, b.R, b.B, RGN_DIFF);
  pRgn->CombineRgn(pRgn, &bulb, RGN_OR);
}

// ---- Distillation flask ----

CDrawObject_Chemistry_Distillation_Flask::CDrawObject_Chemistry_Distillation_Flask()
    : CDrawObject_Chemistry_Rochered_Flask() {}

int CDrawObject_Chemistry_Distillation_Flask::GetObjectType() const {
  return ObjectTypeId::Chemistry_Distillation_Flask;
}

double CDrawObject_Chemistry_Distillation_Flask::GetMaxAspectRatio() const { return 0.65; }

// Fills c, which must have room for four points, with the tube's corners: upper root, upper tip,
// lower tip, lower root. The tube falls at 0.34 radians, about 19 degrees, and is half a neck
// wide. With W = 240 and n = 48, measured from (xr, y0): (0, 0), (96, 33), (88, 55), (0, 24). The
// run of (W - n) / 2 brings the upper tip to the frame's right side.
void CDrawObject_Chemistry_Distillation_Flask::SideTube(const Bulb& b, POINT* c) const {
  const int y0 = b.yLip + b.n;
  const int run = (b.W - b.n) / 2, rise = FlaskTrunc(std::tan(0.34) * run);
  const int across = FlaskTrunc(std::sin(0.34) * b.n / 2), down = FlaskTrunc(std::cos(0.34) * b.n / 2);
  c[0] = POINT{b.xr, y0};
  c[1] = POINT{b.xr + run, y0 + rise};
  c[2] = POINT{c[1].x - across, c[1].y + down};
  c[3] = POINT{b.xr, c[2].y - FlaskTrunc(std::tan(0.34) * (c[2].x - b.xr))};
}

// Like the round flask, but with sloped lips and without the neck's own right wall. That wall is
// drawn in two pieces that leave the stretch between c[0] and c[3] open, so the tube leads into
// the neck.
void CDrawObject_Chemistry_Distillation_Flask::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Bulb b(pPoints, m_dNeckRatio, TRUE);
  DrawRoundStopper(pGraphics, b);
  CStylePen style(m_LineStyle, GetEngineObject());
  DrawNeck(pGraphics, b, style, FALSE);
  POINT c[4];
  SideTube(b, c);
  const CApparatusPen pen(pGraphics, style);
  pen.Lines({{b.xr, b.yLip}, c[0], c[1], c[2], c[3]});
  // The lower piece of the wall, never starting above the lip. The explicit int lets std::max
  // compare a LONG coordinate with an int.
  pen.Line(b.xr, std::max<int>(c[3].y, b.yLip), b.xr, b.yj);
  const float fA = (float)(b.a * 180.0 / kPi);
  pen.Arc(b.L, b.B - b.W, b.W, b.W, -fA, 180 + 2 * fA);
}

// The neck polygon with the side tube's corners inserted in the right wall. It passes TRUE as
// DrawOutline does, because yLip also sets the tube's height.
void CDrawObject_Chemistry_Distillation_Flask::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const Bulb b(pPoints, m_dNeckRatio, TRUE);
  POINT c[4];
  SideTube(b, c);
  const int ym = b.T + 2 * b.h;
  ApparatusPolygonRgn(pRgn, {{b.L + b.g, ym},
                             {b.L + b.g + b.n + 2 * b.h, ym},
                             {b.xr, b.yLip},
                             c[0],
                             c[1],
                             c[2],
                             c[3],
                             {b.xr, b.yj},
                             b.tr,
                             b.tl,
                             {b.xl, b.yj},
                             {b.xl, b.yLip}});
  ApparatusCombineEllipse(pRgn, b.L, b.B - b.W, b.R, b.B, RGN_OR);
}

// ---- Gas-collecting bottle ----

namespace {

// The gas-collecting bottle's units in device pixels.
struct GasBottle {
  // With W = 200 and ratio 0.6: n = 120, c = 10, A = 29, t = 9, C = 40, F = 20 and l = 30. The lip
  // is then at T + 20, the shoulders start at T + 58, and the neck walls lie at L + 40 and L +
  // 160. C is the shoulder radius and F, half of it, the radius of the bottom corners.
  GasBottle(const POINT* p, double dNeckRatio) : f(p) {
    n = FlaskTrunc(f.W * FlaskNeckRatio(dNeckRatio));
    c = f.W / 20;
    A = FlaskTrunc(f.W / 6.8);
    t = FlaskTrunc(std::tan(0.78) * c);
    C = (f.W - n) / 2;
    F = (f.W - n) / 4;
    l = (f.W - 2 * c - n) / 2;
    ym = f.T + 2 * c;
    ys = ym + t + A;
    xR = f.L + l + c + n;
    xL = f.L + C;
  }
  ApparatusFrame f;
  int n, c, A, t, C, F, l, ym, ys, xR, xL;
};

}  // namespace

CDrawObject_Chemistry_Gas_Collecting_Vessel::CDrawObject_Chemistry_Gas_Collecting_Vessel()
    : CDrawObject_Chemistry_Conical_Flask(1500, 3000, 0.6) {}

int CDrawObject_Chemistry_Gas_Collecting_Vessel::GetObjectType() const {
  return ObjectTypeId::Chemistry_Gas_Collecting_Vessel;
}

double CDrawObject_Chemistry_Gas_Collecting_Vessel::GetMaxAspectRatio() const { return 0.95; }

// Runs clockwise from the lip and back to it, each piece starting where the last one ended. The
// ratio shapes more than the neck: a wider neck also shrinks the shoulders and bottom corners, as
// both come from W - n.
void CDrawObject_Chemistry_Gas_Collecting_Vessel::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const GasBottle g(pPoints, m_dNeckRatio);
  const int L = g.f.L, R = g.f.R, B = g.f.B, W = g.f.W;
  DrawStopperRect(pGraphics, L + (W - g.n) / 2, g.f.T, g.n, 4 * g.c);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L + g.l, g.ym, L + g.l + 2 * g.c + g.n, g.ym);
  pen.Lines({{L + g.l + 2 * g.c + g.n, g.ym}, {g.xR, g.ym + g.t}, {g.xR, g.ys}});
  // The box is W - n wide, twice the radius C, and starts C left of the neck wall, so the quarter
  // circle leaves the wall's foot level and meets the right side at ys + C.
  pen.Arc(g.xR - g.C, g.ys, W - g.n, W - g.n, 270, 90);
  pen.Line(R, g.ys + g.C, R, B - g.F);
  pen.Arc(R - g.C, B - g.C, g.C, g.C, 0, 90);
  pen.Line(R - g.F, B, L + g.F, B);
  pen.Arc(L, B - g.C, g.C, g.C, 90, 90);
  pen.Line(L, B - g.F, L, g.ys + g.C);
  pen.Arc(L, g.ys, W - g.n, W - g.n, 180, 90);
  pen.Lines({{g.xL, g.ys}, {g.xL, g.ym + g.t}, {L + g.l, g.ym}});
}

// Follows the outline moved inward by t, with a second stroke at 2t on the right. The corner arcs
// are shifted, not shrunk, so the straight strokes must end t above B - F to meet them.
void CDrawObject_Chemistry_Gas_Collecting_Vessel::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const GasBottle g(pPoints, m_dNeckRatio);
  const int L = g.f.L, R = g.f.R, B = g.f.B, t = g.t;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Lines({{g.xL + t, g.ym + t}, {g.xL + g.n - t, g.ym + t}, {g.xL + g.n - t, g.ym + t + g.A}});
  pen.Line(R - 2 * t, g.ys + g.C, R - 2 * t, B - g.F);
  pen.Line(R - t, g.ys + g.C, R - t, B - g.F - t);
  pen.Arc(R - t - g.C, B - t - g.C, g.C, g.C, 0, 90);
  pen.Line(R - t - g.F, B - t, L + t + g.F, B - t);
  pen.Arc(L + t, B - t - g.C, g.C, g.C, 90, 90);
  pen.Line(L + t, B - t - g.F, L + t, g.ys + g.C);
}

// The polygon cuts shoulders and corners straight and four circles fill them out. Whole circles
// will do here, unlike in the conical flask, because the body's sides are vertical.
void CDrawObject_Chemistry_Gas_Collecting_Vessel::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const GasBottle g(pPoints, m_dNeckRatio);
  const int L = g.f.L, R = g.f.R, B = g.f.B, W = g.f.W;
  ApparatusPolygonRgn(pRgn, {{L + g.l, g.ym},
                             {L + g.l + 2 * g.c + g.n, g.ym},
                             {g.xR, g.ym + g.t},
                             {g.xR, g.ys},
                             {R, g.ys + g.C},
                             {R, B - g.F},
                             {R - g.F, B},
                             {L + g.F, B},
                             {L, B - g.F},
                             {L, g.ys + g.C},
                             {g.xL, g.ys},
                             {g.xL, g.ym + g.t}});
  ApparatusCombineEllipse(pRgn, L, g.ys, L + W - g.n, g.ys + W - g.n, RGN_OR);
  ApparatusCombineEllipse(pRgn, g.xR - g.C, g.ys, g.xR - g.C + W - g.n, g.ys + W - g.n, RGN_OR);
  ApparatusCombineEllipse(pRgn, R - g.C, B - g.C, R, B, RGN_OR);
  ApparatusCombineEllipse(pRgn, L, B - g.C, L + g.C, B, RGN_OR);
}

// ---- Volumetric flask ----

namespace {

struct VolumetricFlask {
  // With W = 270 and H = 600: b = 120, c = 30, d = 9, k = 100, C = 242, and the neck ends at T +
  // 290. C is the neck length left over once the other parts are taken from the height; a frame
  // too short for them gives 0, not a negative length. Products are formed before the division to
  // lose less to truncation.
  explicit VolumetricFlask(const POINT* p) : f(p) {
    b = 20 * f.W / 45;
    c = f.W - 2 * b;
    d = f.W / 28;
    k = 10 * f.W / 27;
    C = std::max(0, f.H - 2 * c - 2 * d - k - 30 * f.W / 45);
    yf = f.T + c + 2 * d + C;
  }
  ApparatusFrame f;
  int b, c, d, k, C, yf;
};

}  // namespace

// Derives from the beaker directly, so it sets up a stopper fill of its own; the neck width
// follows from the frame width.
CDrawObject_Chemistry_Measuring_Flask::CDrawObject_Chemistry_Measuring_Flask()
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, 1500, 3000),
      m_StopperFill(ApparatusSolidFill(kFlaskStopperGrey)) {}

int CDrawObject_Chemistry_Measuring_Flask::GetObjectType() const { return ObjectTypeId::Chemistry_Measuring_Flask; }

double CDrawObject_Chemistry_Measuring_Flask::GetMaxAspectRatio() const { return 0.65; }

int CDrawObject_Chemistry_Measuring_Flask::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyPlug", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_CUSTOM, IDS_APPARATUS_PAGE_STOPPER});
}

void CDrawObject_Chemistry_Measuring_Flask::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FLASK_PAGE_PLUG)
    ApparatusPlugToPage(m_bStopper, pPage);
  else if (nPageType == FLASK_PAGE_STOPPER)
    ApparatusFillToPage(m_StopperFill, pPage);
  else
    CDrawObject_Chemistry_Beaker::GetPropertyData(nPageType, pPage);
}

// Returns 1 once a stopper page has been applied; for other pages the beaker's result is passed
// on.
int CDrawObject_Chemistry_Measuring_Flask::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FLASK_PAGE_PLUG)
    ApparatusPlugFromPage(m_bStopper, pPage);
  else if (nPageType == FLASK_PAGE_STOPPER)
    ApparatusFillFromPage(m_StopperFill, pPage);
  else
    return CDrawObject_Chemistry_Beaker::SetPropertyData(nPageType, pPage);
  return 1;
}

// Fill, then flag, matching SaveProperties. Unlike FLASK_CHUNK there is no ratio after them.
int CDrawObject_Chemistry_Measuring_Flask::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != MEASURING_FLASK_CHUNK) return CDrawObject_Chemistry_Beaker::LoadProperty(pFile, nTag, nLength);
  m_StopperFill.Read(pFile);
  m_bStopper = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Chemistry_Measuring_Flask::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Beaker::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MEASURING_FLASK_CHUNK, 0);
  m_StopperFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bStopper);
  chunk.EndChunk();
}

// Rim, neck, shoulders and the lower half of an ellipse of height 2k. The stopper comes last here,
// so its fill covers the rim and neck lines behind it.
void CDrawObject_Chemistry_Measuring_Flask::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const VolumetricFlask v(pPoints);
  const int L = v.f.L, T = v.f.T, R = v.f.R, B = v.f.B, W = v.f.W, b = v.b, c = v.c, d = v.d;
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L + b, T + c + d, R - b, T + c + d);
  pen.Arc(R - b - d, T + c + d, 2 * d, d + 1, 270, 180);
  pen.Line(R - b, T + c + 2 * d, L + b - 2, T + c + 2 * d);
  pen.Arc(L + b - d, T + c + d, 2 * d, d + 1, 90, 180);
  pen.Polygon({{L + b, T + c + 2 * d}, {R - b, T + c + 2 * d}, {R - b, v.yf}, {L + b, v.yf}});
  // The last two control points share the x of the frame's side, so the curve arrives vertically
  // at B - k, where the half ellipse also starts vertically; the join has no corner.
  // CreateOutlineRegion repeats these points.
  pen.Bezier({L + b, v.yf}, {L + b - 1, v.yf}, {L, v.yf + W / 3}, {L, B - v.k});
  pen.Bezier({R - b, v.yf}, {R - b + 1, v.yf}, {R, v.yf + W / 3}, {R, B - v.k});
  pen.Arc(L, B - 2 * v.k, W, 2 * v.k, 0, 180);
  if (m_bStopper == 0) return;
  // The stopper: a flange one rim higher, a round knob and a plug in the neck.
  CStyleBrush brush(m_StopperFill);
  // One closed path serves both fill and outline. It is the rim's shape raised by d, so the flange
  // rests on the rim.
  Gdiplus::GraphicsPath flange;
  flange.AddLine(L + b, T + c, R - b, T + c);
  ApparatusAddArc(flange, R - b - d, T + c, 2 * d, d + 1, 270, 180);
  flange.AddLine(R - b, T + c + d, L + b, T + c + d);
  ApparatusAddArc(flange, L + b - d, T + c, 2 * d, d + 1, 90, 180);
  flange.CloseFigure();
  ApparatusFillPath(pGraphics, brush, flange);
  pen.Path(flange);
  ApparatusFillEllipse(pGraphics, brush, L + b, T + 1, c, c);
  pen.Ellipse(L + b, T + 1, c, c);
  // The plug narrows by a fifth of c on each side over a depth of c: with c = 30 it goes from 30
  // wide to 18.
  ApparatusPolygon(pGraphics, brush, style,
                   {{L + b, T + c + 2 * d},
                    {L + b + c, T + c + 2 * d},
                    {L + b + c - c / 5, T + 2 * c + 2 * d},
                    {L + b + c / 5, T + 2 * c + 2 * d}});
}

// The neck stroke covers the middle half of the neck's length, from C / 4 to 3C / 4, and shrinks
// to nothing when C is 0.
void CDrawObject_Chemistry_Measuring_Flask::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const VolumetricFlask v(pPoints);
  const int L = v.f.L, W = v.f.W, b = v.b;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  const int x = L + b + (W - 2 * b - W / 28) / 3, y = v.f.T + v.c + 2 * v.d + v.C / 4;
  pen.Line(x, y, x, y + v.C / 2);
  // This is c - d in from the left side, 21 pixels for W = 270, so the curve runs just inside the
  // left shoulder.
  const int xs = L + W - 2 * b - W / 28, ys = v.yf + v.d;
  pen.Bezier({L + b, ys}, {L + b - 1, ys}, {xs, ys + W / 3}, {xs, v.f.B - v.k});
}

// Covers the glass from the top of the rim down; the stopper and the rim's rounded ends are not
// included.
void CDrawObject_Chemistry_Measuring_Flask::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const VolumetricFlask v(pPoints);
  const int L = v.f.L, T = v.f.T, R = v.f.R, B = v.f.B, W = v.f.W, b = v.b;
  ApparatusPolygonRgn(pRgn, {{L + b, T + v.c + v.d}, {R - b, T + v.c + v.d}, {R - b, v.yf}, {L + b, v.yf}});
  ApparatusCombineEllipse(pRgn, L, B - 2 * v.k, R, B, RGN_OR);
  Gdiplus::GraphicsPath shoulders;
  ApparatusAddBezier(shoulders, {L + b, v.yf}, {L + b - 1, v.yf}, {L, v.yf + W / 3}, {L, B - v.k});
  shoulders.AddLine(L, B - v.k, R, B - v.k);
  // The right shoulder is walked upward, so its control points are those of DrawOutline in
  // reverse, which keeps the path one continuous loop.
  ApparatusAddBezier(shoulders, {R, B - v.k}, {R, v.yf + W / 3}, {R - b + 1, v.yf}, {R - b, v.yf});
  shoulders.CloseFigure();
  ApparatusCombinePath(pRgn, shoulders, RGN_OR);
}

// ---- Reagent bottle ----

namespace {

struct ReagentBottle {
  // Heights come from H and widths from W, so the rounded parts are ellipses that stretch with the
  // frame. With W = 280 and H = 420: s = 20, nh = 66, fs = 76, e = 80, o = 10, q = 20, and the
  // neck ends at T + 86.
  explicit ReagentBottle(const POINT* p) : f(p) {
    s = f.H / 21;
    nh = 3 * f.H / 19;
    fs = 2 * f.H / 11;
    e = (f.W - 3 * f.W / 7) / 2;
    o = f.W / 28;
    q = f.W / 14;
    yn = f.T + s + nh;
  }
  ApparatusFrame f;
  int s, nh, fs, e, o, q, yn;
};

}  // namespace

CDrawObject_Chemistry_Reagent_Bottle::CDrawObject_Chemistry_Reagent_Bottle()
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, 1800, 3000) {}

int CDrawObject_Chemistry_Reagent_Bottle::GetObjectType() const { return ObjectTypeId::Chemistry_Reagent_Bottle; }

double CDrawObject_Chemistry_Reagent_Bottle::GetMaxAspectRatio() const { return 1.0; }

// Clockwise from the top bar, which overhangs the neck by o on each side, round the body and back.
// The last line closes the bar's underside across the neck.
void CDrawObject_Chemistry_Reagent_Bottle::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ReagentBottle r(pPoints);
  const int L = r.f.L, T = r.f.T, R = r.f.R, B = r.f.B, e = r.e, o = r.o, s = r.s, q = r.q;
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Lines({{L + e - o, T}, {R - e + o, T}, {R - e + o, T + s}, {R - e, T + s}, {R - e, r.yn}});
  // A quarter of an ellipse with radii e and fs, from the neck's foot to the right side.
  pen.Arc(R - 2 * e, r.yn, 2 * e, 2 * r.fs, 270, 90);
  pen.Line(R, r.yn + r.fs, R, B - s);
  pen.Arc(R - 2 * q, B - 2 * s, 2 * q, 2 * s, 0, 90);
  pen.Line(R - q, B, L + q, B);
  pen.Arc(L, B - 2 * s, 2 * q, 2 * s, 90, 90);
  pen.Line(L, B - s, L, r.yn + r.fs);
  pen.Arc(L, r.yn, 2 * e, 2 * r.fs, 180, 90);
  pen.Lines({{L + e, r.yn}, {L + e, T + s}, {L + e - o, T + s}, {L + e - o, T}});
  pen.Line(L + e, T + s, R - e, T + s);
}

// Strokes set inside the right side, base and left side. The left shoulder's arc keeps its size
// and is moved q / 2 in and fs / 3 down.
void CDrawObject_Chemistry_Reagent_Bottle::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ReagentBottle r(pPoints);
  const int L = r.f.L, R = r.f.R, B = r.f.B, s = r.s, q = r.q;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(R - s, r.yn + r.fs, R - s, B - 2 * s);
  pen.Line(L + q + q / 2, B - s / 2, R - 3 * q, B - s / 2);
  pen.Arc(L + q / 2, B - 2 * s - s / 2, 2 * q, 2 * s, 90, 90);
  pen.Arc(L + q / 2, r.yn + r.fs / 3, 2 * r.e, 2 * r.fs, 180, 90);
}

// Starts at T + s, so the overhanging top bar is left out. Shoulders and corners are cut straight
// in the polygon and rounded out by four ellipses with the same boxes as the arcs in DrawOutline.
void CDrawObject_Chemistry_Reagent_Bottle::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ReagentBottle r(pPoints);
  const int L = r.f.L, T = r.f.T, R = r.f.R, B = r.f.B, e = r.e, s = r.s, q = r.q;
  ApparatusPolygonRgn(pRgn, {{L + e, T + s},
                             {R - e, T + s},
                             {R - e, r.yn},
                             {R, r.yn + r.fs},
                             {R, B - s},
                             {R - q, B},
                             {L + q, B},
                             {L, B - s},
                             {L, r.yn + r.fs},
                             {L + e, r.yn}});
  ApparatusCombineEllipse(pRgn, L, r.yn, L + 2 * e, r.yn + 2 * r.fs, RGN_OR);
  ApparatusCombineEllipse(pRgn, R - 2 * e, r.yn, R, r.yn + 2 * r.fs, RGN_OR);
  ApparatusCombineEllipse(pRgn, L, B - 2 * s, L + 2 * q, B, RGN_OR);
  ApparatusCombineEllipse(pRgn, R - 2 * q, B - 2 * s, R, B, RGN_OR);
}
