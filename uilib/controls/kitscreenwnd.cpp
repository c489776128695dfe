// CScreenWnd: the full-screen window of picking a colour from the screen.
#include "uilib/controls/kitscreenwnd.h"

#include "uilib/base/kitglobal.h"

BOOL CScreenWnd::Create(CWnd* pTarget, HCURSOR hCursor) {
  m_pTarget = pTarget;
  const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, hCursor, g_KitGlobalData.brushBtnFace, nullptr);
  const int cx = ::GetSystemMetrics(SM_CXSCREEN);
  const int cy = ::GetSystemMetrics(SM_CYSCREEN);
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED, strClass, "", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy,
                  nullptr, nullptr);
}

LRESULT CScreenWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) && m_pTarget != nullptr &&
      m_pTarget->GetSafeHwnd() != nullptr) {
    // The point passes through screen coordinates. If the target's client origin is at screen
    // (400, 250), screen point (500, 300) reaches it as (100, 50). Points left of or above that
    // origin arrive negative, so the target must read the packed halves as signed.
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    ClientToScreen(&pt);
    m_pTarget->ScreenToClient(&pt);
    return m_pTarget->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
  }
  if (message == WM_ERASEBKGND) return TRUE;
  if (message == WM_PAINT) {
    // Nothing is drawn, but the begin and end pair validates the update region; without it
    // WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
