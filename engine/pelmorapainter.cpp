// The engine's drawing of the document: the canvas with the pages, their borders and the type
// area's corner marks and the body drawn over them (on the screen, or one printed page), the
// protected lines' band and the rulers.
#include "engine/pelmorapainter.h"

#include <algorithm>

#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoratyping.h"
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

// A pen selected into a DC for a scope, deleted afterwards.
class CScopedPen {
 public:
  CScopedPen(HDC hdc, int nStyle, int nWidth, COLORREF cr) : m_hdc(hdc), m_hPen(CreatePen(nStyle, nWidth, cr)) {
    // SelectObject hands back the pen that was in the DC; it is kept so that the destructor can
    // put it back.
    m_hOld = SelectObject(m_hdc, m_hPen);
  }
  ~CScopedPen() {
    // The old pen goes back first, because GDI cannot properly delete a pen that is still selected
    // into a DC.
    SelectObject(m_hdc, m_hOld);
    DeleteObject(m_hPen);
  }
  // A copy would restore the DC and delete the same pen a second time.
  CScopedPen(const CScopedPen&) = delete;
  CScopedPen& operator=(const CScopedPen&) = delete;

 private:
  HDC m_hdc;
  HPEN m_hPen;
  HGDIOBJ m_hOld;
};

// FillRect leaves out the right column and the bottom row, so callers add 1 to r or b where that
// edge has to be covered. The DC's selected pen and brush play no part.
void FillNoOutline(HDC hdc, int l, int t, int r, int b, HBRUSH hBrush) {
  const RECT rc = {l, t, r, b};
  FillRect(hdc, &rc, hBrush);
}

// Draws with the pen selected in the DC. LineTo leaves out the end point, so a line from x to x -
// 10 covers 10 pixels, the first at x.
void Line(HDC hdc, int x1, int y1, int x2, int y2) {
  MoveToEx(hdc, x1, y1, nullptr);
  LineTo(hdc, x2, y2);
}

// The number of a ruler tick at a multiple of 10 millimetres.
void RulerNumber(HDC hdc, int x, int y, int nTick) {
  CString s;
  // Ticks count millimetres and the numbers centimetres: tick 30 prints "3", tick -20 prints "-2".
  // Where the text stands relative to x and y depends on the alignment the caller has set.
  s.Format("%d", nTick / 10);
  TextOutA(hdc, x, y, s, s.GetLength());
}

}  // namespace

// ---- The document ----

void CPelmoraPainter::DrawDocument(CPelmora& document, CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  m_view.SetDrawingDC(pDC);
  if (pInfo != nullptr) {
    // Printing: one page in device pixels, at 100 %, without gaps, page-local.
    m_view.SetPrintInfo(pInfo);
    // The printed page is drawn through the same view object as the screen, so the values
    // overwritten below are saved here and put back once the page is drawn.
    const double dZoom = m_view.GetZoom();
    const LONG nSideGap = m_view.GetPageSideGap();
    const LONG nPageGap = m_view.GetPageGap();
    const LONG nHScroll = m_view.GetHScroll();
    const LONG nVScroll = m_view.GetVScroll();
    {
      CDocumentDC context(&document);
      m_view.SetZoom(1.0);
      m_view.SetPageSideGap(0);
      m_view.SetPageGap(0);
      m_view.SetHScroll(-pDC->GetDeviceCaps(PHYSICALOFFSETX));
      m_view.SetVScroll((m_view.HimetricToPixels(m_pageSetup.GetPageHeight()) + nSideGap) *
                            (static_cast<int>(pInfo->m_nCurPage) - 1) -
                        pDC->GetDeviceCaps(PHYSICALOFFSETY));
      Gdiplus::Graphics graphics(pDC->GetSafeHdc());
      // Pixel units at scale 1 make GDI+ coordinates equal device pixels; a Graphics on a printer
      // DC does not start out that way.
      graphics.SetPageUnit(Gdiplus::UnitPixel);
      graphics.SetPageScale(1.0f);
      graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      // The global points at this page's index only while the body is drawn. It is cleared
      // straight after, so that no later drawing picks up the print job's index.
      g_pFloatingPageIndex = &m_view.PrintIndexFor(pInfo, pDC->GetSafeHdc(), pInfo->m_nCurPage);
      // A printed line measures its text again to spread or centre it and to size its label:
      // the page's measurements share one measuring context, its fonts and the widths met.
      CMeasureCacheScope measureCache;
      document.Draw(&graphics, 0);
      g_pFloatingPageIndex = nullptr;
    }
    m_view.SetZoom(dZoom);
    m_view.SetPageSideGap(nSideGap);
    m_view.SetPageGap(nPageGap);
    m_view.SetHScroll(nHScroll);
    m_view.SetVScroll(nVScroll);
    m_view.SetPrintInfo(nullptr);
    m_view.SetDrawingDC(nullptr);
    return;
  }

  // Drawing on the screen must not go on with the state of an earlier print job, so both the print
  // info and its index are dropped first.
  m_view.SetPrintInfo(nullptr);
  m_view.ForgetPrintIndex();
  {
    CDocumentDC context(&document);
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    HDC hdc = pDC->GetSafeHdc();

    const int W = m_view.HimetricToPixels(m_pageSetup.GetPageWidth());
    const int Hp = m_view.HimetricToPixels(m_pageSetup.GetPageHeight());
    const int G = m_view.GetPageGap();
    const int S = m_view.GetPageSideGap();
    const int n = document.GetPageCount();
    // One stride is a gap followed by its page; the lower limit of 1 keeps the divisions below
    // valid. With Hp 1000, G 10, scroll 2500 and a window 800 high, nFirst is 2500 / 1010 = 2 and
    // nLast is 3300 / 1010 = 3.
    const int nStride = std::max(Hp + G, 1);
    const int nClientHeight = m_view.GetClientRect().Height();
    const int nFirst = m_view.GetVScroll() / nStride;
    const int nLast = (m_view.GetVScroll() + nClientHeight) / nStride;
    HBRUSH hGrey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));

    // The grey bands beside the page column.
    FillNoOutline(hdc, 0, m_view.GetVScroll(), S, m_view.GetVScroll() + nClientHeight + 1, hGrey);
    // Coordinates here are canvas ones, not window ones: the visible part starts at the vertical
    // scroll position. The bands cover the whole window height at once, so the page loop only has
    // to fill the gaps within the page column.
    FillNoOutline(hdc, S + W, m_view.GetVScroll(), W + 2 * S + 1, m_view.GetVScroll() + nClientHeight + 1, hGrey);

    // Corner marks: as long as the margin they cross, at most 24 pixels.
    const int xLeft = S + m_view.HimetricToPixels(m_pageSetup.GetLeftMargin());
    const int xRight = S + m_view.HimetricToPixels(m_pageSetup.GetPageWidth() - m_pageSetup.GetRightMargin());
    // A margin of 10 pixels gets a mark of 10, which reaches the page's edge; a margin of 90 gets
    // one of 24.
    const int nMarkLeft = std::min<int>(m_view.HimetricToPixels(m_pageSetup.GetLeftMargin()), PAINT_MAX_CORNER_MARK);
    const int nMarkRight = std::min<int>(m_view.HimetricToPixels(m_pageSetup.GetRightMargin()), PAINT_MAX_CORNER_MARK);
    const int nMarkTop = std::min<int>(m_view.HimetricToPixels(m_pageSetup.GetTopMargin()), PAINT_MAX_CORNER_MARK);
    const int nMarkBottom =
        std::min<int>(m_view.HimetricToPixels(m_pageSetup.GetBottomMargin()), PAINT_MAX_CORNER_MARK);

    // y is the top of the gap above the page, not of the page itself: with a stride of 1010 and
    // nFirst 2 it starts at 2020, and the page follows at 2030 after a gap of 10.
    int y = std::max(nFirst, 0) * nStride;
    for (int i = std::max(nFirst, 0); i <= nLast; ++i) {
      // The gap above the page; below the last page the grey reaches the window's bottom.
      if (i >= n) {
        // One fill covers all that is left of the column, so the loop can stop here. With no pages
        // at all this happens in the first round.
        FillNoOutline(hdc, S - 1, y, S + W + 1, std::max(y + G, m_view.GetVScroll() + nClientHeight + 1), hGrey);
        break;
      }
      FillNoOutline(hdc, S - 1, y, S + W + 1, y + G, hGrey);
      y += G;
      {
        HGDIOBJ hOldPen = ::SelectObject(hdc, GetStockObject(BLACK_PEN));
        HGDIOBJ hOldBrush = ::SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        // Rectangle leaves out its right and bottom coordinates, so the border runs at S - 1 and S
        // + W and the white inside is exactly W pixels wide. The top border at y - 1 lies in the
        // gap, which is why the gap is filled first.
        Rectangle(hdc, S - 1, y - 1, S + W + 1, y + Hp + 1);
        ::SelectObject(hdc, hOldBrush);
        ::SelectObject(hdc, hOldPen);
      }
      {
        CScopedPen pen(hdc, PS_SOLID, 1, PAINT_CORNER_MARK_COLOR);
        const int yTop = y + m_view.HimetricToPixels(m_pageSetup.GetTopMargin());
        const int yBottom = y + m_view.HimetricToPixels(m_pageSetup.GetPageHeight() - m_pageSetup.GetBottomMargin());
        // Two strokes at each corner run outwards from the type area into the margins, so the
        // marks stay clear of the body text.
        Line(hdc, xLeft, yTop, xLeft - nMarkLeft, yTop);
        Line(hdc, xLeft, yTop, xLeft, yTop - nMarkTop);
        Line(hdc, xRight, yTop, xRight + nMarkRight, yTop);
        Line(hdc, xRight, yTop, xRight, yTop - nMarkTop);
        Line(hdc, xLeft, yBottom, xLeft - nMarkLeft, yBottom);
        Line(hdc, xLeft, yBottom, xLeft, yBottom + nMarkBottom);
        Line(hdc, xRight, yBottom, xRight + nMarkRight, yBottom);
        Line(hdc, xRight, yBottom, xRight, yBottom + nMarkBottom);
      }
      // y now stands at the top of the next gap; a round moves it by G + Hp, the same stride that
      // nFirst was computed with.
      y += Hp;
    }

    // The body: its areas ask GetVisiblePageRange for the pages to draw.
    document.Draw(&graphics, 0);
    // Comes after the body so that it lies on top, and inside the block because it needs the same
    // graphics.
    document.DrawFormulaPick(&graphics);
  }
  m_view.SetDrawingDC(nullptr);
}

// ---- Lines ----

void CPelmoraPainter::DrawProtectedBand(const CPaibanArea& body, const CPelmoraTyping& typing,
                                        Gdiplus::Graphics* pGraphics, int nLine) const {
  // A negative start means that there is no protected range.
  if (typing.GetProtectStart() >= 0) {
    int nStart = 0;
    int nEnd = 0;
    body.GetLineTextRange(nLine, nStart, nEnd);
    // The line must lie wholly inside, and its end strictly before the range's end. For a range of
    // 10 to 50, a line of 10 to 30 gets the band; lines of 5 to 20 or 30 to 50 do not.
    if (nStart >= typing.GetProtectStart() && nEnd < typing.GetProtectEnd()) {
      int nAbove = 0;
      int nPrevBelow = 0;
      int nBelow = 0;
      body.GetLineSpacing(nLine, &nAbove, &nPrevBelow, &nBelow);
      CRect rc;
      body.GetLineRect(nLine, rc);
      // The spacing is added while the rectangle is still in document coordinates, before the
      // conversion to the canvas.
      rc.top -= nAbove;
      rc.bottom += nBelow;
      m_view.DocRectToCanvas(rc);
      Gdiplus::SolidBrush brush{Gdiplus::Color(PAINT_PROTECTED_LINE_ARGB)};
      // The casts select the INT overload of FillRectangle; with LONG arguments the call would be
      // ambiguous between INT and REAL.
      pGraphics->FillRectangle(&brush, static_cast<INT>(rc.left), static_cast<INT>(rc.top),
                               static_cast<INT>(rc.Width()), static_cast<INT>(rc.Height()));
    }
  }
}

// ---- Rulers ----

void CPelmoraPainter::DrawRulers(CDC* pDC, int rw, int rh, int nPageCount) const {
  if ((rw == 0 && rh == 0) || pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  HDC hdc = pDC->GetSafeHdc();
  // Everything selected or set from here on is undone by the one RestoreDC at the end, so the old
  // pens, brushes and font need not be kept singly.
  const int nSaved = SaveDC(hdc);
  const int nRight = m_view.GetClientRect().Width();
  const int nBottom = m_view.GetClientRect().Height();
  HBRUSH hBand = GetSysColorBrush(COLOR_BTNFACE);
  HBRUSH hWhite = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));

  // 1. Bands; 2. black separators.
  if (rh > 0) FillNoOutline(hdc, 0, 0, nRight + 1, rh + 1, hBand);
  if (rw > 0) FillNoOutline(hdc, 0, rh, rw + 1, nBottom + 1, hBand);
  ::SelectObject(hdc, GetStockObject(BLACK_PEN));
  // Starts to the right of the vertical ruler when that is shown, leaving the corner square free.
  if (rh > 0) Line(hdc, rw > 0 ? rw + 1 : 0, rh, nRight + 1, rh);
  if (rw > 0) Line(hdc, rw, rh, rw, nBottom + 1);

  const int W = m_view.HimetricToPixels(m_pageSetup.GetPageWidth());
  const int Hp = m_view.HimetricToPixels(m_pageSetup.GetPageHeight());
  const int G = m_view.GetPageGap();
  const int S = m_view.GetPageSideGap();
  const int L = m_view.HimetricToPixels(m_pageSetup.GetLeftMargin());
  const int R = m_view.HimetricToPixels(m_pageSetup.GetRightMargin());
  const int T = m_view.HimetricToPixels(m_pageSetup.GetTopMargin());
  const int B = m_view.HimetricToPixels(m_pageSetup.GetBottomMargin());

  LOGFONTA lf = {};
  SetFontTimesNewRoman(lf);
  // A negative height asks for the height of the characters, a positive one for that of the whole
  // cell.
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
    // Rulers are drawn in window coordinates, unlike the pages, so the scroll offset is
    // subtracted: x0 is the page's left edge as seen in the window.
    const int x0 = S - m_view.GetHScroll();
    FillNoOutline(hdc, x0 + L + 1, rh - 23, x0 + W - R, rh - 4, hWhite);
    ::SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // The null brush selected above lets the frame go round the white part without painting over
    // it.
    Rectangle(hdc, x0, rh - 24, x0 + W, rh - 4);
    Line(hdc, x0 + L, rh - 23, x0 + L, rh - 5);
    Line(hdc, x0 + W - R, rh - 23, x0 + W - R, rh - 5);
    SetTextAlign(hdc, TA_BOTTOM | TA_CENTER);
    auto tick = [&](int i, int x) {
      // The line's end point is not drawn, so ticks are 7 pixels long at full centimetres, 5 at
      // half ones and 3 elsewhere. The remainder tests hold for the negative ticks too.
      const int nReach = i % 10 == 0 ? 12 : (i % 5 == 0 ? 10 : 8);
      Line(hdc, x, rh - 5, x, rh - nReach);
      if (i % 10 == 0) RulerNumber(hdc, x, rh - 12, i);
    };
    // Counts down through the left margin to the page's edge. Tick 0 is left out, as the margin
    // line already stands there.
    for (int i = -1;; --i) {
      const int x = x0 + L + m_view.HimetricToPixels(i * 100);
      if (x <= x0) break;
      tick(i, x);
    }
    for (int i = 1;; ++i) {
      // 100 units are one millimetre. Each position is converted afresh from i rather than added
      // up, so rounding errors do not pile up along the ruler.
      const int x = x0 + L + m_view.HimetricToPixels(i * 100);
      if (x >= x0 + W) break;
      tick(i, x);
    }
  }

  // 4. Vertical ruler, for every visible page: none beside the grey below the last page.
  if (rw > 0 && Hp > 0) {
    const int nStride = Hp + G;
    const int nFirst = m_view.GetVScroll() / nStride;
    const int nLast = std::min((nBottom + m_view.GetVScroll()) / nStride, nPageCount - 1);
    // Top of the first visible page in the window, negative when it is scrolled past. With G 10, a
    // stride of 1010 and scroll 2500 it is 10 - 480 = -470, the canvas top 2030 less 2500.
    int t = G - m_view.GetVScroll() % nStride;
    SetTextAlign(hdc, TA_TOP | TA_RIGHT);
    for (int p = nFirst; p <= nLast; ++p, t += nStride) {
      FillNoOutline(hdc, rw - 23, t + T + 1, rw - 4, t + Hp - B, hWhite);
      ::SelectObject(hdc, GetStockObject(NULL_BRUSH));
      // A page scrolled past the top has its frame run up into the corner; the corner square
      // painted last covers that.
      Rectangle(hdc, rw - 24, t, rw - 4, t + Hp);
      Line(hdc, rw - 23, t + T, rw - 5, t + T);
      Line(hdc, rw - 23, t + Hp - B, rw - 5, t + Hp - B);
      auto tick = [&](int i, int y) {
        const int nReach = i % 10 == 0 ? 12 : (i % 5 == 0 ? 10 : 8);
        Line(hdc, rw - 5, y, rw - nReach, y);
        // Right alignment puts the number to the left of its tick's end, and the 4 pixels raise it
        // to stand beside the tick.
        if (i % 10 == 0) RulerNumber(hdc, rw - 12, y - 4, i);
      };
      for (int i = -1;; --i) {
        const int y = t + T + m_view.HimetricToPixels(i * 100);
        if (y <= t) break;
        tick(i, y);
      }
      for (int i = 1;; ++i) {
        const int y = t + T + m_view.HimetricToPixels(i * 100);
        if (y >= t + Hp) break;
        tick(i, y);
      }
    }
  }

  // 5. The corner square last.
  if (rw > 0) FillNoOutline(hdc, 0, 0, rw + 1, rh + 1, hBand);

  // 6. The DC's alignment, colours, mode, pen, brush and font as they were.
  RestoreDC(hdc, nSaved);
  // The pen and font can be deleted only now that RestoreDC has taken them out of the DC. The
  // stock and system brushes are not ours to delete.
  DeleteObject(hGreyPen);
  DeleteObject(hFont);
}
