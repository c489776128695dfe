// A window with a region, shown on the X desktop: where its region leaves its rectangle, the
// screen shows the window beneath it. Needs TAVERIX_TEST_SDL=1 and a display.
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
#include <X11/extensions/shape.h>

namespace xshape_sdl_test {

constexpr COLORREF kBelow = RGB(0, 128, 255);
constexpr COLORREF kAbove = RGB(220, 30, 30);
// How the window gets its shape: a region given before it is shown or once it is shown, or a
// colour key (as the docking markers have).
enum class Shaping { kRegionFirst, kRegionLater, kColourKey };
class SdlXShape : public ::testing::TestWithParam<Shaping> {};

// Whether every shaped window on the screen draws with the screen's own visual and colour map.
// Screenshots of the screen (xwd) take a window of another visual or colour map by its whole
// rectangle, and showed the parts its shape leaves out black.
bool ShapedWindowsUseTheScreensColours(Display* display, int* shaped) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
  bool all = true;
  for (unsigned i = 0; i < count; ++i) {
    int bounding = 0, clip = 0, bx, by, cx, cy;
    unsigned bw, bh, cw, ch;
    XWindowAttributes a;
    if (!XShapeQueryExtents(display, children[i], &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw, &ch) ||
        !bounding || !XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable)
      continue;
    ++*shaped;
    if (a.visual != DefaultVisualOfScreen(a.screen) || a.colormap != DefaultColormapOfScreen(a.screen)) all = false;
  }
  if (children) XFree(children);
  return all;
}

TEST_P(SdlXShape, WhereTheShapeLeavesTheWindowTheWindowBeneathShows) {
  const Shaping shaping = GetParam();
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  ASSERT_TRUE(win::CurrentBackend() && strcmp(win::CurrentBackend()->Name(), "sdl") == 0);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  HWND below = testsupport::MakeFilledWindow(0, WS_POPUP, RECT{100, 100, 400, 400}, kBelow, nullptr);
  ASSERT_NE(below, nullptr);
  ShowWindow(below, SW_SHOW);
  // A cross, as the docking markers are: a 90-pixel square without its four 30-pixel corners.
  HWND above = testsupport::MakeFilledWindow(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP, RECT{200, 200, 290, 290},
                                             kAbove, below);
  ASSERT_NE(above, nullptr);
  HRGN cross = CreateRectRgn(30, 0, 60, 90);
  HRGN bar = CreateRectRgn(0, 30, 90, 60);
  CombineRgn(cross, cross, bar, RGN_OR);
  DeleteObject(bar);
  if (shaping == Shaping::kColourKey) {
    DeleteObject(cross);
    SetWindowLongA(above, GWL_EXSTYLE, GetWindowLongA(above, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(above, testsupport::kFilledWindowKey, 0, LWA_COLORKEY);
  } else if (shaping == Shaping::kRegionFirst) {
    SetWindowRgn(above, cross, FALSE);  // the window owns the region now
  }
  ShowWindow(above, SW_SHOWNOACTIVATE);
  testsupport::PumpMessagesFor(300);
  if (shaping == Shaping::kRegionLater) SetWindowRgn(above, cross, TRUE);
  testsupport::PumpMessagesFor(300);

  // Corners of the cross show the window below, its arms its own colour, and the window below
  // stays itself beside it. (The corners showed the window's own white when the region came
  // before the window was on the desktop, and black under a colour key.)
  struct Probe {
    int x, y;
    COLORREF want;
  } probes[] = {{205, 205, kBelow}, {285, 205, kBelow}, {205, 285, kBelow}, {285, 285, kBelow},
                {245, 205, kAbove}, {205, 245, kAbove}, {245, 245, kAbove}, {150, 150, kBelow}};
  for (const Probe& p : probes) {
    EXPECT_EQ(testsupport::ScreenPixel(display, p.x, p.y), p.want) << "at " << p.x << "," << p.y;
  }
  int shaped = 0;
  EXPECT_TRUE(ShapedWindowsUseTheScreensColours(display, &shaped));
  EXPECT_EQ(shaped, 1);
  DestroyWindow(above);
  DestroyWindow(below);
  XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(SdlShapes, SdlXShape,
                         ::testing::Values(Shaping::kRegionFirst, Shaping::kRegionLater, Shaping::kColourKey));

}  // namespace xshape_sdl_test
