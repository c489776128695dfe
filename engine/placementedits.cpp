#include "engine/placementedits.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/macrohotjoin.h"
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
  const CDrawObject* pFor = nullptr;
  std::vector<std::pair<CDrawObject*, std::unique_ptr<CDrawObject>>> states;
};
tagKeptStates g_keptStates;

// The selection's objects: the members of a figure, or the object itself.
std::vector<CDrawObject*> SelectedObjects(CDrawObject* pSelection) {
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
  if (p->m_nAnchorLine != q->m_nAnchorLine || p->m_x != q->m_x || p->m_y != q->m_y || p->m_nWidth != q->m_nWidth ||
      p->m_nHeight != q->m_nHeight)
    return true;
  const CGeometryObject* a = dynamic_cast<const CGeometryObject*>(p);
  const CGeometryObject* b = dynamic_cast<const CGeometryObject*>(q);
  if (a == nullptr || b == nullptr) return false;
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
  g_keptStates.pFor = nullptr;
  g_keptStates.states.clear();
  if (dynamic_cast<CPlacementEdit*>(pObject) == nullptr) return;
  g_keptStates.pFor = pObject;
  for (CDrawObject* p : SelectedObjects(pSelection)) {
    CDrawObject* pCopy = dynamic_cast<CDrawObject*>(p->GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr) continue;
    pCopy->CopyFrom(p);
    g_keptStates.states.emplace_back(p, std::unique_ptr<CDrawObject>(pCopy));
  }
}

void LinkOneShotSources(CGeometryObject* pObject, CDrawObject* pSelection) {
  for (CDrawObject* p : SelectedObjects(pSelection))
    if (CGeometryObject* pSource = dynamic_cast<CGeometryObject*>(p)) pSource->LinkDependent(pObject);
}

CDrawObject* FinishPlacementEdit(CPelmora* pEngine, CDrawObject* pObject, BOOL* pHandled) {
  CPlacementEdit* pEdit = dynamic_cast<CPlacementEdit*>(pObject);
  *pHandled = pEdit != nullptr;
  if (pEdit == nullptr) return pObject;
  pObject->Materialize();
  const BOOL bOneShot = pEdit->IsOneShotEdit();
  BYTE bGroupStart = 1;
  if (!bOneShot) {
    CPaibanArea* pArea = pEngine->m_pCurArea != nullptr ? pEngine->m_pCurArea : pEngine;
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
      pEngine->PushUndoRecord(new CMacroModifyDrawObject(pEngine, kept.second.release(), kept.first, bGroupStart));
      bGroupStart = 0;
    }
  }
  g_keptStates.pFor = nullptr;
  g_keptStates.states.clear();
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
  if (!strMessage.IsEmpty()) AfxMessageBox(strMessage, MB_OK);
  return pSelect;
}

BOOL PlaceEditBySetUp(CPelmora* pEngine, CDrawObject* pObject) {
  const CPlacementEdit* pEdit = dynamic_cast<const CPlacementEdit*>(pObject);
  if (pEdit == nullptr || !pEdit->IsPlacedBySetUp()) return FALSE;
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pObject->m_pParent);
  if (pPara == nullptr) pPara = pEngine;
  if (pEngine->GetSelection().GetPending() == pObject) pEngine->GetSelection().SetPending(nullptr);
  pPara->AddFloatingObject(pObject);
  BOOL bHandled = FALSE;
  FinishPlacementEdit(pEngine, pObject, &bHandled);
  pEngine->ClearMultiSelection();
  return TRUE;
}
