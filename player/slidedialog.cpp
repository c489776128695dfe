/*
 * Runs the slide show's window: finds the document, opens it, fits it to the screen and keeps
 * timed pages moving. OnInitDialog works in a fixed order, since the document can be fitted only
 * once the maximised window's size is known and the view exists to be its owner. After that, input
 * reaching the dialog is handed to the view, which decides about pages. Both share the document,
 * which the dialog owns, and the view's count of seconds, which OnTimer raises and ShowPage
 * resets.
 */
#include "player/slidedialog.h"

#include "engine/docfile.h"
#include "player/slidepelmora.h"
#include "platform/app/afxmsg.h"
#include "platform/app/winapp.h"
#include "platform/controls/commdlg.h"
#include "platform/gdi/afxgdi.h"
#include "resources/resource.h"

namespace {

// The slide view's control id and the auto-advance timer's id and period.
enum : UINT { SLIDE_VIEW_ID = 108, SLIDE_TIMER_ID = 1, SLIDE_TIMER_PERIOD = 1000 };

}  // namespace

BEGIN_MESSAGE_MAP(CSlideDialog, CKitDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSlideDialog::CSlideDialog()
    : CKitDialog(IDD_SLIDE_SHOW, nullptr),
      m_pDocument(new CSlidePelmora),
      m_hIcon(AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr) {}

CSlideDialog::~CSlideDialog() {
  // The document goes while the view it has as owner still exists. The view's pointer is cleared
  // before DestroyWindow, so a message arriving meanwhile finds null, which the view's handlers
  // test for.
  delete m_pDocument;
  m_pDocument = nullptr;
  m_wndView.m_pDocument = nullptr;
  m_wndView.DestroyWindow();
}

CString CSlideDialog::PathFromCommandLine(LPCSTR lpszCmdLine) {
  CString strPath(lpszCmdLine != nullptr ? lpszCmdLine : "");
  if (!strPath.IsEmpty() && strPath[0] == '"') strPath = strPath.Mid(1);
  // Tests what the line above left: a lone quote is already empty here and is not indexed.
  if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] == '"') strPath = strPath.Left(strPath.GetLength() - 1);
  return strPath;
}

double CSlideDialog::FitZoom(int nWidth, int nHeight) const {
  const int nPageWidth = m_pDocument->HimetricToPixels(m_pDocument->GetPageSetup().GetPageWidth());
  const int nPageHeight = m_pDocument->HimetricToPixels(m_pDocument->GetPageSetup().GetPageHeight());
  if (nWidth <= 0 || nHeight <= 0 || nPageWidth <= 0 || nPageHeight <= 0) return m_pDocument->GetView().GetZoom();
  const double dClientRatio = static_cast<double>(nHeight) / nWidth;
  const double dPageRatio =
      static_cast<double>(m_pDocument->GetPageSetup().GetPageHeight()) / m_pDocument->GetPageSetup().GetPageWidth();
  // A 1920 x 1080 client (0.5625) with a page of ratio 0.75 is bound by its height, giving 1080 /
  // nPageHeight; a 1080 x 1920 client (1.78) is bound by its width.
  if (dClientRatio <= dPageRatio) return static_cast<double>(nHeight) / nPageHeight;
  return static_cast<double>(nWidth) / nPageWidth;
}

BOOL CSlideDialog::OnInitDialog() {
  CKitDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  CWinApp* pApp = AfxGetApp();
  CString strPath = PathFromCommandLine(pApp != nullptr ? pApp->m_lpCmdLine : nullptr);
  if (strPath.IsEmpty()) {
    CFileDialog dlg(TRUE, "SVF", nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, "Sorvanta文档|*.SVF|所有文件|*.*||",
                    this);
    if (dlg.DoModal() != IDOK) {
      EndDialog(IDCANCEL);
      return FALSE;
    }
    strPath = dlg.GetPathName();
  }

  // The player shows whatever document it is handed, whatever the file is called; what the
  // reader refuses it says in its own words, and content it does not know is passed over.
  CString strError;
  if (!OpenDocumentFile(*m_pDocument, strPath, strError, DOC_OPEN_ANY_NAME)) {
    if (!strError.IsEmpty()) MessageBox(strError, "错误", MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return FALSE;
  }

  // Comes after the opening, so a cancelled or refused file never fills the screen, and before
  // GetClientRect, which must return the maximised size.
  ShowWindow(SW_SHOWMAXIMIZED);
  CRect rcClient;
  GetClientRect(&rcClient);
  if (!m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rcClient, this, SLIDE_VIEW_ID)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_wndView.m_pDocument = m_pDocument;
  m_pDocument->GetView().SetOwner(&m_wndView);
  m_pDocument->GetView().SetClientRect(CRect(0, 0, rcClient.Width(), rcClient.Height()));

  // The zoom comes first: FitPageToWindow works out the side gap from it and from the client
  // rectangle set above.
  m_pDocument->SetZoom(FitZoom(rcClient.Width(), rcClient.Height()));
  m_pDocument->FitPageToWindow();

  m_wndView.SetFocus();
  m_nTimer = SetTimer(SLIDE_TIMER_ID, SLIDE_TIMER_PERIOD, nullptr);
  // FALSE keeps the focus just given to the view; TRUE would let the dialog choose a control.
  return FALSE;
}

// The base is not called, as its OnOK would close the dialog.
void CSlideDialog::OnOK() { m_wndView.OnKeyDown(VK_RETURN, 1, 0); }

void CSlideDialog::OnPaint() {
  // Needed even when nothing is drawn: it validates the window, or WM_PAINT would keep coming.
  CPaintDC dc(this);
  if (!IsIconic()) return;
  CRect rc;
  GetClientRect(&rc);
  const int cx = GetSystemMetrics(SM_CXICON);
  const int cy = GetSystemMetrics(SM_CYICON);
  dc.DrawIcon((rc.Width() - cx + 1) / 2, (rc.Height() - cy + 1) / 2, m_hIcon);
}

HCURSOR CSlideDialog::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CSlideDialog::OnTimer(UINT_PTR nIDEvent) {
  if (m_pDocument != nullptr && m_pDocument->GetPageCount() > 0) {
    const int nPage = m_pDocument->m_nCurPage;
    const int nDelay = m_pDocument->GetEffectiveSlideSetting(nPage).nDelay;
    // Counts only on a page with a delay and a successor. With nDelay 3 the third tick turns the
    // page, and ShowPage sets the count back to 0.
    if (nDelay != 0 && nPage < m_pDocument->GetPageCount() - 1 && ++m_wndView.m_nElapsedSeconds >= nDelay)
      m_wndView.ShowPage(nPage + 1);
  }
  CKitDialog::OnTimer(nIDEvent);
}

void CSlideDialog::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  m_wndView.SetFocus();
  m_wndView.OnKeyDown(nChar, nRepCnt, nFlags);
  CKitDialog::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSlideDialog::OnLButtonDown(UINT nFlags, CPoint point) {
  // The view was created over the whole client area, so the point needs no conversion.
  m_wndView.OnLButtonDown(nFlags, point);
  CKitDialog::OnLButtonDown(nFlags, point);
}

void CSlideDialog::OnLButtonUp(UINT nFlags, CPoint point) {
  m_wndView.OnLButtonUp(nFlags, point);
  CKitDialog::OnLButtonUp(nFlags, point);
}

void CSlideDialog::OnMouseMove(UINT nFlags, CPoint point) {
  m_wndView.OnMouseMove(nFlags, point);
  CKitDialog::OnMouseMove(nFlags, point);
}

BOOL CSlideDialog::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  m_wndView.OnMouseWheel(nFlags, zDelta, pt);
  return CKitDialog::OnMouseWheel(nFlags, zDelta, pt);
}

BOOL CSlideDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_wndView.OnSetCursor(pWnd, nHitTest, message)) return TRUE;
  return CKitDialog::OnSetCursor(pWnd, nHitTest, message);
}
