// The formula mode of the table cells: the cell names a table shows while a formula waits for
// cells to be picked.
#include "engine/formulapick.h"
#include "engine/pelmoratables.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"

void DrawFormulaPickCellNames(const CPelmoraTables& tables, Gdiplus::Graphics* pGraphics) {
  CTablePaibanArea* pCell = tables.LivePickCell();
  if (pCell == nullptr) return;
  if (CTable* pRow = pCell->GetTable()) pRow->DrawCellNames(pGraphics);
}
