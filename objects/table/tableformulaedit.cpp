// The formula editor of a cell: the formula dialog, the pick of cells in the document while
// the dialog waits hidden, and storing what the dialog confirmed.
#include <algorithm>
#include <vector>

#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/tableformulahost.h"
#include "objects/table/tablehost.h"
#include "objects/table/transexpr.h"

namespace {

// The cell name or range a finished pick writes into the dialog: the selected block's
// corners, else the cell that holds the caret; empty when neither names a cell.
CString PickText(CTableFormulaHost* pHost) {
  char szName[64] = "";
  int nLastLine = -1;
  if (CTable* pFirst = pHost->GetSelectedRows(&nLastLine)) {
    CTable* pLast = pFirst->GetRowAtLine(nLastLine);
    if (pLast == nullptr) pLast = pFirst;
    const int nFirstRow = pFirst->CountRowsAbove();
    if (pLast == pFirst && pFirst->m_nSelCount == 1) {
      FormatCellName(szName, nFirstRow, pFirst->m_nSelFirst);
    } else {
      const int nLastColumn = pLast->m_nSelFirst + std::max<int>(pLast->m_nSelCount, 1) - 1;
      FormatCellRange(szName, nFirstRow, pFirst->m_nSelFirst, pLast->CountRowsAbove(), nLastColumn);
    }
    return CString(szName);
  }
  const CTablePaibanArea* pCell = dynamic_cast<const CTablePaibanArea*>(pHost->GetCaretArea());
  if (pCell == nullptr || pCell->GetTable() == nullptr) return CString();
  FormatCellName(szName, pCell->GetRowNumber(), pCell->GetColumnIndex());
  return CString(szName);
}

// The lines of the rows whose cells a change of the cell may touch: its own and those of
// every formula that names it, directly or through other formulas.
void LinesTouchedBy(CTablePaibanArea* pCell, int* pFirst, int* pLast) {
  CTable* pRow = pCell->GetTable();
  CParaPaibanArea* pArea = pRow->GetArea();
  *pFirst = *pLast = pRow->m_nAnchorLine;
  std::vector<CTablePaibanArea*> reached = {pCell};
  for (size_t i = 0; i < reached.size(); ++i) {
    const int nRow = reached[i]->GetRowNumber();
    const int nColumn = reached[i]->GetColumnIndex();
    for (int l = 0; l < pArea->GetLineCount(); ++l) {
      CTable* pOther = AsTable(pArea->GetTableAtLine(l));
      if (pOther == nullptr) continue;
      for (int c = 0; c < pOther->GetCellCount(); ++c) {
        CTablePaibanArea* p = pOther->GetCell(c);
        if (p == nullptr || !p->RefersToCell(nRow, nColumn)) continue;
        if (std::find(reached.begin(), reached.end(), p) != reached.end()) continue;
        reached.push_back(p);
        *pFirst = std::min(*pFirst, l);
        *pLast = std::max(*pLast, l);
      }
    }
  }
}

}  // namespace

void CTablePaibanArea::EditFormula() {
  CTableFormulaHost* pHost = GetTableHost(this);
  CTable* pRow = GetTable();
  if (pHost == nullptr || pRow == nullptr) return;
  pHost->ClearTextSelection();
  if (pHost->GetFormulaCell() == nullptr) {
    pHost->SetFormulaCell(this);
    pHost->RemoveCaret();
    pHost->RedrawView(TRUE);
  }
  tagTableFormulaValues values;
  if (pHost->IsFormulaDialogPending()) {
    values.strPick = PickText(pHost);
  } else {
    values.strText = m_pszFormula != nullptr ? m_pszFormula : "";
    values.nRow = (WORD)GetRowNumber();
    values.nColumn = (WORD)GetColumnIndex();
  }
  const int nResult = pHost->RunFormulaDialog(values);
  // The dialog waits hidden; the button-up that ends the pick brings it back.
  if (nResult == FORMULA_DIALOG_PICK) return;
  pHost->SetFormulaCell(nullptr);
  pHost->RedrawView(TRUE);
  if (nResult == IDOK) {
    CParaPaibanArea* pArea = pRow->GetArea();
    int nFirstLine = pRow->m_nAnchorLine;
    int nLastLine = nFirstLine;
    if (pArea != nullptr) {
      LinesTouchedBy(this, &nFirstLine, &nLastLine);
      pHost->BeginTableRowsChange(pArea, nFirstLine, nLastLine);
    }
    if (values.bAsFormula) {
      SetFormula(values.strSource, values.code, values.nCodeLength);
      EvaluateCellFormula(this);
    } else {
      SetCellText(values.strText);
      SetFormula(nullptr, nullptr, 0);
    }
    pRow->RelayoutCell(pRow->IndexOfCell(this));
    pHost->SetDocumentModified();
    // The formulas that name the cell follow it, whatever it now holds.
    const BOOL bDependents = RecalcDependentFormulas(this);
    if (pArea != nullptr) {
      // The rows took their new heights; the area places its lines again.
      pArea->LayoutLines(pRow->GetFirstTableRow()->m_nAnchorLine, 0);
      pHost->EndTableRowsChange();
    }
    if (bDependents) pHost->RedrawView(TRUE);
  }
  pHost->UpdateView();
}
