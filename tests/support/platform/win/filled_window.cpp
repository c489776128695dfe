/*
 * One window procedure serves every filled window: the creator stores the colour in the window's
 * user data, and each paint reads it back from there. The same procedure counts activations in a
 * process-wide counter that is never reset, so a test compares readings taken before and after.
 * Reading a screen pixel goes to the X server directly, past the window layer.
 */
#include "tests/support/platform/win/filled_window.h"

#include "platform/gdi/gdi.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

namespace {

int g_activations = 0;

LRESULT CALLBACK FillingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) ++g_activations;
  // Claims the background as erased, so nothing else is painted before WM_PAINT covers the whole
  // client area.
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) {
      HBRUSH key = CreateSolidBrush(kFilledWindowKey);
      FillRect(dc, &rc, key);
      DeleteObject(key);
      const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
      // For a 90 by 60 client area the arms are x 30 to 60 over the full height and y 20 to 40
      // over the full width.
      const RECT arms[] = {{cx / 3, 0, 2 * cx / 3, cy}, {0, cy / 3, cx, 2 * cy / 3}};
      for (const RECT& arm : arms) FillRect(dc, &arm, b);
    } else {
      FillRect(dc, &rc, b);
    }
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

HWND MakeFilledWindow(DWORD exStyle, DWORD style, const RECT& r, COLORREF colour, HWND owner) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FillingProc;
  wc.lpszClassName = kFilledWindowClass;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  RegisterClassA(&wc);  // fails harmlessly when registered before
  HWND hwnd = CreateWindowExA(exStyle, kFilledWindowClass, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              owner, nullptr, nullptr, nullptr);
  if (hwnd) SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  return hwnd;
}

int FilledWindowActivations() { return g_activations; }

COLORREF ScreenPixel(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return CLR_INVALID;
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // The masks take red from the high byte, while a COLORREF keeps red lowest: 0x112233 becomes
  // 0x332211.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace testsupport
