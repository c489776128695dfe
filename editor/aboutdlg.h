// CAboutDlg: the About box "关于" with the program's title and its version line.
#pragma once

#include "platform/app/dialog.h"
#include "platform/controls/ctlwrap.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  ~CAboutDlg() override;

  BOOL OnInitDialog() override;

  CStatic m_wndVersion;  // "[版本： <version text>]"

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
