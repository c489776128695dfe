// Every chart, bond, chemistry, physics and apparatus page of the real objects in the property
// sheet (their gallery) on the desktop through the SDL2 backend, for a person to look at: the
// sheet on each page cut from the screen and set six to a row in one picture. Needs
// TAVERIX_TEST_SDL=1 and a display; it runs in a process of its own.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/platform/win/desktop_tests.h"
#include "editor/properties/dlgproperty.h"
#include "option_page_objects.h"
#include "platform/controls/commctrl.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"

namespace optionpages_sdl_test {

namespace {

using namespace proptest;

TEST(PropertySheetSdl, EveryOptionPage) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  if (!win::CurrentBackend() || std::string(win::CurrentBackend()->Name()) != "sdl")
    GTEST_FAIL() << "no SDL2 window system: no display, or another backend started earlier in this process";
  InitCommonControls();

  CPageGallery object;
  AddEveryOptionPage(object);
  CDlgProperty sheet(&object);
  sheet.m_psh.dwFlags = (sheet.m_psh.dwFlags & ~PSH_HASHELP) | PSH_NOAPPLYNOW;
  ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE));
  sheet.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  testsupport::PumpMessagesFor(300);
  CRect rc;
  sheet.GetWindowRect(&rc);
  const int nPages = sheet.GetPageCount();
  const int kColumns = 6;
  cairo_surface_t* all = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * rc.Width(),
                                                    ((nPages + kColumns - 1) / kColumns) * rc.Height());
  cairo_t* cr = cairo_create(all);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (int i = 0; i < nPages; ++i) {
    sheet.SetActivePage(i);
    sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    testsupport::PumpMessagesFor(200);
    cairo_surface_t* screen = win::ComposeScreen();
    ASSERT_NE(screen, nullptr);
    const double x = (i % kColumns) * rc.Width(), y = (i / kColumns) * rc.Height();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, rc.Width(), rc.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, screen, x - rc.left, y - rc.top);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/sdl_option_pages.png";
  EXPECT_EQ(cairo_surface_write_to_png(all, png.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(all);
  printf("screenshot: %s\n", png.c_str());
  sheet.DestroyWindow();
  testsupport::PumpMessagesFor(100);
}

}  // namespace

}  // namespace optionpages_sdl_test
