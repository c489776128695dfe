/*
 * Shared helpers for symbols whose property sheet has a line page and a rotation page, with a
 * check for stored points and the drawing of a triangular head.
 */
#include "objects/physics/framesymbol.h"

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "platform/core/file.h"

// Either array may be null to skip it; the count is returned regardless.
int FrameSymbolPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) {
    ppPages[FRAME_SYMBOL_PAGE_LINE] = CRuntimeClass::FromName("CPropertyLine");
    ppPages[FRAME_SYMBOL_PAGE_ROTATE] = CRuntimeClass::FromName("CPropertyRotate");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[FRAME_SYMBOL_PAGE_LINE] = IDS_PROPERTY_PAGE_LINE;
    pCaptionIds[FRAME_SYMBOL_PAGE_ROTATE] = IDS_PROPERTY_PAGE_ROTATE;
  }
  return 2;
}

// The qualified calls bypass virtual dispatch, so an override of GetPropertyData can call this
// without recursing into itself.
void FrameSymbolToPage(CGeometryObject& o, int nPage, void* pPage) {
  if (nPage == FRAME_SYMBOL_PAGE_LINE) o.CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPage == FRAME_SYMBOL_PAGE_ROTATE) o.CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
}

int FrameSymbolFromPage(CGeometryObject& o, int nPage, void* pPage) {
  if (nPage == FRAME_SYMBOL_PAGE_LINE) return o.CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPage == FRAME_SYMBOL_PAGE_ROTATE) return o.CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  return 1;
}

// Works only once the points are loaded; it throws when there are too few.
void RequireStoredPoints(const CGeometryObject& o, int nPoints) {
  if (o.GetPointCount() < nPoints) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

// Reads exactly three points. The pen serves only the drag outline; otherwise the fill takes the
// line's display colour.
void FillSymbolHead(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const CGeometryObject& o, const POINT* pHead) {
  Gdiplus::Point pts[3];
  for (int i = 0; i < 3; ++i) pts[i] = Gdiplus::Point(pHead[i].x, pHead[i].y);
  if (g_bDragFeedback) {
    g->DrawPolygon(pen, pts, 3);
    return;
  }
  Gdiplus::SolidBrush brush(Gdiplus::Color(o.GetDisplayLineColor()));
  g->FillPolygon(&brush, pts, 3);
}
