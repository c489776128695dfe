// The engine's painting: the whole visible part of the document is drawn into the back
// buffer (grey canvas, white pages with their borders and the type area's corner marks, the
// body's areas and objects, the rulers) and copied to the window in one transfer, so the
// window never flickers. Also the printing path, the engine's line drawing (protected lines),
// the visible page range and the area drawing's view of the engine.
#include <algorithm>

#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "model/areadraw.h"
#include "model/measure.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

namespace {

// What the area drawing asks of an engine. Drawing runs on the UI thread and asks the host
// of one engine at a time, so one adapter serves every engine.
class CPelmoraDrawHost : public CAreaDrawHost {
 public:
  BOOL HasCellSelection() const override { return m_pEngine->GetTables().GetSelectedTableRow() != nullptr; }
  BOOL IsSlidePaper() const override { return m_pEngine->IsSlidePaper(); }
  void GetVisiblePageRange(int& nFirst, int& nLast) const override { m_pEngine->GetVisiblePageRange(nFirst, nLast); }
  int GetPageHeight() const override { return m_pEngine->GetPageSetup().GetPageHeight(); }
  BOOL GetContentsPageNumber(const CPaibanArea* pArea, int nLine, int nLevel,
                             tagContentsPageNumber& number) const override {
    if (nLevel < 0 || nLevel >= ENGINE_LEVEL_COUNT) return FALSE;
    const CContentDescr& style = m_pEngine->GetStyles().ContentItems()[nLevel];
    number.bShow = style.m_bShowPageNumber != 0;
    number.bRightAlign = style.m_bAlignPageNumber != 0;
    number.nMinWidth = style.m_nPageNumberWidth;
    number.strBefore = style.m_strPagePrefix;
    number.strAfter = style.m_strPageSuffix;
    number.strLeader = style.m_strLeader;
    // Each entry shows the page its own heading stands on now; the style's recorded page
    // answers for entries whose heading is gone.
    const int nPage = pArea == m_pEngine ? m_pEngine->GetLayoutHost().GetContentsEntryPage(nLine) : -1;
    number.nPageIndex = nPage >= 0 ? nPage : static_cast<int>(style.m_nLastPageIndex);
    number.nFont = style.m_nFont;
    return number.bShow;
  }

  const CPelmora* m_pEngine = nullptr;
};

CAreaDrawHost* ResolveEngineDrawHost(const CDrawObject* pObject) {
  CPelmora* pEngine = dynamic_cast<CPelmora*>(const_cast<CDrawObject*>(pObject));
  if (pEngine == nullptr) return nullptr;
  static CPelmoraDrawHost s_host;
  s_host.m_pEngine = pEngine;
  return &s_host;
}

const bool g_bDrawHostInstalled = (SetAreaDrawHostResolver(&ResolveEngineDrawHost), true);

}  // namespace

// ---- Fonts ----

CFont* SelectFontDescr(const CPelmora* pEngine, CDC* pDC, CFont* pFont, const CFontDescr& descr, UINT nAlign,
                       int nEscapement) {
  return SelectDescrFont(pDC, pFont, descr, nAlign, nEscapement, pEngine);
}

// ---- Back buffer ----

void CPelmora::OnPaint() {
  if (m_view.GetOwner() == nullptr || m_view.GetOwner()->GetSafeHwnd() == nullptr) return;
  CPaintDC dc(m_view.GetOwner());
  EnsureBackBuffer();
  CBitmap* pOld = m_view.GetMemDC()->SelectObject(m_view.EnsureBackBitmap());
  m_view.GetMemDC()->SelectClipRgn(nullptr);
  const CRect rcBuffer(0, 0, m_view.GetClientRect().Width(), m_view.GetClientRect().Height());
  FillRect(m_view.GetMemDC()->GetSafeHdc(), &rcBuffer, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  DrawDocument(m_view.GetMemDC(), nullptr);
  DrawRulers(m_view.GetMemDC());
  dc.BitBlt(m_view.GetClientRect().left, m_view.GetClientRect().top, rcBuffer.Width(), rcBuffer.Height(),
            m_view.GetMemDC(), 0, 0, SRCCOPY);
  m_view.GetMemDC()->SelectObject(pOld);
}

// ---- Pages ----

void CPelmora::GetVisiblePageRange(int& nFirst, int& nLast) const {
  if (m_view.GetPrintInfo() != nullptr) {
    nFirst = nLast = static_cast<int>(m_view.GetPrintInfo()->m_nCurPage) - 1;
    return;
  }
  CRect rc(m_view.GetHScroll(), m_view.GetVScroll(), m_view.GetHScroll() + m_view.GetClientRect().Width(),
           m_view.GetVScroll() + m_view.GetClientRect().Height());
  CanvasRectToDoc(rc);
  const int nHeight = std::max<int>(m_pageSetup.GetPageHeight(), 1);
  nFirst = rc.top / nHeight;
  nLast = rc.bottom / nHeight;
}

void SetPrintPageRange(const CPelmora* pEngine, CDC*, CPrintInfo* pInfo) {
  if (pEngine == nullptr || pInfo == nullptr) return;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(static_cast<UINT>(std::max(pEngine->GetPageCount(), 1)));
}
