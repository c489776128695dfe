// CWnd members that wrap the window layer, layout helpers, and the default message handlers
// (the CWnd message map).
#include <cstdio>
#include <cstdlib>

#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/oledrag.h"
#include "platform/app/dlgtemplate.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd.h"
#include "platform/app/wnd_internal.h"

// ---- Messages -------------------------------------------------------------------------------------------------------
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // The :: prefix matters throughout these wrappers: without it the name would resolve to the CWnd
  // member itself. The call returns after the target window has handled the message, and the
  // result is that handler's.
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
// Queues the message and returns without waiting, so any pointer passed in wParam or lParam must
// still be valid when the message is finally handled. The result tells whether it was queued, not
// what the handler answered.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}
// For a window of the calling thread this waits like SendMessage; for a window of another thread
// it returns without waiting for the handler.
BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendNotifyMessageA(m_hWnd, message, wParam, lParam);
}
// Looks the control up by id on each call. A missing control gives 0, which a caller cannot tell
// from a control that answered 0.
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  return h ? ::SendMessageA(h, message, wParam, lParam) : 0;
}

// ---- Styles --------------------------------------------------------------------------------------------------------------
DWORD CWnd::GetStyle() const { return m_hWnd ? (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE) : 0; }
// Like GetStyle, answers 0 when no window is attached, so callers can test bits before creation.
DWORD CWnd::GetExStyle() const { return m_hWnd ? (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE) : 0; }

// Shared body of the four ModifyStyle variants; nStyleOffset picks the plain or the extended style
// word. Returns TRUE only if the computed style differs from the current one, so FALSE can mean
// that there is no window or that there was nothing to change.
static BOOL ModifyStyleImpl(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  if (!hWnd) return FALSE;
  DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, nStyleOffset);
  // Removal comes before addition, so a bit named in both ends up set. With style 0x5, dwRemove
  // 0x1 and dwAdd 0x8, the result is 0x4 | 0x8 = 0xC.
  DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
  // Leaving early also skips the SetWindowPos below, so an unchanged style causes no frame
  // recalculation or flicker, whatever nFlags asks for.
  if (dwStyle == dwNewStyle) return FALSE;
  ::SetWindowLongA(hWnd, nStyleOffset, (LONG)dwNewStyle);
  // The system caches frame data, so a style bit that alters the border or caption shows only
  // after a SetWindowPos with SWP_FRAMECHANGED, which the caller passes in nFlags. The fixed flags
  // keep size, position, z-order and activation as they are, which is why the zero coordinates do
  // no harm.
  if (nFlags != 0) ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleImpl(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleImpl(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleImpl(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleImpl(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---- Text and font -------------------------------------------------------------------------------------------------------
void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
// nMaxCount includes the terminating zero, while the returned length does not; longer text is cut.
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}
// Sizes the string from the reported length, lets the window write straight into its buffer, then
// fixes the length to what was really copied.
void CWnd::GetWindowText(CString& rString) const {
  int nLen = ::GetWindowTextLengthA(m_hWnd);
  LPSTR p = rString.GetBufferSetLength(nLen);
  // The count passed includes the terminator: for "Open", nLen is 4, 5 is passed and 4 comes back.
  // An empty text skips the call.
  int n = nLen > 0 ? ::GetWindowTextA(m_hWnd, p, nLen + 1) : 0;
  // GetWindowTextLength may report more than the text holds, so the string is cut to the copied
  // count; otherwise it could keep stray characters at its end.
  rString.ReleaseBuffer(n < 0 ? 0 : n);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
// A null pFont makes the control draw with the system font. The window uses the font without
// owning it, so the font has to outlive its use by the window.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}
// A null result means that the window uses the system font, not that the call failed.
CFont* CWnd::GetFont() const {
  HFONT h = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
  return h ? CFont::FromHandle(h) : nullptr;
}

// ---- Geometry ---------------------------------------------------------------------------------------------------------------
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
// Turns edges into a position and size: {10, 20, 110, 70} becomes x 10, y 20, width 100, height
// 50.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
// A null pWndInsertAfter equals HWND_TOP, so a caller that wants the z-order left alone must pass
// SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}
// The result is the earlier state, nonzero if the window was visible before the call; it does not
// report success.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// A RECT has the layout of two POINTs, top-left then bottom-right, so the corners are converted
// one after the other in place.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
  ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
  ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}
// A null pwndTo stands for the desktop, so the points come out in screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, (LPPOINT)lpRect, 2);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
// The length field must be set before the call, as the system checks it; callers need not fill it
// in.
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
  lpwndpl->length = sizeof(WINDOWPLACEMENT);
  return ::GetWindowPlacement(m_hWnd, lpwndpl);
}
// Works on a copy because the caller's structure is const and its length field may not be set.
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
  WINDOWPLACEMENT wp = *lpwndpl;
  wp.length = sizeof(WINDOWPLACEMENT);
  return ::SetWindowPlacement(m_hWnd, &wp);
}
// After a successful call the system owns hRgn: the caller must neither use nor delete it any
// more.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
// Copies the window region into hRgn, which must already be a valid region handle.
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// Returns nonzero if the window was disabled before the call, which lets a caller restore the
// earlier state.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::ShowOwnedPopups(BOOL bShow) { return ::ShowOwnedPopups(m_hWnd, bShow); }

// Grows a client rectangle in place to the window rectangle that the current styles need. The menu
// argument is FALSE, so no room is added for a menu bar.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  DWORD dwExStyle = GetExStyle();
  // adjustBorder leaves the sunken client edge out of the sum, so the rectangle grows only by what
  // the other styles need.
  if (nAdjustType == adjustBorder) dwExStyle &= ~(DWORD)WS_EX_CLIENTEDGE;
  ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
  if (nAdjustType == adjustOutside) {
    // Room for the scroll bars the window shows.
    DWORD dwStyle = GetStyle();
    // AdjustWindowRectEx ignores scroll bars, so they are added here. With bars 16 pixels thick, a
    // vertical bar moves right from 200 to 216 and a horizontal one moves bottom from 100 to 116.
    if (dwStyle & WS_VSCROLL) lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
    if (dwStyle & WS_HSCROLL) lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
  }
}

// Centres the window on an alternate owner, its owner or its parent, then pushes it back inside
// the permitted area. Child windows are computed in the parent's client coordinates, others in
// screen coordinates, because SetWindowPos expects exactly these.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  DWORD dwStyle = GetStyle();
  HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
  if (!pAlternateOwner) {
    // GetParent is used for a child; other windows ask for GW_OWNER, which yields null when they
    // are unowned.
    hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndCenter) {
      // The owner may name another window to centre on.
      HWND hWndTemp = (HWND)::SendMessageA(hWndCenter, WM_QUERYCENTERWND, 0, 0);
      // A zero answer, also what a window gives that does not know the message, keeps the owner or
      // parent as the centre.
      if (hWndTemp) hWndCenter = hWndTemp;
    }
  }
  RECT rcDlg;
  GetWindowRect(&rcDlg);
  RECT rcArea, rcCenter;
  if (!(dwStyle & WS_CHILD)) {
    // Not against a hidden or minimised window: then the work area.
    if (hWndCenter) {
      // The style is read directly from the handle, so no CWnd object is needed for the owner.
      DWORD dwAlt = (DWORD)::GetWindowLongA(hWndCenter, GWL_STYLE);
      if (!(dwAlt & WS_VISIBLE) || (dwAlt & WS_MINIMIZE)) hWndCenter = nullptr;
    }
    MONITORINFO mi{};
    // GetMonitorInfo fails unless cbSize is set first.
    mi.cbSize = sizeof mi;
    if (!hWndCenter) {
      // With nothing usable to centre on, the work area of the main window's monitor serves as
      // both centre and limit. Without a main window, MONITOR_DEFAULTTOPRIMARY turns the null
      // handle into the primary monitor.
      CWnd* pMain = AfxGetMainWnd();
      ::GetMonitorInfoA(::MonitorFromWindow(pMain ? pMain->m_hWnd : nullptr, MONITOR_DEFAULTTOPRIMARY), &mi);
      rcCenter = mi.rcWork;
      rcArea = mi.rcWork;
    } else {
      ::GetWindowRect(hWndCenter, &rcCenter);
      ::GetMonitorInfoA(::MonitorFromWindow(hWndCenter, MONITOR_DEFAULTTONEAREST), &mi);
      // The limit is the work area of the monitor nearest the owner, so the window stays on the
      // owner's screen and clear of the taskbar.
      rcArea = mi.rcWork;
    }
  } else {
    // A child is kept within its real parent even when an alternate owner supplies the centre; the
    // centre rectangle is therefore mapped into the parent's coordinates.
    HWND hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &rcArea);
    if (!hWndCenter) hWndCenter = hWndParent;
    ::GetClientRect(hWndCenter, &rcCenter);
    ::MapWindowPoints(hWndCenter, hWndParent, (POINT*)&rcCenter, 2);
  }
  int cx = rcDlg.right - rcDlg.left, cy = rcDlg.bottom - rcDlg.top;
  // With a centre spanning 0 to 800 and a width of 300, xLeft is 400 - 150 = 250.
  int xLeft = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
  int yTop = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
  // Keep the window inside the area.
  if (xLeft + cx > rcArea.right) xLeft = rcArea.right - cx;
  // The left and top checks come after the right and bottom ones so that they win when the window
  // is larger than the area. For a width of 1000 in an area from 0 to 800, the right check gives
  // -200 and this one brings it back to 0, which keeps the caption's start reachable.
  if (xLeft < rcArea.left) xLeft = rcArea.left;
  if (yTop + cy > rcArea.bottom) yTop = rcArea.bottom - cy;
  if (yTop < rcArea.top) yTop = rcArea.top;
  // SWP_NOSIZE makes the system ignore the -1 sizes, and SWP_NOZORDER the null insert-after
  // window.
  SetWindowPos(nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves a child to lpRect, given in its parent's client coordinates. Without a layout it moves at
// once; with one the move joins the batch that RepositionBars ends.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
  // A layout without a batch handle is either a pure query or a batch that has already failed; in
  // both cases nothing may be moved.
  if (lpLayout && !lpLayout->hDWP) return;
  HWND hWndParent = ::GetParent(hWnd);
  RECT rectOld;
  ::GetWindowRect(hWnd, &rectOld);
  ::ScreenToClient(hWndParent, (LPPOINT)&rectOld);
  ::ScreenToClient(hWndParent, ((LPPOINT)&rectOld) + 1);
  // The old rectangle was converted to parent coordinates above so that it can be compared here;
  // an unchanged window is skipped and does not repaint.
  if (::EqualRect(&rectOld, lpRect)) return;
  int cx = lpRect->right - lpRect->left, cy = lpRect->bottom - lpRect->top;
  if (!lpLayout)
    ::MoveWindow(hWnd, lpRect->left, lpRect->top, cx, cy, TRUE);
  else
    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, cx, cy,
                                      SWP_NOACTIVATE | SWP_NOZORDER);
}

// Lays out the children of a frame: those with ids from nIDFirst to nIDLast each cut their share
// from layout.rect, and the child nIDLeftOver gets what remains. Moves are collected in one
// deferred batch so that the windows change place together.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = bStretch;
  if (lpRectClient)
    layout.rect = *lpRectClient;
  else
    GetClientRect(&layout.rect);
  // reposNoPosLeftOver is a flag combined with the mode; it is masked out so that the mode can be
  // compared by value.
  UINT nMode = nFlags & ~(UINT)reposNoPosLeftOver;
  // A query opens no batch, and the null handle tells the message handlers to compute only. The 8
  // is just a starting size, since the batch grows when more windows are added.
  layout.hDWP = nMode != reposQuery ? ::BeginDeferWindowPos(8) : nullptr;
  HWND hWndLeftOver = nullptr;
  // Each bar takes its side of the remaining space (in z-order).
  std::vector<HWND> children;
  // The handles are collected first because handlers of WM_SIZEPARENT may change the z-order,
  // which would upset a walk along the sibling chain.
  for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) children.push_back(h);
  for (HWND hWndChild : children) {
    // The id becomes unsigned to match the range parameters, so a negative id compares as a large
    // number.
    UINT nIDC = (UINT)AfxGetDlgCtrlID(hWndChild);
    // Looks only among the objects tied to windows, so a child with no CWnd of its own is not
    // asked to take space and no temporary wrapper is made. The leftover child is matched by id
    // before the range test and therefore never receives WM_SIZEPARENT, even if its id lies in the
    // range.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (nIDC == nIDLeftOver)
      hWndLeftOver = hWndChild;
    else if (nIDC >= nIDFirst && nIDC <= nIDLast && pWnd)
      ::SendMessageA(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
  }
  // A query hands back its answer and leaves without moving the leftover child; there is no batch
  // to end.
  if (nMode == reposQuery) {
    if (lpRectParam) {
      if (bStretch) {
        *lpRectParam = layout.rect;
      } else {
        // Without stretching, the answer is a size, not a place: the rectangle starts at 0,0 and
        // its right and bottom carry the total extent gathered in sizeTotal.
        lpRectParam->left = lpRectParam->top = 0;
        lpRectParam->right = layout.sizeTotal.cx;
        lpRectParam->bottom = layout.sizeTotal.cy;
      }
    }
    return;
  }
  if (nIDLeftOver != 0 && hWndLeftOver) {
    // In this mode lpRectParam holds four margins rather than a rectangle. Margins of 5 on each
    // side turn {0, 0, 400, 300} into {5, 5, 395, 295}.
    if (nMode == reposExtra && lpRectParam) {
      layout.rect.left += lpRectParam->left;
      layout.rect.top += lpRectParam->top;
      layout.rect.right -= lpRectParam->right;
      layout.rect.bottom -= lpRectParam->bottom;
    }
    if (!(nFlags & reposNoPosLeftOver)) {
      // layout.rect is the space for the leftover child's client area; this call lets the child
      // grow it by its own borders. FromHandle is used because the child may have no permanent
      // object.
      FromHandle(hWndLeftOver)->CalcWindowRect(&layout.rect);
      AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
  }
  // The batch handle is replaced by each deferred move and becomes null if one fails, so it is
  // tested again before the collected moves are carried out.
  if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

// ---- Relations ---------------------------------------------------------------------------------------------------------------------
CWnd* CWnd::GetParent() const { return m_hWnd ? FromHandle(::GetParent(m_hWnd)) : nullptr; }
// Returns the former parent. A null argument makes the desktop the new parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}
// FromHandle may return a temporary wrapper that is freed at idle, here and in the other lookups
// below. Use the pointer at once; keep the HWND if the window is needed later.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// Gives the bare handle without creating a wrapper; *phWnd is null when there is no such control.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
// The point is in client coordinates. Hidden and disabled children count too, and a point inside
// the client area but on no child yields this window itself.
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
  return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}
// Takes screen coordinates, unlike ChildWindowFromPoint, and passes over hidden and disabled
// windows.
CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
// Searches top-level windows; a null class or title matches any.
CWnd* PASCAL CWnd::FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
  return FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
}
// True for descendants at any depth, not just direct children; a null pWnd gives FALSE.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return ::SetDlgCtrlID(m_hWnd, nID); }

// ---- Timers, capture, focus ----------------------------------------------------------------------------------------------------------
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  // With a null lpfnTimer the ticks arrive as WM_TIMER messages. Setting an id already in use on
  // this window replaces that timer.
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
// Returns the window that held the capture before, not this one; SetFocus and SetActiveWindow
// likewise return the former holder.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
// The foreground window can belong to another program, unlike the results of GetFocus and
// GetActiveWindow, which concern the calling thread.
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

// ---- Caret ------------------------------------------------------------------------------------------------------------------------------
void CWnd::CreateCaret(CBitmap* pBitmap) {
  ::CreateCaret(m_hWnd, pBitmap ? (HBITMAP)pBitmap->GetSafeHandle() : nullptr, 0, 0);
}
void CWnd::CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight); }
// The bitmap value 1 is not a real handle: CreateCaret defines it as a request for a grey caret.
void CWnd::CreateGrayCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, (HBITMAP)1, nWidth, nHeight); }
void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }
// Hiding is cumulative: after two HideCaret calls it takes two ShowCaret calls before the caret is
// seen again.
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void PASCAL CWnd::SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }
CPoint PASCAL CWnd::GetCaretPos() {
  // Preset, so that a failed query yields the origin instead of uninitialised values.
  POINT pt{0, 0};
  ::GetCaretPos(&pt);
  return CPoint(pt);
}

// ---- Scroll bars ---------------------------------------------------------------------------------------------------------------------------
// A window may keep its scroll bars as sibling controls (GetScrollBarCtrl); then the calls
// go to that control.
static HWND ScrollTarget(const CWnd* pWnd, int& nBar) {
  // nBar is changed through the reference, because a sibling control must be addressed with
  // SB_CTL. Callers fetch the handle in a statement of its own before they pass nBar on; inside
  // one argument list the order of evaluation would not be fixed.
  if (nBar != SB_CTL) {
    if (CWnd* pBar = (CWnd*)pWnd->GetScrollBarCtrl(nBar)) {
      nBar = SB_CTL;
      return pBar->m_hWnd;
    }
  }
  return pWnd->m_hWnd;
}

// Fills in cbSize in the caller's structure, as the system rejects a wrong size. The result is
// TRUE whatever the system call returns.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  HWND h = ScrollTarget(this, nBar);
  ::SetScrollInfo(h, nBar, lpScrollInfo, bRedraw);
  return TRUE;
}
// nMask overwrites fMask in the caller's structure and decides which fields come back filled.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  HWND h = ScrollTarget(this, nBar);
  return ::GetScrollInfo(h, nBar, lpScrollInfo);
}
// Returns the previous position.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  HWND h = ScrollTarget(this, nBar);
  return ::SetScrollPos(h, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const {
  HWND h = ScrollTarget(this, nBar);
  return ::GetScrollPos(h, nBar);
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  HWND h = ScrollTarget(this, nBar);
  ::SetScrollRange(h, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  HWND h = ScrollTarget(this, nBar);
  ::GetScrollRange(h, nBar, lpMinPos, lpMaxPos);
}
// Acts on the window's own bars and does not look for a sibling control, unlike the calls through
// ScrollTarget.
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, (UINT)nSBFlags, nArrowFlags); }
// A bar that is a separate control is enabled or greyed, while one that belongs to the window is
// shown or hidden instead.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) {
  if (nBar == SB_BOTH) {
    // Each direction is resolved separately, since one may have a control and the other not.
    EnableScrollBarCtrl(SB_HORZ, bEnable);
    EnableScrollBarCtrl(SB_VERT, bEnable);
    return;
  }
  if (CWnd* pBar = (CWnd*)GetScrollBarCtrl(nBar))
    pBar->EnableWindow(bEnable);
  else
    ShowScrollBar((UINT)nBar, bEnable);
}
// Gives the highest position the user can scroll to, which is less than the range's maximum when a
// page size is set.
int CWnd::GetScrollLimit(int nBar) {
  int nMin = 0, nMax = 0;
  GetScrollRange(nBar, &nMin, &nMax);
  SCROLLINFO info{};
  // The last page must still fit in the range: for 0 to 99 with a page of 10, the limit is 99 - 9
  // = 90. With page 0, or if the query fails, the maximum stands.
  if (GetScrollInfo(nBar, &info, SIF_PAGE)) nMax -= (info.nPage > 0 ? (int)info.nPage - 1 : 0);
  return nMax;
}
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
  ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}
int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags) {
  return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                          prgnUpdate ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr, lpRectUpdate, flags);
}

// ---- Painting -------------------------------------------------------------------------------------------------------------------------------
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
// A null region means the whole client area, here and in ValidateRgn.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  ::InvalidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->GetSafeHandle() : nullptr, bErase);
}
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->GetSafeHandle() : nullptr); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr, flags);
}
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase) {
  return ::GetUpdateRgn(m_hWnd, pRgn ? (HRGN)pRgn->GetSafeHandle() : nullptr, bErase);
}
// The device context has to be given back with ReleaseDC; this also holds for GetWindowDC and
// GetDCEx.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags) {
  return CDC::FromHandle(::GetDCEx(m_hWnd, prgnClip ? (HRGN)prgnClip->GetSafeHandle() : nullptr, flags));
}
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }
// Belongs in WM_PAINT handling and must be paired with EndPaint on the same structure. It
// validates the update region, without which WM_PAINT would keep coming.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
// Only one window in the whole system can be locked at a time, so this can fail, and the lock
// should be held briefly.
BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
// Turning redraw back on does not by itself repaint what changed meanwhile; the caller normally
// follows with Invalidate.
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
void CWnd::Print(CDC* pDC, DWORD dwFlags) const {
  ::SendMessageA(m_hWnd, WM_PRINT, (WPARAM)(pDC ? pDC->m_hDC : nullptr), (LPARAM)dwFlags);
}
void CWnd::PrintClient(CDC* pDC, DWORD dwFlags) const {
  ::SendMessageA(m_hWnd, WM_PRINTCLIENT, (WPARAM)(pDC ? pDC->m_hDC : nullptr), (LPARAM)dwFlags);
}

// ---- Menus, icons, misc ------------------------------------------------------------------------------------------------------------------------
CMenu* CWnd::GetMenu() const { return MenuFromHandle(::GetMenu(m_hWnd)); }
// A null pMenu removes the menu bar. The replaced menu is not destroyed, so whoever owns it must
// do that.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
// With bRevert TRUE the system restores the standard window menu and returns no handle, so this
// form is of use only for its effect.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return MenuFromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
// Returns the icon that was set before for this size; the window does not take over or destroy
// icons set this way.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return (HICON)::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return (HICON)::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0);
}
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }
// Only records the wish in m_nFlags and returns the earlier setting, so a caller can put it back;
// EnableTrackingToolTips does the same with its own flag.
BOOL CWnd::EnableToolTips(BOOL bEnable) {
  BOOL bOld = (m_nFlags & WF_TOOLTIPS) != 0;
  if (bEnable)
    m_nFlags |= WF_TOOLTIPS;
  else
    m_nFlags &= ~WF_TOOLTIPS;
  return bOld;
}
BOOL CWnd::EnableTrackingToolTips(BOOL bEnable) {
  BOOL bOld = (m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
  if (bEnable)
    m_nFlags |= WF_TRACKINGTOOLTIPS;
  else
    m_nFlags &= ~WF_TRACKINGTOOLTIPS;
  return bOld;
}
INT_PTR CWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  (void)pTI;
  // The visible child control under the point, by id; -1 for none.
  HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
  // The call answers with this window itself when the point lies on its bare client area, which
  // counts as no hit.
  if (!hWndChild || hWndChild == m_hWnd) return -1;
  int nID = AfxGetDlgCtrlID(hWndChild);
  // An id of 0 cannot name a control here, so it is reported as no hit too.
  return nID != 0 ? nID : -1;
}
// Chooses by the application's help mode: HTML help requests are translated and go to HtmlHelp,
// and others report the failure directly.
void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->GetHelpMode() == afxHTMLHelp) {
    // The same request in the HTML help's terms: a topic by its id, else the help's contents.
    HtmlHelp(dwData, nCmd == HELP_CONTEXT ? HH_HELP_CONTEXT : HH_DISPLAY_TOPIC);
    return;
  }
  AfxReportHelpFailure();
}

// Ignores the request, so whichever topic is asked for, the user gets the same message.
void CWnd::HtmlHelp(DWORD_PTR /*dwData*/, UINT /*nCmd*/) { AfxReportHelpFailure(); }

void AfxReportHelpFailure() {
  // No help file ships with the program and no help viewer runs on this platform: asking for
  // help says so instead of doing nothing. Whatever the mouse held (a press, a menu) ends
  // first, so that the message box gets the input.
  if (HWND hCapture = ::GetCapture()) ::SendMessageA(hCapture, WM_CANCELMODE, 0, 0);
  AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_OK | MB_ICONEXCLAMATION);
}
int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  // A null caption would make the system show its own default title, so the application's name is
  // used instead.
  if (!lpszCaption) lpszCaption = AfxGetAppName();
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

// ---- Dialog items -------------------------------------------------------------------------------------------------------------------------------
int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
  return (int)::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount);
}
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Emptied before the lookup, so a missing control leaves an empty string and not the caller's
  // old text.
  rString.Empty();
  HWND h = ::GetDlgItem(m_hWnd, nID);
  if (!h) return 0;
  int nLen = ::GetWindowTextLengthA(h);
  LPSTR p = rString.GetBufferSetLength(nLen);
  // As in GetWindowText, the count includes the terminator, and ReleaseBuffer then trims the
  // string to what was copied.
  int n = nLen > 0 ? ::GetWindowTextA(h, p, nLen + 1) : 0;
  rString.ReleaseBuffer(n < 0 ? 0 : n);
  return rString.GetLength();
}
void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
// A result of 0 is ambiguous; lpTrans, when given, tells whether the text really was a number.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
// bSigned decides how the same bits are written: 0xFFFFFFFF becomes "-1" when signed and
// "4294967295" when not.
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  // The longest text, "-2147483648", takes 11 characters and a terminator, so 16 is enough.
  char buf[16];
  if (bSigned)
    snprintf(buf, sizeof buf, "%d", (int)nValue);
  else
    snprintf(buf, sizeof buf, "%u", nValue);
  ::SetDlgItemTextA(m_hWnd, nID, buf);
}
#ifndef BM_GETCHECK
#define BM_GETCHECK 0x00F0
#endif
#ifndef BM_SETCHECK
#define BM_SETCHECK 0x00F1
#endif
// Goes through SendDlgItemMessage, so an id with no control is quietly ignored.
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return (UINT)SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0); }
// Visits each id in the range, both ends included, and clears every button but the chosen one. The
// ids of a group must therefore be consecutive; if nIDCheckButton lies outside the range, the
// whole group ends up cleared.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++)
    SendDlgItemMessage(nID, BM_SETCHECK, nID == nIDCheckButton ? 1 : 0, 0);
}
// Returns the first checked id in ascending order, or 0 when none is; any nonzero state counts as
// checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
    if (IsDlgButtonChecked(nID)) return nID;
  }
  return 0;
}

// ---- Default message handlers -------------------------------------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_COMPAREITEM()
  ON_WM_DELETEITEM()
  ON_WM_CHARTOITEM()
  ON_WM_VKEYTOITEM()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_PARENTNOTIFY()
  ON_WM_NCDESTROY()
  ON_MESSAGE(WM_QUERYAFXWNDPROC, &CWnd::OnQueryAfxWndProc)
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// Returning FALSE from WM_NCCREATE makes the creation of the window fail, so the default result
// must be passed on.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }

void CWnd::OnNcDestroy() {
  // The main window going away ends the application's message loop.
  if (CWinApp* pApp = AfxGetApp()) {
    // The quit message is posted, not acted on here, so the rest of this clean-up still runs
    // before the message loop ends. Clearing the pointer keeps the application from using a window
    // that is gone.
    if (pApp->m_pMainWnd == this) {
      AfxPostQuitMessage(0);
      pApp->m_pMainWnd = nullptr;
    }
    if (pApp->m_pActiveWnd == this) pApp->m_pActiveWnd = nullptr;
  }
  // Give the message to the original procedure, put it back, and let go of the handle.
  WNDPROC pfnWndProc = (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
  // Must run while m_hWnd is still attached. The procedure was read beforehand to notice whether
  // this call replaced it.
  Default();
  // An unchanged procedure is swapped for the original one, if there is one. If it has changed,
  // someone else has already set it, and overwriting it would undo that.
  if ((WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == pfnWndProc) {
    WNDPROC pfnSuper = *GetSuperWndProcAddr();
    if (pfnSuper) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)pfnSuper);
  }
  // Drops the tie between object and handle before PostNcDestroy; nothing after that call may
  // touch a member.
  Detach();
  // Last: the object may delete itself here.
  PostNcDestroy();
}

// This and the similar one-line handlers below are not in the message map above; they are reached
// when a derived class maps the message or calls the base. Default() takes no arguments, so values
// changed by an override are not passed on through these parameters.
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
// An override that paints with BeginPaint and EndPaint should not call this as well, because the
// update region is already empty by then.
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
// The result matters: FALSE refuses the end of the session.
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
// A nonzero result says that the background has been erased; with zero, BeginPaint reports in
// fErase that erasing is still due.
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnIconEraseBkgnd(CDC*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  // The control may colour itself (ON_WM_CTLCOLOR_REFLECT).
  LRESULT lResult = 0;
  // When the control handled the message, its result is the background brush and must reach the
  // system unchanged. Without a control object the default brush is used.
  if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return (HBRUSH)lResult;
  return (HBRUSH)Default();
}

void CWnd::OnSettingChange(UINT, LPCSTR) { Default(); }
void CWnd::OnWinIniChange(LPCSTR) { Default(); }
void CWnd::OnDevModeChange(LPCSTR) { Default(); }
void CWnd::OnFontChange() { Default(); }
void CWnd::OnTimeChange() { Default(); }
void CWnd::OnCancelMode() { Default(); }
// TRUE stops further cursor handling, so a parent that returns it keeps its children from setting
// their own cursor.
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // Menus are sorted out first because hwndItem then holds a menu handle, not a window to which
  // the message could be reflected. Whatever is left undrawn falls through to Default.
  if (lpDrawItemStruct->CtlType == ODT_MENU) {
    if (AfxWndMenuDrawItem(lpDrawItemStruct)) return;
  } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
    return;
  }
  Default();
}

// Tries the menu code or the control itself first, and falls back to Default when neither fills in
// the size.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct->CtlType == ODT_MENU) {
    if (AfxWndMenuMeasureItem(lpMeasureItemStruct)) return;
  } else {
    // The message names the control by id only.
    HWND hWndChild = nIDCtl ? ::GetDlgItem(m_hWnd, nIDCtl) : nullptr;
    if (hWndChild && ReflectLastMsg(hWndChild)) return;
  }
  Default();
}

// The control's answer gives the sort order of two items (-1, 0 or 1), so it is returned as is
// when the control handled the message.
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  LRESULT lResult = 0;
  if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult)) return (int)lResult;
  return (int)Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  if (ReflectLastMsg(lpDeleteItemStruct->hwndItem)) return;
  Default();
}

// The list box may answer for itself: -2 means that it did everything, -1 asks for the default
// action, and 0 or more is the item on which to perform it. OnVKeyToItem follows the same pattern.
int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT) {
  LRESULT lResult = 0;
  if (pListBox && ReflectLastMsg(((CWnd*)pListBox)->m_hWnd, &lResult)) return (int)lResult;
  return (int)Default();
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT) {
  LRESULT lResult = 0;
  if (pListBox && ReflectLastMsg(((CWnd*)pListBox)->m_hWnd, &lResult)) return (int)lResult;
  return (int)Default();
}

HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
// The result is a hit-test code that decides what the mouse does next, such as dragging by the
// caption, so it is returned in full.
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
// The result is a set of DLGC_ bits telling a dialog which keys the control wants for itself.
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnDeadChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysDeadChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnUniChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  // A scroll-bar control may handle its own scrolling (ON_WM_HSCROLL_REFLECT).
  if (pScrollBar && ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd)) return;
  Default();
}
// Same order as OnHScroll: pScrollBar is null when the window's own bar sends the message, and
// then only Default applies.
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar && ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd)) return;
  Default();
}

void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnUnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnXButtonDown(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonUp(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonDblClk(UINT, UINT, CPoint) { Default(); }
// The platform's default procedure passes an unhandled wheel message up to the parent, so an
// override that skips this stops it from travelling on.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }

void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
  // A child being created or destroyed hears of it through its own map.
  if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY)) {
    // If the child handled its own notice, the parent's default processing is skipped.
    if (ReflectLastMsg((HWND)lParam)) return;
  }
  Default();
}

void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
// Nonzero tells the system that the window realised its palette; an override must return that
// itself.
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
LRESULT CWnd::OnThemeChanged() { return Default(); }
void CWnd::OnCompositionChanged() { Default(); }
void CWnd::OnRenderFormat(UINT) { Default(); }
void CWnd::OnRenderAllFormats() { Default(); }
void CWnd::OnDestroyClipboard() { Default(); }
void CWnd::OnDrawClipboard() { Default(); }
void CWnd::OnChangeCbChain(HWND, HWND) { Default(); }
void CWnd::OnClipboardUpdate() { Default(); }

// ExecuteDlgInit comes with the dialog code.
