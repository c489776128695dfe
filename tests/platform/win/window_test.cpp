// Windows: creation and destruction order, the window tree, geometry, placement, window data,
// classes, menus, monitors.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

namespace window_test {

namespace {

// Checks the window layer by what it sends and by what it answers. RecProc writes the messages of
// the test windows to g_log as they arrive; a test clears the log just before the action it is
// about, then compares the messages of interest, in order, with a list. Other tests skip the log
// and ask for the tree, rectangles, window data, classes, menus or monitors after a change. The
// fixture starts each test with an empty log and with g_createResult at 0, since both are globals
// that outlive a test.
struct Entry {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Entry> g_log;
// A value other than 0 becomes RecProc's answer to WM_CREATE; -1 there makes the creation fail. At
// 0 the message goes to DefWindowProcA.
LRESULT g_createResult = 0;

// Logs before handling, so messages that the default handling sends in turn stand after their
// cause in g_log.
LRESULT CALLBACK RecProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  g_log.push_back({h, m, wp, lp});
  if (m == WM_CREATE && g_createResult) return g_createResult;
  return DefWindowProcA(h, m, wp, lp);
}

const char* kClass = "WinTestRec";

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecProc;
    wc.lpszClassName = kClass;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    // The window data test depends on this size: offset 12 is the last place where a four-byte
    // LONG fits.
    wc.cbWndExtra = 16;
    RegisterClassA(&wc);  // stays registered across tests
    g_log.clear();
    g_createResult = 0;
  }
  // Picks from the log the messages listed in `only`, for one window, or for every window when h
  // is null. The result keeps the order and the repeats of the log; the order of `only` has no
  // influence on it.
  static std::vector<UINT> Messages(HWND h, const std::vector<UINT>& only) {
    std::vector<UINT> v;
    for (const Entry& e : g_log)
      if ((!h || e.hwnd == h) && std::find(only.begin(), only.end(), e.msg) != only.end()) v.push_back(e.msg);
    return v;
  }
};

TEST_F(WindowTest, VisibleTopLevelCreationSendsMessagesInOrder) {
  HWND h = CreateWindowExA(0, kClass, "主窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_TRUE(h);
  // The list serves as filter and as expected result: each of these messages must come exactly
  // once and in this order, while messages not listed may come anywhere.
  std::vector<UINT> want = {WM_GETMINMAXINFO, WM_NCCREATE,  WM_NCCALCSIZE,        WM_CREATE,
                            WM_SIZE,          WM_MOVE,      WM_SHOWWINDOW,        WM_WINDOWPOSCHANGING,
                            WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS};
  EXPECT_EQ(Messages(h, want), want);
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(GetFocus(), h);
  EXPECT_TRUE(IsWindowVisible(h));
  // The length is compared with strlen, so it counts bytes and not characters, without the
  // terminating zero.
  char title[32];
  EXPECT_EQ(GetWindowTextA(h, title, sizeof title), (int)strlen("主窗口"));
  EXPECT_STREQ(title, "主窗口");
}

TEST_F(WindowTest, ChildCreationNotifiesParentAndIsNotActivated) {
  HWND p = CreateWindowExA(0, kClass, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
  g_log.clear();
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, p, (HMENU)77, nullptr, nullptr);
  ASSERT_TRUE(c);
  // WM_ACTIVATE is let through the filter but missing from the expected list, which proves that
  // none was sent. The filter takes both windows, so the place of the parent's WM_PARENTNOTIFY
  // among the child's own messages is checked too.
  std::vector<UINT> kinds = {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY, WM_SHOWWINDOW, WM_ACTIVATE};
  std::vector<UINT> got;
  for (const Entry& e : g_log)
    if (std::find(kinds.begin(), kinds.end(), e.msg) != kinds.end()) got.push_back(e.msg);
  EXPECT_EQ(got, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY, WM_SHOWWINDOW}));
  auto pn = std::find_if(g_log.begin(), g_log.end(), [](const Entry& e) { return e.msg == WM_PARENTNOTIFY; });
  ASSERT_NE(pn, g_log.end());
  EXPECT_EQ(pn->hwnd, p);
  // WM_PARENTNOTIFY packs the event in the low word of wParam and the child's id, 77, in the high
  // word; lParam is the child's handle.
  EXPECT_EQ(LOWORD(pn->wp), WM_CREATE);
  EXPECT_EQ(HIWORD(pn->wp), 77);
  EXPECT_EQ((HWND)pn->lp, c);
  EXPECT_EQ(GetDlgCtrlID(c), 77);
  EXPECT_EQ(GetDlgItem(p, 77), c);
  EXPECT_EQ(GetActiveWindow(), p);
}

TEST_F(WindowTest, CreateReturningMinusOneDestroysTheWindow) {
  g_createResult = -1;
  HWND h = CreateWindowExA(0, kClass, "x", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(h, nullptr);
  ASSERT_FALSE(g_log.empty());
  // The failed call gives no handle back, so the handle is taken from the first message the window
  // received.
  HWND made = g_log.front().hwnd;
  EXPECT_FALSE(IsWindow(made));
  std::vector<UINT> tail = Messages(made, {WM_CREATE, WM_DESTROY, WM_NCDESTROY});
  EXPECT_EQ(tail, (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, UnknownClassAndChildWithoutParentFail) {
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), 1407u);
  // The class is known here, so the missing parent is what makes the creation fail.
  EXPECT_EQ(CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, DestroyOrdersOwnedThenParentFirstThenChildrenFirst) {
  HWND p = CreateWindowExA(0, kClass, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p, nullptr, nullptr, nullptr);
  HWND g = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, c, nullptr, nullptr, nullptr);
  HWND owned = CreateWindowExA(0, kClass, "o", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, p, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetParent(owned), p);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), p);
  // The focus goes to the innermost window, so that destroying p has to clear a focus held two
  // levels down. SetFocus sends messages of its own, hence the log is cleared after it.
  SetFocus(g);
  g_log.clear();
  ASSERT_TRUE(DestroyWindow(p));
  std::vector<std::pair<HWND, UINT>> seq;
  for (const Entry& e : g_log)
    if (e.msg == WM_DESTROY || e.msg == WM_NCDESTROY) seq.push_back({e.hwnd, e.msg});
  // The owned window goes completely before its owner starts. Then WM_DESTROY travels down from p
  // through c to g, and WM_NCDESTROY comes back up, so a parent gets its last message after its
  // children have had theirs.
  std::vector<std::pair<HWND, UINT>> want = {{owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {p, WM_DESTROY},
                                             {c, WM_DESTROY},     {g, WM_DESTROY},       {g, WM_NCDESTROY},
                                             {c, WM_NCDESTROY},   {p, WM_NCDESTROY}};
  EXPECT_EQ(seq, want);
  for (HWND h : {p, c, g, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  // Stale handles fail cleanly.
  EXPECT_FALSE(DestroyWindow(p));
  EXPECT_EQ(SendMessageA(c, WM_USER, 0, 0), 0);
}

// A frame owning a window that owns a dialog standing below it (raised without its owned
// windows): destroying the frame destroys all three, each once (the dialog, already destroyed
// with its owner, was read again after it was freed).
TEST_F(WindowTest, DestroyingAnOwnerDestroysTheWindowsItsOwnedWindowsOwn) {
  HWND frame = CreateWindowExA(0, kClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HWND second = CreateWindowExA(0, kClass, "second", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, frame, nullptr, nullptr,
                                nullptr);
  HWND dialog = CreateWindowExA(0, kClass, "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, second, nullptr, nullptr,
                                nullptr);
  // Without SWP_NOOWNERZORDER the dialog would be raised along with its owner. The assertion below
  // makes sure of the arrangement the test is about: the dialog comes next after `second`, so a
  // walk over the windows that had already fetched its next one would hold a handle destroyed
  // along with `second`.
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  ASSERT_EQ(GetWindow(second, GW_HWNDNEXT), dialog);
  g_log.clear();
  ASSERT_TRUE(DestroyWindow(frame));
  for (HWND h : {frame, second, dialog}) {
    EXPECT_FALSE(IsWindow(h));
    // IsWindow alone would not show a window destroyed twice; a count of exactly one WM_NCDESTROY
    // does.
    EXPECT_EQ(Messages(h, {WM_NCDESTROY}).size(), 1u);
  }
}

TEST_F(WindowTest, DestroyingTheFocusedChildMovesFocusToItsParent) {
  HWND p = CreateWindowExA(0, kClass, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p, nullptr, nullptr, nullptr);
  SetFocus(c);
  g_log.clear();
  DestroyWindow(c);
  EXPECT_EQ(GetFocus(), p);
  // A null window gathers the messages of parent and child in one sequence: the focus has to move
  // before the child gets its WM_DESTROY.
  EXPECT_EQ(Messages(nullptr, {WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY}),
            (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY}));
}

TEST_F(WindowTest, TreeNavigationAndZOrder) {
  HWND p = CreateWindowExA(0, kClass, "p", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND a = CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 10, 10, p, (HMENU)1, nullptr, nullptr);
  HWND b = CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 10, 10, p, (HMENU)2, nullptr, nullptr);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 10, 10, p, (HMENU)3, nullptr, nullptr);
  // Children are created at the bottom: creation order is z-order (and tab order).
  EXPECT_EQ(GetWindow(p, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  // The children now stand c, a, b from the top.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(p), c);
  // The second argument names the window to stand under, not the one to stand over: c goes
  // directly below a, giving a, c, b.
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  EXPECT_EQ(GetParent(a), p);
  EXPECT_EQ(GetAncestor(a, GA_PARENT), p);
  EXPECT_EQ(GetAncestor(a, GA_ROOT), p);
  EXPECT_EQ(GetAncestor(p, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(p, a));
  EXPECT_FALSE(IsChild(a, p));
  int count = 0;
  // The callback has no captures, so the counter travels as a pointer in the LPARAM; returning
  // TRUE keeps the enumeration going.
  EnumChildWindows(p, [](HWND, LPARAM lp) { ++*(int*)lp; return TRUE; }, (LPARAM)&count);
  EXPECT_EQ(count, 3);
  // Re-parenting.
  HWND q = CreateWindowExA(0, kClass, "q", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // SetParent returns the former parent, p, and takes b out of p's tree.
  EXPECT_EQ(SetParent(b, q), p);
  EXPECT_EQ(GetParent(b), q);
  EXPECT_FALSE(IsChild(p, b));
  // By now b belongs to q but a is still a child of p, so this move would close the tree into a
  // loop.
  EXPECT_EQ(SetParent(p, a), nullptr) << "a window cannot go inside its own child";
  EXPECT_EQ(FindWindowA(kClass, "q"), q);
  EXPECT_EQ(FindWindowA(nullptr, "nothing"), nullptr);
}

TEST_F(WindowTest, TopmostWindowsStayAboveOthers) {
  HWND t = CreateWindowExA(WS_EX_TOPMOST, kClass, "t", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
  // Created later, n would normally stand on top; the topmost style of t keeps it above.
  HWND n = CreateWindowExA(0, kClass, "n", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetTopWindow(nullptr), t);
  // HWND_TOP raises n only among the windows without the topmost style, so t stays first.
  SetWindowPos(n, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), t);
  // Besides moving the window above t, this sets WS_EX_TOPMOST in its style; HWND_NOTOPMOST below
  // takes the bit away again and n falls back under t.
  SetWindowPos(n, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), n);
  EXPECT_TRUE(GetWindowLongA(n, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(n, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongA(n, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetTopWindow(nullptr), t);
}

// The place of each window in the stacking order of the top-levels, the top-most first.
int StackPlace(HWND h) {
  int i = 0;
  for (HWND t = GetTopWindow(nullptr); t; t = GetWindow(t, GW_HWNDNEXT), ++i)
    if (t == h) return i;
  return -1;
}

// A frame owning a palette and a second frame, which owns a dialog (opened from a child of
// it): whichever of them is raised, by the z-order or by activation, every window stays above
// the window that owns it and above that one's owner.
TEST_F(WindowTest, OwnedWindowsStayAboveTheirOwnersAndTheirOwnersOwners) {
  HWND frame = CreateWindowExA(0, kClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
  HWND palette = CreateWindowExA(0, kClass, "palette", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60, frame, nullptr, nullptr,
                                 nullptr);
  HWND second = CreateWindowExA(0, kClass, "second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 200, frame, nullptr,
                                nullptr, nullptr);
  HWND bar = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 150, second, nullptr, nullptr, nullptr);
  // The owner passed is `bar`, a child. Ownership goes to the top-level window around it,
  // `second`, which the assertion below confirms before the stacking is tested.
  HWND dialog = CreateWindowExA(0, kClass, "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 60, 60, 120, 80, bar, nullptr,
                                nullptr, nullptr);
  HWND other = CreateWindowExA(0, kClass, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_EQ(GetWindow(dialog, GW_OWNER), second);
  ASSERT_EQ(GetWindow(second, GW_OWNER), frame);
  // Less means higher here. Dialog above second and second above frame together also put the
  // dialog above its owner's owner; the palette and `second` share an owner and have no fixed
  // order between them.
  auto checkOwnedAbove = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_LT(StackPlace(dialog), StackPlace(second));
    EXPECT_LT(StackPlace(second), StackPlace(frame));
    EXPECT_LT(StackPlace(palette), StackPlace(frame));
  };
  checkOwnedAbove("creation");
  struct Step {
    const char* what;
    std::function<void()> act;
    HWND expectedBelowAllOfThem;  // the raised group lies above `other`, or nullptr
  };
  // The steps run one after another on the same windows, each starting from the stacking the
  // previous one left. Activating `other` before the frame, for example, puts it on top, so that
  // the frame's activation has something to overtake. Keep that in mind when adding or moving a
  // step.
  const Step steps[] = {
      {"the frame raised", [&] { SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, other},
      {"another window activated", [&] { SetActiveWindow(other); }, nullptr},
      {"the frame activated", [&] { SetActiveWindow(frame); }, other},
      {"the palette raised", [&] { SetWindowPos(palette, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, other},
      {"the second frame raised", [&] { BringWindowToTop(second); }, other},
      {"the frame sent to the bottom", [&] { SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       nullptr},
      {"the frame placed below another window",
       [&] {
         // First `other` goes to the top, then the frame is placed directly under it; the windows
         // the frame owns must not be left above `other`. SWP_NOACTIVATE keeps a change of
         // activation from restacking them in between.
         SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         SetWindowPos(frame, other, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
       },
       nullptr},
  };
  for (const Step& step : steps) {
    step.act();
    checkOwnedAbove(step.what);
    if (step.expectedBelowAllOfThem != nullptr) {
      // Raising one member must lift the whole group, so the palette has to pass `other` even when
      // `second` is the one raised.
      for (HWND h : {frame, palette, second, dialog})
        EXPECT_LT(StackPlace(h), StackPlace(step.expectedBelowAllOfThem)) << step.what;
    }
  }
  // Placed below another window, the frame's group stands right under it.
  EXPECT_LT(StackPlace(other), StackPlace(dialog));
  // `other` is not owned by the frame and has to be destroyed by itself; the frame takes its
  // palette, `second` and the dialog with it.
  DestroyWindow(other);
  DestroyWindow(frame);
}

TEST_F(WindowTest, GeometryClientAreaAndCoordinateMapping) {
  DWORD style = WS_OVERLAPPEDWINDOW | WS_VSCROLL;
  HWND h = CreateWindowExA(WS_EX_CLIENTEDGE, kClass, "g", style, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  EXPECT_EQ(wr.left, 100);
  EXPECT_EQ(wr.right - wr.left, 400);
  // The adjusted client rectangle gives back the window rectangle (scroll bar aside).
  RECT adj = {0, 0, cr.right + GetSystemMetrics(SM_CXVSCROLL), cr.bottom};
  AdjustWindowRectEx(&adj, style & ~WS_VSCROLL, FALSE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(adj.right - adj.left, 400);
  EXPECT_EQ(adj.bottom - adj.top, 300);
  POINT pt{0, 0};
  ClientToScreen(h, &pt);
  // After the adjustment adj.left is minus the width of the frame: with a frame of 6 pixels it
  // would be -6, and the client area would start at 100 + 6 = 106.
  EXPECT_EQ(pt.x, 100 - adj.left);
  EXPECT_EQ(pt.y, 50 - adj.top);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD, 10, 20, 30, 40, h, nullptr, nullptr, nullptr);
  POINT q{1, 2};
  // The child's client area starts at (10, 20) in h, so (1, 2) becomes (11, 22). Mapping on to the
  // screen adds h's client origin, and ScreenToClient on the child undoes both steps.
  MapWindowPoints(c, h, &q, 1);
  EXPECT_EQ(q.x, 11);
  EXPECT_EQ(q.y, 22);
  MapWindowPoints(h, nullptr, &q, 1);
  EXPECT_EQ(q.x, pt.x + 11);
  ScreenToClient(c, &q);
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.y, 2);
}

// Whatever place, size or point a caller passes, the window layer's geometry does not overflow:
// places and sizes enter the coordinate range (±2^28), the origins down a chain of windows and
// the points mapped between them stay in it, and sane values pass unchanged.
TEST_F(WindowTest, ExtremePlacesSizesAndPointsStayInTheCoordinateRange) {
  // The limit is 268435456. Two such values add up to 536870912, which an int holds with room to
  // spare, so a sum of a place and a size within the range cannot overflow.
  constexpr int kLimit = 1 << 28;
  // The first row is an ordinary window and must come through unchanged. The others hold values
  // about four times the limit, the ends of int, negative sizes, and places and sizes that lie on
  // the limit or one past it.
  struct Case {
    int x, y, cx, cy;  // the top-level window
    int childX, childY, childCX, childCY;
    POINT pt;  // mapped from the child's client area to the screen and back
  } cases[] = {
      {10, 20, 300, 200, 5, 6, 50, 40, {3, 4}},
      {1090519616, 1090519593, 1090519616, 1090519593, 1090519616, 1090519593, 200, 300, {1090519616, 1090519593}},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {INT_MAX, INT_MAX}},
      {INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, {INT_MIN, INT_MIN}},
      {-kLimit - 1, kLimit + 1, -1, INT_MIN, kLimit, -kLimit, kLimit + 1, kLimit + 1, {INT_MAX, INT_MIN}},
  };
  // Order is checked as well as range: a size such as -1 or INT_MIN must not yield a rectangle
  // whose right lies left of its left.
  auto inRange = [](const RECT& r) {
    return r.left >= -kLimit && r.right <= kLimit && r.top >= -kLimit && r.bottom <= kLimit && r.left <= r.right &&
           r.top <= r.bottom;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.childX) + "," + std::to_string(c.pt.x));
    // Created small and then moved, the top-level window takes the extreme values through
    // SetWindowPos. The child takes them first at its creation and later through MoveWindow, so
    // three ways in are covered.
    HWND h = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(SetWindowPos(h, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE));
    HWND child = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, c.childX, c.childY, c.childCX, c.childCY, h,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    RECT top, inner;
    GetWindowRect(h, &top);
    GetWindowRect(child, &inner);
    EXPECT_TRUE(inRange(top)) << top.left << "," << top.top << "," << top.right << "," << top.bottom;
    EXPECT_TRUE(inRange(inner)) << inner.left << "," << inner.top << "," << inner.right << "," << inner.bottom;
    MoveWindow(child, c.childX, c.childY, c.childCX, c.childCY, TRUE);
    GetWindowRect(child, &inner);
    EXPECT_TRUE(inRange(inner)) << inner.left << "," << inner.top << "," << inner.right << "," << inner.bottom;
    POINT pt = c.pt;
    ClientToScreen(child, &pt);
    EXPECT_TRUE(pt.x >= -kLimit && pt.x <= kLimit && pt.y >= -kLimit && pt.y <= kLimit) << pt.x << "," << pt.y;
    ScreenToClient(child, &pt);
    POINT q = c.pt;
    // Goes from the child to the screen and from there into h's client area, so two origins are
    // applied one after the other; the result must be in range even where an intermediate point
    // was cut to the limit.
    MapWindowPoints(child, nullptr, &q, 1);
    MapWindowPoints(nullptr, h, &q, 1);
    EXPECT_TRUE(q.x >= -kLimit && q.x <= kLimit && q.y >= -kLimit && q.y <= kLimit) << q.x << "," << q.y;
    if (c.x == 10) {
      // Sane values pass unchanged.
      EXPECT_EQ(top.left, 10);
      // Traced for the first row: the bottom is 20 + 200 = 220, the child's left 10 + 5 = 15 and
      // its bottom 20 + 6 + 40 = 66. The point's y, 4 in the child, is 6 + 4 = 10 in h.
      EXPECT_EQ(top.bottom, 220);
      EXPECT_EQ(inner.left, 15);
      EXPECT_EQ(inner.bottom, 66);
      EXPECT_EQ(pt.x, 3);
      EXPECT_EQ(q.y, 10);
    }
    DestroyWindow(h);
  }
  // A chain of children, each at the far end of its parent: the origins stay in the range.
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP, kLimit, kLimit, kLimit, kLimit, nullptr, nullptr, nullptr, nullptr);
  HWND parent = h;
  // Thirteen origins of 2^28, the popup's and twelve children's, would sum to 3489660928, above
  // INT_MAX (2147483647). Cutting each place by itself is not enough: the running sum has to be
  // kept in range too.
  for (int i = 0; i < 12; ++i)
    parent = CreateWindowExA(0, kClass, "", WS_CHILD, kLimit, kLimit, kLimit, kLimit, parent, nullptr, nullptr, nullptr);
  RECT deepest;
  GetWindowRect(parent, &deepest);
  EXPECT_TRUE(inRange(deepest)) << deepest.left << "," << deepest.right;
  DestroyWindow(h);
}

TEST_F(WindowTest, SetWindowPosReportsSizeAndMove) {
  HWND p = CreateWindowExA(0, kClass, "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  HWND c = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 50, 50, p, nullptr, nullptr, nullptr);
  g_log.clear();
  // The outer size 102 by 62 loses one pixel of border on each side, leaving a client area of 100
  // by 60. Its origin is one pixel inside the window's corner: (7, 9) becomes (8, 10).
  MoveWindow(c, 7, 9, 102, 62, TRUE);
  std::vector<Entry> sz, mv;
  for (const Entry& e : g_log) {
    // The parent is logged by the same procedure, so its messages are left out.
    if (e.hwnd != c) continue;
    if (e.msg == WM_SIZE) sz.push_back(e);
    if (e.msg == WM_MOVE) mv.push_back(e);
  }
  ASSERT_EQ(sz.size(), 1u);
  EXPECT_EQ(sz[0].wp, (WPARAM)SIZE_RESTORED);
  EXPECT_EQ(LOWORD(sz[0].lp), 100);  // the 1-pixel border is outside the client area
  EXPECT_EQ(HIWORD(sz[0].lp), 60);
  ASSERT_EQ(mv.size(), 1u);
  EXPECT_EQ(LOWORD(mv[0].lp), 8);  // the client origin in the parent's client coordinates
  EXPECT_EQ(HIWORD(mv[0].lp), 10);
  // Only moving sends no WM_SIZE; a changing handler may veto the move.
  g_log.clear();
  SetWindowPos(c, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(Messages(c, {WM_SIZE}).empty());
  EXPECT_EQ(Messages(c, {WM_MOVE}).size(), 1u);
  // Frame change recomputes the client area.
  g_log.clear();
  // Changing the style sends the two style messages but does not lay out the frame again.
  // SetWindowPos with SWP_FRAMECHANGED does: the client width grows from 100 to 102, which gives a
  // WM_SIZE although the window's own size stays the same.
  SetWindowLongA(c, GWL_STYLE, GetWindowLongA(c, GWL_STYLE) & ~WS_BORDER);
  SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(Messages(c, {WM_STYLECHANGING, WM_STYLECHANGED, WM_NCCALCSIZE, WM_SIZE}),
            (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED, WM_NCCALCSIZE, WM_SIZE}));
  RECT rc;
  GetClientRect(c, &rc);
  EXPECT_EQ(rc.right, 102);
}

// A frame created hidden with the maximised style (a program that shows it later with
// SW_SHOWMAXIMIZED) fills the work area from the start and restores to the rectangle it was
// created with.
TEST_F(WindowTest, HiddenWindowCreatedMaximisedIsShownFillingTheWorkArea) {
  HWND h = CreateWindowExA(0, kClass, "m", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 40, 30, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  const int fx = GetSystemMetrics(SM_CXSIZEFRAME), fy = GetSystemMetrics(SM_CYSIZEFRAME);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // A maximised window reaches past the work area by the width of its sizing frame on each side,
  // so that the frame lies outside it.
  const RECT maximised{work.left - fx, work.top - fy, work.right + fx, work.bottom + fy};
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(h));
  RECT wr;
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.left, maximised.left);
  EXPECT_EQ(wr.top, maximised.top);
  EXPECT_EQ(wr.right, maximised.right);
  EXPECT_EQ(wr.bottom, maximised.bottom);
  // The size given at creation has to be remembered though the window has not been shown with it:
  // 40 + 300 = 340 and 30 + 200 = 230.
  ShowWindow(h, SW_RESTORE);
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.left, 40);
  EXPECT_EQ(wr.top, 30);
  EXPECT_EQ(wr.right, 340);
  EXPECT_EQ(wr.bottom, 230);
  DestroyWindow(h);
}

TEST_F(WindowTest, MaximiseMinimiseRestoreAndPlacement) {
  HWND h = CreateWindowExA(0, kClass, "m", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
  g_log.clear();
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(h));
  // Lists the wParam of each WM_SIZE that h has received since the log was last cleared. Comparing
  // it with a single entry shows that a change of state reports one size and no intermediate ones.
  auto sizes = [&]() {
    std::vector<WPARAM> v;
    for (const Entry& e : g_log)
      if (e.hwnd == h && e.msg == WM_SIZE) v.push_back(e.wp);
    return v;
  };
  EXPECT_EQ(sizes(), (std::vector<WPARAM>{SIZE_MAXIMIZED}));
  RECT wr;
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.left, -GetSystemMetrics(SM_CXSIZEFRAME));
  // The headless screen is 1280 wide, and the sizing frame hangs over on both sides.
  EXPECT_EQ(wr.right - wr.left, 1280 + 2 * GetSystemMetrics(SM_CXSIZEFRAME));
  WINDOWPLACEMENT wp{};
  ASSERT_TRUE(GetWindowPlacement(h, &wp));
  EXPECT_EQ(wp.length, sizeof wp);
  EXPECT_EQ(wp.showCmd, (UINT)SW_SHOWMAXIMIZED);
  // While the window is maximised, its placement still tells the normal rectangle: the right edge
  // is 40 + 300 = 340.
  EXPECT_EQ(wp.rcNormalPosition.left, 40);
  EXPECT_EQ(wp.rcNormalPosition.right, 340);
  g_log.clear();
  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(h));
  EXPECT_EQ(sizes(), (std::vector<WPARAM>{SIZE_MINIMIZED}));
  EXPECT_NE(GetActiveWindow(), h);
  g_log.clear();
  // Two restores are needed: the first leads from minimised back to maximised, the second from
  // there to the normal rectangle.
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsIconic(h));
  EXPECT_TRUE(IsZoomed(h)) << "a window minimised from maximised restores to maximised";
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(h));
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.left, 40);
  EXPECT_EQ(wr.bottom, 230);
  // Placement round trip, and a wrong length is refused.
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = {5, 6, 205, 106};
  ASSERT_TRUE(SetWindowPlacement(h, &wp));
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.left, 5);
  EXPECT_EQ(wr.right, 205);
  wp.length = 12;
  EXPECT_FALSE(SetWindowPlacement(h, &wp));
  // Coordinates of any size are brought within the window system's reach: the rectangle keeps
  // its order and its sizes fit an int.
  wp.length = sizeof wp;
  // The first rectangle is 4000000000 wide, more than an int holds, so subtracting its edges as
  // they stand would overflow. The third has its left beyond its right and must come out in order.
  for (const RECT& huge : {RECT{-2000000000, -2000000000, 2000000000, 2000000000}, RECT{INT_MIN, 10, INT_MAX, 50},
                           RECT{2000000000, INT_MIN, -2000000000, INT_MAX}}) {
    wp.rcNormalPosition = huge;
    ASSERT_TRUE(SetWindowPlacement(h, &wp));
    GetWindowRect(h, &wr);
    EXPECT_LE(wr.left, wr.right);
    EXPECT_LT(wr.right - wr.left, 0x10000);
    EXPECT_LT(wr.bottom - wr.top, 0x10000);
    EXPECT_LE(wr.top, wr.bottom);
  }
}

TEST_F(WindowTest, WindowLongsSubclassingAndExtraBytes) {
  HWND h = CreateWindowExA(0, kClass, "l", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Static, because a lambda can turn into a WNDPROC only without captures, and it has to reach
  // both. The counter is set back by hand, as its initialiser runs once per process.
  static WNDPROC old = nullptr;
  static int seen = 0;
  seen = 0;
  // SetWindowLongPtrA returns the procedure it replaces. The new one handles a single message and
  // hands the rest to the old one through CallWindowProcA, which is how a subclass keeps the
  // window working.
  old = (WNDPROC)SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)(WNDPROC)[](HWND w, UINT m, WPARAM a, LPARAM b) -> LRESULT {
    if (m == WM_USER + 5) {
      seen++;
      return 42;
    }
    return CallWindowProcA(old, w, m, a, b);
  });
  EXPECT_EQ(old, RecProc);
  EXPECT_EQ(SendMessageA(h, WM_USER + 5, 0, 0), 42);
  EXPECT_EQ(seen, 1);
  g_log.clear();
  SendMessageA(h, WM_USER + 6, 0, 0);
  EXPECT_EQ(Messages(h, {WM_USER + 6}).size(), 1u) << "other messages reach the original procedure";
  // The setter answers with the previous value, 0 for data not yet written.
  EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 1234);
  // Four bytes from offset 12 end exactly at the class's 16 extra bytes. From 13 they would run
  // one byte past the end, and 16 already lies outside.
  EXPECT_EQ(SetWindowLongA(h, 12, 0x11223344), 0);
  EXPECT_EQ(GetWindowLongA(h, 12), 0x11223344);
  // 0 is also a possible value of the data, so the last error tells failure apart; it is cleared
  // first so that an older error cannot pass for a new one.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongA(h, 13), 0) << "reading past the extra bytes fails";
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(SetWindowLongA(h, 16, 5), 0);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_ID), 0);
  // Visibility cannot be changed through the style.
  SetWindowLongA(h, GWL_STYLE, WS_POPUP | WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(h));
}

TEST_F(WindowTest, TextIsCutWithoutSplittingDoubleByteCharacters) {
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetWindowTextA(h, "a中文");
  // One byte for the letter and two for each Chinese character: 1 + 2 + 2 = 5.
  EXPECT_EQ(GetWindowTextLengthA(h), 5);
  char buf[8];
  // The size includes the terminating zero. Size 3 leaves two bytes, the letter and half of the
  // next character, so the half is dropped and "a" remains; size 4 leaves three and the character
  // fits.
  struct Case {
    int size;
    const char* want;
  } cases[] = {{1, ""}, {2, "a"}, {3, "a"}, {4, "a中"}, {5, "a中"}, {6, "a中文"}};
  for (const Case& c : cases) {
    // Filled with something other than zero, so that a missing terminator would show in the
    // comparison.
    memset(buf, 'x', sizeof buf);
    GetWindowTextA(h, buf, c.size);
    EXPECT_STREQ(buf, c.want) << "buffer " << c.size;
  }
}

TEST_F(WindowTest, PropertiesAreCaseInsensitiveAndRemovable) {
  HWND h = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(SetPropA(h, "Anchor", (HANDLE)5));
  EXPECT_EQ(GetPropA(h, "ANCHOR"), (HANDLE)5);
  EXPECT_EQ(RemovePropA(h, "anchor"), (HANDLE)5);
  EXPECT_EQ(GetPropA(h, "Anchor"), nullptr);
  // A name may also be a small number packed into the pointer; such a name must not be read as a
  // string.
  EXPECT_TRUE(SetPropA(h, MAKEINTRESOURCE(7), (HANDLE)9));
  EXPECT_EQ(GetPropA(h, MAKEINTRESOURCE(7)), (HANDLE)9);
}

TEST_F(WindowTest, ClassesRegisterOnceAndKeepTheirData) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW;
  wc.lpfnWndProc = DefWindowProcA;
  wc.cbClsExtra = 8;
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "WinTestClass2";
  ATOM a = RegisterClassExA(&wc);
  ASSERT_NE(a, 0);
  EXPECT_EQ(RegisterClassExA(&wc), 0) << "a second registration fails";
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  // Found by a name in other case than the registered one, and below by the atom that the
  // registration returned.
  ASSERT_TRUE(GetClassInfoExA(nullptr, "wintestclass2", &ex));
  EXPECT_EQ(ex.style, (UINT)(CS_DBLCLKS | CS_HREDRAW));
  EXPECT_EQ(ex.hCursor, wc.hCursor);
  ASSERT_TRUE(GetClassInfoExA(nullptr, MAKEINTRESOURCE(a), &ex));
  HWND h = CreateWindowExA(0, MAKEINTRESOURCE(a), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  char name[32];
  // The window was created by atom, yet the name comes back as registered, capitals included; 13
  // is its length without the terminating zero.
  EXPECT_EQ(GetClassNameA(h, name, sizeof name), 13);
  EXPECT_STREQ(name, "WinTestClass2");
  EXPECT_EQ(GetClassLongPtrA(h, GCLP_HBRBACKGROUND), (ULONG_PTR)(COLOR_BTNFACE + 1));
  // Index 0 is the first of the 8 class extra bytes, just enough for one pointer-sized value. It
  // starts at 0, which the setter returns as the previous value.
  EXPECT_EQ(SetClassLongPtrA(h, 0, 99), 0u);
  EXPECT_EQ(GetClassLongPtrA(h, 0), 99u);
  EXPECT_FALSE(UnregisterClassA("WinTestClass2", nullptr)) << "windows of the class still live";
  // The window has to go first: a class can be unregistered only once no window uses it.
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassA("WinTestClass2", nullptr));
  // The class name is free again by now, so the refusal can come only from the wrong cbSize and
  // not from a second registration.
  WNDCLASSEXA bad = wc;
  bad.cbSize = 12;
  EXPECT_EQ(RegisterClassExA(&bad), 0);
}

// Answers WM_USER with 1, where RecProc passes it on and gives 0; one message thus tells which of
// the two classes a window was made from.
LRESULT CALLBACK SystemButtonProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return 1;
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(WindowTest, PredefinedClassesComeFromRegistrarsAndCanBeShadowed) {
  // A class registered inside a registrar counts as predefined, so the program can neither remove
  // it nor be kept from registering the same name itself.
  AfxAddSystemClassRegistrar([] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SystemButtonProc;
    wc.lpszClassName = "WinTestButton";
    RegisterClassA(&wc);
  });
  HWND b = CreateWindowExA(0, "WinTestButton", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(b);
  EXPECT_EQ(SendMessageA(b, WM_USER, 0, 0), 1);
  DestroyWindow(b);
  EXPECT_FALSE(UnregisterClassA("WinTestButton", nullptr)) << "predefined classes stay";
  // The program's own class of the same name is used instead, until it goes.
  WNDCLASSA mine{};
  mine.lpfnWndProc = RecProc;
  mine.lpszClassName = "WinTestButton";
  ASSERT_NE(RegisterClassA(&mine), 0);
  b = CreateWindowExA(0, "WinTestButton", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessageA(b, WM_USER, 0, 0), 0);
  DestroyWindow(b);
  // Removes the program's class and uncovers the predefined one. The window made from it is
  // destroyed beforehand, as a class in use would refuse to go.
  EXPECT_TRUE(UnregisterClassA("WinTestButton", nullptr));
  b = CreateWindowExA(0, "WinTestButton", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessageA(b, WM_USER, 0, 0), 1);
}

TEST_F(WindowTest, DeferredPositionsApplyTogether) {
  HWND p = CreateWindowExA(0, kClass, "p", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  HWND a = CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 10, 10, p, nullptr, nullptr, nullptr);
  HWND b = CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 10, 10, p, nullptr, nullptr, nullptr);
  HDWP d = BeginDeferWindowPos(2);
  // Each call returns the handle to use for the next one, and null after a failure, so the result
  // is stored every time and one check after the last call is enough.
  d = DeferWindowPos(d, a, nullptr, 5, 5, 20, 20, SWP_NOZORDER);
  d = DeferWindowPos(d, b, nullptr, 50, 50, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  // The first entry for b only moves it and this one only sizes it. Merged, they give left 50 and
  // width 30; if the later entry replaced the earlier one, b would stay at 0.
  d = DeferWindowPos(d, b, nullptr, 0, 0, 30, 30, SWP_NOZORDER | SWP_NOMOVE);
  ASSERT_TRUE(d);
  ASSERT_TRUE(EndDeferWindowPos(d));
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.right - r.left, 20);
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.right - r.left, 30) << "two entries of one window merge";
  HDWP bad = BeginDeferWindowPos(1);
  EXPECT_EQ(DeferWindowPos(bad, (HWND)0x1234, nullptr, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(WindowTest, MenusHoldItemsStatesAndSubmenus) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 100, "打开(&O)");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING | MF_GRAYED, 101, "保存(&S)");
  // With MF_POPUP the id parameter carries the submenu's handle. From here on `file` belongs to
  // `bar` and is destroyed with it.
  AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "文件(&F)");
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 100u);
  // An item that opens a submenu has no command id and reports -1 as an unsigned value.
  EXPECT_EQ(GetMenuItemID(bar, 0), (UINT)-1);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  char s[32];
  EXPECT_GT(GetMenuStringA(bar, 101, s, sizeof s, MF_BYCOMMAND), 0) << "commands are found in submenus";
  EXPECT_STREQ(s, "保存(&S)");
  // The return value is the state before the change, and a greyed item reports MF_DISABLED too.
  // The call goes to `bar` although the item sits in `file`, so the search by command covers
  // submenus here as well.
  EXPECT_EQ(EnableMenuItem(bar, 101, MF_ENABLED), (UINT)(MF_GRAYED | MF_DISABLED));
  EXPECT_EQ(GetMenuState(file, 101, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // Also returns the previous state, here unchecked. Position 0 and command 100 are the same item,
  // as the next check shows.
  EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_CHECKED), 0u);
  EXPECT_TRUE(GetMenuState(file, 100, MF_BYCOMMAND) & MF_CHECKED);
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_STRING | MIIM_ID;
  // The caller supplies the buffer and its size in cch; the text is written into s.
  mi.dwTypeData = s;
  mi.cch = sizeof s;
  ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &mi));
  EXPECT_EQ(mi.wID, 100u);
  EXPECT_STREQ(s, "打开(&O)");
  // Position 1 is the separator, which has no command id of its own to delete it by; 3 items
  // become 2.
  EXPECT_TRUE(DeleteMenu(file, 1, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(file), 2);
  EXPECT_FALSE(DeleteMenu(file, 999, MF_BYCOMMAND));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file)) << "destroying a menu destroys its submenus";
}

TEST_F(WindowTest, SystemMenuHasTheDefaultItems) {
  HWND h = CreateWindowExA(0, kClass, "s", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HMENU m = GetSystemMenu(h, FALSE);
  ASSERT_TRUE(m);
  struct Item {
    UINT id;
    const char* text;
  } items[] = {{SC_RESTORE, "还原(&R)"}, {SC_MOVE, "移动(&M)"},     {SC_SIZE, "大小(&S)"},
               {SC_MINIMIZE, "最小化(&N)"}, {SC_MAXIMIZE, "最大化(&X)"}, {SC_CLOSE, "关闭(&C)\tAlt+F4"}};
  for (const Item& it : items) {
    // Starts out empty, so an item missing from the menu shows up as a mismatch and not as text
    // left from the item before.
    char s[64] = "";
    GetMenuStringA(m, it.id, s, sizeof s, MF_BYCOMMAND);
    EXPECT_STREQ(s, it.text);
  }
  EXPECT_TRUE(GetMenuState(m, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED) << "a normal window cannot be restored";
  EXPECT_FALSE(GetMenuState(m, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
  // Asking again gives the same menu, so changes made to it by a program would last.
  EXPECT_EQ(GetSystemMenu(h, FALSE), m);
}

TEST_F(WindowTest, MonitorsAndAppBar) {
  HMONITOR m = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
  ASSERT_TRUE(m);
  // The point lies left of the only screen: one flag answers with no monitor, the other with the
  // nearest.
  EXPECT_EQ(MonitorFromPoint(POINT{-5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(POINT{-5000, 10}, MONITOR_DEFAULTTONEAREST), m);
  MONITORINFO mi{};
  EXPECT_FALSE(GetMonitorInfoA(m, &mi)) << "cbSize must be set";
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(GetMonitorInfoA(m, &mi));
  EXPECT_EQ(mi.rcMonitor.right, 1280);
  EXPECT_EQ(mi.rcMonitor.bottom, 1024);
  EXPECT_EQ(mi.rcWork.bottom, 1024);
  EXPECT_EQ(mi.dwFlags, (DWORD)MONITORINFOF_PRIMARY);
  MONITORINFOEXA mx{};
  // The size tells the call which structure it was given; with the larger one it also fills in the
  // device name.
  mx.cbSize = sizeof mx;
  ASSERT_TRUE(GetMonitorInfoA(m, &mx));
  EXPECT_STRNE(mx.szDevice, "");
  APPBARDATA ab{};
  ab.cbSize = sizeof ab;
  // With no taskbar on the headless screen these queries answer 0, which agrees with the work area
  // reaching down to the full 1024 above.
  EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &ab), 0u);
  EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &ab), 0u);
  EXPECT_EQ(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &ab), 0u);
  RECT d;
  GetWindowRect(GetDesktopWindow(), &d);
  EXPECT_EQ(d.right, 1280);
}

}  // namespace

}  // namespace window_test
