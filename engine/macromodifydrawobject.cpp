#include "engine/macromodifydrawobject.h"

#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/geomcombo.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroModifyDrawObject, CMacroModifyBase)

namespace {

// Drag handle value while a replayed change lets hot-joined objects follow.
constexpr int DRAG_HANDLE_REPLAY = -5;

}  // namespace

CMacroModifyDrawObject::CMacroModifyDrawObject(CPelmora* pEngine, CDrawObject* pCopy, CDrawObject* pObject,
                                               BYTE bGroupStart)
    : CMacroModifyBase(pEngine != nullptr ? pEngine->GetCaret().GetCurArea() : nullptr,
                       pEngine != nullptr && pEngine->GetCaret().GetCurArea() != nullptr
                           ? pEngine->GetCaret().GetCurArea()->m_nCaret
                           : -1,
                       MACRO_KIND_CHANGED, bGroupStart),
      m_pCopy(pCopy),
      m_pObject(pObject) {}

CMacroModifyDrawObject::CMacroModifyDrawObject(const CPelmoraCaret& caret, CDrawObject* pCopy, CDrawObject* pObject,
                                               BYTE bGroupStart)
    : CMacroModifyBase(caret.GetCurArea(), caret.GetCurArea() != nullptr ? caret.GetCurArea()->m_nCaret : -1,
                       MACRO_KIND_CHANGED, bGroupStart),
      m_pCopy(pCopy),
      m_pObject(pObject) {}

CMacroModifyDrawObject::~CMacroModifyDrawObject() { delete m_pCopy; }

void CMacroModifyDrawObject::RestorePosition(CUndoReplayContext& context) {
  if (m_pArea != nullptr) context.caret.SetCurrentArea(m_pArea);
  CMacroBase::RestorePosition(context);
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

void CMacroModifyDrawObject::Remove(CUndoReplayContext& context) {
  if (m_pObject == nullptr || m_pCopy == nullptr) return;
  CObArray* pOldList = m_pObject->GetLayoutList();
  int nOldIndex = -1;
  for (int i = 0; pOldList != nullptr && i < pOldList->GetSize(); ++i)
    if ((*pOldList)[i] == m_pObject) nOldIndex = i;
  if (nOldIndex < 0) return;  // the object has left the document
  DeselectObject(context);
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
    pCopyLinks->m_links.m_arrParents.Copy(pLinked->m_links.m_arrParents);
    const BOOL bOwnsDependents = !pLinked->HasDependents() && pLinked->GetDependentCount() > 0;
    if (!bOwnsDependents) pCopyLinks->m_links.m_arrDependents.Copy(pLinked->m_links.m_arrDependents);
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
  context.selection.SetSelected(m_pObject);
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
    CDragState& drag = context.selection.GetDragState();
    const int nHandle = drag.m_nHandle;
    drag.m_nHandle = DRAG_HANDLE_REPLAY;
    pGeometry->FollowHotJoins(drag, 0, 0);
    pGeometry->CommitDrag(drag);
    drag.m_nHandle = nHandle;
    // The frames of the figures around the object follow it.
    if (context.selection.GetMultiSel() != nullptr) context.selection.GetMultiSel()->UpdateBounds();
    if (CFigureGroupServices* pFigure = GetFigureServices(pGeometry->GetComboObject()))
      if (pFigure->AsCombo() != context.selection.GetMultiSel()) pFigure->UpdateBounds();
  }
  // An object in the text flow moves text, as after the change itself.
  ReflowAroundObject(m_pObject, rcOld, bWasWrapped);
  RedrawOwner(context.view, FALSE);
}

BOOL CMacroModifyDrawObject::Names(const CDrawObject* pObject) const {
  if (CMacroBase::Names(pObject) || LiesIn(m_pObject, pObject)) return TRUE;
  for (const tagLinkedPoints& linked : m_arrLinked)
    if (LiesIn(linked.pObject, pObject)) return TRUE;
  return FALSE;
}
