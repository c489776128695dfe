// Page geometry, zoom and scrolling of the engine: the side gap that centres the page column,
// the scroll bars' ranges, scrolling by bar, wheel and caret, the fit zooms, the animation
// timer and the view switches.
#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "model/descriptors.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

namespace {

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
  if (m_pPrintInfo != nullptr) return;
  if (m_nZoomMode >= ZOOM_MODE_PAGE_WIDTH && m_nZoomMode <= ZOOM_MODE_TEXT_WIDTH) {
    SetZoom(1.0);
    SetZoom(ComputeFitZoom(m_nZoomMode));
  }
  EnsureBackBuffer();

  const int rw = GetVertRulerWidth();
  const int rh = GetHorzRulerHeight();
  const int nAvailable = m_rcClient.Width() - rw;
  const int W = HimetricToPixels(m_nPageWidth);
  m_nPageSideGap = W < nAvailable ? std::max((nAvailable - W + 1) / 2, static_cast<int>(PAINT_MIN_SIDE_GAP))
                                  : static_cast<int>(PAINT_MIN_SIDE_GAP);

  // Horizontal bar: the canvas width, a page of the available width.
  const int nCanvasWidth = W + 2 * m_nPageSideGap;
  SetBar(LiveOwner(this), SB_HORZ, nCanvasWidth, nAvailable);
  if (nCanvasWidth - m_nHScroll < nAvailable) m_nHScroll = std::max(nCanvasWidth - nAvailable, -rw);
  if (LiveOwner(this) != nullptr) m_pOwner->SetScrollPos(SB_HORZ, rw + m_nHScroll, TRUE);

  // Vertical bar: the canvas height, a page of the client height below the ruler.
  const int Hp = HimetricToPixels(m_nPageHeight);
  const int nCanvasHeight = m_nPageGap + (m_nPageGap + Hp) * GetPageCount();
  const int nVisible = m_rcClient.Height() - rh;
  SetBar(LiveOwner(this), SB_VERT, nCanvasHeight, nVisible);
  if (nCanvasHeight - m_nVScroll < nVisible) m_nVScroll = std::max(nCanvasHeight - nVisible, -rh);
  if (LiveOwner(this) != nullptr) m_pOwner->SetScrollPos(SB_VERT, rh + m_nVScroll, TRUE);

  Refresh();
}

// ---- Scrolling ----

void CPelmora::OnHScroll(int nCode, int nPos) {
  const int rw = GetVertRulerWidth();
  const int nClientWidth = m_rcClient.Width();
  int nOffset = m_nHScroll;
  switch (nCode) {
    case SB_LINELEFT: nOffset -= PAINT_SCROLL_LINE; break;
    case SB_LINERIGHT: nOffset += PAINT_SCROLL_LINE; break;
    case SB_PAGELEFT: nOffset -= nClientWidth / 2; break;
    case SB_PAGERIGHT: nOffset += nClientWidth / 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nOffset = nPos - rw; break;
    default: break;
  }
  const int nCanvasWidth = HimetricToPixels(m_nPageWidth) + 2 * m_nPageSideGap;
  nOffset = std::min(nOffset, nCanvasWidth - nClientWidth);
  nOffset = std::max(nOffset, -rw);
  if (nOffset == m_nHScroll) return;
  if (LiveOwner(this) != nullptr) m_pOwner->HideCaret();
  m_nHScroll = nOffset;
  if (LiveOwner(this) != nullptr) {
    m_pOwner->SetScrollPos(SB_HORZ, nOffset + rw, TRUE);
    m_pOwner->Invalidate(FALSE);
  }
  PlaceHostedWindows();
  UpdateCaret();
  if (LiveOwner(this) != nullptr) m_pOwner->UpdateWindow();
}

void CPelmora::OnVScroll(int nCode, int nPos) {
  const int rh = GetHorzRulerHeight();
  const int nClientHeight = m_rcClient.Height();
  int nOffset = m_nVScroll;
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
        nOffset = (LiveOwner(this) != nullptr ? m_pOwner->GetScrollPos(SB_VERT) : nPos) - rh;
        break;
      case SB_THUMBTRACK: {
        UpdateStatusBar();
        int nTrack = nPos;
        if (LiveOwner(this) != nullptr) {
          SCROLLINFO si = {};
          si.cbSize = sizeof(si);
          si.fMask = SIF_TRACKPOS;
          if (m_pOwner->GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS)) nTrack = si.nTrackPos;
        }
        nOffset = nTrack - rh;
        break;
      }
      default: break;
    }
  }
  const int Hp = HimetricToPixels(m_nPageHeight);
  const int nCanvasHeight = m_nPageGap + (Hp + m_nPageGap) * GetPageCount();
  if (nCanvasHeight < nClientHeight + nOffset) nOffset = nCanvasHeight - nClientHeight;
  nOffset = std::max(nOffset, -rh);
  if (nOffset == m_nVScroll) return;
  if (LiveOwner(this) != nullptr) m_pOwner->HideCaret();
  m_nVScroll = nOffset;
  if (LiveOwner(this) != nullptr) {
    m_pOwner->SetScrollPos(SB_VERT, nOffset + rh, TRUE);
    m_pOwner->Invalidate(FALSE);
  }
  PlaceHostedWindows();
  UpdateCaret();
  if (LiveOwner(this) != nullptr) m_pOwner->UpdateWindow();
}

void CPelmora::OnMouseWheel(short nDelta, int, int) {
  // One line per message, whatever the size of the turn.
  OnVScroll(nDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  UpdateCaret();
}

BOOL CPelmora::ScrollToCaret() {
  if (LiveOwner(this) == nullptr || m_pCurArea == nullptr) return FALSE;
  const int rw = GetVertRulerWidth();
  const int rh = GetHorzRulerHeight();
  const CFontDescr* pFont = GetFontDescr(GetTyping().GetTypingFont());
  const int h = pFont != nullptr ? TwipsToPixels(pFont->m_nSize) : 0;

  CPoint ptDoc;
  m_pCurArea->PositionToPoint(ptDoc, m_pCurArea->m_nCaret, nullptr, m_bAtLineEnd);
  ptDoc.x = std::min<LONG>(ptDoc.x, m_nPageWidth - m_nLeftMargin);
  const CPoint ptCanvas = DocToCanvas(ptDoc);
  const int x = ptCanvas.x - m_nHScroll;
  const int y = ptCanvas.y - m_nVScroll;
  const int nClientRight = m_rcClient.Width();
  const int nClientBottom = m_rcClient.Height();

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
  m_nHScroll += dx;
  m_nVScroll += dy;
  m_pOwner->SetScrollPos(SB_HORZ, m_nHScroll + rw, TRUE);
  m_pOwner->SetScrollPos(SB_VERT, m_nVScroll + rh, TRUE);
  m_pOwner->Invalidate(FALSE);
  m_pOwner->UpdateWindow();
  UpdateCaret();
  return TRUE;
}

// ---- Zoom ----

double CPelmora::ComputeFitZoom(int nMode) const {
  if (nMode < 0) nMode = m_nZoomMode;
  const double A = m_rcClient.Width() - GetVertRulerWidth();
  const double B = m_rcClient.Height() - GetHorzRulerHeight();
  const int nWidth = HimetricToPixels(m_nPageWidth);
  const int nHeight = HimetricToPixels(m_nPageHeight);
  const int nText = HimetricToPixels(m_nPageWidth - m_nLeftMargin - m_nRightMargin);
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
  const double dOld = m_dZoom;
  if (nValue >= ZOOM_MODE_PAGE_WIDTH && nValue <= ZOOM_MODE_TEXT_WIDTH) {
    SetZoom(1.0);
    m_nZoomMode = static_cast<BYTE>(nValue);
    SetZoom(ComputeFitZoom(nValue));
  } else {
    m_nZoomMode = ZOOM_MODE_FIXED;
    if (nValue >= 1200)
      SetZoom(12.0);
    else if (nValue <= 10)
      SetZoom(0.1);
    else
      SetZoom(nValue / 100.0);
  }
  if (m_dZoom == dOld) return;
  RecalcLayout();
  m_nHScroll = -GetVertRulerWidth();
  if (m_nZoomMode == ZOOM_MODE_TEXT_WIDTH) m_nHScroll += HimetricToPixels(m_nLeftMargin) + m_nPageSideGap;
  if (!ScrollToCaret()) RedrawOwner(this, FALSE);
}

// ---- Animation ----

UINT OnEngineTimer(CPelmora* pEngine, UINT nId) {
  if (pEngine == nullptr || nId != ENGINE_ANIMATION_TIMER) return nId;
  CDrawObject* pObject = pEngine->m_pAnimObject;
  const BOOL bGoesOn = pObject != nullptr ? pObject->StepAnimation(pEngine->m_nAnimStep) : FALSE;
  ++pEngine->m_nAnimStep;
  if (bGoesOn) return static_cast<UINT>(bGoesOn);
  if (LiveOwner(pEngine) != nullptr) pEngine->m_pOwner->KillTimer(ENGINE_ANIMATION_TIMER);
  pEngine->m_nAnimTimer = 0;
  pEngine->m_pAnimObject = nullptr;
  pEngine->m_nAnimStep = 0;
  return 0;
}

void StartObjectAnimation(CPelmora* pEngine, CDrawObject* pObject) {
  if (pEngine == nullptr || pObject == nullptr) return;
  // One animation at a time: a new one replaces the running one.
  if (LiveOwner(pEngine) != nullptr && pEngine->m_nAnimTimer != 0) pEngine->m_pOwner->KillTimer(ENGINE_ANIMATION_TIMER);
  pEngine->m_pAnimObject = pObject;
  pEngine->m_nAnimStep = 0;
  pEngine->m_nAnimTimer = ENGINE_ANIMATION_TIMER;
  if (LiveOwner(pEngine) != nullptr)
    pEngine->m_pOwner->SetTimer(ENGINE_ANIMATION_TIMER, static_cast<UINT>(std::max(pObject->GetAnimationInterval(), 1)),
                                nullptr);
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
  if (nNew != nOld) pEngine->m_nVScroll += nOld - nNew;
  RedrawOwner(pEngine, FALSE);
}

void ShowVertRuler(CPelmora* pEngine, int nValue) {
  const int nOld = pEngine != nullptr ? pEngine->GetVertRulerWidth() : 0;
  g_bShowVertRuler = Switch(g_bShowVertRuler, nValue);
  if (pEngine == nullptr) return;
  const int nNew = pEngine->GetVertRulerWidth();
  if (nNew != nOld) pEngine->m_nHScroll += nOld - nNew;
  RedrawOwner(pEngine, FALSE);
}
