#include "demo_desktop.h"

#include <cairo.h>
#include <stdio.h>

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

}  // namespace

void SaveScreenSoon(const std::string& shot, UINT ms) {
  g_soonShot = shot;
  ::SetTimer(nullptr, 0, ms, &SaveSoon);
}

int RunDesktopSeconds(int seconds, const std::string& shot, const std::function<bool(const MSG&)>& takesMessage) {
  g_shot = shot;
  ::SetTimer(nullptr, 0, (UINT)seconds * 1000, &FinishDesktop);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (takesMessage && takesMessage(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}
