// Page geometry, zoom and scrolling of the view: the side gap that centres the page column,
// the scroll bars' ranges, scrolling by bar, wheel and caret, the fit zooms and the zoom
// dialog; the engine's animation timer and the view switches.
#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/ownerwnd.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoraview.h"
#include "engine/setup.h"
#include "model/descriptors.h"
#include "model/paibanarea.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

namespace {

// A wheel notch (120) scrolls three lines.
constexpr int WHEEL_DELTA_PER_LINE = 40;

// 1 or more sets, 0 clears, a negative value toggles.
BOOL Switch(BOOL bCurrent, int nValue) {
  if (nValue < 0) return !bCurrent;
  return nValue > 0 ? TRUE : FALSE;
}

// Sets only the range and the page size; the callers place the thumb with SetScrollPos. A window
// smaller than its ruler gives a negative page, which is raised to 0 because nPage is unsigned and
// -5 would turn into a huge page.
void SetBar(CWnd* pOwner, int nBar, int nMax, int nPage) {
  if (pOwner == nullptr) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = 0;
  si.nMax = nMax;
  si.nPage = static_cast<UINT>(std::max(nPage, 0));
  pOwner->SetScrollInfo(nBar, &si, TRUE);
}

// The owner window when it exists as a window, else null.
CWnd* LiveScrollOwner(CWnd* pOwner) { return pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr ? pOwner : nullptr; }

}  // namespace

// ---- Layout of the canvas ----

void CPelmoraView::LayOutCanvas(int rw, int rh, int nPageCount) {
  // A fit mode is worked out again at each layout, so the zoom follows the window's size. It must
  // come first, as the pixel sizes below depend on the zoom, and the zoom goes to 1.0 before
  // measuring because ComputeFitZoom expects sizes at 100 %.
  if (m_nZoomMode >= ZOOM_MODE_PAGE_WIDTH && m_nZoomMode <= ZOOM_MODE_TEXT_WIDTH) {
    SetZoom(1.0);
    SetZoom(ComputeFitZoom(m_nZoomMode, rw, rh));
  }
  EnsureBackBuffer();

  const int nAvailable = GetClientRect().Width() - rw;
  const int W = HimetricToPixels(m_pageSetup.GetPageWidth());
  // Half of the free width, rounded up, goes on each side: 1000 available and a page of 601 give
  // (1000 - 601 + 1) / 2 = 200. A page that fills the width keeps the minimum gap.
  SetPageSideGap(W < nAvailable ? std::max((nAvailable - W + 1) / 2, static_cast<int>(PAINT_MIN_SIDE_GAP))
                                : static_cast<int>(PAINT_MIN_SIDE_GAP));

  // Horizontal bar: the canvas width, a page of the available width.
  const int nCanvasWidth = W + 2 * GetPageSideGap();
  SetBar(LiveScrollOwner(m_pOwner), SB_HORZ, nCanvasWidth, nAvailable);
  // After the canvas shrinks or the window grows, the old offset may show space past the canvas,
  // so it is pulled back. The floor is -rw, where the canvas starts at the ruler's edge; the bar
  // counts from 0, hence rw + offset below.
  if (nCanvasWidth - GetHScroll() < nAvailable) SetHScroll(std::max(nCanvasWidth - nAvailable, -rw));
  if (LiveScrollOwner(m_pOwner) != nullptr) GetOwner()->SetScrollPos(SB_HORZ, rw + GetHScroll(), TRUE);

  // Vertical bar: the canvas height, a page of the client height below the ruler.
  const int Hp = HimetricToPixels(m_pageSetup.GetPageHeight());
  // One gap stands above the first page and one below each page: with a gap of 10, pages 1000 high
  // and 3 pages, 10 + 1010 * 3 = 3040.
  const int nCanvasHeight = GetPageGap() + (GetPageGap() + Hp) * nPageCount;
  const int nVisible = GetClientRect().Height() - rh;
  SetBar(LiveScrollOwner(m_pOwner), SB_VERT, nCanvasHeight, nVisible);
  if (nCanvasHeight - GetVScroll() < nVisible) SetVScroll(std::max(nCanvasHeight - nVisible, -rh));
  if (LiveScrollOwner(m_pOwner) != nullptr) GetOwner()->SetScrollPos(SB_VERT, rh + GetVScroll(), TRUE);
}

// ---- Scrolling ----

BOOL CPelmoraView::ScrollHorizontally(int nCode, int nPos, int rw) {
  // Thumb positions count from 0 while the offset starts at -rw, so rw is taken off on the way in
  // and added back when the bar is set. Unknown codes leave the offset as it was, subject to the
  // limits below.
  const int nClientWidth = GetClientRect().Width();
  int nOffset = GetHScroll();
  switch (nCode) {
    case SB_LINELEFT: nOffset -= PAINT_SCROLL_LINE; break;
    case SB_LINERIGHT: nOffset += PAINT_SCROLL_LINE; break;
    case SB_PAGELEFT: nOffset -= nClientWidth / 2; break;
    case SB_PAGERIGHT: nOffset += nClientWidth / 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nOffset = nPos - rw; break;
    default: break;
  }
  const int nCanvasWidth = HimetricToPixels(m_pageSetup.GetPageWidth()) + 2 * GetPageSideGap();
  // The lower limit must come last so that it wins when the canvas is narrower than the window:
  // canvas 800, client 1000 and rw 20 give -200 here, then -20.
  nOffset = std::min(nOffset, nCanvasWidth - nClientWidth);
  nOffset = std::max(nOffset, -rw);
  // FALSE means that the offset, bar and caret were left alone; the caret is hidden only when the
  // view really moves, and is not shown again here.
  if (nOffset == GetHScroll()) return FALSE;
  if (LiveScrollOwner(m_pOwner) != nullptr) GetOwner()->HideCaret();
  SetHScroll(nOffset);
  if (LiveScrollOwner(m_pOwner) != nullptr) {
    GetOwner()->SetScrollPos(SB_HORZ, nOffset + rw, TRUE);
    GetOwner()->Invalidate(FALSE);
  }
  return TRUE;
}

BOOL CPelmoraView::ScrollVertically(int nCode, int nPos, int rh, int nPageCount) {
  const int nClientHeight = GetClientRect().Height();
  int nOffset = GetVScroll();
  // With a negative code, nPos is the wanted offset itself, not a bar position, so rh is not
  // subtracted; the limits below still apply.
  if (nCode < 0) {
    nOffset = nPos;
  } else {
    switch (nCode) {
      case SB_LINEUP: nOffset -= PAINT_SCROLL_LINE; break;
      case SB_LINEDOWN: nOffset += PAINT_SCROLL_LINE; break;
      case SB_PAGEUP: nOffset -= nClientHeight / 2; break;
      case SB_PAGEDOWN: nOffset += nClientHeight / 2; break;
      case SB_THUMBPOSITION:
        nOffset = (LiveScrollOwner(m_pOwner) != nullptr ? GetOwner()->GetScrollPos(SB_VERT) : nPos) - rh;
        break;
      case SB_THUMBTRACK: {
        int nTrack = nPos;
        // The position in a scroll message has only 16 bits, too few for a long document, so the
        // full track position is asked of the bar; nPos serves when there is no live owner or the
        // query fails.
        if (LiveScrollOwner(m_pOwner) != nullptr) {
          SCROLLINFO si = {};
          si.cbSize = sizeof(si);
          si.fMask = SIF_TRACKPOS;
          if (GetOwner()->GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS)) nTrack = si.nTrackPos;
        }
        nOffset = nTrack - rh;
        break;
      }
      default: break;
    }
  }
  const int Hp = HimetricToPixels(m_pageSetup.GetPageHeight());
  const int nCanvasHeight = GetPageGap() + (Hp + GetPageGap()) * nPageCount;
  // As in the horizontal case, the end limit goes first and -rh last, so a document shorter than
  // the window stays at its top.
  if (nCanvasHeight < nClientHeight + nOffset) nOffset = nCanvasHeight - nClientHeight;
  nOffset = std::max(nOffset, -rh);
  if (nOffset == GetVScroll()) return FALSE;
  if (LiveScrollOwner(m_pOwner) != nullptr) GetOwner()->HideCaret();
  SetVScroll(nOffset);
  if (LiveScrollOwner(m_pOwner) != nullptr) {
    GetOwner()->SetScrollPos(SB_VERT, nOffset + rh, TRUE);
    GetOwner()->Invalidate(FALSE);
  }
  return TRUE;
}

int CPelmoraView::TakeWheelLines(short nDelta) {
  // Three lines a notch, as desktop programs scroll; the parts of a notch a fine wheel sends
  // add up until they make a line. A turn the other way starts afresh.
  if ((m_nWheelRest < 0) != (nDelta < 0)) m_nWheelRest = 0;
  // Two turns of 30 give 0 lines with 30 kept, then 60 / 40 = 1 line with 20 kept. Division
  // truncates toward zero, so -100 gives -2 lines and keeps -20; the result has the sign of the
  // turn.
  m_nWheelRest += nDelta;
  const int nLines = m_nWheelRest / WHEEL_DELTA_PER_LINE;
  m_nWheelRest -= nLines * WHEEL_DELTA_PER_LINE;
  return nLines;
}

BOOL CPelmoraView::ScrollToCaret(const CPelmoraCaret& caret, const CFontDescr* pFont, int rw, int rh) {
  // The font size stands for the caret's height; without a font only the caret's top point is
  // brought into view.
  const int h = pFont != nullptr ? TwipsToPixels(pFont->m_nSize) : 0;

  CPoint ptDoc;
  caret.GetCurArea()->PositionToPoint(ptDoc, caret.GetCurArea()->m_nCaret, nullptr, caret.GetAtLineEnd());
  // Limits how far right the caret can pull the view when its text position runs beyond the page.
  ptDoc.x = std::min<LONG>(ptDoc.x, m_pageSetup.GetPageWidth() - m_pageSetup.GetLeftMargin());
  const CPoint ptCanvas = DocToCanvas(ptDoc);
  const int x = ptCanvas.x - GetHScroll();
  const int y = ptCanvas.y - GetVScroll();
  const int nClientRight = GetClientRect().Width();
  const int nClientBottom = GetClientRect().Height();

  // A caret left of the ruler's edge plus 4 is brought to x = 40; one too far right ends 12 pixels
  // before the edge: x 900 in a width of 800 gives dx 112 and lands at 788. If the window is too
  // narrow for x = 40, the caret goes 4 pixels right of the ruler instead.
  int dx = 0;
  if (x < rw + 4) dx = x - 40;
  if (x - dx + 12 > nClientRight) dx = x < rw + 4 ? x - rw - 4 : dx + x - nClientRight + 12;
  // The same rule vertically, with the caret's height counted in: y 590, h 20 and a client height
  // of 600 give dy 18, so the caret's bottom lands at 592.
  int dy = 0;
  if (y < rh + 4) dy = y - 40;
  if (y + h - dy + 8 > nClientBottom) dy = y < rh + 4 ? y - rh - 4 : dy + y + h - nClientBottom + 8;

  if (dx == 0 && dy == 0) return FALSE;
  SetHScroll(GetHScroll() + dx);
  SetVScroll(GetVScroll() + dy);
  GetOwner()->SetScrollPos(SB_HORZ, GetHScroll() + rw, TRUE);
  GetOwner()->SetScrollPos(SB_VERT, GetVScroll() + rh, TRUE);
  GetOwner()->Invalidate(FALSE);
  GetOwner()->UpdateWindow();
  return TRUE;
}

// ---- Zoom ----

double CPelmoraView::ComputeFitZoom(int nMode, int rw, int rh) const {
  // The caller must set the zoom to 1.0 first: the page is measured in pixels at the current zoom,
  // and the result is a full zoom, not a factor on it. A negative mode takes the view's own; a
  // mode that is no fit gives 1.0.
  if (nMode < 0) nMode = GetZoomMode();
  // Kept as doubles so that the divisions below are not cut to whole numbers: 1200 over 800 is
  // 1.5.
  const double A = GetClientRect().Width() - rw;
  const double B = GetClientRect().Height() - rh;
  const int nWidth = HimetricToPixels(m_pageSetup.GetPageWidth());
  const int nHeight = HimetricToPixels(m_pageSetup.GetPageHeight());
  const int nText = HimetricToPixels(m_pageSetup.GetTypeAreaWidth());
  double dFit = 1.0;
  switch (nMode) {
    case ZOOM_MODE_PAGE_WIDTH: dFit = nWidth > 0 ? A / nWidth : 1.0; break;
    case ZOOM_MODE_WHOLE_PAGE:
      if (nWidth > 0 && nHeight > 0) dFit = std::min(A / nWidth, B / nHeight);
      break;
    case ZOOM_MODE_TEXT_WIDTH: dFit = nText > 0 ? A / nText : 1.0; break;
    default: return 1.0;
  }
  // A window no wider than its ruler (or no window at all) leaves no room to fit into: the
  // fitted zoom is never smaller than the smallest zoom, 10 %, instead of zero or negative.
  return std::max(dFit, 0.1);
}

// A value within the fit modes' range selects that mode; any other is a percentage held to 10 to
// 1200, so 75 gives 0.75, 5 gives 0.1 and 1500 gives 12.0. The old zoom is saved first because the
// fit branch passes through 1.0.
BOOL CPelmoraView::SetZoomValue(int nValue, int rw, int rh) {
  const double dOld = GetZoom();
  if (nValue >= ZOOM_MODE_PAGE_WIDTH && nValue <= ZOOM_MODE_TEXT_WIDTH) {
    SetZoom(1.0);
    SetZoomMode(static_cast<BYTE>(nValue));
    SetZoom(ComputeFitZoom(nValue, rw, rh));
  } else {
    SetZoomMode(ZOOM_MODE_FIXED);
    if (nValue >= 1200)
      SetZoom(12.0);
    else if (nValue <= 10)
      SetZoom(0.1);
    else
      SetZoom(nValue / 100.0);
  }
  // Reports a change of zoom only; the mode may have changed even when this is FALSE.
  return GetZoom() != dOld;
}

// Puts the page's left side at the ruler's edge, or in text-width mode the text column, by
// skipping the side gap and left margin. The gap must already match the current zoom. Only the
// offset is set, not the bar.
void CPelmoraView::ScrollToZoomedStart(int rw) {
  SetHScroll(-rw);
  if (GetZoomMode() == ZOOM_MODE_TEXT_WIDTH)
    SetHScroll(GetHScroll() + (HimetricToPixels(m_pageSetup.GetLeftMargin()) + GetPageSideGap()));
}

// ---- Zoom dialog ----

BOOL CPelmoraView::RunZoomDialog(int rw, int rh) {
  tagZoomValues values;
  values.nMode = GetZoomMode();
  values.dZoom = GetZoom();
  // The percentage is held to the range of a short before the cast, since converting a larger
  // double would be undefined.
  values.nPercent = static_cast<short>(std::clamp(GetZoom() * 100.0, -32768.0, 32767.0));
  if (!GetEngineDialogs()->RunZoomDialog(GetOwner(), values)) return FALSE;

  const double dOld = GetZoom();
  double dNew = dOld;
  switch (values.nMode) {
    case 0: dNew = 2.0; break;
    case 1: dNew = 1.5; break;
    case 2: dNew = 1.0; break;
    case 3: dNew = 0.75; break;
    case ZOOM_MODE_PAGE_WIDTH:
    case ZOOM_MODE_WHOLE_PAGE:
    case ZOOM_MODE_TEXT_WIDTH:
      // The fits are measured at 100 %.
      SetZoom(1.0);
      dNew = ComputeFitZoom(values.nMode, rw, rh);
      // The old zoom is put back so that the view is unchanged if the fit turns out equal to it.
      SetZoom(dOld);
      break;
    case ZOOM_MODE_CUSTOM:
      // The dialog's own check limits the percentage; a percentage of 0 or below would
      // leave no scale to convert with and is refused.
      if (values.nPercent <= 0) return FALSE;
      dNew = values.nPercent / 100.0;
      break;
    default: return FALSE;
  }
  // The mode is stored even when the zoom stays the same, because LayOutCanvas refits by mode at
  // later layouts. Refused or unknown choices have returned before this point.
  SetZoomMode(static_cast<BYTE>(values.nMode));
  if (dNew == dOld) return FALSE;
  SetZoom(dNew);
  return TRUE;
}

// ---- Animation ----

UINT OnEngineTimer(CPelmora* pEngine, UINT nId) {
  if (pEngine == nullptr) return nId;
  return pEngine->GetView().StepAnimation(nId);
}

void StartObjectAnimation(CPelmora* pEngine, CDrawObject* pObject) {
  if (pEngine != nullptr) pEngine->GetView().StartAnimation(pObject);
}

// ---- View switches ----

void ShowParagraphMarks(CPelmora* pEngine, int nValue) {
  // The flag is shared by the whole process, but only the engine passed in is redrawn; with a null
  // engine just the flag changes.
  g_bShowParagraphMarks = Switch(g_bShowParagraphMarks, nValue);
  if (pEngine != nullptr) RedrawOwner(pEngine, FALSE);
}

void ShowHorzRuler(CPelmora* pEngine, int nValue) {
  // The height is read before and after the switch so that the offset can take up the difference.
  // At the top of the document with a ruler of 20, hiding it moves the offset from -20 to 0, so
  // the canvas still starts at the ruler's edge and the bar position, ruler plus offset, stays the
  // same.
  const int nOld = pEngine != nullptr ? pEngine->GetHorzRulerHeight() : 0;
  g_bShowHorzRuler = Switch(g_bShowHorzRuler, nValue);
  if (pEngine == nullptr) return;
  const int nNew = pEngine->GetHorzRulerHeight();
  if (nNew != nOld) pEngine->GetView().SetVScroll(pEngine->GetView().GetVScroll() + (nOld - nNew));
  RedrawOwner(pEngine, FALSE);
}

void ShowVertRuler(CPelmora* pEngine, int nValue) {
  // The vertical ruler takes up width, so here the horizontal offset absorbs the change.
  const int nOld = pEngine != nullptr ? pEngine->GetVertRulerWidth() : 0;
  g_bShowVertRuler = Switch(g_bShowVertRuler, nValue);
  if (pEngine == nullptr) return;
  const int nNew = pEngine->GetVertRulerWidth();
  if (nNew != nOld) pEngine->GetView().SetHScroll(pEngine->GetView().GetHScroll() + (nOld - nNew));
  RedrawOwner(pEngine, FALSE);
}
