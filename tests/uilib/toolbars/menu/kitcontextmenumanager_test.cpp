// The context-menu manager: registering menus by name and id, showing them as library popups,
// tracking one in its own loop, and its customisations in the registry. Its place in the
// workspace is tested with the workspace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/controls/kitdialog.h"
#include "uilib/controls/kitpropertypage.h"
#include "uilib/controls/kitmenubutton.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace kitcontextmenumanager_test {

using namespace menutest;

namespace {

constexpr UINT kTextMenu = 112;    // "Context Menu": cut, copy, paste, delete, -, font, ...
constexpr UINT kObjectMenu = 532;  // "Object Context Menu"
constexpr const char* kProfile = "SOFTWARE\\Sorvanta\\TAVERIX\\Settings_c\\";

// A manager whose remembered resource items a test may set.
class TestManager : public CKitContextMenuManager {
 public:
  using CKitContextMenuManager::m_MenuOriginalItems;
};

// A top-level frame that has every command: it enables them all, records the commands it
// runs and the non-client clicks it gets.
class OwnerFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  int nNcClicks = 0;
  BOOL CreateWnd(const CRect& rect) { return Create(nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect); }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
      static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
      return TRUE;
    }
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr) {
      commands.push_back(nID);
      return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN) {
      ++nNcClicks;
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}
};

// A library dialog window (made modeless for the test).
class TestDialog : public CKitDialog {
 public:
  BOOL CreateWnd(CWnd* pParent) {
    return CreateEx(0, AfxRegisterWndClass(0), "dlg", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), pParent, 0);
  }
  void PostNcDestroy() override {}
};

// A library property page (made a modeless window of its own for the test).
class TestPage : public CKitPropertyPage {
 public:
  BOOL CreateWnd(CWnd* pParent) {
    return CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, CRect(320, 100, 520, 300), pParent, 0);
  }
  void PostNcDestroy() override {}
};

std::vector<UINT> ItemIds(CKitPopupMenu* pMenu) {
  std::vector<UINT> ids;
  for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) ids.push_back(pMenu->GetMenuBar()->GetButton(i)->m_nID);
  return ids;
}

std::vector<UINT> ResourceIds(UINT uiResId) {
  std::vector<UINT> ids;
  CMenu menu;
  EXPECT_TRUE(menu.LoadMenu(uiResId));
  HMENU hSub = ::GetSubMenu(menu.GetSafeHmenu(), 0);
  for (int i = 0; i < ::GetMenuItemCount(hSub); ++i) ids.push_back(::GetMenuItemID(hSub, i));
  return ids;
}

class ContextMenuManager : public MenuTest {
 public:
  void TearDown() override {
    delete manager;
    manager = nullptr;
    g_menuHash.CloseAll();
    while (HeadlessPendingIdleCallbacks() > 0) {
      HeadlessOnIdle(nullptr);
      HeadlessRunUntilIdle();
    }
    MenuTest::TearDown();
  }
  // The popup the manager showed last (the open one), or null.
  static CKitPopupMenu* Shown() { return CKitPopupMenu::GetActiveMenu(); }
  static CRect WindowRect(CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
  }
  // A customisation of the registered menu: its first item and the separator after the
  // fourth taken out, as the customisation sheet leaves it in the menu hash.
  static std::vector<UINT> Customise(CKitContextMenuManager& m, LPCSTR lpszName) {
    HMENU hShown = ::GetSubMenu(m.GetMenuByName(lpszName), 0);
    CKitPopupMenuBar bar;
    EXPECT_TRUE(bar.Create(CWnd::GetDesktopWindow(), WS_CHILD, AFX_IDW_TOOLBAR));
    EXPECT_TRUE(bar.ImportFromMenu(hShown, TRUE));
    bar.RemoveItemOnly(0);
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetButton(i)->m_nID);
    EXPECT_TRUE(g_menuHash.StoreMenuContents(hShown, &bar));
    bar.DestroyWindow();
    return ids;
  }
  // Shows the registered menu for the frame and the ids of its items; the popup is closed again.
  std::vector<UINT> ShownIds(CKitContextMenuManager& m, UINT uiResId) {
    EXPECT_TRUE(m.ShowPopupMenu(uiResId, 50, 60, frame));
    HeadlessRunUntilIdle();
    CKitPopupMenu* pMenu = Shown();
    if (pMenu == nullptr) return {};
    std::vector<UINT> ids = ItemIds(pMenu);
    pMenu->CloseMenu();
    HeadlessRunUntilIdle();
    return ids;
  }

  TestManager* manager = nullptr;
  CWinApp app{"TAVERIX"};  // the thread whose loop the tracked menus run
};

}  // namespace

TEST_F(ContextMenuManager, RegistersMenusByNameAndIdOnce) {
  manager = new TestManager;
  EXPECT_EQ(g_pContextMenuManager, manager);
  EXPECT_TRUE(manager->AddMenu("Context Menu", kTextMenu));
  EXPECT_TRUE(manager->AddMenu("Object Context Menu", kObjectMenu));
  // A second name for a registered id is refused and the first stays.
  EXPECT_FALSE(manager->AddMenu("Text", kTextMenu));
  EXPECT_FALSE(manager->AddMenu("Missing", 64999));  // no such resource

  UINT uiId = 7;
  EXPECT_EQ(manager->GetMenuByName("Text", &uiId), nullptr);
  EXPECT_EQ(uiId, 0u);
  HMENU hMenu = manager->GetMenuByName("Context Menu", &uiId);
  ASSERT_NE(hMenu, nullptr);
  EXPECT_EQ(uiId, kTextMenu);
  EXPECT_NE(manager->GetMenuByName("Object Context Menu"), hMenu);

  CStringList names;
  names.AddTail("stale");
  manager->GetMenuNames(names);
  ASSERT_EQ(names.GetCount(), 2);
  EXPECT_EQ(names.GetHead(), CString("Context Menu"));
  EXPECT_EQ(names.GetTail(), CString("Object Context Menu"));

  delete manager;
  manager = nullptr;
  EXPECT_EQ(g_pContextMenuManager, nullptr);
}

TEST_F(ContextMenuManager, ShowsMenusWhereAndForWhomAsked) {
  manager = new TestManager;
  ASSERT_TRUE(manager->AddMenu("Context Menu", kTextMenu));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(120, 90, 400, 300), frame, 77));
  CPoint ptChild(0, 0);
  child.ClientToScreen(&ptChild);

  struct Case {
    const char* name;
    int x, y;
    CPoint expected;  // the popup's top-left corner
  } cases[] = {
      {"at the point", 300, 200, CPoint(300, 200)},
      {"(-1, -1): 5 pixels inside the owner's client corner", -1, -1, ptChild + CPoint(5, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->calls.clear();
    ASSERT_TRUE(manager->ShowPopupMenu(kTextMenu, c.x, c.y, &child));
    HeadlessRunUntilIdle();
    CKitPopupMenu* pMenu = Shown();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(WindowRect(pMenu).TopLeft(), c.expected);
    EXPECT_EQ(ItemIds(pMenu), ResourceIds(kTextMenu));
    // A command chosen goes to the child's top-level frame.
    pMenu->GetMenuBar()->SetHighlighted(1);
    Key(VK_RETURN);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(frame->calls, (std::vector<std::string>{"command 57634"}));
  }
  // The manager keeps its menu: it shows again after a popup has closed.
  EXPECT_TRUE(manager->ShowPopupMenu(kTextMenu, 10, 10, frame));
  HeadlessRunUntilIdle();
  CKitPopupMenu* pFirst = Shown();
  ASSERT_NE(pFirst, nullptr);
  // A second context menu closes the first.
  EXPECT_TRUE(manager->ShowPopupMenu(kTextMenu, 30, 30, frame));
  HeadlessRunUntilIdle();
  EXPECT_EQ(OpenPopupCount(), 1);
  EXPECT_EQ(WindowRect(Shown()).TopLeft(), CPoint(30, 30));
  Shown()->CloseMenu();
  HeadlessRunUntilIdle();

  EXPECT_FALSE(manager->ShowPopupMenu(kObjectMenu, 10, 10, frame));  // not registered

  // A library dialog or property page routes its controls' menus itself: nothing shows for it
  // unless it takes the commands.
  TestDialog dlg;
  ASSERT_TRUE(dlg.CreateWnd(frame));
  TestPage page;
  ASSERT_TRUE(page.CreateWnd(frame));
  for (CWnd* pOwner : std::initializer_list<CWnd*>{&dlg, &page}) {
    SCOPED_TRACE(pOwner == &dlg ? "dialog" : "property page");
    EXPECT_FALSE(manager->ShowPopupMenu(kTextMenu, 10, 10, pOwner));
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(manager->ShowPopupMenu(kTextMenu, 10, 10, pOwner, TRUE));
    HeadlessRunUntilIdle();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetMessageWnd(), pOwner);
    Shown()->CloseMenu();
    HeadlessRunUntilIdle();
  }
  page.DestroyWindow();
  dlg.DestroyWindow();
  child.DestroyWindow();
}

TEST_F(ContextMenuManager, TrackedMenuAnswersTheChosenCommand) {
  manager = new TestManager;
  HMENU hMenu = BuildMenu({{501, "One"}, {0, ""}, {502, "Two"}, {503, "Three"}});
  OwnerFrame owner, other;
  ASSERT_TRUE(owner.CreateWnd(CRect(20, 20, 500, 400)));
  ASSERT_TRUE(other.CreateWnd(CRect(600, 400, 800, 560)));
  HeadlessRunUntilIdle();

  // The item chosen in the loop is the answer; no command is sent to anyone.
  HeadlessOnIdle([&](int) {
    CKitPopupMenu* pMenu = Shown();
    ASSERT_NE(pMenu, nullptr);
    pMenu->GetMenuBar()->SetHighlighted(2);
    pMenu->SendMessage(WM_KEYDOWN, VK_RETURN);
  });
  EXPECT_EQ(manager->TrackPopupMenu(hMenu, 100, 100, &owner), 502u);
  EXPECT_EQ(manager->GetLastCommand(), 502u);
  EXPECT_EQ(Shown(), nullptr);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(owner.commands.empty());
  EXPECT_TRUE(::IsMenu(hMenu));  // the caller's menu stays

  // A click in another window's non-client area closes the menu, answers 0 and then reaches
  // that window.
  HeadlessOnIdle([&](int) {
    ASSERT_NE(Shown(), nullptr);
    other.PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(650, 405));
  });
  EXPECT_EQ(manager->TrackPopupMenu(hMenu, 100, 100, &owner), 0u);
  EXPECT_EQ(manager->GetLastCommand(), 0u);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(other.nNcClicks, 0);
  HeadlessRunUntilIdle();
  EXPECT_EQ(other.nNcClicks, 1);

  // WM_QUIT ends the loop and stays for the application's loop.
  HeadlessOnIdle([&](int) { ::PostQuitMessage(3); });
  EXPECT_EQ(manager->TrackPopupMenu(hMenu, 100, 100, &owner), 0u);
  EXPECT_EQ(Shown(), nullptr);
  int nExit = 0;
  EXPECT_TRUE(HeadlessQuitPending(&nExit));
  EXPECT_EQ(nExit, 3);
  MSG msg;
  EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

  // A loop that could only wait for ever gives up and closes the menu.
  EXPECT_EQ(manager->TrackPopupMenu(hMenu, 100, 100, &owner), 0u);
  EXPECT_EQ(Shown(), nullptr);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(owner.commands.empty());

  // Escape closes the menu without a command.
  HeadlessOnIdle([&](int) { Shown()->SendMessage(WM_KEYDOWN, VK_ESCAPE); });
  EXPECT_EQ(manager->TrackPopupMenu(hMenu, 100, 100, &owner), 0u);
  EXPECT_EQ(Shown(), nullptr);

  ::DestroyMenu(hMenu);
  owner.DestroyWindow();
  other.DestroyWindow();
}

TEST_F(ContextMenuManager, WorkspaceHookTakesTheTrackedMenu) {
  struct TakingWorkspace : CKitWorkspace {
    CKitPopupMenu* pTaken = nullptr;
    BOOL OnShowPopupMenu(CKitPopupMenu* pMenu) override {
      pTaken = pMenu;
      return TRUE;
    }
  } ws;
  manager = new TestManager;
  HMENU hMenu = BuildMenu({{501, "One"}, {502, "Two"}});
  EXPECT_EQ(manager->TrackPopupMenu(hMenu, 100, 100, frame), 0u);
  // No loop ran: the popup is still open, the hook had it.
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(ws.pTaken, Shown());
  Shown()->CloseMenu();
  HeadlessRunUntilIdle();
  ::DestroyMenu(hMenu);
}

// The tab windows and the menu buttons track their menus through the manager while it lives.
TEST_F(ContextMenuManager, TabAndMenuButtonMenusGoThroughTheManagerWhileItLives) {
  EXPECT_EQ(g_KitTabWndHooks.pfnTrackPopupMenu, nullptr);
  manager = new TestManager;
  ASSERT_NE(g_KitTabWndHooks.pfnTrackPopupMenu, nullptr);
  HMENU hMenu = BuildMenu({{601, "Float"}, {602, "Hide"}});
  OwnerFrame owner;
  ASSERT_TRUE(owner.CreateWnd(CRect(20, 20, 500, 400)));
  auto choose = [](int i) {
    HeadlessOnIdle([i](int) {
      ASSERT_NE(Shown(), nullptr);
      Shown()->GetMenuBar()->SetHighlighted(i);
      Shown()->SendMessage(WM_KEYDOWN, VK_RETURN);
    });
  };
  // The test frame has no handler for the items: they stay enabled in a tracked menu, whose
  // choice goes back to the window that tracks it.
  choose(1);
  EXPECT_EQ(g_KitTabWndHooks.pfnTrackPopupMenu(hMenu, 40, 40, frame, FALSE), 602u);

  CKitMenuButton button;
  ASSERT_TRUE(button.Create("Menu", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &owner, 1001));
  button.m_hMenu = hMenu;
  button.m_bOSMenu = FALSE;
  choose(0);
  button.TrackMenu();
  EXPECT_EQ(button.m_nMenuResult, 601);
  EXPECT_FALSE(button.IsMenuOpen());
  // The choice reaches the parent as the button's click, not as the item's command.
  EXPECT_EQ(owner.commands, (std::vector<UINT>{1001}));

  delete manager;
  manager = nullptr;
  EXPECT_EQ(g_KitTabWndHooks.pfnTrackPopupMenu, nullptr);
  button.DestroyWindow();
  owner.DestroyWindow();
  ::DestroyMenu(hMenu);
}

// ---- Registry state -------------------------------------------------------------------------------

TEST_F(ContextMenuManager, CustomisedMenuRoundTripsThroughTheStore) {
  CKitWorkspace ws(TRUE);  // with the resources' smart update, as the editor runs
  manager = new TestManager;
  ASSERT_TRUE(manager->AddMenu("Context Menu", kTextMenu));
  ASSERT_TRUE(manager->AddMenu("Object Context Menu", kObjectMenu));
  const std::vector<UINT> customised = Customise(*manager, "Context Menu");
  ASSERT_NE(customised, ResourceIds(kTextMenu));
  EXPECT_EQ(ShownIds(*manager, kTextMenu), customised);
  ASSERT_TRUE(manager->SaveState(kProfile));
  {
    // The stored buttons are a toolbar state: a seed for the toolbar state fuzz harness.
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, TRUE);
    CString strKey;
    strKey.Format("%sZADToolBar-%d%x", kProfile, AFX_IDW_TOOLBAR, kTextMenu);
    ASSERT_TRUE(r.Open(strKey));
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(r.ReadBinary("Buttons", pData, nBytes));
    testsupport::KeepFuzzSeed("fuzz_toolbar_state_seeds", "context_menu", pData, nBytes);
    delete[] pData;
    // An uncustomised menu leaves nothing stored.
    strKey.Format("%sZADToolBar-%d%x", kProfile, AFX_IDW_TOOLBAR, kObjectMenu);
    EXPECT_FALSE(r.Open(strKey));
  }

  // The next start: new menu handles, the customisation loaded into the menu hash. The menus
  // that went forget their customisations, which a new menu with the same handle would show.
  HMENU hOld = ::GetSubMenu(manager->GetMenuByName("Context Menu"), 0);
  ASSERT_TRUE(g_menuHash.HasContents(hOld));
  delete manager;
  EXPECT_FALSE(g_menuHash.HasContents(hOld));
  RegReloadStoreForTesting();
  manager = new TestManager;
  ASSERT_TRUE(manager->AddMenu("Context Menu", kTextMenu));
  ASSERT_TRUE(manager->AddMenu("Object Context Menu", kObjectMenu));
  EXPECT_EQ(ShownIds(*manager, kTextMenu), ResourceIds(kTextMenu));
  ASSERT_TRUE(manager->LoadState(kProfile));
  EXPECT_EQ(ShownIds(*manager, kTextMenu), customised);
  EXPECT_EQ(ShownIds(*manager, kObjectMenu), ResourceIds(kObjectMenu));

  // Reset: the resource's items, and a save after it leaves nothing to come back.
  ASSERT_TRUE(manager->ResetState());
  EXPECT_EQ(ShownIds(*manager, kTextMenu), ResourceIds(kTextMenu));
  ASSERT_TRUE(manager->SaveState(kProfile));
  delete manager;
  manager = new TestManager;
  ASSERT_TRUE(manager->AddMenu("Context Menu", kTextMenu));
  ASSERT_TRUE(manager->LoadState(kProfile));
  EXPECT_EQ(ShownIds(*manager, kTextMenu), ResourceIds(kTextMenu));
}

TEST_F(ContextMenuManager, ChangedResourceKeepsTheResourceItems) {
  CKitWorkspace ws(TRUE);
  manager = new TestManager;
  ASSERT_TRUE(manager->AddMenu("Context Menu", kTextMenu));
  ASSERT_TRUE(manager->LoadState(kProfile));  // nothing stored yet: the resource as it is
  const std::vector<UINT> customised = Customise(*manager, "Context Menu");
  // The state is saved as if the resource then had only its first three items.
  {
    auto it = manager->m_MenuOriginalItems.find(kTextMenu);
    ASSERT_NE(it, manager->m_MenuOriginalItems.end());
    while (it->second->GetCount() > 3) delete it->second->RemoveTail();
  }
  ASSERT_TRUE(manager->SaveState(kProfile));

  delete manager;
  manager = new TestManager;
  ASSERT_TRUE(manager->AddMenu("Context Menu", kTextMenu));
  ASSERT_TRUE(manager->LoadState(kProfile));
  EXPECT_EQ(ShownIds(*manager, kTextMenu), ResourceIds(kTextMenu));
  // The resource's items are what the next change is measured against.
  auto it = manager->m_MenuOriginalItems.find(kTextMenu);
  ASSERT_NE(it, manager->m_MenuOriginalItems.end());
  EXPECT_EQ((size_t)it->second->GetCount(), ResourceIds(kTextMenu).size());
  (void)customised;
}

}  // namespace kitcontextmenumanager_test
