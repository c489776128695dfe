/*
 * Supplies free helpers that physics objects call for their property pages, one extra line-style
 * chunk, polygon pictures and hit tests. Styles go out through the ToPage functions and come back
 * through the FromPage ones. No function keeps state between calls; each works on what its caller
 * passes in.
 */
#include "objects/physics/mechanics.h"

#include <vector>

#include "model/chunk.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

int MechanicsPages(CRuntimeClass** ppPages, UINT* pCaptionIds, const char* const* ppNames, const UINT* pIds,
                   int nCount) {
  for (int i = 0; i < nCount; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(ppNames[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = pIds[i];
  }
  return nCount;
}

void MechanicsSaveSecondLine(CFile* pFile, const tagLineStyle& style) {
  // A default style leaves no chunk behind, so an object that meets no tag 2700 while loading must
  // already hold the default style.
  if (style.IsEqual(tagLineStyle())) return;
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MECHANICS_CHUNK_SECOND_LINE, 0);
  style.Write(pFile);
  chunk.EndChunk();
}

int MechanicsLoadSecondLine(CFile* pFile, WORD nTag, tagLineStyle* pStyle) {
  if (nTag != MECHANICS_CHUNK_SECOND_LINE) return 0;
  pStyle->Read(pFile);
  return 1;
}

void MechanicsLineToPage(const tagLineStyle& style, void* pPage) {
  if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = style;
}

void MechanicsLineFromPage(tagLineStyle* pStyle, void* pPage) {
  if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) *pStyle = p->m_LineStyle;
}

void MechanicsFillToPage(const tagFillStyle& style, void* pPage) {
  if (CFillPageRecord* p = PropertyPageRecord<CFillPageRecord>(pPage)) p->m_FillStyle = style;
}

void MechanicsFillFromPage(tagFillStyle* pStyle, void* pPage) {
  if (CFillPageRecord* p = PropertyPageRecord<CFillPageRecord>(pPage)) *pStyle = p->m_FillStyle;
}

void MechanicsFillOutline(Gdiplus::Graphics* g, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, const POINT* p,
                          int nCount) {
  std::vector<Gdiplus::Point> a((size_t)nCount);
  for (int i = 0; i < nCount; ++i) a[(size_t)i] = Gdiplus::Point(p[i].x, p[i].y);
  // The fill goes first; drawn second, it would cover the inner half of the outline.
  if (pBrush != nullptr) g->FillPolygon(pBrush, a.data(), nCount);
  if (pPen != nullptr) g->DrawPolygon(pPen, a.data(), nCount);
}

BOOL MechanicsSegmentFrame(const CGeometryObject* o, int x, int y, double* pX, double* pY, double* pLength) {
  if (!o->HasDefinedPoints() || o->GetPointCount() < 2) return FALSE;
  CRect rc;
  o->GetRect(rc);
  // Object points are relative to the top left of the bounds, so that corner is added before the
  // conversion.
  const CPoint a = o->DocToCanvasPoint(o->m_pPoints[0].x + rc.left, o->m_pPoints[0].y + rc.top);
  const CPoint b = o->DocToCanvasPoint(o->m_pPoints[1].x + rc.left, o->m_pPoints[1].y + rc.top);
  const double angle = AngleOfLine(a.x, a.y, b.x, b.y);
  // The negated angle lays the segment on the x axis, with point 1 at (length, 0).
  const POINT q = RotatePoint(x, y, a.x, a.y, -angle);
  *pX = (double)q.x - a.x;
  *pY = (double)q.y - a.y;
  *pLength = Distance(a.x, a.y, b.x, b.y);
  return TRUE;
}

BOOL MechanicsInEllipse(double x, double y, double l, double t, double r, double b) {
  const double rx = (r - l) / 2, ry = (b - t) / 2;
  // An empty or reversed rectangle leaves before the divisions; the negated tests also refuse NaN.
  if (!(rx > 0) || !(ry > 0)) return FALSE;
  const double u = (x - (l + r) / 2) / rx, v = (y - (t + b) / 2) / ry;
  // In the rectangle from (0, 0) to (10, 4), point (5, 4) gives u = 0 and v = 1, so the rim counts
  // as inside.
  return u * u + v * v <= 1.0;
}
