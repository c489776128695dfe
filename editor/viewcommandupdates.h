// CViewCommandUpdates: the enable and check states of the document view's commands, read
// from the state of the engine the view's commands reach. Without an engine a command is
// disabled, and unchecked where it shows a check mark; the states that follow only a
// process-wide flag follow it whether there is an engine or not. The rules use only the
// command UI's Enable and SetCheck. (The commands that need nothing but an engine are
// enabled by the view itself.)
#pragma once

#include "platform/core/types.h"

class CPelmora;
class CCmdUI;

class CViewCommandUpdates {
 public:
  // The engine the commands reach; null while there is none (or while it waits for a pick).
  explicit CViewCommandUpdates(CPelmora* pEngine) : m_pEngine(pEngine) {}

  // ---- Edit ----
  void UpdateCopy(CCmdUI* pCmdUI) const;
  void UpdateCut(CCmdUI* pCmdUI) const;
  void UpdateUndo(CCmdUI* pCmdUI) const;
  void UpdateRedo(CCmdUI* pCmdUI) const;
  // Once a search was started; the flag is the process's, whatever the document.
  void UpdateFindNext(CCmdUI* pCmdUI) const;

  // ---- Character and paragraph format ----
  void UpdateFont(CCmdUI* pCmdUI) const;
  // Kind 3 bold, 4 italic, 5 underline: checked when the font at the selection's start (the
  // typing font without a selection) has it.
  void UpdateCharFormat(CCmdUI* pCmdUI, int nKind) const;
  void UpdateParagraph(CCmdUI* pCmdUI) const;
  // Checked when the caret's paragraph has the alignment (0 left .. 3 justified).
  void UpdateAlignment(CCmdUI* pCmdUI, int nAlign) const;
  void UpdateBulletsNumbering(CCmdUI* pCmdUI) const;
  void UpdateColumns(CCmdUI* pCmdUI) const;
  void UpdateMathMode(CCmdUI* pCmdUI) const;
  void UpdateMathIndicator(CCmdUI* pCmdUI) const;

  // ---- Tables ----
  void UpdateInsertTable(CCmdUI* pCmdUI) const;
  void UpdateTableRows(CCmdUI* pCmdUI) const;
  void UpdateTableCommand(CCmdUI* pCmdUI) const;
  void UpdateMergeCells(CCmdUI* pCmdUI) const;
  void UpdateSplitCells(CCmdUI* pCmdUI) const;
  void UpdateBiasHead(CCmdUI* pCmdUI) const;
  void UpdateCellFormula(CCmdUI* pCmdUI) const;

  // ---- Drawing objects ----
  void UpdateObjectProperties(CCmdUI* pCmdUI) const;
  void UpdateTextWrap(CCmdUI* pCmdUI) const;
  // The two text relations for drawings that cannot wrap text: the one they are not in.
  void UpdateInFrontOfText(CCmdUI* pCmdUI) const;
  void UpdateBehindText(CCmdUI* pCmdUI) const;
  void UpdateObjectOrder(CCmdUI* pCmdUI) const;
  void UpdateRotate(CCmdUI* pCmdUI) const;
  void UpdateGroup(CCmdUI* pCmdUI) const;
  void UpdateUngroup(CCmdUI* pCmdUI) const;
  void UpdateDistribute(CCmdUI* pCmdUI) const;
  void UpdateArrayCopy(CCmdUI* pCmdUI) const;
  void UpdateArrayCopyOnLine(CCmdUI* pCmdUI) const;
  void UpdateConnectKeyPoints(CCmdUI* pCmdUI) const;
  void UpdateSaveObjectGroup(CCmdUI* pCmdUI) const;
  void UpdateSaveAsPicture(CCmdUI* pCmdUI) const;
  void UpdateTransformPicture(CCmdUI* pCmdUI) const;
  void UpdateHyperlink(CCmdUI* pCmdUI) const;
  void UpdateElectronTransferArrow(CCmdUI* pCmdUI) const;
  void UpdateConstruction(CCmdUI* pCmdUI) const;

  // ---- Mouse modes and options ----
  void UpdateAddToSelection(CCmdUI* pCmdUI) const;
  void UpdateRemoveFromSelection(CCmdUI* pCmdUI) const;
  void UpdateSelectNextObject(CCmdUI* pCmdUI) const;
  void UpdatePickPointMode(CCmdUI* pCmdUI) const;
  void UpdateMoveMode(CCmdUI* pCmdUI) const;
  void UpdateHorzMoveMode(CCmdUI* pCmdUI) const;
  void UpdateVertMoveMode(CCmdUI* pCmdUI) const;
  void UpdateKeyPointJoin(CCmdUI* pCmdUI) const;
  void UpdateHotJoin(CCmdUI* pCmdUI) const;
  void UpdateContinuousDraw(CCmdUI* pCmdUI) const;
  void UpdateCtrlObjectPick(CCmdUI* pCmdUI) const;

  // ---- View and Chinese ----
  void UpdateParagraphMarks(CCmdUI* pCmdUI) const;
  void UpdateHorzRuler(CCmdUI* pCmdUI) const;
  void UpdateVertRuler(CCmdUI* pCmdUI) const;
  // A hanzi in the text selection.
  void UpdatePinyin(CCmdUI* pCmdUI) const;

  // ---- Enable rules ----

  // Pinyin: the text selection holds a GB2312 hanzi (lead byte 0xB0 or more, trail byte 0xA0
  // or more), objects and other double-byte characters skipped.
  BOOL SelectionHasHanzi() const;
  // Hyperlink: a selected geometry object; in a paragraph area without a selection the caret
  // inside a text link; with a selection, a character in it, unless a body selection touches
  // the protected range.
  BOOL CanHyperlink() const;

 private:
  CPelmora* m_pEngine;
};
