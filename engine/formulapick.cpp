// The cell names a table shows while a formula waits for cells to be picked.
#include "engine/pelmora.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"

void CPelmora::DrawFormulaPick(Gdiplus::Graphics* pGraphics) {
  if (m_pPickCell == nullptr) return;
  if (CTable* pRow = m_pPickCell->GetTable()) pRow->DrawCellNames(pGraphics);
}
