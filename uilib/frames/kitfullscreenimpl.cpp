/*
 * Switches a library frame between its normal layout and full-screen display, and back. Entering
 * saves the layout, hides the bars, measures the document area and only then sizes the frame,
 * because that area is settled only once the bars are gone. Leaving destroys the mode's own
 * toolbar, puts the frame back into its earlier rectangle and loads the saved layout.
 * m_bFullScreen decides which way a toggle goes and whether the frame may outgrow the screen,
 * while the two stored rectangles and the registry section carry what entry recorded through to
 * the exit.
 */
#include "uilib/frames/kitfullscreenimpl.h"

#include "platform/app/frame.h"
#include "platform/app/view.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitframewnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

// Where bars are floated before they are hidden, and the menu bar out of sight.
const CRect kHiddenFloatRect(300, 200, 500, 500);
// Left equals right and top equals bottom, so the rectangle is empty, and it lies 1024 pixels
// above the top edge of the primary monitor.
const CRect kMenuBarFloatRect(0, -1024, 0, -1024);

// Returns the whole monitor including the taskbar's strip. Only when the query fails does it fall
// back to the primary monitor's work area, which leaves the taskbar out.
CRect MonitorRectNear(CPoint pt) {
  MONITORINFO mi{};
  // GetMonitorInfo fails unless the structure's size is filled in first.
  mi.cbSize = sizeof(mi);
  if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi)) return CRect(mi.rcMonitor);
  CRect rect;
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
  return rect;
}

CRect ScreenClientRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetClientRect(&rect);
  pWnd->ClientToScreen(&rect);
  return rect;
}

CRect WindowRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

// A window object can outlive its window, so both the pointer and the handle are tested.
BOOL IsLiveFullScreenWnd(CWnd* pWnd) { return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr; }

}  // namespace

CKitFullScreenImpl::~CKitFullScreenImpl() { DestroyToolbar(); }

// Takes the bar out of its floating frame before destroying that frame, then destroys the bar's
// window and last the object. The pointer is cleared at the end, so the destructor can call this
// again after RestoreState without effect.
void CKitFullScreenImpl::DestroyToolbar() {
  if (m_pwndFullScreenBar == nullptr) return;
  if (CKitMiniFrameWnd* pMiniFrame = m_pwndFullScreenBar->GetParentMiniFrame(TRUE)) {
    pMiniFrame->RemoveControlBar(m_pwndFullScreenBar, FALSE, FALSE);
    if (pMiniFrame->GetSafeHwnd() != nullptr) pMiniFrame->DestroyWindow();
  }
  if (m_pwndFullScreenBar->GetSafeHwnd() != nullptr) m_pwndFullScreenBar->DestroyWindow();
  delete m_pwndFullScreenBar;
  m_pwndFullScreenBar = nullptr;
}

void CKitFullScreenImpl::ToggleFullScreen() {
  CFrameWnd* pFrame = m_pImpl != nullptr ? m_pImpl->GetFrame() : nullptr;
  if (pFrame == nullptr) return;
  if (m_bFullScreen) RestoreState(pFrame);
  else ShowFullScreen(pFrame);
}

// Windows normally limits a window to about the size of the screen. The full-screen frame is
// larger than the monitor by its caption and borders, so both limits are raised to its exact size.
void CKitFullScreenImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  if (!m_bFullScreen || lpMMI == nullptr) return;
  lpMMI->ptMaxSize.x = lpMMI->ptMaxTrackSize.x = m_rectFullScreenWindow.Width();
  lpMMI->ptMaxSize.y = lpMMI->ptMaxTrackSize.y = m_rectFullScreenWindow.Height();
}

// Tries the 127 ids from AFX_IDW_TOOLBAR + 0x7F down to AFX_IDW_TOOLBAR + 1. The result is unique
// only while one of them is free.
UINT CKitFullScreenImpl::FreeToolbarID(CFrameWnd* pFrame) {
  CKitDockManager* pManager = m_pImpl->GetDockManager();
  // Below the standard toolbar's id, the first one that nothing of the frame uses.
  for (UINT nID = AFX_IDW_TOOLBAR + 0x7F; nID > AFX_IDW_TOOLBAR; --nID) {
    // This finds direct children of the frame only. A floating bar is the child of its mini frame,
    // so the dock manager is asked as well.
    if (pFrame->GetDlgItem((int)nID) != nullptr) continue;
    if (pManager != nullptr && pManager->FindBarByID(nID, TRUE) != nullptr) continue;
    return nID;
  }
  return AFX_IDW_TOOLBAR + 0x7F;
}

// Works in two passes, first over the manager's own bar list and then over the bars held by dock
// bars and mini frames. Each pass copies its bars into a local list first, because floating or
// hiding a bar can change the lists being walked. A pane floated by the first pass can turn up
// again in the second through its mini frame.
void CKitFullScreenImpl::HideBars(CFrameWnd* pFrame) {
  CKitDockManager* pManager = m_pImpl->GetDockManager();
  if (pManager == nullptr) return;
  CWnd* pMenuBar = m_pImpl->GetMenuLink() != nullptr ? m_pImpl->GetMenuLink()->GetMenuBarWnd() : nullptr;

  // Panes and the other listed bars.
  CObList lstBars;
  for (POSITION pos = pManager->GetBarList().GetHeadPosition(); pos != nullptr;) lstBars.AddTail(pManager->GetBarList().GetNext(pos));
  for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, lstBars.GetNext(pos));
    // DYNAMIC_DOWNCAST yields null for an entry of another class, and the live test drops those
    // too. The menu bar is left to the second pass.
    if (!IsLiveFullScreenWnd(pBar) || pBar == pMenuBar) continue;
    if (pBar->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar))) {
      // Of the bars in this pass only docking panes are floated. A pane that cannot float is
      // hidden where it is docked.
      if (pBar->CanFloat()) pBar->FloatControlBar(kHiddenFloatRect, KIT_DM_SHOW, false);
      pBar->ShowControlBar(FALSE, FALSE, FALSE);
    } else {
      pBar->ShowControlBar(FALSE, FALSE, FALSE);
    }
  }

  // Toolbars in the dock bars and in floating frames; the menu bar floats out of sight.
  CObList lstToolbars;
  for (POSITION pos = pManager->GetBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pManager->GetBarList().GetNext(pos));
    if (pDockBar == nullptr) continue;
    for (POSITION posBar = pDockBar->GetControlBarList().GetHeadPosition(); posBar != nullptr;)
      lstToolbars.AddTail(pDockBar->GetControlBarList().GetNext(posBar));
  }
  for (POSITION pos = pManager->GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pManager->GetMiniFrames().GetNext(pos));
    if (pMiniFrame != nullptr && pMiniFrame->GetControlBar() != nullptr) lstToolbars.AddTail(pMiniFrame->GetControlBar());
  }
  for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, lstToolbars.GetNext(pos));
    if (!IsLiveFullScreenWnd(pBar) || pBar == m_pwndFullScreenBar) continue;
    if (pBar == pMenuBar) {
      // A menu bar that cannot float stays docked and visible.
      if (!pBar->CanFloat()) continue;
      pBar->FloatControlBar(kMenuBarFloatRect, KIT_DM_SHOW, false);
      pBar->ShowControlBar(FALSE, FALSE, FALSE);
      continue;
    }
    if (pBar->CanFloat()) pBar->FloatControlBar(kHiddenFloatRect, KIT_DM_SHOW, false);
    pBar->ShowControlBar(FALSE, FALSE, FALSE);
    // The mini frame is a window of its own, so it is hidden along with the bar.
    if (CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE)) pMiniFrame->ShowWindow(SW_HIDE);
  }
  (void)pFrame;
}

// Prefers the active view's window rectangle. Without a view it falls back to the client area of
// the child or of the frame, so the caller always gets a rectangle to fit.
CRect CKitFullScreenImpl::AreaToFit(CFrameWnd* pFrame) {
  if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CKitMDIFrameWnd, pFrame)) {
    CMDIChildWnd* pChild = pMDIFrame->MDIGetActive();
    if (pChild == nullptr) return ScreenClientRect(pFrame);
    if (m_bFitClientArea && pMDIFrame->AreMDITabs()) {
      // With document tabs the whole client area, tabs included, covers the monitor.
      if (CKitDockManager* pManager = m_pImpl->GetDockManager()) pManager->AdjustDockingLayout();
      // Read only after the dock manager has laid the frame out again, so that the space given up
      // by the hidden bars is counted.
      CWnd* pClient = CWnd::FromHandle(pMDIFrame->m_hWndMDIClient);
      return IsLiveFullScreenWnd(pClient) ? ScreenClientRect(pClient) : ScreenClientRect(pFrame);
    }
    if (CView* pView = pChild->GetActiveView()) return WindowRect(pView);
    return ScreenClientRect(pChild);
  }
  if (CView* pView = pFrame->GetActiveView()) return WindowRect(pView);
  return ScreenClientRect(pFrame);
}

void CKitFullScreenImpl::ShowMenuBar(CFrameWnd* pFrame) {
  CWnd* pMenuWnd = m_pImpl->GetMenuLink() != nullptr ? m_pImpl->GetMenuLink()->GetMenuBarWnd() : nullptr;
  auto* pMenuBar = DYNAMIC_DOWNCAST(CKitControlBar, pMenuWnd);
  if (!IsLiveFullScreenWnd(pMenuBar)) return;
  CKitDockManager* pManager = m_pImpl->GetDockManager();
  if (pMenuBar->CanFloat() && pMenuBar->GetParentDockBar() == nullptr && pManager != nullptr) {
    // Fetched before docking, because afterwards the bar belongs to the dock bar and its old
    // floating frame could no longer be reached from it.
    CKitMiniFrameWnd* pMiniFrame = pMenuBar->GetParentMiniFrame(TRUE);
    pManager->DockControlBar(pMenuBar, KIT_IDW_DOCKBAR_TOP);
    if (IsLiveFullScreenWnd(pMiniFrame) && pMiniFrame->GetControlBarCount() == 0) pMiniFrame->DestroyWindow();
  }
  pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
  (void)pFrame;
}

// Does nothing when the command id is -1, when the mode is already on, or when the frame is not of
// the library's MDI or SDI class.
void CKitFullScreenImpl::ShowFullScreen(CFrameWnd* pFrame) {
  if (m_uiFullScreenID == (UINT)-1 || m_bFullScreen || !IsLiveFullScreenWnd(pFrame)) return;
  auto* pMDIFrame = DYNAMIC_DOWNCAST(CKitMDIFrameWnd, pFrame);
  if (pMDIFrame == nullptr && !pFrame->IsKindOf(RUNTIME_CLASS(CKitFrameWnd))) return;
  if (pMDIFrame != nullptr) {
    auto* pChild = DYNAMIC_DOWNCAST(CKitMDIChildWnd, pMDIFrame->MDIGetActive());
    // An active library child without a view refuses the mode, whereas an MDI frame with no active
    // child may still enter it.
    if (pChild != nullptr && pChild->GetActiveView() == nullptr) return;
  }

  pFrame->GetWindowRect(&m_rectFramePrev);
  const CRect rectMonitor = MonitorRectNear(m_rectFramePrev.TopLeft());

  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace != nullptr) {
    // The section name is kept for RestoreState. Saving has to come before HideBars, or the hidden
    // bars would be stored as the user's layout.
    m_strRegSection = pWorkspace->GetRegistryBase();
    pWorkspace->SaveState(m_strRegSection, m_pImpl);
    pWorkspace->CleanState(kSection);
  }

  // Painting stays off while bars float and vanish. Both ways out of this function turn it on
  // again.
  pFrame->SendMessage(WM_SETREDRAW, FALSE, 0);
  HideBars(pFrame);

  const CRect rectArea = AreaToFit(pFrame);
  CRect rectFrame;
  pFrame->GetWindowRect(&rectFrame);
  // Each edge moves by the distance between the document area and the monitor. With the frame at
  // (100,100)-(900,700), the area at (110,160)-(890,690) and a monitor of 1920 by 1080, the result
  // is (-10,-60)-(1930,1090), and the area then covers exactly (0,0)-(1920,1080).
  m_rectFullScreenWindow = CRect(rectFrame.left - (rectArea.left - rectMonitor.left),
                                 rectFrame.top - (rectArea.top - rectMonitor.top),
                                 rectFrame.right + (rectMonitor.right - rectArea.right),
                                 rectFrame.bottom + (rectMonitor.bottom - rectArea.bottom));

  // A hook that is not installed counts the same as one that returns null: the mode does not
  // start.
  CKitControlBar* pBar = g_KitUserToolbarHooks.pfnCreateFullScreenToolbar != nullptr
                             ? g_KitUserToolbarHooks.pfnCreateFullScreenToolbar(pFrame, m_uiFullScreenID,
                                                                                  FreeToolbarID(pFrame))
                             : nullptr;
  if (pBar == nullptr) {
    // The mode cannot start: the frame draws again and takes back the layout saved above.
    pFrame->SendMessage(WM_SETREDRAW, TRUE, 0);
    if (pWorkspace != nullptr) {
      pWorkspace->EnableLoadUserToolbars(FALSE);
      pWorkspace->LoadState(m_strRegSection, m_pImpl);
    }
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  m_pwndFullScreenBar = pBar;

  // Set before the frame is resized, since the resize asks for the size limits and OnGetMinMaxInfo
  // raises them only while the flag is on.
  m_bFullScreen = TRUE;
  pFrame->SetWindowPos(nullptr, m_rectFullScreenWindow.left, m_rectFullScreenWindow.top,
                       m_rectFullScreenWindow.Width(), m_rectFullScreenWindow.Height(), SWP_NOZORDER);
  if (m_bShowMenu) ShowMenuBar(pFrame);

  pFrame->SendMessage(WM_SETREDRAW, TRUE, 0);
  // Turning redraw on paints nothing by itself, so everything that changed meanwhile is
  // invalidated here, children and frame included.
  pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKitFullScreenImpl::RestoreState(CFrameWnd* pFrame) {
  if (m_uiFullScreenID == (UINT)-1 || !m_bFullScreen || !IsLiveFullScreenWnd(pFrame)) return;
  DestroyToolbar();
  // Cleared before the frame moves, so that the ordinary size limits apply again.
  m_bFullScreen = FALSE;

  // The frame regains its old size before the layout is loaded, so the bars are placed in a frame
  // of the size they were saved with.
  pFrame->SetWindowPos(nullptr, m_rectFramePrev.left, m_rectFramePrev.top, m_rectFramePrev.Width(),
                       m_rectFramePrev.Height(), SWP_NOZORDER);
  pFrame->SendMessage(WM_SETREDRAW, FALSE, 0);
  if (CKitWorkspace* pWorkspace = TheWorkspace()) {
    // The user-defined toolbars exist already: loading must not make them a second time.
    pWorkspace->EnableLoadUserToolbars(FALSE);
    pWorkspace->LoadState(m_strRegSection, m_pImpl);
  }
  pFrame->SendMessage(WM_SETREDRAW, TRUE, 0);
  pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
