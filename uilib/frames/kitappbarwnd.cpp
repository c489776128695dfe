// CKitAppBarWnd: the desktop's application-bar service, docking and floating, auto-hide and
// sliding, the options, the desktop's notifications, the state in the registry store, the
// window's own non-client frame, hit testing and the drag from edge to edge.
#include "uilib/frames/kitappbarwnd.h"

#include <algorithm>

#include "platform/app/afxids.h"
#include "platform/core/registry.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"

IMPLEMENT_DYNCREATE(CKitAppBarWnd, CWnd)

HWND CKitAppBarWnd::s_hwndAboveBeforeFullScreen = nullptr;

namespace {

// Move, size and frame change without z-order change or activation.
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
// The record's size as the 32-bit desktop knows it.
constexpr DWORD kAppBarDataSize = 36;

// A side that passes may be used as an index into m_nDockDims, so the four sides must stay
// consecutive; kSideFloat does not pass.
BOOL IsDockSide(int nSide) { return nSide >= CKitAppBarWnd::kSideLeft && nSide <= CKitAppBarWnd::kSideBottom; }
BOOL IsVerticalSide(int nSide) { return nSide == CKitAppBarWnd::kSideLeft || nSide == CKitAppBarWnd::kSideRight; }

// A stored 32-bit number: only a REG_DWORD value of four bytes counts.
BOOL ReadStoredInt(HKEY hKey, LPCSTR lpszName, int& nValue) {
  DWORD dwType = 0;
  BYTE b[8] = {};
  // The buffer is larger than the four bytes wanted, so a longer value either fails the query or
  // comes back with another cb and is refused below.
  DWORD cb = sizeof(b);
  if (hKey == nullptr || ::RegQueryValueExA(hKey, lpszName, nullptr, &dwType, b, &cb) != ERROR_SUCCESS) return FALSE;
  if (dwType != REG_DWORD || cb != 4) return FALSE;
  // Put together from single bytes, lowest first: 2C 01 00 00 reads as 300.
  nValue = (int)((DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24));
  return TRUE;
}

// A stored rectangle: a binary value of four 32-bit numbers.
BOOL ReadStoredRect(HKEY hKey, LPCSTR lpszName, CRect& rect) {
  DWORD dwType = 0;
  BYTE b[20] = {};
  DWORD cb = sizeof(b);
  if (hKey == nullptr || ::RegQueryValueExA(hKey, lpszName, nullptr, &dwType, b, &cb) != ERROR_SUCCESS) return FALSE;
  if (dwType != REG_BINARY || cb != 16) return FALSE;
  LONG v[4];
  for (int i = 0; i < 4; i++)
    v[i] = (LONG)((DWORD)b[4 * i] | ((DWORD)b[4 * i + 1] << 8) | ((DWORD)b[4 * i + 2] << 16) |
                  ((DWORD)b[4 * i + 3] << 24));
  // The numbers are taken in the order left, top, right, bottom; nothing is checked here, so the
  // caller has to normalise and clip the result.
  rect.SetRect(v[0], v[1], v[2], v[3]);
  return TRUE;
}

// SaveState and LoadState both build their key here, so that they meet at the same record. The
// index keeps several bars of one profile apart: index 2 ends in "KitAppBar-2".
CString StateKey(LPCSTR lpszProfileName, int nIndex) {
  const CString strPath = BuildRegistryPath("KitAppBars", lpszProfileName);
  CString strKey;
  strKey.Format("%sKitAppBar-%d", (LPCSTR)strPath, nIndex);
  return strKey;
}

}  // namespace

UINT CKitAppBarWnd::CallbackMessage() {
  static UINT id = 0;
  // Registered at first use and kept. The system hands out one number per name, so the value is
  // known only at run time and WindowProc cannot use it as a case label.
  if (id == 0) id = ::RegisterWindowMessageA("KITM_APPBAR_CALLBACK");
  return id;
}

// Four pixels more than a line of text: a text height of 16 gives a caption of 20.
CKitAppBarWnd::CKitAppBarWnd() { m_nCaptionHeight = g_KitGlobalData.textHeightHorz + 4; }

CKitAppBarWnd::~CKitAppBarWnd() {
  // WM_DESTROY normally takes the bar off the desktop's list; this covers an object deleted while
  // its window still exists.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
    APPBARDATA abd = MakeData();
    ::SHAppBarMessage(ABM_REMOVE, &abd);
  }
}

// ---- The desktop's service ----

APPBARDATA CKitAppBarWnd::MakeData() const {
  // Every request to the desktop starts from this record. It is zeroed, so fields that a request
  // does not fill go out as 0.
  APPBARDATA abd{};
  abd.cbSize = kAppBarDataSize;
  abd.hWnd = m_hWnd;
  return abd;
}

BOOL CKitAppBarWnd::RegisterAppBar() {
  // Without a window there is nothing to register, and the flag is returned as it stands. Dock and
  // OnMouseMove call this only while the flag is clear, since ABM_NEW also answers FALSE for a
  // window already listed.
  if (m_hWnd == nullptr) return m_bRegistered;
  APPBARDATA abd = MakeData();
  // The desktop sends its notifications under this message; WindowProc passes them to OnCallback.
  abd.uCallbackMessage = CallbackMessage();
  m_bRegistered = (BOOL)::SHAppBarMessage(ABM_NEW, &abd);
  return m_bRegistered;
}

BOOL CKitAppBarWnd::UnregisterAppBar() {
  if (m_hWnd == nullptr) return FALSE;
  APPBARDATA abd = MakeData();
  const BOOL bAccepted = (BOOL)::SHAppBarMessage(ABM_REMOVE, &abd);
  // The flag follows the desktop's answer: a refused removal leaves the bar counted as registered.
  m_bRegistered = !bAccepted;
  return bAccepted;
}

// Asks where a bar of this rectangle could lie at m_nSide, clear of the taskbar and other bars.
// Nothing is reserved, which is why the drag can call it at each mouse move.
void CKitAppBarWnd::QueryPos(CRect& rect) {
  APPBARDATA abd = MakeData();
  abd.uEdge = (UINT)m_nSide;
  abd.rc = rect;
  ::SHAppBarMessage(ABM_QUERYPOS, &abd);
  rect = abd.rc;
}

void CKitAppBarWnd::SetPos(CRect& rect) {
  APPBARDATA abd = MakeData();
  abd.uEdge = (UINT)m_nSide;
  abd.rc = rect;
  // Reserving space makes the desktop notify bars of the change. While the flag is set, a
  // SetSidePos reached from within this call does not reserve a second time.
  m_bSettingPos = TRUE;
  ::SHAppBarMessage(ABM_SETPOS, &abd);
  m_bSettingPos = FALSE;
  // The desktop may have changed the rectangle; the caller must place the window by the answer,
  // not by what it asked for.
  rect = abd.rc;
}

HWND CKitAppBarWnd::GetAutoHideBar(int nSide) {
  APPBARDATA abd = MakeData();
  abd.uEdge = (UINT)nSide;
  // The answer may be another program's window, or null for a free edge, so the caller compares it
  // with its own handle.
  return (HWND)::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd);
}

BOOL CKitAppBarWnd::SetAutoHideBar(int nSide, BOOL bOn) {
  APPBARDATA abd = MakeData();
  abd.uEdge = (UINT)nSide;
  // TRUE claims the edge's slot, FALSE gives it up; a claim fails when another bar holds the slot.
  abd.lParam = bOn;
  return (BOOL)::SHAppBarMessage(ABM_SETAUTOHIDEBAR, &abd);
}

// ---- Placing ----

void CKitAppBarWnd::GetScreenRect(CRect& rect) const {
  // The primary screen, with its origin at 0,0. The edges a bar docks to are the edges of this
  // rectangle, also on a desktop with several monitors.
  rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// Full length of the screen at the given thickness: on 1920 x 1080, the right side with 200 gives
// 1720,0,1920,1080. A value that is no side returns the whole screen.
CRect CKitAppBarWnd::SideRect(int nSide, int nThickness) const {
  CRect rect;
  GetScreenRect(rect);
  switch (nSide) {
    case kSideLeft: rect.right = rect.left + nThickness; break;
    case kSideTop: rect.bottom = rect.top + nThickness; break;
    case kSideRight: rect.left = rect.right - nThickness; break;
    case kSideBottom: rect.top = rect.bottom - nThickness; break;
    default: break;
  }
  return rect;
}

// Keeps the outer edge and the length and pulls the inner edge up to the strip's thickness. The
// old thickness does not matter, so ApplyAutoHide can pass the whole screen.
CRect CKitAppBarWnd::CollapsedRect(CRect rect, int nSide) const {
  switch (nSide) {
    case kSideLeft: rect.right = rect.left + kHiddenThickness; break;
    case kSideTop: rect.bottom = rect.top + kHiddenThickness; break;
    case kSideRight: rect.left = rect.right - kHiddenThickness; break;
    case kSideBottom: rect.top = rect.bottom - kHiddenThickness; break;
    default: break;
  }
  return rect;
}

void CKitAppBarWnd::AdjustRectToSide(CRect& rect) {
  if (!m_bRegistered) return;
  CRect rectScreen;
  GetScreenRect(rectScreen);
  // The thickness is saved because the desktop may move the outer edge in QueryPos. If a left bar
  // 200 wide gets left 40 as the answer, its right becomes 240, so it is shifted and not narrowed.
  const int cx = rect.Width();
  const int cy = rect.Height();
  if (IsVerticalSide(m_nSide)) {
    rect.top = 0;
    rect.bottom = rectScreen.Height();
  } else {
    rect.left = 0;
    rect.right = rectScreen.Width();
  }
  QueryPos(rect);
  switch (m_nSide) {
    case kSideLeft: rect.right = rect.left + cx; break;
    case kSideTop: rect.bottom = rect.top + cy; break;
    case kSideRight: rect.left = rect.right - cx; break;
    case kSideBottom: rect.top = rect.bottom - cy; break;
    default: break;
  }
}

// The common way to an edge: fit the rectangle to the desktop, reserve it, move the window, then
// record it. The side is set first because AdjustRectToSide, QueryPos and SetPos read m_nSide.
void CKitAppBarWnd::SetSidePos(int nSide, CRect rect, BOOL bMove, BOOL bSkipReserve) {
  if (!m_bRegistered) return;
  m_nSide = nSide;
  AdjustRectToSide(rect);
  if (!bSkipReserve && !m_bSettingPos) SetPos(rect);
  if (bMove) SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kPlaceFlags);
  // With auto-hide active the rectangle is normally the thin strip. Recording it would lose the
  // full size that SlideOut needs; UpdatePos sets m_bAdjusting when it passes a real size.
  if (m_bAutoHideActive && !m_bAdjusting) return;
  m_rectDocked = rect;
  // Each side remembers its own thickness for the next docking there, and SaveState writes all
  // four.
  if (IsDockSide(nSide)) m_nDockDims[nSide] = IsVerticalSide(nSide) ? rect.Width() : rect.Height();
}

BOOL CKitAppBarWnd::SetSide(int nSide, BOOL bMove, BOOL bSkipReserve) {
  if (!m_bRegistered || !IsDockSide(nSide)) return FALSE;
  // IsDockSide has passed, so the index into m_nDockDims is valid. The bar gets the thickness it
  // last had at this side.
  SetSidePos(nSide, SideRect(nSide, m_nDockDims[nSide]), bMove, bSkipReserve);
  m_bEdgePlaced = TRUE;
  return TRUE;
}

void CKitAppBarWnd::UpdatePos() {
  // A bar slid into its strip is left alone: the window's thickness is then the strip's and would
  // be recorded as the docked one.
  if (!m_bRegistered || (m_bAutoHideActive && m_bSlidIn) || !IsDockSide(m_nSide)) return;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  // Taken from the window as it is now, so a size the user has just dragged is kept while position
  // and length are set anew.
  const int nThickness = IsVerticalSide(m_nSide) ? rectWindow.Width() : rectWindow.Height();
  const CRect rect = SideRect(m_nSide, nThickness);
  if (rect == m_rectDocked) return;
  m_bAdjusting = TRUE;
  // An auto-hidden bar that is out keeps just its strip reserved, so no space is asked for;
  // m_bAdjusting still lets SetSidePos record the new thickness.
  SetSidePos(m_nSide, rect, TRUE, m_bAutoHideActive);
  m_bAdjusting = FALSE;
}

BOOL CKitAppBarWnd::ApplyAutoHide(BOOL bOn, BOOL bMove, BOOL bSkipReserve) {
  if (!m_bRegistered || !IsDockSide(m_nSide)) return FALSE;
  if (!bOn) {
    // The slot is given up only if this very bar holds it at m_nSide. A caller that changes sides
    // must therefore call this while m_nSide still names the old edge.
    if (GetAutoHideBar(m_nSide) != m_hWnd || !m_bAutoHideActive || !SetAutoHideBar(m_nSide, FALSE)) return FALSE;
    // Cleared before SetSide, because SetSidePos does not record the docked rectangle while
    // auto-hide is active.
    m_bAutoHideActive = FALSE;
    m_bSlidIn = FALSE;
    SetSide(m_nSide, bMove, bSkipReserve);
    return TRUE;
  }
  if (m_bAutoHide && (m_dwAllowedOptions & kAllowAutoHide) == 0) return FALSE;
  // One auto-hide bar per edge: a refused slot leaves the bar taking its space.
  if (GetAutoHideBar(m_nSide) != nullptr || !SetAutoHideBar(m_nSide, TRUE)) return FALSE;
  // Set before SetSidePos below, which would otherwise record the strip as the docked rectangle.
  m_bAutoHideActive = TRUE;
  // Moved there, the bar is collapsed into its strip.
  if (bMove) m_bSlidIn = TRUE;
  CRect rectScreen;
  GetScreenRect(rectScreen);
  // Reserves just the strip, so other windows may use the rest of the bar's area. Without bMove
  // the window stays out at full size until the timer finds the cursor outside it.
  SetSidePos(m_nSide, CollapsedRect(rectScreen, m_nSide), bMove, bSkipReserve);
  SetTimer(kTimerAutoHide, kAutoHideDelay, nullptr);
  return TRUE;
}

// ---- Sliding ----

void CKitAppBarWnd::SlideIn() {
  if (!m_bRegistered || !m_bAutoHideActive) return;
  // Set before the window moves, so that the WM_MOVE and WM_SIZE this causes find UpdatePos
  // switched off.
  m_bSlidIn = TRUE;
  SlideWindow(CollapsedRect(m_rectDocked, m_nSide));
}

void CKitAppBarWnd::SlideOut() {
  if (!m_bRegistered || !m_bAutoHideActive) return;
  SlideWindow(m_rectDocked);
  // Cleared after SlideWindow has set the window's size: until then UpdatePos must still take the
  // bar as hidden. From there on m_bSliding holds it off during an animated slide.
  m_bSlidIn = FALSE;
  // Starts the watch for the cursor again, so the bar slides back once the cursor has left it.
  SetTimer(kTimerAutoHide, kAutoHideDelay, nullptr);
}

void CKitAppBarWnd::SlideWindow(const CRect& rectTarget) {
  if (!m_bRegistered) return;
  // A slide still running is brought to its end first, so that the new one is measured from a
  // settled rectangle.
  FinishSlide();
  BOOL bFullDrag = FALSE;
  ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
  // The jump also serves users who have switched off showing window contents while dragging.
  if (m_bDisableAnimation || !bFullDrag) {
    SetWindowPos(nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(), kPlaceFlags);
    return;
  }
  // The window first takes the target's size where it then lies; the slide moves it by the
  // clock over the slide time, one step at each tick of its timer, so that the program goes
  // on with its messages while the bar moves.
  CRect rectNow;
  GetWindowRect(&rectNow);
  const CRect rectStart = CKitAppBarSlide::StartRect(rectNow, rectTarget);
  if (rectStart != rectNow)
    SetWindowPos(nullptr, rectStart.left, rectStart.top, rectStart.Width(), rectStart.Height(), kPlaceFlags);
  CRect rectFrom;
  GetWindowRect(&rectFrom);
  // The move is measured from rectNow, not rectFrom. Sliding out from 0..2 to 0..100, rectFrom is
  // -98..2: against rectNow the move is 98, which ends at left 0, while against rectFrom the edge
  // sums would give 196.
  m_slide.Begin(rectNow, rectFrom, rectTarget, ::GetTickCount64());
  m_bSliding = TRUE;
  // The position comes from the clock and not from counting ticks, so late or dropped ticks make
  // the steps coarser but not the slide longer.
  SetTimer(kTimerSlideStep, 10, nullptr);
}

void CKitAppBarWnd::OnSlideStep() {
  // Killing a timer does not remove a WM_TIMER already in the queue; such a late tick ends here.
  if (!m_bSliding) return;
  CPoint pt;
  if (!m_slide.TopLeftAt(::GetTickCount64(), pt)) {
    FinishSlide();
    return;
  }
  // Only the corner moves. A bar sliding in keeps its full size beyond the screen edge until
  // FinishSlide gives it the strip's rectangle.
  SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Paints at once, so that what each step uncovers does not wait for the next idle paint.
  UpdateWindow();
}

void CKitAppBarWnd::FinishSlide() {
  if (!m_bSliding) return;
  // Cleared before the last SetWindowPos, so the messages it causes are handled as for a bar at
  // rest.
  m_bSliding = FALSE;
  KillTimer(kTimerSlideStep);
  const CRect& rectTo = m_slide.GetTarget();
  // Sets the exact target, size included, whichever step was the last one drawn. This makes it
  // usable to cut a slide short, as OnLButtonDown and Float do.
  SetWindowPos(nullptr, rectTo.left, rectTo.top, rectTo.Width(), rectTo.Height(), kPlaceFlags);
}

// ---- Public operations ----

BOOL CKitAppBarWnd::Dock(int nSide) {
  if (nSide == kSideFloat) return (m_dwAllowedOptions & kAllowFloat) != 0 && Float();
  if (!IsDockSide(nSide)) return FALSE;
  if ((m_dwAllowedOptions & (IsVerticalSide(nSide) ? kAllowDockLeftRight : kAllowDockTopBottom)) == 0) return FALSE;
  if (!m_bRegistered && !RegisterAppBar()) return FALSE;
  const BOOL bActive = m_bAutoHideActive;
  // Auto-hide is wished but not running: the bar was not registered when it was asked for, or the
  // edge's slot was refused.
  const BOOL bWished = m_bAutoHide && !m_bAutoHideActive;
  // Frees the slot at the old edge, and so has to come before SetSide changes m_nSide. It neither
  // moves the window nor reserves space.
  if (bActive) ApplyAutoHide(FALSE, FALSE, TRUE);
  // With auto-hide to follow, reserving is left to ApplyAutoHide, so other windows are not pushed
  // aside for the full thickness and then let back.
  SetSide(nSide, TRUE, bActive || bWished);
  if (bActive || bWished) {
    // If the new edge's slot is taken, the bar stays docked in the ordinary way: the second
    // SetSide reserves the full thickness, and the window is already in place.
    if (!ApplyAutoHide(TRUE, FALSE, FALSE)) SetSide(nSide, FALSE, FALSE);
  }
  return TRUE;
}

BOOL CKitAppBarWnd::Float() {
  if ((m_dwAllowedOptions & kAllowFloat) == 0) return FALSE;
  if (m_bRegistered) {
    // Gives the slot back while m_nSide still names the edge and the bar is registered;
    // ApplyAutoHide refuses after either has changed.
    if (m_bAutoHideActive) ApplyAutoHide(FALSE, FALSE, TRUE);
    // Done before the window moves: WM_MOVE and WM_SIZE call UpdatePos for a registered bar, which
    // would pull it back to the edge.
    UnregisterAppBar();
    m_bEdgePlaced = FALSE;
    m_bSlidIn = FALSE;
    m_bAutoHideActive = FALSE;
  }
  FinishSlide();
  KillTimer(kTimerAutoHide);
  m_nSide = kSideFloat;
  // A bar that never floated floats where it stands.
  if (m_rectFloat.IsRectEmpty() && m_hWnd != nullptr) GetWindowRect(&m_rectFloat);
  if (m_hWnd != nullptr)
    SetWindowPos(nullptr, m_rectFloat.left, m_rectFloat.top, m_rectFloat.Width(), m_rectFloat.Height(), kPlaceFlags);
  return TRUE;
}

BOOL CKitAppBarWnd::SetAutoHide(BOOL bOn) {
  if ((m_dwAllowedOptions & kAllowAutoHide) == 0) return FALSE;
  // The wish is kept even when the bar is not registered and FALSE is returned; the next Dock
  // carries it out.
  m_bAutoHide = bOn;
  if (!m_bRegistered) return FALSE;
  // Switching on leaves the window where it is, and the timer slides it in later. Switching off
  // moves it at once, since it may be lying in its strip.
  return ApplyAutoHide(bOn, !bOn, FALSE);
}

void CKitAppBarWnd::SetAlwaysOnTop(BOOL bOn) {
  if ((m_dwAllowedOptions & kAllowAlwaysOnTop) == 0) return;
  m_bAlwaysOnTop = bOn;
  if (m_hWnd != nullptr)
    SetWindowPos(bOn ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- The desktop's notifications ----

void CKitAppBarWnd::OnAppBarPosChanged() {
  // Other bars or the taskbar have changed. During sizing or dragging the user's rectangle has
  // priority; the bar is placed when that ends.
  if (!m_bInSizeMove && !m_bDragging) UpdatePos();
}

void CKitAppBarWnd::OnAppBarFullScreenApp(BOOL bOpening) {
  const UINT nFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  if (bOpening) {
    // Remembers the window directly above, so the bar can be put back under it when the
    // full-screen program ends. The handle is static, shared by all bars of the process.
    s_hwndAboveBeforeFullScreen = ::GetWindow(m_hWnd, GW_HWNDPREV);
    SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, nFlags);
    return;
  }
  // A bar that stays on top needs no neighbour. Otherwise it goes back below the remembered
  // window, provided that window still exists; if not, the bar stays at the bottom.
  if (m_bAlwaysOnTop)
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, nFlags);
  else if (s_hwndAboveBeforeFullScreen != nullptr && ::IsWindow(s_hwndAboveBeforeFullScreen))
    ::SetWindowPos(m_hWnd, s_hwndAboveBeforeFullScreen, 0, 0, 0, 0, nFlags);
  s_hwndAboveBeforeFullScreen = nullptr;
}

void CKitAppBarWnd::OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop) {
  // Only a difference is passed on. The setters also check the allowed options, so a setting this
  // bar does not permit has no effect.
  if (bAutoHide != m_bAutoHide) SetAutoHide(bAutoHide);
  if (bAlwaysOnTop != m_bAlwaysOnTop) SetAlwaysOnTop(bAlwaysOnTop);
}

LRESULT CKitAppBarWnd::OnCallback(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0: {
      // The notification says only that something changed, so the taskbar's state is asked for
      // here and the bar takes over its auto-hide and on-top settings.
      APPBARDATA abd = MakeData();
      const UINT_PTR nState = ::SHAppBarMessage(ABM_GETSTATE, &abd);
      OnAppBarStateChange((nState & ABS_AUTOHIDE) != 0, (nState & ABS_ALWAYSONTOP) != 0);
      break;
    }
    case 1: OnAppBarPosChanged(); break;
    case 2: OnAppBarFullScreenApp((BOOL)lParam); break;
    case 3: OnAppBarWindowArrange((BOOL)lParam); break;
    default: break;
  }
  return 0;
}

// ---- The state in the registry store ----

BOOL CKitAppBarWnd::SaveState(LPCSTR lpszProfileName, int nIndex) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(StateKey(lpszProfileName, nIndex))) return FALSE;
  BOOL bOk = registry.WriteDword("IsAutoHide", (DWORD)m_bAutoHide);
  // The write stands before bOk, so an earlier failure does not skip the later values; the result
  // is still FALSE if one of them failed.
  bOk = registry.WriteDword("IsAlwaysOnTop", (DWORD)m_bAlwaysOnTop) && bOk;
  bOk = registry.WriteDword("Side", (DWORD)m_nSide) && bOk;
  bOk = registry.WriteRect("RectFloat", m_rectFloat) && bOk;
  for (int i = 0; i < 4; i++) {
    CString strName;
    // The value's number is the side's own number, as in LoadState. Renumbering the sides would
    // give stored thicknesses to other edges.
    strName.Format("DimsDock%d", i);
    bOk = registry.WriteDword(strName, (DWORD)m_nDockDims[i]) && bOk;
  }
  return bOk;
}

BOOL CKitAppBarWnd::LoadState(LPCSTR lpszProfileName, int nIndex) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  // Without a record, fields and window stay untouched.
  if (!registry.Open(StateKey(lpszProfileName, nIndex))) return FALSE;
  const HKEY hKey = registry.GetCurrentKey();
  // The store can be edited by hand: a value of another type or size, or out of range, counts
  // as missing and leaves its field as it is.
  int n = 0;
  if (ReadStoredInt(hKey, "IsAutoHide", n)) m_bAutoHide = n != 0;
  if (ReadStoredInt(hKey, "IsAlwaysOnTop", n)) m_bAlwaysOnTop = n != 0;
  if (ReadStoredInt(hKey, "Side", n) && (IsDockSide(n) || n == kSideFloat)) m_nSide = n;
  CRect rectScreen;
  GetScreenRect(rectScreen);
  for (int i = 0; i < 4; i++) {
    CString strName;
    strName.Format("DimsDock%d", i);
    // The limit is the screen's extent across the edge: on 1920 x 1080 a stored 1500 is accepted
    // for the left side and ignored for the top.
    const int nMax = IsVerticalSide(i) ? rectScreen.Width() : rectScreen.Height();
    if (ReadStoredInt(hKey, strName, n) && n > 0 && n <= nMax) m_nDockDims[i] = n;
  }
  CRect rect;
  if (ReadStoredRect(hKey, "RectFloat", rect)) {
    // Normalised and kept on the virtual screen.
    rect.NormalizeRect();
    // The origin may be negative when a monitor lies left of or above the primary one.
    CRect rectVirtual(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0);
    rectVirtual.right = rectVirtual.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    rectVirtual.bottom = rectVirtual.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (rectVirtual.IsRectEmpty()) rectVirtual = rectScreen;
    // On a 1920 x 1080 desktop, 1800,100,2200,500 becomes 1800,100,1920,500. A rectangle wholly
    // outside becomes empty, which Float takes as never floated, using the window's present place.
    rect.IntersectRect(rect, rectVirtual);
    m_rectFloat = rect;
  }
  // Before the window is made only the fields are filled. With a window the state takes effect at
  // once, and Dock also carries out the auto-hide wish just read.
  if (m_hWnd != nullptr) {
    if (m_nSide == kSideFloat)
      Float();
    else
      Dock(m_nSide);
  }
  return TRUE;
}

// ---- The frame, hit testing, the drag and the messages ----

namespace {

// SWP_FRAMECHANGED has the frame computed again even when the size stays the same; the borders
// depend on the side, so a change of edge needs it.
constexpr UINT kInputPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

HCURSOR SizeAllCursor() {
  // Loaded at first use and kept in the library's global data.
  if (g_KitGlobalData.cursorSizeAll == nullptr) g_KitGlobalData.cursorSizeAll = ::LoadCursorA(nullptr, IDC_SIZEALL);
  return g_KitGlobalData.cursorSizeAll;
}

}  // namespace

// ---- Frame and caption ----

void CKitAppBarWnd::GetBorderSizes(CRect& rect) const {
  const int cx = ::GetSystemMetrics(SM_CXFRAME);
  const int cy = ::GetSystemMetrics(SM_CYFRAME);
  // The result is four border widths, not a rectangle. Those not set below stay 0, and HitTest
  // relies on that to get empty border areas.
  rect.SetRectEmpty();
  if (IsFloating()) {
    rect.SetRect(cx, cy, cx, cy);
    return;
  }
  // Docked, only the inner edge sizes.
  switch (m_nSide) {
    case kSideLeft: rect.right = cx; break;
    case kSideTop: rect.bottom = cy; break;
    case kSideRight: rect.left = cx; break;
    case kSideBottom: rect.top = cy; break;
    default: break;
  }
}

void CKitAppBarWnd::GetCaptionRect(CRect& rect) const {
  CRect rectBorders;
  GetBorderSizes(rectBorders);
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  // In window coordinates, with 0,0 at the window's corner, for drawing; HitTest shifts it to the
  // screen.
  rect.SetRect(rectBorders.left, rectBorders.top, rectWindow.Width() - rectBorders.right,
               rectBorders.top + m_nCaptionHeight);
}

CString CKitAppBarWnd::GetCaptionText() const {
  if (m_hwndCaptionSource == nullptr) return "SideBar";
  CString strText;
  // A source that is not in the permanent handle map, such as a window already destroyed, gives an
  // empty caption.
  if (CWnd* pSource = CWnd::FromHandlePermanent(m_hwndCaptionSource)) pSource->GetWindowText(strText);
  return strText;
}

void CKitAppBarWnd::OnDrawBorder(CDC* pDC) {
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  CRect rectBorders;
  GetBorderSizes(rectBorders);
  CKitVisualManager::GetInstance()->OnDrawAppBarBorder(pDC, this, CRect(0, 0, rectWindow.Width(), rectWindow.Height()),
                                                       rectBorders);
}

void CKitAppBarWnd::OnDrawCaption(CDC* pDC) {
  CRect rectCaption;
  GetCaptionRect(rectCaption);
  CKitVisualManager::GetInstance()->OnDrawAppBarCaption(pDC, this, rectCaption, GetCaptionText());
}

void CKitAppBarWnd::OnNcCalcSize(LPARAM lParam, BOOL bCalcValidRects) {
  // With bCalcValidRects the message carries a parameter block whose first rectangle is the
  // proposed window; otherwise lParam points to that rectangle itself.
  RECT* pRect =
      bCalcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  if (pRect == nullptr) return;
  CRect rectBorders;
  GetBorderSizes(rectBorders);
  // The window's rectangle is turned into the client's in place: 0,0,300,200 with borders of 4 and
  // a caption of 20 becomes 4,24,296,196.
  pRect->left += rectBorders.left;
  pRect->top += rectBorders.top + m_nCaptionHeight;
  pRect->right -= rectBorders.right;
  pRect->bottom -= rectBorders.bottom;
  // A bar in its strip can be thinner than border and caption together. The client area then
  // becomes empty instead of inverted.
  if (pRect->right < pRect->left) pRect->right = pRect->left;
  if (pRect->bottom < pRect->top) pRect->bottom = pRect->top;
}

void CKitAppBarWnd::OnNcPaint() {
  CWindowDC dcWindow(this);
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  CRect rectClient;
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  // From screen to window coordinates, in which the window's device context draws.
  rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
  // Keeps the frame's drawing off the client area, also when the whole bitmap is copied below.
  dcWindow.ExcludeClipRect(&rectClient);

  // Drawn off screen and copied through the clip box; straight on the window when no memory
  // device context or bitmap can be made.
  CDC dcMem;
  CBitmap bitmap;
  // The sizes are raised to at least 1, as an empty window would give no usable bitmap.
  const BOOL bMem =
      dcMem.CreateCompatibleDC(&dcWindow) &&
      bitmap.CreateCompatibleBitmap(&dcWindow, std::max(1, rectWindow.Width()), std::max(1, rectWindow.Height()));
  CDC* pDC = bMem ? &dcMem : &dcWindow;
  CBitmap* pOldBitmap = bMem ? dcMem.SelectObject(&bitmap) : nullptr;
  OnDrawBorder(pDC);
  OnDrawCaption(pDC);
  if (bMem) {
    CRect rectClip;
    const int nRegion = dcWindow.GetClipBox(&rectClip);
    // For an irregular region the whole window is copied; the device context's own clipping still
    // limits what reaches the screen.
    if (nRegion == COMPLEXREGION) rectClip.SetRect(0, 0, rectWindow.Width(), rectWindow.Height());
    if (nRegion != NULLREGION && nRegion != ERROR)
      dcWindow.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem, rectClip.left,
                      rectClip.top, SRCCOPY);
    // The bitmap is declared after the memory context and so destroyed first; it must no longer be
    // selected by then.
    dcMem.SelectObject(pOldBitmap);
  }
}

// ---- Hit testing ----

LRESULT CKitAppBarWnd::HitTest(CPoint point, BOOL bReportCaption) {
  // The point is in screen coordinates. The first area that contains it wins: client, caption,
  // then borders, so a corner zone reaching into the caption gives way to the caption.
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  if (!rectWindow.PtInRect(point)) return HTNOWHERE;
  CRect rectClient;
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  if (rectClient.PtInRect(point)) return HTCLIENT;
  CRect rectCaption;
  GetCaptionRect(rectCaption);
  rectCaption.OffsetRect(rectWindow.TopLeft());
  if (rectCaption.PtInRect(point)) return bReportCaption ? HTCAPTION : HTCLIENT;

  CRect b;
  GetBorderSizes(b);
  const BOOL bFloating = IsFloating();
  // Floating, the corners reach half a cursor along each edge, 16 for a cursor of 32, so they are
  // easier to catch than the thin border. Docked, they are 0 and the edges run the full length.
  const int cxCorner = bFloating ? ::GetSystemMetrics(SM_CXCURSOR) / 2 : 0;
  const int cyCorner = bFloating ? ::GetSystemMetrics(SM_CYCURSOR) / 2 : 0;
  const CRect& w = rectWindow;
  if (bFloating && CRect(w.left, w.top, w.left + cxCorner, w.top + cyCorner).PtInRect(point)) return HTTOPLEFT;
  // At an edge without a border the width is 0, the rectangle is empty and contains no point, so
  // docked bars need no separate test here.
  if (CRect(w.left + cxCorner, w.top, w.right - cxCorner, w.top + b.top).PtInRect(point)) return HTTOP;
  if (bFloating && CRect(w.right - cxCorner, w.top, w.right, w.top + cyCorner).PtInRect(point)) return HTTOPRIGHT;
  if (CRect(w.right - b.right, w.top + cyCorner, w.right, w.bottom - cyCorner).PtInRect(point)) return HTRIGHT;
  if (bFloating && CRect(w.right - cxCorner, w.bottom - cyCorner, w.right, w.bottom).PtInRect(point))
    return HTBOTTOMRIGHT;
  if (CRect(w.left + cxCorner, w.bottom - b.bottom, w.right - cxCorner, w.bottom).PtInRect(point)) return HTBOTTOM;
  if (bFloating && CRect(w.left, w.bottom - cyCorner, w.left + cxCorner, w.bottom).PtInRect(point)) return HTBOTTOMLEFT;
  if (CRect(w.left, w.top + cyCorner, w.left + b.left, w.bottom - cyCorner).PtInRect(point)) return HTLEFT;
  return CWnd::DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

LRESULT CKitAppBarWnd::OnNcHitTest(CPoint point) {
  LRESULT nHit = HitTest(point, TRUE);
  // A press on the caption reaches the bar's own drag.
  const int vkPrimary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  // HTCAPTION would start the system's own move loop and WM_LBUTTONDOWN would not arrive.
  // GetAsyncKeyState reads the physical buttons, hence the look at the swap setting above.
  if (nHit == HTCAPTION && (::GetAsyncKeyState(vkPrimary) & 0x8000) != 0) nHit = HTCLIENT;
  if (IsFloating()) return nHit;
  // Docked, only the inner edge sizes; the rest behaves as client area.
  LRESULT nInner = HTNOWHERE;
  switch (m_nSide) {
    case kSideLeft: nInner = HTRIGHT; break;
    case kSideTop: nInner = HTBOTTOM; break;
    case kSideRight: nInner = HTLEFT; break;
    case kSideBottom: nInner = HTTOP; break;
    default: break;
  }
  // The caption also becomes client area here, so a press on it reaches OnLButtonDown whatever the
  // key state says.
  return nHit == nInner ? nHit : HTCLIENT;
}

// ---- Dragging ----

void CKitAppBarWnd::OnLButtonDown(CPoint point) {
  // Ends a running slide, so the rectangle read next is a settled one.
  FinishSlide();
  GetWindowRect(&m_rectDrag);
  m_bDragging = TRUE;
  m_ptDragStart = point;
  // OnMouseMove changes m_nSide as the bar passes from edge to edge; OnLButtonUp and OnCancelMode
  // need the edge where the drag began.
  if (m_bRegistered) m_nSideAtDragStart = m_nSide;
  // The bar must not slide away under the drag. The timer starts again when auto-hide is applied
  // on release, or in OnCancelMode.
  if (m_bAutoHideActive) KillTimer(kTimerAutoHide);
  SetCapture();
  ::SetCursor(SizeAllCursor());
}

void CKitAppBarWnd::OnMouseMove(CPoint point) {
  if (!m_bDragging) {
    // Without a drag, the cursor touching the strip brings the hidden bar out.
    if (!m_bInSizeMove && m_bSlidIn && m_bAutoHide) SlideOut();
    return;
  }
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);

  CRect rectWork;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  HMONITOR hMonitor = ::MonitorFromPoint(ptScreen, MONITOR_DEFAULTTONEAREST);
  if (hMonitor != nullptr && ::GetMonitorInfoA(hMonitor, &mi))
    rectWork = mi.rcWork;
  else
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectWork, 0);

  const BOOL bDockLeftRight = (m_dwAllowedOptions & kAllowDockLeftRight) != 0;
  const BOOL bDockTopBottom = (m_dwAllowedOptions & kAllowDockTopBottom) != 0;
  BOOL bFloatMove = FALSE;
  int nTarget = kSideFloat;
  if (m_dwAllowedOptions & kAllowFloat) {
    CRect rectInner = rectWork;
    // Inside this inner area the bar floats; the band around it, one scroll bar wide, is where it
    // docks. Holding Ctrl floats it there too, as does a bar allowed no edge.
    rectInner.DeflateRect(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    bFloatMove = rectInner.PtInRect(ptScreen) || (!bDockLeftRight && !bDockTopBottom) ||
                 (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  }
  CRect rectScreen;
  GetScreenRect(rectScreen);
  const int W = rectScreen.Width();
  const int H = rectScreen.Height();
  if (!bFloatMove) {
    // The nearer edge, weighted by the screen's proportions.
    const BOOL bLeft = ptScreen.x < W / 2;
    const BOOL bTop = ptScreen.y < H / 2;
    const int dx = bLeft ? ptScreen.x : W - ptScreen.x;
    const int dy = bTop ? ptScreen.y : H - ptScreen.y;
    // Compares dx/W with dy/H without dividing. On 1920 x 1080 the point 100,80 gives 108000
    // against 153600, so left wins although the top is fewer pixels away. The products are 64-bit
    // to avoid overflow.
    if ((long long)H * dx < (long long)W * dy && bDockLeftRight)
      nTarget = bLeft ? kSideLeft : kSideRight;
    else if (bDockTopBottom)
      nTarget = bTop ? kSideTop : kSideBottom;
    else
      bFloatMove = TRUE;
  }

  if (!bFloatMove) {
    switch (nTarget) {
      case kSideLeft: m_rectDrag.SetRect(0, 0, m_nDockDims[kSideLeft], H); break;
      case kSideRight: m_rectDrag.SetRect(W - m_nDockDims[kSideRight], 0, W, H); break;
      case kSideTop: m_rectDrag.SetRect(0, 0, W, m_nDockDims[kSideTop]); break;
      default: m_rectDrag.SetRect(0, H - m_nDockDims[kSideBottom], W, H); break;
    }
    // AdjustRectToSide does nothing for an unregistered bar, so a bar coming from floating is
    // registered first.
    if (!m_bRegistered) RegisterAppBar();
    // Coming from floating, the start point is taken anew, since the window is about to change its
    // shape under the cursor.
    if (!m_bEdgePlaced) m_ptDragStart = point;
    m_bEdgePlaced = TRUE;
    // Has to precede AdjustRectToSide, which reads it, and SetWindowPos, whose frame calculation
    // picks the borders by side.
    m_nSide = nTarget;
    AdjustRectToSide(m_rectDrag);
    // Only the window follows the cursor; the space is reserved in OnLButtonUp, so other windows
    // do not shift during the drag.
    SetWindowPos(nullptr, m_rectDrag.left, m_rectDrag.top, m_rectDrag.Width(), m_rectDrag.Height(), kInputPlaceFlags);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return;
  }

  CRect rect = m_rectFloat;
  if (rect.IsRectEmpty()) GetWindowRect(&rect);
  // Both points are client coordinates and the window moves along, so the difference is the step
  // since the last move: pressed at 50 and now at 60, the window moves by 10 and the cursor is at
  // 50 again.
  rect.OffsetRect(point - m_ptDragStart);
  // Coming off an edge, the floating rectangle may lie elsewhere; it is then brought under the
  // cursor, one caption height in from its top-left corner.
  if (!rect.PtInRect(ptScreen))
    rect.OffsetRect(ptScreen.x - m_nCaptionHeight - rect.left, ptScreen.y - m_nCaptionHeight - rect.top);
  m_rectFloat = rect;
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kInputPlaceFlags);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  // Tells OnLButtonUp to float the bar, and the next approach to an edge to take a new start
  // point.
  m_bEdgePlaced = FALSE;
  m_bSlidIn = FALSE;
}

void CKitAppBarWnd::OnLButtonUp() {
  if (!m_bDragging) return;
  if (CWnd::GetCapture() == this) ReleaseCapture();
  ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  m_bDragging = FALSE;
  // Let go before any docking move: the bar floats, or goes back to its edge when it may not.
  if (!m_bEdgePlaced && !Float() && m_bRegistered) m_rectDrag = m_rectDocked;
  // A bar that has just floated is no longer registered, so the rest concerns a bar at an edge.
  if (!m_bRegistered) return;
  const BOOL bActive = m_bAutoHideActive;
  const BOOL bWished = m_bAutoHide && !m_bAutoHideActive;
  if (bActive) {
    const int nSide = m_nSide;
    // The slot is held at the edge where the drag began, and ApplyAutoHide works on m_nSide, so
    // the old side is put in for the call and the new one restored after it.
    m_nSide = m_nSideAtDragStart;
    ApplyAutoHide(FALSE, FALSE, TRUE);
    m_nSide = nSide;
  }
  // Comes after the release above, which records the old edge's rectangle again; this call makes
  // the dragged one count.
  SetSidePos(m_nSide, m_rectDrag, TRUE, bActive || bWished);
  m_bEdgePlaced = TRUE;
  if (bActive || bWished) {
    // Without the slot the bar is docked in the ordinary way and reserves its full thickness.
    if (!ApplyAutoHide(TRUE, FALSE, FALSE)) SetSidePos(m_nSide, m_rectDrag, FALSE, FALSE);
  }
}

void CKitAppBarWnd::OnCancelMode() {
  if (!m_bDragging) return;
  if (m_bRegistered) {
    // Restored before the window moves back, so the frame is calculated for the old edge.
    m_nSide = m_nSideAtDragStart;
    SetWindowPos(nullptr, m_rectDocked.left, m_rectDocked.top, m_rectDocked.Width(), m_rectDocked.Height(),
                 kInputPlaceFlags);
  } else {
    SetWindowPos(nullptr, m_rectFloat.left, m_rectFloat.top, m_rectFloat.Width(), m_rectFloat.Height(),
                 kInputPlaceFlags);
  }
  if (m_bAutoHideActive) SetTimer(kTimerAutoHide, kAutoHideDelay, nullptr);
  if (CWnd::GetCapture() == this) ReleaseCapture();
  // Cleared last: while it is set, the move back above does not start UpdatePos.
  m_bDragging = FALSE;
}

// ---- Messages ----

void CKitAppBarWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerSlideStep) {
    OnSlideStep();
    return;
  }
  // A timer message still in the queue from before the drag has no effect.
  if (m_bDragging) return;
  if (nIDEvent == kTimerAutoHide) {
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // While the cursor is over the bar the timer keeps running and asks again at the next tick; it
    // is stopped once the bar slides in.
    if (!rectWindow.PtInRect(pt)) {
      SlideIn();
      KillTimer(kTimerAutoHide);
    }
  } else if (nIDEvent == kTimerSlideOut) {
    SlideOut();
    KillTimer(kTimerSlideOut);
  }
}

void CKitAppBarWnd::UpdateCommandUI(HWND hParent) {
  for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // Windows without a permanent object are not sent the message, but the walk still goes on to
    // their children.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(h)) pWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    UpdateCommandUI(h);
  }
}

LRESULT CKitAppBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Read as signed, since screen coordinates are negative on a monitor left of or above the
  // primary one. Mouse messages carry client coordinates, WM_NCHITTEST screen ones.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (message == CallbackMessage()) return OnCallback(wParam, lParam);
  switch (message) {
    case WM_NCCALCSIZE: OnNcCalcSize(lParam, (BOOL)wParam); return 0;
    case WM_NCPAINT: OnNcPaint(); return 0;
    case WM_NCHITTEST: return OnNcHitTest(point);
    case WM_LBUTTONDOWN: OnLButtonDown(point); return 0;
    case WM_MOUSEMOVE: OnMouseMove(point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(); return 0;
    case WM_CANCELMODE: OnCancelMode(); break;
    case WM_NCMOUSEMOVE:
      // The strip may consist of border alone, where only non-client mouse messages arrive, so
      // these bring the bar out as well.
      if (m_bSlidIn && m_bAutoHide) SlideOut();
      break;
    case WM_TIMER: OnTimer((UINT_PTR)wParam); break;
    case WM_ACTIVATE: {
      // The base goes first; the desktop is then told, as it expects of registered bars, so that
      // it can keep the z-order of auto-hide bars right.
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      if (m_bRegistered) {
        APPBARDATA abd = MakeData();
        ::SHAppBarMessage(ABM_ACTIVATE, &abd);
        // Losing the activation starts the watch again, so a bar left open hides once the cursor
        // is outside.
        if (LOWORD(wParam) == WA_INACTIVE && m_bAutoHideActive) SetTimer(kTimerAutoHide, kAutoHideDelay, nullptr);
      }
      return lResult;
    }
    case WM_WINDOWPOSCHANGED: {
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      if (m_bRegistered) {
        APPBARDATA abd = MakeData();
        ::SHAppBarMessage(ABM_WINDOWPOSCHANGED, &abd);
      }
      return lResult;
    }
    case WM_MOVE:
    case WM_SIZE: {
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      // Puts a bar moved or sized from outside back at its edge. The sizing loop, the drag and the
      // slide place the window themselves and are left out.
      if (m_bRegistered && !m_bInSizeMove && !m_bDragging && !m_bSliding) UpdatePos();
      return lResult;
    }
    case WM_ENTERSIZEMOVE:
      if (m_bRegistered && !m_bDragging) {
        // Kept for comparison with the rectangle at the end of the sizing loop.
        GetWindowRect(&m_rectDocked);
        m_bInSizeMove = TRUE;
      }
      break;
    case WM_EXITSIZEMOVE: {
      if (m_bRegistered) {
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        // Only a changed rectangle is placed anew; UpdatePos then takes over the thickness the
        // user chose and reserves it unless auto-hide is active.
        if (m_bInSizeMove && rectWindow != m_rectDocked) {
          m_bInSizeMove = FALSE;
          UpdatePos();
        }
      } else if (!m_bEdgePlaced) {
        // A floating bar's new place is remembered for the next Float and for SaveState.
        GetWindowRect(&m_rectFloat);
      }
      break;
    }
    case WM_SETTINGCHANGE: {
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      // Screen size or work area may have changed, so the bar is placed again at its side; a
      // floating one goes through Float.
      Dock(m_nSide);
      return lResult;
    }
    case WM_DESTROY:
      // Gives the reserved space back while the handle is still valid.
      if (m_bRegistered) UnregisterAppBar();
      break;
    case WM_IDLEUPDATECMDUI: UpdateCommandUI(m_hWnd); return 0;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
