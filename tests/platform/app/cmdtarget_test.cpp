// Command targets: command dispatch through message maps and their base maps, handler
// queries, command UI (update handlers, disabling commands without a handler, continued
// routing, menu items and controls as the UI), the wait cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "tests/support/platform/app/harness.h"

namespace cmdtarget_test {

namespace {

// Sends commands, notifications and update requests through OnCmdMsg to small targets and checks
// who answers. The dispatch handlers append to this shared list, which a test has to clear before
// it looks at it. For command UI, DoUpdate routes a CCmdUI to a target's update handler, and the
// outcome is read from a recording subclass, a real menu or a real control. The last test follows
// the cursor and the nesting count of wait cursors.
std::vector<std::string> g_calls;

class CBaseTarget : public CCmdTarget {
 public:
  afx_msg void OnOne() { g_calls.push_back("base:1"); }
  afx_msg void OnTwo() { g_calls.push_back("base:2"); }
  DECLARE_MESSAGE_MAP()
};
// The second argument links to the map searched next when this one has no entry for a command.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
  ON_COMMAND(1, &CBaseTarget::OnOne)
  ON_COMMAND(2, &CBaseTarget::OnTwo)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
 public:
  // What OnEx returns, and so whether command 20 counts as handled.
  BOOL exAnswer = TRUE;
  afx_msg void OnTwoDerived() { g_calls.push_back("derived:2"); }
  // One handler serves the whole range, so it needs the id to tell which command came.
  afx_msg void OnRange(UINT nID) { g_calls.push_back("range:" + std::to_string(nID)); }
  afx_msg BOOL OnEx(UINT nID) {
    g_calls.push_back("ex:" + std::to_string(nID));
    return exAnswer;
  }
  afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == 12); }
  // The reply to a notification travels through pResult; the caller's variable receives the 3.
  afx_msg void OnNotify7(NMHDR* pNMHDR, LRESULT* pResult) {
    g_calls.push_back("notify:" + std::to_string((int)pNMHDR->code));
    *pResult = 3;
  }
  DECLARE_MESSAGE_MAP()
};
// The entry for 2 hides the one in the base map, while 1 has no entry here and is found in
// CBaseTarget. Both ends of a range belong to it: 10 and 14 match, 9 and 15 do not.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
  ON_COMMAND(2, &CDerivedTarget::OnTwoDerived)
  ON_COMMAND_RANGE(10, 14, &CDerivedTarget::OnRange)
  ON_UPDATE_COMMAND_UI_RANGE(10, 14, &CDerivedTarget::OnUpdateRange)
  ON_COMMAND_EX(20, &CDerivedTarget::OnEx)
  ON_NOTIFY(-12, 7, &CDerivedTarget::OnNotify7)
END_MESSAGE_MAP()

TEST(CmdTargetTest, CommandsGoToTheMostDerivedHandler) {
  CDerivedTarget t;
  struct Case {
    UINT id;
    BOOL handled;
    const char* call;
  } cases[] = {
      {1, TRUE, "base:1"}, {2, TRUE, "derived:2"}, {10, TRUE, "range:10"}, {14, TRUE, "range:14"},
      {15, FALSE, nullptr}, {20, TRUE, "ex:20"},   {9, FALSE, nullptr},
  };
  for (const auto& c : cases) {
    g_calls.clear();
    EXPECT_EQ(t.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled) << c.id;
    if (c.call) {
      ASSERT_EQ(g_calls.size(), 1u) << c.id;
      EXPECT_EQ(g_calls[0], c.call);
    } else {
      EXPECT_TRUE(g_calls.empty()) << c.id;
    }
  }
  // An _EX handler that answers FALSE leaves the command to the next target.
  t.exAnswer = FALSE;
  g_calls.clear();
  // The handler does run, as the list shows, but its FALSE becomes the result of the routing.
  EXPECT_FALSE(t.OnCmdMsg(20, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ex:20"}));
}

TEST(CmdTargetTest, HandlerQueryFindsWithoutCalling) {
  CDerivedTarget t;
  g_calls.clear();
  AFX_CMDHANDLERINFO info{};
  // Passing an info structure turns the call into a query: it is filled with the target and the
  // handler, and nothing is called.
  EXPECT_TRUE(t.OnCmdMsg(1, CN_COMMAND, nullptr, &info));
  // The target is the object asked, although the entry comes from the map of its base class.
  EXPECT_EQ(info.pTarget, &t);
  EXPECT_NE(info.pmf, nullptr);
  EXPECT_FALSE(t.OnCmdMsg(99, CN_COMMAND, nullptr, &info));
  EXPECT_TRUE(g_calls.empty());
}

TEST(CmdTargetTest, NotificationsCarryTheirHeaderAndResult) {
  CDerivedTarget t;
  NMHDR nm{nullptr, 7, (UINT)-12};
  LRESULT result = 0;
  AFX_NOTIFY notify{&result, &nm};
  g_calls.clear();
  // The code and the message share one int: -12 goes into the low word as 0xFFF4 and WM_NOTIFY
  // into the high word. The map entry, written as plain -12, must still match.
  EXPECT_TRUE(t.OnCmdMsg(7, MAKELONG(-12, WM_NOTIFY), &notify, nullptr));
  EXPECT_EQ(result, 3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"notify:-12"}));
  // Same code from another control, or as a plain command: nothing.
  EXPECT_FALSE(t.OnCmdMsg(8, MAKELONG(-12, WM_NOTIFY), &notify, nullptr));
  EXPECT_FALSE(t.OnCmdMsg(7, CN_COMMAND, nullptr, nullptr));
}

// ---- Command UI -------------------------------------------------------------------------------------------------------
// A command UI of its own kind (as toolbars make): records what it was told.
class CRecordingCmdUI : public CCmdUI {
 public:
  // -1 means never told, which differs from being told FALSE (0) or TRUE (1).
  int enabled = -1;
  int checked = -1;
  int radio = -1;
  std::string text;
  // The base version is not called, so the flag has to be set here. DoUpdate reads it to see
  // whether a handler has already decided; otherwise it would enable or disable the command by
  // itself.
  void Enable(BOOL bOn) override {
    enabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { checked = nCheck; }
  void SetRadio(BOOL bOn) override { radio = bOn; }
  void SetText(LPCSTR lpsz) override { text = lpsz; }
};

class CUpdTarget : public CCmdTarget {
 public:
  BOOL continueRouting = FALSE;
  // The text is set in both cases, but Enable is called only when the routing ends here.
  afx_msg void OnUpd50(CCmdUI* pCmdUI) {
    pCmdUI->SetText("第五十");
    if (continueRouting)
      pCmdUI->ContinueRouting();
    else
      pCmdUI->Enable(FALSE);
  }
  // Empty on purpose: that a handler exists is enough to keep command 51 enabled.
  afx_msg void OnCmd51() {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUpdTarget, CCmdTarget)
  ON_UPDATE_COMMAND_UI(50, &CUpdTarget::OnUpd50)
  ON_COMMAND(51, &CUpdTarget::OnCmd51)
END_MESSAGE_MAP()

class CSecondTarget : public CCmdTarget {
 public:
  // Sets the radio state, which the first target never touches, so a test can tell that the second
  // one was reached.
  afx_msg void OnUpd50(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSecondTarget, CCmdTarget)
  ON_UPDATE_COMMAND_UI(50, &CSecondTarget::OnUpd50)
END_MESSAGE_MAP()

// Routes to a first target, then a second one (as a frame routes to its view, then itself).
class CChainTarget : public CCmdTarget {
 public:
  // Both targets must be set before the first OnCmdMsg. They are not owned.
  CCmdTarget* first = nullptr;
  CCmdTarget* second = nullptr;
  // The second target is asked only if the first returns FALSE. The chain's own message map is not
  // consulted.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (first->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return second->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

// The result tells whether an update handler answered, not whether the command is enabled: 51
// gives FALSE and is still enabled, because a command handler was found for it.
TEST(CmdUITest, DoUpdateAsksHandlersAndDisablesCommandsWithoutOne) {
  CUpdTarget t;
  struct Case {
    UINT id;
    BOOL disableIfNoHandler;
    BOOL result;
    int enabled;
  } cases[] = {
      {50, TRUE, TRUE, FALSE},   // update handler disables it
      {51, TRUE, FALSE, TRUE},   // no update handler, but a command handler
      {52, TRUE, FALSE, FALSE},  // nobody handles it
      {52, FALSE, FALSE, -1},    // ... and nobody was asked to disable it
      {0, TRUE, TRUE, -1},       // separators are left alone
  };
  for (const auto& c : cases) {
    // A new object for each row, so that nothing recorded for one command shows up in the next.
    CRecordingCmdUI ui;
    ui.m_nID = c.id;
    EXPECT_EQ(ui.DoUpdate(&t, c.disableIfNoHandler), c.result) << c.id;
    EXPECT_EQ(ui.enabled, c.enabled) << c.id;
  }
}

TEST(CmdUITest, ContinueRoutingAsksTheNextTargetToo) {
  CUpdTarget first;
  CSecondTarget second;
  CChainTarget chain;
  chain.first = &first;
  chain.second = &second;

  CRecordingCmdUI ui;
  ui.m_nID = 50;
  EXPECT_TRUE(ui.DoUpdate(&chain, TRUE));
  EXPECT_EQ(ui.enabled, FALSE);
  EXPECT_EQ(ui.radio, -1);  // the first target's answer ended the routing

  first.continueRouting = TRUE;
  CRecordingCmdUI ui2;
  ui2.m_nID = 50;
  EXPECT_TRUE(ui2.DoUpdate(&chain, TRUE));
  // The text from the first target stays although the routing went on to the second.
  EXPECT_EQ(ui2.text, "第五十");
  EXPECT_EQ(ui2.radio, TRUE);
  // The request to continue holds for one routing only and is cleared by the time DoUpdate
  // returns.
  EXPECT_FALSE(ui2.m_bContinueRouting);
}

TEST(CmdUITest, MenuItemsFollowTheCommandState) {
  apptest::InitFramework();
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 50, "旧文字");
  menu.AppendMenu(MF_STRING, 51, "Cmd51");
  menu.AppendMenu(MF_STRING, 52, "Cmd52");
  CUpdTarget t;
  // As the menu code updates a popup before showing it.
  CCmdUI state;
  state.m_pMenu = &menu;
  state.m_nIndexMax = menu.GetMenuItemCount();
  // The index in the state object is the loop counter itself, because Enable and SetText find the
  // menu item by that position.
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    state.m_nID = menu.GetMenuItemID((int)state.m_nIndex);
    state.DoUpdate(&t, TRUE);
  }
  EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
  // The same state object served all three items, so a decision made for one must not count for
  // the next.
  EXPECT_TRUE(menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED);
  CString s;
  menu.GetMenuString(0, s, MF_BYPOSITION);
  EXPECT_STREQ((LPCSTR)s, "第五十");
  EXPECT_EQ(menu.GetMenuItemID(0), 50u);  // the id stays
  EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);  // and so does the state

  // After the loop the index is 3, past the last item, so it has to be set again before the state
  // is used directly.
  state.m_nIndex = 1;
  state.m_nID = 51;
  state.SetCheck(1);
  EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
  // A radio mark is two things in a menu: the item type that draws a bullet and the checked state.
  state.SetRadio(TRUE);
  MENUITEMINFOA mii{};
  // Windows uses the size to recognise the version of the structure, so it must be set before the
  // call.
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_FTYPE | MIIM_STATE;
  ASSERT_TRUE(menu.GetMenuItemInfo(1, &mii, TRUE));
  EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
  EXPECT_TRUE(mii.fState & MFS_CHECKED);
  state.SetCheck(0);
  EXPECT_FALSE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
}

TEST(CmdUITest, ControlsAreEnabledAndRelabelled) {
  apptest::InitFramework();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CWnd ctl;
  ASSERT_TRUE(ctl.Create(nullptr, "旧", WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), &parent, 50));
  CUpdTarget t;
  CCmdUI state;
  // With m_pOther set and no menu, the same calls act on a window: SetText changes its caption and
  // Enable its enabled state.
  state.m_pOther = &ctl;
  state.m_nID = 50;
  state.DoUpdate(&t, TRUE);
  EXPECT_FALSE(ctl.IsWindowEnabled());
  CString s;
  ctl.GetWindowText(s);
  EXPECT_STREQ((LPCSTR)s, "第五十");
  state.Enable(TRUE);
  EXPECT_TRUE(ctl.IsWindowEnabled());
}

TEST(CmdTargetTest, WaitCursorsNest) {
  apptest::InitFramework();
  CWinApp app("wait");
  HCURSOR hArrow = ::LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR hWait = ::LoadCursorA(nullptr, IDC_WAIT);
  ::SetCursor(hArrow);
  CCmdTarget t;
  t.BeginWaitCursor();
  EXPECT_EQ(::GetCursor(), hWait);
  {
    // The constructor begins a wait and the destructor ends it, so the count is 2 only inside this
    // block.
    CWaitCursor inner;
    EXPECT_EQ(AfxGetWaitCursorCount(), 2);
  }
  EXPECT_EQ(::GetCursor(), hWait);  // still waiting for the outer one
  t.EndWaitCursor();
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  // The end of the outermost wait brings back the cursor that was set before it.
  EXPECT_EQ(::GetCursor(), hArrow);
  t.EndWaitCursor();  // an unmatched end changes nothing
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

}  // namespace

}  // namespace cmdtarget_test
