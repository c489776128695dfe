// Arranging the objects that already stand in the document: the property sheet of the
// selected object (with its pick round trip), stacking order, alignment and even
// distribution of a multiple selection, the move modes, the end of a rubber-band selection
// and the drawing options.
//
// Undo: a property change, an alignment and a distribution record the state of each object
// they change (CMacroModifyDrawObject, one undo group per command); a change of stacking
// order records the moves in the layout list (CMacroObjectOrder).
#include <algorithm>
#include <vector>

#include "engine/dialoghooks.h"
#include "engine/enginewindowservices.h"
#include "engine/inputmodes.h"
#include "engine/macroempty.h"
#include "engine/macromodifydrawobject.h"
#include "engine/macroobjectorder.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/columnarea.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "platform/app/wnd.h"

namespace {


// A new object of the object's class holding a copy of it; null when none can be made.
CDrawObject* MakeSnapshot(const CDrawObject* pObject) {
  CDrawObject* pCopy = CreateObjectCopy(pObject);
  if (pCopy == nullptr && pObject->GetRuntimeClass() != nullptr) {
    // A kind the type table does not know is copied through its own class record.
    CObject* pNew = pObject->GetRuntimeClass()->CreateObject();
    pCopy = dynamic_cast<CDrawObject*>(pNew);
    if (pCopy == nullptr) delete pNew;
  }
  if (pCopy != nullptr) pCopy->CopyFrom(pObject);
  return pCopy;
}

// Moves the members of the multi-selection by the offsets (parallel to the members), one
// undo record per member that moves, all in one undo group. A member whose state cannot be
// copied cannot be recorded: the history is emptied then, so that no older record replays
// against positions it does not know.
void MoveMembers(CPelmoraSelection& selection, CPelmoraUndo& undo, const CPelmoraCaret& caret,
                 const std::vector<CGeometryObject*>& members, const std::vector<LONG>& dx,
                 const std::vector<LONG>& dy) {
  BOOL bGroupStart = TRUE;
  BOOL bUnrecorded = FALSE;
  for (size_t i = 0; i < members.size(); ++i) {
    if (dx[i] == 0 && dy[i] == 0) continue;
    CGeometryObject* pMember = members[i];
    CDrawObject* pSnapshot = MakeSnapshot(pMember);
    pMember->m_x += dx[i];
    pMember->m_y += dy[i];
    pMember->MakeAbsolutePoints();
    // A figure the member belongs to besides the selection takes its new frame.
    if (CFigureGroupServices* pFigure = GetFigureServices(pMember->GetComboObject()))
      if (pFigure->AsCombo() != selection.GetMultiSel()) pFigure->UpdateBounds();
    if (pSnapshot == nullptr) {
      bUnrecorded = TRUE;
      continue;
    }
    undo.Push(new CMacroModifyDrawObject(caret, pSnapshot, pMember, bGroupStart ? 1 : 0));
    bGroupStart = FALSE;
  }
  if (bUnrecorded) undo.Push(new CMacroEmpty);
}

// The members of the multi-selection in the order they were selected; empty when there is
// no multi-selection or it has fewer than nMin members.
std::vector<CGeometryObject*> SelectedMembers(const CPelmoraSelection& selection, int nMin) {
  std::vector<CGeometryObject*> members;
  const CGeometryCombo* pFigure = selection.GetMultiSel();
  if (pFigure == nullptr) return members;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (CGeometryObject* p = pFigure->GetDependent(i)) members.push_back(p);
  if ((int)members.size() < nMin) members.clear();
  return members;
}

// Which edge or centre an alignment brings into line.
enum AlignKind { ALIGN_LEFT, ALIGN_HCENTER, ALIGN_RIGHT, ALIGN_TOP, ALIGN_VCENTER, ALIGN_BOTTOM };

LONG AlignValue(const CRect& rc, AlignKind nKind) {
  switch (nKind) {
    case ALIGN_LEFT: return rc.left;
    case ALIGN_HCENTER: return (rc.left + rc.right) / 2;
    case ALIGN_RIGHT: return rc.right;
    case ALIGN_TOP: return rc.top;
    case ALIGN_VCENTER: return (rc.top + rc.bottom) / 2;
    case ALIGN_BOTTOM: return rc.bottom;
  }
  return 0;
}

// Every member after the first is shifted so that its edge or centre matches that of the
// first member selected.
void AlignMembers(CPelmoraSelection& selection, CPelmoraUndo& undo, const CPelmoraCaret& caret,
                  const CPelmoraView& view, AlignKind nKind) {
  const std::vector<CGeometryObject*> members = SelectedMembers(selection, 2);
  if (members.empty()) return;
  const BOOL bHorizontal = nKind == ALIGN_LEFT || nKind == ALIGN_HCENTER || nKind == ALIGN_RIGHT;
  CRect rc;
  const LONG nReference = AlignValue(members[0]->GetRect(rc), nKind);
  std::vector<LONG> dx(members.size(), 0), dy(members.size(), 0);
  for (size_t i = 1; i < members.size(); ++i) {
    const LONG nShift = nReference - AlignValue(members[i]->GetRect(rc), nKind);
    (bHorizontal ? dx : dy)[i] = nShift;
  }
  MoveMembers(selection, undo, caret, members, dx, dy);
  selection.GetMultiSel()->UpdateBounds();
  RedrawOwner(view);
}

// Even distribution along x (bHorizontal) or y.
void DistributeMembers(CPelmoraSelection& selection, CPelmoraUndo& undo, const CPelmoraCaret& caret,
                       const CPelmoraView& view, BOOL bHorizontal) {
  const std::vector<CGeometryObject*> members = SelectedMembers(selection, 3);
  if (members.empty()) return;
  const size_t n = members.size();
  std::vector<LONG> start(n), size(n);
  long long nMin = 0, nMax = 0, nSizes = 0;
  for (size_t i = 0; i < n; ++i) {
    CRect rc;
    members[i]->GetRect(rc);
    start[i] = bHorizontal ? rc.left : rc.top;
    const LONG nEnd = bHorizontal ? rc.right : rc.bottom;
    size[i] = nEnd - start[i];
    nMin = i == 0 ? start[i] : std::min<long long>(nMin, start[i]);
    nMax = i == 0 ? nEnd : std::max<long long>(nMax, nEnd);
    nSizes += size[i];
  }
  const long long nSpan = nMax - nMin;
  std::vector<LONG> shift(n, 0);
  if (nSizes <= nSpan) {
    // Equal gaps between neighbours in selection order; each keeps its size.
    const long long nGap = (nSpan - nSizes) / (long long)(n - 1);
    long long nPos = nMin;
    for (size_t i = 0; i < n; ++i) {
      shift[i] = (LONG)(nPos - start[i]);
      nPos += size[i] + nGap;
    }
  } else {
    // The members overlap: their starts are spaced evenly.
    const long long nStep = (nSpan - size[n - 1]) / (long long)(n - 1);
    for (size_t i = 0; i < n; ++i) shift[i] = (LONG)(nMin + (long long)i * nStep - start[i]);
  }
  const std::vector<LONG> none(n, 0);
  if (bHorizontal)
    MoveMembers(selection, undo, caret, members, shift, none);
  else
    MoveMembers(selection, undo, caret, members, none, shift);
  selection.GetMultiSel()->UpdateBounds();
  RedrawOwner(view);
}

// Whether the object is one of the figure's own members.
bool IsMember(const CGeometryCombo* pFigure, const CGeometryObject* pObject) {
  for (int i = 0; pFigure != nullptr && i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == pObject) return true;
  return false;
}

}  // namespace

// ---- Property sheet ----

void CPelmoraSelection::OnObjectProperties() {
  CEngineDialogs* pDialogs = GetEngineDialogs();
  CWnd* pKeptSheet = nullptr;
  CDrawObject* pObject = nullptr;
  if (m_tables.GetPickDialog() != nullptr) {
    pObject = pDialogs->GetPropertySheetObject(m_tables.GetPickDialog());
    if (pObject != nullptr) {
      pKeptSheet = m_tables.GetPickDialog();
      SetSelected(pObject);
    }
  }
  if (pObject == nullptr) {
    if (GetSelected() != nullptr) {
      if (GetSelected()->HasProperties()) pObject = GetSelected();
    } else if (m_caret.GetCurArea() != nullptr) {
      // The caret stands in a formula: the formula's sheet.
      CDrawObject* pOwner = m_caret.GetCurArea()->m_pParent;
      if (IsClassNamed(pOwner, "CDrawObject_Formula") && pOwner->HasProperties()) pObject = pOwner;
    }
  }
  if (pObject == nullptr) return;

  CDrawObject* pSnapshot = MakeSnapshot(pObject);
  CWnd* pSheet = nullptr;
  const int nResult = pDialogs->RunPropertySheet(pObject, pKeptSheet, &pSheet);
  if (pKeptSheet != nullptr) {
    // The kept sheet has been used up (a sheet made anew in its place replaces it).
    m_tables.SetPickDialog(nullptr);
    if (pSheet != pKeptSheet) delete pKeptSheet;
  }

  if (nResult == PROPERTY_SHEET_PICK) {
    // The sheet waits hidden while the user picks in the document; the next button-up
    // brings it back. The snapshot is taken again then.
    delete pSnapshot;
    if (pSheet != nullptr) m_tables.SetPickDialog(pSheet);
    RedrawOwner(m_view);
    return;
  }
  delete pSheet;
  // A sheet cancelled after some of its pages were written back has changed the object too.
  if (nResult != IDOK && nResult != PROPERTY_SHEET_CANCELLED_CHANGED) {
    delete pSnapshot;
    return;
  }
  // Without a snapshot the change cannot be recorded: older records must not replay
  // against it.
  if (pSnapshot != nullptr)
    m_undo.Push(new CMacroModifyDrawObject(m_caret, pSnapshot, pObject, 1));
  else
    m_undo.Push(new CMacroEmpty);
  pObject->Refresh();
  if (GetRotateMode())
    if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject))
      g_dRotateAngle = pGeometry->GetRotationCentre(&g_ptRotateCentre);
  RedrawOwner(m_view);
}

void CPelmoraSelection::ResumePickDialog() {
  if (m_tables.GetPickDialog() == nullptr) return;
  if (GetEngineDialogs()->GetPropertySheetObject(m_tables.GetPickDialog()) != nullptr) {
    OnObjectProperties();
  } else if (m_tables.GetPendingFormulaDialog() != nullptr) {
    m_tables.ResumeFormulaPick();
  }
}

// ---- Stacking order ----

void CPelmoraSelection::ChangeObjectOrder(int nOrder) {
  CDrawObject* pObject = GetSelected();
  if (pObject == nullptr || !pObject->IsFloating()) return;
  CObArray* pList = pObject->GetLayoutList();
  if (pList == nullptr) return;
  int nIndex = -1;
  for (int i = 0; i < pList->GetSize() && nIndex < 0; ++i)
    if (pList->GetAt(i) == pObject) nIndex = i;
  if (nIndex < 0) return;
  if (nOrder < 1 || nOrder > 4) return;
  const int nCount = pList->GetSize();
  const BOOL bUp = nOrder == 1 || nOrder == 3;
  if (bUp ? nIndex == nCount - 1 : nIndex == 0) return;

  if (nOrder == 1 || nOrder == 2) {
    const int nNew = nOrder == 1 ? nCount - 1 : 0;
    pList->RemoveAt(nIndex);
    pList->InsertAt(nNew, pObject);
    m_undo.Push(new CMacroObjectOrder(pObject, nIndex, nNew));
  } else {
    // The partner: the nearest object in the direction of the move that overlaps the
    // object, else its neighbour.
    CRect rc;
    pObject->GetRect(rc);
    const int nStep = bUp ? 1 : -1;
    int nPartner = nIndex + nStep;
    for (int i = nIndex + nStep; i >= 0 && i < nCount; i += nStep) {
      CDrawObject* pOther = dynamic_cast<CDrawObject*>(pList->GetAt(i));
      CRect rcOther, rcCommon;
      if (pOther != nullptr && rcCommon.IntersectRect(&rc, &pOther->GetRect(rcOther))) {
        nPartner = i;
        break;
      }
    }
    // The two exchange their places; the objects between keep theirs. The exchange is
    // recorded as the object's move to the partner's place followed, when others stand
    // between them, by the partner's move to the object's old place, so that undo puts
    // every object back where it stood.
    CObject* pPartner = pList->GetAt(nPartner);
    pList->SetAt(nPartner, pObject);
    pList->SetAt(nIndex, pPartner);
    m_undo.Push(new CMacroObjectOrder(pObject, nIndex, nPartner));
    const int nPartnerAfterMove = bUp ? nPartner - 1 : nPartner + 1;
    if (nPartnerAfterMove != nIndex) {
      auto* pRecord = new CMacroObjectOrder(static_cast<CDrawObject*>(pPartner), nPartnerAfterMove, nIndex);
      pRecord->m_bGroupStart = 0;
      m_undo.Push(pRecord);
    }
  }
  RedrawOwner(m_view);
  m_window.SetModifiedFlag(1);
}

// ---- Distribution and alignment ----

void CPelmoraSelection::DistributeHorizontally() { DistributeMembers(*this, m_undo, m_caret, m_view, TRUE); }
void CPelmoraSelection::DistributeVertically() { DistributeMembers(*this, m_undo, m_caret, m_view, FALSE); }
void CPelmoraSelection::AlignLeft() { AlignMembers(*this, m_undo, m_caret, m_view, ALIGN_LEFT); }
void CPelmoraSelection::AlignHorzCenter() { AlignMembers(*this, m_undo, m_caret, m_view, ALIGN_HCENTER); }
void CPelmoraSelection::AlignRight() { AlignMembers(*this, m_undo, m_caret, m_view, ALIGN_RIGHT); }
void CPelmoraSelection::AlignTop() { AlignMembers(*this, m_undo, m_caret, m_view, ALIGN_TOP); }
void CPelmoraSelection::AlignVertCenter() { AlignMembers(*this, m_undo, m_caret, m_view, ALIGN_VCENTER); }
void CPelmoraSelection::AlignBottom() { AlignMembers(*this, m_undo, m_caret, m_view, ALIGN_BOTTOM); }

// ---- Modes and options ----

void CPelmoraSelection::ToggleMoveMode(int nMode) {
  g_nMoveMode = g_nMoveMode == nMode ? MOVE_MODE_NORMAL : nMode;
  m_window.UpdateCursor();
}

void CPelmoraSelection::SelectObjectsInRect(const CRect& rcBand, CPoint ptStart) {
  CPaibanArea* pArea = m_body.FindTextBoxAreaAt(ptStart.x, ptStart.y);
  if (pArea == nullptr) pArea = &m_body;

  // The objects wholly inside the band, in front of the text first, then behind it. They
  // are collected before the selection changes: a new multi-selection joins the lists.
  std::vector<CDrawObject*> inside;
  CObArray* lists[2] = {pArea->GetFrontList(), pArea->GetBehindList()};
  for (CObArray* pList : lists) {
    for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
      CDrawObject* pObject = dynamic_cast<CDrawObject*>(pList->GetAt(i));
      if (pObject == nullptr || pObject == GetMultiSel()) continue;
      CRect rc;
      pObject->GetRect(rc);
      if (rcBand.PtInRect(rc.TopLeft()) && rcBand.PtInRect(rc.BottomRight())) inside.push_back(pObject);
    }
  }

  if (g_nMultiSelectMode == MULTI_SELECT_REMOVE && GetMultiSel() != nullptr) {
    CGeometryCombo* pFigure = GetMultiSel();
    for (CDrawObject* pObject : inside) {
      CGeometryObject* pMember = dynamic_cast<CGeometryObject*>(pObject);
      if (pMember == nullptr || !IsMember(pFigure, pMember)) continue;
      pMember->RemoveParent(pFigure);
      pFigure->RemoveDependent(pMember);
      if (GetSelected() == pMember) SetSelected(pFigure->GetDependentCount() > 0 ? pFigure->GetDependent(0) : nullptr);
    }
    if (pFigure->GetDependentCount() < 2) {
      // One member left is no multiple selection: it stays selected on its own.
      CDrawObject* pKeep = pFigure->GetDependentCount() > 0 ? pFigure->GetDependent(0) : nullptr;
      ClearMultiSelection();
      SetSelected(pKeep);
    } else {
      pFigure->UpdateBounds();
    }
  } else {
    for (CDrawObject* pObject : inside) {
      if (GetSelected() == nullptr)
        SetSelected(pObject);
      else
        AddToMultiSelection(pObject, 0);
    }
  }

  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
  if (GetMultiSel() != nullptr) {
    GetMultiSel()->UpdateBounds();
    SetSelected(GetMultiSel());
  }
  RedrawOwner(m_view);
}

void CPelmoraSelection::OnDrawingOptions() {
  tagDrawingOptionValues values;
  values.nShiftAngleStep = g_nShiftAngleStep;
  values.bShowResizeHints = g_bShowResizeHints;
  values.bShowFocusHints = g_bShowFocusHints;
  if (!GetEngineDialogs()->RunDrawingOptionsDialog(m_view.GetOwner(), values)) return;
  // Only the steps the dialog offers are taken: the snapping divides by the step.
  static const int kSteps[] = {1, 3, 5, 10, 15, 30, 45, 60, 90};
  if (std::find(std::begin(kSteps), std::end(kSteps), values.nShiftAngleStep) != std::end(kSteps))
    g_nShiftAngleStep = (BYTE)values.nShiftAngleStep;
  g_bShowResizeHints = values.bShowResizeHints != 0 ? 1 : 0;
  g_bShowFocusHints = values.bShowFocusHints != 0 ? 1 : 0;
  RedrawOwner(m_view);
}
