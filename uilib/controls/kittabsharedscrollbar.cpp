// CKitTabSharedScrollBar: the scroll bar sharing a flat tab window's strip.
#include "uilib/controls/kittabsharedscrollbar.h"

#include "platform/win/winuser.h"
#include "uilib/controls/kittabstriplayout.h"

int CKitTabSharedScrollBar::MinWidth() { return 2 * ::GetSystemMetrics(SM_CXHSCROLL); }

BOOL CKitTabSharedScrollBar::Create(CWnd* pParent) {
  return m_wndBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), pParent, (UINT)-1);
}

void CKitTabSharedScrollBar::Resize(int nAvailable) {
  // A result of 0 is below MinWidth, so Place then shows neither bar nor splitter. Nothing moves
  // on the screen until Place runs.
  m_nWidth = CKitTabStripLayout::SharedScrollBarWidth(nAvailable, MinWidth());
}

void CKitTabSharedScrollBar::Place(CRect& rectTabs, BOOL bStripHidden) {
  // rectTabs is shortened here to make room for the bar, so the tabs have to be placed after this
  // call.
  const CRect rect =
      CKitTabStripLayout::PlaceSharedScrollBar(rectTabs, m_nRight, bStripHidden, m_nWidth, MinWidth(), m_rectSplitter);
  if (m_wndBar.GetSafeHwnd())
    m_wndBar.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void CKitTabSharedScrollBar::Sync(CWnd* pActiveWnd, const SCROLLINFO* pInfo) {
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  BOOL bHave = FALSE;
  if (pInfo) {
    si = *pInfo;
    bHave = TRUE;
  } else if (pActiveWnd && pActiveWnd->GetSafeHwnd()) {
    bHave = ::GetScrollInfo(pActiveWnd->GetSafeHwnd(), SB_HORZ, &si);
  }
  // The range holds nMax - nMin + 1 positions, so a page larger than the difference shows all of
  // it: for 0 to 99, a page of 100 disables the bar and a page of 99 enables it.
  if (!bHave || (int)si.nPage > si.nMax - si.nMin) {
    m_wndBar.EnableScrollBar(ESB_DISABLE_BOTH);
  } else {
    m_wndBar.EnableScrollBar(ESB_ENABLE_BOTH);
    m_wndBar.SetScrollInfo(&si);
  }
  HideOwnBar(pActiveWnd);
}

void CKitTabSharedScrollBar::HideOwnBar(CWnd* pWnd) {
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  ::ShowScrollBar(pWnd->GetSafeHwnd(), SB_HORZ, FALSE);
  pWnd->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
}

BOOL CKitTabSharedScrollBar::BeginSplitterDrag(CPoint pt) {
  // When the bar is not shown the splitter is empty and contains no point, so no drag can start.
  if (!m_rectSplitter.PtInRect(pt)) return FALSE;
  m_bDragging = TRUE;
  return TRUE;
}

void CKitTabSharedScrollBar::DragSplitter(int x, int nStripLeft) {
  m_nWidth = CKitTabStripLayout::SplitterDragWidth(x, m_nRight, nStripLeft, MinWidth());
}

BOOL CKitTabSharedScrollBar::EndSplitterDrag() {
  const BOOL bWas = m_bDragging;
  // The old state is answered, so a button release without a drag gives FALSE.
  m_bDragging = FALSE;
  return bWas;
}
