// The demo's "controls" scene: the toolbar controls the editor does not use. A toolbar with a
// drop-down button (its group: the standard bar's commands) and an edit box button with its
// label; a tabbed toolbar holding two toolbars; an Outlook pane of large buttons at the left; and
// an owner-drawn scroll bar painted by the scene's own look. The headless run holds the
// drop-down button until its frame opens, types into the edit box, checks the places and saves
// a picture with the frame open.
#include "scene_table.h"

#include <cstdio>
#include <string>

#include "demo_desktop.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "platform/app/afxids.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitscrollbar.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"
#include "uilib/toolbars/toolbar/kittabbedtoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbareditboxbutton.h"

namespace {

int g_failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

constexpr UINT kDefaultToolbar = 110;
constexpr UINT kFindCommand = 57636;

// A look that paints scroll bars itself: rounded blue thumbs, flat arrow buttons.
class CScrollDemoLook : public CKitVisualManager {
  DECLARE_DYNCREATE(CScrollDemoLook)
 public:
  BOOL IsOwnerDrawScrollBar() const override { return TRUE; }
  void OnScrollBarDrawThumb(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL bHighlighted, BOOL bPressed,
                            BOOL) override {
    rect.DeflateRect(2, 2);
    CBrush brush(bPressed ? RGB(20, 60, 160) : bHighlighted ? RGB(70, 120, 220) : RGB(100, 140, 210));
    CPen pen(PS_SOLID, 1, RGB(20, 40, 110));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->RoundRect(rect, CPoint(8, 8));
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
  }
  void OnScrollBarDrawButton(CDC* pDC, CWnd*, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                             BOOL bDisabled) override {
    pDC->FillSolidRect(rect, bPressed ? RGB(150, 170, 210) : bHighlighted ? RGB(200, 215, 240) : RGB(225, 230, 240));
    const CPoint c = rect.CenterPoint();
    POINT tri[3];
    if (bHorz) {
      const int d = bFirst ? -1 : 1;
      tri[0] = {c.x + 3 * d, c.y};
      tri[1] = {c.x - 2 * d, c.y - 4};
      tri[2] = {c.x - 2 * d, c.y + 4};
    } else {
      const int d = bFirst ? -1 : 1;
      tri[0] = {c.x, c.y + 3 * d};
      tri[1] = {c.x - 4, c.y - 2 * d};
      tri[2] = {c.x + 4, c.y - 2 * d};
    }
    CBrush brush(bDisabled ? RGB(160, 160, 160) : RGB(30, 50, 120));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
    pDC->Polygon(tri, 3);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
  }
  void OnScrollBarFillBackground(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL bPressed, BOOL, BOOL) override {
    pDC->FillSolidRect(rect, bPressed ? RGB(205, 210, 225) : RGB(240, 242, 248));
  }
};
IMPLEMENT_DYNCREATE(CScrollDemoLook, CKitVisualManager)

template <class Base>
class CPlain : public Base {
 public:
  void PostNcDestroy() override {}
};

class CControlsFrame : public CKitMDIFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    printf("command %u\n", (UINT)LOWORD(wParam));
    return TRUE;
  }
  // Every command has a handler here: the idle update greys none of them.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && pHandlerInfo != nullptr) {
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    return CKitMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  // The scroll bar's parent moves its thumb as an application does.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL && (HWND)lParam == scroll.GetSafeHwnd()) {
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      scroll.GetScrollInfo(&si, SIF_ALL);
      int nPos = si.nPos;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: nPos -= 1; break;
        case SB_LINEDOWN: nPos += 1; break;
        case SB_PAGEUP: nPos -= (int)si.nPage; break;
        case SB_PAGEDOWN: nPos += (int)si.nPage; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: nPos = (short)HIWORD(wParam); break;
        default: return 0;
      }
      scroll.SetScrollPos(nPos, TRUE);
      printf("scroll %d\n", scroll.GetScrollPos());
      return 0;
    }
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}
  CPlain<CKitDropDownToolBar> group;  // hidden: the drop-down button's source
  CPlain<CKitToolBar> tools;
  CPlain<CKitTabbedToolbar> tabbed;
  CPlain<CKitToolBar> tabA;
  CPlain<CKitToolBar> tabB;
  CPlain<CKitOutlookBarPane> pane;
  CKitScrollBar scroll;
  CKitDropDownToolbarButton* pDropDown = nullptr;
  CKitToolbarEditBoxButton* pEdit = nullptr;
};

CControlsFrame* Start() {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CScrollDemoLook));
  auto* pFrame = new CControlsFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 工具栏控件演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CRect(20, 20, 920, 600)))
    return nullptr;
  pFrame->EnableDocking(CBRS_ALIGN_ANY);

  // The drop-down button's group: a hidden bar of the standard commands.
  if (!pFrame->group.Create(pFrame, WS_CHILD | CBRS_TOP, 0xE820)) return nullptr;
  pFrame->group.LoadToolBar(kDefaultToolbar);
  pFrame->group.SetOwner(pFrame);

  // A bar with the drop-down button and an edit box with its label below it.
  CKitToolBar& tools = pFrame->tools;
  if (!tools.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE821)) return nullptr;
  tools.SetWindowText("控件");
  pFrame->pDropDown = new CKitDropDownToolbarButton("常用", &pFrame->group);
  tools.InsertButtonObject(pFrame->pDropDown, -1);
  tools.InsertSeparator(-1);
  pFrame->pEdit = new CKitToolbarEditBoxButton(kFindCommand, -1, CKitToolbarEditBoxButton::kDefaultEditStyle, 160);
  pFrame->pEdit->m_strText = "查找内容";
  tools.InsertButtonObject(pFrame->pEdit, -1);
  tools.EnableTextLabels(TRUE);
  tools.EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(&tools);

  // The tabbed toolbar with two bars as tabs.
  if (!pFrame->tabbed.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE822, 1)) return nullptr;
  pFrame->tabbed.SetWindowText("选项卡工具栏");
  for (auto* pBar : {&pFrame->tabA, &pFrame->tabB}) {
    if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, pBar == &pFrame->tabA ? 0xE823 : 0xE824))
      return nullptr;
  }
  pFrame->tabA.LoadToolBar(kDefaultToolbar);
  pFrame->tabA.SetWindowText("文件");
  pFrame->tabB.InsertButton(CKitToolbarButton(57634, 7));
  pFrame->tabB.InsertButton(CKitToolbarButton(57637, 8));
  pFrame->tabB.SetWindowText("编辑");
  pFrame->tabA.AdjustLayout();
  pFrame->tabB.AdjustLayout();
  pFrame->tabbed.AddToolbarTab(&pFrame->tabA, TRUE, TRUE);
  pFrame->tabbed.AddToolbarTab(&pFrame->tabB, TRUE, FALSE);
  pFrame->tabbed.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  pFrame->DockControlBar(&pFrame->tabbed, AFX_IDW_DOCKBAR_BOTTOM);

  // The Outlook pane at the left with three large buttons.
  CKitOutlookBarPane& pane = pFrame->pane;
  if (!pane.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE825)) return nullptr;
  pane.SetWindowText("导航");
  // Large buttons with the standard bar's pictures, which the panes' shared strip takes.
  pane.LoadToolBar(kDefaultToolbar, 0, 0, TRUE);
  pane.RemoveAllButtons();
  if (CKitOutlookBarPane::SharedImages().GetCount() == 0) pane.m_ImagesLocked.CopyTo(CKitOutlookBarPane::SharedImages());
  pane.SetTextLabels(TRUE);
  pane.m_nExtraSpace = 6;
  pane.SetLockedSizes(CSize(76, 30), CSize(16, 15));
  const char* captions[] = {"试卷", "教案", "很长很长的论文标题"};
  for (int i = 0; i < 3; ++i) pane.AddButton(i, captions[i], 0xE830 + (UINT)i);
  pane.EnableDocking(CBRS_ALIGN_LEFT);
  pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);

  // The owner-drawn scroll bar in the client area.
  if (!pFrame->scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 300, 18), pFrame, 0xE840)) return nullptr;
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 30, 0};
  pFrame->scroll.SetScrollInfo(&si, TRUE);

  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  CRect rectClient;
  pFrame->GetClientRect(&rectClient);
  CRect rectPane;
  pane.GetWindowRect(&rectPane);
  pFrame->ScreenToClient(&rectPane);
  // Above the documents' area, which leaves it room.
  ::SetWindowLongPtrA(pFrame->m_hWndMDIClient, GWL_STYLE,
                      ::GetWindowLongPtrA(pFrame->m_hWndMDIClient, GWL_STYLE) | WS_CLIPSIBLINGS);
  pFrame->scroll.SetWindowPos(&CWnd::wndTop, rectPane.right + 40, rectClient.CenterPoint().y, 320, 18,
                              SWP_NOACTIVATE);
  pFrame->UpdateWindow();
  return pFrame;
}

void Finish(CControlsFrame* pFrame) {
  if (::IsWindow(pFrame->m_hWnd)) pFrame->DestroyWindow();
  HeadlessRunUntilIdle();
  delete pFrame;
  CKitVisualManager::SetDefaultManager(nullptr);
}

}  // namespace

int RunControlsSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(960, 640);
  CControlsFrame* pFrame = Start();
  Check(pFrame != nullptr, "the frame could be made");
  if (!pFrame) return 1;
  HeadlessRunUntilIdle();

  // Typing into the edit box.
  Check(pFrame->pEdit->GetEditBox() != nullptr, "the edit box button has its edit");
  if (pFrame->pEdit->GetEditBox() != nullptr) {
    pFrame->pEdit->GetEditBox()->SetFocus();
    HeadlessType("second");
    HeadlessRunUntilIdle();
    Check(pFrame->pEdit->GetContents() == "second", "typing reaches the edit box button");
  }
  Check(pFrame->tabbed.GetTabWindow() != nullptr && pFrame->tabbed.GetTabWindow()->GetTabsNum() == 2,
        "the tabbed toolbar holds two bars");
  Check(pFrame->scroll.IsOwnerDrawn(), "the scene's look paints the scroll bar");

  // A click on the scroll bar's right arrow moves it one step.
  CRect rectScroll;
  pFrame->scroll.GetWindowRect(&rectScroll);
  const CPoint ptArrow(rectScroll.right - 5, rectScroll.CenterPoint().y);
  HeadlessMouseMove(ptArrow.x, ptArrow.y);
  HeadlessRunUntilIdle();
  HeadlessClick(ptArrow.x, ptArrow.y);
  HeadlessRunUntilIdle();
  Check(pFrame->scroll.GetScrollPos() == 31, "the arrow moves the scroll bar one step");
  Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-controls.png").c_str()) != FALSE, "the picture was written");

  // The drop-down button held until its frame opens.
  CPoint pt = pFrame->pDropDown->Rect().CenterPoint();
  pFrame->tools.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessAdvanceAndRun(600);
  CKitDropDownFrame* pDrop = pFrame->pDropDown->GetDropDownFrame();
  Check(pDrop != nullptr, "holding the drop-down button opens its frame");
  if (pDrop != nullptr) Check(pDrop->m_wndToolBar.GetCount() == pFrame->group.GetCount(), "the frame shows the group");
  HeadlessRunUntilIdle();
  Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-controls-dropdown.png").c_str()) != FALSE,
        "the second picture was written");
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();

  Finish(pFrame);
  printf("%s\n", g_failures ? "uilib demo controls: FAILED" : "uilib demo controls: all checks passed");
  return g_failures ? 1 : 0;
}

int RunControlsSceneDesktop(int seconds, const std::string& shot) {
  CControlsFrame* pFrame = Start();
  if (!pFrame) return 1;
  const int result = RunDesktopSeconds(seconds, shot);
  Finish(pFrame);
  return result;
}

DEMO_SCENE(controls, RunControlsSceneHeadless, RunControlsSceneDesktop);
