// The Outlook page window: page buttons stacked round the active page, the lone page without a
// button, the 2003 look's stacked buttons and page icons, the page switch and the drops of
// Outlook buttons over page buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/tab_fixture.h"
#include "platform/app/frame.h"
#include "platform/app/view.h"
#include "platform/win/headless.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/outlook/kitoutlookpageanimation.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/outlook/koutlookcustomizebutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

namespace kitoutlookwnd_test {

namespace {

// The look can be switched on a window that already exists, and the pressed and highlighted
// buttons can be set without mouse input. Since b2003 is a plain field, changing it lays nothing
// out: a test has to cause a new layout itself.
class TestOutlookWnd : public CKitOutlookWnd {
 public:
  BOOL b2003 = FALSE;
  BOOL IsMode2003() const override { return b2003; }
  int Pressed() const { return m_iPressed; }
  // WillAnimate takes this state for a click in progress. Passing -1 ends it again.
  void PressAndHighlight(int iTab) { m_iPressed = m_iHighlighted = iTab; }
};

// A host window, the Outlook window in it and the pages as the Outlook window's children. The page
// objects are held by pointer, so their addresses, which AddTab is given, stay valid while the
// vector grows.
struct Pages {
  tabtest::CTabParent parent;
  TestOutlookWnd wnd;
  std::vector<std::unique_ptr<tabtest::CTabPage>> pages;

  // The windows are destroyed here, child before parent, while the C++ objects still exist. The
  // members themselves go afterwards in reverse order: pages, wnd, parent.
  ~Pages() {
    if (wnd.GetSafeHwnd() != nullptr) wnd.DestroyWindow();
    if (parent.GetSafeHwnd() != nullptr) parent.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  bool Make(int nPages, int cx, int cy, BOOL b2003 = FALSE) {
    if (!parent.CreateHost(cx, cy)) return false;
    // Set before Create, so that the window is in the wanted look from its first layout on.
    wnd.b2003 = b2003;
    if (!wnd.Create(CRect(0, 0, cx, cy), &parent, 1)) return false;
    for (int i = 0; i < nPages; ++i) {
      pages.push_back(std::make_unique<tabtest::CTabPage>());
      if (!pages.back()->CreatePage(&wnd, 10 + i, RGB(255, 255, 255))) return false;
      wnd.AddTab(pages.back().get(), ("Page " + std::to_string(i)).c_str(), (UINT)-1, FALSE);
    }
    // One layout after the last page has been added, so tests can read button rectangles right
    // after Make.
    wnd.RecalcLayout();
    return true;
  }
  CRect Button(int i) const { return wnd.GetTabInfo(i)->m_rect; }
  // GetTabsHeight is called through a const_cast so that this helper can stay const beside Button.
  int Height() const { return const_cast<TestOutlookWnd&>(wnd).GetTabsHeight(); }
};

// A look that records the page buttons it is asked to fill.
class CPageLook : public CKitVisualManager {
  // SetDefaultManager is given a runtime class and not an object, so the look must be creatable
  // from its class.
  DECLARE_DYNCREATE(CPageLook)
 public:
  // Static, since the tests hold no pointer to the look in use. The lists grow with each paint, so
  // a test clears them just before the redraw it wants to count.
  static inline std::vector<CRect> filled;
  static inline std::vector<CRect> grippers;
  // Both overrides record the rectangle and then call the base class, so that the window is
  // painted as usual.
  void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar) override {
    grippers.push_back(rectGripper);
    CKitVisualManager::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
  }
  void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bHighlighted, BOOL bPressed,
                               COLORREF& clrText) override {
    filled.push_back(rect);
    CKitVisualManager::OnFillOutlookPageButton(pDC, rect, bHighlighted, bPressed, clrText);
  }
};
IMPLEMENT_DYNCREATE(CPageLook, CKitVisualManager)

}  // namespace

// With page 1 of 4 active, buttons 0 and 1 form the upper group and buttons 2 and 3 the lower one,
// with the page between them.
TEST(KitOutlookWnd, ButtonsUpToTheActivePageStandAboveItAndTheRestAgainstTheBottom) {
  Pages set;
  ASSERT_TRUE(set.Make(4, 200, 400));
  ASSERT_TRUE(set.wnd.SetActiveTab(1));
  const int h = set.Height();
  ASSERT_GT(h, 0);
  const CRect area = set.wnd.GetPageArea();
  EXPECT_EQ(set.Button(0).bottom, set.Button(1).top);
  EXPECT_EQ(area.top, set.Button(1).bottom) << "the page lies under its button";
  // A rectangle's bottom is exclusive, so the 1 added here is a pixel left free between the page
  // and the lower group.
  EXPECT_EQ(set.Button(2).top, area.bottom + 1);
  EXPECT_EQ(set.Button(3).top, set.Button(2).bottom);
  EXPECT_EQ(set.Button(3).bottom, 400 - 1) << "the last button against the frame at the bottom";
  CRect rectPage;
  // GetWindowRect answers in screen coordinates, while page area and buttons are in client
  // coordinates of the Outlook window.
  set.pages[1]->GetWindowRect(&rectPage);
  set.wnd.ScreenToClient(&rectPage);
  EXPECT_EQ(rectPage, area);
  EXPECT_TRUE(set.pages[1]->IsWindowVisible());
  EXPECT_FALSE(set.pages[0]->IsWindowVisible());

  // The two groups of buttons are the two areas of page buttons.
  CRect top, bottom;
  // The two areas come in screen coordinates as well, unlike the points taken by IsPtInTabArea and
  // FindTargetWnd below, which are client points.
  set.wnd.GetTabArea(top, bottom);
  set.wnd.ScreenToClient(&top);
  set.wnd.ScreenToClient(&bottom);
  EXPECT_EQ(top, CRect(set.Button(0).left, set.Button(0).top, set.Button(1).right, set.Button(1).bottom));
  EXPECT_EQ(bottom, CRect(set.Button(2).left, set.Button(2).top, set.Button(3).right, set.Button(3).bottom));
  EXPECT_TRUE(set.wnd.IsPtInTabArea(set.Button(3).CenterPoint()));
  EXPECT_FALSE(set.wnd.IsPtInTabArea(area.CenterPoint()));
  // Over a page button there is no target window; over the page the target is the parent of the
  // Outlook window.
  EXPECT_EQ(set.wnd.FindTargetWnd(set.Button(0).CenterPoint()), nullptr);
  EXPECT_EQ(set.wnd.FindTargetWnd(area.CenterPoint()), &set.parent);
}

TEST(KitOutlookWnd, ALonePageWithTheHideFlagHasNoButtonAndFillsTheWindow) {
  struct Case {
    BOOL bHide;
    bool bButton;
  } cases[] = {{TRUE, false}, {FALSE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bHide);
    Pages set;
    ASSERT_TRUE(set.Make(1, 200, 300));
    set.wnd.SetHideSingleTab(c.bHide);
    set.wnd.RecalcLayout();
    EXPECT_EQ(!set.Button(0).IsRectEmpty(), c.bButton);
    // The point lies 5 pixels below the top edge, where a lone page has its button if it has one
    // and otherwise the page itself.
    EXPECT_EQ(set.wnd.IsPtInTabArea(CPoint(100, 5)), c.bButton);
    if (!c.bButton) {
      // The page takes all of the 200 by 300 window except a frame of one pixel on each side.
      EXPECT_EQ(set.wnd.GetPageArea(), CRect(1, 1, 199, 299));
    }
  }
}

// The last case shows that the flag counts for a lone page only: with two pages both buttons are
// drawn although it is set.
TEST(KitOutlookWnd, ALonePageWithTheHideFlagDrawsNoPageButton) {
  // The default look is shared by all windows, so it is set back at the end of the test.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CPageLook));
  struct Case {
    int nPages;
    BOOL bHide;
    size_t nDrawn;
  } cases[] = {{1, TRUE, 0}, {1, FALSE, 1}, {2, TRUE, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPages * 10 + c.bHide);
    Pages set;
    ASSERT_TRUE(set.Make(c.nPages, 200, 300));
    set.wnd.SetHideSingleTab(c.bHide);
    set.wnd.SetActiveTab(0);
    set.wnd.RecalcLayout();
    // Paints still pending from creation and layout are worked off first and their records
    // dropped, so that only the forced redraw is counted.
    HeadlessRunUntilIdle();
    CPageLook::filled.clear();
    set.wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(CPageLook::filled.size(), c.nDrawn);
  }
  CKitVisualManager::SetDefaultManager(nullptr);
}

// A page that can be dragged off shows a gripper at its button's right end, right of the label;
// the 2003 look, whose pages stay, draws none.
TEST(KitOutlookWnd, ADetachablePageShowsAGripperRightOfItsLabel) {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CPageLook));
  struct Case {
    const char* name;
    BOOL bDetachable;
    BOOL b2003;
    bool bGripper;
  } cases[] = {{"detachable", TRUE, FALSE, true}, {"fixed", FALSE, FALSE, false}, {"2003 look", TRUE, TRUE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pages set;
    ASSERT_TRUE(set.Make(2, 200, 300, c.b2003));
    for (int i = 0; i < 2; ++i) set.wnd.EnableTabDetach(i, c.bDetachable);
    set.wnd.SetActiveTab(0);
    // Buttons are measured after this layout, so detachability, look and active page must all be
    // set before it.
    set.wnd.RecalcLayout();
    HeadlessRunUntilIdle();
    CPageLook::grippers.clear();
    set.wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(CPageLook::grippers.size(), c.bGripper ? 2u : 0u);
    if (!c.bGripper) continue;
    // Grippers are matched to buttons by index, which relies on the buttons being painted in page
    // order.
    for (int i = 0; i < 2; ++i) {
      const CRect button = set.Button(i), gripper = CPageLook::grippers[(size_t)i];
      // Within the button's last dozen pixels (its border taken off first).
      EXPECT_TRUE(gripper.left >= button.right - 12 && gripper.right <= button.right && gripper.top > button.top &&
                  gripper.bottom < button.bottom && gripper.Width() > 0)
          << i << " " << gripper.left << "," << gripper.top << "," << gripper.right << "," << gripper.bottom << " in "
          << button.left << "," << button.top << "," << button.right << "," << button.bottom;
    }
  }
  CKitVisualManager::SetDefaultManager(nullptr);
}

TEST(KitOutlookWnd, ScrollButtonsTakeASquareAtTheRightOfTheActiveButtonAndTheNext) {
  Pages set;
  ASSERT_TRUE(set.Make(3, 200, 300));
  set.wnd.SetActiveTab(0);
  // Taken before the scroll buttons are switched on, as the full width to compare with.
  const CRect before = set.Button(0);
  set.wnd.SetScrollButtons(TRUE, FALSE, TRUE);
  ASSERT_TRUE(set.wnd.HasScrollButtons());
  const int h = set.Height();
  // The square is as wide as a button is high, so each of the two buttons ends h pixels earlier.
  // Button 0 is directly above the page and button 1 directly below it.
  EXPECT_EQ(set.Button(0).right, before.right - h);
  EXPECT_EQ(set.Button(1).right, before.right - h);
  EXPECT_EQ(set.Button(2).right, before.right) << "only the active button and the next one";
  // The last page active: the down button moves to the bottom-right square.
  set.wnd.SetActiveTab(2);
  // Below the last page there is no button to shorten, so the page gives way instead. In a window
  // 300 high it would reach down to 299; a strip of h and one free pixel leave 298 - h.
  const CRect area = set.wnd.GetPageArea();
  EXPECT_EQ(set.Button(2).right, before.right - h);
  EXPECT_EQ(area.bottom, 300 - 2 - h);
  // Never in the 2003 look.
  set.wnd.b2003 = TRUE;
  // Scroll buttons are asked for again after the look has changed, and still none appear.
  set.wnd.SetScrollButtons(TRUE, TRUE, TRUE);
  EXPECT_FALSE(set.wnd.HasScrollButtons());
}

TEST(KitOutlookWnd, TheLookOf2003StacksWhatFitsAndShowsTheRestAsIcons) {
  Pages set;
  // Room for two stacked buttons of five.
  ASSERT_TRUE(set.Make(5, 200, 10));
  // The window is created only 10 pixels high because its real height depends on h, which can be
  // measured only once pages exist.
  const int h = set.Height();
  EXPECT_EQ(set.wnd.GetToolbarHeight(), 0) << "no page icons outside the 2003 look";
  set.wnd.b2003 = TRUE;
  const int nToolbar = set.wnd.GetToolbarHeight();
  ASSERT_EQ(nToolbar, 16 + 12);
  // The parent is resized along with the window, so that it does not cut off the lower part. The
  // extra h / 2 must not count as room for a third button.
  set.parent.MoveWindow(0, 0, 200, 2 + h + nToolbar + 2 * 2 * h + h / 2);
  set.wnd.MoveWindow(0, 0, 200, 2 + h + nToolbar + 2 * 2 * h + h / 2);
  set.wnd.SetActiveTab(0);
  EXPECT_EQ(set.wnd.GetMaxButtonsCount(), 2);
  // The wanted count stays at 5 although only 2 buttons fit. The layout uses the smaller number,
  // so pages 2, 3 and 4 become icons.
  EXPECT_EQ(set.wnd.GetVisibleButtonsCount(), 5);
  EXPECT_EQ(set.wnd.GetToolbarPages(), (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(set.Button(0).IsRectEmpty());
  EXPECT_EQ(set.Button(0).top, set.wnd.GetSplitterRect().bottom);
  EXPECT_FALSE(set.wnd.GetCaptionRect().IsRectEmpty());
  EXPECT_FALSE(set.wnd.IsTabDetachable(0));

  // The count runs down to 0, one page more on the toolbar each time.
  set.wnd.SetVisibleButtonsCount(2);
  set.wnd.RecalcLayout();
  EXPECT_FALSE(set.wnd.CanShowMoreButtons()) << "at the maximum";
  // From 2 stacked buttons to 1: page 1 leaves the stack and comes first among the icons, which
  // keep page order.
  set.wnd.SendMessage(WM_COMMAND, ID_KIT_OUTLOOK_SHOW_FEWER);
  EXPECT_EQ(set.wnd.GetToolbarPages(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(set.wnd.CanShowMoreButtons());
  set.wnd.SendMessage(WM_COMMAND, ID_KIT_OUTLOOK_SHOW_FEWER);
  EXPECT_EQ(set.wnd.GetVisibleButtonsCount(), 0);
  EXPECT_FALSE(set.wnd.CanShowFewerButtons());
  set.wnd.SendMessage(WM_COMMAND, ID_KIT_OUTLOOK_SHOW_FEWER);
  EXPECT_EQ(set.wnd.GetVisibleButtonsCount(), 0) << "disabled at 0";
  EXPECT_EQ(set.wnd.GetToolbarPages().size(), 5u);
  // Four commands from 0 would give 4, but the count stops at 2, the number that fits, and not at
  // the 5 it started with.
  for (int i = 0; i < 4; ++i) set.wnd.SendMessage(WM_COMMAND, ID_KIT_OUTLOOK_SHOW_MORE);
  EXPECT_EQ(set.wnd.GetVisibleButtonsCount(), 2) << "stops at the maximum";
  EXPECT_EQ(set.wnd.GetToolbarPages(), (std::vector<int>{2, 3, 4}));
}

TEST(KitOutlookWnd, ThePageIconsStandForThePagesLeftOffTheStackAndSwitchToThem) {
  Pages set;
  ASSERT_TRUE(set.Make(5, 200, 10));
  set.wnd.b2003 = TRUE;
  const int h = set.Height();
  // The same height as in the stacking test above: room for two buttons, which leaves pages 2, 3
  // and 4 to the icon row.
  const int cy = 2 + h + set.wnd.GetToolbarHeight() + 2 * 2 * h + h / 2;
  set.parent.MoveWindow(0, 0, 200, cy);
  set.wnd.MoveWindow(0, 0, 200, cy);
  set.wnd.SetActiveTab(0);
  CKitOutlookBarToolBar& row = set.wnd.GetPageToolBar();
  ASSERT_TRUE(row.IsWindowVisible());
  CRect rectRow;
  row.GetWindowRect(&rectRow);
  set.wnd.ScreenToClient(&rectRow);
  // The pixel below the row is the window's frame.
  EXPECT_EQ(rectRow.bottom, cy - 1) << "at the bottom";
  std::vector<int> pages;
  // PageOf is negative for a button that stands for no page, so such buttons are passed over here
  // and in the loops below.
  for (int i = 0; i < row.GetCount(); ++i)
    if (row.PageOf(i) >= 0) pages.push_back(row.PageOf(i));
  EXPECT_EQ(pages, set.wnd.GetToolbarPages());
  ASSERT_EQ(pages, (std::vector<int>{2, 3, 4}));
  // A click on the icon of page 3 makes it active and checks that icon alone.
  int iIcon = -1;
  // A place on the row is not a page index, as the row starts with page 2 here. The icon therefore
  // has to be searched for.
  for (int i = 0; i < row.GetCount(); ++i)
    if (row.PageOf(i) == 3) iIcon = i;
  ASSERT_GE(iIcon, 0);
  EXPECT_TRUE(row.OnSendCommand(row.GetButton(iIcon)));
  EXPECT_EQ(set.wnd.GetActiveTabIndex(), 3);
  for (int i = 0; i < row.GetCount(); ++i) {
    if (row.PageOf(i) >= 0) {
      EXPECT_EQ((row.GetButton(i)->m_nStyle & KIT_TBBS_CHECKED) != 0, i == iIcon) << i;
    }
  }
  // Outside the 2003 look there is no row.
  set.wnd.b2003 = FALSE;
  // Changing b2003 alone moves nothing; it is the layout that hides the row.
  set.wnd.RecalcLayout();
  EXPECT_FALSE(row.IsWindowVisible());
}

TEST(KitOutlookWnd, IconsThatDoNotFitAreListedInTheDropDownNearestFirst) {
  Pages set;
  ASSERT_TRUE(set.Make(6, 200, 10));
  set.wnd.b2003 = TRUE;
  const int h = set.Height();
  // No stacked button: every page on the row, which has room for two icons only.
  const int nStep = 16 + 8;
  const int nCustomize = 16 + 10;
  // That is 26 - 2 + 48 + 12 + 2 = 86 pixels: two whole steps of 24 and half a step more, which is
  // too little for a third icon.
  const int cx = nCustomize - 2 + 2 * nStep + nStep / 2 + 2;
  const int cy = 2 + h + set.wnd.GetToolbarHeight() + 2 * h;
  set.parent.MoveWindow(0, 0, cx, cy);
  set.wnd.MoveWindow(0, 0, cx, cy);
  set.wnd.SetActiveTab(0);
  // A count of 0 puts all six pages on the row.
  set.wnd.SetVisibleButtonsCount(0);
  set.wnd.RecalcLayout();
  CKitOutlookBarToolBar& row = set.wnd.GetPageToolBar();
  ASSERT_NE(row.GetChevron(), nullptr);
  std::vector<int> hidden;
  CObList& list = row.GetChevron()->GetInvisibleButtons();
  // GetNext moves pos on to the next entry and gives nullptr after the last one. Each hidden
  // button is turned back into its page through its index on the row.
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    hidden.push_back(row.PageOf(row.ButtonToIndex(static_cast<CKitToolbarButton*>(list.GetNext(pos)))));
  EXPECT_EQ(hidden, (std::vector<int>{0, 1, 2, 3}));
  for (int i = 0; i < row.GetCount(); ++i) {
    if (row.PageOf(i) < 4) continue;
    SCOPED_TRACE(i);
    EXPECT_FALSE(row.GetButton(i)->Rect().IsRectEmpty());
    // With these widths the limit is 86 - 26 + 4 = 64. Pages 4 and 5, the last two, are the ones
    // that keep their icons.
    EXPECT_LE(row.GetButton(i)->Rect().right, cx - nCustomize + 4) << "overlapping its neighbour by 2";
    EXPECT_GE(row.GetButton(i)->Rect().left, 0);
  }
}

TEST(KitOutlookWnd, TheDropDownEndsWithTheStackCommandsEnabledAsTheyCanRun) {
  Pages set;
  ASSERT_TRUE(set.Make(5, 200, 10));
  set.wnd.b2003 = TRUE;
  const int h = set.Height();
  // Again two buttons fit at most, so the first case below is at the upper limit and the last one
  // at the lower.
  const int cy = 2 + h + set.wnd.GetToolbarHeight() + 2 * 2 * h + h / 2;
  set.parent.MoveWindow(0, 0, 200, cy);
  set.wnd.MoveWindow(0, 0, 200, cy);
  set.wnd.SetActiveTab(0);
  auto* pButton = dynamic_cast<COutlookCustomizeButton*>(set.wnd.GetPageToolBar().GetCustomizeButton());
  ASSERT_NE(pButton, nullptr);
  struct Case {
    int nStacked;
    bool bMore, bFewer;
  } cases[] = {{2, false, true}, {1, true, true}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStacked);
    set.wnd.SetVisibleButtonsCount(c.nStacked);
    set.wnd.RecalcLayout();
    // Each call makes a new menu that belongs to the caller. It is made after the new count has
    // been laid out, as its commands are enabled by that count.
    std::unique_ptr<CKitPopupMenu> pMenu(pButton->CreatePopupMenu());
    ASSERT_NE(pMenu, nullptr);
    const int n = pMenu->GetMenuItemCount();
    ASSERT_GE(n, 3);
    struct Expect {
      UINT nID;
      const char* text;
      bool bEnabled;
    } expect[] = {{ID_KIT_OUTLOOK_SHOW_MORE, "Show &More Buttons", c.bMore},
                  {ID_KIT_OUTLOOK_SHOW_FEWER, "Show &Fewer Buttons", c.bFewer},
                  {ID_KIT_OUTLOOK_OPTIONS, "Na&vigation Pane Options...", true}};
    for (int i = 0; i < 3; ++i) {
      // The three commands are counted from the end, so the check does not depend on how many
      // entries come before them.
      const CKitToolbarMenuButton* pItem = pMenu->GetMenuItem(n - 3 + i);
      ASSERT_NE(pItem, nullptr);
      EXPECT_EQ(pItem->m_nID, expect[i].nID);
      EXPECT_STREQ(pItem->m_strText, expect[i].text);
      EXPECT_EQ((pItem->m_nStyle & KIT_TBBS_DISABLED) == 0, expect[i].bEnabled) << i;
    }
  }
}

TEST(KitOutlookWnd, APageSwitchFromTheProgramNeverAnimates) {
  Pages set;
  ASSERT_TRUE(set.Make(3, 200, 300));
  // The switch is shared by all Outlook windows, so it has to be off again when the test ends; the
  // last check does that as well.
  CKitOutlookWnd::s_bEnableAnimation = TRUE;
  EXPECT_FALSE(set.wnd.WillAnimate(2)) << "no click in progress";
  set.wnd.PressAndHighlight(2);
  // Three things must hold together: the switch is on, the new page's button is pressed and
  // highlighted, and the look is not that of 2003. The other checks each take one of them away.
  EXPECT_TRUE(set.wnd.WillAnimate(2));
  set.wnd.b2003 = TRUE;
  EXPECT_FALSE(set.wnd.WillAnimate(2)) << "never in the 2003 look";
  set.wnd.b2003 = FALSE;
  CKitOutlookWnd::s_bEnableAnimation = FALSE;
  EXPECT_FALSE(set.wnd.WillAnimate(2)) << "off by default";
}

namespace {

// What each pause of the animation saw.
struct AnimationFrame {
  // In client coordinates of the Outlook window, to be compared directly with the steps calculated
  // in the test.
  CRect rectOldPage;
  std::vector<CRect> buttons;
  BOOL bLayoutLocked;
  BOOL bClipChildren;
};
// The pause hook is a plain function pointer that gets the milliseconds and nothing else, so the
// function behind it finds its window and its results in globals.
std::vector<AnimationFrame> g_frames;
Pages* g_pAnimated = nullptr;
// Must be set before each switch, since the hook measures this page's window.
int g_iOldPage = -1;

// Stands in for Sleep between two steps, so each call sees the window just as that step has left
// it.
void RecordFrame(DWORD dwMilliseconds) {
  EXPECT_EQ(dwMilliseconds, CKitOutlookPageAnimation::kStepPauseMs);
  AnimationFrame frame;
  g_pAnimated->pages[g_iOldPage]->GetWindowRect(&frame.rectOldPage);
  g_pAnimated->wnd.ScreenToClient(&frame.rectOldPage);
  // All buttons are recorded, so the position in the list is the page index.
  for (int i = 0; i < g_pAnimated->wnd.GetTabsNum(); ++i) frame.buttons.push_back(g_pAnimated->Button(i));
  frame.bLayoutLocked = CKitDockManager::m_bRestoringLayout;
  frame.bClipChildren = (g_pAnimated->wnd.GetStyle() & WS_CLIPCHILDREN) != 0;
  g_frames.push_back(frame);
  // The animation runs on the test clock.
  HeadlessAdvanceClock(dwMilliseconds);
}

}  // namespace

TEST(KitOutlookWnd, AClickedPageSwitchSlidesTheButtonsStepByStepUnderTheLayoutLock) {
  Pages set;
  ASSERT_TRUE(set.Make(4, 200, 400));
  Pages plain;  // the same switch without animation
  ASSERT_TRUE(plain.Make(4, 200, 400));
  ASSERT_TRUE(set.wnd.SetActiveTab(3));
  ASSERT_TRUE(plain.wnd.SetActiveTab(3));
  CKitOutlookWnd::s_bEnableAnimation = TRUE;
  CKitOutlookWnd::s_pfnAnimationPause = &RecordFrame;
  g_pAnimated = &set;
  const struct Case {
    // From 3 to 1 the buttons 2 and 3 slide down; from 1 to 2 button 2 alone slides up.
    int iOld;
    int iNew;
  } cases[] = {{3, 1}, {1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iNew);
    g_frames.clear();
    g_iOldPage = c.iOld;
    // The buttons from below the upper page to the lower page's, and the old page, as they
    // stand before the switch.
    std::vector<CRect> moving;
    // The upper page's own button stays where it is, so the range starts one after the smaller
    // index: 2 and 3 for the first case, just 2 for the second.
    for (int i = std::min(c.iOld, c.iNew) + 1; i <= std::max(c.iOld, c.iNew); ++i) moving.push_back(set.Button(i));
    CRect rectOld;
    set.pages[c.iOld]->GetWindowRect(&rectOld);
    set.wnd.ScreenToClient(&rectOld);
    // The direction is down if the new page comes before the old one. The expected steps have to
    // be calculated now, because the switch moves the buttons and hides the old page.
    const CKitOutlookPageAnimation expected(rectOld, moving, c.iNew < c.iOld);
    // Guards against an empty check: without steps the loop over the frames would compare nothing.
    ASSERT_GT(expected.GetStepCount(), 2);

    const ULONGLONG tStart = HeadlessNow();
    set.wnd.PressAndHighlight(c.iNew);  // a click on the page button in progress
    // The whole animation runs inside this call, so the frames are complete when it returns.
    ASSERT_TRUE(set.wnd.SetActiveTab(c.iNew));
    // The switch for animation is on for this window too, but none of its buttons is pressed, so
    // it changes pages at once and adds no frames.
    ASSERT_TRUE(plain.wnd.SetActiveTab(c.iNew));
    ASSERT_EQ((int)g_frames.size(), expected.GetStepCount());
    // Each step waits 10 milliseconds on the test clock, so three steps would take 30.
    EXPECT_EQ(HeadlessNow() - tStart, (ULONGLONG)(10 * g_frames.size()));
    for (int n = 1; n <= expected.GetStepCount(); ++n) {
      SCOPED_TRACE(n);
      // Steps are numbered from 1, the recorded frames from 0.
      const AnimationFrame& frame = g_frames[n - 1];
      const CKitOutlookPageAnimation::Step step = expected.GetStep(n);
      EXPECT_EQ(frame.rectOldPage, step.rectOldPage);
      // moving starts with the button after the upper page's, so k = 0 stands for button 2 in both
      // cases.
      for (size_t k = 0; k < moving.size(); ++k)
        EXPECT_EQ(frame.buttons[std::min(c.iOld, c.iNew) + 1 + k], step.buttons[k]) << k;
      EXPECT_TRUE(frame.bLayoutLocked);
      // WS_CLIPCHILDREN keeps a window from painting over its children, so it is off during the
      // steps and must be back afterwards.
      EXPECT_FALSE(frame.bClipChildren);
    }
    // Afterwards the window stands as a switch without animation leaves it.
    EXPECT_FALSE(CKitDockManager::m_bRestoringLayout);
    EXPECT_TRUE(set.wnd.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_FALSE(set.pages[c.iOld]->IsWindowVisible());
    EXPECT_TRUE(set.pages[c.iNew]->IsWindowVisible());
    EXPECT_EQ(set.wnd.GetPageArea(), plain.wnd.GetPageArea());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(set.Button(i), plain.Button(i)) << i;
    // Ends the simulated click; otherwise the next switch would still count as clicked.
    set.wnd.PressAndHighlight(-1);
  }
  // A switch the program asks for never animates.
  g_frames.clear();
  ASSERT_TRUE(set.wnd.SetActiveTab(0));
  EXPECT_TRUE(g_frames.empty());
  // Switch, pause function and window pointer all outlive this test, and the pointer would be left
  // pointing to a destroyed object.
  CKitOutlookWnd::s_bEnableAnimation = FALSE;
  CKitOutlookWnd::s_pfnAnimationPause = &::Sleep;
  g_pAnimated = nullptr;
}

TEST(KitOutlookWnd, APageWithoutAWindowIsNotMadeActive) {
  Pages set;
  ASSERT_TRUE(set.Make(2, 200, 300));
  ASSERT_TRUE(set.wnd.SetActiveTab(1));
  tabtest::CTabPage gone;
  ASSERT_TRUE(gone.CreatePage(&set.wnd, 30, RGB(0, 0, 0)));
  set.wnd.AddTab(&gone, "Gone", (UINT)-1, FALSE);
  // The tab stays in the list at index 2 after its window is gone, so the refusal below is due to
  // the missing window and not to a bad index.
  gone.DestroyWindow();
  EXPECT_FALSE(set.wnd.SetActiveTab(2));
  EXPECT_EQ(set.wnd.GetActiveTabIndex(), 1);
  EXPECT_TRUE(set.pages[1]->IsWindowVisible()) << "the page shown stays";
  // Index 7 lies beyond the three tabs and is refused in the same way, with the active page left
  // alone.
  EXPECT_FALSE(set.wnd.SetActiveTab(7));
  EXPECT_EQ(set.wnd.GetActiveTabIndex(), 1);
}

TEST(KitOutlookWnd, AnOutlookButtonOverAPageButtonSwitchesToItCopiedWithCtrl) {
  Pages set;
  ASSERT_TRUE(set.Make(3, 200, 300));
  set.wnd.SetActiveTab(0);
  CKitOutlookButton outlook;
  outlook.m_nID = 0xE400;
  CKitToolbarButton plain(0xE401, -1);
  struct Case {
    CKitToolbarButton* pButton;
    DWORD dwKeys;
    int iOver;
    DROPEFFECT effect;
    // The cases build on each other: the second leaves page 1 active, so the two refused drags
    // after it must still find 1 there.
    int iActive;
  } cases[] = {
      {&outlook, 0, 2, DROPEFFECT_MOVE, 2},
      {&outlook, MK_CONTROL, 1, DROPEFFECT_COPY, 1},
      {&plain, 0, 2, DROPEFFECT_NONE, 1},
      {&outlook, 0, -1, DROPEFFECT_NONE, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iOver);
    COleDataSource source;
    ASSERT_TRUE(c.pButton->PrepareDrag(source));
    COleDataObject data;
    // FALSE means that data does not release the object it is attached to: source keeps it, and
    // being declared first it also outlives data.
    data.Attach(source.GetDataObject(), FALSE);
    // An iOver of -1 stands for a point over the page itself, where even an Outlook button is
    // refused.
    const CPoint point = c.iOver >= 0 ? set.Button(c.iOver).CenterPoint() : set.wnd.GetPageArea().CenterPoint();
    EXPECT_EQ(set.wnd.OnTabDragOver(&data, c.dwKeys, point), c.effect);
    EXPECT_EQ(set.wnd.GetActiveTabIndex(), c.iActive);
  }
}

namespace {

// CView leaves OnDraw pure virtual, so an empty one is needed before a view can be created at all.
class CPageView : public CView {
 public:
  void OnDraw(CDC*) override {}
};

}  // namespace

TEST(KitOutlookWnd, APageThatIsAViewBecomesItsFramesActiveViewOtherPagesTakeTheFocus) {
  auto* pFrame = new CFrameWnd;  // deletes itself with its window
  ASSERT_TRUE(pFrame->Create(nullptr, "Pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 400)));
  TestOutlookWnd wnd;
  ASSERT_TRUE(wnd.Create(CRect(0, 0, 200, 300), pFrame, 1));
  tabtest::CTabPage plain;
  ASSERT_TRUE(plain.CreatePage(&wnd, 10, RGB(255, 255, 255)));
  auto* pView = new CPageView;  // deletes itself with its window
  ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &wnd, 11));
  wnd.AddTab(&plain, "Plain", (UINT)-1, FALSE);
  wnd.AddTab(pView, "View", (UINT)-1, FALSE);
  wnd.RecalcLayout();
  ASSERT_TRUE(wnd.SetActiveTab(0));
  // Making an ordinary page active gives the frame no view, so the view found after the next
  // switch comes from that switch.
  ASSERT_EQ(pFrame->GetActiveView(), nullptr);

  ASSERT_TRUE(wnd.SetActiveTab(1));
  EXPECT_EQ(pFrame->GetActiveView(), pView);
  EXPECT_EQ(CWnd::GetFocus(), pView);
  ASSERT_TRUE(wnd.SetActiveTab(0));
  EXPECT_EQ(CWnd::GetFocus(), &plain);
  EXPECT_EQ(pFrame->GetActiveView(), pView) << "a page that is no view leaves the active view";

  // wnd is a local object, so its window is destroyed before the frame's. That takes the view
  // along as its child, and pView must not be used from here on; the same holds for pFrame after
  // its own DestroyWindow.
  wnd.DestroyWindow();
  plain.DestroyWindow();
  pFrame->DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace kitoutlookwnd_test
