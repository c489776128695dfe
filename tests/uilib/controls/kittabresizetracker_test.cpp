// The drag of a tab window's resize edge without a window: the tracker follows the cursor
// across the edge, centred on it and kept inside the bounds, and the window's dragged edge goes
// where the tracker is dropped.
#include "uilib/controls/kittabresizetracker.h"

#include <gtest/gtest.h>

namespace kittabresizetracker_test {
namespace {

// A right edge 5 pixels wide at x 300..305, the bounds 100..500 across; a bottom edge 5 pixels
// high at y 300..305, the bounds 100..500 down.
const CRect kRightEdge(300, 50, 305, 250);
const CRect kBottomEdge(50, 300, 250, 305);
const CRect kBounds(100, 100, 500, 500);

TEST(KitTabResizeTracker, TheTrackerFollowsTheCursorAcrossTheEdgeInsideTheBounds) {
  struct Case {
    const char* what;
    BOOL bRightEdge;
    CPoint pt;
    CRect rectBounds;
    CRect rectExpected;
  };
  const Case cases[] = {
      // Centred on the cursor (5 / 2 = 2 pixels before it); the other direction never moves.
      {"right edge, inside", TRUE, CPoint(400, 999), kBounds, CRect(398, 50, 403, 250)},
      {"right edge, before the bounds", TRUE, CPoint(10, 0), kBounds, CRect(100, 50, 105, 250)},
      {"right edge, past the bounds", TRUE, CPoint(900, 0), kBounds, CRect(495, 50, 500, 250)},
      {"bottom edge, inside", FALSE, CPoint(-7, 200), kBounds, CRect(50, 198, 250, 203)},
      {"bottom edge, above the bounds", FALSE, CPoint(0, 0), kBounds, CRect(50, 100, 250, 105)},
      {"bottom edge, below the bounds", FALSE, CPoint(0, 700), kBounds, CRect(50, 495, 250, 500)},
      // Bounds narrower than the tracker keep it at their near side.
      {"right edge, narrow bounds", TRUE, CPoint(900, 0), CRect(200, 0, 203, 0), CRect(200, 50, 205, 250)},
      {"bottom edge, narrow bounds", FALSE, CPoint(0, 900), CRect(0, 200, 0, 202), CRect(50, 200, 250, 205)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKitTabResizeTracker tracker;
    const CRect rectEdge = c.bRightEdge ? kRightEdge : kBottomEdge;
    tracker.Begin(c.bRightEdge, rectEdge, c.rectBounds);
    ASSERT_TRUE(tracker.IsTracking());
    EXPECT_EQ(tracker.GetTrackerRect(), rectEdge);
    // The answer is where the tracker was, for the caller to erase it there.
    EXPECT_EQ(tracker.MoveTo(c.pt), rectEdge);
    EXPECT_EQ(tracker.GetTrackerRect(), c.rectExpected);
  }
}

TEST(KitTabResizeTracker, EachMoveAnswersThePlaceTheLastOneLeftTheTracker) {
  CKitTabResizeTracker tracker;
  tracker.Begin(TRUE, kRightEdge, kBounds);
  tracker.MoveTo(CPoint(200, 0));
  const CRect rectAfterFirst = tracker.GetTrackerRect();
  EXPECT_EQ(rectAfterFirst, CRect(198, 50, 203, 250));
  EXPECT_EQ(tracker.MoveTo(CPoint(450, 0)), rectAfterFirst);
  EXPECT_EQ(tracker.GetTrackerRect(), CRect(448, 50, 453, 250));
}

TEST(KitTabResizeTracker, TheDroppedWindowGetsItsDraggedEdgeAtTheTrackerAndTheDragEnds) {
  const CRect rectWnd(0, 0, 305, 305);
  CKitTabResizeTracker right;
  right.Begin(TRUE, kRightEdge, kBounds);
  right.MoveTo(CPoint(400, 400));
  EXPECT_EQ(right.DroppedWindowRect(rectWnd), CRect(0, 0, 403, 305));

  CKitTabResizeTracker bottom;
  bottom.Begin(FALSE, kBottomEdge, kBounds);
  bottom.MoveTo(CPoint(400, 150));
  EXPECT_EQ(bottom.DroppedWindowRect(rectWnd), CRect(0, 0, 305, 153));

  bottom.End();
  EXPECT_FALSE(bottom.IsTracking());
  EXPECT_TRUE(bottom.GetTrackerRect().IsRectEmpty());
  EXPECT_TRUE(bottom.GetBounds().IsRectEmpty());
}

}  // namespace
}  // namespace kittabresizetracker_test
