// Painting: merged invalidation, erase and paint messages, clipping of children, drawing
// outside WM_PAINT, scrolling pixels, composition of the screen, and a picture of the frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/gdi/text.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace paint_test {

namespace {

struct PaintRec {
  HWND hwnd;
  UINT msg;
  RECT rc;
  BOOL erase;
};
std::vector<PaintRec> g_log;
COLORREF g_fill = RGB(255, 0, 0);
bool g_skipPaint = false;

LRESULT CALLBACK PaintProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_PAINT: {
      if (g_skipPaint) break;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      g_log.push_back({h, m, ps.rcPaint, ps.fErase});
      HBRUSH br = CreateSolidBrush(g_fill);
      RECT all;
      GetClientRect(h, &all);
      FillRect(dc, &all, br);  // clipped to the update region
      DeleteObject(br);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      g_log.push_back({h, m, {0, 0, 0, 0}, FALSE});
      break;
  }
  return DefWindowProcA(h, m, wp, lp);
}

const char* kClass = "PaintTestWnd";

// Windows of this class always paint themselves blue.
LRESULT CALLBACK BlueProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_PAINT) return DefWindowProcA(h, m, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  g_log.push_back({h, m, ps.rcPaint, ps.fErase});
  HBRUSH br = CreateSolidBrush(RGB(0, 0, 255));
  RECT all;
  GetClientRect(h, &all);
  FillRect(dc, &all, br);
  DeleteObject(br);
  EndPaint(h, &ps);
  return 0;
}
const char* kBlueClass = "PaintTestBlueWnd";

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintProc;
    wc.lpszClassName = kClass;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    wc.lpfnWndProc = BlueProc;
    wc.lpszClassName = kBlueClass;
    RegisterClassA(&wc);
    g_log.clear();
    g_fill = RGB(255, 0, 0);
    g_skipPaint = false;
  }
  static int Count(HWND h, UINT m) {
    return (int)std::count_if(g_log.begin(), g_log.end(), [&](const PaintRec& e) { return e.hwnd == h && e.msg == m; });
  }
  static std::string OutDir() {
    std::string d = TAVERIX_TEST_OUTPUT;
    mkdir(d.c_str(), 0755);
    return d;
  }
};

TEST_F(PaintTest, ManyInvalidationsMergeIntoOnePaint) {
  g_fill = GetSysColor(COLOR_WINDOW);
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  g_fill = RGB(255, 0, 0);
  g_log.clear();
  RECT a{10, 10, 20, 20}, b{50, 5, 60, 15}, c{15, 40, 30, 50};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, TRUE);
  InvalidateRect(h, &c, FALSE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.top, 5);
  EXPECT_EQ(u.right, 60);
  EXPECT_EQ(u.bottom, 50);
  HeadlessRunUntilIdle();
  ASSERT_EQ(Count(h, WM_PAINT), 1);
  EXPECT_EQ(Count(h, WM_ERASEBKGND), 1) << "one erase is pending when any invalidation asked for it";
  auto p = std::find_if(g_log.begin(), g_log.end(), [](const PaintRec& e) { return e.msg == WM_PAINT; });
  EXPECT_EQ(p->rc.left, 10);
  EXPECT_EQ(p->rc.bottom, 50);
  EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
  // Only the invalid parts were painted.
  EXPECT_EQ(HeadlessWindowPixel(h, 12, 12), RGB(255, 0, 0));
  EXPECT_EQ(HeadlessWindowPixel(h, 35, 30), GetSysColor(COLOR_WINDOW));
  // Validation removes the need to paint.
  InvalidateRect(h, nullptr, FALSE);
  ValidateRect(h, nullptr);
  g_log.clear();
  HeadlessRunUntilIdle();
  EXPECT_EQ(Count(h, WM_PAINT), 0);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndHiddenWindowsAreNotPainted) {
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND hidden = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  g_log.clear();
  InvalidateRect(h, nullptr, TRUE);
  InvalidateRect(hidden, nullptr, TRUE);
  UpdateWindow(h);
  EXPECT_EQ(Count(h, WM_PAINT), 1);
  UpdateWindow(h);
  EXPECT_EQ(Count(h, WM_PAINT), 1) << "nothing left to paint";
  HeadlessRunUntilIdle();
  EXPECT_EQ(Count(hidden, WM_PAINT), 0);
}

TEST_F(PaintTest, ProcedureThatNeverValidatesDoesNotLoopForever) {
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  g_skipPaint = true;
  static int paints;
  paints = 0;
  SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)(WNDPROC)[](HWND w, UINT m, WPARAM a, LPARAM b) -> LRESULT {
    if (m == WM_PAINT) {
      paints++;
      return 0;  // neither BeginPaint nor ValidateRect
    }
    return DefWindowProcA(w, m, a, b);
  });
  InvalidateRect(h, nullptr, TRUE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(paints, 1);
}

TEST_F(PaintTest, ClipChildrenKeepsParentPaintOffChildren) {
  HWND p = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, p, nullptr, nullptr, nullptr);
  g_fill = RGB(0, 0, 255);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(c, 5, 5), RGB(0, 0, 255));
  // The parent repaints in green: with WS_CLIPCHILDREN its paint does not reach the child.
  g_fill = RGB(0, 255, 0);
  RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(HeadlessWindowPixel(p, 5, 5), RGB(0, 255, 0));
  EXPECT_EQ(HeadlessWindowPixel(c, 5, 5), RGB(0, 0, 255));
  // Without the style (and without RDW_ALLCHILDREN needed) the child is invalidated and repainted too.
  SetWindowLongA(p, GWL_STYLE, GetWindowLongA(p, GWL_STYLE) & ~WS_CLIPCHILDREN);
  g_log.clear();
  InvalidateRect(p, nullptr, TRUE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Count(p, WM_PAINT), 1);
  EXPECT_EQ(Count(c, WM_PAINT), 1);
  EXPECT_EQ(HeadlessWindowPixel(c, 5, 5), RGB(0, 255, 0)) << "the parent paints first, then the child over it";
}

// A parent that does not clip its children paints over them; a child that already painted
// since the invalidation (painted at once by UpdateWindow) paints again after the parent.
TEST_F(PaintTest, AChildPaintedEarlyPaintsAgainAfterItsParentPaintsOverIt) {
  HWND p = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND c = CreateWindowExA(0, kBlueClass, "", WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, p, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  InvalidateRect(p, nullptr, TRUE);
  UpdateWindow(c);
  g_log.clear();
  HeadlessRunUntilIdle();
  EXPECT_EQ(Count(p, WM_PAINT), 1);
  EXPECT_EQ(Count(c, WM_PAINT), 1);
  EXPECT_EQ(HeadlessWindowPixel(p, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(HeadlessWindowPixel(c, 5, 5), RGB(0, 0, 255));
  DestroyWindow(p);
}

// A child's new shape gives the parent back the part of its rectangle it no longer covers.
TEST_F(PaintTest, AChildShapedSmallerExposesTheParentOutsideItsShape) {
  HWND p = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
  HWND c = CreateWindowExA(0, kBlueClass, "", WS_CHILD | WS_VISIBLE, 20, 20, 40, 30, p, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  ASSERT_EQ(HeadlessWindowPixel(c, 30, 5), RGB(0, 0, 255));
  SetWindowRgn(c, CreateRectRgn(0, 0, 20, 30), TRUE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(p, 20 + 30, 20 + 5), RGB(255, 0, 0));
  EXPECT_EQ(HeadlessWindowPixel(p, 20 + 5, 20 + 5), RGB(0, 0, 255));
  DestroyWindow(p);
}

// A child that grows or moves exposes only what it no longer covers: the parent (without
// WS_CLIPCHILDREN) does not paint over the child and its children where they still lie.
TEST_F(PaintTest, AMovedChildExposesOnlyTheAreaItLeft) {
  HWND p = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 100, 50, p, nullptr,
                           nullptr, nullptr);
  g_fill = RGB(0, 0, 255);
  HeadlessRunUntilIdle();
  g_fill = RGB(0, 255, 0);
  g_log.clear();
  // Grows: nothing of the parent is uncovered.
  SetWindowPos(c, nullptr, 10, 10, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  EXPECT_FALSE(GetUpdateRect(p, nullptr, FALSE));
  HeadlessRunUntilIdle();
  EXPECT_EQ(Count(p, WM_PAINT), 0);
  // Moves right: the strip it left is the parent's to paint, and only that strip.
  SetWindowPos(c, nullptr, 40, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(p, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.right, 40);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(p, 15, 20), RGB(0, 255, 0));
  // Hidden: all it covered.
  ShowWindow(c, SW_HIDE);
  ASSERT_TRUE(GetUpdateRect(p, &u, FALSE));
  EXPECT_EQ(u.left, 40);
  EXPECT_EQ(u.right, 140);
  DestroyWindow(p);
}

// A child larger than its parent's client area (a maximised MDI child, whose frame lies outside)
// only hides the client area: the parent's sunken edge is still drawn, also where a resize
// uncovers it.
TEST_F(PaintTest, AChildReachingPastTheClientAreaLeavesTheParentsBorderVisible) {
  HWND p = CreateWindowExA(WS_EX_CLIENTEDGE, kClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 80,
                           nullptr, nullptr, nullptr, nullptr);
  RECT rc;
  GetClientRect(p, &rc);
  ASSERT_EQ(rc.right, 96);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, -4, -4, 104, 84, p, nullptr, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  g_fill = RGB(0, 0, 255);
  for (int cx : {100, 160}) {
    SCOPED_TRACE(cx);
    SetWindowPos(p, nullptr, 0, 0, cx, 80, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(c, nullptr, -4, -4, cx + 4, 84, SWP_NOZORDER);
    HeadlessRunUntilIdle();
    // The sunken edge: dark on the top and left, light on the bottom and right.
    EXPECT_EQ(HeadlessScreenPixel(0, 40), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(HeadlessScreenPixel(1, 40), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(HeadlessScreenPixel(cx / 2, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(HeadlessScreenPixel(cx - 1, 40), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(HeadlessScreenPixel(cx - 10, 79), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Inside, the child.
    EXPECT_EQ(HeadlessScreenPixel(cx - 10, 40), RGB(0, 0, 255));
  }
  DestroyWindow(p);
}

TEST_F(PaintTest, XorDrawingOutsidePaintRestoresWhenDrawnTwice) {
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 300, 300, 120, 80, nullptr, nullptr, nullptr, nullptr);
  g_fill = RGB(10, 100, 200);
  HeadlessRunUntilIdle();
  COLORREF before = HeadlessWindowPixel(h, 40, 30);
  auto rubber = [&](HDC dc) {
    int old = SetROP2(dc, R2_NOT);
    HGDIOBJ ob = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 20, 10, 80, 50);
    SelectObject(dc, ob);
    SetROP2(dc, old);
  };
  HDC dc = GetDC(h);
  rubber(dc);
  ReleaseDC(h, dc);
  EXPECT_EQ(HeadlessWindowPixel(h, 20, 30), RGB(245, 155, 55)) << "the outline inverts";
  EXPECT_EQ(HeadlessWindowPixel(h, 40, 30), before) << "inside untouched";
  dc = GetDC(h);
  rubber(dc);
  ReleaseDC(h, dc);
  EXPECT_EQ(HeadlessWindowPixel(h, 20, 30), before);
  // The screen DC: a drag rectangle drawn with PATINVERT twice leaves the screen as it was.
  COLORREF s0 = HeadlessScreenPixel(330, 320);
  EXPECT_EQ(s0, RGB(10, 100, 200));
  HDC sdc = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  ASSERT_TRUE(sdc);
  PatBlt(sdc, 325, 315, 20, 20, DSTINVERT);
  ReleaseDC(GetDesktopWindow(), sdc);
  EXPECT_EQ(HeadlessScreenPixel(330, 320), RGB(245, 155, 55));
  sdc = GetDC(nullptr);
  PatBlt(sdc, 325, 315, 20, 20, DSTINVERT);
  ReleaseDC(nullptr, sdc);
  EXPECT_EQ(HeadlessScreenPixel(330, 320), s0);
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredPart) {
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  HDC dc = GetDC(h);
  RECT band{0, 40, 100, 50};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &band, blue);
  DeleteObject(blue);
  ReleaseDC(h, dc);
  g_log.clear();
  RECT upd;
  int kind = ScrollWindowEx(h, 0, -30, nullptr, nullptr, nullptr, &upd, SW_INVALIDATE);
  EXPECT_EQ(kind, SIMPLEREGION);
  EXPECT_EQ(upd.top, 70);
  EXPECT_EQ(upd.bottom, 100);
  EXPECT_EQ(HeadlessWindowPixel(h, 50, 15), RGB(0, 0, 255)) << "the band moved up by 30";
  EXPECT_EQ(HeadlessWindowPixel(h, 50, 45), RGB(255, 0, 0));
  RECT u;
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_EQ(u.top, 70);
  g_fill = RGB(0, 255, 0);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessWindowPixel(h, 50, 80), RGB(0, 255, 0));
  EXPECT_EQ(HeadlessWindowPixel(h, 50, 60), RGB(255, 0, 0)) << "scrolled pixels are not repainted";
}

TEST_F(PaintTest, FrameInvalidationSendsNcPaintAndErasesOnce) {
  HWND h = CreateWindowExA(0, kClass, "f", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                           nullptr);
  HeadlessRunUntilIdle();
  g_log.clear();
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
  std::vector<UINT> seq;
  for (const PaintRec& e : g_log) seq.push_back(e.msg);
  EXPECT_EQ(seq, (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
  auto p = std::find_if(g_log.begin(), g_log.end(), [](const PaintRec& e) { return e.msg == WM_PAINT; });
  EXPECT_FALSE(p->erase) << "the default erase handled the background";
}

TEST_F(PaintTest, LayeredAlphaAndWindowRegionsShapeTheScreen) {
  HWND back = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 500, 500, 100, 100, nullptr, nullptr, nullptr, nullptr);
  g_fill = RGB(0, 0, 0);
  HeadlessRunUntilIdle();
  g_fill = RGB(200, 100, 0);
  HWND top = CreateWindowExA(WS_EX_LAYERED, kClass, "", WS_POPUP | WS_VISIBLE, 500, 500, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessScreenPixel(550, 550), RGB(0, 0, 0)) << "a layered window without attributes is not shown";
  ASSERT_TRUE(SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA));
  COLORREF c = HeadlessScreenPixel(550, 550);
  EXPECT_NEAR(GetRValue(c), 100, 1);
  EXPECT_NEAR(GetGValue(c), 50, 1);
  EXPECT_EQ(GetBValue(c), 0);
  // The run-time binding table finds the function under its library name.
  HMODULE user = LoadLibraryA("user32.dll");
  typedef BOOL(WINAPI * SLWA)(HWND, COLORREF, BYTE, DWORD);
  SLWA fn = (SLWA)(void*)GetProcAddress(user, "SetLayeredWindowAttributes");
  ASSERT_TRUE(fn);
  fn(top, RGB(200, 100, 0), 255, LWA_COLORKEY);
  EXPECT_EQ(HeadlessScreenPixel(550, 550), RGB(0, 0, 0)) << "the colour key is transparent";
  // A window region clips the composition and the hit test.
  SetLayeredWindowAttributes(top, 0, 255, LWA_ALPHA);
  SetWindowRgn(top, CreateRectRgn(0, 0, 50, 100), TRUE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessScreenPixel(520, 550), RGB(200, 100, 0));
  EXPECT_EQ(HeadlessScreenPixel(570, 550), RGB(0, 0, 0));
  EXPECT_EQ(WindowFromPoint(POINT{520, 550}), top);
  EXPECT_EQ(WindowFromPoint(POINT{570, 550}), back);
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(top, r), SIMPLEREGION);
  DeleteObject(r);
}

TEST_F(PaintTest, ScrollDcMovesPixelsOfAnyDc) {
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(40, 40, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(mem, bm);
  RECT all{0, 0, 40, 40}, dot{5, 5, 10, 10};
  FillRect(mem, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  FillRect(mem, &dot, (HBRUSH)GetStockObject(BLACK_BRUSH));
  RECT upd;
  ASSERT_TRUE(ScrollDC(mem, 10, 0, &all, &all, nullptr, &upd));
  EXPECT_EQ(GetPixel(mem, 16, 6), RGB(0, 0, 0));
  EXPECT_EQ(upd.left, 0);
  EXPECT_EQ(upd.right, 10) << "the strip the scroll uncovered";
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

TEST_F(PaintTest, LockedWindowsDrawNothingUntilUnlockedAndRepainted) {
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr, nullptr, nullptr);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(LockWindowUpdate(h));
  EXPECT_FALSE(LockWindowUpdate(CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr)))
      << "one window at a time";
  HDC dc = GetDC(h);
  RECT r{0, 0, 60, 60};
  FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ReleaseDC(h, dc);
  EXPECT_EQ(HeadlessWindowPixel(h, 30, 30), RGB(255, 0, 0));
  g_fill = RGB(0, 255, 0);
  g_log.clear();
  LockWindowUpdate(nullptr);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Count(h, WM_PAINT), 1);
  EXPECT_EQ(HeadlessWindowPixel(h, 30, 30), RGB(0, 255, 0));
}

// A hidden window placed through several sizes (as a frame is while its bars are laid out)
// makes its window-sized surface once, when its pixels are next needed, and that surface holds
// what one made at every size would: the pixels every size kept, and the window's background
// (as in any surface made again) where the window grew or a smaller size cut the old ones off.
TEST_F(PaintTest, AHiddenWindowResizedManyTimesMakesItsSurfaceOnceWithTheSamePixels) {
  struct Case {
    const char* what;
    std::vector<SIZE> sizes;  // the sizes passed through while hidden, the last one kept
    int made;                 // surfaces made from hiding to the pixels read
    bool keptRight;           // the red at x 150 (inside the first 200 x 100) kept
  };
  const Case cases[] = {
      {"grown step by step", {{220, 110}, {260, 130}, {300, 150}}, 1, true},
      {"cut down, then grown", {{120, 80}, {300, 150}}, 1, false},
      {"a pixel wider and back", {{201, 101}, {200, 100}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_fill = RGB(255, 0, 0);
    HWND h = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HeadlessRunUntilIdle();
    ASSERT_EQ(HeadlessWindowPixel(h, 150, 50), RGB(255, 0, 0));
    ShowWindow(h, SW_HIDE);
    const int before = win::TopLevelSurfacesMade();
    for (SIZE s : c.sizes) SetWindowPos(h, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(win::TopLevelSurfacesMade(), before) << "no surface while nothing asks for the pixels";
    // Read while hidden: what the surface holds, not what a paint would put there.
    EXPECT_EQ(HeadlessWindowPixel(h, 10, 10), RGB(255, 0, 0));
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(HeadlessWindowPixel(h, 150, 50), c.keptRight ? RGB(255, 0, 0) : background);
    if (c.sizes.back().cx > 200) {
      EXPECT_EQ(HeadlessWindowPixel(h, 250, 50), background);
    }
    EXPECT_EQ(win::TopLevelSurfacesMade() - before, c.made);
    DestroyWindow(h);
  }
}

// A top-level window made hidden makes its window-sized surface once, when its pixels are first
// needed (shown or read), however often it is placed and its windows drawn into and measured
// through DCs before (as the frame's bars measure their text while it is placed); the pixels are
// those of a surface made with the window: white as far as every size kept it, the window's
// background where it grew, until it paints.
TEST_F(PaintTest, AWindowMadeHiddenMakesItsSurfaceOnceWhenItsPixelsAreFirstNeeded) {
  struct Case {
    const char* what;
    bool show;
    COLORREF kept;   // at (10, 10), inside the size it was made at
    COLORREF grown;  // at (250, 50), beyond it
  };
  const Case cases[] = {
      {"read while hidden", false, RGB(255, 255, 255), GetSysColor(COLOR_WINDOW)},
      {"shown and painted", true, RGB(0, 255, 0), RGB(0, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_fill = RGB(0, 255, 0);
    const int before = win::TopLevelSurfacesMade();
    HWND h = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, h, nullptr, nullptr, nullptr);
    for (SIZE s : {SIZE{220, 110}, SIZE{260, 130}, SIZE{300, 150}}) {
      SetWindowPos(h, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      for (HWND measured : {h, child}) {
        HDC dc = GetDC(measured);
        SIZE ext{};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, "Ab", 2, &ext));
        EXPECT_GT(ext.cx, 0);
        RECT r{0, 0, 30, 15};
        FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));  // not seen: draws nothing
        ReleaseDC(measured, dc);
      }
    }
    HeadlessRunUntilIdle();
    EXPECT_EQ(win::TopLevelSurfacesMade(), before) << "no surface while nothing asks for the pixels";
    if (c.show) {
      ShowWindow(h, SW_SHOWNA);
      HeadlessRunUntilIdle();
    }
    EXPECT_EQ(HeadlessWindowPixel(h, 10, 10), c.kept);
    EXPECT_EQ(HeadlessWindowPixel(h, 250, 50), c.grown);
    EXPECT_EQ(win::TopLevelSurfacesMade() - before, 1);
    DestroyWindow(h);
  }
}

// A top-level window that grows keeps the pixels it had, and the area it grew by holds the
// window's background (its class brush, white without one) until the window paints there,
// whether the window grew while shown or while hidden.
TEST_F(PaintTest, AGrownWindowKeepsItsPixelsAndShowsItsBackgroundWhereItGrew) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_ERASEBKGND) return 1;  // draws nothing: what shows is what the surface holds
    if (m == WM_PAINT) {
      ValidateRect(h, nullptr);
      return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
  };
  wc.lpszClassName = "PaintTestBareWnd";
  RegisterClassA(&wc);
  HBRUSH green = CreateSolidBrush(RGB(40, 160, 90));
  struct Case {
    const char* what;
    bool hidden;
    HBRUSH background;
    COLORREF grown;
  };
  const Case cases[] = {
      {"shown, solid brush", false, green, RGB(40, 160, 90)},
      {"hidden, system colour", true, (HBRUSH)(COLOR_BTNFACE + 1), GetSysColor(COLOR_BTNFACE)},
      {"shown, no brush", false, nullptr, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = CreateWindowExA(0, "PaintTestBareWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
    SetClassLongPtrA(h, GCLP_HBRBACKGROUND, (LONG_PTR)c.background);
    HeadlessRunUntilIdle();
    HDC dc = GetDC(h);
    RECT all{0, 0, 200, 100};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(h, dc);
    if (c.hidden) ShowWindow(h, SW_HIDE);
    SetWindowPos(h, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
    EXPECT_EQ(HeadlessWindowPixel(h, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(HeadlessWindowPixel(h, 199, 99), RGB(255, 0, 0));
    EXPECT_EQ(HeadlessWindowPixel(h, 200, 50), c.grown) << "beside the old pixels";
    EXPECT_EQ(HeadlessWindowPixel(h, 50, 100), c.grown) << "below them";
    EXPECT_EQ(HeadlessWindowPixel(h, 299, 149), c.grown) << "the new corner";
    DestroyWindow(h);
  }
  DeleteObject(green);
}

TEST_F(PaintTest, PictureOfAFramedWindowWithScrollBars) {
  HWND h = CreateWindowExA(WS_EX_CLIENTEDGE, kClass, "TAVERIX试卷、教案、论文编排系统",
                           WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 40, 40, 420, 300, nullptr, nullptr,
                           nullptr, nullptr);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 25, 30, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  si.nPos = 0;
  si.nPage = 50;
  SetScrollInfo(h, SB_HORZ, &si, TRUE);
  g_fill = RGB(255, 255, 255);
  HeadlessRunUntilIdle();
  std::string path = OutDir() + "/headless_frame.png";
  ASSERT_TRUE(HeadlessSaveWindowPng(h, path.c_str()));
  ASSERT_TRUE(HeadlessSaveScreenPng((OutDir() + "/headless_screen.png").c_str()));
  // The active caption runs from the active caption colour at its left end.
  COLORREF cap = HeadlessWindowPixel(h, 5, 6), want = GetSysColor(COLOR_ACTIVECAPTION);
  EXPECT_NEAR(GetRValue(cap), GetRValue(want), 3);
  EXPECT_NEAR(GetGValue(cap), GetGValue(want), 3);
  EXPECT_NEAR(GetBValue(cap), GetBValue(want), 3);
  // An inactive frame draws its caption in the inactive colour.
  SendMessageA(h, WM_NCACTIVATE, FALSE, 0);
  cap = HeadlessWindowPixel(h, 5, 6);
  want = GetSysColor(COLOR_INACTIVECAPTION);
  EXPECT_NEAR(GetRValue(cap), GetRValue(want), 3);
  EXPECT_NEAR(GetBValue(cap), GetBValue(want), 3);
  SendMessageA(h, WM_NCACTIVATE, TRUE, 0);
  // The frame's outer edge is the light 3D colour, the client area is what WM_PAINT drew.
  EXPECT_EQ(HeadlessWindowPixel(h, 0, 100), GetSysColor(COLOR_3DLIGHT));
  RECT cr;
  GetClientRect(h, &cr);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  RECT wr;
  GetWindowRect(h, &wr);
  EXPECT_EQ(HeadlessWindowPixel(h, o.x - wr.left + 5, o.y - wr.top + 5), RGB(255, 255, 255));
  // Scroll bars sit right and below the client area.
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(o.x + cr.right + 3, o.y + 40)), HTVSCROLL);
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(o.x + 40, o.y + cr.bottom + 3)), HTHSCROLL);
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(wr.right - 10, wr.top + 12)), HTCLOSE);
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(wr.left + 100, wr.top + 12)), HTCAPTION);
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(wr.left + 1, wr.top + 100)), HTLEFT);
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(wr.right - 1, wr.bottom - 1)), HTBOTTOMRIGHT);
}

}  // namespace

}  // namespace paint_test
