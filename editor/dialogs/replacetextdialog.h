// "替换文字串": the text to find, its replacement and the search options. The dialog keeps
// what the user confirmed in its members for the replace command.
#pragma once

#include <functional>

#include "platform/app/dialog.h"
#include "platform/core/cstring.h"

class CReplaceTextDialog : public CDialog {
 public:
  enum : int {
    IDC_FIND_TEXT = 1227,
    IDC_REPLACE_TEXT = 1228,
    IDC_WHOLE_WORD = 1230,
    IDC_MATCH_CASE = 1231,
    IDC_MATCH_WIDTH = 1232,
    IDC_DOWN = 1233,
    IDC_UP = 1234,
  };
  explicit CReplaceTextDialog(CWnd* pParent = nullptr);

  // Read from the controls on OK.
  CString m_strFind;
  CString m_strReplace;
  BOOL m_bMatchCase = FALSE;
  BOOL m_bWholeWord = FALSE;
  BOOL m_bMatchWidth = FALSE;
  int m_nDirection = 0;  // 0 down, 1 up
  // Run by OK after the members were read; FALSE keeps the dialog open.
  std::function<BOOL()> m_fnConfirm;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
