// Stand-in for the rotation page (see README.md in this folder), which comes with the shape
// pages: one edit of the rotation in degrees (dialog 221, 0 to 360), so that the geometry
// objects' page lists can be shown whole.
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
