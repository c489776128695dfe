// CParaTableRows: the table rows of a paragraph area as its tables' cells need them: keeping
// the vertical merges of a table's cells consistent after rows came or went, and reading a
// cell's value for the table formulas. It keeps no state; it reads the rows through the
// area's lines (CPaibanArea::GetTableAtLine and GetTableRow) and the rows' CTableRowAccess.
#pragma once

class CPaibanArea;
class CString;

class CParaTableRows {
 public:
  explicit CParaTableRows(const CPaibanArea& area) : m_area(area) {}

  // See CParaPaibanArea::UpdateTableMerges and GetTableCellValue.
  void UpdateMerges(int nLine) const;
  int GetCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const;

 private:
  const CPaibanArea& m_area;
};
