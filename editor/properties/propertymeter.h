// The scale pages of the electric meters.
//
// CPropertyMeterArc (dialog 20329, "刻度") sets up the arc meter's outer and inner scales side
// by side: start value, major tick count, height and increment, middle and minor tick counts,
// decimal places and label size, then the gap between the scales, the lines drawn between
// them and the pointer. Every number has an up-down beside it; the ranges are checked only
// after the whole page has been exchanged.
//
// CPropertyMeterDial (dialog 350, "自定义") sets the dial meter's outline and numbers, its
// start and end angles (0 to 360 degrees) and its angular step (0.1 to 30 degrees).
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/measurepagerecords.h"

class CPropertyMeterArc : public CObjectPerpertySheet, public CMeterArcPageRecord {
  DECLARE_DYNCREATE(CPropertyMeterArc)
 public:
  // Controls of the outer scale, then those of the inner one.
  enum : UINT {
    IDD = 20329,
    IDC_OUTER_ON = 1586,
    IDC_INNER_ON = 1587,
    IDC_OUTER_START = 1590,
    IDC_OUTER_MAJOR_COUNT = 1591,
    IDC_OUTER_MAJOR_COUNT_SPIN = 1592,
    IDC_OUTER_MAJOR_HEIGHT = 1593,
    IDC_OUTER_MAJOR_HEIGHT_SPIN = 1594,
    IDC_OUTER_INCREMENT = 1595,
    IDC_OUTER_INCREMENT_SPIN = 1596,
    IDC_OUTER_MIDDLE_COUNT = 1371,
    IDC_OUTER_MIDDLE_COUNT_SPIN = 1084,
    IDC_OUTER_MINOR_COUNT = 1597,
    IDC_OUTER_MINOR_COUNT_SPIN = 1598,
    IDC_OUTER_LABEL_SIZE = 1599,
    IDC_OUTER_DECIMALS = 1600,
    IDC_OUTER_DECIMALS_SPIN = 1601,
    IDC_OUTER_HEIGHT_UNIT = 1617,
    IDC_INNER_START = 1602,
    IDC_INNER_MAJOR_COUNT = 1603,
    IDC_INNER_MAJOR_COUNT_SPIN = 1604,
    IDC_INNER_MAJOR_HEIGHT = 1605,
    IDC_INNER_MAJOR_HEIGHT_SPIN = 1606,
    IDC_INNER_INCREMENT = 1607,
    IDC_INNER_INCREMENT_SPIN = 1608,
    IDC_INNER_MIDDLE_COUNT = 1372,
    IDC_INNER_MIDDLE_COUNT_SPIN = 1085,
    IDC_INNER_MINOR_COUNT = 1609,
    IDC_INNER_MINOR_COUNT_SPIN = 1610,
    IDC_INNER_LABEL_SIZE = 1611,
    IDC_INNER_DECIMALS = 1612,
    IDC_INNER_DECIMALS_SPIN = 1613,
    IDC_INNER_HEIGHT_UNIT = 1381,
    IDC_GAP = 1403,
    IDC_GAP_SPIN = 1093,
    IDC_GAP_UNIT = 1380,
    IDC_LINES_BETWEEN = 1614,
    IDC_POINTER = 1615,
  };
  CPropertyMeterArc();

  // The label-size list's entry for no labels.
  static const char kNoLabels[];
  // The name a label size (twice the points) opens as: "不标注" for 0.
  static CString LabelSizeName(int nLabelSize);
  // The label size of a name: twice its points, 0 for "不标注".
  static int LabelSizeOfName(LPCSTR pszName);

  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnMajorCountSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnMajorHeightSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnIncrementSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnMiddleCountSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnMinorCountSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDecimalsSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGapSpin(NMHDR* pNMHDR, LRESULT* pResult);

  // The label sizes as the lists show them.
  CString m_strLabelSize[2];

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // The texts the float edits opened with: an edit left alone hands back the meter's value.
  enum { kStartShown = 0, kHeightShown = 2, kIncrementShown = 4, kGapShown = 6, kShownCount = 7 };
  CString m_strShown[kShownCount];
  CString m_strLabelShown[2];
};

class CPropertyMeterDial : public CObjectPerpertySheet, public CMeterDialPageRecord {
  DECLARE_DYNCREATE(CPropertyMeterDial)
 public:
  enum : UINT {
    IDD = 350,
    IDC_OUTLINE = 1492,
    IDC_NUMBERS = 1493,
    IDC_START_ANGLE = 1494,
    IDC_END_ANGLE = 1495,
    IDC_STEP = 1496,
  };
  CPropertyMeterDial();
  void DoDataExchange(CDataExchange* pDX) override;
};
