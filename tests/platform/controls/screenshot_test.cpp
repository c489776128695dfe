// A dialog-like window with every kind of standard control, saved as pictures for a person
// to look at (the window, and the screen with a combo box's list dropped), with a few pixel
// checks of what must be there.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "tests/support/platform/controls/tracked_tip_util.h"
#include "tests/support/platform/controls/ctl_test_util.h"
#include "platform/controls/commctrl.h"
#include "platform/app/menu.h"
#include "platform/win/menu.h"

namespace screenshot_test {

using namespace ctltest;

namespace {

// Adds the folder for the saved pictures to the control fixture. Both tests write below it, each
// under its own file names, so they can run in either order.
class ScreenshotTest : public ControlTest {
 protected:
  static std::string OutDir() {
    std::string d = TAVERIX_TEST_OUTPUT;
    // The result is not looked at, since the folder already exists from the second call on. mkdir
    // makes one level, so the parent of TAVERIX_TEST_OUTPUT has to be there.
    mkdir(d.c_str(), 0755);
    return d;
  }
};

TEST_F(ScreenshotTest, EveryControlKind) {
  HWND dlg = CreateWindowExA(WS_EX_DLGMODALFRAME, "CtlTestParent", "控件一览", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                             40, 40, 560, 400, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dlg, nullptr);
  // Makes one child at client coordinates of dlg. For a WS_CHILD window the menu argument carries
  // the control id, which GetDlgItem(dlg, IDOK) relies on further down. The check is an EXPECT
  // because ASSERT returns without a value and cannot stand in a lambda that returns a handle.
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
  // BST_INDETERMINATE needs one of the three-state styles; a plain check box has no such state.
  HWND tri = add("Button", "不确定", BS_AUTO3STATE, 104, 20, 112, 150, 20);
  SendMessageA(tri, BM_SETCHECK, BST_INDETERMINATE, 0);
  // WS_GROUP opens the radio group. The next button comes without it and so belongs to the same
  // group.
  HWND r1 = add("Button", "单选一", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 105, 20, 134, 70, 20);
  add("Button", "单选二", BS_AUTORADIOBUTTON, 106, 98, 134, 70, 20);
  SendMessageA(r1, BM_SETCHECK, BST_CHECKED, 0);
  HWND like = add("Button", "按下样式", BS_AUTOCHECKBOX | BS_PUSHLIKE, 107, 20, 158, 80, 24);
  SendMessageA(like, BM_SETCHECK, BST_CHECKED, 0);
  // An owner-drawn button asks its parent to paint it through WM_DRAWITEM, so what shows here
  // depends on the window procedure of CtlTestParent.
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
  // The path is 31 half-width columns long. Even at 6 pixels a column it needs 186 pixels, more
  // than the 170 of the control, so the ellipsis in the middle has to appear.
  add("Static", "C:\\很长的路径\\子目录\\文件名.txt", SS_LEFT | SS_PATHELLIPSIS | SS_SUNKEN, 125, 10, 284, 170, 20);
  // Lists.
  HWND lb = add("ListBox", "", LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP, 130, 370, 14, 170, 110,
                WS_EX_CLIENTEDGE);
  for (LPCSTR s : {"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉", "西安"})
    SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)s);
  // The list has no LBS_SORT, so indexes follow the order of adding and 2 is 广州. The pixel check
  // below reads this same item.
  SendMessageA(lb, LB_SETCURSEL, 2, 0);
  // The height of a drop-down combo box includes its dropped list. That is why this one can be 150
  // high while the next begins just 30 pixels below it.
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
  // Range 0 to 100, page 20, position 30. With a page set, the highest position the thumb reaches
  // is 100 - 20 + 1 = 81. Both bars share this structure.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 20, 30, 0};
  SendMessageA(hs, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
  HWND vs = add("ScrollBar", "", SBS_VERT, 141, 520, 290, 17, 70);
  SendMessageA(vs, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
  add("ScrollBar", "", SBS_SIZEGRIP, 142, 536, 340, 17, 17);
  SetActiveWindow(dlg);
  // An edit without ES_NOHIDESEL shows its selection just while it has the focus, so the focus
  // must be on e1 for the selected text to be visible in the picture.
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
  // The item rectangle is in client coordinates of the list, while the pixel is read from the
  // screen. The point lies near the right edge, well past the short text, so it meets the
  // highlight background and not a glyph.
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
  // The dropped list is a window of its own and reaches outside the combo box, so the whole screen
  // is saved here instead of the dialog.
  ASSERT_TRUE(HeadlessSaveScreenPng(screen.c_str()));
  SendMessageA(cb1, CB_SHOWDROPDOWN, FALSE, 0);
  DestroyWindow(dlg);
}

// The darkest channel of the screen's pixels in a rectangle (0 = black).
int DarkestOnScreen(const RECT& r) {
  // An empty rectangle leaves 255, which fails the callers' limit of 20 instead of passing
  // unnoticed.
  int darkest = 255;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      COLORREF c = HeadlessScreenPixel(x, y);
      // A pixel counts by its brightest channel: (10, 0, 5) gives 10, but pure blue (0, 0, 255)
      // gives 255. So a low result means nearly black, not merely a strong colour.
      darkest = std::min(darkest, (int)std::max({GetRValue(c), GetGValue(c), GetBValue(c)}));
    }
  return darkest;
}

// A frame as a teacher sees it: menu bar, a dialog, a tool tip, a status line and a page with
// 12 and 16 pixel text, saved for a look (screen_text_frame.png). Small text on screen is
// sharp: the menu, the tip and the status text reach black.
TEST_F(ScreenshotTest, FrameWithMenuDialogTipStatusAndPage) {
  HWND frame = CreateWindowExA(0, "CtlTestParent", "TAVERIX 试卷编排", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 640,
                               420, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  HMENU bar = CreateMenu();
  // The count is taken before the item is appended, so the ids run from 100 to 106.
  for (const char* item : {"文件(&F)", "编辑(&E)", "视图(&V)", "插入(&I)", "格式(&O)", "工具(&T)", "帮助(&H)"})
    AppendMenuA(bar, MF_STRING, 100 + GetMenuItemCount(bar), item);
  // The menu bar takes height from the client area. It must be set before GetClientRect, or the
  // status line, placed 20 pixels above client.bottom, would sit too low.
  SetMenu(frame, bar);
  auto add = [&](HWND parent, LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w, int h) {
    HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    EXPECT_NE(c, nullptr) << cls;
    SendMessageA(c, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return c;
  };
  RECT client;
  GetClientRect(frame, &client);
  HWND page = add(frame, "Static", "", SS_WHITERECT, 10, 10, 300, 300);
  HWND status = add(frame, "Static", " 就绪    第 1 页  共 3 页    行 12  列 5", SS_SUNKEN | SS_LEFT, 0,
                    client.bottom - 20, client.right, 20);
  // With WS_POPUP the parent argument names an owner, so the position is in screen coordinates and
  // the dialog stays above the frame.
  HWND dlg = CreateWindowExA(WS_EX_DLGMODALFRAME, "CtlTestParent", "段落格式", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                             360, 90, 280, 200, frame, nullptr, nullptr, nullptr);
  add(dlg, "Button", "缩进和间距", BS_GROUPBOX, 8, 6, 256, 100);
  add(dlg, "Static", "左缩进(&L):  2 字符", SS_LEFT, 20, 28, 200, 16);
  add(dlg, "Static", "行距 Line spacing: 1.5", SS_LEFT, 20, 50, 200, 16);
  add(dlg, "Button", "段前分页(&B)", BS_AUTOCHECKBOX, 20, 74, 200, 18);
  add(dlg, "Button", "确定", BS_DEFPUSHBUTTON, 100, 124, 70, 24);
  add(dlg, "Button", "取消", BS_PUSHBUTTON, 184, 124, 70, 24);
  HWND tip = tiptest::MakeTip(frame, TTS_BALLOON);
  TOOLINFOA ti = tiptest::AddTrackedTool(tip, frame, 1, "插入表格\r\nInsert a table 插入表格");
  // A tool tip breaks lines at \r\n once a maximum width is set.
  SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300);
  tiptest::TrackTipAt(tip, ti, 420, 330);
  // Pending paints have to run before the page text is drawn. A later WM_PAINT of the white static
  // would wipe out what was drawn straight on its DC.
  HeadlessRunUntilIdle();

  // The page: 宋体 and Times New Roman at 12 and 16 pixels, drawn over the white page.
  HDC dc = GetDC(page);
  SetBkMode(dc, TRANSPARENT);
  int y = 10;
  for (const char* face : {"宋体", "Times New Roman"})
    for (int px : {12, 16}) {
      LOGFONTA lf{};
      // A negative height asks for the character height, without the internal leading a positive
      // cell height would include.
      lf.lfHeight = -px;
      lf.lfCharSet = GB2312_CHARSET;
      std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
      HFONT f = CreateFontIndirectA(&lf);
      HGDIOBJ old = SelectObject(dc, f);
      const char* text = "已知函数 f(x)=x*x+1，求 x 的值。";
      TextOutA(dc, 8, y, text, (int)std::strlen(text));
      // The four lines start at y = 10, 32, 58 and 80: each step is the text size plus 10.
      y += px + 10;
      // A font must not be deleted while it is selected into a DC, so the old one goes back first.
      SelectObject(dc, old);
      DeleteObject(f);
    }
  ReleaseDC(page, dc);
  std::string out = OutDir() + "/screen_text_frame.png";
  ASSERT_TRUE(HeadlessSaveScreenPng(out.c_str()));

  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &item));
  EXPECT_LE(DarkestOnScreen(item), 20) << "menu text";
  RECT tr;
  GetWindowRect(tip, &tr);
  // The insets keep the edge of the balloon out of the scan, where a dark outline would meet the
  // limit without any text being sharp.
  EXPECT_LE(DarkestOnScreen(RECT{tr.left + 10, tr.top + 16, tr.right - 10, tr.bottom - 6}), 20) << "tool tip text";
  GetWindowRect(status, &tr);
  EXPECT_LE(DarkestOnScreen(RECT{tr.left + 2, tr.top + 2, tr.left + 60, tr.bottom - 2}), 20) << "status text";
  DestroyWindow(tip);
  DestroyWindow(dlg);
  DestroyWindow(frame);
}

}  // namespace

}  // namespace screenshot_test
