/*
 * Rebuilds, edits, hit-tests, draws and saves a solid on a regular n-gon base from four stored
 * points and a side count. Code that needs the full figure turns a copy of the points level about
 * P0, lets ComputeUprightOutline rebuild the vertices and turns the result back; Draw receives
 * level points and skips the turning. A drag changes the working points, which the bounds follow,
 * while hit tests and edge picking read the stored ones. Edge lists, hit polygons and drawing all
 * rely on one vertex order: base vertices 0 to n - 1, apex n, apex foot n + 1.
 */
#include "objects/solids/regularpyramid.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Regular_Pyramid, CDrawObject_Basic_Polygon_Base)

namespace {

// The sum is formed in 64 bits before the clamp, because two LONG coordinates near their limit
// would overflow first.
POINT OffsetBy(POINT a, POINT d) {
  return POINT{ClampGeometryCoord((long long)a.x + d.x), ClampGeometryCoord((long long)a.y + d.y)};
}

}  // namespace

CDrawObject_Geometry_Solid_Regular_Pyramid::CDrawObject_Geometry_Solid_Regular_Pyramid()
    : CDrawObject_Basic_Polygon_Base(REGULAR_SOLID_POINT_COUNT, 1000, 1000),
      m_nSides(SOLID_DEFAULT_SIDES),
      m_HiddenLine(MakeHiddenLineStyle()) {
  // During construction the virtual call runs this class's version, so a derived solid has to
  // build its own first shape afterwards. It also has to come after m_nSides is initialised, since
  // the shape is computed from GetSideCount.
  BuildInitialShape();
}

int CDrawObject_Geometry_Solid_Regular_Pyramid::GetObjectType() const { return SOLID_TYPE_REGULAR_PYRAMID; }
BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::DrawsInDocumentUnits() const { return TRUE; }
BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::StoresRotation() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::IsClosedShape() const { return TRUE; }
// Clamps on every read because loading writes m_nSides directly. Vertex code may therefore count
// on at least three vertices when it sets indexes 1 and 2.
int CDrawObject_Geometry_Solid_Regular_Pyramid::GetSideCount() const {
  return std::clamp<int>(m_nSides, SOLID_MIN_SIDES, SOLID_MAX_SIDES);
}
// Must match what ComputeUprightOutline produces, since GetPoints copies this many entries out of
// its vector. A hexagon gives 8: base 0 to 5, apex 6, foot 7.
int CDrawObject_Geometry_Solid_Regular_Pyramid::GetCharacteristicCount() const { return GetSideCount() + 2; }
// Leaves out the apex foot, which is a construction point and not a corner: a hexagonal pyramid
// has 7 outline points. An object short of its four stored points reports 0.
int CDrawObject_Geometry_Solid_Regular_Pyramid::GetOutlinePointCount() const {
  return m_nPointCount < REGULAR_SOLID_POINT_COUNT ? 0 : GetSideCount() + 1;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Polygon_Base::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Regular_Pyramid*>(pSource);
  // A source of another kind passes on only what the base class copies; the side count and the
  // solid's own styles stay as they are.
  if (p == nullptr) return;
  m_nSides = (SHORT)p->GetSideCount();
  m_HiddenLine = p->m_HiddenLine;
  m_BottomFill = p->m_BottomFill;
}

BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::InitAfterInsert(const int*) {
  int n = GetSideCount();
  // A refusal returns before SetSideCount, so the count and points remain untouched.
  if (!GetShapeDialogs()->AskSideCount(nullptr, n)) return FALSE;
  SetSideCount(n);
  return TRUE;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::SetSideCount(int n) {
  // The clamp comes before the narrowing: 70000 becomes 64, whereas cast to SHORT first it would
  // wrap to 4464. The rebuild that follows replaces the current points and size.
  m_nSides = (SHORT)std::clamp(n, (int)SOLID_MIN_SIDES, (int)SOLID_MAX_SIDES);
  BuildInitialShape();
}

// ---- Geometry of the base ----

POINT CDrawObject_Geometry_Solid_Regular_Pyramid::ProjectedBaseCentre(int x0, int y0, int x1, int y1) const {
  const int n = GetSideCount();
  const double s = Distance(x0, y0, x1, y1);
  // In the plane of the base the centre lies half an edge along and one apothem back, (s / 2) *
  // tan(90° - 180° / n). A hexagon with a 2000 edge gives about 1000 along and 1732 back. Only the
  // length of the edge enters, so the edge must already be level.
  const POINT d = ObliqueProject(std::trunc(s * 0.5), std::trunc(std::tan(kPi / 2 - kPi / n) * (s * -0.5)));
  return OffsetBy(POINT{x0, y0}, d);
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::ComputeBaseVertices(POINT p0, POINT p1, POINT p2,
                                                                     std::vector<POINT>& out) const {
  const int n = GetSideCount();
  out.assign(n, p0);
  out[1] = p1;
  out[2] = p2;
  const double s = Distance(p0.x, p0.y, p1.x, p1.y), h = s / 2;
  // The plane's y grows towards the viewer, so the centre's y is negative. Here r, the distance
  // from that centre to P0, is the circumradius.
  const double a = std::trunc(std::tan(kPi / 2 - kPi / n) * (-h));
  const double r = DistanceF(std::trunc(h), a, 0, 0);
  // Vertex k sits at start + k * step around the centre, which puts vertices 0 and 1 on the front
  // edge. For a hexagon these are 240° and 300°, and the first computed vertex, k = 3, falls at
  // 60° on the far side.
  const double start = 3 * kPi / 2 - kPi / n, step = 2 * kPi / n;
  // A triangle never enters the loop, as its three vertices are all stored.
  for (int k = 3; k < n; ++k) {
    const double t = k * step + start;
    const double x = std::trunc(std::trunc(std::cos(t) * r) + h), y = a - std::trunc(std::sin(t) * r);
    out[k] = OffsetBy(p0, ObliqueProject(x, y));
  }
}

BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::ProjectedAxisPoint(POINT p0, POINT p1, POINT p3, POINT* pOut) const {
  const POINT c = ProjectedBaseCentre(p0.x, p0.y, p1.x, p1.y);
  // With P1 straight above or below the centre the slope below would divide by zero. *pOut is then
  // left unset, so callers must test the result first.
  if (p1.x == c.x) return FALSE;
  const double k = ((double)p1.y - c.y) / ((double)p1.x - c.x);
  *pOut = POINT{c.x, TruncCoord(p3.y + std::trunc(k * ((double)c.x - p3.x)))};
  return TRUE;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::ComputeFrustumBottom(POINT p0, POINT p1, POINT p2, POINT p3,
                                                                      std::vector<POINT>& out) const {
  ComputeBaseVertices(p0, p1, p2, out);
  const POINT c = ProjectedBaseCentre(p0.x, p0.y, p1.x, p1.y);
  POINT cb;
  const double dTop = Distance(c.x, c.y, p1.x, p1.y);
  // When P3 is directly above or below P1 both polygons have the same size, and the plain shift
  // below gives the answer without a division. The order of the tests also keeps cb from being
  // read before it is set.
  if (p1.x != p3.x && dTop > 0 && ProjectedAxisPoint(p0, p1, p3, &cb)) {
    // The bottom is the top scaled about the centre: with dTop 2000 and P3 3000 from cb, r is 1.5,
    // and a vertex 100 right of c lands 150 right of cb.
    const double r = Distance(cb.x, cb.y, p3.x, p3.y) / dTop;
    for (POINT& v : out)
      v = OffsetBy(cb, POINT{TruncCoord(r * ((double)v.x - c.x)), TruncCoord(r * ((double)v.y - c.y))});
    return;
  }
  const POINT d = {TruncCoord((double)p3.x - p1.x), TruncCoord((double)p3.y - p1.y)};
  for (POINT& v : out) v = OffsetBy(v, d);
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::ComputeUprightOutline(const POINT* q, std::vector<POINT>& out) const {
  ComputeBaseVertices(q[0], q[1], q[2], out);
  long long sy = 0;
  for (const POINT& v : out) sy += v.y;
  // The foot takes the mean height of the base vertices and the apex's x. The size is cast to a
  // signed type because an unsigned divisor would turn a negative sum into a huge value.
  const LONG nFootY = (LONG)(sy / (long long)out.size());
  out.push_back(q[3]);
  out.push_back(POINT{q[3].x, nFootY});
}

double CDrawObject_Geometry_Solid_Regular_Pyramid::UprightAngle(const POINT* q) const {
  return AngleOfLine(q[0].x, q[0].y, q[1].x, q[1].y);
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::TurnPoints(POINT* q, int nCount, POINT centre, double dAngle) {
  // A level solid skips the rotation entirely, so its integer points are not disturbed by
  // rounding.
  if (dAngle == 0) return;
  for (int i = 0; i < nCount; ++i) q[i] = RotatePoint(q[i].x, q[i].y, centre.x, centre.y, dAngle);
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::ComputeOutline(const POINT* p, std::vector<POINT>& out) const {
  POINT q[REGULAR_SOLID_POINT_COUNT];
  std::copy(p, p + REGULAR_SOLID_POINT_COUNT, q);
  const double a = UprightAngle(q);
  // P0 is the pivot and stays in place, so q[0] can serve again as the centre when the rebuilt
  // outline is turned back.
  TurnPoints(q, REGULAR_SOLID_POINT_COUNT, q[0], -a);
  ComputeUprightOutline(q, out);
  TurnPoints(out.data(), (int)out.size(), q[0], a);
}

// ---- Points, handles, edges ----

int CDrawObject_Geometry_Solid_Regular_Pyramid::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (m_nPointCount < REGULAR_SOLID_POINT_COUNT) return 0;
  const int n = GetCharacteristicCount();
  // Without a destination the call only reports the count. A negative index copies every point, an
  // index below n copies one, and a larger index leaves *pDest alone.
  if (pDest != nullptr && pFrom != nullptr) {
    std::vector<POINT> v;
    ComputeOutline(pFrom, v);
    if (nIndex < 0)
      std::copy(v.begin(), v.begin() + n, pDest);
    else if (nIndex < n)
      *pDest = v[nIndex];
  }
  return n;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) {
  const POINT* p = pPoints != nullptr ? pPoints : m_pPoints;
  if (pOut == nullptr || p == nullptr || nIndex < 0 || nIndex >= GetOutlinePointCount()) return;
  std::vector<POINT> v;
  ComputeOutline(p, v);
  *pOut = v[nIndex];
}

int CDrawObject_Geometry_Solid_Regular_Pyramid::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_nPointCount < REGULAR_SOLID_POINT_COUNT || m_pPoints == nullptr) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(2);
    (*pHandles)[0] = CPoint(m_pPoints[1]);
    (*pHandles)[1] = CPoint(m_pPoints[3]);
  }
  return 2;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::GetEdges(std::vector<int>& firsts, std::vector<int>& seconds) const {
  const int n = GetSideCount();
  for (int i = 0; i < n; ++i) {
    firsts.push_back(i);
    seconds.push_back((i + 1) % n);
  }
  // After the closed base ring come the lateral edges from apex n. A hexagon yields 12 pairs, with
  // (5, 0) closing the ring and (6, 0) opening the second group.
  for (int i = 0; i < n; ++i) {
    firsts.push_back(n);
    seconds.push_back(i);
  }
}

BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::FindNearestEdge(int x, int y, int* pIndexes) {
  // With no place for the indexes the answer is TRUE and nothing is searched.
  if (pIndexes == nullptr) return TRUE;
  if (m_nPointCount < REGULAR_SOLID_POINT_COUNT || m_pPoints == nullptr) return FALSE;
  std::vector<POINT> v;
  ComputeOutline(m_pPoints, v);
  std::vector<int> firsts, seconds;
  GetEdges(firsts, seconds);
  return FindNearestEdgeAmong(x, y, &pIndexes[0], &pIndexes[1], v.data(), GetOutlinePointCount(), firsts.data(),
                              seconds.data(), (int)firsts.size());
}

// ---- Rotation, drags ----

POINT CDrawObject_Geometry_Solid_Regular_Pyramid::GetCentreOffset(const POINT* q) const {
  return POINT{(LONG)(((long long)q[0].x + q[1].x + q[3].x) / 3), (LONG)(((long long)q[0].y + q[1].y + q[3].y) / 3)};
}

double CDrawObject_Geometry_Solid_Regular_Pyramid::GetRotationCentre(POINT* pCentre) const {
  if (m_nPointCount < REGULAR_SOLID_POINT_COUNT) return CDrawObject_Basic_Polygon_Base::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  if (pCentre != nullptr) {
    // During drag feedback the centre comes from g_ptRotateCentre, not from the points, which are
    // moving. The angle still follows the working points, so it reflects the drag.
    if (g_bDragFeedback || m_pPoints == nullptr) {
      *pCentre = g_ptRotateCentre;
    } else {
      CRect rc;
      GetRect(rc);
      *pCentre = OffsetBy(GetCentreOffset(m_pPoints), POINT{rc.left, rc.top});
    }
  }
  return p != nullptr ? UprightAngle(p) : 0.0;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::MoveFrontEdge(POINT* q, int dx) const {
  const int n = GetSideCount();
  // P1 stays at least 300 to the right of P0: with P0 at x = 1000 it stops at 1300, so dragging
  // past P0 neither mirrors nor collapses the base.
  q[1].x = std::max(ClampGeometryCoord((long long)q[1].x + dx),
                    ClampGeometryCoord((long long)q[0].x + REGULAR_SOLID_MIN_EDGE));
  const double s = Distance(q[1].x, q[1].y, q[0].x, q[0].y);
  // P2 is one edge length on from P1, turned by the exterior angle 360° / n. For a hexagon with s
  // = 2000 that is 3000 along and 1732 back from P0 before projection.
  q[2] =
      OffsetBy(q[0], ObliqueProject(std::trunc(s + std::cos(2 * kPi / n) * s), -std::trunc(std::sin(2 * kPi / n) * s)));
}

BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::MoveUprightHandle(CDragState& drag, POINT* q, int dx, int dy) const {
  if (drag.m_nHandle == 0) {
    const POINT c0 = ProjectedBaseCentre(q[0].x, q[0].y, q[1].x, q[1].y);
    MoveFrontEdge(q, dx);
    const POINT c1 = ProjectedBaseCentre(q[0].x, q[0].y, q[1].x, q[1].y);
    // The apex is put back above the new centre and moves by the centre's change in y, which
    // preserves the height. If the centre goes from y = 2600 to 2500, an apex at 500 goes to 400.
    q[3] = POINT{c1.x, ClampGeometryCoord((long long)q[3].y + c1.y - c0.y)};
    return TRUE;
  }
  if (drag.m_nHandle == 1) {
    // The apex moves only vertically and may pass below the base; DrawUpright handles both
    // positions.
    q[3].y = ClampGeometryCoord((long long)q[3].y + dy);
    return TRUE;
  }
  return FALSE;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < REGULAR_SOLID_POINT_COUNT) return;
  POINT q[REGULAR_SOLID_POINT_COUNT];
  std::copy(m_pWorkPoints, m_pWorkPoints + REGULAR_SOLID_POINT_COUNT, q);
  // The step works on the solid turned level; a turned solid is turned back afterwards.
  const double a = UprightAngle(q);
  const POINT pivot = q[0];
  TurnPoints(q, REGULAR_SOLID_POINT_COUNT, pivot, -a);
  // The mouse step must be turned like the points. On a solid turned 90° counter-clockwise, a drag
  // of 100 up the screen becomes 100 to the right, along the front edge.
  const POINT step = a == 0 ? POINT{dx, dy} : RotatePoint(dx, dy, 0, 0, -a);
  // The step ran on a copy, so a refused one leaves the working points exactly as they were.
  if (!MoveUprightHandle(drag, q, step.x, step.y)) return;
  TurnPoints(q, REGULAR_SOLID_POINT_COUNT, pivot, a);
  std::copy(q, q + REGULAR_SOLID_POINT_COUNT, m_pWorkPoints);
}

// ---- Initial shape ----

void CDrawObject_Geometry_Solid_Regular_Pyramid::NewBasePolygon(std::vector<POINT>& v) const {
  const int n = GetSideCount();
  v.resize(n);
  for (int k = 0; k < n; ++k) {
    // Uses the same start angle as ComputeBaseVertices, so vertices 0 and 1 form the level front
    // edge. For a hexagon they lie at about (-1000, 1732) and (1000, 1732) before projection.
    const double x = std::trunc((double)REGULAR_SOLID_NEW_RADIUS * std::cos(k * 2 * kPi / n + 3 * kPi / 2 - kPi / n));
    const double d = std::trunc((double)REGULAR_SOLID_NEW_RADIUS * std::sin(kPi / 2 - kPi / n + k * 2 * kPi / n));
    v[k] = ObliqueProject(x, d);
  }
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::BuildInitialShape() {
  if (m_nPointCount != REGULAR_SOLID_POINT_COUNT) SetPointCount(REGULAR_SOLID_POINT_COUNT);
  std::vector<POINT> v;
  NewBasePolygon(v);
  // mx and Mx are the reaches left and right of the base centre, My the reach below it. Starting
  // from 0 keeps the centre itself inside the frame.
  LONG mx = 0, Mx = 0, My = 0;
  for (const POINT& p : v) {
    mx = std::max(mx, -p.x);
    Mx = std::max(Mx, p.x);
    My = std::max(My, p.y);
  }
  m_nWidth = Mx + mx;
  m_nHeight = My + REGULAR_SOLID_NEW_HEIGHT;
  // Shifting by mx puts the leftmost vertex at x = 0, and the added height leaves room for the
  // apex at y = 0. Only three vertices are stored, as the rest follow from them.
  for (int i = 0; i < 3; ++i) m_pPoints[i] = POINT{v[i].x + mx, v[i].y + REGULAR_SOLID_NEW_HEIGHT};
  m_pPoints[3] = POINT{m_nWidth / 2, 0};
  std::copy(m_pPoints, m_pPoints + REGULAR_SOLID_POINT_COUNT, m_pWorkPoints);
}

// ---- Hit test, bounds, drawing ----

void CDrawObject_Geometry_Solid_Regular_Pyramid::GetHitPolygons(const std::vector<POINT>& v,
                                                                std::vector<std::vector<POINT>>& polygons) const {
  const int n = GetSideCount();
  polygons.emplace_back(v.begin(), v.begin() + n);
  // Base and sides are tested as separate polygons, so a click counts wherever any of them covers
  // the point, including sides hidden at the back.
  for (int i = 0; i < n; ++i) polygons.push_back({v[n], v[i], v[(i + 1) % n]});
}

BOOL CDrawObject_Geometry_Solid_Regular_Pyramid::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < REGULAR_SOLID_POINT_COUNT) return FALSE;
  CRect rc;
  GetRect(rc);
  std::vector<POINT> v;
  ComputeOutline(m_pPoints, v);
  for (POINT& p : v)
    p = DocToCanvasPoint(ClampGeometryCoord((long long)p.x + rc.left), ClampGeometryCoord((long long)p.y + rc.top));
  std::vector<std::vector<POINT>> polygons;
  GetHitPolygons(v, polygons);
  for (const auto& poly : polygons)
    if (HitTestPolygon(x, y, poly.data(), (int)poly.size())) return TRUE;
  return FALSE;
}

CRect& CDrawObject_Geometry_Solid_Regular_Pyramid::GetOutlineBounds(CRect& rc) const {
  if (m_pWorkPoints == nullptr || m_nPointCount < REGULAR_SOLID_POINT_COUNT)
    return CDrawObject_Basic_Polygon_Base::GetOutlineBounds(rc);
  std::vector<POINT> v;
  ComputeOutline(m_pWorkPoints, v);
  // Drops the apex foot so that it cannot enlarge the bounds.
  v.resize(GetOutlinePointCount());
  rc.SetRect(v[0].x, v[0].y, v[0].x, v[0].y);
  for (const POINT& p : v) {
    rc.left = std::min(rc.left, p.x);
    rc.top = std::min(rc.top, p.y);
    rc.right = std::max(rc.right, p.x);
    rc.bottom = std::max(rc.bottom, p.y);
  }
  return rc;
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < REGULAR_SOLID_POINT_COUNT) return;
  // The points come upright in document units; each vertex goes to the canvas relative to
  // the canvas position of the rotation centre.
  std::vector<POINT> v;
  ComputeUprightOutline(pPoints, v);
  POINT centre;
  GetRotationCentre(&centre);
  const CPoint c = DocToCanvasPoint(centre.x, centre.y);
  for (POINT& p : v) {
    const CPoint d = DocToCanvasPoint(p.x, p.y);
    p = POINT{d.x - c.x, d.y - c.y};
  }
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  DrawUpright(s, v, pPoints);
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::DrawUpright(CSolidStroker& s, const std::vector<POINT>& v,
                                                             const POINT* q) {
  const int n = GetSideCount();
  const POINT a = v[n];
  POINT centre;
  GetRotationCentre(&centre);
  const POINT cb = ProjectedBaseCentre(q[0].x, q[0].y, q[1].x, q[1].y);
  // Converted relative to the rotation centre, as Draw did with v, so that it can be compared with
  // the apex height.
  const LONG cy = DocToCanvasPoint(cb.x, cb.y).y - DocToCanvasPoint(centre.x, centre.y).y;
  std::vector<char> lateral(n, 0), base(n, 0);
  // Index of a vertex farthest back, 3 for both a pentagon and a hexagon. Its y and that of vertex
  // 0 bound the base's band on the canvas.
  const int k = (n + 1) / 2;
  const bool bAbove = cy >= a.y;
  if (v[k].y <= a.y && a.y <= v[0].y) {
    // The apex lies within the base's band: every base edge shows.
    std::fill(base.begin(), base.end(), 1);
    // An apex on the upper side of the centre shows all its lateral edges; one on the lower side
    // has them all covered by the base.
    std::fill(lateral.begin(), lateral.end(), bAbove ? 1 : 0);
  } else {
    lateral[0] = lateral[1] = 1;
    auto angle = [&](int i) { return AngleOfLine(a.x, a.y, v[i].x, v[i].y); };
    // The silhouette: backwards from the last vertex and forwards from vertex 2, while the
    // direction from the apex keeps turning outwards.
    double phi = angle(0);
    // Say the apex is above, with vertex 0 seen at 250°, vertex 5 at 230° and vertex 4 at 245°.
    // Vertex 5 is visible because 230 < 250; vertex 4 turns back inwards and ends the walk,
    // leaving its edge hidden.
    for (int i = n - 1; i >= 1; --i) {
      const double psi = angle(i);
      if (bAbove ? psi < phi : psi > phi) {
        lateral[i] = 1;
        phi = psi;
      } else {
        break;
      }
    }
    phi = angle(1);
    for (int i = 2; i < n; ++i) {
      const double psi = angle(i);
      if (bAbove ? psi > phi : psi < phi) {
        lateral[i] = 1;
        phi = psi;
      } else {
        break;
      }
    }
    // With the apex above, a base edge shows only if both its ends carry visible lateral edges.
    // With the apex below, the base faces the viewer and all its edges show.
    for (int i = 0; i < n; ++i) base[i] = bAbove ? (lateral[i] && lateral[(i + 1) % n]) : 1;
  }
  const std::vector<POINT> ring(v.begin(), v.begin() + n);
  // The fill order settles what covers what: the base goes first under an upright pyramid and last
  // over an inverted one.
  if (bAbove) s.Face(m_BottomFill, ring.data(), n);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if (base[i] && lateral[i] && lateral[j]) {
      const POINT tri[3] = {v[i], v[j], a};
      s.Face(m_FillStyle, tri, 3);
    }
  }
  if (!bAbove) s.Face(m_BottomFill, ring.data(), n);
  // Edges follow all the fills so that no face paints over a line, hidden ones included.
  for (int i = 0; i < n; ++i) {
    s.Edge(i, n, a, v[i], !lateral[i]);
    s.Edge(i, (i + 1) % n, v[i], v[(i + 1) % n], !base[i]);
  }
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Regular_Pyramid::ChunkRecords() {
  CSolidStyleList list;
  // One list serves both saving and loading, so the two agree on members and order. It holds the
  // addresses of this object's members and must not outlive it.
  list.Sides(&m_nSides).Line(&m_HiddenLine).Fill(&m_BottomFill);
  return list;
}

CSolidStyleList CDrawObject_Geometry_Solid_Regular_Pyramid::Pages() {
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_HiddenLine)
      .FillPage(IDS_SOLID_PAGE_SIDES, &m_FillStyle)
      .FillPage(IDS_SOLID_PAGE_BOTTOM, &m_BottomFill)
      .RotationPage();
  return list;
}

int CDrawObject_Geometry_Solid_Regular_Pyramid::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Regular_Pyramid::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Regular_Pyramid::SetPropertyData(int nPageType, void* pPage) {
  return Pages().SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Regular_Pyramid::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_Polygon_Base::SaveProperties(pFile);
  // ChunkRecords is not const because loading writes through the same pointers, hence the cast.
  const_cast<CDrawObject_Geometry_Solid_Regular_Pyramid*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Regular_Pyramid::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != SOLID_CHUNK) return CDrawObject_Basic_Polygon_Base::LoadProperty(pFile, nTag, nLength);
  // The side count changes without a call to BuildInitialShape, which would overwrite the object's
  // points with those of a new solid.
  ChunkRecords().Load(pFile);
  return 1;
}
