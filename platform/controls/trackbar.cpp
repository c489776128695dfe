// The trackbar (slider): a channel with a thumb between a minimum and a maximum, tick marks
// below/right (TBS_BOTH on both sides, TBS_NOTICKS none), moved by mouse and keyboard; every
// move is reported to the parent as WM_HSCROLL (WM_VSCROLL with TBS_VERT) with a TB_* code,
// closed by TB_ENDTRACK.
#include <algorithm>
#include <vector>

#include "platform/controls/commctl_internal.h"

namespace {

const int kThumbLong = 20;   // across the channel
const int kThumbShort = 10;  // along the channel

struct Trackbar {
  int min = 0;
  int max = 100;
  int pos = 0;
  int line = 1;
  int page = 20;
  int freq = 1;
  std::vector<int> tics;
  int selStart = 0, selEnd = 0;
  bool dragging = false;
  int dragOffset = 0;
  int repeatCode = -1;  // page code repeated while the button is held on the channel
  HWND buddy[2] = {nullptr, nullptr};
};
cc::States<Trackbar> g_trackbarStates;

bool Vert(HWND h) { return (GetWindowLongA(h, GWL_STYLE) & TBS_VERT) != 0; }

// The channel's pixel range along the bar (first and last centre positions of the thumb).
void Channel(HWND h, int* a, int* b, int* mid) {
  CRect rc;
  GetClientRect(h, &rc);
  bool vert = Vert(h);
  int len = vert ? rc.Height() : rc.Width();
  *a = kThumbShort / 2 + 4;
  *b = std::max(*a, len - kThumbShort / 2 - 5);
  DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
  int across = vert ? rc.Width() : rc.Height();
  if (style & TBS_BOTH)
    *mid = across / 2;
  else if (style & TBS_TOP)  // ticks above / left: thumb lower
    *mid = std::min(across - kThumbLong / 2 - 1, kThumbLong / 2 + 8);
  else
    *mid = std::max(kThumbLong / 2 + 2, std::min(across / 2, kThumbLong / 2 + 4));
}

int PosToPixel(HWND h, const Trackbar* t, int pos) {
  int a, b, mid;
  Channel(h, &a, &b, &mid);
  if (t->max <= t->min) return a;
  return a + (int)((long long)(pos - t->min) * (b - a) / (t->max - t->min));
}

int PixelToPos(HWND h, const Trackbar* t, int px) {
  int a, b, mid;
  Channel(h, &a, &b, &mid);
  if (b <= a) return t->min;
  int range = t->max - t->min;
  int v = t->min + (int)(((long long)(px - a) * range + (b - a) / 2) / (b - a));
  return std::max(t->min, std::min(t->max, v));
}

CRect ThumbRect(HWND h, const Trackbar* t) {
  int a, b, mid;
  Channel(h, &a, &b, &mid);
  int c = PosToPixel(h, t, t->pos);
  if (Vert(h)) return CRect(mid - kThumbLong / 2, c - kThumbShort / 2, mid + kThumbLong / 2, c + kThumbShort / 2 + 1);
  return CRect(c - kThumbShort / 2, mid - kThumbLong / 2, c + kThumbShort / 2 + 1, mid + kThumbLong / 2);
}

CRect ChannelRect(HWND h) {
  int a, b, mid;
  Channel(h, &a, &b, &mid);
  if (Vert(h)) return CRect(mid - 2, a - 2, mid + 2, b + 3);
  return CRect(a - 2, mid - 2, b + 3, mid + 2);
}

void Notify(HWND h, Trackbar* t, int code) {
  HWND parent = GetParent(h);
  if (!parent) return;
  WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? (WORD)t->pos : 0;
  SendMessageA(parent, Vert(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), (LPARAM)h);
}

void SetPos(HWND h, Trackbar* t, int v) {
  v = std::max(t->min, std::min(t->max, v));
  if (v == t->pos) return;
  t->pos = v;
  InvalidateRect(h, nullptr, FALSE);
}

void StepTrackbar(HWND h, Trackbar* t, int code) {
  int v = t->pos;
  switch (code) {
    case TB_LINEUP: v -= t->line; break;
    case TB_LINEDOWN: v += t->line; break;
    case TB_PAGEUP: v -= t->page; break;
    case TB_PAGEDOWN: v += t->page; break;
    case TB_TOP: v = t->min; break;
    case TB_BOTTOM: v = t->max; break;
  }
  SetPos(h, t, v);
  Notify(h, t, code);
}

void DrawTick(HDC dc, bool vert, int c, int from, int to) {
  if (vert) {
    MoveToEx(dc, from, c, nullptr);
    LineTo(dc, to, c);
  } else {
    MoveToEx(dc, c, from, nullptr);
    LineTo(dc, c, to);
  }
}

void PaintTrackbar(HWND h, Trackbar* t, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
  bool vert = (style & TBS_VERT) != 0;
  CRect ch = ChannelRect(h);
  DrawEdge(dc, &ch, EDGE_SUNKEN, BF_RECT);
  int a, b, mid;
  Channel(h, &a, &b, &mid);
  if (!(style & TBS_NOTICKS)) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    std::vector<int> marks;
    marks.push_back(t->min);
    if ((style & TBS_AUTOTICKS) && t->freq > 0)
      for (int v = t->min + t->freq; v < t->max; v += t->freq) marks.push_back(v);
    marks.insert(marks.end(), t->tics.begin(), t->tics.end());
    marks.push_back(t->max);
    bool after = (style & TBS_BOTH) || !(style & TBS_TOP);
    bool before = (style & TBS_BOTH) || (style & TBS_TOP);
    for (int v : marks) {
      int c = PosToPixel(h, t, v);
      bool end = v == t->min || v == t->max;
      int len = end ? 4 : 3;
      if (after) DrawTick(dc, vert, c, mid + kThumbLong / 2 + 2, mid + kThumbLong / 2 + 2 + len);
      if (before) DrawTick(dc, vert, c, mid - kThumbLong / 2 - 2 - len, mid - kThumbLong / 2 - 2);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (!(style & TBS_NOTHUMB)) {
    CRect th = ThumbRect(h, t);
    FillRect(dc, &th, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
  }
  if (GetFocus() == h) {
    CRect f = rc;
    DrawFocusRect(dc, &f);
  }
}

LRESULT CALLBACK TrackbarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Trackbar* t = g_trackbarStates.Get(h);
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      if (!t) return 0;
      SetFocus(h);
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      CRect th = ThumbRect(h, t);
      SetCapture(h);
      if (th.PtInRect(pt)) {
        t->dragging = true;
        int c = PosToPixel(h, t, t->pos);
        t->dragOffset = (Vert(h) ? pt.y : pt.x) - c;
      } else {
        int c = PosToPixel(h, t, t->pos);
        int at = Vert(h) ? pt.y : pt.x;
        t->repeatCode = at < c ? TB_PAGEUP : TB_PAGEDOWN;
        StepTrackbar(h, t, t->repeatCode);
        SetTimer(h, 1, 400, nullptr);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (t && t->dragging) {
        int at = Vert(h) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp);
        int v = PixelToPos(h, t, at - t->dragOffset);
        if (v != t->pos) {
          SetPos(h, t, v);
          Notify(h, t, TB_THUMBTRACK);
        }
      }
      return 0;
    case WM_TIMER:
      if (t && wp == 1 && t->repeatCode >= 0) {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(h, &pt);
        int c = PosToPixel(h, t, t->pos);
        int at = Vert(h) ? pt.y : pt.x;
        // Page steps stop once the thumb reaches the cursor.
        if ((t->repeatCode == TB_PAGEUP && at < c - kThumbShort / 2) ||
            (t->repeatCode == TB_PAGEDOWN && at > c + kThumbShort / 2))
          StepTrackbar(h, t, t->repeatCode);
        SetTimer(h, 1, 100, nullptr);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (t && (t->dragging || t->repeatCode >= 0)) {
        bool wasDrag = t->dragging;
        t->dragging = false;
        t->repeatCode = -1;
        KillTimer(h, 1);
        if (msg == WM_LBUTTONUP) ReleaseCapture();
        if (wasDrag) Notify(h, t, TB_THUMBPOSITION);
        Notify(h, t, TB_ENDTRACK);
      }
      return 0;
    case WM_KEYDOWN: {
      if (!t) return 0;
      int code = -1;
      switch (wp) {
        case VK_LEFT: case VK_UP: code = TB_LINEUP; break;
        case VK_RIGHT: case VK_DOWN: code = TB_LINEDOWN; break;
        case VK_PRIOR: code = TB_PAGEUP; break;
        case VK_NEXT: code = TB_PAGEDOWN; break;
        case VK_HOME: code = TB_TOP; break;
        case VK_END: code = TB_BOTTOM; break;
      }
      if (code < 0) break;
      StepTrackbar(h, t, code);
      return 0;
    }
    case WM_KEYUP:
      if (t && (wp == VK_LEFT || wp == VK_UP || wp == VK_RIGHT || wp == VK_DOWN || wp == VK_PRIOR || wp == VK_NEXT ||
                wp == VK_HOME || wp == VK_END))
        Notify(h, t, TB_ENDTRACK);
      return 0;
    case TBM_GETPOS:
      return t ? t->pos : 0;
    case TBM_GETRANGEMIN:
      return t ? t->min : 0;
    case TBM_GETRANGEMAX:
      return t ? t->max : 0;
    case TBM_SETPOS:
      if (t) {
        t->pos = std::max(t->min, std::min(t->max, (int)lp));
        if (wp) InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      if (t) {
        if (msg == TBM_SETRANGE) {
          t->min = (int)(short)LOWORD(lp);
          t->max = (int)(short)HIWORD(lp);
        } else if (msg == TBM_SETRANGEMIN) {
          t->min = (int)lp;
        } else {
          t->max = (int)lp;
        }
        if (t->max < t->min) std::swap(t->min, t->max);
        t->pos = std::max(t->min, std::min(t->max, t->pos));
        t->page = std::max(1, (t->max - t->min) / 5);
        if (wp) InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case TBM_SETTIC:
      if (!t || (int)lp <= t->min || (int)lp >= t->max) return FALSE;
      t->tics.push_back((int)lp);
      std::sort(t->tics.begin(), t->tics.end());
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    case TBM_GETTIC:
      return t && (int)wp >= 0 && (size_t)wp < t->tics.size() ? t->tics[wp] : -1;
    case TBM_CLEARTICS:
      if (t) t->tics.clear();
      if (wp) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case TBM_GETNUMTICS: {
      if (!t) return 0;
      DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
      if (style & TBS_NOTICKS) return 0;
      int n = 2 + (int)t->tics.size();
      if ((style & TBS_AUTOTICKS) && t->freq > 0) n += std::max(0, (t->max - t->min - 1) / t->freq);
      return n;
    }
    case TBM_SETTICFREQ:
      if (t) t->freq = (int)wp;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE: {
      if (!t) return 0;
      int& f = msg == TBM_SETPAGESIZE ? t->page : t->line;
      int old = f;
      f = (int)lp;
      return old;
    }
    case TBM_GETPAGESIZE:
      return t ? t->page : 0;
    case TBM_GETLINESIZE:
      return t ? t->line : 0;
    case TBM_SETSEL:
      if (t) {
        t->selStart = (int)(short)LOWORD(lp);
        t->selEnd = (int)(short)HIWORD(lp);
      }
      return 0;
    case TBM_SETSELSTART:
      if (t) t->selStart = (int)lp;
      return 0;
    case TBM_SETSELEND:
      if (t) t->selEnd = (int)lp;
      return 0;
    case TBM_GETSELSTART:
      return t ? t->selStart : 0;
    case TBM_GETSELEND:
      return t ? t->selEnd : 0;
    case TBM_CLEARSEL:
      if (t) t->selStart = t->selEnd = 0;
      return 0;
    case TBM_GETTHUMBRECT:
      if (t && lp) *(RECT*)lp = ThumbRect(h, t);
      return 0;
    case TBM_GETCHANNELRECT:
      if (lp) *(RECT*)lp = ChannelRect(h);
      return 0;
    default: return cc::DefControlProc(g_trackbarStates, h, msg, wp, lp, PaintTrackbar);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void CommctlRegisterTrackbar() { cc::RegisterControlClass(TRACKBAR_CLASSA, TrackbarProc, false); }
