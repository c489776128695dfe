#include "engine/macrodrawobject.h"

#include <algorithm>

#include "engine/figurelinks.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratyping.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/areaedit.h"
#include "model/geomcombo.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroDrawObject, CMacroBase)

namespace {

// Puts objects that were appended to their layout lists back at the indexes they had.
void RestoreListPlaces(CArray<CDrawObject*, CDrawObject*>& objects, CArray<LONG, LONG>& indexes) {
  // Ascending original index: each insertion finds every object before it in place.
  for (int n = 0; n < objects.GetSize(); ++n) {
    int nBest = -1;
    for (int k = 0; k < objects.GetSize(); ++k)
      if (indexes[k] >= 0 && (nBest < 0 || indexes[k] < indexes[nBest])) nBest = k;
    if (nBest < 0) return;
    const LONG nIndex = indexes[nBest];
    indexes[nBest] = -1;
    MoveToListPlace(objects[nBest], nIndex);
  }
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
  if (pObject->IsInline() && pObject->m_pParent != nullptr) {
    m_nPlaceholder = pObject->m_pParent->FindObjectPosition(pObject);
    m_PlaceholderArea.Take(pObject->m_pParent->AsPaibanArea());
  }
  m_pObjectClass = pObject->GetRuntimeClass();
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

void CMacroDrawObject::RestorePosition(CUndoReplayContext& context) {
  if (m_pArea != nullptr) context.caret.SetCurrentArea(m_pArea);
  CMacroBase::RestorePosition(context);
}

void CMacroDrawObject::OnDiscarded() { m_bOwns = 0; }

BOOL CMacroDrawObject::FindsObjectOnPlaceholder() const {
  return m_nKind != MACRO_KIND_REMOVED && m_nPlaceholder >= 0 && m_PlaceholderArea.GetRoot() != nullptr &&
         m_arrDependents.GetSize() == 0 && m_pObjectClass != nullptr &&
         !m_pObjectClass->IsDerivedFrom(RUNTIME_CLASS(CGeometryObject));
}

void CMacroDrawObject::Remove(CUndoReplayContext& context) {
  if (m_pObject == nullptr || m_bOwns) return;
  // The inserted object is in the document, on its placeholder: the one standing there now.
  if (FindsObjectOnPlaceholder()) {
    CPaibanArea* pArea = m_PlaceholderArea.IsSet() ? m_PlaceholderArea.Find() : m_PlaceholderArea.GetRoot();
    CDrawObject* pOnPlaceholder = pArea != nullptr ? pArea->GetObjectAt(m_nPlaceholder) : nullptr;
    if (pOnPlaceholder != nullptr && pOnPlaceholder->GetRuntimeClass() == m_pObjectClass) m_pObject = pOnPlaceholder;
  }
  CPaibanArea* pParentArea = m_pObject->GetParentArea();
  if (pParentArea == nullptr) return;
  // The parent area deletes its selected object (and, for a construction, every object
  // built on it).
  if (context.selection.GetSelected() != nullptr && context.selection.GetSelected() != m_pObject)
    InvalidateOwner(context.view, FALSE);
  // A multi-selection would be what the key deletes: it is dissolved first.
  context.selection.ClearMultiSelection();
  context.selection.SetSelected(m_pObject);
  context.typing.SetEditAnchor(-1);
  context.typing.SetPendingLeadByte(0);
  pParentArea->OnChar(CHAR_DELETE);
  if (context.selection.GetSelected() == m_pObject) context.selection.SetSelected(nullptr);
  // The record owns the object only when it really left the document.
  if (pParentArea->FindObjectIndex(m_pObject, nullptr) >= 0) return;
  m_bOwns = 1;
}

void CMacroDrawObject::Restore(CUndoReplayContext& context) {
  if (m_pObject == nullptr || !m_bOwns) return;
  if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(m_pObject)) {
    // Each parent lists the object again. Only a direct link counts: a figure reaches the
    // object through its other members already, and must list it as a member all the same.
    for (int i = 0; i < pGeometry->GetParentCount(); ++i) {
      CGeometryObject* pParent = pGeometry->GetParent(i);
      if (pParent != nullptr && !ListsDependent(pParent, pGeometry)) pParent->AppendDependent(pGeometry);
    }
    context.selection.SetSelected(m_pObject);
    for (int d = 0; d < m_arrDependents.GetSize(); ++d) m_arrDependents[d]->RegisterWithParents();
    if (CFigureGroupServices* pFigure = GetFigureServices(pGeometry->GetCombo()))
      for (int j = 0; j < m_arrHotJoins.GetSize(); ++j) pFigure->AppendHotJoin(m_arrHotJoins[j]);
  }
  // An inline object goes back onto its placeholder's position.
  if (m_pObject->IsInline()) {
    CPaibanArea* pParentArea = m_pObject->m_pParent != nullptr ? m_pObject->m_pParent->AsPaibanArea() : nullptr;
    if (pParentArea != nullptr) {
      context.caret.SetCurrentArea(pParentArea);
      const LONG nPos = m_nPlaceholder >= 0 ? m_nPlaceholder : m_nPos;
      if (nPos >= 0) pParentArea->m_nCaret = ClampPosition(pParentArea, nPos);
    }
  }
  context.typing.SetEditAnchor(-1);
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
  InvalidateOwner(context.view, FALSE);
  m_bOwns = 0;
}

BOOL CMacroDrawObject::Names(const CDrawObject* pObject) const {
  if (CMacroBase::Names(pObject)) return TRUE;
  // In the document the object is found on its placeholder when it is needed: only the
  // area holding the placeholder counts.
  if (m_bOwns == 0 && FindsObjectOnPlaceholder()) return LiesIn(m_PlaceholderArea.GetRoot(), pObject);
  if (RecordedObjectIn(m_pObject, pObject)) return TRUE;
  for (int k = 0; k < m_arrDependents.GetSize(); ++k)
    if (RecordedObjectIn(m_arrDependents[k], pObject)) return TRUE;
  return FALSE;
}
