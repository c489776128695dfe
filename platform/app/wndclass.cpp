// Window classes of the framework: classes generated for a set of attributes
// (AfxRegisterWndClass) and the framework's own named classes.
#include <cstdio>
#include <set>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/module.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/app/wnd.h"

namespace {
// Names handed out stay valid for the program's life.
std::set<std::string>& RegisteredNames() {
  static std::set<std::string> names;
  return names;
}
LONG g_registeredBits = 0;
}  // namespace

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName) return FALSE;
  WNDCLASSA wc{};
  if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &wc)) return TRUE;  // already there
  return ::RegisterClassA(lpWndClass) != 0;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  HINSTANCE hInst = AfxGetInstanceHandle();
  // "Afx:<instance>:<class style>:<cursor>:<brush>:<icon>", each as a 32-bit hex number:
  // the same attributes always give the same class.
  char szName[96];
  snprintf(szName, sizeof szName, "Afx:%x:%x:%x:%x:%x", (unsigned)(UINT_PTR)hInst, nClassStyle,
           (unsigned)(UINT_PTR)hCursor, (unsigned)(UINT_PTR)hbrBackground, (unsigned)(UINT_PTR)hIcon);
  auto& names = RegisteredNames();
  auto it = names.find(szName);
  if (it != names.end()) {
    WNDCLASSA wc{};
    if (::GetClassInfoA(hInst, it->c_str(), &wc)) return it->c_str();
  }
  it = names.insert(szName).first;
  WNDCLASSA wc{};
  wc.style = nClassStyle;
  wc.lpfnWndProc = ::DefWindowProcA;  // windows are subclassed by the framework at creation
  wc.hInstance = hInst;
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = it->c_str();
  if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
  return it->c_str();
}

static BOOL RegisterNamed(LPCSTR lpszName, UINT nStyle, HBRUSH hbr, UINT nIDIcon) {
  WNDCLASSA wc{};
  wc.style = nStyle;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = hbr;
  if (nIDIcon) {
    // The program's own frame icon when it has one, else the standard one.
    wc.hIcon = ::LoadIconA(wc.hInstance, MAKEINTRESOURCE(nIDIcon));
    if (!wc.hIcon) wc.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
  }
  wc.lpszClassName = lpszName;
  return AfxRegisterClass(&wc);
}

BOOL AfxDeferRegisterClass(LONG fToRegister) {
  LONG fToDo = fToRegister & ~g_registeredBits;
  if (!fToDo) return TRUE;
  LONG fDone = 0;
  if ((fToDo & AFX_WND_REG) && RegisterNamed(AFX_WND, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, 0))
    fDone |= AFX_WND_REG;
  if ((fToDo & AFX_WNDOLECONTROL_REG) &&
      RegisterNamed(AFX_WNDOLECONTROL, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, 0))
    fDone |= AFX_WNDOLECONTROL_REG;
  if ((fToDo & AFX_WNDCONTROLBAR_REG) &&
      RegisterNamed(AFX_WNDCONTROLBAR, CS_DBLCLKS, (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1), 0))
    fDone |= AFX_WNDCONTROLBAR_REG;
  if ((fToDo & AFX_WNDMDIFRAME_REG) && RegisterNamed(AFX_WNDMDIFRAME, CS_DBLCLKS, nullptr, AFX_IDI_STD_MDIFRAME))
    fDone |= AFX_WNDMDIFRAME_REG;
  if ((fToDo & AFX_WNDFRAMEORVIEW_REG) &&
      RegisterNamed(AFX_WNDFRAMEORVIEW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                    (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1), AFX_IDI_STD_FRAME))
    fDone |= AFX_WNDFRAMEORVIEW_REG;
  // The common controls register themselves with the window system.
  if (fToDo & AFX_WNDCOMMCTLS_REG) fDone |= AFX_WNDCOMMCTLS_REG;
  g_registeredBits |= fDone;
  return (fToDo & ~fDone) == 0;
}
