/*
 * Two modal dialogs that ask for a count inside a range. In both, the data exchange moves the
 * number between the edit and its member and rejects a value out of range, so OK closes the dialog
 * only with a valid one. Each OnInitDialog gives the spin button the same limits, after the base
 * call has created the controls' contents. AskCount sets up the first dialog, runs it and folds
 * both outcomes into one int.
 */
#include "editor/dialogs/levelcountdialog.h"

#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "resources/resource.h"

CLevelCountDialog::CLevelCountDialog(CWnd* pParent)
    : CDialog(IDD_LEVEL_COUNT, pParent), m_strPrompt("请输入："), m_nValue(1), m_nMin(0), m_nMax(100) {}

int CLevelCountDialog::AskCount(CWnd* pParent, LPCSTR pszTitle, LPCSTR pszPrompt, int nMin, int nMax, int nStart) {
  CLevelCountDialog dlg(pParent);
  dlg.m_strTitle = pszTitle;
  dlg.m_strPrompt = pszPrompt;
  dlg.m_nMin = nMin;
  dlg.m_nMax = nMax;
  dlg.m_nValue = nStart;
  // Cancel is reported one below the range, so it cannot be mistaken for an accepted number: with
  // a range of 1 to 100 it returns 0.
  if (dlg.DoModal() != IDOK) return nMin - 1;
  return dlg.m_nValue;
}

int CLevelCountDialog::AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax,
                                          int nStart) {
  CString strTitle, strPrompt;
  strTitle.LoadString(nTitleId);
  strPrompt.LoadString(nPromptId);
  return AskCount(pParent, strTitle, strPrompt, nMin, nMax, nStart);
}

void CLevelCountDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LEVEL_COUNT, m_nValue);
  // Has to follow the DDX_Text of the same field directly: a failed check puts the focus on the
  // control exchanged last.
  DDV_MinMaxInt(pDX, m_nValue, m_nMin, m_nMax);
}

BOOL CLevelCountDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  SetDlgItemText(IDC_LEVEL_COUNT_PROMPT, m_strPrompt);
  SendDlgItemMessage(IDC_LEVEL_COUNT_SPIN, UDM_SETRANGE32, (WPARAM)m_nMin, (LPARAM)m_nMax);
  return TRUE;
}

CMapFrameCountDialog::CMapFrameCountDialog(CWnd* pParent)
    : CDialog(IDD_MAP_FRAME_COUNT, pParent), m_nCount(3), m_nShape(0) {}

void CMapFrameCountDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MAP_FRAME_COUNT, m_nCount);
  // The limits 1 and 24 are repeated for the spin button in OnInitDialog; change both together.
  DDV_MinMaxInt(pDX, m_nCount, 1, 24);
  DDX_Radio(pDX, IDC_MAP_FRAME_STADIUM, m_nShape);
}

BOOL CMapFrameCountDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessage(IDC_MAP_FRAME_COUNT_SPIN, UDM_SETRANGE32, 1, 24);
  return TRUE;
}
