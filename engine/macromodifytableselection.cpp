/*
 * Undoes and redoes a table operation by replacing a text range of one area with a stored
 * snapshot. The range has one start for both states, while its end differs before and after the
 * operation. SaveBefore must run ahead of the operation and SaveAfter once it is done; each keeps
 * the text, the area's runs and the caret's area of its state. Remove puts the "before" state into
 * the document and then exchanges the two states, so that the next call goes the other way.
 */
#include "engine/macromodifytableselection.h"

#include <utility>

#include "engine/pelmoracaret.h"
#include "engine/pelmoratyping.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/paraarea.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroModifyTableSelection, CMacroModifyBase)

CMacroModifyTableSelection::CMacroModifyTableSelection(CPaibanArea* pArea, LONG nPos, LONG nSel1, LONG nSel2,
                                                       LONG nRangeStart, LONG nBeforeEnd, LONG nAfterEnd,
                                                       BYTE bGroupStart)
    : CMacroModifyBase(pArea, nPos, MACRO_KIND_CHANGED, bGroupStart),
      m_pBefore(new CMemFile(1024)),
      m_pAfter(new CMemFile(1024)),
      m_nSel1(nSel1),
      m_nSel2(nSel2),
      m_nRangeStart(nRangeStart),
      m_nBeforeEnd(nBeforeEnd),
      m_nAfterEnd(nAfterEnd),
      m_pAreaBefore(nullptr),
      m_pAreaAfter(nullptr) {}

CMacroModifyTableSelection::~CMacroModifyTableSelection() {
  delete m_pBefore;
  delete m_pAfter;
}

namespace {

// The table cell an area is, as (row line in the row's area, cell index); unset when the
// area is no table cell.
tagMacroCell CellOfArea(CPaibanArea* pArea) {
  tagMacroCell cell;
  if (pArea == nullptr) return cell;
  CDrawObject* pRowObject = pArea->m_pParent;
  CTableRowAccess* pRow = AsTableRow(pRowObject);
  if (pRow == nullptr || pRowObject->m_pParent == nullptr) return cell;
  CPaibanArea* pRowArea = pRowObject->m_pParent->AsPaibanArea();
  if (pRowArea == nullptr) return cell;
  for (int c = 0; c < pRow->GetCellCount(); ++c) {
    if (pRow->GetCellArea(c) != pArea) continue;
    const int nPos = pRowArea->FindObjectPosition(pRowObject);
    if (nPos < 0) return cell;
    // A row line and a cell index can be looked up again after Remove has deleted the range and
    // inserted it anew, whereas a pointer to a cell in that range might no longer hold.
    cell.nRowLine = pRowArea->LineFromPosition(nPos);
    cell.nCell = c;
    return cell;
  }
  return cell;
}

// The caret's current area as the table records remember it: the area, or (when it is a
// table cell) the cell's row line and index.
void RememberCurrentArea(const CPelmoraCaret& caret, CPaibanArea*& pArea, tagMacroCell& cell) {
  CPaibanArea* pCurrent = caret.GetCurArea();
  cell = CellOfArea(pCurrent);
  // At most one of the two is set: for a cell the pointer is null, which sends Remove to the
  // lookup by row and index.
  pArea = cell.IsSet() ? nullptr : pCurrent;
}

}  // namespace

void CMacroModifyTableSelection::SaveBefore(const CPelmoraCaret& caret) {
  RememberCurrentArea(caret, m_pAreaBefore, m_CellBefore);
  if (m_pArea == nullptr) return;
  // With a range start of 10, a before end of 14 and an after end of 20, this writes 10 to 14 and
  // SaveAfter writes 10 to 20.
  WriteRange(m_pArea, *m_pBefore, m_nRangeStart, m_nBeforeEnd, FALSE);
  m_RunsBefore.Save(m_pArea);
}

void CMacroModifyTableSelection::SaveAfter(const CPelmoraCaret& caret) {
  RememberCurrentArea(caret, m_pAreaAfter, m_CellAfter);
  if (m_pArea == nullptr) return;
  WriteRange(m_pArea, *m_pAfter, m_nRangeStart, m_nAfterEnd, FALSE);
  m_RunsAfter.Save(m_pArea);
}

void CMacroModifyTableSelection::Remove(CUndoReplayContext& context) {
  if (m_pArea == nullptr) return;
  m_pArea->m_nCaret = m_nRangeStart;
  // Caret and anchor span the range as it stands in the document now, so m_nAfterEnd has to match
  // the present state. With start 10 and ends 14 and 20, the first call deletes 10 to 20; the swap
  // below makes m_nAfterEnd 14, and the next call deletes 10 to 14.
  context.typing.SetEditAnchor(m_nAfterEnd);
  m_pArea->DeleteSelection();
  InsertSnapshot(m_pArea, *m_pBefore);
  if (m_RunsBefore.nTextLength >= 0) {
    m_RunsBefore.Apply(m_pArea);
    // Lines are broken only after the runs are back, since the text went in under other runs.
    m_pArea->LayoutLines(m_pArea->LineFromPosition(m_nRangeStart), LAYOUT_UNTIL_STABLE);
  }
  std::swap(m_pBefore, m_pAfter);
  m_RunsBefore.Swap(m_RunsAfter);
  std::swap(m_nBeforeEnd, m_nAfterEnd);
  std::swap(m_nSel1, m_nSel2);
  // m_nPos is not exchanged, so the caret goes to the same position in both directions; it is
  // clamped because the text may now be shorter.
  m_pArea->m_nCaret = ClampPosition(m_pArea, m_nPos);
  context.typing.SetEditAnchor(-1);
  // This reads the state just put in, so it has to come before the swap below. A cell is searched
  // for only now because it may belong to the inserted text; if none is found, the current area
  // stays as it is.
  if (m_pAreaBefore != nullptr)
    context.caret.SetCurrentArea(m_pAreaBefore);
  else if (CPaibanArea* pCell = FindCellArea(m_pArea, m_CellBefore))
    context.caret.SetCurrentArea(pCell);
  std::swap(m_pAreaBefore, m_pAreaAfter);
  std::swap(m_CellBefore, m_CellAfter);
}

// Both areas count, because after an exchange either one can be the area that Remove makes
// current.
BOOL CMacroModifyTableSelection::Names(const CDrawObject* pObject) const {
  return CMacroBase::Names(pObject) || LiesIn(m_pAreaBefore, pObject) || LiesIn(m_pAreaAfter, pObject);
}
