// The engine's painting: the whole visible part of the document is drawn into the back
// buffer (grey canvas, white pages with their borders and the type area's corner marks, the
// body's areas and objects, the rulers) and copied to the window in one transfer, so the
// window never flickers. Also the printing path, the engine's line drawing (protected lines),
// the visible page range and the area drawing's view of the engine.
#include <algorithm>

#include "engine/paint.h"
#include "engine/pelmora.h"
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
  BOOL HasCellSelection() const override { return m_pEngine->m_pSelTable != nullptr; }
  BOOL IsSlidePaper() const override { return m_pEngine->IsSlidePaper(); }
  void GetVisiblePageRange(int& nFirst, int& nLast) const override { m_pEngine->GetVisiblePageRange(nFirst, nLast); }
  int GetPageHeight() const override { return m_pEngine->m_nPageHeight; }
  BOOL GetContentsPageNumber(const CPaibanArea* pArea, int nLine, int nLevel,
                             tagContentsPageNumber& number) const override {
    if (nLevel < 0 || nLevel >= ENGINE_LEVEL_COUNT) return FALSE;
    const CContentDescr& style = m_pEngine->m_ContentItems[nLevel];
    number.bShow = style.m_bShowPageNumber != 0;
    number.bRightAlign = style.m_bAlignPageNumber != 0;
    number.nMinWidth = style.m_nPageNumberWidth;
    number.strBefore = style.m_strPagePrefix;
    number.strAfter = style.m_strPageSuffix;
    number.strLeader = style.m_strLeader;
    // Each entry shows the page its own heading stands on now; the style's recorded page
    // answers for entries whose heading is gone.
    const int nPage = pArea == m_pEngine ? m_pEngine->GetContentsEntryPage(nLine) : -1;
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

// A pen selected into a DC for a scope, deleted afterwards.
class CScopedPen {
 public:
  CScopedPen(HDC hdc, int nStyle, int nWidth, COLORREF cr) : m_hdc(hdc), m_hPen(CreatePen(nStyle, nWidth, cr)) {
    m_hOld = SelectObject(m_hdc, m_hPen);
  }
  ~CScopedPen() {
    SelectObject(m_hdc, m_hOld);
    DeleteObject(m_hPen);
  }
  CScopedPen(const CScopedPen&) = delete;
  CScopedPen& operator=(const CScopedPen&) = delete;

 private:
  HDC m_hdc;
  HPEN m_hPen;
  HGDIOBJ m_hOld;
};

void FillNoOutline(HDC hdc, int l, int t, int r, int b, HBRUSH hBrush) {
  const RECT rc = {l, t, r, b};
  FillRect(hdc, &rc, hBrush);
}

void Line(HDC hdc, int x1, int y1, int x2, int y2) {
  MoveToEx(hdc, x1, y1, nullptr);
  LineTo(hdc, x2, y2);
}

// The number of a ruler tick at a multiple of 10 millimetres.
void RulerNumber(HDC hdc, int x, int y, int nTick) {
  CString s;
  s.Format("%d", nTick / 10);
  TextOutA(hdc, x, y, s, s.GetLength());
}

}  // namespace

// ---- Fonts ----

CFont* SelectFontDescr(const CPelmora* pEngine, CDC* pDC, CFont* pFont, const CFontDescr& descr, UINT nAlign,
                       int nEscapement) {
  return SelectDescrFont(pDC, pFont, descr, nAlign, nEscapement, pEngine);
}

// ---- Back buffer ----

void CPelmora::EnsureBackBuffer() {
  // A document without a window (the pictograms' sample documents, exports) never paints
  // through the buffer; a screen-sized bitmap for each of them made the start slow.
  if (m_pOwner == nullptr) return;
  const int nWidth = m_rcClient.Width();
  const int nHeight = m_rcClient.Height();
  if (nWidth == m_nBufferWidth && nHeight == m_nBufferHeight && m_pMemDC->GetSafeHdc() != nullptr) return;
  m_nBufferWidth = nWidth;
  m_nBufferHeight = nHeight;
  delete m_pMemDC;
  delete m_pBackBitmap;
  m_pMemDC = new CDC;
  m_pBackBitmap = new CBitmap;
  CClientDC dcClient(m_pOwner);
  m_pMemDC->CreateCompatibleDC(&dcClient);
  m_pBackBitmap->CreateCompatibleBitmap(&dcClient, std::max(nWidth, 1), std::max(nHeight, 1));
}

void CPelmora::RestoreFromBackBuffer() {
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || m_pMemDC->GetSafeHdc() == nullptr) return;
  CClientDC dc(m_pOwner);
  CBitmap* pOld = m_pMemDC->SelectObject(m_pBackBitmap);
  dc.BitBlt(m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), m_pMemDC, 0, 0, SRCCOPY);
  m_pMemDC->SelectObject(pOld);
}

void CPelmora::OnPaint() {
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) return;
  CPaintDC dc(m_pOwner);
  EnsureBackBuffer();
  CBitmap* pOld = m_pMemDC->SelectObject(m_pBackBitmap);
  m_pMemDC->SelectClipRgn(nullptr);
  const CRect rcBuffer(0, 0, m_rcClient.Width(), m_rcClient.Height());
  FillRect(m_pMemDC->GetSafeHdc(), &rcBuffer, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  DrawDocument(m_pMemDC, nullptr);
  DrawRulers(m_pMemDC);
  dc.BitBlt(m_rcClient.left, m_rcClient.top, rcBuffer.Width(), rcBuffer.Height(), m_pMemDC, 0, 0, SRCCOPY);
  m_pMemDC->SelectObject(pOld);
}

// ---- The document ----

void CPelmora::DrawDocument(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  m_pDrawingDC = pDC;
  if (pInfo != nullptr) {
    // Printing: one page in device pixels, at 100 %, without gaps, page-local.
    m_pPrintInfo = pInfo;
    const double dZoom = m_dZoom;
    const LONG nSideGap = m_nPageSideGap;
    const LONG nPageGap = m_nPageGap;
    const LONG nHScroll = m_nHScroll;
    const LONG nVScroll = m_nVScroll;
    {
      CDocumentDC context(this);
      m_dZoom = 1.0;
      m_nPageSideGap = 0;
      m_nPageGap = 0;
      m_nHScroll = -pDC->GetDeviceCaps(PHYSICALOFFSETX);
      m_nVScroll = (HimetricToPixels(m_nPageHeight) + nSideGap) * (static_cast<int>(pInfo->m_nCurPage) - 1) -
                   pDC->GetDeviceCaps(PHYSICALOFFSETY);
      Gdiplus::Graphics graphics(pDC->GetSafeHdc());
      graphics.SetPageUnit(Gdiplus::UnitPixel);
      graphics.SetPageScale(1.0f);
      graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      Draw(&graphics, 0);
    }
    m_dZoom = dZoom;
    m_nPageSideGap = nSideGap;
    m_nPageGap = nPageGap;
    m_nHScroll = nHScroll;
    m_nVScroll = nVScroll;
    m_pPrintInfo = nullptr;
    m_pDrawingDC = nullptr;
    return;
  }

  m_pPrintInfo = nullptr;
  {
    CDocumentDC context(this);
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    HDC hdc = pDC->GetSafeHdc();

    const int W = HimetricToPixels(m_nPageWidth);
    const int Hp = HimetricToPixels(m_nPageHeight);
    const int G = m_nPageGap;
    const int S = m_nPageSideGap;
    const int n = GetPageCount();
    const int nStride = std::max(Hp + G, 1);
    const int nClientHeight = m_rcClient.Height();
    const int nFirst = m_nVScroll / nStride;
    const int nLast = (m_nVScroll + nClientHeight) / nStride;
    HBRUSH hGrey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));

    // The grey bands beside the page column.
    FillNoOutline(hdc, 0, m_nVScroll, S, m_nVScroll + nClientHeight + 1, hGrey);
    FillNoOutline(hdc, S + W, m_nVScroll, W + 2 * S + 1, m_nVScroll + nClientHeight + 1, hGrey);

    // Corner marks: as long as the margin they cross, at most 24 pixels.
    const int xLeft = S + HimetricToPixels(m_nLeftMargin);
    const int xRight = S + HimetricToPixels(m_nPageWidth - m_nRightMargin);
    const int nMarkLeft = std::min<int>(HimetricToPixels(m_nLeftMargin), PAINT_MAX_CORNER_MARK);
    const int nMarkRight = std::min<int>(HimetricToPixels(m_nRightMargin), PAINT_MAX_CORNER_MARK);
    const int nMarkTop = std::min<int>(HimetricToPixels(m_nTopMargin), PAINT_MAX_CORNER_MARK);
    const int nMarkBottom = std::min<int>(HimetricToPixels(m_nBottomMargin), PAINT_MAX_CORNER_MARK);

    int y = std::max(nFirst, 0) * nStride;
    for (int i = std::max(nFirst, 0); i <= nLast; ++i) {
      // The gap above the page; below the last page the grey reaches the window's bottom.
      if (i >= n) {
        FillNoOutline(hdc, S - 1, y, S + W + 1, std::max(y + G, m_nVScroll + nClientHeight + 1), hGrey);
        break;
      }
      FillNoOutline(hdc, S - 1, y, S + W + 1, y + G, hGrey);
      y += G;
      {
        HGDIOBJ hOldPen = ::SelectObject(hdc, GetStockObject(BLACK_PEN));
        HGDIOBJ hOldBrush = ::SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        Rectangle(hdc, S - 1, y - 1, S + W + 1, y + Hp + 1);
        ::SelectObject(hdc, hOldBrush);
        ::SelectObject(hdc, hOldPen);
      }
      {
        CScopedPen pen(hdc, PS_SOLID, 1, PAINT_CORNER_MARK_COLOR);
        const int yTop = y + HimetricToPixels(m_nTopMargin);
        const int yBottom = y + HimetricToPixels(m_nPageHeight - m_nBottomMargin);
        Line(hdc, xLeft, yTop, xLeft - nMarkLeft, yTop);
        Line(hdc, xLeft, yTop, xLeft, yTop - nMarkTop);
        Line(hdc, xRight, yTop, xRight + nMarkRight, yTop);
        Line(hdc, xRight, yTop, xRight, yTop - nMarkTop);
        Line(hdc, xLeft, yBottom, xLeft - nMarkLeft, yBottom);
        Line(hdc, xLeft, yBottom, xLeft, yBottom + nMarkBottom);
        Line(hdc, xRight, yBottom, xRight + nMarkRight, yBottom);
        Line(hdc, xRight, yBottom, xRight, yBottom + nMarkBottom);
      }
      y += Hp;
    }

    // The body: its areas ask GetVisiblePageRange for the pages to draw.
    Draw(&graphics, 0);
    DrawFormulaPick(&graphics);
  }
  m_pDrawingDC = nullptr;
}

void CDialogPelmora::DrawDocument(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  m_pDrawingDC = pDC;
  m_pPrintInfo = pInfo;
  {
    CDocumentDC context(this);
    const RECT rc = {0, 0, m_rcClient.Width(), m_rcClient.Height()};
    // The client rectangle in window terms: the context placed the canvas origin.
    RECT rcCanvas = rc;
    OffsetRect(&rcCanvas, m_nHScroll, m_nVScroll);
    FillRect(pDC->GetSafeHdc(), &rcCanvas, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Draw(&graphics, 0);
  }
  m_pPrintInfo = nullptr;
  m_pDrawingDC = nullptr;
}

// ---- Lines ----

void CPelmora::DrawLine(Gdiplus::Graphics* pGraphics, int nLine) {
  if (GetTyping().GetProtectStart() >= 0) {
    int nStart = 0;
    int nEnd = 0;
    GetLineTextRange(nLine, nStart, nEnd);
    if (nStart >= GetTyping().GetProtectStart() && nEnd < GetTyping().GetProtectEnd()) {
      int nAbove = 0;
      int nPrevBelow = 0;
      int nBelow = 0;
      GetLineSpacing(nLine, &nAbove, &nPrevBelow, &nBelow);
      CRect rc;
      GetLineRect(nLine, rc);
      rc.top -= nAbove;
      rc.bottom += nBelow;
      DocRectToCanvas(rc);
      Gdiplus::SolidBrush brush{Gdiplus::Color(PAINT_PROTECTED_LINE_ARGB)};
      pGraphics->FillRectangle(&brush, static_cast<INT>(rc.left), static_cast<INT>(rc.top),
                               static_cast<INT>(rc.Width()), static_cast<INT>(rc.Height()));
    }
  }
  DrawAreaLine(this, pGraphics, nLine);
}

// ---- Rulers ----

void CPelmora::DrawRulers(CDC* pDC) {
  const int rw = GetVertRulerWidth();
  const int rh = GetHorzRulerHeight();
  if ((rw == 0 && rh == 0) || pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  HDC hdc = pDC->GetSafeHdc();
  const int nSaved = SaveDC(hdc);
  const int nRight = m_rcClient.Width();
  const int nBottom = m_rcClient.Height();
  HBRUSH hBand = GetSysColorBrush(COLOR_BTNFACE);
  HBRUSH hWhite = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));

  // 1. Bands; 2. black separators.
  if (rh > 0) FillNoOutline(hdc, 0, 0, nRight + 1, rh + 1, hBand);
  if (rw > 0) FillNoOutline(hdc, 0, rh, rw + 1, nBottom + 1, hBand);
  ::SelectObject(hdc, GetStockObject(BLACK_PEN));
  if (rh > 0) Line(hdc, rw > 0 ? rw + 1 : 0, rh, nRight + 1, rh);
  if (rw > 0) Line(hdc, rw, rh, rw, nBottom + 1);

  const int W = HimetricToPixels(m_nPageWidth);
  const int Hp = HimetricToPixels(m_nPageHeight);
  const int G = m_nPageGap;
  const int S = m_nPageSideGap;
  const int L = HimetricToPixels(m_nLeftMargin);
  const int R = HimetricToPixels(m_nRightMargin);
  const int T = HimetricToPixels(m_nTopMargin);
  const int B = HimetricToPixels(m_nBottomMargin);

  LOGFONTA lf = {};
  SetFontTimesNewRoman(lf);
  lf.lfHeight = -PAINT_RULER_FONT_HEIGHT;
  lf.lfWeight = FW_NORMAL;
  HFONT hFont = CreateFontIndirectA(&lf);
  ::SelectObject(hdc, hFont);
  SetTextColor(hdc, RGB(0, 0, 0));
  SetBkMode(hdc, TRANSPARENT);
  HPEN hGreyPen = CreatePen(PS_SOLID, 1, PAINT_RULER_LINE_COLOR);
  ::SelectObject(hdc, hGreyPen);

  // 3. Horizontal ruler, millimetre ticks from the left margin.
  if (rh > 0) {
    const int x0 = S - m_nHScroll;
    FillNoOutline(hdc, x0 + L + 1, rh - 23, x0 + W - R, rh - 4, hWhite);
    ::SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, x0, rh - 24, x0 + W, rh - 4);
    Line(hdc, x0 + L, rh - 23, x0 + L, rh - 5);
    Line(hdc, x0 + W - R, rh - 23, x0 + W - R, rh - 5);
    SetTextAlign(hdc, TA_BOTTOM | TA_CENTER);
    auto tick = [&](int i, int x) {
      const int nReach = i % 10 == 0 ? 12 : (i % 5 == 0 ? 10 : 8);
      Line(hdc, x, rh - 5, x, rh - nReach);
      if (i % 10 == 0) RulerNumber(hdc, x, rh - 12, i);
    };
    for (int i = -1;; --i) {
      const int x = x0 + L + HimetricToPixels(i * 100);
      if (x <= x0) break;
      tick(i, x);
    }
    for (int i = 1;; ++i) {
      const int x = x0 + L + HimetricToPixels(i * 100);
      if (x >= x0 + W) break;
      tick(i, x);
    }
  }

  // 4. Vertical ruler, for every visible page.
  if (rw > 0 && Hp > 0) {
    const int nStride = Hp + G;
    const int nFirst = m_nVScroll / nStride;
    const int nLast = (nBottom + m_nVScroll) / nStride;
    int t = G - m_nVScroll % nStride;
    SetTextAlign(hdc, TA_TOP | TA_RIGHT);
    for (int p = nFirst; p <= nLast; ++p, t += nStride) {
      FillNoOutline(hdc, rw - 23, t + T + 1, rw - 4, t + Hp - B, hWhite);
      ::SelectObject(hdc, GetStockObject(NULL_BRUSH));
      Rectangle(hdc, rw - 24, t, rw - 4, t + Hp);
      Line(hdc, rw - 23, t + T, rw - 5, t + T);
      Line(hdc, rw - 23, t + Hp - B, rw - 5, t + Hp - B);
      auto tick = [&](int i, int y) {
        const int nReach = i % 10 == 0 ? 12 : (i % 5 == 0 ? 10 : 8);
        Line(hdc, rw - 5, y, rw - nReach, y);
        if (i % 10 == 0) RulerNumber(hdc, rw - 12, y - 4, i);
      };
      for (int i = -1;; --i) {
        const int y = t + T + HimetricToPixels(i * 100);
        if (y <= t) break;
        tick(i, y);
      }
      for (int i = 1;; ++i) {
        const int y = t + T + HimetricToPixels(i * 100);
        if (y >= t + Hp) break;
        tick(i, y);
      }
    }
  }

  // 5. The corner square last.
  if (rw > 0) FillNoOutline(hdc, 0, 0, rw + 1, rh + 1, hBand);

  // 6. The DC's alignment, colours, mode, pen, brush and font as they were.
  RestoreDC(hdc, nSaved);
  DeleteObject(hGreyPen);
  DeleteObject(hFont);
}

// ---- Pages ----

void CPelmora::GetVisiblePageRange(int& nFirst, int& nLast) const {
  if (m_pPrintInfo != nullptr) {
    nFirst = nLast = static_cast<int>(m_pPrintInfo->m_nCurPage) - 1;
    return;
  }
  CRect rc(m_nHScroll, m_nVScroll, m_nHScroll + m_rcClient.Width(), m_nVScroll + m_rcClient.Height());
  CanvasRectToDoc(rc);
  const int nHeight = std::max<int>(m_nPageHeight, 1);
  nFirst = rc.top / nHeight;
  nLast = rc.bottom / nHeight;
}

void SetPrintPageRange(const CPelmora* pEngine, CDC*, CPrintInfo* pInfo) {
  if (pEngine == nullptr || pInfo == nullptr) return;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(static_cast<UINT>(std::max(pEngine->GetPageCount(), 1)));
}
