// Galleries: how many rows and columns fit, how far they scroll and when the scroll cells
// disable; large items shrink a column at a time before the gallery becomes a button; an item
// clicked in the drop-down sends the palette id once, is remembered for every gallery of that
// id and scrolls the gallery to it; the scroll cells' tooltips count rows; a gallery outside
// any category still measures.
#include <gtest/gtest.h>

#include <memory>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitribbonpalettebutton_test {

using namespace ribbontest;

class PaletteTest : public RibbonTest {
 protected:
  void TearDown() override {
    if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu())
      if (::IsWindow(pMenu->GetSafeHwnd())) pMenu->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    RibbonTest::TearDown();
  }
  // A gallery of nItems items of nSize pixels (no pictures: owner-drawn).
  static CKitRibbonPaletteButton* Gallery(int nItems, int nSize = 32, UINT nID = 48100) {
    auto* pPalette = new CKitRibbonPaletteButton;
    pPalette->SetID(nID);
    pPalette->SetText("Styles");
    pPalette->m_Images.SetImageSize(CSize(nSize, nSize));
    pPalette->m_bOwnerDrawItems = TRUE;
    if (nItems > 0) pPalette->AddGroup("", nItems);
    return pPalette;
  }
  // Places the gallery on the bar with room for nColumns x nRows cells of 40 pixels.
  CKitRibbonPaletteButton* Place(CKitRibbonPaletteButton* pPalette, int nColumns, int nRows) {
    pPalette->SetParentCategory(category);
    // Measured first, as a panel does.
    CClientDC dc(&bar);
    pPalette->SetInitialMode();
    pPalette->GetRegularSize(&dc);
    const int w = pPalette->GetDropDownImageWidth() + 6;
    bar.AddElement(pPalette, CRect(10, 10, 10 + w + 40 * nColumns, 10 + 8 + 40 * nRows));
    return pPalette;
  }
  static CKitRibbonPaletteIcon* Nav(CKitRibbonPaletteButton* pPalette, int nIndex) {
    return static_cast<CKitRibbonPaletteIcon*>(pPalette->GetIcon(pPalette->GetIconCount() - 3 + (-1 - nIndex)));
  }
  static CKitRibbonPaletteIcon* Item(CKitRibbonPaletteButton* pPalette, int nIndex) {
    for (int i = 0; i < pPalette->GetIconCount(); ++i) {
      auto* pIcon = dynamic_cast<CKitRibbonPaletteIcon*>(pPalette->GetIcon(i));
      if (pIcon != nullptr && pIcon->m_nIndex == nIndex) return pIcon;
    }
    return nullptr;
  }
  CKitRibbonPanelMenu* Open(CKitRibbonPaletteButton* pPalette) {
    pPalette->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    CKitBaseRibbonElement* pOwner = pPalette->GetDroppedDown();
    return pOwner != nullptr ? dynamic_cast<CKitRibbonPanelMenu*>(pOwner->GetPopupMenu()) : nullptr;
  }
  // The copy of item nIndex in the drop-down.
  static CKitRibbonPaletteIcon* CopyInPopup(CKitRibbonPanelMenu* pMenu, int nIndex) {
    CKitRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
    for (int i = 0; i < pPanel->GetCount(); ++i) {
      auto* pIcon = dynamic_cast<CKitRibbonPaletteIcon*>(pPanel->GetElement(i));
      if (pIcon != nullptr && pIcon->m_nIndex == nIndex) return pIcon;
    }
    return nullptr;
  }
  int Commands(UINT nID) {
    int n = 0;
    for (const DemoRecord& r : Records())
      if (r.message == WM_COMMAND && LOWORD(r.wParam) == nID) ++n;
    return n;
  }
};

TEST_F(PaletteTest, RowsColumnsAndTheScrollRangeFollowTheRectangle) {
  struct Case {
    int nItems, nColumns, nRows, nMaxScrollRow;
  };
  const Case cases[] = {{17, 4, 2, 3}, {6, 3, 3, -1}, {8, 4, 2, 0}, {1, 5, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nItems);
    CKitRibbonPaletteButton* pPalette = Place(Gallery(c.nItems), c.nColumns, c.nRows);
    EXPECT_EQ(pPalette->m_nColumns, c.nColumns);
    EXPECT_EQ(pPalette->m_nVisibleRows, c.nRows);
    EXPECT_EQ(pPalette->m_nMaxScrollRow, c.nMaxScrollRow);
    // At the top the up cell is disabled; the down cell only when nothing is below.
    EXPECT_TRUE(Nav(pPalette, CKitRibbonPaletteIcon::kScrollUp)->IsDisabled());
    EXPECT_EQ(Nav(pPalette, CKitRibbonPaletteIcon::kScrollDown)->IsDisabled(), c.nMaxScrollRow <= 0);
    // Exactly the first rows' items have rectangles.
    for (int i = 0; i < c.nItems; ++i)
      EXPECT_EQ(Item(pPalette, i)->m_rect.IsRectEmpty(), i >= c.nColumns * c.nRows) << i;
  }
}

TEST_F(PaletteTest, TheScrollCellsStopAtTheEndsAndShowTheRowsInView) {
  CKitRibbonPaletteButton* pPalette = Place(Gallery(17), 4, 2);
  CKitRibbonPaletteIcon* pUp = Nav(pPalette, CKitRibbonPaletteIcon::kScrollUp);
  CKitRibbonPaletteIcon* pDown = Nav(pPalette, CKitRibbonPaletteIcon::kScrollDown);
  const int nFirstRowTop = Item(pPalette, 0)->m_rect.top;
  for (int i = 0; i < 5; ++i) pDown->OnClick(pDown->m_rect.CenterPoint());
  EXPECT_EQ(pPalette->m_nScrollRow, 3);
  EXPECT_TRUE(pDown->IsDisabled());
  EXPECT_FALSE(pUp->IsDisabled());
  // Rows 3 and 4 are in view: items 12 to 16.
  EXPECT_TRUE(Item(pPalette, 11)->m_rect.IsRectEmpty());
  EXPECT_EQ(Item(pPalette, 12)->m_rect.top, nFirstRowTop);
  EXPECT_TRUE(Item(pPalette, 12)->m_bIsFirstRow && Item(pPalette, 16)->m_bIsLastRow);
  // The auto-repeat stops once the cell disables itself.
  EXPECT_FALSE(pDown->OnAutoRepeat());
  while (pUp->OnAutoRepeat()) {}
  EXPECT_EQ(pPalette->m_nScrollRow, 0);
  EXPECT_TRUE(pUp->IsDisabled());
  // Nothing is sent by scrolling.
  EXPECT_EQ(Commands(48100), 0);
}

TEST_F(PaletteTest, ScrollCellTooltipsCountRows) {
  CKitRibbonPaletteButton* pPalette = Place(Gallery(17), 4, 2);
  struct Case {
    int nVisibleRows, nScrollRow, nMaxScrollRow;
    const char* text;
  };
  const Case cases[] = {{1, 0, 4, "Row 1 of 5"}, {2, 1, 3, "Row 2-3 of 5"}, {3, 0, -1, "Row 1-3 of 2"}};
  for (const Case& c : cases) {
    pPalette->m_nVisibleRows = c.nVisibleRows;
    pPalette->m_nScrollRow = c.nScrollRow;
    pPalette->m_nMaxScrollRow = c.nMaxScrollRow;
    EXPECT_STREQ(Nav(pPalette, CKitRibbonPaletteIcon::kScrollUp)->GetToolTipText(), c.text);
    EXPECT_STREQ(Nav(pPalette, CKitRibbonPaletteIcon::kScrollDown)->GetToolTipText(), c.text);
  }
  EXPECT_STREQ(Nav(pPalette, CKitRibbonPaletteIcon::kDropDown)->GetToolTipText(), "More");
  // Items take their own tooltips; beyond the list they have none.
  pPalette->m_arItemToolTips.Add("Heading 1");
  EXPECT_STREQ(Item(pPalette, 0)->GetToolTipText(), "Heading 1");
  EXPECT_STREQ(Item(pPalette, 1)->GetToolTipText(), "");
}

TEST_F(PaletteTest, LargeItemsShrinkAColumnAtATimeThenBecomeAButton) {
  CKitRibbonPaletteButton* pPalette = Place(Gallery(20), 6, 1);
  CClientDC dc(&bar);
  pPalette->SetInitialMode();
  const CSize sizeSix = pPalette->GetRegularSize(&dc);
  EXPECT_EQ(pPalette->m_nIconsInRow, 6);
  for (int nExpected : {5, 4, 3}) {
    ASSERT_TRUE(pPalette->CanReduceSize());
    pPalette->ReduceSize();
    EXPECT_EQ(pPalette->m_nIconsInRow, nExpected);
    // Each column is a 32-pixel item with its margins.
    EXPECT_EQ(pPalette->GetRegularSize(&dc).cx, sizeSix.cx - 40 * (6 - nExpected));
  }
  pPalette->ReduceSize();
  EXPECT_TRUE(pPalette->m_bReducedToButton);
  EXPECT_FALSE(pPalette->IsGalleryForm());
  EXPECT_FALSE(pPalette->CanReduceSize());
  EXPECT_EQ(pPalette->HitTest(pPalette->m_rect.CenterPoint()), pPalette);
  // The next layout starts again from six columns.
  pPalette->SetInitialMode();
  EXPECT_EQ(pPalette->GetRegularSize(&dc), sizeSix);
  EXPECT_TRUE(pPalette->IsGalleryForm());

  // Small items become a button at once.
  CKitRibbonPaletteButton* pSmall = Place(Gallery(20, 16, 48101), 6, 1);
  pSmall->GetRegularSize(&dc);
  pSmall->ReduceSize();
  EXPECT_TRUE(pSmall->m_bReducedToButton);
}

TEST_F(PaletteTest, AGalleryOutsideAnyCategoryTakesThreeRows) {
  // No category gives no large image size to measure against.
  std::unique_ptr<CKitRibbonPaletteButton> pPalette(Gallery(9, 16));
  CClientDC dc(&bar);
  EXPECT_EQ(pPalette->GetRegularSize(&dc).cy, 3 * 16 + 6);
  EXPECT_TRUE(pPalette->m_bSmallIcons);
  // In the category, two large images' height: 2 x 32 / 16 = 4 rows.
  pPalette->SetParentCategory(category);
  EXPECT_EQ(pPalette->GetRegularSize(&dc).cy, 4 * 16 + 6);
}

TEST_F(PaletteTest, ACellPutsItsGalleryIntoACustomizeMenu) {
  CKitRibbonPaletteButton* pPalette = Place(Gallery(6, 32, 48105), 3, 2);
  CKitRibbonButton menu(48106, "Customize");
  for (CKitRibbonPaletteIcon* pCell : {Item(pPalette, 2), Nav(pPalette, CKitRibbonPaletteIcon::kDropDown)}) {
    ASSERT_NE(pCell, nullptr);
    const int nBefore = menu.GetSubItemCount();
    EXPECT_TRUE(pCell->AddToCustomizeMenu(&menu));
    ASSERT_EQ(menu.GetSubItemCount(), nBefore + 1);
    auto* pAdded = dynamic_cast<CKitRibbonPaletteButton*>(menu.GetSubItem(nBefore));
    ASSERT_NE(pAdded, nullptr) << "the gallery, not the cell";
    EXPECT_EQ(pAdded->GetOriginal(), pPalette);
    EXPECT_EQ(pAdded->GetID(), 48105u);
  }
  // A cell without its gallery adds nothing.
  CKitRibbonPaletteIcon orphan;
  EXPECT_FALSE(orphan.AddToCustomizeMenu(&menu));
  EXPECT_EQ(menu.GetSubItemCount(), 2);
}

TEST_F(PaletteTest, AnItemChosenInTheDropDownSendsThePaletteIdOnceAndScrollsTheGalleryToIt) {
  CKitRibbonPaletteButton* pPalette = Place(Gallery(17, 32, 48110), 4, 2);
  pPalette->m_nPaletteID = 48500;
  CKitRibbonPanelMenu* pMenu = Open(pPalette);
  ASSERT_NE(pMenu, nullptr);
  // The drop-down is owned by the drop-down cell and shows all 17 items.
  EXPECT_EQ(pPalette->GetDroppedDown(), Nav(pPalette, CKitRibbonPaletteIcon::kDropDown));
  CKitRibbonPaletteIcon* pCopy = CopyInPopup(pMenu, 14);
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(CopyInPopup(pMenu, CKitRibbonPaletteIcon::kDropDown), nullptr);
  pCopy->OnClick(pCopy->m_rect.CenterPoint());
  HeadlessRunUntilIdle();
  EXPECT_EQ(Commands(48500), 1);
  EXPECT_EQ(Commands(48110), 0);
  EXPECT_EQ(pPalette->GetSelectedItem(), 14);
  EXPECT_TRUE(Item(pPalette, 14)->IsChecked());
  EXPECT_FALSE(Item(pPalette, 0)->IsChecked());
  // Row 3 of the gallery shows the item, and that is as far as it scrolls.
  EXPECT_EQ(pPalette->m_nScrollRow, 3);
  EXPECT_FALSE(Item(pPalette, 14)->m_rect.IsRectEmpty());
  // The popup closed, and the palette id was a one-shot.
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
  EXPECT_EQ(pPalette->GetID(), 48110u);
}

TEST_F(PaletteTest, AnItemClickedOnTheRibbonSendsTheCommandId) {
  CKitRibbonPaletteButton* pPalette = Place(Gallery(8, 32, 48120), 4, 2);
  pPalette->m_nPaletteID = 48520;
  CKitRibbonPaletteIcon* pItem = Item(pPalette, 5);
  pItem->OnClick(pItem->m_rect.CenterPoint());
  HeadlessRunUntilIdle();
  EXPECT_EQ(Commands(48120), 1);
  EXPECT_EQ(Commands(48520), 0);
  EXPECT_EQ(CKitRibbonPaletteButton::GetRememberedSelection(48520), 5);
}

TEST_F(PaletteTest, ASecondGalleryOfTheSameIdOpensWithTheFirstOnesChoice) {
  CKitRibbonPaletteButton* pFirst = Place(Gallery(10, 32, 48130), 4, 2);
  CKitRibbonPaletteIcon* pItem = Item(pFirst, 6);
  pItem->OnClick(pItem->m_rect.CenterPoint());
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitRibbonPaletteButton::GetRememberedSelection(48130), 6);

  CKitRibbonPaletteButton* pSecond = Gallery(10, 32, 48130);
  pSecond->m_bButtonMode = TRUE;
  Add(pSecond, CPoint(400, 10));
  EXPECT_EQ(pSecond->GetIconCount(), 0);
  EXPECT_EQ(pSecond->GetSelectedItem(), 0);
  CKitRibbonPanelMenu* pMenu = Open(pSecond);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(pSecond->GetSelectedItem(), 6);
  EXPECT_TRUE(CopyInPopup(pMenu, 6)->IsChecked());
  EXPECT_FALSE(CopyInPopup(pMenu, 0)->IsChecked());
  // Clearing a gallery forgets the choice of its id.
  pSecond->ClosePopupMenu();
  HeadlessRunUntilIdle();
  pSecond->Clear();
  EXPECT_EQ(CKitRibbonPaletteButton::GetRememberedSelection(48130), -1);
  EXPECT_FALSE(pSecond->HasMenu());
}

TEST_F(PaletteTest, GroupsGetCaptionsAndADisabledGalleryTakesNoClicks) {
  CKitRibbonPaletteButton* pPalette = Gallery(0);
  pPalette->AddGroup("Titles", 3);
  pPalette->AddGroup("", 2);
  Place(pPalette, 4, 2);
  // A caption before each group, then the items, then the three navigation cells.
  ASSERT_EQ(pPalette->GetIconCount(), 2 + 5 + 3);
  EXPECT_STREQ(pPalette->GetIcon(0)->GetLabel(), "   Titles");
  EXPECT_STREQ(pPalette->GetIcon(4)->GetLabel(), "");
  EXPECT_EQ(static_cast<CKitRibbonPaletteIcon*>(pPalette->GetIcon(5))->m_nIndex, 3);
  // Items follow one another across the groups.
  EXPECT_EQ(Item(pPalette, 3)->m_rect.left, Item(pPalette, 2)->m_rect.right);
  // Pictures do not come through groups.
  CKitRibbonPaletteButton plain;
  plain.AddGroup("Ignored", 4);
  EXPECT_EQ(plain.m_nItemCount, 0);

  pPalette->m_bIsDisabled = TRUE;
  EXPECT_EQ(pPalette->HitTest(Item(pPalette, 0)->m_rect.CenterPoint()), nullptr);
}

}  // namespace kitribbonpalettebutton_test

namespace kitribbonpalettebutton_test {

TEST_F(PaletteTest, InAPanelTheGalleryTakesItsRegularSizeAndReportsTheItemUnderTheMouse) {
  CKitRibbonPanel* pPanel = category->AddPanel("Styles");
  CKitRibbonPaletteButton* pPalette = Gallery(12, 32, 48140);
  pPanel->Add(pPalette);
  bar.RecalcLayout();
  CClientDC dc(&bar);
  EXPECT_TRUE(pPalette->IsGalleryForm());
  EXPECT_EQ(pPalette->m_rect.Width(), pPalette->GetRegularSize(&dc).cx);
  EXPECT_GT(pPalette->m_nColumns, 0);
  // Hovering an item tells the frame its index; leaving the gallery, -1.
  CKitRibbonPaletteIcon* pItem = Item(pPalette, 2);
  ASSERT_FALSE(pItem->m_rect.IsRectEmpty());
  CPoint pt = pItem->m_rect.CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_FALSE(Records().empty());
  EXPECT_EQ(Records().back().name, "highlight");
  EXPECT_EQ((int)Records().back().wParam, 2);
  CPoint ptOff(pPalette->m_rect.left - 2, pPalette->m_rect.CenterPoint().y);
  bar.ClientToScreen(&ptOff);
  HeadlessMouseMove(ptOff.x, ptOff.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ((int)Records().back().wParam, -1);
  // The key tip sits on the gallery's bottom-right corner.
  pPalette->SetKeys("S");
  const CSize sizeTip = pPalette->GetKeyTipSize(&dc);
  const CRect rectTip = pPalette->GetKeyTipRect(&dc, FALSE);
  EXPECT_EQ(rectTip.left, pPalette->m_rect.right - sizeTip.cx / 2);
  EXPECT_EQ(rectTip.top, pPalette->m_rect.bottom - sizeTip.cy / 2);
}

}  // namespace kitribbonpalettebutton_test
