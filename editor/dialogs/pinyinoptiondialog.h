// CPinyinOptionDialog: "拼音设置", how the automatic pinyin command treats the characters it
// labels: shown and printed (mode 0), left out (1), or shown but not printed (2); and a prefix
// and a suffix (at most 4 bytes each) put around every label.
#pragma once

#include "platform/app/dialog.h"

enum : int { PINYIN_AFFIX_MAX_BYTES = 4 };

class CPinyinOptionDialog : public CDialog {
 public:
  explicit CPinyinOptionDialog(CWnd* pParent = nullptr);

  int m_nMode = 0;
  CString m_strPrefix;
  CString m_strSuffix;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
