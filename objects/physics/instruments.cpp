/*
 * Draws a ruler, a micrometer and a vernier caliper inside the frame of a rectangle shape. Each
 * Draw takes the left, top, width and height from the corner points and derives its parts by
 * integer fractions, so sizes are cut to whole pixels at each division. Parts are painted from
 * back to front, and later ones cover the edges of earlier ones, which makes the order of the
 * steps part of the picture. Tick marks and numbers are left out during drag feedback, while the
 * bodies are still drawn.
 */
#include "objects/physics/instruments.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/measure.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Ruler, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Micrometer, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Caliper, CDrawObject_Basic_RectShapeObject)

namespace {

// A scale stops after this many ticks (2 m of ruler): more would be finer or longer than any
// page shows them, and would only cost drawing time.
constexpr int kInstrumentMaxTicks = 2000;

// The numbers of the scales: Times New Roman, 9 points, in the object's display line colour.
class CScaleText {
 public:
  // The descriptor must be complete before Init is given it, and Create comes last. The size
  // counts twentieths of a point, so 180 is 9 points.
  CScaleText(CGeometryObject* pObject, CDrawObject* pEngine) {
    SetFontTimesNewRoman(m_Descr.m_lf);
    m_Descr.m_nSize = 180;
    m_Descr.m_crColor = pObject->GetDisplayLineColor();
    m_Font.Init(&m_Descr, pEngine);
    m_bReady = m_Font.Create();
  }
  // The number centred on x; its top (nLine near) or bottom (far) at y.
  void Draw(Gdiplus::Graphics* g, int nValue, int x, int y, Gdiplus::StringAlignment nLine) {
    // If the font could not be created the numbers are missing, but the callers still draw their
    // ticks.
    if (!m_bReady) return;
    // Sixteen bytes hold any 32-bit int: at most eleven characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", nValue);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(nLine);
    m_Font.DrawString(g, text, -1, (float)x, (float)y, &format);
  }

 private:
  // Declared before m_Font, which is given its address, so that it is built first and destroyed
  // last.
  CFontDescr m_Descr;
  CDescrFont m_Font;
  BOOL m_bReady = FALSE;
};

// A line style may yield no pen; the check here spares the callers their own for each tick.
void Line(Gdiplus::Graphics* g, Gdiplus::Pen* pen, int x1, int y1, int x2, int y2) {
  if (pen != nullptr) g->DrawLine(pen, x1, y1, x2, y2);
}

// The axis-parallel rectangle between two corners as a polygon, filled and outlined.
void Box(Gdiplus::Graphics* g, Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x1, int y1, int x2, int y2) {
  const POINT p[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  MechanicsFillOutline(g, pen, brush, p, 4);
}

void FillOutlinePath(Gdiplus::Graphics* g, Gdiplus::Pen* pen, Gdiplus::Brush* brush, Gdiplus::GraphicsPath* path) {
  if (brush != nullptr) g->FillPath(brush, path);
  if (pen != nullptr) g->DrawPath(pen, path);
}

}  // namespace

// ---- Ruler ----

CDrawObject_Physics_Mechanics_Ruler::CDrawObject_Physics_Mechanics_Ruler()
    : CDrawObject_Basic_RectShapeObject(4, 8000, 800) {}

int CDrawObject_Physics_Mechanics_Ruler::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Ruler; }

void CDrawObject_Physics_Mechanics_Ruler::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  // The body goes first, because its fill would otherwise cover the scale.
  CDrawObject_Basic_RectShapeObject::Draw(g, d);
  if (g_bDragFeedback) return;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  CScaleText text(this, pEngine);
  const int L = d[0].x, T = d[0].y, R = d[1].x, H = std::abs(d[3].y - d[0].y);
  // The scale keeps 500 units, or 5 mm, free at both ends. The default width of 8000 has ticks
  // from 500 to 7500, numbered 0 to 7.
  const int nLast = R - ToPixels(500);
  for (int i = 0; i < kInstrumentMaxTicks; ++i) {
    // The whole offset is converted for each tick instead of adding up a rounded step, so rounding
    // errors do not grow along the ruler.
    const int x = L + ToPixels(500 + 100 * i);
    if (x > nLast) break;
    // Ticks are a millimetre apart: the longest stand on whole centimetres, the middle ones on the
    // halves.
    const int nLength = i % 10 == 0 ? H / 3 : i % 5 == 0 ? H / 4 : H / 5;
    Line(g, pen.Get(), x, T, x, T + nLength);
    // The number starts just below its tick: with H = 60 the tick ends at 20 and the text begins
    // at 21.
    if (i % 10 == 0) text.Draw(g, i / 10, x, T + 7 * H / 20, Gdiplus::StringAlignmentNear);
  }
}

// ---- Micrometer ----

CDrawObject_Physics_Mechanics_Micrometer::CDrawObject_Physics_Mechanics_Micrometer()
    : CDrawObject_Basic_RectShapeObject(4, 3500, 2000) {}

int CDrawObject_Physics_Mechanics_Micrometer::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_Micrometer;
}

void CDrawObject_Physics_Mechanics_Micrometer::Draw(Gdiplus::Graphics* g, const POINT* dp) {
  if (g == nullptr || dp == nullptr || m_nPointCount < 4) return;
  CStylePen stylePen(m_LineStyle, FindHostEngine());
  CStyleBrush styleBrush(m_FillStyle);
  Gdiplus::Pen* pen = stylePen.Get();
  Gdiplus::Brush* brush = styleBrush.Get();
  const int L = dp[0].x, T = dp[0].y, W = dp[1].x - dp[0].x, H = dp[3].y - dp[0].y;
  // The widths add up to the frame: for W = 140, d = 20, s = 70 and q = 30, and the end piece,
  // sleeve, cone and body take 20 + 70 + 20 + 30. For H = 120, e is 10 and the sleeve's height k
  // is 80.
  const int d = W / 7, s = 3 * W / 7 + W / 14, q = W / 7 + W / 14, e = H / 12, k = 8 * H / 12;
  // The frame's end.
  Box(g, pen, brush, L, T + e, L + d, T + e + 10 * H / 12);
  // The sleeve: a filled band with its top, middle and bottom lines.
  const int y0 = T + (H - k) / 2, ym = y0 + k / 2;
  // FillRectangle needs a corner with the smallest coordinates and positive sizes, so the band is
  // put in order in case W or H is negative.
  if (brush != nullptr)
    g->FillRectangle(brush, std::min(L + d, L + d + s), std::min(y0, y0 + k), std::abs(s), std::abs(k));
  Line(g, pen, L + d, y0, L + d + s, y0);
  Line(g, pen, L + d, ym, L + d + s, ym);
  Line(g, pen, L + d, y0 + k, L + d + s, y0 + k);
  // The sleeve's scale, 10 device pixels a step: half millimetres below, millimetres above.
  if (!g_bDragFeedback) {
    // The step is fixed in pixels, so a larger picture gets more ticks, not wider gaps. With s =
    // 70 there are seven, from 2 to 62 pixels along the sleeve.
    for (int j = 0; j <= (s - 2) / 10 && j < kInstrumentMaxTicks; ++j)
      Line(g, pen, L + d + 2 + 10 * j, ym, L + d + 2 + 10 * j, ym + H / 20);
    // These ticks start 5 pixels after the lower ones and so fall midway between them.
    for (int j = 0; j <= (s - 7) / 10 && j < kInstrumentMaxTicks; ++j) {
      const int x = L + d + 7 + 10 * j;
      // Every fifth tick is twice as long, beginning with the third (j = 2, then 7).
      Line(g, pen, x, ym, x, ym - ((j + 3) % 5 == 0 ? 2 * H / 20 : H / 20));
    }
  }
  // The thimble's cone and its scale along the cone's left edge.
  const int u = L + d + s;
  // The left edge is shorter by e at top and bottom, which lets the cone widen from the sleeve's
  // side to the full height of the body.
  const POINT cone[4] = {{u + d, T}, {u, T + e}, {u, T + H - e}, {u + d, T + H}};
  MechanicsFillOutline(g, pen, brush, cone, 4);
  if (!g_bDragFeedback) {
    for (int j = 0; j <= (H - 2 * e - 2) / 10 && j < kInstrumentMaxTicks; ++j) {
      const int y = T + e + 2 + 10 * j;
      // Lengths are multiples of W / 70: at W = 140 the ticks are 8 or 4 pixels long, and below a
      // width of 70 they shrink to nothing.
      Line(g, pen, u, y, u + ((j + 3) % 5 == 0 ? 4 : 2) * (W / 70), y);
    }
  }
  // The thimble's body with its rounded end.
  const int x1 = L + 2 * d + s, A = x1 + q, y2 = dp[2].y;
  Gdiplus::GraphicsPath path;
  path.AddLine(x1, T, A, T);
  // The control points lie on opposite sides of A, so the end swings outward in its upper part and
  // inward in its lower part.
  path.AddBezier(A, T, A + W / 20, T + H / 4, A - W / 20, T + 3 * H / 4, A, T + H);
  path.AddLine(A, y2, x1, y2);
  path.AddLine(x1, y2, x1, T);
  FillOutlinePath(g, pen, brush, &path);
}

// ---- Vernier caliper ----

CDrawObject_Physics_Mechanics_Caliper::CDrawObject_Physics_Mechanics_Caliper()
    : CDrawObject_Basic_RectShapeObject(4, 4000, 2500) {
  // Two fills are kept so that the beam can be lighter than the screw, slider, plate and jaw,
  // which share the object's own fill style.
  m_FillStyle.m_nKind = FILL_KIND_SOLID;
  m_FillStyle.m_crColor = 0xFFD6D6D6;
  m_BeamFill.m_nKind = FILL_KIND_SOLID;
  m_BeamFill.m_crColor = 0xFFF0F0F0;
}

int CDrawObject_Physics_Mechanics_Caliper::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Caliper; }

void CDrawObject_Physics_Mechanics_Caliper::Draw(Gdiplus::Graphics* g, const POINT* dp) {
  if (g == nullptr || dp == nullptr || m_nPointCount < 4) return;
  using Gdiplus::Point;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen stylePen(m_LineStyle, pEngine);
  CStyleBrush firstBrush(m_FillStyle), beamBrush(m_BeamFill);
  Gdiplus::Pen* pen = stylePen.Get();
  Gdiplus::Brush* first = firstBrush.Get();
  const int L = dp[0].x, T = dp[0].y, W = dp[1].x - dp[0].x, H = dp[3].y - dp[0].y;
  // 1. The locking screw with its rounded head.
  {
    // The neck, the middle third of the width a, reaches down to T + H / 14. That is the slider's
    // top edge in step 4, so the screw appears to stand on the slider.
    const int X = L + 2 * W / 3, a = W / 18;
    const Point screw[10] = {Point(X, T + H / 42),
                             Point(X + a, T + H / 42),
                             Point(X + a, T + H / 21),
                             Point(X + 2 * a / 3, T + H / 21),
                             Point(X + 2 * a / 3, T + H / 14),
                             Point(X + a / 3, T + H / 14),
                             Point(X + a / 3, T + H / 21),
                             Point(X + 2 * a / 3, T + H / 21),
                             Point(X, T + H / 21),
                             Point(X, T + H / 42)};
    Gdiplus::GraphicsPath path;
    path.AddLines(screw, 10);
    path.AddBezier(X, T + H / 42, X, T, X + a, T, X + a, T + H / 42);
    FillOutlinePath(g, pen, first, &path);
  }
  // 2. The beam, broken off in waves at both ends, and its two rule lines.
  const int v = L + W / 30, w = 28 * W / 30, u = T + (H / 8) / 2 + H / 14;
  {
    // AddBeziers takes one start point and three more per curve, so 13 points make four curves.
    // Repeating the end points as control points keeps the lower and upper edges straight; the
    // other two curves are the waves.
    const Point beam[13] = {Point(v, u),
                            Point(v + w / 20, u + H / 12),
                            Point(v - w / 20, u + (H / 3) * 3 / 4),
                            Point(v, u + H / 3),
                            Point(v, u + H / 3),
                            Point(v + w, u + H / 3),
                            Point(v + w, u + H / 3),
                            Point(v + w + w / 20, u + H / 12),
                            Point(v + w - w / 20, u + (H / 3) * 3 / 4),
                            Point(v + w, u),
                            Point(v + w, u),
                            Point(v, u),
                            Point(v, u)};
    Gdiplus::GraphicsPath path;
    path.AddBeziers(beam, 13);
    FillOutlinePath(g, pen, beamBrush.Get(), &path);
    Line(g, pen, v + w / 50, u + H / 30, v + w - w / 60, u + H / 30);
    Line(g, pen, v, u + H / 3 - H / 30, v + w, u + H / 3 - H / 30);
  }
  // 3. The main scale: fourteen divisions, the long ones numbered.
  if (!g_bDragFeedback) {
    CScaleText text(this, pEngine);
    // The ticks' feet lie lower than the top of the vernier plate, so the plate drawn in step 6
    // must come later to cover them.
    const int base = u + H / 3 - H / 90 - H / 30;
    for (int i = 1; i <= 14; ++i) {
      const int x = L + i * (W / 15);
      // The long ticks are i = 1, 6 and 11, and i / 5 gives 0, 1 and 2 there, which numbers them
      // 10, 15 and 20.
      const bool bLong = (i + 4) % 5 == 0;
      Line(g, pen, x, base, x, base - (bLong ? H / 30 + H / 60 : H / 30));
      if (bLong) text.Draw(g, 10 + 5 * (i / 5), x, base - 2 * (H / 30), Gdiplus::StringAlignmentFar);
    }
  }
  // 4. The slider's top.
  const int N = L + W / 3, M = T + H / 14;
  Box(g, pen, first, N, M, N + W / 2, M + H / 8);
  Line(g, pen, N, M + (H / 8) / 4, N + W / 2, M + (H / 8) / 4);
  // 5. The thumb grip.
  {
    // O is the plate's right end less a twentieth of its width, and P is the plate's lower edge.
    // The curve hangs from that edge, which also closes it at the top.
    const int O = L + W / 6 + 19 * W / 30 - (19 * W / 30) / 20, P = T + H / 8 + H / 3 + H / 14;
    Gdiplus::GraphicsPath path;
    path.AddBezier(O, P, O, P + (H / 8) / 4, O - W / 20, P + (H / 8) / 4, O - W / 20, P);
    FillOutlinePath(g, pen, first, &path);
  }
  // 6. The vernier plate.
  const int Rv = L + W / 6, Sv = T + H / 14 + H / 3, nPlate = 19 * W / 30;
  Box(g, pen, first, Rv, Sv, Rv + nPlate, Sv + H / 8);
  Line(g, pen, Rv, Sv + 3 * (H / 8) / 4, Rv + nPlate, Sv + 3 * (H / 8) / 4);
  // 7. The vernier scale: ten divisions of nine tenths of the main one, centred on the plate.
  if (!g_bDragFeedback) {
    CScaleText text(this, pEngine);
    // With W = 540 a main division is 36, so gap is 324 / 10 = 32. Ten gaps take 320 of the
    // plate's 342 pixels, leaving 11 at each side.
    const int gap = (W / 15) * 9 / 10, x0 = Rv + (nPlate - 10 * gap) / 2;
    for (int i = 0; i <= 10; ++i) {
      const int x = x0 + i * gap;
      // The ticks 0, 5 and 10 are long and carry their own index as the number, set directly below
      // them.
      const bool bLong = i % 5 == 0;
      Line(g, pen, x, Sv, x, Sv + (bLong ? (H / 8) / 3 : (H / 8) / 4));
      if (bLong) text.Draw(g, i, x, Sv + (H / 8) / 3, Gdiplus::StringAlignmentNear);
    }
  }
  // 8. The lower jaw.
  {
    // The jaw starts at the plate's lower left corner. V is the height left below the plate, so
    // the tip at Y0 + V ends exactly on the frame's lower edge.
    const int X0 = L + W / 6, Y0 = T + H / 8 + H / 3 + H / 14, V = H - (H / 8 + H / 3 + H / 14), U = 2 * nPlate / 5;
    const POINT jaw[10] = {{X0, Y0},
                           {X0, Y0 + 5 * V / 12},
                           {X0 - U / 9, Y0 + 5 * V / 12 + V / 12},
                           {X0 - U / 9, Y0 + V / 24 + 2 * (5 * V / 12) + V / 12},
                           {X0, Y0 + V},
                           {X0 + U / 3, Y0 + V - V / 24},
                           {X0 + U / 3 + U / 6, Y0 + V - V / 12 - V / 24},
                           {X0 + U - U / 3, Y0 + V - 2 * V / 12},
                           {X0 + U - U / 3, Y0 + 2 * (5 * V) / 12},
                           {X0 + U, Y0}};
    MechanicsFillOutline(g, pen, first, jaw, 10);
  }
}
