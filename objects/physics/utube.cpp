/*
 * Draws a U-shaped tube holding up to three liquid sections and lets its bore and levels be
 * dragged. UShape reduces the frame and bore to a centreline measured by one length s, down the
 * left arm, round the bend and up the right. Draw and MoveHandle turn level points into s with SOf
 * and back into places with At. The points from 5 on are pairs, one pair for each section.
 * MoveHandle keeps them in order along the tube, and loading rejects counts that do not fit the
 * pairs.
 */
#include "objects/physics/utube.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Calorifics_U_Tube1, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Calorifics_U_Tube2, CDrawObject_Physics_Calorifics_U_Tube1)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Calorifics_U_Tube3, CDrawObject_Physics_Calorifics_U_Tube1)

namespace {

constexpr double kUTubeMaxExtent = 1 << 15;  // pixels; larger U-tubes are not drawn
// Level points in an arm sit this far (0.01 mm) beside its axis, the bore at least this wide.
constexpr int kUTubeLevelOffset = 100;

// The U's shape from its frame (points 0, 1, 3) and bore (point 4), in device pixels or
// document units: bore radius r, outer bend radius u, the bend's centre, the middle circle's
// radius m, and its centreline measured by s from the top of the left arm's axis down the arm,
// round the bend and up the right arm.
struct UShape {
  // The order of the assignments matters, as later values use earlier ones. The default 2400 x
  // 2500 frame with a bore of 400 gives r = 200, u = 1200, cy = 1300, m = 1000 and arm = 1300. The
  // limits at 0 cover a bore wider than half the frame and a frame too low to have arms.
  explicit UShape(const POINT* p) {
    x0 = p[0].x;
    x1 = p[1].x;
    top = p[0].y;
    bottom = p[3].y;
    x4 = p[4].x;
    r = (x4 - x0) / 2;
    u = (x1 - x0) / 2;
    cx = x0 + u;
    cy = bottom - u;
    m = std::max(0.0, u - r);
    arm = std::max(0.0, cy - top);
    bend = kPi * m;
    xL = x0 + r;
    xR = x1 - r;
  }
  double Total() const { return 2 * arm + bend; }
  // Gives the point at s, the unit normal pointing out of the U and the unit tangent in the
  // direction of growing s. Both vectors turn without a jump where the arms meet the bend.
  void At(double s, double* px, double* py, double* pnx, double* pny, double* ptx, double* pty) const {
    if (s <= arm) {
      *px = xL, *py = top + s, *pnx = -1, *pny = 0, *ptx = 0, *pty = 1;
    } else if (s <= arm + bend && m > 0) {
      // The angle runs from kPi at the left arm to 2 * kPi at the right. Halfway round the default
      // tube it is 1.5 * kPi, the point (1200, 2300). The test for m > 0 keeps this division
      // valid.
      const double phi = kPi + (s - arm) / m, c = std::cos(phi), sn = std::sin(phi);
      *px = cx + m * c, *py = cy - m * sn, *pnx = c, *pny = -sn, *ptx = -sn, *pty = -c;
    } else {
      *px = xR, *py = cy - (s - arm - bend), *pnx = 1, *pny = 0, *ptx = 0, *pty = -1;
    }
  }
  // The place along the centreline of a level point: in the bend below its centre, else in
  // the right arm when beyond the divide (the bore's x, or the frame's middle), else the left.
  double SOf(double x, double y, double divide) const {
    double s;
    if (y > cy) {
      // The y difference is reversed because angles count upwards while device y grows downwards.
      double phi = AngleOfVector(x - cx, cy - y);
      // Below the centre the angle should lie in the lower half turn; a value outside it is set to
      // the nearer end of the bend.
      if (phi < kPi) phi = phi < kPi / 2 ? 2 * kPi : kPi;
      s = arm + (phi - kPi) * m;
    } else if (x > divide) {
      s = arm + bend + (cy - y);
    } else {
      s = y - top;
    }
    // A point above the top of an arm counts as that arm's end.
    return std::clamp(s, 0.0, Total());
  }
  bool InArm(double s) const { return s <= arm || s >= arm + bend; }
  double x0, x1, top, bottom, x4, r, u, cx, cy, m, arm, bend, xL, xR;
};

// Each section adds two points, so only odd counts fit: 9 points are two sections.
bool IsUTubePointCount(int n) { return n >= UTUBE_BASE_POINTS && n <= UTUBE_BASE_POINTS + 4 && (n - 7) % 2 == 0; }

// Relative places of the levels when the sections are laid out again, from the frame's corner 0,
// its width and height and the bore.
void PlaceUTubeLevels(POINT* p, int n) {
  const double ox = p[0].x, oy = p[0].y, w = (double)p[1].x - p[0].x, h = (double)p[3].y - p[0].y;
  // k is the arm's height, the frame's height less the bend radius: 2500 - 1200 = 1300 by default.
  const double b = (double)p[4].x - p[0].x, k = h - std::trunc(w / 2);
  const double x8 = w - std::trunc(b / 2) + 100;
  // With the default frame these are (100, 433), (300, 1137), (1200, 2300), (2300, 1040), (2100,
  // 650) and (2300, 260). They advance along the tube, and those in the arms alternate sides of
  // the axis by odd and even index, as MoveHandle expects.
  const double places[6][2] = {{std::trunc(b / 2) - 100, std::trunc(k / 3)},
                               {std::trunc(b / 2) + 100, std::trunc(7 * k / 8)},
                               {std::trunc(w / 2), h - std::trunc(b / 2)},
                               {x8, std::trunc(4 * k / 5)},
                               {x8 - 200, std::trunc(k / 2)},
                               {x8, std::trunc(k / 5)}};
  for (int i = 5; i < n && i < 11; ++i) p[i] = PhysicsPoint(ox + places[i - 5][0], oy + places[i - 5][1]);
}

}  // namespace

CDrawObject_Physics_Calorifics_U_Tube1::CDrawObject_Physics_Calorifics_U_Tube1()
    : CDrawObject_Basic_RectShapeObject(9, 2400, 2500) {
  m_pPoints[4] = POINT{2400 / 6, 0};
  // The bore in point 4 must be set first, because the levels are placed from it.
  PlaceUTubeLevels(m_pPoints, 9);
  for (int i = 4; i < 9; ++i) m_pWorkPoints[i] = m_pPoints[i];
  m_Liquid.m_nLeftEnd = TUBE_END_ROUND;
  m_Liquid.m_nRightEnd = TUBE_END_FLAT;
}

int CDrawObject_Physics_Calorifics_U_Tube1::GetObjectType() const { return ObjectTypeId::Physics_Calorifics_U_Tube1; }

void CDrawObject_Physics_Calorifics_U_Tube1::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  // A source of another class leaves the liquid's settings as they are.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Calorifics_U_Tube1*>(pSource)) m_Liquid = p->m_Liquid;
}

int CDrawObject_Physics_Calorifics_U_Tube1::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return CalorificsPages(ppPages, pCaptionIds, "CPropertyCalorificsUTube");
}

int CDrawObject_Physics_Calorifics_U_Tube1::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // Returning 0 for another tag leaves the file unread here.
  if (nTag != CALORIFICS_CHUNK) return 0;
  m_Liquid.Load(pFile);
  return 1;
}

void CDrawObject_Physics_Calorifics_U_Tube1::SaveProperties(CFile* pFile) const { m_Liquid.Save(pFile); }

void CDrawObject_Physics_Calorifics_U_Tube1::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  // The count is known only after the base class has read the points.
  if (!IsUTubePointCount(m_nPointCount)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Calorifics_U_Tube1::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < UTUBE_BASE_POINTS) return;
  const UShape U(d);
  // A width of zero or less gives no outer radius, so a mirrored frame is not drawn either.
  if (std::abs(U.x1 - U.x0) > kUTubeMaxExtent || std::abs(U.bottom - U.top) > kUTubeMaxExtent || U.u <= 0) return;
  const bool bLeftShaped = m_Liquid.m_nLeftEnd != TUBE_END_FLAT, bRightShaped = m_Liquid.m_nRightEnd != TUBE_END_FLAT;
  const float r = (float)U.r, top = (float)U.top, cy = (float)U.cy, x0 = (float)U.x0, x1 = (float)U.x1;
  // The inner bend is narrower than the outer one by the whole bore: 1200 - 400 = 800 by default.
  const float ri = (float)std::max(0.0, U.u - 2 * U.r), u = (float)U.u, xi = (float)(U.x1 - 2 * U.r);
  Gdiplus::GraphicsPath glass;
  if (bLeftShaped)
    glass.AddArc(x0, top, 2 * r, 2 * r, 180.0f, 180.0f);
  else
    glass.AddLine(x0, top, (float)U.x4, top);
  glass.AddLine((float)U.x4, top + (bLeftShaped ? r : 0), (float)U.x4, cy);
  // The inner bend runs from left to right through the bottom and the outer one below runs back,
  // so the path goes once round the glass.
  glass.AddArc((float)U.cx - ri, cy - ri, 2 * ri, 2 * ri, 180.0f, -180.0f);
  glass.AddLine(xi, cy, xi, top + (bRightShaped ? r : 0));
  if (bRightShaped)
    glass.AddArc(xi, top, 2 * r, 2 * r, 180.0f, 180.0f);
  else
    glass.AddLine(xi, top, x1, top);
  glass.AddLine(x1, top + (bRightShaped ? r : 0), x1, cy);
  glass.AddArc(x0, cy - u, 2 * u, 2 * u, 0.0f, 180.0f);
  glass.AddLine(x0, cy, x0, top + (bLeftShaped ? r : 0));
  glass.CloseFigure();
  CStyleBrush glassBrush(m_FillStyle);
  // The glass is filled before the liquid and stroked after it, which keeps its outline on top.
  if (glassBrush.Get() != nullptr) g->FillPath(glassBrush.Get(), &glass);

  // Within the top zone of a shaped end the bore narrows to its half circle: the walls of a
  // round end, the surfaces of a round or open one.
  auto zoneWidth = [&](double s, bool bWalls) {
    double x, y, nx, ny, tx, ty;
    U.At(s, &x, &y, &nx, &ny, &tx, &ty);
    if (!U.InArm(s)) return U.r;
    const BYTE nEnd = s <= U.arm ? m_Liquid.m_nLeftEnd : m_Liquid.m_nRightEnd;
    const double depth = y - U.top;
    const bool bNarrows = bWalls ? nEnd == TUBE_END_ROUND : nEnd != TUBE_END_FLAT;
    if (!bNarrows || depth >= U.r) return U.r;
    // Half the chord of the end's circle at this depth: for r = 200 and depth 50 it is the root of
    // 40000 - 22500, about 132. At the very top it is 0.
    return std::sqrt(std::max(0.0, U.r * U.r - (U.r - depth) * (U.r - depth)));
  };
  TubeBore bore;
  bore.dLength = U.Total();
  // These lambdas hold references to locals, so the bore must not be used after Draw returns.
  bore.at = [&](double s, double* px, double* py, double* pnx, double* pny, double* ptx, double* pty) {
    U.At(s, px, py, pnx, pny, ptx, pty);
  };
  bore.halfWidth = [&](double s) { return zoneWidth(s, true); };
  bore.surfaceHalfWidth = [&](double s) { return zoneWidth(s, false); };
  CStylePen surfacePen(m_Liquid.m_SurfaceLine, FindHostEngine());
  const double men = m_Liquid.m_nMeniscus / 100.0;
  // Points 5 and up form the pairs, so 9 points give (9 - 5) / 2 = 2 sections. The limit of 3
  // keeps the index into m_Fill at 2 or less.
  const int nSections = std::min((m_nPointCount - 5) / 2, 3);
  for (int j = 0; j < nSections; ++j) {
    const POINT& p1 = d[5 + 2 * j];
    const POINT& p2 = d[6 + 2 * j];
    double s1 = U.SOf(p1.x, p1.y, U.x4), s2 = U.SOf(p2.x, p2.y, U.x4);
    // Sections are drawn from the smaller s to the larger, whichever point of the pair comes
    // first.
    if (s1 > s2) std::swap(s1, s2);
    double d1 = bore.surfaceHalfWidth(s1) * men, d2 = bore.surfaceHalfWidth(s2) * men;
    // An upper convex surface in an arm is limited to half the space above it; a concave one
    // to half the section's length.
    auto spaceAbove = [&](double s) {
      double x, y, nx, ny, tx, ty;
      U.At(s, &x, &y, &nx, &ny, &tx, &ty);
      // In the bend the result exceeds both heights, so the minimum below leaves them unchanged.
      return U.InArm(s) ? (y - U.top) / 2 : d1 + d2 + U.r;
    };
    if (m_Liquid.m_nSurface == SURFACE_CONVEX) {
      d1 = std::min(d1, spaceAbove(s1));
      d2 = std::min(d2, spaceAbove(s2));
    } else {
      // Half the length each means that the two hollows together cannot exceed the section.
      d1 = std::min(d1, (s2 - s1) / 2);
      d2 = std::min(d2, (s2 - s1) / 2);
    }
    CStyleBrush liquid(m_Liquid.m_Fill[j]);
    DrawLiquidSection(g, bore, s1, s2, d1, d2, m_Liquid.m_nSurface, liquid.Get(), surfacePen.Get());
  }
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) g->DrawPath(pen.Get(), &glass);
}

void CDrawObject_Physics_Calorifics_U_Tube1::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != TUBE_PAGE_TYPE) {
    CalorificsGetPage(*this, m_Liquid, nPageType, pPage);
    return;
  }
  // Each block fills its fields only if the page yields that record type.
  if (auto* p = PropertyPageRecord<CCalorificsTubePageRecord>(pPage)) {
    p->m_nSurface = m_Liquid.m_nSurface;
    p->m_nSections = TubeSectionsOfPointCount(m_nPointCount, UTUBE_BASE_POINTS);
  }
  if (auto* p = PropertyPageRecord<CCalorificsUTubePageRecord>(pPage)) {
    p->m_nLeftEnd = m_Liquid.m_nLeftEnd;
    p->m_nRightEnd = m_Liquid.m_nRightEnd;
  }
}

int CDrawObject_Physics_Calorifics_U_Tube1::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != TUBE_PAGE_TYPE) return CalorificsSetPage(*this, m_Liquid, nPageType, pPage);
  auto* p = PropertyPageRecord<CCalorificsTubePageRecord>(pPage);
  if (p == nullptr || m_nPointCount < UTUBE_BASE_POINTS) return 1;
  CalorificsTakeType(*p, &m_Liquid);
  // PlaceUTubeLevels is passed as the callback that lays out the levels.
  CalorificsSetPointCount(*this, TubePointCountOfSections(p->m_nSections, UTUBE_BASE_POINTS, m_nPointCount),
                          PlaceUTubeLevels);
  return 1;
}

double CDrawObject_Physics_Calorifics_U_Tube1::GetMaxAspectRatio() const { return 1.0; }

void CDrawObject_Physics_Calorifics_U_Tube1::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle, n = m_nPointCount;
  if (m_pWorkPoints == nullptr || n < UTUBE_BASE_POINTS || h < 0 || h >= n) return;
  POINT* w = m_pWorkPoints;
  // An arm's level point sits beside the axis: odd points to its left, even ones to its right.
  auto beside = [](int i) { return i % 2 == 1 ? -kUTubeLevelOffset : kUTubeLevelOffset; };
  if (h < 4) {
    // The old shape and levels are saved before the base class moves the frame, since the new
    // places are worked out from both.
    const UShape old(w);
    const double oldWidth = old.x1 - old.x0, oldHeight = old.bottom - old.top;
    std::vector<POINT> levels(w + 5, w + n);
    CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
    const double fx = oldWidth != 0 ? (old.x4 - old.x0) / oldWidth : 1.0 / 6;
    // The bore keeps its share of the width: 400 of 2400 becomes 500 of 3000. It must be set
    // before the new shape is built.
    w[4] = PhysicsPoint(w[0].x + fx * ((double)w[1].x - w[0].x), w[0].y);
    const UShape now(w);
    for (int i = 5; i < n; ++i) {
      const POINT& p = levels[i - 5];
      if (p.y > old.cy) {
        // A level in the bend keeps its angle and moves to the new middle circle.
        const double t = AngleOfVector(p.x - old.cx, old.cy - p.y);
        w[i] = PhysicsPoint(now.cx + now.m * std::cos(t), now.cy - now.m * std::sin(t));
      } else {
        // A level in an arm keeps its fraction of the frame's height: 433 of 2500 becomes 866 of
        // 5000.
        const double f = oldHeight != 0 ? (p.y - old.top) / oldHeight : 0;
        const double axis = p.x > old.x4 ? now.xR : now.xL;
        w[i] = PhysicsPoint(axis + beside(i), now.top + f * (now.bottom - now.top));
      }
    }
    return;
  }
  if (h == 4) {
    double x = (double)w[4].x + dx;
    // The bore's edge may go from 100 inside the left side to 100 past the middle, 100 to 1300 by
    // default. Its y stays on the top edge.
    x = std::min(std::max(x, (double)w[0].x + kUTubeLevelOffset), std::trunc(((double)w[0].x + w[1].x) / 2) + 100);
    w[4] = PhysicsPoint(x, w[0].y);
    return;
  }
  const UShape U(w);
  const double middle = (U.x0 + U.x1) / 2;
  auto onCentreline = [&](double x, double y) {
    // Beside the arms the pointer's x only chooses the nearer arm, and its y sets the level.
    if (y <= U.cy) return U.SOf(x < middle ? U.xL : U.xR, y, middle);
    return U.SOf(x, y, middle);
  };
  double s = onCentreline((double)w[h].x + dx, (double)w[h].y + dy);
  const double prev = h == 5 ? 0.0 : onCentreline(w[h - 1].x, w[h - 1].y);
  const double next = h == n - 1 ? U.Total() : onCentreline(w[h + 1].x, w[h + 1].y);
  // A level cannot pass its neighbours, or the tube's ends for the first and last one. By default
  // point 6 may move from s = 433 to about 2871, the bottom of the bend.
  s = std::max(s, prev);
  s = std::min(s, next);
  double x, y, nx, ny, tx, ty;
  U.At(s, &x, &y, &nx, &ny, &tx, &ty);
  // Levels in the bend sit exactly on the centreline; only those in the arms are set beside it.
  if (U.InArm(s)) x += beside(h);
  w[h] = PhysicsPoint(x, y);
}

CDrawObject_Physics_Calorifics_U_Tube2::CDrawObject_Physics_Calorifics_U_Tube2() {
  // Runs after the base constructor, which had made the left end round; the right end stays flat.
  m_Liquid.m_nLeftEnd = TUBE_END_FLAT;
}

int CDrawObject_Physics_Calorifics_U_Tube2::GetObjectType() const { return ObjectTypeId::Physics_Calorifics_U_Tube2; }

CDrawObject_Physics_Calorifics_U_Tube3::CDrawObject_Physics_Calorifics_U_Tube3() {
  // The ends match those of U_Tube2, and here the two classes differ by their type code.
  m_Liquid.m_nLeftEnd = TUBE_END_FLAT;
}

int CDrawObject_Physics_Calorifics_U_Tube3::GetObjectType() const { return ObjectTypeId::Physics_Calorifics_U_Tube3; }
