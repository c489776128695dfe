/*
 * Takes a text range out of an area or puts it back from a snapshot. The constructor reads the
 * range from the area, so it must run while the text is there: after an insertion, but before a
 * deletion. Remove deletes the range, and Restore inserts the snapshot, then the paragraph runs,
 * then the ranges of the hyperlinks that were kept.
 */
#include "engine/macroselection.h"

#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/enginewindowservices.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoratyping.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroSelection, CMacroBase)

CMacroSelection::CMacroSelection(CPaibanArea* pArea, LONG nPos, LONG nEnd, SHORT nKind, BYTE bGroupStart)
    : CMacroBase(pArea, nPos, nKind, bGroupStart), m_Snapshot(1024), m_nEnd(nEnd) {
  if (pArea == nullptr) return;
  const LONG nStart = std::min(nPos, nEnd);
  const LONG nStop = std::max(nPos, nEnd);
  // Only what deleting the range takes out goes into the snapshot: floating objects merely
  // anchored on its lines stay in the document, and putting copies of them back would
  // double them.
  WriteRange(pArea, m_Snapshot, nStart, nStop, FALSE);
  m_Runs.Save(pArea);
  if (nKind != MACRO_KIND_REMOVED) return;
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  if (pPara == nullptr) return;
  for (int i = 0; i < pPara->GetHyperLinkCount(); ++i) {
    const tagHyperLink* pLink = pPara->GetHyperLink(i);
    // For a range of 10 to 20, a link at 5 to 10 is left out because it ends where the range
    // starts, while a link at 20 to 25 is kept because it touches the end. Links that start beyond
    // the end are not kept.
    if (pLink->m_nEnd > nStart && pLink->m_nStart <= nStop) {
      m_arrLinks.Add((DWORD)i);
      m_arrLinks.Add((DWORD)pLink->m_nStart);
      m_arrLinks.Add((DWORD)pLink->m_nEnd);
    }
  }
}

CMacroSelection::~CMacroSelection() = default;

void CMacroSelection::Remove(CUndoReplayContext& context) {
  if (m_pArea == nullptr) return;
  m_pArea->m_nCaret = m_nPos;
  // Caret and anchor span the range; m_nPos may be either end of it.
  context.typing.SetEditAnchor(m_nEnd);
  m_pArea->DeleteSelection();
  m_pArea->LayoutLines(m_pArea->LineFromPosition(m_pArea->m_nCaret), LAYOUT_UNTIL_STABLE);
  context.window.ScrollToCaret();
  if (dynamic_cast<CParaPaibanArea*>(m_pArea) != nullptr)
    if (CPaibanArea* pCell = FindCellArea(m_pArea, m_CellBefore)) context.caret.SetCurrentArea(pCell);
}

void CMacroSelection::Restore(CUndoReplayContext& context) {
  if (m_pArea == nullptr) return;
  context.typing.SetEditAnchor(-1);
  // The text goes in at the lower end, whichever of the two that is. With m_nPos 20 and m_nEnd 10
  // it is inserted at 10, and the caret is put at 20 afterwards.
  m_pArea->m_nCaret = std::min(m_nEnd, m_nPos);
  InsertSnapshot(m_pArea, m_Snapshot);
  if (m_Runs.nTextLength >= 0) {
    m_Runs.Apply(m_pArea);
    m_pArea->LayoutLines(m_pArea->LineFromPosition(std::min(m_nEnd, m_nPos)), LAYOUT_UNTIL_STABLE);
  }
  m_pArea->m_nCaret = ClampPosition(m_pArea, m_nPos);
  if (m_arrLinks.GetSize() > 0) {
    if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea)) {
      // Each link takes three entries. Only the start and end of a link still in the list are set
      // back, found by its index; a link that is gone is not created again here.
      for (int i = 0; i + 2 < m_arrLinks.GetSize(); i += 3) {
        const int nIndex = (int)m_arrLinks[i];
        if (nIndex < 0 || nIndex >= pPara->GetHyperLinkCount()) continue;
        tagHyperLink* pLink = pPara->GetHyperLink(nIndex);
        pLink->m_nStart = (LONG)m_arrLinks[i + 1];
        pLink->m_nEnd = (LONG)m_arrLinks[i + 2];
      }
    }
    RedrawOwner(context.view, FALSE);
  }
  if (dynamic_cast<CParaPaibanArea*>(m_pArea) != nullptr)
    if (CPaibanArea* pCell = FindCellArea(m_pArea, m_CellAfter)) context.caret.SetCurrentArea(pCell);
}
