// Cell formulas: the cells a formula names, the check for circular and invalid references
// before it runs, evaluation into the cell's text, and the recalculation of the formulas that
// depend on a changed cell.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "objects/table/exprcode.h"
#include "objects/table/exprhost.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/transexpr.h"

namespace {

// Null when the cell has no row or the row no area, so callers test the answer before they walk
// any lines.
CParaPaibanArea* AreaOf(const CTablePaibanArea* pCell) {
  const CTable* pRow = pCell->GetTable();
  return pRow != nullptr ? pRow->GetArea() : nullptr;
}

bool Contains(const CPtrArray& list, const void* p) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == p) return true;
  return false;
}

// Walks the code's instructions; calls f(opcode, operand pointer) for cell items (1) and
// ranges (2).
template <typename F>
bool ForEachReference(const BYTE* pCode, int nLength, F f) {
  int nPos = 0;
  while (nPos < nLength) {
    BYTE nOp = 0;
    const int n = GetInstructionLength(pCode, nPos, &nOp);
    // A length of zero or less would keep nPos from advancing and loop forever, so it ends the
    // walk just as the end opcode does. The function still answers true then; false means that f
    // stopped it.
    if (nOp == EXPR_OP_END || n <= 0) break;
    if (nOp == EXPR_OP_CELL || nOp == EXPR_OP_RANGE) {
      if (!f(nOp, pCode + nPos + 1)) return false;
    }
    nPos += n;
  }
  return true;
}

// The cell at (row number, column) of the area's table rows, null when none.
CTablePaibanArea* CellAt(const CParaPaibanArea* pArea, int nRow, int nColumn) {
  CTable* pRow = AsTable(pArea->GetTableRow(nRow));
  return pRow != nullptr ? pRow->GetCell(nColumn) : nullptr;
}

}  // namespace

// Depth-first search along the formulas this cell names. visiting holds the path from the first
// cell down to this one, so meeting a cell of it again is a circle, a formula naming its own cell
// included. pClean, which may be null, gathers cells already proved good. Answers 0,
// CELL_RESULT_CIRCULAR or CELL_RESULT_BAD_REFERENCE; the first trouble found wins.
int CTablePaibanArea::DetectFormulaCycle(CPtrArray& visiting, CPtrArray* pClean) {
  CParaPaibanArea* pArea = AreaOf(this);
  visiting.Add(this);
  const WORD nRow = (WORD)GetRowNumber();
  const WORD nColumn = (WORD)GetColumnIndex();
  std::vector<CTablePaibanArea*> named;
  int nAnswer = 0;
  auto take = [&](CTablePaibanArea* pCell) -> bool {
    if (pCell == nullptr) {
      nAnswer = CELL_RESULT_BAD_REFERENCE;
      return false;
    }
    // A cell without a formula leads nowhere further, so it can't close a circle.
    if (!pCell->HasFormula()) return true;
    if (Contains(visiting, pCell)) {
      nAnswer = CELL_RESULT_CIRCULAR;
      return false;
    }
    if (std::find(named.begin(), named.end(), pCell) == named.end()) named.push_back(pCell);
    return true;
  };
  if (HasFormula() && pArea != nullptr) {
    ForEachReference(m_pCode, m_nCodeLength, [&](BYTE nOp, const BYTE* pItems) {
      if (nOp == EXPR_OP_CELL) {
        int r = 0, c = 0;
        DecodeCellItem(pItems, nRow, nColumn, &r, &c);
        return take(CellAt(pArea, r, c));
      }
      int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
      DecodeCellRange(pItems, nRow, nColumn, &r1, &c1, &r2, &c2);
      int nNumber = 0;
      for (int l = 0; l < pArea->GetLineCount(); ++l) {
        CTable* pRow = AsTable(pArea->GetTableAtLine(l));
        if (pRow == nullptr) continue;
        const int nThis = nNumber++;
        if (nThis < r1 || nThis > r2) continue;
        for (int c = c1; c <= c2; ++c) {
          // A range must fit every row it crosses: columns 1 to 3 over a row of three cells (0 to
          // 2) give null at column 3, a bad reference.
          if (!take(c < pRow->GetCellCount() ? pRow->GetCell(c) : nullptr)) return false;
        }
      }
      // nNumber is now the area's count of table rows, because the loop runs on past r2. With 3
      // rows, a range ending at row 3 fails here (3 >= 3).
      if (r2 >= nNumber) {
        nAnswer = CELL_RESULT_BAD_REFERENCE;
        return false;
      }
      return true;
    });
  }
  // Descends only after the cell's own references have all passed, and stops at the first nonzero
  // answer.
  for (size_t i = 0; nAnswer == 0 && i < named.size(); ++i) {
    // A cell found free of circles in this check is free of them on every path.
    if (pClean != nullptr && Contains(*pClean, named[i])) continue;
    nAnswer = named[i]->DetectFormulaCycle(visiting, pClean);
  }
  // Leaves the path again, whatever the answer. Otherwise two formulas that both name a third cell
  // would make it look circular on the second visit.
  visiting.SetSize(visiting.GetSize() - 1);
  if (nAnswer == 0 && pClean != nullptr) pClean->Add(this);
  return nAnswer;
}

// Looks at direct references only; callers that need the indirect ones repeat the question for
// each cell found.
BOOL CTablePaibanArea::RefersToCell(int nRow, int nColumn) const {
  if (!HasFormula()) return FALSE;
  const WORD nOwnRow = (WORD)GetRowNumber();
  const WORD nOwnColumn = (WORD)GetColumnIndex();
  BOOL bFound = FALSE;
  ForEachReference(m_pCode, m_nCodeLength, [&](BYTE nOp, const BYTE* pItems) {
    if (nOp == EXPR_OP_CELL) {
      int r = 0, c = 0;
      DecodeCellItem(pItems, nOwnRow, nOwnColumn, &r, &c);
      bFound = r == nRow && c == nColumn;
    } else {
      int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
      DecodeCellRange(pItems, nOwnRow, nOwnColumn, &r1, &c1, &r2, &c2);
      bFound = nRow >= r1 && nRow <= r2 && nColumn >= c1 && nColumn <= c2;
    }
    // Returning false ends the walk at the first match, so a later reference can't overwrite
    // bFound.
    return !bFound;
  });
  return bFound;
}

BOOL CTablePaibanArea::IsReferencedByFormula() const {
  const CParaPaibanArea* pArea = AreaOf(this);
  if (pArea == nullptr) return FALSE;
  const int nRow = GetRowNumber();
  const int nColumn = GetColumnIndex();
  for (int l = 0; l < pArea->GetLineCount(); ++l) {
    const CTable* pRow = AsTable(pArea->GetTableAtLine(l));
    if (pRow == nullptr) continue;
    for (int c = 0; c < pRow->GetCellCount(); ++c) {
      const CTablePaibanArea* pCell = pRow->GetCell(c);
      if (pCell != nullptr && pCell->RefersToCell(nRow, nColumn)) return TRUE;
    }
  }
  return FALSE;
}

// Answers 1 when the cell's state or value changed and its text was written anew, 0 when there was
// nothing to do. Callers lay out the cell and carry on to its dependents only on 1.
int EvaluateCellFormula(CTablePaibanArea* pCell) {
  if (pCell == nullptr || !pCell->HasFormula()) return 0;
  CPtrArray visiting;
  CPtrArray clean;
  const int nCheck = pCell->DetectFormulaCycle(visiting, &clean);
  if (nCheck == CELL_RESULT_CIRCULAR || nCheck == CELL_RESULT_BAD_REFERENCE) {
    // The mark is already in the cell. Answering 0 here also lets the waves of
    // RecalcDependentFormulas come to rest on a circle.
    if (pCell->m_nResultState == nCheck) return 0;
    pCell->m_nResultState = (BYTE)nCheck;
    pCell->SetCellText(nCheck == CELL_RESULT_CIRCULAR ? "#Cyc!" : "#Ref!");
    return 1;
  }
  CParaPaibanArea* pArea = AreaOf(pCell);
  CAreaCellHost host(pArea);
  tagExprEnv env;
  env.Clear();
  env.nRow = (WORD)pCell->GetRowNumber();
  env.nColumn = (WORD)pCell->GetColumnIndex();
  env.pCell = pArea != nullptr ? &host : nullptr;
  tagVariableValue result = {};
  const WORD nResult = RunExpressionCode(&env, pCell->m_pCode, &result);
  if (nResult == EXPR_RESULT_NUMBER || nResult == EXPR_RESULT_LOGICAL) {
    const BYTE nState = nResult == EXPR_RESULT_NUMBER ? CELL_RESULT_NUMBER : CELL_RESULT_LOGICAL;
    // Compares the full value, not the text: %g keeps six significant digits, so 1234567 and
    // 1234568 both read 1.23457e+06 yet count as a change.
    if (pCell->m_nResultState == nState && pCell->m_dValue == result.dNumber) return 0;
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%g", result.dNumber);
    pCell->m_dValue = result.dNumber;
    pCell->m_nResultState = nState;
    pCell->SetCellText(szText);
    return 1;
  }
  if (nResult == EXPR_RESULT_TEXT) {
    // Copied first, since the result's text is released on the next line.
    CString strText(result.pszText != nullptr ? result.pszText : "");
    ExprFreeText(result.pszText);
    // The cell's stored text ends in a carriage return that the result lacks, so it is added for
    // the comparison.
    if (pCell->m_nResultState == CELL_RESULT_TEXT && pCell->m_strText == strText + "\r") return 0;
    pCell->m_dValue = 0.0;
    pCell->m_nResultState = CELL_RESULT_TEXT;
    pCell->SetCellText(strText);
    return 1;
  }
  ExprFreeText(result.pszText);
  if (pCell->m_nResultState == CELL_RESULT_FAILED) return 0;
  pCell->m_dValue = 0.0;
  pCell->m_nResultState = CELL_RESULT_FAILED;
  pCell->SetCellText("#err");
  return 1;
}

// Spreads a change outward in waves. If B1 names A1 and C1 names both, a change of A1 evaluates B1
// and C1; a changed B1 then brings C1 up once more, and the work ends when a wave changes nothing.
// pChanged itself is not evaluated.
BOOL RecalcDependentFormulas(CTablePaibanArea* pChanged) {
  if (pChanged == nullptr) return FALSE;
  BOOL bChanged = FALSE;
  std::vector<CTablePaibanArea*> wave = {pChanged};
  while (!wave.empty()) {
    // The formulas that name a cell of the wave, in the order they are first met; each is
    // evaluated once a wave however many of the wave's cells it names (evaluating it again
    // for a further cell would give the same result: those cells changed before the wave).
    std::vector<CTablePaibanArea*> named;
    for (CTablePaibanArea* pSource : wave) {
      const CParaPaibanArea* pArea = AreaOf(pSource);
      if (pArea == nullptr) continue;
      const int nRow = pSource->GetRowNumber();
      const int nColumn = pSource->GetColumnIndex();
      for (int l = 0; l < pArea->GetLineCount(); ++l) {
        CTable* pRow = AsTable(pArea->GetTableAtLine(l));
        if (pRow == nullptr) continue;
        for (int c = 0; c < pRow->GetCellCount(); ++c) {
          CTablePaibanArea* p = pRow->GetCell(c);
          if (p == nullptr || !p->RefersToCell(nRow, nColumn)) continue;
          if (std::find(named.begin(), named.end(), p) == named.end()) named.push_back(p);
        }
      }
    }
    std::vector<CTablePaibanArea*> next;
    for (CTablePaibanArea* p : named) {
      // An unchanged result stops the spread here: its dependents have nothing new to read.
      if (EvaluateCellFormula(p) != 1) continue;
      if (CTable* pOwner = p->GetTable()) pOwner->RelayoutCell(pOwner->IndexOfCell(p));
      next.push_back(p);
      bChanged = TRUE;
    }
    wave.swap(next);
  }
  return bChanged;
}

// One pass in line order, left to right. Null cells and cells without a formula need no test, as
// EvaluateCellFormula answers 0 for them.
BOOL RecalcAllFormulas(CParaPaibanArea* pArea) {
  if (pArea == nullptr) return FALSE;
  BOOL bChanged = FALSE;
  for (int l = 0; l < pArea->GetLineCount(); ++l) {
    CTable* pRow = AsTable(pArea->GetTableAtLine(l));
    if (pRow == nullptr) continue;
    for (int c = 0; c < pRow->GetCellCount(); ++c) {
      if (EvaluateCellFormula(pRow->GetCell(c)) == 1) {
        pRow->RelayoutCell(c);
        bChanged = TRUE;
      }
    }
  }
  return bChanged;
}
