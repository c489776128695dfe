// The tab window's layout without a window: the areas a client rectangle is cut into, where the
// strip buttons go, where the tabs go (scrolled, squeezed, behind the documents menu) and how
// the scroll buttons and the scrolling to a tab move them.
#include "uilib/controls/kittabstriplayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kittabstriplayout_test {
namespace {

using Layout = CKitTabStripLayout;

Layout::Options Opts(int nShape, BOOL bTop, BOOL bScroll, int nBorder, int nHeight) {
  Layout::Options opt;
  opt.nShape = nShape;
  opt.bTop = bTop;
  opt.bScroll = bScroll;
  opt.nBorder = nBorder;
  opt.nTabsHeight = nHeight;
  return opt;
}

// Tabs with labels of these widths, no images.
std::vector<Layout::TabSize> Labels(std::initializer_list<int> widths) {
  std::vector<Layout::TabSize> tabs;
  for (int w : widths) {
    Layout::TabSize t;
    t.nLabelWidth = w;
    tabs.push_back(t);
  }
  return tabs;
}

const CRect kClient(0, 0, 200, 100);

TEST(KitTabStripLayout, TheClientIsCutIntoResizeEdgeStripAndWindowArea) {
  struct Case {
    const char* what;
    Layout::Options opt;
    BOOL bHidden;
    int nButtons;
    CRect rectTabs, rectWnd, rectResize;
  };
  Layout::Options scrolledTop = Opts(Layout::SHAPE_3D, TRUE, TRUE, 2, 20);
  scrolledTop.bCloseButton = TRUE;
  Layout::Options flatScrolled = Opts(Layout::SHAPE_FLAT, FALSE, TRUE, 0, 18);
  flatScrolled.bCloseButton = TRUE;
  Layout::Options resizeVert = Opts(Layout::SHAPE_3D, FALSE, FALSE, 2, 20);
  resizeVert.nResizeMode = Layout::RESIZE_VERT;
  Layout::Options resizeHorz = resizeVert;
  resizeHorz.nResizeMode = Layout::RESIZE_HORIZ;
  Layout::Options oneNote = Opts(Layout::SHAPE_ONENOTE, FALSE, TRUE, 2, 20);
  oneNote.bCloseButton = TRUE;
  Layout::Options oneNoteDocuments = oneNote;
  oneNoteDocuments.bDocumentsMenu = TRUE;
  Layout::Options sharedHidden = Opts(Layout::SHAPE_FLAT, FALSE, TRUE, 2, 18);
  sharedHidden.bSharedScroll = TRUE;
  const Case cases[] = {
      // The strip H high at the bottom, 2 in from the sides; the window area inside the border
      // above it.
      {"3D at the bottom", Opts(Layout::SHAPE_3D, FALSE, FALSE, 2, 20), FALSE, 0, CRect(2, 80, 198, 100),
       CRect(3, 3, 197, 78), CRect()},
      // Three buttons of 14 (12 + 2) with 3 between them come off the strip's right end.
      {"3D at the top, scrolled", scrolledTop, FALSE, 3, CRect(2, 0, 147, 20), CRect(3, 22, 197, 97), CRect()},
      // Without a close button only two buttons take room.
      {"no close button", Opts(Layout::SHAPE_3D, TRUE, TRUE, 2, 20), FALSE, 3, CRect(2, 0, 164, 20),
       CRect(3, 22, 197, 97), CRect()},
      // Flat: the buttons stand on the left, the tabs after them.
      {"flat, five buttons", flatScrolled, FALSE, 5, CRect(78, 82, 197, 100), CRect(1, 1, 200, 82), CRect()},
      // A slanted strip keeps its first button on the left of the tabs.
      {"one-note", oneNote, FALSE, 3, CRect(16, 80, 147, 100), CRect(3, 3, 197, 78), CRect()},
      // ...except with the documents menu, which shows no left button.
      {"one-note, documents menu", oneNoteDocuments, FALSE, 3, CRect(2, 80, 164, 100), CRect(3, 3, 197, 78), CRect()},
      {"resize edge on the right", resizeVert, FALSE, 0, CRect(2, 80, 192, 100), CRect(3, 3, 195, 78),
       CRect(195, 0, 200, 100)},
      {"resize edge at the bottom", resizeHorz, FALSE, 0, CRect(2, 74, 198, 94), CRect(3, 3, 197, 72),
       CRect(0, 95, 200, 100)},
      // A hidden strip has no height and gives its room to the window area.
      {"hidden strip", Opts(Layout::SHAPE_3D, FALSE, FALSE, 2, 20), TRUE, 0, CRect(2, 100, 198, 100),
       CRect(3, 3, 197, 98), CRect()},
      // ...unless the scroll bar shares it, which keeps the strip; nor do buttons take room.
      {"hidden strip, shared scroll bar", sharedHidden, TRUE, 5, CRect(3, 81, 197, 99), CRect(3, 3, 197, 81), CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout::Areas a = Layout::Arrange(c.opt, kClient, c.bHidden, 12, c.nButtons, 16);
    EXPECT_EQ(a.rectTabs, c.rectTabs);
    EXPECT_EQ(a.rectWnd, c.rectWnd);
    EXPECT_EQ(a.rectResize, c.rectResize);
    EXPECT_EQ(a.nScrollBarRight, c.rectTabs.right - 16);
  }
}

TEST(KitTabStripLayout, ButtonsStandAfterTheStripOrBeforeItAndHiddenOnesGetNoPlace) {
  const std::vector<int> kinds = {Layout::BUTTON_LEFT, Layout::BUTTON_RIGHT, Layout::BUTTON_CLOSE};
  struct Case {
    const char* what;
    Layout::Options opt;
    BOOL bHidden;
    std::vector<CRect> rects;  // empty: hidden
  };
  Layout::Options plain = Opts(Layout::SHAPE_3D, TRUE, TRUE, 2, 20);
  plain.bCloseButton = TRUE;
  Layout::Options oneNote = Opts(Layout::SHAPE_ONENOTE, FALSE, TRUE, 2, 20);
  oneNote.bCloseButton = TRUE;
  Layout::Options documents = plain;
  documents.bDocumentsMenu = TRUE;
  Layout::Options activeClose = plain;
  activeClose.bActiveTabCloseButton = TRUE;
  const Case cases[] = {
      {"in a row after the strip, centred on it",
       plain,
       FALSE,
       {CRect(148, 3, 162, 17), CRect(165, 3, 179, 17), CRect(182, 3, 196, 17)}},
      {"slanted: the first one before the strip",
       oneNote,
       FALSE,
       {CRect(1, 83, 15, 97), CRect(148, 83, 162, 97), CRect(165, 83, 179, 97)}},
      {"documents menu: no left button", documents, FALSE, {CRect(), CRect(165, 3, 179, 17), CRect(182, 3, 196, 17)}},
      {"close button on the active tab instead",
       activeClose,
       FALSE,
       {CRect(165, 3, 179, 17), CRect(182, 3, 196, 17), CRect()}},
      {"hidden strip", plain, TRUE, {CRect(), CRect(), CRect()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout::Areas a = Layout::Arrange(c.opt, kClient, c.bHidden, 12, 3, 16);
    const std::vector<Layout::ButtonPlace> places = Layout::PlaceButtons(c.opt, a, kClient, c.bHidden, kinds);
    ASSERT_EQ(places.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(places[i].rect, c.rects[i]);
      EXPECT_EQ(places[i].bShown != FALSE, !c.rects[i].IsRectEmpty());
    }
  }
}

TEST(KitTabStripLayout, TabsStandSideBySideAtTheirFullWidthAndScrollAsAWhole) {
  Layout layout;
  const Layout::Options opt = Opts(Layout::SHAPE_3D, FALSE, TRUE, 2, 20);
  const CRect rectStrip(0, 80, 100, 100);
  const std::vector<Layout::TabSize> tabs = Labels({40, 60, 30});
  std::vector<Layout::TabPlace> places;
  layout.PlaceTabs(opt, rectStrip, tabs, 0, 16, places);
  // Each tab is its label with margins (8 and 4) wide, one pixel apart.
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].rect, CRect(0, 80, 52, 98));
  EXPECT_EQ(places[1].rect, CRect(53, 80, 125, 98));
  EXPECT_EQ(places[2].rect, CRect(126, 80, 168, 98));
  EXPECT_EQ(places[1].nFullWidth, 72);
  // A tab inside the strip needs no tooltip; one reaching past it does.
  EXPECT_TRUE(places[0].rectToolTip.IsRectEmpty());
  EXPECT_EQ(places[2].rectToolTip, places[2].rect);
  EXPECT_EQ(layout.GetTotalWidth(), 53 + 73 + 43 + 10);

  // How far the tabs can scroll: the total width past the strip.
  EXPECT_FALSE(layout.Adjust(opt, rectStrip, 3));
  EXPECT_EQ(layout.GetMaxOffset(), 79);
  BOOL bLeft = TRUE, bRight = FALSE;
  layout.ScrollButtonsEnabled(opt, rectStrip, 3, places[2].rect, bLeft, bRight);
  EXPECT_FALSE(bLeft);
  EXPECT_TRUE(bRight);

  EXPECT_TRUE(layout.Scroll(opt, Layout::BUTTON_RIGHT, places));
  EXPECT_EQ(layout.GetOffset(), Layout::kScrollStep);
  layout.PlaceTabs(opt, rectStrip, tabs, 0, 16, places);
  EXPECT_EQ(places[0].rect, CRect(-20, 80, 32, 98));
  EXPECT_EQ(places[0].rectToolTip, places[0].rect);
  layout.ScrollButtonsEnabled(opt, rectStrip, 3, places[2].rect, bLeft, bRight);
  EXPECT_TRUE(bLeft);
  EXPECT_TRUE(bRight);

  // The last button goes to the end, and no further.
  EXPECT_TRUE(layout.Scroll(opt, Layout::BUTTON_LAST, places));
  EXPECT_EQ(layout.GetOffset(), 79);
  EXPECT_FALSE(layout.Scroll(opt, Layout::BUTTON_RIGHT, places));
  EXPECT_EQ(layout.GetOffset(), 79);
  layout.ScrollButtonsEnabled(opt, rectStrip, 3, places[2].rect, bLeft, bRight);
  EXPECT_FALSE(bRight);
  EXPECT_TRUE(layout.Scroll(opt, Layout::BUTTON_FIRST, places));
  EXPECT_EQ(layout.GetOffset(), 0);
  EXPECT_FALSE(layout.Scroll(opt, Layout::BUTTON_LEFT, places));

  // A strip grown wide enough takes the offset back.
  layout.Scroll(opt, Layout::BUTTON_LAST, places);
  EXPECT_TRUE(layout.Adjust(opt, CRect(0, 80, 300, 100), 3));
  EXPECT_EQ(layout.GetOffset(), 0);
  EXPECT_EQ(layout.GetMaxOffset(), 0);
}

TEST(KitTabStripLayout, ATabOutOfTheStripIsScrolledIntoIt) {
  Layout layout;
  const Layout::Options opt = Opts(Layout::SHAPE_3D, TRUE, TRUE, 2, 20);
  const CRect rectStrip(0, 0, 100, 20);
  const std::vector<Layout::TabSize> tabs = Labels({40, 60, 30});
  std::vector<Layout::TabPlace> places;
  layout.PlaceTabs(opt, rectStrip, tabs, 0, 16, places);
  // At the top the tabs stand 2 lower.
  EXPECT_EQ(places[2].rect, CRect(126, 2, 168, 20));
  layout.Adjust(opt, rectStrip, 3);
  // The last tab's right end comes to the strip's right end...
  EXPECT_TRUE(layout.EnsureVisible(opt, rectStrip, places, 2));
  EXPECT_EQ(layout.GetOffset(), 68);
  layout.PlaceTabs(opt, rectStrip, tabs, 0, 16, places);
  EXPECT_EQ(places[2].rect, CRect(58, 2, 100, 20));
  EXPECT_FALSE(layout.EnsureVisible(opt, rectStrip, places, 2));
  // ...and the first one's left end to its left end.
  EXPECT_TRUE(layout.EnsureVisible(opt, rectStrip, places, 0));
  EXPECT_EQ(layout.GetOffset(), 0);
  // A tab wider than the strip is left where it is.
  const std::vector<Layout::TabSize> wide = Labels({40, 200});
  layout.PlaceTabs(opt, rectStrip, wide, 0, 16, places);
  EXPECT_FALSE(layout.EnsureVisible(opt, rectStrip, places, 1));
}

TEST(KitTabStripLayout, SlantedTabsOverlapAndScrollAWholeTabAtATime) {
  Layout layout;
  const Layout::Options opt = Opts(Layout::SHAPE_ONENOTE, FALSE, TRUE, 2, 20);
  const CRect rectStrip(0, 80, 160, 100);
  const std::vector<Layout::TabSize> tabs = Labels({40, 60, 30});
  std::vector<Layout::TabPlace> places;
  layout.PlaceTabs(opt, rectStrip, tabs, 0, 16, places);
  // One-note tabs get the strip height and two margins more, and overlap by H - 5.
  EXPECT_EQ(places[0].rect, CRect(0, 80, 80, 98));
  EXPECT_EQ(places[1].rect, CRect(66, 80, 166, 98));
  EXPECT_EQ(places[2].rect, CRect(152, 80, 222, 98));
  layout.Adjust(opt, rectStrip, 3);

  // The last tab is shown by dropping whole tabs off the front until the rest fit.
  EXPECT_TRUE(layout.EnsureVisible(opt, rectStrip, places, 2));
  EXPECT_EQ(layout.GetFirstVisibleTab(), 1);
  EXPECT_EQ(layout.GetOffset(), 65);
  layout.PlaceTabs(opt, rectStrip, tabs, 0, 16, places);
  EXPECT_EQ(places[1].rect.left, 1);
  BOOL bLeft = FALSE, bRight = TRUE;
  layout.ScrollButtonsEnabled(opt, rectStrip, 3, places[2].rect, bLeft, bRight);
  EXPECT_TRUE(bLeft);
  EXPECT_FALSE(bRight);

  // The left button brings the dropped tab back.
  EXPECT_TRUE(layout.Scroll(opt, Layout::BUTTON_LEFT, places));
  EXPECT_EQ(layout.GetFirstVisibleTab(), 0);
  EXPECT_EQ(layout.GetOffset(), 0);
  // The right button drops the first shown tab.
  layout.PlaceTabs(opt, rectStrip, tabs, 0, 16, places);
  EXPECT_TRUE(layout.Scroll(opt, Layout::BUTTON_RIGHT, places));
  EXPECT_EQ(layout.GetFirstVisibleTab(), 1);
  EXPECT_EQ(layout.GetOffset(), 80 - 20 + 4 + 1);
  layout.ResetScroll();
  EXPECT_EQ(layout.GetFirstVisibleTab(), 0);
  EXPECT_EQ(layout.GetOffset(), 0);

  // In a narrower strip the first two tabs, overlapping, no longer fit side by side: the
  // second is shown by dropping the first.
  const CRect rectNarrow(0, 80, 140, 100);
  layout.PlaceTabs(opt, rectNarrow, tabs, 0, 16, places);
  EXPECT_TRUE(layout.EnsureVisible(opt, rectNarrow, places, 1));
  EXPECT_EQ(layout.GetFirstVisibleTab(), 1);
  EXPECT_EQ(layout.GetOffset(), 65);
}

TEST(KitTabStripLayout, TabsThatDoNotFitAreSqueezedToEqualShares) {
  struct Case {
    const char* what;
    int nShape;
    int nStripWidth;
    std::vector<int> labels;
    std::vector<CRect> rects;
    std::vector<BOOL> tips;
  };
  const Case cases[] = {
      // 100 / 3 less one pixel each.
      {"equal shares",
       Layout::SHAPE_3D,
       100,
       {40, 60, 30},
       {CRect(0, 80, 32, 98), CRect(32, 80, 64, 98), CRect(64, 80, 96, 98)},
       {TRUE, TRUE, TRUE}},
      // The short tab keeps its width and gives the rest to the others, which stand a pixel apart.
      {"a short tab gives what it does not need",
       Layout::SHAPE_3D,
       150,
       {10, 80, 80},
       {CRect(0, 80, 22, 98), CRect(23, 80, 85, 98), CRect(86, 80, 148, 98)},
       {FALSE, TRUE, TRUE}},
      // Tabs that fit are not squeezed.
      {"room enough",
       Layout::SHAPE_3D,
       200,
       {40, 60, 30},
       {CRect(0, 80, 52, 98), CRect(53, 80, 125, 98), CRect(126, 80, 168, 98)},
       {FALSE, FALSE, FALSE}},
      // Rounded tabs keep their overlap of H / 2 while squeezed.
      {"rounded",
       Layout::SHAPE_ROUNDED,
       100,
       {40, 60, 30},
       {CRect(0, 80, 40, 98), CRect(30, 80, 70, 98), CRect(60, 80, 100, 98)},
       {TRUE, TRUE, TRUE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout;
    const Layout::Options opt = Opts(c.nShape, FALSE, FALSE, 2, 20);
    std::vector<Layout::TabPlace> places;
    std::vector<Layout::TabSize> tabs;
    for (int w : c.labels) tabs.push_back(Labels({w})[0]);
    layout.PlaceTabs(opt, CRect(0, 80, c.nStripWidth, 100), tabs, 0, 16, places);
    ASSERT_EQ(places.size(), c.rects.size());
    for (size_t i = 0; i < places.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(places[i].rect, c.rects[i]);
      EXPECT_EQ(!places[i].rectToolTip.IsRectEmpty(), c.tips[i] != FALSE);
    }
  }
}

TEST(KitTabStripLayout, TheDocumentsMenuTakesTheTabsTheStripHasNoRoomFor) {
  Layout layout;
  Layout::Options opt = Opts(Layout::SHAPE_3D, FALSE, TRUE, 2, 20);
  opt.bDocumentsMenu = TRUE;
  std::vector<Layout::TabPlace> places;
  layout.PlaceTabs(opt, CRect(0, 80, 100, 100), Labels({40, 60, 30}), 1, 16, places);
  EXPECT_EQ(places[0].rect, CRect(0, 80, 52, 98));
  EXPECT_TRUE(places[1].rect.IsRectEmpty());
  EXPECT_EQ(places[1].nFullWidth, 0);
  // A later tab that fits takes the room.
  EXPECT_EQ(places[2].rect, CRect(53, 80, 95, 98));
  EXPECT_TRUE(layout.HasHiddenDocuments());

  // An active first tab wider than the strip is cut at its end; nothing is hidden.
  layout.SetHiddenDocuments(FALSE);
  layout.PlaceTabs(opt, CRect(0, 80, 40, 100), Labels({40}), 0, 16, places);
  EXPECT_EQ(places[0].rect, CRect(0, 80, 40, 98));
  EXPECT_FALSE(layout.HasHiddenDocuments());
}

TEST(KitTabStripLayout, ImagesHiddenTabsAndTheActiveTabsCloseButtonTakeTheirRoom) {
  Layout layout;
  Layout::Options opt = Opts(Layout::SHAPE_3D, FALSE, TRUE, 2, 20);
  opt.bActiveTabCloseButton = TRUE;
  std::vector<Layout::TabSize> tabs = Labels({40, 60, 30});
  tabs[0].bHasImage = TRUE;
  tabs[0].nImageWidth = 16;
  tabs[1].bVisible = FALSE;
  tabs[2].bAlwaysShowToolTip = TRUE;
  std::vector<Layout::TabPlace> places;
  layout.PlaceTabs(opt, CRect(0, 80, 300, 100), tabs, 2, 16, places);
  EXPECT_EQ(places[0].rect, CRect(0, 80, 68, 98));
  EXPECT_TRUE(places[1].rect.IsRectEmpty());
  EXPECT_EQ(places[1].nFullWidth, 0);
  // The active tab is H - 2 wider for its close button.
  EXPECT_EQ(places[2].rect, CRect(69, 80, 69 + 42 + 18, 98));
  EXPECT_EQ(places[2].rectToolTip, places[2].rect);
  // The close button: a square of the tab's height at its right end, 2 in, moved off the margin.
  EXPECT_EQ(Layout::ActiveTabCloseButton(places[2].rect, 3, FALSE), CRect(110, 81, 124, 95));
  EXPECT_EQ(Layout::ActiveTabCloseButton(places[2].rect, 3, TRUE), CRect(110, 83, 124, 97));
}

TEST(KitTabStripLayout, TheSharedScrollBarTakesTheStripsRightEndAfterItsSplitter) {
  CRect rectTabs(10, 80, 300, 100);
  CRect rectSplitter;
  EXPECT_EQ(Layout::PlaceSharedScrollBar(rectTabs, 284, FALSE, 100, 32, rectSplitter), CRect(184, 81, 284, 98));
  EXPECT_EQ(rectSplitter, CRect(179, 81, 184, 98));
  EXPECT_EQ(rectTabs, CRect(10, 80, 179, 100));

  // Too narrow a bar is not shown and leaves the strip whole.
  rectTabs = CRect(10, 80, 300, 100);
  EXPECT_TRUE(Layout::PlaceSharedScrollBar(rectTabs, 284, FALSE, 20, 32, rectSplitter).IsRectEmpty());
  EXPECT_TRUE(rectSplitter.IsRectEmpty());
  EXPECT_EQ(rectTabs, CRect(10, 80, 300, 100));
  // Over a hidden strip the bar takes all of it.
  EXPECT_EQ(Layout::PlaceSharedScrollBar(rectTabs, 284, TRUE, 100, 32, rectSplitter), rectTabs);

  EXPECT_EQ(Layout::SharedScrollBarWidth(200, 32), 100);
  EXPECT_EQ(Layout::SharedScrollBarWidth(50, 32), 50);
  EXPECT_EQ(Layout::SharedScrollBarWidth(30, 32), 0);
  // The splitter dragged: the bar reaches to the cursor, never past the strip nor under its least.
  EXPECT_EQ(Layout::SplitterDragWidth(150, 284, 10, 32), 134);
  EXPECT_EQ(Layout::SplitterDragWidth(5, 284, 10, 32), 269);
  EXPECT_EQ(Layout::SplitterDragWidth(280, 284, 10, 32), 32);
}

}  // namespace
}  // namespace kittabstriplayout_test
