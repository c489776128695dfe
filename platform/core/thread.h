// Threads, waits, locks, interlocked operations and the tick counter.
//
// Thread handles are entries of a table of our own (not pointers), so a stale or foreign
// handle is refused with ERROR_INVALID_HANDLE. CloseHandle (winfile.h) closes them too,
// through AfxCloseThreadHandle. A thread keeps running when its handle is closed. Handles made by _beginthread close themselves when the thread ends, as with the
// C run-time of the original platform. Priorities are recorded but change nothing here.
#pragma once

#include <pthread.h>

#include "platform/core/types.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);
typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID pParam);

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

#define CREATE_SUSPENDED 0x00000004u
#define STILL_ACTIVE 259u
#define WAIT_OBJECT_0 0u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 258u
#define WAIT_FAILED 0xFFFFFFFFu

// ---- Threads -----------------------------------------------------------------------------
// lpThreadAttributes is ignored. With CREATE_SUSPENDED the thread waits for ResumeThread.
HANDLE CreateThread(void* lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId);
// The C run-time's thread start: the handle as a number, (uintptr_t)-1 on failure. The
// handle closes itself when the thread ends.
uintptr_t _beginthread(void(AFX_CDECL* start_address)(void*), unsigned stack_size, void* arglist);
// Returns the previous suspend count (1 for a suspended thread, 0 for a running one).
DWORD ResumeThread(HANDLE hThread);
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
// Waits until the thread has ended: WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED for a
// handle that is no thread handle.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Closes a thread handle; FALSE (ERROR_INVALID_HANDLE) when it is none.
BOOL AfxCloseThreadHandle(HANDLE hThread);
// TRUE when h is an open thread handle (for a CloseHandle that serves several kinds).
BOOL AfxIsThreadHandle(HANDLE h);
// A pseudo handle meaning "the calling thread" (valid for the priority calls).
HANDLE GetCurrentThread();
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// The class library's worker thread. By default (m_bAutoDelete TRUE) the object deletes
// itself, closing its handle, when the thread ends; to wait for it, start it suspended, set
// m_bAutoDelete to FALSE, resume it and delete it after the wait.
class CWinThread {
 public:
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, void* lpSecurityAttrs = nullptr);
  DWORD ResumeThread();
  BOOL SetThreadPriority(int nPriority);
  int GetThreadPriority();
  operator HANDLE() const { return m_hThread; }

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;
  AFX_THREADPROC m_pfnThreadProc;
  LPVOID m_pThreadParams;
};

// Starts pfnThreadProc(pParam) on a new thread; nullptr when no thread can be started.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);

// ---- Time --------------------------------------------------------------------------------
// Milliseconds since the program started; wraps around after 49.7 days like the original.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Replaces the clock GetTickCount reads (the window system points it at its own clock, so
// that under the test backend's virtual clock every timing of the layer agrees); nullptr
// restores the real clock.
void AfxSetTickCountSource(ULONGLONG (*pfnNow)());
// Sleep(0) gives up the rest of the time slice; Sleep(INFINITE) never returns.
void Sleep(DWORD dwMilliseconds);

// ---- Critical sections (recursive locks) -------------------------------------------------
struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

class CCriticalSection {
 public:
  CCriticalSection() { InitializeCriticalSection(&m_sect); }
  ~CCriticalSection() { DeleteCriticalSection(&m_sect); }
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;
  BOOL Lock() {
    EnterCriticalSection(&m_sect);
    return TRUE;
  }
  BOOL Unlock() {
    LeaveCriticalSection(&m_sect);
    return TRUE;
  }
  operator CRITICAL_SECTION*() { return &m_sect; }
  CRITICAL_SECTION m_sect;
};

// ---- Interlocked operations (full barriers) ----------------------------------------------
inline LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
// Both return the previous value.
inline LONG InterlockedExchange(LONG volatile* p, LONG v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG v) { return __atomic_fetch_add(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
