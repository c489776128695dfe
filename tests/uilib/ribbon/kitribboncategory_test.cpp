// Ribbon categories and tabs: panel fitting in the default order and by a collapse order,
// clipping of the last panel, the once-per-width rule, the minimised state, names with
// mnemonics, and the tabs on the bar (click to activate, double click to minimise).
#include <gtest/gtest.h>

#include <vector>

#include "fake_ribbon_element.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace kitribboncategory_test {

using namespace ribbontest;

class CategoryTest : public RibbonLayoutTest {
 protected:
  // Panels with the given width lists, as if measured already.
  void MakePanels(CKitRibbonCategory* pCategory, const std::vector<std::vector<int>>& widths) {
    for (const auto& list : widths) {
      CKitRibbonPanel* pPanel = pCategory->AddPanel("p");
      for (int w : list) pPanel->m_arWidths.Add(w);
    }
  }
  // Lays the category out with nAvail pixels for its panels.
  void Layout(CKitRibbonCategory* pCategory, int nAvail) {
    pCategory->SetRect(CRect(0, 30, nAvail + 8, 130));
    pCategory->RecalcLayout(dc.get());
  }
  std::vector<int> Indexes(CKitRibbonCategory* pCategory) {
    std::vector<int> v;
    for (int i = 0; i < pCategory->GetPanelCount(); ++i) v.push_back(pCategory->GetPanel(i)->m_nCurrentWidthIndex);
    return v;
  }
};

// Each panel takes its width + 2 x 4 + 2; three panels of 100 need 330.
TEST_F(CategoryTest, TheDefaultOrderReducesThePanelWithMostStepsLeftRightmostFirst) {
  const struct {
    int avail;
    std::vector<int> indexes;
  } cases[] = {
      {330, {0, 0, 0}},                    // everything fits
      {329, {0, 1, 0}},                    // two steps left in the first two panels: the rightmost of them
      {309, {1, 1, 0}}, {289, {1, 1, 1}},  // one step left everywhere: the last panel
      {239, {1, 2, 1}}, {219, {2, 2, 1}}, {10, {2, 2, 1}},  // nothing left to reduce: the row overflows
  };
  MakePanels(category, {{100, 80, 60}, {100, 80, 60}, {100, 50}});
  for (const auto& c : cases) {
    Layout(category, c.avail);
    EXPECT_EQ(Indexes(category), c.indexes) << c.avail;
    // A panel at its last width shows its collapsed-panel button, once the row fits.
    for (int i = 0; i < 3 && c.avail >= 219; ++i) {
      CKitRibbonPanel* pPanel = category->GetPanel(i);
      EXPECT_EQ(pPanel->IsCollapsed(), pPanel->m_nCurrentWidthIndex == pPanel->GetWidthCount() - 1)
          << c.avail << " panel " << i;
    }
  }
}

TEST_F(CategoryTest, ACollapseOrderEntryFollowedByMinusOneCollapsesThatPanelFirst) {
  MakePanels(category, {{100, 80, 60}, {100, 80, 60}, {100, 90, 50}});
  category->m_arCollapseOrder.Add(2);
  category->m_arCollapseOrder.Add(-1);
  category->m_arCollapseOrder.Add(0);
  Layout(category, 329);
  EXPECT_EQ(Indexes(category), std::vector<int>({0, 0, 2}));
  EXPECT_TRUE(category->GetPanel(2)->IsCollapsed());
  // Then the next entry, one step.
  Layout(category, 279);
  EXPECT_EQ(Indexes(category), std::vector<int>({1, 0, 2}));
  // Used up without a fit: back to the default order from the start.
  Layout(category, 239);
  EXPECT_EQ(Indexes(category), std::vector<int>({1, 2, 2}));
  // An entry that names no panel falls back too.
  category->m_arCollapseOrder.RemoveAll();
  category->m_arCollapseOrder.Add(7);
  Layout(category, 329);
  EXPECT_EQ(Indexes(category), std::vector<int>({0, 0, 1}));
}

TEST_F(CategoryTest, WhenNothingFitsTheLastPanelIsClippedAtTheRightEdge) {
  MakePanels(category, {{100, 40}});
  CKitRibbonPanel* pLast = category->AddPanel("A rather long caption of the last panel");
  pLast->Add(SmallElement());
  pLast->m_arWidths.Add(100);
  pLast->m_arWidths.Add(60);
  Layout(category, 120);
  EXPECT_TRUE(pLast->m_bClippedToRight);
  EXPECT_FALSE(category->GetPanel(0)->m_bClippedToRight);
  // Laid out again from its left edge, without being widened to its caption.
  const int nCaption = pLast->GetCaptionSize(dc.get()).cx;
  EXPECT_EQ(pLast->GetRect().left, category->GetPanel(0)->GetRect().right + 2);
  EXPECT_LT(pLast->GetRect().Width(), nCaption);
}

TEST_F(CategoryTest, OnTheRibbonALayoutAtTheSameWidthDoesNothingInAPopupItLaysOutAgain) {
  CKitRibbonPanel* pPanel = category->AddPanel("p");
  pPanel->Add(new FakeElement);
  Layout(category, 300);
  ASSERT_FALSE(pPanel->GetRect().IsRectEmpty());
  EXPECT_EQ(category->GetLastWidth(), 308);
  pPanel->m_rect.SetRect(1, 2, 3, 4);
  Layout(category, 300);
  EXPECT_EQ(pPanel->GetRect(), CRect(1, 2, 3, 4));
  // CleanUpSizes forces the next layout.
  category->CleanUpSizes();
  Layout(category, 300);
  EXPECT_NE(pPanel->GetRect(), CRect(1, 2, 3, 4));

  CKitPopupMenuBar menuBar;
  category->SetParentMenuBar(&menuBar);
  pPanel->m_rect.SetRect(1, 2, 3, 4);
  Layout(category, 300);
  EXPECT_NE(pPanel->GetRect(), CRect(1, 2, 3, 4));
  category->SetParentMenuBar(nullptr);
}

// Minimising sets only its own bit of the bar's state; key tips switched off neither hide the
// panels nor lose the minimised state.
TEST_F(CategoryTest, OnlyTheMinimisedBitHidesThePanels) {
  CKitRibbonPanel* pPanel = category->AddPanel("p");
  pPanel->Add(new FakeElement);
  bar.SetState(CKitRibbonBar::kStateNoKeyTips);
  Layout(category, 300);
  EXPECT_FALSE(pPanel->GetElement(0)->m_rect.IsRectEmpty());
  category->ShowElements(FALSE);
  EXPECT_EQ(bar.GetState(), CKitRibbonBar::kStateNoKeyTips | CKitRibbonBar::kStateMinimized);
  Layout(category, 300);
  EXPECT_TRUE(pPanel->GetElement(0)->m_rect.IsRectEmpty());
  EXPECT_TRUE(pPanel->GetRect().IsRectEmpty());
  category->ShowElements(TRUE);
  EXPECT_EQ(bar.GetState(), CKitRibbonBar::kStateNoKeyTips);
  Layout(category, 300);
  EXPECT_FALSE(pPanel->GetElement(0)->m_rect.IsRectEmpty());
}

TEST_F(CategoryTest, NamesSearchesAndPanelHeight) {
  CKitRibbonCategory named(&bar, "&Insert", 0, 0);
  EXPECT_STREQ(named.GetName(), "Insert");
  EXPECT_STREQ(named.GetTabKeys(), "I");
  named.SetName("Tools && &Help");
  EXPECT_STREQ(named.GetName(), "Tools & Help");
  EXPECT_STREQ(named.GetTabKeys(), "&H");
  CKitRibbonCategory withKeys(&bar, "View\nW", 0, 0);
  EXPECT_STREQ(withKeys.GetName(), "View");
  EXPECT_STREQ(withKeys.GetTabKeys(), "W");

  CKitRibbonPanel* pPanel = category->AddPanel("p");
  auto* pElement = new FakeElement(CSize(40, 70));
  pElement->SetID(47400);
  pPanel->Add(pElement);
  EXPECT_EQ(category->FindByID(47400), pElement);
  EXPECT_EQ(category->FindParentPanel(pElement), pPanel);
  EXPECT_EQ(pElement->GetParentPanel(), pPanel);
  const int nText = dc->GetTextExtent(category->GetName()).cy;
  const int nCollapsed = pPanel->GetDefaultButton().GetRegularSize(dc.get()).cy;
  EXPECT_EQ(category->GetPanelHeight(dc.get()), std::max(70, nCollapsed) + 2 * 2 + 3 + nText + 7);
}

// The bar: a tab row from the names, the active category below; a click on a tab activates its
// category, a double click on the active tab minimises the ribbon and another restores it.
TEST_F(CategoryTest, TabsOnTheBarActivateMinimiseAndRestore) {
  CKitRibbonPanel* pHome = category->AddPanel("Clipboard");
  pHome->Add(new FakeElement);
  CKitRibbonCategory* pInsert = bar.AddCategory("Insert");
  pInsert->AddPanel("Tables")->Add(new FakeElement);
  bar.RecalcLayout();
  EXPECT_EQ(bar.GetActiveCategory(), category);
  EXPECT_TRUE(category->IsActive());
  const CRect rectCategory = bar.GetCategoryRect();
  EXPECT_EQ(rectCategory.top, bar.GetTabRowRect().bottom);
  EXPECT_EQ(rectCategory.Height(), bar.GetPanelHeight());
  EXPECT_EQ(bar.GetQuickAccessToolbarRect().top, rectCategory.bottom);
  EXPECT_FALSE(pHome->GetRect().IsRectEmpty());
  EXPECT_TRUE(bar.QueryButtonsGroup(nullptr));

  auto click = [&](CPoint pt) {
    bar.ClientToScreen(&pt);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  };
  const CRect rectInsertTab = pInsert->GetTab().m_rect;
  ASSERT_FALSE(rectInsertTab.IsRectEmpty());
  EXPECT_GT(rectInsertTab.left, category->GetTab().m_rect.right - 1);
  click(rectInsertTab.CenterPoint());
  EXPECT_EQ(bar.GetActiveCategory(), pInsert);
  EXPECT_TRUE(pInsert->IsActive());
  EXPECT_FALSE(category->IsActive());
  EXPECT_EQ(pInsert->GetRect(), rectCategory);

  // Double click on the active tab.
  HeadlessAdvanceAndRun(1000);
  click(rectInsertTab.CenterPoint());
  click(rectInsertTab.CenterPoint());
  EXPECT_TRUE(bar.GetState() & CKitRibbonBar::kStateMinimized);
  EXPECT_TRUE(bar.GetCategoryRect().IsRectEmpty());
  EXPECT_TRUE(pInsert->GetPanel(0)->GetRect().IsRectEmpty());
  HeadlessAdvanceAndRun(1000);
  click(rectInsertTab.CenterPoint());
  click(rectInsertTab.CenterPoint());
  EXPECT_FALSE(bar.GetState() & CKitRibbonBar::kStateMinimized);
  EXPECT_EQ(bar.GetCategoryRect(), rectCategory);
  EXPECT_FALSE(pInsert->GetPanel(0)->GetElement(0)->m_rect.IsRectEmpty());
}

// A press on an element of the active category's panel reaches it and highlights it.
TEST_F(CategoryTest, TheBarRoutesTheMouseToTheCategorysElements) {
  CKitRibbonPanel* pPanel = category->AddPanel("Clipboard");
  auto* pButton = new CKitRibbonButton(47410, "Paste", 0, 0);
  pPanel->Add(pButton);
  bar.RecalcLayout();
  CPoint pt = pButton->m_rect.CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pButton->m_bIsHighlighted);
  EXPECT_TRUE(pPanel->IsHighlighted());
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].wParam, 47410u);
  EXPECT_FALSE(pButton->m_bIsPressed);
}

}  // namespace kitribboncategory_test
