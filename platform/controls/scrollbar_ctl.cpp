// The "ScrollBar" class: horizontal and vertical scroll-bar controls (and size boxes). Range,
// page and position as SCROLLINFO; arrows, page areas and the thumb are pressed with the
// mouse (capture, auto-repeat by timer) or driven by the arrow keys; the parent receives
// WM_HSCROLL / WM_VSCROLL with the control's handle as lParam. SetScrollInfo(…, SB_CTL, …)
// of the window layer lands here.
#include <algorithm>

#include "platform/controls/ctl_internal.h"

namespace {

enum Part { kNone, kArrowLow, kPageLow, kThumb, kPageHigh, kArrowHigh };

// Per-control state. pressed stays on the part where the press began until button up or capture
// loss, while pressedInside tells whether that press is currently active. bar.trackPos differs
// from bar.pos only during a thumb drag.
struct BarCtlState {
  ctl::BarState bar;
  Part pressed = kNone;
  bool pressedInside = false;
  int thumbGrab = 0;  // offset of the mouse inside the thumb
  bool focus = false;
};

ctl::StateTable<BarCtlState> g_bars;
constexpr UINT_PTR kRepeatTimer = 0x5342;

// Read anew on each call, so a style changed after creation takes effect at the next message.
DWORD StyleOfScrollBar(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }
bool Vertical(HWND h) { return (StyleOfScrollBar(h) & SBS_VERT) != 0; }
bool SizeBox(HWND h) { return (StyleOfScrollBar(h) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

// Highest position the thumb can reach, so that the last page ends exactly at max. With max 99 and
// page 10 this is 90; pages 0 and 1 both give 99. SetInfo, hit testing and painting all depend on
// this one limit.
int MaxPos(const ctl::BarState& b) { return b.max - std::max<int>((int)b.page - 1, 0); }

struct Geometry {
  int length = 0;  // along the bar
  int arrow = 0;
  int thumbStart = 0, thumbLen = 0;  // thumbLen 0: no thumb
};

// Lays out the bar for position pos. A vertical 16x200 control has arrows of 16 and a track of
// 168; with range 0..99 and page 10 the thumb is 168*10/100 = 16 long. At pos 45 it starts at 16 +
// 152*45/90 = 92.
Geometry MeasureScrollBar(HWND h, const ctl::BarState& b, int pos) {
  RECT rc;
  GetClientRect(h, &rc);
  Geometry g;
  bool v = Vertical(h);
  g.length = v ? rc.bottom : rc.right;
  int thick = v ? rc.right : rc.bottom;
  // On a bar shorter than two square arrows the arrows share the length equally, which leaves no
  // track.
  g.arrow = std::min(thick, g.length / 2);
  int track = g.length - 2 * g.arrow;
  int range = b.max - b.min + 1;
  // thumbLen stays 0 when there is nothing to scroll or the control is disabled. Callers must test
  // it before using thumbStart.
  if (track <= 0 || range <= 0 || !IsWindowEnabled(h) || MaxPos(b) <= b.min) return g;
  // Page 0 gives a thumb as long as an arrow. The product is taken in 64 bits because a large page
  // times the track can exceed an int.
  int len = b.page ? (int)((long long)track * b.page / range) : g.arrow;
  // The thumb is kept at 8 pixels or more so it can be grabbed, except on a track shorter than
  // that, where the lower bound shrinks too and clamp keeps a valid interval.
  len = std::clamp(len, std::min(8, track), track);
  if (len >= track) return g;
  int span = MaxPos(b) - b.min;
  int p = std::clamp(pos, b.min, MaxPos(b));
  g.thumbLen = len;
  g.thumbStart = g.arrow + (int)((long long)(track - len) * (p - b.min) / std::max(span, 1));
  return g;
}

// Rectangle of one part in client coordinates; a and b run along the bar and the other side spans
// its full thickness. Without a thumb kPageLow is empty and kPageHigh covers the whole track, so a
// hit on kPageHigh alone does not prove that paging is possible.
RECT PartRect(HWND h, const Geometry& g, Part part) {
  RECT rc;
  GetClientRect(h, &rc);
  int a = 0, b = 0;
  switch (part) {
    case kArrowLow: a = 0; b = g.arrow; break;
    case kArrowHigh: a = g.length - g.arrow; b = g.length; break;
    case kThumb: a = g.thumbStart; b = g.thumbStart + g.thumbLen; break;
    case kPageLow: a = g.arrow; b = g.thumbLen ? g.thumbStart : g.arrow; break;
    case kPageHigh: a = g.thumbLen ? g.thumbStart + g.thumbLen : g.length - g.arrow; b = g.length - g.arrow; break;
    default: break;
  }
  if (Vertical(h)) return RECT{0, a, rc.right, b};
  return RECT{a, 0, b, rc.bottom};
}

Part HitPart(HWND h, const Geometry& g, POINT pt) {
  for (Part p : {kArrowLow, kArrowHigh, kThumb, kPageLow, kPageHigh}) {
    if (p == kThumb && !g.thumbLen) continue;
    RECT r = PartRect(h, g, p);
    if (PtInRect(&r, pt)) return p;
  }
  return kNone;
}

void PaintScrollBar(HWND h, HDC dc, BarCtlState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  if (SizeBox(h)) {
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (StyleOfScrollBar(h) & SBS_SIZEGRIP) DrawFrameControl(dc, &rc, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    return;
  }
  bool v = Vertical(h);
  bool enabled = IsWindowEnabled(h);
  const ctl::BarState& b = st->bar;
  // While dragging, the thumb is drawn at trackPos, so it follows the mouse even if the parent
  // ignores SB_THUMBTRACK. On release it falls back to pos unless the parent has set a new
  // position.
  int pos = st->pressed == kThumb ? b.trackPos : b.pos;
  Geometry g = MeasureScrollBar(h, b, pos);
  bool noRange = MaxPos(b) <= b.min;
  UINT lowState = v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
  UINT highState = v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
  if (!enabled || noRange || (b.disabledArrows & ESB_DISABLE_LTUP)) lowState |= DFCS_INACTIVE;
  if (!enabled || noRange || (b.disabledArrows & ESB_DISABLE_RTDN)) highState |= DFCS_INACTIVE;
  if (st->pressed == kArrowLow && st->pressedInside) lowState |= DFCS_PUSHED | DFCS_FLAT;
  if (st->pressed == kArrowHigh && st->pressedInside) highState |= DFCS_PUSHED | DFCS_FLAT;
  RECT lo = PartRect(h, g, kArrowLow), hi = PartRect(h, g, kArrowHigh);
  DrawFrameControl(dc, &lo, DFC_SCROLL, lowState);
  DrawFrameControl(dc, &hi, DFC_SCROLL, highState);
  HBRUSH br = ctl::CtlColor(h, dc, WM_CTLCOLORSCROLLBAR);
  RECT track = v ? RECT{0, g.arrow, rc.right, g.length - g.arrow} : RECT{g.arrow, 0, g.length - g.arrow, rc.bottom};
  FillRect(dc, &track, br);
  if ((st->pressed == kPageLow || st->pressed == kPageHigh) && st->pressedInside) {
    RECT pr = PartRect(h, g, st->pressed);
    FillRect(dc, &pr, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  if (g.thumbLen) {
    RECT t = PartRect(h, g, kThumb);
    FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
  }
  if (st->focus && g.thumbLen) {
    RECT t = PartRect(h, g, kThumb);
    InflateRect(&t, -2, -2);
    DrawFocusRect(dc, &t);
  }
}

// Reports to the parent only; the control never moves its own pos here. The thumb moves when the
// parent answers with SetScrollInfo or SBM_SETPOS. pos is cut to 16 bits by MAKEWPARAM, so a
// parent with a larger range reads SIF_TRACKPOS during SB_THUMBTRACK.
void SendScroll(HWND h, int code, int pos = 0) {
  HWND p = ctl::NotifyTarget(h);
  if (!p) return;
  SendMessageA(p, Vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM((WORD)code, (WORD)pos), (LPARAM)h);
}

// The vertical names serve horizontal bars too, since SB_LINELEFT, SB_PAGELEFT and their partners
// have the same values.
int CodeOf(Part p) {
  switch (p) {
    case kArrowLow: return SB_LINEUP;
    case kArrowHigh: return SB_LINEDOWN;
    case kPageLow: return SB_PAGEUP;
    case kPageHigh: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// Applies the fields chosen by fMask and returns the resulting position. Range goes first, because
// the page is limited by it, and both limit the position. For range 0..99 and page 10, a requested
// position of 95 is stored as 90.
int SetInfo(HWND h, LPCSCROLLINFO si, BOOL redraw) {
  BarCtlState* st = g_bars.Get(h);
  if (!st || !si) return 0;
  ctl::BarState& b = st->bar;
  if (si->fMask & SIF_RANGE) {
    b.min = si->nMin;
    b.max = std::max(si->nMax, si->nMin);
  }
  if (si->fMask & SIF_PAGE) b.page = std::min<UINT>(si->nPage, (UINT)(b.max - b.min + 1));
  if (si->fMask & SIF_POS) b.pos = si->nPos;
  // Runs even without SIF_POS, since a smaller range or larger page can leave the old position out
  // of bounds.
  b.pos = std::clamp(b.pos, b.min, std::max(b.min, MaxPos(b)));
  // A parent that updates the bar during a drag must not pull the thumb away from the mouse, so
  // trackPos is left alone until the drag ends.
  if (st->pressed != kThumb) b.trackPos = b.pos;
  if (redraw) InvalidateRect(h, nullptr, TRUE);
  return b.pos;
}

BOOL GetInfo(HWND h, LPSCROLLINFO si) {
  BarCtlState* st = g_bars.Get(h);
  if (!st || !si) return FALSE;
  const ctl::BarState& b = st->bar;
  if (si->fMask & SIF_RANGE) {
    si->nMin = b.min;
    si->nMax = b.max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = b.page;
  if (si->fMask & SIF_POS) si->nPos = b.pos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = st->pressed == kThumb ? b.trackPos : b.pos;
  return TRUE;
}

BOOL EnableArrows(HWND h, UINT arrows) {
  BarCtlState* st = g_bars.Get(h);
  if (!st) return FALSE;
  // An unchanged setting answers FALSE and causes no repaint, so FALSE does not necessarily mean
  // failure.
  if (st->bar.disabledArrows == arrows) return FALSE;
  st->bar.disabledArrows = arrows;
  InvalidateRect(h, nullptr, TRUE);
  return TRUE;
}

// Registered by CtlRegisterScrollBar. The SBM_ messages in BarProc call the same functions, so
// both routes follow the same limits.
const ScrollBarControlHooks kHooks{&SetInfo, &GetInfo, &EnableArrows};

LRESULT CALLBACK BarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  BarCtlState* st = g_bars.Get(h);
  // State exists from WM_NCCREATE to WM_NCDESTROY. Messages outside that span get default
  // handling, which lets the cases below use st without a null check.
  if (!st) {
    if (msg == WM_NCCREATE) g_bars.Create(h);
    return DefWindowProcA(h, msg, wp, lp);
  }
  switch (msg) {
    case WM_NCDESTROY:
      g_bars.Remove(h);
      return DefWindowProcA(h, msg, wp, lp);
    // PaintScrollBar fills the arrows and the track itself, so erasing first would only add
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return ctl::PaintMessage(h, msg, wp, [&](HDC dc) { PaintScrollBar(h, dc, st); });
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_SETFOCUS: st->focus = true; InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_KILLFOCUS: st->focus = false; InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick clicks arrives as a double click.
    // Treating it as a press keeps fast clicking on an arrow from losing every other step.
    case WM_LBUTTONDBLCLK: {
      if (SizeBox(h)) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      Geometry g = MeasureScrollBar(h, st->bar, st->bar.pos);
      Part p = HitPart(h, g, pt);
      // With no thumb only the arrows can be pressed, and only if there is still a range to
      // scroll, as on a bar too short to show a thumb.
      if (p == kNone || !g.thumbLen) {
        if (!(p == kArrowLow || p == kArrowHigh) || MaxPos(st->bar) <= st->bar.min) return 0;
      }
      if (p == kArrowLow && (st->bar.disabledArrows & ESB_DISABLE_LTUP)) return 0;
      if (p == kArrowHigh && (st->bar.disabledArrows & ESB_DISABLE_RTDN)) return 0;
      if (StyleOfScrollBar(h) & WS_TABSTOP) SetFocus(h);
      st->pressed = p;
      st->pressedInside = true;
      SetCapture(h);
      if (p == kThumb) {
        // Remembering where the thumb was grabbed keeps it from jumping under the mouse at the
        // first move.
        st->thumbGrab = (Vertical(h) ? pt.y : pt.x) - g.thumbStart;
        st->bar.trackPos = st->bar.pos;
      } else {
        SendScroll(h, CodeOf(p));
        // The first step was sent just above; repeats start after 400 ms. WM_TIMER sets the same
        // timer id again, which replaces this delay with the 50 ms repeat rate.
        SetTimer(h, kRepeatTimer, 400, nullptr);
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_TIMER:
      if (wp == kRepeatTimer) {
        if (st->pressed != kNone && st->pressed != kThumb && st->pressedInside) {
          // Page presses stop once the thumb reaches the mouse.
          POINT pt;
          GetCursorPos(&pt);
          ScreenToClient(h, &pt);
          Geometry g = MeasureScrollBar(h, st->bar, st->bar.pos);
          // The geometry is measured after the parent has handled the previous step, so the thumb
          // may have reached the mouse by now. The press is then marked inactive instead of paging
          // past it.
          if ((st->pressed == kPageLow || st->pressed == kPageHigh) && HitPart(h, g, pt) != st->pressed) {
            st->pressedInside = false;
          } else {
            SendScroll(h, CodeOf(st->pressed));
          }
          InvalidateRect(h, nullptr, FALSE);
        }
        SetTimer(h, kRepeatTimer, 50, nullptr);
        return 0;
      }
      return DefWindowProcA(h, msg, wp, lp);
    case WM_MOUSEMOVE:
      if (st->pressed != kNone && GetCapture() == h) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (st->pressed == kThumb) {
          Geometry g = MeasureScrollBar(h, st->bar, st->bar.pos);
          int track = g.length - 2 * g.arrow - g.thumbLen;
          int at = (Vertical(h) ? pt.y : pt.x) - st->thumbGrab - g.arrow;
          int span = MaxPos(st->bar) - st->bar.min;
          // Inverse of the thumbStart formula, rounded to the nearest position. With 152 pixels of
          // travel and a span of 90, an offset of 76 gives (76*90 + 76) / 152 = 45. Offsets beyond
          // either end are clamped below.
          int pos = st->bar.min + (track > 0 ? (int)(((long long)at * span + track / 2) / track) : 0);
          pos = std::clamp(pos, st->bar.min, std::max(st->bar.min, MaxPos(st->bar)));
          if (pos != st->bar.trackPos) {
            st->bar.trackPos = pos;
            SendScroll(h, SB_THUMBTRACK, pos);
            InvalidateRect(h, nullptr, FALSE);
          }
        } else {
          Geometry g = MeasureScrollBar(h, st->bar, st->bar.pos);
          bool inside = HitPart(h, g, pt) == st->pressed;
          if (inside != st->pressedInside) {
            st->pressedInside = inside;
            InvalidateRect(h, nullptr, FALSE);
          }
        }
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (st->pressed == kNone) return 0;
      Part p = st->pressed;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back here. The nested message
      // then finds kNone and returns, so the parent gets one SB_ENDSCROLL per press.
      st->pressed = kNone;
      KillTimer(h, kRepeatTimer);
      if (msg == WM_LBUTTONUP && GetCapture() == h) ReleaseCapture();
      if (p == kThumb) SendScroll(h, SB_THUMBPOSITION, st->bar.trackPos);
      SendScroll(h, SB_ENDSCROLL);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_KEYDOWN: {
      int code = -1;
      switch (wp) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
      }
      if (code >= 0) {
        // A key press is a complete scroll: the step is followed by SB_ENDSCROLL at once, and
        // holding the key repeats the pair.
        SendScroll(h, code);
        SendScroll(h, SB_ENDSCROLL);
        return 0;
      }
      return DefWindowProcA(h, msg, wp, lp);
    }
    case SBM_SETPOS: {
      // SBM_SETPOS and the range messages answer the previous position, while SBM_SETSCROLLINFO
      // answers the new one from SetInfo.
      int old = st->bar.pos;
      SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, (int)wp, 0};
      SetInfo(h, &si, (BOOL)lp);
      return old;
    }
    case SBM_GETPOS: return st->bar.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = st->bar.pos;
      SCROLLINFO si{sizeof(si), SIF_RANGE, (int)wp, (int)lp, 0, 0, 0};
      SetInfo(h, &si, msg == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *(int*)wp = st->bar.min;
      if (lp) *(int*)lp = st->bar.max;
      return 0;
    case SBM_ENABLE_ARROWS: return EnableArrows(h, (UINT)wp);
    case SBM_SETSCROLLINFO: return SetInfo(h, (LPCSCROLLINFO)lp, (BOOL)wp);
    case SBM_GETSCROLLINFO: return GetInfo(h, (LPSCROLLINFO)lp);
    default: return DefWindowProcA(h, msg, wp, lp);
  }
}

}  // namespace

void CtlRegisterScrollBar() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = BarProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ScrollBar";
  RegisterClassA(&wc);
  AfxSetScrollBarControlHooks(&kHooks);
}
