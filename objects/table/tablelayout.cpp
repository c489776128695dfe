// Table layout: row heights from the cells' text heights, the margin, the minimum height and
// vertical merges; column boundary moves; and a cell laid out again.
#include "objects/table/tablelayout.h"

#include <algorithm>

#include "objects/table/table.h"
#include "objects/table/tablecell.h"

int CTableLayout::CalcRowHeight(const CTable& row, BOOL bWithMinimum) {
  int nMax = 0;
  for (int i = 0; i < row.m_nCellCount; ++i) {
    const CTablePaibanArea* pCell = row.GetCell(i);
    if (pCell == nullptr) continue;
    int nContribution = 0;
    if (pCell->m_nRowSpan == CELL_SPAN_NONE) {
      nContribution = pCell->m_nHeight;
    } else if (pCell->m_nRowSpan == CELL_SPAN_COVERED_LAST) {
      // The last row of a merge takes what the spanning cell needs beyond the rows above it.
      int nAbove = 0;
      const CTablePaibanArea* pSpanning = row.FindSpanningCell(i, &nAbove, nullptr);
      if (pSpanning != nullptr) nContribution = pSpanning->m_nHeight - nAbove;
    }
    nMax = std::max(nMax, nContribution);
  }
  int nHeight = nMax + 2 * row.m_nMargin;
  if (bWithMinimum && nHeight < row.m_nMinHeight) nHeight = row.m_nMinHeight;
  return nHeight;
}

void CTableLayout::UpdateLineHeight(CTable& row) {
  CParaPaibanArea* pArea = row.GetArea();
  if (pArea == nullptr || row.m_nAnchorLine < 0 || row.m_nAnchorLine >= pArea->GetLineCount()) return;
  pArea->SetLineHeight(row.m_nAnchorLine, row.m_nHeight);
  pArea->SetLineAscent(row.m_nAnchorLine, row.m_nHeight);
}

void CTableLayout::RelayoutCell(CTable& row, int nIndex) {
  CTablePaibanArea* pCell = row.GetCell(nIndex);
  if (pCell == nullptr) return;
  // The cell's lines are made again from its text: one line holding everything, then the
  // layout from line 0 without laying out the row's area (the caller updates the row).
  const int nLines = pCell->GetLineCount();
  if (nLines > 1) pCell->RemoveLines(1, nLines - 1);
  if (pCell->GetLineCount() > 0) pCell->SetLineEnd(0, pCell->GetTextLength());
  pCell->LayoutLines(-1000001, -1);
  pCell->Remeasure();
}

void CTableLayout::MoveColumnBoundary(CTable& row, int nOldPosition, int nNewX) {
  int i = -1;
  for (int k = 0; k <= row.m_nCellCount && i < 0; ++k)
    if (row.GetColumnX(k) == nOldPosition) i = k;
  if (i < 0) return;
  CRect rcRow;
  row.GetRect(rcRow);
  int v = nNewX - rcRow.left;
  if (i == 0) {
    v = std::max(v, 0);
  } else if (i == row.m_nCellCount) {
    // At most the width of the area right of the row's left edge.
    CRect rcArea;
    if (row.m_pParent != nullptr) row.m_pParent->GetRect(rcArea);
    const int nRoom = row.m_pParent != nullptr ? (int)(rcArea.right - rcRow.left) : v;
    v = std::min(v, nRoom);
    if (v < row.m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH) v = row.m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH;
  }
  if (i > 0 && i < row.m_nCellCount) {
    if (v < row.m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH)
      v = row.m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH;
    else if (v > row.m_pBoundaries[i + 1] - TABLE_MIN_COLUMN_WIDTH)
      v = row.m_pBoundaries[i + 1] - TABLE_MIN_COLUMN_WIDTH;
  }
  if (i == 0 && v > row.m_pBoundaries[1] - TABLE_MIN_COLUMN_WIDTH) v = row.m_pBoundaries[1] - TABLE_MIN_COLUMN_WIDTH;
  if (v == row.m_pBoundaries[i]) return;
  row.m_pBoundaries[i] = v;
  if (i > 0) {
    row.m_ppCells[i - 1]->m_nWidth = row.m_pBoundaries[i] - row.m_pBoundaries[i - 1] - 2 * row.m_nMargin;
    row.RelayoutCell(i - 1);
  }
  if (i < row.m_nCellCount) {
    row.m_ppCells[i]->m_x = row.m_nMargin + row.m_pBoundaries[i];
    row.m_ppCells[i]->m_nWidth = row.m_pBoundaries[i + 1] - row.m_pBoundaries[i] - 2 * row.m_nMargin;
    row.RelayoutCell(i);
  } else {
    row.m_nWidth = row.m_pBoundaries[row.m_nCellCount];
  }
  row.m_nHeight = row.CalcRowHeight(TRUE);
  row.UpdateLineHeight();
}
