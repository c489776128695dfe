// The menu button (no menu, dismissal, choice, split face and arrow), the hyperlink button
// (disabled, its own text as the address, Return opening once), the spin button's pressed and
// hot halves, and PNG images (no resource, alpha, damaged bytes).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/app/wnd.h"
#include "platform/core/process.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagecodec.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitmenubutton.h"
#include "uilib/controls/kitpngimage.h"
#include "uilib/controls/kitspinbuttonctrl.h"
#include "uilib/controls/kiturllinkbutton.h"

namespace kitbuttons_more_test {
namespace {

// Drives the menu, hyperlink and spin buttons with synthetic mouse and key input, and decodes PNG
// bytes built in memory. The window tests share a parent that counts clicks and still passes each
// command to the base class. Input is queued first and takes effect when the headless message loop
// runs, so checks come after that run. A menu is answered from an idle callback set before the
// click that opens it, and opened links are read back from a log written by a small script.
class CRecordingParent : public CWnd {
 public:
  int clicks = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) ++clicks;
    return CWnd::OnCommand(wParam, lParam);  // reflects the click to the button
  }
};

// Creates the parent for each test and destroys it afterwards. The clock moves on at the end so
// that the next test's first click does not pair up with the last one here.
class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "按钮", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr));
  }
  void TearDown() override {
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(1000);
  }
  CPoint Screen(CWnd& w, int x, int y) {
    CPoint pt(x, y);
    w.ClientToScreen(&pt);
    return pt;
  }
  // Offers each message to the filters from w up to the parent and dispatches it only if none
  // takes it. One call is a full press and release.
  void Key(CWnd& w, UINT vk) {
    for (UINT message : {(UINT)WM_KEYDOWN, (UINT)WM_KEYUP}) {
      MSG msg{w.m_hWnd, message, vk, 1, 0, {0, 0}};
      if (!CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg)) ::DispatchMessageA(&msg);
    }
    HeadlessRunUntilIdle();
  }
  CRecordingParent parent;
};

// ---- Menu button ----

class MenuButtonTest : public ButtonsTest {
 protected:
  void SetUp() override {
    // The base setup comes first because the button needs the parent window.
    ButtonsTest::SetUp();
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 501, "甲");
    menu.AppendMenu(MF_STRING, 502, "乙");
    ASSERT_TRUE(button.Create("选项", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 130, 40), &parent, 77));
  }
  // Goes in the reverse order of setup: the button, then the menu whose handle it may hold, then
  // the parent.
  void TearDown() override {
    button.DestroyWindow();
    menu.DestroyMenu();
    ButtonsTest::TearDown();
  }
  CMenu menu;
  // Starts without a menu. Tests that need one assign m_hMenu themselves, and
  // WithoutAMenuAPressDoesNothing relies on there being none.
  CKitMenuButton button;
};

TEST_F(MenuButtonTest, WithoutAMenuAPressDoesNothing) {
  const CPoint pt = Screen(button, 110, 15);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.clicks, 0);
  EXPECT_FALSE(button.IsMenuOpen());
}

TEST_F(MenuButtonTest, ChoiceNotifiesAndDismissalDoesNot) {
  button.m_hMenu = menu.GetSafeHmenu();
  const CPoint pt = Screen(button, 60, 15);
  bool open = false;
  // Must be set before the click: the open menu waits for input inside the message run, so the
  // callback is the place to look at the open state and send the key that closes it.
  HeadlessOnIdle([&](int) {
    open = button.IsMenuOpen();
    HeadlessKeyPress(VK_ESCAPE);
  });
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(open);
  EXPECT_EQ(parent.clicks, 0);
  // A dismissed menu leaves 0 as the result and sends no click.
  EXPECT_EQ(button.m_nMenuResult, 0);
  EXPECT_FALSE(button.IsMenuOpen());

  HeadlessAdvanceClock(1000);
  // The first Down selects 501 and the second 502, which Return then chooses.
  HeadlessOnIdle([&](int) {
    HeadlessKeyPress(VK_DOWN);
    HeadlessKeyPress(VK_DOWN);
    HeadlessKeyPress(VK_RETURN);
  });
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.clicks, 1);
  EXPECT_EQ(button.m_nMenuResult, 502);
  EXPECT_FALSE(button.IsPushed());
}

TEST_F(MenuButtonTest, SplitFaceClicksAndArrowOpens) {
  button.m_hMenu = menu.GetSafeHmenu();
  button.m_bDefaultClick = TRUE;
  // Preset to a real command id, so the 0 expected after the face click shows that the click
  // resets it. The parent can thus tell a plain click from a menu choice.
  button.m_nMenuResult = 501;
  const CPoint face = Screen(button, 20, 15);
  HeadlessClick(face.x, face.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.clicks, 1);
  EXPECT_EQ(button.m_nMenuResult, 0);

  bool open = false;
  HeadlessOnIdle([&](int) {
    open = button.IsMenuOpen();
    HeadlessKeyPress(VK_ESCAPE);
  });
  CRect client;
  button.GetClientRect(client);
  // Takes the arrow's position from the button itself rather than a fixed offset, so the click
  // follows the layout.
  const CPoint arrow = Screen(button, button.GetArrowRect(client).CenterPoint().x, 15);
  HeadlessAdvanceClock(1000);
  HeadlessClick(arrow.x, arrow.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(open);
  EXPECT_EQ(parent.clicks, 1);  // dismissed: nothing more
}

TEST_F(MenuButtonTest, KeysOpenTheMenu) {
  button.m_hMenu = menu.GetSafeHmenu();
  button.SetFocus();
  // Each key gets its own callback and its own flag, and the menu must be closed again before the
  // next key.
  for (UINT vk : {(UINT)VK_SPACE, (UINT)VK_DOWN, (UINT)VK_RETURN}) {
    bool open = false;
    HeadlessOnIdle([&](int) {
      open = button.IsMenuOpen();
      HeadlessKeyPress(VK_ESCAPE);
    });
    Key(button, vk);
    EXPECT_TRUE(open) << vk;
    EXPECT_FALSE(button.IsMenuOpen()) << vk;
  }
  EXPECT_EQ(parent.clicks, 0);  // dismissed each time, and the keys sent no command
}

// ---- Hyperlink button ----

class LinkButtonTest : public ButtonsTest {
 protected:
  void SetUp() override {
    ButtonsTest::SetUp();
    // A writable array, because mkdtemp replaces the X characters in place. Each test thus has its
    // own directory and log.
    char tmpl[] = "/tmp/taverix-link-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const std::string opener = dir + "/opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/opened.log\"\n";
    chmod(opener.c_str(), 0755);
    AfxSetDocumentOpenerForTesting(opener.c_str());
  }
  void TearDown() override {
    // Puts the usual opener back before the directory with the script is removed.
    AfxSetDocumentOpenerForTesting("xdg-open");
    std::string cmd = "rm -rf '" + dir + "'";
    (void)system(cmd.c_str());
    ButtonsTest::TearDown();
  }
  // The addresses opened so far, once the opener has written at least `want` lines (or 10 s).
  std::vector<std::string> Opened(size_t want) {
    std::vector<std::string> lines;
    // The opener runs as a separate process, so the log is polled, 200 times 50 ms at most. Each
    // round rereads the whole file, and all lines are returned even beyond the wanted number, so
    // an extra opening makes the comparison fail.
    for (int i = 0; i < 200; ++i) {
      lines.clear();
      std::ifstream in(dir + "/opened.log");
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= want) break;
      usleep(50 * 1000);
    }
    return lines;
  }
  std::string dir;
};

TEST_F(LinkButtonTest, DisabledOpensNothingAndTheTextIsTheAddressWhenThereIsNone) {
  CKitURLLinkButton disabled, own;
  ASSERT_TRUE(disabled.Create("https://disabled.example/", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON,
                              CRect(10, 10, 200, 30), &parent, 81));
  ASSERT_TRUE(own.Create("https://text.example/", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 40, 200, 60),
                         &parent, 82));
  EXPECT_EQ(disabled.GetButtonCursor(), g_KitGlobalData.GetHandCursor());
  // Clicked before the working link, so an address opened by mistake would appear in the log as
  // well.
  disabled.SendMessage(BM_CLICK);
  const CPoint pt = Screen(own, 20, 10);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  // Opened(1) returns at the first line; this pause gives an unwanted second opening time to reach
  // the log.
  usleep(300 * 1000);
  EXPECT_EQ(Opened(1), std::vector<std::string>{"https://text.example/"});
}

TEST_F(LinkButtonTest, ReturnReleasedOpensExactlyOnce) {
  CKitURLLinkButton link;
  ASSERT_TRUE(link.Create("主页", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 200, 30), &parent, 83));
  link.SetURLPrefix("https://");
  link.SetURL("www.example.com/a");
  EXPECT_EQ(link.GetTarget(), "https://www.example.com/a");
  link.SetFocus();
  // Press and release both go through, and only one address may be opened for the two.
  Key(link, VK_RETURN);
  usleep(300 * 1000);
  EXPECT_EQ(Opened(1), std::vector<std::string>{"https://www.example.com/a"});
  EXPECT_EQ(parent.clicks, 0);  // the key never went through the button's own command
}

// ---- Spin button ----

TEST_F(ButtonsTest, SpinPressedAndHotHalves) {
  CKitSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 50), &parent, 90));
  spin.SetRange(0, 100);
  // The control is 20 by 40, so its halves meet at y = 20: 30 lies in the lower half and 5 in the
  // upper.
  const CPoint lower = Screen(spin, 8, 30), upper = Screen(spin, 8, 5);
  HeadlessMouseMove(lower.x, lower.y);
  HeadlessMouseDown(lower.x, lower.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(spin.GetDrawState(), 2 | 8);  // the down half pressed and hot
  // Dragged across the middle the pressed look follows.
  HeadlessMouseMove(upper.x, upper.y);
  HeadlessRunUntilIdle();
  // The state is a bit mask: 1 and 2 are the pressed upper and lower halves, 4 and 8 the hot ones.
  // Dragging up turns 2 | 8 into 1 | 4.
  EXPECT_EQ(spin.GetDrawState(), 1 | 4);
  HeadlessMouseUp(upper.x, upper.y);
  HeadlessRunUntilIdle();
  // Only the pressed bits are checked, as the pointer still rests on the upper half and may keep
  // it hot.
  EXPECT_EQ(spin.GetDrawState() & 3, 0);
  // Leaving clears the hot halves.
  const CPoint away = Screen(parent, 300, 250);
  HeadlessMouseMove(away.x, away.y);
  // Virtual time is run on as well, so leaving may also be noticed by a timer.
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(spin.GetDrawState(), 0);
  spin.EnableWindow(FALSE);
  // Disabled is a bit of its own and stands alone, without pressed or hot bits.
  EXPECT_EQ(spin.GetDrawState(), 16);
}

// ---- PNG images ----

std::vector<uint8_t> EncodePng(int cx, int cy, uint8_t alpha) {
  DecodedImage image;
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
  EXPECT_TRUE(image.Allocate(cx, cy));
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      uint8_t* p = image.Row(y) + x * 4;
      p[0] = 200;
      p[1] = (uint8_t)(x * 10);
      p[2] = (uint8_t)(y * 10);
      p[3] = alpha;
    }
  std::vector<uint8_t> bytes;
  EXPECT_EQ(EncodeImage(image, "image/png", bytes), ImageStatus::Ok);
  return bytes;
}

TEST(KitPngImage, NoResourceLeavesTheBitmapEmpty) {
  CKitPngImage image;
  // Nothing is registered under this id, so loading must fail and leave no handle.
  EXPECT_FALSE(image.LoadPng(MAKEINTRESOURCE(16001)));
  EXPECT_EQ(image.GetSafeHandle(), nullptr);
}

TEST(KitPngImage, DepthFollowsThePicture) {
  struct Case {
    uint8_t alpha;
    int bits;
  };
  // A translucent picture must keep its alpha in 32 bits, while a fully opaque one becomes 24
  // bits.
  for (const Case& c : {Case{128, 32}, Case{255, 24}}) {
    const std::vector<uint8_t> png = EncodePng(7, 5, c.alpha);
    CKitPngImage image;
    ASSERT_TRUE(image.LoadPngFromBuffer(png.data(), (UINT)png.size()));
    BITMAP bmp{};
    ASSERT_TRUE(::GetObjectA(image.GetSafeHandle(), sizeof(bmp), &bmp));
    EXPECT_EQ(bmp.bmWidth, 7);
    EXPECT_EQ(bmp.bmHeight, 5);
    EXPECT_EQ(bmp.bmBitsPixel, c.bits);
    if (c.bits == 32) {
      // The fourth byte is the alpha of the first pixel in memory, which must come through
      // unchanged.
      EXPECT_EQ(static_cast<const uint8_t*>(bmp.bmBits)[3], 128);
    }
  }
}

TEST(KitPngImage, DamagedBytesGiveFalseAndNoBitmap) {
  std::vector<uint8_t> png = EncodePng(16, 16, 255);
  // The signature and the header chunk take 8 + 25 = 33 bytes, so 30 end inside the header. The
  // closing chunk is 12 bytes long, so cutting 20 also removes bytes before it.
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      std::vector<uint8_t>(png.begin(), png.begin() + 30),  // cut in its header
      std::vector<uint8_t>(png.begin(), png.end() - 20),    // cut in its data
      {'B', 'M', 0, 0, 0, 0},                               // not a PNG
  };
  for (const auto& bytes : bad) {
    CKitPngImage image;
    EXPECT_FALSE(image.LoadPngFromBuffer(bytes.data(), (UINT)bytes.size()));
    EXPECT_EQ(image.GetSafeHandle(), nullptr);
  }
  // A header that claims a huge picture.
  std::vector<uint8_t> huge = png;
  // Bytes 16 and 20 are the top bytes of the big-endian width and height. The width of 16 becomes
  // 0x7F000010, over two thousand million pixels, and must be refused.
  huge[16] = huge[20] = 0x7F;
  CKitPngImage image;
  EXPECT_FALSE(image.LoadPngFromBuffer(huge.data(), (UINT)huge.size()));
  EXPECT_EQ(image.GetSafeHandle(), nullptr);
}

}  // namespace
}  // namespace kitbuttons_more_test
