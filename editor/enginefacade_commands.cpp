// The engine facade: the command functions. Each does nothing without an engine and passes
// the command's constant argument on. Commands whose engine side is not part of the program
// yet do nothing at all (their updates disable them).
#include "editor/enginefacade.h"

#include "editor/toolbarlookup.h"
#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "resources/resource.h"

// ---- Edit ----

void PelmoraCopy(CPelmora* pEngine) {
  // The null engine is the one condition tested here; whether anything is selected is left for the
  // engine to find out.
  if (pEngine != nullptr) pEngine->CopyToClipboard();
}

void PelmoraCut(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->CutToClipboard();
}

void PelmoraDelete(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->DeleteSelection();
}

void PelmoraPaste(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->PasteFromClipboard();
}

void PelmoraUndo(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->UndoLastGroup();
}

void PelmoraRedo(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->RedoNextGroup();
}

void PelmoraSelectAll(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->SelectAll();
}

void PelmoraFind(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnFind();
}

void PelmoraReplace(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnReplace();
}

void PelmoraFindNext(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->FindNext(0);
}

void PelmoraScreenshot(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnScreenshot();
}

// ---- Character and paragraph format ----

void PelmoraFontDialog(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnFontDialog();
}

void PelmoraApplyCharFormat(CPelmora* pEngine, int nKind, LPCSTR pszFace, int nSize, DWORD crColor, BYTE nCharSet,
                            BYTE nPitchAndFamily) {
  // All the values are passed on for every nKind, without checks: it is the engine that decides
  // which of them count. pszFace is only lent for the call, and a null would reach the engine as
  // it is.
  if (pEngine != nullptr) pEngine->ApplyCharFormat(nKind, pszFace, nSize, crColor, nCharSet, nPitchAndFamily);
}

void PelmoraApplyStyleCombo(CPelmora* pEngine) {
  // The style box acts only while the current area is a paragraph area; a null area fails the cast
  // as well. This return comes before the focus step, so in that case the keyboard focus stays
  // where it is.
  if (pEngine == nullptr || dynamic_cast<CParaPaibanArea*>(pEngine->m_pCurArea) == nullptr) return;
  DWORD_PTR nData = 0;
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  // The lookup fails when the command has no combo box or the box has no selected item; then no
  // style is applied. The value was stored widened to pointer size, and going through LONG
  // restores the sign, so the stored form of -1 arrives as -1 and not as a large positive number.
  if (pLookup != nullptr && pLookup->GetComboSelectedData(ID_STYLE_COMBO, nData))
    pEngine->ApplyParagraphStyle((int)(LONG)nData);  // the default entry's value is -1
  // Reached whether or not a style was applied, so that typing goes on in the document instead of
  // in the combo box. The handle test skips an owner whose window does not exist.
  if (CWnd* pOwner = pEngine->GetView().GetOwner(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
    pOwner->SetFocus();
}

void PelmoraParagraphDialog(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnParagraphDialog();
}

void PelmoraSetParagraphAlignment(CPelmora* pEngine, int nAlign) {
  // nAlign is not checked or translated here, so callers must use the engine's own alignment
  // values.
  if (pEngine != nullptr) pEngine->SetParagraphAlignment(nAlign);
}

void PelmoraBulletsNumbering(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnBulletsNumbering();
}

void PelmoraHeadingNumbering(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnHeadingNumbering();
}

void PelmoraTableOfContents(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnTableOfContents(TRUE);
}

void PelmoraColumns(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnColumns();
}

void PelmoraInsertPageNumber(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnInsertPageNumber();
}

void PelmoraInsertPageBreak(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->InsertPageBreak();
}

void PelmoraMathMode(CPelmora* pEngine) {
  // The present mode is not read here. The argument is -1, which is neither TRUE (1) nor FALSE
  // (0), and the engine works out the new state from it.
  if (pEngine != nullptr) pEngine->SetMathMode(-1);
}

void PelmoraPageSetup(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnPageSetup();
}

// ---- Tables ----

void PelmoraInsertTable(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnInsertTable();
}

void PelmoraInsertTableRows(CPelmora* pEngine, BOOL bAbove) {
  // The flag is handed on as given; one function serves both insert commands, and the caller picks
  // the side by its argument.
  if (pEngine != nullptr) pEngine->InsertTableRows(bAbove);
}

void PelmoraInsertTableColumn(CPelmora* pEngine, BOOL bLeft) {
  if (pEngine != nullptr) pEngine->InsertTableColumn(bLeft);
}

void PelmoraDeleteTableRows(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->DeleteTableRows();
}

void PelmoraDeleteTableColumns(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->DeleteTableColumns();
}

void PelmoraMergeCells(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->MergeCells();
}

void PelmoraSplitCells(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->SplitCells();
}

void PelmoraBiasHead(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnBiasHead();
}

void PelmoraTableProperties(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnTableProperties();
}

void PelmoraCellFormula(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnEditCellFormula();
}

void PelmoraDropTableSelection(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->DropTableSelection();
}

// The table commands without an effect of their own.
void PelmoraTableNoOp(CPelmora*) {}

// ---- Drawing objects ----

void PelmoraObjectProperties(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnObjectProperties();
}

void PelmoraTextWrap(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnTextWrap();
}

void PelmoraInFrontOfText(CPelmora* pEngine) {
  // This command and the next differ only in the layout constant. Both go through
  // SetObjectTextRelation, so a change there affects the two alike.
  if (pEngine != nullptr) pEngine->SetObjectTextRelation(LAYOUT_IN_FRONT);
}

void PelmoraBehindText(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->SetObjectTextRelation(LAYOUT_BEHIND);
}

void PelmoraObjectOrder(CPelmora* pEngine, int nOrder) {
  // nOrder goes through untouched; its meaning is defined by ChangeObjectOrder, and a new order
  // value needs no change here.
  if (pEngine != nullptr) pEngine->ChangeObjectOrder(nOrder);
}

void PelmoraRotate(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ToggleRotateMode();
}

void PelmoraGroup(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->GroupObjects();
}

void PelmoraUngroup(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->UngroupObjects();
}

void PelmoraDistributeHorizontally(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->DistributeHorizontally();
}

void PelmoraDistributeVertically(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->DistributeVertically();
}

void PelmoraAlignLeft(CPelmora* pEngine) {
  // Neither the objects nor a reference edge is passed in any of the align and distribute
  // commands: the engine takes both from its own state.
  if (pEngine != nullptr) pEngine->AlignLeft();
}

void PelmoraAlignHorzCenter(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->AlignHorzCenter();
}

void PelmoraAlignRight(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->AlignRight();
}

void PelmoraAlignTop(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->AlignTop();
}

void PelmoraAlignVertCenter(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->AlignVertCenter();
}

void PelmoraAlignBottom(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->AlignBottom();
}

void PelmoraArrayCopyRect(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ArrayCopyRect();
}

void PelmoraArrayCopyLine(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ArrayCopyLine();
}

void PelmoraArrayCopyRectFrame(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ArrayCopyRectFrame();
}

void PelmoraArrayCopyCircle(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ArrayCopyCircle();
}

void PelmoraArrayCopyOnLine(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ArrayCopyOnLine();
}

void PelmoraConnectKeyPoints(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ConnectKeyPoints();
}

void PelmoraSaveObjectGroup(CPelmora* pEngine) {
  // This helper takes the engine by reference, so the null test has to come before the
  // dereference. The other free helpers in this section get the pointer itself.
  if (pEngine != nullptr) OnSaveObjectGroup(*pEngine);
}

void PelmoraInsertObjectGroupFile(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnInsertObjectGroupFile();
}

void PelmoraInsertResource(CPelmora* pEngine, int nCommand) {
  // nCommand tells the engine which resource command was chosen. It is an int here, while the
  // palette, symbol and construction commands take a UINT.
  if (pEngine != nullptr) pEngine->OnInsertResource(nCommand);
}

void PelmoraSaveAsPicture(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnSaveAsPicture();
}

void PelmoraTransformPicture(CPelmora* pEngine, int nType) {
  // One function serves all the picture transformations; nType selects among them and is not
  // range-checked before the engine sees it.
  if (pEngine != nullptr) pEngine->OnTransformPicture(nType);
}

void PelmoraHyperlink(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnHyperlink();
}

void PelmoraElectronTransferArrow(CPelmora* pEngine) {
  if (pEngine != nullptr) OnInsertElectronTransferArrow(pEngine);
}

void PelmoraDrawingOptions(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnDrawingOptions();
}

void PelmoraInsertPaletteObject(CPelmora* pEngine, UINT nCommand) {
  // The command id itself is the selector: the helper receives it unchanged, so new palette
  // entries are handled there and not in this function. The symbol and construction commands work
  // the same way.
  if (pEngine != nullptr) OnInsertPaletteObject(pEngine, nCommand);
}

void PelmoraInsertSymbol(CPelmora* pEngine, UINT nCommand) {
  if (pEngine != nullptr) OnInsertSymbol(pEngine, nCommand);
}

void PelmoraConstruction(CPelmora* pEngine, UINT nCommand) {
  if (pEngine != nullptr) OnConstructionCommand(pEngine, nCommand);
}

// ---- Mouse modes and options ----

void PelmoraRubberBandSelect(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ToggleRubberBandSelect();
}

void PelmoraAddToSelection(CPelmora* pEngine) {
  // The helper takes no engine, so the mode it switches is not tied to the engine passed in. The
  // pointer serves only as a condition: without an engine the mode stays as it was.
  if (pEngine != nullptr) ToggleMultiSelectAdd();
}

void PelmoraRemoveFromSelection(CPelmora* pEngine) {
  if (pEngine != nullptr) ToggleMultiSelectRemove();
}

void PelmoraSelectNextObject(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->SelectNextObject();
}

void PelmoraPickPointMode(CPelmora* pEngine) {
  // The four move commands share ToggleMoveMode and differ only in the constant. Which mode is
  // active is tracked by the engine and not here.
  if (pEngine != nullptr) pEngine->ToggleMoveMode(MOVE_MODE_PICK);
}

void PelmoraMoveMode(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ToggleMoveMode(MOVE_MODE_MOVE);
}

void PelmoraHorzMoveMode(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ToggleMoveMode(MOVE_MODE_HORIZONTAL);
}

void PelmoraVertMoveMode(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ToggleMoveMode(MOVE_MODE_VERTICAL);
}

void PelmoraKeyPointJoin(CPelmora* pEngine) {
  // Like the hot join, continuous drawing and Ctrl pick settings below, this one is changed
  // through a free function that gets no engine, so callers should not expect it to apply to the
  // given engine alone. The -1 leaves the choice of the new state to that function.
  if (pEngine != nullptr) EnableKeyPointJoin(-1);
}

void PelmoraHotJoin(CPelmora* pEngine) {
  if (pEngine != nullptr) EnableHotJoin(-1);
}

void PelmoraContinuousDraw(CPelmora* pEngine) {
  if (pEngine != nullptr) EnableContinuousDraw(-1);
}

void PelmoraCtrlObjectPick(CPelmora* pEngine) {
  if (pEngine != nullptr) EnableCtrlObjectPick(-1);
}

// ---- View, Chinese, slide show and files ----

void PelmoraParagraphMarks(CPelmora* pEngine) {
  // Unlike the drawing settings above, the paragraph marks and the two rulers are changed with the
  // engine as an argument. The current visibility is not read here; -1 is passed in place of TRUE
  // or FALSE.
  if (pEngine != nullptr) ShowParagraphMarks(pEngine, -1);
}

void PelmoraHorzRuler(CPelmora* pEngine) {
  if (pEngine != nullptr) ShowHorzRuler(pEngine, -1);
}

void PelmoraVertRuler(CPelmora* pEngine) {
  if (pEngine != nullptr) ShowVertRuler(pEngine, -1);
}

void PelmoraZoomDialog(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnZoomDialog();
}

void PelmoraSetZoom(CPelmora* pEngine, int nValue) {
  // The value is passed on without a range check, so any limits have to be kept by SetZoom or by
  // the caller.
  if (pEngine != nullptr) pEngine->SetZoom(nValue);
}

void PelmoraAutoPinyin(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnAutoPinyin();
}

void PelmoraHanziToPinyin(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnHanziToPinyin();
}

void PelmoraStrokeOrderDialog(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ShowStrokeOrderDialog();
}

void PelmoraSlideTransition(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnSlideTransition();
}

void PelmoraSaveAsWebPage(CPelmora* pEngine) {
  // No path is handed over here or in the RTF command, so the engine has to settle the target
  // itself. PelmoraSaveDocument differs: it is given a path and picks the exporter by the
  // extension.
  if (pEngine != nullptr) pEngine->OnSaveAsWebPage();
}

void PelmoraSaveAsRtf(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnSaveAsRtf();
}

void PelmoraBeginInsertObject(CPelmora* pEngine) {
  // No class has the type id: the only effect is that a pending placement is dropped.
  if (pEngine != nullptr) BeginInsertObject(pEngine, BEGIN_INSERT_OBJECT_TYPE, 1);
}

void PelmoraGoTo(CPelmora*) {}
