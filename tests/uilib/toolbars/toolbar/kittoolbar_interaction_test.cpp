// The toolbar under the mouse and the keyboard: clicks that become commands (and those that do
// not), the pressed look following the cursor, the idle update of the buttons' command state,
// tooltips with shortcuts, mnemonics, the menu buttons' left and right, Esc and the TB_* queries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "platform/controls/cmnwrap.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"

namespace kittoolbar_interaction_test {

using namespace tbtest;

namespace {

// Tooltips use the part after the newline, so kFill shows "Fill".
constexpr UINT kFill = 16901;    // "Fill Tool\nFill"
constexpr UINT kPencil = 16902;  // "Pencil Tool\nPencil"
constexpr UINT kLine = 16904;    // "Line Tool\nLine"

// A window that records what a toolbar sends or posts its owner.
class Recorder : public CWnd {
 public:
  // The full wParam is stored, so an entry equals a bare command ID only if the notification code
  // in its high word is 0.
  std::vector<UINT> commands;
  std::vector<UINT> prompts;
  std::vector<UINT> keys;
  // Without a parent this is a hidden popup that can serve as a bar's owner; with one it is a
  // visible child that can take the focus or play a menu.
  BOOL CreateForTest(CWnd* pParent = nullptr) {
    const DWORD dwStyle = pParent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    return CreateEx(0, KitGlobalData().RegisterWindowClass("KitTestRecorder"), "", dwStyle, CRect(0, 0, 4, 4),
                    pParent, 0);
  }

 protected:
  // Commands and prompts are recorded and end here, so nothing else reacts to them. Keys are
  // recorded and then handled as usual.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back((UINT)wParam);
      return 0;
    }
    if (message == WM_SETMESSAGESTRING) {
      prompts.push_back((UINT)wParam);
      return 0;
    }
    if (message == WM_KEYDOWN) keys.push_back((UINT)wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Stands in for the menu library's menu button: a press (or its mnemonic) opens its "menu", a
// recorder window, which cancel mode closes.
class MenuStandIn : public CKitToolbarButton {
 public:
  MenuStandIn(UINT nID, LPCSTR lpszText) : CKitToolbarButton(nID, -1, lpszText) { m_bText = TRUE; }
  // The window is a member of the button and is destroyed before it, so no open "menu" is left
  // behind when the bar goes.
  ~MenuStandIn() override { Close(); }
  BOOL OnClick(CWnd* pWnd, BOOL /*bDelay*/) override {
    // A child of the frame: opening it takes no focus, as a popup menu takes none.
    if (menu.GetSafeHwnd() == nullptr) menu.CreateForTest(pWnd->GetTopLevelFrame());
    ++opened;
    return TRUE;
  }
  void OnCancelMode() override { Close(); }
  void Close() {
    // Closing twice is allowed: mnemonics, cancel mode and the destructor can each get here with
    // the window already gone.
    if (menu.GetSafeHwnd() != nullptr) menu.DestroyWindow();
  }
  Recorder menu;
  int opened = 0;
};

// The toolbar knows menus solely through these two hooks: one tells whether a button is a menu
// button, the other returns its open window, or null while it is closed.
void InstallMenuHooks() {
  KitToolbarMenuHooks& h = CKitToolBar::s_MenuHooks;
  h.pfnIsMenuButton = [](CKitToolbarButton* p) -> BOOL { return dynamic_cast<MenuStandIn*>(p) != nullptr; };
  h.pfnGetOpenMenu = [](CKitToolbarButton* p) -> CWnd* {
    auto* pMenu = dynamic_cast<MenuStandIn*>(p);
    return pMenu != nullptr && pMenu->menu.GetSafeHwnd() != nullptr ? &pMenu->menu : nullptr;
  };
}

// Adds a recorder as the bars' owner and the menu hooks to the toolbar fixture, so the tests can
// see which commands and prompts leave a bar.
class InteractionTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    InstallMenuHooks();
    ASSERT_TRUE(recorder.CreateForTest());
    // No update handlers in the docking frame: presses are not refused for the lack of one.
    frame->m_bAutoMenuEnable = FALSE;
  }
  void TearDown() override {
    if (recorder.GetSafeHwnd() != nullptr) recorder.DestroyWindow();
    CKitToolBar::s_MenuHooks = KitToolbarMenuHooks();
    ToolbarTest::TearDown();
  }

  // A docked bar owned by the recorder, holding the buttons.
  TestToolBar& BarWith(const std::vector<CKitToolbarButton*>& buttons) {
    TestToolBar& bar = NewBar();
    // The pointers are appended in order, so a button's index on the bar is its index in the list.
    for (CKitToolbarButton* p : buttons) bar.InsertButtonObject(p, -1);
    // Commands go to the owner. Without this they would reach the frame and the recorder would
    // stay empty.
    bar.SetOwner(&recorder);
    bar.AdjustLayout();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    return bar;
  }
  static CPoint Centre(CKitToolBar& bar, int i) {
    CPoint pt = bar.GetButton(i)->Rect().CenterPoint();
    bar.ClientToScreen(&pt);
    return pt;
  }
  static void MoveTo(CPoint pt) {
    // The mouse helpers each run the queue until it is idle, so a test can check the bar's state
    // right after the call.
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  static void Down(CPoint pt) {
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  static void Up(CPoint pt) {
    HeadlessMouseUp(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }

  Recorder recorder;
};

CKitToolbarButton* Plain(UINT nID, UINT nStyle = 0) {
  auto* p = new CKitToolbarButton(nID, 0);
  // The style is added to what the constructor set, so the button keeps its default bits.
  p->m_nStyle |= nStyle;
  return p;
}

}  // namespace

// ---- Clicks ----

TEST_F(InteractionTest, ClicksSendTheirCommandOnlyOnReleaseOverThePressedButton) {
  // The ways from press to release: staying on the button, leaving and coming back, or releasing
  // over the neighbour.
  enum Path { kStay, kOffAndBack, kOffAndRelease };
  struct Case {
    const char* name;
    // A function, so that each case creates its own button when its bar is built.
    std::function<CKitToolbarButton*()> make;
    Path path;
    bool pressedLook;           // the look while the mouse is down over the button
    std::vector<UINT> commands;  // what the owner got
    UINT styleAfter;             // the check bits afterwards
  };
  // Only these bits are compared afterwards. A counted click turns unchecked into checked, checked
  // into unchecked and indeterminate into checked; one released elsewhere changes none of them.
  const UINT kChecks = KIT_TBBS_CHECKED | KIT_TBBS_INDETERMINATE;
  const std::vector<Case> cases = {
      {"plain", [] { return Plain(kFill); }, kStay, true, {kFill}, 0},
      {"off and back", [] { return Plain(kFill); }, kOffAndBack, true, {kFill}, 0},
      {"released off", [] { return Plain(kFill); }, kOffAndRelease, true, {}, 0},
      {"check box", [] { return Plain(kFill, KIT_TBBS_CHECKBOX); }, kStay, true, {kFill}, KIT_TBBS_CHECKED},
      {"checked box",
       [] { return Plain(kFill, KIT_TBBS_CHECKBOX | KIT_TBBS_CHECKED); },
       kStay,
       true,
       {kFill},
       0},
      {"indeterminate box",
       [] { return Plain(kFill, KIT_TBBS_CHECKBOX | KIT_TBBS_INDETERMINATE); },
       kStay,
       true,
       {kFill},
       KIT_TBBS_CHECKED},
      {"check box released off", [] { return Plain(kFill, KIT_TBBS_CHECKBOX); }, kOffAndRelease, true, {}, 0},
      {"disabled", [] { return Plain(kFill, KIT_TBBS_DISABLED); }, kStay, false, {}, 0},
      {"disabled drop-down",
       [] {
         // A drop-down button is pressed even while disabled.
         auto* p = new CKitDropDownToolbarButton("fills", nullptr);
         // With a real command ID, a command sent by mistake would show up in the recorder as
         // kFill.
         p->m_nID = kFill;
         p->m_nStyle |= KIT_TBBS_DISABLED;
         return p;
       },
       kStay,
       true,
       {},
       0},
      {"command 0", [] { return Plain(0); }, kStay, true, {}, 0},
      {"command -1", [] { return Plain((UINT)-1); }, kStay, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second button is there to be moved to: it must not light up, nor send its own command
    // when the mouse is released over it.
    TestToolBar& bar = BarWith({c.make(), Plain(kPencil)});
    recorder.commands.clear();
    // The counter is global and keeps growing, so the case compares the difference and not the
    // total.
    const UINT nUsesBefore = g_CmdUsageCount.GetCount(kFill);
    CKitToolbarButton* p = bar.GetButton(0);
    MoveTo(Centre(bar, 0));
    Down(Centre(bar, 0));
    EXPECT_EQ((p->m_nStyle & KIT_TBBS_PRESSED) != 0, c.pressedLook);
    EXPECT_EQ(bar.IsButtonHighlighted(0), c.pressedLook);
    if (c.path != kStay) {
      MoveTo(Centre(bar, 1));
      // The pressed look goes away when the mouse leaves, though the press itself goes on:
      // returning to the button brings the look back.
      EXPECT_EQ(p->m_nStyle & KIT_TBBS_PRESSED, 0u);
      EXPECT_FALSE(bar.IsButtonHighlighted(1)) << "another button stays plain while one is pressed";
    }
    if (c.path == kOffAndBack) {
      MoveTo(Centre(bar, 0));
      EXPECT_NE(p->m_nStyle & KIT_TBBS_PRESSED, 0u);
    }
    Up(Centre(bar, c.path == kOffAndRelease ? 1 : 0));
    EXPECT_EQ(recorder.commands, c.commands);
    EXPECT_EQ(p->m_nStyle & kChecks, c.styleAfter);
    EXPECT_EQ(p->m_nStyle & KIT_TBBS_PRESSED, 0u);
    EXPECT_EQ(bar.GetPressedIndex(), -1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // A use is counted exactly when a command was sent, so the difference is 1 for a click that
    // counted and 0 for the rest.
    EXPECT_EQ(g_CmdUsageCount.GetCount(kFill) - nUsesBefore, (UINT)c.commands.size());
    bar.DestroyWindow();
  }
}

// The prompt goes out when the highlighted button changes and not with every mouse move, so the
// number of prompts shows whether a move was taken as a change.
TEST_F(InteractionTest, HoveringShowsPromptsAndRepeatedMovesChangeNothing) {
  TestToolBar& bar = BarWith({Plain(kFill), Plain(kPencil)});
  MoveTo(Centre(bar, 0));
  EXPECT_EQ(bar.GetHighlightedIndex(), 0);
  // Checked first, because back() of an empty vector is undefined.
  ASSERT_FALSE(recorder.prompts.empty());
  EXPECT_EQ(recorder.prompts.back(), kFill);
  const size_t nPrompts = recorder.prompts.size();
  MoveTo(Centre(bar, 0));
  MoveTo(Centre(bar, 0) + CPoint(1, 0));
  EXPECT_EQ(recorder.prompts.size(), nPrompts);
  EXPECT_EQ(bar.GetHighlightedIndex(), 0) << "moving inside the button keeps it highlighted";
  MoveTo(Centre(bar, 1));
  EXPECT_EQ(recorder.prompts.back(), kPencil);
  // Off the bar: the mouse-leave notification takes the highlight away and shows the idle prompt.
  CRect rectBar;
  bar.GetWindowRect(&rectBar);
  MoveTo(CPoint(rectBar.left + 2, rectBar.bottom + 60));
  // The clock is moved on to give the leave notification time to arrive; a move off the bar alone
  // need not produce it.
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(bar.GetHighlightedIndex(), -1);
  EXPECT_EQ(recorder.prompts.back(), (UINT)AFX_IDS_IDLEMESSAGE);
}

TEST_F(InteractionTest, APressOnTheGripperOfADockedBarStartsDraggingTheBar) {
  TestToolBar& bar = BarWith({Plain(kFill), Plain(kPencil)});
  CRect rectBar;
  bar.GetWindowRect(&rectBar);
  CPoint ptClient(0, 0);
  bar.ClientToScreen(&ptClient);
  // The gripper is outside the client area, so a point 3 pixels from the window's left edge hits
  // it and no button.
  ASSERT_GT(ptClient.x, rectBar.left + 3) << "the gripper lies left of the client area";
  // The gripper answers as the bar's own area, so the press reaches the bar.
  const CPoint pt(rectBar.left + 3, rectBar.CenterPoint().y);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTCLIENT);
  // Five pixels past the right edge is outside the window, which shows that the answer above is
  // not given for just any point.
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rectBar.right + 5, pt.y)), HTNOWHERE);
  MoveTo(pt);
  Down(pt);
  // The press alone starts the drag and takes the capture; the mouse need not move first.
  EXPECT_TRUE(bar.IsInDragState());
  EXPECT_EQ(CWnd::GetCapture(), &bar);
  Up(pt);
  EXPECT_FALSE(bar.IsInDragState());
  // Released without moving, the bar is still in the top dock bar it started from.
  EXPECT_EQ(bar.GetParentDockBar(), frame->dockManager.FindDockBar(CBRS_ALIGN_TOP, TRUE));
  EXPECT_TRUE(recorder.commands.empty());
}

TEST_F(InteractionTest, AUserToolButtonRunsTheToolInsteadOfSendingItsCommand) {
  CKitUserToolsManager tools(0x8000, 0x8010, 0x8020);
  CKitUserTool* pTool = tools.AddNewTool();
  ASSERT_NE(pTool, nullptr);
  pTool->m_strLabel = "My tool";  // no program: running it fails quietly
  // The button carries the ID the manager gave the tool, and this is how the bar can tell a tool
  // from an ordinary command.
  TestToolBar& bar = BarWith({Plain(pTool->GetCommandId())});
  MoveTo(Centre(bar, 0));
  Down(Centre(bar, 0));
  Up(Centre(bar, 0));
  EXPECT_TRUE(recorder.commands.empty());
}

// ---- Idle update ----

class HandlerFrame : public CFrameWnd {
 public:
  // The body is empty because the mere presence of a handler is what makes the idle update enable
  // the button.
  void OnFill() {}
  void OnUpdatePencil(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    // 2 is the indeterminate state. Setting a check also turns the plain button into a check box,
    // as the expected style for kPencil shows.
    pCmdUI->SetCheck(2);
  }
  // The base class deletes the frame at this point, which must not happen to one that lives on the
  // stack.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()
};

// kLine is missing here on purpose: it is the command without a handler.
BEGIN_MESSAGE_MAP(HandlerFrame, CFrameWnd)
  ON_COMMAND(kFill, &HandlerFrame::OnFill)
  ON_UPDATE_COMMAND_UI(kPencil, &HandlerFrame::OnUpdatePencil)
END_MESSAGE_MAP()

TEST_F(InteractionTest, IdleUpdateDisablesCommandsWithoutHandlerButNotUserToolsOrSystemCommands) {
  // Covers the ID ranges the idle update must leave alone: a tool or system button keeps its
  // disabled bit, set or not, even though no handler exists.
  CKitUserToolsManager tools(0x8000, 0x8010, 0x8020);
  const UINT nTool = tools.AddNewTool()->GetCommandId();
  HandlerFrame target;
  ASSERT_TRUE(target.Create(nullptr, "Handlers", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
  struct Case {
    UINT nID;
    UINT styleBefore;
    UINT styleAfter;
  };
  const std::vector<Case> cases = {
      {kFill, KIT_TBBS_DISABLED, 0},                                             // handler: enabled
      {kPencil, 0, KIT_TBBS_CHECKBOX | KIT_TBBS_INDETERMINATE},                  // update handler ran
      {kLine, 0, KIT_TBBS_DISABLED},                                             // no handler
      {nTool, KIT_TBBS_DISABLED, KIT_TBBS_DISABLED},                             // left as it was
      {nTool, 0, 0},                                                             // never disabled
      {0xF020, KIT_TBBS_DISABLED, KIT_TBBS_DISABLED},                            // system command
      {0xFF10, 0, 0},                                                            // 0xFF00 and above
  };
  std::vector<CKitToolbarButton*> buttons;
  for (const Case& c : cases) buttons.push_back(Plain(c.nID, c.styleBefore));
  TestToolBar& bar = BarWith(buttons);
  // The update asks the owner for handlers, so the recorder gives way to the frame that has them.
  bar.SetOwner(&target);
  // TRUE asks for commands without a handler to be disabled; with FALSE kLine would have no reason
  // to change.
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar.GetButtonStyle((int)i) & ~KIT_TBBS_BUTTON, cases[i].styleAfter);
  }
  // The owner is changed back before the frame is destroyed, so the bar does not keep a window
  // that is gone.
  bar.SetOwner(&recorder);
  target.DestroyWindow();
}

// ---- Tooltips ----

TEST_F(InteractionTest, TooltipTextsTakeTheCommandStringAndTheShortcut) {
  ACCEL accel[] = {{FCONTROL | FVIRTKEY, 'F', (WORD)kFill}};
  // The shortcut in the tooltip is looked up in the frame's table, so Ctrl+F is entered there for
  // kFill alone; Pencil gets no brackets.
  frame->m_hAccelTable = ::CreateAcceleratorTable(accel, 1);
  // The button's own label wins over the string of kLine. Every ampersand is dropped, the doubled
  // one too, which leaves two spaces in "Draw  paint".
  auto* pUser = new CKitToolbarButton(kLine, 0, "Dr&aw && paint", TRUE);
  TestToolBar& bar = BarWith({Plain(kFill), Plain(kPencil), pUser});
  CString strKey;
  struct Case {
    int iButton;
    BOOL bShortcuts;
    BOOL bTooltips;
    const char* text;  // null: no tooltip
  };
  const std::vector<Case> cases = {
      {0, TRUE, TRUE, "Fill (Ctrl+F)"}, {0, FALSE, TRUE, "Fill"},     {1, TRUE, TRUE, "Pencil"},
      {2, TRUE, TRUE, "Draw  paint"},   {0, TRUE, FALSE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iButton);
    // Both switches are static, so each case sets the pair and does not depend on the one before.
    CKitToolBar::s_bShowShortcutKeys = c.bShortcuts;
    CKitToolBar::s_bShowTooltips = c.bTooltips;
    // Cleared first, so a text pointer found afterwards must have been set by the hit test.
    TOOLINFOA ti{};
    ti.cbSize = sizeof(ti);
    // The point is in client coordinates. A hit returns the button's command ID, and -1 means
    // there is no tooltip to show.
    const INT_PTR nHit = bar.OnToolHitTest(bar.GetButton(c.iButton)->Rect().CenterPoint(), &ti);
    if (c.text == nullptr) {
      EXPECT_EQ(nHit, -1);
      continue;
    }
    EXPECT_EQ(nHit, (INT_PTR)bar.GetItemID(c.iButton));
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_STREQ(ti.lpszText, c.text);
    EXPECT_EQ(CRect(ti.rect), bar.GetButton(c.iButton)->Rect());
    // The hit test allocates the text and leaves it to the caller to free.
    free(ti.lpszText);
  }
  ::DestroyAcceleratorTable(frame->m_hAccelTable);
  // Cleared together with the table, so the frame never holds the handle of a destroyed one.
  frame->m_hAccelTable = nullptr;
}

TEST_F(InteractionTest, TheTooltipShowsAfterTheInitialDelayWithOneToolPerButton) {
  ACCEL accel[] = {{FCONTROL | FVIRTKEY, 'F', (WORD)kFill}};
  frame->m_hAccelTable = ::CreateAcceleratorTable(accel, 1);
  auto* pSep = new CKitToolbarButton;
  // Assigned and not added, so the button is a separator and nothing else.
  pSep->m_nStyle = KIT_TBBS_SEPARATOR;
  TestToolBar& bar = BarWith({pSep, Plain(kPencil), Plain(kFill)});
  CToolTipCtrl* pTip = bar.GetToolTip();
  ASSERT_NE(pTip, nullptr);
  // Layouts again and again keep one tool per button (separators have none).
  bar.AdjustLayout();
  bar.AdjustLayout();
  // Three buttons, one of them a separator, make two tools however often the layout runs; adding
  // without removing the old ones would raise the count.
  EXPECT_EQ(pTip->GetToolCount(), 2);

  MoveTo(Centre(bar, 2));
  EXPECT_FALSE(pTip->IsWindowVisible());
  // The move alone must not show the tooltip; it appears once the delay has run out.
  HeadlessAdvanceAndRun(1000);
  ASSERT_TRUE(pTip->IsWindowVisible());
  char szText[256] = {};
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  ti.lpszText = szText;
  ASSERT_TRUE(pTip->SendMessage(TTM_GETCURRENTTOOLA, 0, (LPARAM)&ti));
  // Tool IDs are the button index plus one and count separators: index 2 gives 3, although it is
  // just the second tool.
  EXPECT_EQ(ti.uId, 3u);
  ASSERT_EQ(ti.hwnd, bar.GetSafeHwnd());
  // The buffer is set again, since the first query may have changed the pointer in the structure.
  ti.lpszText = szText;
  pTip->SendMessage(TTM_GETTEXTA, sizeof(szText), (LPARAM)&ti);
  EXPECT_STREQ(szText, "Fill (Ctrl+F)");
  ::DestroyAcceleratorTable(frame->m_hAccelTable);
  frame->m_hAccelTable = nullptr;
}

// ---- Keys ----

TEST_F(InteractionTest, MnemonicsRunPlainButtonsAndDropMenuButtons) {
  auto* pFill = Plain(kFill);
  pFill->m_strText = "&Fill";
  pFill->m_bText = TRUE;
  auto* pFile = new MenuStandIn(0x9001, "F&ile");
  auto* pWindow = new MenuStandIn(0x9002, "&Window");
  auto* pHidden = Plain(kPencil);  // a mnemonic in a label that is not shown does not count
  pHidden->m_strText = "&Pencil";
  TestToolBar& bar = BarWith({pFill, pFile, Plain(kLine), pWindow, pHidden});
  // The labels are complete at this point, so their mnemonics can be gathered before the first
  // character is looked up.
  bar.UpdateAccelKeys();

  EXPECT_TRUE(bar.TranslateChar('F'));
  HeadlessRunUntilIdle();
  EXPECT_EQ(recorder.commands, std::vector<UINT>{kFill});
  EXPECT_FALSE(bar.TranslateChar('P'));
  EXPECT_FALSE(bar.TranslateChar('Z'));

  EXPECT_TRUE(bar.TranslateChar('W'));
  ASSERT_NE(pWindow->menu.GetSafeHwnd(), nullptr);
  // Opened from the keyboard, the menu is sent Home, so a user can go on with the arrow keys at
  // once.
  EXPECT_EQ(pWindow->menu.keys, std::vector<UINT>{VK_HOME}) << "the first item of the menu is selected";
  EXPECT_EQ(bar.GetHotButtonIndex(), 3);
  EXPECT_EQ(recorder.commands.size(), 1u);

  // Right from "Window" wraps round to "File", left goes back.
  EXPECT_TRUE(bar.NextMenu());
  // From index 3 the search passes the plain button at 4, wraps round, passes the one at 0 and
  // stops at File, index 1. The old menu must close before or as the new one opens, so there is
  // never more than one.
  EXPECT_EQ(pWindow->menu.GetSafeHwnd(), nullptr);
  ASSERT_NE(pFile->menu.GetSafeHwnd(), nullptr);
  EXPECT_EQ(pFile->menu.keys, std::vector<UINT>{VK_HOME});
  EXPECT_EQ(bar.GetHotButtonIndex(), 1);
  EXPECT_TRUE(bar.PrevMenu());
  EXPECT_NE(pWindow->menu.GetSafeHwnd(), nullptr);
  EXPECT_EQ(pFile->menu.GetSafeHwnd(), nullptr);

  pWindow->Close();
  // Without an open menu there is nothing to move on from, so the call reports FALSE and opens
  // none.
  EXPECT_FALSE(bar.NextMenu()) << "no menu open";
}

TEST_F(InteractionTest, EscapeGivesTheFocusBackUnlessAMenuIsOpen) {
  auto* pMenu = new MenuStandIn(0x9001, "&File");
  TestToolBar& bar = BarWith({Plain(kFill), pMenu});
  // The editor has the focus before the bar does, and so is the window that Escape must give it
  // back to.
  Recorder editor;
  ASSERT_TRUE(editor.CreateForTest(frame));
  editor.SetFocus();
  bar.SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), &bar);
  MSG msg{};
  // The message is built by hand and given straight to PreTranslateMessage, whose result tells
  // whether the bar used the key up.
  msg.hwnd = bar.GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ESCAPE;

  EXPECT_TRUE(bar.PreTranslateMessage(&msg));
  EXPECT_EQ(CWnd::GetFocus(), &editor);

  // With the bar's menu open the key is the menu's: the bar stays as it is.
  bar.SetFocus();
  // Going over the menu button first and then to Fill leaves the highlight on index 0, a state
  // that Escape would visibly change if the bar handled it.
  MoveTo(Centre(bar, 1));
  MoveTo(Centre(bar, 0));
  pMenu->OnClick(&bar, FALSE);
  ASSERT_EQ(bar.GetHighlightedIndex(), 0);
  // FALSE leaves the key to be passed on to the menu; focus, highlight and menu must all be as
  // before.
  EXPECT_FALSE(bar.PreTranslateMessage(&msg));
  EXPECT_EQ(bar.GetHighlightedIndex(), 0);
  EXPECT_EQ(CWnd::GetFocus(), &bar);
  EXPECT_NE(pMenu->menu.GetSafeHwnd(), nullptr);
  pMenu->Close();
  editor.DestroyWindow();
}

TEST_F(InteractionTest, TheToolbarQueriesAnswerFromTheButtons) {
  auto* pLabelled = Plain(kPencil, KIT_TBBS_CHECKBOX | KIT_TBBS_CHECKED);
  pLabelled->m_strText = "Pen";
  TestToolBar& bar = BarWith({Plain(kFill), pLabelled});
  EXPECT_EQ(bar.SendMessage(TB_BUTTONCOUNT), 2);
  TBBUTTON tb{};
  EXPECT_TRUE(bar.SendMessage(TB_GETBUTTON, 1, (LPARAM)&tb));
  EXPECT_EQ(tb.idCommand, (int)kPencil);
  // State bits are kept in the upper half of the button style, so they are shifted down by 16 to
  // fit the standard structure; the low byte gives fsStyle.
  EXPECT_EQ(tb.fsState, (BYTE)(KIT_TBBS_CHECKED >> 16));
  EXPECT_EQ(tb.fsStyle, (BYTE)KIT_TBBS_CHECKBOX);
  char szText[32] = {};
  // The text is asked for by command ID and returns its length, 3 for "Pen", while the button and
  // its rectangle are asked for by index.
  EXPECT_EQ(bar.SendMessage(TB_GETBUTTONTEXTA, kPencil, (LPARAM)szText), 3);
  EXPECT_STREQ(szText, "Pen");
  CRect rect;
  EXPECT_TRUE(bar.SendMessage(TB_GETITEMRECT, 1, (LPARAM)&rect));
  EXPECT_EQ(rect, bar.GetButton(1)->Rect());
}


// ---- Painting ----

// The number of pixels of the rectangle (bar client coordinates) that differ from the colour at
// its top-left corner, with the bar painted into a 32-bit surface: how much an image covers.
int InkInside(CKitToolBar& bar, const CRect& rect) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap surface;
  // The surface must be large enough for the measured button, because pixels outside it cannot be
  // read back properly.
  surface.CreateBitmap(400, 120, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&surface);
  bar.DoPaint(&dc);
  // The background is sampled one pixel inside the corner and the count starts two pixels in,
  // which keeps the button's edge out of the number.
  const COLORREF clrFace = dc.GetPixel(rect.left + 1, rect.top + 1);
  int n = 0;
  for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
    for (int x = rect.left + 2; x < rect.right - 2; ++x)
      if (dc.GetPixel(x, y) != clrFace) ++n;
  // The old bitmap goes back in before the surface is destroyed, since a bitmap must not be
  // deleted while it is selected.
  dc.SelectObject(pOld);
  return n;
}

TEST_F(InteractionTest, LargeIconsPaintTheImagesAtTwiceTheSize) {
  TestToolBar& bar = NewBar();
  ASSERT_TRUE(bar.LoadToolBar(110));
  frame->RecalcLayout();
  const CRect rectSmall = bar.GetButton(0)->Rect();
  const int nSmall = InkInside(bar, rectSmall);
  // A blank button would give 0 and make the later comparisons meaningless, so a real picture is
  // required first.
  ASSERT_GT(nSmall, 20) << "the New button shows its picture";

  // The setting is static and does not move any button by itself; the bar and then the frame are
  // laid out again before the rectangle is read.
  CKitToolBar::SetLargeIcons(TRUE);
  bar.AdjustLayout();
  frame->RecalcLayout();
  const CRect rectLarge = bar.GetButton(0)->Rect();
  EXPECT_EQ(rectLarge.Width(), 2 * rectSmall.Width());
  // The picture, drawn at twice its size, covers about four times the pixels.
  const int nLarge = InkInside(bar, rectLarge);
  // Doubling width and height gives four times the area. The limits leave room for rounding at the
  // edges: 100 pixels may become 301 to 499. An image left at its old size would stay near 100 and
  // fail.
  EXPECT_GT(nLarge, 3 * nSmall);
  EXPECT_LT(nLarge, 5 * nSmall);
}

}  // namespace kittoolbar_interaction_test
