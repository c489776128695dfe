/*
 * Implements the docking pane that shows other panes as tabs. On WM_CREATE the pane builds a tab
 * window as its child, applies the current look to it and enters its own handle in a process-wide
 * list, which it leaves again on WM_DESTROY. Hooks installed during static initialisation lead
 * back here: a look change restyles the listed panes, a tab change updates caption and close
 * button, and a restored tab set pulls a bar in from elsewhere. Many calls made here can destroy
 * the pane, so handles are saved beforehand and tested with IsWindow before members are used
 * again.
 */
#include "uilib/docking/kittabbedcontrolbar.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/core/archive.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"

IMPLEMENT_SERIAL(CKitTabbedControlBar, CKitBaseTabbedBar, 1)

CRuntimeClass* CKitTabbedControlBar::m_pTabWndRTC = RUNTIME_CLASS(CKitTabWnd);
// The looks read the tab style (the VS2005 look's tab borders depend on it), so it lives with them.
int& CKitTabbedControlBar::m_StyleTabWnd = g_nKitTabbedBarTabStyle;
BOOL CKitTabbedControlBar::m_bIsTabsAutoColor = FALSE;
// Read when a pane creates its tab window; ResetTabs does not apply it to panes that already
// exist.
BOOL CKitTabbedControlBar::m_bTabsAlwaysTop = FALSE;
std::vector<COLORREF> CKitTabbedControlBar::m_arTabsAutoColors;

namespace {

constexpr UINT kTabWndID = 101;

// The list is built on first use, so it does not depend on the order of static initialisation. It
// holds handles instead of pointers because a stale handle can be tested before use.
std::vector<HWND>& TabbedPaneList() {
  static std::vector<HWND> list;
  return list;
}

// The permanent map yields just windows that have a lasting C++ object, so no temporary wrapper is
// made; a dead handle or another class gives null.
CKitTabbedControlBar* TabbedPaneOf(HWND hWnd) {
  if (hWnd == nullptr || !::IsWindow(hWnd)) return nullptr;
  return DYNAMIC_DOWNCAST(CKitTabbedControlBar, CWnd::FromHandlePermanent(hWnd));
}

// The hooks receive tab windows of any owner. Comparing with the parent's own tab window rejects
// one that merely happens to be a child of a tabbed pane.
CKitTabbedControlBar* TabbedPaneOfTabs(CKitBaseTabWnd* pTabWnd) {
  CWnd* pParent = pTabWnd != nullptr && pTabWnd->GetSafeHwnd() != nullptr ? pTabWnd->GetParent() : nullptr;
  auto* pBar = pParent != nullptr ? DYNAMIC_DOWNCAST(CKitTabbedControlBar, pParent) : nullptr;
  return pBar != nullptr && pBar->GetUnderlyingTabWnd() == pTabWnd ? pBar : nullptr;
}

// The bar's tab window: a tab dragged off the strip leaves the bar and floats.
class CBarTabs : public CKitTabWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEMOVE && m_bTrackSelectedTab && CWnd::GetCapture() == this) {
      const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      CRect rectStrip = m_rectTabsArea;
      // The strip grows vertically by the system drag distance, so small slips do not tear the tab
      // off. With a strip from y 200 to 220 and a distance of 4, y 223 is still inside and y 224
      // detaches. There is no such margin at the left and right ends.
      rectStrip.InflateRect(0, ::GetSystemMetrics(SM_CYDRAG));
      CWnd* pTab = GetActiveWnd();
      // Taken before DetachTab, after which the tab's pointer is no longer relied on; the object
      // is looked up again from this handle.
      const HWND hTab = pTab != nullptr ? pTab->GetSafeHwnd() : nullptr;
      if (!rectStrip.PtInRect(point) && DetachTab(1, -1, FALSE)) {
        // In the standard docking mode the drag goes on with the new floating frame's outline.
        auto* pBar = ::IsWindow(hTab) ? DYNAMIC_DOWNCAST(CKitBaseControlBar, CWnd::FromHandlePermanent(hTab)) : nullptr;
        CKitMiniFrameWnd* pFrame = pBar != nullptr ? pBar->GetParentMiniFrame(TRUE) : nullptr;
        // A negative key state means the left button is still down; if it was released meanwhile,
        // the frame stays where it is and no drag starts.
        if (pFrame != nullptr && (pBar->GetDockMode() & KIT_DT_STANDARD) && ::GetKeyState(VK_LBUTTON) < 0)
          pFrame->EnterDragMode();
        // After a successful detach the message ends here, without passing to the base class or
        // touching members.
        return 0;
      }
    }
    return CKitTabWnd::WindowProc(message, wParam, lParam);
  }
};

// The look's border settings for docking tabs.
void ApplyLookBorders(CKitBaseTabWnd* pTabs) {
  // Frame drawing exists on CKitTabWnd, so another kind of tab window gets just the border width.
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pTabs->SetBorderWidth(pLook->GetDockingTabsBordersSize(), FALSE);
  if (auto* pTabWnd = DYNAMIC_DOWNCAST(CKitTabWnd, pTabs)) pTabWnd->SetFrameDrawing(pLook->IsDockingTabHasBorder());
}

// The initialiser is run for its side effect: it fills the hook tables before main starts. The
// value itself carries no information.
const bool g_bTabbedPaneHooksInstalled = [] {
  // A new look re-applies its tab settings to every tabbed pane.
  g_KitVisualManagerHooks.pfnTabbedBarsChanged = [] { CKitTabbedControlBar::ResetTabs(); };
  // The caption follows the active tab's label, the close capability the active tab's bar.
  g_KitTabWndHooks.pfnActiveTabChanged = [](CKitBaseTabWnd* pTabWnd) {
    CKitTabbedControlBar* pBar = TabbedPaneOfTabs(pTabWnd);
    if (pBar == nullptr) return;
    const int iActive = pTabWnd->GetActiveTabIndex();
    CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    CString strLabel;
    if (pBar->IsCaptionFromActiveTab() && pTabWnd->GetTabLabel(iActive, strLabel)) {
      CString strOld;
      pBar->GetWindowText(strOld);
      if (strOld != strLabel) pBar->SetWindowText(strLabel);
      if (pMiniFrame != nullptr) {
        pMiniFrame->SetWindowText(strLabel);
        // A wParam of 1 asks for the whole non-client area to be repainted. When the pane floats,
        // the frame carries the caption, so the frame is repainted instead of the pane.
        pMiniFrame->SendMessage(WM_NCPAINT, 1, 0);
      } else {
        pBar->SendMessage(WM_NCPAINT, 1, 0);
      }
    }
    auto* pActive = DYNAMIC_DOWNCAST(CKitBaseControlBar, pTabWnd->GetActiveWnd());
    if (pActive == nullptr) return;
    const BOOL bClose = pActive->CanBeClosed();
    if (bClose == pBar->CanBeClosed()) return;
    const DWORD dwStyle = pBar->GetLibraryStyle();
    pBar->SetLibraryStyle(bClose ? (dwStyle | KIT_CBRS_CLOSE) : (dwStyle & ~(DWORD)KIT_CBRS_CLOSE));
    // A floating frame's close button follows the tab only when this pane is the frame's own
    // control bar. Otherwise the pane's non-client area is recalculated through SWP_FRAMECHANGED,
    // since its style bits have just changed.
    if (pMiniFrame != nullptr && pMiniFrame->GetControlBar() == pBar) {
      const DWORD dwButtons = pMiniFrame->GetCaptionButtonFlags();
      pMiniFrame->SetCaptionButtons(bClose ? (dwButtons | KIT_SCB_CLOSE) : (dwButtons & ~(DWORD)KIT_SCB_CLOSE));
    } else {
      pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  };
  // A restored tab set names a bar that lives elsewhere: it leaves its place and joins as a tab.
  g_KitTabWndHooks.pfnAttachRestoredBar = [](CKitBaseTabWnd* pTabWnd, int nBarID) {
    CKitTabbedControlBar* pBar = TabbedPaneOfTabs(pTabWnd);
    if (pBar == nullptr || nBarID == -1) return;
    CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pBar->GetDockSiteFrameWnd());
    auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar,
                                   pDockManager != nullptr ? pDockManager->FindBarByID((UINT)nBarID, TRUE) : nullptr);
    // Tabbed bars are refused, so tab sets do not nest here; so are the pane itself and a bar that
    // already sits in this tab window.
    if (pPane == nullptr || pPane == pBar || pPane->GetSafeHwnd() == nullptr ||
        pPane->IsKindOf(RUNTIME_CLASS(CKitBaseTabbedBar)) || pPane->GetParent() == pTabWnd)
      return;
    // LeaveCurrentPlace may destroy this pane along with the place being left, so its handle is
    // tested before the tab is added.
    const HWND hBar = pBar->GetSafeHwnd();
    pPane->LeaveCurrentPlace();
    if (!::IsWindow(hBar)) return;
    pDockManager->RemoveControlBar(pPane, FALSE, FALSE, FALSE, nullptr);
    pBar->AddTab(pPane, TRUE, FALSE, TRUE);
    pPane->UpdateCaptionHeight(FALSE);
  };
  return true;
}();

}  // namespace

const std::vector<HWND>& CKitTabbedControlBar::GetTabbedPanes() { return TabbedPaneList(); }

// Does nothing while automatic colours are off, so switching them off does not undo colours
// already applied.
void CKitTabbedControlBar::ApplyTabColours() {
  if (m_pTabWnd == nullptr || !m_bIsTabsAutoColor) return;
  m_pTabWnd->EnableAutoColor(TRUE);
  for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i) m_pTabWnd->SetTabBkColor(i, (COLORREF)-1);
  // An empty list gives the tab window its own automatic colours back.
  m_pTabWnd->SetAutoColorList(m_arTabsAutoColors);
}

void CKitTabbedControlBar::ResetTabs() {
  // A copy: repainting may run code that makes or destroys tabbed panes.
  const std::vector<HWND> panes = TabbedPaneList();
  for (HWND hPane : panes) {
    // Looked up afresh for each handle, because repainting an earlier pane may have destroyed this
    // one.
    CKitTabbedControlBar* pBar = TabbedPaneOf(hPane);
    CKitBaseTabWnd* pTabs = pBar != nullptr ? pBar->m_pTabWnd : nullptr;
    if (pTabs == nullptr || pTabs->GetSafeHwnd() == nullptr) continue;
    ApplyLookBorders(pTabs);
    if (auto* pTabWnd = DYNAMIC_DOWNCAST(CKitTabWnd, pTabs)) pTabWnd->ModifyTabStyle(m_StyleTabWnd);
    // Borders and tab style affect the geometry, so the layout is recalculated after both and
    // before the repaint.
    pTabs->RecalcLayout();
    pBar->ApplyTabColours();
    pTabs->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

LRESULT CKitTabbedControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT lResult = CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
    if (lResult == -1) return lResult;
    // The ANSI and wide forms of this structure differ just in the type of their string pointers,
    // so the sizes read here are right for either.
    const auto* pCreate = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const CRect rect(0, 0, pCreate != nullptr ? pCreate->cx : 0, pCreate != nullptr ? pCreate->cy : 0);
    // The library's own tab window lets a tab be dragged off the strip; another class is made
    // from its run-time class.
    CKitTabWnd* pTabs = nullptr;
    if (m_pTabWndRTC == nullptr || m_pTabWndRTC == RUNTIME_CLASS(CKitTabWnd)) {
      pTabs = new CBarTabs;
    } else {
      CObject* pObject = m_pTabWndRTC->CreateObject();
      pTabs = pObject != nullptr ? DYNAMIC_DOWNCAST(CKitTabWnd, pObject) : nullptr;
      // A run-time class not derived from CKitTabWnd is discarded, and creation of the pane then
      // fails with -1 below.
      if (pTabs == nullptr) delete pObject;
    }
    const int nLocation = m_bTabsAlwaysTop ? CKitBaseTabWnd::LOCATION_TOP : CKitBaseTabWnd::LOCATION_BOTTOM;
    if (pTabs == nullptr || !pTabs->Create(m_StyleTabWnd, rect, this, kTabWndID, nLocation)) {
      delete pTabs;
      m_pTabWnd = nullptr;
      return -1;
    }
    // Must be set before ApplyTabColours, which returns at once while this member is null.
    m_pTabWnd = pTabs;
    // The bars outlive their tabs: a tab taken out floats or docks elsewhere.
    pTabs->SetAutoDestroyWindows(FALSE);
    if (m_bIsTabsAutoColor) {
      ApplyTabColours();
      pTabs->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    pTabs->EnableActivateOnRightClick(TRUE);
    ApplyLookBorders(pTabs);
    // Entered last, so ResetTabs finds the pane only once its tab window is complete.
    TabbedPaneList().push_back(m_hWnd);
    return lResult;
  }
  if (message == WM_DESTROY) {
    std::vector<HWND>& list = TabbedPaneList();
    // Done before the base class handles the message, so a look change during teardown no longer
    // reaches this pane.
    list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
  }
  return CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
}

void CKitTabbedControlBar::Serialize(CArchive& ar) {
  CKitBaseTabbedBar::Serialize(ar);
  // Overrides whatever the base class loaded: a pane read from an archive has automatic
  // destruction switched on.
  if (!ar.IsStoring()) m_bAutoDestroy = TRUE;
}

// At most one rectangle is filled, in screen coordinates; both stay empty while there is no tab
// window.
void CKitTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
  rectTabAreaTop.SetRectEmpty();
  rectTabAreaBottom.SetRectEmpty();
  if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) return;
  CRect rectTabs;
  m_pTabWnd->GetTabsRect(rectTabs);
  m_pTabWnd->ClientToScreen(&rectTabs);
  (IsTabLocationBottom() ? rectTabAreaBottom : rectTabAreaTop) = rectTabs;
}

BOOL CKitTabbedControlBar::IsTabLocationBottom() const {
  // Without a tab window the answer is bottom, matching the location used when tabs are not forced
  // to the top.
  return m_pTabWnd == nullptr || m_pTabWnd->GetLocation() == CKitBaseTabWnd::LOCATION_BOTTOM;
}

BOOL CKitTabbedControlBar::FloatTab(CWnd* pBar, int nTabID, KitDockMethod dockMethod, BOOL bHide) {
  // The last tab cannot be floated out of the pane: two tabs allow it, one does not.
  // DetachControlBar is looser and lets the last one go.
  if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() < 2) return FALSE;
  return CKitBaseTabbedBar::FloatTab(pBar, nTabID, dockMethod, bHide);
}

BOOL CKitTabbedControlBar::DetachControlBar(CWnd* pBar, BOOL bHide) {
  if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() == 0) return FALSE;
  return CKitBaseTabbedBar::DetachControlBar(pBar, bHide);
}

// Closing hides the active tab and does not remove it. With three visible tabs just that tab goes;
// with one, the pane is hidden first and then the tab.
void CKitTabbedControlBar::ExecuteCloseCommand() {
  if (m_pTabWnd == nullptr) return;
  CWnd* pActive = m_pTabWnd->GetActiveWnd();
  const HWND hWnd = m_hWnd;
  if (AskFrameToClose(pActive)) return;
  // The handle is tested first because the object may be gone with its window; the member is read
  // only if the window survived.
  if (!::IsWindow(hWnd) || m_pTabWnd == nullptr) return;
  if (m_pTabWnd->GetVisibleTabsNum() == 1) {
    HideOnClose();
    if (!::IsWindow(hWnd) || m_pTabWnd == nullptr) return;
  }
  const int iActive = m_pTabWnd->GetActiveTabIndex();
  if (iActive >= 0) m_pTabWnd->ShowTab(iActive, FALSE, TRUE, FALSE);
}
