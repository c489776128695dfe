/*
 * Draws pipettes and burettes as GDI+ paths and polygons, and gives the vessel they build on one
 * extra fill with its own property page and file chunk. Nothing about a shape is stored: each
 * drawing call turns the corner points into an ApparatusFrame, and a units struct or point helper
 * derives integer stations from it. DrawOutline and CreateOutlineRegion go through the same
 * helpers, so the region follows the drawn glass when proportions change. The divisions truncate,
 * so the order of multiplying and dividing is part of each shape.
 */
#include "objects/chemistry/burettes.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

// This class is DYNAMIC and not DYNCREATE because its constructor needs arguments: it has runtime
// type information but cannot be created from it. The four classes below have default
// constructors, which DYNCREATE requires.
IMPLEMENT_DYNAMIC(CDrawObject_Chemistry_OwnFillVessel, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Pipette, CDrawObject_Chemistry_OwnFillVessel)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Reagent_Burette, CDrawObject_Chemistry_Pipette)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Acid_Buret, CDrawObject_Chemistry_OwnFillVessel)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Base_Buret, CDrawObject_Chemistry_Acid_Buret)

// ---- A vessel with one fill of its own ----

CDrawObject_Chemistry_OwnFillVessel::CDrawObject_Chemistry_OwnFillVessel(int nWidth, int nHeight, DWORD crFill,
                                                                         WORD nChunk, UINT nCaption)
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, nWidth, nHeight),
      m_OwnFill(ApparatusSolidFill(crFill)),
      m_nChunk(nChunk),
      m_nCaption(nCaption) {}

// The vessel fills the arrays first and returns its page count n, and the fill page is appended
// behind those. The two data methods below expect that page at APPARATUS_PAGE_OWN_FILL, which is
// 5, so n has to be 5. A page added to the vessel would shift this one and need a new constant.
int CDrawObject_Chemistry_OwnFillVessel::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyFill"}, {m_nCaption});
}

void CDrawObject_Chemistry_OwnFillVessel::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == APPARATUS_PAGE_OWN_FILL)
    ApparatusFillToPage(m_OwnFill, pPage);
  else
    CDrawObject_Chemistry_Beaker::GetPropertyData(nPageType, pPage);
}

// Returns 1 once the page's values are in m_OwnFill; for other pages the vessel's own result is
// passed on.
int CDrawObject_Chemistry_OwnFillVessel::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != APPARATUS_PAGE_OWN_FILL) return CDrawObject_Chemistry_Beaker::SetPropertyData(nPageType, pPage);
  ApparatusFillFromPage(m_OwnFill, pPage);
  return 1;
}

// Claims the chunk whose tag equals m_nChunk and leaves other tags to the vessel. The derived
// constructor chooses the tag: 2750 for the pipette and the dropper, 2760 for both burettes.
// nLength is not consulted for the own chunk, so loading relies on Read matching the Write in
// SaveProperties.
int CDrawObject_Chemistry_OwnFillVessel::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != m_nChunk) return CDrawObject_Chemistry_Beaker::LoadProperty(pFile, nTag, nLength);
  m_OwnFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_OwnFillVessel::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Beaker::SaveProperties(pFile);
  CChunkWriter chunk;
  // The fill must be written between BeginChunk and EndChunk to become part of this chunk, and
  // under the tag LoadProperty compares with. Changing a tag makes fills in existing files
  // unreadable here.
  chunk.BeginChunk(pFile, m_nChunk, 0);
  m_OwnFill.Write(pFile);
  chunk.EndChunk();
}

// ---- Dropping pipette ----

CDrawObject_Chemistry_Pipette::CDrawObject_Chemistry_Pipette()
    : CDrawObject_Chemistry_OwnFillVessel(400, 1500, 0xFFFF0000, PIPETTE_CHUNK, IDS_APPARATUS_PAGE_BULB) {}

int CDrawObject_Chemistry_Pipette::GetObjectType() const { return ObjectTypeId::Chemistry_Pipette; }

// The reagent dropper does not override this, so the same limit applies to it.
double CDrawObject_Chemistry_Pipette::GetMaxAspectRatio() const { return 0.5; }

// Appends the bulb as three joined curves, from the left of its neck over the top to the right of
// its neck. The path is left open across the neck, so stroking it draws no line there; callers
// that need an area close it themselves.
void CDrawObject_Chemistry_Pipette::AddBulb(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, W = f.W;
  // e is the height at which the bulb turns into its neck, g the neck's foot where the glass tube
  // begins. With the frame at the origin and W = 120: e = 72 + 44 = 116, g = 136, x0 = 36 and x1 =
  // 84.
  const int e = T + 3 * W / 5 + 11 * W / 30, g = e + W / 6, x0 = L + 3 * W / 10, x1 = R - 3 * W / 10;
  ApparatusAddBezier(*pPath, {x0, g}, {x0, e}, {L, e}, {L, T + 3 * W / 5});
  // The control points lie above the frame, but the curve does not get there. For W = 120 the ends
  // are at 72 and the controls at -18, so the top is at 72 / 4 - 3 * 18 / 4 = 4.5, just inside.
  ApparatusAddBezier(*pPath, {L, T + 3 * W / 5}, {L, T - 3 * W / 20}, {R, T - 3 * W / 20}, {R, T + 3 * W / 5});
  ApparatusAddBezier(*pPath, {R, T + 3 * W / 5}, {R, e}, {x1, e}, {x1, g});
}

// Lists the tube from the left of the neck down to the tip and up the right side. Callers depend
// on the order: DrawShading picks points 5 to 8 by index, and CreateOutlineRegion reverses the
// list.
std::vector<POINT> CDrawObject_Chemistry_Pipette::TubePoints(const POINT* pPoints) const {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H;
  // t is the straight part's length, what remains of the height after the bulb, two steps of H /
  // 55 and the taper of H / 7. For W = 120 and H = 440 it is 440 - 16 - 62 - 136 = 226, so the
  // taper ends at 136 + 226 + 8 + 62 = 432 and the tip takes the last 8. The limit at 0 keeps the
  // straight part from running upwards in a short, wide frame.
  const int g = T + 3 * W / 5 + 11 * W / 30 + W / 6, t = std::max(0, H - 2 * (H / 55) - H / 7 - (g - T));
  const int x0 = L + 3 * W / 10, x1 = R - 3 * W / 10;
  return {{x0, g},
          {x0, g + t},
          {x0 + W / 16, g + t + H / 55},
          {x0 + W / 16 + W / 9, g + t + H / 55 + H / 7},
          {L + W / 2, B},
          {x1 - W / 16 - W / 9, g + t + H / 55 + H / 7},
          {x1 - W / 16, g + t + H / 55},
          {x1, g + t},
          {x1, g - 1}};
}

void CDrawObject_Chemistry_Pipette::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int W = f.W, H = f.H, T = f.T;
  // g and t repeat the formulas in TubePoints and must change together with them, or the filled
  // part and its lower line no longer fit the tube.
  const int g = T + 3 * W / 5 + 11 * W / 30 + W / 6, t = std::max(0, H - 2 * (H / 55) - H / 7 - (g - T));
  const int x0 = f.L + 3 * W / 10, x1 = f.R - 3 * W / 10;
  Gdiplus::GraphicsPath bulb;
  AddBulb(&bulb, pPoints);
  // A second copy of the bulb is closed for filling, while the first stays open for the pen, so
  // that no stroke separates the bulb from the tube.
  Gdiplus::GraphicsPath filled;
  AddBulb(&filled, pPoints);
  filled.CloseFigure();
  CStyleBrush brush(m_OwnFill);
  ApparatusFillPath(pGraphics, brush, filled);
  // The fill continues from the bulb into the upper third of the straight tube, and a line drawn
  // below marks its end. With t = 226 that is 75 pixels, from 136 to 211. Fills come before
  // strokes so that the outline stays on top.
  ApparatusRect(pGraphics, brush, nullptr, x0, g, x1 - x0, t / 3);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Path(bulb);
  pen.Line(x0, g + t / 3, x1, g + t / 3);
  pen.Lines(TubePoints(pPoints));
}

void CDrawObject_Chemistry_Pipette::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int W = f.W, T = f.T;
  const std::vector<POINT> tube = TubePoints(pPoints);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  const int i = std::max(1, W / 20);
  pen.Bezier({f.R - W / 5, T + W / 10}, {f.R - i, T + W / 5}, {f.R - i, T + 3 * W / 5}, {f.R - W / 5, T + 4 * W / 5});
  // Points 8 to 5 are the right wall from the neck down to the end of the taper. The line follows
  // them i pixels further in and starts a third of the way down, about where the filled part ends.
  pen.Lines({{tube[7].x - i, tube[8].y + (tube[7].y - tube[8].y) / 3},
             {tube[7].x - i, tube[7].y},
             {tube[6].x - i, tube[6].y},
             {tube[5].x - i, tube[5].y}});
}

void CDrawObject_Chemistry_Pipette::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  Gdiplus::GraphicsPath path;
  AddBulb(&path, pPoints);
  std::vector<POINT> tube = TubePoints(pPoints);
  // The bulb's path ends at the right of the neck, so the tube is walked backwards: down the right
  // side and up the left, back to where the bulb began. Bulb and tube thus form one loop without a
  // crossing.
  std::reverse(tube.begin(), tube.end());
  for (size_t i = 0; i + 1 < tube.size(); ++i)
    path.AddLine((Gdiplus::REAL)tube[i].x, (Gdiplus::REAL)tube[i].y, (Gdiplus::REAL)tube[i + 1].x,
                 (Gdiplus::REAL)tube[i + 1].y);
  path.CloseFigure();
  // Drops what the caller's region held, so that the OR below starts afresh and does not add to an
  // old shape.
  pRgn->DeleteObject();
  ApparatusCombinePath(pRgn, path, RGN_OR);
}

// ---- Reagent dropper ----

namespace {

// The dropper's units in device pixels.
struct Dropper {
  // Works from the top down, each station building on the one before, so the order of the
  // assignments matters. At the origin with W = 108 and H = 440: u = 8, fh = 16, c = 31, side = 2,
  // g = 42, xl = 33, xr = 75, e = 120, rim = 22, yCap = 136, yShoulder = 160, yBulge = 236 and
  // yTube = 258.
  explicit Dropper(const POINT* p) : f(p) {
    const int H = f.H, W = f.W;
    u = H / 55;
    // Divided once and not taken as 2 * u, so the two can differ: H = 100 gives fh = 3 but u = 1.
    fh = 2 * H / 55;
    c = 7 * W / 24;
    side = W / 54;
    g = std::max(0, W - 2 * side - 2 * c);
    a = (f.L + f.R) / 2;
    // Half the width is rounded up on both sides to stay symmetrical about a; an odd g of 41
    // therefore gives a neck 42 wide.
    xl = a - (g + 1) / 2;
    xr = a + (g + 1) / 2;
    e = H - 8 * H / 11;
    rim = H / 20;
    yCap = f.T + e + fh;
    yShoulder = yCap + 3 * H / 55;
    yBulge = yShoulder + 19 * H / 110;
    yTube = yBulge + rim;
  }
  ApparatusFrame f;
  // u = H / 55, fh the neck's length, c the shoulders' reach, side = W / 54 (the cap's inset and
  // the depth of its bulges), g the neck's width between xl and xr about the middle a, e the
  // bulb's height, rim = H / 20 (the sag of the cap's top and the height of its bottom corners);
  // from the top down the neck's foot, the shoulders' foot, the bulges' foot and the tube's top.
  int u, fh, c, side, g, a, xl, xr, e, rim, yCap, yShoulder, yBulge, yTube;
};

}  // namespace

CDrawObject_Chemistry_Reagent_Burette::CDrawObject_Chemistry_Reagent_Burette() = default;

int CDrawObject_Chemistry_Reagent_Burette::GetObjectType() const { return ObjectTypeId::Chemistry_Reagent_Burette; }

void CDrawObject_Chemistry_Reagent_Burette::AddRubberBulb(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  const Dropper d(pPoints);
  const int T = d.f.T, m = d.xr, ml = d.xl, a = d.a, o = m + d.g / 6, ol = ml - d.g / 6;
  // l, t, A and v are heights: the end of the straight collar, the lower bulge, the waist and the
  // upper bulge. For T = 0, e = 120 and fh = 16 they are 104, 88, 52 and 16, with the waist midway
  // between the bulges. The bulges reach g / 6 beyond the neck on both sides.
  const int l = T + d.e - d.fh, t = T + d.e - 2 * d.fh, v = T + d.fh, A = v + (d.e - 3 * d.fh) / 2;
  // Up the right side over two bulges to the dome, down the left side, and back across the
  // bottom with a slight sag.
  pPath->AddLine(m, T + d.e, m, l);
  ApparatusAddBezier(*pPath, {m, l}, {m + d.g / 12, l}, {o, l - d.u}, {o, t});
  ApparatusAddBezier(*pPath, {o, t}, {o, (t + A) / 2}, {m, (t + A) / 2}, {m, A});
  ApparatusAddBezier(*pPath, {m, A}, {m, (A + v) / 2}, {o, (A + v) / 2}, {o, v});
  ApparatusAddBezier(*pPath, {o, v}, {o, T + d.u}, {o, T}, {a, T});
  ApparatusAddBezier(*pPath, {a, T}, {ol, T}, {ol, T + d.u}, {ol, v});
  ApparatusAddBezier(*pPath, {ol, v}, {ol, (A + v) / 2}, {ml, (A + v) / 2}, {ml, A});
  ApparatusAddBezier(*pPath, {ml, A}, {ml, (t + A) / 2}, {ol, (t + A) / 2}, {ol, t});
  ApparatusAddBezier(*pPath, {ol, t}, {ol, l - d.u}, {ml - d.g / 12, l}, {ml, l});
  pPath->AddLine(ml, l, ml, T + d.e);
  ApparatusAddBezier(*pPath, {ml, T + d.e}, {a - d.g / 4, T + d.e + d.u}, {a + d.g / 4, T + d.e + d.u}, {m, T + d.e});
  pPath->CloseFigure();
}

// Each piece must start where the last one ended, since a GDI+ path joins any gap with a straight
// line. The arcs are placed by their bounding boxes to make this so.
void CDrawObject_Chemistry_Reagent_Burette::AddBody(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const {
  const Dropper d(pPoints);
  const int L = d.f.L, R = d.f.R, B = d.f.B, W = d.f.W, T = d.f.T;
  const int tip = std::max(1, 2 * W / 11) / 2, s = d.side;
  // Down the neck's right wall and out over the shoulder; the right side bulging out and its
  // rounded corner into the tube; down to the tip and back up the same way on the left.
  pPath->AddLine(d.xl, T + d.e, d.xr, T + d.e);
  pPath->AddLine(d.xr, T + d.e, d.xr, d.yCap);
  pPath->AddLine(d.xr, d.yCap, R - s, d.yShoulder);
  // For W = 108 this box spans x 104 to 108, so the arc starts at (106, 160), the end of the
  // shoulder line, and ends at (106, 236). The next arc starts there at angle 0 and ends at (75,
  // 258), which is xr and yTube.
  ApparatusAddArc(*pPath, R - 2 * s, d.yShoulder, 2 * s, d.yBulge - d.yShoulder, 270.0f, 180.0f);
  ApparatusAddArc(*pPath, R - s - 2 * d.c, d.yBulge - d.rim, 2 * d.c, 2 * d.rim, 0.0f, 90.0f);
  pPath->AddLine(d.xr, d.yTube, d.a + tip, B);
  pPath->AddLine(d.a + tip, B, d.a - tip, B);
  pPath->AddLine(d.a - tip, B, d.xl, d.yTube);
  ApparatusAddArc(*pPath, L + s, d.yBulge - d.rim, 2 * d.c, 2 * d.rim, 90.0f, 90.0f);
  ApparatusAddArc(*pPath, L, d.yShoulder, 2 * s, d.yBulge - d.yShoulder, 90.0f, 180.0f);
  pPath->AddLine(L + s, d.yShoulder, d.xl, d.yCap);
  pPath->CloseFigure();
}

// The bulb comes last: its fill covers the body's top edge where the bulb sags over the neck, and
// its own outline is then drawn over that fill.
void CDrawObject_Chemistry_Reagent_Burette::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Dropper d(pPoints);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  Gdiplus::GraphicsPath body;
  AddBody(&body, pPoints);
  pen.Path(body);
  // The neck closed by a lower half-ellipse, and the cap's rounded top across its full width.
  pen.Arc(d.xl, d.yCap - d.u, d.xr - d.xl, 2 * d.u, 0.0f, 180.0f);
  pen.Arc(d.f.L + d.side, d.yShoulder - d.rim, d.f.W - 2 * d.side, 2 * d.rim, 0.0f, 180.0f);
  Gdiplus::GraphicsPath bulb;
  AddRubberBulb(&bulb, pPoints);
  CStyleBrush brush(m_OwnFill);
  ApparatusFillPath(pGraphics, brush, bulb);
  pen.Path(bulb);
}

void CDrawObject_Chemistry_Reagent_Burette::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Dropper d(pPoints);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const int x = d.xr - std::max(1, d.g / 4);
  // Runs down the upper half of the tube, below the shoulder. For W = 108 and H = 440 the line is
  // at x = 65; at its lower end the narrowing wall has come in from 75 to 69, so the line is still
  // inside.
  CApparatusPen(pGraphics, style).Line(x, d.yTube + d.u, x, d.yTube + (d.f.B - d.yTube) / 2);
}

void CDrawObject_Chemistry_Reagent_Burette::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  Gdiplus::GraphicsPath bulb;
  AddRubberBulb(&bulb, pPoints);
  Gdiplus::GraphicsPath body;
  AddBody(&body, pPoints);
  pRgn->DeleteObject();
  // Bulb and body are merged as two paths because they overlap where the bulb sags below the
  // neck's top. In one path with the default alternate fill mode that overlap would be left out.
  ApparatusCombinePath(pRgn, body, RGN_OR);
  ApparatusCombinePath(pRgn, bulb, RGN_OR);
}

// ---- Acid burette ----

CDrawObject_Chemistry_Acid_Buret::Units::Units(const POINT* p) {
  const ApparatusFrame f(p);
  L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H;
  d = 5 * W / 31;
  w = W - 2 * d;
  s = std::max(0, w - 2 * (W / 5));
  taper = (W / 5) * 47 / 19;
  stem = 10 * s / 3;
  tap = 11 * W / 31;
  tip = 12 * std::max(0, s - 2);
  yTip = B - tip;
  yTap = yTip - tap;
  yStem = yTap - stem;
  yTaper = yStem - taper;
  v = std::max(0, yTaper - (T + d));
}

// Gives the inset for each side of the tip, growing in steps with the stem: 1 from s = 7, 2 from
// 13 and 3 from 23. A stem of 18 yields 2, so its tip is 14 wide; the steps are small enough that
// the sides never cross.
int CDrawObject_Chemistry_Acid_Buret::TipConvergence(int s) {
  const int n = s - 2;
  return n > 20 ? 3 : n > 10 ? 2 : n > 4 ? 1 : 0;
}

std::vector<ApparatusTick> CDrawObject_Chemistry_Acid_Buret::Graduation(int v, int y0, int w) {
  std::vector<ApparatusTick> ticks;
  // The ticks cover about two thirds of v, because 4v / 18 of them stand 3 apart. Callers start v
  // / 6 down, which leaves about a sixth free at both ends. For v = 927 there are 206 ticks over
  // 615 pixels. A v below 5 gives none.
  const int n = std::max(0, 4 * v / 18);
  for (int i = 0; i < n; ++i) ticks.push_back({y0 + 3 * i, i % 2 == 0 ? w / 4 : w / 2});
  return ticks;
}

CDrawObject_Chemistry_Acid_Buret::CDrawObject_Chemistry_Acid_Buret()
    : CDrawObject_Chemistry_OwnFillVessel(300, 6000, 0xFFFFFFFF, BURETTE_CHUNK, IDS_APPARATUS_PAGE_TAP) {}

int CDrawObject_Chemistry_Acid_Buret::GetObjectType() const { return ObjectTypeId::Chemistry_Acid_Buret; }

double CDrawObject_Chemistry_Acid_Buret::GetMaxAspectRatio() const { return 0.15; }

namespace {

// The glass as one polygon, clockwise from the rim's left corner; DrawOutline and
// CreateOutlineRegion share it. The rim spans the full frame and narrows by d on both sides within
// the first d pixels.
std::vector<POINT> AcidBuretGlass(int L, int T, int R, int B, int d, int W, int yTaper, int yStem, int yTip, int s,
                                  int c) {
  const int xs0 = L + d + W / 5, xs1 = xs0 + s;
  return {{L, T},       {R, T},       {R - d, T + d}, {R - d, yTaper}, {xs1, yStem},    {xs1, yTip},
          {xs1 - c, B}, {xs0 + c, B}, {xs0, yTip},    {xs0, yStem},    {L + d, yTaper}, {L + d, T + d}};
}

}  // namespace

void CDrawObject_Chemistry_Acid_Buret::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Units u(pPoints);
  const int c = TipConvergence(u.s), xs0 = u.L + u.d + u.W / 5, xs1 = xs0 + u.s;
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Polygon(AcidBuretGlass(u.L, u.T, u.R, u.B, u.d, u.W, u.yTaper, u.yStem, u.yTip, u.s, c));
  // The stopcock: a band across the stem, a key bar out to the right falling by a tenth of its
  // length, a grip and a round handle at the bar's end.
  const int bar = u.W / 4, step = 11 * u.W / 310 + 2, yb = u.yTap + u.tap / 3, hb = std::max(1, u.tap / 3);
  const std::vector<POINT> tap = {{xs0 - 1, yb},
                                  {xs1 + 1, yb},
                                  {xs1 + 1 + bar, yb + bar / 10},
                                  {xs1 + 1 + bar, yb + bar / 10 - step},
                                  {xs1 + 1 + bar + step, yb + bar / 10 - step},
                                  {xs1 + 1 + bar + step, yb + bar / 10 + hb + step},
                                  {xs1 + 1 + bar, yb + bar / 10 + hb + step},
                                  {xs1 + 1 + bar, yb + bar / 10 + hb},
                                  {xs1 + 1, yb + hb},
                                  {xs0 - 1, yb + hb},
                                  {xs0 - 1 - 2 * u.s / 10, yb + hb},
                                  {xs0 - 1 - 2 * u.s / 10, yb},
                                  {xs0 - 1, yb}};
  CStyleBrush brush(m_OwnFill);
  ApparatusPolygon(pGraphics, brush, style, tap);
  // The handle's radius derives from the tap's height of 11W / 31: for W = 62 that is 22, then 26,
  // then r = 6. The circle begins at the grip's outer edge and is centred on the middle of the
  // bar's end.
  const int r = (6 * (11 * u.W / 31) / 5) / 4;
  ApparatusFillEllipse(pGraphics, brush, xs1 + 1 + bar + step, yb + bar / 10 + hb / 2 - r, 2 * r, 2 * r);
  pen.Ellipse(xs1 + 1 + bar + step, yb + bar / 10 + hb / 2 - r, 2 * r, 2 * r);
  for (const ApparatusTick& t : Graduation(u.v, u.T + u.d + u.v / 6, u.w))
    pen.Line(u.L + u.d, t.y, u.L + u.d + t.nLength, t.y);
}

void CDrawObject_Chemistry_Acid_Buret::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const Units u(pPoints);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  CApparatusPen(pGraphics, style).Line(u.L + u.d, u.T + u.d, u.R - 2 * u.d, u.T + u.d);
}

void CDrawObject_Chemistry_Acid_Buret::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const Units u(pPoints);
  // The region is the glass alone; the stopcock and its handle are not part of it.
  ApparatusPolygonRgn(
      pRgn, AcidBuretGlass(u.L, u.T, u.R, u.B, u.d, u.W, u.yTaper, u.yStem, u.yTip, u.s, TipConvergence(u.s)));
}

// ---- Base burette ----

struct CDrawObject_Chemistry_Base_Buret::BaseUnits {
  // Like the acid burette's units, these fix the lower parts by the width and leave the rest to v.
  // At the origin with W = 70 and H = 1400: jet = 60, tube = 210, glass = 20, taper = 8 and d =
  // 12, so yJet = 1340, yRubber = 1130, yGlass = 1110, yTaper = 1102 and v = 1090. The lower
  // limits keep small parts visible.
  explicit BaseUnits(const POINT* p) : f(p) {
    const int W = f.W;
    d = 6 * W / 35;
    w = W - 2 * d;
    stem = 2 * W / 7;
    taper = std::max(2, 4 * W / 35);
    glass = std::max(1, 10 * W / 35);
    rubber = 16 * W / 35;
    bead = std::max(2, W / 6);
    jetW = std::max(2, W / 12);
    jet = 3 * W / 14 * 4;
    tube = 3 * W;  // the rubber tube's length
    yJet = f.B - jet;
    yRubber = yJet - tube;
    yGlass = yRubber - glass;
    yTaper = yGlass - taper;
    v = std::max(0, yTaper - (f.T + d));
    cx = (f.L + f.R) / 2;
  }
  ApparatusFrame f;
  int d, w, stem, taper, glass, rubber, bead, jetW, jet, tube, yJet, yRubber, yGlass, yTaper, v, cx;
};

// Size, fill, chunk tag and page caption come from the acid burette's constructor; here the fill
// colours the rubber tube.
CDrawObject_Chemistry_Base_Buret::CDrawObject_Chemistry_Base_Buret() = default;

int CDrawObject_Chemistry_Base_Buret::GetObjectType() const { return ObjectTypeId::Chemistry_Base_Buret; }

namespace {

std::vector<POINT> BaseBuretTube(int L, int T, int R, int d, int yTaper, int yGlass, int yRubber, int cx, int stem) {
  return {{L, T},
          {R, T},
          {R - d, T + d},
          {R - d, yTaper},
          {cx + stem / 2, yGlass},
          {cx + stem / 2, yRubber},
          {cx - stem / 2, yRubber},
          {cx - stem / 2, yGlass},
          {L + d, yTaper},
          {L + d, T + d}};
}

}  // namespace

void CDrawObject_Chemistry_Base_Buret::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const BaseUnits u(pPoints);
  const int L = u.f.L, T = u.f.T, R = u.f.R, B = u.f.B, cx = u.cx;
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Polygon(BaseBuretTube(L, T, R, u.d, u.yTaper, u.yGlass, u.yRubber, cx, u.stem));
  // The rubber tube with its glass bead: both sides bulge round the bead at the middle.
  const int rw = u.rubber / 2, ym = u.yRubber + u.tube / 2, bw = rw + u.bead / 2;
  Gdiplus::GraphicsPath rubber;
  ApparatusAddBezier(rubber, {cx - rw, u.yRubber}, {cx - rw, ym - u.bead}, {cx - bw, ym - u.bead}, {cx - bw, ym});
  ApparatusAddBezier(rubber, {cx - bw, ym}, {cx - bw, ym + u.bead}, {cx - rw, ym + u.bead}, {cx - rw, u.yJet});
  rubber.AddLine(cx - rw, u.yJet, cx + rw, u.yJet);
  ApparatusAddBezier(rubber, {cx + rw, u.yJet}, {cx + rw, ym + u.bead}, {cx + bw, ym + u.bead}, {cx + bw, ym});
  ApparatusAddBezier(rubber, {cx + bw, ym}, {cx + bw, ym - u.bead}, {cx + rw, ym - u.bead}, {cx + rw, u.yRubber});
  rubber.CloseFigure();
  CStyleBrush brush(m_OwnFill);
  ApparatusFillPath(pGraphics, brush, rubber);
  pen.Path(rubber);
  pen.Ellipse(cx - u.bead / 2, ym - u.bead / 2, u.bead, u.bead);
  // The glass jet below the rubber tube, narrowing to its tip.
  pen.Polygon({{cx - u.stem / 2, u.yJet}, {cx + u.stem / 2, u.yJet}, {cx + u.jetW / 2, B}, {cx - u.jetW / 2, B}});
  for (const ApparatusTick& t : Graduation(u.v, T + u.d + u.v / 6, u.w))
    pen.Line(L + u.d, t.y, L + u.d + t.nLength, t.y);
}

void CDrawObject_Chemistry_Base_Buret::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const BaseUnits u(pPoints);
  CStylePen style(m_ShadingStyle, GetEngineObject());
  CApparatusPen(pGraphics, style).Line(u.f.L + u.d, u.f.T + u.d, u.f.R - 2 * u.d, u.f.T + u.d);
}

void CDrawObject_Chemistry_Base_Buret::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const BaseUnits u(pPoints);
  ApparatusPolygonRgn(pRgn, BaseBuretTube(u.f.L, u.f.T, u.f.R, u.d, u.yTaper, u.yGlass, u.yRubber, u.cx, u.stem));
  // Adds the jet as a second piece, so the polygon region above has to be set first. The rubber
  // tube between the two is not included.
  ApparatusCombinePolygon(pRgn,
                          {{u.cx - u.stem / 2, u.yJet},
                           {u.cx + u.stem / 2, u.yJet},
                           {u.cx + u.jetW / 2, u.f.B},
                           {u.cx - u.jetW / 2, u.f.B}},
                          RGN_OR);
}
