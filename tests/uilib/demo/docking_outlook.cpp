// The docking scene's Outlook bar, in a frame of its own ("TAVERIX 导航窗格") that the scene opens
// after its other steps, so that the docking frame's layout and pictures stay as they were. The
// bar, docked at the frame's left, may float; its pages are the panes "常用" (four large
// buttons) and "工具" (ten, more than fit: it scrolls), the plain window "便笺" and the custom
// page "收藏" (three buttons), which the bar itself keeps: the first run on a store makes it,
// the bar's state saved at the end keeps it, and the next run's bar makes it again from the
// store. The buttons' icons are the program's own icons, 32 pixels.
//
// Headless, the first run on a store: the page button of "工具" is clicked (it becomes the
// active page), a button of it clicked (its command reaches the frame) and the pane scrolled by
// its down arrow (the up arrow appears); a button of "常用" is dragged with Alt over the page
// button of "收藏" (the page opens under the drag) and dropped into it, once moved and once
// copied with Ctrl; "Navigation Pane Options..." moves "常用" one place down; "便笺"'s page
// button dragged out of the bar floats it; then the 2003 look (caption, splitter, page icons at
// the bottom) with one page moved to the icons by "Show Fewer Buttons", and there a page-button
// font twice as high, to which the page buttons and the caption grow. Pictures:
// uilib-demo-docking-outlook.png, uilib-demo-docking-outlook-scrolled.png,
// uilib-demo-docking-outlook-floating.png, uilib-demo-docking-outlook-2003.png,
// uilib-demo-docking-outlook-large-font.png. The next run
// checks that the custom page came back with its five buttons
// (uilib-demo-docking-outlook-restored.png).
//
// On the desktop F7 opens the frame; the program prints where the page buttons, the scroll
// arrow, the buttons to drag, the options' controls and the page icons' customize button are
// and every change (active page, first visible button, buttons per page, page order, floating
// page, look, the page chosen in the options' list), and "outlook ready" once the new frame has
// painted; F6 switches between the base and the 2003 look; F7 again closes the frame.
#include "docking_outlook.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "platform/gdi/afxgdi.h"
#include "platform/core/module.h"
#include "platform/gdi/text.h"
#include "platform/win/loadimage.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/outlook/kitoutlookbar.h"
#include "uilib/outlook/kitoutlookoptionsdlg.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"

namespace {

constexpr UINT kOutlookBarId = 0xE95A;
constexpr UINT kNoteId = 0xE95B;
constexpr UINT kCustomPageId = 0xF000;
constexpr const char* kCustomPageLabel = "收藏";
constexpr UINT kFirstCommand = 0xE960;
// The program's icons with a 32-pixel picture.
constexpr UINT kIcons[] = {110, 111, 16931, 17105};

struct PaneLook {
  const char* label;
  UINT id;
  std::vector<const char*> buttons;
};
const PaneLook kPanes[] = {
    {"常用", 0xE95C, {"课程表", "教案", "工具箱", "调色板"}},
    {"工具", 0xE95D, {"画笔", "直尺", "量角器", "圆规", "计算器", "公式", "图表", "表格", "批注", "朗读"}},
};
const std::vector<const char*> kCustomButtons = {"试卷", "讲义", "成绩单"};

int g_outlookFailures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_outlookFailures;
    printf("FAILED: %s\n", what.c_str());
    fflush(stdout);
  }
}

// The bar as the scene keeps it: an object of the scene, with its custom page made by hand in
// the first run (the bar makes it again from the store in the next).
class COutlookDemoBar : public CKitOutlookBar {
 public:
  void PostNcDestroy() override {}
  CKitOutlookBarPane* AddCustomPage(UINT nID, LPCSTR lpszLabel) {
    auto pPane = std::make_unique<CKitOutlookBarPane>();
    if (!pPane->Create(this, 0x50402808, nID, 0)) return nullptr;
    pPane->SetOwner(GetOwner());
    m_CustomPages.push_back(pPane.get());
    GetOutlookWnd()->AddTab(pPane.get(), lpszLabel, (UINT)-1, TRUE);
    return pPane.release();
  }
};

class CDemoOutlookPane : public CKitOutlookBarPane {
 public:
  void PostNcDestroy() override {}
};

// The plain window page: a note on yellow paper.
class CNotePage : public CWnd {
 public:
  BOOL Create(CWnd* pParent, UINT nID) {
    const CString strClass = KitGlobalData().RegisterWindowClass("KitDemoNote");
    return CWnd::Create(strClass, "便笺", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), pParent, nID);
  }
  void PostNcDestroy() override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) return TRUE;
    if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, RGB(255, 248, 200));
    CFont* pOldFont = dc.SelectObject(const_cast<CFont*>(&KitGlobalData().fontRegular));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(90, 70, 20));
    rect.DeflateRect(8, 8);
    dc.DrawText("星期二：初二(3)班物理实验\n星期四：教研组会议\n星期五：交成绩单", &rect, DT_LEFT | DT_WORDBREAK);
    dc.SelectObject(pOldFont);
    return 0;
  }
};

// The frame, the bar and its pages.
class COutlookDemo {
 public:
  CDemoDockingFrame* frame = nullptr;
  COutlookDemoBar bar;
  std::vector<std::unique_ptr<CDemoOutlookPane>> panes;
  CNotePage note;
  bool restored = false;  // the custom page came from the store

  ~COutlookDemo() { Close(); }

  // The frame is owned by the docking scene's: it stays above it whichever of the two is active.
  bool Open(CWnd* pOwner) {
    frame = new CDemoDockingFrame;
    const CRect rectFrame(80, 60, 420, 600);
    if (!frame->Create(nullptr, "TAVERIX 导航窗格", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rectFrame, pOwner)) return false;
    // A library frame takes the place the workspace keeps for the program's main frame: this
    // one keeps its own.
    frame->MoveWindow(&rectFrame, FALSE);
    frame->m_bAutoMenuEnable = FALSE;
    frame->m_dockManager.Create(frame);
    if (!frame->m_dockManager.EnableDocking(CBRS_ALIGN_ANY)) return false;
    // May float and be resized: it docks at the frame's left.
    if (!bar.Create("导航", frame, CRect(0, 0, 220, 500), kOutlookBarId, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                    KIT_CBRS_FLOAT | KIT_CBRS_RESIZE))
      return false;
    // The scene deletes the bar, not its window's end.
    bar.SetAutoDestroy(FALSE);
    bar.SetWindowText("导航");
    CKitOutlookWnd* pWnd = bar.GetOutlookWnd();
    if (pWnd == nullptr) return false;
    for (const PaneLook& look : kPanes) {
      panes.push_back(std::make_unique<CDemoOutlookPane>());
      CDemoOutlookPane& pane = *panes.back();
      if (!pane.Create(&bar, 0x50402808, look.id, 0)) return false;
      pane.SetOwner(frame);
      pane.SetWindowText(look.label);
      int n = 0;
      for (const char* label : look.buttons) AddIconButton(pane, n++, label);
      pWnd->AddTab(&pane, look.label, (UINT)-1, TRUE);
    }
    if (!note.Create(&bar, kNoteId)) return false;
    pWnd->AddTab(&note, "便笺", (UINT)-1, TRUE);
    // The custom page: made again from the store, or made now.
    restored = bar.LoadState() != FALSE && !bar.GetCustomPages().empty();
    if (!restored) {
      CKitOutlookBarPane* pCustom = bar.AddCustomPage(kCustomPageId, kCustomPageLabel);
      if (pCustom == nullptr) return false;
      // Its buttons show pictures the common page put in the panes' shared strip: a program
      // started again makes that page first, so the restored buttons find their pictures
      // where they were (a picture added only for this page would not be there then).
      int n = 0;
      for (const char* label : kCustomButtons) AddButtonWithImageOf(*pCustom, *panes.front(), 2 + n++, label);
    }
    for (CKitOutlookBarPane* pCustom : bar.GetCustomPages()) pCustom->SetOwner(frame);
    // Each page's small icon: on its page button and, in the 2003 look, in the row of page icons.
    for (int i = 0; i < pWnd->GetTabsNum(); ++i) {
      auto hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCE(kIcons[(size_t)i % std::size(kIcons)]),
                                       IMAGE_ICON, 16, 16, 0);
      pWnd->SetTabHicon(i, hIcon);
      if (hIcon != nullptr) ::DestroyIcon(hIcon);
    }
    pWnd->SetActiveTab(0);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    ::SetWindowLongPtrA(frame->m_hWndMDIClient, GWL_STYLE,
                        ::GetWindowLongPtrA(frame->m_hWndMDIClient, GWL_STYLE) | WS_CLIPSIBLINGS);
    frame->UpdateWindow();
    return true;
  }

  // Saves the bar's state (its custom pages with it) and closes the frame.
  bool Close() {
    if (frame == nullptr) return true;
    bool saved = false;
    if (bar.GetSafeHwnd() != nullptr) saved = bar.SaveState() != FALSE;
    if (::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    HeadlessRunUntilIdle();
    delete frame;
    frame = nullptr;
    return saved;
  }

  // A button on a pane with the picture of button n of another page (of the first four).
  static void AddButtonWithImageOf(CKitOutlookBarPane& pane, const CKitOutlookBarPane& from, int n, const char* label) {
    const CKitToolbarButton* pFrom = from.GetButton(n % (int)std::size(kIcons));
    pane.SetTextLabels(TRUE);
    const UINT nCommand = kFirstCommand + (UINT)pane.GetCount() + 16 * (UINT)(pane.GetDlgCtrlID() & 0xF);
    Check(pFrom != nullptr && pane.AddButton(pFrom->GetImage(), label, nCommand, -1),
          std::string("a button for ") + label);
  }

  // A button with the program's icon n (of the four, in turn) on a pane.
  static void AddIconButton(CKitOutlookBarPane& pane, int n, const char* label) {
    const UINT idIcon = kIcons[n % std::size(kIcons)];
    auto hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCE(idIcon), IMAGE_ICON, 32, 32, 0);
    pane.SetTextLabels(TRUE);
    const UINT nCommand = kFirstCommand + (UINT)pane.GetCount() + 16 * (UINT)(pane.GetDlgCtrlID() & 0xF);
    Check(hIcon != nullptr && pane.AddButton(hIcon, label, nCommand, -1, TRUE), std::string("a button for ") + label);
    if (hIcon != nullptr) ::DestroyIcon(hIcon);
  }

  CKitOutlookWnd& Wnd() { return *bar.GetOutlookWnd(); }
  // The pane of a page by its label (through its wrapper), or null.
  CKitOutlookBarPane* PaneOf(const char* label) {
    for (int i = 0; i < Wnd().GetTabsNum(); ++i) {
      CString str;
      Wnd().GetTabLabel(i, str);
      if (str == label) return dynamic_cast<CKitOutlookBarPane*>(Wnd().GetTabWndNoWrapper(i));
    }
    return nullptr;
  }
  int PageOf(const char* label) {
    for (int i = 0; i < Wnd().GetTabsNum(); ++i) {
      CString str;
      Wnd().GetTabLabel(i, str);
      if (str == label) return i;
    }
    return -1;
  }
  // The middle of a page button on the screen.
  CPoint PageButtonPoint(int iTab) {
    CRect rect;
    if (iTab < 0 || !Wnd().GetTabRect(iTab, rect) || rect.IsRectEmpty()) return CPoint(-1, -1);
    Wnd().ClientToScreen(&rect);
    return rect.CenterPoint();
  }
  // The middle of a pane's button on the screen.
  static CPoint ButtonPoint(CKitOutlookBarPane& pane, int iButton) {
    CKitToolbarButton* pButton = pane.GetButton(iButton);
    if (pButton == nullptr) return CPoint(-1, -1);
    CRect rect = pButton->Rect();
    pane.ClientToScreen(&rect);
    return rect.CenterPoint();
  }
  // The lower half of the active page's last button: a button dropped there goes after it.
  CPoint DropPoint() {
    const int iActive = Wnd().GetActiveTab();
    auto* pPane = dynamic_cast<CKitOutlookBarPane*>(Wnd().GetTabWndNoWrapper(iActive));
    CKitToolbarButton* pLast = pPane != nullptr && pPane->GetCount() > 0 ? pPane->GetButton(pPane->GetCount() - 1) : nullptr;
    if (pLast == nullptr) return CPoint(-1, -1);
    CRect rect = pLast->Rect();
    pPane->ClientToScreen(&rect);
    return CPoint(rect.CenterPoint().x, rect.bottom - 4);
  }
  // The middle of the page icons' customize button (2003 look).
  CPoint CustomizePoint() {
    CKitOutlookBarToolBar& toolbar = Wnd().GetPageToolBar();
    CKitToolbarButton* pButton = toolbar.GetCustomizeButton();
    if (pButton == nullptr || !toolbar.IsWindowVisible()) return CPoint(-1, -1);
    CRect rect = pButton->Rect();
    toolbar.ClientToScreen(&rect);
    return rect.CenterPoint();
  }
  static CPoint WindowCentre(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect.CenterPoint();
  }
  // The pages as "label" in order, the active one marked with *.
  std::string Pages() {
    std::string text;
    for (int i = 0; i < Wnd().GetTabsNum(); ++i) {
      CString str;
      Wnd().GetTabLabel(i, str);
      text += std::string(text.empty() ? "" : " ") + (i == Wnd().GetActiveTab() ? "*" : "") + (LPCSTR)str;
    }
    return text;
  }
  // The buttons' commands of a pane.
  static std::string Commands(CKitOutlookBarPane* pPane) {
    if (pPane == nullptr) return "none";
    std::string text;
    for (int i = 0; i < pPane->GetCount(); ++i)
      text += std::string(i ? " " : "") + std::to_string(pPane->GetButton(i)->m_nID);
    return text;
  }
  // The custom pages: id and number of buttons each.
  std::string CustomPages() {
    std::string text;
    for (CKitOutlookBarPane* pPane : bar.GetCustomPages()) {
      CString str;
      const int iTab = Wnd().GetTabFromHwnd(pPane->GetSafeHwnd());
      if (iTab >= 0) Wnd().GetTabLabel(iTab, str);
      text += std::string(text.empty() ? "" : "; ") + std::to_string(pPane->GetDlgCtrlID()) + " buttons " +
              std::to_string(pPane->GetCount());
    }
    return text.empty() ? "none" : text;
  }
  std::string CustomLabel() {
    if (bar.GetCustomPages().empty()) return "";
    const int iTab = Wnd().GetTabFromHwnd(bar.GetCustomPages()[0]->GetSafeHwnd());
    CString str;
    // A page inside its wrapper: the tab holds the wrapper.
    for (int i = 0; i < Wnd().GetTabsNum() && iTab < 0; ++i)
      if (Wnd().GetTabWndNoWrapper(i) == bar.GetCustomPages()[0]) Wnd().GetTabLabel(i, str);
    if (iTab >= 0) Wnd().GetTabLabel(iTab, str);
    return (LPCSTR)str;
  }
  void Redraw() {
    frame->RecalcLayout();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
  }
  // The base or the 2003 look, the bar and the library's.
  void SetLook2003(bool b2003) {
    CKitVisualManager::SetDefaultManager(b2003 ? RUNTIME_CLASS(CKitVisualManager2003) : nullptr);
    bar.SetMode2003(b2003);
    bar.RecalcLayout();
    Wnd().RecalcLayout();
    Redraw();
  }
};

// Dispatches what the queue holds as a program's message pump does, each message first offered
// to its window and that window's parents (the Outlook pane takes presses on its arrows there).
void RunAsTheApp() {
  for (int round = 0; round < 50; ++round) {
    MSG msg;
    int n = 0;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage((int)msg.wParam);
        return;
      }
      ++n;
      if (PreTranslateAsThePump(msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    if (HeadlessRunUntilIdle() == 0 && n == 0) return;
  }
}

void ClickAt(CPoint pt) {
  HeadlessMouseMove(pt.x, pt.y);
  RunAsTheApp();
  HeadlessMouseDown(pt.x, pt.y);
  RunAsTheApp();
  HeadlessMouseUp(pt.x, pt.y);
  RunAsTheApp();
}

// A pane's button dragged with Alt (and Ctrl for a copy) over a page button, where the drag
// opens that page, and dropped into the page's pane.
void DragButtonToPage(COutlookDemo& demo, CKitOutlookBarPane& from, int iButton, int iPage, bool bCopy) {
  const CPoint ptFrom = COutlookDemo::ButtonPoint(from, iButton);
  const CPoint ptPage = demo.PageButtonPoint(iPage);
  std::vector<std::function<void()>> steps;
  steps.push_back([ptFrom] { HeadlessMouseMove(ptFrom.x, ptFrom.y); });
  steps.push_back([ptFrom] { HeadlessMouseDown(ptFrom.x, ptFrom.y); });
  steps.push_back([ptPage] { HeadlessMouseMove(ptPage.x, ptPage.y); });
  steps.push_back([ptPage] { HeadlessMouseMove(ptPage.x + 2, ptPage.y); });
  // The page opened: the lower half of its pane's last button (the button goes after it).
  auto ptDrop = std::make_shared<CPoint>(-1, -1);
  steps.push_back([&demo, ptDrop] {
    *ptDrop = demo.DropPoint();
    HeadlessMouseMove(ptDrop->x, ptDrop->y);
  });
  steps.push_back([ptDrop] { HeadlessMouseMove(ptDrop->x, ptDrop->y + 2); });
  steps.push_back([ptDrop] { HeadlessMouseUp(ptDrop->x, ptDrop->y + 2); });
  CKitToolBar::EnableCustomizeWithAlt(TRUE);
  HeadlessKeyDown(VK_MENU);
  if (bCopy) HeadlessKeyDown(VK_CONTROL);
  HeadlessRunSteps(steps);
  HeadlessReleaseAllKeys();
  RunAsTheApp();
  CKitToolBar::EnableCustomizeWithAlt(FALSE);
}

// "Navigation Pane Options..." chosen from the page icons' drop-down: the first page moved one
// place down, OK.
bool ReorderByOptions(COutlookDemo& demo) {
  bool bSeen = false;
  HeadlessOnIdle([&bSeen](int) {
    auto* pDlg = dynamic_cast<CKitOutlookOptionsDlg*>(CWnd::FromHandle(::GetActiveWindow()));
    if (pDlg == nullptr) return;
    bSeen = true;
    // The first page selected, moved down by its button, OK.
    pDlg->m_wndList.SetCurSel(0);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(16923, LBN_SELCHANGE), (LPARAM)pDlg->m_wndList.GetSafeHwnd());
    ClickAt(COutlookDemo::WindowCentre(pDlg->m_wndMoveDown));
    if (CWnd* pOK = pDlg->GetDlgItem(IDOK)) ClickAt(COutlookDemo::WindowCentre(*pOK));
    if (pDlg->m_nFlags & WF_CONTINUEMODAL) pDlg->EndDialog(IDCANCEL);
  });
  // In the 2003 look: the page icons' customize button drops its menu, V chooses the options.
  demo.SetLook2003(true);
  RunAsTheApp();
  ClickAt(demo.CustomizePoint());
  HeadlessKeyPress('V');
  RunAsTheApp();
  demo.SetLook2003(false);
  RunAsTheApp();
  return bSeen;
}

void SaveScreen(COutlookDemo& demo, const std::string& path) {
  demo.Redraw();
  HeadlessRunUntilIdle();
  HeadlessSaveScreenPng(path.c_str());
}

// The first run's steps on the bar.
void RunFirstSteps(COutlookDemo& demo, const std::string& outDir) {
  CKitOutlookWnd& wnd = demo.Wnd();
  printf("outlook pages: %s\n", demo.Pages().c_str());
  Check(demo.Pages() == "*常用 工具 便笺 收藏", "the bar's four pages in their order, the first one active");
  // Outside the 2003 look the buttons up to the active page stand above it, the rest at the bottom.
  CRect rectFirst, rectSecond;
  wnd.GetTabRect(0, rectFirst);
  wnd.GetTabRect(1, rectSecond);
  Check(rectFirst.top <= 2 && wnd.GetPageArea().top >= rectFirst.bottom && rectSecond.top >= wnd.GetPageArea().bottom,
        "the active page lies between its button and the others");
  // The large buttons' captions in the colour the look gives Outlook buttons: in the base look
  // the bar's window colour, on the pane's dark ground.
  CKitOutlookBarPane* pFirst = demo.PaneOf("常用");
  Check(pFirst != nullptr && pFirst->GetCount() > 0 &&
            CKitVisualManager::GetInstance()->GetToolbarButtonTextColor(pFirst->GetButton(0), 0) ==
                KitGlobalData().colorBarWindow,
        "the base look writes an Outlook button's caption in the bar's window colour");
  SaveScreen(demo, outDir + "/uilib-demo-docking-outlook.png");

  // The page button of "工具" clicked.
  ClickAt(demo.PageButtonPoint(1));
  Check(wnd.GetActiveTab() == 1, "a click on the page button of \"工具\" opens it");
  CKitOutlookBarPane* pTools = demo.PaneOf("工具");
  Check(pTools != nullptr && pTools->IsWindowVisible(), "the pane of \"工具\" shows");
  if (pTools == nullptr) return;
  // A button clicked: its command reaches the frame.
  demo.frame->commands.clear();
  ClickAt(COutlookDemo::ButtonPoint(*pTools, 0));
  Check(demo.frame->commands.size() == 1 && demo.frame->commands[0] == pTools->GetButton(0)->m_nID,
        "a click on a large button sends its command to the frame");

  // Scrolled by its down arrow: one button up, the up arrow appears.
  Check(pTools->GetDownButton().IsWindowVisible() && !pTools->GetUpButton().IsWindowVisible(),
        "ten buttons do not fit: only the down arrow shows");
  const int nTopBefore = pTools->GetButton(1)->Rect().top;
  ClickAt(COutlookDemo::WindowCentre(pTools->GetDownButton()));
  printf("outlook first visible: %d\n", pTools->GetFirstVisibleButton());
  Check(pTools->GetFirstVisibleButton() == 1 && pTools->GetUpButton().IsWindowVisible(),
        "the down arrow scrolls one button; the up arrow appears");
  Check(pTools->GetButton(1)->Rect().top < nTopBefore, "the buttons moved up");
  SaveScreen(demo, outDir + "/uilib-demo-docking-outlook-scrolled.png");

  // A button of "常用" dragged over "收藏"'s page button and dropped there: moved, then copied.
  CKitOutlookBarPane* pCommon = demo.PaneOf("常用");
  CKitOutlookBarPane* pCustom = demo.PaneOf(kCustomPageLabel);
  Check(pCommon != nullptr && pCustom != nullptr, "the panes of \"常用\" and \"收藏\"");
  if (pCommon == nullptr || pCustom == nullptr) return;
  for (bool bCopy : {false, true}) {
    ClickAt(demo.PageButtonPoint(demo.PageOf("常用")));
    const std::string common = COutlookDemo::Commands(pCommon), custom = COutlookDemo::Commands(pCustom);
    const std::string moved = std::to_string(pCommon->GetButton(0)->m_nID);
    DragButtonToPage(demo, *pCommon, 0, demo.PageOf(kCustomPageLabel), bCopy);
    printf("outlook %s: 常用 %s; 收藏 %s\n", bCopy ? "copied" : "moved", COutlookDemo::Commands(pCommon).c_str(),
           COutlookDemo::Commands(pCustom).c_str());
    Check(wnd.GetActiveTab() == demo.PageOf(kCustomPageLabel), "the drag over its page button opened \"收藏\"");
    const std::string after = COutlookDemo::Commands(pCustom);
    Check(after.size() > moved.size() && after.compare(after.size() - moved.size(), moved.size(), moved) == 0 &&
              after.substr(0, custom.size()) == custom,
          "the dragged button is the last of \"收藏\"");
    Check(bCopy ? COutlookDemo::Commands(pCommon) == common : COutlookDemo::Commands(pCommon) != common &&
                                                                   pCommon->GetCount() == 3,
          bCopy ? "copied with Ctrl, \"常用\" keeps the button" : "moved, \"常用\" lost the button");
  }

  // "Navigation Pane Options...": the first page one place down.
  Check(ReorderByOptions(demo), "\"Navigation Pane Options...\" opens its dialog");
  printf("outlook order: %s\n", demo.Pages().c_str());
  Check(demo.PageOf("工具") == 0 && demo.PageOf("常用") == 1 && demo.PageOf("便笺") == 2 &&
            demo.PageOf(kCustomPageLabel) == 3,
        "the options moved \"常用\" one place down");

  // "便笺"'s page button dragged out of the bar: the page floats.
  const CPoint ptNote = demo.PageButtonPoint(demo.PageOf("便笺"));
  HeadlessMouseMove(ptNote.x, ptNote.y);
  RunAsTheApp();
  HeadlessMouseDown(ptNote.x, ptNote.y);
  RunAsTheApp();
  for (int step = 1; step <= 8; ++step) {
    HeadlessMouseMove(ptNote.x + step * 50, ptNote.y + step * 10);
    RunAsTheApp();
  }
  HeadlessMouseUp(ptNote.x + 400, ptNote.y + 80);
  RunAsTheApp();
  CKitMiniFrameWnd* pFloating = nullptr;
  for (CWnd* pParent = demo.note.GetParent(); pParent != nullptr && pFloating == nullptr; pParent = pParent->GetParent())
    pFloating = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pParent);
  printf("outlook after the float: %s\n", demo.Pages().c_str());
  Check(pFloating != nullptr && demo.PageOf("便笺") < 0 && wnd.GetTabsNum() == 3,
        "\"便笺\"'s page button dragged out floats the page");
  SaveScreen(demo, outDir + "/uilib-demo-docking-outlook-floating.png");

  // The 2003 look: caption, splitter and the page icons; one page fewer stacked.
  demo.SetLook2003(true);
  HeadlessRunUntilIdle();
  Check(!wnd.GetCaptionRect().IsRectEmpty() && !wnd.GetSplitterRect().IsRectEmpty() &&
            wnd.GetPageToolBar().IsWindowVisible(),
        "the 2003 look has its caption, splitter and row of page icons");
  const int nStacked = wnd.GetVisibleButtonsCount();
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_KIT_OUTLOOK_SHOW_FEWER, 0), 0);
  HeadlessRunUntilIdle();
  printf("outlook 2003: stacked %d, icons %d\n", wnd.GetVisibleButtonsCount(), (int)wnd.GetToolbarPages().size());
  Check(wnd.GetVisibleButtonsCount() == nStacked - 1 && wnd.GetToolbarPages().size() == 1 &&
            wnd.GetToolbarPages()[0] == wnd.GetTabsNum() - 1,
        "\"Show Fewer Buttons\" moves the last page to the icons");
  // A stacked page button clicked: the page opens under the caption, which shows its label.
  ClickAt(demo.PageButtonPoint(demo.PageOf("常用")));
  CString strCaption;
  demo.bar.GetWindowText(strCaption);
  Check(wnd.GetActiveTab() == demo.PageOf("常用") && strCaption == "常用",
        "in the 2003 look a click opens the page and the bar's caption is its label");
  SaveScreen(demo, outDir + "/uilib-demo-docking-outlook-2003.png");

  // A page-button font twice the regular one's height: the stacked buttons and the caption grow
  // to its text, whose extent fits inside each button's frame.
  CFont fontLarge;
  LOGFONTA lf{};
  KitGlobalData().fontRegular.GetLogFont(&lf);
  lf.lfHeight *= 2;
  fontLarge.CreateFontIndirect(&lf);
  demo.bar.SetButtonsFont(&fontLarge);
  demo.Redraw();
  {
    CWindowDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(&fontLarge);
    bool bFit = true;
    for (int i = 0; i < wnd.GetTabsNum(); ++i) {
      CRect rect;
      CString strLabel;
      if (!wnd.GetTabRect(i, rect) || rect.IsRectEmpty()) continue;
      wnd.GetTabLabel(i, strLabel);
      bFit = bFit && dc.GetTextExtent(strLabel).cy + 4 <= rect.Height();
    }
    CString strCaption;
    demo.bar.GetWindowText(strCaption);
    bFit = bFit && dc.GetTextExtent(strCaption).cy <= wnd.GetCaptionRect().Height();
    printf("outlook large font: page buttons %d high\n", wnd.GetTabsHeight());
    Check(bFit, "the page buttons and the caption fit the text of a large page-button font");
    dc.SelectObject(pOldFont);
  }
  SaveScreen(demo, outDir + "/uilib-demo-docking-outlook-large-font.png");
  demo.bar.SetButtonsFont(nullptr);
  demo.SetLook2003(false);
}

}  // namespace

int RunOutlookBarHeadless(const std::string& outDir, CWnd* pOwner) {
  g_outlookFailures = 0;
  COutlookDemo demo;
  if (!demo.Open(pOwner)) {
    printf("FAILED: the Outlook frame could not be made\n");
    return 1;
  }
  RunAsTheApp();
  printf("outlook custom page %s: %s\n", demo.restored ? "restored" : "made", demo.CustomPages().c_str());
  if (!demo.restored) {
    RunFirstSteps(demo, outDir);
    printf("outlook custom pages at the end: %s\n", demo.CustomPages().c_str());
  } else {
    Check(demo.CustomPages() == std::to_string(kCustomPageId) + " buttons 5" && demo.CustomLabel() == kCustomPageLabel,
          "the next run's bar made its custom page again, with its label and five buttons");
    CKitOutlookBarPane* pCustom = demo.bar.GetCustomPages().empty() ? nullptr : demo.bar.GetCustomPages()[0];
    if (pCustom != nullptr) demo.Wnd().SetActiveTab(demo.Wnd().GetTabsNum() - 1);
    printf("outlook custom buttons: %s\n", COutlookDemo::Commands(pCustom).c_str());
    SaveScreen(demo, outDir + "/uilib-demo-docking-outlook-restored.png");
  }
  Check(demo.Close(), "the bar saves its state");
  return g_outlookFailures;
}

// ---- On the desktop ----

namespace {

std::unique_ptr<COutlookDemo> g_desktop;
std::string g_lastReport;

// Everything a hand needs and every change, one line each, printed when it changed.
std::string DesktopReport(COutlookDemo& demo) {
  std::vector<std::string> lines;
  auto at = [](const std::string& what, CPoint pt) {
    return what + " at " + std::to_string(pt.x) + "," + std::to_string(pt.y);
  };
  CKitOutlookWnd& wnd = demo.Wnd();
  lines.push_back("outlook pages: " + demo.Pages());
  for (int i = 0; i < wnd.GetTabsNum(); ++i) lines.push_back(at("outlook page " + std::to_string(i), demo.PageButtonPoint(i)));
  lines.push_back("outlook active: " + std::to_string(wnd.GetActiveTab()));
  // The pages' order by their windows' ids.
  std::string order;
  for (int i = 0; i < wnd.GetTabsNum(); ++i) {
    CWnd* pPage = wnd.GetTabWndNoWrapper(i);
    order += std::string(i ? " " : "") + std::to_string(pPage != nullptr ? pPage->GetDlgCtrlID() : 0);
  }
  lines.push_back("outlook order: " + order);
  if (demo.PageOf("便笺") >= 0) lines.push_back(at("outlook note button", demo.PageButtonPoint(demo.PageOf("便笺"))));
  if (CKitOutlookBarPane* pTools = demo.PaneOf("工具")) {
    lines.push_back("outlook first visible: " + std::to_string(pTools->GetFirstVisibleButton()));
    if (pTools->GetDownButton().IsWindowVisible())
      lines.push_back(at("outlook scroll down", COutlookDemo::WindowCentre(pTools->GetDownButton())));
  }
  CKitOutlookBarPane* pCommon = demo.PaneOf("常用");
  CKitOutlookBarPane* pCustom = demo.PaneOf(kCustomPageLabel);
  if (pCommon != nullptr && pCustom != nullptr) {
    lines.push_back("outlook buttons: common " + std::to_string(pCommon->GetCount()) + " custom " +
                    std::to_string(pCustom->GetCount()));
    if (pCommon->IsWindowVisible() && pCommon->GetCount() > 0)
      lines.push_back(at("outlook drag from", COutlookDemo::ButtonPoint(*pCommon, 0)));
    if (pCustom->IsWindowVisible()) lines.push_back(at("outlook drop", demo.DropPoint()));
  }
  lines.push_back(std::string("outlook look: ") + (demo.bar.IsMode2003() ? "2003" : "base"));
  // The keys a drag reads, once the program has them.
  lines.push_back(std::string("outlook keys:") + (::GetKeyState(VK_MENU) < 0 ? " alt" : "") +
                  (::GetKeyState(VK_CONTROL) < 0 ? " ctrl" : ""));
  lines.push_back(std::string("outlook frame ") + (::GetActiveWindow() == demo.frame->GetSafeHwnd() ? "active" : "inactive"));
  if (demo.bar.IsMode2003() && wnd.GetPageToolBar().IsWindowVisible())
    lines.push_back(at("outlook customize", demo.CustomizePoint()));
  if (demo.note.GetSafeHwnd() != nullptr && demo.PageOf("便笺") < 0)
    lines.push_back(std::string("outlook note ") + (demo.note.IsWindowVisible() ? "floating" : "hidden"));
  // The options dialog while it is open.
  if (auto* pDlg = dynamic_cast<CKitOutlookOptionsDlg*>(CWnd::FromHandle(::GetActiveWindow()))) {
    CRect rectItem;
    pDlg->m_wndList.GetItemRect(0, &rectItem);
    pDlg->m_wndList.ClientToScreen(&rectItem);
    lines.push_back(at("outlook options first item", CPoint(rectItem.left + 40, rectItem.CenterPoint().y)));
    // The page chosen in the list: a click on the first item chooses it, Move Down follows it.
    lines.push_back("outlook options selected: " + std::to_string(pDlg->m_wndList.GetCurSel()));
    lines.push_back(at("outlook options move down", COutlookDemo::WindowCentre(pDlg->m_wndMoveDown)));
    if (CWnd* pOK = pDlg->GetDlgItem(IDOK)) lines.push_back(at("outlook options ok", COutlookDemo::WindowCentre(*pOK)));
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

void CALLBACK PollOutlook(HWND, UINT, UINT_PTR, DWORD) { OutlookDesktopPoll(); }

}  // namespace

void OpenOutlookDesktop(CWnd* pOwner) {
  if (g_desktop != nullptr) {
    CloseOutlookDesktop();
    return;
  }
  g_desktop = std::make_unique<COutlookDemo>();
  if (!g_desktop->Open(pOwner)) {
    printf("FAILED: the Outlook frame could not be made\n");
    g_desktop.reset();
    return;
  }
  g_desktop->frame->printCommands = true;
  // The new frame takes the keyboard and the mouse from the docking frame, which pressed F7.
  g_desktop->frame->SetForegroundWindow();
  g_desktop->frame->SetActiveWindow();
  CKitToolBar::EnableCustomizeWithAlt(TRUE);
  printf("outlook open, custom page %s: %s\n", g_desktop->restored ? "restored" : "made",
         g_desktop->CustomPages().c_str());
  g_lastReport.clear();
  // Also while a dialog or a drag runs its own loop.
  ::SetTimer(nullptr, 0, 100, &PollOutlook);
  OutlookDesktopPoll();
  // Once the new frame has taken what was queued for it and painted, it takes the hand's clicks.
  ReportReady("outlook ready");
}

void OutlookDesktopPoll() {
  if (g_desktop == nullptr || g_desktop->frame == nullptr || !::IsWindow(g_desktop->frame->m_hWnd)) return;
  const std::string report = DesktopReport(*g_desktop);
  if (report == g_lastReport) return;
  // Only the lines that changed.
  size_t start = 0;
  while (start < report.size()) {
    const size_t end = report.find('\n', start);
    const std::string line = report.substr(start, end - start + 1);
    if (g_lastReport.find(line) == std::string::npos) printf("%s", line.c_str());
    start = end + 1;
  }
  g_lastReport = report;
  fflush(stdout);
}

bool OutlookDesktopTakes(const MSG& msg) {
  if (g_desktop == nullptr || g_desktop->frame == nullptr) return false;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F6) {
    g_desktop->SetLook2003(!g_desktop->bar.IsMode2003());
    OutlookDesktopPoll();
    return true;
  }
  // The pane's arrows take their presses before the windows under them.
  return PreTranslateAsThePump(msg);
}

void CloseOutlookDesktop() {
  if (g_desktop == nullptr) return;
  const std::string custom = g_desktop->CustomPages();
  CKitVisualManager::SetDefaultManager(nullptr);
  const bool saved = g_desktop->Close();
  printf("outlook closed, %s: custom pages %s\n", saved ? "saved" : "not saved", custom.c_str());
  fflush(stdout);
  g_desktop.reset();
  CKitToolBar::EnableCustomizeWithAlt(FALSE);
}
