// Reading and driving the controls of the editor's dialogs from scripted test steps, and the
// pictures of the dialogs the tests save for a look.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace dlgui {

inline std::string Text(HWND d, int id) {
  char buf[256] = "";
  GetDlgItemTextA(d, id, buf, sizeof(buf));
  return buf;
}

inline bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
inline bool Visible(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
inline bool Checked(HWND d, int id) { return SendDlgItemMessageA(d, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The lines of a combo box or list box.
inline std::vector<std::string> Items(HWND d, int id, bool bList = false) {
  std::vector<std::string> items;
  const int n = (int)SendDlgItemMessageA(d, id, bList ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char buf[256] = "";
    SendDlgItemMessageA(d, id, bList ? LB_GETTEXT : CB_GETLBTEXT, (WPARAM)i, (LPARAM)buf);
    items.push_back(buf);
  }
  return items;
}

inline int Selection(HWND d, int id, bool bList = false) {
  return (int)SendDlgItemMessageA(d, id, bList ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
}

// Chooses a line as the user does: the selection, then the notification to the dialog.
inline void Choose(HWND d, int id, int index, bool bList = false) {
  HWND c = GetDlgItem(d, id);
  SendMessageA(c, bList ? LB_SETCURSEL : CB_SETCURSEL, (WPARAM)index, 0);
  SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, bList ? LBN_SELCHANGE : CBN_SELCHANGE), (LPARAM)c);
}

// Pixels a line of a list box has beyond the height of its text in the list's font.
inline int LineRoomAboveText(HWND list, const char* gbk) {
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(list, WM_GETFONT, 0, 0));
  SIZE size{};
  GetTextExtentPoint32A(dc, gbk, (int)std::string(gbk).size(), &size);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0) - (int)size.cy;
}

// A click on a button as the user does it (the mouse in the middle of the button).
inline void Click(HWND d, int id) {
  dlgtest::ClickButton(d, id);
  HeadlessRunUntilIdle();
}

// A click on the upper or lower arrow of the up-down control id itself.
inline void PressArrow(HWND d, int id, bool bUp) {
  HWND hSpin = GetDlgItem(d, id);
  RECT rc{};
  GetClientRect(hSpin, &rc);
  const LPARAM lp = MAKELPARAM(rc.right / 2, bUp ? rc.bottom / 4 : rc.bottom * 3 / 4);
  SendMessageA(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, lp);
  SendMessageA(hSpin, WM_LBUTTONUP, 0, lp);
}

// One press of an up-down's arrow in a table of cases: the edit's text set first (null: as the
// press before left it), the arrow, and the text the edit shows after it.
struct CArrowPress {
  const char* before;
  bool bUp;
  const char* after;
};

// Presses the arrows of the cases in turn: the edit's texts after each press, and the texts
// the cases expect.
inline std::vector<std::string> PressArrows(HWND d, int nEdit, int nSpin, const std::vector<CArrowPress>& presses) {
  std::vector<std::string> texts;
  for (const CArrowPress& p : presses) {
    if (p.before != nullptr) SetDlgItemTextA(d, nEdit, p.before);
    PressArrow(d, nSpin, p.bUp);
    texts.push_back(Text(d, nEdit));
  }
  return texts;
}
inline std::vector<std::string> TextsAfter(const std::vector<CArrowPress>& presses) {
  std::vector<std::string> texts;
  for (const CArrowPress& p : presses) texts.push_back(p.after);
  return texts;
}

// Replaces the text of an edit (or a combo box's edit part) by typing.
inline void Type(HWND d, int id, const char* gbk) {
  HWND c = GetDlgItem(d, id);
  HWND edit = FindWindowExA(c, nullptr, "Edit", nullptr);
  SetFocus(edit ? edit : c);
  SendMessageA(edit ? edit : c, EM_SETSEL, 0, -1);
  HeadlessType(gbk);
  HeadlessRunUntilIdle();
}

// Saves the dialog's picture as test-output/dialogs/<name>.png.
inline void SavePicture(HWND d, const char* name) {
  HeadlessRunUntilIdle();
  UpdateWindow(d);
  const std::string folder = std::string(TAVERIX_TEST_OUTPUT) + "/dialogs";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + name + ".png";
  EXPECT_TRUE(HeadlessSaveWindowPng(d, path.c_str())) << path;
}

}  // namespace dlgui
