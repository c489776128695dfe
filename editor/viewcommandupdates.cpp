/*
 * Decides, for commands of the document view, whether each is available and, where it shows one,
 * whether it carries a check mark. The methods read the engine's caret, typing, selection, table
 * and undo state, or a process-wide flag, and write the answer straight to the CCmdUI they are
 * given. The helpers in the unnamed namespace hold tests that several commands share, chiefly the
 * text selection, which is worked out from the edit anchor and the caret of the current area.
 * Methods that use the engine test it for null before anything else, so that test has to stay
 * first. Two longer rules, for pinyin and hyperlinks, are separate methods that return a BOOL.
 */
#include "editor/viewcommandupdates.h"

#include <algorithm>

#include "engine/findpattern.h"
#include "engine/inputmodes.h"
#include "engine/inserttables.h"
#include "engine/paint.h"
#include "engine/pelmoratables.h"
#include "engine/setup.h"
#include "model/descriptors.h"
#include "model/drawobject.h"
#include "model/geomcombo.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"
#include "objects/geometry/picture.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/app/cmdtarget.h"
#include "platform/gdi/text.h"

class CPelmora;

namespace {

// A null object fails the cast and answers FALSE, so callers pass GetSelected() without testing it
// first.
BOOL IsGeometry(const CDrawObject* pObject) { return dynamic_cast<const CGeometryObject*>(pObject) != nullptr; }

// The selection's bounds in the current area; FALSE without a text selection (no anchor, or
// the anchor on the caret).
BOOL GetTextSelection(const CPelmora* pEngine, LONG& nLow, LONG& nHigh) {
  const CPaibanArea* pArea = pEngine->GetCaret().GetCurArea();
  // The two outputs stay unset on this path, so a caller may read them only after a TRUE result.
  if (pArea == nullptr || pEngine->GetTyping().GetEditAnchor() < 0 ||
      pEngine->GetTyping().GetEditAnchor() == pArea->m_nCaret)
    return FALSE;
  // The caret may stand on either side of the anchor. Anchor 9 with caret 4 gives nLow 4 and nHigh
  // 9; the range is half-open, so positions 4 to 8 are selected.
  nLow = std::min(pEngine->GetTyping().GetEditAnchor(), pArea->m_nCaret);
  nHigh = std::max(pEngine->GetTyping().GetEditAnchor(), pArea->m_nCaret);
  return TRUE;
}

BOOL HasTextSelection(const CPelmora* pEngine) {
  LONG nLow, nHigh;
  return GetTextSelection(pEngine, nLow, nHigh);
}

// The multi-selection is held as one figure whose dependents are the selected objects. No figure
// counts as 0, so the callers need only compare with their minimum.
int MultiSelectionCount(const CPelmora* pEngine) {
  return pEngine->GetSelection().GetMultiSel() != nullptr ? pEngine->GetSelection().GetMultiSel()->GetDependentCount()
                                                          : 0;
}

// Whether the current area is a slot of a formula object.
BOOL IsInFormula(const CPelmora* pEngine) {
  const CPaibanArea* pArea = pEngine->GetCaret().GetCurArea();
  // The engine is itself the body area, hence the comparison with it. A TRUE result also
  // guarantees that the current area and its m_pParent are not null, which UpdateObjectProperties
  // relies on when it follows both.
  return pArea != nullptr && pArea != pEngine && pArea->m_pParent != nullptr && pArea->m_pParent->IsFormulaLike();
}

// The paragraph format at the caret of a paragraph area (and its descriptor); negative when
// there is none.
int CaretParaFormat(const CPelmora* pEngine, CParaDescr** ppPara) {
  const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(pEngine->GetCaret().GetCurArea());
  // On this path *ppPara is not written, so a caller that reads it must set it to null beforehand.
  if (pPara == nullptr) return -1;
  return pPara->GetParaFormat(-1, ppPara, nullptr, nullptr);
}

// Attribute word of a position; positions outside the text read as an object.
WORD AttrAt(const CPaibanArea* pArea, LONG nPos) {
  // The bounds test lets callers scan by text position without first checking that an attribute
  // exists there.
  if (nPos < 0 || nPos >= pArea->m_arrAttr.GetSize()) return ATTR_OBJECT;
  return pArea->m_arrAttr[nPos];
}

void Disable(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// For commands with a check mark: disabling alone would leave the mark that was last set on the
// item.
void DisableUnchecked(CCmdUI* pCmdUI) {
  pCmdUI->Enable(FALSE);
  pCmdUI->SetCheck(0);
}

// A mouse mode: there with an engine, checked while it is the mode in force.
void CheckMoveMode(const CPelmora* pEngine, CCmdUI* pCmdUI, int nMode) {
  if (pEngine == nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  // The mode is one global value, so modes with different numbers are not checked together.
  // ToggleMoveMode returns it to MOVE_MODE_NORMAL when the mode in force is chosen again, which
  // clears the mark.
  pCmdUI->SetCheck(g_nMoveMode == nMode ? 1 : 0);
}

}  // namespace

// ---- Edit ----

void CViewCommandUpdates::UpdateCopy(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  BOOL bEnable = HasTextSelection(m_pEngine);
  if (!bEnable) {
    // Looked at only without a text selection. The cast also turns away an empty selection and
    // objects that are not geometry.
    if (const CGeometryObject* pGeometry =
            dynamic_cast<const CGeometryObject*>(m_pEngine->GetSelection().GetSelected())) {
      // Starts at TRUE, so an object without parents can be copied. A single parent that is not a
      // figure group refuses it, and no later parent turns the answer back.
      bEnable = TRUE;
      for (int i = 0; i < pGeometry->GetParentCount(); ++i)
        if (!IsFigureGroup(pGeometry->GetParent(i))) bEnable = FALSE;
    }
  }
  pCmdUI->Enable(bEnable);
}

void CViewCommandUpdates::UpdateCut(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // Wider than UpdateCopy: any selected object will do, whatever its kind or parents.
  pCmdUI->Enable(HasTextSelection(m_pEngine) || m_pEngine->GetSelection().GetSelected() != nullptr);
}

void CViewCommandUpdates::UpdateUndo(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // A negative position means nothing has been undone, and then Undo needs at least one record; 0
  // means everything has been undone. So -1 with three records enables, -1 with none disables, 2
  // enables and 0 disables.
  const LONG nIndex = m_pEngine->GetUndo().GetPosition();
  pCmdUI->Enable(nIndex != 0 && (nIndex >= 0 || m_pEngine->GetUndo().GetCount() > 0));
}

void CViewCommandUpdates::UpdateRedo(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // Position 0 counts here, though it disables Undo: with everything undone, Redo is what remains.
  pCmdUI->Enable(m_pEngine->GetUndo().GetPosition() >= 0);
}

// Once a search was started; the flag is the process's, whatever the document.
void CViewCommandUpdates::UpdateFindNext(CCmdUI* pCmdUI) const { pCmdUI->Enable(g_bHasFindPattern != 0); }

// ---- Character and paragraph format ----

void CViewCommandUpdates::UpdateFont(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // No text selection is required, but a selected drawing or selected table rows disable the
  // command.
  pCmdUI->Enable(m_pEngine->GetSelection().GetSelected() == nullptr &&
                 m_pEngine->GetTables().GetSelectedTableRow() == nullptr);
}

void CViewCommandUpdates::UpdateCharFormat(CCmdUI* pCmdUI, int nKind) const {
  if (m_pEngine == nullptr || m_pEngine->GetSelection().GetSelected() != nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  // Stands as the answer without a text selection; otherwise the scans below replace it.
  int nFont = m_pEngine->GetTyping().GetTypingFont();
  LONG nLow, nHigh;
  if (GetTextSelection(m_pEngine, nLow, nHigh)) {
    // The font in effect at the selection's start: the nearest font index at or before it,
    // else the first one after it.
    const CPaibanArea* pArea = m_pEngine->GetCaret().GetCurArea();
    // Values below ATTR_TRAIL_BYTE are font indexes; others are passed over. If position 6 holds a
    // trail byte and position 5 holds font 2, a selection starting at 6 takes font 2. The test of
    // nFont in the loop condition ends the scan at the first hit.
    nFont = -1;
    for (LONG p = nLow; p >= 0 && nFont < 0; --p)
      if (AttrAt(pArea, p) < ATTR_TRAIL_BYTE) nFont = AttrAt(pArea, p);
    // Runs only when nothing was found at or before nLow. It goes on to the end of the text rather
    // than to nHigh, so the font may come from behind the selection.
    for (LONG p = nLow + 1; p < pArea->m_arrAttr.GetSize() && nFont < 0; ++p)
      if (AttrAt(pArea, p) < ATTR_TRAIL_BYTE) nFont = AttrAt(pArea, p);
  }
  // Without any font index in the text nFont is still -1; the command then stays enabled but
  // unchecked.
  const CFontDescr* pFont = nFont >= 0 ? m_pEngine->GetFontDescr(nFont) : nullptr;
  BOOL bCheck = FALSE;
  if (pFont != nullptr) {
    // Only a weight of exactly FW_BOLD counts, so other heavy weights leave the mark off. A kind
    // outside 3 to 5 is never checked.
    if (nKind == 3) bCheck = pFont->m_lf.lfWeight == FW_BOLD;
    if (nKind == 4) bCheck = pFont->m_lf.lfItalic != 0;
    if (nKind == 5) bCheck = pFont->m_lf.lfUnderline != 0;
  }
  pCmdUI->SetCheck(bCheck ? 1 : 0);
}

void CViewCommandUpdates::UpdateParagraph(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // Selected table rows do not disable this command, unlike UpdateFont.
  pCmdUI->Enable(m_pEngine->GetSelection().GetSelected() == nullptr);
}

void CViewCommandUpdates::UpdateAlignment(CCmdUI* pCmdUI, int nAlign) const {
  if (m_pEngine == nullptr || m_pEngine->GetSelection().GetSelected() != nullptr) return DisableUnchecked(pCmdUI);
  // Has to start as null, because CaretParaFormat returns without writing it when the caret is not
  // in a paragraph area.
  CParaDescr* pPara = nullptr;
  if (CaretParaFormat(m_pEngine, &pPara) < 0 || pPara == nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(pPara->m_nAlign == nAlign ? 1 : 0);
}

void CViewCommandUpdates::UpdateBulletsNumbering(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  const int nWord = CaretParaFormat(m_pEngine, nullptr);
  // The lower bound turns away the -1 that stands for no paragraph. The upper bound is inclusive:
  // 60999 passes, 61000 does not. A selected drawing is not tested here.
  pCmdUI->Enable(nWord >= 0 && nWord <= 60999);
}

void CViewCommandUpdates::UpdateColumns(CCmdUI* pCmdUI) const {
  // Only for the body: no current area counts as the body, and any other area, such as a cell or a
  // formula slot, disables the command.
  pCmdUI->Enable(m_pEngine != nullptr &&
                 (m_pEngine->GetCaret().GetCurArea() == nullptr || m_pEngine->GetCaret().GetCurArea() == m_pEngine) &&
                 m_pEngine->GetSelection().GetSelected() == nullptr);
}

void CViewCommandUpdates::UpdateMathMode(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(g_bMathMode ? 1 : 0); }

// This one shows the mode through its enabled state, where UpdateMathMode shows it through the
// check mark.
void CViewCommandUpdates::UpdateMathIndicator(CCmdUI* pCmdUI) const { pCmdUI->Enable(g_bMathMode ? TRUE : FALSE); }

// ---- Tables ----

void CViewCommandUpdates::UpdateInsertTable(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // As in UpdateColumns, a missing current area stands for the body.
  CPaibanArea* pArea = m_pEngine->GetCaret().GetCurArea() != nullptr ? m_pEngine->GetCaret().GetCurArea() : m_pEngine;
  pCmdUI->Enable(dynamic_cast<CParaPaibanArea*>(pArea) != nullptr && !m_pEngine->IsInTableCell());
}

void CViewCommandUpdates::UpdateTableRows(CCmdUI* pCmdUI) const {
  pCmdUI->Enable(m_pEngine != nullptr && m_pEngine->GetCurrentTable() != nullptr);
}

void CViewCommandUpdates::UpdateTableCommand(CCmdUI* pCmdUI) const {
  pCmdUI->Enable(m_pEngine != nullptr && (m_pEngine->GetTables().GetSelectedTableRow() != nullptr || m_pEngine->IsInTableCell()));
}

void CViewCommandUpdates::UpdateMergeCells(CCmdUI* pCmdUI) const {
  // The check reports a range through these two; only its yes or no is used here.
  int nFirst = -1;
  int nLast = -1;
  pCmdUI->Enable(m_pEngine != nullptr && m_pEngine->CheckMergeCells(nFirst, nLast, FALSE));
}

void CViewCommandUpdates::UpdateSplitCells(CCmdUI* pCmdUI) const {
  pCmdUI->Enable(m_pEngine != nullptr && m_pEngine->CanSplitCells());
}

void CViewCommandUpdates::UpdateBiasHead(CCmdUI* pCmdUI) const {
  pCmdUI->Enable(m_pEngine != nullptr && m_pEngine->GetSingleSelectedCell() != nullptr);
}

void CViewCommandUpdates::UpdateCellFormula(CCmdUI* pCmdUI) const {
  // Selected rows refuse the command even while the caret stands in a cell, since the formula
  // belongs to one cell.
  if (m_pEngine == nullptr || m_pEngine->GetTables().GetSelectedTableRow() != nullptr || !m_pEngine->IsInTableCell()) return Disable(pCmdUI);
  // The current area has to be the cell itself, its table has to find it among its cells, and it
  // must not have a bias head.
  const auto* pCell = dynamic_cast<const CTablePaibanArea*>(m_pEngine->GetCaret().GetCurArea());
  pCmdUI->Enable(pCell != nullptr && pCell->GetTable() != nullptr && pCell->GetTable()->FindCell(pCell) != nullptr &&
                 pCell->m_pBiasHead == nullptr);
}

// ---- Drawing objects ----

void CViewCommandUpdates::UpdateObjectProperties(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // A selected object decides alone: if it has no properties the command is off, even with the
  // caret in a formula. OnObjectProperties likewise looks at the selection before the caret.
  if (m_pEngine->GetSelection().GetSelected() != nullptr)
    return pCmdUI->Enable(m_pEngine->GetSelection().GetSelected()->HasProperties());
  pCmdUI->Enable(IsInFormula(m_pEngine) && m_pEngine->GetCaret().GetCurArea()->m_pParent->HasProperties());
}

void CViewCommandUpdates::UpdateTextWrap(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // A drawing that can wrap text, or selected table rows (they float in a table box).
  const CDrawObject* pObject = m_pEngine->GetSelection().GetSelected();
  // With an object selected, table rows no longer count; a member of a combo is refused even if
  // its kind supports wrapping.
  pCmdUI->Enable((pObject != nullptr && pObject->SupportsTextWrap() && !pObject->IsComboMember()) ||
                 (pObject == nullptr && m_pEngine->GetTables().GetSelectedTableRow() != nullptr));
}

// The two text relations for drawings that cannot wrap text: the one they are not in.
void CViewCommandUpdates::UpdateInFrontOfText(CCmdUI* pCmdUI) const {
  // A missing engine and an empty selection both become null, so one test below covers them.
  const CDrawObject* pObject = m_pEngine != nullptr ? m_pEngine->GetSelection().GetSelected() : nullptr;
  pCmdUI->Enable(pObject != nullptr && pObject->IsBehindText() && !pObject->IsComboMember() &&
                 !pObject->SupportsTextWrap());
}

void CViewCommandUpdates::UpdateBehindText(CCmdUI* pCmdUI) const {
  const CDrawObject* pObject = m_pEngine != nullptr ? m_pEngine->GetSelection().GetSelected() : nullptr;
  pCmdUI->Enable(pObject != nullptr && pObject->IsInFrontOfText() && !pObject->IsComboMember() &&
                 !pObject->SupportsTextWrap());
}

void CViewCommandUpdates::UpdateObjectOrder(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // The same condition that ChangeObjectOrder starts with. Whether the object already stands at
  // the end of its list is not tested here; that method then returns without a change.
  pCmdUI->Enable(m_pEngine->GetSelection().GetSelected() != nullptr &&
                 m_pEngine->GetSelection().GetSelected()->IsFloating());
}

void CViewCommandUpdates::UpdateRotate(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return DisableUnchecked(pCmdUI);
  // The mark follows the mode alone, so it can show while nothing that can rotate is selected.
  pCmdUI->SetCheck(m_pEngine->GetSelection().GetRotateMode() ? 1 : 0);
  pCmdUI->Enable(m_pEngine->GetSelection().GetSelected() != nullptr &&
                 m_pEngine->GetSelection().GetSelected()->CanRotate());
}

void CViewCommandUpdates::UpdateGroup(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(MultiSelectionCount(m_pEngine) >= 2);
}

void CViewCommandUpdates::UpdateUngroup(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  CDrawObject* pSel = m_pEngine->GetSelection().GetSelected();
  const CDrawObject* pGroup = nullptr;
  // The group may be selected itself or reached through a selected member.
  if (pSel != nullptr) pGroup = IsFigureGroup(pSel) ? pSel : pSel->GetCombo();
  // The multi-selection is also held as a figure and can itself be the selected object after a
  // rubber-band selection, so it is excluded: it is no group to take apart.
  pCmdUI->Enable(pGroup != nullptr && pGroup != m_pEngine->GetSelection().GetMultiSel());
}

void CViewCommandUpdates::UpdateDistribute(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // DistributeMembers does nothing with fewer than three members.
  pCmdUI->Enable(MultiSelectionCount(m_pEngine) >= 3);
}

void CViewCommandUpdates::UpdateArrayCopy(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  const CDrawObject* pSel = m_pEngine->GetSelection().GetSelected();
  // Only an object standing on its own qualifies: no member of a combo, no figure group and no
  // object of the named frame class.
  pCmdUI->Enable(pSel != nullptr && !pSel->IsComboMember() && !IsFigureGroup(pSel) &&
                 !IsClassNamed(pSel, "CDrawObject_Geometry_AbstractFloatPaibanFrame"));
}

void CViewCommandUpdates::UpdateArrayCopyOnLine(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  // The multi-selection comes before the selected object; either may be the figure itself, or the
  // selected object may lead to it through its combo.
  const CDrawObject* pObject = m_pEngine->GetSelection().GetMultiSel();
  if (pObject == nullptr) pObject = m_pEngine->GetSelection().GetSelected();
  const CGeometryObject* pGroup = nullptr;
  if (pObject != nullptr) pGroup = IsFigureGroup(pObject) ? dynamic_cast<const CGeometryObject*>(pObject)
                                                          : pObject->GetCombo();
  BOOL bEnable = FALSE;
  // Exactly two members, at least one of them a line. Their order does not matter, and two lines
  // pass as well.
  if (pGroup != nullptr && pGroup->GetDependentCount() == 2) {
    for (int i = 0; i < 2; ++i)
      if (IsClassNamed(pGroup->GetDependent(i), "CDrawObject_Basic_PureLine")) bEnable = TRUE;
  }
  pCmdUI->Enable(bEnable);
}

void CViewCommandUpdates::UpdateConnectKeyPoints(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(m_pEngine->CanConnectKeyPoints());
}

void CViewCommandUpdates::UpdateSaveObjectGroup(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(IsFigureGroup(m_pEngine->GetSelection().GetSelected()));
}

void CViewCommandUpdates::UpdateSaveAsPicture(CCmdUI* pCmdUI) const {
  pCmdUI->Enable(m_pEngine != nullptr && m_pEngine->GetSelection().GetPictureObject() != nullptr);
}

void CViewCommandUpdates::UpdateHyperlink(CCmdUI* pCmdUI) const { pCmdUI->Enable(CanHyperlink()); }

void CViewCommandUpdates::UpdateTransformPicture(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(dynamic_cast<const CDrawObject_Geometry_Picture*>(m_pEngine->GetSelection().GetSelected()) != nullptr);
}

void CViewCommandUpdates::UpdateElectronTransferArrow(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  OnUpdateElectronTransferArrow(m_pEngine, pCmdUI);
}

void CViewCommandUpdates::UpdateConstruction(CCmdUI* pCmdUI) const {
  // Disabled first, so the command stays off without an engine; with one, the call below may set
  // the state anew.
  pCmdUI->Enable(FALSE);
  if (m_pEngine != nullptr) OnUpdateConstructionCommand(m_pEngine, pCmdUI);
}

// ---- Mouse modes and options ----

void CViewCommandUpdates::UpdateAddToSelection(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  // SelectObjectsInRect sets the mode back to MULTI_SELECT_NONE, so the mark goes off once a
  // rubber-band selection ends.
  pCmdUI->SetCheck(g_nMultiSelectMode == MULTI_SELECT_ADD ? 1 : 0);
}

void CViewCommandUpdates::UpdateRemoveFromSelection(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return DisableUnchecked(pCmdUI);
  // Two members are the least a multi-selection keeps: SelectObjectsInRect dissolves it when a
  // removal leaves fewer.
  pCmdUI->Enable(MultiSelectionCount(m_pEngine) > 1);
  pCmdUI->SetCheck(g_nMultiSelectMode == MULTI_SELECT_REMOVE ? 1 : 0);
}

void CViewCommandUpdates::UpdateSelectNextObject(CCmdUI* pCmdUI) const {
  if (m_pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(IsGeometry(m_pEngine->GetSelection().GetSelected()));
}

void CViewCommandUpdates::UpdatePickPointMode(CCmdUI* pCmdUI) const {
  CheckMoveMode(m_pEngine, pCmdUI, MOVE_MODE_PICK);
}

void CViewCommandUpdates::UpdateMoveMode(CCmdUI* pCmdUI) const { CheckMoveMode(m_pEngine, pCmdUI, MOVE_MODE_MOVE); }

void CViewCommandUpdates::UpdateHorzMoveMode(CCmdUI* pCmdUI) const {
  CheckMoveMode(m_pEngine, pCmdUI, MOVE_MODE_HORIZONTAL);
}

void CViewCommandUpdates::UpdateVertMoveMode(CCmdUI* pCmdUI) const {
  CheckMoveMode(m_pEngine, pCmdUI, MOVE_MODE_VERTICAL);
}

void CViewCommandUpdates::UpdateKeyPointJoin(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(g_bKeyPointJoin ? 1 : 0); }

void CViewCommandUpdates::UpdateHotJoin(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(g_bHotJoin ? 1 : 0); }

void CViewCommandUpdates::UpdateContinuousDraw(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(g_bContinuousDraw ? 1 : 0); }

void CViewCommandUpdates::UpdateCtrlObjectPick(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(g_bCtrlObjectPick ? 1 : 0); }

// ---- View, Chinese, slide show and files ----

void CViewCommandUpdates::UpdateParagraphMarks(CCmdUI* pCmdUI) const {
  pCmdUI->SetCheck(g_bShowParagraphMarks ? 1 : 0);
}

void CViewCommandUpdates::UpdateHorzRuler(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(g_bShowHorzRuler ? 1 : 0); }

void CViewCommandUpdates::UpdateVertRuler(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(g_bShowVertRuler ? 1 : 0); }

// A hanzi in the text selection.
void CViewCommandUpdates::UpdatePinyin(CCmdUI* pCmdUI) const { pCmdUI->Enable(SelectionHasHanzi()); }

// ---- Enable rules ----

BOOL CViewCommandUpdates::SelectionHasHanzi() const {
  LONG nLow, nHigh;
  if (m_pEngine == nullptr || !GetTextSelection(m_pEngine, nLow, nHigh)) return FALSE;
  const CPaibanArea* pArea = m_pEngine->GetCaret().GetCurArea();
  const CString& text = pArea->m_strText;
  // Clipped to the text so that text[p] below stays inside the string.
  nHigh = std::min<LONG>(nHigh, text.GetLength());
  for (LONG p = nLow; p < nHigh;) {
    const BYTE b = (BYTE)text[p];
    // Behind the last byte this reads as 0, which fails both trail-byte tests.
    const BYTE next = p + 1 < text.GetLength() ? (BYTE)text[p + 1] : 0;
    // Tested before the bytes, so that an object's placeholder is not taken for a lead byte.
    if (AttrAt(pArea, p) >= ATTR_OBJECT) {
      ++p;
    } else if (b >= 0xB0 && next >= 0xA0 && p + 1 < nHigh) {
      // Both bytes have to lie in the selection: for B0 A1 at positions 4 and 5, a selection
      // ending at 5 does not count the character.
      return TRUE;
    } else if (b >= 0xA0 && next >= 0xA0 && p + 1 < nHigh) {
      // Steps over the whole character, or its trail byte would be read as a lead byte. In A3 B0
      // A3 B1, a step of one would take B0 A3 for a hanzi.
      p += 2;
    } else {
      ++p;
    }
  }
  return FALSE;
}

BOOL CViewCommandUpdates::CanHyperlink() const {
  if (m_pEngine == nullptr) return FALSE;
  // A selected geometry object is enough, whatever the caret or the text selection.
  if (IsGeometry(m_pEngine->GetSelection().GetSelected())) return TRUE;
  const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(m_pEngine->GetCaret().GetCurArea());
  if (pPara == nullptr) return FALSE;
  LONG nLow, nHigh;
  if (!GetTextSelection(m_pEngine, nLow, nHigh)) {
    const LONG nCaret = pPara->m_nCaret;
    for (int i = 0; i < pPara->GetHyperLinkCount(); ++i) {
      const tagHyperLink* pLink = pPara->GetHyperLink(i);
      // The end is exclusive: for a link from 10 to 14 the caret counts as inside at 10 to 13, but
      // not at 14.
      if (pLink != nullptr && pLink->m_nStart <= nCaret && nCaret < pLink->m_nEnd) return TRUE;
    }
    return FALSE;
  }
  // The protected range is compared only with body positions, since other areas count from their
  // own start. With a range of 10 to 20, a selection of 5 to 10 is refused because it touches the
  // start, while 5 to 9 and 20 to 25 go on.
  if (pPara == m_pEngine && m_pEngine->GetTyping().GetProtectStart() >= 0 &&
      nLow < m_pEngine->GetTyping().GetProtectEnd() && nHigh >= m_pEngine->GetTyping().GetProtectStart())
    return FALSE;
  // One character with a font index suffices; a selection without any gives nothing to link.
  for (LONG p = nLow; p < nHigh; ++p)
    if (AttrAt(pPara, p) < ATTR_TRAIL_BYTE) return TRUE;
  return FALSE;
}
