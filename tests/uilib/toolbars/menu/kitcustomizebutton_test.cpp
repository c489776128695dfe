// The toolbar's chevron: its size by orientation, on a floating bar and with large icons, the
// menu items made of the hidden buttons, and running a hidden button chosen in that menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../toolbar/toolbar_fixture.h"
#include "menu_fixture.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitcustomizebutton_test {

using namespace tbtest;

namespace {

// A window that records the commands it gets.
class CCommandSink : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

// Channels within 64 levels: the label's strokes are smoothed.
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 64 && std::abs(GetGValue(a) - GetGValue(b)) < 64 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 64;
}

CKitToolbarButton* Separator() {
  auto* p = new CKitToolbarButton;
  p->m_nStyle = KIT_TBBS_SEPARATOR;
  return p;
}

class CustomizeButtonTest : public ToolbarTest {
 protected:
  // A bar with the chevron whose hidden list holds the given buttons (0: a separator).
  CCustomizeButton& Chevron(TestToolBar& bar, const std::vector<int>& hidden) {
    bar.RemoveAllButtons();
    for (int id : hidden) {
      if (id == 0)
        bar.InsertButtonObject(Separator(), -1);
      else
        bar.InsertButton(CKitToolbarButton((UINT)id, 3, id == 5903 ? "" : "按钮"));
    }
    bar.EnableCustomizeButton(TRUE, 0xE900, "自定义");
    HideAll(bar);
    return *ChevronOf(bar);
  }
  // Every button but the chevron becomes hidden (a layout of the bar refills the list).
  static void HideAll(TestToolBar& bar) {
    CCustomizeButton* p = ChevronOf(bar);
    p->GetInvisibleButtons().RemoveAll();
    for (int i = 0; i + 1 < bar.GetCount(); ++i) p->GetInvisibleButtons().AddTail(bar.GetButton(i));
  }
  // Ids of the items, separators as 0.
  static std::vector<int> ItemIds(const CObList& items) {
    std::vector<int> ids;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(items.GetNext(pos));
      ids.push_back((p->m_nStyle & KIT_TBBS_SEPARATOR) ? 0 : (int)p->m_nID);
    }
    return ids;
  }
  static void DeleteAll(CObList& items) {
    while (!items.IsEmpty()) delete items.RemoveHead();
  }
};

TEST_F(CustomizeButtonTest, SizeByOrientationFloatingAndLargeIcons) {
  TestToolBar& bar = NewBar();
  CCustomizeButton& chevron = Chevron(bar, {1});
  const int m = CKitVisualManager::GetInstance()->GetCustomizeButtonMargin();
  const CSize standard(23, 22);
  EXPECT_EQ(CSize(chevron.OnCalculateSize(nullptr, standard, TRUE)), CSize(2 * m + 9, 22));
  EXPECT_EQ(CSize(chevron.OnCalculateSize(nullptr, standard, FALSE)), CSize(23, 2 * m + 9));
  chevron.m_strText.Empty();
  chevron.OnCalculateSize(nullptr, standard, TRUE);
  EXPECT_STREQ((LPCSTR)chevron.m_strText, "Toolbar Options");  // an empty text takes the library's
  CKitToolBar::SetLargeIcons(TRUE);
  EXPECT_EQ(CSize(chevron.OnCalculateSize(nullptr, standard, TRUE)).cx, 2 * m + 18);
  CKitToolBar::SetLargeIcons(FALSE);
  chevron.SetCollapsed(TRUE);
  EXPECT_EQ(CSize(chevron.OnCalculateSize(nullptr, standard, TRUE)), CSize(0, 0));
  chevron.SetCollapsed(FALSE);
  // On a floating bar the chevron takes no room.
  bar.m_bFloating = TRUE;
  EXPECT_EQ(CSize(chevron.OnCalculateSize(nullptr, standard, TRUE)), CSize(0, 0));
  bar.m_bFloating = FALSE;
  // Its parent is the toolbar; the text is never shown.
  EXPECT_EQ(chevron.GetParentToolbar(), &bar);
  EXPECT_FALSE(chevron.m_bText);
  EXPECT_FALSE(chevron.CanBeStored());
  EXPECT_FALSE(chevron.IsEditable());
}

TEST_F(CustomizeButtonTest, MenuItemsOfTheHiddenButtons) {
  struct Case {
    const char* name;
    std::vector<int> hidden;
    std::vector<int> items;
  };
  const Case cases[] = {
      {"two leading separators give none at the top", {0, 0, 101, 102}, {101, 102}},
      {"a trailing separator is dropped", {101, 0}, {101}},
      {"a separator between buttons stays", {101, 0, 102}, {101, 0, 102}},
      {"only separators give no items", {0, 0}, {}},
  };
  TestToolBar& bar = NewBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCustomizeButton& chevron = Chevron(bar, c.hidden);
    CObList items;
    EXPECT_TRUE(chevron.GetHiddenButtonItems(items));
    EXPECT_EQ(ItemIds(items), c.items);
    DeleteAll(items);
  }

  // Every item shows its text; one without text takes its command's tooltip string; a locked
  // bar's items have no image.
  CCustomizeButton& chevron = Chevron(bar, {101, 5903});
  CObList items;
  ASSERT_TRUE(chevron.GetHiddenButtonItems(items));
  ASSERT_EQ(items.GetCount(), 2);
  auto* pFirst = static_cast<CKitToolbarButton*>(items.GetHead());
  auto* pSecond = static_cast<CKitToolbarButton*>(items.GetTail());
  EXPECT_TRUE(pFirst->m_bText && pSecond->m_bText);
  EXPECT_STREQ((LPCSTR)pFirst->m_strText, "按钮");
  EXPECT_STREQ((LPCSTR)pSecond->m_strText, "字体");
  EXPECT_EQ(pFirst->GetImage(), 3);
  DeleteAll(items);
  bar.m_bLocked = TRUE;
  ASSERT_TRUE(chevron.GetHiddenButtonItems(items));
  EXPECT_EQ(static_cast<CKitToolbarButton*>(items.GetHead())->GetImage(), -1);
  DeleteAll(items);
  bar.m_bLocked = FALSE;

  // While the toolbars are customized the chevron opens no menu.
  g_bKitToolbarCustomizeMode = TRUE;
  EXPECT_FALSE(chevron.GetHiddenButtonItems(items));
  EXPECT_TRUE(items.IsEmpty());
  g_bKitToolbarCustomizeMode = FALSE;
}

TEST_F(CustomizeButtonTest, ChoosingAHiddenButtonRunsItsCommandOnce) {
  CCommandSink sink;
  ASSERT_TRUE(sink.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  TestToolBar& bar = NewBar();
  TestToolBar& menu = NewBar();
  bar.SetOwner(&sink);
  CCustomizeButton& chevron = Chevron(bar, {0, 0, 101, 0, 102});
  // The menu's item bar holds the items made of the hidden buttons.
  menu.RemoveAllButtons();
  CObList items;
  ASSERT_TRUE(chevron.GetHiddenButtonItems(items));
  for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(items.GetNext(pos));
    EXPECT_GE(menu.InsertButtonObject(p, -1), 0) << p->m_nID;
  }
  ASSERT_EQ(menu.GetCount(), 3);
  HideAll(bar);

  const UINT nUsesBefore = g_CmdUsageCount.GetCount(102);
  EXPECT_TRUE(chevron.InvokeHiddenButton(&menu, menu.GetButton(2)));
  EXPECT_TRUE(chevron.InvokeHiddenButton(&menu, menu.GetButton(0)));
  HeadlessRunUntilIdle();
  EXPECT_EQ(sink.commands, (std::vector<UINT>{102, 101}));
  EXPECT_EQ(g_CmdUsageCount.GetCount(102), nUsesBefore + 1);
  // The separator item runs nothing but is handled; an item from elsewhere is not.
  EXPECT_TRUE(chevron.InvokeHiddenButton(&menu, menu.GetButton(1)));
  CKitToolbarButton stranger(101, -1);
  EXPECT_FALSE(chevron.InvokeHiddenButton(&menu, &stranger));
  HeadlessRunUntilIdle();
  EXPECT_EQ(sink.commands.size(), 2u);
  sink.DestroyWindow();
}

// A bar that takes one command (102 unless told otherwise) itself when asked to send it.
class CTakingToolBar : public TestToolBar {
 public:
  UINT takes = 102;
  std::vector<UINT> taken;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override {
    if (pButton->m_nID != takes) return FALSE;
    taken.push_back(pButton->m_nID);
    return TRUE;
  }
};

TEST_F(CustomizeButtonTest, TheToolbarMaySendAHiddenButtonsCommandItself) {
  CCommandSink sink;
  ASSERT_TRUE(sink.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  bars.push_back(std::make_unique<CTakingToolBar>());
  auto& bar = static_cast<CTakingToolBar&>(*bars.back());
  ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nextID++));
  bar.SetOwner(&sink);
  TestToolBar& menu = NewBar();
  CCustomizeButton& chevron = Chevron(bar, {101, 102});
  menu.RemoveAllButtons();
  CObList items;
  ASSERT_TRUE(chevron.GetHiddenButtonItems(items));
  while (!items.IsEmpty()) menu.InsertButtonObject(static_cast<CKitToolbarButton*>(items.RemoveHead()), -1);
  HideAll(bar);

  const UINT nUses = g_CmdUsageCount.GetCount(102);
  EXPECT_TRUE(chevron.InvokeHiddenButton(&menu, menu.GetButton(1)));
  EXPECT_TRUE(chevron.InvokeHiddenButton(&menu, menu.GetButton(0)));
  HeadlessRunUntilIdle();
  EXPECT_EQ(bar.taken, (std::vector<UINT>{102}));
  EXPECT_EQ(sink.commands, (std::vector<UINT>{101}));  // the bar's own command is not posted
  EXPECT_EQ(g_CmdUsageCount.GetCount(102), nUses);     // nor counted
  sink.DestroyWindow();
}

TEST_F(CustomizeButtonTest, DrawsItsGlyphsWithoutAMenuOpen) {
  TestToolBar& bar = NewBar();
  CCustomizeButton& chevron = Chevron(bar, {101});
  CKitMenuGlyphs::Initialize();
  const int nSize = CCustomizeButton::GetChevronSize();
  CClientDC dc(&bar);
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, nSize, 40);
  CBitmap* pOld = mem.SelectObject(&bmp);
  // Both glyphs: dark pixels in the top and in the bottom box; none without hidden buttons
  // or a customize command.
  struct Case {
    bool hidden, command;
    bool top, bottom;
  };
  for (const Case& c : {Case{true, true, true, true}, Case{false, true, false, true}, Case{true, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.hidden << c.command);
    chevron.GetInvisibleButtons().RemoveAll();
    if (c.hidden) chevron.GetInvisibleButtons().AddTail(bar.GetButton(0));
    chevron.SetCustomizeCmdId(c.command ? 0xE900 : 0);
    mem.FillSolidRect(0, 0, nSize, 40, RGB(255, 255, 255));
    chevron.OnDraw(&mem, CRect(0, 0, nSize, 40), nullptr, TRUE, FALSE, FALSE);
    auto dark = [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < nSize; ++x)
          if (GetRValue(mem.GetPixel(x, y)) < 80) return true;
      return false;
    };
    EXPECT_EQ(dark(0, nSize), c.top);
    EXPECT_EQ(dark(40 - nSize, 40), c.bottom);
  }
  mem.SelectObject(pOld);
}

TEST_F(CustomizeButtonTest, AddOrRemoveSubmenuListsTheToolbarsOfTheRow) {
  TestToolBar& bar = NewBar();
  TestToolBar& other = NewBar();
  CCustomizeButton& chevron = Chevron(bar, {101});
  Chevron(other, {102});
  bar.SetWindowText("  文件 ");
  other.SetWindowText("");
  EXPECT_STREQ((LPCSTR)CCustomizeButton::GetToolbarEntryText(&bar), "文件");
  EXPECT_STREQ((LPCSTR)CCustomizeButton::GetToolbarEntryText(&other), "<Untitled>");

  // Every visible toolbar with a chevron of the row, in row order.
  CKitDockBarRow* pRow = bar.GetDockBarRow();
  ASSERT_NE(pRow, nullptr);
  std::vector<CObject*> want;
  for (POSITION pos = pRow->GetControlBarList().GetHeadPosition(); pos != nullptr;) {
    CObject* p = pRow->GetControlBarList().GetNext(pos);
    if (p == &bar || p == &other) want.push_back(p);
  }
  CObList lst;
  chevron.GetAddRemoveToolbars(lst);
  std::vector<CObject*> got;
  for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) got.push_back(lst.GetNext(pos));
  EXPECT_EQ(got, want);
  EXPECT_NE(std::find(got.begin(), got.end(), &bar), got.end());

  // Without a sibling there is no rows item.
  CString strRows;
  EXPECT_FALSE(chevron.GetRowsItemText(strRows));
}

TEST_F(CustomizeButtonTest, ChevronMenuOfANarrowBarListsAndRunsTheHiddenButtons) {
  CCommandSink sink;
  ASSERT_TRUE(sink.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  const CKitPopupMenu::ANIMATION_TYPE animation = CKitPopupMenu::GetAnimationType(TRUE);
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  bars.push_back(std::make_unique<CTakingToolBar>());
  auto& bar = static_cast<CTakingToolBar&>(*bars.back());
  ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nextID++));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->dockManager.DockControlBar(&bar);
  bar.takes = 0;
  bar.SetOwner(&sink);
  bar.SetWindowText("格式");
  const char* texts[] = {"一", "二", "三", "四", "五", "六"};
  for (int i = 0; i < 6; ++i) bar.InsertButton(CKitToolbarButton(101 + i, -1, texts[i]));
  bar.EnableCustomizeButton(TRUE, 0xE900, "自定义...");

  // Room for three buttons and the chevron: the last three go into its menu.
  CRect rectWindow, rectInside;
  bar.GetWindowRect(&rectWindow);
  bar.GetClientRect(&rectInside);
  const int nInset = rectWindow.Width() - rectInside.Width();
  const int nWidth = 1 + 3 * bar.GetButtonSize().cx + 2 + CCustomizeButton::GetChevronSize();
  bar.SetWindowPos(nullptr, 0, 0, nWidth + nInset, bar.GetButtonSize().cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  bar.AdjustLocations();
  CCustomizeButton* pChevron = ChevronOf(bar);
  ASSERT_NE(pChevron, nullptr);
  ASSERT_EQ(pChevron->GetInvisibleButtons().GetCount(), 3);
  ASSERT_FALSE(pChevron->IsHidden());

  // A click on the chevron drops its menu, which shows every command while it is open.
  CKitToolBar::s_bRecentlyUsedMenus = TRUE;
  CPoint pt = pChevron->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  CKitPopupMenu* pMenu = pChevron->GetPopupMenu();
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pMenu);
  EXPECT_FALSE(CKitToolBar::s_bRecentlyUsedMenus);

  // The hidden buttons, a separator, then "Add or Remove Buttons" with the bar's entry, whose
  // placeholder names the bar by its control id, and the customize command.
  std::vector<int> ids;
  for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
    CKitToolbarButton* pItem = pMenu->GetMenuBar()->GetButton(i);
    ASSERT_NE(pItem, nullptr);
    ids.push_back((pItem->m_nStyle & KIT_TBBS_SEPARATOR) ? 0 : (int)pItem->m_nID);
  }
  EXPECT_EQ(ids, (std::vector<int>{104, 105, 106, 0, -1}));
  EXPECT_STREQ((LPCSTR)pMenu->GetMenuItem(0)->m_strText, "四");
  CKitToolbarMenuButton* pAddRemove = pMenu->GetMenuItem(4);
  EXPECT_STREQ((LPCSTR)pAddRemove->m_strText, "&Add or Remove Buttons");
  HMENU hAddRemove = pAddRemove->CreateMenu();
  ASSERT_NE(hAddRemove, nullptr);
  CString strPlaceholder;
  strPlaceholder.Format("[格式 1:%d] %u:自定义...", bar.GetDlgCtrlID(), 0xE900u);
  EXPECT_EQ(menutest::DescribeMenu(hAddRemove), std::string((LPCSTR)strPlaceholder));
  ::DestroyMenu(hAddRemove);

  // Choosing the second hidden button runs its command once, and the menu closes.
  const UINT nUses = g_CmdUsageCount.GetCount(105);
  pMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
  pMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
  pMenu->SendMessage(WM_KEYDOWN, VK_RETURN);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pChevron->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
  EXPECT_EQ(sink.commands, (std::vector<UINT>{105}));
  EXPECT_EQ(g_CmdUsageCount.GetCount(105), nUses + 1);
  EXPECT_TRUE(CKitToolBar::s_bRecentlyUsedMenus);  // back as it was

  // The choice goes through the toolbar: a bar that sends the command itself gets it, and
  // nothing is posted.
  bar.takes = 106;
  pt = pChevron->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  pMenu = pChevron->GetPopupMenu();
  ASSERT_NE(pMenu, nullptr);
  for (int i = 0; i < 3; ++i) pMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
  pMenu->SendMessage(WM_KEYDOWN, VK_RETURN);
  HeadlessRunUntilIdle();
  EXPECT_EQ(bar.taken, (std::vector<UINT>{106}));
  EXPECT_EQ(sink.commands, (std::vector<UINT>{105}));

  CKitPopupMenu::SetAnimationType(animation);
  sink.DestroyWindow();
}

// The customize menu of a narrow bar opened down to the bar's own list of buttons, kept as a
// reference picture: the hidden buttons, "Add or Remove Buttons", the bar's entry, and its check
// items with the reset and customize items.
TEST_F(CustomizeButtonTest, CustomizeMenuPicture) {
  const CKitPopupMenu::ANIMATION_TYPE animation = CKitPopupMenu::GetAnimationType(TRUE);
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  CKitMenuGlyphs::Initialize();
  TestToolBar& bar = NewBar();
  bar.SetWindowText("格式");
  const char* texts[] = {"一", "二", "三", "四", "五", "六"};
  for (int i = 0; i < 6; ++i) bar.InsertButton(CKitToolbarButton(101 + i, -1, texts[i]));
  bar.InsertSeparator(3);
  bar.GetButton(1)->SetVisible(FALSE);  // a button the user hid: unchecked in the list
  bar.EnableCustomizeButton(TRUE, 0xE900, "自定义...");
  CRect rectWindow, rectInside;
  bar.GetWindowRect(&rectWindow);
  bar.GetClientRect(&rectInside);
  const int nInset = rectWindow.Width() - rectInside.Width();
  const int nWidth = 1 + 3 * bar.GetButtonSize().cx + 2 + CCustomizeButton::GetChevronSize();
  bar.SetWindowPos(nullptr, 0, 0, nWidth + nInset, bar.GetButtonSize().cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  bar.AdjustLocations();
  CCustomizeButton* pChevron = ChevronOf(bar);
  ASSERT_NE(pChevron, nullptr);

  CPoint pt = pChevron->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  CKitPopupMenu* pMenu = pChevron->GetPopupMenu();
  ASSERT_NE(pMenu, nullptr);
  const int nItems = pMenu->GetMenuItemCount();
  ASSERT_GE(nItems, 2);
  // Down to "Add or Remove Buttons" (the last item), into it, and into the bar's entry.
  for (int i = 0; i < nItems - 1; ++i) pMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
  pMenu->SendMessage(WM_KEYDOWN, VK_RIGHT);
  HeadlessRunUntilIdle();
  CKitPopupMenu* pAddRemove = pMenu->GetMenuItem(nItems - 1)->GetPopupMenu();
  ASSERT_NE(pAddRemove, nullptr);
  pAddRemove->SendMessage(WM_KEYDOWN, VK_RIGHT);
  HeadlessRunUntilIdle();
  CKitPopupMenu* pList = pAddRemove->GetMenuItem(0)->GetPopupMenu();
  ASSERT_NE(pList, nullptr);
  // One check item per button (the separator too), then a separator, reset and customize.
  EXPECT_GE(pList->GetMenuItemCount(), 7);
  HeadlessRunUntilIdle();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/customize_menu.png";
  ASSERT_TRUE(HeadlessSaveScreenPng(path.c_str()));

  // The highlighted first entry's label is drawn in the highlighted text colour (it was once
  // drawn in the plain text colour, unreadable on the highlight).
  CKitToolbarMenuButton* pFirst = pList->GetMenuItem(0);
  ASSERT_EQ(pList->GetMenuBar()->GetHighlighted(), 0);
  const COLORREF clrLabel = CKitVisualManager::GetInstance()->GetHighlightedMenuItemTextColor(pFirst);
  CRect rectRow = pFirst->Rect();
  pList->GetMenuBar()->ClientToScreen(&rectRow);
  int nLabel = 0, nPlain = 0;
  for (int y = rectRow.top; y < rectRow.bottom; ++y)
    for (int x = rectRow.left + 30; x < rectRow.right - 4; ++x) {
      const COLORREF c = HeadlessScreenPixel(x, y);
      if (Near(c, clrLabel)) ++nLabel;
      if (Near(c, g_KitGlobalData.colorBtnText)) ++nPlain;
    }
  EXPECT_GT(nLabel, 0);
  EXPECT_EQ(nPlain, 0);

  if (CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu()) pActive->CloseMenu();
  HeadlessRunUntilIdle();
  CKitPopupMenu::SetAnimationType(animation);
}

TEST_F(CustomizeButtonTest, ChevronPictures) {
  CKitMenuGlyphs::Initialize();
  TestToolBar& bar = NewBar();
  const char* texts[] = {"一", "二", "三", "四", "五", "六"};
  for (int i = 0; i < 6; ++i) bar.InsertButton(CKitToolbarButton(101 + i, -1, texts[i]));
  bar.InsertSeparator(3);
  bar.EnableCustomizeButton(TRUE, 0xE900, "自定义...");
  CCustomizeButton* pChevron = ChevronOf(bar);
  ASSERT_NE(pChevron, nullptr);

  // The chevron alone, four times its size, one state per column: the customize glyph only;
  // both glyphs; both highlighted; both with the menu open (pressed); then a vertical bar's.
  const int nSize = CCustomizeButton::GetChevronSize();
  const int nLong = 22, nGap = 4;
  uitest::KitCanvas canvas(4 * (nSize + nGap) + nLong, nLong, g_KitGlobalData.colorBtnFace);
  struct State {
    bool hidden, highlight, pressed, horz;
  };
  const State states[] = {{false, false, false, true},
                          {true, false, false, true},
                          {true, true, false, true},
                          {true, false, true, true},
                          {true, false, false, false}};
  int x = 0;
  for (const State& st : states) {
    pChevron->GetInvisibleButtons().RemoveAll();
    if (st.hidden) pChevron->GetInvisibleButtons().AddTail(bar.GetButton(0));
    const UINT nStyle = pChevron->m_nStyle;
    if (st.pressed) pChevron->m_nStyle |= KIT_TBBS_PRESSED;
    const CRect rect = st.horz ? CRect(x, 0, x + nSize, nLong) : CRect(x, 0, x + nLong, nSize);
    pChevron->OnDraw(&canvas.dc, rect, nullptr, st.horz, FALSE, st.highlight);
    pChevron->m_nStyle = nStyle;
    x += (st.horz ? nSize : nLong) + nGap;
  }
  EXPECT_TRUE(canvas.Save("chevron_states.png", 4));

  // The end of a docked bar too short for its buttons: the chevron with both glyphs.
  CRect rectWindow, rectInside;
  bar.GetWindowRect(&rectWindow);
  bar.GetClientRect(&rectInside);
  const int nInset = rectWindow.Width() - rectInside.Width();
  const int nWidth = 1 + 3 * bar.GetButtonSize().cx + 2 + nSize;
  bar.SetWindowPos(nullptr, 0, 0, nWidth + nInset, bar.GetButtonSize().cy + rectWindow.Height() - rectInside.Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  bar.AdjustLocations();
  ASSERT_FALSE(pChevron->GetInvisibleButtons().IsEmpty());
  bar.GetClientRect(&rectInside);
  uitest::KitCanvas barCanvas(rectInside.Width(), rectInside.Height(), g_KitGlobalData.colorBtnFace);
  bar.DoPaint(&barCanvas.dc);
  // The chevron's glyphs are drawn in its own rectangle at the bar's end.
  const CRect rectChevron = pChevron->Rect();
  EXPECT_EQ(rectChevron.right, rectInside.right - 1);
  EXPECT_LT(barCanvas.Count(rectChevron, g_KitGlobalData.colorBtnFace), rectChevron.Width() * rectChevron.Height());
  EXPECT_TRUE(barCanvas.Save("chevron_toolbar_end.png", 3));
}

}  // namespace
}  // namespace kitcustomizebutton_test
