// The demo's "sdi" scene: a library single-document frame with two toolbars from the resources
// in the top row, a third at the left, the editor's status bar and a white view as its first
// pane. The frame lays its bars out with its own dock manager and gives the view what they
// leave. Headless the program checks the view's place, makes the frame narrower, floats the
// left toolbar (the view takes its room) and docks it back by a double click on its floating
// frame's caption; it saves uilib-demo-sdi.png and uilib-demo-sdi-floating.png.
#include "scene_table.h"

#include <cstdio>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitframewnd.h"
#include "uilib/frames/kitstatusbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

constexpr UINT kToolbarResources[] = {110, 115, 117};
constexpr const char* kToolbarNames[] = {"标准", "格式", "绘图"};
constexpr DWORD kToolbarSides[] = {CBRS_TOP, CBRS_TOP, CBRS_LEFT};
constexpr UINT kDockBars[] = {KIT_IDW_DOCKBAR_TOP, KIT_IDW_DOCKBAR_TOP, KIT_IDW_DOCKBAR_LEFT};
constexpr UINT kFirstToolbarId = 0xE900;

template <class Base>
class CPlain : public Base {
 public:
  void PostNcDestroy() override {}
};

// The document's view: white, with its name in the middle.
class CDemoView : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      CRect rect;
      GetClientRect(&rect);
      dc.FillSolidRect(&rect, RGB(255, 255, 255));
      CFont* pOldFont = dc.SelectObject(&g_KitGlobalData.fontRegular);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(RGB(96, 96, 96));
      dc.DrawText("单文档视图", &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      dc.SelectObject(pOldFont);
      return 0;
    }
    if (message == WM_ERASEBKGND) return TRUE;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CSdiDemoFrame : public CKitFrameWnd {
 public:
  std::vector<CKitToolBar*> bars;
  CPlain<CKitStatusBar> status;
  CPlain<CDemoView> view;
  ~CSdiDemoFrame() override {
    for (CKitToolBar* pBar : bars) delete pBar;
  }
  void PostNcDestroy() override {}
};

class CDemoToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

CSdiDemoFrame* Start() {
  auto* pFrame = new CSdiDemoFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 单文档框架演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CRect(30, 20, 830, 560))) {
    delete pFrame;
    return nullptr;
  }
  // The status bar before the dock bars, as the editor makes it: the frame lays its bars out in
  // the order they came, so it becomes the outermost bar along the bottom edge.
  Check(CreateDemoStatusBar(pFrame, pFrame->status), "the status bar is made");
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  for (size_t i = 0; i < std::size(kToolbarResources); ++i) {
    auto* pBar = new CDemoToolBar;
    pFrame->bars.push_back(pBar);
    if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | kToolbarSides[i], kFirstToolbarId + (UINT)i)) return pFrame;
    pBar->SetWindowText(kToolbarNames[i]);
    Check(pBar->LoadToolBar(kToolbarResources[i]), "toolbar " + std::to_string(kToolbarResources[i]) + " loads");
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    if (i == 1)
      pFrame->DockControlBarLeftOf(pBar, pFrame->bars[0]);
    else
      pFrame->DockControlBar(pBar, kDockBars[i]);
  }
  Check(pFrame->view.Create(nullptr, "视图", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST) !=
            FALSE,
        "the view is made");
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

CRect RectInFrame(CWnd& frame, CWnd& wnd) {
  CRect rect;
  wnd.GetWindowRect(&rect);
  frame.ScreenToClient(&rect);
  return rect;
}

void Redraw(CWnd& frame) {
  frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
}

// The view fills what the bars leave: below the top toolbars, right of the left one, above the
// status bar, to the right edge.
void CheckViewPlace(CSdiDemoFrame* pFrame, bool bLeftDocked, const std::string& when) {
  CRect client;
  pFrame->GetClientRect(&client);
  const CRect view = RectInFrame(*pFrame, pFrame->view);
  const CRect top = RectInFrame(*pFrame, *pFrame->bars[0]);
  const CRect left = RectInFrame(*pFrame, *pFrame->bars[2]);
  const CRect status = RectInFrame(*pFrame, pFrame->status);
  Check(view.top >= top.bottom, when + ": the view lies below the top toolbars");
  Check(view.bottom == status.top, when + ": the view reaches the status bar");
  Check(view.right == client.right, when + ": the view reaches the right edge");
  if (bLeftDocked)
    Check(view.left >= left.right, when + ": the view lies right of the left toolbar");
  else
    Check(view.left == client.left, when + ": the view takes the left toolbar's room");
}

}  // namespace

int RunSdiSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(1024, 768);
  CSdiDemoFrame* pFrame = Start();
  Check(pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr, "the frame could be made");
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) return 1;
  HeadlessRunUntilIdle();
  Redraw(*pFrame);
  CheckViewPlace(pFrame, true, "at the start");
  Check(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST) == &pFrame->view, "the view is the frame's first pane");
  Check(HeadlessSaveWindowPng(pFrame->m_hWnd, (outDir + "/uilib-demo-sdi.png").c_str()) != FALSE,
        "the picture was written");

  // Narrower: the view follows the frame's new size.
  pFrame->SetWindowPos(nullptr, 0, 0, 600, 540, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  CheckViewPlace(pFrame, true, "narrower");

  // The left toolbar floats: the view takes its room.
  CKitToolBar* pLeft = pFrame->bars[2];
  Check(pLeft->FloatControlBar(CRect(300, 300, 400, 500), KIT_DM_UNKNOWN, true) != FALSE, "the left toolbar floats");
  CKitMiniFrameWnd* pMiniFrame = pLeft->GetParentMiniFrame(TRUE);
  Check(pMiniFrame != nullptr, "in a mini frame");
  HeadlessRunUntilIdle();
  pFrame->RecalcLayout();
  Redraw(*pFrame);
  CheckViewPlace(pFrame, false, "with the toolbar floating");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-sdi-floating.png").c_str());

  // A double click on the floating frame's caption docks it back at the left.
  if (pMiniFrame != nullptr) {
    CRect rectCaption;
    pMiniFrame->GetWindowRect(&rectCaption);
    const CPoint pt(rectCaption.left + 12, rectCaption.top + pMiniFrame->GetCaptionHeight() / 2 + 3);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessClick(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  pFrame->RecalcLayout();
  HeadlessRunUntilIdle();
  Check(pLeft->GetParentMiniFrame(TRUE) == nullptr, "the toolbar docked again");
  CheckViewPlace(pFrame, true, "docked again");

  pFrame->DestroyWindow();
  HeadlessRunUntilIdle();
  delete pFrame;
  printf("%s\n", g_failures ? "uilib demo sdi: FAILED" : "uilib demo sdi: all checks passed");
  return g_failures ? 1 : 0;
}

int RunSdiSceneDesktop(int seconds, const std::string& shot) {
  CSdiDemoFrame* pFrame = Start();
  if (pFrame == nullptr) return 1;
  const int result = RunDesktopSeconds(seconds, shot);
  if (::IsWindow(pFrame->m_hWnd)) pFrame->DestroyWindow();
  delete pFrame;
  return result;
}

DEMO_SCENE(sdi, RunSdiSceneHeadless, RunSdiSceneDesktop);
