/*
 * Edits whether a link is on, its path and its embedding flag, and demands a path only while the
 * link is on. The check box also decides whether the other two controls are enabled.
 */
#include "editor/dialogs/hyperlinkdialog.h"

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CHyperLinkDialog, CDialog)
  ON_BN_CLICKED(CHyperLinkDialog::IDC_LINK_ENABLED, &CHyperLinkDialog::OnEnabledClicked)
END_MESSAGE_MAP()

CHyperLinkDialog::CHyperLinkDialog(CWnd* pParent) : CDialog(IDD_HYPERLINK, pParent) {}

BOOL CHyperLinkDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_editPath.SetFileBrowseButton(nullptr, nullptr);
  // Brings the controls in line with the check box state the base call has just loaded.
  OnEnabledClicked();
  return TRUE;
}

void CHyperLinkDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINK_EMBEDDED, m_btnEmbedded);
  DDX_Control(pDX, IDC_LINK_PATH, m_editPath);
  DDX_Control(pDX, IDC_LINK_ENABLED, m_btnEnabled);
  DDX_Check(pDX, IDC_LINK_ENABLED, m_bEnabled);
  DDX_Text(pDX, IDC_LINK_PATH, m_strPath);
  DDX_Check(pDX, IDC_LINK_EMBEDDED, m_bEmbedded);
  // With the link off, the path is taken as typed, even if blank.
  if (!pDX->m_bSaveAndValidate || !m_bEnabled) return;
  // A link needs a target: blanks alone are no path.
  m_strPath.Trim();
  if (m_strPath.IsEmpty()) {
    AfxMessageBox(IDS_HYPERLINK_NO_PATH, MB_ICONEXCLAMATION);
    pDX->PrepareEditCtrl(IDC_LINK_PATH);
    // Fail throws, so UpdateData returns FALSE and the dialog stays open.
    pDX->Fail();
  }
}

void CHyperLinkDialog::OnEnabledClicked() {
  const BOOL bEnabled = m_btnEnabled.GetCheck() == BST_CHECKED;
  m_editPath.EnableWindow(bEnabled);
  m_btnEmbedded.EnableWindow(bEnabled);
}
