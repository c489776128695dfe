// Table layout: row heights from the cells' text heights, the margin, the minimum height and
// vertical merges; heights carried down when a cell's text changes; column boundary moves;
// and a cell laid out again.
#include <algorithm>

#include "objects/table/table.h"
#include "objects/table/tablecell.h"

int CTable::CalcRowHeight(BOOL bWithMinimum) const {
  int nMax = 0;
  for (int i = 0; i < m_nCellCount; ++i) {
    const CTablePaibanArea* pCell = GetCell(i);
    if (pCell == nullptr) continue;
    int nContribution = 0;
    if (pCell->m_nRowSpan == CELL_SPAN_NONE) {
      nContribution = pCell->m_nHeight;
    } else if (pCell->m_nRowSpan == CELL_SPAN_COVERED_LAST) {
      // The last row of a merge takes what the spanning cell needs beyond the rows above it.
      int nAbove = 0;
      const CTablePaibanArea* pSpanning = FindSpanningCell(i, &nAbove, nullptr);
      if (pSpanning != nullptr) nContribution = pSpanning->m_nHeight - nAbove;
    }
    nMax = std::max(nMax, nContribution);
  }
  int nHeight = nMax + 2 * m_nMargin;
  if (bWithMinimum && nHeight < m_nMinHeight) nHeight = m_nMinHeight;
  return nHeight;
}

void CTable::UpdateLineHeight() {
  CParaPaibanArea* pArea = GetArea();
  if (pArea == nullptr || m_nAnchorLine < 0 || m_nAnchorLine >= pArea->GetLineCount()) return;
  pArea->SetLineHeight(m_nAnchorLine, m_nHeight);
  pArea->SetLineAscent(m_nAnchorLine, m_nHeight);
}

void CTable::RelayoutCell(int nIndex) {
  CTablePaibanArea* pCell = GetCell(nIndex);
  if (pCell == nullptr) return;
  // The cell's lines are made again from its text: one line holding everything, then the
  // layout from line 0 without laying out the row's area (the caller updates the row).
  const int nLines = pCell->GetLineCount();
  if (nLines > 1) pCell->RemoveLines(1, nLines - 1);
  if (pCell->GetLineCount() > 0) pCell->SetLineEnd(0, pCell->GetTextLength());
  pCell->LayoutLines(-1000001, -1);
  pCell->Remeasure();
}

void CTable::MoveColumnBoundary(int nOldPosition, int nNewX) {
  int i = -1;
  for (int k = 0; k <= m_nCellCount && i < 0; ++k)
    if (GetColumnX(k) == nOldPosition) i = k;
  if (i < 0) return;
  CRect rcRow;
  GetRect(rcRow);
  int v = nNewX - rcRow.left;
  if (i == 0) {
    v = std::max(v, 0);
  } else if (i == m_nCellCount) {
    // At most the width of the area right of the row's left edge.
    CRect rcArea;
    if (m_pParent != nullptr) m_pParent->GetRect(rcArea);
    const int nRoom = m_pParent != nullptr ? (int)(rcArea.right - rcRow.left) : v;
    v = std::min(v, nRoom);
    if (v < m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH) v = m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH;
  }
  if (i > 0 && i < m_nCellCount) {
    if (v < m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH)
      v = m_pBoundaries[i - 1] + TABLE_MIN_COLUMN_WIDTH;
    else if (v > m_pBoundaries[i + 1] - TABLE_MIN_COLUMN_WIDTH)
      v = m_pBoundaries[i + 1] - TABLE_MIN_COLUMN_WIDTH;
  }
  if (i == 0 && v > m_pBoundaries[1] - TABLE_MIN_COLUMN_WIDTH) v = m_pBoundaries[1] - TABLE_MIN_COLUMN_WIDTH;
  if (v == m_pBoundaries[i]) return;
  m_pBoundaries[i] = v;
  if (i > 0) {
    m_ppCells[i - 1]->m_nWidth = m_pBoundaries[i] - m_pBoundaries[i - 1] - 2 * m_nMargin;
    RelayoutCell(i - 1);
  }
  if (i < m_nCellCount) {
    m_ppCells[i]->m_x = m_nMargin + m_pBoundaries[i];
    m_ppCells[i]->m_nWidth = m_pBoundaries[i + 1] - m_pBoundaries[i] - 2 * m_nMargin;
    RelayoutCell(i);
  } else {
    m_nWidth = m_pBoundaries[m_nCellCount];
  }
  m_nHeight = CalcRowHeight(TRUE);
  UpdateLineHeight();
}
