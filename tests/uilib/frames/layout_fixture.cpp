/*
 * Builds a known toolbar layout, writes it out as text, and takes it through a save and a
 * simulated program restart, so that a test can compare the text before and after. A test fills
 * the frame with BuildSample, stores the layout with SaveAll, and calls Restart to load it into
 * new toolbars. The layout and the raw archive helpers share one profile and frame id, so bytes
 * put in by StoreArchive are what a later Restart without a workspace loads. The toolbars vector
 * owns the bar objects and its order matters: sample entries are matched to bars by index.
 */
#include "layout_fixture.h"

#include <sstream>
#include <utility>

#include "platform/win/headless.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"

namespace bartest {

// Bars in one row are spaced so they do not overlap: 0xE901 covers 0 to 160, 0xE902 200 to 320 and
// 0xE906 420 to 530. The row 1 entry comes after row 0 has bars, because Place only finds rows
// that already exist.
const std::vector<BarPlace> kLayoutSample = {
    {0xE901, 160, CBRS_ALIGN_TOP, 0, 0, TRUE},     {0xE902, 120, CBRS_ALIGN_TOP, 0, 200, TRUE},
    {0xE903, 140, CBRS_ALIGN_TOP, 1, 40, TRUE},    {0xE904, 100, CBRS_ALIGN_LEFT, 0, 10, TRUE},
    {0xE905, 130, CBRS_ALIGN_BOTTOM, 0, 60, TRUE}, {0xE906, 110, CBRS_ALIGN_TOP, 0, 420, FALSE},
    {0xE907, 150, 0, 0, 0, TRUE},                  {0xE908, 90, CBRS_ALIGN_RIGHT, 0, 30, TRUE},
};

void LayoutTest::SetUp() {
  DockTest::SetUp();
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
}

void LayoutTest::TearDown() {
  // The windows go before the bar objects they belong to. The bars' PostNcDestroy is empty, so the
  // objects outlive their windows until the vectors are cleared.
  if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
  frame = nullptr;
  HeadlessRunUntilIdle();
  toolbars.clear();
  panes.clear();
  // This flag is global and would otherwise carry over into the next test.
  g_bKitRestoringDockState = FALSE;
}

// The returned reference stays valid as more bars are added, since the vector holds pointers. It
// dies when Restart or TearDown clears the vector.
FixedToolBar& LayoutTest::NewToolBar(UINT nID, int cx) {
  toolbars.push_back(std::make_unique<FixedToolBar>());
  FixedToolBar& bar = *toolbars.back();
  bar.size = CSize(cx, 24);
  EXPECT_TRUE(bar.CreateEx(frame, 0x0800, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), nID));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  return bar;
}

// Builds the target rectangle in the dock bar's client coordinates, then converts it to screen
// coordinates for docking. On a horizontal side, a 120 wide bar at 200 spans x 200 to 320 and is
// 24 high; on a vertical side, a bar of length 100 at 10 spans y 10 to 110 and is 24 wide.
void LayoutTest::Place(FixedToolBar& bar, DWORD dwSide, int nRow, int nAlong) {
  CKitDockBar* pDockBar = Side(dwSide);
  const BOOL bHorz = pDockBar->IsHorizontal();
  CRect rectDock;
  pDockBar->GetWindowRect(&rectDock);
  const int nThick = bHorz ? rectDock.Height() : rectDock.Width();
  POSITION posRow = pDockBar->GetRows().FindIndex(nRow);
  // A row index past the end gives no position, so the bar is aimed at the far edge of the dock
  // bar, beyond the existing rows.
  const int nAcross = posRow ? static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetAt(posRow))->GetRowOffset() : nThick;
  CSize size = bar.CalcFixedLayout(FALSE, bHorz);
  CRect rect = bHorz ? CRect(nAlong, nAcross, nAlong + size.cx, nAcross + size.cy)
                     : CRect(nAcross, nAlong, nAcross + size.cx, nAlong + size.cy);
  pDockBar->ClientToScreen(&rect);
  frame->dockManager.DockControlBar(&bar, pDockBar->GetDockBarID(), &rect);
}

void LayoutTest::BuildSample() {
  for (const BarPlace& p : kLayoutSample) {
    FixedToolBar& bar = NewToolBar(p.nID, p.cx);
    Place(bar, p.dwSide ? p.dwSide : CBRS_ALIGN_TOP, p.nRow, p.nAlong);
  }
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  // Floating and hiding wait until every bar is docked and laid out. The indexes match only if
  // toolbars was empty when BuildSample began.
  for (size_t i = 0; i < kLayoutSample.size(); ++i) {
    FixedToolBar& bar = *toolbars[i];
    if (kLayoutSample[i].dwSide == 0) {
      ASSERT_TRUE(bar.FloatControlBar(CRect(420, 330, 600, 360), KIT_DM_UNKNOWN, true));
    }
    if (!kLayoutSample[i].bVisible) bar.ShowControlBar(FALSE, FALSE, FALSE);
  }
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
}

std::string LayoutTest::Dump() {
  std::ostringstream out;
  auto dumpBar = [&out](CKitControlBar* pBar) {
    // The hex setting sticks to the stream, so it is switched back before the coordinates are
    // written.
    out << std::hex << pBar->GetDlgCtrlID() << std::dec << ": ";
    if (CKitDockBar* pDockBar = pBar->GetParentDockBar()) {
      CRect rect = RectInParent(pBar);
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
  };
  for (auto& pBar : toolbars) dumpBar(pBar.get());
  const CObList& users = frame->GetFrameImpl().GetUserToolbars();
  for (POSITION pos = users.GetHeadPosition(); pos;) {
    out << "user ";
    dumpBar(static_cast<CKitControlBar*>(users.GetNext(pos)));
  }
  return out.str();
}

void LayoutTest::SaveAll() {
  for (auto& pBar : toolbars) pBar->SaveState(kLayoutProfile);
  // A failed assertion returns from this function only, skipping the reload below, while the
  // calling test goes on.
  ASSERT_TRUE(frame->dockManager.SaveState(kLayoutProfile, kLayoutFrameID));
  RegReloadStoreForTesting();
}

// Invalidates every toolbar reference and frame pointer the test took earlier.
BOOL LayoutTest::Restart(CKitWorkspace* pWorkspace) {
  CRect rectFrame;
  frame->GetWindowRect(&rectFrame);
  std::vector<std::pair<UINT, int>> made;
  // Ids and widths are read now because the windows and then the objects are destroyed below.
  for (auto& pBar : toolbars) made.emplace_back((UINT)pBar->GetDlgCtrlID(), pBar->size.cx);
  frame->DestroyWindow();
  HeadlessRunUntilIdle();
  toolbars.clear();
  panes.clear();
  // Calls the base SetUp rather than this class's, so the frame gets its old size before it is
  // shown.
  DockTest::SetUp();
  frame->ResizeTo(rectFrame.Width(), rectFrame.Height());
  frame->ShowWindow(SW_SHOW);
  for (auto [nID, cx] : made) {
    FixedToolBar& bar = NewToolBar(nID, cx);
    // No rectangle is passed, so the saved positions can come back only through the loading below.
    frame->dockManager.DockControlBar(&bar, KIT_IDW_DOCKBAR_TOP);
  }
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  if (pWorkspace != nullptr) {
    CKitFrameImpl& impl = frame->GetFrameImpl();
    impl.m_nIDDefaultResource = kLayoutFrameID;
    impl.SetUserToolbarIdRange(nullptr, kLayoutUserFirst, kLayoutUserLast);
    const BOOL bLoaded = pWorkspace->LoadState(nullptr, &impl);
    HeadlessRunUntilIdle();
    return bLoaded;
  }
  for (auto& pBar : toolbars) pBar->LoadState(kLayoutProfile);
  const BOOL bLoaded = frame->dockManager.LoadState(kLayoutProfile, kLayoutFrameID);
  frame->dockManager.SetDockState();
  HeadlessRunUntilIdle();
  return bLoaded;
}

// Returns an empty vector both when the section or value cannot be read and when the stored value
// has no bytes.
std::vector<BYTE> LayoutTest::StoredArchive() {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!registry.Open(CKitDockManager::StateSection(kLayoutProfile, kLayoutFrameID)) ||
      !registry.ReadBinary("DockingCBAndSliders", pData, nBytes))
    return {};
  // Takes over the buffer from ReadBinary, so it is freed once the bytes are copied.
  std::unique_ptr<BYTE[]> hold(pData);
  return std::vector<BYTE>(pData, pData + nBytes);
}

void LayoutTest::StoreArchive(const std::vector<BYTE>& bytes) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  ASSERT_TRUE(registry.CreateKey(CKitDockManager::StateSection(kLayoutProfile, kLayoutFrameID)));
  ASSERT_TRUE(registry.WriteBinary("DockingCBAndSliders", bytes.data(), (UINT)bytes.size()));
}

}  // namespace bartest
