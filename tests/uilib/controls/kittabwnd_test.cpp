// The tab window's strip: buttons by style, the documents menu, squeezing, the window area,
// keys, the resize edge, the shared scroll bar and the order in which tabs are painted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tab_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kittabwnd.h"

namespace kittabwnd_test {
namespace {

using tabtest::TabSet;

// Each row pairs a style, given as its bare number, with the count of strip buttons. Styles 0 and
// 6 end up with none although the last argument to Make is the same for every row. The four checks
// after the count tie the table to the style queries, so renumbering the styles breaks it.
TEST(KitTabWnd, ButtonsByStyle) {
  struct Case {
    int style;
    size_t buttons;
  } cases[] = {{0, 0}, {1, 5}, {2, 5}, {3, 3}, {4, 3}, {5, 3}, {6, 0}, {7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    TabSet set;
    ASSERT_TRUE(set.Make(c.style, {"One", "Two"}, CKitBaseTabWnd::LOCATION_TOP, 400, 300, TRUE));
    EXPECT_EQ(set.tabs.GetButtons().size(), c.buttons);
    EXPECT_EQ(set.tabs.GetSharedScrollBar().GetSafeHwnd() != nullptr, c.style == 2);
    EXPECT_EQ(set.tabs.HasFlatTabs() != FALSE, c.style == 1 || c.style == 2);
    EXPECT_EQ(set.tabs.HasOneNoteTabs() != FALSE, c.style == 4);
    EXPECT_EQ(set.tabs.HasRoundedTabs() != FALSE, c.style == 6 || c.style == 7);
  }
}

// The context-menu manager's stand-in: records the entries and chooses the one named.
std::vector<std::string> g_menuEntries;
// Compared with the text as the menu holds it, ampersands doubled: choosing "Gamma & Co" would
// take "Gamma && Co" here.
std::string g_menuChoice;
// Stands behind pfnTrackPopupMenu: reads the finished menu by position instead of showing it, and
// answers the command id of the entry whose text equals g_menuChoice. With no match it answers 0,
// the same as a menu closed without a choice. Were two entries to share the text, the later one
// would win.
UINT TrackMenu(HMENU hMenu, int, int, CWnd*, BOOL) {
  g_menuEntries.clear();
  UINT uiChosen = 0;
  for (int i = 0; i < ::GetMenuItemCount(hMenu); i++) {
    char sz[128] = {0};
    ::GetMenuStringA(hMenu, (UINT)i, sz, sizeof(sz), MF_BYPOSITION);
    g_menuEntries.push_back(sz);
    if (g_menuChoice == sz) uiChosen = ::GetMenuItemID(hMenu, i);
  }
  return uiChosen;
}

// Five labels in a window 260 wide cannot all stand in the strip, so the last tab starts out
// hidden. Choosing it from the menu has to make it active and move it from index 4 to index 0,
// where the layout finds room for it first.
TEST(KitTabWnd, DocumentsMenuHidesWhatDoesNotFitAndBringsTheChoiceToTheFront) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D_SCROLLED,
                       {"Zeta document", "Alpha document", "Gamma & Co", "Beta document", "Delta document"},
                       CKitBaseTabWnd::LOCATION_TOP, 260, 200));
  set.tabs.EnableTabDocumentsMenu(TRUE);
  EXPECT_TRUE(set.tabs.HasHiddenTabs());
  // The left button is not shown in documents-menu mode.
  CRect rectLeft;
  set.tabs.GetScrollLeftButton().GetWindowRect(rectLeft);
  EXPECT_TRUE(rectLeft.IsRectEmpty());
  CRect rect;
  // Passes whether GetTabRect refuses the index or answers an empty rectangle; either way the tab
  // has no place in the strip.
  EXPECT_FALSE(set.tabs.GetTabRect(4, rect) && !rect.IsRectEmpty());

  // The hook is global, so it is set just for this one call and cleared right after it; otherwise
  // later tests would get this chooser too.
  g_KitTabWndHooks.pfnTrackPopupMenu = TrackMenu;
  g_menuChoice = "Delta document";
  // Drops what creation and layout reported, so that the "changed" looked for below can come only
  // from the menu choice.
  set.parent.Clear();
  set.tabs.OnShowTabDocumentsMenu(CPoint(10, 10));
  g_KitTabWndHooks.pfnTrackPopupMenu = nullptr;
  // Entries sorted, ampersands doubled.
  const std::vector<std::string> sorted = {"Alpha document", "Beta document", "Delta document", "Gamma && Co",
                                           "Zeta document"};
  EXPECT_EQ(g_menuEntries, sorted);
  EXPECT_EQ(set.ActiveLabel(), "Delta document");
  EXPECT_EQ(set.tabs.GetActiveTabIndex(), 0);
  EXPECT_TRUE(set.tabs.GetTabRect(0, rect) && !rect.IsRectEmpty());
  EXPECT_FALSE(set.parent.Of("changed").empty());
  EXPECT_EQ(CKitTabWnd::GetDocumentsMenuIcon((UINT)-100), nullptr);  // emptied after the menu
}

// Two long labels and a one-letter one in 200 pixels. The short tab needs less than an equal share
// and keeps its natural width; what it leaves over goes to the long ones, which end up equally
// wide.
TEST(KitTabWnd, WithoutScrollButtonsTabsAreSqueezed) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A very long label number one", "Another very long label", "S"},
                       CKitBaseTabWnd::LOCATION_TOP, 200, 150));
  CRect r0, r1, r2, strip;
  ASSERT_TRUE(set.tabs.GetTabRect(0, r0));
  ASSERT_TRUE(set.tabs.GetTabRect(1, r1));
  ASSERT_TRUE(set.tabs.GetTabRect(2, r2));
  set.tabs.GetTabsRect(strip);
  // The short label keeps its width, the long ones share the rest equally.
  EXPECT_EQ(r2.Width(), set.tabs.GetTabNaturalWidth(2));
  EXPECT_EQ(r0.Width(), r1.Width());
  // Without this check the equal widths could also come from two tabs that were never squeezed.
  EXPECT_LT(r0.Width(), set.tabs.GetTabNaturalWidth(0));
  EXPECT_LE(r2.right, strip.right + 2);
  // A squeezed tab answers a tooltip.
  EXPECT_FALSE(set.tabs.GetTabInfo(0)->m_rectToolTip.IsRectEmpty());
  // The short tab shows its whole label inside the strip, so its tooltip rectangle stays empty.
  EXPECT_TRUE(set.tabs.GetTabInfo(2)->m_rectToolTip.IsRectEmpty());
}

// With no border the window area meets the strip directly, but a one-pixel line stays free at the
// top and left. In a client of 200 by 100 with a strip 18 high, the area would run from (1, 1)
// down to y 82, and the strip from 82 to 100.
TEST(KitTabWnd, FlatStripAtTheBottomWithoutBorder) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_FLAT, {"A", "B"}, CKitBaseTabWnd::LOCATION_BOTTOM, 300, 200));
  set.tabs.SetBorderWidth(0);
  CRect area, strip, client;
  set.tabs.GetWndArea(area);
  set.tabs.GetTabsRect(strip);
  set.tabs.GetClientRect(client);
  EXPECT_EQ(area.bottom, strip.top);
  EXPECT_EQ(area.top, client.top + 1);
  EXPECT_EQ(area.left, client.left + 1);
  EXPECT_EQ(strip.bottom, client.bottom);
  // The active tab's window fills the area.
  CRect rectWnd;
  set.tabs.GetActiveWnd()->GetWindowRect(rectWnd);
  // GetWindowRect answers in screen coordinates while the area is in the tab window's client
  // coordinates, so the two compare only after this conversion.
  set.tabs.ScreenToClient(rectWnd);
  EXPECT_EQ(rectWnd, area);
}

TEST(KitTabWnd, WindowAreaBesideTheStrip) {
  struct Case {
    int style, location, border;
  } cases[] = {{0, 1, 2}, {0, 0, 2}, {1, 1, 2}, {3, 0, 0}, {4, 1, 1}};
  for (const Case& c : cases) {
    // A failure names its row as style/location/border, such as 3/0/0.
    SCOPED_TRACE(testing::Message() << c.style << "/" << c.location << "/" << c.border);
    TabSet set;
    ASSERT_TRUE(set.Make(c.style, {"A", "B"}, c.location, 300, 200));
    set.tabs.SetBorderWidth(c.border);
    CRect area, strip;
    set.tabs.GetWndArea(area);
    set.tabs.GetTabsRect(strip);
    EXPECT_EQ(strip.Height(), set.tabs.GetTabsHeight());
    // An inequality, because the border may leave a gap: with a border of 2 and a strip ending at
    // y 20, the area starts at 22.
    if (c.location == CKitBaseTabWnd::LOCATION_TOP)
      EXPECT_GE(area.top, strip.bottom);
    else
      EXPECT_LE(area.bottom, strip.top);
  }
}

TEST(KitTabWnd, HideSingleTabHidesTheStrip) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  set.tabs.SetHideSingleTab(TRUE);
  // With two visible tabs the option alone changes nothing.
  EXPECT_GT(set.tabs.GetTabsHeight(), 0);
  // The tab is hidden, not removed: the option counts visible tabs, so one of two is enough to
  // drop the strip.
  set.tabs.ShowTab(1, FALSE);
  EXPECT_EQ(set.tabs.GetTabsHeight(), 0);
  CRect area, client;
  set.tabs.GetWndArea(area);
  set.tabs.GetClientRect(client);
  // The area takes over the strip's room apart from the frame, for which fewer than 10 pixels are
  // allowed.
  EXPECT_GT(area.Height(), client.Height() - 10);
}

// Control is pressed through the simulated keyboard so that the window finds it held down, while
// the key itself goes straight to PreTranslateMessage. That call must answer TRUE even when no tab
// changes, or the key would travel on to the focused control.
void CtrlKey(CKitTabWnd& tabs, UINT vk) {
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();
  MSG msg = {};
  msg.hwnd = tabs.GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = vk;
  EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
  // Released again so that Control does not stay down for the next call.
  HeadlessKeyUp(VK_CONTROL);
  HeadlessRunUntilIdle();
}

TEST(KitTabWnd, CtrlPageKeysCycleThroughVisibleTabs) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B", "C", "D"}));
  set.tabs.ShowTab(3, FALSE);
  set.tabs.SetActiveTab(2);
  set.parent.Clear();
  CtrlKey(set.tabs, VK_NEXT);  // C is the last visible: round to A
  EXPECT_EQ(set.ActiveLabel(), "A");
  EXPECT_EQ(set.parent.Of("changed").size(), 1u);
  // The way back from A also wraps, and lands on C because the hidden D is skipped in both
  // directions.
  CtrlKey(set.tabs, VK_PRIOR);
  EXPECT_EQ(set.ActiveLabel(), "C");

  TabSet one;
  ASSERT_TRUE(one.Make(CKitTabWnd::STYLE_3D, {"A"}));
  CtrlKey(one.tabs, VK_NEXT);  // consumed, nothing changes
  EXPECT_EQ(one.ActiveLabel(), "A");
  EXPECT_TRUE(one.parent.Of("changed").empty());
}

TEST(KitTabWnd, ScrollButtonsMoveTheStrip) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D_SCROLLED, {"First tab", "Second tab", "Third tab", "Fourth tab", "Fifth"},
                       CKitBaseTabWnd::LOCATION_TOP, 220, 150));
  // The rest of the test needs tabs that overflow the strip; at offset 0 there is then room to
  // scroll to the right only.
  EXPECT_GT(set.tabs.GetMaxScrollOffset(), 0);
  EXPECT_FALSE(set.tabs.GetScrollLeftButton().IsWindowEnabled());
  EXPECT_TRUE(set.tabs.GetScrollRightButton().IsWindowEnabled());
  // A click as the button would send it: notification code 0 in wParam and the button's handle in
  // lParam. The id is 0 as well, so the window has to tell its buttons apart by handle.
  set.tabs.SendMessage(WM_COMMAND, 0, (LPARAM)set.tabs.GetScrollRightButton().GetSafeHwnd());
  // One step, unless the tabs overflow by less than a step; the offset never passes the maximum.
  EXPECT_EQ(set.tabs.GetScrollOffset(), std::min(CKitTabWnd::kScrollStep, set.tabs.GetMaxScrollOffset()));
  EXPECT_TRUE(set.tabs.GetScrollLeftButton().IsWindowEnabled());
  // Activating the last tab scrolls it into view.
  set.tabs.SetActiveTab(4);
  CRect rect, strip;
  set.tabs.GetTabRect(4, rect);
  set.tabs.GetTabsRect(strip);
  EXPECT_LE(rect.right, strip.right);
  EXPECT_GE(rect.left, strip.left);
}

// Walks the drag through its three outcomes in one window: refused by the parent, completed with a
// report, and cancelled. The edge and the mouse positions are in client coordinates; the bounds
// and the reported edge are in screen coordinates.
TEST(KitTabWnd, ResizeEdgeAsksTheParentAndReportsTheNewEdge) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A"}, CKitBaseTabWnd::LOCATION_TOP, 300, 200));
  set.tabs.SetResizeMode(CKitTabWnd::RESIZE_VERT);
  const CRect edge = set.tabs.GetResizeEdgeRect();
  ASSERT_EQ(edge.Width(), CKitTabWnd::kResizeEdge);
  CRect rectWnd;
  set.tabs.GetWindowRect(rectWnd);
  const LPARAM at = MAKELPARAM(edge.CenterPoint().x, edge.CenterPoint().y);

  // Refused without bounds.
  set.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The parent was asked once but gave no bounds, so no capture is taken and the button-up that
  // follows has nothing to report.
  EXPECT_EQ(set.parent.Of("bounds").size(), 1u);
  EXPECT_NE(CWnd::GetCapture(), &set.tabs);
  set.tabs.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(set.parent.Of("dragcomplete").empty());

  // Leaves 100 pixels of room to the right, so the move of 40 below is not cut short by the
  // bounds.
  set.parent.dragBounds = CRect(rectWnd.left, rectWnd.top, rectWnd.right + 100, rectWnd.bottom);
  set.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(CWnd::GetCapture(), &set.tabs);
  const int x = edge.CenterPoint().x + 40;
  set.tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, edge.CenterPoint().y));
  set.tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, edge.CenterPoint().y));
  auto done = set.parent.Of("dragcomplete");
  ASSERT_EQ(done.size(), 1u);
  // The tracker is centred on the cursor and the window's right edge goes to the tracker's right
  // side. With an edge of 5 the tracker starts 5 / 2 = 2 before the cursor and ends 3 after it, so
  // the report is x + 3, moved into screen coordinates by rectWnd.left.
  EXPECT_EQ(done[0].lParam, rectWnd.left + x + (CKitTabWnd::kResizeEdge - CKitTabWnd::kResizeEdge / 2));

  // Cancel mode ends a resize without a report.
  set.parent.Clear();
  set.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  set.tabs.SendMessage(WM_CANCELMODE);
  EXPECT_NE(CWnd::GetCapture(), &set.tabs);
  EXPECT_TRUE(set.parent.Of("dragcomplete").empty());
}

TEST(KitTabWnd, SharedScrollBarTakesHalfTheWidth) {
  TabSet set;
  ASSERT_TRUE(
      set.Make(CKitTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, {"A", "B"}, CKitBaseTabWnd::LOCATION_BOTTOM, 500, 200));
  // The width the tabs and the bar divide between them: the window less four scroll bar widths and
  // the border on both sides. A metric of 16 and a border of 2, for example, would give 500 - 64 -
  // 4 = 432 and a bar of 216.
  const int available = 500 - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * set.tabs.GetBorderWidth();
  EXPECT_EQ(set.tabs.GetSharedScrollBarWidth(), available / 2);
  const CRect splitter = set.tabs.GetSplitterRect();
  EXPECT_EQ(splitter.Width(), CKitTabWnd::kSplitterWidth);
  CRect strip;
  set.tabs.GetTabsRect(strip);
  EXPECT_EQ(strip.right, splitter.left);
  // Dragging the splitter widens the bar; a resize gives it half again.
  const LPARAM at = MAKELPARAM(splitter.CenterPoint().x, splitter.CenterPoint().y);
  set.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The bar's right end stays put and its left end follows the cursor, so moving left by 50 makes
  // the bar wider.
  set.tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(splitter.CenterPoint().x - 50, splitter.CenterPoint().y));
  set.tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(splitter.CenterPoint().x - 50, splitter.CenterPoint().y));
  EXPECT_GT(set.tabs.GetSharedScrollBarWidth(), available / 2);
  // Only the height changes, from 200 to 210, so the same half is expected; a dragged width does
  // not outlive a resize.
  set.tabs.SetWindowPos(nullptr, 0, 0, 500, 210, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(set.tabs.GetSharedScrollBarWidth(), available / 2);
}

// ---- Painting -----------------------------------------------------------------------------------

// Records the order in which the tabs are drawn.
class CRecordingTabWnd : public CKitTabWnd {
 public:
  // The offset of one keeps an active tab 0, noted as -1, apart from an inactive tab 0.
  std::vector<int> order;  // tab index, negative for the active one (-1 - index)
  HGDIOBJ activeFont = nullptr;  // the font selected when the active tab was drawn
  // Sets the height member directly; the areas and buttons follow only after RecalcLayout.
  void ForceStripHeight(int nHeight) { m_nTabsHeight = nHeight; }
  void DrawTab(CDC* pDC, CKitTabInfo* pTab, BOOL bActive) override {
    Note(pTab, bActive);
    // Read before the base class draws, so this is the font the caller had selected for the tab.
    if (bActive) activeFont = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    CKitTabWnd::DrawTab(pDC, pTab, bActive);
  }
  // The second way a tab can be painted. Noting both lets one expected order serve every style,
  // and a tab drawn through both would show up twice.
  void DrawTabUnclipped(CDC* pDC, CKitTabInfo* pTab, BOOL bActive) override {
    Note(pTab, bActive);
    CKitTabWnd::DrawTabUnclipped(pDC, pTab, bActive);
  }

 private:
  // Turns the tab pointer back into its index by searching the window's tabs; a pointer not among
  // them leaves no entry.
  void Note(CKitTabInfo* pTab, BOOL bActive) {
    for (int i = 0; i < GetTabsNum(); i++)
      if (GetTabInfo(i) == pTab) order.push_back(bActive ? -1 - i : i);
  }
};

TEST(KitTabWnd, ActiveTabIsPaintedLast) {
  for (int style : {1, 4, 6}) {
    SCOPED_TRACE(style);
    tabtest::CTabParent parent;
    ASSERT_TRUE(parent.CreateHost(400, 200));
    CRecordingTabWnd tabs;
    ASSERT_TRUE(tabs.Create(style, CRect(0, 0, 400, 200), &parent, 1, CKitBaseTabWnd::LOCATION_TOP));
    std::vector<std::unique_ptr<tabtest::CTabPage>> pages;
    for (int i = 0; i < 4; i++) {
      // The tab window keeps working with these page objects, so each lives on the heap and keeps
      // its address when the vector grows.
      pages.push_back(std::make_unique<tabtest::CTabPage>());
      pages.back()->CreatePage(&tabs, 10 + i, RGB(255, 255, 255));
      tabs.AddTab(pages.back().get(), ("Tab " + std::to_string(i)).c_str(), (UINT)-1, FALSE);
    }
    tabs.SetActiveTab(1);
    // Lets pending paints run first; otherwise they could add their own entries to the order.
    HeadlessRunUntilIdle();
    tabs.order.clear();
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Tabs are drawn from the last to the first, passing over the active one, which comes at the
    // end: 3, 2, 0, then tab 1 as -1 - 1 = -2. An inactive tab therefore lies over its right
    // neighbour and the active one over both sides.
    EXPECT_EQ(tabs.order, (std::vector<int>{3, 2, 0, -2}));
    // Destroyed here while the pages and the parent still exist; the pages, declared last, would
    // otherwise go first.
    tabs.DestroyWindow();
  }
}

TEST(KitTabWnd, ActiveFlatTabCoversItsNeighbour) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_FLAT, {"Left", "Right"}, CKitBaseTabWnd::LOCATION_TOP, 300, 150));
  set.tabs.SetActiveTabColor(RGB(255, 0, 0));
  set.tabs.SetTabBkColor(0, RGB(0, 0, 255));
  set.tabs.SetTabBkColor(1, RGB(0, 0, 255));
  CRect r1;
  set.tabs.GetTabRect(1, r1);
  // Near the open side both trapezoids cover a few pixels right of the second tab's start.
  const CPoint probe(r1.left + 5, r1.bottom - 3);
  // Tab 1 starts left of the probe and covers it in any case. Tab 0 must reach across that start
  // when it is active, which makes the second round the telling one.
  for (int active : {1, 0}) {
    SCOPED_TRACE(active);
    set.tabs.SetActiveTab(active);
    set.tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF clr = HeadlessWindowPixel(set.tabs.GetSafeHwnd(), probe.x, probe.y);
    // The overlap shows the active tab's colour whichever side it is on.
    EXPECT_EQ(clr, RGB(255, 0, 0));
  }
}

TEST(KitTabWnd, LowStripPaintsNoTabsButTheFrame) {
  tabtest::CTabParent parent;
  ASSERT_TRUE(parent.CreateHost(300, 200));
  CRecordingTabWnd tabs;
  ASSERT_TRUE(
      tabs.Create(CKitTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 300, 200), &parent, 1, CKitBaseTabWnd::LOCATION_BOTTOM));
  tabtest::CTabPage page;
  page.CreatePage(&tabs, 10, RGB(255, 255, 255));
  tabs.AddTab(&page, "Only", (UINT)-1, FALSE);
  // Must come after AddTab, and the layout must be redone from it, for the strip to be too low for
  // tabs when it is painted.
  tabs.ForceStripHeight(5);
  tabs.RecalcLayout();
  tabs.order.clear();
  tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(tabs.order.empty());
  // The frame is there: the client's corner is not left unpainted (black).
  EXPECT_NE(HeadlessWindowPixel(tabs.GetSafeHwnd(), 0, 0), RGB(0, 0, 0));
  CRect rectButton;
  tabs.GetScrollRightButton().GetWindowRect(rectButton);
  EXPECT_FALSE(rectButton.IsRectEmpty());
  tabs.DestroyWindow();
}

// ---- In the MDI client ----------------------------------------------------------------------------

class KitTabWndMDI : public testing::Test {
 protected:
  // Static because the hook is a plain function pointer and ClientOf has no fixture object to ask.
  // While it is null, no window counts as being in an MDI client.
  static CWnd* client;
  // The parent stands for the client area of a tab group.
  static CWnd* ClientOf(const CKitBaseTabWnd* pTabWnd) {
    // FromHandlePermanent answers only objects already attached to a handle, never a temporary
    // wrapper, so comparing the pointer with client is reliable.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pTabWnd->GetSafeHwnd()));
    return pParent != nullptr && pParent == client ? pParent : nullptr;
  }
  void SetUp() override {
    // The whole hook table is kept and put back in TearDown, so a test may change other hooks too.
    saved = g_KitTabWndHooks;
    g_KitTabWndHooks.pfnGetMDIClientArea = ClientOf;
  }
  void TearDown() override {
    g_KitTabWndHooks = saved;
    // The client is a local of the test body and is gone by now.
    client = nullptr;
  }
  KitTabWndHooks saved;
};
CWnd* KitTabWndMDI::client = nullptr;

TEST_F(KitTabWndMDI, DraggingATabAsksTheClientOnlyBeyondTheDragDistance) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D_ONENOTE, {"A", "B", "C"}, CKitBaseTabWnd::LOCATION_TOP, 400, 300));
  client = &set.parent;
  CRect rect;
  set.tabs.GetTabRect(1, rect);
  CPoint pt = rect.CenterPoint();
  // The simulated mouse takes screen coordinates, while GetTabRect answers in client coordinates.
  set.tabs.ClientToScreen(&pt);
  const int drag = ::GetSystemMetrics(SM_CXDRAG);

  // Released inside the strip after a drag: no move, no activation of the child.
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(set.ActiveLabel(), "B");
  EXPECT_TRUE(set.tabs.IsTracking());
  set.parent.Clear();
  // One pixel short of the system's drag distance, this still counts as a click in progress and
  // the client hears nothing.
  HeadlessMouseMove(pt.x + drag - 1, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(set.parent.Of("groupmove").empty());
  HeadlessMouseMove(pt.x + drag + 20, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(set.parent.Of("groupmove").empty());
  HeadlessMouseUp(pt.x + drag + 20, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(set.parent.Of("movecomplete").empty());
  EXPECT_TRUE(set.parent.Of("mdiactivate").empty());
  EXPECT_EQ(set.Labels(), "A B C");

  // Released outside the strip: the client is asked to move the tab to another group.
  HeadlessAdvanceClock(1000);  // no double click
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(set.tabs.IsTracking());
  // The strip is at the top, so 150 pixels down is well outside it though still over the tab
  // window.
  HeadlessMouseMove(pt.x, pt.y + 150);
  HeadlessRunUntilIdle();
  HeadlessMouseUp(pt.x, pt.y + 150);
  HeadlessRunUntilIdle();
  EXPECT_EQ(set.parent.Of("movecomplete").size(), 1u);

  // A click without a drag activates the tab's child in the client.
  set.parent.Clear();
  HeadlessAdvanceClock(1000);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  auto activations = set.parent.Of("mdiactivate");
  ASSERT_FALSE(activations.empty());
  // The last activation decides, as more than one may be sent; its wParam holds the child's window
  // handle.
  EXPECT_EQ((HWND)activations.back().wParam, set.tabs.GetTabWnd(1)->GetSafeHwnd());
}

// With bold-active on, the active tab's label is bold, except in the MDI client's document tabs,
// which never draw it bold; the other tabs are never bold.
TEST_F(KitTabWndMDI, TheActiveTabIsBoldOutsideTheMDIClientOnly) {
  for (bool inClient : {false, true}) {
    SCOPED_TRACE(inClient);
    tabtest::CTabParent parent;
    ASSERT_TRUE(parent.CreateHost(400, 200));
    // Set before Create, so the window finds its MDI client parent from the start.
    client = inClient ? &parent : nullptr;
    CRecordingTabWnd tabs;
    ASSERT_TRUE(
        tabs.Create(CKitTabWnd::STYLE_3D_ONENOTE, CRect(0, 0, 400, 200), &parent, 1, CKitBaseTabWnd::LOCATION_TOP));
    EXPECT_EQ(tabs.GetMDIClientParent() != nullptr, inClient);
    std::vector<std::unique_ptr<tabtest::CTabPage>> pages;
    for (int i = 0; i < 2; i++) {
      pages.push_back(std::make_unique<tabtest::CTabPage>());
      pages.back()->CreatePage(&tabs, 10 + i, RGB(255, 255, 255));
      tabs.AddTab(pages.back().get(), ("文档" + std::to_string(i)).c_str(), (UINT)-1, FALSE);
    }
    tabs.SetActiveTab(1);
    for (BOOL bold : {FALSE, TRUE}) {
      tabs.SetBoldActiveTab(bold);
      // Cleared so that the font noted in the previous round cannot count for this one.
      tabs.activeFont = nullptr;
      tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      // Compares font handles, not weights: the label has to be drawn with the shared bold font
      // itself.
      EXPECT_EQ(tabs.activeFont == g_KitGlobalData.fontBold.GetSafeHandle(), bold != FALSE && !inClient) << bold;
    }
    tabs.DestroyWindow();
  }
}

TEST(KitTabWnd, CloseButtonFollowsTheWindowsCloseCommand) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D_SCROLLED, {"A"}, CKitBaseTabWnd::LOCATION_TOP, 400, 300, TRUE));
  tabtest::CTabPage page;
  // WS_SYSMENU is what gives the page a system menu whose close command can be grayed.
  ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_SYSMENU, CRect(0, 0, 10, 10),
                            &set.tabs, 300));
  HMENU hSysMenu = ::GetSystemMenu(page.GetSafeHwnd(), FALSE);
  if (hSysMenu == nullptr) GTEST_SKIP() << "child windows have no system menu here";
  ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  // Added only after its close command is grayed; the button takes its state from the page being
  // activated, and is enabled again on returning to the first tab.
  set.tabs.AddTab(&page, "no close", (UINT)-1, FALSE);
  set.tabs.SetActiveTab(1);
  EXPECT_FALSE(set.tabs.GetCloseButton().IsWindowEnabled());
  set.tabs.SetActiveTab(0);
  EXPECT_TRUE(set.tabs.GetCloseButton().IsWindowEnabled());
  // The page was declared after the set and would be destroyed before it, so the tab window goes
  // first, while the page still exists.
  set.tabs.DestroyWindow();
}

}  // namespace
}  // namespace kittabwnd_test
