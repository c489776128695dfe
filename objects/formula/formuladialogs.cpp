#include "objects/formula/formuladialogs.h"

#include "model/samplesetup.h"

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

// A sample template is never asked about: the matrices that ask for their size make none.
CFormulaDialogs* GetFormulaDialogs() {
  return g_pDialogs != nullptr && !IsSampleSetup() ? g_pDialogs : &g_defaultDialogs;
}
