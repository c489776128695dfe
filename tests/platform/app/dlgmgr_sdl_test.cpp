// Modal dialogs on the X desktop through the SDL2 backend, without a window manager (as the
// desktop tests and the roads run): a dialog opened for a frame that a modal dialog holds (as a
// page of a property sheet opens a message box for the main window) belongs to that dialog,
// stays above it on the screen when the user clicks the dialog beside it, and neither the
// dialog nor the frame takes input until it is answered. Needs TAVERIX_TEST_SDL=1 and a display;
// it runs in a process of its own.
// The test framework first: Xlib's macro names (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "platform/app/dlgtemplate.h"
#include "platform/gdi/gdi.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/win/desktop_tests.h"
#include "tests/support/platform/win/filled_window.h"

#include <X11/Xlib.h>

namespace dlgmgr_sdl_test {

namespace {

constexpr COLORREF kFrame = RGB(0, 128, 255);
constexpr COLORREF kDialog = RGB(40, 200, 40);
constexpr COLORREF kBox = RGB(240, 220, 0);
constexpr int kAskId = 100;

// What the timer's steps saw and drive.
struct Scene {
  HWND frame = nullptr, dialog = nullptr, box = nullptr;
  CDialogTemplateWriter boxTemplate;
  HBRUSH dialogBrush = nullptr, boxBrush = nullptr;
  int ticks = 0;
  // Seen with the box open, after the click on the dialog beside it.
  HWND ownerOfBox = nullptr, active = nullptr;
  BOOL dialogEnabled = TRUE, frameEnabled = TRUE;
  COLORREF atBox = CLR_INVALID, besideBox = CLR_INVALID;
  bool probed = false;
};
Scene* g_scene = nullptr;
Display* g_display = nullptr;

INT_PTR CALLBACK BoxProc(HWND h, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    g_scene->box = h;
    return TRUE;
  }
  if (msg == WM_CTLCOLORDLG) return (INT_PTR)g_scene->boxBrush;
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) EndDialog(h, IDOK);
  return msg == WM_COMMAND;
}

// The dialog of the frame: its button opens the box for the frame.
INT_PTR CALLBACK DialogProc(HWND h, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    g_scene->dialog = h;
    return TRUE;
  }
  if (msg == WM_CTLCOLORDLG) return (INT_PTR)g_scene->dialogBrush;
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wp) == kAskId)
    DialogBoxIndirectParamA(nullptr, g_scene->boxTemplate.Template(), g_scene->frame, BoxProc, 0);
  if (LOWORD(wp) == IDCANCEL) EndDialog(h, IDCANCEL);
  return TRUE;
}

SDL_Window* DesktopWindowTitled(const char* title) {
  for (Uint32 id = 1; id < 512; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) && strcmp(SDL_GetWindowTitle(w), title) == 0) return w;
  }
  return nullptr;
}

// A left click at a screen point, as the desktop delivers it to the window's desktop window.
void PushClick(HWND h, const char* title, POINT screen) {
  SDL_Window* w = DesktopWindowTitled(title);
  if (!w) return;
  RECT r;
  GetWindowRect(h, &r);
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = screen.x - r.left;
    e.button.y = screen.y - r.top;
    SDL_PushEvent(&e);
  }
}

POINT BoxCentre() {
  RECT r;
  GetWindowRect(g_scene->box, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Beside the box, in the dialog's client area.
POINT BesideBox() {
  RECT r;
  GetClientRect(g_scene->dialog, &r);
  POINT p{r.right - 12, r.bottom - 12};
  ClientToScreen(g_scene->dialog, &p);
  return p;
}

// Every 100 ms, inside whichever modal loop runs: the dialog's button opens the box, a click
// on the dialog beside the box, the screen and the windows looked at, then the box and the
// dialog ended.
void CALLBACK Step(HWND, UINT, UINT_PTR id, DWORD) {
  Scene& s = *g_scene;
  ++s.ticks;
  if (s.ticks == 4 && s.dialog) PostMessageA(s.dialog, WM_COMMAND, kAskId, 0);
  if (s.ticks == 9 && s.box) PushClick(s.dialog, "对话框", BesideBox());
  if (s.ticks == 16 && s.box) {
    s.ownerOfBox = GetWindow(s.box, GW_OWNER);
    s.active = GetActiveWindow();
    s.dialogEnabled = IsWindowEnabled(s.dialog);
    s.frameEnabled = IsWindowEnabled(s.frame);
    const POINT c = BoxCentre(), b = BesideBox();
    s.atBox = testsupport::ScreenPixel(g_display, c.x, c.y);
    s.besideBox = testsupport::ScreenPixel(g_display, b.x, b.y);
    s.probed = true;
    EndDialog(s.box, IDOK);
  }
  if (s.ticks == 19 && s.dialog) EndDialog(s.dialog, IDCANCEL);
  // Never hang when a step went astray.
  if (s.ticks > 40) {
    if (s.box && IsWindow(s.box)) EndDialog(s.box, IDOK);
    if (s.dialog && IsWindow(s.dialog)) EndDialog(s.dialog, IDCANCEL);
    KillTimer(nullptr, id);
  }
}

}  // namespace

TEST(ModalSdl, BoxOfAFrameHeldByADialogStaysAboveTheDialogOnTheDesktop) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  ASSERT_TRUE(win::CurrentBackend() && strcmp(win::CurrentBackend()->Name(), "sdl") == 0);
  g_display = XOpenDisplay(nullptr);
  ASSERT_NE(g_display, nullptr);

  Scene scene;
  g_scene = &scene;
  scene.dialogBrush = CreateSolidBrush(kDialog);
  scene.boxBrush = CreateSolidBrush(kBox);
  scene.frame =
      testsupport::MakeFilledWindow(0, WS_POPUP | WS_CAPTION | WS_SYSMENU, RECT{100, 100, 740, 580}, kFrame, nullptr);
  ASSERT_NE(scene.frame, nullptr);
  ShowWindow(scene.frame, SW_SHOW);
  testsupport::PumpMessagesFor(300);

  // The dialog and the box both centred over the frame, the box in the middle of the dialog
  // (without controls: the steps answer them).
  CDialogTemplateWriter dialog;
  dialog.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 280, 180, "对话框",
                   "MS Shell Dlg", 9);
  scene.boxTemplate.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 120, 60, "提示",
                              "MS Shell Dlg", 9);

  const UINT_PTR timer = SetTimer(nullptr, 0, 100, Step);
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, dialog.Template(), scene.frame, DialogProc, 0), IDCANCEL);
  KillTimer(nullptr, timer);

  ASSERT_TRUE(scene.probed) << "the box did not open";
  EXPECT_EQ(scene.ownerOfBox, scene.dialog);
  EXPECT_EQ(scene.active, scene.box);
  EXPECT_FALSE(scene.dialogEnabled);
  EXPECT_FALSE(scene.frameEnabled);
  EXPECT_EQ(scene.atBox, kBox) << "the box went behind the dialog";
  EXPECT_EQ(scene.besideBox, kDialog);
  EXPECT_TRUE(IsWindowEnabled(scene.frame));

  DestroyWindow(scene.frame);
  testsupport::PumpMessagesFor(100);
  DeleteObject(scene.dialogBrush);
  DeleteObject(scene.boxBrush);
  g_scene = nullptr;
  XCloseDisplay(g_display);
  g_display = nullptr;
}

}  // namespace dlgmgr_sdl_test
