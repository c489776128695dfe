// Docking utilities: the side band a point falls in, dock targets in a container layout,
// keeping rectangles on the work area, margins, re-parenting and window icons.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitslider.h"

namespace kitglobalutils_test {

using namespace bartest;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The four bits together make 0xF000, the mask the band tests pass when every side is enabled.
// CBRS_ALIGN_LEFT is 0x1000, top 0x2000, right 0x4000 and bottom 0x8000.
constexpr DWORD L = CBRS_ALIGN_LEFT, T = CBRS_ALIGN_TOP, R = CBRS_ALIGN_RIGHT, B = CBRS_ALIGN_BOTTOM;

class UtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(frame->CreateForTest());
  }
  // Destroying the window also frees the frame object, so there is no delete here and nothing may
  // use the frame pointer afterwards.
  void TearDown() override { frame->DestroyWindow(); }
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
  CKitGlobalUtils utils;
};

// The rectangle is passed in directly and the bar is null, so the bands are tested without a
// window. A point in two bands shows the order of preference: (90, 90) lies in the top and the
// left band, and top wins until it is taken out of the enabled mask.
TEST_F(UtilsTest, CheckAlignmentGivesTheFirstEnabledBand) {
  // Rectangle 100,100 - 300,200; sensitivity 15.
  const CRect rect(100, 100, 300, 200);
  struct Case {
    const char* name;
    CPoint point;
    BOOL outer;
    DWORD enabled;
    DWORD expected;  // 0: no side
  };
  // With a sensitivity of 15, (200, 90) is 10 above the top edge and counts, while (200, 80) is 20
  // above and does not. The inner test is wider than its name: (200, 88) lies 12 outside the edge
  // and still gives the top side.
  const Case cases[] = {
      {"outer: above the top edge", CPoint(200, 90), TRUE, 0xF000, T},
      {"outer: left of the left edge", CPoint(90, 150), TRUE, 0xF000, L},
      {"outer: below the bottom edge", CPoint(200, 205), TRUE, 0xF000, B},
      {"outer: right of the right edge", CPoint(310, 150), TRUE, 0xF000, R},
      {"outer: top-left corner goes to the top", CPoint(90, 90), TRUE, 0xF000, T},
      {"outer: top-left corner, top disabled", CPoint(90, 90), TRUE, L | B | R, L},
      {"outer: too far away", CPoint(200, 80), TRUE, 0xF000, 0},
      {"outer: inside is no outer band", CPoint(110, 110), TRUE, 0xF000, 0},
      {"outer: side not enabled", CPoint(310, 150), TRUE, L | T | B, 0},
      {"inner: just inside the top edge", CPoint(200, 110), FALSE, 0xF000, T},
      {"inner: just inside the left edge", CPoint(110, 150), FALSE, 0xF000, L},
      {"inner: just inside the bottom edge", CPoint(200, 190), FALSE, 0xF000, B},
      {"inner: just inside the right edge", CPoint(290, 150), FALSE, 0xF000, R},
      {"inner: the middle is no band", CPoint(200, 150), FALSE, 0xF000, 0},
      {"inner: outside within sensitivity", CPoint(200, 88), FALSE, 0xF000, T},
      {"inner: bottom band, bottom disabled", CPoint(200, 190), FALSE, L | T | R, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0x55 is not a valid side. If it is still there after a failed check, the function left its
    // output alone, which a start value of 0 could not show.
    DWORD side = 0x55;
    BOOL found = utils.CheckAlignment(c.point, nullptr, 15, nullptr, c.outer, side, c.enabled, &rect);
    EXPECT_EQ(found, c.expected != 0);
    if (c.expected) EXPECT_EQ(side, c.expected);
    else EXPECT_EQ(side, 0x55u);
  }
  // Neither a bar nor a rectangle: no side.
  DWORD side = 0;
  // The enabled sides and the rectangle are left to their default arguments, so with a null bar
  // there is nothing to measure against and the answer must be FALSE.
  EXPECT_FALSE(utils.CheckAlignment(CPoint(0, 0), nullptr, 15, nullptr, TRUE, side));
}

// No rectangle is passed here, so CheckAlignment has to measure against the window rectangle of
// the bar. The points are built from GetWindowRect and are therefore screen coordinates, each 3
// pixels beyond the middle of one edge and away from the corners, where two bands would overlap.
TEST_F(UtilsTest, CheckAlignmentAroundTheFrameEdgesUsesTheBarWindow) {
  // A bar filling the frame's client area: the outer bands lie just beyond each frame edge.
  TestBar bar;
  CRect client;
  frame->GetClientRect(&client);
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, kChild | T, client, frame, 0xE880, KIT_CBRS_FLOAT));
  CRect screen;
  bar.GetWindowRect(&screen);
  struct Case {
    CPoint point;
    DWORD expected;
  };
  const Case cases[] = {
      {CPoint(screen.CenterPoint().x, screen.top - 3), T},
      {CPoint(screen.left - 3, screen.CenterPoint().y), L},
      {CPoint(screen.CenterPoint().x, screen.bottom + 3), B},
      {CPoint(screen.right + 3, screen.CenterPoint().y), R},
  };
  for (const Case& c : cases) {
    DWORD side = 0;
    EXPECT_TRUE(utils.CheckAlignment(c.point, &bar, KIT_DOCK_SENSITIVITY, nullptr, TRUE, side));
    EXPECT_EQ(side, c.expected);
  }
  bar.DestroyWindow();
}

// A container layout with one pane under every point.
class OnePaneManager : public CKitBarContainerManager {
 public:
  // Returned for every point asked about, so a test chooses the pane under the cursor by setting
  // this pointer. The manager does not own it.
  CKitBaseControlBar* pane = nullptr;
  BOOL onCaption = FALSE;
  CKitBaseControlBar* ControlBarFromPoint(CPoint, int, BOOL, BOOL& bTabArea, BOOL& bCaption) override {
    bTabArea = FALSE;
    bCaption = onCaption;
    return pane;
  }
  // Only a left docking halves the target; the other sides give the full target rectangle back. A
  // pane 200 wide is therefore expected to yield a strip 100 wide, which tells a left result from
  // the others.
  BOOL CalcExpectedDockedRect(CRect rectTarget, CRect, DWORD dwAlignment, CRect& rectExpected) override {
    rectExpected = rectTarget;
    if (dwAlignment == CBRS_ALIGN_LEFT) rectExpected.right = rectExpected.left + rectTarget.Width() / 2;
    return TRUE;
  }
};

// Overrides the two questions that decide whether another bar may join this one, so that a refused
// target in the tests below has some other cause.
class AcceptingBar : public TestBar {
 public:
  BOOL CanAcceptBar(const CKitBaseControlBar*) override { return TRUE; }
  BOOL CanBeTabbed() override { return TRUE; }
};

// One manager serves the whole test, and each block changes a single condition (caption, pane,
// allowed sides, Ctrl) and puts it back before the next. CalcDockTarget reports only through its
// last three arguments, so these are checked after each call.
TEST_F(UtilsTest, DockTargetIsFoundUnlessCtrlIsHeld) {
  AcceptingBar target, dragged;
  ASSERT_TRUE(target.CreateEx(0, nullptr, nullptr, kChild | L, CRect(0, 0, 200, 300), frame, 0xE880, KIT_CBRS_FLOAT));
  ASSERT_TRUE(dragged.CreateEx(0, nullptr, nullptr, kChild | L, CRect(300, 0, 400, 100), frame, 0xE881,
                               KIT_CBRS_FLOAT));
  target.EnableDocking(CBRS_ALIGN_ANY);
  dragged.EnableDocking(CBRS_ALIGN_ANY);
  OnePaneManager manager;
  manager.pane = &target;
  CRect screen;
  target.GetWindowRect(&screen);
  // Five pixels inside the left edge and at mid height, so the point is in the left band and clear
  // of the top and bottom ones.
  CPoint nearLeft(screen.left + 5, screen.CenterPoint().y);

  CRect expected;
  // Starts as TRUE so that the FALSE expected below must have been written by the call.
  BOOL bTab = TRUE;
  CKitBaseControlBar* pTarget = nullptr;
  utils.CalcDockTarget(&manager, &dragged, nearLeft, expected, bTab, pTarget);
  EXPECT_EQ(pTarget, &target);
  EXPECT_FALSE(bTab);
  EXPECT_EQ(expected, CRect(screen.left, screen.top, screen.left + 100, screen.bottom));

  // On the caption the target takes the pane as a tab.
  manager.onCaption = TRUE;
  utils.CalcDockTarget(&manager, &dragged, nearLeft, expected, bTab, pTarget);
  EXPECT_EQ(pTarget, &target);
  EXPECT_TRUE(bTab);
  manager.onCaption = FALSE;

  // The dragged pane itself is no target; nor is one sharing no side with it.
  manager.pane = &dragged;
  utils.CalcDockTarget(&manager, &dragged, nearLeft, expected, bTab, pTarget);
  EXPECT_EQ(pTarget, nullptr);
  manager.pane = &target;
  // Each bar can still dock somewhere, but top and left have no bit in common, so no side suits
  // both.
  target.EnableDocking(CBRS_ALIGN_TOP);
  dragged.EnableDocking(CBRS_ALIGN_LEFT);
  utils.CalcDockTarget(&manager, &dragged, nearLeft, expected, bTab, pTarget);
  EXPECT_EQ(pTarget, nullptr);
  target.EnableDocking(CBRS_ALIGN_ANY);
  dragged.EnableDocking(CBRS_ALIGN_ANY);

  // The whole key table is saved and written back straight after the call, before the checks.
  // Otherwise Ctrl would stay down for the code that follows. The high bit, 0x80, is what marks a
  // key as pressed in this table.
  BYTE keys[256];
  ASSERT_TRUE(::GetKeyboardState(keys));
  BYTE held[256];
  memcpy(held, keys, sizeof(held));
  held[VK_CONTROL] = 0x80;
  ASSERT_TRUE(::SetKeyboardState(held));
  utils.CalcDockTarget(&manager, &dragged, nearLeft, expected, bTab, pTarget);
  ::SetKeyboardState(keys);
  EXPECT_EQ(pTarget, nullptr);
  // A cancelled search also clears the rectangle and the tab flag, so a caller cannot go on
  // showing the result of the previous one.
  EXPECT_TRUE(expected.IsRectEmpty());
  EXPECT_FALSE(bTab);

  // Without a container layout nothing is found.
  utils.CalcDockTarget(nullptr, &dragged, nearLeft, expected, bTab, pTarget);
  EXPECT_EQ(pTarget, nullptr);
  target.DestroyWindow();
  dragged.DestroyWindow();
}

// A rectangle lying wholly outside is shifted without being resized until the margin's width of it
// shows. For the left case the right edge goes from work.left - 200 to work.left + 16, a shift of
// 216, which takes the left edge from -300 to -84 relative to the work area.
TEST_F(UtilsTest, RectanglesOutsideTheWorkAreaComeBackSixteenPixels) {
  CRect work;
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  CRect margins(16, 16, 16, 16);
  struct Case {
    const char* name;
    CRect rect;
    CRect expected;
  };
  const Case cases[] = {
      {"left of the work area", CRect(work.left - 300, 100, work.left - 200, 150),
       CRect(work.left - 84, 100, work.left + 16, 150)},
      {"right of it", CRect(work.right + 50, 100, work.right + 150, 150),
       CRect(work.right - 16, 100, work.right + 84, 150)},
      {"below it", CRect(100, work.bottom + 10, 200, work.bottom + 60),
       CRect(100, work.bottom - 16, 200, work.bottom + 34)},
      {"above it", CRect(100, work.top - 500, 200, work.top - 450),
       CRect(100, work.top - 34, 200, work.top + 16)},
      {"inside stays", CRect(100, 100, 200, 150), CRect(100, 100, 200, 150)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRect rect = c.rect;
    utils.AdjustRectToWorkArea(rect, &margins);
    EXPECT_EQ(rect, c.expected);
  }
  // Without margins a rectangle is only brought to the edge.
  CRect rect(work.left - 300, 100, work.left - 200, 150);
  utils.AdjustRectToWorkArea(rect);
  // The right edge touches the work area and nothing overlaps it, since no margin asks for a
  // visible strip.
  EXPECT_EQ(rect.right, work.left);
}

TEST_F(UtilsTest, MarginsRotate) {
  struct Case {
    int angle;
    int l, t, r, b;
  };
  // Starting from 1, 2, 3, 4 for left, top, right and bottom, a turn by 90 moves each margin one
  // side on clockwise: the old bottom 4 becomes the left and the old left 1 becomes the top. The
  // turn by -90 goes the other way, and 45 is not handled, so the values stay.
  const Case cases[] = {{90, 4, 1, 2, 3}, {180, 1, 4, 3, 2}, {-90, 2, 3, 4, 1}, {45, 1, 2, 3, 4}};
  for (const Case& c : cases) {
    int l = 1, t = 2, r = 3, b = 4;
    CKitGlobalUtils::RotateMargins(l, t, r, b, c.angle);
    // The four margins are joined into one string so that a failure prints all of them at once.
    // Each is a single digit, so the strings cannot be confused.
    EXPECT_EQ((std::to_string(l) + std::to_string(t) + std::to_string(r) + std::to_string(b)),
              (std::to_string(c.l) + std::to_string(c.t) + std::to_string(c.r) + std::to_string(c.b)))
        << c.angle;
  }
}

// The frame is a window but no control bar, and it must be refused instead of being treated as
// one. Floating together depends on the CBRS_FLOAT_MULTI style alone: the same bar is refused
// before the style is set and accepted after it.
TEST_F(UtilsTest, AttachingAndFloatingTogether) {
  TestBar plain;
  AcceptingBar tabbable;
  EXPECT_FALSE(utils.CanBeAttached(&plain));
  EXPECT_TRUE(utils.CanBeAttached(&tabbable));
  EXPECT_FALSE(utils.CanBeAttached(frame));
  EXPECT_FALSE(utils.CanFloatMulti(&plain));
  plain.SetBarStyle(CBRS_FLOAT_MULTI);
  EXPECT_TRUE(utils.CanFloatMulti(&plain));
  EXPECT_FALSE(utils.CanFloatMulti(nullptr));
}

TEST_F(UtilsTest, ReparentedBarsWaitJustOutsideTheNewParent) {
  TestBar shown, hidden;
  // A slider is a heap object that goes with its window.
  CKitSlider& slider = *new CKitSlider;
  ASSERT_TRUE(shown.CreateEx(0, nullptr, nullptr, kChild | T, CRect(10, 10, 110, 34), frame, 0xE880, KIT_CBRS_FLOAT));
  // Created without WS_VISIBLE, which is the only difference that matters to the visible-only call
  // below.
  ASSERT_TRUE(hidden.CreateEx(0, nullptr, nullptr, WS_CHILD | T, CRect(10, 40, 60, 64), frame, 0xE881,
                              KIT_CBRS_FLOAT));
  ASSERT_TRUE(slider.CreateEx(0, CKitSlider::SS_HORZ | kChild, CRect(0, 70, 300, 74), frame, 0xE882));
  CWnd host;
  ASSERT_TRUE(host.Create(nullptr, nullptr, kChild, CRect(0, 100, 400, 400), frame, 7));
  CObList bars;
  bars.AddTail(&shown);
  bars.AddTail(&hidden);
  bars.AddTail(&slider);
  EXPECT_TRUE(shown.IsVisible());
  utils.ReparentBars(bars, &host, TRUE);
  EXPECT_EQ(shown.GetParent(), &host);
  // The bar is 100 x 24, so placing its bottom-right corner on the parent's origin gives -100,
  // -24. It keeps its visible style there, yet shows nothing until a layout gives it a place.
  EXPECT_EQ(RectInParent(&shown), CRect(-100, -24, 0, 0));
  EXPECT_TRUE(shown.IsWindowVisible());
  EXPECT_EQ(hidden.GetParent(), frame);  // hidden bars stay with the visible-only flag
  EXPECT_EQ(slider.GetParent(), &host);
  EXPECT_EQ(RectInParent(&slider), CRect(0, 70, 300, 74));  // only given the new parent
  // The bars go before the host. Destroying the host first would destroy its child windows too,
  // and the slider object is freed with its window, so the later call on it would reach a dead
  // object.
  shown.DestroyWindow();
  hidden.DestroyWindow();
  slider.DestroyWindow();
  host.DestroyWindow();
}

// Makes an icon that the caller must destroy. The mask has one bit per pixel, 32 bytes for size 16
// and 128 for size 32. Bitmap rows are padded to 16 bits, so the buffer is large enough only for
// sizes that are multiples of 16. CreateIconIndirect copies both bitmaps, so they are deleted
// here.
HICON MakeIcon(int size) {
  std::vector<BYTE> maskBits((size_t)size * size / 8, 0);
  HBITMAP mask = ::CreateBitmap(size, size, 1, 1, maskBits.data());
  HBITMAP color = ::CreateBitmap(size, size, 1, 32, nullptr);
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON icon = ::CreateIconIndirect(&ii);
  ::DeleteObject(mask);
  ::DeleteObject(color);
  return icon;
}

// The sources are taken away or added one at a time, so each answer can come from one icon only:
// class small, class large, the window's large icon scaled down, and finally the window's own
// small icon, which wins over the rest.
TEST_F(UtilsTest, WindowIconFallsBackToLargeThenClassIcons) {
  HICON small = MakeIcon(16), big = MakeIcon(32), clsSmall = MakeIcon(16), clsBig = MakeIcon(32);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.lpszClassName = "KitUtilsIconTest";
  wc.hIcon = clsBig;
  wc.hIconSm = clsSmall;
  ASSERT_TRUE(::RegisterClassExA(&wc));
  HWND h = ::CreateWindowExA(0, "KitUtilsIconTest", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  CWnd* pWnd = CWnd::FromHandle(h);
  EXPECT_EQ(utils.GetWndIcon(pWnd), clsSmall);
  ::SetClassLongPtrA(h, GCLP_HICONSM, 0);
  EXPECT_EQ(utils.GetWndIcon(pWnd), clsBig);
  ::SendMessageA(h, WM_SETICON, ICON_BIG, (LPARAM)big);
  // A large window icon comes back as a new icon 16 wide, not as the handle that was set. The test
  // owns this copy and destroys it, unlike the other icons returned, which are the handles
  // themselves.
  HICON copy = utils.GetWndIcon(pWnd);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, big);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(copy, &info));
  BITMAP bm{};
  ::GetObjectA(info.hbmMask, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 16);
  // GetIconInfo creates new bitmaps for the caller, so both must be deleted. The colour bitmap is
  // null for a monochrome icon.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  ::DestroyIcon(copy);
  ::SendMessageA(h, WM_SETICON, ICON_SMALL, (LPARAM)small);
  EXPECT_EQ(utils.GetWndIcon(pWnd), small);
  EXPECT_EQ(utils.GetWndIcon(nullptr), nullptr);
  ::DestroyWindow(h);
  ::UnregisterClassA("KitUtilsIconTest", nullptr);  // the class is registered again when the test runs again
  // The icons go last, when neither the window nor the class refers to them any more.
  for (HICON i : {small, big, clsSmall, clsBig}) ::DestroyIcon(i);
}

}  // namespace

}  // namespace kitglobalutils_test
