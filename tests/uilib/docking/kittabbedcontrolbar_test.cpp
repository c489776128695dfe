// The tabbed pane: a pane attached onto a docked one makes a tabbed pane in the target's place
// (target first), the close command for its active tab (and the frame's refusal), the drop
// target's tab strip, a lone tab that may not float, the last tab of a pane hiding a lone tab
// standing in its place, and the look's tab borders re-applied to every tabbed pane when the
// look changes.
#include "uilib/docking/kittabbedcontrolbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/docking/container_fixture.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitslider.h"

namespace kittabbedcontrolbar_test {

using containertest::ContainerTest;
using containertest::SmallPane;

class CloseAskingFrame : public bartest::DockingFrame {
 public:
  LRESULT answer = 0;
  std::vector<LPARAM> asked;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitDockingControlBar::MsgPressCloseButton()) {
      asked.push_back(lParam);
      return answer;
    }
    return bartest::DockingFrame::WindowProc(message, wParam, lParam);
  }
};

class TabbedPaneTest : public ContainerTest {
 protected:
  void SetUp() override {
    delete frame;  // a frame without a window yet
    frame = askingFrame = new CloseAskingFrame;
    ContainerTest::SetUp();
  }
  SmallPane& NewCaptionPane(UINT nID, const char* title) {
    panes.push_back(std::make_unique<SmallPane>());
    SmallPane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, title, frame, CRect(0, 0, 200, 300), TRUE, nID, WS_CHILD | CBRS_LEFT, 0x20,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE | KIT_CBRS_RESIZE));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    return pane;
  }
  // "大纲" docked at the left; the other panes attached onto it one by one.
  CKitBaseTabbedBar* MakeGroup(int nTabs) {
    SmallPane& first = NewCaptionPane(0xE100, "大纲");
    if (!first.DockToFrameWindow(CBRS_ALIGN_LEFT)) return nullptr;
    CKitBaseTabbedBar* pTabbed = nullptr;
    for (int i = 1; i < nTabs; ++i) {
      SmallPane& pane = NewCaptionPane(0xE100 + (UINT)i, i == 1 ? "书签" : "属性");
      if (pane.AttachToTabWnd(&first, KIT_DM_MOUSE, TRUE, &pTabbed) != &pane) return nullptr;
    }
    HeadlessRunUntilIdle();
    return pTabbed;
  }
  // A fresh frame for the next case of a table.
  void Restart() {
    TearDown();
    panes.clear();
    frame = askingFrame = new CloseAskingFrame;
    ContainerTest::SetUp();
  }
  CloseAskingFrame* askingFrame = nullptr;
};

TEST_F(TabbedPaneTest, AttachingOntoADockedPaneMakesATabbedPaneInItsPlaceWithTheTargetFirst) {
  SmallPane& target = NewCaptionPane(0xE100, "大纲");
  ASSERT_TRUE(target.DockToFrameWindow(CBRS_ALIGN_LEFT));
  HeadlessRunUntilIdle();
  CKitSlider* pSlider = target.GetDefaultSlider();
  ASSERT_NE(pSlider, nullptr);
  const CRect rectTarget = Place(target);
  SmallPane& pane = NewCaptionPane(0xE101, "书签");
  CKitBaseTabbedBar* pTabbed = nullptr;
  EXPECT_EQ(pane.AttachToTabWnd(&target, KIT_DM_MOUSE, TRUE, &pTabbed), &pane);
  ASSERT_NE(pTabbed, nullptr);
  EXPECT_EQ(Place(*pTabbed), rectTarget);
  EXPECT_EQ(pTabbed->FindBarByTabNumber(0), &target);
  EXPECT_EQ(pTabbed->FindBarByTabNumber(1), &pane);
  EXPECT_EQ(pTabbed->GetDefaultSlider(), pSlider);
  EXPECT_TRUE(pSlider->GetContainerManager()->HasBar(pTabbed));
  EXPECT_FALSE(pSlider->GetContainerManager()->HasBar(&target));
  EXPECT_EQ(target.GetParentTabbedBar(), pTabbed);
  EXPECT_EQ(target.GetCaptionHeight(), 0);

  // A third pane dropped onto a tab joins the same tabbed pane.
  SmallPane& third = NewCaptionPane(0xE102, "属性");
  CKitBaseTabbedBar* pAgain = nullptr;
  EXPECT_EQ(third.AttachToTabWnd(&target, KIT_DM_MOUSE, TRUE, &pAgain), &third);
  EXPECT_EQ(pAgain, pTabbed);
  EXPECT_EQ(pTabbed->GetTabsNum(), 3);
}

TEST_F(TabbedPaneTest, CloseHidesTheActiveTabAndTheWholePaneOnlyForItsLastVisibleTab) {
  struct Case {
    const char* what;
    int nTabs;
    BOOL bHideOthers;
    LRESULT answer;
    BOOL bPaneShown;
    int nVisibleAfter;
  };
  const Case cases[] = {
      {"one of two visible", 2, FALSE, 0, TRUE, 1},
      {"the only visible one", 2, TRUE, 0, FALSE, 0},
      {"refused by the frame", 3, FALSE, 1, TRUE, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    CKitBaseTabbedBar* pTabbed = MakeGroup(c.nTabs);
    ASSERT_NE(pTabbed, nullptr);
    CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
    if (c.bHideOthers) {
      for (int i = 0; i < pTabs->GetTabsNum(); ++i)
        if (i != pTabs->GetActiveTabIndex()) pTabs->ShowTab(i, FALSE, TRUE, FALSE);
    }
    CWnd* pActive = pTabs->GetActiveWnd();
    askingFrame->answer = c.answer;
    pTabbed->ExecuteCloseCommand();
    HeadlessRunUntilIdle();
    ASSERT_EQ(askingFrame->asked.size(), 1u);
    EXPECT_EQ(askingFrame->asked[0], (LPARAM)pActive);
    EXPECT_EQ(pTabbed->IsWindowVisible() != FALSE, c.bPaneShown != FALSE);
    EXPECT_EQ(pTabs->GetVisibleTabsNum(), c.nVisibleAfter);
    EXPECT_EQ(pTabs->IsTabVisible(pTabs->GetTabFromHwnd(pActive->GetSafeHwnd())) != FALSE, c.answer != 0);
  }
}

TEST_F(TabbedPaneTest, TheDropTargetTabAreaIsTheStripOnItsSide) {
  for (const BOOL bTop : {FALSE, TRUE}) {
    SCOPED_TRACE(bTop ? "tabs on top" : "tabs at the bottom");
    Restart();
    CKitTabbedControlBar::m_bTabsAlwaysTop = bTop;
    CKitBaseTabbedBar* pTabbed = MakeGroup(2);
    CKitTabbedControlBar::m_bTabsAlwaysTop = FALSE;
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_EQ(pTabbed->IsTabLocationBottom() != FALSE, !bTop);
    CRect rectTop, rectBottom, rectClient;
    pTabbed->GetTabArea(rectTop, rectBottom);
    pTabbed->GetClientRect(&rectClient);
    pTabbed->ClientToScreen(&rectClient);
    const CRect& rectStrip = bTop ? rectTop : rectBottom;
    EXPECT_TRUE((bTop ? rectBottom : rectTop).IsRectEmpty());
    ASSERT_FALSE(rectStrip.IsRectEmpty());
    EXPECT_EQ(bTop ? rectStrip.top : rectStrip.bottom, bTop ? rectClient.top : rectClient.bottom);
    EXPECT_LT(rectStrip.Height(), rectClient.Height() / 2);
    // A pane dragged over the strip would join as a tab; over the middle beside nothing.
    EXPECT_EQ(pTabbed->GetDockTargetKind(rectStrip.CenterPoint(), 15), 3);
    EXPECT_EQ(pTabbed->GetDockTargetKind(rectClient.CenterPoint(), 15), 0);
  }
}

TEST_F(TabbedPaneTest, ALoneTabMayNotFloatAndAnEmptyPaneDetachesNothing) {
  CKitBaseTabbedBar* pTabbed = MakeGroup(2);
  ASSERT_NE(pTabbed, nullptr);
  CWnd* pSecond = pTabbed->FindBarByTabNumber(1);
  EXPECT_TRUE(pTabbed->FloatTab(pSecond, 1, KIT_DM_SHOW, FALSE));
  HeadlessRunUntilIdle();
  ASSERT_EQ(pTabbed->GetTabsNum(), 1);
  CWnd* pLast = pTabbed->FindBarByTabNumber(0);
  EXPECT_FALSE(pTabbed->FloatTab(pLast, 0, KIT_DM_SHOW, FALSE));
  EXPECT_EQ(pTabbed->GetTabsNum(), 1);

  // A tabbed pane made empty by hand has nothing to detach.
  auto* pEmpty = new CKitTabbedControlBar(TRUE);
  ASSERT_TRUE(pEmpty->CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 100, 100), frame, (UINT)-1, KIT_CBRS_FLOAT));
  EXPECT_FALSE(pEmpty->DetachControlBar(pLast, FALSE));
  pEmpty->DestroyWindow();
}

TEST_F(TabbedPaneTest, ALookChangeGivesEveryTabbedPaneTheLooksTabBorder) {
  CKitBaseTabbedBar* pTabbed = MakeGroup(2);
  ASSERT_NE(pTabbed, nullptr);
  SmallPane& other = NewCaptionPane(0xE110, "输出");
  ASSERT_TRUE(other.DockToFrameWindow(CBRS_ALIGN_RIGHT));
  SmallPane& joining = NewCaptionPane(0xE111, "搜索");
  CKitBaseTabbedBar* pSecond = nullptr;
  ASSERT_EQ(joining.AttachToTabWnd(&other, KIT_DM_MOUSE, TRUE, &pSecond), &joining);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pTabbed->GetTabBorderSize(), 2);
  // The VS2005 look gives docking tabs a border of 3 (0 for its own tab style).
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pTabbed->GetTabBorderSize(), 3);
  EXPECT_EQ(pSecond->GetTabBorderSize(), 3);
  CKitVisualManager::SetDefaultManager(nullptr);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pTabbed->GetTabBorderSize(), 2);
  EXPECT_EQ(pSecond->GetTabBorderSize(), 2);
}

TEST_F(TabbedPaneTest, TheCaptionAndTheCloseButtonFollowTheActiveTab) {
  CKitBaseTabbedBar* pTabbed = MakeGroup(2);
  ASSERT_NE(pTabbed, nullptr);
  // The second tab may not be closed.
  auto* pSecond = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTabbed->FindBarByTabNumber(1));
  ASSERT_NE(pSecond, nullptr);
  pSecond->SetLibraryStyle(pSecond->GetLibraryStyle() & ~(DWORD)KIT_CBRS_CLOSE);
  CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
  struct Case {
    int iTab;
    const char* caption;
    BOOL bClose;
  };
  const Case cases[] = {{0, "大纲", TRUE}, {1, "书签", FALSE}, {0, "大纲", TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iTab);
    pTabs->SetActiveTab(c.iTab);
    HeadlessRunUntilIdle();
    CString strCaption;
    pTabbed->GetWindowText(strCaption);
    EXPECT_STREQ((LPCSTR)strCaption, c.caption);
    EXPECT_EQ(pTabbed->CanBeClosed() != FALSE, c.bClose != FALSE);
  }
}

// With the lone tab hidden, detaching the other of two tabs leaves no tabbed pane to see: the
// tab left takes the tabbed pane's place (its slot in the docked group or its floating frame,
// its rectangle and side) with a caption of its own, and the tabbed pane hides.
TEST_F(TabbedPaneTest, TheLastTabOfAPaneHidingALoneTabTakesThePanesPlace) {
  for (const bool bFloating : {false, true}) {
    SCOPED_TRACE(bFloating ? "floating" : "docked");
    Restart();
    CKitBaseTabbedBar* pTabbed = MakeGroup(2);
    ASSERT_NE(pTabbed, nullptr);
    if (bFloating) {
      ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 200, 500, 460), KIT_DM_UNKNOWN, true));
      HeadlessRunUntilIdle();
    }
    CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
    pTabs->SetHideSingleTab(TRUE);
    auto* pStaying = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTabbed->FindBarByTabNumber(0));
    auto* pLeaving = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTabbed->FindBarByTabNumber(1));
    ASSERT_TRUE(pStaying != nullptr && pLeaving != nullptr);
    CWnd* pSite = pTabbed->GetParent();
    const CRect rectPlace = Place(*pTabbed);
    CKitSlider* pSlider = pTabbed->GetDefaultSlider();
    CKitMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE);
    ASSERT_EQ(pMiniFrame != nullptr, bFloating);
    ASSERT_EQ(pSlider != nullptr, !bFloating);
    // Docked, the pane shows its own caption; alone in a floating frame, the frame's shows.
    const int nCaption = pTabbed->GetCaptionHeight();
    ASSERT_EQ(nCaption > 0, !bFloating);

    // From a floating frame a double click would take the tab into that same frame: it floats
    // in a frame of its own instead.
    ASSERT_TRUE(pTabs->DetachTab(bFloating ? KIT_DM_UNKNOWN : KIT_DM_DBL_CLICK, 1, FALSE));
    HeadlessRunUntilIdle();
    EXPECT_NE(pLeaving->GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(pTabbed->GetTabsNum(), 0);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
    EXPECT_EQ(pStaying->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(pStaying->GetParent(), pSite);
    EXPECT_EQ(Place(*pStaying), rectPlace);
    EXPECT_TRUE(pStaying->IsWindowVisible());
    EXPECT_EQ(pStaying->GetCaptionHeight(), nCaption);
    EXPECT_EQ(pStaying->GetCurrentAlignment(), pTabbed->GetCurrentAlignment());
    if (bFloating) {
      EXPECT_EQ(pStaying->GetParentMiniFrame(TRUE), pMiniFrame);
      EXPECT_EQ(pMiniFrame->GetControlBar(), pStaying);
    } else {
      EXPECT_EQ(pStaying->GetDefaultSlider(), pSlider);
      EXPECT_TRUE(pSlider->GetContainerManager()->HasBar(pStaying));
      EXPECT_FALSE(pSlider->GetContainerManager()->HasBar(pTabbed));
      EXPECT_EQ(frame->dockManager.FindBarByID(pStaying->GetDlgCtrlID()), pStaying);
    }
    if (CKitMiniFrameWnd* pFrame = pLeaving->GetParentMiniFrame(TRUE)) pFrame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

}  // namespace kittabbedcontrolbar_test
