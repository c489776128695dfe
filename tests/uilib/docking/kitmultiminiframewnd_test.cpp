// Floating frames of several docking panes: a float-multi pane floats in one, panes dock beside
// each other and close up again, the last pane leaving ends the frame through the posted empty
// check, a rolled-up frame offers no place, a lone hidden pane comes back when its frame docks
// onto a pane, frames merge side by side or as tabs, a group with a tabbed bar goes through
// the docking layout archive and comes back the same, and a tabbed pane without tabs is
// written into the tree as an empty part; the caption of a frame showing one pane stands for that
// pane.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kittabbedcontrolbar.h"

namespace kitmultiminiframewnd_test {

using namespace bartest;

namespace {

class Pane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override {}
};

// A frame whose roll-up state a test can set.
class RollingFrame : public CKitMultiMiniFrameWnd {
 public:
  void SetRolledUp(BOOL b) { m_bRolledUp = b; }
};

class MultiFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    for (auto& pane : panes)
      if (pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    if (frame->GetSafeHwnd() != nullptr) frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  Pane& NewPane(const char* title, UINT nID) {
    panes.push_back(std::make_unique<Pane>());
    Pane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, nID,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
    pane.SetWindowText(title);
    pane.SetBarStyle(pane.GetBarStyle() | CBRS_FLOAT_MULTI);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    return pane;
  }
  // The pane floats in a frame of its own at the rectangle.
  CKitMultiMiniFrameWnd* Float(Pane& pane, CRect rect) {
    pane.FloatControlBar(rect, KIT_DM_SHOW, true);
    CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame(TRUE);
    return pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr;
  }
  // A pane's window rectangle in its parent's client coordinates.
  static CRect Place(CWnd& wnd) { return RectInParent(&wnd); }
  static int SliderCount(CWnd* pParent) {
    int n = 0;
    for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
      if (pChild->IsKindOf(RUNTIME_CLASS(CKitSlider)) && pChild->IsWindowVisible()) ++n;
    return n;
  }
  // A screen point just inside the pane's edge on that side.
  static CPoint NearEdge(CWnd& pane, DWORD dwSide) {
    CRect rect;
    pane.GetWindowRect(&rect);
    const CPoint center = rect.CenterPoint();
    switch (dwSide) {
      case CBRS_ALIGN_LEFT: return CPoint(rect.left + 2, center.y);
      case CBRS_ALIGN_RIGHT: return CPoint(rect.right - 3, center.y);
      case CBRS_ALIGN_TOP: return CPoint(center.x, rect.top + 2);
      default: return CPoint(center.x, rect.bottom - 3);
    }
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  std::vector<std::unique_ptr<Pane>> panes;
};

std::vector<BYTE> Bytes(CMemFile& file) {
  std::vector<BYTE> bytes((size_t)file.GetLength());
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), (UINT)bytes.size());
  return bytes;
}

// A frame's own record, as the layout writes it (an object with its class).
std::vector<BYTE> FrameRecord(CKitMiniFrameWnd* pFrame) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(pFrame);
    ar.Close();
  }
  return Bytes(file);
}

// Inputs for the docking layout fuzz harness: its first byte chooses the reader.
void WriteSeed(const char* name, BYTE selector, const std::vector<BYTE>& bytes) {
  const std::filesystem::path folder = std::filesystem::path(TAVERIX_TEST_OUTPUT) / "fuzz_dock_state_seeds";
  std::filesystem::create_directories(folder);
  if (FILE* f = std::fopen((folder / name).string().c_str(), "wb")) {
    std::fputc(selector, f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

TEST_F(MultiFrameTest, TheCaptionOfAFrameShowingOnePaneStandsForThatPane) {
  Pane& one = NewPane("One", 0xE9E8);
  Pane& two = NewPane("Two", 0xE9E9);
  CKitMultiMiniFrameWnd* pFrame = Float(one, CRect(100, 100, 400, 300));
  ASSERT_NE(pFrame, nullptr);
  CKitBarContainerManager& manager = pFrame->GetContainerManager();
  CRect rectWnd, rectCaption, rectClient;
  pFrame->GetWindowRect(&rectWnd);
  pFrame->GetCaptionRect(rectCaption);
  pFrame->GetClientRect(&rectClient);
  pFrame->ClientToScreen(&rectClient);
  const CPoint ptCaption = rectWnd.TopLeft() + rectCaption.CenterPoint();
  struct Case {
    CPoint point;
    CKitDockingControlBar* pExpected;
  };
  for (const Case& c : {Case{ptCaption, &one}, Case{rectClient.CenterPoint(), nullptr},
                        Case{CPoint(rectWnd.left - 5, ptCaption.y), nullptr}}) {
    CKitDockingControlBar* pBar = &two;
    EXPECT_EQ(manager.BarFromCaptionPoint(c.point, pBar), c.pExpected != nullptr);
    EXPECT_EQ(pBar, c.pExpected);
  }
  // Two panes shown: each has a caption of its own.
  ASSERT_TRUE(manager.InsertControlBar(&two, &one, CBRS_ALIGN_BOTTOM));
  CKitDockingControlBar* pBar = &two;
  EXPECT_FALSE(manager.BarFromCaptionPoint(ptCaption, pBar));
  EXPECT_EQ(pBar, nullptr);
  // A group docked in the main frame has no frame caption.
  CKitBarContainerManager docked;
  docked.Create(frame, &frame->dockManager);
  EXPECT_FALSE(docked.BarFromCaptionPoint(ptCaption, pBar));
}

}  // namespace

TEST_F(MultiFrameTest, AFloatMultiPaneFloatsInAFrameOfSeveralPanesAndItsPartsCloseUp) {
  Pane& one = NewPane("One", 0xE901);
  Pane& two = NewPane("Two", 0xE902);
  Pane& three = NewPane("Three", 0xE903);
  CKitMultiMiniFrameWnd* pFrame = Float(one, CRect(100, 100, 400, 300));
  ASSERT_NE(pFrame, nullptr);
  CRect client;
  pFrame->GetClientRect(&client);
  EXPECT_EQ(Place(one), client) << "a lone pane fills its frame";
  CKitBarContainerManager& manager = pFrame->GetContainerManager();
  ASSERT_TRUE(manager.InsertControlBar(&two, &one, CBRS_ALIGN_RIGHT));
  ASSERT_TRUE(manager.InsertControlBar(&three, &two, CBRS_ALIGN_BOTTOM));
  pFrame->RecalcLayout();
  // One on the left half, two above three on the right.
  EXPECT_EQ(Place(one).left, 0);
  EXPECT_EQ(Place(one).bottom, client.bottom);
  EXPECT_GT(Place(two).left, Place(one).right - 1);
  EXPECT_EQ(Place(two).left, Place(three).left);
  EXPECT_LT(Place(two).bottom, Place(three).top + 1);
  EXPECT_EQ(SliderCount(pFrame), 2);
  EXPECT_EQ(pFrame->GetControlBarCount(), 3);
  EXPECT_EQ(pFrame->GetCaptionText(), "") << "several panes: no frame caption";
  // The slider between one and the right half, dragged 40 pixels to the right, widens one.
  CKitBarContainer* pRoot = manager.GetRootContainer();
  ASSERT_TRUE(pRoot != nullptr && pRoot->m_pSlider != nullptr);
  CRect rectSlider;
  pRoot->m_pSlider->GetWindowRect(&rectSlider);
  const int nOneRight = Place(one).right;
  const CPoint grip = rectSlider.CenterPoint();
  HeadlessMouseMove(grip.x, grip.y);
  HeadlessMouseDown(grip.x, grip.y);
  HeadlessMouseMove(grip.x + 20, grip.y);
  HeadlessMouseMove(grip.x + 40, grip.y);
  HeadlessMouseUp(grip.x + 40, grip.y);
  HeadlessRunUntilIdle();
  EXPECT_NEAR(Place(one).right, nOneRight + 40, 3);
  EXPECT_EQ(Place(two).left, Place(three).left) << "the right half follows as one";
  // The pane that had the focus gets it back when the frame gets it.
  three.SetFocus();
  frame->SetFocus();
  pFrame->SetFocus();
  EXPECT_EQ(::GetFocus(), three.GetSafeHwnd());

  // Two leaves: three takes its place beside one, the inner slider goes.
  pFrame->RemoveControlBar(&two, FALSE, FALSE);
  EXPECT_EQ(SliderCount(pFrame), 1);
  EXPECT_EQ(Place(three).top, 0);
  EXPECT_EQ(Place(three).right, client.right);
  EXPECT_EQ(Place(three).bottom, client.bottom);
  EXPECT_EQ(pFrame->GetControlBarCount(), 2);

  // Hiding one leaves three the whole client area and the frame names it.
  pFrame->ShowPane(&one, FALSE);
  EXPECT_EQ(Place(three), client);
  EXPECT_EQ(pFrame->GetCaptionText(), "Three");
  EXPECT_EQ(SliderCount(pFrame), 0);
  pFrame->ShowPane(&three, FALSE);
  EXPECT_FALSE(pFrame->IsWindowVisible()) << "no visible pane: the frame hides";
  pFrame->ShowPane(&one, TRUE);
  EXPECT_TRUE(pFrame->IsWindowVisible());
}

TEST_F(MultiFrameTest, TheLastPaneLeavingEndsTheFrameThroughThePostedEmptyCheck) {
  Pane& one = NewPane("One", 0xE901);
  Pane& two = NewPane("Two", 0xE902);
  CKitMultiMiniFrameWnd* pFrame = Float(one, CRect(100, 100, 400, 300));
  ASSERT_NE(pFrame, nullptr);
  ASSERT_TRUE(pFrame->GetContainerManager().InsertControlBar(&two, &one, CBRS_ALIGN_LEFT));
  const HWND hFrame = pFrame->GetSafeHwnd();

  pFrame->RemoveControlBar(&one, TRUE, FALSE);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(::IsWindow(hFrame)) << "a pane is left";
  EXPECT_EQ(pFrame->GetControlBar(), &two) << "the hosted bar moves to the pane left";

  pFrame->RemoveControlBar(&two, TRUE, FALSE);
  EXPECT_TRUE(::IsWindow(hFrame)) << "not at once";
  EXPECT_EQ(pFrame->GetControlBarCount(), 0);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hFrame));
}

TEST_F(MultiFrameTest, ARolledUpFrameOffersNoPlace) {
  Pane& target = NewPane("Target", 0xE901);
  Pane& dragged = NewPane("Dragged", 0xE902);
  auto* pFrame = new RollingFrame;
  ASSERT_TRUE(pFrame->Create("", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), frame));
  target.SetParent(pFrame);
  pFrame->AddControlBar(&target);
  pFrame->RecalcLayout();
  ASSERT_NE(Float(dragged, CRect(500, 300, 700, 450)), nullptr);

  struct Case {
    BOOL bRolledUp;
    BOOL bPlace;
  };
  for (const Case& c : {Case{FALSE, TRUE}, Case{TRUE, FALSE}}) {
    SCOPED_TRACE(c.bRolledUp ? "rolled up" : "rolled down");
    pFrame->SetRolledUp(c.bRolledUp);
    CRect rect;
    BOOL bTab = TRUE;
    CKitBaseControlBar* pTarget = nullptr;
    pFrame->GetExtraCaptionArea(dragged.GetParentMiniFrame(TRUE), NearEdge(target, CBRS_ALIGN_RIGHT), rect, bTab,
                                pTarget);
    EXPECT_FALSE(bTab);
    EXPECT_EQ(!rect.IsRectEmpty(), c.bPlace);
    EXPECT_EQ(pTarget == &target, c.bPlace);
    if (c.bPlace) {
      // The right half of the target.
      CRect rectTarget;
      target.GetWindowRect(&rectTarget);
      EXPECT_EQ(rect.right, rectTarget.right);
      EXPECT_EQ(rect.left, rectTarget.right - rectTarget.Width() / 2);
    }
  }
  pFrame->SetRolledUp(FALSE);
  pFrame->DestroyWindow();
}

TEST_F(MultiFrameTest, ALoneHiddenPaneComesBackWhenItsFrameDocksOntoAPane) {
  struct Case {
    const char* name;
    int nMode;
    BOOL bResult;
  };
  for (const Case& c : {Case{"beside the target", 1, FALSE}, Case{"as a tab of the target", 2, TRUE}}) {
    SCOPED_TRACE(c.name);
    Pane& target = NewPane("Target", 0xE901);
    Pane& hidden = NewPane("Hidden", 0xE902);
    CKitMultiMiniFrameWnd* pTargetFrame = Float(target, CRect(100, 100, 400, 300));
    CKitMultiMiniFrameWnd* pFrame = Float(hidden, CRect(450, 100, 650, 300));
    ASSERT_TRUE(pTargetFrame && pFrame);
    hidden.ShowWindow(SW_HIDE);
    ASSERT_TRUE(hidden.GetDockMode() & KIT_DT_STANDARD);
    const HWND hFrame = pFrame->GetSafeHwnd();
    const CPoint pt = NearEdge(target, CBRS_ALIGN_RIGHT);
    ::SetCursorPos(pt.x, pt.y);

    EXPECT_EQ(pFrame->DockToTarget(c.nMode, &target, FALSE), c.bResult);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    HeadlessRunUntilIdle();
    EXPECT_FALSE(::IsWindow(hFrame)) << "the emptied frame goes by its empty check";
    EXPECT_TRUE(hidden.IsWindowVisible());
    EXPECT_EQ(pTargetFrame->GetContainerManager().GetBarCount(), c.nMode == 1 ? 2 : 1);
    if (c.nMode == 1) {
      EXPECT_EQ(hidden.GetParent(), pTargetFrame);
      EXPECT_GT(Place(hidden).left, Place(target).left) << "docked at the right side";
    } else {
      auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTargetFrame->GetContainerManager().GetFirstBar());
      ASSERT_NE(pTabbed, nullptr);
      EXPECT_EQ(pTabbed->FindBarByTabNumber(0), &target);
      EXPECT_EQ(pTabbed->FindBarByTabNumber(1), &hidden);
    }
    pTargetFrame->DestroyWindow();
    for (auto& pane : panes) pane->DestroyWindow();
    panes.clear();
    HeadlessRunUntilIdle();
  }
}

TEST_F(MultiFrameTest, FramesMergeBesideAPaneOrIntoItsTabs) {
  Pane& one = NewPane("One", 0xE901);
  Pane& two = NewPane("Two", 0xE902);
  Pane& three = NewPane("Three", 0xE903);
  CKitMultiMiniFrameWnd* pGroup = Float(one, CRect(100, 100, 500, 400));
  CKitMultiMiniFrameWnd* pSecond = Float(two, CRect(550, 100, 750, 300));
  ASSERT_TRUE(pGroup && pSecond);
  HWND hSecond = pSecond->GetSafeHwnd();

  // Beside one, at its bottom.
  CPoint pt = NearEdge(one, CBRS_ALIGN_BOTTOM);
  ::SetCursorPos(pt.x, pt.y);
  EXPECT_FALSE(pGroup->DockFrameToFrame(pSecond, KIT_DM_STANDARD));
  EXPECT_TRUE(::IsWindow(hSecond) && !pSecond->IsWindowVisible()) << "hidden, not at once";
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hSecond));
  EXPECT_EQ(two.GetParent(), pGroup);
  EXPECT_LT(Place(one).bottom, Place(two).top + 1);
  EXPECT_EQ(CKitMiniFrameWnd::FindFloatingBarById(0xE902), &two);

  // Three joins two's tabs: two's place becomes a tabbed bar of both.
  CKitMultiMiniFrameWnd* pThird = Float(three, CRect(550, 350, 750, 500));
  ASSERT_NE(pThird, nullptr);
  ASSERT_TRUE(pGroup->GetContainerManager().AttachAsTab(&three, &two) != nullptr);
  HeadlessRunUntilIdle();
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, three.GetParent()->GetParent());
  ASSERT_NE(pTabbed, nullptr);
  EXPECT_EQ(pTabbed->GetTabsNum(), 2);
  EXPECT_EQ(pGroup->GetContainerManager().GetBarCount(), 2);
  EXPECT_TRUE(pGroup->GetContainerManager().HasBar(pTabbed));
  pGroup->DestroyWindow();
}

// The caption of another floating frame that shows one pane is a place to join that pane as a
// tab; a frame showing two panes, or the dragged pane's own frame, is no such place.
TEST_F(MultiFrameTest, TheCaptionOfAnotherFrameShowingOnePaneIsATabPlace) {
  Pane& dragged = NewPane("Dragged", 0xE901);
  Pane& target = NewPane("Target", 0xE902);
  Pane& more = NewPane("More", 0xE903);
  CKitMultiMiniFrameWnd* pOwn = Float(dragged, CRect(100, 400, 300, 550));
  CKitMultiMiniFrameWnd* pOther = Float(target, CRect(400, 400, 700, 600));
  ASSERT_TRUE(pOwn && pOther);
  auto captionOf = [](CKitMiniFrameWnd* pFrame) {
    CRect rectWnd, rectCaption;
    pFrame->GetWindowRect(&rectWnd);
    pFrame->GetCaptionRect(rectCaption);
    return rectWnd.TopLeft() + CPoint(20, rectCaption.CenterPoint().y);
  };
  struct Case {
    const char* name;
    CPoint point;
    BOOL bTwoPanes;
    CKitBaseControlBar* pExpected;
  };
  for (const Case& c : {Case{"the other frame's caption", captionOf(pOther), FALSE, &target},
                        Case{"its caption over two panes", captionOf(pOther), TRUE, nullptr},
                        Case{"the dragged pane's own caption", captionOf(pOwn), FALSE, nullptr}}) {
    SCOPED_TRACE(c.name);
    if (c.bTwoPanes) {
      ASSERT_TRUE(pOther->GetContainerManager().InsertControlBar(&more, &target, CBRS_ALIGN_BOTTOM));
    }
    CKitBaseControlBar* pTarget = nullptr;
    const int nStatus = frame->dockManager.CalcDockTarget(c.point, 15, CBRS_ALIGN_ANY, pTarget, &dragged, &dragged);
    EXPECT_EQ(nStatus == 3, c.pExpected != nullptr);
    EXPECT_EQ(pTarget, c.pExpected);
  }
  pOwn->DestroyWindow();
  pOther->DestroyWindow();
}

// A frame moved in the immediate mode merges into another floating frame of several panes once
// the cursor stayed over that frame for the delay of docking onto a pane.
TEST_F(MultiFrameTest, AFrameMovedOverAnotherMergesIntoItAfterTheDelay) {
  Pane& moving = NewPane("Moving", 0xE901);
  Pane& target = NewPane("Target", 0xE902);
  CKitMultiMiniFrameWnd* pMoving = Float(moving, CRect(100, 400, 300, 550));
  CKitMultiMiniFrameWnd* pTarget = Float(target, CRect(400, 300, 700, 600));
  ASSERT_TRUE(pMoving && pTarget);
  moving.SetDockMode(KIT_DT_IMMEDIATE);
  const HWND hMoving = pMoving->GetSafeHwnd();
  const CPoint pt = NearEdge(target, CBRS_ALIGN_BOTTOM);
  ::SetCursorPos(pt.x, pt.y);

  EXPECT_TRUE(frame->dockManager.OnMoveMiniFrame(pMoving)) << "the wait starts";
  HeadlessAdvanceClock(CKitDockManager::m_nTimeOutBeforeDockingBarDock / 2);
  EXPECT_TRUE(frame->dockManager.OnMoveMiniFrame(pMoving)) << "still waiting";
  EXPECT_EQ(moving.GetParent(), pMoving);
  HeadlessAdvanceClock(CKitDockManager::m_nTimeOutBeforeDockingBarDock);
  EXPECT_FALSE(frame->dockManager.OnMoveMiniFrame(pMoving)) << "merged";
  EXPECT_EQ(moving.GetParent(), pTarget);
  EXPECT_EQ(pTarget->GetContainerManager().GetBarCount(), 2);
  EXPECT_LT(Place(target).bottom, Place(moving).top + 1) << "below the target";
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hMoving)) << "the emptied frame goes";
  pTarget->DestroyWindow();
}

TEST_F(MultiFrameTest, ByTheMouseAPaneIsDraggedIntoTheGroupAndATabOutOfIt) {
  Pane& one = NewPane("One", 0xE901);
  Pane& two = NewPane("Two", 0xE902);
  Pane& three = NewPane("Three", 0xE903);
  Pane& lone = NewPane("Lone", 0xE904);
  CKitMultiMiniFrameWnd* pGroup = Float(one, CRect(100, 100, 500, 400));
  ASSERT_NE(pGroup, nullptr);
  ASSERT_TRUE(pGroup->GetContainerManager().InsertControlBar(&two, &one, CBRS_ALIGN_RIGHT));
  CKitBaseTabbedBar* pTabbed = pGroup->GetContainerManager().AttachAsTab(&three, &two);
  ASSERT_NE(pTabbed, nullptr);
  pGroup->RecalcLayout();
  CKitMultiMiniFrameWnd* pLone = Float(lone, CRect(550, 150, 750, 300));
  ASSERT_NE(pLone, nullptr);
  const HWND hLone = pLone->GetSafeHwnd();
  HeadlessRunUntilIdle();

  // The lone pane's frame is dragged by its caption until the cursor rests near one's bottom.
  CRect rectLone;
  pLone->GetWindowRect(&rectLone);
  const CPoint start(rectLone.left + 30, rectLone.top + pLone->GetCaptionHeight() / 2 + 3);
  const CPoint end = NearEdge(one, CBRS_ALIGN_BOTTOM);
  HeadlessMouseMove(start.x, start.y);
  HeadlessMouseDown(start.x, start.y);
  HeadlessRunUntilIdle();
  for (int i = 1; i <= 10; ++i) {
    HeadlessMouseMove(start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10);
    HeadlessRunUntilIdle();
  }
  HeadlessMouseUp(end.x, end.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hLone)) << "its frame went";
  EXPECT_EQ(lone.GetParent(), pGroup);
  EXPECT_EQ(pGroup->GetContainerManager().GetBarCount(), 3);
  EXPECT_LT(Place(one).bottom, Place(lone).top + 1) << "below one";

  // The tab of three is dragged off the strip: three floats in a frame of its own.
  CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
  CRect rectTab;
  ASSERT_TRUE(pTabs->GetTabRect(1, rectTab));
  pTabs->ClientToScreen(&rectTab);
  const CPoint tab = rectTab.CenterPoint();
  HeadlessMouseMove(tab.x, tab.y);
  HeadlessMouseDown(tab.x, tab.y);
  HeadlessRunUntilIdle();
  for (int i = 1; i <= 6; ++i) {
    HeadlessMouseMove(tab.x + 20 * i, tab.y - 25 * i);
    HeadlessRunUntilIdle();
  }
  HeadlessMouseUp(tab.x + 120, tab.y - 150);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pTabbed->GetTabsNum(), 1);
  CKitMiniFrameWnd* pOwn = three.GetParentMiniFrame(TRUE);
  ASSERT_NE(pOwn, nullptr);
  EXPECT_NE(pOwn, pGroup);
  EXPECT_TRUE(pOwn->IsKindOf(RUNTIME_CLASS(CKitMultiMiniFrameWnd)));
  EXPECT_TRUE(three.IsWindowVisible());
  pOwn->DestroyWindow();
  pGroup->DestroyWindow();
}

TEST_F(MultiFrameTest, AGroupWithATabbedBarGoesThroughTheDockingLayoutAndComesBackTheSame) {
  // One | (two, three as tabs), floating together; the ids are those of the panes of the
  // docking layout fuzz harness, which takes the records written here as seeds.
  Pane& one = NewPane("One", 0xE950);
  Pane& two = NewPane("Two", 0xE951);
  Pane& three = NewPane("Three", 0xE952);
  CKitMultiMiniFrameWnd* pGroup = Float(one, CRect(100, 100, 500, 400));
  ASSERT_NE(pGroup, nullptr);
  CKitBarContainerManager& manager = pGroup->GetContainerManager();
  ASSERT_TRUE(manager.InsertControlBar(&two, &one, CBRS_ALIGN_RIGHT));
  CKitBaseTabbedBar* pTabbed = manager.AttachAsTab(&three, &two);
  ASSERT_NE(pTabbed, nullptr);
  pTabbed->GetUnderlyingTabWnd()->SetActiveTab(0);
  pGroup->RecalcLayout();
  const std::vector<BYTE> record = FrameRecord(pGroup);

  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    frame->dockManager.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> layout = Bytes(file);
  WriteSeed("multi_frame_layout", 0, layout);
  WriteSeed("multi_frame_record", 2, record);

  // A new frame with the same panes, docked, reads the layout back.
  frame->DestroyWindow();
  panes.clear();
  HeadlessRunUntilIdle();
  frame = new DockingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  Pane& one2 = NewPane("One", 0xE950);
  Pane& two2 = NewPane("Two", 0xE951);
  Pane& three2 = NewPane("Three", 0xE952);
  for (Pane* pPane : {&one2, &two2, &three2}) frame->dockManager.AddControlBar(pPane);

  ASSERT_TRUE(frame->dockManager.ReadStateArchive(layout.data(), (UINT)layout.size()));
  ASSERT_EQ(frame->dockManager.GetLoadedMiniFrames().GetCount(), 1);
  auto* pLoaded = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd,
                                   static_cast<CObject*>(frame->dockManager.GetLoadedMiniFrames().GetHead()));
  ASSERT_NE(pLoaded, nullptr);
  frame->dockManager.SetDockState();
  HeadlessRunUntilIdle();

  CKitBarContainerManager& loaded = pLoaded->GetContainerManager();
  ASSERT_EQ(loaded.GetBarCount(), 2);
  EXPECT_EQ(loaded.GetFirstBar(), &one2);
  EXPECT_EQ(one2.GetParent(), pLoaded);
  auto* pLoadedTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, loaded.GetBars().GetTail());
  ASSERT_NE(pLoadedTabbed, nullptr);
  ASSERT_EQ(pLoadedTabbed->GetTabsNum(), 2);
  EXPECT_EQ(pLoadedTabbed->FindBarByTabNumber(0), &two2);
  EXPECT_EQ(pLoadedTabbed->FindBarByTabNumber(1), &three2);
  EXPECT_EQ(pLoadedTabbed->GetUnderlyingTabWnd()->GetActiveTab(), 0);
  EXPECT_TRUE(pLoaded->IsWindowVisible());
  EXPECT_LT(Place(one2).right, Place(*pLoadedTabbed).left + 1);
  EXPECT_EQ(frame->dockManager.FindBarByID(0xE952, TRUE), &three2);
  EXPECT_EQ(FrameRecord(pLoaded), record) << "written again, the same record";
  pLoaded->DestroyWindow();
  HeadlessRunUntilIdle();

  // A record cut short in its tree: refused, and the frame made for it goes with it.
  const INT_PTR nFrames = frame->dockManager.GetMiniFrames().GetCount();
  std::vector<BYTE> cut(record.begin(), record.end() - 6);
  CMemFile file2(cut.data(), (UINT)cut.size());
  CKitMiniFrameWnd::m_pWndRecentParent = frame;
  bool bRefused = false;
  {
    CArchive ar(&file2, CArchive::load);
    CKitMiniFrameWnd* pCut = nullptr;
    try {
      ar >> pCut;
    } catch (CException* e) {
      e->Delete();
      bRefused = true;
    }
  }
  CKitMiniFrameWnd::m_pWndRecentParent = nullptr;
  EXPECT_TRUE(bRefused);
  HeadlessRunUntilIdle();
  EXPECT_EQ(frame->dockManager.GetMiniFrames().GetCount(), nFrames);
}

TEST_F(MultiFrameTest, ATablessTabbedPaneIsWrittenIntoTheTreeAsAnEmptyPart) {
  Pane& one = NewPane("One", 0xE960);
  Pane& two = NewPane("Two", 0xE961);
  for (Pane* pPane : {&one, &two}) frame->dockManager.AddControlBar(pPane);
  auto* pTabbed = new CKitTabbedControlBar(TRUE);  // deletes itself with its window
  ASSERT_TRUE(pTabbed->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, (UINT)-1,
                                KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
  ASSERT_EQ(pTabbed->GetTabsNum(), 0);

  CKitBarContainerManager manager;
  manager.Create(frame, &frame->dockManager);
  ASSERT_TRUE(manager.AddControlBar(&one));
  ASSERT_TRUE(manager.InsertControlBar(pTabbed, &one, CBRS_ALIGN_RIGHT));
  ASSERT_TRUE(manager.InsertControlBar(&two, pTabbed, CBRS_ALIGN_BOTTOM));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    manager.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes = Bytes(file);
  // The pane list names the two panes only: its count says so.
  ASSERT_GE(bytes.size(), 12u);
  const int* pTail = reinterpret_cast<const int*>(bytes.data() + bytes.size() - 12);
  EXPECT_EQ(pTail[0], 2);
  EXPECT_EQ(pTail[1], 0xE960);
  EXPECT_EQ(pTail[2], 0xE961);

  CKitBarContainerManager loaded;
  loaded.Create(frame, &frame->dockManager);
  CMemFile in(bytes.data(), (UINT)bytes.size());
  bool bRead = true;
  {
    CArchive ar(&in, CArchive::load);
    try {
      loaded.Serialize(ar);
    } catch (CException* e) {
      e->Delete();
      bRead = false;
    }
  }
  ASSERT_TRUE(bRead);
  EXPECT_EQ(in.GetPosition(), in.GetLength()) << "the whole record read";
  ASSERT_EQ(loaded.GetBarCount(), 2);
  EXPECT_TRUE(loaded.HasBar(&one));
  EXPECT_TRUE(loaded.HasBar(&two));
  BOOL bFirst = FALSE;
  EXPECT_NE(loaded.FindContainer(&two, bFirst), nullptr);
  EXPECT_FALSE(bFirst);
  manager.RemoveAll();
  loaded.RemoveAll();
  pTabbed->DestroyWindow();
}

}  // namespace kitmultiminiframewnd_test
