// Recent dock positions: defaults, container references, copying.
#include <gtest/gtest.h>

#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitglobalutils.h"

namespace kitrecentdockinfo_test {

using namespace bartest;

namespace {

// Test bodies run between a live frame and its destruction. Bars and panes are locals of each
// test, so a test that creates their windows destroys them itself while the frame still exists.
class RecentDockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
  }
  // Destroying the window deletes the frame object too, so the pointer is stale from here on.
  void TearDown() override { frame->DestroyWindow(); }
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
};

TEST_F(RecentDockTest, NewBarFloatsAtTheDefaultUnlessCreatedWithARectangle) {
  TestBar plain, placed;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, nullptr, WS_CHILD | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), frame, 0xE880,
                             KIT_CBRS_FLOAT));
  // The empty creation rectangle counts as no place at all, so the record keeps its default of 100
  // by 100 at (10, 10).
  EXPECT_EQ(plain.GetRecentDockInfo().m_rectRecentFloatingRect, CRect(10, 10, 110, 110));
  EXPECT_EQ(plain.GetRecentDockInfo().m_dwRecentAlignmentToFrame, (DWORD)CBRS_ALIGN_LEFT);
  EXPECT_EQ(plain.GetRecentDockInfo().m_recentSliderInfo.m_rectDockedRect, CRect(0, 0, 30, 30));
  ASSERT_TRUE(placed.CreateEx(0, nullptr, nullptr, WS_CHILD | CBRS_ALIGN_TOP, CRect(5, 6, 105, 30), frame, 0xE881,
                              KIT_CBRS_FLOAT));
  // The bar is created in the frame's client coordinates but remembers its floating place in
  // screen coordinates, so the expected rectangle is converted before the comparison.
  CRect screen(5, 6, 105, 30);
  frame->ClientToScreen(&screen);
  EXPECT_EQ(placed.GetRecentDockInfo().m_rectRecentFloatingRect, screen);
  plain.DestroyWindow();
  placed.DestroyWindow();
}

TEST_F(RecentDockTest, ContainersAreCountedAndReleased) {
  CKitBarContainerManager manager;
  CKitBarContainer first(&manager), second(&manager);
  CKitDockingControlBar pane;
  // Naming the pane as the left or top bar of this container alone is what makes the first-bar
  // flag TRUE for it and FALSE for the second container.
  first.m_pBarLeftTop = &pane;
  ASSERT_TRUE(pane.CreateEx(0, nullptr, nullptr, WS_CHILD | CBRS_ALIGN_LEFT, CRect(0, 0, 100, 200), frame, 0xE882,
                            KIT_CBRS_FLOAT));
  CKitRecentContainerInfo record;
  record.StoreDockInfo(&first, &pane);
  EXPECT_EQ(first.GetRefCount(), 1);
  EXPECT_EQ(record.m_pRecentBarContainer, &first);
  EXPECT_TRUE(record.m_bIsRecentLeftBar);
  EXPECT_EQ(record.m_nRecentPercent, 50);
  CRect screen;
  pane.GetWindowRect(&screen);
  EXPECT_EQ(record.m_rectDockedRect, screen);

  // A new container releases the old one; its manager hears of a container nobody holds.
  record.StoreDockInfo(&second, &pane);
  EXPECT_EQ(first.GetRefCount(), 0);
  EXPECT_EQ(manager.m_nReleasedContainers, 1);
  EXPECT_EQ(second.GetRefCount(), 1);
  EXPECT_FALSE(record.m_bIsRecentLeftBar);

  // As a tab: the container is recorded as the tabbed bar's.
  record.StoreDockInfo(&first, &pane, &pane);
  EXPECT_EQ(record.m_pRecentBarContainer, nullptr);
  EXPECT_EQ(record.m_pRecentContainerOfTabWnd, &first);
  EXPECT_EQ(second.GetRefCount(), 0);

  // CopyFrom takes references and keeps the target's first-bar flag.
  CKitRecentContainerInfo copy;
  // The two flags are set to opposite values so that a copied flag would show.
  copy.m_bIsRecentLeftBar = FALSE;
  record.m_bIsRecentLeftBar = TRUE;
  record.m_lstRecentListOfBars.AddTail(&pane);
  copy.CopyFrom(record);
  EXPECT_FALSE(copy.m_bIsRecentLeftBar);
  EXPECT_EQ(copy.m_pRecentContainerOfTabWnd, &first);
  // One reference belongs to the record and one to its copy, 1 + 1 = 2.
  EXPECT_EQ(first.GetRefCount(), 2);
  EXPECT_EQ(copy.m_lstRecentListOfBars.GetCount(), 1);

  // Assignment copies without counting, the first-bar flag included.
  CKitRecentContainerInfo assigned;
  assigned = record;
  EXPECT_TRUE(assigned.m_bIsRecentLeftBar);
  // Three records now name the container, yet the count stays at 2, so an assigned record holds no
  // reference of its own.
  EXPECT_EQ(first.GetRefCount(), 2);
  pane.DestroyWindow();
}

TEST_F(RecentDockTest, CopyFromTakesTheDockedOrTheFloatingPart) {
  TestBar a, b;
  // Each part of the source gets a different rectangle, so a value copied from the wrong part
  // cannot pass.
  CKitRecentDockInfo& src = a.GetRecentDockInfo();
  src.m_rectRecentFloatingRect = CRect(1, 2, 3, 4);
  src.m_dwRecentAlignmentToFrame = CBRS_ALIGN_RIGHT;
  src.m_recentSliderInfo.m_rectDockedRect = CRect(5, 6, 7, 8);
  src.m_recentMiniFrameInfo.m_rectDockedRect = CRect(9, 9, 19, 19);
  CKitRecentDockInfo& dst = b.GetRecentDockInfo();
  // TRUE takes the alignment and the slider part. The floating rectangle must still be the
  // target's own default afterwards.
  dst.CopyFrom(TRUE, src);
  EXPECT_EQ(dst.m_dwRecentAlignmentToFrame, (DWORD)CBRS_ALIGN_RIGHT);
  EXPECT_EQ(dst.m_recentSliderInfo.m_rectDockedRect, CRect(5, 6, 7, 8));
  EXPECT_EQ(dst.m_rectRecentFloatingRect, CRect(10, 10, 110, 110));
  // FALSE takes the floating rectangle and the mini-frame part.
  dst.CopyFrom(FALSE, src);
  EXPECT_EQ(dst.m_rectRecentFloatingRect, CRect(1, 2, 3, 4));
  EXPECT_EQ(dst.m_recentMiniFrameInfo.m_rectDockedRect, CRect(9, 9, 19, 19));
  EXPECT_EQ(dst.GetRecentDefaultSlider(), nullptr);
}

TEST_F(RecentDockTest, ADockBarThatGoesIsForgottenWithItsRows) {
  TestBar bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | CBRS_ALIGN_TOP, CRect(0, 0, 80, 20), frame, 0xE883,
                           KIT_CBRS_FLOAT));
  auto* pDockBar = new CKitDockBar;  // deletes itself with its window
  ASSERT_TRUE(pDockBar->Create(CBRS_ALIGN_TOP, CRect(), frame, 0));
  CKitRecentDockInfo& info = bar.GetRecentDockInfo();
  // The record is filled by hand and the bar is never docked, so the dock bar's end must reach
  // records of bars that do not lie in it.
  info.m_pRecentDockBar = pDockBar;
  info.m_pRecentDockBarRow = pDockBar->AddRow(nullptr, 24);
  ASSERT_NE(info.m_pRecentDockBarRow, nullptr);
  // The dock bar object is deleted here, which would leave both recorded pointers dangling if the
  // record were not cleared.
  pDockBar->DestroyWindow();
  EXPECT_EQ(info.m_pRecentDockBar, nullptr);
  EXPECT_EQ(info.m_pRecentDockBarRow, nullptr);
  bar.DestroyWindow();
}

}  // namespace

}  // namespace kitrecentdockinfo_test
