#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "platform/controls/controls.h"
#include "platform/controls/msgboxdlg.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace msgboxdlg_test {

namespace {

// Finds the box (the active window) and presses one of its buttons from the idle callback.
void PressWhenShown(int id, std::string* text = nullptr, std::string* caption = nullptr) {
  HeadlessOnIdle([=](int) {
    HWND box = GetActiveWindow();
    ASSERT_TRUE(box);
    char buf[256];
    if (caption) {
      GetWindowTextA(box, buf, sizeof buf);
      *caption = buf;
    }
    if (text) {
      GetDlgItemTextA(box, 0xFFFF, buf, sizeof buf);
      *text = buf;
    }
    HWND button = GetDlgItem(box, id);
    ASSERT_TRUE(button) << "no button " << id;
    SendMessageA(button, BM_CLICK, 0, 0);
  });
}

TEST(MessageBoxDialog, AnswersWithThePressedButton) {
  struct Case {
    UINT type;
    int press;
  } cases[] = {{MB_OK, IDOK}, {MB_YESNO | MB_ICONQUESTION, IDNO}, {MB_YESNOCANCEL, IDCANCEL},
               {MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK}, {MB_RETRYCANCEL, IDRETRY}, {MB_ABORTRETRYIGNORE, IDIGNORE}};
  for (const Case& c : cases) {
    std::string text, caption;
    PressWhenShown(c.press, &text, &caption);
    EXPECT_EQ(AfxShowMessageBoxDialog(nullptr, "是否保存对 文档1 的更改?", "TAVERIX", c.type), c.press);
    EXPECT_EQ(text, "是否保存对 文档1 的更改?");
    EXPECT_EQ(caption, "TAVERIX");
  }
  EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
}

TEST(MessageBoxDialog, EscapeCancelsOnlyWhereACancelButtonExists) {
  auto pressEscape = [] {
    HeadlessOnIdle([](int) { HeadlessKeyPress(VK_ESCAPE); });
  };
  pressEscape();
  EXPECT_EQ(AfxShowMessageBoxDialog(nullptr, "x", "c", MB_YESNOCANCEL), IDCANCEL);
  pressEscape();
  EXPECT_EQ(AfxShowMessageBoxDialog(nullptr, "x", "c", MB_OK), IDOK);
  // Yes/No has no cancel: Esc does nothing, the box waits for an answer.
  pressEscape();
  PressWhenShown(IDYES);
  EXPECT_EQ(AfxShowMessageBoxDialog(nullptr, "x", "c", MB_YESNO), IDYES);
}

TEST(MessageBoxDialog, PictureOfAQuestionBox) {
  HeadlessOnIdle([](int) {
    HWND box = GetActiveWindow();
    mkdir(TAVERIX_TEST_OUTPUT, 0755);
    EXPECT_TRUE(HeadlessSaveWindowPng(box, (std::string(TAVERIX_TEST_OUTPUT) + "/message_box.png").c_str()));
    HeadlessKeyPress(VK_RETURN);
  });
  EXPECT_EQ(AfxShowMessageBoxDialog(nullptr, "文档“试卷一”已被修改。\n是否保存对 试卷一 的更改?", "TAVERIX",
                                    MB_YESNOCANCEL | MB_ICONQUESTION),
            IDYES);
}

TEST(MessageBoxDialog, EnterChoosesTheDefaultButton) {
  HeadlessOnIdle([](int) { HeadlessKeyPress(VK_RETURN); });
  EXPECT_EQ(AfxShowMessageBoxDialog(nullptr, "x", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

}  // namespace

}  // namespace msgboxdlg_test
