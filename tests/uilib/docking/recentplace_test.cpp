// A docked pane that floats and docks back returns to the node of its group it left, on the
// same side and at the same size, and the group's record reads as before it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/docking/container_fixture.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitslider.h"

namespace recentplace_test {

using containertest::ContainerTest;
using containertest::SmallPane;

class RecentPlaceTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    frame->ResizeTo(900, 700);
  }
  SmallPane& NewDockingPane(UINT nID, const char* pszName) {
    panes.push_back(std::make_unique<SmallPane>());
    SmallPane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, pszName, frame, CRect(0, 0, 200, 300), TRUE, nID, WS_CHILD | CBRS_LEFT, 0x20,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE | KIT_CBRS_RESIZE));
    pane.SetMinSize(CSize(30, 30));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&pane);
    return pane;
  }
  // A group on the frame's left side: "a" above, "b" and "c" side by side below it.
  void DockGroup() {
    a = &NewDockingPane(0xEB01, "a");
    b = &NewDockingPane(0xEB02, "b");
    c = &NewDockingPane(0xEB03, "c");
    CRect rect(0, 0, 260, 500);
    frame->ClientToScreen(&rect);
    ASSERT_TRUE(a->DockToFrameWindow(CBRS_ALIGN_LEFT, &rect));
    ASSERT_TRUE(b->DockToWindow(a, CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(c->DockToWindow(b, CBRS_ALIGN_RIGHT));
    HeadlessRunUntilIdle();
  }
  // The group's tree as its record writes it.
  static std::vector<BYTE> GroupRecord(CKitSlider* pSlider) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      pSlider->GetContainerManager()->Serialize(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
  }
  std::string Places() {
    std::string text;
    for (SmallPane* pPane : {a, b, c}) {
      const CRect rect = Place(*pPane);
      text += std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
              std::to_string(rect.bottom) + (pPane->IsWindowVisible() ? "" : " hidden") + "; ";
    }
    return text;
  }

  SmallPane* a = nullptr;
  SmallPane* b = nullptr;
  SmallPane* c = nullptr;
};

TEST_F(RecentPlaceTest, AFloatedPaneDocksBackIntoTheNodeItLeftAtItsSize) {
  DockGroup();
  CKitSlider* pSlider = a->GetDefaultSlider();
  ASSERT_NE(pSlider, nullptr);
  ASSERT_EQ(b->GetDefaultSlider(), pSlider);
  ASSERT_EQ(c->GetDefaultSlider(), pSlider);
  // Unequal shares, so that a return beside the wrong pane or at half shows.
  CKitBarContainer* pRoot = pSlider->GetContainerManager()->GetRootContainer();
  ASSERT_NE(pRoot->m_pRightContainer, nullptr);
  pRoot->m_pSlider->MoveSlider(CSize(0, 70));
  pRoot->m_pRightContainer->m_pSlider->MoveSlider(CSize(-40, 0));
  HeadlessRunUntilIdle();
  const std::string before = Places();
  const std::vector<BYTE> recordBefore = GroupRecord(pSlider);

  struct Case {
    const char* name;
    SmallPane* pane;
  };
  for (const Case& one : {Case{"first of the root", a}, Case{"first of the inner node", b},
                          Case{"second of the inner node", c}}) {
    SCOPED_TRACE(one.name);
    SmallPane& pane = *one.pane;
    ASSERT_TRUE(pane.FloatControlBar(CRect(400, 200, 600, 400), KIT_DM_SHOW, true));
    HeadlessRunUntilIdle();
    CKitMiniFrameWnd* pMiniFrame = pane.GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_EQ(pane.GetDefaultSlider(), nullptr);
    EXPECT_FALSE(pSlider->GetContainerManager()->HasBar(&pane));

    ASSERT_TRUE(pMiniFrame->DockToRecentPosition());
    HeadlessRunUntilIdle();
    EXPECT_EQ(pane.GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(pane.GetDefaultSlider(), pSlider);
    EXPECT_EQ(Places(), before);
    EXPECT_EQ(GroupRecord(pSlider), recordBefore);
  }
}

// Both panes of the inner node float, so the node is emptied; the first to dock back takes the
// extent it had from the pane above, which gives exactly that back, and the second joins it.
TEST_F(RecentPlaceTest, PanesOfAnEmptiedNodeDockBackIntoTheirRoomFromTheOtherPart) {
  DockGroup();
  CKitSlider* pSlider = a->GetDefaultSlider();
  ASSERT_NE(pSlider, nullptr);
  CKitBarContainer* pRoot = pSlider->GetContainerManager()->GetRootContainer();
  ASSERT_NE(pRoot->m_pRightContainer, nullptr);
  pRoot->m_pSlider->MoveSlider(CSize(0, 70));
  HeadlessRunUntilIdle();
  const CRect rectA = Place(*a), rectB = Place(*b);
  for (SmallPane* pPane : {b, c}) {
    ASSERT_TRUE(pPane->FloatControlBar(CRect(400, 200, 600, 400), KIT_DM_SHOW, true));
    HeadlessRunUntilIdle();
  }
  EXPECT_GT(Place(*a).bottom, rectA.bottom) << "a took the emptied room";

  CKitMiniFrameWnd* pMiniFrame = b->GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  ASSERT_TRUE(pMiniFrame->DockToRecentPosition());
  HeadlessRunUntilIdle();
  EXPECT_EQ(Place(*a).bottom, rectA.bottom) << "a gave the room back";
  EXPECT_EQ(Place(*b).top, rectB.top);
  pMiniFrame = c->GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  ASSERT_TRUE(pMiniFrame->DockToRecentPosition());
  HeadlessRunUntilIdle();
  EXPECT_EQ(Place(*a), rectA);
  EXPECT_EQ(Place(*c).top, rectB.top);
  EXPECT_GT(Place(*c).left, Place(*b).right) << "beside b again";
  EXPECT_EQ(Place(*c).right, rectA.right);
}

TEST_F(RecentPlaceTest, APaneWhoseGroupWentDocksToItsSideAndLeavesItsNewGroupCleanly) {
  DockGroup();
  ASSERT_TRUE(b->FloatControlBar(CRect(400, 200, 600, 400), KIT_DM_SHOW, true));
  HeadlessRunUntilIdle();
  // The group goes with its slider while "b" still names a node of it as its recent place.
  CKitSlider* pSlider = a->GetDefaultSlider();
  ASSERT_NE(pSlider, nullptr);
  const HWND hSlider = pSlider->GetSafeHwnd();
  frame->dockManager.RemoveControlBar(pSlider);
  for (SmallPane* pPane : {a, c}) pPane->DestroyWindow();
  if (::IsWindow(hSlider)) ::DestroyWindow(hSlider);
  HeadlessRunUntilIdle();
  ASSERT_FALSE(::IsWindow(hSlider));

  CKitMiniFrameWnd* pMiniFrame = b->GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  ASSERT_TRUE(pMiniFrame->DockToRecentPosition());
  HeadlessRunUntilIdle();
  CKitSlider* pNewSlider = b->GetDefaultSlider();
  ASSERT_NE(pNewSlider, nullptr);
  EXPECT_EQ(pNewSlider->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
  EXPECT_EQ(Place(*b).left, 0);
  // Leaving the new group records the new node and lets go of the old one, which is gone.
  ASSERT_TRUE(b->FloatControlBar(CRect(400, 200, 600, 400), KIT_DM_SHOW, true));
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pNewSlider->GetContainerManager()->IsNodeOfTree(b->GetRecentDockInfo().GetRecentContainer(TRUE)));
}

}  // namespace recentplace_test
