// CKitPropertySheet: navigation looks, layout and page-to-navigation synchronisation.
#include "uilib/controls/kitpropertysheet.h"

#include <algorithm>

#include "platform/app/app.h"
#include "platform/app/cmdtarget.h"
#include "platform/controls/commctrl.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitpropertypage.h"

IMPLEMENT_DYNAMIC(CKitPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CKitPropertySheet, CPropertySheet)
  ON_WM_SETTINGCHANGE()
  ON_WM_SYSCOLORCHANGE()
  ON_MESSAGE(CKitPropertySheet::kMsgAfterActivatePage, &CKitPropertySheet::OnAfterActivatePage)
  ON_NOTIFY(TVN_SELCHANGEDA, CKitPropertySheet::kTreeId, &CKitPropertySheet::OnSelectTree)
  ON_NOTIFY(TVN_GETDISPINFOA, CKitPropertySheet::kTreeId, &CKitPropertySheet::OnGetDispInfo)
  ON_LBN_SELCHANGE(CKitPropertySheet::kListId, &CKitPropertySheet::OnSelectList)
END_MESSAGE_MAP()

namespace {
constexpr UINT kApplyId = 12321;
}  // namespace

CKitPropertySheet::CKitPropertySheet() : m_Impl(*this) { CommonInit(); }

CKitPropertySheet::CKitPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_Impl(*this) {
  CommonInit();
}

CKitPropertySheet::CKitPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_Impl(*this) {
  CommonInit();
}

CKitPropertySheet::~CKitPropertySheet() = default;

// Shared by the constructors. The tab and list members get their back pointer here, before either
// has a window.
void CKitPropertySheet::CommonInit() {
  m_nLook = PropSheetLook_Tabs;
  m_nNavControlWidth = 100;
  m_wndTab.m_pParent = this;
  m_wndList.m_pParent = this;
}

// Takes effect when the sheet's window is initialised, since InitNavigationControl reads the look
// there; a later call builds no navigation window.
void CKitPropertySheet::SetLook(int nLook, int nNavControlWidth) {
  // The Outlook look's bar comes from the library that installs its maker; a program without
  // that library keeps the standard strip, which works without any navigation window.
  m_nLook = nLook == PropSheetLook_OutlookBar && CKitPropSheetOutlookNav::s_pfnMake == nullptr ? PropSheetLook_Tabs
                                                                                              : nLook;
  m_nNavControlWidth = nNavControlWidth;
  // OnInitDialog hides the strip by moving it up by the height of one tab, so a strip stacked in
  // several rows would stay partly in view.
  if (m_nLook != PropSheetLook_Tabs) m_bStacked = FALSE;
}

void CKitPropertySheet::AddPage(CPropertyPage* pPage) {
  CPropertySheet::AddPage(pPage);
  // Before the window exists nothing is added here, because InitNavigationControl enters the pages
  // present at the start. A page added later goes in alone, at the last index.
  if (GetSafeHwnd() != nullptr && m_nLook != PropSheetLook_Tabs) AddPageToNavigation(GetPageCount() - 1);
}

BOOL CKitPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (m_Impl.PreTranslateMessage(pMsg)) return TRUE;
  return CPropertySheet::PreTranslateMessage(pMsg);
}

// ---- Start ---------------------------------------------------------------------------------------

BOOL CKitPropertySheet::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  // This has to follow the base initialisation: the navigation is filled from the standard strip,
  // taking both the number of pages and their labels from it.
  CWnd* pNavigation = InitNavigationControl();
  CTabCtrl* pTabCtrl = GetTabControl();
  if (pTabCtrl == nullptr || pTabCtrl->GetSafeHwnd() == nullptr) return bResult;

  if (m_wndTab.GetSafeHwnd() != nullptr) {
    // The tab window takes the standard strip's place.
    CRect rectTab;
    pTabCtrl->GetWindowRect(rectTab);
    ScreenToClient(rectTab);
    rectTab.InflateRect(2, 0);
    m_wndTab.MoveWindow(rectTab);
    // The hidden strip gives up its tab stop so that the keyboard doesn't land on it, but it stays
    // alive as the framework's record of the pages.
    pTabCtrl->ModifyStyle(WS_TABSTOP, 0);
    pTabCtrl->ShowWindow(SW_HIDE);
    if (pTabCtrl->GetItemCount() > 0) m_wndTab.SetActiveTab(GetActiveIndex());
    return bResult;
  }
  if (pNavigation == nullptr) return bResult;

  pTabCtrl->ModifyStyle(WS_TABSTOP, 0);
  CRect rectTabItem(0, 0, 0, 0);
  // The first tab's rectangle stands for the height of the row. It is in strip coordinates and is
  // mapped to the sheet before use; an 18 pixel tab gives a height of 23.
  pTabCtrl->GetItemRect(0, rectTabItem);
  pTabCtrl->MapWindowPoints(this, rectTabItem);
  const int nTabsHeight = rectTabItem.Height() + 5;

  // The sheet widens by the navigation; the strip moves up out of sight.
  CRect rectClient;
  GetClientRect(rectClient);
  CRect rectWindow;
  GetWindowRect(rectWindow);
  // SetWindowPos takes the outer size, so the frame is measured as window minus client and added
  // back. With a client area of 300 by 200, a frame of 6 by 25, navigation of 100, no header and a
  // tab height of 23, the sheet becomes 406 wide and 200 - 23 + 15 + 25 = 217 high.
  const int cxFrame = rectWindow.Width() - rectClient.Width();
  const int cyFrame = rectWindow.Height() - rectClient.Height();
  SetWindowPos(nullptr, 0, 0, rectClient.Width() + m_nNavControlWidth + cxFrame,
               rectClient.Height() + m_nHeaderHeight - nTabsHeight + 15 + cyFrame,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Read again because the resize changed it; the strip, the navigation and the buttons are all
  // placed from the new client size.
  GetClientRect(rectClient);
  // The page area runs from the navigation to the sheet's right edge (not past it).
  pTabCtrl->MoveWindow(m_nNavControlWidth, -nTabsHeight, rectClient.right - m_nNavControlWidth, rectClient.bottom - 10);

  CRect rectTabCtrl;
  pTabCtrl->GetWindowRect(rectTabCtrl);
  ScreenToClient(rectTabCtrl);
  // The navigation ends level with the moved strip, so it lines up with the page area and leaves
  // the button row free.
  CRect rectNavigation(rectClient.left, rectClient.top, rectClient.left + m_nNavControlWidth, rectTabCtrl.bottom);
  rectNavigation.DeflateRect(1, 1);
  if (m_nLook == PropSheetLook_List) rectNavigation.bottom--;
  pNavigation->SetWindowPos(&CWnd::wndTop, rectNavigation.left, rectNavigation.top, rectNavigation.Width(),
                            rectNavigation.Height(), SWP_NOACTIVATE);

  SetActivePage(GetActiveIndex());
  // The first page became active before the navigation existed: its item shows it now.
  OnActivatePage(GetActivePage());

  // The buttons: first down to 5 pixels above the bottom, then the row right to 5 pixels
  // from the right edge.
  std::vector<UINT> ids = {IDOK, IDCANCEL};
  if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) ids.push_back(kApplyId);
  if (m_psh.dwFlags & PSH_HASHELP) ids.push_back(IDHELP);
  // Ends up as the right edge of the last button found in the order of ids; -1 means none exists
  // and the row isn't shifted.
  int nRight = -1;
  for (UINT id : ids) {
    CWnd* pButton = GetDlgItem((int)id);
    if (pButton == nullptr) continue;
    CRect rectButton;
    pButton->GetWindowRect(rectButton);
    ScreenToClient(rectButton);
    pButton->SetWindowPos(nullptr, rectButton.left, rectClient.bottom - 5 - rectButton.Height(), 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    nRight = rectButton.right;
  }
  if (nRight >= 0) {
    // One shift for the whole row keeps the gaps between buttons: with a client width of 400 and
    // the last button ending at 280, dx is 115 and the row ends at 395.
    const int dx = rectClient.right - nRight - 5;
    for (UINT id : ids) {
      CWnd* pButton = GetDlgItem((int)id);
      if (pButton == nullptr) continue;
      CRect rectButton;
      pButton->GetWindowRect(rectButton);
      ScreenToClient(rectButton);
      pButton->SetWindowPos(nullptr, rectButton.left + dx, rectButton.top, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return bResult;
}

// Creates the window for the chosen look and enters the strip's pages. Null means the standard
// strip stays in use, either because the look is plain tabs or because the window couldn't be
// made. In each look the window is created before the pages are added, since AddPageToNavigation
// chooses its targets by which windows exist.
CWnd* CKitPropertySheet::InitNavigationControl() {
  CTabCtrl* pTabCtrl = GetTabControl();
  const int nTabs = pTabCtrl != nullptr ? pTabCtrl->GetItemCount() : 0;
  switch (m_nLook) {
    case PropSheetLook_OutlookBar: {
      // The windows of an earlier run went with the sheet's window: a new bar is made.
      m_pOutlookNav.reset();
      // The index belonged to the previous bar; left in place, it would make OnActivatePage
      // uncheck a button in the new one.
      m_nActiveOutlookButton = -1;
      if (CKitPropSheetOutlookNav::s_pfnMake == nullptr) return nullptr;
      m_pOutlookNav = CKitPropSheetOutlookNav::s_pfnMake();
      CWnd* pBar = m_pOutlookNav != nullptr ? m_pOutlookNav->Create(this) : nullptr;
      if (pBar == nullptr) {
        m_pOutlookNav.reset();
        return nullptr;
      }
      for (int i = 0; i < nTabs; ++i) AddPageToNavigation(i);
      return pBar;
    }
    case PropSheetLook_Tree: {
      if (!m_wndTree.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTreeId))
        return nullptr;
      for (int i = 0; i < nTabs; ++i) AddPageToNavigation(i);
      return &m_wndTree;
    }
    case PropSheetLook_OneNoteTabs: {
      // The active index is taken before the tabs are filled and applied after them, when a tab
      // with that index can exist.
      const int nActive = GetActiveIndex();
      if (!m_wndTab.Create(CKitTabWnd::STYLE_3D_ONENOTE, CRect(0, 0, 0, 0), this, kTabId, CKitBaseTabWnd::LOCATION_TOP,
                           FALSE))
        return nullptr;
      for (int i = 0; i < nTabs; ++i) AddPageToNavigation(i);
      if (nActive >= 0) m_wndTab.SyncActiveTab(nActive);
      return &m_wndTab;
    }
    case PropSheetLook_List: {
      // With LBS_HASSTRINGS the list box stores the labels itself although it is owner drawn,
      // which leaves the item data free for the page pointer.
      if (!m_wndList.CreateEx(
              WS_EX_CLIENTEDGE, "ListBox", nullptr,
              WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
              CRect(0, 0, 0, 0), this, kListId))
        return nullptr;
      for (int i = 0; i < nTabs; ++i) AddPageToNavigation(i);
      return &m_wndList;
    }
    default: return nullptr;
  }
}

// Enters one page in whichever navigation exists, with the label read back from the standard
// strip. The label is cut to the buffer, which starts empty, so a failed GetItem yields an empty
// label.
void CKitPropertySheet::AddPageToNavigation(int nTab) {
  CTabCtrl* pTabCtrl = GetTabControl();
  if (pTabCtrl == nullptr) return;
  char szLabel[256] = "";
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  item.pszText = szLabel;
  item.cchTextMax = 255;
  pTabCtrl->GetItem(nTab, &item);
  if (m_pOutlookNav != nullptr) {
    HICON hIcon = m_Icons.GetSafeHandle() != nullptr ? m_Icons.ExtractIcon(nTab) : nullptr;
    m_pOutlookNav->AddPageButton(szLabel, hIcon, m_bIconsAlphaBlend);
    // The extracted icon is owned here and destroyed right after the call, so an implementation of
    // AddPageButton that needs it longer must copy it.
    if (hIcon != nullptr) ::DestroyIcon(hIcon);
  }
  // The tree, the list and the tab window take library pages only; another kind of page gets no
  // entry in them.
  auto* pPage = dynamic_cast<CKitPropertyPage*>(GetPage(nTab));
  if (pPage == nullptr) return;
  if (m_wndTree.GetSafeHwnd() != nullptr) {
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = TVI_ROOT;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvis.item.pszText = szLabel;
    // The images are asked for at paint time through OnGetDispInfo, so an item's icon can change
    // with the active page without the item being updated.
    tvis.item.iImage = I_IMAGECALLBACK;
    tvis.item.iSelectedImage = I_IMAGECALLBACK;
    tvis.item.lParam = (LPARAM)pPage;
    pPage->m_hTreeNode = m_wndTree.InsertItem(&tvis);
  }
  if (m_wndList.GetSafeHwnd() != nullptr) {
    const int nIndex = m_wndList.AddString(szLabel);
    m_wndList.SetItemDataPtr(nIndex, pPage);
  }
  // The page index doubles as its image index in the icon list; -1 stands for no image when no
  // icons were loaded.
  if (m_wndTab.GetSafeHwnd() != nullptr)
    m_wndTab.AddPageTab(pPage, szLabel, m_Icons.GetSafeHandle() != nullptr ? (UINT)nTab : (UINT)-1);
}

// ---- Following the pages -------------------------------------------------------------------------

void CKitPropertySheet::OnActivatePage(CPropertyPage* pPage) {
  // Brings the navigation in line with a page that became active, whether through the navigation
  // itself or from code. Pages also call this before the navigation is built, so each part first
  // checks that its window exists.
  if (pPage == nullptr) return;
  if (m_pOutlookNav != nullptr) {
    // The old page's button is cleared now, the new one checked once the change is done.
    if (m_nActiveOutlookButton >= 0) m_pOutlookNav->SetButtonChecked(m_nActiveOutlookButton, FALSE);
    m_nActiveOutlookButton = GetPageIndex(pPage);
    // Posted rather than called, so the new button is checked and scrolled to after the current
    // page change has returned to the message loop.
    PostMessage(kMsgAfterActivatePage);
  }
  if (m_wndTree.GetSafeHwnd() != nullptr) {
    if (auto* pKitPage = dynamic_cast<CKitPropertyPage*>(pPage); pKitPage != nullptr && pKitPage->m_hTreeNode) {
      // When the change began with a click in the tree, the item is already selected and selecting
      // it again would re-enter the notification; it is then only scrolled into view.
      if (!m_bIsInSelectTree) m_wndTree.SelectItem(pKitPage->m_hTreeNode);
      m_wndTree.EnsureVisible(pKitPage->m_hTreeNode);
    }
  }
  if (m_wndList.GetSafeHwnd() != nullptr) {
    // Stays -1 for a page that isn't in the list, which clears the selection instead of leaving it
    // on the old page.
    int nSel = -1;
    for (int i = 0; i < m_wndList.GetCount(); ++i)
      if (m_wndList.GetItemDataPtr(i) == pPage) nSel = i;
    m_wndList.SetCurSel(nSel);
    PostMessage(kMsgAfterActivatePage);
  }
  if (m_wndTab.GetSafeHwnd() != nullptr) {
    const int nIndex = GetPageIndex(pPage);
    // A page can become active before its tab has been added, so the index is checked against the
    // tabs present.
    if (nIndex >= 0 && nIndex < m_wndTab.GetTabsNum()) m_wndTab.SyncActiveTab(nIndex);
  }
}

// The message arrives later, when the navigation may have changed, so the bar, its index and the
// list window are tested again.
LRESULT CKitPropertySheet::OnAfterActivatePage(WPARAM, LPARAM) {
  if (m_pOutlookNav != nullptr && m_nActiveOutlookButton >= 0) {
    m_pOutlookNav->SetButtonChecked(m_nActiveOutlookButton, TRUE);
    m_pOutlookNav->ScrollToButton(m_nActiveOutlookButton);
  }
  if (m_wndList.GetSafeHwnd() != nullptr)
    m_wndList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}

void CKitPropertySheet::OnSelectTree(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* pNM = reinterpret_cast<LPNMTREEVIEWA>(pNMHDR);
  auto* pPage = reinterpret_cast<CPropertyPage*>(pNM->itemNew.lParam);
  // The notification may carry no item data; the page is then read from the tree item itself.
  if (pPage == nullptr) {
    if (pNM->itemNew.hItem != nullptr)
      pPage = reinterpret_cast<CPropertyPage*>(m_wndTree.GetItemData(pNM->itemNew.hItem));
    if (pPage == nullptr) return;
  }
  CPropertyPage* pActive = GetActivePage();
  // Also ends the nested notification raised when a refused change selects the current page's item
  // again.
  if (pPage == pActive) return;
  // Tells OnActivatePage, which runs inside SetActivePage, to leave the tree's selection alone. It
  // must be reset on the way out, or later page changes from code would no longer move the
  // selection.
  m_bIsInSelectTree = TRUE;
  if (!SetActivePage(pPage)) {
    // The current page keeps the sheet: its item is selected again.
    if (auto* pKitActive = dynamic_cast<CKitPropertyPage*>(pActive); pKitActive != nullptr && pKitActive->m_hTreeNode)
      m_wndTree.SelectItem(pKitActive->m_hTreeNode);
  }
  // pActive is the page from before the change. Its icon depends on which page is active, so its
  // row is repainted to fetch the icon anew.
  if (auto* pKitActive = dynamic_cast<CKitPropertyPage*>(pActive); pKitActive != nullptr && pKitActive->m_hTreeNode) {
    CRect rect;
    if (m_wndTree.GetItemRect(pKitActive->m_hTreeNode, rect, FALSE)) m_wndTree.InvalidateRect(rect);
  }
  m_bIsInSelectTree = FALSE;
}

void CKitPropertySheet::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* pInfo = reinterpret_cast<NMTVDISPINFOA*>(pNMHDR);
  auto* pPage = reinterpret_cast<CKitPropertyPage*>(pInfo->item.lParam);
  if (pPage == nullptr) return;
  // The icon follows the active page and not the tree's selection state, so both image requests
  // get the same number. With icon 2 and selected icon 5, the active page shows 5 and the item
  // returns to 2 when another page takes over.
  const int nIcon = GetActivePage() == pPage ? pPage->m_nSelIconNum : pPage->m_nIcon;
  if (pInfo->item.mask & TVIF_IMAGE) pInfo->item.iImage = nIcon;
  if (pInfo->item.mask & TVIF_SELECTEDIMAGE) pInfo->item.iSelectedImage = nIcon;
}

void CKitPropertySheet::OnSelectList() {
  const int nSel = m_wndList.GetCurSel();
  if (nSel < 0) return;
  // SetActivePage fails when the current page refuses to be left, for example over invalid input.
  // The list box has already moved its selection by then, so it is put back by searching for the
  // active page.
  if (!SetActivePage(reinterpret_cast<CPropertyPage*>(m_wndList.GetItemDataPtr(nSel)))) {
    // A page that keeps the sheet keeps its item selected.
    int nActive = -1;
    for (int i = 0; i < m_wndList.GetCount(); ++i)
      if (m_wndList.GetItemDataPtr(i) == GetActivePage()) nActive = i;
    m_wndList.SetCurSel(nActive);
  }
  m_wndList.RedrawWindow();
}

// Removes only the tree item; the page itself stays in the sheet. FALSE means there was no tree,
// no item or no library page, or that the deletion failed.
BOOL CKitPropertySheet::OnRemoveTreePage(CPropertyPage* pPage) {
  auto* pKitPage = dynamic_cast<CKitPropertyPage*>(pPage);
  if (pKitPage == nullptr || m_wndTree.GetSafeHwnd() == nullptr || pKitPage->m_hTreeNode == nullptr) return FALSE;
  const BOOL bDone = m_wndTree.DeleteItem(pKitPage->m_hTreeNode);
  // Cleared so that OnActivatePage and OnSelectTree, which test the handle, don't use an item that
  // is gone.
  if (bDone) pKitPage->m_hTreeNode = nullptr;
  return bDone;
}

// ---- System changes ------------------------------------------------------------------------------

void CKitPropertySheet::OnSettingChange(UINT uFlags, LPCSTR lpszSection) {
  CPropertySheet::OnSettingChange(uFlags, lpszSection);
  // The shared metrics are refreshed here only when the sheet is the program's main window, as in
  // a program that consists of a sheet alone; otherwise this handler leaves them untouched.
  if (::AfxGetMainWnd() == this) g_KitGlobalData.UpdateWorkArea();
}

void CKitPropertySheet::OnSysColorChange() {
  CPropertySheet::OnSysColorChange();
  // The base handler runs first, then the shared colours are read again under the same main window
  // condition as the work area.
  if (::AfxGetMainWnd() == this) g_KitGlobalData.UpdateSysColors();
}
