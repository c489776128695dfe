// Command updates of ribbon items: state changes repaint the item once, unchanged states do
// not repaint, and items without a command or with a system command are left alone.
#include <gtest/gtest.h>

#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribboncmdui.h"

namespace kitribboncmdui_test {

using namespace ribbontest;

TEST_F(RibbonTest, UpdatesChangeTheItemAndRepaintOnlyOnChange) {
  auto* pButton = Add(new CKitRibbonButton(47080, "Bold"));
  HeadlessRunUntilIdle();
  CKitRibbonCmdUI cmdUI;
  cmdUI.m_pUpdated = pButton;
  int paints = bar.paints;
  cmdUI.Enable(TRUE);
  EXPECT_EQ(bar.paints, paints);
  EXPECT_TRUE(cmdUI.m_bEnableChanged);
  cmdUI.Enable(FALSE);
  EXPECT_TRUE(pButton->IsDisabled());
  EXPECT_EQ(bar.paints, ++paints);
  cmdUI.SetCheck(0);
  EXPECT_EQ(bar.paints, paints);
  cmdUI.SetCheck(1);
  EXPECT_TRUE(pButton->IsChecked());
  EXPECT_EQ(bar.paints, ++paints);
  cmdUI.SetRadio(TRUE);
  EXPECT_TRUE(pButton->m_bIsRadio);
  EXPECT_EQ(bar.paints, paints);
  cmdUI.SetText("Bold");
  EXPECT_EQ(bar.paints, paints);
  cmdUI.SetText("Heavy\nH");
  EXPECT_STREQ(pButton->GetLabel(), "Heavy");
  EXPECT_STREQ((LPCSTR)pButton->GetKeys(), "H");
  EXPECT_EQ(bar.paints, ++paints);
}

TEST_F(RibbonTest, ItemsWithoutAHandlerAreDisabledAndSystemCommandsSkipped) {
  auto* pButton = Add(new CKitRibbonButton(47081, "Bold"));
  auto* pClose = Add(new CKitRibbonButton(0xF060, "Close"), CPoint(80, 4));
  CKitRibbonCmdUI cmdUI;
  pButton->OnUpdateCmdUI(&cmdUI, frame, TRUE);
  EXPECT_TRUE(pButton->IsDisabled());
  EXPECT_EQ(cmdUI.m_pUpdated, nullptr);
  pClose->OnUpdateCmdUI(&cmdUI, frame, TRUE);
  EXPECT_FALSE(pClose->IsDisabled());
}

}  // namespace kitribboncmdui_test
