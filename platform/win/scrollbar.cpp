// The scroll bars of windows (WS_HSCROLL / WS_VSCROLL): their state, automatic showing and
// disabling, classic drawing in the non-client area and mouse tracking that sends
// WM_HSCROLL / WM_VSCROLL (auto-repeat while held, thumb tracking).
#include <algorithm>

#include "platform/win/wm_internal.h"

// Keeps each window's horizontal and vertical bar in its `sb` array and turns that state into
// style bits, pixels and scroll messages. The setters store values through `SetScrollInfo`, which
// clamps them, shows or hides the bar and repaints it. Drawing and tracking share `ScrollBarRect`
// and `ThumbSpan`, so the thumb that is painted is also the one that is hit. A drag keeps its own
// `trackPos`, and `pos` changes only when the window answers the scroll message by setting it.
// Calls for `SB_CTL` mostly go to the installed hooks instead.
#define ERROR_INVALID_WINDOW_HANDLE 1400L

using namespace win;

namespace {

const ScrollBarControlHooks* g_ctlHooks = nullptr;

int ArrowLen(int bar) { return GetSystemMetrics(bar == SB_VERT ? SM_CYVSCROLL : SM_CXHSCROLL); }

bool Enabled(const Wnd* w, int bar) {
  const ScrollBarState& s = w->sb[bar];
  // One disabled arrow still leaves the bar enabled; only both together, or a disabled window,
  // turn it off.
  return (s.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH && !(w->style & WS_DISABLED);
}

// Highest position that still shows a full page: 0..99 with page 10 gives 90, while page 0 or 1
// gives 99.
int MaxPos(const ScrollBarState& s) { return s.max - std::max<int>((int)s.page - 1, 0); }

// Thumb extent along the bar (offsets from the bar's start); false when no thumb is drawn.
bool ThumbSpan(const Wnd* w, int bar, const RECT& rc, int pos, int* start, int* len) {
  // Worked example: a 200 pixel bar with 16 pixel arrows has a track of 168. Range 0..99 with page
  // 25 gives a thumb of 168 * 25 / 100 = 42. At the last position, 75, the offset is 126, so the
  // thumb covers 142 to 184 and touches the lower arrow.
  const ScrollBarState& s = w->sb[bar];
  int total = bar == SB_VERT ? rc.bottom - rc.top : rc.right - rc.left;
  int arrow = ArrowLen(bar);
  if (total < 2 * arrow) arrow = total / 2;
  int track = total - 2 * arrow;
  int range = s.max - s.min + 1;
  if (!Enabled(w, bar) || range <= 1 || track <= 0) return false;
  // The page covers the whole range, so there is nothing to scroll. Past this test `MaxPos` lies
  // above `min`, which the clamp below relies on.
  if (s.page && (int)s.page >= range) return false;
  int thumb = s.page ? std::max(track * (int)s.page / range, 8) : GetSystemMetrics(bar == SB_VERT ? SM_CYVTHUMB : SM_CXHTHUMB);
  if (thumb > track) return false;
  int span = MaxPos(s) - s.min;
  // The product is taken in 64 bits because pixels times a large range would overflow an int.
  int off = span > 0 ? (int)((long long)(track - thumb) * (std::clamp(pos, s.min, MaxPos(s)) - s.min) / span) : 0;
  *start = arrow + off;
  *len = thumb;
  return true;
}

void Redraw(Wnd* w, int bar) {
  if (!ReallyVisible(w)) return;
  RECT r;
  if (!ScrollBarRect(w, bar, &r)) return;
  // The bar lies outside the client area, so a DC for the whole window is needed.
  HDC dc = GetDCEx(w->hwnd, nullptr, DCX_WINDOW | DCX_CACHE);
  if (!dc) return;
  DrawScrollBar(w, dc, bar);
  ReleaseDC(w->hwnd, dc);
}

void ShowBar(Wnd* w, int bar, bool show) {
  DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (((w->style & bit) != 0) == show) return;
  if (show)
    w->style |= bit;
  else
    w->style &= ~bit;
  // Changing the style bit alone moves nothing; `SWP_FRAMECHANGED` has the frame worked out again
  // with the new client area. This can run window code, so callers must look the window up again
  // afterwards.
  SetWindowPos(w->hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

// Only the pointer is kept, so the hooks must outlive their use; null makes the `SB_CTL` calls
// return 0 or FALSE.
void AfxSetScrollBarControlHooks(const ScrollBarControlHooks* hooks) { g_ctlHooks = hooks; }

namespace win {

// The result is in window coordinates, with the window's top-left corner as origin, and the bar
// sits directly outside the client rectangle. False means there is no bar to draw or hit: style
// bit off, window minimised, or no room left.
bool ScrollBarRect(const Wnd* w, int bar, RECT* rc) {
  DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (!(w->style & bit) || (w->style & WS_MINIMIZE)) return false;
  RECT box{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  RECT c = DefaultClientRect(w, box);
  if (bar == SB_VERT)
    *rc = {c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  else
    *rc = {c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  return rc->right > rc->left && rc->bottom > rc->top;
}

// `dc` must be a window DC, since the rectangle counts from the window's corner.
void DrawScrollBar(Wnd* w, HDC dc, int bar) {
  RECT rc;
  if (!ScrollBarRect(w, bar, &rc)) return;
  const ScrollBarState& s = w->sb[bar];
  bool vert = bar == SB_VERT;
  int total = vert ? rc.bottom - rc.top : rc.right - rc.left;
  int arrow = std::min(ArrowLen(bar), total / 2);
  bool en = Enabled(w, bar);
  // For 0..99 a page of 100 exceeds 99 and leaves no range, while a page of 99 can still scroll by
  // one.
  bool noRange = s.max <= s.min || (s.page && (int)s.page > s.max - s.min);
  RECT a1 = rc, a2 = rc;
  if (vert) {
    a1.bottom = rc.top + arrow;
    a2.top = rc.bottom - arrow;
  } else {
    a1.right = rc.left + arrow;
    a2.left = rc.right - arrow;
  }
  UINT off1 = (!en || noRange || (s.disabledArrows & ESB_DISABLE_LTUP)) ? DFCS_INACTIVE : 0;
  UINT off2 = (!en || noRange || (s.disabledArrows & ESB_DISABLE_RTDN)) ? DFCS_INACTIVE : 0;
  UINT pressed = s.tracking ? 0 : 0;
  DrawFrameControl(dc, &a1, DFC_SCROLL, (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | off1 | pressed);
  DrawFrameControl(dc, &a2, DFC_SCROLL, (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | off2 | pressed);
  RECT track = rc;
  if (vert) {
    track.top = a1.bottom;
    track.bottom = a2.top;
  } else {
    track.left = a1.right;
    track.right = a2.left;
  }
  // The classic track: a checker of button highlight and face.
  static HBRUSH checker = nullptr;
  // Built on first use and kept for later draws. The brush does not need the bitmap once created,
  // so that is deleted at once.
  if (!checker) {
    WORD pattern[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
    HBITMAP bm = CreateBitmap(8, 8, 1, 1, pattern);
    checker = CreatePatternBrush(bm);
    DeleteObject(bm);
  }
  // A monochrome pattern brush takes its two colours from the DC when it fills, so the cached
  // brush follows changes of the system colours. The caller's colours are put back afterwards.
  COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_3DFACE));
  COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_3DHILIGHT));
  FillRect(dc, &track, checker);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBk);
  int start, len;
  // During a drag the thumb follows the mouse even if the window has not yet taken over the new
  // position.
  if (!noRange && ThumbSpan(w, bar, rc, s.tracking ? s.trackPos : s.pos, &start, &len)) {
    RECT t = rc;
    if (vert) {
      t.top = rc.top + start;
      t.bottom = t.top + len;
    } else {
      t.left = rc.left + start;
      t.right = t.left + len;
    }
    FillRect(dc, &t, (HBRUSH)(COLOR_3DFACE + 1));
    DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
  }
}

}  // namespace win

int SetScrollInfo(HWND h, int bar, LPCSCROLLINFO si, BOOL redraw) {
  if (bar == SB_CTL) return g_ctlHooks && g_ctlHooks->setInfo ? g_ctlHooks->setInfo(h, si, redraw) : 0;
  Wnd* w = FromHandle(h);
  // The shorter size is the structure without its last field, `nTrackPos`.
  if (!w || !si || (bar != SB_HORZ && bar != SB_VERT) ||
      (si->cbSize != sizeof(SCROLLINFO) && si->cbSize != sizeof(SCROLLINFO) - sizeof(int))) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  ScrollBarState& s = w->sb[bar];
  if (si->fMask & SIF_RANGE) {
    s.min = si->nMin;
    s.max = si->nMax;
  }
  if (si->fMask & SIF_PAGE) s.page = si->nPage;
  int range = s.max - s.min + 1;
  if (range > 0 && (int)s.page > range) s.page = (UINT)range;
  if (s.max < s.min) s.page = 0;
  if (si->fMask & SIF_POS) s.pos = si->nPos;
  // Clamped after range and page are stored, because both move the limit: position 95 in 0..99
  // becomes 90 once the page is 10. The inner max keeps the upper bound from falling below the
  // lower one when the range is empty.
  s.pos = std::clamp(s.pos, s.min, std::max(s.min, MaxPos(s)));
  // A position alone never shows or hides the bar. A usable range also clears arrows disabled
  // earlier through `EnableScrollBar`.
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool needed = s.max > s.min && (s.page == 0 || (int)s.page <= s.max - s.min);
    if (needed) {
      s.disabledArrows = 0;
      ShowBar(w, bar, true);
    } else if (si->fMask & SIF_DISABLENOSCROLL) {
      s.disabledArrows = ESB_DISABLE_BOTH;
      ShowBar(w, bar, true);
    } else {
      ShowBar(w, bar, false);
    }
    // Showing or hiding may have destroyed the window, so it is looked up again, and `s` must not
    // be used past this point.
    if (!(w = FromHandle(h))) return 0;
  }
  if (redraw) Redraw(w, bar);
  return w->sb[bar].pos;
}

BOOL GetScrollInfo(HWND h, int bar, LPSCROLLINFO si) {
  if (bar == SB_CTL) return g_ctlHooks && g_ctlHooks->getInfo ? g_ctlHooks->getInfo(h, si) : FALSE;
  Wnd* w = FromHandle(h);
  if (!w || !si || (bar != SB_HORZ && bar != SB_VERT) ||
      (si->cbSize != sizeof(SCROLLINFO) && si->cbSize != sizeof(SCROLLINFO) - sizeof(int))) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const ScrollBarState& s = w->sb[bar];
  if (si->fMask & SIF_RANGE) {
    si->nMin = s.min;
    si->nMax = s.max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = s.page;
  if (si->fMask & SIF_POS) si->nPos = s.pos;
  // Written only if the caller's structure has the field; outside a drag it equals the position.
  if ((si->fMask & SIF_TRACKPOS) && si->cbSize == sizeof(SCROLLINFO)) si->nTrackPos = s.tracking ? s.trackPos : s.pos;
  return TRUE;
}

int SetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  // Read before the change, since the old position is the return value.
  int old = GetScrollPos(h, bar);
  si.nPos = pos;
  if (!FromHandle(h)) return 0;
  SetScrollInfo(h, bar, &si, redraw);
  return old;
}
int GetScrollPos(HWND h, int bar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(h, bar, &si) ? si.nPos : 0;
}
BOOL SetScrollRange(HWND h, int bar, int mn, int mx, BOOL redraw) {
  if (mx - mn > 0x7FFF * 2 + 1 && bar != SB_CTL) {
    // The 16-bit range limit of this call (SetScrollInfo has none).
  }
  // Page and position are kept but fitted to the new range, and the bar may appear or vanish.
  SCROLLINFO si{sizeof si, SIF_RANGE, mn, mx, 0, 0, 0};
  if (!FromHandle(h)) return FALSE;
  SetScrollInfo(h, bar, &si, redraw);
  return TRUE;
}
BOOL GetScrollRange(HWND h, int bar, LPINT mn, LPINT mx) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!mn || !mx || !GetScrollInfo(h, bar, &si)) return FALSE;
  *mn = si.nMin;
  *mx = si.nMax;
  return TRUE;
}
BOOL ShowScrollBar(HWND h, int bar, BOOL show) {
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  if (bar == SB_CTL) return ShowWindow(h, show ? SW_SHOW : SW_HIDE), TRUE;
  DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  DWORD ns = show ? (w->style | bits) : (w->style & ~bits);
  // Both bars change in one step, so the frame is recalculated once.
  if (ns != w->style) {
    w->style = ns;
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return TRUE;
}
BOOL EnableScrollBar(HWND h, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return g_ctlHooks && g_ctlHooks->enable ? g_ctlHooks->enable(h, arrows) : FALSE;
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && (int)bar != b) continue;
    if (w->sb[b].disabledArrows != (arrows & ESB_DISABLE_BOTH)) {
      w->sb[b].disabledArrows = arrows & ESB_DISABLE_BOTH;
      changed = true;
      Redraw(w, b);
    }
  }
  // FALSE also means that the arrows already were in the requested state.
  return changed;
}

// ---- Tracking -----------------------------------------------------------------------------------------------------
namespace win {

// Runs its own message loop and returns only when the press has ended. Messages sent from here can
// destroy the window, so `w` is fetched anew from `h` before it is used again.
void ScrollBarTrack(Wnd* w, int bar, POINT screen) {
  HWND h = w->hwnd;
  RECT rc;
  if (!ScrollBarRect(w, bar, &rc) || !Enabled(w, bar)) return;
  bool vert = bar == SB_VERT;
  UINT msg = vert ? WM_VSCROLL : WM_HSCROLL;
  POINT o = WindowOrigin(w);
  auto along = [&](POINT p) { return vert ? p.y - o.y - rc.top : p.x - o.x - rc.left; };
  int total = vert ? rc.bottom - rc.top : rc.right - rc.left;
  int arrow = std::min(ArrowLen(bar), total / 2);
  int at = along(screen);
  int tStart = 0, tLen = 0;
  bool hasThumb = ThumbSpan(w, bar, rc, w->sb[bar].pos, &tStart, &tLen);
  // Which part was pressed.
  int code;
  bool thumb = false;
  if (at < arrow) code = SB_LINEUP;
  else if (at >= total - arrow) code = SB_LINEDOWN;
  else if (hasThumb && at >= tStart && at < tStart + tLen) thumb = true, code = SB_THUMBTRACK;
  else if (hasThumb && at < tStart) code = SB_PAGEUP;
  else if (hasThumb) code = SB_PAGEDOWN;
  else return;
  if (code == SB_LINEUP && (w->sb[bar].disabledArrows & ESB_DISABLE_LTUP)) return;
  if (code == SB_LINEDOWN && (w->sb[bar].disabledArrows & ESB_DISABLE_RTDN)) return;

  SetCapture(h);
  UINT_PTR timer = 0;
  // Distance from the thumb's start to the pointer, kept during the drag so that the thumb does
  // not jump to the mouse.
  int grab = at - tStart;
  int lastTrack = w->sb[bar].pos;
  if (thumb) {
    w->sb[bar].tracking = true;
    w->sb[bar].trackPos = w->sb[bar].pos;
  } else {
    SendMessageA(h, msg, (WPARAM)code, 0);
    timer = SetTimer(nullptr, 0, 350, nullptr);  // first repeat after the keyboard delay
  }
  POINT cur = screen;
  MSG m;
  for (;;) {
    BOOL g = GetMessageA(&m, nullptr, 0, 0);
    if (g <= 0) {
      // The quit message is posted again so that the outer message loop sees it too.
      if (g == 0) PostQuitMessage((int)m.wParam);
      break;
    }
    if (!(w = FromHandle(h)) || GetCapture() != h) break;
    if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
      cur = m.pt;
      if (thumb) {
        ScrollBarState& s = w->sb[bar];
        int track = total - 2 * arrow;
        int span = MaxPos(s) - s.min;
        int pos0 = along(cur) - grab - arrow;
        // The inverse of `ThumbSpan`: with track 168, thumb 42 and span 75, a thumb moved 63
        // pixels from the first arrow gives 63 * 75 / 126 = 37.
        int p = track - tLen > 0 ? s.min + (int)((long long)pos0 * span / (track - tLen)) : s.min;
        p = std::clamp(p, s.min, std::max(s.min, MaxPos(s)));
        // Far from the bar the thumb snaps back, as the original does.
        RECT wide = rc;
        OffsetRect(&wide, o.x, o.y);
        InflateRect(&wide, vert ? 150 : 40, vert ? 40 : 150);
        if (!PtInRect(&wide, cur)) p = s.pos;
        if (p != lastTrack) {
          lastTrack = p;
          // Stored before the message goes out, which carries only the low 16 bits (70000 arrives
          // as 4464); a handler can read the full value with `SIF_TRACKPOS`.
          s.trackPos = p;
          Redraw(w, bar);
          SendMessageA(h, msg, MAKEWPARAM(SB_THUMBTRACK, (WORD)p), 0);
        }
      }
      continue;
    }
    if (m.message == WM_TIMER && m.hwnd == nullptr && m.wParam == timer && timer) {
      KillTimer(nullptr, timer);
      // After the first wait of 350 ms the step repeats every 50 ms.
      timer = SetTimer(nullptr, 0, 50, nullptr);
      int a = along(cur);
      bool over;
      if (code == SB_LINEUP) over = a < arrow;
      else if (code == SB_LINEDOWN) over = a >= total - arrow;
      else {
        // The thumb is measured again at each tick, as the window may have moved it; paging pauses
        // once it reaches the pointer.
        int s0, l0;
        bool has = ThumbSpan(w, bar, rc, w->sb[bar].pos, &s0, &l0);
        over = has && a >= arrow && a < total - arrow && (code == SB_PAGEUP ? a < s0 : a >= s0 + l0);
      }
      if (over) SendMessageA(h, msg, (WPARAM)code, 0);
      continue;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) break;
    // Other mouse messages are swallowed while the bar is held; the rest, such as painting, is
    // dispatched as usual.
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (timer) KillTimer(nullptr, timer);
  if ((w = FromHandle(h))) {
    if (thumb) {
      int p = w->sb[bar].trackPos;
      SendMessageA(h, msg, MAKEWPARAM(SB_THUMBPOSITION, (WORD)p), 0);
      if ((w = FromHandle(h))) {
        // Cleared only after `SB_THUMBPOSITION`, so its handler can still read the full track
        // position.
        w->sb[bar].tracking = false;
        Redraw(w, bar);
      }
    }
    if (GetCapture() == h) ReleaseCapture();
    if (FromHandle(h)) SendMessageA(h, msg, SB_ENDSCROLL, 0);
  }
}

}  // namespace win
