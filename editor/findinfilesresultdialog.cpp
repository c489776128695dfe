/*
 * Shows the last search's result engine in a child window placed over the frame control. The
 * engine is a global that outlives the dialog, so OnInitDialog binds and lays it out only while
 * its view still has no client area. OnDestroy takes the window back out of the engine before the
 * base class handles the message.
 */
#include "editor/findinfilesresultdialog.h"

#include "editor/enginefacade.h"
#include "engine/pelmora.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CFindInFilesResultDialog, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CFindInFilesResultDialog::CFindInFilesResultDialog(CWnd* pParent) : CDialog(IDD_FIND_IN_FILES_RESULT, pParent) {}

CFindInFilesResultDialog::~CFindInFilesResultDialog() {
  if (m_wndResult.GetSafeHwnd() != nullptr) m_wndResult.DestroyWindow();
}

void CFindInFilesResultDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ENGINE_FRAME, m_wndFrame);
}

BOOL CFindInFilesResultDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  m_wndFrame.GetWindowRect(&rc);
  ScreenToClient(&rc);
  rc.DeflateRect(3, 3);
  CPelmora* pResult = g_pFindResultEngine;
  m_wndResult.SetEngine(pResult);
  if (m_wndResult.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rc, this,
                         IDC_ENGINE_WINDOW) &&
      pResult != nullptr && pResult->GetView().GetClientRect().IsRectEmpty()) {
    CRect rcClient;
    m_wndResult.GetClientRect(&rcClient);
    pResult->GetView().SetOwner(&m_wndResult);
    pResult->GetView().SetClientRect(CRect(0, 0, rcClient.Width(), rcClient.Height()));
    // The page width is set in hundredths of a millimetre from the client width before the layout
    // calls, so that the lines are laid out for this window.
    pResult->GetPageSetup().SetPageWidth(pResult->PixelsToHimetric(rcClient.Width()));
    pResult->RecalcLayout();
    pResult->LayoutLines(-1000000, 0);
  }
  m_wndResult.SetFocus();
  return TRUE;
}

void CFindInFilesResultDialog::OnDestroy() {
  // The result engine stays until the next search; its window does not.
  if (g_pFindResultEngine != nullptr && g_pFindResultEngine->GetView().GetOwner() == &m_wndResult)
    g_pFindResultEngine->GetView().SetOwner(nullptr);
  CDialog::OnDestroy();
}
