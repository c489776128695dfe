// CKitBaseTabWnd: window messages, mouse clicks on the strip, renaming in place, detaching and
// the drop target.
#include <cstdlib>

#include "platform/app/frame.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbasetabwnd.h"

// ---- Messages -----------------------------------------------------------------------------------

LRESULT CKitBaseTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: while the mouse is captured, a point left of or above the
  // client area is negative, so a low word of 0xFFFB must read as -5 and not 65531.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  switch (message) {
    case WM_CREATE: {
      // The base class handles creation first, and its -1 ends creation before OnCreate registers
      // the drop target.
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      if (lResult == -1) return -1;
      return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    // Unlike the cases that return, this one goes on to the base class, after the tab window has
    // let go of its own things.
    case WM_DESTROY: OnDestroy(); break;
    case WM_SYSCOLORCHANGE: OnSysColorChange(); return 0;
    // The click handlers pass the message to the base class themselves, so these cases return; a
    // break would deliver it there a second time.
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown((UINT)wParam, point); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk((UINT)wParam, point); return 0;
    case WM_CANCELMODE: OnCancelMode(); return 0;
    case WM_WINDOWPOSCHANGED: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      // OnLButtonDown clears this flag before it activates a tab and reads it afterwards, to learn
      // whether the activation moved or resized the window.
      m_bWindowPosChanged = TRUE;
      return lResult;
    }
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      if (pNMH && pNMH->code == TTN_NEEDTEXT) {
        OnNeedToolTipText(pNMH);
        return 0;
      }
      break;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

int CKitBaseTabWnd::OnCreate(LPCREATESTRUCT) {
  // A dock site set before creation is kept only when the window has a parent frame.
  if (FindParentFrame(this) == nullptr) m_pDockSite = nullptr;
  m_DropTarget.Register(this);
  return 0;
}

// The rename box and the drop registration go first, while the window handle and the tab list
// still exist; CleanUp comes last.
void CKitBaseTabWnd::OnDestroy() {
  CloseInPlaceEdit();
  m_DropTarget.Revoke();
  CleanUp();
}

void CKitBaseTabWnd::OnSysColorChange() { InitAutoColors(); }

// ---- Clicks -------------------------------------------------------------------------------------

BOOL CKitBaseTabWnd::ActivateByClick(int iTab) {
  // SetActiveTab runs between two flags. m_bUserSelectedTab is TRUE only during the call, so code
  // reached from it can ask IsUserActivation. m_bSetActiveTabFired starts FALSE; if it is set by
  // the time the call succeeds, the change counts as announced and is not announced again here.
  m_iPrevActiveTab = m_iActiveTab;
  m_bSetActiveTabFired = FALSE;
  m_bUserSelectedTab = TRUE;
  const BOOL bDone = SetActiveTab(iTab);
  m_bUserSelectedTab = FALSE;
  if (!bDone) {
    m_bSetActiveTabFired = TRUE;
    return FALSE;
  }
  if (!m_bSetActiveTabFired) NotifyActiveTabChanged(m_iActiveTab);
  return TRUE;
}

void CKitBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bWindowPosChanged = FALSE;
  CWnd::WindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  // The close button is tested before the tabs, so a press on it never selects or drags a tab. The
  // press is only recorded; OnLButtonUp decides whether to close.
  if (!m_rectCloseButton.IsRectEmpty() && m_rectCloseButton.PtInRect(point)) {
    m_bTabCloseButtonPressed = TRUE;
    InvalidateRect(m_rectCloseButton);
    UpdateWindow();
    return;
  }
  m_iPressed = GetTabFromPoint(point);
  if (m_iPressed != -1) {
    const int iTabBefore = m_iPressed;
    if (m_bActivateOnBtnUp) {
      // With activation on button-up, the press only remembers the tab, in both m_iPressed and
      // m_iTabToActivate; OnLButtonUp compares the two. No drag starts on this path.
      m_iTabToActivate = m_iPressed;
    } else {
      if (m_iPressed != m_iActiveTab) {
        if (!ActivateByClick(m_iPressed)) {
          m_bWindowPosChanged = FALSE;
          return;
        }
      } else if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) {
        pWnd->SetFocus();
      }
      // Activation can lay the strip out anew, so the point is tested again. A drag starts only if
      // the same tab is still under the pointer and the window did not move; otherwise the user
      // would drag a tab they did not press.
      const int iNow = GetTabFromPoint(point);
      m_iPressed = -1;
      if (CWnd::GetCapture() == this) ReleaseCapture();
      if (iNow == iTabBefore && !m_bWindowPosChanged && IsValidTab(m_iActiveTab)) {
        m_bTrackSelectedTab = TRUE;
        SetCapture();
        ::GetCursorPos(&m_ptStartDrag);
        // This is the index where the drag begins. OnLButtonUp compares it with the active index
        // to see whether the tab has moved.
        m_iTabBeforeDrag = m_iActiveTab;
        CRect rectTab = m_arTabs[m_iActiveTab]->m_rect;
        ClientToScreen(rectTab);
        // Both values are in screen coordinates: a pointer at x 540 on a tab whose left edge is at
        // 500 gives an offset of 40.
        m_nTabMouseOffset = m_ptStartDrag.x - rectTab.left;
      }
    }
    // Only activation on button-up arrives here with a pressed tab, since the other path has set
    // m_iPressed back to -1.
    if (m_iPressed != -1 && m_iPressed != m_iActiveTab) InvalidateTab(m_iPressed);
  }
  m_bWindowPosChanged = FALSE;
}

void CKitBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bTabCloseButtonPressed) {
    m_bTabCloseButtonPressed = FALSE;
    m_bTabCloseButtonHighlighted = FALSE;
    InvalidateRect(m_rectCloseButton);
    UpdateWindow();
    // Releasing outside the button cancels the close, and the rest of the button-up handling still
    // runs.
    if (m_rectCloseButton.PtInRect(point)) {
      if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->SendMessage(WM_CLOSE);
      return;
    }
  }
  // A move is reported once, on release. A tab dragged from index 1 to index 3 sends 1 in wParam
  // and 3 in lParam; after a plain click both indexes are equal and nothing is sent.
  if (m_iTabBeforeDrag != -1 && m_iTabBeforeDrag != m_iActiveTab) {
    CWnd* pParent = GetParent();
    if (pParent) {
      pParent->SendMessage(MsgMoveTab(), (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
      // A hook that is not installed counts as "no", so then only the parent hears of the move.
      const auto asks = [pParent](BOOL (*pfnIs)(CWnd*)) { return pfnIs != nullptr && pfnIs(pParent); };
      if (asks(g_KitTabWndHooks.pfnIsTabbedBar) || asks(g_KitTabWndHooks.pfnIsMDIClientArea)) {
        if (CWnd* pFrame = pParent->GetParentFrame())
          pFrame->SendMessage(MsgMoveTab(), (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
      }
    }
  }
  m_iTabBeforeDrag = -1;
  if (m_bTrackSelectedTab) {
    m_bTrackSelectedTab = FALSE;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    if (!m_bActivateOnBtnUp) {
      m_iPressed = -1;
      m_iTabToActivate = -1;
    }
  }
  if (m_bActivateOnBtnUp) {
    const int iPressed = m_iPressed, iRemembered = m_iTabToActivate;
    // The tab is activated only if the pressed tab still matches the one remembered at
    // button-down. A press cancelled in between has left -1 in both, which IsValidTab rejects.
    if (iPressed == iRemembered && IsValidTab(iPressed) && iPressed != m_iActiveTab) {
      m_iPrevActiveTab = m_iActiveTab;
      m_bUserSelectedTab = FALSE;
      if (!SetActiveTab(iPressed)) {
        m_iTabToActivate = -1;
        if (!HasOneNoteTabs()) m_iPressed = -1;
        if (CWnd::GetCapture() == this) ReleaseCapture();
        return;
      }
      NotifyActiveTabChanged(m_iActiveTab);
    }
    m_iTabToActivate = -1;
    if (!HasOneNoteTabs()) m_iPressed = -1;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    if (iPressed != m_iActiveTab) {
      InvalidateTab(iPressed);
      InvalidateTab(iRemembered);
    }
  }
  if (HasOneNoteTabs()) {
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    InvalidateRect(rectTop, FALSE);
    InvalidateRect(rectBottom, FALSE);
    UpdateWindow();
  }
  CWnd::WindowProc(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
}

void CKitBaseTabWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  CWnd::WindowProc(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  // Right-click activation is optional. It follows the same steps as ActivateByClick but leaves
  // m_bUserSelectedTab alone, so IsUserActivation does not report it.
  if (!m_bActivateTabOnRightClick) return;
  const int iTab = GetTabFromPoint(point);
  if (iTab == -1) return;
  if (iTab != m_iActiveTab) {
    m_iPrevActiveTab = m_iActiveTab;
    m_bSetActiveTabFired = FALSE;
    if (SetActiveTab(iTab) && !m_bSetActiveTabFired) NotifyActiveTabChanged(m_iActiveTab);
  } else if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) {
    pWnd->SetFocus();
  }
}

void CKitBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::WindowProc(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
  // While in-place editing is enabled, a double click renames the active tab or does nothing; it
  // never detaches.
  if (m_bIsInPlaceEdit) {
    const int iTab = GetTabFromPoint(point);
    if (iTab != -1 && iTab == m_iActiveTab) StartRenameTab(iTab);
    return;
  }
  // Here -1 stands for the active tab, and since the method is not 1, DetachTab skips its drag
  // distance test.
  if (FindTargetWnd(point) == nullptr) DetachTab(2, -1, FALSE);
}

void CKitBaseTabWnd::OnCancelMode() {
  CWnd::WindowProc(WM_CANCELMODE, 0, 0);
  if (m_bTabCloseButtonPressed || m_bTabCloseButtonHighlighted) {
    m_bTabCloseButtonPressed = m_bTabCloseButtonHighlighted = FALSE;
    InvalidateRect(m_rectCloseButton);
  }
  if (m_iPressed != -1) {
    // The index is copied because the tab must be repainted after m_iPressed is cleared, so that
    // it no longer draws as pressed.
    const int iTab = m_iPressed;
    m_iPressed = -1;
    m_iTabToActivate = -1;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    InvalidateTab(iTab);
  }
  CloseInPlaceEdit();
  if (m_bTrackSelectedTab) {
    m_bTrackSelectedTab = FALSE;
    if (CWnd::GetCapture() == this) ReleaseCapture();
  }
}

// ---- Detaching ----------------------------------------------------------------------------------

BOOL CKitBaseTabWnd::DetachTab(int nDockMethod, int nTabNum, BOOL bHide) {
  const int iTab = ResolveTabIndex(nTabNum);
  if (!IsValidTab(iTab) || !m_arTabs[iTab]->m_bIsDetachable) return FALSE;
  if (nDockMethod == 1) {
    // The drag thresholds are read once and kept for the life of the process.
    static const int cxDrag = ::GetSystemMetrics(SM_CXDRAG), cyDrag = ::GetSystemMetrics(SM_CYDRAG);
    CPoint pt;
    ::GetCursorPos(&pt);
    // The pointer must reach the threshold on at least one axis. With thresholds of 4 and a start
    // at (100, 100), (103, 102) is refused and (105, 100) goes on.
    if (abs(pt.x - m_ptStartDrag.x) < cxDrag && abs(pt.y - m_ptStartDrag.y) < cyDrag) return FALSE;
  }
  if (g_KitTabWndHooks.pfnDetachTab == nullptr) return FALSE;
  const BOOL bDone = g_KitTabWndHooks.pfnDetachTab(this, nDockMethod, iTab, bHide);
  // Tracking ends only when the tab really floated; after a failed attempt the drag within the
  // strip continues.
  if (bDone) m_bTrackSelectedTab = FALSE;
  return bDone;
}

// ---- Renaming in place --------------------------------------------------------------------------

BOOL CKitBaseTabWnd::StartRenameTab(int iTab) {
  // These checks come before the old box is closed, so a request that fails them leaves a rename
  // in progress untouched. A tab with an empty rectangle has no room for the box.
  if (!m_bIsInPlaceEdit || !IsValidTab(iTab) || m_arTabs[iTab]->m_rect.IsRectEmpty()) return FALSE;
  CloseInPlaceEdit();
  CRect rectEdit = m_arTabs[iTab]->m_rect;
  AdjustTabTextRect(rectEdit);
  m_pInPlaceEdit = new CEdit;
  if (!m_pInPlaceEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rectEdit, this, 1)) {
    delete m_pInPlaceEdit;
    m_pInPlaceEdit = nullptr;
    return FALSE;
  }
  m_pInPlaceEdit->SetWindowText(m_arTabs[iTab]->m_strText);
  m_pInPlaceEdit->SetFont(&g_KitGlobalData.fontRegular);
  m_pInPlaceEdit->SetSel(0, -1);
  m_pInPlaceEdit->SetFocus();
  m_iEditedTab = iTab;
  // The capture brings clicks outside the box to this window, where PreTranslateMessage forwards
  // them or closes the box. CloseInPlaceEdit releases it.
  SetCapture();
  return TRUE;
}

void CKitBaseTabWnd::CloseInPlaceEdit() {
  if (m_pInPlaceEdit == nullptr) return;
  CEdit* pEdit = m_pInPlaceEdit;
  // The member is cleared before the window is destroyed, because destroying a focused edit box
  // sends messages; a nested call then finds null and returns instead of deleting the box twice.
  m_pInPlaceEdit = nullptr;
  if (pEdit->GetSafeHwnd()) pEdit->DestroyWindow();
  delete pEdit;
  m_iEditedTab = -1;
  if (CWnd::GetCapture() == this) ReleaseCapture();
}

// A new name must be non-empty, then accepted by OnRenameTab, which may also alter it, and then by
// the parent, where any non-zero answer refuses. The box stays open either way; closing it is the
// caller's job.
BOOL CKitBaseTabWnd::RenameTab() {
  if (m_pInPlaceEdit == nullptr || !IsValidTab(m_iEditedTab)) return FALSE;
  CString strName;
  m_pInPlaceEdit->GetWindowText(strName);
  if (strName.IsEmpty() || !OnRenameTab(m_iEditedTab, strName)) return FALSE;
  if (CWnd* pParent = GetParent()) {
    if (pParent->SendMessage(MsgRenameTab(), (WPARAM)m_iEditedTab, (LPARAM)(LPCSTR)strName) != 0) return FALSE;
  }
  return SetTabLabel(m_iEditedTab, strName);
}

BOOL CKitBaseTabWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_pInPlaceEdit != nullptr && m_pInPlaceEdit->GetSafeHwnd()) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
      if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // A refused name beeps and keeps the box open, so the user can correct the text.
        if (!RenameTab())
          ::MessageBeep((UINT)-1);
        else
          CloseInPlaceEdit();
        return TRUE;
      }
      if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        CloseInPlaceEdit();
        return TRUE;
      }
      // Other keys skip the base class's handling here and go on to normal dispatch, which takes
      // them to the box.
      return FALSE;
    }
    if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) {
      CPoint pt;
      ::GetCursorPos(&pt);
      CRect rectEdit;
      // With the capture set, mouse messages carry this window's coordinates, so the cursor
      // position is used instead and converted to the box's own before forwarding.
      m_pInPlaceEdit->GetWindowRect(rectEdit);
      if (rectEdit.PtInRect(pt)) {
        m_pInPlaceEdit->ScreenToClient(&pt);
        m_pInPlaceEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
        return TRUE;
      }
      // Outside the box, a mere move changes nothing, while any other mouse message drops the edit
      // without renaming. The message is consumed, so the click that closes the box does not also
      // press a tab.
      if (pMsg->message != WM_MOUSEMOVE) CloseInPlaceEdit();
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- Drop target --------------------------------------------------------------------------------

BOOL CKitTabDropTarget::Register(CKitBaseTabWnd* pOwner) {
  m_pOwner = pOwner;
  return COleDropTarget::Register(pOwner);
}

// Outside customize mode, or with no hook installed, no drag counts as a toolbar button and the
// strip only switches tabs.
BOOL CKitTabDropTarget::IsToolbarButtonDrag(COleDataObject* pDataObject) const {
  return g_bKitToolbarCustomizeMode && g_KitTabWndHooks.pfnHasToolbarButton &&
         g_KitTabWndHooks.pfnHasToolbarButton(pDataObject);
}

DROPEFFECT CKitTabDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (m_pOwner == nullptr) return DROPEFFECT_NONE;
  if (IsToolbarButtonDrag(pDataObject)) return m_pOwner->OnTabDragEnter(pDataObject, dwKeyState, point);
  // Other drags are treated on entry as a move, so a tab entered directly is switched to at once.
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CKitTabDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (m_pOwner == nullptr) return DROPEFFECT_NONE;
  if (IsToolbarButtonDrag(pDataObject)) return m_pOwner->OnTabDragOver(pDataObject, dwKeyState, point);
  // Anything else dragged over a tab switches to it; nothing is dropped on the strip.
  const int iTab = m_pOwner->GetTabFromPoint(point);
  // Drag-over calls repeat while the pointer rests, so the active tab is skipped to avoid
  // activating and announcing it again and again.
  if (iTab != -1 && iTab != m_pOwner->GetActiveTabIndex()) {
    if (m_pOwner->SetActiveTab(iTab)) m_pOwner->NotifyActiveTabChanged(iTab);
  }
  return DROPEFFECT_NONE;
}

DROPEFFECT CKitTabDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                       CPoint point) {
  if (m_pOwner == nullptr || !IsToolbarButtonDrag(pDataObject)) return DROPEFFECT_NONE;
  return m_pOwner->OnTabDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CKitTabDropTarget::OnDragLeave(CWnd*) {
  // No data object comes with this call, so only the mode can be tested: in customize mode the
  // owner is told of any drag that leaves, even one it was not told had entered.
  if (m_pOwner && g_bKitToolbarCustomizeMode) m_pOwner->OnTabDragLeave();
}
