// The property sheet on the desktop through the SDL2 backend, one picture per page (and the
// fill page's pattern tab) for a person to look at. Needs TAVERIX_TEST_SDL=1 and a display; it
// runs in a process of its own.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/platform/win/desktop_tests.h"
#include "editor/properties/dlgproperty.h"
#include "page_test_object.h"
#include "platform/controls/commctrl.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"

namespace sheet_sdl_test {

namespace {

void Shot(CWnd& sheet, const char* pszName) {
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  testsupport::PumpMessagesFor(300);
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/" + pszName;
  cairo_surface_t* screen = win::ComposeScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(cairo_surface_write_to_png(screen, png.c_str()), CAIRO_STATUS_SUCCESS);
  printf("screenshot: %s\n", png.c_str());
}

TEST(PropertySheetSdl, TheSheetOnEachPage) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  if (!win::CurrentBackend() || std::string(win::CurrentBackend()->Name()) != "sdl")
    GTEST_FAIL() << "no SDL2 window system: no display, or another backend started earlier in this process";
  InitCommonControls();

  proptest::CPageTestObject object;
  object.line.m_nDash = 0x93330000;
  object.line.m_nWidth = 100;
  object.line.m_crColor = 0xFF008000;
  object.fill.m_nKind = FILL_KIND_SOLID;
  object.fill.m_crColor = 0x40FF0000;
  object.fill.m_nHatch = 30;
  object.font.m_nSize = 320;
  object.font.m_crColor = 0xFF0000FF;
  object.font.m_lf.lfItalic = 1;
  CDlgProperty sheet(&object);
  // Shown without a modal loop, so with the buttons the modal sheet shows: no Apply, no Help.
  sheet.m_psh.dwFlags = (sheet.m_psh.dwFlags & ~PSH_HASHELP) | PSH_NOAPPLYNOW;
  ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE));
  sheet.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  testsupport::PumpMessagesFor(300);
  Shot(sheet, "sdl_sheet_line.png");
  sheet.SetActivePage(1);
  Shot(sheet, "sdl_sheet_fill_solid.png");
  static_cast<CPropertyFill*>(sheet.GetPage(1))->m_tabs.SetActiveTab(CPropertyFill::TAB_PATTERN);
  Shot(sheet, "sdl_sheet_fill_pattern.png");
  sheet.SetActivePage(2);
  Shot(sheet, "sdl_sheet_font.png");
  sheet.DestroyWindow();
  testsupport::PumpMessagesFor(100);
}

}  // namespace

}  // namespace sheet_sdl_test
