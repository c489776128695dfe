// CPropertyRotate: the rotation page (dialog 221) that every rotatable geometry object shows
// last in its list. One edit of the turn in degrees, 0 to 360; the object converts from and
// to its hundredths of a degree.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

class CPropertyRotate : public CObjectPerpertySheet, public CAnglePageRecord {
  DECLARE_DYNCREATE(CPropertyRotate)
 public:
  enum : UINT { IDD = 221, IDC_ANGLE = 1053 };
  CPropertyRotate();
  void DoDataExchange(CDataExchange* pDX) override;
};
