#include "demo_desktop.h"

#include <cairo.h>
#include <stdio.h>

#include "platform/win/backend.h"

namespace {

std::string g_shot;

void CALLBACK FinishDesktop(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen && cairo_surface_write_to_png(screen, g_shot.c_str()) == CAIRO_STATUS_SUCCESS)
    printf("screenshot: %s\n", g_shot.c_str());
  fflush(stdout);
  ::PostQuitMessage(0);
}

}  // namespace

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
