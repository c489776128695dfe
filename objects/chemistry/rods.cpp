/*
 * Draws three long instruments that share one four-point skeleton: points 0 and 1 are the ends of
 * the axis, and points 2 and 3 lie either side of its middle and give the width. The stirring rod
 * keeps that skeleton symmetric when it is created, scaled or dragged, and the other two inherit
 * this. Each Draw reduces the points to a length and a width, turns the drawing frame along the
 * axis and works from x = 0 to x = L, filling before outlining. Styles beyond the common line and
 * fill are edited through numbered property pages and stored in tagged chunks.
 */
#include "objects/chemistry/rods.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

// The vessel base as the record's base: see the header.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Stirring_Rod, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Thermometer, CDrawObject_Chemistry_Stirring_Rod)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Acuti_Tube1, CDrawObject_Chemistry_Stirring_Rod)

namespace {

// These values are positions in the list that GetPropertyPages hands out, so list and enum must be
// kept in the same order.
enum : int { ROD_PAGE_OUTLINE, ROD_PAGE_SHADING, ROD_PAGE_BACKGROUND };
// The rod's length and width in device pixels, truncated.
struct RodExtent {
  // Takes the four points in skeleton order. Capping the distances before the conversion keeps
  // them within the range of int, where an out-of-range cast would be undefined.
  explicit RodExtent(const POINT* p)
      : L((int)std::min(Distance(p[0].x, p[0].y, p[1].x, p[1].y), (double)GEOMETRY_COORD_LIMIT)),
        c((int)std::min(Distance(p[2].x, p[2].y, p[3].x, p[3].y), (double)GEOMETRY_COORD_LIMIT)) {}
  // L is measured along the axis between points 0 and 1, c across it between points 2 and 3.
  int L, c;
};

// The thermometer's neck, bulb and returning neck, in the frame turned along its axis: from the
// stem's lower side at e out to the tip at L and back to the upper side at e.
struct ThermometerBulb {
  // Here e is where the straight stem ends, t and v shape the neck, g and h are the extents above
  // and below the axis, and f3 is how far the neck draws in. A width of 30 and a length of 300
  // give e = 250, t = 275, v = 284, g = h = 15 and f3 = 10.
  int L, e, t, v, g, h, f3;
};

// Thirteen points make four joined curves: neck in, round to the tip, back round, neck out. With
// the numbers above the outline narrows from 15 to 5 either side of the axis at x = 284, then
// rounds out to the tip at (300, 0). It starts at (e, h) and ends at (e, -g), so the caller has to
// arrive on the lower side and go on from the upper one.
void ThermometerAddBulb(Gdiplus::GraphicsPath& path, const ThermometerBulb& b) {
  ApparatusAddBeziers(path, {{b.e, b.h},
                             {b.e, b.h},
                             {b.t, b.h - b.f3},
                             {b.v, b.h - b.f3},
                             {b.v, b.h},
                             {b.L, b.h},
                             {b.L, 0},
                             {b.L, -b.g},
                             {b.v, -b.g},
                             {b.v, -b.g + b.f3},
                             {b.t, -b.g + b.f3},
                             {b.e, -b.g},
                             {b.e, -b.g}});
}

// No more scale ticks are drawn than a page could ever show.
constexpr int kMaxThermometerTicks = 20000;

// Same rule as for the rod's pages: the order is that of the thermometer's own GetPropertyPages
// list.
enum : int { THERMOMETER_PAGE_OUTLINE, THERMOMETER_PAGE_BACKGROUND, THERMOMETER_PAGE_LIQUID, THERMOMETER_PAGE_SCALE };

}  // namespace

// ---- Stirring rod ----

CDrawObject_Chemistry_Stirring_Rod::CDrawObject_Chemistry_Stirring_Rod()
    : CDrawObject_Chemistry_Stirring_Rod(500, 3000) {}

// The base is asked for four points and a box; points 2 and 3 are then derived from the axis. They
// are copied to the working points as well, so that both sets agree before the first drag.
CDrawObject_Chemistry_Stirring_Rod::CDrawObject_Chemistry_Stirring_Rod(int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine_NoHotJoin(4, nWidth, nHeight) {
  ComputeWidthPoints(m_pPoints);
  m_pWorkPoints[2] = m_pPoints[2];
  m_pWorkPoints[3] = m_pPoints[3];
}

// Reads points 0 and 1 and overwrites 2 and 3. The half width is a thirtieth of the length, and
// (sin a, cos a) is perpendicular to the axis because y grows downwards. An axis from (0, 0) to
// (3000, 0) gives k = 100 and the points (1500, 100) and (1500, -100).
void CDrawObject_Chemistry_Stirring_Rod::ComputeWidthPoints(POINT* p) {
  const POINT m{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
  const double dx = (double)p[1].x - p[0].x, dy = (double)p[1].y - p[0].y;
  const double k = std::sqrt(dx * dx + dy * dy) / 30;
  const double a = AngleOfVector(dx, -dy);
  const LONG sx = (LONG)std::trunc(k * std::sin(a)), sy = (LONG)std::trunc(k * std::cos(a));
  p[2] = POINT{m.x + sx, m.y + sy};
  p[3] = POINT{m.x - sx, m.y - sy};
}

int CDrawObject_Chemistry_Stirring_Rod::GetObjectType() const { return ObjectTypeId::Chemistry_Stirring_Rod; }

// Starts from the common tolerance and adds half the rod's width to the vertical one, so that
// presses on the body count and not just those near the axis. A null pTolY or a missing width
// point leaves the common values.
void CDrawObject_Chemistry_Stirring_Rod::GetHitTolerance(int* pTolX, int* pTolY) const {
  CGeometryObject::GetHitTolerance(pTolX, pTolY);
  if (pTolY == nullptr || m_pPoints == nullptr || m_nPointCount < 4) return;
  const double w = Distance(m_pPoints[2].x, m_pPoints[2].y, m_pPoints[3].x, m_pPoints[3].y);
  *pTolY += ToPixels((int)std::min(w / 2, (double)OBJECT_COORD_LIMIT));
}

// The width follows the new length again at the ratio used for a new rod; a width set by dragging
// is not carried over.
void CDrawObject_Chemistry_Stirring_Rod::OnScaled(int /*nWidth*/, int /*nHeight*/) {
  if (m_pWorkPoints != nullptr && m_nPointCount >= 4) ComputeWidthPoints(m_pWorkPoints);
}

// Handles 0 and 1 move the ends of the axis, 2 and 3 set the width. Both cases reduce to a half
// width r, from which points 2 and 3 are rebuilt about the middle, so they stay symmetric and
// perpendicular to the axis. Other handle values are ignored.
void CDrawObject_Chemistry_Stirring_Rod::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 4 || h < 0 || h > 3) return;
  POINT* p = m_pWorkPoints;
  double r = 0;
  if (h <= 1) {
    CDrawObject_Basic_PureLine_NoHotJoin::MoveHandle(drag, dx, dy);
    // Half the distance between the two width points, so moving an end does not apply the
    // length-based ratio again.
    r = Distance(p[2].x, p[2].y, p[3].x, p[3].y) / 2;
  } else {
    // The dragged point supplies just a distance and is then replaced. On an axis from (0, 0) to
    // (3000, 0), moving point 2 from (1500, 100) by (40, 60) gives r = 160, and the points become
    // (1500, 160) and (1500, -160).
    p[h].x = ClampGeometryCoord((long long)p[h].x + dx);
    p[h].y = ClampGeometryCoord((long long)p[h].y + dy);
    // The dragged point's distance from the axis (from point 0 when the axis has no length).
    r = p[0].x == p[1].x && p[0].y == p[1].y ? Distance(p[h].x, p[h].y, p[0].x, p[0].y)
                                             : DistanceToLine(p[h].x, p[h].y, p[0].x, p[0].y, p[1].x, p[1].y);
  }
  const POINT m{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
  const double a = AngleOfVector((double)p[1].x - p[0].x, -((double)p[1].y - p[0].y));
  // Limited before the conversion to integers; the sums below are made in 64 bits and clamped once
  // more.
  r = std::min(r, (double)GEOMETRY_COORD_LIMIT);
  const long long sx = (long long)std::trunc(r * std::sin(a)), sy = (long long)std::trunc(r * std::cos(a));
  p[2] = POINT{ClampGeometryCoord(m.x + sx), ClampGeometryCoord(m.y + sy)};
  p[3] = POINT{ClampGeometryCoord(m.x - sx), ClampGeometryCoord(m.y - sy)};
}

// Four curves form a closed shape that is widest at half its length and rounds off at both ends. A
// width of 80 gives c2 = 40 for the widest part and c38 = 30 for the control points that blunt the
// ends.
void CDrawObject_Chemistry_Stirring_Rod::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const POINT* p = pPoints;
  const RodExtent x(p);
  const int L = x.L, c = x.c, c2 = c / 2, c38 = 3 * c / 8;
  // The turned frame applies for as long as this object lives, so it has to be created before the
  // drawing calls that use axis coordinates.
  CSavedTransform turned(pGraphics, p[0].x, p[0].y, p[1].x, p[1].y);
  Gdiplus::GraphicsPath rod;
  ApparatusAddBeziers(rod, {{0, 0},
                            {0, c38},
                            {0, c2},
                            {L / 2, c2},
                            {L, c2},
                            {L, c38},
                            {L, 0},
                            {L, -c38},
                            {L, -c2},
                            {L / 2, -c2},
                            {0, -c2},
                            {0, -c38},
                            {0, 0}});
  rod.CloseFigure();
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPath(pGraphics, brush, rod);
  CStylePen style(m_LineStyle, GetEngineObject());
  CApparatusPen(pGraphics, style).Path(rod);
  // The shading line is left out while a drag outline is shown.
  if (g_bDragFeedback) return;
  CStylePen shading(m_ShadingStyle, GetEngineObject());
  // Covers the middle two thirds at a third of the width off the axis: L = 600 and c = 90 give a
  // line from (100, 30) to (500, 30).
  CApparatusPen(pGraphics, shading).Line(L / 6, c / 3, 5 * L / 6, c / 3);
}

int CDrawObject_Chemistry_Stirring_Rod::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(ppPages, pCaptionIds, 0, {"CPropertyLine", "CPropertyLine", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_SHADING, IDS_APPARATUS_PAGE_BACKGROUND});
}

// Outline and background are the common line and fill styles, so the geometry base handles them
// under its own page numbers; the shading belongs to the rod and is copied directly.
void CDrawObject_Chemistry_Stirring_Rod::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ROD_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case ROD_PAGE_SHADING: ApparatusLineToPage(m_ShadingStyle, pPage); break;
    case ROD_PAGE_BACKGROUND: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

// The base's answer is passed on for the common styles; the rod's own page, and a page number it
// does not know, answer 1.
int CDrawObject_Chemistry_Stirring_Rod::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ROD_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case ROD_PAGE_SHADING: ApparatusLineFromPage(m_ShadingStyle, pPage); break;
    case ROD_PAGE_BACKGROUND: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: break;
  }
  return 1;
}

// Returning 0 says that the tag is not the rod's, and nothing has been read from the file in that
// case.
int CDrawObject_Chemistry_Stirring_Rod::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != SHADING_CHUNK) return 0;
  m_ShadingStyle.Read(pFile);
  return 1;
}

// The style is written between BeginChunk and EndChunk under the tag that LoadProperty tests for,
// so both must change together.
void CDrawObject_Chemistry_Stirring_Rod::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, SHADING_CHUNK, 0);
  m_ShadingStyle.Write(pFile);
  chunk.EndChunk();
}

// ---- Thermometer ----

CDrawObject_Chemistry_Thermometer::CDrawObject_Chemistry_Thermometer()
    : CDrawObject_Chemistry_Stirring_Rod(0, 2000), m_LiquidFill(ApparatusSolidFill(0xFF808080)) {}

int CDrawObject_Chemistry_Thermometer::GetObjectType() const { return ObjectTypeId::Chemistry_Thermometer; }

int CDrawObject_Chemistry_Thermometer::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(
      ppPages, pCaptionIds, 0, {"CPropertyLine", "CPropertyFill", "CPropertyFill", "CPropertyLine"},
      {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_BACKGROUND, IDS_APPARATUS_PAGE_LIQUID, IDS_APPARATUS_PAGE_SCALE});
}

// Liquid and scale are the thermometer's own styles. The inherited shading has no page here,
// although it is still saved and loaded through the base.
void CDrawObject_Chemistry_Thermometer::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case THERMOMETER_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case THERMOMETER_PAGE_BACKGROUND: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    case THERMOMETER_PAGE_LIQUID: ApparatusFillToPage(m_LiquidFill, pPage); break;
    case THERMOMETER_PAGE_SCALE: ApparatusLineToPage(m_ScaleLine, pPage); break;
    default: break;
  }
}

int CDrawObject_Chemistry_Thermometer::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case THERMOMETER_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case THERMOMETER_PAGE_BACKGROUND: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case THERMOMETER_PAGE_LIQUID: ApparatusFillFromPage(m_LiquidFill, pPage); break;
    case THERMOMETER_PAGE_SCALE: ApparatusLineFromPage(m_ScaleLine, pPage); break;
    default: break;
  }
  return 1;
}

// Tags other than the thermometer's go to the rod, which recognises the shading chunk. The fill
// must be read before the line, the order in which SaveProperties writes them.
int CDrawObject_Chemistry_Thermometer::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != THERMOMETER_CHUNK) return CDrawObject_Chemistry_Stirring_Rod::LoadProperty(pFile, nTag, nLength);
  m_LiquidFill.Read(pFile);
  m_ScaleLine.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Thermometer::SaveProperties(CFile* pFile) const {
  // The rod's chunk is finished before this one begins. Chunks are recognised by tag when loading,
  // so these two may arrive in either order.
  CDrawObject_Chemistry_Stirring_Rod::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, THERMOMETER_CHUNK, 0);
  m_LiquidFill.Write(pFile);
  m_ScaleLine.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Thermometer::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const POINT* p = pPoints;
  const RodExtent x(p);
  // Taking h as f - g keeps the full width when it is odd: f = 31 gives 15 above the axis and 16
  // below.
  const int L = x.L, f = x.c, g = f / 2, h = f - g, f53 = 5 * f / 3;
  // The stem ends five thirds of the width before the tip, and the liquid starts at D. With L =
  // 300 and f = 30 that is e = 250 and D = 200.
  const int e = L - f53, D = 5 * L / 6 - f53;
  const ThermometerBulb bulb{L, e, L - f53 / 2, L - f53 / 3, g, h, f / 3};
  CSavedTransform turned(pGraphics, p[0].x, p[0].y, p[1].x, p[1].y);
  // The glass: the hanging ring round point 0 and the body ending in the bulb at point 1.
  Gdiplus::GraphicsPath body;
  // The body starts with the end wall at x = g, runs along the lower side to the bulb and returns
  // along the upper side to the same corner.
  body.AddLine(g, -g, g, h);
  body.AddLine(g, h, e, h);
  ThermometerAddBulb(body, bulb);
  // A segment of no length where the stem begins again.
  ApparatusAddBezier(body, {e, -g}, {e, -g}, {e, -g}, {e, -g});
  body.AddLine(e, -g, g, -g);
  Gdiplus::GraphicsPath glass;
  // Ring and body share one path for the fill, but are outlined separately below.
  ApparatusAddArc(glass, -g, -g, f, f, 0, 360);
  glass.CloseFigure();
  glass.AddPath(&body, FALSE);
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPath(pGraphics, brush, glass);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Path(body);
  pen.Ellipse(-g, -g, f, f);
  // The liquid from D to the bulb's tip.
  CStyleBrush liquid(m_LiquidFill);
  if (liquid.Get() != nullptr) {
    Gdiplus::GraphicsPath column;
    // Uses the same bulb outline as the glass, so the liquid fills it exactly; closing the figure
    // adds the straight edge across the stem at D.
    column.AddLine(D, h, e, h);
    ThermometerAddBulb(column, bulb);
    column.AddLine(e, -g, D, -g);
    column.CloseFigure();
    ApparatusFillPath(pGraphics, liquid, column);
  }
  // The scale: ticks 4 device pixels apart on one side of the stem, from the ring toward the
  // bulb; none on a thermometer shorter than about three times its width, nor on a drag
  // outline.
  if (g_bDragFeedback) return;
  CStylePen scale(m_ScaleLine, GetEngineObject());
  if (scale.Get() == nullptr || (long long)L - 3LL * f - g <= 0) return;
  // Calculated in 64 bits because three times the width could exceed an int. With L = 300 and f =
  // 30 there are 210 / 4 = 52 ticks, the first at x = 35 and the last at x = 239, short of the
  // stem's end at 250.
  const int n = (int)std::min<long long>(((long long)L - 3LL * f) / 4, kMaxThermometerTicks);
  Gdiplus::GraphicsPath ticks;
  for (int i = 0; i < n; ++i) {
    const int xt = g + 2 * f / 3 + 4 * i;
    // Without a new figure for each tick GDI+ would connect the end of one tick to the start of
    // the next.
    ticks.StartFigure();
    ticks.AddLine(xt, g, xt, f / 4);
  }
  CApparatusPen(pGraphics, scale).Path(ticks);
}

// ---- First jet tube ----

CDrawObject_Chemistry_Acuti_Tube1::CDrawObject_Chemistry_Acuti_Tube1()
    : CDrawObject_Chemistry_Stirring_Rod(1500, 1000) {}

int CDrawObject_Chemistry_Acuti_Tube1::GetObjectType() const { return ObjectTypeId::Chemistry_Acuti_Tube1; }

// Straight up to e - d, then narrowing to a fifth of the width at point 1. A width of 60 and a
// length of 300 give a taper 120 long that starts at x = 180 and goes from 30 to 6 either side of
// the axis.
void CDrawObject_Chemistry_Acuti_Tube1::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const POINT* p = pPoints;
  const RodExtent x(p);
  // The taper is twice the width but at most the whole length; a short tube therefore narrows from
  // point 0 onwards and e - d does not become negative.
  const int c = x.c, e = x.L, d = (int)std::min<long long>(2LL * c, e), c2 = c / 2, c10 = c / 10;
  CSavedTransform turned(pGraphics, p[0].x, p[0].y, p[1].x, p[1].y);
  Gdiplus::GraphicsPath tube;
  // Nineteen points make six curves. Where the control points repeat the end points a curve is a
  // straight line, which lets sides, ends and tapers share one path.
  ApparatusAddBeziers(tube, {{0, -c2},
                             {0, -c2},
                             {e - d, -c2},
                             {e - d, -c2},
                             {e - d, -c2},
                             {e - d / 3, -c10},
                             {e, -c10},
                             {e, -c10},
                             {e, c10},
                             {e, c10},
                             {e - d / 3, c10},
                             {e - d, c2},
                             {e - d, c2},
                             {e - d, c2},
                             {0, c2},
                             {0, c2},
                             {0, c2},
                             {0, -c2},
                             {0, -c2}});
  tube.CloseFigure();
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPath(pGraphics, brush, tube);
  CStylePen style(m_LineStyle, GetEngineObject());
  CApparatusPen(pGraphics, style).Path(tube);
}
