/*
 * Records what the engine sends to the status bar, the toolbar combos and the UI hooks, and
 * answers from values set beforehand. Nothing is drawn or recalculated; calls end up in lists,
 * last values and counters.
 */
#include "tests/support/engine/recording_uihooks.h"

#include "objects/table/tablecell.h"

// ---- CRecordingStatusBar ----

void CRecordingStatusBar::SetPaneText(int nPane, LPCSTR pszText, BOOL bUpdate) {
  // A null text is stored as an empty one, so the record does not tell the two apart.
  calls.push_back(Call{nPane, pszText != nullptr ? pszText : "", bUpdate});
}

std::string CRecordingStatusBar::Pane(int nPane) const {
  // Searches from the newest call back, so the latest text of the pane wins. A pane never set
  // reads as empty.
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->nPane == nPane) return it->text;
  return std::string();
}

// ---- CRecordingToolbarCombo ----

void CRecordingToolbarCombo::SetText(LPCSTR pszText) {
  text = pszText != nullptr ? pszText : "";
  ++nCallCount;
}

void CRecordingToolbarCombo::Enable(BOOL bEnable) {
  bEnabled = bEnable ? TRUE : FALSE;
  ++nCallCount;
}

void CRecordingToolbarCombo::RemoveAllItems() {
  items.clear();
  // The old index would point into a list that is now empty.
  nSelected = -1;
  ++nRebuildCount;
  ++nCallCount;
}

void CRecordingToolbarCombo::AddItem(LPCSTR pszText, LONG nValue) {
  items.emplace_back(pszText != nullptr ? pszText : "", nValue);
  ++nCallCount;
}

CString CRecordingToolbarCombo::GetItemText(int nIndex) const {
  if (nIndex < 0 || nIndex >= (int)items.size()) return CString();
  return CString(items[(size_t)nIndex].first.c_str());
}

LONG CRecordingToolbarCombo::GetItemValue(int nIndex) const {
  // An item may itself hold -1, so this result alone does not prove a bad index.
  if (nIndex < 0 || nIndex >= (int)items.size()) return -1;
  return items[(size_t)nIndex].second;
}

BOOL CRecordingToolbarCombo::SelectItemByValue(LONG nValue) {
  ++nCallCount;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].second == nValue) {
      // The first match wins: with values 10, 20, 20, asking for 20 selects index 1. Without a
      // match the earlier selection is dropped.
      nSelected = (int)i;
      return TRUE;
    }
  nSelected = -1;
  return FALSE;
}

void CRecordingToolbarCombo::SelectFaceName(LPCSTR pszFace) {
  face = pszFace != nullptr ? pszFace : "";
  ++nCallCount;
}

void CRecordingToolbarCombo::FillFontSizes(LPCSTR pszFace) {
  // Only the face is noted; the items stay as they are.
  sizeListFace = pszFace != nullptr ? pszFace : "";
  ++nFillCount;
  ++nCallCount;
}

void CRecordingToolbarCombo::SetTwipSize(int nTwips) {
  nTwipSize = nTwips;
  ++nCallCount;
}

// ---- CRecordingUiHooks ----

int CRecordingUiHooks::FindComboButtons(UINT nCommand, CEngineComboList& list) {
  // Emptied first, so an unknown command leaves no buttons from an earlier lookup.
  list.RemoveAll();
  auto it = buttons.find(nCommand);
  if (it == buttons.end()) return 0;
  for (CEngineToolbarCombo* p : it->second) list.Add(p);
  return list.GetSize();
}

BOOL CRecordingUiHooks::IsFormulaReferencedCell(CPaibanArea* pCell) { return referencedCells.count(pCell) != 0; }

BOOL CRecordingUiHooks::RecalcFormulasOfCell(CPaibanArea* pCell) {
  // Repeated calls for one cell are kept, in call order.
  recalculated.push_back(pCell);
  return bRecalcChanges;
}
