/*
 * Puts the formula templates' questions to the user through modal dialogs. The matrix dimension
 * and map frame entries seed a dialog with the caller's values and copy them back only after IDOK,
 * so a cancelled dialog leaves the references as they were. The count question and the property
 * sheet are passed straight on to shared helpers. Install registers the one static instance with
 * the formula code.
 */
#include "editor/editorformuladialogs.h"

#include "editor/dialogs/countdialogs.h"
#include "editor/dialogs/levelcountdialog.h"
#include "editor/dialogs/selectpinyindialog.h"
#include "engine/inserttables.h"
#include "platform/core/msgbox.h"

// The function-local static is built on the first call and lives until the program ends, so the
// pointer that Install registers needs no owner.
CEditorFormulaDialogs& CEditorFormulaDialogs::Instance() {
  static CEditorFormulaDialogs s_dialogs;
  return s_dialogs;
}

CFormulaDialogs* CEditorFormulaDialogs::Install() { return SetFormulaDialogs(&Instance()); }

BOOL CEditorFormulaDialogs::RunDimensionDialog(CWnd* pParent, short& nColumns, short& nRows) {
  CDimensionDialog dlg(pParent);
  dlg.m_nColumns = nColumns;
  dlg.m_nRows = nRows;
  if (dlg.DoModal() != IDOK) return FALSE;
  // A fixed dimension comes back as the 1 its field showed.
  nColumns = dlg.m_nColumns;
  nRows = dlg.m_nRows;
  return TRUE;
}

int CEditorFormulaDialogs::AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax,
                                              int nStart) {
  return CLevelCountDialog::AskCountByStringId(pParent, nTitleId, nPromptId, nMin, nMax, nStart);
}

BOOL CEditorFormulaDialogs::RunMapFrameCountDialog(CWnd* pParent, int& nCount, int& nShape) {
  CMapFrameCountDialog dlg(pParent);
  dlg.m_nCount = nCount;
  dlg.m_nShape = nShape;
  if (dlg.DoModal() != IDOK) return FALSE;
  nCount = dlg.m_nCount;
  nShape = dlg.m_nShape;
  return TRUE;
}

BOOL CEditorFormulaDialogs::RunSelectPinyinDialog(CWnd* pParent, const CString& strChar, const CString* pReadings,
                                                  int nCount, int& nChosen) {
  CSelectPinyinDialog dlg(strChar, pReadings, nCount, pParent);
  // OK without a reading picked leaves m_nChosen negative and counts as Cancel, so nChosen is
  // written only with a value of zero or more.
  if (dlg.DoModal() != IDOK || dlg.m_nChosen < 0) return FALSE;
  nChosen = dlg.m_nChosen;
  return TRUE;
}

int CEditorFormulaDialogs::RunPropertySheet(CDrawObject* pObject) { return RunObjectPropertySheet(pObject); }
