// Multiple selection, figure groups and the selection commands of the engine: collecting
// objects into the transient multi-selection figure, turning it into an ordinary figure
// (grouping), dissolving figures (ungrouping), deselecting, select all and the table cell
// selection.
//
// Ownership: a figure (CGeometryCombo) stands in the object list of an area like any other
// object, which owns it. A figure that leaves its area for good here (the dissolved
// multi-selection, a figure merged into another, an ungrouped figure) belongs to nobody any
// more and is deleted; when the undo history still names it, the history is cleared first,
// so that no record replays against a deleted object.
#include "engine/inputmodes.h"
#include "engine/macrodrawobject.h"
#include "engine/macroempty.h"
#include "engine/macrofiguremember.h"
#include "engine/macromodifydrawobject.h"
#include "engine/macroobjectorder.h"
#include "engine/macroobjecttextrelation.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"

int g_nMouseMode = MOUSE_MODE_NORMAL;
int g_nMultiSelectMode = MULTI_SELECT_NONE;

namespace {


// Whether the object is the geometry object or one of its construction parents.
bool NamesObject(const CDrawObject* pRecorded, const CDrawObject* pObject) {
  if (pRecorded == nullptr) return false;
  if (pRecorded == pObject) return true;
  const CGeometryObject* g = dynamic_cast<const CGeometryObject*>(pRecorded);
  for (int i = 0; g != nullptr && i < g->GetParentCount(); ++i)
    if (g->GetParent(i) == pObject) return true;
  return false;
}

// Whether a record of the history refers to the object: as its object, as a saved
// dependent, or as a construction parent of either (an undone insertion puts its object
// back among its parents' dependents).
bool HistoryNames(const CPelmora* pEngine, const CDrawObject* pObject) {
  for (int i = 0; i < pEngine->GetUndo().GetCount(); ++i) {
    const CObject* pRecord = pEngine->GetUndo().GetRecord(i);
    if (const auto* p = dynamic_cast<const CMacroDrawObject*>(pRecord)) {
      if (NamesObject(p->m_pObject, pObject)) return true;
      for (int k = 0; k < p->m_arrDependents.GetSize(); ++k)
        if (NamesObject(p->m_arrDependents[k], pObject)) return true;
    }
    if (const auto* p = dynamic_cast<const CMacroModifyDrawObject*>(pRecord))
      if (p->m_pObject == pObject) return true;
    if (const auto* p = dynamic_cast<const CMacroObjectTextRelation*>(pRecord))
      if (p->m_pObject == pObject) return true;
    if (const auto* p = dynamic_cast<const CMacroObjectOrder*>(pRecord))
      if (p->m_pObject == pObject) return true;
    if (const auto* p = dynamic_cast<const CMacroFigureMember*>(pRecord))
      if (p->m_pFigure == pObject) return true;
  }
  return false;
}

bool Contains(const CGeometryObject* pFigure, const CGeometryObject* pMember) {
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == pMember) return true;
  return false;
}

bool HasParent(const CGeometryObject* pObject, const CGeometryObject* pParent) {
  for (int i = 0; i < pObject->GetParentCount(); ++i)
    if (pObject->GetParent(i) == pParent) return true;
  return false;
}

}  // namespace

// Takes a figure that no object refers to any more out of its area and deletes it.
void CPelmora::DisposeFigure(CGeometryObject* pFigure) {
  if (pFigure == nullptr) return;
  if (CDrawObject* pArea = pFigure->FindHostArea()) pArea->RemoveObject(pFigure);
  if (GetSelection().GetSelected() == pFigure) GetSelection().SetSelected(nullptr);
  if (m_view.GetAnimObject() == pFigure) m_view.ForgetAnimObject();
  if (GetSelection().GetMultiSel() == pFigure) GetSelection().SetMultiSel(nullptr);
  if (HistoryNames(this, pFigure)) {
    // A replay in progress cannot lose its records: the figure is kept rather than left
    // dangling in them.
    if (m_Undo.IsReplaying()) return;
    PushUndoRecord(new CMacroEmpty);
  }
  delete pFigure;
}

void CPelmora::DeleteUnrecorded(CDrawObject* pObject) {
  if (pObject == nullptr) return;
  CPaibanArea* pArea = pObject->m_pParent != nullptr ? pObject->m_pParent->AsPaibanArea() : nullptr;
  GetSelection().SetSelected(pObject);
  const BOOL bSavedReplay = m_Undo.IsReplaying();
  m_Undo.SetReplaying(TRUE);
  OnKeyDown(VK_DELETE, 1, 0);
  m_Undo.SetReplaying(bSavedReplay);
  if (GetSelection().GetPending() == pObject) GetSelection().SetPending(nullptr);
  if (GetSelection().GetSelected() == pObject) GetSelection().SetSelected(nullptr);
  // Still in its area (the key was refused): it is taken out here, so that it can be freed.
  if (pArea != nullptr && pArea->FindObjectIndex(pObject, nullptr) >= 0) pObject->Remove();
  delete pObject;
}

// ---- Multiple selection ----

int CPelmora::AddToMultiSelection(CDrawObject* pObject, BOOL bUpdate) {
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
  if (pGeometry == nullptr || pObject == GetSelection().GetSelected() || pObject == GetSelection().GetMultiSel() ||
      IsFigureGroup(pObject))
    return 0;
  if (GetSelection().GetMultiSel() != nullptr && Contains(GetSelection().GetMultiSel(), pGeometry)) return 0;
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(GetSelection().GetSelected());
  if (pSelected == nullptr) return 0;
  if (GetSelection().GetMultiSel() == nullptr) {
    CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(pSelected->GetParentArea());
    if (pArea == nullptr) return 0;
    CGeometryCombo* pFigure = new CGeometryCombo;
    pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
    pFigure->m_nAnchorLine = pSelected->m_nAnchorLine;
    // The selected object is the first member; the figure stands in that object's area.
    pSelected->AppendParent(pFigure);
    pFigure->AppendDependent(pSelected);
    pArea->AddFloatingObject(pFigure);
    GetSelection().SetMultiSel(pFigure);
  }
  pGeometry->AppendParent(GetSelection().GetMultiSel());
  GetSelection().GetMultiSel()->AppendDependent(pGeometry);
  if (bUpdate) GetSelection().GetMultiSel()->UpdateBounds();
  return 1;
}

BOOL CPelmora::ClearMultiSelection() {
  CGeometryCombo* pFigure = GetSelection().GetMultiSel();
  if (pFigure == nullptr) return FALSE;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (CGeometryObject* pMember = pFigure->GetDependent(i)) pMember->RemoveParent(pFigure);
  pFigure->m_arrDependents.RemoveAll();
  while (pFigure->GetHotJoinCount() > 0) pFigure->RemoveHotJoin(pFigure->GetHotJoinCount() - 1);
  GetSelection().SetMultiSel(nullptr);
  DisposeFigure(pFigure);
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
  InvalidateOwner(this, TRUE);
  return TRUE;
}

CGeometryObject* CPelmora::DetachMultiSelection() {
  CGeometryCombo* pFigure = GetSelection().GetMultiSel();
  if (pFigure == nullptr || pFigure->GetDependentCount() < 2) return nullptr;
  BOOL bAdded = FALSE;
  // Figures the members already belong to are merged into this one. The member list grows
  // while it is walked: merged members are looked at too.
  for (int i = 0; i < pFigure->GetDependentCount(); ++i) {
    CGeometryObject* pMember = pFigure->GetDependent(i);
    if (pMember == nullptr) continue;
    for (int p = 0; p < pMember->GetParentCount(); ++p) {
      CGeometryObject* pParent = pMember->GetParent(p);
      CFigureGroupServices* pOld = GetFigureServices(pParent);
      if (pOld == nullptr || pParent == pFigure) continue;
      CGeometryCombo* pOldFigure = pOld->AsCombo();
      for (int m = 0; m < pOldFigure->GetDependentCount(); ++m) {
        CGeometryObject* pOther = pOldFigure->GetDependent(m);
        if (pOther == nullptr) continue;
        if (HasParent(pOther, pFigure)) {
          pOther->RemoveParent(pOldFigure);
        } else {
          pOther->ReplaceParent(pOldFigure, pFigure);
          if (!Contains(pFigure, pOther)) {
            pFigure->AppendDependent(pOther);
            bAdded = TRUE;
          }
        }
      }
      for (int j = 0; j < pOld->GetHotJoinCount(); ++j) pFigure->AppendHotJoin(pOld->GetHotJoin(j));
      while (pOld->GetHotJoinCount() > 0) pOld->RemoveHotJoin(pOld->GetHotJoinCount() - 1);
      pOldFigure->m_arrDependents.RemoveAll();
      DisposeFigure(pOldFigure);
      // The member's parent list changed under the walk: look at it again from the start.
      p = -1;
    }
  }
  if (bAdded) pFigure->UpdateBounds();
  GetSelection().SetMultiSel(nullptr);
  return pFigure;
}

void CPelmora::GroupObjects() {
  CGeometryObject* pFigure = DetachMultiSelection();
  if (pFigure == nullptr) return;
  GetSelection().SetSelected(pFigure);
  RedrawOwner(this);
  SetModifiedFlag(1);
}

void CPelmora::UngroupObjects() {
  if (GetSelection().GetSelected() == nullptr) return;
  CFigureGroupServices* pServices = GetFigureServices(GetSelection().GetSelected());
  CGeometryCombo* pFigure = pServices != nullptr ? pServices->AsCombo() : GetSelection().GetSelected()->GetCombo();
  if (pFigure == nullptr || pFigure == GetSelection().GetMultiSel()) return;
  const BOOL bFigureSelected = GetSelection().GetSelected() == pFigure;
  CGeometryObject* pFirst = pFigure->GetDependentCount() > 0 ? pFigure->GetDependent(0) : nullptr;
  BOOL bFreed = FALSE;
  BOOL bAllFreed = TRUE;
  for (int i = 0; i < pFigure->GetDependentCount();) {
    CGeometryObject* pMember = pFigure->GetDependent(i);
    // A member is free when nothing is built on it and the figure is all it hangs on.
    const BOOL bFree = pMember != nullptr && pMember->GetDependentCount() == 0 && pMember->GetParentCount() <= 1 &&
                       (pMember->GetParentCount() == 0 || pMember->GetParent(0) == pFigure);
    if (!bFree) {
      bAllFreed = FALSE;
      ++i;
      continue;
    }
    pMember->RemoveParent(pFigure);
    pFigure->RemoveDependent(pMember);
    // Joins that name a freed member have nothing to hold any more.
    for (int j = pFigure->GetHotJoinCount() - 1; j >= 0; --j) {
      const CHotJoin& join = pFigure->GetHotJoin(j);
      if (join.m_pFirst == pMember || join.m_pSecond == pMember) pFigure->RemoveHotJoin(j);
    }
    bFreed = TRUE;
  }
  if (!bAllFreed) {
    // Members that others are built on keep the figure.
    if (bFreed) {
      pFigure->UpdateBounds();
      RedrawOwner(this);
      SetModifiedFlag(1);
    }
    return;
  }
  DisposeFigure(pFigure);
  // A selected figure hands the selection to its first member.
  if (bFigureSelected) GetSelection().SetSelected(pFirst);
  if (bFreed) {
    RedrawOwner(this);
    SetModifiedFlag(1);
  }
}

void CPelmora::DeselectObject() {
  g_nDragHandle = DRAG_HANDLE_NONE;
  if (GetSelection().GetSelected() == nullptr) return;
  InvalidateOwner(this, TRUE);
  GetSelection().SetSelected(nullptr);
  ClearMultiSelection();
}

// ---- Text and table selection ----

void CPelmora::SelectAll() {
  SetCurrentArea(this);
  m_nCaret = 0;
  GetTyping().SetEditAnchor(m_strText.GetLength() - 1);
  if (GetTyping().GetEditAnchor() < 0) GetTyping().SetEditAnchor(0);
  GetSelection().SetSelected(nullptr);
  RedrawOwner(this);
  UpdateCaret();
}
