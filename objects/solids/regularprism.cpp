/*
 * Builds, edits and draws prisms and frustum pyramids from four stored points. The computed
 * outline lists the n top vertices and then the n bottom ones, so vertex n + i belongs to vertex
 * i; edges, hit polygons and drawing rely on this. The frustum replaces the outline, handle and
 * drawing steps, but returns to the prism's drawing when both ends are equally wide.
 */
#include "objects/solids/regularprism.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Regular_Prism, CDrawObject_Geometry_Solid_Regular_Pyramid)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid, CDrawObject_Geometry_Solid_Regular_Prism)

// ---- Prism ----

CDrawObject_Geometry_Solid_Regular_Prism::CDrawObject_Geometry_Solid_Regular_Prism() {
  // A virtual call from a constructor cannot reach a derived override, so the frustum builds its
  // own shape again in its constructor.
  CDrawObject_Geometry_Solid_Regular_Prism::BuildInitialShape();
}

int CDrawObject_Geometry_Solid_Regular_Prism::GetObjectType() const { return SOLID_TYPE_REGULAR_PRISM; }
BOOL CDrawObject_Geometry_Solid_Regular_Prism::CanRotate() const { return FALSE; }
int CDrawObject_Geometry_Solid_Regular_Prism::GetCharacteristicCount() const { return 2 * GetSideCount(); }
int CDrawObject_Geometry_Solid_Regular_Prism::GetOutlinePointCount() const {
  return m_nPointCount < REGULAR_SOLID_POINT_COUNT ? 0 : 2 * GetSideCount();
}

void CDrawObject_Geometry_Solid_Regular_Prism::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Geometry_Solid_Regular_Pyramid::CopyFrom(pSource);
  // A source that is no prism has no top fill to give; the present one stays.
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Regular_Prism*>(pSource)) m_TopFill = p->m_TopFill;
}

void CDrawObject_Geometry_Solid_Regular_Prism::ComputeUprightOutline(const POINT* q, std::vector<POINT>& out) const {
  ComputeBaseVertices(q[0], q[1], q[2], out);
  // n is fixed before the loop because out grows while it is read.
  const int n = (int)out.size();
  const long long dx = (long long)q[3].x - q[1].x, dy = (long long)q[3].y - q[1].y;
  for (int i = 0; i < n; ++i)
    out.push_back(POINT{ClampGeometryCoord(out[i].x + dx), ClampGeometryCoord(out[i].y + dy)});
}

void CDrawObject_Geometry_Solid_Regular_Prism::GetEdges(std::vector<int>& firsts, std::vector<int>& seconds) const {
  const int n = GetSideCount();
  // For n = 4 this yields 0-1 to 3-0, 4-5 to 7-4, then 0-4 to 3-7. The drawing passes the same
  // index pairs to the stroker.
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < n; ++i) {
      firsts.push_back(ring * n + i);
      seconds.push_back(ring * n + (i + 1) % n);
    }
  }
  for (int i = 0; i < n; ++i) {
    firsts.push_back(i);
    seconds.push_back(n + i);
  }
}

POINT CDrawObject_Geometry_Solid_Regular_Prism::GetCentreOffset(const POINT* q) const {
  // P0 and P3 are opposite corners of one side face, so for a prism this is that face's centre.
  return POINT{(LONG)(((long long)q[0].x + q[3].x) / 2), (LONG)(((long long)q[0].y + q[3].y) / 2)};
}

void CDrawObject_Geometry_Solid_Regular_Prism::BuildInitialShape() {
  if (m_nPointCount != REGULAR_SOLID_POINT_COUNT) SetPointCount(REGULAR_SOLID_POINT_COUNT);
  std::vector<POINT> v;
  NewBasePolygon(v);
  // Starting from 0 keeps the polygon's origin inside the bounds. x from -200 to 1300 gives mx =
  // 200 and a width of 1500, and the shift brings the smallest x to 0.
  LONG mx = 0, my = 0, Mx = 0, My = 0;
  for (const POINT& p : v) {
    mx = std::max(mx, -p.x);
    my = std::max(my, -p.y);
    Mx = std::max(Mx, p.x);
    My = std::max(My, p.y);
  }
  m_nWidth = Mx + mx;
  m_nHeight = My + my + REGULAR_SOLID_NEW_HEIGHT;
  for (int i = 0; i < 3; ++i) m_pPoints[i] = POINT{v[i].x + mx, v[i].y + my};
  m_pPoints[3] = POINT{m_pPoints[1].x, m_pPoints[1].y + REGULAR_SOLID_NEW_HEIGHT};
  std::copy(m_pPoints, m_pPoints + REGULAR_SOLID_POINT_COUNT, m_pWorkPoints);
}

BOOL CDrawObject_Geometry_Solid_Regular_Prism::MoveUprightHandle(CDragState& drag, POINT* q, int dx, int dy) const {
  // Handle 0 uses dx alone. P3.x follows P1.x to keep the side edges vertical.
  if (drag.m_nHandle == 0) {
    MoveFrontEdge(q, dx);
    q[3].x = q[1].x;
    return TRUE;
  }
  if (drag.m_nHandle == 1) {
    // The limit is measured from P1, so the bottom cannot be dragged past the top.
    q[3].y = std::max(ClampGeometryCoord((long long)q[3].y + dy),
                      ClampGeometryCoord((long long)q[1].y + REGULAR_SOLID_MIN_HEIGHT));
    return TRUE;
  }
  return FALSE;
}

void CDrawObject_Geometry_Solid_Regular_Prism::GetHitPolygons(const std::vector<POINT>& v,
                                                              std::vector<std::vector<POINT>>& polygons) const {
  const int n = GetSideCount();
  polygons.emplace_back(v.begin(), v.begin() + n);
  polygons.emplace_back(v.begin() + n, v.begin() + 2 * n);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // The corners go round the face, so the polygon does not cross itself.
    polygons.push_back({v[i], v[j], v[n + j], v[n + i]});
  }
}

void CDrawObject_Geometry_Solid_Regular_Prism::DrawUpright(CSolidStroker& s, const std::vector<POINT>& v,
                                                           const POINT* q) {
  DrawPrism(s, v, q[1].y < q[3].y);
}

void CDrawObject_Geometry_Solid_Regular_Prism::DrawPrism(CSolidStroker& s, const std::vector<POINT>& v,
                                                         bool bBottomBelow) {
  const int n = GetSideCount();
  const POINT* t = v.data();
  const POINT* b = v.data() + n;
  // Ring b is painted first and ring t last, as the near end. With the bottom above the top on
  // screen, the two cap fills change places.
  s.Face(bBottomBelow ? m_BottomFill : m_TopFill, b, n);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const POINT quad[4] = {t[i], t[j], b[j], b[i]};
    s.Face(m_FillStyle, quad, 4);
  }
  s.Face(bBottomBelow ? m_TopFill : m_BottomFill, t, n);
  // T(g - 1) is the rightmost vertex reached from T(1).
  int g = 2;
  while (g < n && t[g].x > t[g - 1].x) ++g;
  // The back of the bottom ring and the hidden verticals, up to the leftmost vertex.
  const bool bHidden = s.HasHiddenPen();
  // Walks from the rightmost vertex round the back to the leftmost, even without a hidden pen,
  // since the final g starts the visible pass. With n = 4 and x of 0, 1000, 1300, 300, g starts at
  // 3: bottom edges 2-3 and 3-0 and the vertical at 3 are hidden, and the walk stops at g = 4.
  for (; g <= n; ++g) {
    if (bHidden) s.Edge(n + g - 1, n + g % n, b[g - 1], b[g % n], true);
    // Tested before the vertical is drawn, because the leftmost one is visible.
    if (b[(g + 1) % n].x > b[g % n].x) break;
    if (bHidden) s.Edge(g % n, n + g % n, b[g % n], t[g % n], true);
  }
  if (s.HasLinePen()) {
    // From the leftmost vertex along the front of the bottom ring to the rightmost.
    g %= n;
    // In the example g wraps to 0: verticals 0, 1 and 2 and bottom edges 0-1 and 1-2 follow, until
    // 1300 >= 300 ends the walk.
    for (int nSteps = 0; nSteps < n; ++nSteps) {
      s.Edge(g, n + g, t[g], b[g], false);
      const int o = (g + 1) % n;
      if (t[g].x >= t[o].x) break;
      s.Edge(n + g, n + o, b[g], b[o], false);
      g = o;
    }
    for (int i = 0; i < n; ++i) s.Edge(i, (i + 1) % n, t[i], t[(i + 1) % n], false);
  }
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Regular_Prism::ChunkRecords() {
  CSolidStyleList list;
  // Bottom fill precedes top fill here but follows it in Pages, so the two orders must not be
  // mixed up.
  list.Sides(&m_nSides).Line(&m_HiddenLine).Fill(&m_BottomFill).Fill(&m_TopFill);
  return list;
}

CSolidStyleList CDrawObject_Geometry_Solid_Regular_Prism::Pages() {
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_HiddenLine)
      .FillPage(IDS_SOLID_PAGE_SIDES, &m_FillStyle)
      .FillPage(IDS_SOLID_PAGE_TOP, &m_TopFill)
      .FillPage(IDS_SOLID_PAGE_BOTTOM, &m_BottomFill);
  return list;
}

// ---- Frustum pyramid ----

CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid::CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid() {
  CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid::BuildInitialShape();
}

int CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid::GetObjectType() const {
  return SOLID_TYPE_REGULAR_FRUSTUM_PYRAMID;
}

void CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid::ComputeUprightOutline(const POINT* q,
                                                                               std::vector<POINT>& out) const {
  ComputeBaseVertices(q[0], q[1], q[2], out);
  std::vector<POINT> bottom;
  ComputeFrustumBottom(q[0], q[1], q[2], q[3], bottom);
  out.insert(out.end(), bottom.begin(), bottom.end());
}

void CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid::BuildInitialShape() {
  // Restarting from a prism puts P3 straight below P1, so a second call does not enlarge the
  // bottom twice.
  CDrawObject_Geometry_Solid_Regular_Prism::BuildInitialShape();
  POINT* p = m_pPoints;
  // With c = (650, 150), P1 = (1000, 300) and the prism's P3.y = 3300, P3 becomes (650 + 525, 3300
  // + 225) = (1175, 3525).
  const POINT c = ProjectedBaseCentre(p[0].x, p[0].y, p[1].x, p[1].y);
  // The bottom is half as large again as the top.
  p[3] = POINT{c.x + (p[1].x - c.x) * 3 / 2, p[3].y + (p[1].y - c.y) * 3 / 2};
  std::vector<POINT> b;
  ComputeFrustumBottom(p[0], p[1], p[2], p[3], b);
  // Starting from the prism's size keeps the top inside the bounds. A bottom vertex at x = -250
  // moves the stored points 250 to the right.
  LONG e = 0, f = 0, r = m_nWidth, d = m_nHeight;
  for (const POINT& v : b) {
    e = std::min(e, v.x);
    f = std::min(f, v.y);
    r = std::max(r, v.x);
    d = std::max(d, v.y);
  }
  m_nWidth = r - e;
  m_nHeight = d - f;
  for (int i = 0; i < REGULAR_SOLID_POINT_COUNT; ++i) p[i] = POINT{p[i].x - e, p[i].y - f};
  std::copy(m_pPoints, m_pPoints + REGULAR_SOLID_POINT_COUNT, m_pWorkPoints);
}

BOOL CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid::MoveUprightHandle(CDragState& drag, POINT* q, int dx,
                                                                           int dy) const {
  if (drag.m_nHandle == 1) {
    q[3] = POINT{ClampGeometryCoord((long long)q[3].x + dx),
                 std::max(ClampGeometryCoord((long long)q[3].y + dy),
                          ClampGeometryCoord((long long)q[1].y + REGULAR_SOLID_MIN_HEIGHT))};
    POINT cb;
    // cb is the bottom's centre on the axis. Mirroring goes through that point: cb = (1000, 3300)
    // turns (900, 3200) into (1100, 3400), so the bottom keeps its size.
    if (!ProjectedAxisPoint(q[0], q[1], q[3], &cb)) return FALSE;
    // The handle stays on the right of the axis: dragged across, it comes back mirrored.
    if (q[3].x < cb.x) q[3] = POINT{ClampGeometryCoord(2LL * cb.x - q[3].x), ClampGeometryCoord(2LL * cb.y - q[3].y)};
    return TRUE;
  }
  if (drag.m_nHandle == 0) {
    // The bottom keeps its level and its ratio to the top.
    const POINT c = ProjectedBaseCentre(q[0].x, q[0].y, q[1].x, q[1].y);
    POINT cb;
    // The ratio has to be taken before MoveFrontEdge changes q, and dTop is its divisor.
    const double dTop = Distance(c.x, c.y, q[1].x, q[1].y);
    if (dTop == 0 || !ProjectedAxisPoint(q[0], q[1], q[3], &cb)) return FALSE;
    const double r = Distance(cb.x, cb.y, q[3].x, q[3].y) / dTop;
    MoveFrontEdge(q, dx);
    const POINT c1 = ProjectedBaseCentre(q[0].x, q[0].y, q[1].x, q[1].y);
    // With r = 1.5 and P1 lying (400, 171) from c1, P3 lands (600, 256) from the point (c1.x,
    // cb.y).
    q[3] = POINT{TruncCoord(c1.x + std::trunc(((double)q[1].x - c1.x) * r)),
                 TruncCoord(cb.y + std::trunc(r * ((double)q[1].y - c1.y)))};
    return TRUE;
  }
  return FALSE;
}

void CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid::DrawUpright(CSolidStroker& s, const std::vector<POINT>& v,
                                                                     const POINT* q) {
  const int n = GetSideCount();
  const POINT* t = v.data();
  const POINT* b = v.data() + n;
  const bool bBottomBelow = q[1].y < q[3].y;
  // Equal front edges mean parallel lateral edges, whose angles tell nothing apart.
  if ((long long)t[1].x - t[0].x == (long long)b[1].x - b[0].x) {
    DrawPrism(s, v, bBottomBelow);
    return;
  }
  // 1 means visible: lateral[i] joins top i to bottom i, ring[i] joins i to i + 1 on the far cap.
  std::vector<char> lateral(n, 1), ring(n, 1);
  const int k = (n + 1) / 2;
  // k is a vertex at the back, 2 for n = 4. If neither test holds, the bottom reaches at least as
  // far as the top in front and behind, and every edge stays visible.
  if (b[0].y < t[0].y || t[k].y < b[k].y) {
    std::fill(lateral.begin(), lateral.end(), 0);
    lateral[0] = lateral[1] = 1;
    // A narrower top turns the lateral edges as a pyramid's; a wider one the other way.
    const bool bNarrowTop = (long long)t[1].x - t[0].x < (long long)b[1].x - b[0].x;
    auto angle = [&](int i) { return AngleOfLine(t[i].x, t[i].y, b[i].x, b[i].y); };
    double phi = angle(0);
    // Going backwards from edge 0, edges stay visible while each turns further out than the last.
    // The first to turn back lies behind the body, as do those after it.
    for (int i = n - 1; i >= 1; --i) {
      const double psi = angle(i);
      if (bNarrowTop ? psi < phi : psi > phi) {
        lateral[i] = 1;
        phi = psi;
      } else {
        break;
      }
    }
    // The same walk forwards from edge 1 with the comparisons reversed. It leaves j at the first
    // edge not accepted, or at n.
    phi = angle(1);
    int j = 2;
    for (; j < n; ++j) {
      const double psi = angle(j);
      if (bNarrowTop ? psi > phi : psi < phi) {
        lateral[j] = 1;
        phi = psi;
      } else {
        break;
      }
    }
    // A far ring edge shows if both its ends do, except where the two walks meet: with n = 4,
    // lateral edges 0 to 3 visible and j = 3, ring edge 2-3 runs behind the body and is hidden.
    for (int i = 0; i < n; ++i) ring[i] = lateral[i] && lateral[(i + 1) % n];
    if (lateral[j % n]) ring[j - 1] = 0;
  }
  // Faces: the far cap, the sides, then the near cap with its ring.
  if (q[3].y < q[1].y)
    s.Face(m_TopFill, t, n);
  else
    s.Face(m_BottomFill, b, n);
  for (int i = 0; i < n; ++i) {
    const int o = (i + 1) % n;
    const POINT quad[4] = {t[i], t[o], b[o], b[i]};
    s.Face(m_FillStyle, quad, 4);
  }
  // The near ring's offset in v, 0 for the top and n for the bottom; n - nNear is the other ring.
  // At equal levels the top counts as near.
  const int nNear = q[3].y < q[1].y ? n : 0;
  s.Face(nNear == n ? m_BottomFill : m_TopFill, v.data() + nNear, n);
  for (int i = 0; i < n; ++i) s.Edge(nNear + i, nNear + (i + 1) % n, v[nNear + i], v[nNear + (i + 1) % n], false);
  const int nFar = n - nNear;
  for (int i = 0; i < n; ++i) {
    // The flags are negated because Edge takes whether the line is hidden.
    s.Edge(i, n + i, t[i], b[i], !lateral[i]);
    s.Edge(nFar + i, nFar + (i + 1) % n, v[nFar + i], v[nFar + (i + 1) % n], !ring[i]);
  }
}
