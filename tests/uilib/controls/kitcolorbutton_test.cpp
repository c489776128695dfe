// The dialog colour button: what its box shows (the colour, the automatic swatch beside its
// label, the empty box of a disabled button or of an automatic colour that is no colour), the
// popup it toggles through the popup hook, and the colours a popup is given.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/controls/kitcolorbutton.h"

namespace kitcolorbutton_test {
namespace {

class CRecordingParent : public CWnd {
 public:
  std::vector<std::pair<UINT, UINT>> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
};

// What the popup hook was asked for, and the popup it made.
struct PopupLog {
  int made = 0;
  int closed = 0;
  COLORREF colorAtOpen = 0;
  int colorsAtOpen = 0;
  CRect rect;
};
PopupLog g_log;

class CFakePopup : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) ++g_log.closed;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override { delete this; }
};

CWnd* MakeFakePopup(CKitColorButton* pButton, const CRect& rectScreen) {
  ++g_log.made;
  g_log.colorAtOpen = pButton->GetColor();
  g_log.colorsAtOpen = (int)pButton->GetColors().GetSize();
  g_log.rect = rectScreen;
  auto* pPopup = new CFakePopup;
  pPopup->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, rectScreen.left, rectScreen.bottom, 100, 80,
                   nullptr, nullptr);
  return pPopup;
}

class KitColorButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    g_log = PopupLog{};
    CKitButton::SetThemeFlag(FALSE);
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "颜色",
                                WS_POPUP | WS_VISIBLE, 50, 50, 400, 200, nullptr, nullptr));
  }
  void TearDown() override {
    CKitColorButton::m_pfnCreatePopup = nullptr;
    ::ReleaseCapture();
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(1000);
  }
  void Make(CKitColorButton& button, DWORD extra = 0) {
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | extra, CRect(10, 10, 170, 34), &parent, 1047));
  }
  static COLORREF Pixel(CWnd& w, int x, int y) { return HeadlessWindowPixel(w.m_hWnd, x, y); }
  static void Redraw(CWnd& w) { w.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
  CRecordingParent parent;
};

TEST_F(KitColorButtonTest, WhatTheBoxShows) {
  // The button is 160 x 24: a 2-pixel border, the arrow part 17 wide at the right end, the box
  // deflated by 4 inside; with an automatic label the box is a square of the height at the left.
  const COLORREF face = g_KitGlobalData.colorBtnFace;
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 160, 0);
  struct Case {
    const char* name;
    COLORREF color;
    const char* autoText;
    COLORREF autoColor;
    bool disabled;
    COLORREF atSwatch;  // at (12, 12): inside the box either way
    COLORREF atMiddle;  // at (70, 12): the box, or the label's space beside a swatch
  };
  const Case cases[] = {
      {"colour", green, nullptr, red, false, green, green},
      {"automatic without label", (COLORREF)-1, nullptr, red, false, red, red},
      {"automatic with label", (COLORREF)-1, "自动", red, false, red, face},
      {"automatic colour that is none", (COLORREF)-1, nullptr, (COLORREF)-1, false, face, face},
      {"disabled", green, nullptr, red, true, face, face},
  };
  for (const Case& c : cases) {
    CKitColorButton button;
    Make(button, c.disabled ? WS_DISABLED : 0);
    button.EnableAutomaticButton(c.autoText, c.autoColor);
    button.SetColor(c.color);
    Redraw(button);
    EXPECT_EQ(Pixel(button, 12, 12), c.atSwatch) << c.name;
    EXPECT_EQ(Pixel(button, 70, 12), c.atMiddle) << c.name;
    // The arrow: black glyph pixels when enabled, none when disabled.
    bool black = false;
    for (int x = 143; x < 158; ++x)
      for (int y = 4; y < 20; ++y) black |= Pixel(button, x, y) == RGB(0, 0, 0);
    EXPECT_EQ(black, !c.disabled) << c.name;
    if (c.autoText != nullptr) {
      // The label is drawn between the swatch and the arrow part.
      bool text = false;
      for (int x = 30; x < 140; ++x)
        for (int y = 6; y < 18; ++y) text |= Pixel(button, x, y) == g_KitGlobalData.colorBtnText;
      EXPECT_TRUE(text) << c.name;
    }
    button.DestroyWindow();
  }
}

TEST_F(KitColorButtonTest, ClickTogglesThePopup) {
  CKitColorButton::m_pfnCreatePopup = MakeFakePopup;
  CKitColorButton button;
  Make(button);
  button.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(button.GetColors().GetSize(), 0);
  CPoint pt(40, 12);
  button.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(g_log.made, 1);
  // A button whose colours were never set opens with the 20 stock colours.
  EXPECT_EQ(g_log.colorsAtOpen, 20);
  CRect rect;
  button.GetWindowRect(rect);
  EXPECT_EQ(g_log.rect, rect);
  ASSERT_NE(button.GetPopup(), nullptr);
  EXPECT_EQ(::GetCapture(), nullptr);
  HeadlessAdvanceClock(1000);

  // A second click closes it: no new popup, no change, no notification.
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(g_log.made, 1);
  EXPECT_EQ(g_log.closed, 1);
  EXPECT_EQ(button.GetPopup(), nullptr);
  EXPECT_EQ(button.GetColor(), RGB(1, 2, 3));
  EXPECT_TRUE(parent.commands.empty());

  // Space opens it again; the popup's choice comes back with BN_CLICKED.
  button.SetFocus();
  HeadlessKeyPress(VK_SPACE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(g_log.made, 2);
  button.ApplyChosenColor(RGB(9, 9, 9));
  EXPECT_EQ(button.GetColor(), RGB(9, 9, 9));
  ASSERT_EQ(parent.commands.size(), 1u);
  EXPECT_EQ(parent.commands[0], std::make_pair(1047u, (UINT)BN_CLICKED));
  button.GetPopup()->DestroyWindow();
  button.OnPopupDestroyed();
}

TEST_F(KitColorButtonTest, PaletteGivesTheColours) {
  CKitColorButton button;
  Make(button);
  std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 3;
  lp->palPalEntry[0] = PALETTEENTRY{255, 0, 0, 0};
  lp->palPalEntry[1] = PALETTEENTRY{0, 128, 0, 0};
  lp->palPalEntry[2] = PALETTEENTRY{0, 0, 64, 0};
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(lp));
  button.SetPalette(&palette);
  ASSERT_EQ(button.GetColors().GetSize(), 3);
  EXPECT_EQ(button.GetColors()[0], RGB(255, 0, 0));
  EXPECT_EQ(button.GetColors()[1], RGB(0, 128, 0));
  EXPECT_EQ(button.GetColors()[2], RGB(0, 0, 64));
  ASSERT_NE(button.GetPalette(), nullptr);
  EXPECT_EQ(button.GetPalette()->GetEntryCount(), 3);
  // A second palette replaces the colours.
  button.SetPalette(nullptr);
  EXPECT_EQ(button.GetColors().GetSize(), 20);
}

}  // namespace
}  // namespace kitcolorbutton_test
