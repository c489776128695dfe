// CPelmoraTables: the engine's table state and the host its tables ask: the formula pick, the
// cell selection and the drag row it keeps itself; what the tables ask of the caret, the view
// and the document it reads from the engine's components. The engine's mouse hands it the
// table drags and the cells' cursors, its font command the font of a cell's bias head.
#include "engine/pelmoratables.h"

#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/enginewindowservices.h"
#include "engine/macromodifytableselection.h"
#include "engine/mouse_internal.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/undo.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

namespace {

CTableHost* FindPelmoraTableHost(CDrawObject* pEngine) {
  CPelmora* pPelmora = dynamic_cast<CPelmora*>(pEngine);
  return pPelmora != nullptr ? &pPelmora->GetTables() : nullptr;
}

// The tables find their engine's host through this from the program's start.
const bool g_bTableHostFinderInstalled = (SetTableHostFinder(&FindPelmoraTableHost), true);

}  // namespace

namespace {

// Whether the cell is one of the table cells of the area, of the areas of its floating
// objects, or of the cells within, compared by address only (the cell may be gone).
bool AreaHoldsPickCell(const CParaPaibanArea* pArea, const CTablePaibanArea* pCell, int nDepth) {
  if (pArea == nullptr || nDepth > 16) return false;
  for (int l = 0; l < pArea->GetLineCount(); ++l) {
    const CTable* pRow = dynamic_cast<const CTable*>(pArea->GetTableAtLine(l));
    for (int k = 0; pRow != nullptr && k < pRow->GetCellCount(); ++k) {
      const CTablePaibanArea* p = pRow->GetCell(k);
      if (p == pCell || AreaHoldsPickCell(p, pCell, nDepth + 1)) return true;
    }
  }
  CParaPaibanArea* pMutable = const_cast<CParaPaibanArea*>(pArea);
  for (CObArray* pList : {pMutable->GetFrontList(), pMutable->GetWrapList(), pMutable->GetBehindList()}) {
    for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
      const CDrawObject* pObject = static_cast<const CDrawObject*>(pList->GetAt(i));
      const auto* pText =
          pObject != nullptr ? dynamic_cast<const CParaPaibanArea*>(pObject->GetFirstChildArea()) : nullptr;
      if (AreaHoldsPickCell(pText, pCell, nDepth + 1)) return true;
    }
  }
  return false;
}

}  // namespace

CTablePaibanArea* CPelmoraTables::LivePickCell() const {
  if (m_pPickCell == nullptr || !AreaHoldsPickCell(&m_body, m_pPickCell, 0)) return nullptr;
  return m_pPickCell;
}

CWnd* CPelmoraTables::GetPendingFormulaDialog() const {
  return m_pPickDialog != nullptr && m_pPickDialog == m_pFormulaDialog ? m_pPickDialog : nullptr;
}

void CPelmoraTables::SetPendingFormulaDialog(CWnd* pDialog) {
  // Forgetting the pending dialog leaves a kept property sheet alone.
  if (pDialog != nullptr || GetPendingFormulaDialog() != nullptr) m_pPickDialog = pDialog;
  m_pFormulaDialog = pDialog;
}

int CPelmoraTables::RunFormulaDialog(tagTableFormulaValues& values) {
  CWnd* pKept = GetPendingFormulaDialog();
  CWnd* pDialog = nullptr;
  const int nResult = GetEngineDialogs()->RunTableFormulaDialog(GetDialogParent(), pKept, &pDialog, values);
  if (pKept != nullptr && pDialog != pKept) {
    // The kept dialog has been used up (one made anew in its place replaces it).
    SetPendingFormulaDialog(nullptr);
    delete pKept;
  }
  if (nResult == FORMULA_DIALOG_PICK && pDialog != nullptr) {
    SetPendingFormulaDialog(pDialog);
    return nResult;
  }
  // Forgotten before it is deleted: forgetting looks at what the pointer holds.
  SetPendingFormulaDialog(nullptr);
  delete pDialog;
  return nResult == FORMULA_DIALOG_PICK ? IDCANCEL : nResult;
}

CTable* CPelmoraTables::GetSelectedRows(int* pLastLine) const {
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

void CPelmoraTables::BeginTableRowsChange(CParaPaibanArea* pArea, int nFirstLine, int nLastLine) {
  delete m_pTableChange;
  m_pTableChange = nullptr;
  if (pArea == nullptr || nFirstLine < 0 || nLastLine >= pArea->GetLineCount() || nFirstLine > nLastLine) return;
  const LONG nStart = pArea->GetLineStart(nFirstLine);
  // The area's final paragraph end stays where it is.
  const LONG nEnd = std::min<LONG>(pArea->GetLineEnd(nLastLine), pArea->GetTextLength() - 1);
  m_pTableChange = new CMacroModifyTableSelection(pArea, pArea->m_nCaret, -1, -1, nStart, nEnd, nEnd, 1);
  m_pTableChange->SaveBefore(m_caret);
}

void CPelmoraTables::EndTableRowsChange() {
  if (m_pTableChange == nullptr) return;
  CMacroModifyTableSelection* pRecord = m_pTableChange;
  m_pTableChange = nullptr;
  pRecord->SaveAfter(m_caret);
  m_undo.Push(pRecord);
}

void CPelmoraTables::ResumeFormulaPick() {
  // The formula dialog comes back to its cell with what was picked; a cell that an edit
  // took away meanwhile ends the pick.
  if (CTablePaibanArea* pCell = LivePickCell()) {
    pCell->EditFormula();
  } else {
    m_pPickCell = nullptr;
    // Forgotten before it is deleted: forgetting looks at what the pointer holds.
    CWnd* pDialog = GetPendingFormulaDialog();
    SetPendingFormulaDialog(nullptr);
    delete pDialog;
    RedrawOwner(m_view, TRUE);
  }
}

void CPelmoraTables::ForgetRows() {
  m_pMouseTable = nullptr;
  m_pSelTable = nullptr;
  m_pPickCell = nullptr;
}

void CPelmoraTables::DeletePending() {
  delete m_pTableChange;
  m_pTableChange = nullptr;
  // Forgotten before it is deleted: forgetting looks at what the pointer holds.
  CWnd* pDialog = GetPendingFormulaDialog();
  SetPendingFormulaDialog(nullptr);
  delete pDialog;
}

CPelmoraTables::~CPelmoraTables() { DeletePending(); }

// ---- What the tables ask of the caret, the view and the document ----

CPaibanArea* CPelmoraTables::GetCaretArea() const { return m_caret.GetCaretArea(); }

void CPelmoraTables::ClearTextSelection() { m_typing.SetEditAnchor(-1); }

void CPelmoraTables::RemoveCaret() {
  if (LiveOwner(m_view) != nullptr) ::DestroyCaret();
}

void CPelmoraTables::RedrawView(BOOL bErase) { RedrawOwner(m_view, bErase); }

void CPelmoraTables::UpdateView() { UpdateOwner(m_view); }

CWnd* CPelmoraTables::GetDialogParent() const { return m_view.GetOwner(); }

void CPelmoraTables::SetDocumentModified() { m_window.SetModifiedFlag(1); }

int CPelmoraTables::GetCaretCanvasX() const { return m_view.DocToCanvasX(m_caret.GetDocPoint().x); }

void CPelmoraTables::SetCaretCanvasX(int x) { m_caret.SetDocX(m_view.CanvasToDocX(x)); }

CPoint CPelmoraTables::CanvasToDocument(CPoint pt) const { return m_view.CanvasToDoc(pt); }

CRect CPelmoraTables::GetVisibleCanvasRect() const {
  CWnd* pWnd = LiveOwner(m_view);
  if (pWnd == nullptr) return CRect();
  CRect rc;
  pWnd->GetClientRect(&rc);
  rc.OffsetRect(m_view.GetHScroll(), m_view.GetVScroll());
  return rc;
}

namespace {

using mouse_detail::ProgramCursor;

// The cursor of a table drag mode.
HCURSOR TableDragCursor(int nMode) {
  switch (nMode) {
    case TABLE_DRAG_MOVE_TABLE: return ProgramCursor(TABLE_CURSOR_MOVE_TABLE);
    case TABLE_DRAG_SELECT_COLUMNS: return ProgramCursor(TABLE_CURSOR_SELECT_COLUMN);
    case TABLE_DRAG_SELECT_ROWS: return ProgramCursor(TABLE_CURSOR_SELECT_ROW);
    case TABLE_DRAG_ROW_HEIGHT: return ProgramCursor(TABLE_CURSOR_ROW_HEIGHT);
    case TABLE_DRAG_BOUNDARY:
    case TABLE_DRAG_BOUNDARY_ONE_ROW: return ProgramCursor(TABLE_CURSOR_BOUNDARY);
    case TABLE_DRAG_SELECT_CELLS: return ProgramCursor(TABLE_CURSOR_SELECT_CELL);
    default: return ::LoadCursorA(nullptr, IDC_ARROW);
  }
}

// The table row a press at the canvas point drags: the zone under the point (the cell's
// cursor decides it again, as the press confirms it) starts a table drag. Null over a
// cell's text and outside tables.
CTable* TableDragRowAt(CColumnPaibanArea& body, const CPelmoraView& view, const CDragState& drag, CPoint c) {
  CTablePaibanArea* pCell = dynamic_cast<CTablePaibanArea*>(body.ObjectFromPoint(c.x, c.y, 0));
  if (pCell == nullptr || pCell->GetTable() == nullptr) return nullptr;
  const CPoint d = view.CanvasToDoc(c);
  pCell->GetCursor(d.x, d.y);
  const int nMode = drag.m_nHandle;
  if (nMode < TABLE_DRAG_FIRST || nMode > TABLE_DRAG_LAST) return nullptr;
  return pCell->GetTable();
}

}  // namespace

BOOL CPelmoraTables::BeginDrag(CPoint c) {
  CTable* pRow = TableDragRowAt(m_body, m_view, m_selection.GetDragState(), c);
  if (pRow == nullptr) return FALSE;
  SetDragRow(pRow);
  pRow->BeginDrag(c.x, c.y);
  return TRUE;
}

void CPelmoraTables::TrackDrag(CPoint c) { GetDragRow()->TrackDrag(c.x, c.y); }

void CPelmoraTables::EndDrag(CPoint c) {
  CTable* pRow = GetDragRow();
  SetDragRow(nullptr);
  m_selection.SetButtonDown(0);
  pRow->EndDrag(c.x, c.y);
  m_selection.GetDragState().m_nHandle = DRAG_HANDLE_NONE;
}

HCURSOR CPelmoraTables::GetDragCursor() const {
  return TableDragCursor(m_selection.GetDragState().m_nHandle);
}

BOOL CPelmoraTables::GetCellCursor(CDrawObject* pHit, CPoint p, HCURSOR* phCursor) {
  CTablePaibanArea* pCell = dynamic_cast<CTablePaibanArea*>(pHit);
  if (pCell == nullptr) return FALSE;
  const CPoint d = m_view.CanvasToDoc(p);
  HCURSOR hCell = pCell->GetCursor(d.x, d.y);
  if (m_selection.GetDragState().m_nHandle != TABLE_DRAG_TEXT) *phCursor = hCell;
  return TRUE;
}

BOOL CPelmoraTables::EditCaretCellFormula() {
  CTablePaibanArea* pCell = dynamic_cast<CTablePaibanArea*>(m_caret.GetCurArea());
  if (pCell == nullptr || pCell->m_pszFormula == nullptr) return FALSE;
  pCell->EditFormula();
  return TRUE;
}

BOOL CPelmoraTables::EditBiasHeadFont() {
  // A cell with a bias head: the dialog edits the font of the head's labels.
  CTablePaibanArea* pHeadCell = GetSingleSelectedCell();
  CTable* pHeadRow = pHeadCell != nullptr ? pHeadCell->GetTable() : nullptr;
  if (pHeadRow != nullptr && pHeadCell->m_pBiasHead != nullptr && pHeadRow->GetArea() != nullptr) {
    CFontDescr headFont(pHeadCell->m_pBiasHead->m_font);
    if (!GetEngineDialogs()->RunFontDialog(m_view.GetOwner(), headFont)) return TRUE;
    BeginTableRowsChange(pHeadRow->GetArea(), pHeadRow->GetFirstTableRow()->m_nAnchorLine,
                           pHeadRow->GetLastRow()->m_nAnchorLine);
    pHeadCell->m_pBiasHead->m_font.CopyFrom(headFont);
    EndTableRowsChange();
    m_window.SetModifiedFlag(TRUE);
    RedrawOwner(m_view, TRUE);
    return TRUE;
  }
  return FALSE;
}

// ---- What the areas ask ----

BOOL CPelmoraTables::HasTableCellSelection() const { return GetSelectedTableRow() != nullptr; }

void CPelmoraTables::ClearTableCellSelection() { ClearTableSelection(); }

void CPelmoraTables::OnTableRowDeleted(CDrawObject* pRow) {
  // A row belongs to the table that holds it: when that table keeps the cell selection, the
  // selection cannot outlive the row. (The table is compared by address: the table class is
  // only declared here.)
  if (GetSelectedTableRow() == nullptr) return;
  for (const CDrawObject* p = pRow; p != nullptr; p = p->m_pParent)
    if (static_cast<const void*>(p) == static_cast<const void*>(GetSelectedTableRow())) {
      ClearTableSelection();
      return;
    }
}
