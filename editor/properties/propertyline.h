// CPropertyLine: the line page (dialog 105). Edits one line style: dash kind, colour, width,
// dash cap and line join.
//
// A field the user did not change hands back exactly what the object gave: a dash code or a
// width that is not in the lists survives an OK that changed only the colour.
#pragma once

#include "editor/properties/comboboxline.h"
#include "editor/properties/objectperpertysheet.h"
#include "uilib/controls/kitcolorbutton.h"
#include "model/propertypagerecords.h"

class CPropertyLine : public CObjectPerpertySheet, public CLinePageRecord {
  DECLARE_DYNCREATE(CPropertyLine)
 public:
  enum : UINT {
    IDD = 105,
    IDC_LINE_COLOR = 1047,
    IDC_LINE_WIDTH = 1049,
    IDC_LINE_TYPE = 1050,
    IDC_LINE_JOIN = 1051,
    IDC_LINE_CAP = 1052,
  };
  CPropertyLine();

  // The list item the page opens on: the LAST table entry equal to the value, 0 when none is.
  static int LineTypeIndexOf(DWORD nDash);
  static int LineWidthIndexOf(int nWidth);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnLineColorChanged();

  CKitColorButton m_btnColor;
  CComboBoxLineType m_cbType;
  CComboBoxLineWidth m_cbWidth;
  CComboBox m_cbJoin;
  CComboBox m_cbCap;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // The selections the page opened with: a list left there keeps the record's value.
  int m_nOpenType = 0;
  int m_nOpenWidth = 0;
  int m_nOpenJoin = 0;
  int m_nOpenCap = 0;
};
