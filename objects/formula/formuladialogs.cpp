#include "objects/formula/formuladialogs.h"

namespace {

CFormulaDialogs g_defaultDialogs;
CFormulaDialogs* g_pDialogs = nullptr;

}  // namespace

BOOL CFormulaDialogs::RunDimensionDialog(CWnd*, short&, short&) { return FALSE; }

CFormulaDialogs* SetFormulaDialogs(CFormulaDialogs* pDialogs) {
  CFormulaDialogs* pPrevious = g_pDialogs;
  g_pDialogs = pDialogs;
  return pPrevious;
}

CFormulaDialogs* GetFormulaDialogs() { return g_pDialogs != nullptr ? g_pDialogs : &g_defaultDialogs; }
