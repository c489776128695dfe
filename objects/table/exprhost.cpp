#include "objects/table/exprhost.h"

#include "model/paraarea.h"

namespace {
const CExprProgramInfo* g_pExprProgramInfo = nullptr;
}  // namespace

int CAreaCellHost::GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const {
  if (m_pArea == nullptr) return 4;
  return m_pArea->GetTableCellValue(pValue, nRow, nColumn, ppText);
}

const CExprProgramInfo* SetExprProgramInfo(const CExprProgramInfo* pInfo) {
  const CExprProgramInfo* pOld = g_pExprProgramInfo;
  g_pExprProgramInfo = pInfo;
  return pOld;
}

const CExprProgramInfo* GetExprProgramInfo() { return g_pExprProgramInfo; }
