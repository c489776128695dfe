#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "platform/app/dlgtemplate.h"
#include "platform/app/wnd.h"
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

// ---- A box of a window that a modal dialog holds ----

constexpr int kAskId = 100;
HWND g_boxOwner = nullptr;  // the window the dialog's button opens its box for

// A dialog whose button opens a box for another window, as a page of a property sheet opens
// one for the main window (the window the sheet holds disabled).
INT_PTR CALLBACK AskingDialogProc(HWND h, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wp) == IDCANCEL) EndDialog(h, IDCANCEL);
  if (LOWORD(wp) == kAskId) AfxShowMessageBoxDialog(g_boxOwner, "语法错误", "TAVERIX", MB_OK);
  return TRUE;
}

// Whether a stands above b among the top-level windows.
bool StandsAbove(HWND a, HWND b) {
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == a) return true;
    if (h == b) return false;
  }
  return false;
}

POINT CentreOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A frame runs a modal dialog, whose button opens a box for the frame. The box belongs to the
// dialog: a click on the dialog leaves the box above it (the box went behind the dialog, which
// then took its buttons while the box's loop ran: 取消 gave the frame its input back, 确定
// opened more boxes), neither the dialog nor the frame takes input while the box is open, and
// the dialog takes it again once the box is answered.
TEST(MessageBoxDialog, BoxForAWindowAModalDialogHoldsStaysAboveThatDialogAndKeepsItsInput) {
  HeadlessInit();
  HWND frame = CreateWindowExA(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame);
  g_boxOwner = frame;
  CDialogTemplateWriter t;
  t.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 300, 200, "曲线", "MS Shell Dlg",
              9);
  t.AddItem(0x0080, kAskId, "确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 180, 180, 50, 14);
  t.AddItem(0x0080, IDCANCEL, "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 240, 180, 50, 14);

  HWND dialog = nullptr, box = nullptr;
  HeadlessOnIdle([&](int) {
    dialog = GetActiveWindow();
    ASSERT_TRUE(dialog);
    const POINT p = CentreOf(GetDlgItem(dialog, kAskId));
    HeadlessClick(p.x, p.y);
  });
  HeadlessOnIdle([&](int) {
    box = GetActiveWindow();
    ASSERT_TRUE(box);
    ASSERT_NE(box, dialog);
    EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
    EXPECT_FALSE(IsWindowEnabled(dialog));
    EXPECT_FALSE(IsWindowEnabled(frame));
    // 取消 of the dialog, beside the box, then the frame.
    const POINT p = CentreOf(GetDlgItem(dialog, IDCANCEL));
    HeadlessClick(p.x, p.y);
    HeadlessClick(850, 650);
  });
  HeadlessOnIdle([&](int) {
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_TRUE(StandsAbove(box, dialog));
    EXPECT_TRUE(StandsAbove(dialog, frame));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowEnabled(frame));
    HeadlessKeyPress(VK_RETURN);
  });
  HeadlessOnIdle([&](int) {
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_TRUE(IsWindowEnabled(dialog));
    EXPECT_FALSE(IsWindowEnabled(frame));
    const POINT p = CentreOf(GetDlgItem(dialog, IDCANCEL));
    HeadlessClick(p.x, p.y);
  });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Template(), frame, AskingDialogProc, 0), IDCANCEL);
  EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
  EXPECT_TRUE(IsWindowEnabled(frame));
  g_boxOwner = nullptr;
  DestroyWindow(frame);
}

}  // namespace

}  // namespace msgboxdlg_test
