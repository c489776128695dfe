/*
 * Turns placed edits into undo records. For a single edit, KeepPlacementEditStates copies the
 * selected objects beforehand, and FinishPlacementEdit compares them with their copies and records
 * those that moved. For a placement that adds objects or merges figures, TakePlacementSnapshot
 * lists the area's floating objects first and RecordPlacementReplacement records the difference
 * afterwards. In both, the first record starts the undo group and the later ones join it, so one
 * undo takes back the whole step. The order of the records matters, since undo runs through them
 * backwards.
 */
#include "engine/placementedits.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/macrodrawobject.h"
#include "engine/macrofiguremember.h"
#include "engine/macrofiguremerge.h"
#include "engine/macrohotjoin.h"
#include "engine/macromodifydrawobject.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "model/placementedit.h"
#include "platform/core/msgbox.h"

namespace {

// The objects kept for the edit that is being placed, each with a copy of its state.
struct tagKeptStates {
  // Compared by address to tell whether the states belong to the edit being finished.
  const CDrawObject* pFor = nullptr;
  // The first of each pair is the document's object and is not owned; the second is the copy,
  // owned until an undo record takes it.
  std::vector<std::pair<CDrawObject*, std::unique_ptr<CDrawObject>>> states;
};
// There is one set for the whole program, so keeping states for a new edit drops those of the one
// before.
tagKeptStates g_keptStates;

// The selection's objects: the members of a figure, or the object itself.
std::vector<CDrawObject*> SelectedObjects(CDrawObject* pSelection) {
  // A figure is replaced by its dependents and is not in the list itself. No selection gives an
  // empty list.
  std::vector<CDrawObject*> objects;
  if (CFigureGroupServices* pFigure = GetFigureServices(pSelection)) {
    CGeometryObject* p = pFigure->AsGeometryObject();
    for (int i = 0; i < p->GetDependentCount(); ++i) objects.push_back(p->GetDependent(i));
  } else if (pSelection != nullptr) {
    objects.push_back(pSelection);
  }
  return objects;
}

// Whether the edit moved the object or its points (what the edits change).
bool PlaceOrPointsDiffer(const CDrawObject* p, const CDrawObject* q) {
  // These fields decide whether FinishPlacementEdit records an object at all. An edit that changed
  // something else, such as a colour, would leave no record unless it is compared here too.
  if (p->m_nAnchorLine != q->m_nAnchorLine || p->m_x != q->m_x || p->m_y != q->m_y || p->m_nWidth != q->m_nWidth ||
      p->m_nHeight != q->m_nHeight)
    return true;
  const CGeometryObject* a = dynamic_cast<const CGeometryObject*>(p);
  const CGeometryObject* b = dynamic_cast<const CGeometryObject*>(q);
  if (a == nullptr || b == nullptr) return false;
  // The counts have to agree before the loop, which reads both arrays with one index.
  if (a->m_nPointCount != b->m_nPointCount) return true;
  for (int i = 0; i < a->m_nPointCount; ++i)
    if (a->m_pPoints[i].x != b->m_pPoints[i].x || a->m_pPoints[i].y != b->m_pPoints[i].y) return true;
  return false;
}

}  // namespace

BOOL IsOneShotPlacementEdit(const CDrawObject* pObject) {
  const CPlacementEdit* pEdit = dynamic_cast<const CPlacementEdit*>(pObject);
  return pEdit != nullptr && pEdit->IsOneShotEdit();
}

void KeepPlacementEditStates(CDrawObject* pObject, CDrawObject* pSelection) {
  // Cleared before the type test, so an object that is not a placement edit also drops states left
  // from an earlier one.
  g_keptStates.pFor = nullptr;
  g_keptStates.states.clear();
  if (dynamic_cast<CPlacementEdit*>(pObject) == nullptr) return;
  g_keptStates.pFor = pObject;
  for (CDrawObject* p : SelectedObjects(pSelection)) {
    // Created through the runtime class so that the copy has the object's real type. An object
    // whose class cannot be created this way is skipped, and its change then gets no record.
    CDrawObject* pCopy = dynamic_cast<CDrawObject*>(p->GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr) continue;
    pCopy->CopyFrom(p);
    g_keptStates.states.emplace_back(p, std::unique_ptr<CDrawObject>(pCopy));
  }
}

void LinkOneShotSources(CGeometryObject* pObject, CDrawObject* pSelection) {
  // Non-geometry objects in the selection fail the cast and are passed over.
  for (CDrawObject* p : SelectedObjects(pSelection))
    if (CGeometryObject* pSource = dynamic_cast<CGeometryObject*>(p)) pSource->LinkDependent(pObject);
}

// An object that is no placement edit comes back untouched with *pHandled false. Otherwise the
// caller has to go on with the returned pointer, because a one-shot edit is deleted here and the
// result may be null.
CDrawObject* FinishPlacementEdit(CPelmora* pEngine, CDrawObject* pObject, BOOL* pHandled) {
  CPlacementEdit* pEdit = dynamic_cast<CPlacementEdit*>(pObject);
  *pHandled = pEdit != nullptr;
  if (pEdit == nullptr) return pObject;
  pObject->Materialize();
  const BOOL bOneShot = pEdit->IsOneShotEdit();
  // Goes to the first record pushed, whichever that is, and is 0 from then on. A one-shot edit
  // that removes a join and moves two lines pushes three records with 1, 0, 0.
  BYTE bGroupStart = 1;
  if (!bOneShot) {
    CPaibanArea* pArea = pEngine->GetCaret().GetCurArea() != nullptr ? pEngine->GetCaret().GetCurArea() : pEngine;
    pEngine->PushUndoRecord(new CMacroDrawObject(pArea, pArea->m_nCaret, MACRO_KIND_ADDED, pObject, 1));
    bGroupStart = 0;
  }
  // The join goes first: redone, the lines then change without pulling each other along;
  // undone, it comes back once both lines are back.
  CGeometryObject* pFigure = nullptr;
  CHotJoin join;
  if (pEdit->GetRemovedHotJoin(&pFigure, &join)) {
    pEngine->PushUndoRecord(new CMacroHotJoin(pFigure, join, bGroupStart));
    bGroupStart = 0;
  }
  // A change of every kept object the edit changed, with the state from before it.
  if (g_keptStates.pFor == pObject) {
    for (auto& kept : g_keptStates.states) {
      if (!PlaceOrPointsDiffer(kept.first, kept.second.get())) continue;
      // The record takes over the copy, hence the release; copies of unchanged objects are freed
      // with the list below.
      pEngine->PushUndoRecord(new CMacroModifyDrawObject(pEngine, kept.second.release(), kept.first, bGroupStart));
      bGroupStart = 0;
    }
  }
  g_keptStates.pFor = nullptr;
  g_keptStates.states.clear();
  // The selection and the message are read while the edit exists. The text is copied into a
  // CString because the edit may be deleted before it is shown.
  CDrawObject* pSelect = pEdit->GetEditSelection();
  const CString strMessage = pEdit->GetEditMessage() != nullptr ? pEdit->GetEditMessage() : "";
  if (bOneShot) {
    // The edit is over: it leaves the document without a record of its own.
    pObject->Remove();
    delete pObject;
  } else if (pSelect == nullptr) {
    pSelect = pObject;
  }
  pEngine->GetSelection().SetSelected(pSelect);
  pEngine->SetModifiedFlag(1);
  InvalidateOwner(pEngine, TRUE);
  // The message box runs a message loop that can repaint the window, so it comes last, once
  // selection and document are in their final state.
  if (!strMessage.IsEmpty()) AfxMessageBox(strMessage, MB_OK);
  return pSelect;
}

// Places an edit that needs no click. FALSE means nothing was done and the object is still the
// caller's; after TRUE a one-shot edit no longer exists.
BOOL PlaceEditBySetUp(CPelmora* pEngine, CDrawObject* pObject) {
  const CPlacementEdit* pEdit = dynamic_cast<const CPlacementEdit*>(pObject);
  if (pEdit == nullptr || !pEdit->IsPlacedBySetUp()) return FALSE;
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pObject->m_pParent);
  if (pPara == nullptr) pPara = pEngine;
  // The pending pointer is cleared first, since finishing may delete the object it points to.
  if (pEngine->GetSelection().GetPending() == pObject) pEngine->GetSelection().SetPending(nullptr);
  pPara->AddFloatingObject(pObject);
  BOOL bHandled = FALSE;
  FinishPlacementEdit(pEngine, pObject, &bHandled);
  pEngine->ClearMultiSelection();
  return TRUE;
}

// The objects and figures lists run in parallel: figures[i] is the figure objects[i] belonged to,
// or null. The pointers are not owned, so figures that get merged away must stay alive until
// RecordPlacementReplacement has run. A null area gives an empty snapshot.
tagPlacementSnapshot TakePlacementSnapshot(CParaPaibanArea* pArea) {
  tagPlacementSnapshot snapshot;
  int nCursor = 0;
  while (CDrawObject* p = pArea != nullptr ? pArea->NextFloatingObject(nCursor) : nullptr) {
    CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(p);
    snapshot.objects.push_back(p);
    snapshot.figures.push_back(pGeometry != nullptr ? pGeometry->GetComboObject() : nullptr);
    CFigureGroupServices* pFigure = IsFigureGroup(p) ? GetFigureServices(pGeometry) : nullptr;
    if (pFigure == nullptr) continue;
    // The list index stays -1 when the figure is not in its layout list.
    tagPlacementSnapshot::tagFigure state{pGeometry, {}, {}, -1};
    for (int i = 0; i < pGeometry->GetDependentCount(); ++i) state.members.push_back(pGeometry->GetDependent(i));
    for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) state.joins.push_back(pFigure->GetHotJoin(j));
    const CObArray* pList = p->GetLayoutList();
    for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
      if (pList->GetAt(i) == p) state.nListIndex = i;
    snapshot.figureStates.push_back(std::move(state));
  }
  return snapshot;
}

// Takes charge of the merged figures: each one is either deleted here or handed to a merge record.
// Without an area they are deleted and nothing is recorded.
void RecordPlacementReplacement(CPelmora* pEngine, CParaPaibanArea* pArea, const tagPlacementSnapshot& before,
                                const std::vector<CGeometryObject*>& merged) {
  // Figures made and merged away within the placement were never in the document before it.
  std::vector<const tagPlacementSnapshot::tagFigure*> mergedStates;
  for (CGeometryObject* pMerged : merged) {
    const auto it = std::find_if(before.figureStates.begin(), before.figureStates.end(),
                                 [pMerged](const tagPlacementSnapshot::tagFigure& f) { return f.pFigure == pMerged; });
    if (it == before.figureStates.end() || pArea == nullptr)
      delete pMerged;
    else
      mergedStates.push_back(&*it);
  }
  if (pArea == nullptr) return;
  auto existed = [&before](const CDrawObject* p) {
    return std::find(before.objects.begin(), before.objects.end(), p) != before.objects.end();
  };
  // The new objects, figures first: on undo they go last, once their members are out.
  std::vector<CDrawObject*> added;
  int nCursor = 0;
  while (CDrawObject* p = pArea->NextFloatingObject(nCursor))
    if (!existed(p)) added.push_back(p);
  // The stable form keeps the area's order within the figures and within the rest.
  std::stable_partition(added.begin(), added.end(), [](CDrawObject* p) { return IsFigureGroup(p); });
  CPaibanArea* pUndoArea = pEngine->GetCaret().GetCurArea() != nullptr ? pEngine->GetCaret().GetCurArea() : pEngine;
  BYTE bGroupStart = 1;
  // The record is built before the call, so it still reads the old flag; the flag drops to 0 after
  // the push.
  auto push = [&](CMacroBase* pRecord) {
    pEngine->PushUndoRecord(pRecord);
    bGroupStart = 0;
  };
  std::vector<CDrawObject*> recorded;
  for (CDrawObject* p : added) {
    if (!IsFigureGroup(p)) continue;
    push(new CMacroDrawObject(pUndoArea, pUndoArea->m_nCaret, MACRO_KIND_ADDED, p, bGroupStart));
    recorded.push_back(p);
  }
  // Figures that were there and merged into another: each goes back with its members and joins
  // once the new objects are out.
  for (const tagPlacementSnapshot::tagFigure* pState : mergedStates) {
    // The figure that now holds the members is found through the members themselves.
    CGeometryObject* pInto = nullptr;
    for (CGeometryObject* pMember : pState->members)
      if (pMember != nullptr && pMember->GetComboObject() != nullptr) pInto = pMember->GetComboObject();
    const tagPlacementSnapshot::tagFigure* pIntoState = nullptr;
    for (const tagPlacementSnapshot::tagFigure& f : before.figureStates)
      if (f.pFigure == pInto) pIntoState = &f;
    // Runs parallel to the members and marks those the receiving figure already had. If F1 held a
    // and b, and F2 held b and c, merging F1 into F2 gives false for a and true for b.
    std::vector<bool> alsoInto;
    for (CGeometryObject* pMember : pState->members)
      alsoInto.push_back(pIntoState != nullptr && std::find(pIntoState->members.begin(), pIntoState->members.end(),
                                                            pMember) != pIntoState->members.end());
    if (pInto == nullptr) {
      // Nothing took its members (they all left the document): it goes, unrecorded.
      delete pState->pFigure;
      continue;
    }
    push(new CMacroFigureMerge(pState->pFigure, pInto, pState->members, std::move(alsoInto), pState->joins,
                               pState->nListIndex, bGroupStart));
  }
  // Objects that were there (and still are: the placed object is not) and, of no figure before,
  // joined one.
  nCursor = 0;
  while (CDrawObject* p = pArea->NextFloatingObject(nCursor)) {
    const auto it = std::find(before.objects.begin(), before.objects.end(), p);
    if (it == before.objects.end()) continue;
    CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(p);
    CGeometryObject* pFigure = pGeometry != nullptr ? pGeometry->GetComboObject() : nullptr;
    // Skips a figure that names itself, and objects that had a figure before. What is left is, for
    // example, a free line that a new object drew into a figure; the new figure's own record is
    // already pushed, so redo has it in place first.
    if (pFigure == nullptr || pFigure == pGeometry || before.figures[(size_t)(it - before.objects.begin())] != nullptr)
      continue;
    push(new CMacroFigureMember(pFigure, pGeometry, bGroupStart));
  }
  for (CDrawObject* p : added) {
    if (IsFigureGroup(p)) continue;
    auto* pRecord = new CMacroDrawObject(pUndoArea, pUndoArea->m_nCaret, MACRO_KIND_ADDED, p, bGroupStart);
    // Its joins with objects that are back before it on redo.
    CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(p);
    if (CFigureGroupServices* pFigure =
            pGeometry != nullptr ? GetFigureServices(pGeometry->GetComboObject()) : nullptr) {
      for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
        const CHotJoin& join = pFigure->GetHotJoin(j);
        const CGeometryObject* pOther = join.m_pFirst == pGeometry    ? join.m_pSecond
                                        : join.m_pSecond == pGeometry ? join.m_pFirst
                                                                      : nullptr;
        if (pOther == nullptr) continue;
        // A join between two new objects goes to the later one. With p recorded before q, p's turn
        // finds q not yet recorded and skips the join; at q's turn p is in the list and the join
        // is added.
        if (existed(pOther) || std::find(recorded.begin(), recorded.end(), pOther) != recorded.end())
          pRecord->m_arrHotJoins.Add(join);
      }
    }
    push(pRecord);
    recorded.push_back(p);
  }
}
