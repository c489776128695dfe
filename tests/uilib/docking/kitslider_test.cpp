/*
 * Exercises the slider that resizes docked panes, both as the default slider of a group at a
 * frame's side and as the divider between two panes of one container manager. The fixture
 * registers a slider and its panes with the frame's dock manager and runs the layout, and the
 * tests then compare window places before and after a drag, a move, a removal or a reload. A
 * slider made with new goes with its window, and removing the last pane can destroy it, so tests
 * keep its window handle where it may already be gone. Panes belong to the fixture and outlive the
 * groups they join, which is why groups are emptied before they are destroyed.
 */
#include "uilib/docking/kitslider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/docking/container_fixture.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasetabbedbar.h"

namespace kitslider_test {

using containertest::ContainerTest;
using containertest::SmallPane;

// A frame with a group of panes docked to its left side: the default slider and its manager.
class SliderTest : public ContainerTest {
 protected:
  // Builds the group from nothing and returns a slider owned by its window. An empty list is
  // allowed and gives a slider whose group has no panes yet.
  CKitSlider* DockLeft(std::vector<SmallPane*> group) {
    auto* pSlider = new CKitSlider(TRUE, frame);
    pSlider->SetBarAlignment(CBRS_ALIGN_LEFT);
    // Only the thickness of 4 from this rectangle lasts when there are panes; the layout moves the
    // slider from x = 200 to the edge of its group.
    EXPECT_TRUE(pSlider->CreateEx(0, CKitSlider::SS_VERT | WS_VISIBLE, CRect(200, 0, 204, 400), frame, 0xE9A0));
    frame->dockManager.AddControlBar(pSlider);
    for (SmallPane* pPane : group) {
      // This minimum is the limit a drag runs into: a pane cannot be made narrower than 40.
      pPane->SetMinSize(CSize(40, 40));
      frame->dockManager.AddControlBar(pPane);
      EXPECT_TRUE(pSlider->AddControlBar(pPane));
      // The pane refers to its slider by window handle, not by pointer.
      pPane->SetDefaultSlider(pSlider->GetSafeHwnd());
    }
    frame->dockManager.AdjustDockingLayout();
    return pSlider;
  }
  // A group of the two panes, one above the other, docked to the frame's left side.
  CKitSlider* DockLeftAbove(SmallPane& top, SmallPane& bottom) {
    // The layout runs here with the upper pane alone. The lower one is inserted afterwards, so
    // callers that need final places run the layout again.
    CKitSlider* pSlider = DockLeft({&top});
    frame->dockManager.AddControlBar(&bottom);
    // A failed insertion is reported as null, which callers must check before using the slider.
    if (!pSlider->InsertControlBar(&bottom, &top, CBRS_ALIGN_BOTTOM)) return nullptr;
    bottom.SetDefaultSlider(pSlider->GetSafeHwnd());
    return pSlider;
  }
  // Presses the slider at its middle, moves the cursor by dx, and ends with the message.
  static void Drag(CKitSlider* pSlider, int dx, UINT nEnd, WPARAM wEnd = 0) {
    CRect rect;
    pSlider->GetClientRect(&rect);
    // The points are relative to the slider. For one 4 wide the middle is x = 2, so dx = 30 sends
    // moves to 17 and then 32.
    const CPoint pt = rect.CenterPoint();
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + dx / 2, pt.y));
    // A target left of the slider is negative, for example 2 - 1000 = -998. It travels as a 16-bit
    // low word and has to be read back with its sign.
    pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + dx, pt.y));
    pSlider->SendMessage(nEnd, wEnd, MAKELPARAM(pt.x + dx, pt.y));
  }
};

TEST_F(SliderTest, TheFramesLayoutPutsTheGroupBesideItsDefaultSliderAndADragMovesBoth) {
  SmallPane& pane = NewPane(0xE9A1, CRect(0, 0, 150, 100));
  CKitSlider* pSlider = DockLeft({&pane});
  const CRect rectPane = Place(pane);
  EXPECT_EQ(rectPane.left, 0);
  EXPECT_EQ(Place(*pSlider).left, rectPane.right);
  EXPECT_EQ(Place(*pSlider).Width(), 4);

  // For a pane 150 wide the drag gives 180, the slider then covers 180 to 184, and the frame's
  // remaining client area starts at 184.
  Drag(pSlider, 30, WM_LBUTTONUP);
  EXPECT_FALSE(pSlider->IsTracking());
  EXPECT_EQ(Place(pane).Width(), rectPane.Width() + 30);
  EXPECT_EQ(Place(*pSlider).left, Place(pane).right);
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds().left, Place(*pSlider).right);
}

TEST_F(SliderTest, ADragReleasedBeyondTheLimitLeavesThePanesAtTheLimit) {
  SmallPane& pane = NewPane(0xE9A2, CRect(0, 0, 150, 100));
  CKitSlider* pSlider = DockLeft({&pane});
  // The distance is far more than the pane has to give, so the result depends on the limit and not
  // on the cursor.
  Drag(pSlider, -1000, WM_LBUTTONUP);
  // The pane keeps its smallest width.
  EXPECT_EQ(Place(pane).Width(), 40);
  EXPECT_EQ(Place(*pSlider).left, 40);
}

TEST_F(SliderTest, ACancelledDragErasesItsOutlineAndMovesNothing) {
  SmallPane& pane = NewPane(0xE9A3, CRect(0, 0, 150, 100));
  CKitSlider* pSlider = DockLeft({&pane});
  // The frame must be shown and fully painted first, since the test compares real screen pixels
  // and a late paint would look like a leftover outline.
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  HeadlessRunUntilIdle();
  CRect rectSlider;
  pSlider->GetWindowRect(&rectSlider);
  // Reads one horizontal line through the slider's middle, from 20 pixels left of it to 60 right.
  // An outline moved by 40 falls inside that span.
  auto row = [&] {
    std::vector<COLORREF> pixels;
    for (int x = rectSlider.left - 20; x < rectSlider.right + 60; ++x)
      pixels.push_back(HeadlessScreenPixel(x, rectSlider.CenterPoint().y));
    return pixels;
  };
  const std::vector<COLORREF> before = row();
  const CRect rectPane = Place(pane);
  struct Case {
    const char* name;
    UINT nEnd;
    WPARAM wEnd;
  };
  // Both endings run on the same slider, so the second also shows that the first left it ready for
  // a new drag.
  for (const Case& c : {Case{"cancel mode", WM_CANCELMODE, 0}, Case{"escape", WM_KEYDOWN, VK_ESCAPE}}) {
    SCOPED_TRACE(c.name);
    CRect rect;
    pSlider->GetClientRect(&rect);
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x + 40, rect.CenterPoint().y));
    EXPECT_NE(row(), before);  // the outline shows
    pSlider->SendMessage(c.nEnd, c.wEnd, 0);
    EXPECT_FALSE(pSlider->IsTracking());
    // A capture left behind would keep sending the mouse to the slider after the drag ended.
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Place(pane), rectPane);
    EXPECT_EQ(row(), before);
  }
}

// The default slider of a group docked at the frame's left side moves the group's edge that
// faces it, the group growing as the slider is dragged away from it and the edge at the frame's
// side staying; in a right-to-left frame as well.
TEST_F(SliderTest, TheDefaultSliderMovesTheEdgeOfTheGroupThatFacesItInBothLayouts) {
  for (BOOL bRTL : {FALSE, TRUE}) {
    SCOPED_TRACE(bRTL ? "right to left" : "left to right");
    // The first argument removes styles and the second adds them. This precedes the creation of
    // the pane and slider because child windows take their mirroring from the parent when they are
    // created.
    frame->ModifyStyleEx(bRTL ? 0 : WS_EX_LAYOUTRTL, bRTL ? WS_EX_LAYOUTRTL : 0);
    SmallPane& pane = NewPane(0xE9A4 + (UINT)bRTL, CRect(0, 0, 150, 100));
    CKitSlider* pSlider = DockLeft({&pane});
    CRect rectPane, rectSlider;
    pane.GetWindowRect(&rectPane);
    pSlider->GetWindowRect(&rectSlider);
    // Screen coordinates are used throughout, and the slider's side is measured instead of
    // assumed, so the same checks serve both layouts.
    const BOOL bSliderRight = rectSlider.left >= rectPane.right;
    ASSERT_EQ(bSliderRight ? rectSlider.left : rectSlider.right, bSliderRight ? rectPane.right : rectPane.left);
    const int dx = bSliderRight ? 30 : -30;  // away from the group
    // With the slider on the right the offset is +30, on the left -30; either way the group must
    // grow by 30.
    pSlider->MoveSlider(CSize(dx, 0));
    CRect rectPaneAfter, rectSliderAfter;
    pane.GetWindowRect(&rectPaneAfter);
    pSlider->GetWindowRect(&rectSliderAfter);
    EXPECT_EQ(rectPaneAfter.Width(), rectPane.Width() + 30);
    EXPECT_EQ(rectSliderAfter.left, rectSlider.left + dx);
    if (bSliderRight)
      EXPECT_EQ(rectPaneAfter.left, rectPane.left) << "the frame side stays";
    else
      EXPECT_EQ(rectPaneAfter.right, rectPane.right) << "the frame side stays";
    const HWND hSlider = pSlider->GetSafeHwnd();
    frame->dockManager.RemoveControlBar(&pane);
    frame->dockManager.RemoveControlBar(pSlider);
    pane.DestroyWindow();
    // Removing the pane may already have ended the slider, so the handle is tested and the pointer
    // is left alone.
    if (::IsWindow(hSlider)) ::DestroyWindow(hSlider);
    HeadlessRunUntilIdle();
  }
  frame->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

// A floating pane dragged near the edge of a docked pane, away from the frame's sides, is shown
// the place beside that pane in its group, and dropped there it docks there.
TEST_F(SliderTest, AFloatingPaneDroppedNearADockedPanesEdgeDocksBesideIt) {
  SmallPane& top = NewPane(0xE9C0, CRect(0, 0, 300, 200));
  SmallPane& bottom = NewPane(0xE9C1, CRect(0, 0, 300, 200));
  for (SmallPane* pPane : {&top, &bottom}) pPane->EnableDocking(CBRS_ALIGN_ANY);
  CKitSlider* pSlider = DockLeftAbove(top, bottom);
  ASSERT_NE(pSlider, nullptr);
  frame->dockManager.AdjustDockingLayout();
  SmallPane& dragged = NewPane(0xE9C2, CRect(0, 0, 120, 100));
  // The style has to be set before floating, because floating creates the frame that will hold the
  // pane.
  dragged.SetBarStyle(dragged.GetBarStyle() | CBRS_FLOAT_MULTI);
  dragged.EnableDocking(CBRS_ALIGN_ANY);
  dragged.FloatControlBar(CRect(500, 300, 650, 420), KIT_DM_SHOW, true);
  CKitMiniFrameWnd* pFloat = dragged.GetParentMiniFrame(TRUE);
  ASSERT_NE(pFloat, nullptr);
  // The floating frame is expected to be gone after the drop, so only its handle can be examined
  // then.
  const HWND hFloat = pFloat->GetSafeHwnd();
  HeadlessRunUntilIdle();
  CRect rectTop;
  top.GetWindowRect(&rectTop);
  // Three pixels above the lower edge and halfway across, the cursor is close to the border
  // between the two panes and far from the pane's left and right edges.
  const CPoint end(rectTop.CenterPoint().x, rectTop.bottom - 3);

  CRect rect;
  BOOL bTab = TRUE;
  CKitControlBar* pTarget = nullptr;
  // The place is first asked for directly, without a drag. The tab flag starts as TRUE so that
  // FALSE must come from the call.
  frame->dockManager.CalcExpectedDockedRect(pFloat, end, rect, bTab, &pTarget);
  EXPECT_FALSE(bTab);
  EXPECT_EQ(pTarget, &top);
  CRect rectCommon;
  EXPECT_TRUE(rectCommon.IntersectRect(&rect, &rectTop)) << "the place lies on the docked pane";

  // Dragged by its caption until the cursor rests there, and dropped.
  CRect rectFloat;
  pFloat->GetWindowRect(&rectFloat);
  const CPoint start(rectFloat.left + 30, rectFloat.top + pFloat->GetCaptionHeight() / 2 + 3);
  HeadlessMouseMove(start.x, start.y);
  HeadlessMouseDown(start.x, start.y);
  HeadlessRunUntilIdle();
  for (int i = 1; i <= 10; ++i) {
    // Multiplying before dividing makes the last step land exactly on the end point: a distance of
    // 255 gives 25 at step 1 and 255 at step 10, where dividing first would stop at 250.
    HeadlessMouseMove(start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10);
    HeadlessRunUntilIdle();
  }
  HeadlessMouseUp(end.x, end.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hFloat)) << "its frame went";
  EXPECT_EQ(dragged.GetParent(), frame);
  // The pane has joined the existing group and did not get a slider of its own.
  EXPECT_EQ(dragged.GetDefaultSlider(), pSlider);
  EXPECT_LE(Place(top).bottom, Place(dragged).top) << "below the pane it was dropped on";
  EXPECT_LE(Place(dragged).bottom, Place(bottom).top) << "above the other pane of the group";
}

TEST_F(ContainerTest, AVerticalSliderInARightToLeftParentMovesThePanesTheOtherWay) {
  for (BOOL bRTL : {FALSE, TRUE}) {
    SCOPED_TRACE(bRTL ? "right to left" : "left to right");
    CWnd host;
    ASSERT_TRUE(host.CreateEx(bRTL ? WS_EX_LAYOUTRTL : 0, nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                              CRect(0, 0, 400, 300), frame, 0x77));
    CKitBarContainerManager local;
    local.Create(&host);
    // The ids advance by two for each pass, 0xE9B0 and 0xE9B1, then 0xE9B2 and 0xE9B3, so no two
    // panes share one.
    SmallPane& left = NewPane(0xE9B0 + (UINT)bRTL * 2);
    SmallPane& right = NewPane(0xE9B1 + (UINT)bRTL * 2);
    ASSERT_TRUE(local.AddControlBar(&left));
    ASSERT_TRUE(local.InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
    local.ResizeBarContainers(CRect(0, 0, 400, 300));
    // The divider belongs to the tree node that was split when the second pane was inserted beside
    // the first.
    CKitSlider* pSlider = local.GetRootContainer()->m_pSlider;
    ASSERT_NE(pSlider, nullptr);
    // The pane before the slider in client coordinates (the right-hand one in a mirrored window).
    SmallPane& first = Place(left).right == Place(*pSlider).left ? left : right;
    const int nBorder = Place(*pSlider).left;
    pSlider->MoveSlider(CSize(30, 0));
    // The offset is meant as seen on the screen. In a mirrored parent client x grows to the left,
    // so 30 to the right on the screen is 30 less in client coordinates.
    EXPECT_EQ(Place(*pSlider).left, nBorder + (bRTL ? -30 : 30));
    EXPECT_EQ(Place(first).right, Place(*pSlider).left);
    local.RemoveAll();
    host.DestroyWindow();
  }
}

TEST_F(SliderTest, RemovingTheLastPaneDestroysTheDefaultSliderUnlessThePaneKeepsItAsItsRecentOne) {
  for (BOOL bKeep : {FALSE, TRUE}) {
    SCOPED_TRACE(bKeep ? "kept" : "not kept");
    SmallPane& pane = NewPane(0xE9C0 + (UINT)bKeep, CRect(0, 0, 150, 100));
    CKitSlider* pSlider = DockLeft({&pane});
    const HWND hSlider = pSlider->GetSafeHwnd();
    // This handle in the pane's record is the only difference between the passes, and it decides
    // whether the slider survives its last pane.
    pane.GetRecentDockInfo().m_hRecentDefaultSlider = bKeep ? hSlider : nullptr;
    pSlider->RemoveControlBar(&pane);
    EXPECT_EQ(::IsWindow(hSlider) != FALSE, bKeep != FALSE);
    if (bKeep) {
      // A kept slider has nothing to resize, so it stays as a hidden window until the test
      // unregisters and destroys it.
      EXPECT_FALSE(::IsWindowVisible(hSlider));
      frame->dockManager.RemoveControlBar(pSlider);
      pSlider->DestroyWindow();
    }
    // Without the recorded handle the slider object is already gone; the list search only compares
    // the address and does not follow it.
    EXPECT_EQ(frame->dockManager.GetBarList().Find(pSlider), nullptr);
  }
}

TEST_F(SliderTest, ADefaultSliderComesBackFromItsRecordWithItsGroup) {
  SmallPane& top = NewPane(0xE9D0, CRect(0, 0, 150, 100));
  SmallPane& bottom = NewPane(0xE9D1, CRect(0, 0, 150, 100));
  CKitSlider* pSlider = DockLeftAbove(top, bottom);
  ASSERT_NE(pSlider, nullptr);
  frame->dockManager.AdjustDockingLayout();
  const CRect rectSlider = Place(*pSlider);
  std::vector<BYTE> bytes = Record(*pSlider);
  const UINT nLength = (UINT)bytes.size();

  auto* pLoaded = new CKitSlider(TRUE, frame);
  {
    CMemFile in(bytes.data(), nLength);
    CArchive ar(&in, CArchive::load);
    pLoaded->Serialize(ar);
    // The whole record must be consumed, or whatever follows it in an archive would be read from
    // the wrong position.
    EXPECT_EQ(in.GetPosition(), in.GetLength());
  }
  EXPECT_TRUE(pLoaded->IsDefault());
  EXPECT_EQ(pLoaded->GetDlgCtrlID(), 0xE9A0);
  EXPECT_EQ(Place(*pLoaded), rectSlider);
  ASSERT_NE(pLoaded->GetContainerManager(), nullptr);
  EXPECT_EQ(pLoaded->GetContainerManager()->GetBarCount(), 2);
  // The loaded group holds the very pane objects of the original group, not new ones.
  EXPECT_EQ(pLoaded->GetFirstBar(), &top);
  // The shared panes are let go before the loaded slider is destroyed, since the fixture still
  // owns them.
  pLoaded->GetContainerManager()->RemoveAll();
  pLoaded->DestroyWindow();

  // Read where an inner slider is expected, the group's record is refused before any window.
  auto* pInner = new CKitSlider(FALSE, frame);
  {
    CMemFile in(bytes.data(), nLength);
    CArchive ar(&in, CArchive::load);
    try {
      pInner->Serialize(ar);
      ADD_FAILURE() << "a group's record was read as an inner slider";
    } catch (CArchiveException* e) {
      EXPECT_EQ(e->m_cause, CArchiveException::badClass);
      e->Delete();
    }
  }
  EXPECT_EQ(pInner->GetSafeHwnd(), nullptr);
  // The refused slider never got a window, so it cannot go along with one and is destroyed through
  // this call instead.
  CKitSlider::Destroy(pInner);

  // A record cut inside the rectangle ends early; nothing is left behind.
  const size_t nCut = 8 + 8 + 8;  // base record, id and step, then half the rectangle
  auto* pCut = new CKitSlider(FALSE, frame);
  CMemFile in(bytes.data(), (UINT)nCut);
  CArchive ar(&in, CArchive::load);
  try {
    pCut->Serialize(ar);
    ADD_FAILURE() << "a cut record was read";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    e->Delete();
  }
  EXPECT_EQ(pCut->GetSafeHwnd(), nullptr);
  CKitSlider::Destroy(pCut);
}

TEST_F(SliderTest, TheNodeAndPanesARecentPlaceNamesAreForgottenWhenTheyGo) {
  SmallPane& top = NewPane(0xE9E0, CRect(0, 0, 150, 100));
  SmallPane& bottom = NewPane(0xE9E1, CRect(0, 0, 150, 100));
  CKitSlider* pSlider = DockLeftAbove(top, bottom);
  ASSERT_NE(pSlider, nullptr);
  pSlider->StoreRecentDockInfo(&top);
  CKitRecentDockInfo& info = top.GetRecentDockInfo();
  // With only two panes there is a single split, so the node remembered for the docked state is
  // the root itself.
  ASSERT_EQ(info.GetRecentContainer(TRUE), pSlider->GetContainerManager()->GetRootContainer());
  // Leaving the group, the pane records the panes it was listed with.
  ASSERT_TRUE(pSlider->GetContainerManager()->RemoveControlBar(&top));
  frame->dockManager.RemoveControlBar(&top);
  ASSERT_NE(info.GetRecentListOfBars(TRUE).Find(&bottom), nullptr);
  // The other pane goes: the list forgets it.
  const int nListed = info.GetRecentListOfBars(TRUE).GetCount();
  // The address is saved for comparison only, because the pane is deleted before the list is
  // searched for it.
  CObject* pGoing = &bottom;
  frame->dockManager.RemoveControlBar(&bottom);
  bottom.DestroyWindow();
  // Index 1 is the second pane created, the lower one; its reference is dead after this.
  panes[1].reset();
  EXPECT_EQ(info.GetRecentListOfBars(TRUE).Find(pGoing), nullptr);
  EXPECT_EQ(info.GetRecentListOfBars(TRUE).GetCount(), nListed - 1);
  // The group goes with its slider, its manager and its tree: the node is forgotten.
  frame->dockManager.RemoveControlBar(pSlider);
  // The remembered node is deleted along with the slider's tree, so the record has to drop its
  // pointer rather than keep a stale one.
  pSlider->DestroyWindow();
  EXPECT_EQ(info.GetRecentContainer(TRUE), nullptr);
  EXPECT_EQ(info.GetRecentTabContainer(TRUE), nullptr);
}

TEST_F(SliderTest, AnEmptyGroupTakesOverTheShownPartOfAnotherManagersTree) {
  for (BOOL bCopy : {FALSE, TRUE}) {
    SCOPED_TRACE(bCopy ? "before the first bar that can be attached" : "at the end of the dock manager's bars");
    SmallPane& first = NewPane(0xE9F0 + 3 * (UINT)bCopy, CRect(0, 0, 150, 200), TRUE);
    SmallPane& second = NewPane(0xE9F1 + 3 * (UINT)bCopy, CRect(0, 0, 150, 200), TRUE);
    SmallPane& hidden = NewPane(0xE9F2 + 3 * (UINT)bCopy, CRect(0, 0, 150, 200), TRUE);
    CKitBarContainerManager other;
    other.Create(frame, &frame->dockManager);
    ASSERT_TRUE(other.AddControlBar(&first));
    ASSERT_TRUE(other.InsertControlBar(&second, &first, CBRS_ALIGN_RIGHT));
    // The tree is now the first pane on the left and, on the right, the second above the third.
    // Hiding the third leaves the first two as the shown part.
    ASSERT_TRUE(other.InsertControlBar(&hidden, &second, CBRS_ALIGN_BOTTOM));
    other.ShowControlBar(&hidden, FALSE);
    // Captions are switched off here so that the later check for a caption height above 0 shows
    // that the takeover brings them back.
    other.ShowCaptions(FALSE);
    CKitSlider* pSlider = DockLeft({});
    const HWND hSlider = pSlider->GetSafeHwnd();
    const CObList& bars = frame->dockManager.GetBarList();

    ASSERT_TRUE(pSlider->TakeOverContainer(other, bCopy));
    CKitBarContainerManager* pGroup = pSlider->GetContainerManager();
    EXPECT_EQ(pGroup->GetBarCount(), 2);
    EXPECT_EQ(pGroup->GetFirstBar(), &first);
    EXPECT_TRUE(other.HasBar(&hidden));
    EXPECT_EQ(other.GetBarCount(), 1);
    // The panes join the dock manager's bars at their end, or before the first bar that can be
    // attached: the group's slider, now that its group has panes.
    auto index = [&bars](CObject* pBar) {
      int i = 0;
      for (POSITION pos = bars.GetHeadPosition(); pos != nullptr; ++i)
        if (bars.GetNext(pos) == pBar) return i;
      return -1;
    };
    ASSERT_TRUE(pSlider->CanBeAttached());
    for (SmallPane* pPane : {&first, &second}) {
      ASSERT_NE(index(pPane), -1);
      // With only the slider listed beforehand, appending puts it at 0 and the panes at 1 and 2,
      // while inserting before it puts the panes at 0 and 1 and the slider at 2.
      EXPECT_EQ(index(pPane) < index(pSlider), bCopy != FALSE);
    }
    for (SmallPane* pPane : {&first, &second}) {
      EXPECT_EQ(pPane->GetDefaultSlider(), pSlider);
      EXPECT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
      EXPECT_GT(pPane->GetCaptionHeight(), 0);
    }
    EXPECT_EQ(hidden.GetDefaultSlider(), nullptr);
    EXPECT_EQ(bars.Find(&hidden), nullptr);
    // The frame's layout puts the two panes side by side beside the slider.
    frame->dockManager.AdjustDockingLayout();
    EXPECT_TRUE(pSlider->IsWindowVisible());
    EXPECT_EQ(Place(first).left, 0);
    // The gap between the two panes is the inner slider that came over with their split.
    EXPECT_EQ(Place(second).left, Place(first).right + CKitSlider::kDefaultThickness);
    EXPECT_EQ(Place(*pSlider).left, Place(second).right);
    // A group that has panes takes nothing over.
    EXPECT_FALSE(pSlider->TakeOverContainer(other, bCopy));
    EXPECT_TRUE(other.HasBar(&hidden));
    for (SmallPane* pPane : {&first, &second}) {
      pSlider->RemoveControlBar(pPane);
      frame->dockManager.RemoveControlBar(pPane);
      pPane->DestroyWindow();
    }
    // Taking out the second pane empties the group, which can destroy the slider, so the handle is
    // checked before the pointer is used.
    if (::IsWindow(hSlider)) {
      frame->dockManager.RemoveControlBar(pSlider);
      pSlider->DestroyWindow();
    }
    other.RemoveAll();
  }
}

TEST_F(SliderTest, ATabbedPaneReadBackIsFoundByTheIdOfATabItHad) {
  SmallPane& one = NewPane(0xE9F6, CRect(0, 0, 150, 100));
  SmallPane& two = NewPane(0xE9F7, CRect(0, 0, 150, 100));
  CKitSlider* pSlider = DockLeft({&one});
  // The tabbed bar takes the place of the first pane in the group, and both panes become its tabs.
  CKitBaseTabbedBar* pTabbed = pSlider->GetContainerManager()->AttachAsTab(&two, &one);
  ASSERT_NE(pTabbed, nullptr);
  EXPECT_EQ(pSlider->FindTabbedBar(0xE9F7), nullptr) << "only a group read back knows its tabs' ids";
  std::vector<BYTE> bytes = Record(*pSlider);
  auto* pLoaded = new CKitSlider(TRUE, frame);
  Read(*pLoaded, bytes);
  auto* pLoadedTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pLoaded->GetFirstBar());
  ASSERT_NE(pLoadedTabbed, nullptr);
  // Either tab's id leads to the same tabbed bar, while an id that was not among its tabs finds
  // nothing.
  EXPECT_EQ(pLoaded->FindTabbedBar(0xE9F6), pLoadedTabbed);
  EXPECT_EQ(pLoaded->FindTabbedBar(0xE9F7), pLoadedTabbed);
  EXPECT_EQ(pLoaded->FindTabbedBar(0xE9F8), nullptr);
  // A slider that has read no group must answer null as well.
  EXPECT_EQ(CKitSlider().FindTabbedBar(0xE9F6), nullptr);
  pLoaded->GetContainerManager()->RemoveAll();
  pLoaded->DestroyWindow();
  // The tabbed bar was taken out of the group before the slider went, so its window is destroyed
  // separately.
  pLoadedTabbed->DestroyWindow();
}

}  // namespace kitslider_test
