/*
 * Wires a docking pane to an embedded Outlook bar whose tab window holds the pages. The toolbox
 * keeps no page list of its own, so page numbers are tab indexes and shift when an earlier tab
 * goes. The bar is created during WM_CREATE, and pages can be added only after that. Tab switches
 * and scroll clicks come in from the bar and end in OnActivatePage, which sets the scroll buttons
 * from the page's state.
 */
#include "uilib/outlook/kittoolbox.h"

#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/outlook/kittoolboxpage.h"

IMPLEMENT_DYNCREATE(CKitToolBox, CKitDockingControlBar)

namespace {

// The Outlook bar inside: a visible child aligned left, with tooltips and the bar styles of
// an embedded bar.
constexpr DWORD kBarWindowStyle = 0x50001000;
constexpr DWORD kBarStyle = 0x1034;

}  // namespace

CKitToolBox::CKitToolBox() = default;

CKitToolBox::~CKitToolBox() {
  if (m_wndOutlook.GetSafeHwnd() != nullptr) m_wndOutlook.DestroyWindow();
}

// ---- Pages ----

CKitBaseTabWnd* CKitToolBox::GetTabWnd() const {
  return m_wndOutlook.GetSafeHwnd() != nullptr ? m_wndOutlook.GetUnderlyingTabWnd() : nullptr;
}

int CKitToolBox::GetActivePage() const {
  CKitBaseTabWnd* pTabWnd = GetTabWnd();
  return pTabWnd != nullptr ? pTabWnd->GetActiveTab() : -1;
}

int CKitToolBox::GetPageNumber(const CKitToolBoxPage* pPage) const {
  CKitBaseTabWnd* pTabWnd = GetTabWnd();
  if (pTabWnd == nullptr || pPage == nullptr) return -1;
  for (int i = 0; i < pTabWnd->GetTabsNum(); ++i)
    if (pTabWnd->GetTabWnd(i) == pPage) return i;
  return -1;
}

CKitToolBoxPage* CKitToolBox::GetPage(int nPage) const {
  CKitBaseTabWnd* pTabWnd = GetTabWnd();
  // The -1 that GetActivePage returns for no page ends here as null, so callers need just one
  // test.
  if (pTabWnd == nullptr || nPage < 0 || nPage >= pTabWnd->GetTabsNum()) return nullptr;
  return DYNAMIC_DOWNCAST(CKitToolBoxPage, pTabWnd->GetTabWnd(nPage));
}

int CKitToolBox::AddToolsPage(CKitToolBoxPage* pPage, LPCSTR lpszLabel) {
  CKitBaseTabWnd* pTabWnd = GetTabWnd();
  if (pTabWnd == nullptr || pPage == nullptr) return -1;
  // A page that already has a window is taken as it is. A new one gets the tab count plus one as
  // its id, so the first page gets 1.
  if (pPage->GetSafeHwnd() == nullptr && !pPage->Create(pTabWnd, (UINT)pTabWnd->GetTabsNum() + 1)) return -1;
  pPage->SetToolBox(this);
  // A page is no docking pane: it stays on its tab.
  const int nPage = pTabWnd->AddTab(pPage, lpszLabel, (UINT)-1, FALSE);
  if (nPage < 0) {
    // Undoes the link, so a page that got no tab does not go on naming this toolbox.
    pPage->SetToolBox(nullptr);
    return -1;
  }
  AdjustLayout();
  return nPage;
}

void CKitToolBox::OnDeletePage(CKitToolBoxPage* pPage) {
  const int nPage = GetPageNumber(pPage);
  if (nPage >= 0) GetTabWnd()->RemoveTab(nPage);
}

// Pages that outlive the toolbox's window no longer name it.
void CKitToolBox::ReleasePages() {
  CKitBaseTabWnd* pTabWnd = GetTabWnd();
  if (pTabWnd == nullptr) return;
  for (int i = 0; i < pTabWnd->GetTabsNum(); ++i)
    if (CKitToolBoxPage* pPage = GetPage(i); pPage != nullptr && pPage->GetToolBox() == this) pPage->SetToolBox(nullptr);
}

// ---- Notifications ----

BOOL CKitToolBox::OnClickTool(int /*nPage*/, int /*nTool*/) {
  CWnd* pOwner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
  if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr) return FALSE;
  // The post returns at once; the owner gets the command from its message queue, as a control
  // notification with code 0 and this window's handle.
  pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), (LPARAM)m_hWnd);
  return TRUE;
}

void CKitToolBox::OnActivatePage(int nPage) {
  CKitOutlookWnd* pWnd = m_wndOutlook.GetSafeHwnd() != nullptr ? m_wndOutlook.GetOutlookWnd() : nullptr;
  CKitToolBoxPage* pPage = GetPage(nPage);
  if (pWnd == nullptr || pPage == nullptr) return;
  // The up button works while rows are scrolled off above, the down button while rows remain
  // below.
  pWnd->SetScrollButtons(TRUE, pPage->GetScrollRows() > 0, pPage->GetRowsBelow() > 0);
}

void CKitToolBox::OnScroll(BOOL bDown) {
  const int nPage = GetActivePage();
  CKitToolBoxPage* pPage = GetPage(nPage);
  if (pPage == nullptr) return;
  // Nothing to scroll to past either end (the button there is disabled).
  if (bDown ? pPage->GetRowsBelow() <= 0 : pPage->GetScrollRows() <= 0) return;
  pPage->SetScrollRows(pPage->GetScrollRows() + (bDown ? 1 : -1));
  OnActivatePage(nPage);
}

void CKitToolBox::AdjustLayout() {
  if (GetSafeHwnd() == nullptr || m_wndOutlook.GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  m_wndOutlook.SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int nPage = GetActivePage();
  if (nPage >= 0) OnActivatePage(nPage);
}

LRESULT CKitToolBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base sets up the pane first, since the bar becomes its child. Returning -1 from
      // WM_CREATE makes the window's creation fail.
      if (CKitDockingControlBar::WindowProc(message, wParam, lParam) == -1) return -1;
      if (!m_wndOutlook.Create("", this, CRect(0, 0, 0, 0), 0, kBarWindowStyle, 0, 0)) return -1;
      m_wndOutlook.SetBarStyle(kBarStyle);
      m_wndOutlook.SetCaptionFromActiveTab(FALSE);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT lResult = CKitDockingControlBar::WindowProc(message, wParam, lParam);
      AdjustLayout();
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      return lResult;
    }
    // Runs before the base handles the message: a parent gets WM_DESTROY before its children, so
    // the tabs can still be walked.
    case WM_DESTROY: ReleasePages(); break;
    default: break;
  }
  return CKitDockingControlBar::WindowProc(message, wParam, lParam);
}
