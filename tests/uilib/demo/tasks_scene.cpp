// The demo's "tasks" scene: a library MDI frame "TAVERIX 任务窗格演示" with a tasks pane docked at
// its left, a toolbox docked at its right and a toolbox on a tasks pane beside it.
//
// The tasks pane "任务窗格" has three pages. "常规任务": the special group "文档" with tasks, a
// separator and a label; "查找" holding an embedded edit box and a task; "其他位置", collapsed.
// "课件" and "帮助" hold a few tasks each. It navigates by its toolbar (Back and Forward with
// their drop-downs of pages, Home and the pages menu) while docked, and by its floating frame's
// caption buttons while floating. The toolbox "工具箱" shows the pages "常用" (a list) and "图形"
// (icons); the tasks-pane toolbox "绘图工具" holds "画笔" (a list) and "符号" (icons).
//
// The steps (see TasksDemo::Steps) run the same headless and on the desktop: each step names
// what a hand does (a click, a double click or a wheel turn at a screen point), and is done when
// the program sees its effect (the active page, the history's place, the commands the frame
// received, a group's collapsed state, the scroll position, the toolbox's page and choice, the
// pane floating or docked). Headless the program does the steps itself through the headless
// mouse; on the desktop it prints "do N: KIND X,Y" once step N is due and "step N: ..." once it
// is done, and scripts/uilib-demo does what the line says with xdotool (a picture asked for is
// answered by F12). After the steps the pane's "Settings" are saved into the demo's store; the
// next run on the same store finds the page it was left on. Pictures: the start and the
// floating pane (base look), then the XP, 2003 and VS2005 looks (headless uilib-demo-tasks*.png;
// on the desktop the script grabs them).
#include <stdlib.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "platform/app/winapp.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "scene_table.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/outlook/kittaskpaneminiframewnd.h"
#include "uilib/outlook/kittaskspane.h"
#include "uilib/outlook/kittoolbox.h"
#include "uilib/outlook/kittoolboxbutton.h"
#include "uilib/outlook/kittoolboxex.h"
#include "uilib/outlook/kittoolboxpage.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace {

constexpr const char* kTasksSection = "UilibDemoTasks";
constexpr UINT kTasksPaneId = 0xE9B0;
constexpr UINT kToolBoxId = 0xE9B1;
constexpr UINT kToolBoxExId = 0xE9B2;
constexpr UINT kEditId = 0xE9B3;
constexpr UINT kFirstTaskCommand = 0xE9C0;
// A step is due this long after the one before was done: longer than a double click's time, so
// that two clicks of a hand at one place stay two clicks.
constexpr DWORD kStepPauseMs = 600;

int g_tasksFailures = 0;
void CheckTasks(bool ok, const std::string& what) {
  if (!ok) {
    ++g_tasksFailures;
    printf("FAILED: %s\n", what.c_str());
    fflush(stdout);
  }
}

std::string PointText(CPoint pt) { return std::to_string(pt.x) + "," + std::to_string(pt.y); }

// The frame records the commands that reach it.
class CTasksDemoFrame : public CKitMDIFrameWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT nID = LOWORD(wParam);
    // The panes' own navigation commands are theirs, the edit box's notifications are not
    // commands; the frame records the rest.
    if ((nID >= ID_KIT_TASKS_PANE_BACK && nID <= ID_KIT_TASKS_PANE_OTHER) || HIWORD(wParam) != 0)
      return CKitMDIFrameWnd::OnCommand(wParam, lParam);
    commands.push_back(nID);
    printf("frame: command %u\n", nID);
    fflush(stdout);
    return TRUE;
  }
};

class CDemoTasksPane : public CKitTasksPane {
 public:
  void PostNcDestroy() override {}
};
class CDemoToolBox : public CKitToolBox {
 public:
  void PostNcDestroy() override {}
};
class CDemoToolBoxEx : public CKitToolBoxEx {
 public:
  void PostNcDestroy() override {}
};

// What a hand does for a step: nothing (the program does it itself), a click, a double click or
// a wheel turn down at a screen point, or a picture of the screen under a name.
struct Action {
  std::string kind = "none";
  CPoint pt;
  std::string name;
};

struct Step {
  std::string name;
  std::function<Action()> action;  // asked when the step is due
  std::function<bool()> done;      // the step's effect is seen
  std::function<std::string()> report;
  bool opensMenu = false;  // done once a menu is open; the next step picks from it
};

// The scene: the frame and its panes, kept by the scene; the frame's window deletes the frame.
class TasksDemo {
 public:
  CTasksDemoFrame* frame = nullptr;
  CDemoTasksPane pane;
  CEdit edit;
  CDemoToolBox toolBox;
  CKitToolBoxPage boxList, boxIcons;
  CDemoToolBoxEx toolBoxEx;
  CKitToolBoxPage exList, exIcons;
  int restoredPage = -1;  // the page the store gave back, -1 when it gave none
  bool shotTaken = false;
  std::string look = "base";

  bool Open() {
    frame = new CTasksDemoFrame;
    if (!CreateDemoFrame(frame, "TAVERIX 任务窗格演示", CRect(20, 20, 980, 480))) return false;
    frame->MoveWindow(20, 20, 960, 460, FALSE);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    if (!MakeTasksPane() || !MakeToolBox() || !MakeToolBoxEx()) return false;
    // As a program starts: the workspace reads its state (the data version the panes' records
    // are read by), then the store gives the pane back the page the last run ended on.
    if (CKitWorkspace* pWorkspace = TheWorkspace()) pWorkspace->LoadState(nullptr, nullptr);
    pane.LoadState();
    restoredPage = pane.GetActivePage() != 0 ? pane.GetActivePage() : -1;
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    frame->UpdateWindow();
    return true;
  }

  bool MakeTasksPane() {
    pane.EnableNavigationToolbar(TRUE);
    pane.EnableHistoryMenuButtons(TRUE);
    if (!pane.Create("任务窗格", frame, CSize(230, 400), TRUE, kTasksPaneId, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
      return false;
    pane.EnableDocking(CBRS_ALIGN_ANY);
    pane.SetIconsList(110, 16);
    pane.GetPage(0)->m_strName = "常规任务";
    pane.AddPage("课件");
    pane.AddPage("帮助");
    UINT nCmd = kFirstTaskCommand;
    // Page 1: a special group, a group holding an edit box, a collapsed group.
    const int gDocs = pane.AddGroup(0, "文档", FALSE, TRUE);
    for (const char* name : {"新建教案", "打开试卷", "保存备课", "打印讲义", "导出为PDF", "发送给同事", "上传到班级空间", "归档"}) {
      pane.AddTask(gDocs, name, (int)(nCmd - kFirstTaskCommand), nCmd);
      ++nCmd;
    }
    pane.AddSeparator(gDocs);
    pane.AddLabel(gDocs, "最近：初二物理");
    const int gFind = pane.AddGroup(0, "查找");
    if (!edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 100, 22), &pane, kEditId)) return false;
    edit.SetFont(CFont::FromHandle((HFONT)KitGlobalData().fontRegular.GetSafeHandle()));
    edit.SetWindowText("浮力");
    pane.AddWindow(gFind, edit.GetSafeHwnd(), 22);
    for (const char* name : {"高级查找", "按日期查找", "查找图片"}) {
      pane.AddTask(gFind, name, 5, nCmd);
      ++nCmd;
    }
    const int gPlaces = pane.AddGroup(0, "其他位置");
    for (const char* name : {"我的文档", "共享文件夹", "网上邻居"}) pane.AddTask(gPlaces, name, 6, nCmd++);
    pane.CollapseGroup(gPlaces, TRUE);
    // Pages 2 and 3.
    const int gSlides = pane.AddGroup(1, "课件");
    for (const char* name : {"新建幻灯片", "插入图表", "放映"}) pane.AddTask(gSlides, name, 1, nCmd++);
    const int gHelp = pane.AddGroup(2, "帮助");
    for (const char* name : {"目录", "关于"}) pane.AddTask(gHelp, name, 7, nCmd++);
    pane.AddLabel(gHelp, "版本 1.0");
    CRect rect(0, 0, 230, 400);
    frame->ClientToScreen(&rect);
    return pane.DockToFrameWindow(CBRS_ALIGN_LEFT, &rect) != FALSE;
  }

  bool MakeToolBox() {
    if (!toolBox.CreateEx(0, "工具箱", frame, CRect(0, 0, 180, 400), TRUE, kToolBoxId, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                          0x20, 0))
      return false;
    toolBox.EnableDocking(CBRS_ALIGN_ANY);
    if (!boxList.LoadImages(110, CSize(16, 15)) || !boxIcons.LoadImages(118, CSize(16, 15))) return false;
    int i = 0;
    for (const char* label : {"选择", "文字", "直线", "矩形", "椭圆", "箭头"}) {
      boxList.AddTool(label, i, 300 + (UINT)i);
      ++i;
    }
    boxIcons.SetMode(CKitToolBoxLayout::kIcons);
    for (i = 0; i < 16; ++i) boxIcons.AddTool(("图形 " + std::to_string(i + 1)).c_str(), i, 320 + (UINT)i);
    if (toolBox.AddToolsPage(&boxList, "常用") != 0 || toolBox.AddToolsPage(&boxIcons, "图形") != 1) return false;
    toolBox.GetTabWnd()->SetActiveTab(0);
    CRect rect(0, 0, 180, 400);
    frame->ClientToScreen(&rect);
    return toolBox.DockToFrameWindow(CBRS_ALIGN_RIGHT, &rect) != FALSE;
  }

  bool MakeToolBoxEx() {
    if (!toolBoxEx.CreateEx(0, "绘图工具", frame, CRect(0, 0, 180, 400), TRUE, kToolBoxExId,
                            WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, 0))
      return false;
    toolBoxEx.EnableDocking(CBRS_ALIGN_ANY);
    if (!exList.LoadImages(110, CSize(16, 15)) || !exIcons.LoadImages(118, CSize(16, 15))) return false;
    int i = 0;
    for (const char* label : {"铅笔", "毛笔", "橡皮", "喷枪"}) {
      exList.AddTool(label, i, 400 + (UINT)i);
      ++i;
    }
    exIcons.SetMode(CKitToolBoxLayout::kIcons);
    for (i = 0; i < 10; ++i) exIcons.AddTool(("符号 " + std::to_string(i + 1)).c_str(), i, 420 + (UINT)i);
    if (toolBoxEx.AddToolsPage(&exList, "画笔") != 0 || toolBoxEx.AddToolsPage(&exIcons, "符号") != 1) return false;
    CRect rect(0, 0, 180, 400);
    frame->ClientToScreen(&rect);
    return toolBoxEx.DockToFrameWindow(CBRS_ALIGN_RIGHT, &rect) != FALSE;
  }

  // Saves the pane's settings (its page among them) and closes the frame.
  void Close() {
    if (frame == nullptr) return;
    const BOOL bSaved = pane.SaveState();
    if (CKitWorkspace* pWorkspace = TheWorkspace()) pWorkspace->SaveState(nullptr, nullptr);
    printf("settings saved: page %d\n", pane.GetActivePage());
    CheckTasks(bSaved != FALSE, "the tasks pane's settings are saved");
    for (CKitToolBoxPage* p : {&boxList, &boxIcons, &exList, &exIcons})
      if (p->GetSafeHwnd() != nullptr) p->DestroyWindow();
    frame->DestroyWindow();
    frame = nullptr;
  }

  // ---- Where a hand finds things ----
  static CPoint Centre(CWnd* pWnd, CRect rectClient) {
    pWnd->ClientToScreen(&rectClient);
    return rectClient.CenterPoint();
  }
  CPoint TaskPoint(int nGroup, int nTask) {
    CKitTaskItem* pTask = pane.GetTask(nGroup, nTask);
    return pTask != nullptr ? Centre(&pane, pTask->m_rect) : CPoint();
  }
  CPoint GroupCaptionPoint(int nGroup) {
    CKitTaskGroup* pGroup = pane.GetGroup(nGroup);
    return pGroup != nullptr ? Centre(&pane, pGroup->m_rect) : CPoint();
  }
  CKitToolbarButton* NavButton(UINT nID) {
    CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
    for (int i = 0; i < bar.GetCount(); ++i)
      if (bar.GetButton(i)->m_nID == nID) return bar.GetButton(i);
    return nullptr;
  }
  CPoint NavPoint(UINT nID, bool bArrow = false) {
    CKitToolbarButton* pButton = NavButton(nID);
    if (pButton == nullptr) return CPoint();
    CRect rect = pButton->Rect();
    if (bArrow) rect.left = rect.right - 6;
    return Centre(&pane.GetNavigationToolbar(), rect);
  }
  // An item of the popup menu on show, by its place.
  static CPoint MenuItemPoint(int nItem) {
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
    if (pMenu == nullptr || pMenu->GetSafeHwnd() == nullptr) return CPoint();
    CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
    CKitToolbarButton* pButton = pBar != nullptr ? pBar->GetButton(nItem) : nullptr;
    return pButton != nullptr ? Centre(pBar, pButton->Rect()) : CPoint();
  }
  static bool MenuOpen() {
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
    return pMenu != nullptr && pMenu->GetSafeHwnd() != nullptr && pMenu->IsWindowVisible();
  }
  CKitTaskPaneMiniFrameWnd* Floating() {
    return pane.GetSafeHwnd() != nullptr ? dynamic_cast<CKitTaskPaneMiniFrameWnd*>(pane.GetParentMiniFrame(TRUE))
                                         : nullptr;
  }
  CPoint CaptionButtonPoint(UINT nHit) {
    CKitTaskPaneMiniFrameWnd* pFloat = Floating();
    CKitCaptionButton* pButton = pFloat != nullptr ? pFloat->FindCaptionButton(nHit) : nullptr;
    if (pButton == nullptr) return CPoint();
    CRect rect = pButton->GetRect();
    CRect rectWindow;
    pFloat->GetWindowRect(&rectWindow);
    rect.OffsetRect(rectWindow.TopLeft());
    return rect.CenterPoint();
  }
  bool NavShownInCaption() {
    CKitTaskPaneMiniFrameWnd* pFloat = Floating();
    if (pFloat == nullptr) return false;
    for (UINT nHit : {KIT_HT_SCROLL_LEFT, KIT_HT_SCROLL_RIGHT, KIT_HT_MENU}) {
      CKitCaptionButton* pButton = pFloat->FindCaptionButton(nHit);
      if (pButton == nullptr || pButton->m_bHidden) return false;
    }
    return true;
  }
  // The middle of the docked pane's caption, or of its floating frame's.
  CPoint PaneCaptionPoint() {
    if (CKitTaskPaneMiniFrameWnd* pFloat = Floating()) {
      CRect rectCaption, rectWindow;
      pFloat->GetCaptionRect(rectCaption);
      pFloat->GetWindowRect(&rectWindow);
      rectCaption.OffsetRect(rectWindow.TopLeft());
      return rectCaption.CenterPoint();
    }
    CRect rectClient;
    pane.GetClientRect(&rectClient);
    pane.ClientToScreen(&rectClient);
    return CPoint(rectClient.left + 40, rectClient.top - pane.GetCaptionHeight() / 2 - 1);
  }
  CPoint ToolPoint(CKitToolBoxPage& page, int nTool) {
    CKitToolBoxButton* pTool = page.GetTool(nTool);
    return pTool != nullptr ? Centre(&page, pTool->m_rect) : CPoint();
  }
  CPoint ToolBoxTabPoint(int nTab) {
    CKitBaseTabWnd* pTabs = toolBox.GetTabWnd();
    const CKitTabInfo* pInfo = pTabs != nullptr ? pTabs->GetTabInfo(nTab) : nullptr;
    if (pInfo == nullptr) return CPoint();
    CRect rect = pInfo->m_rect;
    pTabs->ClientToScreen(&rect);
    return CPoint(rect.left + 20, rect.CenterPoint().y);
  }
  bool Received(UINT nID, size_t nBefore) {
    for (size_t i = nBefore; i < frame->commands.size(); ++i)
      if (frame->commands[i] == nID) return true;
    return false;
  }

  // Floating, the pane navigates by its frame's caption buttons; docked, by its toolbar.
  void Poll() {
    if (pane.GetSafeHwnd() == nullptr) return;
    const BOOL bFloating = Floating() != nullptr;
    if (pane.IsNavigationToolbarEnabled() == bFloating) {
      pane.EnableNavigationToolbar(!bFloating);
      pane.RecalcLayout(TRUE);
      if (CKitTaskPaneMiniFrameWnd* pFloat = Floating())
        pFloat->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
  }

  void SetLook(const std::string& name) {
    look = name;
    CRuntimeClass* pClass = name == "xp"       ? RUNTIME_CLASS(CKitVisualManagerXP)
                            : name == "2003"   ? RUNTIME_CLASS(CKitVisualManager2003)
                            : name == "vs2005" ? RUNTIME_CLASS(CKitVisualManagerVS2005)
                                               : nullptr;
    CKitVisualManager::SetDefaultManager(pClass);
    for (CWnd* pWnd : {(CWnd*)&pane, (CWnd*)&toolBoxEx}) pWnd->SendMessage(WM_SETTINGCHANGE);
    frame->RecalcLayout();
    pane.RecalcLayout(TRUE);
    toolBoxEx.AdjustLayout();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
  }

  std::vector<Step> Steps();
};

std::string PageText(TasksDemo& d) {
  return "page " + std::to_string(d.pane.GetActivePage()) + ", history " +
         std::to_string(d.pane.GetHistory().GetPosition()) + " of " + std::to_string(d.pane.GetHistory().GetCount());
}

std::vector<Step> TasksDemo::Steps() {
  std::vector<Step> steps;
  TasksDemo& d = *this;
  auto click = [](CPoint pt) { return Action{"click", pt, ""}; };
  // A page switch: the action, then the page expected.
  auto pageStep = [&d, &steps](const std::string& name, std::function<Action()> action, std::function<int()> expected) {
    auto pExpected = std::make_shared<int>(-1);
    steps.push_back({name,
                     [action, expected, pExpected] {
                       *pExpected = expected();
                       return action();
                     },
                     [&d, pExpected] { return d.pane.GetActivePage() == *pExpected; },
                     [&d, name] { return name + ": " + PageText(d); }});
  };
  auto menuStep = [&steps](const std::string& name, std::function<CPoint()> point) {
    steps.push_back({name, [point] { return Action{"click", point(), ""}; }, [] { return TasksDemo::MenuOpen(); },
                     [name] { return name + ": menu open"; }, true});
  };
  auto shotStep = [&d, &steps](const std::string& name) {
    steps.push_back({"picture " + name,
                     [&d, name] {
                       d.shotTaken = false;
                       return Action{"shot", CPoint(), name};
                     },
                     [&d] { return d.shotTaken; }, [name] { return "picture " + name + " taken"; }});
  };

  // Home first: the restored page gives way to the first one.
  pageStep("home", [&d, click] { return d.pane.GetActivePage() == 0 ? Action{} : click(d.NavPoint(ID_KIT_TASKS_PANE_HOME)); },
           [] { return 0; });
  shotStep("start");
  // A task clicked: its command reaches the frame.
  auto pBefore = std::make_shared<size_t>(0);
  steps.push_back({"task",
                   [&d, click, pBefore] {
                     *pBefore = d.frame->commands.size();
                     return click(d.TaskPoint(0, 1));
                   },
                   [&d, pBefore] { return d.Received(kFirstTaskCommand + 1, *pBefore); },
                   [] { return "task: command " + std::to_string(kFirstTaskCommand + 1); }});
  // The group of the edit box collapsed and expanded again by its caption.
  for (bool bCollapse : {true, false}) {
    const std::string name = bCollapse ? "collapse" : "expand";
    steps.push_back({name, [&d, click] { return click(d.GroupCaptionPoint(1)); },
                     [&d, bCollapse] {
                       CKitTaskGroup* pGroup = d.pane.GetGroup(1);
                       return pGroup != nullptr && (pGroup->m_bIsCollapsed != FALSE) == bCollapse &&
                              d.pane.GetAnimatedGroup() == nullptr && (d.edit.IsWindowVisible() != FALSE) != bCollapse;
                     },
                     [&d, name] {
                       return name + ": group 1 " + (d.pane.GetGroup(1)->m_bIsCollapsed ? "collapsed" : "expanded") +
                              ", edit box " + (d.edit.IsWindowVisible() ? "shown" : "hidden");
                     }});
  }
  // A click in the search box gives it the keys, and the wheel turned there scrolls its pane.
  steps.push_back({"search box", [&d, click] { return click(TasksDemo::Centre(&d.edit, CRect(0, 0, 40, 10))); },
                   [&d] { return ::GetFocus() == d.edit.GetSafeHwnd(); },
                   [] { return std::string("search box: has the focus"); }});
  // The wheel over the tasks scrolls the pane down.
  steps.push_back({"wheel", [&d] { return Action{"wheel", d.TaskPoint(0, 0), ""}; },
                   [&d] { return d.pane.GetScrollPos() > 0; },
                   [&d] { return "wheel: scrolled to " + std::to_string(d.pane.GetScrollPos()); }});
  // The pages menu, twice: "课件", then "帮助".
  for (int nPage : {1, 2}) {
    menuStep("pages menu", [&d] { return d.NavPoint(ID_KIT_TASKS_PANE_OTHER); });
    pageStep("pages menu pick", [nPage] { return Action{"click", TasksDemo::MenuItemPoint(nPage), ""}; },
             [nPage] { return nPage; });
  }
  // Back and Forward by the toolbar.
  auto backPage = [&d](int nPlace) {
    const std::vector<int> back = d.pane.GetHistory().GetBack();
    return nPlace < (int)back.size() ? back[(size_t)nPlace] : -1;
  };
  pageStep("back", [&d, click] { return click(d.NavPoint(ID_KIT_TASKS_PANE_BACK)); }, [backPage] { return backPage(0); });
  pageStep("forward", [&d, click] { return click(d.NavPoint(ID_KIT_TASKS_PANE_FORWARD)); },
           [&d] {
             const std::vector<int> forward = d.pane.GetHistory().GetForward();
             return forward.empty() ? -1 : forward[0];
           });
  // Back's drop-down: the second page behind picked.
  menuStep("back drop-down", [&d] { return d.NavPoint(ID_KIT_TASKS_PANE_BACK, true); });
  pageStep("back drop-down pick", [] { return Action{"click", TasksDemo::MenuItemPoint(1), ""}; },
           [backPage] { return backPage(1); });
  // The toolbox: its icon page by its button, a tool there.
  steps.push_back({"toolbox page", [&d, click] { return click(d.ToolBoxTabPoint(1)); },
                   [&d] { return d.toolBox.GetActivePage() == 1; },
                   [&d] { return "toolbox page: " + std::to_string(d.toolBox.GetActivePage()); }});
  steps.push_back({"toolbox tool",
                   [&d, click, pBefore] {
                     *pBefore = d.frame->commands.size();
                     return click(d.ToolPoint(d.boxIcons, 3));
                   },
                   [&d, pBefore] { return d.Received(kToolBoxId, *pBefore) && d.boxIcons.GetSelected() == 3; },
                   [&d] { return "toolbox tool: page 1 tool " + std::to_string(d.boxIcons.GetSelected()); }});
  // The tasks-pane toolbox: a tool on each page; the second clears the first page's choice.
  steps.push_back({"pane toolbox first",
                   [&d, click, pBefore] {
                     *pBefore = d.frame->commands.size();
                     return click(d.ToolPoint(d.exList, 1));
                   },
                   [&d, pBefore] { return d.Received(kToolBoxExId, *pBefore) && d.exList.GetSelected() == 1; },
                   [&d] { return "pane toolbox: page 0 tool " + std::to_string(d.exList.GetSelected()); }});
  steps.push_back({"pane toolbox second",
                   [&d, click, pBefore] {
                     *pBefore = d.frame->commands.size();
                     return click(d.ToolPoint(d.exIcons, 2));
                   },
                   [&d, pBefore] {
                     return d.Received(kToolBoxExId, *pBefore) && d.exIcons.GetSelected() == 2 &&
                            d.exList.GetSelected() == -1;
                   },
                   [&d] {
                     return "pane toolbox: page 1 tool " + std::to_string(d.exIcons.GetSelected()) + ", page 0 tool " +
                            std::to_string(d.exList.GetSelected());
                   }});
  // The pane floated (by the program): its frame carries the navigation.
  steps.push_back({"float",
                   [&d] {
                     d.pane.FloatControlBar(CRect(CPoint(330, 120), CSize(230, 320)), KIT_DM_SHOW, true);
                     return Action{};
                   },
                   [&d] {
                     d.Poll();
                     return d.NavShownInCaption();
                   },
                   [&d] { return "float: floating with Back, Forward and the pages in its caption, " + PageText(d); }});
  shotStep("floating");
  pageStep("caption forward", [&d, click] { return click(d.CaptionButtonPoint(KIT_HT_SCROLL_RIGHT)); },
           [&d] {
             const std::vector<int> forward = d.pane.GetHistory().GetForward();
             return forward.empty() ? -1 : forward[0];
           });
  pageStep("caption back", [&d, click] { return click(d.CaptionButtonPoint(KIT_HT_SCROLL_LEFT)); },
           [backPage] { return backPage(0); });
  menuStep("caption pages", [&d] { return d.CaptionButtonPoint(KIT_HT_MENU); });
  pageStep("caption pages pick", [] { return Action{"click", TasksDemo::MenuItemPoint(2), ""}; }, [] { return 2; });
  // Docked back by a double click on its frame's caption.
  steps.push_back({"dock", [&d] { return Action{"dblclick", d.PaneCaptionPoint(), ""}; },
                   [&d] {
                     d.Poll();
                     return d.Floating() == nullptr && d.pane.IsNavigationToolbarShown();
                   },
                   [&d] { return "dock: docked with its toolbar, " + PageText(d); }});
  // The looks.
  for (const char* look : {"xp", "2003", "vs2005"}) {
    const std::string name = look;
    steps.push_back({"look " + name,
                     [&d, name] {
                       d.SetLook(name);
                       return Action{};
                     },
                     [] { return true; }, [name] { return "look " + name; }});
    shotStep(name);
  }
  steps.push_back({"base look",
                   [&d] {
                     d.SetLook("base");
                     return Action{};
                   },
                   [] { return true; }, [] { return std::string("look base"); }});
  return steps;
}

// ---- Headless ---------------------------------------------------------------------------------

void DoHeadless(const Action& action) {
  const CPoint pt = action.pt;
  if (action.kind == "click") {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessClick(pt.x, pt.y);
  } else if (action.kind == "dblclick") {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessClick(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
  } else if (action.kind == "wheel") {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessWheel(pt.x, pt.y, -120);
  }
}

// Runs the steps through the headless mouse. A step that opens a menu is followed by the next
// while the menu's loop waits for input.
void RunStepsHeadless(TasksDemo& d, const std::string& outDir, bool bPictures) {
  std::vector<Step> steps = d.Steps();
  auto settle = [&d](Step& step) {
    for (int i = 0; i < 200 && !step.done(); ++i) {
      HeadlessAdvanceAndRun(20);
      d.Poll();
    }
    const bool ok = step.done();
    if (ok) printf("step: %s\n", step.report().c_str());
    CheckTasks(ok, "step " + step.name + " (" + step.report() + ")");
    return ok;
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    Step& step = steps[i];
    // Two clicks at one place are apart by more than a double click's time.
    HeadlessAdvanceAndRun(kStepPauseMs);
    const Action action = step.action();
    if (action.kind == "shot") {
      if (bPictures) HeadlessSaveScreenPng((outDir + "/uilib-demo-tasks-" + action.name + ".png").c_str());
      d.shotTaken = true;
      settle(step);
      continue;
    }
    if (!step.opensMenu) {
      DoHeadless(action);
      HeadlessRunUntilIdle();
      d.Poll();
      settle(step);
      continue;
    }
    // The menu opens; the pick is given while it waits.
    if (i + 1 >= steps.size()) break;
    Step& pick = steps[i + 1];
    bool bOpen = false;
    HeadlessRunSteps({[action] { DoHeadless(action); },
                      [&] {
                        bOpen = step.done();
                        if (bOpen) printf("step: %s\n", step.report().c_str());
                        DoHeadless(pick.action());
                      }});
    CheckTasks(bOpen, "step " + step.name + " at " + PointText(action.pt));
    HeadlessRunUntilIdle();
    settle(pick);
    ++i;
  }
}

int RunTasksSceneHeadless(const std::string& outDir) {
  char tmpl[] = "/tmp/uilib_tasks_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);
  int savedPage = -1;
  for (int run = 0; run < 2; ++run) {
    CWinApp app{"TAVERIX"};
    CKitWorkspace workspace;
    workspace.SetRegistryBase(kTasksSection);
    workspace.InitContextMenuManager();
    TasksDemo d;
    if (!d.Open()) {
      printf("FAILED: the frame could not be made\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    printf("settings %s: page %d\n", d.restoredPage >= 0 ? "restored" : "none", d.pane.GetActivePage());
    if (run == 0) {
      CheckTasks(d.restoredPage < 0, "a fresh store gives the tasks pane no settings");
    } else {
      CheckTasks(d.restoredPage == savedPage, "the next run finds the page the first one ended on");
      CheckTasks(d.pane.IsNavigationToolbarShown() && d.Floating() == nullptr,
                 "the next run finds the pane docked with its toolbar");
    }
    RunStepsHeadless(d, outDir, run == 0);
    savedPage = d.pane.GetActivePage();
    d.Close();
    HeadlessRunUntilIdle();
  }
  CKitVisualManager::SetDefaultManager(nullptr);
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_tasksFailures ? "uilib demo tasks: FAILED" : "uilib demo tasks: all checks passed");
  return g_tasksFailures ? 1 : 0;
}

// ---- Desktop ------------------------------------------------------------------------------------

struct DesktopRun {
  TasksDemo* demo = nullptr;
  std::vector<Step> steps;
  size_t next = 0;
  bool announced = false;
  ULONGLONG deadline = 0;
  ULONGLONG due = 0;
};
DesktopRun g_run;

// Every 50 ms, also inside menu loops: announces the step due and sees it done.
void CALLBACK PollSteps(HWND, UINT, UINT_PTR, DWORD) {
  DesktopRun& r = g_run;
  if (r.demo == nullptr || r.demo->frame == nullptr) return;
  r.demo->Poll();
  if (r.next >= r.steps.size()) return;
  Step& step = r.steps[r.next];
  if (!r.announced) {
    if (::GetTickCount64() < r.due) return;
    const Action action = step.action();
    r.announced = true;
    r.deadline = ::GetTickCount64() + 40000;
    if (action.kind == "shot")
      printf("do %zu: shot %s\n", r.next + 1, action.name.c_str());
    else
      printf("do %zu: %s %s\n", r.next + 1, action.kind.c_str(), PointText(action.pt).c_str());
    fflush(stdout);
    return;
  }
  const bool bDone = step.done();
  if (!bDone && ::GetTickCount64() < r.deadline) return;
  if (bDone)
    printf("step %zu: %s\n", r.next + 1, step.report().c_str());
  else
    CheckTasks(false, "step " + std::to_string(r.next + 1) + " " + step.name);
  ++r.next;
  r.announced = false;
  r.due = ::GetTickCount64() + kStepPauseMs;
  if (r.next == r.steps.size()) printf("steps done\n");
  fflush(stdout);
}

int RunTasksSceneDesktop(int seconds, const std::string& shot) {
  CWinApp app{"TAVERIX"};
  CKitWorkspace workspace;
  workspace.SetRegistryBase(kTasksSection);
  workspace.InitContextMenuManager();
  TasksDemo d;
  if (!d.Open()) return 1;
  printf("settings %s: page %d\n", d.restoredPage >= 0 ? "restored" : "none", d.pane.GetActivePage());
  fflush(stdout);
  g_run.demo = &d;
  g_run.steps = d.Steps();
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &PollSteps);
  RunDesktopSeconds(seconds, shot, [&d](const MSG& msg) {
    // F12: the script took the picture a step asked for.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F12) {
      d.shotTaken = true;
      return true;
    }
    return PreTranslateAsThePump(msg);
  });
  ::KillTimer(nullptr, timer);
  if (g_run.next < g_run.steps.size()) CheckTasks(false, "the steps were not all done");
  printf("at the end: %s\n", PageText(d).c_str());
  fflush(stdout);
  d.Close();
  g_run = DesktopRun();
  CKitVisualManager::SetDefaultManager(nullptr);
  return g_tasksFailures ? 1 : 0;
}

}  // namespace

DEMO_SCENE(tasks, RunTasksSceneHeadless, RunTasksSceneDesktop);
