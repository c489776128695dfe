// The library tooltip over a toolbar: the toolbar is its owning bar, and the tip shows the
// image of the button under the cursor beside its label and description.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/headless.h"
#include "tests/support/platform/controls/tracked_tip_util.h"
#include "toolbar_fixture.h"
#include "uilib/controls/kittooltipctrl.h"

namespace kittooltipbarhooks_test {

using namespace tbtest;

TEST_F(ToolbarTest, TipShowsTheImageOfTheButtonUnderTheCursor) {
  TestToolBar& bar = NewBar();
  ASSERT_TRUE(bar.LoadToolBar(110));
  bar.AdjustLocations();
  int iButton = 0;
  while (iButton < bar.GetCount() && bar.GetButton(iButton)->GetImage() < 0) ++iButton;
  ASSERT_LT(iButton, bar.GetCount());

  CKitToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&bar, TTS_ALWAYSTIP | TTS_NOPREFIX));
  EXPECT_EQ(tip.GetOwningToolBar(), &bar);
  tip.SetDetailText("打开一个已有的文档。");
  TOOLINFOA ti = tiptest::AddTrackedTool(tip.m_hWnd, bar.m_hWnd, 3, "打开\tCtrl+O");

  // Away from every button: no icon.
  HeadlessMouseMove(5, 5);
  tiptest::TrackTipAt(tip.m_hWnd, ti, 300, 300);
  HeadlessRunUntilIdle();
  EXPECT_EQ(tip.GetIconSize(), CSize(0, 0));
  ::SendMessageA(tip.m_hWnd, TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);

  // Over the button: its strip's image size, and the picture.
  CPoint pt = bar.GetButton(iButton)->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  tip.SetDetailText("打开一个已有的文档。");
  tiptest::TrackTipAt(tip.m_hWnd, ti, 300, 300);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(tip.GetTextMargins(), CPoint(4, 2));
  EXPECT_EQ(tip.GetIconSize(), CKitToolBar::GetImages()->GetImageSize());
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/kittooltip_toolbar_icon.png";
  HeadlessRunUntilIdle();
  EXPECT_TRUE(HeadlessSaveWindowPng(tip.m_hWnd, path.c_str())) << path;
  tip.DestroyWindow();
}

}  // namespace kittooltipbarhooks_test
