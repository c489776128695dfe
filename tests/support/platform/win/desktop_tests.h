// What the desktop tests share: whether they were asked for (TAVERIX_TEST_SDL=1 and a display
// to show on), and running the window system's message loop for a while.
#pragma once

#include <stdlib.h>

#include <string>

#include "platform/win/winuser.h"
#include "tests/support/skips.h"

namespace testsupport {

// Whether this process runs the desktop tests: TAVERIX_TEST_SDL=1, as the *_sdl tests of ctest
// set it (tests/scripts/desktop-tests). There a test that cannot have its display fails; in the
// other, headless processes of the same program it is skipped, saying where it runs.
inline bool SdlTestsWanted() {
  const char* want = getenv("TAVERIX_TEST_SDL");
  return want && std::string(want) == "1";
}

// Dispatches every message that comes for nMs milliseconds of the real clock.
inline void PumpMessagesFor(int nMs) {
  const DWORD end = ::GetTickCount() + (DWORD)nMs;
  MSG msg;
  while ((LONG)(::GetTickCount() - end) < 0) {
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}

}  // namespace testsupport
