#include "objects/solids/spreadround.h"

#include <cmath>
#include <cstdlib>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/solids/solidprojection.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Cylinder, CDrawObject_Geometry_Solid_Spread)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Cone, CDrawObject_Geometry_Solid_Spread)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Frustum_Cone, CDrawObject_Geometry_Solid_Spread)

namespace {

POINT RoundOffset(POINT p, double dx, double dy) { return POINT{TruncCoord(p.x + dx), TruncCoord(p.y + dy)}; }

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The arc about c from p by the sweep, appended to the face, ending exactly on end.
void AppendArcTo(POINT c, POINT p, double dSweep, POINT end, std::vector<POINT>& face) {
  AppendSpreadArc(c, p, dSweep, face);
  if (face.empty() || !SamePoint(face.back(), end)) face.push_back(end);
}

// The rectangle of n[0] n[1] n[2] n[3]: w long and h high from n[0].
void RoundRectangle(POINT* n, double w, double h) {
  n[1] = RoundOffset(n[0], w, 0);
  n[3] = RoundOffset(n[0], 0, h);
  n[2] = RoundOffset(n[1], 0, h);
}

}  // namespace

// ---- The cylinder's net ----

CDrawObject_Geometry_Solid_Spread_Cylinder::CDrawObject_Geometry_Solid_Spread_Cylinder()
    : CDrawObject_Geometry_Solid_Spread(4) {}

int CDrawObject_Geometry_Solid_Spread_Cylinder::GetObjectType() const {
  return ObjectTypeId::Geometry_Solid_Spread_Cylinder;
}
int CDrawObject_Geometry_Solid_Spread_Cylinder::GetSolidType() const { return ObjectTypeId::Geometry_Solid_Cylinder; }
int CDrawObject_Geometry_Solid_Spread_Cylinder::GetReferenceIndex(const CGeometryObject*) const { return 1; }

BOOL CDrawObject_Geometry_Solid_Spread_Cylinder::ComputeNet(const CGeometryObject*, const POINT* q, double k,
                                                            POINT* n) const {
  // As long as the circumference of the top, as high as the right side.
  const double c = kPi * Distance(q[1].x, q[1].y, q[0].x, q[0].y) * k;
  const double h = Distance(q[1].x, q[1].y, q[2].x, q[2].y);
  n[0] = q[1];
  RoundRectangle(n, std::trunc(c), std::trunc(h));
  return TRUE;
}

void CDrawObject_Geometry_Solid_Spread_Cylinder::GetFaces(const POINT* n,
                                                          std::vector<std::vector<POINT>>& faces) const {
  faces.push_back({n[0], n[1], n[2], n[3]});
}

// ---- The cone's net ----

CDrawObject_Geometry_Solid_Spread_Cone::CDrawObject_Geometry_Solid_Spread_Cone()
    : CDrawObject_Geometry_Solid_Spread(3) {}

int CDrawObject_Geometry_Solid_Spread_Cone::GetObjectType() const { return ObjectTypeId::Geometry_Solid_Spread_Cone; }
int CDrawObject_Geometry_Solid_Spread_Cone::GetSolidType() const { return ObjectTypeId::Geometry_Solid_Cone; }
int CDrawObject_Geometry_Solid_Spread_Cone::GetReferenceIndex(const CGeometryObject*) const { return 0; }

BOOL CDrawObject_Geometry_Solid_Spread_Cone::ComputeNet(const CGeometryObject*, const POINT* q, double k,
                                                        POINT* n) const {
  // The sector's radius is the slant height, its arc the base circumference.
  const double slant = Distance(q[1].x, q[1].y, q[0].x, q[0].y);
  if (slant <= 0) return FALSE;
  const double theta = kPi * std::fabs((double)q[2].x - q[1].x) / slant * k;
  if (!std::isfinite(theta) || theta <= 0) return FALSE;
  n[0] = q[0];
  if (q[1].y < q[0].y) {
    // The base above the apex: the mirrored sector, ending where the other begins.
    n[2] = q[2];
    n[1] = SpreadRotate(n[2], n[0], -theta);
  } else {
    n[1] = q[2];
    n[2] = SpreadRotate(n[1], n[0], theta);
  }
  return TRUE;
}

void CDrawObject_Geometry_Solid_Spread_Cone::GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const {
  std::vector<POINT> face{n[0], n[1]};
  if (!SamePoint(n[0], n[1])) AppendArcTo(n[0], n[1], SpreadSweep(n[0], n[1], n[2], true), n[2], face);
  faces.push_back(std::move(face));
}

// ---- The frustum cone's net ----

CDrawObject_Geometry_Solid_Spread_Frustum_Cone::CDrawObject_Geometry_Solid_Spread_Frustum_Cone()
    : CDrawObject_Geometry_Solid_Spread(5) {}

int CDrawObject_Geometry_Solid_Spread_Frustum_Cone::GetObjectType() const {
  return ObjectTypeId::Geometry_Solid_Spread_Frustum_Cone;
}
int CDrawObject_Geometry_Solid_Spread_Frustum_Cone::GetSolidType() const {
  return ObjectTypeId::Geometry_Solid_Frustum_Cone;
}
int CDrawObject_Geometry_Solid_Spread_Frustum_Cone::GetReferenceIndex(const CGeometryObject*) const { return 1; }

BOOL CDrawObject_Geometry_Solid_Spread_Frustum_Cone::ComputeNet(const CGeometryObject*, const POINT* q, double k,
                                                                POINT* n) const {
  // The top diameter made level about its left end.
  POINT r[4];
  const double t = AngleOfLine(q[0].x, q[0].y, q[1].x, q[1].y);
  for (int i = 0; i < 4; ++i) r[i] = t == 0 ? q[i] : SpreadRotate(q[i], q[0], -t);
  const long long a = std::llabs((long long)r[1].x - r[0].x), b = std::llabs((long long)r[2].x - r[3].x);
  n[0] = r[1];
  if (a == b) {
    // Equal ends: a rectangle as high as between the two rims, at the solid.
    RoundRectangle(n, std::trunc((double)a * kPi * k), (double)std::llabs((long long)r[2].y - r[1].y));
    n[4] = n[0];
    return TRUE;
  }
  // The apex of the whole cone, on the axis.
  n[4] = POINT{(LONG)(((long long)r[0].x + r[1].x) / 2),
               ClampGeometryCoord((long long)r[0].y + a * ((long long)r[0].y - r[3].y) / (b - a))};
  n[2] = r[2];
  const double d = Distance(n[0].x, n[0].y, n[4].x, n[4].y);
  if (d <= 0) return FALSE;
  double g = kPi * (double)a / d * k;
  if (a > b) g = -g;
  if (!std::isfinite(g)) return FALSE;
  n[1] = SpreadRotate(n[0], n[4], g);
  n[3] = SpreadRotate(n[2], n[4], g);
  return TRUE;
}

void CDrawObject_Geometry_Solid_Spread_Frustum_Cone::GetFaces(const POINT* n,
                                                              std::vector<std::vector<POINT>>& faces) const {
  if (SamePoint(n[4], n[0])) {
    faces.push_back({n[0], n[1], n[2], n[3]});
    return;
  }
  // The top rim turns counter-clockwise when the bottom lies to the right of the top.
  const double sweep = SpreadSweep(n[4], n[0], n[1], n[2].x >= n[0].x);
  std::vector<POINT> face{n[0]};
  AppendArcTo(n[4], n[0], sweep, n[1], face);
  face.push_back(n[3]);
  AppendArcTo(n[4], n[3], -sweep, n[2], face);
  faces.push_back(std::move(face));
}
