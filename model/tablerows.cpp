// Table rows in areas: finding rows by line or by number, keeping the vertical merges of a
// table's cells consistent, and reading cell values for table formulas.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/numberliteral.h"
#include "model/objecttypeid.h"
#include "model/paraarea.h"

namespace {

// The cell of a row whose boundaries are exactly those of column nColumn of another row;
// -1 when there is none.
int MatchingCell(const CTableRowAccess* pRow, const CTableRowAccess* pOther, int nColumn) {
  const LONG nLeft = pOther->GetColumnX(nColumn);
  const LONG nRight = pOther->GetColumnX(nColumn + 1);
  for (int nCell = 0; nCell < pRow->GetCellCount(); ++nCell) {
    if (pRow->GetColumnX(nCell) == nLeft) return pRow->GetColumnX(nCell + 1) == nRight ? nCell : -1;
  }
  return -1;
}

}  // namespace

CTableRowAccess* AsTableRow(CDrawObject* pObject) { return dynamic_cast<CTableRowAccess*>(pObject); }

void CParaPaibanArea::UpdateTableMerges(int nLine) {
  const int nLines = GetLineCount();
  // 1. The table: at the line, else the nearest above, else the nearest below.
  int nFound = -1;
  for (int l = std::min(nLine, nLines - 1); l >= 0 && nFound < 0; --l)
    if (GetTableAtLine(l) != nullptr) nFound = l;
  for (int l = std::max(nLine + 1, 0); l < nLines && nFound < 0; ++l)
    if (GetTableAtLine(l) != nullptr) nFound = l;
  if (nFound < 0) return;
  CDrawObject* pFirst = AsTableRow(GetTableAtLine(nFound))->GetFirstRow();
  if (pFirst == nullptr) return;

  // The row of the same table on a line, null when the line holds none.
  auto rowAt = [&](int l) -> CTableRowAccess* {
    CDrawObject* p = GetTableAtLine(l);
    if (p == nullptr) return nullptr;
    CTableRowAccess* pRow = AsTableRow(p);
    return pRow->GetFirstRow() == pFirst ? pRow : nullptr;
  };
  int nFirstLine = -1;
  for (int l = 0; l < nLines; ++l) {
    if (GetTableAtLine(l) == pFirst) {
      nFirstLine = l;
      break;
    }
  }
  if (nFirstLine < 0) return;

  // 2. Every merged cell of every row is checked against the rows around it.
  for (int l = nFirstLine; l < nLines; ++l) {
    CTableRowAccess* pRow = rowAt(l);
    if (pRow == nullptr) break;  // 3. after the table's last row
    CTableRowAccess* pAbove = l > nFirstLine ? rowAt(l - 1) : nullptr;
    CTableRowAccess* pNext = rowAt(l + 1);
    for (int c = 0; c < pRow->GetCellCount(); ++c) {
      const SHORT nSpan = pRow->GetCellRowSpan(c);
      if (nSpan == 0) continue;
      // A covered cell under a cell of the same columns stays covered.
      if (nSpan < 0 && pAbove != nullptr && MatchingCell(pAbove, pRow, c) >= 0) continue;
      if (pNext == nullptr) {
        pRow->SetCellRowSpan(c, 0);
        continue;
      }
      int nCovered = 0;
      CTableRowAccess* pLastRow = nullptr;
      int nLastCell = -1;
      for (int k = l + 1; k < nLines; ++k) {
        CTableRowAccess* pBelow = rowAt(k);
        if (pBelow == nullptr) break;
        const int nCell = MatchingCell(pBelow, pRow, c);
        if (nCell < 0 || pBelow->GetCellRowSpan(nCell) >= 0) break;
        pBelow->SetCellRowSpan(nCell, -1);
        ++nCovered;
        pLastRow = pBelow;
        nLastCell = nCell;
      }
      pRow->SetCellRowSpan(c, (SHORT)nCovered);
      if (pLastRow != nullptr) pLastRow->SetCellRowSpan(nLastCell, -2);
    }
  }
}

int CParaPaibanArea::GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const {
  if (pValue != nullptr) *pValue = 0.0;
  if (ppText != nullptr) *ppText = nullptr;
  CTableRowAccess* pRow = AsTableRow(GetTableRow(nRow));
  if (pRow == nullptr || nColumn < 0 || nColumn >= pRow->GetCellCount()) return 4;
  const CPaibanArea* pCell = pRow->GetCellArea(nColumn);
  if (pCell == nullptr) return 4;

  auto cellText = [&]() {
    const std::string& s = pCell->m_strText.str();
    size_t n = s.find_first_of(std::string("\r\0", 2));
    if (n == std::string::npos) n = s.size();
    return s.substr(0, n);
  };
  if (pRow->CellHasFormula(nColumn)) {
    const int nState = pRow->GetCellResultState(nColumn);
    if (nState == 0 || nState == 2) {
      if (pValue != nullptr) *pValue = pRow->GetCellResultValue(nColumn);
      return nState;
    }
    if (nState == 1) {
      if (ppText != nullptr) *ppText = new CString(cellText());
      return 1;
    }
    return 3;
  }
  const std::string text = cellText();
  if (MatchNumberLiteral(text.c_str()) == (int)text.size()) {
    // A number literal filling the cell (an empty cell reads as 0).
    if (pValue != nullptr) *pValue = text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
    return 0;
  }
  if (ppText != nullptr) *ppText = new CString(text);
  return 1;
}
