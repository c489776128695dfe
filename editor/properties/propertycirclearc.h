// CPropertyCircleArc: whether a circle or an ellipse is drawn whole or as its arc (dialog
// 324): one radio group, "整圆" (0) and "圆弧" (1).
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

class CPropertyCircleArc : public CObjectPerpertySheet, public CCircleArcPageRecord {
  DECLARE_DYNCREATE(CPropertyCircleArc)
 public:
  enum : UINT { IDD = 324, IDC_WHOLE = 1055, IDC_ARC = 1056 };
  CPropertyCircleArc();

  void DoDataExchange(CDataExchange* pDX) override;
};
