#include "editor/editordialogs.h"

#include "editor/dialogs/itemsymbolornumberdialog.h"
#include "editor/dialogs/multilevelnumberdialog.h"
#include "editor/findobjectdialog.h"
#include "editor/properties/propertysheethooks.h"
#include "engine/pelmora.h"

CEditorDialogs& CEditorDialogs::Instance() {
  static CEditorDialogs s_dialogs;
  return s_dialogs;
}

CEngineDialogs* CEditorDialogs::Install() { return SetEngineDialogs(&Instance()); }

BOOL CEditorDialogs::RunBulletsNumberingDialog(CWnd* pParent, const CItemDescr* pItem, int nMode, int& nAction,
                                               CItemDescr& item) {
  CItemSymbolOrNumberDialog dlg(pItem, nMode, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  nAction = dlg.m_nAction;
  item.CopyFrom(dlg.m_Item);
  return TRUE;
}

BOOL CEditorDialogs::RunHeadingNumberingDialog(CPelmora* pEngine) {
  if (pEngine == nullptr) return FALSE;
  CMultiLevelNumberDialog dlg(pEngine, pEngine->m_pOwner);
  return dlg.DoModal() == IDOK;
}
int CEditorDialogs::RunPropertySheet(CDrawObject* pObject, CWnd* pKeptSheet, CWnd** ppSheet) {
  return RunObjectPropertySheetDialog(pObject, pKeptSheet, ppSheet);
}

CDrawObject* CEditorDialogs::GetPropertySheetObject(CWnd* pSheet) { return GetObjectOfPropertySheet(pSheet); }

BOOL CEditorDialogs::RunFindDialog(CWnd* pParent, int& nDirection) {
  CFindObjectDialog dlg(pParent);
  dlg.m_nDirection = nDirection;
  if (dlg.DoModal() != IDOK) return FALSE;
  nDirection = dlg.m_nDirection;
  return TRUE;
}
