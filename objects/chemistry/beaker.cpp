/*
 * Implements the beaker, a framed vessel with an extra point that marks the liquid level, and the
 * page helpers that other apparatus use. Dragging works on m_pWorkPoints: the level point moves
 * alone within the frame, while a corner resizes the frame and carries the level along in
 * proportion. Drawing derives everything from the points it is given: the outline region is split
 * at the level line into background and liquid, both are filled, and then the surface, outline and
 * shading are stroked. The level line is turned by the rotation angle so that the liquid stays
 * level in a tilted vessel.
 */
#include "objects/chemistry/beaker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/apparatuspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Beaker, CDrawObject_Basic_RectShapeObject)

namespace {

// The dashed-horizontal hatch of a new liquid.
constexpr BYTE kLiquidHatch = 32;

// Opaque black hatch lines on opaque white; both colours carry their alpha in the top byte.
tagFillStyle DefaultLiquid() {
  tagFillStyle f;
  f.m_crColor = 0xFF000000;
  f.m_crBackColor = 0xFFFFFFFF;
  f.m_nHatch = kLiquidHatch;
  f.m_nKind = FILL_KIND_HATCH;
  return f;
}

}  // namespace

tagFillStyle ApparatusSolidFill(DWORD crColor) {
  tagFillStyle f;
  f.m_crColor = crColor;
  f.m_crBackColor = 0xFFFFFFFF;
  f.m_nKind = FILL_KIND_SOLID;
  return f;
}

CDrawObject_Chemistry_Beaker::CDrawObject_Chemistry_Beaker() : CDrawObject_Chemistry_Beaker(5, 2500, 3000) {}

// The point count is raised to VESSEL_POINT_COUNT if needed, because the body writes the level
// point straight away and a smaller array would be overrun.
CDrawObject_Chemistry_Beaker::CDrawObject_Chemistry_Beaker(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_RectShapeObject(std::max(nPointCount, (int)VESSEL_POINT_COUNT), nWidth, nHeight),
      m_LiquidFill(DefaultLiquid()) {
  // With y growing downward, four fifths of the height leaves the lowest fifth filled: a frame of
  // 2500 by 3000 puts the level at (1250, 2400). The work points get the same value so that a
  // first drag starts from it.
  m_pPoints[VESSEL_LEVEL_POINT] = POINT{nWidth / 2, 4 * nHeight / 5};
  m_pWorkPoints[VESSEL_LEVEL_POINT] = m_pPoints[VESSEL_LEVEL_POINT];
}

int CDrawObject_Chemistry_Beaker::GetObjectType() const { return ObjectTypeId::Chemistry_Beaker; }

int CDrawObject_Chemistry_Beaker::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // Both tables are indexed by the VESSEL_PAGE values that the two data methods switch on, so a
  // new page has to be added at the same position in all of them.
  static const char* const kPages[VESSEL_PAGE_COUNT] = {"CPropertyLine", "CPropertyLine", "CPropertyFill",
                                                        "CPropertyFill", "CPropertyRotate"};
  static const UINT kCaptions[VESSEL_PAGE_COUNT] = {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_SHADING,
                                                    IDS_APPARATUS_PAGE_BACKGROUND, IDS_APPARATUS_PAGE_LIQUID,
                                                    IDS_PROPERTY_PAGE_ROTATE};
  for (int i = 0; i < VESSEL_PAGE_COUNT; ++i) {
    // Either array may be null, so a caller can ask for the count alone or for one of the lists.
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return VESSEL_PAGE_COUNT;
}

void CDrawObject_Chemistry_Beaker::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case VESSEL_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case VESSEL_PAGE_SHADING:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_ShadingStyle;
      break;
    case VESSEL_PAGE_BACKGROUND: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    case VESSEL_PAGE_LIQUID:
      if (auto* p = PropertyPageRecord<CFillPageRecord>(pPage)) p->m_FillStyle = m_LiquidFill;
      break;
    case VESSEL_PAGE_ROTATE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

// Outline, background and rotation go to the geometry under its own page numbers and return its
// result. The vessel's two styles are copied here and return 1, also when pPage yields no record.
int CDrawObject_Chemistry_Beaker::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case VESSEL_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case VESSEL_PAGE_SHADING:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_ShadingStyle = p->m_LineStyle;
      break;
    case VESSEL_PAGE_BACKGROUND: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case VESSEL_PAGE_LIQUID:
      if (auto* p = PropertyPageRecord<CFillPageRecord>(pPage)) m_LiquidFill = p->m_FillStyle;
      break;
    case VESSEL_PAGE_ROTATE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    default: break;
  }
  return 1;
}

int CDrawObject_Chemistry_Beaker::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != VESSEL_CHUNK) return 0;
  // The styles have no markers of their own in the chunk, so shading must come before liquid here
  // just as in SaveProperties.
  m_ShadingStyle.Read(pFile);
  m_LiquidFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Beaker::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, VESSEL_CHUNK, 0);
  m_ShadingStyle.Write(pFile);
  m_LiquidFill.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Beaker::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  // The points come from the file, and the region code indexes the level point without checking
  // the count, so a shorter list is reported as damage while loading.
  if (m_nPointCount < VESSEL_POINT_COUNT) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

double CDrawObject_Chemistry_Beaker::GetMaxAspectRatio() const { return 2.0; }

void CDrawObject_Chemistry_Beaker::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < VESSEL_POINT_COUNT) return;
  // Handles 0 to 3 are the frame's corners. Any other handle except the level point is ignored.
  if (h == VESSEL_LEVEL_POINT)
    MoveLevelPoint(m_pWorkPoints[VESSEL_LEVEL_POINT], dx, dy);
  else if (h >= 0 && h <= 3)
    ResizeKeepingLevels(drag, dx, dy, {VESSEL_LEVEL_POINT});
}

void CDrawObject_Chemistry_Beaker::MoveLevelPoint(POINT& level, int dx, int dy) const {
  const POINT* p = m_pWorkPoints;
  // The sum is formed in 64 bits and clamped, so a large drag cannot wrap around before the frame
  // limits below are applied.
  level.x = ClampGeometryCoord((long long)level.x + dx);
  level.y = ClampGeometryCoord((long long)level.y + dy);
  level.y = std::max(level.y, p[0].y);
  level.y = std::min(level.y, p[3].y);
  // The sides are tested left first, so in a frame narrower than two margins the left margin
  // decides.
  if (level.x < p[0].x + VESSEL_LEVEL_MARGIN)
    level.x = p[0].x + VESSEL_LEVEL_MARGIN;
  else if (level.x > p[1].x - VESSEL_LEVEL_MARGIN)
    level.x = p[1].x - VESSEL_LEVEL_MARGIN;
}

void CDrawObject_Chemistry_Beaker::ResizeKeepingLevels(CDragState& drag, int dx, int dy,
                                                       std::initializer_list<int> levels) {
  POINT* p = m_pWorkPoints;
  // Taking the extremes of the four corners gives a proper box even if a drag has swapped left
  // with right or top with bottom.
  auto bounds = [p] {
    CRect rc(p[0].x, p[0].y, p[0].x, p[0].y);
    for (int i = 1; i < 4; ++i) {
      rc.left = std::min(rc.left, p[i].x);
      rc.right = std::max(rc.right, p[i].x);
      rc.top = std::min(rc.top, p[i].y);
      rc.bottom = std::max(rc.bottom, p[i].y);
    }
    return rc;
  };
  const CRect before = bounds();
  // There is room for two levels. The preset fractions stand in when the old frame has no width or
  // height to divide by.
  double fx[2] = {0.5, 0.5}, fy[2] = {0.8, 0.8};
  int n = 0;
  for (int i : levels) {
    if (n == 2 || i >= m_nPointCount) break;
    if (before.Width() != 0) fx[n] = (double)(p[i].x - before.left) / before.Width();
    if (before.Height() != 0) fy[n] = (double)(p[i].y - before.top) / before.Height();
    ++n;
  }
  // The frame's own rule keeps the sides axis-parallel, at least 3 mm long, and cuts the width
  // to the limit on the side that is being dragged.
  CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
  const CRect after = bounds();
  // A level that a file put far outside its frame stays within the coordinates' range.
  auto at = [](LONG nFrom, LONG nExtent, double f) {
    const double limit = (double)GEOMETRY_COORD_LIMIT;
    // Clamping happens before the conversion to an integer, since a double beyond the integer's
    // range has no defined conversion.
    return ClampGeometryCoord((long long)nFrom + (long long)std::trunc(std::clamp(nExtent * f, -limit, limit)));
  };
  n = 0;
  for (int i : levels) {
    // The same stop condition as in the first loop keeps each fraction paired with the level it
    // was taken from.
    if (n == 2 || i >= m_nPointCount) break;
    p[i].x = at(after.left, after.Width(), fx[n]);
    p[i].y = at(after.top, after.Height(), fy[n]);
    ++n;
  }
}

// ---- Drawing ----

void CDrawObject_Chemistry_Beaker::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < VESSEL_POINT_COUNT) return;
  // The contents go first so that their fill cannot hide the lines. The shading is left out while
  // dragging, when the picture is redrawn often.
  DrawContents(pGraphics, pPoints);
  DrawOutline(pGraphics, pPoints);
  if (!g_bDragFeedback) DrawShading(pGraphics, pPoints);
}

void CDrawObject_Chemistry_Beaker::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // The outline runs clockwise from the upper left and is built from u. With f.W at 2500, u is
  // 100: the rim ends 200 before R, a quarter circle leads to (R, T + 200), the lip slopes back to
  // R - 200, and the wall goes down from there. Below 25, u is 0, the arcs are skipped and the
  // lines form a plain box.
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, u = f.W / 25;
  pen.Line(L, T, R - 2 * u, T);
  pen.Arc(R - 4 * u, T, 4 * u, 4 * u, 270, 90);
  pen.Lines({{R, T + 2 * u}, {R - 2 * u, T + 4 * u}, {R - 2 * u, B - u}});
  pen.Arc(R - 4 * u, B - 2 * u, 2 * u, 2 * u, 0, 90);
  pen.Line(R - 3 * u, B, L + 2 * u, B);
  pen.Arc(L + u, B - 2 * u, 2 * u, 2 * u, 90, 90);
  // The left wall stands u inside the frame, and its last stretch slants out to (L, T) as the
  // spout.
  pen.Lines({{L + u, B - u}, {L + u, T + 2 * u}, {L, T}});
}

void CDrawObject_Chemistry_Beaker::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, u = f.W / 25;
  // The corners repeat those of DrawOutline, so a change to either shape must be made in both or
  // the fill will leave the lines. The polygon has square corners at first; the three cuts below
  // then round them.
  ApparatusPolygonRgn(
      pRgn, {{L, T}, {R, T}, {R, T + 2 * u}, {R - 2 * u, T + 4 * u}, {R - 2 * u, B}, {L + u, B}, {L + u, T + 2 * u}});
  // The ellipse box is that of the matching arc in DrawOutline. When u is 0 the corner has no
  // extent and the cut does nothing.
  ApparatusCutCorner(pRgn, R - 2 * u, T, R, T + 2 * u, R - 4 * u, T, R, T + 4 * u);
  ApparatusCutCorner(pRgn, R - 3 * u, B - u, R - 2 * u, B, R - 4 * u, B - 2 * u, R - 2 * u, B);
  ApparatusCutCorner(pRgn, L + u, B - u, L + 2 * u, B, L + u, B - 2 * u, L + 3 * u, B);
}

void CDrawObject_Chemistry_Beaker::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, u = f.W / 25;
  pen.Line(L + 2 * u, T + 2 * u, L + 2 * u, B - 4 * u);
  // The second line on the left ends at half height: from T = 0 to B = 3000 with u = 100 it runs
  // from 300 to 1500.
  pen.Line(L + 3 * u, T + 3 * u, L + 3 * u, B - (B - T) / 2);
  pen.Line(R - 2 * u, T + 3 * u, R - 3 * u, T + 4 * u);
  pen.Line(R - 3 * u, T + 4 * u, R - 3 * u, B - 4 * u);
  pen.Line(L + 4 * u, B - 2 * u, R - 5 * u, B - 2 * u);
  pen.Line(L + 4 * u, T + u, R - 3 * u, T + u);
}

void CDrawObject_Chemistry_Beaker::DrawContents(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  CRgn outline;
  CreateOutlineRegion(&outline, pPoints);
  // Without an outline there is nothing to clip the liquid to, so neither fill nor surface is
  // drawn.
  if (outline.GetSafeHandle() == nullptr) return;
  CRgn liquid, background;
  CreateBelowLevelRegion(&liquid, pPoints);
  // CombineRgn writes into an existing region, hence the empty one made first. Background and
  // liquid then share out the outline with no pixel in both.
  background.CreateRectRgn(0, 0, 0, 0);
  background.CombineRgn(&outline, &liquid, RGN_DIFF);
  liquid.CombineRgn(&liquid, &outline, RGN_AND);
  // The regions are whole device pixels already: filled without anti-aliasing, which also
  // leaves no seams between their rows and costs a fraction of the time.
  const Gdiplus::SmoothingMode nSmoothing = pGraphics->GetSmoothingMode();
  pGraphics->SetSmoothingMode(Gdiplus::SmoothingModeNone);
  CStyleBrush back(m_FillStyle);
  if (back.Get() != nullptr) FillRegion(pGraphics, back, (HRGN)background);
  CStyleBrush fill(m_LiquidFill);
  if (fill.Get() != nullptr) FillRegion(pGraphics, fill, (HRGN)liquid);
  // The caller's smoothing is restored before the surface line, which is stroked and not filled by
  // region.
  pGraphics->SetSmoothingMode(nSmoothing);
  // The whole outline is passed, not the liquid: the surface runs along the liquid's edge, where
  // rounding could put single points outside that region.
  DrawLiquidSurface(pGraphics, pPoints, &outline);
}

void CDrawObject_Chemistry_Beaker::CreateBelowLevelRegion(CRgn* pRgn, const POINT* pPoints) const {
  // The return value is the rotation angle in radians, as its use in cos and sin in
  // FindLiquidSurface shows; the centre itself is not wanted.
  const double a = GetRotationCentre(nullptr);
  const ApparatusFrame f(pPoints);
  const POINT& lv = pPoints[VESSEL_LEVEL_POINT];
  // The reach is twice the largest of these four distances, so that the turned quad still covers
  // the vessel below the level. With T = 0, B = 3000, f.W = 2500 and the level at 2400, c is 3000
  // and c2 is 6000, unless the cap is lower.
  const long long c = std::max(
      {(long long)f.B - f.T, (long long)f.W, std::llabs((long long)lv.y - f.T), std::llabs((long long)lv.y - f.B)});
  const int c2 = (int)std::min<long long>(2 * c, GEOMETRY_COORD_LIMIT / 4);
  // The liquid lies below the level line; turned against the vessel's rotation, its top edge
  // is horizontal on the page once the world transform turns the vessel back.
  const POINT corners[4] = {
      {f.L - c2, lv.y}, {f.R + c2, lv.y}, {pPoints[2].x + c2, lv.y + c2}, {pPoints[3].x - c2, lv.y + c2}};
  std::vector<POINT> quad;
  // Turning about the level point keeps that point on the quad's upper edge at any angle.
  for (const POINT& q : corners) quad.push_back(RotatePoint(q.x, q.y, lv.x, lv.y, -a));
  ApparatusPolygonRgn(pRgn, quad);
}

BOOL CDrawObject_Chemistry_Beaker::FindLiquidSurface(const POINT* pPoints, CRgn* pRegion, POINT* pFrom,
                                                     POINT* pTo) const {
  // On FALSE the two output points are not written, so a caller must test the result before using
  // them.
  if (pPoints == nullptr || pRegion == nullptr || pRegion->GetSafeHandle() == nullptr) return FALSE;
  const ApparatusFrame f(pPoints);
  const POINT lv = pPoints[VESSEL_LEVEL_POINT];
  const double a = GetRotationCentre(nullptr);
  // The line through the level point at the vessel's angle. It is walked one device unit at a
  // time along its steeper axis (x for the spec'd slopes up to 45 degrees, else y), so that a
  // vessel turned by 90 degrees still finds its surface; the walk stays within the frame.
  const double dx = std::cos(a), dy = std::sin(a);
  // The larger component becomes the divisor in at(), so it is never near zero. At 90 degrees dx
  // is about 0 and dy is 1, and the walk goes along y.
  const bool bAlongX = std::fabs(dx) >= std::fabs(dy);
  const int nFrom = bAlongX ? std::min(f.L, f.R) : std::min(f.T, f.B);
  const int nTo = bAlongX ? std::max(f.L, f.R) : std::max(f.T, f.B);
  const int nStart = bAlongX ? lv.x : lv.y;
  auto at = [&](int t) {
    // The other coordinate is computed afresh from the level point at each step, so rounding does
    // not add up. At 30 degrees, 100 units along x from a level y of 2400 give 2457.7, cut to
    // 2457.
    const double other = bAlongX ? lv.y + (double)(t - lv.x) * dy / dx : lv.x + (double)(t - lv.y) * dx / dy;
    const double limit = (double)GEOMETRY_COORD_LIMIT;
    const LONG o = (LONG)std::trunc(std::clamp(other, -limit, limit));
    return bAlongX ? POINT{t, o} : POINT{o, t};
  };
  auto inside = [&](int t) { return pRegion->PtInRegion(at(t)) != FALSE; };
  int lo, hi;
  // From a level point inside the vessel the stretch grows both ways until it meets a wall or the
  // frame's edge. Anything beyond a gap is not part of it.
  if (inside(nStart)) {
    lo = hi = nStart;
    while (lo > nFrom && inside(lo - 1)) --lo;
    while (hi < nTo && inside(hi + 1)) ++hi;
  } else {
    // A level point outside the region is first searched from towards lower values; the first hit
    // is the upper end of the stretch, which then grows downward. If that finds nothing, the
    // search goes upward: from x = 50 with the wall at 100, the surface starts at 100.
    int t = std::min(nStart, nTo);
    while (t >= nFrom && !inside(t)) --t;
    if (t >= nFrom) {
      hi = lo = t;
      while (lo > nFrom && inside(lo - 1)) --lo;
    } else {
      t = std::max(nStart, nFrom);
      while (t <= nTo && !inside(t)) ++t;
      if (t > nTo) return FALSE;
      lo = hi = t;
      while (hi < nTo && inside(hi + 1)) ++hi;
    }
  }
  if (pFrom != nullptr) *pFrom = at(lo);
  if (pTo != nullptr) *pTo = at(hi);
  return TRUE;
}

void CDrawObject_Chemistry_Beaker::DrawLiquidSurface(Gdiplus::Graphics* pGraphics, const POINT* pPoints,
                                                     CRgn* pRegion) {
  if (pGraphics == nullptr) return;
  POINT from, to;
  if (!FindLiquidSurface(pPoints, pRegion, &from, &to)) return;
  // For a selected or dragged object the surface takes the outline's line style; otherwise it is a
  // line of width 1 in the liquid's fore colour.
  if (g_bDrawingSelected || g_bDragFeedback) {
    CStylePen outline(m_LineStyle, GetEngineObject());
    CApparatusPen(pGraphics, outline).Line(from.x, from.y, to.x, to.y);
    return;
  }
  Gdiplus::Pen pen(Gdiplus::Color(m_LiquidFill.m_crColor), 1.0f);
  CApparatusPen(pGraphics, &pen).Line(from.x, from.y, to.x, to.y);
}

// ---- Page exchange ----

void ApparatusLineToPage(const tagLineStyle& style, void* pPage) {
  if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = style;
}

// If the page gives no record, the style keeps its old value; the fill and stopper exchanges below
// behave alike.
void ApparatusLineFromPage(tagLineStyle& style, void* pPage) {
  if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) style = p->m_LineStyle;
}

void ApparatusFillToPage(const tagFillStyle& style, void* pPage) {
  if (auto* p = PropertyPageRecord<CFillPageRecord>(pPage)) p->m_FillStyle = style;
}

void ApparatusFillFromPage(tagFillStyle& style, void* pPage) {
  if (auto* p = PropertyPageRecord<CFillPageRecord>(pPage)) style = p->m_FillStyle;
}

void ApparatusPlugToPage(BYTE bShown, void* pPage) {
  if (auto* p = PropertyPageRecord<CPlugPageRecord>(pPage)) p->m_bStopper = bShown != 0;
}

void ApparatusPlugFromPage(BYTE& bShown, void* pPage) {
  // Any nonzero value from the page is stored as 1, so the flag has one form for true.
  if (auto* p = PropertyPageRecord<CPlugPageRecord>(pPage)) bShown = p->m_bStopper != 0 ? 1 : 0;
}

// Writes both lists from nFirst on, so a class can put pages of its own in front. With nFirst at 5
// and three pages, entries 5 to 7 are filled and 8 is returned, the new total.
int ApparatusPageList(CRuntimeClass** ppPages, UINT* pCaptionIds, int nFirst, std::initializer_list<const char*> pages,
                      std::initializer_list<UINT> captions) {
  int i = nFirst;
  for (const char* psz : pages) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(psz);
    ++i;
  }
  i = nFirst;
  for (UINT n : captions) {
    if (pCaptionIds != nullptr) pCaptionIds[i] = n;
    ++i;
  }
  // The total counts the pages, so the captions must be equal in number, and the caller's arrays
  // need room for that many entries.
  return nFirst + (int)pages.size();
}
