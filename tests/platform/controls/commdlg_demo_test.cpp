// The file dialog on a real backend (a desktop test, and tests/platform/controls/commdlg-demo
// under Xvfb): it shows a folder with Chinese file names, selects one, saves the program's
// composed screen (where TAVERIX_COMMDLG_DEMO_SHOT names, else in the tests' output folder) and
// returns the chosen path.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/core/gbk.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/win/desktop_tests.h"

namespace commdlg_demo_test {

namespace fs = std::filesystem;

namespace {

// Selects a file after the dialog is shown, then saves the screen and presses OK.
class DemoFileDialog : public CFileDialog {
 public:
  DemoFileDialog(LPCSTR filter, std::string shot)
      : CFileDialog(TRUE, "svf", nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, filter), m_shot(std::move(shot)) {}
  bool shotSaved = false;

 protected:
  BOOL OnInitDialog() override {
    BOOL r = CFileDialog::OnInitDialog();
    ::SetTimer(m_hWnd, 1, 800, nullptr);
    return r;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == 1) {
      if (m_step++ == 0) {
        // Select the second file of the list, as a click would.
        HWND list = ::GetDlgItem(m_hWnd, lst1);
        LVFINDINFOA find{};
        find.flags = LVFI_STRING;
        find.psz = "报告.svf";
        int i = (int)::SendMessageA(list, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&find);
        LVITEMA it{};
        it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        it.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, i, (LPARAM)&it);
        ::SetFocus(list);
      } else {
        ::KillTimer(m_hWnd, 1);
        ::UpdateWindow(m_hWnd);
        cairo_surface_t* screen = win::ComposeScreen();
        shotSaved = screen && cairo_surface_write_to_png(screen, m_shot.c_str()) == CAIRO_STATUS_SUCCESS;
        ::SendMessageA(m_hWnd, WM_COMMAND, IDOK, (LPARAM)::GetDlgItem(m_hWnd, IDOK));
      }
      return 0;
    }
    return CFileDialog::WindowProc(message, wParam, lParam);
  }

 private:
  std::string m_shot;
  int m_step = 0;
};

TEST(CommonDialogSdl, FileDialogOnTheRealBackend) {
  const char* pszShot = getenv("TAVERIX_COMMDLG_DEMO_SHOT");
  const bool bDemo = pszShot != nullptr && *pszShot != 0;
  if (!bDemo && !testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const std::string shot = bDemo ? pszShot : std::string(TAVERIX_TEST_OUTPUT) + "/commdlg-file-dialog.png";
  std::error_code ec;
  fs::create_directories(fs::path(shot).parent_path(), ec);
  // No desktop message bus: the backend starts without looking for one.
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  InitCommonControls();
  win::WinBackend* backend = win::CurrentBackend();
  ASSERT_NE(backend, nullptr);
  ASSERT_STREQ("sdl", backend->Name()) << "no display, or another backend started earlier in this process";

  char tmpl[] = "/tmp/taverix_commdlg_demo_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string root = tmpl;
  for (const char8_t* name : {u8"报告.svf", u8"期末考试.svf", u8"作文范例.svf", u8"笔记.txt"})
    std::ofstream(root + "/" + reinterpret_cast<const char*>(name)) << "x";
  for (const char8_t* name : {u8"资料", u8"试卷库"})
    fs::create_directory(root + "/" + reinterpret_cast<const char*>(name));
  const std::string dir = Utf8ToGbk(std::string_view(root));

  DemoFileDialog dlg("Sorvanta文档(*.SVF)|*.SVF|所有文件(*.*)|*.*||", shot);
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  INT_PTR r = dlg.DoModal();
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(dlg.shotSaved);
  EXPECT_STREQ(dlg.GetPathName(), (dir + "/报告.svf").c_str());
  printf("chosen (UTF-8): %s\nscreenshot: %s\n", GbkToUtf8(dlg.GetPathName()).c_str(), shot.c_str());
  fs::remove_all(root, ec);
}

}  // namespace

}  // namespace commdlg_demo_test
