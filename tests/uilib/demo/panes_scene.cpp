// The demo's "panes" scene: a library frame with floating docking panes. A floating group holds
// "属性" at the left and, at the right, a tabbed bar with the tabs "输出" and "查找"; the pane
// "图层" floats alone in a frame of its own. Each pane is a coloured area with its name. Dragged
// by its caption close to an edge of a pane of the group, the lone pane's frame joins the group
// beside that pane (its frame goes); a tab dragged off the tabbed bar's strip floats in a frame
// of its own. Headless the program does both with the mouse and checks where the panes went;
// it saves uilib-demo-panes.png, uilib-demo-panes-joined.png and uilib-demo-panes-tab-out.png.
// Then, "图层" hidden, an empty group docked at the frame's left edge takes over the floating
// group: its shown panes dock there with their captions, "图层" stays in the floating frame,
// which hides (uilib-demo-panes-taken.png).
// On the desktop it prints where to press and where to let go, for scripts/uilib-demo.
#include "scene_table.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "demo_pane.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"

namespace {

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

struct PaneLook {
  const char* name;
  UINT id;
  COLORREF colour;
};
constexpr PaneLook kPanes[] = {{"属性", 0xE950, RGB(250, 230, 160)},
                               {"输出", 0xE951, RGB(190, 225, 250)},
                               {"查找", 0xE952, RGB(200, 240, 200)},
                               {"图层", 0xE953, RGB(240, 200, 220)}};

struct Scene {
  CDemoCommandFrame* frame = nullptr;
  std::vector<std::unique_ptr<CDemoPane>> panes;
  CKitMultiMiniFrameWnd* group = nullptr;
  CKitMultiMiniFrameWnd* lone = nullptr;
  CKitBaseTabbedBar* tabbed = nullptr;
  ~Scene() {
    if (frame != nullptr && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    HeadlessRunUntilIdle();
    panes.clear();
    delete frame;
  }
};

CKitMultiMiniFrameWnd* FloatAt(CDemoPane& pane, CRect rect) {
  pane.FloatControlBar(rect, KIT_DM_SHOW, true);
  CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame(TRUE);
  return pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr;
}

bool Start(Scene& scene) {
  scene.frame = new CDemoCommandFrame;
  if (!scene.frame->Create(nullptr, "TAVERIX 浮动窗格演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(20, 20, 1000, 720)))
    return false;
  scene.frame->m_dockManager.Create(scene.frame);
  scene.frame->ShowWindow(SW_SHOW);
  for (const PaneLook& look : kPanes) {
    scene.panes.push_back(std::make_unique<CDemoPane>(look.colour));
    CDemoPane& pane = *scene.panes.back();
    if (!pane.CreateEx(0, nullptr, look.name, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), scene.frame, look.id,
                       KIT_CBRS_FLOAT | KIT_CBRS_CLOSE))
      return false;
    pane.SetWindowText(look.name);
    pane.SetBarStyle(pane.GetBarStyle() | CBRS_FLOAT_MULTI);
    pane.EnableDocking(CBRS_ALIGN_ANY);
  }
  CDemoPane& properties = *scene.panes[0];
  CDemoPane& output = *scene.panes[1];
  CDemoPane& find = *scene.panes[2];
  CDemoPane& layers = *scene.panes[3];
  scene.group = FloatAt(properties, CRect(120, 140, 560, 440));
  if (scene.group == nullptr) return false;
  CKitBarContainerManager& manager = scene.group->GetContainerManager();
  if (!manager.InsertControlBar(&output, &properties, CBRS_ALIGN_RIGHT)) return false;
  scene.tabbed = manager.AttachAsTab(&find, &output);
  if (scene.tabbed == nullptr) return false;
  scene.tabbed->GetUnderlyingTabWnd()->SetActiveTab(0);
  scene.group->RecalcLayout();
  scene.lone = FloatAt(layers, CRect(660, 160, 880, 360));
  if (scene.lone == nullptr) return false;
  scene.frame->UpdateWindow();
  return true;
}

// Where a hand would press and let go.
CPoint LoneCaption(Scene& scene) {
  CRect rect;
  scene.lone->GetWindowRect(&rect);
  return CPoint(rect.left + 40, rect.top + scene.lone->GetCaptionHeight() / 2 + 3);
}
CPoint NearBottomOf(CWnd& pane) {
  CRect rect;
  pane.GetWindowRect(&rect);
  return CPoint(rect.CenterPoint().x, rect.bottom - 4);
}
CPoint FindTab(Scene& scene) {
  CKitBaseTabWnd* pTabs = scene.tabbed->GetUnderlyingTabWnd();
  CRect rect;
  pTabs->GetTabRect(1, rect);
  pTabs->ClientToScreen(&rect);
  return rect.CenterPoint();
}

void Drag(CPoint from, CPoint to) {
  HeadlessMouseMove(from.x, from.y);
  HeadlessMouseDown(from.x, from.y);
  HeadlessRunUntilIdle();
  for (int i = 1; i <= 12; ++i) {
    HeadlessMouseMove(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
    HeadlessRunUntilIdle();
  }
  HeadlessMouseUp(to.x, to.y);
  HeadlessRunUntilIdle();
}

void Redraw(Scene& scene) {
  scene.frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  CKitMiniFrameWnd::RedrawAll();
  HeadlessRunUntilIdle();
}

}  // namespace

int RunPanesSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(1024, 768);
  Scene scene;
  Check(Start(scene), "the frame and its panes could be made");
  if (scene.lone == nullptr) return 1;
  HeadlessRunUntilIdle();
  Redraw(scene);
  CDemoPane& properties = *scene.panes[0];
  CDemoPane& find = *scene.panes[2];
  CDemoPane& layers = *scene.panes[3];
  Check(scene.group->GetControlBarCount() == 2, "the group holds a pane and a tabbed bar");
  Check(scene.group->GetCaptionText().IsEmpty(), "a group names no pane in its caption");
  Check(scene.lone->GetCaptionText() == "图层", "the lone frame names its pane");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-panes.png").c_str());

  // The lone pane's frame, dragged by its caption to the bottom edge of "属性", joins the group.
  const HWND hLone = scene.lone->GetSafeHwnd();
  Drag(LoneCaption(scene), NearBottomOf(properties));
  Check(!::IsWindow(hLone), "the lone pane's frame went");
  Check(layers.GetParent() == scene.group, "the lone pane is in the group");
  Check(scene.group->GetControlBarCount() == 3, "the group holds three");
  CRect rectProperties, rectLayers;
  properties.GetWindowRect(&rectProperties);
  layers.GetWindowRect(&rectLayers);
  Check(rectLayers.top >= rectProperties.bottom && rectLayers.left == rectProperties.left,
        "the joined pane lies below \"属性\"");
  Redraw(scene);
  HeadlessSaveScreenPng((outDir + "/uilib-demo-panes-joined.png").c_str());

  // The tab "查找" dragged off the strip floats in a frame of its own.
  const CPoint tab = FindTab(scene);
  Drag(tab, CPoint(tab.x + 180, tab.y + 140));
  CKitMiniFrameWnd* pOwn = find.GetParentMiniFrame(TRUE);
  Check(pOwn != nullptr && pOwn != scene.group, "the tab floats in a frame of its own");
  Check(scene.tabbed->GetTabsNum() == 1, "one tab is left");
  Check(find.IsWindowVisible(), "the floated pane shows");
  Redraw(scene);
  HeadlessSaveScreenPng((outDir + "/uilib-demo-panes-tab-out.png").c_str());

  // "图层" hidden, an empty group at the frame's left edge takes over the floating group's shown
  // panes; the floating frame keeps "图层" and hides.
  scene.group->ShowPane(&layers, FALSE);
  auto* pSlider = new CKitSlider(TRUE, scene.frame);  // deletes itself with its window
  pSlider->SetBarAlignment(CBRS_ALIGN_LEFT);
  Check(pSlider->CreateEx(0, CKitSlider::SS_VERT | WS_VISIBLE, CRect(0, 0, 4, 400), scene.frame, 0xE954) != FALSE,
        "the left group's slider could be made");
  scene.frame->m_dockManager.AddControlBar(pSlider);
  Check(pSlider->TakeOverContainer(scene.group->GetContainerManager()) != FALSE,
        "the left group took over the floating group");
  Check(properties.GetParent() == scene.frame && scene.tabbed->GetParent() == scene.frame,
        "\"属性\" and the tabbed bar are docked in the frame");
  Check(properties.GetDefaultSlider() == pSlider && scene.tabbed->GetDefaultSlider() == pSlider,
        "the docked panes belong to the left group");
  Check(layers.GetParent() == scene.group, "the hidden pane stayed in the floating frame");
  scene.group->PostMessage(CKitMiniFrameWnd::CheckEmptyMessage(), 0, 0);
  scene.frame->m_dockManager.AdjustDockingLayout();
  HeadlessRunUntilIdle();
  Check(!scene.group->IsWindowVisible(), "the floating frame hides with nothing shown");
  CRect rectDocked, rectTabbed;
  properties.GetWindowRect(&rectDocked);
  scene.tabbed->GetWindowRect(&rectTabbed);
  Check(rectTabbed.left > rectDocked.right, "the tabbed bar lies right of \"属性\" as in the floating group");
  Redraw(scene);
  HeadlessSaveScreenPng((outDir + "/uilib-demo-panes-taken.png").c_str());

  printf("%s\n", g_failures ? "uilib demo panes: FAILED" : "uilib demo panes: all checks passed");
  return g_failures ? 1 : 0;
}

int RunPanesSceneDesktop(int seconds, const std::string& shot) {
  Scene scene;
  if (!Start(scene)) return 1;
  HeadlessRunUntilIdle();
  // The joining pane goes below "属性", so the tab strip stays where it is now.
  const CPoint lone = LoneCaption(scene), target = NearBottomOf(*scene.panes[0]), tab = FindTab(scene);
  printf("lone caption at %d,%d\n", lone.x, lone.y);
  printf("group pane edge at %d,%d\n", target.x, target.y);
  printf("tab at %d,%d\n", tab.x, tab.y);
  fflush(stdout);
  const int result = RunDesktopSeconds(seconds, shot);
  // Where the drags left the panes, for the script to check.
  printf("at the end: the group holds %d, the lone pane %s, %d tab(s) left\n", scene.group->GetControlBarCount(),
         scene.panes[3]->GetParent() == scene.group ? "joined it" : "apart", scene.tabbed->GetTabsNum());
  return result;
}

DEMO_SCENE(panes, RunPanesSceneHeadless, RunPanesSceneDesktop);
