// The table menu's commands: the queries the update handlers and the mouse code ask, inserting
// and deleting rows and columns, merging and splitting cells, the diagonal head, the table's
// properties and the cell formula, dropping the cell selection, and the table formulas the
// UI hooks ask about (engine/uihooks.h).
//
// A table is the unbroken run of lines of a paragraph area (the body, a text box or a cell)
// that start with a row's placeholder " \r". Every change of rows or cells is recorded for
// undo over the text of the whole table (CMacroModifyTableSelection) or as the inserted or
// deleted rows (CMacroSelection), and every formula of the area is evaluated again after the
// rows or columns changed, so that no cell keeps a result of the old shape.
#include <algorithm>
#include <vector>

#include "engine/dialoghooks.h"
#include "engine/enginewindowservices.h"
#include "engine/inserttables.h"
#include "engine/macromodifytableselection.h"
#include "engine/macroselection.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/uihooks.h"
#include "engine/undo.h"
#include "model/geometry.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

namespace {

// The absolute x of a row's column boundary.
LONG BoundaryX(const CTable* pRow, int nBoundary) {
  CRect rc;
  pRow->GetRect(rc);
  return rc.left + pRow->GetColumnX(nBoundary);
}

CTablePaibanArea* AsCell(CPaibanArea* pArea) { return dynamic_cast<CTablePaibanArea*>(pArea); }

// The start of the line of the table's first row, and the end of its last row's line (the
// area's final paragraph end stays out of the range).
LONG TableStart(const CTable* pRow) { return pRow->GetArea()->GetLineStart(pRow->GetFirstTableRow()->m_nAnchorLine); }
LONG TableEnd(const CTable* pRow) {
  const CParaPaibanArea* pArea = pRow->GetArea();
  return std::min<LONG>(pArea->GetLineEnd(pRow->GetLastRow()->m_nAnchorLine), pArea->GetTextLength() - 1);
}

// The table cell of an area as (row line, cell index); unset for other areas.
tagMacroCell CellPlace(CPaibanArea* pArea) {
  tagMacroCell place;
  CTablePaibanArea* pCell = AsCell(pArea);
  CTable* pRow = pCell != nullptr ? pCell->GetTable() : nullptr;
  if (pRow == nullptr || pRow->GetArea() == nullptr) return place;
  const int nPos = pRow->GetArea()->FindObjectPosition(pRow);
  if (nPos < 0) return place;
  place.nRowLine = pRow->GetArea()->LineFromPosition(nPos);
  place.nCell = pRow->IndexOfCell(pCell);
  return place;
}

// The size (twips) of the font of the cell's last character, 0 when unknown.
int LastCharFontSize(CTablePaibanArea* pCell) {
  if (pCell == nullptr) return 0;
  CDrawObject* pEngine = pCell->FindHostEngine();
  if (pEngine == nullptr) return 0;
  const CFontDescr* pFont = pEngine->GetFontDescr(pCell->GetFontIndexAt(std::max(0, pCell->GetTextLength() - 1)));
  return pFont != nullptr ? pFont->m_nSize : 0;
}

// The area laid out again from the line down through its end: the rows of a changed table
// take the line heights the layout gives them, however far down they lie.
// The inline objects whose placeholders lie in [nStart, nEnd) move to the end of the area's
// object list in the order of the text, the others keep their order; every placeholder names
// its object's new index. This is the order a table's undo record puts back, so that redoing a
// command gives the very document the command made.
void ListRangeObjectsLast(CParaPaibanArea* pArea, LONG nStart, LONG nEnd) {
  const int nLength = pArea->GetTextLength();
  std::vector<std::pair<int, CDrawObject*>> placeholders;
  for (int p = 0; p < nLength; ++p)
    if (pArea->m_arrAttr[p] >= ATTR_OBJECT)
      if (CDrawObject* pObject = pArea->GetObjectAt(p)) placeholders.emplace_back(p, pObject);
  std::vector<CObject*> order;
  std::vector<CObject*> last;
  for (const auto& [p, pObject] : placeholders)
    if (p >= nStart && p < nEnd) last.push_back(pObject);
  for (int i = 0; i < pArea->m_arrObjects.GetSize(); ++i) {
    CObject* pObject = pArea->m_arrObjects[i];
    if (std::find(last.begin(), last.end(), pObject) == last.end()) order.push_back(pObject);
  }
  order.insert(order.end(), last.begin(), last.end());
  for (size_t i = 0; i < order.size(); ++i) pArea->m_arrObjects[(int)i] = order[i];
  for (const auto& [p, pObject] : placeholders) {
    const auto it = std::find(order.begin(), order.end(), static_cast<CObject*>(pObject));
    pArea->m_arrAttr[p] = (WORD)(ATTR_OBJECT + (it - order.begin()));
  }
}

// The cells stand on their row's line.
void LayOutFrom(CParaPaibanArea* pArea, int nLine) {
  pArea->LayoutLines(std::max(0, nLine), 0x3FFFFFFF);
  for (int l = std::max(0, nLine); l < pArea->GetLineCount(); ++l)
    if (CTable* pRow = AsTable(pArea->GetTableAtLine(l))) pRow->LayoutChildren();
}

// Edits the table's own record covers: while it lives, the area edits made on the way (the
// text of collapsed rows removed) record nothing of their own, which would replay against
// the restored table.
class CRecordingPaused {
 public:
  explicit CRecordingPaused(CPelmoraUndo& undo) : m_undo(undo), m_bOld(undo.IsReplaying()) {
    m_undo.SetReplaying(TRUE);
  }
  ~CRecordingPaused() { m_undo.SetReplaying(m_bOld); }
  CRecordingPaused(const CRecordingPaused&) = delete;
  CRecordingPaused& operator=(const CRecordingPaused&) = delete;

 private:
  CPelmoraUndo& m_undo;
  BYTE m_bOld;
};

// Cells the engine remembers must not outlive their rows: before a command deletes or
// rebuilds cells the caret goes to the table's own area.
void LeaveCells(CPelmoraCaret& caret, CPelmoraTyping& typing, CParaPaibanArea* pArea) {
  caret.ForgetAreas();
  typing.SetEditAnchor(-1);
  caret.SetCurrentArea(pArea);
}

// Every column and the cells of a row rebuilt from new column widths; the cells keep their
// place in the order (null entries are new cells made in the font size given).
void RebuildRow(CTable* pRow, const std::vector<LONG>& widths, std::vector<CTablePaibanArea*>& cells,
                const std::vector<const CTablePaibanArea*>& models) {
  const int n = (int)widths.size();
  LONG* pBoundaries = new LONG[(size_t)n + 1];
  pBoundaries[0] = pRow->m_pBoundaries[0];
  for (int i = 0; i < n; ++i) pBoundaries[i + 1] = pBoundaries[i] + widths[(size_t)i];
  delete[] pRow->m_pBoundaries;
  pRow->m_pBoundaries = pBoundaries;
  delete[] pRow->m_ppCells;
  pRow->m_ppCells = new CTablePaibanArea*[(size_t)n]();
  pRow->m_nCellCount = (WORD)n;
  for (int i = 0; i < n; ++i) {
    CTablePaibanArea* pCell = cells[(size_t)i];
    if (pCell == nullptr) {
      CTablePaibanArea* pModel = const_cast<CTablePaibanArea*>(models[(size_t)i]);
      const int nSize = LastCharFontSize(pModel);
      pCell = pRow->CreateCell(i, nSize > 0 ? &nSize : nullptr);
      if (pModel != nullptr) pCell->CopyCellAttributes(pModel);
    }
    pRow->m_ppCells[i] = pCell;
  }
  for (int i = 0; i < n; ++i) {
    CTablePaibanArea* pCell = pRow->m_ppCells[i];
    pCell->m_x = pRow->m_nMargin + pBoundaries[i];
    pCell->m_nWidth = pBoundaries[i + 1] - pBoundaries[i] - 2 * pRow->m_nMargin;
    pRow->RelayoutCell(i);
  }
  pRow->m_nWidth = pBoundaries[n];
  pRow->m_nHeight = pRow->CalcRowHeight(TRUE);
  pRow->UpdateLineHeight();
}

// Removes the cells nFirst .. nFirst + nCount - 1 of a row. bShift: the later cells and
// boundaries move left by the removed width (the row narrows). Otherwise the boundaries keep
// their places and cell nFirst - 1 takes the removed cells' room (a merge).
void RemoveCells(CTable* pRow, int nFirst, int nCount, BOOL bShift) {
  if (nCount <= 0) return;
  const LONG d = pRow->m_pBoundaries[nFirst + nCount] - pRow->m_pBoundaries[nFirst];
  for (int i = nFirst; i < nFirst + nCount; ++i) delete pRow->m_ppCells[i];
  const int n = pRow->m_nCellCount;
  for (int i = nFirst; i + nCount < n; ++i) pRow->m_ppCells[i] = pRow->m_ppCells[i + nCount];
  if (bShift) {
    for (int i = nFirst; i + nCount <= n; ++i) pRow->m_pBoundaries[i] = pRow->m_pBoundaries[i + nCount] - d;
    for (int i = nFirst; i + nCount < n; ++i) pRow->m_ppCells[i]->m_x -= d;
    pRow->m_nWidth -= d;
  } else {
    for (int i = nFirst; i + nCount <= n; ++i) pRow->m_pBoundaries[i] = pRow->m_pBoundaries[i + nCount];
  }
  pRow->m_nCellCount = (WORD)(n - nCount);
}

// Takes the columns between the absolute x positions xs and xe out of a row whose cells
// nFirst .. nFirst + nCount - 1 lie over them: a cell within the range goes, a cell reaching
// beyond it (a cell merged over several columns) only loses the width it has in the range and
// keeps its text. The later cells move left by the width taken. A row whose every cell lies in
// the range keeps its last one.
void RemoveColumnRange(CTable* pRow, int nFirst, int nCount, LONG xs, LONG xe) {
  if (nCount <= 0) return;
  std::vector<LONG> widths;
  std::vector<CTablePaibanArea*> cells;
  std::vector<CTablePaibanArea*> removed;
  BOOL bNarrowed = FALSE;
  for (int i = 0; i < pRow->m_nCellCount; ++i) {
    const LONG a = BoundaryX(pRow, i);
    const LONG b = BoundaryX(pRow, i + 1);
    LONG nWidth = b - a;
    if (i >= nFirst && i < nFirst + nCount) {
      if (a >= xs && b <= xe) {
        removed.push_back(pRow->m_ppCells[i]);
        continue;
      }
      const LONG nInRange = std::min(b, xe) - std::max(a, xs);
      if (nInRange > 0) {
        nWidth -= nInRange;
        bNarrowed = TRUE;
      }
    }
    widths.push_back(nWidth);
    cells.push_back(pRow->m_ppCells[i]);
  }
  if (!bNarrowed) {
    // A row keeps its last column.
    RemoveCells(pRow, nFirst, std::min(nCount, pRow->m_nCellCount - 1), TRUE);
    return;
  }
  for (CTablePaibanArea* pCell : removed) delete pCell;
  const std::vector<const CTablePaibanArea*> models(cells.size(), nullptr);
  RebuildRow(pRow, widths, cells, models);
}

}  // namespace

// ---- Queries ----

CTable* CPelmoraTables::GetCurrentTable() const {
  if (CTable* pSel = GetSelectedTableRow()) return pSel->GetFirstTableRow();
  CPaibanArea* pCurrent = m_caret.GetCaretArea();
  if (CTablePaibanArea* pCell = AsCell(pCurrent)) return pCell->GetTable();
  CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(pCurrent);
  if (pArea == nullptr) return nullptr;
  return AsTable(pArea->GetTableAtLine(pArea->LineFromPosition(std::max<int>(0, pArea->m_nCaret))));
}

BOOL CPelmoraTables::GetSelectedRowRange(int& nFirst, int& nLast) const {
  nFirst = nLast = -1;
  CTable* const pSel = GetSelectedTableRow();
  if (pSel == nullptr) return FALSE;
  nFirst = nLast = pSel->m_nAnchorLine;
  for (CTable* p = nFirst > 0 ? pSel->GetRowAtLine(nFirst - 1) : nullptr; p != nullptr && p->m_nSelCount != 0;
       p = nFirst > 0 ? pSel->GetRowAtLine(nFirst - 1) : nullptr)
    --nFirst;
  for (CTable* p = pSel->GetRowAtLine(nLast + 1); p != nullptr && p->m_nSelCount != 0;
       p = pSel->GetRowAtLine(nLast + 1))
    ++nLast;
  for (int nLine = nLast; nLine >= nFirst; --nLine) {
    const CTable* pRow = pSel->GetRowAtLine(nLine);
    if (pRow == nullptr) continue;
    for (int c = 0; c < pRow->GetCellCount(); ++c) nLast = std::max(nLast, nLine + pRow->GetCellRowSpan(c));
  }
  return TRUE;
}

CTablePaibanArea* CPelmoraTables::GetSingleSelectedCell() const {
  CTable* const pSel = GetSelectedTableRow();
  if (pSel == nullptr) return AsCell(m_caret.GetCurArea());
  if (pSel->m_nSelCount != 1) return nullptr;
  const CTable* pAbove = pSel->GetRowAbove();
  const CTable* pBelow = pSel->GetRowBelow();
  if ((pAbove != nullptr && pAbove->m_nSelCount != 0) || (pBelow != nullptr && pBelow->m_nSelCount != 0)) return nullptr;
  return pSel->GetCell(pSel->m_nSelFirst);
}

BOOL CPelmoraTables::CheckMergeCells(int& nFirst, int& nLast, BOOL bShowMessages) {
  const CTable* s = GetSelectedTableRow();
  if (s == nullptr || s->m_nSelCount == 0) return FALSE;
  const LONG xs = BoundaryX(s, s->m_nSelFirst);
  const LONG xe = BoundaryX(s, s->m_nSelFirst + s->m_nSelCount);
  auto refuse = [&](UINT nMessage) {
    if (bShowMessages && nMessage != 0) AfxMessageBox(nMessage, MB_OK);
    return FALSE;
  };
  auto sameRange = [&](const CTable* p) {
    return BoundaryX(p, p->m_nSelFirst) == xs && BoundaryX(p, p->m_nSelFirst + p->m_nSelCount) == xe;
  };
  nFirst = nLast = s->m_nAnchorLine;
  for (const CTable* p = s->GetRowAbove(); p != nullptr && p->m_nSelCount != 0; p = p->GetRowAbove()) {
    if (!sameRange(p)) return refuse(IDS_CELLS_CANNOT_MERGE);
    nFirst = p->m_nAnchorLine;
  }
  for (const CTable* p = s->GetRowBelow(); p != nullptr && p->m_nSelCount != 0; p = p->GetRowBelow()) {
    if (!sameRange(p)) return refuse(IDS_CELLS_CANNOT_MERGE);
    nLast = p->m_nAnchorLine;
  }
  // A selected cell that reaches below the selected rows takes its whole span along.
  int m = nLast;
  for (int nLine = nFirst; nLine <= nLast; ++nLine) {
    const CTable* p = s->GetRowAtLine(nLine);
    for (int c = p->m_nSelFirst; c < p->m_nSelFirst + p->m_nSelCount; ++c) m = std::max(m, nLine + p->GetCellRowSpan(c));
  }
  if (m > nLast) {
    const CTable* p = s->GetRowAtLine(m);
    if (p == nullptr) return FALSE;
    const int a = p->ColumnAtX(xs, FALSE);
    const int b = p->ColumnAtX(xe - 1, FALSE);
    if (BoundaryX(p, a) != xs || BoundaryX(p, b + 1) != xe) return FALSE;
    for (int c = a; c <= b; ++c)
      if (p->GetCellRowSpan(c) != CELL_SPAN_COVERED_LAST) return refuse(IDS_CELLS_CANNOT_MERGE);
    nLast = m;
  }
  if (s->m_nSelCount < 2 && nFirst == nLast) return refuse(IDS_MERGE_TWO_CELLS);
  return TRUE;
}

BOOL CPelmoraTables::CanSplitCells() const {
  if (!IsInTableCell()) return FALSE;
  CTable* const pSel = GetSelectedTableRow();
  if (pSel == nullptr) return TRUE;
  int nFirst = -1;
  int nLast = -1;
  GetSelectedRowRange(nFirst, nLast);
  const CTable* pFirst = pSel->GetRowAtLine(nFirst);
  if (pFirst == nullptr || pFirst->m_nSelCount > 1) return FALSE;
  if (nFirst == nLast) return TRUE;
  const SHORT nSpan = pFirst->GetCellRowSpan(pFirst->m_nSelFirst);
  if (pFirst->m_nSelCount == 0 || nSpan < 1) return FALSE;
  for (int nLine = nFirst + 1; nLine <= std::max(nLast, nFirst + nSpan); ++nLine) {
    const CTable* p = pSel->GetRowAtLine(nLine);
    if (p == nullptr || p->m_nSelCount > 1) return FALSE;
    if (p->m_nSelCount == 1 && p->GetCellRowSpan(p->m_nSelFirst) >= 0) return FALSE;
  }
  return TRUE;
}

BOOL CPelmoraTables::IsInTableCell() const { return AsCell(m_caret.GetCurArea()) != nullptr; }

void CPelmoraTables::DropTableSelection() {
  if (IsInTableCell()) ClearTableSelection();
}

void CPelmoraTables::SetCurrentCell(CDrawObject* pTableRow, int nCell) {
  CTableRowAccess* pRow = AsTableRow(pTableRow);
  CPaibanArea* pCell =
      pRow != nullptr && nCell >= 0 && nCell < pRow->GetCellCount() ? pRow->GetCellArea(nCell) : nullptr;
  if (pCell != nullptr)
    m_caret.SetCurrentArea(pCell);
  else
    m_caret.MoveCaretOffTable();
  m_window.SetModifiedFlag(1);
  if (!m_window.ScrollToCaret()) RedrawOwner(m_view, TRUE);
}

// ---- Inserting a table, rows and columns ----

void CPelmoraTables::ClearTableSelection() {
  // Every row of the selected table loses its selection marks.
  CTable* const pSel = GetSelectedTableRow();
  if (pSel == nullptr) return;
  const CTable* pFirst = pSel->GetFirstTableRow();
  for (int nLine = pFirst->m_nAnchorLine; CTable* pRow = pFirst->GetRowAtLine(nLine); ++nLine) {
    pRow->m_nSelFirst = 0;
    pRow->m_nSelCount = 0;
  }
  pSel->m_nSelFirst = 0;
  pSel->m_nSelCount = 0;
  SetSelectedTableRow(nullptr);
  InvalidateOwner(m_view, FALSE);
}

void CPelmoraTables::OnInsertTable() {
  CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(m_caret.GetCaretArea());
  if (pArea == nullptr) return;
  int nColumns = 5;
  int nRows = 2;
  if (!GetEngineDialogs()->RunInsertTableDialog(m_view.GetOwner(), nColumns, nRows)) return;
  // The dialog's own limits, kept here too: a table of at least two cells, at most 16
  // columns and 64 rows.
  nColumns = std::max(1, std::min(nColumns, 16));
  nRows = std::max(1, std::min(nRows, 64));
  if (nColumns < 2 && nRows < 2) return;
  m_typing.SetEditAnchor(-1);
  const LONG nPos = std::max<LONG>(0, std::min<LONG>(pArea->m_nCaret, pArea->GetTextLength() - 1));
  CTable* pFirst = AsTable(pArea->InsertTableRows((int)nPos, nColumns, nRows, TRUE));
  if (pFirst == nullptr) return;
  m_selection.ClearMultiSelection();
  SetCurrentCell(pFirst, 0);
  auto* pRecord = new CMacroSelection(pArea, nPos, nPos + 1 + 2 * nRows, MACRO_KIND_ADDED, 1);
  pRecord->m_CellAfter = CellPlace(m_caret.GetCurArea());
  m_undo.Push(pRecord);
}

void CPelmoraTables::InsertTableRows(BOOL bAbove) {
  CTable* pCurrent = GetCurrentTable();
  if (pCurrent == nullptr) return;
  CParaPaibanArea* pArea = pCurrent->GetArea();
  if (pArea == nullptr) return;
  const tagMacroCell before = CellPlace(m_caret.GetCurArea());
  const BOOL bSelection = GetSelectedTableRow() != nullptr;
  int nFirst = -1;
  int nLast = -1;
  int n = 1;
  int s = 0;
  CTable* pTemplate = pCurrent;
  if (bSelection) {
    GetSelectedRowRange(nFirst, nLast);
    n = nLast - nFirst + 1;
    s = bAbove ? nFirst : nLast + 1;
    pTemplate = pCurrent->GetRowAtLine(nFirst);
  } else {
    s = bAbove ? pCurrent->m_nAnchorLine : pCurrent->m_nAnchorLine + 1;
  }
  if (pTemplate == nullptr || n < 1) return;
  // The new rows' first byte: the start of line s, or (below the last row of the area) the
  // end of the row above it.
  const LONG nPos = s < pArea->GetLineCount() ? pArea->GetLineStart(s) : pArea->GetLineStart(s - 1) + 2;
  LeaveCells(m_caret, m_typing, pArea);
  std::vector<CTable*> rows;
  for (int i = 0; i < n; ++i) {
    auto* pRow = new CTable;
    pRow->m_pParent = pArea;
    pRow->CopyLayoutFrom(pTemplate);
    pRow->m_nAnchorLine = s + i;
    pRow->m_nSelFirst = 0;
    pRow->m_nSelCount = (BYTE)pTemplate->m_nCellCount;
    pArea->InsertTableRowAt((int)nPos + 2 * i, pRow);
    rows.push_back(pRow);
  }
  pArea->m_nCaret = nPos;
  pArea->UpdateTableMerges(s);
  LayOutFrom(pArea, s);
  // The new rows become the cell selection.
  for (int nLine = rows.front()->GetFirstTableRow()->m_nAnchorLine; CTable* p = rows.front()->GetRowAtLine(nLine); ++nLine)
    if (std::find(rows.begin(), rows.end(), p) == rows.end()) p->m_nSelCount = 0;
  SetSelectedTableRow(rows.front());
  if (bSelection) {
    CRect rc;
    rows.front()->GetCellRect(rc, 0);
    const CPoint ptStart = m_view.DocToCanvas(rc.CenterPoint());
    rows.back()->GetCellRect(rc, rows.back()->m_nCellCount - 1);
    const CPoint ptEnd = m_view.DocToCanvas(rc.CenterPoint());
    m_selection.GetDragState().m_ptStart = POINT{ptStart.x, ptStart.y};
    m_selection.GetDragState().m_ptLast = POINT{ptEnd.x, ptEnd.y};
  }
  RecalcAllFormulas(pArea);
  SetCurrentCell(rows.back(), 0);
  auto* pRecord = new CMacroSelection(pArea, nPos, nPos + 2 * n, MACRO_KIND_ADDED, 1);
  pRecord->m_CellBefore = before;
  pRecord->m_CellAfter = CellPlace(m_caret.GetCurArea());
  m_undo.Push(pRecord);
}

void CPelmoraTables::InsertTableColumn(BOOL bLeft) {
  CTable* pCurrent = GetCurrentTable();
  if (pCurrent == nullptr) return;
  CParaPaibanArea* pArea = pCurrent->GetArea();
  if (pArea == nullptr) return;
  int c = 0;
  int n = 1;
  // The selected columns are read from the selection's own row: the table's first row lies
  // above it without a selection when the selection does not start there (a row inserted
  // below is selected alone).
  const CTable* pSel = GetSelectedTableRow();
  const CTable* pNaming = pSel != nullptr && pSel->m_nSelCount != 0 ? pSel : pCurrent;
  if (pNaming->m_nSelCount != 0) {
    c = pNaming->m_nSelFirst;
    n = pNaming->m_nSelCount;
  } else {
    CTablePaibanArea* pCell = AsCell(m_caret.GetCurArea());
    CTable* pCellRow = pCell != nullptr ? pCell->GetTable() : nullptr;
    if (pCellRow == nullptr) return;
    c = pCellRow->IndexOfCell(pCell);
  }
  if (c < 0 || c + n > pNaming->m_nCellCount) return;
  const LONG xs = BoundaryX(pNaming, c);
  const LONG xe = BoundaryX(pNaming, c + n);
  LONG w = (xe - xs) / n;

  CTable* pFirstRow = pCurrent->GetFirstTableRow();
  const int nFirstLine = pFirstRow->m_nAnchorLine;
  const LONG nEnd = TableEnd(pCurrent);
  auto* pRecord = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, m_typing.GetEditAnchor(),
                                                 m_typing.GetEditAnchor(), TableStart(pCurrent), nEnd, nEnd, 1);
  pRecord->SaveBefore(m_caret);
  LeaveCells(m_caret, m_typing, pArea);

  // How many columns each row gets, and the scale that keeps the widest row in the area.
  CRect rcLine;
  pArea->GetLineRect(nFirstLine, rcLine);
  const LONG nAreaWidth = std::max<LONG>(1, rcLine.Width());
  std::vector<CTable*> rows;
  std::vector<int> counts;
  double f = 1.0;
  for (int nLine = nFirstLine; CTable* pRow = pFirstRow->GetRowAtLine(nLine); ++nLine) {
    // Every row takes the columns between xs and xe, so the new columns go in at the same
    // place in all of them.
    if (pRow->m_nSelCount == 0 || BoundaryX(pRow, pRow->m_nSelFirst) != xs ||
        BoundaryX(pRow, pRow->m_nSelFirst + pRow->m_nSelCount) != xe)
      pRow->SelectColumns(xs, xe);
    const LONG m = nAreaWidth - pRow->m_pBoundaries[0] > 499 ? (nAreaWidth - pRow->m_pBoundaries[0]) / TABLE_MIN_COLUMN_WIDTH : 1;
    counts.push_back((int)std::max<LONG>(0, std::min<LONG>(n, m - pRow->m_nCellCount)));
    rows.push_back(pRow);
    const LONG nWanted = pRow->m_nWidth + n * w;
    if (nWanted > 0) f = std::min(f, (double)nAreaWidth / (double)nWanted);
  }
  w = std::max<LONG>((LONG)(w * f), TABLE_MIN_COLUMN_WIDTH);

  for (size_t r = 0; r < rows.size(); ++r) {
    CTable* pRow = rows[r];
    const int k = counts[r];
    std::vector<LONG> widths;
    std::vector<CTablePaibanArea*> cells;
    for (int i = 0; i < pRow->m_nCellCount; ++i) {
      LONG nWidth = pRow->m_pBoundaries[i + 1] - pRow->m_pBoundaries[i];
      if (f < 1.0) nWidth = std::max<LONG>((LONG)(nWidth * f), TABLE_MIN_COLUMN_WIDTH);
      widths.push_back(nWidth);
      cells.push_back(pRow->m_ppCells[i]);
    }
    std::vector<const CTablePaibanArea*> models(cells.size(), nullptr);
    const int nAt = bLeft ? pRow->m_nSelFirst : pRow->m_nSelFirst + pRow->m_nSelCount;
    // The new cells take the font and attributes of the selected cell beside them.
    const CTablePaibanArea* pModel = pRow->GetCell(bLeft ? pRow->m_nSelFirst : pRow->m_nSelFirst + pRow->m_nSelCount - 1);
    widths.insert(widths.begin() + nAt, (size_t)k, w);
    cells.insert(cells.begin() + nAt, (size_t)k, nullptr);
    models.insert(models.begin() + nAt, (size_t)k, pModel);
    if (k > 0 || f < 1.0) RebuildRow(pRow, widths, cells, models);
    if (k > 0) {
      pRow->m_nSelFirst = (BYTE)nAt;
      pRow->m_nSelCount = (BYTE)k;
    }
  }
  pArea->UpdateTableMerges(nFirstLine);
  LayOutFrom(pArea, nFirstLine);
  RecalcAllFormulas(pArea);
  SetSelectedTableRow(pFirstRow);
  SetCurrentCell(pFirstRow, std::min<int>(c, pFirstRow->m_nCellCount - 1));
  pRecord->m_nAfterEnd = TableEnd(pFirstRow);
  ListRangeObjectsLast(pArea, TableStart(pFirstRow), pRecord->m_nAfterEnd);
  pRecord->SaveAfter(m_caret);
  m_undo.Push(pRecord);
}

// ---- Deleting rows and columns ----

void CPelmoraTables::DeleteTableRows() {
  CTable* pCurrent = GetCurrentTable();
  if (pCurrent == nullptr) return;
  CParaPaibanArea* pArea = pCurrent->GetArea();
  if (pArea == nullptr) return;
  const tagMacroCell before = CellPlace(m_caret.GetCurArea());
  int nFirst = -1;
  int nLast = -1;
  if (!GetSelectedRowRange(nFirst, nLast)) {
    CTablePaibanArea* pCell = AsCell(m_caret.GetCurArea());
    nFirst = nLast = pCell != nullptr && pCell->GetTable() != nullptr ? pCell->GetTable()->m_nAnchorLine : pCurrent->m_nAnchorLine;
  }
  nLast = std::min(nLast, pArea->GetLineCount() - 1);
  LeaveCells(m_caret, m_typing, pArea);
  ClearTableSelection();
  pArea->m_nCaret = pArea->GetLineStart(nFirst);
  m_typing.SetEditAnchor(pArea->GetLineStart(nLast) + 2);
  const int nRecords = (int)m_undo.GetCount();
  pArea->DeleteSelection();
  LayOutFrom(pArea, nFirst);
  RecalcAllFormulas(pArea);
  SetCurrentCell(nullptr, 0);
  // Undo puts the caret back into the cell it was in.
  if (before.IsSet() && (int)m_undo.GetCount() > nRecords)
    if (auto* pRecord = dynamic_cast<CMacroSelection*>(m_undo.GetRecord(m_undo.GetCount() - 1)))
      pRecord->m_CellAfter = before;
}

void CPelmoraTables::DeleteTableColumns() {
  CTablePaibanArea* pCaretCell = AsCell(m_caret.GetCurArea());
  CTable* pRow = pCaretCell != nullptr ? pCaretCell->GetTable() : nullptr;
  if (pRow == nullptr || pRow->GetArea() == nullptr) return;
  CParaPaibanArea* pArea = pRow->GetArea();
  int c = pRow->IndexOfCell(pCaretCell);
  if (c < 0 && pRow->m_nSelCount == 0) return;
  const int nSelFirst = pRow->m_nSelCount != 0 ? pRow->m_nSelFirst : c;
  const int nSelCount = pRow->m_nSelCount != 0 ? pRow->m_nSelCount : 1;
  const LONG xs = BoundaryX(pRow, nSelFirst);
  const LONG xe = BoundaryX(pRow, nSelFirst + nSelCount);
  // The record takes the whole table: the rows above the caret's row change as well.
  const LONG nEnd = TableEnd(pRow);
  auto* pRecord = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, m_typing.GetEditAnchor(),
                                                 m_typing.GetEditAnchor(), TableStart(pRow), nEnd, nEnd, 1);
  pRecord->SaveBefore(m_caret);
  LeaveCells(m_caret, m_typing, pArea);

  int nCursor = pRow->m_nAnchorLine;
  for (CTable* p = pRow; p != nullptr; p = pRow->NextRowOfTable(nCursor)) {
    p->SelectColumns(xs, xe);
    RemoveColumnRange(p, p->m_nSelFirst, p->m_nSelCount, xs, xe);
    p->m_nSelFirst = 0;
    p->m_nSelCount = 0;
    p->m_nHeight = p->CalcRowHeight(TRUE);
    p->UpdateLineHeight();
  }
  pArea->UpdateTableMerges(pRow->GetFirstTableRow()->m_nAnchorLine);
  LayOutFrom(pArea, pRow->GetFirstTableRow()->m_nAnchorLine);
  RecalcAllFormulas(pArea);
  c = std::min(c, pRow->m_nCellCount - 1);
  ClearTableSelection();
  m_typing.SetEditAnchor(-1);
  SetCurrentCell(pRow, c);
  ListRangeObjectsLast(pArea, TableStart(pRow), TableEnd(pRow));
  pRecord->SaveAfter(m_caret);
  m_undo.Push(pRecord);
}

// ---- Merging and splitting ----

void CPelmoraTables::MergeCells() {
  int nFirst = -1;
  int nLast = -1;
  if (!CheckMergeCells(nFirst, nLast, TRUE)) return;
  MergeRowRange(nFirst, nLast);
  if (CTable* pSel = GetSelectedTableRow()) SetCurrentCell(pSel, pSel->m_nSelFirst);
}

void CPelmoraTables::MergeRowRange(int nFirst, int nLast, BOOL bRecord) {
  CTable* s = GetSelectedTableRow();
  if (s == nullptr || s->m_nSelCount == 0 || s->GetArea() == nullptr) return;
  CParaPaibanArea* pArea = s->GetArea();
  CTable* pFirst = s->GetRowAtLine(nFirst);
  if (pFirst == nullptr) return;
  const LONG xs = BoundaryX(s, s->m_nSelFirst);
  const LONG xe = BoundaryX(s, s->m_nSelFirst + s->m_nSelCount);
  CMacroModifyTableSelection* pRecord = nullptr;
  if (bRecord) {
    const LONG nEnd = TableEnd(s);
    pRecord = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, -1, -1, TableStart(s), nEnd, nEnd, 1);
    pRecord->SaveBefore(m_caret);
  }
  LeaveCells(m_caret, m_typing, pArea);

  int nChanged = -1;
  for (int nLine = nFirst; nLine <= nLast; ++nLine) {
    CTable* p = s->GetRowAtLine(nLine);
    if (p == nullptr) break;
    int a = p->m_nSelFirst;
    int b = p->m_nSelFirst + p->m_nSelCount - 1;
    if (p->m_nSelCount == 0) {
      a = p->ColumnAtX(xs, FALSE);
      b = p->ColumnAtX(xe - 1, FALSE);
    }
    if (b > a) {
      if (nChanged < 0) nChanged = nLine;
      RemoveCells(p, a + 1, b - a, FALSE);
    }
    p->m_nSelFirst = (BYTE)(nLine == nFirst ? a : 0);
    p->m_nSelCount = (BYTE)(nLine == nFirst ? 1 : 0);
    CTablePaibanArea* pCell = p->GetCell(a);
    if (nLine == nFirst) {
      pCell->m_nRowSpan = (SHORT)(nLast - nFirst);
    } else {
      pCell->m_nRowSpan = nLine == nLast ? CELL_SPAN_COVERED_LAST : CELL_SPAN_COVERED;
      pCell->SetFormula(nullptr, nullptr, 0);
      pCell->SetCellText("");
    }
    pCell->m_nWidth = p->m_pBoundaries[a + 1] - p->m_pBoundaries[a] - 2 * p->m_nMargin;
    p->RelayoutCell(a);
  }
  SetSelectedTableRow(pFirst);

  BOOL bCollapsed = FALSE;
  if (nLast > nFirst && pFirst->GetCellRowSpan(0) > 0) {
    // Rows whose every cell spans the same rows over the same x range collapse into one.
    const SHORT g = pFirst->GetCellRowSpan(0);
    BOOL bSame = TRUE;
    int nSum = 0;
    for (int nLine = nFirst; nLine <= nLast && bSame; ++nLine) {
      const CTable* p = s->GetRowAtLine(nLine);
      if (p == nullptr) bSame = FALSE;
      else if (nLine > nFirst && (p->m_pBoundaries[0] != pFirst->m_pBoundaries[0] ||
                                  p->m_pBoundaries[p->m_nCellCount] != pFirst->m_pBoundaries[pFirst->m_nCellCount]))
        bSame = FALSE;
      else nSum += pArea->GetLineHeight(nLine);
    }
    for (int c = 0; c < pFirst->m_nCellCount && bSame; ++c)
      if (pFirst->GetCellRowSpan(c) != g) bSame = FALSE;
    if (bSame) {
      for (int c = 0; c < pFirst->m_nCellCount; ++c) pFirst->SetCellRowSpan(c, CELL_SPAN_NONE);
      pFirst->m_nHeight = nSum;
      pFirst->m_nMinHeight = nSum;
      pFirst->UpdateLineHeight();
      const LONG nStart = pArea->GetLineStart(nFirst + 1);
      {
        CRecordingPaused paused(m_undo);
        pArea->m_nCaret = nStart;
        m_typing.SetEditAnchor(nStart + 2 * g);
        pArea->DeleteSelection();
      }
      m_typing.SetEditAnchor(-1);
      bCollapsed = TRUE;
      nChanged = nFirst;
      SetSelectedTableRow(pFirst);
    }
  }
  if (!bCollapsed && nLast > nFirst) {
    for (int nLine = nFirst; nLine <= nLast; ++nLine) {
      CTable* p = s->GetRowAtLine(nLine);
      if (p == nullptr) break;
      const int nHeight = p->CalcRowHeight(TRUE);
      if (nHeight == p->m_nHeight) continue;
      p->m_nHeight = nHeight;
      p->UpdateLineHeight();
      if (nChanged < 0 || nLine < nChanged) nChanged = nLine;
    }
  }
  if (nChanged >= 0 && (nLast > nFirst || bCollapsed)) LayOutFrom(pArea, nChanged);
  RecalcAllFormulas(pArea);
  m_caret.SetCurrentArea(pFirst->GetCell(pFirst->m_nSelFirst));
  if (pRecord != nullptr) {
    pRecord->m_nAfterEnd = TableEnd(pFirst);
    ListRangeObjectsLast(pArea, TableStart(pFirst), pRecord->m_nAfterEnd);
    pRecord->SaveAfter(m_caret);
    m_undo.Push(pRecord);
  }
}

void CPelmoraTables::SplitCells() {
  CTablePaibanArea* pCaretCell = AsCell(m_caret.GetCurArea());
  if (pCaretCell == nullptr || pCaretCell->GetTable() == nullptr) return;
  const BOOL bSelection = GetSelectedTableRow() != nullptr;
  CTable* pRow = nullptr;
  int nFirst = -1;
  int nLast = -1;
  LONG xs = 0;
  LONG xe = 0;
  if (bSelection) {
    GetSelectedRowRange(nFirst, nLast);
    pRow = GetSelectedTableRow()->GetRowAtLine(nFirst);
    if (pRow == nullptr || pRow->m_nSelCount != 1) return;
    xs = BoundaryX(pRow, pRow->m_nSelFirst);
    xe = BoundaryX(pRow, pRow->m_nSelFirst + 1);
    nLast = std::max<int>(nLast, nFirst + pRow->GetCellRowSpan(pRow->m_nSelFirst));
    for (int nLine = nFirst + 1; nLine <= nLast; ++nLine) {
      const CTable* p = pRow->GetRowAtLine(nLine);
      if (p == nullptr) return;
      if (p->m_nSelCount == 0) continue;
      if (p->m_nSelCount != 1 || BoundaryX(p, p->m_nSelFirst) != xs || BoundaryX(p, p->m_nSelFirst + 1) != xe) return;
    }
  } else {
    if (pCaretCell->m_nRowSpan < 0) return;
    pRow = pCaretCell->GetTable();
    const int c = pRow->IndexOfCell(pCaretCell);
    if (c < 0) return;
    nFirst = pRow->m_nAnchorLine;
    nLast = nFirst + std::max<int>(0, pCaretCell->m_nRowSpan);
    xs = BoundaryX(pRow, c);
    xe = BoundaryX(pRow, c + 1);
  }
  CParaPaibanArea* pArea = pRow->GetArea();
  if (pArea == nullptr) return;
  const int nSpanRows = nLast - nFirst + 1;
  int nColumns = 2;
  int nRows = 1;
  if (!GetEngineDialogs()->RunSplitCellDialog(m_view.GetOwner(), nSpanRows, nColumns, nRows)) return;
  // A row count must divide the rows the cell covers: anything else is refused before the
  // table changes (the dialog says so; this keeps the division below sound).
  if (nColumns < 1 || nRows < 1 || (nColumns == 1 && nRows == 1)) return;
  if (nSpanRows > 1 && nSpanRows % nRows != 0) return;
  if (nRows > 64 || nColumns > 64) return;

  const LONG nEnd = TableEnd(pRow);
  auto* pRecord = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, -1, -1, TableStart(pRow), nEnd, nEnd, 1);
  pRecord->SaveBefore(m_caret);
  LeaveCells(m_caret, m_typing, pArea);
  if (bSelection) {
    MergeRowRange(nFirst, nLast, FALSE);
    pRow = AsTable(pArea->GetTableAtLine(nFirst));
  }
  const int c = pRow->ColumnAtX(xs, FALSE);
  const SHORT nSpan = pRow->GetCellRowSpan(c);
  std::vector<CTable*> split;
  if (nSpan > 0) {
    const int nCovered = nSpan + 1;
    if (nCovered % nRows == 0) {
      const int p = nCovered / nRows;
      for (int k = 0; k < nCovered; ++k) {
        CTable* pBlockRow = pRow->GetRowAtLine(nFirst + k);
        if (pBlockRow == nullptr) break;
        const int nColumn = pBlockRow->ColumnAtX(xs, FALSE);
        const SHORT nNew = k % p == 0 ? (SHORT)(p - 1) : (SHORT)(k % p == p - 1 ? (int)CELL_SPAN_COVERED_LAST : (int)CELL_SPAN_COVERED);
        pBlockRow->SetCellRowSpan(nColumn, nNew);
        split.push_back(pBlockRow);
      }
    } else {
      split.push_back(pRow);
    }
  } else {
    split.push_back(pRow);
    if (nRows > 1) {
      const LONG nPos = pArea->GetLineStart(nFirst) + 2;
      for (int i = 0; i < nRows - 1; ++i) {
        auto* pNew = new CTable;
        pNew->m_pParent = pArea;
        pNew->CopyLayoutFrom(pRow);
        pNew->m_nAnchorLine = nFirst + 1 + i;
        pNew->m_nSelFirst = 0;
        pNew->m_nSelCount = 0;
        for (int k = 0; k < pNew->m_nCellCount; ++k) {
          if (k == c) {
            pNew->SetCellRowSpan(k, CELL_SPAN_NONE);
            continue;
          }
          const SHORT nAbove = pRow->GetCellRowSpan(k);
          const BOOL bLast = i == nRows - 2 && (nAbove == CELL_SPAN_NONE || nAbove == CELL_SPAN_COVERED_LAST);
          pNew->SetCellRowSpan(k, bLast ? CELL_SPAN_COVERED_LAST : CELL_SPAN_COVERED);
        }
        pArea->InsertTableRowAt((int)nPos + 2 * i, pNew);
        split.push_back(pNew);
      }
      // The other cells of the row now reach over the new rows as well.
      for (int k = 0; k < pRow->m_nCellCount; ++k) {
        if (k == c) continue;
        const SHORT nOld = pRow->GetCellRowSpan(k);
        if (nOld >= 0) {
          pRow->SetCellRowSpan(k, (SHORT)(nOld + nRows - 1));
        } else {
          CTablePaibanArea* pSpanning = pRow->FindSpanningCell(k, nullptr, nullptr);
          pRow->SetCellRowSpan(k, CELL_SPAN_COVERED);
          if (pSpanning != nullptr) pSpanning->m_nRowSpan = (SHORT)(pSpanning->m_nRowSpan + nRows - 1);
        }
      }
      LayOutFrom(pArea, nFirst);
    }
  }
  for (CTable* p : split) {
    if (nColumns > 1) p->SplitColumn(p->ColumnAtX(xs, FALSE), nColumns);
    p->m_nSelCount = 0;
  }
  for (int nLine = nFirst; CTable* p = pRow->GetRowAtLine(nLine); ++nLine) {
    p->m_nHeight = p->CalcRowHeight(TRUE);
    p->UpdateLineHeight();
  }
  pRow->m_nSelFirst = (BYTE)pRow->ColumnAtX(xs, FALSE);
  pRow->m_nSelCount = (BYTE)std::max(1, nColumns);
  LayOutFrom(pArea, nFirst);
  RecalcAllFormulas(pArea);
  SetSelectedTableRow(pRow);
  SetCurrentCell(pRow, pRow->m_nSelFirst);
  pRecord->m_nAfterEnd = TableEnd(pRow);
  ListRangeObjectsLast(pArea, TableStart(pRow), pRecord->m_nAfterEnd);
  pRecord->SaveAfter(m_caret);
  m_undo.Push(pRecord);
}

// ---- Diagonal head, properties and formula ----

void CPelmoraTables::OnBiasHead() {
  CTablePaibanArea* pCell = GetSingleSelectedCell();
  CTable* pRow = pCell != nullptr ? pCell->GetTable() : nullptr;
  if (pRow == nullptr || pRow->GetArea() == nullptr) return;
  tagBiasHead head;
  if (pCell->m_pBiasHead != nullptr) head.CopyFrom(*pCell->m_pBiasHead);
  BOOL bOn = pCell->m_pBiasHead != nullptr;
  if (!GetEngineDialogs()->RunBiasHeadDialog(m_view.GetOwner(), bOn, head)) return;
  // Recorded, so that undo gives back the cell's text and its former head.
  CParaPaibanArea* pArea = pRow->GetArea();
  const LONG nEnd = TableEnd(pRow);
  auto* pRecord = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, -1, -1, TableStart(pRow), nEnd, nEnd, 1);
  pRecord->SaveBefore(m_caret);
  if (bOn) {
    if (pCell->m_pBiasHead == nullptr) pCell->m_pBiasHead = new tagBiasHead;
    pCell->m_pBiasHead->CopyFrom(head);
    if (m_caret.GetCurArea() == pCell) LeaveCells(m_caret, m_typing, pArea);
    pCell->SetFormula(nullptr, nullptr, 0);
    pCell->SetCellText("");
    pRow->RelayoutCell(pRow->IndexOfCell(pCell));
  } else {
    delete pCell->m_pBiasHead;
    pCell->m_pBiasHead = nullptr;
  }
  m_window.SetModifiedFlag(1);
  pRecord->SaveAfter(m_caret);
  m_undo.Push(pRecord);
  RedrawOwner(m_view, TRUE);
}

void CPelmoraTables::OnTableProperties() {
  CTable* pRow = GetCurrentTable();
  if (pRow == nullptr || pRow->GetArea() == nullptr) return;
  CParaPaibanArea* pArea = pRow->GetArea();
  const LONG nEnd = TableEnd(pRow);
  // Recorded, so that undo gives back the table as it was.
  auto* pRecord = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, -1, -1, TableStart(pRow), nEnd, nEnd, 1);
  pRecord->SaveBefore(m_caret);
  const int nResult = RunObjectPropertySheet(pRow);
  if (nResult != IDOK && nResult != PROPERTY_SHEET_CANCELLED_CHANGED) {
    delete pRecord;
    return;
  }
  pRecord->m_nAfterEnd = TableEnd(pRow);
  pRecord->SaveAfter(m_caret);
  m_undo.Push(pRecord);
  m_window.SetModifiedFlag(1);
  RedrawOwner(m_view, TRUE);
}

void CPelmoraTables::OnEditCellFormula() {
  if (GetSelectedTableRow() != nullptr) return;
  CTablePaibanArea* pCell = AsCell(m_caret.GetCurArea());
  if (pCell == nullptr || pCell->m_pBiasHead != nullptr) return;
  pCell->EditFormula();
}

BOOL IsTableCellReferenced(CPaibanArea* pCell) {
  const CTablePaibanArea* pTableCell = dynamic_cast<CTablePaibanArea*>(pCell);
  return pTableCell != nullptr && pTableCell->IsReferencedByFormula();
}

BOOL RecalcTableFormulasOfCell(CPaibanArea* pCell) {
  CTablePaibanArea* pTableCell = dynamic_cast<CTablePaibanArea*>(pCell);
  if (pTableCell == nullptr || !RecalcDependentFormulas(pTableCell)) return FALSE;
  // The rows whose cells changed have their new heights; the area places its lines again.
  CTable* pRow = pTableCell->GetTable();
  CParaPaibanArea* pArea = pRow != nullptr ? pRow->GetArea() : nullptr;
  if (pArea != nullptr) pArea->LayoutLines(pRow->GetFirstTableRow()->m_nAnchorLine, 0);
  return TRUE;
}
