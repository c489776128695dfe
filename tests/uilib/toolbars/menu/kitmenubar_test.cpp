#include "uilib/toolbars/menu/kitmenubar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../frames/bar_fixture.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "tests/support/seedcorpus.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/menuhash.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/toolbars/menu/kithelpcomboboxbutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/menu/kittoolbarsystemmenubutton.h"

namespace kitmenubar_test {

constexpr UINT kDefaultMenu = 110;   // the resource script's menu with no document open
constexpr UINT kDocumentMenu = 111;  // the document's menu

class MenuFrame : public CKitMDIFrameWnd {
 public:
  std::vector<UINT> resetMenus;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitMenuBar::GetResetMenuMessage()) resetMenus.push_back((UINT)wParam);
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
};

HMENU LoadMenuRes(UINT id) { return ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }

// Every message ready goes through the application's pre-translation first, as in the program.
void Pump() {
  for (int n = 0; n < 4; ++n) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      if (AfxGetApp() != nullptr && AfxGetApp()->PreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    HeadlessRunUntilIdle();
  }
}

std::string Titles(const CKitToolBar& bar) {
  std::string out;
  for (int i = 0; i < bar.GetCount(); ++i) {
    CKitToolbarButton* p = bar.GetButton(i);
    if (!out.empty()) out += " ";
    if (dynamic_cast<CKitToolbarSystemMenuButton*>(p) != nullptr) {
      out += "[sys]";
    } else if (auto* pWin = dynamic_cast<CKitToolbarMenuButtonsButton*>(p)) {
      out += pWin->GetSystemCommand() == SC_MINIMIZE  ? "[min]"
             : pWin->GetSystemCommand() == SC_RESTORE ? "[restore]"
                                                      : "[close]";
      if (p->m_nStyle & KIT_TBBS_DISABLED) out += "!";
    } else {
      out += (LPCSTR)p->m_strText;
    }
  }
  return out;
}

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessSetScreenSize(1024, 768);
    CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
    frame = new MenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = frame;
    frame->m_bAutoMenuEnable = FALSE;
    ::SetMenu(frame->GetSafeHwnd(), LoadMenuRes(kDefaultMenu));
    frame->GetFrameImpl().m_nIDDefaultResource = kDefaultMenu;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                      CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC));
    // The frame owns its default menu from now on, as after loading it.
    frame->m_hMenuDefault = frame->GetFrameImpl().m_hDefaultMenu;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    frame->RecalcLayout();
    docMenu = LoadMenuRes(kDocumentMenu);
    Pump();
  }
  void TearDown() override {
    while (CKitPopupMenu::GetActiveMenu() != nullptr) {
      CKitPopupMenu::GetActiveMenu()->DestroyWindow();
      HeadlessRunUntilIdle();
    }
    if (frame->GetSafeHwnd() != nullptr) frame->DestroyWindow();
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
    g_menuHash.CloseAll();
    if (docMenu != nullptr) ::DestroyMenu(docMenu);
    CKitMenuBar::SetShowAllCommands(FALSE);
  }
  // A document window with its own menu, activated.
  CKitMDIChildWnd* NewChild(const char* title, DWORD extraStyle = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX) {
    auto* pChild = new CKitMDIChildWnd;
    pChild->m_hMenuShared = docMenu;
    if (!pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | extraStyle,
                        CFrameWnd::rectDefault, frame))
      return nullptr;
    pChild->ActivateFrame();
    Pump();
    return pChild;
  }
  void DoubleClick(int iButton) {
    const CPoint pt = bar.GetButton(iButton)->Rect().CenterPoint();
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    Pump();
    while (CKitPopupMenu::GetActiveMenu() != nullptr) {
      CKitPopupMenu::GetActiveMenu()->DestroyWindow();
      Pump();
    }
  }
  int TitleIndex(const char* text) const {
    for (int i = 0; i < bar.GetCount(); ++i)
      if (bar.GetButton(i)->m_strText == text) return i;
    return -1;
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  MenuFrame* frame = nullptr;
  CKitMenuBar bar;  // a member, as the frame holds it
  HMENU docMenu = nullptr;
};

// The bar shows the default menu, the document's menu while a document is active, and the
// user's changes to a menu come back with that menu.
TEST_F(MenuBarTest, FollowsTheActiveDocumentAndKeepsCustomisedTitles) {
  const std::string defaultTitles = Titles(bar);
  EXPECT_EQ(defaultTitles.find("文件(&F)"), 0u) << defaultTitles;
  EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr);
  EXPECT_EQ(bar.GetDefaultMenuResId(), kDefaultMenu);

  CKitMDIChildWnd* pChild = NewChild("讲义1");
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(bar.GetHMenu(), docMenu);
  EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr) << "the frame keeps no menu of its own";
  const std::string docTitles = Titles(bar);
  EXPECT_NE(docTitles, defaultTitles);

  // The user removes the document menu's last title; switching away and back keeps that.
  ASSERT_TRUE(bar.RemoveButton(bar.GetCount() - 1));
  const std::string customised = Titles(bar);
  bar.CreateFromMenu(bar.GetDefaultMenu(), TRUE);
  EXPECT_EQ(Titles(bar), defaultTitles);
  bar.CreateFromMenu(docMenu);
  EXPECT_EQ(Titles(bar), customised);
  // Forced, the menu is built again from its items.
  bar.CreateFromMenu(docMenu, FALSE, TRUE);
  EXPECT_EQ(Titles(bar), docTitles);

  pChild->DestroyWindow();
  Pump();
  EXPECT_EQ(bar.GetHMenu(), bar.GetDefaultMenu());
  EXPECT_EQ(Titles(bar), defaultTitles);

  // The menus belong to the frame and the documents: the bar's going leaves them alive, and the
  // frame no longer routes to the bar.
  bar.DestroyWindow();
  EXPECT_TRUE(::IsMenu(frame->m_hMenuDefault));
  EXPECT_TRUE(::IsMenu(docMenu));
  EXPECT_EQ(frame->GetFrameImpl().GetMenuBarLink(), nullptr);
}

// A maximised document puts its system menu at the left end and its window buttons at the
// right end; restoring it takes them off; switching between maximised documents keeps them.
TEST_F(MenuBarTest, MaximisedChildButtons) {
  struct Case {
    const char* name;
    DWORD style;
    BOOL closeDisabled;
    const char* ends;
  };
  const Case cases[] = {
      {"all boxes", WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE, "[min] [restore] [close]"},
      {"close disabled", WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, TRUE, "[min] [restore] [close]!"},
      {"no minimise box", WS_SYSMENU | WS_MAXIMIZEBOX, FALSE, "[restore] [close]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitMDIChildWnd* pChild = NewChild(c.name, c.style);
    ASSERT_NE(pChild, nullptr);
    if (c.closeDisabled) pChild->GetSystemMenu(FALSE)->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    const std::string plain = Titles(bar);
    frame->MDIMaximize(pChild);
    Pump();
    ASSERT_TRUE(bar.IsMaximizeMode());
    const std::string titles = Titles(bar);
    EXPECT_EQ(titles.rfind("[sys] ", 0), 0u) << titles;
    EXPECT_EQ(titles.substr(titles.size() - std::string(c.ends).size()), c.ends) << titles;
    // The window buttons sit at the bar's right end, the last one at the corner.
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    EXPECT_EQ(bar.GetButton(bar.GetCount() - 1)->Rect().right, rectClient.right);

    // The same menu shown again keeps the buttons of the child that is still maximised.
    bar.CreateFromMenu(bar.GetHMenu());
    EXPECT_EQ(Titles(bar), titles);

    // Pressing close on the bar closes the child unless its system menu disables SC_CLOSE.
    if (c.closeDisabled) {
      // Neither the close button nor a double click on the icon closes it.
      EXPECT_TRUE(bar.OnSendCommand(bar.GetButton(bar.GetCount() - 1)));
      Pump();
      DoubleClick(0);
      EXPECT_TRUE(::IsWindow(pChild->GetSafeHwnd()));
      EXPECT_TRUE(bar.IsMaximizeMode());
    }
    frame->MDIRestore(pChild);
    Pump();
    EXPECT_FALSE(bar.IsMaximizeMode());
    EXPECT_EQ(Titles(bar), plain);
    pChild->DestroyWindow();
    Pump();
  }

  CKitMDIChildWnd* pFirst = NewChild("first");
  CKitMDIChildWnd* pSecond = NewChild("second");
  frame->MDIMaximize(pSecond);
  Pump();
  ASSERT_TRUE(bar.IsMaximizeMode());
  frame->MDIActivate(pFirst);
  Pump();
  EXPECT_TRUE(bar.IsMaximizeMode());
  ASSERT_NE(bar.GetSystemMenuButton(), nullptr);
  EXPECT_EQ(bar.GetSystemMenuButton()->GetSysMenu(), pFirst->GetSystemMenu(FALSE)->GetSafeHmenu());
  EXPECT_EQ(Titles(bar).rfind("[sys] ", 0), 0u);
  // The bar's close button closes the maximised child; the other one takes its place.
  const HWND hFirst = pFirst->GetSafeHwnd();
  EXPECT_TRUE(bar.OnSendCommand(bar.GetButton(bar.GetCount() - 1)));
  Pump();
  EXPECT_FALSE(::IsWindow(hFirst));
  EXPECT_EQ(frame->MDIGetActive(), pSecond);
  // A double click on the icon closes the maximised child; the bar lets go of its buttons.
  ASSERT_TRUE(bar.IsMaximizeMode());
  const HWND hSecond = pSecond->GetSafeHwnd();
  DoubleClick(0);
  EXPECT_FALSE(::IsWindow(hSecond));
  EXPECT_FALSE(bar.IsMaximizeMode());
  EXPECT_EQ(bar.GetHMenu(), bar.GetDefaultMenu());
  EXPECT_EQ(Titles(bar).find("[sys]"), std::string::npos);
}

// Keys reach the bar through the frame's routing as in the program's message loop.
TEST_F(MenuBarTest, KeysThroughTheFrame) {
  CKitMDIChildWnd* pChild = NewChild("讲义1");
  ASSERT_NE(pChild, nullptr);
  frame->MDIMaximize(pChild);
  Pump();
  ASSERT_TRUE(bar.IsMaximizeMode());
  pChild->SetFocus();
  Pump();
  const HWND hBack = ::GetFocus();
  ASSERT_NE(hBack, bar.GetSafeHwnd());
  const int iFirst = 1;  // after the system-menu button
  const int iLast = bar.GetCount() - 1 - bar.GetSystemButtonsCount();

  struct Step {
    const char* name;
    std::vector<UINT> keys;  // VK_SHIFT held around the keys when first
    HWND focus;
    int selected;  // -1: nothing expected
    bool dropped;
  };
  const Step steps[] = {
      {"Alt alone", {VK_MENU}, bar.GetSafeHwnd(), iFirst, false},
      {"Left wraps to the last title", {VK_LEFT}, bar.GetSafeHwnd(), iLast, false},
      {"Right wraps to the first title", {VK_RIGHT}, bar.GetSafeHwnd(), iFirst, false},
      {"Right moves on", {VK_RIGHT}, bar.GetSafeHwnd(), iFirst + 1, false},
      {"Esc gives the focus back", {VK_ESCAPE}, hBack, -1, false},
      {"Shift+F10 does nothing", {VK_SHIFT, VK_F10}, hBack, -1, false},
      {"F10", {VK_F10}, bar.GetSafeHwnd(), iFirst, false},
      {"Down drops the menu", {VK_DOWN}, nullptr, iFirst, true},
      {"Esc closes the menu", {VK_ESCAPE}, nullptr, -1, false},
      {"Alt again", {VK_MENU}, hBack, -1, false},
      {"F10 then Enter drops", {VK_F10, VK_RETURN}, nullptr, iFirst, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.keys.front() == VK_SHIFT) {
      HeadlessKeyDown(VK_SHIFT);
      for (size_t i = 1; i < step.keys.size(); ++i) HeadlessKeyPress(step.keys[i]);
      HeadlessKeyUp(VK_SHIFT);
    } else {
      for (UINT vk : step.keys) {
        HeadlessKeyPress(vk);
        Pump();
      }
    }
    Pump();
    if (step.focus != nullptr) {
      EXPECT_EQ(::GetFocus(), step.focus);
    }
    if (step.selected >= 0) {
      EXPECT_EQ(bar.GetHighlightedIndex(), step.selected);
    }
    EXPECT_EQ(bar.GetDroppedDownMenu() != nullptr, step.dropped);
  }
  while (CKitPopupMenu::GetActiveMenu() != nullptr) {
    CKitPopupMenu::GetActiveMenu()->DestroyWindow();
    Pump();
  }

  // Alt with a title's letter opens that title.
  frame->SetFocus();
  Pump();
  const int iEdit = TitleIndex("编辑(&E)");
  ASSERT_GE(iEdit, 0);
  HeadlessKeyDown(VK_MENU);
  Pump();
  HeadlessKeyPress('E');
  Pump();
  int iOpen = -1;
  EXPECT_NE(bar.GetDroppedDownMenu(&iOpen), nullptr) << "before Alt is released";
  HeadlessKeyUp(VK_MENU);
  Pump();
  EXPECT_NE(bar.GetDroppedDownMenu(&iOpen), nullptr);
  EXPECT_EQ(iOpen, iEdit);
}

// A document window that keeps what is typed into it.
class TypingWnd : public CWnd {
 public:
  std::string typed;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CHAR) typed += (char)wParam;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Esc closing a menu that a click opened leaves the keyboard with the bar in its keyboard mode:
// the title stays highlighted, letters open the titles of their "&" letters, and a second Esc
// gives the keys back to the document. Before, the bar held the keys with no title selected,
// and what was typed went nowhere.
TEST_F(MenuBarTest, EscAfterAClickedMenuLeavesTheBarInKeyboardModeUntilASecondEsc) {
  CKitMDIChildWnd* pChild = NewChild("讲义1");
  ASSERT_NE(pChild, nullptr);
  CRect rectChild;
  pChild->GetClientRect(&rectChild);
  TypingWnd doc;
  ASSERT_TRUE(doc.Create(nullptr, "doc", WS_CHILD | WS_VISIBLE, rectChild, pChild, 0xE900));
  doc.SetFocus();
  Pump();
  const int iFile = TitleIndex("文件(&F)");
  const int iEdit = TitleIndex("编辑(&E)");
  ASSERT_GE(iFile, 0);
  ASSERT_GE(iEdit, 0);
  auto clickTitle = [&](int i) {
    CPoint pt = bar.GetButton(i)->Rect().CenterPoint();
    bar.ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    Pump();
    HeadlessClick(pt.x, pt.y);
    Pump();
  };
  auto press = [&](UINT vk) {
    HeadlessKeyPress(vk);
    Pump();
  };
  auto opened = [&] {
    int i = -1;
    return bar.GetDroppedDownMenu(&i) != nullptr ? i : -1;
  };

  clickTitle(iEdit);
  ASSERT_EQ(opened(), iEdit);
  press(VK_ESCAPE);
  EXPECT_EQ(opened(), -1);
  EXPECT_EQ(::GetFocus(), bar.GetSafeHwnd());
  EXPECT_EQ(bar.GetHighlightedIndex(), iEdit) << "the title of the closed menu shows selected";
  EXPECT_TRUE(bar.IsButtonHighlighted(iEdit));
  // The cursor going away leaves the keyboard's title selected.
  HeadlessMouseMove(400, 400);
  Pump();
  EXPECT_EQ(bar.GetHighlightedIndex(), iEdit);
  // Letters are the titles' "&" letters.
  press('F');
  EXPECT_EQ(opened(), iFile);
  press(VK_ESCAPE);
  EXPECT_EQ(opened(), -1);
  EXPECT_EQ(bar.GetHighlightedIndex(), iFile);
  // A second Esc gives the keys back to the document.
  press(VK_ESCAPE);
  EXPECT_EQ(::GetFocus(), doc.GetSafeHwnd());
  EXPECT_EQ(bar.GetHighlightedIndex(), -1);
  HeadlessType("abc");
  Pump();
  EXPECT_EQ(doc.typed, "abc");

  doc.DestroyWindow();
}

// A floating bar wrapped into two rows opens the menus of its first row upwards, of its second
// row downwards, and those at a row's end or start to the side.
TEST_F(MenuBarTest, FloatingDropDirections) {
  EXPECT_EQ(bar.GetFloatPopupDirection(dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(1))), -1)
      << "a docked bar drops its menus downwards";
  bar.CreateFromMenu(docMenu);
  bar.m_bFloating = TRUE;
  const int nCount = bar.GetCount();
  ASSERT_GE(nCount, 6);
  for (int i = 0; i < nCount; ++i) bar.GetButton(i)->m_bWrap = i == 2;
  struct Case {
    int index;
    int direction;
  };
  const Case cases[] = {{0, 4}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {nCount - 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(bar.GetFloatPopupDirection(dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(c.index))), c.direction);
  }
  for (int i = 0; i < nCount; ++i) bar.GetButton(i)->m_bWrap = FALSE;
  EXPECT_EQ(bar.GetFloatPopupDirection(dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(1))), -1);
  bar.m_bFloating = FALSE;
}

// The menus' states round-trip through the store under "ZADMenuBar"; a state that is missing
// or damaged is built from the menu and the frame hears of it with the menu's resource id.
TEST_F(MenuBarTest, StoredStates) {
  const std::string original = Titles(bar);
  ASSERT_TRUE(bar.RemoveButton(bar.GetCount() - 1));
  const std::string customised = Titles(bar);
  ASSERT_TRUE(bar.SaveState());
  const CString strKey = BuildRegistryPath("ZADMenuBar", nullptr) + "ZADToolBar-593980";
  std::vector<BYTE> stored;
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, TRUE);
    ASSERT_TRUE(r.Open(strKey));
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(r.ReadBinary("Buttons", pData, nBytes));
    stored.assign(pData, pData + nBytes);
    delete[] pData;
    // The stored titles seed the fuzz harness of the toolbar state, read by a toolbar (first
    // byte 0) and by the menu bar (first byte 0x10).
    for (BYTE first : {BYTE(0), BYTE(0x10)}) {
      std::vector<BYTE> seed(1, first);
      seed.insert(seed.end(), stored.begin(), stored.end());
      testsupport::KeepFuzzSeed("fuzz_toolbar_state_seeds", first ? "menu_bar" : "menu_bar_titles_on_toolbar",
                                seed.data(), seed.size());
    }
  }

  struct Case {
    const char* name;
    std::vector<BYTE> value;  // empty: the key is removed
    std::string expected;
    bool announced;
  };
  std::vector<BYTE> damaged = stored;
  for (size_t i = 4; i < damaged.size(); i += 3) damaged[i] ^= 0x5A;
  const Case cases[] = {
      {"stored", stored, customised, false},
      {"missing", {}, original, true},
      {"damaged", damaged, original, true},
      {"cut short", std::vector<BYTE>(stored.begin(), stored.begin() + stored.size() / 2), original, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      CKitRegistryPtr reg;
      CKitRegistry& r = reg.Create(FALSE, FALSE);
      if (c.value.empty()) {
        r.DeleteKey(strKey);
      } else {
        ASSERT_TRUE(r.CreateKey(strKey));
        ASSERT_TRUE(r.WriteBinary("Buttons", const_cast<BYTE*>(c.value.data()), (UINT)c.value.size()));
      }
    }
    // The bar shows something else before it loads.
    bar.RemoveAllButtons();
    g_menuHash.ForgetMenu(bar.GetDefaultMenu());
    frame->resetMenus.clear();
    ASSERT_TRUE(bar.LoadState());
    EXPECT_EQ(Titles(bar), c.expected);
    EXPECT_EQ(frame->resetMenus, c.announced ? std::vector<UINT>{kDefaultMenu} : std::vector<UINT>{});
    EXPECT_EQ(bar.GetHMenu(), bar.GetDefaultMenu());
  }
}

// With a document template the bar stores its menu too (bar id = the menu's resource id). A
// missing template state is rebuilt and announced while the bar keeps showing the menu it showed;
// a reset gives the template a fresh menu from its resource and destroys the old one.
TEST_F(MenuBarTest, DocumentTemplateMenus) {
  auto* pTemplate = new CMultiDocTemplate(kDocumentMenu, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CKitMDIChildWnd),
                                          RUNTIME_CLASS(CView));
  app.AddDocTemplate(pTemplate);
  const HMENU hTemplateMenu = pTemplate->m_hMenuShared;
  ASSERT_NE(hTemplateMenu, nullptr);
  bar.CreateFromMenu(hTemplateMenu);
  const std::string original = Titles(bar);
  ASSERT_TRUE(bar.RemoveButton(bar.GetCount() - 1));
  const std::string customised = Titles(bar);
  bar.CreateFromMenu(bar.GetDefaultMenu(), TRUE);
  const std::string defaultTitles = Titles(bar);
  ASSERT_TRUE(bar.SaveState());

  // Stored: both menus come back as they were.
  g_menuHash.CloseAll();
  frame->resetMenus.clear();
  ASSERT_TRUE(bar.LoadState());
  EXPECT_EQ(frame->resetMenus, std::vector<UINT>{});
  EXPECT_EQ(Titles(bar), defaultTitles);
  bar.CreateFromMenu(hTemplateMenu);
  EXPECT_EQ(Titles(bar), customised);
  bar.CreateFromMenu(bar.GetDefaultMenu(), TRUE);

  // The template's state missing: rebuilt, announced, and the bar still shows the default menu.
  {
    CKitRegistryPtr reg;
    reg.Create(FALSE, FALSE).DeleteKey(BuildRegistryPath("ZADMenuBar", nullptr) + "ZADToolBar-593986f");
  }
  g_menuHash.CloseAll();
  frame->resetMenus.clear();
  ASSERT_TRUE(bar.LoadState());
  EXPECT_EQ(frame->resetMenus, std::vector<UINT>{kDocumentMenu});
  EXPECT_EQ(bar.GetHMenu(), bar.GetDefaultMenu());
  EXPECT_EQ(Titles(bar), defaultTitles);
  bar.CreateFromMenu(hTemplateMenu);
  EXPECT_EQ(Titles(bar), original);

  // Reset: the template's menu is loaded again; the old handle is gone from the hash and destroyed.
  ASSERT_TRUE(bar.RestoreOriginalState());
  EXPECT_NE(pTemplate->m_hMenuShared, hTemplateMenu);
  EXPECT_TRUE(::IsMenu(pTemplate->m_hMenuShared));
  EXPECT_FALSE(g_menuHash.HasContents(hTemplateMenu));
  EXPECT_EQ(bar.GetHMenu(), bar.GetDefaultMenu()) << "no document is open";
  bar.CreateFromMenu(pTemplate->m_hMenuShared);
  EXPECT_EQ(Titles(bar), original);
}

// Reset: the default menu comes again from its resource; the old menu handle is gone from the
// frame and the hash, and the bar and the frame agree on the new one.
TEST_F(MenuBarTest, RestoreOriginalStateReloadsTheDefaultMenu) {
  const std::string original = Titles(bar);
  const HMENU hOld = bar.GetDefaultMenu();
  ASSERT_TRUE(bar.RemoveButton(0));
  ASSERT_TRUE(bar.RestoreOriginalState());
  EXPECT_EQ(Titles(bar), original);
  EXPECT_NE(bar.GetDefaultMenu(), hOld);
  EXPECT_EQ(bar.GetHMenu(), bar.GetDefaultMenu());
  EXPECT_EQ(frame->GetFrameImpl().m_hDefaultMenu, bar.GetDefaultMenu());
  EXPECT_EQ(frame->m_hMenuDefault, bar.GetDefaultMenu());
  EXPECT_FALSE(g_menuHash.HasContents(hOld));
  EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr);
  // The titles still open their menus.
  auto* pTitle = dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(0));
  ASSERT_NE(pTitle, nullptr);
  EXPECT_TRUE(pTitle->OpenPopupMenu(&bar));
  Pump();
  EXPECT_NE(CKitPopupMenu::GetActiveMenu(), nullptr);
}

// A shortened menu shows all its commands after five seconds with the cursor on its title, or at
// once when its title is double-clicked.
TEST_F(MenuBarTest, ShortenedMenusShowAllCommands) {
  const UINT nOldStart = g_nCmdUsageStartCount;
  g_nCmdUsageStartCount = 0;
  CKitToolBar::AddBasicCommand(57600);  // New: the one command a shortened File menu shows
  auto* pFile = dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(0));
  ASSERT_NE(pFile, nullptr);
  CPoint ptTitle = pFile->Rect().CenterPoint();
  bar.ClientToScreen(&ptTitle);
  HeadlessMouseMove(ptTitle.x, ptTitle.y);
  Pump();
  struct Case {
    const char* name;
    bool doubleClick;
    DWORD wait;
    bool allShown;
  };
  const Case cases[] = {
      {"just opened", false, 0, false},
      {"after 4 seconds", false, 4000, false},
      {"after 5 seconds", false, 5100, true},
      {"double click", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitMenuBar::SetShowAllCommands(FALSE);
    if (c.doubleClick) {
      const CPoint pt = pFile->Rect().CenterPoint();
      bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    } else {
      ASSERT_TRUE(bar.DropDownMenu(pFile));
    }
    Pump();
    CKitPopupMenu* pMenu = pFile->GetPopupMenu();
    ASSERT_NE(pMenu, nullptr);
    if (c.wait > 0) HeadlessAdvanceAndRun(c.wait, 50);
    pMenu = pFile->GetPopupMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetMenuBar()->AreAllCommandsShown() != FALSE, c.allShown);
    pMenu->DestroyWindow();
    Pump();
  }
  CKitToolBar::SetBasicCommands(CList<UINT, UINT>());
  g_nCmdUsageStartCount = nOldStart;
}

// Titles show no tooltips and keep their label only; the help box sits at the right end.
TEST_F(MenuBarTest, HelpComboBox) {
  bar.EnableHelpCombobox(59000, "键入需要帮助的问题", 120);
  bar.CreateFromMenu(bar.GetHMenu(), TRUE, TRUE);
  CHelpComboBoxButton* pHelp = bar.GetHelpCombobox();
  ASSERT_NE(pHelp, nullptr);
  EXPECT_EQ(pHelp->GetPrompt(), CString("键入需要帮助的问题"));
  CRect rectClient;
  bar.GetClientRect(&rectClient);
  EXPECT_EQ(pHelp->Rect().right, rectClient.right);
  EXPECT_EQ(pHelp->Rect().Width(), 120);
  EXPECT_TRUE(bar.IsPureMenuButton(bar.GetButton(0)));
  EXPECT_EQ(bar.OnToolHitTest(bar.GetButton(0)->Rect().CenterPoint(), nullptr), -1);
}

// The mouse resting on a title shows no tooltip (it would cover the title's menu).
TEST_F(MenuBarTest, TheMouseRestingOnATitleShowsNoTooltip) {
  CToolTipCtrl* pTip = bar.GetToolTip();
  ASSERT_NE(pTip, nullptr);
  ASSERT_GT(bar.GetCount(), 1);
  CPoint pt = bar.GetButton(1)->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x - 1, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessAdvanceAndRun(1500);
  EXPECT_FALSE(pTip->IsWindowVisible());
}

// With a title's menu open, Right and Left open the next and the previous title's menu (round
// the ends), also from a menu's command.
TEST_F(MenuBarTest, RightAndLeftInAnOpenMenuMoveToTheNeighbouringTitles) {
  frame->SetFocus();
  Pump();
  const int iLast = bar.GetCount() - 1;
  ASSERT_GT(iLast, 1);
  auto press = [&](UINT vk) {
    HeadlessKeyPress(vk);
    Pump();
  };
  auto opened = [&] {
    int i = -1;
    return bar.GetDroppedDownMenu(&i) != nullptr ? i : -1;
  };
  press(VK_F10);
  press(VK_DOWN);
  ASSERT_EQ(opened(), 0);
  const struct {
    UINT vk;
    int title;
  } steps[] = {{VK_RIGHT, 1}, {VK_LEFT, 0}, {VK_LEFT, iLast}, {VK_RIGHT, 0}};
  for (const auto& step : steps) {
    press(step.vk);
    EXPECT_EQ(opened(), step.title) << (step.vk == VK_LEFT ? "Left" : "Right");
    ASSERT_NE(CKitPopupMenu::GetActiveMenu(), nullptr);
    // The new menu takes the keys: its first command is selected.
    EXPECT_GE(CKitPopupMenu::GetActiveMenu()->GetMenuBar()->GetHighlighted(), 0);
  }
  press(VK_ESCAPE);
}

}  // namespace kitmenubar_test
