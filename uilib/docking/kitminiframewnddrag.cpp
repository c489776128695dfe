// The moving half of CKitMiniFrameWnd: its messages, the drag started from the caption in the
// immediate and standard docking modes, docking the hosted bar when the drag ends or when asked,
// cancelling, the caption double-click, the tear-off move loop, and the frame's record in the
// docking layout.
#include <algorithm>

#include "platform/app/frame.h"
#include "platform/controls/cmnwrap.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitsmartdockingmanager.h"
#include "uilib/docking/kitsmartdockingmarker.h"

namespace {

// WM_TIMER tells the frame's timers apart by these ids, so whoever starts one on this window has
// to use the same number. A timer with another id falls through to CWnd.
constexpr UINT_PTR kDragDockTimer = 4;
constexpr UINT_PTR kDragRollUpTimer = 5;

// Ctrl held during a drag turns docking off: CanDockNow, DockToCursorTarget and DropOnCentreMarker
// refuse, and TrackSmartMarkers hides the markers. A negative GetKeyState result means the high
// bit is set, that is, the key was down as of the message being handled.
BOOL IsCtrlDownForDrag() { return ::GetKeyState(VK_CONTROL) < 0; }

// Windows gives the same number to everyone who registers the same text, so the string is the
// contract with the sender and must match it exactly. The static keeps the registration to one
// call.
UINT UpdateToolTipsMessage() {
  static const UINT msg = ::RegisterWindowMessageA("KITM_UPDATETOOLTIPS");
  return msg;
}

CPoint CursorPos() {
  CPoint pt;
  ::GetCursorPos(&pt);
  return pt;
}

// The tooltip text of a caption button by its hit code.
UINT TooltipStringId(UINT nHit) {
  switch (nHit) {
    case KIT_HT_CLOSE:
      return 16105;
    case KIT_HT_PIN:
    case KIT_HT_PIN2:
      return 16033;
    case KIT_HT_MENU:
      return 17017;
    // Zero stands for no text: the WM_NOTIFY handler then skips LoadString and the tip stays
    // empty.
    default:
      return 0;
  }
}

// A rectangle read from a layout record (which the user can edit or damage): its edges in order,
// no larger than the virtual screen and lying on it.
CRect SaneStoredFloatRect(const CRect& rect) {
  // The arithmetic runs in 64 bits because a damaged record can hold extreme edges: from
  // -2,000,000,000 to 2,000,000,000 the width is 4,000,000,000, which an int cannot hold. Swapped
  // edges are put in order here, so left 500 and right 100 become 100 and 500.
  const long long l = std::min(rect.left, rect.right), r = std::max(rect.left, rect.right);
  const long long t = std::min(rect.top, rect.bottom), b = std::max(rect.top, rect.bottom);
  const long long xScreen = ::GetSystemMetrics(SM_XVIRTUALSCREEN), yScreen = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  const long long cxScreen = std::max(1, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
  const long long cyScreen = std::max(1, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  // The size is cut to the screen before the position is clamped, which keeps the upper bound of
  // each clamp at or above the lower one, as std::clamp requires. With a virtual screen from 0 to
  // 1920, a stored 1800 to 2200 keeps its width of 400, x is clamped to 1520 and the result spans
  // 1520 to 1920.
  const long long cx = std::min(r - l, cxScreen), cy = std::min(b - t, cyScreen);
  const long long x = std::clamp(l, xScreen, xScreen + cxScreen - cx);
  const long long y = std::clamp(t, yScreen, yScreen + cyScreen - cy);
  return CRect((int)x, (int)y, (int)(x + cx), (int)(y + cy));
}

// The library's open popup menu (the innermost one), or null.
CWnd* ActivePopupMenu() {
  // The menu service is a function pointer that may not be set; without it the answer is the same
  // as with no menu open. The window check drops a menu object whose window is already gone.
  CWnd* pMenu = g_KitDialogMenuServices.pfnGetActiveMenu ? g_KitDialogMenuServices.pfnGetActiveMenu() : nullptr;
  return pMenu && ::IsWindow(pMenu->GetSafeHwnd()) ? pMenu : nullptr;
}

}  // namespace

// ---- Messages ----

LRESULT CKitMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CheckEmptyMessage()) {
    OnCheckEmpty();
    return 0;
  }
  if (message == UpdateToolTipsMessage()) {
    if (wParam & 8) {
      if (m_pToolTip) {
        m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
      }
      // The new control starts with no tools registered, so the two update calls have to follow
      // its creation. The old control was destroyed and deleted first, because m_pToolTip is the
      // owning pointer.
      m_pToolTip = new CToolTipCtrl;
      if (!m_pToolTip->Create(this)) {
        delete m_pToolTip;
        m_pToolTip = nullptr;
      }
      UpdateTooltips();
      UpdateTooltipRects();
    }
    return 0;
  }
  // The coordinates are read as signed values, since monitors left of or above the primary one
  // give negative positions. Despite the name, the point is in screen coordinates for WM_NCHITTEST
  // and the WM_NCLBUTTON messages, which is why those cases pass it on as it is while the client
  // mouse messages go through screen().
  const CPoint ptClient(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  auto screen = [this, ptClient] {
    CPoint pt = ptClient;
    ClientToScreen(&pt);
    return pt;
  };
  switch (message) {
    case WM_CREATE: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      // A refused creation returns before anything is registered, so the frame list and the visual
      // manager never hold a window that failed here. A tooltip that cannot be made does not fail
      // the creation; it leaves m_pToolTip null.
      if (lResult == -1) return lResult;
      s_lstFrames.AddTail(m_hWnd);
      CKitVisualManager::AddMiniFrame(this);
      m_pToolTip = new CToolTipCtrl;
      if (!m_pToolTip->Create(this)) {
        delete m_pToolTip;
        m_pToolTip = nullptr;
      }
      return lResult;
    }
    case WM_DESTROY: {
      // This undoes WM_CREATE while m_hWnd is still valid, which the capture check in EndCapture,
      // KillTimer and the search of s_lstFrames by handle depend on. Ending the drag here also
      // destroys the window that was waiting for the release.
      if (m_bCapturing) EndCapture();
      KillDockTimer();
      if (m_nRollTimerID) KillTimer(kDragRollUpTimer);
      m_nRollTimerID = 0;
      if (CKitDockManager* pDockManager = GetDockManager()) pDockManager->RemoveMiniFrame(this);
      if (POSITION pos = s_lstFrames.Find(m_hWnd)) s_lstFrames.RemoveAt(pos);
      CKitVisualManager::RemoveMiniFrame(this);
      if (m_pToolTip) {
        if (m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
      }
      break;
    }
    case WM_CLOSE:
      // The message is not passed on, because the default handling of WM_CLOSE would destroy the
      // window; closing a floating frame hides it.
      if (CanClose()) HideFrame();
      return 0;
    case WM_NCCALCSIZE:
      return OnNcCalcSize(wParam != 0, lParam);
    case WM_NCHITTEST:
      // With FALSE the caption reports HTCLIENT, so a press on it arrives as WM_LBUTTONDOWN and
      // starts the frame's own drag. Reporting HTCAPTION here would start the system's move loop
      // instead, and EnterDragMode would not run.
      return HitTest(ptClient, FALSE);
    case WM_NCPAINT:
      OnNcPaint();
      return 0;
    case WM_NCCREATE: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      // The initial activation state is set as soon as the window exists, by way of OnFloatStatus,
      // so a frame made under an active owner does not have to wait for the owner's next
      // activation change.
      if (lResult) SendMessage(WM_FLOATSTATUS, IsOwnerFrameActive() ? FS_ACTIVATE : FS_DEACTIVATE, 0);
      return lResult;
    }
    case WM_FLOATSTATUS:
      return OnFloatStatus((DWORD)wParam);
    case WM_NCACTIVATE:
      return OnNcActivate(wParam != 0);
    case WM_IDLEUPDATECMDUI: {
      HWND hFocus = ::GetFocus();
      // The caption's active look follows the keyboard focus, which may be in the frame or in one
      // of its children. The border is repainted when the state changes, not on each idle pass; a
      // wParam of 1 asks WM_NCPAINT for the whole frame.
      const BOOL bActive = hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
      if (bActive != m_bActive) {
        m_bActive = bActive;
        SendMessage(WM_NCPAINT, 1, 0);
      }
      SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
      return 0;
    }
    case WM_SETTINGCHANGE: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      CalcCaptionHeight();
      return lResult;
    }
    case WM_SIZE: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return lResult;
    }
    case WM_SIZING:
      CWnd::WindowProc(message, wParam, lParam);
      OnSizing((UINT)wParam, reinterpret_cast<LPRECT>(lParam));
      return TRUE;
    case WM_GETMINMAXINFO: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      if (auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar())) {
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        GetMinMaxSize(sizeMin, reinterpret_cast<MINMAXINFO*>(lParam));
      }
      return lResult;
    }
    case WM_WINDOWPOSCHANGING:
      // DefWindowProc does not see this message, so its usual response for sizable windows, a
      // WM_GETMINMAXINFO query that limits the new size, does not happen.
      OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam == kDragDockTimer) {
        // Asks the dock manager the same question as a mouse move does, so a drag can reach a dock
        // site while the cursor stands still. The answer is dropped because the timer moves
        // nothing.
        if (CKitDockManager* pDockManager = GetDockManager()) pDockManager->OnMoveMiniFrame(this);
        return 0;
      }
      if (wParam == kDragRollUpTimer) {
        CheckRollState();
        return 0;
      }
      break;
    case WM_MOUSEACTIVATE:
      // A click on a floating toolbar's caption or border must not take the focus from the window
      // the user works in. MA_NOACTIVATE also leaves the frame where it is in the z-order, hence
      // the explicit raise. The hit test needs TRUE: with FALSE the caption would count as
      // HTCLIENT and the frame would be activated.
      if (IsToolBarHosted() && HitTest(CursorPos(), TRUE) != HTCLIENT) {
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return MA_NOACTIVATE;
      }
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(screen());
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(screen());
      return 0;
    case WM_MOUSEMOVE:
      // During a drag the frame itself moves, so the live cursor position is used instead of
      // client coordinates whose meaning depends on where the window stands at the moment of
      // conversion.
      OnMouseMove(m_bCapturing ? CursorPos() : screen());
      return 0;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click on a caption button is a press like the first.
      if (m_nHot) OnLButtonDown(screen());
      else OnLButtonDblClk(screen());
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // A caption button reports its own hit code; it is pressed like a client click.
      if (FindCaptionButton((UINT)wParam)) {
        // OnLButtonDown goes by m_nHot and ignores the point it is given, so the hot button has to
        // be brought up to date before the press.
        TrackCaptionButtons(ptClient);
        if (message == WM_NCLBUTTONDOWN) OnLButtonDown(ptClient);
        return 0;
      }
      break;
    case WM_NCMOUSEMOVE:
      if (!m_bCapturing && !m_bSkipNextMove) TrackCaptionButtons(CursorPos());
      break;
    case WM_CANCELMODE:
      OnCancelMode();
      break;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: a drag cannot go on without it.
      if (m_bCapturing && reinterpret_cast<HWND>(lParam) != m_hWnd) {
        // The flags are cleared by hand and EndCapture is not used, since the capture already
        // belongs to another window. Its remaining duty, clearing the bar's drag state and
        // destroying the waiting window, is done by SetDragStateAndClose.
        m_bCapturing = FALSE;
        m_bMoved = FALSE;
        m_pDragFrame->EndDrawDragFrame(TRUE);
        SetDragStateAndClose(FALSE);
      }
      break;
    case WM_CHAR:
      if (wParam == VK_ESCAPE && m_bCapturing) {
        if (OnEscape()) return 0;
      }
      break;
    case WM_MOVING: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      NotifyFrameOfMove();
      return lResult;
    }
    case WM_EXITSIZEMOVE:
      if (m_hLastFocus && ::IsWindow(m_hLastFocus)) ::SetFocus(m_hLastFocus);
      m_hLastFocus = nullptr;
      break;
    case WM_SETFOCUS: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      CKitBaseControlBar* pBar = GetControlBar();
      // wParam is the window that lost the focus. It is remembered for a toolbar and given the
      // focus back at WM_EXITSIZEMOVE; for other bars nothing is kept, so the focus stays with
      // them.
      m_hLastFocus = IsToolBarHosted() ? reinterpret_cast<HWND>(wParam) : nullptr;
      if (pBar && pBar->CanFocus()) pBar->SetFocus();
      // The owner frame comes up with its floating frames (which stay above it).
      if (m_hParentWnd && ::IsWindow(m_hParentWnd)) {
        ::SetWindowPos(::GetAncestor(m_hParentWnd, GA_ROOT), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      return lResult;
    }
    case WM_ERASEBKGND:
      return TRUE;
    case WM_NOTIFY: {
      auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
      if (pHdr && pHdr->code == TTN_NEEDTEXTA && m_pToolTip && pHdr->hwndFrom == m_pToolTip->GetSafeHwnd()) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        pInfo->szText[0] = 0;
        pInfo->lpszText = pInfo->szText;
        // Tool ids are one-based positions in m_lstCaptionButtons: id 1 is index 0, id 3 is index
        // 2. Tools must therefore be registered in list order and again after the list changes.
        // The text goes into the buffer inside the notification, so no string has to outlive the
        // call, and lstrcpynA cuts it to fit with its terminator.
        POSITION pos = m_lstCaptionButtons.FindIndex((INT_PTR)pHdr->idFrom - 1);
        // No caption-button tips over an open popup menu.
        if ((INT_PTR)pHdr->idFrom >= 1 && pos && !ActivePopupMenu()) {
          auto* pButton = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetAt(pos));
          CString str;
          if (UINT nID = TooltipStringId(pButton->GetHitCode()); nID && str.LoadString(nID)) {
            lstrcpynA(pInfo->szText, str, (int)sizeof(pInfo->szText));
          }
        }
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CKitMiniFrameWnd::PreTranslateMessage(MSG* pMsg) {
  CKitToolTipManager::RelayCaptionEvent(m_pToolTip, pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- Activation ----

BOOL CKitMiniFrameWnd::IsOwnerFrameActive() {
  HWND hOwner = m_hParentWnd && ::IsWindow(m_hParentWnd) ? ::GetAncestor(m_hParentWnd, GA_ROOT) : nullptr;
  if (!hOwner) return FALSE;
  HWND hForeground = ::GetForegroundWindow();
  if (hForeground == hOwner) return TRUE;
  // The second way to count as active: another popup of the same owner is in the foreground and
  // answers FS_SYNCACTIVE with a nonzero value, as OnFloatStatus does for a frame with the
  // kSyncActiveStyle bit. This frame is excluded so that it does not ask itself.
  return hForeground && hForeground != m_hWnd && ::GetLastActivePopup(hOwner) == hForeground &&
         ::SendMessageA(hForeground, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
}

LRESULT CKitMiniFrameWnd::OnFloatStatus(DWORD dwFlags) {
  if (dwFlags & (FS_SHOW | FS_HIDE)) {
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     ((dwFlags & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  if (dwFlags & (FS_ENABLE | FS_DISABLE)) EnableWindow((dwFlags & FS_ENABLE) != 0);
  // Read once before the bit is switched off below, so that the FS_SYNCACTIVE answer at the end
  // describes the frame's normal style.
  const BOOL bSync = (GetStyle() & kSyncActiveStyle) != 0;
  if ((dwFlags & (FS_ACTIVATE | FS_DEACTIVATE)) && bSync) {
    // The activation sent here comes from the owner: the bit is off while it is handled.
    ModifyStyle(kSyncActiveStyle, 0);
    // With the bit off, OnNcActivate takes its second branch and treats this as the owner's
    // activation. With the bit on it would take it for the frame's own and leave the caption
    // unchanged. The window is checked afterwards because the message may have led to its
    // destruction.
    SendMessage(WM_NCACTIVATE, (dwFlags & FS_ACTIVATE) ? TRUE : FALSE, 0);
    if (::IsWindow(m_hWnd)) ModifyStyle(0, kSyncActiveStyle);
  }
  return bSync && (dwFlags & FS_SYNCACTIVE) ? 1 : 0;
}

BOOL CKitMiniFrameWnd::OnNcActivate(BOOL bActive) {
  if (GetStyle() & kSyncActiveStyle) {
    // The frame's own activation leaves the caption alone: the focus decides its look.
    return (m_nFlags & WF_KEEPMINIACTIVE) ? FALSE : TRUE;
  }
  // The owner frame's activation: the caption looks active only while the owner is active and
  // the focus is in the frame; an owner that goes inactive takes the frame's active look along.
  HWND hFocus = ::GetFocus();
  const BOOL bNewActive = bActive && hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
  if (bNewActive != m_bActive) {
    m_bActive = bNewActive;
    if (GetDockManager() && (GetStyle() & WS_VISIBLE)) SendMessage(WM_NCPAINT, 1, 0);
  }
  return TRUE;
}

// ---- The drag ----

void CKitMiniFrameWnd::EnterDragMode(HWND hWndToDestroyOnRelease) {
  // Starts a drag from any caller: a caption press or a bar that has just been floated under the
  // mouse. A call during a running drag changes nothing. A window already waiting to be destroyed
  // at the release is kept and not replaced by a later one.
  if (m_bCapturing) return;
  SetCapture();
  if (!m_hWndToDestroyOnRelease) m_hWndToDestroyOnRelease = hWndToDestroyOnRelease;
  m_bCapturing = TRUE;
  SetDragStateAndClose(TRUE);
  const CPoint pt = CursorPos();
  // Two points start at the same place and then part: m_ptDragStart stays put, so OnMouseMove can
  // recognise the first real movement, while m_ptDragAnchor advances with every step of the frame.
  m_ptDragAnchor = pt;
  const int nMode = GetDockMode();
  if ((nMode & KIT_DT_IMMEDIATE) && !(nMode & KIT_DT_SMART)) ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
  m_ptDragStart = pt;
  if (CKitDockManager* pDockManager = GetDockManager()) pDockManager->ResortMiniFramesForZOrder();
  if (nMode & (KIT_DT_STANDARD | KIT_DT_SMART)) {
    m_pDragFrame->Init(this);
    m_pDragFrame->StartAt(pt);
  }
}

void CKitMiniFrameWnd::SetDragStateAndClose(BOOL bDragging) {
  if (auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar())) pBar->SetInDragState(bDragging);
  if (bDragging) return;
  // The handle is taken out of the member before the window is destroyed, so a nested call caused
  // by DestroyWindow finds nothing left to destroy. The frame's own window is refused, because
  // this runs from the frame's own methods.
  HWND hWnd = m_hWndToDestroyOnRelease;
  m_hWndToDestroyOnRelease = nullptr;
  if (hWnd && hWnd != m_hWnd && ::IsWindow(hWnd)) ::DestroyWindow(hWnd);
}

void CKitMiniFrameWnd::EndCapture() {
  // The flags have to be cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight
  // back to this window. With m_bCapturing still set, that handler would take a normal release for
  // a lost capture and run its cancelling steps.
  m_bMoved = FALSE;
  m_bCapturing = FALSE;
  if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  SetDragStateAndClose(FALSE);
}

void CKitMiniFrameWnd::OnLButtonDown(CPoint /*ptScreen*/) {
  // A press on the frame closes an open popup menu first.
  if (CWnd* pMenu = ActivePopupMenu()) pMenu->SendMessage(WM_CLOSE);
  if (m_nHot) {
    // A press on a caption button.
    m_nPressed = m_nHot;
    if (CKitCaptionButton* pButton = FindCaptionButton(m_nPressed)) {
      pButton->m_bPushed = TRUE;
      RedrawCaptionButton(pButton);
    }
    return;
  }
  m_bMoved = FALSE;
  EnterDragMode(nullptr);
  // Done before the first movement, so the rectangle recorded is the one the drag started from.
  StoreRecentWindowRect();
  // A frame with a toolbar was already raised without activation by WM_MOUSEACTIVATE.
  if (!IsToolBarHosted()) SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKitMiniFrameWnd::OnMouseMove(CPoint point) {
  // This one-shot flag swallows a single move, whether or not a drag is running. It is set when
  // the mouse has just floated a bar.
  if (m_bSkipNextMove) {
    m_bSkipNextMove = FALSE;
    return;
  }
  if (!m_bCapturing) {
    TrackCaptionButtons(point);
    return;
  }
  if (!m_bMoved) {
    // Windows can send WM_MOUSEMOVE without any movement, for instance when the windows under the
    // cursor change. Comparing with the start point keeps a mere click from counting as a move and
    // from putting up the docking markers.
    if (point == m_ptDragStart) return;
    m_bMoved = TRUE;
    // A docking pane dragged in smart mode puts the markers up.
    auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, GetFirstVisibleBar());
    CKitDockManager* pDockManager = GetDockManager();
    if ((GetDockMode() & KIT_DT_SMART) && pPane && (pPane->GetEnabledAlignment() & CBRS_ALIGN_ANY) && pDockManager) {
      pDockManager->StartSmartDocking(this);
    }
  }
  // Keeping the frame on the work area follows the monitor under the cursor.
  struct CursorMonitor {
    // A scoped object resets the flag on all the return paths below. The flag is global, so
    // resetting it touches no member of a frame that went away in the meantime.
    CursorMonitor() { g_KitGlobalUtils.m_bUseCursorMonitor = TRUE; }
    ~CursorMonitor() { g_KitGlobalUtils.m_bUseCursorMonitor = FALSE; }
  } cursorMonitor;
  const int nMode = GetDockMode();
  CKitSmartDockingManager* pSDManager = SmartDockingManager();
  // The markers learn of the new position before TrackSmartMarkers asks which one is highlighted;
  // the other way round, the answer would lag one move behind.
  if ((nMode & KIT_DT_SMART) && pSDManager) pSDManager->OnMouseMove(point);
  // In standard mode the window stays where it is and the outline follows the cursor; DockFrame
  // puts the frame in place at the release.
  if (nMode & KIT_DT_STANDARD) {
    m_pDragFrame->MoveDragFrame();
    return;
  }
  if (!(nMode & KIT_DT_IMMEDIATE)) return;
  if (TrackSmartMarkers(point)) return;
  HWND hWnd = m_hWnd;
  // The notification can dock the bar, which may end the drag or destroy the frame, so its answer,
  // the window and the capturing flag are checked before the frame is moved. The handle sits in a
  // local because members cannot be read once the frame has deleted itself.
  if (NotifyFrameOfMove() && ::IsWindow(hWnd) && m_bCapturing) {
    CRect rect;
    GetWindowRect(&rect);
    // The step is measured from the last anchor: with the anchor at (100,100), the cursor at
    // (108,97) and the frame at (300,200), the frame goes to (308,197) and the anchor to (108,97).
    // The anchor advances only together with the frame, so after moves in which the frame was held
    // back, the next step covers the whole distance.
    const CSize delta = point - m_ptDragAnchor;
    SetWindowPos(nullptr, rect.left + delta.cx, rect.top + delta.cy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_ptDragAnchor = point;
  }
  if (!::IsWindow(hWnd)) return;
  if (!(nMode & KIT_DT_SMART)) ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
}

CKitSmartDockingManager* CKitMiniFrameWnd::SmartDockingManager() {
  CKitDockManager* pDockManager = GetDockManager();
  return pDockManager ? pDockManager->GetSmartDockingManagerPermanent() : nullptr;
}

void CKitMiniFrameWnd::StopSmartDocking() {
  if (CKitSmartDockingManager* pSDManager = SmartDockingManager()) pSDManager->Stop();
}

BOOL CKitMiniFrameWnd::TrackSmartMarkers(CPoint point) {
  CKitSmartDockingManager* pSDManager = SmartDockingManager();
  CKitDockManager* pDockManager = GetDockManager();
  // Outside a running smart drag the answer is FALSE, which lets the caller move the frame as in
  // plain immediate mode.
  if (!(GetDockMode() & KIT_DT_SMART) || !pSDManager || !pSDManager->IsStarted() || !pDockManager) return FALSE;
  const int nMarker = pSDManager->GetHighlightedMarkerNo();
  const BOOL bCtrl = IsCtrlDownForDrag();
  BOOL bHandled = FALSE;
  auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, GetFirstVisibleBar());
  if (bCtrl) {
    // With Ctrl held the rest of the tracking is skipped, and the code at the end clears the
    // previews and returns FALSE: the frame follows the cursor and nothing is offered.
    pSDManager->ShowMarkers(FALSE);
  } else if (pPane) {
    const DWORD dwEnabled = pPane->GetEnabledAlignment();
    const BOOL bMulti = g_KitGlobalUtils.CanFloatMulti(this);
    // Over the caption of another floating pane the dragged pane would become its tab.
    CKitMiniFrameWnd* pOther = pDockManager->MiniFrameFromPoint(point, this);
    auto* pOtherPane = pOther ? DYNAMIC_DOWNCAST(CKitDockingControlBar, pOther->GetFirstVisibleBar()) : nullptr;
    // Joining as a tab is offered when both panes can be tabbed, the other one accepts floating
    // frames, several panes may share a frame, and both have exactly the same enabled sides.
    if (pOtherPane && pPane->CanBeTabbed() && pOtherPane->CanBeTabbed() && pOtherPane->CanAcceptMiniFrame() && bMulti &&
        pOtherPane->GetEnabledAlignment() == dwEnabled) {
      CRect rectCaption;
      pOther->GetCaptionRect(rectCaption);
      CRect rectOther;
      pOther->GetWindowRect(&rectOther);
      // GetCaptionRect answers in window coordinates while the cursor is in screen coordinates.
      // For a frame at (400,300), a caption from (3,3) to (203,21) becomes (403,303) to (603,321).
      rectCaption.OffsetRect(rectOther.TopLeft());
      if (rectCaption.PtInRect(point)) {
        bHandled = TRUE;
        pSDManager->ShowMarkers(FALSE);
        m_pDragFrame->PlaceTabPreDocking(pOtherPane, TRUE);
      }
    }
    if (!bHandled) {
      auto* pTarget = DYNAMIC_DOWNCAST(
          CKitDockingControlBar, pDockManager->ControlBarFromPoint(point, CKitDockManager::m_nDockSensitivity, TRUE,
                                                                   RUNTIME_CLASS(CKitDockingControlBar), TRUE, pPane));
      const BOOL bTargetFloats = pTarget && pTarget->GetParentMiniFrame(TRUE) != nullptr;
      BOOL bInTabPlace = FALSE;
      if (pTarget) {
        CRect rectTarget;
        pTarget->GetWindowRect(&rectTarget);
        CRect rectCaption = rectTarget;
        rectCaption.bottom = rectCaption.top + pTarget->GetCaptionHeight();
        CRect rectTabs = rectTarget;
        rectTabs.top = rectTabs.bottom - pTarget->GetTabAreaHeight();
        // The places that mean a tab are the target's caption strip and its tab area. For a target
        // from y 100 to 400 with a caption of 18 and tabs of 22, these are y 100 to 117 and 378 to
        // 399, as PtInRect leaves out the bottom edge.
        bInTabPlace = (rectCaption.Height() > 0 && rectCaption.PtInRect(point)) ||
                      (rectTabs.Height() > 0 && rectTabs.PtInRect(point));
      }
      const BOOL bCanTab = pTarget && (!bTargetFloats || bMulti) && pTarget->GetEnabledAlignment() == dwEnabled &&
                           pPane->CanBeTabbed() && pTarget->CanBeTabbed();
      if (bInTabPlace && bCanTab) {
        bHandled = TRUE;
        pSDManager->ShowMarkers(FALSE);
        m_pDragFrame->PlaceTabPreDocking(pTarget, TRUE);
      } else {
        pSDManager->ShowMarkers(TRUE);
        CRect rectClient = pDockManager->GetClientAreaBounds();
        if (CWnd* pSite = pDockManager->GetDockSite()) pSite->ClientToScreen(&rectClient);
        // A docked target needs a default slider and a current side that the dragged pane also
        // allows. A floating target has no frame side to compare, so its enabled sides must equal
        // the dragged pane's, and several panes must be allowed in one frame.
        const BOOL bTargetTakes = pTarget && (!bTargetFloats || bMulti) && pTarget->CanAcceptBar(pPane) &&
                                  ((pTarget->GetDefaultSlider() && (pTarget->GetCurrentAlignment() & dwEnabled)) ||
                                   (bTargetFloats && pTarget->GetEnabledAlignment() == dwEnabled));
        CKitSDCentralGroup* pGroup = pSDManager->GetCentralGroup();
        if (bTargetTakes) {
          CRect rectTarget;
          pTarget->GetWindowRect(&rectTarget);
          // The central group goes by priority: over a pane that takes the bar, else over the dock
          // site's client area, else it is hidden, unless a marker numbered 0 to 3 is highlighted.
          pGroup->ShowMarkers(
              dwEnabled, pPane->CanBeTabbed() && pTarget->CanBeTabbed() && pTarget->GetEnabledAlignment() == dwEnabled);
          pSDManager->MoveCentralGroup(rectTarget, -1, dwEnabled);
          pSDManager->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
        } else if (rectClient.PtInRect(point)) {
          CKitFrameDocking* pSite = CKitBaseControlBar::FrameDocking(pDockManager->GetDockSite());
          const BOOL bCenter =
              pSite && pSite->AreMDITabs() && pSite->GetFrameFlag() && pPane->CanConvertToTabbedDocument();
          pGroup->ShowMarkers(dwEnabled, bCenter);
          pSDManager->MoveCentralGroup(rectClient, -1, dwEnabled);
          pSDManager->ShowCentralGroup(TRUE, dwEnabled);
        } else if (nMarker < 0 || nMarker > 3) {
          pSDManager->ShowCentralGroup(FALSE);
        }
      }
    }
  }
  if (nMarker != -1 && !bCtrl) {
    // Over a marker the place it stands for is shown; the frame stays where it is.
    m_pDragFrame->MoveDragFrame(FALSE);
    return TRUE;
  }
  if (bHandled) return TRUE;
  // Neither a marker nor a tab place applies, so a preview left by an earlier move is removed
  // before the frame follows the cursor again.
  m_pDragFrame->RemoveTabPreDocking();
  pSDManager->HidePlace();
  return FALSE;
}

BOOL CKitMiniFrameWnd::NotifyFrameOfMove() {
  // The owner is held by handle and checked before use, because it may be gone. Without an owner
  // of the docking kind, or without a dock manager, the answer is FALSE and the frame does not
  // move.
  CWnd* pOwner = m_hParentWnd && ::IsWindow(m_hParentWnd) ? CWnd::FromHandle(m_hParentWnd) : nullptr;
  CKitFrameDocking* pFrame = CKitBaseControlBar::FrameDocking(pOwner);
  if (!pFrame) return FALSE;
  CKitDockManager* pDockManager = m_pDockManager ? m_pDockManager : pFrame->GetDockManager();
  return pDockManager ? pDockManager->OnMoveMiniFrame(this) : FALSE;
}

void CKitMiniFrameWnd::OnLButtonUp(CPoint /*ptScreen*/) {
  if (m_nPressed && !m_bCapturing) {
    // Both codes are copied before the tracking stops, so the comparison uses the state at the
    // moment of release. Letting go away from the pressed button cancels the click.
    const UINT nHot = m_nHot;
    const UINT nPressed = m_nPressed;
    StopCaptionButtonsTracking();
    if (nHot != nPressed) return;
    switch (nPressed) {
      case KIT_HT_PIN:
        m_bPinned = !m_bPinned;
        if (GetStyle() & WS_VISIBLE) SendMessage(WM_NCPAINT, 1, 0);
        return;
      case KIT_HT_CLOSE:
        if (CanClose()) HideFrame();
        return;
      default:
        if (!g_bKitToolbarCustomizeMode) ShowCaptionMenu(nPressed);
        return;
    }
  }
  if (!m_bCapturing) return;
  // The drag is over before any docking starts, since docking can destroy the frame. For the same
  // reason the handle is kept in a local and tested before members are used again.
  EndCapture();
  HWND hWnd = m_hWnd;
  if (DropOnCentreMarker()) return;
  BOOL bDocked = FALSE;
  CKitBaseControlBar* pResult = DockFrame(bDocked);
  if (!::IsWindow(hWnd)) return;
  if (!pResult && !bDocked) m_pDragFrame->ResetState();
  if (bDocked) g_KitGlobalUtils.ForceAdjustLayout(GetDockManager());
}

CKitBaseControlBar* CKitMiniFrameWnd::DockFrame(BOOL& bDocked) {
  bDocked = FALSE;
  CKitDockManager* pDockManager = GetDockManager();
  if (!pDockManager) return nullptr;
  auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, GetControlBar());
  const int nMode = GetDockMode();
  const BOOL bSmart = (nMode & KIT_DT_SMART) && pDockManager->IsSmartDockingActive();
  // In plain immediate mode docking happens while the frame moves: DockToTarget leaves its request
  // in m_nDockRequest and m_pDockTarget and calls this method. The request is consumed here, so
  // the release that ends an ordinary drag finds 0, docks nothing and returns the pane, or null
  // for another bar.
  if ((nMode & KIT_DT_IMMEDIATE) && !bSmart) {
    const int nRequest = m_nDockRequest;
    m_nDockRequest = 0;
    StopSmartDocking();
    auto* pTargetPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pDockTarget);
    if (nRequest == 1 && pPane) {
      // Beside the target pane, or at the frame's side near the cursor.
      bDocked = pPane->DockControlBar(pTargetPane, nullptr, KIT_DM_MOUSE);
      return pPane;
    }
    if (nRequest == 1) {
      // Docked where the bar was docked last.
      auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar());
      if (pBar) bDocked = pBar->DockToRecentPos();
      return pBar;
    }
    if (nRequest == 2 && pPane && pTargetPane) {
      // The pane becomes the active tab of the target's tabbed pane (made for a plain target).
      CKitBaseTabbedBar* pTabbed = nullptr;
      CKitDockingControlBar* pResult = pPane->AttachToTabWnd(pTargetPane, KIT_DM_MOUSE, TRUE, &pTabbed);
      // A refused attachment returns the dragged pane with bDocked still FALSE, so a non-null
      // result alone does not mean that anything docked.
      if (pResult == nullptr) return pPane;
      bDocked = TRUE;
      return pTabbed != nullptr ? static_cast<CKitBaseControlBar*>(pTabbed) : pResult;
    }
    return pPane;
  }
  if (nMode & (KIT_DT_STANDARD | KIT_DT_SMART)) {
    // The outline's last place counts only where an outline followed the cursor; a smart drag
    // moved the frame itself, which stays where it is when nothing docks.
    const CRect rectLast = (nMode & KIT_DT_STANDARD) ? m_pDragFrame->GetDragRect() : CRect();
    // Nothing of the outline or the place marker stays on the screen.
    m_pDragFrame->EndDrawDragFrame(FALSE);
    CKitBaseControlBar* pResult = DockToCursorTarget(bDocked);
    StopSmartDocking();
    if (CFrameWnd* pFrame = FindParentFrame(this)) pFrame->RecalcLayout(TRUE);
    pDockManager->AdjustDockingLayout();
    // Nothing docked, so the frame takes the place where the outline stood. In a smart drag
    // without an outline rectLast is empty and the frame is left alone. A frame that is hidden but
    // has a visible bar is shown again.
    if (!rectLast.IsRectEmpty() && (!pResult || pResult->GetParentMiniFrame(TRUE) == this) && !bDocked &&
        ::IsWindow(m_hWnd)) {
      SetWindowPos(nullptr, rectLast.left, rectLast.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (!(GetStyle() & WS_VISIBLE) && GetVisibleBarCount()) ShowWindow(SW_SHOWNA);
    }
    m_pDragFrame->ResetState();
    return pResult;
  }
  return nullptr;
}

CKitBaseControlBar* CKitMiniFrameWnd::DockToCursorTarget(BOOL& bDocked) {
  bDocked = FALSE;
  auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, GetControlBar());
  auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar());
  if (!pPane && pBar && CanDockNow()) {
    // Any other bar docks into the dock bar of the frame side the outline showed.
    CKitDockManager* pDockManager = GetDockManager();
    const CPoint pt = CursorPos();
    CRect rect;
    BOOL bTab = FALSE;
    // The rectangle is calculated again at the release from the current cursor position. If it
    // comes back empty the bar is not docked, and null tells DockFrame to leave it floating.
    if (pDockManager) pDockManager->CalcExpectedDockedRect(this, pt, rect, bTab, nullptr);
    bDocked = !rect.IsRectEmpty() && pBar->DockByOutline(pt, rect);
    return bDocked ? pBar : nullptr;
  }
  if (!pPane || IsCtrlDownForDrag()) return nullptr;
  // In standard mode the pane may be hidden while its outline is dragged; it is made visible
  // before it docks.
  if (!(pPane->GetStyle() & WS_VISIBLE) && (pPane->GetDockMode() & KIT_DT_STANDARD)) {
    pPane->ShowControlBar(TRUE, FALSE, FALSE);
  }
  // A pane docks where the cursor points (the markers decide while they show).
  return pPane->DockByMouse(bDocked);
}

BOOL CKitMiniFrameWnd::CanDockNow() {
  if (IsCtrlDownForDrag()) return FALSE;
  CKitDockManager* pDockManager = GetDockManager();
  // Without a dock manager there is no place to calculate and the answer is TRUE. Otherwise a
  // place counts if it has a rectangle or if it would be a tab.
  if (!pDockManager) return TRUE;
  CRect rect;
  BOOL bTab = FALSE;
  pDockManager->CalcExpectedDockedRect(this, CursorPos(), rect, bTab, nullptr);
  return !rect.IsRectEmpty() || bTab;
}

BOOL CKitMiniFrameWnd::DockToTarget(int nMode, CKitBaseControlBar* pTarget, BOOL /*bReserved*/) {
  if (nMode == 0) return TRUE;
  if (nMode == 2 && (!pTarget || !pTarget->CanBeTabbed())) return TRUE;
  // A pane floating in another frame takes the dragged one into that frame (a frame of several
  // panes does that itself); a plain floating frame takes nothing.
  if (pTarget && pTarget->GetParentMiniFrame(TRUE)) return TRUE;
  // Remembered before EndCapture clears the flag: a bar docked in the middle of a drag takes the
  // drag over below, so the user can go on pulling it without letting go of the button.
  const BOOL bWasCapturing = m_bCapturing;
  if (m_bCapturing) EndCapture();
  m_nDockRequest = nMode;
  m_pDockTarget = pTarget;
  BOOL bDocked = FALSE;
  CKitBaseControlBar* pResult = DockFrame(bDocked);
  m_pDockTarget = nullptr;
  if (pResult) {
    pResult->AdjustDockingLayout();
    if (bWasCapturing && bDocked) {
      if (auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, pResult)) pBar->EnterDragMode(FALSE);
    }
  }
  return FALSE;
}

BOOL CKitMiniFrameWnd::DockToRecentPosition() {
  auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar());
  if (!pBar || !pBar->CanDockToRecentPos()) return FALSE;
  StoreRecentWindowRect();
  // Fetched before docking, because the frame may be gone once its bar has docked.
  CKitDockManager* pDockManager = GetDockManager();
  if (!pBar->DockToRecentPos()) return FALSE;
  g_KitGlobalUtils.ForceAdjustLayout(pDockManager);
  return TRUE;
}

void CKitMiniFrameWnd::OnLButtonDblClk(CPoint ptScreen) {
  if (CaptionButtonFromPoint(ptScreen)) return;
  if (m_bCapturing) EndCapture();
  DockToRecentPosition();
}

BOOL CKitMiniFrameWnd::DropOnCentreMarker() {
  CKitSmartDockingManager* pSDManager = SmartDockingManager();
  CKitDockManager* pDockManager = GetDockManager();
  if (IsCtrlDownForDrag() || !pSDManager || !pDockManager || !pSDManager->IsCreated() || !pSDManager->IsStarted() ||
      pSDManager->GetHighlightedMarkerNo() != 8) {
    return FALSE;
  }
  CKitFrameDocking* pSite = CKitBaseControlBar::FrameDocking(pDockManager->GetDockSite());
  if (!pSite || !pSite->AreMDITabs()) return FALSE;
  const CPoint pt = CursorPos();
  if (pDockManager->MiniFrameFromPoint(pt, this)) return FALSE;
  CKitBaseControlBar* pUnder =
      pDockManager->ControlBarFromPoint(pt, CKitDockManager::m_nDockSensitivity, FALSE, nullptr, FALSE, nullptr);
  // Over another docking pane the release is not handled here. FALSE sends OnLButtonUp on to
  // DockFrame, which docks relative to that pane.
  if (pUnder && pUnder != GetFirstVisibleBar() && DYNAMIC_DOWNCAST(CKitDockingControlBar, pUnder)) return FALSE;
  DockAsTabbedDocument();
  m_pDragFrame->ResetState();
  pSDManager->Stop();
  return TRUE;
}

void CKitMiniFrameWnd::DockAsTabbedDocument() {
  auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, GetFirstVisibleBar());
  if (!pPane) return;
  pPane->ConvertToTabbedDocument(FALSE);
  // The check for an empty frame is posted, not sent, so the frame still exists when the callers
  // go on using it; DropOnCentreMarker resets m_pDragFrame right after this.
  PostMessage(CheckEmptyMessage(), 0, 0);
}

void CKitMiniFrameWnd::MoveDragFrameNow() { m_pDragFrame->MoveDragFrame(TRUE); }

// ---- Cancelling ----

void CKitMiniFrameWnd::OnCancelMode() {
  StopCaptionButtonsTracking();
  if (!m_bCapturing) return;
  if ((GetDockMode() & KIT_DT_SMART) && SmartDockingManager() && SmartDockingManager()->IsStarted()) {
    m_pDragFrame->RemoveTabPreDocking();
    m_pDragFrame->EndDrawDragFrame(TRUE);
    StopSmartDocking();
  }
  if (GetDockMode() & KIT_DT_STANDARD) {
    m_pDragFrame->EndDrawDragFrame(TRUE);
    auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar());
    // Without this, a bar whose frame is hidden would stay out of sight after the cancel. It is
    // docked where it was last and shown, provided that it is still a child of this frame.
    if (!(GetStyle() & WS_VISIBLE) && pBar && pBar->GetParent() == this && pBar->DockToRecentPos()) {
      pBar->ShowControlBar(TRUE, FALSE, TRUE);
    }
  }
  // The drag ends whether or not the bar could be docked back.
  if (::IsWindow(m_hWnd)) EndCapture();
}

BOOL CKitMiniFrameWnd::OnEscape() {
  if (GetDockMode() & KIT_DT_STANDARD) {
    OnCancelMode();
    return TRUE;
  }
  // The drag ends whole: the capture and the capturing flag go together, the markers go.
  HWND hWnd = m_hWnd;
  // The capture goes first and the drag visuals after it, since docking back can destroy the frame
  // and m_pDragFrame with it.
  EndCapture();
  m_pDragFrame->EndDrawDragFrame(TRUE);
  StopSmartDocking();
  auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar());
  if (!pBar || !pBar->CanDockToRecentPos()) return FALSE;
  pBar->GetRecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
  const BOOL bDocked = pBar->DockToRecentPos();
  // TRUE makes WindowProc return at once, which is essential when docking destroyed the window.
  // FALSE, for a bar that cannot dock back or a frame that outlived the docking, lets the key go
  // on to CWnd.
  return !bDocked || !::IsWindow(hWnd);
}

// ---- The tear-off move loop ----

BOOL CKitMiniFrameWnd::MoveTearOffFrame(CWnd* pMenuWnd) {
  HWND hMenu = pMenuWnd ? pMenuWnd->GetSafeHwnd() : nullptr;
  if (hMenu) ::ShowWindow(hMenu, SW_HIDE);
  // The menu button that opened the menu loses its pressed look.
  CWnd* pButtonBar = nullptr;
  CRect rectButton;
  if (hMenu && g_KitDialogMenuServices.pfnGetParentButton &&
      g_KitDialogMenuServices.pfnGetParentButton(pMenuWnd, &pButtonBar, &rectButton) && pButtonBar &&
      ::IsWindow(pButtonBar->GetSafeHwnd())) {
    rectButton.InflateRect(4, 4);
    pButtonBar->InvalidateRect(&rectButton);
    pButtonBar->UpdateWindow();
  }
  CKitBaseControlBar* pBar = GetControlBar();
  if (!pBar) return FALSE;
  // The windows under the hidden menu are painted first.
  MSG msg;
  // The count is bounded because Windows keeps producing WM_PAINT for a window that does not
  // validate its area; without the limit such a window would hold the loop forever.
  for (int i = 0; i < 1000 && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) return FALSE;
    ::DispatchMessageA(&msg);
  }
  if (::GetCapture()) return FALSE;
  HWND hBar = pBar->GetSafeHwnd();
  // The bar takes the capture, not the frame, so the frame's own drag code stays out of this loop.
  // Losing the capture ends the loop with bKeep still FALSE, the same as a cancel.
  pBar->SetCapture();
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  // The cursor holds the palette at the middle of its width, 5 pixels below its top. A frame 200
  // wide at (300,150) puts the cursor at (400,155); a later cursor position of (500,400) puts the
  // frame at (400,395).
  const CPoint ptHot(rectWnd.Width() / 2, 5);
  ::SetCursorPos(rectWnd.left + ptHot.x, rectWnd.top + ptHot.y);

  BOOL bKeep = FALSE;
  BOOL bDone = FALSE;
  while (!bDone && ::GetCapture() == hBar) {
    const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
    if (bGot <= 0) {
      // The loop ends with the program's: the quit goes on to the outer loop.
      if (bGot == 0) ::PostQuitMessage((int)msg.wParam);
      break;
    }
    // The capture may have been lost while GetMessage was waiting, so it is tested again before
    // the message is acted on.
    if (::GetCapture() != hBar) break;
    switch (msg.message) {
      case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) bDone = TRUE;
        break;
      case WM_MOUSEMOVE: {
        const CPoint pt = CursorPos();
        SetWindowPos(nullptr, pt.x - ptHot.x, pt.y - ptHot.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      }
      case WM_LBUTTONUP:
        // Releasing the left button is the one way to keep the palette; Escape, the right button,
        // a quit and a lost capture all lead to the cancelling code below.
        bKeep = TRUE;
        bDone = TRUE;
        break;
      case WM_RBUTTONDOWN:
        bDone = TRUE;
        break;
      default:
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
        break;
    }
  }
  if (::GetCapture() == hBar) ::ReleaseCapture();
  if (hMenu && ::IsWindow(hMenu)) {
    if (bKeep) {
      ::SendMessageA(hMenu, WM_CLOSE, 0, 0);
      if (CWnd* pOwner = m_hParentWnd && ::IsWindow(m_hParentWnd) ? CWnd::FromHandle(m_hParentWnd) : nullptr) {
        pOwner->SetFocus();
      }
    } else {
      ::ShowWindow(hMenu, SW_SHOWNOACTIVATE);
    }
  }
  if (bKeep) return TRUE;
  // Cancelled: the palette goes with its floating frame. The frame's list of torn-off bars gives
  // the object up, and it is deleted here once its window is gone.
  CKitFrameDocking* pFrame = GetBarsFrame();
  const BOOL bOwned = pFrame != nullptr && pFrame->RemoveTearOffToolbar(pBar);
  // The messages dispatched in the loop may have destroyed the bar's window. The handle must still
  // be a window and still map to this same object before pBar is touched.
  if (::IsWindow(hBar) && CWnd::FromHandlePermanent(hBar) == pBar) pBar->DestroyWindow();
  if (::IsWindow(m_hWnd)) DestroyWindow();
  // The frame may have deleted itself in DestroyWindow, so from here on only locals are used. The
  // bar is deleted here only if the owner frame had it in its list and gave it up.
  if (bOwned) delete pBar;
  return FALSE;
}

// ---- State ----

BOOL CKitMiniFrameWnd::SaveState(LPCSTR lpszProfileName, UINT uiID) {
  CKitBaseControlBar* pBar = GetControlBar();
  // A frame without a bar has nothing to save, which counts as success.
  return pBar ? pBar->SaveState(lpszProfileName, -1, uiID) : TRUE;
}

BOOL CKitMiniFrameWnd::LoadState(LPCSTR lpszProfileName, UINT uiID) {
  CKitBaseControlBar* pBar = GetControlBar();
  return pBar ? pBar->LoadState(lpszProfileName, -1, uiID) : TRUE;
}

void CKitMiniFrameWnd::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CRect rect;
    GetWindowRect(&rect);
    // A rolled-up frame is saved at its full height, so it does not come back as a bare caption:
    // with top 100 and a former height of 240, the stored bottom is 340.
    if (m_bRolledUp) rect.bottom = rect.top + m_nHeightBeforeRollUp;
    CKitBaseControlBar* pBar = GetControlBar();
    ar << (DWORD)GetStyle();
    // The fields carry no tags or version, so their order and types must match the reading half
    // below; a change on one side alone would misread layouts already saved.
    ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
    ar << (int)((GetStyle() & WS_VISIBLE) ? 1 : 0);
    ar << (UINT)(pBar ? pBar->GetDlgCtrlID() : 0);
    ar << (DWORD)m_dwCaptionButtons;
    ar << (int)m_bPinned;
    return;
  }
  DWORD dwStyle = 0;
  int l = 0, t = 0, r = 0, b = 0, nVisible = 0, nPinned = 0;
  UINT nBarID = 0;
  DWORD dwButtons = 0;
  ar >> dwStyle;
  ar >> l >> t >> r >> b;
  ar >> nVisible;
  ar >> nBarID;
  ar >> dwButtons;
  ar >> nPinned;
  m_dwStoredStyle = dwStyle;
  m_rectStored = SaneStoredFloatRect(CRect(l, t, r, b));
  // The record names the bar by its id alone. The frame stays empty until ReattachRecentBar looks
  // the bar up, which has to wait until the bars themselves are there.
  m_nRestoredBarID = nBarID;
  m_dwCaptionButtons = dwButtons;
  m_bPinned = nPinned != 0;
  // A frame made from a record is a plain popup of the recent parent, shown or not, whatever
  // else the record says (it draws its own border and caption and is never maximized).
  const DWORD dwCreateStyle = (dwStyle & (DWORD)(WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS)) | WS_POPUP;
  if (!Create("", dwCreateStyle, m_rectStored, m_pWndRecentParent)) {
    AfxThrowArchiveException(CArchiveException::genericException);
  }
  // Set once more after the window is made, so the flags are the stored ones whatever creation did
  // to them; ReattachRecentBar reads them from here.
  m_dwCaptionButtons = dwButtons;
}

void CKitMiniFrameWnd::ReattachRecentBar(CKitDockManager* pDockManager) {
  CKitBaseControlBar* pBar =
      m_nRestoredBarID && pDockManager ? pDockManager->FindBarByID(m_nRestoredBarID, TRUE) : nullptr;
  if (!pBar) pBar = FindFloatingBarById(m_nRestoredBarID);
  // A frame that cannot get its bar back has no purpose and is destroyed. It may delete itself in
  // the process, hence the immediate return.
  if (!pBar || !pBar->GetSafeHwnd() || !pBar->CanFloat()) {
    DestroyWindow();
    return;
  }
  // Copied before the bar is floated and added, steps that may set the buttons anew; the stored
  // choice is applied last.
  const DWORD dwButtons = m_dwCaptionButtons;
  // A bar that is not floating is floated first, which gives it a frame of its own. It is then
  // moved from that frame into this one, so both cases go through the same code.
  if (!pBar->GetParentMiniFrame(TRUE)) {
    CRect rect;
    pBar->GetWindowRect(&rect);
    pBar->FloatControlBar(rect, KIT_DM_SHOW, false);
  }
  CKitMiniFrameWnd* pTemp = pBar->GetParentMiniFrame(TRUE);
  if (!pTemp) {
    DestroyWindow();
    return;
  }
  if (pTemp != this) {
    // With FALSE the emptied frame is not destroyed at once but left to its posted check, so it
    // still exists while the bar changes parents.
    pTemp->RemoveControlBar(pBar, FALSE, FALSE);
    CWnd* pOldParent = pBar->GetParent();
    pBar->SetParent(this);
    pBar->OnAfterChangeParent(pOldParent);
    AddControlBar(pBar);
  }
  // The qualified call goes to CWnd's version and bypasses any override in the bar's class.
  pBar->CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The border follows the kind of bar hosted: the client area is measured again with the bar
  // in, before the bar is laid out in it and the frame sized to the bar.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect rectClient;
  GetClientRect(&rectClient);
  CSize size;
  pBar->CalcSizeForLength(size, rectClient.Height(), TRUE);
  pBar->RecalcLayout();
  SizeToContent();
  RecalcLayout();
  const BOOL bVisible = pBar->GetRecentVisibleState();
  pBar->ShowControlBar(bVisible, FALSE, FALSE);
  ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
  SetCaptionButtons(dwButtons);
}
