// The formula mode of the table cells: the cell names a table shows while a formula waits for
// cells to be picked, and what the cells' formula editor asks of the engine.
#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/tableformulahost.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

void CPelmora::DrawFormulaPick(Gdiplus::Graphics* pGraphics) {
  CTablePaibanArea* pCell = LivePickCell();
  if (pCell == nullptr) return;
  if (CTable* pRow = pCell->GetTable()) pRow->DrawCellNames(pGraphics);
}

CPaibanArea* CPelmora::GetCaretArea() const { return m_pCurArea != nullptr ? m_pCurArea : const_cast<CPelmora*>(this); }

void CPelmora::ClearTextSelection() { m_nAnchor = -1; }

void CPelmora::RemoveCaret() {
  if (LiveOwner(this) != nullptr) ::DestroyCaret();
}

void CPelmora::RedrawView(BOOL bErase) { RedrawOwner(this, bErase); }

void CPelmora::UpdateView() { UpdateOwner(this); }
