/*
 * Three small dialogs read one or two counts into public members, each checked against its range
 * when the data is saved. The circuit link dialog also checks the sum of its counts, and the
 * matrix dialog locks a dimension that comes in below 1.
 */
#include "editor/dialogs/countdialogs.h"

#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

CCircuitLinkCountDialog::CCircuitLinkCountDialog(CWnd* pParent)
    : CDialog(IDD_CIRCUIT_LINK_COUNT, pParent), m_nLeft(2), m_nRight(3) {}

void CCircuitLinkCountDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COUNT_FIRST, m_nLeft);
  DDV_MinMaxInt(pDX, m_nLeft, 1, 32);
  DDX_Text(pDX, IDC_COUNT_SECOND, m_nRight);
  DDV_MinMaxInt(pDX, m_nRight, 1, 32);
}

BOOL CCircuitLinkCountDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The spins work as their fields' buddies.
  SendDlgItemMessage(IDC_COUNT_FIRST_SPIN, UDM_SETRANGE32, 1, 32);
  SendDlgItemMessage(IDC_COUNT_SECOND_SPIN, UDM_SETRANGE32, 1, 32);
  return TRUE;
}

void CCircuitLinkCountDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A link needs at least three ends to join anything.
  if (m_nLeft + m_nRight <= 2) {
    // Each side is already at least 1 here, so the only pair refused is 1 and 1.
    MessageBox("左、右个数总和不能小于3", nullptr, MB_OK);
    return;
  }
  // The data is saved by now, so the dialog ends directly instead of going through CDialog::OnOK,
  // which would save again.
  EndDialog(IDOK);
}

CCircuitLinkUMCountDialog::CCircuitLinkUMCountDialog(CWnd* pParent)
    : CDialog(IDD_CIRCUIT_LINK_LINES, pParent), m_nCount(3) {}

void CCircuitLinkUMCountDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COUNT_FIRST, m_nCount);
  DDV_MinMaxInt(pDX, m_nCount, 2, 32);
}

BOOL CCircuitLinkUMCountDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessage(IDC_COUNT_FIRST_SPIN, UDM_SETRANGE32, 2, 32);
  return TRUE;
}

CDimensionDialog::CDimensionDialog(CWnd* pParent) : CDialog(IDD_DIMENSION, pParent), m_nColumns(0), m_nRows(0) {}

void CDimensionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COUNT_FIRST, m_nColumns);
  DDV_MinMaxShort(pDX, m_nColumns, 1, 24);
  DDX_Text(pDX, IDC_COUNT_SECOND, m_nRows);
  DDV_MinMaxShort(pDX, m_nRows, 1, 24);
}

BOOL CDimensionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call has already put the member into the field, so the "1" replaces it. A disabled
  // field is still read on OK, and the member comes back as 1.
  if (m_nColumns < 1) {
    SetDlgItemText(IDC_COUNT_FIRST, "1");
    GetDlgItem(IDC_COUNT_FIRST)->EnableWindow(FALSE);
  }
  if (m_nRows > 0) return TRUE;
  SetDlgItemText(IDC_COUNT_SECOND, "1");
  GetDlgItem(IDC_COUNT_SECOND)->EnableWindow(FALSE);
  GetDlgItem(IDC_COUNT_FIRST)->SetFocus();
  // FALSE tells the dialog manager that the focus has been set here.
  return FALSE;
}
