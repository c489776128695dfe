// Static controls (text, frames, images, notify, owner-draw, colours) and scroll-bar
// controls (info messages, the SB_CTL calls of the window layer, mouse and keyboard).
#include "tests/support/platform/controls/ctl_test_util.h"

namespace static_scrollbar_test {

using namespace ctltest;

namespace {

class StaticTest : public ControlTest {};
class ScrollBarTest : public ControlTest {};

TEST_F(StaticTest, NotifyOnlyWithSsNotify) {
  HWND plain = Make("Static", "plain", SS_LEFT, 40, 10, 10, 100, 20);
  HWND notify = Make("Static", "notify", SS_LEFT | SS_NOTIFY, 41, 10, 40, 100, 20);
  Click(plain, 5, 5);
  // A second's pause keeps the two presses too far apart to count as a double click.
  HeadlessAdvanceClock(1000);
  Click(notify, 5, 5);
  EXPECT_TRUE(Log().Codes(40).empty());
  EXPECT_EQ(Log().Codes(41), std::vector<int>{STN_CLICKED});
  // A plain static lets the mouse through: the click reached the parent's area instead.
  POINT p = Screen(plain, 5, 5);
  EXPECT_NE(WindowFromPoint(p), plain);
  EXPECT_EQ(SendMessageA(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  // The message is sent straight to the control, so no timing is involved. The log still holds the
  // earlier STN_CLICKED, hence two codes in the expected list.
  SendMessageA(notify, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  std::vector<int> expected = {STN_CLICKED, STN_DBLCLK};
  EXPECT_EQ(Log().Codes(41), expected);
}

TEST_F(StaticTest, TextUsesTheParentsColourAndFont) {
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  Log().ctlColorBrush = blue;
  Log().ctlColorMsg = WM_CTLCOLORSTATIC;
  HWND s = Make("Static", "标签", SS_LEFT, 42, 10, 10, 100, 20);
  UpdateWindow(s);
  // A point near the lower right corner of the 100 by 20 control lies beyond the short
  // left-aligned label, so the pixel shows background and not a glyph.
  POINT p = Screen(s, 95, 15);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), RGB(0, 0, 255));
  HFONT f = (HFONT)GetStockObject(SYSTEM_FONT);
  SendMessageA(s, WM_SETFONT, (WPARAM)f, TRUE);
  EXPECT_EQ(SendMessageA(s, WM_GETFONT, 0, 0), (LRESULT)f);
  // The control goes before the brush, which must stay valid as long as something may paint with
  // it.
  DestroyWindow(s);
  DeleteObject(blue);
}

// A rectangle style fills the control, so an inner pixel proves it. A frame style draws the border
// alone, so the sample has to sit at x = 0.
TEST_F(StaticTest, FramesAndRectanglesUseSystemColours) {
  struct Case {
    DWORD style;
    int x, y;  // a pixel of the control
    int color;
  } cases[] = {
      {SS_BLACKRECT, 10, 10, COLOR_3DDKSHADOW},
      {SS_GRAYRECT, 10, 10, COLOR_BTNSHADOW},
      {SS_WHITERECT, 10, 10, COLOR_3DHILIGHT},
      {SS_BLACKFRAME, 0, 10, COLOR_3DDKSHADOW},
      {SS_GRAYFRAME, 0, 10, COLOR_BTNSHADOW},
  };
  for (const Case& c : cases) {
    HWND s = Make("Static", "", c.style, 43, 10, 10, 40, 30);
    UpdateWindow(s);
    POINT p = Screen(s, c.x, c.y);
    EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), GetSysColor(c.color)) << c.style;
    DestroyWindow(s);
  }
}

TEST_F(StaticTest, ImagesAndOwnerDraw) {
  HWND s = Make("Static", "", SS_BITMAP, 44, 10, 10, 40, 40);
  HDC dc = GetDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 8, 8);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT r{0, 0, 8, 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(mem, &r, red);
  // The bitmap has to leave the memory DC before it is handed on, because GDI allows a bitmap in
  // one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, dc);
  // STM_SETIMAGE returns the image it replaces, which is 0 for a control that had none.
  EXPECT_EQ(SendMessageA(s, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp), 0);
  EXPECT_EQ(SendMessageA(s, STM_GETIMAGE, IMAGE_BITMAP, 0), (LRESULT)bmp);
  UpdateWindow(s);
  POINT p = Screen(s, 3, 3);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), RGB(255, 0, 0));
  DestroyWindow(s);
  DeleteObject(bmp);
  DeleteObject(red);

  HWND od = Make("Static", "", SS_OWNERDRAW, 45, 10, 10, 40, 40);
  UpdateWindow(od);
  ASSERT_EQ(Log().Count(WM_DRAWITEM), 1);
  for (const Event& e : Log().events) {
    if (e.msg == WM_DRAWITEM) {
      EXPECT_EQ(e.from, od);
    }
  }
}

TEST_F(ScrollBarTest, InfoMessagesAndTheWindowLayersControlCalls) {
  HWND sb = Make("ScrollBar", "", SBS_HORZ, 50, 10, 10, 200, 17);
  EXPECT_EQ(SendMessageA(sb, SBM_SETRANGE, 0, 100), 0);
  EXPECT_EQ(SendMessageA(sb, SBM_SETPOS, 40, TRUE), 0);
  EXPECT_EQ(SendMessageA(sb, SBM_GETPOS, 0, 0), 40);
  // The return value is the previous position, 40, and not the clamped new one.
  EXPECT_EQ(SendMessageA(sb, SBM_SETPOS, 500, TRUE), 40);
  EXPECT_EQ(SendMessageA(sb, SBM_GETPOS, 0, 0), 100);  // clamped
  // The mask leaves out SIF_RANGE, so the zeros given for nMin and nMax are ignored and the range
  // stays 0 to 100. The position asked for is 100, but a page of 10 lowers the limit to 100 - 10 +
  // 1 = 91.
  SCROLLINFO si{sizeof(si), SIF_PAGE | SIF_POS, 0, 0, 10, 100, 0};
  SetScrollInfo(sb, SB_CTL, &si, TRUE);
  EXPECT_EQ(GetScrollPos(sb, SB_CTL), 91);  // max - page + 1
  SCROLLINFO out{sizeof(out), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(sb, SB_CTL, &out));
  EXPECT_EQ(out.nMin, 0);
  EXPECT_EQ(out.nMax, 100);
  EXPECT_EQ(out.nPage, 10u);
  EXPECT_EQ(out.nPos, 91);
  int mn = -1, mx = -1;
  SendMessageA(sb, SBM_GETRANGE, (WPARAM)&mn, (LPARAM)&mx);
  EXPECT_EQ(mn, 0);
  EXPECT_EQ(mx, 100);
  EXPECT_TRUE(SendMessageA(sb, SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0));
  // The same call fails the second time because the arrows are already disabled and nothing
  // changes.
  EXPECT_FALSE(SendMessageA(sb, SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0));
}

TEST_F(ScrollBarTest, MouseSendsScrollCodesWithTheControlHandle) {
  HWND sb = Make("ScrollBar", "", SBS_VERT, 51, 10, 10, 17, 200);
  // With a range of 0 to 99 and a page of 10, the highest position the thumb can reach is 90.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SendMessageA(sb, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
  // Collects the scroll codes in order of arrival and checks on the way that each message names
  // the scroll bar as its sender.
  auto codes = [&] {
    std::vector<int> out;
    for (const Event& e : Log().events)
      if (e.msg == WM_VSCROLL) {
        EXPECT_EQ(e.from, sb);
        out.push_back(e.code);
      }
    return out;
  };
  Click(sb, 8, 190);  // the down arrow
  std::vector<int> expected = {SB_LINEDOWN, SB_ENDSCROLL};
  EXPECT_EQ(codes(), expected);
  Log().Clear();
  HeadlessAdvanceClock(1000);
  Click(sb, 8, 150);  // the page below the thumb
  expected = {SB_PAGEDOWN, SB_ENDSCROLL};
  EXPECT_EQ(codes(), expected);
  // Holding an arrow repeats.
  Log().Clear();
  HeadlessAdvanceClock(1000);
  POINT up = Screen(sb, 8, 5);
  HeadlessMouseDown(up.x, up.y);
  // The button stays down for 700 ms of simulated time, long enough for the first step, the delay
  // and some repeats. The check asks for more than two steps and does not fix the exact number.
  HeadlessAdvanceAndRun(700);
  HeadlessMouseUp(up.x, up.y);
  HeadlessRunUntilIdle();
  std::vector<int> got = codes();
  EXPECT_GT(std::count(got.begin(), got.end(), SB_LINEUP), 2);
  EXPECT_EQ(got.back(), SB_ENDSCROLL);
  // Dragging the thumb tracks and ends with the position.
  Log().Clear();
  HeadlessAdvanceClock(1000);
  POINT t = Screen(sb, 8, 22), t2 = Screen(sb, 8, 100);
  HeadlessMouseDown(t.x, t.y);
  HeadlessMouseMove(t2.x, t2.y);
  HeadlessMouseUp(t2.x, t2.y);
  HeadlessRunUntilIdle();
  got = codes();
  // Stops the test here if there are too few codes, since the lines below index from both ends.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], SB_THUMBTRACK);
  EXPECT_EQ(got[got.size() - 2], SB_THUMBPOSITION);
  EXPECT_EQ(got.back(), SB_ENDSCROLL);
  int pos = 0;
  for (const Event& e : Log().events)
    if (e.msg == WM_VSCROLL && e.code == SB_THUMBPOSITION) pos = (int)e.extra;
  // If the arrows are 17 pixels high, the track is 166 long, the thumb about 16 and its travel
  // about 150. The drag of 78 pixels then gives 78 / 150 * 90, about 47. The wide bounds allow for
  // other metrics and rounding.
  EXPECT_GT(pos, 20);
  EXPECT_LT(pos, 70);
}

TEST_F(ScrollBarTest, KeyboardScrolls) {
  HWND sb = Make("ScrollBar", "", SBS_HORZ | WS_TABSTOP, 52, 10, 10, 200, 17);
  SetFocus(sb);
  Key(VK_RIGHT);
  Key(VK_HOME);
  std::vector<int> got;
  for (const Event& e : Log().events)
    if (e.msg == WM_HSCROLL) got.push_back(e.code);
  // Each key yields its scroll code and then SB_ENDSCROLL. The horizontal names share values with
  // the vertical ones, so SB_LINEDOWN here equals SB_LINERIGHT and SB_TOP equals SB_LEFT.
  std::vector<int> expected = {SB_LINEDOWN, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL};
  EXPECT_EQ(got, expected);
}

}  // namespace

}  // namespace static_scrollbar_test
