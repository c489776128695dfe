// Messages: sending, the posted-message queue, retrieval in the usual priority order (posted
// messages, input, paints, timers), dispatching, hooks, registered messages, the default
// window procedure, keyboard translation, accelerators and the dialog keyboard interface.
#include <pthread.h>
#include <strings.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/gdi/text.h"
#include "platform/win/menu.h"
#include "platform/win/wm_internal.h"

#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_HOOK_HANDLE 1404L
#define ERROR_INVALID_ACCEL_HANDLE 1403L
#define ERROR_INVALID_THREAD_ID 1444L
// Bits read in WindowPos flags by the default window procedure: when set, WM_WINDOWPOSCHANGED does
// not lead to WM_SIZE or WM_MOVE respectively.
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000

namespace win {
void ReleaseGraveyard();
DWORD UiThreadId();
}

using namespace win;

namespace {

// ---- Posted messages (the only state touched by other threads) -----------------------------------
pthread_mutex_t g_postLock = PTHREAD_MUTEX_INITIALIZER;
// Guarded by g_postLock, as are g_quit and g_quitCode. Any thread may append; the retrieval code
// takes messages out in order of posting, subject to its filter.
std::deque<MSG> g_posted;
// Quitting is a flag beside the queue, not an entry in it. That lets messages already posted come
// out first, wherever PostQuitMessage was called among them.
bool g_quit = false;
int g_quitCode = 0;

// Position and time of the last message taken out of the queue, kept for GetMessagePos and
// GetMessageTime. They are not covered by g_postLock.
POINT g_msgPos{0, 0};
DWORD g_msgTime = 0;
// Number of GetMessageA calls now waiting or fetching, nested ones included. It is lowered before
// the message is handed back, so it does not count a loop that is busy dispatching.
int g_loopDepth = 0;

// Holds g_postLock for the length of a scope, so early returns and jumps out of the scope release
// it too. The mutex is a plain one: taking it twice on the same thread would hang, so no function
// that locks may be called while one of these is alive.
struct PostLock {
  PostLock() { pthread_mutex_lock(&g_postLock); }
  ~PostLock() { pthread_mutex_unlock(&g_postLock); }
};

// Range 0, 0 lets every message through. A range with minMsg above maxMsg is turned round and
// excludes what lies strictly between: with min 0x200 and max 0x100, 0x150 is refused while 0x100
// and 0x200 pass. The window filter -1 accepts messages without a window, null accepts any, and a
// real handle accepts that window and its descendants.
bool MatchesFilter(HWND msgHwnd, UINT message, HWND filter, UINT minMsg, UINT maxMsg) {
  if (minMsg || maxMsg) {
    if (minMsg <= maxMsg) {
      if (message < minMsg || message > maxMsg) return false;
    } else if (message < minMsg && message > maxMsg) {
      return false;
    }
  }
  if (filter == (HWND)-1) return msgHwnd == nullptr;
  if (!filter) return true;
  return msgHwnd == filter || IsChild(filter, msgHwnd);
}

// ---- Hooks -----------------------------------------------------------------------------------------------
struct HookRec {
  DWORD magic = 0x4B4F4F48;  // "HOOK"
  int id;
  HOOKPROC proc;
  // Set when the hook is removed. The record stays in the list until no hook procedure is running,
  // because a running one may still ask for its successor.
  bool dead = false;
};
std::vector<HookRec*> g_hooks;  // most recent first
// Depth of hook procedures now on the stack. PurgeHooks deletes nothing while it is above zero.
int g_hookCalls = 0;

// Deletes the hooks marked dead, but not while a hook procedure is running. A hook that unhooks
// itself and then calls CallNextHookEx must still be found in the list, or the older hooks would
// be skipped. The index moves on only when nothing was erased, since erasing shifts the next entry
// into the same place.
void PurgeHooks() {
  if (g_hookCalls) return;
  for (size_t i = 0; i < g_hooks.size();) {
    if (g_hooks[i]->dead) {
      delete g_hooks[i];
      g_hooks.erase(g_hooks.begin() + (ptrdiff_t)i);
    } else {
      i++;
    }
  }
}

// Runs just the first live hook of this kind at or after start. Older hooks get their turn when
// that procedure calls CallNextHookEx, which comes back here with the following index. With hooks
// C, B, A of one kind, newest first, C runs, and B runs only if C passes the call on. Without a
// match the result is 0.
LRESULT CallHookFrom(size_t start, int id, int code, WPARAM wp, LPARAM lp) {
  for (size_t i = start; i < g_hooks.size(); i++) {
    HookRec* h = g_hooks[i];
    if (h->dead || h->id != id) continue;
    g_hookCalls++;
    LRESULT r = h->proc(code, wp, lp);
    g_hookCalls--;
    PurgeHooks();
    return r;
  }
  return 0;
}

// ---- Registered messages ------------------------------------------------------------------------------
std::vector<std::string> g_registered;

}  // namespace

namespace win {

// Callers test this first so that they build the hook's structure only when somebody is listening.
bool HasHooks(int id) {
  for (HookRec* h : g_hooks)
    if (!h->dead && h->id == id) return true;
  return false;
}
LRESULT CallHooks(int id, int code, WPARAM wp, LPARAM lp) { return CallHookFrom(0, id, code, wp, lp); }

void SetLastMessagePos(POINT pt, DWORD time) {
  g_msgPos = pt;
  g_msgTime = time;
}

// Milliseconds from the backend's clock. EnsureInit comes first because this may be called before
// anything else has brought the backend up.
ULONGLONG Now() {
  EnsureInit();
  return Backend()->Now();
}
// Keeps the low 32 bits, so the value wraps after about 49.7 days. Compare two ticks by
// subtracting them, not by which is larger.
DWORD NowTick() { return (DWORD)Now(); }

void WakeQueue() {
  if (Backend()) Backend()->Wake();
}

// Sent and dispatched messages reach a window procedure through here. The handle is copied first
// because a hook or the procedure itself may destroy the window. After the first hook the window
// is looked up again, and if it has gone the message ends with 0.
LRESULT CallProc(Wnd* w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = w->hwnd;
  if (HasHooks(WH_CALLWNDPROC)) {
    CWPSTRUCT cwp{lp, wp, msg, h};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, 1, (LPARAM)&cwp);
    if (!(w = FromHandle(h))) return 0;
  }
  WNDPROC proc = w->proc ? w->proc : DefWindowProcA;
  // The record is read again after the procedure returns, so a window destroyed inside it must not
  // be freed yet. sendDepth marks it as in use, and the release is attempted after the depth has
  // been lowered.
  w->sendDepth++;
  LRESULT r = proc(h, msg, wp, lp);
  w->sendDepth--;
  if (w->dead) ReleaseGraveyard();
  if (HasHooks(WH_CALLWNDPROCRET)) {
    CWPRETSTRUCT ret{r, lp, wp, msg, h};
    CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 1, (LPARAM)&ret);
  }
  return r;
}

}  // namespace win

// ---- Hooks API ------------------------------------------------------------------------------------------
HHOOK SetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE, DWORD tid) {
  EnsureInit();
  if (!proc || (id != WH_MOUSE && id != WH_KEYBOARD && id != WH_GETMESSAGE && id != WH_CALLWNDPROC &&
                id != WH_CALLWNDPROCRET && id != WH_CBT && id != WH_MSGFILTER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (tid != 0 && tid != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return nullptr;
  }
  HookRec* h = new HookRec;
  h->id = id;
  h->proc = proc;
  g_hooks.insert(g_hooks.begin(), h);
  return (HHOOK)h;
}

// Marks the hook dead at once, so it is not started again, and leaves the deletion to PurgeHooks.
// A second removal of the same handle fails with the invalid-handle error.
BOOL UnhookWindowsHookEx(HHOOK hh) {
  for (HookRec* h : g_hooks)
    if ((HHOOK)h == hh && !h->dead) {
      h->dead = true;
      PurgeHooks();
      return TRUE;
    }
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

// Finds the caller's own hook by its handle and goes on from the entry after it. The dead flag is
// deliberately left out of the test: a hook removed during its own call still has a place in the
// list. An unknown handle ends the chain with 0.
LRESULT CallNextHookEx(HHOOK hh, int code, WPARAM wp, LPARAM lp) {
  for (size_t i = 0; i < g_hooks.size(); i++)
    if ((HHOOK)g_hooks[i] == hh) return CallHookFrom(i + 1, g_hooks[i]->id, code, wp, lp);
  return 0;
}

BOOL CallMsgFilterA(LPMSG msg, int code) {
  if (!msg || !HasHooks(WH_MSGFILTER)) return FALSE;
  return CallHooks(WH_MSGFILTER, code, 0, (LPARAM)msg) ? TRUE : FALSE;
}

// ---- Sending -------------------------------------------------------------------------------------------
LRESULT SendMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (h == HWND_BROADCAST) {
    for (HWND t : TopLevelsInZOrder()) {
      Wnd* w = FromHandle(t);
      if (w) CallProc(w, msg, wp, lp);
    }
    return 0;
  }
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return CallProc(w, msg, wp, lp);
}

// The flags and the timeout have no effect: the call runs to its end like SendMessageA. The return
// value 1 says it was delivered, while the procedure's own answer goes to result if that is given.
// A bad handle is caught beforehand so that its 0 is not mistaken for an answer.
LRESULT SendMessageTimeoutA(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT, UINT, DWORD_PTR* result) {
  if (h != HWND_BROADCAST && !FromHandle(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LRESULT r = SendMessageA(h, msg, wp, lp);
  if (result) *result = (DWORD_PTR)r;
  return 1;
}

BOOL SendNotifyMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (h != HWND_BROADCAST && !FromHandle(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SendMessageA(h, msg, wp, lp);
  return TRUE;
}

BOOL InSendMessage() { return FALSE; }  // no message comes from another thread
DWORD InSendMessageEx(LPVOID) { return ISMEX_NOSEND; }
BOOL ReplyMessage(LRESULT) { return FALSE; }

// Calls a given procedure for the window, as a subclass does with the one it replaced. The message
// hooks are not run again here. The depth is raised as in CallProc because the procedure may
// destroy the window; for an unknown handle there is no record to protect.
LRESULT CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc) return 0;
  Wnd* w = FromHandle(h);
  if (w) w->sendDepth++;
  LRESULT r = proc(h, msg, wp, lp);
  if (w) {
    w->sendDepth--;
    if (w->dead) ReleaseGraveyard();
  }
  return r;
}

// ---- Posting ---------------------------------------------------------------------------------------------
namespace {
// Appends to the queue under the lock. On the UI thread the message is stamped with the time and
// cursor position; from another thread both stay zero, as the clock and cursor calls are kept to
// the UI thread. The lock is released before the wake-up, which other threads need because the UI
// thread may be asleep in Pump.
bool PostInternal(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  MSG m{h, msg, wp, lp, 0, {0, 0}};
  bool ui = OnUiThread();
  if (ui) {
    m.time = NowTick();
    GetCursorPos(&m.pt);
  }
  {
    PostLock lock;
    g_posted.push_back(m);
  }
  if (!ui) WakeQueue();
  return true;
}
}  // namespace

BOOL PostMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  EnsureInit();
  // A broadcast becomes one queued message per top-level window. It is refused off the UI thread,
  // where the window list must not be walked.
  if (h == HWND_BROADCAST) {
    if (!OnUiThread()) return FALSE;
    for (HWND t : TopLevelsInZOrder()) PostInternal(t, msg, wp, lp);
    return TRUE;
  }
  // Handles are checked on the UI thread; from other threads a message to a window that is gone
  // is dropped when it is retrieved.
  if (h && OnUiThread() && !FromHandle(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return PostInternal(h, msg, wp, lp);
}

// The UI thread is the only one with a queue here. The message is stored with a null window, so
// DispatchMessageA ignores it, and a loop has to pick it out itself.
BOOL PostThreadMessageA(DWORD tid, UINT msg, WPARAM wp, LPARAM lp) {
  EnsureInit();
  if (tid != UiThreadId()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return PostInternal(nullptr, msg, wp, lp);
}

// Only records the wish to end and its code; a second call before retrieval replaces the code.
// WM_QUIT is made up later by TakeQuit.
void PostQuitMessage(int code) {
  PostLock lock;
  g_quit = true;
  g_quitCode = code;
}

// ---- Retrieval ------------------------------------------------------------------------------------------------
namespace {

// Takes the oldest posted message that passes the filter, leaving it in place when remove is
// false. Messages for vanished windows are erased even when merely peeking, and even if the filter
// would not have matched them.
bool TakePosted(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
  for (;;) {
    bool found = false;
    MSG m{};
    {
      PostLock lock;
      for (auto it = g_posted.begin(); it != g_posted.end(); ++it) {
        // Messages to windows that are gone are dropped.
        if (it->hwnd && !FromHandle(it->hwnd)) {
          g_posted.erase(it);
          found = false;
          // Erasing invalidates the deque's iterators, so the scan starts again from the front.
          // The jump leaves the lock's scope and releases it, and the next round takes it afresh.
          // With a dead entry ahead of a good one, the first round erases and the second finds the
          // good one.
          goto again;
        }
        if (MatchesFilter(it->hwnd, it->message, filter, minMsg, maxMsg)) {
          m = *it;
          if (remove) g_posted.erase(it);
          found = true;
          break;
        }
      }
    }
    if (!found) return false;
    *out = m;
    return true;
  again:;
  }
}

// Makes WM_QUIT out of the flag. A filter on a particular window holds it back, so a loop that
// reads for one window does not swallow the end of the program. Taking it with remove clears the
// flag, and an inner loop that does so has to post it again for the loop outside.
bool TakeQuit(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
  PostLock lock;
  if (!g_quit) return false;
  if (filter && filter != (HWND)-1) return false;
  if ((minMsg || maxMsg) && !(WM_QUIT >= minMsg && WM_QUIT <= maxMsg)) return false;
  *out = MSG{nullptr, WM_QUIT, (WPARAM)g_quitCode, 0, 0, {0, 0}};
  if (remove) g_quit = false;
  return true;
}

// Sets the order of retrieval by trying each source in turn: posted messages, quit, input, paint,
// timers. A source is asked only when the ones before it gave nothing, so a steady stream of posts
// keeps paints and timers waiting.
bool PeekCore(MSG* msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
  if (TakePosted(msg, filter, minMsg, maxMsg, remove)) return true;
  if (TakeQuit(msg, filter, minMsg, maxMsg, remove)) {
    msg->time = NowTick();
    GetCursorPos(&msg->pt);
    return true;
  }
  if (ProcessInput(msg, filter, minMsg, maxMsg, remove)) return true;
  // This may post hover or leave messages, so the queue is tried once more before the lower
  // priorities.
  CheckHover();
  if (TakePosted(msg, filter, minMsg, maxMsg, remove)) return true;  // hover / leave posts
  // Passing a null filter reduces this to a test of whether WM_PAINT lies in the message range;
  // which window is due is left to FindPaintWindow. A request for messages without a window can
  // have no paint.
  if (MatchesFilter(filter && filter != (HWND)-1 ? filter : nullptr, WM_PAINT, nullptr, minMsg, maxMsg) &&
      filter != (HWND)-1) {
    // Nothing is taken away here whatever remove says: WM_PAINT is derived from the window's state
    // and comes back until the window has been painted or validated.
    if (Wnd* p = FindPaintWindow(Desktop(), filter)) {
      *msg = MSG{p->hwnd, WM_PAINT, 0, 0, NowTick(), {0, 0}};
      GetCursorPos(&msg->pt);
      return true;
    }
  }
  CaretTick();
  if (FindDueTimer(msg, filter, minMsg, maxMsg, remove)) return true;
  return false;
}

// Start-up timing: with TAVERIX_EXIT_AFTER_FIRST_PAINT set, the first time the message loop runs
// out of work while a top-level window is shown (every window painted, its pixels handed to the
// desktop), the program writes how long after its start that was and ends at once, saving nothing.
void ExitAfterFirstPaintIfTimed() {
  // The environment is read once, on the first call; later calls see the stored answer.
  static const bool timed = std::getenv("TAVERIX_EXIT_AFTER_FIRST_PAINT") != nullptr;
  if (!timed) return;
  bool shown = false;
  // Visible alone is not enough: the window must also have a surface, or there would be no pixels
  // to speak of.
  for (Wnd* t : Desktop()->children) shown = shown || ((t->style & WS_VISIBLE) && t->surface);
  if (!shown) return;
  // The process's age: its start (clock ticks after boot) against the clock since boot.
  double ms = -1;
  if (FILE* f = std::fopen("/proc/self/stat", "r")) {
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // fread adds no terminator, and the string searches below need one. Reading one byte less than
    // the buffer holds leaves room for it.
    buf[n] = 0;
    // The fields after the program's name (which may hold spaces) start after its last ')';
    // the start time is the 22nd field, the 20th after the name.
    const char* p = std::strrchr(buf, ')');
    // Starting at the last ')', each step moves to the next space. The first space stands before
    // field 3, so the twentieth stands before field 22. If a space is missing, p becomes null and
    // the age stays at -1.
    for (int field = 0; p != nullptr && field < 20; ++field) p = std::strchr(p + 1, ' ');
    timespec now{};
    if (p != nullptr && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
      // Turns clock ticks into milliseconds: 12345 ticks at 100 per second are 123450 ms after
      // boot. Subtracting that from the present time since boot gives the process's age.
      const double started = std::strtod(p + 1, nullptr) * 1000.0 / (double)sysconf(_SC_CLK_TCK);
      ms = now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - started;
    }
  }
  std::fprintf(stderr, "first painted window: %.0f ms after start\n", ms);
  std::fflush(stderr);
  // _exit runs no exit handlers and no static destructors, which is why the output was flushed by
  // hand just before.
  _exit(0);
}

}  // namespace

// Pumps the backend without waiting and then looks for one message. When there is none, the dirty
// windows are presented, so a program that polls in an idle loop still shows what it drew. A peek
// without removal leaves the last message position and time unchanged.
BOOL PeekMessageA(LPMSG msg, HWND filter, UINT minMsg, UINT maxMsg, UINT flags) {
  EnsureInit();
  if (!msg) return FALSE;
  if (filter && filter != (HWND)-1 && !FromHandle(filter)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Backend()->Pump(0);
  bool remove = (flags & PM_REMOVE) != 0;
  if (!PeekCore(msg, filter, minMsg, maxMsg, remove)) {
    PresentDirty();
    return FALSE;
  }
  if (remove) SetLastMessagePos(msg->pt, msg->time);
  if (HasHooks(WH_GETMESSAGE)) CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, (LPARAM)msg);
  return TRUE;
}

// Returns TRUE for a message, FALSE for WM_QUIT and -1 on failure. As -1 also counts as true, a
// loop must test for a result above zero.
BOOL GetMessageA(LPMSG msg, HWND filter, UINT minMsg, UINT maxMsg) {
  EnsureInit();
  if (!msg) return -1;
  if (filter && filter != (HWND)-1 && !FromHandle(filter)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  g_loopDepth++;
  for (;;) {
    Backend()->Pump(0);
    if (PeekCore(msg, filter, minMsg, maxMsg, true)) break;
    // Reached when nothing is ready, so this is the moment to show what has been drawn. The timing
    // check comes after it because it may end the process, and the pixels have to be out by then.
    PresentDirty();
    ExitAfterFirstPaintIfTimed();
    // Sleeps no longer than the nearest timer, caret blink or hover check. With 500, 200 and 900
    // ms to go, the wait is 200.
    DWORD wait = std::min({NextTimerDue(), NextCaretDue(), NextHoverDue()});
    // A failed wait empties the message before returning -1, so the caller is not left with the
    // contents of an earlier one.
    if (!Backend()->Pump(wait)) {
      g_loopDepth--;
      *msg = MSG{};
      return -1;
    }
  }
  g_loopDepth--;
  SetLastMessagePos(msg->pt, msg->time);
  if (HasHooks(WH_GETMESSAGE)) CallHooks(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, (LPARAM)msg);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

namespace win {
int MessageLoopDepth() { return g_loopDepth; }
// Leaves *code untouched when no quit is pending, and accepts a null code. The flag is not
// cleared, so the message loop still gets its WM_QUIT.
bool QuitPending(int* code) {
  PostLock lock;
  if (code && g_quit) *code = g_quitCode;
  return g_quit;
}
void ClearQuit() {
  PostLock lock;
  g_quit = false;
}
// Tells whether a retrieval without a filter would be likely to find something, taking nothing
// away. The lock covers only the queue and the quit flag and is dropped before input, paints and
// timers are asked.
bool AnythingReady() {
  MSG m;
  {
    PostLock lock;
    if (!g_posted.empty() || g_quit) return true;
  }
  if (HasPendingInput()) return true;
  if (FindPaintWindow(Desktop(), nullptr)) return true;
  return NextTimerDue() == 0;
  (void)m;
}
}  // namespace win

// Returns at once if work is waiting; otherwise it presents the windows and sleeps. The sleep may
// end because of a caret or hover deadline, so a TRUE result does not promise a message.
BOOL WaitMessage() {
  EnsureInit();
  Backend()->Pump(0);
  if (AnythingReady()) return TRUE;
  PresentDirty();
  DWORD wait = std::min({NextTimerDue(), NextCaretDue(), NextHoverDue()});
  return Backend()->Pump(wait) ? TRUE : FALSE;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD n, const HANDLE* handles, DWORD ms, DWORD, DWORD) {
  EnsureInit();
  (void)handles;
  // Past this point n is 0, so WAIT_OBJECT_0 + n has the usual meaning of "a message has arrived",
  // the index after the last handle.
  if (n > 0) return WAIT_FAILED;  // only message waits are supported
  Backend()->Pump(0);
  if (AnythingReady()) return WAIT_OBJECT_0 + n;
  PresentDirty();
  DWORD wait = std::min({NextTimerDue(), NextCaretDue(), NextHoverDue(), ms});
  ULONGLONG start = Now();
  for (;;) {
    if (!Backend()->Pump(wait)) return WAIT_TIMEOUT;
    if (AnythingReady()) return WAIT_OBJECT_0 + n;
    if (ms != INFINITE && Now() - start >= ms) return WAIT_TIMEOUT;
    wait = ms == INFINITE ? wait : (DWORD)(ms - (Now() - start));
  }
}
DWORD MsgWaitForMultipleObjects(DWORD n, const HANDLE* h, BOOL, DWORD ms, DWORD mask) {
  return MsgWaitForMultipleObjectsEx(n, h, ms, mask, 0);
}

DWORD GetQueueStatus(UINT flags) {
  EnsureInit();
  DWORD s = 0;
  {
    PostLock lock;
    if (!g_posted.empty() || g_quit) s |= QS_POSTMESSAGE;
  }
  if (HasPendingInput()) s |= QS_INPUT;
  if (FindPaintWindow(Desktop(), nullptr)) s |= QS_PAINT;
  if (NextTimerDue() == 0) s |= QS_TIMER;
  s &= flags;
  // The same bits go into both halves, so what is new and what is still waiting are not told
  // apart. With QS_POSTMESSAGE (8) alone the result is 0x00080008.
  return s | (s << 16);
}
BOOL GetInputState() { return HasPendingInput(); }

// Each coordinate is cut to 16 bits, keeping its sign for positions left of or above the origin:
// -5 is stored as 0xFFFB. Read them back with the signed GET_X_LPARAM and GET_Y_LPARAM.
DWORD GetMessagePos() { return (DWORD)MAKELONG((WORD)(short)g_msgPos.x, (WORD)(short)g_msgPos.y); }
LONG GetMessageTime() { return (LONG)g_msgTime; }
LPARAM GetMessageExtraInfo() { return 0; }

namespace {
// Raised by NoteBeginPaint during a WM_PAINT, so that DispatchMessageA can see whether the window
// procedure began painting.
bool g_beganPaint = false;
}
namespace win {
void NoteBeginPaint() { g_beganPaint = true; }
}

// A timer with a callback goes straight to the callback, without a window procedure and even with
// a null window. Other messages need a live window; those without one are dropped with 0.
LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if ((msg->message == WM_TIMER) && msg->lParam) {
    TIMERPROC proc = (TIMERPROC)msg->lParam;
    proc(msg->hwnd, WM_TIMER, msg->wParam, NowTick());
    return 0;
  }
  if (!msg->hwnd) return 0;
  Wnd* w = FromHandle(msg->hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (msg->message == WM_PAINT) {
    // A window procedure may run its own message loop and dispatch another WM_PAINT. Saving and
    // restoring the flag keeps the inner paint from counting as the outer one.
    bool saved = g_beganPaint;
    g_beganPaint = false;
    LRESULT r = CallProc(w, msg->message, msg->wParam, msg->lParam);
    // A window procedure that neither painted nor validated would get WM_PAINT forever.
    if (!g_beganPaint && (w = FromHandle(msg->hwnd)) && NeedsPaint(w)) {
      w->internalPaint = false;
      // Painting the frame sends messages that may destroy the window, hence the fresh lookup
      // before the rest of the paint state is cleared.
      if (w->ncPaint) SendNcPaint(w, (HRGN)1);
      if ((w = FromHandle(msg->hwnd))) {
        w->update.SetEmpty();
        w->erase = false;
        w->ncPaint = false;
      }
    }
    g_beganPaint = saved;
    return r;
  }
  return CallProc(w, msg->message, msg->wParam, msg->lParam);
}

// ---- Registered messages --------------------------------------------------------------------------
UINT RegisterWindowMessageA(LPCSTR s) {
  if (!s || !*s) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (size_t i = 0; i < g_registered.size(); i++)
    if (strcasecmp(g_registered[i].c_str(), s) == 0) return (UINT)(0xC000 + i);
  if (g_registered.size() >= 0x4000) return 0;
  g_registered.push_back(s);
  return (UINT)(0xC000 + g_registered.size() - 1);
}

// ---- Keyboard translation ----------------------------------------------------------------------------------
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_KEYUP && m != WM_SYSKEYUP) return FALSE;
  if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
  win::NoteKeyTranslated();
  BYTE state[256];
  GetKeyboardState(state);
  if (m == WM_KEYDOWN && msg->wParam == VK_F1) {
    // F1 alone is the help key: the window with the keys hears WM_KEYF1, whatever it does with
    // the key itself.
    if (!(state[VK_SHIFT] & 0x80) && !(state[VK_CONTROL] & 0x80) && !(state[VK_MENU] & 0x80))
      PostMessageA(msg->hwnd, WM_KEYF1, 0, 0);
    return TRUE;
  }
  WORD ch = 0;
  // Bits 16 to 23 of lParam hold the scan code.
  UINT scan = (UINT)((msg->lParam >> 16) & 0xFF);
  int n = ToAscii((UINT)msg->wParam, scan, state, &ch, 0);
  // Printable characters typed without Ctrl come from the backend's text input when it has
  // one (input methods commit there too); only control characters are made here.
  bool printable = (ch & 0xFF) >= 0x20 && (ch & 0xFF) != 0x7F;
  bool ctrl = (state[VK_CONTROL] & 0x80) != 0;
  // Without this a printable key would arrive twice, once from the backend's text input and once
  // from here. Enter gives 0x0D, which is below 0x20, so it is still posted here, and so are the
  // control characters made with Ctrl.
  if (n == 1 && m == WM_KEYDOWN && printable && !ctrl && win::RetrievedKeyTypesText()) return TRUE;
  if (n == 1) {
    PostMessageA(msg->hwnd, m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch & 0xFF, msg->lParam);
  } else if (n < 0) {
    PostMessageA(msg->hwnd, m == WM_SYSKEYDOWN ? WM_SYSDEADCHAR : WM_DEADCHAR, ch & 0xFF, msg->lParam);
  }
  return TRUE;
}

// ---- Accelerators ------------------------------------------------------------------------------------------
namespace {
struct AccelTable {
  DWORD magic = 0x4C434341;  // "ACCL"
  std::vector<ACCEL> entries;
};
// Kept for the whole run, never destroyed: a program that ends from inside the display
// connection (the X server went away) destroys its document templates, and with them their
// tables, among the static objects at exit, possibly after this list would have gone.
std::vector<AccelTable*>& Accels() {
  static auto* s_accels = new std::vector<AccelTable*>;
  return *s_accels;
}
// Compares addresses without following them, so an unknown handle gives null and is not read as a
// table.
AccelTable* LookupAccel(HACCEL h) {
  for (AccelTable* a : Accels())
    if ((HACCEL)a == h) return a;
  return nullptr;
}
}  // namespace

// Left null until something installs a loader. LoadAcceleratorsA fails with the resource-not-found
// error until then.
HACCEL (*AfxLoadAcceleratorsResource)(HINSTANCE hInstance, LPCSTR lpTableName) = nullptr;

// The entries are copied, so the caller's array need not outlive the call. The table lives until
// DestroyAcceleratorTable is called for it.
HACCEL CreateAcceleratorTableA(LPACCEL acc, int n) {
  if (!acc || n <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  AccelTable* t = new AccelTable;
  t->entries.assign(acc, acc + n);
  Accels().push_back(t);
  return (HACCEL)t;
}
int CopyAcceleratorTableA(HACCEL h, LPACCEL dst, int n) {
  AccelTable* t = LookupAccel(h);
  if (!t) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  // A null destination asks for the number of entries, which lets a caller size its array before a
  // second call.
  if (!dst) return (int)t->entries.size();
  int c = std::min(n, (int)t->entries.size());
  for (int i = 0; i < c; i++) dst[i] = t->entries[(size_t)i];
  return c;
}
BOOL DestroyAcceleratorTable(HACCEL h) {
  AccelTable* t = LookupAccel(h);
  if (!t) return FALSE;
  Accels().erase(std::find(Accels().begin(), Accels().end(), t));
  delete t;
  return TRUE;
}
HACCEL LoadAcceleratorsA(HINSTANCE inst, LPCSTR name) {
  if (AfxLoadAcceleratorsResource) return AfxLoadAcceleratorsResource(inst, name);
  SetLastError(1814L /* ERROR_RESOURCE_NAME_NOT_FOUND */);
  return nullptr;
}

// Returns 1 when the key has been used up; the caller must then neither translate nor dispatch it.
// The first matching entry wins.
int TranslateAcceleratorA(HWND h, HACCEL hAcc, LPMSG msg) {
  AccelTable* t = LookupAccel(hAcc);
  if (!t || !msg || !FromHandle(h)) return 0;
  UINT m = msg->message;
  bool keyMsg = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
  bool charMsg = m == WM_CHAR || m == WM_SYSCHAR;
  if (!keyMsg && !charMsg) return 0;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& a : t->entries) {
    bool virt = (a.fVirt & FVIRTKEY) != 0;
    bool match = false;
    if (virt && keyMsg) {
      // All three modifiers must agree exactly. An entry for Ctrl+S therefore does not fire on
      // Ctrl+Shift+S, as shift is down but FSHIFT is not set.
      match = a.key == (WORD)msg->wParam && ((a.fVirt & FSHIFT) != 0) == shift && ((a.fVirt & FCONTROL) != 0) == ctrl &&
              ((a.fVirt & FALT) != 0) == alt;
    } else if (!virt && charMsg) {
      // Character entries look at Alt alone, told by WM_SYSCHAR; Shift and Ctrl have already
      // shaped the character.
      match = a.key == (WORD)(msg->wParam & 0xFF) && ((a.fVirt & FALT) != 0) == (m == WM_SYSCHAR);
    }
    if (!match) continue;
    Wnd* w = FromHandle(h);
    if (w && (w->style & WS_MINIMIZE)) return 1;  // swallowed while minimised
    // The 1 in the high word marks the command as coming from an accelerator. Its handler may
    // destroy the table, so the function returns without touching the entries again.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}

// ---- Dialog keyboard interface -----------------------------------------------------------------------------
namespace {

bool Tabbable(Wnd* c) {
  return (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && (c->style & WS_TABSTOP);
}

// Flattens the dialog into one list in child order. A visible, enabled control parent is replaced
// by its own children; a hidden or disabled one is listed itself, which keeps its children out of
// reach. Items that cannot take Tab are listed as well, because the callers need labels and the
// position of the current control.
void CollectTabItems(Wnd* p, std::vector<Wnd*>& out) {
  for (Wnd* c : p->children) {
    if (!(c->style & WS_CHILD)) continue;
    if ((c->exStyle & WS_EX_CONTROLPARENT) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
      CollectTabItems(c, out);
      continue;
    }
    out.push_back(c);
  }
}

// A null window gives null, and the climb stops at a window without a parent, so a window outside
// the dialog simply matches no item in the list.
Wnd* DialogChildOf(Wnd* dlg, Wnd* w) {
  // The direct child of the dialog (or of a control parent inside it) that holds w.
  while (w && w->parent && w->parent != dlg && !(w->parent->exStyle & WS_EX_CONTROLPARENT)) w = w->parent;
  return w;
}

bool SameGroupLeader(Wnd* a) { return (a->style & WS_GROUP) != 0; }

int ButtonDlgCode(HWND h) { return (int)SendMessageA(h, WM_GETDLGCODE, 0, 0); }

// A disabled button only beeps. If the dialog has no control with this id, the command is still
// sent, with a null control handle, so the dialog can answer to Enter without a button.
void ClickDefault(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (ctl && !IsWindowEnabled(ctl)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)ctl);
}

// Returns the upper-case letter after the first single '&', or 0 if there is none. In "Save &&
// E&xit" the doubled sign is skipped as a literal one and the result is 'X'. A lead byte takes the
// following byte with it, so the two are not read as separate characters. The loop stops one short
// of the end, so a final '&' has no letter to give.
char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); i++) {
    if ((unsigned char)text[i] >= 0x81 && i + 1 < text.size()) {
      i++;
      continue;
    }
    if (text[i] == '&') {
      if (text[i + 1] == '&') {
        i++;
        continue;
      }
      return (char)toupper((unsigned char)text[i + 1]);
    }
  }
  return 0;
}

}  // namespace

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL prev) {
  Wnd* d = FromHandle(hDlg);
  if (!d) return nullptr;
  std::vector<Wnd*> items;
  CollectTabItems(d, items);
  if (items.empty()) return nullptr;
  // A window inside a control (the edit of a drop-down combo box) stands for that control.
  Wnd* cur = hCtl ? DialogChildOf(d, FromHandle(hCtl)) : nullptr;
  int n = (int)items.size();
  int idx = -1;
  for (int i = 0; i < n; i++)
    if (items[(size_t)i] == cur) idx = i;
  // With no current item the search starts one step outside the list: going forward from n - 1
  // reaches item 0, going back from 0 reaches the last.
  if (idx < 0) idx = prev ? 0 : n - 1;
  for (int k = 1; k <= n; k++) {
    // The remainder of a negative number is negative in C++, hence the extra + n. From item 0 of 5
    // going back, -1 % 5 is -1, and adding 5 gives 4. The last step, k = n, comes back to the
    // starting item.
    int i = ((idx + (prev ? -k : k)) % n + n) % n;
    if (Tabbable(items[(size_t)i])) return items[(size_t)i]->hwnd;
  }
  return cur ? cur->hwnd : nullptr;
}

// Moves within one group and wraps at its ends, skipping hidden and disabled items but not asking
// for WS_TABSTOP. If hCtl is not among the items, the group of the first item is used.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL prev) {
  Wnd* d = FromHandle(hDlg);
  if (!d) return nullptr;
  Wnd* cur = DialogChildOf(d, FromHandle(hCtl));
  std::vector<Wnd*> items;
  CollectTabItems(d, items);
  if (items.empty()) return nullptr;
  int n = (int)items.size();
  int idx = 0;
  for (int i = 0; i < n; i++)
    if (items[(size_t)i] == cur) idx = i;
  // The group runs from the WS_GROUP item at or before idx up to the next WS_GROUP item.
  int start = idx;
  while (start > 0 && !SameGroupLeader(items[(size_t)start])) start--;
  int end = idx + 1;
  while (end < n && !SameGroupLeader(items[(size_t)end])) end++;
  int len = end - start;
  for (int k = 1; k <= len; k++) {
    // Counts relative to the start of the group. With a group at items 3 to 5 and idx 5, a step
    // forward gives 3 + (2 + 1) % 3 = 3, and a step back from 3 gives 3 + 2 = 5.
    int i = start + (((idx - start) + (prev ? -k : k)) % len + len) % len;
    Wnd* c = items[(size_t)i];
    if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) return c->hwnd;
  }
  return cur ? cur->hwnd : nullptr;
}

// TRUE means the message has been dealt with here, including its translation and dispatch, so the
// caller must not dispatch it again. FALSE is returned when the arguments are unusable or the
// message belongs to a window outside the dialog.
BOOL IsDialogMessageA(HWND hDlg, LPMSG msg) {
  Wnd* d = FromHandle(hDlg);
  if (!d || !msg) return FALSE;
  if (msg->hwnd != hDlg && !IsChild(hDlg, msg->hwnd)) return FALSE;
  HWND target = msg->hwnd;
  UINT m = msg->message;
  if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) {
    // The control is asked about this very message, so it can claim some keys and leave others.
    // The question runs its window procedure, which may destroy it, so the handle is checked
    // before it is used again.
    UINT code = (UINT)SendMessageA(target, WM_GETDLGCODE, msg->wParam, (LPARAM)msg);
    if (!FromHandle(target)) return TRUE;
    if (code & DLGC_WANTMESSAGE) {
      TranslateMessage(msg);
      DispatchMessageA(msg);
      return TRUE;
    }
    if (m == WM_KEYDOWN) {
      bool shift = GetKeyState(VK_SHIFT) < 0;
      switch (msg->wParam) {
        case VK_TAB:
          // With Ctrl held, Tab is not navigation and falls through to normal dispatch, as it does
          // for controls that want it.
          if (!(code & DLGC_WANTTAB) && GetKeyState(VK_CONTROL) >= 0) {
            HWND next = GetNextDlgTabItem(hDlg, GetFocus() ? GetFocus() : target, shift);
            if (next) {
              SetFocus(next);
              // From 0 to -1 selects the whole text, so typing replaces what the field held.
              if (ButtonDlgCode(next) & DLGC_HASSETSEL) SendMessageA(next, 0x00B1 /* EM_SETSEL */, 0, -1);
            }
            return TRUE;
          }
          break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (!(code & DLGC_WANTARROWS)) {
            bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(hDlg, target, back);
            if (next && next != target) {
              SetFocus(next);
              // Moving to a radio button with the arrows also chooses it, so the click follows the
              // focus.
              if (ButtonDlgCode(next) & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
            }
            return TRUE;
          }
          break;
        case VK_RETURN: {
          if (code & DLGC_WANTALLKEYS) break;
          int id = IDOK;
          Wnd* f = FromHandle(GetFocus());
          // A focused push button acts as the default one. Otherwise the dialog is asked for its
          // default id, and IDOK remains if it names none.
          if (f && IsChild(hDlg, f->hwnd) && (ButtonDlgCode(f->hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            id = (int)f->id;
          } else {
            LRESULT def = SendMessageA(hDlg, DM_GETDEFID, 0, 0);
            if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
          }
          ClickDefault(hDlg, id);
          return TRUE;
        }
        case VK_ESCAPE:
          if (code & DLGC_WANTALLKEYS) break;
          // Sent even if the dialog has no cancel button; the control handle is then null.
          SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, IDCANCEL));
          return TRUE;
        default:
          break;
      }
      TranslateMessage(msg);
      DispatchMessageA(msg);
      return TRUE;
    }
    // Characters: mnemonics of controls, unless the control wants the characters.
    if (m == WM_CHAR && (code & DLGC_WANTCHARS)) {
      DispatchMessageA(msg);
      return TRUE;
    }
    char key = (char)toupper((int)(msg->wParam & 0xFF));
    // Leaves out spaces, control characters and bytes from 0x80 up, which includes halves of
    // double-byte characters. It also keeps the 0 that MnemonicOf returns for "none" from
    // matching.
    if (key > ' ' && (unsigned char)key < 0x80) {
      std::vector<Wnd*> items;
      CollectTabItems(d, items);
      int n = (int)items.size();
      int start = 0;
      Wnd* cur = DialogChildOf(d, FromHandle(GetFocus()));
      for (int i = 0; i < n; i++)
        if (items[(size_t)i] == cur) start = i + 1;
      for (int k = 0; k < n; k++) {
        Wnd* c = items[(size_t)((start + k) % n)];
        if (!(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
        if (MnemonicOf(c->text) != key) continue;
        UINT cc = (UINT)SendMessageA(c->hwnd, WM_GETDLGCODE, 0, 0);
        // An edit reached this way has its text selected, as one reached with Tab.
        auto focusControl = [](HWND h) {
          SetFocus(h);
          if (ButtonDlgCode(h) & DLGC_HASSETSEL) SendMessageA(h, 0x00B1 /* EM_SETSEL */, 0, -1);
        };
        if (cc & DLGC_STATIC) {
          // A label gives the focus to the next control.
          HWND next = GetNextDlgTabItem(hDlg, c->hwnd, FALSE);
          if (next) focusControl(next);
        } else if (cc & DLGC_BUTTON || cc & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
          SetFocus(c->hwnd);
          SendMessageA(c->hwnd, BM_CLICK, 0, 0);
        } else {
          focusControl(c->hwnd);
        }
        return TRUE;
      }
    }
    if (m == WM_SYSCHAR) {
      // An Alt character that matched no control goes on to the window procedure; by default it
      // becomes a keyboard menu command there.
      DispatchMessageA(msg);
      return TRUE;
    }
    DispatchMessageA(msg);
    return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

// ---- Default window procedure ----------------------------------------------------------------------------
namespace {

HCURSOR SizeCursorFor(UINT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return SystemCursor(IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return SystemCursor(IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return SystemCursor(IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return SystemCursor(IDC_SIZENESW);
  }
  return nullptr;
}

// Copies text without cutting a double-byte character in half.
int CopyText(const std::string& s, LPSTR buf, int max) {
  if (!buf || max <= 0) return 0;
  int n = std::min((int)s.size(), max - 1);
  int i = 0;
  while (i < n) {
    if ((unsigned char)s[(size_t)i] >= 0x81 && (unsigned char)s[(size_t)i] <= 0xFE && i + 1 < (int)s.size()) {
      if (i + 2 > n) break;
      i += 2;
    } else {
      i++;
    }
  }
  memcpy(buf, s.data(), (size_t)i);
  buf[i] = 0;
  return i;
}

bool g_altAlone = false;  // Alt went down and no other key followed

// Tracks a press on a caption button until the button is released; true when released over it.
bool TrackCaptionButton(Wnd* w, UINT hit) {
  HWND h = w->hwnd;
  SetCapture(h);
  MSG m;
  bool inside = true;
  for (;;) {
    BOOL r = GetMessageA(&m, nullptr, 0, 0);
    if (r <= 0) {
      // GetMessageA has consumed the quit, so it is posted again for the loop outside; otherwise
      // the program would go on running.
      if (r == 0) PostQuitMessage((int)m.wParam);
      break;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP || m.message == WM_NCMOUSEMOVE ||
        m.message == WM_NCLBUTTONUP) {
      POINT p = m.pt;
      // Asks the window afresh which part lies under the pointer. m.pt is used because
      // WM_NCHITTEST wants screen coordinates whichever mouse message brought it.
      inside = FromHandle(h) && SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == (LRESULT)hit;
      if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) break;
      continue;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      inside = false;
      break;
    }
    if (GetCapture() != h) {
      inside = false;
      break;
    }
    // Other mouse messages are dropped while the button is held, so that they do not act on the
    // window's contents.
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
    if (!FromHandle(h)) return false;
  }
  if (GetCapture() == h) ReleaseCapture();
  return inside && FromHandle(h);
}

}  // namespace

// Gives the standard behaviour for whatever a window procedure passes on. Many cases send a
// further message instead of acting directly, so the window can step in at each stage; a click on
// the close button becomes WM_SYSCOMMAND, then WM_CLOSE, then DestroyWindow. After such a send, w
// must be looked up again before it is used.
LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Wnd* w = FromHandle(h);
  if (!w) return 0;
  bool child = (w->style & WS_CHILD) != 0;
  Wnd* parent = child ? w->parent : nullptr;
  switch (msg) {
    case WM_NCCREATE: {
      CREATESTRUCTA* cs = (CREATESTRUCTA*)lp;
      // A name may also be a resource number packed into the pointer; that must not be read as
      // text.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // Both forms receive the window rectangle and have it replaced by the client rectangle in
      // place. They differ only in whether lp points to a larger structure or to a bare rectangle.
      if (wp) {
        NCCALCSIZE_PARAMS* p = (NCCALCSIZE_PARAMS*)lp;
        if (p) p->rgrc[0] = DefaultClientRect(w, p->rgrc[0]);
      } else if (lp) {
        *(RECT*)lp = DefaultClientRect(w, *(RECT*)lp);
      }
      return 0;
    }
    case WM_NCHITTEST: return HitTest(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_NCPAINT: DefaultNcPaint(w, (HRGN)wp); return 0;
    case WM_NCACTIVATE: {
      if (wp != (WPARAM)-1) {
        bool was = w->activeFrame;
        w->activeFrame = wp != 0;
        if (was != w->activeFrame && (w->style & WS_VISIBLE) && (w->style & WS_CAPTION) == WS_CAPTION)
          SendNcPaint(w, (HRGN)1);
      }
      return TRUE;
    }
    case WM_NCDESTROY: return 0;
    case WM_ERASEBKGND: {
      HBRUSH br = w->cls->background;
      if (!br) return 0;
      DefaultEraseBackground(w, (HDC)wp);
      return 1;
    }
    case WM_ICONERASEBKGND: return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair validates the window, so a procedure that leaves painting to the default is
      // not asked again for the same area.
      if (BeginPaint(h, &ps)) EndPaint(h, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      w->text = lp ? (LPCSTR)lp : "";
      if (IsTopLevel(w) && Backend()) Backend()->TopLevelTitle(h, w->text.c_str());
      if ((w->style & WS_CAPTION) == WS_CAPTION && (w->style & WS_VISIBLE)) SendNcPaint(w, (HRGN)1);
      return TRUE;
    }
    case WM_GETTEXT: return CopyText(w->text, (LPSTR)lp, (int)wp);
    case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
    case WM_SETICON: {
      HICON old;
      // The previous icon is handed back and not destroyed; its owner remains responsible for it.
      if (wp == ICON_BIG) {
        old = w->iconBig;
        w->iconBig = (HICON)lp;
      } else {
        old = w->iconSmall;
        w->iconSmall = (HICON)lp;
      }
      if ((w->style & WS_CAPTION) == WS_CAPTION && (w->style & WS_VISIBLE)) SendNcPaint(w, (HRGN)1);
      return (LRESULT)old;
    }
    case WM_GETICON:
      if (wp == ICON_BIG) return (LRESULT)w->iconBig;
      if (wp == ICON_SMALL) return (LRESULT)w->iconSmall;
      // Other icon kinds get the small icon, or the big one when no small icon is set.
      return (LRESULT)(w->iconSmall ? w->iconSmall : w->iconBig);
    case WM_QUERYDRAGICON: return (LRESULT)w->cls->icon;
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_SYSCOMMAND: {
      // The low four bits carry extra detail, such as the border being dragged, and have to be
      // masked off before the command is compared.
      switch (wp & 0xFFF0) {
        case SC_CLOSE:
          if (w->cls->style & CS_NOCLOSE) return 0;
          SendMessageA(h, WM_CLOSE, 0, 0);
          return 0;
        case SC_MINIMIZE:
          if (child || IsTopLevel(w)) ShowWindow(h, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE: ShowWindow(h, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(h, SW_RESTORE); return 0;
        case SC_MOVE:
        case SC_SIZE: {
          UINT hit = (UINT)(wp & 0x000F);
          // Plain SC_MOVE or SC_SIZE, with nothing in the low bits, comes from the keyboard, so
          // the start point is the cursor and not lp.
          bool keyboard = hit == 0;
          if ((wp & 0xFFF0) == SC_MOVE)
            hit = HTCAPTION;
          else if (hit)
            hit = hit - 1 + HTLEFT;
          if (w->style & WS_MAXIMIZE) return 0;  // a maximised window neither moves nor sizes
          POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
          if (keyboard) GetCursorPos(&p);
          SizeMoveLoop(w, hit, p, keyboard);
          return 0;
        }
        case SC_VSCROLL:
        case SC_HSCROLL: {
          POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
          ScrollBarTrack(w, (wp & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, p);
          return 0;
        }
        case SC_KEYMENU:
        case SC_MOUSEMENU:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_TASKLIST:
        case SC_SCREENSAVE:
        case SC_HOTKEY:
        case SC_CONTEXTHELP:
        default: return 0;
      }
    }
    case WM_MOUSEACTIVATE: {
      if (parent && parent != Desktop()) {
        // The parent is asked first, and any answer other than 0 is taken, so a container can
        // decide for its children.
        LRESULT r = SendMessageA(parent->hwnd, WM_MOUSEACTIVATE, wp, lp);
        if (r) return r;
      }
      Wnd* top = TopLevelOf(w);
      if (top && (top->exStyle & WS_EX_NOACTIVATE)) return MA_NOACTIVATE;
      return MA_ACTIVATE;
    }
    case WM_SETCURSOR: {
      if (parent && parent != Desktop() && (HWND)wp != parent->hwnd) {
        // The parent may set the cursor first; TRUE from it ends the matter. Otherwise the
        // window's own rules below apply.
        if (SendMessageA(parent->hwnd, WM_SETCURSOR, wp, lp)) return TRUE;
      }
      UINT hit = LOWORD(lp);
      UINT mouseMsg = HIWORD(lp);
      // The cast is needed because HTERROR is negative: -2 arrives in the low word as 65534.
      if ((short)hit == HTERROR) {
        if (mouseMsg == WM_LBUTTONDOWN || mouseMsg == WM_RBUTTONDOWN || mouseMsg == WM_MBUTTONDOWN) MessageBeep(0);
        return TRUE;
      }
      if (hit == HTCLIENT) {
        if (!w->cls->cursor) return FALSE;
        SetCursor(w->cls->cursor);
        return TRUE;
      }
      if (HCURSOR c = SizeCursorFor(hit)) {
        // A border that cannot be dragged, or belongs to a maximised window, gets the arrow, so
        // the cursor does not promise a resize.
        if ((w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE)) {
          SetCursor(c);
          return TRUE;
        }
      }
      SetCursor(SystemCursor(IDC_ARROW));
      return TRUE;
    }
    case WM_CANCELMODE:
      if (GetCapture() == h) ReleaseCapture();
      return 0;
    case WM_CONTEXTMENU:
      if (parent && parent != Desktop()) SendMessageA(parent->hwnd, WM_CONTEXTMENU, wp, lp);
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // WM_CONTEXTMENU carries screen coordinates, while the button message has client ones.
      ClientToScreen(h, &p);
      SendMessageA(h, WM_CONTEXTMENU, (WPARAM)h, MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      if (wp == HTCAPTION || wp == HTSYSMENU) SendMessageA(h, WM_CONTEXTMENU, (WPARAM)h, lp);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      if (parent && parent != Desktop()) return SendMessageA(parent->hwnd, msg, wp, lp);
      return 0;
    case WM_HELP:
    case WM_APPCOMMAND:
      if (parent && parent != Desktop()) return SendMessageA(parent->hwnd, msg, wp, lp);
      return 0;
    case WM_NCLBUTTONDOWN: {
      switch (wp) {
        case HTCAPTION:
          if (!child) {
            Wnd* top = TopLevelOf(w);
            if (top && !(top->exStyle & WS_EX_NOACTIVATE) && g_active != top->hwnd) ActivateWindow(top, WA_CLICKACTIVE, true);
          }
          SendMessageA(h, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lp);
          return 0;
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
          if (w->style & WS_THICKFRAME) SendMessageA(h, WM_SYSCOMMAND, SC_SIZE + (wp - HTLEFT + 1), lp);
          return 0;
        case HTVSCROLL: SendMessageA(h, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lp); return 0;
        case HTHSCROLL: SendMessageA(h, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lp); return 0;
        case HTCLOSE:
        case HTMINBUTTON:
        case HTMAXBUTTON: {
          // Records which caption button is held down while the frame is repainted and the press
          // is tracked. It is removed before the command is sent.
          w->props["__PRESSEDBTN"] = (HANDLE)(uintptr_t)wp;
          SendNcPaint(w, (HRGN)1);
          bool released = TrackCaptionButton(w, (UINT)wp);
          // The tracking loop dispatched messages, so the window may have been destroyed in the
          // meantime.
          if (!(w = FromHandle(h))) return 0;
          w->props.erase("__PRESSEDBTN");
          SendNcPaint(w, (HRGN)1);
          if (released) {
            WPARAM cmd = wp == HTCLOSE ? SC_CLOSE
                         : wp == HTMINBUTTON ? SC_MINIMIZE
                         : (w->style & WS_MAXIMIZE) ? SC_RESTORE
                                                    : SC_MAXIMIZE;
            SendMessageA(h, WM_SYSCOMMAND, cmd, lp);
          }
          return 0;
        }
        case HTSYSMENU: SendMessageA(h, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lp); return 0;
      }
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      if (wp == HTCAPTION && (w->style & WS_MAXIMIZEBOX) && (w->style & WS_THICKFRAME))
        SendMessageA(h, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, lp);
      else if (wp == HTSYSMENU)
        SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, lp);
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_F10) g_altAlone = true;
      return 0;
    case WM_KEYF1: {
      // F1 asks for help on the window that has the keys; WM_HELP climbs to its parents.
      HELPINFO hi{};
      hi.cbSize = sizeof hi;
      hi.iContextType = HELPINFO_WINDOW;
      hi.iCtrlId = (int)GetWindowLongPtrA(h, GWLP_ID);
      hi.hItemHandle = h;
      GetCursorPos(&hi.MousePos);
      SendMessageA(h, WM_HELP, 0, (LPARAM)&hi);
      return 0;
    }
    case WM_KEYUP:
      if (wp == VK_APPS) {
        // The menu key asks for a context menu at the keyboard's place.
        SendMessageA(h, WM_CONTEXTMENU, (WPARAM)h, (LPARAM)-1);
        return 0;
      }
      if (wp == VK_F10 && g_altAlone) {
        g_altAlone = false;
        Wnd* top = TopLevelOf(w);
        if (top) SendMessageA(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSKEYDOWN: {
      if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        g_altAlone = false;
        SendMessageA(h, WM_CONTEXTMENU, (WPARAM)h, (LPARAM)-1);
        return 0;
      }
      if (wp == VK_MENU || wp == VK_F10) {
        // Bit 30 is set when the key was already down. Auto-repeat of a held Alt must not raise
        // the flag again after another key has cleared it, or Alt+F4 and the like would end by
        // opening the menu.
        if (!(lp & 0x40000000)) g_altAlone = true;
        return 0;
      }
      g_altAlone = false;
      if (wp == VK_F4 && (lp & (1 << 29))) {
        Wnd* top = TopLevelOf(w);
        // Posted, not sent, so that the handling of this key finishes before the window may be
        // destroyed. Bit 29 tells that Alt was down.
        if (top) PostMessageA(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    }
    case WM_SYSKEYUP:
      if ((wp == VK_MENU || wp == VK_F10) && g_altAlone) {
        g_altAlone = false;
        Wnd* top = TopLevelOf(w);
        if (top) SendMessageA(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR: {
      g_altAlone = false;
      if (wp == '\r' || wp == 27) return 0;
      Wnd* top = TopLevelOf(w);
      if (top && (lp & (1 << 29))) SendMessageA(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, (LPARAM)(wp & 0xFF));
      return 0;
    }
    case WM_ACTIVATE:
      // A window that becomes active takes the keyboard focus itself unless it is minimised. A
      // frame that wants the focus in a child has to handle this message.
      if (LOWORD(wp) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(h);
      return 0;
    case WM_SETREDRAW:
      if (wp) {
        w->redrawOff = false;
      } else {
        w->redrawOff = true;
      }
      return 0;
    case WM_SHOWWINDOW: return 0;
    case WM_WINDOWPOSCHANGING: return 0;
    case WM_WINDOWPOSCHANGED: {
      WINDOWPOS* p = (WINDOWPOS*)lp;
      if (!p) return 0;
      // WM_MOVE and WM_SIZE originate here, so a procedure that handles WM_WINDOWPOSCHANGED
      // without passing it on does not get them from it.
      if (!(p->flags & SWP_NOCLIENTMOVE))
        SendMessageA(h, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
      // The WM_MOVE handler may have destroyed the window, and w is read again for the size.
      if (!(w = FromHandle(h))) return 0;
      if (!(p->flags & SWP_NOCLIENTSIZE)) {
        WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(h, WM_SIZE, kind, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
      }
      return 0;
    }
    case WM_GETMINMAXINFO: return 0;
    case WM_PRINT: PrintWindowInto(w, (HDC)wp, (UINT)lp); return 0;
    case WM_PRINTCLIENT: return 0;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED: return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // The parent's default colours for its controls: text and background go into the DC, and the
      // returned brush fills the rest. These are system brushes, which the receiver must not
      // delete.
      HDC dc = (HDC)wp;
      if (msg == WM_CTLCOLORSCROLLBAR) {
        SetBkColor(dc, GetSysColor(COLOR_3DHILIGHT));
        return (LRESULT)GetSysColorBrush(COLOR_SCROLLBAR);
      }
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return (LRESULT)GetSysColorBrush(COLOR_WINDOW);
      }
      SetBkColor(dc, GetSysColor(COLOR_3DFACE));
      return (LRESULT)GetSysColorBrush(COLOR_3DFACE);
    }
    case WM_NOTIFYFORMAT: return 1;  // NFR_ANSI
    case WM_GETDLGCODE: return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION: return win::DefImeMessage(h, msg);
    case WM_UNICODETEXT: return win::DefUnicodeText(h, lp);
    case WM_CHILDACTIVATE: return 0;
  }
  return 0;
}
