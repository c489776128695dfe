// Ribbon popups: a button's sub-items drop down as a menu whose rows highlight only once the
// mouse left the opening point, sub-menus close after the menu delay (at once on an arrow key)
// and stay open when the mouse comes back, the wheel scrolls whole rows, a panel without widths
// gives a 10 x 10 popup, the accessibility messages answer, and a collapsed panel drops down a
// copy whose buttons run the root's command once and close the popup.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"

namespace kitribbonpanelmenu_test {

using namespace ribbontest;

class PanelMenuTest : public RibbonTest {
 protected:
  void TearDown() override {
    if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu())
      if (::IsWindow(pMenu->GetSafeHwnd())) pMenu->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    HeadlessReleaseAllKeys();
    RibbonTest::TearDown();
  }
  // A button on the bar with nRows sub-items; the first row has sub-items of its own.
  CKitRibbonButton* MenuButton(int nRows) {
    auto* pButton = new CKitRibbonButton(47800, "Menu", 0);
    for (int i = 0; i < nRows; ++i) {
      CString text;
      text.Format("Row %d", i);
      auto* pRow = new CKitRibbonButton(47810 + i, text);
      if (i == 0)
        for (int j = 0; j < 2; ++j) pRow->AddSubItem(new CKitRibbonButton(47840 + j, "Inner"));
      pButton->AddSubItem(pRow);
    }
    return Add(pButton);
  }
  CKitRibbonPanelMenu* Open(CKitRibbonButton* pButton) {
    CPoint pt = pButton->m_rect.CenterPoint();
    bar.ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    return dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
  }
  CPoint ScreenOf(CKitRibbonPanelMenu* pMenu, CKitBaseRibbonElement* pRow) {
    CPoint pt = pRow->m_rect.CenterPoint();
    pMenu->GetPanelMenuBar().ClientToScreen(&pt);
    return pt;
  }
};

TEST_F(PanelMenuTest, RowsHighlightOnlyOnceTheMouseLeftTheOpeningPoint) {
  CKitRibbonButton* pButton = MenuButton(3);
  CKitRibbonPanelMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_TRUE(pButton->IsDroppedDown());
  CKitRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
  CKitRibbonPanel* pPanel = menuBar.GetPanel();
  ASSERT_EQ(pPanel->GetCount(), 3);
  EXPECT_TRUE(pPanel->m_bMenuMode);
  CPoint ptOpen;
  ::GetCursorPos(&ptOpen);
  EXPECT_EQ(menuBar.GetCreationCursorPos(), ptOpen);
  // The rows lie under the opening point here; 9 pixels away nothing highlights.
  CPoint ptClient = ptOpen;
  menuBar.ScreenToClient(&ptClient);
  menuBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x + 9, ptClient.y + 9));
  EXPECT_EQ(pPanel->GetHighlighted(), nullptr);
  const CPoint ptRow = pPanel->GetElement(1)->m_rect.CenterPoint();
  menuBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptRow.x, ptRow.y));
  ASSERT_TRUE(std::abs(ptRow.x - ptClient.x) >= 10 || std::abs(ptRow.y - ptClient.y) >= 10);
  EXPECT_EQ(pPanel->GetHighlighted(), pPanel->GetElement(1));
  EXPECT_EQ(menuBar.GetCreationCursorPos(), CPoint(-1, -1));
}

TEST_F(PanelMenuTest, ASubMenuClosesAfterTheDelayAtOnceOnAnArrowAndStaysWhenTheMouseReturns) {
  CKitPopupMenuBar::ResetSubmenuDelay();
  const int nDelay = CKitPopupMenuBar::GetSubmenuDelay();
  CKitRibbonButton* pButton = MenuButton(3);
  CKitRibbonPanelMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
  CKitRibbonPanel* pPanel = menuBar.GetPanel();
  auto* pFirst = static_cast<CKitRibbonButton*>(pPanel->GetElement(0));
  CKitBaseRibbonElement* pSecond = pPanel->GetElement(1);
  auto moveTo = [&](CKitBaseRibbonElement* pRow) {
    const CPoint pt = ScreenOf(pMenu, pRow);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  };
  // Away from the opening point first, then onto the first row: its sub-menu opens after the delay.
  moveTo(pPanel->GetElement(2));
  moveTo(pFirst);
  EXPECT_EQ(menuBar.GetSubMenuToOpen(), pFirst);
  HeadlessAdvanceAndRun(nDelay + 20);
  ASSERT_TRUE(pFirst->IsDroppedDown());

  // Onto the second row and back within the delay: it stays open.
  moveTo(pSecond);
  EXPECT_EQ(menuBar.GetSubMenuToClose(), pFirst);
  HeadlessAdvanceAndRun(nDelay / 2);
  moveTo(pFirst);
  EXPECT_EQ(menuBar.GetSubMenuToClose(), nullptr);
  HeadlessAdvanceAndRun(nDelay + 20);
  EXPECT_TRUE(pFirst->IsDroppedDown());

  // Onto the second row for the whole delay: it closes.
  moveTo(pSecond);
  HeadlessAdvanceAndRun(nDelay / 2);
  EXPECT_TRUE(pFirst->IsDroppedDown());
  HeadlessAdvanceAndRun(nDelay);
  EXPECT_FALSE(pFirst->IsDroppedDown());
  ASSERT_TRUE(::IsWindow(pMenu->GetSafeHwnd()));

  // Opened again, an arrow key closes it at once.
  moveTo(pFirst);
  HeadlessAdvanceAndRun(nDelay + 20);
  ASSERT_TRUE(pFirst->IsDroppedDown());
  pMenu->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_FALSE(pFirst->IsDroppedDown());
  EXPECT_TRUE(::IsWindow(pMenu->GetSafeHwnd()));
}

TEST_F(PanelMenuTest, TheWheelScrollsWholeRows) {
  std::vector<std::unique_ptr<CKitRibbonButton>> rows;
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> list;
  for (int i = 0; i < 30; ++i) {
    rows.push_back(std::make_unique<CKitRibbonButton>(47900 + i, "Many"));
    rows.back()->SetParentCategory(category);
    list.Add(rows.back().get());
  }
  // A menu shorter than its rows scrolls.
  auto* pMenu = new CKitRibbonPanelMenu(&bar, list);
  CKitRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
  menuBar.m_bIsMenuMode = TRUE;
  menuBar.SetPreferredSize(0, 120);
  ASSERT_TRUE(pMenu->Create(frame, 100, 100, nullptr, FALSE, FALSE));
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pMenu->IsScrollDownAvailable());
  struct Case {
    short delta;
    int offset;
  } cases[] = {{-100, 0}, {-240, 2}, {-120, 3}, {100, 3}, {360, 0}, {120, 0}};
  for (const Case& c : cases) {
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)c.delta), 0);
    EXPECT_EQ(menuBar.GetOffset(), c.offset) << c.delta;
  }
  pMenu->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
}

TEST_F(PanelMenuTest, APanelWithoutWidthsGivesATenByTenPopup) {
  // A panel that was never laid out.
  CKitRibbonPanel fresh("Fresh");
  fresh.SetParentCategory(category);
  fresh.Add(new CKitRibbonButton(47960, "One", 0, 0));
  CKitRibbonPanelMenuBar menuBar(&fresh);
  EXPECT_EQ(menuBar.CalcSize(FALSE), CSize(10, 10));
  // An element list gets its widths first.
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> list;
  CKitRibbonButton item(47961, "Two", 0, 0);
  item.SetParentCategory(category);
  list.Add(&item);
  CKitRibbonPanelMenuBar listBar(&bar, list);
  EXPECT_NE(listBar.CalcSize(FALSE), CSize(10, 10));
}

TEST_F(PanelMenuTest, TheAccessibilityMessagesAnswerIndexAndState) {
  CKitRibbonButton* pButton = MenuButton(3);
  CKitRibbonPanelMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
  pPanel->GetElement(1)->m_bIsChecked = TRUE;
  pPanel->GetElement(2)->m_bIsChecked = TRUE;
  pPanel->GetElement(2)->m_bIsDisabled = TRUE;
  const CPoint pt = ScreenOf(pMenu, pPanel->GetElement(1));
  EXPECT_EQ(pMenu->SendMessage(CKitPopupMenu::AccHitTestMessage(), 0, MAKELPARAM(pt.x, pt.y)), 1);
  const UINT msg = CKitPopupMenu::AccGetStateMessage();
  EXPECT_EQ(pMenu->SendMessage(msg, 0, 0), 0);
  EXPECT_EQ(pMenu->SendMessage(msg, 1, 0), 0x10000);
  EXPECT_EQ(pMenu->SendMessage(msg, 2, 0), 0x50000);
  EXPECT_EQ(pMenu->SendMessage(msg, 3, 0), -1);
  EXPECT_EQ(pMenu->SendMessage(msg, (WPARAM)-1, 0), -1);
  ASSERT_TRUE(pMenu->CreateAccessibleMenu());
}

TEST_F(PanelMenuTest, ACollapsedPanelDropsDownACopyWhoseButtonsRunTheRootsCommandOnce) {
  CKitRibbonPanel* pPanel = category->AddPanel("Clip\nZC");
  auto* pRoot = new CKitRibbonButton(47950, "Paste", 0, 0);
  pPanel->Add(pRoot);
  for (int i = 1; i < 5; ++i) pPanel->Add(new CKitRibbonButton(47950 + i, "Cut", i % 4, i % 4));
  bar.SetWindowPos(nullptr, 0, 0, 40, 160, SWP_NOMOVE | SWP_NOZORDER);
  bar.RecalcLayout();
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pPanel->IsCollapsed());
  CPoint pt = pPanel->GetDefaultButton().m_rect.CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pPanel->GetDefaultButton().GetPopupMenu());
  ASSERT_NE(pMenu, nullptr);
  CKitRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
  CKitBaseRibbonElement* pCopy = menuBar.FindByOriginal(pRoot);
  ASSERT_NE(pCopy, nullptr);
  EXPECT_FALSE(pCopy->m_rect.IsRectEmpty());
  const HWND hMenu = pMenu->GetSafeHwnd();
  const CPoint ptCopy = ScreenOf(pMenu, pCopy);
  HeadlessMouseMove(ptCopy.x + 15, ptCopy.y + 15);
  HeadlessClick(ptCopy.x, ptCopy.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hMenu));
  int nCommands = 0;
  for (const DemoRecord& r : Records())
    if (r.message == WM_COMMAND && LOWORD(r.wParam) == 47950) ++nCommands;
  EXPECT_EQ(nCommands, 1);
  EXPECT_FALSE(pPanel->GetDefaultButton().IsDroppedDown());
}

// A button's tooltip in a collapsed panel's popup shows below the popup, at the button's left
// edge, so that it hides no other button; a menu's rows keep the usual place.
TEST_F(PanelMenuTest, ATooltipInAPanelPopupShowsBelowThePopupAtTheButtonsLeftEdge) {
  CKitToolTipManager tooltips;
  tooltips.SetTooltipParams(CKitRibbonBar::kToolTipKind, RUNTIME_CLASS(CKitToolTipCtrl));
  CKitRibbonPanel* pPanel = category->AddPanel("Clip");
  for (int i = 0; i < 5; ++i) {
    auto* pButton = new CKitRibbonButton(47960 + i, "Cut", i % 4, i % 4);
    pButton->SetToolTipText("Cut the selection");
    pPanel->Add(pButton);
  }
  bar.SetWindowPos(nullptr, 0, 0, 40, 160, SWP_NOMOVE | SWP_NOZORDER);
  bar.RecalcLayout();
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pPanel->IsCollapsed());
  CPoint pt = pPanel->GetDefaultButton().m_rect.CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pPanel->GetDefaultButton().GetPopupMenu());
  ASSERT_NE(pMenu, nullptr);
  CKitBaseRibbonElement* pCopy = pMenu->GetPanelMenuBar().FindByOriginal(pPanel->GetElement(2));
  ASSERT_NE(pCopy, nullptr);
  const CPoint ptCopy = ScreenOf(pMenu, pCopy);
  HeadlessMouseMove(ptCopy.x + 15, ptCopy.y + 15);
  HeadlessRunUntilIdle();
  HeadlessMouseMove(ptCopy.x, ptCopy.y);
  HeadlessRunUntilIdle();
  HeadlessAdvanceAndRun(1000);
  CToolTipCtrl* pTip = pMenu->GetPanelMenuBar().GetToolTip();
  ASSERT_NE(pTip, nullptr);
  ASSERT_TRUE(pTip->IsWindowVisible());
  CRect rectTip, rectPopup;
  pTip->GetWindowRect(&rectTip);
  pMenu->GetWindowRect(&rectPopup);
  CPoint ptLeft = pCopy->m_rect.TopLeft();
  pMenu->GetPanelMenuBar().ClientToScreen(&ptLeft);
  EXPECT_EQ(rectTip.TopLeft(), CPoint(ptLeft.x, rectPopup.bottom));
}

}  // namespace kitribbonpanelmenu_test
