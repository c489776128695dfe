// The scene `allfour`: one library MDI frame with all four of the frame's own bars at work: the
// caption bar with the product title at the top, document tabs in the one-note style over three
// documents, the editor's status bar at the bottom, and the print preview of the active
// document, opened by the print-preview command (Ctrl+F2 on the desktop) and closed by its
// toolbar's close button. Headless, a click on the first tab brings its document forward, the
// preview opens on it with the page numbers in the status bar's stretch pane and the caption bar
// hidden, and a click on the close button brings everything back; the frame is pictured before
// and during the preview. On the desktop xdotool does the same (see scripts/uilib-demo); the
// program prints where the tabs and the preview's close button are, and what it did.
#include "scene_table.h"

#include <cstdio>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "platform/app/afxids.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/frames/kitcaptionbar.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitstatusbar.h"
#include "uilib/preview/kitprintpreviewview.h"

namespace {

constexpr DWORD kDocumentStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr UINT kCaptionBarId = 11002;
constexpr int kPages = 3;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// A document's view: its colour with the document's name on screen; printed, each of its three
// pages a frame with the name and the page number.
class CDocumentView : public CView {
 public:
  COLORREF m_colour = RGB(255, 255, 255);

  void OnDraw(CDC* pDC) override {
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, m_colour);
    pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    const CString strName = Name();
    pDC->TextOut(16, 12, strName, strName.GetLength());
    ::SelectObject(pDC->m_hDC, hOld);
  }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(kPages);
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CRect page = pInfo->m_rectDraw;
    page.DeflateRect(page.Width() / 10, page.Height() / 12);
    CPen pen(PS_SOLID, page.Width() / 200 + 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush brush(m_colour);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(page);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    CFont font;
    font.CreatePointFont(240, "宋体", pDC);
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    CString strText = Name();
    const int line = page.Height() / 16;
    pDC->TextOut(page.left + line, page.top + line, strText, strText.GetLength());
    strText.Format("第 %u 页", pInfo->m_nCurPage);
    pDC->TextOut(page.left + line, page.bottom - 2 * line, strText, strText.GetLength());
    pDC->SelectObject(pOldFont);
  }

 private:
  CString Name() const {
    CString strName;
    if (CWnd* pFrame = GetParent()) pFrame->GetWindowText(strName);
    return strName;
  }
};

// The bars are members of the frame, not deleted with their windows.
template <class Base>
class CPlain : public Base {
 public:
  void PostNcDestroy() override {}
};

class CAllFourFrame : public CKitMDIFrameWnd {
 public:
  CPlain<CKitStatusBar> m_status;
  CPlain<CKitCaptionBar> m_caption;
  std::vector<HICON> m_icons;
  std::vector<CDocumentView*> m_views;

  ~CAllFourFrame() override {
    for (HICON h : m_icons) ::DestroyIcon(h);
  }
  CView* ActiveView() {
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild != nullptr ? pChild->GetActiveView() : nullptr;
  }

 protected:
  // The print-preview command previews the active document, as the editor's File menu does.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == ID_FILE_PRINT_PREVIEW) {
      CView* pView = ActiveView();
      const BOOL bShown = pView != nullptr && ShowPrintPreview(pView);
      printf("print preview %s\n", bShown ? "opened" : "refused");
      fflush(stdout);
      return TRUE;
    }
    return CKitMDIFrameWnd::OnCommand(wParam, lParam);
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

CAllFourFrame* Start() {
  auto* pFrame = new CAllFourFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 框架演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 640)))
    return nullptr;
  AfxGetApp()->m_pMainWnd = pFrame;
  Check(CreateDemoStatusBar(pFrame, pFrame->m_status), "the status bar is made");

  CKitCaptionBar& caption = pFrame->m_caption;
  if (!caption.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, pFrame, kCaptionBarId, -1, FALSE)) return nullptr;
  CBitmap bmpCaption;
  Check(bmpCaption.LoadBitmap(119) != FALSE, "bitmap 119 loads");
  caption.SetBitmap((HBITMAP)bmpCaption.GetSafeHandle(), RGB(255, 0, 255), FALSE, KIT_CAPTION_RIGHT);
  caption.SetText("TAVERIX \b教学排版系统", KIT_CAPTION_RIGHT);
  caption.SetFlatBorder(TRUE);

  pFrame->EnableMDITabs(TRUE, TRUE, CKitBaseTabWnd::LOCATION_TOP, TRUE, CKitTabWnd::STYLE_3D_ONENOTE, FALSE, FALSE);
  pFrame->ShowWindow(SW_SHOW);
  for (const DocumentLook& look : kDocuments) {
    auto* pChild = new CKitMDIChildWnd;
    if (!pChild->Create(nullptr, look.name, kDocumentStyle, CFrameWnd::rectDefault, pFrame)) return nullptr;
    auto* pView = new CDocumentView;
    pView->m_colour = look.colour;
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pChild, AFX_IDW_PANE_FIRST))
      return nullptr;
    pFrame->m_views.push_back(pView);
    pChild->SetActiveView(pView);
    pFrame->m_icons.push_back(MakeDemoIcon(look.shape, look.iconColour));
    pChild->SetIcon(pFrame->m_icons.back(), FALSE);
    pChild->ActivateFrame();
    pChild->RecalcLayout();
  }
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}


// The centre of the open preview's close button on the screen.
CPoint PreviewCloseCentre() {
  CKitPrintPreviewToolBar& bar = CKitPrintPreviewView::GetActive()->GetToolBar();
  CRect rect;
  bar.GetItemRect(bar.CommandToIndex(AFX_ID_PREVIEW_CLOSE), rect);
  bar.ClientToScreen(&rect);
  return rect.CenterPoint();
}

CRect RectInFrame(CWnd& frame, CWnd& bar) {
  CRect rect;
  bar.GetWindowRect(&rect);
  frame.ScreenToClient(&rect);
  return rect;
}

void Redraw(CWnd& frame) {
  frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
}

void ClickAt(CPoint pt) {
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
}

}  // namespace

int RunAllFourSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(960, 680);
  CWinApp app{"TAVERIX"};
  CDC probe;
  Check(app.CreatePrinterDC(probe) != FALSE, "a printer is there to preview on");
  probe.DeleteDC();
  CAllFourFrame* pFrame = Start();
  if (pFrame == nullptr) {
    printf("FAILED: the frame could not be made\n");
    return 1;
  }
  HeadlessRunUntilIdle();
  Redraw(*pFrame);

  // The bars' places: the caption bar at the top, the status bar at the bottom and the tabbed
  // client area between them.
  CRect client;
  pFrame->GetClientRect(&client);
  const CRect caption = RectInFrame(*pFrame, pFrame->m_caption);
  const CRect status = RectInFrame(*pFrame, pFrame->m_status);
  CKitTabWnd& tabs = DemoTabs(pFrame);
  const CRect strip = RectInFrame(*pFrame, tabs);
  Check(caption.top == client.top && caption.Width() == client.Width(), "the caption bar spans the top");
  Check(status.bottom == client.bottom && status.Width() == client.Width(), "the status bar spans the bottom");
  Check(strip.top == caption.bottom && strip.bottom == status.top,
        "the tabbed documents fill the room between the bars");
  Check(tabs.GetTabsNum() == 3, "three documents, three tabs");
  Check(tabs.GetActiveTab() == 2 && ActiveDocumentName(pFrame) == kDocuments[2].name, "the last document is active");

  // A click on the first tab brings its document forward.
  ClickAt(DemoTabCentre(pFrame, 0));
  Check(tabs.GetActiveTab() == 0 && ActiveDocumentName(pFrame) == kDocuments[0].name, "a click activates the first document");
  Redraw(*pFrame);
  Check(HeadlessSaveWindowPng(pFrame->m_hWnd, (outDir + "/uilib-demo-allfour.png").c_str()) != FALSE,
        "the frame's picture was written");

  // The print preview of the active document: its toolbar in the document frame, the page in
  // the status bar's stretch pane, the caption bar hidden with the frame's other bars.
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  HeadlessRunUntilIdle();
  CKitPrintPreviewView* pPreview = CKitPrintPreviewView::GetActive();
  Check(pPreview != nullptr, "the preview opened");
  if (pPreview == nullptr) {
    pFrame->SendMessage(WM_CLOSE);
    app.m_pMainWnd = nullptr;
    return 1;
  }
  Check(pPreview->GetParentFrame() == pFrame->MDIGetActive(), "the preview shows the active document");
  Check(pPreview->GetStatusBar() == &pFrame->m_status, "the preview writes to the frame's status bar");
  Check(pPreview->GetToolBar().IsWindowVisible(), "the preview toolbar shows");
  Check(!pFrame->m_caption.IsWindowVisible(), "the caption bar is hidden during the preview");
  Check(pFrame->m_status.IsWindowVisible(), "the status bar stays");
  if (pPreview->m_nPages != 1) pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  pPreview->SetCurrentPage(1, TRUE);
  HeadlessRunUntilIdle();
  Check(std::string(pFrame->m_status.GetPaneText(5)) == "第 1 页 ", "the stretch pane shows the page");
  Redraw(*pFrame);
  Check(HeadlessSaveWindowPng(pFrame->m_hWnd, (outDir + "/uilib-demo-allfour-preview.png").c_str()) != FALSE,
        "the preview's picture was written");

  // The close button ends the preview and brings the bars back.
  ClickAt(PreviewCloseCentre());
  Check(CKitPrintPreviewView::GetActive() == nullptr, "the close button ends the preview");
  Check(pFrame->m_caption.IsWindowVisible(), "the caption bar is back");
  Check(tabs.GetTabsNum() == 3 && tabs.GetActiveTab() == 0, "the tabs are as they were");
  Check(pFrame->ActiveView() == pFrame->m_views[0], "the document shows its view again");
  Check(std::string(pFrame->m_status.GetPaneText(5)) != "第 1 页 ", "the page is gone from the stretch pane");

  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  app.m_pMainWnd = nullptr;
  printf("%s\n", g_failures ? "uilib demo allfour: FAILED" : "uilib demo allfour: all checks passed");
  return g_failures ? 1 : 0;
}

int RunAllFourSceneDesktop(int seconds, const std::string& shot) {
  CWinApp app{"TAVERIX"};
  CAllFourFrame* pFrame = Start();
  if (pFrame == nullptr) return 1;
  for (int i = 0; i < DemoTabs(pFrame).GetTabsNum(); ++i) {
    const CPoint pt = DemoTabCentre(pFrame, i);
    printf("tab %d at %d,%d\n", i, pt.x, pt.y);
  }
  fflush(stdout);
  // Ctrl+F2 is the print-preview command; once the preview shows, the program says where its
  // close button is. A click on a tab says which document became active. Each step is pictured
  // beside the final shot: allfour-tab.png, allfour-preview.png and allfour-closed.png.
  const std::string folder = shot.substr(0, shot.find_last_of('/') + 1);
  // The documents' activations still queued go first, so that only the user's clicks count.
  MSG pending;
  while (::PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&pending);
    ::DispatchMessageA(&pending);
  }
  int activeTab = DemoTabs(pFrame).GetActiveTab();
  bool bPreview = false;
  RunDesktopSeconds(seconds, shot, [&](const MSG& msg) {
    if (!::IsWindow(pFrame->m_hWnd)) return false;
    if (DemoTabs(pFrame).GetActiveTab() != activeTab) {
      // The tab changes first; the document's activation follows in the same click.
      activeTab = DemoTabs(pFrame).GetActiveTab();
      CString strLabel;
      DemoTabs(pFrame).GetTabLabel(activeTab, strLabel);
      printf("active tab: %s\n", (LPCSTR)strLabel);
      SaveScreenSoon(folder + "allfour-tab.png");
    }
    if (bPreview && CKitPrintPreviewView::GetActive() == nullptr) {
      bPreview = false;
      printf("print preview closed\n");
      SaveScreenSoon(folder + "allfour-closed.png");
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2 && ::GetKeyState(VK_CONTROL) < 0) {
      pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
      if (CKitPrintPreviewView::GetActive() != nullptr) {
        bPreview = true;
        const CPoint pt = PreviewCloseCentre();
        printf("preview close at %d,%d\n", pt.x, pt.y);
        SaveScreenSoon(folder + "allfour-preview.png");
      }
      fflush(stdout);
      return true;
    }
    fflush(stdout);
    return false;
  });
  printf("preview at the end: %s\n", CKitPrintPreviewView::GetActive() != nullptr ? "open" : "closed");
  printf("active at the end: %s\n", ActiveDocumentName(pFrame).c_str());
  fflush(stdout);
  // Closing the frame during a preview only ends the preview; the second close closes it.
  if (CKitPrintPreviewView::GetActive() != nullptr) pFrame->SendMessage(WM_CLOSE);
  pFrame->SendMessage(WM_CLOSE);
  app.m_pMainWnd = nullptr;
  return 0;
}

DEMO_SCENE(allfour, RunAllFourSceneHeadless, RunAllFourSceneDesktop);
