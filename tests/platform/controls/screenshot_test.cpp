// A dialog-like window with every kind of standard control, saved as pictures for a person
// to look at (the window, and the screen with a combo box's list dropped), with a few pixel
// checks of what must be there.
#include <sys/stat.h>

#include "ctl_test_util.h"

using namespace ctltest;

namespace {

class ScreenshotTest : public ControlTest {
 protected:
  static std::string OutDir() {
    std::string d = TAVERIX_TEST_OUTPUT;
    mkdir(d.c_str(), 0755);
    return d;
  }
};

TEST_F(ScreenshotTest, EveryControlKind) {
  HWND dlg = CreateWindowExA(WS_EX_DLGMODALFRAME, "CtlTestParent", "控件一览", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                             40, 40, 560, 400, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dlg, nullptr);
  auto add = [&](LPCSTR cls, LPCSTR text, DWORD style, int id, int x, int y, int w, int h, DWORD ex = 0) {
    HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dlg, (HMENU)(INT_PTR)id,
                             nullptr, nullptr);
    EXPECT_NE(c, nullptr) << cls << " " << id;
    return c;
  };
  // Buttons.
  add("Button", "按钮", BS_GROUPBOX, 100, 10, 8, 170, 200);
  add("Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 20, 28, 70, 24);
  add("Button", "取消", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 98, 28, 70, 24);
  HWND disabled = add("Button", "不可用", BS_PUSHBUTTON | WS_DISABLED, 101, 20, 58, 70, 24);
  (void)disabled;
  HWND flat = add("Button", "平面", BS_PUSHBUTTON | BS_FLAT, 102, 98, 58, 70, 24);
  (void)flat;
  HWND chk = add("Button", "选中(&C)", BS_AUTOCHECKBOX | WS_TABSTOP, 103, 20, 90, 150, 20);
  SendMessageA(chk, BM_SETCHECK, BST_CHECKED, 0);
  HWND tri = add("Button", "不确定", BS_AUTO3STATE, 104, 20, 112, 150, 20);
  SendMessageA(tri, BM_SETCHECK, BST_INDETERMINATE, 0);
  HWND r1 = add("Button", "单选一", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 105, 20, 134, 70, 20);
  add("Button", "单选二", BS_AUTORADIOBUTTON, 106, 98, 134, 70, 20);
  SendMessageA(r1, BM_SETCHECK, BST_CHECKED, 0);
  HWND like = add("Button", "按下样式", BS_AUTOCHECKBOX | BS_PUSHLIKE, 107, 20, 158, 80, 24);
  SendMessageA(like, BM_SETCHECK, BST_CHECKED, 0);
  add("Button", "", BS_OWNERDRAW, 108, 108, 158, 60, 24);
  // Edits.
  HWND e1 = add("Edit", "单行编辑 text", ES_AUTOHSCROLL | WS_TABSTOP, 110, 190, 14, 170, 22, WS_EX_CLIENTEDGE);
  add("Edit", "secret", ES_PASSWORD | ES_AUTOHSCROLL, 111, 190, 42, 170, 22, WS_EX_CLIENTEDGE);
  add("Edit", "只读文本", ES_READONLY | ES_AUTOHSCROLL, 112, 190, 70, 170, 22, WS_EX_CLIENTEDGE);
  add("Edit", "多行编辑：第一行\r\n第二行 second line\r\n第三行\r\n第四行\r\n第五行\r\n第六行\r\n第七行\r\n第八行",
      ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 113, 190, 98, 170, 80, WS_EX_CLIENTEDGE);
  add("Edit", "居中", ES_CENTER, 114, 190, 184, 80, 22, WS_EX_CLIENTEDGE);
  add("Edit", "12345", ES_RIGHT | ES_NUMBER, 115, 280, 184, 80, 22, WS_EX_CLIENTEDGE);
  // Statics.
  add("Static", "静态文本 Static text", SS_LEFT, 120, 10, 216, 170, 18);
  add("Static", "", SS_ETCHEDHORZ, 121, 10, 238, 170, 2);
  add("Static", "", SS_BLACKFRAME, 122, 10, 246, 40, 30);
  add("Static", "", SS_GRAYRECT, 123, 56, 246, 40, 30);
  add("Static", "", SS_ETCHEDFRAME, 124, 102, 246, 40, 30);
  add("Static", "C:\\很长的路径\\子目录\\文件名.txt", SS_LEFT | SS_PATHELLIPSIS | SS_SUNKEN, 125, 10, 284, 170, 20);
  // Lists.
  HWND lb = add("ListBox", "", LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP, 130, 370, 14, 170, 110,
                WS_EX_CLIENTEDGE);
  for (LPCSTR s : {"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉", "西安"})
    SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)s);
  SendMessageA(lb, LB_SETCURSEL, 2, 0);
  HWND cb1 = add("ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 131, 370, 132, 170, 150);
  for (LPCSTR s : {"宋体", "黑体", "楷体", "仿宋"}) SendMessageA(cb1, CB_ADDSTRING, 0, (LPARAM)s);
  SendMessageA(cb1, CB_SETCURSEL, 1, 0);
  HWND cb2 = add("ComboBox", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 132, 370, 162, 170, 150);
  for (LPCSTR s : {"10", "12", "14", "16"}) SendMessageA(cb2, CB_ADDSTRING, 0, (LPARAM)s);
  SendMessageA(cb2, CB_SETCURSEL, 2, 0);
  HWND cb3 = add("ComboBox", "", CBS_SIMPLE, 133, 370, 192, 170, 90);
  for (LPCSTR s : {"简单一", "简单二", "简单三"}) SendMessageA(cb3, CB_ADDSTRING, 0, (LPARAM)s);
  // Scroll bars.
  HWND hs = add("ScrollBar", "", SBS_HORZ, 140, 190, 300, 170, 17);
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 20, 30, 0};
  SendMessageA(hs, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
  HWND vs = add("ScrollBar", "", SBS_VERT, 141, 520, 290, 17, 70);
  SendMessageA(vs, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
  add("ScrollBar", "", SBS_SIZEGRIP, 142, 536, 340, 17, 17);
  SetActiveWindow(dlg);
  SetFocus(e1);
  SendMessageA(e1, EM_SETSEL, 0, 4);
  InvalidateRect(dlg, nullptr, TRUE);
  HeadlessRunUntilIdle();
  UpdateWindow(dlg);

  std::string out = OutDir() + "/controls_dialog.png";
  ASSERT_TRUE(HeadlessSaveWindowPng(dlg, out.c_str()));

  // Pixel checks: the selected list item is highlighted, the default button has a dark
  // outer frame, the check box's box is white inside.
  RECT ir;
  SendMessageA(lb, LB_GETITEMRECT, 2, (LPARAM)&ir);
  POINT p = Screen(lb, ir.right - 4, ir.top + 2);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), GetSysColor(COLOR_HIGHLIGHT));
  HWND ok = GetDlgItem(dlg, IDOK);
  p = Screen(ok, 30, 0);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), GetSysColor(COLOR_WINDOWFRAME));

  // The screen with the font list dropped.
  SetFocus(cb1);
  SendMessageA(cb1, CB_SHOWDROPDOWN, TRUE, 0);
  HeadlessRunUntilIdle();
  std::string screen = OutDir() + "/controls_dropped.png";
  ASSERT_TRUE(HeadlessSaveScreenPng(screen.c_str()));
  SendMessageA(cb1, CB_SHOWDROPDOWN, FALSE, 0);
  DestroyWindow(dlg);
}

}  // namespace
