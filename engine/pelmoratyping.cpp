// What the engine answers to the typesetting areas while they edit: the editing state lives
// in the engine's own fields (so that every area of the document shares one anchor, one
// typing font and one pending lead byte), the selection goes through the engine's selection
// operations, the undo records are made by the undo history, and the view calls scroll and
// repaint the owner window.
#include "engine/inserttables.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "platform/app/wnd.h"

namespace {

BOOL IsServiceMemberOf(const CGeometryCombo* pFigure, const CDrawObject* pObject) {
  if (pFigure == nullptr) return FALSE;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == pObject) return TRUE;
  return FALSE;
}

}  // namespace

// ---- Editing state ----

LONG CPelmora::GetEditAnchor() const { return m_nAnchor; }

void CPelmora::SetEditAnchor(LONG nAnchor) { m_nAnchor = nAnchor; }

WORD CPelmora::GetTypingFont() const { return m_nCurFont; }

void CPelmora::SetTypingFont(WORD nFont) { m_nCurFont = nFont; }

BYTE CPelmora::GetPendingLeadByte() const { return m_nLeadByte; }

void CPelmora::SetPendingLeadByte(BYTE nLead) { m_nLeadByte = nLead; }

BYTE CPelmora::GetAtLineEnd() const { return m_bAtLineEnd; }

void CPelmora::SetAtLineEnd(BYTE bAtLineEnd) { m_bAtLineEnd = bAtLineEnd; }

CPoint CPelmora::GetRememberedCaretPoint() const { return CPoint(m_nCaretX, m_nCaretY); }

// ---- Objects ----

void CPelmora::SelectObject(CDrawObject* pObject) { SetSelectedObject(pObject); }

CDrawObject* CPelmora::GetTransientCombo() const { return m_pMultiSel; }

void CPelmora::ForgetTransientCombo() { m_pMultiSel = nullptr; }

void CPelmora::PickForMultiSelection(CDrawObject* pObject, int nMode) {
  if (pObject == nullptr) return;
  CGeometryCombo* pFigure = m_pMultiSel;
  if (IsServiceMemberOf(pFigure, pObject)) {
    // Picked again (or picked in remove mode): the member leaves the transient figure.
    CGeometryObject* pMember = static_cast<CGeometryObject*>(pObject);
    pMember->RemoveParent(pFigure);
    pFigure->RemoveDependent(pMember);
    if (m_pSelObject == pObject)
      m_pSelObject = pFigure->GetDependentCount() > 0 ? pFigure->GetDependent(0) : nullptr;
    if (pFigure->GetDependentCount() < 2) {
      // One member is no multiple selection: the figure goes, the remaining member stays
      // selected.
      CDrawObject* pKeep = m_pSelObject;
      ClearMultiSelection();
      m_pSelObject = pKeep;
    } else {
      pFigure->UpdateBounds();
    }
    InvalidateView();
    return;
  }
  if (nMode == MULTI_SELECT_REMOVE) return;
  if (m_pSelObject == nullptr) {
    SetSelectedObject(pObject);
    return;
  }
  if (AddToMultiSelection(pObject, TRUE)) InvalidateView();
}

int CPelmora::GetMultiSelectMode() const { return g_nMultiSelectMode; }

void CPelmora::ClearSelectionModes() {
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
}

// ---- Tables ----

BOOL CPelmora::HasTableCellSelection() const { return m_pSelTable != nullptr; }

void CPelmora::ClearTableCellSelection() { ClearTableSelection(); }

void CPelmora::OnTableRowDeleted(CDrawObject* pRow) {
  // A row belongs to the table that holds it: when that table keeps the cell selection, the
  // selection cannot outlive the row. (The table is compared by address: the table class is
  // only declared here.)
  if (m_pSelTable == nullptr) return;
  for (const CDrawObject* p = pRow; p != nullptr; p = p->m_pParent)
    if (static_cast<const void*>(p) == static_cast<const void*>(m_pSelTable)) {
      ClearTableSelection();
      return;
    }
}

// ---- Undo records ----

BOOL CPelmora::RecordCharEdit(CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                              BOOL bGroupStart) {
  return ::RecordCharEdit(this, pArea, nPos, nLead, nTrail, bDeletion, bGroupStart);
}

BOOL CPelmora::RecordRangeEdit(CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart) {
  return ::RecordRangeEdit(this, pArea, nPos, nEnd, bDeletion, bGroupStart);
}

BOOL CPelmora::RecordObjectDeletion(CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart) {
  return ::RecordObjectDeletion(this, pArea, pObject, bGroupStart);
}

// ---- View ----

void CPelmora::DropToolCursor() {
  if (LiveOwner(this) != nullptr) UpdateCursor();
}

void CPelmora::HideCaret() {
  if (CWnd* pWnd = LiveOwner(this)) pWnd->HideCaret();
}

int CPelmora::GetClientHeight() const { return m_rcClient.Height(); }

int CPelmora::GetScrollY() const { return m_nVScroll; }

BOOL CPelmora::ScrollViewTo(int nCanvasY) {
  const LONG nBefore = m_nVScroll;
  // A negative code sets the offset directly; the scroll handler clamps it and redraws.
  OnVScroll(-1, nCanvasY);
  return m_nVScroll != nBefore;
}

int CPelmora::GetPageOfDocY(int y) const { return GetPageOfY(y); }

int CPelmora::GetPageHeight() const { return m_nPageHeight; }

// ---- Mouse and search state ----

BOOL CPelmora::IsLeftButtonDown() const { return m_bButtonDown != 0; }

// The engine keeps no label editing of its own: labels are edited through their owner
// objects' dialogs.
BOOL CPelmora::IsLabelEditing() const { return FALSE; }

// ---- Inline insertion ----

BOOL CPelmora::InsertObjectAtCaret(CDrawObject* pObject) { return ::InsertObjectAtCaret(this, pObject); }
