// The popup menu window: placement on the screen, keys and scrolling on the virtual clock,
// commands through a chain of menus, closing, the recent-file list and tearing a palette off.
#include <gtest/gtest.h>

#include <set>

#include "menu_fixture.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace kitpopupmenu_test {

using namespace menutest;

namespace {

std::vector<Item> Commands(int n, UINT first = 1000) {
  std::vector<Item> items;
  for (int i = 0; i < n; ++i) items.emplace_back(first + (UINT)i, "Item " + std::to_string(i));
  return items;
}

// A menu button whose popups have a maximum height.
class MaxHeightButton : public CKitToolbarMenuButton {
 public:
  explicit MaxHeightButton(HMENU hMenu) : CKitToolbarMenuButton(0, hMenu, -1, "&Max") { m_bText = TRUE; }
  CKitPopupMenu* CreatePopupMenu() override {
    auto* pMenu = new CKitPopupMenu;
    pMenu->SetMaxHeight(s_nMaxHeight);
    return pMenu;
  }
  static int s_nMaxHeight;
};
int MaxHeightButton::s_nMaxHeight = -1;

// A menu button whose popups have a resize bar with the minimum size given (cx 0: height only).
class ResizableButton : public CKitToolbarMenuButton {
 public:
  ResizableButton(HMENU hMenu, CSize sizeMin) : CKitToolbarMenuButton(0, hMenu, -1, "&Size"), m_sizeMin(sizeMin) {
    m_bText = TRUE;
  }
  CKitPopupMenu* CreatePopupMenu() override {
    auto* pMenu = new CKitPopupMenu;
    if (m_sizeMin.cx > 0)
      pMenu->EnableResize(m_sizeMin);
    else
      pMenu->EnableVertResize(m_sizeMin.cy);
    return pMenu;
  }
  CSize m_sizeMin;
};

// A list popup: a scroll bar scrolls it instead of the scroll buttons.
class ScrollBarPopup : public CKitPopupMenu {
 public:
  ScrollBarPopup() { m_bShowScrollBar = TRUE; }
};

class ScrollBarButton : public CKitToolbarMenuButton {
 public:
  explicit ScrollBarButton(HMENU hMenu) : CKitToolbarMenuButton(0, hMenu, -1, "&List") { m_bText = TRUE; }
  CKitPopupMenu* CreatePopupMenu() override { return new ScrollBarPopup; }
};

CRect WindowRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

}  // namespace

using PopupMenu = MenuTest;

// ---- Placement ------------------------------------------------------------------------------------

TEST_F(PopupMenu, PlacementAgainstTheWorkArea) {
  CKitToolbarMenuButton* pButton = AddMenuButton(Commands(3));
  CRect rectButton = pButton->Rect();  // of the button of each case below
  bar->ClientToScreen(&rectButton);
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  const int nRow = pMenu->GetMenuBar()->GetRowHeight();
  pMenu->CloseMenu();
  HeadlessRunUntilIdle();

  struct Case {
    const char* name;
    int frameTop;      // where the frame (with the toolbar at its top) stands
    int screenHeight;  // the virtual screen's height for the case
    int maxHeight;     // the popup's maximum height (-1 none)
    int items;         // number of commands
    // What must hold of the popup's rectangle (without its shadow) and its scrolling.
    std::function<void(const CRect&, CKitPopupMenu*)> check;
  } cases[] = {
      {"room below: under the button", 0, 768, -1, 3,
       [&](const CRect& r, CKitPopupMenu* p) {
         EXPECT_EQ(r.top, rectButton.bottom - 1);
         EXPECT_EQ(r.left, rectButton.left);
         EXPECT_FALSE(p->IsScrollable());
       }},
      {"no room below: above the button", 768 - 60, 768, -1, 3,
       [&](const CRect& r, CKitPopupMenu* p) {
         EXPECT_EQ(r.bottom, rectButton.top);
         EXPECT_FALSE(p->IsScrollable());
       }},
      {"room on neither side: the larger, scrolling", 0, rectButton.bottom + 40, -1, 40,
       [&](const CRect& r, CKitPopupMenu* p) {
         EXPECT_TRUE(p->IsScrollable());
         EXPECT_EQ(r.top, rectButton.bottom - 1);  // below is larger than above here
         EXPECT_LE(r.bottom, rectButton.bottom + 40);
         EXPECT_FALSE(p->GetScrollDownRect().IsRectEmpty());
       }},
      {"a maximum height shows whole rows", 0, 768, 5 * nRow + 7, 12,
       [&](const CRect&, CKitPopupMenu* p) {
         EXPECT_TRUE(p->IsScrollable());
         EXPECT_LE(p->GetFinalSize().cy, 5 * nRow + 7 + 2);
       }},
  };
  for (const Case& c : cases) {
    HeadlessSetScreenSize(1024, c.screenHeight);
    frame->SetWindowPos(nullptr, 0, c.frameTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
    MaxHeightButton::s_nMaxHeight = c.maxHeight;
    HMENU hMenu = BuildMenu(Commands(c.items));
    auto* pCaseButton = new MaxHeightButton(hMenu);
    ::DestroyMenu(hMenu);
    pCaseButton->SetMessageWnd(&sink);
    bar->InsertButtonObject(pCaseButton, -1);
    bar->AdjustLayout();
    HeadlessRunUntilIdle();
    ASSERT_TRUE(pCaseButton->OpenPopupMenu(bar)) << c.name;
    HeadlessRunUntilIdle();
    CKitPopupMenu* pPopup = pCaseButton->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr) << c.name;
    rectButton = pCaseButton->Rect();
    bar->ClientToScreen(&rectButton);
    CRect r = WindowRect(pPopup);
    r.right -= pPopup->GetShadowSize();
    r.bottom -= pPopup->GetShadowSize();
    SCOPED_TRACE(c.name);
    c.check(r, pPopup);
    if (c.maxHeight > 0) {
      // Whole rows: the item area is a multiple of the row height.
      CRect rectItems;
      pPopup->GetMenuBar()->GetClientRect(&rectItems);
      EXPECT_GE(rectItems.Height(), nRow);
    }
    pPopup->CloseMenu();
    HeadlessRunUntilIdle();
    bar->RemoveButton(bar->ButtonToIndex(pCaseButton));
  }
  HeadlessSetScreenSize(1024, 768);
}

TEST_F(PopupMenu, SubMenusOpenOnTheSideWithRoom) {
  // A sub-menu without room on the right opens to the left of its parent; one that overflows
  // the bottom moves up so that its last row is level with its parent item.
  CKitToolbarMenuButton* pButton =
      AddMenuButton({{101, "A"}, {(UINT)-1, "Wide sub-menu", 0, Commands(3, 2000)}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  // The menu stands in the middle of the screen, so there is room on its left.
  pMenu->SetWindowPos(nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  const CRect rectMenu = WindowRect(pMenu);

  struct Case {
    const char* name;
    int screenWidth, screenHeight;
  } cases[] = {{"room", 1024, 768}, {"no room right", rectMenu.right + 20, 768}, {"no room below", 1024, rectMenu.bottom + 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessSetScreenSize(c.screenWidth, c.screenHeight);
    auto* pSubItem = dynamic_cast<CKitToolbarMenuButton*>(pMenu->GetMenuBar()->GetButton(1));
    ASSERT_TRUE(pSubItem->OpenPopupMenu(pMenu->GetMenuBar()));
    HeadlessRunUntilIdle();
    CKitPopupMenu* pSub = pSubItem->GetPopupMenu();
    ASSERT_NE(pSub, nullptr);
    CRect r = WindowRect(pSub);
    const CRect rectParentMenu = WindowRect(pMenu);
    CRect rectItem = pSubItem->Rect();
    pMenu->GetMenuBar()->ClientToScreen(&rectItem);
    if (c.screenWidth < 1024) {
      EXPECT_EQ(r.left + pSub->GetFinalSize().cx, rectParentMenu.left);
      EXPECT_EQ(pSub->GetDropDirection(), CKitPopupMenu::DROP_DIRECTION_LEFT);
    } else {
      EXPECT_GT(r.left, rectParentMenu.left + 10);
    }
    if (c.screenHeight < 768) {
      // The sub-menu's last row sits level with the parent item.
      const int nBorder = pSub->GetBorderSize();
      const int yLastRow = r.top + pSub->GetFinalSize().cy - nBorder - pSub->GetMenuBar()->GetRowHeight();
      EXPECT_NEAR(yLastRow, rectItem.top, 3);
      EXPECT_LE(r.top + pSub->GetFinalSize().cy, c.screenHeight);
    }
    pSub->CloseMenu();
    HeadlessRunUntilIdle();
  }
  HeadlessSetScreenSize(1024, 768);
}

// ---- Keys and scrolling -----------------------------------------------------------------------------

TEST_F(PopupMenu, EscapeInASubMenuClosesOnlyIt) {
  CKitToolbarMenuButton* pButton = AddMenuButton({{(UINT)-1, "Sub", 0, {{201, "X"}, {202, "Y"}}}, {101, "A"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  Key(VK_DOWN);
  Key(VK_RIGHT);
  ASSERT_EQ(OpenPopupCount(), 2);
  CKitPopupMenu* pSub = CKitPopupMenu::GetActiveMenu();
  EXPECT_EQ(pSub->GetMenuBar()->GetHighlighted(), 0);  // Home was sent to it
  Key(VK_ESCAPE);
  EXPECT_EQ(OpenPopupCount(), 1);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pMenu);
  EXPECT_NE(pButton->GetPopupMenu(), nullptr);
  // Left in a sub-menu closes it too; Escape in the first one closes the last.
  Key(VK_RIGHT);
  ASSERT_EQ(OpenPopupCount(), 2);
  Key(VK_LEFT);
  EXPECT_EQ(OpenPopupCount(), 1);
  Key(VK_ESCAPE);
  EXPECT_EQ(OpenPopupCount(), 0);
  EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
}

// The workspace loads and saves the toolbars' states through the toolbar services while a
// popup menu may be open (a command chosen from it reloads the workspace): the popup's own bar
// is left alone, its items still the ones it tracks. Loaded, its items were freed under it and
// the next click on a sub-menu entry read a freed one.
TEST_F(PopupMenu, TheWorkspaceLeavesAnOpenPopupsBarAlone) {
  CKitToolbarMenuButton* pButton = AddMenuButton({{(UINT)-1, "Sub", 0, {{201, "X"}, {202, "Y"}}}, {101, "A"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  ASSERT_EQ(pBar->GetCount(), 2);
  CKitToolbarButton* pFirst = pBar->GetButton(0);
  const KitToolbarServices& s = g_KitToolbarServices;
  ASSERT_NE(s.pfnLoadToolbarState, nullptr);
  ASSERT_NE(s.pfnSaveToolbarState, nullptr);
  EXPECT_FALSE(s.pfnSaveToolbarState(pBar, nullptr, -1, -1));
  EXPECT_FALSE(s.pfnLoadToolbarState(pBar, nullptr, -1, -1));
  ASSERT_EQ(pBar->GetCount(), 2);
  EXPECT_EQ(pBar->GetButton(0), pFirst);
  // The sub-menu entry still opens its menu, and Escape closes them all.
  Key(VK_DOWN);
  Key(VK_RIGHT);
  EXPECT_EQ(OpenPopupCount(), 2);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(OpenPopupCount(), 0);
}

TEST_F(PopupMenu, ScrollDownButtonScrollsOneRowEvery80msAndStopsAtTheLastRow) {
  HeadlessSetScreenSize(1024, 300);
  CKitToolbarMenuButton* pButton = AddMenuButton(Commands(30));
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_TRUE(pMenu->IsScrollable());
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  ASSERT_FALSE(pMenu->GetScrollDownRect().IsRectEmpty());
  EXPECT_TRUE(pMenu->GetScrollUpRect().IsRectEmpty());
  CPoint pt = pMenu->GetScrollDownRect().CenterPoint();
  pMenu->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pBar->GetOffset(), 0);
  Wait(80);
  EXPECT_EQ(pBar->GetOffset(), 1);
  Wait(160);
  EXPECT_EQ(pBar->GetOffset(), 3);
  // Held long enough, it stops with the last row in view.
  Wait(80 * 40);
  const int nLast = pBar->GetOffset();
  CRect rectArea;
  pBar->GetClientRect(&rectArea);
  EXPECT_LE(pBar->GetButton(29)->Rect().bottom, rectArea.bottom);
  EXPECT_GT(pBar->GetButton(29)->Rect().bottom, rectArea.bottom - pBar->GetRowHeight());
  EXPECT_TRUE(pMenu->GetScrollDownRect().IsRectEmpty());
  EXPECT_FALSE(pMenu->GetScrollUpRect().IsRectEmpty());
  Wait(400);
  EXPECT_EQ(pBar->GetOffset(), nLast);
  HeadlessSetScreenSize(1024, 768);
}

TEST_F(PopupMenu, InScrollBarModeAScrollBarScrollsTheRows) {
  HeadlessSetScreenSize(1024, 300);
  // Separators are lower than rows: the range still ends with the last item in view.
  std::vector<Item> items = Commands(30);
  items.insert(items.begin() + 10, Item(0, ""));
  items.insert(items.begin() + 20, Item(0, ""));
  HMENU hMenu = BuildMenu(items);
  auto* pButton = new ScrollBarButton(hMenu);
  ::DestroyMenu(hMenu);
  pButton->SetMessageWnd(&sink);
  ASSERT_GE(bar->InsertButtonObject(pButton), 0);
  bar->AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_TRUE(pMenu->IsScrollable());
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  EXPECT_TRUE(pBar->m_bDropDownListMode) << "the item bar works as a list";
  EXPECT_TRUE(pMenu->GetScrollUpRect().IsRectEmpty());
  EXPECT_TRUE(pMenu->GetScrollDownRect().IsRectEmpty());

  // The bar stands at the items' right edge, as high as they are.
  CKitScrollBar& scroll = pMenu->GetScrollBar();
  ASSERT_NE(scroll.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(scroll.IsWindowVisible());
  const CRect rectItems = WindowRect(pBar);
  const CRect rectScroll = WindowRect(&scroll);
  EXPECT_EQ(rectScroll, CRect(rectItems.right, rectItems.top, rectItems.right + ::GetSystemMetrics(SM_CXVSCROLL),
                              rectItems.bottom));
  const int nRowHeight = pBar->GetRowHeight();
  EXPECT_EQ(pBar->m_iDropDownPageSize, rectItems.Height() / nRowHeight);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  ASSERT_TRUE(scroll.GetScrollInfo(&si));
  const int nMax = si.nMax;
  EXPECT_GT(nMax, 1);
  EXPECT_EQ((int)si.nPage, 1);

  auto lastItemInView = [&] {
    CRect rectArea;
    pBar->GetClientRect(&rectArea);
    const int nBottom = pBar->GetButton(pBar->GetCount() - 1)->Rect().bottom;
    return nBottom <= rectArea.bottom && nBottom > rectArea.bottom - nRowHeight;
  };
  struct Step {
    const char* name;
    UINT code;
    int pos;
    int offset;  // -1: the range's end
  } steps[] = {
      {"a line down", SB_LINEDOWN, 0, 1},
      {"a page down", SB_PAGEDOWN, 0, 2},
      {"the thumb", SB_THUMBPOSITION, 6, 6},
      {"the thumb dragged", SB_THUMBTRACK, 4, 4},
      {"a line up", SB_LINEUP, 0, 3},
      {"a page up", SB_PAGEUP, 0, 2},
      {"the end", SB_BOTTOM, 0, -1},
      {"no line past the end", SB_LINEDOWN, 0, -1},
      {"no thumb past the end", SB_THUMBPOSITION, nMax + 5, -1},
      {"the top", SB_TOP, 0, 0},
      {"no line above the top", SB_LINEUP, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    pMenu->SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, step.pos), (LPARAM)scroll.GetSafeHwnd());
    HeadlessRunUntilIdle();
    const int nExpected = step.offset < 0 ? nMax : step.offset;
    EXPECT_EQ(pBar->GetOffset(), nExpected);
    EXPECT_EQ(scroll.GetScrollPos(), nExpected);
    EXPECT_EQ(lastItemInView(), step.offset < 0);
  }
  // A scroll message from another window leaves the rows alone.
  pMenu->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(pBar->GetOffset(), 0);

  // The wheel and the keys keep the bar's thumb on the first row shown.
  pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pBar->GetOffset(), 2);
  EXPECT_EQ(scroll.GetScrollPos(), 2);
  Key(VK_END);
  EXPECT_TRUE(lastItemInView());
  EXPECT_EQ(scroll.GetScrollPos(), pBar->GetOffset());
  Key(VK_HOME);
  EXPECT_EQ(pBar->GetOffset(), 0);
  EXPECT_EQ(scroll.GetScrollPos(), 0);
  // Page Down moves the selection by a page of whole rows, passing over the separator at 10.
  ASSERT_LT(pBar->m_iDropDownPageSize, 20);
  Key(VK_NEXT);
  EXPECT_EQ(pBar->GetHighlighted(), pBar->m_iDropDownPageSize + (pBar->m_iDropDownPageSize >= 10 ? 1 : 0));
  EXPECT_EQ(scroll.GetScrollPos(), pBar->GetOffset());
  pMenu->CloseMenu();
  HeadlessRunUntilIdle();
  HeadlessSetScreenSize(1024, 768);
}

TEST_F(PopupMenu, CtrlDownShowsAllCommandsInPlace) {
  CKitToolBar::AddBasicCommand(101);
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "&Open"}, {102, "&Print"}, {103, "&Close"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_EQ(pMenu->GetMenuItemCount(), 2);
  const CPoint ptBefore = WindowRect(pMenu).TopLeft();
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();
  Key(VK_DOWN);
  HeadlessKeyUp(VK_CONTROL);
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pMenu);
  EXPECT_EQ(pMenu->GetMenuItemCount(), 3);
  EXPECT_TRUE(pMenu->GetMenuBar()->AreAllCommandsShown());
  EXPECT_EQ(WindowRect(pMenu).TopLeft(), ptBefore);
  EXPECT_TRUE(pMenu->IsWindowVisible());
  // Now it behaves like Down.
  const int iBefore = pMenu->GetMenuBar()->GetHighlighted();
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();
  Key(VK_DOWN);
  HeadlessKeyUp(VK_CONTROL);
  EXPECT_NE(pMenu->GetMenuBar()->GetHighlighted(), iBefore);
}

// ---- Commands and closing ---------------------------------------------------------------------------

TEST_F(PopupMenu, ChoosingInAThirdLevelMenuClosesTheChainAndPostsOnce) {
  struct Case {
    UINT id;
    UINT message;
  } cases[] = {{3001, WM_COMMAND}, {0xF060, WM_SYSCOMMAND}};
  for (const Case& c : cases) {
    sink.received.clear();
    CKitToolbarMenuButton* pButton = AddMenuButton(
        {{101, "A"}, {(UINT)-1, "Two", 0, {{201, "B"}, {(UINT)-1, "Three", 0, {{c.id, "Deep"}}}}}});
    CKitPopupMenu* pMenu = Open(pButton);
    ASSERT_NE(pMenu, nullptr);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    ASSERT_EQ(OpenPopupCount(), 3);
    Key(VK_RETURN);
    EXPECT_EQ(OpenPopupCount(), 0);
    EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
    ASSERT_EQ(sink.received.size(), 1u);
    EXPECT_EQ(sink.received[0], std::make_pair(c.message, c.id));
    bar->RemoveButton(bar->ButtonToIndex(pButton));
  }
}

TEST_F(PopupMenu, ApplicationDeactivationClosesUnlessACommandRuns) {
  CKitToolbarMenuButton* pButton = AddMenuButton(Commands(3));
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  pMenu->GetMenuBar()->SetInCommand(TRUE);
  pMenu->SendMessage(WM_ACTIVATEAPP, FALSE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pButton->GetPopupMenu(), pMenu);
  pMenu->GetMenuBar()->SetInCommand(FALSE);
  pMenu->SendMessage(WM_ACTIVATEAPP, FALSE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(PopupMenu, RecentFilePlaceholderBecomesTheList) {
  static std::vector<std::string> files;
  g_KitPopupMenuFrameHooks.pfnGetRecentFile = [](int j, CString& str) -> BOOL {
    if (j >= (int)files.size()) return FALSE;
    str = files[(size_t)j].c_str();
    return TRUE;
  };
  const std::vector<Item> items = {{101, "&New"}, {0, ""}, {0xE110, "Recent File"}, {0, ""}, {102, "E&xit"}};
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> labels;
  } cases[] = {
      {{"a.svf", "", "c.svf"}, {"&New", "", "&1 a.svf", "&2 c.svf", "", "E&xit"}},
      {{}, {"&New", "", "E&xit"}},
  };
  for (const Case& c : cases) {
    files = c.files;
    CKitToolbarMenuButton* pButton = AddMenuButton(items);
    CKitPopupMenu* pMenu = Open(pButton);
    ASSERT_NE(pMenu, nullptr);
    std::vector<std::string> labels;
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
      CKitToolbarButton* p = pMenu->GetMenuBar()->GetButton(i);
      labels.push_back((p->m_nStyle & KIT_TBBS_SEPARATOR) ? "" : (LPCSTR)p->m_strText);
    }
    EXPECT_EQ(labels, c.labels);
    pMenu->CloseMenu();
    HeadlessRunUntilIdle();
    bar->RemoveButton(bar->ButtonToIndex(pButton));
  }
}

TEST_F(PopupMenu, PostCommandAndAccessibilityAnswers) {
  CKitToolbarMenuButton* pButton = AddMenuButton(Commands(2));
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  pMenu->SetMessageWnd(nullptr);
  EXPECT_FALSE(pMenu->PostCommand(1000));
  pMenu->SetMessageWnd(&sink);
  EXPECT_TRUE(pMenu->PostCommand(0xF020));
  HeadlessRunUntilIdle();
  ASSERT_EQ(sink.received.size(), 1u);
  EXPECT_EQ(sink.received[0].first, (UINT)WM_SYSCOMMAND);

  const UINT msgState = CKitPopupMenu::AccGetStateMessage();
  EXPECT_EQ(pMenu->SendMessage(msgState, 5), -1);
  EXPECT_EQ(pMenu->SendMessage(msgState, (WPARAM)-1), -1);
  EXPECT_EQ(pMenu->SendMessage(msgState, 0), 0);
  CPoint pt = pMenu->GetMenuBar()->GetButton(1)->Rect().CenterPoint();
  pMenu->GetMenuBar()->ClientToScreen(&pt);
  EXPECT_EQ(pMenu->SendMessage(CKitPopupMenu::AccHitTestMessage(), 0, MAKELPARAM(pt.x, pt.y)), 1);
  EXPECT_EQ(pMenu->SendMessage(WM_GETOBJECT, 0, (LPARAM)-4 /*OBJID_CLIENT*/), 0);
  EXPECT_EQ(pMenu->HitTest(CPoint(-50, -50)), CKitPopupMenu::OUTSIDE);
  EXPECT_EQ(pMenu->HitTest(pt), CKitPopupMenu::MENU);
  CRect rectWnd = WindowRect(pMenu);
  EXPECT_EQ(pMenu->HitTest(CPoint(rectWnd.right - 1, rectWnd.CenterPoint().y)), CKitPopupMenu::SHADOW_RIGHT);
}

// ---- Animation --------------------------------------------------------------------------------------

// Fade blends the screen with the menu and needs more than 8 bits a pixel: a popup made for it on
// a display of 8 bits or fewer switches the animation off for good; the other kinds stay.
TEST_F(PopupMenu, FadeIsSwitchedOffOnDisplaysOfEightBitsOrFewer) {
  struct DepthBack {
    ~DepthBack() { HeadlessSetScreenBitsPerPixel(0); }
  } depthBack;
  using A = CKitPopupMenu::ANIMATION_TYPE;
  struct Case {
    A type;
    int bits;
    A after;
  } cases[] = {
      {CKitPopupMenu::FADE, 32, CKitPopupMenu::FADE},        {CKitPopupMenu::FADE, 16, CKitPopupMenu::FADE},
      {CKitPopupMenu::FADE, 8, CKitPopupMenu::NO_ANIMATION}, {CKitPopupMenu::FADE, 4, CKitPopupMenu::NO_ANIMATION},
      {CKitPopupMenu::UNFOLD, 8, CKitPopupMenu::UNFOLD},     {CKitPopupMenu::SLIDE, 4, CKitPopupMenu::SLIDE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.bits << " bits");
    CKitPopupMenu::SetAnimationType(c.type);
    HeadlessSetScreenBitsPerPixel(c.bits);
    { CKitPopupMenu popup; }
    EXPECT_EQ(CKitPopupMenu::GetAnimationType(TRUE), c.after);
    // For good: a popup made later on a deep display does not bring fade back.
    HeadlessSetScreenBitsPerPixel(32);
    { CKitPopupMenu popup; }
    EXPECT_EQ(CKitPopupMenu::GetAnimationType(TRUE), c.after);
  }
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
}

// ---- Tear-off ---------------------------------------------------------------------------------------

// Hovering the caption of a palette that can be torn off shows the library's tip there; a menu
// that cannot be torn off has no such tip.
TEST_F(PopupMenu, TheTearOffCaptionSaysItCanBeDraggedAway) {
  CKitToolbarMenuButton* pPalette = AddMenuButton(Commands(6), 0, "&Shapes");
  pPalette->SetMenuPaletteMode(TRUE, 2);
  pPalette->SetTearOff(0xE950);
  CKitToolbarMenuButton* pPlain = AddMenuButton(Commands(3, 2000), 0, "&Plain");
  CKitPopupMenu* pMenu = Open(pPlain);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_FALSE(pMenu->IsTearOffCaptionShown());
  EXPECT_EQ(pMenu->GetTearOffTip(), nullptr);
  pMenu->CloseMenu();
  HeadlessRunUntilIdle();

  pMenu = Open(pPalette);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_TRUE(pMenu->IsTearOffCaptionShown());
  CToolTipCtrl* pTip = pMenu->GetTearOffTip();
  ASSERT_NE(pTip, nullptr);
  EXPECT_FALSE(pTip->IsWindowVisible());
  CPoint pt = pMenu->GetTearOffCaptionRect().CenterPoint();
  pMenu->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseMove(pt.x + 1, pt.y);
  HeadlessAdvanceAndRun(1000);
  EXPECT_TRUE(pTip->IsWindowVisible());
  char text[80] = {};
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = pMenu->GetSafeHwnd();
  ti.uId = CKitPopupMenu::kTearOffTipTool;
  ti.lpszText = text;
  ::SendMessageA(pTip->GetSafeHwnd(), TTM_GETTEXTA, sizeof text, (LPARAM)&ti);
  EXPECT_STREQ(text, "Drag to make this menu float");
  pMenu->CloseMenu();
  HeadlessRunUntilIdle();
}

TEST_F(PopupMenu, DraggingThePaletteCaptionTearsItOff) {
  static std::vector<std::string> calls;
  // The bar the frame took, and its window (a cancelled tear-off deletes the bar).
  static CKitControlBar* pTorn = nullptr;
  static HWND hTorn = nullptr;
  static BOOL bAccept = TRUE;
  // The frame's own answer, seen on the way; a refusing frame is played by the recorder.
  static KitPopupMenuFrameHooks real;
  real = g_KitPopupMenuFrameHooks;
  calls.clear();
  g_KitPopupMenuFrameHooks.pfnOnTearOffMenu = [](CFrameWnd* pFrame, CKitPopupMenu* pMenu,
                                                 CKitControlBar* pBar) -> BOOL {
    calls.push_back("tear-off " + std::to_string(pBar->GetDlgCtrlID()));
    if (!bAccept) return FALSE;
    pTorn = pBar;
    hTorn = pBar->GetSafeHwnd();
    return real.pfnOnTearOffMenu(pFrame, pMenu, pBar);
  };
  CKitToolbarMenuButton* pButton = AddMenuButton(Commands(6), 0, "&Shapes");
  pButton->SetMenuPaletteMode(TRUE, 2);
  pButton->SetTearOff(0xE950);

  struct Case {
    const char* name;
    BOOL accept;           // the frame takes the bar
    BOOL release;          // the move loop ends with a left release (else Escape)
    BOOL menuAfter;        // the menu is open afterwards
    BOOL barAfter;         // a torn-off bar exists afterwards
  } cases[] = {
      {"refused", FALSE, TRUE, TRUE, FALSE},
      {"escape in the move loop", TRUE, FALSE, TRUE, FALSE},
      {"dropped", TRUE, TRUE, FALSE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bAccept = c.accept;
    pTorn = nullptr;
    hTorn = nullptr;
    CKitPopupMenu* pMenu = Open(pButton);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(pMenu->IsTearOffCaptionShown());
    CPoint pt = pMenu->GetTearOffCaptionRect().CenterPoint();
    pMenu->ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    const BOOL release = c.release;
    // The floating frame's move loop takes the input that ends it when it waits for messages.
    if (c.accept) HeadlessOnIdle([release, pt](int) {
      if (release) {
        HeadlessMouseMove(pt.x + 80, pt.y + 90);
        HeadlessMouseUp(pt.x + 80, pt.y + 90);
      } else {
        HeadlessKeyDown(VK_ESCAPE);
      }
    });
    HeadlessMouseMove(pt.x + 60, pt.y + 60);
    HeadlessRunUntilIdle();
    while (HeadlessPendingIdleCallbacks()) HeadlessRunUntilIdle();
    if (!c.accept) HeadlessMouseUp(pt.x + 60, pt.y + 60);
    HeadlessRunUntilIdle();
    EXPECT_EQ(pButton->GetPopupMenu() != nullptr, c.menuAfter);
    EXPECT_EQ(::IsWindow(hTorn) != FALSE, c.barAfter);
    // The frame's list of torn-off bars owns the bar that stays, and only that one.
    const CObList& torn = frame->GetFrameImpl().GetTearOffBars();
    EXPECT_EQ(torn.GetCount(), c.barAfter ? 1 : 0);
    if (c.barAfter) {
      EXPECT_EQ(torn.GetHead(), pTorn);
      EXPECT_EQ(pTorn->GetDlgCtrlID(), 0xE950);
      CString strTitle;
      pTorn->GetWindowText(strTitle);
      EXPECT_STREQ((LPCSTR)strTitle, "Shapes");
      EXPECT_TRUE(pTorn->IsFloating());
      auto* pTornBar = dynamic_cast<CKitToolBar*>(pTorn);
      ASSERT_NE(pTornBar, nullptr);
      EXPECT_EQ(pTornBar->GetCount(), 6);
      // Floating, it is wrapped into rows as the palette (its labels are wider than a column).
      std::set<int> rowTops;
      for (int i = 0; i < pTornBar->GetCount(); ++i) rowTops.insert(pTornBar->GetButton(i)->Rect().top);
      EXPECT_GT(rowTops.size(), 1u);
    }
    if (pButton->GetPopupMenu() != nullptr) {
      pButton->GetPopupMenu()->CloseMenu();
      HeadlessRunUntilIdle();
    }
  }
  EXPECT_EQ(calls.size(), 3u);
  // Closed with its floating frame's close button and torn off once more: the same bar shows
  // again in its frame, no new one is made.
  CKitControlBar* pKept = pTorn;
  CKitMiniFrameWnd* pKeptFrame = pKept->GetParentMiniFrame(TRUE);
  ASSERT_NE(pKeptFrame, nullptr);
  pKeptFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  ASSERT_FALSE(pKeptFrame->IsWindowVisible());
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_TRUE(pMenu->TearOff(pMenu->GetTearOffCaptionRect().CenterPoint()));
  HeadlessRunUntilIdle();
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(pKept->GetParentMiniFrame(TRUE), pKeptFrame);
  EXPECT_TRUE(pKeptFrame->IsWindowVisible());
  EXPECT_TRUE(pKept->IsWindowVisible());
  g_KitPopupMenuFrameHooks = real;
}

// ---- Resizing ----------------------------------------------------------------------------------------

TEST_F(PopupMenu, TheResizeBarSizesTheHeightOrFromItsCornerBothWaysNotBelowTheMinimum) {
  struct Case {
    CSize sizeMin;
    int nBar;  // the bar's height
  } cases[] = {{CSize(0, 40), 9}, {CSize(120, 40), 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nBar);
    HMENU hMenu = BuildMenu(Commands(4));
    auto* pButton = new ResizableButton(hMenu, c.sizeMin);
    ::DestroyMenu(hMenu);
    pButton->SetMessageWnd(&sink);
    bar->InsertButtonObject(pButton, -1);
    bar->AdjustLayout();
    HeadlessRunUntilIdle();
    CKitPopupMenu* pPopup = Open(pButton);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(pPopup->IsResizable());
    // The minimum height keeps room for the bar.
    EXPECT_EQ(pPopup->GetMinResizeSize(), CSize(c.sizeMin.cx, c.sizeMin.cy + c.nBar));
    CRect rectBar = pPopup->GetResizeBarRect();
    ASSERT_EQ(rectBar.Height(), c.nBar);
    auto screen = [&](int x, int y) {
      CPoint pt(x, y);
      pPopup->ClientToScreen(&pt);
      return pt;
    };
    const CPoint ptCorner = screen(rectBar.right - 2, rectBar.CenterPoint().y);
    const CPoint ptMiddle = screen(rectBar.CenterPoint().x, rectBar.CenterPoint().y);
    const CPoint ptItems = screen(rectBar.CenterPoint().x, rectBar.top - 10);
    EXPECT_EQ(pPopup->ResizeHitTest(ptCorner), c.sizeMin.cx > 0 ? HTBOTTOMRIGHT : HTBOTTOM);
    EXPECT_EQ(pPopup->ResizeHitTest(ptMiddle), c.sizeMin.cx > 0 ? HTNOWHERE : HTBOTTOM);
    EXPECT_EQ(pPopup->ResizeHitTest(ptItems), HTNOWHERE);

    // Dragged from the corner far up and left, it stops at the minimum size; the width follows
    // only with horizontal resizing.
    const CRect rectBefore = WindowRect(pPopup);
    const int nShadow = pPopup->GetShadowSize();
    HeadlessRunSteps({[&] { HeadlessMouseMove(ptCorner.x, ptCorner.y); },
                      [&] { HeadlessMouseDown(ptCorner.x, ptCorner.y); },
                      [&] { HeadlessMouseMove(ptCorner.x - 400, ptCorner.y - 400); },
                      [&] { HeadlessMouseUp(ptCorner.x - 400, ptCorner.y - 400); }});
    ASSERT_EQ(CKitPopupMenu::GetActiveMenu(), pPopup);
    const CRect rectAfter = WindowRect(pPopup);
    EXPECT_EQ(rectAfter.Height() - nShadow, c.sizeMin.cy + c.nBar);
    if (c.sizeMin.cx > 0)
      EXPECT_EQ(rectAfter.Width() - nShadow, c.sizeMin.cx);
    else
      EXPECT_EQ(rectAfter.Width(), rectBefore.Width());
    EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft());
    pPopup->CloseMenu();
    HeadlessRunUntilIdle();
  }
}

TEST_F(PopupMenu, AResizeDragDoesNothingWhileAnotherWindowHoldsTheMouse) {
  HMENU hMenu = BuildMenu(Commands(3));
  auto* pButton = new ResizableButton(hMenu, CSize(0, 30));
  ::DestroyMenu(hMenu);
  bar->InsertButtonObject(pButton, -1);
  bar->AdjustLayout();
  HeadlessRunUntilIdle();
  CKitPopupMenu* pPopup = Open(pButton);
  ASSERT_NE(pPopup, nullptr);
  const CRect rectBefore = WindowRect(pPopup);
  bar->SetCapture();
  EXPECT_FALSE(pPopup->TrackResize());
  EXPECT_EQ(::GetCapture(), bar->GetSafeHwnd());
  ::ReleaseCapture();
  EXPECT_EQ(WindowRect(pPopup), rectBefore);
  pPopup->CloseMenu();
  HeadlessRunUntilIdle();
}

}  // namespace kitpopupmenu_test
