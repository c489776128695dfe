#include "uilib/docking/kitdockingcontrolbar.h"

#include "platform/app/frame.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/frames/kitdockmanager.h"
#include "uilib/frames/kitglobalutils.h"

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
