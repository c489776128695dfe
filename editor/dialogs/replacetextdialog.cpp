#include "editor/dialogs/replacetextdialog.h"

#include "platform/win/winuser.h"
#include "resources/resource.h"

CReplaceTextDialog::CReplaceTextDialog(CWnd* pParent) : CDialog(IDD_REPLACE_TEXT, pParent) {}

BOOL CReplaceTextDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The texts and options of the last replace.
  SetDlgItemText(IDC_FIND_TEXT, m_strFind);
  SetDlgItemText(IDC_REPLACE_TEXT, m_strReplace);
  CheckDlgButton(IDC_MATCH_CASE, m_bMatchCase ? 1 : 0);
  CheckDlgButton(IDC_WHOLE_WORD, m_bWholeWord ? 1 : 0);
  CheckDlgButton(IDC_MATCH_WIDTH, m_bMatchWidth ? 1 : 0);
  CheckRadioButton(IDC_DOWN, IDC_UP, m_nDirection == 1 ? IDC_UP : IDC_DOWN);
  return TRUE;
}

void CReplaceTextDialog::OnOK() {
  GetDlgItemText(IDC_FIND_TEXT, m_strFind);
  GetDlgItemText(IDC_REPLACE_TEXT, m_strReplace);
  m_bMatchCase = IsDlgButtonChecked(IDC_MATCH_CASE) != 0;
  m_bWholeWord = IsDlgButtonChecked(IDC_WHOLE_WORD) != 0;
  m_bMatchWidth = IsDlgButtonChecked(IDC_MATCH_WIDTH) != 0;
  m_nDirection = IsDlgButtonChecked(IDC_UP) != 0 ? 1 : 0;
  // Nothing replaced: the dialog stays for the user to correct the texts or the options.
  if (m_fnConfirm && !m_fnConfirm()) {
    GotoDlgCtrl(GetDlgItem(IDC_FIND_TEXT));
    return;
  }
  CDialog::OnOK();
}
