// What the expression language asks of the program around it: the cells of the table whose
// formula runs, and the date and version the program recorded at start. Both are reached
// through interfaces so that the language links without the table objects or the engine.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CParaPaibanArea;

// The table cell whose formula runs; cell values are asked of the text area that holds the
// cell's table.
class CExprCellHost {
 public:
  virtual ~CExprCellHost() = default;
  // Value of the cell at the zero-based row and column: 0 number (*pValue), 1 text
  // (*ppText: a new string the caller deletes), 2 logical (*pValue 1 or 0), 3 the cell's
  // formula failed, 4 no such cell.
  virtual int GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const = 0;
  // Rows and columns beyond which the table holds no cell. Ranges are visited only inside
  // them: a range that reaches past the table costs no more than the table itself.
  virtual void GetTableExtent(int* pRows, int* pColumns) const {
    *pRows = 32767;
    *pColumns = 256;
  }
};

// A cell host over the table rows of a text area, for one evaluation (the extent is counted
// once).
class CAreaCellHost : public CExprCellHost {
 public:
  explicit CAreaCellHost(const CParaPaibanArea* pArea) : m_pArea(pArea) {}
  int GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const override;
  void GetTableExtent(int* pRows, int* pColumns) const override;

 private:
  const CParaPaibanArea* m_pArea;
  mutable int m_nRows = -1;
  mutable int m_nColumns = 0;
};

// The program's own facts: the date it recorded at start (yyyymmdd) and its version number.
class CExprProgramInfo {
 public:
  virtual ~CExprProgramInfo() = default;
  virtual LONG GetTodayDate() const = 0;
  virtual LONG GetProgramVersion() const = 0;
};

// The engine installs its program facts at start-up (null removes them); returns the previous.
// Without them, today and version give 0.
const CExprProgramInfo* SetExprProgramInfo(const CExprProgramInfo* pInfo);
const CExprProgramInfo* GetExprProgramInfo();
