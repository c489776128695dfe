// The hatched polygon through points.
#include "objects/constructions/pointfill.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "objects/shapes/point.h"
#include "platform/gdi/gdiplus.h"

// Fills a polygon whose corners are read afresh from its parents at each use. Vertices gathers
// them in parent order, and drawing, hit testing and bounds each choose which parents and which
// positions, stored or working, it reads. Recompute only sets the style and refits the rectangle,
// so the drawn shape does not depend on it. Corners are in document coordinates until drawing or
// hit testing turns them into canvas pixels.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_PointN_Fill, CGeometryObject)

namespace {

// The dash code that draws no line, and the light upward diagonal hatch.
constexpr DWORD kNoOutlineDash = 5;
constexpr BYTE kLightUpwardDiagonalHatch = 19;

}  // namespace

CDrawObject_Geometry_PointN_Fill::CDrawObject_Geometry_PointN_Fill() : CGeometryObject(0, 0, 0) {}

int CDrawObject_Geometry_PointN_Fill::GetObjectType() const { return ObjectTypeId::Geometry_PointN_Fill; }

std::vector<POINT> CDrawObject_Geometry_PointN_Fill::Vertices(bool bPointsOnly, bool bWorking) const {
  std::vector<POINT> v;
  // The limit counts parents, not corners found, so a skipped parent still uses up one place.
  const int n = std::min<int>(GetParentCount(), GEOMETRY_MAX_POINTS);
  for (int i = 0; i < n; ++i) {
    const CGeometryObject* p = GetParent(i);
    if (p == nullptr || (bPointsOnly && dynamic_cast<const CDrawObject_Basic_Point*>(p) == nullptr)) continue;
    POINT pt;
    // Working positions are chosen parent by parent: one without working points gives its stored
    // position even when bWorking is set, so a drag that moves some of the points still yields a
    // full polygon.
    if (GetParentPoint(p, 0, bWorking && p->m_pWorkPoints != nullptr, &pt)) v.push_back(pt);
  }
  return v;
}

void CDrawObject_Geometry_PointN_Fill::Recompute() {
  // The style is set before the early return, so a fill with no corners still gets its hatch.
  m_LineStyle.m_nDash = kNoOutlineDash;
  m_FillStyle.m_nKind = FILL_KIND_HATCH;
  m_FillStyle.m_nHatch = kLightUpwardDiagonalHatch;
  const std::vector<POINT> v = Vertices(false, false);
  if (v.empty()) return;
  const CRect box = BoundsOfPoints(v.data(), (int)v.size());
  m_nWidth = box.Width();
  m_nHeight = box.Height();
  AnchorInParentFrame(this, CGeometryConstruction::SourceOf(this, 0), box.left, box.top);
}

void CDrawObject_Geometry_PointN_Fill::DrawPolygon(Gdiplus::Graphics* pGraphics) const {
  const std::vector<POINT> v = Vertices(true, false);
  // Fewer than three corners enclose no area, so nothing is drawn.
  if (pGraphics == nullptr || v.size() < 3) return;
  std::vector<Gdiplus::Point> pts;
  pts.reserve(v.size());
  for (const POINT& p : v) {
    const CPoint d = DocToCanvasPoint(p.x, p.y);
    pts.emplace_back(d.x, d.y);
  }
  // In alternate mode, edges that cross can leave gaps: a five-pointed star drawn in one stroke
  // keeps an empty core.
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr)
    pGraphics->FillPolygon(brush.Get(), pts.data(), (INT)pts.size(), Gdiplus::FillModeAlternate);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawPolygon(pen.Get(), pts.data(), (INT)pts.size());
}

void CDrawObject_Geometry_PointN_Fill::Render(Gdiplus::Graphics* pGraphics) { DrawPolygon(pGraphics); }

void CDrawObject_Geometry_PointN_Fill::Draw(Gdiplus::Graphics* pGraphics, UINT) { DrawPolygon(pGraphics); }

BOOL CDrawObject_Geometry_PointN_Fill::HitTest(int x, int y) const {
  const std::vector<POINT> v = Vertices(false, false);
  if (v.size() < 3) return FALSE;
  std::vector<Gdiplus::Point> pts;
  pts.reserve(v.size());
  for (const POINT& p : v) {
    const CPoint d = DocToCanvasPoint(p.x, p.y);
    pts.emplace_back(d.x, d.y);
  }
  Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
  path.AddPolygon(pts.data(), (INT)pts.size());
  return path.IsVisible(x, y) ? TRUE : FALSE;
}

int CDrawObject_Geometry_PointN_Fill::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->RemoveAll();
  return 0;
}

CRect& CDrawObject_Geometry_PointN_Fill::GetOutlineBounds(CRect& rc) const {
  const std::vector<POINT> v = Vertices(true, true);
  rc = BoundsOfPoints(v.data(), (int)v.size());
  return rc;
}
