// "导角半径": the radius, in millimetres, of a rounded corner: 1 up to a maximum the caller
// may set before the dialog runs (500 mm unless set).
#pragma once

#include "platform/app/dialog.h"
#include "platform/controls/ctlwrap.h"

struct tagNMHDR;

class CRoundJoinDialog : public CDialog {
 public:
  enum : int { IDC_RADIUS = 1004, IDC_RADIUS_SPIN = 1487 };
  explicit CRoundJoinDialog(CWnd* pParent = nullptr);

  double m_dRadius;     // 3.0 in a new dialog
  double m_dMaxRadius;  // 500.0 in a new dialog

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSpinRadius(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  CEdit m_editRadius;
};
