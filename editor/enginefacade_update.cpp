// The engine facade: the update functions that enable and check the commands from the
// engine's state, and the enable rules of the commands whose engine side comes later.
#include <algorithm>

#include "editor/enginefacade.h"
#include "engine/findpattern.h"
#include "engine/inserttables.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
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

namespace {

// A null pointer casts to null, so "nothing selected" reads as FALSE and callers pass
// GetSelected() straight in.
BOOL IsGeometry(const CDrawObject* pObject) { return dynamic_cast<const CGeometryObject*>(pObject) != nullptr; }

// The selection's bounds in the current area; FALSE without a text selection (no anchor, or
// the anchor on the caret).
BOOL GetTextSelection(const CPelmora* pEngine, LONG& nLow, LONG& nHigh) {
  const CPaibanArea* pArea = pEngine->m_pCurArea;
  // The area is tested first because the last condition reads its caret. On FALSE the two output
  // bounds stay unassigned, so callers must not read them.
  if (pArea == nullptr || pEngine->GetTyping().GetEditAnchor() < 0 ||
      pEngine->GetTyping().GetEditAnchor() == pArea->m_nCaret)
    return FALSE;
  // The anchor may lie on either side of the caret: anchor 12 with caret 5 gives nLow 5 and nHigh
  // 12. The callers' scans treat nHigh as exclusive.
  nLow = std::min(pEngine->GetTyping().GetEditAnchor(), pArea->m_nCaret);
  nHigh = std::max(pEngine->GetTyping().GetEditAnchor(), pArea->m_nCaret);
  return TRUE;
}

BOOL HasTextSelection(const CPelmora* pEngine) {
  LONG nLow, nHigh;
  return GetTextSelection(pEngine, nLow, nHigh);
}

// Number of objects in the multi-selection, 0 when there is none. The group, distribute and
// remove-from-selection rules each compare it with their own minimum.
int MultiSelectionCount(const CPelmora* pEngine) {
  return pEngine->GetSelection().GetMultiSel() != nullptr ? pEngine->GetSelection().GetMultiSel()->GetDependentCount()
                                                          : 0;
}

// Whether the current area is a slot of a formula object.
BOOL IsInFormula(const CPelmora* pEngine) {
  const CPaibanArea* pArea = pEngine->m_pCurArea;
  // The engine is itself an area, and when the caret is in its own text the answer is FALSE. TRUE
  // guarantees that m_pCurArea and its m_pParent are both non-null, which
  // PelmoraUpdateObjectProperties relies on.
  return pArea != nullptr && pArea != pEngine && pArea->m_pParent != nullptr && pArea->m_pParent->IsFormulaLike();
}

// The paragraph format at the caret of a paragraph area (and its descriptor); negative when
// there is none.
int CaretParaFormat(const CPelmora* pEngine, CParaDescr** ppPara) {
  const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(pEngine->m_pCurArea);
  // A null current area ends here too; it does not stand for the engine as it does in
  // PelmoraUpdateInsertTable.
  if (pPara == nullptr) return -1;
  return pPara->GetParaFormat(-1, ppPara, nullptr, nullptr);
}

// Attribute word of a position; positions outside the text read as an object.
WORD AttrAt(const CPaibanArea* pArea, LONG nPos) {
  // Scans can probe any position without a bounds check of their own, even when the attribute
  // array is shorter than the text.
  if (nPos < 0 || nPos >= pArea->m_arrAttr.GetSize()) return ATTR_OBJECT;
  return pArea->m_arrAttr[nPos];
}

// Returns void so that a guard can be written as a single "return Disable(pCmdUI);".
void Disable(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// For commands that also show a state: clearing the check keeps an old mark from staying on a
// disabled item.
void DisableUnchecked(CCmdUI* pCmdUI) {
  pCmdUI->Enable(FALSE);
  pCmdUI->SetCheck(0);
}

}  // namespace

// ---- Edit ----

void PelmoraUpdateCopy(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  BOOL bEnable = HasTextSelection(pEngine);
  if (!bEnable) {
    // Without selected text, a selected geometry object can be copied only if every one of its
    // parents is a figure group. An object with no parents skips the loop and stays enabled; one
    // parent of another kind is enough to disable the command.
    if (const CGeometryObject* pGeometry =
            dynamic_cast<const CGeometryObject*>(pEngine->GetSelection().GetSelected())) {
      bEnable = TRUE;
      for (int i = 0; i < pGeometry->GetParentCount(); ++i)
        if (!IsFigureGroup(pGeometry->GetParent(i))) bEnable = FALSE;
    }
  }
  pCmdUI->Enable(bEnable);
}

void PelmoraUpdateCut(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // Any selected object will do here. Unlike the copy rule, neither its type nor its parents are
  // looked at.
  pCmdUI->Enable(HasTextSelection(pEngine) || pEngine->GetSelection().GetSelected() != nullptr);
}

void PelmoraUpdateUndo(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  const LONG nIndex = pEngine->m_nUndoPos;
  // Position 0 disables undo, a positive one enables it, and a negative one enables it only if the
  // list has entries. For example, -1 with three entries is enabled, -1 with an empty list is not.
  pCmdUI->Enable(nIndex != 0 && (nIndex >= 0 || pEngine->m_arrUndo.GetSize() > 0));
}

void PelmoraUpdateRedo(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // Redo needs a position of 0 or more, so at 0 undo is disabled while redo is enabled, and at any
  // negative position redo is disabled.
  pCmdUI->Enable(pEngine->m_nUndoPos >= 0);
}

void PelmoraUpdateFind(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

// Once a search was started; the flag is the process's, whatever the document.
void PelmoraUpdateFindNext(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->Enable(g_bHasFindPattern != 0); }

// ---- Character and paragraph format ----

void PelmoraUpdateFont(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // Selected table rows disable this command as well, whereas PelmoraUpdateCharFormat looks only
  // at the selected object.
  pCmdUI->Enable(pEngine->GetSelection().GetSelected() == nullptr && pEngine->m_pSelTable == nullptr);
}

void PelmoraUpdateCharFormat(CPelmora* pEngine, CCmdUI* pCmdUI, int nKind) {
  if (pEngine == nullptr || pEngine->GetSelection().GetSelected() != nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  // Without a text selection the check mark follows the font that typing would use.
  int nFont = pEngine->GetTyping().GetTypingFont();
  LONG nLow, nHigh;
  if (GetTextSelection(pEngine, nLow, nHigh)) {
    // The font in effect at the selection's start: the nearest font index at or before it,
    // else the first one after it.
    const CPaibanArea* pArea = pEngine->m_pCurArea;
    // Drops the typing font. The negative value also keeps both scans running until one of them
    // finds a font index.
    nFont = -1;
    // Words of ATTR_TRAIL_BYTE and above are not font indexes and are stepped over. If position 5
    // holds an object, 4 a trail byte and 3 the word 2, a selection starting at 5 gets font 2.
    for (LONG p = nLow; p >= 0 && nFont < 0; --p)
      if (AttrAt(pArea, p) < ATTR_TRAIL_BYTE) nFont = AttrAt(pArea, p);
    // Runs only if the backward scan found nothing. It goes to the end of the area rather than to
    // nHigh, so the font may come from text after the selection; if there is none at all, nFont
    // stays -1 and the item is unchecked.
    for (LONG p = nLow + 1; p < pArea->m_arrAttr.GetSize() && nFont < 0; ++p)
      if (AttrAt(pArea, p) < ATTR_TRAIL_BYTE) nFont = AttrAt(pArea, p);
  }
  const CFontDescr* pFont = nFont >= 0 ? pEngine->GetFontDescr(nFont) : nullptr;
  BOOL bCheck = FALSE;
  if (pFont != nullptr) {
    // Kinds 3, 4 and 5 are bold, italic and underline; any other kind is left unchecked. Bold
    // means a weight of exactly FW_BOLD, so a heavier or lighter weight does not check the item.
    if (nKind == 3) bCheck = pFont->m_lf.lfWeight == FW_BOLD;
    if (nKind == 4) bCheck = pFont->m_lf.lfItalic != 0;
    if (nKind == 5) bCheck = pFont->m_lf.lfUnderline != 0;
  }
  pCmdUI->SetCheck(bCheck ? 1 : 0);
}

void PelmoraUpdateParagraph(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(pEngine->GetSelection().GetSelected() == nullptr);
}

void PelmoraUpdateAlignment(CPelmora* pEngine, CCmdUI* pCmdUI, int nAlign) {
  if (pEngine == nullptr || pEngine->GetSelection().GetSelected() != nullptr) return DisableUnchecked(pCmdUI);
  CParaDescr* pPara = nullptr;
  // Both tests are needed: the format must exist and its descriptor must have been filled in,
  // since m_nAlign is read from it below.
  if (CaretParaFormat(pEngine, &pPara) < 0 || pPara == nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(pPara->m_nAlign == nAlign ? 1 : 0);
}

void PelmoraUpdateBulletsNumbering(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // Only the format word matters here, so no descriptor is asked for.
  const int nWord = CaretParaFormat(pEngine, nullptr);
  // -1, which CaretParaFormat gives outside a paragraph area, disables the command. 0 and 60999
  // are the lowest and highest words that enable it; 61000 does not.
  pCmdUI->Enable(nWord >= 0 && nWord <= 60999);
}

// Contents, page numbers and page setup are always there for a document.
void PelmoraUpdateTableOfContents(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

void PelmoraUpdateColumns(CPelmora* pEngine, CCmdUI* pCmdUI) {
  // A null current area and the engine itself both count as the main text, so the command is off
  // while the caret is in any other area.
  pCmdUI->Enable(pEngine != nullptr && (pEngine->m_pCurArea == nullptr || pEngine->m_pCurArea == pEngine) &&
                 pEngine->GetSelection().GetSelected() == nullptr);
}

void PelmoraUpdateInsertPageNumber(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

void PelmoraUpdatePageSetup(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

// Sets only the check and leaves the enabled state alone. The mode is global, so the engine is not
// consulted and may be null.
void PelmoraUpdateMathMode(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bMathMode ? 1 : 0); }

void PelmoraUpdateMathIndicator(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->Enable(g_bMathMode ? TRUE : FALSE); }

// ---- Tables ----

void PelmoraUpdateInsertTable(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // With no current area the engine's own text is the target, so the type test below always has an
  // area to look at.
  CPaibanArea* pArea = pEngine->m_pCurArea != nullptr ? pEngine->m_pCurArea : pEngine;
  pCmdUI->Enable(dynamic_cast<CParaPaibanArea*>(pArea) != nullptr && !pEngine->IsInTableCell());
}

void PelmoraUpdateTableRows(CPelmora* pEngine, CCmdUI* pCmdUI) {
  pCmdUI->Enable(pEngine != nullptr && pEngine->GetCurrentTable() != nullptr);
}

void PelmoraUpdateTableCommand(CPelmora* pEngine, CCmdUI* pCmdUI) {
  // Either selected table rows or a caret inside a cell is enough.
  pCmdUI->Enable(pEngine != nullptr && (pEngine->m_pSelTable != nullptr || pEngine->IsInTableCell()));
}

void PelmoraUpdateMergeCells(CPelmora* pEngine, CCmdUI* pCmdUI) {
  // CheckMergeCells needs these as arguments; only its yes or no is used here, and the values are
  // dropped.
  int nFirst = -1;
  int nLast = -1;
  pCmdUI->Enable(pEngine != nullptr && pEngine->CheckMergeCells(nFirst, nLast, FALSE));
}

void PelmoraUpdateSplitCells(CPelmora* pEngine, CCmdUI* pCmdUI) {
  pCmdUI->Enable(pEngine != nullptr && pEngine->CanSplitCells());
}

void PelmoraUpdateBiasHead(CPelmora* pEngine, CCmdUI* pCmdUI) {
  pCmdUI->Enable(pEngine != nullptr && pEngine->GetSingleSelectedCell() != nullptr);
}

void PelmoraUpdateCellFormula(CPelmora* pEngine, CCmdUI* pCmdUI) {
  // Selected rows rule the command out even when the caret is in a cell: the formula belongs to
  // the one cell being edited.
  if (pEngine == nullptr || pEngine->m_pSelTable != nullptr || !pEngine->IsInTableCell()) return Disable(pCmdUI);
  const auto* pCell = dynamic_cast<const CTablePaibanArea*>(pEngine->m_pCurArea);
  // The tests run in order, each making the next possible: the area is a cell area, it has a
  // table, and that table really finds it among its cells. A cell with a bias head is refused.
  pCmdUI->Enable(pCell != nullptr && pCell->GetTable() != nullptr && pCell->GetTable()->FindCell(pCell) != nullptr &&
                 pCell->m_pBiasHead == nullptr);
}

// ---- Drawing objects ----

void PelmoraUpdateObjectProperties(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // A selected object decides alone. If it has no properties the command is disabled, even when
  // the caret is in a formula.
  if (pEngine->GetSelection().GetSelected() != nullptr)
    return pCmdUI->Enable(pEngine->GetSelection().GetSelected()->HasProperties());
  // IsInFormula must come first, because it establishes that the current area and its parent can
  // be dereferenced.
  pCmdUI->Enable(IsInFormula(pEngine) && pEngine->m_pCurArea->m_pParent->HasProperties());
}

void PelmoraUpdateTextWrap(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // A drawing that can wrap text, or selected table rows (they float in a table box).
  const CDrawObject* pObject = pEngine->GetSelection().GetSelected();
  // The table rows count only when no object is selected, so an object that fails the wrap test is
  // not rescued by them. Members of a combination are refused.
  pCmdUI->Enable((pObject != nullptr && pObject->SupportsTextWrap() && !pObject->IsComboMember()) ||
                 (pObject == nullptr && pEngine->m_pSelTable != nullptr));
}

// The two text relations for drawings that cannot wrap text: the one they are not in.
void PelmoraUpdateInFrontOfText(CPelmora* pEngine, CCmdUI* pCmdUI) {
  // A missing engine is folded into "no object", so one null test below covers both cases.
  const CDrawObject* pObject = pEngine != nullptr ? pEngine->GetSelection().GetSelected() : nullptr;
  // The negated wrap test mirrors PelmoraUpdateTextWrap: an object is offered either the wrap
  // command or these text relations, not both.
  pCmdUI->Enable(pObject != nullptr && pObject->IsBehindText() && !pObject->IsComboMember() &&
                 !pObject->SupportsTextWrap());
}

void PelmoraUpdateBehindText(CPelmora* pEngine, CCmdUI* pCmdUI) {
  const CDrawObject* pObject = pEngine != nullptr ? pEngine->GetSelection().GetSelected() : nullptr;
  pCmdUI->Enable(pObject != nullptr && pObject->IsInFrontOfText() && !pObject->IsComboMember() &&
                 !pObject->SupportsTextWrap());
}

void PelmoraUpdateObjectOrder(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(pEngine->GetSelection().GetSelected() != nullptr &&
                 pEngine->GetSelection().GetSelected()->IsFloating());
}

void PelmoraUpdateRotate(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return DisableUnchecked(pCmdUI);
  // The check shows the rotate mode whatever is selected, so the item can be checked and disabled
  // at the same time.
  pCmdUI->SetCheck(pEngine->GetSelection().GetRotateMode() ? 1 : 0);
  pCmdUI->Enable(pEngine->GetSelection().GetSelected() != nullptr &&
                 pEngine->GetSelection().GetSelected()->CanRotate());
}

void PelmoraUpdateGroup(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(MultiSelectionCount(pEngine) >= 2);
}

void PelmoraUpdateUngroup(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  CDrawObject* pSel = pEngine->GetSelection().GetSelected();
  const CDrawObject* pGroup = nullptr;
  // A selected member stands for the group it belongs to; a selected group stands for itself.
  if (pSel != nullptr) pGroup = IsFigureGroup(pSel) ? pSel : pSel->GetCombo();
  // The multi-selection is also held as an object with members. It is excluded here because it is
  // only the current selection, not a group to be taken apart.
  pCmdUI->Enable(pGroup != nullptr && pGroup != pEngine->GetSelection().GetMultiSel());
}

void PelmoraUpdateDistribute(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // Three objects are the minimum, one more than for grouping: two have only a single gap between
  // them, which leaves nothing to even out.
  pCmdUI->Enable(MultiSelectionCount(pEngine) >= 3);
}

void PelmoraUpdateArrayCopy(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  const CDrawObject* pSel = pEngine->GetSelection().GetSelected();
  // Single objects only: groups, members of a combination and objects of the named frame class are
  // refused.
  pCmdUI->Enable(pSel != nullptr && !pSel->IsComboMember() && !IsFigureGroup(pSel) &&
                 !IsClassNamed(pSel, "CDrawObject_Geometry_AbstractFloatPaibanFrame"));
}

void PelmoraUpdateArrayCopyOnLine(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  const CDrawObject* pObject = pEngine->GetSelection().GetMultiSel();
  // The multi-selection comes first and the selected object is the fallback, so the pair may be
  // either two objects picked together or an existing group.
  if (pObject == nullptr) pObject = pEngine->GetSelection().GetSelected();
  const CGeometryObject* pGroup = nullptr;
  if (pObject != nullptr) pGroup = IsFigureGroup(pObject) ? dynamic_cast<const CGeometryObject*>(pObject)
                                                          : pObject->GetCombo();
  BOOL bEnable = FALSE;
  // Exactly two members, of which at least one is a pure line. A line with a figure passes and so
  // do two lines; three members never do.
  if (pGroup != nullptr && pGroup->GetDependentCount() == 2) {
    for (int i = 0; i < 2; ++i)
      if (IsClassNamed(pGroup->GetDependent(i), "CDrawObject_Basic_PureLine")) bEnable = TRUE;
  }
  pCmdUI->Enable(bEnable);
}

void PelmoraUpdateConnectKeyPoints(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(pEngine->CanConnectKeyPoints());
}

void PelmoraUpdateSaveObjectGroup(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  // The selected object must itself be the group; a selected member does not stand for its group
  // as it does in PelmoraUpdateUngroup.
  pCmdUI->Enable(IsFigureGroup(pEngine->GetSelection().GetSelected()));
}

// Object-group and picture files, and the resource library, can be inserted into any engine.
void PelmoraUpdateInsertObjectGroupFile(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

void PelmoraUpdateInsertResource(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

void PelmoraUpdateSaveAsPicture(CPelmora* pEngine, CCmdUI* pCmdUI) {
  pCmdUI->Enable(pEngine != nullptr && pEngine->CanSaveAsPicture());
}

// No null guard is needed here, since PelmoraCanHyperlink answers FALSE for a null engine.
void PelmoraUpdateHyperlink(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(PelmoraCanHyperlink(pEngine)); }

void PelmoraUpdateTransformPicture(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(dynamic_cast<const CDrawObject_Geometry_Picture*>(pEngine->GetSelection().GetSelected()) != nullptr);
}

void PelmoraUpdateElectronTransferArrow(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  OnUpdateElectronTransferArrow(pEngine, pCmdUI);
}

void PelmoraUpdateConstruction(CPelmora* pEngine, CCmdUI* pCmdUI) {
  // Disabled first, so that this state stands without an engine. With one, the call below comes
  // later and whatever it sets takes precedence.
  pCmdUI->Enable(FALSE);
  if (pEngine != nullptr) OnUpdateConstructionCommand(pEngine, pCmdUI);
}

// ---- Mouse modes and options ----

void PelmoraUpdateAddToSelection(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  // The selection mode is a global, so the mark is the same whichever engine is passed.
  pCmdUI->SetCheck(g_nMultiSelectMode == MULTI_SELECT_ADD ? 1 : 0);
}

void PelmoraUpdateRemoveFromSelection(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return DisableUnchecked(pCmdUI);
  // Needs at least two objects in the multi-selection. The check below follows the mode alone and
  // may be set while the item is disabled.
  pCmdUI->Enable(MultiSelectionCount(pEngine) > 1);
  pCmdUI->SetCheck(g_nMultiSelectMode == MULTI_SELECT_REMOVE ? 1 : 0);
}

void PelmoraUpdateSelectNextObject(CPelmora* pEngine, CCmdUI* pCmdUI) {
  if (pEngine == nullptr) return Disable(pCmdUI);
  pCmdUI->Enable(IsGeometry(pEngine->GetSelection().GetSelected()));
}

namespace {
// Common rule of the four move mode commands. Each passes its own mode, and the item is checked
// while the global g_nMoveMode equals it, so choosing another mode moves the mark at the next
// update.
void UpdateMoveMode(CPelmora* pEngine, CCmdUI* pCmdUI, int nMode) {
  if (pEngine == nullptr) return DisableUnchecked(pCmdUI);
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(g_nMoveMode == nMode ? 1 : 0);
}
}  // namespace

void PelmoraUpdatePickPointMode(CPelmora* pEngine, CCmdUI* pCmdUI) { UpdateMoveMode(pEngine, pCmdUI, MOVE_MODE_PICK); }

void PelmoraUpdateMoveMode(CPelmora* pEngine, CCmdUI* pCmdUI) { UpdateMoveMode(pEngine, pCmdUI, MOVE_MODE_MOVE); }

void PelmoraUpdateHorzMoveMode(CPelmora* pEngine, CCmdUI* pCmdUI) {
  UpdateMoveMode(pEngine, pCmdUI, MOVE_MODE_HORIZONTAL);
}

void PelmoraUpdateVertMoveMode(CPelmora* pEngine, CCmdUI* pCmdUI) {
  UpdateMoveMode(pEngine, pCmdUI, MOVE_MODE_VERTICAL);
}

// Like the other option toggles below, this touches only the check mark and works without an
// engine.
void PelmoraUpdateKeyPointJoin(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bKeyPointJoin ? 1 : 0); }

void PelmoraUpdateHotJoin(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bHotJoin ? 1 : 0); }

void PelmoraUpdateContinuousDraw(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bContinuousDraw ? 1 : 0); }

void PelmoraUpdateCtrlObjectPick(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bCtrlObjectPick ? 1 : 0); }

// ---- View, Chinese, slide show and files ----

void PelmoraUpdateParagraphMarks(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bShowParagraphMarks ? 1 : 0); }

void PelmoraUpdateHorzRuler(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bShowHorzRuler ? 1 : 0); }

void PelmoraUpdateVertRuler(CPelmora*, CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bShowVertRuler ? 1 : 0); }

// A hanzi in the text selection.
void PelmoraUpdatePinyin(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(PelmoraSelectionHasHanzi(pEngine)); }

void PelmoraUpdateStrokeOrderDialog(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

void PelmoraUpdateSlideTransition(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

void PelmoraUpdateSaveAsWebPage(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

void PelmoraUpdateSaveAsRtf(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

// Printing and its preview: whenever there is a document engine to print.
void PelmoraUpdatePrint(CPelmora* pEngine, CCmdUI* pCmdUI) { pCmdUI->Enable(pEngine != nullptr); }

// ---- Enable rules of the commands that come later ----

BOOL PelmoraSelectionHasHanzi(CPelmora* pEngine) {
  LONG nLow, nHigh;
  if (pEngine == nullptr || !GetTextSelection(pEngine, nLow, nHigh)) return FALSE;
  const CPaibanArea* pArea = pEngine->m_pCurArea;
  const CString& text = pArea->m_strText;
  // The bounds come from the anchor and the caret, so the end is held to the text length before
  // bytes are read.
  nHigh = std::min<LONG>(nHigh, text.GetLength());
  for (LONG p = nLow; p < nHigh;) {
    // The cast matters: as a signed char a byte of 0x80 or above would be negative and fail the
    // comparisons below.
    const BYTE b = (BYTE)text[p];
    // At the last byte the follower reads as 0, which fails both double-byte tests.
    const BYTE next = p + 1 < text.GetLength() ? (BYTE)text[p + 1] : 0;
    // Tested before the byte values, so that an object's placeholder is never taken for half of a
    // character.
    if (AttrAt(pArea, p) >= ATTR_OBJECT) {
      ++p;
    } else if (b >= 0xB0 && next >= 0xA0 && p + 1 < nHigh) {
      // A lead byte from 0xB0 up marks a hanzi. Both its bytes must lie inside the selection; a
      // character cut by the selection's end does not count.
      return TRUE;
    } else if (b >= 0xA0 && next >= 0xA0 && p + 1 < nHigh) {
      // Other double-byte characters are passed over whole to keep the scan on character
      // boundaries. For A3 AC B0 A1 this reaches B0 A1 and finds the hanzi; a step of one would
      // pair AC with B0 and miss it.
      p += 2;
    } else {
      ++p;
    }
  }
  return FALSE;
}

BOOL PelmoraCanHyperlink(CPelmora* pEngine) {
  if (pEngine == nullptr) return FALSE;
  // A selected geometry object is enough, whatever the text selection or current area.
  if (IsGeometry(pEngine->GetSelection().GetSelected())) return TRUE;
  const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(pEngine->m_pCurArea);
  if (pPara == nullptr) return FALSE;
  LONG nLow, nHigh;
  // With no selection the command is offered only on an existing link that holds the caret.
  if (!GetTextSelection(pEngine, nLow, nHigh)) {
    const LONG nCaret = pPara->m_nCaret;
    for (int i = 0; i < pPara->GetHyperLinkCount(); ++i) {
      const tagHyperLink* pLink = pPara->GetHyperLink(i);
      // The end is exclusive: a link from 4 to 9 covers carets 4 to 8, but not 9.
      if (pLink != nullptr && pLink->m_nStart <= nCaret && nCaret < pLink->m_nEnd) return TRUE;
    }
    return FALSE;
  }
  // The protected range applies only to the engine's own text, hence the area test. Touching its
  // start counts as overlap, touching its end does not: with 10 to 15 protected, a selection of 5
  // to 10 is refused, while 3 to 9 and 15 to 20 go on to the next test.
  if (pPara == pEngine && pEngine->GetTyping().GetProtectStart() >= 0 && nLow < pEngine->GetTyping().GetProtectEnd() &&
      nHigh >= pEngine->GetTyping().GetProtectStart())
    return FALSE;
  // At least one position must carry a font index; a selection holding nothing but objects cannot
  // become a link.
  for (LONG p = nLow; p < nHigh; ++p)
    if (AttrAt(pPara, p) < ATTR_TRAIL_BYTE) return TRUE;
  return FALSE;
}
