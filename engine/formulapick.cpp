// The formula mode of the table cells: the cell names a table shows while a formula waits for
// cells to be picked, and what the tables' host (engine/pelmoratables.h) asks of the caret and
// the view.
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

void CPelmora::DrawFormulaPick(Gdiplus::Graphics* pGraphics) {
  CTablePaibanArea* pCell = GetTables().LivePickCell();
  if (pCell == nullptr) return;
  if (CTable* pRow = pCell->GetTable()) pRow->DrawCellNames(pGraphics);
}
