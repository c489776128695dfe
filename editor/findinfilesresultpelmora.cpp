#include "editor/findinfilesresultpelmora.h"

#include <algorithm>

#include "engine/dialogpelmora.h"
#include "model/drawcontext.h"
#include "platform/app/wnd.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CFindInFilesResultPelmora, CDialogPelmora)

CFindInFilesResultPelmora::CFindInFilesResultPelmora() : CDialogPelmora(nullptr, 0, 0, 0, 0) {}

CFindInFilesResultPelmora::~CFindInFilesResultPelmora() = default;

void CFindInFilesResultPelmora::UpdateCaret() {}

void CFindInFilesResultPelmora::SetVertScrollRange(int) {
  if (m_view.GetOwner() == nullptr || m_view.GetOwner()->GetSafeHwnd() == nullptr) return;
  const int nBottom = HimetricToPixels(GetLineTop(GetLineCount()));
  const int nMax = std::max(0, nBottom + kLineStep - m_view.GetClientRect().Height());
  m_view.GetOwner()->SetScrollRange(SB_VERT, 0, nMax, TRUE);
}

void CFindInFilesResultPelmora::OnVScroll(int nCode, int nPos) {
  if (m_view.GetOwner() == nullptr || m_view.GetOwner()->GetSafeHwnd() == nullptr) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  m_view.GetOwner()->GetScrollInfo(SB_VERT, &si);
  int nOffset = m_view.GetVScroll();
  switch (nCode) {
    case SB_LINEUP: nOffset -= kLineStep; break;
    case SB_LINEDOWN: nOffset += kLineStep; break;
    case SB_PAGEUP: nOffset -= m_view.GetClientRect().Height() / 2; break;
    case SB_PAGEDOWN: nOffset += m_view.GetClientRect().Height() / 2; break;
    case SB_THUMBPOSITION: nOffset = si.nPos; break;
    case SB_THUMBTRACK: nOffset = si.nTrackPos; break;
    default:
      if (nCode < 0) nOffset = nPos;
      break;
  }
  nOffset = std::clamp(nOffset, si.nMin, std::max(si.nMin, si.nMax));
  if (nOffset == m_view.GetVScroll()) return;
  m_view.SetVScroll(nOffset);
  m_view.GetOwner()->SetScrollPos(SB_VERT, nOffset, TRUE);
  m_view.GetOwner()->InvalidateRect(nullptr, FALSE);
  m_view.GetOwner()->UpdateWindow();
}

void CFindInFilesResultPelmora::DrawDocument(CDC* pDC, CPrintInfo*) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  m_view.SetDrawingDC(pDC);
  {
    CDocumentDC context(this);
    CRect rc(0, 0, m_view.GetClientRect().Width(), m_view.GetClientRect().Height());
    rc.OffsetRect(0, m_view.GetVScroll());
    pDC->Rectangle(&rc);
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Draw(&graphics, 0);
  }
  m_view.SetDrawingDC(nullptr);
}
