#include "platform/win/xfocus.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace win {

namespace {

Display* XDisplayOf(SDL_Window* window, ::Window* pSelf) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  if (pSelf != nullptr) *pSelf = info.info.x11.window;
  return info.info.x11.display;
}

}  // namespace

unsigned long XKeyboardFocusOutside(SDL_Window* window) {
  ::Window self = 0;
  Display* display = XDisplayOf(window, &self);
  if (display == nullptr) return 0;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // 0 is no window (None), 1 the window under the pointer (PointerRoot).
  if (focus <= PointerRoot || focus == self || focus == DefaultRootWindow(display)) return 0;
  return focus;
}

bool XGiveKeyboardFocus(SDL_Window* window, unsigned long xwindow) {
  Display* display = XDisplayOf(window, nullptr);
  if (display == nullptr || xwindow == 0) return false;
  // A window that closed meanwhile is reported as an error the installed handler notes; the
  // answer is then 0.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.map_state != IsViewable) return false;
  XSetInputFocus(display, xwindow, RevertToParent, CurrentTime);
  XFlush(display);
  return true;
}

}  // namespace win
