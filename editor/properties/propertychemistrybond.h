// CPropertyChemistryBond: the chemical bond page (dialog 331). It chooses one of the 18 bond
// kinds from a list of pictures and sets the bond's colour, rounded ends, reversal and up to
// four lengths. The lengths mean different things for different kinds, so choosing a kind
// relabels the rows, shows or hides rows 2 to 4, enables the reverse box only for kinds that
// have a direction and puts the kind's default values into the edits (the first row keeps its
// value for kinds 14 to 17). Lengths are refused below 0.
#pragma once

#include "editor/properties/comboboxchemistrybond.h"
#include "editor/properties/objectperpertysheet.h"
#include "model/chemistrypagerecords.h"
#include "uilib/controls/kitcolorbutton.h"

class CPropertyChemistryBond : public CObjectPerpertySheet, public CBondPageRecord {
  DECLARE_DYNCREATE(CPropertyChemistryBond)
 public:
  enum : UINT {
    IDD = 331,
    IDC_KIND = 1465,
    IDC_ROUNDED = 1466,
    IDC_REVERSED = 1468,
    IDC_COLOR = 1047,
    IDC_VALUE1 = 1467,
    IDC_VALUE2 = 1086,
    IDC_VALUE3 = 1088,
    IDC_VALUE4 = 1060,
    IDC_LABEL1 = 1472,
    IDC_LABEL2 = 1091,
    IDC_LABEL3 = 1093,
    IDC_LABEL4 = 1096,
    IDC_UNIT2 = 1471,
    IDC_UNIT3 = 1469,
    IDC_UNIT4 = 1470,
  };
  CPropertyChemistryBond();

  BOOL OnInitDialog() override;
  // The values with 15 significant digits, 0 to 1000 each; kind and check boxes as they are.
  void DoDataExchange(CDataExchange* pDX) override;
  // Lays the rows out for kind nKind and writes its default values into the edits; the
  // members change at the next exchange.
  void ApplyKind(int nKind);

  afx_msg void OnKindChanged();
  afx_msg void OnColorChanged();

  CComboBoxChemistryBond m_cbKind;
  CKitColorButton m_btnColor;

 protected:
  DECLARE_MESSAGE_MAP()
};
