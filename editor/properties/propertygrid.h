// The grid pages, captioned "栅格": CPropertyGridFixCount (dialog 20315) sets the column and
// row counts and the total size of a grid with a fixed number of cells, CPropertyGridFixUnit
// (20316) the cell size and the total size of a grid with fixed cells. Every edit has an
// up-down button beside it that steps its number by 1 within the button's range; OK checks
// each edit against the page's own range (a count may be 0 there, though its button stops
// at 1). Lengths the user did not touch go back exactly as the grid measured them.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"
#include "platform/controls/ctlwrap.h"

struct tagNMHDR;

class CPropertyGridFixCount : public CObjectPerpertySheet, public CGridFixCountPageRecord {
  DECLARE_DYNCREATE(CPropertyGridFixCount)
 public:
  enum : UINT {
    IDD = 20315,
    IDC_COLUMNS = 1486,
    IDC_ROWS = 1479,
    IDC_TOTAL_WIDTH = 1573,
    IDC_TOTAL_HEIGHT = 1574,
    IDC_COLUMNS_SPIN = 1569,
    IDC_ROWS_SPIN = 1570,
    IDC_TOTAL_WIDTH_SPIN = 1571,
    IDC_TOTAL_HEIGHT_SPIN = 1572,
  };
  CPropertyGridFixCount();
  // Counts 0 to 5000, whole; totals 1 to 5000 mm, shown to 0.1 mm.
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  afx_msg void OnSpinColumns(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinRows(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinHeight(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CEdit m_editColumns, m_editRows, m_editWidth, m_editHeight;
  CString m_strWidth, m_strHeight;
};

class CPropertyGridFixUnit : public CObjectPerpertySheet, public CGridFixUnitPageRecord {
  DECLARE_DYNCREATE(CPropertyGridFixUnit)
 public:
  enum : UINT {
    IDD = 20316,
    IDC_CELL_WIDTH = 1566,
    IDC_CELL_HEIGHT = 1005,
    IDC_TOTAL_WIDTH = 1573,
    IDC_TOTAL_HEIGHT = 1574,
    IDC_CELL_WIDTH_SPIN = 1567,
    IDC_CELL_HEIGHT_SPIN = 1568,
    IDC_TOTAL_WIDTH_SPIN = 1571,
    IDC_TOTAL_HEIGHT_SPIN = 1572,
  };
  CPropertyGridFixUnit();
  // Cell sizes 1 to 300 mm, totals 1 to 5000 mm (shown to 0.1 mm).
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  afx_msg void OnSpinCellWidth(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinCellHeight(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinHeight(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CEdit m_editCellWidth, m_editCellHeight, m_editWidth, m_editHeight;
  CString m_strCellWidth, m_strCellHeight, m_strWidth, m_strHeight;
};
