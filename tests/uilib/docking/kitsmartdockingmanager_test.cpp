// The smart-docking markers and their manager: the numbering and hit tests of the side markers
// and the central group, what the place marker shows, the dock manager's keeping of the markers
// across look changes, how the docking targets read the highlighted marker, and a smart drag of
// a floating pane on the headless backend.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win/headless.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/uilib/frames/dock_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitsmartdockingmanager.h"
#include "uilib/docking/kitsmartdockingmarker.h"

namespace kitsmartdockingmanager_test {

using namespace bartest;

// A docking pane of a fixed size that may be tabbed.
class TestPane : public CKitDockingControlBar {
 public:
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(90, 70); }
  BOOL CanBeTabbed() override { return TRUE; }
  void PostNcDestroy() override {}
};

// A tabbed bar with a tab window of its own, as the concrete tabbed bars make one.
class TabbedBar : public CKitBaseTabbedBar {
 public:
  TabbedBar() : CKitBaseTabbedBar(TRUE) {}
  BOOL CanBeTabbed() override { return TRUE; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      const LRESULT lResult = CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
      auto* pTabs = new CKitTabWnd;
      m_pTabWnd = pTabs;
      if (!pTabs->Create(CKitTabWnd::STYLE_3D, CRect(0, 0, 10, 10), this, 101)) return -1;
      return lResult;
    }
    return CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
  }
};

// Counts the WM_CANCELMODE it gets.
class CancelCounter : public CWnd {
 public:
  int nCancels = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CANCELMODE) ++nCancels;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class SmartDockingTest : public DockTest {
 public:
  void SetUp() override {
    DockTest::SetUp();
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    g_bRecreateSmartDocking = FALSE;
  }
  void TearDown() override {
    if (::GetCapture()) ::ReleaseCapture();
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame = nullptr;
    HeadlessRunUntilIdle();
    panes.clear();
    DockTest::TearDown();
  }
  CKitSmartDockingManager* Markers() { return frame->dockManager.GetSmartDockingManager(); }
  // A pane that may dock to the given sides, floating in its own frame.
  TestPane& NewFloatingPane(DWORD dwAlignment = CBRS_ALIGN_ANY) {
    panes.push_back(std::make_unique<TestPane>());
    TestPane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 70), frame, nextID++,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
    pane.SetWindowText("Pane");
    pane.EnableDocking(dwAlignment);
    frame->dockManager.AddControlBar(&pane);
    EXPECT_TRUE(pane.FloatControlBar(CRect(500, 300, 590, 370), KIT_DM_UNKNOWN, true));
    HeadlessRunUntilIdle();
    return pane;
  }
  static CRect WindowRect(CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
  }
  // The screen centre of marker n: a side marker's window or a cell of the central group.
  CPoint MarkerCentre(int nNo) {
    CKitSmartDockingManager* pSD = Markers();
    if (nNo < 4) return pSD->GetSideMarker(nNo)->GetScreenRect().CenterPoint();
    CRect rect = pSD->GetCentralGroup()->GetMarker(nNo)->GetCell();
    rect.OffsetRect(pSD->GetCentralGroup()->GetScreenRect().TopLeft());
    return rect.CenterPoint();
  }
  static BOOL Visible(CWnd* pWnd) { return pWnd->GetSafeHwnd() && (pWnd->GetStyle() & WS_VISIBLE); }
  static BOOL Visible(CKitSmartDockingMarker* pMarker) { return pMarker->IsShown(); }
  static BOOL Visible(CKitSDCentralGroup* pGroup) { return pGroup->IsShown(); }
  static void MoveTo(CPoint pt) {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  static CPoint CaptionPoint(CKitMiniFrameWnd* pFrame) {
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(WindowRect(pFrame).TopLeft());
    return CPoint(rectCaption.left + 6, rectCaption.CenterPoint().y);
  }
  // Every marker window and the place marker are hidden.
  void ExpectNothingShown() {
    CKitSmartDockingManager* pSD = frame->dockManager.GetSmartDockingManagerPermanent();
    if (!pSD) return;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Visible(pSD->GetSideMarker(i))) << i;
    EXPECT_FALSE(Visible(pSD->GetCentralGroup()));
    EXPECT_FALSE(Visible(pSD->GetPlaceMarker()));
  }
  std::vector<std::unique_ptr<TestPane>> panes;
};

// ---- Numbering and hit tests ----------------------------------------------------------------

TEST_F(SmartDockingTest, SideMarkersShowOnlyForThePanesSidesAndAnswerWithTheirNumbers) {
  TestPane& pane = NewFloatingPane(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
  CKitSmartDockingManager* pSD = Markers();
  ASSERT_TRUE(pSD && pSD->IsCreated());
  pSD->SetOuterRect(frame->dockManager.GetOuterEdgeBounds());
  pSD->Start(pane.GetParentMiniFrame());
  EXPECT_TRUE(pSD->IsStarted());
  EXPECT_EQ(pSD->GetEnabledSides(), (DWORD)(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP));
  CRect rectOuter = frame->dockManager.GetOuterEdgeBounds();
  frame->ClientToScreen(&rectOuter);
  struct Case {
    int nNo;
    BOOL bShown;
  } cases[] = {{0, TRUE}, {1, FALSE}, {2, TRUE}, {3, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nNo);
    CKitSmartDockingMarker* pMarker = pSD->GetSideMarker(c.nNo);
    EXPECT_EQ(pMarker->GetSideNo(), c.nNo);
    EXPECT_EQ(Visible(pMarker), c.bShown);
    // The marker lies inside the outer edge, at the middle of its side.
    EXPECT_TRUE(rectOuter.PtInRect(pMarker->GetScreenRect().TopLeft()));
    const CPoint ptMid = pMarker->GetScreenRect().CenterPoint();
    if (c.nNo < 2)
      EXPECT_NEAR(ptMid.y, rectOuter.CenterPoint().y, 1);
    else
      EXPECT_NEAR(ptMid.x, rectOuter.CenterPoint().x, 1);
    pSD->OnMouseMove(ptMid);
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), c.bShown ? c.nNo : -1);
    EXPECT_EQ(pMarker->IsHighlighted(), c.bShown);
  }
  // Away from every marker nothing is highlighted.
  pSD->OnMouseMove(MarkerCentre(0));
  pSD->OnMouseMove(rectOuter.CenterPoint() + CPoint(150, 100));
  EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
  EXPECT_FALSE(pSD->GetSideMarker(0)->IsHighlighted());
  pSD->Stop();
  EXPECT_FALSE(pSD->IsStarted());
  ExpectNothingShown();
}

TEST_F(SmartDockingTest, TheCentralGroupAnswersFourToEightAndOnlyForTheSidesItShows) {
  TestPane& pane = NewFloatingPane();
  CKitSmartDockingManager* pSD = Markers();
  frame->dockManager.StartSmartDocking(pane.GetParentMiniFrame());
  const CRect rectHost(200, 150, 500, 400);
  struct Case {
    const char* name;
    DWORD dwSides;
    BOOL bCenter;
    int expected[5];  // what a move to the cells of 4, 5, 6, 7, 8 highlights
  } cases[] = {
      {"all", CBRS_ALIGN_ANY, TRUE, {4, 5, 6, 7, 8}},
      {"no centre", CBRS_ALIGN_ANY, FALSE, {4, 5, 6, 7, -1}},
      {"left and bottom", CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM, TRUE, {4, -1, -1, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pSD->ShowCentralGroup(FALSE);
    pSD->GetCentralGroup()->ShowMarkers(c.dwSides, c.bCenter);
    pSD->MoveCentralGroup(rectHost, -1, c.dwSides);
    pSD->ShowCentralGroup(TRUE, c.dwSides);
    EXPECT_TRUE(pSD->IsCentralGroupShown());
    EXPECT_TRUE(Visible(pSD->GetCentralGroup()));
    EXPECT_EQ(pSD->GetCentralGroup()->GetScreenRect().CenterPoint(), rectHost.CenterPoint());
    for (int i = 0; i < 5; ++i) {
      pSD->OnMouseMove(MarkerCentre(4 + i));
      EXPECT_EQ(pSD->GetHighlightedMarkerNo(), c.expected[i]) << "cell " << 4 + i;
    }
  }
  // A hidden group answers nothing; moving it clears the highlight.
  pSD->OnMouseMove(MarkerCentre(4));
  EXPECT_EQ(pSD->GetHighlightedMarkerNo(), 4);
  pSD->MoveCentralGroup(CRect(100, 100, 300, 300), -1, CBRS_ALIGN_ANY);
  EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
  pSD->ShowCentralGroup(FALSE);
  pSD->OnMouseMove(MarkerCentre(4));
  EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
  pSD->Stop();
  ExpectNothingShown();
}

// ---- The place marker ---------------------------------------------------------------------------

TEST_F(SmartDockingTest, ThePlaceShowsOnlyOverAMarkerAndATabbedPlaceHangsItsTabBelowThePane) {
  TestPane& pane = NewFloatingPane();
  CKitSmartDockingManager* pSD = Markers();
  CKitSDPlaceMarkerWnd* pPlace = pSD->GetPlaceMarker();
  const CRect rect(100, 100, 300, 250);
  // Not started: nothing.
  pSD->ShowPlace(rect);
  EXPECT_FALSE(pPlace->IsShown());
  frame->dockManager.StartSmartDocking(pane.GetParentMiniFrame());
  EXPECT_EQ(pPlace->GetDockingWnd(), pane.GetParentMiniFrame());
  // No marker highlighted: nothing.
  pSD->ShowPlace(rect);
  EXPECT_FALSE(pPlace->IsShown());
  pSD->OnMouseMove(MarkerCentre(1));
  ASSERT_EQ(pSD->GetHighlightedMarkerNo(), 1);
  pSD->ShowPlace(rect);
  EXPECT_TRUE(Visible(pPlace));
  EXPECT_EQ(WindowRect(pPlace), rect);
  pSD->ShowTabbedPlace(rect, 10, 40, 16);
  EXPECT_TRUE(pPlace->IsTabbed());
  EXPECT_EQ(pPlace->GetPlaceRect(), rect);
  EXPECT_EQ(pPlace->GetTabRect(), CRect(110, 250, 150, 266));
  EXPECT_EQ(WindowRect(pPlace), CRect(100, 100, 300, 266));
  // The window takes the shape of the pane and its tab, in its own coordinates.
  CRgn shape;
  shape.CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(COMPLEXREGION, ::GetWindowRgn(pPlace->GetSafeHwnd(), (HRGN)shape.GetSafeHandle()));
  CRect box;
  shape.GetRgnBox(&box);
  EXPECT_EQ(CRect(0, 0, 200, 166), box);
  EXPECT_TRUE(shape.PtInRegion(CPoint(1, 1)));
  EXPECT_TRUE(shape.PtInRegion(CPoint(15, 160)));
  EXPECT_FALSE(shape.PtInRegion(CPoint(5, 160)));
  // Hiding the markers keeps a tabbed place; a plain one goes with them.
  pSD->ShowMarkers(FALSE);
  EXPECT_TRUE(Visible(pPlace));
  pSD->ShowMarkers(TRUE);
  pSD->ShowPlace(rect);
  pSD->ShowMarkers(FALSE);
  EXPECT_FALSE(Visible(pPlace));
  EXPECT_FALSE(Visible(pSD->GetSideMarker(0)));
  pSD->ShowMarkers(TRUE);
  EXPECT_TRUE(Visible(pSD->GetSideMarker(0)));
  pSD->Stop();
  ExpectNothingShown();
}

TEST_F(SmartDockingTest, CancellingSendsCancelModeToTheDraggedWindowOnlyWhileStarted) {
  CancelCounter wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 10, 10), frame, 0));
  CKitSmartDockingManager* pSD = Markers();
  pSD->CancelDrag();
  pSD->Start(&wnd);
  // A window that is no floating frame may dock everywhere.
  EXPECT_EQ(pSD->GetEnabledSides(), (DWORD)CBRS_ALIGN_ANY);
  pSD->CancelDrag();
  pSD->Stop();
  pSD->CancelDrag();
  EXPECT_EQ(wnd.nCancels, 1);
  wnd.DestroyWindow();
}

// ---- The dock manager's markers ---------------------------------------------------------------

TEST_F(SmartDockingTest, TheMarkersAreKeptUntilTheLookOrTheColoursChange) {
  EXPECT_EQ(frame->dockManager.GetSmartDockingManagerPermanent(), nullptr);
  CKitSmartDockingManager* pFirst = Markers();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetDockSite(), frame);
  EXPECT_EQ(Markers(), pFirst);
  g_KitGlobalData.UpdateSysColors();
  EXPECT_TRUE(g_bRecreateSmartDocking);
  CKitSmartDockingManager* pSecond = Markers();
  EXPECT_FALSE(g_bRecreateSmartDocking);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_TRUE(pSecond->IsCreated());
  EXPECT_EQ(Markers(), pSecond);
  EXPECT_EQ(frame->dockManager.GetSmartDockingManagerPermanent(), pSecond);
}

// While the markers are up the highlighted one, not the cursor's nearness to an edge, names the
// side: outer markers the frame's outer edge, the group's markers the inner edge, none nothing.
TEST_F(SmartDockingTest, TheHighlightedMarkerNamesTheSideTheDockingTargetsSee) {
  TestPane& pane = NewFloatingPane();
  CKitDockManager& dm = frame->dockManager;
  dm.StartSmartDocking(pane.GetParentMiniFrame());
  CKitSmartDockingManager* pSD = Markers();
  CRect rectClient = dm.GetClientAreaBounds();
  frame->ClientToScreen(&rectClient);
  pSD->GetCentralGroup()->ShowMarkers(CBRS_ALIGN_ANY, TRUE);
  pSD->MoveCentralGroup(rectClient, -1, CBRS_ALIGN_ANY);
  pSD->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
  struct Case {
    int nMarker;
    BOOL bNear;
    DWORD dwAlignment;
    BOOL bOuter;
  } cases[] = {
      {0, TRUE, CBRS_ALIGN_LEFT, TRUE},   {1, TRUE, CBRS_ALIGN_RIGHT, TRUE},   {2, TRUE, CBRS_ALIGN_TOP, TRUE},
      {3, TRUE, CBRS_ALIGN_BOTTOM, TRUE}, {4, TRUE, CBRS_ALIGN_LEFT, FALSE},   {5, TRUE, CBRS_ALIGN_RIGHT, FALSE},
      {6, TRUE, CBRS_ALIGN_TOP, FALSE},   {7, TRUE, CBRS_ALIGN_BOTTOM, FALSE}, {8, FALSE, 0, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMarker);
    const CPoint pt = MarkerCentre(c.nMarker);
    pSD->OnMouseMove(pt);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), c.nMarker);
    DWORD dwAlignment = 0;
    BOOL bOuter = FALSE;
    EXPECT_EQ(dm.IsPointNearDockSite(pt, dwAlignment, bOuter), c.bNear);
    if (!c.bNear) continue;
    EXPECT_EQ(dwAlignment, c.dwAlignment);
    EXPECT_EQ(bOuter, c.bOuter);
  }
  // Over an outer marker no bar is found, even the dock bar lying beneath it.
  TestBar& bar = NewBar(60, 24);
  dm.DockControlBar(&bar, KIT_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  // The left marker placed on the left dock bar.
  CRect rectClient0;
  frame->GetClientRect(&rectClient0);
  pSD->SetOuterRect(rectClient0);
  const CPoint ptMarker = MarkerCentre(0);
  pSD->OnMouseMove(CPoint(5, 5));
  ASSERT_EQ(pSD->GetHighlightedMarkerNo(), -1);
  EXPECT_EQ(dm.ControlBarFromPoint(ptMarker, 0, TRUE, nullptr), left);
  pSD->OnMouseMove(ptMarker);
  ASSERT_EQ(pSD->GetHighlightedMarkerNo(), 0);
  EXPECT_EQ(dm.ControlBarFromPoint(ptMarker, 0, TRUE, nullptr), nullptr);
  pSD->Stop();
  DWORD dwAlignment = 0;
  BOOL bOuter = FALSE;
  // Without markers the cursor's place decides again: the middle of the client area is near nothing.
  EXPECT_FALSE(dm.IsPointNearDockSite(rectClient.CenterPoint(), dwAlignment, bOuter));
}

// ---- Docking as a tab ----------------------------------------------------------------------------

// A floating pane asked to dock as a tab joins a tabbed bar as its active tab and its emptied
// frame goes at the posted check; a plain pane offers no tabs and the pane keeps floating.
TEST_F(SmartDockingTest, DockingAsATabJoinsATabbedBarAndLeavesAPlainPaneTargetAlone) {
  auto* pTabbed = new TabbedBar;  // deletes itself with its window
  ASSERT_TRUE(pTabbed->CreateEx(0, nullptr, "Tabbed", WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CRect(20, 60, 220, 360),
                                frame, nextID++, KIT_CBRS_FLOAT));
  TestPane& output = NewFloatingPane();
  output.SetWindowText("Output");
  output.GetParentMiniFrame()->RemoveControlBar(&output, FALSE, FALSE);
  ASSERT_TRUE(pTabbed->AddTab(&output));
  HeadlessRunUntilIdle();

  panes.push_back(std::make_unique<TestPane>());
  TestPane& plainTarget = *panes.back();
  ASSERT_TRUE(plainTarget.CreateEx(0, nullptr, "Plain", WS_CHILD | WS_VISIBLE, CRect(300, 60, 400, 200), frame,
                                   nextID++, KIT_CBRS_FLOAT));
  TestPane& pane = NewFloatingPane();
  // Asked from the moving frame's docking decision, as immediate docking does.
  pane.SetDockMode(KIT_DT_IMMEDIATE);
  CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
  ASSERT_NE(pFrame, nullptr);
  const HWND hFrame = pFrame->GetSafeHwnd();
  pFrame->DockToTarget(2, &plainTarget, TRUE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pane.GetParentMiniFrame(), pFrame);

  pFrame->DockToTarget(2, pTabbed, TRUE);
  HeadlessRunUntilIdle();
  ASSERT_EQ(pTabbed->GetTabsNum(), 2);
  EXPECT_EQ(pTabbed->FindBarByTabNumber(1), &pane);
  EXPECT_EQ(pTabbed->GetUnderlyingTabWnd()->GetActiveTab(), 1);
  EXPECT_EQ(pane.GetParent(), pTabbed->GetUnderlyingTabWnd());
  EXPECT_FALSE(::IsWindow(hFrame));
  EXPECT_EQ(::GetCapture(), nullptr);
}

// ---- A smart drag -----------------------------------------------------------------------------

class SmartDragTest : public SmartDockingTest {
 public:
  void SetUp() override {
    SmartDockingTest::SetUp();
    nOldMode = CKitDockManager::GetDockMode();
    CKitDockManager::SetDockMode(KIT_DT_SMART);
  }
  void TearDown() override {
    HeadlessKeyUp(VK_CONTROL);
    CKitDockManager::SetDockMode(nOldMode);
    SmartDockingTest::TearDown();
  }
  int nOldMode = 0;
};

TEST_F(SmartDragTest, DraggingAPaneShowsTheMarkersAndThePlaceOfTheMarkerUnderTheCursor) {
  TestPane& pane = NewFloatingPane(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);
  CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetDockMode(), KIT_DT_SMART | KIT_DT_IMMEDIATE);
  const CPoint pt = CaptionPoint(pFrame);
  MoveTo(pt);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  // Pressing alone puts nothing up.
  EXPECT_EQ(frame->dockManager.GetSmartDockingManagerPermanent(), nullptr);
  MoveTo(pt + CPoint(-20, 10));
  CKitSmartDockingManager* pSD = frame->dockManager.GetSmartDockingManagerPermanent();
  ASSERT_NE(pSD, nullptr);
  EXPECT_TRUE(pSD->IsStarted());
  EXPECT_EQ(pSD->GetDockingWnd(), pFrame);
  // The side markers of the pane's sides only; the frame follows the cursor.
  EXPECT_TRUE(Visible(pSD->GetSideMarker(0)));
  EXPECT_TRUE(Visible(pSD->GetSideMarker(1)));
  EXPECT_FALSE(Visible(pSD->GetSideMarker(2)));
  EXPECT_TRUE(Visible(pSD->GetSideMarker(3)));
  EXPECT_EQ(CaptionPoint(pFrame), pt + CPoint(-20, 10));
  // Over the client area the central group comes up with the pane's sides.
  CRect rectClient = frame->dockManager.GetClientAreaBounds();
  frame->ClientToScreen(&rectClient);
  EXPECT_TRUE(pSD->IsCentralGroupShown());
  EXPECT_EQ(pSD->GetCentralGroup()->GetScreenRect().CenterPoint(), rectClient.CenterPoint());
  EXPECT_FALSE(pSD->GetCentralGroup()->GetMarker(6)->IsVisible());
  // Over the left marker: the place of the pane at the outer left edge; the frame stays.
  const CRect rectFrameBefore = WindowRect(pFrame);
  MoveTo(MarkerCentre(0));
  EXPECT_EQ(pSD->GetHighlightedMarkerNo(), 0);
  MoveTo(MarkerCentre(0) + CPoint(1, 1));
  EXPECT_EQ(WindowRect(pFrame), rectFrameBefore);
  CKitSDPlaceMarkerWnd* pPlace = pSD->GetPlaceMarker();
  ASSERT_TRUE(Visible(pPlace));
  CRect rectOuter = frame->dockManager.GetOuterEdgeBounds();
  frame->ClientToScreen(&rectOuter);
  EXPECT_EQ(pPlace->GetPlaceRect().left, rectOuter.left);
  EXPECT_EQ(pPlace->GetPlaceRect().Width(), rectFrameBefore.Width());
  EXPECT_EQ(pPlace->GetPlaceRect().top, rectOuter.top);
  // Leaving the markers takes the place away and the frame follows again.
  const CPoint ptAway = rectClient.CenterPoint() + CPoint(120, 90);
  MoveTo(ptAway);
  EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
  EXPECT_FALSE(Visible(pPlace));
  EXPECT_NE(WindowRect(pFrame), rectFrameBefore);
  // Ctrl held hides the markers.
  HeadlessKeyDown(VK_CONTROL);
  MoveTo(ptAway + CPoint(3, 3));
  EXPECT_FALSE(pSD->AreMarkersShown());
  EXPECT_FALSE(Visible(pSD->GetSideMarker(0)));
  HeadlessKeyUp(VK_CONTROL);
  // The release stops the markers; the frame stays floating where it is.
  HeadlessMouseUp(ptAway.x + 3, ptAway.y + 3);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(pSD->IsStarted());
  ExpectNothingShown();
  EXPECT_EQ(pane.GetParentMiniFrame(), pFrame);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_FALSE(pFrame->IsCapturing());
  EXPECT_FALSE(pane.IsInDragState());
}

TEST_F(SmartDragTest, EscapeAndCancelModeEndTheDragWithTheMarkers) {
  for (BOOL bEscape : {TRUE, FALSE}) {
    SCOPED_TRACE(bEscape ? "Esc" : "cancel mode");
    TestPane& pane = NewFloatingPane();
    CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
    const CPoint pt = CaptionPoint(pFrame);
    MoveTo(pt);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    MoveTo(pt + CPoint(-30, 20));
    CKitSmartDockingManager* pSD = frame->dockManager.GetSmartDockingManagerPermanent();
    ASSERT_TRUE(pSD && pSD->IsStarted());
    MoveTo(MarkerCentre(1));
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), 1);
    if (bEscape) {
      pSD->CancelDrag();
    } else {
      pFrame->SendMessage(WM_CANCELMODE);
    }
    HeadlessRunUntilIdle();
    EXPECT_FALSE(pSD->IsStarted());
    ExpectNothingShown();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(pFrame->IsCapturing());
    EXPECT_FALSE(pane.IsInDragState());
    HeadlessMouseUp(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
}

// A toolbar's frame docks immediately in smart mode as in immediate mode: no markers come up.
TEST_F(SmartDragTest, ABarThatIsNoPaneGetsNoMarkers) {
  TestBar& bar = NewBar(80, 24);
  frame->dockManager.DockControlBar(&bar, KIT_IDW_DOCKBAR_TOP);
  ASSERT_TRUE(bar.FloatControlBar(CRect(400, 300, 480, 324), KIT_DM_UNKNOWN, true));
  HeadlessRunUntilIdle();
  CKitMiniFrameWnd* pFrame = bar.GetParentMiniFrame();
  ASSERT_NE(pFrame, nullptr);
  const CPoint pt = CaptionPoint(pFrame);
  MoveTo(pt);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  MoveTo(pt + CPoint(-30, 20));
  EXPECT_EQ(frame->dockManager.GetSmartDockingManagerPermanent(), nullptr);
  HeadlessMouseUp(pt.x - 30, pt.y + 20);
  HeadlessRunUntilIdle();
  EXPECT_EQ(::GetCapture(), nullptr);
}

// Drags the floating frame by its caption onto marker n and drops it there; the marker that was
// highlighted at the drop.
int DropOnMarker(SmartDragTest& test, CKitMiniFrameWnd* pFrame, int nMarker) {
  const CPoint pt = SmartDockingTest::CaptionPoint(pFrame);
  SmartDockingTest::MoveTo(pt);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  SmartDockingTest::MoveTo(pt + CPoint(-20, 10));
  const CPoint ptMarker = test.MarkerCentre(nMarker);
  SmartDockingTest::MoveTo(ptMarker);
  SmartDockingTest::MoveTo(ptMarker + CPoint(1, 1));
  const int nHighlighted = test.Markers()->GetHighlightedMarkerNo();
  HeadlessMouseUp(ptMarker.x + 1, ptMarker.y + 1);
  HeadlessRunUntilIdle();
  return nHighlighted;
}

TEST_F(SmartDragTest, APaneDroppedOnASideMarkerDocksAtThatSide) {
  const DWORD sides[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    TestPane& pane = NewFloatingPane();
    CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(DropOnMarker(*this, pFrame, n), n);
    EXPECT_EQ(pane.GetParentMiniFrame(), nullptr);
    ASSERT_NE(pane.GetDefaultSlider(), nullptr);
    EXPECT_EQ(pane.GetCurrentAlignment() & CBRS_ALIGN_ANY, sides[n]);
    EXPECT_EQ(::GetCapture(), nullptr);
    pane.UndockControlBar(FALSE);
    pane.ShowWindow(SW_HIDE);
  }
}

TEST_F(SmartDragTest, APaneDroppedOnADockedPanesMarkersBecomesItsTabOrDocksBesideIt) {
  struct Case {
    int nMarker;
    DWORD dwSide;  // 0: a tab
  };
  const Case cases[] = {{8, 0}, {5, CBRS_ALIGN_RIGHT}, {7, CBRS_ALIGN_BOTTOM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMarker);
    panes.push_back(std::make_unique<TestPane>());
    TestPane& target = *panes.back();
    ASSERT_TRUE(target.CreateEx(0, nullptr, "Target", WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 300), frame, nextID++,
                                KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
    target.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&target);
    ASSERT_TRUE(target.DockToFrameWindow(CBRS_ALIGN_LEFT));
    HeadlessRunUntilIdle();
    CKitSlider* pSlider = target.GetDefaultSlider();
    CRect rectTarget = WindowRect(&target);
    frame->ScreenToClient(&rectTarget);
    TestPane& pane = NewFloatingPane();
    CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
    ASSERT_NE(pFrame, nullptr);
    // The central group comes up over the target once the cursor is on it.
    const CPoint pt = CaptionPoint(pFrame);
    MoveTo(pt);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    MoveTo(pt + CPoint(-20, 10));
    MoveTo(WindowRect(&target).CenterPoint());
    const CPoint ptMarker = MarkerCentre(c.nMarker);
    MoveTo(ptMarker);
    MoveTo(ptMarker + CPoint(1, 1));
    EXPECT_EQ(Markers()->GetHighlightedMarkerNo(), c.nMarker);
    HeadlessMouseUp(ptMarker.x + 1, ptMarker.y + 1);
    HeadlessRunUntilIdle();
    EXPECT_EQ(pane.GetParentMiniFrame(), nullptr);
    if (c.dwSide == 0) {
      CKitBaseTabbedBar* pTabbed = target.GetParentTabbedBar();
      ASSERT_NE(pTabbed, nullptr);
      EXPECT_EQ(pane.GetParentTabbedBar(), pTabbed);
      EXPECT_EQ(pTabbed->FindBarByTabNumber(0), &target);
      CRect rectTabbed = WindowRect(pTabbed);
      frame->ScreenToClient(&rectTabbed);
      EXPECT_EQ(rectTabbed, rectTarget);
      EXPECT_EQ(pTabbed->GetDefaultSlider(), pSlider);
      pTabbed->RemoveControlBar(&pane);
      pTabbed->RemoveControlBar(&target);
    } else {
      EXPECT_EQ(pane.GetDefaultSlider(), pSlider);
      const CRect rectNow = WindowRect(&target), rectPane = WindowRect(&pane);
      if (c.dwSide == CBRS_ALIGN_RIGHT) {
        EXPECT_GE(rectPane.left, rectNow.right);
      } else {
        EXPECT_GE(rectPane.top, rectNow.bottom);
      }
      pane.UndockControlBar(FALSE);
      target.UndockControlBar(FALSE);
    }
    pane.ShowWindow(SW_HIDE);
    target.ShowWindow(SW_HIDE);
    HeadlessRunUntilIdle();
  }
}

TEST_F(SmartDragTest, AFloatingGroupDroppedOnASideMarkerDocksWholeWithItsTree) {
  struct Case {
    int nMarker;
    bool bBesidePane;  // dropped on a docked pane's marker, else on a frame side marker
    DWORD dwSide;
  };
  const Case cases[] = {{0, false, CBRS_ALIGN_LEFT}, {3, false, CBRS_ALIGN_BOTTOM}, {5, true, CBRS_ALIGN_RIGHT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMarker);
    TestPane* pTarget = nullptr;
    if (c.bBesidePane) {
      panes.push_back(std::make_unique<TestPane>());
      pTarget = panes.back().get();
      ASSERT_TRUE(pTarget->CreateEx(0, nullptr, "Target", WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 300), frame,
                                    nextID++, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
      pTarget->EnableDocking(CBRS_ALIGN_ANY);
      frame->dockManager.AddControlBar(pTarget);
      ASSERT_TRUE(pTarget->DockToFrameWindow(CBRS_ALIGN_LEFT));
      HeadlessRunUntilIdle();
    }
    // Two panes side by side in a frame of several panes.
    TestPane* pTwo[2] = {nullptr, nullptr};
    for (TestPane*& pPane : pTwo) {
      panes.push_back(std::make_unique<TestPane>());
      pPane = panes.back().get();
      ASSERT_TRUE(pPane->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 70), frame, nextID++,
                                  KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
      pPane->SetWindowText("Pane");
      pPane->EnableDocking(CBRS_ALIGN_ANY);
      pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
    }
    TestPane& left = *pTwo[0];
    TestPane& right = *pTwo[1];
    ASSERT_TRUE(left.FloatControlBar(CRect(420, 260, 620, 400), KIT_DM_SHOW, true));
    auto* pGroup = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, left.GetParentMiniFrame());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_TRUE(pGroup->GetContainerManager().InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
    pGroup->RecalcLayout();
    HeadlessRunUntilIdle();

    const CPoint pt = CaptionPoint(pGroup);
    MoveTo(pt);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    MoveTo(pt + CPoint(-20, 10));
    if (pTarget != nullptr) MoveTo(WindowRect(pTarget).CenterPoint());
    const CPoint ptMarker = MarkerCentre(c.nMarker);
    MoveTo(ptMarker);
    MoveTo(ptMarker + CPoint(1, 1));
    EXPECT_EQ(Markers()->GetHighlightedMarkerNo(), c.nMarker);
    HeadlessMouseUp(ptMarker.x + 1, ptMarker.y + 1);
    HeadlessRunUntilIdle();

    EXPECT_EQ(left.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(right.GetParentMiniFrame(), nullptr);
    CKitSlider* pSlider = left.GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(right.GetDefaultSlider(), pSlider);
    if (pTarget != nullptr) {
      EXPECT_EQ(pTarget->GetDefaultSlider(), pSlider);
    }
    EXPECT_EQ(pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY, pTarget != nullptr ? (DWORD)CBRS_ALIGN_LEFT : c.dwSide);
    // The tree came along: "right" still lies right of "left", neither overlaps the other.
    const CRect rectLeft = WindowRect(&left), rectRight = WindowRect(&right);
    EXPECT_GE(rectRight.left, rectLeft.right);
    EXPECT_EQ(rectRight.top, rectLeft.top);
    if (pTarget != nullptr) {
      EXPECT_GE(rectLeft.left, WindowRect(pTarget).right);
    }
    EXPECT_EQ(::GetCapture(), nullptr);
    for (CKitDockingControlBar* pPane : {static_cast<CKitDockingControlBar*>(&left), static_cast<CKitDockingControlBar*>(&right),
                                         static_cast<CKitDockingControlBar*>(pTarget)}) {
      if (pPane == nullptr) continue;
      pPane->UndockControlBar(FALSE);
      pPane->ShowWindow(SW_HIDE);
    }
    HeadlessRunUntilIdle();
  }
}

// ---- Picture ------------------------------------------------------------------------------------

// The markers in the VS2005 look as they are on the screen: the four side markers with the right
// one highlighted, the central group with its centre highlighted, and the group again with its
// top marker and centre disabled (checked by eye in smartdocking/vs2005_markers.png, pixels
// doubled).
TEST_F(SmartDockingTest, MarkersInTheVS2005Look) {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  g_KitGlobalData.UpdateSysColors();
  CKitVisualManager::GetInstance()->OnUpdateSystemColors();
  CancelCounter dragged;
  ASSERT_TRUE(dragged.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 10, 10), frame, 0));
  CKitSmartDockingManager* pSD = Markers();
  frame->dockManager.StartSmartDocking(&dragged);
  const CSize sizeGroup = pSD->GetCentralGroup()->GetScreenRect().Size();
  const CSize sizeMarker(31, 31);
  const int nStep = sizeMarker.cx + 6;
  uitest::KitCanvas canvas(4 * nStep + 2 * (sizeGroup.cx + 10) + 14, sizeGroup.cy + 20, RGB(255, 255, 255));
  // The screen is composed when its DC is taken: one for each grab.
  auto grab = [&](CWnd* pWnd, int x, int y) {
    const CRect rect = WindowRect(pWnd);
    HDC hScreen = ::GetDC(nullptr);
    ::BitBlt(canvas.dc.GetSafeHdc(), x, y, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(nullptr, hScreen);
  };
  pSD->OnMouseMove(MarkerCentre(1));
  HeadlessRunUntilIdle();
  const int yMarker = 10 + (sizeGroup.cy - sizeMarker.cy) / 2;
  for (int i = 0; i < 4; ++i) grab(&pSD->GetSideMarker(i)->GetWnd(), 10 + i * nStep, yMarker);
  const int xGroup = 14 + 4 * nStep;
  pSD->GetCentralGroup()->ShowMarkers(CBRS_ALIGN_ANY, TRUE);
  pSD->MoveCentralGroup(CRect(200, 150, 500, 400), -1, CBRS_ALIGN_ANY);
  pSD->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
  pSD->OnMouseMove(MarkerCentre(8));
  HeadlessRunUntilIdle();
  ASSERT_EQ(pSD->GetHighlightedMarkerNo(), 8);
  grab(&pSD->GetCentralGroup()->GetWnd(), xGroup, 10);
  pSD->OnMouseMove(MarkerCentre(4));
  HeadlessRunUntilIdle();
  ASSERT_EQ(pSD->GetHighlightedMarkerNo(), 4);
  pSD->GetCentralGroup()->ShowMarkers(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM, FALSE);
  HeadlessRunUntilIdle();
  grab(&pSD->GetCentralGroup()->GetWnd(), xGroup + sizeGroup.cx + 10, 10);
  EXPECT_TRUE(canvas.Save("smartdocking/vs2005_markers.png", 2));
  // A built-in picture is framed in the look's border colour, or in the highlight colour while
  // its marker is highlighted (the right one here); around the diamond the desktop shows.
  COLORREF clrBackground = 0, clrBorder = 0;
  CKitVisualManager::GetInstance()->GetSmartDockingBaseMarkerColors(clrBackground, clrBorder);
  EXPECT_EQ(canvas.At(10, yMarker + 1), clrBorder);
  EXPECT_EQ(canvas.At(10 + nStep, yMarker + 1), kKitMarkerHighlightColor);
  EXPECT_NE(canvas.At(xGroup + 1, 11), RGB(255, 0, 255));
  pSD->Stop();
  dragged.DestroyWindow();
  CKitVisualManager::SetDefaultManager(nullptr);
}

}  // namespace kitsmartdockingmanager_test
