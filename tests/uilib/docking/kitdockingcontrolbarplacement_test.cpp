// Where a docking pane goes: a floating pane dropped near a frame side docks there unless Ctrl
// is held; the caption's double click leaves a pane alone on a caption button, in auto-hide
// mode and when docked without a floating frame of several panes to go back to, and docks a
// pane floating in such a frame back; a floated tab docks back into its tabbed pane.
#include <gtest/gtest.h>

#include <memory>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/docking/container_fixture.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"

namespace kitdockingcontrolbarplacement_test {

using containertest::ContainerTest;

// A pane whose auto-hide mode a test can set.
class PlacedPane : public CKitDockingControlBar {
 public:
  // Left empty so that the unique_ptr in the fixture stays the owner after the window is gone.
  void PostNcDestroy() override {}
  // Sets the state flag alone; the pane is not moved to an auto-hide bar and keeps its docked
  // place.
  void SetPinned(BOOL bPinned) { m_bPinState = bPinned; }
};

class PlacementTest : public ContainerTest {
 protected:
  void TearDown() override {
    // Done first, so that a key still held at the end of a test does not affect the clean-up or
    // the next test.
    HeadlessReleaseAllKeys();
    for (auto& pane : placed)
      if (pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    ContainerTest::TearDown();
  }
  // The extra style bits are merged at creation; the tests use them to pass CBRS_FLOAT_MULTI,
  // which selects a floating frame for several panes.
  PlacedPane& NewPane(UINT nID, const char* title, DWORD dwStyle = 0) {
    placed.push_back(std::make_unique<PlacedPane>());
    PlacedPane& pane = *placed.back();
    EXPECT_TRUE(pane.CreateEx(0, title, frame, CRect(0, 0, 180, 240), TRUE, nID, WS_CHILD | CBRS_LEFT | dwStyle, 0x20,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE | KIT_CBRS_RESIZE));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    return pane;
  }
  // A double click at the middle of the pane's caption band (screen point given to the pane).
  static void DoubleClickCaption(PlacedPane& pane, CPoint ptScreen) {
    // The message goes straight to the pane, whatever window lies at the point. A point above the
    // client area has a negative y, and the casts keep it: -12 travels as 0xFFF4.
    CPoint pt = ptScreen;
    pane.ScreenToClient(&pt);
    pane.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y));
    HeadlessRunUntilIdle();
  }
  static CPoint CaptionPoint(PlacedPane& pane) {
    CRect rect;
    pane.GetWindowRect(&rect);
    // With a caption 18 high this is 10 below the top edge. For a floating pane, whose own caption
    // height is 0, it is 1 below.
    return CPoint(rect.left + 20, rect.top + pane.GetCaptionHeight() / 2 + 1);
  }
  std::vector<std::unique_ptr<PlacedPane>> placed;
};

TEST_F(PlacementTest, AFloatingPaneDroppedNearAFrameSideDocksThereUnlessCtrlIsHeld) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  frame->RecalcLayout();
  // The Ctrl round runs first and must leave its pane floating, so the left side is still empty
  // when the second pane is dropped there.
  for (const bool bCtrl : {true, false}) {
    SCOPED_TRACE(bCtrl ? "Ctrl held" : "no Ctrl");
    PlacedPane& pane = NewPane(bCtrl ? 0xE200 : 0xE201, "大纲");
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 480, 440), KIT_DM_SHOW, true));
    HeadlessRunUntilIdle();
    ASSERT_NE(pane.GetParentMiniFrame(TRUE), nullptr);
    CRect rectFrame;
    frame->GetClientRect(&rectFrame);
    frame->ClientToScreen(&rectFrame);
    // Three pixels inside the left client edge at mid-height; the rectangle was converted because
    // the mouse is placed in screen coordinates.
    HeadlessMouseMove(rectFrame.left + 3, rectFrame.CenterPoint().y);
    // Ctrl goes down before DockByMouse and comes up after it, so it is held while the decision is
    // made.
    if (bCtrl) HeadlessKeyDown(VK_CONTROL);
    HeadlessRunUntilIdle();
    // Starts as TRUE, so in the Ctrl round the expected FALSE has to be written by DockByMouse.
    BOOL bDocked = TRUE;
    CKitBaseControlBar* pResult = pane.DockByMouse(bDocked);
    HeadlessRunUntilIdle();
    if (bCtrl) HeadlessKeyUp(VK_CONTROL);
    EXPECT_EQ(bDocked != FALSE, !bCtrl);
    EXPECT_EQ(pResult == &pane, !bCtrl);
    EXPECT_EQ(pane.GetParentMiniFrame(TRUE) == nullptr, !bCtrl);
    EXPECT_EQ(pane.GetDefaultSlider() != nullptr, !bCtrl);
    if (!bCtrl) {
      EXPECT_EQ(pane.GetCurrentAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_LEFT);
    }
  }
}

TEST_F(PlacementTest, ADoubleClickLeavesADockedPaneAloneOnAButtonInAutoHideModeOrWithoutAFrameToGoTo) {
  struct Case {
    const char* what;
    bool bOnButton;
    bool bPinned;
  };
  const Case cases[] = {
      {"on the caption, no floating frame recorded", false, false},
      {"on the close button", true, false},
      {"in auto-hide mode", false, true},
  };
  UINT nID = 0xE210;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacedPane& pane = NewPane(nID++, "书签");
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    HeadlessRunUntilIdle();
    // Slider and place are noted before the click; finding both unchanged afterwards shows that
    // the pane neither floated nor docked anew.
    CKitSlider* pSlider = pane.GetDefaultSlider();
    const CRect rectBefore = Place(pane);
    CPoint pt = CaptionPoint(pane);
    if (c.bOnButton) {
      CRect rectWindow;
      pane.GetWindowRect(&rectWindow);
      CRect rect = pane.FindButtonByHit(KIT_HT_PANE_CLOSE)->GetRect();
      rect.OffsetRect(rectWindow.TopLeft());
      pt = rect.CenterPoint();
    }
    // The flag is set after docking and cleared before undocking, so it affects nothing but the
    // double click.
    pane.SetPinned(c.bPinned);
    DoubleClickCaption(pane, pt);
    pane.SetPinned(FALSE);
    EXPECT_EQ(pane.GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(pane.GetDefaultSlider(), pSlider);
    EXPECT_EQ(Place(pane), rectBefore);
    // Clears the left side, so the next case docks under the same conditions.
    pane.UndockControlBar(FALSE);
  }
}

TEST_F(PlacementTest, ADoubleClickOnAPaneInAFrameOfSeveralPanesDocksItBack) {
  PlacedPane& pane = NewPane(0xE220, "属性", CBRS_FLOAT_MULTI);
  ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_RIGHT));
  HeadlessRunUntilIdle();
  // The place before floating is what the double click has to bring back, size included.
  const CRect rectDocked = Place(pane);
  ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 480, 440), KIT_DM_SHOW, true));
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pane.IsInMultiBarMiniFrame());
  DoubleClickCaption(pane, CaptionPoint(pane));
  EXPECT_EQ(pane.GetParentMiniFrame(TRUE), nullptr);
  ASSERT_NE(pane.GetDefaultSlider(), nullptr);
  EXPECT_EQ(pane.GetCurrentAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_RIGHT);
  EXPECT_EQ(Place(pane), rectDocked);
}

TEST_F(PlacementTest, AFloatedTabDocksBackIntoItsTabbedPane) {
  UINT nID = 0xE230;
  for (const DWORD dwMulti : {(DWORD)CBRS_FLOAT_MULTI, (DWORD)0}) {
    SCOPED_TRACE(dwMulti != 0 ? "in a frame of several panes" : "in a frame of its own");
    PlacedPane& first = NewPane(nID++, "大纲", dwMulti);
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
    PlacedPane& second = NewPane(nID++, "书签", dwMulti);
    PlacedPane& third = NewPane(nID++, "输出", dwMulti);
    CKitBaseTabbedBar* pTabbed = nullptr;
    // The first attachment creates the tabbed pane and hands it back through the last argument;
    // the second one joins it.
    ASSERT_EQ(second.AttachToTabWnd(&first, KIT_DM_MOUSE, TRUE, &pTabbed), &second);
    ASSERT_EQ(third.AttachToTabWnd(&first, KIT_DM_MOUSE, TRUE), &third);
    HeadlessRunUntilIdle();
    // Tabs count from 0 in the order first, second, third, so index 1 is the second pane. Two tabs
    // remain, which keeps the tabbed pane alive as the place to return to.
    ASSERT_TRUE(pTabbed->FloatTab(&second, 1, KIT_DM_DBL_CLICK, FALSE));
    HeadlessRunUntilIdle();
    CKitMiniFrameWnd* pMiniFrame = second.GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    // The frame's caption double-clicked.
    CRect rectCaption, rectFrame;
    // This rectangle is relative to the frame's window, so the window's corner is added to reach
    // screen coordinates before the conversion to client ones.
    pMiniFrame->GetCaptionRect(rectCaption);
    pMiniFrame->GetWindowRect(&rectFrame);
    rectCaption.OffsetRect(rectFrame.TopLeft());
    // The caption answers as client area: the double click comes in client coordinates.
    CPoint pt(rectCaption.left + 6, rectCaption.CenterPoint().y);
    pMiniFrame->ScreenToClient(&pt);
    pMiniFrame->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y));
    HeadlessRunUntilIdle();
    EXPECT_EQ(second.GetParentTabbedBar(), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 3);
    // Empties the tabbed pane, so the next round builds its own group on the left side.
    for (PlacedPane* pPane : {&first, &second, &third}) pPane->LeaveCurrentPlace();
    HeadlessRunUntilIdle();
  }
}

}  // namespace kitdockingcontrolbarplacement_test
