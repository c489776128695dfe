// The container tree: which nodes of one member collapse, the shares a part that comes back
// takes, how growth and shrinkage are shared out, the room an emptied part gives back, and the
// visible part of a tree split off, the resize step of a node, the manager of a subtree, one
// part resized alone and the panes the manager no longer takes dropped from the tree.
#include "tests/uilib/docking/container_fixture.h"
#include "uilib/docking/kittabbedcontrolbar.h"

namespace kitbarcontainer_test {

using namespace containertest;

// The chain is linked by hand so that each node below the root has a single member: pUnderRoot
// holds only pDeeper, and pDeeper only the pane. Both are candidates for collapsing, and two
// different things hold them back: the reference on pDeeper, and the place of pUnderRoot directly
// under the root.
TEST_F(ContainerTest, ANodeOfOneMemberCollapsesOnlyBelowTheRootsChildrenAndWithoutReferences) {
  SmallPane& pane = NewPane(0xE970);
  CKitBarContainer* pRoot = manager->GetRootContainer();
  auto* pUnderRoot = new CKitBarContainer(manager.get());
  auto* pDeeper = new CKitBarContainer(manager.get());
  pRoot->m_pLeftContainer = pUnderRoot;
  // Links go both ways: a collapsing node hands its pane up to its parent, so the parent pointer
  // matters as much as the child pointer.
  pUnderRoot->m_pParentContainer = pRoot;
  pUnderRoot->m_pLeftContainer = pDeeper;
  pDeeper->m_pParentContainer = pUnderRoot;
  pDeeper->m_pBarLeftTop = &pane;

  // A recent position naming the deeper node keeps it.
  pDeeper->AddRef();
  pRoot->CollapseEmptyNodes();
  EXPECT_EQ(pUnderRoot->m_pLeftContainer, pDeeper);
  EXPECT_FALSE(pDeeper->IsReleased());

  // Its last reference gone, it hands its pane up; the node under the root stays.
  pDeeper->Release();
  // No collapse pass is asked for between the release and these checks, so Release itself takes
  // the node out. The object is still read here, which needs it to be marked as released and not
  // deleted on the spot.
  EXPECT_TRUE(pDeeper->IsReleased());
  EXPECT_EQ(pUnderRoot->m_pLeftContainer, nullptr);
  EXPECT_EQ(pUnderRoot->m_pBarLeftTop, &pane);
  pRoot->CollapseEmptyNodes();
  EXPECT_EQ(pRoot->m_pLeftContainer, pUnderRoot);
  EXPECT_FALSE(pUnderRoot->IsReleased());
  // The two nodes are the root and pUnderRoot; the released one no longer counts.
  EXPECT_EQ(pRoot->CountNodes(), 2);
}

// The stored share belongs to the second part, so the first gets the rest. With share 30 of 400
// pixels the first ends at 400 - 120 = 280, the slider follows, and the second runs from there to
// 400. Shares 0 and 100 would leave one part with nothing, so both read as 50 and the first ends
// at 200.
TEST_F(ContainerTest, APartThatComesBackTakesItsStoredShareAndNoShareReadsAsHalf) {
  struct Case {
    DWORD dwSide;
    int nStoredShare;
    int nFirstExtent;
  };
  // The second part has just come back over the first's whole extent (400 pixels).
  for (const Case& c :
       {Case{CBRS_ALIGN_RIGHT, 30, 280}, Case{CBRS_ALIGN_RIGHT, 0, 200}, Case{CBRS_ALIGN_RIGHT, 100, 200},
        Case{CBRS_ALIGN_BOTTOM, 25, 300}, Case{CBRS_ALIGN_BOTTOM, 100, 200}}) {
    SCOPED_TRACE(testing::Message() << "side " << c.dwSide << ", share " << c.nStoredShare);
    manager->RemoveAll();
    SmallPane& first = NewPane(0xE971);
    SmallPane& second = NewPane(0xE972);
    ASSERT_TRUE(manager->AddControlBar(&first));
    ASSERT_TRUE(manager->InsertControlBar(&second, &first, c.dwSide));
    const CRect rect(0, 0, 400, 400);
    // Both panes are put over the same rectangle after the insert, which places them side by side
    // itself. The overlap makes the layout fall back on the stored share instead of the windows'
    // present extents.
    Put(first, rect);
    Put(second, rect);
    second.SetLastPercentInContainer(c.nStoredShare);
    manager->ResizeBarContainers(rect);
    const BOOL bSideBySide = c.dwSide == CBRS_ALIGN_RIGHT;
    EXPECT_EQ(bSideBySide ? Place(first).right : Place(first).bottom, c.nFirstExtent);
    EXPECT_EQ(bSideBySide ? Place(second).left : Place(second).top, c.nFirstExtent + CKitSlider::kDefaultThickness);
    EXPECT_EQ(bSideBySide ? Place(second).right : Place(second).bottom, 400);
    // Dividing by 4 turns pixels of 400 into percent: 280 gives 70 for the first and 30 for the
    // second. The layout writes both shares back, so a stored 0 or 100 has become 50 by now.
    EXPECT_EQ(first.GetLastPercentInContainer(), c.nFirstExtent / 4);
    EXPECT_EQ(second.GetLastPercentInContainer(), 100 - c.nFirstExtent / 4);
  }
}

// The shares cross over on growth. From 400 to 500 the first part gains 70% of the 100 new pixels,
// 120 + 70 = 190; from 400 to 300 it loses its own 30%, 120 - 30 = 90. The second part takes the
// rest, up to the new far edge.
TEST_F(ContainerTest, GrowthGoesByTheSecondSharesAndShrinkageByTheFirstsWhileTheSharesStay) {
  struct Case {
    DWORD dwSide;
    int nNewExtent;
    int nFirstExtent;
  };
  // A 30/70 node 400 pixels long: the first part 120, the slider, the second part 276.
  for (const Case& c : {Case{CBRS_ALIGN_RIGHT, 500, 190}, Case{CBRS_ALIGN_RIGHT, 300, 90},
                        Case{CBRS_ALIGN_BOTTOM, 500, 190}, Case{CBRS_ALIGN_BOTTOM, 300, 90}}) {
    SCOPED_TRACE(testing::Message() << "side " << c.dwSide << ", to " << c.nNewExtent);
    manager->RemoveAll();
    SmallPane& first = NewPane(0xE973);
    SmallPane& second = NewPane(0xE974);
    ASSERT_TRUE(manager->AddControlBar(&first));
    ASSERT_TRUE(manager->InsertControlBar(&second, &first, c.dwSide));
    const BOOL bSideBySide = c.dwSide == CBRS_ALIGN_RIGHT;
    // The places are set directly, so the split starts from exact numbers: 120 of 400 is 30%. The
    // extent across the split stays 300 before and after, so only the one along it changes.
    Put(first, bSideBySide ? CRect(0, 0, 120, 300) : CRect(0, 0, 300, 120));
    Put(second, bSideBySide ? CRect(124, 0, 400, 300) : CRect(0, 124, 300, 400));
    manager->ResizeBarContainers(bSideBySide ? CRect(0, 0, c.nNewExtent, 300) : CRect(0, 0, 300, c.nNewExtent));
    EXPECT_EQ(bSideBySide ? Place(first).Width() : Place(first).Height(), c.nFirstExtent);
    EXPECT_EQ(bSideBySide ? Place(second).right : Place(second).bottom, c.nNewExtent);
    // The shares are not worked out again from the new extents: 190 of 500 would be 38, yet 30
    // stays. The second's 70 is the remainder of 100, slider included, as its own 276 pixels would
    // make only 69.
    EXPECT_EQ(first.GetLastPercentInContainer(), 30);
    EXPECT_EQ(second.GetLastPercentInContainer(), 70);
  }
}

TEST_F(ContainerTest, TheLastPaneOfANodeGivesItsRoomBackToThePaneOnTheOtherSide) {
  struct Case {
    DWORD dwSide;  // where the node of two panes goes beside the pane that stays
    BOOL bRightToLeft;
  };
  for (const Case& c : {Case{CBRS_ALIGN_RIGHT, FALSE}, Case{CBRS_ALIGN_LEFT, FALSE}, Case{CBRS_ALIGN_BOTTOM, FALSE},
                        Case{CBRS_ALIGN_TOP, FALSE}, Case{CBRS_ALIGN_RIGHT, TRUE}, Case{CBRS_ALIGN_LEFT, TRUE}}) {
    SCOPED_TRACE(testing::Message() << "side " << c.dwSide << (c.bRightToLeft ? ", right to left" : ""));
    manager->RemoveAll();
    // The first argument removes styles and the second adds them, so each case sets its own
    // direction whatever the case before left behind.
    frame->ModifyStyleEx(c.bRightToLeft ? 0 : WS_EX_LAYOUTRTL, c.bRightToLeft ? WS_EX_LAYOUTRTL : 0);
    const CRect rect(0, 0, 600, 400);
    SmallPane& stays = NewPane(0xE975, rect);
    SmallPane& one = NewPane(0xE976);
    SmallPane& two = NewPane(0xE977);
    ASSERT_TRUE(manager->AddControlBar(&stays));
    ASSERT_TRUE(manager->InsertControlBar(&one, &stays, c.dwSide));
    const BOOL bSideBySide = c.dwSide == CBRS_ALIGN_LEFT || c.dwSide == CBRS_ALIGN_RIGHT;
    // The second split runs across the first, so the two panes share a node of their own on one
    // side of the root, while the pane that stays is alone on the other.
    ASSERT_TRUE(manager->InsertControlBar(&two, &one, bSideBySide ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT));
    manager->ResizeBarContainers(rect);
    // The pane must have given up room first, or the check for the full rectangle below would pass
    // without anything having been given back.
    ASSERT_LT(Place(stays).Width() * Place(stays).Height(), rect.Width() * rect.Height());

    // The first removal leaves the node with one pane, the second empties it. No layout is asked
    // for afterwards, so the removal itself has to hand the room back.
    ASSERT_TRUE(manager->RemoveControlBar(&one));
    ASSERT_TRUE(manager->RemoveControlBar(&two));
    EXPECT_EQ(Place(stays), rect);
    // The root keeps its slider object with one side empty; it is only hidden, as there is nothing
    // left to divide.
    EXPECT_FALSE(manager->GetRootContainer()->m_pSlider->IsWindowVisible());
  }
  // The last two cases mirror the frame, so the style is taken off again after the loop.
  frame->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(ContainerTest, TheVisiblePartOfATreeMovesToItsCopyAndTheHiddenPartStays) {
  SmallPane& left = NewPane(0xE978);
  SmallPane& top = NewPane(0xE979);
  SmallPane& bottom = NewPane(0xE97A);
  ASSERT_TRUE(manager->AddControlBar(&left));
  ASSERT_TRUE(manager->InsertControlBar(&top, &left, CBRS_ALIGN_RIGHT));
  ASSERT_TRUE(manager->InsertControlBar(&bottom, &top, CBRS_ALIGN_BOTTOM));
  // The tree is now left beside a node of top over bottom, with bottom hidden. The copy has to
  // split that node: top goes along, bottom stays.
  manager->ShowControlBar(&bottom, FALSE);
  CKitBarContainer* pRoot = manager->GetRootContainer();
  CKitBarContainer* pRight = pRoot->m_pRightContainer;
  ASSERT_NE(pRight, nullptr);
  // Both sliders are remembered before the copy, because CopyTree moves panes and sliders out of
  // the source and sets the source's pointers to null.
  CKitSlider* pRootSlider = pRoot->m_pSlider;
  CKitSlider* pHiddenSlider = pRight->m_pSlider;
  ASSERT_FALSE(pHiddenSlider->IsWindowVisible());

  std::unique_ptr<CKitBarContainer> copy(pRoot->CopyTree(nullptr));
  EXPECT_EQ(copy->m_pBarLeftTop, &left);
  EXPECT_EQ(copy->m_pSlider, pRootSlider);
  EXPECT_EQ(pRootSlider->GetContainer(), copy.get());
  ASSERT_NE(copy->m_pRightContainer, nullptr);
  // Links and back links must name the copy: a parent pointer or slider still tied to the source
  // would send a drag or a layout into the wrong tree.
  EXPECT_EQ(copy->m_pRightContainer->m_pParentContainer, copy.get());
  EXPECT_EQ(copy->m_pRightContainer->m_pBarLeftTop, &top);
  EXPECT_EQ(copy->m_pRightContainer->m_pBarRightBottom, nullptr);
  EXPECT_EQ(copy->m_pRightContainer->m_pSlider, nullptr);
  // The source keeps the hidden pane and slider, and the orientation of the slider it lost.
  EXPECT_EQ(pRoot->m_pBarLeftTop, nullptr);
  EXPECT_EQ(pRoot->m_pSlider, nullptr);
  // A node normally has its slider to tell the direction of its split. With the slider gone the
  // node must remember it, here side by side, so that what stays behind can still be laid out the
  // right way.
  EXPECT_FALSE(pRoot->IsHorizontal());
  EXPECT_EQ(pRight->m_pBarLeftTop, nullptr);
  EXPECT_EQ(pRight->m_pBarRightBottom, &bottom);
  EXPECT_EQ(pRight->m_pSlider, pHiddenSlider);
}

namespace {

// The step is a plain field, so each case can give its three panes different steps and see which
// one wins.
class SteppedPane : public SmallPane {
 public:
  int step = 10;
  int GetResizeStep() override { return step; }
};

}  // namespace

TEST_F(ContainerTest, ANodesResizeStepIsTheLargestOfItsPanesAndChildren) {
  struct Case {
    BOOL bChildFirst;  // the root's first part is the node of two panes, else its second
    int nSingle, nChildFirst, nChildSecond;
    int nExpected;
  };
  // The largest step sits in a different place from case to case: the child's first pane (20), the
  // single pane (25, then 12), and the child's second pane (9). An answer that skipped a side or a
  // level would fail one of them.
  for (const Case& c : {Case{FALSE, 5, 20, 7, 20}, Case{FALSE, 25, 3, 7, 25}, Case{TRUE, 12, 3, 4, 12},
                        Case{TRUE, 2, 3, 9, 9}}) {
    SCOPED_TRACE(testing::Message() << "child first " << c.bChildFirst << ", single " << c.nSingle);
    manager->RemoveAll();
    auto& single = NewPane<SteppedPane>(0xE990, CRect(0, 0, 200, 200));
    auto& first = NewPane<SteppedPane>(0xE991, CRect(0, 0, 200, 200));
    auto& second = NewPane<SteppedPane>(0xE992, CRect(0, 0, 200, 200));
    single.step = c.nSingle;
    first.step = c.nChildFirst;
    second.step = c.nChildSecond;
    ASSERT_TRUE(manager->AddControlBar(&first));
    ASSERT_TRUE(manager->InsertControlBar(&single, &first, c.bChildFirst ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT));
    // Splitting the first pane again, across the root's split, turns its side of the root into a
    // child node. The single pane's side, chosen just above, decides whether that child is the
    // root's left or right part.
    ASSERT_TRUE(manager->InsertControlBar(&second, &first, CBRS_ALIGN_BOTTOM));
    CKitBarContainer* pRoot = manager->GetRootContainer();
    ASSERT_NE(c.bChildFirst ? pRoot->m_pLeftContainer : pRoot->m_pRightContainer, nullptr);
    EXPECT_EQ(pRoot->GetResizeStep(), c.nExpected);
    // A slider of the tree is dragged by that step.
    manager->ResizeBarContainers(CRect(0, 0, 400, 300));
    int nMin = 0, nMax = 0, nStep = 0;
    manager->GetMinMaxOffsets(pRoot->m_pSlider, nMin, nMax, nStep);
    EXPECT_EQ(nStep, c.nExpected);
    for (auto* pPane : {&single, &first, &second}) pPane->DestroyWindow();
  }
  // A node with neither panes nor children has no step to compare, and answers -1.
  EXPECT_EQ(CKitBarContainer(manager.get()).GetResizeStep(), -1);
}

TEST_F(ContainerTest, TheManagerOfASubtreeIsSetBelowOnlyWhenAsked) {
  SmallPane& left = NewPane(0xE993);
  SmallPane& top = NewPane(0xE994);
  SmallPane& bottom = NewPane(0xE995);
  ASSERT_TRUE(manager->AddControlBar(&left));
  ASSERT_TRUE(manager->InsertControlBar(&top, &left, CBRS_ALIGN_RIGHT));
  ASSERT_TRUE(manager->InsertControlBar(&bottom, &top, CBRS_ALIGN_BOTTOM));
  CKitBarContainer* pRoot = manager->GetRootContainer();
  CKitBarContainer* pChild = pRoot->m_pRightContainer;
  ASSERT_NE(pChild, nullptr);
  CKitBarContainerManager other;
  pRoot->SetManager(&other, FALSE);
  EXPECT_EQ(pRoot->m_pContainerManager, &other);
  // Without the second argument only the node itself changes, so for a moment the parent and child
  // name different managers.
  EXPECT_EQ(pChild->m_pContainerManager, manager.get());
  pRoot->SetManager(&other, TRUE);
  EXPECT_EQ(pChild->m_pContainerManager, &other);
  EXPECT_EQ(pChild->m_pSlider->GetContainerManager(), &other);
  // The tree goes back to its own manager before the local one is destroyed at the end of the
  // test; otherwise its nodes would keep a pointer to a dead object.
  pRoot->SetManager(manager.get(), TRUE);
  EXPECT_EQ(pChild->m_pContainerManager, manager.get());
}

TEST_F(ContainerTest, OnePartIsResizedAloneKeepingItsSmallestExtent) {
  struct Case {
    BOOL bFirst;
    int nOffset;
    int nFirstRight;   // expected, the first pane's right edge; -1: as it was
    int nSecondLeft;   // expected, the second pane's left edge; -1: as it was
  };
  // The offset moves the inner edge of one pane, which stops at that pane's smallest width. The
  // first goes from 200 to 230, or for -1000 to its minimum of 50. The second's left edge goes
  // from 204 to 174, or for 1000 stops at 400 - 60 = 340.
  for (const Case& c : {Case{TRUE, 30, 230, -1}, Case{TRUE, -1000, 50, -1}, Case{FALSE, -30, -1, 174},
                        Case{FALSE, 1000, -1, 340}, Case{FALSE, 0, -1, 204}}) {
    SCOPED_TRACE(testing::Message() << "first " << c.bFirst << ", offset " << c.nOffset);
    manager->RemoveAll();
    SmallPane& left = NewPane(0xE996, CRect(0, 0, 200, 200));
    SmallPane& right = NewPane(0xE997, CRect(0, 0, 200, 200));
    left.SetMinSize(CSize(50, 10));
    right.SetMinSize(CSize(60, 10));
    ASSERT_TRUE(manager->AddControlBar(&left));
    ASSERT_TRUE(manager->InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
    manager->ResizeBarContainers(CRect(0, 0, 400, 200));
    const CRect rectLeft = Place(left), rectRight = Place(right);
    // The expected edges are counted from this start, so a different layout must stop the test
    // here and not show up as a wrong resize.
    ASSERT_EQ(rectLeft, CRect(0, 0, 200, 200));
    ASSERT_EQ(rectRight, CRect(204, 0, 400, 200));
    const CRect rectSlider = Place(*manager->GetRootContainer()->m_pSlider);
    manager->GetRootContainer()->ResizePartOfContainer(c.nOffset, c.bFirst);
    EXPECT_EQ(Place(left), CRect(0, 0, c.nFirstRight < 0 ? rectLeft.right : c.nFirstRight, 200));
    EXPECT_EQ(Place(right), CRect(c.nSecondLeft < 0 ? rectRight.left : c.nSecondLeft, 0, 400, 200));
    // Neither the slider nor the other pane follows: the resized pane may cover the slider or
    // leave a gap until the next layout.
    EXPECT_EQ(Place(*manager->GetRootContainer()->m_pSlider), rectSlider);
    left.DestroyWindow();
    right.DestroyWindow();
  }
  // A node without a slider has no part to resize.
  manager->RemoveAll();
  SmallPane& alone = NewPane(0xE998, CRect(0, 0, 120, 80));
  ASSERT_TRUE(manager->AddControlBar(&alone));
  manager->GetRootContainer()->ResizePartOfContainer(40, TRUE);
  EXPECT_EQ(Place(alone), CRect(0, 0, 120, 80));
}

// Two of the three entries become invalid in different ways: one pane loses its window, while the
// tabbed bar keeps its window but has no tabs. Both must go, and the healthy pane must stay.
TEST_F(ContainerTest, PanesTheManagerNoLongerTakesLeaveTheTreeAndTheList) {
  SmallPane& kept = NewPane(0xE999, CRect(0, 0, 100, 200));
  SmallPane& gone = NewPane(0xE99A, CRect(0, 0, 100, 200));
  SmallPane& replaced = NewPane(0xE99B, CRect(0, 0, 100, 200));
  ASSERT_TRUE(manager->AddControlBar(&kept));
  ASSERT_TRUE(manager->InsertControlBar(&gone, &kept, CBRS_ALIGN_RIGHT));
  ASSERT_TRUE(manager->InsertControlBar(&replaced, &gone, CBRS_ALIGN_RIGHT));
  // A tabbed pane whose tabs all went takes the last pane's place.
  auto* pEmptyTabbed = new CKitTabbedControlBar(TRUE);
  ASSERT_TRUE(pEmptyTabbed->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 200), frame, (UINT)-1,
                                     KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
  ASSERT_TRUE(manager->ReplaceControlBar(&replaced, pEmptyTabbed));
  gone.DestroyWindow();
  // Destroying a window does not take the pane out by itself, so all three entries are still
  // listed and DropInvalidBars has work to do.
  ASSERT_EQ(manager->GetBarCount(), 3);

  EXPECT_TRUE(manager->IsValidBar(&kept));
  manager->DropInvalidBars();
  EXPECT_EQ(manager->GetBarCount(), 1);
  EXPECT_EQ(manager->GetFirstBar(), &kept);
  BOOL bFirst = FALSE;
  // The count above covers the list; these lookups cover the tree. A pane left in only one of the
  // two would make later layouts and searches disagree.
  EXPECT_EQ(manager->FindContainer(&gone, bFirst), nullptr);
  EXPECT_EQ(manager->FindContainer(pEmptyTabbed, bFirst), nullptr);
  EXPECT_FALSE(manager->IsValidBar(nullptr));
  // The pane left lays out alone, no slider showing beside it.
  manager->ResizeBarContainers(CRect(0, 0, 300, 200));
  EXPECT_EQ(Place(kept), CRect(0, 0, 300, 200));
  EXPECT_FALSE(manager->GetRootContainer()->m_pSlider->IsWindowVisible());
  pEmptyTabbed->DestroyWindow();
}

}  // namespace kitbarcontainer_test
