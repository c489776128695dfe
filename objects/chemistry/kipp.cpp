/*
 * Draws a gas generator, a funnel with a globe standing in a two-bulbed lower vessel, and stores
 * its fills and switches. Device points pass through DrawnPoints, which replaces the frame's width
 * by one derived from the height, and then into KippShape, which turns them into the lengths and
 * outline points that the regions and the drawing share. DrawOutline strokes the glass and the
 * optional parts, while DrawContents fills two liquids, each cut by its own level point and
 * clipped by its own region. Property pages, file records and handle drags handle the additions
 * here and leave the rest to the vessel base.
 */
#include "objects/chemistry/kipp.h"

#include <algorithm>
#include <cmath>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Elicitation, CDrawObject_Chemistry_Beaker)

namespace {

// The drawn width: 66/111 of the height, the same ratio as the width limit 22/37.
constexpr double kKippWidthLimit = 22.0 / 37.0;
// The product is formed in 64 bits and truncated once: a height of 420 gives 27720 / 111 = 249,
// and the default height 3330 gives exactly 1980, the default frame width.
int KippDrawnWidth(long long nHeight) { return (int)(nHeight * 66 / 111); }

POINT operator+(POINT p, POINT q) { return POINT{p.x + q.x, p.y + q.y}; }
POINT operator-(POINT p, POINT q) { return POINT{p.x - q.x, p.y - q.y}; }
// The offset (p - q) / d, each coordinate truncated.
POINT PartOf(POINT p, POINT q, int d) { return POINT{(p.x - q.x) / d, (p.y - q.y) / d}; }

// The generator's lengths in device units for a frame at (x0, y0) of height H drawn W wide.
struct KippShape {
  // Reads points 0, 1 and 2 only and takes the frame as upright. Point 1 must already stand at the
  // drawn width, so callers pass the result of DrawnPoints and not the raw device points.
  KippShape(const POINT* p) : x0(p[0].x), y0(p[0].y), H(p[2].y - p[0].y), W(p[1].x - p[0].x) {
    // The levels from top to bottom, for H = 420 and y0 = 0: the funnel's globe runs from g0 = 47
    // to g1 = 157 and its stem down to g2 = 407; the upper bulb of the vessel runs from o = 201 to
    // the waist at v = 314. BuildVessel reads o and v, so it has to come last.
    o = y0 + a(5) + a(20) + a(176);
    v = o + a(113);
    g0 = y0 + a(5) + a(42);
    g1 = g0 + a(110);
    g2 = g1 + a(250);
    BuildVessel();
  }
  // Lengths are given in 420ths of the height and 207ths of the width, multiplied in 64 bits and
  // then truncated. Because each length is truncated by itself, a(5) + a(20) may be a pixel less
  // than a(25); points that must meet have to be built from the same terms.
  int a(int n) const { return (int)((long long)H * n / 420); }
  int b(int n) const { return (int)((long long)W * n / 207); }
  // The left and right edge of a part n units wide, centred in the frame. With x0 = 0, W = 249 and
  // n = 42 the part is 50 wide and runs from 99 to 149; xL(n) + b(n) gives the same right edge as
  // xR(n).
  int xL(int n) const { return x0 + (W - b(n)) / 2; }
  int xR(int n) const { return x0 + (W + b(n)) / 2; }

  // The 46 points of the lower vessel's outline.
  void BuildVessel() {
    // The outline runs from the left of the top opening down the left side, round the left side
    // neck, along the base, up the right side and round the right side neck. Each third point lies
    // on the curve and the two between are controls. Where a control repeats its curve point at
    // both ends, the segment is straight, as from V[12] to V[15]. DrawOutline picks V[12], V[14],
    // V[34], V[35], V[38] and V[41] by index, so renumbering the points moves the rims and
    // stoppers too.
    const int l42 = xL(42), r42 = xR(42), l38 = xL(38);
    const int side = v + a(5) + a(18);  // the left side neck's foot
    const int xs = l42 + a(5) - b(30);
    V[0] = {l38, o};
    V[1] = {l38 - b(44), o + a(113) / 6};
    V[2] = {l38 - b(44), o + 5 * a(113) / 6};
    V[3] = {l42 - a(5), v};
    V[4] = {l42, v};
    V[5] = {l42, v + a(14)};
    V[6] = {l42 - a(5), v + a(14)};
    V[7] = {l42 - a(5), v + a(14) + 2 * a(5) / 5};
    V[8] = {l42 + a(5) - 4 * b(30) / 5, side};
    V[9] = {xs, side};
    V[10] = {xs - b(11) / 5, side};
    V[11] = {xs - b(11), side - 4 * a(14) / 5};
    V[12] = V[13] = {xs - b(11), side - a(14)};
    V[14] = V[15] = V[16] = {xs - b(11) - b(25), side - a(14) + a(23)};
    V[17] = {l42 + a(5) - b(30) - b(25), side - a(14) + a(23) + 3 * a(14) / 5};
    V[18] = {V[17].x, side + a(23)};
    V[19] = {l42 + a(5) - b(30) - b(25) + b(22) / 5, side + a(23)};
    V[20] = {x0, y0 + H - 4 * a(54) / 5};
    V[21] = V[22] = {x0, y0 + H};
    V[23] = V[24] = {x0 + W, y0 + H};
    V[25] = {x0 + W, y0 + H - a(74)};
    V[26] = {r42 + a(5) - b(77) / 10, v + a(14)};
    V[27] = {r42 + a(5), v + a(14)};
    V[28] = {r42, v + a(14)};
    V[29] = {r42, v};
    V[30] = V[31] = {r42 + a(5), v};
    V[32] = {r42 + a(5) + b(27), v - a(61) / 4};
    V[33] = V[34] = {r42 + a(5) + b(27), v - a(61)};
    // The lower outer corner of the right side neck's mouth; Mi and J below are its upper corner.
    // For H = 420 at the origin they are (209, 243) and (193, 215), the segment on which the right
    // rim and the tube's stopper are set.
    const int Ri = V[34].x + 13 * b(30) / 20, K = V[34].y - 13 * a(16) / 20;
    V[35] = V[36] = V[37] = {Ri, K};
    const int Mi = Ri - 4 * b(18) / 5, J = K - 4 * a(35) / 5;
    V[38] = V[39] = V[40] = {Mi, J};
    V[41] = V[42] = {Mi - b(14), J + a(19) / 2};
    V[43] = {Mi - b(14), J + a(19) / 2 - 3 * a(12) / 7};
    V[44] = {l38 + b(38) + 3 * b(17) / 5, o};
    V[45] = {l38 + b(38), o};
  }

  // The lower vessel: fifteen cubic segments, closed.
  void AddVessel(Gdiplus::GraphicsPath& path) const {
    // Neighbouring segments share an end point, so fifteen of them use 15 * 3 + 1 = 46 points.
    // Closing the figure adds the straight line from V[45] back to V[0] across the top opening.
    for (int k = 0; k < 15; ++k) ApparatusAddBezier(path, V[3 * k], V[3 * k + 1], V[3 * k + 2], V[3 * k + 3]);
    path.CloseFigure();
  }
  // The two cubics of the funnel's globe.
  void AddGlobeLeft(Gdiplus::GraphicsPath& path) const {
    // The curve begins at the globe's neck, 34 units wide, and ends at the stem's top, 31 units
    // wide. It is left open here: the drawing strokes it as it is, and CreateFunnelRegion closes
    // it along its chord.
    const int l34 = xL(34);
    ApparatusAddBezier(path, {l34, g0}, {l34 - b(40), g0 + a(110) / 6}, {l34 - b(40), g0 + 5 * a(110) / 6},
                       {xL(31), g1});
  }
  void AddGlobeRight(Gdiplus::GraphicsPath& path) const {
    const int r = xL(34) + b(34);
    ApparatusAddBezier(path, {r, g0}, {r + b(40), g0 + a(110) / 6}, {r + b(40), g0 + 5 * a(110) / 6},
                       {xL(31) + b(31), g1});
  }
  // The four-sided piece between the chords of the two globe curves. The closed curves cover only
  // the bulges, so the region needs this piece to be a whole globe.
  std::vector<POINT> GlobeMiddle() const {
    return {{xL(34), g0}, {xL(31), g1}, {xL(31) + b(31), g1}, {xL(34) + b(34), g0}};
  }
  std::vector<POINT> Stem() const { return {{xL(31), g1}, {xL(21), g2}, {xL(21) + b(21), g2}, {xL(31) + b(31), g1}}; }

  int x0, y0, H, W;
  int o = 0, v = 0, g0 = 0, g1 = 0, g2 = 0;
  POINT V[46] = {};
};

// The mouth at height y: its line, both lips and the line across under them.
void DrawKippMouth(const CApparatusPen& pen, const KippShape& k, int y) {
  // Both lips are curves whose controls stand a5 outside the line's ends, so the mouth projects
  // beyond the neck on either side by three quarters of a5.
  const int l = k.xL(42), r = k.xL(42) + k.b(42), a5 = k.a(5);
  pen.Line(l, y, r, y);
  pen.Bezier({r, y}, {r + a5, y}, {r + a5, y + a5}, {r, y + a5});
  pen.Line(r, y + a5, l, y + a5);
  pen.Bezier({l, y}, {l - a5, y}, {l - a5, y + a5}, {l, y + a5});
}

// The band on the outer side of the segment S-T, a quarter of its length thick; n is that
// quarter turned outward.
POINT RimOffset(POINT S, POINT T) { return POINT{(S.y - T.y) / 4, (T.x - S.x) / 4}; }
void DrawKippRim(const CApparatusPen& pen, POINT S, POINT T) {
  // The direction from S to T decides which side is outward. For H = 420 the left rim runs from
  // (55, 323) to (25, 346), which gives n = (-5, -7), up and to the left; the right rim from (209,
  // 243) to (193, 215) gives (7, -4), up and to the right. Swapping S and T would put the band
  // inside the neck. The offset f, a fifth of the segment, rounds the two ends.
  const POINT n = RimOffset(S, T), f = PartOf(T, S, 5);
  Gdiplus::GraphicsPath path;
  ApparatusAddBezier(path, S, S - f, S + n - f, S + n);
  ApparatusAddBezier(path, S + n, S + n, T + n + f, T + n);
  ApparatusAddBezier(path, T + n, T + n + f, T + f, T);
  ApparatusAddBezier(path, T, T, S, S);
  path.CloseFigure();
  pen.Path(path);
}

}  // namespace

CDrawObject_Chemistry_Elicitation::CDrawObject_Chemistry_Elicitation()
    : CDrawObject_Chemistry_Beaker(KIPP_POINT_COUNT, 1980, 3330),
      m_StopperFill(ApparatusSolidFill(0xFF808080)),
      m_GranuleFill(ApparatusHatchFill(47, 0xFF000000)) {
  const int w = 1980, h = 3330;
  // The points are set in the stored and in the working array alike, so that a first drag starts
  // from the same levels. In this frame they come to (990, 2913) and (990, 832).
  m_pPoints[VESSEL_LEVEL_POINT] = POINT{w / 2, 7 * h / 8};
  m_pPoints[KIPP_FUNNEL_LEVEL_POINT] = POINT{w / 2, h / 4};
  m_pWorkPoints[VESSEL_LEVEL_POINT] = m_pPoints[VESSEL_LEVEL_POINT];
  m_pWorkPoints[KIPP_FUNNEL_LEVEL_POINT] = m_pPoints[KIPP_FUNNEL_LEVEL_POINT];
}

int CDrawObject_Chemistry_Elicitation::GetObjectType() const { return ObjectTypeId::Chemistry_Elicitation; }

int CDrawObject_Chemistry_Elicitation::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The vessel's pages come first and the three added here follow in the order of the KIPP_PAGE_
  // values, which count on from VESSEL_PAGE_COUNT. GetPropertyData and SetPropertyData switch on
  // those values, so the list and the enumeration have to change together.
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyFill", "CPropertyFill", "CPropertyElicitationCom"},
                           {IDS_APPARATUS_PAGE_STOPPER, IDS_APPARATUS_PAGE_GRANULES, IDS_APPARATUS_PAGE_PARTS});
}

void CDrawObject_Chemistry_Elicitation::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case KIPP_PAGE_STOPPER: ApparatusFillToPage(m_StopperFill, pPage); break;
    case KIPP_PAGE_GRANULES: ApparatusFillToPage(m_GranuleFill, pPage); break;
    case KIPP_PAGE_PARTS:
      if (auto* p = PropertyPageRecord<CElicitationPageRecord>(pPage)) {
        p->m_bGrains = m_bGranules != 0;
        p->m_bDeliveryTube = m_bDeliveryTube != 0;
        p->m_bBottomStopper = m_bBottomStopper != 0;
      }
      break;
    default: CDrawObject_Chemistry_Beaker::GetPropertyData(nPageType, pPage); break;
  }
}

int CDrawObject_Chemistry_Elicitation::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case KIPP_PAGE_STOPPER: ApparatusFillFromPage(m_StopperFill, pPage); break;
    case KIPP_PAGE_GRANULES: ApparatusFillFromPage(m_GranuleFill, pPage); break;
    case KIPP_PAGE_PARTS:
      // When the page gives no record the switches stay as they were, and the call still returns
      // 1. Nonzero values are stored as 1.
      if (auto* p = PropertyPageRecord<CElicitationPageRecord>(pPage)) {
        m_bGranules = p->m_bGrains != 0 ? 1 : 0;
        m_bDeliveryTube = p->m_bDeliveryTube != 0 ? 1 : 0;
        m_bBottomStopper = p->m_bBottomStopper != 0 ? 1 : 0;
      }
      break;
    default: return CDrawObject_Chemistry_Beaker::SetPropertyData(nPageType, pPage);
  }
  return 1;
}

int CDrawObject_Chemistry_Elicitation::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // The fields are read in the order in which SaveProperties writes them. The switches keep the
  // byte as read, and the drawing takes a nonzero value as on.
  if (nTag != ELICITATION_CHUNK) return CDrawObject_Chemistry_Beaker::LoadProperty(pFile, nTag, nLength);
  m_StopperFill.Read(pFile);
  m_GranuleFill.Read(pFile);
  m_bGranules = CChunkReader::ReadU8(pFile);
  m_bDeliveryTube = CChunkReader::ReadU8(pFile);
  m_bBottomStopper = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Chemistry_Elicitation::SaveProperties(CFile* pFile) const {
  // The base writes its records first, so this chunk follows the vessel's own.
  CDrawObject_Chemistry_Beaker::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, ELICITATION_CHUNK, 0);
  m_StopperFill.Write(pFile);
  m_GranuleFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bGranules);
  CChunkWriter::WriteU8(pFile, m_bDeliveryTube);
  CChunkWriter::WriteU8(pFile, m_bBottomStopper);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Elicitation::Load(CFile* pFile) {
  CDrawObject_Chemistry_Beaker::Load(pFile);
  // Checked after the base has read the points, since only then is the count known. DrawContents
  // copies six points without a test of its own and relies on this check.
  if (m_nPointCount < KIPP_POINT_COUNT) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

double CDrawObject_Chemistry_Elicitation::GetMaxAspectRatio() const { return kKippWidthLimit; }

void CDrawObject_Chemistry_Elicitation::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < KIPP_POINT_COUNT) return;
  // A level handle moves its one point. A corner resizes the frame and names both level points, so
  // that the two liquids keep their relative heights; other handle numbers change nothing.
  if (h == VESSEL_LEVEL_POINT || h == KIPP_FUNNEL_LEVEL_POINT)
    MoveLevelPoint(m_pWorkPoints[h], dx, dy);
  else if (h >= 0 && h <= 3)
    ResizeKeepingLevels(drag, dx, dy, {VESSEL_LEVEL_POINT, KIPP_FUNNEL_LEVEL_POINT});
}

CRect& CDrawObject_Chemistry_Elicitation::GetDrawBounds(CRect& rc) const {
  CDrawObject_Chemistry_Beaker::GetDrawBounds(rc);
  if (m_nPointCount < 4) return rc;
  // Beyond the frame: the drawn width where the frame is narrower, and the delivery tube, which
  // ends about a sixth of the drawn width past it. The frame's sides are measured along its
  // points, which a rotation turns, and the reach is added on every side.
  const POINT* p = m_pPoints;
  const double W = std::hypot((double)p[1].x - p[0].x, (double)p[1].y - p[0].y);
  const double H = std::hypot((double)p[2].x - p[1].x, (double)p[2].y - p[1].y);
  const double w = H * 66 / 111;
  // For a frame of 1000 by 3330 the drawn width is 1980, so the reach is 980 + 990 = 1970; for the
  // default frame it is 990. The limit is applied before the conversion to int, which could not
  // hold a very large value.
  const double g = std::max(0.0, w - W) + w / 2;
  const int n = (int)std::min(g, (double)GEOMETRY_COORD_LIMIT);
  rc.InflateRect(n, n);
  return rc;
}

// Returns a copy in which only the x of points 1 and 2 has changed; the caller's points and the
// level points stay as they are. With point 0 at (100, 50) and point 2 at y = 470 both get x = 100
// + 249 = 349. The new x depends on point 0 and the height alone, so widening points a second time
// changes nothing. At least three points are needed.
std::vector<POINT> CDrawObject_Chemistry_Elicitation::DrawnPoints(const POINT* pPoints, int nCount) {
  std::vector<POINT> p(pPoints, pPoints + nCount);
  const int x = (int)std::clamp<long long>((long long)p[0].x + KippDrawnWidth((long long)p[2].y - p[0].y),
                                           -GEOMETRY_COORD_LIMIT, GEOMETRY_COORD_LIMIT);
  p[1].x = p[2].x = x;
  return p;
}

// ---- Regions ----

void CDrawObject_Chemistry_Elicitation::CreateFunnelRegion(CRgn* pRgn, const POINT* pPoints) {
  // The middle piece sets up the region, and the bulges and the stem are then added to it. Each
  // bulge is a closed figure of its own, so no line joins the left one to the right one. The neck
  // and mouth above the globe are not part of the region.
  if (pRgn == nullptr || pPoints == nullptr) return;
  const std::vector<POINT> p = DrawnPoints(pPoints, 4);
  const KippShape k(p.data());
  Gdiplus::GraphicsPath globe;
  k.AddGlobeLeft(globe);
  globe.CloseFigure();
  globe.StartFigure();
  k.AddGlobeRight(globe);
  globe.CloseFigure();
  ApparatusPolygonRgn(pRgn, k.GlobeMiddle());
  ApparatusCombinePath(pRgn, globe, RGN_OR);
  ApparatusCombinePolygon(pRgn, k.Stem(), RGN_OR);
}

void CDrawObject_Chemistry_Elicitation::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  // The funnel has to come first because it sets the region anew; the vessel is then united with
  // it. The stem, which stands inside the vessel, is thereby covered only once.
  CreateFunnelRegion(pRgn, pPoints);
  const std::vector<POINT> p = DrawnPoints(pPoints, 4);
  const KippShape k(p.data());
  Gdiplus::GraphicsPath vessel;
  k.AddVessel(vessel);
  ApparatusCombinePath(pRgn, vessel, RGN_OR);
}

// ---- Drawing ----

void CDrawObject_Chemistry_Elicitation::DrawShading(Gdiplus::Graphics* /*pGraphics*/, const POINT* /*pPoints*/) {}

void CDrawObject_Chemistry_Elicitation::DrawContents(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  // The reservoir, as any vessel, in the drawn width (the level line is searched across it).
  std::vector<POINT> p = DrawnPoints(pPoints, KIPP_POINT_COUNT);
  // The base sees the widened points and point 4 as the level. This has to run before point 4 is
  // overwritten below.
  CDrawObject_Chemistry_Beaker::DrawContents(pGraphics, p.data());
  // The funnel's liquid below its own level, point 5 standing in for point 4.
  p[VESSEL_LEVEL_POINT] = p[KIPP_FUNNEL_LEVEL_POINT];
  CRgn funnel, liquid;
  // The raw points are right here, as the method widens them itself.
  CreateFunnelRegion(&funnel, pPoints);
  if (funnel.GetSafeHandle() == nullptr) return;
  CreateBelowLevelRegion(&liquid, p.data());
  // What lies below the second level is cut down to the funnel, so the globe's liquid cannot spill
  // into the reservoir's picture.
  liquid.CombineRgn(&liquid, &funnel, RGN_AND);
  // While a drag is being shown the fill is left out, but the surface line below is still drawn.
  // Smoothing is turned off for the region fill alone and put back for the drawing that follows.
  if (!g_bDragFeedback) {
    CStyleBrush fill(m_LiquidFill);
    if (fill.Get() != nullptr) {
      const Gdiplus::SmoothingMode nSmoothing = pGraphics->GetSmoothingMode();
      pGraphics->SetSmoothingMode(Gdiplus::SmoothingModeNone);
      FillRegion(pGraphics, fill, (HRGN)liquid);
      pGraphics->SetSmoothingMode(nSmoothing);
    }
  }
  DrawLiquidSurface(pGraphics, p.data(), &funnel);
}

void CDrawObject_Chemistry_Elicitation::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const std::vector<POINT> pts = DrawnPoints(pPoints, 4);
  const KippShape k(pts.data());
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  const int y0 = k.y0;

  // 1. The funnel: mouth, neck, globe and stem.
  DrawKippMouth(pen, k, y0);
  pen.Line(k.xL(42), y0 + k.a(5), k.xL(34), k.g0);
  pen.Line(k.xR(34), k.g0, k.xL(42) + k.b(42), y0 + k.a(5));
  {
    Gdiplus::GraphicsPath left, right;
    k.AddGlobeLeft(left);
    k.AddGlobeRight(right);
    pen.Path(left);
    pen.Path(right);
  }
  // The stem is open at the top, where it meets the globe. For H = 420 it reaches from 157 to 407,
  // through the waist at 314 and down to 13 above the base.
  pen.Lines({{k.xL(31), k.g1}, {k.xL(21), k.g2}, {k.xL(21) + k.b(21), k.g2}, {k.xL(31) + k.b(31), k.g1}});

  // 2. The lower vessel's mouth and neck.
  const int m0 = y0 + k.a(176), m1 = m0 + k.a(5);
  DrawKippMouth(pen, k, m0);
  pen.Lines({{k.xL(42), m1}, {k.xL(38), k.o}, {k.xL(38) + k.b(38), k.o}, {k.xL(42) + k.b(42), m1}});

  // 3. The granules in the waist, heaped into the middle bulb.
  if (m_bGranules != 0) {
    CStyleBrush brush(m_GranuleFill);
    if (brush.Get() != nullptr) {
      // Sixteen points make five segments. The first and the last both lie at v - a61 / 3, so
      // closing the heap gives it a level top: for H = 420 from x = 70 to x = 175 at y = 294,
      // resting on the waist that ends at 328.
      const int l = k.xL(42), r = k.xR(42), a5 = k.a(5), b27 = k.b(27), a61 = k.a(61), v = k.v, a14 = k.a(14);
      const POINT Q[16] = {{l - a5 - 3 * b27 / 4, v - a61 / 3},
                           {l - a5 - b27 / 2, v - a61 / 7},
                           {l - a5, v},
                           {l - a5, v},
                           {l, v},
                           {l, v + a14},
                           {l - a5, v + a14},
                           {l - a5, v + a14},
                           {r + a5, v + a14},
                           {r + a5, v + a14},
                           {r, v + a14},
                           {r, v},
                           {r + a5, v},
                           {r + a5, v},
                           {r + a5 + b27 / 2, v - a61 / 6},
                           {r + a5 + 2 * b27 / 3, v - a61 / 3}};
      Gdiplus::GraphicsPath heap;
      for (int s = 0; s < 5; ++s) ApparatusAddBezier(heap, Q[3 * s], Q[3 * s + 1], Q[3 * s + 2], Q[3 * s + 3]);
      heap.CloseFigure();
      ApparatusFillPath(pGraphics, brush, heap);
    }
  }

  // 4. and 5. The left side neck's rim and its stopper: a stem leaving the rim up and to the
  // left, ending in a round knob.
  const POINT* V = k.V;
  DrawKippRim(pen, V[12], V[14]);
  if (m_bBottomStopper != 0 && pen.IsValid()) {
    // The stopper starts on the outer edge of the rim band, hence the added offset. For H = 420, A
    // is (50, 316) and B is (20, 339); c = -15 moves their middle to the knob's centre (20, 312),
    // and the knob has the radius 11. The stem narrows to two points one pixel to either side of
    // that centre.
    const POINT n = RimOffset(V[12], V[14]);
    const POINT A = V[12] + n, B = V[14] + n;
    const int r = k.a(23) / 2, c = (-2 * k.a(23)) / 3;
    const POINT N{(A.x + B.x) / 2 + c, (A.y + B.y) / 2 + c};
    pen.Polygon({A, {N.x + 1, N.y - 1}, {N.x - 1, N.y + 1}, B});
    pen.Ellipse(N.x - r, N.y - r, 2 * r, 2 * r);
  }

  // 6. The right side neck's rim.
  const POINT S = V[35], T = V[38], U = V[41];
  DrawKippRim(pen, S, T);

  // 7. The delivery tube, its stopper in the right neck and the stopcock.
  if (m_bDeliveryTube != 0) {
    // The tube starts near the middle of the right neck, rises to the right and ends in a level
    // piece. For H = 420, d is 16, h is 28 and C is (193, 233); the slanted part goes from (191,
    // 230) to (275, 182) and the level piece ends at x = 303, while the drawn frame ends at 249.
    const int d = 4 * k.b(18) / 5, h = 4 * k.a(35) / 5;
    const POINT C{(S.x + U.x) / 2, (S.y + U.y) / 2};
    const int tx = C.x - d / 8, ty = C.y - h / 8;
    pen.Polygon({{tx, ty},
                 {tx + 3 * h, ty - 3 * d},
                 {tx + 4 * h, ty - 3 * d},
                 {tx + 4 * h, ty - 3 * d + h / 4},
                 {tx + 3 * h, ty - 3 * d + h / 4},
                 {C.x + d / 8 + h / 20, C.y + h / 8 - d / 15}});
    const POINT n = RimOffset(S, T);
    // The stopper has two parts, outer above the rim band and inner within the neck. The band
    // between S-T and its offset n stays unfilled by both.
    const std::vector<POINT> outer = {S + n, S + n + PartOf(S, V[34], 3), T + n + PartOf(T, S, 10) + PartOf(T, U, 3),
                                      T + n};
    const std::vector<POINT> inner = {V[34] + PartOf(S, V[34], 3), S, T, U + PartOf(T, U, 3)};
    pen.Polygon(outer);
    CStyleBrush stopper(m_StopperFill);
    ApparatusFillPolygon(pGraphics, stopper, inner);
    ApparatusFillPolygon(pGraphics, stopper, outer);
    if (pen.IsValid()) {
      // The lower limits keep the small parts at least one pixel wide in a small picture. For h =
      // 28, R is 7, p is 1 and q is 2. X is set half of R along the level piece, so the stopcock
      // sits on the tube, with the key above Yf and the barrel's foot at Yb.
      const int R = h / 4, p = std::max(R / 10, 1), q = std::max((R + 1) / 3, 1);
      const int X = tx + 3 * h + R / 2, Y = ty - 3 * d, Yf = Y - 2 * R / 3, Yb = Y + R + 4 * R / 5;
      // Barrel and flange: eight cubic segments.
      const POINT B[25] = {{X, Y},
                           {X + 1, Y},
                           {X + 1, Y + R},
                           {X + 2, Y + R},
                           {X + 2, Yb},
                           {X + p + 2, Yb},
                           {X + R - p + 3, Yb},
                           {X + p + 2, Yb},
                           {X + p + 2, Yb + p},
                           {X + R - p + 2, Yb + p},
                           {X + R - p + 2, Yb},
                           {X + R + 2, Yb},
                           {X + R + 2, Y + R},
                           {X + R + 3, Y + R},
                           {X + R + 3, Y},
                           {X + R + 4, Y},
                           {X + R + 4, Yf},
                           {X + R + 4 + q, Yf},
                           {X + R + 4 + q, Yf - q},
                           {X - q, Yf - q},
                           {X - q, Yf},
                           {X + R + 2 + q, Yf},
                           {X - q, Yf},
                           {X, Yf},
                           {X, Y}};
      Gdiplus::GraphicsPath barrel;
      for (int s = 0; s < 8; ++s) ApparatusAddBezier(barrel, B[3 * s], B[3 * s + 1], B[3 * s + 2], B[3 * s + 3]);
      pen.Path(barrel);
      // The key: its stem, its ring, and the bore through the barrel.
      const int Yt = Yf - q - 2 * R;
      pen.Lines({{X + p, Yf - q}, {X + p, Yt}, {X + p + R + 2, Yt}, {X + p + R + 2, Yf - q}});
      pen.Ellipse(X + p, Yt - (R + 3) / 2, R + 3, R + 3);
      pen.Ellipse(X + 2 * p, Yt - (R + 3 - 2 * p) / 2, R + 3 - 2 * p, R + 3 - 2 * p);
      pen.Ellipse(X + (R + 2) / 4 + 1, Y + R / 4, (R + 3) / 2, (R + 3) / 2);
    }
  }

  // 8. The lower vessel.
  Gdiplus::GraphicsPath vessel;
  // Stroked last, so the vessel's line lies over the granules and the other parts where they touch
  // it.
  k.AddVessel(vessel);
  pen.Path(vessel);
}
