// The docking-target half of CKitDockManager: where a dragged bar or mini frame would dock, the
// delayed docking of a moving mini frame and the rectangle a pane would take if docked now.
#include <algorithm>

#include "platform/app/frame.h"
#include "platform/core/thread.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kitsmartdockingmanager.h"

namespace {

// GetKeyState returns a signed short whose high bit means the key is down, so a negative value is
// the test. Ctrl held suppresses docking both while a frame moves and in the previewed rectangle.
BOOL IsCtrlDown() { return ::GetKeyState(VK_CONTROL) < 0; }

// Reads the window's own WS_VISIBLE bit and not its ancestors', so a bar inside a hidden parent
// still counts as visible.
BOOL IsVisibleNow(CWnd* pWnd) { return pWnd->GetSafeHwnd() && (pWnd->GetStyle() & WS_VISIBLE); }

}  // namespace

// Gives back the first match in list order, so where rectangles overlap the position in
// m_lstControlBars decides, not the z-order. The point is in screen coordinates, as the window
// rectangles are.
CKitBaseControlBar* CKitDockManager::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                         CRuntimeClass* pRTCBarType, BOOL bVisibleOnly,
                                                         const CKitBaseControlBar* pBarToIgnore) {
  // Over a highlighted outer marker the frame side wins over any bar beneath it.
  if (IsSmartDockingActive()) {
    // Markers 0 to 3 make the search fail on purpose: callers that get null go on to test the
    // frame's sides. Other marker numbers leave the search as usual.
    const int nMarker = m_pSDManager->GetHighlightedMarkerNo();
    if (nMarker >= 0 && nMarker <= 3) return nullptr;
  }
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_lstControlBars.GetNext(pos));
    if (pBar == pBarToIgnore || !pBar->GetSafeHwnd()) continue;
    if (pRTCBarType && !pBar->IsKindOf(pRTCBarType)) continue;
    if (bVisibleOnly && !IsVisibleNow(pBar)) continue;
    CRect rect;
    pBar->GetWindowRect(&rect);
    // nSensitivity matters only without bExactBar. With 8, a bar whose left edge is at 100 is hit
    // from x = 92 on.
    if (!bExactBar) rect.InflateRect(nSensitivity, nSensitivity);
    if (rect.PtInRect(point)) return pBar;
  }
  return nullptr;
}

// Takes the first visible frame in list order that contains the point. Callers pass the frame
// being dragged as pFrameToIgnore, since it lies under the cursor itself and would otherwise be
// found.
CKitMiniFrameWnd* CKitDockManager::MiniFrameFromPoint(CPoint point, CKitMiniFrameWnd* pFrameToIgnore,
                                                      BOOL bMultiMiniFrameOnly) {
  for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) {
    auto* pFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, static_cast<CObject*>(m_lstMiniFrames.GetNext(pos)));
    if (!pFrame || pFrame == pFrameToIgnore || !IsVisibleNow(pFrame)) continue;
    if (bMultiMiniFrameOnly && !pFrame->IsKindOf(RUNTIME_CLASS(CKitMultiMiniFrameWnd))) continue;
    CRect rect;
    pFrame->GetWindowRect(&rect);
    if (rect.PtInRect(point)) return pFrame;
  }
  return nullptr;
}

// The hit must be inside the bar's exact rectangle; nSensitivity is then used by CheckAlignment to
// find the edge. Hidden bars take part, as bVisibleOnly is FALSE.
CKitBaseControlBar* CKitDockManager::IsPointNearDockBar(CPoint point, int nSensitivity, DWORD& dwAlignment,
                                                        CRuntimeClass* pRTCBarType,
                                                        const CKitBaseControlBar* pBarToIgnore) {
  dwAlignment = 0;
  CKitBaseControlBar* pBar = ControlBarFromPoint(point, nSensitivity, TRUE, nullptr, FALSE, pBarToIgnore);
  // The class is tested after the search and not passed into it, so a bar of another class under
  // the point ends the call with null instead of letting a later bar in the list match.
  if (!pBar || (pRTCBarType && !pBar->IsKindOf(pRTCBarType))) return nullptr;
  return g_KitGlobalUtils.CheckAlignment(point, pBar, nSensitivity, this, FALSE, dwAlignment) ? pBar : nullptr;
}

// Tries the outer edge first and the client area second, so a point near both is reported as
// outer. Both bounds are kept in the parent's client coordinates and are converted because the
// point is on the screen. bOuterEdge is TRUE only together with a TRUE result.
BOOL CKitDockManager::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
  dwBarAlignment = 0;
  bOuterEdge = FALSE;
  if (!m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return FALSE;
  CRect rectOuter = m_rectOuterEdgeBounds;
  m_pParentWnd->ClientToScreen(&rectOuter);
  if (g_KitGlobalUtils.CheckAlignment(point, nullptr, m_nDockSensitivity, this, TRUE, dwBarAlignment,
                                      m_dwEnabledDockBars, &rectOuter)) {
    bOuterEdge = TRUE;
    return TRUE;
  }
  CRect rectInner = m_rectClientAreaBounds;
  m_pParentWnd->ClientToScreen(&rectInner);
  return g_KitGlobalUtils.CheckAlignment(point, nullptr, m_nDockSensitivity, this, FALSE, dwBarAlignment,
                                         m_dwEnabledDockBars, &rectInner);
}

// Answers with a docking status: 0 for no docking, 2 for a side of the frame, 3 for joining a pane
// as a tab, or what the pane's GetDockStatusAt returns. Status 2 comes with a null pTargetBar.
// Status 0 may still come with a pane in pTargetBar, when that pane's side is not enabled, so
// callers must look at the status too.
int CKitDockManager::CalcDockTarget(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                                    CKitBaseControlBar*& pTargetBar, const CKitBaseControlBar* pBarToIgnore,
                                    CKitBaseControlBar* pDraggedBar) {
  pTargetBar = ControlBarFromPoint(point, nSensitivity, TRUE, RUNTIME_CLASS(CKitDockingControlBar), TRUE,
                                   pBarToIgnore);
  if (pTargetBar == nullptr) {
    // The caption of another floating frame that shows one pane stands for that pane: a drop
    // there joins it as a tab.
    CKitMiniFrameWnd* pOwnFrame = pDraggedBar != nullptr ? pDraggedBar->GetParentMiniFrame(TRUE) : nullptr;
    auto* pMulti = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, MiniFrameFromPoint(point, pOwnFrame, TRUE));
    if (pMulti != nullptr && pMulti->HitTest(point, TRUE) == HTCAPTION && pMulti->GetVisibleBarCount() == 1) {
      pTargetBar = pMulti->GetFirstVisibleBar();
      if (pTargetBar != nullptr) return 3;
    }
  }
  if (auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTargetBar)) {
    // A docked pane is a target if its side is among the enabled ones. A floating pane has no side
    // to check, but both it and the dragged bar must carry CBRS_FLOAT_MULTI. A floating pane that
    // fails this is passed over and the frame's sides are tried instead.
    const BOOL bFloats = pPane->GetParentMiniFrame(TRUE) != nullptr;
    const BOOL bMulti = pDraggedBar && (pDraggedBar->GetBarStyle() & CBRS_FLOAT_MULTI) &&
                        (pPane->GetBarStyle() & CBRS_FLOAT_MULTI);
    if (!bFloats || bMulti) {
      if (bFloats || (pPane->GetCurrentAlignment() & dwEnabledAlignment)) return pPane->GetDockStatusAt(point, nSensitivity);
      return 0;
    }
  }
  // Clears a pane that was found but passed over, so that status 2 is never returned along with a
  // bar.
  pTargetBar = nullptr;
  DWORD dwAlignment = 0;
  BOOL bOuter = FALSE;
  if (IsPointNearDockSite(point, dwAlignment, bOuter) && (dwAlignment & dwEnabledAlignment)) return 2;
  return 0;
}

// Runs for each step of a frame's move and may dock it on the spot. Calls that ignore the move or
// are still waiting return TRUE; a bar docked under status 1 returns FALSE; the remaining paths
// hand on the result of DockFrameToFrame or DockToTarget.
BOOL CKitDockManager::OnMoveMiniFrame(CWnd* pFrame) {
  if (IsCtrlDown()) return TRUE;
  auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pFrame);
  if (!pMiniFrame || !pMiniFrame->GetSafeHwnd()) return TRUE;

  // The frame stays on the work area by at least its caption height.
  CRect rectFrame;
  pMiniFrame->GetWindowRect(&rectFrame);
  const int nCaption = pMiniFrame->GetCaptionHeight();
  CRect rectDelta(nCaption, nCaption, nCaption, nCaption);
  CRect rectKept = rectFrame;
  g_KitGlobalUtils.AdjustRectToWorkArea(rectKept, &rectDelta);
  // Only the corner is compared and set, since the frame is moved back and never resized.
  if (rectKept.TopLeft() != rectFrame.TopLeft()) {
    pMiniFrame->SetWindowPos(nullptr, rectKept.left, rectKept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, pMiniFrame->GetControlBar());
  // With the markers up nothing docks while moving: the drop on a marker decides.
  const BOOL bSmart = IsSmartDockingActive();

  // Another floating frame of several panes under the cursor takes in the moving frame's panes
  // once the cursor stayed over it a moment.
  if (pBar == nullptr || (!bSmart && (pBar->GetBarStyle() & CBRS_FLOAT_MULTI) &&
                          pBar->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar)))) {
    CKitMiniFrameWnd* pMulti = MiniFrameFromPoint(ptCursor, pMiniFrame, TRUE);
    // Frames of different owner windows are not merged, even when one is dragged over the other.
    if (pMulti != nullptr && pMulti->GetOwnerFrameHwnd() == pMiniFrame->GetOwnerFrameHwnd()) {
      // The wait starts over on every frame the cursor comes to.
      if (m_pLastMultiMiniFrame != pMulti) {
        m_pLastMultiMiniFrame = pMulti;
        m_dwLastMultiTime = ::GetTickCount();
      }
      // The first call over a frame has just set the time, so it waits. With a timeout of 500 and
      // the cursor arriving at tick 1000, a call at 1500 still waits and one at 1501 merges. The
      // unsigned subtraction stays right when the tick count wraps.
      if (::GetTickCount() - m_dwLastMultiTime <= m_nTimeOutBeforeDockingBarDock) return TRUE;
      m_dwLastMultiTime = ::GetTickCount();
      // Forgotten before the merge, so no pointer to the target frame is left over from a finished
      // wait.
      m_pLastMultiMiniFrame = nullptr;
      return static_cast<CKitMultiMiniFrameWnd*>(pMulti)->DockFrameToFrame(pMiniFrame, KIT_DM_MOUSE);
    }
    // Leaving the frame drops the wait: coming back to it begins a full one.
    m_pLastMultiMiniFrame = nullptr;
  }
  // A bar that may dock on no side stops here, after the merge above, so it can still join another
  // floating frame.
  if (!pBar || (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0) return TRUE;

  CKitBaseControlBar* pTarget = nullptr;
  int nStatus = pBar->GetDockingStatus(ptCursor, m_nDockSensitivity, pTarget);
  // A bar cannot be docked onto itself, so its own window as target counts as status 0.
  if (pTarget == pBar) nStatus = 0;

  // Chooses the wait by target: a dock bar uses the toolbar timeout, a docking pane or a side of
  // the frame uses the pane timeout, and any other bar has none and goes straight on.
  if (!bSmart && (pTarget || nStatus == 2)) {
    UINT nDelay = 0;
    if (pTarget && pTarget->IsKindOf(RUNTIME_CLASS(CKitDockBar))) nDelay = m_nTimeOutBeforeToolBarDock;
    else if (!pTarget || pTarget->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar))) nDelay = m_nTimeOutBeforeDockingBarDock;
    if (nDelay) {
      // A change of target or of status restarts the wait, so moving from a pane's edge to its
      // tabs counts as a new target. The frame's dock timer is set to the same delay.
      if (pTarget != m_pLastTargetBar || nStatus != m_nLastDockStatus) {
        m_dwLastDockTime = ::GetTickCount();
        m_pLastTargetBar = pTarget;
        m_nLastDockStatus = nStatus;
        pMiniFrame->SetDockTimer(nDelay);
        return TRUE;
      }
      // With a delay of 200 and the target first seen at tick 1000, a call at 1150 still waits and
      // one at 1200 goes on.
      if (::GetTickCount() - m_dwLastDockTime < nDelay) return TRUE;
    }
  }
  // Reached when the wait has run out or none applies. Clearing the target and the timer keeps an
  // old wait from counting towards a later one.
  m_pLastTargetBar = nullptr;
  m_nLastDockStatus = 0;
  m_dwLastDockTime = ::GetTickCount();
  pMiniFrame->KillDockTimer();

  // Status 2 becomes DockToTarget(1) and status 3 DockToTarget(2). Everything else ends in
  // DockToTarget(0), including a status 1 whose docking failed and statuses 2 and 3 while the
  // markers are up.
  switch (nStatus) {
    case 1:
      // A dock bar takes the bar in as a row member through DockToBar, while any other target is
      // docked onto through DockOntoBar. Unlike the two cases below, this one does not depend on
      // bSmart.
      if (auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pTarget)) {
        if (pBar->DockToBar(pDockBar, nullptr, KIT_DM_MOUSE)) return FALSE;
      } else if (pTarget != nullptr && pBar->DockOntoBar(pTarget, nullptr, KIT_DM_MOUSE)) {
        return FALSE;
      }
      break;
    case 2:
      if (bSmart) break;
      return pMiniFrame->DockToTarget(1, pTarget, TRUE);
    case 3: {
      if (bSmart) break;
      BOOL bResult = pMiniFrame->DockToTarget(2, pTarget, TRUE);
      AdjustDockingLayout();
      return bResult;
    }
    default:
      break;
  }
  return pMiniFrame->DockToTarget(0, pTarget, TRUE);
}

// Previews a drop without docking anything. It asks a floating frame of several panes first, then
// a pane under the point, then the frame's sides, and the first that applies decides alone. An
// empty rectResult means there is nothing to show; otherwise the sides give it in screen
// coordinates.
void CKitDockManager::CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                             CKitControlBar** ppTargetBar) {
  rectResult.SetRectEmpty();
  bDrawTab = FALSE;
  if (ppTargetBar) *ppTargetBar = nullptr;
  if (IsCtrlDown() || !pWndToDock || !m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return;

  // Over a floating frame of several panes, a pane that may float there joins them.
  auto* pDraggedFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pWndToDock);
  // For a dragged frame this is its first visible pane, used for the multi-float test and the
  // slider's calculation. The part for the frame's sides below asks for GetControlBar instead.
  CKitBaseControlBar* pDraggedBar =
      pDraggedFrame ? pDraggedFrame->GetFirstVisibleBar() : DYNAMIC_DOWNCAST(CKitBaseControlBar, pWndToDock);
  if (pDraggedBar && (pDraggedBar->GetBarStyle() & CBRS_FLOAT_MULTI)) {
    // Once such a frame is under the cursor the method returns whatever it answered, so panes and
    // sides beneath it are not considered.
    if (CKitMiniFrameWnd* pMulti = MiniFrameFromPoint(ptMouse, pDraggedFrame, TRUE)) {
      CKitBaseControlBar* pTarget = nullptr;
      pMulti->GetExtraCaptionArea(pWndToDock, ptMouse, rectResult, bDrawTab, pTarget);
      if (ppTargetBar) *ppTargetBar = DYNAMIC_DOWNCAST(CKitControlBar, pTarget);
      return;
    }
  }

  // A docked pane under the point places the dragged window beside it or on its tabs: its
  // group's slider tells where; a pane that takes nothing from the dragged frame shows nothing.
  CKitBaseControlBar* pIgnore =
      pDraggedFrame != nullptr && IsSmartDockingActive() ? pDraggedFrame->GetControlBar() : nullptr;
  // With one of the markers 0 to 3 highlighted this search yields null, which leads on to the
  // sides of the frame.
  auto* pUnder = DYNAMIC_DOWNCAST(
      CKitDockingControlBar,
      ControlBarFromPoint(ptMouse, m_nDockSensitivity, TRUE, RUNTIME_CLASS(CKitDockingControlBar), TRUE, pIgnore));
  CKitSlider* pUnderSlider = pUnder != nullptr ? pUnder->GetDefaultSlider() : nullptr;
  // A pane without a slider or container manager has no group to be placed in, so the point is
  // tried against the frame's sides instead.
  if (pUnderSlider != nullptr && pUnderSlider->GetContainerManager() != nullptr) {
    if (pDraggedFrame != nullptr && !pUnder->CanDockMiniFrameHere(pDraggedFrame)) return;
    CKitBaseControlBar* pTarget = nullptr;
    g_KitGlobalUtils.CalcDockTarget(pUnderSlider->GetContainerManager(), pDraggedBar, ptMouse, rectResult, bDrawTab,
                                    pTarget);
    if (ppTargetBar) *ppTargetBar = DYNAMIC_DOWNCAST(CKitControlBar, pTarget);
    return;
  }

  DWORD dwAlignment = 0;
  BOOL bOuter = FALSE;
  if (!IsPointNearDockSite(ptMouse, dwAlignment, bOuter)) return;

  CKitBaseControlBar* pDragged = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWndToDock);
  if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pWndToDock)) {
    pDragged = DYNAMIC_DOWNCAST(CKitBaseControlBar, pMiniFrame->GetControlBar());
  }
  // The side must be one the dragged bar is enabled for, or the result stays empty.
  if (!pDragged || !(pDragged->GetEnabledAlignment() & dwAlignment)) return;

  CRect rectWnd;
  pWndToDock->GetWindowRect(&rectWnd);
  // Starts from the whole bounds and cuts them down to a strip on the found side, as thick as the
  // dragged window is now. With bounds from 0 to 1000 and a window 200 wide, the left side gives 0
  // to 200 and the right side 800 to 1000.
  CRect rect = bOuter ? m_rectOuterEdgeBounds : m_rectClientAreaBounds;
  // In a mirrored window client x grows from right to left, so the visual left side is the high
  // end: the same example then gives 800 to 1000 for the left.
  const BOOL bRTL = m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL;
  if (dwAlignment & CBRS_ALIGN_LEFT) {
    if (bRTL) rect.left = rect.right - rectWnd.Width();
    else rect.right = rect.left + rectWnd.Width();
  } else if (dwAlignment & CBRS_ALIGN_RIGHT) {
    if (bRTL) rect.right = rect.left + rectWnd.Width();
    else rect.left = rect.right - rectWnd.Width();
  } else if (dwAlignment & CBRS_ALIGN_TOP) {
    rect.bottom = rect.top + rectWnd.Height();
  } else if (dwAlignment & CBRS_ALIGN_BOTTOM) {
    rect.top = rect.bottom - rectWnd.Height();
  }
  AdjustRectToClientArea(rect, dwAlignment);
  m_pParentWnd->ClientToScreen(&rect);
  rectResult = rect;
}

// ---- Smart docking ----

CKitSmartDockingManager* CKitDockManager::GetSmartDockingManager() {
  if (g_bRecreateSmartDocking) {
    // The look or the system colours changed: the markers are made anew with them.
    delete m_pSDManager;
    m_pSDManager = nullptr;
    g_bRecreateSmartDocking = FALSE;
  }
  if (!m_pSDManager && m_pParentWnd) {
    m_pSDManager = new CKitSmartDockingManager;
    m_pSDManager->Create(m_pParentWnd);
  }
  return m_pSDManager;
}

void CKitDockManager::StartSmartDocking(CWnd* pDockingWnd) {
  CKitSmartDockingManager* pSDManager = GetSmartDockingManager();
  if (!pSDManager) return;
  // The bounds are handed over before each start, so the markers follow the frame's current size
  // and not that of an earlier drag.
  pSDManager->SetOuterRect(m_rectOuterEdgeBounds);
  pSDManager->Start(pDockingWnd);
}

// Only looks at an existing manager and never creates one, so it can be asked at any time, also on
// every mouse move.
BOOL CKitDockManager::IsSmartDockingActive() const {
  return m_pSDManager && m_pSDManager->IsCreated() && m_pSDManager->IsStarted();
}

// ---- Auto-hide placement ----

CRuntimeClass* CKitDockManager::m_pAutoHideToolbarRTC = RUNTIME_CLASS(CKitAutoHideToolBar);

// Puts a pane on an auto-hide toolbar at its current side and registers its slider. Passing the
// toolbar an earlier call returned collects several panes on one toolbar; null makes a new one.
// Null comes back when the side has no auto-hide dock bar or the toolbar cannot be created.
CKitAutoHideToolBar* CKitDockManager::AutoHideBar(CKitDockingControlBar* pBar,
                                                  CKitAutoHideToolBar* pCurrAutoHideToolBar) {
  if (!pBar || !m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return nullptr;
  const DWORD dwAlignment = pBar->GetCurrentAlignment();
  auto* pAutoHideDockBar = DYNAMIC_DOWNCAST(CKitAutoHideDockBar, FindDockBar(dwAlignment, FALSE));
  if (!pAutoHideDockBar) return nullptr;

  CKitAutoHideToolBar* pToolBar = pCurrAutoHideToolBar;
  const BOOL bNew = pToolBar == nullptr;
  if (bNew) {
    CRuntimeClass* pClass = RUNTIME_CLASS(CKitAutoHideToolBar);
    // A replacement class is used only if it derives from CKitAutoHideToolBar, which is what the
    // static_cast below relies on.
    if (m_pAutoHideToolbarRTC && m_pAutoHideToolbarRTC->IsDerivedFrom(pClass)) pClass = m_pAutoHideToolbarRTC;
    pToolBar = static_cast<CKitAutoHideToolBar*>(pClass->CreateObject());
    if (!pToolBar) return nullptr;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (dwAlignment & CBRS_ALIGN_ANY);
    if (!pToolBar->CreateEx(0, nullptr, "", dwStyle, CRect(0, 0, 0, 0), m_pParentWnd, 1, (DWORD)0)) {
      // The toolbar has no window yet and nothing else holds it, so it is freed here.
      delete pToolBar;
      return nullptr;
    }
  }
  pToolBar->EnableDocking(CBRS_ALIGN_ANY);
  // The pane is added before the toolbar docks, so the docking and the layout after it already see
  // the toolbar with its pane.
  pToolBar->AddAutoHideWindow(pBar, dwAlignment);
  if (bNew) {
    // SW_SHOWNA shows the dock bar without taking the activation from the current window.
    if (!(pAutoHideDockBar->GetStyle() & WS_VISIBLE)) pAutoHideDockBar->ShowWindow(SW_SHOWNA);
    pToolBar->DockToBar(pAutoHideDockBar, nullptr, KIT_DM_RECT);
  }
  AdjustDockingLayout();
  if (CKitSlider* pSlider = pBar->GetDefaultSlider()) {
    // The list holds sliders, not panes: HideAutoHideBars reaches each pane through its slider's
    // first bar.
    m_lstAutoHideBars.AddTail(pSlider);
    AlignAutoHideBar(pSlider, TRUE);
    // Both go to the top of the z-order, the slider last, so it ends up above its pane.
    pBar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pSlider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return pToolBar;
}

// Works in two ways. With bIsVisible it computes one rectangle for slider and pane and lets the
// slider lay both out. Without it, it moves the two windows itself, keeping their thickness and
// their position to each other.
void CKitDockManager::AlignAutoHideBar(CKitSlider* pDefaultSlider, BOOL bIsVisible) {
  if (!pDefaultSlider || !pDefaultSlider->GetSafeHwnd() || !m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return;
  CWnd* pParent = pDefaultSlider->GetParent();
  if (!pParent) return;
  const DWORD dwAlignment = pDefaultSlider->GetCurrentAlignment();
  const BOOL bHorz = (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  CRect rectOuter = m_rectOuterEdgeBounds;
  m_pParentWnd->ClientToScreen(&rectOuter);
  if (bIsVisible) {
    // First placement: the slider as thick as its fixed layout, along the outer edge.
    CRect rect;
    pDefaultSlider->GetWindowRect(&rect);
    // The pane keeps its thickness (its window may not show yet).
    CSize size = pDefaultSlider->CalcFixedLayout(FALSE, bHorz);
    if (CKitDockingControlBar* pPane = pDefaultSlider->GetFirstBar(); pPane != nullptr && pPane->GetSafeHwnd()) {
      CRect rectSlider, rectPane;
      pDefaultSlider->GetWindowRect(&rectSlider);
      pPane->GetWindowRect(&rectPane);
      // Only the part across the side is used afterwards: a slider 4 wide and a pane 200 wide on
      // the left give cx = 204, and the summed heights are ignored. Without a live pane the
      // slider's fixed layout stands.
      size = rectSlider.Size() + rectPane.Size();
    }
    if (bHorz)
      rect.bottom = rect.top + size.cy;
    else
      rect.right = rect.left + size.cx;
    FitBarRectToBounds(rectOuter, rect, dwAlignment, bHorz, TRUE);
    // The slider lays its pane out beside itself in the rectangle.
    pDefaultSlider->RepositionBars(rect, nullptr);
    return;
  }
  // A pane sliding out: slider and pane span the outer edge across their side and lie against
  // its edge on their side.
  CKitDockingControlBar* pPane = pDefaultSlider->GetFirstBar();
  CRect rectSlider, rectPane;
  pDefaultSlider->GetWindowRect(&rectSlider);
  if (pPane && pPane->GetSafeHwnd()) pPane->GetWindowRect(&rectPane);
  // SetWindowPos takes a child's position in its parent's client coordinates, so all rectangles
  // are brought there before they are compared.
  pParent->ScreenToClient(&rectOuter);
  pParent->ScreenToClient(&rectSlider);
  if (!rectPane.IsRectEmpty()) pParent->ScreenToClient(&rectPane);
  for (CRect* pRect : {&rectSlider, &rectPane}) {
    // An empty rectPane stands for no pane and must stay empty, since the later steps test it to
    // decide whether pPane may be used.
    if (pRect->IsRectEmpty() && pRect == &rectPane) continue;
    if (bHorz) {
      pRect->left = rectOuter.left;
      pRect->right = rectOuter.right;
    } else {
      pRect->top = rectOuter.top;
      pRect->bottom = rectOuter.bottom;
    }
  }
  // The slider's edge of the side goes onto the outer edge: the pane lies beyond it, behind
  // the edge bar, ready to slide in.
  const BOOL bRTL = (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  // On the top side, with the outer edge at 50, the pane from 50 to 250 and the slider at 250, the
  // offset is -200: the slider moves to 50 and the pane to -150 up to 50. In a mirrored frame left
  // and right swap edges.
  CSize offset(0, 0);
  if (dwAlignment & CBRS_ALIGN_TOP)
    offset.cy = rectOuter.top - rectSlider.top;
  else if (dwAlignment & CBRS_ALIGN_BOTTOM)
    offset.cy = rectOuter.bottom - rectSlider.bottom;
  else if (((dwAlignment & CBRS_ALIGN_LEFT) != 0) != bRTL)
    offset.cx = rectOuter.left - rectSlider.left;
  else
    offset.cx = rectOuter.right - rectSlider.right;
  rectSlider.OffsetRect(offset);
  pDefaultSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
  if (!rectPane.IsRectEmpty()) {
    rectPane.OffsetRect(offset);
    pPane->SetWindowPos(nullptr, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    // The pane now spans the outer edge and may have changed its length, so its contents are laid
    // out again.
    pPane->RecalcLayout();
  }
}

// Slides in the auto-hide panes that are showing, except the given one; null excludes none.
// bImmediately turns into Slide's second argument inverted.
void CKitDockManager::HideAutoHideBars(CKitDockingControlBar* pBarToExclude, BOOL bImmediately) {
  for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos;) {
    auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_lstAutoHideBars.GetNext(pos));
    CKitDockingControlBar* pPane = pSlider ? pSlider->GetFirstBar() : nullptr;
    if (!pPane || pPane == pBarToExclude || !IsVisibleNow(pPane)) continue;
    pPane->Slide(FALSE, !bImmediately);
  }
}

// Keeps auto-hide bars clear of each other where two meet at a corner. Each corner is handled from
// one bar only: both left corners from the left bar, the top right from the top bar, the bottom
// right from the right bar. Calling it for the bottom bar changes nothing.
void CKitDockManager::AdjustAutoHideDockBarOffsets(CKitAutoHideDockBar* pBar) {
  if (!pBar || !pBar->GetSafeHwnd()) return;
  CRect a;
  pBar->GetWindowRect(&a);
  const DWORD dwA = pBar->GetCurrentAlignment();
  const BOOL bHorzA = (dwA & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pOther = DYNAMIC_DOWNCAST(CKitAutoHideDockBar, m_lstControlBars.GetNext(pos));
    if (!pOther || pOther == pBar || !pOther->GetSafeHwnd()) continue;
    CRect b;
    pOther->GetWindowRect(&b);
    // A bar without area covers no corner, though its edges could still match by coordinate.
    if (b.IsRectEmpty()) continue;
    const DWORD dwB = pOther->GetCurrentAlignment();
    const BOOL bHorzB = (dwB & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    // Two bars along the same direction never share a corner.
    if (bHorzA == bHorzB) continue;
    // Edges must match exactly. A left bar 22 wide that starts at y = 24, right under a top bar
    // ending at 24, gives the top bar a left offset of 22. If instead the top bar starts at the
    // left bar's right edge, the left bar gets the top bar's height.
    if ((dwA & CBRS_ALIGN_LEFT) && (dwB & CBRS_ALIGN_TOP)) {
      if (a.top == b.bottom) pOther->SetOffsetLeft(a.Width());
      if (a.right == b.left) pBar->SetOffsetLeft(b.Height());
    } else if ((dwA & CBRS_ALIGN_TOP) && (dwB & CBRS_ALIGN_RIGHT)) {
      // For an upright bar the left offset belongs to its upper end and the right offset to its
      // lower end, so the right bar keeps clear of the top bar through SetOffsetLeft.
      if (a.right == b.left) pOther->SetOffsetLeft(a.Height());
      if (a.bottom == b.top) pBar->SetOffsetRight(b.Width());
    } else if ((dwA & CBRS_ALIGN_RIGHT) && (dwB & CBRS_ALIGN_BOTTOM)) {
      if (a.bottom == b.top) pOther->SetOffsetRight(a.Width());
      // The bottom bar's thickness is what the right bar's end must keep clear.
      if (a.left == b.right) pBar->SetOffsetRight(b.Height());
    } else if ((dwA & CBRS_ALIGN_LEFT) && (dwB & CBRS_ALIGN_BOTTOM)) {
      if (a.bottom == b.top) pOther->SetOffsetLeft(a.Width());
      if (a.right == b.left) pBar->SetOffsetRight(b.Height());
    }
  }
}
