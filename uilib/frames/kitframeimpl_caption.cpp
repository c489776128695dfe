// The frame's caption drawn by the look: when the look says it draws captions, a main frame
// loses WS_BORDER (and with it the system caption), the look shapes the window region and paints
// the non-client area, and the minimise, maximise/restore and close buttons become caption
// button objects that the frame lays out, hit-tests, tracks and turns into system commands.
// Every look of this system leaves the caption to the system, so only the "off" branches run in
// the programs: the style is left alone and no region is set.
#include "platform/app/frame.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitframecaptionbuttons.h"
#include "uilib/frames/kitframeimpl.h"

#include "uilib/frames/kitframeribbonhooks.h"

namespace {

BOOL IsLiveCaptionWnd(CWnd* pWnd) { return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr; }

CKitVisualManager* Look() { return CKitVisualManager::GetInstance(); }

CRect ScreenWindowRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

}  // namespace

CWnd* CKitFrameImpl::GetLookWnd() { return m_pFrame; }

BOOL CKitFrameImpl::IsOwnerDrawCaption() const {
  return !m_bDisableOwnerDrawCaption && Look() != nullptr && Look()->IsOwnerDrawCaption();
}

// ---- Style and region ----

void CKitFrameImpl::OnChangeVisualManager() {
  if (!IsLiveCaptionWnd(m_pFrame)) return;
  // CKitFrameWnd::OnCreate records m_bHasBorder before this method first touches the style, so a
  // frame created without WS_BORDER does not gain one when a look leaves the caption to the
  // system.
  const BOOL bMayChangeBorder = m_bHasBorder && !m_bIsMDIChildFrame;
  BOOL bBorderChanged = FALSE;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);

  if (IsOwnerDrawCaption()) {
    if ((m_pFrame->GetStyle() & WS_BORDER) != 0 && bMayChangeBorder) {
      // ModifyStyle with SWP_FRAMECHANGED repositions the window and so reaches UpdateFrameRegion
      // through WM_WINDOWPOSCHANGED; the flag makes that nested call return, and the region is set
      // below instead.
      m_bInStyleChange = TRUE;
      m_pFrame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
      m_bInStyleChange = FALSE;
      bBorderChanged = TRUE;
    }
    m_bWindowRegion = Look()->OnSetWindowRegion(this, rectWindow.Size());
    if (bBorderChanged && m_pFrame->IsZoomed()) {
      MINMAXINFO mmi{};
      // OnGetMinMaxInfo fills the structure only once WS_BORDER is gone, so this must follow the
      // style change.
      OnGetMinMaxInfo(&mmi);
      m_pFrame->SetWindowPos(nullptr, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } else {
    if ((m_pFrame->GetStyle() & WS_BORDER) == 0 && bMayChangeBorder) {
      m_bInStyleChange = TRUE;
      m_pFrame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
      m_bInStyleChange = FALSE;
      bBorderChanged = TRUE;
    }
    // The region is the look's; without owner drawing the window has none.
    ::SetWindowRgn(m_pFrame->GetSafeHwnd(), nullptr, TRUE);
    m_bWindowRegion = FALSE;
    if (bBorderChanged && m_pFrame->IsZoomed()) {
      CRect rect;
      m_pFrame->GetClientRect(&rect);
      m_pFrame->ClientToScreen(&rect);
      m_pFrame->CalcWindowRect(&rect);
      // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; comparing with the whole mask keeps a
      // plain border from passing for a caption.
      if ((m_pFrame->GetStyle() & WS_CAPTION) == WS_CAPTION) rect.top += ::GetSystemMetrics(SM_CYCAPTION);
      m_pFrame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      // One pixel larger and back: the system computes the non-client area again.
      const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
      m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1, nFlags);
      m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(), nFlags);
    }
  }
  UpdateCaptionButtons();
}

void CKitFrameImpl::UpdateFrameRegion(const WINDOWPOS* lpwndpos) {
  if (m_bInStyleChange || lpwndpos == nullptr || !IsLiveCaptionWnd(m_pFrame)) return;
  // A pure move keeps the region, which is relative to the window's corner. A frame change goes on
  // even without a new size.
  if ((lpwndpos->flags & SWP_NOSIZE) != 0 && (lpwndpos->flags & SWP_FRAMECHANGED) == 0) return;
  if (!IsOwnerDrawCaption()) return;
  CSize size(lpwndpos->cx, lpwndpos->cy);
  if ((lpwndpos->flags & SWP_NOSIZE) != 0) size = ScreenWindowRect(m_pFrame).Size();
  m_bInStyleChange = TRUE;
  // The old value is put back rather than FALSE, so a layout restore already under way keeps its
  // flag.
  const BOOL bOldLoading = CKitDockManager::m_bRestoringLayout;
  CKitDockManager::m_bRestoringLayout = TRUE;
  m_bWindowRegion = Look()->OnSetWindowRegion(this, size);
  CKitDockManager::m_bRestoringLayout = bOldLoading;
  m_bInStyleChange = FALSE;
}

// ---- Caption buttons ----

CRect CKitFrameImpl::GetCaptionRect() {
  if (!IsLiveCaptionWnd(m_pFrame)) return CRect();
  const BOOL bIconic = m_pFrame->IsIconic();
  const BOOL bZoomed = m_pFrame->IsZoomed();
  CSize sizeBorder(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
  if (bIconic || bZoomed) sizeBorder = CSize(0, 0);
  const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
  const CSize sizeWindow = ScreenWindowRect(m_pFrame).Size();
  // Window coordinates, with the origin at the frame's top left corner. With 4-pixel borders, a
  // 23-pixel caption and a window 800 wide this is (4, 4, 796, 27); zoomed, the borders count as
  // zero and it is (0, 0, 800, 23).
  CRect rect(sizeBorder.cx, sizeBorder.cy, sizeWindow.cx - sizeBorder.cx, sizeBorder.cy + nCaption);
  // An iconic frame started from zero borders and is now moved down and narrowed on the right:
  // with the same metrics and a width of 160 it becomes (0, 4, 156, 27).
  if (bIconic) {
    rect.top += ::GetSystemMetrics(SM_CYFRAME);
    rect.bottom += ::GetSystemMetrics(SM_CYFRAME);
    rect.right -= ::GetSystemMetrics(SM_CXFRAME);
  }
  m_rectCaption = rect;
  return rect;
}

void CKitFrameImpl::UpdateCaptionButtons() {
  if (!IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return;
  const DWORD dwStyle = m_pFrame->GetStyle();
  // The second argument is true only when the style asks for a system menu and the window really
  // has one; FALSE makes GetSystemMenu fetch the menu without resetting it.
  m_captionButtons.Create(dwStyle, (dwStyle & WS_SYSMENU) != 0 &&
                                       ::GetSystemMenu(m_pFrame->GetSafeHwnd(), FALSE) != nullptr);
  m_captionButtons.Layout(GetCaptionRect(), Look()->GetNcBtnSize(FALSE), m_pFrame->IsIconic());
  m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

void CKitFrameImpl::RedrawCaptionButton(CKitFrameCaptionButton* pButton) {
  if (pButton == nullptr || !IsLiveCaptionWnd(m_pFrame)) return;
  // The button's rectangle is in window coordinates; the frame repaints its non-client area.
  m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

void CKitFrameImpl::OnTrackCaptionButtons(CPoint ptScreen) {
  if (!IsLiveCaptionWnd(m_pFrame) || (GetMenuLink() != nullptr && GetMenuLink()->IsPopupOpen())) return;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);
  const CPoint ptWindow = ptScreen - rectWindow.TopLeft();
  const UINT nHot = m_captionButtons.HitTest(ptWindow, TRUE);
  CKitFrameCaptionButton* pOld = nullptr;
  CKitFrameCaptionButton* pNew = nullptr;
  // SetHot hands back the old and new hot buttons; when it returns false there is nothing to
  // repaint and the capture stays as it is.
  if (!m_captionButtons.SetHot(nHot, pOld, pNew)) return;
  RedrawCaptionButton(pOld);
  RedrawCaptionButton(pNew);
  if (nHot != 0) {
    // The buttons lie outside the client area, so the capture is what lets the frame hear the
    // mouse leave the window. Captured moves arrive in OnMouseMove, and the capture is kept while
    // a button is pressed so that its release is heard too.
    if (::GetCapture() != m_pFrame->GetSafeHwnd()) m_pFrame->SetCapture();
  } else if (m_captionButtons.GetPressed() == 0 && ::GetCapture() == m_pFrame->GetSafeHwnd()) {
    ::ReleaseCapture();
  }
}

void CKitFrameImpl::StopCaptionButtonsTracking() {
  if (IsLiveCaptionWnd(m_pFrame) && ::GetCapture() == m_pFrame->GetSafeHwnd()) ::ReleaseCapture();
  // Runs even when the window is gone, so the button state is cleared in either case.
  m_captionButtons.Release();
  if (IsLiveCaptionWnd(m_pFrame))
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

// ---- Message handlers ----

BOOL CKitFrameImpl::OnNcPaint() {
  if (!IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return FALSE;
  return Look()->OnNcPaint(m_pFrame, m_captionButtons.GetList(), GetCaptionRect());
}

BOOL CKitFrameImpl::OnNcActivate(BOOL bActive) {
  // Called before the window tests, so the ribbon hears of the deactivation even for a hidden
  // frame; its answer is not used.
  if (!bActive && g_KitFrameRibbonHooks.pfnOnNcDeactivate != nullptr) g_KitFrameRibbonHooks.pfnOnNcDeactivate(m_pFrame);
  if (!IsLiveCaptionWnd(m_pFrame) || !m_pFrame->IsWindowVisible()) return FALSE;
  const BOOL bHandled = Look()->OnNcActivate(m_pFrame, bActive);
  if (bHandled && IsOwnerDrawCaption())
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  // TRUE makes the frame skip the default handling. With desktop composition on, the default
  // handling runs as well.
  return bHandled && !KitGlobalData().IsDwmCompositionEnabled();
}

BOOL CKitFrameImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
  if (!IsOwnerDrawCaption() || lpncsp == nullptr || !IsLiveCaptionWnd(m_pFrame)) return FALSE;
  // The caption's height comes off the proposed window rectangle first: a top of 100 becomes 123
  // with a 23-pixel caption. FALSE then lets the default handling take the borders from what is
  // left; a zoomed frame answers TRUE and has none taken.
  lpncsp->rgrc[0].top += ::GetSystemMetrics(SM_CYCAPTION);
  return m_pFrame->IsZoomed();
}

UINT CKitFrameImpl::OnNcHitTest(CPoint point) {
  if (!IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return 0;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);
  const CPoint ptWindow = point - rectWindow.TopLeft();
  // Buttons are tested before the caption they lie in; otherwise a click on one would count as
  // HTCAPTION and start a drag.
  if (const UINT nHit = m_captionButtons.HitTest(ptWindow, FALSE)) return nHit;
  const CRect rectCaption = GetCaptionRect();
  if (!rectCaption.PtInRect(ptWindow)) return 0;
  // With a 23-pixel caption and 4-pixel borders this is 31, so with a left edge of 4, x from 4 to
  // 34 opens the system menu and x from 35 drags the window.
  const int nIcon = rectCaption.Height() + 2 * ::GetSystemMetrics(SM_CXFRAME);
  return ptWindow.x < rectCaption.left + nIcon ? HTSYSMENU : HTCAPTION;
}

void CKitFrameImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint point) {
  if (!m_bCaptionTrackingSuppressed && IsOwnerDrawCaption()) OnTrackCaptionButtons(point);
}

BOOL CKitFrameImpl::OnMouseMove(CPoint point) {
  if (m_bCaptionTrackingSuppressed || !IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return FALSE;
  CPoint ptScreen = point;
  m_pFrame->ClientToScreen(&ptScreen);
  OnTrackCaptionButtons(ptScreen);
  return m_captionButtons.GetHot() != 0 || m_captionButtons.GetPressed() != 0;
}

BOOL CKitFrameImpl::OnLButtonDown(CPoint /*point*/) {
  // The press arrives as a client message because tracking took the capture when the button became
  // hot.
  if (m_captionButtons.GetHot() == 0) return FALSE;
  if (CKitFrameCaptionButton* pButton = m_captionButtons.PressHot()) RedrawCaptionButton(pButton);
  return TRUE;
}

BOOL CKitFrameImpl::OnLButtonUp(CPoint /*point*/) {
  const UINT nHit = m_captionButtons.GetPressed();
  if (CKitFrameCaptionButtons::SysCommandOf(nHit, FALSE, FALSE) == 0) return FALSE;
  // Read before tracking stops, since Release is called on the same button set.
  const BOOL bOverPressed = m_captionButtons.GetHot() == nHit;
  StopCaptionButtonsTracking();
  // Letting go away from the pressed button cancels the command, but the click still counts as
  // used.
  if (!bOverPressed || !IsLiveCaptionWnd(m_pFrame)) return TRUE;
  // Posted, so the command runs after this handler has returned; the zoomed and iconic states help
  // choose the command for the same button.
  m_pFrame->PostMessage(WM_SYSCOMMAND, CKitFrameCaptionButtons::SysCommandOf(nHit, m_pFrame->IsZoomed(), m_pFrame->IsIconic()));
  return TRUE;
}

BOOL CKitFrameImpl::OnSetText(LPCSTR /*lpszText*/) {
  // Only a ribbon that replaces the caption repaints here; this system has none.
  return FALSE;
}

void CKitFrameImpl::OnActivateApp(BOOL bActive) {
  if (!bActive && g_KitFrameRibbonHooks.pfnOnDeactivateApp != nullptr) g_KitFrameRibbonHooks.pfnOnDeactivateApp(m_pFrame);
  if (Look() != nullptr && IsLiveCaptionWnd(m_pFrame)) Look()->OnActivateApp(m_pFrame, bActive);
}

BOOL CKitFrameImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  if (lpMMI == nullptr || !IsLiveCaptionWnd(m_pFrame) || (m_pFrame->GetStyle() & WS_BORDER) != 0) return FALSE;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  CRect rectWork;
  // The work area leaves the taskbar free: on a 1920 by 1080 primary monitor with a 40-pixel
  // taskbar at the bottom, the position is (0, 0) and the size 1920 by 1040. If the monitor query
  // fails, the primary monitor's work area is used.
  if (::GetMonitorInfo(::MonitorFromPoint(rectWindow.CenterPoint(), MONITOR_DEFAULTTONEAREST), &mi)) {
    rectWork = mi.rcWork;
  } else {
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
  }
  lpMMI->ptMaxPosition.x = rectWork.left;
  lpMMI->ptMaxPosition.y = rectWork.top;
  lpMMI->ptMaxSize.x = rectWork.Width();
  lpMMI->ptMaxSize.y = rectWork.Height();
  return TRUE;
}
