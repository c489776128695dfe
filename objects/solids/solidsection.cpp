/*
 * Places, drags, hit-tests and draws a cut across a round solid, whose two ends ride on the
 * solid's sides. An end's place is not stored as a number: it is worked out when needed as a
 * fraction of the side's height, then applied to the sides as they stand. The cylinder class holds
 * the whole mechanism and asks virtual methods which solid fits, where its sides run and which
 * edge gives the height direction. The cone class answers those differently and replaces the
 * ellipse by a straight line. Both depend on the first parent being a fitting solid, looked up
 * afresh through GetSolid.
 */
#include "objects/solids/solidsection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/geomath.h"
#include "objects/solids/cone.h"
#include "objects/solids/frustumcone.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Cylinder_Section, CGeometryObject)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Cone_Section, CDrawObject_Geometry_Solid_Cylinder_Section)

namespace {

// Segments of each half of the cut ellipse.
constexpr int kSectionSteps = 32;
// Most points a solid under a section has.
constexpr int kSectionSolidPoints = 5;

// The unit normal of the edge from a to b, turned a right angle clockwise on the screen
// (downwards for an edge running to the right); (0, 1) for an edge without length.
void EdgeNormal(POINT a, POINT b, double* pX, double* pY) {
  const double dx = (double)b.x - a.x, dy = (double)b.y - a.y, n = std::hypot(dx, dy);
  *pX = n > 0 ? -dy / n : 0.0;
  *pY = n > 0 ? dx / n : 1.0;
}

// Where q lies along the side from a to b, measured along the normal (ux, uy): 0 at a, 1 at
// b; FALSE for a side that does not rise along it.
bool SideFraction(POINT q, POINT a, POINT b, double ux, double uy, double* pF) {
  // The side and the point are both projected on the normal, so a slanting side works too: for a =
  // (0, 0), b = (300, 1000), normal (0, 1) and q = (50, 250), f is 0.25 and q's distance from the
  // side does not count.
  const double d = ((double)b.x - a.x) * ux + ((double)b.y - a.y) * uy;
  // The negated comparison also turns away a NaN. On this return *pF is untouched, so callers can
  // preset a default.
  if (!(std::fabs(d) > 1e-9)) return false;
  *pF = (((double)q.x - a.x) * ux + ((double)q.y - a.y) * uy) / d;
  return std::isfinite(*pF);
}

// Fractions outside 0 to 1 give points beyond the side's ends; callers that must stay on the side
// clamp f first.
POINT PointOnSide(POINT a, POINT b, double f) {
  return POINT{TruncCoord(a.x + f * ((double)b.x - a.x)), TruncCoord(a.y + f * ((double)b.y - a.y))};
}

// The half of the cut ellipse from e0 to e1 bulging by g along (ux, uy) (the near half for
// g > 0 when the normal points down), as a polyline.
std::vector<POINT> CutHalf(POINT e0, POINT e1, double g, double ux, double uy) {
  // The ends' half-distance is weighted by a cosine running from 1 to -1 and the bulge by a sine
  // running 0, 1, 0. The middle step, k = 16, therefore lies at the midpoint moved by exactly g
  // along the normal.
  std::vector<POINT> out;
  const double mx = ((double)e0.x + e1.x) / 2, my = ((double)e0.y + e1.y) / 2;
  const double hx = (double)e0.x - mx, hy = (double)e0.y - my;
  for (int k = 0; k <= kSectionSteps; ++k) {
    const double s = kPi * k / kSectionSteps, c = std::cos(s), b = std::sin(s) * g;
    out.push_back(POINT{TruncCoord(mx + c * hx + b * ux), TruncCoord(my + c * hy + b * uy)});
  }
  // Rounding and truncation could leave an end a unit off, so both are set exactly and the near
  // and far halves meet.
  out.front() = e0;
  out.back() = e1;
  return out;
}

}  // namespace

// ---- Cylinder section ----

CDrawObject_Geometry_Solid_Cylinder_Section::CDrawObject_Geometry_Solid_Cylinder_Section()
    : CGeometryObject(SOLID_SECTION_POINT_COUNT, 1000, 1000) {
  m_pPoints[0] = m_pWorkPoints[0] = POINT{0, 500};
  m_pPoints[1] = m_pWorkPoints[1] = POINT{1000, 500};
}

int CDrawObject_Geometry_Solid_Cylinder_Section::GetObjectType() const { return SOLID_TYPE_CYLINDER_SECTION; }
BOOL CDrawObject_Geometry_Solid_Cylinder_Section::CanMove() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Cylinder_Section::StoresRotation() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Cylinder_Section::IsClosedShape() const { return FALSE; }

void CDrawObject_Geometry_Solid_Cylinder_Section::CopyFrom(const CDrawObject* pSource) {
  CGeometryObject::CopyFrom(pSource);
  // A source of another class has no second line style, and this object then keeps its own.
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Cylinder_Section*>(pSource))
    m_SecondLine = p->m_SecondLine;
}

BOOL CDrawObject_Geometry_Solid_Cylinder_Section::IsSolidOfKind(const CGeometryObject* pSolid) const {
  // The frustum cone is a cylinder too.
  return dynamic_cast<const CDrawObject_Geometry_Solid_Cylinder*>(pSolid) != nullptr &&
         pSolid->m_nPointCount >= CYLINDER_POINT_COUNT;
}

// The count test inside IsSolidOfKind comes before any indexing of the solid's points. Code that
// uses GetSides or EllipseHeightAt must therefore get its solid here, as those methods check
// nothing themselves.
CGeometryObject* CDrawObject_Geometry_Solid_Cylinder_Section::GetSolid() const {
  if (GetParentCount() < 1) return nullptr;
  CGeometryObject* p = GetParent(0);
  return p != nullptr && p->m_pPoints != nullptr && IsSolidOfKind(p) ? p : nullptr;
}

BOOL CDrawObject_Geometry_Solid_Cylinder_Section::InitAfterInsert(const int*) { return GetSolid() != nullptr; }
BOOL CDrawObject_Geometry_Solid_Cylinder_Section::HasRequiredLinks() const { return GetSolid() != nullptr; }

// The solid's points run round its outline, so the left side is P0 to P3 and the right one P1 to
// P2. Listing them this way makes both sides run from top to bottom, and fraction 0 means the top
// on each.
void CDrawObject_Geometry_Solid_Cylinder_Section::GetSides(const POINT* p, POINT* s) const {
  s[0] = p[0];
  s[1] = p[3];
  s[2] = p[1];
  s[3] = p[2];
}

void CDrawObject_Geometry_Solid_Cylinder_Section::GetReferenceEdge(const POINT* p, POINT* pFrom, POINT* pTo) const {
  *pFrom = p[0];
  *pTo = p[1];
}

// The output must have room for kSectionSolidPoints entries. A request for working points falls
// back to the stored ones when the solid has none.
bool CDrawObject_Geometry_Solid_Cylinder_Section::GetSolidPoints(bool bWorking, POINT* pOut, int* pCount) const {
  const CGeometryObject* pSolid = GetSolid();
  if (pSolid == nullptr) return false;
  const int n = std::min<int>(pSolid->m_nPointCount, kSectionSolidPoints);
  if (bWorking && pSolid->m_pWorkPoints != nullptr) {
    std::copy(pSolid->m_pWorkPoints, pSolid->m_pWorkPoints + n, pOut);
  } else {
    // Stored points count from the frame's corner while working points are already document
    // coordinates, so only this branch adds the origin.
    CRect rc;
    pSolid->GetRect(rc);
    for (int i = 0; i < n; ++i)
      pOut[i] = POINT{ClampGeometryCoord((long long)pSolid->m_pPoints[i].x + rc.left),
                      ClampGeometryCoord((long long)pSolid->m_pPoints[i].y + rc.top)};
  }
  *pCount = n;
  return true;
}

double CDrawObject_Geometry_Solid_Cylinder_Section::EllipseHeightAt(const POINT* p, double f) const {
  // The height of the bottom ellipse, signed: it turns negative when P4 lies above P3. A plain
  // cylinder has this same height at every level.
  const double h = (double)p[4].y - p[3].y;
  if (dynamic_cast<const CDrawObject_Geometry_Solid_Frustum_Cone*>(GetSolid()) == nullptr) return h;
  // The frustum's ellipses grow from the top's to the bottom's with the height.
  const double c = CDrawObject_Geometry_Solid_Frustum_Cone::TopEllipseHeight(p);
  // With a top height of 100 and a bottom height of 300, a cut at f = 0.5 gets 200. The clamp
  // keeps a cut from growing past either end ellipse.
  return c + (h - c) * std::clamp(f, 0.0, 1.0);
}

// This puts both ends back to half height, whatever place they had before. Without a solid the
// section is left unchanged.
void CDrawObject_Geometry_Solid_Cylinder_Section::Recompute() {
  CGeometryObject* pSolid = GetSolid();
  if (pSolid == nullptr || m_nPointCount < SOLID_SECTION_POINT_COUNT) return;
  // The solid's frame, so that the section's points are counted like the solid's.
  m_nAnchorLine = pSolid->m_nAnchorLine;
  m_x = pSolid->m_x;
  m_y = pSolid->m_y;
  m_nWidth = pSolid->m_nWidth;
  m_nHeight = pSolid->m_nHeight;
  POINT s[4];
  GetSides(pSolid->m_pPoints, s);
  // No frame origin is needed here, since the section has just taken the solid's frame and both
  // sets of points count from the same corner.
  for (int k = 0; k < 2; ++k) m_pPoints[k] = PointOnSide(s[2 * k], s[2 * k + 1], 0.5);
  MakeAbsolutePoints();
}

void CDrawObject_Geometry_Solid_Cylinder_Section::MoveHandle(CDragState& drag, int dx, int dy) {
  POINT stored[kSectionSolidPoints], working[kSectionSolidPoints];
  int n = 0;
  // The stored points serve both cases below: as the rail for a dragged end, and as the starting
  // state when the solid is followed.
  if (m_pWorkPoints == nullptr || m_nPointCount < SOLID_SECTION_POINT_COUNT || !GetSolidPoints(false, stored, &n))
    return;
  POINT* w = m_pWorkPoints;
  POINT s[4], a, b;
  double ux, uy, f;
  if (GetDragSubject() == this) {
    // The dragged end slides along its side, between the side's ends.
    const int h = drag.m_nHandle;
    // Only handles 0 and 1 have a side to slide on; any other value would index past the arrays.
    if (h < 0 || h > 1) return;
    GetSides(stored, s);
    GetReferenceEdge(stored, &a, &b);
    EdgeNormal(a, b, &ux, &uy);
    // The offset is added to the end's working point. The result may lie anywhere, because only
    // its height along the side is used: a sum at f = 1.3 stops at the side's lower end.
    const POINT q = {ClampGeometryCoord((long long)w[h].x + dx), ClampGeometryCoord((long long)w[h].y + dy)};
    if (SideFraction(q, s[2 * h], s[2 * h + 1], ux, uy, &f))
      w[h] = PointOnSide(s[2 * h], s[2 * h + 1], std::clamp(f, 0.0, 1.0));
    return;
  }
  // Following the solid: each end keeps its place along the height of its side.
  GetSolidPoints(true, working, &n);
  CRect rc;
  GetRect(rc);
  POINT t[4];
  GetSides(stored, s);
  GetSides(working, t);
  GetReferenceEdge(stored, &a, &b);
  EdgeNormal(a, b, &ux, &uy);
  for (int k = 0; k < 2; ++k) {
    // The fraction is measured between the stored end and the stored side, then applied to the
    // working side. An end 250 down a side of 1000 moves to 500 when the side becomes 2000.
    // Starting from stored values keeps truncation from adding up over many drag steps.
    const POINT q = {ClampGeometryCoord((long long)m_pPoints[k].x + rc.left),
                     ClampGeometryCoord((long long)m_pPoints[k].y + rc.top)};
    // A side without height along the normal has no fraction, and its end then keeps its present
    // working point.
    if (SideFraction(q, s[2 * k], s[2 * k + 1], ux, uy, &f)) w[k] = PointOnSide(t[2 * k], t[2 * k + 1], f);
  }
}

CRect& CDrawObject_Geometry_Solid_Cylinder_Section::GetOutlineBounds(CRect& rc) const {
  // The base bounds stand as the answer when there are no working points or no solid.
  CGeometryObject::GetOutlineBounds(rc);
  POINT p[kSectionSolidPoints];
  int n = 0;
  if (m_pWorkPoints == nullptr || !GetSolidPoints(true, p, &n)) return rc;
  // The cut ellipse bulges by its height on both sides of its ends.
  const LONG g = TruncCoord(std::fabs(EllipseHeightAt(p, 0.5)));
  rc.SetRect(std::min(m_pWorkPoints[0].x, m_pWorkPoints[1].x), std::min(m_pWorkPoints[0].y, m_pWorkPoints[1].y) - g,
             std::max(m_pWorkPoints[0].x, m_pWorkPoints[1].x), std::max(m_pWorkPoints[0].y, m_pWorkPoints[1].y) + g);
  return rc;
}

BOOL CDrawObject_Geometry_Solid_Cylinder_Section::HitTest(int x, int y) const {
  POINT p[kSectionSolidPoints];
  int n = 0;
  if (!HasDefinedPoints() || m_nPointCount < SOLID_SECTION_POINT_COUNT || !GetSolidPoints(false, p, &n)) return FALSE;
  CRect rc;
  GetRect(rc);
  const POINT e0 = {m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top};
  const POINT e1 = {m_pPoints[1].x + rc.left, m_pPoints[1].y + rc.top};
  POINT a, b, s[4];
  // A half is the fallback when a side is too flat for SideFraction to answer.
  double ux, uy, f0 = 0.5, f1 = 0.5;
  GetReferenceEdge(p, &a, &b);
  EdgeNormal(a, b, &ux, &uy);
  GetSides(p, s);
  SideFraction(e0, s[0], s[1], ux, uy, &f0);
  SideFraction(e1, s[2], s[3], ux, uy, &f1);
  // The ends may sit at different heights, and the ellipse takes the height at their mean: 0.2 and
  // 0.6 give the value at 0.4.
  const double g = EllipseHeightAt(p, (f0 + f1) / 2);
  for (double sign : {1.0, -1.0}) {
    const std::vector<POINT> half = CutHalf(e0, e1, sign * g, ux, uy);
    for (size_t i = 0; i + 1 < half.size(); ++i) {
      // The halves are built in document units and converted point by point, because x and y are
      // canvas coordinates.
      const CPoint c0 = DocToCanvasPoint(half[i].x, half[i].y), c1 = DocToCanvasPoint(half[i + 1].x, half[i + 1].y);
      if (HitTestSegment(x, y, c0.x, c0.y, c1.x, c1.y)) return TRUE;
    }
  }
  return FALSE;
}

void CDrawObject_Geometry_Solid_Cylinder_Section::Draw(Gdiplus::Graphics* pGraphics, const POINT* q) {
  POINT p[kSectionSolidPoints];
  int n = 0;
  if (pGraphics == nullptr || q == nullptr || m_nPointCount < SOLID_SECTION_POINT_COUNT) return;
  // The solid's working points while it is dragged, else where it stands.
  const CGeometryObject* pSolid = GetSolid();
  // While the section itself is dragged the solid stands still, so its stored points are the right
  // ones; only a drag of the solid calls for the working points.
  const bool bSolidDragged = g_bDragFeedback && pSolid != nullptr && GetDragSubject() == pSolid;
  if (!GetSolidPoints(bSolidDragged, p, &n)) return;
  CSolidStroker s(pGraphics, this, m_SecondLine);
  // Ends that share a canvas column leave no ellipse to draw.
  if (!s.HasLinePen() || q[1].x - q[0].x <= 1) return;
  POINT a, b, sides[4];
  double ux, uy, f0 = 0.5, f1 = 0.5;
  GetReferenceEdge(p, &a, &b);
  EdgeNormal(a, b, &ux, &uy);
  GetSides(p, sides);
  // The ends' places along the sides, from the section's document points.
  const POINT* w = g_bDragFeedback ? m_pWorkPoints : nullptr;
  CRect rc;
  GetRect(rc);
  // During a drag the ends are taken from the working points, so the ellipse height follows the
  // end as it slides along a frustum's side.
  const POINT e0 = w != nullptr ? w[0] : POINT{m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top};
  const POINT e1 = w != nullptr ? w[1] : POINT{m_pPoints[1].x + rc.left, m_pPoints[1].y + rc.top};
  SideFraction(e0, sides[0], sides[1], ux, uy, &f0);
  SideFraction(e1, sides[2], sides[3], ux, uy, &f1);
  const double g = EllipseHeightAt(p, (f0 + f1) / 2);
  // The height is in document units while q is in canvas pixels. The size is converted alone and
  // the sign put back, so that the near half stays on its side; the normal has no unit and serves
  // both.
  const double gc = (g < 0 ? -1.0 : 1.0) * ToPixelsF(std::fabs(g));
  // The near half with the line pen, the far half with the second line style.
  const std::vector<POINT> nearHalf = CutHalf(q[0], q[1], gc, ux, uy), farHalf = CutHalf(q[0], q[1], -gc, ux, uy);
  // The far half goes first, so the near half lies on top where they meet.
  s.Polyline(farHalf.data(), (int)farHalf.size(), true);
  s.Polyline(nearHalf.data(), (int)nearHalf.size(), false);
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Cylinder_Section::ChunkRecords() {
  // Saving and loading share this list, so a record added here enters both, and the order of
  // records is the order in the file.
  CSolidStyleList list;
  list.Line(&m_SecondLine);
  return list;
}

// The list holds pointers to this object's own styles and is built anew for each call, so it must
// not be kept beyond the object.
CSolidStyleList CDrawObject_Geometry_Solid_Cylinder_Section::Pages() {
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_SecondLine)
      .FillPage(IDS_PROPERTY_PAGE_FILL, &m_FillStyle);
  return list;
}

int CDrawObject_Geometry_Solid_Cylinder_Section::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Cylinder_Section::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Cylinder_Section::SetPropertyData(int nPageType, void* pPage) {
  return Pages().SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Cylinder_Section::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  // ChunkRecords hands out writable pointers and so cannot be const, hence the cast.
  const_cast<CDrawObject_Geometry_Solid_Cylinder_Section*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Cylinder_Section::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != SOLID_CHUNK) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  ChunkRecords().Load(pFile);
  return 1;
}

// ---- Cone section ----

CDrawObject_Geometry_Solid_Cone_Section::CDrawObject_Geometry_Solid_Cone_Section() = default;

int CDrawObject_Geometry_Solid_Cone_Section::GetObjectType() const { return SOLID_TYPE_CONE_SECTION; }

BOOL CDrawObject_Geometry_Solid_Cone_Section::IsSolidOfKind(const CGeometryObject* pSolid) const {
  return dynamic_cast<const CDrawObject_Geometry_Solid_Cone*>(pSolid) != nullptr &&
         pSolid->m_nPointCount >= CONE_POINT_COUNT;
}

// Both sides start at the apex P0, so two ends at fraction 0 coincide there.
void CDrawObject_Geometry_Solid_Cone_Section::GetSides(const POINT* p, POINT* s) const {
  s[0] = p[0];
  s[1] = p[1];
  s[2] = p[0];
  s[3] = p[2];
}

// A cone has no top edge, so its base from P1 to P2 gives the height direction. Fractions still
// count from the apex, as GetSides lists that first.
void CDrawObject_Geometry_Solid_Cone_Section::GetReferenceEdge(const POINT* p, POINT* pFrom, POINT* pTo) const {
  *pFrom = p[1];
  *pTo = p[2];
}

CRect& CDrawObject_Geometry_Solid_Cone_Section::GetOutlineBounds(CRect& rc) const {
  // A straight line does not bulge, so the base bounds are enough and the ellipse allowance is
  // passed over.
  return CGeometryObject::GetOutlineBounds(rc);
}

BOOL CDrawObject_Geometry_Solid_Cone_Section::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < SOLID_SECTION_POINT_COUNT) return FALSE;
  CRect rc;
  GetRect(rc);
  const CPoint a = DocToCanvasPoint(m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top);
  const CPoint b = DocToCanvasPoint(m_pPoints[1].x + rc.left, m_pPoints[1].y + rc.top);
  return HitTestSegment(x, y, a.x, a.y, b.x, b.y);
}

// The ends in q are all the line needs; the solid is only required to exist. The line uses the
// main line style.
void CDrawObject_Geometry_Solid_Cone_Section::Draw(Gdiplus::Graphics* pGraphics, const POINT* q) {
  if (pGraphics == nullptr || q == nullptr || m_nPointCount < SOLID_SECTION_POINT_COUNT || GetSolid() == nullptr)
    return;
  CSolidStroker s(pGraphics, this, m_SecondLine);
  s.Line(q[0], q[1], false);
}
