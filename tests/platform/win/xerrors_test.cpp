// An error the X server reports about a window that is gone is noted and the program goes on
// (Xlib's own handler would end it). Needs TAVERIX_TEST_SDL=1 and a display.
// The test framework first: Xlib's macro names (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "tests/support/platform/win/desktop_tests.h"
#include "platform/win/xerrors.h"

#include <X11/Xlib.h>

namespace xerrors_test {

TEST(SdlXErrors, AnEventSentToAWindowThatIsGoneIsNotedAndTheProgramGoesOn) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no display";
  win::InstallXErrorLog();
  // A window made and destroyed: its id names nothing any more.
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  const unsigned before = win::XErrorsNoted();
  XEvent event{};
  event.xselection.type = SelectionNotify;
  event.xselection.requestor = gone;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XSync(display, False);
  EXPECT_EQ(win::XErrorsNoted(), before + 1);
  XCloseDisplay(display);
}

}  // namespace xerrors_test
