// The library MDI frame and its popup menus: the toolbar-options menu of a docked toolbar lists
// the toolbar's buttons and the buttons of its reset list that are not on it, and choosing an
// entry hides or shows the button while the menu stays open; the Window menu gets the list of
// documents; the frame's hooks are asked before a popup shows and told when it closes; the menu
// of bars opens as a popup for a right click on the empty MDI client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/app/afxids.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitframemenuhooks.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kitcustomizebutton.h"
#include "uilib/toolbars/menu/kitcustomizemenubutton.h"

namespace kitframemenuhooks_test {

using namespace menutest;

constexpr UINT kBarID = 0xE905;
constexpr UINT kCut = 40001, kCopy = 40002, kPaste = 40003, kUndo = 40004;

// A frame that records its popup hooks and may refuse popups.
class MainFrame : public CKitMDIFrameWnd {
 public:
  std::vector<std::string> hooks;
  BOOL refuse = FALSE;
  BOOL answerPopupRequest = FALSE;
  int popupRequests = 0;
  // Answering the toolbar menu request leaves the menu to the library.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitBaseControlBar::PopupMenuMessage()) {
      ++popupRequests;
      return answerPopupRequest;
    }
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  BOOL OnShowPopupMenu(CKitPopupMenu* pMenu) override {
    hooks.push_back(pMenu != nullptr ? "show" : "show none");
    return !refuse && CKitMDIFrameWnd::OnShowPopupMenu(pMenu);
  }
  void OnClosePopupMenu(CKitPopupMenu* pMenu) override {
    hooks.push_back("close");
    CKitMDIFrameWnd::OnClosePopupMenu(pMenu);
  }
};

// Opens a toolbar's options menu the way its chevron does: a menu button that counts as the
// customize button and marks its popup as a toolbar-options menu.
class OptionsButton : public CKitToolbarMenuButton {
  DECLARE_DYNCREATE(OptionsButton)
 public:
  OptionsButton() = default;
  OptionsButton(HMENU hMenu) : CKitToolbarMenuButton(0, hMenu, -1, ">>") {}
  BOOL IsCustomizeButton() override { return TRUE; }
  CKitPopupMenu* CreatePopupMenu() override {
    auto* pMenu = new CKitPopupMenu;
    pMenu->EnableQuickCustomize();
    return pMenu;
  }
};

// Every message ready in the queue goes through the application's pre-translation first, as
// in the program's message loop.
void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    if (AfxGetApp() != nullptr && AfxGetApp()->PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

class FrameMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuTest::ResetLibraryState();
    CKitFrameMenuHooks::Install();
    HeadlessSetScreenSize(1024, 768);
    frame = new MainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    hFrame = frame->GetSafeHwnd();
    frame->m_bAutoMenuEnable = FALSE;
    app.m_pMainWnd = frame;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    for (int n = 0; n < 8 && CKitPopupMenu::GetActiveMenu() != nullptr; ++n) {
      CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
      if (pMenu->GetSafeHwnd() != nullptr) pMenu->DestroyWindow();
      HeadlessRunUntilIdle();
    }
    if (bar != nullptr) {
      if (bar->GetSafeHwnd() != nullptr) bar->DestroyWindow();
      delete bar;
    }
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
    MenuTest::ResetLibraryState();
    CKitFrameMenuHooks::Install();
  }

  // A docked toolbar that was reset to Cut, Copy, separator, Paste, Undo and then lost Undo;
  // it keeps its reset list and ends with the options button.
  void MakeToolbar() {
    bar = new TestToolBar;
    ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kBarID));
    bar->SetWindowText("Edit");
    const UINT ids[] = {kCut, kCopy, 0, kPaste, kUndo};
    ASSERT_TRUE(bar->SetButtons(ids, 5, TRUE));
    ASSERT_TRUE(bar->RemoveButton(bar->CommandToIndex(kUndo)));
    bar->EnableCustomizeButton(TRUE, 0, "Customize", TRUE);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar);
    // The options menu: "&Add or Remove Buttons" with one entry for this toolbar, whose
    // placeholder names the toolbar's id.
    HMENU hMenu =
        BuildMenu({Item(0, "&Add or Remove Buttons", 0, {Item(0, "Edit", 0, {Item(1, std::to_string(kBarID))})})});
    OptionsButton button(hMenu);
    ::DestroyMenu(hMenu);
    button.m_bText = TRUE;
    options = dynamic_cast<OptionsButton*>(bar->GetButton(bar->InsertButton(button, bar->GetCount() - 1)));
    ASSERT_NE(options, nullptr);
    bar->AdjustLayout();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }

  // Opens the sub-menu of the popup's first item.
  static CKitPopupMenu* OpenFirstSubmenu(CKitPopupMenu* pMenu) {
    CKitToolbarMenuButton* pItem = pMenu->GetMenuItem(0);
    if (pItem == nullptr || !pItem->OpenPopupMenu(pMenu->GetMenuBar())) return nullptr;
    HeadlessRunUntilIdle();
    return pItem->GetPopupMenu();
  }

  static std::string Name(UINT nID) {
    switch (nID) {
      case kCut: return "Cut";
      case kCopy: return "Copy";
      case kPaste: return "Paste";
      case kUndo: return "Undo";
      case (UINT)-20: return "Reset";
      default: return std::to_string(nID);
    }
  }

  // The list by command per entry ("+" before a checked one), "-" for a separator.
  static std::vector<std::string> Describe(CKitPopupMenu* pMenu) {
    std::vector<std::string> got;
    CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
    for (int i = 0; i < pItems->GetCount(); ++i) {
      CKitToolbarButton* pButton = pItems->GetButton(i);
      auto* pItem = dynamic_cast<CKitCustomizeMenuButton*>(pButton);
      if (pButton->m_nStyle & KIT_TBBS_SEPARATOR)
        got.push_back("-");
      else if (pItem != nullptr)
        got.push_back(std::string(pItem->IsShown() ? "+" : "") + Name(pItem->m_nID));
      else
        got.push_back("?" + std::string(pButton->m_strText));
    }
    return got;
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  MainFrame* frame = nullptr;
  HWND hFrame = nullptr;
  TestToolBar* bar = nullptr;
  OptionsButton* options = nullptr;
};

IMPLEMENT_DYNCREATE(OptionsButton, CKitToolbarMenuButton)

TEST_F(FrameMenus, TheToolbarOptionsMenuListsTheButtonsAndTheResetListAndTogglesThemInPlace) {
  MakeToolbar();
  ASSERT_TRUE(options->OpenPopupMenu(bar));
  HeadlessRunUntilIdle();
  CKitPopupMenu* pOptions = options->GetPopupMenu();
  ASSERT_NE(pOptions, nullptr);
  CKitPopupMenu* pAddRemove = OpenFirstSubmenu(pOptions);
  ASSERT_NE(pAddRemove, nullptr);
  CKitPopupMenu* pList = OpenFirstSubmenu(pAddRemove);
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pList);
  EXPECT_EQ(CKitFrameMenuHooks::GetQuickCustomizeToolbar(), bar);

  // The buttons on the bar checked, Undo of the reset list unchecked at its place, the reset
  // entry last.
  EXPECT_EQ(Describe(pList), (std::vector<std::string>{"+Cut", "+Copy", "+Paste", "Undo", "-", "Reset"}));
  EXPECT_STREQ(pList->GetMenuBar()->GetButton(5)->m_strText, "&Reset Toolbar");
  EXPECT_TRUE(CKitFrameMenuHooks::IsListedCommand(kPaste));
  EXPECT_FALSE(CKitFrameMenuHooks::IsListedCommand(kUndo));
  EXPECT_FALSE(pList->IsQuickCustomize());

  // Clicking Copy hides it; the menu stays open and its entry loses the check.
  auto click = [&](int iItem) {
    CRect rect = pList->GetMenuBar()->GetButton(iItem)->Rect();
    pList->GetMenuBar()->ClientToScreen(&rect);
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
    HeadlessRunUntilIdle();
  };
  click(1);
  ASSERT_TRUE(::IsWindow(pList->GetSafeHwnd()));
  EXPECT_FALSE(bar->GetButton(bar->CommandToIndex(kCopy))->IsVisible());
  EXPECT_EQ(Describe(pList)[1], "Copy");
  // Clicking it again shows it; clicking Undo puts it back on the bar.
  click(1);
  EXPECT_TRUE(bar->GetButton(bar->CommandToIndex(kCopy))->IsVisible());
  click(3);
  ASSERT_TRUE(::IsWindow(pList->GetSafeHwnd()));
  EXPECT_GE(bar->CommandToIndex(kUndo), 0);
  EXPECT_EQ(Describe(pList)[3], "+Undo");
}

TEST_F(FrameMenus, TheFrameIsAskedBeforeAPopupShowsAndToldWhenItCloses) {
  MakeToolbar();
  ASSERT_TRUE(options->OpenPopupMenu(bar));
  HeadlessRunUntilIdle();
  CKitPopupMenu* pOptions = options->GetPopupMenu();
  ASSERT_NE(pOptions, nullptr);
  EXPECT_EQ(frame->hooks, (std::vector<std::string>{"show"}));
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pOptions);
  // The docked toolbar whose button opened the menu has the focus.
  EXPECT_EQ(::GetFocus(), bar->GetSafeHwnd());
  pOptions->CloseMenu();
  HeadlessRunUntilIdle();
  // Closing the outermost popup leaves the frame without an active one: it is asked once more.
  EXPECT_EQ(frame->hooks, (std::vector<std::string>{"show", "show none", "close"}));
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);

  // A frame that refuses the popup keeps it from showing.
  frame->refuse = TRUE;
  EXPECT_FALSE(options->OpenPopupMenu(bar));
  HeadlessRunUntilIdle();
  EXPECT_EQ(options->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(FrameMenus, TheWindowMenuGetsTheDocumentsAndTheWindowsDialogItem) {
  CMenu menuBar;
  CMenu window;
  ASSERT_TRUE(menuBar.CreateMenu());
  ASSERT_TRUE(window.CreatePopupMenu());
  window.AppendMenu(MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
  menuBar.AppendMenu(MF_POPUP, (UINT_PTR)window.GetSafeHmenu(), "&Window");
  ::SetMenu(hFrame, menuBar.GetSafeHmenu());
  frame->MDISetMenu(&menuBar, &window);
  ASSERT_EQ(frame->GetWindowMenuPopup(menuBar.GetSafeHmenu()), window.GetSafeHmenu());
  frame->EnableWindowsDialog(20201, "&Windows...", TRUE);
  for (const char* title : {"One", "Two"}) {
    auto* pChild = new CKitMDIChildWnd;
    ASSERT_TRUE(pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
                               CFrameWnd::rectDefault, frame));
    pChild->ActivateFrame();
    HeadlessRunUntilIdle();
  }

  auto* pPopup = new CKitPopupMenu;
  ASSERT_TRUE(pPopup->Create(frame, 100, 100, BuildMenu({Item(ID_WINDOW_CASCADE, "&Cascade")}), FALSE, TRUE));
  HeadlessRunUntilIdle();
  std::vector<std::string> got;
  for (int i = 0; i < pPopup->GetMenuBar()->GetCount(); ++i) {
    CKitToolbarButton* pItem = pPopup->GetMenuBar()->GetButton(i);
    got.push_back((pItem->m_nStyle & KIT_TBBS_SEPARATOR)
                      ? std::string("-")
                      : std::string(pItem->m_strText) + ((pItem->m_nStyle & KIT_TBBS_CHECKED) ? " *" : ""));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"&Cascade", "-", "&1 One", "&2 Two *", "&Windows..."}));
  pPopup->CloseMenu();
  HeadlessRunUntilIdle();
  ::SetMenu(hFrame, nullptr);
}

// The Windows dialog's item joins the basic commands, so that a shortened Window menu shows it,
// when there are basic commands at all; an empty list (every command shown) stays empty.
TEST_F(FrameMenus, TheWindowsDialogItemJoinsTheBasicCommandsWhenThereAreAny) {
  CMenu menuBar;
  CMenu window;
  ASSERT_TRUE(menuBar.CreateMenu());
  ASSERT_TRUE(window.CreatePopupMenu());
  window.AppendMenu(MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
  menuBar.AppendMenu(MF_POPUP, (UINT_PTR)window.GetSafeHmenu(), "&Window");
  ::SetMenu(hFrame, menuBar.GetSafeHmenu());
  frame->MDISetMenu(&menuBar, &window);
  ASSERT_EQ(frame->GetWindowMenuPopup(menuBar.GetSafeHmenu()), window.GetSafeHmenu());
  frame->EnableWindowsDialog(20201, "&Windows...", TRUE);
  struct Case {
    const char* name;
    std::vector<UINT> basic;
    BOOL basicAfter;
  } cases[] = {
      {"no basic commands", {}, FALSE},
      {"some basic commands", {ID_WINDOW_CASCADE}, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CList<UINT, UINT> basic;
    for (UINT id : c.basic) basic.AddTail(id);
    CKitToolBar::SetBasicCommands(basic);
    auto* pPopup = new CKitPopupMenu;
    ASSERT_TRUE(pPopup->Create(frame, 100, 100, BuildMenu({Item(ID_WINDOW_CASCADE, "&Cascade")}), FALSE, TRUE));
    HeadlessRunUntilIdle();
    const CKitToolbarButton* pLast = pPopup->GetMenuBar()->GetButton(pPopup->GetMenuBar()->GetCount() - 1);
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->m_nID, 20201u);
    EXPECT_EQ(CKitToolBar::IsBasicCommand(20201), c.basicAfter);
    EXPECT_EQ(CKitToolBar::HasBasicCommands(), c.basicAfter);
    pPopup->CloseMenu();
    HeadlessRunUntilIdle();
  }
  ::SetMenu(hFrame, nullptr);
}

TEST_F(FrameMenus, ARightClickOnTheEmptyClientOpensTheMenuOfBarsWhenTheFrameLeavesItToTheLibrary) {
  MakeToolbar();
  frame->GetDockManager()->EnableBarsContextMenu(TRUE, FALSE);
  CRect rect;
  ::GetWindowRect(frame->m_hWndMDIClient, &rect);
  const CPoint pt(rect.left + 50, rect.top + 60);
  // A frame that shows a menu of its own answers 0: nothing more opens.
  HeadlessClick(pt.x, pt.y, 1);
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);

  frame->answerPopupRequest = TRUE;
  HeadlessClick(pt.x, pt.y, 1);
  HeadlessRunUntilIdle();
  CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
  ASSERT_NE(pMenu, nullptr);
  CRect rectMenu;
  pMenu->GetWindowRect(&rectMenu);
  EXPECT_EQ(rectMenu.TopLeft(), pt);
  ASSERT_EQ(pMenu->GetMenuItemCount(), 1);
  EXPECT_EQ(pMenu->GetMenuItem(0)->m_nID, kBarID);
  EXPECT_STREQ(pMenu->GetMenuItem(0)->m_strText, "Edit");
  // Its command hides the bar, and the menu is gone.
  CRect rectItem = pMenu->GetMenuBar()->GetButton(0)->Rect();
  pMenu->GetMenuBar()->ClientToScreen(&rectItem);
  HeadlessClick(rectItem.CenterPoint().x, rectItem.CenterPoint().y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
  EXPECT_FALSE(bar->IsWindowVisible());
}

// A right click on a dock bar asks the frame for its toolbar menu (an in-place frame active now
// before the top-level frame); when the frame leaves it to the library the menu of bars opens
// there. While a popup menu is open the click asks nothing.
TEST_F(FrameMenus, ARightClickOnADockBarOpensTheMenuOfBarsUnlessAPopupIsOpen) {
  MakeToolbar();
  frame->GetDockManager()->EnableBarsContextMenu(TRUE, FALSE);
  CKitDockBar* pDockBar = bar->GetParentDockBar();
  ASSERT_NE(pDockBar, nullptr);
  CRect rectDockBar, rectBar;
  pDockBar->GetWindowRect(&rectDockBar);
  bar->GetWindowRect(&rectBar);
  const CPoint pt(rectDockBar.right - 20, rectDockBar.CenterPoint().y);
  ASSERT_FALSE(rectBar.PtInRect(pt));
  // An in-place frame active now is asked instead of the top-level frame.
  auto* pInPlace = new MainFrame;
  ASSERT_TRUE(pInPlace->Create(nullptr, "In place", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  struct Case {
    const char* name;
    bool popupOpen;
    bool inPlace;
    BOOL frameAnswer;
    int requests, inPlaceRequests;
    bool barsMenu;
  };
  const Case cases[] = {
      {"the frame shows its own menu", false, false, FALSE, 1, 0, false},
      {"the frame leaves it to the library", false, false, TRUE, 1, 0, true},
      {"a popup menu is open", true, false, TRUE, 0, 0, false},
      {"an in-place frame is active", false, true, FALSE, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitFrameDocking::CurrentInPlaceFrame = c.inPlace ? pInPlace : nullptr;
    pInPlace->popupRequests = 0;
    CKitPopupMenu* pOpen = nullptr;
    if (c.popupOpen) {
      ASSERT_TRUE(options->OpenPopupMenu(bar));
      HeadlessRunUntilIdle();
      pOpen = CKitPopupMenu::GetActiveMenu();
      ASSERT_NE(pOpen, nullptr);
    }
    frame->answerPopupRequest = c.frameAnswer;
    frame->popupRequests = 0;
    pDockBar->SendMessage(WM_CONTEXTMENU, (WPARAM)pDockBar->GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    HeadlessRunUntilIdle();
    CKitFrameDocking::CurrentInPlaceFrame = nullptr;
    EXPECT_EQ(frame->popupRequests, c.requests);
    EXPECT_EQ(pInPlace->popupRequests, c.inPlaceRequests);
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
    if (!c.barsMenu) {
      EXPECT_EQ(pMenu, pOpen);
    } else if (pMenu == nullptr || pMenu == pOpen) {
      ADD_FAILURE() << "no menu of bars";
    } else {
      CRect rectMenu;
      pMenu->GetWindowRect(&rectMenu);
      EXPECT_EQ(rectMenu.TopLeft(), pt);
      EXPECT_EQ(pMenu->GetMenuItemCount(), 1);
      if (pMenu->GetMenuItemCount() > 0) {
        EXPECT_EQ(pMenu->GetMenuItem(0)->m_nID, kBarID);
      }
    }
    // Whatever opened closes again before the next case.
    for (int n = 0; n < 4 && CKitPopupMenu::GetActiveMenu() != nullptr; ++n) {
      CKitPopupMenu::GetActiveMenu()->CloseMenu();
      HeadlessRunUntilIdle();
    }
    ASSERT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
  }
  pInPlace->DestroyWindow();
}

// Without a menu bar the frame still hands the keys and clicks to the open popup.
TEST_F(FrameMenus, KeysAndClicksReachTheOpenPopupThroughTheFrame) {
  MakeToolbar();
  HMENU hMenu = BuildMenu({Item(41001, "&One"), Item(41002, "&Two"), Item(41003, "T&hree")});
  CKitToolbarMenuButton button(0, hMenu, -1, "&Menu");
  ::DestroyMenu(hMenu);
  button.m_bText = TRUE;
  auto* pButton = dynamic_cast<CKitToolbarMenuButton*>(bar->GetButton(bar->InsertButton(button, 0)));
  ASSERT_NE(pButton, nullptr);
  bar->AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();

  auto open = [&]() -> CKitPopupMenu* {
    if (!pButton->OpenPopupMenu(bar)) return nullptr;
    HeadlessRunUntilIdle();
    frame->SetFocus();
    Pump();
    return pButton->GetPopupMenu();
  };
  CKitPopupMenu* pMenu = open();
  ASSERT_NE(pMenu, nullptr);
  const int iBefore = pMenu->GetMenuBar()->GetHighlighted();
  HeadlessKeyPress(VK_DOWN);
  Pump();
  EXPECT_NE(pMenu->GetMenuBar()->GetHighlighted(), iBefore);
  HeadlessKeyPress(VK_ESCAPE);
  Pump();
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);

  // A click on the document area closes it.
  pMenu = open();
  ASSERT_NE(pMenu, nullptr);
  CRect rect;
  ::GetWindowRect(frame->m_hWndMDIClient, &rect);
  HeadlessClick(rect.right - 20, rect.bottom - 20);
  Pump();
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(FrameMenus, WithASubmenuOpenTheParentMenuStillFollowsTheMouseThroughTheFrame) {
  MakeToolbar();
  HMENU hMenu = BuildMenu({Item(0, "&First", 0, {Item(41101, "&A"), Item(41102, "&B")}), Item(41001, "&One"),
                           Item(0, "&Second", 0, {Item(41201, "&C")})});
  CKitToolbarMenuButton button(0, hMenu, -1, "&Menu");
  ::DestroyMenu(hMenu);
  button.m_bText = TRUE;
  auto* pButton = dynamic_cast<CKitToolbarMenuButton*>(bar->GetButton(bar->InsertButton(button, 0)));
  ASSERT_NE(pButton, nullptr);
  bar->AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pButton->OpenPopupMenu(bar));
  Pump();
  CKitPopupMenu* pMenu = pButton->GetPopupMenu();
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  CKitToolbarMenuButton* pFirst = pMenu->GetMenuItem(0);
  CKitToolbarMenuButton* pSecond = pMenu->GetMenuItem(2);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  // The mouse as the desktop moves it, every message through the application's loop.
  auto centre = [&](int iItem) {
    CPoint pt = pItems->GetButton(iItem)->Rect().CenterPoint();
    pItems->ClientToScreen(&pt);
    return pt;
  };
  auto moveTo = [&](int iItem) {
    const CPoint pt = centre(iItem);
    HeadlessMouseMove(pt.x, pt.y);
    Pump();
  };
  auto wait = [&](DWORD ms) {
    for (DWORD t = 0; t < ms; t += 10) {
      HeadlessAdvanceClock(10);
      Pump();
    }
  };
  moveTo(1);  // the first move after opening is ignored
  moveTo(0);
  wait(CKitPopupMenuBar::GetSubmenuDelay() + 50);
  ASSERT_NE(pFirst->GetPopupMenu(), nullptr);
  ASSERT_EQ(CKitPopupMenu::GetActiveMenu(), pFirst->GetPopupMenu());

  // Hovering another item of the parent menu highlights it and, after the delay, switches the
  // submenus.
  moveTo(2);
  EXPECT_EQ(pItems->GetHighlighted(), 2);
  wait(CKitPopupMenuBar::GetSubmenuDelay() * 2 + 50);
  EXPECT_EQ(pFirst->GetPopupMenu(), nullptr);
  ASSERT_NE(pSecond->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pSecond->GetPopupMenu());

  // A click on another item with a submenu opens its submenu; the parent menu stays open.
  const CPoint pt = centre(0);
  HeadlessClick(pt.x, pt.y);
  Pump();
  ASSERT_EQ(pButton->GetPopupMenu(), pMenu);
  EXPECT_EQ(pSecond->GetPopupMenu(), nullptr);
  ASSERT_NE(pFirst->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pFirst->GetPopupMenu());

  // The document under the menus still does not see the mouse.
  CRect rect;
  ::GetWindowRect(frame->m_hWndMDIClient, &rect);
  MSG msg{};
  msg.hwnd = frame->m_hWndMDIClient;
  msg.message = WM_MOUSEMOVE;
  msg.lParam = MAKELPARAM(rect.Width() - 20, rect.Height() - 20);
  EXPECT_TRUE(app.PreTranslateMessage(&msg));
}

TEST_F(FrameMenus, WithAMenuOpenHoveringAnotherMenuButtonOfItsBarOpensThatMenu) {
  MakeToolbar();
  CKitToolbarMenuButton* pButtons[2] = {};
  for (int i = 0; i < 2; ++i) {
    HMENU hMenu = BuildMenu({Item(41001 + 10 * i, "&One"), Item(41002 + 10 * i, "&Two")});
    CKitToolbarMenuButton button(0, hMenu, -1, i == 0 ? "&File" : "&Edit");
    ::DestroyMenu(hMenu);
    button.m_bText = TRUE;
    pButtons[i] = dynamic_cast<CKitToolbarMenuButton*>(bar->GetButton(bar->InsertButton(button, i)));
    ASSERT_NE(pButtons[i], nullptr);
  }
  bar->AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  auto centre = [&](CKitToolbarMenuButton* pButton) {
    CPoint pt = pButton->Rect().CenterPoint();
    bar->ClientToScreen(&pt);
    return pt;
  };
  CPoint pt = centre(pButtons[0]);
  HeadlessClick(pt.x, pt.y);
  Pump();
  ASSERT_NE(pButtons[0]->GetPopupMenu(), nullptr);

  // The mouse slides along the bar to the other menu button: its menu replaces the first.
  pt = centre(pButtons[1]);
  HeadlessMouseMove(pt.x - 1, pt.y);
  Pump();
  HeadlessMouseMove(pt.x, pt.y);
  Pump();
  EXPECT_EQ(pButtons[0]->GetPopupMenu(), nullptr);
  ASSERT_NE(pButtons[1]->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pButtons[1]->GetPopupMenu());
}

}  // namespace kitframemenuhooks_test
