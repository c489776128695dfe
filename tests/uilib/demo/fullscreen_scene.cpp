// The demo's "fullscreen" scene: a library MDI application with its workspace and four
// toolbars from the resources, two in the top row, one at the left and one at the bottom. F11
// (or the full-screen command) switches full-screen mode on and off; in the mode the frame's
// client area covers the screen, the toolbars are hidden and a small floating toolbar offers
// "Close Full Screen"; Esc leaves the mode too. Closing the frame saves the layout through the
// workspace, the next start finds it. Headless the program moves a toolbar into a row of its
// own by the mouse, enters and leaves the mode (by the key and by the mode's toolbar), checks
// that the layout is exactly as before, closes, starts again on the same store and checks the
// layout once more; it saves uilib-demo-fullscreen.png and uilib-demo-fullscreen-off.png.
#include "scene_table.h"

#include <cairo.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "platform/core/registry.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitfullscreenimpl.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kToolbarResources[] = {110, 115, 117, 140};
constexpr const char* kToolbarNames[] = {"标准", "格式", "绘图", "公式"};
constexpr DWORD kToolbarSides[] = {CBRS_TOP, CBRS_TOP, CBRS_LEFT, CBRS_BOTTOM};
constexpr UINT kDockBars[] = {KIT_IDW_DOCKBAR_TOP, KIT_IDW_DOCKBAR_TOP, KIT_IDW_DOCKBAR_LEFT, KIT_IDW_DOCKBAR_BOTTOM};
constexpr UINT kFirstToolbarId = 0xE900;
constexpr UINT kFirstUserId = 59432;
constexpr UINT kLastUserId = 59441;
// The editor's full-screen command.
constexpr UINT kFullScreenCmd = 51022;
constexpr const char* kSection = "UilibDemoFullScreen";

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

class CFullScreenDemoFrame : public CKitMDIFrameWnd {
 public:
  std::vector<CKitToolBar*> m_bars;
  // On the desktop every switch is announced, with the place of the mode's toolbar button.
  bool m_bAnnounce = false;
  std::string m_shotInMode;
  // The toolbars are plain objects of the frame: their windows go with the frame's, and the
  // frame deletes itself with its window.
  ~CFullScreenDemoFrame() override {
    for (CKitToolBar* pBar : m_bars) delete pBar;
  }
  CKitFullScreenImpl& FullScreen() { return GetFrameImpl().GetFullScreen(); }

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F11) {
      SendMessage(WM_COMMAND, kFullScreenCmd);
      return TRUE;
    }
    // Esc leaves the mode through the frame's key handling.
    const BOOL bWasFullScreen = FullScreen().IsFullScreen();
    const BOOL bTaken = CKitMDIFrameWnd::PreTranslateMessage(pMsg);
    if (m_bAnnounce && bWasFullScreen && !FullScreen().IsFullScreen()) Announce();
    return bTaken;
  }
  void OnFullScreen() {
    FullScreen().ToggleFullScreen();
    if (m_bAnnounce) Announce();
  }
  void Announce();

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFullScreenDemoFrame, CKitMDIFrameWnd)
ON_COMMAND(kFullScreenCmd, &CFullScreenDemoFrame::OnFullScreen)
END_MESSAGE_MAP()

class CDemoToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

// The screen point in the middle of the mode toolbar's first button.
CPoint FullScreenButton(CFullScreenDemoFrame* pFrame) {
  auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, pFrame->FullScreen().GetToolbar());
  if (pBar == nullptr || pBar->GetCount() == 0) return CPoint(-1, -1);
  CRect rect;
  pBar->GetItemRect(0, &rect);
  pBar->ClientToScreen(&rect);
  return rect.CenterPoint();
}

void CALLBACK ShootInMode(HWND, UINT, UINT_PTR id, DWORD);
CFullScreenDemoFrame* g_shotFrame = nullptr;

void CFullScreenDemoFrame::Announce() {
  if (!FullScreen().IsFullScreen()) {
    printf("full screen: off\n");
  } else {
    const CPoint pt = FullScreenButton(this);
    printf("full screen: on, close button at %d,%d\n", pt.x, pt.y);
    // The composed screen in the mode, once it has been drawn.
    g_shotFrame = this;
    ::SetTimer(nullptr, 0, 500, &ShootInMode);
  }
  fflush(stdout);
}

void CALLBACK ShootInMode(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  cairo_surface_t* screen = win::ComposeScreen();
  if (g_shotFrame && screen &&
      cairo_surface_write_to_png(screen, g_shotFrame->m_shotInMode.c_str()) == CAIRO_STATUS_SUCCESS)
    printf("screenshot: %s\n", g_shotFrame->m_shotInMode.c_str());
  fflush(stdout);
}

// The program's start: the frame, its toolbars docked on three sides, the saved layout loaded.
CFullScreenDemoFrame* Start() {
  auto* pFrame = new CFullScreenDemoFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 全屏演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 660)))
    return nullptr;
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  for (size_t i = 0; i < std::size(kToolbarResources); ++i) {
    auto* pBar = new CDemoToolBar;
    pFrame->m_bars.push_back(pBar);
    if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | kToolbarSides[i], kFirstToolbarId + (UINT)i)) return nullptr;
    pBar->SetWindowText(kToolbarNames[i]);
    Check(pBar->LoadToolBar(kToolbarResources[i]), "toolbar " + std::to_string(kToolbarResources[i]) + " loads");
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    if (i == 1)
      pFrame->DockControlBarLeftOf(pBar, pFrame->m_bars[0]);
    else
      pFrame->DockControlBar(pBar, kDockBars[i]);
  }
  pFrame->GetFrameImpl().SetUserToolbarIdRange(nullptr, kFirstUserId, kLastUserId);
  pFrame->FullScreen().SetCommandID(kFullScreenCmd);
  pFrame->GetFrameImpl().OnLoadFrame();
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

// Where every toolbar is: dock bar, row, place in the dock bar and whether it shows; and the
// frame's rectangle.
std::string Layout(CFullScreenDemoFrame* pFrame) {
  std::string text;
  char line[200];
  CRect rect;
  pFrame->GetWindowRect(&rect);
  snprintf(line, sizeof line, "frame at %d,%d %dx%d\n", rect.left, rect.top, rect.Width(), rect.Height());
  text += line;
  for (CKitToolBar* pBar : pFrame->m_bars) {
    CKitDockBar* pDockBar = pBar->GetParentDockBar();
    pBar->GetWindowRect(&rect);
    if (pDockBar) pDockBar->ScreenToClient(&rect);
    snprintf(line, sizeof line, "toolbar %u: dock bar %u row %d at %d,%d %dx%d%s\n", pBar->GetDlgCtrlID(),
             pDockBar ? pDockBar->GetDockBarID() : 0, pDockBar ? pDockBar->GetRowIndex(pBar->GetDockBarRow()) : -1,
             rect.left, rect.top, rect.Width(), rect.Height(), (pBar->GetStyle() & WS_VISIBLE) ? "" : " hidden");
    text += line;
  }
  return text;
}

// The grip of a docked toolbar, where a hand takes it.
CPoint Grip(CKitToolBar* pBar) {
  CRect rect;
  pBar->GetWindowRect(&rect);
  return rect.TopLeft() + CPoint(4, 10);
}

void Pump() {
  for (int n = 0; n < 3; ++n) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (PreTranslateAsThePump(msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    HeadlessRunUntilIdle();
  }
}

void Press(UINT vk) {
  HeadlessKeyPress(vk);
  Pump();
}

// The mouse moves in steps of at most 8 pixels, as a hand would.
void MouseTo(CPoint& ptMouse, CPoint pt) {
  while (ptMouse != pt) {
    const int dx = pt.x - ptMouse.x, dy = pt.y - ptMouse.y;
    ptMouse.x += dx > 8 ? 8 : dx < -8 ? -8 : dx;
    ptMouse.y += dy > 8 ? 8 : dy < -8 ? -8 : dy;
    HeadlessMouseMove(ptMouse.x, ptMouse.y);
    HeadlessRunUntilIdle();
  }
}

void Close(CFullScreenDemoFrame* pFrame) {
  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
}

// In the mode: the client area covers the screen, every toolbar is hidden and only the mode's
// toolbar floats in sight.
void CheckInMode(CFullScreenDemoFrame* pFrame) {
  Check(pFrame->FullScreen().IsFullScreen(), "F11 enters full-screen mode");
  CRect rectClient;
  pFrame->GetClientRect(&rectClient);
  pFrame->ClientToScreen(&rectClient);
  Check(rectClient == CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)),
        "the client area covers the screen");
  for (CKitToolBar* pBar : pFrame->m_bars)
    Check(!(pBar->GetStyle() & WS_VISIBLE), "toolbar " + std::to_string(pBar->GetDlgCtrlID()) + " is hidden");
  CKitControlBar* pBar = pFrame->FullScreen().GetToolbar();
  Check(pBar != nullptr && pBar->IsWindowVisible() && pBar->GetParentMiniFrame(TRUE) != nullptr,
        "the mode's toolbar floats in sight");
}

}  // namespace

int RunFullScreenSceneHeadless(const std::string& outDir) {
  char tmpl[] = "/tmp/uilib_fullscreen_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);
  {
    CKitWorkspace workspace;
    workspace.SetRegistryBase(kSection);
    CFullScreenDemoFrame* pFrame = Start();
    if (pFrame == nullptr) {
      printf("FAILED: the frame could not be made\n");
      return 1;
    }
    HeadlessRunUntilIdle();

    // The second top toolbar is taken by its grip and pulled down into a row of its own.
    CKitToolBar* pMoved = pFrame->m_bars[1];
    CKitDockBarRow* pOldRow = pMoved->GetDockBarRow();
    CPoint ptMouse = Grip(pMoved);
    HeadlessMouseMove(ptMouse.x, ptMouse.y);
    HeadlessMouseDown(ptMouse.x, ptMouse.y);
    HeadlessRunUntilIdle();
    MouseTo(ptMouse, ptMouse + CPoint(0, 40));
    HeadlessMouseUp(ptMouse.x, ptMouse.y);
    HeadlessRunUntilIdle();
    Check(pMoved->GetParentDockBar() != nullptr && pMoved->GetDockBarRow() != pOldRow,
          "the toolbar dragged down lies in another row");
    const std::string before = Layout(pFrame);
    printf("before:\n%s", before.c_str());
    HeadlessSaveScreenPng((outDir + "/uilib-demo-fullscreen-off.png").c_str());

    // F11 on; the mode's toolbar button off.
    Press(VK_F11);
    CheckInMode(pFrame);
    HeadlessSaveScreenPng((outDir + "/uilib-demo-fullscreen.png").c_str());
    const CPoint pt = FullScreenButton(pFrame);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessClick(pt.x, pt.y);
    Pump();
    Check(!pFrame->FullScreen().IsFullScreen(), "the mode's toolbar button leaves the mode");
    Check(Layout(pFrame) == before, "the layout is exactly as before the mode");
    if (Layout(pFrame) != before) printf("after the mode:\n%s", Layout(pFrame).c_str());

    // Again, left by Esc.
    Press(VK_F11);
    CheckInMode(pFrame);
    Press(VK_ESCAPE);
    Check(!pFrame->FullScreen().IsFullScreen(), "Esc leaves the mode");
    Check(Layout(pFrame) == before, "the layout is as before after Esc");

    // Closed in the mode: the normal layout is saved and found by the next start.
    Press(VK_F11);
    Check(pFrame->FullScreen().IsFullScreen(), "in the mode once more before closing");
    Close(pFrame);
    Check(strcmp(workspace.GetRegistryBase(), kSection) == 0, "closing in the mode gives back the section");
    CFullScreenDemoFrame* pNext = Start();
    if (pNext == nullptr) {
      printf("FAILED: the frame could not be made again\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    const std::string after = Layout(pNext);
    Check(after == before, "the next start shows the layout the first one left");
    if (after != before) printf("next start:\n%s", after.c_str());
    Check(pNext->GetFrameImpl().GetUserToolbars().IsEmpty(), "no user toolbar is made by the mode");
    Close(pNext);
  }
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_failures ? "uilib demo fullscreen: FAILED" : "uilib demo fullscreen: all checks passed");
  return g_failures ? 1 : 0;
}

namespace {
CFullScreenDemoFrame* g_desktopFrame = nullptr;
std::string g_shot;

void CALLBACK FinishDesktop(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen && cairo_surface_write_to_png(screen, g_shot.c_str()) == CAIRO_STATUS_SUCCESS)
    printf("screenshot: %s\n", g_shot.c_str());
  printf("at the end:\n%s", Layout(g_desktopFrame).c_str());
  fflush(stdout);
  // Closing the frame (in the mode or not) saves the layout for the next run.
  g_desktopFrame->SendMessage(WM_CLOSE);
  ::PostQuitMessage(0);
}
}  // namespace

int RunFullScreenSceneDesktop(int seconds, const std::string& shot) {
  CKitWorkspace workspace;
  workspace.SetRegistryBase(kSection);
  g_shot = shot;
  // Whether an earlier run left its layout in the store.
  HKEY hKey = nullptr;
  const bool bStored = ::RegOpenKeyExA(HKEY_CURRENT_USER, workspace.GetRegSectionPath(), 0, KEY_READ, &hKey) ==
                       ERROR_SUCCESS;
  if (hKey != nullptr) ::RegCloseKey(hKey);
  g_desktopFrame = Start();
  if (g_desktopFrame == nullptr) return 1;
  g_desktopFrame->m_bAnnounce = true;
  const std::string::size_type dot = shot.rfind(".png");
  g_desktopFrame->m_shotInMode = (dot == std::string::npos ? shot : shot.substr(0, dot)) + "-fullscreen.png";
  // What the start found, and where a hand takes the second top toolbar.
  printf("stored layout: %s\n", bStored ? "found" : "none");
  printf("at the start:\n%s", Layout(g_desktopFrame).c_str());
  const CPoint ptGrip = Grip(g_desktopFrame->m_bars[1]);
  printf("toolbar grip at %d,%d\n", ptGrip.x, ptGrip.y);
  fflush(stdout);
  SetFinishTimer(seconds, &FinishDesktop);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslateAsThePump(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return g_failures ? 1 : 0;
}

DEMO_SCENE(fullscreen, RunFullScreenSceneHeadless, RunFullScreenSceneDesktop);
