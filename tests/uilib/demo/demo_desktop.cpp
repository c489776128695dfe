#include "demo_desktop.h"

#include <cairo.h>
#include <signal.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/core/thread.h"
#include "platform/win/backend.h"

namespace {

std::string g_shot;
std::string g_soonShot;

void SaveScreen(const std::string& shot) {
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen && cairo_surface_write_to_png(screen, shot.c_str()) == CAIRO_STATUS_SUCCESS)
    printf("screenshot: %s\n", shot.c_str());
  fflush(stdout);
}

void CALLBACK FinishDesktop(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  SaveScreen(g_shot);
  ::PostQuitMessage(0);
}

void CALLBACK SaveSoon(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  SaveScreen(g_soonShot);
}

volatile sig_atomic_t g_finishAsked = 0;
TIMERPROC g_finish = nullptr;
ULONGLONG g_finishAt = 0;
ULONGLONG g_finishAfter = 0;

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

void AskFinish(int) { g_finishAsked = 1; }

std::vector<std::string> g_readyLines;

// Polls, while a line waits, whether the loop has run out of work: nothing posted, no input, no
// window to paint and no other timer due (a look that finds nothing also hands the painted pixels
// to the desktop).
void CALLBACK PollReady(HWND, UINT, UINT_PTR id, DWORD) {
  MSG msg;
  if (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
  ::KillTimer(nullptr, id);
  for (const std::string& line : g_readyLines) printf("%s\n", line.c_str());
  g_readyLines.clear();
  fflush(stdout);
}

void CALLBACK PollFinish(HWND hWnd, UINT message, UINT_PTR id, DWORD time) {
  if (!g_finishAsked && ::GetTickCount64() < g_finishAt) return;
  ::KillTimer(nullptr, id);
  g_finish(hWnd, message, id, time);
}

}  // namespace

void SaveScreenSoon(const std::string& shot, UINT ms) {
  g_soonShot = shot;
  ::SetTimer(nullptr, 0, ms, &SaveSoon);
}

void SetFinishTimer(int seconds, TIMERPROC finish) {
  g_finish = finish;
  g_finishAfter = (ULONGLONG)seconds * 1000;
  g_finishAt = ::GetTickCount64() + g_finishAfter;
  ::signal(SIGUSR1, &AskFinish);
  ::SetTimer(nullptr, 0, 100, &PollFinish);
  ReportReady("desktop ready");
}

void ReportReady(const std::string& line) {
  if (g_readyLines.empty()) ::SetTimer(nullptr, 0, 20, &PollReady);
  g_readyLines.push_back(line);
}

void PostponeFinishOnInput(const MSG& msg) {
  if (IsInput(msg.message)) g_finishAt = ::GetTickCount64() + g_finishAfter;
}

int RunDesktopSeconds(int seconds, const std::string& shot, const std::function<bool(const MSG&)>& takesMessage) {
  g_shot = shot;
  SetFinishTimer(seconds, &FinishDesktop);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // The script still drives the scene: on a busy machine its steps may take longer than the
    // seconds given, and the program must not end under them. It ends the seconds after the
    // last key or mouse message, or when the script says its steps are done.
    PostponeFinishOnInput(msg);
    if (takesMessage && takesMessage(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}

bool PreTranslateAsThePump(const MSG& msg) {
  MSG m = msg;
  for (HWND h = m.hwnd; h != nullptr; h = ::GetParent(h))
    if (CWnd* pWnd = CWnd::FromHandlePermanent(h))
      if (pWnd->PreTranslateMessage(&m)) return true;
  return false;
}
