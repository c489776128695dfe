// Timers (window timers and thread timers with callbacks, WM_TIMER synthesised when due by the
// backend's clock) and the caret (one per thread, drawn by inverting pixels of its window).
#include <algorithm>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/win/wm_internal.h"

// Keeps two pieces of state that callers poll: a flat list of timers and one caret record. Nothing
// here runs by itself: FindDueTimer turns an expired entry into a WM_TIMER message, CaretTick
// flips the caret once its blink time has passed, and NextTimerDue and NextCaretDue give the
// milliseconds until then. The caret is drawn by inverting pixels, so drawing it twice restores
// them and g_caret.on has to match the surface. SetCaretPos, HideCaret and DestroyCaret therefore
// erase it first, and painting is bracketed by CaretHideForPaint and CaretRestoreAfterPaint.
#define ERROR_INVALID_WINDOW_HANDLE 1400L

using namespace win;

namespace {

// A window timer is identified by hwnd and id together, a thread timer by its id with a null hwnd.
// due is an absolute time on the Now() clock.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  ULONGLONG due;
};
std::vector<Timer> g_timers;
UINT_PTR g_nextThreadTimer = 0x7FF0;

UINT ClampElapse(UINT e) { return std::clamp<UINT>(e, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM); }

}  // namespace

// Setting a timer that exists restarts it in place with a new period, callback and due time, so no
// second entry is added.
UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  EnsureInit();
  if (h && !FromHandle(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  elapse = ClampElapse(elapse);
  ULONGLONG due = Now() + elapse;
  if (h) {
    for (Timer& t : g_timers)
      if (t.hwnd == h && t.id == id) {
        t.elapse = elapse;
        t.proc = proc;
        t.due = due;
        return id ? id : 1;
      }
    g_timers.push_back({h, id, elapse, proc, due});
    return id ? id : 1;
  }
  // Thread timers: an existing id is replaced, otherwise a new id is made.
  if (id)
    for (Timer& t : g_timers)
      if (!t.hwnd && t.id == id) {
        t.elapse = elapse;
        t.proc = proc;
        t.due = due;
        return id;
      }
  UINT_PTR nid;
  bool used;
  // A thread id that matched nothing is not kept, so the caller must use the returned one. The
  // counter wraps, and a long-lived timer may still hold the next id; the loop steps over those.
  do {
    nid = g_nextThreadTimer++;
    if (g_nextThreadTimer > 0x7FFFFFF0) g_nextThreadTimer = 0x7FF0;
    used = false;
    for (const Timer& t : g_timers)
      if (!t.hwnd && t.id == nid) used = true;
  } while (used);
  g_timers.push_back({nullptr, nid, elapse, proc, due});
  return nid;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
  for (auto it = g_timers.begin(); it != g_timers.end(); ++it)
    if (it->hwnd == h && it->id == id) {
      g_timers.erase(it);
      return TRUE;
    }
  return FALSE;
}

namespace win {

// The earliest due timer wins. A null filter takes all, (HWND)-1 only thread timers, a window
// itself and its children. Without remove the timer stays due and is found again.
bool FindDueTimer(MSG* msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
  if ((minMsg || maxMsg) && (WM_TIMER < minMsg || WM_TIMER > maxMsg)) return false;
  ULONGLONG now = Now();
  Timer* best = nullptr;
  for (Timer& t : g_timers) {
    if (t.due > now) continue;
    if (filter == (HWND)-1 && t.hwnd) continue;
    if (filter && filter != (HWND)-1 && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
    if (t.hwnd && !FromHandle(t.hwnd)) continue;
    if (!best || t.due < best->due) best = &t;
  }
  if (!best) return false;
  *msg = MSG{best->hwnd, WM_TIMER, best->id, (LPARAM)best->proc, (DWORD)now, {0, 0}};
  GetCursorPos(&msg->pt);
  // Late timers do not pile up: one WM_TIMER, then a full period.
  if (remove) best->due = now + best->elapse;
  return true;
}

// 0 means a timer is already due. The cap keeps a long wait from being read as INFINITE.
DWORD NextTimerDue() {
  ULONGLONG now = Now();
  ULONGLONG best = ~0ull;
  for (const Timer& t : g_timers) best = std::min(best, t.due);
  if (best == ~0ull) return INFINITE;
  return best <= now ? 0 : (DWORD)std::min<ULONGLONG>(best - now, 0x7FFFFFFF);
}

// A timer left behind by a destroyed window would hold NextTimerDue at 0 while FindDueTimer skips
// it.
void KillWindowTimers(Wnd* w) {
  g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.hwnd == w->hwnd; }),
                 g_timers.end());
}

}  // namespace win

// ---- Caret ------------------------------------------------------------------------------------------------------
namespace {

struct Caret {
  HWND hwnd = nullptr;
  HBITMAP bitmap = nullptr;  // nullptr: solid, (HBITMAP)1: gray, else the caret's image
  int width = 0, height = 0;
  POINT pos{0, 0};
  int hidden = 1;  // ShowCaret / HideCaret count: shown at 0
  bool on = false; // pixels currently inverted
  bool pausedForPaint = false;
  ULONGLONG nextBlink = 0;
};
Caret g_caret;
UINT g_blink = 530;

// Each of the three shapes is combined by XOR or inversion, so a second call at the same place and
// size undoes the first. Without a window or a DC it returns with the on flag unchanged.
void ToggleCaretPixels() {
  Wnd* w = FromHandle(g_caret.hwnd);
  if (!w) return;
  HDC dc = GetDCEx(g_caret.hwnd, nullptr, DCX_CACHE);
  if (!dc) return;
  if (g_caret.bitmap && g_caret.bitmap != (HBITMAP)1) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, g_caret.bitmap);
    BitBlt(dc, g_caret.pos.x, g_caret.pos.y, g_caret.width, g_caret.height, mem, 0, 0, SRCINVERT);
    SelectObject(mem, old);
    DeleteDC(mem);
  } else if (g_caret.bitmap == (HBITMAP)1) {
    HBRUSH gray = (HBRUSH)GetStockObject(GRAY_BRUSH);
    HGDIOBJ old = SelectObject(dc, gray);
    PatBlt(dc, g_caret.pos.x, g_caret.pos.y, g_caret.width, g_caret.height, PATINVERT);
    SelectObject(dc, old);
  } else {
    PatBlt(dc, g_caret.pos.x, g_caret.pos.y, g_caret.width, g_caret.height, DSTINVERT);
  }
  ReleaseDC(g_caret.hwnd, dc);
  g_caret.on = !g_caret.on;
}

void EraseCaret() {
  if (g_caret.on) ToggleCaretPixels();
  g_caret.on = false;
}

void ReportCaret() {
  WinBackend* b = Backend();
  if (!b) return;
  Wnd* w = FromHandle(g_caret.hwnd);
  if (!w) {
    b->CaretMoved(nullptr, RECT{0, 0, 0, 0});
    return;
  }
  POINT o = ClientOrigin(w);
  b->CaretMoved(g_caret.hwnd, RECT{o.x + g_caret.pos.x, o.y + g_caret.pos.y, o.x + g_caret.pos.x + g_caret.width,
                                   o.y + g_caret.pos.y + g_caret.height});
}

// True for the caret's window and its ancestors, since painting an ancestor can touch the caret's
// pixels.
bool CaretInside(const Wnd* w) {
  Wnd* c = FromHandle(g_caret.hwnd);
  for (; c; c = c->parent)
    if (c == w) return true;
  return false;
}

}  // namespace

// A new caret replaces the old one and starts with a hide count of 1, so it needs one ShowCaret.
// An image's own size overrides the given one.
BOOL CreateCaret(HWND h, HBITMAP bmp, int width, int height) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (g_caret.hwnd) DestroyCaret();
  g_caret = Caret{};
  g_caret.hwnd = h;
  g_caret.bitmap = bmp;
  if (bmp && bmp != (HBITMAP)1) {
    BITMAP bm{};
    if (!GetObjectA(bmp, sizeof bm, &bm)) {
      g_caret = Caret{};
      return FALSE;
    }
    width = bm.bmWidth;
    height = bm.bmHeight;
  }
  g_caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  g_caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  ReportCaret();
  return TRUE;
}

BOOL DestroyCaret() {
  if (!g_caret.hwnd) return FALSE;
  if (FromHandle(g_caret.hwnd)) EraseCaret();
  g_caret = Caret{};
  ReportCaret();
  return TRUE;
}

// Calls are counted: after two HideCaret calls on a shown caret the first ShowCaret lowers the
// count to 1 and draws nothing, the second reaches 0 and draws.
BOOL ShowCaret(HWND h) {
  if (!g_caret.hwnd || (h && h != g_caret.hwnd) || g_caret.hidden <= 0) return FALSE;
  if (--g_caret.hidden == 0) {
    if (!g_caret.pausedForPaint) ToggleCaretPixels();
    g_caret.nextBlink = Now() + g_blink;
  }
  return TRUE;
}

BOOL HideCaret(HWND h) {
  if (!g_caret.hwnd || (h && h != g_caret.hwnd)) return FALSE;
  if (g_caret.hidden++ == 0) EraseCaret();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!g_caret.hwnd) return FALSE;
  if (x == g_caret.pos.x && y == g_caret.pos.y) return TRUE;
  bool wasOn = g_caret.on;
  EraseCaret();
  g_caret.pos = {x, y};
  if (g_caret.hidden == 0 && !g_caret.pausedForPaint) {
    // A moved caret shows at once and starts a new blink period.
    ToggleCaretPixels();
    g_caret.nextBlink = Now() + g_blink;
  }
  (void)wasOn;
  ReportCaret();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT p) {
  if (!p || !g_caret.hwnd) return FALSE;
  *p = g_caret.pos;
  return TRUE;
}

BOOL SetCaretBlinkTime(UINT ms) {
  if (ms == 0) return FALSE;
  g_blink = ms;
  return TRUE;
}
UINT GetCaretBlinkTime() { return g_blink; }

namespace win {

void CaretTick() {
  if (!g_caret.hwnd || g_caret.hidden > 0 || g_caret.pausedForPaint || g_blink == INFINITE) return;
  if (!FromHandle(g_caret.hwnd)) return;
  ULONGLONG now = Now();
  if (now < g_caret.nextBlink) return;
  ToggleCaretPixels();
  g_caret.nextBlink = now + g_blink;
}

DWORD NextCaretDue() {
  if (!g_caret.hwnd || g_caret.hidden > 0 || g_caret.pausedForPaint) return INFINITE;
  ULONGLONG now = Now();
  return g_caret.nextBlink <= now ? 0 : (DWORD)(g_caret.nextBlink - now);
}

// The flag makes a nested call do nothing and stops blinking, so no inversion lands in the middle
// of a paint.
void CaretHideForPaint(Wnd* w) {
  if (!g_caret.hwnd || g_caret.pausedForPaint || !CaretInside(w)) return;
  EraseCaret();
  g_caret.pausedForPaint = true;
}

void CaretRestoreAfterPaint(Wnd* w) {
  if (!g_caret.pausedForPaint || !CaretInside(w)) return;
  g_caret.pausedForPaint = false;
  if (g_caret.hidden == 0) {
    ToggleCaretPixels();
    g_caret.nextBlink = Now() + g_blink;
  }
}

void CaretWindowGone(Wnd* w) {
  if (g_caret.hwnd == w->hwnd) {
    g_caret = Caret{};
    ReportCaret();
  }
}

// Only the recorded position moves; the pixels are left alone.
void CaretScrolled(Wnd* w, int dx, int dy) {
  if (g_caret.hwnd != w->hwnd) return;
  g_caret.pos.x += dx;
  g_caret.pos.y += dy;
  ReportCaret();
}

}  // namespace win
