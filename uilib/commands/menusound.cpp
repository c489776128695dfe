#include "uilib/commands/menusound.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/core/thread.h"
#include "platform/win/sound.h"

namespace {

constexpr int32_t kNoThread = -2;
constexpr int32_t kIdle = 0;
constexpr int32_t kStop = -1;

// Constant-initialised, so usable at any time during start-up and exit.
std::atomic<int32_t> g_nRequest{kNoThread};
std::mutex g_startLock;
HANDLE g_hThread = nullptr;  // guarded by g_startLock
std::atomic<int> g_nThreadStarts{0};
std::atomic<void (*)(LPCSTR, DWORD)> g_pfnPlay{nullptr};
bool g_bAtExitRegistered = false;  // guarded by g_startLock

void Play(LPCSTR lpszAlias, DWORD dwFlags) {
  if (auto pfn = g_pfnPlay.load()) {
    pfn(lpszAlias, dwFlags);
    return;
  }
  ::PlaySoundA(lpszAlias, nullptr, dwFlags);
}

DWORD WINAPI SoundThread(LPVOID) {
  for (;;) {
    int32_t n = g_nRequest.load();
    if (n == kStop) break;
    if (n == 1 || n == 2) {
      // No default sound when the event has none; no waiting when the device is busy.
      Play(n == 1 ? "MenuCommand" : "MenuPopup", SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);
      // A request stored meanwhile is dropped, unless it is a stop.
      int32_t expected = g_nRequest.load();
      while (expected != kStop && !g_nRequest.compare_exchange_weak(expected, kIdle)) {
      }
    }
    ::Sleep(5);
  }
  ::PlaySoundA(nullptr, nullptr, SND_PURGE);
  return 0;
}

// Takes the thread out of the shared state (under the lock) and joins it outside it.
void StopAndJoin() {
  HANDLE hThread = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_startLock);
    hThread = g_hThread;
    g_hThread = nullptr;
  }
  if (hThread != nullptr) {
    ::WaitForSingleObject(hThread, INFINITE);
    ::AfxCloseThreadHandle(hThread);
  }
}

void StopAtExit() {
  if (g_nRequest.load() != kNoThread) g_nRequest.store(kStop);
  StopAndJoin();
}

}  // namespace

void PlayMenuSound(int nRequest) {
  // The thread exists or was stopped: one store.
  if (g_nRequest.load() != kNoThread) {
    g_nRequest.store(nRequest);
    if (nRequest == kStop) StopAndJoin();
    return;
  }
  if (nRequest == kStop) return;

  std::lock_guard<std::mutex> lock(g_startLock);
  if (g_nRequest.load() != kNoThread) {
    // Another caller started it meanwhile.
    g_nRequest.store(nRequest);
    return;
  }
  // The word leaves -2 before the thread runs, so that it does not see "no thread".
  g_nRequest.store(kIdle);
  g_hThread = ::CreateThread(nullptr, 0, SoundThread, nullptr, 0, nullptr);
  if (g_hThread == nullptr || g_hThread == INVALID_HANDLE_VALUE) {
    // Starting failed: the request is dropped and the next one tries again.
    g_hThread = nullptr;
    g_nRequest.store(kNoThread);
    return;
  }
  ::SetThreadPriority(g_hThread, THREAD_PRIORITY_BELOW_NORMAL);
  g_nThreadStarts++;
  if (!g_bAtExitRegistered) {
    // Registered after every static object that exists by now, so it runs before they go.
    std::atexit(StopAtExit);
    g_bAtExitRegistered = true;
  }
  g_nRequest.store(nRequest);
}

int32_t GetMenuSoundRequestForTesting() { return g_nRequest.load(); }
int GetMenuSoundThreadStartsForTesting() { return g_nThreadStarts.load(); }
void SetMenuSoundPlayerForTesting(void (*pfnPlay)(LPCSTR, DWORD)) { g_pfnPlay.store(pfnPlay); }

void ResetMenuSoundForTesting() {
  if (g_nRequest.load() != kNoThread) g_nRequest.store(kStop);
  StopAndJoin();
  g_nRequest.store(kNoThread);
}
