// Default answers of the engine's dialog hooks: every dialog is cancelled.
#include "engine/dialoghooks.h"

#include "platform/app/wnd.h"

namespace {

// Serves as the fallback set of dialog answers and holds the switch between it and an installed
// one. Commands fetch the current object through GetEngineDialogs and call its virtual methods, so
// an installed subclass overrides just the dialogs it offers and inherits the cancelling answers
// for the rest. One global pointer, swapped by SetEngineDialogs, carries the choice.
CEngineDialogs g_defaultDialogs;
// Null means the defaults are in force. The pointer doesn't own its target, so an installed object
// must outlive its installation.
CEngineDialogs* g_pDialogs = nullptr;

}  // namespace

// The descriptor stays as passed in, so a cancelled dialog leaves no half-edited record behind.
BOOL CEngineDialogs::RunFontDialog(CWnd*, CFontDescr&) { return FALSE; }
BOOL CEngineDialogs::RunParagraphDialog(CWnd*, CParaDescr&) { return FALSE; }
BOOL CEngineDialogs::RunBulletsNumberingDialog(CWnd*, const CItemDescr*, int, int&, CItemDescr&) { return FALSE; }
BOOL CEngineDialogs::RunHeadingNumberingDialog(CPelmora*) { return FALSE; }
BOOL CEngineDialogs::RunArrayRectDialog(CWnd*, tagArrayRectValues&) { return FALSE; }
BOOL CEngineDialogs::RunArrayLineDialog(CWnd*, tagArrayLineValues&) { return FALSE; }
BOOL CEngineDialogs::RunArrayCircleDialog(CWnd*, tagArrayCircleValues&) { return FALSE; }
BOOL CEngineDialogs::RunArrayOnLineDialog(CWnd*, tagArrayOnLineValues&) { return FALSE; }
BOOL CEngineDialogs::RunDrawingOptionsDialog(CWnd*, tagDrawingOptionValues&) { return FALSE; }
BOOL CEngineDialogs::RunZoomDialog(CWnd*, tagZoomValues&) { return FALSE; }
BOOL CEngineDialogs::RunHyperlinkDialog(CWnd*, tagHyperLinkValues&) { return FALSE; }
BOOL CEngineDialogs::RunReplaceDialog(CWnd*, tagReplaceValues&) { return FALSE; }
BOOL CEngineDialogs::RunPinyinOptionDialog(CWnd*, tagPinyinOptionValues&) { return FALSE; }
BOOL CEngineDialogs::RunObjectGroupFileDialog(CWnd*, CString&) { return FALSE; }
BOOL CEngineDialogs::RunResourceDialog(CWnd*, int, CString&) { return FALSE; }
BOOL CEngineDialogs::RunFindDialog(CWnd*, int&) { return FALSE; }
BOOL CEngineDialogs::RunPageSetupDialog(CWnd*, tagPageSetupValues&) { return FALSE; }
BOOL CEngineDialogs::RunTextWrapDialog(CWnd*, int&) { return FALSE; }
BOOL CEngineDialogs::RunSlideSwitchDialog(CWnd*, tagSlideSwitchValues&) { return FALSE; }
BOOL CEngineDialogs::RunScreenshotDialog(CWnd*, tagScreenshotValues&) { return FALSE; }
BOOL CEngineDialogs::RunInsertTableDialog(CWnd*, int&, int&) { return FALSE; }
BOOL CEngineDialogs::RunSplitCellDialog(CWnd*, int, int&, int&) { return FALSE; }
BOOL CEngineDialogs::RunBiasHeadDialog(CWnd*, BOOL&, tagBiasHead&) { return FALSE; }
BOOL CEngineDialogs::RunColumnsDialog(CPelmora*, tagColumnsValues&) { return FALSE; }
BOOL CEngineDialogs::RunPageNumberDialog(CPelmora*, CDrawObject*) { return FALSE; }
BOOL CEngineDialogs::RunContentsDialog(CPelmora*) { return FALSE; }
void CEngineDialogs::RunStrokeOrderDialog(CWnd*, const CString&) {}
BOOL CEngineDialogs::RunExportPathDialog(LPCSTR, LPCSTR, CString&, int&) { return FALSE; }
BOOL CEngineDialogs::RunObjectGroupSavePathDialog(CString&) { return FALSE; }

// The answer is a dialog code, not a BOOL: IDCANCEL is 2, so callers must compare with IDOK
// instead of testing for nonzero.
int CEngineDialogs::RunTableFormulaDialog(CWnd*, CWnd* pKeptDialog, CWnd** ppDialog, tagTableFormulaValues&) {
  // A kept dialog comes back unused: it stays the caller's.
  if (ppDialog != nullptr) *ppDialog = pKeptDialog;
  return IDCANCEL;
}

int CEngineDialogs::RunPropertySheet(CDrawObject*, CWnd*, CWnd** ppSheet) {
  // Gives the caller a definite null instead of whatever its variable held before.
  if (ppSheet != nullptr) *ppSheet = nullptr;
  return IDCANCEL;
}

CDrawObject* CEngineDialogs::GetPropertySheetObject(CWnd*) { return nullptr; }

CEngineDialogs* SetEngineDialogs(CEngineDialogs* pDialogs) {
  // Read before the overwrite, so that a caller can put the earlier state back. With nothing
  // installed, installing A returns null, and passing that null back later restores the defaults.
  CEngineDialogs* pOld = g_pDialogs;
  g_pDialogs = pDialogs;
  return pOld;
}

// Chosen anew on each call: a pointer kept from before a swap still names the former set.
CEngineDialogs* GetEngineDialogs() { return g_pDialogs != nullptr ? g_pDialogs : &g_defaultDialogs; }
