// The toolbox on a tasks pane: its changed defaults, pages sized to their tools in groups of
// their own, a click that posts the toolbox's command and clears the other pages' choice, and a
// page that scrolls when its group reaches above the pane's top.
#include <gtest/gtest.h>

#include <string>

#include "../frames/bar_fixture.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/outlook/kittoolboxex.h"
#include "uilib/outlook/kittoolboxbutton.h"
#include "uilib/outlook/kittoolboxlayout.h"
#include "uilib/outlook/kittoolboxpage.h"

namespace kittoolboxex_test {

using namespace bartest;
using L = CKitTasksLayout;

namespace {

constexpr UINT kToolBoxID = 0xE9A1;

class ToolBoxEx : public CKitToolBoxEx {
 public:
  void PostNcDestroy() override {}
};

class ToolBoxExTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    if (box.GetSafeHwnd() != nullptr) box.DestroyWindow();
    for (CKitToolBoxPage* p : {&first, &second})
      if (p->GetSafeHwnd() != nullptr) p->DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  void Make(int nHeight) {
    ASSERT_TRUE(box.CreateEx(0, "Toolbox", frame, CRect(0, 0, 200, nHeight), TRUE, kToolBoxID,
                             WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, 0));
    ::SetWindowPos(box.GetSafeHwnd(), HWND_TOP, 0, 0, 200, nHeight, SWP_NOACTIVATE);
    ASSERT_TRUE(first.LoadImages(110, CSize(16, 15)));
    for (int i = 0; i < 6; ++i) first.AddTool(("Tool " + std::to_string(i)).c_str(), i, 100 + i);
    ASSERT_TRUE(second.LoadImages(118, CSize(16, 15)));
    second.SetMode(CKitToolBoxLayout::kIcons);
    for (int i = 0; i < 12; ++i) second.AddTool(("Shape " + std::to_string(i)).c_str(), i, 200 + i);
    ASSERT_EQ(box.AddToolsPage(&first, "Common"), 0);
    ASSERT_EQ(box.AddToolsPage(&second, "Shapes"), 1);
    HeadlessRunUntilIdle();
  }
  void ClickTool(CKitToolBoxPage& page, int nTool) {
    CPoint pt = page.GetTool(nTool)->m_rect.CenterPoint();
    page.ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  ToolBoxEx box;
  CKitToolBoxPage first, second;
};

}  // namespace

TEST_F(ToolBoxExTest, ATasksPaneToolboxChangesThePaneDefaults) {
  const int expected[] = {0, 0, 0, -1, 0, 0, -1, -1, -1};
  for (int i = 0; i < L::MetricCount; ++i) EXPECT_EQ(box.GetMetric((L::Metric)i), expected[i]) << i;
  EXPECT_TRUE(box.IsAnimationEnabled() || g_KitGlobalData.isRemoteSession);
  EXPECT_TRUE(box.IsToolBox());
  // Captions in a toolbox: at least 5 from their top, 18 high by default.
  const L::Metrics m = box.GetMetrics();
  EXPECT_EQ(m[L::GroupCaptionVertOffset], 5);
  EXPECT_EQ(m[L::GroupCaptionHeight], 18);
  Make(400);
  // A scroll bar, not scroll buttons.
  EXPECT_TRUE(box.GetScrollUpRect().IsRectEmpty());
  EXPECT_TRUE(box.GetScrollDownRect().IsRectEmpty());
}

TEST_F(ToolBoxExTest, PagesTakeTheHeightTheirToolsNeed) {
  Make(400);
  ASSERT_EQ(box.GetPageCount(), 2);
  EXPECT_EQ(box.GetPage(1), &second);
  EXPECT_EQ(box.GetPageNumber(&second), 1);
  EXPECT_EQ(box.GetPageNumber(nullptr), -1);
  for (CKitToolBoxPage* p : {&first, &second}) {
    CRect rect;
    p->GetClientRect(&rect);
    EXPECT_EQ(rect.Height(), p->GetRequiredHeight());
    EXPECT_TRUE(p->IsWindowVisible());
  }
  // A folded group hides its page.
  box.CollapseGroup(0, TRUE);
  EXPECT_FALSE(first.IsWindowVisible());
}

TEST_F(ToolBoxExTest, AClickPostsTheCommandAndClearsTheOtherPagesChoice) {
  Make(400);
  ClickTool(first, 2);
  EXPECT_EQ(first.GetSelected(), 2);
  ASSERT_FALSE(frame->calls.empty());
  EXPECT_EQ(frame->calls.back(), "command " + std::to_string(kToolBoxID));
  ClickTool(second, 3);
  EXPECT_EQ(second.GetSelected(), 3);
  EXPECT_EQ(first.GetSelected(), -1);
  EXPECT_EQ(first.GetHotTool(), -1);
  ClickTool(first, 0);
  EXPECT_EQ(second.GetSelected(), -1);
  EXPECT_EQ(first.GetSelected(), 0);
}

TEST_F(ToolBoxExTest, AGroupScrolledAboveTheTopScrollsItsPage) {
  Make(120);
  ASSERT_GT(box.GetScrollMax(), 0);
  box.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  // The second page reaches above the task area: its first rows are scrolled away.
  EXPECT_GT(second.GetScrollRows() + first.GetScrollRows(), 0);
}

// A page deleted while the pane is open takes its group with it; a pane gone before its page
// leaves the page nothing to tell.
TEST_F(ToolBoxExTest, APageDeletedWhileThePaneIsOpenTakesItsGroupWithIt) {
  Make(400);
  auto* pThird = new CKitToolBoxPage;
  pThird->AddTool("Extra", 0, 300);
  ASSERT_EQ(box.AddToolsPage(pThird, "More"), 2);
  ClickTool(*pThird, 0);
  ASSERT_EQ(pThird->GetSelected(), 0);
  delete pThird;
  ASSERT_EQ(box.GetPageCount(), 2);
  EXPECT_EQ(box.GetPage(0), &first);
  EXPECT_EQ(box.GetPage(1), &second);
  EXPECT_EQ(box.GetPage(2), nullptr);
  box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  // A click still clears the choice on the other pages, which are the pages left.
  ClickTool(second, 1);
  EXPECT_EQ(second.GetSelected(), 1);

  auto* pBox = new ToolBoxEx;
  ASSERT_TRUE(pBox->CreateEx(0, "Toolbox", frame, CRect(0, 0, 200, 300), TRUE, kToolBoxID + 1,
                             WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, 0));
  auto* pLast = new CKitToolBoxPage;
  pLast->AddTool("Extra", 0, 300);
  ASSERT_EQ(pBox->AddToolsPage(pLast, "More"), 0);
  pBox->DestroyWindow();
  delete pBox;
  EXPECT_EQ(pLast->GetTasksToolBox(), nullptr);
  delete pLast;
}

}  // namespace kittoolboxex_test
