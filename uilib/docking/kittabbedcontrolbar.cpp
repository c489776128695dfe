#include "uilib/docking/kittabbedcontrolbar.h"

#include "platform/core/archive.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitminiframewnd.h"

IMPLEMENT_SERIAL(CKitTabbedControlBar, CKitBaseTabbedBar, 1)

namespace {

constexpr UINT kTabWndID = 101;

// The bar's tab window: a tab dragged off the strip leaves the bar and floats.
class CBarTabs : public CKitTabWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEMOVE && m_bTrackSelectedTab && CWnd::GetCapture() == this) {
      const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      CRect rectStrip = m_rectTabsArea;
      rectStrip.InflateRect(0, ::GetSystemMetrics(SM_CYDRAG));
      CWnd* pTab = GetActiveWnd();
      const HWND hTab = pTab != nullptr ? pTab->GetSafeHwnd() : nullptr;
      if (!rectStrip.PtInRect(point) && DetachTab(1, -1, FALSE)) {
        // In the standard docking mode the drag goes on with the new floating frame's outline.
        auto* pBar = ::IsWindow(hTab) ? DYNAMIC_DOWNCAST(CKitBaseControlBar, CWnd::FromHandlePermanent(hTab)) : nullptr;
        CKitMiniFrameWnd* pFrame = pBar != nullptr ? pBar->GetParentMiniFrame(TRUE) : nullptr;
        if (pFrame != nullptr && (pBar->GetDockMode() & KIT_DT_STANDARD) && ::GetKeyState(VK_LBUTTON) < 0)
          pFrame->EnterDragMode();
        return 0;
      }
    }
    return CKitTabWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

LRESULT CKitTabbedControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT lResult = CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
    if (lResult == -1) return lResult;
    auto* pTabs = new CBarTabs;
    m_pTabWnd = pTabs;
    CRect rect;
    GetClientRect(&rect);
    if (!pTabs->Create(CKitTabWnd::STYLE_3D, rect, this, kTabWndID)) return -1;
    // The bars outlive their tabs: a tab taken out floats or docks elsewhere.
    pTabs->SetAutoDestroyWindows(FALSE);
    return lResult;
  }
  return CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
}

void CKitTabbedControlBar::Serialize(CArchive& ar) {
  CKitBaseTabbedBar::Serialize(ar);
  if (!ar.IsStoring()) m_bAutoDestroy = TRUE;
}

void CKitTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
  rectTabAreaTop.SetRectEmpty();
  rectTabAreaBottom.SetRectEmpty();
  if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) return;
  m_pTabWnd->GetTabArea(rectTabAreaTop, rectTabAreaBottom);
  if (!rectTabAreaTop.IsRectEmpty()) m_pTabWnd->ClientToScreen(&rectTabAreaTop);
  if (!rectTabAreaBottom.IsRectEmpty()) m_pTabWnd->ClientToScreen(&rectTabAreaBottom);
}
