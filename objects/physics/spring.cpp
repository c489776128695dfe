/*
 * Draws three kinds of spring that share one Draw: it measures the device points, falls back to a
 * straight line when the coils would be too many, and otherwise calls the virtual DrawCoils. The
 * zigzag and the sine wave build a polyline along a horizontal axis from point 0 and then turn it
 * to the spring's direction, while the helix draws arcs in a transformed frame. All three use the
 * same lead-in, pitch and radius, so their coils start and end at the same places along the axis
 * whenever there are at least two. Bounds and hit tolerance are widened by the radius because the
 * coils reach beyond the axis.
 */
#include "objects/physics/spring.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Spring_Line, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Spring_Curve, CDrawObject_Physics_Mechanics_Spring_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Spring_Circle, CDrawObject_Physics_Mechanics_Spring_Line)

namespace {

// Beyond these a spring's picture would take more points than any screen shows: it is drawn
// as its straight axis instead.
constexpr int kSpringMaxCoils = 1 << 13;
constexpr int kSpringMaxLength = 1 << 15;

int Whole(double v) { return PhysicsCoord(v); }

// Both limits are needed. Within the length limit a pitch of 4 gives at most 32768 / 4 = 8192
// coils, so the coil limit acts only at pitch 1; the length limit also bounds the sine wave, which
// takes a point per pixel.
bool SpringTooDense(const SpringMeasures& m) { return m.n > kSpringMaxCoils || m.L > kSpringMaxLength; }

// The direction of the axis from point 0 to point 1, y up.
double SpringAxisAngle(const POINT* d) { return AngleOfVector((double)d[1].x - d[0].x, (double)d[0].y - d[1].y); }

// Turns the frame points about point 0 by the axis direction and strokes them as one polyline.
void DrawTurned(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* d, const std::vector<POINT>& pts) {
  const double a = SpringAxisAngle(d);
  std::vector<Gdiplus::Point> out(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    const POINT q = RotateEndPoint(d[0].x, d[0].y, pts[i].x, pts[i].y, a);
    out[i] = Gdiplus::Point(q.x, q.y);
  }
  g->DrawLines(pen, out.data(), (INT)out.size());
}

}  // namespace

SpringMeasures MeasureSpring(const POINT* d) {
  SpringMeasures m{};
  // Rounding down to a multiple of 4 makes b / 2 and b / 4 exact in the drawing code. A pitch
  // under 4 pixels becomes 0 and is then raised to 1, so the division by b below stays valid.
  m.b = Whole(Distance(d[2].x, d[2].y, d[3].x, d[3].y)) / 4 * 4;
  if (m.b == 0) m.b = 1;
  m.L = Whole(Distance(d[0].x, d[0].y, d[1].x, d[1].y));
  m.A = Whole(Distance(d[4].x, d[4].y, d[6].x, d[6].y));
  m.n = m.L / m.b;
  const int r = m.L - m.n * m.b;
  // The n coils span n * b - b / 2, since the last lacks its returning half; c is half of what is
  // left. For a pitch of 30 and a length of 100: b = 28, n = 3, r = 16, c = (14 + 16) / 2 = 15,
  // and the coils run from 15 to 85.
  m.c = (m.b / 2 + r) / 2;
  return m;
}

std::vector<POINT> SpringZigzag(const SpringMeasures& m, int x0, int y0) {
  const int b = m.b, c = m.c, A = m.A;
  std::vector<POINT> pts;
  pts.push_back(POINT{x0, y0});
  // A spring shorter than one pitch has no coils, and its points all lie on the axis.
  if (m.n == 0) {
    pts.push_back(POINT{x0 + c + b / 2, y0});
    pts.push_back(POINT{x0 + m.L, y0});
    return pts;
  }
  pts.reserve((size_t)(2 * m.n + 3));
  pts.push_back(POINT{x0 + c, y0});
  // The first peak is a quarter pitch after the lead-in, and each further coil adds a trough and a
  // peak half a pitch apart. With b = 28, c = 15, n = 3 and x0 = 0 the peaks are at 22, 50 and 78,
  // the troughs at 36 and 64, and the axis is met again at 85.
  int x = x0 + c + b / 4;
  pts.push_back(POINT{x, y0 + A});
  for (int k = 1; k < m.n; ++k) {
    x += b / 2;
    pts.push_back(POINT{x, y0 - A});
    x += b / 2;
    pts.push_back(POINT{x, y0 + A});
  }
  pts.push_back(POINT{x + b / 4, y0});
  pts.push_back(POINT{x0 + m.L, y0});
  return pts;
}

// ---- The zigzag spring: the family's shared behaviour ----

CDrawObject_Physics_Mechanics_Spring_Line::CDrawObject_Physics_Mechanics_Spring_Line()
    : CDrawObject_Physics_Electrics_Source(2000, 500, CONSTRUCT_SOURCE, -2) {
  // Points 2 and 3 lie 600 apart on the axis, which gives a new spring of length 2000 three coils,
  // before rounding to pixels.
  m_pPoints[2] = POINT{700, 250};
  m_pPoints[3] = POINT{1300, 250};
  // The working points must match the changed stored ones, since the outline bounds are read from
  // them.
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Physics_Mechanics_Spring_Line::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_Spring_Line;
}

int CDrawObject_Physics_Mechanics_Spring_Line::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine"};
  static const UINT kIds[] = {IDS_PROPERTY_PAGE_LINE};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 1);
}

void CDrawObject_Physics_Mechanics_Spring_Line::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineToPage(m_LineStyle, pPage);
}

int CDrawObject_Physics_Mechanics_Spring_Line::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineFromPage(&m_LineStyle, pPage);
  return 1;
}

CRect& CDrawObject_Physics_Mechanics_Spring_Line::GetOutlineBounds(CRect& rc) const {
  CGeometryObject::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < ELECTRICS_POINT_COUNT) return rc;
  const POINT* p = m_pWorkPoints;
  // The vector from point 6 to point 4 is the coil radius across the axis. Added to and subtracted
  // from both ends it gives the four corners of the coils' body, whatever the spring's direction:
  // ends at y = 250 with a vector of (0, -250) cover y from 0 to 500.
  const LONG hx = p[4].x - p[6].x, hy = p[4].y - p[6].y;
  for (const POINT& e : {p[0], p[1]}) {
    for (int s : {1, -1}) {
      const LONG x = e.x + s * hx, y = e.y + s * hy;
      rc.left = std::min(rc.left, x);
      rc.top = std::min(rc.top, y);
      rc.right = std::max(rc.right, x);
      rc.bottom = std::max(rc.bottom, y);
    }
  }
  return rc;
}

void CDrawObject_Physics_Mechanics_Spring_Line::GetHitTolerance(int* pTolX, int* pTolY) const {
  CGeometryObject::GetHitTolerance(pTolX, pTolY);
  if (m_pPoints == nullptr || m_nPointCount < ELECTRICS_POINT_COUNT || pTolY == nullptr) return;
  const double r = Distance(m_pPoints[4].x, m_pPoints[4].y, m_pPoints[6].x, m_pPoints[6].y);
  // The radius is capped before the conversion to pixels. Only the tolerance across the axis is
  // raised; the one along it stays as the base set it.
  const int nRadius = ToPixels(Whole(std::min(r, (double)OBJECT_COORD_LIMIT)));
  *pTolY = std::max(*pTolY, nRadius);
}

BOOL CDrawObject_Physics_Mechanics_Spring_Line::CanRotate() const { return FALSE; }

void CDrawObject_Physics_Mechanics_Spring_Line::MoveHandle(CDragState& drag, int dx, int dy) {
  if (drag.m_nHandle == 6) return;
  CDrawObject_Physics_Electrics_Source::MoveHandle(drag, dx, dy);
}

void CDrawObject_Physics_Mechanics_Spring_Line::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < ELECTRICS_POINT_COUNT) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // Measured afresh from the device points on each call, so nothing about the coils is stored.
  const SpringMeasures m = MeasureSpring(d);
  if (SpringTooDense(m)) {
    g->DrawLine(pen.Get(), d[0].x, d[0].y, d[1].x, d[1].y);
    return;
  }
  DrawCoils(g, pen.Get(), d, m);
}

void CDrawObject_Physics_Mechanics_Spring_Line::DrawCoils(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* d,
                                                          const SpringMeasures& m) {
  DrawTurned(g, pen, d, SpringZigzag(m, d[0].x, d[0].y));
}

// ---- The sine-wave spring ----

int CDrawObject_Physics_Mechanics_Spring_Curve::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_Spring_Curve;
}

void CDrawObject_Physics_Mechanics_Spring_Curve::DrawCoils(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* d,
                                                           const SpringMeasures& m) {
  const int x0 = d[0].x, y0 = d[0].y, half = m.b / 2, s0 = x0 + m.c;
  std::vector<POINT> pts{POINT{x0, y0}, POINT{s0, y0}};
  // Half-waves alternate from the left-hand side (above the axis) to the right-hand side,
  // sampled every device pixel.
  const int nHalves = std::max(0, 2 * m.n - 1);
  // The phase starts at i - 1, so the first half-wave runs from -pi to 0, where the sine is
  // negative and y lies above the axis. With b = 28, c = 15, n = 3 there are 5 halves of 14
  // pixels, from 15 to 85. At pitch 1 half is 0, the inner loop does not run and the division by
  // half is not reached.
  for (int i = 0; i < nHalves; ++i) {
    const int s = s0 + i * half;
    for (int x = s; x < s + half; ++x)
      pts.push_back(POINT{x, y0 + Whole(m.A * std::sin(((i - 1) + (double)(x - s) / half) * kPi))});
  }
  pts.push_back(POINT{s0 + nHalves * half, y0});
  pts.push_back(POINT{x0 + m.L, y0});
  DrawTurned(g, pen, d, pts);
}

// ---- The coil spring ----

int CDrawObject_Physics_Mechanics_Spring_Circle::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_Spring_Circle;
}

void CDrawObject_Physics_Mechanics_Spring_Circle::DrawCoils(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* d,
                                                            const SpringMeasures& m) {
  // Drawn in the frame of the axis: origin at point 0, x towards point 1.
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  const int b = m.b, c = m.c, A = m.A;
  g->DrawLine(pen, 0, 0, c, 0);
  if (m.n >= 2) {
    // The far arc is one and a half pitches wide and the near arc runs back half a pitch, so each
    // turn advances by b. With b = 28, c = 15, n = 3 the pen goes from 15 over to 57, back under
    // to 43, then over to 85, where the closing line starts. Angles run clockwise with y down, so
    // a sweep from 180 passes through -A.
    for (int i = 1; i <= m.n - 1; ++i) {
      // The far half of one turn, then (between two turns) the near half running back.
      g->DrawArc(pen, c + (i - 1) * b, -A, b + b / 2, 2 * A, 180.0f, 180.0f);
      if (i < m.n - 1) g->DrawArc(pen, c + i * b, -A, b / 2, 2 * A, 0.0f, 180.0f);
    }
    g->DrawLine(pen, c + b / 2 + (m.n - 1) * b, 0, m.L, 0);
  } else {
    g->DrawLine(pen, c + b / 2, 0, m.L, 0);
  }
}
