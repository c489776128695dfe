// The table row's property pages: borders over a block of cells or one cell with the shared
// edges of neighbouring cells and rows kept consistent, the shading, and the cell alignment.
#include "objects/table/tableproperties.h"

#include <algorithm>

#include "model/pagearea.h"
#include "model/propertypagerecords.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/tablehost.h"
#include "objects/table/tablepagerecords.h"

namespace {

using Page = CTableFramePageRecord;

// The block of the table cell selection: its first row and last line; FALSE without one or
// when the selection is in another table.
BOOL GetBlock(const CTable* pRow, CTable** ppFirst, int* pLastLine) {
  CTableFormulaHost* pHost = GetTableHost(pRow);
  if (pHost == nullptr) return FALSE;
  int nLast = -1;
  CTable* pFirst = pHost->GetSelectedRows(&nLast);
  // Two rows belong to the same table when they share the first row. On this return the caller's
  // output variables stay untouched, so they are only meaningful after TRUE.
  if (pFirst == nullptr || pFirst->GetFirstTableRow() != pRow->GetFirstTableRow()) return FALSE;
  *ppFirst = pFirst;
  *pLastLine = nLast;
  return TRUE;
}

// The cell the pages act on without a block: the caret's cell of the row, else its first.
CTablePaibanArea* CurrentCell(const CTable* pRow) {
  CDrawObject* pEngine = pRow->FindHostEngine();
  // The cast gives null when the caret stands in an area that is not a table cell. That case, like
  // a caret in another row, falls back to the first cell.
  auto* pCell = pEngine != nullptr ? dynamic_cast<CTablePaibanArea*>(pEngine->GetCurrentArea()) : nullptr;
  if (pCell != nullptr && pCell->GetTable() == pRow) return pCell;
  return pRow->GetCell(0);
}

// The block's first row's first selected cell, or the current cell.
CTablePaibanArea* ReferenceCell(const CTable* pRow) {
  CTable* pFirst = nullptr;
  int nLast = -1;
  // The pages can show only one value, so a block is represented by this one cell even when its
  // other cells differ.
  if (GetBlock(pRow, &pFirst, &nLast)) return pFirst->GetCell(pFirst->m_nSelFirst);
  return CurrentCell(pRow);
}

// Every selected cell of the block.
template <class F>
void ForEachSelectedCell(const CTable* pFirst, int nLastLine, F f) {
  for (int l = pFirst->m_nAnchorLine; l <= nLastLine; ++l) {
    CTable* p = pFirst->GetRowAtLine(l);
    if (p == nullptr) break;
    // A row of the block without selected columns is passed over and the walk goes on. Only a line
    // without a row ends it.
    for (int k = p->m_nSelFirst; p->m_nSelCount > 0 && k < p->m_nSelFirst + p->m_nSelCount; ++k)
      if (CTablePaibanArea* pCell = p->GetCell(k)) f(pCell);
  }
}

// The row nLine gets border for its cells from the column at document x1 to the one before
// the column at x2; with bExact only when it has boundaries exactly at x1 and x2.
void SetEdgeOfRow(CTable* pRow, LONG x1, LONG x2, const tagCellBorder& border, BOOL bTop, BOOL bExact) {
  // Callers pass the result of a line lookup directly, so a missing neighbour above or below the
  // table ends here without effect.
  if (pRow == nullptr || pRow->m_nCellCount == 0) return;
  CRect rc;
  pRow->GetRect(rc);
  const int nFirst = pRow->ColumnAtOffset(x1 - rc.left, FALSE);
  // One unit is taken off so that the lookup lands in the cell that ends at x2, not in the one
  // that starts there. With rc.left 50, boundaries 0, 100, 200, x1 = 50 and x2 = 150, the offsets
  // 0 and 99 both fall in column 0.
  const int nLast = pRow->ColumnAtOffset(x2 - 1 - rc.left, FALSE);
  // Boundaries are relative to the row's left edge, so the edge is added before comparing. In the
  // example above 50 + 0 and 50 + 100 match and the border is set; with a boundary at 120 instead
  // of 100 the right side would be 170 and the row would be left alone.
  if (bExact && (rc.left + pRow->m_pBoundaries[nFirst] != x1 || rc.left + pRow->m_pBoundaries[nLast + 1] != x2)) return;
  if (bTop)
    pRow->SetTopBorders(nFirst, nLast, border);
  else
    pRow->SetBottomBorders(nFirst, nLast, border);
}

// The document x of boundary k. There is one more boundary than cells, so k may equal the cell
// count and then gives the right edge of the last cell; callers use k + 1 this way.
LONG CellLeft(const CTable* pRow, int k) {
  CRect rc;
  pRow->GetRect(rc);
  return rc.left + pRow->m_pBoundaries[k];
}

}  // namespace

// ---- Borders ----

void CTableProperties::SetTopBorders(CTable& row, int nFirst, int nLast, const tagCellBorder& border) {
  // The range is clipped to the row's cells, and an nLast below nFirst writes nothing.
  for (int k = std::max(0, nFirst); k <= nLast && k < row.m_nCellCount; ++k)
    row.m_ppCells[k]->m_border[CTablePaibanArea::BORDER_TOP] = border;
}

void CTableProperties::SetBottomBorders(CTable& row, int nFirst, int nLast, const tagCellBorder& border) {
  for (int k = std::max(0, nFirst); k <= nLast && k < row.m_nCellCount; ++k)
    row.m_ppCells[k]->m_border[CTablePaibanArea::BORDER_BOTTOM] = border;
}

// A vertical line between two cells is stored twice, as the right border of one and the left
// border of the next, so both copies are written together. For cells 1 to 3, the inner line goes
// to the pairs 1|2 and 2|3, the page's left line also to the right of cell 0, and its right line
// also to the left of cell 4.
void CTableProperties::SetSideBorders(CTable& row, int nFirst, int nLast, const CTableFramePageRecord& page) {
  // Unlike the top and bottom setters this one does not clip: a range that is empty or leaves the
  // row is refused whole.
  if (nLast < nFirst || nFirst < 0 || nLast >= row.m_nCellCount) return;
  row.m_ppCells[nFirst]->m_border[CTablePaibanArea::BORDER_LEFT] = page.m_border[Page::LEFT];
  row.m_ppCells[nLast]->m_border[CTablePaibanArea::BORDER_RIGHT] = page.m_border[Page::RIGHT];
  for (int k = nFirst; k < nLast; ++k) {
    row.m_ppCells[k]->m_border[CTablePaibanArea::BORDER_RIGHT] = page.m_border[Page::INNER_VERT];
    row.m_ppCells[k + 1]->m_border[CTablePaibanArea::BORDER_LEFT] = page.m_border[Page::INNER_VERT];
  }
  if (nFirst > 0) row.m_ppCells[nFirst - 1]->m_border[CTablePaibanArea::BORDER_RIGHT] = page.m_border[Page::LEFT];
  if (nLast + 1 < row.m_nCellCount)
    row.m_ppCells[nLast + 1]->m_border[CTablePaibanArea::BORDER_LEFT] = page.m_border[Page::RIGHT];
  // The cells a merged cell covers below carry its sides too.
  for (int k = nFirst; k <= nLast; ++k) {
    // The span counts the lines below the cell's own, so 0 means not merged and a span of 2
    // reaches two rows further down.
    const int nSpan = row.m_ppCells[k]->m_nRowSpan;
    for (int n = 1; n <= nSpan; ++n) {
      CTable* pBelow = row.GetRowAtLine(row.m_nAnchorLine + n);
      if (pBelow == nullptr) break;
      CRect rc;
      pBelow->GetRect(rc);
      const int c = pBelow->ColumnAtOffset(CellLeft(&row, k) - rc.left, FALSE);
      // The column found by offset counts as covered only if its left edge coincides with the
      // merged cell's. The call for that single cell also updates the facing borders of its
      // neighbours in that row.
      if (CellLeft(pBelow, c) == CellLeft(&row, k)) pBelow->SetSideBorders(c, c, page);
    }
  }
}

// ---- The pages ----

void CTableProperties::GetPropertyData(CTable& row, int nPage, void* pPage) {
  // A row without cells leaves the record as it came; past this point the fallback to cell 0 has a
  // cell to find.
  if (row.m_ppCells == nullptr || row.m_nCellCount == 0) return;
  if (nPage == 0) {
    Page* pFrame = PropertyPageRecord<Page>(pPage);
    if (pFrame == nullptr) return;
    CTable* pFirst = nullptr;
    int nLastLine = -1;
    if (GetBlock(&row, &pFirst, &nLastLine)) {
      CTable* pLast = row.GetRowAtLine(nLastLine);
      if (pLast == nullptr) pLast = pFirst;
      pFrame->m_bInnerHorz = pFirst->m_nAnchorLine != nLastLine;
      pFrame->m_bInnerVert = FALSE;
      for (int l = pFirst->m_nAnchorLine; l <= nLastLine; ++l) {
        CTable* p = row.GetRowAtLine(l);
        if (p != nullptr && p->m_nSelCount > 1) {
          pFrame->m_bInnerVert = TRUE;
          pFrame->m_border[Page::INNER_VERT] = p->GetCell(p->m_nSelFirst)->m_border[CTablePaibanArea::BORDER_RIGHT];
          break;
        }
      }
      const CTablePaibanArea* pTopLeft = pFirst->GetCell(pFirst->m_nSelFirst);
      // The last selected cell of the first row: first 2 and count 3 give cell 4. A count of 0 is
      // treated as 1, so the index does not fall before the first selected cell.
      const CTablePaibanArea* pTopRight = pFirst->GetCell(pFirst->m_nSelFirst + std::max(1, (int)pFirst->m_nSelCount) - 1);
      pFrame->m_border[Page::TOP] = pTopLeft->m_border[CTablePaibanArea::BORDER_TOP];
      pFrame->m_border[Page::LEFT] = pTopLeft->m_border[CTablePaibanArea::BORDER_LEFT];
      pFrame->m_border[Page::RIGHT] = pTopRight->m_border[CTablePaibanArea::BORDER_RIGHT];
      if (pFrame->m_bInnerHorz) pFrame->m_border[Page::INNER_HORZ] = pTopLeft->m_border[CTablePaibanArea::BORDER_BOTTOM];
      const CTablePaibanArea* pBottom = pLast->GetCell(pLast->m_nSelCount > 0 ? pLast->m_nSelFirst : 0);
      pFrame->m_border[Page::BOTTOM] = pBottom->m_border[CTablePaibanArea::BORDER_BOTTOM];
    } else {
      const CTablePaibanArea* pCell = CurrentCell(&row);
      pFrame->m_bInnerHorz = FALSE;
      pFrame->m_bInnerVert = FALSE;
      pFrame->m_border[Page::LEFT] = pCell->m_border[CTablePaibanArea::BORDER_LEFT];
      pFrame->m_border[Page::RIGHT] = pCell->m_border[CTablePaibanArea::BORDER_RIGHT];
      pFrame->m_border[Page::TOP] = pCell->m_border[CTablePaibanArea::BORDER_TOP];
      pFrame->m_border[Page::BOTTOM] = pCell->m_border[CTablePaibanArea::BORDER_BOTTOM];
    }
  } else if (nPage == 1) {
    if (CFillPageRecord* pFill = PropertyPageRecord<CFillPageRecord>(pPage))
      pFill->m_FillStyle = ReferenceCell(&row)->m_fill;
  } else if (nPage == 2) {
    if (CTableAlignPageRecord* pAlign = PropertyPageRecord<CTableAlignPageRecord>(pPage)) {
      const CTablePaibanArea* pCell = ReferenceCell(&row);
      pAlign->m_nVert = pCell->m_nCellVAlign;
      pAlign->m_nHorz = pCell->GetHorzAlignment();
    }
  }
}

// The result is 1 on every path, including those that change nothing, so it does not tell a caller
// whether the page was applied.
int CTableProperties::SetPropertyData(CTable& row, int nPage, void* pPage) {
  if (row.m_ppCells == nullptr || row.m_nCellCount == 0) return 1;
  CTable* pFirst = nullptr;
  int nLastLine = -1;
  const BOOL bBlock = GetBlock(&row, &pFirst, &nLastLine);
  if (nPage == 1) {
    CFillPageRecord* pFill = PropertyPageRecord<CFillPageRecord>(pPage);
    if (pFill == nullptr) return 1;
    if (bBlock)
      ForEachSelectedCell(pFirst, nLastLine, [&](CTablePaibanArea* p) { p->m_fill = pFill->m_FillStyle; });
    else
      CurrentCell(&row)->m_fill = pFill->m_FillStyle;
    return 1;
  }
  if (nPage == 2) {
    CTableAlignPageRecord* pAlign = PropertyPageRecord<CTableAlignPageRecord>(pPage);
    if (pAlign == nullptr) return 1;
    if (bBlock)
      ForEachSelectedCell(pFirst, nLastLine, [&](CTablePaibanArea* p) { p->SetAlignment(pAlign->m_nHorz, pAlign->m_nVert); });
    else
      CurrentCell(&row)->SetAlignment(pAlign->m_nHorz, pAlign->m_nVert);
    // After an alignment change the cells of the whole table are laid out again, not just the
    // changed ones. The loop starts at the table's first row and ends at the first line without a
    // row.
    for (int l = row.GetFirstTableRow()->m_nAnchorLine; CTable* p = row.GetRowAtLine(l); ++l)
      for (int k = 0; k < p->m_nCellCount; ++k) p->RelayoutCell(k);
    return 1;
  }
  if (nPage != 0) return 1;
  const Page* pFrame = PropertyPageRecord<Page>(pPage);
  if (pFrame == nullptr) return 1;
  const tagCellBorder& T = pFrame->m_border[Page::TOP];
  const tagCellBorder& B = pFrame->m_border[Page::BOTTOM];
  const tagCellBorder& H = pFrame->m_border[Page::INNER_HORZ];
  if (bBlock) {
    CTable* pLastRow = row.GetRowAtLine(nLastLine);
    if (pLastRow == nullptr) pLastRow = pFirst;
    for (int l = pFirst->m_nAnchorLine; l <= nLastLine; ++l) {
      CTable* p = row.GetRowAtLine(l);
      if (p == nullptr) break;
      const int s = p->m_nSelFirst;
      // The last selected index, inclusive: first 2 and count 3 give 2 to 4. A count of 0 gives e
      // = s - 1, an empty range that the three setters and the loop below ignore.
      const int e = s + p->m_nSelCount - 1;
      p->SetSideBorders(s, e, *pFrame);
      p->SetTopBorders(s, e, l == pFirst->m_nAnchorLine ? T : H);
      p->SetBottomBorders(s, e, l == nLastLine ? B : H);
      // A merged cell that reaches the block's last line: the row after its span begins with
      // the block's bottom line under it.
      for (int j = s; j <= e; ++j) {
        const int nSpan = std::max<int>(0, p->GetCell(j)->m_nRowSpan);
        if (l + nSpan < nLastLine || nSpan == 0) continue;
        CTable* pAfter = row.GetRowAtLine(l + nSpan + 1);
        if (pAfter != nullptr) SetEdgeOfRow(pAfter, CellLeft(p, j), CellLeft(p, j + 1), B, TRUE, FALSE);
      }
    }
    // The rows around the block share its top and bottom edges where their columns line up.
    if (pFirst->m_nSelCount > 0)
      SetEdgeOfRow(row.GetRowAtLine(pFirst->m_nAnchorLine - 1), CellLeft(pFirst, pFirst->m_nSelFirst),
                   CellLeft(pFirst, pFirst->m_nSelFirst + pFirst->m_nSelCount), T, FALSE, TRUE);
    // Without selected cells both x values would be the same and describe no edge, so the row
    // below is left alone.
    if (pLastRow->m_nSelCount > 0)
      SetEdgeOfRow(row.GetRowAtLine(nLastLine + 1), CellLeft(pLastRow, pLastRow->m_nSelFirst),
                   CellLeft(pLastRow, pLastRow->m_nSelFirst + pLastRow->m_nSelCount), B, TRUE, TRUE);
  } else {
    CTablePaibanArea* pCell = CurrentCell(&row);
    const int k = row.IndexOfCell(pCell);
    if (pCell == nullptr || k < 0) return 1;
    // As a range of one cell this writes no inner line, but it still updates the facing borders of
    // the cells to the left and right.
    row.SetSideBorders(k, k, *pFrame);
    pCell->m_border[CTablePaibanArea::BORDER_TOP] = T;
    pCell->m_border[CTablePaibanArea::BORDER_BOTTOM] = B;
    const int nSpan = std::max<int>(0, pCell->m_nRowSpan);
    if (nSpan > 0)
      SetEdgeOfRow(row.GetRowAtLine(row.m_nAnchorLine + nSpan + 1), CellLeft(&row, k), CellLeft(&row, k + 1), B, TRUE,
                   FALSE);
    SetEdgeOfRow(row.GetRowAtLine(row.m_nAnchorLine - 1), CellLeft(&row, k), CellLeft(&row, k + 1), T, FALSE, TRUE);
    // For an unmerged cell the span is 0 and this is the row directly below, which takes the
    // border only if it has boundaries at both of the cell's sides.
    SetEdgeOfRow(row.GetRowAtLine(row.m_nAnchorLine + nSpan + 1), CellLeft(&row, k), CellLeft(&row, k + 1), B, TRUE,
                 TRUE);
  }
  return 1;
}
