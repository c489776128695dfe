// What the engine answers to the typesetting areas while they edit: the editing state lives
// in the typing state (so that every area of the document shares one anchor, one typing font
// and one pending lead byte), the selection goes through the engine's selection operations,
// the undo records are made by the undo history, and the view calls scroll and repaint the
// owner window.
#include "engine/inputmodes.h"
#include "engine/pelmoratyping.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/contents.h"
#include "engine/findpattern.h"
#include "engine/inserttables.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoratables.h"
#include "engine/undo.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "platform/app/wnd.h"

class CPelmora;

namespace {

BOOL IsServiceMemberOf(const CGeometryCombo* pFigure, const CDrawObject* pObject) {
  if (pFigure == nullptr) return FALSE;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == pObject) return TRUE;
  return FALSE;
}

CAreaEditServices* FindPelmoraTyping(CDrawObject* pEngine) {
  CPelmora* pPelmora = dynamic_cast<CPelmora*>(pEngine);
  return pPelmora != nullptr ? &pPelmora->GetTyping() : nullptr;
}

// The areas find their engine's typing state through this from the program's start.
const bool g_bAreaEditServicesFinderInstalled = (SetAreaEditServicesFinder(&FindPelmoraTyping), true);

}  // namespace

// ---- Editing state ----

BYTE CPelmoraTyping::GetAtLineEnd() const { return m_engine.GetCaret().GetAtLineEnd(); }

void CPelmoraTyping::SetAtLineEnd(BYTE bAtLineEnd) { m_engine.GetCaret().SetAtLineEnd(bAtLineEnd); }

CPoint CPelmoraTyping::GetRememberedCaretPoint() const { return m_engine.GetCaret().GetDocPoint(); }

// ---- The protected range ----

BOOL CPelmoraTyping::IsClearOfProtectedRange(LONG nStart, LONG nEnd) const {
  if (m_nProtectStart < 0) return TRUE;
  // [nStart, nEnd) overlaps [protected start, protected end).
  return !(nStart < m_nProtectEnd && m_nProtectStart < nEnd);
}

void CPelmoraTyping::ShiftProtectedRange(LONG nDelta, LONG nAt) {
  if (m_nProtectStart < 0 || nAt >= m_nProtectStart) return;
  // Text inserted before the range pushes it along; text removed before it pulls it back,
  // but never by more than the distance to its start (the range itself is not removed
  // from in front).
  LONG nShift = nDelta;
  if (nShift < 0 && nShift < nAt - m_nProtectStart) nShift = nAt - m_nProtectStart;
  m_nProtectStart += nShift;
  m_nProtectEnd += nShift;
}

// ---- Objects ----

CDrawObject* CPelmoraTyping::GetSelectedObject() const { return m_engine.GetSelection().GetSelected(); }

void CPelmoraTyping::SelectObject(CDrawObject* pObject) { m_engine.GetSelection().SetSelectedObject(pObject); }

void CPelmoraTyping::DeselectObject() { m_engine.DeselectObject(); }

CDrawObject* CPelmoraTyping::GetTransientCombo() const { return m_engine.GetSelection().GetMultiSel(); }

void CPelmoraTyping::ForgetTransientCombo() { m_engine.GetSelection().SetMultiSel(nullptr); }

void CPelmoraTyping::PickForMultiSelection(CDrawObject* pObject, int nMode) {
  if (pObject == nullptr) return;
  CGeometryCombo* pFigure = m_engine.GetSelection().GetMultiSel();
  if (IsServiceMemberOf(pFigure, pObject)) {
    // Picked again (or picked in remove mode): the member leaves the transient figure.
    CGeometryObject* pMember = static_cast<CGeometryObject*>(pObject);
    pMember->RemoveParent(pFigure);
    pFigure->RemoveDependent(pMember);
    if (m_engine.GetSelection().GetSelected() == pObject)
      m_engine.GetSelection().SetSelected(pFigure->GetDependentCount() > 0 ? pFigure->GetDependent(0) : nullptr);
    if (pFigure->GetDependentCount() < 2) {
      // One member is no multiple selection: the figure goes, the remaining member stays
      // selected.
      CDrawObject* pKeep = m_engine.GetSelection().GetSelected();
      m_engine.ClearMultiSelection();
      m_engine.GetSelection().SetSelected(pKeep);
    } else {
      pFigure->UpdateBounds();
    }
    RedrawOwner(&m_engine, FALSE);
    return;
  }
  if (nMode == MULTI_SELECT_REMOVE) return;
  if (m_engine.GetSelection().GetSelected() == nullptr) {
    m_engine.GetSelection().SetSelectedObject(pObject);
    return;
  }
  if (m_engine.GetSelection().AddToMultiSelection(pObject, TRUE)) RedrawOwner(&m_engine, FALSE);
}

int CPelmoraTyping::GetMultiSelectMode() const { return g_nMultiSelectMode; }

void CPelmoraTyping::ClearSelectionModes() {
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
}

// ---- Tables ----

BOOL CPelmoraTyping::HasTableCellSelection() const { return m_engine.GetTables().GetSelectedTableRow() != nullptr; }

void CPelmoraTyping::ClearTableCellSelection() { m_engine.ClearTableSelection(); }

void CPelmoraTyping::OnTableRowDeleted(CDrawObject* pRow) {
  // A row belongs to the table that holds it: when that table keeps the cell selection, the
  // selection cannot outlive the row. (The table is compared by address: the table class is
  // only declared here.)
  if (m_engine.GetTables().GetSelectedTableRow() == nullptr) return;
  for (const CDrawObject* p = pRow; p != nullptr; p = p->m_pParent)
    if (static_cast<const void*>(p) == static_cast<const void*>(m_engine.GetTables().GetSelectedTableRow())) {
      m_engine.ClearTableSelection();
      return;
    }
}

void CPelmoraTyping::MoveCaretOffTable() { m_engine.MoveCaretOffTable(); }

// ---- Undo records ----

BOOL CPelmoraTyping::RecordCharEdit(CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                                    BOOL bGroupStart) {
  return ::RecordCharEdit(&m_engine, pArea, nPos, nLead, nTrail, bDeletion, bGroupStart);
}

BOOL CPelmoraTyping::RecordRangeEdit(CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart) {
  return ::RecordRangeEdit(&m_engine, pArea, nPos, nEnd, bDeletion, bGroupStart);
}

BOOL CPelmoraTyping::RecordObjectDeletion(CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart) {
  return ::RecordObjectDeletion(&m_engine, pArea, pObject, bGroupStart);
}

// ---- View ----

void CPelmoraTyping::DropToolCursor() {
  if (LiveOwner(&m_engine) != nullptr) m_engine.UpdateCursor();
}

BOOL CPelmoraTyping::ScrollToCaret() { return m_engine.ScrollToCaret(); }

void CPelmoraTyping::InvalidateView() { RedrawOwner(&m_engine, FALSE); }

void CPelmoraTyping::HideCaret() {
  if (CWnd* pWnd = LiveOwner(&m_engine)) pWnd->HideCaret();
}

int CPelmoraTyping::DocToCanvasY(int y) const { return m_engine.DocToCanvasY(y); }

int CPelmoraTyping::CanvasToDocY(int y) const { return m_engine.CanvasToDocY(y); }

int CPelmoraTyping::GetClientHeight() const { return m_engine.GetView().GetClientRect().Height(); }

int CPelmoraTyping::GetScrollY() const { return m_engine.GetView().GetVScroll(); }

BOOL CPelmoraTyping::ScrollViewTo(int nCanvasY) {
  const LONG nBefore = m_engine.GetView().GetVScroll();
  // A negative code sets the offset directly; the scroll handler clamps it and redraws.
  m_engine.OnVScroll(-1, nCanvasY);
  return m_engine.GetView().GetVScroll() != nBefore;
}

int CPelmoraTyping::GetHorzRulerHeight() const { return m_engine.GetHorzRulerHeight(); }

int CPelmoraTyping::GetPageOfDocY(int y) const { return m_engine.GetPageOfY(y); }

int CPelmoraTyping::GetPageHeight() const { return m_engine.GetPageHeight(); }

BOOL CPelmoraTyping::IsSlidePaper() const { return m_engine.IsSlidePaper(); }

// ---- Mouse and search state ----

BOOL CPelmoraTyping::IsLeftButtonDown() const { return m_engine.GetSelection().GetButtonDown() != 0; }

// The engine keeps no label editing of its own: labels are edited through their owner
// objects' dialogs.
BOOL CPelmoraTyping::IsLabelEditing() const { return FALSE; }

int CPelmoraTyping::GetFindScope() const { return g_nFindScope; }

int CPelmoraTyping::GetContentsEntryPage(int nLine) const {
  if (m_nProtectStart < 0 || nLine < 0 || nLine >= m_engine.GetLineCount()) return -1;
  const int nPos = m_engine.GetLineStart(nLine);
  if (nPos < m_nProtectStart || nPos >= m_nProtectEnd) return -1;
  // The entry is the paragraph of the contents the line stands in.
  const std::string& text = m_engine.m_strText.str();
  const int nEntry = (int)std::count(text.begin() + m_nProtectStart, text.begin() + nPos, '\r');
  const std::vector<tagContentsHeading> headings = ContentsHeadingsOf(m_engine, text);
  if (nEntry >= (int)headings.size()) return -1;
  return PageOfContentsHeading(m_engine, text, headings[(size_t)nEntry].nStart);
}
