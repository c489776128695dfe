// The scene `appbar`: a desktop application bar "TAVERIX 侧栏" floating over the desktop, with a
// check box "自动隐藏" (auto-hide) in it. Headless, the bar is dragged by its caption to the left
// edge, where it docks 80 pixels wide and reserves its strip of the work area (pictured), the
// check box is clicked, the cursor leaves and at the next tick the bar collapses into a 2-pixel
// strip; touching the strip slides it out again. On the desktop xdotool does the same (see
// scripts/uilib-demo); the program prints where the caption and the check box are and every
// change of the bar's place.
#include "scene_table.h"

#include <cstdio>
#include <string>

#include "demo_desktop.h"
#include "platform/controls/controls.h"
#include "platform/controls/ctlwrap.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/frames/kitappbarwnd.h"

namespace {

constexpr UINT kAutoHideCheck = 101;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

class CDemoAppBar : public CKitAppBarWnd {
 public:
  CButton m_check;
  CRect m_rectReported;

  CPoint CaptionCentre() const {
    CRect rect;
    GetCaptionRect(rect);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    return rect.CenterPoint() + rectWindow.TopLeft();
  }
  CPoint CheckCentre() const {
    CRect rect;
    m_check.GetWindowRect(&rect);
    return rect.CenterPoint();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) == kAutoHideCheck) {
      const BOOL bOn = m_check.GetCheck() == BST_CHECKED;
      SetAutoHide(bOn);
      printf("auto-hide: %s\n", bOn ? "on" : "off");
      fflush(stdout);
      return 0;
    }
    const LRESULT lResult = CKitAppBarWnd::WindowProc(message, wParam, lParam);
    if (message == WM_WINDOWPOSCHANGED && m_hWnd != nullptr) {
      CRect rect;
      GetWindowRect(&rect);
      if (rect != m_rectReported && !m_bSliding) {
        m_rectReported = rect;
        printf("bar at %d,%d,%d,%d side %d\n", (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom,
               GetSide());
        const CPoint pt = CheckCentre();
        printf("check box at %d,%d\n", (int)pt.x, (int)pt.y);
        fflush(stdout);
      }
    }
    return lResult;
  }
};

CDemoAppBar* Start() {
  auto* pBar = new CDemoAppBar;
  if (!pBar->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "TAVERIX 侧栏",
                      WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(300, 200, 520, 420), nullptr, 0)) {
    delete pBar;
    return nullptr;
  }
  pBar->m_hwndCaptionSource = pBar->GetSafeHwnd();
  pBar->m_check.Create("自动隐藏", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(6, 8, 76, 28), pBar, kAutoHideCheck);
  pBar->Float();
  pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return pBar;
}

CRect WindowRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

}  // namespace

int RunAppBarSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(860, 620);
  CDemoAppBar* pBar = Start();
  if (pBar == nullptr) {
    printf("FAILED: the bar could not be made\n");
    return 1;
  }
  HeadlessRunUntilIdle();
  Check(pBar->IsFloating() && pBar->GetCaptionText() == "TAVERIX 侧栏", "a floating bar with its caption");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-appbar-floating.png").c_str());

  // Dragged by its caption to the left edge: docked there, 80 wide, reserving its strip.
  const CPoint from = pBar->CaptionCentre();
  HeadlessMouseMove(from.x, from.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(from.x, from.y);
  HeadlessRunUntilIdle();
  for (int step = 1; step <= 8; ++step) {
    HeadlessMouseMove(from.x + (4 - from.x) * step / 8, from.y + (300 - from.y) * step / 8);
    HeadlessRunUntilIdle();
  }
  HeadlessMouseUp(4, 300);
  HeadlessRunUntilIdle();
  Check(pBar->GetSide() == CKitAppBarWnd::kSideLeft && !pBar->IsFloating(), "docked at the left edge");
  Check(WindowRect(pBar) == CRect(0, 0, 80, 620), "80 pixels wide, the screen's height");
  CRect rectWork;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectWork, 0);
  Check(rectWork == CRect(80, 0, 860, 620), "the work area leaves the strip to the bar");
  pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  HeadlessSaveScreenPng((outDir + "/uilib-demo-appbar-docked.png").c_str());

  // Auto-hide: the check box clicked, the cursor away, collapsed at the next tick.
  const CPoint check = pBar->CheckCentre();
  HeadlessClick(check.x, check.y);
  HeadlessRunUntilIdle();
  Check(pBar->IsAutoHideActive(), "auto-hide is on");
  HeadlessMouseMove(400, 300);
  HeadlessAdvanceAndRun(800);
  Check(pBar->IsSlidIn() && WindowRect(pBar) == CRect(0, 0, 2, 620), "collapsed into a 2-pixel strip");
  HeadlessMouseMove(1, 300);
  HeadlessAdvanceAndRun(250);
  Check(!pBar->IsSlidIn() && WindowRect(pBar) == CRect(0, 0, 80, 620), "touching the strip slides it out");

  pBar->DestroyWindow();
  delete pBar;
  HeadlessRunUntilIdle();
  printf("%s\n", g_failures ? "uilib demo appbar: FAILED" : "uilib demo appbar: all checks passed");
  return g_failures ? 1 : 0;
}

int RunAppBarSceneDesktop(int seconds, const std::string& shot) {
  CDemoAppBar* pBar = Start();
  if (pBar == nullptr) return 1;
  const CPoint pt = pBar->CaptionCentre();
  printf("caption at %d,%d\n", (int)pt.x, (int)pt.y);
  fflush(stdout);
  RunDesktopSeconds(seconds, shot);
  printf("side at the end: %d, auto-hide %s\n", pBar->GetSide(), pBar->IsAutoHideActive() ? "on" : "off");
  pBar->DestroyWindow();
  delete pBar;
  return 0;
}

DEMO_SCENE(appbar, RunAppBarSceneHeadless, RunAppBarSceneDesktop);
