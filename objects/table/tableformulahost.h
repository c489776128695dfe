// CTableFormulaHost: what the formula editor of a table cell asks of the document engine that
// holds the cell. The engine (a layer above the tables) implements it; the editor finds it
// through GetTableHost (objects/table/tablehost.h). It holds the engine's formula mode (the cell whose formula is
// edited and, during a cell pick, the hidden dialog), reads the cell selection, redraws the view and records the change
// for undo.
#pragma once

#include "objects/table/exprcode.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;
class CPaibanArea;
class CParaPaibanArea;
class CTable;
class CTablePaibanArea;

// What the formula dialog answers when the user starts a cell pick.
enum : int { FORMULA_DIALOG_PICK = 1447 };

// The values of a cell's formula dialog "公式". In, for a new dialog: the cell's formula as
// written and the cell (for relative cell items); for the dialog that waited during a pick:
// the picked cell name or range. Out on OK: the text confirmed and whether it is a formula;
// a formula comes with its source (trimmed, without a leading "=") and its translated code.
struct tagTableFormulaValues {
  CString strText;
  WORD nRow = 0;
  WORD nColumn = 0;
  CString strPick;
  BOOL bAsFormula = TRUE;
  CString strSource;
  BYTE code[EXPR_CODE_BUFFER] = {};
  WORD nCodeLength = 0;
};

class CTableFormulaHost {
 public:
  virtual ~CTableFormulaHost() = default;

  // The cell whose formula is being edited (the tables show their cell names while one is
  // set); null outside formula mode.
  virtual CTablePaibanArea* GetFormulaCell() const = 0;
  virtual void SetFormulaCell(CTablePaibanArea* pCell) = 0;
  // Whether a formula dialog waits hidden while the user picks cells.
  virtual BOOL IsFormulaDialogPending() const = 0;
  // Runs the formula dialog: the one waiting for a pick, given values.strPick, else a new
  // one with the values. IDOK with the values confirmed, IDCANCEL, or FORMULA_DIALOG_PICK
  // when the user starts a pick: the host then keeps the dialog hidden until the button-up
  // that ends the pick edits the formula again.
  virtual int RunFormulaDialog(tagTableFormulaValues& values) = 0;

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
