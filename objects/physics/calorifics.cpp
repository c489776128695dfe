/*
 * Draws a glass tube holding up to three sections of liquid, and provides the liquid's data, page
 * exchange and drawing as functions that take a tube or a bore. A bore describes a tube by
 * functions of the distance s along it: centre, directions and half width. DrawLiquidSection needs
 * nothing else, so it does not depend on the tube's shape. Points 0 to 3 are the frame, and from
 * point 4 on, pairs of level points bound the sections from top to bottom. Loading checks the
 * point count, and the handle and page code keep the levels in order.
 */
#include "objects/physics/calorifics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Calorifics_Tube, CDrawObject_Basic_RectShapeObject)

namespace {

// Pictures beyond this many pixels (several metres at 100 %) are not drawn: no page shows them,
// and a dashed outline of that size would take seconds.
constexpr double kTubeMaxExtent = 1 << 15;
// Samples of a surface across the bore, and at most along a wall.
constexpr int kSurfaceSamples = 16;
// A wall longer than 800 units gets wider steps instead of more points.
constexpr int kWallSamples = 400;

tagFillStyle DefaultLiquidFill() {
  tagFillStyle f;
  f.m_nKind = FILL_KIND_HATCH;
  f.m_nHatch = 3;
  return f;
}

// The points of a surface across the bore at s, from the side of the normal (bFromNormal) or
// from the other side, bulging by `sign` x the arc's height along the direction of s.
void SurfacePoints(const TubeBore& bore, double s, double depth, double sign, bool bFromNormal,
                   std::vector<Gdiplus::PointF>* pOut) {
  double cx = 0, cy = 0, nx = 0, ny = 0, tx = 0, ty = 0;
  bore.at(s, &cx, &cy, &nx, &ny, &tx, &ty);
  // A bore may give the surface a width of its own; otherwise the wall's half width applies. A
  // negative width counts as none.
  const double hw = std::max(0.0, bore.surfaceHalfWidth ? bore.surfaceHalfWidth(s) : bore.halfWidth(s));
  // This is the radius of the circle through both walls whose arc is `depth` high. With hw = 10
  // and depth = 3 it is 109 / 6, about 18.17. Zero depth or width has no such circle, and rho = 0
  // then stands for a straight line.
  const double rho = depth > 0 && hw > 0 ? (depth * depth + hw * hw) / (2 * depth) : 0;
  for (int i = 0; i <= kSurfaceSamples; ++i) {
    const double f = (double)i / kSurfaceSamples;
    const double v = bFromNormal ? hw - 2 * hw * f : -hw + 2 * hw * f;
    // The arc's height above its chord: in the same example 3 at the middle (v = 0) and 0 at the
    // walls (v = 10 or -10), so the surface joins the wall without a step.
    const double off = rho > 0 ? std::sqrt(std::max(0.0, rho * rho - v * v)) - (rho - depth) : 0;
    pOut->push_back(Gdiplus::PointF((float)(cx + v * nx + sign * off * tx), (float)(cy + v * ny + sign * off * ty)));
  }
}

void WallPoints(const TubeBore& bore, double s1, double s2, double side, std::vector<Gdiplus::PointF>* pOut) {
  // One step for about two units of length: 100 units give 50 steps and 51 points. The lower bound
  // of 1 keeps the division below valid when s1 equals s2.
  const int n = std::clamp((int)(std::abs(s2 - s1) / 2), 1, kWallSamples);
  for (int i = 0; i <= n; ++i) {
    // S runs from s1 to s2 even when s2 is smaller, which lets the caller walk a wall backwards. A
    // side of 1 follows the wall on the normal's side, -1 the opposite one.
    const double s = s1 + (s2 - s1) * i / n;
    double cx = 0, cy = 0, nx = 0, ny = 0, tx = 0, ty = 0;
    bore.at(s, &cx, &cy, &nx, &ny, &tx, &ty);
    const double hw = std::max(0.0, bore.halfWidth(s)) * side;
    pOut->push_back(Gdiplus::PointF((float)(cx + hw * nx), (float)(cy + hw * ny)));
  }
}

}  // namespace

// ---- What the tubes share ----

CalorificsLiquid::CalorificsLiquid()
    : m_Fill{DefaultLiquidFill(), DefaultLiquidFill(), DefaultLiquidFill()},
      m_nSurface(SURFACE_CONVEX),
      m_nLeftEnd(TUBE_END_ROUND),
      m_nRightEnd(TUBE_END_FLAT),
      m_nMeniscus(30) {}

// The fields carry no tags of their own within the chunk, so Load must read them in exactly this
// order and with the same sizes.
void CalorificsLiquid::Save(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CALORIFICS_CHUNK, 0);
  m_SurfaceLine.Write(pFile);
  for (const tagFillStyle& f : m_Fill) f.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_nSurface);
  CChunkWriter::WriteU8(pFile, m_nLeftEnd);
  CChunkWriter::WriteU8(pFile, m_nRightEnd);
  CChunkWriter::WriteU8(pFile, m_nMeniscus);
  chunk.EndChunk();
}

void CalorificsLiquid::Load(CFile* pFile) {
  m_SurfaceLine.Read(pFile);
  for (tagFillStyle& f : m_Fill) f.Read(pFile);
  m_nSurface = CChunkReader::ReadU8(pFile);
  m_nLeftEnd = CChunkReader::ReadU8(pFile);
  m_nRightEnd = CChunkReader::ReadU8(pFile);
  m_nMeniscus = CChunkReader::ReadU8(pFile);
}

int CalorificsPages(CRuntimeClass** ppPages, UINT* pCaptionIds, const char* pszTypePage) {
  // The first page differs between tubes, so this array is built at each call, unlike the
  // captions. The three fill pages in a row after the second line page are those of the liquid
  // sections.
  const char* const kNames[] = {pszTypePage,     "CPropertyLine", "CPropertyFill", "CPropertyLine",
                                "CPropertyFill", "CPropertyFill", "CPropertyFill", "CPropertyRotate"};
  static const UINT kIds[] = {9846, 9801, 9802, 9905, 9906, 9907, 9908, 9803};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 8);
}

// Handles the pages the tubes share and returns FALSE for the rest, among them the type page,
// which the tube answers itself.
BOOL CalorificsGetPage(CDrawObject_Basic_RectShapeObject& tube, CalorificsLiquid& liquid, int nPage, void* pPage) {
  switch (nPage) {
    case TUBE_PAGE_LINE: MechanicsLineToPage(tube.m_LineStyle, pPage); return TRUE;
    case TUBE_PAGE_FILL: MechanicsFillToPage(tube.m_FillStyle, pPage); return TRUE;
    case TUBE_PAGE_SURFACE: MechanicsLineToPage(liquid.m_SurfaceLine, pPage); return TRUE;
    case TUBE_PAGE_LIQUID:
    case TUBE_PAGE_LIQUID + 1:
    case TUBE_PAGE_LIQUID + 2: MechanicsFillToPage(liquid.m_Fill[nPage - TUBE_PAGE_LIQUID], pPage); return TRUE;
    case TUBE_PAGE_ROTATE:
      // The qualified name bypasses the virtual call. A virtual one would come back to the tube's
      // own override, which would read the geometry base's page number as a tube page.
      tube.CDrawObject_Basic_RectShapeObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
      return TRUE;
    default: return FALSE;
  }
}

BOOL CalorificsSetPage(CDrawObject_Basic_RectShapeObject& tube, CalorificsLiquid& liquid, int nPage, void* pPage) {
  switch (nPage) {
    case TUBE_PAGE_LINE: MechanicsLineFromPage(&tube.m_LineStyle, pPage); return TRUE;
    case TUBE_PAGE_FILL: MechanicsFillFromPage(&tube.m_FillStyle, pPage); return TRUE;
    case TUBE_PAGE_SURFACE: MechanicsLineFromPage(&liquid.m_SurfaceLine, pPage); return TRUE;
    case TUBE_PAGE_LIQUID:
    case TUBE_PAGE_LIQUID + 1:
    case TUBE_PAGE_LIQUID + 2: MechanicsFillFromPage(&liquid.m_Fill[nPage - TUBE_PAGE_LIQUID], pPage); return TRUE;
    case TUBE_PAGE_ROTATE:
      tube.CDrawObject_Basic_RectShapeObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
      return TRUE;
    default: return FALSE;
  }
}

void CalorificsTakeType(const CCalorificsTubePageRecord& record, CalorificsLiquid* pLiquid) {
  // The range is tested before the value is narrowed to a byte, since 256 would otherwise turn
  // into 0. A value out of range leaves the setting as it was.
  if (record.m_nSurface >= SURFACE_FLAT && record.m_nSurface <= SURFACE_CONCAVE)
    pLiquid->m_nSurface = (BYTE)record.m_nSurface;
  // The end shapes come only with the U-tube's record; a plain record leaves both ends alone.
  if (const auto* u = dynamic_cast<const CCalorificsUTubePageRecord*>(&record)) {
    if (u->m_nLeftEnd >= TUBE_END_FLAT && u->m_nLeftEnd <= TUBE_END_OPEN) pLiquid->m_nLeftEnd = (BYTE)u->m_nLeftEnd;
    if (u->m_nRightEnd >= TUBE_END_FLAT && u->m_nRightEnd <= TUBE_END_OPEN) pLiquid->m_nRightEnd = (BYTE)u->m_nRightEnd;
  }
}

void CalorificsSetPointCount(CGeometryObject& tube, int nNew, void (*place)(POINT* pPoints, int nCount)) {
  const int nOld = tube.GetPointCount();
  if (nNew == nOld) return;
  // The points are copied out before the count changes and written back afterwards, so the result
  // does not depend on what SetPointCount leaves in the array.
  std::vector<POINT> keep(tube.m_pPoints, tube.m_pPoints + std::min(nOld, nNew));
  tube.SetPointCount(nNew);
  std::copy(keep.begin(), keep.end(), tube.m_pPoints);
  // Growing lays out every level anew, including those the user had moved, because a new section
  // needs room between them. Shrinking from 10 points to 6 keeps the frame and the first section
  // where they were.
  if (nNew > nOld) place(tube.m_pPoints, nNew);
  tube.MakeAbsolutePoints();
  tube.ApplyAbsolutePoints();
}

void DrawLiquidSection(Gdiplus::Graphics* g, const TubeBore& bore, double s1, double s2, double d1, double d2,
                       BYTE nSurface, Gdiplus::Brush* pBrush, Gdiplus::Pen* pPen) {
  // The upper surface gets the opposite sign of the lower one. A convex liquid therefore bulges
  // outward at both ends, toward smaller s at s1 and larger s at s2, and a concave one is hollowed
  // inward at both.
  const double sign = nSurface == SURFACE_CONCAVE ? -1 : 1;
  if (nSurface == SURFACE_FLAT) d1 = d2 = 0;
  std::vector<Gdiplus::PointF> upper, lower, region;
  SurfacePoints(bore, s1, d1, -sign, false, &upper);  // from the far wall to the normal's
  SurfacePoints(bore, s2, d2, sign, true, &lower);    // from the normal's wall to the far one
  // The four pieces are joined into one ring: down the normal's wall, across the lower surface,
  // back up the far wall and across the upper surface to the start. Each piece begins at the wall
  // where the previous one ended; reversing one would make the polygon cross itself.
  WallPoints(bore, s1, s2, 1, &region);
  region.insert(region.end(), lower.begin(), lower.end());
  std::vector<Gdiplus::PointF> back;
  WallPoints(bore, s2, s1, -1, &back);
  region.insert(region.end(), back.begin(), back.end());
  region.insert(region.end(), upper.begin(), upper.end());
  if (pBrush != nullptr && region.size() >= 3) g->FillPolygon(pBrush, region.data(), (int)region.size());
  // Just the two surfaces are stroked here. The walls belong to the glass, whose outline the tube
  // draws itself.
  if (pPen != nullptr) {
    g->DrawLines(pPen, upper.data(), (int)upper.size());
    g->DrawLines(pPen, lower.data(), (int)lower.size());
  }
}

// ---- The straight tube ----

namespace {

// The level points' places when the sections are laid out again: x from the middle, y as a
// fraction of the height.
struct TubeLevelPlace {
  int dx;
  double fy;
};
// The heights must rise down the list, as dragging a level relies on its neighbours being in
// order. For a height of 2500 the three sections span 625 to 1000, 1375 to 1875 and 2083 to 2250.
// Even points sit left of the middle and odd ones right, which keeps close handles apart.
constexpr TubeLevelPlace kTubeLevels[6] = {{-100, 1.0 / 4}, {100, 2.0 / 5},  {-100, 11.0 / 20},
                                           {100, 3.0 / 4},  {-100, 5.0 / 6}, {100, 9.0 / 10}};

// Each further section adds two levels, so the base count, two more and four more are accepted; an
// odd surplus would leave a level without a partner.
bool IsTubePointCount(int n, int nBase) { return n >= nBase && n <= nBase + 4 && (n - nBase) % 2 == 0; }

// All levels at their places in the frame of corner 0, its width and its height.
void PlaceTubeLevels(POINT* p, int n) {
  const POINT o = p[0];
  const double w = (double)p[1].x - o.x, h = (double)p[3].y - o.y;
  // The second bound is the table's end: its six entries serve points 4 to 9.
  for (int i = 4; i < n && i < 10; ++i)
    p[i] = PhysicsPoint(o.x + std::trunc(w / 2) + kTubeLevels[i - 4].dx, o.y + std::trunc(h * kTubeLevels[i - 4].fy));
}

}  // namespace

CDrawObject_Physics_Calorifics_Tube::CDrawObject_Physics_Calorifics_Tube()
    : CDrawObject_Basic_RectShapeObject(6, 500, 2500) {
  const int w = 500, h = 2500;
  // One section to begin with, from 833 to 1875 below the top, with its handles 100 to the left
  // and right of the middle.
  m_pPoints[4] = POINT{w / 2 - 100, h / 3};
  m_pPoints[5] = POINT{w / 2 + 100, 3 * h / 4};
  for (int i = 4; i < 6; ++i) m_pWorkPoints[i] = m_pPoints[i];
  m_Liquid.m_nLeftEnd = TUBE_END_ROUND;
  m_Liquid.m_nRightEnd = TUBE_END_FLAT;
}

int CDrawObject_Physics_Calorifics_Tube::GetObjectType() const { return ObjectTypeId::Physics_Calorifics_Tube; }

void CDrawObject_Physics_Calorifics_Tube::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Calorifics_Tube*>(pSource)) m_Liquid = p->m_Liquid;
}

int CDrawObject_Physics_Calorifics_Tube::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return CalorificsPages(ppPages, pCaptionIds, "CPropertyCalorificsTube");
}

int CDrawObject_Physics_Calorifics_Tube::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // A chunk with another tag is left unread and reported with 0.
  if (nTag != CALORIFICS_CHUNK) return 0;
  m_Liquid.Load(pFile);
  return 1;
}

void CDrawObject_Physics_Calorifics_Tube::SaveProperties(CFile* pFile) const { m_Liquid.Save(pFile); }

void CDrawObject_Physics_Calorifics_Tube::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  // The count is known once the base class has read the points. Level points are used in pairs, so
  // a count that does not fit is treated as a damaged file.
  if (!IsTubePointCount(m_nPointCount, TUBE_BASE_POINTS)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Calorifics_Tube::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  const double xl = std::min(d[0].x, d[1].x), xr = std::max(d[0].x, d[1].x);
  const double top = d[0].y, bottom = d[3].y;
  if (xr - xl > kTubeMaxExtent || std::abs(bottom - top) > kTubeMaxExtent) return;
  const double r = (xr - xl) / 2, cx = (xl + xr) / 2, H = bottom - top;
  Gdiplus::GraphicsPath glass;
  // The arc runs from the left side over the top to the right one, and its diameter is the tube's
  // width. The straight walls therefore begin one radius below the top.
  glass.AddArc((float)xl, (float)top, (float)(2 * r), (float)(2 * r), 180.0f, 180.0f);
  glass.AddLine((float)xr, (float)(top + r), (float)xr, (float)bottom);
  glass.AddLine((float)xr, (float)bottom, (float)xl, (float)bottom);
  glass.AddLine((float)xl, (float)bottom, (float)xl, (float)(top + r));
  glass.CloseFigure();
  CStyleBrush glassBrush(m_FillStyle);
  if (glassBrush.Get() != nullptr) g->FillPath(glassBrush.Get(), &glass);

  TubeBore bore;
  bore.dLength = H;
  // Here s is the distance below the top. The normal points left, so the "normal's wall" is the
  // left one, and the direction of s is downward.
  bore.at = [&](double s, double* px, double* py, double* pnx, double* pny, double* ptx, double* pty) {
    *px = cx;
    *py = top + s;
    *pnx = -1;
    *pny = 0;
    *ptx = 0;
    *pty = 1;
  };
  // Within the round top the liquid is as wide as the circle at its height.
  bore.halfWidth = [&](double s) { return s < r ? std::sqrt(std::max(0.0, r * r - (r - s) * (r - s))) : r; };
  CStylePen surfacePen(m_Liquid.m_SurfaceLine, FindHostEngine());
  // There are three liquid fills, so no more than three sections are drawn.
  const int nSections = std::min((m_nPointCount - 4) / 2, 3);
  const double men = m_Liquid.m_nMeniscus / 100.0;
  for (int i = 0; i < nSections; ++i) {
    // Levels outside the tube are pulled to its ends. The upper bound is kept at 0 or more because
    // std::clamp requires its bounds in order, and H is negative in a frame turned upside down.
    double a = std::clamp(d[4 + 2 * i].y - top, 0.0, std::max(H, 0.0));
    double b = std::clamp(d[5 + 2 * i].y - top, 0.0, std::max(H, 0.0));
    if (a > b) std::swap(a, b);
    // The meniscus is a percentage of the half width: 30 in a bore of half width 10 gives a depth
    // of 3.
    double d1 = bore.halfWidth(a) * men, d2 = bore.halfWidth(b) * men;
    if (m_Liquid.m_nSurface == SURFACE_CONVEX) {
      // A convex surface bulges into the empty space, so it may use at most half of it. With the
      // liquid 4 below the top, a depth of 3 is cut to 2.
      d1 = std::min(d1, a / 2);  // the space above the liquid
      d2 = std::min(d2, (H - b) / 2);
    } else {
      // Concave surfaces dip into the liquid itself. Half the section for each means they can
      // touch but not cross: a section 4 long limits both to 2.
      d1 = std::min(d1, (b - a) / 2);
      d2 = std::min(d2, (b - a) / 2);
    }
    CStyleBrush liquid(m_Liquid.m_Fill[i]);
    DrawLiquidSection(g, bore, a, b, d1, d2, m_Liquid.m_nSurface, liquid.Get(), surfacePen.Get());
  }
  // The glass outline is drawn over the liquid, covering the section's edges along the walls.
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) g->DrawPath(pen.Get(), &glass);
}

void CDrawObject_Physics_Calorifics_Tube::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != TUBE_PAGE_TYPE) {
    CalorificsGetPage(*this, m_Liquid, nPageType, pPage);
    return;
  }
  if (auto* p = PropertyPageRecord<CCalorificsTubePageRecord>(pPage)) {
    p->m_nSurface = m_Liquid.m_nSurface;
    p->m_nSections = TubeSectionsOfPointCount(m_nPointCount, TUBE_BASE_POINTS);
  }
}

int CDrawObject_Physics_Calorifics_Tube::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != TUBE_PAGE_TYPE) return CalorificsSetPage(*this, m_Liquid, nPageType, pPage);
  auto* p = PropertyPageRecord<CCalorificsTubePageRecord>(pPage);
  if (p == nullptr || m_nPointCount < 4) return 1;
  // The surface type is taken first; the point count then changes only if the number of sections
  // calls for it.
  CalorificsTakeType(*p, &m_Liquid);
  CalorificsSetPointCount(*this, TubePointCountOfSections(p->m_nSections, TUBE_BASE_POINTS, m_nPointCount),
                          PlaceTubeLevels);
  return 1;
}

double CDrawObject_Physics_Calorifics_Tube::GetMaxAspectRatio() const { return 0.5; }

void CDrawObject_Physics_Calorifics_Tube::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle, n = m_nPointCount;
  if (m_pWorkPoints == nullptr || n < 4 || h < 0 || h >= n) return;
  POINT* w = m_pWorkPoints;
  if (h < 4) {
    // The levels are remembered before the base class moves the frame, since their fractions refer
    // to the old top and height.
    const double oldTop = w[0].y, oldHeight = (double)w[3].y - w[0].y;
    std::vector<double> ys;
    for (int i = 4; i < n; ++i) ys.push_back(w[i].y);
    CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
    const double mid = ((double)w[0].x + w[1].x) / 2;
    for (int i = 4; i < n; ++i) {
      // Each level keeps its fraction of the height: with the top at 0, a level at 1875 of 2500
      // goes to 3750 when the height becomes 5000. A frame without height has no fractions, and
      // its levels go to the top.
      const double f = oldHeight != 0 ? (ys[i - 4] - oldTop) / oldHeight : 0;
      w[i] =
          PhysicsPoint(std::trunc(mid) + (i % 2 == 0 ? -100 : 100), w[0].y + std::trunc(f * ((double)w[3].y - w[0].y)));
    }
    return;
  }
  // A level moves up or down between its neighbours.
  const LONG upper = h == 4 ? w[0].y : w[h - 1].y;
  // The first level is bounded by the tube's top and the last by its bottom. A level may meet its
  // neighbour, which leaves an empty section, but not pass it.
  const LONG lower = h == n - 1 ? w[3].y : w[h + 1].y;
  // The horizontal movement is ignored. The sum is formed as a double, so a large step cannot
  // overflow before it is converted.
  LONG y = PhysicsCoord((double)w[h].y + dy);
  if (y < upper) y = upper;
  if (y > lower) y = lower;
  w[h].y = y;
}
