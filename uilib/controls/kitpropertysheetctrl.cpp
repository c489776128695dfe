// CPropertySheetCtrl: the embedded property sheet.
#include "uilib/controls/kitpropertysheetctrl.h"

#include "platform/controls/cmnwrap.h"
#include "platform/controls/commctrl.h"

BOOL CPropertySheetCtrl::OnInitDialog() {
  // The style lets the surrounding dialog's tab navigation go into the sheet and reach the
  // controls on its pages.
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  const BOOL bResult = CPropertySheet::OnInitDialog();
  LayoutPages();
  return bResult;
}

// Runs after initialisation, tab changes and resizes, and does nothing while the tab control has
// no window. A page without a window is skipped; it gets its size on a later pass, once it has
// been made.
void CPropertySheetCtrl::LayoutPages() {
  CWnd* pTab = GetTabControl();
  if (pTab == nullptr || pTab->GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(rectClient);
  pTab->MoveWindow(rectClient);
  const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
  const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* pPage = GetPage(i);
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr) continue;
    CRect rectPage;
    pPage->GetWindowRect(rectPage);
    pTab->ScreenToClient(rectPage);
    // The page keeps its place and only its size follows the sheet. With a 300 by 200 client area,
    // edges of 2 and a page top of 24, the page becomes 294 by 174.
    pPage->SetWindowPos(nullptr, rectPage.left, rectPage.top, rectClient.Width() - 3 * cxEdge,
                        rectClient.Height() - rectPage.top - cyEdge, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

BOOL CPropertySheetCtrl::PreTranslateMessage(MSG* pMsg) {
  if (m_watcher) m_watcher(*pMsg);
  // Accelerators go to the sheet's own window and come before the base, whose dialog handling
  // could otherwise use up the key.
  if (m_hAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg)) return TRUE;
  return CPropertySheet::PreTranslateMessage(pMsg);
}

BOOL CPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The base switches pages first, so the new page's window is there to be laid out.
  const BOOL bResult = CPropertySheet::OnNotify(wParam, lParam, pResult);
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr != nullptr && pHdr->code == TCN_SELCHANGE) LayoutPages();
  return bResult;
}

LRESULT CPropertySheetCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) LayoutPages();
  return lResult;
}

BOOL CPropertySheetCtrl::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  // A sheet that fails to come up stays with its creator to delete.
  m_bAutoDelete = CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle) && m_bModeless;
  return m_bAutoDelete;
}

void CPropertySheetCtrl::PostNcDestroy() {
  // The flag is copied while the object is surely alive, and the delete comes last because no
  // member may be touched after it.
  const BOOL bAutoDelete = m_bAutoDelete;
  CPropertySheet::PostNcDestroy();
  if (bAutoDelete) delete this;
}
