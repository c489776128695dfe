// The window system's process-wide state under the state guard, on the headless backend: the
// top-level windows a test leaves behind, the mouse capture, the caret, the keyboard state, the
// pointer, the message queue, the clipboard, and the virtual clock, which moves on after every
// test so that no click or hover of one test meets the next. The desktop backend's tests keep
// their own state.
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/stateguard.h"

namespace testsupport {
namespace {

bool HeadlessRuns() { return HeadlessNow() != 0; }

// The desktop tests (TAVERIX_TEST_SDL=1, each program filtered to its Sdl tests) start the SDL2
// backend themselves, after settings of their own; asking the headless backend anything first
// would start it in their place and leave them nothing to test.
bool DesktopTests() {
  const char* pszWant = getenv("TAVERIX_TEST_SDL");
  return pszWant != nullptr && std::strcmp(pszWant, "1") == 0;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> tops;
  EnumWindows(
      [](HWND h, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tops));
  return tops;
}

StateRegistration registration(Layer::PlatformWin, [] {
  if (DesktopTests()) return;
  // Put back in the reverse order: the windows go first, the clock moves on last.
  StateGuard::AfterEachTest("virtual clock", [] { HeadlessAdvanceClock(1000); });
  StateGuard::AfterEachTest("message queue", [] {
    if (HeadlessRuns()) HeadlessClearQueue();
  });
  // Where the pointer is decides whether a test's first click starts with a move.
  StateGuard::Register("mouse pointer", []() -> StateGuard::Restorer {
    POINT pt{};
    GetCursorPos(&pt);
    return [pt]() {
      POINT now{};
      if (HeadlessRuns() && GetCursorPos(&now) && (now.x != pt.x || now.y != pt.y)) HeadlessMouseMove(pt.x, pt.y);
    };
  });
  StateGuard::AfterEachTest("clipboard", [] {
    if (!HeadlessRuns()) return;
    CloseClipboard();  // in case a failed test left it open
    if (CountClipboardFormats() > 0 && OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    SetSystemClipboardText(nullptr);
  });
  // A window made at the default position cascades from the windows made before it.
  StateGuard::Register("default window position", []() -> StateGuard::Restorer {
    const int step = HeadlessDefaultPositionStep();
    return [step]() { HeadlessSetDefaultPositionStep(step); };
  });
  StateGuard::Register("keyboard state", []() -> StateGuard::Restorer {
    std::vector<BYTE> keys(256);
    GetKeyboardState(keys.data());
    return [keys]() { SetKeyboardState(keys.data()); };
  });
  StateGuard::AfterEachTest("mouse capture and caret", [] {
    if (!HeadlessRuns()) return;
    // A test that ended with a button or key held (a press without its release) leaves the
    // next test nothing pressed.
    HeadlessReleaseAllKeys();
    ReleaseCapture();
    DestroyCaret();
  });
  StateGuard::Register("top-level windows", []() -> StateGuard::Restorer {
    const std::vector<HWND> before = HeadlessRuns() ? TopLevelWindows() : std::vector<HWND>();
    return [saved = std::set<HWND>(before.begin(), before.end())]() {
      if (!HeadlessRuns()) return;
      for (HWND h : TopLevelWindows())
        if (!saved.count(h) && IsWindow(h)) DestroyWindow(h);
    };
  });
});

}  // namespace
}  // namespace testsupport
