// CPropertyDimension: the first page of a dimension mark (dialog 20308, "基本"): whether the
// text stands inside or outside the extension lines, where it stands, the gap to the measured
// object, the blank at the end of the extension lines and, for a text outside, its distance
// to the extension line and the blank after it. The vertical mark shows the same page under a
// class of its own, CPropertyDimensionVert.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/measurepagerecords.h"

class CPropertyDimension : public CObjectPerpertySheet, public CDimensionPageRecord {
  DECLARE_DYNCREATE(CPropertyDimension)
 public:
  enum : UINT {
    IDD = 20308,
    IDC_INSIDE = 1055,
    IDC_OUTSIDE = 1056,
    IDC_GAP = 1539,
    IDC_GAP_SPIN = 1540,
    IDC_END_BLANK = 1541,
    IDC_END_BLANK_SPIN = 1542,
    IDC_TEXT_DISTANCE = 1543,
    IDC_TEXT_DISTANCE_SPIN = 1544,
    IDC_TEXT_BLANK = 1545,
    IDC_TEXT_BLANK_SPIN = 1546,
    IDC_TEXT_DISTANCE_LABEL = 1547,
    IDC_TEXT_DISTANCE_UNIT = 1548,
    IDC_TEXT_BLANK_UNIT = 1549,
    IDC_TEXT_BLANK_LABEL = 1550,
    IDC_INSIDE_POSITION = 1227,
    IDC_OUTSIDE_POSITION = 1228,
  };
  CPropertyDimension();

  BOOL OnInitDialog() override;
  // The kind, the two distances of the extension lines (0 to 10 mm), both position lists by
  // index and the two distances of the text (0 to 10 mm, checked also while disabled).
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnInsideClicked();
  afx_msg void OnOutsideClicked();
  // Steps the edit beside the up-down by 1 mm within 0 to 10.
  afx_msg void OnDistanceSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);

 protected:
  // Shows the position list of the kind; the text rows are enabled only outside.
  void UpdateLayout();
  DECLARE_MESSAGE_MAP()
};

// The vertical mark's page: the same page under its own class.
class CPropertyDimensionVert : public CPropertyDimension {
  DECLARE_DYNCREATE(CPropertyDimensionVert)
 public:
  CPropertyDimensionVert() = default;
};
