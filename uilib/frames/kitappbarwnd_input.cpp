// CKitAppBarWnd: the window's messages, its own non-client frame (sizing borders and caption
// drawn by the look), hit testing, and the drag by caption or client area from edge to edge.
#include <algorithm>

#include "platform/app/afxids.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/frames/kitappbarwnd.h"

namespace {

// Routes the bar's messages and gives it a frame and drag of its own. GetBorderSizes and the
// caption height are the shared measure: the client area, the painting and the hit test derive
// from them, so the three agree only while they all use it. A press starts a drag, each mouse move
// places the window on an edge or floating, and release commits the result through Float or
// SetSidePos, while a cancel puts the window back. The flags for dragging, sizing and sliding keep
// the move and size messages these steps cause from starting another placement.
constexpr UINT kInputPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

HCURSOR SizeAllCursor() {
  // The cursor is loaded once and kept in the global data. It is a shared system cursor, so it
  // must not be destroyed.
  if (g_KitGlobalData.cursorSizeAll == nullptr) g_KitGlobalData.cursorSizeAll = ::LoadCursorA(nullptr, IDC_SIZEALL);
  return g_KitGlobalData.cursorSizeAll;
}

}  // namespace

// ---- Frame and caption ----

void CKitAppBarWnd::GetBorderSizes(CRect& rect) const {
  const int cx = ::GetSystemMetrics(SM_CXFRAME);
  const int cy = ::GetSystemMetrics(SM_CYFRAME);
  // The rectangle carries four border widths, not a position. With an 8-pixel frame, a floating
  // bar gives (8, 8, 8, 8) and one docked left gives (0, 0, 8, 0).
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
  // The result is relative to the window's top left corner, as a window device context needs;
  // HitTest shifts it to screen coordinates itself. With a caption height of 0 it is empty and
  // contains no point.
  rect.SetRect(rectBorders.left, rectBorders.top, rectWindow.Width() - rectBorders.right,
               rectBorders.top + m_nCaptionHeight);
}

CString CKitAppBarWnd::GetCaptionText() const {
  if (m_hwndCaptionSource == nullptr) return "SideBar";
  CString strText;
  // Only a handle in the permanent map yields text; for another one the caption stays empty rather
  // than falling back to the default.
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
  // With a TRUE wParam the message carries NCCALCSIZE_PARAMS, whose first rectangle is the
  // proposed window; otherwise it carries a plain RECT. Either one is rewritten in place as the
  // client area.
  RECT* pRect =
      bCalcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  if (pRect == nullptr) return;
  CRect rectBorders;
  GetBorderSizes(rectBorders);
  pRect->left += rectBorders.left;
  pRect->top += rectBorders.top + m_nCaptionHeight;
  pRect->right -= rectBorders.right;
  pRect->bottom -= rectBorders.bottom;
  // A collapsed bar is thinner than its border. Docked at the top with no caption, a 2-pixel strip
  // less an 8-pixel border would end at -6, so the client area is clamped to empty instead of
  // inverted.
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
  // The window device context has its origin at the window's corner, so the client rectangle is
  // made relative to it before being clipped out. Without the exclusion the frame would paint over
  // the client area.
  rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
  dcWindow.ExcludeClipRect(&rectClient);

  // Drawn off screen and copied through the clip box; straight on the window when no memory
  // device context or bitmap can be made.
  CDC dcMem;
  CBitmap bitmap;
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
    // With the client area cut out the clip region is usually complex, and then the whole bitmap
    // is copied; the region itself still protects the client area. An empty region or an error
    // copies nothing.
    if (nRegion == COMPLEXREGION) rectClip.SetRect(0, 0, rectWindow.Width(), rectWindow.Height());
    if (nRegion != NULLREGION && nRegion != ERROR)
      dcWindow.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem, rectClip.left,
                      rectClip.top, SRCCOPY);
    // The bitmap is declared after the memory device context and so is destroyed first; it must be
    // selected out by then, because a selected bitmap cannot be deleted.
    dcMem.SelectObject(pOldBitmap);
  }
}

// ---- Hit testing ----

LRESULT CKitAppBarWnd::HitTest(CPoint point, BOOL bReportCaption) {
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
  // Client area and caption are tested before the borders, so where a corner square reaches into
  // either of them, the client area or caption wins.
  if (rectCaption.PtInRect(point)) return bReportCaption ? HTCAPTION : HTCLIENT;

  CRect b;
  GetBorderSizes(b);
  const BOOL bFloating = IsFloating();
  // Floating, each corner takes a square of half a cursor: 16 pixels for a 32-pixel cursor, more
  // than the border itself, so it is easier to grab. Docked, the corners are 0 and the edges
  // without a border give empty rectangles that match no point.
  const int cxCorner = bFloating ? ::GetSystemMetrics(SM_CXCURSOR) / 2 : 0;
  const int cyCorner = bFloating ? ::GetSystemMetrics(SM_CYCURSOR) / 2 : 0;
  const CRect& w = rectWindow;
  if (bFloating && CRect(w.left, w.top, w.left + cxCorner, w.top + cyCorner).PtInRect(point)) return HTTOPLEFT;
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
  // The asynchronous key state reports physical buttons, hence the choice by SM_SWAPBUTTON.
  // Answering HTCLIENT makes the press arrive as WM_LBUTTONDOWN instead of starting the system's
  // own move loop.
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
  return nHit == nInner ? nHit : HTCLIENT;
}

// ---- Dragging ----

void CKitAppBarWnd::OnLButtonDown(CPoint point) {
  // The slide is ended before the window rectangle is read, since that rectangle is what
  // OnLButtonUp docks with if the mouse never moves.
  FinishSlide();
  GetWindowRect(&m_rectDrag);
  m_bDragging = TRUE;
  m_ptDragStart = point;
  // OnCancelMode returns to this side, and OnLButtonUp needs it to switch auto-hide off at the
  // edge where it was on.
  if (m_bRegistered) m_nSideAtDragStart = m_nSide;
  if (m_bAutoHideActive) KillTimer(kTimerAutoHide);
  SetCapture();
  ::SetCursor(SizeAllCursor());
}

void CKitAppBarWnd::OnMouseMove(CPoint point) {
  if (!m_bDragging) {
    // Without a drag, a mouse move matters only to a collapsed bar: the cursor has touched the
    // strip.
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
  // The bar floats once the cursor is more than a scroll bar's width inside the work area. With
  // 17-pixel scroll bars and a work area starting at 0, x = 10 seeks an edge while x = 100 floats,
  // given a y well inside. Ctrl forces floating anywhere.
  if (m_dwAllowedOptions & kAllowFloat) {
    CRect rectInner = rectWork;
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
    // Comparing H * dx with W * dy compares the distances as fractions of the screen. At (300,
    // 200) on 1920 by 1080, 324000 is less than 384000, so left wins although the top is fewer
    // pixels away. The products are 64-bit so that they cannot overflow.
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
    // Registering comes before the move because IsFloating, and with it the border widths, depends
    // on it.
    if (!m_bRegistered) RegisterAppBar();
    if (!m_bEdgePlaced) m_ptDragStart = point;
    m_bEdgePlaced = TRUE;
    m_nSide = nTarget;
    AdjustRectToSide(m_rectDrag);
    // SWP_FRAMECHANGED forces a new WM_NCCALCSIZE even at an unchanged size, so the client area
    // follows the borders of the new side.
    SetWindowPos(nullptr, m_rectDrag.left, m_rectDrag.top, m_rectDrag.Width(), m_rectDrag.Height(), kInputPlaceFlags);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return;
  }

  CRect rect = m_rectFloat;
  if (rect.IsRectEmpty()) GetWindowRect(&rect);
  // Points are relative to the client area, which moves with the window, so each difference is one
  // step. Grabbed at (30, 10) and now at (35, 12), the bar moves by (5, 2) and the cursor is back
  // at (30, 10) in it.
  rect.OffsetRect(point - m_ptDragStart);
  // If the cursor would fall outside, the bar is brought under it, one caption height in from the
  // left and top: with a height of 20 and the cursor at (500, 300), the corner goes to (480, 280).
  if (!rect.PtInRect(ptScreen))
    rect.OffsetRect(ptScreen.x - m_nCaptionHeight - rect.left, ptScreen.y - m_nCaptionHeight - rect.top);
  m_rectFloat = rect;
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kInputPlaceFlags);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  // Tells OnLButtonUp to call Float; until then a bar that was docked stays registered.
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
  if (!m_bRegistered) return;
  const BOOL bActive = m_bAutoHideActive;
  // Auto-hide that is wanted but not in effect gets another try at the edge where the bar was
  // dropped.
  const BOOL bWished = m_bAutoHide && !m_bAutoHideActive;
  if (bActive) {
    const int nSide = m_nSide;
    // The old side is put back just for this call, so that auto-hide is released at the edge where
    // the drag began and not at the new one.
    m_nSide = m_nSideAtDragStart;
    ApplyAutoHide(FALSE, FALSE, TRUE);
    m_nSide = nSide;
  }
  SetSidePos(m_nSide, m_rectDrag, TRUE, bActive || bWished);
  m_bEdgePlaced = TRUE;
  if (bActive || bWished) {
    // If the new edge refuses auto-hide, the bar is placed again, this time without skipping the
    // reserved strip.
    if (!ApplyAutoHide(TRUE, FALSE, FALSE)) SetSidePos(m_nSide, m_rectDrag, FALSE, FALSE);
  }
}

void CKitAppBarWnd::OnCancelMode() {
  if (!m_bDragging) return;
  if (m_bRegistered) {
    m_nSide = m_nSideAtDragStart;
    SetWindowPos(nullptr, m_rectDocked.left, m_rectDocked.top, m_rectDocked.Width(), m_rectDocked.Height(),
                 kInputPlaceFlags);
  } else {
    SetWindowPos(nullptr, m_rectFloat.left, m_rectFloat.top, m_rectFloat.Width(), m_rectFloat.Height(),
                 kInputPlaceFlags);
  }
  // Restarts the check that OnLButtonDown stopped. The dragging flag is cleared only after the
  // window has been moved back, so WM_MOVE and WM_SIZE do not call UpdatePos on the way.
  if (m_bAutoHideActive) SetTimer(kTimerAutoHide, kAutoHideDelay, nullptr);
  if (CWnd::GetCapture() == this) ReleaseCapture();
  m_bDragging = FALSE;
}

// ---- Messages ----

void CKitAppBarWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerSlideStep) {
    OnSlideStep();
    return;
  }
  // Slide steps run even during a drag, but hiding and sliding out wait until it is over.
  if (m_bDragging) return;
  if (nIDEvent == kTimerAutoHide) {
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // While the cursor is over the bar the timer keeps running and checks again at its next tick;
    // it stops only once the bar is sent in.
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
    // Windows without a permanent object get no message, but their children are still visited.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(h)) pWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    UpdateCommandUI(h);
  }
}

LRESULT CKitAppBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts keep the sign: under capture, or on a monitor left of the primary one, coordinates
  // can be negative, and 0xFFF6 must read as -10. The point means something only for mouse
  // messages, in screen coordinates for the hit test and client coordinates for the rest.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  // The number comes from a function at run time, so it cannot be a case label.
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
      // A collapsed strip can lie wholly within the sizing border, where the cursor sends this
      // message and not WM_MOUSEMOVE.
      if (m_bSlidIn && m_bAutoHide) SlideOut();
      break;
    case WM_TIMER: OnTimer((UINT_PTR)wParam); break;
    case WM_ACTIVATE: {
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      if (m_bRegistered) {
        APPBARDATA abd = MakeData();
        ::SHAppBarMessage(ABM_ACTIVATE, &abd);
        // Losing activation starts the check that hides the bar once the cursor is outside it.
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
      // A drag, a sizing loop and a slide all move the window themselves; without these guards
      // every step would trigger a new placement.
      if (m_bRegistered && !m_bInSizeMove && !m_bDragging && !m_bSliding) UpdatePos();
      return lResult;
    }
    case WM_ENTERSIZEMOVE:
      if (m_bRegistered && !m_bDragging) {
        // Keeps the rectangle from before sizing, so the end of the loop can tell whether anything
        // changed.
        GetWindowRect(&m_rectDocked);
        m_bInSizeMove = TRUE;
      }
      break;
    case WM_EXITSIZEMOVE: {
      if (m_bRegistered) {
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        if (m_bInSizeMove && rectWindow != m_rectDocked) {
          m_bInSizeMove = FALSE;
          UpdatePos();
        }
      } else if (!m_bEdgePlaced) {
        GetWindowRect(&m_rectFloat);
      }
      break;
    }
    case WM_SETTINGCHANGE: {
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      Dock(m_nSide);
      return lResult;
    }
    case WM_DESTROY:
      // The desktop knows the bar by its window handle, so it is unregistered while that handle is
      // still valid.
      if (m_bRegistered) UnregisterAppBar();
      break;
    case WM_IDLEUPDATECMDUI: UpdateCommandUI(m_hWnd); return 0;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
