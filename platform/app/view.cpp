/*
 * Gives a document's views their window life, command routing and printing, and shows a print
 * preview in the frame's pane. A print job and a preview drive the same view hooks: prepare,
 * begin, then OnPrepareDC and OnPrint per page, then end. Printing runs these in one loop on the
 * printer DC; the preview begins in SetPrintView, repeats the page steps at each paint with output
 * scaled to the screen, and ends in its destructor. The preview works on one CPrintInfo, current
 * page, zoom state and scroll offset, and page or zoom changes go through SetCurrentPage.
 */
#include "platform/app/view.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/core/process.h"
#include "platform/core/strings_table.h"
#include "platform/core/winfile.h"
#include "platform/gdi/printer.h"
#include "platform/app/ctrlbar.h"
#include "platform/app/doc.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"

// CView gets type information only, while CPreviewView can also be created from its runtime class,
// which DoPrintPreview relies on.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

static AFX_PRINTDIALOG_RUNNER g_printDialogRunner = nullptr;

// The runner is a process-wide hook that supplies the dialog; passing null goes back to printing
// without one.
void AfxSetPrintDialogRunner(AFX_PRINTDIALOG_RUNNER pfn) { g_printDialogRunner = pfn; }

// Without a runner the answer is IDOK, so the job goes on with the printer and page range already
// in pInfo.
INT_PTR AfxRunPrintDialog(CPrintInfo* pInfo, CWnd* pParent) {
  return g_printDialogRunner ? g_printDialogRunner(pInfo, pParent) : IDOK;
}

static AFX_PRINTTOFILE_RUNNER g_printToFileRunner = nullptr;

void AfxSetPrintToFileRunner(AFX_PRINTTOFILE_RUNNER pfn) { g_printToFileRunner = pfn; }

// The path is emptied first, so IDOK with an empty path is a possible answer. OnFilePrint then
// leaves the output name unset and the print system decides where the job goes.
INT_PTR AfxRunPrintToFileDialog(LPCSTR pszDocName, CString& rPath, CWnd* pParent) {
  rPath.Empty();
  return g_printToFileRunner ? g_printToFileRunner(pszDocName, rPath, pParent) : IDOK;
}

CView::CView() = default;

// Takes the view off the document's list, which would otherwise keep a pointer to a deleted
// object.
CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

// The view owns itself: it must be created with new, and no member may be touched after
// DestroyWindow returns.
void CView::PostNcDestroy() { delete this; }

// A class name set by a derived view is kept; the shared frame-or-view class is registered and
// used only when there is none.
BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
    cs.lpszClass = AFX_WNDFRAMEORVIEW;
  }
  // A sunken edge instead of a flat border.
  if (cs.style & WS_BORDER) {
    cs.style &= ~(LONG)WS_BORDER;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
  }
  return TRUE;
}

// The creation parameter is cast without a check, so whoever creates a view must pass a
// CCreateContext or null. Returning -1 makes the window creation fail.
int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  // The frame passes the document through the creation context.
  if (auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams)) {
    if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
  }
  return 0;
}

// The frame must forget this view while the window still exists, as the object is deleted soon
// afterwards. If another view has already been made active, as ClosePreview does, the frame is
// left alone.
void CView::OnDestroy() {
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

// The base ignores the hint and repaints the whole client area; a view that can tell what changed
// overrides this to repaint less.
void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  (void)pSender;
  (void)lHint;
  (void)pHint;
  Invalidate(TRUE);
}

// Focus is taken only if the active window is this view's own top-level window, so activating a
// view in a background window does not pull the keyboard away from where the user is working.
void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  (void)pDeactiveView;
  if (bActivate && pActivateView == this) {
    // Take the focus when this view's top-level window is the active one.
    CWnd* pTop = GetTopLevelParent();
    if (pTop && ::GetActiveWindow() == pTop->m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
  }
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

// The page check applies only when print info is given. With the maximum left at 0xFFFF, page 1
// keeps the flag set and page 2 clears it, which ends the loop in OnFilePrint after one page.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  (void)pDC;
  // Without a page count, one page is printed.
  if (pInfo && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = (pInfo->m_nCurPage == 1);
}

void CView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  (void)pInfo;
  OnDraw(pDC);
}

// A base result that refuses activation is passed on untouched. If this view is already the
// frame's active one, OnActivateView is called directly, so that a click still brings the focus
// back from, say, a control bar.
int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
  // A click makes this the active view of its frame.
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame) {
    if (pFrame->GetActiveView() != this) pFrame->SetActiveView(this);
    else OnActivateView(TRUE, this, this);
  }
  return nResult;
}

// Commands are offered to the view's own message map first and then to its document, so a view's
// handler wins over the document's for the same command.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
  (void)pDC;
  (void)point;
  if (pView) pView->ClosePreview();
  OnEndPrinting(pDC, pInfo);
}

// ---- Printing ---------------------------------------------------------------------------------------------

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
  (void)pInfo;
  // The default refuses, so neither printing nor preview starts for a view that does not override
  // this. An override sets the page range and normally returns the result of DoPreparePrinting.
  return FALSE;
}

// Fills the job record with a printer DC and a page range, and returns TRUE only when a DC is
// there. Preview and direct printing take the default printer without asking; otherwise the print
// dialog runs. The caller's minimum and maximum page must be set beforehand, since both branches
// derive the range from them.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CWinApp* app = AfxGetApp();
  CPrintDialogData* pd = pInfo->m_pPD;
  if (!app) return FALSE;
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    if (!pd->m_pd.hDC) {
      if (!app->GetPrinterDeviceDefaults(&pd->m_pd)) return FALSE;
      if (!pd->CreatePrinterDC()) return FALSE;
    }
    pd->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
    pd->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
  } else {
    // The result is not checked here, unlike in the branch above: without a default printer the
    // dialog can still let the user choose one.
    app->GetPrinterDeviceDefaults(&pd->m_pd);
    // The range offered starts as the document's pages (the view set them), not as the widest
    // range there could be.
    pd->m_pd.nFromPage = (WORD)std::max(pd->m_pd.nFromPage, pd->m_pd.nMinPage);
    // A maximum of 0 would pull the end of the range down to 0, so it is skipped. With pages 1 to
    // 3 and an end of 0xFFFF, the dialog starts with 3.
    if (pd->m_pd.nMaxPage != 0) pd->m_pd.nToPage = (WORD)std::min(pd->m_pd.nToPage, pd->m_pd.nMaxPage);
    if (AfxRunPrintDialog(pInfo, this) != IDOK) return FALSE;
    if (!pd->m_pd.hDC && !pd->CreatePrinterDC()) return FALSE;
    // The printer chosen becomes the application's.
    if (pd->m_pd.hDevNames) app->SelectPrinter(pd->m_pd.hDevNames, pd->m_pd.hDevMode, TRUE);
    // Unless the user chose a page range, whatever the range fields hold is replaced by the
    // document's full range.
    if (!(pd->m_pd.Flags & PD_PAGENUMS)) {
      pd->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
      pd->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
    }
  }
  return pd->m_pd.hDC != nullptr;
}

static void ReportPrintFailure() {
  CString text = AfxFormatPrompt(AFX_IDP_FAILED_TO_START_PRINT, "无法启动打印作业。", nullptr);
  AfxMessageBox(text, MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_START_PRINT);
}

// Tells where a finished print job went when the user did not name the place: the file put
// into the documents folder (with the choice to open its folder), or the printer's job. A
// queue that refused the job is told with what the print system said.
static void ReportPrintDelivery(HWND hOwner, bool bDelivered) {
  const gdi::PrintDelivery delivery = gdi::LastPrintDelivery();
  CString text;
  switch (delivery.kind) {
    case gdi::PrintDelivery::Kind::kDocumentsFolder: {
      // A failed job leaves the switch here and ends in the general failure message below, as
      // there is no file to show.
      if (!bDelivered) break;
      const std::string path = Utf8ToGbk(std::string_view(delivery.path));
      text.Format("打印的内容已保存为文件：\n%s\n\n要打开它所在的文件夹吗？", path.c_str());
      if (AfxMessageBox(text, MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDYES) {
        // A cut position above 1 drops one more character, the separator before the file name: a
        // cut at 8 passes the first 7 characters. At 1 that single character is kept, so the
        // folder does not become an empty string.
        const int nCut = WinPathNameStart(path.c_str());
        ::ShellExecuteA(hOwner, "open", path.substr(0, nCut > 1 ? (size_t)nCut - 1 : (size_t)nCut).c_str(), nullptr,
                        nullptr, SW_SHOWNORMAL);
      }
      return;
    }
    case gdi::PrintDelivery::Kind::kQueue: {
      const std::string queue = Utf8ToGbk(std::string_view(delivery.queue));
      // The error text is looked at before bDelivered, so a queue's refusal is reported even if
      // the printing calls themselves succeeded.
      if (!delivery.error.empty()) {
        text.Format("打印机 %s 没有接受打印作业：\n%s", queue.c_str(),
                    Utf8ToGbk(std::string_view(delivery.error)).c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
      } else if (bDelivered) {
        if (delivery.job.empty())
          text.Format("文档已送往打印机 %s。", queue.c_str());
        else
          text.Format("文档已送往打印机 %s（作业 %s）。", queue.c_str(), Utf8ToGbk(std::string_view(delivery.job)).c_str());
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
      }
      return;
    }
    default: break;
  }
  if (!bDelivered) ReportPrintFailure();
}

// Runs a whole print job synchronously. The DC belongs to printInfo, so dcPrint only borrows it
// and must be detached on each path after Attach; otherwise it would be deleted twice. Once
// OnBeginPrinting has run, OnEndPrinting must run too, even if the job never starts.
void CView::OnFilePrint() {
  CPrintInfo printInfo;
  const MSG* msg = GetCurrentMessage();
  // The direct command is recognised from the message being handled. The flag must be set before
  // OnPreparePrinting, because DoPreparePrinting reads it to skip the dialog.
  if (msg && msg->message == WM_COMMAND && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT) printInfo.m_bDirect = TRUE;
  if (!OnPreparePrinting(&printInfo)) return;
  HDC hdc = printInfo.m_pPD->m_pd.hDC;
  if (!hdc) hdc = printInfo.m_pPD->CreatePrinterDC();
  if (!hdc) {
    ReportPrintFailure();
    return;
  }
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA di{};
  di.cbSize = sizeof di;
  // The document info holds plain pointers into title and strOutput, so both strings must stay
  // alive and unchanged until StartDocA has been called.
  di.lpszDocName = title;
  // "Print to file": the user names the file first; cancelling that prints nothing (the job
  // record deletes the printer DC).
  CString strOutput;
  // Without any printer of the print system only the PDF printer is there: the user names
  // its file, as when printing to a file.
  if (!printInfo.m_bDirect && (printInfo.m_pPD->PrintToFile() || !gdi::PrintSystemHasPrinters())) {
    if (AfxRunPrintToFileDialog(title, strOutput, this) != IDOK) return;
    if (!strOutput.IsEmpty()) di.lpszOutput = strOutput;
  }
  CDC dcPrint;
  dcPrint.Attach(hdc);
  dcPrint.m_bPrinting = TRUE;
  OnBeginPrinting(&dcPrint, &printInfo);
  if (StartDocA(hdc, &di) <= 0) {
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.Detach();
    ReportPrintFailure();
    return;
  }
  // The range is cut to the pages that exist: a request for 3 to 10 in a document of pages 1 to 5
  // prints 3 to 5. If the start lies past the end, the loop runs no page.
  UINT nFrom = std::max(printInfo.GetFromPage(), printInfo.GetMinPage());
  UINT nTo = std::min(printInfo.GetToPage(), printInfo.GetMaxPage());
  bool failed = false;
  for (printInfo.m_nCurPage = nFrom; printInfo.m_nCurPage <= nTo; printInfo.m_nCurPage++) {
    // Called before StartPage, so a view that finds it has no more pages can stop the job without
    // a blank sheet coming out.
    OnPrepareDC(&dcPrint, &printInfo);
    if (!printInfo.m_bContinuePrinting) break;
    // Set afresh for each page, so that space an OnPrint override takes off for a header does not
    // carry over to the next page.
    printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
    if (StartPage(hdc) <= 0) {
      failed = true;
      break;
    }
    OnPrint(&dcPrint, &printInfo);
    if (EndPage(hdc) <= 0) {
      failed = true;
      break;
    }
    if (printInfo.m_nCurPage == 0xFFFF) break;  // the last page number there is
  }
  if (failed)
    AbortDoc(hdc);
  else
    failed = EndDoc(hdc) <= 0;  // the file could not be written, or the printer refused the job
  OnEndPrinting(&dcPrint, &printInfo);
  dcPrint.Detach();  // the job record deletes the DC
  // When the user named the file, only a failure is reported; where the output went is already
  // known.
  if (di.lpszOutput != nullptr) {
    if (failed) ReportPrintFailure();
    return;
  }
  ReportPrintDelivery(GetSafeHwnd(), !failed);
}

void CView::OnFilePrintPreview() {
  // The state belongs to this method until DoPrintPreview succeeds, so a failed call must leave it
  // undeleted.
  CPrintPreviewState* pState = new CPrintPreviewState;
  if (!DoPrintPreview(0, this, RUNTIME_CLASS(CPreviewView), pState)) {
    CString text = AfxFormatPrompt(AFX_IDP_COMMAND_FAILURE, "命令失败。", nullptr);
    AfxMessageBox(text, MB_ICONEXCLAMATION, AFX_IDP_COMMAND_FAILURE);
    delete pState;
  }
  // On success the preview view owns pState and deletes it when it closes.
}

// ---- Print preview ------------------------------------------------------------------------------------------

namespace {

// Finds the preview by the id of the frame's first pane and checks its type, so nothing is closed
// when an ordinary view sits there.
BOOL CALLBACK PreviewCloseProc(CFrameWnd* pFrame) {
  CWnd* pView = pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
  if (CPreviewView* pPreview = pView ? DYNAMIC_DOWNCAST(CPreviewView, pView) : nullptr) pPreview->ClosePreview();
  return FALSE;
}

}  // namespace

// Swaps a preview view into the frame's pane. The order matters: remember the active view, enter
// preview mode, create the view, then attach the view to be printed. Failures after preview mode
// is entered have to undo it, and the caller keeps pState whenever FALSE is returned.
BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
  if (!pPrintView || !pPreviewViewClass || !pState) return FALSE;
  CFrameWnd* pParent = GetParentFrame();
  // A frame shows one preview at a time, so a second request while one is open is refused.
  if (!pParent || pParent->IsInPreview()) return FALSE;
  CObject* pObject = pPreviewViewClass->CreateObject();
  CPreviewView* pView = pObject ? DYNAMIC_DOWNCAST(CPreviewView, pObject) : nullptr;
  if (!pView) {
    delete pObject;
    return FALSE;
  }
  pView->m_pPreviewState = pState;
  pView->m_pOrigView = this;
  // Must be read before the preview is made active; ClosePreview uses it to give the pane back to
  // the right view.
  pState->pViewActiveOld = pParent->GetActiveView();
  pState->lpfnCloseProc = PreviewCloseProc;
  pParent->OnSetPreviewMode(TRUE, pState);
  // The button bar above the preview.
  CDialogBar* pBar = new CDialogBar;
  pBar->m_bAutoDelete = TRUE;
  // OnFilePrintPreview passes 0 as the template, so for it no bar is created and m_pToolBar is
  // null. Code that uses the bar has to check for that.
  BOOL barOk = nIDResource != 0 && pBar->Create(pParent, nIDResource, CBRS_TOP, AFX_IDW_PREVIEW_BAR);
  if (!barOk) {
    // No template: an empty bar of default height still gives the frame its layout.
    delete pBar;
    pBar = nullptr;
  }
  pView->m_pToolBar = pBar;
  CCreateContext context;
  context.m_pCurrentFrame = pParent;
  // Through this context CView::OnCreate attaches the preview to the document, and it is removed
  // from the document's list again as soon as the window exists.
  context.m_pCurrentDoc = GetDocument();
  context.m_pLastView = this;
  if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST,
                     &context)) {
    if (pBar) pBar->DestroyWindow();
    pParent->OnSetPreviewMode(FALSE, pState);
    return FALSE;
  }
  // The preview is not one of the document's views.
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  if (!pView->SetPrintView(pPrintView)) {
    pView->m_pPreviewState = nullptr;  // the caller keeps and deletes it
    // This deletes pView through PostNcDestroy, so the bar is reached through the local pBar from
    // here on.
    pView->DestroyWindow();
    if (pBar && ::IsWindow(pBar->m_hWnd)) pBar->DestroyWindow();
    pParent->OnSetPreviewMode(FALSE, pState);
    if (pState->pViewActiveOld) pParent->SetActiveView(pState->pViewActiveOld);
    return FALSE;
  }
  pParent->SetActiveView(pView);
  pParent->RecalcLayout();
  pView->SetFocus();
  return TRUE;
}

// Maps printer pixels onto the page's rectangle on screen, so a view draws in printer coordinates.
// With a page of 4800 by 6600 and a rectangle of 480 by 660 at (100, 8), the point (2400, 3300)
// lands at (340, 338). Extents are held to at least 1, as zero extents are invalid. Without an
// output DC only the two values are stored.
void CPreviewDC::SetScaleRect(const CSize& sizePrinterPage, const CRect& rectPage) {
  m_sizePrinterPage = sizePrinterPage;
  m_rectPage = rectPage;
  if (!m_hDC) return;
  ::SetMapMode(m_hDC, MM_ANISOTROPIC);
  ::SetWindowExtEx(m_hDC, std::max<int>(1, sizePrinterPage.cx), std::max<int>(1, sizePrinterPage.cy), nullptr);
  ::SetViewportExtEx(m_hDC, std::max(1, rectPage.Width()), std::max(1, rectPage.Height()), nullptr);
  ::SetViewportOrgEx(m_hDC, rectPage.left, rectPage.top, nullptr);
  ::SetWindowOrgEx(m_hDC, 0, 0, nullptr);
}

BEGIN_MESSAGE_MAP(CPreviewView, CView)
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

// OnEndPrinting is sent only if SetPrintView got as far as creating the DC, which is also the
// condition for OnBeginPrinting having run. It comes before the deletions because the print view
// still receives both objects.
CPreviewView::~CPreviewView() {
  if (m_pPrintView && m_pPreviewInfo && m_pPreviewDC) {
    // The printing steps end with the preview.
    m_pPrintView->OnEndPrinting(m_pPreviewDC, m_pPreviewInfo);
  }
  if (m_pPreviewDC) {
    // Both handles are cleared so that deleting the wrapper leaves the DCs themselves alone.
    m_pPreviewDC->m_hAttribDC = nullptr;  // the printer DC belongs to the job record
    m_pPreviewDC->m_hDC = nullptr;
  }
  delete m_pPreviewDC;
  delete m_pPreviewInfo;
  delete m_pPreviewState;
}

// Starts the print job that the preview imitates. On FALSE the members already set stay as they
// are and the destructor frees them, so the caller only has to destroy the view.
BOOL CPreviewView::SetPrintView(CView* pPrintView) {
  m_pPrintView = pPrintView;
  m_pPreviewInfo = new CPrintInfo;
  // Set before OnPreparePrinting, so that DoPreparePrinting takes the default printer and shows no
  // dialog.
  m_pPreviewInfo->m_bPreview = TRUE;
  m_pPreviewInfo->m_nNumPreviewPages = AfxGetApp() ? AfxGetApp()->m_nNumPreviewPages : 0;
  if (!pPrintView->OnPreparePrinting(m_pPreviewInfo)) return FALSE;
  HDC hPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
  if (!hPrinter) hPrinter = m_pPreviewInfo->m_pPD->CreatePrinterDC();
  if (!hPrinter) return FALSE;
  m_pPreviewDC = new CPreviewDC;
  // Only the attribute DC is the printer, so text and sizes are measured as on paper. The output
  // DC stays null except while OnDraw is drawing a page.
  m_pPreviewDC->m_hAttribDC = hPrinter;
  m_pPreviewDC->m_bPrinting = TRUE;
  m_sizePrinterPage = CSize(::GetDeviceCaps(hPrinter, HORZRES), ::GetDeviceCaps(hPrinter, VERTRES));
  // The view may settle its page count here, so the page limits are read only afterwards.
  m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
  m_nZoomOutPages = m_pPreviewInfo->m_nNumPreviewPages == 2 ? 2 : 1;
  m_nPages = m_nZoomOutPages;
  SetCurrentPage(m_pPreviewInfo->GetMinPage(), TRUE);
  return TRUE;
}

// Moves to a page, holding it within the document's range, so callers may ask for too much: Page
// Down on page 4 of 5 with two pages shown asks for 6 and gets 5. Zoom and layout changes also
// come here with the same page, to reset the scroll offset, the bars and the picture.
void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios) {
  (void)bClearRatios;
  if (!m_pPreviewInfo) return;
  UINT nMin = m_pPreviewInfo->GetMinPage(), nMax = m_pPreviewInfo->GetMaxPage();
  if (nPage < nMin) nPage = nMin;
  if (nPage > nMax) nPage = nMax;
  m_nCurrentPage = nPage;
  // Another page or zoom starts at the page's top left.
  m_ptScroll = CPoint(0, 0);
  OnDisplayPageNumber(m_nCurrentPage, m_nPages);
  if (m_hWnd) {
    UpdateScrollBars();
    Invalidate(TRUE);
  }
}

// The description holds two format strings separated by a newline, the first for one page and the
// second for two. From "Page %u\nPages %u-%u\n", page 3 gives "Page 3" or "Pages 3-4". Without a
// newline the same format serves both. The two-page text is used only if the following page
// exists.
void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
  if (!m_pPreviewInfo) return;
  CString desc = m_pPreviewInfo->m_strPageDesc;
  int nl = desc.Find('\n');
  CString one = nl >= 0 ? desc.Left(nl) : desc;
  CString two = nl >= 0 ? desc.Mid(nl + 1) : desc;
  int nl2 = two.Find('\n');
  if (nl2 >= 0) two = two.Left(nl2);
  CString text;
  if (nPagesDisplayed == 1 || nPage + 1 > m_pPreviewInfo->GetMaxPage())
    text.Format(one, nPage);
  else
    text.Format(two, nPage, nPage + 1);
  // Sent rather than posted, because the text lives in a local string.
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCSTR)text);
}

// Places the pages side by side in the client area, fitted to its smaller direction and enlarged
// by the zoom. With a client of 816 by 1016 and a page of 1000 by 2000, one page gets scale 0.5,
// thus 500 by 1000 at x 158. The middle zoom makes it 750 by 1500 at x 33.
void CPreviewView::GetPageRects(CRect* pRects, UINT nCount) {
  CRect client;
  GetClientRect(&client);
  UINT n = std::max<UINT>(1, std::min(nCount, m_nZoomState == ZOOM_OUT ? m_nPages : 1));
  int margin = 8;
  CSize page = m_sizePrinterPage;
  // Replaces an unusable page size, which would otherwise mean a division by zero in the scale.
  if (page.cx <= 0 || page.cy <= 0) page = CSize(850, 1100);
  int availW = (client.Width() - margin * (int)(n + 1)) / (int)n;
  int availH = client.Height() - 2 * margin;
  double scale = std::min((double)availW / page.cx, (double)availH / page.cy);
  if (m_nZoomState == ZOOM_MIDDLE) scale *= 1.5;
  if (m_nZoomState == ZOOM_IN) scale *= 2.25;
  int w = std::max(1, (int)(page.cx * scale)), h = std::max(1, (int)(page.cy * scale));
  int total = (int)n * w + (int)(n - 1) * margin;
  // A page wider than the window starts at the margin instead of being centred, as a negative x
  // would put its left edge beyond the reach of scrolling.
  int x = std::max(margin, (client.Width() - total) / 2);
  const CPoint scroll = m_nZoomState == ZOOM_OUT ? CPoint(0, 0) : m_ptScroll;
  // Fills nCount rectangles even if the scale was computed for fewer; the extra ones lie further
  // right, and OnDraw does not use them.
  for (UINT i = 0; i < nCount; i++) {
    pRects[i] = CRect(x, margin, x + w, margin + h);
    pRects[i].OffsetRect(-scroll.x, -scroll.y);
    x += w + margin;
  }
}

// The scrollable extent of a zoomed page is the page with its margins; the scale is taken
// from the client area as the scroll bars leave it, so a bar that appears changes it a little
// and the bars are set again once more.
void CPreviewView::UpdateScrollBars() {
  if (!m_hWnd) return;
  for (int pass = 0; pass < 2; ++pass) {
    CRect client;
    GetClientRect(&client);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (m_nZoomState == ZOOM_OUT) {
      m_ptScroll = CPoint(0, 0);
      SetScrollInfo(SB_VERT, &si, FALSE);
      SetScrollInfo(SB_HORZ, &si, FALSE);
      ShowScrollBar(SB_BOTH, FALSE);
      return;
    }
    // GetPageRects subtracts the scroll offset, so the offset is set to zero while the page's full
    // extent is measured and then put back.
    const CPoint keep = m_ptScroll;
    m_ptScroll = CPoint(0, 0);
    CRect rc;
    GetPageRects(&rc, 1);
    m_ptScroll = keep;
    const int margin = rc.top;
    const int width = rc.right + margin;
    const int height = rc.bottom + margin;
    // After a resize the old offset may lie past the end. A height of 1516 in a client of 1016
    // allows offsets from 0 to 500.
    m_ptScroll.x = std::clamp<int>(m_ptScroll.x, 0, std::max(0, width - client.Width()));
    m_ptScroll.y = std::clamp<int>(m_ptScroll.y, 0, std::max(0, height - client.Height()));
    // The scroll range includes its last value, hence the minus 1; ScrollTo allows for it when it
    // works out the furthest position.
    si.nMax = height - 1;
    si.nPage = (UINT)std::max(0, client.Height());
    si.nPos = m_ptScroll.y;
    SetScrollInfo(SB_VERT, &si, TRUE);
    si.nMax = width - 1;
    si.nPage = (UINT)std::max(0, client.Width());
    si.nPos = m_ptScroll.x;
    SetScrollInfo(SB_HORZ, &si, TRUE);
    CRect after;
    GetClientRect(&after);
    if (after == client) return;
  }
}

// Takes its limits from the scroll bars, so UpdateScrollBars must have set them for the current
// zoom and size. Returns FALSE when nothing moves, which also avoids a needless repaint.
BOOL CPreviewView::ScrollTo(int x, int y) {
  if (m_nZoomState == ZOOM_OUT) return FALSE;
  SCROLLINFO v{}, h{};
  v.cbSize = h.cbSize = sizeof(SCROLLINFO);
  v.fMask = h.fMask = SIF_ALL;
  GetScrollInfo(SB_VERT, &v);
  GetScrollInfo(SB_HORZ, &h);
  // With a maximum of 1515 and a page of 1016 the furthest position is 1515 - 1015 = 500, the same
  // limit as in UpdateScrollBars.
  const int maxY = std::max(0, v.nMax - std::max((int)v.nPage - 1, 0));
  const int maxX = std::max(0, h.nMax - std::max((int)h.nPage - 1, 0));
  const CPoint to(std::clamp(x, 0, maxX), std::clamp(y, 0, maxY));
  if (to == m_ptScroll) return FALSE;
  m_ptScroll = to;
  SetScrollPos(SB_VERT, to.y, TRUE);
  SetScrollPos(SB_HORZ, to.x, TRUE);
  Invalidate(TRUE);
  return TRUE;
}

// The position a scroll-bar request asks for: lines of a twentieth, pages of the visible part.
static int PreviewScrollTarget(CWnd* pWnd, int bar, UINT nSBCode, UINT nPos, int nCurrent) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  pWnd->GetScrollInfo(bar, &si);
  const int nLine = std::max(1, (int)si.nPage / 20);
  switch (nSBCode) {
    case SB_LINEUP: return nCurrent - nLine;
    case SB_LINEDOWN: return nCurrent + nLine;
    case SB_PAGEUP: return nCurrent - (int)si.nPage;
    case SB_PAGEDOWN: return nCurrent + (int)si.nPage;
    case SB_TOP: return 0;
    // This, like the line and page steps, may lie outside the valid positions; ScrollTo brings it
    // back into range.
    case SB_BOTTOM: return si.nMax;
    // The tracking position is taken from the scroll info because the one in the message carries
    // only 16 bits.
    case SB_THUMBTRACK: return si.nTrackPos;
    case SB_THUMBPOSITION: return (int)nPos;
    default: return nCurrent;
  }
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateScrollBars();
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  ScrollTo(m_ptScroll.x, PreviewScrollTarget(this, SB_VERT, nSBCode, nPos, m_ptScroll.y));
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  ScrollTo(PreviewScrollTarget(this, SB_HORZ, nSBCode, nPos, m_ptScroll.x), m_ptScroll.y);
}

// The wheel scrolls a zoomed page; zoomed out it turns the pages.
BOOL CPreviewView::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (m_nZoomState != ZOOM_OUT) {
    CRect client;
    GetClientRect(&client);
    // One notch moves a tenth of the client height, and a positive delta moves up. Multiplying
    // before dividing keeps partial notches: at height 800 a delta of 30 scrolls 30 * 80 / 120 =
    // 20 pixels.
    ScrollTo(m_ptScroll.x, m_ptScroll.y - zDelta * std::max(1, client.Height() / 10) / WHEEL_DELTA);
  } else if (zDelta < 0) {
    OnNextPage();
  } else if (zDelta > 0) {
    OnPrevPage();
  }
  return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC) {
  // The window is created visible before SetPrintView runs, so a paint can arrive while these are
  // still null.
  if (!m_pPrintView || !m_pPreviewInfo || !m_pPreviewDC) return;
  UINT n = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  CRect rects[2];
  GetPageRects(rects, 2);
  for (UINT i = 0; i < n; i++) {
    UINT page = m_nCurrentPage + i;
    if (page > m_pPreviewInfo->GetMaxPage()) break;
    // The sheet of paper, then the page drawn onto it.
    ::FillRect(pDC->m_hDC, &rects[i], (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::FrameRect(pDC->m_hDC, &rects[i], (HBRUSH)::GetStockObject(BLACK_BRUSH));
    // The mapping and clip region set for one page must be undone before the next sheet is filled,
    // since the rectangles are in client coordinates.
    int saved = ::SaveDC(pDC->m_hDC);
    m_pPreviewDC->m_hDC = pDC->m_hDC;
    m_pPreviewInfo->m_nCurPage = page;
    // Set again for each page, as OnPrepareDC may have cleared it for the one before. If it clears
    // it now, the sheet stays blank: without a page count, page 2 shows as empty paper.
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    // Comes after OnPrepareDC, so the preview's mapping is the one in force for the clip rectangle
    // and for OnPrint.
    m_pPreviewDC->SetScaleRect(m_sizePrinterPage, rects[i]);
    ::IntersectClipRect(pDC->m_hDC, 0, 0, m_sizePrinterPage.cx, m_sizePrinterPage.cy);
    m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_sizePrinterPage.cx, m_sizePrinterPage.cy);
    if (m_pPreviewInfo->m_bContinuePrinting) m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
    m_pPreviewDC->m_hDC = nullptr;
    ::RestoreDC(pDC->m_hDC, saved);
  }
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  ::FillRect(pDC->m_hDC, &rc, ::GetSysColorBrush(COLOR_APPWORKSPACE));
  return TRUE;
}

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  (void)pDeactiveView;
  if (bActivate && pActivateView == this) {
    CWnd* pTop = GetTopLevelParent();
    if (pTop && ::GetActiveWindow() == pTop->m_hWnd) SetFocus();
  }
}

BOOL CPreviewView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The preview's own commands only; the document's commands do not apply to it.
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Gives the pane back to the earlier view and destroys the preview. Everything needed later is
// copied to locals, as the object is gone after DestroyWindow; callers must not touch the preview
// afterwards either.
void CPreviewView::ClosePreview() {
  CFrameWnd* pParent = GetParentFrame();
  CPrintPreviewState* pState = m_pPreviewState;
  CView* pOrig = pState ? pState->pViewActiveOld : m_pOrigView;
  if (m_pToolBar && ::IsWindow(m_pToolBar->m_hWnd)) m_pToolBar->DestroyWindow();
  m_pToolBar = nullptr;
  if (pParent) {
    // The frame drops the preview first and gets the original view as its active one before the
    // window is destroyed, so OnDestroy finds nothing to reset.
    pParent->SetActiveView(nullptr, FALSE);
    SetDlgCtrlID(0);  // the original view takes the pane id back
    if (pState) pParent->OnSetPreviewMode(FALSE, pState);
    if (pOrig && ::IsWindow(pOrig->m_hWnd)) pParent->SetActiveView(pOrig);
  }
  DestroyWindow();  // deletes this view and the state
  if (pParent) {
    pParent->RecalcLayout();
    // The document's view and the bars come back at once, not at the next repaint.
    CFrameWnd* pTop = pParent->GetTopLevelFrame();
    (pTop ? pTop : pParent)->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
}

void CPreviewView::OnPreviewClose() { ClosePreview(); }

void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + (m_nZoomState == ZOOM_OUT ? m_nPages : 1), TRUE); }

void CPreviewView::OnPrevPage() {
  UINT step = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  // The page number is unsigned, so the comparison prevents a wrap below zero: page 2 with a step
  // of 2 goes to 1. SetCurrentPage then applies the real minimum.
  SetCurrentPage(m_nCurrentPage > step ? m_nCurrentPage - step : 1, TRUE);
}

// The choice is also stored in the application, where SetPrintView reads it, so the next preview
// opens with the same layout.
void CPreviewView::OnNumPageChange() {
  m_nPages = m_nPages == 1 ? 2 : 1;
  m_nZoomOutPages = m_nPages;
  if (AfxGetApp()) AfxGetApp()->m_nNumPreviewPages = m_nPages;
  SetCurrentPage(m_nCurrentPage, TRUE);
}

// The zoom states are stepped as consecutive numbers from ZOOM_OUT up to ZOOM_IN; a new level must
// keep that order.
void CPreviewView::OnZoomIn() {
  if (m_nZoomState < ZOOM_IN) m_nZoomState++;
  SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomOut() {
  if (m_nZoomState > ZOOM_OUT) m_nZoomState--;
  SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnPreviewPrint() {
  // Copied first, since the member disappears with the preview. The print command then goes
  // through the normal path, dialog included, once the original view is back.
  CView* pPrintView = m_pPrintView;
  ClosePreview();  // this view is gone now
  if (pPrintView && ::IsWindow(pPrintView->m_hWnd)) pPrintView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
  // The last page on display: at page 3 with two pages shown it is 4, so the button stays enabled
  // only if a page 5 exists.
  UINT last = m_nCurrentPage + (m_nZoomState == ZOOM_OUT ? m_nPages : 1) - 1;
  pCmdUI->Enable(m_pPreviewInfo && last < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
  // The button shows the layout a click gives.
  UINT pages = m_nZoomState == ZOOM_OUT ? m_nPages : m_nZoomOutPages;
  LPCSTR text = AfxLookupString(pages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
  if (text) pCmdUI->SetText(text);
  pCmdUI->Enable(m_nZoomState == ZOOM_OUT);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_IN); }

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_OUT); }

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    // The view is deleted by this call, so the handler has to return without touching a member.
    case VK_ESCAPE: ClosePreview(); return;
    case VK_NEXT: OnNextPage(); return;
    case VK_PRIOR: OnPrevPage(); return;
    // The arrow keys act as scroll-bar line steps and have no effect when zoomed out, where
    // ScrollTo refuses to move.
    case VK_UP: OnVScroll(SB_LINEUP, 0, nullptr); return;
    case VK_DOWN: OnVScroll(SB_LINEDOWN, 0, nullptr); return;
    default: CView::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}
