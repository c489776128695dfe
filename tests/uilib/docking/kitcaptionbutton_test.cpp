// Caption buttons: the glyph each hit code shows, the rectangle and drawing of a hidden button,
// a disabled button that stays unpressed, and the drop-down button's menu.
#include <gtest/gtest.h>

#include "platform/app/menu.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitcaptionbutton.h"

namespace kitcaptionbutton_test {

namespace {

// Each canvas starts out in this colour, so the drawing tests can only notice output that differs
// from it.
constexpr COLORREF kBack = RGB(0, 128, 128);

TEST(CaptionButtonTest, GlyphOfEachHitCode) {
  struct Case {
    UINT nHit;
    BOOL bHorz, bMaximized;
    int nGlyph;
  };
  // Glyph numbers are literal, so reordering the glyph images breaks this table on purpose. The
  // window menu is the code shown with all four flag combinations, each with its own glyph (9, 1,
  // 13, 7), while KIT_HT_MENU gives 13 both with the flags clear and with them set. The codes 0,
  // 10 and 26 have no glyph and must give -1.
  const Case cases[] = {
      {KIT_HT_WINDOW_MENU, TRUE, TRUE, 9},
      {KIT_HT_WINDOW_MENU, TRUE, FALSE, 1},
      {KIT_HT_WINDOW_MENU, FALSE, TRUE, 13},
      {KIT_HT_WINDOW_MENU, FALSE, FALSE, 7},
      {KIT_HT_PIN, FALSE, TRUE, 15},
      {KIT_HT_PIN, TRUE, FALSE, 16},
      {KIT_HT_PANE_CLOSE, FALSE, FALSE, 5},
      {KIT_HT_CLOSE, TRUE, TRUE, 5},
      {KIT_HT_SCROLL_LEFT, FALSE, FALSE, 27},
      {KIT_HT_SCROLL_RIGHT, TRUE, TRUE, 28},
      {KIT_HT_MENU, FALSE, FALSE, 13},
      {KIT_HT_MENU, TRUE, TRUE, 13},
      {0, FALSE, FALSE, -1},
      {10, TRUE, FALSE, -1},
      {26, FALSE, TRUE, -1},
  };
  for (const Case& c : cases) {
    CKitCaptionButton button(c.nHit);
    // Both button classes go through the same table, so a glyph changed for one has to change for
    // the other.
    CKitCaptionMenuButton menuButton(c.nHit);
    EXPECT_EQ(button.GetIconID(c.bHorz, c.bMaximized), c.nGlyph) << "hit " << c.nHit;
    EXPECT_EQ(menuButton.GetIconID(c.bHorz, c.bMaximized), c.nGlyph) << "hit " << c.nHit;
  }
}

TEST(CaptionButtonTest, HiddenButtonHasNoRoomAndDrawsNothing) {
  CKitCaptionButton button(KIT_HT_CLOSE);
  button.Move(CPoint(7, 5));
  EXPECT_EQ(button.GetRect(), CRect(CPoint(7, 5), GetCaptionButtonSize()));
  // Hiding keeps the position and collapses the size: the rectangle becomes 7, 5, 7, 5, with no
  // width or height.
  button.Move(CPoint(7, 5), TRUE);
  EXPECT_EQ(button.GetRect(), CRect(7, 5, 7, 5));
  uitest::KitCanvas canvas(60, 40, kBack);
  for (BOOL bActive : {FALSE, TRUE}) {
    button.OnDraw(&canvas.dc, bActive, TRUE, FALSE, FALSE);
  }
  // The menu button draws on the same canvas, so the single check at the end covers its drawing
  // and both drawings of the plain button.
  CKitCaptionMenuButton menuButton;
  menuButton.Move(CPoint(20, 5), TRUE);
  menuButton.OnDraw(&canvas.dc, TRUE, TRUE, FALSE, FALSE);
  EXPECT_TRUE(canvas.AllBack());
}

// A disabled button draws its grey glyph where an unpressed one stands, without the pressed
// frame, whatever the mouse does to it; a pushed enabled button is drawn otherwise.
TEST(CaptionButtonTest, DisabledPushedButtonDrawsUnpressed) {
  // Builds a new button for each drawing and sets its state fields directly, so no mouse handling
  // is involved and nothing carries over from one canvas to the next. The position is the same
  // each time, which lets the canvases be compared pixel by pixel.
  auto draw = [](BOOL bPushed, BOOL bEnabled, BOOL bDisabledByOwner, uitest::KitCanvas& canvas) {
    CKitCaptionButton button(KIT_HT_CLOSE);
    button.Move(CPoint(4, 4));
    button.m_bPushed = bPushed;
    button.m_bFocused = bPushed;
    button.m_bEnabled = bEnabled;
    button.OnDraw(&canvas.dc, TRUE, FALSE, FALSE, bDisabledByOwner);
  };
  uitest::KitCanvas still(40, 40, kBack), pushedDisabled(40, 40, kBack), pushedOwnerDisabled(40, 40, kBack),
      pushed(40, 40, kBack);
  draw(FALSE, FALSE, FALSE, still);
  draw(TRUE, FALSE, FALSE, pushedDisabled);
  // Here the button itself is enabled and only the owner's flag passed to OnDraw disables it; the
  // result must be the same as with m_bEnabled off.
  draw(TRUE, TRUE, TRUE, pushedOwnerDisabled);
  draw(TRUE, TRUE, FALSE, pushed);
  // Without this check a button that drew nothing at all would pass the equality test below.
  ASSERT_FALSE(still.AllBack());
  int nDifferent = 0, nDifferentPushed = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      nDifferent += still.At(x, y) != pushedDisabled.At(x, y) || still.At(x, y) != pushedOwnerDisabled.At(x, y);
      // The counterpart to the equality count: an enabled pushed button must differ in at least
      // one pixel, which proves that the comparison can see the pressed look.
      nDifferentPushed += still.At(x, y) != pushed.At(x, y);
    }
  }
  EXPECT_EQ(nDifferent, 0);
  EXPECT_GT(nDifferentPushed, 0);
}

// The owner of the drop-down button: it notes whether the button was drawn pushed at each
// caption repaint.
class Owner : public CWnd {
 public:
  // Null while no button is under test, as during window creation; WindowProc then records
  // nothing.
  CKitCaptionMenuButton* pButton = nullptr;
  std::vector<BOOL> paintedPushed;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The state is noted before the base class handles the message, so each entry is the value the
    // button had when the repaint arrived.
    if (message == WM_NCPAINT && pButton != nullptr) paintedPushed.push_back(pButton->m_bPushed);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(CaptionButtonTest, ShowMenuKeepsTheChosenCommandAndRedrawsUnpressed) {
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                             CRect(100, 100, 400, 300), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 0x9001, "&Dock");
  menu.AppendMenu(MF_STRING, 0x9002, "&Float");
  struct Case {
    const char* what;
    std::vector<UINT> keys;
    int nResult;
  };
  // The first VK_DOWN selects the first item and the second moves on to 0x9002, which VK_RETURN
  // then chooses.
  const Case cases[] = {
      {"the second item chosen", {VK_DOWN, VK_DOWN, VK_RETURN}, 0x9002},
      {"dismissed", {VK_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    CKitCaptionMenuButton button;
    button.Move(CPoint(200, 4));
    // A value that neither case expects, so the dismissed menu has to store 0 and cannot pass by
    // leaving the field alone.
    button.m_nMenuResult = 77;
    owner.pButton = &button;
    owner.paintedPushed.clear();
    // The keys must be arranged before ShowMenu, because the test reads the result as soon as that
    // call returns and has no other point at which to feed the menu.
    HeadlessOnIdle([&](int) {
      for (UINT k : c.keys) HeadlessKeyPress(k);
    });
    button.ShowMenu(menu.GetSafeHmenu(), &owner);
    EXPECT_EQ(button.m_nMenuResult, c.nResult) << c.what;
    EXPECT_FALSE(button.m_bPushed) << c.what;
    EXPECT_FALSE(button.m_bMenuIsActive) << c.what;
    // Has to be an ASSERT, since front() and back() are undefined on an empty vector. Two repaints
    // are the least that can show the button going down and coming up again.
    ASSERT_GE(owner.paintedPushed.size(), 2u) << c.what;
    EXPECT_TRUE(owner.paintedPushed.front()) << c.what;
    EXPECT_FALSE(owner.paintedPushed.back()) << c.what;
  }
  // The button of the last case is already gone, so the pointer is cleared before destroying the
  // window can send further messages through WindowProc.
  owner.pButton = nullptr;
  owner.DestroyWindow();
}

}  // namespace

}  // namespace kitcaptionbutton_test
