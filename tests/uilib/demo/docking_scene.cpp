// The demo's "docking" scene: a library MDI application whose dock manager docks panes with the
// smart-docking markers, and a rebar along the frame's top edge holding three toolbars as
// bands. The workspace keeps the rebar's band order and sizes: closing the frame saves them, the
// next start on the same store finds them. Headless the program checks the three bands, moves
// the first band to the end (F8 does the same on the desktop), closes, starts again on the same
// store and checks that the bands come back in the saved order; it saves uilib-demo-docking.png
// and uilib-demo-docking-reordered.png. On the desktop xdotool presses F8 in the first run on a
// store (see scripts/uilib-demo); every run prints the band order at its start and end.
// Four docking panes float together in a frame of several panes, laid out by their container
// tree: "大纲" above "书签" at the left, "属性" above "输出" at the right. The first start on a
// store makes the group; the workspace keeps it, and the next start finds the panes where they
// were. Headless the program checks that the panes tile their frame, narrows the frame (the left
// half keeps its share) and saves uilib-demo-docking-panes.png; every run prints the group.
// Four more panes are docked to the frame's sides with captions of their own: "资源" on the
// left with "日志" below it in the same group, "任务" at the bottom and "搜索" on the right,
// each group with its slider on the inner edge; the workspace keeps the groups. Headless the
// left slider is dragged 40 pixels out, a drag is cancelled with Escape, the bottom pane
// becomes a tabbed document of the frame and comes back to its place, the right pane and then
// "日志" float and dock back to where they were ("日志" below "资源" again, both at their
// sizes), and the frame is saved in the VS2005 look too (uilib-demo-docking-docked.png,
// uilib-demo-docking-document.png, uilib-demo-docking-floating.png,
// uilib-demo-docking-log-floating.png, uilib-demo-docking-vs2005.png). On the desktop every run
// prints where the left slider is and where the docked panes are at its start and end.
// Two more panes, "命令" and "帮助", start hidden. Headless the mouse drags "命令"'s floating
// frame onto the top marker of the central group over the client area (it docks along the top
// of the client area) and "帮助"'s onto the middle marker over "命令" (the two become a tabbed
// pane in "命令"'s place, "命令" first; uilib-demo-docking-central-marker.png,
// uilib-demo-docking-tabbed.png); "帮助"'s tab double-clicked floats it
// (uilib-demo-docking-tab-floating.png) and a double click on its frame's caption docks it back
// as a tab (both double clicks through the mouse). The group's two tabs then become documents
// of the frame (uilib-demo-docking-tabs-documents.png) and, given back, tabs of one tabbed pane
// again. Its pin then hides the tabbed pane as a group of two buttons side by side at the top
// edge (uilib-demo-docking-group-pinned.png); "帮助" slides in on its own button
// (uilib-demo-docking-group-sliding.png) and, unpinned, brings the group back as the tabbed
// pane it was. Pinned again, the group is what the next start finds; there "帮助" unpinned
// makes the tabbed pane again along the top, "命令" first. On the desktop xdotool
// double-clicks "帮助"'s tab (it floats) and then its frame's caption (it docks home); the
// program prints where the tab or the caption is and when "帮助" came home.
// Two panes live in auto-hide mode: "工具箱" as a button on the left edge, "调试" at the bottom;
// the workspace keeps them there. Headless the left button is rested on (less than 400 ms
// slides nothing in, then the pane slides in and stops at its edge bar, and out again once the
// cursor left it), "搜索" is pinned by its caption button (it slides out of sight, back in on
// hover, and unpinned docks where it was), and "消息" joins at the top for a picture of buttons
// on all four sides (uilib-demo-docking-autohide-sliding.png, uilib-demo-docking-autohide-sides.png).
// On the desktop every run prints where the left button is and the auto-hidden panes at its
// start and end; F9 pins "搜索" and hides "消息" at the top, F9 again gives both back.
// Last, an Outlook bar in a frame of its own (docking_outlook.cpp): headless after the steps
// above, in both runs; on the desktop F7 opens and closes it. Then the library property sheet in
// its Outlook look (docking_outlooksheet.cpp), headless in the first run; on the desktop F5
// opens it.
#include "scene_table.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_pane.h"
#include "docking_outlook.h"
#include "docking_outlooksheet.h"
#include "platform/controls/commctrl.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/docking/kitautohidebutton.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitsmartdockingmanager.h"
#include "uilib/docking/kitsmartdockingmarker.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kitrebar.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kBandToolbars[] = {110, 115, 117};
constexpr const char* kBandNames[] = {"标准", "格式", "绘图"};
constexpr UINT kFirstBandBarId = 0xE910;
constexpr UINT kRebarId = 0xE90F;
constexpr const char* kDockingSection = "UilibDemoDocking";

struct GroupPaneLook {
  const char* name;
  UINT id;
  COLORREF colour;
};
constexpr GroupPaneLook kGroupPanes[] = {{"大纲", 0xE920, RGB(250, 230, 160)},
                                         {"属性", 0xE921, RGB(190, 225, 250)},
                                         {"输出", 0xE922, RGB(200, 240, 200)},
                                         {"书签", 0xE923, RGB(240, 200, 220)}};

// The panes docked to the frame's sides, or beside a pane docked before.
struct DockedPaneLook {
  const char* name;
  UINT id;
  COLORREF colour;
  DWORD side;
  CRect rect;  // the first docked size, in the frame's client area
  int beside;  // the docked pane it goes beside at its side, -1 for the frame's side
};
const DockedPaneLook kDockedPanes[] = {
    {"资源", 0xE924, RGB(230, 220, 250), CBRS_ALIGN_LEFT, CRect(0, 0, 170, 300), -1},
    {"任务", 0xE925, RGB(250, 215, 190), CBRS_ALIGN_BOTTOM, CRect(0, 0, 300, 120), -1},
    {"搜索", 0xE926, RGB(210, 240, 235), CBRS_ALIGN_RIGHT, CRect(0, 0, 160, 300), -1},
    {"日志", 0xE927, RGB(245, 240, 200), CBRS_ALIGN_BOTTOM, CRect(0, 0, 170, 140), 0},
};

// Two panes that start hidden: the first run drops one on the frame's top side marker and the
// other on the central marker over it, which makes them a tabbed pane.
const DockedPaneLook kTabbedPanes[] = {
    {"命令", 0xE928, RGB(225, 235, 250), CBRS_ALIGN_TOP, CRect(0, 0, 220, 110), -1},
    {"帮助", 0xE929, RGB(250, 225, 235), CBRS_ALIGN_TOP, CRect(0, 0, 200, 160), -1},
};
// The panes shown in auto-hide mode; "消息" only for a while.
struct AutoHidePaneLook {
  const char* name;
  UINT id;
  COLORREF colour;
  DWORD side;
  CRect rect;  // the docked size it hides with
};
const AutoHidePaneLook kAutoHidePanes[] = {
    {"工具箱", 0xE92A, RGB(220, 235, 250), CBRS_ALIGN_LEFT, CRect(0, 0, 180, 300)},
    {"调试", 0xE92B, RGB(235, 250, 220), CBRS_ALIGN_BOTTOM, CRect(0, 0, 300, 130)},
    {"消息", 0xE92C, RGB(250, 235, 220), CBRS_ALIGN_TOP, CRect(0, 0, 300, 110)},
};

int g_dockingFailures = 0;
// Where the markers' screenshot goes.
std::string g_markerShotDir = ".";
std::string outDirForMarkers() { return g_markerShotDir; }
void CheckDocking(bool ok, const std::string& what) {
  if (!ok) {
    ++g_dockingFailures;
    printf("FAILED: %s\n", what.c_str());
  }
}

class CBandToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

class CDockingDemoFrame : public CKitMDIFrameWnd {
 public:
  CKitReBar m_rebar;
  std::vector<CBandToolBar*> m_bars;
  std::vector<std::unique_ptr<CDemoPane>> m_panes;
  std::vector<std::unique_ptr<CDemoPane>> m_docked;
  std::vector<std::unique_ptr<CDemoPane>> m_tabbed;
  std::vector<std::unique_ptr<CDemoPane>> m_autoHide;
  BOOL m_bGroupRestored = FALSE;
  BOOL m_bDockedRestored = FALSE;
  BOOL m_bAutoHideRestored = FALSE;
  // The toolbars are plain objects of the frame: their windows go with the frame's, and the
  // frame deletes itself with its window.
  ~CDockingDemoFrame() override {
    for (CBandToolBar* pBar : m_bars) delete pBar;
  }
  // The first band moves to the end, as a hand dragging it there would leave the rebar.
  void MoveFirstBandToEnd() {
    m_rebar.SendMessage(RB_MOVEBAND, 0, (LPARAM)(m_rebar.GetBandCount() - 1));
    RecalcLayout();
  }
  // F9 on the desktop: "搜索" pinned and "消息" hidden at the top, buttons on all four edges;
  // again, both back ("搜索" where it was docked).
  CRect m_rectSearchDocked;
  void ToggleFourSides() {
    CDemoPane& search = *m_docked[2];
    CDemoPane& message = *m_autoHide[2];
    if (!search.IsInAutoHideMode()) {
      m_rectSearchDocked = PlaceOf(search);
      search.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE);
      CRect rect = kAutoHidePanes[2].rect;
      ClientToScreen(&rect);
      if (message.DockToFrameWindow(CBRS_ALIGN_TOP, &rect))
        message.SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, nullptr, FALSE);
      RecalcLayout();
      printf("four sides: %s\n", AutoHideLayout().c_str());
    } else {
      search.SetAutoHideMode(FALSE, CBRS_ALIGN_RIGHT, nullptr, FALSE);
      message.SetAutoHideMode(FALSE, CBRS_ALIGN_TOP, nullptr, FALSE);
      message.ShowControlBar(FALSE, FALSE, FALSE);
      RecalcLayout();
      printf("search docked back %s\n", PlaceOf(search) == m_rectSearchDocked ? "where it was" : "elsewhere");
    }
    fflush(stdout);
  }
  CRect PlaceOf(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F9) {
      ToggleFourSides();
      return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F8) {
      MoveFirstBandToEnd();
      printf("bands moved: %s\n", BandOrder().c_str());
      fflush(stdout);
      return TRUE;
    }
    return CKitMDIFrameWnd::PreTranslateMessage(pMsg);
  }
  // The frame of several panes the first pane floats in.
  CKitMultiMiniFrameWnd* Group() {
    CKitMiniFrameWnd* pFrame = m_panes.empty() ? nullptr : m_panes[0]->GetParentMiniFrame(TRUE);
    return pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr;
  }
  // The first start on a store: the first pane floats, the others go beside it.
  BOOL MakeGroup() {
    // Known to the dock manager only for reading a saved layout: the frame does not lay them out.
    for (auto& pPane : m_panes) GetDockManager()->RemoveControlBar(pPane.get());
    m_panes[0]->FloatControlBar(CRect(330, 260, 850, 580), KIT_DM_SHOW, true);
    CKitMultiMiniFrameWnd* pGroup = Group();
    if (pGroup == nullptr) return FALSE;
    CKitBarContainerManager& manager = pGroup->GetContainerManager();
    if (!manager.InsertControlBar(m_panes[1].get(), m_panes[0].get(), CBRS_ALIGN_RIGHT) ||
        !manager.InsertControlBar(m_panes[2].get(), m_panes[1].get(), CBRS_ALIGN_BOTTOM) ||
        !manager.InsertControlBar(m_panes[3].get(), m_panes[0].get(), CBRS_ALIGN_BOTTOM)) {
      return FALSE;
    }
    pGroup->RecalcLayout();
    return TRUE;
  }
  // Each pane's rectangle in its frame and the number of sliders shown.
  std::string GroupLayout() {
    CKitMultiMiniFrameWnd* pGroup = Group();
    if (pGroup == nullptr) return "no group";
    std::string text;
    for (auto& pPane : m_panes) {
      CRect rect;
      pPane->GetWindowRect(&rect);
      pGroup->ScreenToClient(&rect);
      text += std::to_string(pPane->GetDlgCtrlID()) + " " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
              "," + std::to_string(rect.right) + "," + std::to_string(rect.bottom) + "; ";
    }
    int nSliders = 0;
    for (CWnd* pChild = pGroup->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
      if (pChild->IsKindOf(RUNTIME_CLASS(CKitSlider)) && pChild->IsWindowVisible()) ++nSliders;
    return text + std::to_string(nSliders) + " sliders";
  }
  // The first start on a store: each docked pane goes to its side in a group of its own.
  BOOL DockPanes() {
    for (size_t i = 0; i < m_docked.size(); ++i) {
      CRect rect = kDockedPanes[i].rect;
      ClientToScreen(&rect);
      const int nBeside = kDockedPanes[i].beside;
      const BOOL bDocked = nBeside < 0 ? m_docked[i]->DockToFrameWindow(kDockedPanes[i].side, &rect)
                                       : m_docked[i]->DockToWindow(m_docked[(size_t)nBeside].get(), kDockedPanes[i].side);
      if (!bDocked) return FALSE;
    }
    RecalcLayout();
    return TRUE;
  }
  // Each docked pane's rectangle in the frame, and whether it is in a group with its slider.
  std::string DockedLayout() {
    std::string text;
    for (auto& pPane : m_docked) {
      CRect rect;
      pPane->GetWindowRect(&rect);
      ScreenToClient(&rect);
      text += std::to_string(pPane->GetDlgCtrlID()) + " " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
              "," + std::to_string(rect.right) + "," + std::to_string(rect.bottom) +
              (pPane->GetDefaultSlider() != nullptr && pPane->GetDefaultSlider()->IsWindowVisible() ? " docked"
               : pPane->IsTabbedDocument()                                                          ? " document"
                                                                                                    : " loose") +
              "; ";
    }
    return text;
  }
  // The tabbed pane of "命令" and "帮助": its side, its tabs' ids and its rectangle.
  std::string TabbedLayout() {
    CKitBaseTabbedBar* pTabbed = m_tabbed.empty() ? nullptr : m_tabbed[0]->GetParentTabbedBar();
    if (pTabbed == nullptr) return "no tabbed pane";
    std::string text = (pTabbed->GetCurrentAlignment() & CBRS_ALIGN_TOP) ? "top:" : "elsewhere:";
    for (int i = 0; i < pTabbed->GetTabsNum(); ++i) {
      CWnd* pTab = pTabbed->FindBarByTabNumber(i);
      text += " " + std::to_string(pTab != nullptr ? pTab->GetDlgCtrlID() : 0);
    }
    CRect rect;
    pTabbed->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return text + " at " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) +
           (pTabbed->GetDefaultSlider() != nullptr ? " docked" : " loose");
  }
  // "命令" and "帮助" hidden at an edge as a group: per pane its id, its button's place in the
  // frame and its toolbar's marks (first, last, active).
  std::string PinnedGroupLayout() {
    std::string text;
    for (auto& pPane : m_tabbed) {
      CKitAutoHideToolBar* pToolBar = pPane->IsInAutoHideMode() ? pPane->GetAutoHideToolBar() : nullptr;
      if (pToolBar == nullptr) return "not pinned";
      const CRect rect = PlaceOf(*pToolBar);
      text += std::to_string(pPane->GetDlgCtrlID()) + " " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
              "," + std::to_string(rect.right) + "," + std::to_string(rect.bottom) +
              (pToolBar->m_bFirstInGroup ? " first" : "") + (pToolBar->m_bLastInGroup ? " last" : "") +
              (pToolBar->m_bRecentState ? " active" : "") + "; ";
    }
    return text;
  }
  // Where a hand double-clicks "帮助": the middle of its tab while it is a tab of a shown tabbed
  // pane, or of its floating frame's caption; empty otherwise.
  std::string HelpPlace() {
    CDemoPane& help = *m_tabbed[1];
    if (help.GetSafeHwnd() == nullptr) return "";
    CPoint pt;
    std::string what;
    if (CKitBaseTabbedBar* pTabbed = help.GetParentTabbedBar()) {
      CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
      const int iTab = pTabs != nullptr ? pTabs->GetTabFromHwnd(help.GetSafeHwnd()) : -1;
      CRect rectTab;
      if (iTab < 0 || !pTabbed->IsWindowVisible() || !pTabs->GetTabRect(iTab, rectTab)) return "";
      pt = rectTab.CenterPoint();
      pTabs->ClientToScreen(&pt);
      what = "help tab at ";
    } else if (CKitMiniFrameWnd* pMiniFrame = help.GetParentMiniFrame(TRUE)) {
      CRect rectCaption, rectFrame;
      pMiniFrame->GetCaptionRect(rectCaption);
      pMiniFrame->GetWindowRect(&rectFrame);
      rectCaption.OffsetRect(rectFrame.TopLeft());
      pt = CPoint(rectCaption.left + 6, rectCaption.CenterPoint().y);
      what = "help floating, caption at ";
    } else {
      return "";
    }
    return what + std::to_string(pt.x) + "," + std::to_string(pt.y);
  }
  // The frame's auto-hide dock bars, one per side, inside its other dock bars.
  BOOL AddAutoHideDockBars() {
    for (DWORD dwSide : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
      if (!GetDockManager()->AddDockBar(dwSide, RUNTIME_CLASS(CKitAutoHideDockBar))) return FALSE;
    return TRUE;
  }
  BOOL CreateAutoHidePanes() {
    for (const AutoHidePaneLook& look : kAutoHidePanes) {
      m_autoHide.push_back(std::make_unique<CDemoPane>(look.colour));
      CDemoPane& pane = *m_autoHide.back();
      if (!pane.CreateEx(0, look.name, this, look.rect, TRUE, look.id, WS_CHILD | CBRS_LEFT, 0x20,
                         KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE | KIT_CBRS_CLOSE | KIT_CBRS_RESIZE))
        return FALSE;
      pane.EnableDocking(CBRS_ALIGN_ANY);
      GetDockManager()->AddControlBar(&pane);
    }
    return TRUE;
  }
  // The first start on a store: "工具箱" and "调试" dock to their sides and hide there.
  BOOL HideAutoHidePanes() {
    for (size_t i = 0; i < 2; ++i) {
      CRect rect = kAutoHidePanes[i].rect;
      ClientToScreen(&rect);
      if (!m_autoHide[i]->DockToFrameWindow(kAutoHidePanes[i].side, &rect) ||
          m_autoHide[i]->SetAutoHideMode(TRUE, kAutoHidePanes[i].side, nullptr, FALSE) == nullptr)
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
  }
  // The middle of an auto-hidden pane's button on the screen.
  static CPoint AutoHideButtonPoint(CKitDockingControlBar& pane) {
    CKitAutoHideButton* pButton = pane.GetAutoHideButton();
    if (pButton == nullptr || pane.GetAutoHideToolBar() == nullptr) return CPoint(-1, -1);
    CRect rect = pButton->GetRect();
    pane.GetAutoHideToolBar()->ClientToScreen(&rect);
    return rect.CenterPoint();
  }
  // Each auto-hidden pane: its id, the side of its edge bar, its button's place in the frame
  // and the pane's size.
  std::string AutoHideLayout() {
    std::string text;
    for (size_t i = 0; i < 2 && i < m_autoHide.size(); ++i) {
      CDemoPane& pane = *m_autoHide[i];
      text += std::to_string(pane.GetDlgCtrlID());
      CKitAutoHideToolBar* pToolBar = pane.IsInAutoHideMode() ? pane.GetAutoHideToolBar() : nullptr;
      if (pToolBar == nullptr) {
        text += " docked; ";
        continue;
      }
      const DWORD dwSide = pToolBar->GetParentDockBar() != nullptr ? pToolBar->GetParentDockBar()->GetCurrentAlignment() : 0;
      CRect rectBar, rectPane;
      pToolBar->GetWindowRect(&rectBar);
      ScreenToClient(&rectBar);
      pane.GetWindowRect(&rectPane);
      text += std::string(dwSide == CBRS_ALIGN_LEFT     ? " left "
                          : dwSide == CBRS_ALIGN_BOTTOM ? " bottom "
                          : dwSide == CBRS_ALIGN_RIGHT  ? " right "
                                                        : " top ") +
              std::to_string(rectBar.left) + "," + std::to_string(rectBar.top) + "," + std::to_string(rectBar.right) +
              "," + std::to_string(rectBar.bottom) + " pane " +
              std::to_string(pToolBar->GetParentDockBar()->IsHorizontal() ? rectPane.Height() : rectPane.Width()) +
              "; ";
    }
    return text;
  }
  // The left pane's slider in screen coordinates (empty without one).
  CRect LeftSliderRect() {
    CKitSlider* pSlider = m_docked.empty() ? nullptr : m_docked[0]->GetDefaultSlider();
    CRect rect;
    if (pSlider != nullptr) pSlider->GetWindowRect(&rect);
    return rect;
  }
  // The control ids of the bands' toolbars, in band order.
  std::string BandOrder() {
    std::string text;
    for (int i = 0; i < m_rebar.GetBandCount(); ++i) {
      REBARBANDINFOA band{};
      band.cbSize = sizeof(band);
      band.fMask = RBBIM_CHILD;
      m_rebar.SendMessage(RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&band);
      if (!text.empty()) text += " ";
      text += band.hwndChild != nullptr ? std::to_string(::GetDlgCtrlID(band.hwndChild)) : "?";
    }
    return text;
  }
};

// The program's start: the frame with its rebar of three toolbars, the saved layout loaded.
CDockingDemoFrame* StartDocking() {
  CKitDockManager::SetDockMode(KIT_DT_SMART);
  auto* pFrame = new CDockingDemoFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 停靠演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 660)))
    return nullptr;
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  if (!pFrame->m_rebar.Create(pFrame, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 900, 30), kRebarId)) {
    return nullptr;
  }
  for (size_t i = 0; i < std::size(kBandToolbars); ++i) {
    auto* pBar = new CBandToolBar;
    pFrame->m_bars.push_back(pBar);
    if (!pBar->Create(&pFrame->m_rebar, WS_CHILD | WS_VISIBLE | CBRS_TOP, kFirstBandBarId + (UINT)i)) return nullptr;
    pBar->SetWindowText(kBandNames[i]);
    CheckDocking(pBar->LoadToolBar(kBandToolbars[i]), "toolbar " + std::to_string(kBandToolbars[i]) + " loads");
    const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
    CheckDocking(pFrame->m_rebar.AddBar(pBar, RBBS_GRIPPERALWAYS | RBBS_CHILDEDGE, size, size.cx),
                 std::string("band ") + kBandNames[i] + " is added");
  }
  for (const GroupPaneLook& look : kGroupPanes) {
    pFrame->m_panes.push_back(std::make_unique<CDemoPane>(look.colour));
    CDemoPane& pane = *pFrame->m_panes.back();
    if (!pane.CreateEx(0, nullptr, look.name, WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 150), pFrame, look.id,
                       KIT_CBRS_FLOAT | KIT_CBRS_CLOSE))
      return nullptr;
    pane.SetWindowText(look.name);
    pane.SetBarStyle(pane.GetBarStyle() | CBRS_FLOAT_MULTI);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->GetDockManager()->AddControlBar(&pane);
  }
  for (const DockedPaneLook& look : kDockedPanes) {
    pFrame->m_docked.push_back(std::make_unique<CDemoPane>(look.colour));
    CDemoPane& pane = *pFrame->m_docked.back();
    // Hidden until it is docked; a caption of its own with its pin and close button.
    if (!pane.CreateEx(0, look.name, pFrame, look.rect, TRUE, look.id, WS_CHILD | CBRS_LEFT, 0x20,
                       KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE | KIT_CBRS_CLOSE | KIT_CBRS_RESIZE))
      return nullptr;
    pane.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->GetDockManager()->AddControlBar(&pane);
  }
  for (const DockedPaneLook& look : kTabbedPanes) {
    pFrame->m_tabbed.push_back(std::make_unique<CDemoPane>(look.colour));
    CDemoPane& pane = *pFrame->m_tabbed.back();
    if (!pane.CreateEx(0, look.name, pFrame, look.rect, TRUE, look.id, WS_CHILD | CBRS_LEFT, 0x20,
                       KIT_CBRS_FLOAT | KIT_CBRS_CLOSE | KIT_CBRS_RESIZE | KIT_CBRS_AUTOHIDE))
      return nullptr;
    pane.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->GetDockManager()->AddControlBar(&pane);
  }
  // Inside the rebar: the edge bars of the auto-hidden panes.
  if (!pFrame->AddAutoHideDockBars() || !pFrame->CreateAutoHidePanes()) return nullptr;
  // A pane may become a document window of the frame.
  pFrame->EnableTabbedDocumentsFromBars(TRUE);
  pFrame->GetFrameImpl().OnLoadFrame();
  pFrame->m_bGroupRestored = pFrame->Group() != nullptr;
  if (!pFrame->m_bGroupRestored) CheckDocking(pFrame->MakeGroup(), "the panes float together");
  pFrame->m_bDockedRestored = pFrame->m_docked[0]->GetDefaultSlider() != nullptr;
  if (!pFrame->m_bDockedRestored) CheckDocking(pFrame->DockPanes(), "the panes dock to the frame's sides");
  pFrame->m_bAutoHideRestored = pFrame->m_autoHide[0]->IsInAutoHideMode();
  if (!pFrame->m_bAutoHideRestored) CheckDocking(pFrame->HideAutoHidePanes(), "two panes hide at their sides");
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

// The panes and the shown sliders cover the group's client area without overlapping.
void CheckGroupTiles(CDockingDemoFrame* pFrame, const std::string& when) {
  CKitMultiMiniFrameWnd* pGroup = pFrame->Group();
  if (pGroup == nullptr) return;
  CRect rectClient;
  pGroup->GetClientRect(&rectClient);
  std::vector<CRect> parts;
  for (CWnd* pChild = pGroup->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
    if (!pChild->IsWindowVisible()) continue;
    CRect rect;
    pChild->GetWindowRect(&rect);
    pGroup->ScreenToClient(&rect);
    parts.push_back(rect);
  }
  CheckDocking(parts.size() == std::size(kGroupPanes) + 3, when + ": four panes and three sliders shown");
  long nArea = 0;
  bool bInside = true, bApart = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    nArea += (long)parts[i].Width() * parts[i].Height();
    CRect rectCut;
    bInside = bInside && rectCut.IntersectRect(&parts[i], &rectClient) && rectCut == parts[i];
    for (size_t j = i + 1; j < parts.size(); ++j) bApart = bApart && !rectCut.IntersectRect(&parts[i], &parts[j]);
  }
  CheckDocking(bInside && bApart && nArea == (long)rectClient.Width() * rectClient.Height(),
               when + ": the panes and sliders tile the group's frame");
}

// Presses the slider at its middle, moves by dx and ends with the message (the button's release,
// or Escape).
void DragSlider(CKitSlider* pSlider, int dx, UINT nEnd, WPARAM wEnd) {
  CRect rect;
  pSlider->GetClientRect(&rect);
  const CPoint pt = rect.CenterPoint();
  pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + dx, pt.y));
  pSlider->SendMessage(nEnd, wEnd, MAKELPARAM(pt.x + dx, pt.y));
  HeadlessRunUntilIdle();
}

CRect PlaceInFrame(CWnd* pFrame, CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  pFrame->ScreenToClient(&rect);
  return rect;
}

// The docked panes on their sides; the left slider dragged and a drag cancelled; the bottom
// pane made a document and given back; the VS2005 look.
void CheckDockedPanes(CDockingDemoFrame* pFrame, const std::string& outDir) {
  CDemoPane& left = *pFrame->m_docked[0];
  CDemoPane& bottom = *pFrame->m_docked[1];
  CDemoPane& right = *pFrame->m_docked[2];
  CDemoPane& log = *pFrame->m_docked[3];
  printf("docked at the start: %s\n", pFrame->DockedLayout().c_str());
  // Inside the edge bars of the auto-hidden panes.
  const CRect rectOuter = pFrame->GetDockManager()->GetOuterEdgeBounds();
  CheckDocking(PlaceInFrame(pFrame, &left).left == rectOuter.left &&
                   PlaceInFrame(pFrame, &right).right == rectOuter.right &&
                   PlaceInFrame(pFrame, &bottom).bottom == rectOuter.bottom,
               "the panes lie on the left, bottom and right edges");
  CheckDocking(
      left.GetCaptionHeight() > 0 && left.GetDefaultSlider() != nullptr && left.GetDefaultSlider()->IsWindowVisible(),
      "a docked pane has its caption and its slider");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-docked.png").c_str());

  CKitSlider* pSlider = left.GetDefaultSlider();
  if (pSlider == nullptr) return;
  const int nWidth = PlaceInFrame(pFrame, &left).Width();
  DragSlider(pSlider, 40, WM_LBUTTONUP, 0);
  CheckDocking(PlaceInFrame(pFrame, &left).Width() == nWidth + 40, "the left slider dragged out widens its pane");
  CheckDocking(PlaceInFrame(pFrame, pSlider).left == PlaceInFrame(pFrame, &left).right,
               "the slider follows the pane's edge");
  DragSlider(pSlider, -60, WM_KEYDOWN, VK_ESCAPE);
  CheckDocking(PlaceInFrame(pFrame, &left).Width() == nWidth + 40 && !pSlider->IsTracking(),
               "a drag cancelled with Escape moves nothing");

  // The pane becomes a document with its caption and comes back to its place.
  const CRect rectBottom = PlaceInFrame(pFrame, &bottom);
  bottom.ConvertToTabbedDocument(TRUE);
  HeadlessRunUntilIdle();
  auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pFrame->MDIGetActive());
  CString strTitle;
  if (pChild != nullptr) pChild->GetWindowText(strTitle);
  CheckDocking(pChild != nullptr && pChild->GetTabbedControlBar() == &bottom && strTitle == "任务",
               "the bottom pane is a tabbed document with its caption");
  printf("document: %s\n", pFrame->DockedLayout().c_str());
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-document.png").c_str());
  // Right-clicked, the document's pane offers its menu with "&Tabbed Document" checked; chosen,
  // it gives the pane back.
  CKitControlBar::SetContextMenuTracker([](HMENU hMenu, int, int, CWnd*) -> UINT {
    const UINT nState = ::GetMenuState(hMenu, (UINT)-106, MF_BYCOMMAND);
    return nState != (UINT)-1 && (nState & MF_CHECKED) != 0 ? (UINT)-106 : 0;
  });
  CRect rectPane;
  bottom.GetWindowRect(&rectPane);
  bottom.SendMessage(WM_CONTEXTMENU, (WPARAM)bottom.GetSafeHwnd(),
                     MAKELPARAM(rectPane.CenterPoint().x, rectPane.CenterPoint().y));
  CKitControlBar::SetContextMenuTracker(nullptr);
  HeadlessRunUntilIdle();
  CheckDocking(!bottom.IsTabbedDocument() && bottom.GetParent() == pFrame && bottom.IsWindowVisible() &&
                   PlaceInFrame(pFrame, &bottom) == rectBottom,
               "given back by its menu, the pane is where it was");

  // The right pane floats off its side and docks back where it was.
  const CRect rectRight = PlaceInFrame(pFrame, &right);
  CRect rectFloat(400, 200, 620, 420);
  right.FloatControlBar(rectFloat, KIT_DM_SHOW, true);
  HeadlessRunUntilIdle();
  CKitMiniFrameWnd* pMiniFrame = right.GetParentMiniFrame(TRUE);
  CheckDocking(pMiniFrame != nullptr && right.GetDefaultSlider() == nullptr, "the right pane floats out of its group");
  printf("floating: %s\n", pFrame->DockedLayout().c_str());
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-floating.png").c_str());
  if (pMiniFrame != nullptr) pMiniFrame->DockToRecentPosition();
  HeadlessRunUntilIdle();
  CheckDocking(right.GetParentMiniFrame(TRUE) == nullptr && right.GetDefaultSlider() != nullptr &&
                   PlaceInFrame(pFrame, &right) == rectRight,
               "docked back, the right pane is where it was");

  // "日志" floats out of the left group and docks back below "资源", both at their sizes.
  const CRect rectLeft = PlaceInFrame(pFrame, &left), rectLog = PlaceInFrame(pFrame, &log);
  CheckDocking(log.GetDefaultSlider() == left.GetDefaultSlider() && rectLog.top > rectLeft.bottom &&
                   rectLog.left == rectLeft.left,
               "\"日志\" lies below \"资源\" in the left group");
  log.FloatControlBar(CRect(420, 240, 640, 420), KIT_DM_SHOW, true);
  HeadlessRunUntilIdle();
  pMiniFrame = log.GetParentMiniFrame(TRUE);
  CheckDocking(pMiniFrame != nullptr && PlaceInFrame(pFrame, &left).bottom > rectLeft.bottom,
               "\"日志\" floats and \"资源\" takes the group's height");
  printf("log floating: %s\n", pFrame->DockedLayout().c_str());
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-log-floating.png").c_str());
  if (pMiniFrame != nullptr) pMiniFrame->DockToRecentPosition();
  HeadlessRunUntilIdle();
  BOOL bFirst = FALSE;
  CKitSlider* pLeftSlider = left.GetDefaultSlider();
  CKitBarContainer* pNode =
      pLeftSlider != nullptr ? pLeftSlider->GetContainerManager()->FindContainer(&log, bFirst) : nullptr;
  CheckDocking(log.GetParentMiniFrame(TRUE) == nullptr && log.GetDefaultSlider() == pLeftSlider && pNode != nullptr &&
                   pNode->m_pBarRightBottom == &log && pNode->m_pBarLeftTop == &left,
               "docked back, \"日志\" is the second pane of the node it left");
  CheckDocking(PlaceInFrame(pFrame, &log) == rectLog && PlaceInFrame(pFrame, &left) == rectLeft,
               "docked back, \"日志\" and \"资源\" are where they were");
  printf("log docked back: %s\n", pFrame->DockedLayout().c_str());

  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  pFrame->RecalcLayout();
  pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-vs2005.png").c_str());
  CKitVisualManager::SetDefaultManager(nullptr);
  CKitDockManager::SetDockMode(KIT_DT_SMART);
  pFrame->RecalcLayout();
  HeadlessRunUntilIdle();
}

// Double-clicks at a screen point through the mouse.
void DoubleClickAt(CPoint pt) {
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessClick(pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
}

// The screen centre of marker n of the central group (its middle when the group is not up).
CPoint CentralMarkerPoint(CDockingDemoFrame* pFrame, int nMarker) {
  CKitSmartDockingManager* pSDManager = pFrame->GetDockManager()->GetSmartDockingManagerPermanent();
  CKitSDCentralGroup* pGroup = pSDManager != nullptr ? pSDManager->GetCentralGroup() : nullptr;
  if (pGroup == nullptr || pGroup->GetMarker(nMarker) == nullptr) return CPoint(0, 0);
  CRect rect = pGroup->GetMarker(nMarker)->GetCell();
  rect.OffsetRect(pGroup->GetScreenRect().TopLeft());
  return rect.CenterPoint();
}

// Drags the floating frame by its caption, through the headless mouse, to the point the
// function gives once the drag has put the markers up, and drops it there; the marker that was
// highlighted at the drop.
int DragFrameTo(CKitMiniFrameWnd* pMiniFrame, const std::function<CPoint()>& target) {
  CRect rectCaption, rectFrame;
  pMiniFrame->GetCaptionRect(rectCaption);
  pMiniFrame->GetWindowRect(&rectFrame);
  rectCaption.OffsetRect(rectFrame.TopLeft());
  const CPoint ptFrom(rectCaption.left + 6, rectCaption.CenterPoint().y);
  auto moveTo = [](CPoint pt) {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  };
  moveTo(ptFrom);
  HeadlessMouseDown(ptFrom.x, ptFrom.y);
  HeadlessRunUntilIdle();
  moveTo(ptFrom + CPoint(-20, 10));
  const CPoint ptTo = target();
  moveTo(ptTo);
  moveTo(ptTo + CPoint(1, 1));
  CKitSmartDockingManager* pSDManager = pMiniFrame->GetDockManager()->GetSmartDockingManagerPermanent();
  const int nMarker = pSDManager != nullptr ? pSDManager->GetHighlightedMarkerNo() : -1;
  HeadlessMouseUp(ptTo.x + 1, ptTo.y + 1);
  HeadlessRunUntilIdle();
  return nMarker;
}

// "命令" floats and is dropped on the frame's top side marker: it docks along the top. "帮助"
// floats and is dropped on the central marker over "命令": the two become a tabbed pane in
// "命令"'s place, "命令" first. "帮助"'s tab double-clicked floats it; a double click on its
// floating frame's caption docks it back as a tab.
void CheckTabbedDrops(CDockingDemoFrame* pFrame, const std::string& outDir) {
  CDemoPane& command = *pFrame->m_tabbed[0];
  CDemoPane& help = *pFrame->m_tabbed[1];
  // Each is shown as it floats (they were made hidden).
  command.ShowWindow(SW_SHOWNOACTIVATE);
  command.FloatControlBar(CRect(420, 330, 640, 440), KIT_DM_SHOW, true);
  HeadlessRunUntilIdle();
  CKitMiniFrameWnd* pMiniFrame = command.GetParentMiniFrame(TRUE);
  CheckDocking(pMiniFrame != nullptr, "\"命令\" floats");
  if (pMiniFrame == nullptr) return;
  // Over the client area the central group comes up in its middle; then its top marker.
  const int nTop = DragFrameTo(pMiniFrame, [pFrame] {
    CRect rectClient;
    pFrame->GetDockManager()->GetSmartDockingManagerPermanent();
    rectClient = pFrame->GetDockManager()->GetClientAreaBounds();
    pFrame->ClientToScreen(&rectClient);
    HeadlessMouseMove(rectClient.CenterPoint().x + 40, rectClient.CenterPoint().y + 40);
    HeadlessRunUntilIdle();
    return CentralMarkerPoint(pFrame, 6);
  });
  CheckDocking(nTop == 6, "the central group's top marker is highlighted under the cursor");
  CheckDocking(command.GetParentMiniFrame(TRUE) == nullptr && command.GetDefaultSlider() != nullptr &&
                   (command.GetCurrentAlignment() & CBRS_ALIGN_TOP) != 0,
               "dropped on the top marker, \"命令\" docks along the top of the client area");
  const CRect rectCommand = PlaceInFrame(pFrame, &command);
  printf("docked on top: %d,%d,%d,%d\n", rectCommand.left, rectCommand.top, rectCommand.right, rectCommand.bottom);

  help.ShowWindow(SW_SHOWNOACTIVATE);
  help.FloatControlBar(CRect(460, 380, 660, 540), KIT_DM_SHOW, true);
  HeadlessRunUntilIdle();
  pMiniFrame = help.GetParentMiniFrame(TRUE);
  CheckDocking(pMiniFrame != nullptr, "\"帮助\" floats");
  if (pMiniFrame == nullptr) return;
  CRect rectTarget;
  command.GetWindowRect(&rectTarget);
  const int nCentre = DragFrameTo(pMiniFrame, [pFrame, &rectTarget] {
    // Over "命令" the central group comes up on it; then its middle marker.
    HeadlessMouseMove(rectTarget.CenterPoint().x, rectTarget.CenterPoint().y);
    HeadlessRunUntilIdle();
    const CPoint pt = CentralMarkerPoint(pFrame, 8);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessSaveScreenPng((outDirForMarkers() + "/uilib-demo-docking-central-marker.png").c_str());
    return pt;
  });
  CKitBaseTabbedBar* pTabbed = command.GetParentTabbedBar();
  CheckDocking(nCentre == 8, "the central marker is highlighted over \"命令\"");
  CheckDocking(pTabbed != nullptr && help.GetParentTabbedBar() == pTabbed && pTabbed->FindBarByTabNumber(0) == &command &&
                   pTabbed->FindBarByTabNumber(1) == &help,
               "dropped on the central marker, \"帮助\" and \"命令\" are one tabbed pane, \"命令\" first");
  if (pTabbed == nullptr) return;
  CheckDocking(PlaceInFrame(pFrame, pTabbed) == rectCommand, "the tabbed pane takes \"命令\"'s place");
  printf("tabbed: %s\n", pFrame->TabbedLayout().c_str());
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-tabbed.png").c_str());

  // "帮助"'s tab, the active one, double-clicked floats; its frame's caption double-clicked
  // docks it back.
  CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
  CRect rectTab;
  pTabs->GetTabRect(1, rectTab);
  CPoint ptTab = rectTab.CenterPoint();
  pTabs->ClientToScreen(&ptTab);
  DoubleClickAt(ptTab);
  pMiniFrame = help.GetParentMiniFrame(TRUE);
  CheckDocking(pMiniFrame != nullptr && pTabbed->GetTabsNum() == 1, "a double click floats \"帮助\"'s tab");
  if (pMiniFrame == nullptr) return;
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-tab-floating.png").c_str());
  CRect rectCaption, rectFloat;
  pMiniFrame->GetCaptionRect(rectCaption);
  pMiniFrame->GetWindowRect(&rectFloat);
  rectCaption.OffsetRect(rectFloat.TopLeft());
  DoubleClickAt(CPoint(rectCaption.left + 6, rectCaption.CenterPoint().y));
  CheckDocking(help.GetParentTabbedBar() == pTabbed && pTabbed->GetTabsNum() == 2,
               "a double click on its frame docks \"帮助\" back as a tab");

  // The group's visible tabs become documents of the frame; each comes back from its document.
  const HWND hTabbed = pTabbed->GetSafeHwnd();
  pTabbed->ConvertToTabbedDocument(FALSE);
  HeadlessRunUntilIdle();
  CheckDocking(command.IsTabbedDocument() && help.IsTabbedDocument() && !::IsWindow(hTabbed),
               "both tabs become documents and their tabbed pane goes");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-tabs-documents.png").c_str());
  for (CDemoPane* pPane : {&command, &help}) {
    auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pPane->GetParent());
    if (pChild != nullptr) pFrame->ReturnBarFromTabbedDocument(pChild);
    HeadlessRunUntilIdle();
  }
  CheckDocking(!command.IsTabbedDocument() && !help.IsTabbedDocument() && command.GetParentTabbedBar() != nullptr &&
                   help.GetParentTabbedBar() == command.GetParentTabbedBar(),
               "given back, the two are tabs of one tabbed pane again");
  printf("tabbed at the end: %s\n", pFrame->TabbedLayout().c_str());
}

// Runs an auto-hidden pane's slide on its timer to its end.
void RunSlide(CKitDockingControlBar& pane) {
  for (int i = 0; i < 1000 && pane.IsSliding(); ++i) HeadlessAdvanceAndRun(1, 1);
}

// Clicks a caption button of a pane as a hand would: onto it, down and up.
void ClickCaptionButton(CKitDockingControlBar& pane, UINT nHit) {
  CKitCaptionButton* pButton = pane.FindButtonByHit(nHit);
  if (pButton == nullptr) return;
  CRect rectWindow;
  pane.GetWindowRect(&rectWindow);
  CRect rect = pButton->GetRect();
  rect.OffsetRect(rectWindow.TopLeft());
  const CPoint pt = rect.CenterPoint();
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
}

// The pane's inner edge against its edge bar: 0 when it stopped at the bar.
int GapToEdgeBar(CDockingDemoFrame* pFrame, CKitDockingControlBar& pane, DWORD dwSide) {
  CKitAutoHideDockBar* pBar =
      DYNAMIC_DOWNCAST(CKitAutoHideDockBar, pFrame->GetDockManager()->FindDockBar(dwSide, FALSE));
  if (pBar == nullptr) return -1;
  const CRect d = PlaceInFrame(pFrame, pBar), p = PlaceInFrame(pFrame, &pane);
  switch (dwSide) {
    case CBRS_ALIGN_LEFT: return p.left - d.right;
    case CBRS_ALIGN_RIGHT: return d.left - p.right;
    case CBRS_ALIGN_TOP: return p.top - d.bottom;
    default: return d.top - p.bottom;
  }
}

// The auto-hidden panes: the hover delay, a slide in and out, "搜索" pinned and unpinned, and
// buttons on all four sides.
void CheckAutoHidePanes(CDockingDemoFrame* pFrame, const std::string& outDir) {
  CDemoPane& tools = *pFrame->m_autoHide[0];
  CDemoPane& debug = *pFrame->m_autoHide[1];
  CDemoPane& message = *pFrame->m_autoHide[2];
  CDemoPane& search = *pFrame->m_docked[2];
  CRect rectClient;
  pFrame->GetClientRect(&rectClient);
  pFrame->ClientToScreen(&rectClient);
  const CPoint ptAway = rectClient.CenterPoint();
  printf("auto-hide: %s\n", pFrame->AutoHideLayout().c_str());
  CheckDocking(tools.IsInAutoHideMode() && debug.IsInAutoHideMode() && !tools.IsWindowVisible() &&
                   !debug.IsWindowVisible(),
               "\"工具箱\" and \"调试\" are buttons at their edges");

  // Resting on the left button: less than 400 ms brings nothing, then the pane slides in.
  const CPoint ptTools = CDockingDemoFrame::AutoHideButtonPoint(tools);
  HeadlessMouseMove(ptTools.x, ptTools.y);
  HeadlessAdvanceAndRun(380, 10);
  CheckDocking(!tools.IsWindowVisible(), "less than 400 ms on the button slides nothing in");
  HeadlessAdvanceAndRun(30, 10);
  CheckDocking(tools.IsWindowVisible() && tools.IsSliding(), "after 400 ms on the button the pane slides in");
  HeadlessAdvanceAndRun(50, 10);
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-autohide-sliding.png").c_str());
  RunSlide(tools);
  CheckDocking(GapToEdgeBar(pFrame, tools, CBRS_ALIGN_LEFT) == 0, "the pane stops at its edge bar");
  HeadlessMouseMove(ptAway.x, ptAway.y);
  HeadlessAdvanceAndRun(1000, 10);
  CheckDocking(!tools.IsWindowVisible(), "the cursor gone, the pane slides back out of sight");

  // "搜索" pinned: out of sight, in again on hover, unpinned back where it was.
  const CRect rectSearch = PlaceInFrame(pFrame, &search);
  ClickCaptionButton(search, KIT_HT_PIN);
  HeadlessMouseMove(ptAway.x, ptAway.y);
  HeadlessAdvanceAndRun(400, 10);
  CheckDocking(search.IsInAutoHideMode() && !search.IsWindowVisible(), "pinned, \"搜索\" slides out of sight");

  // "消息" joins at the top: buttons on all four sides.
  CRect rectMessage = kAutoHidePanes[2].rect;
  pFrame->ClientToScreen(&rectMessage);
  CheckDocking(message.DockToFrameWindow(CBRS_ALIGN_TOP, &rectMessage) &&
                   message.SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, nullptr, FALSE) != nullptr,
               "\"消息\" hides at the top");
  pFrame->RecalcLayout();
  pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  printf("four sides: %s\n", pFrame->AutoHideLayout().c_str());
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-autohide-sides.png").c_str());

  const CPoint ptSearch = CDockingDemoFrame::AutoHideButtonPoint(search);
  HeadlessMouseMove(ptSearch.x, ptSearch.y);
  HeadlessAdvanceAndRun(420, 10);
  RunSlide(search);
  CheckDocking(search.IsWindowVisible() && GapToEdgeBar(pFrame, search, CBRS_ALIGN_RIGHT) == 0,
               "on hover \"搜索\" slides in to its edge bar");
  ClickCaptionButton(search, KIT_HT_PIN);
  // "消息" goes with its button.
  message.DestroyWindow();
  HeadlessMouseMove(ptAway.x, ptAway.y);
  pFrame->RecalcLayout();
  HeadlessRunUntilIdle();
  CheckDocking(!search.IsInAutoHideMode() && search.GetAutoHideToolBar() == nullptr &&
                   PlaceInFrame(pFrame, &search) == rectSearch,
               "unpinned, \"搜索\" docks where it was");
  CheckDocking(pFrame->GetDockManager()->FindDockBar(CBRS_ALIGN_TOP, FALSE)->GetControlBarList().IsEmpty(),
               "\"消息\" gone, its button went with it");
  printf("auto-hide at the end: %s\n", pFrame->AutoHideLayout().c_str());
}

// The tabbed pane of "命令" and "帮助" pinned: both tabs hide at the top edge as one group of
// two buttons side by side; "帮助" slides in on its own button and, unpinned, brings the group
// back as the tabbed pane it was, "命令" first, where it was. Pinned again, the group is what
// the next start finds.
std::string CheckPinnedGroup(CDockingDemoFrame* pFrame, const std::string& outDir) {
  CDemoPane& command = *pFrame->m_tabbed[0];
  CDemoPane& help = *pFrame->m_tabbed[1];
  CKitBaseTabbedBar* pTabbed = command.GetParentTabbedBar();
  CheckDocking(pTabbed != nullptr, "\"命令\" and \"帮助\" are tabs before the pin");
  if (pTabbed == nullptr) return "";
  const std::string tabbed = pFrame->TabbedLayout();
  CRect rectClient;
  pFrame->GetClientRect(&rectClient);
  pFrame->ClientToScreen(&rectClient);
  const CPoint ptAway = rectClient.CenterPoint();
  ClickCaptionButton(*pTabbed, KIT_HT_PIN);
  HeadlessMouseMove(ptAway.x, ptAway.y);
  HeadlessAdvanceAndRun(400, 10);
  printf("pinned group: %s\n", pFrame->PinnedGroupLayout().c_str());
  CKitAutoHideToolBar* pFirst = command.IsInAutoHideMode() ? command.GetAutoHideToolBar() : nullptr;
  CKitAutoHideToolBar* pSecond = help.IsInAutoHideMode() ? help.GetAutoHideToolBar() : nullptr;
  CheckDocking(pFirst != nullptr && pSecond != nullptr && pFirst != pSecond && !command.IsWindowVisible() &&
                   !help.IsWindowVisible() && !pTabbed->IsWindowVisible(),
               "pinned, the two tabs are buttons of their own and the tabbed pane hides");
  if (pFirst == nullptr || pSecond == nullptr) return "";
  CKitDockBar* pTopBar = pFrame->GetDockManager()->FindDockBar(CBRS_ALIGN_TOP, FALSE);
  const CRect rectFirst = PlaceInFrame(pFrame, pFirst), rectSecond = PlaceInFrame(pFrame, pSecond);
  CheckDocking(pFirst->GetParentDockBar() == pTopBar && pSecond->GetParentDockBar() == pTopBar &&
                   rectSecond.left > rectFirst.left && rectSecond.left <= rectFirst.right,
               "the two buttons lie side by side at the top edge, \"命令\" first");
  CheckDocking(pFirst->m_bFirstInGroup && !pFirst->m_bLastInGroup && !pSecond->m_bFirstInGroup &&
                   pSecond->m_bLastInGroup && pFirst->m_bRecentState != pSecond->m_bRecentState,
               "the group's first, last and active buttons are marked");
  pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-group-pinned.png").c_str());

  // "帮助" on its own button.
  const CPoint ptHelp = CDockingDemoFrame::AutoHideButtonPoint(help);
  HeadlessMouseMove(ptHelp.x, ptHelp.y);
  HeadlessAdvanceAndRun(420, 10);
  RunSlide(help);
  CheckDocking(help.IsWindowVisible() && !command.IsWindowVisible() && GapToEdgeBar(pFrame, help, CBRS_ALIGN_TOP) == 0,
               "on its button \"帮助\" alone slides in to the top edge bar");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-group-sliding.png").c_str());
  ClickCaptionButton(help, KIT_HT_PIN);
  HeadlessMouseMove(ptAway.x, ptAway.y);
  pFrame->RecalcLayout();
  HeadlessRunUntilIdle();
  printf("group unpinned: %s\n", pFrame->TabbedLayout().c_str());
  CheckDocking(!command.IsInAutoHideMode() && !help.IsInAutoHideMode() && pFrame->TabbedLayout() == tabbed,
               "\"帮助\" unpinned brings the group back as the tabbed pane it was, \"命令\" first, where it was");

  // Pinned again: the next start finds the group at the top edge.
  if (CKitBaseTabbedBar* pAgain = command.GetParentTabbedBar()) ClickCaptionButton(*pAgain, KIT_HT_PIN);
  HeadlessMouseMove(ptAway.x, ptAway.y);
  HeadlessAdvanceAndRun(400, 10);
  const std::string group = pFrame->PinnedGroupLayout();
  CheckDocking(group != "not pinned", "the group is pinned again");
  return group;
}

void CloseDocking(CDockingDemoFrame* pFrame) {
  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
}

}  // namespace

int RunDockingSceneHeadless(const std::string& outDir) {
  char tmpl[] = "/tmp/uilib_docking_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);
  {
    CKitWorkspace workspace;
    workspace.SetRegistryBase(kDockingSection);
    workspace.InitContextMenuManager();
    CDockingDemoFrame* pFrame = StartDocking();
    if (pFrame == nullptr) {
      printf("FAILED: the frame could not be made\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    CheckDocking((CKitDockManager::GetDockMode() & KIT_DT_SMART) != 0, "the dock manager docks with the markers");
    const std::string initial = pFrame->BandOrder();
    printf("bands at the start: %s\n", initial.c_str());
    CheckDocking(initial == "59664 59665 59666", "three bands in their order of making");
    CRect rectRebar, rectClient;
    pFrame->m_rebar.GetWindowRect(&rectRebar);
    pFrame->ScreenToClient(&rectRebar);
    pFrame->GetClientRect(&rectClient);
    CheckDocking(rectRebar.top == 0 && rectRebar.Width() == rectClient.Width() && rectRebar.Height() > 0,
                 "the rebar lies along the frame's top edge");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-docking.png").c_str());

    CKitMultiMiniFrameWnd* pGroup = pFrame->Group();
    CheckDocking(pGroup != nullptr && !pFrame->m_bGroupRestored, "a fresh store: the group is made");
    if (pGroup != nullptr) {
      printf("group at the start: %s\n", pFrame->GroupLayout().c_str());
      CheckGroupTiles(pFrame, "made");
      HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-panes.png").c_str());
      // Narrowed, the left half keeps its share and gives up that share of the width.
      CKitBarContainer* pLeft = pGroup->GetContainerManager().GetRootContainer()->m_pLeftContainer;
      CheckDocking(pLeft != nullptr, "the left half is a node of two panes");
      CRect rectGroup;
      pGroup->GetWindowRect(&rectGroup);
      CRect rectLeft;
      pFrame->m_panes[0]->GetWindowRect(&rectLeft);
      const int nShare = pLeft != nullptr ? pLeft->m_nPercent : 0;
      pGroup->SetWindowPos(nullptr, 0, 0, rectGroup.Width() - 120, rectGroup.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      HeadlessRunUntilIdle();
      CRect rectNarrowed;
      pFrame->m_panes[0]->GetWindowRect(&rectNarrowed);
      CheckDocking(pLeft != nullptr && pLeft->m_nPercent == nShare, "narrowed, the left half keeps its share");
      CheckDocking(std::abs(rectLeft.Width() - rectNarrowed.Width() - nShare * 120 / 100) <= 1,
                   "narrowed, the left half gives up its share of the width");
      CheckGroupTiles(pFrame, "narrowed");
    }
    const std::string group = pFrame->GroupLayout();
    printf("group at the end: %s\n", group.c_str());
    CheckDockedPanes(pFrame, outDir);
    CheckAutoHidePanes(pFrame, outDir);
    const std::string autoHidden = pFrame->AutoHideLayout();
    const std::string docked = pFrame->DockedLayout();
    printf("docked at the end: %s\n", docked.c_str());

    pFrame->MoveFirstBandToEnd();
    HeadlessRunUntilIdle();
    const std::string moved = pFrame->BandOrder();
    printf("bands moved: %s\n", moved.c_str());
    CheckDocking(moved == "59665 59666 59664", "the first band went to the end");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-docking-reordered.png").c_str());
    g_markerShotDir = outDir;
    CheckTabbedDrops(pFrame, outDir);
    const std::string tabbed = pFrame->TabbedLayout();
    const std::string pinned = CheckPinnedGroup(pFrame, outDir);
    const std::string dockedWithTabs = pFrame->DockedLayout();
    printf("docked with the tabbed pane: %s\n", dockedWithTabs.c_str());
    g_dockingFailures += RunOutlookBarHeadless(outDir, pFrame);
    g_dockingFailures += RunDockingOutlookSheetHeadless(pFrame, outDir);
    CloseDocking(pFrame);

    // The next start on the same store finds the bands as they were left.
    CDockingDemoFrame* pNext = StartDocking();
    if (pNext == nullptr) {
      printf("FAILED: the frame could not be made again\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    const std::string again = pNext->BandOrder();
    printf("bands at the next start: %s\n", again.c_str());
    CheckDocking(again == moved, "the next start shows the band order the first one left");
    printf("group at the next start: %s\n", pNext->GroupLayout().c_str());
    CheckDocking(pNext->m_bGroupRestored, "the next start finds the group");
    CheckDocking(pNext->GroupLayout() == group, "the next start finds the panes where the first one left them");
    printf("docked at the next start: %s\n", pNext->DockedLayout().c_str());
    CheckDocking(pNext->m_bDockedRestored, "the next start finds the docked groups");
    CheckDocking(pNext->DockedLayout() == dockedWithTabs,
                 "the next start finds the docked panes where the first one left them");
    printf("pinned group at the next start: %s\n", pNext->PinnedGroupLayout().c_str());
    CheckDocking(pNext->PinnedGroupLayout() == pinned, "the next start finds the pinned group as the first one left it");
    // "帮助" unpinned: "命令" docks along the top on its own and "帮助" joins it as its tab, in a
    // tabbed pane made again in "命令"'s place.
    CDemoPane& help = *pNext->m_tabbed[1];
    const CPoint ptHelp = CDockingDemoFrame::AutoHideButtonPoint(help);
    HeadlessMouseMove(ptHelp.x, ptHelp.y);
    HeadlessAdvanceAndRun(420, 10);
    RunSlide(help);
    ClickCaptionButton(help, KIT_HT_PIN);
    HeadlessRunUntilIdle();
    const std::string unpinned = pNext->TabbedLayout();
    printf("tabbed at the next start, unpinned: %s\n", unpinned.c_str());
    CheckDocking(unpinned.rfind("top: 59688 59689 at ", 0) == 0 && unpinned.size() > 7 &&
                     unpinned.compare(unpinned.size() - 7, 7, " docked") == 0 && tabbed.rfind("top: 59688 59689 at ", 0) == 0,
                 "unpinned at the next start, the group is a tabbed pane again along the top, \"命令\" first");
    printf("auto-hide at the next start: %s\n", pNext->AutoHideLayout().c_str());
    CheckDocking(pNext->m_bAutoHideRestored && pNext->AutoHideLayout() == autoHidden,
                 "the next start finds the auto-hidden panes as the first one left them");
    g_dockingFailures += RunOutlookBarHeadless(outDir, pNext);
    CloseDocking(pNext);
  }
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_dockingFailures ? "uilib demo docking: FAILED" : "uilib demo docking: all checks passed");
  return g_dockingFailures ? 1 : 0;
}

int RunDockingSceneDesktop(int seconds, const std::string& shot) {
  CKitWorkspace workspace;
  workspace.SetRegistryBase(kDockingSection);
  // The panes' menus ("&Tabbed Document") and the document tab's menu.
  workspace.InitContextMenuManager();
  CDockingDemoFrame* pFrame = StartDocking();
  if (pFrame == nullptr) return 1;
  printf("bands at the start: %s\n", pFrame->BandOrder().c_str());
  printf("group %s: %s\n", pFrame->m_bGroupRestored ? "restored" : "made", pFrame->GroupLayout().c_str());
  printf("docked %s: %s\n", pFrame->m_bDockedRestored ? "restored" : "made", pFrame->DockedLayout().c_str());
  printf("auto-hide %s: %s\n", pFrame->m_bAutoHideRestored ? "restored" : "made", pFrame->AutoHideLayout().c_str());
  const CPoint ptButton = CDockingDemoFrame::AutoHideButtonPoint(*pFrame->m_autoHide[0]);
  printf("auto-hide button at %d,%d\n", ptButton.x, ptButton.y);
  const CRect rectSlider = pFrame->LeftSliderRect();
  printf("left slider at %d,%d\n", rectSlider.CenterPoint().x, rectSlider.CenterPoint().y);
  printf("tabbed %s\n", pFrame->TabbedLayout().c_str());
  // A fresh store: "命令" and "帮助" float for the hand to drop on the markers.
  const CPoint floats[] = {CPoint(600, 110), CPoint(620, 330)};
  for (size_t i = 0; i < pFrame->m_tabbed.size() && pFrame->m_tabbed[0]->GetParentTabbedBar() == nullptr; ++i) {
    CDemoPane& pane = *pFrame->m_tabbed[i];
    pane.ShowWindow(SW_SHOWNOACTIVATE);
    pane.FloatControlBar(CRect(floats[i], CSize(200, 120)), KIT_DM_SHOW, true);
    CKitMiniFrameWnd* pMiniFrame = pane.GetParentMiniFrame(TRUE);
    if (pMiniFrame == nullptr) continue;
    CRect rectCaption, rectFloat;
    pMiniFrame->GetCaptionRect(rectCaption);
    pMiniFrame->GetWindowRect(&rectFloat);
    rectCaption.OffsetRect(rectFloat.TopLeft());
    printf("float %d caption at %d,%d\n", (int)i, rectCaption.left + 6, rectCaption.CenterPoint().y);
  }
  CRect rectClientArea = pFrame->GetDockManager()->GetClientAreaBounds();
  pFrame->ClientToScreen(&rectClientArea);
  printf("client area at %d,%d\n", rectClientArea.CenterPoint().x + 40, rectClientArea.CenterPoint().y + 40);
  fflush(stdout);
  // While a drag shows the central group, where its top and middle markers are; where "命令"
  // is once docked; where "帮助"'s tab is, or its floating frame's caption, and when it came
  // home as a tab again.
  std::string lastMarkers, lastCommand, lastHelp;
  RunDesktopSeconds(seconds, shot, [pFrame, &lastMarkers, &lastCommand, &lastHelp](const MSG& msg) {
    const std::string help = pFrame->HelpPlace();
    if (help != lastHelp) {
      if (lastHelp.rfind("help floating", 0) == 0 && help.rfind("help tab at", 0) == 0)
        printf("help docked home as a tab: %s\n", pFrame->TabbedLayout().c_str());
      lastHelp = help;
      if (!help.empty()) printf("%s\n", help.c_str());
      fflush(stdout);
    }
    CKitSmartDockingManager* pSDManager = pFrame->GetDockManager()->GetSmartDockingManagerPermanent();
    if (pSDManager != nullptr && pSDManager->IsStarted() && pSDManager->IsCentralGroupShown()) {
      const CPoint ptTop = CentralMarkerPoint(pFrame, 6), ptMiddle = CentralMarkerPoint(pFrame, 8);
      const std::string text = "markers: top " + std::to_string(ptTop.x) + "," + std::to_string(ptTop.y) +
                               " middle " + std::to_string(ptMiddle.x) + "," + std::to_string(ptMiddle.y);
      if (text != lastMarkers) {
        lastMarkers = text;
        printf("%s\n", text.c_str());
        fflush(stdout);
      }
    }
    CDemoPane& command = *pFrame->m_tabbed[0];
    if (command.GetDefaultSlider() != nullptr) {
      CRect rect;
      command.GetWindowRect(&rect);
      const std::string text =
          "command docked at " + std::to_string(rect.CenterPoint().x) + "," + std::to_string(rect.CenterPoint().y);
      if (text != lastCommand) {
        lastCommand = text;
        printf("%s\n", text.c_str());
        fflush(stdout);
      }
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F7) {
      OpenOutlookDesktop(pFrame);
      return true;
    }
    // F5 opens the property sheet in its Outlook look, F5 again closes it.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F5 && CloseDockingOutlookSheet()) {
      printf("sheet closed\n");
      fflush(stdout);
      return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F5) {
      printf("%s\n", OpenDockingOutlookSheet(pFrame) ? "sheet open in the Outlook look" : "FAILED: the sheet has no Outlook look");
      fflush(stdout);
      return true;
    }
    if (OutlookDesktopTakes(msg)) return true;
    MSG m = msg;
    return msg.message == WM_KEYDOWN && (msg.wParam == VK_F8 || msg.wParam == VK_F9) && pFrame->PreTranslateMessage(&m);
  });
  CloseOutlookDesktop();
  printf("bands at the end: %s\n", pFrame->BandOrder().c_str());
  printf("group at the end: %s\n", pFrame->GroupLayout().c_str());
  printf("docked at the end: %s\n", pFrame->DockedLayout().c_str());
  printf("tabbed at the end: %s\n", pFrame->TabbedLayout().c_str());
  printf("auto-hide at the end: %s\n", pFrame->AutoHideLayout().c_str());
  fflush(stdout);
  // Closing the frame saves the layout for the next run.
  pFrame->SendMessage(WM_CLOSE);
  return g_dockingFailures ? 1 : 0;
}

DEMO_SCENE(docking, RunDockingSceneHeadless, RunDockingSceneDesktop);
