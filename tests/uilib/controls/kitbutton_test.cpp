// The library button: its size to content, the mouse and key state machine, check and radio
// kinds, auto-repeat on the virtual clock, and how its images are drawn (transparency by colour
// depth, the disabled look).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbutton.h"

namespace kitbutton_test {
namespace {

// A parent window that records the WM_COMMAND notifications it gets.
class CRecordingParent : public CWnd {
 public:
  // Every notification is kept, whatever its code, and nothing clears the list, so the counts in a
  // test are running totals: a second click is expected to read 2.
  std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
  // Counts clicks only. The comparison yields 0 or 1 and is added to n, so other notification
  // codes from the same button stay in commands without disturbing the total.
  int Count(UINT nID) const {
    int n = 0;
    for (const auto& c : commands) n += c.first == nID && c.second == BN_CLICKED;
    return n;
  }

 protected:
  // Answers TRUE without calling the base class, so CWnd's own command handling is skipped and
  // recording is the only effect.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    // WM_COMMAND packs the control id in the low word of wParam and the notification code in the
    // high word.
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
};

// Exposes the drawing entry.
class CTestButton : public CKitButton {
 public:
  using CKitButton::DrawItem;
};

// A DIB section of bpp bits whose every pixel is colour (palette formats hold the colour as
// entry 1, entry 0 is black); 32-bit pixels carry alpha.
HBITMAP MakeBitmap(int cx, int cy, int bpp, COLORREF colour, BYTE alpha = 255) {
  // BITMAPINFO itself has room for a single palette entry, so header and palette are laid out in a
  // byte buffer with 16 entries, enough for 4-bit pixels. Zero filling also makes palette entry 0
  // black.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD), 0);
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi->bmiHeader.biWidth = cx;
  // A negative height makes the rows run top down, so row y starts at y * stride in the loop
  // below.
  bmi->bmiHeader.biHeight = -cy;
  bmi->bmiHeader.biPlanes = 1;
  bmi->bmiHeader.biBitCount = (WORD)bpp;
  bmi->bmiHeader.biCompression = BI_RGB;
  RGBQUAD* pal = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
  if (bpp <= 8) {
    // Tells GDI that only two palette entries follow the header.
    bmi->bmiHeader.biClrUsed = 2;
    // RGBQUAD stores blue first, the reverse of COLORREF, hence the order of the three calls. The
    // 24-bit and 32-bit pixels below follow the same order.
    pal[1] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
  }
  void* bits = nullptr;
  HBITMAP h = ::CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // DIB rows are padded to a multiple of 4 bytes. Twelve pixels of 24 bits are 288 bits, (288 +
  // 31) / 32 = 9 words, so 36 bytes; sixteen pixels of 4 bits are 64 bits, so 8 bytes.
  const int stride = (cx * bpp + 31) / 32 * 4;
  auto* p = static_cast<BYTE*>(bits);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      BYTE* row = p + y * stride;
      if (bpp == 32) {
        BYTE px[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), alpha};
        std::memcpy(row + x * 4, px, 4);
      } else if (bpp == 24) {
        BYTE px[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
        std::memcpy(row + x * 3, px, 3);
      } else if (bpp == 4) {
        // Two pixels share a byte, the left one in the high half: x = 0 sets 0x10 and x = 1 sets
        // 0x01, giving 0x11 for two pixels of palette entry 1. The OR relies on the section
        // starting out zeroed.
        row[x / 2] |= (BYTE)(1 << (x % 2 ? 0 : 4));
      }
    }
  // The caller gets the handle. ImageAndFontMessages deletes its bitmap itself; the other tests
  // pass theirs to SetImageFromBitmaps and do not touch them again.
  return h;
}

// Shared setup for the button tests. Test bodies declare their buttons as locals, so these are
// destroyed before TearDown destroys the parent window they live in.
class KitButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    // The first button of the process decides the theme flag once; the tests set it themselves.
    {
      // The inner scope destroys this button before the parent window and the test's own buttons
      // exist.
      CKitButton first;
      ASSERT_TRUE(first.Create("", WS_CHILD, CRect(0, 0, 1, 1), CWnd::GetDesktopWindow(), 1));
    }
    // Has to come after the block above, because the first creation would overwrite a value set
    // earlier.
    CKitButton::SetThemeFlag(FALSE);
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "按钮", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr));
  }
  // Leaves no input state for the next test: capture goes first, then the window, then the
  // messages still queued, and last the clock moves on.
  void TearDown() override {
    ::ReleaseCapture();
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(1000);  // the next click is no double click
  }
  // The default rectangle is 100 by 30, which is why the tests use client point (50, 15) as the
  // middle and (150, 15) as a point outside. A failed ASSERT here returns from Make only, not from
  // the test that called it.
  void Make(CKitButton& button, DWORD dwType, UINT nID, CRect rect = CRect(10, 10, 110, 40), LPCSTR text = "确定") {
    ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwType, rect, &parent, nID));
  }
  // The headless mouse calls are given screen coordinates. For a default button at (10, 10) in the
  // parent at (100, 100), client point (50, 15) becomes (160, 125).
  CPoint Screen(CWnd& w, int x, int y) {
    CPoint pt(x, y);
    w.ClientToScreen(&pt);
    return pt;
  }
  // A key press as the message loop delivers it: the window's filters first.
  void Key(CWnd& w, UINT vk) {
    // Key down and key up are both offered to the PreTranslateMessage chain from w up to the
    // parent, and dispatched only when no filter takes them. One call is therefore one complete
    // key stroke.
    for (UINT message : {(UINT)WM_KEYDOWN, (UINT)WM_KEYUP}) {
      MSG msg{w.m_hWnd, message, vk, 1, 0, {0, 0}};
      if (!CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg)) ::DispatchMessageA(&msg);
    }
    // Runs whatever the two messages posted, so callers can check the results at once.
    HeadlessRunUntilIdle();
  }
  // googletest builds a new fixture for each test, so the recorded commands start empty.
  CRecordingParent parent;
};

// Text size depends on the font at hand, so the expected sizes are built from a measured extent
// rather than fixed numbers.
TEST_F(KitButtonTest, SizeToContent) {
  CTestButton probe;
  Make(probe, BS_PUSHBUTTON, 9);
  CClientDC dc(&probe);
  // The measurement must use the same font the button uses for its size, or the expected widths
  // would not match.
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  const CSize text = dc.GetTextExtent("确定");
  // With a zero width the text cases could no longer be told from the cases without text.
  ASSERT_GT(text.cx, 0);

  struct Case {
    const char* name;
    LPCSTR text;
    bool image, top, right;
    CSize want;
  };
  // Side by side the widths add up and the taller part sets the height; with the image on top it
  // is the reverse. For a text of 24 by 12, image left gives 10 + 16 + 24 + 10 = 60 by 15 + 10 =
  // 25, and image on top gives 24 + 20 = 44 by 15 + 10 + 12 + 5 = 42.
  const Case cases[] = {
      {"empty", "", false, false, false, CSize(10, 10)},
      {"image alone", "", true, false, false, CSize(10 + 16, 15 + 10)},
      {"text alone", "确定", false, false, false, CSize(10 + text.cx + 10, text.cy + 10)},
      {"image left", "确定", true, false, false, CSize(10 + 16 + text.cx + 10, std::max(15L, (long)text.cy) + 10)},
      {"image right", "确定", true, false, true, CSize(10 + 16 + text.cx + 10, std::max(15L, (long)text.cy) + 10)},
      {"image on top", "确定", true, true, false, CSize(std::max(16L, (long)text.cx) + 20, 15 + 10 + text.cy + 5)},
  };
  UINT id = 100;
  for (const Case& c : cases) {
    CKitButton button;
    // The window starts at 200 by 60, so the size check at the end of the loop depends on the
    // second SizeToContent call really resizing it.
    Make(button, BS_PUSHBUTTON, id++, CRect(0, 0, 200, 60), c.text);
    if (c.image) button.SetImageFromBitmaps(MakeBitmap(16, 15, 24, RGB(255, 0, 0)));
    button.m_bTopImage = c.top;
    button.m_bRightImage = c.right;
    // This call is checked for its return value; the call without an argument below is checked for
    // its effect on the window.
    EXPECT_EQ(button.SizeToContent(TRUE), c.want) << c.name;
    CRect before;
    button.GetWindowRect(before);
    button.SizeToContent();
    CRect after;
    button.GetWindowRect(after);
    EXPECT_EQ(after.Size(), c.want) << c.name;
    // Only the size may change; the top left corner stays where it was.
    EXPECT_EQ(after.TopLeft(), before.TopLeft()) << c.name;
  }
}

TEST_F(KitButtonTest, ContentRectsPutImageAndTextApart) {
  CKitButton button;
  Make(button, BS_PUSHBUTTON, 5);
  // The image is 16 by 14, and the expected rectangles below follow from that size within 100 by
  // 40.
  button.SetImageFromBitmaps(MakeBitmap(16, 14, 24, RGB(255, 0, 0)));
  const CRect rect(0, 0, 100, 40);
  struct Case {
    bool top, right;
    CRect image, text;
  };
  // At the left, the image starts at the margin of 5 and is centred vertically: (40 - 14) / 2 =
  // 13. At the right it ends at 100 - 5 = 95, so it starts at 79, where the text ends. On top it
  // is centred horizontally, (100 - 16) / 2 = 42, and the text starts 2 below the image
  // rectangle's bottom of 17.
  const Case cases[] = {
      {false, false, CRect(5, 13, 21, 27), CRect(21 + 5, 0, 100, 40)},
      {false, true, CRect(79, 13, 95, 27), CRect(5, 0, 79, 40)},
      {true, false, CRect(42, 2, 58, 17), CRect(5, 19, 100, 35)},
  };
  for (const Case& c : cases) {
    button.m_bTopImage = c.top;
    button.m_bRightImage = c.right;
    button.m_nAlignStyle = CKitButton::ALIGN_LEFT;
    CRect rectText, rectImage;
    // The flags start at 0, so the check below sees exactly the bits CalcContentRects set. Left
    // alignment adds none, as DT_LEFT is 0.
    UINT flags = 0;
    button.CalcContentRects("确定", rect, rectText, rectImage, flags);
    EXPECT_EQ(rectImage, c.image) << c.top << c.right;
    EXPECT_EQ(rectText, c.text) << c.top << c.right;
    EXPECT_EQ(flags, (UINT)(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER));
  }
  // Two lines: no single line, a vertical inset; right alignment keeps a margin.
  button.m_bTopImage = button.m_bRightImage = FALSE;
  button.m_nAlignStyle = CKitButton::ALIGN_RIGHT;
  CRect rectText, rectImage;
  UINT flags = 0;
  // The line break in the text is what drops DT_SINGLELINE and DT_VCENTER from the flags.
  button.CalcContentRects("一\n二", rect, rectText, rectImage, flags);
  EXPECT_EQ(flags, (UINT)(DT_END_ELLIPSIS | DT_RIGHT));
  // The image still takes the left side, 5 + 16 = 21. The right edge keeps 5 free, 100 - 5 = 95,
  // and top and bottom are inset by 2, giving 2 and 38.
  EXPECT_EQ(rectText, CRect(21, 2, 95, 38));
}

TEST_F(KitButtonTest, KindsAndCheckMessages) {
  struct Case {
    DWORD type;
    bool check, radio, autoCheck;
  };
  // The automatic kinds also count as their plain kind: BS_AUTOCHECKBOX answers yes to both
  // IsCheckBox and IsAutoCheck.
  const Case cases[] = {
      {BS_PUSHBUTTON, false, false, false},     {BS_DEFPUSHBUTTON, false, false, false},
      {BS_CHECKBOX, true, false, false},        {BS_AUTOCHECKBOX, true, false, true},
      {BS_RADIOBUTTON, false, true, false},     {BS_AUTORADIOBUTTON, false, true, true},
  };
  UINT id = 20;
  for (const Case& c : cases) {
    CKitButton button;
    // WS_GROUP makes each button the start of its own group, so checking a radio button involves
    // no neighbour.
    Make(button, c.type | WS_GROUP, id++);
    EXPECT_EQ(button.IsCheckBox(), c.check);
    EXPECT_EQ(button.IsRadioButton(), c.radio);
    EXPECT_EQ(button.IsAutoCheck(), c.autoCheck);
    // Whatever type was asked for, the window style ends up as BS_OWNERDRAW. The kind therefore
    // can't be read back from the style bits, and the three queries above must answer from
    // elsewhere.
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, (DWORD)BS_OWNERDRAW);
    button.SendMessage(BM_SETCHECK, BST_CHECKED);
    // A plain push button ignores the check and answers 0.
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), (c.check || c.radio) ? BST_CHECKED : BST_UNCHECKED) << c.type;
  }
}

TEST_F(KitButtonTest, AutoCheckBoxTogglesOnClickAndSpace) {
  CKitButton box;
  Make(box, BS_AUTOCHECKBOX, 7);
  const CPoint mid = Screen(box, 50, 15);
  HeadlessClick(mid.x, mid.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(parent.Count(7), 1);
  // Without this pause the second click would be taken as a double click of the first.
  HeadlessAdvanceClock(1000);
  HeadlessClick(mid.x, mid.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(parent.Count(7), 2);

  // The space bar must act like a click: one toggle and one command for each press and release
  // together.
  box.SetFocus();
  Key(box, VK_SPACE);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(parent.Count(7), 3);
  Key(box, VK_SPACE);
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(parent.Count(7), 4);
}

TEST_F(KitButtonTest, ReleaseOutsideSendsNoClickAndReturningShowsPressed) {
  CKitButton button;
  Make(button, BS_PUSHBUTTON, 8);
  // The default button is 100 wide, so x = 150 lies outside it while still over the parent.
  const CPoint in = Screen(button, 50, 15), out = Screen(button, 150, 15);
  HeadlessMouseDown(in.x, in.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_TRUE(button.IsCaptured());
  // The button holds the capture, so it still gets mouse moves from outside its rectangle and can
  // drop the pushed look.
  HeadlessMouseMove(out.x, out.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(button.IsPushed());
  HeadlessMouseMove(in.x, in.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(button.IsPressed());  // back inside with the button held
  // The move and the release are queued together and handled in order, so the release finds the
  // pointer already outside.
  HeadlessMouseMove(out.x, out.y);
  HeadlessMouseUp(out.x, out.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.Count(8), 0);
  EXPECT_FALSE(button.IsPushed());
  // The capture must be given up even though no click was sent, or the button would go on
  // receiving all mouse input.
  EXPECT_EQ(::GetCapture(), nullptr);

  HeadlessAdvanceClock(1000);
  // An ordinary click must work after the abandoned one, which shows that no pressed state was
  // left behind.
  HeadlessClick(in.x, in.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.Count(8), 1);
}

TEST_F(KitButtonTest, AutoRepeatSendsACommandEveryPeriod) {
  CKitButton button;
  Make(button, BS_PUSHBUTTON, 9);
  // Set before the press, since holding the button down is what sends the repeats.
  button.SetAutoRepeatDelay(100);
  const CPoint in = Screen(button, 50, 15), out = Screen(button, 150, 15);
  HeadlessMouseDown(in.x, in.y);
  HeadlessRunUntilIdle();
  HeadlessAdvanceAndRun(350);
  // With a period of 100 ms, 350 ms of virtual time hold ticks at 100, 200 and 300, so three
  // commands. The press itself sends none.
  EXPECT_EQ(parent.Count(9), 3);
  // Held outside: no repeat.
  HeadlessMouseMove(out.x, out.y);
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(parent.Count(9), 3);
  HeadlessMouseMove(in.x, in.y);
  // One period back inside gives one more command. The 300 ms spent outside are not made up for.
  HeadlessAdvanceAndRun(100);
  EXPECT_EQ(parent.Count(9), 4);
  HeadlessMouseUp(in.x, in.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.Count(9), 5);  // the release's own click
  HeadlessAdvanceAndRun(500);
  EXPECT_EQ(parent.Count(9), 5);  // the timer stopped
}

TEST_F(KitButtonTest, FlatButtonTracksHoverWithoutAPress) {
  CKitButton flat, plain;
  Make(flat, BS_PUSHBUTTON, 11);
  Make(plain, BS_PUSHBUTTON, 12, CRect(10, 60, 110, 90));
  // The flat style is set on one button only; the other keeps its default and serves as the
  // comparison.
  flat.m_nFlatStyle = CKitButton::BUTTONSTYLE_FLAT;
  CPoint pt = Screen(flat, 20, 10);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(flat.IsHighlighted());
  // Hovering alone takes the capture. That is how the flat button still receives the move onto the
  // other button and learns that the pointer has left.
  EXPECT_TRUE(flat.IsCaptured());
  pt = Screen(plain, 20, 10);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(flat.IsHighlighted());
  EXPECT_FALSE(flat.IsCaptured());
  EXPECT_FALSE(plain.IsHighlighted());  // a 3D button without a press does not track
}

TEST_F(KitButtonTest, ArrowKeysMoveThroughRadioGroupSkippingHiddenAndDisabled) {
  CKitButton radios[5];
  // Only the first button carries WS_GROUP, so all five form one group, which lasts until the next
  // control with that style.
  for (int i = 0; i < 5; ++i)
    Make(radios[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 30 + i, CRect(10, 10 + 25 * i, 110, 30 + 25 * i));
  CKitButton after;
  // Starts the next group directly behind the five, so a step that ran past the group's end would
  // land here.
  Make(after, BS_AUTORADIOBUTTON | WS_GROUP, 40, CRect(10, 200, 110, 220));
  // With one button hidden and the next disabled, a single step down from the first has to pass
  // over both and reach index 3.
  radios[1].ShowWindow(SW_HIDE);
  radios[2].EnableWindow(FALSE);
  radios[0].SendMessage(BM_SETCHECK, BST_CHECKED);
  radios[0].SetFocus();

  Key(radios[0], VK_DOWN);
  EXPECT_FALSE(radios[0].IsChecked());
  EXPECT_TRUE(radios[3].IsChecked());
  EXPECT_EQ(CWnd::GetFocus(), &radios[3]);
  // Moving with an arrow key also reports a click, under the id of the button that gets the check:
  // 30 + 3 = 33.
  EXPECT_EQ(parent.Count(33), 1);
  Key(radios[3], VK_RIGHT);
  EXPECT_TRUE(radios[4].IsChecked());
  Key(radios[4], VK_RIGHT);  // round to the first of the group, not into the next group
  EXPECT_TRUE(radios[0].IsChecked());
  EXPECT_FALSE(after.IsChecked());
  // Up from the first button wraps backwards to the last one, index 4.
  Key(radios[0], VK_UP);
  EXPECT_TRUE(radios[4].IsChecked());
  EXPECT_FALSE(radios[0].IsChecked());
  // However many steps were made, exactly one button of the group stays checked.
  int checked = 0;
  for (CKitButton& r : radios) checked += r.IsChecked();
  EXPECT_EQ(checked, 1);

  // A counted click checks one and unchecks the group.
  const CPoint pt = Screen(radios[3], 50, 10);
  HeadlessAdvanceClock(1000);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(radios[3].IsChecked());
  EXPECT_FALSE(radios[4].IsChecked());
}

TEST_F(KitButtonTest, ReturnSendsTheCommand) {
  CKitButton button;
  Make(button, BS_PUSHBUTTON, 13);
  button.SetFocus();
  // Key sends both the press and the release of Return, and together they may produce one command
  // only.
  Key(button, VK_RETURN);
  EXPECT_EQ(parent.Count(13), 1);
}

TEST_F(KitButtonTest, ThemeWrapperReadsTheButtonsOwnState) {
  CKitButton button;
  Make(button, BS_PUSHBUTTON, 14);
  ASSERT_NE(g_KitLibraryHooks.pfnGetButtonState, nullptr);
  // Both start as TRUE, so the FALSE results below can only come from the hook writing them.
  BOOL pushed = TRUE, highlighted = TRUE;
  g_KitLibraryHooks.pfnGetButtonState(&button, &pushed, &highlighted);
  EXPECT_FALSE(pushed);
  EXPECT_FALSE(highlighted);
  const CPoint in = Screen(button, 50, 15);
  HeadlessMouseDown(in.x, in.y);
  HeadlessRunUntilIdle();
  // Asked again while the mouse button is held, the hook must report the press and the highlight
  // from the live state of this button.
  g_KitLibraryHooks.pfnGetButtonState(&button, &pushed, &highlighted);
  EXPECT_TRUE(pushed);
  EXPECT_TRUE(highlighted);
  // Ends the press, so the button is not destroyed in the middle of one.
  HeadlessMouseUp(in.x, in.y);
  HeadlessRunUntilIdle();
}

TEST_F(KitButtonTest, TooltipOfItsKind) {
  CKitButton button;
  Make(button, BS_PUSHBUTTON, 15);
  button.SetTooltip("提示");
  ASSERT_NE(button.GetToolTipCtrl(), nullptr);
  CString text;
  button.GetToolTipCtrl()->GetText(text, &button);
  EXPECT_EQ(text, "提示");
  button.SetTooltip("新提示");
  // Kept so the next check can tell whether the message replaced the tooltip control.
  CToolTipCtrl* pTip = button.GetToolTipCtrl();
  // Another kind leaves it; the button kind makes it again with its text.
  button.SendMessage(CKitButton::GetUpdateToolTipsMessage(), 2);
  EXPECT_EQ(button.GetToolTipCtrl(), pTip);
  // The kind is a bit mask in wParam. With the button's own bit set the control is rebuilt and
  // must take over the latest text, not the first one.
  button.SendMessage(CKitButton::GetUpdateToolTipsMessage(), CKitButton::kToolTipKind | 2);
  ASSERT_NE(button.GetToolTipCtrl(), nullptr);
  button.GetToolTipCtrl()->GetText(text, &button);
  EXPECT_EQ(text, "新提示");
  button.SetTooltip(nullptr);
  // Destroying the window must also drop the tooltip control, so the getter answers null
  // afterwards.
  button.DestroyWindow();
  EXPECT_EQ(button.GetToolTipCtrl(), nullptr);
}

TEST_F(KitButtonTest, ImageAndFontMessages) {
  CKitButton button;
  Make(button, BS_PUSHBUTTON, 16);
  HBITMAP hbmp = MakeBitmap(12, 10, 24, RGB(0, 0, 255));
  // Sent as any Windows code would send it to a standard button, with the bitmap remaining the
  // caller's.
  button.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hbmp);
  EXPECT_EQ(button.GetImageSize(), CSize(12, 10));
  EXPECT_NE(button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
  BITMAP bm{};
  EXPECT_TRUE(::GetObjectA(hbmp, sizeof(bm), &bm));  // not the button's to delete
  ::DeleteObject(hbmp);
  // Asked for after the caller's bitmap is gone: the button must still be able to answer, so it
  // cannot depend on that handle. The test destroys the icon it receives.
  HICON hIcon = (HICON)button.SendMessage(BM_GETIMAGE, IMAGE_ICON);
  EXPECT_NE(hIcon, nullptr);
  if (hIcon) ::DestroyIcon(hIcon);

  // A stock object, so nothing has to delete it. WM_GETFONT must give back this same handle.
  HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  button.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
  EXPECT_EQ((HFONT)button.SendMessage(WM_GETFONT), hFont);
  button.SetImage(0);  // id 0 only clears
  EXPECT_EQ(button.GetImageSize(), CSize(0, 0));
  EXPECT_FALSE(button.HasImage());
}

// ---- Images ----

class KitButtonImageTest : public KitButtonTest {
 protected:
  // The colour at the centre of the button's image after a paint into a white bitmap.
  COLORREF ImageCentre(CTestButton& button, BOOL bDisabled) {
    CRect rect;
    button.GetClientRect(rect);
    CClientDC screen(&button);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // Made compatible with the screen DC on purpose. A new memory DC holds a monochrome bitmap,
    // and one compatible with it would lose the colours.
    bmp.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    CBitmap* old = dc.SelectObject(&bmp);
    // Filled in by hand and passed straight to DrawItem, so the paint goes into the memory bitmap
    // and needs no WM_DRAWITEM. The disabled look comes from itemState; the window itself stays
    // enabled.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = rect;
    dis.itemState = bDisabled ? ODS_DISABLED : 0;
    button.DrawItem(&dis);
    CRect rectText, rectImage;
    UINT flags;
    CRect inner = rect;
    // Works out again where the image was drawn: a client area of 50 by 40 becomes (2, 2, 48, 38),
    // and the empty text matches the buttons' empty captions. If the button's inset or caption
    // changed, the sampled pixel could miss the image.
    inner.DeflateRect(2, 2);
    button.CalcContentRects("", inner, rectText, rectImage, flags);
    const COLORREF c = dc.GetPixel(rectImage.CenterPoint());
    // bmp is declared after dc and so is destroyed first; it must be selected out before that.
    dc.SelectObject(old);
    return c;
  }
};

TEST_F(KitButtonImageTest, TransparencyByColourDepth) {
  // Where the image is transparent the button's background shows through, so this is the colour
  // expected there.
  const COLORREF face = g_KitGlobalData.colorBtnFace;
  struct Case {
    const char* name;
    int bpp;
    COLORREF colour;
    BYTE alpha;
    BOOL lightGrey;
    COLORREF want;
  };
  const Case cases[] = {
      // 24 bits: light grey is transparent, other colours are drawn.
      {"24 grey", 24, RGB(192, 192, 192), 255, FALSE, face},
      {"24 red", 24, RGB(255, 0, 0), 255, FALSE, RGB(255, 0, 0)},
      // 4 bits: the button face is transparent, light grey is not.
      {"4 face", 4, face, 255, FALSE, face},
      {"4 grey", 4, RGB(192, 192, 192), 255, FALSE, face == RGB(192, 192, 192) ? face : RGB(192, 192, 192)},
      // 32 bits: the pixels' alpha, whatever the colour.
      {"32 clear", 32, RGB(0, 0, 255), 0, FALSE, face},
      {"32 opaque grey", 32, RGB(192, 192, 192), 255, FALSE, RGB(192, 192, 192)},
      // 32 bits keyed by light grey (BM_SETIMAGE, a screen-compatible bitmap): the colour decides.
      {"32 keyed grey", 32, RGB(192, 192, 192), 0, TRUE, face},
      {"32 keyed red", 32, RGB(255, 0, 0), 0, TRUE, RGB(255, 0, 0)},
  };
  UINT id = 50;
  for (const Case& c : cases) {
    CTestButton button;
    Make(button, BS_PUSHBUTTON, id++, CRect(10, 10, 60, 50), "");
    // The last argument matters for the 32-bit cases: with FALSE the alpha decides, with TRUE the
    // light grey key does, which is why red with alpha 0 is still drawn.
    button.SetImageFromBitmaps(MakeBitmap(16, 16, c.bpp, c.colour, c.alpha), TRUE, nullptr, c.lightGrey);
    EXPECT_EQ(ImageCentre(button, FALSE), c.want) << c.name;
  }
}

TEST_F(KitButtonImageTest, DisabledImage) {
  CTestButton plain, withDisabled;
  Make(plain, BS_PUSHBUTTON, 60, CRect(10, 10, 60, 50), "");
  Make(withDisabled, BS_PUSHBUTTON, 61, CRect(70, 10, 120, 50), "");
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  plain.SetImageFromBitmaps(MakeBitmap(16, 16, 24, red));
  // The last argument is the separate disabled image. It is blue, so it can't be mistaken for the
  // red bitmaps passed before it.
  withDisabled.SetImageFromBitmaps(MakeBitmap(16, 16, 24, red), TRUE, MakeBitmap(16, 16, 24, red), TRUE, FALSE,
                                   MakeBitmap(16, 16, 24, blue));
  EXPECT_EQ(ImageCentre(plain, FALSE), red);
  const COLORREF grey = ImageCentre(plain, TRUE);
  EXPECT_NE(grey, red);  // drawn greyed
  // Equal red, green and blue show that the colour was taken out, without tying the test to one
  // shade.
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  EXPECT_EQ(GetGValue(grey), GetBValue(grey));
  EXPECT_EQ(ImageCentre(withDisabled, TRUE), blue);  // its own disabled image, unchanged
  // Without the grey look the normal image stays.
  plain.m_bGrayDisabled = FALSE;
  EXPECT_EQ(ImageCentre(plain, TRUE), red);
}

TEST_F(KitButtonImageTest, CheckedSetWinsWhenChecked) {
  CTestButton box;
  Make(box, BS_AUTOCHECKBOX, 62, CRect(10, 10, 60, 50), "");
  box.SetImageFromBitmaps(MakeBitmap(16, 16, 24, RGB(255, 0, 0)));
  // The last TRUE puts this bitmap in the set for the checked state. It does not replace the red
  // one, which is still drawn while the box is unchecked.
  box.SetImageFromBitmaps(MakeBitmap(16, 16, 24, RGB(0, 128, 0)), TRUE, nullptr, TRUE, TRUE);
  box.m_bHighlightChecked = FALSE;
  EXPECT_EQ(ImageCentre(box, FALSE), RGB(255, 0, 0));
  // Changes the check by message, with no click, so the two samples differ in the check state
  // alone.
  box.SendMessage(BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(ImageCentre(box, FALSE), RGB(0, 128, 0));
}

}  // namespace
}  // namespace kitbutton_test
