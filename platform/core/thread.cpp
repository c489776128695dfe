/*
 * Builds the Windows thread, wait, tick and lock calls on C++ threads and pthreads. CreateThread,
 * _beginthread and CWinThread all go through Start, which enters a shared ThreadState into the
 * handle table and launches a detached thread that waits until it is resumed. The table and the
 * running thread each hold a reference to that state, and calls taking a handle borrow another
 * while they work. One condition variable per thread signals both the resume and the end. The
 * table lock is held only for short map operations, never during a wait.
 */
#include "platform/core/thread.h"

#include <atomic>

#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::chrono::steady_clock::time_point ProgramStart() {
  // A function-local static is set on first use, so code in another file that asks for ticks
  // during static initialization still gets a valid start.
  static const auto start = std::chrono::steady_clock::now();
  return start;
}
// Taken while the program loads, so that the tick count starts near zero.
[[maybe_unused]] const auto kProgramStart = ProgramStart();
// Has no table entry, so a call that accepts it must test for it before ThreadLookup; a wait on it
// fails as an invalid handle.
const HANDLE kCurrentThread = (HANDLE)(LONG_PTR)-2;

struct ThreadState {
  std::mutex mutex;
  std::condition_variable cv;
  bool resumed = false;
  bool done = false;
  // Keeps this value until the body has returned, so a suspended thread also reports STILL_ACTIVE.
  // A body that itself returns 259 cannot be told from a running one by its exit code.
  DWORD exitCode = STILL_ACTIVE;
  int priority = THREAD_PRIORITY_NORMAL;
  DWORD tid = 0;
};

// The handle table. It is never destroyed: threads still running while the program ends
// (the menu-sound thread runs until then) may still use it.
struct ThreadHandleTable {
  std::mutex mutex;
  std::map<uintptr_t, std::shared_ptr<ThreadState>> handles;
  uintptr_t next = 0x7E000000;  // a range of its own, apart from other handle kinds
};
ThreadHandleTable& TheTable() {
  static ThreadHandleTable* t = new ThreadHandleTable;
  return *t;
}

// Returns a shared reference, so the state outlives the table lock and even a handle closed by
// another thread in the meantime.
std::shared_ptr<ThreadState> ThreadLookup(HANDLE h) {
  ThreadHandleTable& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.handles.find((uintptr_t)h);
  return it == t.handles.end() ? nullptr : it->second;
}

void RemoveHandle(uintptr_t h) {
  ThreadHandleTable& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.handles.erase(h);
}

// Starts body on a new thread. The handle is entered into the table before the thread can
// run, so the thread (and a self-closing handle) always finds it.
HANDLE Start(std::function<DWORD()> body, bool suspended, bool closeWhenDone, LPDWORD lpThreadId) {
  auto state = std::make_shared<ThreadState>();
  state->resumed = !suspended;
  uintptr_t h;
  {
    ThreadHandleTable& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    h = t.next;
    // The counter only grows (0x7E000000, 0x7E000004 and so on), so the number of a closed handle
    // is not handed out again to a newer thread.
    t.next += 4;
    t.handles[h] = state;
  }
  // The thread reports its id before the creator returns it.
  std::mutex idMutex;
  std::condition_variable idCv;
  bool idKnown = false;
  try {
    std::thread([state, body = std::move(body), closeWhenDone, h, &idMutex, &idCv, &idKnown]() mutable {
      {
        std::lock_guard<std::mutex> lock(idMutex);
        // Both sides take idMutex first and the state's mutex second; reversing one of them could
        // deadlock creator and thread.
        std::lock_guard<std::mutex> slock(state->mutex);
        state->tid = (DWORD)gettid();
        idKnown = true;
        // Notified under the lock: once it is released the creator may return and these
        // locals of its frame are gone.
        idCv.notify_one();
      }
      {
        std::unique_lock<std::mutex> lock(state->mutex);
        // The predicate covers a resume that came before this wait as well as spurious wakeups; a
        // thread not created suspended passes straight through.
        state->cv.wait(lock, [&] { return state->resumed; });
      }
      DWORD code = body();
      {
        // The code and the flag change under one lock, so whoever sees done also sees the final
        // exit code.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->exitCode = code;
        state->done = true;
      }
      state->cv.notify_all();
      // Comes after done is set. Waiters that already looked up the state still finish normally,
      // while later calls with this number get ERROR_INVALID_HANDLE.
      if (closeWhenDone) RemoveHandle(h);
    }).detach();
  } catch (...) {
    // std::thread throws when the system refuses a thread; the entry made above must go, or the
    // table would keep a handle that never finishes.
    RemoveHandle(h);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::unique_lock<std::mutex> lock(idMutex);
  idCv.wait(lock, [&] { return idKnown; });
  if (lpThreadId) {
    std::lock_guard<std::mutex> slock(state->mutex);
    *lpThreadId = state->tid;
  }
  return (HANDLE)h;
}

}  // namespace

// ---- Threads -----------------------------------------------------------------------------
HANDLE CreateThread(void*, SIZE_T, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId) {
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Start([lpStartAddress, lpParameter] { return lpStartAddress(lpParameter); },
               (dwCreationFlags & CREATE_SUSPENDED) != 0, false, lpThreadId);
}

uintptr_t _beginthread(void (*start_address)(void*), unsigned, void* arglist) {
  if (!start_address) return (uintptr_t)-1;
  // With closeWhenDone set, a short function may have ended and its handle closed before the
  // caller receives the number.
  HANDLE h = Start(
      [start_address, arglist] {
        start_address(arglist);
        return (DWORD)0;
      },
      false, true, nullptr);
  return h ? (uintptr_t)h : (uintptr_t)-1;
}

DWORD ResumeThread(HANDLE hThread) {
  auto s = ThreadLookup(hThread);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return (DWORD)-1;
  }
  DWORD previous;
  {
    std::lock_guard<std::mutex> lock(s->mutex);
    // Suspension is a flag, not a counter: the first resume of a suspended thread returns 1, a
    // second one returns 0.
    previous = s->resumed ? 0 : 1;
    s->resumed = true;
  }
  // Threads waiting for the end sleep on the same condition variable, so notify_one could wake one
  // of them and leave the suspended thread asleep.
  s->cv.notify_all();
  return previous;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority) {
  // Accepted without being recorded, which is why GetThreadPriority reports normal priority for
  // this handle.
  if (hThread == kCurrentThread) return TRUE;
  auto s = ThreadLookup(hThread);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(s->mutex);
  s->priority = nPriority;
  return TRUE;
}

int GetThreadPriority(HANDLE hThread) {
  if (hThread == kCurrentThread) return THREAD_PRIORITY_NORMAL;
  auto s = ThreadLookup(hThread);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  std::lock_guard<std::mutex> lock(s->mutex);
  return s->priority;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  auto s = ThreadLookup(hThread);
  if (!s || !lpExitCode) {
    // When both arguments are bad, the handle error is the one reported.
    SetLastError(s ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(s->mutex);
  *lpExitCode = s->exitCode;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  auto s = ThreadLookup(hHandle);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  std::unique_lock<std::mutex> lock(s->mutex);
  // Handled apart because INFINITE, taken as a number of milliseconds, would end the wait after
  // about 49.7 days. A timeout of 0 goes the other way and merely tests done.
  if (dwMilliseconds == INFINITE) {
    s->cv.wait(lock, [&] { return s->done; });
    return WAIT_OBJECT_0;
  }
  return s->cv.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), [&] { return s->done; }) ? WAIT_OBJECT_0
                                                                                                  : WAIT_TIMEOUT;
}

BOOL AfxCloseThreadHandle(HANDLE hThread) {
  ThreadHandleTable& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Erasing drops just the table's reference; threads already waiting on the state keep theirs and
  // are still woken at the end.
  if (!t.handles.erase((uintptr_t)hThread)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL AfxIsThreadHandle(HANDLE h) { return ThreadLookup(h) != nullptr; }

HANDLE GetCurrentThread() { return kCurrentThread; }
DWORD GetCurrentThreadId() { return (DWORD)gettid(); }
DWORD GetCurrentProcessId() { return (DWORD)getpid(); }

// ---- CWinThread --------------------------------------------------------------------------
CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) {}

CWinThread::~CWinThread() {
  // The handle is null if no thread was ever started. With m_bAutoDelete this runs on the worker
  // thread itself, before its state is marked done.
  if (m_hThread) AfxCloseThreadHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT, void*) {
  // m_hThread is not cleared when the thread ends, so one object can start one thread in its life.
  if (!m_pfnThreadProc || m_hThread) return FALSE;
  CWinThread* self = this;
  // The thread always starts suspended so that the handle and id are stored before it runs.
  m_hThread = Start(
      [self] {
        // The result is kept in a local because self no longer exists after the delete.
        UINT code = self->m_pfnThreadProc(self->m_pThreadParams);
        if (self->m_bAutoDelete) delete self;
        return (DWORD)code;
      },
      true, false, &m_nThreadID);
  if (!m_hThread) return FALSE;
  // Must be the last use of the object: once resumed, the thread may finish and delete it at once.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
  return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, void* lpSecurityAttrs) {
  CWinThread* t = new CWinThread(pfnThreadProc, pParam);
  // Suspension is forced so that the priority can be set while the object surely still exists; the
  // caller's own flag is honoured by the resume below.
  if (!t->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    delete t;
    return nullptr;
  }
  t->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) t->ResumeThread();
  return t;
}

// ---- Time --------------------------------------------------------------------------------
namespace {
std::atomic<ULONGLONG (*)()> g_tickSource{nullptr};
}

void AfxSetTickCountSource(ULONGLONG (*pfnNow)()) { g_tickSource = pfnNow; }

ULONGLONG GetTickCount64() {
  // The pointer is loaded once, so a switch to nullptr by another thread cannot fall between the
  // test and the call.
  if (ULONGLONG (*source)() = g_tickSource.load()) return source();
  return (ULONGLONG)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          ProgramStart())
      .count();
}

// Keeps the low 32 bits. Unsigned differences survive the wrap: from 0xFFFFFFF0 to 0x10 is 0x20,
// that is 32 ms.
DWORD GetTickCount() { return (DWORD)GetTickCount64(); }

void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    sched_yield();
    return;
  }
  if (dwMilliseconds == INFINITE) {
    // pause returns after each handled signal, hence the loop.
    for (;;) pause();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

// ---- Critical sections -------------------------------------------------------------------
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // Lets the owning thread enter again without blocking itself; each successful enter then needs
  // its own leave.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&cs->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}
void EnterCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_lock(&cs->mutex); }
// Succeeds for a free lock and for one the calling thread already holds; otherwise returns FALSE
// without waiting.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return pthread_mutex_trylock(&cs->mutex) == 0; }
void LeaveCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_unlock(&cs->mutex); }
void DeleteCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_destroy(&cs->mutex); }
