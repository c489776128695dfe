// The popup menu's scrolling without a window: the scroll button the cursor rests on starts the
// scrolling, the timer's ticks scroll while it stays there, and the rows come to show the item
// the keys selected.
#include "uilib/toolbars/menu/kitpopupmenuscroll.h"

#include <gtest/gtest.h>

namespace kitpopupmenuscroll_test {
namespace {

const CRect kUp(0, 0, 100, 12);
const CRect kDown(0, 288, 100, 300);
const CPoint kOnUp(50, 6);
const CPoint kOnDown(50, 294);
const CPoint kOnItems(50, 150);

TEST(KitPopupMenuScroll, AScrollButtonThatCanScrollStartsTheScrollingUnderTheCursor) {
  struct Case {
    const char* what;
    CPoint pt;
    BOOL bCanUp, bCanDown;
    int nMode;
  };
  const Case cases[] = {
      {"on the up button", kOnUp, TRUE, TRUE, -1},    {"on the up button at the top", kOnUp, FALSE, TRUE, 0},
      {"on the down button", kOnDown, TRUE, TRUE, 1}, {"on the down button at the end", kOnDown, TRUE, FALSE, 0},
      {"over the items", kOnItems, TRUE, TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKitPopupMenuScroll scroll;
    EXPECT_EQ(scroll.Hover(c.pt, kUp, kDown, c.bCanUp, c.bCanDown), c.nMode);
    EXPECT_EQ(scroll.GetMode(), c.nMode);
    EXPECT_EQ(scroll.IsScrolling() != FALSE, c.nMode != 0);
  }
  // While scrolling one way the other button starts nothing.
  CKitPopupMenuScroll scroll;
  scroll.Hover(kOnUp, kUp, kDown, TRUE, TRUE);
  EXPECT_EQ(scroll.Hover(kOnDown, kUp, kDown, TRUE, TRUE), 0);
  EXPECT_EQ(scroll.GetMode(), -1);
}

TEST(KitPopupMenuScroll, TicksScrollWhileTheCursorStaysOnTheButtonAndStopWhenItLeaves) {
  CKitPopupMenuScroll scroll;
  ASSERT_EQ(scroll.Hover(kOnDown, kUp, kDown, TRUE, TRUE), 1);
  EXPECT_EQ(scroll.OnTick(kOnDown, kUp, kDown, TRUE, TRUE), CKitPopupMenuScroll::TICK_DOWN);
  // At the end it waits on the button, still scrolling.
  EXPECT_EQ(scroll.OnTick(kOnDown, kUp, kDown, TRUE, FALSE), CKitPopupMenuScroll::TICK_WAIT);
  EXPECT_EQ(scroll.GetMode(), 1);
  // The other button is not the one scrolling: the cursor has left.
  EXPECT_EQ(scroll.OnTick(kOnUp, kUp, kDown, TRUE, TRUE), CKitPopupMenuScroll::TICK_STOP);
  EXPECT_FALSE(scroll.IsScrolling());

  ASSERT_EQ(scroll.Hover(kOnUp, kUp, kDown, TRUE, TRUE), -1);
  EXPECT_EQ(scroll.OnTick(kOnUp, kUp, kDown, TRUE, TRUE), CKitPopupMenuScroll::TICK_UP);
  EXPECT_EQ(scroll.OnTick(kOnItems, kUp, kDown, TRUE, TRUE), CKitPopupMenuScroll::TICK_STOP);
  // Stopped, a tick does nothing more and the next rest starts again.
  EXPECT_EQ(scroll.OnTick(kOnUp, kUp, kDown, TRUE, TRUE), CKitPopupMenuScroll::TICK_STOP);
  EXPECT_EQ(scroll.Hover(kOnUp, kUp, kDown, TRUE, TRUE), -1);
  scroll.Stop();
  EXPECT_FALSE(scroll.IsScrolling());
}

TEST(KitPopupMenuScroll, RowsScrollWithinTheMenu) {
  EXPECT_EQ(CKitPopupMenuScroll::OffsetBy(3, -1, TRUE), 2);
  EXPECT_EQ(CKitPopupMenuScroll::OffsetBy(0, -1, TRUE), 0);
  EXPECT_EQ(CKitPopupMenuScroll::OffsetBy(3, 1, TRUE), 4);
  EXPECT_EQ(CKitPopupMenuScroll::OffsetBy(3, 1, FALSE), 3);
  EXPECT_EQ(CKitPopupMenuScroll::OffsetBy(3, -1, FALSE), 2);
}

TEST(KitPopupMenuScroll, TheItemTheKeysSelectedIsScrolledIntoView) {
  // Rows of 20 in an area 200 high; 30 items in a client 240 high show 12 rows less the two
  // scroll buttons', so the first row goes no further than 19.
  const CRect rectArea(0, 0, 100, 200);
  struct Case {
    const char* what;
    CRect rectItem;
    int nOffset, nRowHeight;
    int nExpected;
  };
  const Case cases[] = {
      {"inside", CRect(0, 80, 100, 100), 5, 20, 5},
      {"above: its overflow in rows and one more", CRect(0, -45, 100, -25), 5, 20, 2},
      {"below", CRect(0, 210, 100, 230), 5, 20, 7},
      {"above the first row", CRect(0, -45, 100, -25), 1, 20, 0},
      {"below the last row", CRect(0, 210, 100, 230), 19, 20, 19},
      // Rows of no height count as a pixel each.
      {"rows of no height", CRect(0, -3, 100, 0), 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CKitPopupMenuScroll::OffsetToShow(c.rectItem, rectArea, c.nOffset, c.nRowHeight, 30, 240), c.nExpected);
  }
}

}  // namespace
}  // namespace kitpopupmenuscroll_test
