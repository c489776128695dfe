#include "menu_scene.h"
#include "scene_table.h"
#include "demo_frame.h"

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "demo_desktop.h"
#include "platform/app/menu.h"
#include "platform/core/module.h"
#include "platform/core/registry.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

// A library frame that lays its bars out and records the commands it receives.
class CMenuFrame : public CDemoDockingFrame {};

class CDemoToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

// A list of choices no taller than ten rows: a scroll bar beside the items scrolls it.
class CListPopup : public CKitPopupMenu {
 public:
  CListPopup() {
    m_bShowScrollBar = TRUE;
    SetMaxHeight(10 * 22);
  }
};

class CListButton : public CKitToolbarMenuButton {
 public:
  CListButton(HMENU hMenu, LPCSTR lpszText) : CKitToolbarMenuButton(0, hMenu, -1, lpszText) { m_bText = TRUE; }
  CKitPopupMenu* CreatePopupMenu() override { return new CListPopup; }
};

struct Scene {
  CMenuFrame* frame = nullptr;
  std::unique_ptr<CDemoToolBar> bar;
  std::unique_ptr<CDemoToolBar> paletteImages;  // loads the palette's images, never shown
  CKitToolbarMenuButton* menuButton = nullptr;
  CKitToolbarMenuButton* paletteButton = nullptr;
};

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

constexpr UINT kMainMenu = 110;
constexpr UINT kPaletteMenu = 130;

BOOL Build(Scene& scene) {
  scene.frame = new CMenuFrame;
  if (!scene.frame->Create(nullptr, "TAVERIX 菜单演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(30, 20, 830, 560)))
    return FALSE;
  CMenuFrame* frame = scene.frame;
  frame->m_bAutoMenuEnable = FALSE;
  frame->m_dockManager.Create(frame);
  if (!frame->m_dockManager.EnableDocking(CBRS_ALIGN_ANY)) return FALSE;

  scene.paletteImages = std::make_unique<CDemoToolBar>();
  if (!scene.paletteImages->Create(frame, WS_CHILD | CBRS_TOP, 0xE9F0)) return FALSE;
  Check(scene.paletteImages->LoadToolBar(kPaletteMenu), "the palette's images load");

  scene.bar = std::make_unique<CDemoToolBar>();
  CDemoToolBar* pBar = scene.bar.get();
  if (!pBar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900)) return FALSE;
  pBar->SetWindowText("菜单");
  Check(pBar->LoadToolBar(110), "toolbar 110 loads");

  // The main menu as one drop-down button.
  HMENU hMain = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(kMainMenu));
  Check(hMain != nullptr, "menu 110 loads");
  CKitToolbarMenuButton menuButton(0, hMain, -1, "菜单(&M)");
  menuButton.m_bText = TRUE;
  menuButton.SetMessageWnd(frame);
  const int iMenu = pBar->InsertButton(menuButton, 0);
  pBar->InsertSeparator(1);

  // The palette: title and image from the menu resource's first popup, rows and tear-off id.
  HMENU hPaletteMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(kPaletteMenu));
  HMENU hPalette = hPaletteMenu != nullptr ? ::GetSubMenu(hPaletteMenu, 0) : nullptr;
  Check(hPalette != nullptr, "palette menu 130 loads");
  char szTitle[64] = {0};
  if (hPaletteMenu != nullptr) ::GetMenuStringA(hPaletteMenu, 0, szTitle, sizeof(szTitle), MF_BYPOSITION);
  const UINT uiFirst = hPalette != nullptr ? ::GetMenuItemID(hPalette, 0) : 0;
  CKitToolbarMenuButton palette(uiFirst, hPalette, CKitToolBar::GetDefaultImage(uiFirst), szTitle);
  palette.SetMessageWnd(frame);
  palette.SetMenuPaletteMode(TRUE, 3);
  palette.SetTearOff(kPaletteMenu);
  const int iPalette = pBar->InsertButton(palette, 2);
  if (hMain != nullptr) ::DestroyMenu(hMain);
  if (hPaletteMenu != nullptr) ::DestroyMenu(hPaletteMenu);

  scene.menuButton = dynamic_cast<CKitToolbarMenuButton*>(pBar->GetButton(iMenu));
  scene.paletteButton = dynamic_cast<CKitToolbarMenuButton*>(pBar->GetButton(iPalette));
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  frame->m_dockManager.DockControlBar(pBar);
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  frame->UpdateWindow();
  return scene.menuButton != nullptr && scene.paletteButton != nullptr;
}

void Press(CWnd* pBar, const CRect& rect) {
  CPoint pt = rect.CenterPoint();
  pBar->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
}

// The keys go to the open menu as the frame's key routing sends them.
void Key(UINT vk) {
  if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu()) pMenu->SendMessage(WM_KEYDOWN, vk);
  HeadlessRunUntilIdle();
}

int OpenMenus() {
  int n = 0;
  for (CKitPopupMenu* p = CKitPopupMenu::GetActiveMenu(); p != nullptr; p = p->GetParentPopupMenu()) ++n;
  return n;
}

}  // namespace

int RunMenuSceneHeadless(const std::string& outDir) {
  HeadlessInit();
  HeadlessSetScreenSize(1024, 768);
  char tmpl[] = "/tmp/uilib_demo_menus_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  RegSetStoreFolderForTesting(folder != nullptr ? folder : "/tmp");
  Scene scene;
  if (!Build(scene)) {
    printf("uilib demo menus: the frame could not be built\n");
    return 1;
  }
  HeadlessRunUntilIdle();

  // The drop-down button opens the main menu; Down and Right move into File.
  Press(scene.bar.get(), scene.menuButton->Rect());
  Check(scene.menuButton->GetPopupMenu() != nullptr, "a press on the drop-down button opens its menu");
  Key(VK_DOWN);
  Key(VK_RIGHT);
  Check(OpenMenus() == 2, "Right opens the File menu");
  Key(VK_DOWN);
  CKitPopupMenu* pFile = CKitPopupMenu::GetActiveMenu();
  Check(pFile != nullptr && pFile->GetMenuBar()->GetHighlighted() == 1, "Down moves to Open");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-menus.png").c_str());
  Key(VK_RETURN);
  HeadlessRunUntilIdle();
  Check(OpenMenus() == 0, "choosing Open closes both menus");
  Check(scene.frame->commands.size() == 1 && scene.frame->commands[0] == 57601, "the frame receives Open (57601)");

  // The palette's face runs its first command; its arrow opens it as a grid with its tear-off
  // caption.
  Press(scene.bar.get(), scene.paletteButton->GetArrowRect());
  CKitPopupMenu* pPalette = scene.paletteButton->GetPopupMenu();
  Check(pPalette != nullptr, "a press on the palette opens it");
  if (pPalette != nullptr) {
    Check(pPalette->GetMenuBar()->m_bPaletteMode, "the palette shows a grid");
    Check(pPalette->GetMenuItemCount() == 14, "the palette holds the 14 commands of its menu");
    Check(pPalette->IsTearOffCaptionShown(), "the palette has a tear-off caption");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-menus-palette.png").c_str());
    Key(VK_ESCAPE);
  }
  Check(OpenMenus() == 0, "Escape closes the palette");

  // A list of the twenty-four font sizes in a popup ten rows high: its scroll bar scrolls it.
  HMENU hSizes = ::CreatePopupMenu();
  for (int i = 0; i < 24; ++i) {
    char szSize[16];
    snprintf(szSize, sizeof(szSize), "%d 磅", 8 + 2 * i);
    ::AppendMenuA(hSizes, MF_STRING, 0xE700 + i, szSize);
  }
  auto* pListButton = new CListButton(hSizes, "字号");
  ::DestroyMenu(hSizes);
  pListButton->SetMessageWnd(scene.frame);
  scene.bar->InsertButtonObject(pListButton, 3);
  scene.bar->AdjustLayout();
  scene.frame->RecalcLayout();
  HeadlessRunUntilIdle();
  Press(scene.bar.get(), pListButton->Rect());
  CKitPopupMenu* pList = pListButton->GetPopupMenu();
  Check(pList != nullptr && pList->IsScrollable(), "the list of sizes opens scrolled");
  if (pList != nullptr) {
    Check(pList->GetScrollBar().GetSafeHwnd() != nullptr && pList->GetScrollBar().IsWindowVisible(),
          "a scroll bar stands beside the sizes");
    for (int i = 0; i < 3; ++i)
      pList->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)pList->GetScrollBar().GetSafeHwnd());
    HeadlessRunUntilIdle();
    Check(pList->GetMenuBar()->GetOffset() == 3 && pList->GetScrollBar().GetScrollPos() == 3,
          "three lines down the bar show the sizes from the fourth on");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-menus-list.png").c_str());
    Key(VK_ESCAPE);
  }
  Check(OpenMenus() == 0, "Escape closes the list");

  scene.bar->DestroyWindow();
  scene.paletteImages->DestroyWindow();
  scene.frame->DestroyWindow();
  HeadlessRunUntilIdle();
  delete scene.frame;
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_failures ? "uilib demo menus: FAILED" : "uilib demo menus: all checks passed");
  return g_failures ? 1 : 0;
}

// ---- On a desktop ----------------------------------------------------------------------------------
// The program tells the script driving it where to click: the buttons' places at the start, and
// the tear-off caption of the palette once it is open. While two menus are open the first time it
// writes the composed screen beside the final one (<shot>-open.png). At the end it prints the
// commands the frame received and the bars torn off the palette.

Scene* g_desktopScene = nullptr;
std::string g_openShot;
CKitPopupMenu* g_reportedMenu = nullptr;

CPoint ScreenCenter(CWnd* pWnd, const CRect& rect) {
  CPoint pt = rect.CenterPoint();
  pWnd->ClientToScreen(&pt);
  return pt;
}

// Where the script clicks, once the bar has been laid out and drawn.
void ReportButtons() {
  CDemoToolBar* pBar = g_desktopScene->bar.get();
  const CPoint ptMenu = ScreenCenter(pBar, g_desktopScene->menuButton->Rect());
  const CPoint ptPalette = ScreenCenter(pBar, g_desktopScene->paletteButton->GetArrowRect());
  printf("menu button at %d,%d\n", (int)ptMenu.x, (int)ptMenu.y);
  printf("palette arrow at %d,%d\n", (int)ptPalette.x, (int)ptPalette.y);
  fflush(stdout);
}

void CALLBACK ReportMenus(HWND, UINT, UINT_PTR, DWORD) {
  static bool s_bButtonsReported = false;
  if (!s_bButtonsReported) {
    s_bButtonsReported = true;
    ReportButtons();
  }
  CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu();
  if (pActive != g_reportedMenu) {
    g_reportedMenu = pActive;
    const int nOpen = OpenMenus();
    printf("menus open: %d\n", nOpen);
    if (nOpen == 2 && !g_openShot.empty()) {
      cairo_surface_t* screen = win::ComposeScreen();
      if (screen && cairo_surface_write_to_png(screen, g_openShot.c_str()) == CAIRO_STATUS_SUCCESS)
        printf("screenshot: %s\n", g_openShot.c_str());
      g_openShot.clear();
    }
    CKitPopupMenu* pPalette = g_desktopScene->paletteButton->GetPopupMenu();
    if (pPalette != nullptr && pPalette == pActive && pPalette->IsTearOffCaptionShown()) {
      const CPoint pt = ScreenCenter(pPalette, pPalette->GetTearOffCaptionRect());
      printf("tear-off caption at %d,%d\n", (int)pt.x, (int)pt.y);
    }
    fflush(stdout);
  }
}

int RunMenuSceneDesktop(int seconds, const std::string& shot) {
  Scene scene;
  if (!Build(scene)) return 1;
  g_desktopScene = &scene;
  g_openShot = shot.size() > 4 ? shot.substr(0, shot.size() - 4) + "-open.png" : std::string();
  ::SetTimer(nullptr, 0, 100, &ReportMenus);
  RunDesktopSeconds(seconds, shot, [](const MSG& msg) {
    // The frame's key routing is not built yet: keys typed while a menu is open go to it here.
    if (msg.message != WM_KEYDOWN || CKitPopupMenu::GetActiveMenu() == nullptr) return false;
    CKitPopupMenu::GetActiveMenu()->SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
    return true;
  });

  printf("the frame received:");
  for (UINT id : scene.frame->commands) printf(" %u", id);
  printf("\n");
  const CObList& bars = CKitToolBar::GetAllToolbars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolBar*>(bars.GetNext(pos));
    if (p->GetSafeHwnd() == nullptr || (UINT)p->GetDlgCtrlID() != kPaletteMenu) continue;
    CString strTitle;
    p->GetWindowText(strTitle);
    CRect rect;
    p->GetWindowRect(&rect);
    printf("torn off: \"%s\" with %d buttons, %s at %d,%d\n", (LPCSTR)strTitle, p->GetCount(),
           p->IsFloating() ? "floating" : "docked", (int)rect.left, (int)rect.top);
  }
  fflush(stdout);
  g_desktopScene = nullptr;
  scene.bar->DestroyWindow();
  scene.paletteImages->DestroyWindow();
  scene.frame->DestroyWindow();
  delete scene.frame;
  return g_failures ? 1 : 0;
}

DEMO_SCENE(menus, RunMenuSceneHeadless, RunMenuSceneDesktop);
