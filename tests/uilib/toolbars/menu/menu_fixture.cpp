/*
 * Gives the menu tests a live toolbar to open popups from and turns menu handles to and from short
 * text. SetUp builds a docking frame, docks a bar in it and creates the sink window; AddMenuButton
 * then puts a menu on the bar, and Open, Key and Wait drive its popup by running the headless
 * queue after each step. TearDown undoes this from the menus outwards. The library's static menu
 * settings are reset at both ends, so neither earlier nor later tests see a changed one.
 */
#include "menu_fixture.h"

#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/toolbars/menu/kitframemenuhooks.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace menutest {

// The caller destroys the returned handle, and DestroyMenu takes the nested sub-menus with it. An
// id of -1 makes a sub-menu even without sub-items.
HMENU BuildMenu(const std::vector<Item>& items) {
  HMENU hMenu = ::CreatePopupMenu();
  for (const Item& item : items) {
    if (!item.sub.empty() || item.id == (UINT)-1) {
      ::AppendMenuA(hMenu, MF_POPUP | item.flags, (UINT_PTR)BuildMenu(item.sub), item.text.c_str());
    } else if (item.id == 0 && item.text.empty()) {
      ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenuA(hMenu, MF_STRING | (item.flags & ~MF_DEFAULT), item.id, item.text.c_str());
      // The default mark is set by command id once the item exists, which is why it was masked out
      // of the append flags.
      if (item.flags & MF_DEFAULT) ::SetMenuDefaultItem(hMenu, item.id, FALSE);
    }
  }
  return hMenu;
}

std::string DescribeMenu(HMENU hMenu) {
  std::string out;
  // Without a default item this is -1, which matches no command id below.
  const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, 1);
  for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
    if (!out.empty()) out += " ";
    const UINT uiState = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION);
    if (uiState & MF_MENUBREAK) out += "|";
    char sz[256] = {0};
    ::GetMenuStringA(hMenu, (UINT)i, sz, sizeof(sz), MF_BYPOSITION);
    // Sub-menus are tested before separators: GetMenuState puts a sub-menu's item count in the
    // high byte, so eight items would read as MF_SEPARATOR (0x800).
    if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
      out += std::string("[") + sz + (::GetMenuItemCount(hSub) > 0 ? " " : "") + DescribeMenu(hSub) + "]";
    } else if (uiState & MF_SEPARATOR) {
      out += "-";
      // Skips the state marks, so a separator stays a bare "-" even if its state says disabled.
      continue;
    } else {
      const UINT uiID = ::GetMenuItemID(hMenu, i);
      out += std::to_string(uiID) + ":" + sz;
      if (uiID == uiDefault) out += "#";
    }
    if (uiState & (MF_GRAYED | MF_DISABLED)) out += "!";
    if (uiState & MF_CHECKED) out += "*";
  }
  return out;
}

BOOL CommandSink::CreateSink() {
  return CreateEx(0, AfxRegisterWndClass(0), "sink", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
}

LRESULT CommandSink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_SYSCOMMAND) {
    // The low word is the command id; the high word of a WM_COMMAND may hold a notification code.
    received.emplace_back(message, (UINT)LOWORD(wParam));
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void MenuTest::ResetLibraryState() {
  CKitToolBar::s_bRecentlyUsedMenus = TRUE;
  CKitToolBar::s_bMenuShadows = TRUE;
  CKitToolBar::s_bShowAllMenusAfterDelay = TRUE;
  CKitPopupMenu::s_bShowAllCommands = FALSE;
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  CKitPopupMenu::SetActiveMenu(nullptr);
  CKitPopupMenuBar::ResetSubmenuDelay();
  CKitFrameMenuHooks::Install();
  CKitToolBar::SetBasicCommands(CList<UINT, UINT>());
  g_CmdUsageCount.Reset();
}

void MenuTest::SetUp() {
  ResetLibraryState();
  HeadlessSetScreenSize(1024, 768);
  frame = new bartest::DockingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  // The frame would disable the test menus' commands, which it has no handlers for.
  frame->m_bAutoMenuEnable = FALSE;
  ASSERT_TRUE(frame->dockManager.EnableDocking(CBRS_ALIGN_ANY));
  bar = new TestToolBar;
  ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE901));
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->dockManager.DockControlBar(bar);
  ASSERT_TRUE(sink.CreateSink());
  HeadlessRunUntilIdle();
}

// Also runs after a SetUp that failed halfway, hence the null and handle checks. The menu loop
// gives up after eight rounds, so a menu that stays active cannot hang it.
void MenuTest::TearDown() {
  // Menus still open go first: they point at the buttons of the bar.
  for (int n = 0; n < 8 && CKitPopupMenu::GetActiveMenu() != nullptr; ++n) {
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
    if (pMenu->GetSafeHwnd() != nullptr) pMenu->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  if (bar != nullptr) {
    if (bar->GetSafeHwnd() != nullptr) bar->DestroyWindow();
    // Destroying the window leaves the object alive, as TestToolBar's PostNcDestroy is empty.
    delete bar;
    bar = nullptr;
  }
  if (sink.GetSafeHwnd() != nullptr) sink.DestroyWindow();
  if (frame != nullptr) frame->DestroyWindow();
  frame = nullptr;
  HeadlessRunUntilIdle();
  ResetLibraryState();
}

CKitToolbarMenuButton* MenuTest::AddMenuButton(const std::vector<Item>& items, UINT id, LPCSTR text) {
  HMENU hMenu = BuildMenu(items);
  CKitToolbarMenuButton button(id, hMenu, -1, text);
  ::DestroyMenu(hMenu);
  // Set before the insert, because the bar keeps a copy and not this local button.
  button.SetMessageWnd(&sink);
  button.m_bText = TRUE;
  const int nIndex = bar->InsertButton(button);
  bar->AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  return dynamic_cast<CKitToolbarMenuButton*>(bar->GetButton(nIndex));
}

CKitPopupMenu* MenuTest::Open(CKitToolbarMenuButton* pButton) {
  if (!pButton->OpenPopupMenu(bar)) return nullptr;
  HeadlessRunUntilIdle();
  return pButton->GetPopupMenu();
}

void MenuTest::Key(UINT vk) {
  CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
  // A failure here leaves only Key; the calling test goes on.
  ASSERT_NE(pMenu, nullptr);
  pMenu->SendMessage(WM_KEYDOWN, vk);
  HeadlessRunUntilIdle();
}

void MenuTest::Wait(DWORD ms) { HeadlessAdvanceAndRun(ms, 10); }

int MenuTest::OpenPopupCount() {
  int n = 0;
  for (CKitPopupMenu* p = CKitPopupMenu::GetActiveMenu(); p != nullptr; p = p->GetParentPopupMenu()) ++n;
  return n;
}

}  // namespace menutest
