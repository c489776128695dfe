// The formula mode of the table cells: the cell names a table shows while a formula waits for
// cells to be picked, and what the cells' formula editor asks of the engine.
#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/tabledialogs.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

void CPelmora::DrawFormulaPick(Gdiplus::Graphics* pGraphics) {
  if (m_pPickCell == nullptr) return;
  if (CTable* pRow = m_pPickCell->GetTable()) pRow->DrawCellNames(pGraphics);
}

CTableFormulaDialog* CPelmora::GetPendingFormulaDialog() const {
  return dynamic_cast<CTableFormulaDialog*>(m_pPickDialog);
}

void CPelmora::SetPendingFormulaDialog(CTableFormulaDialog* pDialog) {
  // Forgetting the pending dialog leaves a kept property sheet alone.
  if (pDialog != nullptr || GetPendingFormulaDialog() != nullptr) m_pPickDialog = pDialog;
}

CTable* CPelmora::GetSelectedRows(int* pLastLine) const {
  if (m_pSelTable == nullptr) return nullptr;
  // The rows of the selected row's table with a selected cell form the block.
  CTable* pFirst = nullptr;
  CTable* pLast = nullptr;
  const CTable* pTableFirst = m_pSelTable->GetFirstTableRow();
  const CTable* pTableLast = m_pSelTable->GetLastRow();
  for (int nLine = pTableFirst->m_nAnchorLine; nLine <= pTableLast->m_nAnchorLine; ++nLine) {
    CTable* pRow = m_pSelTable->GetRowAtLine(nLine);
    if (pRow == nullptr || pRow->m_nSelCount == 0) continue;
    if (pFirst == nullptr) pFirst = pRow;
    pLast = pRow;
  }
  if (pFirst == nullptr) return nullptr;
  if (pLastLine != nullptr) *pLastLine = pLast->m_nAnchorLine;
  return pFirst;
}

CPaibanArea* CPelmora::GetCaretArea() const { return m_pCurArea != nullptr ? m_pCurArea : const_cast<CPelmora*>(this); }

void CPelmora::ClearTextSelection() { m_nAnchor = -1; }

void CPelmora::RemoveCaret() {
  if (LiveOwner(this) != nullptr) ::DestroyCaret();
}

void CPelmora::RedrawView(BOOL bErase) { RedrawOwner(this, bErase); }

void CPelmora::UpdateView() { UpdateOwner(this); }

void CPelmora::BeginTableRowsChange(CParaPaibanArea* pArea, int nFirstLine, int nLastLine) {
  delete m_pTableChange;
  m_pTableChange = nullptr;
  if (pArea == nullptr || nFirstLine < 0 || nLastLine >= pArea->GetLineCount() || nFirstLine > nLastLine) return;
  const LONG nStart = pArea->GetLineStart(nFirstLine);
  // The area's final paragraph end stays where it is.
  const LONG nEnd = std::min<LONG>(pArea->GetLineEnd(nLastLine), pArea->GetTextLength() - 1);
  m_pTableChange = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, -1, -1, nStart, nEnd, nEnd, 1);
  m_pTableChange->SaveBefore(this);
}

void CPelmora::EndTableRowsChange() {
  if (m_pTableChange == nullptr) return;
  CMacroModifyTableSelection* pRecord = m_pTableChange;
  m_pTableChange = nullptr;
  pRecord->SaveAfter(this);
  PushUndoRecord(pRecord);
}
