// CKitDlgImpl: popup-menu cooperation, accelerator counting and the kept-active caption of the
// library's dialogs, pages and sheets.
#include "uilib/controls/kitdlgimpl.h"

#include "platform/app/afxids.h"
#include "platform/win/winuser.h"

// Routes mouse, key and command input between a dialog and the popup menu opened from it.
// SetActiveMenu registers a companion as the single menu owner and sets a thread mouse hook;
// presses outside the dialog then arrive through the hook, the dialog's own messages through
// PreTranslateMessage, and both meet in CheckClickOutsideMenu. Menus are reached through the
// service table alone, where each entry may be null. OnActivate and OnNcActivate cooperate through
// the WF_STAYACTIVE flag to keep the caption lit. Destroying the window or the companion withdraws
// its registration and the hook.
KitDialogMenuServices g_KitDialogMenuServices;

namespace {
// Shared by all companions, so one dialog at a time owns the menu; the hook procedure, which gets
// no object pointer, finds its companion here.
CKitDlgImpl* g_pMenuOwnerImpl = nullptr;
HHOOK g_hDialogMouseHook = nullptr;

void RemoveHook() {
  if (g_hDialogMouseHook) ::UnhookWindowsHookEx(g_hDialogMouseHook);
  g_hDialogMouseHook = nullptr;
}

bool IsButtonDown(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: return true;
    default: return false;
  }
}

// Without a hit test service the answer is 4, the value of kHitOutside, so the click is treated as
// one outside the menu.
int HitTestMenu(CWnd* pMenu, CPoint pt) {
  return g_KitDialogMenuServices.pfnHitTest ? g_KitDialogMenuServices.pfnHitTest(pMenu, pt) : 4;
}

BOOL IsInCommand(CWnd* pMenu) {
  return g_KitDialogMenuServices.pfnIsInCommand && g_KitDialogMenuServices.pfnIsInCommand(pMenu);
}

BOOL IsCustomizeMode() { return g_KitDialogMenuServices.pfnIsCustomizeMode && g_KitDialogMenuServices.pfnIsCustomizeMode(); }

constexpr int kHitMenu = 0;
constexpr int kHitShadowRight = 1;
constexpr int kHitShadowBottom = 2;
constexpr int kHitLogo = 3;
constexpr int kHitOutside = 4;
constexpr int kHitCaption = 5;
}  // namespace

CKitDlgImpl::CKitDlgImpl(CWnd& dlg) : m_Dlg(dlg) {}

CKitDlgImpl::~CKitDlgImpl() {
  // A companion that goes while its menu is open leaves no hook that could reach it.
  if (g_pMenuOwnerImpl == this) {
    g_pMenuOwnerImpl = nullptr;
    RemoveHook();
  }
}

CKitDlgImpl* CKitDlgImpl::GetMenuOwner() { return g_pMenuOwnerImpl; }

BOOL CKitDlgImpl::IsHookInstalled() { return g_hDialogMouseHook != nullptr; }

// Both conditions count: a menu may be active without belonging to a dialog, and an owner may
// still be registered when its menu window is already gone.
BOOL CKitDlgImpl::IsDialogMenuActive() { return g_pMenuOwnerImpl != nullptr && GetLiveActiveMenu() != nullptr; }

CWnd* CKitDlgImpl::GetLiveActiveMenu() {
  CWnd* pMenu = g_KitDialogMenuServices.pfnGetActiveMenu ? g_KitDialogMenuServices.pfnGetActiveMenu() : nullptr;
  return pMenu && ::IsWindow(pMenu->GetSafeHwnd()) ? pMenu : nullptr;
}

void CKitDlgImpl::SetActiveMenu(CWnd* pMenu) {
  if (g_KitDialogMenuServices.pfnSetActiveMenu) g_KitDialogMenuServices.pfnSetActiveMenu(pMenu);
  if (pMenu) {
    // A submenu registering while its parent is open finds the hook in place; a second one would
    // overwrite the handle and leave the first installed.
    if (!g_hDialogMouseHook)
      g_hDialogMouseHook = ::SetWindowsHookExA(WH_MOUSE, DialogMouseHookProc, nullptr, ::GetCurrentThreadId());
    g_pMenuOwnerImpl = this;
  } else {
    RemoveHook();
    g_pMenuOwnerImpl = nullptr;
  }
}

// Watches without swallowing: the result of the click check is dropped and the message goes on to
// the next hook in every case.
LRESULT CALLBACK CKitDlgImpl::DialogMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  CKitDlgImpl* pOwner = g_pMenuOwnerImpl;
  if (nCode >= 0 && pOwner && IsButtonDown((UINT)wParam) && lParam) {
    const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    CPoint pt(pHook->pt);
    CRect rectDlg;
    if (::IsWindow(pOwner->m_Dlg.GetSafeHwnd())) {
      pOwner->m_Dlg.GetWindowRect(rectDlg);
      // Presses inside the dialog's window are left to PreTranslateMessage, which can consume
      // them; handling them here too would run the check twice.
      if (!rectDlg.PtInRect(pt)) pOwner->CheckClickOutsideMenu(pt.x, pt.y);
    }
  }
  return ::CallNextHookEx(g_hDialogMouseHook, nCode, wParam, lParam);
}

// Sorts a press by what lies under it. A shadow closes the menu and consumes the press; other
// parts of the menu let it pass. Outside, the opening button consumes it and the surface of a
// parent menu lets it pass; anywhere else the menu closes and the press still reaches its target.
BOOL CKitDlgImpl::CheckClickOutsideMenu(int x, int y) {
  if (IsCustomizeMode()) return FALSE;
  CWnd* pMenu = GetLiveActiveMenu();
  if (!pMenu) return FALSE;
  const CPoint pt(x, y);
  const int nHit = HitTestMenu(pMenu, pt);
  if (nHit == kHitShadowRight || nHit == kHitShadowBottom) {
    pMenu->SendMessage(WM_CLOSE);
    m_Dlg.SetFocus();
    return TRUE;
  }
  if (nHit != kHitOutside) return FALSE;

  CWnd* pBar = nullptr;
  CRect rectButton;
  // The bar's window must be alive as well, because the point is converted to its client
  // coordinates below, the system in which the button's rectangle is given.
  const BOOL bHasButton = g_KitDialogMenuServices.pfnGetParentButton &&
                          g_KitDialogMenuServices.pfnGetParentButton(pMenu, &pBar, &rectButton) && pBar &&
                          ::IsWindow(pBar->GetSafeHwnd());
  const BOOL bMenuBar =
      bHasButton && g_KitDialogMenuServices.pfnIsPopupMenuBar && g_KitDialogMenuServices.pfnIsPopupMenuBar(pBar);
  if (bHasButton) {
    CPoint ptBar = pt;
    pBar->ScreenToClient(&ptBar);
    if (rectButton.PtInRect(ptBar)) {
      // The click on the button that opened the menu: the button's own press closes it (or,
      // in a parent menu, the parent menu handles it).
      if (!bMenuBar && !IsInCommand(pMenu)) pMenu->SendMessage(WM_CLOSE);
      return TRUE;
    }
    if (bMenuBar) {
      if (g_KitDialogMenuServices.pfnCloseDelayedSubMenu) g_KitDialogMenuServices.pfnCloseDelayedSubMenu(pBar);
      CWnd* pParentMenu = pBar->GetParent();
      if (pParentMenu && ::IsWindow(pParentMenu->GetSafeHwnd())) {
        const int nParentHit = HitTestMenu(pParentMenu, pt);
        if (nParentHit == kHitShadowRight || nParentHit == kHitShadowBottom) {
          pParentMenu->SendMessage(WM_CLOSE);
          m_Dlg.SetFocus();
          return TRUE;
        }
        // The press landed on the parent menu itself, which deals with it, so the submenu is not
        // closed from here.
        if (nParentHit == kHitMenu || nParentHit == kHitLogo || nParentHit == kHitCaption) return FALSE;
      }
    }
  }
  // A menu in the middle of a command is left open. The window is tested again because the service
  // calls above run menu code that may have closed it.
  if (!IsInCommand(pMenu) && ::IsWindow(pMenu->GetSafeHwnd())) pMenu->SendMessage(WM_CLOSE);
  CWnd* pFocus = CWnd::GetFocus();
  // A toolbar that held the focus for the menu gives it back to the dialog.
  if (pFocus && g_KitDialogMenuServices.pfnIsToolBar && g_KitDialogMenuServices.pfnIsToolBar(pFocus) &&
      ::IsWindow(m_Dlg.GetSafeHwnd()))
    m_Dlg.SetFocus();
  return FALSE;
}

// TRUE swallows the mouse move, so controls beneath an open menu do not react to the pointer.
// Moves over the menu, its parent menus or the toolbar that opened them pass.
BOOL CKitDlgImpl::CheckMoveOutsideMenu(int x, int y) {
  if (IsCustomizeMode()) return FALSE;
  CWnd* pMenu = GetLiveActiveMenu();
  if (!pMenu) return FALSE;
  CRect rectMenu;
  pMenu->GetWindowRect(rectMenu);
  const CPoint pt(x, y);
  if (rectMenu.PtInRect(pt)) return FALSE;
  const BOOL bFound = g_KitDialogMenuServices.pfnFindDestBar && g_KitDialogMenuServices.pfnFindDestBar(pMenu, pt);
  return bFound ? FALSE : TRUE;
}

BOOL CKitDlgImpl::PreTranslateMessage(MSG* pMsg) {
  // Only the menu this dialog opened is steered from here: a popup that a control of the dialog
  // drops (a colour button's colours) takes its own keys and clicks.
  if (g_pMenuOwnerImpl != this) return FALSE;
  switch (pMsg->message) {
    case WM_SYSKEYDOWN:
      // This is Alt pressed by itself: it closes the menu and is swallowed. Alt combined with
      // another key carries that key's code and passes.
      if (pMsg->wParam == VK_MENU) {
        if (CWnd* pMenu = GetLiveActiveMenu()) {
          pMenu->SendMessage(WM_CLOSE);
          return TRUE;
        }
      }
      return FALSE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
      // Non-client messages already carry screen coordinates, unlike the client messages below,
      // which have to be converted first.
      return CheckClickOutsideMenu(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    case WM_KEYDOWN:
      if (CWnd* pMenu = GetLiveActiveMenu()) {
        // The focus stays in the dialog while the menu is open, so its keys are passed on here and
        // kept from the dialog.
        pMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
      }
      return FALSE;
    case WM_SYSKEYUP: return GetLiveActiveMenu() != nullptr;
    case WM_MOUSEMOVE: {
      CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
      if (::IsWindow(pMsg->hwnd)) ::ClientToScreen(pMsg->hwnd, &pt);
      return CheckMoveOutsideMenu(pt.x, pt.y);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      if (!::IsWindow(pMsg->hwnd)) return TRUE;
      CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
      ::ClientToScreen(pMsg->hwnd, &pt);
      if (CheckClickOutsideMenu(pt.x, pt.y)) return TRUE;
      // Closing the menu may have destroyed the very window the message was meant for; TRUE then
      // keeps it from being dispatched to a dead handle.
      return !::IsWindow(pMsg->hwnd);
    }
    case WM_MOUSEWHEEL:
      if (CWnd* pMenu = GetLiveActiveMenu()) {
        if (g_KitDialogMenuServices.pfnHasScrollButtons && g_KitDialogMenuServices.pfnHasScrollButtons(pMenu))
          pMenu->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
      }
      // The wheel message is not consumed, even when the menu has received a copy.
      return FALSE;
    default: return FALSE;
  }
}

BOOL CKitDlgImpl::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 1) return FALSE;  // only accelerator commands
  const UINT nCmd = LOWORD(wParam);
  // Counted before the menu test, so a command swallowed by an open menu still counts as a use.
  if (g_KitDialogMenuServices.pfnAddCommandUsage) g_KitDialogMenuServices.pfnAddCommandUsage(nCmd);
  if (CWnd* pMenu = GetLiveActiveMenu()) {
    // Escape closes the menu or its innermost level, and the command itself is dropped.
    pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    return TRUE;
  }
  return g_KitDialogMenuServices.pfnInvokeTool && g_KitDialogMenuServices.pfnInvokeTool(nCmd);
}

void CKitDlgImpl::OnActivate(UINT nState, CWnd* pWndOther) {
  m_Dlg.m_nFlags &= ~WF_STAYACTIVE;
  // On activation the dialog itself is asked about; on deactivation it is the window taking over.
  // That window answers FS_SYNCACTIVE with nonzero when the dialog's caption should stay lit.
  CWnd* pWndActive = nState != WA_INACTIVE ? &m_Dlg : pWndOther;
  if (pWndActive && pWndActive->GetSafeHwnd()) {
    if (pWndActive == &m_Dlg || pWndActive->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0)
      m_Dlg.m_nFlags |= WF_STAYACTIVE;
  } else {
    // There is no other window when the activation goes to another application, so the frame is
    // repainted in its new state.
    m_Dlg.SendMessage(WM_NCPAINT, 1);
  }
}

BOOL CKitDlgImpl::OnNcActivate(BOOL& bActive) {
  if (m_Dlg.m_nFlags & WF_STAYACTIVE) bActive = TRUE;
  // Tested last so that it wins: a disabled dialog, such as one beneath a modal child, shows an
  // inactive caption even with WF_STAYACTIVE set.
  if (!m_Dlg.IsWindowEnabled()) bActive = FALSE;
  return (BOOL)m_Dlg.DefWindowProc(WM_NCACTIVATE, bActive, 0);
}

// The window usually goes before the object, so the registration ends here already and the
// destructor then finds nothing to do.
void CKitDlgImpl::OnDestroy() {
  if (g_pMenuOwnerImpl == this) {
    g_pMenuOwnerImpl = nullptr;
    RemoveHook();
  }
}
