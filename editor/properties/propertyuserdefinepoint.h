// CPropertyUserDefinePoint: the point's page (dialog 335, captioned "类型"): its kind from the
// list of nine kinds, its size and, for the three arrow forms, its height and direction. The
// height and direction rows are hidden for the other kinds but still range-checked on OK.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

class CPropertyUserDefinePoint : public CObjectPerpertySheet, public CPointSizePageRecord {
  DECLARE_DYNCREATE(CPropertyUserDefinePoint)
 public:
  enum : UINT {
    IDD = 335,
    IDC_POINT_KIND = 1465,
    IDC_POINT_SIZE = 1488,
    IDC_POINT_HEIGHT = 1489,
    IDC_POINT_DIRECTION = 1484,
    IDC_POINT_HEIGHT_LABEL = 1498,
    IDC_POINT_HEIGHT_UNIT = 1499,
    IDC_POINT_DIRECTION_LABEL = 1500,
    IDC_POINT_DIRECTION_UNIT = 1501,
  };
  // Kinds 6 to 8 are the arrow forms.
  enum : int { FIRST_ARROW_KIND = 6, LAST_ARROW_KIND = 8 };
  CPropertyUserDefinePoint();

  BOOL OnInitDialog() override;
  // Size 0.1 to 100 mm shown to 0.1 mm, height 0.1 to 2.5 times the size, direction 0 to 360
  // degrees shown to 0.01 degree.
  void DoDataExchange(CDataExchange* pDX) override;
  // Shows the height and direction rows for the arrow kinds, hides them for the others.
  afx_msg void OnPointKindChanged();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strSize, m_strHeight, m_strDirection;
};
