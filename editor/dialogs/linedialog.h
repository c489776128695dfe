// "线条": the colour, dash kind, width and round ends of one line style. The caller sets
// m_LineStyle (a default style until then), runs the dialog and reads the style after OK.
#pragma once

#include "editor/properties/comboboxline.h"
#include "model/styles.h"
#include "platform/app/dialog.h"
#include "uilib/controls/kitcolorbutton.h"

enum : int {
  IDC_LINE_DLG_COLOR = 1047,
  IDC_LINE_DLG_WIDTH = 1049,
  IDC_LINE_DLG_TYPE = 1050,
  IDC_LINE_DLG_ROUND = 1063,
};

class CLineDialog : public CDialog {
 public:
  explicit CLineDialog(CWnd* pParent = nullptr);

  tagLineStyle m_LineStyle;

  CKitColorButton m_btnColor;
  CComboBoxLineType m_cbType;
  CComboBoxLineWidth m_cbWidth;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnColorChanged();
  DECLARE_MESSAGE_MAP()
};
