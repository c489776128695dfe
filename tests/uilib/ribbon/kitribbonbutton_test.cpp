// The ribbon button: the two-line label under a large image, its sizes, the split parts of a
// large split button, images of copies, deep copies with sub-items and the group border rule.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/menu.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbutton.h"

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

}  // namespace kitribbonbutton_test
