// The base undo record (where its change was and how the caret goes back there), the paragraph
// runs a record keeps, and the pieces the records of engine/macro<kind>.cpp share.
#include "engine/undo.h"

#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/enginewindowservices.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoraselection.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/paraarea.h"
#include "platform/core/file.h"

IMPLEMENT_DYNAMIC(CMacroBase, CObject)
IMPLEMENT_DYNAMIC(CMacroModifyBase, CMacroBase)

namespace {

// The last caret position of an area: before its final "\r".
LONG LastPosition(const CPaibanArea* pArea) { return std::max(0, pArea->GetTextLength() - 1); }

// The area's line of the position scrolled into view.
void ScrollToPosition(CEngineWindowServices& window, CPaibanArea* pArea) {
  (void)pArea;
  window.ScrollToCaret();
}

}  // namespace

namespace undo_detail {

// Drops the selected object (the Esc key's deselection): selection cleared, window
// invalidated, drag handle reset.
void DeselectObject(CUndoReplayContext& context) {
  if (context.selection.GetSelected() == nullptr) return;
  context.selection.SetSelected(nullptr);
  context.selection.GetDragState().m_nHandle = -1;
  InvalidateOwner(context.view, FALSE);
}

LONG ClampPosition(const CPaibanArea* pArea, LONG nPos) {
  return std::max<LONG>(0, std::min<LONG>(nPos, LastPosition(pArea)));
}

// The cell area a remembered table cell names, null when its row or cell no longer exists.
CPaibanArea* FindCellArea(CPaibanArea* pArea, const tagMacroCell& cell) {
  if (pArea == nullptr || !cell.IsSet()) return nullptr;
  if (cell.nRowLine >= pArea->GetLineCount()) return nullptr;
  CTableRowAccess* pRow = AsTableRow(pArea->GetTableAtLine(cell.nRowLine));
  if (pRow == nullptr || cell.nCell >= pRow->GetCellCount()) return nullptr;
  return pRow->GetCellArea(cell.nCell);
}

LONG LayoutListIndex(CDrawObject* pObject) {
  if (pObject == nullptr || pObject->IsInline()) return -1;
  CObArray* pList = pObject->GetLayoutList();
  for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
    if ((*pList)[i] == pObject) return i;
  return -1;
}

void MoveToListPlace(CDrawObject* pObject, LONG nIndex) {
  CObArray* pList = pObject->GetLayoutList();
  if (pList == nullptr) return;
  for (int i = pList->GetSize() - 1; i >= 0; --i) {
    if ((*pList)[i] != pObject) continue;
    pList->RemoveAt(i);
    pList->InsertAt(std::clamp<LONG>(nIndex, 0, pList->GetSize()), pObject);
    return;
  }
}

// Reads a range form into a fresh paragraph area whose parent is the record's area (so
// that it finds the document's tables) and inserts it at the area's caret.
// Floating objects the range form carries (those standing within the range's lines) are
// dropped: deleting a range never takes them out of the document, so inserting them again
// would double them.
BOOL LiesIn(const CDrawObject* pInner, const CDrawObject* pObject) {
  for (const CDrawObject* p = pInner; p != nullptr; p = p->m_pParent)
    if (p == pObject) return TRUE;
  return FALSE;
}

BOOL RecordedObjectIn(const CDrawObject* pRecorded, const CDrawObject* pObject) {
  if (pRecorded == nullptr) return FALSE;
  if (LiesIn(pRecorded, pObject)) return TRUE;
  const CGeometryObject* g = dynamic_cast<const CGeometryObject*>(pRecorded);
  for (int i = 0; g != nullptr && i < g->GetParentCount(); ++i)
    if (g->GetParent(i) == pObject) return TRUE;
  return FALSE;
}

void InsertSnapshot(CPaibanArea* pArea, CMemFile& snapshot) {
  CParaPaibanArea temp(pArea);
  snapshot.SeekToBegin();
  temp.Load(&snapshot);
  CObArray* lists[3] = {&temp.m_arrFrontObjects, &temp.m_arrBehindObjects, &temp.m_arrWrapObjects};
  for (CObArray* pList : lists) {
    for (int i = 0; i < pList->GetSize(); ++i) delete static_cast<CDrawObject*>((*pList)[i]);
    pList->RemoveAll();
  }
  temp.m_arrAroundBlocks.RemoveAll();
  pArea->InsertAreaText(&temp, FALSE);
}

void WriteRange(CPaibanArea* pArea, CMemFile& file, LONG nStart, LONG nEnd, BOOL bAnchored) {
  file.SetLength(0);
  file.SeekToBegin();
  pArea->SaveRange(&file, nStart, nEnd, bAnchored);
}

}  // namespace undo_detail

using namespace undo_detail;

// ---- tagMacroRuns ----

void tagMacroRuns::Save(const CPaibanArea* pArea) {
  const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(pArea);
  if (pPara == nullptr) {
    nTextLength = -1;
    return;
  }
  words.Copy(pPara->m_arrRunFormat);
  pPara->m_arrRunEnd.CopyTo(ends);
  nTextLength = pPara->GetTextLength();
}

void tagMacroRuns::Apply(CPaibanArea* pArea) const {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  if (pPara == nullptr || nTextLength < 0 || pPara->GetTextLength() != nTextLength || words.GetSize() == 0 ||
      words.GetSize() != ends.GetSize())
    return;
  pPara->m_arrRunFormat.Copy(words);
  pPara->m_arrRunEnd.Copy(ends);
}

void tagMacroRuns::Swap(tagMacroRuns& other) {
  CWordArray w;
  CArray<LONG, LONG> e;
  w.Copy(words);
  e.Copy(ends);
  words.Copy(other.words);
  ends.Copy(other.ends);
  other.words.Copy(w);
  other.ends.Copy(e);
  std::swap(nTextLength, other.nTextLength);
}
// ---- CMacroBase ----
CMacroBase::CMacroBase() : m_pArea(nullptr), m_nPos(-1), m_nKind(MACRO_KIND_ADDED), m_bGroupStart(1) {}

CMacroBase::CMacroBase(CPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart)
    : m_pArea(pArea), m_nPos(nPos), m_nKind(nKind), m_bGroupStart(bGroupStart != 0 ? 1 : 0) {
  m_AreaChain.Take(pArea);
}

BOOL CMacroBase::Names(const CDrawObject* pObject) const {
  return LiesIn(m_AreaChain.IsSet() ? m_AreaChain.GetRoot() : m_pArea, pObject);
}

void CMacroBase::FindArea() {
  if (!m_AreaChain.IsSet()) return;
  if (CPaibanArea* pArea = m_AreaChain.Find()) m_pArea = pArea;
}

CMacroBase::~CMacroBase() = default;

void CMacroBase::RestorePosition(CUndoReplayContext& context) {
  if (m_pArea == nullptr) return;
  context.caret.SetCurrentArea(m_pArea);
  if (m_nPos >= 0) m_pArea->m_nCaret = ClampPosition(m_pArea, m_nPos);
  ScrollToPosition(context.window, m_pArea);
}

void CMacroBase::OnAdded() {}
void CMacroBase::OnDiscarded() {}
