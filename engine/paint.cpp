// The view's painting: the whole visible part of the document is drawn into the back buffer
// (grey canvas, then what the engine draws: its pages, body and rulers, engine/pelmorapainter.h)
// and copied to the window in one transfer, so the window never flickers. Also the visible page
// range, the area drawing's view of the engine, the font selection from a descriptor and the
// print page range.
#include <algorithm>

#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoraview.h"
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

void CPelmoraView::PaintThroughBackBuffer(const std::function<void(CDC*)>& draw) {
  if (GetOwner() == nullptr || GetOwner()->GetSafeHwnd() == nullptr) return;
  CPaintDC dc(GetOwner());
  EnsureBackBuffer();
  CBitmap* pOld = GetMemDC()->SelectObject(EnsureBackBitmap());
  GetMemDC()->SelectClipRgn(nullptr);
  const CRect rcBuffer(0, 0, GetClientRect().Width(), GetClientRect().Height());
  FillRect(GetMemDC()->GetSafeHdc(), &rcBuffer, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  draw(GetMemDC());
  dc.BitBlt(GetClientRect().left, GetClientRect().top, rcBuffer.Width(), rcBuffer.Height(), GetMemDC(), 0, 0, SRCCOPY);
  GetMemDC()->SelectObject(pOld);
}

// ---- Pages ----

void CPelmoraView::GetVisiblePageRange(int& nFirst, int& nLast) const {
  if (GetPrintInfo() != nullptr) {
    nFirst = nLast = static_cast<int>(GetPrintInfo()->m_nCurPage) - 1;
    return;
  }
  CRect rc(GetHScroll(), GetVScroll(), GetHScroll() + GetClientRect().Width(), GetVScroll() + GetClientRect().Height());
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
