// CView: the window half of the document/view model. A view shows one document inside a
// frame: it paints through OnDraw, is told of document changes through OnUpdate, becomes
// the frame's active view when clicked, and prints (or previews) the document through the
// printing steps OnPreparePrinting, OnBeginPrinting, OnPrint per page and OnEndPrinting.
//
// Print preview: DoPrintPreview puts a CPreviewView (or a class derived from it) in place
// of the view inside the view's frame, with a dialog bar of buttons above it; the preview
// draws the pages through a CPreviewDC, whose output goes to the screen while its attribute
// DC is the printer's, so the view's OnPrint draws exactly what it would print.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/printer.h"
#include "platform/app/wnd.h"

class CDocument;
class CFrameWnd;
class CPreviewView;
class CDialogBar;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView();
  ~CView() override;  // leaves its document

  CDocument* GetDocument() const { return m_pDocument; }
  virtual BOOL IsSelected(const CObject* pDocItem) const { (void)pDocItem; return FALSE; }

  // ---- Overridables ------------------------------------------------------------------------------
  // First display: the default calls OnUpdate(nullptr, 0, nullptr).
  virtual void OnInitialUpdate();
  // The document changed: the default invalidates the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The view became (bActivate) or stopped being the frame's active view. The default gives
  // an activated view the focus.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) { (void)nState; (void)pFrameWnd; }
  virtual void OnDraw(CDC* pDC) = 0;
  // Called before OnDraw and before each printed page; pInfo is null on screen. The
  // default ends printing after the first page unless the page range says otherwise.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

  // ---- Printing ------------------------------------------------------------------------------------
  // The default does nothing and answers FALSE (no printing); views override it and call
  // DoPreparePrinting.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  // Gets the printer: the print dialog (through the print dialog hook below), or the
  // application's printer without a dialog for direct printing and preview. Makes the
  // printer DC of pInfo->m_pPD. FALSE when cancelled or there is no printer.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC; (void)pInfo; }
  // The default is OnDraw.
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC; (void)pInfo; }
  // Shows the preview of pPrintView (usually this) in this view's frame. pState must stay
  // alive while the preview runs (the preview deletes nothing of it; the caller's).
  BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                      struct CPrintPreviewState* pState);

  // View first, then its document (which goes on to its template).
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;  // views delete themselves

  CDocument* m_pDocument = nullptr;

 protected:
  friend class CDocument;
  friend class CPreviewView;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
 public:
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

  DECLARE_MESSAGE_MAP()
};

// The print dialog, installed by the dialog layer (AfxInstallPrintDialog, at start) or by
// tests: called by DoPreparePrinting
// (not for direct printing) with the job record whose m_pPD already holds the default
// printer; answers IDOK or IDCANCEL and may change the record (page range, copies).
// nullptr (the default) answers IDOK with the defaults.
typedef INT_PTR (*AFX_PRINTDIALOG_RUNNER)(CPrintInfo* pInfo, CWnd* pParent);
void AfxSetPrintDialogRunner(AFX_PRINTDIALOG_RUNNER pfn);
// Runs the installed print dialog (IDOK without one).
INT_PTR AfxRunPrintDialog(CPrintInfo* pInfo, CWnd* pParent);

// The file a job printed to a file goes to, asked of the user when the print dialog's "print to
// file" box was checked: installed by the dialog layer (AfxInstallPrintDialog, at start) or by
// tests. pszDocName is the document's title (the default name is made from it); answers IDOK
// with the chosen path in rPath, or IDCANCEL (nothing is printed). Without one installed the
// job goes where the printer puts its output (IDOK, rPath empty).
typedef INT_PTR (*AFX_PRINTTOFILE_RUNNER)(LPCSTR pszDocName, CString& rPath, CWnd* pParent);
void AfxSetPrintToFileRunner(AFX_PRINTTOFILE_RUNNER pfn);
INT_PTR AfxRunPrintToFileDialog(LPCSTR pszDocName, CString& rPath, CWnd* pParent);

// What the frame remembers while it shows a print preview.
struct CPrintPreviewState {
  UINT nIDMainPane = AFX_IDW_PANE_FIRST;  // the id the hidden view had
  HMENU hMenu = nullptr;                  // the frame's menu before the preview
  DWORD dwStates = 0;                     // bit per control bar (AFX_CONTROLBAR_MASK) that was visible
  CView* pViewActiveOld = nullptr;        // the active view before the preview
  BOOL(CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;  // when set, ends the preview
  HACCEL hAccelTable = nullptr;
};

// A DC for previews: drawing goes to the screen (m_hDC) while sizes and fonts are asked of
// the printer (m_hAttribDC). The mapping scales the printer's device units onto the page
// rectangle of the screen.
class CPreviewDC : public CDC {
 public:
  CPreviewDC() = default;
  // Maps the printer's page (device units) onto rectPage (screen units of the output DC).
  // Sets MM_ANISOTROPIC on the output DC (window: the printer page, viewport: rectPage).
  void SetScaleRect(const CSize& sizePrinterPage, const CRect& rectPage);
  CSize m_sizePrinterPage{0, 0};
  CRect m_rectPage;
};

// The preview view: one or two pages side by side, zoomable, with commands next/previous
// page, one/two pages, zoom in/out, print and close (AFX_ID_PREVIEW_*).
class CPreviewView : public CView {
  DECLARE_DYNCREATE(CPreviewView)
 public:
  CPreviewView();
  ~CPreviewView() override;

  // Binds the preview to the view it previews and prepares the print job; FALSE when the
  // view refuses to print (OnPreparePrinting).
  BOOL SetPrintView(CView* pPrintView);
  // Shows the page(s) starting at nPage (clamped to the job's range).
  void SetCurrentPage(UINT nPage, BOOL bClearRatios);
  // The page numbers shown changed: puts the page description into the status text.
  virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
  // Ends the preview and gives the frame back to the original view.
  virtual void ClosePreview();

  void OnDraw(CDC* pDC) override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

  CView* m_pPrintView = nullptr;  // the view that prints
  CView* m_pOrigView = nullptr;   // the view that the preview replaced
  CPrintInfo* m_pPreviewInfo = nullptr;
  CPreviewDC* m_pPreviewDC = nullptr;
  CPrintPreviewState* m_pPreviewState = nullptr;
  CDialogBar* m_pToolBar = nullptr;
  UINT m_nZoomState = ZOOM_OUT;
  UINT m_nPages = 1;         // pages shown side by side when zoomed out (1 or 2)
  UINT m_nZoomOutPages = 1;
  UINT m_nCurrentPage = 1;
  CSize m_sizePrinterPage{0, 0};

  CPoint m_ptScroll{0, 0};  // how far a zoomed page is scrolled (screen units)

  // The page rectangles of the client area for the current zoom (screen units), a zoomed
  // page moved by the scroll position.
  void GetPageRects(CRect* pRects, UINT nCount);
  // A zoomed page larger than the client area gets scroll bars; zoomed out there are none.
  void UpdateScrollBars();
  // Scrolls a zoomed page to (x, y), kept within the page; FALSE when it did not move.
  BOOL ScrollTo(int x, int y);

 protected:
  afx_msg void OnPreviewClose();
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  afx_msg void OnNumPageChange();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnPreviewPrint();
  afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

  friend class CView;
};
