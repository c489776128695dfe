// Panes in auto-hide mode on the virtual clock: the slide in steps and where it stops, the
// hover delay of the button, the hold while the pane's slider is dragged, the way back to the
// pane's docked place (and what happens when there is none), Ctrl+pin on an auto-hidden pane,
// timers that outlive their pane, and the buttons' sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/seedcorpus.h"
#include "tests/uilib/docking/container_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitautohidebutton.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kittabbedcontrolbar.h"

namespace autohidepane_test {

using containertest::ContainerTest;
using containertest::SmallPane;

// A slider class whose windows cannot be made: nothing can dock to a frame side.
class NoWindowSlider : public CKitSlider {
  DECLARE_DYNCREATE(NoWindowSlider)
 public:
  BOOL CreateEx(DWORD, DWORD, const RECT&, CWnd*, UINT, CCreateContext*) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(NoWindowSlider, CKitSlider)

// A pane that goes with its window, as a program's panes do.
class OwnedPane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override { delete this; }
};

class AutoHidePaneTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    frame->ResizeTo(800, 600);
    for (DWORD dwSide : {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM}) {
      CKitDockBar* pBar = nullptr;
      ASSERT_TRUE(frame->dockManager.AddDockBar(dwSide, RUNTIME_CLASS(CKitAutoHideDockBar), &pBar));
    }
    HeadlessMouseMove(400, 300);
    frame->SetFocus();
  }
  void TearDown() override {
    g_KitGlobalData.isRemoteSession = m_bSavedRemote;
    CKitDockingControlBar::m_pSliderRTC = RUNTIME_CLASS(CKitSlider);
    CKitDockManager::m_nDockingBarSlideMode = m_nSavedSlideMode;
    ContainerTest::TearDown();
  }
  // A pane with a caption docked to the side, thickness pixels across it.
  SmallPane& DockedPane(UINT nID, DWORD dwSide, int nThickness,
                        DWORD dwLibraryStyle = KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE) {
    panes.push_back(std::make_unique<SmallPane>());
    SmallPane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, "资源", frame, CRect(0, 0, 200, 200), TRUE, nID, WS_CHILD | WS_VISIBLE | dwSide, 0x20,
                              dwLibraryStyle));
    pane.SetWindowText("资源");
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&pane);
    CRect rect =
        (dwSide & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CRect(0, 0, nThickness, 300) : CRect(0, 0, 300, nThickness);
    frame->ClientToScreen(&rect);
    EXPECT_TRUE(pane.DockToFrameWindow(dwSide, &rect));
    HeadlessRunUntilIdle();
    return pane;
  }
  CKitAutoHideDockBar* AutoHideDockBar(DWORD dwSide) {
    return DYNAMIC_DOWNCAST(CKitAutoHideDockBar, frame->dockManager.FindDockBar(dwSide, FALSE));
  }
  // Runs the slide on its timer; the pane's place after each step.
  std::vector<CRect> RunSlide(CKitDockingControlBar& pane) {
    std::vector<CRect> steps;
    CRect rectLast = Place(pane);
    for (int i = 0; i < 1000 && pane.IsSliding(); ++i) {
      HeadlessAdvanceAndRun(1, 1);
      if (Place(pane) != rectLast) steps.push_back(rectLast = Place(pane));
    }
    return steps;
  }
  // The middle of the pane's auto-hide button on the screen.
  static CPoint ButtonPoint(CKitDockingControlBar& pane) {
    CRect rect = pane.GetAutoHideButton()->GetRect();
    pane.GetAutoHideToolBar()->ClientToScreen(&rect);
    return rect.CenterPoint();
  }
  // Saves the layout under the section and keeps the dock manager's archive of it as a seed of
  // the docking-layout fuzzer.
  void SaveKeepingSeed(const char* section, const char* seedName) {
    ASSERT_TRUE(frame->dockManager.SaveState(section, 1));
    testsupport::KeepFuzzSeed("fuzz_dock_state_seeds", seedName, LayoutSeed());
  }
  // The dock manager's archive of the layout behind the byte that chooses the fuzzer's
  // docking-layout reader.
  std::vector<BYTE> LayoutSeed() {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      frame->dockManager.Serialize(ar);
    }
    const ULONGLONG nBytes = file.GetLength();
    std::vector<BYTE> seed((size_t)nBytes + 1, 0);
    file.SeekToBegin();
    file.Read(seed.data() + 1, (UINT)nBytes);
    return seed;
  }
  // A new frame with its edge bars, as at the next start; the panes are gone.
  void StartAgain() {
    for (auto& pPane : panes) pPane->DestroyWindow();
    panes.clear();
    manager.reset();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    frame = new bartest::DockingFrame;
    ContainerTest::SetUp();
    frame->ResizeTo(800, 600);
    for (DWORD dwSide : {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM})
      ASSERT_TRUE(frame->dockManager.AddDockBar(dwSide, RUNTIME_CLASS(CKitAutoHideDockBar)));
  }
  BOOL m_bSavedRemote = g_KitGlobalData.isRemoteSession;
  int m_nSavedSlideMode = CKitDockManager::m_nDockingBarSlideMode;
};

TEST_F(AutoHidePaneTest, APaneSlidesInByAStepOfATwelfthAndStopsAtItsEdgeBar) {
  struct Case {
    const char* name;
    DWORD side;
    int thickness;
    BOOL remote;
    int step;
  } cases[] = {
      {"100 pixels at the left", CBRS_ALIGN_LEFT, 100, FALSE, 8},
      {"10 pixels at the left", CBRS_ALIGN_LEFT, 10, FALSE, 1},
      {"100 pixels at the right", CBRS_ALIGN_RIGHT, 100, FALSE, 8},
      {"60 pixels at the top", CBRS_ALIGN_TOP, 60, FALSE, 5},
      {"100 pixels at the bottom", CBRS_ALIGN_BOTTOM, 100, FALSE, 8},
      {"100 pixels at the left in a remote session", CBRS_ALIGN_LEFT, 100, TRUE, 100},
  };
  UINT nID = 0xEB00;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_KitGlobalData.isRemoteSession = c.remote;
    SmallPane& pane = DockedPane(nID++, c.side, c.thickness);
    CKitAutoHideToolBar* pToolBar = pane.SetAutoHideMode(TRUE, c.side, nullptr, FALSE);
    ASSERT_NE(pToolBar, nullptr);
    HeadlessRunUntilIdle();
    EXPECT_TRUE(pane.IsInAutoHideMode());
    EXPECT_FALSE(pane.IsWindowVisible());
    ASSERT_EQ(pane.GetAutoHideToolBar(), pToolBar);
    EXPECT_EQ(pToolBar->GetParent(), AutoHideDockBar(c.side));

    pane.Slide(TRUE, TRUE);
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(pane.GetSlideStepSize(), c.step);
    const CRect rectStart = Place(pane);
    const std::vector<CRect> steps = RunSlide(pane);
    ASSERT_FALSE(steps.empty());
    EXPECT_FALSE(pane.IsSliding());
    // Every step but a last correcting one moves the pane by the step.
    CRect rectPrev = rectStart;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      const CSize moved = steps[i].TopLeft() - rectPrev.TopLeft();
      EXPECT_EQ(std::abs(moved.cx) + std::abs(moved.cy), c.step) << "step " << i;
      rectPrev = steps[i];
    }
    EXPECT_LE(steps.size(), c.remote ? 1u : 13u);
    CRect rectDock;
    AutoHideDockBar(c.side)->GetWindowRect(&rectDock);
    frame->ScreenToClient(&rectDock);
    const CRect rectEnd = steps.back();
    const int nInner = c.side == CBRS_ALIGN_LEFT    ? rectEnd.left - rectDock.right
                       : c.side == CBRS_ALIGN_RIGHT ? rectDock.left - rectEnd.right
                       : c.side == CBRS_ALIGN_TOP   ? rectEnd.top - rectDock.bottom
                                                    : rectDock.top - rectEnd.bottom;
    EXPECT_EQ(nInner, 0) << "the pane's inner edge stops at the edge bar";
    EXPECT_EQ(rectEnd.Size(), rectStart.Size());

    // With the cursor away, the check slides it back out of sight.
    HeadlessAdvanceAndRun(1000, 5);
    EXPECT_FALSE(pane.IsWindowVisible());
    pane.DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

// In the resize mode a pane grows out of its edge bar: its edge on the bar's side stays, the
// other edge moves by a twelfth of its thickness a step with the slider right beside it, until
// the pane is as thick as it was docked; sliding back it shrinks the same way to nothing.
TEST_F(AutoHidePaneTest, InTheResizeModeAPaneGrowsFromItsEdgeBarAndShrinksBack) {
  struct Case {
    const char* name;
    DWORD side;
    int thickness;
    int step;
  } cases[] = {
      {"100 pixels at the left", CBRS_ALIGN_LEFT, 100, 8},
      {"100 pixels at the right", CBRS_ALIGN_RIGHT, 100, 8},
      {"60 pixels at the top", CBRS_ALIGN_TOP, 60, 5},
      {"90 pixels at the bottom", CBRS_ALIGN_BOTTOM, 90, 7},
  };
  CKitDockManager::m_nDockingBarSlideMode = 2;
  UINT nID = 0xEBA0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallPane& pane = DockedPane(nID++, c.side, c.thickness);
    ASSERT_EQ(pane.GetSlideMode(), 2);
    ASSERT_NE(pane.SetAutoHideMode(TRUE, c.side, nullptr, FALSE), nullptr);
    HeadlessRunUntilIdle();
    ASSERT_FALSE(pane.IsWindowVisible());
    const BOOL bHorz = c.side == CBRS_ALIGN_TOP || c.side == CBRS_ALIGN_BOTTOM;
    auto thickness = [bHorz](const CRect& r) { return bHorz ? r.Height() : r.Width(); };
    // The edge on the edge bar's side, and the pane's other edge against the slider's near one.
    auto barEdge = [&c](const CRect& r) {
      return c.side == CBRS_ALIGN_LEFT ? r.left : c.side == CBRS_ALIGN_RIGHT ? r.right : c.side == CBRS_ALIGN_TOP ? r.top : r.bottom;
    };
    auto freeEdge = [&c](const CRect& r) {
      return c.side == CBRS_ALIGN_LEFT ? r.right : c.side == CBRS_ALIGN_RIGHT ? r.left : c.side == CBRS_ALIGN_TOP ? r.bottom : r.top;
    };
    CRect rectDock;
    AutoHideDockBar(c.side)->GetWindowRect(&rectDock);
    frame->ScreenToClient(&rectDock);
    const int nDockInner = c.side == CBRS_ALIGN_LEFT    ? rectDock.right
                           : c.side == CBRS_ALIGN_RIGHT ? rectDock.left
                           : c.side == CBRS_ALIGN_TOP   ? rectDock.bottom
                                                        : rectDock.top;
    for (BOOL bOut : {TRUE, FALSE}) {
      SCOPED_TRACE(bOut ? "growing" : "shrinking");
      pane.Slide(bOut, TRUE);
      EXPECT_EQ(pane.GetSlideStepSize(), c.step);
      std::vector<int> thicknesses;
      CRect rectLast = Place(pane);
      for (int i = 0; i < 1000 && pane.IsSliding(); ++i) {
        HeadlessAdvanceAndRun(1, 1);
        if (!pane.IsWindowVisible()) break;
        const CRect rectPane = Place(pane), rectSlider = Place(*pane.GetDefaultSlider());
        if (rectPane == rectLast) continue;
        rectLast = rectPane;
        thicknesses.push_back(thickness(rectPane));
        EXPECT_EQ(barEdge(rectPane), nDockInner) << "step " << i;
        EXPECT_EQ(barEdge(rectSlider), freeEdge(rectPane)) << "the slider lies against the pane, step " << i;
        EXPECT_EQ(thickness(rectSlider), CKitDockingControlBar::m_nSliderWidth);
      }
      EXPECT_FALSE(pane.IsSliding());
      // Every step but the last moves by the step; the last ends at the docked thickness (or
      // at nothing, when the pane goes out of sight).
      for (size_t i = 0; i + 1 < thicknesses.size(); ++i)
        EXPECT_EQ(thicknesses[i], bOut ? c.step * (int)(i + 1) : c.thickness - c.step * (int)(i + 1)) << "step " << i;
      if (bOut) {
        ASSERT_FALSE(thicknesses.empty());
        EXPECT_EQ(thicknesses.back(), c.thickness);
        EXPECT_LE(thicknesses.size(), 13u);
        EXPECT_TRUE(pane.IsWindowVisible());
      } else {
        EXPECT_FALSE(pane.IsWindowVisible());
      }
    }
    pane.DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

TEST_F(AutoHidePaneTest, Resting400MillisecondsOnTheButtonSlidesThePaneInAndLessDoesNot) {
  SmallPane& pane = DockedPane(0xEB10, CBRS_ALIGN_LEFT, 120);
  ASSERT_NE(pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
  HeadlessRunUntilIdle();
  const CPoint ptButton = ButtonPoint(pane);
  HeadlessMouseMove(ptButton.x, ptButton.y);
  HeadlessAdvanceAndRun(300, 10);
  HeadlessMouseMove(400, 300);
  HeadlessAdvanceAndRun(300, 10);
  EXPECT_FALSE(pane.IsWindowVisible());
  EXPECT_FALSE(pane.GetAutoHideToolBar()->IsHoverPending());

  HeadlessMouseMove(ptButton.x, ptButton.y);
  HeadlessAdvanceAndRun(390, 10);
  EXPECT_FALSE(pane.IsWindowVisible());
  HeadlessAdvanceAndRun(30, 1);
  EXPECT_TRUE(pane.IsWindowVisible());
  RunSlide(pane);
  CRect rectDock;
  AutoHideDockBar(CBRS_ALIGN_LEFT)->GetWindowRect(&rectDock);
  frame->ScreenToClient(&rectDock);
  EXPECT_EQ(Place(pane).left, rectDock.right);
  // Resting on the button keeps the pane out.
  HeadlessAdvanceAndRun(1500, 10);
  EXPECT_TRUE(pane.IsWindowVisible());
}

TEST_F(AutoHidePaneTest, APaneStaysOutWhileItsSliderIsDragged) {
  SmallPane& pane = DockedPane(0xEB20, CBRS_ALIGN_LEFT, 120);
  ASSERT_NE(pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
  pane.Slide(TRUE, TRUE);
  RunSlide(pane);
  CKitSlider* pSlider = pane.GetDefaultSlider();
  ASSERT_NE(pSlider, nullptr);
  EXPECT_TRUE(pSlider->IsInAutoHideMode());
  CRect rectSlider;
  pSlider->GetWindowRect(&rectSlider);
  const CPoint pt = rectSlider.CenterPoint();
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pSlider->IsTracking());
  // The cursor leaves the pane far behind while the slider is held.
  HeadlessMouseMove(pt.x + 300, pt.y);
  HeadlessAdvanceAndRun(1500, 10);
  EXPECT_TRUE(pane.IsWindowVisible());
  EXPECT_TRUE(pane.IsNotSlidingOut());
  HeadlessMouseUp(pt.x + 300, pt.y);
  HeadlessRunUntilIdle();
  // Released, the pane is wider and goes once the cursor is off it.
  EXPECT_GT(Place(pane).Width(), 120);
  HeadlessMouseMove(Place(pane).right + 100, 300);
  HeadlessAdvanceAndRun(1000, 5);
  EXPECT_FALSE(pane.IsWindowVisible());
}

TEST_F(AutoHidePaneTest, UnpinnedAPaneDocksWhereItWasAndItsButtonGoes) {
  SmallPane& pane = DockedPane(0xEB30, CBRS_ALIGN_LEFT, 150);
  SmallPane& below = DockedPane(0xEB31, CBRS_ALIGN_LEFT, 150);
  ASSERT_TRUE(below.DockToWindow(&pane, CBRS_ALIGN_BOTTOM));
  HeadlessRunUntilIdle();
  const CRect rectPane = Place(pane), rectBelow = Place(below);
  CKitSlider* pGroupSlider = pane.GetDefaultSlider();

  ASSERT_NE(pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
  HeadlessRunUntilIdle();
  EXPECT_NE(pane.GetDefaultSlider(), pGroupSlider);
  EXPECT_EQ(frame->dockManager.GetAutoHideBarList().GetCount(), 1);
  EXPECT_EQ(frame->dockManager.FindBarByID(0xEB30), &pane);
  // The pane below takes the group's height.
  EXPECT_EQ(Place(below).top, rectPane.top);

  // The pin: the pane docks back into its node, at its place.
  pane.OnPinButton(FALSE);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(pane.IsInAutoHideMode());
  EXPECT_EQ(pane.GetDefaultSlider(), pGroupSlider);
  EXPECT_EQ(pane.GetAutoHideToolBar(), nullptr);
  EXPECT_TRUE(frame->dockManager.GetAutoHideBarList().IsEmpty());
  EXPECT_TRUE(AutoHideDockBar(CBRS_ALIGN_LEFT)->GetControlBarList().IsEmpty());
  EXPECT_EQ(Place(pane), rectPane);
  EXPECT_EQ(Place(below), rectBelow);
  EXPECT_TRUE(pane.IsWindowVisible());
}

TEST_F(AutoHidePaneTest, APaneThatCannotDockBackStaysReachable) {
  struct Case {
    const char* name;
    DWORD style;
    BOOL floats;
  } cases[] = {
      {"a pane that may float floats where it last floated", KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE, TRUE},
      {"a pane that may not float keeps its button", KIT_CBRS_AUTOHIDE, FALSE},
  };
  UINT nID = 0xEB40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallPane& pane = DockedPane(nID++, CBRS_ALIGN_LEFT, 120, c.style);
    pane.GetRecentDockInfo().m_rectRecentFloatingRect = CRect(300, 200, 500, 400);
    ASSERT_NE(pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    HeadlessRunUntilIdle();
    // It knows no group to go back to, and no side can take it.
    pane.GetRecentDockInfo().m_hRecentDefaultSlider = nullptr;
    CKitDockingControlBar::m_pSliderRTC = RUNTIME_CLASS(NoWindowSlider);
    EXPECT_FALSE(pane.UnSetAutoHideMode(nullptr));
    CKitDockingControlBar::m_pSliderRTC = RUNTIME_CLASS(CKitSlider);
    HeadlessRunUntilIdle();
    if (c.floats) {
      EXPECT_FALSE(pane.IsInAutoHideMode());
      ASSERT_NE(pane.GetParentMiniFrame(TRUE), nullptr);
      CRect rectFrame;
      pane.GetParentMiniFrame(TRUE)->GetWindowRect(&rectFrame);
      EXPECT_EQ(rectFrame.TopLeft(), CPoint(300, 200));
      EXPECT_EQ(pane.GetAutoHideToolBar(), nullptr);
    } else {
      EXPECT_TRUE(pane.IsInAutoHideMode());
      ASSERT_NE(pane.GetAutoHideToolBar(), nullptr);
      EXPECT_EQ(pane.GetAutoHideToolBar()->FindButton(&pane), pane.GetAutoHideButton());
      ASSERT_NE(pane.GetDefaultSlider(), nullptr);
      // Still reachable: its button slides it in.
      const CPoint ptButton = ButtonPoint(pane);
      HeadlessMouseMove(ptButton.x, ptButton.y);
      HeadlessAdvanceAndRun(450, 10);
      EXPECT_TRUE(pane.IsWindowVisible());
      HeadlessMouseMove(400, 300);
    }
    pane.DestroyWindow();
    HeadlessRunUntilIdle();
    EXPECT_TRUE(frame->dockManager.GetAutoHideBarList().IsEmpty());
  }
}

TEST_F(AutoHidePaneTest, CtrlPinOnAnAutoHiddenPaneBringsBackEveryPaneOfItsEdgeBar) {
  SmallPane& first = DockedPane(0xEB50, CBRS_ALIGN_LEFT, 120);
  SmallPane& second = DockedPane(0xEB51, CBRS_ALIGN_LEFT, 140);
  SmallPane& bottom = DockedPane(0xEB52, CBRS_ALIGN_BOTTOM, 90);
  for (SmallPane* pPane : {&first, &second})
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
  ASSERT_NE(bottom.SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, nullptr, FALSE), nullptr);
  HeadlessRunUntilIdle();
  EXPECT_NE(first.GetAutoHideToolBar(), second.GetAutoHideToolBar());
  EXPECT_EQ(AutoHideDockBar(CBRS_ALIGN_LEFT)->GetControlBarList().GetCount(), 2);

  second.OnPinButton(TRUE);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(first.IsInAutoHideMode());
  EXPECT_FALSE(second.IsInAutoHideMode());
  EXPECT_TRUE(bottom.IsInAutoHideMode());
  EXPECT_TRUE(first.IsWindowVisible() && second.IsWindowVisible());
  EXPECT_EQ(Place(first).Width(), 120);
  EXPECT_EQ(Place(second).Width(), 140);
  EXPECT_TRUE(AutoHideDockBar(CBRS_ALIGN_LEFT)->GetControlBarList().IsEmpty());
}

TEST_F(AutoHidePaneTest, TimersDieWithTheirPane) {
  // A pane that left auto-hide mode ignores a slide timer that comes late.
  SmallPane& pane = DockedPane(0xEB60, CBRS_ALIGN_LEFT, 120);
  ASSERT_NE(pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
  ASSERT_TRUE(pane.UnSetAutoHideMode(nullptr));
  HeadlessRunUntilIdle();
  const CRect rectDocked = Place(pane);
  for (WPARAM nTimer : {1, 2, 3}) pane.SendMessage(WM_TIMER, nTimer, 0);
  EXPECT_EQ(Place(pane), rectDocked);
  EXPECT_TRUE(pane.IsWindowVisible());

  // A pane destroyed while its button waits for the hover delay, and one destroyed while it
  // slides: nothing of theirs is touched afterwards.
  for (int nCase = 0; nCase < 2; ++nCase) {
    SCOPED_TRACE(nCase == 0 ? "hover pending" : "sliding");
    auto* pOwned = new OwnedPane;
    ASSERT_TRUE(pOwned->CreateEx(0, "日志", frame, CRect(0, 0, 200, 200), TRUE, 0xEB61 + nCase,
                                 WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE));
    pOwned->SetWindowText("日志");
    frame->dockManager.AddControlBar(pOwned);
    CRect rect(0, 0, 120, 300);
    frame->ClientToScreen(&rect);
    ASSERT_TRUE(pOwned->DockToFrameWindow(CBRS_ALIGN_LEFT, &rect));
    CKitAutoHideToolBar* pToolBar = pOwned->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(pToolBar, nullptr);
    HeadlessRunUntilIdle();
    const HWND hToolBar = pToolBar->GetSafeHwnd();
    if (nCase == 0) {
      const CPoint ptButton = ButtonPoint(*pOwned);
      HeadlessMouseMove(ptButton.x, ptButton.y);
      HeadlessAdvanceAndRun(100, 10);
      ASSERT_TRUE(pToolBar->IsHoverPending());
    } else {
      pOwned->Slide(TRUE, TRUE);
      HeadlessAdvanceAndRun(3, 1);
      ASSERT_TRUE(pOwned->IsSliding());
    }
    pOwned->DestroyWindow();
    HeadlessAdvanceAndRun(600, 10);
    EXPECT_FALSE(::IsWindow(hToolBar));
    EXPECT_TRUE(frame->dockManager.GetAutoHideBarList().IsEmpty());
    HeadlessMouseMove(400, 300);
  }
}

TEST_F(AutoHidePaneTest, AButtonIsAsLongAsItsTextAndVerticalOnTheLeftAndRight) {
  struct Case {
    DWORD side;
    BOOL vertical;
  } cases[] = {{CBRS_ALIGN_LEFT, TRUE}, {CBRS_ALIGN_TOP, FALSE}, {CBRS_ALIGN_RIGHT, TRUE}, {CBRS_ALIGN_BOTTOM, FALSE}};
  UINT nID = 0xEB70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    CWindowDC dc(frame);
    CFont* pOld = dc.SelectObject(c.vertical ? &g_KitGlobalData.fontVert : &g_KitGlobalData.fontRegular);
    const CSize sizeText = dc.GetTextExtent(CString("资源"));
    dc.SelectObject(pOld);
    SmallPane& pane = DockedPane(nID++, c.side, 100);
    ASSERT_NE(pane.SetAutoHideMode(TRUE, c.side, nullptr, FALSE), nullptr);
    HeadlessRunUntilIdle();
    CKitAutoHideButton* pButton = pane.GetAutoHideButton();
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->IsHorizontal(), !c.vertical);
    // Border and margins, the text, and the extra length of a button without icon.
    const int nAlong = 2 + 2 + sizeText.cx + 2 + 2 + 20;
    const CSize size = pButton->GetSize();
    EXPECT_EQ(c.vertical ? size.cy : size.cx, nAlong);
    EXPECT_GE(c.vertical ? size.cx : size.cy, 4 + sizeText.cy - 2);
    // The toolbar is as large as its button.
    CRect rectBar;
    pane.GetAutoHideToolBar()->GetWindowRect(&rectBar);
    EXPECT_EQ(rectBar.Size(), size);
  }
}

// On an inactive toolbar a button with an icon shows only the icon and is as short as that; a
// button without one shows its text all the same and keeps its length for it.
TEST_F(AutoHidePaneTest, AnInactiveButtonShortensOnlyWhenItHasAnIconToShow) {
  const BOOL bSaved = CKitAutoHideButton::m_bTextOnActiveOnly;
  CKitAutoHideButton::m_bTextOnActiveOnly = TRUE;
  struct Case {
    const char* name;
    BOOL icon;
    BOOL shorter;
  } cases[] = {{"without an icon", FALSE, FALSE}, {"with an icon", TRUE, TRUE}};
  UINT nID = 0xEBB0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallPane& pane = DockedPane(nID++, CBRS_ALIGN_TOP, 100);
    if (c.icon) pane.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)::LoadIconA(nullptr, IDI_APPLICATION));
    CKitAutoHideToolBar* pToolBar = pane.SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, nullptr, FALSE);
    ASSERT_NE(pToolBar, nullptr);
    pToolBar->CKitControlBar::SetRecentState(TRUE);
    const CSize sizeActive = pane.GetAutoHideButton()->GetSize();
    pToolBar->CKitControlBar::SetRecentState(FALSE);
    const CSize sizeInactive = pane.GetAutoHideButton()->GetSize();
    if (c.shorter)
      EXPECT_LT(sizeInactive.cx, sizeActive.cx);
    else
      EXPECT_EQ(sizeInactive.cx, sizeActive.cx);
    pane.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  CKitAutoHideButton::m_bTextOnActiveOnly = bSaved;
}

// The layout with two auto-hidden panes and a docked one, saved and applied at a next start on
// a new frame with new panes of the same ids: the same buttons at the same places, the panes
// as thick as they were. The archive is a seed of the docking-layout fuzz harness (whose panes
// have these ids).
TEST_F(AutoHidePaneTest, AutoHiddenPanesComeBackAtTheirEdgesAtTheNextStart) {
  struct Look {
    UINT id;
    DWORD side;
    int thickness;
    BOOL hidden;
  } looks[] = {{0xE950, CBRS_ALIGN_LEFT, 140, TRUE}, {0xE951, CBRS_ALIGN_BOTTOM, 110, TRUE},
               {0xE952, CBRS_ALIGN_RIGHT, 160, FALSE}};
  auto dump = [this]() {
    std::string text;
    for (auto& pPane : panes) {
      if (pPane->GetSafeHwnd() == nullptr) continue;
      text += std::to_string(pPane->GetDlgCtrlID());
      CKitAutoHideToolBar* pToolBar = pPane->IsInAutoHideMode() ? pPane->GetAutoHideToolBar() : nullptr;
      if (pToolBar != nullptr) {
        const CRect rectBar = Place(*pToolBar);
        const CRect rectPane = Place(*pPane);
        text += " hidden at " + std::to_string(pToolBar->GetParentDockBar()->GetCurrentAlignment()) + " button " +
                std::to_string(rectBar.left) + "," + std::to_string(rectBar.top) + " " +
                std::to_string(rectBar.Width()) + "x" + std::to_string(rectBar.Height()) + " thickness " +
                std::to_string((pToolBar->GetParentDockBar()->GetCurrentAlignment() & 0xA000) ? rectPane.Height()
                                                                                               : rectPane.Width());
      } else {
        const CRect rect = Place(*pPane);
        text += " docked " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                std::to_string(rect.right) + "," + std::to_string(rect.bottom);
      }
      text += "; ";
    }
    return text;
  };
  for (const Look& look : looks) {
    SmallPane& pane = DockedPane(look.id, look.side, look.thickness);
    if (look.hidden) {
      ASSERT_NE(pane.SetAutoHideMode(TRUE, look.side, nullptr, FALSE), nullptr);
    }
  }
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  const std::string before = dump();
  SaveKeepingSeed("AutoHide", "auto-hidden-panes.bin");

  // The next start: a new frame, its edge bars, the panes made again.
  StartAgain();
  for (const Look& look : looks) {
    panes.push_back(std::make_unique<SmallPane>());
    SmallPane& pane = *panes.back();
    ASSERT_TRUE(pane.CreateEx(0, "资源", frame, CRect(0, 0, 200, 200), TRUE, look.id, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                              0x20, KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE));
    pane.SetWindowText("资源");
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&pane);
  }
  ASSERT_TRUE(frame->dockManager.LoadState("AutoHide", 1));
  frame->dockManager.SetDockState();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  EXPECT_EQ(dump(), before);
}

// A damaged or hand-edited layout whose auto-hide record puts the pane's bar near 2^30 (the
// input a fuzzing run found): the record is brought into the screen's range as it is read, the
// pane still hides at its edge, and no sum of its coordinates overflows on the way.
TEST_F(AutoHidePaneTest, AnAutoHideRecordWithItsBarFarOffTheScreenIsBroughtIntoTheScreensRange) {
  ASSERT_NE(DockedPane(0xE950, CBRS_ALIGN_LEFT, 140).SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  std::vector<BYTE> seed = LayoutSeed();
  // The record: the pane's id, its side, its visibility, no sibling ids, then the bar's rectangle.
  auto intAt = [&seed](size_t i) {
    return (int)((DWORD)seed[i] | (DWORD)seed[i + 1] << 8 | (DWORD)seed[i + 2] << 16 | (DWORD)seed[i + 3] << 24);
  };
  size_t nRecord = 0;
  for (size_t i = 1; i + 32 <= seed.size(); ++i)
    if (intAt(i) == 0xE950 && (intAt(i + 4) & CBRS_ALIGN_LEFT) && intAt(i + 12) == 0) nRecord = i;
  ASSERT_NE(nRecord, 0u);
  const int kFar[4] = {1090519616, 1090519593, 1090519616 + 140, 1090519593 + 300};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) seed[nRecord + 16 + 4 * i + j] = (BYTE)((DWORD)kFar[i] >> (8 * j));
  testsupport::KeepFuzzSeed("fuzz_dock_state_seeds", "auto-hide-bar-near-2-30.bin", seed);

  StartAgain();
  panes.push_back(std::make_unique<SmallPane>());
  SmallPane& pane = *panes.back();
  ASSERT_TRUE(pane.CreateEx(0, "资源", frame, CRect(0, 0, 200, 200), TRUE, 0xE950, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20,
                            KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE));
  pane.EnableDocking(CBRS_ALIGN_ANY);
  frame->dockManager.AddControlBar(&pane);
  ASSERT_TRUE(frame->dockManager.ReadStateArchive(seed.data() + 1, (UINT)seed.size() - 1));
  // Within the virtual screen widened by its own extent on every side.
  const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int y = ::GetSystemMetrics(SM_YVIRTUALSCREEN), cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  auto inRange = [&](const CRect& rect) {
    return rect.left >= x - cx && rect.right <= x + 2 * cx && rect.top >= y - cy && rect.bottom <= y + 2 * cy;
  };
  ASSERT_EQ(frame->dockManager.GetLoadedAutoHideRecords().size(), 1u);
  const CRect rectRead = frame->dockManager.GetLoadedAutoHideRecords()[0].m_rectBar;
  EXPECT_TRUE(inRange(rectRead)) << rectRead.left << "," << rectRead.top << "," << rectRead.right << ","
                                 << rectRead.bottom;
  frame->dockManager.SetDockState();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pane.IsInAutoHideMode());
  CRect rectPane;
  pane.GetWindowRect(&rectPane);
  EXPECT_TRUE(inRange(rectPane)) << rectPane.left << "," << rectPane.top << "," << rectPane.right << ","
                                 << rectPane.bottom;
}

// Toolbars of one group (the first marked first in group, the last last in group) come back
// together: unpinning the last one brings the first toolbar's pane back on its own and the
// others as its tabs, after the tabs it has.
TEST_F(AutoHidePaneTest, UnpinningOneToolbarOfAGroupBringsBackTheGroupAsTabsOfItsFirstPane) {
  auto* pTabbed = new CKitTabbedControlBar(FALSE);
  ASSERT_TRUE(pTabbed->CreateEx(0, "组", frame, CRect(0, 0, 200, 300), TRUE, 0xEB80, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                                0x20, KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE));
  pTabbed->EnableDocking(CBRS_ALIGN_ANY);
  frame->dockManager.AddControlBar(pTabbed);
  SmallPane& tab = DockedPane(0xEB81, CBRS_ALIGN_LEFT, 120);
  SmallPane& other = DockedPane(0xEB82, CBRS_ALIGN_LEFT, 120);
  CRect rect(0, 0, 150, 300);
  frame->ClientToScreen(&rect);
  ASSERT_TRUE(pTabbed->DockToFrameWindow(CBRS_ALIGN_LEFT, &rect));
  tab.UndockControlBar(FALSE);
  ASSERT_TRUE(pTabbed->AddTab(&tab, TRUE, TRUE, TRUE));
  HeadlessRunUntilIdle();

  CKitAutoHideToolBar* pFirst = pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
  CKitAutoHideToolBar* pLast = other.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pLast, nullptr);
  pFirst->m_bLastInGroup = FALSE;
  pLast->m_bFirstInGroup = FALSE;
  HeadlessRunUntilIdle();
  CObList lstGroup;
  DYNAMIC_DOWNCAST(CKitAutoHideDockBar, pLast->GetParentDockBar())->GetGroupOf(pLast, lstGroup);
  ASSERT_EQ(lstGroup.GetCount(), 2);
  EXPECT_EQ(lstGroup.GetHead(), pFirst);

  other.OnPinButton(FALSE);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(pTabbed->IsInAutoHideMode());
  EXPECT_FALSE(other.IsInAutoHideMode());
  EXPECT_NE(pTabbed->GetDefaultSlider(), nullptr);
  CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
  ASSERT_EQ(pTabs->GetTabsNum(), 2);
  EXPECT_EQ(pTabs->GetTabWnd(0), &tab);
  EXPECT_EQ(pTabs->GetTabWnd(1), &other);
  EXPECT_TRUE(AutoHideDockBar(CBRS_ALIGN_LEFT)->GetControlBarList().IsEmpty());
  pTabbed->DestroyWindow();
  delete pTabbed;
}

// A tabbed pane of three tabs pinned: each tab hides on a toolbar of its own, side by side in
// tab order, the first marked first, the last marked last and the active tab's marked active;
// the tabbed pane hides. Unpinning one tab (the middle one) brings the whole group back as
// one tabbed pane, the first toolbar's pane first: into the tabbed pane it left, or, when
// that went meanwhile, into a new one that takes the first pane's place.
TEST_F(AutoHidePaneTest, APinnedTabbedPaneHidesAsAGroupAndOneTabUnpinnedBringsItBack) {
  struct Case {
    const char* name;
    BOOL tabbedGoes;  // the emptied tabbed pane is destroyed while its tabs are hidden
    BOOL forgotten;   // the tabs no longer know their tab place (a layout read at a next start)
  } cases[] = {{"the tabbed pane waits for its tabs", FALSE, FALSE},
               {"the tabbed pane went meanwhile", TRUE, FALSE},
               {"the tabs forgot their tabbed pane", TRUE, TRUE}};
  UINT nID = 0xEB90;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallPane& first = DockedPane(nID++, CBRS_ALIGN_LEFT, 160);
    SmallPane& second = DockedPane(nID++, CBRS_ALIGN_LEFT, 120);
    SmallPane& third = DockedPane(nID++, CBRS_ALIGN_LEFT, 120);
    second.SetWindowText("属性");
    third.SetWindowText("输出");
    CKitBaseTabbedBar* pTabbed = nullptr;
    ASSERT_NE(second.AttachToTabWnd(&first, KIT_DM_MOUSE, TRUE, &pTabbed), nullptr);
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_NE(third.AttachToTabWnd(&first, KIT_DM_MOUSE, TRUE), nullptr);
    CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
    pTabs->SetActiveTab(1);
    HeadlessRunUntilIdle();
    const CRect rectTabbed = Place(*pTabbed);
    const HWND hTabbed = pTabbed->GetSafeHwnd();

    ASSERT_TRUE(pTabbed->CanAutoHide());
    pTabbed->ToggleAutoHide();
    HeadlessAdvanceAndRun(200, 1);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
    EXPECT_FALSE(pTabbed->IsInAutoHideMode());
    EXPECT_EQ(pTabbed->GetTabsNum(), 0);
    CKitAutoHideDockBar* pDockBar = AutoHideDockBar(CBRS_ALIGN_LEFT);
    const CObList& lstRow = pDockBar->GetControlBarList();
    ASSERT_EQ(lstRow.GetCount(), 3);
    SmallPane* order[] = {&first, &second, &third};
    std::vector<CKitAutoHideToolBar*> toolbars;
    for (POSITION pos = lstRow.GetHeadPosition(); pos != nullptr;)
      toolbars.push_back(DYNAMIC_DOWNCAST(CKitAutoHideToolBar, lstRow.GetNext(pos)));
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      ASSERT_NE(toolbars[k], nullptr);
      EXPECT_TRUE(order[k]->IsInAutoHideMode());
      EXPECT_FALSE(order[k]->IsWindowVisible());
      EXPECT_EQ(order[k]->GetAutoHideToolBar(), toolbars[k]);
      EXPECT_EQ(toolbars[k]->GetButtonCount(), 1);
      EXPECT_EQ(toolbars[k]->m_bFirstInGroup, k == 0);
      EXPECT_EQ(toolbars[k]->m_bLastInGroup, k == 2);
      EXPECT_EQ(toolbars[k]->m_bRecentState, k == 1) << "the active tab's toolbar is the active one";
      EXPECT_GT(order[k]->GetCaptionHeight(), 0) << "each hidden tab has its caption back";
    }
    // Side by side along the edge in tab order, with no gap between them.
    for (size_t k = 0; k + 1 < 3; ++k) {
      const CRect rectBar = Place(*toolbars[k]), rectNext = Place(*toolbars[k + 1]);
      EXPECT_GT(rectNext.top, rectBar.top);
      EXPECT_LE(rectNext.top, rectBar.bottom);
    }
    CObList lstGroup;
    pDockBar->GetGroupOf(toolbars[2], lstGroup);
    EXPECT_EQ(lstGroup.GetCount(), 3);

    // Each tab slides in on its own button.
    const CPoint ptButton = ButtonPoint(third);
    HeadlessMouseMove(ptButton.x, ptButton.y);
    HeadlessAdvanceAndRun(450, 10);
    RunSlide(third);
    EXPECT_TRUE(third.IsWindowVisible());
    EXPECT_FALSE(first.IsWindowVisible());
    HeadlessMouseMove(600, 300);
    HeadlessAdvanceAndRun(1000, 5);
    EXPECT_FALSE(third.IsWindowVisible());

    if (c.tabbedGoes) {
      pTabbed->DestroyWindow();
      HeadlessRunUntilIdle();
      ASSERT_FALSE(::IsWindow(hTabbed));
    }
    if (c.forgotten) {
      // Each knows only the side and the place the group had.
      for (SmallPane* pPane : order) {
        CKitRecentDockInfo fresh(pPane);
        fresh.m_dwRecentAlignmentToFrame = CBRS_ALIGN_LEFT;
        fresh.GetRecentDockedRect(TRUE) = rectTabbed;
        pPane->GetRecentDockInfo() = fresh;
      }
    }
    // The middle tab unpinned: the group comes back, the first toolbar's pane first.
    second.OnPinButton(FALSE);
    HeadlessRunUntilIdle();
    for (SmallPane* pPane : order) EXPECT_FALSE(pPane->IsInAutoHideMode());
    EXPECT_TRUE(pDockBar->GetControlBarList().IsEmpty());
    EXPECT_TRUE(frame->dockManager.GetAutoHideBarList().IsEmpty());
    CKitBaseTabbedBar* pBack = first.GetParentTabbedBar();
    ASSERT_NE(pBack, nullptr);
    if (!c.tabbedGoes) {
      EXPECT_EQ(pBack, pTabbed) << "back into the tabbed pane they left";
    }
    ASSERT_EQ(pBack->GetTabsNum(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pBack->FindBarByTabNumber(k), order[k]) << "tab " << k;
    EXPECT_EQ(pBack->GetUnderlyingTabWnd()->GetActiveTabIndex(), 2) << "the tab shown last is the active one";
    EXPECT_TRUE(pBack->IsWindowVisible());
    EXPECT_NE(pBack->GetDefaultSlider(), nullptr);
    EXPECT_EQ(Place(*pBack), rectTabbed) << "at the tabbed pane's place";
    EXPECT_EQ(first.GetCaptionHeight(), 0);
    pBack->DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

// A pinned tabbed pane's group saved and read at a next start on a new frame with new panes of
// the same ids: the same buttons, marks and places; unpinning its last tab then makes a tabbed
// pane again with the first toolbar's pane first. The archive is a seed of the docking-layout
// fuzz harness (whose panes have these ids).
TEST_F(AutoHidePaneTest, APinnedTabbedGroupComesBackAtTheNextStartAndUnpinnedIsATabbedPaneAgain) {
  const UINT ids[] = {0xE950, 0xE951, 0xE952};
  auto dump = [this]() {
    std::string text;
    for (auto& pPane : panes) {
      if (pPane->GetSafeHwnd() == nullptr) continue;
      text += std::to_string(pPane->GetDlgCtrlID());
      CKitAutoHideToolBar* pToolBar = pPane->IsInAutoHideMode() ? pPane->GetAutoHideToolBar() : nullptr;
      if (pToolBar == nullptr) {
        text += " not hidden; ";
        continue;
      }
      const CRect rectBar = Place(*pToolBar);
      text += " at " + std::to_string(pToolBar->GetParentDockBar()->GetCurrentAlignment()) + " button " +
              std::to_string(rectBar.left) + "," + std::to_string(rectBar.top) + " " + std::to_string(rectBar.Width()) +
              "x" + std::to_string(rectBar.Height()) + (pToolBar->m_bFirstInGroup ? " first" : "") +
              (pToolBar->m_bLastInGroup ? " last" : "") + (pToolBar->m_bRecentState ? " active" : "") + " thickness " +
              std::to_string(Place(*pPane).Width()) + "; ";
    }
    return text;
  };
  for (UINT nID : ids) DockedPane(nID, CBRS_ALIGN_LEFT, 150);
  CKitBaseTabbedBar* pTabbed = nullptr;
  ASSERT_NE(panes[1]->AttachToTabWnd(panes[0].get(), KIT_DM_MOUSE, TRUE, &pTabbed), nullptr);
  ASSERT_NE(panes[2]->AttachToTabWnd(panes[0].get(), KIT_DM_MOUSE, FALSE), nullptr);
  ASSERT_NE(pTabbed, nullptr);
  ASSERT_NE(pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  const std::string before = dump();
  ASSERT_NE(before.find(" first "), std::string::npos) << before;
  ASSERT_NE(before.find(" last "), std::string::npos) << before;
  SaveKeepingSeed("AutoHideGroup", "auto-hidden-tabbed-group.bin");

  // The next start: a new frame, its edge bars, the panes made again.
  StartAgain();
  for (UINT nID : ids) {
    panes.push_back(std::make_unique<SmallPane>());
    SmallPane& pane = *panes.back();
    ASSERT_TRUE(pane.CreateEx(0, "资源", frame, CRect(0, 0, 200, 200), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20,
                              KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE));
    pane.SetWindowText("资源");
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&pane);
  }
  ASSERT_TRUE(frame->dockManager.LoadState("AutoHideGroup", 1));
  frame->dockManager.SetDockState();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  EXPECT_EQ(dump(), before);

  // The last tab unpinned: the three are one tabbed pane again, docked at the left.
  panes[2]->OnPinButton(FALSE);
  HeadlessRunUntilIdle();
  CKitBaseTabbedBar* pBack = panes[0]->GetParentTabbedBar();
  ASSERT_NE(pBack, nullptr);
  ASSERT_EQ(pBack->GetTabsNum(), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(pBack->FindBarByTabNumber(k), panes[(size_t)k].get()) << "tab " << k;
  EXPECT_NE(pBack->GetDefaultSlider(), nullptr);
  EXPECT_NE(pBack->GetCurrentAlignment() & CBRS_ALIGN_LEFT, 0u);
  EXPECT_TRUE(pBack->IsWindowVisible());
  EXPECT_TRUE(AutoHideDockBar(CBRS_ALIGN_LEFT)->GetControlBarList().IsEmpty());
  pBack->DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace autohidepane_test
