/*
 * Shows the About box and writes the program's version text into its label as it opens.
 */
#include "editor/aboutdlg.h"

#include "engine/setup.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ABOUT_VERSION, m_wndVersion);
}

BOOL CAboutDlg::OnInitDialog() {
  // The base call runs the exchange that attaches m_wndVersion, so it comes first.
  CDialog::OnInitDialog();
  CString strVersion;
  strVersion.Format("[版本： %s]", (LPCSTR)g_szVersionText);
  m_wndVersion.SetWindowText(strVersion);
  return TRUE;
}
