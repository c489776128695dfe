/*
 * Draws black strokes, grey-filled shapes and text through GDI calls on a device context that the
 * caller owns and has already mapped. Coordinates stay in doubles until the call, where they are
 * rounded to whole logical units. Straight lines, arcs, dial ticks and springs all end as
 * polylines in Lines. Width and Fill swap the object's own pen and brush into the context for the
 * strokes that follow. The destructor puts the original ones back, so the sketch must end before
 * the context is closed or deleted.
 */
#include "tools/physicspictures/sketch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/mathconst.h"
#include "platform/gdi/text.h"

namespace {

// The result is still in logical units, 12.5 becoming 13; the context's mapping does the scaling
// to pixels.
POINT SketchToDevice(double x, double y) { return POINT{(LONG)std::lround(x), (LONG)std::lround(y)}; }

std::vector<POINT> SketchToDevice(const std::vector<SketchPoint>& pts) {
  std::vector<POINT> out;
  out.reserve(pts.size());
  for (const SketchPoint& p : pts) out.push_back(SketchToDevice(p.x, p.y));
  return out;
}

}  // namespace

CSketch::CSketch(HDC hdc) : m_hdc(hdc) {
  // Keeps text from painting a background box over strokes already drawn.
  SetBkMode(m_hdc, TRANSPARENT);
  SetTextColor(m_hdc, RGB(0, 0, 0));
  m_hOldBrush = SelectObject(m_hdc, GetStockObject(NULL_BRUSH));
  SelectPen();
}

CSketch::~CSketch() {
  // The originals go back first, because GDI does not delete a pen or brush properly while it is
  // selected.
  SelectObject(m_hdc, m_hOldPen);
  SelectObject(m_hdc, m_hOldBrush);
  if (m_hPen != nullptr) DeleteObject(m_hPen);
  if (m_hBrush != nullptr) DeleteObject(m_hBrush);
}

void CSketch::SelectPen() {
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  // A geometric pen has its width in logical units, so strokes scale with the mapping.
  HPEN hPen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, (DWORD)std::lround(m_width), &lb,
                           0, nullptr);
  HGDIOBJ hOld = SelectObject(m_hdc, hPen);
  // Only the first call sees the context's own pen; later calls get back the sketch's previous
  // one, which is deleted below.
  if (m_hOldPen == nullptr) m_hOldPen = hOld;
  if (m_hPen != nullptr) DeleteObject(m_hPen);
  m_hPen = hPen;
}

void CSketch::Width(double w) {
  if (w == m_width) return;
  m_width = w;
  SelectPen();
}

void CSketch::Fill(int nGrey) {
  HBRUSH hBrush = nGrey < 0 ? nullptr : CreateSolidBrush(RGB(nGrey, nGrey, nGrey));
  SelectObject(m_hdc, hBrush != nullptr ? (HGDIOBJ)hBrush : GetStockObject(NULL_BRUSH));
  if (m_hBrush != nullptr) DeleteObject(m_hBrush);
  m_hBrush = hBrush;
}

void CSketch::Line(double x1, double y1, double x2, double y2) { Lines({{x1, y1}, {x2, y2}}); }

void CSketch::Lines(const std::vector<SketchPoint>& pts) {
  const std::vector<POINT> p = SketchToDevice(pts);
  Polyline(m_hdc, p.data(), (int)p.size());
}

void CSketch::Shape(const std::vector<SketchPoint>& pts) {
  const std::vector<POINT> p = SketchToDevice(pts);
  Polygon(m_hdc, p.data(), (int)p.size());
}

void CSketch::Rect(double l, double t, double r, double b) {
  Rectangle(m_hdc, (int)std::lround(l), (int)std::lround(t), (int)std::lround(r), (int)std::lround(b));
}

void CSketch::Round(double l, double t, double r, double b, double radius) {
  // RoundRect takes the full width and height of the corner ellipse, so a radius of 2.5 passes 5.
  const int d = (int)std::lround(2 * radius);
  RoundRect(m_hdc, (int)std::lround(l), (int)std::lround(t), (int)std::lround(r), (int)std::lround(b), d, d);
}

void CSketch::Oval(double cx, double cy, double rx, double ry) {
  Ellipse(m_hdc, (int)std::lround(cx - rx), (int)std::lround(cy - ry), (int)std::lround(cx + rx),
          (int)std::lround(cy + ry));
}

SketchPoint CSketch::Polar(double cx, double cy, double r, double deg) {
  const double a = deg * kPi / 180;
  // The sine is subtracted because y points down: radius 50 at 90 degrees about (100, 100) gives
  // (100, 50).
  return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

void CSketch::Arc(double cx, double cy, double rx, double ry, double a0, double a1) {
  // Steps are at most 6 degrees: a quarter circle gets 16 points, 15 steps. The minimum of 2 keeps
  // n - 1 from being zero when both angles are equal.
  const int n = std::max(2, (int)std::ceil(std::fabs(a1 - a0) / 6) + 1);
  std::vector<SketchPoint> pts;
  for (int i = 0; i < n; ++i) {
    const double a = (a0 + (a1 - a0) * i / (n - 1)) * kPi / 180;
    pts.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  Lines(pts);
}

void CSketch::Curve(const std::vector<SketchPoint>& pts) {
  const std::vector<POINT> p = SketchToDevice(pts);
  PolyBezier(m_hdc, p.data(), (DWORD)p.size());
}

void CSketch::Text(double x, double y, const char* psz, double height, bool bBold) {
  // A negative height asks for the character height, without the internal leading.
  HFONT hFont =
      CreateFontA(-(int)std::lround(height), 0, 0, 0, bBold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Times New Roman");
  HGDIOBJ hOld = SelectObject(m_hdc, hFont);
  SetTextAlign(m_hdc, TA_CENTER | TA_TOP);
  const POINT at = SketchToDevice(x, y);
  TextOutA(m_hdc, at.x, at.y, psz, (int)strlen(psz));
  SelectObject(m_hdc, hOld);
  DeleteObject(hFont);
}

void CSketch::DialTicks(double cx, double cy, double r, double a0, double a1, int n, double len, int nLong) {
  // n must be at least 1, as it divides. From 180 to 0 with n = 10 and nLong = 5, ticks stand 18
  // degrees apart, the long ones at 180, 90 and 0.
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    const double l = (nLong > 0 && i % nLong == 0) ? 2 * len : len;
    const SketchPoint p = Polar(cx, cy, r, a), q = Polar(cx, cy, r - l, a);
    Line(p.x, p.y, q.x, q.y);
  }
}

void CSketch::Spring(double x1, double y1, double x2, double y2, int n, double half) {
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // The normal to the axis, scaled to the half-width; the ends must differ, since their distance
  // divides.
  const double nx = -dy / len * half, ny = dx / len * half;
  std::vector<SketchPoint> pts{{x1, y1}};
  for (int i = 0; i < 2 * n; ++i) {
    // Each turn gives two corners on opposite sides, midway in equal slices: n = 2 puts them at
    // 1/8, 3/8, 5/8 and 7/8 of the length.
    const double t = (i + 0.5) / (2 * n);
    const double s = (i % 2 == 0) ? 1 : -1;
    pts.push_back({x1 + dx * t + s * nx, y1 + dy * t + s * ny});
  }
  pts.push_back({x2, y2});
  Lines(pts);
}
