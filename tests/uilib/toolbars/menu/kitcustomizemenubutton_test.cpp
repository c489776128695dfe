// The items of a toolbar's "Add or Remove Buttons" menu: what an item shows for its button,
// the reset item of a user-defined toolbar, showing and hiding a button with the separator
// after it while the menu stays open, and putting back a removed button and its separator.
#include <gtest/gtest.h>

#include <vector>

#include "../toolbar/toolbar_fixture.h"
#include "platform/win/headless.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/toolbars/menu/kitcustomizemenubutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace kitcustomizemenubutton_test {

using namespace tbtest;

namespace {

CKitToolbarButton* NewButton(int id) {
  if (id != 0) return new CKitToolbarButton((UINT)id, -1, "按钮");
  auto* p = new CKitToolbarButton;
  p->m_nStyle = KIT_TBBS_SEPARATOR;
  return p;
}

class CustomizeMenuButtonTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    CKitCustomizeMenuButton::s_pfnIsUserToolbarId = nullptr;
  }
  void TearDown() override {
    CKitCustomizeMenuButton::SetCustomizedToolbar(nullptr);
    CKitCustomizeMenuButton::s_pfnIsUserToolbarId = nullptr;
    ToolbarTest::TearDown();
  }
  // The bar holds ids (0: separator); its original layout is orig.
  static void Fill(TestToolBar& bar, const std::vector<int>& ids, const std::vector<int>& orig = {}) {
    bar.RemoveAllButtons();
    for (int id : ids) bar.InsertButtonObject(NewButton(id), -1);
    CObList lstOrig;
    for (int id : orig) lstOrig.AddTail(NewButton(id));
    bar.SetOriginalItems(lstOrig);
  }
  // A menu item for the button at index on the customised bar, placed on the item bar.
  CKitCustomizeMenuButton* Item(TestToolBar& menu, UINT uiIndex, BOOL bExists = TRUE, BOOL bAddSeparator = FALSE) {
    auto* p = new CKitCustomizeMenuButton(100 + uiIndex, nullptr, -1, "项");
    EXPECT_GE(menu.InsertButtonObject(p, -1), 0);
    p->SetItemIndex(uiIndex, bExists, bAddSeparator);
    return p;
  }
  static std::vector<bool> Visible(const CKitToolBar& bar) {
    std::vector<bool> v;
    for (int i = 0; i < bar.GetCount(); ++i) v.push_back(bar.GetButton(i)->IsVisible());
    return v;
  }
};

TEST_F(CustomizeMenuButtonTest, WhatAnItemShows) {
  TestToolBar& bar = NewBar();
  TestToolBar& menu = NewBar();
  Fill(bar, {1, 0, 2});
  bar.GetButton(2)->SetVisible(FALSE);
  menu.RemoveAllButtons();
  CKitCustomizeMenuButton::SetCustomizedToolbar(&bar);
  struct Case {
    const char* name;
    UINT index;
    BOOL exists;
    BOOL shown;
  };
  const Case cases[] = {
      {"a shown button", 0, TRUE, TRUE},
      {"a hidden button", 2, TRUE, FALSE},
      {"a removed button", 1, FALSE, FALSE},
      {"the reset item", CKitCustomizeMenuButton::kResetItemIndex, TRUE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitCustomizeMenuButton* p = Item(menu, c.index, c.exists);
    EXPECT_EQ(p->IsShown(), c.shown);
    EXPECT_TRUE(p->IsItemEnabled());
  }

  // A user-defined toolbar's reset item is disabled; choosing a disabled item does nothing.
  const UINT nBarId = (UINT)bar.GetDlgCtrlID();
  static UINT s_nUserId;
  s_nUserId = nBarId;
  CKitCustomizeMenuButton::s_pfnIsUserToolbarId = [](UINT nID) -> BOOL { return nID == s_nUserId; };
  CKitCustomizeMenuButton* pReset = Item(menu, CKitCustomizeMenuButton::kResetItemIndex);
  EXPECT_FALSE(pReset->IsItemEnabled());
  EXPECT_TRUE(pReset->OnClickMenuItem());
  MSG msg;
  EXPECT_FALSE(::PeekMessageA(&msg, bar.m_hWnd, CKitCustomizeMenuButton::GetResetPromptMessage(),
                              CKitCustomizeMenuButton::GetResetPromptMessage(), PM_REMOVE));

  // The reset item of another toolbar asks that toolbar to reset, and the menu closes.
  CKitCustomizeMenuButton::s_pfnIsUserToolbarId = nullptr;
  pReset = Item(menu, CKitCustomizeMenuButton::kResetItemIndex);
  EXPECT_TRUE(pReset->IsItemEnabled());
  EXPECT_FALSE(pReset->OnClickMenuItem());
  EXPECT_TRUE(::PeekMessageA(&msg, bar.m_hWnd, CKitCustomizeMenuButton::GetResetPromptMessage(),
                             CKitCustomizeMenuButton::GetResetPromptMessage(), PM_REMOVE));
}

TEST_F(CustomizeMenuButtonTest, UncheckingAButtonHidesTheSeparatorAfterItToo) {
  TestToolBar& bar = NewBar();
  TestToolBar& menu = NewBar();
  Fill(bar, {1, 0, 2, 3});
  menu.RemoveAllButtons();
  CKitCustomizeMenuButton::SetCustomizedToolbar(&bar);
  CKitCustomizeMenuButton* pFirst = Item(menu, 0);
  CKitCustomizeMenuButton* pSecond = Item(menu, 2);
  ASSERT_TRUE(pFirst->IsShown());

  EXPECT_TRUE(pFirst->OnClickMenuItem());  // the menu stays open
  EXPECT_FALSE(pFirst->IsShown());
  EXPECT_EQ(Visible(bar), (std::vector<bool>{false, false, true, true}));
  // A button not followed by a separator goes alone.
  EXPECT_TRUE(pSecond->OnClickMenuItem());
  EXPECT_EQ(Visible(bar), (std::vector<bool>{false, false, false, true}));
  // Checking again shows both.
  EXPECT_TRUE(pFirst->OnClickMenuItem());
  EXPECT_TRUE(pFirst->IsShown());
  EXPECT_EQ(Visible(bar), (std::vector<bool>{true, true, false, true}));
}

TEST_F(CustomizeMenuButtonTest, ARemovedButtonComesBackWithItsSeparator) {
  TestToolBar& bar = NewBar();
  TestToolBar& menu = NewBar();
  // The original layout 1, 2, separator, 3, 4; the user removed 2 and the separator.
  Fill(bar, {1, 3, 4}, {1, 2, 0, 3, 4});
  menu.RemoveAllButtons();
  CKitCustomizeMenuButton::SetCustomizedToolbar(&bar);
  CKitCustomizeMenuButton* pOne = Item(menu, 0);
  CKitCustomizeMenuButton* pTwo = Item(menu, 1, FALSE, TRUE);
  CKitCustomizeMenuButton* pThree = Item(menu, 1);
  CKitCustomizeMenuButton* pFour = Item(menu, 2);
  ASSERT_FALSE(pTwo->IsShown());

  EXPECT_TRUE(pTwo->OnClickMenuItem());
  EXPECT_EQ(Ids(bar), (std::vector<int>{1, 2, 0, 3, 4}));
  EXPECT_TRUE(pTwo->IsExisting());
  EXPECT_TRUE(pTwo->IsShown());
  EXPECT_EQ(pTwo->GetItemIndex(), 1u);
  // The items after it still name their own buttons, past the restored separator.
  EXPECT_EQ(pOne->GetItemIndex(), 0u);
  EXPECT_EQ(pThree->GetItemIndex(), 3u);
  EXPECT_EQ(pFour->GetItemIndex(), 4u);
  EXPECT_TRUE(pThree->OnClickMenuItem());
  EXPECT_FALSE(bar.GetButton(3)->IsVisible());
  EXPECT_TRUE(bar.GetButton(2)->IsVisible());
}

// The rows and reset items act once when chosen in a popup and let it close (the item bar once
// ran their click a second time: the rows switched back and the reset prompt came twice).
TEST_F(CustomizeMenuButtonTest, RowsAndResetItemsActOnceAndCloseTheMenu) {
  TestToolBar& bar = NewBar();
  TestToolBar& sibling = NewBar();
  Fill(bar, {1, 2});
  Fill(sibling, {3});
  bar.m_bHasSibling = sibling.m_bHasSibling = TRUE;
  bar.m_bFirstInPair = TRUE;
  bar.m_pSiblingToolBar = &sibling;
  sibling.m_pSiblingToolBar = &bar;
  bar.SetOneRowWithSibling();
  ASSERT_TRUE(bar.IsOneRowWithSibling());
  CKitCustomizeMenuButton::SetCustomizedToolbar(&bar);

  const auto Choose = [&](const CKitCustomizeMenuButton& item) {
    auto* pPopup = new CKitPopupMenu;
    EXPECT_GE(pPopup->InsertItem(item), 0);
    EXPECT_TRUE(pPopup->Create(&bar, 100, 100, nullptr));
    HeadlessRunUntilIdle();
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CKitPopupMenuBar* pItems = pPopup->GetMenuBar();
    EXPECT_TRUE(pItems->OnSendCommand(pItems->GetButton(0)));
    return hwndPopup;
  };

  CKitCustomizeMenuButton rows((UINT)-20, nullptr, -1, "S&how Buttons on Two Rows");
  rows.SetRowsItem();
  HWND hwndPopup = Choose(rows);
  // The toolbar has a row of its own, above its sibling's.
  EXPECT_FALSE(bar.IsOneRowWithSibling());
  CKitDockBar* pDockBar = bar.GetParentDockBar();
  EXPECT_LT(pDockBar->GetRowIndex(bar.GetDockBarRow()), pDockBar->GetRowIndex(sibling.GetDockBarRow()));
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hwndPopup));

  CKitCustomizeMenuButton reset(1, nullptr, -1, "&Reset Toolbar");
  reset.SetItemIndex(CKitCustomizeMenuButton::kResetItemIndex);
  hwndPopup = Choose(reset);
  const UINT uiPrompt = CKitCustomizeMenuButton::GetResetPromptMessage();
  int nPrompts = 0;
  for (MSG msg; ::PeekMessageA(&msg, bar.m_hWnd, uiPrompt, uiPrompt, PM_REMOVE);) ++nPrompts;
  EXPECT_EQ(nPrompts, 1);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hwndPopup));
}

TEST_F(CustomizeMenuButtonTest, ChoosingAnItemInAnOpenMenuKeepsItOpen) {
  const CKitPopupMenu::ANIMATION_TYPE animation = CKitPopupMenu::GetAnimationType(TRUE);
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  TestToolBar& bar = NewBar();
  Fill(bar, {1, 0, 2, 3});
  CKitCustomizeMenuButton::SetCustomizedToolbar(&bar);
  // A popup of two items, the second with the disabled style that the idle update gives a
  // command nobody handles: it stands for its button all the same.
  auto* pPopup = new CKitPopupMenu;
  for (UINT uiIndex : {0u, 2u}) {
    CKitCustomizeMenuButton item(100 + uiIndex, nullptr, -1, "项");
    item.SetItemIndex(uiIndex);
    if (uiIndex == 2) item.m_nStyle |= KIT_TBBS_DISABLED;
    ASSERT_GE(pPopup->InsertItem(item), 0);
  }
  ASSERT_TRUE(pPopup->Create(&bar, 100, 100, nullptr));
  HeadlessRunUntilIdle();
  ASSERT_EQ(pPopup->GetMenuItemCount(), 2);

  pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
  pPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Visible(bar), (std::vector<bool>{false, false, true, true}));
  ASSERT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
  EXPECT_TRUE(pPopup->IsWindowVisible());  // shown again after the relayout
  pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
  pPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Visible(bar), (std::vector<bool>{false, false, false, true}));
  ASSERT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
  EXPECT_TRUE(pPopup->IsWindowVisible());

  pPopup->DestroyWindow();
  HeadlessRunUntilIdle();
  CKitPopupMenu::SetAnimationType(animation);
}

}  // namespace
}  // namespace kitcustomizemenubutton_test
