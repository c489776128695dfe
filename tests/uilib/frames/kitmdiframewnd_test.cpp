// The MDI main frame and its child frames: a child without the system menu fills the MDI
// client and shows maximised, the right click on the empty MDI client, the Window menu's list
// of documents with the Windows dialog item, the bar toggle commands, context help with the
// toolbars in help mode and the frame's say on a toolbar button's tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/afxids.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/controls/commctrl.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace kitmdiframewnd_test {

// The child style of the editor's documents: caption, sizing border, minimise and maximise
// boxes, no system menu.
constexpr DWORD kNoSysMenuChild = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr UINT kWindowsDialogCmd = 20201;

class MainFrame : public CKitMDIFrameWnd {
 public:
  std::vector<CPoint> popupRequests;
  std::vector<UINT> commands;
  // The buttons whose tooltips the frame was offered, and whether it takes them.
  std::vector<CKitToolbarButton*> tipButtons;
  BOOL bTakesTips = FALSE;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitBaseControlBar::PopupMenuMessage()) {
      popupRequests.emplace_back((short)LOWORD(lParam), (short)HIWORD(lParam));
      return 0;
    }
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  BOOL OnGetButtonToolTipHook(CKitToolbarButton* pButton, tagTOOLINFOA* /*pTI*/) override {
    tipButtons.push_back(pButton);
    return bTakesTips;
  }
  // The item in-place active in the active document (as an OLE container would have one).
  CWnd* pInPlaceItem = nullptr;
  CWnd* GetInPlaceActiveItem() override { return pInPlaceItem; }
};

class MDIFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new MainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    hFrame = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    ASSERT_NE(frame->m_hWndMDIClient, nullptr);
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
  }
  CKitMDIChildWnd* NewChild(const char* title, DWORD dwStyle) {
    auto* pChild = new CKitMDIChildWnd;
    if (!pChild->Create(nullptr, title, dwStyle, CFrameWnd::rectDefault, frame)) return nullptr;
    pChild->ActivateFrame();
    HeadlessRunUntilIdle();
    return pChild;
  }
  CRect ClientOfMDIClient() {
    CRect rect;
    ::GetClientRect(frame->m_hWndMDIClient, &rect);
    return rect;
  }
  CRect ChildClientInMDIClient(CWnd* pChild) {
    CRect rect;
    pChild->GetClientRect(&rect);
    pChild->ClientToScreen(&rect);
    ::ScreenToClient(frame->m_hWndMDIClient, (LPPOINT)&rect.left);
    ::ScreenToClient(frame->m_hWndMDIClient, (LPPOINT)&rect.right);
    return rect;
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  MainFrame* frame = nullptr;
  HWND hFrame = nullptr;
};

TEST_F(MDIFrameTest, AChildWithoutSystemMenuFillsTheClientAndShowsMaximised) {
  CKitMDIChildWnd* pChild = NewChild("Doc 1", kNoSysMenuChild);
  ASSERT_NE(pChild, nullptr);
  EXPECT_TRUE(pChild->IsZoomed());
  EXPECT_EQ(ChildClientInMDIClient(pChild), ClientOfMDIClient());
  EXPECT_EQ(pChild->GetKitMDIFrame(), frame);

  // Even asked for a normal show, it stays maximised; a second one too.
  pChild->ActivateFrame(SW_SHOWNORMAL);
  EXPECT_TRUE(pChild->IsZoomed());
  CKitMDIChildWnd* pSecond = NewChild("Doc 2", kNoSysMenuChild);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_TRUE(pSecond->IsZoomed());
  EXPECT_EQ(ChildClientInMDIClient(pSecond), ClientOfMDIClient());

  // A child with the system menu keeps the show command it is given.
  CKitMDIChildWnd* pPlain = NewChild("Doc 3", kNoSysMenuChild | WS_SYSMENU);
  ASSERT_NE(pPlain, nullptr);
  pPlain->ActivateFrame(SW_SHOWNORMAL);
  EXPECT_FALSE(pPlain->IsZoomed());
}

TEST_F(MDIFrameTest, RightClickOnTheEmptyClientAsksForTheToolbarMenu) {
  CRect rect;
  ::GetWindowRect(frame->m_hWndMDIClient, &rect);
  CPoint pt(rect.left + 50, rect.top + 60);
  HeadlessClick(pt.x, pt.y, 1);
  HeadlessRunUntilIdle();
  ASSERT_EQ(frame->popupRequests.size(), 1u);
  EXPECT_EQ(frame->popupRequests[0], pt);
}

TEST_F(MDIFrameTest, WindowMenuListsTheDocumentsAndTheWindowsDialogItem) {
  CMenu bar;
  CMenu popup;
  ASSERT_TRUE(bar.CreateMenu());
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
  bar.AppendMenu(MF_POPUP, (UINT_PTR)popup.GetSafeHmenu(), "&Window");
  ::SetMenu(hFrame, bar.GetSafeHmenu());
  frame->MDISetMenu(&bar, &popup);
  ASSERT_EQ(frame->GetWindowMenuPopup(bar.GetSafeHmenu()), popup.GetSafeHmenu());
  frame->EnableWindowsDialog(kWindowsDialogCmd, "&Windows...", TRUE);

  for (const char* title : {"One", "Two", "Three", "Four"}) ASSERT_NE(NewChild(title, kNoSysMenuChild), nullptr);
  CArray<CKitMDIFrameWnd::WindowMenuItem, const CKitMDIFrameWnd::WindowMenuItem&> items;
  frame->GetWindowMenuItems(items);
  std::vector<std::string> got;
  for (int i = 0; i < items.GetSize(); ++i) {
    const auto& item = items[i];
    got.push_back(item.nID == 0 ? std::string("-") : std::string(item.strText) + (item.bChecked ? " *" : ""));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"-", "&1 One", "&2 Two", "&3 Three", "&4 Four *", "&Windows..."}));
  EXPECT_EQ(items[items.GetSize() - 1].nID, kWindowsDialogCmd);

  // Not always shown: the item only comes with the class library's "more windows" entry.
  frame->EnableWindowsDialog(kWindowsDialogCmd, "&Windows...", FALSE);
  frame->GetWindowMenuItems(items);
  EXPECT_EQ(items.GetSize(), 5);
  ::SetMenu(hFrame, nullptr);
}

TEST_F(MDIFrameTest, BarToggleCommandsShowAndHideTheirBar) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  bartest::TestBar bar;
  ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 200, 24), frame, ID_VIEW_TOOLBAR));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&bar);
  // Without a status bar the command stays unhandled.
  EXPECT_FALSE(frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(frame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_COMMAND, nullptr, nullptr));
  EXPECT_FALSE(bar.IsWindowVisible());
  EXPECT_TRUE(frame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(bar.IsWindowVisible());
  bar.DestroyWindow();
}

TEST_F(MDIFrameTest, TakingTheSystemMenuAwayFillsTheClientAndGivingItBackRestores) {
  CKitMDIChildWnd* pChild = NewChild("Doc", kNoSysMenuChild | WS_SYSMENU);
  ASSERT_NE(pChild, nullptr);
  pChild->ShowWindow(SW_SHOWNORMAL);
  pChild->MoveWindow(20, 30, 300, 200);
  const CRect rectNormal = bartest::RectInParent(pChild);
  ::SetWindowLongPtr(frame->m_hWndMDIClient, GWL_EXSTYLE,
                     ::GetWindowLongPtr(frame->m_hWndMDIClient, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);

  pChild->ModifyStyle(WS_SYSMENU, 0);
  EXPECT_EQ(ChildClientInMDIClient(pChild), ClientOfMDIClient());
  EXPECT_EQ(::GetWindowLongPtr(frame->m_hWndMDIClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

  pChild->ModifyStyle(0, WS_SYSMENU);
  EXPECT_EQ(bartest::RectInParent(pChild), rectNormal);
  EXPECT_NE(::GetWindowLongPtr(frame->m_hWndMDIClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

// A document without the system menu fills the client when restored too, so restoring and
// maximising it again (the MDI client does so whenever it is resized) keeps its size: the MDI
// client must still hear that it is maximised.
TEST_F(MDIFrameTest, DocumentsStayMaximisedWhileTheBarsMove) {
  CKitMDIChildWnd* pFirst = NewChild("A", kNoSysMenuChild);
  CKitMDIChildWnd* pSecond = NewChild("B", kNoSysMenuChild);
  ASSERT_TRUE(pFirst && pSecond);
  frame->EnableDocking(CBRS_ALIGN_ANY);
  bartest::TestBar bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 200, 24), frame,
                           0xE901, KIT_CBRS_FLOAT));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  for (const char* step : {"docked", "docked again", "docked once more"}) {
    SCOPED_TRACE(step);
    frame->DockControlBar(&bar);
    HeadlessRunUntilIdle();
    BOOL bMaximised = FALSE;
    EXPECT_EQ(frame->MDIGetActive(&bMaximised), pSecond);
    EXPECT_TRUE(bMaximised);
    EXPECT_TRUE(pSecond->IsZoomed());
    EXPECT_EQ(ChildClientInMDIClient(pSecond), ClientOfMDIClient());
  }
  bar.DestroyWindow();
}

// The maximised document's frame lies outside the MDI client's client area: narrowing and
// widening the main frame leaves the MDI client's sunken edge drawn all around the document,
// also along the part the widening uncovers, and the document filling the client.
TEST_F(MDIFrameTest, WideningTheFrameKeepsTheEdgeAroundTheMaximisedDocument) {
  CKitMDIChildWnd* pChild = NewChild("A", kNoSysMenuChild);
  ASSERT_NE(pChild, nullptr);
  for (int cx : {900, 450, 900}) {
    SCOPED_TRACE(cx);
    frame->MoveWindow(0, 0, cx, 700);
    HeadlessRunUntilIdle();
    EXPECT_TRUE(pChild->IsZoomed());
    EXPECT_EQ(ChildClientInMDIClient(pChild), ClientOfMDIClient());
    CRect rect;
    ::GetWindowRect(frame->m_hWndMDIClient, &rect);
    const int xMid = rect.right - 40;
    const int yMid = rect.CenterPoint().y;
    EXPECT_EQ(HeadlessScreenPixel(rect.left, yMid), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(HeadlessScreenPixel(xMid, rect.top), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(HeadlessScreenPixel(xMid, rect.top + 1), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(HeadlessScreenPixel(rect.right - 1, yMid), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(HeadlessScreenPixel(xMid, rect.bottom - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(HeadlessScreenPixel(xMid, rect.bottom - 2), ::GetSysColor(COLOR_3DLIGHT));
  }
}

// A toolbar with one button docked at the top of the frame; the button's rectangle on the screen.
CRect DockButtonBar(CKitMDIFrameWnd* pFrame, CKitToolBar& bar) {
  EXPECT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE830));
  bar.InsertButton(CKitToolbarButton(ID_FILE_NEW, -1, "New"));
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(&bar);
  pFrame->RecalcLayout();
  HeadlessRunUntilIdle();
  CRect rect;
  bar.GetItemRect(0, &rect);
  bar.ClientToScreen(&rect);
  return rect;
}

// Context help keeps the toolbars in help mode: a click on the empty client (nothing there has
// help) starts it again, a click on a toolbar button asks help for the button instead of running
// its command, and then the toolbars leave help mode.
TEST_F(MDIFrameTest, ContextHelpKeepsTheToolbarsInHelpModeAndGivesAButtonsHelp) {
  CKitToolBar bar;
  const CRect rectButton = DockButtonBar(frame, bar);
  CRect rectClient;
  ::GetWindowRect(frame->m_hWndMDIClient, &rectClient);
  CMessageBoxRecorder boxes;
  std::vector<BOOL> states;  // toolbars in help mode, frame in help mode, context help active
  auto note = [&] {
    states.push_back(CKitToolBar::IsHelpMode());
    states.push_back(frame->m_bHelpMode);
  };
  HeadlessRunSteps({
      [&] { frame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP); },
      [&] {
        note();
        HeadlessClick(rectClient.left + 60, rectClient.bottom - 60);
      },
      [&] {
        note();
        HeadlessClick(rectButton.CenterPoint().x, rectButton.CenterPoint().y);
      },
      [&] { HeadlessKeyPress(VK_ESCAPE); },
  });
  EXPECT_EQ(states, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));
  EXPECT_FALSE(CKitToolBar::IsHelpMode());
  EXPECT_FALSE(frame->m_bHelpMode);
  ASSERT_EQ(boxes.Count(), 1u) << "the button's help";
  EXPECT_EQ(boxes.Last().text, "无法启动帮助。");
  EXPECT_EQ(std::count(frame->commands.begin(), frame->commands.end(), (UINT)ID_FILE_NEW), 0);

  // Outside context help, help with data 0 is plain help.
  frame->WinHelp(0);
  EXPECT_EQ(boxes.Count(), 2u);
  EXPECT_FALSE(frame->m_bHelpMode);
  bar.DestroyWindow();
}

TEST_F(MDIFrameTest, AButtonsTooltipIsOfferedToItsFrameFirst) {
  CKitToolBar bar;
  DockButtonBar(frame, bar);
  CKitToolbarButton* pButton = bar.GetButton(0);
  ASSERT_NE(pButton, nullptr);
  for (BOOL bTakes : {TRUE, FALSE}) {
    frame->tipButtons.clear();
    frame->bTakesTips = bTakes;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(pButton->OnToolHitTest(&bar, &ti), bTakes);
    EXPECT_EQ(frame->tipButtons, std::vector<CKitToolbarButton*>{pButton});
  }
  bar.DestroyWindow();
}

// The desktop's composition changing reshapes the frame for its look, as a new look does: a
// border taken off by hand comes back with the system's caption.
TEST_F(MDIFrameTest, ACompositionChangeReshapesTheFrame) {
  frame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
  ASSERT_EQ(frame->GetStyle() & WS_BORDER, 0u);
  frame->SendMessage(WM_DWMCOMPOSITIONCHANGED);
  EXPECT_NE(frame->GetStyle() & WS_BORDER, 0u);
}

// A menu bar as the frame sees it: the menus it was asked to show.
class ShownMenuLink : public CKitFrameMenuLink {
 public:
  CWnd* pBar = nullptr;
  std::vector<HMENU> shown;
  CWnd* GetMenuBarWnd() override { return pBar; }
  void MenuBarShowMenu(HMENU hMenu) override { shown.push_back(hMenu); }
};

TEST_F(MDIFrameTest, TheMenuBarKeepsItsMenuWhileAnItemIsInPlaceActive) {
  ShownMenuLink link;
  link.pBar = CWnd::FromHandle(frame->m_hWndMDIClient);
  frame->GetFrameImpl().SetMenuLink(&link);
  HMENU hMenu = ::CreateMenu();
  CWnd item;
  frame->pInPlaceItem = &item;
  EXPECT_FALSE(frame->OnSetMenu(hMenu)) << "the in-place item's server shows its menus";
  EXPECT_TRUE(link.shown.empty());
  frame->pInPlaceItem = nullptr;
  EXPECT_TRUE(frame->OnSetMenu(hMenu));
  EXPECT_EQ(link.shown, std::vector<HMENU>{hMenu});
  frame->GetFrameImpl().SetMenuLink(nullptr);
  ::DestroyMenu(hMenu);
}

}  // namespace kitmdiframewnd_test
