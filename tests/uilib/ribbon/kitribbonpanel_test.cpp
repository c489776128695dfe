// Ribbon panels: the width list their trial layouts offer, the column layout's reductions in
// their fixed order and its collapse, the row layout beside large elements, hit tests, keyboard
// navigation and menu-mode mnemonics.
#include <gtest/gtest.h>

#include "fake_ribbon_element.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbuttonsgroup.h"
#include "uilib/ribbon/kitribbonpanel.h"

namespace kitribbonpanel_test {

using namespace ribbontest;

class PanelTest : public RibbonLayoutTest {
 protected:
  // A panel height that leaves its elements 66 pixels: one large element or three small ones.
  int Height(CKitRibbonPanel& panel) { return 66 + panel.GetCaptionSize(dc.get()).cy + panel.m_nYMargin; }
  // Lays the panel out with nAvail pixels for its elements.
  void Layout(CKitRibbonPanel& panel, int nAvail) {
    panel.Reposition(dc.get(), CRect(0, 0, nAvail + panel.m_nXMargin, Height(panel)));
  }
  int CollapsedWidth(CKitRibbonPanel& panel) {
    panel.GetDefaultButton().OnCalcTextSize(dc.get());
    return panel.GetDefaultButton().GetRegularSize(dc.get()).cx;
  }
  std::vector<int> Widths(CKitRibbonPanel& panel) {
    panel.RecalcWidths(dc.get(), Height(panel));
    std::vector<int> v;
    for (int i = 0; i < panel.GetWidthCount(); ++i) v.push_back(panel.GetWidth(i));
    return v;
  }
};

TEST_F(PanelTest, WidthListsOfEmptyOneElementAndRowPanels) {
  // Empty: the single width 0, and it never collapses however narrow its rectangle.
  CKitRibbonPanel empty("Clipboard");
  empty.SetParentCategory(category);
  EXPECT_EQ(Widths(empty), std::vector<int>({0}));
  Layout(empty, 2);
  EXPECT_FALSE(empty.IsCollapsed());
  const int nCaption = empty.GetCaptionSize(dc.get()).cx;
  const int nCollapsed = CollapsedWidth(empty);
  EXPECT_EQ(empty.GetRect().Width(), nCaption < nCollapsed ? nCollapsed + 4 : nCaption + 8);

  // One element at most one and a half collapsed widths wide: one width, no collapsed width.
  CKitRibbonPanel single("x");
  single.SetParentCategory(category);
  const int nSingleCollapsed = CollapsedWidth(single);
  single.Add(new FakeElement(CSize(nSingleCollapsed * 3 / 2 - 4, 60)));
  EXPECT_EQ(Widths(single).size(), 1u);
  // One pixel wider and it gets a collapsed width too.
  CKitRibbonPanel wider("x");
  wider.SetParentCategory(category);
  wider.Add(new FakeElement(CSize(nSingleCollapsed * 3 / 2 + 20, 60)));
  const std::vector<int> widerWidths = Widths(wider);
  ASSERT_EQ(widerWidths.size(), 2u);
  EXPECT_EQ(widerWidths.back(), nSingleCollapsed);

  // Rows: a two-row layout drops the one-row width; the three-row width and the collapsed one follow.
  CKitRibbonPanel rows("Paragraph");
  rows.SetParentCategory(category);
  for (int i = 0; i < 2; ++i) {
    auto* pGroup = SmallElement();
    pGroup->column = false;
    rows.Add(pGroup);
  }
  for (int i = 0; i < 4; ++i) rows.Add(SmallElement());
  EXPECT_FALSE(rows.IsAlignByColumns());
  const std::vector<int> rowWidths = Widths(rows);
  ASSERT_EQ(rowWidths.size(), 3u) << rowWidths[0] << " " << rowWidths[1];
  EXPECT_GT(rowWidths[0], rowWidths[1]);
  EXPECT_EQ(rowWidths[2], CollapsedWidth(rows)) << rowWidths[0] << " " << rowWidths[1];
  // Each offered width reproduces its row count.
  rows.Reposition(dc.get(), CRect(0, 0, rowWidths[0] + 8, Height(rows)));
  EXPECT_EQ(rows.m_nRowCount, 2);
  rows.Reposition(dc.get(), CRect(0, 0, rowWidths[1] + 8, Height(rows)));
  EXPECT_EQ(rows.m_nRowCount, 3);
}

// A gallery first, then three large elements together, then three small ones of one column,
// then the panel collapses and only its collapsed-panel button keeps a rectangle.
TEST_F(PanelTest, ColumnReductionsComeInTheirFixedOrder) {
  CKitRibbonPanel panel("Styles");
  panel.SetParentCategory(category);
  panel.Add(Gallery(2));
  for (int i = 0; i < 3; ++i) panel.Add(new FakeElement);
  const struct {
    int avail;
    int galleryWidth;
    const char* modes;
  } cases[] = {
      {220, 100, "RRRR"},  // everything at full size: 100 + 3 x 40
      {219, 80, "RRRR"},   // the gallery gives up a column
      {199, 60, "RRRR"},   // and another
      {179, 60, "RIII"},   // then the three large elements turn small together
      {119, 60, "RCCC"},   // then the three small ones of one column lose their text
  };
  for (const auto& c : cases) {
    Layout(panel, c.avail);
    EXPECT_EQ(Modes(panel), c.modes) << c.avail;
    EXPECT_EQ(panel.GetElement(0)->m_rect.Width(), c.galleryWidth) << c.avail;
    EXPECT_FALSE(panel.IsCollapsed()) << c.avail;
  }
  Layout(panel, 79);
  EXPECT_TRUE(panel.IsCollapsed());
  EXPECT_EQ(Modes(panel), "----");
  EXPECT_FALSE(panel.m_bShowCaption);
  EXPECT_TRUE(panel.GetCaptionRect().IsRectEmpty());
  EXPECT_EQ(panel.GetDefaultButton().m_rect, panel.GetRect());
}

TEST_F(PanelTest, RunsOfLargeElementsAndTheSingleSteps) {
  const struct {
    const char* what;
    std::vector<int> kinds;  // 0 large, 1 large without smaller modes, 2 small only
    int avail;
    const char* modes;
  } cases[] = {
      {"two large elements suffice in a two-element panel", {0, 0}, 79, "II"},
      {"two are not enough in a larger panel", {1, 0, 0}, 119, "---"},
      {"a large element joins the small column after it", {0, 0, 2, 2}, 120, "RIII"},
      {"the single step makes every small element compact", {0, 0, 2, 2}, 99, "RCCC"},
  };
  for (const auto& c : cases) {
    CKitRibbonPanel panel("p");
    panel.SetParentCategory(category);
    for (int kind : c.kinds) {
      auto* p = kind == 2 ? SmallElement() : new FakeElement;
      if (kind == 1) p->hasIntermediate = p->hasCompact = false;
      panel.Add(p);
    }
    Layout(panel, c.avail);
    EXPECT_EQ(Modes(panel), c.modes) << c.what;
  }
}

TEST_F(PanelTest, ALastPassEndingWithASeparatorThatDoesNotFitCollapsesAtOnce) {
  CKitRibbonPanel panel("p");
  panel.SetParentCategory(category);
  for (int i = 0; i < 3; ++i) panel.Add(new FakeElement);
  Layout(panel, 119);
  EXPECT_EQ(Modes(panel), "III");
  panel.AddSeparator();
  Layout(panel, 119);
  EXPECT_TRUE(panel.IsCollapsed());
}

TEST_F(PanelTest, InsertionRulesAndCaptionRectangles) {
  CKitRibbonPanel panel("Font\nF");
  EXPECT_STREQ(panel.GetName(), "Font");
  EXPECT_STREQ(panel.GetDefaultButton().GetKeys(), "F");
  CKitRibbonPanel next("Next");
  EXPECT_EQ((int)next.GetDefaultButton().GetID(), (int)panel.GetDefaultButton().GetID() - 1);
  panel.SetParentCategory(category);
  auto* pOutside = new FakeElement;
  EXPECT_FALSE(panel.Insert(pOutside, 2));
  delete pOutside;
  EXPECT_TRUE(panel.Insert(new FakeElement, -1));
  EXPECT_EQ(panel.GetElement(0)->GetParentCategory(), category);
  // One element that cannot stand in a column keeps the columns; a second switches to rows.
  auto* pGroup = new CKitRibbonButtonsGroup;
  panel.Add(pGroup);
  EXPECT_TRUE(panel.IsAlignByColumns());
  panel.Add(new CKitRibbonButtonsGroup);
  EXPECT_FALSE(panel.IsAlignByColumns());
  panel.RemoveAll();
  EXPECT_TRUE(panel.IsAlignByColumns());

  // The launch button sits in the caption's right end.
  panel.Add(new FakeElement);
  panel.GetLaunchButtonElement().SetID(47070);
  Layout(panel, 200);
  const CRect rect = panel.GetRect();
  const int nCaptionHeight = panel.GetCaptionSize(dc.get()).cy;
  EXPECT_EQ(panel.GetCaptionRect(), CRect(rect.left, rect.bottom - nCaptionHeight - 1, rect.right, rect.bottom));
  EXPECT_EQ(panel.GetLaunchButtonElement().m_rect,
            CRect(rect.right - 1 - nCaptionHeight, rect.bottom - nCaptionHeight, rect.right - 2, rect.bottom - 2));
}

TEST_F(PanelTest, HitTestsAndTheCaption) {
  CKitRibbonPanel panel("Clipboard");
  panel.SetParentCategory(category);
  panel.Add(new FakeElement);
  Layout(panel, 200);
  const CPoint ptCaption = panel.GetCaptionRect().CenterPoint();
  EXPECT_EQ(panel.HitTest(ptCaption, FALSE), nullptr);
  EXPECT_EQ(panel.HitTest(ptCaption, TRUE), &panel.GetDefaultButton());
  EXPECT_EQ(panel.HitTest(panel.GetElement(0)->m_rect.CenterPoint(), TRUE), panel.GetElement(0));
  EXPECT_EQ(panel.HitTestIndex(panel.GetElement(0)->m_rect.CenterPoint()), 0);
  // Collapsed, the button answers everywhere on it.
  Layout(panel, 2);
  ASSERT_TRUE(panel.IsCollapsed());
  EXPECT_EQ(panel.HitTest(panel.GetRect().CenterPoint(), FALSE), &panel.GetDefaultButton());
  EXPECT_EQ(panel.FindByID(panel.GetDefaultButton().GetID()), &panel.GetDefaultButton());
}

// Three small elements in a column: Down and Up walk it; wrapping at the ends only in menu
// mode or with both wrap flags.
TEST_F(PanelTest, KeyboardNavigationAndWrapping) {
  CKitRibbonPanel panel("p");
  panel.SetParentCategory(category);
  for (int i = 0; i < 3; ++i) panel.Add(SmallElement());
  Layout(panel, 200);
  CKitBaseRibbonElement* e[3] = {panel.GetElement(0), panel.GetElement(1), panel.GetElement(2)};
  EXPECT_TRUE(panel.OnKey(VK_DOWN));
  EXPECT_EQ(panel.GetHighlighted(), e[0]);
  EXPECT_TRUE(e[0]->m_bIsFocused);
  EXPECT_TRUE(panel.OnKey(VK_TAB));
  EXPECT_EQ(panel.GetHighlighted(), e[1]);
  EXPECT_FALSE(e[0]->m_bIsHighlighted);
  panel.OnKey(VK_DOWN);
  EXPECT_EQ(panel.GetHighlighted(), e[2]);
  // Both wrap flags are on by default.
  EXPECT_TRUE(panel.OnKey(VK_DOWN));
  EXPECT_EQ(panel.GetHighlighted(), e[0]);
  HeadlessKeyDown(VK_SHIFT);
  HeadlessRunUntilIdle();
  panel.OnKey(VK_TAB);
  HeadlessKeyUp(VK_SHIFT);
  HeadlessRunUntilIdle();
  EXPECT_EQ(panel.GetHighlighted(), e[2]);

  panel.m_bWrapNavigationAllowed = FALSE;
  EXPECT_FALSE(panel.OnKey(VK_DOWN));
  EXPECT_EQ(panel.GetHighlighted(), e[2]);
  panel.m_bWrapNavigation = FALSE;
  panel.m_bWrapNavigationAllowed = TRUE;
  EXPECT_FALSE(panel.OnKey(VK_DOWN));
  // A menu always wraps.
  panel.m_bMenuMode = TRUE;
  EXPECT_TRUE(panel.OnKey(VK_DOWN));
  EXPECT_EQ(panel.GetHighlighted(), e[0]);
  // Left and Right scan sideways: nothing beside a single column.
  panel.m_bMenuMode = FALSE;
  EXPECT_FALSE(panel.OnKey(VK_RIGHT));
  panel.ResetHighlight();
  EXPECT_EQ(panel.GetHighlighted(), nullptr);
  EXPECT_FALSE(e[0]->m_bIsHighlighted);
}

TEST_F(PanelTest, MenuModeMnemonicsActivateEnabledElements) {
  CKitRibbonPanel panel("p");
  panel.SetParentCategory(category);
  panel.m_bMenuMode = TRUE;
  auto* pOpen = new CKitRibbonButton(47301, "&Open");
  auto* pExit = new CKitRibbonButton(47302, "E&xit");
  panel.Add(pOpen);
  panel.Add(pExit);
  panel.Reposition(dc.get(), CRect(0, 0, 0, 0));
  // Outside menu mode letters select nothing.
  panel.m_bMenuMode = FALSE;
  EXPECT_FALSE(panel.OnKey('X'));
  panel.m_bMenuMode = TRUE;
  EXPECT_TRUE(panel.OnKey('X'));
  EXPECT_EQ(panel.GetHighlighted(), pExit);
  HeadlessRunUntilIdle();
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].wParam, 47302u);
  // A disabled element matched by its letter is neither highlighted nor run.
  pOpen->m_bIsDisabled = TRUE;
  EXPECT_FALSE(panel.OnKey('O'));
  EXPECT_EQ(panel.GetHighlighted(), pExit);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(PanelTest, CopiesTakeElementsOfTheSameClassLinkedToTheirOriginals) {
  CKitRibbonPanel panel("Font");
  panel.SetParentCategory(category);
  panel.m_bJustifyColumns = TRUE;
  panel.Add(new CKitRibbonButton(47310, "Bold", 0));
  panel.Add(new CKitRibbonButtonsGroup);
  panel.GetLaunchButtonElement().SetID(47311);
  Layout(panel, 200);
  CKitRibbonPanel copy;
  copy.CopyFrom(panel);
  EXPECT_STREQ(copy.GetName(), "Font");
  EXPECT_TRUE(copy.m_bJustifyColumns);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_TRUE(copy.GetElement(0)->IsKindOf(RUNTIME_CLASS(CKitRibbonButton)));
  EXPECT_TRUE(copy.GetElement(1)->IsKindOf(RUNTIME_CLASS(CKitRibbonButtonsGroup)));
  EXPECT_EQ(copy.GetElement(0)->GetOriginal(), panel.GetElement(0));
  EXPECT_EQ(copy.GetLaunchButtonElement().GetID(), 47311u);
  EXPECT_EQ(copy.GetWidthCount(), panel.GetWidthCount());
  EXPECT_NE(copy.GetDefaultButton().GetID(), panel.GetDefaultButton().GetID());
}

// In rows, large elements stand in a strip at the left as high as the panel allows; the rows
// beside them are spread over the height.
TEST_F(PanelTest, RowLayoutPutsLargeElementsInAStripBesideTheRows) {
  CKitRibbonPanel panel("p");
  panel.SetParentCategory(category);
  auto* pLarge = new FakeElement;
  panel.Add(pLarge);
  for (int i = 0; i < 2; ++i) {
    auto* pGroup = SmallElement();
    pGroup->column = false;
    panel.Add(pGroup);
  }
  ASSERT_FALSE(panel.IsAlignByColumns());
  // Room for the strip (4 + 40) and one small element a row (4 + 60 - 1).
  Layout(panel, 4 + 40 + 4 + 60 + 2);
  EXPECT_EQ(pLarge->m_nRow, 999);
  EXPECT_EQ(pLarge->m_rect, CRect(4, 0, 44, 66));
  CKitBaseRibbonElement* pFirst = panel.GetElement(1);
  CKitBaseRibbonElement* pSecond = panel.GetElement(2);
  EXPECT_EQ(panel.m_nRowCount, 2);
  EXPECT_EQ(pFirst->m_rect.left, 48);
  EXPECT_EQ(pSecond->m_rect.left, 48);
  // Two rows of 20 in 66 pixels: gaps of (66 - 40) / 3 = 8, moved down by 8 and 15.
  EXPECT_EQ(pFirst->m_rect.top, 2 + 8);
  EXPECT_EQ(pSecond->m_rect.top, 2 + 20 + 16 - 1);
}

// The collapsed-panel button drops its panel down; widths never computed are computed first,
// at the category's panel height.
TEST_F(PanelTest, DroppingDownAPanelComputesItsMissingWidths) {
  CKitRibbonPanel* pPanel = category->AddPanel("Clipboard");
  for (int i = 0; i < 3; ++i) pPanel->Add(new FakeElement);
  ASSERT_EQ(pPanel->GetWidthCount(), 0);
  pPanel->GetDefaultButton().OnShowPopupMenu();
  ASSERT_GT(pPanel->GetWidthCount(), 1);
  std::vector<int> widths;
  for (int i = 0; i < pPanel->GetWidthCount(); ++i) widths.push_back(pPanel->GetWidth(i));
  pPanel->RecalcWidths(dc.get(), category->GetPanelHeight(dc.get()));
  for (int i = 0; i < pPanel->GetWidthCount() && i < (int)widths.size(); ++i) EXPECT_EQ(pPanel->GetWidth(i), widths[i]);
  EXPECT_EQ(pPanel->GetWidthCount(), (int)widths.size());
  // The frame heard of the drop-down.
  HeadlessRunUntilIdle();
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].message, KitRibbonBeforeShowItemMenuMessage());
}

}  // namespace kitribbonpanel_test
