// The engine's undo history: pushing records, undoing and redoing whole groups, clearing.
#include "engine/pelmoraundo.h"

#include <algorithm>

#include "engine/enginewindowservices.h"
#include "engine/macrochangepara.h"
#include "engine/macrochar.h"
#include "engine/macrodrawobject.h"
#include "engine/macroempty.h"
#include "engine/macroselection.h"
#include "engine/macrotexthyperlink.h"
#include "engine/pelmoracaret.h"
#include "engine/uihooks.h"
#include "engine/undo.h"
#include "model/paraarea.h"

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
void RecalcFormulasAfterReplay(const CPaibanArea& body, CPelmoraCaret& caret, CPaibanArea* pArea) {
  if (pArea == nullptr || pArea == &body) return;
  CEngineUiHooks* pHooks = GetEngineUiHooks();
  if (pHooks != nullptr)
    pHooks->RecalcFormulasOfCell(pArea);
  else
    RecalcTableFormulasOfCell(pArea);
  // The caret's cell counts its text from here: leaving it recomputes only after a new edit.
  caret.CellTextRestored(pArea);
}

}  // namespace

CPelmoraUndo::CPelmoraUndo(CPaibanArea& body, CPelmoraCaret& caret, CEngineWindowServices& window)
    : m_body(body),
      m_caret(caret),
      m_window(window),
      m_nUndoPos(-1),
      m_bReplaying(0),
      m_nReplayIndex(-1),
      m_bReplayingRedo(FALSE),
      m_bNamedWhilePaused(FALSE),
      m_nNamedBefore(-1),
      m_nNamedAfter(-1) {}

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
    m_window.SetModifiedFlag(TRUE);
    return TRUE;
  }

  // 3. The undone records can no longer be redone.
  if (m_nUndoPos >= 0) {
    for (int i = m_arrUndo.GetSize() - 1; i >= m_nUndoPos; --i) {
      delete RecordAt(m_arrUndo, i);
      m_arrUndo.RemoveAt(i);
    }
  }
  if (pRecord->IsGroupStart())
    if (const CParaPaibanArea* pBody = dynamic_cast<const CParaPaibanArea*>(&m_body))
      pRecord->m_framesBefore.Take(*pBody);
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
  m_window.SetModifiedFlag(TRUE);
  pRecord->OnAdded();
  return TRUE;
}

BOOL CPelmoraUndo::Push(const tagUndoRequest& request) {
  // Refused before anything is made: the request's area code is being replayed.
  if (m_bReplaying) return FALSE;

  CPaibanArea* pArea = request.pArea != nullptr ? request.pArea : &m_body;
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

void CPelmoraUndo::SetReplaying(BOOL bReplaying) {
  m_bReplaying = bReplaying ? 1 : 0;
  // A paused command freed objects that records still name: none of them can replay.
  if (!bReplaying && m_nReplayIndex < 0 && m_bNamedWhilePaused) {
    m_bNamedWhilePaused = FALSE;
    Clear();
  }
}

BOOL CPelmoraUndo::Names(const CDrawObject* pObject) const {
  for (int i = 0; i < m_arrUndo.GetSize(); ++i)
    if (RecordAt(m_arrUndo, i)->Names(pObject)) return TRUE;
  return FALSE;
}

void CPelmoraUndo::NoteFreeing(const CDrawObject* pObject) {
  if (pObject == nullptr) return;
  if (m_nReplayIndex < 0) {
    if (Names(pObject)) m_bNamedWhilePaused = TRUE;
    return;
  }
  for (int i = 0; i < m_arrUndo.GetSize(); ++i) {
    if (!RecordAt(m_arrUndo, i)->Names(pObject)) continue;
    // The replayed record itself replays next in the other direction.
    const BOOL bBefore = i < m_nReplayIndex || (i == m_nReplayIndex && m_bReplayingRedo);
    if (bBefore)
      m_nNamedBefore = std::max(m_nNamedBefore, i);
    else if (m_nNamedAfter < 0 || i < m_nNamedAfter)
      m_nNamedAfter = i;
  }
}

int CPelmoraUndo::GroupStartOf(int nIndex) const {
  while (nIndex > 0 && !RecordAt(m_arrUndo, nIndex)->IsGroupStart()) --nIndex;
  return nIndex;
}

void CPelmoraUndo::DropFrom(int nFirst) {
  for (int i = m_arrUndo.GetSize() - 1; i >= std::max(0, nFirst); --i) {
    delete RecordAt(m_arrUndo, i);
    m_arrUndo.RemoveAt(i);
  }
  if (m_nUndoPos >= m_arrUndo.GetSize()) m_nUndoPos = -1;
}

void CPelmoraUndo::DropBefore(int nEnd) {
  nEnd = std::min(nEnd, (int)m_arrUndo.GetSize());
  if (nEnd <= 0) return;
  // Newest first: a later record may refer to what an earlier one owns.
  for (int i = nEnd - 1; i >= 0; --i) delete RecordAt(m_arrUndo, i);
  m_arrUndo.RemoveAt(0, nEnd);
  if (m_nUndoPos >= 0) m_nUndoPos = std::max<LONG>(0, m_nUndoPos - nEnd);
  if (m_arrUndo.GetSize() == 0) m_nUndoPos = -1;
}

void CPelmoraUndo::Replay(CUndoReplayContext& context, int nIndex, BOOL bUndo) {
  CMacroBase* pRecord = RecordAt(m_arrUndo, nIndex);
  m_nReplayIndex = nIndex;
  m_bReplayingRedo = !bUndo;
  {
    CReplayGuard guard(m_bReplaying);
    // Cleared again even when the record throws.
    struct CIndexGuard {
      int& n;
      ~CIndexGuard() { n = -1; }
    } index{m_nReplayIndex};
    pRecord->FindArea();
    pRecord->RestorePosition(context);
    if (pRecord->IsRemoval() == bUndo)
      pRecord->Restore(context);
    else
      pRecord->Remove(context);
  }
  RecalcFormulasAfterReplay(m_body, m_caret, pRecord->m_pArea);
}

void CPelmoraUndo::UndoLastGroup(CUndoReplayContext& context) {
  const int nCount = m_arrUndo.GetSize();
  if (m_nUndoPos > nCount) m_nUndoPos = nCount;
  m_nNamedBefore = -1;
  m_nNamedAfter = -1;
  BOOL bApplied = FALSE;
  BOOL bCleared = FALSE;
  for (;;) {
    int i = m_nUndoPos < 0 ? m_arrUndo.GetSize() : m_nUndoPos;
    if (i <= 0) break;
    --i;
    m_nUndoPos = i;
    Replay(context, i, TRUE);
    bApplied = TRUE;
    // A record of this very group, still to be undone, names a freed object: the undo
    // stops here and nothing can be undone or redone any more.
    if (m_nNamedBefore >= 0 && m_nNamedBefore >= GroupStartOf(i)) {
      Clear();
      bCleared = TRUE;
      break;
    }
    if (RecordAt(m_arrUndo, i)->IsGroupStart()) break;
  }
  if (!bCleared && bApplied && m_nUndoPos >= 0 && m_nUndoPos < m_arrUndo.GetSize()) {
    // The frames the action's layout moved go back where they stood before it.
    if (CParaPaibanArea* pBody = dynamic_cast<CParaPaibanArea*>(&m_body)) {
      const int nLine = RecordAt(m_arrUndo, m_nUndoPos)->m_framesBefore.PutBack(*pBody);
      if (nLine >= 0) pBody->LayoutLines(nLine, 0);
    }
  }
  if (!bCleared) {
    // Undone records that name a freed object cannot be redone, nor anything after them;
    // older records that name one cannot be undone, nor anything before them.
    if (m_nNamedAfter >= 0 && m_nNamedAfter < m_arrUndo.GetSize()) DropFrom(GroupStartOf(m_nNamedAfter));
    if (m_nNamedBefore >= 0) DropBefore(m_nUndoPos < 0 ? m_arrUndo.GetSize() : m_nUndoPos);
  }
  m_nNamedBefore = -1;
  m_nNamedAfter = -1;
  if (!bApplied) return;
  // The document now differs from what was saved.
  m_window.SetModifiedFlag(TRUE);
  m_window.UpdateCaret();
}

void CPelmoraUndo::RedoNextGroup(CUndoReplayContext& context) {
  if (m_nUndoPos < 0) return;
  if (m_nUndoPos >= m_arrUndo.GetSize()) {
    m_nUndoPos = -1;
    return;
  }
  m_nNamedBefore = -1;
  m_nNamedAfter = -1;
  for (;;) {
    Replay(context, m_nUndoPos, FALSE);
    ++m_nUndoPos;
    // The redone record freed an object that records still to be redone name: they go,
    // with everything after them.
    if (m_nNamedAfter >= 0) {
      DropFrom(m_nUndoPos);
      m_nUndoPos = -1;
      break;
    }
    if (m_nUndoPos >= m_arrUndo.GetSize()) {
      m_nUndoPos = -1;
      break;
    }
    if (RecordAt(m_arrUndo, m_nUndoPos)->IsGroupStart()) break;
  }
  // Records already redone that name a freed object can no longer be undone, nor anything
  // before them.
  if (m_nNamedBefore >= 0) DropBefore(m_nUndoPos < 0 ? m_arrUndo.GetSize() : m_nUndoPos);
  m_nNamedBefore = -1;
  m_nNamedAfter = -1;
  m_window.SetModifiedFlag(TRUE);
  m_window.UpdateCaret();
}

// ---- Records of the areas' edits ----

BOOL CPelmoraUndo::RecordCharEdit(CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                                  BOOL bGroupStart) {
  if (IsReplaying()) return FALSE;
  return Push(new CMacroChar(pArea, nPos, bDeletion ? MACRO_KIND_REMOVED : MACRO_KIND_ADDED, bGroupStart ? 1 : 0, nLead,
                             nTrail));
}

BOOL CPelmoraUndo::RecordRangeEdit(CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart) {
  // The deletion frees the objects of the range, and undoing it brings back copies. The
  // caret forgets areas inside them. A record still naming one of them (its insertion, say)
  // would replay against freed memory: outside a replay the history is emptied first, as
  // when a figure leaves for good, and the deletion itself stays undoable; during one the
  // history gives up what it must when the replay is done.
  if (bDeletion && pArea != nullptr) {
    const LONG nLength = pArea->GetTextLength();
    const LONG nStop = std::min<LONG>(std::max(nPos, nEnd), nLength);
    BOOL bNamed = FALSE;
    for (LONG p = std::max<LONG>(0, std::min(nPos, nEnd)); p < nStop; ++p) {
      if (pArea->m_arrAttr[p] < ATTR_OBJECT) continue;
      const CDrawObject* pObject = pArea->GetObjectAt(p);
      if (pObject == nullptr) continue;
      m_caret.ForgetAreasIn(pObject);
      if (IsReplaying())
        NoteFreeing(pObject);
      else if (!bNamed && Names(pObject))
        bNamed = TRUE;
    }
    if (bNamed) Push(new CMacroEmpty);
  }
  if (IsReplaying()) return FALSE;
  return Push(
      new CMacroSelection(pArea, nPos, nEnd, bDeletion ? MACRO_KIND_REMOVED : MACRO_KIND_ADDED, bGroupStart ? 1 : 0));
}

BOOL CPelmoraUndo::RecordObjectDeletion(CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart) {
  if (IsReplaying() || pObject == nullptr) return FALSE;
  const LONG nPos = pArea != nullptr ? pArea->m_nCaret : -1;
  return Push(new CMacroDrawObject(pArea, nPos, MACRO_KIND_REMOVED, pObject, bGroupStart ? 1 : 0));
}
