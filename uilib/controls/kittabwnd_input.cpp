// CKitTabWnd: window messages, mouse, keyboard, the resize edge, the splitter of the shared
// scroll bar, tooltips and the toolbar-button drag of customization.
#include <cstdlib>

#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kittabwnd.h"

// Dispatches the tab window's messages and runs its mouse drags, leaving to the base class what it
// does not finish itself. A drag of the splitter or the resize edge starts in OnLButtonDown, which
// takes the mouse capture, continues in OnMouseMove and ends in OnLButtonUp or OnCancelMode.
// Between these calls its state lives in m_bTrackSplitter or m_resizeTracker, while
// m_bTrackSelectedTab marks a tab drag. A splitter drag lays out the window as it goes, but a
// resize drag only draws a tracker and hands the final rectangle to the parent. Sizing, keyboard
// tab switching and tooltip rebuilding also end in a new layout or a new active tab.
LRESULT CKitTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (message == MsgUpdateToolTips()) {
    OnUpdateToolTips((UINT)wParam);
    return 0;
  }
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: {
      // TRUE reports the background as erased, so with visible tabs nothing is filled here and
      // painting has to cover the whole client area.
      if (m_bNoEraseBkgnd || GetVisibleTabsNum() > 0) return TRUE;
      CRect rect;
      GetClientRect(rect);
      ::FillRect((HDC)wParam, rect, (HBRUSH)g_KitGlobalData.brushBtnFace.GetSafeHandle());
      return TRUE;
    }
    case WM_SIZE: {
      LRESULT lResult = CKitBaseTabWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return lResult;
    }
    case WM_SETFOCUS:
      if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->SetFocus();
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      break;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, point); return 0;
    case WM_HSCROLL: {
      // lParam is zero when the message comes from a window's own standard scroll bar, and a
      // control handle otherwise.
      CWnd* pBar = lParam ? CWnd::FromHandle((HWND)lParam) : nullptr;
      OnHScroll(LOWORD(wParam), HIWORD(wParam), static_cast<CScrollBar*>(pBar));
      return 0;
    }
    case WM_SETTINGCHANGE:
      if (m_bFlat) {
        RecalcTabsHeight();
        RecalcLayout();
        SyncSharedScrollBar();
      }
      break;
    case WM_WINDOWPOSCHANGING:
      // Editing the WINDOWPOS in place changes the pending move itself, which keeps a tab group of
      // the MDI client at the bottom of the z-order.
      if (GetMDIClientParent()) reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
      break;
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      if (pNMH && pNMH->code == TTN_SHOW) {
        for (CToolTipCtrl* pTip : {m_pToolTip, m_pToolTipClose})
          if (pTip && pTip->GetSafeHwnd())
            pTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
      }
      break;
    }
    default: break;
  }
  return CKitBaseTabWnd::WindowProc(message, wParam, lParam);
}

void CKitTabWnd::OnSysColorChange() {
  CKitBaseTabWnd::OnSysColorChange();
  // The brush follows the system colours only while m_clrActiveTabFg is -1. The old GDI object has
  // to go first, because a CBrush must be empty before it can take a new handle.
  if (m_bFlat && m_clrActiveTabFg == (COLORREF)-1) {
    m_brActiveTab.DeleteObject();
    m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
    Invalidate();
  }
}

void CKitTabWnd::OnSize() {
  if (m_bSharedScroll) {
    CRect rect;
    GetClientRect(rect);
    // Half of the free width goes to the scroll bar if that exceeds the minimum, else all of it,
    // else none. With 17-pixel scroll metrics and a border of 1, a 400-pixel client leaves 330 and
    // gives 165; 130 leaves 60 and gives 60, as 30 is not above 34; 100 leaves 30 and gives 0.
    const int nAvailable = rect.Width() - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * GetBorderWidth();
    const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    m_nHorzScrollWidth = nAvailable / 2 > nMin ? nAvailable / 2 : (nAvailable > nMin ? nAvailable : 0);
  }
  if (IsSlanted()) {
    m_nTabsHorzOffset = 0;
    m_nFirstVisibleTab = 0;
    // Redraw is off so that the layout before EnsureVisible never shows on screen. Turning it on
    // again paints nothing by itself, hence the explicit RedrawWindow.
    SetRedraw(FALSE);
    RecalcLayout();
    EnsureVisible(m_iActiveTab);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  } else {
    RecalcLayout();
  }
  SyncSharedScrollBar();
}

BOOL CKitTabWnd::OnSetCursor() {
  // WM_SETCURSOR carries no coordinates, so the position is read from the system. A FALSE result
  // lets WindowProc pass the message on to the base.
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  if (m_bFlat && m_rectTabSplitter.PtInRect(point) && g_KitGlobalData.cursorSplitHorz) {
    ::SetCursor(g_KitGlobalData.cursorSplitHorz);
    return TRUE;
  }
  if (m_ResizeMode != RESIZE_NO && m_rectResize.PtInRect(point)) {
    HCURSOR hCursor = m_ResizeMode == RESIZE_VERT ? g_KitGlobalData.cursorSplitHorz : g_KitGlobalData.cursorSplitVert;
    if (hCursor) {
      ::SetCursor(hCursor);
      return TRUE;
    }
  }
  return FALSE;
}

void CKitTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_rectTabSplitter.PtInRect(point)) {
    m_bTrackSplitter = TRUE;
    SetCapture();
    return;
  }
  if (m_ResizeMode != RESIZE_NO && m_rectResize.PtInRect(point)) {
    CRect rectBounds;
    CWnd* pParent = GetParent();
    // The parent fills rectBounds through the pointer before SendMessage returns. A zero answer or
    // empty bounds means no drag starts, yet the click is still consumed.
    const LRESULT lAnswer = pParent ? pParent->SendMessage(MsgGetDragBounds(), (WPARAM)this, (LPARAM)&rectBounds) : 0;
    if (lAnswer != 0 && !rectBounds.IsRectEmpty()) {
      CRect rectEdge = m_rectResize;
      ClientToScreen(rectEdge);
      m_resizeTracker.Begin(m_ResizeMode == RESIZE_VERT, rectEdge, rectBounds);
      SetCapture();
      DrawResizeTracker(m_resizeTracker.GetTrackerRect(), CRect());
    }
    return;
  }
  // Compared before the base handler runs, while m_iActiveTab is still the tab that was active
  // before this click.
  if (GetMDIClientParent() && GetTabFromPoint(point) == m_iActiveTab && m_iActiveTab != -1)
    ActivateMDIChildOfTab(m_iActiveTab);
  CKitBaseTabWnd::OnLButtonDown(nFlags, point);
  // When the base has not left a tab drag in progress, the click is passed to the window under the
  // point, in that window's own client coordinates.
  if (!m_bTrackSelectedTab) {
    if (CWnd* pTarget = FindTargetWnd(point)) {
      CPoint pt = point;
      MapWindowPoints(pTarget, &pt, 1);
      pTarget->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
    }
  }
}

void CKitTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_resizeTracker.IsTracking()) {
    // The tracker was started with a screen rectangle, so it must be moved with screen points.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const CRect rectOld = m_resizeTracker.MoveTo(ptScreen);
    DrawResizeTracker(m_resizeTracker.GetTrackerRect(), rectOld);
    return;
  }
  if (m_bTrackSplitter) {
    const int nOldLeft = m_rectTabSplitter.left;
    const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    // The width is the distance from the pointer to the bar's right end. With that end at 400, a
    // pointer at 250 gives 150; at 390 it gives 10, raised to the minimum of 34 if SM_CXHSCROLL is
    // 17. The minimum is applied last, so it wins over the upper limit in a narrow strip.
    int nWidth = std::min((int)(m_nScrollBarRight - m_rectTabsArea.left - kSplitterWidth), m_nScrollBarRight - point.x);
    m_nHorzScrollWidth = std::max(nWidth, nMin);
    RecalcLayout();
    // Moving right uncovers part of the strip. From 200 to 260, the area from 180 to 260 is
    // repainted.
    if (m_rectTabSplitter.left > nOldLeft) {
      CRect rect(nOldLeft - 20, m_rectTabsArea.top, m_rectTabSplitter.left, m_rectTabsArea.bottom);
      InvalidateRect(rect);
    }
    CRect rectSplitter = m_rectTabSplitter;
    rectSplitter.InflateRect(0, GetBorderWidth());
    InvalidateRect(rectSplitter);
    AdjustTabsScroll();
    UpdateWindow();
    return;
  }
  if (CWnd* pClient = GetMDIClientParent(); pClient && m_bTrackSelectedTab && CWnd::GetCapture() == this) {
    CPoint pt;
    ::GetCursorPos(&pt);
    const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
    // Small movements are swallowed: with a threshold of 4, a move of 3 both ways does nothing,
    // while 4 in either direction is reported to the MDI client. A nonzero answer from it ends the
    // handling.
    if (abs(pt.x - m_ptStartDrag.x) < cxDrag && abs(pt.y - m_ptStartDrag.y) < cxDrag) return;
    if (pClient->SendMessage(MsgTabGroupMouseMove(), nFlags, MAKELPARAM(point.x, point.y)) != 0) return;
  }
  // Calls the base's WindowProc by name, since this class's own would route WM_MOUSEMOVE straight
  // back here.
  CKitBaseTabWnd::WindowProc(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
}

// Does nothing unless a resize is being tracked, so the callers need not check first. The dropped
// rectangle is computed before End() and tracking is over before the parent hears of it. The
// parent gets a pointer to a local, valid only during the call, and none at all on cancel.
void CKitTabWnd::EndResizeTracking(BOOL bCancelled) {
  if (!m_resizeTracker.IsTracking()) return;
  DrawResizeTracker(CRect(), m_resizeTracker.GetTrackerRect());
  CRect rectWnd;
  GetWindowRect(rectWnd);
  rectWnd = m_resizeTracker.DroppedWindowRect(rectWnd);
  m_resizeTracker.End();
  if (CWnd::GetCapture() == this) ReleaseCapture();
  if (!bCancelled)
    if (CWnd* pParent = GetParent()) pParent->SendMessage(MsgDragComplete(), (WPARAM)this, (LPARAM)&rectWnd);
}

void CKitTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_resizeTracker.IsTracking() || m_bTrackSplitter) {
    EndResizeTracking(FALSE);
    m_bTrackSplitter = FALSE;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    return;
  }
  if (CWnd* pClient = GetMDIClientParent()) {
    CPoint pt;
    ::GetCursorPos(&pt);
    const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
    if (m_bTrackSelectedTab && (abs(pt.x - m_ptStartDrag.x) > cxDrag || abs(pt.y - m_ptStartDrag.y) > cxDrag)) {
      ReleaseCapture();
      // Cleared before the base handler below runs, so the base no longer sees a tab drag. A
      // release inside the tabs area sends the client no move message.
      m_bTrackSelectedTab = FALSE;
      if (!m_rectTabsArea.PtInRect(point))
        pClient->SendMessage(MsgMoveTabComplete(), (WPARAM)this, MAKELPARAM(point.x, point.y));
    } else {
      ActivateMDIChildOfTab(-1);
    }
  }
  CKitBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CKitTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A double-click on one of the strip buttons is dropped, so it reaches neither the window under
  // the point nor the base.
  for (HWND hButton : m_lstButtons) {
    CRect rect;
    ::GetWindowRect(hButton, &rect);
    ScreenToClient(rect);
    if (rect.PtInRect(point)) return;
  }
  if (CWnd* pTarget = FindTargetWnd(point)) {
    CPoint pt = point;
    MapWindowPoints(pTarget, &pt, 1);
    pTarget->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(pt.x, pt.y));
    return;
  }
  CKitBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

void CKitTabWnd::OnCancelMode() {
  // The capture is tested first, because the steps below can release it.
  if (CWnd* pClient = GetMDIClientParent(); pClient && CWnd::GetCapture() == this)
    pClient->SendMessage(MsgCancelTabMove(), 0, 0);
  CKitBaseTabWnd::OnCancelMode();
  EndResizeTracking(TRUE);
  if (m_bTrackSplitter) {
    m_bTrackSplitter = FALSE;
    if (CWnd::GetCapture() == this) ReleaseCapture();
  }
}

BOOL CKitTabWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) && m_iActiveTab != -1 &&
      (::GetKeyState(VK_CONTROL) & 0x8000)) {
    // Ctrl+Page Up / Page Down: the previous or next visible tab, round the list.
    const int nStep = pMsg->wParam == VK_NEXT ? 1 : -1;
    int iTab = m_iActiveTab;
    for (int n = 1; n < m_iTabsNum; n++) {
      // The remainder keeps the sign of a negative number in C++, so the count is added and the
      // remainder taken again. With five tabs and tab 0 active, Page Up gives -1, then 4. Hidden
      // tabs are skipped, and n stops short of the full count, so the active tab is not tried
      // again.
      const int i = ((m_iActiveTab + nStep * n) % m_iTabsNum + m_iTabsNum) % m_iTabsNum;
      if (m_arTabs[i]->m_bVisible) {
        iTab = i;
        break;
      }
    }
    if (iTab != m_iActiveTab) {
      m_bUserSelectedTab = TRUE;
      // Reset so that the check after SetActiveTab can tell whether the change was already
      // announced; the notification is sent here only if it was not.
      m_bSetActiveTabFired = FALSE;
      const BOOL bDone = SetActiveTab(iTab);
      m_bUserSelectedTab = FALSE;
      if (bDone) {
        if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->SetFocus();
        if (!m_bSetActiveTabFired) NotifyActiveTabChanged(m_iActiveTab);
      }
    }
    // The key is consumed even when there is no other visible tab to go to.
    return TRUE;
  }
  switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
      for (CToolTipCtrl* pTip : {m_pToolTip, m_pToolTipClose})
        if (pTip && pTip->GetSafeHwnd()) pTip->RelayEvent(pMsg);
      break;
    default: break;
  }
  return CKitBaseTabWnd::PreTranslateMessage(pMsg);
}

void CKitTabWnd::OnUpdateToolTips(UINT nTypes) {
  if ((nTypes & 4) == 0) return;
  // Takes the pointer by reference and leaves it null if creation fails, so users of either
  // tooltip must test it.
  auto remake = [this](CToolTipCtrl*& pTip) {
    if (pTip) {
      if (pTip->GetSafeHwnd()) pTip->DestroyWindow();
      delete pTip;
    }
    pTip = new CToolTipCtrl;
    if (!pTip->Create(this, TTS_ALWAYSTIP)) {
      delete pTip;
      pTip = nullptr;
    }
  };
  remake(m_pToolTip);
  if (m_pToolTip == nullptr) return;
  remake(m_pToolTipClose);
  if (m_pToolTipClose) m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACKA, CRect(0, 0, 0, 0), 1);
  // The new control knows no tools, so each tab has to be registered again.
  for (CKitTabInfo* pTab : m_arTabs) ResetToolTipTool(pTab);
  RecalcLayout();
}

DROPEFFECT CKitTabWnd::OnTabDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return OnTabDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CKitTabWnd::OnTabDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  CWnd* pParent = GetParent();
  // Both hooks are optional, and a missing one refuses the drop just as a negative answer does.
  if (pParent == nullptr || g_KitTabWndHooks.pfnIsTabbedToolbar == nullptr ||
      !g_KitTabWndHooks.pfnIsTabbedToolbar(pParent))
    return DROPEFFECT_NONE;
  if (g_KitTabWndHooks.pfnHasToolbarButton == nullptr || !g_KitTabWndHooks.pfnHasToolbarButton(pDataObject))
    return DROPEFFECT_NONE;
  const int iTab = GetTabFromPoint(point);
  // Hovering over another tab activates it, so the button can be dropped on a page that was not
  // showing when the drag began.
  if (iTab != -1 && iTab != m_iActiveTab) SetActiveTab(iTab);
  return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
