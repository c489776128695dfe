// The engine's side of the tables' mouse handling: the table drags, cell cursors and formula
// double clicks the engine's mouse handling hands to the tables.
#include "engine/mouse_internal.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/win/winuser.h"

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
CTable* TableDragRowAt(CPelmora* pEngine, CPoint c) {
  CTablePaibanArea* pCell = dynamic_cast<CTablePaibanArea*>(pEngine->ObjectFromPoint(c.x, c.y, 0));
  if (pCell == nullptr || pCell->GetTable() == nullptr) return nullptr;
  const CPoint d = pEngine->CanvasToDoc(c);
  pCell->GetCursor(d.x, d.y);
  if (g_nDragHandle < TABLE_DRAG_FIRST || g_nDragHandle > TABLE_DRAG_LAST) return nullptr;
  return pCell->GetTable();
}

}  // namespace

BOOL CPelmora::BeginTableDrag(CPoint c) {
  CTable* pRow = TableDragRowAt(this, c);
  if (pRow == nullptr) return FALSE;
  GetTables().SetDragRow(pRow);
  pRow->BeginDrag(c.x, c.y);
  return TRUE;
}

void CPelmora::TrackTableDrag(CPoint c) { GetTables().GetDragRow()->TrackDrag(c.x, c.y); }

void CPelmora::EndTableDrag(CPoint c) {
  CTable* pRow = GetTables().GetDragRow();
  GetTables().SetDragRow(nullptr);
  GetSelection().SetButtonDown(0);
  pRow->EndDrag(c.x, c.y);
  g_nDragHandle = DRAG_HANDLE_NONE;
}

HCURSOR CPelmora::GetTableDragCursor() const { return TableDragCursor(g_nDragHandle); }

BOOL CPelmora::GetTableCellCursor(CDrawObject* pHit, CPoint p, HCURSOR* phCursor) {
  CTablePaibanArea* pCell = dynamic_cast<CTablePaibanArea*>(pHit);
  if (pCell == nullptr) return FALSE;
  const CPoint d = CanvasToDoc(p);
  HCURSOR hCell = pCell->GetCursor(d.x, d.y);
  if (g_nDragHandle != TABLE_DRAG_TEXT) *phCursor = hCell;
  return TRUE;
}

BOOL CPelmora::EditCaretCellFormula() {
  CTablePaibanArea* pCell = dynamic_cast<CTablePaibanArea*>(m_caret.GetCurArea());
  if (pCell == nullptr || pCell->m_pszFormula == nullptr) return FALSE;
  pCell->EditFormula();
  return TRUE;
}
