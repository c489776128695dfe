// The dock manager: dock bars made once in a fixed order, the default docking mode set by the
// looks, the layout of the frame's client area around its bars, print preview, the share of the
// client area a pane may take, and one deferred positioning per layout.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/app/menu.h"
#include "platform/win/headless.h"
#include "tests/uilib/frames/dock_fixture.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitglobalutils.h"

namespace kitdockmanager_test {

using namespace bartest;

namespace {

class DockManagerTest : public DockTest {
 public:
  // A status bar stand-in (bottom, kept in print preview) and a caption bar stand-in (top),
  // added at the tail like the frame's own bars.
  void AddEdgeBars() {
    ASSERT_TRUE(status.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, CRect(0, 0, 10, 20),
                                frame, 0xE801, (DWORD)0));
    // Width 0 leaves the length to the layout, which stretches the bar between the left and right
    // dock bars; the height of 20 is what it takes from the client area.
    status.fixedSize = CSize(0, 20);
    // The caption bar keeps its default here, which is why the preview test expects this bar alone
    // to stay.
    status.hideInPreview = FALSE;
    ASSERT_TRUE(caption.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 10, 30),
                                 frame, 0xE802, (DWORD)0));
    caption.fixedSize = CSize(0, 30);
    ASSERT_TRUE(frame->dockManager.AddControlBar(&status));
    ASSERT_TRUE(frame->dockManager.AddControlBar(&caption));
  }
  // Members rather than locals, since the dock manager refers to them after AddEdgeBars has
  // returned.
  EdgeBar status;
  EdgeBar caption;
};

std::vector<UINT> DockBarIds(CKitDockManager& manager) {
  std::vector<UINT> ids;
  const CObList& list = manager.GetBarList();
  // GetNext returns the current bar and moves the position on, so it is called once per pass. Bars
  // that are not dock bars give a null cast and are skipped.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    if (auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, list.GetNext(pos))) ids.push_back(pDockBar->GetDockBarID());
  }
  return ids;
}

}  // namespace

TEST(DockManager, EnableDockingMakesEachDockBarOnceInTheSameOrder) {
  TempStore store;
  // The order in which the dock bars stand in the list when all sides are enabled in one call.
  const std::vector<UINT> expected = {59419, 59422, 59420, 59421};
  for (DWORD first : {(DWORD)(CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM), (DWORD)CBRS_ALIGN_LEFT, (DWORD)CBRS_ALIGN_ANY}) {
    SCOPED_TRACE(first);
    auto* frame = new DockingFrame;
    ASSERT_TRUE(frame->CreateForTest());
    // The three calls overlap on purpose: sides that already have a dock bar must not get a second
    // one, so the count stays at 4.
    ASSERT_TRUE(frame->dockManager.EnableDocking(first));
    ASSERT_TRUE(frame->dockManager.EnableDocking(CBRS_ALIGN_ANY));
    ASSERT_TRUE(frame->dockManager.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT));
    std::vector<UINT> ids = DockBarIds(frame->dockManager);
    EXPECT_EQ(ids.size(), 4u);
    // When a part of the sides is enabled first, the sequence is not checked; the set comparison
    // below covers those rounds.
    if (first == CBRS_ALIGN_ANY) {
      EXPECT_EQ(ids, expected);
    }
    EXPECT_EQ(std::set<UINT>(ids.begin(), ids.end()), std::set<UINT>(expected.begin(), expected.end()));
    EXPECT_EQ(frame->dockManager.GetEnabledDockSides(), (DWORD)CBRS_ALIGN_ANY);
    for (UINT id : expected) EXPECT_EQ((UINT)frame->GetDlgItem((int)id)->GetDlgCtrlID(), id);
    EXPECT_EQ(g_KitGlobalUtils.GetDockManagerOfWindow(frame), &frame->dockManager);
    // No delete follows: an MFC frame deletes itself once its window is destroyed.
    frame->DestroyWindow();
  }
  // Every side at once, whatever the order of the bits.
  auto* frame = new DockingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  ASSERT_TRUE(frame->dockManager.EnableDocking(CBRS_ALIGN_RIGHT | CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM | CBRS_ALIGN_TOP));
  EXPECT_EQ(DockBarIds(frame->dockManager), expected);
  frame->DestroyWindow();
}

TEST(DockManager, TheLooksSetTheDefaultDockingMode) {
  struct Case {
    CRuntimeClass* look;
    int mode;
  };
  for (const Case& c : {Case{RUNTIME_CLASS(CKitVisualManager), KIT_DOCK_MODE_STANDARD},
                        Case{RUNTIME_CLASS(CKitVisualManagerVS2005), KIT_DT_SMART | KIT_DT_IMMEDIATE},
                        Case{RUNTIME_CLASS(CKitVisualManagerXP), KIT_DOCK_MODE_STANDARD},
                        Case{RUNTIME_CLASS(CKitVisualManager2003), KIT_DOCK_MODE_STANDARD}}) {
    SCOPED_TRACE(c.look->m_lpszClassName);
    // Cleared so that the value read below comes from this look. Several looks share the standard
    // mode, and a leftover value would hide one that sets nothing.
    g_nKitDefaultDockMode = 0;
    CKitVisualManager::SetDefaultManager(c.look);
    CKitVisualManager::GetInstance();
    EXPECT_EQ(g_nKitDefaultDockMode, c.mode);
    EXPECT_EQ(CKitDockManager::GetDockMode(), c.mode);
  }
  // Writes the same global that the looks write, so a later call replaces the mode chosen by the
  // look.
  CKitDockManager::SetDockMode(KIT_DT_IMMEDIATE);
  EXPECT_EQ(g_nKitDefaultDockMode, KIT_DT_IMMEDIATE);
}

TEST_F(DockManagerTest, DockBarsTakeTheOuterEdgesAndTheTailBarsLieInside) {
  AddEdgeBars();
  TestBar& t1 = NewBar(200, 24);
  TestBar& t2 = NewBar(150, 26);
  TestBar& l1 = NewBar(100, 30);
  TestBar& b1 = NewBar(100, 22);
  TestBar& r1 = NewBar(120, 40);
  // Dock bar id 0 sends a bar to the first dock bar, the top one.
  frame->dockManager.DockControlBar(&t1, 0, nullptr);
  // Row 0 at offset 300, so this bar shares the row with the first one; the row takes the larger
  // height, 26 rather than 24.
  DockAt(t2, top, 0, 300);
  DockAt(l1, left, 0, 0);
  DockAt(b1, bottom, 0, 0);
  DockAt(r1, right, 0, 0);
  frame->RecalcLayout();
  EXPECT_EQ(t1.GetParentDockBar(), top);

  CRect rectClient;
  frame->GetClientRect(&rectClient);
  const int w = rectClient.Width(), h = rectClient.Height();
  const int leftWidth = 100, rightWidth = 120;  // vertical bars lie along their dock bar: as wide as long
  // Top and bottom span the full width, and left and right fit between them, from 26 down to h -
  // 22.
  EXPECT_EQ(RectInParent(top), CRect(0, 0, w, 26));
  EXPECT_EQ(RectInParent(bottom), CRect(0, h - 22, w, h));
  EXPECT_EQ(RectInParent(left), CRect(0, 26, leftWidth, h - 22));
  EXPECT_EQ(RectInParent(right), CRect(w - rightWidth, 26, w, h - 22));
  // The edge bars fit inside the four dock bars: the status bar sits 20 high on top of the bottom
  // dock bar, and the caption bar 30 high below the top one.
  EXPECT_EQ(RectInParent(&status), CRect(leftWidth, h - 22 - 20, w - rightWidth, h - 22));
  EXPECT_EQ(RectInParent(&caption), CRect(leftWidth, 26, w - rightWidth, 26 + 30));
  // The client area starts at 26 + 30 = 56 and ends 22 + 20 = 42 above the bottom. The outer edge
  // bounds below leave out the dock bars alone, so they still contain the two edge bars.
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds(), CRect(leftWidth, 56, w - rightWidth, h - 42));
  EXPECT_EQ(frame->dockManager.GetOuterEdgeBounds(), CRect(leftWidth, 26, w - rightWidth, h - 22));
  CheckInvariants();

  // A hidden bar takes no space; its dock bar (still laid out) shrinks to nothing.
  b1.ShowControlBar(FALSE, FALSE, FALSE);
  EXPECT_EQ(RectInParent(bottom).Height(), 0);
  EXPECT_EQ(RectInParent(&status).bottom, h);
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds().bottom, h - 20);
  t1.ShowControlBar(FALSE, FALSE, FALSE);
  t2.ShowControlBar(FALSE, FALSE, FALSE);
  // The row disappears once both of its bars are hidden, which leaves the caption bar's 30 as the
  // top of the client area.
  EXPECT_EQ(RectInParent(top), CRect(0, 0, w, 0));
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds().top, 30);
  t1.ShowControlBar(TRUE, FALSE, FALSE);
  b1.ShowControlBar(TRUE, FALSE, FALSE);
  // The 26 high bar is still hidden, so the row is now 24 high and the client area starts at 24 +
  // 30 = 54.
  EXPECT_EQ(RectInParent(top).Height(), 24);
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds(), CRect(leftWidth, 54, w - rightWidth, h - 42));
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

TEST_F(DockManagerTest, WhileMinimisedTheLayoutOnlyRefreshesTheBounds) {
  TestBar& t1 = NewBar(200, 24);
  DockAt(t1, top, 0, 0);
  frame->RecalcLayout();
  const CRect rectTop = RectInParent(top);
  frame->ShowWindow(SW_MINIMIZE);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(frame->IsIconic());
  // Moved by hand to a place the layout would not choose; finding it there afterwards shows that
  // no bar was positioned while the frame was minimised.
  top->MoveWindow(CRect(5, 5, 50, 29));
  frame->dockManager.AdjustDockingLayout();
  CRect rectClient;
  frame->GetClientRect(&rectClient);
  // No space is taken off for bars here, so the bounds equal the whole client rectangle of the
  // minimised frame.
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds(), rectClient);
  EXPECT_EQ(RectInParent(top), CRect(5, 5, 50, 29));
  frame->ShowWindow(SW_RESTORE);
  HeadlessRunUntilIdle();
  frame->RecalcLayout();
  EXPECT_EQ(RectInParent(top), rectTop);
  ExpectRoundTrip();
}

TEST_F(DockManagerTest, APaneRectangleIsCutToHalfOfTheClientArea) {
  frame->RecalcLayout();
  const CRect bounds = frame->dockManager.GetClientAreaBounds();
  // Whole-number arithmetic that rounds down: a width of 801 gives 400.
  const int halfW = bounds.Width() * 50 / 100, halfH = bounds.Height() * 50 / 100;
  struct Case {
    DWORD alignment;
    CRect in;
    BOOL cut;
    CRect out;
  };
  // The edge on the docking side stays and the opposite one moves. A left pane 40 too wide keeps
  // its left edge at 10, a right pane 40 too wide has its left edge moved from 0 to 40, and a
  // rectangle without an alignment is not limited.
  const Case cases[] = {
      {CBRS_ALIGN_LEFT, CRect(10, 0, 10 + halfW + 40, 100), TRUE, CRect(10, 0, 10 + halfW, 100)},
      {CBRS_ALIGN_RIGHT, CRect(0, 0, halfW + 40, 100), TRUE, CRect(40, 0, halfW + 40, 100)},
      {CBRS_ALIGN_TOP, CRect(0, 5, 100, 5 + halfH + 1), TRUE, CRect(0, 5, 100, 5 + halfH)},
      {CBRS_ALIGN_BOTTOM, CRect(0, 0, 100, halfH + 9), TRUE, CRect(0, 9, 100, halfH + 9)},
      {CBRS_ALIGN_LEFT, CRect(0, 0, halfW - 1, 100), FALSE, CRect(0, 0, halfW - 1, 100)},
      {CBRS_ALIGN_TOP, CRect(0, 0, 100, halfH - 1), FALSE, CRect(0, 0, 100, halfH - 1)},
      {0, CRect(0, 0, 5000, 5000), FALSE, CRect(0, 0, 5000, 5000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    // A copy, because the function changes the rectangle in place.
    CRect rect = c.in;
    EXPECT_EQ(frame->dockManager.AdjustRectToClientArea(rect, c.alignment), c.cut);
    EXPECT_EQ(rect, c.out);
  }
}

TEST_F(DockManagerTest, PrintPreviewHidesBarsButTheStatusBarAndShowsTheSameOnesAgain) {
  AddEdgeBars();
  TestBar& t1 = NewBar(200, 24);
  TestBar& t2 = NewBar(100, 24);
  TestBar& l1 = NewBar(100, 30);
  DockAt(t1, top, 0, 0);
  DockAt(t2, top, 0, 300);
  DockAt(l1, left, 0, 0);
  // Hidden before the preview starts, to check that leaving it does not show bars the user had
  // closed.
  t2.ShowControlBar(FALSE, FALSE, FALSE);
  frame->RecalcLayout();
  auto visible = [&] {
    std::vector<CWnd*> shown;
    // A fixed order of windows, so two snapshots can be compared as vectors.
    for (CWnd* pWnd : std::initializer_list<CWnd*>{top, bottom, left, right, &status, &caption, &t1, &t2, &l1}) {
      if (pWnd->IsWindowVisible()) shown.push_back(pWnd);
    }
    return shown;
  };
  const std::vector<CWnd*> before = visible();
  const CRect boundsBefore = frame->dockManager.GetClientAreaBounds();

  frame->dockManager.SetPrintPreviewMode(TRUE, nullptr);
  frame->RecalcLayout();
  EXPECT_EQ(visible(), std::vector<CWnd*>{&status});
  CRect rectClient;
  frame->GetClientRect(&rectClient);
  // All that is taken off is the 20 of the status bar; the dock bars and the caption bar give up
  // their space.
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds(), CRect(0, 0, rectClient.right, rectClient.bottom - 20));
  // Entering again changes nothing.
  frame->dockManager.SetPrintPreviewMode(TRUE, nullptr);

  // One exit undoes both entries, so entries are not counted. It also needs the second entry to
  // leave the remembered bars alone, because by then they were already hidden.
  frame->dockManager.SetPrintPreviewMode(FALSE, nullptr);
  frame->RecalcLayout();
  EXPECT_EQ(visible(), before);
  EXPECT_FALSE(t2.IsWindowVisible());
  EXPECT_EQ(frame->dockManager.GetClientAreaBounds(), boundsBefore);
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

namespace {

// A bar and a frame that count their placements and paints.
class CountingBar : public EdgeBar {
 public:
  // Counts WM_WINDOWPOSCHANGED, which a window receives when a positioning call is applied to it,
  // so a bar placed twice in one layout would show 2.
  int moves = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_WINDOWPOSCHANGED) ++moves;
    return EdgeBar::WindowProc(message, wParam, lParam);
  }
};

class CountingFrame : public DockingFrame {
 public:
  // Counted on arrival and then passed on, so the frame still paints as usual.
  int paints = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) ++paints;
    return DockingFrame::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

TEST(DockManagerResize, OneDeferredPositioningAndOnePaintPerResize) {
  TempStore store;
  auto* frame = new CountingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  ASSERT_TRUE(frame->dockManager.EnableDocking(CBRS_ALIGN_ANY));
  CountingBar edges[3];
  const DWORD sides[3] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(edges[i].CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | sides[i], CRect(0, 0, 20, 20), frame,
                                  0xE810 + i, (DWORD)0));
    edges[i].fixedSize = CSize(20, 20);
    frame->dockManager.AddControlBar(&edges[i]);
  }
  // The first layout and its painting finish here, outside the counted part.
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  // The frame both grows and shrinks, while the height stays at 500.
  for (int cx : {700, 900, 650}) {
    SCOPED_TRACE(cx);
    frame->paints = 0;
    for (CountingBar& bar : edges) bar.moves = 0;
    frame->ResizeTo(cx, 500);
    // The left bar is expected to count one as well, although between the last two widths its own
    // place does not change.
    for (CountingBar& bar : edges) EXPECT_EQ(bar.moves, 1);
    EXPECT_EQ(frame->paints, 1);
    CRect rect = RectInParent(&edges[0]);
    CRect rectClient;
    frame->GetClientRect(&rectClient);
    EXPECT_EQ(rect.Width(), rectClient.Width());
  }
  // The bars are local and still in scope here, so their child windows go down with the frame
  // while the objects exist.
  frame->DestroyWindow();
}

TEST_F(DockManagerTest, ListsAndLookups) {
  TestBar& t1 = NewBar(200, 24, 0xE950);
  TestBar& t2 = NewBar(100, 24, 0xE951);
  DockAt(t1, top, 0, 0);
  DockAt(t2, right, 0, 0);
  CKitDockManager& m = frame->dockManager;
  EXPECT_EQ(m.FindBarByID(0xE951), &t2);
  EXPECT_EQ(m.FindBarByID(KIT_IDW_DOCKBAR_LEFT), left);
  EXPECT_EQ(m.FindBarByID(0x1234), nullptr);
  EXPECT_EQ(m.FindDockBarByControlBar(&t2), right);
  EXPECT_EQ(m.FindDockBar(CBRS_ALIGN_BOTTOM, FALSE), bottom);
  CObList list;
  m.GetControlBarList(list);
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.GetHead(), &t1);
  // A bar is listed once; removing it lays the frame out again when asked.
  EdgeBar extra;
  ASSERT_TRUE(extra.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 10, 10), frame,
                             0xE960, (DWORD)0));
  extra.fixedSize = CSize(0, 10);
  // The first call accepts the bar; the next two are refused because it is already in the list,
  // whichever way it is added.
  EXPECT_TRUE(m.AddControlBar(&extra));
  EXPECT_FALSE(m.AddControlBar(&extra));
  EXPECT_FALSE(m.InsertControlBar(&extra, top));
  frame->RecalcLayout();
  // The docked row of 24 plus the extra bar's 10.
  EXPECT_EQ(m.GetClientAreaBounds().top, 34);
  // FALSE keeps the window, which is needed for the insertion below. TRUE asks for a new layout at
  // once, so the top is back at 24 without a RecalcLayout call.
  m.RemoveControlBar(&extra, FALSE, TRUE);
  EXPECT_EQ(m.GetClientAreaBounds().top, 24);
  // With FALSE the bar goes in front of the top dock bar rather than behind it, which here makes
  // it the head of the list.
  EXPECT_TRUE(m.InsertControlBar(&extra, top, FALSE));
  EXPECT_EQ(m.GetBarList().GetHead(), &extra);
  // TRUE as the second argument destroys the window too, hence the null handle.
  m.RemoveControlBar(&extra, TRUE, TRUE);
  EXPECT_EQ(extra.GetSafeHwnd(), nullptr);
  // Panes dock to the frame, not beside toolbars.
  CKitDockingControlBar pane;
  EXPECT_FALSE(m.DockControlBarLeftOf(&pane, &t1));
  EXPECT_FALSE(m.DockControlBarLeftOf(&t1, &pane));
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

TEST_F(DockManagerTest, AForcedLayoutPutsTheBarsBackWhereTheyBelong) {
  TestBar& t1 = NewBar(200, 24);
  DockAt(t1, top, 0, 0);
  frame->RecalcLayout();
  const CRect rectTop = RectInParent(top);
  CRect rectFrame;
  frame->GetWindowRect(&rectFrame);
  // Put out of place by hand, so that a layout which runs can be told from one which does not.
  top->MoveWindow(CRect(5, 40, 300, 64));
  // Neither this call nor the one with a null manager may lay anything out, so the misplaced dock
  // bar stays where it is.
  g_KitGlobalUtils.ForceAdjustLayout(&frame->dockManager, FALSE);
  g_KitGlobalUtils.ForceAdjustLayout(nullptr, TRUE);
  EXPECT_EQ(RectInParent(top), CRect(5, 40, 300, 64));
  g_KitGlobalUtils.ForceAdjustLayout(&frame->dockManager, TRUE);
  EXPECT_EQ(RectInParent(top), rectTop);
  CRect rectAfter;
  frame->GetWindowRect(&rectAfter);
  // The frame itself has to end with the same rectangle; forcing the layout may not leave it
  // resized or moved.
  EXPECT_EQ(rectAfter, rectFrame);
  // A hidden frame is laid out only when asked to regardless of visibility.
  frame->ShowWindow(SW_HIDE);
  top->MoveWindow(CRect(5, 40, 300, 64));
  g_KitGlobalUtils.ForceAdjustLayout(&frame->dockManager, TRUE);
  EXPECT_EQ(RectInParent(top), CRect(5, 40, 300, 64));
  g_KitGlobalUtils.ForceAdjustLayout(&frame->dockManager, TRUE, TRUE);
  EXPECT_EQ(RectInParent(top), rectTop);
}

TEST_F(DockManagerTest, TheBarsMenuListsTheBarsThatCanBeClosedAndTogglesThem) {
  TestBar& t1 = NewBar(200, 24, 0xE970);
  TestBar& t2 = NewBar(100, 24, 0xE971);
  // Not given the close style below, so the menu leaves it out and holds 2 items for 3 bars.
  TestBar& fixed = NewBar(100, 24, 0xE972);
  t1.SetWindowText("Standard");
  t2.SetWindowText("Drawing");
  t1.SetLibraryStyle(KIT_CBRS_FLOAT | KIT_CBRS_CLOSE);
  t2.SetLibraryStyle(KIT_CBRS_FLOAT | KIT_CBRS_CLOSE);
  DockAt(t1, top, 0, 0);
  DockAt(t2, left, 0, 0);
  DockAt(fixed, top, 0, 300);
  CKitDockManager& m = frame->dockManager;
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  m.BuildBarsMenu(menu, FALSE);
  ASSERT_EQ(menu.GetMenuItemCount(), 2u);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString("Standard"));
  EXPECT_EQ(menu.GetMenuItemID(1), 0xE971u);
  // Nothing happens until the menu is switched on; then a command toggles its bar.
  EXPECT_FALSE(m.ProcessBarsMenuCommand(0xE971, 0, nullptr, nullptr));
  EXPECT_TRUE(t2.IsWindowVisible());
  m.EnableBarsContextMenu(TRUE, FALSE, 0xE999, "Customize...");
  CMenu menu2;
  ASSERT_TRUE(menu2.CreatePopupMenu());
  m.BuildBarsMenu(menu2, FALSE);
  EXPECT_EQ(menu2.GetMenuItemCount(), 4u);  // two bars, a separator and the customize item
  // The bars take positions 0 and 1 and the separator 2, so the customize item is at 3.
  EXPECT_EQ(menu2.GetMenuItemID(3), 0xE999u);
  // The command id is the control id of the bar itself.
  EXPECT_TRUE(m.ProcessBarsMenuCommand(0xE971, 0, nullptr, nullptr));
  EXPECT_FALSE(t2.IsWindowVisible());
  // The hidden bar was the one docked on the left, so the dock bar closes up to width 0 with no
  // extra layout call.
  EXPECT_EQ(RectInParent(left).Width(), 0);
  menu.DestroyMenu();
  menu2.DestroyMenu();
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

TEST_F(DockManagerTest, BarsMarkedForInPlaceHidingAreHiddenAndShownBackTogether) {
  TestBar& t1 = NewBar(200, 24);
  TestBar& t2 = NewBar(100, 24);
  TestBar& t3 = NewBar(100, 24);
  DockAt(t1, top, 0, 0);
  // Row 1, so the two marked bars lie on separate rows of the top dock bar.
  DockAt(t2, top, 1, 0);
  DockAt(t3, left, 0, 0);
  t1.SetBarStyle(t1.GetBarStyle() | CBRS_HIDE_INPLACE);
  t2.SetBarStyle(t2.GetBarStyle() | CBRS_HIDE_INPLACE);
  // Closed before the in-place hiding, so showing the bars again must tell this one from the bar
  // that the hiding itself closed.
  t2.ShowControlBar(FALSE, FALSE, FALSE);
  CKitDockManager& m = frame->dockManager;
  EXPECT_FALSE(m.OnShowControlBars(TRUE));  // nothing hidden yet
  m.OnShowControlBars(FALSE);
  EXPECT_TRUE(m.IsInPlaceHidden());
  EXPECT_FALSE(t1.IsWindowVisible());
  EXPECT_FALSE(t2.IsWindowVisible());
  EXPECT_TRUE(t3.IsWindowVisible());
  EXPECT_EQ(RectInParent(top).Height(), 0);
  // The flag is static and thus shared by all managers, so it has to read FALSE once the call is
  // over.
  EXPECT_FALSE(CKitDockManager::m_bRestoringLayout);
  m.OnShowControlBars(TRUE);
  EXPECT_FALSE(m.IsInPlaceHidden());
  EXPECT_TRUE(t1.IsWindowVisible());
  EXPECT_FALSE(t2.IsWindowVisible());  // it was hidden before
  frame->RecalcLayout();
  // The row of the bar that stayed hidden takes no space, which leaves the 24 of the first row.
  EXPECT_EQ(RectInParent(top).Height(), 24);
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

}  // namespace kitdockmanager_test
