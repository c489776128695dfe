// "超级链接": whether the selection links to a target, the target's path (with a browse
// button that opens the file dialog) and whether the target file is embedded in the document.
// The caller sets the members from the selection's link before DoModal and reads them after
// OK; a second link text is carried through unchanged.
#pragma once

#include "platform/app/dialog.h"
#include "platform/controls/controls.h"
#include "platform/core/cstring.h"
#include "uilib/controls/kitedit.h"

class CHyperLinkDialog : public CDialog {
 public:
  enum : int { IDC_LINK_PATH = 1353, IDC_LINK_ENABLED = 1354, IDC_LINK_EMBEDDED = 1446 };
  explicit CHyperLinkDialog(CWnd* pParent = nullptr);

  int m_bEnabled = 0;
  CString m_strPath;
  int m_bEmbedded = 0;
  CString m_strText;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnEnabledClicked();
  DECLARE_MESSAGE_MAP()

  CButton m_btnEmbedded;
  CKitEdit m_editPath;
  CButton m_btnEnabled;
};
