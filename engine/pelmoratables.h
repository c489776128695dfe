// CPelmoraTables: the document engine's table state and the host its tables ask (the formula
// host and the mouse host in one). It holds the row a button press drags, the row that stands
// for the table cell selection, the cell and dialog of a formula pick and the table change
// being recorded; what the tables ask of the caret, the view and the document it answers
// from the engine's components and the window showing the document. It answers the areas'
// questions about the cell selection (CAreaTableServices).
#pragma once

#include "model/areaedit.h"
#include "objects/table/tablehost.h"

class CColumnPaibanArea;
class CEngineWindowServices;
class CMacroModifyTableSelection;
class CPelmoraCaret;
class CPelmoraSelection;
class CPelmoraTyping;
class CPelmoraUndo;
class CPelmoraView;

class CPelmoraTables : public CTableHost, public CAreaTableServices {
 public:
  // The body is the document's root area; the other parts are the engine's.
  CPelmoraTables(CColumnPaibanArea& body, const CPelmoraView& view, CPelmoraUndo& undo, CPelmoraTyping& typing,
                 CPelmoraSelection& selection, CPelmoraCaret& caret, CEngineWindowServices& window)
      : m_body(body),
        m_view(view),
        m_undo(undo),
        m_typing(typing),
        m_selection(selection),
        m_caret(caret),
        m_window(window) {}
  // A formula dialog still waiting for a pick and a table change not recorded yet are the
  // engine's; they go with it (DeletePending).
  ~CPelmoraTables() override;
  CPelmoraTables(const CPelmoraTables&) = delete;
  CPelmoraTables& operator=(const CPelmoraTables&) = delete;

  // ---- The formula host ----

  CTablePaibanArea* GetFormulaCell() const override { return LivePickCell(); }
  void SetFormulaCell(CTablePaibanArea* pCell) override { m_pPickCell = pCell; }
  BOOL IsFormulaDialogPending() const override { return GetPendingFormulaDialog() != nullptr; }
  // The formula dialog through the editor's dialog hooks; a dialog kept for a pick is the
  // engine's until the pick ends.
  int RunFormulaDialog(tagTableFormulaValues& values) override;
  CTable* GetSelectedRows(int* pLastLine) const override;
  CPaibanArea* GetCaretArea() const override;
  void ClearTextSelection() override;
  void RemoveCaret() override;
  void RedrawView(BOOL bErase) override;
  void UpdateView() override;
  CWnd* GetDialogParent() const override;
  void SetDocumentModified() override;
  void BeginTableRowsChange(CParaPaibanArea* pArea, int nFirstLine, int nLastLine) override;
  void EndTableRowsChange() override;

  // ---- The mouse host ----

  CTable* GetDragRow() const override { return m_pMouseTable; }
  void SetDragRow(CTable* pRow) override { m_pMouseTable = pRow; }
  CTable* GetSelectedTableRow() const override { return m_pSelTable; }
  void SetSelectedTableRow(CTable* pRow) override { m_pSelTable = pRow; }
  int GetCaretCanvasX() const override;
  void SetCaretCanvasX(int x) override;
  CPoint CanvasToDocument(CPoint pt) const override;
  CRect GetVisibleCanvasRect() const override;

  // ---- The formula pick ----

  // The cell a formula pick was started for, as it was kept (LivePickCell checks it is
  // still the document's).
  CTablePaibanArea* GetPickCell() const { return m_pPickCell; }

  // The cell waiting for a formula pick while it is still a cell of the document: an edit
  // made meanwhile (rows deleted, an undo) may have taken it away.
  CTablePaibanArea* LivePickCell() const;
  // The formula dialog waiting for a cell pick comes back to its cell with what was picked;
  // a cell that an edit took away meanwhile ends the pick (the dialog is deleted).
  void ResumeFormulaPick();
  // The formula dialog waiting for a pick (the pick dialog when it is one); null when none.
  CWnd* GetPendingFormulaDialog() const;
  // Keeps the dialog as the one waiting for a pick; null forgets a waiting formula dialog
  // (a kept property sheet stays).
  void SetPendingFormulaDialog(CWnd* pDialog);
  // The dialog hidden while the user picks in the document: a formula dialog, or the
  // property sheet of an object (kept by the object properties command).
  CWnd* GetPickDialog() const { return m_pPickDialog; }
  void SetPickDialog(CWnd* pDialog) { m_pPickDialog = pDialog; }

  // ---- Drags, cursors and dialogs the engine's mouse and font commands hand to the tables ----

  // A press at the canvas point on a table's boundary, edge or selection zone starts the
  // table's drag (TRUE); FALSE elsewhere.
  BOOL BeginDrag(CPoint c);
  // The dragged table follows the canvas point; the release ends its drag.
  void TrackDrag(CPoint c);
  void EndDrag(CPoint c);
  // The cursor of the table drag's zone.
  HCURSOR GetDragCursor() const;
  // For a table cell under the pointer (canvas point p): the cell's zone cursor, set into
  // *phCursor unless the zone is the cell's text, and TRUE; FALSE for any other object.
  BOOL GetCellCursor(CDrawObject* pHit, CPoint p, HCURSOR* phCursor);
  // The formula editor of the caret's cell when that cell holds a formula (TRUE).
  BOOL EditCaretCellFormula();
  // The font dialog of the bias head of the single selected cell: the font of the head's
  // labels, as one undo step. FALSE when that cell has no bias head (the dialog is not shown).
  BOOL EditBiasHeadFont();

  // ---- Table commands (engine/tablecommands.cpp) ----
  //
  // A table is the run of consecutive lines of a paragraph area that start with a row; the
  // selected table (GetSelectedTableRow) is one row of a table whose rows with selected
  // columns form the cell selection. Every command ends with SetCurrentCell.

  // The first row of the selected table's table; else the row of the caret's cell; else the
  // row that starts the caret's line of a paragraph area; else null.
  CTable* GetCurrentTable() const;
  // The lines of the first and last row of the cell selection, the last one moved down over
  // the rows its cells span; FALSE (and -1, -1) without a selected table.
  BOOL GetSelectedRowRange(int& nFirst, int& nLast) const;
  // The one selected cell (a single column of a single row), or the caret's cell without a
  // selection; else null.
  CTablePaibanArea* GetSingleSelectedCell() const;
  // Whether the selected cells form one rectangle of two cells or more; the lines of its
  // first and last row. With bShowMessages the reason of a refusal is shown.
  BOOL CheckMergeCells(int& nFirst, int& nLast, BOOL bShowMessages);
  BOOL CanSplitCells() const;
  BOOL IsInTableCell() const;
  // Drops the cell selection while the caret is in a cell (command 51146).
  void DropTableSelection();
  // Cell nCell of the table row becomes the current area; without a row the caret only
  // leaves a table placeholder.
  void SetCurrentCell(CDrawObject* pTableRow, int nCell);
  // Drops a table's cell selection.
  void ClearTableSelection();
  // Command 51141: a new table at the caret of the current paragraph area (in a cell too).
  void OnInsertTable();
  // Commands 51142 and 51143: as many rows as are selected (else one), above or below.
  void InsertTableRows(BOOL bAbove);
  // Commands 51144 and 51145: as many columns as are selected (else one), left or right.
  void InsertTableColumn(BOOL bLeft);
  // Commands 51147 and 51148.
  void DeleteTableRows();
  void DeleteTableColumns();
  // Command 51153 and the merge of the rows nFirst .. nLast of the selected table's block
  // (bRecord: as an undoable change of its own).
  void MergeCells();
  void MergeRowRange(int nFirst, int nLast, BOOL bRecord = TRUE);
  // Command 51154: the selected block or the caret's cell into rows and columns.
  void SplitCells();
  // Commands 51157, 51158 and 51164.
  void OnBiasHead();
  void OnTableProperties();
  void OnEditCellFormula();

  // ---- Table boxes (engine/tablebox.cpp) ----

  // The selected rows of a table float in a new table box of the layout mode (the box is
  // selected); modes 1 and 3 leave the table in the text (TRUE). FALSE without selected rows.
  BOOL TextToTableBox(BYTE nMode);
  // The rows of a floating table box go back into the text at the start of the box's anchor
  // line and the box is deleted. FALSE for a box in an inline mode, outside a paragraph
  // area or missing from its area's lists.
  BOOL TableBoxToText(CDrawObject* pBox);

  // The tables of a fresh body: no drag, no cell selection, no cell waiting for a pick.
  void ForgetRows();
  // Deletes a formula dialog waiting for a pick and a table change not recorded yet.
  void DeletePending();

  // ---- What the areas ask (CAreaTableServices) ----

  BOOL HasTableCellSelection() const override;
  void ClearTableCellSelection() override;
  void OnTableRowDeleted(CDrawObject* pRow) override;

 private:
  CColumnPaibanArea& m_body;
  const CPelmoraView& m_view;
  CPelmoraUndo& m_undo;
  CPelmoraTyping& m_typing;
  CPelmoraSelection& m_selection;
  CPelmoraCaret& m_caret;
  CEngineWindowServices& m_window;
  CTable* m_pMouseTable = nullptr;                       // table whose border or cells the button drags
  CTable* m_pSelTable = nullptr;                         // table with a cell selection
  CTablePaibanArea* m_pPickCell = nullptr;               // cell waiting for a formula pick
  CWnd* m_pPickDialog = nullptr;                         // dialog hidden during the pick
  CWnd* m_pFormulaDialog = nullptr;                      // the formula dialog kept for a pick, when m_pPickDialog is it
  CMacroModifyTableSelection* m_pTableChange = nullptr;  // owned; a table change being recorded
};
