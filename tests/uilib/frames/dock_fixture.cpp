/*
 * Builds a frame with dock bars on four sides, docks test bars in it at chosen rows and offsets,
 * and checks the resulting geometry. DockAt turns a row and an offset into the screen rectangle a
 * drop would have. CheckInvariants compares rows, bars and dock bars with each other, while Layout
 * writes the places as text. ExpectRoundTrip uses both: it saves the bars, rebuilds them in a
 * second frame through SetUp and NewBar, and expects the same text.
 */
#include "dock_fixture.h"

#include <algorithm>
#include <sstream>

#include "platform/win/headless.h"
#include "uilib/docking/kitglobalutils.h"

namespace bartest {

namespace {

const char* kProfile = "DockTest";

BOOL Horizontal(CKitDockBar* pDockBar) { return pDockBar->IsHorizontal(); }

}  // namespace

// Also called by ExpectRoundTrip in the middle of a test. It overwrites frame and the four dock
// bar pointers without destroying anything, so such a caller must keep the old values itself.
void DockTest::SetUp() {
  frame = new DockingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  ASSERT_TRUE(frame->dockManager.EnableDocking(CBRS_ALIGN_ANY));
  top = frame->dockManager.FindDockBar(CBRS_ALIGN_TOP, TRUE);
  bottom = frame->dockManager.FindDockBar(CBRS_ALIGN_BOTTOM, TRUE);
  left = frame->dockManager.FindDockBar(CBRS_ALIGN_LEFT, TRUE);
  right = frame->dockManager.FindDockBar(CBRS_ALIGN_RIGHT, TRUE);
  ASSERT_TRUE(top && bottom && left && right);
}

void DockTest::TearDown() {
  if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
  frame = nullptr;
}

// An nID of 0 takes the next free number from nextID. The reference stays valid while bars grows,
// because the vector holds pointers and the bar itself does not move. The check is an EXPECT
// because ASSERT needs a function returning void.
TestBar& DockTest::NewBar(int cx, int cy, UINT nID) {
  bars.push_back(std::make_unique<TestBar>());
  TestBar& bar = *bars.back();
  bar.fullSize = CSize(cx, cy);
  EXPECT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, cx, cy), frame,
                           nID ? nID : nextID++, KIT_CBRS_FLOAT));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  return bar;
}

// FindIndex gives a null position for an index past the end, so a missing row comes back as
// nullptr, which DockAt relies on.
CKitDockBarRow* DockTest::Row(CKitDockBar* pDockBar, int nIndex) {
  POSITION pos = pDockBar->GetRows().FindIndex(nIndex);
  return pos ? static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetAt(pos)) : nullptr;
}

int DockTest::DockLength(CKitDockBar* pDockBar) {
  CRect rect;
  pDockBar->GetClientRect(&rect);
  return Horizontal(pDockBar) ? rect.Width() : rect.Height();
}

int DockTest::Thickness(CKitDockBar* pDockBar) {
  CRect rect;
  pDockBar->GetWindowRect(&rect);
  return Horizontal(pDockBar) ? rect.Height() : rect.Width();
}

void DockTest::DockAt(TestBar& bar, CKitDockBar* pDockBar, int nRow, int nAlong) {
  // Without that row the rectangle lies beyond the rows, where a new last row is made.
  CKitDockBarRow* pRow = Row(pDockBar, nRow);
  CRect rect;
  if (pRow) rect = pRow->ScreenToRowClient();
  else if (Horizontal(pDockBar)) rect = CRect(0, Thickness(pDockBar), 0, Thickness(pDockBar) + bar.fullSize.cy);
  else rect = CRect(Thickness(pDockBar), 0, Thickness(pDockBar) + bar.fullSize.cx, 0);
  // Along the dock bar the rectangle takes the bar's full length from nAlong; across it, it keeps
  // the row's extent. With a horizontal dock bar 24 thick and no such row, a 200 x 24 bar at
  // nAlong 50 gets (50,24 - 250,48) before the change to screen coordinates.
  if (Horizontal(pDockBar)) rect.left = nAlong, rect.right = nAlong + bar.fullSize.cx;
  else rect.top = nAlong, rect.bottom = nAlong + bar.fullSize.cy;
  pDockBar->ClientToScreen(&rect);
  frame->dockManager.DockControlBar(&bar, pDockBar->GetDockBarID(), &rect);
}

// Visible rows must follow each other without gaps from offset 0, each as thick as its thickest
// bar, and the bars in a row must not overlap. Rows 24 and 30 thick thus lie at 0 and 24, and the
// dock bar measures 54.
void DockTest::CheckInvariants() {
  for (CKitDockBar* pDockBar : {top, bottom, left, right}) {
    SCOPED_TRACE("dock bar " + std::to_string(pDockBar->GetDockBarID()));
    const BOOL bHorz = Horizontal(pDockBar);
    int nOffset = 0;
    int nRowBars = 0;
    const CObList& rows = pDockBar->GetRows();
    for (POSITION pos = rows.GetHeadPosition(); pos;) {
      auto* pRow = static_cast<CKitDockBarRow*>(rows.GetNext(pos));
      EXPECT_FALSE(pRow->IsEmpty());
      if (!pRow->IsVisible()) {
        // A hidden row takes up no thickness, but its bars are still in the dock bar's own list
        // and must be counted for the last check.
        nRowBars += pRow->GetBarCount();
        continue;
      }
      EXPECT_EQ(pRow->GetRowOffset(), nOffset);
      EXPECT_EQ(pRow->GetRowHeight(), pRow->GetMaxBarThickness());
      nOffset += pRow->GetRowHeight();
      int nPrevTrail = 0;
      const CObList& list = pRow->GetControlBarList();
      for (POSITION posBar = list.GetHeadPosition(); posBar;) {
        auto* pBar = static_cast<CKitControlBar*>(list.GetNext(posBar));
        ++nRowBars;
        EXPECT_EQ(pBar->GetDockBarRow(), pRow);
        EXPECT_EQ(pBar->GetParent(), pDockBar);
        EXPECT_TRUE(pDockBar->GetControlBarList().Find(pBar) != nullptr);
        // A hidden bar must still belong to its row and dock bar, but its rectangle is not
        // checked. The style bit is read because IsWindowVisible would also depend on the parents.
        if (!(pBar->GetStyle() & WS_VISIBLE)) continue;
        CRect rect = RectInParent(pBar);
        EXPECT_EQ(bHorz ? rect.top : rect.left, pRow->GetRowOffset());
        // Gaps between bars are allowed; only an overlap with the bar before fails.
        EXPECT_GE(bHorz ? rect.left : rect.top, nPrevTrail);
        nPrevTrail = bHorz ? rect.right : rect.bottom;
      }
      CKitControlBar* pLast = pRow->GetFirstVisibleBar(FALSE);
      // Only bars that cannot shrink further may stick out at the end.
      if (pLast && pRow->GetGapToRowEdge(pLast, FALSE) > 0) {
        for (POSITION posBar = list.GetHeadPosition(); posBar;) {
          EXPECT_LE(static_cast<CKitControlBar*>(list.GetNext(posBar))->GetAvailableShrinkLength(), 0);
        }
      }
    }
    EXPECT_EQ(Thickness(pDockBar), nOffset);
    EXPECT_EQ(pDockBar->GetControlBarList().GetCount(), nRowBars);
  }
}

// One line for each bar in the order of creation, so two layouts can be compared as strings. A bar
// with ID 500 at row 0 of dock bar 600 reads "500: 600 row 0 0,0,200,24".
std::string DockTest::Layout() {
  std::ostringstream out;
  for (auto& pBar : bars) {
    CKitDockBar* pDockBar = pBar->GetParentDockBar();
    out << pBar->GetDlgCtrlID() << ": ";
    if (!pDockBar) {
      out << "undocked\n";
      continue;
    }
    CRect rect = RectInParent(pBar.get());
    out << pDockBar->GetDockBarID() << " row " << pDockBar->GetRowIndex(pBar->GetDockBarRow()) << " " << rect.left
        << "," << rect.top << "," << rect.right << "," << rect.bottom << "\n";
  }
  return out.str();
}

void DockTest::ExpectRoundTrip() {
  CheckInvariants();
  const std::string before = Layout();
  for (auto& pBar : bars) ASSERT_TRUE(pBar->SaveState(kProfile));

  // The same bars in a new frame of the same size, docked again in the order they were made.
  std::vector<std::unique_ptr<TestBar>> oldBars = std::move(bars);
  // The old frame and its bars stay alive while the copy is built, since the new bars take their
  // IDs, sizes and limits from them.
  DockingFrame* oldFrame = frame;
  CKitDockBar* oldDockBars[] = {top, bottom, left, right};
  CRect rectFrame;
  oldFrame->GetWindowRect(&rectFrame);
  bars.clear();
  SetUp();
  frame->ResizeTo(rectFrame.Width(), rectFrame.Height());
  const BOOL bOldRestoring = g_bKitRestoringDockState;
  for (auto& pOld : oldBars) {
    // The control ID must be the old one, as Layout prints it.
    TestBar& bar = NewBar(pOld->fullSize.cx, pOld->fullSize.cy, (UINT)pOld->GetDlgCtrlID());
    CSize sizeMin;
    pOld->GetMinSize(sizeMin);
    bar.SetMinSize(sizeMin);
    bar.SetExclusiveRowMode(pOld->GetExclusiveRowMode());
    ASSERT_TRUE(bar.LoadState(kProfile));
    CKitDockBar* pDockBar = frame->dockManager.FindDockBar(bar.GetRecentDockInfo().m_dwRecentAlignmentToFrame, TRUE);
    ASSERT_TRUE(pDockBar);
    // The flag is global, so it is raised just for this call and then put back. No rectangle is
    // passed: the test names only the dock bar, taken from the loaded state, and gives no hint of
    // the row or offset.
    g_bKitRestoringDockState = TRUE;
    bar.DockToBar(pDockBar, nullptr, KIT_DM_DBL_CLICK);
    g_bKitRestoringDockState = bOldRestoring;
  }
  frame->RecalcLayout();
  EXPECT_EQ(Layout(), before);
  CheckInvariants();

  // The new bars are moved to a local so that they outlive their frame's window and are freed on
  // return, while the members go back to the old frame and bars for the rest of the test.
  std::vector<std::unique_ptr<TestBar>> newBars = std::move(bars);
  frame->DestroyWindow();
  frame = oldFrame;
  top = oldDockBars[0], bottom = oldDockBars[1], left = oldDockBars[2], right = oldDockBars[3];
  bars = std::move(oldBars);
}

}  // namespace bartest
