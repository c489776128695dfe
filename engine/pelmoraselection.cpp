// The engine's selection: the object waiting to be placed, made from a file or dropped, the
// object the save-as-picture command takes, and what it answers to geometry objects: the
// multi-selection collected and turned into a figure, and figures and objects that leave the
// document.
//
// Ownership: a figure (CGeometryCombo) stands in the object list of an area like any other
// object, which owns it. A figure that leaves its area for good (the dissolved
// multi-selection, a figure merged into another, an ungrouped figure) belongs to nobody any
// more and is deleted; when the undo history still names it, the history is cleared first,
// so that no record replays against a deleted object. Figures merged away by a step that
// records them (a placement, a grouping) are kept for its records instead.
#include "engine/pelmoraselection.h"

#include <algorithm>

#include "engine/enginewindowservices.h"
#include "engine/figurelinks.h"
#include "engine/inputmodes.h"
#include "engine/inserttables.h"
#include "engine/macrodrawobject.h"
#include "engine/macroempty.h"
#include "engine/macrofiguremember.h"
#include "engine/macrofiguremerge.h"
#include "engine/macromodifydrawobject.h"
#include "engine/macroobjectorder.h"
#include "engine/macroobjecttextrelation.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/undo.h"
#include "model/columnarea.h"
#include "model/drawobject.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "objects/geometry/objectgroupholder.h"
#include "objects/geometry/picture.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"

void CPelmoraSelection::SetPending(CDrawObject* pObject) {
  if (m_pPendingObject == pObject) return;
  m_pPendingObject = pObject;
  m_window.UpdatePromptPane();
}

void CPelmoraSelection::DeletePending() {
  delete m_pPendingObject;
  m_pPendingObject = nullptr;
}

// A record refers to the object or to anything inside it (see CMacroBase::Names).
BOOL CPelmoraSelection::HistoryNames(const CDrawObject* pObject) const { return m_undo.Names(pObject); }

// ---- What geometry objects ask ----

CGeometryObject* CPelmoraSelection::GetMultiSelection() const { return m_pMultiSel; }

BOOL CPelmoraSelection::IsPointOnPageOfY(int x, int y, int nRefY) const {
  return m_pageSetup.IsPointOnPageOfY(x, y, nRefY);
}

void CPelmoraSelection::SetSelectedObject(CDrawObject* pObject) {
  SetSelected(pObject);
  if (CWnd* pWnd = LiveOwner(m_view)) pWnd->Invalidate(FALSE);
}

// Takes a figure that no object refers to any more out of its area and deletes it.
void CPelmoraSelection::DisposeFigure(CGeometryObject* pFigure) {
  if (pFigure == nullptr) return;
  if (CDrawObject* pArea = pFigure->FindHostArea()) pArea->RemoveObject(pFigure);
  if (GetSelected() == pFigure) SetSelected(nullptr);
  if (m_view.GetAnimObject() == pFigure) m_view.ForgetAnimObject();
  if (GetMultiSel() == pFigure) SetMultiSel(nullptr);
  if (m_pMadeFigure == pFigure) m_pMadeFigure = nullptr;
  if (m_pKeptFigures != nullptr) {
    m_pKeptFigures->push_back(pFigure);
    return;
  }
  if (HistoryNames(pFigure)) {
    // A replay in progress cannot lose its records: the figure is kept rather than left
    // dangling in them.
    if (m_undo.IsReplaying()) return;
    m_undo.Push(new CMacroEmpty);
  }
  delete pFigure;
}

void CPelmoraSelection::DeleteUnrecorded(CDrawObject* pObject) {
  if (pObject == nullptr) return;
  CPaibanArea* pArea = pObject->m_pParent != nullptr ? pObject->m_pParent->AsPaibanArea() : nullptr;
  SetSelected(pObject);
  const BOOL bSavedReplay = m_undo.IsReplaying();
  m_undo.SetReplaying(TRUE);
  m_window.OnKeyDown(VK_DELETE, 1, 0);
  m_undo.SetReplaying(bSavedReplay);
  if (GetPending() == pObject) SetPending(nullptr);
  if (GetSelected() == pObject) SetSelected(nullptr);
  // Still in its area (the key was refused): it is taken out here, so that it can be freed.
  if (pArea != nullptr && pArea->FindObjectIndex(pObject, nullptr) >= 0) pObject->Remove();
  delete pObject;
}

// ---- Multiple selection ----

int CPelmoraSelection::AddToMultiSelection(CDrawObject* pObject, BOOL bUpdate) {
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
  if (pGeometry == nullptr || pObject == GetSelected() || pObject == GetMultiSel() || IsFigureGroup(pObject)) return 0;
  if (GetMultiSel() != nullptr && ListsDependent(GetMultiSel(), pGeometry)) return 0;
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(GetSelected());
  if (pSelected == nullptr) return 0;
  if (GetMultiSel() == nullptr) {
    CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(pSelected->GetParentArea());
    if (pArea == nullptr) return 0;
    CGeometryCombo* pFigure = new CGeometryCombo;
    pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
    pFigure->m_nAnchorLine = pSelected->m_nAnchorLine;
    // The selected object is the first member; the figure stands in that object's area.
    pSelected->AppendParent(pFigure);
    pFigure->AppendDependent(pSelected);
    pArea->AddFloatingObject(pFigure);
    SetMultiSel(pFigure);
  }
  pGeometry->AppendParent(GetMultiSel());
  GetMultiSel()->AppendDependent(pGeometry);
  if (bUpdate) GetMultiSel()->UpdateBounds();
  return 1;
}

CGeometryObject* CPelmoraSelection::DetachMultiSelection(std::vector<tagAbsorbedFigure>* pAbsorbed) {
  CGeometryCombo* pFigure = GetMultiSel();
  if (pFigure == nullptr || pFigure->GetDependentCount() < 2) return nullptr;
  // Absorbed figures to be kept leave their areas without being freed.
  std::vector<CGeometryObject*> kept;
  std::vector<CGeometryObject*>* pSavedKept = m_pKeptFigures;
  if (pAbsorbed != nullptr) m_pKeptFigures = &kept;
  BOOL bAdded = FALSE;
  BOOL bMerged = FALSE;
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
      if (pAbsorbed != nullptr) {
        tagAbsorbedFigure state;
        state.pFigure = pOldFigure;
        for (int m = 0; m < pOldFigure->GetDependentCount(); ++m) {
          CGeometryObject* pOther = pOldFigure->GetDependent(m);
          state.members.push_back(pOther);
          state.alsoInto.push_back(pOther != nullptr && ListsDependent(pFigure, pOther));
        }
        for (int j = 0; j < pOld->GetHotJoinCount(); ++j) state.joins.push_back(pOld->GetHotJoin(j));
        const CObArray* pList = pOldFigure->GetLayoutList();
        for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
          if (pList->GetAt(i) == pOldFigure) state.nListIndex = i;
        pAbsorbed->push_back(std::move(state));
      }
      for (int m = 0; m < pOldFigure->GetDependentCount(); ++m) {
        CGeometryObject* pOther = pOldFigure->GetDependent(m);
        if (pOther == nullptr) continue;
        if (ListsParent(pOther, pFigure)) {
          pOther->RemoveParent(pOldFigure);
        } else {
          pOther->ReplaceParent(pOldFigure, pFigure);
          if (!ListsDependent(pFigure, pOther)) {
            pFigure->AppendDependent(pOther);
            bAdded = TRUE;
          }
        }
      }
      for (int j = 0; j < pOld->GetHotJoinCount(); ++j) pFigure->AppendHotJoin(pOld->GetHotJoin(j));
      while (pOld->GetHotJoinCount() > 0) pOld->RemoveHotJoin(pOld->GetHotJoinCount() - 1);
      pOldFigure->m_links.m_arrDependents.RemoveAll();
      DisposeFigure(pOldFigure);
      bMerged = TRUE;
      // The member's parent list changed under the walk: look at it again from the start.
      p = -1;
    }
  }
  m_pKeptFigures = pSavedKept;
  if (bAdded) pFigure->UpdateBounds();
  SetMultiSel(nullptr);
  m_pMadeFigure = bMerged ? nullptr : pFigure;
  return pFigure;
}

BOOL CPelmoraSelection::BeginInsertObjectFile(LPCSTR pszPath) {
  // The object whose set-up runs stays the pending one until its command is done with it.
  if (pszPath == nullptr || m_pSettingUp != nullptr) return FALSE;
  BOOL bLoaded = FALSE;
  if (IsObjectGroupFileName(pszPath)) {
    CDrawObject* pHolder = CreateObjectGroupHolder();
    if (pHolder == nullptr) return FALSE;
    pHolder->m_pParent = &m_body;
    SetPending(pHolder);
    // The holder says itself what kept a group out (the document reader's messages for
    // damaged files) and then holds nothing.
    try {
      bLoaded = AsObjectGroupHolder(pHolder)->LoadFile(pszPath);
    } catch (CException* e) {
      e->Delete();
      bLoaded = FALSE;
    }
  } else if (IsPictureFileName(pszPath)) {
    auto* pPicture = new CDrawObject_Geometry_Picture(4, PICTURE_NEW_WIDTH, PICTURE_NEW_HEIGHT);
    pPicture->m_pParent = &m_body;
    SetPending(pPicture);
    try {
      bLoaded = pPicture->LoadFromFile(pszPath);
    } catch (CException* e) {
      e->Delete();
      bLoaded = FALSE;
    }
  }
  if (m_pPendingObject != nullptr) {
    m_pPendingObject->SetLayoutMode(LAYOUT_IN_FRONT);
    if (!bLoaded) {
      DeletePending();
    }
  }
  m_window.UpdateCaret();
  return m_pPendingObject != nullptr;
}

namespace {

// The formula object the area stands in (the area itself or one of its owners).
CDrawObject* OwningFormula(CDrawObject* pArea) {
  for (CDrawObject* p = pArea; p != nullptr; p = p->m_pParent)
    if (p->IsFormulaLike()) return p;
  return nullptr;
}

}  // namespace

CDrawObject* CPelmoraSelection::GetPictureObject() const {
  CDrawObject* pSelected = m_pSelObject;
  if (dynamic_cast<CGeometryObject*>(pSelected) != nullptr) return pSelected;
  if (CDrawObject* pFormula = OwningFormula(m_caret.GetCurArea()); pFormula != nullptr && pFormula != &m_body)
    return pFormula;
  const CPaibanArea* pArea = m_caret.GetCurArea();
  if (pArea == nullptr || m_typing.GetEditAnchor() < 0) return nullptr;
  const int nLow = std::max<int>(0, std::min<int>(m_typing.GetEditAnchor(), pArea->m_nCaret));
  const int nHigh = std::min<int>(std::max<int>(m_typing.GetEditAnchor(), pArea->m_nCaret), pArea->m_arrAttr.GetSize());
  for (int p = nLow; p < nHigh; ++p) {
    if (pArea->m_arrAttr[p] < ATTR_OBJECT) continue;
    CDrawObject* pObject = pArea->GetObjectAt(p);
    if (pObject != nullptr && pObject->IsFormulaLike()) return pObject;
  }
  return nullptr;
}

// ---- What the areas ask ----

namespace {

BOOL IsServiceMemberOf(const CGeometryCombo* pFigure, const CDrawObject* pObject) {
  if (pFigure == nullptr) return FALSE;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == pObject) return TRUE;
  return FALSE;
}

}  // namespace

CDrawObject* CPelmoraSelection::GetSelectedObject() const { return GetSelected(); }

void CPelmoraSelection::SelectObject(CDrawObject* pObject) { SetSelectedObject(pObject); }


CDrawObject* CPelmoraSelection::GetTransientCombo() const { return GetMultiSel(); }

void CPelmoraSelection::ForgetTransientCombo() { SetMultiSel(nullptr); }

void CPelmoraSelection::PickForMultiSelection(CDrawObject* pObject, int nMode) {
  if (pObject == nullptr) return;
  CGeometryCombo* pFigure = GetMultiSel();
  if (IsServiceMemberOf(pFigure, pObject)) {
    // Picked again (or picked in remove mode): the member leaves the transient figure.
    CGeometryObject* pMember = static_cast<CGeometryObject*>(pObject);
    pMember->RemoveParent(pFigure);
    pFigure->RemoveDependent(pMember);
    if (GetSelected() == pObject) SetSelected(pFigure->GetDependentCount() > 0 ? pFigure->GetDependent(0) : nullptr);
    if (pFigure->GetDependentCount() < 2) {
      // One member is no multiple selection: the figure goes, the remaining member stays
      // selected.
      CDrawObject* pKeep = GetSelected();
      ClearMultiSelection();
      SetSelected(pKeep);
    } else {
      pFigure->UpdateBounds();
    }
    RedrawOwner(m_view, FALSE);
    return;
  }
  if (nMode == MULTI_SELECT_REMOVE) return;
  if (GetSelected() == nullptr) {
    SetSelectedObject(pObject);
    return;
  }
  if (AddToMultiSelection(pObject, TRUE)) RedrawOwner(m_view, FALSE);
}

int CPelmoraSelection::GetMultiSelectMode() const { return g_nMultiSelectMode; }

void CPelmoraSelection::ClearSelectionModes() {
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
}

BOOL CPelmoraSelection::IsLeftButtonDown() const { return GetButtonDown() != 0; }

// The engine keeps no label editing of its own: labels are edited through their owner
// objects' dialogs.
BOOL CPelmoraSelection::IsLabelEditing() const { return FALSE; }
