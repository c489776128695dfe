// Page geometry, zoom and scrolling of the engine: the side gap that centres the page column,
// the scroll bars' ranges, scrolling by bar, wheel and caret, the fit zooms, the animation
// timer and the view switches.
#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/ownerwnd.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/setup.h"
#include "model/descriptors.h"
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

}  // namespace

// ---- Layout of the canvas ----

void CPelmora::RecalcLayout() {
  if (m_view.GetPrintInfo() != nullptr) return;
  if (m_view.GetZoomMode() >= ZOOM_MODE_PAGE_WIDTH && m_view.GetZoomMode() <= ZOOM_MODE_TEXT_WIDTH) {
    SetZoom(1.0);
    SetZoom(ComputeFitZoom(m_view.GetZoomMode()));
  }
  EnsureBackBuffer();

  const int rw = GetVertRulerWidth();
  const int rh = GetHorzRulerHeight();
  const int nAvailable = m_view.GetClientRect().Width() - rw;
  const int W = HimetricToPixels(m_pageSetup.GetPageWidth());
  m_view.SetPageSideGap(W < nAvailable ? std::max((nAvailable - W + 1) / 2, static_cast<int>(PAINT_MIN_SIDE_GAP))
                                       : static_cast<int>(PAINT_MIN_SIDE_GAP));

  // Horizontal bar: the canvas width, a page of the available width.
  const int nCanvasWidth = W + 2 * m_view.GetPageSideGap();
  SetBar(LiveOwner(this), SB_HORZ, nCanvasWidth, nAvailable);
  if (nCanvasWidth - m_view.GetHScroll() < nAvailable) m_view.SetHScroll(std::max(nCanvasWidth - nAvailable, -rw));
  if (LiveOwner(this) != nullptr) m_view.GetOwner()->SetScrollPos(SB_HORZ, rw + m_view.GetHScroll(), TRUE);

  // Vertical bar: the canvas height, a page of the client height below the ruler.
  const int Hp = HimetricToPixels(m_pageSetup.GetPageHeight());
  const int nCanvasHeight = m_view.GetPageGap() + (m_view.GetPageGap() + Hp) * GetPageCount();
  const int nVisible = m_view.GetClientRect().Height() - rh;
  SetBar(LiveOwner(this), SB_VERT, nCanvasHeight, nVisible);
  if (nCanvasHeight - m_view.GetVScroll() < nVisible) m_view.SetVScroll(std::max(nCanvasHeight - nVisible, -rh));
  if (LiveOwner(this) != nullptr) m_view.GetOwner()->SetScrollPos(SB_VERT, rh + m_view.GetVScroll(), TRUE);

  // The objects lay themselves out again for the window: no change of the document.
  GetLayoutHost().BeginWindowRelayout();
  try {
    Refresh();
  } catch (...) {
    GetLayoutHost().EndWindowRelayout();
    throw;
  }
  GetLayoutHost().EndWindowRelayout();
}

// ---- Scrolling ----

void CPelmora::OnHScroll(int nCode, int nPos) {
  const int rw = GetVertRulerWidth();
  const int nClientWidth = m_view.GetClientRect().Width();
  int nOffset = m_view.GetHScroll();
  switch (nCode) {
    case SB_LINELEFT: nOffset -= PAINT_SCROLL_LINE; break;
    case SB_LINERIGHT: nOffset += PAINT_SCROLL_LINE; break;
    case SB_PAGELEFT: nOffset -= nClientWidth / 2; break;
    case SB_PAGERIGHT: nOffset += nClientWidth / 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nOffset = nPos - rw; break;
    default: break;
  }
  const int nCanvasWidth = HimetricToPixels(m_pageSetup.GetPageWidth()) + 2 * m_view.GetPageSideGap();
  nOffset = std::min(nOffset, nCanvasWidth - nClientWidth);
  nOffset = std::max(nOffset, -rw);
  if (nOffset == m_view.GetHScroll()) return;
  if (LiveOwner(this) != nullptr) m_view.GetOwner()->HideCaret();
  m_view.SetHScroll(nOffset);
  if (LiveOwner(this) != nullptr) {
    m_view.GetOwner()->SetScrollPos(SB_HORZ, nOffset + rw, TRUE);
    m_view.GetOwner()->Invalidate(FALSE);
  }
  PlaceHostedWindows();
  UpdateCaret();
  if (LiveOwner(this) != nullptr) m_view.GetOwner()->UpdateWindow();
}

void CPelmora::OnVScroll(int nCode, int nPos) {
  const int rh = GetHorzRulerHeight();
  const int nClientHeight = m_view.GetClientRect().Height();
  int nOffset = m_view.GetVScroll();
  if (nCode < 0) {
    nOffset = nPos;
  } else {
    switch (nCode) {
      case SB_LINEUP: nOffset -= PAINT_SCROLL_LINE; break;
      case SB_LINEDOWN: nOffset += PAINT_SCROLL_LINE; break;
      case SB_PAGEUP: nOffset -= nClientHeight / 2; break;
      case SB_PAGEDOWN: nOffset += nClientHeight / 2; break;
      case SB_THUMBPOSITION:
        UpdateStatusBar();
        nOffset = (LiveOwner(this) != nullptr ? m_view.GetOwner()->GetScrollPos(SB_VERT) : nPos) - rh;
        break;
      case SB_THUMBTRACK: {
        UpdateStatusBar();
        int nTrack = nPos;
        if (LiveOwner(this) != nullptr) {
          SCROLLINFO si = {};
          si.cbSize = sizeof(si);
          si.fMask = SIF_TRACKPOS;
          if (m_view.GetOwner()->GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS)) nTrack = si.nTrackPos;
        }
        nOffset = nTrack - rh;
        break;
      }
      default: break;
    }
  }
  const int Hp = HimetricToPixels(m_pageSetup.GetPageHeight());
  const int nCanvasHeight = m_view.GetPageGap() + (Hp + m_view.GetPageGap()) * GetPageCount();
  if (nCanvasHeight < nClientHeight + nOffset) nOffset = nCanvasHeight - nClientHeight;
  nOffset = std::max(nOffset, -rh);
  if (nOffset == m_view.GetVScroll()) return;
  if (LiveOwner(this) != nullptr) m_view.GetOwner()->HideCaret();
  m_view.SetVScroll(nOffset);
  if (LiveOwner(this) != nullptr) {
    m_view.GetOwner()->SetScrollPos(SB_VERT, nOffset + rh, TRUE);
    m_view.GetOwner()->Invalidate(FALSE);
  }
  PlaceHostedWindows();
  UpdateCaret();
  if (LiveOwner(this) != nullptr) m_view.GetOwner()->UpdateWindow();
}

void CPelmora::OnMouseWheel(short nDelta, int, int) {
  // Three lines a notch, as desktop programs scroll; the parts of a notch a fine wheel sends
  // add up until they make a line. A turn the other way starts afresh.
  if ((m_nWheelRest < 0) != (nDelta < 0)) m_nWheelRest = 0;
  m_nWheelRest += nDelta;
  const int nLines = m_nWheelRest / WHEEL_DELTA_PER_LINE;
  m_nWheelRest -= nLines * WHEEL_DELTA_PER_LINE;
  if (nLines != 0) OnVScroll(-1, m_view.GetVScroll() - nLines * PAINT_SCROLL_LINE);
  UpdateCaret();
}

BOOL CPelmora::ScrollToCaret() {
  if (LiveOwner(this) == nullptr || m_caret.GetCurArea() == nullptr) return FALSE;
  const int rw = GetVertRulerWidth();
  const int rh = GetHorzRulerHeight();
  const CFontDescr* pFont = GetFontDescr(GetTyping().GetTypingFont());
  const int h = pFont != nullptr ? TwipsToPixels(pFont->m_nSize) : 0;

  CPoint ptDoc;
  m_caret.GetCurArea()->PositionToPoint(ptDoc, m_caret.GetCurArea()->m_nCaret, nullptr, m_caret.GetAtLineEnd());
  ptDoc.x = std::min<LONG>(ptDoc.x, m_pageSetup.GetPageWidth() - m_pageSetup.GetLeftMargin());
  const CPoint ptCanvas = DocToCanvas(ptDoc);
  const int x = ptCanvas.x - m_view.GetHScroll();
  const int y = ptCanvas.y - m_view.GetVScroll();
  const int nClientRight = m_view.GetClientRect().Width();
  const int nClientBottom = m_view.GetClientRect().Height();

  int dx = 0;
  if (x < rw + 4) dx = x - 40;
  if (x - dx + 12 > nClientRight) dx = x < rw + 4 ? x - rw - 4 : dx + x - nClientRight + 12;
  int dy = 0;
  if (y < rh + 4) dy = y - 40;
  if (y + h - dy + 8 > nClientBottom) dy = y < rh + 4 ? y - rh - 4 : dy + y + h - nClientBottom + 8;

  if (dx == 0 && dy == 0) {
    UpdateCaret();
    return FALSE;
  }
  m_view.SetHScroll(m_view.GetHScroll() + dx);
  m_view.SetVScroll(m_view.GetVScroll() + dy);
  m_view.GetOwner()->SetScrollPos(SB_HORZ, m_view.GetHScroll() + rw, TRUE);
  m_view.GetOwner()->SetScrollPos(SB_VERT, m_view.GetVScroll() + rh, TRUE);
  m_view.GetOwner()->Invalidate(FALSE);
  m_view.GetOwner()->UpdateWindow();
  UpdateCaret();
  return TRUE;
}

// ---- Zoom ----

double CPelmora::ComputeFitZoom(int nMode) const {
  if (nMode < 0) nMode = m_view.GetZoomMode();
  const double A = m_view.GetClientRect().Width() - GetVertRulerWidth();
  const double B = m_view.GetClientRect().Height() - GetHorzRulerHeight();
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

void CPelmora::SetZoom(int nValue) {
  const double dOld = m_view.GetZoom();
  if (nValue >= ZOOM_MODE_PAGE_WIDTH && nValue <= ZOOM_MODE_TEXT_WIDTH) {
    SetZoom(1.0);
    m_view.SetZoomMode(static_cast<BYTE>(nValue));
    SetZoom(ComputeFitZoom(nValue));
  } else {
    m_view.SetZoomMode(ZOOM_MODE_FIXED);
    if (nValue >= 1200)
      SetZoom(12.0);
    else if (nValue <= 10)
      SetZoom(0.1);
    else
      SetZoom(nValue / 100.0);
  }
  if (m_view.GetZoom() == dOld) return;
  RecalcLayout();
  m_view.SetHScroll(-GetVertRulerWidth());
  if (m_view.GetZoomMode() == ZOOM_MODE_TEXT_WIDTH)
    m_view.SetHScroll(m_view.GetHScroll() + (HimetricToPixels(m_pageSetup.GetLeftMargin()) + m_view.GetPageSideGap()));
  if (!ScrollToCaret()) RedrawOwner(this, FALSE);
}

// ---- Zoom dialog ----

void CPelmora::OnZoomDialog() {
  tagZoomValues values;
  values.nMode = m_view.GetZoomMode();
  values.dZoom = m_view.GetZoom();
  values.nPercent = static_cast<short>(std::clamp(m_view.GetZoom() * 100.0, -32768.0, 32767.0));
  if (!GetEngineDialogs()->RunZoomDialog(m_view.GetOwner(), values)) return;

  const double dOld = m_view.GetZoom();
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
      dNew = ComputeFitZoom(values.nMode);
      SetZoom(dOld);
      break;
    case ZOOM_MODE_CUSTOM:
      // The dialog's own check limits the percentage; a percentage of 0 or below would
      // leave no scale to convert with and is refused.
      if (values.nPercent <= 0) return;
      dNew = values.nPercent / 100.0;
      break;
    default:
      return;
  }
  m_view.SetZoomMode(static_cast<BYTE>(values.nMode));
  if (dNew == dOld) return;
  SetZoom(dNew);

  // The changed zoom is applied as the zoom command applies it.
  RecalcLayout();
  m_view.SetHScroll(-GetVertRulerWidth());
  if (m_view.GetZoomMode() == ZOOM_MODE_TEXT_WIDTH)
    m_view.SetHScroll(m_view.GetHScroll() + (HimetricToPixels(m_pageSetup.GetLeftMargin()) + m_view.GetPageSideGap()));
  if (!ScrollToCaret()) RedrawOwner(this, FALSE);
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
  g_bShowParagraphMarks = Switch(g_bShowParagraphMarks, nValue);
  if (pEngine != nullptr) RedrawOwner(pEngine, FALSE);
}

void ShowHorzRuler(CPelmora* pEngine, int nValue) {
  const int nOld = pEngine != nullptr ? pEngine->GetHorzRulerHeight() : 0;
  g_bShowHorzRuler = Switch(g_bShowHorzRuler, nValue);
  if (pEngine == nullptr) return;
  const int nNew = pEngine->GetHorzRulerHeight();
  if (nNew != nOld) pEngine->GetView().SetVScroll(pEngine->GetView().GetVScroll() + (nOld - nNew));
  RedrawOwner(pEngine, FALSE);
}

void ShowVertRuler(CPelmora* pEngine, int nValue) {
  const int nOld = pEngine != nullptr ? pEngine->GetVertRulerWidth() : 0;
  g_bShowVertRuler = Switch(g_bShowVertRuler, nValue);
  if (pEngine == nullptr) return;
  const int nNew = pEngine->GetVertRulerWidth();
  if (nNew != nOld) pEngine->GetView().SetHScroll(pEngine->GetView().GetHScroll() + (nOld - nNew));
  RedrawOwner(pEngine, FALSE);
}
