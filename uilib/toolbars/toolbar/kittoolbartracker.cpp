// CKitToolBarTracker: the press that turns into a command on release, hot tracking, the menu
// keys and the help mode's mouse hook of a toolbar.
#include "uilib/toolbars/toolbar/kittoolbartracker.h"

#include <algorithm>

#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/menusound.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// Keeps three button indexes for one bar and turns mouse and keyboard input into changes of them.
// A press stores its index, moves shift the highlight while the press holds, and a release sends
// the command only if it lands on the same button. Whatever makes a button hot goes through
// SetHotButton, which also hands an open menu over to the new button. Commands and click handlers
// can rebuild or destroy the bar, so window and button are checked again after such calls. The two
// static members serve all bars, because help mode runs a single mouse hook.
HHOOK CKitToolBarTracker::s_hookHelpMouse = nullptr;
// The bar the hook last sent a move to, kept as a handle so that IsWindow can test it before use.
HWND CKitToolBarTracker::s_hwndLastHelpBar = nullptr;

namespace {

BOOL IsUserToolCommand(UINT nID) {
  return g_pUserToolsManager != nullptr && g_pUserToolsManager->ToolForCommand(nID) != nullptr;
}

BOOL IsSeparatorButton(const CKitToolbarButton* p) { return p != nullptr && (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0; }

// Runs fn with the menu animation off and puts the setting back afterwards.
template <class F>
void WithoutMenuAnimation(F fn) {
  const int nOld = CKitToolBar::s_nMenuAnimation;
  CKitToolBar::s_nMenuAnimation = 0;
  fn();
  CKitToolBar::s_nMenuAnimation = nOld;
}

}  // namespace

// Outside menu mode a press claims the highlight: with 2 pressed and 5 under the mouse, 2 gives
// TRUE and 5 gives FALSE. In menu mode the pressed index plays no part.
BOOL CKitToolBarTracker::IsButtonHighlighted(int iIndex) const {
  if (g_bKitToolbarCustomizeMode && !m_bar.m_bLocked) return FALSE;
  if (m_bar.m_bMenuMode) return iIndex == m_iHighlighted;
  return (iIndex == m_iHighlighted || iIndex == m_iButtonCapture) &&
         (m_iButtonCapture == -1 || iIndex == m_iButtonCapture);
}

// With 3 removed, an index of 5 becomes 4, 3 becomes -1 and 2 stays. The hot index is assigned
// directly, since SetHotButton could open a menu.
void CKitToolBarTracker::OnButtonRemoved(int iIndex) {
  auto shift = [iIndex](int& i) {
    if (i == iIndex)
      i = -1;
    else if (i > iIndex)
      --i;
  };
  shift(m_iButtonCapture);
  shift(m_iHighlighted);
  m_iHot = m_iHighlighted;
}

// ---- Mouse ----

BOOL CKitToolBarTracker::OnLButtonDown(CPoint point) {
  const int iHit = m_bar.HitTest(point);
  // The customizer sees the press first; only kNotTaken goes on to an ordinary press.
  switch (m_bar.m_Customizer.OnPress(point, iHit)) {
    case CKitToolBarCustomizer::kTaken: return FALSE;
    case CKitToolBarCustomizer::kBeside: return TRUE;
    case CKitToolBarCustomizer::kNotTaken: break;
  }
  if (!g_bKitToolbarCustomizeMode) {
    CWnd* pParent = m_bar.GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitControlBar))) pParent->SetFocus();
  }
  if (iHit < 0) {
    m_iButtonCapture = -1;
    if (m_bar.CanFloat()) ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    return TRUE;
  }
  m_iButtonCapture = iHit;
  // The command update comes before the button is fetched and its style read, so the disabled test
  // below sees the state the update left.
  m_bar.UpdateButtonCmdUI(iHit);
  CKitToolbarButton* pButton = m_bar.GetButton(iHit);
  if (pButton == nullptr) {
    m_iButtonCapture = -1;
    return FALSE;
  }
  // A disabled button drops the press, except a drop-down button, which still gets its OnClick.
  if ((pButton->m_nStyle & KIT_TBBS_DISABLED) &&
      !pButton->IsKindOf(RUNTIME_CLASS(CKitDropDownToolbarButton))) {
    m_iButtonCapture = -1;
    return FALSE;
  }
  pButton->m_nStyle |= KIT_TBBS_PRESSED;
  m_bar.InvalidateButton(iHit);
  m_bar.UpdateWindow();
  m_bar.ShowCommandMessageString(pButton->m_nID);
  // Copied because OnClick may destroy the bar, after which no member may be read.
  const HWND hwnd = m_bar.m_hWnd;
  // TRUE means the button dealt with the press itself: the mouse is not captured and no command
  // follows on release.
  if (pButton->OnClick(&m_bar, FALSE)) {
    if (!::IsWindow(hwnd)) return FALSE;
    // OnClick may have changed the button list, so the index is looked up again and the pointer is
    // followed only if the button is still there.
    const int iNow = m_bar.ButtonToIndex(pButton);
    if (iNow >= 0) pButton->m_nStyle &= ~KIT_TBBS_PRESSED;
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_bar.SetHotButton(-1);
    m_bar.InvalidateButton(iNow);
    m_bar.UpdateWindow();
    return FALSE;
  }
  CWnd* pPrev = m_bar.GetCapture();
  // Only a foreign window is remembered; OnLButtonUp or OnCancelMode gives the capture back to it.
  m_hwndPrevCapture = pPrev != nullptr && pPrev != &m_bar ? pPrev->GetSafeHwnd() : nullptr;
  m_bar.SetCapture();
  return FALSE;
}

BOOL CKitToolBarTracker::OnMouseMove(CPoint point) {
  if (m_bar.m_Customizer.OnMouseMove(point) || m_bar.IsInDragState()) return TRUE;
  // Windows also sends mouse moves when the cursor has not moved; those must not redo the
  // highlight.
  if (point == m_ptLastMouse) return FALSE;
  m_ptLastMouse = point;

  const int iPrevHighlighted = m_iHighlighted;
  m_iHighlighted = m_bar.HitTest(point);
  // A highlight held by keyboard focus survives the mouse being off the buttons, and an exclusive
  // menu freezes it altogether.
  if ((m_iHighlighted == -1 && m_bar.m_bRememberFocus && m_bar.GetFocus() == &m_bar) || m_bar.IsMenuOpenExclusive()) {
    m_iHighlighted = iPrevHighlighted;
    return FALSE;
  }
  CKitToolbarButton* pHighlighted = m_bar.GetButton(m_iHighlighted);
  if (pHighlighted != nullptr && (IsSeparatorButton(pHighlighted) ||
                                  ((pHighlighted->m_nStyle & KIT_TBBS_DISABLED) && !m_bar.HighlightDisabledItems()))) {
    m_iHighlighted = -1;
    pHighlighted = nullptr;
  }

  // A leave request is spent once its notice arrives, so OnMouseLeave clears the flag and the next
  // move asks again.
  if (!m_bTracked) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_bar.m_hWnd;
    m_bTracked = TrackMouseLeave(&tme);
  }

  BOOL bRepainted = FALSE;
  if (m_iHighlighted != iPrevHighlighted) {
    // While another button is held outside menu mode, the buttons passed over do not show their
    // messages.
    if (m_iHighlighted == -1 || (!m_bar.m_bMenuMode && m_iButtonCapture >= 0 && m_iButtonCapture != m_iHighlighted)) {
      if ((m_iButtonCapture == -1 || m_bar.m_bMenuMode) && s_hookHelpMouse == nullptr) m_bar.SendIdlePrompt();
    } else {
      m_bar.ShowCommandMessageString(pHighlighted->m_nID);
    }
    // The held button looks pressed only under the mouse: press 2, slide to 3 and it rises, slide
    // back and it sinks again.
    if (CKitToolbarButton* pPressed = m_bar.GetButton(m_iButtonCapture)) {
      UINT nStyle = pPressed->m_nStyle;
      if (m_iButtonCapture == m_iHighlighted)
        nStyle |= KIT_TBBS_PRESSED;
      else
        nStyle &= ~KIT_TBBS_PRESSED;
      m_bar.SetButtonStyle(m_iButtonCapture, nStyle);
    }
    // The button left is repainted unless it is the held one; the button entered is repainted only
    // if it may show a highlight. Holding 2 and moving from 3 to 4 repaints 3 but not 4.
    if (iPrevHighlighted >= 0 &&
        (iPrevHighlighted != m_iButtonCapture || m_bar.m_bMenuMode || m_iButtonCapture == -1)) {
      m_bar.InvalidateButton(iPrevHighlighted);
      bRepainted = TRUE;
    }
    if (m_iHighlighted >= 0 && (m_iButtonCapture == -1 || m_iHighlighted == m_iButtonCapture || m_bar.m_bMenuMode)) {
      m_bar.InvalidateButton(m_iHighlighted);
      bRepainted = TRUE;
    }
  }
  // The highlight already has its new value here, so this call matters mainly for moving an open
  // menu to the new button.
  m_bar.SetHotButton(m_iHighlighted);
  if (bRepainted) m_bar.UpdateWindow();
  return TRUE;
}

BOOL CKitToolBarTracker::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bar.m_Customizer.OnRelease(point)) return TRUE;
  if ((g_bKitToolbarCustomizeMode && !m_bar.m_bLocked) || m_bar.IsInDragState()) return TRUE;
  // Without a press there is nothing to finish; the base gets the release only if it fell beside
  // the buttons.
  if (m_iButtonCapture < 0) return m_bar.HitTest(point) < 0;
  // The member is emptied before the capture changes hands, since releasing it sends messages at
  // once.
  const HWND hwndPrev = m_hwndPrevCapture;
  m_hwndPrevCapture = nullptr;
  if (m_bar.GetCapture() == &m_bar) m_bar.ReleaseCapture();
  if (hwndPrev != nullptr && ::IsWindow(hwndPrev)) ::SetCapture(hwndPrev);

  const int iPressed = m_iButtonCapture;
  m_iHighlighted = m_bar.HitTest(point);
  CKitToolbarButton* pButton = m_bar.GetButton(iPressed);
  const BOOL bOver = pButton != nullptr && m_iHighlighted == iPressed;
  UINT nID = 0;
  UINT nNewStyle = pButton != nullptr ? pButton->m_nStyle & ~KIT_TBBS_PRESSED : 0;
  if (bOver) {
    m_bar.UpdateButtonCmdUI(iPressed);
    // Read again because the command update may have changed the style taken above.
    nNewStyle = pButton->m_nStyle & ~KIT_TBBS_PRESSED;
    if (!(nNewStyle & KIT_TBBS_DISABLED)) {
      nID = pButton->m_nID;
      // An indeterminate box loses that state and then flips: unchecked becomes checked, checked
      // becomes unchecked. The result is only stored after the command has run.
      if (nNewStyle & KIT_TBBS_CHECKBOX) {
        if (nNewStyle & KIT_TBBS_INDETERMINATE) nNewStyle &= ~KIT_TBBS_INDETERMINATE;
        nNewStyle ^= KIT_TBBS_CHECKED;
      }
    }
  }
  if (s_hookHelpMouse == nullptr) m_bar.SendIdlePrompt();
  // The press is cleared before the command goes out, so a handler that runs its own message loop
  // finds no button held.
  m_iButtonCapture = -1;
  m_iHighlighted = -1;
  m_bar.RestoreFocus();

  const HWND hwnd = m_bar.m_hWnd;
  // The command is offered in turn to OnSendCommand, the button's OnClickUp, the user tools and
  // finally the owner, or the parent if there is no owner. The ids 0 and -1 stand for no command.
  if (bOver && !m_bar.OnSendCommand(pButton) && nID != 0 && nID != (UINT)-1) {
    m_bar.InvalidateButton(iPressed);
    m_bar.UpdateWindow();
    m_bar.AddCommandUsage(nID);
    if (!pButton->OnClickUp()) {
      if (IsUserToolCommand(nID)) {
        g_pUserToolsManager->InvokeTool(nID);
      } else {
        CWnd* pOwner = m_bar.GetOwner() != nullptr ? m_bar.GetOwner() : m_bar.GetParent();
        if (pOwner != nullptr) pOwner->SendMessage(WM_COMMAND, nID);
      }
    }
  }
  // SendMessage returns only after the handler has finished, which may have closed the window.
  if (!::IsWindow(hwnd)) return FALSE;
  // The pointer is compared, not followed, as the command may have replaced the buttons. The
  // update after SetButtonStyle can still correct the toggled check.
  if (pButton != nullptr && m_bar.GetButton(iPressed) == pButton) {
    m_bar.SetButtonStyle(iPressed, nNewStyle);
    m_bar.UpdateButtonCmdUI(iPressed);
    m_bar.InvalidateButton(iPressed);
  }
  // Forgetting the last position keeps OnMouseMove from dropping this point as a repeat, so the
  // button under the mouse is highlighted again.
  m_ptLastMouse = CPoint(-1, -1);
  m_bar.OnMouseMove(nFlags, point);
  return FALSE;
}

void CKitToolBarTracker::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int iHit = m_bar.HitTest(point);
  if (iHit < 0) return;
  if (CKitToolbarButton* p = m_bar.GetButton(iHit)) p->OnDblClk(&m_bar);
  // Windows sends the double-click in place of the second press, so it is replayed as a press and
  // fast clicking loses none.
  if (::IsWindow(m_bar.m_hWnd)) m_bar.OnLButtonDown(nFlags, point);
}

void CKitToolBarTracker::OnMouseLeave() {
  // In help mode HelpMouseProc takes the highlight away instead.
  if (s_hookHelpMouse != nullptr) return;
  if (m_bar.m_bMenuMode && !g_bKitToolbarCustomizeMode && m_bar.GetDroppedDownMenu() != nullptr) return;
  m_bTracked = FALSE;
  m_ptLastMouse = CPoint(-1, -1);
  if (m_iHighlighted < 0) {
    m_bar.ShowCommandMessageString((UINT)-1);
    return;
  }
  // A bar with the focus keeps its highlight for the keyboard.
  if (m_bar.GetFocus() == &m_bar || m_bar.KeepsHotButtonOnLeave()) return;
  const int iOld = m_iHighlighted;
  CKitToolbarButton* pOld = m_bar.GetButton(iOld);
  m_iHighlighted = -1;
  m_bar.SetHotButton(-1);
  m_bar.InvalidateButton(iOld);
  m_bar.UpdateWindow();
  const BOOL bMenuOpen = pOld != nullptr && m_bar.IsMenuButton(pOld) &&
                         CKitToolBar::s_MenuHooks.pfnGetOpenMenu != nullptr &&
                         CKitToolBar::s_MenuHooks.pfnGetOpenMenu(pOld);
  if (!bMenuOpen) m_bar.SendIdlePrompt();
}

void CKitToolBarTracker::OnCancelMode() {
  if (m_iButtonCapture >= 0 || m_iHighlighted >= 0) {
    if (m_bar.GetCapture() == &m_bar) {
      m_bar.ReleaseCapture();
      if (m_hwndPrevCapture != nullptr && ::IsWindow(m_hwndPrevCapture)) ::SetCapture(m_hwndPrevCapture);
    }
    m_hwndPrevCapture = nullptr;
    // With the press cleared here, a later button release finds no index and sends no command.
    if (CKitToolbarButton* p = m_bar.GetButton(m_iButtonCapture)) p->m_nStyle &= ~KIT_TBBS_PRESSED;
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_bar.SetHotButton(-1);
  }
  // Buttons are told even when nothing was pressed or highlighted.
  for (POSITION pos = m_bar.m_Buttons.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitToolbarButton*>(m_bar.m_Buttons.GetNext(pos))->OnCancelMode();
  if (m_bar.GetSafeHwnd() != nullptr) {
    m_bar.Invalidate();
    m_bar.UpdateWindow();
  }
}

// ---- The hot button ----

int CKitToolBarTracker::SetHotButton(int iHot) {
  const int iOldHot = m_iHot;
  // Asking again for the button that is hot already keeps it: the mouse moving inside one
  // button must not take its highlight away.
  if (iHot == m_iHot) return iOldHot;
  // Stored before the early returns, so the hot index changes even when no menu moves and the
  // highlight is left to the caller.
  m_iHot = iHot;

  int iOpen = -1;
  CKitToolbarButton* pOpen = m_bar.GetDroppedDownMenu(&iOpen);
  if (pOpen != nullptr && CKitToolBar::s_MenuHooks.pfnIsExclusive != nullptr &&
      CKitToolBar::s_MenuHooks.pfnIsExclusive(pOpen))
    return iOldHot;
  if (pOpen == nullptr && !g_bKitToolbarCustomizeMode) return iOldHot;

  if (m_iHot >= m_bar.GetCount()) m_iHot = -1;
  CKitToolbarButton* pHot = m_bar.GetButton(m_iHot);
  // Only a different menu button takes over the open menu; a plain button leaves it open.
  if (pOpen != nullptr && pHot != nullptr && pHot != pOpen && m_bar.IsMenuButton(pHot)) {
    if (g_bKitToolbarCustomizeMode) {
      pOpen->OnCancelMode();
    } else {
      // No button counts as highlighted while the old menu closes; the index is put back before
      // the new menu opens.
      const int iSave = m_iHighlighted;
      m_iHighlighted = -1;
      pOpen->OnCancelMode();
      m_iHighlighted = iSave;
    }
    WithoutMenuAnimation([&] { pHot->OnClick(&m_bar, TRUE); });
  }
  // Callers such as StepMenu change only the hot index, so the highlight catches up here.
  if (m_iHot != m_iHighlighted) {
    m_bar.InvalidateButton(m_iHighlighted);
    m_iHighlighted = m_iHot;
    m_bar.InvalidateButton(m_iHighlighted);
    m_bar.UpdateWindow();
  }
  return iOldHot;
}

// A null pointer clears the hot index without repainting; a button that is not on the bar gives
// FALSE.
BOOL CKitToolBarTracker::SetHotButtonByPointer(CKitToolbarButton* pButton) {
  if (m_bar.IsMenuOpenExclusive()) return TRUE;
  if (pButton == nullptr) {
    m_iHot = -1;
    return TRUE;
  }
  const int i = m_bar.ButtonToIndex(pButton);
  if (i < 0) return FALSE;
  if (i != m_iHot) m_bar.SetHotButton(i);
  return TRUE;
}

// ---- Focus ----

void CKitToolBarTracker::Deactivate() {
  // The index is checked against the count before it is used. The hot index is reset directly, so
  // no menu reacts, and the focus goes back even if nothing was highlighted.
  if (m_iHighlighted >= 0 && m_iHighlighted < m_bar.GetCount()) {
    const int iOld = m_iHighlighted;
    m_iHot = -1;
    m_iHighlighted = -1;
    m_bar.InvalidateButton(iOld);
    m_bar.UpdateWindow();
    m_bar.SendIdlePrompt();
  }
  m_bar.RestoreFocus();
}

// ---- Keys ----

void CKitToolBarTracker::UpdateAccelKeys() {
  // The map holds plain pointers and is not updated by OnButtonRemoved, so it has to be rebuilt
  // after buttons or labels change and before TranslateChar runs.
  m_AccelKeys.clear();
  for (POSITION pos = m_bar.m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_bar.m_Buttons.GetNext(pos));
    if (IsSeparatorButton(p) || !p->m_bText) continue;
    const int iAmp = p->m_strText.Find('&');
    // An ampersand at the very end has no letter after it.
    if (iAmp < 0 || iAmp == p->m_strText.GetLength() - 1) continue;
    // "Save &as" is stored under 'A'. The BYTE cast keeps characters above 127 from reaching
    // toupper as negative numbers. If two labels share a letter, the later button wins.
    const UINT nChar = (UINT)(BYTE)p->m_strText[iAmp + 1];
    m_AccelKeys[(UINT)(BYTE)::toupper((int)nChar)] = p;
  }
}

BOOL CKitToolBarTracker::TranslateChar(UINT nChar) {
  if (!CKitKeyboardManager::IsKeyPrintable(nChar)) return FALSE;
  const UINT nUpper = CKitKeyboardManager::TranslateCharToUpper(nChar);
  auto it = m_AccelKeys.find(nUpper);
  if (it == m_AccelKeys.end()) return FALSE;
  CKitToolbarButton* pButton = it->second;
  WithoutMenuAnimation([&] {
    // A menu button opens its menu; any other button, or one whose OnClick returns FALSE, runs its
    // command.
    if (!DropDownMenu(pButton)) m_bar.ProcessCommand(pButton);
  });
  return TRUE;
}

BOOL CKitToolBarTracker::DropDownMenu(CKitToolbarButton* pButton) {
  if (!m_bar.IsMenuButton(pButton) || !pButton->OnClick(&m_bar, TRUE)) return FALSE;
  if (CWnd* pMenu = CKitToolBar::s_MenuHooks.pfnGetOpenMenu != nullptr
                        ? CKitToolBar::s_MenuHooks.pfnGetOpenMenu(pButton)
                        : nullptr)
    pMenu->SendMessage(WM_KEYDOWN, VK_HOME);
  // Done after the click, when the open menu is this button's own, so SetHotButton does not open
  // it a second time.
  SetHotButtonByPointer(pButton);
  return TRUE;
}

BOOL CKitToolBarTracker::StepMenu(int nStep) {
  int iOpen = -1;
  CKitToolbarButton* pOpen = m_bar.GetDroppedDownMenu(&iOpen);
  if (pOpen == nullptr) return FALSE;
  // An exclusive menu uses up the key but stays where it is.
  if (CKitToolBar::s_MenuHooks.pfnIsExclusive != nullptr && CKitToolBar::s_MenuHooks.pfnIsExclusive(pOpen)) return TRUE;
  const int nCount = m_bar.GetCount();
  int iFound = -1;
  for (int n = 1; n < nCount; ++n) {
    // The second remainder handles negative values: with 5 buttons, 0 open and a step of -1, -1 %
    // 5 is -1, plus 5 is 4, so the search wraps to the last button.
    const int i = ((iOpen + nStep * n) % nCount + nCount) % nCount;
    CKitToolbarButton* p = m_bar.GetButton(i);
    if (m_bar.IsMenuButton(p) && !(p->m_nStyle & KIT_TBBS_DISABLED)) {
      iFound = i;
      break;
    }
  }
  if (iFound >= 0 && iFound != iOpen) {
    // SetHotButton closes the open menu and opens the new one. If no other enabled menu button was
    // found, the menu stays and the key still counts as handled.
    WithoutMenuAnimation([&] { m_bar.SetHotButton(iFound); });
    CKitToolbarButton* pNew = m_bar.GetButton(iFound);
    if (CWnd* pMenu = CKitToolBar::s_MenuHooks.pfnGetOpenMenu(pNew)) pMenu->SendMessage(WM_KEYDOWN, VK_HOME);
  }
  return TRUE;
}

// ---- Help mode ----

LRESULT CALLBACK CKitToolBarTracker::HelpMouseProc(int nCode, WPARAM wParam, LPARAM lParam) {
  // Only code 0, a message being removed from the queue, is handled; a message that is merely
  // peeked at would otherwise count twice.
  if (nCode != 0) return ::CallNextHookEx(s_hookHelpMouse, nCode, wParam, lParam);
  if (wParam != WM_MOUSEMOVE) return 0;
  auto* pInfo = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
  const HWND hwnd = pInfo->hwnd;
  CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
  // Stands in for OnMouseLeave, which does nothing in help mode: the bar the mouse has left loses
  // its highlight and its last position.
  if (hwnd != s_hwndLastHelpBar && s_hwndLastHelpBar != nullptr && ::IsWindow(s_hwndLastHelpBar)) {
    auto* pLast = static_cast<CKitToolBar*>(CWnd::FromHandlePermanent(s_hwndLastHelpBar));
    if (pLast != nullptr) {
      CKitToolBarTracker& last = pLast->m_Tracker;
      last.m_bTracked = FALSE;
      last.m_ptLastMouse = CPoint(-1, -1);
      if (last.m_iHighlighted >= 0) {
        const int iOld = last.m_iHighlighted;
        last.m_iHighlighted = -1;
        pLast->SetHotButton(-1);
        pLast->InvalidateButton(iOld);
        pLast->UpdateWindow();
      }
    }
  }
  if (pWnd != nullptr && CKitToolBar::AsToolBarWnd(pWnd)) {
    auto* pBar = static_cast<CKitToolBar*>(pWnd);
    CPoint pt = pInfo->pt;
    // The hook reports screen coordinates, while OnMouseMove expects client ones.
    pBar->ScreenToClient(&pt);
    pBar->OnMouseMove(0, pt);
    s_hwndLastHelpBar = hwnd;
  } else {
    s_hwndLastHelpBar = nullptr;
  }
  // Zero lets the message continue to its window.
  return 0;
}

// Windows can give a destroyed window's handle to a new one, and HelpMouseProc casts the window
// behind the stored handle to a toolbar.
void CKitToolBarTracker::ForgetHelpBar(HWND hwnd) {
  if (s_hwndLastHelpBar == hwnd) s_hwndLastHelpBar = nullptr;
}

BOOL CKitToolBarTracker::SetHelpMode(BOOL bOn) {
  if (bOn) {
    // Switching on twice keeps the one hook, which covers this thread only; FALSE means it could
    // not be installed.
    if (s_hookHelpMouse == nullptr)
      s_hookHelpMouse = ::SetWindowsHookExA(WH_MOUSE, HelpMouseProc, nullptr, ::GetCurrentThreadId());
    return s_hookHelpMouse != nullptr;
  }
  if (s_hookHelpMouse != nullptr) {
    ::UnhookWindowsHookEx(s_hookHelpMouse);
    s_hookHelpMouse = nullptr;
  }
  s_hwndLastHelpBar = nullptr;
  // Leave notices were ignored while the hook ran, so each bar with a live window is reset to drop
  // a highlight left behind.
  const CObList& all = CKitToolBar::GetAllToolbars();
  for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolBar*>(all.GetNext(pos));
    if (CWnd::FromHandlePermanent(p->GetSafeHwnd()) != nullptr) p->OnCancelMode();
  }
  return TRUE;
}
