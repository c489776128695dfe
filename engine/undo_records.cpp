// The undo records: what each one keeps and how it takes its change back or puts it again.
#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"
#include "platform/app/cmdtarget.h"
#include "platform/app/wnd.h"

IMPLEMENT_DYNAMIC(CMacroBase, CObject)
IMPLEMENT_DYNAMIC(CMacroModifyBase, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroChar, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroSelection, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroModifySelection, CMacroModifyBase)
IMPLEMENT_DYNAMIC(CMacroModifyTableSelection, CMacroModifyBase)
IMPLEMENT_DYNAMIC(CMacroDrawObject, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroModifyDrawObject, CMacroModifyBase)
IMPLEMENT_DYNAMIC(CMacroChangeFont, CMacroModifyBase)
IMPLEMENT_DYNAMIC(CMacroChangePara, CMacroModifyBase)
IMPLEMENT_DYNAMIC(CMacroNumberingRecords, CMacroModifyBase)
IMPLEMENT_DYNAMIC(CMacroObjectTextRelation, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroObjectOrder, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroPageSetup, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroTextHyperLink, CMacroBase)
IMPLEMENT_DYNAMIC(CMacroEmpty, CMacroBase)

namespace {

// Layout stop value: lay out until the first stable line.
constexpr int LAYOUT_UNTIL_STABLE = -1;
// Whole area, no early stop.
constexpr int LAYOUT_WHOLE_AREA = -1000000;
// Drag handle value while a replayed change lets hot-joined objects follow.
constexpr int DRAG_HANDLE_REPLAY = -5;

// Drops the selected object (the Esc key's deselection): selection cleared, window
// invalidated, drag handle reset.
void DeselectObject(CPelmora* pEngine) {
  if (pEngine->GetSelection().GetSelected() == nullptr) return;
  pEngine->GetSelection().SetSelected(nullptr);
  g_nDragHandle = -1;
  InvalidateOwner(pEngine, FALSE);
}

// The last caret position of an area: before its final "\r".
LONG LastPosition(const CPaibanArea* pArea) { return std::max(0, pArea->GetTextLength() - 1); }

LONG ClampPosition(const CPaibanArea* pArea, LONG nPos) {
  return std::max<LONG>(0, std::min<LONG>(nPos, LastPosition(pArea)));
}

// The area's line of the position scrolled into view.
void ScrollToPosition(CPelmora* pEngine, CPaibanArea* pArea) {
  (void)pArea;
  pEngine->ScrollToCaret();
}

// The cell area a remembered table cell names, null when its row or cell no longer exists.
CPaibanArea* FindCellArea(CPaibanArea* pArea, const tagMacroCell& cell) {
  if (pArea == nullptr || !cell.IsSet()) return nullptr;
  if (cell.nRowLine >= pArea->GetLineCount()) return nullptr;
  CTableRowAccess* pRow = AsTableRow(pArea->GetTableAtLine(cell.nRowLine));
  if (pRow == nullptr || cell.nCell >= pRow->GetCellCount()) return nullptr;
  return pRow->GetCellArea(cell.nCell);
}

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
    cell.nRowLine = pRowArea->LineFromPosition(nPos);
    cell.nCell = c;
    return cell;
  }
  return cell;
}

// Reads a range form into a fresh paragraph area whose parent is the record's area (so
// that it finds the document's tables) and inserts it at the area's caret.
// Floating objects the range form carries (those standing within the range's lines) are
// dropped: deleting a range never takes them out of the document, so inserting them again
// would double them.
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

}  // namespace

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
    : m_pArea(pArea), m_nPos(nPos), m_nKind(nKind), m_bGroupStart(bGroupStart != 0 ? 1 : 0) {}

CMacroBase::~CMacroBase() = default;

void CMacroBase::RestorePosition(CPelmora* pEngine) {
  if (m_pArea == nullptr) return;
  pEngine->SetCurrentArea(m_pArea);
  if (m_nPos >= 0) m_pArea->m_nCaret = ClampPosition(m_pArea, m_nPos);
  ScrollToPosition(pEngine, m_pArea);
}

void CMacroBase::OnAdded(CPelmora*) {}
void CMacroBase::OnDiscarded() {}

// ---- CMacroChar ----

CMacroChar::CMacroChar(CPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, BYTE nLead, BYTE nTrail)
    : CMacroBase(pArea, nPos, nKind, bGroupStart),
      m_nLead(nLead),
      m_nTrail(nTrail),
      m_nLinkIndex(-1),
      m_nFont(0),
      m_nLinkStart(-1),
      m_nLinkEnd(-1) {
  if (pArea == nullptr) return;
  // The font of the character: read now, before a deletion takes it, after a typing put it.
  if (nPos >= 0 && nPos < pArea->GetTextLength()) {
    const WORD w = pArea->GetCharAttribute(nPos);
    if (w < ATTR_TRAIL_BYTE) m_nFont = w;
  }
  if (nKind != MACRO_KIND_REMOVED) return;
  // A deleted paragraph end joined two paragraphs: typing it again splits them, and the
  // kept runs give the second its own format back.
  if (nLead == '\r') m_Runs.Save(pArea);
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  if (pPara == nullptr) return;
  const LONG nLength = nTrail != 0 ? 2 : 1;
  for (int i = 0; i < pPara->GetHyperLinkCount(); ++i) {
    const tagHyperLink* pLink = pPara->GetHyperLink(i);
    if (pLink->m_nStart == nPos || pLink->m_nEnd == nPos + nLength) {
      m_nLinkIndex = pLink->m_nStart == nPos ? i : ~i;
      m_nLinkStart = pLink->m_nStart;
      m_nLinkEnd = pLink->m_nEnd;
      break;
    }
  }
}

void CMacroChar::Remove(CPelmora* pEngine) {
  if (m_pArea == nullptr) return;
  DeselectObject(pEngine);
  // The character at the caret, not a selection and not a waiting lead byte.
  pEngine->GetTyping().SetEditAnchor(-1);
  pEngine->GetTyping().SetPendingLeadByte(0);
  m_pArea->OnChar(CHAR_DELETE);
}

void CMacroChar::Restore(CPelmora* pEngine) {
  if (m_pArea == nullptr) return;
  DeselectObject(pEngine);
  pEngine->GetTyping().SetEditAnchor(-1);
  // The character comes back in its own font, byte for byte: a double-byte character as a
  // pair (its lead byte marked as waiting), a single byte of 0x80 and above as one byte.
  const WORD nTypingFont = pEngine->GetTyping().GetTypingFont();
  pEngine->GetTyping().SetTypingFont(m_nFont);
  if (m_nTrail != 0) {
    pEngine->GetTyping().SetPendingLeadByte(m_nLead);
    m_pArea->OnChar(m_nTrail);
  } else {
    pEngine->GetTyping().SetPendingLeadByte(m_nLead >= 0x80 ? PENDING_LEAD_SINGLE : PENDING_LEAD_NONE);
    m_pArea->OnChar(m_nLead);
  }
  pEngine->GetTyping().SetPendingLeadByte(0);
  pEngine->GetTyping().SetTypingFont(nTypingFont);
  if (m_Runs.nTextLength >= 0) {
    m_Runs.Apply(m_pArea);
    m_pArea->LayoutLines(std::max(0, m_pArea->LineFromPosition(ClampPosition(m_pArea, m_nPos)) - 1),
                         LAYOUT_UNTIL_STABLE);
  }

  if (m_nLinkIndex != -1) {
    CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
    const int nIndex = m_nLinkIndex >= 0 ? m_nLinkIndex : ~m_nLinkIndex;
    if (pPara != nullptr && nIndex < pPara->GetHyperLinkCount()) {
      // The link gets the range it had before the deletion.
      tagHyperLink* pLink = pPara->GetHyperLink(nIndex);
      pLink->m_nStart = m_nLinkStart;
      pLink->m_nEnd = m_nLinkEnd;
    }
  }
  RedrawOwner(pEngine, FALSE);
}

// ---- CMacroSelection ----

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
    if (pLink->m_nEnd > nStart && pLink->m_nStart <= nStop) {
      m_arrLinks.Add((DWORD)i);
      m_arrLinks.Add((DWORD)pLink->m_nStart);
      m_arrLinks.Add((DWORD)pLink->m_nEnd);
    }
  }
}

CMacroSelection::~CMacroSelection() = default;

void CMacroSelection::Remove(CPelmora* pEngine) {
  if (m_pArea == nullptr) return;
  m_pArea->m_nCaret = m_nPos;
  pEngine->GetTyping().SetEditAnchor(m_nEnd);
  m_pArea->DeleteSelection();
  m_pArea->LayoutLines(m_pArea->LineFromPosition(m_pArea->m_nCaret), LAYOUT_UNTIL_STABLE);
  pEngine->ScrollToCaret();
  if (dynamic_cast<CParaPaibanArea*>(m_pArea) != nullptr)
    if (CPaibanArea* pCell = FindCellArea(m_pArea, m_CellBefore)) pEngine->SetCurrentArea(pCell);
}

void CMacroSelection::Restore(CPelmora* pEngine) {
  if (m_pArea == nullptr) return;
  pEngine->GetTyping().SetEditAnchor(-1);
  m_pArea->m_nCaret = std::min(m_nEnd, m_nPos);
  InsertSnapshot(m_pArea, m_Snapshot);
  if (m_Runs.nTextLength >= 0) {
    m_Runs.Apply(m_pArea);
    m_pArea->LayoutLines(m_pArea->LineFromPosition(std::min(m_nEnd, m_nPos)), LAYOUT_UNTIL_STABLE);
  }
  m_pArea->m_nCaret = ClampPosition(m_pArea, m_nPos);
  if (m_arrLinks.GetSize() > 0) {
    if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea)) {
      for (int i = 0; i + 2 < m_arrLinks.GetSize(); i += 3) {
        const int nIndex = (int)m_arrLinks[i];
        if (nIndex < 0 || nIndex >= pPara->GetHyperLinkCount()) continue;
        tagHyperLink* pLink = pPara->GetHyperLink(nIndex);
        pLink->m_nStart = (LONG)m_arrLinks[i + 1];
        pLink->m_nEnd = (LONG)m_arrLinks[i + 2];
      }
    }
    RedrawOwner(pEngine, FALSE);
  }
  if (dynamic_cast<CParaPaibanArea*>(m_pArea) != nullptr)
    if (CPaibanArea* pCell = FindCellArea(m_pArea, m_CellAfter)) pEngine->SetCurrentArea(pCell);
}

// ---- CMacroModifySelection ----

CMacroModifySelection::CMacroModifySelection(CPaibanArea* pArea, LONG nPos, LONG nAnchor, BYTE bGroupStart)
    : CMacroModifyBase(pArea, nPos, MACRO_KIND_CHANGED, bGroupStart),
      m_pBefore(new CMemFile(1024)),
      m_pAfter(new CMemFile(1024)),
      m_nAnchor(nAnchor) {}

CMacroModifySelection::~CMacroModifySelection() {
  delete m_pBefore;
  delete m_pAfter;
}

void CMacroModifySelection::SaveBefore() {
  if (m_pArea == nullptr) return;
  WriteRange(m_pArea, *m_pBefore, -1, -1, FALSE);
  m_RunsBefore.Save(m_pArea);
}

void CMacroModifySelection::SaveAfter() {
  if (m_pArea == nullptr) return;
  WriteRange(m_pArea, *m_pAfter, -1, -1, FALSE);
  m_RunsAfter.Save(m_pArea);
}

void CMacroModifySelection::Remove(CPelmora* pEngine) {
  if (m_pArea == nullptr) return;
  m_pArea->m_nCaret = m_nPos;
  pEngine->GetTyping().SetEditAnchor(m_nAnchor);
  m_pArea->DeleteSelection();
  InsertSnapshot(m_pArea, *m_pBefore);
  if (m_RunsBefore.nTextLength >= 0) {
    m_RunsBefore.Apply(m_pArea);
    m_pArea->LayoutLines(m_pArea->LineFromPosition(std::min(m_nPos, m_nAnchor)), LAYOUT_UNTIL_STABLE);
  }
  std::swap(m_pBefore, m_pAfter);
  m_RunsBefore.Swap(m_RunsAfter);
}

// ---- CMacroModifyTableSelection ----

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

// The engine's current area as the table records remember it: the area, or (when it is a
// table cell) the cell's row line and index.
void RememberCurrentArea(CPelmora* pEngine, CPaibanArea*& pArea, tagMacroCell& cell) {
  CPaibanArea* pCurrent = pEngine->m_pCurArea;
  cell = CellOfArea(pCurrent);
  pArea = cell.IsSet() ? nullptr : pCurrent;
}

}  // namespace

void CMacroModifyTableSelection::SaveBefore(CPelmora* pEngine) {
  RememberCurrentArea(pEngine, m_pAreaBefore, m_CellBefore);
  if (m_pArea == nullptr) return;
  WriteRange(m_pArea, *m_pBefore, m_nRangeStart, m_nBeforeEnd, FALSE);
  m_RunsBefore.Save(m_pArea);
}

void CMacroModifyTableSelection::SaveAfter(CPelmora* pEngine) {
  RememberCurrentArea(pEngine, m_pAreaAfter, m_CellAfter);
  if (m_pArea == nullptr) return;
  WriteRange(m_pArea, *m_pAfter, m_nRangeStart, m_nAfterEnd, FALSE);
  m_RunsAfter.Save(m_pArea);
}

void CMacroModifyTableSelection::Remove(CPelmora* pEngine) {
  if (m_pArea == nullptr) return;
  m_pArea->m_nCaret = m_nRangeStart;
  pEngine->GetTyping().SetEditAnchor(m_nAfterEnd);
  m_pArea->DeleteSelection();
  InsertSnapshot(m_pArea, *m_pBefore);
  if (m_RunsBefore.nTextLength >= 0) {
    m_RunsBefore.Apply(m_pArea);
    m_pArea->LayoutLines(m_pArea->LineFromPosition(m_nRangeStart), LAYOUT_UNTIL_STABLE);
  }
  std::swap(m_pBefore, m_pAfter);
  m_RunsBefore.Swap(m_RunsAfter);
  std::swap(m_nBeforeEnd, m_nAfterEnd);
  std::swap(m_nSel1, m_nSel2);
  m_pArea->m_nCaret = ClampPosition(m_pArea, m_nPos);
  pEngine->GetTyping().SetEditAnchor(-1);
  if (m_pAreaBefore != nullptr)
    pEngine->SetCurrentArea(m_pAreaBefore);
  else if (CPaibanArea* pCell = FindCellArea(m_pArea, m_CellBefore))
    pEngine->SetCurrentArea(pCell);
  std::swap(m_pAreaBefore, m_pAreaAfter);
  std::swap(m_CellBefore, m_CellAfter);
}

// ---- CMacroDrawObject ----

namespace {

// Index of a floating object in its layout list, -1 for an inline object or one not listed.
LONG LayoutListIndex(CDrawObject* pObject) {
  if (pObject == nullptr || pObject->IsInline()) return -1;
  CObArray* pList = pObject->GetLayoutList();
  for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
    if ((*pList)[i] == pObject) return i;
  return -1;
}

// Puts objects that were appended to their layout lists back at the indexes they had.
void RestoreListPlaces(CArray<CDrawObject*, CDrawObject*>& objects, CArray<LONG, LONG>& indexes) {
  // Ascending original index: each insertion finds every object before it in place.
  for (int n = 0; n < objects.GetSize(); ++n) {
    int nBest = -1;
    for (int k = 0; k < objects.GetSize(); ++k)
      if (indexes[k] >= 0 && (nBest < 0 || indexes[k] < indexes[nBest])) nBest = k;
    if (nBest < 0) return;
    CDrawObject* pObject = objects[nBest];
    const LONG nIndex = indexes[nBest];
    indexes[nBest] = -1;
    CObArray* pList = pObject->GetLayoutList();
    if (pList == nullptr) continue;
    for (int i = pList->GetSize() - 1; i >= 0; --i) {
      if ((*pList)[i] != pObject) continue;
      pList->RemoveAt(i);
      pList->InsertAt(std::min<LONG>(nIndex, pList->GetSize()), pObject);
      break;
    }
  }
}

}  // namespace

namespace {

bool ListsDependent(const CGeometryObject* pParent, const CGeometryObject* pObject) {
  for (int i = 0; i < pParent->GetDependentCount(); ++i)
    if (pParent->GetDependent(i) == pObject) return true;
  return false;
}

}  // namespace

CMacroDrawObject::CMacroDrawObject(CPaibanArea* pArea, LONG nPos, SHORT nKind, CDrawObject* pObject,
                                   BYTE bGroupStart)
    : CMacroBase(pArea, nPos, nKind, bGroupStart),
      m_pObject(pObject),
      m_bOwns(nKind == MACRO_KIND_REMOVED ? 1 : 0),
      m_nPlaceholder(-1),
      m_nListIndex(-1) {
  if (pObject == nullptr) {
    m_bOwns = 0;
    return;
  }
  m_nListIndex = LayoutListIndex(pObject);
  // Where an inline object's placeholder stands: it comes back there.
  if (pObject->IsInline() && pObject->m_pParent != nullptr)
    m_nPlaceholder = pObject->m_pParent->FindObjectPosition(pObject);
  if (nKind != MACRO_KIND_REMOVED) return;
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
  if (pGeometry == nullptr) return;
  pGeometry->CollectDependents(m_arrDependents);
  for (int d = 0; d < m_arrDependents.GetSize(); ++d) m_arrDependentIndexes.Add(LayoutListIndex(m_arrDependents[d]));
  // The joins of the object's figure that concern the object or a saved dependent.
  if (CFigureGroupServices* pFigure = GetFigureServices(pGeometry->GetCombo())) {
    for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
      const CHotJoin& join = pFigure->GetHotJoin(j);
      BOOL bConcerns = join.m_pFirst == pGeometry || join.m_pSecond == pGeometry;
      for (int d = 0; d < m_arrDependents.GetSize() && !bConcerns; ++d)
        bConcerns = join.m_pFirst == m_arrDependents[d] || join.m_pSecond == m_arrDependents[d];
      if (bConcerns) m_arrHotJoins.Add(join);
    }
  }
}

CMacroDrawObject::~CMacroDrawObject() {
  if (m_bOwns == 0 || m_pObject == nullptr || m_pObject->m_nAnchorLine < -1) return;
  // The object is out of the document: it and the constructions that went with it are ours.
  for (int d = m_arrDependents.GetSize() - 1; d >= 0; --d)
    if (m_arrDependents[d] != m_pObject) delete m_arrDependents[d];
  delete m_pObject;
}

void CMacroDrawObject::RestorePosition(CPelmora* pEngine) {
  if (m_pArea != nullptr) pEngine->SetCurrentArea(m_pArea);
  CMacroBase::RestorePosition(pEngine);
}

void CMacroDrawObject::OnDiscarded() { m_bOwns = 0; }

void CMacroDrawObject::Remove(CPelmora* pEngine) {
  if (m_pObject == nullptr || m_bOwns) return;
  CPaibanArea* pParentArea = m_pObject->GetParentArea();
  if (pParentArea == nullptr) return;
  // The parent area deletes its selected object (and, for a construction, every object
  // built on it).
  if (pEngine->GetSelection().GetSelected() != nullptr && pEngine->GetSelection().GetSelected() != m_pObject)
    InvalidateOwner(pEngine, FALSE);
  // A multi-selection would be what the key deletes: it is dissolved first.
  pEngine->ClearMultiSelection();
  pEngine->GetSelection().SetSelected(m_pObject);
  pEngine->GetTyping().SetEditAnchor(-1);
  pEngine->GetTyping().SetPendingLeadByte(0);
  pParentArea->OnChar(CHAR_DELETE);
  if (pEngine->GetSelection().GetSelected() == m_pObject) pEngine->GetSelection().SetSelected(nullptr);
  // The record owns the object only when it really left the document.
  if (pParentArea->FindObjectIndex(m_pObject, nullptr) >= 0) return;
  m_bOwns = 1;
}

void CMacroDrawObject::Restore(CPelmora* pEngine) {
  if (m_pObject == nullptr || !m_bOwns) return;
  if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(m_pObject)) {
    // Each parent lists the object again. Only a direct link counts: a figure reaches the
    // object through its other members already, and must list it as a member all the same.
    for (int i = 0; i < pGeometry->GetParentCount(); ++i) {
      CGeometryObject* pParent = pGeometry->GetParent(i);
      if (pParent != nullptr && !ListsDependent(pParent, pGeometry)) pParent->AppendDependent(pGeometry);
    }
    pEngine->GetSelection().SetSelected(m_pObject);
    for (int d = 0; d < m_arrDependents.GetSize(); ++d) m_arrDependents[d]->RegisterWithParents();
    if (CFigureGroupServices* pFigure = GetFigureServices(pGeometry->GetCombo()))
      for (int j = 0; j < m_arrHotJoins.GetSize(); ++j) pFigure->AppendHotJoin(m_arrHotJoins[j]);
  }
  // An inline object goes back onto its placeholder's position.
  if (m_pObject->IsInline()) {
    CPaibanArea* pParentArea = m_pObject->m_pParent != nullptr ? m_pObject->m_pParent->AsPaibanArea() : nullptr;
    if (pParentArea != nullptr) {
      pEngine->SetCurrentArea(pParentArea);
      const LONG nPos = m_nPlaceholder >= 0 ? m_nPlaceholder : m_nPos;
      if (nPos >= 0) pParentArea->m_nCaret = ClampPosition(pParentArea, nPos);
    }
  }
  pEngine->GetTyping().SetEditAnchor(-1);
  m_pObject->RegisterWithParent();
  // Registering appended the floating objects to their lists: back to their places.
  CArray<CDrawObject*, CDrawObject*> placed;
  CArray<LONG, LONG> indexes;
  placed.Add(m_pObject);
  indexes.Add(m_nListIndex);
  for (int d = 0; d < m_arrDependents.GetSize() && d < m_arrDependentIndexes.GetSize(); ++d) {
    placed.Add(m_arrDependents[d]);
    indexes.Add(m_arrDependentIndexes[d]);
  }
  RestoreListPlaces(placed, indexes);
  InvalidateOwner(pEngine, FALSE);
  m_bOwns = 0;
}

// ---- CMacroModifyDrawObject ----

CMacroModifyDrawObject::CMacroModifyDrawObject(CPelmora* pEngine, CDrawObject* pCopy, CDrawObject* pObject,
                                               BYTE bGroupStart)
    : CMacroModifyBase(pEngine != nullptr ? pEngine->m_pCurArea : nullptr,
                       pEngine != nullptr && pEngine->m_pCurArea != nullptr ? pEngine->m_pCurArea->m_nCaret : -1,
                       MACRO_KIND_CHANGED, bGroupStart),
      m_pCopy(pCopy),
      m_pObject(pObject) {}

CMacroModifyDrawObject::~CMacroModifyDrawObject() { delete m_pCopy; }

void CMacroModifyDrawObject::RestorePosition(CPelmora* pEngine) {
  if (m_pArea != nullptr) pEngine->SetCurrentArea(m_pArea);
  CMacroBase::RestorePosition(pEngine);
}

std::vector<CMacroModifyDrawObject::tagLinkedPoints> CMacroModifyDrawObject::TakeLinkedPoints(
    CGeometryObject* pObject) {
  std::vector<tagLinkedPoints> linked;
  if (pObject == nullptr) return linked;
  CArray<CGeometryObject*, CGeometryObject*> list;
  pObject->CollectLinked(list);
  for (int i = 0; i < list.GetSize(); ++i) {
    CGeometryObject* p = list[i];
    if (p == nullptr || p == pObject || p->m_nPointCount == 0 || p->m_pWorkPoints == nullptr) continue;
    // The working points hold the drag: the stored points are read through them and the
    // drag is put back.
    const std::vector<POINT> dragged(p->m_pWorkPoints, p->m_pWorkPoints + p->m_nPointCount);
    p->MakeAbsolutePoints();
    linked.push_back(tagLinkedPoints{p, std::vector<POINT>(p->m_pWorkPoints, p->m_pWorkPoints + p->m_nPointCount)});
    std::copy(dragged.begin(), dragged.end(), p->m_pWorkPoints);
  }
  return linked;
}

namespace {

// Whether the object is still in its layout list (in the document).
BOOL IsListedInDocument(CDrawObject* pObject) {
  CObArray* pList = pObject->GetLayoutList();
  for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
    if ((*pList)[i] == pObject) return TRUE;
  return FALSE;
}

}  // namespace

void CMacroModifyDrawObject::Remove(CPelmora* pEngine) {
  if (m_pObject == nullptr || m_pCopy == nullptr) return;
  CObArray* pOldList = m_pObject->GetLayoutList();
  int nOldIndex = -1;
  for (int i = 0; pOldList != nullptr && i < pOldList->GetSize(); ++i)
    if ((*pOldList)[i] == m_pObject) nOldIndex = i;
  if (nOldIndex < 0) return;  // the object has left the document
  DeselectObject(pEngine);
  CRect rcOld;
  m_pObject->GetRect(rcOld);
  const BOOL bWasWrapped = m_pObject->IsTextWrapped();

  // The construction links (the object's parents, among them a transient multi-selection,
  // and its dependents) are structure of the document, not state of the object: they stay
  // as they are. Exchanging them with the snapshot would give the object back a link to a
  // multi-selection dissolved (and deleted) since, or drop a construction built on it since.
  // An object that saves its dependents inside its own body (HasDependents false while it
  // lists some: the arrows of an electron-transfer equation) owns them as its state: the
  // snapshot keeps its own.
  CGeometryObject* pLinked = dynamic_cast<CGeometryObject*>(m_pObject);
  if (CGeometryObject* pCopyLinks = dynamic_cast<CGeometryObject*>(m_pCopy); pLinked != nullptr && pCopyLinks != nullptr) {
    pCopyLinks->m_arrParents.Copy(pLinked->m_arrParents);
    const BOOL bOwnsDependents = !pLinked->HasDependents() && pLinked->GetDependentCount() > 0;
    if (!bOwnsDependents) pCopyLinks->m_arrDependents.Copy(pLinked->m_arrDependents);
  }

  CObject* pNew = m_pObject->GetRuntimeClass()->CreateObject();
  CDrawObject* pThird = dynamic_cast<CDrawObject*>(pNew);
  if (pThird == nullptr) {
    delete pNew;
    return;
  }
  pThird->CopyFrom(m_pObject);
  m_pObject->CopyFrom(m_pCopy);
  m_pCopy->CopyFrom(pThird);
  delete pThird;

  CObArray* pNewList = m_pObject->GetLayoutList();
  if (pNewList != nullptr && pNewList != pOldList) {
    pOldList->RemoveAt(nOldIndex);
    pNewList->Add(m_pObject);
  }
  pEngine->GetSelection().SetSelected(m_pObject);
  // The objects that followed the change (labels of its points, hot-joined partners) take the
  // points they had back; the points they have now are kept for the way back.
  for (tagLinkedPoints& linked : m_arrLinked) {
    CGeometryObject* p = linked.pObject;
    if (!IsListedInDocument(p) || (size_t)p->m_nPointCount != linked.points.size() || p->m_pWorkPoints == nullptr)
      continue;
    p->MakeAbsolutePoints();
    std::vector<POINT> now(p->m_pWorkPoints, p->m_pWorkPoints + p->m_nPointCount);
    std::copy(linked.points.begin(), linked.points.end(), p->m_pWorkPoints);
    p->ApplyAbsolutePoints();
    p->MakeAbsolutePoints();
    linked.points.swap(now);
  }
  if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(m_pObject)) {
    pGeometry->MakeAbsolutePoints();
    const int nHandle = g_nDragHandle;
    g_nDragHandle = DRAG_HANDLE_REPLAY;
    pGeometry->FollowHotJoins(0, 0);
    pGeometry->CommitDrag();
    g_nDragHandle = nHandle;
    // The frames of the figures around the object follow it.
    if (pEngine->GetSelection().GetMultiSel() != nullptr) pEngine->GetSelection().GetMultiSel()->UpdateBounds();
    if (CFigureGroupServices* pFigure = GetFigureServices(pGeometry->GetComboObject()))
      if (pFigure->AsCombo() != pEngine->GetSelection().GetMultiSel()) pFigure->UpdateBounds();
  }
  // An object in the text flow moves text, as after the change itself.
  ReflowAroundObject(m_pObject, rcOld, bWasWrapped);
  RedrawOwner(pEngine, FALSE);
}

// ---- CMacroNumberingRecords ----

CMacroNumberingRecords::CMacroNumberingRecords(CPelmora* pEngine, BYTE bGroupStart)
    : CMacroModifyBase(nullptr, -1, MACRO_KIND_CHANGED, bGroupStart) {
  const CPelmoraStyles& styles = pEngine->GetStyles();
  for (int i = 0; i < styles.Items().GetSize(); ++i) m_arrItems.Add(*styles.Items()[i]);
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    m_LevelItems[i] = styles.LevelItems()[i];
    m_ContentItems[i] = styles.ContentItems()[i];
  }
}

BOOL CMacroNumberingRecords::IsUnchanged(const CPelmora* pEngine) const {
  const CPelmoraStyles& styles = pEngine->GetStyles();
  if (m_arrItems.GetSize() != styles.Items().GetSize()) return FALSE;
  for (int i = 0; i < m_arrItems.GetSize(); ++i)
    if (!m_arrItems[i].IsEqual(*styles.Items()[i])) return FALSE;
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i)
    if (!m_LevelItems[i].IsEqual(styles.LevelItems()[i]) || !m_ContentItems[i].IsEqual(styles.ContentItems()[i]))
      return FALSE;
  return TRUE;
}

void CMacroNumberingRecords::Remove(CPelmora* pEngine) {
  CPelmoraStyles& styles = pEngine->GetStyles();
  // The item records are exchanged in place (records that stay keep their addresses); the
  // table takes the kept length.
  const int nKept = m_arrItems.GetSize();
  const int nNow = styles.Items().GetSize();
  CArray<CItemDescr, const CItemDescr&> now;
  for (int i = 0; i < nNow; ++i) now.Add(*styles.Items()[i]);
  for (int i = nKept; i < nNow; ++i) delete styles.Items()[i];
  if (nNow > nKept) styles.Items().SetSize(nKept);
  for (int i = 0; i < nKept; ++i) {
    if (i < nNow)
      *styles.Items()[i] = m_arrItems[i];
    else
      styles.Items().Add(new CItemDescr(m_arrItems[i]));
  }
  m_arrItems.Copy(now);
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    std::swap(m_LevelItems[i], styles.LevelItems()[i]);
    std::swap(m_ContentItems[i], styles.ContentItems()[i]);
  }
  pEngine->LayoutLines(0, LAYOUT_WHOLE_AREA);
  RedrawOwner(pEngine, FALSE);
}

// ---- CMacroChangeFont ----

CMacroChangeFont::CMacroChangeFont(CPaibanArea* pArea, WORD nOldFont, WORD nNewFont)
    : CMacroModifyBase(pArea, pArea != nullptr ? pArea->m_nCaret : -1, MACRO_KIND_CHANGED, 0),
      m_nFontA(nOldFont),
      m_nFontB(nNewFont) {}

void CMacroChangeFont::Remove(CPelmora* pEngine) {
  pEngine->GetTyping().SetTypingFont(m_nFontA);
  m_nFontA = m_nFontB;
  m_nFontB = pEngine->GetTyping().GetTypingFont();
}

// ---- CMacroChangePara ----

CMacroChangePara::CMacroChangePara(CParaPaibanArea* pArea, LONG nStart, LONG nEnd)
    : CMacroModifyBase(pArea, pArea != nullptr ? pArea->m_nCaret : -1, MACRO_KIND_CHANGED, 1),
      m_nStart(nStart),
      m_nEnd(nEnd) {
  if (pArea == nullptr) return;
  m_arrWords.Copy(pArea->m_arrRunFormat);
  pArea->m_arrRunEnd.CopyTo(m_arrEnds);
}

void CMacroChangePara::Remove(CPelmora*) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
  if (pPara == nullptr) return;
  CWordArray words;
  CArray<LONG, LONG> ends;
  words.Copy(pPara->m_arrRunFormat);
  pPara->m_arrRunEnd.CopyTo(ends);
  pPara->m_arrRunFormat.Copy(m_arrWords);
  pPara->m_arrRunEnd.Copy(m_arrEnds);
  m_arrWords.Copy(words);
  m_arrEnds.Copy(ends);
  const int nLine = pPara->LineFromPosition(ClampPosition(pPara, m_nStart));
  pPara->LayoutLines(std::max(0, nLine - 1), LAYOUT_UNTIL_STABLE);
}

// ---- CMacroObjectTextRelation ----

CMacroObjectTextRelation::CMacroObjectTextRelation(CDrawObject* pObject, BYTE nOldMode, BYTE nNewMode)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1), m_pObject(pObject), m_nOldMode(nOldMode), m_nNewMode(nNewMode) {}

// The object is selected and takes the mode through the text-wrap command's own path (the
// history refuses the record that command pushes while it replays).
void CMacroObjectTextRelation::Remove(CPelmora* pEngine) {
  if (m_pObject == nullptr) return;
  pEngine->GetSelection().SetSelected(m_pObject);
  pEngine->SetObjectTextRelation(m_nOldMode);
}

void CMacroObjectTextRelation::Restore(CPelmora* pEngine) {
  if (m_pObject == nullptr) return;
  pEngine->GetSelection().SetSelected(m_pObject);
  pEngine->SetObjectTextRelation(m_nNewMode);
}

// ---- CMacroObjectOrder ----

CMacroObjectOrder::CMacroObjectOrder(CDrawObject* pObject, LONG nOldIndex, LONG nNewIndex)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1), m_pObject(pObject), m_nOldIndex(nOldIndex), m_nNewIndex(nNewIndex) {}

namespace {

// Moves the object from one index of its layout list to another; nothing when the list no
// longer holds it at the first index.
void MoveInLayoutList(CPelmora* pEngine, CDrawObject* pObject, LONG nFrom, LONG nTo) {
  if (pObject == nullptr) return;
  CObArray* pList = pObject->GetLayoutList();
  if (pList == nullptr || nFrom < 0 || nFrom >= pList->GetSize() || (*pList)[nFrom] != pObject) return;
  pList->RemoveAt(nFrom);
  pList->InsertAt(std::max<LONG>(0, std::min<LONG>(nTo, pList->GetSize())), pObject);
  RedrawOwner(pEngine, FALSE);
}

}  // namespace

void CMacroObjectOrder::Remove(CPelmora* pEngine) { MoveInLayoutList(pEngine, m_pObject, m_nNewIndex, m_nOldIndex); }
void CMacroObjectOrder::Restore(CPelmora* pEngine) { MoveInLayoutList(pEngine, m_pObject, m_nOldIndex, m_nNewIndex); }

// ---- CMacroPageSetup ----

CMacroPageSetup::CMacroPageSetup(CPelmora* pEngine, const tagPageSetup& newSetup, const tagPageSetup& oldSetup)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1), m_pEngine(pEngine) {
  const LONG nNew[6] = {newSetup.nPageWidth, newSetup.nPageHeight, newSetup.nLeftMargin,
                        newSetup.nRightMargin, newSetup.nTopMargin, newSetup.nBottomMargin};
  const LONG nOld[6] = {oldSetup.nPageWidth, oldSetup.nPageHeight, oldSetup.nLeftMargin,
                        oldSetup.nRightMargin, oldSetup.nTopMargin, oldSetup.nBottomMargin};
  for (int i = 0; i < 6; ++i) {
    m_nValues[i][0] = nNew[i];
    m_nValues[i][1] = nOld[i];
  }
  m_nFlags[0][0] = newSetup.bMirrorMargins;
  m_nFlags[0][1] = oldSetup.bMirrorMargins;
  m_nFlags[1][0] = newSetup.bLandscape;
  m_nFlags[1][1] = oldSetup.bLandscape;
  m_nFlags[2][0] = newSetup.nPaperCode;
  m_nFlags[2][1] = oldSetup.nPaperCode;
}

namespace {

void ApplyPageSetup(CPelmora* pEngine, const LONG (&values)[6][2], const BYTE (&flags)[3][2], int nWhich) {
  if (pEngine == nullptr) return;
  tagPageSetup setup;
  setup.nPageWidth = values[0][nWhich];
  setup.nPageHeight = values[1][nWhich];
  setup.nLeftMargin = values[2][nWhich];
  setup.nRightMargin = values[3][nWhich];
  setup.nTopMargin = values[4][nWhich];
  setup.nBottomMargin = values[5][nWhich];
  setup.bMirrorMargins = flags[0][nWhich];
  setup.bLandscape = flags[1][nWhich];
  setup.nPaperCode = flags[2][nWhich];
  pEngine->SetPageSetup(&setup);
  CWaitCursor wait;
  pEngine->LayoutLines(LAYOUT_WHOLE_AREA, LAYOUT_UNTIL_STABLE);
  pEngine->RecalcLayout();
  if (!pEngine->ScrollToCaret()) RedrawOwner(pEngine, FALSE);
}

}  // namespace

void CMacroPageSetup::Remove(CPelmora* pEngine) {
  ApplyPageSetup(m_pEngine != nullptr ? m_pEngine : pEngine, m_nValues, m_nFlags, 1);
}

void CMacroPageSetup::Restore(CPelmora* pEngine) {
  ApplyPageSetup(m_pEngine != nullptr ? m_pEngine : pEngine, m_nValues, m_nFlags, 0);
}

// ---- CMacroTextHyperLink ----

CMacroTextHyperLink::CMacroTextHyperLink(CParaPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, int nIndex,
                                         BYTE nType, LONG nStart, LONG nEnd, const CString& strPath,
                                         const CString& strText)
    : CMacroBase(pArea, nPos, nKind, bGroupStart),
      m_nIndex(nIndex),
      m_nType(nType),
      m_nStart(nStart),
      m_nEnd(nEnd),
      m_strPath(strPath),
      m_strText(strText) {}

void CMacroTextHyperLink::Remove(CPelmora* pEngine) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
  if (pPara == nullptr || m_nIndex < 0 || m_nIndex >= pPara->GetHyperLinkCount()) return;
  tagHyperLink* pLink = pPara->GetHyperLink(m_nIndex);
  if (m_nKind == MACRO_KIND_CHANGED) {
    std::swap(pLink->m_nType, m_nType);
    std::swap(pLink->m_nStart, m_nStart);
    std::swap(pLink->m_nEnd, m_nEnd);
    std::swap(pLink->m_strPath, m_strPath);
    std::swap(pLink->m_strText, m_strText);
    RedrawOwner(pEngine, FALSE);
    return;
  }
  // Only the link this record names is removed: when a replayed text edit already took it
  // out, the link now at the index is another one and stays.
  if (pLink->m_nType != m_nType || pLink->m_nStart != m_nStart || pLink->m_nEnd != m_nEnd ||
      pLink->m_strPath != m_strPath || pLink->m_strText != m_strText)
    return;
  pPara->m_arrHyperLinks.RemoveAt(m_nIndex);
  pPara->DetachLinkTargetFile(pLink);
  delete pLink;
  RedrawOwner(pEngine, FALSE);
}

void CMacroTextHyperLink::Restore(CPelmora* pEngine) {
  if (m_nKind == MACRO_KIND_CHANGED) {
    Remove(pEngine);
    return;
  }
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
  if (pPara == nullptr || m_nIndex < 0 || m_nIndex > pPara->GetHyperLinkCount()) return;
  tagHyperLink* pLink = new tagHyperLink;
  pLink->m_nType = m_nType;
  pLink->m_nStart = m_nStart;
  pLink->m_nEnd = m_nEnd;
  pLink->m_strPath = m_strPath;
  pLink->m_strText = m_strText;
  pPara->m_arrHyperLinks.InsertAt(m_nIndex, pLink);
  RedrawOwner(pEngine, FALSE);
}

// ---- CMacroEmpty ----

CMacroEmpty::CMacroEmpty() : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1) {}
