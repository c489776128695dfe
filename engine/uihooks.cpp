// The installed status bar, toolbar and table-formula hooks.
#include "engine/uihooks.h"

#include "objects/table/table.h"
#include "objects/table/tablecell.h"

namespace {
CEngineUiHooks* g_pUiHooks = nullptr;
}  // namespace

BOOL CEngineUiHooks::IsFormulaReferencedCell(CPaibanArea* pCell) { return IsTableCellReferenced(pCell); }

BOOL CEngineUiHooks::RecalcFormulasOfCell(CPaibanArea* pCell) { return RecalcTableFormulasOfCell(pCell); }

BOOL IsTableCellReferenced(CPaibanArea* pCell) {
  const CTablePaibanArea* pTableCell = dynamic_cast<CTablePaibanArea*>(pCell);
  return pTableCell != nullptr && pTableCell->IsReferencedByFormula();
}

BOOL RecalcTableFormulasOfCell(CPaibanArea* pCell) {
  CTablePaibanArea* pTableCell = dynamic_cast<CTablePaibanArea*>(pCell);
  if (pTableCell == nullptr || !RecalcDependentFormulas(pTableCell)) return FALSE;
  // The rows whose cells changed have their new heights; the area places its lines again.
  CTable* pRow = pTableCell->GetTable();
  CParaPaibanArea* pArea = pRow != nullptr ? pRow->GetArea() : nullptr;
  if (pArea != nullptr) pArea->LayoutLines(pRow->GetFirstTableRow()->m_nAnchorLine, 0);
  return TRUE;
}

CEngineUiHooks* SetEngineUiHooks(CEngineUiHooks* pHooks) {
  CEngineUiHooks* pOld = g_pUiHooks;
  g_pUiHooks = pHooks;
  return pOld;
}

CEngineUiHooks* GetEngineUiHooks() { return g_pUiHooks; }
