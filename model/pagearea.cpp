// CPagePaibanArea: page ends and slide settings, their persistence (chunks 1022 and 2201),
// the pages of lines and points, anchoring floating objects within a page, and drawing the
// lines of the visible pages.
#include "model/pagearea.h"

#include <algorithm>

#include "model/areadraw.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "platform/core/exceptions.h"

IMPLEMENT_DYNCREATE(CPagePaibanArea, CParaPaibanArea)

namespace {

// The start line for LayoutLines that lays out the whole area without touching the parent
// area (which may still be loading).
constexpr int PAGE_LAYOUT_WHOLE_AREA_ALONE = -1000001;

}  // namespace

CPagePaibanArea::CPagePaibanArea(CDrawObject* pParent) : CParaPaibanArea(pParent) {}

CPagePaibanArea::~CPagePaibanArea() {
  m_arrSlideInfo.RemoveAll();
  m_arrPageEnd.RemoveAll();
}

int CPagePaibanArea::GetObjectType() const { return PAGE_AREA_TYPE_ID; }

BOOL CPagePaibanArea::LimitsObjectSize() const { return TRUE; }

// ---- Engine services ----

CPagePaibanArea* CPagePaibanArea::GetEnginePageArea() const {
  CPaibanArea* pEngine = GetEngineArea();
  if (pEngine == nullptr || pEngine == this) return nullptr;
  return dynamic_cast<CPagePaibanArea*>(pEngine);
}

void CPagePaibanArea::GetDefaultSlideSetting(tagSlidePageInfo& info) const {
  if (const CPagePaibanArea* p = GetEnginePageArea()) {
    p->GetDefaultSlideSetting(info);
    return;
  }
  info = tagSlidePageInfo{};
}

void CPagePaibanArea::GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const {
  if (const CPagePaibanArea* p = GetEnginePageArea()) {
    p->GetPageGeometry(nWidth, nHeight, rcMargins);
    return;
  }
  nWidth = PAGE_DEFAULT_WIDTH;
  nHeight = PAGE_DEFAULT_HEIGHT;
  rcMargins.SetRect(PAGE_DEFAULT_SIDE_MARGIN, PAGE_DEFAULT_TOP_MARGIN, PAGE_DEFAULT_SIDE_MARGIN,
                    PAGE_DEFAULT_BOTTOM_MARGIN);
}

int CPagePaibanArea::FindOrAddParaDescr(const CParaDescr& descr) {
  if (CPagePaibanArea* p = GetEnginePageArea()) return p->FindOrAddParaDescr(descr);
  return 0;
}

BOOL CPagePaibanArea::GetLastMouseCanvasPoint(CPoint& pt) const {
  if (const CPagePaibanArea* p = GetEnginePageArea()) return p->GetLastMouseCanvasPoint(pt);
  return FALSE;
}

BOOL CPagePaibanArea::IsPageLocalDrawing() const {
  if (const CPagePaibanArea* p = GetEnginePageArea()) return p->IsPageLocalDrawing();
  if (g_pRenderClipRect != nullptr) return TRUE;
  const CDrawEngineServices* pServices = GetDrawEngineServices(FindHostEngine());
  return pServices != nullptr && pServices->IsPrinting();
}

int CPagePaibanArea::GetPageHeight() const {
  int nWidth = 0;
  int nHeight = 0;
  CRect rcMargins;
  GetPageGeometry(nWidth, nHeight, rcMargins);
  // A page setup without height would divide by zero below; A4 stands in for it.
  return nHeight > 0 ? nHeight : PAGE_DEFAULT_HEIGHT;
}

// ---- Pages ----

void CPagePaibanArea::AddPage(int nEndLine) {
  tagSlidePageInfo info;
  GetDefaultSlideSetting(info);
  m_arrPageEnd.Add(nEndLine);
  m_arrSlideInfo.Add(info);
}

int CPagePaibanArea::GetPageEnd(int nPage) const { return m_arrPageEnd[nPage]; }

void CPagePaibanArea::RemovePagesFrom(int nPage) {
  if (nPage < 0) nPage = 0;
  if (nPage < m_arrPageEnd.GetSize()) m_arrPageEnd.RemoveAt(nPage, m_arrPageEnd.GetSize() - nPage);
  if (nPage < m_arrSlideInfo.GetSize()) m_arrSlideInfo.RemoveAt(nPage, m_arrSlideInfo.GetSize() - nPage);
}

tagSlidePageInfo CPagePaibanArea::GetSlideSetting(int nPage) const {
  // A page the table has no setting for (a damaged or foreign file) follows the defaults.
  if (nPage < 0 || nPage >= m_arrSlideInfo.GetSize()) return tagSlidePageInfo{SLIDE_ADVANCE_DEFAULT, 0};
  return m_arrSlideInfo[nPage];
}

void CPagePaibanArea::SetSlideSetting(int nPage, const tagSlidePageInfo& info) { m_arrSlideInfo[nPage] = info; }

tagSlidePageInfo CPagePaibanArea::GetEffectiveSlideSetting(int nPage) const {
  const tagSlidePageInfo own = GetSlideSetting(nPage);
  if (own.nMode != SLIDE_ADVANCE_DEFAULT) return own;
  tagSlidePageInfo info;
  GetDefaultSlideSetting(info);
  return info;
}

int CPagePaibanArea::GetPageOfY(int y) const {
  const int nPage = y / GetPageHeight();
  return std::max(0, std::min(nPage, GetPageCount() - 1));
}

void CPagePaibanArea::GetPageLineRange(int nPage, int& nFirst, int& nEnd) const {
  nEnd = m_arrPageEnd[nPage];
  nFirst = nPage == 0 ? 0 : m_arrPageEnd[nPage - 1];
}

int CPagePaibanArea::GetPageOfLine(int nLine) const {
  CRect rc;
  GetRect(rc);
  const int y = rc.top + GetLineTop(nLine);
  const CPagePaibanArea* pPages = GetEnginePageArea();
  return (pPages != nullptr ? pPages : this)->GetPageOfY(y);
}

void CPagePaibanArea::AnchorObjectAt(int x, int y, CDrawObject* pObject) {
  if (pObject == nullptr) return;
  if (pObject->IsPageDecoration() && !pObject->IsInline()) {
    // A header or footer box belongs to the page, not to the text: it hangs on no line, so
    // that no line moved by an edit (a bigger title, a page break) takes it along.
    CRect rcArea;
    GetRect(rcArea);
    pObject->m_nAnchorLine = -1;
    pObject->m_x = x - rcArea.left;
    pObject->m_y = y - rcArea.top;
    pObject->LayoutChildren();
    return;
  }
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  const bool bHasParents = hooks.pfnGetParentCount != nullptr && hooks.pfnGetParent != nullptr &&
                           hooks.pfnGetParentCount(pObject) > 0;
  CDrawObject* pParent = bHasParents ? hooks.pfnGetParent(pObject, 0) : nullptr;
  int nAnchor = 0;
  if (pParent != nullptr) {
    nAnchor = pParent->m_nAnchorLine;
  } else {
    const CPagePaibanArea* pPages = GetEnginePageArea();
    int nPage = (pPages != nullptr ? pPages : this)->GetPageOfY(y);
    nPage = std::max(0, std::min(nPage, GetPageCount() - 1));
    const int nLines = GetLineCount();
    int nFirst = 0;
    int nEnd = nLines;
    if (GetPageCount() > 0) GetPageLineRange(nPage, nFirst, nEnd);
    nEnd = std::min(nEnd, nLines);
    nFirst = std::max(0, std::min(nFirst, nEnd - 1));
    CRect rcArea;
    GetRect(rcArea);
    const int yInArea = y - rcArea.top;
    nAnchor = std::max(nEnd - 1, 0);
    for (int i = nFirst; i < nEnd; ++i) {
      if (GetLineTop(i) + GetLineHeight(i) > yInArea) {
        nAnchor = i;
        break;
      }
    }
  }
  CRect rcLine;
  GetLineRect(nAnchor, rcLine);
  pObject->m_nAnchorLine = nAnchor;
  pObject->m_x = pObject->IsInline() ? x - rcLine.left : x;
  pObject->m_y = y - rcLine.top;
  pObject->LayoutChildren();
}

// ---- Content operations ----

void CPagePaibanArea::CopyFrom(const CDrawObject* pSource) {
  CParaPaibanArea::CopyFrom(pSource);
  const CPagePaibanArea* pSrc = dynamic_cast<const CPagePaibanArea*>(pSource);
  if (pSrc == nullptr || pSrc == this) return;
  // The copied lines are laid out as the source's, so its pages describe them.
  m_arrPageEnd.Copy(pSrc->m_arrPageEnd);
  m_arrSlideInfo.RemoveAll();
  for (int i = 0; i < pSrc->m_arrSlideInfo.GetSize(); ++i) m_arrSlideInfo.Add(pSrc->m_arrSlideInfo[i]);
}

void CPagePaibanArea::ClearContent() {
  CParaPaibanArea::ClearContent();
  // One line is left: one page holds it. The first page keeps its slide setting.
  tagSlidePageInfo first;
  if (m_arrSlideInfo.GetSize() > 0)
    first = m_arrSlideInfo[0];
  else
    GetDefaultSlideSetting(first);
  m_arrPageEnd.RemoveAll();
  m_arrSlideInfo.RemoveAll();
  m_arrPageEnd.Add(GetLineCount());
  m_arrSlideInfo.Add(first);
}

BOOL CPagePaibanArea::InitAfterInsert(const int* pFontSize) {
  if (!CParaPaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  m_arrPageEnd.RemoveAll();
  m_arrSlideInfo.RemoveAll();
  AddPage(1);
  return TRUE;
}

// ---- Persistence ----

void CPagePaibanArea::Load(CFile* pFile) {
  // A loaded area (a document opened into the untitled one) keeps no page of its own.
  m_arrPageEnd.RemoveAll();
  m_arrSlideInfo.RemoveAll();
  CParaPaibanArea::Load(pFile);
}

int CPagePaibanArea::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (CParaPaibanArea::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  if (nTag == PAGE_CHUNK_PAGES) {
    const DWORD nPages = nLength / 4;
    for (DWORD i = 0; i < nPages; ++i) m_arrPageEnd.Add(CChunkReader::ReadI32(pFile));
    return 1;
  }
  if (nTag == PAGE_CHUNK_SLIDES) {
    if (nLength <= 1) return 1;
    const DWORD nSettings = nLength / 2;
    for (DWORD i = 0; i < nSettings; ++i) {
      tagSlidePageInfo info;
      info.nMode = CChunkReader::ReadU8(pFile);
      info.nDelay = CChunkReader::ReadU8(pFile);
      const int nIndex = static_cast<int>(i);
      while (m_arrSlideInfo.GetSize() <= nIndex) m_arrSlideInfo.Add(tagSlidePageInfo{0, 0});
      m_arrSlideInfo[nIndex] = info;
    }
    return 1;
  }
  return 0;
}

void CPagePaibanArea::SaveProperties(CFile* pFile) const {
  CParaPaibanArea::SaveProperties(pFile);
  const int nPages = GetPageCount();
  CChunkWriter chunk;
  if (nPages > 1 || (nPages == 1 && m_arrPageEnd[0] != 1)) {
    chunk.BeginChunk(pFile, PAGE_CHUNK_PAGES, static_cast<DWORD>(4 * nPages));
    for (int i = 0; i < nPages; ++i) CChunkWriter::WriteI32(pFile, m_arrPageEnd[i]);
    chunk.EndChunk();
  }
  // One setting per page; a page without one (only while a layout is half done) is written
  // with the document's default.
  tagSlidePageInfo fallback;
  GetDefaultSlideSetting(fallback);
  chunk.BeginChunk(pFile, PAGE_CHUNK_SLIDES, static_cast<DWORD>(2 * nPages));
  for (int i = 0; i < nPages; ++i) {
    const tagSlidePageInfo& info = i < m_arrSlideInfo.GetSize() ? m_arrSlideInfo[i] : fallback;
    CChunkWriter::WriteU8(pFile, info.nMode);
    CChunkWriter::WriteU8(pFile, info.nDelay);
  }
  chunk.EndChunk();
}

BOOL CPagePaibanArea::RepairLoadedTables() {
  const int nLines = GetLineCount();
  if (m_arrPageEnd.GetSize() == 0) m_arrPageEnd.Add(1);
  // The pages must cover the lines in order: ends that never fall, stay within the lines
  // and finish at the line count. Anything else cannot be drawn or paged through; the
  // layout rebuilds the pages from the text.
  BOOL bSound = TRUE;
  LONG nPrevious = 0;
  for (int i = 0; i < m_arrPageEnd.GetSize() && bSound; ++i) {
    if (m_arrPageEnd[i] < nPrevious || m_arrPageEnd[i] > nLines) bSound = FALSE;
    nPrevious = m_arrPageEnd[i];
  }
  if (nPrevious != nLines) bSound = FALSE;
  if (!bSound) {
    m_arrPageEnd.RemoveAll();
    m_arrPageEnd.Add(nLines);
  }
  // One slide setting per page: a shorter table takes the document's defaults for the
  // pages it lacks, a longer one loses the settings of pages that do not exist.
  tagSlidePageInfo fallback;
  GetDefaultSlideSetting(fallback);
  const int nPages = m_arrPageEnd.GetSize();
  if (m_arrSlideInfo.GetSize() > nPages) m_arrSlideInfo.RemoveAt(nPages, m_arrSlideInfo.GetSize() - nPages);
  while (m_arrSlideInfo.GetSize() < nPages) m_arrSlideInfo.Add(fallback);
  return !bSound;
}

void CPagePaibanArea::RebuildAfterLoad() {
  CParaPaibanArea::RebuildAfterLoad();
  if (!RepairLoadedTables()) return;
  LayoutLines(PAGE_LAYOUT_WHOLE_AREA_ALONE, -1);
  // The layout pairs every page it adds with a setting; keep the pairing whatever it did.
  tagSlidePageInfo fallback;
  GetDefaultSlideSetting(fallback);
  if (m_arrPageEnd.GetSize() == 0) m_arrPageEnd.Add(GetLineCount());
  const int nPages = m_arrPageEnd.GetSize();
  if (m_arrSlideInfo.GetSize() > nPages) m_arrSlideInfo.RemoveAt(nPages, m_arrSlideInfo.GetSize() - nPages);
  while (m_arrSlideInfo.GetSize() < nPages) m_arrSlideInfo.Add(fallback);
}

// ---- Drawing ----

BOOL CPagePaibanArea::GetPagesToDraw(int& nFirst, int& nLast) const {
  const int nPages = GetPageCount();
  nFirst = 0;
  nLast = nPages - 1;
  if (nPages == 0) return FALSE;
  if (const CAreaDrawHost* pHost = GetAreaDrawHost(FindHostEngine())) pHost->GetVisiblePageRange(nFirst, nLast);
  nFirst = std::min(nFirst, nPages - 1);
  nLast = std::min(nLast, nPages - 1);
  return nFirst >= 0 && nLast >= 0;
}

void CPagePaibanArea::DrawVisibleLines(Gdiplus::Graphics* pGraphics) {
  const int nLines = GetLineCount();
  if (g_pRenderClipRect != nullptr) {
    CRect rcClip(*g_pRenderClipRect);
    rcClip.NormalizeRect();
    for (int i = 0; i < nLines; ++i) {
      CRect rcLine;
      GetLineRect(i, rcLine);
      CRect rcCommon;
      if (rcCommon.IntersectRect(&rcLine, &rcClip)) DrawLine(pGraphics, i);
    }
    return;
  }
  int nFirstPage = 0;
  int nLastPage = 0;
  if (!GetPagesToDraw(nFirstPage, nLastPage)) return;
  int nFirst = 0;
  int nEnd = 0;
  int nUnused = 0;
  GetPageLineRange(nFirstPage, nFirst, nUnused);
  GetPageLineRange(nLastPage, nUnused, nEnd);
  // Between an edit and its layout the page ends may lag behind the lines.
  nEnd = std::min(nEnd, nLines);
  for (int i = std::max(nFirst, 0); i < nEnd; ++i) DrawLine(pGraphics, i);
}

void CPagePaibanArea::Draw(Gdiplus::Graphics* pGraphics, UINT) {
  if (g_pRenderClipRect == nullptr) {
    int nFirst = 0;
    int nLast = 0;
    // A negative page draws nothing, not even the floating objects.
    if (!GetPagesToDraw(nFirst, nLast)) return;
  }
  DrawBehindLayer(pGraphics);
  DrawVisibleLines(pGraphics);
  DrawFrontLayer(pGraphics);
}
