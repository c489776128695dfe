/*
 * Draws, hit-tests and reshapes a truncated cone held in five points. Drawing and hit testing turn
 * upright points into two ellipse rectangles, ask HasSilhouette whether a side shows between the
 * ends, then let SilhouettePoints find where its lines touch. The top ellipse's tilt is not stored
 * but derived from the bottom's by TopEllipseHeight, so dragging edits the points and the rest
 * follows.
 */
#include "objects/solids/frustumcone.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "objects/solids/roundsolid.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Frustum_Cone, CDrawObject_Geometry_Solid_Cylinder)

namespace {

// In 0.01 mm. The inset of 3000 / 8 = 375 on either side leaves a top of 2250.
constexpr int kFrustumWidth = 3000;
constexpr int kFrustumHeight = 2000;

// The frustum's ellipses on one set of points: centres, semi-axes (the vertical ones signed).
struct FrustumEllipses {
  // Needs upright points, since a RectF cannot hold a turned ellipse. E and C belong to the top, D
  // and h to the bottom.
  explicit FrustumEllipses(const POINT* p) {
    E = CDrawObject_Geometry_Solid_Cylinder::TopRadius(p);
    D = CDrawObject_Geometry_Solid_Cylinder::BottomRadius(p);
    h = (double)p[4].y - p[3].y;
    C = CDrawObject_Geometry_Solid_Frustum_Cone::TopEllipseHeight(p);
    top = SolidEllipseRect(((double)p[0].x + p[1].x) / 2, p[0].y, E, C);
    bottom = SolidEllipseRect(((double)p[3].x + p[2].x) / 2, p[3].y, D, h);
  }
  double E, D, h, C;
  Gdiplus::RectF top, bottom;
};

}  // namespace

CDrawObject_Geometry_Solid_Frustum_Cone::CDrawObject_Geometry_Solid_Frustum_Cone()
    : CDrawObject_Geometry_Solid_Cylinder(kFrustumWidth, kFrustumHeight, kFrustumWidth / 8) {}

int CDrawObject_Geometry_Solid_Frustum_Cone::GetObjectType() const { return SOLID_TYPE_FRUSTUM_CONE; }

BOOL CDrawObject_Geometry_Solid_Frustum_Cone::FindNearestEdge(int, int, int*) { return FALSE; }

// ---- Geometry ----

LONG CDrawObject_Geometry_Solid_Frustum_Cone::TopEllipseHeight(const POINT* p) {
  // Widths 2250 and 3000 with P4 375 below P3 give 2250 * 0.125 = 281.25, so 281.
  const double wb = std::fabs((double)p[2].x - p[3].x);
  if (wb == 0) return 0;
  return TruncCoord(std::fabs((double)p[1].x - p[0].x) * (((double)p[4].y - p[3].y) / wb));
}

BOOL CDrawObject_Geometry_Solid_Frustum_Cone::SilhouettePoints(const POINT* p, POINT* pTopLeft, POINT* pTopRight,
                                                               POINT* pBottomRight, POINT* pBottomLeft) {
  // With equal widths the tangents are vertical and touch at the stored points themselves. Leaving
  // that case out also keeps D2 - E2 from being zero.
  const FrustumEllipses f(p);
  POINT tl = p[0], tr = p[1], br = p[2], bl = p[3];
  if (f.E != f.D) {
    // The common tangents meet at the virtual apex of the whole cone, t above the bottom
    // centre: the root of larger magnitude.
    const double E2 = f.E * f.E, D2 = f.D * f.D, C2 = f.C * f.C, h2 = f.h * f.h;
    // D = 1500, E = 1125, h = 400, C = 300 and d = 2000 give the roots 8000 and about 1143. The
    // first is the apex; at the second the crossing tangents meet between the ends. A bottom
    // narrower than the top makes t negative, an apex below the bottom.
    const double d = (double)p[3].y - p[0].y;
    const double disc = E2 * D2 * d * d - (C2 + h2) * E2 * D2 + C2 * D2 * D2 + h2 * E2 * E2;
    // The negated comparison turns away NaN too.
    if (!(disc >= 0) || !std::isfinite(disc)) return FALSE;
    const double r1 = (D2 * d + std::sqrt(disc)) / (D2 - E2), r2 = (D2 * d - std::sqrt(disc)) / (D2 - E2);
    const double t = std::fabs(r1) >= std::fabs(r2) ? r1 : r2;
    POINT u, v;
    // Each ellipse sees the apex from its own centre, y growing downwards: in the example -8000
    // from the bottom and 2000 - 8000 = -6000 from the top.
    if (!EllipseTangentPoint(f.D, f.h, -t, &u) || !EllipseTangentPoint(f.E, f.C, d - t, &v)) return FALSE;
    // One touching point per ellipse is enough: abs mirrors it to both sides of the axis at P4.x.
    const long long cx = p[4].x;
    bl = POINT{ClampGeometryCoord(cx - std::abs(u.x)), ClampGeometryCoord((long long)p[3].y + u.y)};
    br = POINT{ClampGeometryCoord(cx + std::abs(u.x)), ClampGeometryCoord((long long)p[3].y + u.y)};
    tl = POINT{ClampGeometryCoord(cx - std::abs(v.x)), ClampGeometryCoord((long long)p[0].y + v.y)};
    tr = POINT{ClampGeometryCoord(cx + std::abs(v.x)), ClampGeometryCoord((long long)p[0].y + v.y)};
  }
  if (pTopLeft != nullptr) *pTopLeft = tl;
  if (pTopRight != nullptr) *pTopRight = tr;
  if (pBottomRight != nullptr) *pBottomRight = br;
  if (pBottomLeft != nullptr) *pBottomLeft = bl;
  return TRUE;
}

namespace {

// Whether the far end's outline encloses the near one's far side (the side is then only
// the far ellipse).
bool FarEndEncloses(const POINT* p, const FrustumEllipses& f) { return (double)p[3].y - f.h < (double)p[0].y - f.C; }

}  // namespace

BOOL CDrawObject_Geometry_Solid_Frustum_Cone::HasSilhouette(const POINT* p) {
  const FrustumEllipses f(p);
  if (FarEndEncloses(p, f)) return FALSE;
  // A far end narrower than the near one can vanish behind it. From above with E = 1500, D = 1000,
  // h = 200 and C = 300, a height of 50 gives 300 < 250, no side; 150 gives 300 < 350, a side. h =
  // 0 yields FALSE, so callers treat the edge-on view first.
  const bool bNear = (double)p[0].y + f.C < (double)p[3].y + f.h;
  return (f.h > 0 && (f.D >= f.E || bNear)) || (f.h < 0 && (f.E >= f.D || bNear));
}

// ---- Handles and bounds ----

void CDrawObject_Geometry_Solid_Frustum_Cone::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < CYLINDER_POINT_COUNT) return;
  const int h = drag.m_nHandle;
  if (h < 0 || h > 4) return;
  POINT* w = m_pWorkPoints;
  const double a = AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y);
  // The lambda relies on upright points: it levels both ends of a diameter and measures widths by
  // x alone.
  DragUpright(w, CYLINDER_POINT_COUNT, a, dx, dy, [h](POINT* q, int sx, int sy) {
    auto add = [](LONG v, long long d) { return ClampGeometryCoord((long long)v + d); };
    const long long m = FRUSTUM_CONE_MIN_SIZE;
    if (h == 4) {
      q[4].y = add(q[4].y, sy);
    } else {
      // Height, width and tilt are read before a point moves, because the limits and the rescaling
      // refer to the old shape.
      const long long height = std::abs((long long)q[3].y - q[0].y);
      const double wBefore = std::fabs((double)q[2].x - q[3].x);
      const LONG g = q[4].y - q[3].y;
      long long s = sx;
      if (h == 0 || h == 1) {
        // The top shrinks or grows about its centre and moves up and down, at least 3 mm
        // above the bottom.
        if (h == 0)
          s = std::min<long long>(s, ((long long)q[1].x + q[0].x - m) / 2 - q[0].x);
        else
          s = std::max<long long>(s, ((long long)q[1].x + q[0].x + m) / 2 - q[1].x);
        // The ends move by s and -s. With P0.x = 375 and P1.x = 2625, handle 0 stops at 1350 - 375
        // = 975, leaving a width of 300.
        const int k = h == 0 ? 0 : 1;
        q[k].x = add(q[k].x, s);
        q[1 - k].x = add(q[1 - k].x, -s);
        // At a height of 2000 a downward drag stops at 1700.
        q[0].y = add(q[0].y, std::min<long long>(sy, height - m));
        q[1].y = q[0].y;
      } else {
        // The bottom likewise, at least 3 mm below the top.
        const long long sdy = std::max<long long>(sy, m - height);
        if (h == 2)
          s = std::max<long long>(s, ((long long)q[3].x + q[2].x + m) / 2 - q[2].x);
        else
          s = std::min<long long>(s, ((long long)q[2].x + q[3].x - m) / 2 - q[3].x);
        const int k = h == 2 ? 2 : 3;
        q[k].x = add(q[k].x, s);
        q[5 - k].x = add(q[5 - k].x, -s);
        q[k].y = add(q[k].y, sdy);
        q[5 - k].y = q[k].y;
      }
      // The ellipses keep their proportion to the bottom's width.
      q[4].x = (LONG)(((long long)q[3].x + q[2].x) / 2);
      // Halving the bottom with g = 401 gives trunc(200.5) = 200. Handles 0 and 1 leave this width
      // alone, so g survives.
      const double wAfter = std::fabs((double)q[2].x - q[3].x);
      q[4].y = TruncCoord((double)q[3].y + (wBefore != 0 ? std::trunc(wAfter / wBefore * g) : g));
    }
    // Applies to handle 4 and the corners alike: a bottom of 3000 keeps P4 within 1500 of P3's
    // level. P4 may cross that level, which switches between the views from above and below.
    const long long half = std::abs((long long)q[2].x - q[3].x) / 2;
    q[4].y = std::clamp<LONG>(q[4].y, add(q[3].y, -half), add(q[3].y, half));
  });
}

CRect& CDrawObject_Geometry_Solid_Frustum_Cone::GetOutlineBounds(CRect& rc) const {
  CDrawObject_Basic_PureRect::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < CYLINDER_POINT_COUNT) return rc;
  const POINT* w = m_pWorkPoints;
  auto widen = [&rc](double x, double y) { WidenSolidBounds(rc, POINT{TruncCoord(x), TruncCoord(y)}); };
  for (int i = 0; i < CYLINDER_POINT_COUNT; ++i) widen(w[i].x, w[i].y);
  // Both ellipses' vertical axes: the bottom one's from P4, the top one's scaled by the ratio
  // of the widths.
  const POINT cb = BottomCentre(w), ct = TopCentre(w);
  // These points may be rotated, so the axis can have an x part and the widths are true distances.
  // k = -1 gives the axis ends that are not stored.
  const double vx = (double)w[4].x - cb.x, vy = (double)w[4].y - cb.y;
  const double wb = Distance(w[2].x, w[2].y, w[3].x, w[3].y);
  const double r = wb != 0 ? Distance(w[0].x, w[0].y, w[1].x, w[1].y) / wb : 0.0;
  for (int k : {-1, 1}) {
    widen(cb.x + k * vx, cb.y + k * vy);
    widen(ct.x + k * r * vx, ct.y + k * r * vy);
  }
  return rc;
}

// ---- Hit test and drawing ----

BOOL CDrawObject_Geometry_Solid_Frustum_Cone::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < CYLINDER_POINT_COUNT) return FALSE;
  const CUprightCanvas u(*this, x, y);
  const POINT p[CYLINDER_POINT_COUNT] = {u.At(0), u.At(1), u.At(2), u.At(3), u.At(4)};
  // Edge-on, the outline is the trapezium P0 to P3. Otherwise it is the union of both ellipses and
  // the quadrilateral between the touching points.
  if (p[4].y == p[3].y) return u.InPolygon(p, 4);
  const FrustumEllipses f(p);
  if (u.InEllipse(f.top) || u.InEllipse(f.bottom)) return TRUE;
  POINT q[4];
  if (!HasSilhouette(p) || !SilhouettePoints(p, &q[0], &q[1], &q[2], &q[3])) return FALSE;
  return u.InPolygon(q, 4);
}

void CDrawObject_Geometry_Solid_Frustum_Cone::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < CYLINDER_POINT_COUNT) return;
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  if (p[4].y == p[3].y) {
    // The ends seen edge-on: a trapezium.
    s.Face(m_FillStyle, p, 4);
    s.Edge(0, 3, p[0], p[3], false);
    s.Edge(1, 2, p[1], p[2], false);
    s.Line(p[0], p[1], false);
    s.Line(p[2], p[3], false);
    return;
  }
  const FrustumEllipses f(p);
  // Fills go from back to front: far end, side, near end. Another order would paint over the near
  // end.
  const bool bBelow = f.h < 0;  // seen from below: the top is the far end
  const Gdiplus::RectF& far = bBelow ? f.top : f.bottom;
  const Gdiplus::RectF& near = bBelow ? f.bottom : f.top;
  // The end turned away.
  s.FillEllipse(bBelow ? m_TopFill : m_BottomFill, far);
  POINT tl, tr, br, bl;
  bool bTangents = false;
  // The side shows as a ring around the near end, so the whole far ellipse takes the side fill and
  // the near end later covers its middle.
  if (FarEndEncloses(p, f)) {
    s.FillEllipse(m_FillStyle, far);
    s.Ellipse(far, false);
  } else if (HasSilhouette(p) && SilhouettePoints(p, &tl, &tr, &br, &bl)) {
    bTangents = true;
  } else {
    // No common tangent, or the far end lies behind the near one: both ends, no side lines.
    s.Ellipse(far, !HasSilhouette(p));
  }
  const POINT ct = TopCentre(p), cb = BottomCentre(p);
  float fR = 0, fS = 0, fP = 0, fQ = 0;
  if (bTangents) {
    fR = SolidArcAngle(ct, tl);
    fS = SolidArcAngle(ct, tr);
    fP = SolidArcAngle(cb, br);
    fQ = SolidArcAngle(cb, bl);
    // The side through the near halves of both ends.
    Gdiplus::GraphicsPath path;
    // From above, the top arc runs from about 180 degrees through 90, the lower half on screen, to
    // about 0, and the bottom arc returns the same way. From below the signs flip and both arcs
    // use the upper halves.
    AddSolidArc(path, f.top, fR, AngleDeltaF(fR, fS, bBelow ? 1 : -1));
    path.AddLine((Gdiplus::REAL)tr.x, (Gdiplus::REAL)tr.y, (Gdiplus::REAL)br.x, (Gdiplus::REAL)br.y);
    AddSolidArc(path, f.bottom, fP, AngleDeltaF(fP, fQ, bBelow ? -1 : 1));
    path.CloseFigure();
    s.FillPath(m_FillStyle, path);
  }
  // The end turned towards the reader.
  s.FillEllipse(bBelow ? m_BottomFill : m_TopFill, near);
  s.Ellipse(near, false);
  // Without tangents the corners and angles hold nothing usable, and both ends are already
  // outlined.
  if (!bTangents) return;
  if (bBelow)
    s.Arc(f.top, fR, AngleDeltaF(fR, fS, 1), false);
  else
    s.Arc(f.bottom, fP, AngleDeltaF(fP, fQ, 1), false);
  s.Line(tr, br, false);
  s.Line(bl, tl, false);
  // Swapped ends with the same direction give the rest of the far ellipse, the hidden part.
  if (bBelow)
    s.Arc(f.top, fS, AngleDeltaF(fS, fR, 1), true);
  else
    s.Arc(f.bottom, fQ, AngleDeltaF(fQ, fP, 1), true);
}
