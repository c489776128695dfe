// Dragging bars by the mouse: the immediate drag of a docked bar along its row, into other rows
// and out into a mini frame; the docking targets of a moving mini frame on the virtual clock;
// the outline of the standard mode; floating and its failures; the docking context menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "tests/uilib/frames/dock_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitdummydockingcontrolbar.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"

namespace bardrag_test {

using namespace bartest;

namespace {

// A mini frame whose window cannot be made, for the bar's failed floating.
class FailingMiniFrame : public CKitMiniFrameWnd {
  // A bar is handed its mini frame class as a runtime class (m_pMiniFrameRTC), so this class must
  // be creatable through one; the failed floating at the end of the off-screen test depends on
  // that.
  DECLARE_DYNCREATE(FailingMiniFrame)
 public:
  // The object can be constructed, but making its window fails at once, so the bar meets the
  // failure only after it has begun to float.
  BOOL Create(LPCSTR, DWORD, const RECT&, CWnd*, CCreateContext*) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(FailingMiniFrame, CKitMiniFrameWnd)

// A tabbed bar with a tab window of its own, as the concrete tabbed bars make one.
class TabbedBar : public CKitBaseTabbedBar {
 public:
  TabbedBar() : CKitBaseTabbedBar(TRUE) {}

 protected:
  // The tab window is a child of the bar, so it can only be made once the bar's own window exists.
  // WM_CREATE is the first message where that holds, and the base handles it first.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      const LRESULT lResult = CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
      auto* pTabs = new CKitTabWnd;
      // Assigned before Create, so code that reads m_pTabWnd while the child window is being made
      // already finds the object.
      m_pTabWnd = pTabs;
      // Answering WM_CREATE with -1 makes Windows give up the bar's window, so CreateEx fails and
      // the test stops at its ASSERT.
      if (!pTabs->Create(CKitTabWnd::STYLE_3D, CRect(0, 0, 10, 10), this, 101)) return -1;
      return lResult;
    }
    return CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
  }
};

class PlainPane : public CKitDockingControlBar {
 public:
  // PostNcDestroy runs last in a window's life and is where a self-owning window deletes itself.
  // These panes belong to unique_ptrs, so a delete here would be followed by a second one.
  void PostNcDestroy() override {}
};

// A test bar that floats for real (in a mini frame) instead of by a flag.
class DragBar : public TestBar {
 public:
  BOOL IsDocked() override { return CKitControlBar::IsDocked(); }
};

// Fixture for drags made with simulated mouse input. Mouse positions are screen coordinates, while
// bar positions are checked with RectInParent, relative to the parent; the helpers convert between
// the two and empty the message queue after each input, so that a check sees the finished
// reaction.
class BarDragTest : public DockTest {
 public:
  void SetUp() override {
    DockTest::SetUp();
    frame->ShowWindow(SW_SHOW);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    // The tracker is static and would outlive the test, so it is cleared here for tests that
    // install one; the menu test counts on starting without any.
    CKitControlBar::SetContextMenuTracker(nullptr);
    DockTest::TearDown();
  }
  // The bar is only a child of the frame after this; the test docks it with DockAt or floats it.
  // The reference stays valid while bars grows, because the vector holds pointers, but ends when
  // the element is popped.
  DragBar& NewDragBar(int cx, int cy, int nMode = KIT_DT_IMMEDIATE) {
    bars.push_back(std::make_unique<DragBar>());
    auto& bar = static_cast<DragBar&>(*bars.back());
    // Set before the window exists, so that a layout asked for during creation already sees the
    // wanted size.
    bar.fullSize = CSize(cx, cy);
    EXPECT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, cx, cy), frame,
                             nextID++, KIT_CBRS_FLOAT));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    bar.SetDockMode(nMode);
    return bar;
  }
  // The result is a snapshot: once the bar moves, the point stays where the press was. The tests
  // rely on this and give each later move as an offset from the press, not from the previous move.
  static CPoint ScreenPoint(CWnd& wnd, int x, int y) {
    CPoint pt(x, y);
    wnd.ClientToScreen(&pt);
    return pt;
  }
  static CRect ScreenRect(CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
  }
  // The point in the middle of a dock bar (widened to 1 pixel when empty).
  static CPoint Middle(CKitDockBar* pDockBar) {
    CRect rect = ScreenRect(pDockBar);
    // Integer division makes the widened case harmless: for an empty bar 1 / 2 is 0, so the point
    // is the bar's left or top edge itself, while a bar 24 high gives top + 12.
    return CPoint(rect.left + std::max<int>(rect.Width(), 1) / 2, rect.top + std::max<int>(rect.Height(), 1) / 2);
  }
  void MoveTo(CPoint pt) {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  CRect WorkArea() {
    CRect rect;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
  }
};

// The button stays down afterwards, so a test that presses has to call Up or end the drag in
// another way.
void Down(int x, int y) {
  HeadlessMouseDown(x, y);
  HeadlessRunUntilIdle();
}

void Up(int x, int y) {
  HeadlessMouseUp(x, y);
  HeadlessRunUntilIdle();
}

// Binary mode keeps the bytes unchanged by newline translation. A file that cannot be opened gives
// an empty string; ScreenBytes has reported a failed save by then.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes a picture of the whole screen as PNG bytes, so a stray pixel anywhere makes two pictures
// differ. The bytes are in memory on return, so a file name can be used again for the next
// picture.
std::string ScreenBytes(const char* name) {
  std::string path = std::string(::testing::TempDir()) + name;
  EXPECT_TRUE(HeadlessSaveScreenPng(path.c_str()));
  return ReadFile(path);
}

}  // namespace

// One press is held through all stages, from the row to a new row to a mini frame, so each stage
// starts from the state the last one left. The bars start at 0 to 100 and 110 to 210, with a gap
// of 10 between them.
TEST_F(BarDragTest, AnImmediateDragPushesSwapsChangesRowsAndFloatsWithTheGripUnderTheCursor) {
  DragBar& a = NewDragBar(100, 24);
  DragBar& b = NewDragBar(100, 24);
  DockAt(a, top, 0, 0);
  DockAt(b, top, 0, 110);
  CPoint pt = ScreenPoint(a, 3, 10);
  Down(pt.x, pt.y);
  ASSERT_TRUE(a.IsCaptured());
  EXPECT_TRUE(a.IsInDragState());
  EXPECT_TRUE(top->IsAnyBarInDragState());

  // Along the row the bar pushes its neighbour.
  MoveTo(pt + CPoint(40, 0));
  // Moved by 40, the bar covers 40 to 140. That closes the gap of 10 and overlaps the neighbour's
  // start at 110, so the neighbour is pushed to 140.
  EXPECT_EQ(RectInParent(&a).left, 40);
  EXPECT_EQ(RectInParent(&b).left, 140);
  // Past the middle of the neighbour the two swap.
  MoveTo(pt + CPoint(110, 0));
  // With the neighbour at 140 to 240 its middle is at 190; the dragged bar's right edge at 110 +
  // 100 = 210 lies beyond it.
  EXPECT_LT(RectInParent(&b).left, RectInParent(&a).left);
  EXPECT_EQ(Row(top, 0)->GetControlBarList().GetHead(), &b);
  CheckInvariants();

  // Across by more than two thirds of the thickness: a new row of its own.
  MoveTo(pt + CPoint(110, 20));
  // The bar is 24 thick, two thirds of that are 16, and the cursor has moved 20 across.
  EXPECT_EQ(RowCount(top), 2);
  EXPECT_EQ(a.GetDockBarRow(), Row(top, 1));
  CheckInvariants();

  // Out of the dock bar: the bar floats, its grip point under the cursor, and the drag goes on
  // with the mini frame.
  const CPoint ptOut(400, 350);
  MoveTo(ptOut);
  CKitMiniFrameWnd* pMiniFrame = a.GetParentMiniFrame();
  ASSERT_NE(pMiniFrame, nullptr);
  // The capture passes from the bar to the new mini frame without the button being released, which
  // is why the drag can go on.
  EXPECT_FALSE(a.IsCaptured());
  // The bar is in its drag state as long as its frame is dragged.
  EXPECT_TRUE(a.IsInDragState());
  // The client origin on the screen plus the grip point inside the bar must give the cursor
  // position; a difference would show as the bar jumping when it starts to float.
  EXPECT_EQ(ScreenPoint(a, 0, 0) + a.GetClientHotSpot(), ptOut);
  EXPECT_EQ(::GetCapture(), pMiniFrame->GetSafeHwnd());
  EXPECT_EQ(pMiniFrame->GetControlBar(), &a);
  EXPECT_TRUE(frame->dockManager.GetMiniFrames().Find(pMiniFrame));
  MoveTo(ptOut + CPoint(10, 10));
  MoveTo(ptOut + CPoint(30, 20));
  // Both moves count from ptOut, so the frame has to end at the last offset, not at the sum of the
  // two.
  EXPECT_EQ(ScreenPoint(a, 0, 0) + a.GetClientHotSpot(), ptOut + CPoint(30, 20));
  EXPECT_EQ(a.GetParentDockBar(), nullptr);
  Up(ptOut.x + 30, ptOut.y + 20);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_FALSE(a.IsInDragState());
  EXPECT_FALSE(pMiniFrame->IsCapturing());
  CheckInvariants();

  // Docked back at its recent place, the layout makes the round trip.
  ASSERT_TRUE(a.DockToRecentPos());
  // Lets pending messages run, so that the emptied mini frame is gone before the manager's list is
  // checked.
  HeadlessRunUntilIdle();
  EXPECT_EQ(a.GetParentMiniFrame(), nullptr);
  EXPECT_TRUE(frame->dockManager.GetMiniFrames().IsEmpty());
  ExpectRoundTrip();
}

// None of these endings puts the bar back: each case leaves it where the last move took it, and
// the next case starts from there.
TEST_F(BarDragTest, EscapeCancelModeAndALostCaptureEndTheDragWhereTheBarWasLastMoved) {
  DragBar& a = NewDragBar(100, 24);
  DockAt(a, top, 0, 0);
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each gets the bar as
    // its argument.
    void (*end)(DragBar&);
  };
  const Case cases[] = {
      {"escape",
       [](DragBar& bar) {
         bar.SetFocus();
         HeadlessKeyPress(VK_ESCAPE);
         HeadlessRunUntilIdle();
       }},
      {"cancel mode", [](DragBar& bar) { bar.SendMessage(WM_CANCELMODE); }},
      {"capture taken", [](DragBar& bar) { bar.GetParent()->SetCapture(); }},
      {"recent position marked", [](DragBar& bar) { bar.MarkRecentDockInfo(); }},
  };
  // The offsets add up over the cases, so the bar is expected at 30, 60, 90 and 120 in turn.
  int nAlong = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPoint pt = ScreenPoint(a, 3, 10);
    Down(pt.x, pt.y);
    ASSERT_TRUE(a.IsCaptured());
    MoveTo(pt + CPoint(30, 0));
    nAlong += 30;
    c.end(a);
    HeadlessRunUntilIdle();
    EXPECT_FALSE(a.IsCaptured());
    EXPECT_FALSE(a.IsInDragState());
    EXPECT_NE(::GetCapture(), a.GetSafeHwnd());
    // When the parent took the capture it still holds it here. Unless it is released, the next
    // case's press would go to the parent and not to the bar.
    if (::GetCapture()) ::ReleaseCapture();
    EXPECT_EQ(RectInParent(&a).left, nAlong);
    // Later moves and the release do nothing more.
    MoveTo(pt + CPoint(80, 0));
    Up(pt.x + 80, pt.y);
    EXPECT_EQ(RectInParent(&a).left, nAlong);
  }
  ExpectRoundTrip();
}

TEST_F(BarDragTest, ABarThatCannotFloatIsNotDragged) {
  DragBar& a = NewDragBar(100, 24);
  DockAt(a, top, 0, 50);
  // Clears the floating flag that NewDragBar gave the bar; being docked is not affected.
  a.SetLibraryStyle(0);
  CPoint pt = ScreenPoint(a, 3, 10);
  Down(pt.x, pt.y);
  EXPECT_FALSE(a.IsCaptured());
  // Goes 200 down, far outside the 24 high bar, where a drag would have floated it; the bar must
  // still be at 50.
  MoveTo(pt + CPoint(40, 200));
  Up(pt.x + 40, pt.y + 200);
  EXPECT_EQ(RectInParent(&a).left, 50);
  EXPECT_EQ(a.GetParentDockBar(), top);
  ExpectRoundTrip();
}

TEST_F(BarDragTest, ABarDestroyedDuringADragLeavesNoCapture) {
  DragBar& a = NewDragBar(100, 24);
  DockAt(a, top, 0, 0);
  CPoint pt = ScreenPoint(a, 3, 10);
  Down(pt.x, pt.y);
  ASSERT_EQ(::GetCapture(), a.GetSafeHwnd());
  a.DestroyWindow();
  EXPECT_FALSE(a.IsCaptured());
  EXPECT_EQ(::GetCapture(), nullptr);
  // Only the window is gone; the dock bar still has to let go of the object. This must come before
  // pop_back deletes it, or the dock bar would keep a pointer to freed memory.
  top->RemoveControlBar(&a);
  bars.pop_back();
  CheckInvariants();
}

// The waits are 150, 150 and 60 ms. The bar has been over some dock bar for 300 ms after the
// second, but over the left one for only 150, so it must still float; the last 60 bring the left
// one to 210 and it docks.
TEST_F(BarDragTest, AFloatingBarDocksAfterResting200msOverADockBarAndTheWaitRestartsOnAnother) {
  DragBar& a = NewDragBar(100, 24);
  DragBar& l = NewDragBar(24, 100);
  DragBar& f = NewDragBar(100, 24);
  DockAt(a, top, 0, 0);
  DockAt(l, left, 0, 0);
  ASSERT_TRUE(f.FloatControlBar(CRect(300, 300, 400, 324), KIT_DM_UNKNOWN, true));
  CKitMiniFrameWnd* pMiniFrame = f.GetParentMiniFrame();
  ASSERT_NE(pMiniFrame, nullptr);
  HeadlessRunUntilIdle();
  // The handle is kept because the frame object may no longer exist after the release, while
  // IsWindow can still be asked about a handle.
  HWND hMiniFrame = pMiniFrame->GetSafeHwnd();

  // Pressed on the bar, the mini frame drags itself.
  CPoint pt = ScreenPoint(f, 3, 10);
  Down(pt.x, pt.y);
  // For a floating bar the capture belongs to its mini frame from the press on, not to the bar as
  // in a docked drag.
  ASSERT_EQ(::GetCapture(), pMiniFrame->GetSafeHwnd());
  CPoint ptTop = Middle(top) + CPoint(150, 0);
  MoveTo(ptTop);
  EXPECT_EQ(frame->dockManager.GetLastTargetBar(), top);
  HeadlessAdvanceAndRun(150);
  EXPECT_EQ(f.GetParentMiniFrame(), pMiniFrame);
  // Over another dock bar before the time is up: the wait starts again.
  MoveTo(Middle(left) + CPoint(0, 60));
  EXPECT_EQ(frame->dockManager.GetLastTargetBar(), left);
  HeadlessAdvanceAndRun(150);
  EXPECT_EQ(f.GetParentMiniFrame(), pMiniFrame);
  HeadlessAdvanceAndRun(60);
  EXPECT_EQ(f.GetParentDockBar(), left);
  // The drag goes on in the dock bar; the release ends it and closes the mini frame left behind.
  EXPECT_TRUE(f.IsCaptured());
  // The release is made where the cursor already is, so it adds no further movement to the drag.
  CPoint ptUp;
  ::GetCursorPos(&ptUp);
  Up(ptUp.x, ptUp.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(f.IsCaptured());
  EXPECT_FALSE(::IsWindow(hMiniFrame));
  EXPECT_TRUE(frame->dockManager.GetMiniFrames().IsEmpty());
  ExpectRoundTrip();
}

// Ctrl goes down after the press, so the key has to count during a running drag and not only at
// its start.
TEST_F(BarDragTest, WithCtrlHeldAMiniFrameNeverDocksAndNothingIsExpected) {
  DragBar& a = NewDragBar(100, 24);
  DragBar& f = NewDragBar(100, 24);
  DockAt(a, top, 0, 0);
  ASSERT_TRUE(f.FloatControlBar(CRect(300, 300, 400, 324), KIT_DM_UNKNOWN, true));
  CKitMiniFrameWnd* pMiniFrame = f.GetParentMiniFrame();
  ASSERT_NE(pMiniFrame, nullptr);
  CPoint pt = ScreenPoint(f, 3, 10);
  Down(pt.x, pt.y);
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();
  MoveTo(Middle(top) + CPoint(150, 0));
  // Five times the docking wait of 200 ms, so a wait that was running would certainly be over.
  HeadlessAdvanceAndRun(1000);
  EXPECT_EQ(f.GetParentMiniFrame(), pMiniFrame);
  // Starts as a rectangle of 1 by 1, so that finding it empty shows that the call cleared it.
  CRect rectExpected(1, 1, 2, 2);
  BOOL bTab = TRUE;
  CPoint ptLeftEdge = Middle(left);
  frame->dockManager.CalcExpectedDockedRect(pMiniFrame, ptLeftEdge, rectExpected, bTab, nullptr);
  EXPECT_TRUE(rectExpected.IsRectEmpty());
  HeadlessKeyUp(VK_CONTROL);
  HeadlessRunUntilIdle();
  // Released, the next move docks (after the wait).
  MoveTo(Middle(top) + CPoint(151, 0));
  // The cursor moved by one pixel after the key was released, which starts the wait; 250 ms is
  // longer than the 200 needed.
  HeadlessAdvanceAndRun(250);
  EXPECT_EQ(f.GetParentDockBar(), top);
  CPoint ptUp;
  ::GetCursorPos(&ptUp);
  Up(ptUp.x, ptUp.y);
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

namespace {

// A docking pane that may dock on the given sides only.
class TestPane : public CKitDockingControlBar {
 public:
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(60, 60); }
  void PostNcDestroy() override {}
};

}  // namespace

// Each case is checked in two ways that must agree: CalcDockTarget gives 2 where the pane may dock
// at the frame side and 0 where not, and CalcExpectedDockedRect gives an empty rectangle exactly
// in the cases with 0.
TEST_F(BarDragTest, APaneDocksAtAFrameSideOnlyWhenItsAlignmentsAllowItAndIsCutToHalfTheClientArea) {
  frame->RecalcLayout();
  TestPane pane;
  ASSERT_TRUE(pane.CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 600, 200), frame, 0xE990, KIT_CBRS_FLOAT));
  CRect rectClient = frame->dockManager.GetClientAreaBounds();
  frame->ClientToScreen(&rectClient);
  // 5 pixels inside the client area, nearer to the side than the 15 passed to CalcDockTarget
  // below.
  const CPoint ptLeft(rectClient.left + 5, rectClient.CenterPoint().y);
  const CPoint ptTop(rectClient.CenterPoint().x, rectClient.top + 5);
  const CPoint ptMiddle = rectClient.CenterPoint();
  struct Case {
    DWORD dwEnabled;
    CPoint pt;
    int nStatus;
  };
  const Case cases[] = {
      {CBRS_ALIGN_LEFT, ptLeft, 2},
      {CBRS_ALIGN_LEFT, ptTop, 0},
      {CBRS_ALIGN_TOP, ptTop, 2},
      {CBRS_ALIGN_ANY, ptMiddle, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dwEnabled << " at " << c.pt.x << "," << c.pt.y);
    pane.EnableDocking(c.dwEnabled);
    // Set to the pane first, so that finding null shows the call wrote it: docking at a frame side
    // has no bar as target.
    CKitBaseControlBar* pTarget = &pane;
    EXPECT_EQ(frame->dockManager.CalcDockTarget(c.pt, 15, c.dwEnabled, pTarget, &pane, &pane), c.nStatus);
    EXPECT_EQ(pTarget, nullptr);
    CRect rect;
    BOOL bTab = FALSE;
    frame->dockManager.CalcExpectedDockedRect(&pane, c.pt, rect, bTab, nullptr);
    EXPECT_EQ(rect.IsRectEmpty(), c.nStatus == 0);
  }
  // At the left side the 600 pixels wide pane gets half the client area, at the top its height.
  pane.EnableDocking(CBRS_ALIGN_ANY);
  CRect rect;
  BOOL bTab = FALSE;
  frame->dockManager.CalcExpectedDockedRect(&pane, ptLeft, rect, bTab, nullptr);
  EXPECT_EQ(rect, CRect(rectClient.left, rectClient.top, rectClient.left + rectClient.Width() / 2, rectClient.bottom));
  frame->dockManager.CalcExpectedDockedRect(&pane, ptTop, rect, bTab, nullptr);
  EXPECT_EQ(rect, CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 200));
  // The pane is a local object, so its window is destroyed here, before the invariants are checked
  // and the object goes out of scope.
  pane.DestroyWindow();
  CheckInvariants();
}

TEST_F(BarDragTest, TheOutlineWaitsForTheDragDistanceSwitchesShapesWithoutATraceAndLeavesTheScreenAsItWas) {
  DragBar& a = NewDragBar(100, 24, KIT_DT_STANDARD);
  DockAt(a, top, 0, 40);
  frame->RecalcLayout();
  // Everything is painted before the first picture; painting still pending would otherwise appear
  // later and look like a trace of the outline.
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  const std::string before = ScreenBytes("outline-before.png");

  CPoint pt = ScreenPoint(a, 3, 10);
  Down(pt.x, pt.y);
  ASSERT_TRUE(a.IsCaptured());
  MoveTo(pt + CPoint(2, 2));
  EXPECT_FALSE(a.GetDragFrame().IsDrawn());
  // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two PNG files.
  EXPECT_TRUE(ScreenBytes("outline-short.png") == before);

  // Out in the frame's middle: the floating shape.
  CRect rectClient = frame->dockManager.GetClientAreaBounds();
  frame->ClientToScreen(&rectClient);
  MoveTo(rectClient.CenterPoint());
  ASSERT_TRUE(a.GetDragFrame().IsDrawn());
  EXPECT_TRUE(a.GetDragFrame().GetDockedRect().IsRectEmpty());
  const CRect rectFloatShape = a.GetDragFrame().GetDragRect();
  EXPECT_TRUE(rectFloatShape.PtInRect(rectClient.CenterPoint()));
  EXPECT_TRUE(ScreenBytes("outline-floating.png") != before);

  // At the left side of the client area: the docked shape, and the floating one is gone.
  MoveTo(CPoint(rectClient.left + 5, rectClient.CenterPoint().y));
  const CRect rectDocked = a.GetDragFrame().GetDockedRect();
  ASSERT_FALSE(rectDocked.IsRectEmpty());
  EXPECT_EQ(rectDocked.left, rectClient.left);
  // A pixel just inside the right edge of the floating shape, read while the docked shape shows.
  // It gives the colour this place has without the floating outline.
  COLORREF crBefore = HeadlessScreenPixel(rectFloatShape.right - 1, rectFloatShape.top + 1);
  // Draws the floating shape again and then leaves for the side once more, so the pixel is checked
  // after a full change of shape. The shifts by one pixel make each position a new one.
  MoveTo(rectClient.CenterPoint() + CPoint(1, 0));
  EXPECT_TRUE(a.GetDragFrame().GetDockedRect().IsRectEmpty());
  MoveTo(CPoint(rectClient.left + 5, rectClient.CenterPoint().y + 1));
  EXPECT_EQ(HeadlessScreenPixel(rectFloatShape.right - 1, rectFloatShape.top + 1), crBefore);

  // Escape: nothing left on the screen, the bar where it was.
  a.SendMessage(WM_CHAR, VK_ESCAPE, 0);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(a.IsCaptured());
  EXPECT_FALSE(a.GetDragFrame().IsDrawn());
  EXPECT_TRUE(ScreenBytes("outline-after.png") == before);
  EXPECT_EQ(RectInParent(&a).left, 40);
  ExpectRoundTrip();
}

TEST_F(BarDragTest, AStandardDragReleasedInEmptySpaceFloatsTheBarAtTheOutline) {
  DragBar& a = NewDragBar(100, 24, KIT_DT_STANDARD);
  DockAt(a, top, 0, 40);
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CPoint pt = ScreenPoint(a, 3, 10);
  Down(pt.x, pt.y);
  CRect rectClient = frame->dockManager.GetClientAreaBounds();
  frame->ClientToScreen(&rectClient);
  MoveTo(rectClient.CenterPoint());
  // Read before the release, since the release ends the drag and with it the outline.
  const CRect rectOutline = a.GetDragFrame().GetDragRect();
  Up(rectClient.CenterPoint().x, rectClient.CenterPoint().y);
  HeadlessRunUntilIdle();
  ASSERT_NE(a.GetParentMiniFrame(), nullptr);
  EXPECT_EQ(ScreenRect(a.GetParentMiniFrame()).TopLeft(), rectOutline.TopLeft());
  EXPECT_FALSE(a.IsCaptured());
  CheckInvariants();
}

TEST_F(BarDragTest, AStandardDragReleasedOverAnotherFrameSideDocksTheBarThere) {
  DragBar& a = NewDragBar(100, 24, KIT_DT_STANDARD);
  DockAt(a, top, 0, 40);
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CPoint pt = ScreenPoint(a, 3, 10);
  Down(pt.x, pt.y);
  CRect rectClient = frame->dockManager.GetClientAreaBounds();
  frame->ClientToScreen(&rectClient);
  const CPoint ptLeft(rectClient.left + 5, rectClient.CenterPoint().y);
  // Goes through the middle first, so the outline has to change from the floating to the docked
  // shape before the release.
  MoveTo(rectClient.CenterPoint());
  MoveTo(ptLeft);
  ASSERT_FALSE(a.GetDragFrame().GetDockedRect().IsRectEmpty());
  Up(ptLeft.x, ptLeft.y);
  EXPECT_EQ(a.GetParentDockBar(), left);
  EXPECT_FALSE(a.IsCaptured());
  EXPECT_FALSE(a.GetDragFrame().IsDrawn());
  ExpectRoundTrip();
}

// The first part floats a new bar for each rectangle and compares the frame's top left corner with
// the corrected one; the second makes the mini frame fail and expects the layout unchanged.
TEST_F(BarDragTest, FloatingOffTheScreenKeeps16PixelsVisibleAndAFailedMiniFrameLeavesTheBarDocked) {
  const CRect rectWork = WorkArea();
  struct Case {
    CRect rect;
    CPoint expectedTopLeft;
  };
  // With a work area starting at 0,0 the first bar, 100 by 24, is expected at -84,-8: its right
  // and bottom edges then stand at 16, which leaves a corner of 16 by 16 visible. Beyond the right
  // and bottom edges the top left corner itself is kept 16 inside. A rectangle fully on the screen
  // is not changed.
  const Case cases[] = {
      {CRect(-500, -500, -400, -476), CPoint(rectWork.left + 16 - 100, rectWork.top + 16 - 24)},
      {CRect(rectWork.right + 300, rectWork.bottom + 300, rectWork.right + 400, rectWork.bottom + 324),
       CPoint(rectWork.right - 16, rectWork.bottom - 16)},
      {CRect(200, 200, 300, 224), CPoint(200, 200)},
  };
  for (const Case& c : cases) {
    DragBar& a = NewDragBar(100, 24);
    DockAt(a, top, 0, 0);
    ASSERT_TRUE(a.FloatControlBar(c.rect, KIT_DM_UNKNOWN, true));
    ASSERT_NE(a.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(ScreenRect(a.GetParentMiniFrame()).TopLeft(), c.expectedTopLeft);
    EXPECT_TRUE(a.GetBarStyle() & CBRS_FLOATING);
  }
  CheckInvariants();

  DragBar& b = NewDragBar(100, 24);
  DockAt(b, top, 0, 200);
  const std::string layout = Layout();
  b.m_pMiniFrameRTC = RUNTIME_CLASS(FailingMiniFrame);
  EXPECT_FALSE(b.FloatControlBar(CRect(200, 200, 300, 224), KIT_DM_UNKNOWN, true));
  // Taken back at once, so that the bar no longer refers to the failing class.
  b.m_pMiniFrameRTC = nullptr;
  EXPECT_EQ(b.GetParentDockBar(), top);
  EXPECT_EQ(Layout(), layout);
  CheckInvariants();
}

namespace {

// Each field holds only the grayed and checked bits of one item, so 0 means an enabled item
// without a check mark.
struct MenuState {
  UINT nFloating = 0, nDocking = 0, nTabbed = 0, nAutoHide = 0, nHide = 0;
};
// The tracker is a plain function without a context argument, so its results and its answer have
// to pass through globals.
MenuState g_menuState;
UINT g_nMenuAnswer = 0;
int g_nMenusShown = 0;

// Takes the place of the popup: instead of waiting for a user it notes the items' states and
// returns the command to carry out, or 0 for none. The commands are negative numbers, cast because
// menu IDs are unsigned; the mask drops other flags of an item.
UINT RecordMenu(HMENU hMenu, int, int, CWnd*) {
  ++g_nMenusShown;
  CMenu* pMenu = CMenu::FromHandle(hMenu);
  g_menuState.nFloating = pMenu->GetMenuState((UINT)-102, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
  g_menuState.nDocking = pMenu->GetMenuState((UINT)-103, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
  g_menuState.nTabbed = pMenu->GetMenuState((UINT)-106, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
  g_menuState.nAutoHide = pMenu->GetMenuState((UINT)-104, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
  g_menuState.nHide = pMenu->GetMenuState((UINT)-105, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
  return g_nMenuAnswer;
}

class AutoHidePane : public DragBar {
 public:
  BOOL IsInAutoHideMode() override { return TRUE; }
};
class TabbedDocumentBar : public DragBar {
 public:
  BOOL CanConvertToTabbedDocument() override { return TRUE; }
  BOOL IsTabbedDocument() override { return TRUE; }
};

}  // namespace

TEST_F(BarDragTest, TheDockingMenuEnablesAndChecksItsItemsByTheBarsState) {
  // Without a context-menu manager there is no menu.
  DragBar& plain = NewDragBar(100, 24);
  DockAt(plain, top, 0, 0);
  EXPECT_FALSE(plain.OnShowControlBarMenu(CPoint(10, 10)));
  CKitControlBar::SetContextMenuTracker(RecordMenu);
  // No command is chosen while the table runs, so showing the menu changes nothing between the
  // cases.
  g_nMenuAnswer = 0;

  const UINT G = MF_GRAYED, C = MF_CHECKED;
  struct Case {
    const char* name;
    DragBar* bar;
    DWORD dwLibraryStyle;
    MenuState expected;
  };
  // Made by hand because NewDragBar only makes plain DragBars; the steps after this repeat what it
  // does.
  bars.push_back(std::make_unique<AutoHidePane>());
  auto& autoHide = static_cast<DragBar&>(*bars.back());
  bars.push_back(std::make_unique<TabbedDocumentBar>());
  auto& tabbed = static_cast<DragBar&>(*bars.back());
  for (DragBar* pBar : {&autoHide, &tabbed}) {
    pBar->fullSize = CSize(100, 24);
    ASSERT_TRUE(pBar->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24),
                               frame, nextID++, KIT_CBRS_FLOAT));
    pBar->EnableDocking(CBRS_ALIGN_ANY);
  }
  // The states come in the order floating, docking, tabbed, auto-hide, hide. In the first row the
  // bar may float (0), is docked (C), and cannot be tabbed, auto-hidden or closed (G); adding the
  // close and auto-hide styles in the third row turns just the last two to 0.
  const Case cases[] = {
      {"plain floatable bar", &plain, KIT_CBRS_FLOAT, {0, C, G, G, G}},
      {"bar that cannot float", &plain, 0, {G, C, G, G, G}},
      {"bar that can be closed and auto-hidden", &plain, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE | KIT_CBRS_AUTOHIDE,
       {0, C, G, 0, 0}},
      {"auto-hide pane", &autoHide, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE | KIT_CBRS_AUTOHIDE, {G, G | C, G, C, G}},
      {"tabbed document", &tabbed, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE, {G, G, C, G, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plain bar serves several rows, so its style is set anew for each one, and once more
    // after the table.
    c.bar->SetLibraryStyle(c.dwLibraryStyle);
    g_menuState = MenuState();
    EXPECT_TRUE(c.bar->OnShowControlBarMenu(CPoint(10, 10)));
    EXPECT_EQ(g_menuState.nFloating, c.expected.nFloating);
    EXPECT_EQ(g_menuState.nDocking, c.expected.nDocking);
    EXPECT_EQ(g_menuState.nTabbed, c.expected.nTabbed);
    EXPECT_EQ(g_menuState.nAutoHide, c.expected.nAutoHide);
    EXPECT_EQ(g_menuState.nHide, c.expected.nHide);
  }
  // These two bars are the last in the vector, so the two pops remove exactly them. Their windows
  // go first, and neither the references nor the table may be used afterwards.
  autoHide.DestroyWindow();
  tabbed.DestroyWindow();
  bars.pop_back();
  bars.pop_back();

  // "&Floating" floats at the recent floating rectangle; "&Docking" docks back where it was.
  plain.SetLibraryStyle(KIT_CBRS_FLOAT);
  const std::string layout = Layout();
  plain.GetRecentDockInfo().m_rectRecentFloatingRect = CRect(250, 260, 350, 284);
  g_nMenuAnswer = (UINT)-102;
  EXPECT_TRUE(plain.OnShowControlBarMenu(CPoint(10, 10)));
  ASSERT_NE(plain.GetParentMiniFrame(), nullptr);
  EXPECT_EQ(ScreenRect(plain.GetParentMiniFrame()).TopLeft(), CPoint(250, 260));
  // Cleared so that the check mark read below can only come from the second menu, shown while the
  // bar floats.
  g_menuState = MenuState();
  g_nMenuAnswer = (UINT)-103;
  EXPECT_TRUE(plain.OnShowControlBarMenu(CPoint(10, 10)));
  EXPECT_EQ(g_menuState.nFloating, (UINT)C);
  EXPECT_EQ(plain.GetParentDockBar(), top);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(frame->dockManager.GetMiniFrames().IsEmpty());
  EXPECT_EQ(Layout(), layout);
  ExpectRoundTrip();
}

// Three small pixel areas are compared before and after: the tab's edge and the body's line must
// change, and the joint between them must not, since tab and body are drawn as one open shape.
TEST_F(BarDragTest, TheTabPlaceOutlinesAPaneWithATabAndLeavesNoTrace) {
  frame->RecalcLayout();
  TestPane pane;
  ASSERT_TRUE(pane.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(40, 60, 240, 180), frame, 0xE991,
                            KIT_CBRS_FLOAT));
  DragBar& a = NewDragBar(100, 24, KIT_DT_STANDARD);
  DockAt(a, top, 0, 40);
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  const std::string before = ScreenBytes("tab-before.png");
  CRect rectPane = ScreenRect(&pane);
  // Whether any pixel of a rectangle differs from what it was.
  auto snapshot = [](CRect r) {
    // Reads row by row, with right and bottom excluded, so two snapshots of the same rectangle can
    // be compared element by element.
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) pixels.push_back(HeadlessScreenPixel(x, y));
    }
    return pixels;
  };
  const int nTab = g_KitGlobalData.textHeightHorz;
  // The tab hangs at the pane's bottom and is as high as a line of text. For a text height of 20
  // the 120 high pane would have its joint 100 below its top.
  const int yJoint = rectPane.bottom - nTab;
  // The tab's left edge, the body's bottom line right of the tab, and the joint inside the tab.
  const CRect rectTabEdge(rectPane.left + 10, yJoint + 4, rectPane.left + 13, yJoint + 8);
  const CRect rectBodyLine(rectPane.left + 80, yJoint - 3, rectPane.left + 90, yJoint);
  // Reaches 3 rows to either side of the joint and lies within the tab's width, so a line drawn
  // across the opening would be caught.
  const CRect rectJoint(rectPane.left + 20, yJoint - 3, rectPane.left + 40, yJoint + 3);
  const auto tabEdge = snapshot(rectTabEdge), bodyLine = snapshot(rectBodyLine), joint = snapshot(rectJoint);

  CKitDragFrameImpl dragFrame;
  dragFrame.Init(&a);
  dragFrame.PlaceTabPreDocking(&pane, TRUE);
  // The pane on its own counts as tab 0, so the new place is number 1.
  EXPECT_EQ(dragFrame.GetInsertedTabID(), 1);
  EXPECT_EQ(dragFrame.GetTargetBar(), &pane);
  EXPECT_TRUE(dragFrame.IsTabFrameDrawn());
  EXPECT_NE(snapshot(rectTabEdge), tabEdge);
  EXPECT_NE(snapshot(rectBodyLine), bodyLine);
  EXPECT_EQ(snapshot(rectJoint), joint);
  // A second request while the place shows changes nothing.
  dragFrame.PlaceTabPreDocking(&pane, TRUE);
  // Were the outline drawn by inverting pixels, a second drawing would erase it; the edge must
  // still differ.
  EXPECT_NE(snapshot(rectTabEdge), tabEdge);

  // However the drag ends, the place leaves the screen as it was.
  dragFrame.EndDrawDragFrame(FALSE);
  EXPECT_EQ(dragFrame.GetInsertedTabID(), -1);
  EXPECT_FALSE(dragFrame.IsTabFrameDrawn());
  EXPECT_TRUE(ScreenBytes("tab-after.png") == before);

  // A bar that is not a docking pane shows no tab place.
  dragFrame.PlaceTabPreDocking(&a, TRUE);
  EXPECT_EQ(dragFrame.GetInsertedTabID(), -1);
  pane.DestroyWindow();
}

// Over a tabbed bar that shows its tab strip the dragged pane's place is a real tab, held by
// the invisible preview pane and labelled with the pane's caption; over one whose single tab is
// hidden it is the tab outline. Either way nothing stays once the place is taken away.
TEST_F(BarDragTest, ATabbedBarShowingItsTabsGetsAPreviewTabOthersTheTabOutline) {
  // Declared before the tabbed bars are made, so the pane objects outlive every bar that takes
  // them as tabs.
  std::vector<std::unique_ptr<PlainPane>> panes;
  auto newPane = [&](const char* title, CWnd* pParent) -> PlainPane& {
    panes.push_back(std::make_unique<PlainPane>());
    PlainPane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), pParent, nextID++,
                              KIT_CBRS_FLOAT));
    pane.SetWindowText(title);
    return pane;
  };
  PlainPane& dragged = newPane("Pane", frame);
  struct Case {
    const char* name;
    int nTabs;
    BOOL bHideSingle;
    BOOL bPreview;
  } cases[] = {{"two tabs", 2, FALSE, TRUE}, {"one tab shown", 1, FALSE, TRUE}, {"one tab hidden", 1, TRUE, FALSE}};
  // The same drag frame serves all cases, so a place not fully taken away in one would show up in
  // the next.
  CKitDragFrameImpl dragFrame;
  dragFrame.Init(&dragged);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* pTabbed = new TabbedBar;  // deletes itself with its window
    ASSERT_TRUE(pTabbed->CreateEx(0, nullptr, "Tabbed", WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                  CRect(300, 100, 500, 400), frame, nextID++, KIT_CBRS_FLOAT));
    // The first tab is called Output and the second Watch, so neither can be mistaken for the
    // preview, which must carry the dragged pane's caption.
    for (int i = 0; i < c.nTabs; ++i) ASSERT_TRUE(pTabbed->AddTab(&newPane(i ? "Watch" : "Output", frame)));
    pTabbed->GetUnderlyingTabWnd()->SetHideSingleTab(c.bHideSingle);
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    HeadlessRunUntilIdle();
    const std::string before = ScreenBytes("preview-before.png");

    dragFrame.PlaceTabPreDocking(pTabbed, TRUE);
    EXPECT_EQ(dragFrame.GetTargetBar(), pTabbed);
    EXPECT_EQ(dragFrame.IsPreviewTabShown(), c.bPreview);
    EXPECT_EQ(dragFrame.IsTabFrameDrawn(), !c.bPreview);
    if (c.bPreview) {
      // The preview is a real tab and counts as one: two tabs become three while it shows.
      ASSERT_EQ(pTabbed->GetTabsNum(), c.nTabs + 1);
      const int nTab = dragFrame.GetInsertedTabID();
      CString strLabel;
      pTabbed->GetUnderlyingTabWnd()->GetTabLabel(nTab, strLabel);
      EXPECT_STREQ((LPCSTR)strLabel, "Pane");
      ASSERT_NE(dragFrame.GetPreviewPane(), nullptr);
      EXPECT_EQ(pTabbed->GetUnderlyingTabWnd()->GetTabWnd(nTab), dragFrame.GetPreviewPane());
      EXPECT_EQ(dragFrame.GetPreviewPane()->GetDlgCtrlID(), (int)CKitDummyDockingControlBar::kPreviewID);
      EXPECT_FALSE(dragFrame.GetPreviewPane()->IsWindowVisible());
    } else {
      EXPECT_EQ(pTabbed->GetTabsNum(), c.nTabs);
    }
    // Ended with TRUE here and with FALSE in the test before; the place has to vanish in both.
    dragFrame.EndDrawDragFrame(TRUE);
    EXPECT_EQ(dragFrame.GetInsertedTabID(), -1);
    EXPECT_FALSE(dragFrame.IsPreviewTabShown());
    EXPECT_EQ(pTabbed->GetTabsNum(), c.nTabs);
    for (int i = 0; i < pTabbed->GetTabsNum(); ++i) {
      EXPECT_NE(pTabbed->FindBarByTabNumber(i), dragFrame.GetPreviewPane()) << i;
    }
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    HeadlessRunUntilIdle();
    EXPECT_TRUE(ScreenBytes("preview-after.png") == before);
    // Also deletes the object, so pTabbed is invalid from here on. The bar must go before the next
    // case puts its own at the same rectangle.
    pTabbed->DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

}  // namespace bardrag_test
