#include "uilib/preview/kitprintpreviewview.h"

#include "platform/app/ctrlbar.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/core/strings_table.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitframeribbonhooks.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitstatusbar.h"

// ---- The preview toolbar ----

IMPLEMENT_DYNAMIC(CKitPrintPreviewToolBar, CKitToolBar)

BEGIN_MESSAGE_MAP(CKitPrintPreviewToolBar, CKitToolBar)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The dock manager of the frame that hosts a bar (the main frame of a document frame).
CKitDockManager* DockManagerOf(CFrameWnd* pFrame) {
  CKitFrameDocking* pDocking = pFrame ? CKitBaseControlBar::FrameDocking(pFrame) : nullptr;
  return pDocking ? pDocking->GetDockManager() : nullptr;
}

// The frame's mnemonics reach the preview toolbars while a preview hides the other bars.
const bool g_previewHooksInstalled = [] {
  g_KitPrintPreviewHooks.pfnTranslateChar = &CKitPrintPreviewToolBar::TranslatePreviewChar;
  return true;
}();

}  // namespace

BOOL CKitPrintPreviewToolBar::TranslatePreviewChar(CKitBaseControlBar* pBar, UINT nChar) {
  auto* pToolBar = pBar ? DYNAMIC_DOWNCAST(CKitPrintPreviewToolBar, pBar) : nullptr;
  if (!pToolBar || !pToolBar->GetSafeHwnd() || !pToolBar->IsWindowVisible()) return FALSE;
  return pToolBar->TranslateChar(nChar);
}

void CKitPrintPreviewToolBar::OnDestroy() {
  // The bar leaves the dock manager of the frame it was added to.
  for (CWnd* pWnd = GetParent(); pWnd; pWnd = pWnd->GetParent()) {
    if (pWnd->IsFrameWnd()) {
      CFrameWnd* pHost = static_cast<CFrameWnd*>(pWnd);
      if (auto* pChild = DYNAMIC_DOWNCAST(CKitMDIChildWnd, pHost)) pHost = pChild->GetTopLevelFrame();
      if (CKitDockManager* pManager = DockManagerOf(pHost)) pManager->RemoveControlBar(this);
      break;
    }
  }
  CKitToolBar::OnDestroy();
}

// ---- The preview view ----

IMPLEMENT_DYNCREATE(CKitPrintPreviewView, CPreviewView)

CKitPrintPreviewView* CKitPrintPreviewView::s_pActive = nullptr;

BEGIN_MESSAGE_MAP(CKitPrintPreviewView, CPreviewView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CKitPrintPreviewView::OnUpdatePreviewNumpage)
END_MESSAGE_MAP()

CKitPrintPreviewView::CKitPrintPreviewView() = default;

CKitPrintPreviewView::~CKitPrintPreviewView() {
  if (s_pActive == this) s_pActive = nullptr;
}

CFrameWnd* CKitPrintPreviewView::HostFrame() const {
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CKitMDIChildWnd))) pFrame = pFrame->GetTopLevelFrame();
  return pFrame;
}

int CKitPrintPreviewView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CPreviewView::OnCreate(lpcs) == -1) return -1;
  s_pActive = this;
  CKitLocalResource locaRes;  // the library's toolbar and images
  (void)locaRes;
  CFrameWnd* pFrame = HostFrame();
  // A frame with a ribbon shows the ribbon's preview category instead of a toolbar.
  CWnd* pRibbon = pFrame ? pFrame->GetDlgItem(kKitRibbonBarPreviewId) : nullptr;
  if (pRibbon && g_KitFrameRibbonHooks.pfnSetPrintPreviewMode &&
      g_KitFrameRibbonHooks.pfnSetPrintPreviewMode(pRibbon, TRUE)) {
    m_hWndRibbonBar = pRibbon->GetSafeHwnd();
    return 0;
  }
  if (!pFrame || !m_pToolBar) return 0;  // no dialog bar: the preview runs without the library toolbar

  if (!m_wndToolBar.Create(m_pToolBar, 0x50402808, kToolBarId)) return 0;
  const UINT uiHot = g_KitGlobalData.CanUseHighColorImages() ? kHotImagesResId : 0;
  if (!m_wndToolBar.LoadToolBar(kToolBarResId, 0, 0, TRUE, 0, 0, uiHot)) {
    m_wndToolBar.DestroyWindow();
    return 0;
  }
  m_wndToolBar.SetOwner(this);

  // The one/two-page button shows the layout a click gives: remember both images and drop the
  // button that only holds the second.
  m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
  if (CKitToolbarButton* pButton = m_wndToolBar.GetButton(m_iPagesBtnIndex)) m_iOnePageImageIndex = pButton->GetImage();
  const int iTwoPage = m_wndToolBar.CommandToIndex(kTwoPageImageCmd);
  if (CKitToolbarButton* pButton = m_wndToolBar.GetButton(iTwoPage)) {
    m_iTwoPageImageIndex = pButton->GetImage();
    m_wndToolBar.RemoveButton(iTwoPage);
  }
  m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);

  // Print shows its label beside its image, close its label alone.
  const int iPrint = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_PRINT);
  if (iPrint >= 0) m_wndToolBar.SetButtonDisplay(iPrint, nullptr, TRUE, TRUE);
  const int iClose = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_CLOSE);
  if (iClose >= 0) m_wndToolBar.SetButtonDisplay(iClose, nullptr, TRUE, FALSE);

  if (CKitDockManager* pManager = DockManagerOf(pFrame)) pManager->AddControlBar(&m_wndToolBar);
  LayoutToolBar();

  CWnd* pStatus = pFrame->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
  m_pWndStatusBar = pStatus ? DYNAMIC_DOWNCAST(CKitStatusBar, pStatus) : nullptr;
  if (m_pWndStatusBar) m_pWndStatusBar->SetPaneText(255, nullptr);
  return 0;
}

void CKitPrintPreviewView::OnDestroy() {
  if (m_pWndStatusBar && ::IsWindow(m_pWndStatusBar->GetSafeHwnd())) m_pWndStatusBar->SetPaneText(255, nullptr);
  m_pWndStatusBar = nullptr;
  // The toolbar is a member: its window (a child of the dialog bar, known to the frame's dock
  // manager) goes with the view, whatever becomes of the dialog bar.
  if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.DestroyWindow();
  // The ribbon shows its categories again, when it is still there.
  const HWND hWndRibbon = m_hWndRibbonBar;
  m_hWndRibbonBar = nullptr;
  if (hWndRibbon && ::IsWindow(hWndRibbon) && g_KitFrameRibbonHooks.pfnSetPrintPreviewMode)
    g_KitFrameRibbonHooks.pfnSetPrintPreviewMode(CWnd::FromHandle(hWndRibbon), FALSE);
  if (s_pActive == this) s_pActive = nullptr;
  CPreviewView::OnDestroy();
}

void CKitPrintPreviewView::LayoutToolBar() {
  if (!m_wndToolBar.GetSafeHwnd() || !m_pToolBar || !::IsWindow(m_pToolBar->m_hWnd)) return;
  CFrameWnd* pParent = GetParentFrame();
  if (!pParent) return;
  CRect rectFrame;
  pParent->GetClientRect(&rectFrame);
  const CSize sizeBar = m_wndToolBar.CalcFixedLayout(TRUE, TRUE);
  const CSize size(rectFrame.Width(), sizeBar.cy);
  CRect rectDialogBar;
  m_pToolBar->GetWindowRect(&rectDialogBar);
  pParent->ScreenToClient(&rectDialogBar);
  m_pToolBar->SetWindowPos(nullptr, rectDialogBar.left, rectDialogBar.top, size.cx, size.cy,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  m_wndToolBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_pToolBar->m_sizeDefault.cy = size.cy;
  if (size.cx != m_recentToolbarSize.cx || size.cy != m_recentToolbarSize.cy) {
    m_recentToolbarSize = size;
    pParent->RecalcLayout();
    pParent->UpdateWindow();
  }
}

void CKitPrintPreviewView::OnSize(UINT nType, int cx, int cy) {
  CPreviewView::OnSize(nType, cx, cy);
  LayoutToolBar();
}

BOOL CKitPrintPreviewView::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  if (CKitVisualManager::GetInstance()->OnEraseMDIClientArea(pDC, rect)) return TRUE;
  return CPreviewView::OnEraseBkgnd(pDC);
}

void CKitPrintPreviewView::OnUpdatePreviewNumpage(CCmdUI* pCmdUI) {
  CPreviewView::OnUpdateNumPageChange(pCmdUI);
  // The image shows the layout a click gives.
  const UINT nPages = m_nZoomState == ZOOM_OUT ? m_nPages : m_nZoomOutPages;
  if (m_hWndRibbonBar) {
    // The ribbon's button switches its label between the two texts.
    LPCSTR lpszText = AfxLookupString(nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    if (lpszText && ::IsWindow(m_hWndRibbonBar) && g_KitFrameRibbonHooks.pfnSetPreviewPagesText)
      g_KitFrameRibbonHooks.pfnSetPreviewPagesText(CWnd::FromHandle(m_hWndRibbonBar), lpszText);
    return;
  }
  CKitToolbarButton* pButton = m_wndToolBar.GetSafeHwnd() ? m_wndToolBar.GetButton(m_iPagesBtnIndex) : nullptr;
  if (!pButton) return;
  const int iImage = nPages == 1 ? m_iTwoPageImageIndex : m_iOnePageImageIndex;
  if (iImage >= 0 && pButton->GetImage() != iImage) {
    pButton->SetImage(iImage);
    CRect rectButton;
    m_wndToolBar.GetItemRect(m_iPagesBtnIndex, &rectButton);
    m_wndToolBar.InvalidateRect(&rectButton);
    m_wndToolBar.UpdateWindow();
  }
}

void CKitPrintPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
  if (!m_pPreviewInfo) return;
  // The library's page description; the print information's own when the string is missing.
  CString strDesc;
  if (!strDesc.LoadString(kPageDescription)) strDesc = m_pPreviewInfo->m_strPageDesc;
  const int nNewLine = strDesc.Find('\n');
  const CString strOne = nNewLine >= 0 ? strDesc.Left(nNewLine) : strDesc;
  CString strTwo = nNewLine >= 0 ? strDesc.Mid(nNewLine + 1) : strDesc;
  const int nSecond = strTwo.Find('\n');
  if (nSecond >= 0) strTwo = strTwo.Left(nSecond);

  CString strText;
  const UINT nLast = nPage + nPagesDisplayed - 1;
  if (nPagesDisplayed <= 1 || nLast > m_pPreviewInfo->GetMaxPage())
    strText.Format(strOne, nPage);
  else
    strText.Format(strTwo, nPage, nLast);

  if (m_pWndStatusBar && ::IsWindow(m_pWndStatusBar->GetSafeHwnd())) {
    m_pWndStatusBar->SetPaneText(255, strText);
  } else if (CFrameWnd* pFrame = GetParentFrame()) {
    pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCSTR)strText);
  }
}

BOOL ShowPrintPreview(CView* pView) {
  if (CKitPrintPreviewView* pActive = CKitPrintPreviewView::GetActive())
    if (::IsWindow(pActive->GetSafeHwnd())) return TRUE;
  if (!pView) return FALSE;
  auto* pState = new CPrintPreviewState;
  BOOL bResult = FALSE;
  {
    CKitLocalResource locaRes;  // the library's dialog bar template
    (void)locaRes;
    bResult = pView->DoPrintPreview(CKitPrintPreviewView::kDialogBarTemplate, pView,
                                    RUNTIME_CLASS(CKitPrintPreviewView), pState);
  }
  if (!bResult) {
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    delete pState;
  }
  return bResult;
}
