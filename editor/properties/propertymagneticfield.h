// The kind pages of the magnetic fields (captioned "类型"): CPropertyMegneticField (dialog 347)
// for the rectangular field, with the six kinds, and CPropertyMegneticCircleField (dialog
// 20323) for the circular one, into or out of the page only. Both set the size of the field
// symbols (0.1 to 10 mm) and their spacing (0.5 to 50 mm). Choosing "into" or "out of" the
// page writes that kind's usual symbol size; the direction kinds draw field lines, which have
// no symbol size, so the size edit is disabled for them.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/measurepagerecords.h"

class CPropertyMegneticField : public CObjectPerpertySheet, public CMagneticFieldPageRecord {
  DECLARE_DYNCREATE(CPropertyMegneticField)
 public:
  enum : UINT {
    IDD = 347,
    IDC_KIND_IN = 1055,
    IDC_KIND_OUT = 1056,
    IDC_KIND_UP = 1057,
    IDC_KIND_DOWN = 1058,
    IDC_KIND_LEFT = 1059,
    IDC_KIND_RIGHT = 1061,
    IDC_SYMBOL_SIZE = 1488,
    IDC_SPACING = 1489,
  };
  CPropertyMegneticField();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The kind rule, run when any kind button is clicked and once at set-up.
  afx_msg void OnFieldKindChanged();

 protected:
  CPropertyMegneticField(UINT nIDTemplate);
  DECLARE_MESSAGE_MAP()
};

class CPropertyMegneticCircleField : public CPropertyMegneticField {
  DECLARE_DYNCREATE(CPropertyMegneticCircleField)
 public:
  enum : UINT { IDD = 20323 };
  CPropertyMegneticCircleField();
};
