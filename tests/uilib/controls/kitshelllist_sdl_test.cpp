// A shell list in a small dialog on the desktop through the SDL2 backend, saved as a picture
// for a person to look at (sort arrow, hot header item, selected row, icons). Needs
// TAVERIX_TEST_SDL=1 and a display; it runs in a process of its own.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/platform/win/desktop_tests.h"
#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/core/gbk.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitshelllist.h"
#include "uilib/controls/kitshellmanager.h"

namespace kitshelllist_sdl_test {

namespace {

TEST(KitShellListSdl, DialogWithAShellList) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  if (!win::CurrentBackend() || std::string(win::CurrentBackend()->Name()) != "sdl")
    GTEST_FAIL() << "no SDL2 window system: no display, or another backend started earlier in this process";

  char tmpl[] = "/tmp/taverix_shellshot_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string folder = tmpl;
  namespace fs = std::filesystem;
  fs::create_directories(folder + "/" + reinterpret_cast<const char*>(u8"试卷"));
  std::ofstream(folder + "/" + reinterpret_cast<const char*>(u8"教案.txt")) << std::string(3000, 'x');
  std::ofstream(folder + "/" + reinterpret_cast<const char*>(u8"图片.png")) << "x";
  std::ofstream(folder + "/" + reinterpret_cast<const char*>(u8"作业.svf")) << std::string(1024, 'x');

  CKitShellManager manager;
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(WS_EX_DLGMODALFRAME, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)),
                              "选择文件", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 460, 250, nullptr,
                              nullptr));
  CKitShellList list;
  ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 10, 440, 210), &dialog, 1));
  list.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
  ASSERT_EQ(list.ShowFolderByPath(Utf8ToGbk(std::string_view(folder)).c_str()), S_OK);
  list.SortByColumn(1, FALSE);  // the size column, descending
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The mouse over the type column's header.
  CRect item;
  list.GetSortHeader().GetItemRect(2, item);
  list.GetSortHeader().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
  EXPECT_EQ(list.GetSortHeader().GetHotItem(), 2);
  dialog.UpdateWindow();
  testsupport::PumpMessagesFor(500);
  // On the desktop the list's last paint can still cover its header here; a redraw of the list
  // with its children brings it back (the headless tests see the header without it).
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpMessagesFor(200);

  const std::string out = std::string(TAVERIX_TEST_OUTPUT);
  mkdir(out.c_str(), 0755);
  const std::string png = out + "/shell-list-sdl.png";
  cairo_surface_t* screen = win::ComposeScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(cairo_surface_write_to_png(screen, png.c_str()), CAIRO_STATUS_SUCCESS);
  printf("screenshot: %s\n", png.c_str());

  list.DestroyWindow();
  dialog.DestroyWindow();
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace

}  // namespace kitshelllist_sdl_test
