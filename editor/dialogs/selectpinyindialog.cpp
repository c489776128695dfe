/*
 * Lists a character's readings and reports the choice as a line index. The lines are added in the
 * order of m_strReadings.
 */
#include "editor/dialogs/selectpinyindialog.h"

#include <algorithm>

#include "platform/app/ddx.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CSelectPinyinDialog, CDialog)
  ON_LBN_DBLCLK(IDC_PINYIN_LIST, &CSelectPinyinDialog::OnDoubleClickList)
END_MESSAGE_MAP()

CSelectPinyinDialog::CSelectPinyinDialog(const CString& strChar, const CString* pReadings, int nCount,
                                         CWnd* pParent)
    : CDialog(IDD_SELECT_PINYIN, pParent), m_strChar(strChar), m_nCount(std::clamp(nCount, 0, int(PINYIN_MAX_CHOICES))) {
  // The count was clamped above, so a negative one copies nothing and surplus readings are
  // dropped.
  for (int i = 0; i < m_nCount; ++i) m_strReadings[i] = pReadings[i];
}

void CSelectPinyinDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PINYIN_LIST, m_wndList);
}

BOOL CSelectPinyinDialog::OnInitDialog() {
  // Attaches m_wndList through the exchange, so it must precede the filling.
  CDialog::OnInitDialog();
  for (int i = 0; i < m_nCount; ++i) m_wndList.AddString("(" + m_strChar + ")  " + m_strReadings[i]);
  m_wndList.SetCurSel(0);
  return TRUE;
}

void CSelectPinyinDialog::OnOK() {
  // Read while the list still exists; with no line selected this is -1.
  m_nChosen = m_wndList.GetCurSel();
  CDialog::OnOK();
}

void CSelectPinyinDialog::OnDoubleClickList() { OnOK(); }
