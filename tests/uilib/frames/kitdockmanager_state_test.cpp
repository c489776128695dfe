// The dock manager's saved layout: the archive "DockingCBAndSliders" in the registry store, the
// bars' own states applied by SetDockState (rows, order, sides, floating frames, visibility),
// old and damaged archives.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dock_fixture.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/frames/kitglobalutils.h"
#include "uilib/frames/kitminiframewnd.h"
#include "uilib/toolbars/kitregistry.h"
#include "uilib/toolbars/kitworkspace.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace kitdockmanager_state_test {

using namespace bartest;

constexpr const char* kProfile = "Software\\TaverixTest\\DockState\\";
constexpr UINT kFrameID = 7;

// A toolbar of a fixed size that loads no buttons.
class FixedToolBar : public CKitToolBar {
 public:
  CSize size{120, 24};
  CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? size : CSize(size.cy, size.cx); }
  CSize CalcSize(BOOL bVert) override { return bVert ? CSize(size.cy, size.cx) : size; }
  void CalcSizeForLength(CSize& sizeOut, int, BOOL) override { sizeOut = size; }
  void PostNcDestroy() override {}
};

// A docking pane of a fixed size.
class TestPane : public CKitDockingControlBar {
 public:
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(90, 70); }
  void PostNcDestroy() override {}
};

// Where a toolbar of the sample layout goes.
struct BarPlace {
  UINT nID;
  int cx;
  DWORD dwSide;  // 0: floating
  int nRow;
  int nAlong;
  BOOL bVisible;
};

const BarPlace kSample[] = {
    {0xE901, 160, CBRS_ALIGN_TOP, 0, 0, TRUE},       {0xE902, 120, CBRS_ALIGN_TOP, 0, 200, TRUE},
    {0xE903, 140, CBRS_ALIGN_TOP, 1, 40, TRUE},      {0xE904, 100, CBRS_ALIGN_LEFT, 0, 10, TRUE},
    {0xE905, 130, CBRS_ALIGN_BOTTOM, 0, 60, TRUE},   {0xE906, 110, CBRS_ALIGN_TOP, 0, 420, FALSE},
    {0xE907, 150, 0, 0, 0, TRUE},                    {0xE908, 90, CBRS_ALIGN_RIGHT, 0, 30, TRUE},
};

class DockStateTest : public DockTest {
 public:
  void SetUp() override {
    DockTest::SetUp();
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame = nullptr;
    HeadlessRunUntilIdle();
    toolbars.clear();
    panes.clear();
    g_bKitRestoringDockState = FALSE;
  }

  FixedToolBar& NewToolBar(UINT nID, int cx) {
    toolbars.push_back(std::make_unique<FixedToolBar>());
    FixedToolBar& bar = *toolbars.back();
    bar.size = CSize(cx, 24);
    EXPECT_TRUE(bar.CreateEx(frame, 0x0800, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), nID));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return bar;
  }
  CKitDockBar* Side(DWORD dwSide) { return frame->dockManager.FindDockBar(dwSide, TRUE); }

  // Docks a toolbar into a row of a dock bar at a place along it (a new last row when there is
  // none).
  void Place(FixedToolBar& bar, DWORD dwSide, int nRow, int nAlong) {
    CKitDockBar* pDockBar = Side(dwSide);
    const BOOL bHorz = pDockBar->IsHorizontal();
    CRect rectDock;
    pDockBar->GetWindowRect(&rectDock);
    const int nThick = bHorz ? rectDock.Height() : rectDock.Width();
    POSITION posRow = pDockBar->GetRows().FindIndex(nRow);
    const int nAcross = posRow ? static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetAt(posRow))->GetRowOffset() : nThick;
    CSize size = bar.CalcFixedLayout(FALSE, bHorz);
    CRect rect = bHorz ? CRect(nAlong, nAcross, nAlong + size.cx, nAcross + size.cy)
                       : CRect(nAcross, nAlong, nAcross + size.cx, nAlong + size.cy);
    pDockBar->ClientToScreen(&rect);
    frame->dockManager.DockControlBar(&bar, pDockBar->GetDockBarID(), &rect);
  }

  // The sample: bars in two rows at the top, on the left (vertical), the bottom and the right,
  // one floating and one hidden.
  void BuildSample() {
    for (const BarPlace& p : kSample) {
      FixedToolBar& bar = NewToolBar(p.nID, p.cx);
      Place(bar, p.dwSide ? p.dwSide : CBRS_ALIGN_TOP, p.nRow, p.nAlong);
    }
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    for (size_t i = 0; i < std::size(kSample); ++i) {
      FixedToolBar& bar = *toolbars[i];
      if (kSample[i].dwSide == 0) {
        ASSERT_TRUE(bar.FloatControlBar(CRect(420, 330, 600, 360), KIT_DM_UNKNOWN, true));
      }
      if (!kSample[i].bVisible) bar.ShowControlBar(FALSE, FALSE, FALSE);
    }
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }

  // Every toolbar's place: dock bar, row and rectangle, or its floating frame's rectangle; and
  // whether it is shown.
  std::string Dump() {
    std::ostringstream out;
    for (auto& pBar : toolbars) {
      out << std::hex << pBar->GetDlgCtrlID() << std::dec << ": ";
      if (CKitDockBar* pDockBar = pBar->GetParentDockBar()) {
        CRect rect = RectInParent(pBar.get());
        out << "dock " << pDockBar->GetDockBarID() << " row " << pDockBar->GetRowIndex(pBar->GetDockBarRow()) << " "
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
      } else if (CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE)) {
        CRect rect;
        pMiniFrame->GetWindowRect(&rect);
        out << "floating " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom
            << ((pMiniFrame->GetStyle() & WS_VISIBLE) ? " frame shown" : " frame hidden");
      } else {
        out << "nowhere";
      }
      out << ((pBar->GetStyle() & WS_VISIBLE) ? " shown" : " hidden") << "\n";
    }
    return out.str();
  }

  // What the workspace does at close: each toolbar saves its own state, then the manager.
  void SaveAll() {
    for (auto& pBar : toolbars) pBar->SaveState(kProfile);
    ASSERT_TRUE(frame->dockManager.SaveState(kProfile, kFrameID));
    RegReloadStoreForTesting();
  }

  // A new frame of the same size with the same toolbars docked at the top in creation order,
  // as a program starts; then what the workspace does at start. Answers LoadState's result.
  BOOL Restart(BOOL bLoadBars = TRUE) {
    CRect rectFrame;
    frame->GetWindowRect(&rectFrame);
    std::vector<std::pair<UINT, int>> made;
    for (auto& pBar : toolbars) made.emplace_back((UINT)pBar->GetDlgCtrlID(), pBar->size.cx);
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    toolbars.clear();
    panes.clear();
    DockTest::SetUp();
    frame->ResizeTo(rectFrame.Width(), rectFrame.Height());
    frame->ShowWindow(SW_SHOW);
    for (auto [nID, cx] : made) {
      FixedToolBar& bar = NewToolBar(nID, cx);
      frame->dockManager.DockControlBar(&bar, KIT_IDW_DOCKBAR_TOP);
    }
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    if (bLoadBars) {
      for (auto& pBar : toolbars) pBar->LoadState(kProfile);
    }
    const BOOL bLoaded = frame->dockManager.LoadState(kProfile, kFrameID);
    frame->dockManager.SetDockState();
    HeadlessRunUntilIdle();
    return bLoaded;
  }

  std::vector<BYTE> StoredArchive() {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!registry.Open(CKitDockManager::StateSection(kProfile, kFrameID)) ||
        !registry.ReadBinary("DockingCBAndSliders", pData, nBytes))
      return {};
    std::unique_ptr<BYTE[]> hold(pData);
    return std::vector<BYTE>(pData, pData + nBytes);
  }
  void StoreArchive(const std::vector<BYTE>& bytes) {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(registry.CreateKey(CKitDockManager::StateSection(kProfile, kFrameID)));
    ASSERT_TRUE(registry.WriteBinary("DockingCBAndSliders", bytes.data(), (UINT)bytes.size()));
  }

  std::vector<std::unique_ptr<FixedToolBar>> toolbars;
  std::vector<std::unique_ptr<TestPane>> panes;
};

TEST_F(DockStateTest, RestartPutsEveryBarBackInItsRowOrderAndVisibility) {
  BuildSample();
  const std::string before = Dump();
  SaveAll();
  // The archive seeds the fuzz harness of the layout reading (its first byte chooses it).
  std::vector<BYTE> seed = StoredArchive();
  seed.insert(seed.begin(), 0);
  testsupport::KeepFuzzSeed("fuzz_dock_state", "sample-layout.bin", seed);
  EXPECT_TRUE(Restart());
  EXPECT_EQ(Dump(), before);
  CheckInvariants();

  // A second round trip from the restored frame changes nothing either.
  SaveAll();
  EXPECT_TRUE(Restart());
  EXPECT_EQ(Dump(), before);
}

// A workspace whose stored data version is chosen by the test.
class VersionedWorkspace : public CKitWorkspace {
 public:
  VersionedWorkspace(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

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
    testsupport::KeepFuzzSeed("fuzz_dock_state", "case-" + std::to_string(&c - kArchiveCases) + ".bin", seed);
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
  for (const BarPlace& p : kSample) {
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

  // The next sound archive is taken again.
  StoreArchive(good);
  EXPECT_TRUE(frame->dockManager.LoadState(kProfile, kFrameID));
  EXPECT_FALSE(frame->dockManager.IsLayoutInvalid());
}

}  // namespace kitdockmanager_state_test
