// The desktop's application-bar service (SHAppBarMessage): windows register as application
// bars, ask where a strip along an edge of the screen may go, reserve it, and claim the one
// auto-hide slot of an edge. The reserved strips are taken out of the work area the window
// system reports to the program (SPI_GETWORKAREA, the monitor's work area); another bar whose
// place may have to change hears of it through its callback message (ABN_POSCHANGED).
//
// There is one monitor, the primary screen; the strips are kept per edge of it. On the SDL2
// backend the strips are taken out of the work area of this program only: other programs on
// the desktop do not see them.
#include <algorithm>
#include <vector>

#include "platform/win/wm_internal.h"

#ifndef ABN_POSCHANGED
#define ABN_POSCHANGED 0x0000001
#endif

namespace {

struct AppBar {
  HWND hwnd = nullptr;
  UINT uCallback = 0;
  UINT uEdge = ABE_TOP;
  RECT rcReserved{};  // empty: nothing reserved yet
};

struct AppBarState {
  std::vector<AppBar> bars;
  HWND autoHide[4] = {nullptr, nullptr, nullptr, nullptr};
};

AppBarState& State() {
  static AppBarState* s = new AppBarState;
  return *s;
}

// Bars whose windows went without saying so give up their strips and slots.
bool Prune() {
  AppBarState& s = State();
  const size_t n = s.bars.size();
  s.bars.erase(std::remove_if(s.bars.begin(), s.bars.end(), [](const AppBar& b) { return !IsWindow(b.hwnd); }),
               s.bars.end());
  for (HWND& h : s.autoHide)
    if (h != nullptr && !IsWindow(h)) h = nullptr;
  return s.bars.size() != n;
}

AppBar* Find(HWND h) {
  for (AppBar& b : State().bars)
    if (b.hwnd == h) return &b;
  return nullptr;
}

RECT ScreenRectOfDesktop() {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return r;
}

// The area left by the strips of every bar but one.
RECT FreeArea(RECT area, HWND hExcept) {
  for (const AppBar& b : State().bars) {
    if (b.hwnd == hExcept || IsRectEmpty(&b.rcReserved)) continue;
    switch (b.uEdge) {
      case ABE_LEFT: area.left = std::max(area.left, b.rcReserved.right); break;
      case ABE_TOP: area.top = std::max(area.top, b.rcReserved.bottom); break;
      case ABE_RIGHT: area.right = std::min(area.right, b.rcReserved.left); break;
      case ABE_BOTTOM: area.bottom = std::min(area.bottom, b.rcReserved.top); break;
      default: break;
    }
  }
  area.right = std::max(area.right, area.left);
  area.bottom = std::max(area.bottom, area.top);
  return area;
}

// The proposed rectangle moved clear of the other bars: it keeps its thickness across the
// edge and is cut to the free area along it.
void Propose(HWND h, UINT uEdge, RECT& rc) {
  const RECT free = FreeArea(ScreenRectOfDesktop(), h);
  const int cx = std::max(0, (int)(rc.right - rc.left));
  const int cy = std::max(0, (int)(rc.bottom - rc.top));
  if (uEdge == ABE_LEFT || uEdge == ABE_RIGHT) {
    rc.top = std::max(rc.top, free.top);
    rc.bottom = std::max(rc.top, std::min(rc.bottom, free.bottom));
    if (uEdge == ABE_LEFT) {
      rc.left = free.left;
      rc.right = rc.left + cx;
    } else {
      rc.right = free.right;
      rc.left = rc.right - cx;
    }
  } else {
    rc.left = std::max(rc.left, free.left);
    rc.right = std::max(rc.left, std::min(rc.right, free.right));
    if (uEdge == ABE_TOP) {
      rc.top = free.top;
      rc.bottom = rc.top + cy;
    } else {
      rc.bottom = free.bottom;
      rc.top = rc.bottom - cy;
    }
  }
}

void ApplyWorkArea() {
  RECT work = FreeArea(win::BackendWorkArea(), nullptr);
  SystemParametersInfoA(SPI_SETWORKAREA, 0, &work, 0);
}

// Every other bar may have to move.
void NotifyOthers(HWND hChanged) {
  for (const AppBar& b : State().bars)
    if (b.hwnd != hChanged && b.uCallback != 0) PostMessageA(b.hwnd, b.uCallback, ABN_POSCHANGED, 0);
}

}  // namespace

namespace win {
RECT AppBarWorkArea(RECT base) {
  Prune();
  return FreeArea(base, nullptr);
}
}  // namespace win

UINT_PTR SHAppBarMessage(DWORD msg, PAPPBARDATA d) {
  // Callers of the 32-bit system give the record's size there as 36.
  if (!d || (d->cbSize != sizeof(APPBARDATA) && d->cbSize != 36)) return 0;
  AppBarState& s = State();
  if (Prune()) {
    ApplyWorkArea();
    NotifyOthers(nullptr);
  }
  switch (msg) {
    case ABM_NEW: {
      if (!IsWindow(d->hWnd) || Find(d->hWnd) != nullptr) return FALSE;
      AppBar bar;
      bar.hwnd = d->hWnd;
      bar.uCallback = d->uCallbackMessage;
      s.bars.push_back(bar);
      return TRUE;
    }
    case ABM_REMOVE: {
      AppBar* pBar = Find(d->hWnd);
      if (pBar == nullptr) return FALSE;
      const bool bReserved = !IsRectEmpty(&pBar->rcReserved);
      s.bars.erase(s.bars.begin() + (pBar - s.bars.data()));
      for (HWND& h : s.autoHide)
        if (h == d->hWnd) h = nullptr;
      if (bReserved) {
        ApplyWorkArea();
        NotifyOthers(d->hWnd);
      }
      return TRUE;
    }
    case ABM_QUERYPOS:
    case ABM_SETPOS: {
      AppBar* pBar = Find(d->hWnd);
      if (pBar == nullptr || d->uEdge > ABE_BOTTOM) return FALSE;
      Propose(d->hWnd, d->uEdge, d->rc);
      if (msg == ABM_SETPOS) {
        pBar->uEdge = d->uEdge;
        pBar->rcReserved = d->rc;
        ApplyWorkArea();
        NotifyOthers(d->hWnd);
      }
      return TRUE;
    }
    case ABM_GETAUTOHIDEBAR: return d->uEdge <= ABE_BOTTOM ? (UINT_PTR)s.autoHide[d->uEdge] : 0;
    case ABM_SETAUTOHIDEBAR: {
      if (d->uEdge > ABE_BOTTOM || Find(d->hWnd) == nullptr) return FALSE;
      HWND& slot = s.autoHide[d->uEdge];
      if (d->lParam) {
        // One auto-hide bar per edge.
        if (slot != nullptr && slot != d->hWnd) return FALSE;
        slot = d->hWnd;
        return TRUE;
      }
      if (slot != d->hWnd) return FALSE;
      slot = nullptr;
      return TRUE;
    }
    case ABM_GETSTATE: return 0;  // no task bar: neither auto-hide nor always on top
    case ABM_GETTASKBARPOS: d->rc = {0, 0, 0, 0}; return FALSE;
    case ABM_ACTIVATE:
    case ABM_WINDOWPOSCHANGED: return Find(d->hWnd) != nullptr;
    default: return 0;
  }
}
