// CPelmoraMouse (engine/pelmoramouse.h): placing the pending object with the mouse, dragging
// the selected object and the release that ends both: the construction links of a new
// construction, snapping, the 4-pixel rule that tells a placement click from a placement drag,
// the undo records of an insertion and of a move, and objects dropped into text boxes.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/enginemouseservices.h"
#include "engine/enginewindowservices.h"
#include "engine/inputmodes.h"
#include "engine/inserttables.h"
#include "engine/macrodrawobject.h"
#include "engine/macrofiguremember.h"
#include "engine/macromodifydrawobject.h"
#include "engine/mouse_internal.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoramouse.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/placementedits.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/geomcombo.h"
#include "model/objecttypeid.h"
#include "model/paraarea.h"
#include "model/placementedit.h"
#include "model/typetable.h"
#include "objects/geometry/objectgroupholder.h"
#include "objects/shapes/constructiontable.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

using namespace mouse_detail;

namespace {

// A release this many pixels or fewer from the press is a placement click.
constexpr int kPlacementClickSlop = 4;
// Colour (ARGB) of the band.
constexpr DWORD kBandColor = 0xFF6666CC;

CPaibanArea* TextAreaOfBox(CDrawObject* pBox) {
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pBox);
  CDrawObject* pText = pGeometry != nullptr ? pGeometry->GetTextArea() : nullptr;
  return pText != nullptr ? pText->AsPaibanArea() : nullptr;
}

// The first text box or graph box of the area's lists (in front, wrapped, in the text,
// behind) whose rectangle holds the rectangle (a point when it is empty), other than
// pExclude; with bRecursive its own text area is searched the same way and the innermost
// area is answered. Null when none.
CPaibanArea* FindBoxArea(CPaibanArea* pArea, const CRect& rc, const CDrawObject* pExclude, BOOL bRecursive) {
  if (pArea == nullptr) return nullptr;
  CObArray* lists[4] = {pArea->GetFrontList(), pArea->GetWrapList(), pArea->GetObjectList(), pArea->GetBehindList()};
  for (CObArray* pList : lists) {
    for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
      CDrawObject* pObject = dynamic_cast<CDrawObject*>(pList->GetAt(i));
      if (pObject == nullptr || pObject == pExclude || !IsTextBox(pObject)) continue;
      CRect rcBox;
      pObject->GetRect(rcBox);
      const BOOL bHolds = rc.IsRectEmpty() ? rcBox.PtInRect(rc.TopLeft())
                                           : rc.left >= rcBox.left && rc.top >= rcBox.top && rc.right <= rcBox.right &&
                                                 rc.bottom <= rcBox.bottom;
      if (!bHolds) continue;
      CPaibanArea* pText = TextAreaOfBox(pObject);
      if (pText == nullptr) continue;
      if (bRecursive)
        if (CPaibanArea* pInner = FindBoxArea(pText, rc, pExclude, TRUE)) return pInner;
      return pText;
    }
  }
  return nullptr;
}

void UpdateFigureOf(CGeometryObject* pObject) {
  if (pObject == nullptr) return;
  if (CFigureGroupServices* pFigure = GetFigureServices(pObject->GetComboObject())) pFigure->UpdateBounds();
}

// Moves the object's working points so that its key point nIndex lands on a key point of
// another object within reach; the partner and its point index, or null.
CGeometryObject* SnapKeyPoint(CDragState& drag, CGeometryObject* pObject, int nIndex, int* pPartnerIndex) {
  if (nIndex < 0 || pObject->m_pWorkPoints == nullptr) return nullptr;
  const int nSaved = drag.m_nHandle;
  drag.m_nHandle = pObject->GetHandleOfAnchorPoint(nIndex);
  CGeometryObject* pPartner = nullptr;
  if (drag.m_nHandle >= 0) {
    POINT pt;
    pPartner = pObject->FindSnapPoint(drag, pPartnerIndex, &pt);
    POINT own[1];
    int nKind = -1;
    if (pPartner != nullptr && pObject->GetAnchorPoint(own, nIndex, &nKind, pObject->m_pWorkPoints) >= 1)
      pObject->MoveVertex(drag, pt.x - own[0].x, pt.y - own[0].y);
  }
  drag.m_nHandle = nSaved;
  return pPartner;
}

// What undo puts back after a move: a copy of the object as it stood (null when its class
// cannot make one) and the points of the objects that follow it (its points' labels).
struct tagMoveState {
  CGeometryObject* pObject;
  CDrawObject* pCopy;
  std::vector<CMacroModifyDrawObject::tagLinkedPoints> linked;
};

// Taken after the drag is applied and before it is committed: the stored points are still
// those before the move.
tagMoveState TakeMoveState(CGeometryObject* pObject) {
  CDrawObject* pCopy = dynamic_cast<CDrawObject*>(pObject->GetRuntimeClass()->CreateObject());
  if (pCopy != nullptr) pCopy->CopyFrom(pObject);
  return tagMoveState{pObject, pCopy, CMacroModifyDrawObject::TakeLinkedPoints(pObject)};
}

}  // namespace

// Step 2.2 of the press: a construction placed while objects are selected is built on them.
void CPelmoraMouse::LinkConstructionParents(CGeometryObject* pNew, CGeometryObject* pSelected) {
  CGeometryCombo* pFigure = m_selection.GetMultiSel();
  const BOOL bMulti = pFigure != nullptr;
  if (pFigure == nullptr)
    if (CFigureGroupServices* p = GetFigureServices(pSelected)) pFigure = p->AsCombo();
  if (pFigure != nullptr) {
    // Built on every member; one more member of the figure.
    const int n = pFigure->GetDependentCount();
    for (int i = 0; i < n; ++i) {
      CGeometryObject* pMember = pFigure->GetDependent(i);
      pNew->InsertParent(i, pMember);
      pMember->AppendDependent(pNew);
    }
    pNew->AppendParent(pFigure);
    pFigure->AppendDependent(pNew);
    // The multi-selection is grouped as a step of its own, which the object's insertion joins
    // when it is placed: undo takes the object out and then the figure the grouping made (with
    // the figures it absorbed back as they were), as one step.
    if (bMulti && m_selection.GroupMultiSelection() != nullptr) {
      const CPelmoraUndo& undo = m_undo;
      m_selection.BeginPlacementStep(undo.GetCount() > 0 ? undo.GetRecord(undo.GetCount() - 1) : nullptr);
    }
    return;
  }
  pSelected->LinkDependent(pNew);
  CGeometryObject* pOwnFigure = pSelected->GetComboObject();
  if (pOwnFigure != nullptr && pOwnFigure != pSelected) {
    pNew->AppendParent(pOwnFigure);
    pOwnFigure->AppendDependent(pNew);
  } else {
    // The two objects form a new figure.
    m_selection.AddToMultiSelection(pNew, FALSE);
    m_selection.DetachMultiSelection();
  }
}

// Records the insertion of an object the mouse placed: undo takes it out, redo puts it back
// with the hot joins its figure has on it. A figure the placement made of the object and others
// that belonged to no figure (a construction on a lone object, a line joined to a lone line)
// is part of the same step, its members recorded in their order in it: undo takes them out of
// the figure (the object out of the document) and then the figure away, redo puts the figure
// back and then each member as it stood.
void CPelmoraMouse::RecordInsertion(CDrawObject* pObject) {
  CPaibanArea* pArea = m_caret.GetCurArea() != nullptr ? m_caret.GetCurArea() : &m_body;
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
  CGeometryObject* pFigure = pGeometry != nullptr ? pGeometry->GetComboObject() : nullptr;
  if (pFigure == pGeometry) pFigure = nullptr;
  const BOOL bMadeFigure = pFigure != nullptr && pFigure == m_selection.GetMadeFigure();
  // The step its press began (a grouping of the multi-selection it was built on), when nothing
  // was recorded since.
  const CPelmoraUndo& undo = m_undo;
  const CObject* pStep = m_selection.GetPlacementStep();
  const BOOL bJoinsStep =
      pStep != nullptr && undo.GetPosition() < 0 && undo.GetCount() > 0 && undo.GetRecord(undo.GetCount() - 1) == pStep;
  m_selection.ForgetMadeFigure();
  auto* pRecord =
      new CMacroDrawObject(pArea, pArea->m_nCaret, MACRO_KIND_ADDED, pObject, bMadeFigure || bJoinsStep ? 0 : 1);
  if (CFigureGroupServices* pJoins = GetFigureServices(pFigure))
    for (int j = 0; j < pJoins->GetHotJoinCount(); ++j) {
      const CHotJoin& join = pJoins->GetHotJoin(j);
      if (join.m_pFirst == pGeometry || join.m_pSecond == pGeometry) pRecord->m_arrHotJoins.Add(join);
    }
  if (!bMadeFigure) {
    m_undo.Push(pRecord);
    return;
  }
  m_undo.Push(new CMacroDrawObject(pArea, pArea->m_nCaret, MACRO_KIND_ADDED, pFigure, 1));
  for (int i = 0; i < pFigure->GetDependentCount(); ++i) {
    CGeometryObject* pMember = pFigure->GetDependent(i);
    if (pMember == pGeometry && pRecord != nullptr)
      m_undo.Push(std::exchange(pRecord, nullptr));
    else if (pMember != nullptr && pMember != pGeometry)
      m_undo.Push(new CMacroFigureMember(pFigure, pMember, 0));
  }
  if (pRecord != nullptr) m_undo.Push(pRecord);
}

// Draws the drag outline of the selected object (and of what is linked to it) onto the
// window, over the document restored from the back buffer.
void CPelmoraMouse::DrawDragFeedback(CGeometryObject* pObject) {
  CDragState& drag = m_selection.GetDragState();
  CWnd* pWnd = LiveOwner(m_view);
  if (pWnd == nullptr) return;
  CClientDC dc(pWnd);
  CDC* pSaved = m_view.GetDrawingDC();
  m_view.SetDrawingDC(&dc);
  {
    CDocumentDC context(&m_body);
    pObject->DrawLinkedDragOutlines(drag, &dc);
  }
  m_view.SetDrawingDC(pSaved);
}

// The end of the placement of an object-group holder: its objects take its place in the
// document, the group's last object where it was placed and selected, and the holder goes.
// Undo takes the objects out together.
void CPelmoraMouse::FinishGroupPlacement(CDrawObject* pHolder, CObjectGroupHolder* pGroupHolder) {
  CDragState& drag = m_selection.GetDragState();
  CPaibanArea* pArea = pHolder->GetParentArea();
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  const int nBefore = pPara != nullptr ? (int)pPara->m_arrFrontObjects.GetSize() : 0;
  CDrawObject* pLast = pGroupHolder->UnpackMembers();
  m_selection.SetPending(nullptr);
  drag.m_nHandle = DRAG_HANDLE_NONE;
  if (pLast == nullptr) {
    pHolder->Remove();
    m_selection.SetSelected(nullptr);
  } else {
    // The holder left the list and the group's objects were appended to it.
    BYTE bGroupStart = 1;
    for (int i = std::max(nBefore - 1, 0); i < (int)pPara->m_arrFrontObjects.GetSize(); ++i) {
      CDrawObject* pMember = static_cast<CDrawObject*>(pPara->m_arrFrontObjects[i]);
      pMember->Materialize();
      CPaibanArea* pUndoArea = m_caret.GetCurArea() != nullptr ? m_caret.GetCurArea() : &m_body;
      m_undo.Push(new CMacroDrawObject(pUndoArea, pUndoArea->m_nCaret, MACRO_KIND_ADDED, pMember, bGroupStart));
      bGroupStart = 0;
    }
    m_selection.SetSelected(pLast);
  }
  delete pHolder;
  m_typing.SetEditAnchor(-1);
  InvalidateOwner(m_view, TRUE);
}

// A new object drawn out (scaled from the corner it was anchored at): the outline reaches the
// pointer's document point, so that the placement end lands on the pointer. The press put the
// placement point, not the corner, onto the press; worked out in document units, a level drag
// gives a level line whatever that point's offset from the corner (pixel steps from the press
// would leave the end short by the offset).
//
// An object drawn from a point to a point (a line, a circuit symbol, a bond: it has a placement
// point or end, or its own handle follows the pointer) ends on the pointer whichever way the
// drag goes. Every other object takes the rectangle the drag spans: it is scaled to the
// rectangle's size and, where the drag went left or up, mirrored about the press, so that the
// press holds the same corner of the object as the far corner of a drag to the right and down
// (scaled to a negative size instead, a closed shape shrank to its minimum and an apparatus
// stood on its head).
void CPelmoraMouse::DrawOutPending(CGeometryObject* pObject) {
  CDragState& drag = m_selection.GetDragState();
  const CPoint ptDoc = m_view.CanvasToDoc(CPoint(drag.m_ptLast));
  CRect rc;
  pObject->GetRect(rc);
  const int w = ptDoc.x - rc.left, h = ptDoc.y - rc.top;
  const BOOL bPointToPoint = pObject->GetResizeHandle() != DRAG_HANDLE_SCALE_ALL ||
                             pObject->GetPlacementPointIndex() >= 0 || pObject->GetPlacementEndIndex() >= 0;
  if (bPointToPoint || !pObject->HasDefinedPoints() || (w >= 0 && h >= 0)) {
    pObject->ResizeTo(drag, w, h);
    return;
  }
  pObject->ResizeTo(drag, std::abs(w), std::abs(h));
  // The bounds of the scaled working points, as the release will take them.
  CRect rcDrawn;
  const BYTE bSavedFeedback = g_bDragFeedback;
  g_bDragFeedback = 1;
  pObject->GetOutlineBounds(rcDrawn);
  g_bDragFeedback = bSavedFeedback;
  // The mirror of [left, right] about the press x is [2 x - right, 2 x - left].
  pObject->OffsetPoints(w < 0 ? 2 * rc.left - rcDrawn.left - rcDrawn.right : 0,
                        h < 0 ? 2 * rc.top - rcDrawn.top - rcDrawn.bottom : 0);
}

// Applies the drag to the selected object, or draws out the pending one.
void CPelmoraMouse::ApplyDragOrDrawOut(CGeometryObject* pObject) {
  CDragState& drag = m_selection.GetDragState();
  if (drag.m_nHandle == DRAG_HANDLE_SCALE_ALL && m_selection.GetPending() == pObject)
    DrawOutPending(pObject);
  else
    pObject->ApplyDrag(drag);
}

// The end of a placement (release with a pending object).
void CPelmoraMouse::FinishPlacement(CDrawObject* pObject, CPoint c) {
  CDragState& drag = m_selection.GetDragState();
  if (CObjectGroupHolder* pGroupHolder = AsObjectGroupHolder(pObject)) {
    FinishGroupPlacement(pObject, pGroupHolder);
    return;
  }
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
  if (pGeometry != nullptr) {
    const BOOL bDragged = std::abs(c.x - drag.m_ptStart.x) > kPlacementClickSlop ||
                          std::abs(c.y - drag.m_ptStart.y) > kPlacementClickSlop;
    const bool bMoved = c.x != drag.m_ptStart.x || c.y != drag.m_ptStart.y;
    drag.m_ptLast = POINT{c.x, c.y};
    // A drag sizes the object to the dragged outline, anchored at its top-left corner; a
    // click keeps its own size where it was pressed.
    if (!bDragged) drag.m_nHandle = DRAG_HANDLE_MOVE;
    if (bMoved)
      ApplyDragOrDrawOut(pGeometry);
    else
      pGeometry->MakeAbsolutePoints();
    // Hot joins: the start point and the end point snap to key points of other objects. The
    // points are snapped where the drag put them, so that they are committed on the partners'
    // points.
    CGeometryObject* pStartPartner = nullptr;
    CGeometryObject* pEndPartner = nullptr;
    int nStartPartner = -1, nEndPartner = -1;
    const int nStart = pGeometry->GetPlacementPointIndex();
    const int nEnd = pGeometry->GetPlacementEndIndex();
    if (g_bHotJoin && nStart >= 0) {
      pStartPartner = SnapKeyPoint(drag, pGeometry, nStart, &nStartPartner);
      if (nEnd >= 0) pEndPartner = SnapKeyPoint(drag, pGeometry, nEnd, &nEndPartner);
    }
    if (bMoved || pStartPartner != nullptr || pEndPartner != nullptr) pGeometry->ApplyAbsolutePoints();
    pObject->Recompute();
    UpdateFigureOf(pGeometry);
    BOOL bJoined = FALSE;
    if (pStartPartner != nullptr) {
      pGeometry->HotJoinWith(pStartPartner, nStartPartner, nStart);
      bJoined = TRUE;
    }
    if (pEndPartner != nullptr) {
      pGeometry->HotJoinWith(pEndPartner, nEndPartner, nEnd);
      bJoined = TRUE;
    }
    if (bJoined) InvalidateOwner(m_view, TRUE);
  } else {
    pObject->Recompute();
  }
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pObject->GetParentArea());
  const tagPlacementSnapshot before = TakePlacementSnapshot(pPara);
  // Figures the object merges into others while it is materialised are kept for its record.
  std::vector<CGeometryObject*> merged;
  m_selection.KeepDisposedFigures(&merged);
  pObject->Materialize();
  m_selection.KeepDisposedFigures(nullptr);
  if (m_selection.GetPending() != pObject) {
    // The object replaced itself with others and left the document (it is freed): what it
    // added is recorded, nothing of the object itself.
    m_services.RecordPlacementReplacement(pPara, before, merged);
    drag.m_nHandle = DRAG_HANDLE_NONE;
    m_typing.SetEditAnchor(-1);
    m_window.SetModifiedFlag(1);
    InvalidateOwner(m_view, TRUE);
    return;
  }
  for (CGeometryObject* pFigure : merged) m_selection.DisposeFigure(pFigure);
  RecordInsertion(pObject);
  m_selection.SetPending(nullptr);
  drag.m_nHandle = DRAG_HANDLE_NONE;
  // A text frame takes the caret at once.
  if (CPaibanArea* pText = pObject->GetFirstChildArea()) {
    m_caret.SetCurrentArea(pText);
    m_selection.SetSelected(nullptr);
  }
  m_typing.SetEditAnchor(-1);
  InvalidateOwner(m_view, FALSE);
  if (g_bContinuousDraw && pGeometry != nullptr && pGeometry->CanSnapToKeyPoints())
    m_services.BeginInsertObject(pObject->GetObjectType(), pObject->GetLayoutMode());
}

// The end of a drag of the selected geometry object.
void CPelmoraMouse::FinishDrag(CGeometryObject* pObject, CPoint c) {
  CDragState& drag = m_selection.GetDragState();
  if (g_nMoveMode != MOVE_MODE_VERTICAL) drag.m_ptLast.x = c.x;
  if (g_nMoveMode != MOVE_MODE_HORIZONTAL) drag.m_ptLast.y = c.y;
  const BOOL bMoved = drag.m_ptLast.x != drag.m_ptStart.x || drag.m_ptLast.y != drag.m_ptStart.y;
  CPaibanArea* pArea = pObject->GetParentArea();
  if (pObject->IsInline()) {
    if (bMoved) {
      pObject->ApplyDrag(drag);
      pObject->CommitDrag(drag);
      if (pArea != nullptr) pArea->LayoutLines(pObject->m_nAnchorLine, 0);
    }
  } else {
    pObject->ApplyDrag(drag);
    if (bMoved) {
      // The state before the move, for undo: of the object, or of each member of the
      // multi-selection. The multi-selection itself is a passing collection, deleted when the
      // selection ends: a record naming it would have to empty the history then.
      std::vector<tagMoveState> states;
      if (m_selection.GetMultiSel() != nullptr && pObject == m_selection.GetMultiSel()) {
        for (int i = 0; i < pObject->GetDependentCount(); ++i)
          if (CGeometryObject* pMember = pObject->GetDependent(i)) states.push_back(TakeMoveState(pMember));
      } else {
        states.push_back(TakeMoveState(pObject));
      }
      CRect rcOld;
      pObject->GetRect(rcOld);
      const LONG nOldLine = pObject->m_nAnchorLine;
      CParaPaibanArea* pOldPara = dynamic_cast<CParaPaibanArea*>(pArea);
      const BOOL bWrapped = pObject->IsTextWrapped() && pOldPara != nullptr;
      if (bWrapped) pOldPara->UpdateAroundBlocks(pObject, 1);
      // The areas record nothing while the move is committed: the move is one record.
      const BOOL bSavedReplay = m_undo.IsReplaying();
      m_undo.SetReplaying(TRUE);
      pObject->CommitDrag(drag);
      m_undo.SetReplaying(bSavedReplay);
      CPaibanArea* pNewArea = MoveIntoContainingBox(pObject);
      CParaPaibanArea* pNewPara = dynamic_cast<CParaPaibanArea*>(pNewArea);
      if (bWrapped) {
        pOldPara->LayoutLines(std::max<LONG>(nOldLine, 0), rcOld.bottom);
        if (pNewPara != nullptr && pObject->IsTextWrapped()) {
          pNewPara->UpdateAroundBlocks(pObject, 0);
          CRect rcNew;
          pObject->GetRect(rcNew);
          pNewPara->LayoutLines(std::min<LONG>(nOldLine, pObject->m_nAnchorLine), rcNew.bottom);
        }
      }
      // One undo step: the first record starts the group.
      BYTE bGroupStart = 1;
      for (tagMoveState& state : states) {
        if (state.pCopy == nullptr) continue;
        auto* pRecord = new CMacroModifyDrawObject(m_caret, state.pCopy, state.pObject, bGroupStart);
        pRecord->m_arrLinked = std::move(state.linked);
        m_undo.Push(pRecord);
        bGroupStart = 0;
      }
      InvalidateOwner(m_view, TRUE);
    }
  }
  if (IsObjectOfClass(pObject, "CDrawObject_Geometry_AbstractFloatBox")) pObject->Refresh();
  if (m_selection.GetMultiSel() != nullptr && pObject == m_selection.GetMultiSel()) {
    for (int i = 0; i < pObject->GetDependentCount(); ++i) UpdateFigureOf(pObject->GetDependent(i));
  } else {
    UpdateFigureOf(pObject);
  }
}

void CPelmoraMouse::PlacePendingAtPress(CPoint c) {
  CDragState& drag = m_selection.GetDragState();
  CDrawObject* pPending = m_selection.GetPending();
  CDrawObject* pPrevious = m_selection.GetSelected();
  CGeometryObject* pPreviousGeometry = dynamic_cast<CGeometryObject*>(pPrevious);
  CGeometryObject* pFigureBefore = pPreviousGeometry != nullptr ? pPreviousGeometry->GetComboObject() : nullptr;
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pPending);
  if (m_selection.GetSelected() == nullptr && LiveOwner(m_view) != nullptr) ::DestroyCaret();
  // A figure made before this placement is not the placement's to record.
  m_selection.ForgetMadeFigure();

  // Constructions hang on the selection. A label is a text frame all the same: it is placed as
  // one (its text takes the caret once it is released) and takes the shape it annotates as its
  // parent itself when it is placed. The dimension marks, text frames too, are constructions
  // on the selection like any other.
  int nKind = 2;
  int nResult = -2;
  const LONG nType = pPending->GetObjectType();
  const BOOL bConstruction = pGeometry != nullptr && nType != ObjectTypeId::Geometry_Label &&
                             LookupConstructionCommand(nType, &nResult, &nKind) && nResult >= -1;
  if (!bConstruction) nKind = 2;
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(m_selection.GetSelected());
  if (bConstruction && pSelected != nullptr && pSelected != pGeometry) {
    signed char nFlag = static_cast<signed char>(nKind);
    CDrawObject* pSelection =
        m_selection.GetMultiSel() != nullptr ? m_selection.GetMultiSel() : m_selection.GetSelected();
    CheckConstructionSelection(nType, pSelection, &nFlag);
    nKind = nFlag;
    // Built on a figure of two kinds given the other way round: its members take the table's
    // order, which the construction reads its parents in.
    ArrangeConstructionSelection(nType, pSelection);
    if (IsOneShotPlacementEdit(pGeometry))
      LinkOneShotSources(pGeometry, pSelection);
    else
      LinkConstructionParents(pGeometry, pSelected);
  }

  // The placement point goes onto the press, or onto a key point in reach of it.
  CPoint ptDoc = m_view.CanvasToDoc(c);
  CPoint ptAnchor = ptDoc;
  const int nPlace = pGeometry != nullptr ? pGeometry->GetPlacementPointIndex() : -1;
  if (nPlace >= 0 && pGeometry->HasDefinedPoints()) {
    POINT rel[1];
    int nPointKind = -1;
    if (pGeometry->GetAnchorPoint(rel, nPlace, &nPointKind, nullptr) >= 1) {
      for (int i = 0; i < pGeometry->m_nPointCount; ++i) {
        pGeometry->m_pWorkPoints[i].x = pGeometry->m_pPoints[i].x + ptDoc.x - rel[0].x;
        pGeometry->m_pWorkPoints[i].y = pGeometry->m_pPoints[i].y + ptDoc.y - rel[0].y;
      }
      int nIndex = -1;
      POINT ptSnap;
      if (pGeometry->FindSnapPoint(drag, &nIndex, &ptSnap) != nullptr) ptDoc = CPoint(ptSnap);
      ptAnchor = ptDoc;
      if (pGeometry->GetComboObject() == nullptr) ptAnchor -= CSize(rel[0].x, rel[0].y);
    }
  }

  // The area the object goes into.
  CPaibanArea* pArea = FindTextBoxAt(pPending, ptDoc.x, ptDoc.y);
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  if (pPara == nullptr) pPara = &m_body;
  pPara->AddFloatingObject(pPending);

  if (nKind >= 1) {
    drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
    pPara->AnchorObjectAt(ptAnchor.x, ptAnchor.y, pPending);
    if (nKind == 1)
      pPending->Recompute();
    else
      pPending->OnPlaced();
  } else {
    if (CDrawObject* pSel = m_selection.GetSelected()) {
      pPending->m_nAnchorLine = pSel->m_nAnchorLine;
      pPending->m_x = pSel->m_x;
      pPending->m_y = pSel->m_y;
    }
    pPending->Recompute();
  }
  if (pGeometry != nullptr) pGeometry->MakeAbsolutePoints();
  m_selection.SetSelected(pPending);

  // Objects that the press alone defines are placed now.
  if ((pGeometry != nullptr && pGeometry->IsPickPending()) || nKind < 2) {
    const BOOL bPick = pGeometry != nullptr && pGeometry->IsPickPending();
    ::ReleaseCapture();
    m_selection.SetButtonDown(0);
    m_selection.SetPending(nullptr);
    drag.m_nHandle = DRAG_HANDLE_NONE;
    const BOOL bEdit = dynamic_cast<CPlacementEdit*>(pPending) != nullptr;
    CDrawObject* pOld = bPick || bEdit ? nullptr : pPara->FindMatchingFloatingObject(pPending);
    if (bPick) {
      // Nothing in reach to pick: the pick goes again and the selection is what it was.
      pPending->Remove();
      delete pPending;
      // A figure made for the pick alone goes with it.
      CGeometryObject* pMade = pPreviousGeometry != nullptr ? pPreviousGeometry->GetComboObject() : nullptr;
      if (pMade != nullptr && pMade != pFigureBefore && pMade != pPreviousGeometry && pMade->GetDependentCount() <= 1) {
        pPreviousGeometry->RemoveParent(pMade);
        pMade->RemoveDependent(pPreviousGeometry);
        m_selection.DisposeFigure(pMade);
      }
      m_selection.SetSelected(pPrevious);
      pGeometry = pPreviousGeometry;
    } else if (pOld != nullptr) {
      // The same construction exists already: it is kept and the new one goes.
      pPending->Remove();
      delete pPending;
      m_selection.SetSelected(pOld);
      pGeometry = nullptr;
    } else if (bEdit) {
      // It edited the objects it was built on (and a one-shot edit is gone now).
      BOOL bHandled = FALSE;
      pGeometry = dynamic_cast<CGeometryObject*>(m_services.FinishPlacementEdit(pPending, &bHandled));
    } else {
      if (!bPick) pPending->Materialize();
      RecordInsertion(pPending);
    }
  }
  UpdateFigureOf(pGeometry);
  m_selection.ClearMultiSelection();
}

BOOL CPelmoraMouse::PickOnSelectedObject(CPoint c) {
  if (!IsKeyHeld(VK_CONTROL) && g_nMoveMode != MOVE_MODE_PICK) return FALSE;
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(m_selection.GetSelected());
  if (pSelected == nullptr || pSelected->GetOutlinePointCount() <= 0 || !pSelected->HasDefinedPoints() ||
      dynamic_cast<CPickPointServices*>(pSelected) != nullptr || dynamic_cast<CPickLineServices*>(pSelected) != nullptr)
    return FALSE;
  if (!pSelected->HitTest(c.x, c.y) && pSelected->HitTestHandle(c.x, c.y) < 0) return FALSE;
  const CPoint ptDoc = m_view.CanvasToDoc(c);
  CRect rcSelected;
  pSelected->GetRect(rcSelected);
  for (const LONG nType : {(LONG)ObjectTypeId::Geometry_Pick_Point, (LONG)ObjectTypeId::Geometry_Pick_Line}) {
    CGeometryObject* pPick = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType));
    if (pPick == nullptr) continue;
    // Tried first on the object alone, at the press: a pick with nothing in reach is dropped
    // before it joins the object's figure.
    pPick->SetLayoutMode(LAYOUT_IN_FRONT);
    pPick->m_pParent = pSelected->m_pParent;
    pPick->m_nAnchorLine = pSelected->m_nAnchorLine;
    pPick->m_x = pSelected->m_x + (ptDoc.x - rcSelected.left);
    pPick->m_y = pSelected->m_y + (ptDoc.y - rcSelected.top);
    pPick->AppendParent(pSelected);
    pPick->Recompute();
    const BOOL bPending = pPick->IsPickPending();
    pPick->RemoveParent(pSelected);
    if (bPending) {
      delete pPick;
      continue;
    }
    pPick->m_pParent = nullptr;
    m_selection.SetPending(pPick);
    PlacePendingAtPress(c);
    return TRUE;
  }
  return FALSE;
}

void CPelmoraMouse::FollowPendingObject(CPoint c) {
  CDragState& drag = m_selection.GetDragState();
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(m_selection.GetPending());
  if (pGeometry == nullptr || pGeometry->GetPlacementPointIndex() < 0) return;
  if (c.x == drag.m_ptLast.x && c.y == drag.m_ptLast.y) return;
  // The object belongs to the text area under the pointer while it waits.
  const CPoint ptDoc = m_view.CanvasToDoc(c);
  CPaibanArea* pArea = FindBoxArea(&m_body, CRect(ptDoc, ptDoc), pGeometry, TRUE);
  pGeometry->m_pParent = pArea != nullptr ? pArea : &m_body;
  drag.m_ptLast = POINT{c.x, c.y};
}

void CPelmoraMouse::DragSelectedObject(CPoint c) {
  CDragState& drag = m_selection.GetDragState();
  if (drag.m_nHandle == DRAG_HANDLE_NONE) return;
  if (c.x == drag.m_ptLast.x && c.y == drag.m_ptLast.y) return;
  CGeometryObject* pObject = dynamic_cast<CGeometryObject*>(m_selection.GetSelected());
  if (pObject == nullptr) return;
  if (drag.m_nHandle == DRAG_HANDLE_SCALE_ALL && pObject->IsFixedSize()) return;
  // An object being placed is told where the mouse was (its feedback there is taken away) and,
  // once the drag is drawn, where it is now.
  const BOOL bPlacing = m_selection.GetPending() == pObject;
  POINT ptBefore = drag.m_ptLast;
  if (bPlacing) pObject->SnapDuringPlacement(&ptBefore, 1, 0);
  m_view.RestoreFromBackBuffer();
  if (g_nMoveMode != MOVE_MODE_VERTICAL) drag.m_ptLast.x = c.x;
  if (g_nMoveMode != MOVE_MODE_HORIZONTAL) drag.m_ptLast.y = c.y;
  ApplyDragOrDrawOut(pObject);
  DrawDragFeedback(pObject);
  if (bPlacing) {
    POINT ptNow = drag.m_ptLast;
    pObject->SnapDuringPlacement(&ptNow, 0, 0);
  }
}

void CPelmoraMouse::DrawBandFeedback(CPoint ptFrom, CPoint ptTo) {
  CWnd* pWnd = LiveOwner(m_view);
  if (pWnd == nullptr) return;
  CRect rc(ptFrom, ptTo);
  rc.NormalizeRect();
  rc.OffsetRect(m_view.GetClientRect().left - m_view.GetHScroll(), m_view.GetClientRect().top - m_view.GetVScroll());
  CClientDC dc(pWnd);
  Gdiplus::Graphics graphics(dc.GetSafeHdc());
  Gdiplus::Pen pen(Gdiplus::Color(kBandColor), 1.0f);
  graphics.DrawRectangle(&pen, (INT)rc.left, (INT)rc.top, (INT)rc.Width(), (INT)rc.Height());
}

// ---- Release ----

void CPelmoraMouse::OnLButtonUp(UINT, CPoint point) {
  CDragState& drag = m_selection.GetDragState();
  if (LiveOwner(m_view) != nullptr) ::ReleaseCapture();
  if (!m_selection.GetButtonDown()) {
    m_selection.SetDoubleClickHeld(0);
    return;
  }
  const CPoint c = ClientToCanvas(m_view, point);

  // The band ends.
  if (m_selection.GetPending() == nullptr && drag.m_nHandle < 0 && g_nMouseMode != MOUSE_MODE_NORMAL) {
    m_selection.SetButtonDown(0);
    m_selection.SetDoubleClickHeld(0);
    InvalidateOwner(m_view, TRUE);
    UpdateOwner(m_view);
    CRect rc(drag.m_ptStart.x, drag.m_ptStart.y, drag.m_ptLast.x, drag.m_ptLast.y);
    rc.NormalizeRect();
    m_view.CanvasRectToDoc(rc);
    if (g_nMouseMode == MOUSE_MODE_SCREENSHOT) {
      m_services.SaveAsPicture(rc, nullptr);
    } else {
      m_selection.SelectObjectsInRect(rc, m_view.CanvasToDoc(CPoint(drag.m_ptStart)));
      if (m_selection.GetSelected() == nullptr) m_services.ResetEditState();
    }
    g_nMouseMode = MOUSE_MODE_NORMAL;
    m_window.UpdateCaret();
    return;
  }

  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(m_selection.GetSelected());
  if (pSelected != nullptr) InvalidateOwner(m_view, FALSE);
  if (m_tables.GetDragRow() != nullptr) {
    // The table classes end their own drags; the engine forgets the table.
    m_tables.EndDrag(c);
  } else if (m_selection.GetPending() != nullptr &&
             (pSelected != nullptr || m_selection.GetSelected() == m_selection.GetPending())) {
    FinishPlacement(m_selection.GetPending(), c);
  } else if (pSelected != nullptr && drag.m_nHandle != DRAG_HANDLE_NONE) {
    FinishDrag(pSelected, c);
  } else if (m_selection.GetSelected() != nullptr) {
    if (CPaibanArea* pArea = m_selection.GetSelected()->GetParentArea()) pArea->OnLButtonUp(c.x, c.y);
  } else {
    CPaibanArea* pArea = m_caret.GetCaretArea();
    pArea->OnLButtonUp(c.x, c.y);
  }

  g_nMoveMode = MOVE_MODE_NORMAL;
  m_selection.SetButtonDown(0);
  m_selection.SetDoubleClickHeld(0);
  if (m_selection.GetRotateMode() && m_selection.GetSelected() != nullptr)
    if (CGeometryObject* p = dynamic_cast<CGeometryObject*>(m_selection.GetSelected()))
      g_dRotateAngle = p->GetRotationCentre(&g_ptRotateCentre);
  m_selection.ResumePickDialog();
  m_window.UpdateCaret();
  UpdateOwner(m_view);
}

// ---- Text boxes ----

CPaibanArea* CPelmoraMouse::FindTextBoxAt(CDrawObject* pObject, int x, int y) {
  if (pObject == nullptr) return &m_body;
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
  CGeometryObject* pFigure = pGeometry != nullptr ? pGeometry->GetComboObject() : nullptr;
  if (pFigure != nullptr && pFigure != pGeometry && pFigure->m_pParent != nullptr) {
    // A member of a figure stays in the figure's area.
    pObject->m_pParent = pFigure->m_pParent;
    CPaibanArea* pArea = pObject->GetParentArea();
    return pArea != nullptr ? pArea : &m_body;
  }
  CPaibanArea* pArea = FindBoxArea(&m_body, CRect(x, y, x, y), pObject, FALSE);
  if (pArea == nullptr) pArea = &m_body;
  pObject->m_pParent = pArea;
  return pArea;
}

CPaibanArea* CPelmoraMouse::MoveIntoContainingBox(CDrawObject* pObject) {
  if (pObject == nullptr) return nullptr;
  CPaibanArea* pArea = pObject->GetParentArea();
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
  if ((pGeometry != nullptr && pGeometry->GetComboObject() != nullptr) || IsTextBox(pObject)) return pArea;
  CRect rc;
  pObject->GetRect(rc);
  if (pArea != nullptr && pArea != &m_body && pArea->LimitsObjectSize()) {
    CRect rcArea, rcOverlap;
    pArea->GetRect(rcArea);
    if (rcOverlap.IntersectRect(rcArea, rc)) return pArea;
  }
  // A box that already holds the object is not asked again.
  CDrawObject* pHolder = pArea != nullptr ? pArea->m_pParent : nullptr;
  CParaPaibanArea* pTarget = nullptr;
  CObArray* lists[4] = {m_body.GetFrontList(), m_body.GetWrapList(), m_body.GetObjectList(), m_body.GetBehindList()};
  for (CObArray* pList : lists) {
    for (int i = 0; pList != nullptr && i < pList->GetSize() && pTarget == nullptr; ++i) {
      CDrawObject* pBox = dynamic_cast<CDrawObject*>(pList->GetAt(i));
      if (pBox == nullptr || pBox == pObject || pBox == pHolder || !IsTextBox(pBox)) continue;
      CRect rcBox;
      pBox->GetRect(rcBox);
      if (rc.left < rcBox.left || rc.top < rcBox.top || rc.right > rcBox.right || rc.bottom > rcBox.bottom) continue;
      pTarget = dynamic_cast<CParaPaibanArea*>(TextAreaOfBox(pBox));
    }
    if (pTarget != nullptr) break;
  }
  if (pTarget == nullptr || pTarget == pArea) return pArea;
  // The object and what is built on it move into the box, in front of its text.
  CArray<CGeometryObject*, CGeometryObject*> moving;
  if (pGeometry != nullptr) pGeometry->CollectDependents(moving);
  CArray<CDrawObject*, CDrawObject*> objects;
  objects.Add(pObject);
  for (int i = 0; i < moving.GetSize(); ++i)
    if (moving[i] != pObject) objects.Add(moving[i]);
  for (int i = 0; i < objects.GetSize(); ++i) {
    CDrawObject* p = objects[i];
    CRect rcObject;
    p->GetRect(rcObject);
    CParaPaibanArea* pOld = dynamic_cast<CParaPaibanArea*>(p->GetParentArea());
    if (pOld != nullptr) {
      const BOOL bWrapped = p->IsTextWrapped();
      if (bWrapped) pOld->UpdateAroundBlocks(p, 1);
      pOld->RemoveObject(p);
      if (bWrapped) pOld->LayoutLines(std::max<LONG>(p->m_nAnchorLine, 0), rcObject.bottom);
    }
    p->m_pParent = pTarget;
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    pTarget->AddFloatingObject(p);
    pTarget->AnchorObjectAt(rcObject.left, rcObject.top, p);
    if (CGeometryObject* g = dynamic_cast<CGeometryObject*>(p)) g->MakeAbsolutePoints();
  }
  return pTarget;
}
