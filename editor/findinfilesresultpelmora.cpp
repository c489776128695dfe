#include "editor/findinfilesresultpelmora.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "platform/app/wnd.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CFindInFilesResultPelmora, CDialogPelmora)

CFindInFilesResultPelmora::CFindInFilesResultPelmora() : CDialogPelmora(nullptr, 0, 0, 0, 0) {}

CFindInFilesResultPelmora::~CFindInFilesResultPelmora() = default;

void CFindInFilesResultPelmora::UpdateCaret() {}

void CFindInFilesResultPelmora::SetVertScrollRange(int) {
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) return;
  const int nBottom = HimetricToPixels(GetLineTop(GetLineCount()));
  const int nMax = std::max(0, nBottom + kLineStep - m_rcClient.Height());
  m_pOwner->SetScrollRange(SB_VERT, 0, nMax, TRUE);
}

void CFindInFilesResultPelmora::OnVScroll(int nCode, int nPos) {
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  m_pOwner->GetScrollInfo(SB_VERT, &si);
  int nOffset = m_nVScroll;
  switch (nCode) {
    case SB_LINEUP: nOffset -= kLineStep; break;
    case SB_LINEDOWN: nOffset += kLineStep; break;
    case SB_PAGEUP: nOffset -= m_rcClient.Height() / 2; break;
    case SB_PAGEDOWN: nOffset += m_rcClient.Height() / 2; break;
    case SB_THUMBPOSITION: nOffset = si.nPos; break;
    case SB_THUMBTRACK: nOffset = si.nTrackPos; break;
    default:
      if (nCode < 0) nOffset = nPos;
      break;
  }
  nOffset = std::clamp(nOffset, si.nMin, std::max(si.nMin, si.nMax));
  if (nOffset == m_nVScroll) return;
  m_nVScroll = nOffset;
  m_pOwner->SetScrollPos(SB_VERT, nOffset, TRUE);
  m_pOwner->InvalidateRect(nullptr, FALSE);
  m_pOwner->UpdateWindow();
}

void CFindInFilesResultPelmora::DrawDocument(CDC* pDC, CPrintInfo*) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  m_pDrawingDC = pDC;
  {
    CDocumentDC context(this);
    CRect rc(0, 0, m_rcClient.Width(), m_rcClient.Height());
    rc.OffsetRect(0, m_nVScroll);
    pDC->Rectangle(&rc);
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Draw(&graphics, 0);
  }
  m_pDrawingDC = nullptr;
}
