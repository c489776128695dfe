// The eraser over freehand curves: while the eraser drags (drag handle
// DRAG_HANDLE_CURVE_ERASER), every move wipes out the points of the floating freehand curves
// that lie under it. The record it keeps (g_CurveEraserRecord, objects/shapes/curve.h) holds a
// row for each curve it has passed over, the curve's canvas points in drawing order with the
// wiped ones set to CURVE_ERASED; the curves draw what is left of them from it.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/mouse_internal.h"
#include "model/columnarea.h"
#include "objects/shapes/curve.h"

namespace mouse_detail {

namespace {

// Half the side of the eraser's square, in canvas pixels.
constexpr int kEraserHalf = 6;

// The curve's stored points in canvas pixels, in drawing order.
std::vector<POINT> CanvasStroke(const CDrawObject_Basic_Curve& curve) {
  const int n = std::min<int>(curve.GetPointCount(), GEOMETRY_MAX_POINTS);
  std::vector<POINT> dev(n), ordered(n);
  CRect rc;
  curve.GetRect(rc);
  for (int i = 0; i < n; ++i)
    dev[i] = curve.DocToCanvasPoint(curve.m_pPoints[i].x + rc.left, curve.m_pPoints[i].y + rc.top);
  ordered.resize(curve.GetStrokeOrder(dev.data(), ordered.data()));
  return ordered;
}

void EraseFrom(CDrawObject_Basic_Curve* pCurve, CPoint c, BOOL* pChanged) {
  if (pCurve == nullptr || !pCurve->HasDefinedPoints() || pCurve->GetPointCount() < 2) return;
  auto it = std::find_if(g_CurveEraserRecord.begin(), g_CurveEraserRecord.end(),
                         [&](const tagCurveEraserRow& r) { return r.m_pCurve == pCurve; });
  std::vector<POINT> stroke;
  std::vector<POINT>* pPoints = it != g_CurveEraserRecord.end() ? &it->m_arrPoints : nullptr;
  if (pPoints == nullptr) {
    stroke = CanvasStroke(*pCurve);
    pPoints = &stroke;
  }
  BOOL bHit = FALSE;
  for (POINT& p : *pPoints) {
    if (p.x == CURVE_ERASED || p.y == CURVE_ERASED) continue;
    if (std::abs(p.x - c.x) > kEraserHalf || std::abs(p.y - c.y) > kEraserHalf) continue;
    p.x = p.y = CURVE_ERASED;
    bHit = TRUE;
  }
  if (!bHit) return;
  *pChanged = TRUE;
  if (pPoints == &stroke) g_CurveEraserRecord.push_back(tagCurveEraserRow{pCurve, std::move(stroke)});
}

}  // namespace

BOOL TrackCurveEraser(CColumnPaibanArea& body, CPoint c) {
  BOOL bChanged = FALSE;
  const CObArray* kLists[4] = {&body.m_arrFrontObjects, &body.m_arrBehindObjects, &body.m_arrWrapObjects,
                               &body.m_arrObjects};
  for (const CObArray* pList : kLists) {
    for (int i = 0; i < pList->GetSize(); ++i)
      EraseFrom(dynamic_cast<CDrawObject_Basic_Curve*>(pList->GetAt(i)), c, &bChanged);
  }
  return bChanged;
}

}  // namespace mouse_detail
