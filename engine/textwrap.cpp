// Text wrap: the layout mode of the selected object (in the text, in front of or behind it,
// or floating with the text flowing around it), moving the object between its area's lists
// and its placeholder into or out of the text, as one undoable change.
#include "engine/textwrap.h"

#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/enginewindowservices.h"
#include "engine/macroobjecttextrelation.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/textwrap_internal.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/geometry.h"
#include "model/objecttypeid.h"
#include "model/paraarea.h"

void RunTextWrapCommand(CPelmora& engine) {
  CDrawObject* pObject = engine.GetSelection().GetSelected();
  if (pObject != nullptr && pObject->SupportsTextWrap() && !pObject->IsComboMember()) {
    int nMode = pObject->GetLayoutMode();
    if (!GetEngineDialogs()->RunTextWrapDialog(engine.GetView().GetOwner(), nMode)) return;
    // A table box goes back into the text whatever mode was chosen.
    if (pObject->GetObjectType() == ObjectTypeId::Geometry_TableBox)
      engine.TableBoxToText(pObject);
    else
      engine.SetObjectTextRelation((BYTE)nMode);
    return;
  }
  if (engine.GetTables().GetSelectedTableRow() != nullptr) {
    int nMode = LAYOUT_INLINE;
    if (!GetEngineDialogs()->RunTextWrapDialog(engine.GetView().GetOwner(), nMode)) return;
    engine.TextToTableBox((BYTE)nMode);
  }
}

namespace {

// One object (no figure) takes the mode: it moves between its area's lists, its placeholder
// leaving or entering the text, and the area is laid out again. Nothing for the same mode or
// an object outside a paragraph area.
void MoveObjectToMode(CGeometryObject* pObject, BYTE nMode, const CPelmoraView& view) {
  const BYTE nOld = pObject->GetLayoutMode();
  if (nMode == nOld) return;
  auto* pArea = dynamic_cast<CParaPaibanArea*>(pObject->m_pParent);
  if (pArea == nullptr) return;
  CRect rc;
  pObject->GetRect(rc);
  const CPoint ptTopLeft = rc.TopLeft();

  if ((nOld == LAYOUT_IN_FRONT && nMode == LAYOUT_BEHIND) || (nOld == LAYOUT_BEHIND && nMode == LAYOUT_IN_FRONT)) {
    // The text stays as it is laid out.
    if (pArea->RemoveObject(pObject)) ListOfMode(pArea, nMode).Add(pObject);
  } else if (IsInlineMode(nOld) && IsInlineMode(nMode)) {
    // Only the mode.
  } else if (IsInlineMode(nOld)) {
    // Out of the text: the placeholder goes, the object stays where it stood on the page.
    const int nPos = pArea->FindObjectPosition(pObject);
    if (nPos >= 0) {
      pArea->m_strText.Delete(nPos, 1);
      pArea->m_arrAttr.RemoveAt(nPos);
      pArea->ShiftPositions(-1, nPos);
      pArea->RemoveObject(pObject);
      pArea->AnchorObjectAt(ptTopLeft.x, ptTopLeft.y, pObject);
      pObject->SetLayoutMode(nMode);
      ListOfMode(pArea, nMode).Add(pObject);
      if (IsWrapMode(nMode)) pArea->UpdateAroundBlocks(pObject, 0);
      pArea->LayoutLines(std::max<int>(0, pObject->m_nAnchorLine), IsWrapMode(nMode) ? BottomOf(pObject) : -1);
    }
  } else if (IsInlineMode(nMode)) {
    // Into the text, at the position under the object's top-left corner.
    CObArray* pList = nullptr;
    const int nIndex = pArea->FindObjectIndexInList(pObject, pList);
    if (nIndex >= 0 && pList != nullptr) {
      CPoint pt = view.DocToCanvas(ptTopLeft);
      int nLine = 0;
      const int nPos = std::max(0, std::min(pArea->PositionFromPoint(pt, &nLine), pArea->GetTextLength() - 1));
      nLine = pArea->LineFromPosition(nPos);
      pArea->m_strText.Insert(nPos, ' ');
      pArea->m_arrAttr.InsertAt(nPos, (WORD)(ATTR_OBJECT + pArea->m_arrObjects.GetSize()));
      pArea->ShiftPositions(1, nPos);
      pArea->m_arrObjects.Add(pObject);
      pObject->m_nAnchorLine = nLine;
      if (IsWrapMode(nOld)) pArea->UpdateAroundBlocks(pObject, 1);
      pList->RemoveAt(nIndex);
      pObject->SetLayoutMode(nMode);
      pArea->LayoutLines(nLine, -1);
    }
  } else {
    // From one floating list to another.
    CObArray* pList = nullptr;
    const int nIndex = pArea->FindObjectIndexInList(pObject, pList);
    if (nIndex >= 0 && pList != nullptr) {
      if (pList == &pArea->m_arrWrapObjects) pArea->UpdateAroundBlocks(pObject, 1);
      pList->RemoveAt(nIndex);
      pObject->SetLayoutMode(nMode);
      ListOfMode(pArea, nMode).Add(pObject);
      if (IsWrapMode(nMode)) pArea->UpdateAroundBlocks(pObject, 0);
      pArea->LayoutLines(std::max<int>(0, pObject->m_nAnchorLine), BottomOf(pObject));
    }
  }
  pObject->SetLayoutMode(nMode);
}

}  // namespace

BOOL ChangeTextRelation(CDrawObject* pSelected, BYTE nMode, const CPelmoraView& view, CPelmoraUndo& undo) {
  auto* pObject = dynamic_cast<CGeometryObject*>(pSelected);
  if (pObject == nullptr || pObject->IsComboMember()) return FALSE;
  const BYTE nOld = pObject->GetLayoutMode();
  if (nMode == nOld) return FALSE;
  if (dynamic_cast<CParaPaibanArea*>(pObject->m_pParent) == nullptr) return FALSE;
  auto* pRecord = new CMacroObjectTextRelation(pObject, nOld, nMode);
  if (IsFigureGroup(pObject)) {
    // The area files a figure in its in-front list whatever its mode; what stands in front of
    // or behind the text are its members, and each of them takes the mode and moves to the
    // list of it. The figure takes the mode too, as it takes its first member's. The record
    // keeps the members' own modes, which undo gives back.
    for (int i = 0; i < pObject->GetDependentCount(); ++i) {
      CGeometryObject* pMember = pObject->GetDependent(i);
      pRecord->m_arrMemberModes.push_back(pMember != nullptr ? pMember->GetLayoutMode() : nMode);
      if (pMember != nullptr) MoveObjectToMode(pMember, nMode, view);
    }
    pObject->SetLayoutMode(nMode);
  } else {
    MoveObjectToMode(pObject, nMode, view);
  }
  undo.Push(pRecord);
  return TRUE;
}

void RestoreFigureMemberModes(CDrawObject* pFigure, const std::vector<BYTE>& modes, const CPelmoraView& view) {
  auto* pObject = dynamic_cast<CGeometryObject*>(pFigure);
  if (pObject == nullptr || !IsFigureGroup(pObject)) return;
  for (int i = 0; i < pObject->GetDependentCount() && i < (int)modes.size(); ++i)
    if (CGeometryObject* pMember = pObject->GetDependent(i)) MoveObjectToMode(pMember, modes[(size_t)i], view);
}

BOOL SetSelectedTextRelation(const CPelmoraSelection& selection, BYTE nMode, const CPelmoraView& view,
                             CPelmoraUndo& undo, CEngineWindowServices& window) {
  if (!ChangeTextRelation(selection.GetSelected(), nMode, view, undo)) return FALSE;
  window.SetModifiedFlag(1);
  RedrawOwner(view, TRUE);
  return TRUE;
}
