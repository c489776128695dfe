/*
 * Answers a formula's cell questions from a text area's table rows, counting the extent on first
 * use and keeping it, and holds the program facts as a bare pointer that whoever installs it must
 * keep alive.
 */
#include "objects/table/exprhost.h"

#include <algorithm>

#include "model/paraarea.h"

namespace {
const CExprProgramInfo* g_pExprProgramInfo = nullptr;
}  // namespace

int CAreaCellHost::GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const {
  if (m_pArea == nullptr) return 4;
  return m_pArea->GetTableCellValue(pValue, nRow, nColumn, ppText);
}

void CAreaCellHost::GetTableExtent(int* pRows, int* pColumns) const {
  if (m_nRows < 0) {
    m_nRows = 0;
    if (m_pArea != nullptr) {
      // The first index that yields no row ends the count, and the widest row sets the columns.
      while (CTableRowAccess* pRow = AsTableRow(m_pArea->GetTableRow(m_nRows))) {
        m_nColumns = std::max(m_nColumns, pRow->GetCellCount());
        ++m_nRows;
      }
    }
  }
  *pRows = m_nRows;
  *pColumns = m_nColumns;
}

const CExprProgramInfo* SetExprProgramInfo(const CExprProgramInfo* pInfo) {
  const CExprProgramInfo* pOld = g_pExprProgramInfo;
  g_pExprProgramInfo = pInfo;
  return pOld;
}

const CExprProgramInfo* GetExprProgramInfo() { return g_pExprProgramInfo; }
