// The scroll bar sharing a flat strip, before it has a window: it takes the strip's right end
// after its splitter, and a press on the splitter drags the bar's width with the cursor.
#include "uilib/controls/kittabsharedscrollbar.h"

#include <gtest/gtest.h>

#include "platform/win/winuser.h"

namespace kittabsharedscrollbar_test {
namespace {

TEST(KitTabSharedScrollBar, TheSplitterDragsTheBarsWidthWithinTheStrip) {
  const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
  CKitTabSharedScrollBar bar;
  bar.SetRight(400);
  bar.Resize(300);
  ASSERT_EQ(bar.GetWidth(), 150);
  CRect rectTabs(10, 80, 416, 100);
  bar.Place(rectTabs, FALSE);
  const CRect rectSplitter = bar.GetSplitterRect();
  EXPECT_EQ(rectSplitter, CRect(245, 81, 250, 98));
  EXPECT_EQ(rectTabs.right, rectSplitter.left);

  // A press beside the splitter starts nothing.
  EXPECT_FALSE(bar.BeginSplitterDrag(CPoint(rectSplitter.left - 1, 90)));
  EXPECT_FALSE(bar.IsDraggingSplitter());
  EXPECT_FALSE(bar.EndSplitterDrag());

  ASSERT_TRUE(bar.BeginSplitterDrag(CPoint(rectSplitter.left + 2, 90)));
  EXPECT_TRUE(bar.IsDraggingSplitter());
  bar.DragSplitter(300, 10);
  EXPECT_EQ(bar.GetWidth(), 100);
  // Not past the strip's start, nor narrower than the least width.
  bar.DragSplitter(0, 10);
  EXPECT_EQ(bar.GetWidth(), 400 - 10 - 5);
  bar.DragSplitter(399, 10);
  EXPECT_EQ(bar.GetWidth(), nMin);
  EXPECT_TRUE(bar.EndSplitterDrag());
  EXPECT_FALSE(bar.IsDraggingSplitter());
  EXPECT_FALSE(bar.EndSplitterDrag());

  // Placed again, the bar keeps the width it was dragged to.
  rectTabs = CRect(10, 80, 416, 100);
  bar.Place(rectTabs, FALSE);
  EXPECT_EQ(bar.GetSplitterRect(), CRect(400 - nMin - 5, 81, 400 - nMin, 98));
}

}  // namespace
}  // namespace kittabsharedscrollbar_test
