#include "objects/physics/mechanics.h"

#include <vector>

#include "model/chunk.h"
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
  if (pBrush != nullptr) g->FillPolygon(pBrush, a.data(), nCount);
  if (pPen != nullptr) g->DrawPolygon(pPen, a.data(), nCount);
}
