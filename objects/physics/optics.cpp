/*
 * Draws a sun, two solid lens bodies and two mirror faces with GDI+ from an object's points in
 * pixels. Each Draw turns away null arguments, too few points and oversized pictures, then fills
 * its shape before stroking it. The lenses and mirrors share one construction: half the height and
 * the depth of the curve give the circle's radius and half sweep, and a depth of zero gives a
 * straight shape. The mirror faces differ only in the flag they hand to one shared method.
 */
#include "objects/physics/optics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Sun, CDrawObject_Basic_CircleShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Convex_Mirror, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Concave_Mirror, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Convex_Face, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Concave_Face, CDrawObject_Physics_Optics_Convex_Face)

namespace {

// Pictures larger than this many pixels across (several metres at 100 %) are not drawn: no
// page shows them, and a dashed outline of that size would take seconds.
constexpr double kOpticsMaxExtent = 1 << 15;

float OpticsDegrees(double a) { return (float)(a * 180.0 / kPi); }

// The path filled with the brush (when there is one), then outlined with the pen.
void FillThenOutline(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath& path, const tagFillStyle& fill,
                     const tagLineStyle& line, CDrawObject* pEngine) {
  CStyleBrush brush(fill);
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  CStylePen pen(line, pEngine);
  if (pen.Get() != nullptr) g->DrawPath(pen.Get(), &path);
}

// Reach is measured from point 0 on each axis, in double so that far-apart coordinates cannot
// overflow the subtraction. The caller must first have checked that n points exist.
bool OpticsTooLarge(const POINT* d, int n) {
  for (int i = 0; i < n; ++i)
    if (std::abs((double)d[i].x - d[0].x) > kOpticsMaxExtent || std::abs((double)d[i].y - d[0].y) > kOpticsMaxExtent)
      return true;
  return false;
}

}  // namespace

// ---- The sun ----

CDrawObject_Physics_Optics_Sun::CDrawObject_Physics_Optics_Sun() : CDrawObject_Basic_CircleShapeObject(2, 1500) {}

int CDrawObject_Physics_Optics_Sun::GetObjectType() const { return ObjectTypeId::Physics_Optics_Sun; }

void CDrawObject_Physics_Optics_Sun::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2 || OpticsTooLarge(d, 2)) return;
  // D keeps its sign: the disc uses its absolute value, and a negative D turns the rays by half a
  // turn, which maps the twenty onto themselves. D = 80 gives a disc of radius 40 and rays from 50
  // to 80.
  const double D = (double)d[1].x - d[0].x;
  const float r = (float)std::abs(D) / 2;
  Gdiplus::GraphicsPath disc;
  disc.AddEllipse((float)d[0].x - r, (float)d[0].y - r, 2 * r, 2 * r);
  FillThenOutline(g, disc, m_FillStyle, m_LineStyle, FindHostEngine());
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  for (int i = 0; i < 20; ++i) {
    const double t = i * kPi / 10, c = std::cos(t), s = std::sin(t);
    // Offsets are truncated before the centre is added, so opposite rays get equal lengths;
    // truncating the sums instead could make them differ by a pixel.
    g->DrawLine(pen.Get(), (int)(d[0].x + std::trunc(c * 0.625 * D)), (int)(d[0].y - std::trunc(s * 0.625 * D)),
                (int)(d[0].x + std::trunc(c * D)), (int)(d[0].y - std::trunc(s * D)));
  }
}

// ---- The lens bodies ----

CDrawObject_Physics_Optics_Convex_Mirror::CDrawObject_Physics_Optics_Convex_Mirror()
    : CDrawObject_Basic_RectShapeObject(4, 500, 1500) {}

int CDrawObject_Physics_Optics_Convex_Mirror::GetObjectType() const {
  return ObjectTypeId::Physics_Optics_Convex_Mirror;
}

void CDrawObject_Physics_Optics_Convex_Mirror::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4 || OpticsTooLarge(d, 4)) return;
  const long long cx = ((long long)d[0].x + d[1].x) / 2, cy = ((long long)d[0].y + d[3].y) / 2;
  const long long f = std::llabs((long long)d[0].y - d[3].y) / 2;
  // The cap at half the height keeps each side at most a half circle, as gr is then never less
  // than e.
  const long long e = std::min(std::llabs((long long)d[0].x - d[1].x) / 2, f);
  Gdiplus::GraphicsPath path;
  if (e <= 0) {
    // Too thin to curve: the lens is its straight line.
    path.AddLine((float)cx, (float)(cy - f), (float)cx, (float)(cy + f));
  } else {
    // Radius of the circle through both tips with depth e: a 50 by 150 frame gives e = 25, f = 75,
    // gr = 6250 / 50 = 125 and a half sweep of about 36.9 degrees.
    const double gr = std::trunc((double)(e * e + f * f) / (2.0 * e));
    const float a = OpticsDegrees(AngleOfVector(gr - e, (double)f));
    const float G = (float)gr;
    // GDI+ angles grow clockwise on screen, so the left side runs from bottom to top and the next
    // arc returns from top to bottom; in this order the outline closes without crossing itself.
    path.AddArc((float)(cx - e), (float)(cy - gr), 2 * G, 2 * G, 180 - a, 2 * a);
    path.AddArc((float)(cx + e - 2 * gr), (float)(cy - gr), 2 * G, 2 * G, -a, 2 * a);
    path.CloseFigure();
  }
  FillThenOutline(g, path, m_FillStyle, m_LineStyle, FindHostEngine());
}

CDrawObject_Physics_Optics_Concave_Mirror::CDrawObject_Physics_Optics_Concave_Mirror()
    : CDrawObject_Basic_RectShapeObject(4, 500, 1500) {}

int CDrawObject_Physics_Optics_Concave_Mirror::GetObjectType() const {
  return ObjectTypeId::Physics_Optics_Concave_Mirror;
}

void CDrawObject_Physics_Optics_Concave_Mirror::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4 || OpticsTooLarge(d, 4)) return;
  const long long cy = ((long long)d[0].y + d[3].y) / 2;
  const long long f = std::llabs((long long)d[0].y - d[3].y) / 2;
  // Each side curves in by at most a third of the width, so a waist remains: 60 by 150 gives e =
  // 20 and a waist of 20.
  const long long e = std::min(std::llabs((long long)d[0].x - d[1].x) / 3, f);
  Gdiplus::GraphicsPath path;
  if (e <= 0) {
    // Too thin to curve: straight sides.
    const Gdiplus::Point box[4] = {{d[0].x, d[0].y}, {d[3].x, d[3].y}, {d[2].x, d[2].y}, {d[1].x, d[1].y}};
    path.AddPolygon(box, 4);
  } else {
    const double m = std::trunc((double)(e * e + f * f) / (2.0 * e));
    const float a = OpticsDegrees(AngleOfVector(m - e, (double)f));
    const float M = (float)m;
    // This arc runs from corner 0 to corner 3, bulging inwards as far as d[0].x + e; the remaining
    // pieces follow in order around the outline.
    path.AddArc((float)(d[0].x + e - 2 * m), (float)(cy - m), 2 * M, 2 * M, -a, 2 * a);
    path.AddLine(d[3].x, d[3].y, d[2].x, d[2].y);
    path.AddArc((float)(d[1].x - e), (float)(cy - m), 2 * M, 2 * M, 180 - a, 2 * a);
    path.AddLine(d[1].x, d[1].y, d[0].x, d[0].y);
    path.CloseFigure();
  }
  FillThenOutline(g, path, m_FillStyle, m_LineStyle, FindHostEngine());
}

// ---- The mirrors ----

CDrawObject_Physics_Optics_Convex_Face::CDrawObject_Physics_Optics_Convex_Face()
    : CDrawObject_Basic_RectShapeObject(4, 500, 1500) {
  m_FillStyle.m_nKind = FILL_KIND_HATCH;
}

int CDrawObject_Physics_Optics_Convex_Face::GetObjectType() const { return ObjectTypeId::Physics_Optics_Convex_Face; }

void CDrawObject_Physics_Optics_Convex_Face::Draw(Gdiplus::Graphics* g, const POINT* d) { DrawFace(g, d, FALSE); }

void CDrawObject_Physics_Optics_Convex_Face::DrawFace(Gdiplus::Graphics* g, const POINT* d, BOOL bConcave) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4 || OpticsTooLarge(d, 4)) return;
  const double k = ToPixels(200);
  const double cy = ((double)d[0].y + d[3].y) / 2;
  const double e = std::abs((double)d[0].y - d[3].y) / 2;
  const double d0 = std::min(std::abs((double)d[0].x - d[1].x - k) / 2, e);
  // The arc's circle: its centre x and radius; the backing lies k towards the outside.
  Gdiplus::GraphicsPath arc, band;
  const double shift = bConcave ? k : -k;
  if (!(d0 > 0)) {
    // Too thin to curve: a straight mirror on the edge.
    const double x = bConcave ? d[0].x : d[1].x;
    arc.AddLine((float)x, (float)(cy - e), (float)x, (float)(cy + e));
    const Gdiplus::PointF box[4] = {{(float)x, (float)(cy - e)},
                                    {(float)(x + shift), (float)(cy - e)},
                                    {(float)(x + shift), (float)(cy + e)},
                                    {(float)x, (float)(cy + e)}};
    band.AddPolygon(box, 4);
  } else {
    const double R = (d0 * d0 + e * e) / (2 * d0);
    const float a = OpticsDegrees(AngleOfVector(R - d0, e));
    // The concave arc has its ends on the left edge and reaches d0 to the right of it; the convex
    // one touches the right edge and has its ends d0 to the left.
    const double ox = bConcave ? d[0].x + d0 - R : d[1].x - R;
    const float S = (float)(2 * R);
    arc.AddArc((float)(ox - R), (float)(cy - R), S, S, -a, 2 * a);
    band.AddArc((float)(ox - R), (float)(cy - R), S, S, -a, 2 * a);
    // The shifted copy is swept backwards, so the band goes down one arc and up the other;
    // sweeping both the same way would make the joining lines cross.
    band.AddArc((float)(ox + shift - R), (float)(cy - R), S, S, a, -2 * a);
    band.CloseFigure();
  }
  // The band is filled but only the arc is stroked, so the backing has no outline; FillThenOutline
  // would stroke the same path it fills.
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &band);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) g->DrawPath(pen.Get(), &arc);
}

CDrawObject_Physics_Optics_Concave_Face::CDrawObject_Physics_Optics_Concave_Face() = default;

int CDrawObject_Physics_Optics_Concave_Face::GetObjectType() const { return ObjectTypeId::Physics_Optics_Concave_Face; }

void CDrawObject_Physics_Optics_Concave_Face::Draw(Gdiplus::Graphics* g, const POINT* d) { DrawFace(g, d, TRUE); }
