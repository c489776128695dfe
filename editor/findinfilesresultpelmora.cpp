/*
 * Scrolls and paints the search results by a pixel offset kept in the view. SetVertScrollRange
 * derives the range from the laid-out text, OnVScroll moves the offset within that range and
 * repaints, and DrawDocument paints for the current offset. Scrolling needs the view's owner
 * window, because the range and position live in its scroll bar.
 */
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
  if (GetView().GetOwner() == nullptr || GetView().GetOwner()->GetSafeHwnd() == nullptr) return;
  // Asking for the top at the line count gives the bottom of the text. With a bottom of 1000
  // pixels and a client height of 400, the range ends at 1000 + 16 - 400 = 616.
  const int nBottom = HimetricToPixels(GetLineTop(GetLineCount()));
  const int nMax = std::max(0, nBottom + kLineStep - GetView().GetClientRect().Height());
  GetView().GetOwner()->SetScrollRange(SB_VERT, 0, nMax, TRUE);
}

void CFindInFilesResultPelmora::OnVScroll(int nCode, int nPos) {
  if (GetView().GetOwner() == nullptr || GetView().GetOwner()->GetSafeHwnd() == nullptr) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetView().GetOwner()->GetScrollInfo(SB_VERT, &si);
  int nOffset = GetView().GetVScroll();
  switch (nCode) {
    case SB_LINEUP: nOffset -= kLineStep; break;
    case SB_LINEDOWN: nOffset += kLineStep; break;
    case SB_PAGEUP: nOffset -= GetView().GetClientRect().Height() / 2; break;
    case SB_PAGEDOWN: nOffset += GetView().GetClientRect().Height() / 2; break;
    case SB_THUMBPOSITION: nOffset = si.nPos; break;
    case SB_THUMBTRACK: nOffset = si.nTrackPos; break;
    default:
      if (nCode < 0) nOffset = nPos;
      break;
  }
  // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
  // does not allow.
  nOffset = std::clamp(nOffset, si.nMin, std::max(si.nMin, si.nMax));
  if (nOffset == GetView().GetVScroll()) return;
  GetView().SetVScroll(nOffset);
  GetView().GetOwner()->SetScrollPos(SB_VERT, nOffset, TRUE);
  GetView().GetOwner()->InvalidateRect(nullptr, FALSE);
  GetView().GetOwner()->UpdateWindow();
}

void CFindInFilesResultPelmora::DrawDocument(CDC* pDC, CPrintInfo*) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  // The drawing DC is set only for this paint; the inner block destroys the Graphics object and
  // the document context before it is cleared.
  GetView().SetDrawingDC(pDC);
  {
    CDocumentDC context(this);
    CRect rc(0, 0, GetView().GetClientRect().Width(), GetView().GetClientRect().Height());
    rc.OffsetRect(0, GetView().GetVScroll());
    pDC->Rectangle(&rc);
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Draw(&graphics, 0);
  }
  GetView().SetDrawingDC(nullptr);
}
