/*
 * Unrolls a regular prism, pyramid or frustum pyramid into its flat net. ComputeNet turns the
 * solid's points into the few points n that define the net; GetFaces and GetFoldLines rebuild the
 * rest from n and the side count of the parent solid. A prism, or a frustum with equal ends,
 * becomes a rectangle divided by folds, while the others become a fan of faces turned about an
 * apex. ComputeNet returns FALSE for a solid of the wrong type or one whose points give no net,
 * and n may then be partly written.
 */
#include "objects/solids/spreadpolyhedra.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/solids/regularprism.h"
#include "objects/solids/solidprojection.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Regular_Prism, CDrawObject_Geometry_Solid_Spread)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Regular_Pyramid, CDrawObject_Geometry_Solid_Spread)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid, CDrawObject_Geometry_Solid_Spread)

namespace {

using RegularSolid = CDrawObject_Geometry_Solid_Regular_Pyramid;

// The side count of the net's solid; a net without its solid draws a hexagonal one.
int SpreadSideCount(const CDrawObject_Geometry_Solid_Spread* pNet) {
  // All three nets reach their solid through this one type, so a parent that does not derive from
  // it counts as missing and gives the default number of sides.
  const auto* s = pNet->GetParentCount() > 0 ? dynamic_cast<const RegularSolid*>(pNet->GetParent(0)) : nullptr;
  return s != nullptr ? s->GetSideCount() : (int)SOLID_DEFAULT_SIDES;
}

// The solid's points turned about q0 so that q0 -> q1 is level.
void LevelOnFrontEdge(const POINT* q, POINT* r) {
  const double a = AngleOfLine(q[0].x, q[0].y, q[1].x, q[1].y);
  // A level edge is copied unturned, which spares the points a needless rounding. Once level, edge
  // lengths can be read as differences in x and heights as differences in y, as the callers do.
  for (int i = 0; i < REGULAR_SOLID_POINT_COUNT; ++i) r[i] = a == 0 ? q[i] : SpreadRotate(q[i], q[0], -a);
}

POINT Offset(POINT p, double dx, double dy) { return POINT{TruncCoord(p.x + dx), TruncCoord(p.y + dy)}; }

// The turn of each face of a fan about c whose first face runs from a to b: the angle
// between them, in the direction the first face turns.
double FanAngle(POINT c, POINT a, POINT b) {
  const double r = Distance(c.x, c.y, a.x, a.y);
  if (r <= 0) return 0;
  // Half the chord over the radius is the sine of half the angle: a chord of 1000 at radius 1000
  // gives 0.5, hence 60 degrees. Rounded points can push the ratio above 1, where asin is
  // undefined, so it is capped.
  const double half = std::min(1.0, Distance(a.x, a.y, b.x, b.y) / 2 / r);
  const double alpha = 2 * std::asin(half);
  // The size of the angle comes from the chord; the sweep decides only its sign, a sweep beyond
  // half a turn meaning that the fan opens the other way.
  return SpreadSweep(c, a, b, true) <= kPi ? alpha : -alpha;
}

// The rectangle N0 N1 N2 N3 as one face.
void RectangleFace(const POINT* n, std::vector<std::vector<POINT>>& faces) {
  faces.push_back({n[0], n[1], n[2], n[3]});
}

// n - 1 folds dividing the rectangle N0 N1 N2 N3 into n equal strips.
void StripFolds(const POINT* n, int nSides, std::vector<POINT>& lines) {
  for (int i = 1; i < nSides; ++i) {
    // Multiplying before dividing keeps the truncation from adding up. A width of 1000 with 6
    // sides folds at 166, 333, 500, 666 and 833, whereas repeated steps of 166 would end at 830.
    // The 64-bit product cannot overflow.
    const LONG d = (LONG)((long long)i * ((long long)n[1].x - n[0].x) / nSides);
    lines.push_back(POINT{n[0].x + d, n[0].y});
    lines.push_back(POINT{n[3].x + d, n[3].y});
  }
}

}  // namespace

// ---- The prism's net ----

CDrawObject_Geometry_Solid_Spread_Regular_Prism::CDrawObject_Geometry_Solid_Spread_Regular_Prism()
    : CDrawObject_Geometry_Solid_Spread(4) {}

int CDrawObject_Geometry_Solid_Spread_Regular_Prism::GetObjectType() const {
  return ObjectTypeId::Geometry_Solid_Spread_Regular_Prism;
}
int CDrawObject_Geometry_Solid_Spread_Regular_Prism::GetSolidType() const {
  return ObjectTypeId::Geometry_Solid_Regular_Prism;
}
// The same solid point on which ComputeNet places N0.
int CDrawObject_Geometry_Solid_Spread_Regular_Prism::GetReferenceIndex(const CGeometryObject*) const { return 2; }
int CDrawObject_Geometry_Solid_Spread_Regular_Prism::GetSideCount() const { return SpreadSideCount(this); }

BOOL CDrawObject_Geometry_Solid_Spread_Regular_Prism::ComputeNet(const CGeometryObject* pSolid, const POINT* q,
                                                                 double k, POINT* n) const {
  const auto* s = dynamic_cast<const RegularSolid*>(pSolid);
  if (s == nullptr) return FALSE;
  // Lengths are true distances, so a turned prism gives the same net size. An edge of 500 on a
  // hexagonal prism with k = 1 gives a width of 3000; k scales the width but not the height.
  const double w = std::trunc(Distance(q[1].x, q[1].y, q[0].x, q[0].y) * s->GetSideCount() * k);
  const double h = std::trunc(Distance(q[1].x, q[1].y, q[3].x, q[3].y));
  n[0] = q[2];
  n[1] = Offset(n[0], w, 0);
  n[2] = Offset(n[1], 0, h);
  n[3] = Offset(n[0], 0, h);
  return TRUE;
}

void CDrawObject_Geometry_Solid_Spread_Regular_Prism::GetFaces(const POINT* n,
                                                               std::vector<std::vector<POINT>>& faces) const {
  RectangleFace(n, faces);
}

void CDrawObject_Geometry_Solid_Spread_Regular_Prism::GetFoldLines(const POINT* n, std::vector<POINT>& lines) const {
  StripFolds(n, GetSideCount(), lines);
}

// ---- The pyramid's net ----

CDrawObject_Geometry_Solid_Spread_Regular_Pyramid::CDrawObject_Geometry_Solid_Spread_Regular_Pyramid()
    : CDrawObject_Geometry_Solid_Spread(3) {}

int CDrawObject_Geometry_Solid_Spread_Regular_Pyramid::GetObjectType() const {
  return ObjectTypeId::Geometry_Solid_Spread_Regular_Pyramid;
}
int CDrawObject_Geometry_Solid_Spread_Regular_Pyramid::GetSolidType() const {
  return ObjectTypeId::Geometry_Solid_Regular_Pyramid;
}
int CDrawObject_Geometry_Solid_Spread_Regular_Pyramid::GetReferenceIndex(const CGeometryObject*) const { return 3; }

BOOL CDrawObject_Geometry_Solid_Spread_Regular_Pyramid::ComputeNet(const CGeometryObject* pSolid, const POINT* q,
                                                                   double k, POINT* n) const {
  const auto* s = dynamic_cast<const RegularSolid*>(pSolid);
  if (s == nullptr) return FALSE;
  const int nSides = s->GetSideCount();
  POINT r[REGULAR_SOLID_POINT_COUNT];
  LevelOnFrontEdge(q, r);
  const POINT c = s->ProjectedBaseCentre(r[0].x, r[0].y, r[1].x, r[1].y);
  n[0] = r[3];
  n[1] = nSides == 3 ? r[1] : r[2];
  // A face whose side leaves the apex has no angle to unroll by.
  if (n[0].x == n[1].x && n[0].y == n[1].y) return FALSE;
  const double e = Distance(r[0].x, r[0].y, r[1].x, r[1].y);
  const double u = (double)c.y - r[3].y;
  const double inner = e / (4 * std::tan(kPi / nSides));
  double w = 2 * std::atan2(e / 4, std::sqrt(u * u + inner * inner)) * k;
  // An apex below the base centre turns the first face the other way, which mirrors the fan.
  if (r[3].y > c.y) w = -w;
  if (!std::isfinite(w)) return FALSE;
  n[2] = SpreadRotate(n[1], n[0], w);
  return TRUE;
}

void CDrawObject_Geometry_Solid_Spread_Regular_Pyramid::GetFaces(const POINT* n,
                                                                 std::vector<std::vector<POINT>>& faces) const {
  const int nSides = SpreadSideCount(this);
  // The angle is measured from the net's own points, so the faces follow N0, N1 and N2 as they now
  // stand without asking the solid for more than its side count.
  const double alpha = FanAngle(n[0], n[1], n[2]);
  // Each rim point is turned from N1 itself, so that rounding does not add up around the fan.
  faces.push_back({n[0], n[1], n[2]});
  // Each triangle starts at the last rim point of the one before, so neighbours share an exact
  // edge. With four sides and alpha = 40 degrees the rim points lie at 0, 40, 80, 120 and 160
  // degrees from N1.
  for (int i = 1; i < nSides; ++i) faces.push_back({n[0], faces.back()[2], SpreadRotate(n[1], n[0], (i + 1) * alpha)});
}

// ---- The frustum pyramid's net ----

CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid::CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid()
    : CDrawObject_Geometry_Solid_Spread(5) {}

int CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid::GetObjectType() const {
  return ObjectTypeId::Geometry_Solid_Spread_Regular_Frustum_Pyramid;
}
int CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid::GetSolidType() const {
  return ObjectTypeId::Geometry_Solid_Regular_Frustum_Pyramid;
}
int CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid::GetReferenceIndex(const CGeometryObject* pSolid) const {
  const auto* s = dynamic_cast<const RegularSolid*>(pSolid);
  return s != nullptr && s->GetSideCount() == 3 ? 1 : 2;
}

BOOL CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid::ComputeNet(const CGeometryObject* pSolid,
                                                                           const POINT* q, double k, POINT* n) const {
  const auto* s = dynamic_cast<const RegularSolid*>(pSolid);
  if (s == nullptr) return FALSE;
  const int nSides = s->GetSideCount();
  POINT r[REGULAR_SOLID_POINT_COUNT];
  LevelOnFrontEdge(q, r);
  std::vector<POINT> top, bottom;
  s->ComputeBaseVertices(r[0], r[1], r[2], top);
  s->ComputeFrustumBottom(r[0], r[1], r[2], r[3], bottom);
  // The front edges are level here, so their difference in x is their length: a for the top, b for
  // the bottom.
  const long long a = std::llabs((long long)top[1].x - top[0].x), b = std::llabs((long long)bottom[1].x - bottom[0].x);
  const int iVertex = nSides == 3 ? 1 : 2;
  n[0] = top[iVertex];
  if (a == b) {
    // Equal ends: n strips as high as the frustum between its two rims, at the solid.
    const double h = std::llabs((long long)r[3].y - r[1].y);
    n[1] = Offset(n[0], std::trunc(nSides * (double)a * k), 0);
    n[2] = Offset(n[1], 0, h);
    n[3] = Offset(n[0], 0, h);
    // N4 on N0 is the mark by which GetFaces and GetFoldLines recognise the rectangle.
    n[4] = n[0];
    return TRUE;
  }
  const POINT c = s->ProjectedBaseCentre(r[0].x, r[0].y, r[1].x, r[1].y);
  POINT cb;
  if (!s->ProjectedAxisPoint(r[0], r[1], r[3], &cb)) return FALSE;
  // The apex of the whole pyramid.
  n[4] = POINT{c.x, ClampGeometryCoord((long long)c.y + a * ((long long)c.y - cb.y) / (b - a))};
  n[3] = bottom[iVertex];
  // A fan whose apex met N0 would have no radius to turn and would be mistaken for the rectangle.
  if (n[4].x == n[0].x && n[4].y == n[0].y) return FALSE;
  // inner is the distance from the top's centre to the middle of an edge; with dy it gives the
  // slant height from the apex to that edge, and half the edge over it gives half the face's
  // angle. For a = 300, four sides and dy = 400: inner = 150, slant about 427, w about 38.7
  // degrees when k = 1.
  const double dy = (double)c.y - n[4].y, inner = (double)a / (2 * std::tan(kPi / nSides));
  double w = 2 * std::atan2(std::trunc(a / 2.0), std::sqrt(dy * dy + inner * inner)) * k;
  if (n[0].y < n[4].y) w = -w;
  if (!std::isfinite(w)) return FALSE;
  // Both rims turn about the apex by the same angle, which keeps the two slanted sides of the
  // first face equally long.
  n[1] = SpreadRotate(n[0], n[4], w);
  n[2] = SpreadRotate(n[3], n[4], w);
  return TRUE;
}

void CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid::GetFaces(const POINT* n,
                                                                         std::vector<std::vector<POINT>>& faces) const {
  const int nSides = SpreadSideCount(this);
  if (n[4].x == n[0].x && n[4].y == n[0].y) {
    RectangleFace(n, faces);
    return;
  }
  const double alpha = FanAngle(n[4], n[0], n[1]);
  // Each rim point is turned from the first face's, so that rounding does not add up.
  faces.push_back({n[0], n[1], n[2], n[3]});
  for (int i = 1; i < nSides; ++i) {
    // Copies are taken before push_back, which may move the storage of the faces. The new face
    // starts with the previous one's far side and keeps the corner order of N0 N1 N2 N3.
    const POINT p1 = faces.back()[1], p2 = faces.back()[2];
    faces.push_back({p1, SpreadRotate(n[0], n[4], (i + 1) * alpha), SpreadRotate(n[3], n[4], (i + 1) * alpha), p2});
  }
}

void CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid::GetFoldLines(const POINT* n,
                                                                             std::vector<POINT>& lines) const {
  // In a fan each side is already the border of a separate face, so folds are added for the
  // rectangle alone, which GetFaces returns as one face.
  if (n[4].x == n[0].x && n[4].y == n[0].y) StripFolds(n, SpreadSideCount(this), lines);
}
