// CSelectPinyinDialog: "请选择拼音", the choice among the readings of a character that has
// several. Each line reads the character in parentheses, two spaces and the reading; the first
// line is selected at the start; OK or a double-click on a line chooses the selected line.
#pragma once

#include "objects/formula/pinyinlookup.h"
#include "platform/app/dialog.h"
#include "platform/controls/ctlwrap.h"

class CSelectPinyinDialog : public CDialog {
 public:
  // The character (GBK) and its readings (at most PINYIN_MAX_CHOICES are kept).
  CSelectPinyinDialog(const CString& strChar, const CString* pReadings, int nCount, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_strChar;
  int m_nCount = 0;
  CString m_strReadings[PINYIN_MAX_CHOICES];
  int m_nChosen = 0;  // the chosen line after OK
  CListBox m_wndList;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnDoubleClickList();
  DECLARE_MESSAGE_MAP()
};
