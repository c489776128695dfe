// The tasks pane's pages: the ten-entry history, Back, Forward and Home, the pages menu, the
// window text and the caption's navigation buttons, and the command updates of its tasks.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../frames/bar_fixture.h"
#include "platform/app/winapp.h"
#include "platform/win/headless.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/outlook/ctaskspanehistorybutton.h"
#include "uilib/outlook/ctaskspanemenubutton.h"
#include "uilib/outlook/ctaskspanetoolbar.h"
#include "uilib/outlook/kittaskcmdui.h"
#include "uilib/outlook/kittaskspane.h"
#include "uilib/outlook/kittaskspanehistory.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace kittaskspanepages_test {

using namespace bartest;

namespace {

class Pane : public CKitTasksPane {
 public:
  void PostNcDestroy() override {}
  CToolTipCtrl* CaptionToolTip() const { return m_pToolTip; }
};

// A frame whose update handlers disable every command they are asked about, except the pane's
// own that it knows nothing of, and name command 0x8001 "Renamed" with a shortcut after a tab.
class Frame : public DockingFrame {
 public:
  std::set<UINT> asked;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    const bool bPaneCommand = nID >= ID_KIT_TASKS_PANE_CAPTION && nID <= ID_KIT_TASKS_PANE_OTHER;
    if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != nullptr && !bPaneCommand) {
      asked.insert(nID);
      auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
      pCmdUI->Enable(FALSE);
      if (nID == 0x8001) pCmdUI->SetText("Renamed\tCtrl+R");
      return TRUE;
    }
    return DockingFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

class EnableRecorder : public CCmdUI {
 public:
  int enabled = -1;
  void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
};

std::vector<int> Entries(const CKitTasksPaneHistory& h) {
  std::vector<int> v;
  for (int i = 0; i < h.GetCount(); ++i) v.push_back(h.GetEntry(i));
  return v;
}

class TasksPanePagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    if (pane.GetSafeHwnd() != nullptr) pane.DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  void MakePane() {
    ASSERT_TRUE(pane.Create("Tasks", frame, CSize(200, 300), TRUE, 0xE981, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ::SetWindowPos(pane.GetSafeHwnd(), HWND_TOP, 0, 0, 200, 300, SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
  }
  CString Text() {
    CString str;
    pane.GetWindowText(str);
    return str;
  }
  // The navigation buttons' hidden states after a repaint of the caption.
  std::vector<bool> NavHidden() {
    pane.SendMessage(WM_NCPAINT, 1, 0);
    std::vector<bool> v;
    for (UINT nHit : {KIT_HT_SCROLL_LEFT, KIT_HT_SCROLL_RIGHT, KIT_HT_MENU}) {
      CKitCaptionButton* pButton = pane.FindButtonByHit(nHit);
      v.push_back(pButton == nullptr || pButton->m_bHidden);
    }
    return v;
  }

  TempStore store;
  Frame* frame = new Frame;  // deletes itself with its window
  Pane pane;
};

}  // namespace

TEST(TasksPaneHistory, TenEntriesAreKeptAndTheEleventhDropsTheOldest) {
  CKitTasksPaneHistory h;
  for (int page = 1; page <= 9; ++page) EXPECT_TRUE(h.Add(page));
  EXPECT_EQ(Entries(h), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(h.GetPosition(), 9);
  EXPECT_TRUE(h.Add(10));
  EXPECT_EQ(Entries(h), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(h.GetPosition(), 9);
  int nSteps = 0;
  while (h.Move(-1)) ++nSteps;
  EXPECT_EQ(nSteps, 9);
  EXPECT_EQ(h.GetCurrentPage(), 1);
}

TEST(TasksPaneHistory, ASwitchAfterGoingBackDropsTheEntriesAhead) {
  CKitTasksPaneHistory h;
  for (int page : {1, 2, 3}) h.Add(page);
  ASSERT_TRUE(h.Move(-2));
  EXPECT_EQ(h.GetForward(), (std::vector<int>{2, 3}));
  EXPECT_EQ(h.GetBack(), (std::vector<int>{0}));
  EXPECT_TRUE(h.Add(5));
  EXPECT_EQ(Entries(h), (std::vector<int>{0, 1, 5}));
  EXPECT_FALSE(h.CanGoForward());
  // The shown page again: nothing.
  EXPECT_FALSE(h.Add(5));
  EXPECT_EQ(Entries(h), (std::vector<int>{0, 1, 5}));
  // Full with the place in the middle: the entries ahead go first, nothing old is lost.
  CKitTasksPaneHistory full;
  for (int page = 1; page <= 9; ++page) full.Add(page);
  full.Move(-3);
  full.Add(20);
  EXPECT_EQ(Entries(full), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 20}));
}

TEST_F(TasksPanePagesTest, BackForwardAndHomeWalkThePagesShown) {
  MakePane();
  for (const char* name : {"Second", "Third", "Fourth"}) pane.AddPage(name);
  pane.SetActivePage(2);
  pane.SetActivePage(3);
  pane.SetActivePage(3);
  EXPECT_EQ(pane.GetHistory().GetCount(), 3);
  std::vector<CString> back, forward;
  pane.GetBackHistory(back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_STREQ(back[0], "Third");
  EXPECT_STREQ(back[1], "Tasks");

  pane.SendMessage(WM_COMMAND, ID_KIT_TASKS_PANE_BACK, 0);
  EXPECT_EQ(pane.GetActivePage(), 2);
  EXPECT_EQ(pane.OnPressBackButton(), 0);
  EXPECT_EQ(pane.GetActivePage(), 0);
  EXPECT_EQ(pane.OnPressBackButton(), 0);  // nothing behind
  pane.GetForwardHistory(forward);
  ASSERT_EQ(forward.size(), 2u);
  EXPECT_STREQ(forward[1], "Fourth");
  EnableRecorder ui;
  ui.m_nID = ID_KIT_TASKS_PANE_BACK;
  pane.OnCmdMsg(ID_KIT_TASKS_PANE_BACK, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr);
  EXPECT_EQ(ui.enabled, 0);
  ui.m_nID = ID_KIT_TASKS_PANE_FORWARD;
  pane.OnCmdMsg(ID_KIT_TASKS_PANE_FORWARD, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr);
  EXPECT_EQ(ui.enabled, 1);
  pane.SendMessage(WM_COMMAND, ID_KIT_TASKS_PANE_FORWARD, 0);
  EXPECT_EQ(pane.GetActivePage(), 2);
  pane.SendMessage(WM_COMMAND, ID_KIT_TASKS_PANE_HOME, 0);
  EXPECT_EQ(pane.GetActivePage(), 0);
  // Home went through the history: the forward entries are gone.
  EXPECT_FALSE(pane.GetHistory().CanGoForward());
  EXPECT_EQ(pane.GetHistory().GetCount(), 3);
}

TEST_F(TasksPanePagesTest, ThePagesMenuListsThePagesWithTheShownOneChecked) {
  MakePane();
  pane.AddPage("Second");
  pane.AddPage("Third");
  pane.SetActivePage(1);
  CMenu& menu = pane.GetPagesMenu();
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(menu.GetMenuItemID(i), (UINT)ID_KIT_TASKS_PANE_OTHER);
    EXPECT_EQ((menu.GetMenuState((UINT)i, MF_BYPOSITION) & MF_CHECKED) != 0, i == 1) << i;
  }
  CString str;
  menu.GetMenuString(2, str, MF_BYPOSITION);
  EXPECT_STREQ(str, "Third");
  EXPECT_STREQ(CKitTasksPane::GetNavigationTipText(4), "Back");
  EXPECT_STREQ(CKitTasksPane::GetNavigationTipText(5), "Forward");
  EXPECT_STREQ(CKitTasksPane::GetNavigationTipText(6), "Other Task Panes");
  // Asked by the caption's tooltip control.
  ASSERT_NE(pane.CaptionToolTip(), nullptr);
  const std::pair<UINT, const char*> tips[] = {{4, "Back"}, {5, "Forward"}, {6, "Other Task Panes"}};
  for (const auto& [nTool, pszText] : tips) {
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = pane.CaptionToolTip()->GetSafeHwnd();
    info.hdr.idFrom = nTool;
    info.hdr.code = TTN_NEEDTEXTA;
    pane.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    ASSERT_NE(info.lpszText, nullptr) << nTool;
    EXPECT_STREQ(info.lpszText, pszText) << nTool;
  }
}

TEST_F(TasksPanePagesTest, OnePageNamesTheWindowAndHidesTheNavigationUntilTheButtonsAreRebuilt) {
  MakePane();
  pane.GetPage(0)->m_strName = "Start";
  pane.SetCaption("My tasks");
  EXPECT_STREQ(Text(), "Start");
  EXPECT_EQ(NavHidden(), (std::vector<bool>{true, true, true}));

  pane.AddPage("Second");
  EXPECT_STREQ(Text(), "My tasks");
  // Hidden while there was one page: they stay hidden.
  EXPECT_EQ(NavHidden(), (std::vector<bool>{true, true, true}));
  pane.SetCaptionButtons();
  pane.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(NavHidden(), (std::vector<bool>{false, false, false}));
  // Back is disabled at the history's start, and enabled once there is a page behind.
  EXPECT_FALSE(pane.FindButtonByHit(KIT_HT_SCROLL_LEFT)->m_bEnabled);
  pane.SetActivePage(1);
  pane.SendMessage(WM_NCPAINT, 1, 0);
  EXPECT_TRUE(pane.FindButtonByHit(KIT_HT_SCROLL_LEFT)->m_bEnabled);
  EXPECT_FALSE(pane.FindButtonByHit(KIT_HT_SCROLL_RIGHT)->m_bEnabled);

  // With the navigation toolbar the caption carries none of them.
  pane.EnableNavigationToolbar(TRUE);
  EXPECT_EQ(NavHidden(), (std::vector<bool>{true, true, true}));
}

TEST_F(TasksPanePagesTest, UpdatesNeverTouchTasksOfNoneSystemOrReservedCommands) {
  MakePane();
  const int g = pane.AddGroup("Files");
  const UINT commands[] = {0, 0xF000, 0xF1EF, 0xFF00, 0xFFFE, 0x8001, 0x8002, 0xF1F0, 0xEFFF};
  for (UINT nCmd : commands) pane.AddTask(g, "Task", -1, nCmd);
  pane.OnUpdateCmdUI(frame, TRUE);
  for (int i = 0; i < (int)std::size(commands); ++i) {
    const UINT nCmd = commands[i];
    const bool bUpdatable = nCmd != 0 && !(nCmd >= 0xF000 && nCmd <= 0xF1EF) && nCmd < 0xFF00;
    EXPECT_EQ(CTaskCmdUI::IsUpdatable(nCmd), bUpdatable) << std::hex << nCmd;
    EXPECT_EQ(frame->asked.count(nCmd) != 0, bUpdatable) << std::hex << nCmd;
    EXPECT_EQ(pane.GetTask(g, i)->m_bEnabled, !bUpdatable) << std::hex << nCmd;
  }
  // The text before the tab.
  EXPECT_STREQ(pane.GetTask(g, 5)->m_strName, "Renamed");
  EXPECT_STREQ(pane.GetTask(g, 6)->m_strName, "Task");
}

TEST_F(TasksPanePagesTest, TheNavigationToolbarTopsThePaneWithTwoPagesOrMore) {
  pane.EnableNavigationToolbar(TRUE);
  pane.EnableHistoryMenuButtons(TRUE);
  MakePane();
  CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
  ASSERT_NE(bar.GetSafeHwnd(), nullptr);
  pane.RecalcLayout(TRUE);
  // One page: no toolbar.
  EXPECT_FALSE(bar.IsWindowVisible());
  EXPECT_EQ(pane.GetTasksArea().top, 0);

  pane.AddPage("Second");
  pane.AddPage("Third");
  pane.SetActivePage(2);
  pane.RecalcLayout(TRUE);
  ASSERT_TRUE(bar.IsWindowVisible());
  CRect rectBar;
  bar.GetWindowRect(&rectBar);
  pane.ScreenToClient(&rectBar);
  EXPECT_EQ(rectBar.top, 0);
  EXPECT_EQ(pane.GetTasksArea().top, rectBar.bottom);

  // Back, Forward, Home, a separator, the pages button and Close, which gives way.
  const UINT expected[] = {ID_KIT_TASKS_PANE_BACK, ID_KIT_TASKS_PANE_FORWARD, ID_KIT_TASKS_PANE_HOME, 0,
                           ID_KIT_TASKS_PANE_OTHER, ID_KIT_TASKS_PANE_CLOSE};
  ASSERT_EQ(bar.GetCount(), (int)std::size(expected));
  for (int i = 0; i < bar.GetCount(); ++i) EXPECT_EQ(bar.GetButton(i)->m_nID, expected[i]) << i;
  EXPECT_FALSE(bar.GetButton(5)->IsVisible());
  CTasksPaneMenuButton* pMenuButton = bar.GetMenuButton();
  ASSERT_NE(pMenuButton, nullptr);
  CRect rectClient;
  bar.GetClientRect(&rectClient);
  EXPECT_EQ(pMenuButton->Rect().right, std::max<LONG>(rectClient.right - 1, pMenuButton->Rect().left +
                                                                                  3 * pMenuButton->Rect().Height()));
  EXPECT_STREQ(pMenuButton->m_strText, "Third");
  CString strTip;
  EXPECT_TRUE(bar.OnUserToolTip(pMenuButton, strTip));
  EXPECT_STREQ(strTip, "Other Task Panes");
  EXPECT_TRUE(bar.OnUserToolTip(bar.GetButton(2), strTip));
  EXPECT_STREQ(strTip, "Home");

  // The history buttons list the pages behind and ahead.
  CTasksPaneHistoryButton* pBack = bar.GetHistoryButton(ID_KIT_TASKS_PANE_BACK);
  CTasksPaneHistoryButton* pForward = bar.GetHistoryButton(ID_KIT_TASKS_PANE_FORWARD);
  ASSERT_NE(pBack, nullptr);
  ASSERT_NE(pForward, nullptr);
  ASSERT_EQ(pBack->GetPages().size(), 1u);
  EXPECT_STREQ(pBack->GetPages()[0], "Tasks");
  EXPECT_TRUE(pForward->GetPages().empty());
  pane.OnPressBackButton();
  EXPECT_TRUE(pBack->GetPages().empty());
  ASSERT_EQ(pForward->GetPages().size(), 1u);
  EXPECT_STREQ(pForward->GetPages()[0], "Third");

  // Updated against the pane: Back is off at the start of the history, Forward on.
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_NE(bar.GetButton(0)->m_nStyle & KIT_TBBS_DISABLED, 0u);
  EXPECT_EQ(bar.GetButton(1)->m_nStyle & KIT_TBBS_DISABLED, 0u);
  // The window shows the pane's caption.
  EXPECT_STREQ(Text(), "Tasks");
}

// Back and Forward drop the pages behind and ahead on their arrows; a page picked there is shown
// and the history position moves to it, while a press on a button's face moves one page.
TEST_F(TasksPanePagesTest, APagePickedFromBackOrForwardIsShownAndTheHistoryMovesToIt) {
  CWinApp app{"TAVERIX"};  // its idle pass updates the open list's items
  pane.EnableNavigationToolbar(TRUE);
  pane.EnableHistoryMenuButtons(TRUE);
  MakePane();
  for (const char* name : {"Second", "Third", "Fourth"}) pane.AddPage(name);
  for (int page : {1, 2, 3}) pane.SetActivePage(page);
  pane.RecalcLayout(TRUE);
  CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
  ASSERT_TRUE(bar.IsWindowVisible());
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

  auto press = [&](CPoint pt) {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessMouseUp(pt.x, pt.y);
    HeadlessRunUntilIdle();
  };
  // Drops the button's list and answers its names; picks the entry nPick when it is not -1.
  auto drop = [&](UINT nCmd, int nPick) {
    std::vector<std::string> names;
    CTasksPaneHistoryButton* pButton = bar.GetHistoryButton(nCmd);
    if (pButton == nullptr) {
      ADD_FAILURE() << "no history button " << nCmd;
      return names;
    }
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect rectArrow = pButton->GetArrowRect();
    EXPECT_FALSE(rectArrow.IsRectEmpty()) << nCmd;
    EXPECT_LT(rectArrow.left, pButton->Rect().right) << nCmd;
    CPoint pt = rectArrow.CenterPoint();
    bar.ClientToScreen(&pt);
    press(pt);
    CKitPopupMenu* pMenu = pButton->GetPopupMenu();
    if (pMenu == nullptr) {
      ADD_FAILURE() << "no drop-down on the arrow of " << nCmd;
      return names;
    }
    EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pMenu);
    // The items show enabled from the start, and the idle pass keeps them so.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
        EXPECT_EQ(pMenu->GetMenuItem(i)->m_nStyle & KIT_TBBS_DISABLED, 0u) << nCmd << " " << i << " " << pass;
      app.OnIdle(0);
    }
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
      names.push_back(std::string(pMenu->GetMenuItem(i)->m_strText));
    if (nPick >= 0 && nPick < pMenu->GetMenuItemCount()) {
      CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
      CPoint ptItem = pItems->GetButton(nPick)->Rect().CenterPoint();
      pItems->ClientToScreen(&ptItem);
      press(ptItem);
      EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
      EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
    }
    return names;
  };
  using Names = std::vector<std::string>;

  // History 0 1 2 3 at its end: Back lists Third, Second, Tasks; the second entry is page 1.
  EXPECT_EQ(drop(ID_KIT_TASKS_PANE_BACK, 1), (Names{"Third", "Second", "Tasks"}));
  EXPECT_EQ(pane.GetActivePage(), 1);
  EXPECT_EQ(pane.GetHistory().GetPosition(), 1);
  EXPECT_EQ(pane.GetHistory().GetCount(), 4);
  // Ahead: Third, Fourth; the last one is two steps on.
  EXPECT_EQ(drop(ID_KIT_TASKS_PANE_FORWARD, 1), (Names{"Third", "Fourth"}));
  EXPECT_EQ(pane.GetActivePage(), 3);
  EXPECT_EQ(pane.GetHistory().GetPosition(), 3);
  // The farthest entry behind.
  EXPECT_EQ(drop(ID_KIT_TASKS_PANE_BACK, 2), (Names{"Third", "Second", "Tasks"}));
  EXPECT_EQ(pane.GetActivePage(), 0);
  EXPECT_EQ(pane.GetHistory().GetPosition(), 0);

  // A list closed without a pick: Back from elsewhere after the idle pass is one page.
  EXPECT_EQ(drop(ID_KIT_TASKS_PANE_FORWARD, -1), (Names{"Second", "Third", "Fourth"}));
  ASSERT_NE(CKitPopupMenu::GetActiveMenu(), nullptr);
  CKitPopupMenu::GetActiveMenu()->SendMessage(WM_KEYDOWN, VK_ESCAPE);
  HeadlessRunUntilIdle();
  ASSERT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
  app.OnIdle(0);
  pane.SendMessage(WM_COMMAND, ID_KIT_TASKS_PANE_FORWARD, 0);
  EXPECT_EQ(pane.GetActivePage(), 1);
  EXPECT_EQ(pane.GetHistory().GetPosition(), 1);
  pane.SendMessage(WM_COMMAND, ID_KIT_TASKS_PANE_BACK, 0);
  EXPECT_EQ(pane.GetHistory().GetPosition(), 0);

  // The face of Forward moves one page, whatever was picked last.
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CTasksPaneHistoryButton* pForward = bar.GetHistoryButton(ID_KIT_TASKS_PANE_FORWARD);
  ASSERT_NE(pForward, nullptr);
  CPoint ptFace(pForward->Rect().left + 3, pForward->Rect().CenterPoint().y);
  bar.ClientToScreen(&ptFace);
  press(ptFace);
  EXPECT_EQ(pForward->GetPopupMenu(), nullptr);
  EXPECT_EQ(pane.GetActivePage(), 1);
  EXPECT_EQ(pane.GetHistory().GetPosition(), 1);
  EXPECT_EQ(pane.GetHistory().GetCount(), 4);
}

// The pages button drops the pages menu wherever it is pressed; the page chosen is shown.
TEST_F(TasksPanePagesTest, APageChosenFromThePagesButtonIsShown) {
  CWinApp app{"TAVERIX"};  // its idle pass updates the open menu's items
  pane.EnableNavigationToolbar(TRUE);
  MakePane();
  pane.AddPage("Second");
  pane.AddPage("Third");
  pane.RecalcLayout(TRUE);
  CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
  ASSERT_TRUE(bar.IsWindowVisible());
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CTasksPaneMenuButton* pButton = bar.GetMenuButton();
  ASSERT_NE(pButton, nullptr);
  auto press = [&](CWnd* pWnd, CPoint pt) {
    pWnd->ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessMouseUp(pt.x, pt.y);
    HeadlessRunUntilIdle();
  };
  // Its face, well left of any arrow.
  press(&bar, CPoint(pButton->Rect().left + 4, pButton->Rect().CenterPoint().y));
  CKitPopupMenu* pMenu = pButton->GetPopupMenu();
  ASSERT_NE(pMenu, nullptr);
  ASSERT_EQ(pMenu->GetMenuItemCount(), 3);
  EXPECT_EQ(pane.GetActivePage(), 0);
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pItems->GetButton(i)->m_nStyle & KIT_TBBS_DISABLED, 0u) << i << " " << pass;
    app.OnIdle(0);
  }
  press(pItems, pItems->GetButton(2)->Rect().CenterPoint());
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
  EXPECT_EQ(pane.GetActivePage(), 2);
  EXPECT_STREQ(pButton->m_strText, "Third");
}

// The navigation toolbar's Back, Forward and Home show their pictures (the strip's Back,
// Forward, Home and Close): from the library's bitmap in the size the screen allows, or from the
// application's bitmap in the sizes it gives.
TEST_F(TasksPanePagesTest, TheNavigationArrowsComeFromTheLibrarysBitmapOrTheApplications) {
  const int nDefault = g_KitGlobalData.CanUseHighColorImages() ? 16 : 12;
  struct Case {
    UINT uiBitmap;  // 0: the library's
    CSize sizeImage, sizeButton;
    CSize expectImage, expectButton;
    int nImages;
  };
  const Case cases[] = {
      {0, {0, 0}, {0, 0}, {nDefault, nDefault}, {nDefault + 4, nDefault + 4}, 4},
      {17019, {12, 12}, {0, 0}, {12, 12}, {16, 16}, 4},
      {17019, {12, 12}, {22, 24}, {12, 12}, {22, 24}, 4},
      {17052, {0, 0}, {0, 0}, {nDefault, nDefault}, {nDefault + 4, nDefault + 4}, 64 / nDefault},
      {17052, {8, 16}, {0, 0}, {8, 16}, {12, 20}, 8},
  };
  auto green = [](COLORREF c) { return GetGValue(c) > GetRValue(c) + 40 && GetGValue(c) > GetBValue(c) + 40; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bitmap " << c.uiBitmap << " image " << c.sizeImage.cx << "x" << c.sizeImage.cy);
    Pane pane;
    pane.EnableNavigationToolbar(TRUE);
    if (c.uiBitmap != 0) pane.SetNavigationToolbarBitmap(c.uiBitmap, c.sizeImage, c.sizeButton);
    ASSERT_TRUE(pane.Create("Tasks", frame, CSize(200, 300), TRUE, 0xE982, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ::SetWindowPos(pane.GetSafeHwnd(), HWND_TOP, 0, 0, 200, 300, SWP_NOACTIVATE);
    pane.AddPage("Second");
    pane.AddPage("Third");
    pane.SetActivePage(1);
    pane.SetActivePage(2);
    pane.OnPressBackButton();
    pane.RecalcLayout(TRUE);
    CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
    ASSERT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(bar.GetLockedImageSize(), c.expectImage);
    EXPECT_EQ(bar.GetLockedButtonSize(), c.expectButton);
    EXPECT_EQ(bar.GetLockedImages()->GetCount(), c.nImages);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HeadlessRunUntilIdle();
    // Back, Forward: an arrow each; Home (image 2) its house, where the strip holds a third image.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bar.GetButton(i)->GetImage(), i);
      const CRect rect = bar.GetButton(i)->Rect();
      int nGreen = 0;
      for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) nGreen += green(HeadlessWindowPixel(bar.GetSafeHwnd(), x, y));
      EXPECT_EQ(nGreen > 0, i < c.nImages) << "button " << i << " green pixels " << nGreen;
    }
    pane.DestroyWindow();
  }
}

}  // namespace kittaskspanepages_test

namespace kittaskspanepages_test {
namespace {

// The navigation toolbar under the mouse: the pages button and the history buttons' drop-downs.
class NavigationByMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
    pane.EnableNavigationToolbar(TRUE);
    pane.EnableHistoryMenuButtons(TRUE);
    ASSERT_TRUE(pane.Create("Tasks", frame, CSize(200, 300), TRUE, 0xE982, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ::SetWindowPos(pane.GetSafeHwnd(), HWND_TOP, 0, 0, 200, 300, SWP_NOACTIVATE);
    pane.AddPage("Second");
    pane.AddPage("Third");
    pane.RecalcLayout(TRUE);
    HeadlessRunUntilIdle();
    ASSERT_TRUE(pane.GetNavigationToolbar().IsWindowVisible());
  }
  void TearDown() override {
    if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu(); pMenu != nullptr && pMenu->GetSafeHwnd() != nullptr)
      pMenu->SendMessage(WM_CLOSE);
    if (pane.GetSafeHwnd() != nullptr) pane.DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  void ClickAt(CWnd* pWnd, CPoint ptClient) {
    pWnd->ClientToScreen(&ptClient);
    HeadlessMouseMove(ptClient.x, ptClient.y);
    HeadlessRunUntilIdle();
    HeadlessClick(ptClient.x, ptClient.y);
    HeadlessRunUntilIdle();
  }
  // The labels of the popup menu on show, empty when none is.
  std::vector<std::string> OpenMenu() {
    std::vector<std::string> labels;
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
    if (pMenu == nullptr || pMenu->GetSafeHwnd() == nullptr || !pMenu->IsWindowVisible()) return labels;
    CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); ++i) labels.push_back((LPCSTR)pBar->GetButton(i)->m_strText);
    return labels;
  }
  // Picks an item as the menu opened, or after a program's idle pass has updated its items.
  void PickFromMenu(int nItem, bool bIdlePass) {
    HeadlessAdvanceAndRun(300);
    CKitPopupMenuBar* pBar = CKitPopupMenu::GetActiveMenu()->GetMenuBar();
    if (bIdlePass) pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    ClickAt(pBar, pBar->GetButton(nItem)->Rect().CenterPoint());
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  Pane pane;
};

}  // namespace

TEST_F(NavigationByMouseTest, AClickOnThePagesButtonDropsThePagesMenu) {
  CTasksPaneMenuButton* pButton = pane.GetNavigationToolbar().GetMenuButton();
  ASSERT_NE(pButton, nullptr);
  // On its label, well left of its right end.
  ClickAt(&pane.GetNavigationToolbar(), CPoint(pButton->Rect().left + 12, pButton->Rect().CenterPoint().y));
  ASSERT_EQ(OpenMenu(), (std::vector<std::string>{"Tasks", "Second", "Third"}));
  PickFromMenu(2, false);
  EXPECT_EQ(pane.GetActivePage(), 2);
  EXPECT_TRUE(OpenMenu().empty());
}

TEST_F(NavigationByMouseTest, TheBackArrowDropsThePagesBehindAndAPickGoesThere) {
  pane.SetActivePage(1);
  pane.SetActivePage(2);
  CTasksPaneHistoryButton* pBack = pane.GetNavigationToolbar().GetHistoryButton(ID_KIT_TASKS_PANE_BACK);
  ASSERT_NE(pBack, nullptr);
  pane.GetNavigationToolbar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  pane.GetNavigationToolbar().UpdateWindow();
  // The arrow is the button's right end.
  const CRect rect = pBack->Rect();
  ClickAt(&pane.GetNavigationToolbar(), CPoint(rect.right - 3, rect.CenterPoint().y));
  ASSERT_EQ(OpenMenu(), (std::vector<std::string>{"Second", "Tasks"}));
  PickFromMenu(1, true);
  EXPECT_EQ(pane.GetActivePage(), 0);
  EXPECT_EQ(pane.GetHistory().GetPosition(), 0);
  EXPECT_EQ(pane.GetHistory().GetCount(), 3);
  // A click on the button itself goes one step.
  pane.SetActivePage(1);
  pane.GetNavigationToolbar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  ClickAt(&pane.GetNavigationToolbar(), CPoint(rect.left + 4, rect.CenterPoint().y));
  EXPECT_TRUE(OpenMenu().empty());
  EXPECT_EQ(pane.GetActivePage(), 0);
}

}  // namespace kittaskspanepages_test
