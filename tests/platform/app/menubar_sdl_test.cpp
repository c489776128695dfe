// The menu bar on a real desktop through the SDL2 backend: a click on the bar and Alt+letter
// open the menu, it stays open while the user looks at it, the keyboard reaches it, its
// command arrives, and the frame has the keyboard again afterwards. On a desktop without a
// window manager (a bare virtual display) every window SDL maps takes the keyboard focus, so a
// menu that was taken for the active window closed itself as soon as it opened. Needs
// TAVERIX_TEST_SDL=1 and a display; it runs in a process of its own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/platform/win/desktop_tests.h"
#include "tests/support/platform/win/xkeyevent_push.h"
#include "platform/app/menu.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"

namespace menubar_sdl_test {

namespace {

constexpr UINT kOpen = 101, kSave = 102, kCopy = 201;

bool StartSdl() {
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  return win::CurrentBackend() && std::string(win::CurrentBackend()->Name()) == "sdl";
}

// What the frame saw.
struct FrameLog {
  bool inMenuLoop = false;
  bool openWhileShown = false;  // the menu loop still ran with a menu on the desktop
  std::vector<UINT> commands;
};
FrameLog* g_log = nullptr;

LRESULT CALLBACK FrameProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_log) {
    if (msg == WM_ENTERMENULOOP) g_log->inMenuLoop = true;
    if (msg == WM_EXITMENULOOP) g_log->inMenuLoop = false;
    if (msg == WM_COMMAND) g_log->commands.push_back(LOWORD(wp));
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void Pump(int ms) {
  const DWORD end = GetTickCount() + (DWORD)ms;
  MSG m;
  while ((LONG)(GetTickCount() - end) < 0) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    SDL_Delay(5);
  }
}

// Shown desktop windows: the frame's (not a popup) and whether a menu popup is shown.
SDL_Window* FrameWindow() {
  for (Uint32 id = 1; id < 512; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) && !(SDL_GetWindowFlags(w) & SDL_WINDOW_POPUP_MENU) &&
        strcmp(SDL_GetWindowTitle(w), "menu frame") == 0)
      return w;
  }
  return nullptr;
}
bool MenuShown() {
  for (Uint32 id = 1; id < 512; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) && (SDL_GetWindowFlags(w) & SDL_WINDOW_POPUP_MENU)) return true;
  }
  return false;
}

// Each key event comes after the desktop's own, as on the X desktop.
void PushKey(SDL_Window* w, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod, bool down) {
  PushXKeyEvent(down);
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(w);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void PushClick(SDL_Window* w, int x, int y) {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

SDL_Window* g_frame = nullptr;
int g_ticks = 0;

// Runs inside the menu loop: 700 ms after the menu opened (long after the desktop has settled
// its focus) the menu must still be open; then Down and Enter choose the next item.
void CALLBACK InMenu(HWND h, UINT, UINT_PTR id, DWORD) {
  if (++g_ticks == 7) {
    g_log->openWhileShown = g_log->inMenuLoop && MenuShown();
    PushKey(g_frame, SDL_SCANCODE_DOWN, SDLK_DOWN, 0, true);
    PushKey(g_frame, SDL_SCANCODE_DOWN, SDLK_DOWN, 0, false);
    PushKey(g_frame, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, true);
    PushKey(g_frame, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, false);
  }
  if (g_ticks > 40) EndMenu();  // never hang when the keys get lost
  if (g_ticks > 41) KillTimer(h, id);
}

TEST(MenuBarSdl, ClickAndAltLetterOpenTheMenuWhichTakesKeysAndGivesThemBack) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  if (!StartSdl())
    GTEST_FAIL() << "no SDL2 window system: no display, or another backend started earlier in this process";
  WNDCLASSA wc{};
  wc.lpfnWndProc = FrameProc;
  wc.lpszClassName = "MenuBarSdlFrame";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  RegisterClassA(&wc);

  struct Case {
    const char* how;
    bool click;
    UINT want;  // a click opens the menu with nothing selected, Alt+letter on its first item
  };
  for (const Case& c : {Case{"click on File", true, kOpen}, Case{"Alt+E", false, kCopy}}) {
    SCOPED_TRACE(c.how);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kOpen, "&Open");
    AppendMenuA(file, MF_STRING, kSave, "&Save");
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, 200, "Cu&t");
    AppendMenuA(edit, MF_STRING, kCopy, "&Copy");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)edit, "&Edit");
    HWND frame = CreateWindowExA(0, "MenuBarSdlFrame", "menu frame", WS_OVERLAPPEDWINDOW, 60, 50, 400, 300, nullptr,
                                 bar, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetFocus(frame);
    Pump(400);
    g_frame = FrameWindow();
    ASSERT_NE(g_frame, nullptr);
    FrameLog log;
    g_log = &log;
    g_ticks = 0;
    SetTimer(frame, 1, 100, InMenu);
    if (c.click) {
      RECT item, wr;
      ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &item));
      GetWindowRect(frame, &wr);
      PushClick(g_frame, (item.left + item.right) / 2 - wr.left, (item.top + item.bottom) / 2 - wr.top);
    } else {
      PushKey(g_frame, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, true);
      PushKey(g_frame, SDL_SCANCODE_E, SDLK_e, KMOD_LALT, true);
      PushKey(g_frame, SDL_SCANCODE_E, SDLK_e, KMOD_LALT, false);
      PushKey(g_frame, SDL_SCANCODE_LALT, SDLK_LALT, 0, false);
    }
    Pump(2500);
    KillTimer(frame, 1);
    EXPECT_TRUE(log.openWhileShown);
    EXPECT_EQ(log.commands, std::vector<UINT>{c.want});
    EXPECT_FALSE(MenuShown());
    // The frame is still the active window and has the desktop's keyboard.
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(SDL_GetKeyboardFocus(), g_frame);
    g_log = nullptr;
    DestroyWindow(frame);
    Pump(100);
  }
}

}  // namespace

}  // namespace menubar_sdl_test
