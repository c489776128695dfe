#include "uilib/outlook/kitoutlookbardockingpane.h"

#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/outlook/kitoutlookbar.h"

IMPLEMENT_DYNCREATE(CKitOutlookBarDockingPane, CKitDockingCBWrapper)

CKitOutlookBarDockingPane::CKitOutlookBarDockingPane() { m_pTabbedControlBarRTC = RUNTIME_CLASS(CKitOutlookBar); }

BOOL CKitOutlookBarDockingPane::OnBeforeFloat(CRect& rectFloat, KitDockMethod method) {
  if (!CKitDockingCBWrapper::OnBeforeFloat(rectFloat, method)) return FALSE;
  // A page sits in the Outlook bar's page window.
  m_hRecentOutlookBar = nullptr;
  CWnd* pTabWnd = GetParent();
  CWnd* pBar = pTabWnd != nullptr ? pTabWnd->GetParent() : nullptr;
  if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CKitOutlookBar))) m_hRecentOutlookBar = pBar->GetSafeHwnd();
  return TRUE;
}

CKitOutlookBar* CKitOutlookBarDockingPane::GetRecentOutlookBar() const {
  if (m_hRecentOutlookBar == nullptr || !::IsWindow(m_hRecentOutlookBar)) return nullptr;
  return DYNAMIC_DOWNCAST(CKitOutlookBar, CWnd::FromHandlePermanent(m_hRecentOutlookBar));
}

BOOL CKitOutlookBarDockingPane::CanGoBackToRecentOutlookBar() {
  CKitOutlookBar* pBar = GetRecentOutlookBar();
  return pBar != nullptr && GetSafeHwnd() != nullptr && GetParentMiniFrame(TRUE) != nullptr &&
         pBar->GetUnderlyingTabWnd() != nullptr && pBar->CanAcceptBar(this);
}

BOOL CKitOutlookBarDockingPane::CanDockToRecentPos() {
  return CanGoBackToRecentOutlookBar() || CKitDockingCBWrapper::CanDockToRecentPos();
}

BOOL CKitOutlookBarDockingPane::DockToRecentPos() {
  // An Outlook bar takes no pane through the docking panes' attaching (it is no tab itself):
  // the page goes back through the bar's own tab list.
  if (!CanGoBackToRecentOutlookBar()) return CKitDockingCBWrapper::DockToRecentPos();
  CKitOutlookBar* pBar = GetRecentOutlookBar();
  m_bPrepareToFloat = FALSE;
  UpdateCaptionHeight(FALSE);
  // Out of the floating frame, which goes once empty.
  LeaveCurrentPlace();
  if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd()))
    pDockManager->RemoveControlBar(this, FALSE, FALSE, FALSE, nullptr);
  const HWND hWnd = m_hWnd;
  pBar->AddTab(this, TRUE, TRUE, TRUE);
  if (!::IsWindow(hWnd) || pBar->GetUnderlyingTabWnd()->GetTabFromHwnd(hWnd) < 0) return FALSE;
  m_hRecentOutlookBar = nullptr;
  OnAfterDocking(pBar, nullptr, KIT_DM_DBL_CLICK);
  return TRUE;
}
