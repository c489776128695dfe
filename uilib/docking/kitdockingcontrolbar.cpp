#include "uilib/docking/kitdockingcontrolbar.h"

#include "platform/app/frame.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitmultiminiframewnd.h"

IMPLEMENT_DYNCREATE(CKitDockingControlBar, CKitControlBar)

namespace {

// Tab windows keep a detachable flag only for docking panes.
const bool g_bDockingBarHooksInstalled = [] {
  g_KitTabWndHooks.pfnIsDockingControlBar = [](CWnd* pWnd) -> BOOL {
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar));
  };
  return true;
}();

}  // namespace

int CKitDockingControlBar::GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) {
  pTarget = nullptr;
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd());
  if (!pDockManager) return 0;
  return pDockManager->CalcDockTarget(pt, nSensitivity, GetEnabledAlignment(), pTarget, this, this);
}

int CKitDockingControlBar::GetDockStatusAt(CPoint pt, int nSensitivity) {
  DWORD dwAlignment = 0;
  return g_KitGlobalUtils.CheckAlignment(pt, this, nSensitivity, nullptr, FALSE, dwAlignment) ? 2 : 0;
}

BOOL CKitDockingControlBar::CanAcceptBar(const CKitBaseControlBar* pBar) {
  if (pBar == nullptr || pBar == this ||
      !const_cast<CKitBaseControlBar*>(pBar)->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar)))
    return FALSE;
  return IsDocked() || IsInMultiBarMiniFrame();
}

BOOL CKitDockingControlBar::IsInMultiBarMiniFrame() {
  CKitMiniFrameWnd* pFrame = GetParentMiniFrame(TRUE);
  return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CKitMultiMiniFrameWnd));
}

CKitMiniFrameWnd* CKitDockingControlBar::CreateMiniFrame(CRect rectScreen) {
  if (m_pMiniFrameRTC == nullptr && (GetBarStyle() & CBRS_FLOAT_MULTI)) {
    m_pMiniFrameRTC = RUNTIME_CLASS(CKitMultiMiniFrameWnd);
    CKitMiniFrameWnd* pFrame = CKitControlBar::CreateMiniFrame(rectScreen);
    m_pMiniFrameRTC = nullptr;
    return pFrame;
  }
  return CKitControlBar::CreateMiniFrame(rectScreen);
}

LRESULT CKitDockingControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
  if (message == WM_SETFOCUS && m_hWnd != nullptr) {
    CKitMiniFrameWnd* pFrame = GetParentMiniFrame(TRUE);
    if (auto* pMulti = pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr)
      pMulti->SetLastFocusedPane(m_hWnd);
  }
  return lResult;
}

void CKitDockingControlBar::Slide(BOOL bSlideOut, BOOL /*bUseTimer*/) {
  if (GetSafeHwnd()) ShowWindow(bSlideOut ? SW_SHOWNA : SW_HIDE);
}
