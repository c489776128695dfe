/*
 * Runs the modal questions that come up while a shape is inserted. The branch count, the circuit
 * counts and the join radius share one pattern: the caller's value seeds the dialog, DoModal runs
 * it, and only IDOK copies the result back, so after FALSE the reference still holds what was
 * passed in. The side count, the count by string ids and the property sheet are forwarded to
 * helpers whose answer is returned unchanged. Install registers the single static instance.
 */
#include "editor/editorshapedialogs.h"

#include "editor/dialogs/countdialogs.h"
#include "editor/dialogs/levelcountdialog.h"
#include "editor/dialogs/polygonbordercountdialog.h"
#include "editor/dialogs/roundjoindialog.h"
#include "engine/inserttables.h"

CEditorShapeDialogs& CEditorShapeDialogs::Instance() {
  static CEditorShapeDialogs s_dialogs;
  return s_dialogs;
}

CShapeDialogs* CEditorShapeDialogs::Install() { return SetShapeDialogs(&Instance()); }

BOOL CEditorShapeDialogs::AskSideCount(CWnd* pParent, int& nSides) {
  return CPolygonBorderCountDialog::AskSideCount(pParent, nSides);
}

BOOL CEditorShapeDialogs::AskBranchCount(CWnd* pParent, int& nCount) {
  CCircuitLinkUMCountDialog dlg(pParent);
  dlg.m_nCount = nCount;
  if (dlg.DoModal() != IDOK) return FALSE;
  nCount = dlg.m_nCount;
  return TRUE;
}

BOOL CEditorShapeDialogs::AskCircuitCounts(CWnd* pParent, int& nLeft, int& nRight) {
  CCircuitLinkCountDialog dlg(pParent);
  dlg.m_nLeft = nLeft;
  dlg.m_nRight = nRight;
  // Both counts are written together after OK; no path changes just one of them.
  if (dlg.DoModal() != IDOK) return FALSE;
  nLeft = dlg.m_nLeft;
  nRight = dlg.m_nRight;
  return TRUE;
}

int CEditorShapeDialogs::AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax,
                                            int nStart) {
  return CLevelCountDialog::AskCountByStringId(pParent, nTitleId, nPromptId, nMin, nMax, nStart);
}

int CEditorShapeDialogs::RunPropertySheet(CDrawObject* pObject) { return RunObjectPropertySheet(pObject); }

BOOL CEditorShapeDialogs::AskRoundJoinRadius(CWnd* pParent, double& dRadius) {
  CRoundJoinDialog dlg(pParent);
  dlg.m_dRadius = dRadius;
  if (dlg.DoModal() != IDOK) return FALSE;
  dRadius = dlg.m_dRadius;
  return TRUE;
}
