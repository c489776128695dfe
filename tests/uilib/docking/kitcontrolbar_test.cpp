// Control bar geometry: the content rectangle inside borders and gripper, stretching along a
// row, taking a requested size, moving within the parent.
#include <gtest/gtest.h>

#include "platform/win/winuser.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kittabbedcontrolbar.h"

namespace kitcontrolbar_test {

using namespace bartest;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kBorders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;

class ControlBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
  }
  void TearDown() override {
    // The bars go before the frame that is their parent. A test that created no bar, or has
    // destroyed its own, leaves a null handle here and is skipped.
    for (TestBar* bar : {&bar1, &bar2})
      if (bar->GetSafeHwnd()) bar->DestroyWindow();
    frame->DestroyWindow();
  }
  // A failed ASSERT leaves only this helper, not the calling test. Two bars alive at once should
  // be given different ids, as the deferral test does.
  void MakeBar(TestBar& bar, DWORD style, CRect rect, UINT id = 0xE880, DWORD exStyle = 0) {
    ASSERT_TRUE(bar.CreateEx(exStyle, nullptr, nullptr, kChild | style, rect, frame, id, KIT_CBRS_FLOAT));
  }
  // Declared first, so it is constructed before the frame and the bars and outlives the bar
  // objects.
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
  TestBar bar1, bar2;
};

TEST_F(ControlBarTest, InsideRectangleFollowsBordersGripperAndPlace) {
  struct Case {
    const char* name;
    DWORD style;
    BOOL horz;
    BOOL floating;
    BOOL tabbed;
    DWORD exStyle;
    CRect expected;  // inside of 0,0,100,100
  };
  // The expected values add up from a few parts: a margin of 6 at both ends along the bar and 2 on
  // the sides across it, 7 more at the leading end for a gripper, and 1 for each border. For a
  // horizontal bar with everything, left is 6 + 7 + 1 = 14, top 2 + 1 = 3, right 100 - 6 - 1 = 93
  // and bottom 100 - 2 - 1 = 97. Right to left, the gripper's 7 moves to the other end: 100 - 13 =
  // 87.
  const Case cases[] = {
      {"vertical, gripper", CBRS_ALIGN_LEFT | CBRS_GRIPPER, FALSE, FALSE, FALSE, 0, CRect(2, 13, 98, 94)},
      {"vertical, gripper, top border", CBRS_ALIGN_LEFT | CBRS_GRIPPER | CBRS_BORDER_TOP, FALSE, FALSE, FALSE, 0,
       CRect(2, 14, 98, 94)},
      {"vertical, gripper, left border", CBRS_ALIGN_LEFT | CBRS_GRIPPER | CBRS_BORDER_LEFT, FALSE, FALSE, FALSE, 0,
       CRect(3, 13, 98, 94)},
      {"vertical, no gripper, all borders", CBRS_ALIGN_LEFT | kBorders, FALSE, FALSE, FALSE, 0, CRect(3, 7, 97, 93)},
      {"horizontal, gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER, TRUE, FALSE, FALSE, 0, CRect(13, 2, 94, 98)},
      {"horizontal, right border", CBRS_ALIGN_TOP | CBRS_BORDER_RIGHT, TRUE, FALSE, FALSE, 0, CRect(6, 2, 93, 98)},
      {"horizontal, bottom border", CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, TRUE, FALSE, FALSE, 0, CRect(6, 2, 94, 97)},
      {"horizontal, all borders and gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER | kBorders, TRUE, FALSE, FALSE, 0,
       CRect(14, 3, 93, 97)},
      {"floating: no border bits, no gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER | kBorders | CBRS_FLOATING, TRUE, TRUE,
       FALSE, 0, CRect(6, 2, 94, 98)},
      {"on a tab: no border bits", CBRS_ALIGN_TOP | CBRS_GRIPPER | kBorders, TRUE, FALSE, TRUE, 0,
       CRect(13, 2, 94, 98)},
      {"right to left: gripper at the right", CBRS_ALIGN_TOP | CBRS_GRIPPER, TRUE, FALSE, FALSE, WS_EX_LAYOUTRTL,
       CRect(6, 2, 87, 98)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBar bar;
    bar.floating = c.floating;
    ASSERT_TRUE(bar.CreateEx(c.exStyle, nullptr, nullptr, kChild | c.style, CRect(0, 0, 100, 100), frame, 0xE890,
                             KIT_CBRS_FLOAT));
    // On a tab: the bar is a tab of a tabbed pane (which deletes itself with its window).
    CKitTabbedControlBar* pTabbed = nullptr;
    if (c.tabbed) {
      pTabbed = new CKitTabbedControlBar;
      ASSERT_TRUE(pTabbed->CreateEx(0, "Tabs", frame, CRect(0, 0, 200, 300), FALSE, 0xE891, kChild | CBRS_LEFT));
      ASSERT_TRUE(pTabbed->AddTab(&bar));
    }
    // Confirms that the setup really produced the state the row describes before the rectangle is
    // judged.
    EXPECT_EQ(bar.IsTabbed(), c.tabbed);
    EXPECT_EQ(bar.IsHorizontal(), c.horz);
    CRect rect(0, 0, 100, 100);
    // The rectangle is both input and output: the outer bounds go in and are shrunk in place.
    bar.CalcInsideRect(rect, c.horz);
    EXPECT_EQ(rect, c.expected);
    // The bar is a local object, so its window is destroyed before the pane that holds it. The
    // pane pointer must not be used after its own DestroyWindow, which also frees the object.
    bar.DestroyWindow();
    if (pTabbed != nullptr) pTabbed->DestroyWindow();
  }
}

TEST_F(ControlBarTest, StretchIsCappedByVirtualRectAndMinimumSize) {
  // The expected value is the change really made, not the one asked for. Growing 120 by 100 stops
  // at 200 and yields 80; shrinking 120 by 100 would leave 20, so it stops at 40 and yields -80. A
  // bar of 30 is already under the minimum, and a request to shrink it gives 0 instead of pushing
  // it back up to 40.
  struct Case {
    const char* name;
    BOOL horz;
    int width;  // current length along the row
    int request;
    int expected;
  };
  // Full length 200 (the virtual rectangle), minimum length 40.
  const Case cases[] = {
      {"full size, grow", TRUE, 200, 10, 0},       {"grow within reach", TRUE, 120, 50, 50},
      {"grow capped", TRUE, 120, 100, 80},         {"shrink within reach", TRUE, 120, -50, -50},
      {"shrink capped at minimum", TRUE, 120, -100, -80},
      {"below minimum gives nothing", TRUE, 30, -10, 0},
      {"vertical grow capped", FALSE, 150, 80, 50}, {"vertical shrink capped", FALSE, 150, -200, -110},
      {"no change", TRUE, 120, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBar bar;
    bar.fullSize = c.horz ? CSize(200, 24) : CSize(24, 200);
    bar.SetMinSize(c.horz ? CSize(40, 24) : CSize(24, 40));
    DWORD align = c.horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
    CRect full = c.horz ? CRect(10, 10, 210, 34) : CRect(10, 10, 34, 210);
    // The bar is created at full length first, so that its virtual rectangle is known to be the
    // full one; the later MoveWindow shortens the window while the cap stays at 200.
    ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, kChild | align, full, frame, 0xE891, KIT_CBRS_FLOAT));
    ASSERT_EQ(bar.GetVirtualRectInParent(), full);
    CRect start = full;
    if (c.horz) start.right = start.left + c.width;
    else start.bottom = start.top + c.width;
    bar.MoveWindow(start);
    // With no deferral handle the stretch takes effect at once, so the rectangle can be read right
    // after the call.
    HDWP hdwp = nullptr;
    EXPECT_EQ(bar.StretchBar(c.request, hdwp), c.expected);
    CRect after = RectInParent(&bar);
    // Only the far edge may move; left and top stay where they were.
    CRect expected = start;
    if (c.horz) expected.right += c.expected;
    else expected.bottom += c.expected;
    EXPECT_EQ(after, expected);
    bar.DestroyWindow();
  }
}

// A request below the minimum widens to it, whether the minimum is the stored one or one the
// bar reports itself (the stored one then stays 1 x 1); asking what a request would bring
// moves nothing.
TEST_F(ControlBarTest, AvailableSizeWidensToTheMinimumAndMovesTheBar) {
  struct Case {
    const char* name;
    CRect request;  // relative to the window's own screen rectangle
    CSize change;
    CRect result;  // relative likewise
  };
  // The change is the resulting size minus the current 200 x 24. A request 10 wide is widened to
  // 40, hence 40 - 200 = -160. Which edge gives way depends on the request: 0 to 10 grows to the
  // right and ends at 40, while 190 to 200 keeps its right edge and starts at 160.
  const Case cases[] = {
      {"wider and lower", CRect(0, 0, 250, 30), CSize(50, 6), CRect(0, 0, 250, 30)},
      {"narrower than the minimum: right edge follows", CRect(0, 0, 10, 24), CSize(-160, 0), CRect(0, 0, 40, 24)},
      {"narrower from the left: left edge follows", CRect(190, 0, 200, 24), CSize(-160, 0), CRect(160, 0, 200, 24)},
      {"lower than the minimum", CRect(0, 0, 200, 5), CSize(0, -4), CRect(0, 0, 200, 20)},
  };
  for (const bool bReported : {false, true}) {
    SCOPED_TRACE(bReported ? "minimum the bar reports" : "stored minimum");
    MakeBar(bar1, CBRS_ALIGN_TOP, CRect(100, 50, 300, 74));
    if (bReported)
      bar1.reportedMinSize = CSize(40, 20);
    else
      bar1.SetMinSize(CSize(40, 20));
    CRect wnd;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      bar1.MoveWindow(CRect(100, 50, 300, 74));
      bar1.GetWindowRect(&wnd);
      CRect request = c.request;
      request.OffsetRect(wnd.TopLeft());
      // GetMinMaxSize must report the same change as CalcAvailableSize but leave the window alone,
      // which the next check confirms before the real move.
      EXPECT_EQ(bar1.GetMinMaxSize(request), c.change);
      EXPECT_EQ(RectInParent(&bar1), CRect(100, 50, 300, 74));
      EXPECT_EQ(bar1.CalcAvailableSize(request), c.change);
      CRect now;
      bar1.GetWindowRect(&now);
      now.OffsetRect(-wnd.left, -wnd.top);
      EXPECT_EQ(now, c.result);
    }
    // With the keep-size flag the request is taken as it is.
    bar1.MoveWindow(CRect(100, 50, 300, 74));
    bar1.GetWindowRect(&wnd);
    CRect request(wnd.left, wnd.top, wnd.left + 10, wnd.top + 24);
    // The width of 10 is below the minimum of 40 yet is kept: 10 - 200 = -190.
    EXPECT_EQ(bar1.CalcAvailableSize(request, TRUE), CSize(-190, 0));
    EXPECT_EQ(RectInParent(&bar1).Width(), 10);
    bar1.DestroyWindow();
    // Puts the stored minimum back to 1 x 1, so that in the second pass only the reported minimum
    // can do the widening.
    bar1.SetMinSize(CSize(1, 1));
  }
}

TEST_F(ControlBarTest, MovingToTheCurrentRectangleKeepsTheDeferralHandle) {
  MakeBar(bar1, CBRS_ALIGN_TOP, CRect(0, 0, 200, 24));
  MakeBar(bar2, CBRS_ALIGN_TOP, CRect(0, 30, 200, 54), 0xE881);
  HDWP hdwp = ::BeginDeferWindowPos(2);
  ASSERT_TRUE(hdwp);
  // Nothing needs to move, so the same handle must come back; a null here would look to the caller
  // like a lost batch.
  EXPECT_EQ(bar1.SetWindowRectInParent(CRect(0, 0, 200, 24), TRUE, hdwp), hdwp);
  // Windows may return a different handle when a move is added, so the returned one, not the
  // original, goes to EndDeferWindowPos.
  HDWP after = bar2.SetWindowRectInParent(CRect(0, 60, 150, 84), TRUE, hdwp);
  ASSERT_TRUE(after);
  EXPECT_EQ(RectInParent(&bar2), CRect(0, 30, 200, 54));  // deferred, not yet moved
  ASSERT_TRUE(::EndDeferWindowPos(after));
  EXPECT_EQ(RectInParent(&bar2), CRect(0, 60, 150, 84));
  EXPECT_EQ(RectInParent(&bar1), CRect(0, 0, 200, 24));
  // Without a handle the bar moves at once.
  EXPECT_EQ(bar1.SetWindowRectInParent(CRect(5, 5, 105, 29)), nullptr);
  EXPECT_EQ(RectInParent(&bar1), CRect(5, 5, 105, 29));
}

TEST_F(ControlBarTest, ResetSizeAndVirtualRectangle) {
  MakeBar(bar1, CBRS_ALIGN_TOP, CRect(10, 10, 60, 30));
  // The virtual rectangle takes its corner from the window but its size from the bar's full size:
  // the window is 50 x 20, the virtual rectangle 200 x 24.
  EXPECT_EQ(bar1.GetVirtualRectInParent(), CRect(10, 10, 210, 34));
  bar1.fullSize = CSize(120, 28);
  bar1.ResetSize();
  EXPECT_EQ(RectInParent(&bar1), CRect(10, 10, 130, 38));
  EXPECT_EQ(bar1.GetVirtualRectInParent(), CRect(10, 10, 130, 38));
  // Shifts the virtual rectangle alone. The window stays at 10, 10, so from here on the two differ
  // by 5 and 1.
  bar1.OffsetVirtualRect(5, 1);
  EXPECT_EQ(bar1.GetVirtualRectInParent(), CRect(15, 11, 135, 39));
  // A top-aligned move goes down by 7 and carries both rectangles along, keeping their offset: the
  // window's top becomes 17 and the virtual one's 11 + 7 = 18.
  bar1.MoveByAlignment(CBRS_ALIGN_TOP, 7);
  EXPECT_EQ(RectInParent(&bar1), CRect(10, 17, 130, 45));
  EXPECT_EQ(bar1.GetVirtualRectInParent(), CRect(15, 18, 135, 46));
  // With left alignment the same call moves sideways: left goes from 10 to 7 and top stays at 17.
  bar1.MoveByAlignment(CBRS_ALIGN_LEFT, -3);
  EXPECT_EQ(RectInParent(&bar1), CRect(7, 17, 127, 45));
}

TEST_F(ControlBarTest, ElementsAreZeroFilledAndReplaced) {
  // Needs no window. Four elements of 8 bytes make the 32 bytes checked below.
  EXPECT_TRUE(bar1.AllocElements(4, 8));
  ASSERT_NE(bar1.GetElements(), nullptr);
  EXPECT_EQ(bar1.GetCount(), 4);
  const BYTE* p = static_cast<const BYTE*>(bar1.GetElements());
  for (int i = 0; i < 32; ++i) EXPECT_EQ(p[i], 0);
  // A count of zero succeeds too and drops the earlier block, leaving a null pointer and a count
  // of 0.
  EXPECT_TRUE(bar1.AllocElements(0, 8));
  EXPECT_EQ(bar1.GetElements(), nullptr);
  EXPECT_EQ(bar1.GetCount(), 0);
}

}  // namespace

}  // namespace kitcontrolbar_test
