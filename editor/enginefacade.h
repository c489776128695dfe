// The engine facade: the one road from the editor's shell (application, document, view) to
// the document engine. One flat function per operation, each taking the engine first. With
// a null engine a command does nothing, a function with a result answers false (0) and an
// update function disables its command (and unchecks it where it sets a check mark); the
// updates that read only a process-wide flag apply it whether there is an engine or not.
// Update functions use only the command UI's Enable and SetCheck.
//
// Commands whose engine side is not part of the program yet (tables, page setup, columns,
// page numbers, contents, slide transition, text wrap, find and replace, hyperlinks, picture,
// web page and RTF export, pinyin, stroke order, printing)
// are wired here: they do nothing and their updates disable them. Each gets its engine call
// when that side lands.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CPelmora;
class CWnd;
class CDC;
class CCmdUI;
struct CPrintInfo;

// The result engine of the last find in files; deleted by PelmoraExit.
extern CPelmora* g_pFindResultEngine;

// ---- Engine life cycle, files and application set-up ----

// A new engine of an open document, bound to the owner view and its client rectangle.
CPelmora* PelmoraCreateEngine(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom);
void PelmoraDeleteEngine(CPelmora* pEngine);
void PelmoraSetOwnerWindow(CPelmora* pEngine, CWnd* pOwner);
void PelmoraSetClientRect(CPelmora* pEngine, int nLeft, int nTop, int nRight, int nBottom);
void PelmoraInitNewDocument(CPelmora* pEngine);
void PelmoraRecalcLayout(CPelmora* pEngine);
void PelmoraMoveCaretOffTable(CPelmora* pEngine);
// Reads the document file into the engine; the reason of a failure is left in the open
// error text (PelmoraOpenErrorText) for the application to show.
BOOL PelmoraOpenDocument(CPelmora* pEngine, LPCSTR lpszPath);
// Writes the document by the name's extension: ".rtf" the RTF export, ".html" the web page,
// ".jpg" the caret's page as a picture, anything else the native document file (".svt"
// included). After writing the document's own file the document is no longer modified; an
// export leaves the flag alone. An extension whose exporter is not part of the program is
// refused with a message. TRUE only when written.
BOOL PelmoraSaveDocument(CPelmora* pEngine, LPCSTR lpszPath);
// Whether the name is saved through an export rather than as the document's own file.
BOOL PelmoraIsExportName(LPCSTR lpszPath);
void PelmoraClearText(CPelmora* pEngine);
// The RTF text of a whole file, nLength bytes (-1: up to its NUL).
BOOL PelmoraImportRtf(CPelmora* pEngine, LPCSTR lpszRtf, int nLength = -1);
// Whether the program has the RTF import (the open-RTF command is disabled without it).
BOOL PelmoraCanImportRtf();
// The handle of the back buffer's device context, 0 when there is none.
HDC PelmoraGetBufferDC(CPelmora* pEngine);
void PelmoraInitGlobals();
int PelmoraExit();
void PelmoraClearUnknownContent();
BOOL PelmoraWarnUnknownContent();
LPCSTR PelmoraGetVersionText();
LPCSTR PelmoraGetRegistryKey();
LPCSTR PelmoraGetRegistrySuffix();
int PelmoraGetMouseMode();
// The text the document reader leaves when an open fails: the application's m_strOpenError
// (a text of the facade's own when the running application is not the editor's). Each open
// empties it first.
CString& PelmoraOpenErrorText();

// ---- Window messages and printing ----

void PelmoraPaint(CPelmora* pEngine);
void PelmoraDraw(CPelmora* pEngine, CDC* pDC, CPrintInfo* pInfo);
// The pages the print dialog offers: the document's own, all of them chosen.
void PelmoraSetPrintPages(CPelmora* pEngine, CPrintInfo* pInfo);
BOOL PelmoraPreparePrinting(CPelmora* pEngine, CPrintInfo* pInfo);
void PelmoraBeginPrinting(CPelmora* pEngine, CDC* pDC, CPrintInfo* pInfo);
void PelmoraEndPrinting(CPelmora* pEngine, CDC* pDC, CPrintInfo* pInfo);
void PelmoraChar(CPelmora* pEngine, UINT nChar);
void PelmoraKeyDown(CPelmora* pEngine, UINT nKey);
void PelmoraLButtonDown(CPelmora* pEngine, UINT nFlags, int x, int y);
void PelmoraLButtonUp(CPelmora* pEngine, UINT nFlags, int x, int y);
void PelmoraLButtonDblClk(CPelmora* pEngine, UINT nFlags, int x, int y);
void PelmoraRButtonDown(CPelmora* pEngine, UINT nFlags, int x, int y);
void PelmoraRButtonDblClk(CPelmora* pEngine, UINT nFlags, int x, int y);
void PelmoraMouseMove(CPelmora* pEngine, UINT nFlags, int x, int y);
void PelmoraMouseWheel(CPelmora* pEngine, UINT nFlags, short nDelta, int x, int y);
BOOL PelmoraSetCursor(CPelmora* pEngine, CWnd* pWnd, UINT nHitTest, UINT nMessage);
void PelmoraHScroll(CPelmora* pEngine, UINT nCode, UINT nPos);
void PelmoraVScroll(CPelmora* pEngine, UINT nCode, UINT nPos);
void PelmoraContextMenu(CPelmora* pEngine, CWnd* pWnd, int x, int y);
void PelmoraTimer(CPelmora* pEngine, UINT nId);
void PelmoraUpdateCaret(CPelmora* pEngine);
// While the engine keeps a property sheet or formula dialog hidden for a pick in the document.
BOOL PelmoraIsWaitingForPick(CPelmora* pEngine);

// ---- Edit ----

void PelmoraCopy(CPelmora* pEngine);
void PelmoraCut(CPelmora* pEngine);
void PelmoraDelete(CPelmora* pEngine);
void PelmoraPaste(CPelmora* pEngine);
void PelmoraUndo(CPelmora* pEngine);
void PelmoraRedo(CPelmora* pEngine);
void PelmoraSelectAll(CPelmora* pEngine);
void PelmoraFind(CPelmora* pEngine);
void PelmoraReplace(CPelmora* pEngine);
void PelmoraFindNext(CPelmora* pEngine);
void PelmoraScreenshot(CPelmora* pEngine);
void PelmoraUpdateCopy(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateCut(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateUndo(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateRedo(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateFind(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateFindNext(CPelmora* pEngine, CCmdUI* pCmdUI);

// ---- Character and paragraph format ----

void PelmoraFontDialog(CPelmora* pEngine);
// Kind 0 face, 1 size (twips), 2 colour (ARGB), 3 bold, 4 italic, 5 underline.
void PelmoraApplyCharFormat(CPelmora* pEngine, int nKind, LPCSTR pszFace, int nSize, DWORD crColor, BYTE nCharSet,
                            BYTE nPitchAndFamily);
// The paragraph style box's selection applied to the selected paragraphs (paragraph areas
// only); the keyboard focus goes back to the engine's window.
void PelmoraApplyStyleCombo(CPelmora* pEngine);
void PelmoraParagraphDialog(CPelmora* pEngine);
void PelmoraSetParagraphAlignment(CPelmora* pEngine, int nAlign);
void PelmoraBulletsNumbering(CPelmora* pEngine);
void PelmoraHeadingNumbering(CPelmora* pEngine);
void PelmoraTableOfContents(CPelmora* pEngine);
void PelmoraColumns(CPelmora* pEngine);
void PelmoraInsertPageNumber(CPelmora* pEngine);
void PelmoraInsertPageBreak(CPelmora* pEngine);
void PelmoraMathMode(CPelmora* pEngine);
void PelmoraPageSetup(CPelmora* pEngine);
void PelmoraUpdateFont(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateCharFormat(CPelmora* pEngine, CCmdUI* pCmdUI, int nKind);
void PelmoraUpdateParagraph(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateAlignment(CPelmora* pEngine, CCmdUI* pCmdUI, int nAlign);
void PelmoraUpdateBulletsNumbering(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateTableOfContents(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateColumns(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateInsertPageNumber(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateMathMode(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateMathIndicator(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdatePageSetup(CPelmora* pEngine, CCmdUI* pCmdUI);

// ---- Tables ----

void PelmoraInsertTable(CPelmora* pEngine);
void PelmoraInsertTableRows(CPelmora* pEngine, BOOL bAbove);
void PelmoraInsertTableColumn(CPelmora* pEngine, BOOL bLeft);
void PelmoraDeleteTableRows(CPelmora* pEngine);
void PelmoraDeleteTableColumns(CPelmora* pEngine);
void PelmoraMergeCells(CPelmora* pEngine);
void PelmoraSplitCells(CPelmora* pEngine);
void PelmoraBiasHead(CPelmora* pEngine);
void PelmoraTableProperties(CPelmora* pEngine);
void PelmoraCellFormula(CPelmora* pEngine);
void PelmoraDropTableSelection(CPelmora* pEngine);
void PelmoraTableNoOp(CPelmora* pEngine);
void PelmoraUpdateInsertTable(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateTableRows(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateTableCommand(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateMergeCells(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateSplitCells(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateBiasHead(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateCellFormula(CPelmora* pEngine, CCmdUI* pCmdUI);

// ---- Drawing objects ----

void PelmoraObjectProperties(CPelmora* pEngine);
void PelmoraTextWrap(CPelmora* pEngine);
void PelmoraInFrontOfText(CPelmora* pEngine);
void PelmoraBehindText(CPelmora* pEngine);
// 1 to the top, 2 to the bottom, 3 up one, 4 down one.
void PelmoraObjectOrder(CPelmora* pEngine, int nOrder);
void PelmoraRotate(CPelmora* pEngine);
void PelmoraGroup(CPelmora* pEngine);
void PelmoraUngroup(CPelmora* pEngine);
void PelmoraDistributeHorizontally(CPelmora* pEngine);
void PelmoraDistributeVertically(CPelmora* pEngine);
void PelmoraAlignLeft(CPelmora* pEngine);
void PelmoraAlignHorzCenter(CPelmora* pEngine);
void PelmoraAlignRight(CPelmora* pEngine);
void PelmoraAlignTop(CPelmora* pEngine);
void PelmoraAlignVertCenter(CPelmora* pEngine);
void PelmoraAlignBottom(CPelmora* pEngine);
void PelmoraArrayCopyRect(CPelmora* pEngine);
void PelmoraArrayCopyLine(CPelmora* pEngine);
void PelmoraArrayCopyRectFrame(CPelmora* pEngine);
void PelmoraArrayCopyCircle(CPelmora* pEngine);
void PelmoraArrayCopyOnLine(CPelmora* pEngine);
void PelmoraConnectKeyPoints(CPelmora* pEngine);
void PelmoraSaveObjectGroup(CPelmora* pEngine);
void PelmoraInsertObjectGroupFile(CPelmora* pEngine);
// 51481 (the whole resource library) or a subject command of the resource palette.
void PelmoraInsertResource(CPelmora* pEngine, int nCommand);
void PelmoraSaveAsPicture(CPelmora* pEngine);
// 4 flip horizontally, 6 vertically, 1 turn clockwise, 3 anticlockwise, 2 half a turn.
void PelmoraTransformPicture(CPelmora* pEngine, int nType);
void PelmoraHyperlink(CPelmora* pEngine);
void PelmoraElectronTransferArrow(CPelmora* pEngine);
void PelmoraDrawingOptions(CPelmora* pEngine);
void PelmoraInsertPaletteObject(CPelmora* pEngine, UINT nCommand);
void PelmoraInsertSymbol(CPelmora* pEngine, UINT nCommand);
void PelmoraConstruction(CPelmora* pEngine, UINT nCommand);
void PelmoraUpdateObjectProperties(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateTextWrap(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateInFrontOfText(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateBehindText(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateObjectOrder(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateRotate(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateGroup(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateUngroup(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateDistribute(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateArrayCopy(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateArrayCopyOnLine(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateConnectKeyPoints(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateSaveObjectGroup(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateInsertObjectGroupFile(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateInsertResource(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateSaveAsPicture(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateTransformPicture(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateHyperlink(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateElectronTransferArrow(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateConstruction(CPelmora* pEngine, CCmdUI* pCmdUI);

// ---- Mouse modes and options ----

void PelmoraRubberBandSelect(CPelmora* pEngine);
void PelmoraAddToSelection(CPelmora* pEngine);
void PelmoraRemoveFromSelection(CPelmora* pEngine);
void PelmoraSelectNextObject(CPelmora* pEngine);
void PelmoraPickPointMode(CPelmora* pEngine);
void PelmoraMoveMode(CPelmora* pEngine);
void PelmoraHorzMoveMode(CPelmora* pEngine);
void PelmoraVertMoveMode(CPelmora* pEngine);
void PelmoraKeyPointJoin(CPelmora* pEngine);
void PelmoraHotJoin(CPelmora* pEngine);
void PelmoraContinuousDraw(CPelmora* pEngine);
void PelmoraCtrlObjectPick(CPelmora* pEngine);
void PelmoraUpdateAddToSelection(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateRemoveFromSelection(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateSelectNextObject(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdatePickPointMode(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateMoveMode(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateHorzMoveMode(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateVertMoveMode(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateKeyPointJoin(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateHotJoin(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateContinuousDraw(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateCtrlObjectPick(CPelmora* pEngine, CCmdUI* pCmdUI);

// ---- View, Chinese, slide show and files ----

void PelmoraParagraphMarks(CPelmora* pEngine);
void PelmoraHorzRuler(CPelmora* pEngine);
void PelmoraVertRuler(CPelmora* pEngine);
void PelmoraZoomDialog(CPelmora* pEngine);
// 4 page width, 5 whole page, 6 text width, else a percentage (10 .. 1200).
void PelmoraSetZoom(CPelmora* pEngine, int nValue);
void PelmoraAutoPinyin(CPelmora* pEngine);
void PelmoraHanziToPinyin(CPelmora* pEngine);
void PelmoraStrokeOrderDialog(CPelmora* pEngine);
void PelmoraSlideTransition(CPelmora* pEngine);
void PelmoraSaveAsWebPage(CPelmora* pEngine);
void PelmoraSaveAsRtf(CPelmora* pEngine);
void PelmoraBeginInsertObject(CPelmora* pEngine);
void PelmoraGoTo(CPelmora* pEngine);
void PelmoraUpdateParagraphMarks(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateHorzRuler(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateVertRuler(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdatePinyin(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateStrokeOrderDialog(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateSlideTransition(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateSaveAsWebPage(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdateSaveAsRtf(CPelmora* pEngine, CCmdUI* pCmdUI);
void PelmoraUpdatePrint(CPelmora* pEngine, CCmdUI* pCmdUI);

// ---- The enable rules of commands whose engine side is not part of the program yet (their
//      update functions disable them until it is) ----

// Pinyin: the text selection holds a GB2312 hanzi (lead byte 0xB0 or more, trail byte 0xA0 or
// more), objects and other double-byte characters skipped.
BOOL PelmoraSelectionHasHanzi(CPelmora* pEngine);
// Hyperlink: a selected geometry object; in a paragraph area without a selection the caret
// inside a text link; with a selection, a character in it, unless a body selection touches
// the protected range.
BOOL PelmoraCanHyperlink(CPelmora* pEngine);
