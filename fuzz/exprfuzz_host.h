// A small table for the expression harnesses: a few cells of every kind in a 6 x 4 table.
#pragma once

#include "objects/table/exprhost.h"

class CFuzzTable : public CExprCellHost {
 public:
  int GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const override {
    *pValue = 0;
    *ppText = nullptr;
    if (nRow < 0 || nRow >= 6 || nColumn < 0 || nColumn >= 4) return 4;
    switch ((nRow * 4 + nColumn) % 5) {
      case 0: *pValue = nRow * 10 + nColumn; return 0;
      case 1: *ppText = new CString("中a"); return 1;
      case 2: *pValue = 1; return 2;
      case 3: return 3;
      default: return 4;
    }
  }
  void GetTableExtent(int* pRows, int* pColumns) const override {
    *pRows = 6;
    *pColumns = 4;
  }
};
