// Multiple selection, figure groups and the selection commands of the engine: collecting
// objects into the transient multi-selection figure, turning it into an ordinary figure
// (grouping), dissolving figures (ungrouping), deselecting, select all and the table cell
// selection.
//
// Ownership: a figure (CGeometryCombo) stands in the object list of an area like any other
// object, which owns it. A figure that grouping merges into the new one belongs to the undo
// record of the grouping. A figure that leaves its area for good here (the dissolved
// multi-selection) belongs to nobody any more and is deleted; when the undo history still names
// it, the history is cleared first, so that no record replays against a deleted object. An
// ungrouped figure that leaves its area belongs to the undo record of the ungrouping.
#include <utility>
#include <vector>

#include "engine/enginewindowservices.h"
#include "engine/inputmodes.h"
#include "engine/macrodrawobject.h"
#include "engine/macroempty.h"
#include "engine/macrofiguremember.h"
#include "engine/macrofiguremerge.h"
#include "engine/macromodifydrawobject.h"
#include "engine/macroobjectorder.h"
#include "engine/macroobjecttextrelation.h"
#include "engine/macroungroup.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/columnarea.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"

int g_nMouseMode = MOUSE_MODE_NORMAL;
int g_nMultiSelectMode = MULTI_SELECT_NONE;

namespace {


}  // namespace

// ---- Multiple selection ----

BOOL CPelmoraSelection::ClearMultiSelection() {
  CGeometryCombo* pFigure = GetMultiSel();
  if (pFigure == nullptr) return FALSE;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (CGeometryObject* pMember = pFigure->GetDependent(i)) pMember->RemoveParent(pFigure);
  pFigure->m_links.m_arrDependents.RemoveAll();
  while (pFigure->GetHotJoinCount() > 0) pFigure->RemoveHotJoin(pFigure->GetHotJoinCount() - 1);
  SetMultiSel(nullptr);
  DisposeFigure(pFigure);
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
  InvalidateOwner(m_view, TRUE);
  return TRUE;
}

// The grouping is one undo step: the figure's insertion, its members that the selection
// collected (in their order) and the figures it absorbed (in the order it absorbed them). Undo
// puts each absorbed figure back with its members and joins, takes the collected members out
// and the figure away; redo does what the grouping did in the same order, so that the figure
// gets its members and joins in the same order again.
CGeometryObject* CPelmoraSelection::GroupMultiSelection() {
  CGeometryCombo* pMulti = GetMultiSel();
  if (pMulti == nullptr || pMulti->GetDependentCount() < 2) {
    ForgetMadeFigure();
    return nullptr;
  }
  std::vector<CGeometryObject*> collected;
  for (int i = 0; i < pMulti->GetDependentCount(); ++i) collected.push_back(pMulti->GetDependent(i));
  // Made before the figures it absorbs leave its list: redo puts it back at its place among
  // them, before they leave again.
  CPaibanArea* pUndoArea = m_caret.GetCurArea() != nullptr ? m_caret.GetCurArea() : &m_body;
  auto* pAdded = new CMacroDrawObject(pUndoArea, pUndoArea->m_nCaret, MACRO_KIND_ADDED, pMulti, 1);
  std::vector<tagAbsorbedFigure> absorbed;
  CGeometryObject* pFigure = DetachMultiSelection(&absorbed);
  // The grouping is no placement's figure to record.
  ForgetMadeFigure();
  if (pFigure == nullptr) {
    delete pAdded;
    return nullptr;
  }
  m_undo.Push(pAdded);
  for (CGeometryObject* pMember : collected)
    if (pMember != nullptr) m_undo.Push(new CMacroFigureMember(pFigure, pMember, 0));
  for (tagAbsorbedFigure& state : absorbed)
    m_undo.Push(new CMacroFigureMerge(state.pFigure, pFigure, std::move(state.members), std::move(state.alsoInto),
                                      std::move(state.joins), state.nListIndex, 0));
  return pFigure;
}

void CPelmoraSelection::GroupObjects() {
  CGeometryObject* pFigure = GroupMultiSelection();
  if (pFigure == nullptr) return;
  SetSelected(pFigure);
  RedrawOwner(m_view);
  m_window.SetModifiedFlag(1);
}

// Ungrouping frees the members that depend on nothing but the figure, with the joins naming
// them; a figure left without members leaves its area. It is one undo step.
void CPelmoraSelection::UngroupObjects() {
  if (GetSelected() == nullptr) return;
  CFigureGroupServices* pServices = GetFigureServices(GetSelected());
  CGeometryCombo* pFigure = pServices != nullptr ? pServices->AsCombo() : GetSelected()->GetCombo();
  if (pFigure == nullptr || pFigure == GetMultiSel()) return;
  const BOOL bFigureSelected = GetSelected() == pFigure;
  CGeometryObject* pFirst = pFigure->GetDependentCount() > 0 ? pFigure->GetDependent(0) : nullptr;
  std::vector<bool> freed;
  bool bAnyFreed = false;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i) {
    const CGeometryObject* pMember = pFigure->GetDependent(i);
    // A member is free when nothing is built on it and the figure is all it hangs on.
    const bool bFree = pMember != nullptr && pMember->GetDependentCount() == 0 && pMember->GetParentCount() <= 1 &&
                       (pMember->GetParentCount() == 0 || pMember->GetParent(0) == pFigure);
    freed.push_back(bFree);
    bAnyFreed = bAnyFreed || bFree;
  }
  // Members that others are built on keep the figure; with none free nothing changes.
  if (!bAnyFreed) return;
  auto* pRecord = new CMacroUngroup(pFigure, std::move(freed), 1);
  const bool bDissolves = pRecord->Dissolves();
  pRecord->Ungroup(*this, m_view);
  m_undo.Push(pRecord);
  // A selected figure that went hands the selection to its first member.
  if (bDissolves && bFigureSelected) SetSelected(pFirst);
  RedrawOwner(m_view);
  m_window.SetModifiedFlag(1);
}

void CPelmoraSelection::DeselectObject() {
  GetDragState().m_nHandle = DRAG_HANDLE_NONE;
  if (GetSelected() == nullptr) return;
  InvalidateOwner(m_view, TRUE);
  SetSelected(nullptr);
  ClearMultiSelection();
}

// ---- Text and table selection ----

void CPelmoraSelection::SelectAll() {
  m_caret.SetCurrentArea(&m_body);
  m_body.m_nCaret = 0;
  m_typing.SetEditAnchor(m_body.m_strText.GetLength() - 1);
  if (m_typing.GetEditAnchor() < 0) m_typing.SetEditAnchor(0);
  SetSelected(nullptr);
  RedrawOwner(m_view);
  m_window.UpdateCaret();
}
