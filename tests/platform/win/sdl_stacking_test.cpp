// Owned windows on the X desktop: the screen stacks them as the window manager does, a window
// owned by an owned window above its owner and its owner's owner, and activation settles on the
// window activated. Needs TAVERIX_TEST_SDL=1 and a display.
// The test framework first: Xlib's macro names (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include "platform/gdi/gdi.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/win/desktop_tests.h"
#include "tests/support/platform/win/filled_window.h"

#include <X11/Xlib.h>

namespace sdl_stacking_test {

constexpr COLORREF kFrame = RGB(0, 128, 255);
constexpr COLORREF kPalette = RGB(40, 200, 40);
constexpr COLORREF kSecond = RGB(220, 30, 30);
constexpr COLORREF kDialog = RGB(240, 220, 0);

struct Probe {
  int x, y;
  COLORREF want;
  const char* what;
};

void ExpectScreen(Display* display, const char* when, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes)
    EXPECT_EQ(testsupport::ScreenPixel(display, p.x, p.y), p.want)
        << when << ": " << p.what << " at " << p.x << "," << p.y;
}

// A frame owns a caption-less palette and a second frame; the second frame, activated, comes
// above the palette and keeps the activation (the palette was mapped again above it each time
// a frame was raised, and handed the keyboard back to the window the desktop had last seen
// focused, which activated the other frame, and so on without end). A dialog opened from the
// second frame stays above it when the first frame is activated (it was left beneath), and all
// three stay above the first frame when it is resized.
TEST(StackingSdl, OwnedWindowsStackOnTheDesktopAsTheWindowManagerStacksThem) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  ASSERT_TRUE(win::CurrentBackend() && strcmp(win::CurrentBackend()->Name(), "sdl") == 0);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  const DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  HWND frame = testsupport::MakeFilledWindow(0, kCaptioned, RECT{100, 100, 500, 420}, kFrame, nullptr);
  ASSERT_NE(frame, nullptr);
  ShowWindow(frame, SW_SHOW);
  testsupport::PumpMessagesFor(300);
  HWND palette = testsupport::MakeFilledWindow(0, WS_POPUP, RECT{120, 300, 260, 400}, kPalette, frame);
  ASSERT_NE(palette, nullptr);
  ShowWindow(palette, SW_SHOWNOACTIVATE);
  testsupport::PumpMessagesFor(300);

  HWND second = testsupport::MakeFilledWindow(0, kCaptioned, RECT{200, 150, 460, 390}, kSecond, frame);
  ASSERT_NE(second, nullptr);
  ShowWindow(second, SW_SHOW);
  SetActiveWindow(second);
  testsupport::PumpMessagesFor(600);
  EXPECT_EQ(GetActiveWindow(), second);
  const int nActivations = testsupport::FilledWindowActivations();
  testsupport::PumpMessagesFor(600);
  EXPECT_EQ(testsupport::FilledWindowActivations(), nActivations)
      << "the activation went back and forth between the frames";
  EXPECT_EQ(GetActiveWindow(), second);
  ExpectScreen(display, "the second frame activated",
               {{230, 370, kSecond, "the second frame over the palette"},
                {150, 370, kPalette, "the palette over the frame"},
                {480, 200, kFrame, "the frame"}});

  // A dialog opened from the second frame (owned by it through its child), then the first
  // frame activated, as a click on it activates it.
  HWND child = CreateWindowExA(0, testsupport::kFilledWindowClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, second,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  HWND dialog = testsupport::MakeFilledWindow(0, kCaptioned, RECT{300, 250, 440, 380}, kDialog, child);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(GetWindow(dialog, GW_OWNER), second);
  ShowWindow(dialog, SW_SHOW);
  SetActiveWindow(dialog);
  testsupport::PumpMessagesFor(400);
  SetActiveWindow(frame);
  testsupport::PumpMessagesFor(600);
  EXPECT_EQ(GetActiveWindow(), frame);
  ExpectScreen(display, "the first frame activated",
               {{380, 340, kDialog, "the dialog over the second frame"},
                {230, 370, kSecond, "the second frame over the palette"},
                {150, 370, kPalette, "the palette over the frame"},
                {480, 200, kFrame, "the frame"}});

  // The frame resized, as a layout change of its own resizes it: its windows stay above it
  // (the desktop raised a window it resized, over the windows it owns).
  SetWindowPos(frame, nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  testsupport::PumpMessagesFor(400);
  ExpectScreen(display, "the first frame resized",
               {{380, 340, kDialog, "the dialog over the second frame"},
                {230, 370, kSecond, "the second frame over the palette"},
                {150, 370, kPalette, "the palette over the frame"},
                {480, 200, kFrame, "the frame"}});
  EXPECT_EQ(GetActiveWindow(), frame);

  DestroyWindow(frame);
  testsupport::PumpMessagesFor(100);
  XCloseDisplay(display);
}

}  // namespace sdl_stacking_test
