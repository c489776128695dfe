// Key tips: Alt and F10 move the focus between the frame and the ribbon bar, Alt held shows the
// top level's tips, a tab's key shows its category's tips, two-letter keys narrow the tips to
// those starting with the first letter, tips stay on the work area, small buttons in three rows
// get their tips on the panel's top edge, centre and caption line, and an item in a popup
// answers to its label's mnemonic.
#include <gtest/gtest.h>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonkeytip.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/ribbon/kitribbontab.h"

namespace kitribbonkeytip_test {

using namespace ribbontest;

class KeyTipTest : public RibbonTest {
 protected:
  void SetUp() override {
    RibbonTest::SetUp();
    category->SetName("&Home");
    second = bar.AddCategory("I&nsert");
    panel = category->AddPanel("Edit");
    bar.RecalcLayout();
    frame->SetFocus();
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    bar.ExitKeyTipMode(FALSE);
    HeadlessReleaseAllKeys();
    RibbonTest::TearDown();
  }
  CKitRibbonButton* AddToPanel(UINT nID, const char* text, const char* keys, int nSmall = 0, int nLarge = -1) {
    auto* pButton = new CKitRibbonButton(nID, text, nSmall, nLarge);
    pButton->SetKeys(keys);
    panel->Add(pButton);
    return pButton;
  }
  // The frame or a window inside it other than the bar has the focus.
  bool FrameHasFocus() const {
    const HWND hFocus = ::GetFocus();
    return hFocus != bar.GetSafeHwnd() && (hFocus == frame->GetSafeHwnd() || ::IsChild(frame->GetSafeHwnd(), hFocus));
  }
  void Relayout() {
    category->CleanUpSizes();
    bar.RecalcLayout();
  }
  int VisibleTips() const {
    int n = 0;
    for (int i = 0; i < bar.GetKeyTipCount(); ++i) {
      CKitRibbonKeyTip* pTip = bar.GetKeyTip(i);
      if (pTip->GetSafeHwnd() != nullptr && pTip->IsWindowVisible()) ++n;
    }
    return n;
  }
  bool Posted(UINT nID) {
    for (const DemoRecord& r : Records())
      if (r.message == WM_COMMAND && LOWORD(r.wParam) == nID) return true;
    return false;
  }
  CKitRibbonCategory* second = nullptr;
  CKitRibbonPanel* panel = nullptr;
};

TEST_F(KeyTipTest, AltPressedAndReleasedMovesTheFocusToTheBarAndBack) {
  EXPECT_TRUE(bar.OnSysKeyDown(frame, VK_MENU, 0));
  EXPECT_TRUE(bar.OnSysKeyUp(frame, VK_MENU, 0));
  HeadlessRunUntilIdle();
  EXPECT_EQ(::GetFocus(), bar.GetSafeHwnd());
  EXPECT_EQ(bar.GetKeyTipLevel(), 0);
  // Both visible tabs show their tips.
  EXPECT_EQ(VisibleTips(), 2);

  EXPECT_TRUE(bar.OnSysKeyDown(frame, VK_MENU, 0));
  EXPECT_TRUE(bar.OnSysKeyUp(frame, VK_MENU, 0));
  HeadlessRunUntilIdle();
  EXPECT_TRUE(FrameHasFocus());
  EXPECT_EQ(bar.GetKeyTipLevel(), -1);
  EXPECT_EQ(bar.GetKeyTipCount(), 0);

  // F10 takes the focus too; with Shift held it is left to the frame.
  EXPECT_TRUE(bar.OnSysKeyDown(frame, VK_F10, 0));
  EXPECT_EQ(::GetFocus(), bar.GetSafeHwnd());
  EXPECT_TRUE(bar.OnSysKeyDown(frame, VK_F10, 0));
  EXPECT_TRUE(FrameHasFocus());
  HeadlessKeyDown(VK_SHIFT);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(bar.OnSysKeyDown(frame, VK_F10, 0));
  EXPECT_TRUE(FrameHasFocus());
  // Other keys pass; with key tips off Alt and F10 are swallowed without effect.
  EXPECT_FALSE(bar.OnSysKeyDown(frame, 'X', 0));
  bar.EnableKeyTips(FALSE);
  EXPECT_TRUE(bar.OnSysKeyDown(frame, VK_MENU, 0));
  EXPECT_FALSE(bar.OnSysKeyDown(frame, 'X', 0));
  bar.EnableKeyTips(TRUE);
}

TEST_F(KeyTipTest, TheFramePassesAltToItsVisibleRibbonBar) {
  MSG msg{frame->GetSafeHwnd(), WM_SYSKEYDOWN, VK_MENU, 0, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  msg.message = WM_SYSKEYUP;
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  HeadlessRunUntilIdle();
  EXPECT_EQ(::GetFocus(), bar.GetSafeHwnd());
  // A hidden bar is not asked.
  bar.ExitKeyTipMode(TRUE);
  bar.ShowWindow(SW_HIDE);
  msg.message = WM_SYSKEYDOWN;
  frame->PreTranslateMessage(&msg);
  msg.message = WM_SYSKEYUP;
  frame->PreTranslateMessage(&msg);
  HeadlessRunUntilIdle();
  EXPECT_NE(::GetFocus(), bar.GetSafeHwnd());
}

TEST_F(KeyTipTest, AltHeldShowsTheTopLevelTipsAfter200Milliseconds) {
  HeadlessKeyDown(VK_MENU);
  EXPECT_TRUE(bar.OnSysKeyDown(frame, VK_MENU, 0));
  HeadlessAdvanceAndRun(150);
  EXPECT_EQ(bar.GetKeyTipLevel(), -1);
  HeadlessAdvanceAndRun(100);
  EXPECT_EQ(bar.GetKeyTipLevel(), 0);
  EXPECT_EQ(VisibleTips(), 2);
  HeadlessKeyUp(VK_MENU);
}

TEST_F(KeyTipTest, ATabsKeyShowsItsCategorysTipsAndTwoLetterKeysNarrow) {
  AddToPanel(47700, "Alpha", "FA");
  AddToPanel(47701, "Beta", "FB");
  AddToPanel(47702, "Gamma", "G");
  Relayout();
  ASSERT_TRUE(bar.ShowKeyTips(nullptr, TRUE));
  EXPECT_TRUE(bar.ProcessKeyTipKey('N'));
  EXPECT_EQ(bar.GetActiveCategory(), second);
  EXPECT_EQ(bar.GetKeyTipObject(), second);
  // Another tab's key means nothing at a category's level.
  EXPECT_FALSE(bar.ProcessKeyTipKey('H'));
  ASSERT_TRUE(bar.ShowKeyTips(nullptr, TRUE));
  ASSERT_TRUE(bar.ProcessKeyTipKey('H'));
  EXPECT_EQ(bar.GetKeyTipLevel(), 1);
  EXPECT_EQ(bar.GetKeyTipObject(), category);
  EXPECT_EQ(VisibleTips(), 3);

  EXPECT_TRUE(bar.ProcessKeyTipKey('F'));
  EXPECT_EQ(bar.GetPendingKeyTipChar(), (UINT)'F');
  EXPECT_EQ(VisibleTips(), 2);
  EXPECT_FALSE(bar.ProcessKeyTipKey('Q'));
  EXPECT_TRUE(bar.ProcessKeyTipKey('B'));
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Posted(47701));
  EXPECT_FALSE(Posted(47700));
  EXPECT_EQ(bar.GetKeyTipLevel(), -1);
  EXPECT_EQ(bar.GetKeyTipCount(), 0);
  EXPECT_TRUE(FrameHasFocus());
}

TEST_F(KeyTipTest, TipsAreKeptOnTheWorkArea) {
  struct Case {
    CRect in, out;
  } cases[] = {
      {CRect(1010, 100, 1030, 116), CRect(1004, 100, 1024, 116)},
      {CRect(-6, 100, 14, 116), CRect(0, 100, 20, 116)},
      {CRect(100, 760, 120, 776), CRect(100, 752, 120, 768)},
      {CRect(100, -3, 120, 13), CRect(100, 0, 120, 16)},
      {CRect(100, 100, 120, 116), CRect(100, 100, 120, 116)},
  };
  for (const Case& c : cases) {
    CRect rect = c.in;
    CKitRibbonKeyTip::KeepOnWorkArea(rect);
    EXPECT_EQ(rect, c.out);
  }
  // A tip of an item at the bar's right edge with the frame near the screen's edge.
  frame->SetWindowPos(nullptr, 1000, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  auto* pButton = Add(new CKitRibbonButton(47710, "Edge", 0), CPoint(830, 4));
  pButton->SetKeys("E");
  CKitRibbonKeyTip tip(pButton);
  ASSERT_TRUE(tip.Show());
  EXPECT_LE(tip.GetScreenRect().right, 1024);
  EXPECT_EQ(tip.GetScreenRect().Width(), tip.GetScreenRect().Width());
  EXPECT_TRUE(tip.GetExStyle() & WS_EX_TOPMOST);
  EXPECT_EQ(tip.GetParent(), nullptr);
}

TEST_F(KeyTipTest, ThreeRowsOfSmallButtonsGetTheirTipsOnTopEdgeCentreAndCaptionLine) {
  // A large button makes the panel tall enough for three rows beside it.
  AddToPanel(47719, "Tall", "T", 0, 0);
  CKitRibbonButton* rows[3] = {AddToPanel(47720, "One", "1"), AddToPanel(47721, "Two", "2"),
                               AddToPanel(47722, "Three", "3")};
  Relayout();
  CClientDC dc(&bar);
  CFont* pOld = dc.SelectObject(CKitRibbonKeyTip::GetKeyTipFont());
  const CSize size = rows[0]->GetKeyTipSize(&dc);
  ASSERT_NE(size, CSize(0, 0));
  ASSERT_LT(rows[0]->m_rect.bottom, rows[1]->m_rect.bottom)
      << rows[0]->m_rect.left << "," << rows[0]->m_rect.top << " " << rows[1]->m_rect.left << "," << rows[1]->m_rect.top
      << " panel " << panel->GetRect().Height();
  ASSERT_LT(rows[1]->m_rect.bottom, rows[2]->m_rect.bottom);
  const int nPanelLine = panel->GetRect().bottom - panel->GetCaptionRect().Height();
  const int expected[3] = {rows[0]->m_rect.top - size.cy / 2, rows[1]->m_rect.CenterPoint().y - size.cy / 2,
                           nPanelLine - size.cy / 2};
  for (int i = 0; i < 3; ++i) {
    const CRect rect = rows[i]->GetKeyTipRect(&dc, FALSE);
    EXPECT_EQ(rect.top, expected[i]) << i;
    EXPECT_EQ(rect.left, rows[i]->m_rect.left + 10) << i;
    EXPECT_EQ(rect.Size(), size) << i;
  }
  // A large button's tip is centred under it on the panel line.
  CKitRibbonButton* pLarge = AddToPanel(47723, "Large", "L", 0, 0);
  Relayout();
  const CRect rectLarge = pLarge->GetKeyTipRect(&dc, FALSE);
  EXPECT_EQ(rectLarge.left, pLarge->m_rect.CenterPoint().x - size.cx / 2);
  dc.SelectObject(pOld);
}

TEST_F(KeyTipTest, AnItemInAPopupAnswersToItsLabelsMnemonic) {
  CKitRibbonPanelMenuBar menuBar;
  CClientDC dc(&bar);
  CFont* pOld = dc.SelectObject(CKitRibbonKeyTip::GetKeyTipFont());
  struct Case {
    const char* text;
    const char* keys;
    const char* expected;
  } cases[] = {
      {"&Paste", "", "P"},     {"Sa&ve", "X", "v"},      {"Two&&Three", "", ""},
      {"Trailing&", "", ""},   {"&Copy", "CC", "CC"},   {"Plain", "", ""},
  };
  for (const Case& c : cases) {
    CKitRibbonButton button(47730, c.text);
    button.SetKeys(c.keys);
    button.SetParentMenuBar(&menuBar);
    const CSize size = button.GetKeyTipSize(&dc);
    EXPECT_STREQ((LPCSTR)button.GetKeys(), c.expected) << c.text;
    EXPECT_EQ(size == CSize(0, 0), c.expected[0] == 0) << c.text;
  }
  // On the ribbon the label's mnemonic is not a key.
  CKitRibbonButton onRibbon(47731, "&Paste");
  EXPECT_EQ(onRibbon.GetKeyTipSize(&dc), CSize(0, 0));
  dc.SelectObject(pOld);
}

// Escape goes back one level at a time: a pending first letter, the collapsed panel's popup
// (which closes), the category, the top level, and then out of key-tip mode.
TEST_F(KeyTipTest, EscapeGoesBackThroughTheLevels) {
  CKitRibbonPanel* pClip = category->AddPanel("Clip\nZC");
  for (int i = 0; i < 5; ++i) {
    auto* pButton = new CKitRibbonButton(47720 + i, "Paste", i % 4, i % 4);
    pButton->SetKeys(i == 0 ? "P" : i == 1 ? "XA" : "XB");
    pClip->Add(pButton);
  }
  bar.SetWindowPos(nullptr, 0, 0, 60, 160, SWP_NOMOVE | SWP_NOZORDER);
  Relayout();
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pClip->IsCollapsed());
  // Keys go where a program's message loop sends them: through the pre-translation of the
  // window with the focus and its parents, then to that window.
  auto key = [](UINT vk) {
    const HWND hFocus = ::GetFocus();
    MSG msg{hFocus, WM_KEYDOWN, vk, 0, 0, {0, 0}};
    bool bTranslated = false;
    for (HWND h = hFocus; h != nullptr && !bTranslated; h = ::GetParent(h))
      if (CWnd* pWnd = CWnd::FromHandlePermanent(h)) bTranslated = pWnd->PreTranslateMessage(&msg) != FALSE;
    if (!bTranslated && hFocus != nullptr) ::SendMessage(hFocus, WM_KEYDOWN, vk, 0);
    HeadlessRunUntilIdle();
  };
  ASSERT_TRUE(bar.ShowKeyTips(nullptr, TRUE));
  key('H');
  ASSERT_EQ(bar.GetKeyTipObject(), category);
  key('Z');
  key('C');
  auto* pPopup = dynamic_cast<CKitRibbonPanelMenu*>(pClip->GetDefaultButton().GetPopupMenu());
  ASSERT_NE(pPopup, nullptr);
  const HWND hPopup = pPopup->GetSafeHwnd();
  ASSERT_EQ(bar.GetKeyTipObject(), pPopup->GetPanelMenuBar().GetPanel());

  key('X');
  EXPECT_EQ(bar.GetPendingKeyTipChar(), (UINT)'X');
  key(VK_ESCAPE);
  EXPECT_EQ(bar.GetPendingKeyTipChar(), 0u);
  EXPECT_TRUE(::IsWindow(hPopup)) << "a pending letter is dropped first";
  EXPECT_EQ(VisibleTips(), 5);

  key(VK_ESCAPE);
  EXPECT_FALSE(::IsWindow(hPopup));
  EXPECT_EQ(bar.GetKeyTipLevel(), 1);
  EXPECT_EQ(bar.GetKeyTipObject(), category);
  EXPECT_EQ(::GetFocus(), bar.GetSafeHwnd());
  key(VK_ESCAPE);
  EXPECT_EQ(bar.GetKeyTipLevel(), 0);
  EXPECT_EQ(VisibleTips(), 2);
  key(VK_ESCAPE);
  EXPECT_EQ(bar.GetKeyTipLevel(), -1);
  EXPECT_EQ(bar.GetKeyTipCount(), 0);
  EXPECT_TRUE(FrameHasFocus());
  for (const DemoRecord& r : Records()) EXPECT_NE(r.message, (UINT)WM_COMMAND) << "not even a cancel command";
}

// A button that notes, when clicked, whether the key tips were still up and who had the focus
// (the copy shown in a popup goes with the popup: the notes are kept by the class).
class NotingButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(NotingButton)

 public:
  NotingButton() = default;
  NotingButton(UINT nID, LPCSTR lpszText) : CKitRibbonButton(nID, lpszText) {}
  static inline int nClicks = 0;
  static inline int nLevelAtClick = -2;
  static inline HWND hFocusAtClick = nullptr;
  void OnClick(CPoint point) override {
    ++nClicks;
    if (CKitRibbonBar* pBar = GetTopLevelRibbonBar()) nLevelAtClick = pBar->GetKeyTipLevel();
    hFocusAtClick = ::GetFocus();
    CKitRibbonButton::OnClick(point);
  }
};
IMPLEMENT_DYNCREATE(NotingButton, CKitRibbonButton)

// Keys go where a program's message loop sends them: through the pre-translation of the window
// with the focus and its parents, then to that window.
void PressKey(UINT vk) {
  const HWND hFocus = ::GetFocus();
  MSG msg{hFocus, WM_KEYDOWN, vk, 0, 0, {0, 0}};
  bool bTranslated = false;
  for (HWND h = hFocus; h != nullptr && !bTranslated; h = ::GetParent(h))
    if (CWnd* pWnd = CWnd::FromHandlePermanent(h)) bTranslated = pWnd->PreTranslateMessage(&msg) != FALSE;
  if (!bTranslated && hFocus != nullptr) ::SendMessage(hFocus, WM_KEYDOWN, vk, 0);
  HeadlessRunUntilIdle();
}

// In a popup opened from another popup, Left goes back to the other popup's key tips; Enter or
// Space on a row ends key-tip mode, the frame taking the focus back, before the row is clicked.
TEST_F(KeyTipTest, LeftInASubPopupGoesBackALevelAndEnterOrSpaceEndKeyTipsBeforeTheClick) {
  struct Case {
    const char* name;
    UINT vk;
  };
  for (const Case& c : {Case{"left", VK_LEFT}, Case{"enter", VK_RETURN}, Case{"space", VK_SPACE}}) {
    SCOPED_TRACE(c.name);
    auto* pMenu = AddToPanel(47750, "Menu", "M");
    auto* pOpen = new CKitRibbonButton(47751, "&Open");
    auto* pFirst = new NotingButton(47752, "&First");
    pOpen->AddSubItem(pFirst);
    pOpen->AddSubItem(new CKitRibbonButton(47753, "&Second"));
    pMenu->AddSubItem(pOpen);
    pMenu->AddSubItem(new CKitRibbonButton(47754, "&Print"));
    Relayout();
    HeadlessRunUntilIdle();
    Records().clear();

    ASSERT_TRUE(bar.ShowKeyTips(nullptr, TRUE));
    PressKey('H');
    PressKey('M');
    auto* pOuter = dynamic_cast<CKitRibbonPanelMenu*>(pMenu->GetPopupMenu());
    ASSERT_NE(pOuter, nullptr);
    CKitRibbonPanel* pOuterPanel = pOuter->GetPanelMenuBar().GetPanel();
    ASSERT_EQ(bar.GetKeyTipObject(), pOuterPanel);
    PressKey('O');
    auto* pInner = dynamic_cast<CKitRibbonPanelMenu*>(pOuterPanel->GetElement(0)->GetPopupMenu());
    ASSERT_NE(pInner, nullptr);
    const HWND hInner = pInner->GetSafeHwnd();
    ASSERT_EQ(bar.GetKeyTipObject(), pInner->GetPanelMenuBar().GetPanel());

    if (c.vk == VK_LEFT) {
      PressKey(VK_LEFT);
      EXPECT_FALSE(::IsWindow(hInner));
      EXPECT_TRUE(::IsWindow(pOuter->GetSafeHwnd()));
      EXPECT_EQ(bar.GetKeyTipLevel(), 1);
      EXPECT_EQ(bar.GetKeyTipObject(), pOuterPanel) << "the outer popup's tips again";
      EXPECT_GT(VisibleTips(), 0);
      pOuter->SendMessage(WM_CLOSE);
    } else {
      PressKey(VK_DOWN);
      ASSERT_NE(dynamic_cast<NotingButton*>(pInner->GetPanelMenuBar().GetPanel()->GetHighlighted()), nullptr);
      NotingButton::nClicks = 0;
      NotingButton::nLevelAtClick = -2;
      NotingButton::hFocusAtClick = nullptr;
      PressKey(c.vk);
      EXPECT_EQ(NotingButton::nClicks, 1);
      EXPECT_EQ(NotingButton::nLevelAtClick, -1) << "key-tip mode ended before the click";
      const HWND hFocus = NotingButton::hFocusAtClick;
      EXPECT_TRUE(hFocus != bar.GetSafeHwnd() &&
                  (hFocus == frame->GetSafeHwnd() || ::IsChild(frame->GetSafeHwnd(), hFocus)))
          << "the frame had the focus back";
      EXPECT_EQ(bar.GetKeyTipLevel(), -1);
      EXPECT_EQ(bar.GetKeyTipCount(), 0);
      EXPECT_TRUE(Posted(47752));
    }
    HeadlessRunUntilIdle();
    bar.ExitKeyTipMode(FALSE);
    panel->RemoveAll();
    frame->SetFocus();
    HeadlessRunUntilIdle();
  }
}

}  // namespace kitribbonkeytip_test
