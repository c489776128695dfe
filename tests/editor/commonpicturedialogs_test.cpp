// The editor's picture dialog: the common open dialog offers the picture filter and hands
// back the chosen path; Cancel hands back nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/dialogs/commonpicturedialogs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/controls.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace commonpicturedialogs_test {

namespace {

using dlgtest::ClickButton;
using dlgtest::Script;

// Each test queues its steps with Script before RunOpenPictureDialog opens the dialog; the steps
// then act on the open window, and the last one has to close it so that the call returns.
class CommonPictureDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessInit();
    InitCommonControls();
  }
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/taverix_picdlg_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // The name is written as UTF-8 bytes for the file system, while the tests type the same name
    // in GBK. The temporary stream closes at the end of the statement, so the file exists before a
    // dialog opens.
    std::ofstream(root + "/" + reinterpret_cast<const char*>(u8"图片.png")) << "x";
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    // With an error code, remove_all reports a failure here instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::string root;  // UTF-8
};

// Label and pattern alternate between bars, and a double bar ends the list; the first label is the
// one the type box shows.
const char kFilter[] = "图片 (*.PNG)|*.PNG|所有文件 (*.*)|*.*||";

TEST_F(CommonPictureDialogsTest, TheChosenPathComesBackOnOk) {
  const std::string path = Utf8ToGbk(std::string_view(root)) + "/图片.png";
  std::string typeBox;
  Script({[&](HWND d) {
            char buf[64] = "";
            GetDlgItemTextA(d, cmb1, buf, sizeof(buf));
            typeBox = buf;
            SetFocus(GetDlgItem(d, edt1));
            // Selecting 0 to -1 marks the whole text, so typing replaces what the field held.
            SendDlgItemMessageA(d, edt1, EM_SETSEL, 0, -1);
            HeadlessType(path.c_str());
          },
          [&](HWND d) { ClickButton(d, IDOK); }});
  CCommonPictureDialogs dialogs;
  CString strPath;
  ASSERT_TRUE(dialogs.RunOpenPictureDialog(kFilter, strPath));
  EXPECT_EQ(typeBox, "图片 (*.PNG)");
  EXPECT_STREQ(strPath, path.c_str());
}

TEST_F(CommonPictureDialogsTest, OnlyFilesThatExistAreAccepted) {
  std::vector<std::string> boxes;
  // The hook answers in place of a real box and keeps a reference to the local vector.
  AfxSetMessageBoxHook([&](HWND, LPCSTR text, LPCSTR, UINT) {
    boxes.push_back(text);
    return IDOK;
  });
  const std::string missing = Utf8ToGbk(std::string_view(root)) + "/没有.png";
  Script({[&](HWND d) {
            SetFocus(GetDlgItem(d, edt1));
            SendDlgItemMessageA(d, edt1, EM_SETSEL, 0, -1);
            HeadlessType(missing.c_str());
            // Enter is refused with a message and the dialog stays open, so the second step has to
            // cancel it.
            HeadlessKeyPress(VK_RETURN);
          },
          [&](HWND d) { ClickButton(d, IDCANCEL); }});
  CCommonPictureDialogs dialogs;
  CString strPath;
  EXPECT_FALSE(dialogs.RunOpenPictureDialog(kFilter, strPath));
  // Removed before the ASSERT, which may return early and destroy the vector the hook refers to.
  AfxSetMessageBoxHook(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("找不到文件"), std::string::npos) << boxes[0];
}

TEST_F(CommonPictureDialogsTest, CancelGivesNoPath) {
  Script({[&](HWND d) { ClickButton(d, IDCANCEL); }});
  CCommonPictureDialogs dialogs;
  // A non-empty start value tells an untouched string from a cleared one.
  CString strPath = "unchanged";
  EXPECT_FALSE(dialogs.RunOpenPictureDialog(kFilter, strPath));
  EXPECT_STREQ(strPath, "unchanged");
}

}  // namespace

}  // namespace commonpicturedialogs_test
