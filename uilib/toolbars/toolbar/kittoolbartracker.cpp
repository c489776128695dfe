// CKitToolBar: hit testing, hot tracking, the press that turns into a command on release, the
// status prompts, the focus the bar gives back, commands of the child controls, the keys
// (mnemonics and the menu buttons' left and right) and the help mode's mouse hook.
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

HHOOK CKitToolBar::s_hookHelpMouse = nullptr;
HWND CKitToolBar::s_hwndLastHelpBar = nullptr;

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

BOOL CKitToolBar::IsButtonHighlighted(int iIndex) const {
  if (g_bKitToolbarCustomizeMode && !m_bLocked) return FALSE;
  if (m_bMenuMode) return iIndex == m_iHighlighted;
  return (iIndex == m_iHighlighted || iIndex == m_iButtonCapture) &&
         (m_iButtonCapture == -1 || iIndex == m_iButtonCapture);
}

// ---- Mouse ----

void CKitToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
  const int iHit = HitTest(point);
  switch (m_Customizer.OnPress(point, iHit)) {
    case CKitToolBarCustomizer::kTaken: return;
    case CKitToolBarCustomizer::kBeside: CKitBaseToolBar::OnLButtonDown(nFlags, point); return;
    case CKitToolBarCustomizer::kNotTaken: break;
  }
  if (!g_bKitToolbarCustomizeMode) {
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitControlBar))) pParent->SetFocus();
  }
  if (iHit < 0) {
    m_iButtonCapture = -1;
    if (CanFloat()) ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    CKitBaseToolBar::OnLButtonDown(nFlags, point);
    return;
  }
  m_iButtonCapture = iHit;
  UpdateButtonCmdUI(iHit);
  CKitToolbarButton* pButton = GetButton(iHit);
  if (pButton == nullptr) {
    m_iButtonCapture = -1;
    return;
  }
  if ((pButton->m_nStyle & KIT_TBBS_DISABLED) &&
      !pButton->IsKindOf(RUNTIME_CLASS(CKitDropDownToolbarButton))) {
    m_iButtonCapture = -1;
    return;
  }
  pButton->m_nStyle |= KIT_TBBS_PRESSED;
  InvalidateButton(iHit);
  UpdateWindow();
  ShowCommandMessageString(pButton->m_nID);
  const HWND hwnd = m_hWnd;
  if (pButton->OnClick(this, FALSE)) {
    if (!::IsWindow(hwnd)) return;
    const int iNow = ButtonToIndex(pButton);
    if (iNow >= 0) pButton->m_nStyle &= ~KIT_TBBS_PRESSED;
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    SetHotButton(-1);
    InvalidateButton(iNow);
    UpdateWindow();
    return;
  }
  CWnd* pPrev = GetCapture();
  m_hwndPrevCapture = pPrev != nullptr && pPrev != this ? pPrev->GetSafeHwnd() : nullptr;
  SetCapture();
}

void CKitToolBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_Customizer.OnMouseMove(point)) {
    CKitBaseToolBar::OnMouseMove(nFlags, point);
    return;
  }
  if (IsInDragState()) {
    CKitBaseToolBar::OnMouseMove(nFlags, point);
    return;
  }
  if (point == m_ptLastMouse) return;
  m_ptLastMouse = point;

  const int iPrevHighlighted = m_iHighlighted;
  m_iHighlighted = HitTest(point);
  if ((m_iHighlighted == -1 && m_bRememberFocus && GetFocus() == this) || IsMenuOpenExclusive()) {
    m_iHighlighted = iPrevHighlighted;
    return;
  }
  CKitToolbarButton* pHighlighted = GetButton(m_iHighlighted);
  if (pHighlighted != nullptr &&
      (IsSeparatorButton(pHighlighted) ||
       ((pHighlighted->m_nStyle & KIT_TBBS_DISABLED) && !HighlightDisabledItems()))) {
    m_iHighlighted = -1;
    pHighlighted = nullptr;
  }

  if (!m_bTracked) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    m_bTracked = TrackMouseLeave(&tme);
  }

  BOOL bRepainted = FALSE;
  if (m_iHighlighted != iPrevHighlighted) {
    if (m_iHighlighted == -1 || (!m_bMenuMode && m_iButtonCapture >= 0 && m_iButtonCapture != m_iHighlighted)) {
      if ((m_iButtonCapture == -1 || m_bMenuMode) && s_hookHelpMouse == nullptr) SendIdlePrompt();
    } else {
      ShowCommandMessageString(pHighlighted->m_nID);
    }
    if (CKitToolbarButton* pPressed = GetButton(m_iButtonCapture)) {
      UINT nStyle = pPressed->m_nStyle;
      if (m_iButtonCapture == m_iHighlighted)
        nStyle |= KIT_TBBS_PRESSED;
      else
        nStyle &= ~KIT_TBBS_PRESSED;
      SetButtonStyle(m_iButtonCapture, nStyle);
    }
    if (iPrevHighlighted >= 0 && (iPrevHighlighted != m_iButtonCapture || m_bMenuMode || m_iButtonCapture == -1)) {
      InvalidateButton(iPrevHighlighted);
      bRepainted = TRUE;
    }
    if (m_iHighlighted >= 0 && (m_iButtonCapture == -1 || m_iHighlighted == m_iButtonCapture || m_bMenuMode)) {
      InvalidateButton(m_iHighlighted);
      bRepainted = TRUE;
    }
  }
  SetHotButton(m_iHighlighted);
  if (bRepainted) UpdateWindow();
  CKitBaseToolBar::OnMouseMove(nFlags, point);
}

void CKitToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_Customizer.OnRelease(point)) {
    CKitBaseToolBar::OnLButtonUp(nFlags, point);
    return;
  }
  if ((g_bKitToolbarCustomizeMode && !m_bLocked) || IsInDragState()) {
    CKitBaseToolBar::OnLButtonUp(nFlags, point);
    return;
  }
  if (m_iButtonCapture < 0) {
    if (HitTest(point) < 0) CKitBaseToolBar::OnLButtonUp(nFlags, point);
    return;
  }
  const HWND hwndPrev = m_hwndPrevCapture;
  m_hwndPrevCapture = nullptr;
  if (GetCapture() == this) ReleaseCapture();
  if (hwndPrev != nullptr && ::IsWindow(hwndPrev)) ::SetCapture(hwndPrev);

  const int iPressed = m_iButtonCapture;
  m_iHighlighted = HitTest(point);
  CKitToolbarButton* pButton = GetButton(iPressed);
  const BOOL bOver = pButton != nullptr && m_iHighlighted == iPressed;
  UINT nID = 0;
  UINT nNewStyle = pButton != nullptr ? pButton->m_nStyle & ~KIT_TBBS_PRESSED : 0;
  if (bOver) {
    UpdateButtonCmdUI(iPressed);
    nNewStyle = pButton->m_nStyle & ~KIT_TBBS_PRESSED;
    if (!(nNewStyle & KIT_TBBS_DISABLED)) {
      nID = pButton->m_nID;
      if (nNewStyle & KIT_TBBS_CHECKBOX) {
        if (nNewStyle & KIT_TBBS_INDETERMINATE) nNewStyle &= ~KIT_TBBS_INDETERMINATE;
        nNewStyle ^= KIT_TBBS_CHECKED;
      }
    }
  }
  if (s_hookHelpMouse == nullptr) SendIdlePrompt();
  m_iButtonCapture = -1;
  m_iHighlighted = -1;
  RestoreFocus();

  const HWND hwnd = m_hWnd;
  if (bOver && !OnSendCommand(pButton) && nID != 0 && nID != (UINT)-1) {
    InvalidateButton(iPressed);
    UpdateWindow();
    AddCommandUsage(nID);
    if (!pButton->OnClickUp()) {
      if (IsUserToolCommand(nID)) {
        g_pUserToolsManager->InvokeTool(nID);
      } else {
        CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
        if (pOwner != nullptr) pOwner->SendMessage(WM_COMMAND, nID);
      }
    }
  }
  if (!::IsWindow(hwnd)) return;
  if (pButton != nullptr && GetButton(iPressed) == pButton) {
    SetButtonStyle(iPressed, nNewStyle);
    UpdateButtonCmdUI(iPressed);
    InvalidateButton(iPressed);
  }
  m_ptLastMouse = CPoint(-1, -1);
  OnMouseMove(nFlags, point);
}

void CKitToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int iHit = HitTest(point);
  if (iHit < 0) return;
  if (CKitToolbarButton* p = GetButton(iHit)) p->OnDblClk(this);
  if (::IsWindow(m_hWnd)) OnLButtonDown(nFlags, point);
}

void CKitToolBar::OnMouseLeave() {
  if (s_hookHelpMouse != nullptr) return;
  if (m_bMenuMode && !g_bKitToolbarCustomizeMode && GetDroppedDownMenu() != nullptr) return;
  m_bTracked = FALSE;
  m_ptLastMouse = CPoint(-1, -1);
  if (m_iHighlighted < 0) {
    ShowCommandMessageString((UINT)-1);
    return;
  }
  if (GetFocus() == this || KeepsHotButtonOnLeave()) return;
  const int iOld = m_iHighlighted;
  CKitToolbarButton* pOld = GetButton(iOld);
  m_iHighlighted = -1;
  SetHotButton(-1);
  InvalidateButton(iOld);
  UpdateWindow();
  const BOOL bMenuOpen =
      pOld != nullptr && IsMenuButton(pOld) && s_MenuHooks.pfnGetOpenMenu != nullptr && s_MenuHooks.pfnGetOpenMenu(pOld);
  if (!bMenuOpen) SendIdlePrompt();
}

void CKitToolBar::OnCancelMode() {
  CKitBaseToolBar::OnCancelMode();
  if (m_iButtonCapture >= 0 || m_iHighlighted >= 0) {
    if (GetCapture() == this) {
      ReleaseCapture();
      if (m_hwndPrevCapture != nullptr && ::IsWindow(m_hwndPrevCapture)) ::SetCapture(m_hwndPrevCapture);
    }
    m_hwndPrevCapture = nullptr;
    if (CKitToolbarButton* p = GetButton(m_iButtonCapture)) p->m_nStyle &= ~KIT_TBBS_PRESSED;
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    SetHotButton(-1);
  }
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnCancelMode();
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

// ---- The hot button ----

int CKitToolBar::SetHotButton(int iHot) {
  const int iOldHot = m_iHot;
  // Asking again for the button that is hot already keeps it: the mouse moving inside one
  // button must not take its highlight away.
  if (iHot == m_iHot) return iOldHot;
  m_iHot = iHot;

  int iOpen = -1;
  CKitToolbarButton* pOpen = GetDroppedDownMenu(&iOpen);
  if (pOpen != nullptr && s_MenuHooks.pfnIsExclusive != nullptr && s_MenuHooks.pfnIsExclusive(pOpen)) return iOldHot;
  if (pOpen == nullptr && !g_bKitToolbarCustomizeMode) return iOldHot;

  if (m_iHot >= GetCount()) m_iHot = -1;
  CKitToolbarButton* pHot = GetButton(m_iHot);
  if (pOpen != nullptr && pHot != nullptr && pHot != pOpen && IsMenuButton(pHot)) {
    if (g_bKitToolbarCustomizeMode) {
      pOpen->OnCancelMode();
    } else {
      const int iSave = m_iHighlighted;
      m_iHighlighted = -1;
      pOpen->OnCancelMode();
      m_iHighlighted = iSave;
    }
    WithoutMenuAnimation([&] { pHot->OnClick(this, TRUE); });
  }
  if (m_iHot != m_iHighlighted) {
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = m_iHot;
    InvalidateButton(m_iHighlighted);
    UpdateWindow();
  }
  return iOldHot;
}

BOOL CKitToolBar::SetHotButtonByPointer(CKitToolbarButton* pButton) {
  if (IsMenuOpenExclusive()) return TRUE;
  if (pButton == nullptr) {
    m_iHot = -1;
    return TRUE;
  }
  const int i = ButtonToIndex(pButton);
  if (i < 0) return FALSE;
  if (i != m_iHot) SetHotButton(i);
  return TRUE;
}

// ---- Focus ----

void CKitToolBar::Deactivate() {
  if (m_iHighlighted >= 0 && m_iHighlighted < GetCount()) {
    const int iOld = m_iHighlighted;
    m_iHot = -1;
    m_iHighlighted = -1;
    InvalidateButton(iOld);
    UpdateWindow();
    SendIdlePrompt();
  }
  RestoreFocus();
}

// ---- Keys ----

void CKitToolBar::UpdateAccelKeys() {
  m_AccelKeys.clear();
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (IsSeparatorButton(p) || !p->m_bText) continue;
    const int iAmp = p->m_strText.Find('&');
    if (iAmp < 0 || iAmp == p->m_strText.GetLength() - 1) continue;
    const UINT nChar = (UINT)(BYTE)p->m_strText[iAmp + 1];
    m_AccelKeys[(UINT)(BYTE)::toupper((int)nChar)] = p;
  }
}

BOOL CKitToolBar::TranslateChar(UINT nChar) {
  if (!CKitKeyboardManager::IsKeyPrintable(nChar)) return FALSE;
  const UINT nUpper = CKitKeyboardManager::TranslateCharToUpper(nChar);
  auto it = m_AccelKeys.find(nUpper);
  if (it == m_AccelKeys.end()) return FALSE;
  CKitToolbarButton* pButton = it->second;
  WithoutMenuAnimation([&] {
    if (!DropDownMenu(pButton)) ProcessCommand(pButton);
  });
  return TRUE;
}

BOOL CKitToolBar::DropDownMenu(CKitToolbarButton* pButton) {
  if (!IsMenuButton(pButton) || !pButton->OnClick(this, TRUE)) return FALSE;
  if (CWnd* pMenu = s_MenuHooks.pfnGetOpenMenu != nullptr ? s_MenuHooks.pfnGetOpenMenu(pButton) : nullptr)
    pMenu->SendMessage(WM_KEYDOWN, VK_HOME);
  SetHotButtonByPointer(pButton);
  return TRUE;
}

BOOL CKitToolBar::PrevMenu() { return StepMenu(-1); }
BOOL CKitToolBar::NextMenu() { return StepMenu(+1); }

BOOL CKitToolBar::StepMenu(int nStep) {
  int iOpen = -1;
  CKitToolbarButton* pOpen = GetDroppedDownMenu(&iOpen);
  if (pOpen == nullptr) return FALSE;
  if (s_MenuHooks.pfnIsExclusive != nullptr && s_MenuHooks.pfnIsExclusive(pOpen)) return TRUE;
  const int nCount = GetCount();
  int iFound = -1;
  for (int n = 1; n < nCount; ++n) {
    const int i = ((iOpen + nStep * n) % nCount + nCount) % nCount;
    CKitToolbarButton* p = GetButton(i);
    if (IsMenuButton(p) && !(p->m_nStyle & KIT_TBBS_DISABLED)) {
      iFound = i;
      break;
    }
  }
  if (iFound >= 0 && iFound != iOpen) {
    WithoutMenuAnimation([&] { SetHotButton(iFound); });
    CKitToolbarButton* pNew = GetButton(iFound);
    if (CWnd* pMenu = s_MenuHooks.pfnGetOpenMenu(pNew)) pMenu->SendMessage(WM_KEYDOWN, VK_HOME);
  }
  return TRUE;
}

// ---- Help mode ----

LRESULT CALLBACK CKitToolBar::HelpMouseProc(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode != 0) return ::CallNextHookEx(s_hookHelpMouse, nCode, wParam, lParam);
  if (wParam != WM_MOUSEMOVE) return 0;
  auto* pInfo = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
  const HWND hwnd = pInfo->hwnd;
  CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
  if (hwnd != s_hwndLastHelpBar && s_hwndLastHelpBar != nullptr && ::IsWindow(s_hwndLastHelpBar)) {
    auto* pLast = static_cast<CKitToolBar*>(CWnd::FromHandlePermanent(s_hwndLastHelpBar));
    if (pLast != nullptr) {
      pLast->m_bTracked = FALSE;
      pLast->m_ptLastMouse = CPoint(-1, -1);
      if (pLast->m_iHighlighted >= 0) {
        const int iOld = pLast->m_iHighlighted;
        pLast->m_iHighlighted = -1;
        pLast->SetHotButton(-1);
        pLast->InvalidateButton(iOld);
        pLast->UpdateWindow();
      }
    }
  }
  if (pWnd != nullptr && AsToolBarWnd(pWnd)) {
    auto* pBar = static_cast<CKitToolBar*>(pWnd);
    CPoint pt = pInfo->pt;
    pBar->ScreenToClient(&pt);
    pBar->OnMouseMove(0, pt);
    s_hwndLastHelpBar = hwnd;
  } else {
    s_hwndLastHelpBar = nullptr;
  }
  return 0;
}

BOOL CKitToolBar::SetHelpMode(BOOL bOn) {
  if (bOn) {
    if (s_hookHelpMouse == nullptr)
      s_hookHelpMouse = ::SetWindowsHookExA(WH_MOUSE, HelpMouseProc, nullptr, ::GetCurrentThreadId());
    return s_hookHelpMouse != nullptr;
  }
  if (s_hookHelpMouse != nullptr) {
    ::UnhookWindowsHookEx(s_hookHelpMouse);
    s_hookHelpMouse = nullptr;
  }
  s_hwndLastHelpBar = nullptr;
  const CObList& all = GetAllToolbars();
  for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolBar*>(all.GetNext(pos));
    if (CWnd::FromHandlePermanent(p->GetSafeHwnd()) != nullptr) p->OnCancelMode();
  }
  return TRUE;
}
