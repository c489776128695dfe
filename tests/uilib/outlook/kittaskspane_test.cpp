// The tasks pane in a frame: scrolling by the bar and by held scroll buttons on the virtual
// clock, captions that fold their groups (at once, or step by step), task clicks and prompts
// reaching the owner, double clicks kept from the pane but not from its embedded windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../frames/bar_fixture.h"
#include "platform/app/afxids.h"
#include "platform/app/doctempl.h"
#include "platform/controls/ctlwrap.h"
#include "platform/win/headless.h"
#include "support/platform/gdi/references.h"
#include "uilib/base/kitglobal.h"
#include "uilib/outlook/kittaskspane.h"

namespace kittaskspane_test {

using namespace bartest;

namespace {

// The tasks pane under test. It counts the double clicks that arrive at its window procedure and
// makes m_Groups public.
class Pane : public CKitTasksPane {
 public:
  int doubleClicks = 0;
  // Left empty so that destroying the window does nothing to this object. The pane is a member of
  // the fixture, and tests go on using it after DestroyWindow, to count its groups or to create
  // its window again.
  void PostNcDestroy() override {}
  using CKitTasksPane::m_Groups;

 protected:
  // Sees a double click only when it is dispatched to the window. One that is kept during the
  // pre-translate walk never gets here, so a count of 0 shows that it was kept.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDBLCLK) ++doubleClicks;
    return CKitTasksPane::WindowProc(message, wParam, lParam);
  }
};

// An edit control that counts the double clicks dispatched to it, as the counterpart to the pane's
// own counter.
class Edit : public CEdit {
 public:
  int doubleClicks = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDBLCLK) ++doubleClicks;
    return CEdit::WindowProc(message, wParam, lParam);
  }
};

// The frame records the prompts the pane asks for.
class Frame : public DockingFrame {
 public:
  // The wParam of each WM_SETMESSAGESTRING, oldest first. Over a task this is the task's command
  // id, elsewhere the idle message's id, so back() is the prompt asked for last.
  std::vector<WPARAM> prompts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETMESSAGESTRING) prompts.push_back(wParam);
    return DockingFrame::WindowProc(message, wParam, lParam);
  }
};

// Holds a frame, a pane whose window each test creates through MakePane, and an edit to embed.
// Tests work in the pane's client coordinates; the helpers turn these into screen coordinates for
// the headless mouse and then let the queued messages run.
class TasksPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
    // A remote session turns the fold animation off, so the flag is cleared here to give the same
    // result on any machine.
    g_KitGlobalData.isRemoteSession = FALSE;
  }
  void TearDown() override {
    g_KitGlobalData.isRemoteSession = savedRemote;
    // The edit goes first because it may be a child of the pane, whose destruction would take it
    // along. The handle checks cover tests that made no edit or have already destroyed the pane.
    // The frame object is gone once its window is destroyed, so it must not be used after that.
    if (edit.GetSafeHwnd() != nullptr) edit.DestroyWindow();
    if (pane.GetSafeHwnd() != nullptr) pane.DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  // The pane at the frame's top left with a client area of the given height.
  void MakePane(int nClientHeight, BOOL bScrollButtons) {
    // Set before the window is created, so that the first layout already knows whether to use
    // buttons or a scroll bar.
    pane.EnableScrollButtons(bScrollButtons);
    ASSERT_TRUE(pane.Create("Tasks", frame, CSize(200, 300), TRUE, 0xE951, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    // The window is first made exactly 300 high, so that 300 less the client height gives the
    // height of its non-client part. The next call adds the wanted client height to that: with a
    // client height of 290 and 200 wanted, the window becomes 300 + 200 - 290 = 210 high.
    pane.SetWindowPos(nullptr, 0, 0, 200, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectClient;
    pane.GetClientRect(&rectClient);
    // Above the frame's document area, which the pane would sit beside once docked.
    ::SetWindowPos(pane.GetSafeHwnd(), HWND_TOP, 0, 0, 200, 300 + nClientHeight - rectClient.Height(), SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
  }
  // Adds a group whose tasks have consecutive command ids and returns its index. With
  // nFirstCommand 300, task 0 sends 300 and task 1 sends 301. The layout is not recalculated here;
  // callers do that once everything has been added.
  int GroupWithTasks(const char* name, int nTasks, UINT nFirstCommand = 100) {
    const int g = pane.AddGroup(name);
    for (int i = 0; i < nTasks; ++i) pane.AddTask(g, ("Task " + std::to_string(i)).c_str(), -1, nFirstCommand + i);
    return g;
  }
  CPoint Screen(CPoint pt) {
    pane.ClientToScreen(&pt);
    return pt;
  }
  void Move(CPoint ptClient) {
    const CPoint pt = Screen(ptClient);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  // The pointer moves to the place before the press, so the pane sees it arrive there first, as
  // with a real mouse.
  void Click(CPoint ptClient) {
    const CPoint pt = Screen(ptClient);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  // A double click delivered as the program's message loop delivers it: the windows up to the
  // frame may keep it first.
  void DoubleClickAt(HWND hwnd, CPoint ptScreen) {
    // The message needs both kinds of coordinates: lParam is relative to the receiving window,
    // while msg.pt stays in screen coordinates.
    CPoint ptClient = ptScreen;
    ::ScreenToClient(hwnd, &ptClient);
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_LBUTTONDBLCLK;
    msg.wParam = MK_LBUTTON;
    msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
    msg.pt = ptScreen;
    // The walk offers the message to the target window and then to its parents up to the frame. A
    // nonzero result means that one of them kept it, and then it must not be dispatched.
    if (!CWnd::WalkPreTranslateTree(frame->GetSafeHwnd(), &msg)) ::DispatchMessageA(&msg);
  }
  // Counts the tasks that the layout gave a place. Tasks of a folded group, or those cut off by a
  // running animation, have empty rectangles. Labels, separators and embedded windows are tasks
  // too and count here.
  int VisibleTasks(int nGroup) {
    int n = 0;
    CKitTaskGroup* pGroup = pane.GetGroup(nGroup);
    for (int i = 0; i < pGroup->GetTaskCount(); ++i)
      if (!pGroup->GetTask(i)->m_rect.IsRectEmpty()) ++n;
    return n;
  }

  // Read when the fixture is constructed, before SetUp clears the flag, so that TearDown can put
  // the real value back.
  BOOL savedRemote = g_KitGlobalData.isRemoteSession;
  TempStore store;
  Frame* frame = new Frame;  // deletes itself with its window
  Pane pane;
  Edit edit;
};

}  // namespace

// The title is the file name without folder and extension. A title of 512 characters is still
// accepted and one of 513 is refused. An empty entry, a path that ends in a backslash, an index
// outside the list's six entries and a null list give no title.
TEST(TasksPane, ARecentFileShowsByItsTitle) {
  CRecentFileList list(0, "Recent File List", "File%d", 6);
  const std::string longest(512, 'x');
  list[0] = "C:\\课件\\第一课.tvx";
  list[1] = "";
  list[2] = ("D:\\" + longest + ".tvx").c_str();
  list[3] = ("D:\\" + longest + "y.tvx").c_str();
  list[4] = "D:\\备课\\";
  list[5] = "讲义";
  struct Case {
    int index;
    const char* title;  // null: no title
  } cases[] = {{0, "第一课"}, {1, nullptr}, {2, longest.c_str()}, {3, nullptr},
               {4, nullptr},  {5, "讲义"},  {6, nullptr},         {-1, nullptr}};
  Pane pane;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A known text beforehand shows that a failed call leaves the caller's string as it was.
    CString strName = "unchanged";
    EXPECT_EQ(pane.GetMRUFileName(&list, c.index, strName), c.title != nullptr);
    EXPECT_STREQ(strName, c.title != nullptr ? c.title : "unchanged");
  }
  CString strName;
  EXPECT_FALSE(pane.GetMRUFileName(nullptr, 0, strName));
}

TEST_F(TasksPaneTest, ContentThatFitsShowsNoScrollBarNorButtons) {
  for (BOOL bButtons : {FALSE, TRUE}) {
    SCOPED_TRACE(bButtons);
    MakePane(300, bButtons);
    GroupWithTasks("Files", 3);
    pane.RecalcLayout(TRUE);
    EXPECT_EQ(pane.GetScrollPos(), 0);
    EXPECT_EQ(pane.GetScrollMax(), 0);
    EXPECT_FALSE(pane.GetScrollBar().IsWindowVisible());
    EXPECT_TRUE(pane.GetScrollUpRect().IsRectEmpty());
    EXPECT_TRUE(pane.GetScrollDownRect().IsRectEmpty());
    // The scroll bar shows when the content outgrows the pane, without scroll buttons only.
    GroupWithTasks("More", 30);
    pane.RecalcLayout(TRUE);
    EXPECT_GT(pane.GetScrollMax(), 0);
    EXPECT_EQ(pane.GetScrollBar().IsWindowVisible(), !bButtons);
    EXPECT_EQ(pane.GetScrollDownRect().IsRectEmpty(), !bButtons);
    // The groups go with the window, so the second round starts with an empty pane and can create
    // its window again.
    pane.DestroyWindow();
  }
}

TEST_F(TasksPaneTest, AHeldUpButtonScrollsOneRowEvery80MsToTheTop) {
  MakePane(200, TRUE);
  GroupWithTasks("Files", 30);
  pane.RecalcLayout(TRUE);
  ASSERT_GT(pane.GetScrollMax(), 3);
  EXPECT_TRUE(pane.GetScrollUpRect().IsRectEmpty());
  ASSERT_FALSE(pane.GetScrollDownRect().IsRectEmpty());
  // Taken at position 0, where there is no up button, as the value to compare with once the button
  // takes its strip from the top.
  const int nAreaTop = pane.GetTasksArea().top;

  // One line down: now the up button is there, above a smaller task area.
  pane.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(pane.GetScrollPos(), 1);
  ASSERT_FALSE(pane.GetScrollUpRect().IsRectEmpty());
  EXPECT_GT(pane.GetTasksArea().top, nAreaTop);
  pane.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  pane.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(pane.GetScrollPos(), 3);

  // Resting on the button is enough to scroll, without a press. The first row comes after a full
  // 80 ms: nothing yet at 70, then position 2 at 80, 1 at 160 and 0 at 240.
  Move(pane.GetScrollUpRect().CenterPoint());
  EXPECT_EQ(pane.GetScrollPos(), 3);
  HeadlessAdvanceAndRun(70);
  EXPECT_EQ(pane.GetScrollPos(), 3);
  HeadlessAdvanceAndRun(10);
  EXPECT_EQ(pane.GetScrollPos(), 2);
  HeadlessAdvanceAndRun(80);
  EXPECT_EQ(pane.GetScrollPos(), 1);
  HeadlessAdvanceAndRun(80);
  EXPECT_EQ(pane.GetScrollPos(), 0);
  EXPECT_TRUE(pane.GetScrollUpRect().IsRectEmpty());
  // At the top the up button is gone, so five more periods under a resting pointer must not move
  // the position below 0.
  HeadlessAdvanceAndRun(400);
  EXPECT_EQ(pane.GetScrollPos(), 0);

  // Holding the down button scrolls the other way, and leaving it stops.
  Move(pane.GetScrollDownRect().CenterPoint());
  // Two periods of 80 ms give two rows, from 0 to 2.
  HeadlessAdvanceAndRun(160);
  EXPECT_EQ(pane.GetScrollPos(), 2);
  Move(CPoint(5, pane.GetTasksArea().CenterPoint().y));
  HeadlessAdvanceAndRun(400);
  EXPECT_EQ(pane.GetScrollPos(), 2);
}

TEST_F(TasksPaneTest, TheWheelAndTheScrollBarMoveByRowsWithinTheRange) {
  MakePane(200, FALSE);
  GroupWithTasks("Files", 30);
  pane.RecalcLayout(TRUE);
  // The last position that still fills the page. With a maximum of 24 and a page of 17 it is 24 -
  // 17 + 1 = 8.
  const int nLast = pane.GetScrollMax() - pane.GetScrollPage() + 1;
  ASSERT_GT(nLast, 3);
  // The high word holds the signed wheel distance. One notch is 120, so -240 is two notches
  // towards the end and moves two rows.
  pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
  EXPECT_EQ(pane.GetScrollPos(), 2);
  // Less than a notch is still a line.
  pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
  EXPECT_EQ(pane.GetScrollPos(), 1);
  pane.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(pane.GetScrollPos(), nLast);
  pane.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(pane.GetScrollPos(), std::max(0, nLast - pane.GetScrollPage()));
  // A thumb position far past the end is held at the last position.
  pane.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000), 0);
  EXPECT_EQ(pane.GetScrollPos(), nLast);
  pane.SendMessage(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(pane.GetScrollPos(), 0);
  // The scroll bar control has a position of its own, which has to follow the pane's.
  EXPECT_EQ(pane.GetScrollBar().GetScrollPos(), 0);
}

TEST_F(TasksPaneTest, ClicksPostTheTaskCommandAndOnlyNamedCaptionsFold) {
  MakePane(300, TRUE);
  // Without animation a fold is complete when Click returns, so the visible tasks can be counted
  // straight away.
  pane.EnableAnimation(FALSE);
  const int gNamed = GroupWithTasks("Files", 2, 200);
  const int gUnnamed = GroupWithTasks("", 2, 300);
  pane.AddLabel(gUnnamed, "Just a label");
  pane.RecalcLayout(TRUE);

  // A task: the command reaches the owner, posted.
  const CRect rectTask = pane.GetTask(gUnnamed, 1)->m_rect;
  Click(rectTask.CenterPoint());
  ASSERT_FALSE(frame->calls.empty());
  EXPECT_EQ(frame->calls.back(), "command 301");
  // A label has no command: nothing.
  frame->calls.clear();
  Click(pane.GetTask(gUnnamed, 2)->m_rect.CenterPoint());
  EXPECT_TRUE(frame->calls.empty());

  // The unnamed group has no caption to click: just above its first task nothing folds.
  CKitTaskGroup* pUnnamed = pane.GetGroup(gUnnamed);
  EXPECT_TRUE(pUnnamed->m_rect.IsRectEmpty());
  // This point lies inside the group's area but above its first task, in the spacing the layout
  // leaves there.
  Click(CPoint(pUnnamed->m_rectGroup.CenterPoint().x, pUnnamed->m_rectGroup.top + 1));
  EXPECT_FALSE(pUnnamed->m_bIsCollapsed);
  // The two tasks and the label.
  EXPECT_EQ(VisibleTasks(gUnnamed), 3);

  // The named caption folds and unfolds its group.
  CKitTaskGroup* pNamed = pane.GetGroup(gNamed);
  Click(pNamed->m_rect.CenterPoint());
  EXPECT_TRUE(pNamed->m_bIsCollapsed);
  EXPECT_EQ(VisibleTasks(gNamed), 0);
  HeadlessAdvanceAndRun(1000);  // not a double click
  Click(pNamed->m_rect.CenterPoint());
  EXPECT_FALSE(pNamed->m_bIsCollapsed);
  EXPECT_EQ(VisibleTasks(gNamed), 2);
  // The list was cleared before the click on the label, so this also shows that clicks on a
  // caption send no command.
  EXPECT_TRUE(frame->calls.empty());

  // A pane whose captions do not fold.
  pane.EnableGroupCollapse(FALSE);
  HeadlessAdvanceAndRun(1000);
  Click(pNamed->m_rect.CenterPoint());
  EXPECT_FALSE(pNamed->m_bIsCollapsed);
}

TEST_F(TasksPaneTest, TheHotTaskGivesItsPromptAndLeavingGivesTheIdleOne) {
  MakePane(300, TRUE);
  const int g = GroupWithTasks("Files", 2, 200);
  pane.RecalcLayout(TRUE);
  Move(pane.GetTask(g, 0)->m_rect.CenterPoint());
  EXPECT_EQ(pane.GetHotTask(), pane.GetTask(g, 0));
  ASSERT_FALSE(frame->prompts.empty());
  EXPECT_EQ(frame->prompts.back(), 200u);
  // A place near the left edge and the bottom of the task area, clear of the tasks and the
  // caption.
  Move(CPoint(2, pane.GetTasksArea().bottom - 2));
  EXPECT_EQ(pane.GetHotTask(), nullptr);
  EXPECT_EQ(frame->prompts.back(), (WPARAM)AFX_IDS_IDLEMESSAGE);
  // A disabled task is no link: the idle prompt, and it does not become hot.
  pane.GetTask(g, 1)->m_bEnabled = FALSE;
  // Emptied so that the prompt found next must come from the move onto the disabled task and not
  // from an earlier one.
  frame->prompts.clear();
  Move(pane.GetTask(g, 1)->m_rect.CenterPoint());
  ASSERT_FALSE(frame->prompts.empty());
  EXPECT_EQ(frame->prompts.back(), (WPARAM)AFX_IDS_IDLEMESSAGE);
  EXPECT_EQ(pane.GetHotTask(), nullptr);
  Move(pane.GetTask(g, 0)->m_rect.CenterPoint());
  EXPECT_EQ(frame->prompts.back(), 200u);
}

TEST_F(TasksPaneTest, AFoldedGroupHidesItsWindowAndUnfoldsStepByStepLargerGroupsFaster) {
  MakePane(600, TRUE);
  const int gSmall = GroupWithTasks("Small", 4);
  // The size given here does not matter: the layout places the edit across the group's width with
  // the height passed to AddWindow.
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), &pane, 1001));
  pane.AddWindow(gSmall, edit.GetSafeHwnd(), 20);
  const int gLarge = GroupWithTasks("Large", 20);
  pane.RecalcLayout(TRUE);
  EXPECT_TRUE(edit.IsWindowVisible());
  const int nRow = pane.GetRowHeight();
  ASSERT_GT(nRow, 0);

  // Folding from code takes effect at once, without the steps that a click on the caption starts,
  // so the edit is already hidden when it is checked below.
  pane.CollapseGroup(gSmall, TRUE);
  pane.CollapseGroup(gLarge, TRUE);
  EXPECT_FALSE(edit.IsWindowVisible());

  // Unfolding: one row in the first 30 ms for the small group, more for the large one.
  struct Run {
    int nGroup;
    std::vector<int> offsets;
    std::vector<int> visible;
  } runs[] = {{gSmall, {}, {}}, {gLarge, {}, {}}};
  for (Run& run : runs) {
    // The caption's rectangle is read afresh in each run, because unfolding the small group pushes
    // the large one down.
    Click(pane.GetGroup(run.nGroup)->m_rect.CenterPoint());
    ASSERT_EQ(pane.GetAnimatedGroup(), pane.GetGroup(run.nGroup));
    // The clock is virtual and stands still during the click, so the animation has started but not
    // yet moved.
    EXPECT_EQ(pane.GetAnimationOffset(), 0);
    // The limit of 40 ticks makes an animation that does not end fail the check after the loop
    // instead of hanging the test.
    for (int i = 0; i < 40 && pane.GetAnimatedGroup() != nullptr; ++i) {
      HeadlessAdvanceAndRun(30);
      run.offsets.push_back(pane.GetAnimationOffset());
      run.visible.push_back(VisibleTasks(run.nGroup));
    }
    EXPECT_EQ(pane.GetAnimatedGroup(), nullptr);
    ASSERT_GE(run.visible.size(), 3u);
    // The tasks come into sight a few at a time.
    EXPECT_LT(run.visible.front(), pane.GetGroup(run.nGroup)->GetTaskCount());
    EXPECT_EQ(VisibleTasks(run.nGroup), pane.GetGroup(run.nGroup)->GetTaskCount());
  }
  // The small group has five items and opens by one row in the first 30 ms. The step grows with
  // the number of rows, so the group of twenty opens by at least two.
  EXPECT_EQ(runs[0].offsets.front(), nRow);
  EXPECT_GE(runs[1].offsets.front(), 2 * nRow);
  // The large group has four times as many items, yet needs less than twice as many ticks.
  EXPECT_LT(runs[1].offsets.size(), runs[0].offsets.size() * 2);
  EXPECT_TRUE(edit.IsWindowVisible());
}

TEST_F(TasksPaneTest, TheHandShowsOverEnabledTasksAndCaptionsOnly) {
  MakePane(300, TRUE);
  const int g = GroupWithTasks("Files", 2, 200);
  pane.AddLabel(g, "A label");
  pane.GetTask(g, 1)->m_bEnabled = FALSE;
  pane.RecalcLayout(TRUE);
  // The cursor is compared by handle, so the pane has to show this very shared hand.
  const HCURSOR hHand = g_KitGlobalData.GetHandCursor();
  struct Case {
    CPoint pt;
    bool hand;
  } cases[] = {
      {pane.GetTask(g, 0)->m_rect.CenterPoint(), true},
      {pane.GetGroup(g)->m_rect.CenterPoint(), true},
      {pane.GetTask(g, 1)->m_rect.CenterPoint(), false},  // disabled
      {pane.GetTask(g, 2)->m_rect.CenterPoint(), false},  // a label
      {CPoint(2, pane.GetTasksArea().bottom - 2), false},
  };
  for (const Case& c : cases) {
    // From an empty place, which lets go of a caption's capture.
    Move(CPoint(2, pane.GetTasksArea().bottom - 2));
    Move(c.pt);
    EXPECT_EQ(HeadlessShownCursor() == hHand, c.hand) << c.pt.x << "," << c.pt.y;
  }
  // Nothing focused yet: the client object has no answer here.
  EXPECT_EQ(pane.SendMessage(WM_GETOBJECT, 0, (LPARAM)-4), 0);
}

TEST_F(TasksPaneTest, InARemoteSessionFoldingIsImmediate) {
  g_KitGlobalData.isRemoteSession = TRUE;
  MakePane(300, TRUE);
  // Asking for animation does not help in a remote session: IsAnimationEnabled still answers
  // FALSE, and the click folds the group without an animated group being set.
  pane.EnableAnimation(TRUE);
  const int g = GroupWithTasks("Files", 4);
  pane.RecalcLayout(TRUE);
  EXPECT_FALSE(pane.IsAnimationEnabled());
  Click(pane.GetGroup(g)->m_rect.CenterPoint());
  EXPECT_TRUE(pane.GetGroup(g)->m_bIsCollapsed);
  EXPECT_EQ(pane.GetAnimatedGroup(), nullptr);
  EXPECT_EQ(VisibleTasks(g), 0);
}

TEST_F(TasksPaneTest, ADoubleClickInThePaneIsKeptButOneOnTheEditReachesIt) {
  MakePane(300, TRUE);
  const int g = GroupWithTasks("Search", 1);
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), &pane, 1001));
  pane.AddWindow(g, edit.GetSafeHwnd(), 20);
  pane.RecalcLayout(TRUE);
  ASSERT_TRUE(edit.IsWindowVisible());

  // An empty place in the pane. The message is kept on its way through the pre-translate walk, so
  // the pane's window procedure does not see it and the pane does not float.
  DoubleClickAt(pane.GetSafeHwnd(), Screen(CPoint(3, pane.GetTasksArea().bottom - 3)));
  EXPECT_EQ(pane.doubleClicks, 0);
  EXPECT_FALSE(pane.IsFloating());

  CRect rectEdit;
  edit.GetWindowRect(&rectEdit);
  // The walk passes through the pane here as well, as the edit's parent, but the pane must let a
  // message meant for its child go on to be dispatched.
  DoubleClickAt(edit.GetSafeHwnd(), rectEdit.CenterPoint());
  EXPECT_EQ(edit.doubleClicks, 1);
}

TEST_F(TasksPaneTest, GroupsGoWithTheWindowAndEmbeddedWindowsStay) {
  MakePane(300, TRUE);
  const int g = GroupWithTasks("Search", 1);
  // The edit is a child of the frame here. As a child of the pane it would be destroyed together
  // with the pane's window, whatever the pane did with its groups.
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), frame, 1001));
  pane.AddWindow(g, edit.GetSafeHwnd(), 20);
  EXPECT_EQ(pane.GetGroupCount(), 1);
  EXPECT_EQ(pane.GetDockMode(), 1);
  // Index 1 is the embedded window, since the group's one text task has index 0. Removing the
  // entry must leave the window itself alive.
  pane.RemoveTask(g, 1);
  EXPECT_TRUE(::IsWindow(edit.GetSafeHwnd()));
  pane.DestroyWindow();
  EXPECT_EQ(pane.GetGroupCount(), 0);
  EXPECT_TRUE(::IsWindow(edit.GetSafeHwnd()));
}

TEST_F(TasksPaneTest, ThreeGroupsOneFoldedOneWithAnEditInTheBaseLook) {
  MakePane(340, TRUE);
  // The picture must show the groups at rest, not a moment of the fold.
  pane.EnableAnimation(FALSE);
  const int gFiles = pane.AddGroup("File Tasks", FALSE, TRUE);
  pane.AddTask(gFiles, "Make a new folder", -1, 100);
  pane.AddTask(gFiles, "Publish this folder to the Web", -1, 101);
  pane.AddSeparator(gFiles);
  pane.AddTask(gFiles, "Share this folder", -1, 102);
  const int gPlaces = GroupWithTasks("Other Places", 3, 110);
  const int gSearch = pane.AddGroup("Search");
  pane.AddLabel(gSearch, "Look for:", -1, TRUE);
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), &pane, 1001));
  edit.SetWindowText("lesson plans");
  pane.AddWindow(gSearch, edit.GetSafeHwnd(), 22);
  pane.AddTask(gSearch, "Search now", -1, 120);
  pane.CollapseGroup(gPlaces, TRUE);
  pane.RecalcLayout(TRUE);
  // The pointer over the first task: it shows underlined.
  Move(pane.GetTask(gFiles, 0)->m_rect.CenterPoint());
  // Paints everything now, the window's border and the embedded edit included, so that the saved
  // picture does not depend on which paint messages are still waiting.
  pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  const std::string folder = std::string(TAVERIX_TEST_OUTPUT) + "/uilib";
  // Creates missing parent folders too, and an existing folder is no error.
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/tasks_pane_base.png";
  // The picture is written to the output folder before it is compared, so after a mismatch it is
  // there to look at. Without the file there is nothing to compare, hence the assertion.
  ASSERT_TRUE(HeadlessSaveWindowPng(pane.GetSafeHwnd(), path.c_str())) << path;
  EXPECT_TRUE(testsupport::MatchesPictureFile("uilib/tasks_pane_base.png", path));
}

}  // namespace kittaskspane_test
