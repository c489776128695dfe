/*
 * Draws, bounds, hit-tests, drags and stores the part of a sphere on one side of a plane cut. The
 * measures R, c and e are plain coordinate differences that hold only while the axis is vertical,
 * so dragging, bounds and hit testing work on the cap turned upright by its own angle, and Draw
 * expects points already in that position. TangentPoints then finds where the outline passes from
 * the cut ellipse to the sphere, and Draw builds its path from those four contacts. The
 * hidden-line style and the cut's fill live beside the base class's styles and are copied, saved
 * and edited along with them.
 */
#include "objects/solids/spherecap.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "objects/solids/roundsolid.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Sphere_Coronal, CGeometryObject)

namespace {

// The cap's measures on one set of upright points.
struct CapMeasures {
  // Members are initialised in the order of their declaration, so R, c and e must stay declared
  // ahead of the two rectangles that are built from them. R and e keep their signs; Draw reads e <
  // 0 as the cut face turned towards the reader.
  explicit CapMeasures(const POINT* p)
      : R((double)p[0].y - p[1].y),
        c(CDrawObject_Geometry_Solid_Sphere_Coronal::CutRadius(p)),
        e((double)p[3].y - p[2].y),
        sphere(SolidEllipseRect(p[0].x, p[0].y, R, R)),
        cut(SolidEllipseRect(p[2].x, p[2].y, c, e)) {}
  double R, c, e;
  Gdiplus::RectF sphere, cut;
};

// The angle of the cap: the direction from its centre to its top less a right angle, in
// [0, 2 pi).
double CapAngle(const POINT* p) {
  double a = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y) - kPi / 2;
  if (a < 0) a += 2 * kPi;
  // Adding 2 pi to a tiny negative angle can round to 2 pi itself; this folds that case back to 0
  // so the range stays half-open.
  return a >= 2 * kPi ? a - 2 * kPi : a;
}

}  // namespace

CDrawObject_Geometry_Solid_Sphere_Coronal::CDrawObject_Geometry_Solid_Sphere_Coronal()
    : CGeometryObject(SPHERE_CAP_POINT_COUNT, SPHERE_CAP_SIZE, SPHERE_CAP_SIZE / 2),
      m_HiddenLine(MakeHiddenLineStyle()) {
  const int s = SPHERE_CAP_SIZE;
  // With s = 3000 the points are (1500,1500), (1500,0), (1500,500) and (1500,750): R = 1500, the
  // cut lies 1000 above the centre, c = trunc(sqrt(1250000)) = 1118 and e = 250, so the new cap is
  // seen from above.
  const POINT pts[SPHERE_CAP_POINT_COUNT] = {
      {s / 2, s / 2}, {s / 2, 0}, {s / 2, s / 2 - s / 3}, {s / 2, s / 2 - s / 3 + s / 12}};
  for (int i = 0; i < SPHERE_CAP_POINT_COUNT; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
}

int CDrawObject_Geometry_Solid_Sphere_Coronal::GetObjectType() const { return SOLID_TYPE_SPHERE_CAP; }
BOOL CDrawObject_Geometry_Solid_Sphere_Coronal::CanRotate() const { return TRUE; }
BOOL CDrawObject_Geometry_Solid_Sphere_Coronal::StoresRotation() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Sphere_Coronal::IsClosedShape() const { return TRUE; }
BOOL CDrawObject_Geometry_Solid_Sphere_Coronal::KeepsProportions() const { return TRUE; }

void CDrawObject_Geometry_Solid_Sphere_Coronal::CopyFrom(const CDrawObject* pSource) {
  CGeometryObject::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Sphere_Coronal*>(pSource);
  // A source of another class still hands over what the base copies; the two styles of the cap
  // then stay as they were.
  if (p == nullptr) return;
  m_HiddenLine = p->m_HiddenLine;
  m_CutFill = p->m_CutFill;
}

// ---- Geometry ----

LONG CDrawObject_Geometry_Solid_Sphere_Coronal::CutRadius(const POINT* p) {
  const double R = (double)p[0].y - p[1].y, h = (double)p[0].y - p[2].y;
  // Squaring h drops its sign, so cuts equally far above and below the centre get the same radius.
  // A cut at the pole (q = 0) or beyond it (q < 0) gives 0 and keeps the square root off negative
  // values.
  const double q = R * R - h * h;
  return q > 0 ? TruncCoord(std::sqrt(q)) : 0;
}

void CDrawObject_Geometry_Solid_Sphere_Coronal::TangentPoints(const POINT* p, POINT* pCutLeft, POINT* pCutRight,
                                                              POINT* pSphereLeft, POINT* pSphereRight) {
  const CapMeasures m(p);
  // The ends of the cut are the fallback result, set first so that each output is defined even
  // when no tangent is found below.
  POINT cl = {ClampGeometryCoord((long long)p[2].x - (long long)m.c), p[2].y};
  POINT cr = {ClampGeometryCoord((long long)p[2].x + (long long)m.c), p[2].y};
  POINT sl = cl, sr = cr;
  // The tangents are solved with y upwards, the cut's centre as origin and the sphere's centre at
  // O below it. Taking O as negative treats a cap larger than a hemisphere as its mirror image;
  // the factor s further down turns the result back.
  const double O = -std::fabs((double)p[2].y - p[0].y);
  const double R2 = m.R * m.R, c2 = m.c * m.c, e2 = m.e * m.e;
  // A line y = mx + t touches the cut ellipse when t^2 = c^2 m^2 + e^2 and the sphere's circle
  // when (t - O)^2 = R^2 (m^2 + 1). Eliminating m leaves a quadratic in t, the height at which the
  // tangent crosses the axis; disc is a quarter of its discriminant.
  const double disc = R2 * c2 * O * O - (e2 + R2) * R2 * c2 + R2 * c2 * c2 + e2 * R2 * R2;
  // A cut through the centre (c = R) leaves the roots undefined: the cut's ends stand in.
  if (disc > 0 && std::isfinite(disc) && c2 != R2) {
    const double r1 = (c2 * O + std::sqrt(disc)) / (c2 - R2), r2 = (c2 * O - std::sqrt(disc)) / (c2 - R2);
    // The far root for a cap larger than a hemisphere (the centre above the cut).
    const bool bLarge = p[0].y < p[2].y;
    // The comparison of two booleans picks the root of larger size for a large cap and the smaller
    // one otherwise. For the constructor's points the roots are about 875 and 1625, and t = 875 is
    // taken: a crossing 875 above the cut's centre and 1875 above the sphere's.
    const double t = (std::fabs(r1) >= std::fabs(r2)) == bLarge ? r1 : r2;
    POINT u, v;
    // Each contact is worked out from the crossing's height relative to its own centre, negated
    // because y grows downwards in the points. Both must succeed, otherwise the cut's ends remain.
    if (EllipseTangentPoint(m.c, m.e, -t, &u) && EllipseTangentPoint(m.R, m.R, O - t, &v)) {
      const long long s = bLarge ? -1 : 1;
      // The figure is symmetrical about the axis, so one contact gives both sides: the absolute x
      // is subtracted for the left and added for the right, with the same y.
      cl = POINT{ClampGeometryCoord((long long)p[2].x - std::abs(u.x)), ClampGeometryCoord(p[2].y + s * u.y)};
      cr = POINT{ClampGeometryCoord((long long)p[2].x + std::abs(u.x)), ClampGeometryCoord(p[2].y + s * u.y)};
      sl = POINT{ClampGeometryCoord((long long)p[0].x - std::abs(v.x)), ClampGeometryCoord(p[0].y + s * v.y)};
      sr = POINT{ClampGeometryCoord((long long)p[0].x + std::abs(v.x)), ClampGeometryCoord(p[0].y + s * v.y)};
    }
  }
  if (pCutLeft != nullptr) *pCutLeft = cl;
  if (pCutRight != nullptr) *pCutRight = cr;
  if (pSphereLeft != nullptr) *pSphereLeft = sl;
  if (pSphereRight != nullptr) *pSphereRight = sr;
}

int CDrawObject_Geometry_Solid_Sphere_Coronal::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (m_nPointCount < SPHERE_CAP_POINT_COUNT) return CGeometryObject::GetPoints(pDest, nIndex, pKind, pSource);
  if (pDest != nullptr && pFrom != nullptr) {
    const POINT* p = pFrom;
    const long long R = (long long)p[0].y - p[1].y, e = (long long)p[3].y - p[2].y, c = CutRadius(p);
    const POINT v[7] = {p[0],
                        p[2],
                        {p[0].x, ClampGeometryCoord(p[0].y - R)},
                        p[3],
                        {p[2].x, ClampGeometryCoord(p[2].y - e)},
                        {ClampGeometryCoord(p[2].x - c), p[2].y},
                        {ClampGeometryCoord(p[2].x + c), p[2].y}};
    // A negative index copies the whole set, so pDest needs room for seven points; an index from 0
    // to 6 writes one point, and a larger one leaves pDest untouched. The count is returned in
    // each case.
    if (nIndex < 0)
      std::copy(v, v + 7, pDest);
    else if (nIndex < 7)
      *pDest = v[nIndex];
  }
  return 7;
}

int CDrawObject_Geometry_Solid_Sphere_Coronal::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < SPHERE_CAP_POINT_COUNT) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(3);
    // Handle i sits on point i + 1, because the sphere's centre has no handle. MoveHandle relies
    // on the same numbering.
    for (int i = 0; i < 3; ++i) (*pHandles)[i] = CPoint(m_pPoints[i + 1]);
  }
  return 3;
}

void CDrawObject_Geometry_Solid_Sphere_Coronal::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < SPHERE_CAP_POINT_COUNT) return;
  const int h = drag.m_nHandle;
  if (h < 0 || h > 2) return;
  // The lambda edits the y coordinates alone, which is enough because the cap's axis is vertical
  // in the points it is given.
  DragUpright(m_pWorkPoints, SPHERE_CAP_POINT_COUNT, CapAngle(m_pWorkPoints), dx, dy, [h](POINT* q, int sx, int sy) {
    const double R = (double)q[0].y - q[1].y;
    if (h == 0) {
      // The cap scales about the sphere's centre; a sphere without radius stays as it is.
      if (R == 0) return;
      // The new radius is the distance from the centre to the dragged top, so sideways movement
      // counts too. Dragging the constructor's cap up by 300 gives R1 = 1800, y2 = 1500 - 1200 =
      // 300 and y3 = 300 + 300 = 600. The points are written after all three values are known,
      // since y3 still needs the old ones.
      const double R1 = std::trunc(std::hypot(R - sy, (double)sx));
      const double y2 = q[0].y + std::trunc(R1 * ((double)q[2].y - q[0].y) / R);
      const double y3 = y2 + std::trunc(R1 * ((double)q[3].y - q[2].y) / R);
      q[1].y = TruncCoord(q[0].y - R1);
      q[2].y = TruncCoord(y2);
      q[3].y = TruncCoord(y3);
    } else if (h == 1) {
      // The cut stays 3 mm short of the sphere's top and bottom; its ellipse keeps its tilt
      // against the room it has.
      const double nMin = SPHERE_CAP_MIN_CUT, lo = q[0].y - R + nMin, hi = q[0].y + R - nMin;
      // With a radius below the minimum distance the range is empty, and std::clamp requires lo <=
      // hi, so the drag is ignored.
      if (lo > hi) return;
      const double y2 = std::clamp((double)q[2].y + sy, lo, hi);
      // Room is the distance from the cut's centre to the nearer pole. Moving the constructor's
      // cut down by 500 raises it from 500 to 1000, so e grows from 250 to 500. With no room
      // before the move there is no ratio to keep, and e is carried over unchanged.
      const double before = R - std::fabs((double)q[0].y - q[2].y), after = R - std::fabs((double)q[0].y - y2);
      const double e = (double)q[3].y - q[2].y;
      q[2].y = TruncCoord(y2);
      q[3].y = TruncCoord(y2 + (before != 0 ? std::trunc(e / before * after) : e));
    } else {
      // The limit keeps the cut ellipse between the sphere's top and bottom. A non-zero e pulled
      // right up to it makes Draw switch to the whole circle.
      const double m = std::max(0.0, R - std::fabs((double)q[0].y - q[2].y));
      q[3].y = TruncCoord(std::clamp((double)q[3].y + sy, (double)q[2].y - m, (double)q[2].y + m));
    }
  });
}

double CDrawObject_Geometry_Solid_Sphere_Coronal::GetRotationCentre(POINT* pCentre) const {
  if (m_nPointCount < SPHERE_CAP_POINT_COUNT) return CGeometryObject::GetRotationCentre(pCentre);
  // During drag feedback the angle comes from the work points and the centre from the shared
  // g_ptRotateCentre; otherwise both come from the stored points, which are relative to the top
  // left corner of the object's rectangle.
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  if (pCentre != nullptr) {
    if (g_bDragFeedback || m_pPoints == nullptr) {
      *pCentre = g_ptRotateCentre;
    } else {
      CRect rc;
      GetRect(rc);
      *pCentre = POINT{ClampGeometryCoord((long long)rc.left + m_pPoints[2].x),
                       ClampGeometryCoord((long long)rc.top + m_pPoints[2].y)};
    }
  }
  return p != nullptr ? CapAngle(p) : 0.0;
}

CRect& CDrawObject_Geometry_Solid_Sphere_Coronal::GetOutlineBounds(CRect& rc) const {
  if (m_pWorkPoints == nullptr || m_nPointCount < SPHERE_CAP_POINT_COUNT) return CGeometryObject::GetOutlineBounds(rc);
  const POINT* w = m_pWorkPoints;
  const double a = CapAngle(w);
  POINT q[SPHERE_CAP_POINT_COUNT];
  // The extreme points are easy to name only on an upright cap, so it is turned by -a about the
  // cut's centre, and each chosen corner is turned back by a about the same point.
  for (int i = 0; i < SPHERE_CAP_POINT_COUNT; ++i) q[i] = TurnSolidPoint(w[i], w[2], -a);
  const CapMeasures m(q);
  const long long c = (long long)m.c, e = std::llabs((long long)m.e), R = std::llabs((long long)m.R);
  std::vector<POINT> corners = {{q[0].x, ClampGeometryCoord(q[2].y + e)},
                                q[1],
                                {ClampGeometryCoord(q[2].x - c), q[2].y},
                                {ClampGeometryCoord(q[2].x + c), q[3].y}};
  // A cap larger than a hemisphere is as wide as its sphere.
  if (q[2].y > q[0].y) {
    corners.push_back(POINT{ClampGeometryCoord(q[0].x - R), q[0].y});
    corners.push_back(POINT{ClampGeometryCoord(q[0].x + R), q[0].y});
  }
  for (size_t i = 0; i < corners.size(); ++i) {
    const POINT t = TurnSolidPoint(corners[i], w[2], a);
    if (i == 0) {
      // The first corner replaces whatever the caller left in rc; widening from old contents would
      // let them leak into the bounds.
      rc.SetRect(t.x, t.y, t.x, t.y);
      continue;
    }
    WidenSolidBounds(rc, t);
  }
  return rc;
}

BOOL CDrawObject_Geometry_Solid_Sphere_Coronal::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < SPHERE_CAP_POINT_COUNT) return FALSE;
  const CUprightCanvas u(*this, x, y);
  const POINT p[SPHERE_CAP_POINT_COUNT] = {u.At(0), u.At(1), u.At(2), u.At(3)};
  const CapMeasures m(p);
  // The whole ellipse is tested first because half of it lies on the far side of the cut's centre
  // line, where the sphere test below gives no hit.
  if (u.InEllipse(m.cut)) return TRUE;
  // The sphere's part on the top's side of the cut, grown by 4 pixels.
  const POINT t = u.Tested();
  const double R = std::fabs(m.R) + 4;
  if (std::hypot((double)t.x - p[0].x, (double)t.y - p[0].y) > R) return FALSE;
  // The product is positive when the tested point and the top lie on the same side of the cut,
  // whichever of them is higher, and zero on the cut line itself, which counts as a hit.
  return ((double)t.y - p[2].y) * ((double)p[1].y - p[2].y) >= 0;
}

void CDrawObject_Geometry_Solid_Sphere_Coronal::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < SPHERE_CAP_POINT_COUNT) return;
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  const CapMeasures m(p);
  const POINT left = {ClampGeometryCoord((long long)p[2].x - (long long)m.c), p[2].y};
  const POINT right = {ClampGeometryCoord((long long)p[2].x + (long long)m.c), p[2].y};
  auto line = [](Gdiplus::GraphicsPath& path, POINT a, POINT b) {
    path.AddLine((Gdiplus::REAL)a.x, (Gdiplus::REAL)a.y, (Gdiplus::REAL)b.x, (Gdiplus::REAL)b.y);
  };
  if (m.e == 0) {
    // The cut seen edge-on: the chord and the sphere's arc over it.
    Gdiplus::GraphicsPath path;
    // The chord runs from right to left so that the arc, which starts at the left end, continues
    // the path without a jump.
    line(path, right, left);
    const float a1 = SolidArcAngle(p[0], left), a2 = SolidArcAngle(p[0], right);
    AddSolidArc(path, m.sphere, a1, a2 - a1);
    path.CloseFigure();
    s.FillPath(m_FillStyle, path);
    s.StrokePath(path);
    return;
  }
  // For the constructor's cap the sum is 250 + 1000 = 1250, less than 1500, so the tangents are
  // used; with e = 500 it reaches 1500 and this branch is taken.
  if (m.c == m.e || std::fabs((double)p[2].y - p[3].y) + std::fabs((double)p[2].y - p[0].y) >= m.R) {
    // The cut ellipse reaches the sphere's outline: the whole circle.
    s.FillEllipse(m.e < 0 ? m_CutFill : m_FillStyle, m.sphere);
    s.Ellipse(m.sphere, false);
    return;
  }
  POINT cl, cr, sl, sr;
  TangentPoints(p, &cl, &cr, &sl, &sr);
  const float a1 = SolidArcAngle(p[2], cl), a2 = SolidArcAngle(p[2], cr);
  const float b1 = SolidArcAngle(p[0], sl), b2 = SolidArcAngle(p[0], sr);
  const bool bFacing = m.e < 0;  // the cut face turned towards the reader
  // The cut face is painted before the body, so the body's fill and the outline end up on top of
  // it along their shared edge.
  if (bFacing) s.FillEllipse(m_CutFill, m.cut);
  Gdiplus::GraphicsPath path;
  // The path goes from the left to the right contact of the cut, along the tangent to the sphere,
  // back over the sphere and down the other tangent. The side of the ellipse it follows depends on
  // bFacing, so that the body either leaves the cut face open or includes it; the arc stroked last
  // completes the ellipse.
  AddSolidArc(path, m.cut, a1, AngleDeltaF(a1, a2, bFacing ? 1 : -1));
  line(path, cr, sr);
  AddSolidArc(path, m.sphere, b2, AngleDeltaF(b2, b1, -1));
  line(path, sl, cl);
  path.CloseFigure();
  s.FillPath(m_FillStyle, path);
  s.StrokePath(path);
  // The rest of the cut: seen from below all of it shows, seen from above its far half is hidden.
  if (bFacing)
    s.Arc(m.cut, a2, AngleDeltaF(a2, a1, 1), false);
  else
    s.Arc(m.cut, a1, AngleDeltaF(a1, a2, 1), true);
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Sphere_Coronal::ChunkRecords() {
  CSolidStyleList list;
  // Save and Load both walk this one list, which keeps what is written and what is read in step.
  // An entry added, removed or moved here changes both.
  list.Line(&m_HiddenLine).Fill(&m_CutFill);
  return list;
}

CSolidStyleList CDrawObject_Geometry_Solid_Sphere_Coronal::Pages() {
  CSolidStyleList list;
  // The three property methods all build on this list, so page order, captions and the styles
  // behind them cannot drift apart.
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_HiddenLine)
      .FillPage(IDS_SOLID_PAGE_SPHERE, &m_FillStyle)
      .FillPage(IDS_SOLID_PAGE_BOTTOM, &m_CutFill)
      .RotationPage();
  return list;
}

int CDrawObject_Geometry_Solid_Sphere_Coronal::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Sphere_Coronal::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Sphere_Coronal::SetPropertyData(int nPageType, void* pPage) {
  return Pages().SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Sphere_Coronal::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  // The list holds writable pointers to the styles because Load fills them through it, so
  // ChunkRecords is not const and saving has to cast.
  const_cast<CDrawObject_Geometry_Solid_Sphere_Coronal*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Sphere_Coronal::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != SOLID_CHUNK) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  ChunkRecords().Load(pFile);
  return 1;
}
