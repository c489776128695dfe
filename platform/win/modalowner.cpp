#include "platform/win/modalowner.h"

#include "platform/win/wm_internal.h"

HWND AfxGetModalOwner(HWND hWnd) {
  HWND h = hWnd ? GetAncestor(hWnd, GA_ROOT) : nullptr;
  if (!h) h = hWnd;
  // A window disabled by a modal window of its own gives way to it: the user answers that
  // one, and a new modal window must keep that one from taking input too.
  for (int depth = 0; h && depth < 64 && !IsWindowEnabled(h); ++depth) {
    HWND popup = GetLastActivePopup(h);
    if (popup && popup != h && IsWindowVisible(popup) && IsWindowEnabled(popup)) return popup;
    // Else the highest of the shown captioned windows it owns (a modal window comes to the top
    // when it opens; palettes, menus and tips are no modal windows), and on down while that
    // one is held too.
    win::Wnd* w = win::FromHandle(h);
    win::Wnd* next = nullptr;
    for (win::Wnd* t : win::Desktop()->children)
      if (t->owner == w && (t->style & WS_VISIBLE) && (t->style & WS_CAPTION) == WS_CAPTION &&
          !(t->exStyle & WS_EX_TOOLWINDOW)) {
        next = t;
        break;
      }
    if (!next) break;
    h = next->hwnd;
  }
  return h;
}
