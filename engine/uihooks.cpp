// The installed status bar, toolbar and table-formula hooks.
#include "engine/uihooks.h"

namespace {
// Borrowed pointer, never deleted here: the hooks object must stay alive until another
// SetEngineUiHooks call replaces it.
CEngineUiHooks* g_pUiHooks = nullptr;
}  // namespace

// This default and the next let a hooks class without formula overrides still reach the table
// code.
BOOL CEngineUiHooks::IsFormulaReferencedCell(CPaibanArea* pCell) { return IsTableCellReferenced(pCell); }

BOOL CEngineUiHooks::RecalcFormulasOfCell(CPaibanArea* pCell) { return RecalcTableFormulasOfCell(pCell); }

CEngineUiHooks* SetEngineUiHooks(CEngineUiHooks* pHooks) {
  CEngineUiHooks* pOld = g_pUiHooks;
  g_pUiHooks = pHooks;
  return pOld;
}

CEngineUiHooks* GetEngineUiHooks() { return g_pUiHooks; }
