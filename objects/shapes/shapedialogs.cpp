// Default answer of the shape dialog hooks: the dialog is cancelled.
#include "objects/shapes/shapedialogs.h"

#include "model/samplesetup.h"
#include "platform/core/msgbox.h"

namespace {

CShapeDialogs g_defaultDialogs;
CShapeDialogs* g_pDialogs = nullptr;

}  // namespace

BOOL CShapeDialogs::AskSideCount(CWnd*, int&) { return FALSE; }
BOOL CShapeDialogs::AskBranchCount(CWnd*, int&) { return FALSE; }
BOOL CShapeDialogs::AskCircuitCounts(CWnd*, int&, int&) { return FALSE; }
int CShapeDialogs::AskCountByStringId(CWnd*, UINT, UINT, int nMin, int, int) { return nMin - 1; }
int CShapeDialogs::RunPropertySheet(CDrawObject*) { return IDCANCEL; }
BOOL CShapeDialogs::AskRoundJoinRadius(CWnd*, double&) { return FALSE; }

CShapeDialogs* SetShapeDialogs(CShapeDialogs* pDialogs) {
  CShapeDialogs* pOld = g_pDialogs;
  g_pDialogs = pDialogs;
  return pOld;
}

// A sample shape never asks: it is set up without the user.
CShapeDialogs* GetShapeDialogs() { return g_pDialogs != nullptr && !IsSampleSetup() ? g_pDialogs : &g_defaultDialogs; }
