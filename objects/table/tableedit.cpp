// Row-level editing the table commands share: a new row shaped like an existing one, and one
// column of a row split into several.
#include <algorithm>
#include <cstring>

#include "objects/table/table.h"
#include "objects/table/tablecell.h"

// Builds and reshapes rows by rearranging column boundaries and cells. CopyLayoutFrom gives a row
// the source's columns, margin and selection, with new cells that take over attributes and the end
// font size; a parent the row already has is kept. SplitColumn replaces one row's arrays with
// longer ones and leaves the parts selected. Both keep one boundary more than there are cells, and
// both use CopyCellAttributes for new cells, so bias heads do not carry over.
void CTable::CopyLayoutFrom(const CTable* pSource) {
  if (pSource == nullptr || pSource == this || pSource->m_ppCells == nullptr) return;
  CDrawObject* pParent = m_pParent;
  CDrawObject::CopyFrom(pSource);
  m_pParent = pParent != nullptr ? pParent : m_pParent;
  DeleteCells();
  m_nCellCount = pSource->m_nCellCount;
  m_nReserved = pSource->m_nReserved;
  m_nMargin = pSource->m_nMargin;
  m_nMinHeight = pSource->m_nMinHeight;
  m_pBoundaries = new LONG[(size_t)m_nCellCount + 1];
  std::memcpy(m_pBoundaries, pSource->m_pBoundaries, sizeof(LONG) * ((size_t)m_nCellCount + 1));
  m_ppCells = new CTablePaibanArea*[(size_t)m_nCellCount]();
  for (int i = 0; i < m_nCellCount; ++i) {
    const int nSize = CellEndFontSize(pSource->m_ppCells[i]);
    m_ppCells[i] = CreateCell(i, nSize > 0 ? &nSize : nullptr);
    m_ppCells[i]->CopyCellAttributes(pSource->m_ppCells[i]);
  }
  m_nHeight = m_ppCells[0]->m_nHeight + 2 * m_nMargin;
  m_nSelFirst = pSource->m_nSelFirst;
  m_nSelCount = pSource->m_nSelCount;
}

int CTable::SplitColumn(int k, int n) {
  if (m_ppCells == nullptr || k < 0 || k >= m_nCellCount || n < 2) return m_nHeight;
  const LONG w = m_pBoundaries[k + 1] - m_pBoundaries[k];
  LONG d = w / n;
  LONG e = 0;
  // A width of 10000 split in 3 gives 3333, and the last part takes the remaining 3334. When the
  // parts would be too narrow, each gets the minimum and e is how much the row must grow to hold
  // them.
  if (d < TABLE_MIN_COLUMN_WIDTH) {
    d = TABLE_MIN_COLUMN_WIDTH;
    e = n * TABLE_MIN_COLUMN_WIDTH - w;
  }
  CTablePaibanArea* pSplit = m_ppCells[k];
  pSplit->m_nWidth = d - 2 * m_nMargin;
  const int nSize = CellEndFontSize(pSplit);

  const int nNewCount = m_nCellCount + n - 1;
  LONG* pBoundaries = new LONG[(size_t)nNewCount + 1];
  CTablePaibanArea** ppCells = new CTablePaibanArea*[(size_t)nNewCount]();
  for (int i = 0; i <= k; ++i) {
    pBoundaries[i] = m_pBoundaries[i];
    ppCells[i] = m_ppCells[i];
  }
  for (int j = 1; j < n; ++j) pBoundaries[k + j] = m_pBoundaries[k] + j * d;
  // The cells after k and their right boundaries move up by n - 1 places and right by e.
  for (int i = k + 1; i <= m_nCellCount; ++i) pBoundaries[i + n - 1] = m_pBoundaries[i] + e;
  for (int i = k + 1; i < m_nCellCount; ++i) {
    ppCells[i + n - 1] = m_ppCells[i];
    ppCells[i + n - 1]->m_x += e;
  }
  // Only the arrays are freed; the cells live on in the new one.
  delete[] m_pBoundaries;
  delete[] m_ppCells;
  m_pBoundaries = pBoundaries;
  m_ppCells = ppCells;
  m_nCellCount = (WORD)nNewCount;
  for (int j = 1; j < n; ++j) {
    CTablePaibanArea* pCell = new CTablePaibanArea(this);
    pCell->CopyCellAttributes(pSplit);
    pCell->m_nAnchorLine = m_nAnchorLine;
    pCell->m_x = m_nMargin + m_pBoundaries[k + j];
    pCell->m_y = m_nMargin;
    pCell->m_nWidth = m_pBoundaries[k + j + 1] - m_pBoundaries[k + j] - 2 * m_nMargin;
    pCell->InitAfterInsert(nSize > 0 ? &nSize : nullptr);
    m_ppCells[k + j] = pCell;
  }
  m_nWidth += e;
  m_nSelFirst = (BYTE)k;
  m_nSelCount = (BYTE)n;
  m_nMinHeight = 0;
  // The parts are laid out only now that boundaries, widths and cell count are final.
  RelayoutCell(k);
  for (int j = 1; j < n; ++j) RelayoutCell(k + j);
  return CalcRowHeight(FALSE);
}
