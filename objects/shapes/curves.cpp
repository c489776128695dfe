/*
 * Draws, hit-tests and edits Bezier curves, parabolas, half parabolas and sine waves, each defined
 * by two to four points. For the parabola and the sine, points 0 and 1 span a base line, and
 * InLineFrame measures the third point along and across it; samples are computed in that frame and
 * turned into place by a transform. The half parabolas are sampled directly in the coordinates
 * they are given, and GDI+ draws the Bezier itself. Sampled curves go through DrawVisibleCurve,
 * and shapes with no height or width fall back to a straight segment.
 */
#include "objects/shapes/curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/shapes/curvedraw.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Bezier, CDrawObject_Basic_PureLine)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Parabola, CDrawObject_Basic_PureLine)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_ParabolaHHalf, CDrawObject_Basic_PureLine)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_ParabolaVHalf, CDrawObject_Basic_ParabolaHHalf)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Sin, CDrawObject_Basic_PureLine)

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// The stored points of the object in canvas pixels.
std::vector<CPoint> CanvasPoints(const CGeometryObject& o) {
  std::vector<CPoint> pts;
  // Callers compare the size of the result with the number of points they need, so an empty list
  // makes their hit test fail.
  if (!o.HasDefinedPoints()) return pts;
  CRect rc;
  o.GetRect(rc);
  for (int i = 0; i < o.GetPointCount(); ++i)
    pts.push_back(o.DocToCanvasPoint(o.m_pPoints[i].x + rc.left, o.m_pPoints[i].y + rc.top));
  return pts;
}

// The point turned about (cx, cy) by minus the direction of the line (cx, cy) -> (ex, ey):
// its offset from the centre in the line's own frame (x along the line).
void InLineFrame(const POINT& p, int cx, int cy, int ex, int ey, double* pX, double* pY) {
  // For a line from (0, 0) down to (0, 100), the point (-30, 50) gives 50 along and 30 across. The
  // turned point is a POINT, so both offsets are whole numbers and callers can compare them with 0
  // exactly.
  const POINT v = RotatePoint(p.x, p.y, cx, cy, -AngleOfLine(cx, cy, ex, ey));
  *pX = (double)v.x - cx;
  *pY = (double)v.y - cy;
}

// Samples one a pixel from 1 to nLength, at most CURVE_MAX_SAMPLES of them.
int SampleCount(double dLength) {
  // Written as a negated comparison so that a NaN length also gives no samples.
  if (!(dLength > 0)) return 0;
  // The cap is applied while the value is still a double, so a huge length cannot overflow the
  // int. A length of 250.7 gives 250 samples if the cap allows.
  return (int)std::min<double>(std::trunc(dLength), CURVE_MAX_SAMPLES);
}

void DrawSegment(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* p) {
  g->DrawLine(pen, p[0].x, p[0].y, p[1].x, p[1].y);
}

}  // namespace

// ---- Bezier curve ----

CDrawObject_Basic_Bezier::CDrawObject_Basic_Bezier() : CDrawObject_Basic_PureLine(4, 4000, 2000) {
  // Points 0 and 1 are the curve's ends, while 3 and 2 are the control points beside them. The
  // defaults therefore bend the curve towards y = 2000, between two ends at y = 0.
  m_pPoints[1] = POINT{4000, 0};
  m_pPoints[2] = POINT{4000, 2000};
  m_pPoints[3] = POINT{0, 2000};
  for (int i = 0; i < 4; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Bezier::GetObjectType() const { return SHAPE_TYPE_BEZIER; }

BOOL CDrawObject_Basic_Bezier::HitTest(int x, int y) const {
  const std::vector<CPoint> p = CanvasPoints(*this);
  if (p.size() < 4) return FALSE;
  // In stored order the edges are the chord 0-1 and the three legs of the control polygon. A click
  // inside this quadrilateral hits, even where it is off the curve.
  const POINT outline[4] = {p[0], p[1], p[2], p[3]};
  return HitTestPolygon(x, y, outline, 4);
}

int CDrawObject_Basic_Bezier::CreateFillRegion(CRgn* pRgn, const POINT* pPoints, BOOL bFlag) {
  if (pRgn != nullptr && pPoints != nullptr && m_nPointCount >= 4) {
    Gdiplus::GraphicsPath path;
    // The path runs from point 0 to point 1 with 3 and 2 as controls, and CloseFigure adds the
    // chord.
    path.AddBezier((Gdiplus::REAL)pPoints[0].x, (Gdiplus::REAL)pPoints[0].y, (Gdiplus::REAL)pPoints[3].x,
                   (Gdiplus::REAL)pPoints[3].y, (Gdiplus::REAL)pPoints[2].x, (Gdiplus::REAL)pPoints[2].y,
                   (Gdiplus::REAL)pPoints[1].x, (Gdiplus::REAL)pPoints[1].y);
    path.CloseFigure();
    Gdiplus::Region region(&path);
    if (HRGN h = region.GetHRGN(nullptr)) pRgn->Attach(h);
  }
  // The combine mode is answered even when no region was made: RGN_DIFF cuts the shape out,
  // RGN_AND keeps only its inside.
  return bFlag ? RGN_DIFF : RGN_AND;
}

void CDrawObject_Basic_Bezier::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const Gdiplus::Point a(pPoints[0].x, pPoints[0].y), b(pPoints[3].x, pPoints[3].y), c(pPoints[2].x, pPoints[2].y),
      d(pPoints[1].x, pPoints[1].y);
  pGraphics->DrawBezier(pen.Get(), a, b, c, d);
}

// ---- Parabola ----

CDrawObject_Basic_Parabola::CDrawObject_Basic_Parabola() : CDrawObject_Basic_PureLine(3, 2000, 2000) {
  m_pPoints[1] = POINT{2000, 0};
  m_pPoints[2] = POINT{1000, 2000};
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Parabola::GetObjectType() const { return SHAPE_TYPE_PARABOLA; }

BOOL CDrawObject_Basic_Parabola::HitTest(int x, int y) const {
  const std::vector<CPoint> p = CanvasPoints(*this);
  if (p.size() < 3) return FALSE;
  const POINT m = MidPoint(p[0].x, p[0].y, p[1].x, p[1].y);
  const int dx = p[2].x - m.x, dy = p[2].y - m.y;
  // The chord is shifted by the vector from its middle to the vertex. Chord (0, 0)-(100, 0) with
  // vertex (50, 80) gives a band from y = 0 to y = 80 over the full width, so the corners beside
  // the curve hit too.
  const POINT band[4] = {p[0], p[1], {p[1].x + dx, p[1].y + dy}, {p[0].x + dx, p[0].y + dy}};
  return HitTestPolygon(x, y, band, 4);
}

void CDrawObject_Basic_Parabola::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 2 || m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* w = m_pWorkPoints;
  if (h <= 1) {
    // The vertex keeps its height above the chord and stays over its middle.
    double vx = 0, H = 0;
    // The height has to be measured before the base class moves the end, because afterwards the
    // old chord is gone.
    InLineFrame(w[2], w[0].x, w[0].y, w[1].x, w[1].y, &vx, &H);
    CDrawObject_Basic_PureLine::MoveHandle(drag, dx, dy);
    const double L = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
    const double a = AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y);
    // The vertex is first set as if the chord were level, then turned about point 0 to the chord's
    // angle. With a height of 2000 and a level chord stretched from 2000 to 3000, it goes from
    // (1000, 2000) to (1500, 2000).
    w[2] = RotatePoint(w[0].x + (int)(std::trunc(L) / 2), w[0].y + (int)H, w[0].x, w[0].y, a);
    return;
  }
  // The vertex follows the mouse onto the perpendicular bisector of the chord.
  w[2].x += dx;
  w[2].y += dy;
  const POINT m = MidPoint(w[0].x, w[0].y, w[1].x, w[1].y);
  const double L = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
  // A chord of no length has no bisector, so the vertex stays where the mouse took it.
  if (L <= 0) return;
  // (ox, oy) is the chord's normal, 3000 units long so that rounding to whole units hardly turns
  // it. For the chord (0, 0)-(2000, 0) it is (0, 3000), and a vertex dragged to (1200, 1800) is
  // put back to (1000, 1800).
  const int ox = (int)std::lround(-(double)(w[1].y - w[0].y) / L * 3000);
  const int oy = (int)std::lround((double)(w[1].x - w[0].x) / L * 3000);
  FootOfPerpendicular(&w[2], w[2].x, w[2].y, m.x - ox, m.y - oy, m.x + ox, m.y + oy);
}

void CDrawObject_Basic_Parabola::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 3) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const POINT& p0 = pPoints[0];
  double vx = 0, H = 0;
  InLineFrame(pPoints[2], p0.x, p0.y, pPoints[1].x, pPoints[1].y, &vx, &H);
  const double half = Distance(p0.x, p0.y, pPoints[1].x, pPoints[1].y) / 2;
  if (H == 0 || half == 0) return DrawSegment(pGraphics, pen.Get(), pPoints);
  // This k makes the curve meet the chord at both ends. With half = 50 and H = 80 it is 0.032, so
  // the height is 0 at x = 0, 60 at x = 25 and 80 at x = 50.
  const double k = H / (half * half);
  // In the chord's frame: from (0, 0) through the vertex (half, H) to (2 half, 0).
  const int n = SampleCount(2 * half);
  // The step is stretched so that the last sample falls on point 1: a chord of 100.6 pixels with
  // 100 samples has a step of 1.006. It grows further once the sample count is capped.
  const double step = 2 * half / std::max(n, 1) < 1 ? 1 : 2 * half / std::max(n, 1);
  std::vector<Gdiplus::PointF> pts;
  pts.reserve(n + 1);
  pts.emplace_back(0.0f, 0.0f);
  for (int i = 1; i <= n; ++i) {
    const double x = i * step;
    pts.emplace_back((Gdiplus::REAL)x, (Gdiplus::REAL)(H - (x - half) * (x - half) * k));
  }
  CSavedTransform frame(pGraphics, p0.x, p0.y, pPoints[1].x, pPoints[1].y);
  DrawVisibleCurve(pGraphics, pen.Get(), pts.data(), (int)pts.size(), FALSE);
}

// ---- Half parabolas ----

CDrawObject_Basic_ParabolaHHalf::CDrawObject_Basic_ParabolaHHalf() : CDrawObject_Basic_PureLine(2, 2000, 2000) {}

int CDrawObject_Basic_ParabolaHHalf::GetObjectType() const { return SHAPE_TYPE_PARABOLA_HHALF; }

// HitTest and Draw ask this for the direction of the axis, so the vertical half overrides the
// answer and shares their code.
BOOL CDrawObject_Basic_ParabolaHHalf::IsAxisVertical() const { return FALSE; }

BOOL CDrawObject_Basic_ParabolaHHalf::HitTest(int x, int y) const {
  const std::vector<CPoint> p = CanvasPoints(*this);
  if (p.size() < 2) return FALSE;
  // The curve leaves point 0 along its tangent, across the axis, so it lies between the chord and
  // this corner.
  const POINT corner = IsAxisVertical() ? POINT{p[1].x, p[0].y} : POINT{p[0].x, p[1].y};
  const POINT triangle[3] = {p[0], p[1], corner};
  return HitTestPolygon(x, y, triangle, 3);
}

void CDrawObject_Basic_ParabolaHHalf::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const double x0 = pPoints[0].x, y0 = pPoints[0].y;
  const double dx = (double)pPoints[1].x - x0, dy = (double)pPoints[1].y - y0;
  // A zero side would make k zero or divide by zero.
  if (dx == 0 || dy == 0) return DrawSegment(pGraphics, pen.Get(), pPoints);
  const double sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const BOOL bVertical = IsAxisVertical();
  // t runs along the side across the axis, one pixel a step; the other side grows as t².
  const double T = bVertical ? std::fabs(dx) : std::fabs(dy);
  // k makes the second side complete just as t reaches T. On a horizontal axis with dx = 80 and dy
  // = -40, T is 40 and k is 0.05; t = 20 gives the offset (20, -20) and t = 40 gives (80, -40).
  const double k = bVertical ? std::fabs(dy / (dx * dx)) : std::fabs(dx / (dy * dy));
  const int n = SampleCount(T);
  const double step = T / std::max(n, 1) < 1 ? 1 : T / std::max(n, 1);
  std::vector<Gdiplus::PointF> pts;
  pts.reserve(n + 1);
  pts.emplace_back((Gdiplus::REAL)x0, (Gdiplus::REAL)y0);
  for (int i = 1; i <= n; ++i) {
    const double t = i * step;
    if (bVertical) {
      pts.emplace_back((Gdiplus::REAL)(x0 + sx * t), (Gdiplus::REAL)(y0 + sy * k * t * t));
    } else {
      pts.emplace_back((Gdiplus::REAL)(x0 + sx * k * t * t), (Gdiplus::REAL)(y0 + sy * t));
    }
  }
  DrawVisibleCurve(pGraphics, pen.Get(), pts.data(), (int)pts.size(), FALSE);
}

CDrawObject_Basic_ParabolaVHalf::CDrawObject_Basic_ParabolaVHalf() {}

int CDrawObject_Basic_ParabolaVHalf::GetObjectType() const { return SHAPE_TYPE_PARABOLA_VHALF; }

BOOL CDrawObject_Basic_ParabolaVHalf::IsAxisVertical() const { return TRUE; }

// ---- Sine wave ----

CDrawObject_Basic_Sin::CDrawObject_Basic_Sin() : CDrawObject_Basic_PureLine(3, 4000, 2000) {
  // The axis runs at half height and the crest stands a quarter of the way along, so the default
  // shows exactly one period.
  m_pPoints[0] = POINT{0, 1000};
  m_pPoints[1] = POINT{4000, 1000};
  m_pPoints[2] = POINT{1000, 0};
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Basic_Sin::GetObjectType() const { return SHAPE_TYPE_SIN; }

void CDrawObject_Basic_Sin::GetHitTolerance(int* pTolX, int* pTolY) const {
  CDrawObject_Basic_PureLine::GetHitTolerance(pTolX, pTolY);
  if (pTolY == nullptr || m_pPoints == nullptr || m_nPointCount < 3 || !HasDefinedPoints()) return;
  double vx = 0, A = 0;
  // The base tolerance is raised to the wave's height if that is larger. The sign of A only tells
  // the side of the axis, and the limit is applied before the conversion to int.
  InLineFrame(m_pPoints[2], m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y, &vx, &A);
  *pTolY = std::max(*pTolY, ToPixels((int)std::min(std::fabs(A), (double)OBJECT_COORD_LIMIT)));
}

void CDrawObject_Basic_Sin::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 2 || m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* w = m_pWorkPoints;
  // The crest moves freely, since its place along the axis sets the period and its distance from
  // it the height.
  if (h == 2) {
    w[2].x += dx;
    w[2].y += dy;
    return;
  }
  // The crest keeps its offset from point 0 in the frame of the axis.
  double ox = 0, oy = 0;
  // Measured before the end moves, as for the parabola, but the offset along the axis is kept too.
  // Period and height thus survive: stretching the default axis from 4000 to 8000 shows two waves
  // instead of one wider one.
  InLineFrame(w[2], w[0].x, w[0].y, w[1].x, w[1].y, &ox, &oy);
  CDrawObject_Basic_PureLine::MoveHandle(drag, dx, dy);
  const double a = AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y);
  w[2] = RotatePoint(w[0].x + (int)ox, w[0].y + (int)oy, w[0].x, w[0].y, a);
}

void CDrawObject_Basic_Sin::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 3) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const POINT& p0 = pPoints[0];
  double vx = 0, A = 0;
  InLineFrame(pPoints[2], p0.x, p0.y, pPoints[1].x, pPoints[1].y, &vx, &A);
  // The crest stands a quarter period from point 0, so 50 pixels along means a period of 200. A
  // zero period must not reach the fmod below.
  const double T = 4.0 * std::fabs(std::trunc(vx));
  if (A == 0 || T == 0) return DrawSegment(pGraphics, pen.Get(), pPoints);
  const int n = SampleCount(Distance(p0.x, p0.y, pPoints[1].x, pPoints[1].y));
  if (n < 1) return DrawSegment(pGraphics, pen.Get(), pPoints);
  const double L = Distance(p0.x, p0.y, pPoints[1].x, pPoints[1].y);
  const double step = std::max(std::trunc(L) / n, 1.0);
  std::vector<Gdiplus::PointF> pts;
  pts.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double x = i * step;
    // fmod keeps the angle within one turn however long the axis is. With T = 200 and A = -50,
    // both x = 50 and x = 250 give -50.
    pts.emplace_back((Gdiplus::REAL)x, (Gdiplus::REAL)(A * std::sin(kTwoPi * std::fmod(x, T) / T)));
  }
  CSavedTransform frame(pGraphics, p0.x, p0.y, pPoints[1].x, pPoints[1].y);
  // TRUE joins the samples with a cardinal curve, which keeps the wave smooth where capped samples
  // stand further apart.
  DrawVisibleCurve(pGraphics, pen.Get(), pts.data(), (int)pts.size(), TRUE);
}
