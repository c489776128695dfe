// The floating frame of a tasks pane: its navigation buttons show with a second page at the
// next caption repaint, follow the history, keep still while the pages drop-down is open, and
// have their own tooltip texts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../frames/bar_fixture.h"
#include "platform/controls/commctrl.h"
#include "platform/win/headless.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/outlook/kittaskpaneminiframewnd.h"
#include "uilib/outlook/kittaskspane.h"

namespace kittaskpaneminiframewnd_test {

using namespace bartest;

namespace {

// While the pages drop-down would be open, the pointer moves over the frame's close button.
class Pane : public CKitTasksPane {
 public:
  BOOL closeHighlightedWhileOpen = TRUE;
  BOOL busyWhileOpen = FALSE;
  int dropDowns = 0;
  void PostNcDestroy() override {}
  void OnPressOtherButton(CKitCaptionMenuButton* pButton, CWnd* pWndOwner) override {
    ++dropDowns;
    auto* pFrame = dynamic_cast<CKitTaskPaneMiniFrameWnd*>(pWndOwner);
    if (pFrame == nullptr || pButton == nullptr) return;
    busyWhileOpen = pFrame->IsMenuBusy();
    CKitCaptionButton* pClose = pFrame->FindCaptionButton(KIT_HT_CLOSE);
    if (pClose == nullptr) return;
    CRect rect = pClose->GetRect();
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    rect.OffsetRect(rectWindow.TopLeft());
    pFrame->TrackCaptionButtons(rect.CenterPoint());
    closeHighlightedWhileOpen = pClose->m_bFocused;
  }
};

class TaskPaneMiniFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
    ASSERT_TRUE(pane.Create("Tasks", frame, CSize(200, 300), TRUE, 0xE991, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 500, 500), KIT_DM_UNKNOWN, true));
    HeadlessRunUntilIdle();
    pFrame = dynamic_cast<CKitTaskPaneMiniFrameWnd*>(pane.GetParentMiniFrame(TRUE));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetCaptionButtons(KIT_SCB_CLOSE);
  }
  void TearDown() override {
    if (pane.GetSafeHwnd() != nullptr) pane.DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  std::vector<bool> NavHidden() {
    pFrame->SendMessage(WM_NCPAINT, 1, 0);
    std::vector<bool> v;
    for (UINT nHit : {KIT_HT_SCROLL_LEFT, KIT_HT_SCROLL_RIGHT, KIT_HT_MENU}) {
      CKitCaptionButton* pButton = pFrame->FindCaptionButton(nHit);
      v.push_back(pButton == nullptr || pButton->m_bHidden);
    }
    return v;
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  Pane pane;
  CKitTaskPaneMiniFrameWnd* pFrame = nullptr;
};

}  // namespace

TEST_F(TaskPaneMiniFrameTest, ASecondPageShowsTheNavigationAtTheNextRepaint) {
  // The frame carries the close button and the three navigation buttons, Back and Forward first.
  EXPECT_EQ(pFrame->GetCaptionButtonFlags(), (DWORD)(KIT_SCB_CLOSE | 0x70));
  ASSERT_EQ(pFrame->GetCaptionButtons().GetCount(), 4);
  EXPECT_EQ(NavHidden(), (std::vector<bool>{true, true, true}));

  pane.AddPage("Second");
  EXPECT_EQ(NavHidden(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(pFrame->FindCaptionButton(KIT_HT_SCROLL_LEFT)->m_bEnabled);
  pane.SetActivePage(1);
  NavHidden();
  EXPECT_TRUE(pFrame->FindCaptionButton(KIT_HT_SCROLL_LEFT)->m_bEnabled);
  EXPECT_FALSE(pFrame->FindCaptionButton(KIT_HT_SCROLL_RIGHT)->m_bEnabled);
  EXPECT_TRUE(pFrame->FindCaptionButton(KIT_HT_SCROLL_LEFT)->m_bLeftAlign);
  EXPECT_FALSE(pFrame->FindCaptionButton(KIT_HT_MENU)->m_bLeftAlign);

  // Back and Forward in the caption walk the history.
  pFrame->ShowCaptionMenu(KIT_HT_SCROLL_LEFT);
  EXPECT_EQ(pane.GetActivePage(), 0);
  pFrame->ShowCaptionMenu(KIT_HT_SCROLL_RIGHT);
  EXPECT_EQ(pane.GetActivePage(), 1);

  // The window text in the frame of its own stays the pane's (one page: the page name).
  // With the navigation toolbar the caption has none of them.
  pane.EnableNavigationToolbar(TRUE);
  EXPECT_EQ(NavHidden(), (std::vector<bool>{true, true, true}));
}

TEST_F(TaskPaneMiniFrameTest, WhileThePagesDropDownIsOpenNoOtherButtonHighlights) {
  pane.AddPage("Second");
  NavHidden();
  pFrame->ShowCaptionMenu(KIT_HT_MENU);
  EXPECT_EQ(pane.dropDowns, 1);
  EXPECT_TRUE(pane.busyWhileOpen);
  EXPECT_FALSE(pane.closeHighlightedWhileOpen);
  EXPECT_FALSE(pFrame->IsMenuBusy());
}

TEST_F(TaskPaneMiniFrameTest, TheFrameAndThePaneNameTheDropDownDifferently) {
  EXPECT_STREQ(CKitTaskPaneMiniFrameWnd::GetNavigationTipText(KIT_HT_MENU), "Other Tasks Pane");
  EXPECT_STREQ(CKitTasksPane::GetNavigationTipText(6), "Other Task Panes");
  EXPECT_STREQ(CKitTaskPaneMiniFrameWnd::GetNavigationTipText(KIT_HT_SCROLL_LEFT), "Back");
  EXPECT_STREQ(CKitTaskPaneMiniFrameWnd::GetNavigationTipText(KIT_HT_SCROLL_RIGHT), "Forward");
  // Through the frame's tooltip: the tool id is the button's place in the caption list.
  if (pFrame->GetToolTip() == nullptr) GTEST_SKIP() << "no tooltip control";
  int nPlace = 1;
  for (POSITION pos = pFrame->GetCaptionButtons().GetHeadPosition(); pos != nullptr; ++nPlace)
    if (static_cast<CKitCaptionButton*>(pFrame->GetCaptionButtons().GetNext(pos))->GetHitCode() == KIT_HT_MENU) break;
  NMTTDISPINFOA info{};
  info.hdr.hwndFrom = pFrame->GetToolTip()->GetSafeHwnd();
  info.hdr.idFrom = (UINT_PTR)nPlace;
  info.hdr.code = TTN_NEEDTEXTA;
  pFrame->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_STREQ(info.lpszText, "Other Tasks Pane");
}

}  // namespace kittaskpaneminiframewnd_test

namespace kittaskpaneminiframewnd_test {

TEST_F(TaskPaneMiniFrameTest, NavigationButtonsShownLaterTakePlacesOfTheirOwnInTheCaption) {
  // Hidden while there was one page; a second page shows them at the next repaint.
  NavHidden();
  pane.AddPage("Second");
  ASSERT_EQ(NavHidden(), (std::vector<bool>{false, false, false}));
  CRect rectCaption;
  pFrame->GetCaptionRect(rectCaption);
  std::vector<CRect> rects;
  for (UINT nHit : {KIT_HT_SCROLL_LEFT, KIT_HT_SCROLL_RIGHT, KIT_HT_MENU, KIT_HT_CLOSE}) {
    CKitCaptionButton* pButton = pFrame->FindCaptionButton(nHit);
    ASSERT_NE(pButton, nullptr) << nHit;
    const CRect rect = pButton->GetRect();
    EXPECT_TRUE(rect.left >= rectCaption.left && rect.right <= rectCaption.right) << nHit << " inside the caption";
    CRect rectIn;
    for (const CRect& other : rects) EXPECT_FALSE(rectIn.IntersectRect(&rect, &other)) << nHit << " apart";
    rects.push_back(rect);
  }
  // Back and Forward at the caption's left end, in that order; Close at its right end with the
  // drop-down beside it.
  EXPECT_EQ(rects[0].left, rectCaption.left);
  EXPECT_LE(rects[0].right, rects[1].left);
  EXPECT_LE(rects[2].right, rects[3].left);
  EXPECT_EQ(rects[3].right, rectCaption.right);
}

}  // namespace kittaskpaneminiframewnd_test
