/*
 * Decides which set of dialogs a template talks to: one global pointer, swapped by the setter, and
 * a static fallback whose methods show nothing and leave their reference arguments untouched.
 */
#include "objects/formula/formuladialogs.h"

#include "model/samplesetup.h"
#include "platform/core/msgbox.h"

namespace {

CFormulaDialogs g_defaultDialogs;
CFormulaDialogs* g_pDialogs = nullptr;

}  // namespace

BOOL CFormulaDialogs::RunDimensionDialog(CWnd*, short&, short&) { return FALSE; }
int CFormulaDialogs::AskCountByStringId(CWnd*, UINT, UINT, int nMin, int, int) { return nMin - 1; }
BOOL CFormulaDialogs::RunMapFrameCountDialog(CWnd*, int&, int&) { return FALSE; }
BOOL CFormulaDialogs::RunSelectPinyinDialog(CWnd*, const CString&, const CString*, int, int&) { return FALSE; }
int CFormulaDialogs::RunPropertySheet(CDrawObject*) { return IDCANCEL; }

// Passing the returned pointer back in, null included, undoes the swap, so temporary installations
// can be nested.
CFormulaDialogs* SetFormulaDialogs(CFormulaDialogs* pDialogs) {
  CFormulaDialogs* pPrevious = g_pDialogs;
  g_pDialogs = pDialogs;
  return pPrevious;
}

// A sample template is never asked about: the matrices that ask for their size make none.
CFormulaDialogs* GetFormulaDialogs() {
  return g_pDialogs != nullptr && !IsSampleSetup() ? g_pDialogs : &g_defaultDialogs;
}
