// The scene `mditabs`: a library MDI frame with document tabs as the editor sets them (icons,
// tabs at the top, close button, one-note style) and three documents, each with its own colour
// and icon. Headless, a click on the first tab brings its document forward, Ctrl+F6 walks on,
// a renamed document renames its tab and closing a document takes its tab away; the frame is
// pictured with three tabs and after the click. On the desktop xdotool clicks the tabs (see
// scripts/uilib-demo); the program prints every document that becomes active.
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
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

// Caption, sizing border, minimise and maximise boxes, no system menu: the editor's documents.
constexpr DWORD kDocumentStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// A document: a light colour with its name written on it.
class CDemoDocument : public CKitMDIChildWnd {
 public:
  COLORREF m_colour = RGB(255, 255, 255);
  static inline bool s_bReport = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) return TRUE;
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      CRect rect;
      GetClientRect(rect);
      HBRUSH brush = ::CreateSolidBrush(m_colour);
      ::FillRect(hdc, &rect, brush);
      ::DeleteObject(brush);
      ::SetBkMode(hdc, TRANSPARENT);
      HGDIOBJ old = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
      CString strName = GetFrameText();
      ::TextOutA(hdc, 16, 12, strName, strName.GetLength());
      ::SelectObject(hdc, old);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    const LRESULT lResult = CKitMDIChildWnd::WindowProc(message, wParam, lParam);
    if (message == WM_MDIACTIVATE && (HWND)lParam == m_hWnd && s_bReport) {
      printf("active document: %s\n", (LPCSTR)GetFrameText());
      fflush(stdout);
    }
    return lResult;
  }
};

class CTabsDemoFrame : public CKitMDIFrameWnd {
 public:
  std::vector<HICON> m_icons;
  ~CTabsDemoFrame() override {
    for (HICON h : m_icons) ::DestroyIcon(h);
  }
};

struct DocumentLook {
  const char* name;
  COLORREF colour;
  int shape;
  COLORREF iconColour;
};
const DocumentLook kDocuments[] = {
    {"期中试卷.svf", RGB(255, 248, 225), 0, RGB(210, 50, 40)},
    {"Lesson plan.svf", RGB(228, 242, 255), 1, RGB(40, 90, 200)},
    {"实验报告.svf", RGB(232, 250, 232), 2, RGB(30, 150, 60)},
};

CTabsDemoFrame* Start() {
  auto* pFrame = new CTabsDemoFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 文档标签演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 830, 580)))
    return nullptr;
  pFrame->EnableMDITabs(TRUE, TRUE, CKitBaseTabWnd::LOCATION_TOP, TRUE, CKitTabWnd::STYLE_3D_ONENOTE, FALSE, FALSE);
  pFrame->ShowWindow(SW_SHOW);
  for (const DocumentLook& look : kDocuments) {
    auto* pChild = new CDemoDocument;
    pChild->m_colour = look.colour;
    if (!pChild->Create(nullptr, look.name, kDocumentStyle, CFrameWnd::rectDefault, pFrame)) return nullptr;
    pFrame->m_icons.push_back(MakeDemoIcon(look.shape, look.iconColour));
    pChild->SetIcon(pFrame->m_icons.back(), FALSE);
    pChild->ActivateFrame();
  }
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}


}  // namespace

int RunMdiTabsSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(860, 620);
  CTabsDemoFrame* pFrame = Start();
  if (pFrame == nullptr) {
    printf("FAILED: the frame could not be made\n");
    return 1;
  }
  HeadlessRunUntilIdle();
  CKitTabWnd& tabs = DemoTabs(pFrame);
  Check(tabs.GetTabsNum() == 3, "three documents, three tabs");
  Check(tabs.GetActiveTab() == 2 && ActiveDocumentName(pFrame) == kDocuments[2].name, "the last document is active");
  for (int i = 0; i < 3; ++i) Check((int)tabs.GetTabIcon(i) == i, "tab " + std::to_string(i) + " shows its icon");
  HeadlessSaveWindowPng(pFrame->m_hWnd, (outDir + "/uilib-demo-mditabs.png").c_str());

  // A click on the first tab brings its document forward.
  const CPoint pt = DemoTabCentre(pFrame, 0);
  printf("first tab at %d,%d\n", pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  Check(tabs.GetActiveTab() == 0 && ActiveDocumentName(pFrame) == kDocuments[0].name, "a click activates the first document");
  HeadlessSaveWindowPng(pFrame->m_hWnd, (outDir + "/uilib-demo-mditabs-clicked.png").c_str());

  // The next-window command walks on to the second tab; the previous one wraps to the last.
  pFrame->MDINext();
  Check(tabs.GetActiveTab() == 1 && ActiveDocumentName(pFrame) == kDocuments[1].name, "MDI-next goes to the second tab");
  pFrame->MDIPrev();
  pFrame->MDIPrev();
  Check(tabs.GetActiveTab() == 2, "MDI-previous wraps to the last tab");

  // Renaming and closing.
  pFrame->MDIGetActive()->SetWindowText("实验报告 (修改).svf");
  CString strLabel;
  tabs.GetTabLabel(2, strLabel);
  Check(strLabel == "实验报告 (修改).svf", "the tab takes the new title");
  pFrame->MDIGetActive()->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  Check(tabs.GetTabsNum() == 2, "a closed document takes its tab along");
  Check(pFrame->MDIGetActive() != nullptr &&
            tabs.GetTabFromHwnd(pFrame->MDIGetActive()->GetSafeHwnd()) == tabs.GetActiveTab(),
        "the active tab shows the active document");

  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  printf("%s\n", g_failures ? "uilib demo mditabs: FAILED" : "uilib demo mditabs: all checks passed");
  return g_failures ? 1 : 0;
}

int RunMdiTabsSceneDesktop(int seconds, const std::string& shot) {
  CTabsDemoFrame* pFrame = Start();
  if (pFrame == nullptr) return 1;
  for (int i = 0; i < DemoTabs(pFrame).GetTabsNum(); ++i) {
    const CPoint pt = DemoTabCentre(pFrame, i);
    printf("tab %d at %d,%d\n", i, pt.x, pt.y);
  }
  fflush(stdout);
  CDemoDocument::s_bReport = true;
  RunDesktopSeconds(seconds, shot);
  CDemoDocument::s_bReport = false;
  printf("active at the end: %s\n", ActiveDocumentName(pFrame).c_str());
  pFrame->SendMessage(WM_CLOSE);
  return 0;
}

DEMO_SCENE(mditabs, RunMdiTabsSceneHeadless, RunMdiTabsSceneDesktop);
