// The dock manager's saved layout: the archive "DockingCBAndSliders" in the registry store, the
// bars' own states applied by SetDockState (rows, order, sides, floating frames, visibility),
// old and damaged archives, tabbed panes with their tabs.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "tests/support/uilib/commands/versionedworkspace.h"
#include "tests/uilib/frames/layout_fixture.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kittabbedcontrolbar.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace kitdockmanagerstate_test {

using namespace bartest;

using DockStateTest = LayoutTest;
constexpr const char* kProfile = kLayoutProfile;
constexpr UINT kFrameID = kLayoutFrameID;

TEST_F(DockStateTest, RestartPutsEveryBarBackInItsRowOrderAndVisibility) {
  BuildSample();
  const std::string before = Dump();
  SaveAll();
  // The archive seeds the fuzz harness of the layout reading (its first byte chooses it).
  std::vector<BYTE> seed = StoredArchive();
  seed.insert(seed.begin(), 0);
  testsupport::KeepFuzzSeed("fuzz_dock_state_seeds", "sample-layout.bin", seed);
  EXPECT_TRUE(Restart());
  EXPECT_EQ(Dump(), before);
  CheckInvariants();

  // A second round trip from the restored frame changes nothing either.
  SaveAll();
  EXPECT_TRUE(Restart());
  EXPECT_EQ(Dump(), before);
}

// At close the workspace saves the toolbars, a user toolbar and the dock manager's archive for
// the frame; at the next start it puts every bar back, the user toolbar made once.
TEST_F(DockStateTest, TheWorkspaceRestoresTheLayoutAtTheNextStart) {
  CKitWorkspace workspace;
  workspace.SetRegistryBase("TaverixTest\\Restart");
  CKitFrameImpl& impl = frame->GetFrameImpl();
  impl.m_nIDDefaultResource = kFrameID;
  impl.SetUserToolbarIdRange(nullptr, kLayoutUserFirst, kLayoutUserLast);
  BuildSample();
  ASSERT_NE(impl.CreateNewToolBar("Mine"), nullptr);
  HeadlessRunUntilIdle();
  const std::string before = Dump();
  ASSERT_TRUE(workspace.SaveState(nullptr, &impl));
  RegReloadStoreForTesting();

  EXPECT_TRUE(Restart(&workspace));
  EXPECT_EQ(frame->GetFrameImpl().GetUserToolbars().GetCount(), 1);
  EXPECT_EQ(Dump(), before);
  CheckInvariants();
}

using testsupport::VersionedWorkspace;

// Archive bytes written the way the dock manager writes them.
class ArchiveBytes {
 public:
  ArchiveBytes& Int(int n) {
    ar_ << n;
    return *this;
  }
  ArchiveBytes& Text(const char* psz) {
    ar_ << CString(psz);
    return *this;
  }
  // A tab window's data with one tab.
  ArchiveBytes& OneTab(int nBarID) { return Int(1).Text("Tab").Int(1).Int(nBarID).Int(1).Int(-1).Int(-1).Int(0).Int(0); }
  std::vector<BYTE> Bytes() {
    ar_.Flush();
    const UINT n = (UINT)file_.GetLength();
    BYTE* p = file_.Detach();
    std::vector<BYTE> bytes(p, p + n);
    free(p);
    return bytes;
  }

 private:
  CMemFile file_{1024};
  CArchive ar_{&file_, CArchive::store};
};

constexpr UINT kPaneA = 0xE950;
constexpr UINT kPaneB = 0xE951;
constexpr UINT kMissing = 0xE9FF;

struct ArchiveCase {
  const char* name;
  int nMajor, nMinor;  // the stored workspace version (-1: no workspace)
  std::vector<BYTE> (*build)();
  std::vector<UINT> loaded;  // the panes on the loaded list, head first
  BOOL bPaneAHiddenDocument;
};

const ArchiveCase kArchiveCases[] = {
    {"hidden tabbed documents read from 9.2 on", 9, 55,
     [] { return ArchiveBytes().Int(0).Int(0).Int(0).Int(0).Int(1).Int((int)kPaneA).Bytes(); }, {}, TRUE},
    {"an older workspace has no items 9 and 10", 9, 1,
     [] { return ArchiveBytes().Int(0).Int(0).Int(0).Int(0).Int(1).Int((int)kPaneA).Bytes(); }, {}, FALSE},
    {"a stored pane the program no longer makes is skipped", 9, 55,
     [] {
       return ArchiveBytes().Int(0).Int(3).Int(1).Int((int)kPaneB).Int(1).Int((int)kMissing).Int(1).Int((int)kPaneA)
           .Int(0).Int(0).Int(0).Bytes();
     },
     {kPaneA, kPaneB}, FALSE},
    {"a tabbed bar that is not found is read past in step", 9, 55,
     [] {
       return ArchiveBytes().Int(1).Int((int)kMissing).OneTab((int)kPaneB).Int(1).Int(1).Int((int)kPaneA).Int(0).Int(0)
           .Int(0).Bytes();
     },
     {kPaneA}, FALSE},
    {"a tab before any slider waits like a bar not found", 9, 55,
     [] { return ArchiveBytes().Int(0).Int(1).Int(1).Int(-1).Int((int)kPaneA).Int(0).Int(0).Int(0).Bytes(); }, {},
     FALSE},
};

TEST_F(DockStateTest, ArchiveCases) {
  for (const ArchiveCase& c : kArchiveCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (UINT nID : {kPaneA, kPaneB}) {
      panes.push_back(std::make_unique<TestPane>());
      TestPane& pane = *panes.back();
      ASSERT_TRUE(pane.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 70), frame, nID,
                                KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
      frame->dockManager.AddControlBar(&pane);
    }
    const std::vector<BYTE> bytes = c.build();
    std::vector<BYTE> seed(1, 0);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    testsupport::KeepFuzzSeed("fuzz_dock_state_seeds", "case-" + std::to_string(&c - kArchiveCases) + ".bin", seed);
    StoreArchive(bytes);
    std::unique_ptr<VersionedWorkspace> workspace;
    if (c.nMajor >= 0) workspace = std::make_unique<VersionedWorkspace>(c.nMajor, c.nMinor);
    EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
    EXPECT_FALSE(frame->dockManager.IsLayoutInvalid());
    std::vector<UINT> loaded;
    for (POSITION pos = frame->dockManager.GetLoadedBars().GetHeadPosition(); pos;)
      loaded.push_back((UINT) static_cast<CWnd*>(frame->dockManager.GetLoadedBars().GetNext(pos))->GetDlgCtrlID());
    EXPECT_EQ(loaded, c.loaded);
    TestPane& paneA = *panes[0];
    EXPECT_EQ(paneA.IsTabbedDocument(), c.bPaneAHiddenDocument);
    EXPECT_EQ((paneA.GetStyle() & WS_VISIBLE) == 0, c.bPaneAHiddenDocument != FALSE);
    frame->dockManager.SetDockState();
    HeadlessRunUntilIdle();
    EXPECT_TRUE(frame->dockManager.GetLoadedBars().IsEmpty());
  }
}

// A docking frame whose bars are all docked toolbars writes five zero counts.
TEST_F(DockStateTest, DockedToolbarsOnlyWriteFiveZeroCounts) {
  for (const BarPlace& p : kLayoutSample) {
    if (p.dwSide != 0) Place(NewToolBar(p.nID, p.cx), p.dwSide, p.nRow, p.nAlong);
  }
  SaveAll();
  EXPECT_EQ(StoredArchive(), std::vector<BYTE>(20, 0));
  EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
  EXPECT_TRUE(frame->dockManager.GetLoadedBars().IsEmpty());
  EXPECT_TRUE(frame->dockManager.GetLoadedMiniFrames().IsEmpty());
  EXPECT_TRUE(frame->dockManager.GetLoadedAutoHideRecords().empty());
}

// Counts the layouts it is asked for.
class CountingManager : public CKitDockManager {
 public:
  int nLayouts = 0;
  void RecalcLayout(BOOL bNotify) override {
    ++nLayouts;
    CKitDockManager::RecalcLayout(bNotify);
  }
  void AdjustDockingLayout(HDWP hdwp) override {
    ++nLayouts;
    CKitDockManager::AdjustDockingLayout(hdwp);
  }
};

TEST_F(DockStateTest, NothingLoadedAndNoBarsDoesNothing) {
  CountingManager manager;
  manager.Create(frame);
  EXPECT_FALSE(manager.LoadState(kProfile, 99));
  manager.SetDockState();
  EXPECT_EQ(manager.nLayouts, 0);
  EXPECT_FALSE(g_bKitRestoringDockState);
  EXPECT_FALSE(CKitDockManager::m_bRestoringLayout);
}

// Every truncation of a saved archive (with a floating frame in it) and counts beyond the data
// are refused whole: the layout is marked invalid, nothing read stays (no frame, no leak) and
// SetDockState leaves every bar where it is.
TEST_F(DockStateTest, DamagedArchiveIsRefusedWhole) {
  VersionedWorkspace workspace(9, 55);
  BuildSample();
  SaveAll();
  const std::vector<BYTE> good = StoredArchive();
  ASSERT_GT(good.size(), 20u);

  std::vector<std::vector<BYTE>> damaged;
  // (An empty value is no value: LoadState answers FALSE and nothing is marked.)
  for (size_t n = 1; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + (long)n);
  // The counts of items 1, 3 and 5 lie at the start; item 7's and 9's at the end.
  for (size_t nAt : {size_t(0), size_t(4), size_t(8), good.size() - 8, good.size() - 4}) {
    for (int nCount : {-1, 0x7FFFFFFF, 0x10000}) {
      std::vector<BYTE> bytes = good;
      for (int i = 0; i < 4; ++i) bytes[nAt + (size_t)i] = (BYTE)((unsigned)nCount >> (8 * i));
      damaged.push_back(bytes);
    }
  }

  const std::string before = Dump();
  const int nFrames = frame->dockManager.GetMiniFrames().GetCount();
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("damaged archive " + std::to_string(i) + " of " + std::to_string(damaged[i].size()) + " bytes");
    StoreArchive(damaged[i]);
    EXPECT_FALSE(frame->dockManager.LoadState(kProfile, kFrameID));
    EXPECT_TRUE(frame->dockManager.IsLayoutInvalid());
    EXPECT_TRUE(frame->dockManager.GetLoadedBars().IsEmpty());
    EXPECT_TRUE(frame->dockManager.GetLoadedMiniFrames().IsEmpty());
    frame->dockManager.SetDockState();
    HeadlessRunUntilIdle();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(frame->dockManager.GetMiniFrames().GetCount(), nFrames);
  }

  // The next sound archive is taken again; read twice before it is applied, the first
  // reading's floating frame does not stay behind.
  StoreArchive(good);
  EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
  EXPECT_FALSE(frame->dockManager.IsLayoutInvalid());
  EXPECT_EQ(frame->dockManager.GetLoadedMiniFrames().GetCount(), 1);
  EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
  EXPECT_EQ(frame->dockManager.GetLoadedMiniFrames().GetCount(), 1);
  EXPECT_EQ(frame->dockManager.GetMiniFrames().GetCount(), nFrames + 1);
  frame->dockManager.SetDockState();
  HeadlessRunUntilIdle();
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(frame->dockManager.GetMiniFrames().GetCount(), nFrames);
}

}  // namespace kitdockmanagerstate_test

namespace kitdockmanagerstate_test {

// Panes docked in groups on the frame's sides: two above each other on the left, one at the
// bottom.
class GroupStateTest : public DockStateTest {
 protected:
  class GroupPane : public CKitDockingControlBar {
   public:
    void PostNcDestroy() override {}
  };
  static constexpr UINT kPaneIDs[] = {0xEC01, 0xEC02, 0xEC03};

  void MakePanes() {
    groupPanes.clear();
    for (UINT nID : kPaneIDs) {
      groupPanes.push_back(std::make_unique<GroupPane>());
      // Hidden until docked: the frame lays out no pane of no group.
      ASSERT_TRUE(groupPanes.back()->CreateEx(0, "pane", frame, CRect(0, 0, 160, 120), TRUE, nID, WS_CHILD | CBRS_LEFT,
                                              0x20, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
      frame->dockManager.AddControlBar(groupPanes.back().get());
    }
  }
  void DockPanes() {
    ASSERT_TRUE(groupPanes[0]->DockToFrameWindow(CBRS_ALIGN_LEFT));
    CKitSlider* pLeft = groupPanes[0]->GetDefaultSlider();
    ASSERT_NE(pLeft, nullptr);
    groupPanes[1]->ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pLeft->InsertControlBar(groupPanes[1].get(), groupPanes[0].get(), CBRS_ALIGN_BOTTOM));
    groupPanes[1]->SetDefaultSlider(pLeft->GetSafeHwnd());
    CRect rectBottom(0, 0, 300, 130);
    frame->ClientToScreen(&rectBottom);
    ASSERT_TRUE(groupPanes[2]->DockToFrameWindow(CBRS_ALIGN_BOTTOM, &rectBottom));
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  // Each pane's rectangle in the frame and its group's slider, and the sliders shown.
  std::string GroupDump() {
    std::ostringstream text;
    for (auto& pPane : groupPanes) {
      CRect rect;
      pPane->GetWindowRect(&rect);
      frame->ScreenToClient(&rect);
      CKitSlider* pSlider = pPane->GetDefaultSlider();
      text << pPane->GetDlgCtrlID() << " " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom
           << " slider " << (pSlider != nullptr ? pSlider->GetDlgCtrlID() : 0) << "; ";
    }
    text << ShownSliders() << " sliders";
    return text.str();
  }
  int ShownSliders() {
    int n = 0;
    for (CWnd* pChild = frame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
      if (pChild->IsKindOf(RUNTIME_CLASS(CKitSlider)) && pChild->IsWindowVisible()) ++n;
    return n;
  }
  int AllSliders() {
    int n = 0;
    for (CWnd* pChild = frame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
      if (pChild->IsKindOf(RUNTIME_CLASS(CKitSlider))) ++n;
    return n;
  }
  // A new frame of the same size with the panes made again, undocked, as a program starts.
  void RestartWithPanes() {
    CRect rectFrame;
    frame->GetWindowRect(&rectFrame);
    for (auto& pPane : groupPanes) pPane->DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    groupPanes.clear();
    DockTest::SetUp();
    frame->ResizeTo(rectFrame.Width(), rectFrame.Height());
    frame->ShowWindow(SW_SHOW);
    MakePanes();
  }
  void TearDown() override {
    for (auto& pPane : groupPanes)
      if (pPane->GetSafeHwnd() != nullptr) pPane->DestroyWindow();
    DockStateTest::TearDown();
  }
  std::vector<std::unique_ptr<GroupPane>> groupPanes;
};

TEST_F(GroupStateTest, DockedGroupsComeBackWithTheirSlidersAtTheNextStart) {
  MakePanes();
  DockPanes();
  const std::string before = GroupDump();
  ASSERT_EQ(ShownSliders(), 3);  // two default sliders and the one between the left panes
  ASSERT_TRUE(frame->dockManager.SaveState(kProfile, kFrameID));
  RegReloadStoreForTesting();
  std::vector<BYTE> seed = StoredArchive();
  seed.insert(seed.begin(), 0);
  testsupport::KeepFuzzSeed("fuzz_dock_state_seeds", "docked-groups.bin", seed);

  RestartWithPanes();
  EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
  frame->dockManager.SetDockState();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  EXPECT_EQ(GroupDump(), before);
  EXPECT_EQ(groupPanes[0]->GetDefaultSlider(), groupPanes[1]->GetDefaultSlider());
}

// The tabbed pane of the first two panes with its tabs in order and its place, and where the
// third pane floats.
std::string TabbedDump(CWnd* pFrame, CKitDockingControlBar* pTab, CKitDockingControlBar* pFloating) {
  std::ostringstream text;
  CKitBaseTabbedBar* pTabbed = pTab->GetParentTabbedBar();
  if (pTabbed == nullptr) return "no tabbed pane";
  CRect rect;
  pTabbed->GetWindowRect(&rect);
  pFrame->ScreenToClient(&rect);
  text << "tabs";
  for (int i = 0; i < pTabbed->GetTabsNum(); ++i) text << " " << pTabbed->FindBarByTabNumber(i)->GetDlgCtrlID();
  text << " active " << pTabbed->GetUnderlyingTabWnd()->GetActiveTabIndex() << " at " << rect.left << ","
       << rect.top << "," << rect.right << "," << rect.bottom << (pTabbed->GetDefaultSlider() ? " docked" : " loose")
       << (pTabbed->GetCaptionHeight() > 0 ? " with its caption" : " without caption")
       << (pTabbed->CanBeClosed() && (pTabbed->GetLibraryStyle() & KIT_CBRS_AUTOHIDE) != 0 ? ", may close and hide"
                                                                                              : ", may not close or hide");
  CKitMiniFrameWnd* pMiniFrame = pFloating->GetParentMiniFrame(TRUE);
  if (pMiniFrame == nullptr) return text.str() + "; not floating";
  pMiniFrame->GetWindowRect(&rect);
  text << "; floating at " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
  return text.str();
}

TEST_F(GroupStateTest, ATabbedPaneAndAFloatingPaneComeBackAtTheNextStart) {
  MakePanes();
  ASSERT_TRUE(groupPanes[0]->DockToFrameWindow(CBRS_ALIGN_LEFT));
  groupPanes[1]->ShowWindow(SW_SHOWNOACTIVATE);
  ASSERT_EQ(groupPanes[1]->AttachToTabWnd(groupPanes[0].get(), KIT_DM_MOUSE, TRUE), groupPanes[1].get());
  // The first tab made the active one.
  groupPanes[0]->GetParentTabbedBar()->GetUnderlyingTabWnd()->SetActiveTab(0);
  // The third pane floats off the bottom side.
  ASSERT_TRUE(groupPanes[2]->DockToFrameWindow(CBRS_ALIGN_BOTTOM));
  ASSERT_TRUE(groupPanes[2]->FloatControlBar(CRect(400, 200, 560, 320), KIT_DM_SHOW, true));
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  const std::string before = TabbedDump(frame, groupPanes[0].get(), groupPanes[2].get());
  ASSERT_EQ(before.rfind("tabs 60417 60418 active 0 at 0,", 0), 0u) << before;
  ASSERT_TRUE(frame->dockManager.SaveState(kProfile, kFrameID));
  RegReloadStoreForTesting();
  std::vector<BYTE> seed = StoredArchive();
  seed.insert(seed.begin(), 0);
  testsupport::KeepFuzzSeed("fuzz_dock_state_seeds", "tabbed-and-floating.bin", seed);

  RestartWithPanes();
  EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
  frame->dockManager.SetDockState();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  EXPECT_EQ(TabbedDump(frame, groupPanes[0].get(), groupPanes[2].get()), before);
}

TEST_F(GroupStateTest, ALayoutCutAnywhereInAGroupIsRefusedAndLeavesNoSlider) {
  MakePanes();
  DockPanes();
  ASSERT_TRUE(frame->dockManager.SaveState(kProfile, kFrameID));
  RegReloadStoreForTesting();
  const std::vector<BYTE> bytes = StoredArchive();
  ASSERT_GT(bytes.size(), 100u);
  RestartWithPanes();
  const int nBefore = AllSliders();
  // Cut inside the first slider's rectangle (after its base record, id and step), inside its
  // group's tree, and before the mini frames.
  for (size_t nCut : {size_t(8 + 4 + 8 + 8 + 8), size_t(80), bytes.size() / 2, bytes.size() - 30}) {
    SCOPED_TRACE(nCut);
    EXPECT_FALSE(frame->dockManager.ReadStateArchive(bytes.data(), (UINT)nCut));
    EXPECT_TRUE(frame->dockManager.IsLayoutInvalid());
    EXPECT_EQ(AllSliders(), nBefore);
  }
}

// Each tab of a tabbed pane: its pane's id and label, "hidden" and "fixed" for a hidden tab and
// one that may not leave, and the active tab.
std::string TabsDump(CKitBaseTabbedBar& tabbed) {
  std::ostringstream text;
  CKitBaseTabWnd* pTabs = tabbed.GetUnderlyingTabWnd();
  for (int i = 0; i < pTabs->GetTabsNum(); ++i) {
    CString strLabel;
    pTabs->GetTabLabel(i, strLabel);
    text << pTabs->GetTabWnd(i)->GetDlgCtrlID() << " " << (LPCSTR)strLabel << (pTabs->IsTabVisible(i) ? "" : " hidden")
         << (pTabs->IsTabDetachable(i) ? "" : " fixed") << "; ";
  }
  text << "active " << pTabs->GetActiveTabIndex();
  return text.str();
}

// A tabbed pane that cannot float is kept with its tabs: at the next start, made again with its
// panes in their first order, it takes back their order, labels, visibility, detachability and
// the active tab; its panes stay its tabs.
TEST_F(GroupStateTest, ATabbedPaneThatCannotFloatGetsItsTabsBackAtTheNextStart) {
  constexpr UINT kTabbedID = 0xEC10;
  auto makeTabbed = [this]() -> CKitTabbedControlBar* {
    auto* pTabbed = new CKitTabbedControlBar;  // deletes itself with its window
    if (!pTabbed->CreateEx(0, "Tabs", frame, CRect(0, 0, 200, 300), TRUE, kTabbedID, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                           0x20, KIT_CBRS_RESIZE))
      return nullptr;
    frame->dockManager.AddControlBar(pTabbed);
    for (auto& pPane : groupPanes) {
      frame->dockManager.RemoveControlBar(pPane.get());
      pTabbed->AddTab(pPane.get(), TRUE, FALSE);
    }
    return pTabbed;
  };
  MakePanes();
  CKitTabbedControlBar* pTabbed = makeTabbed();
  ASSERT_NE(pTabbed, nullptr);
  CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
  const char* labels[] = {"Notes", "Tasks", "Calls"};
  for (int i = 0; i < 3; ++i) pTabs->SetTabLabel(i, labels[i]);
  pTabs->MoveTab(0, 2);
  pTabs->ShowTab(0, FALSE);
  pTabs->SetActiveTab(1);
  pTabs->EnableTabDetach(2, FALSE);
  HeadlessRunUntilIdle();
  const std::string before = TabsDump(*pTabbed);
  ASSERT_EQ(before, "60418 Tasks hidden; 60419 Calls; 60417 Notes fixed; active 1");
  ASSERT_TRUE(frame->dockManager.SaveState(kProfile, kFrameID));
  RegReloadStoreForTesting();

  RestartWithPanes();
  pTabbed = makeTabbed();
  ASSERT_NE(pTabbed, nullptr);
  ASSERT_NE(TabsDump(*pTabbed), before);
  EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
  frame->dockManager.SetDockState();
  HeadlessRunUntilIdle();
  EXPECT_EQ(TabsDump(*pTabbed), before);
  for (auto& pPane : groupPanes) {
    EXPECT_EQ(pPane->GetParentTabbedBar(), pTabbed);
    EXPECT_EQ(pPane->GetParentMiniFrame(TRUE), nullptr);
  }
  EXPECT_TRUE(pTabbed->IsWindowVisible());
}

// A floatable tabbed pane without an id of its own is named by its first tab's id, in the
// record the reader expects (1, -1, the tab's id), so that the rest of the archive reads in step.
TEST_F(GroupStateTest, ATabbedPaneWithoutAnIdIsNamedByItsFirstTab) {
  MakePanes();
  auto* pTabbed = new CKitTabbedControlBar;  // deletes itself with its window
  ASSERT_TRUE(pTabbed->CreateEx(0, "Tabs", frame, CRect(0, 0, 200, 300), TRUE, (UINT)-1,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, KIT_CBRS_FLOAT | KIT_CBRS_RESIZE));
  frame->dockManager.AddControlBar(pTabbed);
  for (auto& pPane : groupPanes) {
    frame->dockManager.RemoveControlBar(pPane.get());
    pTabbed->AddTab(pPane.get(), TRUE, FALSE);
  }
  ASSERT_TRUE(frame->dockManager.SaveState(kProfile, kFrameID));
  RegReloadStoreForTesting();
  EXPECT_EQ(StoredArchive(),
            ArchiveBytes().Int(0).Int(1).Int(1).Int(-1).Int((int)kPaneIDs[0]).Int(0).Int(0).Int(0).Bytes());
}

}  // namespace kitdockmanagerstate_test
