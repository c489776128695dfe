// The popup menu's item bar: importing menus, column layout, the sub-menu delay and its
// timers, hidden rarely used commands and the keys.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menu_fixture.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kitshowallbutton.h"

namespace kitpopupmenubar_test {

using namespace menutest;

namespace {

// The items of a bar: ids, separators as 0.
std::vector<int> Ids(CKitPopupMenuBar* pBar) {
  std::vector<int> ids;
  for (int i = 0; i < pBar->GetCount(); ++i) {
    CKitToolbarButton* p = pBar->GetButton(i);
    ids.push_back((p->m_nStyle & KIT_TBBS_SEPARATOR) ? 0 : (int)p->m_nID);
  }
  return ids;
}

void SetMenuShowDelay(const char* pszValue) {
  CKitRegistry reg(FALSE, FALSE);
  ASSERT_TRUE(reg.CreateKey("Control Panel\\Desktop"));
  if (pszValue == nullptr)
    reg.DeleteValue("MenuShowDelay");
  else
    ASSERT_TRUE(reg.WriteString("MenuShowDelay", pszValue));
  CKitPopupMenuBar::ResetSubmenuDelay();
}

}  // namespace

using PopupMenuBar = MenuTest;

TEST_F(PopupMenuBar, ImportCollapsesSeparatorsAndLaysOutColumns) {
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<int> ids;
  } cases[] = {
      {"separator at the top and the end", {{0, ""}, {101, "A"}, {102, "B"}, {0, ""}}, {101, 102}},
      {"two separators in a row", {{101, "A"}, {0, ""}, {0, ""}, {102, "B"}}, {101, 0, 102}},
      {"a sub-menu is id -1", {{101, "A"}, {(UINT)-1, "S", 0, {{201, "X"}}}}, {101, -1}},
  };
  for (const Case& c : cases) {
    CKitToolbarMenuButton* pButton = AddMenuButton(c.items);
    CKitPopupMenu* pMenu = Open(pButton);
    ASSERT_NE(pMenu, nullptr) << c.name;
    EXPECT_EQ(Ids(pMenu->GetMenuBar()), c.ids) << c.name;
    pMenu->CloseMenu();
    HeadlessRunUntilIdle();
  }
}

TEST_F(PopupMenuBar, SizesOfItemsTabsAndColumns) {
  // An empty bar measures 52 x 22.
  CKitToolbarMenuButton* pEmpty = AddMenuButton({{101, "A"}});
  CKitPopupMenu* pMenu = Open(pEmpty);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  pBar->RemoveAllButtons();
  EXPECT_EQ(pBar->CalcSize(FALSE), CSize(52, 22));

  // A tab after the first character widens the item by 10; a leading tab does not.
  auto widthOf = [&](const char* text) {
    HMENU hMenu = BuildMenu({{101, text}});
    pBar->ImportFromMenu(hMenu, TRUE);
    ::DestroyMenu(hMenu);
    return pBar->CalcSize(FALSE).cx;
  };
  const int wPlain = widthOf("Open");
  EXPECT_EQ(widthOf("Open\t"), wPlain + 10);
  EXPECT_EQ(widthOf("\tOpen"), wPlain);

  // A menu break starts a column, except at a column's top.
  HMENU hMenu = BuildMenu({{101, "A", MF_MENUBREAK}, {102, "B"}, {103, "C", MF_MENUBREAK}, {104, "D"}});
  pBar->ImportFromMenu(hMenu, TRUE);
  ::DestroyMenu(hMenu);
  const CSize size = pBar->CalcSize(FALSE);
  EXPECT_EQ(pBar->GetColumns().GetSize(), 2);
  pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  pBar->AdjustLocations();
  EXPECT_EQ(pBar->GetButton(0)->Rect().top, pBar->GetButton(2)->Rect().top);
  EXPECT_LT(pBar->GetButton(0)->Rect().right, pBar->GetButton(2)->Rect().left + 1);
  EXPECT_EQ(pBar->GetButton(1)->Rect().left, pBar->GetButton(0)->Rect().left);
}

TEST_F(PopupMenuBar, DefaultItemIsExportedBackAndImportKeepsStates) {
  CKitToolbarMenuButton* pButton =
      AddMenuButton({{101, "A", MF_DEFAULT}, {0, ""}, {102, "B", MF_GRAYED}, {103, "C", MF_CHECKED},
                     {104, "D", MF_MENUBREAK}, {(UINT)-1, "S", 0, {{201, "X"}}}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(pMenu->GetMenuBar()->GetDefaultMenuId(), 101u);
  HMENU hBack = pMenu->GetMenuBar()->ExportToMenu();
  EXPECT_EQ(DescribeMenu(hBack), "101:A# - 102:B! 103:C* |104:D [S 201:X]");
  ::DestroyMenu(hBack);
}

TEST_F(PopupMenuBar, SubmenuDelayComesFromTheUsersSetting) {
  struct Case {
    const char* value;
    int delay;
  } cases[] = {{nullptr, 500}, {"120", 120}, {"9000", 5000}, {"-40", 500}, {"fast", 500}, {"0", 0}};
  for (const Case& c : cases) {
    SetMenuShowDelay(c.value);
    EXPECT_EQ(CKitPopupMenuBar::GetSubmenuDelay(), c.delay) << (c.value ? c.value : "(missing)");
  }
  SetMenuShowDelay(nullptr);
}

TEST_F(PopupMenuBar, SubmenuOpensAfterTheDelayAndClosesOnlyWhenTheMouseStaysAway) {
  SetMenuShowDelay("200");
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "A"}, {(UINT)-1, "Sub", 0, {{201, "X"}}}, {102, "B"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  auto* pSubItem = dynamic_cast<CKitToolbarMenuButton*>(pBar->GetButton(1));
  ASSERT_NE(pSubItem, nullptr);
  auto moveTo = [&](int iItem) {
    CPoint pt = pBar->GetButton(iItem)->Rect().CenterPoint();
    pBar->ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  };
  moveTo(0);  // the first move after opening is ignored
  moveTo(1);
  Wait(150);
  EXPECT_EQ(pSubItem->GetPopupMenu(), nullptr);
  Wait(100);
  ASSERT_NE(pSubItem->GetPopupMenu(), nullptr);

  // To another item: closing is scheduled (delay - 1 ms); back in time, it is cancelled.
  moveTo(2);
  EXPECT_EQ(pBar->GetDelayedCloseItem(), pSubItem);
  Wait(100);
  moveTo(1);
  EXPECT_EQ(pBar->GetDelayedCloseItem(), nullptr);
  Wait(400);
  EXPECT_NE(pSubItem->GetPopupMenu(), nullptr);

  // Away for the whole delay: it closes.
  moveTo(2);
  Wait(210);
  EXPECT_EQ(pSubItem->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pMenu);
  SetMenuShowDelay(nullptr);
}

TEST_F(PopupMenuBar, ZeroDelayClosesAtOnceInsteadOfNever) {
  SetMenuShowDelay("0");
  CKitToolbarMenuButton* pButton = AddMenuButton({{(UINT)-1, "Sub", 0, {{201, "X"}}}, {102, "B"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  auto* pSubItem = dynamic_cast<CKitToolbarMenuButton*>(pBar->GetButton(0));
  ASSERT_TRUE(pSubItem->OpenPopupMenu(pBar));
  HeadlessRunUntilIdle();
  CPoint pt = pBar->GetButton(1)->Rect().CenterPoint();
  pBar->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();  // the first move after opening is ignored
  HeadlessMouseMove(pt.x + 1, pt.y);
  Wait(20);
  EXPECT_EQ(pSubItem->GetPopupMenu(), nullptr);
  SetMenuShowDelay(nullptr);
}

// The show-all item of a shortened menu names its key in its tooltip, asked of the item itself;
// the other items show none.
TEST_F(PopupMenuBar, TheShowAllItemTellsItsKeyInItsTooltip) {
  CKitToolBar::AddBasicCommand(101);
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "&Open"}, {102, "&Print"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  ASSERT_EQ(pBar->GetCount(), 2);
  ASSERT_TRUE(pBar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CKitShowAllButton)));
  struct Case {
    int iItem;
    INT_PTR hit;
    const char* tip;  // null: none
  } cases[] = {{0, 101, nullptr}, {1, 1, "Expand (Ctrl+Down)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iItem);
    TOOLINFOA ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(pBar->OnToolHitTest(pBar->GetButton(c.iItem)->Rect().CenterPoint(), &ti), c.hit);
    if (c.tip == nullptr) {
      EXPECT_EQ(ti.lpszText, nullptr);
    } else {
      ASSERT_NE(ti.lpszText, nullptr);
      EXPECT_STREQ(ti.lpszText, c.tip);
    }
    std::free(ti.lpszText);
  }

  // Resting on the show-all item shows its tip; resting on a command shows none. (The menu is
  // not to expand while the mouse rests there.)
  CKitToolBar::s_bShowAllMenusAfterDelay = FALSE;
  CToolTipCtrl* pTip = pBar->GetToolTip();
  ASSERT_NE(pTip, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iItem);
    CPoint pt = pBar->GetButton(c.iItem)->Rect().CenterPoint();
    pBar->ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y - 1);
    HeadlessRunUntilIdle();
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessAdvanceAndRun(1500);
    ASSERT_EQ(pTip->IsWindowVisible() != FALSE, c.tip != nullptr);
    if (c.tip == nullptr) continue;
    char szText[256] = {};
    TOOLINFOA ti{};
    ti.cbSize = sizeof(ti);
    ti.lpszText = szText;
    ASSERT_TRUE(pTip->SendMessage(TTM_GETCURRENTTOOLA, 0, (LPARAM)&ti));
    ti.lpszText = szText;
    pTip->SendMessage(TTM_GETTEXTA, sizeof(szText), (LPARAM)&ti);
    EXPECT_STREQ(szText, c.tip);
  }
  pMenu->CloseMenu();
  HeadlessRunUntilIdle();
  CKitToolBar::s_bShowAllMenusAfterDelay = TRUE;
  CKitToolBar::SetBasicCommands(CList<UINT, UINT>());
}

TEST_F(PopupMenuBar, RarelyUsedCommandsHideButKeepTheirMnemonics) {
  CKitToolBar::AddBasicCommand(101);
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "&Open"}, {102, "&Print"}, {103, "&Close"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  // Only the basic command and the show-all item.
  ASSERT_EQ(pBar->GetCount(), 2);
  EXPECT_EQ(pBar->GetButton(0)->m_nID, 101u);
  EXPECT_TRUE(pBar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CKitShowAllButton)));
  EXPECT_FALSE(pBar->AreAllCommandsShown());
  EXPECT_EQ(pBar->GetHiddenAccelerator('p'), 102u);

  // The show-all item expands the menu in place.
  pBar->OnSendCommand(pBar->GetButton(1));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pMenu->GetMenuItemCount(), 3);
  pMenu->CloseMenu();
  HeadlessRunUntilIdle();

  // P runs the hidden command. (The switch that shows all commands stays on until the menu bar
  // clears it as its menus close; there is none here.)
  CKitPopupMenu::s_bShowAllCommands = FALSE;
  pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(pMenu->GetMenuItemCount(), 2);
  Key('P');
  ASSERT_EQ(sink.received.size(), 1u);
  EXPECT_EQ(sink.received[0], std::make_pair((UINT)WM_COMMAND, 102u));
  EXPECT_EQ(OpenPopupCount(), 0);

  // An empty basic-command list hides nothing.
  CKitToolBar::SetBasicCommands(CList<UINT, UINT>());
  pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(pMenu->GetMenuItemCount(), 3);
}

TEST_F(PopupMenuBar, KeysWrapSkipSeparatorsAndLabelsAndStopInListMode) {
  CKitToolbarMenuButton* pButton =
      AddMenuButton({{101, "A"}, {0, ""}, {(UINT)-2, "Label"}, {102, "B"}, {103, "C"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  ASSERT_EQ(pBar->GetCount(), 5);
  struct Step {
    UINT vk;
    int highlighted;
  } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 3}, {VK_DOWN, 4}, {VK_DOWN, 0}, {VK_UP, 4}, {VK_HOME, 0}, {VK_END, 4}};
  for (const Step& s : steps) {
    Key(s.vk);
    EXPECT_EQ(pBar->GetHighlighted(), s.highlighted) << s.vk;
  }
  // A label does nothing when chosen.
  EXPECT_TRUE(pBar->OnSendCommand(pBar->GetButton(2)));
  EXPECT_EQ(OpenPopupCount(), 1);
  EXPECT_TRUE(sink.received.empty());

  pBar->m_bDropDownListMode = TRUE;
  Key(VK_DOWN);
  EXPECT_EQ(pBar->GetHighlighted(), 4);
  pBar->m_bDropDownListMode = FALSE;
}

// ---- Drops between the items --------------------------------------------------------------------

TEST_F(PopupMenuBar, ADropGoesBetweenTheItemsNearestThePoint) {
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "A"}, {0, ""}, {102, "B"}, {103, "C"}});
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  ASSERT_EQ(pBar->GetCount(), 4);
  CRect rectClient;
  pBar->GetClientRect(&rectClient);
  const CRect a = pBar->GetButton(0)->Rect();
  const CRect c = pBar->GetButton(3)->Rect();
  ASSERT_GT(a.Height(), 4);
  // A marker 6 pixels high centred on the edge y, across the item (or the client area).
  auto marker = [](const CRect& across, int y) { return CRect(across.left, y - 3, across.right, y + 3); };
  struct Case {
    const char* name;
    int y;
    int index;
    CRect rectDrag;
  } cases[] = {
      {"above the client area counts as its top", -20, 0, marker(a, a.top)},
      {"the upper half of an item", a.top + 1, 0, marker(a, a.top)},
      {"the middle of an item", (a.top + a.bottom) / 2, 0, marker(a, a.top)},
      {"the lower half of an item", a.bottom - 1, 1, marker(a, a.bottom)},
      {"the bottom edge of an item", a.bottom, 1, marker(a, a.bottom)},
      {"the lower half of the last item", c.bottom - 1, 4, marker(c, c.bottom)},
      {"past the last item", c.bottom + 2, 4, marker(rectClient, rectClient.bottom - 6)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CRect rectDrag(1, 1, 2, 2);
    EXPECT_EQ(pBar->FindDropIndex(CPoint(a.left + 3, k.y), rectDrag), k.index);
    EXPECT_EQ(rectDrag, k.rectDrag);
  }
  // An empty bar takes the item at 0 under the top 6 pixels.
  pBar->RemoveAllButtons();
  CRect rectDrag;
  EXPECT_EQ(pBar->FindDropIndex(CPoint(5, 40), rectDrag), 0);
  EXPECT_EQ(rectDrag, CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 6));
}

// An item bar whose drop marker the test places.
class MarkerBar : public CKitPopupMenuBar {
 public:
  void SetMarker(const CRect& rect) { m_rectDrag = rect; }
};

TEST_F(PopupMenuBar, TheDropMarkerLiesAcrossTheRows) {
  MarkerBar marker;
  marker.SetMarker(CRect(2, 4, 30, 10));
  const COLORREF ink = KitGlobalData().colorBtnText;
  uitest::KitCanvas canvas(40, 16, RGB(255, 255, 255));
  marker.DrawDragMarker(&canvas.dc);
  // Two lines through the middle, two at each end narrowing by a pixel: an I on its side.
  struct Pixel {
    int x, y;
    BOOL bInk;
  } pixels[] = {{2, 6, TRUE},  {29, 7, TRUE},  {15, 6, TRUE}, {15, 7, TRUE},  {15, 5, FALSE}, {15, 8, FALSE},
                {2, 4, TRUE},  {2, 9, TRUE},   {3, 4, FALSE}, {3, 5, TRUE},   {3, 8, TRUE},   {3, 9, FALSE},
                {29, 4, TRUE}, {28, 4, FALSE}, {28, 5, TRUE}, {30, 6, FALSE}, {1, 6, FALSE}};
  for (const Pixel& p : pixels) EXPECT_EQ(canvas.At(p.x, p.y) == ink, p.bInk) << p.x << "," << p.y;
  EXPECT_EQ(canvas.Ink(), CRect(2, 4, 30, 10));
  // A palette draws none.
  marker.m_bPaletteMode = TRUE;
  uitest::KitCanvas blank(40, 16, RGB(255, 255, 255));
  marker.DrawDragMarker(&blank.dc);
  EXPECT_TRUE(blank.AllBack());
}

TEST_F(PopupMenuBar, APaletteTakesNoDropsAndOpensAStripAfterARow) {
  std::vector<Item> items;
  for (UINT i = 0; i < 6; ++i) items.emplace_back(301 + i, "P" + std::to_string(i));
  CKitToolbarMenuButton* pButton = AddMenuButton(items);
  pButton->SetMenuPaletteMode(TRUE, 2);
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  ASSERT_TRUE(pBar->m_bPaletteMode);
  ASSERT_EQ(pBar->GetCount(), 6);
  CRect rectDrag(1, 1, 2, 2);
  EXPECT_EQ(pBar->FindDropIndex(pBar->GetButton(1)->Rect().CenterPoint(), rectDrag), -1);
  EXPECT_TRUE(rectDrag.IsRectEmpty());

  CRect rectClient;
  pBar->GetClientRect(&rectClient);
  // Three items a row: the third and the last end their rows.
  ASSERT_GT(pBar->GetButton(3)->Rect().top, pBar->GetButton(2)->Rect().top);
  ASSERT_EQ(pBar->GetButton(2)->Rect().top, pBar->GetButton(0)->Rect().top);
  struct Case {
    int index;
    BOOL bAfter;
    BOOL bStrip;
  } cases[] = {{0, TRUE, FALSE}, {2, FALSE, FALSE}, {2, TRUE, TRUE}, {5, TRUE, TRUE}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index * 10 + k.bAfter);
    const CRect rect = pBar->GetButton(k.index)->Rect();
    const CRect expected = k.bStrip ? CRect(rect.left, rect.bottom, rectClient.right, rect.bottom + 5) : rect;
    EXPECT_EQ(pBar->GetButtonInsertRect(pBar->GetButton(k.index), k.bAfter), expected);
  }
  // Outside a palette an item's insert rectangle is its own.
  pBar->m_bPaletteMode = FALSE;
  EXPECT_EQ(pBar->GetButtonInsertRect(pBar->GetButton(2), TRUE), pBar->GetButton(2)->Rect());
  pBar->m_bPaletteMode = TRUE;
}

}  // namespace kitpopupmenubar_test
