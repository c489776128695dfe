// The tabbed toolbar: toolbars added as tabs, a hidden tab left inactive yet counted in the
// bar's size, docking at the top and the bottom only.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/afxids.h"
#include "platform/win/headless.h"
#include "toolbar_fixture.h"
#include "uilib/toolbars/toolbar/kittabbedtoolbar.h"

namespace kittabbedtoolbar_test {

using namespace tbtest;

namespace {

class TestTabbedToolbar : public CKitTabbedToolbar {
 public:
  void PostNcDestroy() override {}
};

}  // namespace

TEST_F(ToolbarTest, ATabbedToolbarSizesItselfToItsLargestTabAndDocksOnlyTopAndBottom) {
  TestTabbedToolbar tabbed;
  ASSERT_TRUE(tabbed.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_ALIGN_ANY, 0xE960, 1));
  EXPECT_EQ(tabbed.GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT), 0u);
  EXPECT_NE(tabbed.GetBarStyle() & CBRS_GRIPPER, 0u);
  CKitTabWnd* pTabs = tabbed.GetTabWindow();
  ASSERT_NE(pTabs, nullptr);
  EXPECT_FALSE(pTabs->IsHidingSingleTab());

  // A small bar and, hidden, a wide one.
  TestToolBar& small = NewBar();
  small.InsertButton(Button(0xE100, 0));
  small.InsertButton(Button(0xE101, 1));
  small.SetWindowText("小");
  small.AdjustLayout();
  TestToolBar& wide = NewBar();
  ASSERT_TRUE(wide.LoadToolBar(110));
  wide.SetWindowText("宽");
  wide.AdjustLayout();
  CRect rectSmall, rectWide;
  small.GetWindowRect(&rectSmall);
  wide.GetWindowRect(&rectWide);
  ASSERT_GT(rectWide.Width(), rectSmall.Width());

  ASSERT_TRUE(tabbed.AddToolbarTab(&small, TRUE, TRUE));
  ASSERT_TRUE(tabbed.AddToolbarTab(&wide, FALSE, FALSE));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pTabs->GetTabsNum(), 2);
  EXPECT_EQ(pTabs->GetActiveTab(), 0) << "the hidden tab is not made active";
  EXPECT_FALSE(pTabs->IsTabVisible(1));
  EXPECT_EQ(small.GetParent(), pTabs);
  EXPECT_EQ(small.GetBarStyle() & CBRS_GRIPPER, 0u);
  CRect rectTabs;
  pTabs->GetWindowRect(&rectTabs);
  // Sized to the largest tab, hidden or not: the wide bar's own size without its gripper.
  const CSize sizeWide = wide.CalcFixedLayout(FALSE, TRUE);
  const CSize sizeSmall = small.CalcFixedLayout(FALSE, TRUE);
  ASSERT_GT(sizeWide.cx, sizeSmall.cx);
  const int b = pTabs->GetBorderWidth();
  EXPECT_EQ(rectTabs.Width(), sizeWide.cx + 2 * b);
  EXPECT_EQ(rectTabs.Height(), std::max(sizeWide.cy, sizeSmall.cy) + 2 * b + pTabs->GetTabsHeight() + 2);
  const CSize size = tabbed.CalcFixedLayout(FALSE, TRUE);
  EXPECT_GE(size.cx, rectTabs.Width());
  tabbed.DestroyWindow();
}

}  // namespace kittabbedtoolbar_test
