// The dock manager's auto-hide placement: the corner offsets between auto-hide dock bars that
// meet at a corner, and a pane put on the auto-hide dock bar of its side in a new or the given
// auto-hide toolbar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win/headless.h"
#include "tests/uilib/frames/dock_fixture.h"
#include "uilib/docking/kitautohidebutton.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"

namespace autohideplacement_test {

using namespace bartest;

class Pane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override {}
};

class AutoHideTest : public DockTest {
 public:
  void SetUp() override {
    DockTest::SetUp();
    frame->ShowWindow(SW_SHOW);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame = nullptr;
    HeadlessRunUntilIdle();
    panes.clear();
    DockTest::TearDown();
  }
  CKitAutoHideDockBar* AddAutoHideDockBar(DWORD dwAlignment) {
    CKitDockBar* pDockBar = nullptr;
    EXPECT_TRUE(frame->dockManager.AddDockBar(dwAlignment, RUNTIME_CLASS(CKitAutoHideDockBar), &pDockBar));
    return DYNAMIC_DOWNCAST(CKitAutoHideDockBar, pDockBar);
  }
  Pane& NewPane(DWORD dwAlignment) {
    panes.push_back(std::make_unique<Pane>());
    Pane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, nullptr, "Pane", WS_CHILD | WS_VISIBLE | dwAlignment, CRect(0, 0, 120, 200), frame,
                              nextID++, KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE));
    return pane;
  }
  // Places a bar at a rectangle of the frame's client area (empty: out of the way).
  void Place(CWnd* pBar, const CRect& rect) {
    pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  std::vector<std::unique_ptr<Pane>> panes;
};

// A vertical and a horizontal auto-hide dock bar meeting at a corner: the bar whose end touches
// the other's side leaves the other's thickness free there. Offsets as (start, end).
TEST_F(AutoHideTest, AutoHideDockBarsMeetingAtACornerKeepEachOthersThicknessFree) {
  CKitAutoHideDockBar* bars[4] = {AddAutoHideDockBar(CBRS_ALIGN_LEFT), AddAutoHideDockBar(CBRS_ALIGN_TOP),
                                  AddAutoHideDockBar(CBRS_ALIGN_RIGHT), AddAutoHideDockBar(CBRS_ALIGN_BOTTOM)};
  for (CKitAutoHideDockBar* pBar : bars) ASSERT_NE(pBar, nullptr);
  enum { L, T, R, B };
  struct Case {
    const char* name;
    int a, b;
    CRect rectA, rectB;
    CSize offsetsA, offsetsB;
  } cases[] = {
      {"left below top", L, T, CRect(0, 20, 22, 300), CRect(0, 0, 400, 20), CSize(0, 0), CSize(22, 0)},
      {"top right of left", L, T, CRect(0, 0, 22, 300), CRect(22, 0, 400, 20), CSize(20, 0), CSize(0, 0)},
      {"right beside top", T, R, CRect(0, 0, 378, 20), CRect(378, 0, 400, 300), CSize(0, 0), CSize(20, 0)},
      {"right below top", T, R, CRect(0, 0, 400, 20), CRect(378, 20, 400, 300), CSize(0, 22), CSize(0, 0)},
      {"bottom below right", R, B, CRect(378, 0, 400, 280), CRect(0, 280, 400, 300), CSize(0, 0), CSize(0, 22)},
      {"bottom left of right", R, B, CRect(378, 0, 400, 300), CRect(0, 280, 378, 300), CSize(0, 20), CSize(0, 0)},
      {"bottom below left", L, B, CRect(0, 0, 22, 280), CRect(0, 280, 400, 300), CSize(0, 0), CSize(22, 0)},
      {"bottom right of left", L, B, CRect(0, 0, 22, 300), CRect(22, 280, 400, 300), CSize(0, 20), CSize(0, 0)},
      {"two horizontal bars", T, B, CRect(0, 0, 400, 20), CRect(0, 20, 400, 40), CSize(0, 0), CSize(0, 0)},
      {"apart", L, T, CRect(0, 40, 22, 300), CRect(40, 0, 400, 20), CSize(0, 0), CSize(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (CKitAutoHideDockBar* pBar : bars) {
      Place(pBar, CRect(0, 0, 0, 0));
      pBar->SetOffsetLeft(0);
      pBar->SetOffsetRight(0);
    }
    Place(bars[c.a], c.rectA);
    Place(bars[c.b], c.rectB);
    frame->dockManager.AdjustAutoHideDockBarOffsets(bars[c.a]);
    EXPECT_EQ(CSize(bars[c.a]->GetOffsetLeft(), bars[c.a]->GetOffsetRight()), c.offsetsA);
    EXPECT_EQ(CSize(bars[c.b]->GetOffsetLeft(), bars[c.b]->GetOffsetRight()), c.offsetsB);
  }
}

TEST_F(AutoHideTest, APaneGoesToTheAutoHideDockBarOfItsSideInOneToolbar) {
  // Without an auto-hide dock bar on its side the pane has nowhere to go.
  Pane& first = NewPane(CBRS_ALIGN_LEFT);
  EXPECT_EQ(frame->dockManager.AutoHideBar(&first, nullptr), nullptr);

  CKitAutoHideDockBar* pLeft = AddAutoHideDockBar(CBRS_ALIGN_LEFT);
  ASSERT_NE(pLeft, nullptr);
  pLeft->ShowWindow(SW_HIDE);
  CKitAutoHideToolBar* pToolBar = frame->dockManager.AutoHideBar(&first, nullptr);
  ASSERT_NE(pToolBar, nullptr);
  EXPECT_TRUE(pToolBar->IsKindOf(RUNTIME_CLASS(CKitAutoHideToolBar)));
  EXPECT_EQ(pToolBar->GetDlgCtrlID(), 1);
  EXPECT_EQ(pToolBar->GetParent(), pLeft);
  EXPECT_EQ(pToolBar->GetParentDockBar(), pLeft);
  EXPECT_TRUE(pToolBar->IsWindowVisible());
  EXPECT_TRUE(pLeft->GetStyle() & WS_VISIBLE);
  ASSERT_EQ(pToolBar->GetButtonCount(), 1);
  EXPECT_EQ(pToolBar->GetFirstPane(), &first);
  ASSERT_NE(pToolBar->FindButton(&first), nullptr);
  EXPECT_EQ(pToolBar->FindButton(&first)->GetAlignment(), (DWORD)CBRS_ALIGN_LEFT);

  // A second pane of the side joins the given toolbar; a pane of another side finds no bar.
  Pane& second = NewPane(CBRS_ALIGN_LEFT);
  EXPECT_EQ(frame->dockManager.AutoHideBar(&second, pToolBar), pToolBar);
  EXPECT_EQ(pToolBar->GetButtonCount(), 2);
  Pane& top = NewPane(CBRS_ALIGN_TOP);
  EXPECT_EQ(frame->dockManager.AutoHideBar(&top, nullptr), nullptr);
  // The strip takes its place in the layout: the client area starts after it.
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CRect rectToolBar;
  pToolBar->GetWindowRect(&rectToolBar);
  frame->ScreenToClient(&rectToolBar);
  EXPECT_GE(frame->dockManager.GetClientAreaBounds().left, rectToolBar.right);
  CheckInvariants();
}

}  // namespace autohideplacement_test
