// The interactive half of CKitControlBar: dragging a bar with the mouse (the bar itself in the
// immediate mode, an outline in the standard mode), floating it in a new mini frame, docking it
// into a dock bar again, and the docking context menu.
#include <algorithm>
#include <cmath>

#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"

namespace {

// Flags of a button-up the bar sends itself when a drag floats it: the drag's capture ends but
// the mini frame left behind by the drag is kept.
constexpr UINT kKeepMiniFrameFlags = 0xFFFF;

// Gap kept between a floating rectangle and the edges of the work area.
constexpr int kWorkAreaMargin = 16;

// The command ids of the docking context menu.
constexpr UINT kCmdFloating = (UINT)-102;
constexpr UINT kCmdDocking = (UINT)-103;
constexpr UINT kCmdAutoHide = (UINT)-104;
constexpr UINT kCmdHide = (UINT)-105;
constexpr UINT kCmdTabbedDocument = (UINT)-106;

UINT (*g_pfnTrackContextMenu)(HMENU, int, int, CWnd*) = nullptr;

}  // namespace

void CKitControlBar::SetContextMenuTracker(UINT (*pfnTrack)(HMENU hMenu, int x, int y, CWnd* pOwner)) {
  g_pfnTrackContextMenu = pfnTrack;
}

UINT CKitControlBar::TrackContextMenu(HMENU hMenu, CPoint point, CWnd* pOwner) {
  return g_pfnTrackContextMenu != nullptr ? g_pfnTrackContextMenu(hMenu, point.x, point.y, pOwner) : 0;
}

CKitDockManager* CKitControlBar::DockManager() {
  CKitFrameDocking* pFrame = HostFrame(FALSE);
  return pFrame ? pFrame->GetDockManager() : nullptr;
}

// ---- Mini frames ----

CKitMiniFrameWnd* CKitControlBar::CreateMiniFrame(CRect rectScreen) {
  CRuntimeClass* pClass = m_pMiniFrameRTC ? m_pMiniFrameRTC : RUNTIME_CLASS(CKitMiniFrameWnd);
  CObject* pObject = pClass->CreateObject();
  auto* pMiniFrame = pObject ? DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pObject) : nullptr;
  if (!pMiniFrame) {
    delete pObject;
    return nullptr;
  }
  CWnd* pOwner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetTopLevelFrame();
  CString strTitle = GetBarName();
  pMiniFrame->SetDockManager(DockManager());
  if (!pMiniFrame->Create(strTitle, WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rectScreen, pOwner)) {
    // A frame whose window was made (its owner is no library frame) goes with its window; one
    // never made is deleted here.
    if (pMiniFrame->GetSafeHwnd()) pMiniFrame->DestroyWindow();
    else delete pMiniFrame;
    return nullptr;
  }
  if (CKitDockManager* pDockManager = DockManager()) pDockManager->AddMiniFrame(pMiniFrame);
  return pMiniFrame;
}

// ---- Leaving and reaching dock bars ----

BOOL CKitControlBar::IsPointNearDockSite(CPoint point, int nSensitivity, CKitDockBar*& pDockBar) {
  if (m_pParentDockBar) {
    pDockBar = m_pParentDockBar;
    // During a drag the bar's place is where the cursor has taken it so far (the dock bar
    // asks before it moves the bar); otherwise its full-size place.
    CRect rectVirtual = m_rectDragImmediate;
    if (!m_bCaptured) GetVirtualRect(rectVirtual);
    CRect rectDockBar;
    m_pParentDockBar->GetWindowRect(&rectDockBar);
    CRect rectCommon;
    if (!rectCommon.IntersectRect(rectVirtual, rectDockBar)) return TRUE;
    if (rectDockBar.PtInRect(point)) return FALSE;
    const int nLimit = 2 * nSensitivity;
    if (m_pParentDockBar->IsHorizontal()) {
      return rectDockBar.left - rectVirtual.left > nLimit || rectVirtual.right - rectDockBar.right > nLimit;
    }
    return rectDockBar.top - rectVirtual.top > nLimit || rectVirtual.bottom - rectDockBar.bottom > nLimit;
  }

  pDockBar = nullptr;
  CKitDockManager* pDockManager = DockManager();
  if (!pDockManager) return FALSE;
  pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pDockManager->ControlBarFromPoint(point, nSensitivity, FALSE,
                                                                           RUNTIME_CLASS(CKitDockBar)));
  if (!pDockBar || !CanBeDockedTo(pDockBar)) return FALSE;
  CRect rectDockBar;
  pDockBar->GetWindowRect(&rectDockBar);
  if (rectDockBar.PtInRect(point)) return TRUE;

  // The nearer the more of the bar lies beyond the cursor towards the dock bar.
  CRect rectBar;
  CWnd* pFrame = GetParentMiniFrame(TRUE);
  if (pFrame) pFrame->GetWindowRect(&rectBar);
  else GetWindowRect(&rectBar);
  const double cx = std::max(1, rectBar.Width());
  const double cy = std::max(1, rectBar.Height());
  double dSensitivity = nSensitivity;
  int nDistance = 0;
  if (point.x < rectDockBar.left) {
    dSensitivity = nSensitivity * (rectBar.right - point.x) / cx;
    nDistance = rectDockBar.left - point.x;
  } else if (point.x > rectDockBar.right) {
    dSensitivity = nSensitivity * (point.x - rectBar.left) / cx;
    nDistance = point.x - rectDockBar.right;
  } else if (point.y < rectDockBar.top) {
    dSensitivity = nSensitivity * (rectBar.bottom - point.y) / cy;
    nDistance = rectDockBar.top - point.y;
  } else {
    dSensitivity = nSensitivity * (point.y - rectBar.top) / cy;
    nDistance = point.y - rectDockBar.bottom;
  }
  return nDistance <= dSensitivity;
}

int CKitControlBar::GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) {
  CKitDockBar* pDockBar = nullptr;
  BOOL bNear = IsPointNearDockSite(pt, nSensitivity, pDockBar);
  pTarget = bNear ? pDockBar : nullptr;
  return bNear ? 1 : 0;
}

// ---- The drag ----

BOOL CKitControlBar::EnterDragMode(BOOL bChangeHotPoint) {
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  StoreFullSizeRect();
  if (bChangeHotPoint) {
    m_ptClientHotSpot = ptCursor;
    ScreenToClient(&m_ptClientHotSpot);
  }
  if (m_bCaptured) return TRUE;
  if (!IsDocked()) return FALSE;
  SetCapture();
  m_ptLastDrag = ptCursor;
  m_bCaptured = true;
  SetInDragState(TRUE);
  GetWindowRect(&m_rectDragImmediate);
  if (GetDockMode() & KIT_DT_STANDARD) {
    if (!m_pDragFrame) m_pDragFrame = std::make_unique<CKitDragFrameImpl>();
    m_pDragFrame->Init(this);
    m_pDragFrame->StartAt(ptCursor);
  }
  return TRUE;
}

void CKitControlBar::StartDrag() {
  // The grip point stays where the drag that brought the bar here had it.
  EnterDragMode(FALSE);
}

void CKitControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_bCaptured && CanFloat()) {
    const int nMode = GetDockMode();
    CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if ((nMode & KIT_DT_IMMEDIATE) || pMiniFrame) {
      StoreRecentDockInfo();
      if (pMiniFrame && pMiniFrame->GetControlBar() == this) {
        // The one bar of a mini frame: the mini frame drags itself.
        CPoint pt = point;
        ClientToScreen(&pt);
        pMiniFrame->ScreenToClient(&pt);
        pMiniFrame->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
        m_bDraggedByMiniFrame = TRUE;
        return;
      }
      EnterDragMode(TRUE);
      m_bDraggedByMiniFrame = FALSE;
      if (!pMiniFrame) CWnd::OnLButtonDown(nFlags, point);
      return;
    }
    if (nMode & KIT_DT_STANDARD) EnterDragMode(TRUE);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CKitControlBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bCaptured) {
    CWnd::OnMouseMove(nFlags, point);
    return;
  }
  if (GetDockMode() & KIT_DT_IMMEDIATE) {
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const CSize delta = ptCursor - m_ptLastDrag;
    if (delta == CSize(0, 0)) return;
    m_rectDragImmediate.OffsetRect(delta);
    m_ptLastDrag = ptCursor;
    HWND hWnd = m_hWnd;
    // The dock bar moves the bar along its row by this move, and across it (into another row,
    // or out: the bar floats, which ends this capture and hands the drag to the new mini frame)
    // by all the way the cursor has taken it across since the bar last changed rows, so that
    // slow moves add up.
    if (m_pParentDockBar) {
      CRect rectWnd;
      GetWindowRect(&rectWnd);
      int dx = delta.cx, dy = delta.cy;
      if (m_pParentDockBar->IsHorizontal()) dy = m_rectDragImmediate.top - rectWnd.top;
      else dx = m_rectDragImmediate.left - rectWnd.left;
      m_pParentDockBar->MoveControlBar(this, nFlags, dx, dy);
    }
    if (::IsWindow(hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return;
  }
  if (m_pDragFrame) m_pDragFrame->MoveDragFrame();
}

void CKitControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bCaptured) {
    CRect rectFloat, rectDocked;
    BOOL bFloat = FALSE;
    if ((GetDockMode() & KIT_DT_STANDARD) && !(GetDockMode() & KIT_DT_IMMEDIATE) && m_pDragFrame &&
        m_pDragFrame->IsDrawn()) {
      // The outline ended where the bar goes: docked at a frame side it docks there,
      // elsewhere it floats at the outline.
      rectFloat = m_pDragFrame->GetDragRect();
      rectDocked = m_pDragFrame->GetDockedRect();
      bFloat = rectDocked.IsRectEmpty();
    }
    EndDrag(TRUE, nFlags != kKeepMiniFrameFlags);
    BOOL bHandled = FALSE;
    CKitBaseControlBar* pBar = (bFloat && !rectFloat.IsRectEmpty()) || !rectDocked.IsRectEmpty()
                                   ? GetHostingBar(bHandled)
                                   : nullptr;
    if (bHandled || !pBar) return;
    if (bFloat) {
      pBar->FloatControlBar(rectFloat, KIT_DM_STANDARD, true);
    } else if (auto* pControlBar = DYNAMIC_DOWNCAST(CKitControlBar, pBar)) {
      // Released over a frame side: the bar docks there.
      CPoint ptCursor;
      ::GetCursorPos(&ptCursor);
      pControlBar->DockByOutline(ptCursor, rectDocked);
    }
    return;
  }
  CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
  if (pMiniFrame && (pMiniFrame->GetStyle() & WS_VISIBLE) && !m_bDisableMiniFrameRelease) {
    CPoint pt = point;
    ClientToScreen(&pt);
    pMiniFrame->ScreenToClient(&pt);
    pMiniFrame->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
    return;
  }
  m_bDisableMiniFrameRelease = false;
  if (m_pDockBarRow) m_pDockBarRow->UpdateVisibleState(FALSE);
  CWnd::OnLButtonUp(nFlags, point);
}

void CKitControlBar::EndDrag(BOOL bReleaseCapture, BOOL bDestroyLeftBehind) {
  if (m_pDragFrame) m_pDragFrame->EndDrawDragFrame(TRUE);
  const bool bWasCaptured = m_bCaptured;
  m_bCaptured = false;
  SetInDragState(FALSE);
  if (bWasCaptured && bReleaseCapture && m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (bDestroyLeftBehind) DestroyLeftBehindMiniFrame();
}

void CKitControlBar::DestroyLeftBehindMiniFrame() {
  HWND hMiniFrame = m_hwndMiniFrameToBeClosed;
  m_hwndMiniFrameToBeClosed = nullptr;
  if (hMiniFrame && ::IsWindow(hMiniFrame) && (!m_hWnd || ::GetParent(m_hWnd) != hMiniFrame)) {
    ::DestroyWindow(hMiniFrame);
  }
}

void CKitControlBar::OnCancelMode() {
  CWnd::OnCancelMode();
  if (m_bCaptured) EndDrag(TRUE, TRUE);
}

void CKitControlBar::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE && m_bCaptured) {
    OnCancelMode();
    return;
  }
  CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CKitControlBar::OnCaptureChanged(CWnd* pWnd) {
  // Another window took the mouse: the drag cannot go on without it.
  if (m_bCaptured && (!pWnd || pWnd->GetSafeHwnd() != m_hWnd)) EndDrag(FALSE, TRUE);
  CWnd::OnCaptureChanged(pWnd);
}

void CKitControlBar::OnDestroy() {
  CKitMiniFrameWnd::UpdateFloatingBarMap(this, FALSE);
  if (m_bCaptured || (m_pDragFrame && m_pDragFrame->IsDrawn())) EndDrag(TRUE, FALSE);
  CWnd::OnDestroy();
}

// A floating bar whose window goes leaves its mini frame; the emptied frame closes itself on
// its delayed empty check instead of staying on the screen without a bar.
void CKitControlBar::OnNcDestroy() {
  CKitMiniFrameWnd::UpdateFloatingBarMap(this, FALSE);
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
  CWnd::OnNcDestroy();
}

void CKitControlBar::MarkRecentDockInfo() {
  StoreRecentDockInfo();
  if (m_bCaptured) EndDrag(TRUE, TRUE);
}

// ---- Floating ----

BOOL CKitControlBar::FloatControlBar(CRect rectFloat, KitDockMethod method, bool bShow) {
  if (!m_hWnd || (!IsDocked() && !IsTabbed()) || !CanFloat()) return TRUE;

  CRect rectOld;
  GetWindowRect(&rectOld);
  CWnd* pDockSite = m_pDockSite;
  if (pDockSite && pDockSite->GetSafeHwnd()) pDockSite->ScreenToClient(&rectOld);
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  CPoint ptHot = m_ptClientHotSpot;
  if (!OnBeforeFloat(rectFloat, method)) return TRUE;

  CRect rectMargin(kWorkAreaMargin, kWorkAreaMargin, kWorkAreaMargin, kWorkAreaMargin);
  g_KitGlobalUtils.AdjustRectToWorkArea(rectFloat, &rectMargin);

  CKitMiniFrameWnd* pMiniFrame = CreateMiniFrame(rectFloat);
  if (!pMiniFrame) return FALSE;

  CKitDockManager* pDockManager = DockManager();
  if (method != KIT_DM_MOUSE && pDockManager && !CKitDockManager::m_bRestoringLayout) StoreRecentDockInfo();
  pMiniFrame->SetRecentFloatingRect(m_recentDockInfo.m_rectRecentFloatingRect);
  CKitDockBar* pOldDockBar = m_pParentDockBar;
  RemoveFromDockBar();

  if (method == KIT_DM_MOUSE) SendMessage(WM_LBUTTONUP, kKeepMiniFrameFlags, MAKELPARAM(0, 0));

  CWnd* pOldParent = GetParent();
  SetParent(pMiniFrame);
  m_pParentDockBar = nullptr;
  m_pDockBarRow = nullptr;
  OnAfterChangeParent(pOldDockBar ? static_cast<CWnd*>(pOldDockBar) : pOldParent);

  pMiniFrame->AddControlBar(this);
  pMiniFrame->OnHostedBarChanged();
  CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);

  if (method == KIT_DM_MOUSE && (GetDockMode() & KIT_DT_IMMEDIATE)) {
    pMiniFrame->EnterDragMode();
    pMiniFrame->m_bSkipNextMove = TRUE;
  }

  RestoreFloatingSize();
  m_dwStyle |= CBRS_FLOATING;
  RecalcLayout();
  if (bShow) pMiniFrame->AdjustLayout();

  if (method == KIT_DM_MOUSE) {
    // The grip point goes under the cursor; one outside the frame is replaced by the frame's
    // middle (across) and half its caption below its top.
    CRect rectFrame;
    pMiniFrame->GetWindowRect(&rectFrame);
    CPoint ptHotScreen = ptHot;
    ClientToScreen(&ptHotScreen);
    CPoint offset = ptHotScreen - rectFrame.TopLeft();
    if (offset.x < 0 || offset.x >= rectFrame.Width()) offset.x = rectFrame.Width() / 2;
    if (offset.y < 0 || offset.y >= rectFrame.Height()) offset.y = pMiniFrame->GetCaptionHeight() / 2;
    pMiniFrame->SetWindowPos(nullptr, ptCursor.x - offset.x, ptCursor.y - offset.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMiniFrame->SetDragAnchor(ptCursor);
  }

  if (bShow) {
    pMiniFrame->ShowWindow(SW_SHOWNA);
    if (pDockSite && pDockSite->GetSafeHwnd()) {
      pDockSite->RedrawWindow(&rectOld, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      if (CKitFrameDocking* pSite = FrameDocking(pDockSite); pSite && pSite->LaysOutWhenBarFloats()) {
        AdjustDockingLayout();
      }
    }
    if (CanFocus()) pMiniFrame->SetFocus();
  }
  return TRUE;
}

void CKitControlBar::RestoreFloatingSize() {
  m_dwStyle = (m_dwStyle & ~(DWORD)CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    pMiniFrame->SetPinState(m_dwMiniFramePinState);
    pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

// ---- Docking ----

BOOL CKitControlBar::DockByOutline(CPoint ptScreen, const CRect& rectDocked) {
  CKitDockManager* pDockManager = DockManager();
  if (!pDockManager || !m_hWnd) return FALSE;
  DWORD dwAlignment = 0;
  BOOL bOuter = FALSE;
  if (!pDockManager->IsPointNearDockSite(ptScreen, dwAlignment, bOuter)) return FALSE;
  CKitDockBar* pDockBar = pDockManager->FindDockBar(dwAlignment, TRUE);
  if (!pDockBar || !CanBeDockedTo(pDockBar)) return FALSE;
  if (!DockToBar(pDockBar, &rectDocked, KIT_DM_STANDARD)) return FALSE;
  AdjustDockingLayout();
  return TRUE;
}

BOOL CKitControlBar::DockToRecentPos() {
  CKitDockBar* pDockBar = m_recentDockInfo.m_pRecentDockBar;
  if (!pDockBar) {
    if (CKitDockManager* pDockManager = DockManager()) {
      pDockManager->DockControlBar(this);
      return TRUE;
    }
    return FALSE;
  }
  return DockToBar(pDockBar, nullptr, KIT_DM_DBL_CLICK);
}

// ---- The docking context menu ----

BOOL CKitControlBar::DetachActiveTab(CKitBaseTabbedBar* pTabbed) {
  CKitBaseTabWnd* pTabWnd = pTabbed->GetUnderlyingTabWnd();
  const int iActive = pTabWnd != nullptr ? pTabWnd->GetActiveTabIndex() : -1;
  if (iActive < 0 || !pTabWnd->IsTabDetachable(iActive)) return FALSE;
  return pTabbed->DetachControlBar(pTabWnd->GetTabWnd(iActive), FALSE);
}

void CKitControlBar::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (!OnShowControlBarMenu(point)) CWnd::OnContextMenu(pWnd, point);
}

BOOL CKitControlBar::OnShowControlBarMenu(CPoint point) {
  if (!g_pfnTrackContextMenu) return FALSE;
  if ((GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0 && !CanFloat()) return FALSE;

  CMenu menu;
  if (!menu.CreatePopupMenu()) return FALSE;
  menu.AppendMenu(MF_STRING, kCmdFloating, "&Floating");
  menu.AppendMenu(MF_STRING, kCmdDocking, "&Docking");
  menu.AppendMenu(MF_STRING, kCmdTabbedDocument, "&Tabbed Document");
  menu.AppendMenu(MF_STRING, kCmdAutoHide, "&Auto Hide");
  menu.AppendMenu(MF_STRING, kCmdHide, "&Hide");

  const BOOL bFloating = GetParentMiniFrame(TRUE) != nullptr;
  if (!CanFloat()) menu.EnableMenuItem(kCmdFloating, MF_GRAYED);
  if (!CanAutoHide() || bFloating) menu.EnableMenuItem(kCmdAutoHide, MF_GRAYED);
  if (IsInAutoHideMode()) {
    menu.EnableMenuItem(kCmdFloating, MF_GRAYED);
    menu.EnableMenuItem(kCmdDocking, MF_GRAYED);
    menu.CheckMenuItem(kCmdAutoHide, MF_CHECKED);
    menu.EnableMenuItem(kCmdHide, MF_GRAYED);
  }
  // Nor does a pane become a document while its MDI frame shows full screen.
  CKitFrameDocking* pDockSite = FrameDocking(GetDockSiteFrameWnd());
  if (!CanConvertToTabbedDocument() || (pDockSite && pDockSite->IsFullScreenMDIFrame()))
    menu.EnableMenuItem(kCmdTabbedDocument, MF_GRAYED);
  if (IsTabbedDocument()) {
    menu.EnableMenuItem(kCmdFloating, MF_GRAYED);
    menu.EnableMenuItem(kCmdDocking, MF_GRAYED);
    menu.CheckMenuItem(kCmdTabbedDocument, MF_CHECKED);
  }
  if (bFloating) menu.CheckMenuItem(kCmdFloating, MF_CHECKED);
  else if (!IsTabLocked() && !IsTabbedDocument()) menu.CheckMenuItem(kCmdDocking, MF_CHECKED);
  if ((GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0) menu.EnableMenuItem(kCmdDocking, MF_GRAYED);
  if (!CanBeClosed()) menu.EnableMenuItem(kCmdHide, MF_GRAYED);

  if (!CanAcceptMiniFrame()) {
    menu.DestroyMenu();
    return FALSE;
  }

  HWND hWnd = m_hWnd;
  const UINT nCmd = g_pfnTrackContextMenu(menu.GetSafeHmenu(), point.x, point.y, this);
  menu.DestroyMenu();
  if (!::IsWindow(hWnd) || !nCmd || !CanBeDockedToFrame(nCmd)) return TRUE;
  switch (nCmd) {
    case kCmdTabbedDocument:
      // A document gives its pane back to docking through the frame it lives in.
      if (IsTabbedDocument()) {
        CKitFrameDocking* pSite = FrameDocking(GetDockSiteFrameWnd());
        CWnd* pChild = GetParent();
        if (pSite == nullptr || pChild == nullptr || !pSite->ReturnPaneFromTabbedDocument(pChild)) return FALSE;
        break;
      }
      // The bar itself; a tabbed pane or a tab gives its active tab (every visible tab is the
      // tabbed pane's own ConvertToTabbedDocument(FALSE)).
      ConvertToTabbedDocument(TRUE);
      break;
    case kCmdHide:
      ShowControlBar(FALSE, FALSE, FALSE);
      break;
    case kCmdAutoHide:
      ToggleAutoHide();
      break;
    case kCmdDocking:
      if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        if (!pMiniFrame->DockToRecentPosition()) DockToRecentPos();
      }
      break;
    case kCmdFloating: {
      // A tabbed bar, or a tab of one, lets its active tab leave when it may; a tab that may not
      // leave stays (floating it alone would take it from under its tab).
      auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, this);
      if (pTabbed == nullptr) pTabbed = GetParentTabbedBar();
      if (pTabbed != nullptr && DetachActiveTab(pTabbed)) break;
      if (pTabbed != nullptr && pTabbed != this) break;
      if (!bFloating) FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, KIT_DM_UNKNOWN, true);
      break;
    }
    default:
      break;
  }
  return TRUE;
}
