// The scene "customize": a library MDI frame with the library's menu bar (menu 110 of the resource
// script) and two toolbars (resources 110 and 115) under the open "Customize" sheet, whose
// commands come from the frame's menus. Headless it drags the first button of the first toolbar
// onto the second one and the second bar's last button off every bar, checks the bars, saves
// "uilib-demo-customize.png" (the Commands page), "uilib-demo-customize-toolbars.png" (the
// Toolbars page), "uilib-demo-customize-menu.png" (the Menu page) and
// "uilib-demo-customize-options.png" (the Options page), and closes the
// sheet; opened again with a keyboard manager and the frame's accelerators it saves
// "uilib-demo-customize-keyboard.png" (the Keyboard page, Chinese commands in its list). On
// the desktop it prints where the buttons are, so that scripts/uilib-demo drags there with
// xdotool.
#include "scene_table.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "platform/app/menu.h"
#include "platform/core/module.h"
#include "platform/core/registry.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/customize/kitcustomizepage.h"
#include "uilib/toolbars/customize/kitkeyboardpage.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kDefaultMenu = 110;
constexpr UINT kFirstBar = 110;
constexpr UINT kSecondBar = 115;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

class CCustomizeFrame : public CKitMDIFrameWnd {
 public:
  CKitMenuBar m_wndMenuBar;
  CKitToolBar m_wndFirst;
  CKitToolBar m_wndSecond;
  void PostNcDestroy() override {}
  // The frame's shortcuts: the Keyboard page lists them.
  void UseAccelerators() { m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(110)); }
};

BOOL AddBar(CCustomizeFrame* pFrame, CKitToolBar& bar, UINT nID, UINT nResource, const char* lpszName) {
  if (!bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID) || !bar.LoadToolBar(nResource)) return FALSE;
  bar.SetWindowText(lpszName);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(&bar);
  return TRUE;
}

CCustomizeFrame* Build() {
  auto* pFrame = new CCustomizeFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 自定义演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 620)))
    return nullptr;
  pFrame->m_bAutoMenuEnable = FALSE;
  ::SetMenu(pFrame->GetSafeHwnd(), ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDefaultMenu)));
  pFrame->GetFrameImpl().m_nIDDefaultResource = kDefaultMenu;
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  if (!pFrame->m_wndMenuBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                               CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC))
    return nullptr;
  pFrame->m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(&pFrame->m_wndMenuBar);
  if (!AddBar(pFrame, pFrame->m_wndFirst, 0xE820, kFirstBar, "标准") ||
      !AddBar(pFrame, pFrame->m_wndSecond, 0xE821, kSecondBar, "格式"))
    return nullptr;
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

CKitToolbarCustomize* OpenSheet(CCustomizeFrame* pFrame) {
  auto* pSheet = new CKitToolbarCustomize(pFrame, TRUE, 0x2F);
  pSheet->EnableUserDefinedToolbars(TRUE);
  if (!pSheet->Create()) {
    delete pSheet;
    return nullptr;
  }
  // Below the bars, at the frame's right, so that both toolbars stay in sight.
  CRect rect;
  pSheet->GetWindowRect(&rect);
  pSheet->SetWindowPos(nullptr, 930 - rect.Width() - 20, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return pSheet;
}

CPoint ButtonCentre(CKitToolBar& bar, int i) {
  CPoint pt = bar.GetButton(i)->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  return pt;
}

CPoint BarEnd(CKitToolBar& bar) {
  CRect rect;
  bar.GetClientRect(&rect);
  CPoint pt(rect.right - 4, rect.CenterPoint().y);
  bar.ClientToScreen(&pt);
  return pt;
}

// Presses, moves by the neighbour towards the target in a few steps (as a hand does; the
// frame's activation by the press takes a wait of its own) and lets go.
void Drag(CPoint from, CPoint via, CPoint to) {
  std::vector<std::function<void()>> steps{[from] { HeadlessMouseDown(from.x, from.y); },
                                           [via] { HeadlessMouseMove(via.x, via.y); }};
  for (int i = 1; i <= 4; ++i) {
    const CPoint p(via.x + (to.x - via.x) * i / 4, via.y + (to.y - via.y) * i / 4);
    steps.push_back([p] { HeadlessMouseMove(p.x, p.y); });
  }
  steps.push_back([to] { HeadlessMouseMove(to.x, to.y); });
  steps.push_back([to] { HeadlessMouseUp(to.x, to.y); });
  HeadlessRunSteps(steps);
}

void Destroy(CCustomizeFrame* pFrame) {
  if (CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet()) pSheet->DestroyWindow();
  pFrame->DestroyWindow();
  delete pFrame;
}

}  // namespace

int RunCustomizeSceneHeadless(const std::string& outDir) {
  HeadlessInit();
  HeadlessSetScreenSize(1024, 768);
  char tmpl[] = "/tmp/uilib_demo_customize_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  RegSetStoreFolderForTesting(folder != nullptr ? folder : "/tmp");
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  CCustomizeFrame* pFrame = Build();
  if (pFrame == nullptr) {
    printf("uilib demo customize: the frame could not be built\n");
    RegSetStoreFolderForTesting(nullptr);
    return 1;
  }
  HeadlessRunUntilIdle();
  CKitToolBar& first = pFrame->m_wndFirst;
  CKitToolBar& second = pFrame->m_wndSecond;
  const int nFirst = first.GetCount(), nSecond = second.GetCount();
  const UINT nMoved = first.GetItemID(0);
  const UINT nRemoved = second.GetItemID(nSecond - 1);

  CKitToolbarCustomize* pSheet = OpenSheet(pFrame);
  Check(pSheet != nullptr && CKitToolbarCustomize::GetOpenSheet() == pSheet, "the sheet opens");
  Check(g_bKitToolbarCustomizeMode, "the bars are in customization");
  HeadlessRunUntilIdle();
  if (pSheet != nullptr) {
    CKitCustomizePage* pCommands = pSheet->GetCommandsPage();
    Check(pCommands->m_wndCategory.GetCount() > 2, "the menus gave categories");
    Check(pSheet->GetCommandName(nMoved) != nullptr, "the moved button's command is in the catalogue");

    // The first button of the first bar onto the end of the second; the second bar's last
    // button off every bar.
    Drag(ButtonCentre(first, 0), ButtonCentre(first, 1), BarEnd(second));
    Check(first.GetCount() == nFirst - 1 && first.CommandToIndex(nMoved) < 0, "the button left the first bar");
    Check(second.GetCount() == nSecond + 1 && second.GetItemID(nSecond) == nMoved, "it landed at the second's end");
    Drag(ButtonCentre(second, nSecond - 1), ButtonCentre(second, nSecond - 2), CPoint(300, 500));
    Check(second.CommandToIndex(nRemoved) < 0, "a button dropped off the bars is gone");
    HeadlessRunUntilIdle();
    HeadlessSaveScreenPng((outDir + "/uilib-demo-customize.png").c_str());
    pSheet->SetActivePage(1);
    HeadlessRunUntilIdle();
    HeadlessSaveScreenPng((outDir + "/uilib-demo-customize-toolbars.png").c_str());
    pSheet->SetActivePage(2);
    HeadlessRunUntilIdle();
    HeadlessSaveScreenPng((outDir + "/uilib-demo-customize-menu.png").c_str());
    pSheet->SetActivePage(3);
    HeadlessRunUntilIdle();
    HeadlessSaveScreenPng((outDir + "/uilib-demo-customize-options.png").c_str());
    pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    HeadlessRunUntilIdle();
    Check(CKitToolbarCustomize::GetOpenSheet() == nullptr && !g_bKitToolbarCustomizeMode,
          "Close ends the customization");

    // With a keyboard manager and the frame's shortcuts the sheet has its Keyboard page: its
    // command list's rows are as tall as the list's font needs, Chinese rows kept apart.
    CKitKeyboardManager keyboard;
    pFrame->UseAccelerators();
    pSheet = OpenSheet(pFrame);
    Check(pSheet != nullptr && pSheet->GetKeyboardPage() != nullptr, "the sheet opens with its Keyboard page");
    if (pSheet != nullptr && pSheet->SetActivePage(pSheet->GetKeyboardPage())) {
      HeadlessRunUntilIdle();
      HWND hList = ::GetDlgItem(pSheet->GetKeyboardPage()->GetSafeHwnd(), 16641);
      Check(hList != nullptr && ::SendMessageA(hList, LB_GETCOUNT, 0, 0) > 0, "the Keyboard page lists commands");
      if (hList != nullptr) {
        HDC hdc = ::GetDC(hList);
        HGDIOBJ hOld = ::SelectObject(hdc, (HGDIOBJ)::SendMessageA(hList, WM_GETFONT, 0, 0));
        TEXTMETRICA tm{};
        ::GetTextMetricsA(hdc, &tm);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(hList, hdc);
        Check(::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0) >= tm.tmHeight + 4,
              "the command rows leave two pixels above and below their font");
      }
      HeadlessSaveScreenPng((outDir + "/uilib-demo-customize-keyboard.png").c_str());
      pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
      HeadlessRunUntilIdle();
    }
  }
  Destroy(pFrame);
  HeadlessRunUntilIdle();
  RegSetStoreFolderForTesting(nullptr);
  const int result = g_failures ? 1 : 0;
  printf("%s\n", result ? "uilib demo customize: FAILED" : "uilib demo customize: all checks passed");
  return result;
}

int RunCustomizeSceneDesktop(int seconds, const std::string& shot) {
  CCustomizeFrame* pFrame = Build();
  if (pFrame == nullptr) return 1;
  CKitToolbarCustomize* pSheet = OpenSheet(pFrame);
  if (pSheet == nullptr) return 1;
  // Where the script presses, drags and lets go, printed once the frame has been laid out and
  // shown for half a second.
  constexpr UINT_PTR kTellTimer = 4711;
  ::SetTimer(pFrame->GetSafeHwnd(), kTellTimer, 500, nullptr);
  auto tell = [pFrame](const MSG& msg) {
    if (msg.message != WM_TIMER || msg.wParam != kTellTimer) return false;
    ::KillTimer(pFrame->GetSafeHwnd(), kTellTimer);
    const CPoint from = ButtonCentre(pFrame->m_wndFirst, 0);
    const CPoint to = BarEnd(pFrame->m_wndSecond);
    const CPoint off = ButtonCentre(pFrame->m_wndSecond, pFrame->m_wndSecond.GetCount() - 1);
    printf("move from at %d,%d\nmove to at %d,%d\noff the bars from at %d,%d\n", from.x, from.y, to.x, to.y, off.x, off.y);
    fflush(stdout);
    return true;
  };
  const int nFirst = pFrame->m_wndFirst.GetCount(), nSecond = pFrame->m_wndSecond.GetCount();
  RunDesktopSeconds(seconds, shot, tell);
  printf("customize: first bar %d -> %d buttons, second bar %d -> %d buttons, sheet %s\n", nFirst,
         pFrame->m_wndFirst.GetCount(), nSecond, pFrame->m_wndSecond.GetCount(),
         CKitToolbarCustomize::GetOpenSheet() != nullptr ? "open" : "closed");
  Destroy(pFrame);
  return 0;
}

DEMO_SCENE(customize, RunCustomizeSceneHeadless, RunCustomizeSceneDesktop);
