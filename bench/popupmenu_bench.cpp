// Opening a popup menu: the popup window made for a menu handle at a screen point (its item bar
// filled from the menu, laid out and placed against the work area, the screen under it kept for
// the shadow), shown and painted once with its shadow, without animation; then closed again
// outside the timing. Argument 0: the largest title menu of the editor's main menu (resource
// 111, "图形", twenty entries with its separators and sub-menus); 1: thirty plain commands.
#include <benchmark/benchmark.h>

#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/core/module.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kMainMenu = 111;

// The title menu of the main menu with the most entries.
HMENU LargestTitleMenu(HMENU hMain) {
  HMENU hBest = nullptr;
  int nBest = -1;
  for (int i = 0; i < ::GetMenuItemCount(hMain); ++i) {
    HMENU hSub = ::GetSubMenu(hMain, i);
    if (hSub != nullptr && ::GetMenuItemCount(hSub) > nBest) {
      hBest = hSub;
      nBest = ::GetMenuItemCount(hSub);
    }
  }
  return hBest;
}

void BM_OpenPopupMenu(benchmark::State& state) {
  HeadlessInit();
  HeadlessSetScreenSize(1280, 1024);
  AfxInitWindowSystem();
  KitGlobalData().UpdateSysColors();
  CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  CKitToolBar::s_bMenuShadows = TRUE;
  auto* pFrame = new CFrameWnd;
  pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 900));
  pFrame->m_bAutoMenuEnable = FALSE;
  HeadlessRunUntilIdle();

  HMENU hMain = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(kMainMenu));
  HMENU hOwned = nullptr;
  HMENU hMenu = nullptr;
  if (state.range(0) == 0) {
    hMenu = LargestTitleMenu(hMain);
  } else {
    hOwned = ::CreatePopupMenu();
    for (UINT i = 0; i < 30; ++i) {
      char szText[32];
      snprintf(szText, sizeof(szText), "Command %u\tCtrl+%c", i + 1, (char)('A' + i % 26));
      ::AppendMenuA(hOwned, MF_STRING, 33000 + i, szText);
    }
    hMenu = hOwned;
  }
  if (hMenu == nullptr) {
    state.SkipWithError("no menu");
    return;
  }
  state.counters["items"] = ::GetMenuItemCount(hMenu);

  for (auto _ : state) {
    auto* pMenu = new CKitPopupMenu;
    pMenu->SetAutoDestroy(FALSE);
    if (!pMenu->Create(pFrame, 200, 120, hMenu, FALSE, TRUE)) {
      state.SkipWithError("the popup was not made");
      break;
    }
    pMenu->UpdateWindow();
    benchmark::ClobberMemory();
    state.PauseTiming();
    pMenu->DestroyWindow();
    HeadlessRunUntilIdle();
    state.ResumeTiming();
  }
  if (hOwned != nullptr) ::DestroyMenu(hOwned);
  if (hMain != nullptr) ::DestroyMenu(hMain);
  pFrame->DestroyWindow();
}

}  // namespace

BENCHMARK(BM_OpenPopupMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
