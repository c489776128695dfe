#include "uilib/docking/kitbasetabbedbar.h"

#include <vector>

#include "platform/app/frame.h"
#include "platform/core/archive.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitautohidebarsaveinfo.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"

IMPLEMENT_DYNAMIC(CKitBaseTabbedBar, CKitDockingControlBar)

BOOL CKitBaseTabbedBar::m_bMinSizeFromActiveTab = FALSE;

namespace {

UINT g_nChangeActiveTabMsg = ::RegisterWindowMessage("KITM_ONCHANGE_ACTIVE_TAB");

// Tab windows ask the tabbed bars, which own these answers.
const bool g_bTabbedBarHooksInstalled = [] {
  g_KitTabWndHooks.pfnIsTabbedBar = [](CWnd* pParent) -> BOOL {
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitBaseTabbedBar));
  };
  g_KitTabWndHooks.pfnDetachTab = [](CKitBaseTabWnd* pTabWnd, int nDockMethod, int iTab, BOOL bHide) -> BOOL {
    return CKitBaseTabbedBar::DetachTabOf(pTabWnd, (KitDockMethod)nDockMethod, iTab, bHide);
  };
  g_KitTabWndHooks.pfnHideTabbedBar = [](CKitBaseTabWnd* pTabWnd) {
    if (auto* pBar = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTabWnd->GetParent())) pBar->ShowControlBar(FALSE, FALSE, FALSE);
  };
  return true;
}();

}  // namespace

BEGIN_MESSAGE_MAP(CKitBaseTabbedBar, CKitDockingControlBar)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_ERASEBKGND()
ON_WM_NCDESTROY()
ON_REGISTERED_MESSAGE(g_nChangeActiveTabMsg, &CKitBaseTabbedBar::OnChangeActiveTab)
END_MESSAGE_MAP()

CKitBaseTabbedBar::CKitBaseTabbedBar(BOOL bAutoDestroy) : m_bAutoDestroy(bAutoDestroy) {
  EnableDocking(CBRS_ALIGN_ANY);
}

CKitBaseTabbedBar::~CKitBaseTabbedBar() {
  delete m_pTabWnd;
}

int CKitBaseTabbedBar::TabOf(CWnd* pBar) const {
  if (m_pTabWnd == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return -1;
  return m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
}

int CKitBaseTabbedBar::GetTabsNum() const { return m_pTabWnd != nullptr ? m_pTabWnd->GetTabsNum() : 0; }

int CKitBaseTabbedBar::GetVisibleTabsNum() const { return m_pTabWnd != nullptr ? m_pTabWnd->GetVisibleTabsNum() : 0; }

int CKitBaseTabbedBar::GetTabBorderSize() const { return m_pTabWnd != nullptr ? m_pTabWnd->GetBorderWidth() : 0; }

HICON CKitBaseTabbedBar::GetBarIcon(BOOL bBigIcon) {
  if (HICON hIcon = CKitDockingControlBar::GetBarIcon(bBigIcon)) return hIcon;
  CWnd* pActive = m_pTabWnd != nullptr ? m_pTabWnd->GetActiveWnd() : nullptr;
  if (pActive == nullptr || pActive->GetSafeHwnd() == nullptr) return nullptr;
  return (HICON)pActive->SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0);
}

void CKitBaseTabbedBar::GetMinSize(CSize& size) {
  CKitDockingControlBar::GetMinSize(size);
  if (!m_bMinSizeFromActiveTab || m_pTabWnd == nullptr) return;
  if (auto* pActive = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pTabWnd->GetActiveWnd())) pActive->GetMinSize(size);
}

void CKitBaseTabbedBar::StoreRecentDockInfo() {
  for (int i = 0; i < GetTabsNum(); ++i) {
    if (auto* pTab = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pTabWnd->GetTabWnd(i)))
      pTab->GetRecentDockInfo().m_nRecentTabNumber = i;
  }
  CKitDockingControlBar::StoreRecentDockInfo();
}

void CKitBaseTabbedBar::ConvertToTabbedDocument(BOOL bActiveTabOnly) {
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitFrameDocking* pDocking = FrameDocking(pSite);
  if (pDocking == nullptr || m_pTabWnd == nullptr || IsInAutoHideMode()) return;
  // The panes are taken first: each leaves the tabs before it becomes a document, and the bar
  // may go with its last tab.
  std::vector<HWND> panes;
  for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i) {
    if (bActiveTabOnly ? i != m_pTabWnd->GetActiveTabIndex() : !m_pTabWnd->IsTabVisible(i)) continue;
    if (auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pTabWnd->GetTabWnd(i))) panes.push_back(pPane->GetSafeHwnd());
  }
  const HWND hThis = m_hWnd;
  for (HWND hPane : panes) {
    auto* pPane = ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hPane)) : nullptr;
    if (pPane == nullptr || !::IsWindow(hThis) || pPane->GetParentTabbedBar() != this) continue;
    pPane->StoreRecentTabRelatedInfo();
    // Out of the tab window first: the bar may go with its last tab, and its windows with it.
    pPane->SetParent(pSite);
    RemoveControlBar(pPane);
    pDocking->CreateTabbedDocumentFromPane(pPane);
  }
  if (::IsWindow(hThis) && GetTabsNum() > 0 && GetVisibleTabsNum() == 0) ShowControlBar(FALSE, FALSE, FALSE);
}

// ---- Auto-hide ----

CKitAutoHideToolBar* CKitBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                        CKitAutoHideToolBar* pCurrAutoHideToolBar, BOOL bUseTimer) {
  if (!bMode || IsInAutoHideMode() || m_pTabWnd == nullptr || GetSafeHwnd() == nullptr)
    return CKitDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideToolBar, bUseTimer);
  dwAlignment &= CBRS_ALIGN_ANY;
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  // The tabs leave only for a side that can show their buttons.
  if (pSite == nullptr || pDockManager == nullptr ||
      DYNAMIC_DOWNCAST(CKitAutoHideDockBar, pDockManager->FindDockBar(dwAlignment, FALSE)) == nullptr)
    return nullptr;

  // From the last tab to the first, each visible tab that may be detached leaves the tab
  // window for the frame, its caption back and its place among the tabs recorded.
  const int iActive = m_pTabWnd->GetActiveTabIndex();
  CWnd* pActiveWnd = iActive >= 0 ? m_pTabWnd->GetTabWnd(iActive) : nullptr;
  // Each tab slides in, and docks back on its own, at the bar's size and place.
  CRect rectBar;
  GetWindowRect(&rectBar);
  pSite->ScreenToClient(&rectBar);
  std::vector<HWND> leaving;
  ShowControlBar(FALSE, TRUE, FALSE);
  for (int i = m_pTabWnd->GetTabsNum() - 1; i >= 0; --i) {
    auto* pTab = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pTabWnd->GetTabWnd(i));
    if (pTab == nullptr || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i)) continue;
    pTab->StoreRecentTabRelatedInfo();
    pTab->GetRecentDockInfo().m_nRecentTabNumber = i;
    pTab->GetRecentDockInfo().GetRecentDockedRect(TRUE) = rectBar;
    m_pTabWnd->RemoveTab(i, FALSE);
    pTab->UpdateCaptionHeight(TRUE);
    pTab->SetParent(pSite);
    pTab->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    leaving.insert(leaving.begin(), pTab->GetSafeHwnd());
  }

  // In tab order each hides at the side on a toolbar of its own; the tab that was active
  // slides on the timer, the others go at once.
  std::vector<CKitAutoHideToolBar*> toolbars;
  int nActive = -1;
  const HWND hThis = m_hWnd;
  for (HWND hTab : leaving) {
    auto* pTab = ::IsWindow(hTab) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hTab)) : nullptr;
    if (pTab == nullptr) continue;
    const BOOL bWasActive = pTab == pActiveWnd;
    CKitAutoHideToolBar* pToolBar = pTab->SetAutoHideMode(TRUE, dwAlignment, nullptr, bUseTimer && bWasActive);
    if (!::IsWindow(hThis)) return pToolBar;
    if (pToolBar == nullptr) continue;
    if (bWasActive) nActive = (int)toolbars.size();
    toolbars.push_back(pToolBar);
  }
  // The toolbars are one group: the first, the last and the active tab's marked.
  for (size_t k = 0; k < toolbars.size(); ++k) {
    toolbars[k]->m_bFirstInGroup = k == 0;
    toolbars[k]->m_bLastInGroup = k + 1 == toolbars.size();
    toolbars[k]->CKitControlBar::SetRecentState((int)k == (nActive >= 0 ? nActive : 0));
  }
  CKitAutoHideToolBar* pLast = toolbars.empty() ? pCurrAutoHideToolBar : toolbars.back();
  if (!toolbars.empty()) {
    if (CKitDockBar* pDockBar = pLast->GetParentDockBar()) {
      CRect rectClient;
      pDockBar->GetClientRect(&rectClient);
      pDockBar->RepositionRows(rectClient);
      pDockBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
  }

  // The tabs that stay keep the bar, which hides at the side as one pane; with none shown it
  // stays hidden until its tabs come back.
  if (m_pTabWnd->GetVisibleTabsNum() == 0) {
    AdjustDockingLayout();
    return pLast;
  }
  if (m_pTabWnd->GetActiveTabIndex() < 0) {
    int iFirst = -1;
    if (GetFirstVisibleTab(iFirst) != nullptr) m_pTabWnd->SetActiveTab(iFirst);
  }
  m_pTabWnd->RecalcLayout();
  ShowControlBar(TRUE, TRUE, FALSE);
  CKitAutoHideToolBar* pOwn = CKitDockingControlBar::SetAutoHideMode(TRUE, dwAlignment, nullptr, bUseTimer);
  return pOwn != nullptr ? pOwn : pLast;
}

// ---- Tabs joining and leaving ----

BOOL CKitBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable) {
  if (m_pTabWnd == nullptr || pNewBar == nullptr || pNewBar == this) return FALSE;
  if (auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pNewBar)) {
    // Its tabs move over one by one; the emptied bar goes.
    CKitBaseTabWnd* pSourceTabs = pTabbed->GetUnderlyingTabWnd();
    const int nTabs = pSourceTabs != nullptr ? pSourceTabs->GetTabsNum() : 0;
    CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    for (int i = 0; i < nTabs; ++i) {
      CWnd* pTab = pSourceTabs->GetTabWnd(i);
      if (pTab == nullptr) continue;
      const BOOL bTabVisible = pSourceTabs->IsTabVisible(i);
      AddTab(pTab, bTabVisible, bTabVisible, pSourceTabs->IsTabDetachable(i));
      if (auto* pDocking = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTab))
        pDocking->GetRecentDockInfo().CopyFrom(pMiniFrame == nullptr, pTabbed->GetRecentDockInfo());
    }
    // The tab records go without destroying the windows that moved here.
    if (pSourceTabs != nullptr) {
      pSourceTabs->SetAutoDestroyWindows(FALSE);
      pSourceTabs->RemoveAllTabs();
    }
    pTabbed->DestroyWindow();
    return FALSE;
  }
  if (auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, pNewBar)) {
    CWnd* pOldParent = pBar->GetParent();
    pBar->OnParentChangedHook(m_pTabWnd);
    pBar->SetParent(m_pTabWnd);
    pBar->OnAfterChangeParent(pOldParent);
  } else {
    pNewBar->SetParent(m_pTabWnd);
  }
  CString strLabel;
  pNewBar->GetWindowText(strLabel);
  const int iTab = m_pTabWnd->AddTab(pNewBar, strLabel, (UINT)-1, bDetachable);
  const int iNew = iTab >= 0 ? iTab : m_pTabWnd->GetTabsNum() - 1;
  if (auto hIcon = (HICON)pNewBar->SendMessage(WM_GETICON, ICON_SMALL, 0)) m_pTabWnd->SetTabHicon(iNew, hIcon);
  m_pTabWnd->EnableTabDetach(iNew, bDetachable);
  if (!bVisible)
    m_pTabWnd->ShowTab(iNew, FALSE, TRUE, FALSE);
  else if (bSetActive)
    m_pTabWnd->SetActiveTab(iNew);
  return TRUE;
}

BOOL CKitBaseTabbedBar::FloatTab(CWnd* pBar, int nTabID, KitDockMethod dockMethod, BOOL bHide) {
  const int iTab = TabOf(pBar);
  if (iTab < 0) return FALSE;
  CString strText;
  pBar->GetWindowText(strText);
  if (strText.IsEmpty()) {
    CString strLabel;
    if (m_pTabWnd->GetTabLabel(iTab, strLabel)) pBar->SetWindowText(strLabel);
  }
  (void)nTabID;
  auto* pControlBar = DYNAMIC_DOWNCAST(CKitControlBar, pBar);
  // The tab remembers this bar's node, so that it can come back as a tab.
  if (auto* pLeaving = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar)) pLeaving->StoreRecentTabRelatedInfo();
  m_pTabWnd->RemoveTab(iTab, TRUE);
  if (dockMethod == KIT_DM_MOUSE) m_pTabWnd->SendMessage(WM_LBUTTONUP);
  if (auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar)) {
    pPane->GetRecentDockInfo().m_nRecentTabNumber = iTab;
    if (dockMethod == KIT_DM_DBL_CLICK) {
      // Home into the floating frame of several panes this bar floats in, or, for a docked
      // bar, the one the pane floated in last when it still exists.
      CKitMiniFrameWnd* pFrame = GetParentMiniFrame(TRUE);
      auto* pMulti = pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr;
      if (pMulti == nullptr && pFrame == nullptr) {
        HWND hRecent = pPane->GetRecentDockInfo().m_hRecentMiniFrame;
        CWnd* pRecent = hRecent != nullptr && ::IsWindow(hRecent) ? CWnd::FromHandlePermanent(hRecent) : nullptr;
        pMulti = pRecent != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pRecent) : nullptr;
      }
      if (pMulti != nullptr) {
        pMulti->AddRecentControlBar(pPane);
        pMulti->RecalcLayout();
        return TRUE;
      }
    }
  }
  if (pControlBar == nullptr) return FALSE;
  CRect rectFloat = pControlBar->GetRecentDockInfo().m_rectRecentFloatingRect;
  if (rectFloat.IsRectEmpty()) {
    // Never floated: where the tabbed bar is.
    GetWindowRect(&rectFloat);
  }
  pControlBar->FloatControlBar(rectFloat, dockMethod, !bHide);
  if (GetTabsNum() == 0) {
    if (CanDestroyWhenEmpty()) DestroyWindow();
    else if (m_pTabWnd->GetSafeHwnd() != nullptr) m_pTabWnd->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

BOOL CKitBaseTabbedBar::DetachControlBar(CWnd* pBar, BOOL bHide) {
  const int iTab = TabOf(pBar);
  if (iTab < 0) return FALSE;
  return m_pTabWnd->DetachTab(KIT_DM_UNKNOWN, iTab, bHide);
}

BOOL CKitBaseTabbedBar::DetachTabOf(CKitBaseTabWnd* pTabWnd, KitDockMethod dockMethod, int iTab, BOOL bHide) {
  // The tab's bar must be free to float now, and to join tabs again.
  auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pTabWnd->GetTabWnd(iTab));
  if (pBar == nullptr || !pBar->CanFloat()) return FALSE;
  auto* pControlBar = DYNAMIC_DOWNCAST(CKitControlBar, pBar);
  if (pControlBar != nullptr) {
    CRect rectFloat = pControlBar->GetRecentDockInfo().m_rectRecentFloatingRect;
    if (!pControlBar->OnBeforeFloat(rectFloat, dockMethod)) return FALSE;
  }
  if (!pBar->CanBeAttached()) return FALSE;
  const int nDockMode = pBar->GetDockMode();
  const BOOL bByMouse = dockMethod == KIT_DM_MOUSE;

  // Only a tabbed bar floats its tabs; one that cannot float keeps its last visible tab.
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTabWnd->GetParent());
  if (pTabbed == nullptr) return FALSE;
  if (!pTabbed->CanFloat() && pTabWnd->IsTabVisible(iTab) && pTabWnd->GetVisibleTabsNum() == 1) return FALSE;
  if (auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar)) pPane->UpdateCaptionHeight();
  // An outline drag floats the bar hidden: the outline shows where it goes.
  if (bByMouse && (nDockMode & KIT_DT_STANDARD)) bHide = TRUE;
  if (iTab != pTabWnd->GetActiveTabIndex()) pBar->ShowWindow(SW_SHOWNOACTIVATE);
  const HWND hTabbed = pTabbed->GetSafeHwnd();
  const HWND hTabWnd = pTabWnd->GetSafeHwnd();
  if (!pTabbed->FloatTab(pBar, iTab, dockMethod, bHide)) return FALSE;
  // A tabbed bar left without a visible tab hides (one left without tabs went with its last).
  if (::IsWindow(hTabbed) && pTabbed->GetVisibleTabsNum() == 0) pTabbed->ShowControlBar(FALSE, FALSE, FALSE);
  if (::IsWindow(hTabWnd)) pTabWnd->RecalcLayout();

  CKitMiniFrameWnd* pFloatFrame = ::IsWindow(pBar->GetSafeHwnd()) ? pBar->GetParentMiniFrame(TRUE) : nullptr;
  const BOOL bOutlineDrag = bByMouse && pFloatFrame != nullptr && (nDockMode & KIT_DT_STANDARD);
  if (bOutlineDrag) {
    if (CWnd::GetCapture() != nullptr) ::ReleaseCapture();
    pFloatFrame->SetFocus();
    if (::IsWindow(hTabbed)) pTabbed->SendMessage(WM_IDLEUPDATECMDUI);
  }
  if (::IsWindow(hTabbed) && ::IsWindow(hTabWnd)) pTabbed->GiveWayToLoneTab();
  if (bOutlineDrag) {
    // The outline drag goes on from the floating frame.
    pFloatFrame->EnterDragMode();
  } else if (bByMouse && pFloatFrame != nullptr && (nDockMode & KIT_DT_IMMEDIATE)) {
    pFloatFrame->SetFocus();
  }
  return TRUE;
}

void CKitBaseTabbedBar::GiveWayToLoneTab() {
  if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() != 1 || !m_pTabWnd->IsHidingSingleTab()) return;
  auto* pLone = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pTabWnd->GetTabWnd(0));
  if (pLone == nullptr || pLone->GetSafeHwnd() == nullptr) return;
  // A wrapper the tab window made to hold a plain window on a tab is no bar of its own: standing
  // alone it would leave this bar hidden as the home its pages go back to.
  if (m_pTabWnd->GetTabWndNoWrapper(0) != pLone) return;
  // A tab strip that shows no lone tab would leave a tabbed bar that looks like its one bar: the
  // bar itself takes this bar's place instead, with its caption and its side.
  CWnd* pSite = GetParent();
  CRect rectPlace;
  GetWindowRect(&rectPlace);
  pSite->ScreenToClient(&rectPlace);
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd());
  if (pDockManager != nullptr) pDockManager->InsertControlBar(pLone, this, TRUE);
  if (!ReplaceControlBar(pLone, KIT_DM_UNKNOWN, FALSE)) {
    if (pDockManager != nullptr) pDockManager->RemoveControlBar(pLone, FALSE, FALSE, FALSE, nullptr);
    return;
  }
  pLone->SetBarAlignment(GetCurrentAlignment());
  pLone->GetRecentDockInfo().m_dwRecentAlignmentToFrame = GetRecentDockInfo().m_dwRecentAlignmentToFrame;
  m_pTabWnd->RemoveTab(0, FALSE);
  CWnd* pOldParent = pLone->GetParent();
  pLone->SetParent(pSite);
  pLone->OnAfterChangeParent(pOldParent);
  pLone->UpdateCaptionHeight(TRUE);
  pLone->SetWindowPos(nullptr, rectPlace.left, rectPlace.top, rectPlace.Width(), rectPlace.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  pLone->ShowWindow(SW_SHOWNOACTIVATE);
  ShowWindow(SW_HIDE);
  if (CKitMiniFrameWnd* pMiniFrame = pLone->GetParentMiniFrame(TRUE))
    pMiniFrame->RecalcLayout();
  else
    pLone->AdjustDockingLayout();
}

BOOL CKitBaseTabbedBar::RemoveControlBar(CWnd* pBar) {
  const int iTab = TabOf(pBar);
  if (iTab < 0) return FALSE;
  m_pTabWnd->RemoveTab(iTab, TRUE);
  if (m_pTabWnd->GetTabsNum() > 0) return TRUE;
  if (!CanDestroyWhenEmpty()) {
    m_pTabWnd->ShowWindow(SW_HIDE);
    return TRUE;
  }
  // Nothing left to show: the bar leaves its dock or floating frame and goes.
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    // The frame checks itself once this bar has gone.
    pMiniFrame->RemoveControlBar(this);
    pMiniFrame->PostMessage(CKitMiniFrameWnd::CheckEmptyMessage(), 0, 0);
  } else {
    UndockControlBar(TRUE);
  }
  DestroyWindow();
  return FALSE;
}

BOOL CKitBaseTabbedBar::ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  const int iTab = TabOf(pBar);
  if (iTab < 0) return FALSE;
  const BOOL bResult = m_pTabWnd->ShowTab(iTab, bShow, !bDelay, bActivate);
  const BOOL bAnyVisible = m_pTabWnd->GetVisibleTabsNum() > 0;
  if (bAnyVisible && !m_pTabWnd->IsWindowVisible()) m_pTabWnd->ShowWindow(SW_SHOWNOACTIVATE);
  ShowControlBar(bAnyVisible, bDelay, bActivate);
  return bResult;
}

// ---- Lookups ----

CWnd* CKitBaseTabbedBar::FindBarByID(UINT uBarID) {
  for (int i = 0; i < GetTabsNum(); ++i) {
    CWnd* pTab = m_pTabWnd->GetTabWnd(i);
    if (pTab != nullptr && pTab->GetSafeHwnd() != nullptr && (UINT)pTab->GetDlgCtrlID() == uBarID) return pTab;
  }
  return nullptr;
}

CWnd* CKitBaseTabbedBar::FindBarByTabNumber(int nTabNum, BOOL bGetWrappedBar) {
  if (nTabNum < 0 || nTabNum >= GetTabsNum()) return nullptr;
  return bGetWrappedBar ? m_pTabWnd->GetTabWndNoWrapper(nTabNum) : m_pTabWnd->GetTabWnd(nTabNum);
}

CWnd* CKitBaseTabbedBar::GetFirstVisibleTab(int& iTabNum) {
  iTabNum = -1;
  return m_pTabWnd != nullptr ? m_pTabWnd->GetFirstVisibleTab(iTabNum) : nullptr;
}

int CKitBaseTabbedBar::GetControlBarList(CObList& lstBars, CRuntimeClass* pRTCFilter) {
  const int nTabs = GetTabsNum();
  for (int i = 0; i < nTabs; ++i) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pTabWnd->GetTabWnd(i));
    if (pBar == nullptr) continue;
    if (pRTCFilter != nullptr && pBar->GetRuntimeClass() != pRTCFilter) continue;
    lstBars.AddTail(pBar);
  }
  return nTabs;
}

// ---- Layout ----

void CKitBaseTabbedBar::RecalcLayout() {
  CKitDockingControlBar::RecalcLayout();
  if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) m_pTabWnd->RecalcLayout();
}

BOOL CKitBaseTabbedBar::FloatControlBar(CRect rectFloat, KitDockMethod method, bool bShow) {
  if (!CKitDockingControlBar::FloatControlBar(rectFloat, method, bShow)) return FALSE;
  // The floating frame shows the active tab's icon.
  CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
  if (pMiniFrame != nullptr && m_pTabWnd != nullptr) {
    const int iActive = m_pTabWnd->GetActiveTab();
    HICON hIcon = iActive >= 0 ? m_pTabWnd->GetTabHicon(iActive) : nullptr;
    pMiniFrame->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
  }
  return TRUE;
}

void CKitBaseTabbedBar::OnSize(UINT nType, int cx, int cy) {
  CKitDockingControlBar::OnSize(nType, cx, cy);
  if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) return;
  CRect rect;
  GetClientRect(&rect);
  m_pTabWnd->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitBaseTabbedBar::OnSetFocus(CWnd* pOldWnd) {
  CKitDockingControlBar::OnSetFocus(pOldWnd);
  if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) m_pTabWnd->SetFocus();
}

// The tab window covers the whole client area.
BOOL CKitBaseTabbedBar::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CKitBaseTabbedBar::OnNcDestroy() {
  delete m_pTabWnd;
  m_pTabWnd = nullptr;
  CKitDockingControlBar::OnNcDestroy();
  if (m_bAutoDestroy) delete this;
}

LRESULT CKitBaseTabbedBar::OnChangeActiveTab(WPARAM wParam, LPARAM /*lParam*/) {
  const int iTab = (int)wParam;
  CString strLabel;
  if (m_pTabWnd != nullptr && m_bSetCaptionTextToTabName && m_pTabWnd->GetTabLabel(iTab, strLabel))
    SetWindowText(strLabel);
  OnActivateTab(iTab);
  if (m_bMinSizeFromActiveTab) {
    if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
      pMiniFrame->RecalcLayout();
    } else if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd())) {
      pDockManager->AdjustDockingLayout();
    }
  }
  return 0;
}

// ---- State ----

BOOL CKitBaseTabbedBar::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  if (!CKitDockingControlBar::SaveState(lpszProfileName, nIndex, uiID)) return FALSE;
  for (int i = 0; i < GetTabsNum(); ++i) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, m_pTabWnd->GetTabWnd(i));
    if (pBar != nullptr && !pBar->SaveState(lpszProfileName, nIndex, uiID)) return FALSE;
  }
  return TRUE;
}

BOOL CKitBaseTabbedBar::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  m_arTabIDs.RemoveAll();
  for (int i = 0; i < GetTabsNum(); ++i) {
    const CKitTabInfo* pInfo = m_pTabWnd->GetTabInfo(i);
    m_arTabIDs.Add(pInfo != nullptr ? pInfo->m_iTabID : -1);
  }
  CKitDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
  for (int i = 0; i < GetTabsNum(); ++i) {
    if (auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, m_pTabWnd->GetTabWnd(i)))
      pBar->LoadState(lpszProfileName, nIndex, uiID);
  }
  return TRUE;
}

void CKitBaseTabbedBar::Serialize(CArchive& ar) {
  CKitDockingControlBar::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (LONG)m_bAutoDestroy;
  } else {
    LONG nAutoDestroy = 0;
    ar >> nAutoDestroy;
    m_bAutoDestroy = nAutoDestroy != 0;
  }
}

void CKitBaseTabbedBar::ApplyRestoredTabInfo(BOOL bUseTabIndexes) {
  if (m_pTabWnd != nullptr) m_pTabWnd->ApplyRestoredTabInfo(bUseTabIndexes);
}

void CKitBaseTabbedBar::SerializeTabWindow(CArchive& ar) {
  if (m_pTabWnd != nullptr) m_pTabWnd->Serialize(ar);
}

void CKitBaseTabbedBar::SaveSiblingBarIDs(CArchive& ar) {
  if (!ar.IsStoring() || m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() == 0) return;
  const int nTabs = m_pTabWnd->GetTabsNum();
  ar << (LONG)nTabs;
  for (int i = 0; i < nTabs; ++i) {
    CWnd* pTab = m_pTabWnd->GetTabWnd(i);
    ar << (LONG)(pTab != nullptr && pTab->GetSafeHwnd() != nullptr ? pTab->GetDlgCtrlID() : 0);
  }
}

void CKitBaseTabbedBar::LoadSiblingBarIDs(CArchive& ar, CList<UINT, UINT>& lstBarIDs) {
  if (ar.IsStoring()) return;
  // Four bytes an id: a damaged count beyond what the archive holds is refused before the loop.
  const LONG nCount = KitReadCheckedCount(ar, 4);
  for (LONG i = 0; i < nCount; ++i) {
    LONG nID = 0;
    ar >> nID;
    lstBarIDs.AddTail((UINT)nID);
  }
}
