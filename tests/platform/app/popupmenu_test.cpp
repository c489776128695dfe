// Popup menus and menu bars: choosing by click, arrows, Enter and mnemonics, dismissing,
// the notifications of the owner (WM_INITMENUPOPUP before showing, WM_MENUSELECT, loop
// messages), submenus opening after the hover delay, placement within the work area, owner-
// drawn items, the menu bar (mouse and Alt+letter) and the system menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/stateguard.h"

namespace popupmenu_test {

namespace {

// One message as the window procedure received it. For WM_MEASUREITEM and WM_DRAWITEM lp points to
// a structure that is valid only during the message, so tests must not follow it later.
struct Logged {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// Shared by every window of the test class, so entries of the owner, a second window and the menu
// bar frame end up in one list in order of arrival.
std::vector<Logged> g_log;
std::function<void(HMENU)> g_onInitPopup;
std::function<void(LPMEASUREITEMSTRUCT)> g_onMeasure;
std::function<void(LPDRAWITEMSTRUCT)> g_onDraw;
bool g_shownAtInit = false;  // whether a popup level was already on screen at WM_INITMENUPOPUP
// What a test hooks into the owner window is gone after it.
testsupport::StateRegistration g_ownerHooks([] {
  // The hooks capture locals of a test by reference, so one that stayed behind would refer to
  // variables that no longer exist.
  testsupport::StateGuard::Track("popup menu test hooks", g_onInitPopup);
  testsupport::StateGuard::Track("popup menu test measure hook", g_onMeasure);
  testsupport::StateGuard::Track("popup menu test draw hook", g_onDraw);
});

// No id is zero, because TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing was chosen.
constexpr UINT kOpen = 101, kSave = 102, kExit = 103, kAlpha = 201, kBeta = 202;

// Walks the top-level windows and looks for a visible one of class #32768, the system's class for
// menu windows. It sees any popup level, not a particular menu.
bool AnyPopupVisible() {
  bool found = false;
  EnumWindows(
      [](HWND h, LPARAM lp) {
        char cls[32] = {};
        GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls) == "#32768" && IsWindowVisible(h)) *(bool*)lp = true;
        return TRUE;
      },
      (LPARAM)&found);
  return found;
}

// Logs each message before acting on it, so the record exists whatever a hook does. Cases that
// break go on to DefWindowProcA, while those that return replace the default handling.
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_INITMENU:
    case WM_MENUSELECT:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_UNINITMENUPOPUP:
    case WM_COMMAND:
    case WM_MENUCHAR:
    case WM_ENTERIDLE:
      g_log.push_back({m, wp, lp});
      break;
    case WM_SYSCOMMAND:
      g_log.push_back({m, wp, lp});
      // The low four bits of wParam are used by the system, so they are masked off before
      // comparing.
      if ((wp & 0xFFF0) == SC_CLOSE) return 0;  // recorded, the window stays
      break;
    case WM_INITMENUPOPUP:
      g_log.push_back({m, wp, lp});
      // Taken before the hook runs and overwritten by each popup. For a submenu its parent is
      // already visible, so the value tells something about first-level popups only.
      g_shownAtInit = AnyPopupVisible();
      if (g_onInitPopup) g_onInitPopup((HMENU)wp);
      return 0;
    case WM_MEASUREITEM:
      g_log.push_back({m, wp, lp});
      if (g_onMeasure) g_onMeasure((LPMEASUREITEMSTRUCT)lp);
      return TRUE;
    case WM_DRAWITEM:
      g_log.push_back({m, wp, lp});
      if (g_onDraw) g_onDraw((LPDRAWITEMSTRUCT)lp);
      return TRUE;
  }
  return DefWindowProcA(h, m, wp, lp);
}

POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class PopupMenuTest : public ::testing::Test {
 protected:
  // Builds the same surroundings for each test: a clean log, no hooks, an active owner window and
  // a menu with one submenu. The log is cleared a second time at the end to drop the messages from
  // creating the window.
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "MenuTestOwner";
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    g_log.clear();
    g_onInitPopup = nullptr;
    g_onMeasure = nullptr;
    g_onDraw = nullptr;
    // Parks the pointer away from the owner, which spans 100 to 600 across and 100 to 500 down, so
    // that no item is hovered by accident.
    HeadlessMouseMove(1270, 1010);
    owner = CreateWindowExA(0, "MenuTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 400, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    SetActiveWindow(owner);
    SetFocus(owner);
    // The positions used throughout the tests are 0 Open, 1 Save, 2 separator, 3 Submenu and 4
    // Exit.
    menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kOpen, "&Open\tCtrl+O");
    AppendMenuA(menu, MF_STRING, kSave, "&Save");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, kAlpha, "&Alpha");
    AppendMenuA(sub, MF_STRING | MF_CHECKED, kBeta, "&Beta");
    // From here the menu owns sub, and destroying menu destroys it too.
    AppendMenuA(menu, MF_POPUP, (UINT_PTR)sub, "Sub&menu");
    AppendMenuA(menu, MF_STRING, kExit, "E&xit");
    HeadlessRunUntilIdle();
    g_log.clear();
  }
  void TearDown() override {
    if (IsMenu(menu)) DestroyMenu(menu);
    // Some tests destroy the owner themselves, hence the check.
    if (IsWindow(owner)) DestroyWindow(owner);
    HeadlessAdvanceClock(1000);
  }
  // Screen centre of an item of a shown menu.
  POINT ItemPoint(HMENU m, int index) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(owner, m, (UINT)index, &r));
    return Center(r);
  }
  // Keeps the order and the repeats of the log. The order of kinds has no influence, so the result
  // can be compared with an expected sequence.
  std::vector<UINT> Msgs(std::vector<UINT> kinds) {
    std::vector<UINT> v;
    for (const Logged& e : g_log)
      if (std::find(kinds.begin(), kinds.end(), e.msg) != kinds.end()) v.push_back(e.msg);
    return v;
  }
  std::vector<Logged> Of(UINT kind) {
    std::vector<Logged> v;
    for (const Logged& e : g_log)
      if (e.msg == kind) v.push_back(e);
    return v;
  }
  HWND owner = nullptr;
  HMENU menu = nullptr, sub = nullptr;
};

TEST_F(PopupMenuTest, ClickChoosesAndReturnsTheCommand) {
  // Queued first because TrackPopupMenu blocks. The callback runs once, when the menu loop has no
  // more messages to handle.
  HeadlessOnIdle([&](int) {
    POINT p = ItemPoint(menu, 1);
    HeadlessClick(p.x, p.y);
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), (BOOL)kSave);
  // A WM_COMMAND would be posted and not sent, so the queue is emptied before the log is checked
  // for one.
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Of(WM_COMMAND).empty()) << "TPM_RETURNCMD sends no command";
  EXPECT_FALSE(AnyPopupVisible());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PopupMenuTest, ClickPostsWmCommandWithoutReturnCmd) {
  HeadlessOnIdle([&](int) {
    POINT p = ItemPoint(menu, 4);
    HeadlessClick(p.x, p.y);
  });
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 150, 150, 0, owner, nullptr));
  // The command is still in the queue when TrackPopupMenu returns; this delivers it.
  HeadlessRunUntilIdle();
  std::vector<Logged> cmds = Of(WM_COMMAND);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(LOWORD(cmds[0].wp), kExit);
  // A zero high word says that the command came from a menu; an accelerator would put 1 there.
  EXPECT_EQ(HIWORD(cmds[0].wp), 0);
  // The loop's notifications, in order.
  std::vector<UINT> seq = Msgs({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
  // The command comes last, after the loop has ended, so its handler can open windows without a
  // menu in the way.
  std::vector<UINT> want = {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND};
  EXPECT_EQ(seq, want);
  // TRUE stands for a loop started by TrackPopupMenu; a menu bar sends FALSE, which the menu bar
  // test checks.
  EXPECT_EQ(Of(WM_ENTERMENULOOP)[0].wp, (WPARAM)TRUE);
  std::vector<Logged> idle = Of(WM_ENTERIDLE);
  ASSERT_FALSE(idle.empty()) << "the owner hears when the menu waits";
  EXPECT_EQ(idle[0].wp, (WPARAM)MSGF_MENU);
  // The last WM_MENUSELECT closes the menu (flags 0xFFFF, no menu).
  std::vector<Logged> sel = Of(WM_MENUSELECT);
  ASSERT_GE(sel.size(), 2u);
  // The entry before the closing one is the last real selection: Exit, picked with the mouse.
  EXPECT_EQ(LOWORD(sel[sel.size() - 2].wp), kExit);
  EXPECT_TRUE(HIWORD(sel[sel.size() - 2].wp) & MF_MOUSESELECT);
  EXPECT_EQ(HIWORD(sel.back().wp), 0xFFFF);
  EXPECT_EQ(sel.back().lp, 0);
}

TEST_F(PopupMenuTest, KeyboardArrowsEnterAndMnemonics) {
  // Nothing is selected at first, so the first Down lands on Open and the first Up on Exit. Four
  // times Down gives Open, Save, Submenu, Exit, passing over the separator. After Left or Escape
  // closes the submenu, its item stays selected, so one Down reaches Exit.
  struct Case {
    const char* name;
    std::vector<UINT> keys;
    UINT want;
  } cases[] = {
      {"down down enter", {VK_DOWN, VK_DOWN, VK_RETURN}, kSave},
      {"up wraps to the last item", {VK_UP, VK_RETURN}, kExit},
      {"separator is skipped", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kExit},
      {"mnemonic chooses", {'X'}, kExit},
      {"mnemonic of the submenu opens it, then its own", {'M', 'B'}, kBeta},
      {"right opens the submenu, enter chooses its first", {VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, kAlpha},
      {"left closes the submenu again", {VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, kExit},
      {"escape closes one level", {'M', VK_ESCAPE, VK_DOWN, VK_RETURN}, kExit},
      {"escape at the top dismisses", {VK_DOWN, VK_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessOnIdle([&](int) {
      // Letter keys use their capital as the key code, so 'X' here means the key and not a shifted
      // character.
      for (UINT k : c.keys) HeadlessKeyPress(k);
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), (BOOL)c.want);
    // Nothing left over means that the menu loop really ran the callback with the keys.
    EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
    EXPECT_FALSE(AnyPopupVisible());
  }
}

TEST_F(PopupMenuTest, UnknownMnemonicAsksTheOwnerWithMenuChar) {
  // Two separate callbacks: the second runs only at the next idle moment, when Q has been dealt
  // with and the menu is still open.
  HeadlessOnIdle([&](int) { HeadlessKeyPress('Q'); });
  HeadlessOnIdle([&](int) { HeadlessKeyPress(VK_ESCAPE); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
  std::vector<Logged> mc = Of(WM_MENUCHAR);
  ASSERT_EQ(mc.size(), 1u);
  // The owner gets the translated character, and without Shift the key Q gives a small q.
  EXPECT_EQ(LOWORD(mc[0].wp), 'q');
  EXPECT_EQ((HMENU)mc[0].lp, menu);
}

TEST_F(PopupMenuTest, EscapeAndOutsideClickDismissWithoutCommand) {
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"escape", [] { HeadlessKeyPress(VK_ESCAPE); }},
      {"click outside", [] { HeadlessClick(700, 700); }},
      {"right click outside", [] { HeadlessClick(20, 900, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts its own WM_EXITMENULOOP, so entries of the case before must be gone.
    g_log.clear();
    HeadlessOnIdle([&](int) { c.act(); });
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 150, 150, 0, owner, nullptr));
    HeadlessRunUntilIdle();
    EXPECT_TRUE(Of(WM_COMMAND).empty());
    EXPECT_EQ(Msgs({WM_EXITMENULOOP}).size(), 1u);
    EXPECT_FALSE(AnyPopupVisible());
  }
}

TEST_F(PopupMenuTest, InitMenuPopupComesBeforeShowingAndCanDisableItems) {
  // The hook also runs for submenus, so it compares the handle before changing anything.
  g_onInitPopup = [&](HMENU m) {
    if (m == menu) EnableMenuItem(m, kSave, MF_BYCOMMAND | MF_GRAYED);
  };
  // Neither the click nor the mnemonic may end the loop, since each of the three callbacks needs a
  // further idle moment. Only the last one, with Escape, closes the menu.
  HeadlessOnIdle([&](int) {
    POINT p = ItemPoint(menu, 1);
    HeadlessClick(p.x, p.y);  // disabled: nothing happens
  });
  HeadlessOnIdle([&](int) {
    HeadlessKeyPress('S');  // its mnemonic does not choose it either
  });
  HeadlessOnIdle([&](int) { HeadlessKeyPress(VK_ESCAPE); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
  EXPECT_FALSE(g_shownAtInit);
  std::vector<Logged> init = Of(WM_INITMENUPOPUP);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ((HMENU)init[0].wp, menu);
  EXPECT_EQ(HIWORD(init[0].lp), 0) << "not the system menu";
  // If the click or the S had closed the menu, callbacks would still be waiting here.
  EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
}

TEST_F(PopupMenuTest, NoNotifySendsNoNotifications) {
  // This hook would grey out Save. That the click below still returns kSave shows that the hook
  // did not run.
  g_onInitPopup = [&](HMENU m) { EnableMenuItem(m, kSave, MF_BYCOMMAND | MF_GRAYED); };
  HeadlessOnIdle([&](int) {
    POINT p = ItemPoint(menu, 1);
    HeadlessClick(p.x, p.y);
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 150, 150, 0, owner, nullptr), (BOOL)kSave);
  EXPECT_TRUE(Msgs({WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERMENULOOP, WM_EXITMENULOOP}).empty());
}

TEST_F(PopupMenuTest, SubmenuOpensOnHoverAfterTheDelay) {
  UINT delay = 0;
  SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
  ASSERT_GT(delay, 0u);
  // Both start with the value that fails the test, so a callback that is skipped cannot pass
  // unnoticed.
  bool openEarly = true, openLate = false;
  HeadlessOnIdle([&](int) {
    POINT p = ItemPoint(menu, 3);
    HeadlessMouseMove(p.x, p.y);
  });
  HeadlessOnIdle([&](int) {
    RECT r;
    // The call fails as long as the submenu has no window, which makes it the test for whether a
    // level is open.
    openEarly = GetMenuItemRect(owner, sub, 0, &r);
    HeadlessAdvanceClock(delay / 2);
  });
  HeadlessOnIdle([&](int) {
    RECT r;
    openEarly = openEarly || GetMenuItemRect(owner, sub, 0, &r);
    // The two steps together pass the delay even when halving rounds down: for 401 they give 200 +
    // 210 = 410.
    HeadlessAdvanceClock(delay / 2 + 10);
  });
  HeadlessOnIdle([&](int) {
    RECT r;
    openLate = GetMenuItemRect(owner, sub, 0, &r);
    // Closes both possible levels, so that a missing submenu leads to a failed check and not to a
    // loop that waits for ever.
    if (!openLate) {
      HeadlessKeyPress(VK_ESCAPE);
      HeadlessKeyPress(VK_ESCAPE);
      return;
    }
    POINT p = ItemPoint(sub, 1);
    HeadlessMouseMove(p.x, p.y);
    HeadlessClick(p.x, p.y);
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), (BOOL)kBeta);
  EXPECT_FALSE(openEarly);
  EXPECT_TRUE(openLate);
  std::vector<Logged> init = Of(WM_INITMENUPOPUP);
  ASSERT_EQ(init.size(), 2u);
  // The first entry belongs to the menu itself, the second to the submenu.
  EXPECT_EQ((HMENU)init[1].wp, sub);
  EXPECT_EQ(LOWORD(init[1].lp), 3) << "position of the submenu's item";
  EXPECT_EQ(Of(WM_UNINITMENUPOPUP).size(), 2u);
}

TEST_F(PopupMenuTest, SubmenuSitsBesideItsItemAndHoverElsewhereClosesIt) {
  RECT itemRc{}, subRc{}, popupRc{};
  bool closed = false;
  HeadlessOnIdle([&](int) {
    GetMenuItemRect(owner, menu, 3, &itemRc);
    POINT p = Center(itemRc);
    HeadlessClick(p.x, p.y);  // a click opens it at once
  });
  HeadlessOnIdle([&](int) {
    EXPECT_TRUE(GetMenuItemRect(owner, sub, 0, &subRc));
    // Hovering another item starts the delay for closing; the submenu does not vanish at once.
    POINT p = ItemPoint(menu, 0);
    HeadlessMouseMove(p.x, p.y);
  });
  HeadlessOnIdle([&](int) {
    RECT r;
    EXPECT_TRUE(GetMenuItemRect(owner, sub, 0, &r)) << "still open until the delay has passed";
    // Advances the test clock well past the hover delay instead of waiting.
    HeadlessAdvanceClock(1000);
  });
  HeadlessOnIdle([&](int) {
    RECT r;
    closed = !GetMenuItemRect(owner, sub, 0, &r);
    HeadlessKeyPress(VK_ESCAPE);
  });
  TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr);
  // The submenu may overlap its item by a few pixels, but it has to start near the item's right
  // edge.
  EXPECT_GT(subRc.left, itemRc.right - 10);
  EXPECT_LE(std::abs(subRc.top - itemRc.top), 2);
  EXPECT_TRUE(closed);
  (void)popupRc;
}

TEST_F(PopupMenuTest, PlacementFollowsAlignmentAndStaysOnTheWorkArea) {
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Each case gives the alignment flags, the point handed to TrackPopupMenu and a check of the
  // edge that must touch this point. The work area limits are checked for all cases after that.
  struct Case {
    const char* name;
    UINT flags;
    POINT at;
    std::function<void(const RECT& popup, POINT at)> check;
  } cases[] = {
      {"left top at the point", TPM_LEFTALIGN, {200, 200},
       [](const RECT& r, POINT at) {
         EXPECT_EQ(r.left, at.x);
         EXPECT_EQ(r.top, at.y);
       }},
      {"right aligned", TPM_RIGHTALIGN, {600, 200}, [](const RECT& r, POINT at) { EXPECT_EQ(r.right, at.x); }},
      {"centred", TPM_CENTERALIGN, {600, 200},
       [](const RECT& r, POINT at) { EXPECT_LE(std::abs((r.left + r.right) / 2 - at.x), 1); }},
      {"bottom aligned", TPM_BOTTOMALIGN, {600, 600}, [](const RECT& r, POINT at) { EXPECT_EQ(r.bottom, at.y); }},
      {"flips left and up at the far corner", 0, {work.right - 5, work.bottom - 5},
       [](const RECT& r, POINT at) {
         EXPECT_EQ(r.right, at.x);
         EXPECT_EQ(r.bottom, at.y);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT popup{};
    HeadlessOnIdle([&](int) {
      // There is no handle of the popup window to ask, so its outline is rebuilt from the first
      // and the last item. A first item at 203, 203 means a popup at 200, 200.
      RECT first{}, last{};
      GetMenuItemRect(owner, menu, 0, &first);
      GetMenuItemRect(owner, menu, 4, &last);
      // The frame is 3 pixels around the items.
      popup = RECT{first.left - 3, first.top - 3, last.right + 3, last.bottom + 3};
      HeadlessKeyPress(VK_ESCAPE);
    });
    TrackPopupMenu(menu, c.flags | TPM_RETURNCMD, c.at.x, c.at.y, 0, owner, nullptr);
    c.check(popup, c.at);
    EXPECT_GE(popup.left, work.left);
    EXPECT_GE(popup.top, work.top);
    EXPECT_LE(popup.right, work.right);
    EXPECT_LE(popup.bottom, work.bottom);
  }
}

TEST_F(PopupMenuTest, ExcludeRectangleIsAvoided) {
  // The point 200, 200 lies inside this rectangle, so the popup cannot simply open there. The
  // first member is the structure's own size, which the call needs.
  TPMPARAMS tpm{sizeof(TPMPARAMS), RECT{190, 190, 260, 230}};
  RECT first{};
  HeadlessOnIdle([&](int) {
    GetMenuItemRect(owner, menu, 0, &first);
    HeadlessKeyPress(VK_ESCAPE);
  });
  TrackPopupMenuEx(menu, TPM_VERTICAL | TPM_RETURNCMD, 200, 200, owner, &tpm);
  // The 3 is the frame above the first item, so the item itself must start at 233 or lower.
  EXPECT_GE(first.top - 3, 230) << "placed below the excluded rectangle";
}

TEST_F(PopupMenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
  HMENU od = CreatePopupMenu();
  // The last argument is the item's data, not text, and comes back in itemData.
  AppendMenuA(od, MF_OWNERDRAW, 301, (LPCSTR)(ULONG_PTR)0x1234);
  AppendMenuA(od, MF_STRING, 302, "Plain");
  g_onMeasure = [](LPMEASUREITEMSTRUCT mis) {
    mis->itemWidth = 120;
    mis->itemHeight = 30;
  };
  std::vector<DRAWITEMSTRUCT> draws;
  // Copies the structure, because the pointer is only good while the message is handled.
  g_onDraw = [&](LPDRAWITEMSTRUCT dis) { draws.push_back(*dis); };
  RECT itemRc{};
  // Moving and clicking happen in two idle moments, so the item can be painted in its selected
  // state before the click closes the menu.
  HeadlessOnIdle([&](int) {
    GetMenuItemRect(owner, od, 0, &itemRc);
    POINT p = Center(itemRc);
    HeadlessMouseMove(p.x, p.y);
  });
  HeadlessOnIdle([&](int) {
    POINT p = Center(itemRc);
    HeadlessClick(p.x, p.y);
  });
  EXPECT_EQ(TrackPopupMenu(od, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 301);
  std::vector<Logged> meas = Of(WM_MEASUREITEM);
  ASSERT_FALSE(meas.empty());
  EXPECT_EQ(itemRc.bottom - itemRc.top, 30);
  // Only a lower limit: the popup is as wide as its widest item needs, and extra space may be
  // added. The height of an item is its own, so that one is exact.
  EXPECT_GE(itemRc.right - itemRc.left, 120);
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0].CtlType, (UINT)ODT_MENU);
  EXPECT_EQ(draws[0].itemID, 301u);
  EXPECT_EQ(draws[0].itemData, (ULONG_PTR)0x1234);
  EXPECT_EQ((HMENU)draws[0].hwndItem, od);
  bool sawSelected = std::any_of(draws.begin(), draws.end(), [](const DRAWITEMSTRUCT& d) { return (d.itemState & ODS_SELECTED) != 0; });
  EXPECT_TRUE(sawSelected);
  // This menu is not part of the fixture, so TearDown does not know it.
  DestroyMenu(od);
}

TEST_F(PopupMenuTest, InvalidArgumentsAndNestingFail) {
  EXPECT_FALSE(TrackPopupMenu((HMENU)0x1234, 0, 10, 10, 0, owner, nullptr));
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 10, 10, 0, (HWND)0x1234, nullptr));
  // Starts at -1 so that a call that never happened differs from one that returned FALSE.
  BOOL nested = -1, recursed = -1;
  HMENU other = CreatePopupMenu();
  AppendMenuA(other, MF_STRING, 900, "&x");
  HeadlessOnIdle([&](int) {
    // Fails at once, because a menu loop is already running and TPM_RECURSE is not given.
    nested = TrackPopupMenu(other, TPM_RETURNCMD, 400, 400, 0, owner, nullptr);
    HeadlessOnIdle([&](int) { HeadlessKeyPress(VK_RETURN); });  // no item selected: Enter does nothing
    // The inner loop uses up this callback and the one before it. X is the mnemonic of item 900,
    // so the inner call returns 900.
    HeadlessOnIdle([&](int) { HeadlessKeyPress('X'); });
    recursed = TrackPopupMenu(other, TPM_RETURNCMD | TPM_RECURSE, 400, 400, 0, owner, nullptr);
    // Queued after the inner call has returned, otherwise the inner loop would take the Escape.
    HeadlessOnIdle([&](int) { HeadlessKeyPress(VK_ESCAPE); });  // for the outer menu
  });
  TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr);
  EXPECT_EQ(nested, FALSE);
  EXPECT_EQ(recursed, 900);
  DestroyMenu(other);
}

TEST_F(PopupMenuTest, EndMenuAndQuitEndTheLoop) {
  HeadlessOnIdle([&](int) { EXPECT_TRUE(EndMenu()); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
  // With no menu open there is nothing to end, and the call says so.
  EXPECT_FALSE(EndMenu());

  HeadlessOnIdle([&](int) { PostQuitMessage(7); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
  int code = 0;
  EXPECT_TRUE(HeadlessQuitPending(&code)) << "WM_QUIT stays for the main loop";
  EXPECT_EQ(code, 7);
  // The quit message must not stay in the queue, or it would end the loops of the tests that
  // follow.
  HeadlessClearQueue();
}

TEST_F(PopupMenuTest, AnotherWindowBecomingActiveEndsTheLoop) {
  HWND other = CreateWindowExA(0, "MenuTestOwner", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 200, 150, nullptr,
                               nullptr, nullptr, nullptr);
  // Creating a visible window can make it the active one, so the owner is made active again.
  // Otherwise the change in the callback below would be no change.
  SetActiveWindow(owner);
  HeadlessOnIdle([&](int) { SetActiveWindow(other); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
  EXPECT_FALSE(AnyPopupVisible());
  DestroyWindow(other);
}

TEST_F(PopupMenuTest, DestroyedOwnerEndsTheLoop) {
  // The loop loses the window it reports to while it is running. It has to close the popup, give
  // up the mouse capture and return 0.
  HeadlessOnIdle([&](int) { DestroyWindow(owner); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
  EXPECT_FALSE(AnyPopupVisible());
  EXPECT_EQ(GetCapture(), nullptr);
}

// ---- Menu bar and system menu ----------------------------------------------------------------------------
class MenuBarTest : public PopupMenuTest {
 protected:
  void SetUp() override {
    // Comes first because it registers the window class that the frame uses and resets the hooks.
    PopupMenuTest::SetUp();
    bar = CreateMenu();
    file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kOpen, "&Open");
    AppendMenuA(file, MF_STRING, kSave, "&Save");
    edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, kAlpha, "&Alpha");
    // Positions on the bar are 0 File, 1 Edit and 2 for the plain command Exit!, which has no
    // popup.
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)edit, "&Edit");
    AppendMenuA(bar, MF_STRING, kExit, "E&xit!");
    // Passing the bar here gives it to the window, which destroys it together with its popups.
    frame = CreateWindowExA(0, "MenuTestOwner", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 500, 350, nullptr,
                            bar, nullptr, nullptr);
    ASSERT_TRUE(frame);
    SetActiveWindow(frame);
    SetFocus(frame);
    HeadlessRunUntilIdle();
    g_log.clear();
  }
  void TearDown() override {
    if (IsWindow(frame)) DestroyWindow(frame);  // destroys the bar too
    PopupMenuTest::TearDown();
  }
  HWND frame = nullptr;
  HMENU bar = nullptr, file = nullptr, edit = nullptr;
};

TEST_F(MenuBarTest, BarClickOpensThePopupAndAnItemSendsWmCommand) {
  RECT fileRc{}, editRc{};
  // Bar items are on screen without any menu loop, so their rectangles can be read up front,
  // unlike those of popup items.
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &fileRc));
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 1, &editRc));
  EXPECT_LT(fileRc.right, editRc.left + 1);
  RECT client;
  GetClientRect(frame, &client);
  POINT cl{0, 0};
  // Item rectangles are in screen coordinates, so the origin of the client area has to be
  // converted before comparing.
  ClientToScreen(frame, &cl);
  EXPECT_LE(fileRc.bottom, cl.y) << "the bar lies above the client area";
  bool opened = false, switched = false;
  // Waits in the queue until the click further down has started the menu loop.
  HeadlessOnIdle([&](int) {
    RECT r;
    opened = GetMenuItemRect(frame, file, 0, &r);
    POINT e = Center(editRc);
    HeadlessMouseMove(e.x, e.y);  // moving along the bar switches popups
  });
  HeadlessOnIdle([&](int) {
    RECT r;
    switched = GetMenuItemRect(frame, edit, 0, &r) && !GetMenuItemRect(frame, file, 0, &r);
    POINT p = Center(r);
    // The check above used r for the File popup as well, so the Edit item is read again before its
    // centre is taken.
    GetMenuItemRect(frame, edit, 0, &r);
    p = Center(r);
    HeadlessClick(p.x, p.y);
  });
  POINT p = Center(fileRc);
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(switched);
  std::vector<Logged> cmds = Of(WM_COMMAND);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(LOWORD(cmds[0].wp), kAlpha);
  std::vector<Logged> enter = Of(WM_ENTERMENULOOP);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].wp, (WPARAM)FALSE) << "a menu bar, not TrackPopupMenu";
  std::vector<Logged> init = Of(WM_INITMENU);
  // Two popups were opened, but WM_INITMENU comes once for the whole bar.
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ((HMENU)init[0].wp, bar);
  EXPECT_FALSE(AnyPopupVisible());
}

TEST_F(MenuBarTest, SecondClickOnTheOpenItemCloses) {
  RECT fileRc{};
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &fileRc));
  POINT p = Center(fileRc);
  // Prepared before the first click, so it hits the same spot while the popup is open.
  HeadlessOnIdle([&](int) { HeadlessClick(p.x, p.y); });
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Of(WM_EXITMENULOOP).size(), 1u);
  EXPECT_TRUE(Of(WM_COMMAND).empty());
  EXPECT_FALSE(AnyPopupVisible());
}

TEST_F(MenuBarTest, KeyboardOpensTheBar) {
  // Alt+F opens File with Open selected, so one Down reaches Save. F10 only activates the bar on
  // File; Right moves to Edit and Down opens it with Alpha selected. Right inside an open popup
  // without a submenu goes to the next popup and selects its first item.
  struct Case {
    const char* name;
    std::function<void()> start;
    std::vector<UINT> keys;
    UINT want;
  } cases[] = {
      {"Alt+F then down and enter",
       [] {
         HeadlessKeyDown(VK_MENU);
         HeadlessKeyPress('F');
         HeadlessKeyUp(VK_MENU);
       },
       {VK_DOWN, VK_RETURN},
       kSave},
      {"F10, right, down opens Edit", [] { HeadlessKeyPress(VK_F10); }, {VK_RIGHT, VK_DOWN, VK_RETURN}, kAlpha},
      {"Alt alone then the mnemonic of a bar command", [] { HeadlessKeyPress(VK_MENU); }, {'X'}, kExit},
      {"Alt+F, right moves to the next popup", [] {
         HeadlessKeyDown(VK_MENU);
         HeadlessKeyPress('F');
         HeadlessKeyUp(VK_MENU);
       },
       {VK_RIGHT, VK_RETURN},
       kAlpha},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.clear();
    // Queued before start so that the keys are ready as soon as the menu loop becomes idle.
    HeadlessOnIdle([&](int) {
      for (UINT k : c.keys) HeadlessKeyPress(k);
    });
    c.start();
    HeadlessRunUntilIdle();
    std::vector<Logged> cmds = Of(WM_COMMAND);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(LOWORD(cmds[0].wp), c.want);
    EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
    EXPECT_FALSE(AnyPopupVisible());
  }
}

TEST_F(MenuBarTest, AltSpaceShowsTheSystemMenuAndSendsSysCommand) {
  HeadlessOnIdle([&](int) { HeadlessKeyPress('C'); });  // 关闭(&C)
  HeadlessKeyDown(VK_MENU);
  HeadlessKeyPress(VK_SPACE);
  HeadlessKeyUp(VK_MENU);
  HeadlessRunUntilIdle();
  std::vector<Logged> init = Of(WM_INITMENUPOPUP);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ((HMENU)init[0].wp, GetSystemMenu(frame, FALSE));
  EXPECT_EQ(HIWORD(init[0].lp), 1) << "flagged as the system menu";
  std::vector<Logged> sys = Of(WM_SYSCOMMAND);
  ASSERT_FALSE(sys.empty());
  // Takes the last entry, since opening the menu by keyboard can itself log an SC_KEYMENU.
  // OwnerProc swallows SC_CLOSE, so the frame lives on until TearDown.
  EXPECT_EQ(sys.back().wp & 0xFFF0, (WPARAM)SC_CLOSE);
  EXPECT_TRUE(Of(WM_COMMAND).empty());
}

TEST_F(MenuBarTest, MdiSystemItemsOnTheBarAreDrawnAndSendTheirIds) {
  // What an MDI frame shows for a maximised child: its system menu first, its buttons last.
  HMENU childSys = CreatePopupMenu();
  AppendMenuA(childSys, MF_STRING, SC_CLOSE, "关闭(&C)");
  // With MF_BITMAP the last argument is one of the predefined bitmap handles and not text. The new
  // item takes position 0 and shifts File, Edit and Exit! to 1, 2 and 3, so the three buttons
  // become 4, 5 and 6.
  InsertMenuA(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, (UINT_PTR)childSys, (LPCSTR)HBMMENU_SYSTEM);
  AppendMenuA(bar, MF_BITMAP | MF_RIGHTJUSTIFY, SC_MINIMIZE, (LPCSTR)HBMMENU_MBAR_MINIMIZE);
  AppendMenuA(bar, MF_BITMAP | MF_RIGHTJUSTIFY, SC_RESTORE, (LPCSTR)HBMMENU_MBAR_RESTORE);
  AppendMenuA(bar, MF_BITMAP | MF_RIGHTJUSTIFY, SC_CLOSE, (LPCSTR)HBMMENU_MBAR_CLOSE);
  // The items were changed after the window was created, so the bar has to be laid out again
  // before rectangles are read.
  DrawMenuBar(frame);
  RECT sysRc{}, closeRc{}, frameRc{};
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &sysRc));
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 6, &closeRc));
  GetWindowRect(frame, &frameRc);
  EXPECT_LT(sysRc.right - sysRc.left, 30) << "an icon, not text";
  EXPECT_GT(closeRc.left, (frameRc.left + frameRc.right) / 2) << "buttons are right-justified";
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/menu_bar.png";
  std::filesystem::create_directories(TAVERIX_TEST_OUTPUT);
  HeadlessSaveWindowPng(frame, path.c_str());
  POINT p = Center(closeRc);
  HeadlessClick(p.x, p.y);  // pressed and released on the button: chosen
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
  // As WM_COMMAND: the MDI frame hands system ids from its bar to the maximised child.
  std::vector<Logged> cmds = Of(WM_COMMAND);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(LOWORD(cmds[0].wp), (WORD)SC_CLOSE);
  // The same id must not arrive as a system command too, or the frame itself would be asked to
  // close.
  for (const Logged& e : Of(WM_SYSCOMMAND)) EXPECT_NE(e.wp & 0xFFF0, (WPARAM)SC_CLOSE);
}

TEST_F(MenuBarTest, DisabledBarItemOpensNothing) {
  // By position, because a popup item has no id.
  EnableMenuItem(bar, 0, MF_BYPOSITION | MF_GRAYED);
  DrawMenuBar(frame);
  RECT fileRc{};
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &fileRc));
  // Starts true, so the test fails if the callback never runs.
  bool opened = true;
  HeadlessOnIdle([&](int) {
    RECT r;
    opened = GetMenuItemRect(frame, file, 0, &r);
    HeadlessKeyPress(VK_ESCAPE);
  });
  POINT p = Center(fileRc);
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(opened);
}

// A picture of an open popup with a submenu, for the eye.
TEST_F(PopupMenuTest, PictureOfAnOpenPopupWithSubmenu) {
  CheckMenuRadioItem(menu, kOpen, kSave, kSave, MF_BYCOMMAND);
  EnableMenuItem(menu, kExit, MF_BYCOMMAND | MF_GRAYED);
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/popup_menu.png";
  BOOL saved = FALSE;
  COLORREF highlight = 0;
  bool separatorLine = false;
  HeadlessOnIdle([&](int) {
    POINT p = ItemPoint(menu, 3);
    HeadlessClick(p.x, p.y);
  });
  // A submenu opened by a click has nothing selected yet; Down selects Alpha, whose highlight is
  // sampled next.
  HeadlessOnIdle([&](int) { HeadlessKeyPress(VK_DOWN); });
  HeadlessOnIdle([&](int) {
    RECT r;
    GetMenuItemRect(owner, sub, 0, &r);
    // Two pixels inside the corner of the item, where its background shows and not its text.
    highlight = HeadlessScreenPixel(r.left + 2, r.top + 2);
    GetMenuItemRect(owner, menu, 2, &r);  // the separator: an etched line across the item
    // Goes down the middle column of the separator, since the line's exact height within the item
    // is not assumed.
    for (int y = r.top; y < r.bottom; y++)
      if (HeadlessScreenPixel((r.left + r.right) / 2, y) == GetSysColor(COLOR_3DSHADOW)) separatorLine = true;
    std::filesystem::create_directories(TAVERIX_TEST_OUTPUT);
    // Must come before the two Escape keys, the first of which closes the submenu and the second
    // the menu.
    saved = HeadlessSaveScreenPng(path.c_str());
    HeadlessKeyPress(VK_ESCAPE);
    HeadlessKeyPress(VK_ESCAPE);
  });
  TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr);
  EXPECT_TRUE(saved);
  EXPECT_EQ(highlight, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_TRUE(separatorLine);
}

}  // namespace

}  // namespace popupmenu_test
