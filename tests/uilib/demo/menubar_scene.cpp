// The scene "menubar": a library MDI frame whose menu is the library's menu bar (the resource
// script's menu 110 with no document, 111 while a document is active), a toolbar below it and two
// documents, the second maximised so that its system-menu button and window buttons are on the bar.
#include "scene_table.h"

#include <cstdio>
#include <string>

#include "demo_desktop.h"
#include "platform/app/menu.h"
#include "platform/core/module.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarsystemmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kDefaultMenu = 110;
constexpr UINT kDocumentMenu = 111;
// Shares the number 111 with the menu above without a clash, because icons and menus are separate
// resource types.
constexpr UINT kDocumentIcon = 111;
constexpr DWORD kDocumentStyle =
    WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// The frame prints every command that reaches it; its bars are its members.
class CMenuBarFrame : public CKitMDIFrameWnd {
 public:
  CKitMenuBar m_wndMenuBar;
  CKitToolBar m_wndToolBar;
  // Owned by the frame: both documents only borrow this handle, so it is destroyed in the
  // destructor, after Close() has taken the windows down.
  HMENU m_hDocMenu = nullptr;
  ~CMenuBarFrame() override {
    if (m_hDocMenu != nullptr) ::DestroyMenu(m_hDocMenu);
  }
  // The low word of wParam is the command ID. The base class still gets the message, so printing
  // does not swallow the command.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    printf("command %u\n", (UINT)LOWORD(wParam));
    return CKitMDIFrameWnd::OnCommand(wParam, lParam);
  }
  // The MFC frame default deletes the object here. Close() deletes it instead, so this stays empty
  // to prevent a double delete.
  void PostNcDestroy() override {}
};

HMENU LoadMenuRes(UINT id) { return ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }

CMenuBarFrame* Build() {
  auto* pFrame = new CMenuBarFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 菜单栏演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 620)))
    return nullptr;
  // With automatic enabling on, MFC greys out items that have no command handler. Off, the
  // resource menu's items stay usable although this frame handles none of them.
  pFrame->m_bAutoMenuEnable = FALSE;
  ::SetMenu(pFrame->GetSafeHwnd(), LoadMenuRes(kDefaultMenu));
  pFrame->GetFrameImpl().m_nIDDefaultResource = kDefaultMenu;
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  // The menu bar first among the bars, then the standard toolbar below it.
  if (!pFrame->m_wndMenuBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                               CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC))
    return nullptr;
  // Read once the bar exists. The window ends up without a menu of its own, as the headless run
  // checks, so GetMenu could not supply this handle later.
  pFrame->m_hMenuDefault = pFrame->GetFrameImpl().m_hDefaultMenu;
  pFrame->m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(&pFrame->m_wndMenuBar);
  if (!pFrame->m_wndToolBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800)) return nullptr;
  pFrame->m_wndToolBar.LoadToolBar(kDefaultMenu);
  pFrame->m_wndToolBar.SetWindowText("标准");
  pFrame->m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(&pFrame->m_wndToolBar);
  pFrame->ShowWindow(SW_SHOW);
  // Must be loaded before the loop, which hands this one handle to each document.
  pFrame->m_hDocMenu = LoadMenuRes(kDocumentMenu);
  CKitMDIChildWnd* pLast = nullptr;
  for (const char* title : {"讲义1", "讲义2"}) {
    auto* pChild = new CKitMDIChildWnd;
    // Set before Create, so the document already has its menu when it is first activated.
    pChild->m_hMenuShared = pFrame->m_hDocMenu;
    if (!pChild->Create(nullptr, title, kDocumentStyle, CFrameWnd::rectDefault, pFrame)) return nullptr;
    pChild->SetIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDocumentIcon)), FALSE);
    pChild->ActivateFrame();
    pLast = pChild;
  }
  // The last document made, "讲义2", is maximised. The headless checks for maximize mode and the
  // three window buttons depend on it.
  pFrame->MDIMaximize(pLast);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

// Handling messages can create idle work, and idle work can post new messages, so draining and
// idling alternate. Three rounds keep the wait bounded.
void Pump() {
  for (int n = 0; n < 3; ++n) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A message taken by the filter must not be dispatched as well, or the key would act twice.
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

// Open popups go first, then the window, and the C++ object last, so that messages still queued
// run while the object exists. The active menu is asked for afresh on each turn because destroying
// one changes the answer.
void Close(CMenuBarFrame* pFrame) {
  while (CKitPopupMenu::GetActiveMenu() != nullptr) {
    CKitPopupMenu::GetActiveMenu()->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  pFrame->DestroyWindow();
  HeadlessRunUntilIdle();
  delete pFrame;
}

}  // namespace

int RunMenuBarSceneHeadless(const std::string& outDir) {
  HeadlessInit();
  HeadlessSetScreenSize(1024, 768);
  // A writable array, because mkdtemp replaces the X characters in place and returns a pointer
  // into it.
  char tmpl[] = "/tmp/uilib_demo_menubar_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  RegSetStoreFolderForTesting(folder != nullptr ? folder : "/tmp");
  // Without animation a dropped menu is complete at once, so the saved picture does not catch it
  // half open.
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  CMenuBarFrame* pFrame = Build();
  if (pFrame == nullptr) {
    printf("uilib demo menubar: the frame could not be built\n");
    return 1;
  }
  Pump();
  CKitMenuBar& bar = pFrame->m_wndMenuBar;
  Check(bar.GetHMenu() == pFrame->m_hDocMenu, "the bar shows the document's menu 111");
  Check(::GetMenu(pFrame->GetSafeHwnd()) == nullptr, "the frame keeps no menu of its own");
  Check(bar.IsMaximizeMode() && bar.GetSystemMenuButton() != nullptr, "the maximised document's icon is on the bar");
  Check(bar.GetSystemButtonsCount() == 3, "minimise, restore and close are on the bar");

  // Alt gives the bar the focus, Down drops the first title's menu.
  Press(VK_MENU);
  Check(::GetFocus() == bar.GetSafeHwnd(), "Alt gives the menu bar the focus");
  Press(VK_DOWN);
  Check(bar.GetDroppedDownMenu() != nullptr, "Down drops the selected title's menu");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-menubar.png").c_str());
  // One Esc for the dropped menu and one for the bar's focus; the check follows only after both.
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  Check(::GetFocus() != bar.GetSafeHwnd(), "Esc gives the focus back");

  // Restored, the document's buttons leave the bar; F10 works as Alt does.
  pFrame->MDIRestore(pFrame->MDIGetActive());
  Pump();
  Check(!bar.IsMaximizeMode() && bar.GetSystemButtonsCount() == 0, "restoring the document takes its buttons off");
  Press(VK_F10);
  Check(::GetFocus() == bar.GetSafeHwnd(), "F10 gives the menu bar the focus");
  Press(VK_F10);
  HeadlessSaveScreenPng((outDir + "/uilib-demo-menubar-restored.png").c_str());

  Close(pFrame);
  // Reset only after Close(), so whatever the frame stores while closing still goes to the
  // temporary folder.
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_failures ? "uilib demo menubar: FAILED" : "uilib demo menubar: all checks passed");
  return g_failures ? 1 : 0;
}

int RunMenuBarSceneDesktop(int seconds, const std::string& shot) {
  CMenuBarFrame* pFrame = Build();
  if (pFrame == nullptr) return 1;
  // The program reports what the keys and clicks did to the bar: its focus and the menu dropped.
  CKitMenuBar& bar = pFrame->m_wndMenuBar;
  bool bFocused = false;
  int iDropped = -1;
  // The callback runs before its message is dispatched, so it reports what earlier messages did. A
  // change is printed when the next message arrives.
  RunDesktopSeconds(seconds, shot, [&](const MSG& msg) {
    const bool bNowFocused = ::GetFocus() == bar.GetSafeHwnd();
    int iNow = -1;
    bar.GetDroppedDownMenu(&iNow);
    if (bNowFocused != bFocused) printf("menu bar %s\n", bNowFocused ? "has the focus" : "gave the focus back");
    // Closing a menu takes the index from, say, 1 to -1: nothing is printed, as there is no button
    // to name, but -1 is remembered, so dropping menu 1 again is reported again.
    if (iNow != iDropped && iNow >= 0) printf("menu dropped: %s\n", (LPCSTR)bar.GetButton(iNow)->m_strText);
    bFocused = bNowFocused;
    iDropped = iNow;
    // Output to a pipe is buffered in blocks; flushing lets a reader follow the run as it happens.
    fflush(stdout);
    return PreTranslateAsThePump(msg);
  });
  Close(pFrame);
  return g_failures ? 1 : 0;
}

DEMO_SCENE(menubar, RunMenuBarSceneHeadless, RunMenuBarSceneDesktop);
