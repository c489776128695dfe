// CTableFormulaHost: what the formula editor of a table cell asks of the document engine that
// holds the cell. The engine (a layer above the tables) implements it; the editor finds it
// through GetTableHost (objects/table/tablehost.h). It holds the engine's formula mode (the cell whose formula is
// edited and, during a cell pick, the hidden dialog), reads the cell selection, redraws the view and records the change
// for undo.
#pragma once

#include "platform/core/types.h"

class CWnd;
class CPaibanArea;
class CParaPaibanArea;
class CTable;
class CTablePaibanArea;
class CTableFormulaDialog;

class CTableFormulaHost {
 public:
  virtual ~CTableFormulaHost() = default;

  // The cell whose formula is being edited (the tables show their cell names while one is
  // set); null outside formula mode.
  virtual CTablePaibanArea* GetFormulaCell() const = 0;
  virtual void SetFormulaCell(CTablePaibanArea* pCell) = 0;
  // The formula dialog that waits hidden while the user picks cells; null when none. The
  // host takes the dialog over while it is pending.
  virtual CTableFormulaDialog* GetPendingFormulaDialog() const = 0;
  virtual void SetPendingFormulaDialog(CTableFormulaDialog* pDialog) = 0;

  // The table cell selection: its first row (the others follow it in the table) and the
  // line of its last row; null without a selection.
  virtual CTable* GetSelectedRows(int* pLastLine) const = 0;
  // The area that holds the caret.
  virtual CPaibanArea* GetCaretArea() const = 0;
  // The text selection ends (its anchor is dropped).
  virtual void ClearTextSelection() = 0;
  // The caret goes while the dialog is open.
  virtual void RemoveCaret() = 0;
  // The whole view painted again (bErase: the background too), at once.
  virtual void RedrawView(BOOL bErase) = 0;
  virtual void UpdateView() = 0;
  virtual CWnd* GetDialogParent() const = 0;
  virtual void SetDocumentModified() = 0;

  // Undo: the rows on lines nFirstLine to nLastLine of the area are about to change (their
  // lines stay); EndTableRowsChange records them as they are now, as one user action.
  virtual void BeginTableRowsChange(CParaPaibanArea* pArea, int nFirstLine, int nLastLine) = 0;
  virtual void EndTableRowsChange() = 0;
};
