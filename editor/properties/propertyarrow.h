// CPropertyArrow: the page of a single arrow head (dialog 348): its shape, length, width,
// colour and the dash kind of an open V's strokes, with the controls of one head of the
// line-arrow page.
#pragma once

#include "editor/properties/propertylinearrow.h"

class CPropertyArrow : public CObjectPerpertySheet, public CArrowPageRecord {
  DECLARE_DYNCREATE(CPropertyArrow)
 public:
  enum : UINT {
    IDD = 348,
    IDC_SHAPE = 1437,
    IDC_LENGTH = 1441,
    IDC_LENGTH_SPIN = 1442,
    IDC_WIDTH = 1443,
    IDC_WIDTH_SPIN = 1083,
    IDC_COLOR = 1445,
    IDC_DASH = 1444,
    IDC_DASH_LABEL = 1490,
  };
  CPropertyArrow();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnColorChanged();
  afx_msg void OnShapeChanged();
  afx_msg void OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult);

  CArrowHeadControls m_head;

 protected:
  DECLARE_MESSAGE_MAP()
};
