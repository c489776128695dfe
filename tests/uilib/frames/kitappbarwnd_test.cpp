// The desktop application bar with the window system's application-bar service on the virtual
// clock: docking at each edge, auto-hide collapsing and sliding out, one auto-hide bar per edge,
// the drag between edges (the weighted edge choice, Ctrl, releasing without docking), the frame
// and its hit testing, and the state in the registry store, damaged values included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/winapp.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/frames/kitappbarwnd.h"

namespace kitappbarwnd_test {

// Drives application bars through window messages on a simulated 1000 x 700 screen and reads the
// outcome back as window rectangles, hit-test codes and the work area that docked bars leave free.
// The fixture creates the bars, keeps them until TearDown and supplies the mouse drag that the
// docking tests share. Input and clock steps take effect once the message queue has run, so the
// tests run it before they look. Tests with a table of cases use a new bar for each case and
// destroy its window at the end, because a bar left docked would keep its strip and shift the next
// one.
constexpr int kScreenW = 1000;
constexpr int kScreenH = 700;

class AppBarTest : public ::testing::Test {
 protected:
  // The screen size outlasts a single test, so the old one is kept here for TearDown to put back.
  // The mouse starts at (500, 650), below the default bar's window of (300, 200) to (500, 400).
  void SetUp() override {
    screen = CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    HeadlessSetScreenSize(kScreenW, kScreenH);
    HeadlessReleaseAllKeys();
    HeadlessMouseMove(500, 650);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    for (CKitAppBarWnd* pBar : bars) {
      // A test may have destroyed the window already, in which case only the object is left to
      // delete. A bar does not delete itself with its window, which is why the list can hold it up
      // to here.
      if (pBar->GetSafeHwnd() != nullptr) pBar->DestroyWindow();
      delete pBar;
    }
    HeadlessReleaseAllKeys();
    HeadlessRunUntilIdle();
    // The other tests' screen.
    HeadlessSetScreenSize(screen.cx, screen.cy);
  }
  CKitAppBarWnd& NewBar(CRect rect = CRect(300, 200, 500, 400)) {
    auto* pBar = new CKitAppBarWnd;
    // The bar joins the list before its window is made, so that TearDown frees it even when the
    // creation fails. The list holds pointers, so the reference handed out stays good when later
    // bars make it grow.
    bars.push_back(pBar);
    EXPECT_TRUE(pBar->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), "Bar",
                               WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, 0));
    HeadlessRunUntilIdle();
    return *pBar;
  }
  static CRect WindowRect(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
  }
  // The work area is the screen less the strips reserved by docked bars, so the tests read a bar's
  // reservation from it without asking the bar.
  static CRect WorkArea() {
    CRect rect;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
  }
  // A press in the bar's caption, moves to the points, and the release at the last one.
  static void Drag(CKitAppBarWnd& bar, const std::vector<CPoint>& points, bool bRelease = true) {
    CRect rect = WindowRect(bar);
    CRect rectCaption;
    bar.GetCaptionRect(rectCaption);
    // The caption rectangle is relative to the bar's window; adding the window's corner gives the
    // screen point to press.
    const CPoint from = rectCaption.CenterPoint() + rect.TopLeft();
    // A second is longer than the usual double-click time of 500 ms, so this press is not joined
    // to an earlier one.
    HeadlessAdvanceClock(1000);
    HeadlessMouseMove(from.x, from.y);
    HeadlessRunUntilIdle();
    HeadlessMouseDown(from.x, from.y);
    HeadlessRunUntilIdle();
    // The queue runs after each move so that the bar handles every point by itself; Windows merges
    // mouse moves that are still waiting.
    for (const CPoint& pt : points) {
      HeadlessMouseMove(pt.x, pt.y);
      HeadlessRunUntilIdle();
    }
    // With bRelease false the button stays down and the drag goes on after the return; the caller
    // then has to send the release itself. The release is made at points.back(), so the list must
    // not be empty.
    if (bRelease) {
      HeadlessMouseUp(points.back().x, points.back().y);
      HeadlessRunUntilIdle();
    }
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  // Owned by the fixture: NewBar adds to it and TearDown deletes what it points to.
  std::vector<CKitAppBarWnd*> bars;
  CSize screen;
};

TEST_F(AppBarTest, AFreshBarDocksAtEachEdgeWithItsThicknessAndReservesItsStrip) {
  struct Case {
    int nSide;
    CRect window;
    CRect work;
    LRESULT innerHit;  // at the inner edge; the outer edge and the caption answer HTCLIENT
    CPoint inner;
    CPoint outer;
  };
  // A new bar is 80 thick at the left and right and 60 at the top and bottom, so the bottom bar
  // starts at 700 - 60 = 640 and the work area ends there. The inner point lies within two pixels
  // of the side facing the middle of the screen, the only one of the two that answers with a
  // sizing code: HTRIGHT for a bar at the left edge, HTLEFT for one at the right.
  const std::vector<Case> cases = {
      {CKitAppBarWnd::kSideLeft, {0, 0, 80, 700}, {80, 0, 1000, 700}, HTRIGHT, {78, 300}, {1, 300}},
      {CKitAppBarWnd::kSideTop, {0, 0, 1000, 60}, {0, 60, 1000, 700}, HTBOTTOM, {500, 58}, {500, 1}},
      {CKitAppBarWnd::kSideRight, {920, 0, 1000, 700}, {0, 0, 920, 700}, HTLEFT, {921, 300}, {998, 300}},
      {CKitAppBarWnd::kSideBottom, {0, 640, 1000, 700}, {0, 0, 1000, 640}, HTTOP, {500, 641}, {500, 698}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSide);
    CKitAppBarWnd& bar = NewBar();
    EXPECT_TRUE(bar.IsFloating()) << "a new bar is not registered";
    ASSERT_TRUE(bar.Dock(c.nSide));
    HeadlessRunUntilIdle();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(WindowRect(bar), c.window);
    EXPECT_EQ(WorkArea(), c.work);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.inner.x, c.inner.y)), c.innerHit);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.outer.x, c.outer.y)), HTCLIENT);
    CRect rectCaption;
    bar.GetCaptionRect(rectCaption);
    // WM_NCHITTEST takes screen coordinates, so the caption rectangle is moved from the window's
    // own coordinates first.
    rectCaption.OffsetRect(WindowRect(bar).TopLeft());
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rectCaption.left + 3, rectCaption.top + 2)), HTCLIENT);
    EXPECT_EQ(bar.GetCaptionText(), "SideBar");
    bar.DestroyWindow();
    EXPECT_EQ(WorkArea(), CRect(0, 0, kScreenW, kScreenH)) << "the strip goes with the bar";
  }
  // Floating, the bar sizes at every edge and corner and its caption is a caption.
  CKitAppBarWnd& bar = NewBar();
  ASSERT_TRUE(bar.Float());
  // Floating without a stored or dragged position leaves the bar at the rectangle it was created
  // with.
  EXPECT_EQ(WindowRect(bar), CRect(300, 200, 500, 400));
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(300, 200)), HTTOPLEFT);
  // The right and bottom of a rectangle are exclusive: for a window up to (500, 400) the last
  // column is 499 and the last row 399.
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(499, 300)), HTRIGHT);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(400, 399)), HTBOTTOM);
  // Two pixels below the sizing frame is the first place along the top where the caption answers
  // instead of the frame.
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(400, 200 + ::GetSystemMetrics(SM_CYFRAME) + 2)), HTCAPTION);
}

TEST_F(AppBarTest, AnAutoHidingBarCollapsesAtATickAfterTheCursorLeftAndSlidesOutOnTouch) {
  struct Case {
    const char* what;
    BOOL bAnimationOff;
    DWORD slideTime;  // what touching the strip takes
  };
  const std::vector<Case> cases = {{"animated", FALSE, 200}, {"animation off", TRUE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKitAppBarWnd& bar = NewBar();
    bar.m_bDisableAnimation = c.bAnimationOff;
    ASSERT_TRUE(bar.Dock(CKitAppBarWnd::kSideLeft));
    // Auto-hide is asked for after docking because the bar needs an edge whose slot it can take.
    ASSERT_TRUE(bar.SetAutoHide(TRUE));
    EXPECT_TRUE(bar.IsAutoHideActive());
    EXPECT_EQ(WorkArea(), CRect(2, 0, kScreenW, kScreenH)) << "an auto-hiding bar reserves only its strip";
    EXPECT_EQ(WindowRect(bar), CRect(0, 0, 80, 700)) << "shown until the cursor has left it";
    // The cursor is away: nothing before the tick, collapsed at it (after the slide).
    HeadlessMouseMove(500, 300);
    // The tick comes at 500 ms. After 490 ms the bar must still be whole, which shows that the
    // cursor's leaving alone does not collapse it.
    HeadlessAdvanceAndRun(490);
    EXPECT_EQ(WindowRect(bar), CRect(0, 0, 80, 700));
    // The last 10 ms reach the tick at 500, 200 cover the slide and 20 are to spare. Without
    // animation the bar is already collapsed at the tick, so the same wait serves both cases.
    HeadlessAdvanceAndRun(10 + 200 + 20);
    EXPECT_TRUE(bar.IsSlidIn());
    EXPECT_EQ(WindowRect(bar), CRect(0, 0, 2, 700));
    // Touching the strip slides it out.
    HeadlessMouseMove(1, 300);
    HeadlessRunUntilIdle();
    EXPECT_FALSE(bar.IsSlidIn());
    if (c.slideTime > 0) {
      HeadlessAdvanceAndRun(c.slideTime / 2);
      const CRect rectHalf = WindowRect(bar);
      // The window takes its full docked width before it moves, so only its position changes
      // during the slide.
      EXPECT_EQ(rectHalf.Width(), 80);
      EXPECT_LT(rectHalf.left, 0) << "half way out";
      // The slide out starts at 2 - 80 = -78, where just the two-pixel strip is on the screen, and
      // ends at 0. Half way it must lie strictly between the two.
      EXPECT_GT(rectHalf.left, -78);
      HeadlessAdvanceAndRun(c.slideTime / 2 + 20);
    }
    EXPECT_EQ(WindowRect(bar), CRect(0, 0, 80, 700));
    // While the cursor stays on it, it stays; when it leaves, it goes again.
    HeadlessMouseMove(40, 300);
    HeadlessAdvanceAndRun(600);
    EXPECT_EQ(WindowRect(bar), CRect(0, 0, 80, 700));
    HeadlessMouseMove(500, 300);
    // Up to 500 ms may pass before the next tick and the slide takes 200 more, so 800 is enough
    // wherever in the tick's period the cursor leaves.
    HeadlessAdvanceAndRun(800);
    EXPECT_EQ(WindowRect(bar), CRect(0, 0, 2, 700));
    // Switched off, it shows and reserves its full width again.
    EXPECT_TRUE(bar.SetAutoHide(FALSE));
    HeadlessRunUntilIdle();
    EXPECT_EQ(WindowRect(bar), CRect(0, 0, 80, 700));
    EXPECT_EQ(WorkArea(), CRect(80, 0, kScreenW, kScreenH));
    bar.DestroyWindow();
  }
}

// An edge has one auto-hide slot, which the first bar takes. IsAutoHide tells what was asked for
// and IsAutoHideActive whether the bar got the slot, so the two differ for the second bar until it
// moves to a free edge.
TEST_F(AppBarTest, AutoHideOnAnEdgeThatHasAnAutoHideBarLeavesTheBarDockedAndReserving) {
  CKitAppBarWnd& first = NewBar();
  ASSERT_TRUE(first.Dock(CKitAppBarWnd::kSideLeft));
  ASSERT_TRUE(first.SetAutoHide(TRUE));
  CKitAppBarWnd& second = NewBar();
  ASSERT_TRUE(second.Dock(CKitAppBarWnd::kSideLeft));
  EXPECT_FALSE(second.SetAutoHide(TRUE));
  EXPECT_FALSE(second.IsAutoHideActive());
  // Beside the first bar's strip, at its full width, and reserving it.
  EXPECT_EQ(WindowRect(second), CRect(2, 0, 82, 700));
  // The first bar's strip of 2 and the second bar's full 80 add up to 82.
  EXPECT_EQ(WorkArea(), CRect(82, 0, kScreenW, kScreenH));
  // The wish stays: docked at another edge, whose slot is free, the bar auto-hides there.
  EXPECT_TRUE(second.IsAutoHide());
  ASSERT_TRUE(second.Dock(CKitAppBarWnd::kSideTop));
  EXPECT_TRUE(second.IsAutoHideActive());
  // Both bars now reserve just their strips, 2 at the left and 2 at the top; the 80 that the
  // second bar held at the left are free again.
  EXPECT_EQ(WorkArea(), CRect(2, 2, kScreenW, kScreenH));
}

TEST_F(AppBarTest, DraggingChoosesTheNearerEdgeByTheScreensProportions) {
  struct Case {
    const char* what;
    DWORD dwAllowed;
    CPoint to;
    bool bCtrl;
    int nSide;  // after the release
  };
  const DWORD all = 0x37;
  // At (12, 5) the top is 5 of 700 away, about 0.7 percent of the height, and the left edge 12 of
  // 1000, or 1.2 percent of the width, so the top wins. With left and right ruled out, (5, 300) is
  // 300 from the top and 400 from the bottom, which again gives the top.
  const std::vector<Case> cases = {
      {"near the left edge", all, {5, 300}, false, CKitAppBarWnd::kSideLeft},
      {"near the right edge", all, {995, 300}, false, CKitAppBarWnd::kSideRight},
      {"near the top", all, {500, 5}, false, CKitAppBarWnd::kSideTop},
      {"near the bottom", all, {500, 695}, false, CKitAppBarWnd::kSideBottom},
      {"near the top-left corner, the top by the weighted distance", all, {12, 5}, false, CKitAppBarWnd::kSideTop},
      {"left and right not allowed: the top", all & ~0x01u, {5, 300}, false, CKitAppBarWnd::kSideTop},
      {"Ctrl held: it never docks", all, {5, 300}, true, CKitAppBarWnd::kSideFloat},
      {"in the middle of the screen it floats", all, {500, 300}, false, CKitAppBarWnd::kSideFloat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKitAppBarWnd& bar = NewBar();
    bar.m_dwAllowedOptions = c.dwAllowed;
    ASSERT_TRUE(bar.Float());
    // Ctrl goes down before the press and up only after the release, so it holds for the moves and
    // for the drop as well.
    if (c.bCtrl) HeadlessKeyDown(VK_CONTROL);
    // The drag passes through a point half way to the goal: for (5, 300) that is (212, 280), with
    // the integer division cutting 212.5.
    Drag(bar, {CPoint(420, 260), CPoint((420 + c.to.x) / 2, (260 + c.to.y) / 2), c.to});
    if (c.bCtrl) HeadlessKeyUp(VK_CONTROL);
    HeadlessRunUntilIdle();
    EXPECT_EQ(bar.GetSide(), c.nSide);
    EXPECT_EQ(bar.IsFloating(), c.nSide == CKitAppBarWnd::kSideFloat);
    if (c.nSide == CKitAppBarWnd::kSideFloat) {
      EXPECT_TRUE(WindowRect(bar).PtInRect(c.to)) << "the floating bar follows the mouse";
      EXPECT_EQ(WindowRect(bar).Size(), CSize(200, 200));
      EXPECT_EQ(WorkArea(), CRect(0, 0, kScreenW, kScreenH));
    } else {
      // Sides 0 and 2 are the left and right, where the bar is 80 wide; at the top and bottom it
      // spans the screen.
      EXPECT_EQ(WindowRect(bar).Width(), c.nSide == 0 || c.nSide == 2 ? 80 : kScreenW);
      EXPECT_NE(WorkArea(), CRect(0, 0, kScreenW, kScreenH)) << "the docked bar reserves its strip";
    }
    bar.DestroyWindow();
  }
}

TEST_F(AppBarTest, LettingGoBeforeAnyDockingMoveFloatsOrReturnsToTheEdge) {
  struct Case {
    const char* what;
    bool bFloatAllowedAtRelease;
  };
  for (const Case& c : std::vector<Case>{{"floating allowed: it floats", true},
                                         {"floating no longer allowed: back to its edge", false}}) {
    SCOPED_TRACE(c.what);
    CKitAppBarWnd& bar = NewBar();
    ASSERT_TRUE(bar.Dock(CKitAppBarWnd::kSideTop));
    // Dragged off the edge into the screen, where it floats under the mouse.
    Drag(bar, {CPoint(500, 200), CPoint(500, 300)}, false);
    // The side changes only when the button is let go: during the drag the window already floats
    // under the mouse while GetSide still names the edge it came from.
    EXPECT_EQ(bar.GetSide(), CKitAppBarWnd::kSideTop);
    EXPECT_TRUE(WindowRect(bar).PtInRect(CPoint(500, 300)));
    // The permission is withdrawn in the middle of the drag, so it is the release that finds
    // floating forbidden and puts the bar back at the top.
    if (!c.bFloatAllowedAtRelease) bar.m_dwAllowedOptions &= ~CKitAppBarWnd::kAllowFloat;
    HeadlessMouseUp(500, 300);
    HeadlessRunUntilIdle();
    if (c.bFloatAllowedAtRelease) {
      EXPECT_TRUE(bar.IsFloating());
      EXPECT_EQ(bar.GetSide(), CKitAppBarWnd::kSideFloat);
      EXPECT_EQ(WindowRect(bar), bar.GetFloatRect());
      EXPECT_EQ(WorkArea(), CRect(0, 0, kScreenW, kScreenH));
    } else {
      EXPECT_FALSE(bar.IsFloating());
      EXPECT_EQ(WindowRect(bar), CRect(0, 0, kScreenW, 60));
      EXPECT_EQ(WorkArea(), CRect(0, 60, kScreenW, kScreenH));
    }
    bar.DestroyWindow();
  }
}

TEST_F(AppBarTest, TheStateComesBackFromTheRegistryStore) {
  CKitAppBarWnd& bar = NewBar();
  ASSERT_TRUE(bar.Float());
  // The drag gives the bar a floating rectangle other than the one it was created with, so a match
  // after loading can come only from the store.
  Drag(bar, {CPoint(420, 260), CPoint(600, 300)});
  const CRect rectFloat = bar.GetFloatRect();
  ASSERT_FALSE(rectFloat.IsRectEmpty());
  bar.SetAlwaysOnTop(TRUE);
  ASSERT_TRUE(bar.SaveState("Bars", 3));

  // A new bar takes every value and floats at the stored rectangle.
  CKitAppBarWnd& again = NewBar(CRect(10, 10, 110, 110));
  ASSERT_TRUE(again.LoadState("Bars", 3));
  EXPECT_EQ(again.GetSide(), CKitAppBarWnd::kSideFloat);
  EXPECT_TRUE(again.IsFloating());
  EXPECT_EQ(again.GetFloatRect(), rectFloat);
  EXPECT_EQ(WindowRect(again), rectFloat);
  EXPECT_TRUE(again.IsAlwaysOnTop());
  EXPECT_FALSE(again.IsAutoHide());

  // Docked at the right with auto-hide: the same again.
  again.DestroyWindow();
  ASSERT_TRUE(bar.Dock(CKitAppBarWnd::kSideRight));
  ASSERT_TRUE(bar.SetAutoHide(TRUE));
  ASSERT_TRUE(bar.SaveState("Bars", 3));
  // The right edge's auto-hide slot must be free before the third bar loads. Were this window
  // still there, the third bar would be refused the slot and IsAutoHideActive would be false.
  bar.DestroyWindow();
  CKitAppBarWnd& third = NewBar();
  ASSERT_TRUE(third.LoadState("Bars", 3));
  EXPECT_EQ(third.GetSide(), CKitAppBarWnd::kSideRight);
  EXPECT_TRUE(third.IsAutoHide());
  EXPECT_TRUE(third.IsAutoHideActive());
  // The floating rectangle is stored for a docked bar too, so the bar can later float where it
  // last did.
  EXPECT_EQ(third.GetFloatRect(), rectFloat);
  for (int i = 0; i < 4; i++) EXPECT_EQ(third.GetDockThickness(i), i % 2 == 0 ? 80 : 60);
  // Another index has nothing stored.
  EXPECT_FALSE(NewBar().LoadState("Bars", 4));
}

TEST_F(AppBarTest, DamagedStoredValuesAreTakenAsMissing) {
  // The key is the one that SaveState and LoadState use for the name "Bars" and index 0; the index
  // ends the key's name.
  const CString strKey = BuildRegistryPath("KitAppBars", "Bars") + "KitAppBar-0";
  // Lays a number out as the four bytes of a REG_DWORD, lowest first: -2 becomes FE FF FF FF.
  auto dword = [](int n) {
    std::vector<BYTE> b(4);
    for (int i = 0; i < 4; i++) b[(size_t)i] = (BYTE)(n >> (8 * i));
    return b;
  };
  // Sixteen bytes in the order left, top, right, bottom, each number lowest byte first, as a RECT
  // lies in memory.
  auto rect = [](int l, int t, int r, int b) {
    std::vector<BYTE> v(16);
    const int n[4] = {l, t, r, b};
    for (int k = 0; k < 4; k++)
      for (int i = 0; i < 4; i++) v[(size_t)(4 * k + i)] = (BYTE)(n[k] >> (8 * i));
    return v;
  };
  // Type and bytes are given separately so that a case can store a value of the wrong type or
  // length.
  struct Value {
    const char* name;
    DWORD type;
    std::vector<BYTE> bytes;
  };
  struct Case {
    const char* what;
    std::vector<Value> values;
    int nSide;
    CRect rectFloat;  // empty: not looked at
    int nDimLeft;
  };
  const CRect start(300, 200, 500, 400);  // the new bar's window, where it floats without a stored rectangle
  // Sides 0 to 3 are edges and -2 is floating; any other number counts as missing and leaves the
  // new bar's side, the top. A rectangle that reaches past the screen is cut: from -5000 to 0 at
  // the left, from 90000 to 1000 at the right and from 99999 to 700 at the bottom.
  const std::vector<Case> cases = {
      {"nothing but the key: every field stays", {}, CKitAppBarWnd::kSideTop, {}, 80},
      {"Side -2 floats at RectFloat",
       {{"Side", REG_DWORD, dword(-2)}, {"RectFloat", REG_BINARY, rect(40, 50, 240, 350)}},
       CKitAppBarWnd::kSideFloat,
       {40, 50, 240, 350},
       80},
      {"Side 7 is missing", {{"Side", REG_DWORD, dword(7)}}, CKitAppBarWnd::kSideTop, {}, 80},
      {"Side -1 is missing", {{"Side", REG_DWORD, dword(-1)}}, CKitAppBarWnd::kSideTop, {}, 80},
      {"Side of two bytes is missing", {{"Side", REG_DWORD, {2, 0}}}, CKitAppBarWnd::kSideTop, {}, 80},
      {"Side as text is missing", {{"Side", REG_SZ, {'2', 0}}}, CKitAppBarWnd::kSideTop, {}, 80},
      {"an inverted RectFloat is normalised",
       {{"Side", REG_DWORD, dword(-2)}, {"RectFloat", REG_BINARY, rect(240, 350, 40, 50)}},
       CKitAppBarWnd::kSideFloat,
       {40, 50, 240, 350},
       80},
      {"a RectFloat beyond the screen is cut to it",
       {{"Side", REG_DWORD, dword(-2)}, {"RectFloat", REG_BINARY, rect(-5000, 100, 90000, 99999)}},
       CKitAppBarWnd::kSideFloat,
       {0, 100, kScreenW, kScreenH},
       80},
      {"a RectFloat of twelve bytes is missing",
       {{"Side", REG_DWORD, dword(-2)}, {"RectFloat", REG_BINARY, std::vector<BYTE>(12, 1)}},
       CKitAppBarWnd::kSideFloat,
       start,
       80},
      {"a negative or huge dock width is missing",
       {{"Side", REG_DWORD, dword(0)}, {"DimsDock0", REG_DWORD, dword(-5)}, {"DimsDock2", REG_DWORD, dword(1 << 30)}},
       CKitAppBarWnd::kSideLeft,
       {},
       80},
      {"a sound dock width is taken",
       {{"Side", REG_DWORD, dword(0)}, {"DimsDock0", REG_DWORD, dword(120)}},
       CKitAppBarWnd::kSideLeft,
       {},
       120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      CKitRegistryPtr reg;
      CKitRegistry& registry = reg.Create(FALSE, FALSE);
      // The previous case's values go with the key, so the bar sees nothing but this case's own.
      registry.DeleteKey(strKey);
      ASSERT_TRUE(registry.CreateKey(strKey));
      for (const Value& v : c.values)
        ASSERT_EQ(::RegSetValueExA(registry.GetCurrentKey(), v.name, 0, v.type, v.bytes.data(), (DWORD)v.bytes.size()),
                  ERROR_SUCCESS);
    }
    CKitAppBarWnd& bar = NewBar(start);
    // Loading succeeds as soon as the key exists; damaged values in it do not make it fail.
    EXPECT_TRUE(bar.LoadState("Bars", 0));
    HeadlessRunUntilIdle();
    EXPECT_EQ(bar.GetSide(), c.nSide);
    if (!c.rectFloat.IsRectEmpty()) {
      EXPECT_EQ(bar.GetFloatRect(), c.rectFloat);
      EXPECT_EQ(WindowRect(bar), c.rectFloat);
    }
    EXPECT_EQ(bar.GetDockThickness(0), c.nDimLeft);
    if (c.nSide == CKitAppBarWnd::kSideLeft) {
      EXPECT_EQ(WindowRect(bar).Width(), c.nDimLeft);
    }
    bar.DestroyWindow();
  }
  // Without the key: FALSE, nothing changes.
  CKitRegistryPtr reg;
  reg.Create(FALSE, FALSE).DeleteKey(strKey);
  CKitAppBarWnd& bar = NewBar(start);
  EXPECT_FALSE(bar.LoadState("Bars", 0));
  // With the key missing the bar stays floating, whereas an empty key, the first case above, docks
  // it at the top.
  EXPECT_TRUE(bar.IsFloating());
  EXPECT_EQ(WindowRect(bar), start);
}

TEST_F(AppBarTest, BarsDockedAndFloatingWithTheirCaptionsAndBorders) {
  CKitAppBarWnd& docked = NewBar();
  ASSERT_TRUE(docked.Dock(CKitAppBarWnd::kSideLeft));
  CWnd source;
  ASSERT_TRUE(source.CreateEx(0, AfxRegisterWndClass(0), "工具面板", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
  CKitAppBarWnd& floating = NewBar(CRect(400, 200, 640, 420));
  // With a source window set, the bar shows that window's title in place of its own "SideBar".
  floating.m_hwndCaptionSource = source.GetSafeHwnd();
  ASSERT_TRUE(floating.Float());
  // RDW_FRAME brings in the caption and borders, and RDW_UPDATENOW paints them at once, so they
  // are on the screen before the picture is saved.
  floating.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
  docked.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(floating.GetCaptionText(), "工具面板");
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/appbar-docked-floating.png";
  // Only the saving is checked; the picture is there to be looked at and is not compared with
  // another.
  EXPECT_TRUE(HeadlessSaveScreenPng(path.c_str()));
  source.DestroyWindow();
}

}  // namespace kitappbarwnd_test
