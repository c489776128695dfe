// The circumscribed and inscribed circles of a triangle.
#include "objects/constructions/trianglecircle.h"

#include <algorithm>
#include <cmath>

#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"

// The base named in each macro must match the C++ base, because MFC's IsKindOf walks this chain
// and not the language's own inheritance.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Circum_Circle, CDrawObject_Basic_Circle)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Inscribed_Circle, CDrawObject_Geometry_Triangle_Circum_Circle)

CDrawObject_Geometry_Triangle_Circum_Circle::CDrawObject_Geometry_Triangle_Circum_Circle()
    : CDrawObject_Basic_Circle(4, 3000) {}

int CDrawObject_Geometry_Triangle_Circum_Circle::GetObjectType() const {
  return ObjectTypeId::Geometry_Triangle_Circum_Circle;
}

void CDrawObject_Geometry_Triangle_Circum_Circle::ComputeCircle(const DPOINT& a, const DPOINT& b, const DPOINT& c,
                                                                DPOINT* pCentre, double* pRadius) const {
  CalcArcThroughPoints(a, b, c, pCentre, pRadius);
}

// On false the array may be partly filled, so callers must drop it.
bool CDrawObject_Geometry_Triangle_Circum_Circle::GetParentVertices(bool bWorking, POINT* pVertices) const {
  const CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  for (int i = 0; i < 3; ++i)
    if (!GetParentPoint(pParent, i, bWorking, &pVertices[i])) return false;
  return true;
}

// Sizes and positions the stored circle. The conversions and range tests come before the first
// write, so a failure leaves the old circle whole. With centre (1000, 800), radius 300.7 and the
// parent's corner at (200, 100), r is 300, left 499 and top 399; the frame is 600 wide and starts
// at (699, 499).
bool CDrawObject_Geometry_Triangle_Circum_Circle::PlaceCircle(const DPOINT& centre, double dRadius) {
  const CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  if (pParent == nullptr || m_nPointCount < 4) return false;
  CRect rcParent;
  pParent->GetRect(rcParent);
  LONG r, left, top;
  // The radius may be at most half the limit because 2 * r is stored below. The corner is
  // truncated as an offset from the parent's, so the rounding does not change with the parent's
  // position.
  if (!TruncToCoord(dRadius, &r) || r > GEOMETRY_COORD_LIMIT / 2 ||
      !TruncToCoord(centre.x - rcParent.left - dRadius, &left) ||
      !TruncToCoord(centre.y - rcParent.top - dRadius, &top))
    return false;
  // The cosine of 45 degrees: r = 300 gives k = 212, so both arc ends start at (512, 512) in the
  // frame.
  const LONG k = (LONG)std::trunc(r * 0.7071067811865476);
  m_pPoints[0] = POINT{r, r};
  m_pPoints[1] = POINT{2 * r, r};
  m_pPoints[2] = m_pPoints[3] = POINT{r + k, r + k};
  m_nWidth = m_nHeight = 2 * r;
  AnchorInParentFrame(this, pParent, ClampGeometryCoord((long long)rcParent.left + left),
                      ClampGeometryCoord((long long)rcParent.top + top));
  // The points above are relative to the circle's own corner, so this follows the anchoring.
  MakeAbsolutePoints();
  return true;
}

// Writes working points only. The arc directions are read from the stored points, so repeated drag
// steps do not pile up rounding errors.
bool CDrawObject_Geometry_Triangle_Circum_Circle::FollowCircle(const DPOINT& centre, double dRadius) {
  if (m_pWorkPoints == nullptr || m_pPoints == nullptr || m_nPointCount < 4) return false;
  LONG cx, cy, r;
  if (!TruncToCoord(centre.x, &cx) || !TruncToCoord(centre.y, &cy) || !TruncToCoord(dRadius, &r)) return false;
  POINT* w = m_pWorkPoints;
  w[0] = POINT{cx, cy};
  w[1] = POINT{ClampGeometryCoord((long long)cx + r), cy};
  for (int k = 2; k < 4; ++k) {
    // The sine is negated below because y grows downwards. An end stored at 45 degrees down-right
    // lands at (cx + 70, cy + 70) for radius 100.
    const double a = AngleOfLine(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[k].x, m_pPoints[k].y);
    w[k].x = ClampGeometryCoord((long long)cx + (long long)std::trunc(dRadius * std::cos(a)));
    w[k].y = ClampGeometryCoord((long long)cy + (long long)std::trunc(-dRadius * std::sin(a)));
  }
  return true;
}

// ComputeCircle is virtual, so both kinds of circle come through here. True means the vertices
// were found; the radius may still be 0.
bool CDrawObject_Geometry_Triangle_Circum_Circle::ComputeFromParent(bool bWorking, DPOINT* pCentre,
                                                                    double* pRadius) const {
  POINT v[3];
  if (!GetParentVertices(bWorking, v)) return false;
  ComputeCircle(DPOINT{(double)v[0].x, (double)v[0].y}, DPOINT{(double)v[1].x, (double)v[1].y},
                DPOINT{(double)v[2].x, (double)v[2].y}, pCentre, pRadius);
  return true;
}

// PlaceCircle puts the arc ends back at 45 degrees, which is why following a drag goes through
// FollowCircle instead.
void CDrawObject_Geometry_Triangle_Circum_Circle::Recompute() {
  DPOINT centre;
  double dRadius = 0;
  if (ComputeFromParent(false, &centre, &dRadius)) PlaceCircle(centre, dRadius);
}

void CDrawObject_Geometry_Triangle_Circum_Circle::MoveHandle(CDragState& drag, int dx, int dy) {
  if (GetDragSubject() == this) {
    const int nHandle = drag.m_nHandle;
    if (nHandle < 0 || nHandle > 1 || m_Arc.m_nArcMode == 0) return;
    // Handles 0 and 1 are points 2 and 3 for the base class. The index is put back afterwards so
    // that the drag state keeps this object's numbering.
    drag.m_nHandle = nHandle + 2;
    CDrawObject_Basic_Circle::MoveHandle(drag, dx, dy);
    drag.m_nHandle = nHandle;
    return;
  }
  DPOINT centre;
  double dRadius = 0;
  // Reads the parent's working points, so the parent must have been moved first.
  if (ComputeFromParent(true, &centre, &dRadius)) FollowCircle(centre, dRadius);
}

// A null array asks for the count alone. The order here must match the index shift in MoveHandle.
int CDrawObject_Geometry_Triangle_Circum_Circle::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = m_Arc.m_nArcMode != 0 && m_nPointCount >= 4 ? 2 : 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i + 2]);
  }
  return n;
}

// ---- The inscribed circle ----

int CDrawObject_Geometry_Triangle_Inscribed_Circle::GetObjectType() const {
  return ObjectTypeId::Geometry_Triangle_Inscribed_Circle;
}

void CDrawObject_Geometry_Triangle_Inscribed_Circle::ComputeCircle(const DPOINT& a, const DPOINT& b, const DPOINT& c,
                                                                   DPOINT* pCentre, double* pRadius) const {
  *pCentre = a;
  *pRadius = 0;
  const double la = DistanceF(b.x, b.y, c.x, c.y), lb = DistanceF(c.x, c.y, a.x, a.y),
               lc = DistanceF(a.x, a.y, b.x, b.y);
  // A side of length 0 leaves no angle at A.
  if (lb == 0 || lc == 0) return;
  // Half the angle at A by the law of cosines; the clamp keeps rounding from pushing acos outside
  // its domain. For A (0, 0), B (4, 0), C (0, 3) the sides are 5, 3 and 4 and h is 45 degrees.
  const double h = std::acos(std::clamp((lc * lc + lb * lb - la * la) / (2 * lb * lc), -1.0, 1.0)) / 2;
  if (h == 0 || std::sin(h) == 0) return;
  DPOINT foot;
  FootOfPerpendicularD(&foot, a.x, a.y, b.x, b.y, c.x, c.y);
  // Height times base over the perimeter, which is twice the area over the perimeter: 2.4 * 5 / 12
  // = 1 in the example.
  const double r = DistanceF(a.x, a.y, foot.x, foot.y) * la / (la + lb + lc);
  // How far from A along AB the circle touches that side; 1 in the example.
  const double t = r * std::cos(h) / std::sin(h);
  const double phi = AngleOfLineF(a.x, a.y, b.x, b.y);
  double rx, ry;
  // Turning C about A by -phi lays AB level, so comparing y tells on which side of AB the centre
  // belongs. Turning back by phi then gives (1, 1) in the example.
  RotatePointF(c.x, c.y, a.x, a.y, -phi, &rx, &ry);
  const double e = a.y > ry ? -r : r;
  double cx, cy;
  RotatePointF(a.x + t, a.y + e, a.x, a.y, phi, &cx, &cy);
  // A result that is not finite is dropped, leaving centre A and radius 0 from the top.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
  *pCentre = DPOINT{cx, cy};
  *pRadius = r;
}
