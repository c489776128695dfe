// The keyboard between programs on an X desktop without a window manager: the program's last
// window, closed or hidden while it has the keyboard, gives it back to the other program's
// window it came from (a slide show ended with Esc hands it back to the editor that started
// it). Needs TAVERIX_TEST_SDL=1 and a display.
// The test framework first: Xlib's macro names (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include "platform/win/backend.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/win/desktop_tests.h"
#include "tests/support/platform/win/filled_window.h"

#include <X11/Xlib.h>

namespace xfocus_sdl_test {

::Window FocusOf(Display* display) {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

TEST(KeyboardFocusSdl, TheLastWindowGivesTheKeyboardBackToTheProgramItCameFrom) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  ASSERT_TRUE(win::CurrentBackend() && strcmp(win::CurrentBackend()->Name(), "sdl") == 0);

  // The other program: a window of its own connection with the keyboard.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const ::Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 600, 50, 200, 150, 0, 0, 0xFFFFFF);
  XMapWindow(display, other);
  XSync(display, False);
  testsupport::PumpMessagesFor(200);
  XSetInputFocus(display, other, RevertToParent, CurrentTime);
  XSync(display, False);
  ASSERT_EQ(FocusOf(display), other);

  const DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  struct Case {
    const char* what;
    bool bHide;  // hidden first, as a dialog that ends is hidden before it goes
  };
  for (const Case& c : {Case{"closed", false}, Case{"hidden, then closed", true}}) {
    HWND shown = testsupport::MakeFilledWindow(0, kCaptioned, RECT{100, 100, 500, 420}, RGB(0, 128, 255), nullptr);
    ASSERT_NE(shown, nullptr);
    ShowWindow(shown, SW_SHOW);
    SetActiveWindow(shown);
    testsupport::PumpMessagesFor(400);
    EXPECT_NE(FocusOf(display), other) << c.what << ": the program took the keyboard";
    if (c.bHide) {
      ShowWindow(shown, SW_HIDE);
      testsupport::PumpMessagesFor(200);
    }
    DestroyWindow(shown);
    testsupport::PumpMessagesFor(300);
    EXPECT_EQ(FocusOf(display), other) << c.what;
  }

  // While another window of the program stays on the screen, the keyboard stays in the program.
  HWND frame = testsupport::MakeFilledWindow(0, kCaptioned, RECT{100, 100, 500, 420}, RGB(0, 128, 255), nullptr);
  HWND dialog = testsupport::MakeFilledWindow(0, kCaptioned, RECT{200, 200, 400, 300}, RGB(240, 220, 0), frame);
  ShowWindow(frame, SW_SHOW);
  SetActiveWindow(frame);
  testsupport::PumpMessagesFor(300);
  ShowWindow(dialog, SW_SHOW);
  SetActiveWindow(dialog);
  testsupport::PumpMessagesFor(300);
  DestroyWindow(dialog);
  testsupport::PumpMessagesFor(300);
  EXPECT_NE(FocusOf(display), other) << "a dialog closed over its frame";
  EXPECT_EQ(GetActiveWindow(), frame);
  DestroyWindow(frame);
  testsupport::PumpMessagesFor(300);
  EXPECT_EQ(FocusOf(display), other);

  XDestroyWindow(display, other);
  XCloseDisplay(display);
}

}  // namespace xfocus_sdl_test
