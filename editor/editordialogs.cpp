#include "editor/editordialogs.h"

#include "editor/dialogs/arraydialogs.h"
#include "editor/dialogs/itemsymbolornumberdialog.h"
#include "editor/dialogs/multilevelnumberdialog.h"
#include "editor/dialogs/zoomdialog.h"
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

BOOL CEditorDialogs::RunArrayRectDialog(CWnd* pParent, tagArrayRectValues& values) {
  CDrawObjectArrayRectDialog dlg(pParent);
  dlg.m_nHorzCount = values.nColumns;
  dlg.m_nVertCount = values.nRows;
  dlg.m_dHorzGap = values.dColumnSpacing;
  dlg.m_dVertGap = values.dRowSpacing;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nColumns = dlg.m_nHorzCount;
  values.nRows = dlg.m_nVertCount;
  values.dColumnSpacing = dlg.m_dHorzGap;
  values.dRowSpacing = dlg.m_dVertGap;
  return TRUE;
}

BOOL CEditorDialogs::RunArrayLineDialog(CWnd* pParent, tagArrayLineValues& values) {
  CDrawObjectArrayLineDialog dlg(pParent);
  dlg.m_nCount = values.nCount;
  dlg.m_dHorzGap = values.dHorzSpacing;
  dlg.m_dVertGap = values.dVertSpacing;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nCount = dlg.m_nCount;
  values.dHorzSpacing = dlg.m_dHorzGap;
  values.dVertSpacing = dlg.m_dVertGap;
  return TRUE;
}

BOOL CEditorDialogs::RunArrayCircleDialog(CWnd* pParent, tagArrayCircleValues& values) {
  CDrawObjectArrayCircleDialog dlg(pParent);
  dlg.m_nCount = values.nCount;
  dlg.m_dRadius = values.dRadius;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nCount = dlg.m_nCount;
  values.dRadius = dlg.m_dRadius;
  return TRUE;
}

BOOL CEditorDialogs::RunArrayOnLineDialog(CWnd* pParent, tagArrayOnLineValues& values) {
  CDrawObjectArrayBeyondLineDialog dlg(pParent);
  dlg.m_nCount = values.nCount;
  dlg.m_bAtStart = values.bAtStart ? 1 : 0;
  dlg.m_bAtEnd = values.bAtEnd ? 1 : 0;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nCount = dlg.m_nCount;
  values.bAtStart = dlg.m_bAtStart;
  values.bAtEnd = dlg.m_bAtEnd;
  return TRUE;
}

BOOL CEditorDialogs::RunZoomDialog(CWnd* pParent, tagZoomValues& values) {
  CZoomDialog dlg(values.nMode, values.dZoom, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nMode = dlg.m_nMode;
  values.nPercent = dlg.m_nPercent;
  return TRUE;
}

