// CFindInFilesResultDialog: "查询结果", the result document of the last find in files
// (g_pFindResultEngine) in a window with a vertical scroll bar.
#pragma once

#include "engine/pelmorawnd.h"
#include "platform/app/dialog.h"
#include "platform/controls/ctlwrap.h"

class CFindInFilesResultDialog : public CDialog {
 public:
  explicit CFindInFilesResultDialog(CWnd* pParent = nullptr);
  ~CFindInFilesResultDialog() override;

  // Places the result window over the frame control; a result engine not shown before is
  // bound to it and laid out for its width.
  BOOL OnInitDialog() override;

  CStatic m_wndFrame;
  CPelmoraWnd m_wndResult;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
