// The popup menu's layout without a window: where the window goes against the work area, the
// button and the menu it opens from, how its inside is shared out between the caption, the
// scroll buttons, the resize bar and the items, what a point hits and what a resize drag asks.
#include "uilib/toolbars/menu/kitpopupmenulayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win/winuser.h"

namespace kitpopupmenulayout_test {
namespace {

using Layout = CKitPopupMenuLayout;
constexpr int kBorder = 2;
constexpr int kRow = 20;

// A menu of 150 x nItemsHeight items asked for at pt on a 1000 x 800 work area.
Layout::Placing At(CPoint pt, int nItemsHeight = 60) {
  Layout::Placing placing;
  placing.rectWorkArea.SetRect(0, 0, 1000, 800);
  placing.ptLocation = pt;
  placing.sizeItems = CSize(150, nItemsHeight);
  placing.nBorder = kBorder;
  placing.nRowHeight = kRow;
  return placing;
}

// The same, opening from a button at rectButton (a menu title or a toolbar button: the menu is
// asked for below it).
Layout::Placing From(const CRect& rectButton, int nItemsHeight = 60) {
  Layout::Placing placing = At(CPoint(rectButton.left, rectButton.bottom - 1), nItemsHeight);
  placing.bHasParentButton = TRUE;
  placing.bHasParentArea = TRUE;
  placing.rectParentButton = rectButton;
  return placing;
}

// A sub-menu asked for beside its item at pt, its parent menu's window at rectParent.
Layout::Placing Beside(CPoint pt, const CRect& rectParent) {
  Layout::Placing placing = From(CRect(rectParent.left, pt.y - 5, rectParent.right, pt.y + 15));
  placing.ptLocation = pt;
  placing.bHasParentPopup = TRUE;
  placing.bParentPopupHasWindow = TRUE;
  placing.rectParentPopup = rectParent;
  return placing;
}

struct PlaceCase {
  const char* name;
  std::function<void(Layout&)> setUp;  // settings before placing (may be empty)
  Layout::Placing placing;
  CPoint ptWindow;
  CSize size;
  Layout::DROP_DIRECTION drop;
  BOOL bScrollable;
  std::function<void(const Layout&, const Layout::Placement&)> more;  // may be empty
};

TEST(PopupMenuLayout, PlacingAgainstTheWorkAreaTheButtonAndTheParentMenu) {
  Layout::Placing rtlSub = Beside(CPoint(100, 200), CRect(0, 190, 200, 400));
  rtlSub.bRTL = TRUE;
  Layout::Placing floatRight = From(CRect(300, 100, 360, 120));
  floatRight.nFloatDirection = 3;
  Layout::Placing tearOff = At(CPoint(100, 100));
  tearOff.bTearOffCaption = TRUE;

  const std::vector<PlaceCase> cases = {
      {"a context menu that fits stands where it was asked, its border around the items", nullptr,
       At(CPoint(100, 100)), CPoint(100, 100), CSize(154, 64), Layout::DROP_DIRECTION_NONE, FALSE,
       [](const Layout&, const Layout::Placement& p) {
         EXPECT_FALSE(p.bOverflowX);
         EXPECT_FALSE(p.bOverflowY);
         EXPECT_EQ(CPoint(100, 100), p.ptLocation);
       }},
      {"a context menu past the right edge is pushed back inside", nullptr, At(CPoint(900, 100)),
       CPoint(846, 100), CSize(154, 64), Layout::DROP_DIRECTION_NONE, FALSE,
       [](const Layout&, const Layout::Placement& p) { EXPECT_TRUE(p.bOverflowX); }},
      {"a context menu past the bottom stands above the place asked", nullptr, At(CPoint(100, 780)),
       CPoint(100, 716), CSize(154, 64), Layout::DROP_DIRECTION_NONE, FALSE,
       [](const Layout&, const Layout::Placement& p) { EXPECT_TRUE(p.bOverflowY); }},
      {"a sub-menu without room on the right opens left of its parent menu", nullptr,
       Beside(CPoint(900, 200), CRect(800, 190, 1000, 400)), CPoint(646, 200), CSize(154, 64),
       Layout::DROP_DIRECTION_LEFT, FALSE, nullptr},
      {"right to left, a sub-menu without room on the left opens right of its parent menu", nullptr, rtlSub,
       CPoint(200, 200), CSize(154, 64), Layout::DROP_DIRECTION_RIGHT, FALSE,
       [](const Layout&, const Layout::Placement& p) {
         EXPECT_EQ(CPoint(354, 200), p.ptLocation) << "asked for again by its right edge";
       }},
      {"a menu with no room below its button opens above it", nullptr, From(CRect(300, 740, 360, 760), 100),
       CPoint(300, 636), CSize(154, 104), Layout::DROP_DIRECTION_NONE, FALSE, nullptr},
      {"with room on neither side it takes the larger, below, and scrolls", nullptr,
       From(CRect(300, 300, 360, 320), 900), CPoint(300, 319), CSize(154, 481), Layout::DROP_DIRECTION_NONE,
       TRUE, nullptr},
      {"with room on neither side it takes the larger, above, and scrolls", nullptr,
       From(CRect(300, 500, 360, 520), 900), CPoint(300, 0), CSize(154, 500), Layout::DROP_DIRECTION_TOP, TRUE,
       nullptr},
      {"a maximum height cuts the menu to whole rows and makes it scroll",
       [](Layout& l) { l.SetMaxHeight(107); }, At(CPoint(100, 100), 300), CPoint(100, 100), CSize(154, 106),
       Layout::DROP_DIRECTION_NONE, TRUE, nullptr},
      {"a title of a wrapped floating menu bar may open to its right", nullptr, floatRight, CPoint(360, 100),
       CSize(154, 64), Layout::DROP_DIRECTION_RIGHT, FALSE, nullptr},
      {"the tear-off caption stands above the items", nullptr, tearOff, CPoint(100, 100), CSize(154, 74),
       Layout::DROP_DIRECTION_NONE, FALSE,
       [](const Layout& l, const Layout::Placement&) {
         EXPECT_TRUE(l.IsTearOffCaptionShown());
         EXPECT_EQ(CRect(2, 2, 152, 12), l.GetTearOffCaptionRect());
       }},
      {"a resizable menu pushed up from the bottom has its resize bar on top",
       [](Layout& l) { l.EnableResize(CSize(0, 50)); }, At(CPoint(100, 780)), CPoint(100, 707), CSize(154, 73),
       Layout::DROP_DIRECTION_NONE, FALSE,
       [](const Layout& l, const Layout::Placement&) { EXPECT_TRUE(l.IsResizeBarOnTop()); }},
      {"a size the user dragged to stands instead of the items' own",
       [](Layout& l) {
         l.EnableResize(CSize(0, 50));
         l.DragResize(CPoint(120, 180), CRect(100, 100, 254, 200), 4, kBorder, FALSE, nullptr);
       },
       At(CPoint(100, 100), 500), CPoint(100, 100), CSize(150, 80), Layout::DROP_DIRECTION_NONE, FALSE,
       [](const Layout& l, const Layout::Placement&) { EXPECT_FALSE(l.IsResizeBarOnTop()); }},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    if (c.setUp) c.setUp(layout);
    const Layout::Placement placement = layout.Place(c.placing);
    EXPECT_EQ(c.ptWindow, placement.ptWindow);
    EXPECT_EQ(c.size, layout.GetFinalSize());
    EXPECT_EQ(c.drop, layout.GetDropDirection());
    EXPECT_EQ(c.bScrollable, layout.IsScrollable());
    // Whatever it asked for, the window ends inside the work area.
    const CRect rectWindow(placement.ptWindow, layout.GetFinalSize());
    CRect rectInside;
    EXPECT_TRUE(rectInside.IntersectRect(&rectWindow, &c.placing.rectWorkArea) && rectInside == rectWindow)
        << rectWindow.left << "," << rectWindow.top << " " << rectWindow.right << "," << rectWindow.bottom;
    if (c.more) c.more(layout, placement);
  }
}

// A menu cut to 106 high by its maximum height (so that it scrolls), with 12-high scroll
// buttons; its client rectangle is its final size (no shadow).
Layout ScrollingMenu() {
  Layout layout;
  layout.SetMaxHeight(107);
  layout.SetScrollButtonHeight(12);
  layout.Place(At(CPoint(100, 100), 300));
  return layout;
}

Layout::Arranging Inside(const Layout& layout, BOOL bScrolled, int nLastItemBottom) {
  Layout::Arranging arranging;
  arranging.rectClient = CRect(CPoint(0, 0), layout.GetFinalSize());
  arranging.nBorder = kBorder;
  arranging.bScrolled = bScrolled;
  arranging.bHasItems = TRUE;
  arranging.nLastItemBottom = nLastItemBottom;
  return arranging;
}

TEST(PopupMenuLayout, TheScrollButtonsShowWhereTheMenuCanScrollAndTheItemsKeepTheRest) {
  Layout layout = ScrollingMenu();
  ASSERT_TRUE(layout.IsScrollable());

  // Scrolled down, the last item beyond the bottom: both buttons, the items between them.
  Layout::Arranging arranging = Inside(layout, TRUE, 300);
  Layout::Arrangement a = layout.Arrange(arranging);
  EXPECT_EQ(CRect(2, 4, 152, 16), layout.GetScrollUpRect());
  EXPECT_EQ(CRect(2, 92, 152, 104), layout.GetScrollDownRect());
  EXPECT_EQ(CRect(2, 16, 152, 90), a.rectItems);
  EXPECT_TRUE(a.bScrollButtonsChanged);
  EXPECT_TRUE(a.bMoveItems);
  EXPECT_EQ(74, layout.GetMaxItemHeight());
  EXPECT_TRUE(layout.IsScrollDownAvailable(75));
  EXPECT_FALSE(layout.IsScrollDownAvailable(74));

  // The same again with the items already there: nothing moves or is repainted.
  arranging.rectItemsNow = a.rectItems;
  a = layout.Arrange(arranging);
  EXPECT_FALSE(a.bScrollButtonsChanged);
  EXPECT_FALSE(a.bMoveItems);
  arranging.bForce = TRUE;
  EXPECT_TRUE(layout.Arrange(arranging).bMoveItems) << "forced";

  // Back at the top with the last item in view: no buttons, and the old ones are repainted.
  a = layout.Arrange(Inside(layout, FALSE, 100));
  EXPECT_TRUE(layout.GetScrollUpRect().IsRectEmpty());
  EXPECT_TRUE(layout.GetScrollDownRect().IsRectEmpty());
  EXPECT_EQ(CRect(2, 2, 152, 104), a.rectItems);
  EXPECT_TRUE(a.bScrollButtonsChanged);
  EXPECT_EQ(CRect(2, 4, 152, 16), a.rectScrollUpOld);
  EXPECT_EQ(CRect(2, 92, 152, 104), a.rectScrollDnOld);

  // A menu without items has nothing to scroll down to.
  Layout::Arranging empty = Inside(layout, FALSE, 300);
  empty.bHasItems = FALSE;
  layout.Arrange(empty);
  EXPECT_TRUE(layout.GetScrollDownRect().IsRectEmpty());
}

TEST(PopupMenuLayout, TheShadowTheCaptionAndTheResizeBarTakeTheirStripsFromTheItems) {
  // A resizable menu with a tear-off caption and a 4-deep shadow: 154 x 83 without it.
  Layout layout;
  layout.EnableResize(CSize(0, 50));
  Layout::Placing placing = At(CPoint(100, 100));
  placing.bTearOffCaption = TRUE;
  layout.Place(placing);
  ASSERT_EQ(CSize(154, 83), layout.GetFinalSize());
  Layout::Arranging arranging;
  arranging.rectClient.SetRect(0, 0, 158, 87);
  arranging.nShadow = 4;
  arranging.nBorder = kBorder;
  const Layout::Arrangement a = layout.Arrange(arranging);
  EXPECT_EQ(CRect(2, 12, 152, 72), a.rectItems) << "below the caption, above the 9-high resize bar";
  EXPECT_FALSE(layout.IsScrollable());
  EXPECT_TRUE(layout.GetScrollUpRect().IsRectEmpty());
  EXPECT_EQ(CRect(2, 72, 152, 81), layout.PlaceResizeBar(CRect(2, 2, 152, 81)));

  // What a point hits: the caption, the shadow at the right and at the bottom, else the menu.
  const CRect rectClient = arranging.rectClient;
  EXPECT_EQ(Layout::TEAROFF_CAPTION, layout.HitTest(CPoint(50, 5), rectClient, 4));
  EXPECT_EQ(Layout::SHADOW_RIGHT, layout.HitTest(CPoint(155, 30), rectClient, 4));
  EXPECT_EQ(Layout::SHADOW_BOTTOM, layout.HitTest(CPoint(30, 84), rectClient, 4));
  EXPECT_EQ(Layout::MENU, layout.HitTest(CPoint(30, 30), rectClient, 4));
  EXPECT_EQ(Layout::MENU, layout.HitTest(CPoint(155, 30), rectClient, 0)) << "no shadow";
}

TEST(PopupMenuLayout, TheResizeBarSizesTheHeightOrFromItsCornerBothWays) {
  struct Case {
    const char* name;
    CSize sizeMin;
    BOOL bRTL;
    CPoint pt;
    LRESULT nHit;
  } cases[] = {
      {"a bar for the height sizes anywhere on it", CSize(0, 50), FALSE, CPoint(10, 95), HTBOTTOM},
      {"off the bar nothing", CSize(0, 50), FALSE, CPoint(10, 50), HTNOWHERE},
      {"a bar for both ways sizes at its corner", CSize(100, 50), FALSE, CPoint(145, 95), HTBOTTOMRIGHT},
      {"and nowhere else", CSize(100, 50), FALSE, CPoint(10, 95), HTNOWHERE},
      {"right to left its corner is at the left", CSize(100, 50), TRUE, CPoint(5, 95), HTBOTTOMLEFT},
      {"not resizable: no bar", CSize(0, 0), FALSE, CPoint(10, 95), HTNOWHERE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    layout.EnableResize(c.sizeMin);
    layout.PlaceResizeBar(CRect(2, 2, 152, 100));
    EXPECT_EQ(c.nHit, layout.ResizeHitTest(c.pt, c.bRTL));
  }

  // The drag of a bar for the height: the width stays, the height follows the cursor down to
  // the minimum, and the user size leaves the bar out.
  Layout layout;
  layout.EnableResize(CSize(0, 50));
  const CRect rectStart(100, 100, 254, 200);  // with a 4-deep shadow
  int yKept = -1;
  EXPECT_TRUE(layout.DragResize(CPoint(120, 180), rectStart, 4, kBorder, FALSE, &yKept));
  EXPECT_EQ(CSize(150, 71), layout.GetUserSize());
  EXPECT_EQ(-1, yKept) << "the bar at the bottom leaves the top where it is";
  EXPECT_FALSE(layout.DragResize(CPoint(300, 180), rectStart, 4, kBorder, FALSE, nullptr)) << "the same height";
  EXPECT_TRUE(layout.DragResize(CPoint(120, 110), rectStart, 4, kBorder, FALSE, nullptr));
  EXPECT_EQ(CSize(150, 50), layout.GetUserSize()) << "not below the minimum";

  // Both ways, the width follows the cursor too, not below its minimum.
  Layout both;
  both.EnableResize(CSize(100, 50));
  EXPECT_TRUE(both.DragResize(CPoint(200, 180), rectStart, 4, kBorder, FALSE, nullptr));
  EXPECT_EQ(CSize(108, 68), both.GetUserSize());
  EXPECT_TRUE(both.DragResize(CPoint(120, 180), rectStart, 4, kBorder, FALSE, nullptr));
  EXPECT_EQ(100, both.GetUserSize().cx);

  // With the bar on top (the menu stood above the place asked) the top follows the cursor.
  Layout top;
  top.EnableResize(CSize(0, 50));
  top.Place(At(CPoint(100, 780)));
  ASSERT_TRUE(top.IsResizeBarOnTop());
  int yTop = 0;
  EXPECT_TRUE(top.DragResize(CPoint(120, 650), CRect(100, 707, 258, 784), 4, kBorder, FALSE, &yTop));
  EXPECT_EQ(650, yTop);
  EXPECT_EQ(CSize(154, 121), top.GetUserSize());
}

}  // namespace
}  // namespace kitpopupmenulayout_test
