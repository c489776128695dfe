// CPropertyUserDefineTriangle: the triangle page (dialog 330, captioned "自定义"). It measures
// the triangle it is given (sides a = BC, b = CA, c = AB in millimetres, angles A, B, C in
// degrees) and, with the box "定置三角形(&U)" on, rebuilds it from one of three sets of given
// parts: three sides, two sides and the angle between them, or one side and the two angles
// at its ends. The page solves the triangle while it validates, and "参数检查(&C)" reports
// whether the parts given form a triangle without closing the sheet.
//
// With the box off the page hands nothing back that changes the triangle, so OK neither
// solves nor refuses: the line and fill of a triangle that has collapsed to a line can still
// be changed.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

class CPropertyUserDefineTriangle : public CObjectPerpertySheet, public CTrianglePageRecord {
  DECLARE_DYNCREATE(CPropertyUserDefineTriangle)
 public:
  enum : UINT {
    IDD = 330,
    IDC_REBUILD = 1448,
    IDC_MODE_THREE_SIDES = 1055,
    IDC_MODE_TWO_SIDES_ANGLE = 1056,
    IDC_MODE_SIDE_TWO_ANGLES = 1057,
    IDC_SIDES_GROUP = 1449,
    IDC_ANGLES_GROUP = 1450,
    IDC_SIDE_A = 1004,
    IDC_SIDE_B = 1006,
    IDC_SIDE_C = 1008,
    IDC_ANGLE_A = 1011,
    IDC_ANGLE_B = 1014,
    IDC_ANGLE_C = 1009,
    IDC_SIDE_A_LABEL = 1451,
    IDC_SIDE_A_UNIT = 1452,
    IDC_SIDE_B_LABEL = 1453,
    IDC_SIDE_B_UNIT = 1454,
    IDC_SIDE_C_LABEL = 1455,
    IDC_SIDE_C_UNIT = 1456,
    IDC_ANGLE_A_LABEL = 1457,
    IDC_ANGLE_A_UNIT = 1458,
    IDC_ANGLE_B_LABEL = 1459,
    IDC_ANGLE_B_UNIT = 1460,
    IDC_ANGLE_C_LABEL = 1461,
    IDC_ANGLE_C_UNIT = 1462,
    IDC_CHECK_PARAMETERS = 1463,
  };
  // Given parts (m_nMode).
  enum : int { MODE_THREE_SIDES = 0, MODE_TWO_SIDES_ANGLE = 1, MODE_SIDE_TWO_ANGLES = 2 };

  CPropertyUserDefineTriangle();

  // Measures the triangle, shows the values and enables the rows the mode gives.
  BOOL OnInitDialog() override;
  // The six values, the rebuild box and the mode. Saving with the box on (or for the check
  // button) solves the triangle from the given parts and refuses parts that form none.
  void DoDataExchange(CDataExchange* pDX) override;

  // The sides and angles of the vertices in the record, rounded to 0.01 as shown. A side of
  // length 0 makes the angles at its ends 90; an angle with no arc cosine is 180.
  void MeasureTriangle();
  // Solves the triangle from the given parts of the mode; 0 when they form a triangle, else
  // the control to put the focus on.
  UINT SolveTriangle();

  afx_msg void OnRebuildOrModeChanged();
  afx_msg void OnCheckParameters();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Enables the controls as the box and the mode on the screen say.
  void ApplyEnabling();
  // Set while the check button validates, whatever the box says.
  BOOL m_bChecking = FALSE;
};
