/*
 * Works out where a dragged bar would dock, and holds the window helpers the docking code shares.
 * CalcDockTarget leads the hit test: GetDockingBarAndAlignment finds the bar under the point,
 * CheckAlignment turns the point into a side of it, and the enabled sides and styles of both bars
 * then decide between a tab, a docked rectangle or no target. Results travel through reference
 * parameters. The other helpers find a window's dock manager, pull rectangles back to a monitor,
 * force a layout, reparent bars, fetch icons and turn margins.
 */
#include "uilib/docking/kitglobalutils.h"

#include "platform/app/afxids.h"
#include "platform/app/dialog.h"
#include "platform/app/frame.h"
#include "platform/app/propsheet.h"
#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasecontrolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kitsmartdockingmanager.h"

CKitGlobalUtils g_KitGlobalUtils;
BOOL g_bKitRestoringDockState = FALSE;
int g_nKitDefaultDockMode = KIT_DT_STANDARD;

// A window with a CKitFrameDocking side settles the answer at once, even when its manager is null;
// the later tests run only for windows without one.
CKitDockManager* CKitGlobalUtils::GetDockManagerOfWindow(CWnd* pWnd) {
  if (!pWnd) return nullptr;
  // The library frames keep their bars in a dock manager; mini frames use their frame's.
  if (CKitFrameDocking* pFrame = CKitBaseControlBar::FrameDocking(pWnd)) return pFrame->GetDockManager();
  if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pWnd)) return pMiniFrame->GetDockManager();
  if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet))) {
    // A side effect of the lookup: meeting a dialog or property sheet sets the flag, and no later
    // lookup here clears it.
    m_bDialogApp = TRUE;
  }
  return nullptr;
}

// Moves the rectangle, never resizes it, and only when it lies wholly beyond a margin; one partly
// off the screen stays. With a work area ending at x = 1920 and a right margin of 50, a rectangle
// from 2000 to 2200 shifts by -130 to 1870, leaving 50 pixels in view.
void CKitGlobalUtils::AdjustRectToWorkArea(CRect& rect, CRect* pRectDelta) {
  CPoint pt = rect.TopLeft();
  // The cursor's monitor then counts instead of the one nearest the rectangle's top left corner.
  if (m_bUseCursorMonitor) ::GetCursorPos(&pt);
  CRect rectWork;
  MONITORINFO mi{};
  // GetMonitorInfo fails unless the structure's size is filled in first.
  mi.cbSize = sizeof(mi);
  HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
  if (hMonitor && ::GetMonitorInfoA(hMonitor, &mi)) {
    rectWork = mi.rcWork;
  } else {
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectWork, 0);
  }
  CRect delta = pRectDelta ? *pRectDelta : CRect(0, 0, 0, 0);
  if (rect.right <= rectWork.left + delta.left) rect.OffsetRect(rectWork.left + delta.left - rect.right, 0);
  if (rect.left >= rectWork.right - delta.right) rect.OffsetRect(rectWork.right - delta.right - rect.left, 0);
  if (rect.top >= rectWork.bottom - delta.bottom) rect.OffsetRect(0, rectWork.bottom - delta.bottom - rect.top);
  if (rect.bottom < rectWork.top + delta.top) rect.OffsetRect(0, rectWork.top + delta.top - rect.bottom);
}

void CKitGlobalUtils::ForceAdjustLayout(CKitDockManager* pDockManager, BOOL bForce, BOOL bForceInvisible) {
  // The library's global layout switch is never on in this system: only a forced layout runs.
  if (!pDockManager || !bForce) return;
  CFrameWnd* pDockSite = pDockManager->GetDockSite();
  if (!pDockSite || !pDockSite->GetSafeHwnd()) return;
  // A hidden frame is laid out only when the caller asks for it with bForceInvisible.
  if (!bForceInvisible && !(pDockSite->GetStyle() & WS_VISIBLE)) return;
  // One pixel larger and back: the frame lays itself out twice and ends where it was.
  CRect rect;
  pDockSite->GetWindowRect(&rect);
  const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  // Redrawing is off during both size changes so that the extra pixel never shows; the
  // RedrawWindow at the end then paints the frame and its children in one go.
  pDockSite->SetRedraw(FALSE);
  pDockSite->SetWindowPos(nullptr, 0, 0, rect.Width() + 1, rect.Height() + 1, nFlags);
  pDockSite->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), nFlags);
  pDockSite->SetRedraw(TRUE);
  pDockSite->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Writes dwAlignment only when it returns TRUE; otherwise the caller's value stays. With the
// markers up the point plays no part.
BOOL CKitGlobalUtils::CheckAlignment(CPoint point, CKitBaseControlBar* pBar, int nSensitivity,
                                     const CKitDockManager* pDockManager, BOOL bOuterEdge, DWORD& dwAlignment,
                                     DWORD dwEnabledDockBars, LPCRECT lpRectBounds) const {
  if (pDockManager && pDockManager->IsSmartDockingActive()) {
    // While the markers are up the highlighted one names the side: the outer markers for the
    // frame's outer edge, the central group's side markers for anything inside.
    static const DWORD kMarkerSides[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
    const int nMarker = pDockManager->GetSmartDockingManagerPermanent()->GetHighlightedMarkerNo();
    // Markers 0 to 3 are the outer group and 4 to 7 the central one, both in the table's order:
    // marker 6 with bOuterEdge off gives index 2, the top. A marker of the other group is refused.
    const int nFirst = bOuterEdge ? 0 : 4;
    if (nMarker < nFirst || nMarker > nFirst + 3) return FALSE;
    const DWORD dwSide = kMarkerSides[nMarker - nFirst];
    if (!(dwEnabledDockBars & dwSide)) return FALSE;
    dwAlignment = dwSide;
    return TRUE;
  }
  CRect rect;
  // The bar's own window rectangle goes before lpRectBounds, which serves only when there is no
  // bar window.
  if (pBar && pBar->GetSafeHwnd()) pBar->GetWindowRect(&rect);
  else if (lpRectBounds) rect = *lpRectBounds;
  else return FALSE;

  int nCaptionHeight = 0;
  int nTabAreaHeight = 0;
  // For a bar that is no docking pane, or for none at all, both heights stay 0 and the bands
  // depend on the sensitivity alone.
  if (CKitDockingControlBar* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar)) {
    nCaptionHeight = pPane->GetCaptionHeight();
    nTabAreaHeight = pPane->GetTabAreaHeight();
  }
  const int S = nSensitivity;
  struct Band {
    DWORD dwSide;
    CRect rect;
  };
  Band bands[4];
  if (bOuterEdge) {
    // Outer bands lie wholly outside the rectangle and overlap at its corners.
    bands[0] = {CBRS_ALIGN_TOP, CRect(rect.left - S, rect.top - S, rect.right + S, rect.top)};
    bands[1] = {CBRS_ALIGN_LEFT, CRect(rect.left - S, rect.top - S, rect.left, rect.bottom + S)};
    bands[2] = {CBRS_ALIGN_BOTTOM, CRect(rect.left - S, rect.bottom, rect.right + S, rect.bottom + S)};
    bands[3] = {CBRS_ALIGN_RIGHT, CRect(rect.right, rect.top - S, rect.right + S, rect.bottom + S)};
  } else {
    // Inner bands straddle the edges, and the top and bottom ones reach further in to cover the
    // caption and the tabs. With a top edge at 100, a caption of 20 and a sensitivity of 10, the
    // top band runs from 90 to 130.
    bands[0] = {CBRS_ALIGN_TOP, CRect(rect.left - S, rect.top - S, rect.right + S, rect.top + nCaptionHeight + S)};
    bands[1] = {CBRS_ALIGN_LEFT, CRect(rect.left - S, rect.top - S, rect.left + S, rect.bottom + S)};
    bands[2] = {CBRS_ALIGN_BOTTOM,
                CRect(rect.left - S, rect.bottom - nTabAreaHeight - S, rect.right + S, rect.bottom + S)};
    bands[3] = {CBRS_ALIGN_RIGHT, CRect(rect.right - S, rect.top - S, rect.right + S, rect.bottom + S)};
  }
  // The first match wins, so a corner goes to top, then left, then bottom, then right. A side that
  // is not enabled is passed over, and the corner falls to the next one.
  for (const Band& band : bands) {
    if ((dwEnabledDockBars & band.dwSide) && band.rect.PtInRect(point)) {
      dwAlignment = band.dwSide;
      return TRUE;
    }
  }
  return FALSE;
}

// TRUE means only that there was a manager to search; pBar may still be null, so the caller must
// test both.
BOOL CKitGlobalUtils::GetDockingBarAndAlignment(CKitBarContainerManager* pManager, CPoint point,
                                                CKitBaseControlBar*& pBar, DWORD& dwAlignment, BOOL& bTabArea,
                                                BOOL& bCaption) {
  pBar = nullptr;
  dwAlignment = 0;
  bTabArea = bCaption = FALSE;
  if (!pManager) return FALSE;
  // A hit here is reported as a caption hit, which CalcDockTarget treats as a request for a tab.
  pBar = pManager->FindTabbedBar(point);
  if (pBar) {
    bCaption = TRUE;
    return TRUE;
  }
  pBar = pManager->ControlBarFromPoint(point, KIT_DOCK_SENSITIVITY, TRUE, bTabArea, bCaption);
  if (pBar && (bTabArea || bCaption)) return TRUE;
  if (pBar) {
    // While the frame's markers are up the highlighted side marker names the side.
    const CKitDockManager* pDockManager = GetDockManagerOfWindow(pBar->GetDockSiteFrameWnd());
    // A point inside the bar but in none of its side bands names no place to dock, so the bar is
    // dropped.
    if (!CheckAlignment(point, pBar, KIT_DOCK_SENSITIVITY, pDockManager, FALSE, dwAlignment, CBRS_ALIGN_ANY)) {
      pBar = nullptr;
    }
    return TRUE;
  }
  // The looser search sets no side: dwAlignment stays 0, so CalcDockTarget can make only a tab
  // target of its result.
  pBar = pManager->ControlBarFromPoint(point, KIT_DOCK_SENSITIVITY, FALSE, bTabArea, bCaption);
  return TRUE;
}

// The outputs are cleared first, so every early return means that there is no docking place at
// this point.
void CKitGlobalUtils::CalcDockTarget(CKitBarContainerManager* pManager, CWnd* pDragged, CPoint point,
                                     CRect& rectExpected, BOOL& bTab, CKitBaseControlBar*& pTargetBar) {
  rectExpected.SetRectEmpty();
  bTab = FALSE;
  pTargetBar = nullptr;
  // A negative key state means the key is down: holding Ctrl keeps the bar from docking.
  if (::GetKeyState(VK_CONTROL) < 0) return;

  CKitBaseControlBar* pBar = nullptr;
  DWORD dwAlignment = 0;
  BOOL bTabArea = FALSE, bCaption = FALSE;
  if (!GetDockingBarAndAlignment(pManager, point, pBar, dwAlignment, bTabArea, bCaption) || !pBar) return;

  CKitBaseControlBar* pDraggedBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pDragged);
  if (!pDraggedBar || pBar == pDraggedBar) return;

  const DWORD dwDragged = pDraggedBar->GetEnabledAlignment();
  const DWORD dwTarget = pBar->GetEnabledAlignment();
  // A floating target must enable exactly the same sides as the dragged bar, a docked one needs
  // just one in common. A target enabling left and right takes a left-only bar when docked but not
  // when floating.
  if (pBar->IsFloating() ? dwTarget != dwDragged : (dwTarget & dwDragged) == 0) return;

  if (bTabArea || bCaption) {
    // Tabs need equal sides even on a docked target. When a test fails there is no target at all:
    // a caption or tab hit never turns into docking at a side.
    if (pBar->CanBeTabbed() && CanBeAttached(pDragged) && dwTarget == dwDragged) {
      pTargetBar = pBar;
      bTab = TRUE;
      pBar->GetWindowRect(&rectExpected);
    }
    return;
  }
  // Docking beside a floating bar puts several bars in one floating frame, which the dragged bar's
  // style must allow.
  if (pBar->IsFloating() && !CanFloatMulti(pDragged)) return;
  if (!pBar->CanAcceptBar(pDraggedBar)) return;
  // This also stops a hit without a side, whose dwAlignment is 0.
  if (dwAlignment & dwDragged) {
    CRect rectTarget, rectDragged;
    pBar->GetWindowRect(&rectTarget);
    pDraggedBar->GetWindowRect(&rectDragged);
    pManager->CalcExpectedDockedRect(rectTarget, rectDragged, dwAlignment, rectExpected);
    pTargetBar = pBar;
  }
}

BOOL CKitGlobalUtils::CanBeAttached(CWnd* pWnd) const {
  CKitBaseControlBar* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd);
  return pBar ? pBar->CanBeTabbed() : FALSE;
}

BOOL CKitGlobalUtils::CanFloatMulti(CWnd* pWnd) const {
  CKitBaseControlBar* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd);
  return pBar ? (pBar->GetBarStyle() & CBRS_FLOAT_MULTI) != 0 : FALSE;
}

void CKitGlobalUtils::ReparentBars(CObList& lstBars, CWnd* pWndNewParent, BOOL bVisibleOnly) {
  for (POSITION pos = lstBars.GetHeadPosition(); pos;) {
    CObject* pObj = lstBars.GetNext(pos);
    CKitBaseControlBar* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pObj);
    if (!pBar || !pBar->GetSafeHwnd()) continue;
    if (bVisibleOnly && !pBar->IsVisible()) continue;
    // Sliders change parent only, keeping their position and visibility.
    if (pBar->IsKindOf(RUNTIME_CLASS(CKitSlider))) {
      pBar->SetParent(pWndNewParent);
      continue;
    }
    CRect rect;
    pBar->GetWindowRect(&rect);
    // Hidden while it changes parent, then moved up and left by its own size, so a 200 by 50 bar
    // goes to (-200, -50) and does not flash at its old place when shown again.
    pBar->ShowWindow(SW_HIDE);
    pBar->SetParent(pWndNewParent);
    pBar->CWnd::SetWindowPos(nullptr, -rect.Width(), -rect.Height(), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->ShowWindow(SW_SHOW);
  }
}

// Tries the window's small icon, its big icon scaled down, then the class's small and big icons;
// null when none exists.
HICON CKitGlobalUtils::GetWndIcon(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return nullptr;
  HWND hWnd = pWnd->GetSafeHwnd();
  HICON hIcon = (HICON)::SendMessageA(hWnd, WM_GETICON, ICON_SMALL, 0);
  if (!hIcon) {
    HICON hBig = (HICON)::SendMessageA(hWnd, WM_GETICON, ICON_BIG, 0);
    if (hBig) {
      // The image list serves only to scale the big icon to 16 by 16. ImageList_GetIcon makes a
      // new icon, which outlives the list.
      HIMAGELIST hList = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
      if (hList) {
        ::ImageList_AddIcon(hList, hBig);
        // A count other than 1 means the icon was not added; the class icons are tried next.
        if (::ImageList_GetImageCount(hList) == 1) hIcon = ::ImageList_GetIcon(hList, 0, ILD_NORMAL);
        ::ImageList_Destroy(hList);
      }
    }
  }
  if (!hIcon) hIcon = (HICON)::GetClassLongPtrA(hWnd, GCLP_HICONSM);
  if (!hIcon) hIcon = (HICON)::GetClassLongPtrA(hWnd, GCLP_HICON);
  return hIcon;
}

void CKitGlobalUtils::RotateMargins(int& nLeft, int& nTop, int& nRight, int& nBottom, int nAngle) {
  // Copies are needed because the assignments below overwrite values still to be read.
  const int l = nLeft, t = nTop, r = nRight, b = nBottom;
  switch (nAngle) {
    case 90:
      // A clockwise quarter turn: left, top, right, bottom of 1, 2, 3, 4 become 4, 1, 2, 3. The
      // -90 case undoes it.
      nLeft = b, nTop = l, nRight = t, nBottom = r;
      break;
    case 180:
      nTop = b, nBottom = t;
      break;
    case -90:
      nLeft = t, nTop = r, nRight = b, nBottom = l;
      break;
    default:
      break;
  }
}
