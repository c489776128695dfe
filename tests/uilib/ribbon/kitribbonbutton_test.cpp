// The ribbon button: the two-line label under a large image, its sizes, the split parts of a
// large split button, images of copies, deep copies with sub-items and the group border rule.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/menu.h"
#include "ribbon_fixture.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitribbonbutton_test {

using namespace ribbontest;

int Even(int n) { return n % 2 != 0 ? n - 1 : n; }

TEST_F(RibbonTest, ATwoWordLabelSplitsWhereTheWiderLineIsNarrowest) {
  CClientDC dc(&bar);
  CFont* pOld = dc.SelectObject(&g_KitGlobalData.fontRegular);
  auto ext = [&dc](const char* s) { return (int)dc.GetTextExtent(s).cx; };
  const int nLine = dc.GetTextExtent("Ag").cy;

  CKitRibbonButton probe;
  const int nArrow = probe.GetDropDownImageWidth();
  ASSERT_GT(nArrow, 0);
  struct Case {
    const char* text;
    BOOL menu;
    int wrap;
    int width;
  } cases[] = {
      // Equal candidates: the earlier blank wins.
      {"aaa bbb ccc", FALSE, 3, Even(ext("bbb ccc"))},
      // The arrow after the second line moves the split to the later blank.
      {"aaa bbb ccc", TRUE, 7, Even(std::max(ext("aaa bbb"), ext("ccc") + nArrow))},
      {"Insert Picture", FALSE, 6, Even(std::max(ext("Insert"), ext("Picture")))},
      // Mnemonics are measured stripped.
      {"&Paste Special", FALSE, 6, Even(std::max(ext("Paste"), ext("Special")))},
      {"Abcdefghij", FALSE, -1, Even(ext("Abcdefghij"))},
      {"Abcdefghij", TRUE, -1, Even(ext("Abcdefghij"))},
  };
  HMENU hMenu = ::CreatePopupMenu();
  for (const Case& c : cases) {
    CKitRibbonButton button(47050, c.text, 0, 0);
    button.SetParentCategory(category);
    if (c.menu) button.SetMenu(hMenu);
    button.OnCalcTextSize(&dc);
    EXPECT_EQ(button.GetTextSplitPos(), c.wrap) << c.text;
    EXPECT_EQ(button.GetTwoLineTextSize(), CSize(c.width, 2 * nLine)) << c.text;
    // Regular size: the large image over the two lines, margins 5 x 1.
    const CSize size = button.GetRegularSize(&dc);
    EXPECT_EQ(size, CSize(std::max(32 + 10, c.width + 5), 33 + std::max(33, 2 * nLine))) << c.text;
  }
  ::DestroyMenu(hMenu);
  dc.SelectObject(pOld);
}

TEST_F(RibbonTest, ALargeSplitButtonWithItsTextBelowHasItsArrowPartUnderTheImage) {
  HMENU hMenu = ::CreatePopupMenu();
  auto* pButton = Add(new CKitRibbonButton(47051, "New Slide", 0, 0));
  pButton->SetMenu(hMenu, TRUE);
  bar.AddElement(pButton, CPoint(10, 10));
  ASSERT_TRUE(pButton->IsLargeLayout());
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const CRect rect = pButton->m_rect;
  // The image starts below the top margin (1) and one more pixel; the command part ends 3
  // pixels below it.
  EXPECT_TRUE(pButton->IsMenuRectBelow());
  EXPECT_EQ(pButton->GetCommandRect(), CRect(rect.left, rect.top, rect.right, rect.top + 1 + 1 + 1 + 32 + 3));
  EXPECT_EQ(pButton->GetMenuRect(), CRect(rect.left, rect.top + 38, rect.right, rect.bottom));

  // The mouse over each part: the command part runs the command on button-up, the arrow part
  // announces the drop-down on button-down and runs nothing.
  CPoint command(rect.CenterPoint().x, rect.top + 10), arrow(rect.CenterPoint().x, rect.bottom - 4);
  bar.ClientToScreen(&command);
  bar.ClientToScreen(&arrow);
  HeadlessClick(command.x, command.y);
  HeadlessRunUntilIdle();
  HeadlessClick(arrow.x, arrow.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[0].message, (UINT)WM_COMMAND);
  EXPECT_EQ(Records()[0].wParam, 47051u);
  EXPECT_EQ(Records()[1].message, KitRibbonBeforeShowItemMenuMessage());

  // Disabled, it runs and opens nothing.
  pButton->m_bIsDisabled = TRUE;
  HeadlessClick(command.x, command.y);
  HeadlessClick(arrow.x, arrow.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Records().size(), 2u);
  ::DestroyMenu(hMenu);
}

TEST_F(RibbonTest, SizesInTheThreeModes) {
  CClientDC dc(&bar);
  CFont* pOld = dc.SelectObject(&g_KitGlobalData.fontRegular);
  CKitRibbonButton button(47052, "Bold", 0, -1);
  button.SetParentCategory(category);
  button.OnCalcTextSize(&dc);
  const CSize text = button.GetTextSize();
  // Without a large image the regular size is the intermediate one.
  EXPECT_EQ(button.GetRegularSize(&dc), CSize(9 + text.cx + 16 + 1, std::max((int)text.cy, 16) + 6));
  EXPECT_EQ(button.GetCompactSize(&dc), CSize(6 + 16, 16 + 6));
  // A menu adds the arrow: beside the label, and in compact mode with half a margin more for
  // a split button, less for one that is not split.
  HMENU hMenu = ::CreatePopupMenu();
  button.SetMenu(hMenu, TRUE);
  const int a = button.GetDropDownImageWidth();
  EXPECT_EQ(button.GetIntermediateSize(&dc).cx, 9 + text.cx + 16 + a + 1);
  EXPECT_EQ(button.GetCompactSize(&dc).cx, a + 1 + 1 + 6 + 16);
  button.SetSplitButton(FALSE);
  EXPECT_EQ(button.GetCompactSize(&dc).cx, a - 1 - 1 + 6 + 16);
  ::DestroyMenu(hMenu);
  dc.SelectObject(pOld);

  // Only a large image: always large.
  EXPECT_TRUE(CKitRibbonButton(1, "x", -1, 0).IsAlwaysLarge());
  EXPECT_FALSE(CKitRibbonButton(1, "x", 0, 0).IsAlwaysLarge());
  // An image index beyond the category's images counts as none.
  CKitRibbonButton beyond(1, "x", 9, 9);
  beyond.SetParentCategory(category);
  EXPECT_EQ(beyond.GetImageSize(TRUE), CSize(0, 0));
  EXPECT_FALSE(beyond.HasLargeMode());
}

TEST_F(RibbonTest, ImagesAreScaledByTheGlobalFactor) {
  g_KitGlobalData.imageScale = 1.5;
  CKitRibbonButton button(1, "x", 0, 0);
  button.SetParentCategory(category);
  EXPECT_EQ(button.GetImageSize(TRUE), CSize(24, 24));
  EXPECT_EQ(button.GetImageSize(FALSE), CSize(48, 48));
  g_KitGlobalData.scaleImages = FALSE;
  EXPECT_EQ(button.GetImageSize(FALSE), CSize(32, 32));
}

TEST_F(RibbonTest, ACopyOnTheQuickAccessToolbarReportsItsOriginalsImages) {
  CKitRibbonButton original(47053, "Paste", 1, 1);
  original.SetParentCategory(category);
  CKitRibbonButton copy;
  copy.CopyFrom(original);
  copy.SetOriginal(&original);
  copy.SetQuickAccessMode(TRUE);
  copy.m_nSmallImageIndex = copy.m_nLargeImageIndex = -1;
  copy.SetParentCategory(nullptr);
  EXPECT_EQ(copy.GetImageSize(TRUE), CSize(16, 16));
  EXPECT_EQ(copy.GetImageSize(FALSE), CSize(32, 32));
}

TEST(RibbonButton, CopiesTakeSubItemsButNeverOwnMenusOrIcons) {
  HMENU hMenu = ::CreatePopupMenu();
  CKitRibbonButton original(47054, "Paste");
  original.SetMenu(hMenu);
  original.m_bAutodestroyMenu = TRUE;
  original.AddSubItem(new CKitRibbonButton(47055, "Paste Special"));
  original.AddSubItem(new CKitRibbonButton(47056, "Paste Link"));
  {
    CKitRibbonButton copy;
    copy.CopyFrom(original);
    copy.SetOriginal(&original);
    ASSERT_EQ(copy.GetSubItemCount(), 2);
    EXPECT_NE(copy.GetSubItem(0), original.GetSubItem(0));
    EXPECT_EQ(copy.GetSubItem(1)->GetID(), 47056u);
    // Sub-item i of the copy is a copy of the original's sub-item i.
    EXPECT_EQ(copy.GetSubItem(1)->GetOriginal(), original.GetSubItem(1));
    EXPECT_EQ(copy.FindByID(47056), copy.GetSubItem(1));
    EXPECT_EQ(copy.GetMenu(), hMenu);
  }
  // The copy is gone and the original's menu lives on.
  EXPECT_TRUE(::IsMenu(hMenu));
}

TEST(RibbonButton, GroupBorderWidths) {
  struct Case {
    int members, position, width;
  } cases[] = {{0, 1, 0}, {1, 1, 2}, {2, 1, 0}, {2, 2, 2}, {2, 3, 0},
               {3, 1, 2}, {3, 2, 1}, {3, 3, 1}, {3, 4, 2}, {5, 2, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(CKitRibbonButton::GroupBorderWidth(c.members, c.position), c.width) << c.members << " " << c.position;
  // Outside a group there is no border.
  EXPECT_EQ(CKitRibbonButton(1, "x").GetGroupBorderWidth(), 0);
}

// ---- Input and drop-downs ----

class ButtonInputTest : public RibbonTest {
 protected:
  void TearDown() override {
    if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu())
      if (::IsWindow(pMenu->GetSafeHwnd())) pMenu->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    if (hMenu != nullptr) ::DestroyMenu(hMenu);
    RibbonTest::TearDown();
  }
  CPoint Screen(CPoint pt) {
    bar.ClientToScreen(&pt);
    return pt;
  }
  int Commands(UINT nID) {
    int n = 0;
    for (const DemoRecord& r : Records())
      if (r.message == WM_COMMAND && LOWORD(r.wParam) == nID) ++n;
    return n;
  }
  HMENU Menu() {
    hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 47990, "Item");
    return hMenu;
  }
  CKitMDIChildWnd* NewChild(const char* title) {
    auto* pChild = new CKitMDIChildWnd;
    if (!pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame))
      return nullptr;
    return pChild;
  }
  HMENU hMenu = nullptr;
};

TEST_F(ButtonInputTest, ASplitButtonOpensOnPressInItsArrowAndRunsOnReleaseInItsCommandPart) {
  auto* pSplit = Add(new CKitRibbonButton(47980, "Split", 0));
  pSplit->SetMenu(Menu(), TRUE);
  HeadlessRunUntilIdle();
  ASSERT_FALSE(pSplit->GetMenuRect().IsRectEmpty());
  // The arrow part: the menu opens on the press, nothing runs on the release.
  const CPoint ptArrow = Screen(pSplit->GetMenuRect().CenterPoint());
  HeadlessMouseMove(ptArrow.x, ptArrow.y);
  HeadlessMouseDown(ptArrow.x, ptArrow.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pSplit->IsDroppedDown());
  HeadlessMouseUp(ptArrow.x, ptArrow.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Commands(47980), 0);
  pSplit->ClosePopupMenu();
  HeadlessRunUntilIdle();
  EXPECT_FALSE(pSplit->IsDroppedDown());
  // The command part runs on the release and opens nothing.
  const CPoint ptCommand = Screen(pSplit->GetCommandRect().CenterPoint());
  HeadlessMouseMove(ptCommand.x, ptCommand.y);
  HeadlessMouseDown(ptCommand.x, ptCommand.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(pSplit->IsDroppedDown());
  HeadlessMouseUp(ptCommand.x, ptCommand.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Commands(47980), 1);
  // Disabled: neither.
  pSplit->m_bIsDisabled = TRUE;
  for (CPoint pt : {ptArrow, ptCommand}) {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  EXPECT_FALSE(pSplit->IsDroppedDown());
  EXPECT_EQ(Commands(47980), 1);
}

TEST_F(ButtonInputTest, AButtonWithAMenuOpensOnPressAndRunsNothingOnRelease) {
  auto* pButton = Add(new CKitRibbonButton(47981, "Menu", 0));
  pButton->SetMenu(Menu(), FALSE);
  HeadlessRunUntilIdle();
  const CPoint pt = Screen(pButton->m_rect.CenterPoint());
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pButton->IsDroppedDown());
  CKitPopupMenu* pMenu = pButton->GetPopupMenu();
  ASSERT_NE(pMenu, nullptr);
  CRect rectMenu;
  pMenu->GetWindowRect(&rectMenu);
  const CPoint ptBottomLeft = Screen(CPoint(pButton->m_rect.left, pButton->m_rect.bottom));
  EXPECT_EQ(rectMenu.TopLeft(), ptBottomLeft);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Commands(47981), 0);
}

TEST_F(ButtonInputTest, AMenuHandleEndsKeyTipModeAndSubItemsKeepIt) {
  auto* pMenuButton = Add(new CKitRibbonButton(47982, "Menu", 0));
  pMenuButton->SetMenu(Menu(), FALSE);
  auto* pItemsButton = Add(new CKitRibbonButton(47983, "Items", 0), CPoint(120, 4));
  pItemsButton->AddSubItem(new CKitRibbonButton(47984, "&One"));
  pItemsButton->AddSubItem(new CKitRibbonButton(47985, "&Two"));
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pMenuButton->OnKey(FALSE));
  EXPECT_TRUE(pMenuButton->IsDroppedDown());
  pMenuButton->ClosePopupMenu();
  HeadlessRunUntilIdle();

  ASSERT_TRUE(bar.ShowKeyTips(nullptr, TRUE));
  EXPECT_FALSE(pItemsButton->OnKey(FALSE));
  auto* pPopup = dynamic_cast<CKitRibbonPanelMenu*>(pItemsButton->GetPopupMenu());
  ASSERT_NE(pPopup, nullptr);
  HeadlessRunUntilIdle();
  // The popup's rows show their mnemonics as tips; typing one runs it and ends the mode.
  EXPECT_EQ(bar.GetKeyTipObject(), pPopup->GetPanelMenuBar().GetPanel());
  EXPECT_EQ(bar.GetKeyTipCount(), 2);
  CKitBaseRibbonElement* pCopy = pPopup->GetPanelMenuBar().GetPanel()->GetElement(1);
  EXPECT_FALSE(pCopy->IsDisabled());
  EXPECT_STREQ((LPCSTR)pCopy->GetKeys(), "T");
  EXPECT_TRUE(bar.ProcessKeyTipKey('T'));
  HeadlessRunUntilIdle();
  EXPECT_EQ(Commands(47985), 1);
  EXPECT_EQ(bar.GetKeyTipLevel(), -1);
  EXPECT_FALSE(pItemsButton->IsDroppedDown());
}

TEST_F(ButtonInputTest, DropDownsOpenAtTheRightEdgeRightToLeftAndBesideAMenuRow) {
  auto* pButton = Add(new CKitRibbonButton(47986, "Items", 0), CPoint(200, 4));
  auto* pRow = new CKitRibbonButton(47987, "Row");
  pRow->AddSubItem(new CKitRibbonButton(47988, "Inner"));
  pButton->AddSubItem(pRow);
  HeadlessRunUntilIdle();
  pButton->OnShowPopupMenu();
  auto* pPopup = dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
  ASSERT_NE(pPopup, nullptr);
  CRect rectPopup;
  pPopup->GetWindowRect(&rectPopup);
  EXPECT_EQ(rectPopup.TopLeft(), Screen(CPoint(pButton->m_rect.left, pButton->m_rect.bottom)));
  // The row opens its own sub-menu beside itself.
  CKitRibbonPanelMenuBar& menuBar = pPopup->GetPanelMenuBar();
  auto* pRowCopy = static_cast<CKitRibbonButton*>(menuBar.GetPanel()->GetElement(0));
  ASSERT_TRUE(pRowCopy->GetOwnerBarState());
  pRowCopy->OnShowPopupMenu();
  CKitPopupMenu* pInner = pRowCopy->GetPopupMenu();
  ASSERT_NE(pInner, nullptr);
  CRect rectInner;
  pInner->GetWindowRect(&rectInner);
  CPoint ptTopRight(pRowCopy->m_rect.right, pRowCopy->m_rect.top);
  menuBar.ClientToScreen(&ptTopRight);
  EXPECT_EQ(rectInner.TopLeft(), ptTopRight);
  pButton->ClosePopupMenu();
  HeadlessRunUntilIdle();

  // Right to left: at the button's right edge.
  bar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  pButton->OnShowPopupMenu();
  pPopup = dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
  ASSERT_NE(pPopup, nullptr);
  CPoint ptRight(pButton->m_rect.right, pButton->m_rect.bottom);
  bar.ClientToScreen(&ptRight);
  pPopup->GetWindowRect(&rectPopup);
  EXPECT_TRUE(rectPopup.left == ptRight.x || rectPopup.right == ptRight.x) << rectPopup.left << " " << ptRight.x;
  pButton->ClosePopupMenu();
  bar.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(ButtonInputTest, TheWindowListNumbersNineChildrenAndCutsLongTitlesOnACharacter) {
  frame->EnableWindowsDialog(47989, "Windows...", FALSE);
  CKitRibbonButton button(47991, "Windows");
  button.SetParentRibbonBar(&bar);
  button.SetWindowsListMenu();
  std::vector<CKitMDIChildWnd*> children;
  for (int i = 0; i < 3; ++i) children.push_back(NewChild(i == 0 ? "One" : "Doc"));
  HeadlessRunUntilIdle();
  button.FillWindowsMenu();
  ASSERT_EQ(button.GetSubItemCount(), 4);
  EXPECT_TRUE(button.GetSubItem(0)->IsSeparator());
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(button.GetSubItem(i)->GetID(), 0xFF00u);
    EXPECT_TRUE(button.GetSubItem(i)->IsDefaultMenuLook());
    CString strExpected;
    strExpected.Format("&%d ", i);
    EXPECT_EQ(CString(button.GetSubItem(i)->GetLabel()).Left(3), strExpected);
  }
  // Twelve children: nine rows and the full list's command.
  for (int i = 3; i < 12; ++i) children.push_back(NewChild("Doc"));
  HeadlessRunUntilIdle();
  button.FillWindowsMenu();
  ASSERT_EQ(button.GetSubItemCount(), 11);
  EXPECT_STREQ(button.GetSubItem(9)->GetLabel(), "&9 Doc");
  EXPECT_EQ(button.GetSubItem(10)->GetID(), 47989u);
  EXPECT_STREQ(button.GetSubItem(10)->GetLabel(), "Windows...");

  // A long Chinese title: 255 bytes of Latin letters and then a two-byte character.
  for (CKitMDIChildWnd* pChild : children) pChild->DestroyWindow();
  HeadlessRunUntilIdle();
  CString strTitle('a', 255);
  strTitle += "文档标题";
  ASSERT_NE(NewChild(strTitle), nullptr);
  HeadlessRunUntilIdle();
  button.FillWindowsMenu();
  ASSERT_EQ(button.GetSubItemCount(), 2);
  EXPECT_EQ(CString(button.GetSubItem(1)->GetLabel()), "&1 " + CString('a', 255));
  // With an even start the character fits whole.
  CString strShort('a', 254);
  strShort += "文档";
  ::SetWindowTextA(::GetWindow(frame->m_hWndMDIClient, GW_CHILD), strShort);
  button.FillWindowsMenu();
  EXPECT_EQ(CString(button.GetSubItem(1)->GetLabel()), "&1 " + CString('a', 254) + "文");
}

}  // namespace kitribbonbutton_test
