// The container manager: a pane inserted beside another splits it with a slider of the default
// width, slider ids come from one counter, the pane under a point with and without a
// sensitivity, the drag limits of a slider, and a tree with its sliders and panes written and
// read back, the room left uncovered, the whole tree stretched on one side, the panes'
// captions, and another manager's tree merged whole or by its shown part.
#include <cstring>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/support/seedcorpus.h"
#include "tests/uilib/docking/container_fixture.h"

namespace kitbarcontainermanager_test {

using namespace containertest;

// Only the size along the split counts, and it is capped at half the target. At the bottom, 300 is
// cut to 100 of 200, so the pane starts at 120; at the top, 60 fits and is kept. The slider's 4
// pixels come out of the target: 116 to 120 at the bottom, leaving the target 96 high.
TEST_F(ContainerTest, APaneInsertedBesideAnotherTakesHalfItAtMostWithASliderBetween) {
  struct Case {
    DWORD dwSide;
    // The size across the split has no effect: the new pane takes the target's full width or
    // height there, as the expected rectangles show.
    CRect rectNew;  // the new pane's window before
    CRect rectExpectedNew;
    CRect rectExpectedSlider;
    CRect rectExpectedTarget;
  };
  // The target: 300 wide and 200 high at (10, 20).
  const Case cases[] = {
      {CBRS_ALIGN_BOTTOM, CRect(0, 0, 50, 300), CRect(10, 120, 310, 220), CRect(10, 116, 310, 120),
       CRect(10, 20, 310, 116)},
      {CBRS_ALIGN_TOP, CRect(0, 0, 50, 60), CRect(10, 20, 310, 80), CRect(10, 80, 310, 84), CRect(10, 84, 310, 220)},
      {CBRS_ALIGN_LEFT, CRect(0, 0, 80, 60), CRect(10, 20, 90, 220), CRect(90, 20, 94, 220), CRect(94, 20, 310, 220)},
      {CBRS_ALIGN_RIGHT, CRect(0, 0, 500, 60), CRect(160, 20, 310, 220), CRect(156, 20, 160, 220),
       CRect(10, 20, 156, 220)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.dwSide);
    manager->RemoveAll();
    SmallPane& target = NewPane(0xE980, CRect(10, 20, 310, 220));
    SmallPane& pane = NewPane(0xE981, c.rectNew);
    ASSERT_TRUE(manager->AddControlBar(&target));
    ASSERT_TRUE(manager->InsertControlBar(&pane, &target, c.dwSide));
    EXPECT_EQ(Place(pane), c.rectExpectedNew);
    EXPECT_EQ(Place(target), c.rectExpectedTarget);
    CKitSlider* pSlider = manager->GetRootContainer()->m_pSlider;
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(Place(*pSlider), c.rectExpectedSlider);
    // Left and top put the new pane first in the node, right and bottom put the target first. The
    // order decides which pane a layout places before the slider.
    const BOOL bNewFirst = c.dwSide == CBRS_ALIGN_LEFT || c.dwSide == CBRS_ALIGN_TOP;
    EXPECT_EQ(manager->GetRootContainer()->m_pBarLeftTop, bNewFirst ? &pane : &target);
  }
  EXPECT_FALSE(manager->InsertControlBar(&NewPane(0xE982), panes.front().get(), 0));
}

TEST_F(ContainerTest, SliderIdsComeFromOneCounterAndAnIdInUseIsReplaced) {
  // The counter is static and shared by all managers, so its value is kept here and put back at
  // the end. Setting it to 1 makes the ids below predictable.
  const int nSaved = CKitBarContainerManager::GetNextSliderID();
  CKitBarContainerManager::SetNextSliderID(1);
  SmallPane& one = NewPane(0xE983);
  SmallPane& two = NewPane(0xE984);
  ASSERT_TRUE(manager->AddControlBar(&one));
  ASSERT_TRUE(manager->InsertControlBar(&two, &one, CBRS_ALIGN_RIGHT));
  EXPECT_EQ(manager->GetRootContainer()->m_pSlider->GetDlgCtrlID(), 1);
  EXPECT_EQ(CKitBarContainerManager::GetNextSliderID(), 2);

  // Starting from 2: a request for 10 is free and is taken, moving the counter to 11. With -1
  // there is no wish, so 11 is given. Id 1 belongs to the tree's slider, so the counter's 12
  // replaces it. 5 is free and below the counter, so it is taken and the counter stays at 13.
  struct Case {
    int nRequested;
    int nGiven;
    int nCounterAfter;
  };
  // Above the counter: taken, the counter moves past it; the tree's slider's id: the counter's.
  for (const Case& c : {Case{10, 10, 11}, Case{-1, 11, 12}, Case{1, 12, 13}, Case{5, 5, 13}}) {
    SCOPED_TRACE(c.nRequested);
    CKitSlider* slider = manager->CreateSlider(CRect(0, 0, 4, 50), CKitSlider::SS_VERT, c.nRequested);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetDlgCtrlID(), c.nGiven);
    EXPECT_EQ(CKitBarContainerManager::GetNextSliderID(), c.nCounterAfter);
    slider->DestroyWindow();
  }
  CKitBarContainerManager::SetNextSliderID(nSaved);
}

// Without a sensitivity, a point anywhere inside the pane finds it. With one and bExact, only a
// band inside the edges counts: 3 pixels in is found, the centre is not. With one but not exact,
// the whole pane counts, and so does a margin around it: 5 pixels outside is within the 10.
TEST_F(ContainerTest, ThePaneUnderAPointIsFoundAtOnceWithoutSensitivityAndNearItsEdgesWithOne) {
  SmallPane& left = NewPane(0xE985, CRect(0, 0, 200, 200));
  SmallPane& right = NewPane(0xE986, CRect(0, 0, 200, 200));
  ASSERT_TRUE(manager->AddControlBar(&left));
  ASSERT_TRUE(manager->InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
  manager->ResizeBarContainers(CRect(0, 0, 400, 200));
  // The points are in screen coordinates, so the pane's window rectangle is used and not its place
  // in the frame.
  CRect rectLeft;
  left.GetWindowRect(&rectLeft);
  struct Case {
    CPoint point;
    int nSensitivity;
    BOOL bExact;
    CKitDockingControlBar* pExpected;
  };
  const CPoint centre = rectLeft.CenterPoint(), nearEdge(rectLeft.left + 3, rectLeft.CenterPoint().y),
               outside(rectLeft.left - 5, rectLeft.CenterPoint().y);
  for (const Case& c : {Case{centre, 0, TRUE, &left}, Case{nearEdge, 10, TRUE, &left}, Case{centre, 10, TRUE, nullptr},
                        Case{centre, 10, FALSE, &left}, Case{outside, 10, TRUE, nullptr},
                        Case{outside, 10, FALSE, &left}, Case{outside, 0, FALSE, nullptr}}) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " sensitivity " << c.nSensitivity);
    // Both flags start as TRUE, so the checks below prove that the call writes them, also when it
    // finds no pane.
    BOOL bTabArea = TRUE, bCaption = TRUE;
    EXPECT_EQ(manager->ControlBarFromPoint(c.point, c.nSensitivity, c.bExact, bTabArea, bCaption), c.pExpected);
    EXPECT_FALSE(bTabArea);
    EXPECT_FALSE(bCaption);
  }
}

TEST_F(ContainerTest, ASliderIsDraggedNoFurtherThanItsPartsSmallestSizesAllow) {
  SmallPane& left = NewPane(0xE987);
  SmallPane& right = NewPane(0xE988);
  left.SetMinSize(CSize(50, 10));
  right.SetMinSize(CSize(60, 10));
  ASSERT_TRUE(manager->AddControlBar(&left));
  ASSERT_TRUE(manager->InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
  manager->ResizeBarContainers(CRect(0, 0, 400, 200));
  CKitSlider* pSlider = manager->GetRootContainer()->m_pSlider;
  const CRect rectSlider = Place(*pSlider);
  int nMin = 0, nMax = 0, nStep = 0;
  manager->GetMinMaxOffsets(pSlider, nMin, nMax, nStep);
  // Offsets are counted from where the slider stands. With the slider at 200 to 204, the least
  // would be 50 - 200 = -150, and the greatest 400 - 60 - 204 - 1 = 135.
  EXPECT_EQ(nMin, 50 - rectSlider.left);
  EXPECT_EQ(nMax, 400 - 60 - rectSlider.right - 1);
  EXPECT_EQ(nStep, left.GetResizeStep());

  // Dragged past its limit, the slider stops there.
  EXPECT_EQ(manager->GetRootContainer()->OnMoveSlider(-1000), 50 - rectSlider.left);
  EXPECT_EQ(Place(left).Width(), 50);
  // The right pane starts after the left pane's 50 pixels and the slider's 4, and its far edge
  // does not move.
  EXPECT_EQ(Place(right).left, 54);
  EXPECT_EQ(Place(right).right, 400);

  // A slider that is in no node gets an empty range and no step. The variables still hold the
  // values of the first call, so the manager must overwrite them.
  CKitSlider stray;
  manager->GetMinMaxOffsets(&stray, nMin, nMax, nStep);
  EXPECT_EQ(nMin, 0);
  EXPECT_EQ(nMax, 0);
  EXPECT_EQ(nStep, -1);
}

TEST_F(ContainerTest, ATreeReadBackHasItsNodesSlidersAndPanesWhereTheyWere) {
  // The ids of the panes of the docking layout fuzz harness, which takes the record as a seed.
  for (UINT nID = 0xE950; nID <= 0xE953; ++nID) frame->dockManager.AddControlBar(&NewPane(nID));
  // The index follows the order in which the panes were created, so pane(0) has the id 0xE950.
  auto pane = [&](int i) { return static_cast<CKitDockingControlBar*>(panes[i].get()); };
  ASSERT_TRUE(manager->AddControlBar(pane(0)));
  ASSERT_TRUE(manager->InsertControlBar(pane(1), pane(0), CBRS_ALIGN_RIGHT));
  ASSERT_TRUE(manager->InsertControlBar(pane(2), pane(1), CBRS_ALIGN_BOTTOM));
  // The finished tree has a split on both sides of the root: pane 3 over pane 0 on the left, pane
  // 1 over pane 2 on the right. The record therefore holds nested nodes on either side.
  ASSERT_TRUE(manager->InsertControlBar(pane(3), pane(0), CBRS_ALIGN_TOP));
  const CRect rect(0, 0, 500, 400);
  // The layout comes before the record is made, because the places compared after loading are the
  // ones the record has to carry.
  manager->ResizeBarContainers(rect);
  std::vector<CRect> places;
  for (int i = 0; i < 4; ++i) places.push_back(Place(*pane(i)));
  std::vector<BYTE> bytes = Record(*manager);
  const UINT nLength = (UINT)bytes.size();
  std::vector<BYTE> seed{3};
  seed.insert(seed.end(), bytes.begin(), bytes.end());
  testsupport::KeepFuzzSeed("fuzz_dock_state_seeds", "container_tree", seed);
  // The pane count after the tree says four entries.
  EXPECT_EQ(*reinterpret_cast<const int*>(&bytes[bytes.size() - 20]), 4);

  // The panes are elsewhere when the tree comes back into a new manager.
  const int nNodes = manager->GetRootContainer()->CountNodes();
  manager->RemoveAll();
  // With every pane shrunk to the same small square, the right places later can come only from the
  // record and the layout, not from windows that never moved.
  for (int i = 0; i < 4; ++i) Put(*pane(i), CRect(0, 0, 30, 30));
  CKitBarContainerManager loaded;
  // The new manager gets the same dock manager in which the four panes were registered at the
  // start, so the panes named in the record can be found again.
  loaded.Create(frame, &frame->dockManager);
  CMemFile in(bytes.data(), nLength);
  {
    // The archive is closed with its scope, before the file position is compared. A position at
    // the very end shows that the reader took exactly what the writer wrote.
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
  }
  EXPECT_EQ(in.GetPosition(), in.GetLength());
  EXPECT_EQ(loaded.GetRootContainer()->CountNodes(), nNodes);
  ASSERT_EQ(loaded.GetBarCount(), 4);
  loaded.ResizeBarContainers(rect);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Place(*pane(i)), places[i]) << "pane " << i;
  BOOL bFirst = FALSE;
  // Pane 2 was inserted below pane 1, so their node must have pane 1 first, and the lookup must
  // report pane 2 as the second part.
  EXPECT_EQ(loaded.FindContainer(pane(2), bFirst)->m_pBarLeftTop, pane(1));
  EXPECT_FALSE(bFirst);
  loaded.RemoveAll();
}

TEST_F(ContainerTest, ASliderRecordWithAPlaceNoWindowCanHaveStillGivesATreeToLayOut) {
  for (UINT nID = 0xE950; nID <= 0xE951; ++nID) frame->dockManager.AddControlBar(&NewPane(nID));
  ASSERT_TRUE(manager->AddControlBar(panes[0].get()));
  ASSERT_TRUE(manager->InsertControlBar(panes[1].get(), panes[0].get(), CBRS_ALIGN_RIGHT));
  manager->ResizeBarContainers(CRect(0, 0, 300, 200));
  const CRect rectSlider = Place(*manager->GetRootContainer()->m_pSlider);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    manager->Serialize(ar);
    // Closing the archive flushes its buffer; the length read below would otherwise miss the bytes
    // still held there.
    ar.Close();
  }
  const UINT nLength = (UINT)file.GetLength();
  std::vector<BYTE> bytes(nLength);
  file.SeekToBegin();
  file.Read(bytes.data(), nLength);
  // The slider's rectangle in its record, pushed far beyond any screen.
  const int place[4] = {rectSlider.left, rectSlider.top, rectSlider.right, rectSlider.bottom};
  size_t nAt = 0;
  // The search goes byte by byte, as the rectangle need not be aligned in the record. Offset 0
  // doubles as not found, which the check after the loop relies on.
  for (size_t i = 0; i + sizeof(place) <= bytes.size() && nAt == 0; ++i)
    if (std::memcmp(&bytes[i], place, sizeof(place)) == 0) nAt = i;
  ASSERT_NE(nAt, 0u);
  // The rectangle is still in order, left before right and top before bottom, but close to the
  // largest int: adding 8 to the bottom edge already overflows. Only these 16 bytes are replaced,
  // so the rest of the record reads as before.
  const int far[4] = {0x6F43A2CD, 0x74690143, 0x7FFFFFF0, 0x7FFFFFF8};
  std::memcpy(&bytes[nAt], far, sizeof(far));
  manager->RemoveAll();

  CKitBarContainerManager loaded;
  loaded.Create(frame, &frame->dockManager);
  CMemFile in(bytes.data(), nLength);
  {
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
  }
  loaded.ResizeBarContainers(CRect(0, 0, 300, 200));
  // Only the outer edges and the order of the panes are checked. Where the split falls is left
  // open, since the record no longer gives a usable place for the slider.
  EXPECT_EQ(Place(*panes[0]).left, 0);
  EXPECT_EQ(Place(*panes[1]).right, 300);
  EXPECT_LE(Place(*panes[0]).right, Place(*panes[1]).left);
  loaded.RemoveAll();
}

TEST_F(ContainerTest, TheRoomNoPaneOrSliderCoversIsWhatAPaneNotSizedYetCountsWith) {
  SmallPane& left = NewPane(0xE9B0, CRect(0, 0, 200, 200));
  SmallPane& right = NewPane(0xE9B1, CRect(0, 0, 200, 200));
  // The smallest height equals the full 200 of the layout, so the room counted for the pane later
  // spans the whole height.
  right.SetMinSize(CSize(60, 200));
  ASSERT_TRUE(manager->AddControlBar(&left));
  ASSERT_TRUE(manager->InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
  manager->ResizeBarContainers(CRect(0, 0, 400, 200));
  EXPECT_TRUE(manager->GetUncoveredRect().IsRectEmpty());
  // The right pane not sized yet: the group counts it with its smallest size at its corner,
  // which no window covers.
  Put(right, CRect(300, 0, 300, 200));
  // The pane has no width at 300, so it counts with its smallest 60 and the group reaches 360. The
  // left pane and the slider cover the part before that, which leaves the slider's right edge to
  // 360.
  CRect rectExpected(Place(*manager->GetRootContainer()->m_pSlider).right, 0, 360, 200);
  // The places are relative to the frame, while the manager answers in screen coordinates.
  frame->ClientToScreen(&rectExpected);
  EXPECT_EQ(manager->GetUncoveredRect(), rectExpected);
  EXPECT_TRUE(CKitBarContainerManager().GetUncoveredRect().IsRectEmpty());
}

TEST_F(ContainerTest, TheWholeTreeStretchesOnItsFarSideAlongTheAxisOfItsKind) {
  struct Case {
    int nKind;
    BOOL bForward;
    int nOffset;
    CSize sizeLeftGrows, sizeRightGrows;  // how much each pane's width and height grow
  };
  // Kinds 1 and 2 stretch the width: only the right pane changes, by +50 or -30, since it alone
  // touches the far side. Kinds 3 and 4 stretch the height: both panes reach the bottom edge, so
  // both change, by +40 or -20.
  for (const Case& c : {Case{1, TRUE, 50, {0, 0}, {50, 0}}, Case{2, FALSE, 30, {0, 0}, {-30, 0}},
                        Case{3, TRUE, 40, {0, 40}, {0, 40}}, Case{4, FALSE, 20, {0, -20}, {0, -20}}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << ", forward " << c.bForward);
    manager->RemoveAll();
    SmallPane& left = NewPane(0xE9B2, CRect(0, 0, 200, 200));
    SmallPane& right = NewPane(0xE9B3, CRect(0, 0, 200, 200));
    ASSERT_TRUE(manager->AddControlBar(&left));
    ASSERT_TRUE(manager->InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
    manager->ResizeBarContainers(CRect(0, 0, 400, 200));
    const CRect rectLeft = Place(left), rectRight = Place(right);
    CKitSlider* pSlider = manager->GetRootContainer()->m_pSlider;
    const CRect rectSlider = Place(*pSlider);
    const int nApplied = manager->StretchBarContainers(c.nKind, c.bForward, c.nOffset);
    // The answer carries the sign of the change: backward by 30 returns -30.
    EXPECT_EQ(nApplied, c.bForward ? c.nOffset : -c.nOffset);
    // Every top left corner stays, so the tree grows or shrinks only at its right or bottom edge.
    EXPECT_EQ(Place(left).TopLeft(), rectLeft.TopLeft());
    EXPECT_EQ(Place(left).Size(), rectLeft.Size() + c.sizeLeftGrows);
    EXPECT_EQ(Place(right).TopLeft(), rectRight.TopLeft());
    EXPECT_EQ(Place(right).Size(), rectRight.Size() + c.sizeRightGrows);
    // The slider between them follows a stretch across it.
    EXPECT_EQ(Place(*pSlider).Height(), rectSlider.Height() + c.sizeLeftGrows.cy);
    left.DestroyWindow();
    right.DestroyWindow();
  }
  // A manager without a tree has nothing to stretch and reports 0.
  EXPECT_EQ(CKitBarContainerManager().StretchBarContainers(1, TRUE, 10), 0);
}

TEST_F(ContainerTest, ThePanesCaptionsAreShownOrDroppedTogether) {
  SmallPane& one = NewPane(0xE9B4, CRect(0, 0, 200, 200), TRUE);
  SmallPane& two = NewPane(0xE9B5, CRect(0, 0, 200, 200), TRUE);
  ASSERT_TRUE(manager->AddControlBar(&one));
  ASSERT_TRUE(manager->InsertControlBar(&two, &one, CBRS_ALIGN_BOTTOM));
  manager->ShowCaptions(FALSE);
  // A caption that is not shown has height 0. Once shown again, the two heights are compared with
  // each other, as the real one depends on the system's settings.
  EXPECT_EQ(one.GetCaptionHeight(), 0);
  EXPECT_EQ(two.GetCaptionHeight(), 0);
  manager->ShowCaptions(TRUE);
  EXPECT_GT(one.GetCaptionHeight(), 0);
  EXPECT_EQ(two.GetCaptionHeight(), one.GetCaptionHeight());
}

TEST_F(ContainerTest, AnotherManagersTreeComesOverWholeOrByItsShownPart) {
  for (BOOL bCopy : {FALSE, TRUE}) {
    SCOPED_TRACE(bCopy ? "copy" : "whole");
    manager->RemoveAll();
    SmallPane& target = NewPane(0xE9B6, CRect(0, 0, 300, 200));
    SmallPane& shown = NewPane(0xE9B7, CRect(0, 0, 150, 200));
    SmallPane& hidden = NewPane(0xE9B8, CRect(0, 0, 150, 200));
    ASSERT_TRUE(manager->AddControlBar(&target));
    CKitBarContainerManager other;
    other.Create(frame, &frame->dockManager);
    ASSERT_TRUE(other.AddControlBar(&shown));
    ASSERT_TRUE(other.InsertControlBar(&hidden, &shown, CBRS_ALIGN_BOTTOM));
    // The pane is hidden before the merge, which is what separates the two modes: taken whole, the
    // tree brings it along; copied, only the shown pane moves and this one stays with the other
    // manager.
    other.ShowControlBar(&hidden, FALSE);

    ASSERT_TRUE(manager->AddContainerManager(other, &target, CBRS_ALIGN_RIGHT, bCopy));
    EXPECT_TRUE(manager->HasBar(&shown));
    EXPECT_EQ(manager->HasBar(&hidden), !bCopy);
    EXPECT_EQ(other.HasBar(&hidden), bCopy);
    EXPECT_FALSE(other.HasBar(&shown));
    BOOL bFirst = FALSE;
    // The nodes that came over must name their new manager, because the other one goes at the end
    // of each pass.
    EXPECT_EQ(manager->FindContainer(&shown, bFirst)->m_pContainerManager, manager.get());
    // Only a copy leaves a node behind to look up; after a whole merge the lookup would find none
    // and the null result would be dereferenced.
    if (bCopy) {
      EXPECT_EQ(other.FindContainer(&hidden, bFirst)->m_pContainerManager, &other);
    }
    manager->ResizeBarContainers(CRect(0, 0, 400, 200));
    EXPECT_EQ(Place(target).left, 0);
    // The shown pane fills its side to the right edge and the full height in both modes: a hidden
    // pane below it, brought along or not, takes no room.
    EXPECT_EQ(Place(shown).right, 400);
    EXPECT_EQ(Place(shown).Height(), 200);
    // Nothing shown is nothing to take.
    EXPECT_FALSE(manager->AddContainerManager(other, &target, CBRS_ALIGN_LEFT, TRUE));
    // Both managers are emptied before the panes' windows go, so neither tree is left with panes
    // whose windows no longer exist.
    manager->RemoveAll();
    other.RemoveAll();
    for (SmallPane* pPane : {&target, &shown, &hidden}) pPane->DestroyWindow();
  }
}

}  // namespace kitbarcontainermanager_test
