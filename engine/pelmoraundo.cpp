// The engine's undo history: pushing records, undoing and redoing whole groups, clearing.
#include "engine/pelmoraundo.h"

#include <algorithm>

#include "engine/macrochangepara.h"
#include "engine/macrochar.h"
#include "engine/macrodrawobject.h"
#include "engine/macroempty.h"
#include "engine/macroselection.h"
#include "engine/macrotexthyperlink.h"
#include "engine/pelmora.h"
#include "engine/pelmoraselection.h"
#include "engine/uihooks.h"
#include "engine/undo.h"

namespace {

CMacroBase* RecordAt(const CObArray& arr, int i) { return static_cast<CMacroBase*>(arr[i]); }

// Sets the replaying flag around one record, so that area code the record reuses records
// nothing; the flag is cleared even when the record throws.
class CReplayGuard {
 public:
  explicit CReplayGuard(BYTE& flag) : m_flag(flag) { m_flag = 1; }
  ~CReplayGuard() { m_flag = 0; }
  CReplayGuard(const CReplayGuard&) = delete;
  CReplayGuard& operator=(const CReplayGuard&) = delete;

 private:
  BYTE& m_flag;
};

// A record applied in a table cell changed the cell's text: the formulas that name the cell
// show their results for the text it now has (through the installed hooks, else directly).
void RecalcFormulasAfterReplay(CPelmora* pEngine, CPaibanArea* pArea) {
  if (pArea == nullptr || pArea == pEngine) return;
  CEngineUiHooks* pHooks = GetEngineUiHooks();
  if (pHooks != nullptr)
    pHooks->RecalcFormulasOfCell(pArea);
  else
    RecalcTableFormulasOfCell(pArea);
  // The caret's cell counts its text from here: leaving it recomputes only after a new edit.
  pEngine->GetCaret().CellTextRestored(pArea);
}

}  // namespace

CPelmoraUndo::CPelmoraUndo(CPelmora* pEngine) : m_pEngine(pEngine), m_nUndoPos(-1), m_bReplaying(0) {}

CPelmoraUndo::~CPelmoraUndo() { Clear(); }

CMacroBase* CPelmoraUndo::GetRecord(int nIndex) const { return RecordAt(m_arrUndo, nIndex); }

void CPelmoraUndo::Clear() {
  // Newest first: a later record may refer to what an earlier one owns.
  for (int i = m_arrUndo.GetSize() - 1; i >= 0; --i) delete RecordAt(m_arrUndo, i);
  m_arrUndo.RemoveAll();
  m_nUndoPos = -1;
}

BOOL CPelmoraUndo::Push(CMacroBase* pRecord) {
  if (pRecord == nullptr) return FALSE;

  // 1. A record made by area code that an undo or redo reuses is not kept.
  if (m_bReplaying) {
    pRecord->OnDiscarded();
    delete pRecord;
    return FALSE;
  }

  // 2. An empty record stands for a change that was not recorded: nothing older can be
  // replayed against the document any more. The document did change.
  if (pRecord->IsKindOf(RUNTIME_CLASS(CMacroEmpty))) {
    delete pRecord;
    Clear();
    m_pEngine->SetModifiedFlag(TRUE);
    return TRUE;
  }

  // 3. The undone records can no longer be redone.
  if (m_nUndoPos >= 0) {
    for (int i = m_arrUndo.GetSize() - 1; i >= m_nUndoPos; --i) {
      delete RecordAt(m_arrUndo, i);
      m_arrUndo.RemoveAt(i);
    }
  }
  m_arrUndo.Add(pRecord);

  // Beyond the limit the oldest groups go, each as a whole, so that no user action is left
  // half undoable. The group being pushed to is kept even when it alone exceeds the limit.
  while (m_arrUndo.GetSize() > UNDO_HISTORY_LIMIT) {
    int nGroupEnd = 1;
    while (nGroupEnd < m_arrUndo.GetSize() && !RecordAt(m_arrUndo, nGroupEnd)->IsGroupStart()) ++nGroupEnd;
    if (nGroupEnd >= m_arrUndo.GetSize()) break;
    for (int i = nGroupEnd - 1; i >= 0; --i) delete RecordAt(m_arrUndo, i);
    m_arrUndo.RemoveAt(0, nGroupEnd);
  }

  m_nUndoPos = -1;
  m_pEngine->SetModifiedFlag(TRUE);
  pRecord->OnAdded(m_pEngine);
  return TRUE;
}

BOOL CPelmoraUndo::Push(const tagUndoRequest& request) {
  // Refused before anything is made: the request's area code is being replayed.
  if (m_bReplaying) return FALSE;

  CPaibanArea* pArea = request.pArea != nullptr ? request.pArea : m_pEngine;
  CMacroBase* pRecord = nullptr;
  switch (request.nKind) {
    case UNDO_REQUEST_CHANGE_PARA: {
      CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
      if (pPara == nullptr) return FALSE;
      pRecord = new CMacroChangePara(pPara, request.nStart, request.nEnd);
      pRecord->m_nPos = request.nCaret;
      break;
    }
    case UNDO_REQUEST_TEXT_HYPERLINK: {
      CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
      if (pPara == nullptr) return FALSE;
      // A link an edit removed: it joins the edit's group.
      const SHORT nKind = request.nFlag == 0 ? (SHORT)MACRO_KIND_LINK_ADDED : (SHORT)request.nFlag;
      pRecord = new CMacroTextHyperLink(pPara, request.nCaret, nKind,
                                        0, request.nLinkIndex, request.nLinkType, request.nLinkStart,
                                        request.nLinkEnd, request.strLinkPath, request.strLinkText);
      break;
    }
    case UNDO_REQUEST_EMPTY:
      pRecord = new CMacroEmpty;
      break;
    case UNDO_REQUEST_DRAW_OBJECT:
      if (request.pObject == nullptr) return FALSE;
      // An insertion is never a record that owns its object from the start.
      pRecord = new CMacroDrawObject(pArea, request.nCaret,
                                     request.nFlag == 1 ? MACRO_KIND_ADDED : MACRO_KIND_REMOVED, request.pObject, 1);
      break;
    default:
      return FALSE;
  }
  return Push(pRecord);
}

void CPelmoraUndo::UndoLastGroup() {
  const int nCount = m_arrUndo.GetSize();
  if (m_nUndoPos > nCount) m_nUndoPos = nCount;
  BOOL bApplied = FALSE;
  for (;;) {
    int i = m_nUndoPos < 0 ? m_arrUndo.GetSize() : m_nUndoPos;
    if (i <= 0) break;
    --i;
    m_nUndoPos = i;
    CMacroBase* pRecord = RecordAt(m_arrUndo, i);
    {
      CReplayGuard guard(m_bReplaying);
      pRecord->RestorePosition(m_pEngine);
      if (pRecord->IsRemoval())
        pRecord->Restore(m_pEngine);
      else
        pRecord->Remove(m_pEngine);
    }
    RecalcFormulasAfterReplay(m_pEngine, pRecord->m_pArea);
    bApplied = TRUE;
    if (pRecord->IsGroupStart()) break;
  }
  if (!bApplied) return;
  // The document now differs from what was saved.
  m_pEngine->SetModifiedFlag(TRUE);
  m_pEngine->UpdateCaret();
}

void CPelmoraUndo::RedoNextGroup() {
  if (m_nUndoPos < 0) return;
  if (m_nUndoPos >= m_arrUndo.GetSize()) {
    m_nUndoPos = -1;
    return;
  }
  for (;;) {
    CMacroBase* pRecord = RecordAt(m_arrUndo, m_nUndoPos);
    {
      CReplayGuard guard(m_bReplaying);
      pRecord->RestorePosition(m_pEngine);
      if (pRecord->IsRemoval())
        pRecord->Remove(m_pEngine);
      else
        pRecord->Restore(m_pEngine);
    }
    RecalcFormulasAfterReplay(m_pEngine, pRecord->m_pArea);
    ++m_nUndoPos;
    if (m_nUndoPos >= m_arrUndo.GetSize()) {
      m_nUndoPos = -1;
      break;
    }
    if (RecordAt(m_arrUndo, m_nUndoPos)->IsGroupStart()) break;
  }
  m_pEngine->SetModifiedFlag(TRUE);
  m_pEngine->UpdateCaret();
}

// ---- Records of the areas' edits ----

BOOL RecordCharEdit(CPelmora* pEngine, CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                    BOOL bGroupStart) {
  if (pEngine == nullptr || pEngine->GetUndo().IsReplaying()) return FALSE;
  return pEngine->PushUndoRecord(new CMacroChar(pArea, nPos, bDeletion ? MACRO_KIND_REMOVED : MACRO_KIND_ADDED,
                                                bGroupStart ? 1 : 0, nLead, nTrail));
}

BOOL RecordRangeEdit(CPelmora* pEngine, CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart) {
  if (pEngine == nullptr || pEngine->GetUndo().IsReplaying()) return FALSE;
  // The deletion frees the objects of the range, and undoing it brings back copies: a record
  // still naming one of them (its insertion, say) would replay against freed memory. The
  // history is emptied first, as when a figure leaves for good; the deletion itself stays
  // undoable.
  if (bDeletion && pArea != nullptr) {
    const LONG nLength = pArea->GetTextLength();
    const LONG nStop = std::min<LONG>(std::max(nPos, nEnd), nLength);
    for (LONG p = std::max<LONG>(0, std::min(nPos, nEnd)); p < nStop; ++p) {
      if (pArea->m_arrAttr[p] < ATTR_OBJECT) continue;
      const CDrawObject* pObject = pArea->GetObjectAt(p);
      if (pObject == nullptr || !pEngine->GetSelection().HistoryNames(pObject)) continue;
      pEngine->PushUndoRecord(new CMacroEmpty);
      break;
    }
  }
  return pEngine->PushUndoRecord(new CMacroSelection(pArea, nPos, nEnd, bDeletion ? MACRO_KIND_REMOVED : MACRO_KIND_ADDED,
                                                     bGroupStart ? 1 : 0));
}

BOOL RecordObjectDeletion(CPelmora* pEngine, CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart) {
  if (pEngine == nullptr || pEngine->GetUndo().IsReplaying() || pObject == nullptr) return FALSE;
  const LONG nPos = pArea != nullptr ? pArea->m_nCaret : -1;
  return pEngine->PushUndoRecord(new CMacroDrawObject(pArea, nPos, MACRO_KIND_REMOVED, pObject, bGroupStart ? 1 : 0));
}
