// The tooltip relay behind CWnd::EnableToolTips: on every mouse move over a window with
// tooltips, its OnToolHitTest names the tool under the cursor; when the tool changes, the
// thread's tooltip control forgets the old one and learns the new one (its rectangle and
// text), and the mouse messages are relayed to the control, which shows the tip after its
// delay and hides it at a click, a key or when the cursor leaves the tool.
#include <cstdlib>

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "platform/controls/commctl_internal.h"
#include "platform/controls/commctrl.h"
#include "platform/win/winuser.h"

namespace {

// The UI thread's tooltip control and the tool it knows now.
HWND g_hwndTip = nullptr;
HWND g_hwndToolOwner = nullptr;
UINT_PTR g_uToolId = 0;
INT_PTR g_nLastHit = -1;

HWND ThreadToolTip() {
  if (g_hwndTip && ::IsWindow(g_hwndTip)) return g_hwndTip;
  g_hwndTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                nullptr, nullptr, nullptr, nullptr);
  g_hwndToolOwner = nullptr;
  g_nLastHit = -1;
  if (g_hwndTip) ::SendMessageA(g_hwndTip, TTM_ACTIVATE, TRUE, 0);
  return g_hwndTip;
}

void ForgetTool(HWND hwndTip) {
  if (g_hwndToolOwner) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = g_hwndToolOwner;
    ti.uId = g_uToolId;
    ::SendMessageA(hwndTip, TTM_DELTOOLA, 0, (LPARAM)&ti);
  }
  g_hwndToolOwner = nullptr;
  g_uToolId = 0;
  g_nLastHit = -1;
}

bool IsMouseMessage(UINT message) {
  return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

void RelayToolTipMessage(CWnd* pOwner, MSG* pMsg) {
  const UINT message = pMsg->message;
  const bool bKey = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (!bKey && !IsMouseMessage(message)) return;
  if (!pOwner->m_hWnd || !::IsWindow(pOwner->m_hWnd)) return;
  HWND hwndTip = ThreadToolTip();
  if (!hwndTip) return;
  if (bKey) {
    ::SendMessageA(hwndTip, TTM_POP, 0, 0);
    return;
  }

  // The point in the owner's client coordinates.
  POINT pt{(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
  if (pMsg->hwnd != pOwner->m_hWnd) ::MapWindowPoints(pMsg->hwnd, pOwner->m_hWnd, &pt, 1);

  if (message == WM_MOUSEMOVE) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    const INT_PTR nHit = pOwner->OnToolHitTest(CPoint(pt), &ti);
    if (nHit != g_nLastHit || (nHit != -1 && ti.hwnd && ti.hwnd != g_hwndToolOwner)) {
      ForgetTool(hwndTip);
      if (nHit != -1 && ti.lpszText) {
        if (!ti.hwnd) ti.hwnd = pOwner->m_hWnd;
        ti.uFlags &= ~(UINT)TTF_IDISHWND;
        if (::SendMessageA(hwndTip, TTM_ADDTOOLA, 0, (LPARAM)&ti)) {
          g_hwndToolOwner = ti.hwnd;
          g_uToolId = ti.uId;
        }
      }
      g_nLastHit = nHit;
    }
    // The hit test hands over a heap copy of the text; the control keeps its own.
    if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(ti.lpszText)) std::free(ti.lpszText);
  }
  if (!g_hwndToolOwner) return;

  // The control sees the message as one for the tool's window.
  MSG msg = *pMsg;
  if (msg.hwnd != g_hwndToolOwner) {
    POINT ptTool{(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
    ::MapWindowPoints(pMsg->hwnd, g_hwndToolOwner, &ptTool, 1);
    msg.hwnd = g_hwndToolOwner;
    msg.lParam = MAKELPARAM(ptTool.x, ptTool.y);
  }
  ::SendMessageA(hwndTip, TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

}  // namespace

HWND AfxGetThreadToolTip() { return g_hwndTip && ::IsWindow(g_hwndTip) ? g_hwndTip : nullptr; }

void CommctlInstallToolTipRelay() { CWnd::SetToolTipRelay(RelayToolTipMessage); }
