#include "editor/editorformuladialogs.h"

#include "editor/selectpinyindialog.h"
#include "engine/inserttables.h"
#include "platform/core/msgbox.h"

CEditorFormulaDialogs& CEditorFormulaDialogs::Instance() {
  static CEditorFormulaDialogs s_dialogs;
  return s_dialogs;
}

CFormulaDialogs* CEditorFormulaDialogs::Install() { return SetFormulaDialogs(&Instance()); }

BOOL CEditorFormulaDialogs::RunSelectPinyinDialog(CWnd* pParent, const CString& strChar, const CString* pReadings,
                                                  int nCount, int& nChosen) {
  CSelectPinyinDialog dlg(strChar, pReadings, nCount, pParent);
  if (dlg.DoModal() != IDOK || dlg.m_nChosen < 0) return FALSE;
  nChosen = dlg.m_nChosen;
  return TRUE;
}

int CEditorFormulaDialogs::RunPropertySheet(CDrawObject* pObject) { return RunObjectPropertySheet(pObject); }
