/*
 * Turns apparatus shapes given as integer points and boxes into GDI+ strokes, fills and path
 * segments, and into GDI regions. Stroking goes through CApparatusPen, which borrows a graphics
 * and a pen and tests both before drawing; the fill functions test their graphics and brush the
 * same way. The path helpers append to a path of the caller, who can then stroke it, fill it or
 * combine it into a region. The combining helpers build a temporary region from the shape and
 * merge it into the caller's region, which is first created empty when it has no handle.
 */
#include "objects/chemistry/apparatusdraw.h"

namespace {

std::vector<Gdiplus::Point> ApparatusPoints(const std::vector<POINT>& points) {
  std::vector<Gdiplus::Point> out;
  out.reserve(points.size());
  for (const POINT& p : points) out.emplace_back((INT)p.x, (INT)p.y);
  return out;
}

// CombineRgn needs an existing region as destination and source, so a CRgn without a handle gets
// an empty one here. A region that already exists keeps its contents.
void ApparatusEnsureRgn(CRgn* pRgn) {
  if (pRgn->GetSafeHandle() == nullptr) pRgn->CreateRectRgn(0, 0, 0, 0);
}

}  // namespace

void CApparatusPen::Line(int x1, int y1, int x2, int y2) const {
  if (IsValid()) m_pGraphics->DrawLine(m_pPen, x1, y1, x2, y2);
}

void CApparatusPen::Lines(std::initializer_list<POINT> points) const { Lines(std::vector<POINT>(points)); }

void CApparatusPen::Lines(const std::vector<POINT>& points) const {
  if (!IsValid() || points.size() < 2) return;
  const std::vector<Gdiplus::Point> pts = ApparatusPoints(points);
  m_pGraphics->DrawLines(m_pPen, pts.data(), (INT)pts.size());
}

void CApparatusPen::Polygon(const std::vector<POINT>& points) const {
  if (!IsValid() || points.size() < 2) return;
  const std::vector<Gdiplus::Point> pts = ApparatusPoints(points);
  m_pGraphics->DrawPolygon(m_pPen, pts.data(), (INT)pts.size());
}

void CApparatusPen::Arc(int x, int y, int w, int h, float fStart, float fSweep) const {
  if (IsValid() && w > 0 && h > 0) m_pGraphics->DrawArc(m_pPen, x, y, w, h, fStart, fSweep);
}

void CApparatusPen::Ellipse(int x, int y, int w, int h) const {
  if (IsValid() && w > 0 && h > 0) m_pGraphics->DrawEllipse(m_pPen, x, y, w, h);
}

void CApparatusPen::Bezier(POINT a, POINT b, POINT c, POINT d) const {
  if (IsValid())
    m_pGraphics->DrawBezier(m_pPen, Gdiplus::Point(a.x, a.y), Gdiplus::Point(b.x, b.y), Gdiplus::Point(c.x, c.y),
                            Gdiplus::Point(d.x, d.y));
}

void CApparatusPen::Path(const Gdiplus::GraphicsPath& path) const {
  if (IsValid()) m_pGraphics->DrawPath(m_pPen, &path);
}

void ApparatusFillPolygon(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, const std::vector<POINT>& points) {
  // A fill needs an area and so at least three points, while the outline in CApparatusPen::Polygon
  // accepts two.
  if (pGraphics == nullptr || pBrush == nullptr || points.size() < 3) return;
  const std::vector<Gdiplus::Point> pts = ApparatusPoints(points);
  // Winding mode matches the WINDING of ApparatusPolygonRgn, so a self-overlapping outline covers
  // the same area when it is painted and when it is a region.
  pGraphics->FillPolygon(pBrush, pts.data(), (INT)pts.size(), Gdiplus::FillModeWinding);
}

void ApparatusFillPath(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, const Gdiplus::GraphicsPath& path) {
  if (pGraphics != nullptr && pBrush != nullptr) pGraphics->FillPath(pBrush, &path);
}

void ApparatusFillEllipse(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, int x, int y, int w, int h) {
  if (pGraphics != nullptr && pBrush != nullptr && w > 0 && h > 0) pGraphics->FillEllipse(pBrush, x, y, w, h);
}

void ApparatusPolygon(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, Gdiplus::Pen* pPen,
                      const std::vector<POINT>& points) {
  // The fill goes first, or it would cover the inner half of the stroke. The two calls check their
  // own arguments, so a null brush still leaves the outline drawn.
  ApparatusFillPolygon(pGraphics, pBrush, points);
  CApparatusPen(pGraphics, pPen).Polygon(points);
}

void ApparatusRect(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, Gdiplus::Pen* pPen, int x, int y, int w,
                   int h) {
  if (pGraphics == nullptr || w <= 0 || h <= 0) return;
  if (pBrush != nullptr) pGraphics->FillRectangle(pBrush, x, y, w, h);
  if (pPen != nullptr) pGraphics->DrawRectangle(pPen, x, y, w, h);
}

void ApparatusAddBezier(Gdiplus::GraphicsPath& path, POINT a, POINT b, POINT c, POINT d) {
  path.AddBezier((Gdiplus::REAL)a.x, (Gdiplus::REAL)a.y, (Gdiplus::REAL)b.x, (Gdiplus::REAL)b.y, (Gdiplus::REAL)c.x,
                 (Gdiplus::REAL)c.y, (Gdiplus::REAL)d.x, (Gdiplus::REAL)d.y);
}

void ApparatusAddBeziers(Gdiplus::GraphicsPath& path, std::initializer_list<POINT> points) {
  if (points.size() < 4) return;
  std::vector<Gdiplus::PointF> pts;
  pts.reserve(points.size());
  for (const POINT& p : points) pts.emplace_back((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y);
  // GDI+ takes a start point plus a multiple of three, so surplus points at the end are cut: 9
  // points give 1 + 8 / 3 * 3 = 7, which is two segments.
  path.AddBeziers(pts.data(), (INT)(1 + (pts.size() - 1) / 3 * 3));
}

void ApparatusAddArc(Gdiplus::GraphicsPath& path, int x, int y, int w, int h, float fStart, float fSweep) {
  if (w > 0 && h > 0)
    path.AddArc((Gdiplus::REAL)x, (Gdiplus::REAL)y, (Gdiplus::REAL)w, (Gdiplus::REAL)h, fStart, fSweep);
}

void ApparatusPolygonRgn(CRgn* pRgn, const std::vector<POINT>& points) {
  if (pRgn == nullptr) return;
  // The old handle is released first because a CRgn must be empty before it is given a new region.
  pRgn->DeleteObject();
  if (points.size() < 3)
    pRgn->CreateRectRgn(0, 0, 0, 0);
  else
    pRgn->CreatePolygonRgn(points.data(), (int)points.size(), WINDING);
}

void ApparatusCombinePolygon(CRgn* pRgn, const std::vector<POINT>& points, int nMode) {
  if (pRgn == nullptr) return;
  ApparatusEnsureRgn(pRgn);
  CRgn other;
  // Fewer than three points make the second region empty: RGN_OR and RGN_DIFF then change nothing,
  // but RGN_AND empties pRgn.
  ApparatusPolygonRgn(&other, points);
  pRgn->CombineRgn(pRgn, &other, nMode);
}

void ApparatusCombineEllipse(CRgn* pRgn, int l, int t, int r, int b, int nMode) {
  if (pRgn == nullptr) return;
  ApparatusEnsureRgn(pRgn);
  // An ellipse without extent leaves pRgn as it was in every mode, RGN_AND included.
  if (r <= l || b <= t) return;
  CRgn other;
  other.CreateEllipticRgn(l, t, r, b);
  pRgn->CombineRgn(pRgn, &other, nMode);
}

void ApparatusCombineRect(CRgn* pRgn, int l, int t, int r, int b, int nMode) {
  if (pRgn == nullptr) return;
  ApparatusEnsureRgn(pRgn);
  CRgn other;
  other.CreateRectRgn(l, t, r, b);
  pRgn->CombineRgn(pRgn, &other, nMode);
}

void ApparatusCombinePath(CRgn* pRgn, const Gdiplus::GraphicsPath& path, int nMode) {
  if (pRgn == nullptr) return;
  ApparatusEnsureRgn(pRgn);
  // GetHRGN hands over a GDI handle that the caller must delete; attaching it to a CRgn leaves
  // that to the destructor. Without a handle pRgn stays unchanged.
  Gdiplus::Region region(&path);
  CRgn other;
  if (HRGN h = region.GetHRGN(nullptr))
    other.Attach(h);
  else
    return;
  pRgn->CombineRgn(pRgn, &other, nMode);
}

void ApparatusCutCorner(CRgn* pRgn, int l, int t, int r, int b, int el, int et, int er, int eb) {
  if (pRgn == nullptr || r <= l || b <= t) return;
  CRgn corner;
  corner.CreateRectRgn(l, t, r, b);
  // What remains of the rectangle is the sliver outside the curve. For a rectangle (2300,
  // 0)-(2500, 200) and an ellipse (2100, 0)-(2500, 400), that is the tip at the upper right beyond
  // the quarter circle.
  ApparatusCombineEllipse(&corner, el, et, er, eb, RGN_DIFF);
  ApparatusEnsureRgn(pRgn);
  pRgn->CombineRgn(pRgn, &corner, RGN_DIFF);
}
