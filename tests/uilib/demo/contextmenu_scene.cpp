// The demo's "contextmenu" scene: a library frame holding a white document window whose context
// menus are the editor's (menus 112, 532 and 907 of the resource script), registered with the
// workspace's context-menu manager. A right click in the document shows "Context Menu" as a
// library popup at the mouse; the menu key shows it 5 pixels inside the document's corner.
// Headless it right-clicks, saves "uilib-demo-contextmenu.png" with the menu open, chooses
// "复制" by keys and checks that the frame received it, then opens the menu by the menu key and
// closes it with Escape.
#include <cstdio>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "platform/app/winapp.h"
#include "platform/core/registry.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "scene_table.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace {

constexpr UINT kTextMenu = 112;
constexpr UINT kObjectMenu = 532;
constexpr UINT kTableMenu = 907;
constexpr UINT kCopy = 57634;

// A library frame that records the commands it receives.
class CContextFrame : public CDemoCommandFrame {
 public:
  CContextFrame() { printCommands = true; }
};

// The document: a white page with a few lines of text; its context menu comes from the
// workspace, as the editor's views ask for theirs.
class CDocumentWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(rect, RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);
        const char* lines[] = {"文档：在此处单击鼠标右键，", "或者按菜单键，打开上下文菜单。"};
        for (int i = 0; i < 2; ++i) dc.TextOut(24, 24 + i * 22, lines[i]);
        return 0;
      }
      case WM_RBUTTONDOWN: SetFocus(); return 0;
      case WM_CONTEXTMENU: {
        const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (CKitWorkspace* pWorkspace = TheWorkspace()) pWorkspace->ShowPopupMenu(kTextMenu, point, this);
        return 0;
      }
      default: return CWnd::WindowProc(message, wParam, lParam);
    }
  }
  void PostNcDestroy() override {}
};

struct Scene {
  CContextFrame* frame = nullptr;
  CDocumentWnd document;
  CKitWorkspace workspace;
};

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

BOOL Build(Scene& scene) {
  // The editor's three context menus, as its start-up registers them.
  CKitContextMenuManager* pManager = scene.workspace.GetContextMenuManager();
  if (pManager == nullptr || !pManager->AddMenu("Context Menu", kTextMenu) ||
      !pManager->AddMenu("Object Context Menu", kObjectMenu) || !pManager->AddMenu("Table Context Menu", kTableMenu))
    return FALSE;

  scene.frame = new CContextFrame;
  if (!scene.frame->Create(nullptr, "TAVERIX 上下文菜单演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(30, 20, 650, 460)))
    return FALSE;
  CContextFrame* frame = scene.frame;
  frame->m_bAutoMenuEnable = FALSE;
  frame->m_dockManager.Create(frame);
  CRect rectClient;
  frame->GetClientRect(&rectClient);
  rectClient.DeflateRect(12, 12);
  if (!scene.document.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), "文档", WS_CHILD | WS_VISIBLE, rectClient,
                               frame, 1))
    return FALSE;
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  scene.document.SetFocus();
  return TRUE;
}

void Destroy(Scene& scene) {
  if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu())
    if (pMenu->GetSafeHwnd() != nullptr) pMenu->DestroyWindow();
  scene.document.DestroyWindow();
  scene.frame->DestroyWindow();
  delete scene.frame;
  scene.frame = nullptr;
}

// The keys go to the open menu as the frame's key routing sends them.
void Key(UINT vk) {
  if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu()) pMenu->SendMessage(WM_KEYDOWN, vk);
  HeadlessRunUntilIdle();
}

CPoint TopLeft(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect.TopLeft();
}

}  // namespace

int RunContextMenuSceneHeadless(const std::string& outDir) {
  HeadlessInit();
  HeadlessSetScreenSize(1024, 768);
  char tmpl[] = "/tmp/uilib_demo_contextmenu_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  RegSetStoreFolderForTesting(folder != nullptr ? folder : "/tmp");
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  int result = 1;
  {
    Scene scene;
    if (!Build(scene)) {
      printf("uilib demo contextmenu: the frame could not be built\n");
    } else {
      HeadlessRunUntilIdle();
      // A right click in the document opens "Context Menu" at the mouse.
      const CPoint ptClick(260, 200);
      HeadlessMouseMove(ptClick.x, ptClick.y);
      HeadlessMouseDown(ptClick.x, ptClick.y, 1);
      HeadlessMouseUp(ptClick.x, ptClick.y, 1);
      HeadlessRunUntilIdle();
      CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
      Check(pMenu != nullptr, "a right click in the document opens its context menu");
      if (pMenu != nullptr) {
        Check(TopLeft(pMenu) == ptClick, "the context menu opens at the mouse");
        Check(pMenu->GetMenuItemCount() == 10, "the context menu holds the 10 entries of menu 112");
        Key(VK_DOWN);
        Key(VK_DOWN);
        HeadlessSaveScreenPng((outDir + "/uilib-demo-contextmenu.png").c_str());
        Key(VK_RETURN);
      }
      Check(CKitPopupMenu::GetActiveMenu() == nullptr, "choosing an item closes the menu");
      Check(scene.frame->commands == std::vector<UINT>{kCopy}, "the frame receives Copy (57634)");

      // The menu key opens it 5 pixels inside the document's client corner.
      scene.document.SetFocus();
      HeadlessKeyDown(VK_APPS);
      HeadlessKeyUp(VK_APPS);
      HeadlessRunUntilIdle();
      pMenu = CKitPopupMenu::GetActiveMenu();
      Check(pMenu != nullptr, "the menu key opens the context menu");
      if (pMenu != nullptr) {
        CPoint ptCorner(0, 0);
        scene.document.ClientToScreen(&ptCorner);
        Check(TopLeft(pMenu) == ptCorner + CPoint(5, 5), "the menu key's menu opens inside the document's corner");
        Key(VK_ESCAPE);
      }
      Check(CKitPopupMenu::GetActiveMenu() == nullptr, "Escape closes the menu");
      Check(scene.frame->commands.size() == 1, "Escape sends no command");
      Destroy(scene);
      HeadlessRunUntilIdle();
      result = g_failures ? 1 : 0;
    }
  }
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", result ? "uilib demo contextmenu: FAILED" : "uilib demo contextmenu: all checks passed");
  return result;
}

int RunContextMenuSceneDesktop(int seconds, const std::string& shot) {
  Scene scene;
  if (!Build(scene)) return 1;
  RunDesktopSeconds(seconds, shot, [](const MSG& msg) {
    // The frame's key routing is not built yet: keys typed while a menu is open go to it here.
    if (msg.message != WM_KEYDOWN || CKitPopupMenu::GetActiveMenu() == nullptr) return false;
    CKitPopupMenu::GetActiveMenu()->SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
    return true;
  });
  printf("contextmenu: the frame received %d command(s)\n", (int)scene.frame->commands.size());
  Destroy(scene);
  return 0;
}

DEMO_SCENE(contextmenu, RunContextMenuSceneHeadless, RunContextMenuSceneDesktop);
